// The calendar layout dialog on one core: the recompute after every change of format, paper,
// kind or bleeds (goal: under 1 ms).
#include "document/LayoutKalender.h"
#include "output/OPV_LayoutKalenderDlg.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

// A printer with the small DIN papers, without asking the print system.
class TBenchDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize Blatt) const override
    {
        return Blatt >= ssDIN_A5 && Blatt <= ssDIN_A3;
    }
    TPrinterOrientation Orientation() const override { return poPortrait; }
    void SetOrientation(TPrinterOrientation) override { }
};

void ZeigeDialog(benchmark::State &state, const std::function<void(TDlgLayoutKalender &)> &Lauf)
{
    auto Drucker = std::make_shared<TBenchDrucker>();
    TLayoutKalender Layout(nullptr, kfDIN_A4_Querformat, Drucker);
    Layout.FAvailSheetSizes = true;
    TDlgLayoutKalender::DruckerListeHook = [] {
        return QStringList {QStringLiteral("Benchdrucker")};
    };
    TDlgLayoutKalender::DruckerBietetAnHook = [Drucker](const QString &, TSheetSize Blatt) {
        return Drucker->BietetAn(Blatt);
    };
    TDlgLayoutKalender::ShowModalHook = [&Lauf](TDlgLayoutKalender &Dialog) {
        Lauf(Dialog);
        return int(QDialog::Rejected);
    };
    bool Geaendert = false;
    TDlgLayoutKalender::Execute(nullptr, &Layout, false, Geaendert);
    TDlgLayoutKalender::ShowModalHook = {};
    TDlgLayoutKalender::DruckerListeHook = {};
    TDlgLayoutKalender::DruckerBietetAnHook = {};
    if (state.iterations() == 0)
        state.SkipWithError("the dialog did not run");
}

void BM_LayoutDialogRecompute(benchmark::State &state)
{
    ZeigeDialog(state, [&state](TDlgLayoutKalender &Dialog) {
        for (auto _ : state)
            Dialog.Neuberechnen();
    });
}
BENCHMARK(BM_LayoutDialogRecompute)->Unit(benchmark::kMicrosecond);

// A format chosen in the box: sizes from the table, then the same recompute.
void BM_LayoutDialogFormatChange(benchmark::State &state)
{
    ZeigeDialog(state, [&state](TDlgLayoutKalender &Dialog) {
        const int A5 = Dialog.CBFormat->findData(int(kfDIN_A5_Hochformat));
        const int A4 = Dialog.CBFormat->findData(int(kfDIN_A4_Querformat));
        bool Wechsel = false;
        for (auto _ : state) {
            Wechsel = !Wechsel;
            Dialog.CBFormat->setCurrentIndex(Wechsel ? A5 : A4);
        }
    });
}
BENCHMARK(BM_LayoutDialogFormatChange)->Unit(benchmark::kMicrosecond);

} // namespace

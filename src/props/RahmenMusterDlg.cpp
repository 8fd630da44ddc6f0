#include "props/RahmenMusterDlg.h"

#include "controls/ImgButtons.h"

#include <QPainter>

#include <memory>

namespace opv {

std::function<void(TDlgRahmenMuster *)> TDlgRahmenMuster::OnShowHook;

std::array<int32_t, 8> MusterAbschnitte(const TRMusterInfo &Muster)
{
    return {Muster.rmiAbschnittA, Muster.rmiAbschnittB, Muster.rmiAbschnittC,
            Muster.rmiAbschnittD, Muster.rmiAbschnittE, Muster.rmiAbschnittF,
            Muster.rmiAbschnittG, Muster.rmiAbschnittH};
}

bool MusterAbschnittErlaubt(const TRMusterInfo &Muster, int32_t Index, int32_t Wert)
{
    auto werte = MusterAbschnitte(Muster);
    if (Index < 0 || Index >= int32_t(werte.size()))
        return false;
    werte[size_t(Index)] = Wert;
    int64_t summe = 0;
    for (const int32_t w : werte)
        summe += w;
    return summe > MusterSummeMin && summe <= MusterSummeMax;
}

int32_t MusterAbschnittI(const TRMusterInfo &Muster)
{
    int64_t summe = 0;
    for (const int32_t w : MusterAbschnitte(Muster))
        summe += w;
    return int32_t(100 - summe);
}

TSteigRichtung SteigRichtung(int32_t, int32_t) { return srAufwaerts; }
void AddSteigung(QPainterPath &Path, int32_t, const QPointF &, const QPointF &End) { Path.lineTo(End); }
void PaintMusterAbschnitte(QPainter &, const QRect &, const TRMusterInfo &) {}
void PaintMusterTypIcon(QPainter &, const QRect &, int32_t, const QColor &) {}
void PaintSteigungIcon(QPainter &, const QRect &, int32_t, TSteigRichtung, const QColor &) {}

TDlgRahmenMuster::TDlgRahmenMuster(const TRMusterInfo &Muster, QWidget *Parent)
    : QDialog(Parent)
    , FMuster(Muster)
{
    setObjectName(QStringLiteral("DlgRahmenMuster"));
    setWindowTitle(QStringLiteral("Rahmenmuster bearbeiten ..."));
}

TDlgRahmenMuster::~TDlgRahmenMuster() = default;

bool TDlgRahmenMuster::Execute(TRMusterInfo &Muster, QWidget *Parent)
{
    auto dialog = std::make_unique<TDlgRahmenMuster>(Muster, Parent);
    if (OnShowHook)
        OnShowHook(dialog.get());
    if (dialog->exec() != mrYes)
        return false;
    Muster = dialog->FMuster;
    return true;
}

void TDlgRahmenMuster::BuildControls() {}
void TDlgRahmenMuster::LoadControls() {}
void TDlgRahmenMuster::AbschnittChanged(int32_t) {}
void TDlgRahmenMuster::UpdateAbschnittI() {}
void TDlgRahmenMuster::Repaint(bool) {}

} // namespace opv

#include "output/OPV_LayoutKalenderDlg.h"

namespace opv {

std::function<int(TDlgLayoutKalender &Dialog)> TDlgLayoutKalender::ShowModalHook;
std::function<QStringList()> TDlgLayoutKalender::DruckerListeHook;
std::function<bool(const QString &Drucker, TSheetSize Blatt)> TDlgLayoutKalender::DruckerBietetAnHook;

TDlgLayoutKalender::TDlgLayoutKalender(TLayoutKalender *Layout, bool Neu, QWidget *Parent)
    : QDialog(Parent), FLayoutKalender(Layout), FNeu(Neu)
{
}

TDlgLayoutKalender::~TDlgLayoutKalender() = default;

bool TDlgLayoutKalender::Execute(QWidget *,
                                 TLayoutKalender *,
                                 bool,
                                 bool &ZeitraumGeaendert,
                                 const std::function<void()> &)
{
    ZeitraumGeaendert = false;
    return false;
}

void TDlgLayoutKalender::Neuberechnen() { }
void TDlgLayoutKalender::BaueFormular() { }
void TDlgLayoutKalender::BaueMeldungen() { }
void TDlgLayoutKalender::Laden() { }
void TDlgLayoutKalender::Schreiben() { }
bool TDlgLayoutKalender::OKPruefen() { return false; }

} // namespace opv

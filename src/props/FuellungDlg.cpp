#include "props/FuellungDlg.h"

#include "shapes/Fuellungen.h"

namespace opv {

struct TDlgFuellung::TDaten
{
};

TDlgFuellung::TDlgFuellung(QWidget *Parent)
    : QDialog(Parent)
    , D(std::make_unique<TDaten>())
{
}

TDlgFuellung::~TDlgFuellung() = default;

bool TDlgFuellung::Execute(TFillInfo &Fill, TLayoutBereich *Bereich)
{
    Load(Fill, Bereich);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        WriteBack(Fill);
    Unload();
    return ok;
}

void TDlgFuellung::Load(TFillInfo &, TLayoutBereich *) {}

void TDlgFuellung::WriteBack(TFillInfo &) const {}

void TDlgFuellung::Unload() {}

namespace {

TDlgFuellung *&Instance()
{
    static TDlgFuellung *dialog = nullptr;
    return dialog;
}

} // namespace

TDlgFuellung *DlgFuellung()
{
    if (!Instance())
        Instance() = new TDlgFuellung;
    return Instance();
}

void FreeDlgFuellung()
{
    delete Instance();
    Instance() = nullptr;
}

bool DlgFuellungExecute(TFillInfo &Fill, TLayoutBereich *Bereich)
{
    return DlgFuellung()->Execute(Fill, Bereich);
}

} // namespace opv

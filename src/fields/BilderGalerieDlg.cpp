#include "fields/BilderGalerieDlg.h"

#include "base/MemoryStream.h"

namespace opv {
namespace {

std::unique_ptr<TDlgBilderGalerie> &DlgSlot()
{
    static std::unique_ptr<TDlgBilderGalerie> dialog;
    return dialog;
}

} // namespace

TDlgBilderGalerie::TDlgBilderGalerie(QWidget *parent)
    : QDialog(parent)
{
}

TDlgBilderGalerie::~TDlgBilderGalerie() = default;

bool TDlgBilderGalerie::Execute(std::unique_ptr<TMemoryStream> &BildStream,
                                QString &Thema,
                                QString &BildName)
{
    (void)BildStream;
    (void)Thema;
    (void)BildName;
    return false;
}

TDlgBilderGalerie &DlgBilderGalerie()
{
    if (!DlgSlot())
        DlgSlot() = std::make_unique<TDlgBilderGalerie>();
    return *DlgSlot();
}

void FreeDlgBilderGalerie()
{
    DlgSlot().reset();
}

} // namespace opv

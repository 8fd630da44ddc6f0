#include "props/SchriftenDlg.h"

#include "graphics/GdiPStuff_FontInfo.h"

namespace opv {

TDlgSchriften::TDlgSchriften(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSchriften"));
}

TDlgSchriften::~TDlgSchriften() = default;

bool TDlgSchriften::Execute(const QString &DlgTitle, TGPFontInfo &FontInfo, const QString &Text)
{
    Prepare(DlgTitle, FontInfo, Text);
    return false;
}

void TDlgSchriften::Prepare(const QString &DlgTitle, const TGPFontInfo &FontInfo, const QString &Text)
{
    setWindowTitle(DlgTitle);
    FFamilyName = FontInfo.Name();
    FVorschauText = Text;
}

void TDlgSchriften::TakeResult(TGPFontInfo &FontInfo) const
{
    (void)FontInfo;
}

TDlgSchriften &DlgSchriften()
{
    static TDlgSchriften *Dialog = new TDlgSchriften();
    return *Dialog;
}

} // namespace opv

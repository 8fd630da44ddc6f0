#include "props/SonderzeichenDlg.h"

#include "text/MyRichEdit.h"

namespace opv {

QByteArray SonderzeichenRTF(uint8_t Code)
{
    return QByteArrayLiteral("{\\rtf1{\\fonttbl}\\'")
           + QByteArray::number(Code, 16).toUpper().rightJustified(2, '0') + '}';
}

TDlgSonderzeichen::TDlgSonderzeichen(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgSonderzeichen"));
}

TDlgSonderzeichen::~TDlgSonderzeichen() = default;

int TDlgSonderzeichen::Execute(QString &Fontname, QChar &, bool Symbole, bool CanFontChange)
{
    return Run(Fontname, Symbole, CanFontChange);
}

int TDlgSonderzeichen::Execute(TMyRichEdit &Edit, bool Symbole)
{
    return Run(Edit.SelAttributes().Name(), Symbole, true);
}

int TDlgSonderzeichen::Run(const QString &Fontname, bool, bool)
{
    FFontname = Fontname;
    return mrCancel;
}

TDlgSonderzeichen &DlgSonderzeichen()
{
    static TDlgSonderzeichen *Dialog = new TDlgSonderzeichen;
    return *Dialog;
}

} // namespace opv

#include "props/RichEditFontDlg.h"

#include "controls/ImgButtons.h"
#include "controls/NumInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

namespace opv {

TDlgRichEditFont::TDlgRichEditFont(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgRichEditFont"));
    setWindowTitle(QStringLiteral("Schrift / Zeichen"));
}

TDlgRichEditFont::~TDlgRichEditFont() = default;

bool TDlgRichEditFont::Execute(TTextAttributes2 &Attributes,
                               const QString &Text,
                               const QStringList &Fonts)
{
    Prepare(Attributes, Text, Fonts);
    if (exec() != mrYes)
        return false;
    TakeResult(Attributes);
    return true;
}

void TDlgRichEditFont::Prepare(const TTextAttributes2 &Attributes,
                               const QString &Text,
                               const QStringList &Fonts)
{
    Q_UNUSED(Fonts);
    FText = Text;
    FOldStyles = Attributes.Style();
}

void TDlgRichEditFont::TakeResult(TTextAttributes2 &Attributes)
{
    FNewStyles = Attributes.Style();
}

TDlgRichEditFont &DlgRichEditFont()
{
    static TDlgRichEditFont *Dialog = new TDlgRichEditFont();
    return *Dialog;
}

} // namespace opv

#include "fields/DlgGraphicFont.h"

#include "base/SortList.h"
#include "controls/ImgButtons.h"
#include "controls/VisualStyles.h"
#include "fields/GraphicFonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace opv {

namespace {

// The fonts of the list drawn by themselves: first picture and name.
class TGraphicFontItem : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *Painter,
               const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        const auto *font = static_cast<TGraphicFont *>(Index.data(Qt::UserRole).value<void *>());
        if (!font) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        font->DrawListItem(*Painter, Option.rect, Option.state.testFlag(QStyle::State_Selected));
    }

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        return QStyledItemDelegate::sizeHint(Option, Index).expandedTo(QSize(200, 28));
    }
};

} // namespace

TDlgGraphicFont::TDlgGraphicFont(const QString &FontName, const QString &Text, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("DlgGraphicFont"));
    setWindowTitle(QStringLiteral("Grafikschrift nicht gefunden!"));
    auto *haupt = new QVBoxLayout(this);
    // The name is shown as text, never as markup.
    auto *fehlt
        = new QLabel(QStringLiteral("Die Grafikschrift \"%1\" konnte auf diesem Rechner nicht "
                                    "gefunden werden!")
                         .arg(FontName),
                     this);
    fehlt->setTextFormat(Qt::PlainText);
    fehlt->setObjectName(QStringLiteral("LblFehlt"));
    haupt->addWidget(fehlt);
    auto *verwendet = new QLabel(
        QStringLiteral(
            "Diese Grafikschrift wird bei dem Grafiktext\nmit dem folgendem Text verwendet:"),
        this);
    verwendet->setTextFormat(Qt::PlainText);
    haupt->addWidget(verwendet);
    MmText = new QPlainTextEdit(this);
    MmText->setObjectName(QStringLiteral("MmText"));
    MmText->setReadOnly(true);
    MmText->setPlainText(QString(Text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    MmText->setFixedHeight(60);
    haupt->addWidget(MmText);
    auto *waehlen = new QLabel(
        QStringLiteral("Wählen Sie die Grafikschrift aus, die alternativ\nverwendet werden soll:"),
        this);
    waehlen->setTextFormat(Qt::PlainText);
    haupt->addWidget(waehlen);
    CBSchrift = new QComboBox(this);
    CBSchrift->setObjectName(QStringLiteral("CBSchrift"));
    CBSchrift->setItemDelegate(new TGraphicFontItem(CBSchrift));
    TStrings fonts;
    GraphicsFontsPool().FillStrings(fonts);
    for (int32_t i = 0; i < fonts.Count(); ++i)
        CBSchrift->addItem(fonts.Strings(i), QVariant::fromValue(fonts.Objects(i)));
    CBSchrift->setCurrentIndex(fonts.Count() > 0 ? 0 : -1);
    haupt->addWidget(CBSchrift);
    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    knoepfe->addWidget(BtnOK);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TGraphicFont *TDlgGraphicFont::Chosen() const
{
    if (CBSchrift->currentIndex() < 0)
        return nullptr;
    return static_cast<TGraphicFont *>(CBSchrift->currentData().value<void *>());
}

TGraphicFont *TDlgGraphicFont::Execute(const QString &FontName, const QString &Text)
{
    MessageBeep(TMessageBeep::Hand);
    TDlgGraphicFont dialog(FontName, Text);
    dialog.exec();
    // There is only the OK button: whatever closes the dialog takes the chosen font.
    return dialog.Chosen();
}

} // namespace opv

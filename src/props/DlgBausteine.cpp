#include "props/DlgBausteine.h"

#include "controls/NumInput.h"

#include <QLabel>
#include <QWidget>

namespace opv {

bool DialogMayClose(const QWidget &Dialog, int Result)
{
    return Result != mrYes || InputCanExit(Dialog.focusWidget());
}

QLabel *DialogLabel(QWidget *Parent, const QString &Text, const QRect &Rect)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(Rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TImgButton *DialogButton(QWidget *Parent,
                         const char *Name,
                         TImgButtonKind Kind,
                         const QString &Text,
                         TModalResult Result,
                         const QRect &Rect)
{
    auto *button = new TImgButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->SetKind(Kind);
    button->SetCaption(Text);
    button->SetModalResult(Result);
    button->setGeometry(Rect);
    return button;
}

TDialogButtons DialogButtons(QWidget *Parent,
                             int32_t Top,
                             const std::array<int32_t, 3> &Lefts,
                             int32_t HelpContext)
{
    TDialogButtons buttons;
    buttons.Uebernehmen = DialogButton(Parent, "BtnUebernehmen", bkOK,
                                       QStringLiteral("&Übernehmen"), mrYes,
                                       QRect(Lefts[0], Top, 110, 28));
    buttons.Verwerfen = DialogButton(Parent, "BtnVerwerfen", bkCancel,
                                     QStringLiteral("&Verwerfen"), mrNo,
                                     QRect(Lefts[1], Top, 110, 28));
    buttons.Hilfe = DialogButton(Parent, "BtnHilfe", bkHelp, QStringLiteral("&Hilfe"), mrNone,
                                 QRect(Lefts[2], Top, 110, 28));
    buttons.Hilfe->SetHelpContext(HelpContext);
    return buttons;
}

} // namespace opv

/*
 * Builds the shared parts of small editing dialogs: labels, two styles of button row, the rule for
 * closing, and a warning about past dates. The builders create their widgets under the caller's
 * parent and hand back plain pointers for further wiring. Image buttons carry a modal result, and
 * the accept result mrYes is the one DialogMayClose checks, so both have to stay in step.
 */
#include "props/DlgBausteine.h"

#include "controls/ExtDlg.h"
#include "controls/NumInput.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace opv {

bool DialogMayClose(const QWidget &Dialog, int Result)
{
    // The input is asked only for mrYes; with any other result, such as mrNo from discarding, the
    // short circuit lets the dialog close even over an unfinished entry.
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
    // RunDialog also reports acceptance by comparing with mrYes, so another result here would make
    // an accepted dialog count as discarded. Lefts is read in the order accept, discard, help.
    buttons.Uebernehmen = DialogButton(Parent, "BtnUebernehmen", bkOK,
                                       QStringLiteral("&Übernehmen"), mrYes,
                                       QRect(Lefts[0], Top, 110, 28));
    buttons.Verwerfen = DialogButton(Parent, "BtnVerwerfen", bkCancel,
                                     QStringLiteral("&Verwerfen"), mrNo,
                                     QRect(Lefts[1], Top, 110, 28));
    // Help carries mrNone because it is not an answer to the dialog.
    buttons.Hilfe = DialogButton(Parent, "BtnHilfe", bkHelp, QStringLiteral("&Hilfe"), mrNone,
                                 QRect(Lefts[2], Top, 110, 28));
    buttons.Hilfe->SetHelpContext(HelpContext);
    return buttons;
}

TDialogTextButtons DialogTextButtons(QWidget *Parent, QBoxLayout *Haupt, bool MitHilfe)
{
    // Hilfe stays null when MitHilfe is false, so callers must test it before use.
    TDialogTextButtons buttons;
    auto *leiste = new QHBoxLayout;
    if (MitHilfe) {
        buttons.Hilfe = new QPushButton(QStringLiteral("&Hilfe"), Parent);
        buttons.Hilfe->setObjectName(QStringLiteral("BtnHilfe"));
        leiste->addWidget(buttons.Hilfe);
    }
    leiste->addStretch(1);
    // These are plain push buttons without a modal result, and no click is connected here; the
    // caller has to do that.
    buttons.OK = new QPushButton(QStringLiteral("&Übernehmen"), Parent);
    buttons.OK->setObjectName(QStringLiteral("BtnOK"));
    buttons.OK->setDefault(true);
    buttons.Cancel = new QPushButton(QStringLiteral("&Verwerfen"), Parent);
    buttons.Cancel->setObjectName(QStringLiteral("BtnCancel"));
    leiste->addWidget(buttons.OK);
    leiste->addWidget(buttons.Cancel);
    // The row has no parent until this call, which passes its ownership to Haupt.
    Haupt->addLayout(leiste);
    return buttons;
}

TExtDialog *InVergangenheitFrage(QWidget *Parent)
{
    // The question is only prepared here; running it and reading the answer is left to the caller.
    auto *frage = new TExtDialog(Parent);
    frage->setObjectName(QStringLiteral("DlgInVergangenheit"));
    frage->Title = QStringLiteral("Warnung!");
    frage->DialogType = mtWarning;
    frage->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    frage->Info = {QStringLiteral("Das Datum liegt in der Vergangenheit!"), QString(),
                   QStringLiteral("Trotzdem übernehmen?")};
    return frage;
}

} // namespace opv

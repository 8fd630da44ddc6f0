/*
 * Lets the user edit the text, font, effects and alignment that one month of a text field has for
 * itself, in a modal dialog kept for reuse. Execute loads the field through Prepare, which first
 * copies the field's values to FOldFeld; edits then go straight into the field, so the preview
 * follows them while the dialog is open. Finish detaches the controls and copies the old values
 * back unless the result is mrYes. FMonatsText, FOrgFeld and FPreview are borrowed and valid only
 * between Prepare and Finish. FUpdating marks changes made by the code itself, which the handlers
 * must not take for user input.
 */
#include "props/OPV_MonatsTextDlg.h"

#include "controls/HilfeAnzeige.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ImgButtons.h"
#include "controls/Preview.h"
#include "controls/PromptEditing.h"
#include "props/DlgBausteine.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TextInfos.h"
#include "props/SchriftenDlg.h"
#include "props/SonderzeichenDlg.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// The page shown at the last closing, for the next opening.
int MonatsTextLetzteSeite = 0;
// Indexed by the page number, so the order must match the addTab calls in the constructor, and a
// new page needs an entry here and a higher limit in the clamp that reads it.
constexpr int32_t MonatsTextHilfe[] = {141, 62, 98, 8};

} // namespace

// Builds the controls and connects them once; no field is bound yet, so the handlers have to cope
// with a null FMonatsText until Prepare runs. FOldFeld is no visible field, it only holds the
// values for a cancel.
TDlgMonatsText::TDlgMonatsText(QWidget *Parent)
    : QDialog(Parent)
    , FOldFeld(std::make_unique<TFeldText>(nullptr, nullptr, 0.0f, 0.0f))
{
    setObjectName(QStringLiteral("DlgMonatsText"));
    setWindowTitle(QStringLiteral("Informationen zum Monatstext"));
    setModal(true);
    TimerText = new QTimer(this);
    TimerText->setObjectName(QStringLiteral("TimerText"));
    // MemoChanged restarts the timer at each edit, so a quick run of typing leads to one Changed,
    // 500 ms after the last key. Only the announcement waits; mtText already holds the new text by
    // then.
    TimerText->setSingleShot(true);
    TimerText->setInterval(500);
    connect(TimerText, &QTimer::timeout, this, [this] {
        TimerText->stop();
        Changed();
    });

    auto *haupt = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    haupt->addWidget(PageControl, 1);

    // The text with the style buttons.
    TSText = new QWidget;
    TSText->setObjectName(QStringLiteral("TSText"));
    auto *textSeite = new QVBoxLayout(TSText);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(1);
    Stil = MakeStilKnoepfe(TSText);
    for (QToolButton *button : Stil.Reihe())
        knoepfe->addWidget(button);
    knoepfe->addStretch(1);
    textSeite->addLayout(knoepfe);
    MmText = new TPromptMemo(TSText);
    MmText->setObjectName(QStringLiteral("MmText"));
    // The month stores a plain string with one font for all of it, so formatting pasted from
    // elsewhere would be lost anyway.
    MmText->setAcceptRichText(false);
    textSeite->addWidget(MmText, 1);
    PageControl->addTab(TSText, QStringLiteral("Text für "));

    TSSchrift = new QWidget;
    TSSchrift->setObjectName(QStringLiteral("TSSchrift"));
    auto *schriftSeite = new QVBoxLayout(TSSchrift);
    FraSchrift = new TFraSchrift(TSSchrift);
    FraSchrift->RBFontParent->setText(QStringLiteral("Wie Textfeld"));
    FraSchrift->BtnBereich->setText(QStringLiteral("Übernehme Textfeld-Schrift"));
    schriftSeite->addWidget(FraSchrift);
    schriftSeite->addStretch(1);
    PageControl->addTab(TSSchrift, QStringLiteral("Schrift"));

    TSEffekte = new QWidget;
    TSEffekte->setObjectName(QStringLiteral("TSEffekte"));
    auto *effekteSeite = new QVBoxLayout(TSEffekte);
    auto *effekteWahl = new QHBoxLayout;
    RBEffekteParent = new QRadioButton(QStringLiteral("wie Textfeld"), TSEffekte);
    RBEffekteParent->setObjectName(QStringLiteral("RBEffekteParent"));
    RBEffekteDefined = new QRadioButton(QStringLiteral("wie angegeben:"), TSEffekte);
    RBEffekteDefined->setObjectName(QStringLiteral("RBEffekteDefined"));
    effekteWahl->addWidget(RBEffekteParent);
    effekteWahl->addWidget(RBEffekteDefined);
    effekteWahl->addStretch(1);
    effekteSeite->addLayout(effekteWahl);
    FraSchriftEffekte = new TFraSchriftEffekte(TSEffekte);
    effekteSeite->addWidget(FraSchriftEffekte, 1);
    PageControl->addTab(TSEffekte, QStringLiteral("Schrifteffekte"));

    TSTextInfos = new QWidget;
    TSTextInfos->setObjectName(QStringLiteral("TSTextInfos"));
    auto *layoutSeite = new QVBoxLayout(TSTextInfos);
    auto *layoutWahl = new QHBoxLayout;
    RBTextInfosParent = new QRadioButton(QStringLiteral("wie Textfeld"), TSTextInfos);
    RBTextInfosParent->setObjectName(QStringLiteral("RBTextInfosParent"));
    RBTextInfosDefined = new QRadioButton(QStringLiteral("wie angegeben:"), TSTextInfos);
    RBTextInfosDefined->setObjectName(QStringLiteral("RBTextInfosDefined"));
    layoutWahl->addWidget(RBTextInfosParent);
    layoutWahl->addWidget(RBTextInfosDefined);
    layoutWahl->addStretch(1);
    layoutSeite->addLayout(layoutWahl);
    FraTextInfos = new TFraTextInfos(TSTextInfos);
    layoutSeite->addWidget(FraTextInfos, 1);
    PageControl->addTab(TSTextInfos, QStringLiteral("Textausrichtung"));

    const TDialogTextButtons buttons = DialogTextButtons(this, haupt, true);
    BtnOK = buttons.OK;
    BtnCancel = buttons.Cancel;
    BtnHilfe = buttons.Hilfe;

    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnHilfe, &QPushButton::clicked, this, [this] {
        ZeigeHilfe(MonatsTextHilfe[std::clamp(PageControl->currentIndex(), 0, 3)]);
    });
    // Connected after the pages were added, so building the tabs does not trigger it. CommitText
    // ends a waiting timer first, which would otherwise announce the same text again later.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        CommitText();
        Changed();
    });
    connect(MmText, &QTextEdit::textChanged, this, [this] { MemoChanged(); });

    connect(Stil.BtnSchrift, &QToolButton::clicked, this, [this] { SchriftClick(); });
    connect(Stil.BtnNormal, &QToolButton::clicked, this, [this] { NormalClick(); });
    connect(Stil.BtnFett, &QToolButton::clicked, this, [this] { StyleClick(Stil.BtnFett, fsBold); });
    connect(Stil.BtnKursiv, &QToolButton::clicked, this,
            [this] { StyleClick(Stil.BtnKursiv, fsItalic); });
    connect(Stil.BtnUnterstrichen, &QToolButton::clicked, this,
            [this] { StyleClick(Stil.BtnUnterstrichen, fsUnderline); });
    connect(Stil.BtnDurchgestrichen, &QToolButton::clicked, this,
            [this] { StyleClick(Stil.BtnDurchgestrichen, fsStrikeOut); });
    connect(Stil.BtnSonderzeichen, &QToolButton::clicked, this, [this] { SonderzeichenClick(false); });
    connect(Stil.BtnSymbole, &QToolButton::clicked, this, [this] { SonderzeichenClick(true); });
    connect(Stil.BtnBereichSchrift, &QToolButton::clicked, this, [this] {
        if (!FMonatsText)
            return;
        CommitText();
        // Only the flag changes. The month's own font in mtFontInfo keeps its values, and
        // FontChanged brings the font frame in line with the flag.
        FMonatsText->mtUseParentFont = true;
        FontChanged();
    });

    // FontChanged is not used here: it would load the font frame again from within that frame's
    // own callback. The flag is taken over before the updates, because FontInUse depends on it.
    FraSchrift->OnChange = [this](QObject *) {
        if (FUpdating || !FMonatsText)
            return;
        FMonatsText->mtUseParentFont = FraSchrift->AktUseParentFont();
        Changed();
        UpdateStyleButtons();
        UpdateMemoFont();
    };
    FraSchriftEffekte->OnChange = [this](QObject *) {
        Changed();
    };
    FraTextInfos->OnChange = [this](QObject *) {
        Changed();
        UpdateMemoAlignment();
    };
    // The clicked signal is not raised by setChecked, so loading the buttons in Prepare does not
    // come through here. The two pairs exclude each other separately because each pair has its own
    // page as parent.
    for (QRadioButton *radio :
         {RBEffekteParent, RBEffekteDefined, RBTextInfosParent, RBTextInfosDefined})
        connect(radio, &QRadioButton::clicked, this, [this] { ParentClick(); });
    resize(560, 560);
}

TDlgMonatsText::~TDlgMonatsText()
{
    TimerText->stop();
}

// Created at the first call and shared by later ones, so values from the previous month are still
// in the controls until Prepare replaces them.
TDlgMonatsText &TDlgMonatsText::Instance()
{
    // Kept for the program's run; the application's windows go with the program.
    static TDlgMonatsText *dialog = new TDlgMonatsText();
    return *dialog;
}

// Monat counts from 0, so 11 is December. A null field or a month out of range gives false before
// the dialog is created or changed.
bool TDlgMonatsText::Execute(TFeldText *Feld, int32_t Monat, TPreview *Preview)
{
    if (!Feld || Monat < 0 || Monat > 11)
        return false;
    TDlgMonatsText &dialog = Instance();
    dialog.Prepare(Feld, Monat, Preview);
    return ExecThenFinish(dialog);
}

// Needs FMonatsText and FOrgFeld to be set. The result may refer to mtFontInfo itself or to the
// text field's font, so methods that alter the font work on a copy and assign that to the month.
const TFontInfo &TDlgMonatsText::FontInUse() const
{
    return FMonatsText->mtUseParentFont ? FOrgFeld->TextFont() : *FMonatsText->mtFontInfo;
}

void TDlgMonatsText::Prepare(TFeldText *Feld, int32_t Monat, TPreview *Preview)
{
    FOrgFeld = Feld;
    FMonat = std::clamp(Monat, 0, 11);
    FPreview = Preview;
    // Taken before a missing month text is created below, so the copy shows the field as it was
    // before the dialog touched it.
    FOldFeld->CopyValues(*Feld);
    // Stays set until everything is loaded. Without it, SetText would reach MemoChanged, which
    // would write the text back and start the timer although nobody typed.
    FUpdating = true;
    if (!Feld->GetMonatsText(FMonat))
        Feld->SetMonatsText(FMonat, NewMonatsText());
    FMonatsText = Feld->GetMonatsText(FMonat);
    QString text = FMonatsText->mtText;
    // The memo works with plain line feeds, the field with CR LF; MemoChanged converts back. The
    // stored "A\r\nB" is shown as "A\nB" and stored as "A\r\nB" again after an edit.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MmText->SetText(text);
    UpdateMemoAlignment();
    // The font frame reads the text field's font as the parent; it never writes into it.
    FraSchrift->SetInfos(FMonatsText->mtFontInfo.get(), const_cast<TFontInfo *>(&Feld->TextFont()),
                         QStringLiteral("Spezielle Schrift für den Monat auswählen:"),
                         FMonatsText->mtText, FMonatsText->mtUseParentFont);
    FraSchriftEffekte->SetInfos(FMonatsText->mtSchriftInfo.get());
    (FMonatsText->mtUseParentSInfo ? RBEffekteParent : RBEffekteDefined)->setChecked(true);
    FraSchriftEffekte->ChangeEnabled(!FMonatsText->mtUseParentSInfo);
    FraTextInfos->SetInfos(FMonatsText->mtTextInfo.get(),
                           TTextRichtungen {trKreisfoermig, trFormFuellung});
    (FMonatsText->mtUseParentTInfo ? RBTextInfosParent : RBTextInfosDefined)->setChecked(true);
    FraTextInfos->ChangeEnabled(!FMonatsText->mtUseParentTInfo);
    // FMonat counts from 0 and MonatName from 1: FMonat 2 asks for month 3, March.
    PageControl->setTabText(0, QStringLiteral("Text für ") + MonatName(FMonat + 1));
    {
        // Keeps the page handler, with its CommitText and Changed, out of the loading; the tab
        // widget still switches its page.
        const QSignalBlocker block(PageControl);
        PageControl->setCurrentIndex(
            std::clamp(MonatsTextLetzteSeite, 0, PageControl->count() - 1));
    }
    UpdateStyleButtons();
    UpdateMemoFont();
    FUpdating = false;
}

// Order matters: pending input first, then the frames let go of the month's objects, then the old
// values may come back, and the pointers are cleared last. A result other than mrYes counts as a
// cancel.
bool TDlgMonatsText::Finish(int Result)
{
    // Typed text and numbers are taken over while the month's settings still exist.
    CommitText();
    FraSchriftEffekte->CommitPending();
    MonatsTextLetzteSeite = PageControl->currentIndex();
    // The font frame is emptied with the parent flag true. Should it raise OnChange for that, the
    // handler would store the flag in the month's text and change what the user just confirmed.
    FUpdating = true;
    FraSchriftEffekte->SetInfos(nullptr);
    FraTextInfos->SetInfos(nullptr, {});
    FraSchrift->SetInfos(nullptr, nullptr, QString(), QString(), true);
    FUpdating = false;
    const bool ok = Result == mrYes;
    if (FOrgFeld && !ok) {
        // The copy may replace the month's objects, which is why the frames were detached above
        // and FMonatsText is not used again before it is cleared.
        FOrgFeld->CopyValues(*FOldFeld);
        FOrgFeld->ResetTextChars();
        if (FPreview)
            FPreview->Invalidate();
    }
    FMonatsText = nullptr;
    FOrgFeld = nullptr;
    FPreview = nullptr;
    return ok;
}

// The text itself is already in the field; this only brings forward the announcement that the
// timer still holds back. With no timer running it does nothing.
void TDlgMonatsText::CommitText()
{
    if (TimerText->isActive()) {
        TimerText->stop();
        Changed();
    }
}

// Discards the field's laid-out characters so that they are built anew from the current settings,
// then has the preview repaint. Without a preview the field is still reset.
void TDlgMonatsText::Changed()
{
    if (FUpdating || !FOrgFeld)
        return;
    FOrgFeld->ResetTextChars();
    if (FPreview)
        FPreview->Invalidate();
}

void TDlgMonatsText::MemoChanged()
{
    if (FUpdating || !FMonatsText)
        return;
    QString text = MmText->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    FMonatsText->mtText = text;
    // Starting a running timer begins its 500 ms again.
    TimerText->start();
}

// Serves both pairs of buttons and reads both each time; the pair that was not clicked just stores
// its old value again. The month's own effects and alignment stay stored while the text field's
// are in use.
void TDlgMonatsText::ParentClick()
{
    if (FUpdating || !FMonatsText)
        return;
    FMonatsText->mtUseParentSInfo = RBEffekteParent->isChecked();
    FMonatsText->mtUseParentTInfo = RBTextInfosParent->isChecked();
    FraSchriftEffekte->ChangeEnabled(!FMonatsText->mtUseParentSInfo);
    FraTextInfos->ChangeEnabled(!FMonatsText->mtUseParentTInfo);
    UpdateMemoAlignment();
    Changed();
}

void TDlgMonatsText::UpdateMemoAlignment()
{
    if (!FMonatsText)
        return;
    switch (FMonatsText->mtTextInfo->FAlignmentH) {
    case StringAlignmentNear:
        MmText->SetAlignment(Qt::AlignLeft);
        break;
    case StringAlignmentFar:
        MmText->SetAlignment(Qt::AlignRight);
        break;
    default:
        MmText->SetAlignment(Qt::AlignHCenter);
        break;
    }
}

// Callers have checked FMonatsText and already stored the new font and flag. FUpdating must be
// cleared before Changed, which would otherwise return without resetting the field.
void TDlgMonatsText::FontChanged()
{
    FUpdating = true;
    FraSchrift->SetInfos(FMonatsText->mtFontInfo.get(),
                         const_cast<TFontInfo *>(&FOrgFeld->TextFont()),
                         QStringLiteral("Spezielle Schrift für den Monat auswählen:"),
                         FMonatsText->mtText, FMonatsText->mtUseParentFont);
    FUpdating = false;
    Changed();
    UpdateStyleButtons();
    UpdateMemoFont();
}

void TDlgMonatsText::StyleClick(QToolButton *Button, TFontStyle Style)
{
    if (!FMonatsText)
        return;
    CommitText();
    // Starts from the font in use, so the first style click on a month without its own font takes
    // over the text field's font. If that is Arial regular, a click on bold gives the month Arial
    // bold, and the text field keeps its regular font. The font must be read before the flag is
    // cleared, or FontInUse would return the month's old one.
    TFontInfo font(FontInUse());
    SetFontStyle(font, Style, Button->isChecked());
    FMonatsText->mtFontInfo->Assign(font);
    FMonatsText->mtUseParentFont = false;
    FontChanged();
}

void TDlgMonatsText::NormalClick()
{
    if (!FMonatsText)
        return;
    CommitText();
    TFontInfo font(FontInUse());
    SetFontNormal(font, !Stil.BtnFett->isEnabled());
    FMonatsText->mtFontInfo->Assign(font);
    FMonatsText->mtUseParentFont = false;
    FontChanged();
}

void TDlgMonatsText::SchriftClick()
{
    if (!FMonatsText)
        return;
    CommitText();
    const QString sample = FontSampleOf(*MmText);
    TFontInfo font(FontInUse());
    // The font dialog gets a local copy, so a cancel there leaves the month as it was. FMonatsText
    // is tested again because events run while that dialog is open.
    if (!DlgSchriften().Execute(QStringLiteral("Spezielle Schrift für den Monat auswählen:"), font,
                                sample)
        || !FMonatsText)
        return;
    FMonatsText->mtFontInfo->Assign(font);
    FMonatsText->mtUseParentFont = false;
    FontChanged();
}

void TDlgMonatsText::SonderzeichenClick(bool Symbole)
{
    if (!FMonatsText)
        return;
    QString fontname = FontInUse().Name();
    QChar ch;
    const int result = DlgSonderzeichen().Execute(fontname, ch, Symbole, true);
    if (result == TDlgSonderzeichen::mrCancel || !FMonatsText)
        return;
    // The insertion is announced once, at the end. A waiting timer is stopped because that
    // announcement covers earlier typing too; MemoChanged starts it again, hence the second stop.
    TimerText->stop();
    FUpdating = true;
    // Replaces the selected text, if there is a selection. The handler is held off by FUpdating,
    // so the call of MemoChanged below is what stores the result.
    MmText->textCursor().insertText(QString(ch));
    FUpdating = false;
    MemoChanged();
    TimerText->stop();
    if (result == TDlgSonderzeichen::mrFontTaken) {
        TFontInfo font(FontInUse());
        // The month has a single font, so the name taken over in the dialog applies to its whole
        // text, not just to the inserted character.
        font.SetName(fontname);
        FMonatsText->mtFontInfo->Assign(font);
        FMonatsText->mtUseParentFont = false;
        FontChanged();
    } else {
        Changed();
    }
}

void TDlgMonatsText::UpdateStyleButtons()
{
    if (!FMonatsText)
        return;
    UpdateStilKnoepfe(Stil, FontInUse());
}

void TDlgMonatsText::UpdateMemoFont()
{
    if (!FMonatsText)
        return;
    const TFontInfo &font = FontInUse();
    QFont memoFont = MmText->font();
    // Symbol fonts are shown as themselves, since their characters would look like different ones
    // in Arial; other fonts are edited in Arial. The memo keeps its own text size.
    memoFont.setFamily(font.FontClass() == fcSymbol ? font.Name() : QStringLiteral("Arial"));
    // The styles show in the memo, so that the month's text reads as it will print.
    memoFont.setBold(font.Bold());
    memoFont.setItalic(font.Italic());
    memoFont.setUnderline(font.Underline());
    memoFont.setStrikeOut(font.StrikeOut());
    // Restored rather than cleared, because Prepare calls this method while its own guard is still
    // set.
    const bool warUpdating = FUpdating;
    FUpdating = true;
    MmText->setFont(memoFont);
    FUpdating = warUpdating;
}

} // namespace opv

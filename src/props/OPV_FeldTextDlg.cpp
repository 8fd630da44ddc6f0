/*
 * Builds the property dialog of a calendar text field and ties the text, layout, effects and font
 * frames to one another. Their callbacks update the field or the memos and then report to the
 * dialog's change handling. Execute wraps RunExecute of the base class and restores the displayed
 * month afterwards. The overrides bind the frames to FOrgFeld, commit waiting input and release
 * the frames, as the one instance is used for one field after another.
 */
#include "props/OPV_FeldTextDlg.h"

#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldText.h"
#include "controls/MyTabCtrls.h"
#include "controls/PromptEditing.h"
#include "document/LayoutBasis.h"
#include "props/Eigenschaften.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TextInfos.h"
#include "props/OPV_Frame_ObjText.h"
#include "text/TextInfo.h"

#include <QTabWidget>

#include <algorithm>

namespace opv {

TFeldDlgStand &TDlgFeldText::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldText &TDlgFeldText::Instance()
{
    return FeldDlgInstanz<TDlgFeldText>();
}

TDlgFeldText::TDlgFeldText()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Textes"), 179, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldText"));
    FTextReset = true;
    FNurGroesse = true;
    FCheckInputOnClose = false;
    FraObjText = new TFraObjText(this);
    FraTextInfos = new TFraTextInfos(this);
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraSchrift = new TFraSchrift(this);
    FFraSchriftBereich = FraSchrift;
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(true);
    MakeEinrastpunkt();
    // Position in this sequence is the tab's index and has to agree with the enum in the header:
    // TabText is 0, TabEffekte 2 and TabLage 6. AktHelpContext and PrepareTabs depend on it.
    AddTab(QStringLiteral("Angezeigte Informationen"), 20, 141, {FraObjText});
    AddTab(QStringLiteral("Textformatierung"), 273, 62, {FraTextInfos});
    AddTab(QStringLiteral("Schrifteffekte"), 271, 0, {FraSchriftEffekte});
    AddTab(QStringLiteral("Schrift"), 270, 8, {FraSchrift});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Objektschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 0, {FFraEinrastpunkt});
    BuildTabMenu();

    FraObjText->OnTextChanged = [this](QObject *) { Changed(true); };
    FraObjText->OnInputChanged = [this](QObject *) { InputChanged(); };
    FraObjText->OnHelpContext = [this](QObject *) {
        setProperty("HelpContext", AktHelpContext());
    };
    FraTextInfos->OnChange = [this](QObject *) {
        // Both memos take over the field's new horizontal alignment. Nothing is touched while
        // FUpdating is set, and a memo that does not exist is skipped.
        if (auto *feld = dynamic_cast<TFeldTextBasis *>(FOrgFeld); feld && !FUpdating) {
            const Qt::Alignment ausrichtung = MemoAusrichtung(feld->TextInfo().GetHorzAlignment());
            for (TPromptMemo *memo : {FraObjText->MmFixText, FraObjText->MmVarText})
                if (memo)
                    memo->SetAlignment(ausrichtung);
        }
        Changed(true);
    };
    FraTextInfos->OnChangeInput = [this](QObject *) { InputChanged(); };
    FraSchriftEffekte->OnChange = [this](QObject *) { Changed(true); };
    FraSchriftEffekte->OnChangeInput = [this](QObject *) { InputChanged(); };
    // Counts the visible characters of the fixed text: codes up to 32, that is blanks, tabs and
    // line breaks, are left out. "Mai 2024" gives 7. The result is at least 4, so "Ab" and an
    // empty or missing memo both give 4. Counting goes by UTF-16 units, so a character beyond the
    // basic plane counts twice.
    FraSchriftEffekte->OnGetCharCount = [this](QObject *) {
        int32_t anzahl = 0;
        const QString text = FraObjText->MmFixText ? FraObjText->MmFixText->Text() : QString();
        for (const QChar zeichen : text)
            if (zeichen.unicode() > 32)
                ++anzahl;
        return std::max(anzahl, 4);
    };
    FraSchriftEffekte->OnHelpContext = [this](QObject *) {
        setProperty("HelpContext", AktHelpContext());
    };
    FraSchrift->OnChange = [this](QObject *) {
        // Stored in the field before Changed runs, so that the change is handled with the new font
        // choice.
        if (auto *feld = dynamic_cast<TFeldTextBasis *>(FOrgFeld); feld && !FUpdating)
            feld->SetUseParentFont(FraSchrift->AktUseParentFont());
        Changed(true);
    };
    FraSchrift->OnChangeInput = [this](QObject *) { InputChanged(); };
}

bool TDlgFeldText::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    // The frame shows other months while it is open; the main window's month comes back after.
    const int32_t monat = CurrentDate().Month;
    // A new field opens on the text tab whatever page was asked for; BeforeShow then puts the
    // cursor into the fixed text. A null field counts as not new.
    const bool neu = Feld && Feld->FIstNeu;
    const bool ergebnis = RunExecute(Feld, Preview, neu ? TabText : PageIndex);
    ObjTextZeigeMonat(monat);
    return ergebnis;
}

void TDlgFeldText::PrepareTabs()
{
    // Without an area there is no position to edit, so the tab goes.
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

void TDlgFeldText::LoadFrames()
{
    auto *feld = dynamic_cast<TFeldText *>(FOrgFeld);
    if (!feld)
        return;
    // The text frame receives the page view and the font and layout frames as well, since it works
    // with them while the field is loaded.
    FraObjText->SetInfos(feld, FraSchrift, FPreview, FraTextInfos);
    LoadFlaeche();
    // An area supplies the parent font; a field outside one passes null.
    auto *elternSchrift = feld->Bereich()
        ? const_cast<TFontInfo *>(&feld->Bereich()->GetCurrentFontInfo())
        : nullptr;
    FraSchrift->SetInfos(&feld->DefinedFontInfo(), elternSchrift,
                         QStringLiteral("Objektschrift auswählen:"), QString(),
                         feld->UseParentFont());
    FraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    // Circular and curved text are offered here, but not the form filling that the form dialog
    // adds.
    FraTextInfos->SetInfos(&feld->TextInfo(), {trKreisfoermig, trGeschwungen});
    FraTextInfos->TextChanged(feld->Text());
    LoadLage();
}

void TDlgFeldText::BeforeShow()
{
    // For a new field the fixed text page comes to the front first, so that the memo is visible
    // when it takes the focus.
    if (FOrgFeld->FIstNeu && FraObjText->PCText && FraObjText->MmFixText) {
        FraObjText->PCText->setCurrentWidget(FraObjText->TSFixText);
        FraObjText->MmFixText->setFocus();
    }
}

void TDlgFeldText::CommitFrames()
{
    // Text first, then the effects: both may still hold input that the field has not seen.
    FraObjText->CommitText();
    FraSchriftEffekte->CommitPending();
}

int32_t TDlgFeldText::AktHelpContext() const
{
    // Help is looked up from the inside out. The effects frame answers for its own tab; on the
    // text tab the inner page in front answers if it carries a number. A missing property reads as
    // 0 and falls through to the base class, as do the remaining tabs.
    if (PageControl1->currentIndex() == TabEffekte)
        return FraSchriftEffekte->HelpContext();
    if (PageControl1->currentIndex() == TabText && FraObjText->PCText) {
        if (QWidget *seite = FraObjText->PCText->currentWidget())
            if (const int32_t help = seite->property("HelpContext").toInt())
                return help;
    }
    return TDlgFeldBasis::AktHelpContext();
}

void FillFeldTextMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldText>(Menu);
}

void TDlgFeldText::UnbindFrames()
{
    // The field and the page view are dropped, while the font and layout frames are passed again
    // because they live as long as the dialog.
    FraObjText->SetInfos(nullptr, FraSchrift, nullptr, FraTextInfos);
    FraSchriftEffekte->SetInfos(nullptr);
    FraTextInfos->SetInfos(nullptr, {});
    TDlgFeldBasis::UnbindFrames();
}

} // namespace opv

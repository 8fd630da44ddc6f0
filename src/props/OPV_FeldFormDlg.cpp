/*
 * Builds the property dialog of a form field and binds its frames to the field being edited. The
 * constructor creates the frames, spreads them over the tabs and routes their callbacks into the
 * dialog's change handling. Execute leaves the run to RunExecute of the base class; the overrides
 * supply the steps that differ for this field type: hiding tabs, loading, committing and unbinding
 * the frames. They work on FOrgFeld. The one instance serves many fields in turn, so what
 * LoadFrames binds must not be relied on once a field is done.
 */
#include "props/OPV_FeldFormDlg.h"

#include "controls/MyTabCtrls.h"
#include "controls/PromptEditing.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"
#include "fields/FeldForm.h"
#include "props/Eigenschaften.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjForm.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_Text.h"
#include "props/Frame_TextInfos.h"
#include "text/TextInfo.h"

namespace opv {

TFeldDlgStand &TDlgFeldForm::KlassenStand()
{
    // A function-local static: built on the first call and kept until the program ends, so the
    // state outlasts a single opening and belongs to this dialog class alone.
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldForm &TDlgFeldForm::Instance()
{
    return FeldDlgInstanz<TDlgFeldForm>();
}

TDlgFeldForm::TDlgFeldForm()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften der Form"), 18, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldForm"));
    FTextReset = true;
    FraObjForm = new TFraObjForm(this);
    FraText = new TFraText(this);
    FraTextInfos = new TFraTextInfos(this);
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraSchrift = new TFraSchrift(this);
    FFraSchriftBereich = FraSchrift;
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(true);
    MakeEinrastpunkt();
    // The order of the AddTab calls has to match the enum in the header, because tabs are
    // addressed by index. TabLage is 6, for example, and the position tab is the seventh call; a
    // tab inserted in one place but not the other makes PrepareTabs hide the wrong page.
    AddTab(QStringLiteral("Eigenschaften der Form"), 5, 114, {FraObjForm, FraText});
    AddTab(QStringLiteral("Textformatierung"), 273, 62, {FraTextInfos});
    AddTab(QStringLiteral("Schrifteffekte"), 271, 98, {FraSchriftEffekte});
    AddTab(QStringLiteral("Schrift"), 270, 8, {FraSchrift});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Formschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe der Form"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();

    FraObjForm->OnFormChanged = [this](QObject *) { Changed(true); };
    // The number goes to the first tab's page before AktHelpContext is asked, so that the dialog's
    // own property is worked out after the page is up to date.
    FraObjForm->OnHelpContext = [this](QObject *, int32_t Help) {
        PageControl1->widget(TabForm)->setProperty("HelpContext", Help);
        setProperty("HelpContext", AktHelpContext());
    };
    FraText->OnChange = [this](QObject *) { Changed(); };
    FraTextInfos->OnChange = [this](QObject *) {
        // The memo follows the alignment just set in the field's text info. While FUpdating is set
        // the memo is left alone, and a field that is not a text field gives null and is skipped.
        if (auto *feld = dynamic_cast<TFeldTextBasis *>(FOrgFeld); feld && !FUpdating)
            FraText->MmText->SetAlignment(MemoAusrichtung(feld->TextInfo().GetHorzAlignment()));
        Changed(true);
    };
    FraTextInfos->OnChangeInput = [this](QObject *) { InputChanged(); };
    FraTextInfos->OnGetDisabledText = [this](QObject *, QWidget *, QString &Hint) {
        FormDisabledHint(FOrgFeld, Hint);
    };
    FraSchriftEffekte->OnChange = [this](QObject *) { Changed(true); };
    FraSchriftEffekte->OnChangeInput = [this](QObject *) { InputChanged(); };
    FraSchriftEffekte->OnGetCharCount = [this](QObject *) { return FeldCharCount(FOrgFeld); };
    FraSchriftEffekte->OnHelpContext = [this](QObject *) {
        setProperty("HelpContext", AktHelpContext());
    };
    FraSchrift->OnChange = [this](QObject *) {
        // The flag is written into the field by the dialog, and before Changed, so that the change
        // handling already finds the new choice between own and parent font.
        if (auto *feld = dynamic_cast<TFeldTextBasis *>(FOrgFeld); feld && !FUpdating)
            feld->SetUseParentFont(FraSchrift->AktUseParentFont());
        Changed(true);
    };
    FraSchrift->OnChangeInput = [this](QObject *) { InputChanged(); };
}

bool TDlgFeldForm::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldForm::PrepareTabs()
{
    // A field without a Bereich loses its position tab; LoadFrames uses the same test when it
    // passes the position frame on.
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

void TDlgFeldForm::LoadFrames()
{
    // For another field type the cast gives null and no frame is bound at all.
    auto *feld = dynamic_cast<TFeldForm *>(FOrgFeld);
    if (!feld)
        return;
    FraObjForm->SetInfos(feld, FraTextInfos, feld->Bereich() ? FFraLageGroesse : nullptr);
    FraText->SetInfos(feld, FraSchrift,
                      ZweiZeilen("Geben Sie hier den Text ein,",
                                 "der innerhalb der Form erscheinen soll."),
                      FraTextInfos);
    LoadFlaeche();
    // The parent font comes from the field's area; without an area the font frame gets null. The
    // const_cast merely fits the parameter type.
    auto *elternSchrift = feld->Bereich()
        ? const_cast<TFontInfo *>(&feld->Bereich()->GetCurrentFontInfo())
        : nullptr;
    FraSchrift->SetInfos(&feld->DefinedFontInfo(), elternSchrift,
                         QStringLiteral("Feldschrift auswählen:"), feld->Text(),
                         feld->UseParentFont());
    FraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    // The form dialog offers three special text layouts; the calendar text dialog leaves out
    // trFormFuellung.
    FraTextInfos->SetInfos(&feld->TextInfo(), {trKreisfoermig, trGeschwungen, trFormFuellung});
    FraTextInfos->TextChanged(feld->Text());
    LoadLage();
}

void TDlgFeldForm::CommitFrames()
{
    // Pulls input still waiting in the frames into the field: the text first, then the lettering
    // effects.
    FraText->CommitText();
    FraSchriftEffekte->CommitPending();
}

int32_t TDlgFeldForm::AktHelpContext() const
{
    // The effects frame names its own help number, so it is asked directly while its tab is in
    // front; the other tabs use the base class.
    if (PageControl1->currentIndex() == TabEffekte)
        return FraSchriftEffekte->HelpContext();
    return TDlgFeldBasis::AktHelpContext();
}

void FillFeldFormMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldForm>(Menu);
}

void TDlgFeldForm::UnbindFrames()
{
    // The frames of this class let go of the field's data before the base class unbinds its own.
    FraSchriftEffekte->SetInfos(nullptr);
    // The dialog outlives the field; the next field's form type is shown before its text.
    FraTextInfos->SetInfos(nullptr, {});
    TDlgFeldBasis::UnbindFrames();
}

} // namespace opv

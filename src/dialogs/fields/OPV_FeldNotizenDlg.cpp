/*
 * Builds the tabbed property dialog of the notes field and keeps its frames in step with the field
 * in FOrgFeld. The constructor makes the frames and tabs and routes each frame's callback to
 * Changed or InputChanged. Execute hands over to RunExecute; LoadFrames then gives the frames
 * pointers into the field, CommitFrames collects pending input and UnbindFrames takes the pointers
 * away again. The closing functions fill the menu and enter the dialog for ftNotizen.
 */
#include "dialogs/fields/OPV_FeldNotizenDlg.h"

#include "controls/MyTabCtrls.h"
#include "dialogs/fields/OPV_Frame_ObjNotizen.h"
#include "fields/FeldNotizen.h"
#include "props/FeldDialoge.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TextInfos.h"
#include "text/TextInfo.h"

#include <QRadioButton>

#include <algorithm>

namespace opv {

TFeldDlgStand &TDlgFeldNotizen::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldNotizen &TDlgFeldNotizen::Instance()
{
    return FeldDlgInstanz<TDlgFeldNotizen>();
}

TDlgFeldNotizen::TDlgFeldNotizen()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Notizfeldes:"), 179, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldNotizen"));
    // Changes of the outline and the shape lay the heading out anew.
    FTextReset = true;
    FraObjNotiz = new TFraObjNotiz(this);
    FraTextInfos = new TFraTextInfos(this);
    FraNotizAbstand = new TFraNotizAbstand(this);
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraSchrift = new TFraSchrift(this);
    FFraSchriftBereich = FraSchrift;
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    // The calls follow the order of the enum in the header: the position tab is added seventh and
    // so has index 6, which is TabLage. A new tab has to go into both places at the same position.
    AddTab(QStringLiteral("Eigenschaften des Notizfeldes"), 12, 999, {FraObjNotiz});
    AddTab(QStringLiteral("Textformatierung"), 273, 62, {FraTextInfos, FraNotizAbstand});
    AddTab(QStringLiteral("Schrifteffekte"), 271, 98, {FraSchriftEffekte});
    AddTab(QStringLiteral("Schrift"), 270, 8, {FraSchrift});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Objektschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 0, {FFraEinrastpunkt});
    BuildTabMenu();
    // The fill and the shadow leave the heading's layout as it is.
    FFraRahmenFuellung->OnChangeFuellung = [this](QObject *) {
        Changed();
    };
    // This replaces the frame's handler outright; an earlier one is not called as well.
    FFraSchatten->OnChange = [this](QObject *) {
        Changed();
    };

    // Heading, distance, text format, effects and font all influence how the text is laid out, so
    // their handlers pass true, unlike those of fill and shadow.
    FraObjNotiz->OnNotizChanged = [this](QObject *) {
        Changed(true);
    };
    FraNotizAbstand->OnAbstandChanged = [this](QObject *) {
        Changed(true);
    };
    FraTextInfos->OnChange = [this](QObject *) {
        Changed(true);
    };
    FraTextInfos->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    FraSchriftEffekte->OnChange = [this](QObject *) {
        Changed(true);
    };
    FraSchriftEffekte->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    FraSchriftEffekte->OnGetCharCount = [this](QObject *) {
        // Counts the UTF-16 units above code 32, so blanks, tabs and line breaks are left out.
        // "Notiz 1" gives 6; "Ab" gives 2 and is raised to the minimum of 4, which is also the
        // answer without a field.
        const auto *feld = dynamic_cast<TFeldNotizen *>(FOrgFeld);
        int32_t anzahl = 0;
        if (feld)
            for (const QChar zeichen : feld->FText)
                if (zeichen.unicode() > 32)
                    ++anzahl;
        return std::max(anzahl, 4);
    };
    FraSchrift->OnChange = [this](QObject *) {
        // The choice between own and parent font is read back from the frame here. While FUpdating
        // is set nothing is written, otherwise a callback during loading could overwrite the
        // field's flag with the frame's old state.
        if (auto *feld = dynamic_cast<TFeldNotizen *>(FOrgFeld); feld && !FUpdating)
            feld->FUseParentFont = FraSchrift->AktUseParentFont();
        Changed(true);
    };
    FraSchrift->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
}

bool TDlgFeldNotizen::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldNotizen::PrepareTabs()
{
    // FOrgFeld must be set by now. Hiding keeps the numbers of the tabs behind it, and a field
    // with Bereich() gets the tab back.
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

void TDlgFeldNotizen::LoadFrames()
{
    // A field of another type leaves all frames as they are.
    auto *feld = dynamic_cast<TFeldNotizen *>(FOrgFeld);
    if (!feld)
        return;
    FraObjNotiz->SetInfos(feld);
    FraNotizAbstand->SetInfos(feld);
    LoadFlaeche();
    FraSchrift->SetInfos(&feld->FontInfo(), const_cast<TFontInfo *>(&feld->ParentFontInfo()),
                         QStringLiteral("Objektschrift auswählen:"), QString(),
                         feld->FUseParentFont);
    FraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    // The empty second argument asks for no text directions beyond the plain ones.
    FraTextInfos->SetInfos(&feld->TextInfo(), {});
    FraTextInfos->TextChanged(feld->FText);
    // A heading is never turned on its own.
    if (FraTextInfos->RBRichtGedreht)
        FraTextInfos->RBRichtGedreht->setEnabled(false);
    LoadLage();
}

void TDlgFeldNotizen::CommitFrames()
{
    FraSchriftEffekte->CommitPending();
}

void TDlgFeldNotizen::UnbindFrames()
{
    // The frames hold pointers to the field and to parts of it, so they are cleared before the
    // dialog lets go of the field; the base call comes last for the shared frames.
    FraObjNotiz->SetInfos(nullptr);
    FraNotizAbstand->SetInfos(nullptr);
    FraSchriftEffekte->SetInfos(nullptr);
    FraTextInfos->SetInfos(nullptr, {});
    TDlgFeldBasis::UnbindFrames();
}

void FillFeldNotizenMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldNotizen>(Menu);
}

void RegisterFeldNotizenDlg()
{
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDlgFeldNotizen::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [](const TFeldBasis *Feld) {
        // The cast also yields null for a null pointer, so the answer is then false; classes
        // derived from TFeldNotizen are accepted.
        return dynamic_cast<const TFeldNotizen *>(Feld) != nullptr;
    };
    dialog.FillMenu = [](const TFeldBasis *, QMenu *Menu) {
        FillFeldNotizenMenu(Menu);
    };
    SetFeldDialogFuer(ftNotizen, std::move(dialog));
}

} // namespace opv

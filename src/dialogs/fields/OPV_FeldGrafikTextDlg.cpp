/*
 * Edits a graphic text field by spreading its settings over tabs, with three frames of its own and
 * the shared ones from the base dialog. The constructor builds the frames and tabs once and ties
 * the frames' events to the base's change reports. Each opening then goes through RunExecute, with
 * the overrides below hiding tabs, binding the frames to the field, committing input and unbinding
 * again. The frames hold pointers into the field, so they must be unbound before it can go away.
 */
#include "dialogs/fields/OPV_FeldGrafikTextDlg.h"

#include "controls/MyTabCtrls.h"
#include "controls/PromptEditing.h"
#include "fields/FeldGrafikText.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjGrafikText.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_TanzendeZeichen.h"
#include "props/Frame_TextFormatierung.h"

#include <algorithm>

namespace opv {

// "Hello World" gives 10, as the blank between the words does not count; "Ab c" has 3 such
// characters and gives 4, as does an empty text. It counts UTF-16 units, so a character outside
// the basic plane counts as two.
int32_t GrafikTextCharCount(const QString &Text)
{
    int32_t anzahl = 0;
    for (const QChar zeichen : Text.trimmed())
        if (zeichen.unicode() > 32)
            ++anzahl;
    return std::max(anzahl, 4);
}

// A static inside the function exists by the time the constructor passes it to the base, whatever
// the order of initialisation.
TFeldDlgStand &TDlgFeldGrafikText::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldGrafikText &TDlgFeldGrafikText::Instance()
{
    return FeldDlgInstanz<TDlgFeldGrafikText>();
}

TDlgFeldGrafikText::TDlgFeldGrafikText()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Grafiktextes:"), 0, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldGrafikText"));
    FraObjGrafikText = new TFraObjGrafikText(this);
    FraObjGrafikText->setObjectName(QStringLiteral("FraObjGrafikText"));
    FraTextFormatierung = new TFraTextFormatierung(this);
    FraTextFormatierung->setObjectName(QStringLiteral("FraTextFormatierung"));
    FraTanzendeZeichen = new TFraTanzendeZeichen(this);
    FraTanzendeZeichen->setObjectName(QStringLiteral("FraTanzendeZeichen"));
    // These calls make the shared frames that are handed to AddTab below, so they must come first.
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(true);
    MakeEinrastpunkt();
    // The order of the AddTab calls must match the tab enum in the header, since PrepareTabs
    // addresses a page by its enum value.
    AddTab(QStringLiteral("Eigenschaften des Grafiktextes"), 20, 0, {FraObjGrafikText});
    AddTab(QStringLiteral("Textformatierung"), 273, 62, {FraTextFormatierung});
    AddTab(QStringLiteral("Tanzende Zeichen"), 271, 0, {FraTanzendeZeichen});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Objektschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();

    FraObjGrafikText->OnGrafikTextChanged = [this](QObject *) {
        Changed();
    };
    FraObjGrafikText->OnInputChanged = [this](QObject *) {
        InputChanged();
    };
    FraTextFormatierung->OnChangeFormat = [this](QObject *) {
        Changed(true);
    };
    FraTextFormatierung->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    // Only the memo follows the alignment; the change itself comes with the format event.
    FraTextFormatierung->OnTextAusrChanged = [this](QObject *) {
        FraObjGrafikText->UpdateAlignment();
    };
    FraTanzendeZeichen->OnChangeZeichen = [this](QObject *) {
        Changed();
    };
    FraTanzendeZeichen->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    // Counts at the moment of the request, so the dancing characters follow the text now in the
    // memo. Without a memo the empty string yields the minimum of 4.
    FraTanzendeZeichen->OnGetCharCount = [this](QObject *) {
        return GrafikTextCharCount(FraObjGrafikText->MmText ? FraObjGrafikText->MmText->Text()
                                                            : QString());
    };
    FFraRahmenFuellung->OnChangeRahmen = [this](QObject *) {
        Changed(true);
    };
    FFraRahmenFuellung->OnChangeFuellung = [this](QObject *) {
        Changed();
    };
}

bool TDlgFeldGrafikText::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    // The cast fails for null as well as for another kind of field, so the dialog then does not
    // open.
    if (!dynamic_cast<TFeldGrafikText *>(Feld))
        return false;
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldGrafikText::PrepareTabs()
{
    // A field that lies in no area has no position to edit there; the page is shown again for the
    // next field that has one.
    SetTabHidden(TabLageGroesse, !FOrgFeld->Bereich());
}

void TDlgFeldGrafikText::LoadFrames()
{
    auto *feld = dynamic_cast<TFeldGrafikText *>(FOrgFeld);
    if (!feld)
        return;
    FraObjGrafikText->SetInfos(feld, FraTextFormatierung);
    FraTextFormatierung->SetInfos(&feld->TextInfo());
    FraTanzendeZeichen->SetInfos(feld);
    LoadFlaeche();
    LoadLage();
}

void TDlgFeldGrafikText::CommitFrames()
{
    FraObjGrafikText->CommitPending();
    FraTanzendeZeichen->CommitPending();
}

// Clears the pointers into the field from this dialog's own frames, then lets the base clear the
// shared ones.
void TDlgFeldGrafikText::UnbindFrames()
{
    FraObjGrafikText->SetInfos(nullptr, FraTextFormatierung);
    FraTextFormatierung->SetInfos(nullptr);
    // The cast gives the null pointer the type used in LoadFrames, so both calls resolve to the
    // same SetInfos.
    FraTanzendeZeichen->SetInfos(static_cast<TFeldGrafikText *>(nullptr));
    TDlgFeldBasis::UnbindFrames();
}

void FillFeldGrafikTextMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldGrafikText>(Menu);
}

} // namespace opv

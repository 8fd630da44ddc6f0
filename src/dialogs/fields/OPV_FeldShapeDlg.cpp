/*
 * Builds the tabbed property dialog of the shape field: outer form, inner text with its font,
 * layout and effects, and the surface and position frames. Execute takes only a TFeldShape and
 * hands it to RunExecute; the overrides load the frames from it, commit pending input and unbind
 * them. Frame callbacks first bring the field up to date where the frame has not done so, then
 * report through Changed or InputChanged. The help context depends on the open tab and, for the
 * effects, on the frame itself.
 */
#include "dialogs/fields/OPV_FeldShapeDlg.h"

#include "controls/MyTabCtrls.h"
#include "controls/PromptEditing.h"
#include "document/LayoutBasis.h"
#include "fields/FeldShape.h"
#include "props/Eigenschaften.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjShape.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_Text.h"
#include "props/Frame_TextInfos.h"
#include "text/TextInfo.h"

#include <QBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// Used by the constructor, by loading and by unbinding, so the empty text box shows the same hint
// in each state.
QString ShapePrompt()
{
    return ZweiZeilen("Geben Sie hier den Text ein,", "der innerhalb des Shapes erscheinen soll.");
}

} // namespace

// Counts UTF-16 units above code 32, so blanks and line breaks do not count, while a character
// outside the basic plane counts twice. "A B C" gives 3 and is raised to 4; "Hallo Welt" gives 9;
// an empty text gives 4.
int32_t ShapeTextCharCount(const QString &Text)
{
    int32_t anzahl = 0;
    for (const QChar zeichen : Text)
        if (zeichen.unicode() > 32)
            ++anzahl;
    return std::max(anzahl, 4);
}

TFeldDlgStand &TDlgFeldShape::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldShape &TDlgFeldShape::Instance()
{
    return FeldDlgInstanz<TDlgFeldShape>();
}

TDlgFeldShape::TDlgFeldShape()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Shapes:"), 0, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldShape"));
    FraObjShape = new TFraObjShape(this);
    FraObjShape->setObjectName(QStringLiteral("FraObjShape"));
    FraText = new TFraText(this);
    FraText->setObjectName(QStringLiteral("FraText"));
    FraSchrift = new TFraSchrift(this);
    FraSchrift->setObjectName(QStringLiteral("FraSchrift"));
    FFraSchriftBereich = FraSchrift;
    FraTextInfos = new TFraTextInfos(this);
    FraTextInfos->setObjectName(QStringLiteral("FraTextInfos"));
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraSchriftEffekte->setObjectName(QStringLiteral("FraSchriftEffekte"));
    if (FraText->MmText)
        FraText->MmText->SetPrompt(ShapePrompt());
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(true);
    MakeEinrastpunkt();
    // The order fixes the tab numbers used below: the effects tab is the fourth (index 3) and the
    // position tab the seventh (index 6). TabSchriftEffekte and TabLageGroesse must agree with
    // that, or the wrong tab is hidden or asked for its help context.
    AddTab(QStringLiteral("Äußere Form"), 268, 0, {FraObjShape});
    AddTab(QStringLiteral("Text + Schrift"), 270, 8, {FraText, FraSchrift});
    AddTab(QStringLiteral("Textformatierung"), 273, 62, {FraTextInfos});
    AddTab(QStringLiteral("Schrifteffekte"), 271, 0, {FraSchriftEffekte});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Formschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Shapes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();

    FraObjShape->OnShapeChanged = [this](QObject *) {
        Changed();
    };
    FraText->OnChange = [this](QObject *) {
        Changed();
    };
    FraSchrift->OnChange = [this](QObject *) {
        // The parent font flag goes into the field before Changed reports, so that whatever reacts
        // to the change sees the new choice. During loading, with FUpdating set, the field keeps
        // its own value.
        if (auto *feld = dynamic_cast<TFeldShape *>(FOrgFeld); feld && !FUpdating)
            feld->SetUseParentFont(FraSchrift->AktUseParentFont());
        Changed(true);
    };
    FraSchrift->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    FraSchriftEffekte->OnChange = [this](QObject *) {
        Changed(true);
    };
    FraSchriftEffekte->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    FraSchriftEffekte->OnGetCharCount = [this](QObject *) {
        const auto *feld = dynamic_cast<const TFeldShape *>(FOrgFeld);
        // Without a shape the empty string is counted, which gives the minimum of 4.
        return ShapeTextCharCount(feld ? feld->Text() : QString());
    };
    FraSchriftEffekte->OnHelpContext = [this](QObject *) {
        // The help context of the effects tab can change without a change of tab, so the dialog's
        // property is set again when the frame reports it.
        setProperty("HelpContext", AktHelpContext());
    };
    FraTextInfos->OnChange = [this](QObject *) {
        if (auto *feld = dynamic_cast<TFeldShape *>(FOrgFeld); feld && !FUpdating) {
            // The laid out characters depend on the text format and are dropped before the change
            // is reported. The text box then takes over the horizontal alignment, so the input
            // looks like the text in the shape.
            feld->ResetTextChars();
            if (FraText->MmText)
                FraText->MmText->SetAlignment(MemoAusrichtung(feld->TextInfo().GetHorzAlignment()));
        }
        Changed(true);
    };
    FraTextInfos->OnChangeInput = [this](QObject *) {
        InputChanged();
    };
    // The outline is part of the shape's paths: they are made anew, and the text inside them.
    FFraRahmenFuellung->OnChangeRahmen = [this](QObject *) {
        // The reset has to come before Changed, so that a repaint finds no paths built with the
        // former outline. The fill handler below does without it, as filling leaves the paths
        // alone.
        if (FOrgFeld && !FUpdating)
            FOrgFeld->ResetPaths();
        Changed(true);
    };
    FFraRahmenFuellung->OnChangeFuellung = [this](QObject *) {
        Changed();
    };
}

bool TDlgFeldShape::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    // A null pointer or a field of another type ends here with false, the same result as a dialog
    // that was not taken over.
    if (!dynamic_cast<TFeldShape *>(Feld))
        return false;
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldShape::PrepareTabs()
{
    // Without Bereich() there is nothing to place the shape in, so the tab is hidden; the next
    // field with one shows it again.
    SetTabHidden(TabLageGroesse, !FOrgFeld->Bereich());
}

void TDlgFeldShape::LoadFrames()
{
    auto *feld = dynamic_cast<TFeldShape *>(FOrgFeld);
    if (!feld)
        return;
    FraObjShape->SetInfos(feld);
    // The text frame also receives the font and the text format frame, since it works together
    // with both; unbinding passes the same two with a null field.
    FraText->SetInfos(feld, FraSchrift, ShapePrompt(), FraTextInfos);
    // The inherited font comes from the area the shape lies in. A shape without an area passes
    // null, so the font frame has only the shape's own font to work with.
    auto *elternSchrift = feld->Bereich()
        ? const_cast<TFontInfo *>(&feld->Bereich()->GetCurrentFontInfo())
        : nullptr;
    FraSchrift->SetInfos(&feld->DefinedFontInfo(), elternSchrift,
                         QStringLiteral("Objektschrift auswählen:"), feld->Text(),
                         feld->UseParentFont());
    FraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    // Inside a shape the text keeps to the text rectangle: circles, paths, form fill and warped
    // forms are not offered (the frame shows only the directions it is given beyond the plain
    // ones).
    FraTextInfos->SetInfos(&feld->TextInfo(), {});
    FraTextInfos->TextChanged(feld->Text());
    LoadFlaeche();
    LoadLage();
}

void TDlgFeldShape::CommitFrames()
{
    // Typed text and effect values may still wait in their frames; both are handed over here, the
    // text first.
    FraText->CommitText();
    FraSchriftEffekte->CommitPending();
}

void TDlgFeldShape::UnbindFrames()
{
    FraObjShape->SetInfos(nullptr);
    FraText->SetInfos(nullptr, FraSchrift, ShapePrompt(), FraTextInfos);
    FraSchriftEffekte->SetInfos(nullptr);
    FraTextInfos->SetInfos(nullptr, {});
    TDlgFeldBasis::UnbindFrames();
}

int32_t TDlgFeldShape::AktHelpContext() const
{
    // On the effects tab the frame knows the context for its current state; the other tabs use the
    // number given to AddTab through the base.
    if (PageControl1->currentIndex() == TabSchriftEffekte)
        return FraSchriftEffekte->HelpContext();
    return TDlgFeldBasis::AktHelpContext();
}

void FillFeldShapeMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldShape>(Menu);
}

} // namespace opv

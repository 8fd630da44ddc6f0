/*
 * Edits the effect settings of one TFeldSchatten in place. SetInfos loads the controls from the
 * bound object with FChanging set; afterwards each user edit writes its one value straight into
 * that object and then calls OnChange. The chosen kind also decides which groups can be used:
 * UpdateGroups switches the outer group, UpdateInnerGroups the three inside it. Handlers do
 * nothing while FChanging is set or no object is bound.
 */
#include "props/Frame_Schatten.h"

#include "base/Rounding.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/FeldSchatten.h"
#include "props/FrameBilder.h"
#include "props/FrameHelpers.h"

#include <QLabel>

namespace opv {

namespace {

constexpr int32_t SchattenHelpContext = 255;

} // namespace

TFraSchatten::TFraSchatten(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraSchatten"));
    setProperty("HelpContext", SchattenHelpContext);
    setFixedSize(sizeHint());

    MakeFrameLabel(QStringLiteral("Art:"), this, 8, 6, 32);
    CBSchattenArt = new TDataComboBox(this);
    CBSchattenArt->setObjectName(QStringLiteral("CBSchattenArt"));
    CBSchattenArt->setGeometry(40, 6, 352, 24);
    CBSchattenArt->SetStyle(csDropDownList);
    // Indexed by the kind's numeric value in the loop below, so the order must match TSchattenArt
    // from saKeine to saVerlauf, and a new kind needs a text here.
    const QString arten[]
        = {QStringLiteral("Kein Schatten oder sonstiger Effekt"), QStringLiteral("Schatten"),
           QStringLiteral("Glüh-Effekt"), QStringLiteral("Farbverlauf zu Transparent ")};
    // Each entry carries its kind as a number stored in the object pointer; it is no address and
    // must never be dereferenced. The change handler reads the kind back through Value() rather
    // than from the row.
    for (int32_t art = saKeine; art <= saVerlauf; ++art)
        CBSchattenArt->Items().AddObject(arten[art],
                                         reinterpret_cast<void *>(static_cast<intptr_t>(art)));
    // Set before OnChange is assigned, so the start value cannot reach the handler.
    CBSchattenArt->SetItemIndex(0);
    CBSchattenArt->OnChange = [this](QObject *) {
        if (FChanging || !FInfo || CBSchattenArt->ItemIndex() < 0)
            return;
        FInfo->FSchattenArt = TSchattenArt(CBSchattenArt->Value());
        // The groups are switched before the host hears of the change, so they already fit the new
        // kind when OnChange runs.
        UpdateGroups();
        Change();
    };

    GBSchattenArt = new TOrvGroupBox(this);
    GBSchattenArt->setObjectName(QStringLiteral("GBSchattenArt"));
    GBSchattenArt->setGeometry(4, 36, 392, 160);

    MakeFrameLabel(QStringLiteral("Breite:"), GBSchattenArt, 10, 18, 48);
    FIBreite = new TFloatInput(GBSchattenArt);
    FIBreite->setObjectName(QStringLiteral("FIBreite"));
    FIBreite->setGeometry(60, 18, 90, 24);
    FIBreite->SetShowScrollbar(false);
    FIBreite->SetPrecision(1);
    FIBreite->SetMin(0.2);
    FIBreite->SetMax(50);
    FIBreite->SetIncrement(0.1);
    FIBreite->OnChangeValue = [this](QObject *) {
        if (FChanging || !FInfo)
            return;
        // The input works in millimetres, the object in tenths: 2.5 becomes Round(25) = 25, and
        // SetInfos divides by 10 to show 2.5 again. Rounding removes the binary fraction error of
        // steps of 0.1.
        FInfo->FBreite = float(Round(FIBreite->Value() * 10));
        Change();
    };
    MakeFrameLabel(QStringLiteral("mm"), GBSchattenArt, 154, 18, 30);

    GBSchatten = new TOrvGroupBox(GBSchattenArt);
    GBSchatten->setObjectName(QStringLiteral("GBSchatten"));
    GBSchatten->setTitle(QStringLiteral("Schatten:"));
    GBSchatten->setGeometry(8, 50, 190, 102);
    MakeFrameLabel(QStringLiteral("Richtung:"), GBSchatten, 6, 21, 64);
    // The helper receives the addresses of the four button members, which SetInfos later uses to
    // press the one that matches the stored direction.
    MakeShadowDirectionButtons(GBSchatten, QStringLiteral("BtnSchatten"), 72,
                               {&BtnSchattenUR, &BtnSchattenUL, &BtnSchattenOL, &BtnSchattenOR},
                               [this](TGPShadowDirection richtung) {
                                   if (FChanging || !FInfo)
                                       return;
                                   FInfo->FSchattenRichtung = richtung;
                                   Change();
                               });
    MakeFrameLabel(QStringLiteral("Farbe:"), GBSchatten, 6, 61, 44);
    CBSchattenFarbe = new TOrvColorBox(GBSchatten);
    CBSchattenFarbe->setObjectName(QStringLiteral("CBSchattenFarbe"));
    CBSchattenFarbe->setGeometry(48, 58, 58, 30);
    CBHarterSchatten = new TMultilineCheckBox(GBSchatten);
    CBHarterSchatten->setObjectName(QStringLiteral("CBHarterSchatten"));
    CBHarterSchatten->SetCaption(QStringLiteral("Harter\nSchatten"));
    CBHarterSchatten->setGeometry(108, 56, 78, 36);
    CBHarterSchatten->OnClick = [this](QObject *) {
        if (FChanging || !FInfo)
            return;
        FInfo->FHarterSchatten = CBHarterSchatten->Checked();
        Change();
    };

    GBGluehen = new TOrvGroupBox(GBSchattenArt);
    GBGluehen->setObjectName(QStringLiteral("GBGluehen"));
    GBGluehen->setTitle(QStringLiteral("Glüheffekt"));
    GBGluehen->setGeometry(202, 50, 188, 50);
    MakeFrameLabel(QStringLiteral("Farbe:"), GBGluehen, 8, 19, 44);
    CBGluehFarbe = new TOrvColorBox(GBGluehen);
    CBGluehFarbe->setObjectName(QStringLiteral("CBGluehFarbe"));
    CBGluehFarbe->move(50, 16);

    GBVerlauf = new TOrvGroupBox(GBSchattenArt);
    GBVerlauf->setObjectName(QStringLiteral("GBVerlauf"));
    GBVerlauf->setTitle(QStringLiteral("Farbverlauf zu Transparent:"));
    GBVerlauf->setGeometry(202, 102, 188, 50);
    MakeFrameLabel(QStringLiteral("Farbe:"), GBVerlauf, 8, 19, 44);
    CBVerlaufFarbe = new TOrvColorBox(GBVerlauf);
    CBVerlaufFarbe->setObjectName(QStringLiteral("CBVerlaufFarbe"));
    CBVerlaufFarbe->move(50, 16);

    // Pairs each colour box with the member it edits, so that one handler body serves all three.
    // The boxes must exist by now, because their pointers are copied here.
    const std::pair<TOrvColorBox *, ARGB TFeldSchatten::*> farben[]
        = {{CBSchattenFarbe, &TFeldSchatten::FSchattenFarbe},
           {CBGluehFarbe, &TFeldSchatten::FGluehFarbe},
           {CBVerlaufFarbe, &TFeldSchatten::FVerlaufFarbe}};
    for (const auto &[box, farbe] : farben) {
        box->OnBtnClick = AskFrameColor;
        // The init captures copy the box and the member pointer: C++17 lambdas cannot capture
        // structured bindings by name, and the array is gone when the handler runs.
        box->OnChanged = [this, box = box, farbe = farbe](QObject *) {
            if (FChanging || !FInfo)
                return;
            FInfo->*farbe = box->GPColor();
            Change();
        };
    }
    // Runs the inner rule again whenever the outer group reports a change, which would otherwise
    // leave groups of other kinds enabled.
    GBSchattenArt->OnChange = [this](QObject *) {
        UpdateInnerGroups();
    };
    // Nothing is bound yet, so the kind counts as saKeine and all groups start disabled.
    UpdateGroups();
}

void TFraSchatten::SetInfos(TFeldSchatten *Info)
{
    // Stored before the null test, so that unbinding stops the handlers from writing to the old
    // object. The controls then simply keep their last values.
    FInfo = Info;
    if (!Info)
        return;
    // Without this, setting one control could run its handler and report a change that no user
    // made.
    FChanging = true;
    CBSchattenArt->SetValue(Info->FSchattenArt);
    FIBreite->SetValue(Info->FBreite / 10);
    CBSchattenFarbe->SetGPColor(Info->FSchattenFarbe);
    switch (Info->FSchattenRichtung) {
    case sdBottomLeft:
        BtnSchattenUL->SetDown(true);
        break;
    case sdTopLeft:
        BtnSchattenOL->SetDown(true);
        break;
    case sdTopRight:
        BtnSchattenOR->SetDown(true);
        break;
    // Takes the bottom-right direction and any value not listed above, so that one button is
    // pressed in every case.
    default:
        BtnSchattenUR->SetDown(true);
        break;
    }
    CBHarterSchatten->SetChecked(Info->FHarterSchatten);
    CBGluehFarbe->SetGPColor(Info->FGluehFarbe);
    CBVerlaufFarbe->SetGPColor(Info->FVerlaufFarbe);
    // Needs the new FInfo, since the enabled state is derived from the bound object and not from
    // the combo box.
    UpdateGroups();
    FChanging = false;
}

QSize TFraSchatten::sizeHint() const
{
    return {400, 200};
}

void TFraSchatten::UpdateGroups()
{
    const TSchattenArt art = FInfo ? FInfo->FSchattenArt : saKeine;
    GBSchattenArt->SetEnabled(art != saKeine);
    // Called explicitly as well as through the group's OnChange: going from saSchatten to
    // saGluehen leaves the outer group enabled, yet the inner groups must swap.
    UpdateInnerGroups();
}

void TFraSchatten::UpdateInnerGroups()
{
    // Enabling the outer group enables every inner group; they follow the kind afterwards.
    const TSchattenArt art = FInfo ? FInfo->FSchattenArt : saKeine;
    // Taken from the group itself, so the inner groups also stay off when something other than the
    // kind has disabled it.
    const bool outer = GBSchattenArt->Enabled();
    GBSchatten->SetEnabled(outer && art == saSchatten);
    GBGluehen->SetEnabled(outer && art == saGluehen);
    GBVerlauf->SetEnabled(outer && art == saVerlauf);
}

void TFraSchatten::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace opv

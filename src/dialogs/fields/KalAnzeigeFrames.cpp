/*
 * Maps a component name to a newly made frame and wraps it in a TKalenderFrame, whose callbacks
 * let the panel drive it without knowing its class. Changes run from the frame's OnChanged to
 * Events.Changed, the field runs the other way through SetInfos. Some frames add KindRules, which
 * adapt single controls to the field.
 */
#include "dialogs/fields/KalAnzeigeFrames.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/OPV_Frame_KalGitter.h"
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"
#include "dialogs/fields/OPV_Frame_KalLeereZellen.h"
#include "dialogs/fields/OPV_Frame_KalNamen.h"

namespace opv {

namespace {

// The test relies on the order of the enumeration: every kind from ktFamPlaner to ktSchulferien,
// both included, counts as a planner.
bool IstPlaner(const TFeldKalender &Feld)
{
    return Feld.FKalenderType >= ktFamPlaner && Feld.FKalenderType <= ktSchulferien;
}

// Works for any frame class with OnChanged and SetInfos. Events is copied into the handler, so the
// caller's object may go away; Frame is kept as a bare pointer, so the result must not be used
// once the frame is deleted.
template<class T> TKalenderFrame Anzeige(T *Frame, const TKalenderFrameEvents &Events)
{
    Frame->OnChanged = [Events](QObject *) {
        if (Events.Changed)
            Events.Changed();
    };
    TKalenderFrame kf;
    kf.Frame = Frame;
    kf.SetInfos = [Frame](TFeldKalender *Feld) {
        Frame->SetInfos(Feld);
    };
    return kf;
}

} // namespace

TKalenderFrame
MakeKalAnzeigeFrame(const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events)
{
    if (Name == QLatin1String("FraKalSpaltenKoepfe"))
        return Anzeige(new TFraKalSpaltenKoepfe(Owner), Events);
    if (Name == QLatin1String("FraKalZeilenKoepfe"))
        return Anzeige(new TFraKalZeilenKoepfe(Owner), Events);
    if (Name == QLatin1String("FraKalGitter")) {
        auto *frame = new TFraKalGitter(Owner);
        TKalenderFrame kf = Anzeige(frame, Events);
        // The planners set their own gaps.
        kf.KindRules = [frame](TFeldKalender *Feld) {
            frame->PnAbstaende->SetEnabled(!IstPlaner(*Feld));
        };
        return kf;
    }
    if (Name == QLatin1String("FraKalLeereZellen")) {
        auto *frame = new TFraKalLeereZellen(Owner);
        TKalenderFrame kf = Anzeige(frame, Events);
        // The check box appears only while the column head and the row head are both available and
        // both switched on; with FZeKopf off it is hidden even if FSpKopf is on.
        kf.KindRules = [frame](TFeldKalender *Feld) {
            frame->CBLZFuelleKopf->setVisible(Feld->HatSpKopf() && Feld->FSpKopf
                                              && Feld->HatZeKopf() && Feld->FZeKopf);
        };
        return kf;
    }
    if (Name == QLatin1String("FraKalTagesdatum"))
        return Anzeige(new TFraKalTagesdatum(Owner), Events);
    if (Name == QLatin1String("FraKalWochentage"))
        return Anzeige(new TFraKalWochentage(Owner), Events);
    if (Name == QLatin1String("FraKalKalenderWochen"))
        return Anzeige(new TFraKalKalenderWochen(Owner), Events);
    if (Name == QLatin1String("FraKalMonatsnamen")) {
        auto *frame = new TFraKalMonatsnamen(Owner);
        TKalenderFrame kf = Anzeige(frame, Events);
        kf.KindRules = [frame](TFeldKalender *Feld) {
            frame->GBRichtung->SetEnabled(!IstPlaner(*Feld));
        };
        return kf;
    }
    return {};
}

} // namespace opv

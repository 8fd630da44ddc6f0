/*
 * Builds the week calendar's panel frames by component name and returns each with the closures the
 * panel works it by: SetWochenKal binds a field, and WoKalKindRules, where set, adapts the frame
 * to the calendar kind. In the other direction the frames' change events are passed on through the
 * caller's Events, of which the hooks hold copies. Date row and holiday frames go through
 * DatumsFrame, because they also need one of the field's four content sets; the others go through
 * DetailFrame.
 */
#include "dialogs/fields/WochenKalFrames.h"

#include "calfields/OPV_FeldWochenKal.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_ObjWochenKal.h"
#include "dialogs/fields/OPV_Frame_WoKalGitter.h"
#include "dialogs/fields/OPV_Frame_WoKalLinien.h"
#include "dialogs/fields/OPV_Frame_WoKalTermine.h"
#include "dialogs/fields/OPV_Frame_WoKalUhrzeiten.h"
#include "props/WoKalGruppen.h"

#include <type_traits>
#include <utility>

namespace opv {

namespace {

// The upper and lower frames double as left and right ones. For a vertical calendar Oben selects
// FDatLInhalte, otherwise FDatOInhalte, so FraDatumsZeileU edits FDatRInhalte in the first case
// and FDatUInhalte in the second. Without a field the result is nullptr.
TZellInhalte *WoKalInhalte(TFeldWochenKal *Feld, bool Oben)
{
    if (!Feld)
        return nullptr;
    if (WoKalVertikal(Feld->FKalenderType))
        return Oben ? &Feld->FDatLInhalte : &Feld->FDatRInhalte;
    return Oben ? &Feld->FDatOInhalte : &Feld->FDatUInhalte;
}

// A date row or holiday frame: bound to the row or column of the field's kind, its unit grid
// reported to the panel, which reloads the partner of the same row.
template<class T>
TKalenderFrame DatumsFrame(T *Frame, bool Oben, const TKalenderFrameEvents &Events)
{
    Frame->OnChanged = [Events](QObject *) {
        if (Events.WoKalChanged)
            Events.WoKalChanged();
    };
    Frame->OnEinhChanged = [Events, Frame](QObject *) {
        if (Events.WoKalEinhChanged)
            Events.WoKalEinhChanged(Frame);
    };
    TKalenderFrame kf;
    kf.Frame = Frame;
    kf.UpdateEinheiten = [Frame] {
        Frame->UpdateEinheiten();
    };
    // The content set is chosen at the moment of binding and does not follow a later change of the
    // field's kind.
    kf.SetWochenKal = [Frame, Oben](TFeldWochenKal *Feld) {
        Frame->SetInfos(Feld, WoKalInhalte(Feld, Oben));
    };
    // A change of kind selects another content set, so the frame is bound again; otherwise it
    // would go on editing the set of the former kind.
    kf.WoKalKindRules = [Frame, Oben](TFeldWochenKal *Feld) {
        Frame->SetInfos(Feld, WoKalInhalte(Feld, Oben));
        // Decided at compile time, so the holiday frame need not have a WoKalTypeChanged. The call
        // follows SetInfos and thus meets the new binding.
        if constexpr (std::is_same_v<T, TFraKalFeldInhalt>)
            Frame->WoKalTypeChanged();
    };
    return kf;
}

// Fits any frame with OnInfosChanged and a SetInfos that takes just the field. WoKalKindRules is
// not set here; a frame that needs it gets it from the caller afterwards.
template<class T> TKalenderFrame DetailFrame(T *Frame, const TKalenderFrameEvents &Events)
{
    Frame->OnInfosChanged = [Events](QObject *) {
        if (Events.WoKalChanged)
            Events.WoKalChanged();
    };
    TKalenderFrame kf;
    kf.Frame = Frame;
    kf.SetWochenKal = [Frame](TFeldWochenKal *Feld) {
        Frame->SetInfos(Feld);
    };
    return kf;
}

TKalenderFrame MakeObjWochenKal(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraObjWochenKal(Owner);
    // Kind and tab changes have hooks of their own, apart from the ordinary change report that
    // DetailFrame installs.
    frame->OnKalTypeChanged = [Events](QObject *) {
        if (Events.WoKalTypeChanged)
            Events.WoKalTypeChanged();
    };
    frame->OnUpdateTabs = [Events](QObject *) {
        if (Events.WoKalTabs)
            Events.WoKalTabs();
    };
    return DetailFrame(frame, Events);
}

} // namespace

TKalenderFrame
MakeWochenKalFrame(const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events)
{
    if (Name == QLatin1String("FraObjWochenKal"))
        return MakeObjWochenKal(Owner, Events);
    if (Name == QLatin1String("FraDatumsZeileO") || Name == QLatin1String("FraDatumsZeileU")) {
        // Both names were compared in full above, so the last letter is enough to tell them apart.
        const bool oben = Name.endsWith(QLatin1Char('O'));
        auto *frame = new TFraKalFeldInhalt(Owner);
        // InitFrame runs before DatumsFrame installs the hooks, so nothing changed during setup is
        // reported to the panel.
        frame->InitFrame(oben ? kfttDatumOben : kfttDatumUnten, Events.FraSchrift);
        return DatumsFrame(frame, oben, Events);
    }
    if (Name == QLatin1String("FraFerienOben") || Name == QLatin1String("FraFerienUnten")) {
        const bool oben = Name == QLatin1String("FraFerienOben");
        auto *frame = new TFraKalFeldFerien(Owner);
        frame->InitFrame(oben ? kfttFerienOben : kfttFerienUnten, QStringLiteral("Datumsfeld"));
        return DatumsFrame(frame, oben, Events);
    }
    if (Name == QLatin1String("FraWoKalUhrzeiten"))
        return DetailFrame(new TFraWoKalUhrzeiten(Owner), Events);
    if (Name == QLatin1String("FraWoKalTermine"))
        return DetailFrame(new TFraWoKalTermine(Owner), Events);
    if (Name == QLatin1String("FraWoKalLinienDatum"))
        return DetailFrame(new TFraWoKalLinienDatum(Owner), Events);
    if (Name == QLatin1String("FraWoKalLinienTag")) {
        auto *frame = new TFraWoKalLinienTag(Owner);
        TKalenderFrame kf = DetailFrame(frame, Events);
        // Needs a field, as its kind is read directly; SetWochenKal above merely passes the
        // pointer on.
        kf.WoKalKindRules = [frame](TFeldWochenKal *Feld) {
            const bool vertikal = WoKalVertikal(Feld->FKalenderType);
            // These two ticks concern the date rows above and below, while a vertical calendar
            // uses the left and right sets, so they are hidden there.
            frame->CBInDatZeileOben->setVisible(!vertikal);
            frame->CBInDatZeileUnten->setVisible(!vertikal);
        };
        return kf;
    }
    if (Name == QLatin1String("FraWoKalGitter")) {
        auto *frame = new TFraWoKalGitter(Owner);
        TKalenderFrame kf = DetailFrame(frame, Events);
        kf.WoKalKindRules = [frame](TFeldWochenKal *Feld) {
            const bool vertikal = WoKalVertikal(Feld->FKalenderType);
            // Exactly one of the two spacing panels is enabled, depending on the kind.
            frame->PnZeAbstand->SetEnabled(vertikal);
            frame->PnSpAbstand->SetEnabled(!vertikal);
        };
        return kf;
    }
    // Reached by a name that matched none of the comparisons.
    return {};
}

} // namespace opv

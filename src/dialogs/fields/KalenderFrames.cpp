/*
 * Builds the calendar dialog's frames by name and hides their different classes behind
 * TKalenderFrame, which bundles the widget with the functions the panel may call on it.
 * RegisterKalenderFrames installs a factory that compares the name and picks the matching Make
 * function. Those defined here create the frame, connect its reports to the callbacks in Events
 * and set the functions that frame supports, leaving the rest unset. Calls thus run both ways: the
 * panel loads and updates through the bundle, and the frame reports back through Events.
 */
#include "dialogs/fields/KalenderFrames.h"

#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/KalAnzeigeFrames.h"
#include "dialogs/fields/OPV_Frame_KalBilder.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalPlaSpalten.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"
#include "dialogs/fields/OPV_Frame_KalPersonen.h"
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"
#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"
#include "dialogs/fields/OPV_Frame_ObjKalender.h"
#include "dialogs/fields/WochenKalFrames.h"
#include "dialogs/fields/SonderFeldDialoge.h"
#include "document/OPV_KalPlanerStuff.h"
#include "props/OPV_Eigenschaften.h"

#include <initializer_list>
#include <utility>

namespace opv {

namespace {

// Binds the plain change report and, for the unit-grid frames, the grid's report.
template<class T> void BindChanged(T *Frame, const TKalenderFrameEvents &Events)
{
    // Events is captured by value, so the handler does not depend on the caller's object staying
    // alive. The copy also means that a callback put into the caller's Events later is not seen
    // here.
    Frame->OnChanged = [Events](QObject *) {
        if (Events.Changed)
            Events.Changed();
    };
}

// The reports of a new column or row count, which the panel hands on to the coupled frames.
template<class T> void BindSpalten(T *Frame, const TKalenderFrameEvents &Events)
{
    // Frame goes along as the sender, so the receiver can tell which frame the new count came
    // from.
    Frame->OnSpalten = [Events, Frame](QObject *, int32_t Anzahl) {
        if (Events.Spalten)
            Events.Spalten(Frame, Anzahl);
    };
}

template<class T> void BindZeilen(T *Frame, const TKalenderFrameEvents &Events)
{
    // As with the columns, the frame names itself as the sender; a missing callback just drops the
    // report.
    Frame->OnZeilen = [Events, Frame](QObject *, int32_t Anzahl) {
        if (Events.Zeilen)
            Events.Zeilen(Frame, Anzahl);
    };
}

// A frame with typed text, which the panel delivers before another field shows.
template<class T> TKalenderFrame TextFrame(T *Frame, const TKalenderFrameEvents &Events)
{
    // The functions set below hold the bare frame pointer, so the bundle may be called only while
    // the frame lives.
    BindChanged(Frame, Events);
    TKalenderFrame kf;
    kf.Frame = Frame;
    kf.SetInfos = [Frame](TFeldKalender *Feld) { Frame->SetInfos(Feld); };
    kf.Commit = [Frame] { Frame->CommitText(); };
    return kf;
}

TKalenderFrame MakeObjKalender(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraObjKalender(Owner);
    frame->OnKalTypeChanged = [Events](QObject *) {
        if (Events.KalTypeChanged)
            Events.KalTypeChanged();
    };
    frame->OnStandard = [Events](QObject *) {
        if (Events.Standard)
            Events.Standard();
    };
    BindSpalten(frame, Events);
    BindZeilen(frame, Events);
    // TextFrame returns a fresh bundle, so the update functions can only be added after it.
    TKalenderFrame kf = TextFrame(frame, Events);
    // The receiving end of a column count: BindSpalten reports a change made in this frame, this
    // function shows one made elsewhere.
    kf.UpdateSpalten = [frame](int32_t Anzahl) { frame->ZeigeSpalten(Anzahl); };
    kf.UpdateZeilen = [frame](int32_t Anzahl) { frame->ZeigeZeilen(Anzahl); };
    return kf;
}

template<class T> void BindEinheiten(T *Frame, const TKalenderFrameEvents &Events, TKalenderFrame &Kf)
{
    BindChanged(Frame, Events);
    // The sender is passed on here too, while the plain change report above carries none.
    Frame->OnEinhChanged = [Events, Frame](QObject *) {
        if (Events.EinhChanged)
            Events.EinhChanged(Frame);
    };
    Kf.UpdateEinheiten = [Frame] { Frame->UpdateEinheiten(); };
}

// A unit-grid frame, made ready by its caller, bound and loaded through SetInfos.
template<class T, class Laden>
TKalenderFrame EinheitenFrame(T *Frame, const TKalenderFrameEvents &Events, Laden SetInfos)
{
    // SetInfos comes from the caller because the frames load differently: some take just the
    // field, others also one of its lists.
    TKalenderFrame kf;
    kf.Frame = Frame;
    BindEinheiten(Frame, Events, kf);
    kf.SetInfos = std::move(SetInfos);
    return kf;
}

TKalenderFrame MakeFerien(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalFeldFerien(Owner);
    frame->InitFrame(kfttFerien, QStringLiteral("Tagesfeld"));
    return EinheitenFrame(frame, Events, [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); });
}

// The people and the resource frames differ only in their kind and the field's list they edit.
template<class T, class Infos>
TKalenderFrame MakeInfoListe(QWidget *Owner, const TKalenderFrameEvents &Events,
                             TKalFeldTabType Art, Infos &(TFeldKalender::*Liste)() const)
{
    auto *frame = new T(Owner);
    frame->InitFrame(Art);
    // Liste is applied to the field at each load, so the frame gets the address of the list the
    // field returns by reference, not a copy. Without a field the member function must not be
    // called, and the frame gets nullptr for both.
    return EinheitenFrame(frame, Events, [frame, Liste](TFeldKalender *Feld) {
        frame->SetInfos(Feld, Feld ? &(Feld->*Liste)() : nullptr);
    });
}

TKalenderFrame MakePersonen(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    // Only the frame class is named; Infos is deduced from the member function, which therefore
    // has to be const and return a reference.
    return MakeInfoListe<TFraKalPersonen>(Owner, Events, kfttPersonen,
                                          &TFeldKalender::TagPersonenInfos);
}

TKalenderFrame MakeRessourcen(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    return MakeInfoListe<TFraKalRessourcen>(Owner, Events, kfttRessourcen,
                                            &TFeldKalender::TagResInfos);
}

TKalenderFrame MakeTagesfeld(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalFeldInhalt(Owner);
    // This frame also takes FraSchrift from Events, which has to be set before the factory is
    // called.
    frame->InitFrame(kfttTagesfeld, Events.FraSchrift);
    TKalenderFrame kf
        = EinheitenFrame(frame, Events, [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); });
    // The year overviews show only the whole field, the date and the cyclic appointments.
    kf.KindRules = [frame](TFeldKalender *Feld) {
        // Feld is read untested, so this rule needs a field, whereas SetInfos may be called
        // without one. For ktDesign, wenige is true and the contents other than the three
        // exceptions are disabled; a later call with a kind outside these two enables them again.
        // The three exceptions are never touched here.
        const bool wenige = Feld->FKalenderType == ktMonateBlock1 || Feld->FKalenderType == ktDesign;
        for (TTagInhalt inhalt : TagInhaltReihenfolge)
            if (inhalt != tiKomplett && inhalt != tiDatum && inhalt != tiZTermin)
                frame->SetInhaltEnabled(TagInhaltPosition(inhalt), !wenige);
    };
    return kf;
}

TKalenderFrame MakePlaSpalten(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalPlaSpalten(Owner);
    // Reports its own column changes and, through UpdateSpalten below, takes over those of other
    // frames.
    BindSpalten(frame, Events);
    TKalenderFrame kf = TextFrame(frame, Events);
    kf.UpdateSpalten = [frame](int32_t Anzahl) { frame->UpdateSpalten(Anzahl); };
    return kf;
}

TKalenderFrame MakePlaZeile(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalPlaZeile(Owner);
    BindZeilen(frame, Events);
    TKalenderFrame kf = TextFrame(frame, Events);
    kf.UpdateZeilen = [frame](int32_t Anzahl) { frame->UpdateZeilen(Anzahl); };
    // The content choice follows the planner content the panel set for the kind.
    kf.KindRules = [frame](TFeldKalender *Feld) {
        // Compares positions in the enumeration, both ends included. The planner kinds must stay
        // together there: a kind inserted between the two takes part without a change here, one
        // placed outside does not.
        if (Feld->FKalenderType >= ktMonPlaner && Feld->FKalenderType <= ktSchulferien)
            frame->ChangeKalPlanerInh(frame->AktKPZeile());
    };
    return kf;
}

TKalenderFrame MakeLinienTag(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalLinienTag(Owner);
    // This frame reports through OnInfosChanged instead of OnChanged, so BindChanged does not fit
    // and the handler is written out.
    frame->OnInfosChanged = [Events](QObject *) {
        if (Events.Changed)
            Events.Changed();
    };
    TKalenderFrame kf;
    kf.Frame = frame;
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    return kf;
}

// The day pictures and day notes: lists whose every change goes straight into the field.
template<class T> TKalenderFrame TagListe(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    // T needs only OnChanged and SetInfos. Commit stays unset, as no typed text waits in these
    // frames.
    auto *frame = new T(Owner);
    BindChanged(frame, Events);
    TKalenderFrame kf;
    kf.Frame = frame;
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    return kf;
}

} // namespace

void RegisterKalenderFrames()
{
    // The function captures nothing, so it stays usable for as long as it is installed. Names are
    // compared exactly, including case.
    SetKalenderFrameFabrik(
        [](const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events) {
            // A null Frame means that the name is not known there and the search goes on. Being
            // asked first, the special fields win if a name were also listed below.
            if (TKalenderFrame kf = MakeSonderFeldFrame(Name, Owner, Events); kf.Frame)
                return kf;
            if (Name == QLatin1String("FraObjKalender"))
                return MakeObjKalender(Owner, Events);
            if (Name == QLatin1String("FraKalTagesfeld"))
                return MakeTagesfeld(Owner, Events);
            if (Name == QLatin1String("FraKalPlaSpalten"))
                return MakePlaSpalten(Owner, Events);
            if (Name == QLatin1String("FraKalPlaZeile"))
                return MakePlaZeile(Owner, Events);
            if (Name == QLatin1String("FraKalFerien"))
                return MakeFerien(Owner, Events);
            if (Name == QLatin1String("FraKalPersonen"))
                return MakePersonen(Owner, Events);
            if (Name == QLatin1String("FraKalRessourcen"))
                return MakeRessourcen(Owner, Events);
            if (Name == QLatin1String("FraKalLinienTag"))
                return MakeLinienTag(Owner, Events);
            if (Name == QLatin1String("FraKalTagNotizen"))
                return TagListe<TFraKalTagNotizen>(Owner, Events);
            if (Name == QLatin1String("FraKalBilder"))
                return TagListe<TFraKalBilder>(Owner, Events);
            // Asked only after the fixed names, with the same rule: a null Frame passes the name
            // on.
            if (TKalenderFrame woche = MakeWochenKalFrame(Name, Owner, Events); woche.Frame)
                return woche;
            // The last resort has no test, so whatever it gives for an unknown name goes to the
            // caller as it is.
            return MakeKalAnzeigeFrame(Name, Owner, Events);
        });
}

void UnregisterKalenderFrames()
{
    // Hands over an empty factory, which replaces the one set by RegisterKalenderFrames.
    SetKalenderFrameFabrik({});
}

} // namespace opv

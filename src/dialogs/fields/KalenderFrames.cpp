#include "dialogs/fields/KalenderFrames.h"

#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/KalAnzeigeFrames.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalPlaSpalten.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"
#include "dialogs/fields/OPV_Frame_KalPersonen.h"
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"
#include "dialogs/fields/OPV_Frame_ObjKalender.h"
#include "document/OPV_KalPlanerStuff.h"
#include "props/OPV_Eigenschaften.h"

#include <initializer_list>

namespace opv {

namespace {

TKalenderFrame MakeObjKalender(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraObjKalender(Owner);
    frame->OnChanged = [Events](QObject *) {
        if (Events.Changed)
            Events.Changed();
    };
    frame->OnKalTypeChanged = [Events](QObject *) {
        if (Events.KalTypeChanged)
            Events.KalTypeChanged();
    };
    frame->OnStandard = [Events](QObject *) {
        if (Events.Standard)
            Events.Standard();
    };
    frame->OnSpalten = [Events, frame](QObject *, int32_t Anzahl) {
        if (Events.Spalten)
            Events.Spalten(frame, Anzahl);
    };
    frame->OnZeilen = [Events, frame](QObject *, int32_t Anzahl) {
        if (Events.Zeilen)
            Events.Zeilen(frame, Anzahl);
    };
    TKalenderFrame kf;
    kf.Frame = frame;
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    kf.Commit = [frame] { frame->CommitText(); };
    kf.UpdateSpalten = [frame](int32_t Anzahl) { frame->ZeigeSpalten(Anzahl); };
    kf.UpdateZeilen = [frame](int32_t Anzahl) { frame->ZeigeZeilen(Anzahl); };
    return kf;
}

// Binds the plain change report and, for the unit-grid frames, the grid's report.
template<class T> void BindChanged(T *Frame, const TKalenderFrameEvents &Events)
{
    Frame->OnChanged = [Events](QObject *) {
        if (Events.Changed)
            Events.Changed();
    };
}

template<class T> void BindEinheiten(T *Frame, const TKalenderFrameEvents &Events, TKalenderFrame &Kf)
{
    BindChanged(Frame, Events);
    Frame->OnEinhChanged = [Events, Frame](QObject *) {
        if (Events.EinhChanged)
            Events.EinhChanged(Frame);
    };
    Kf.UpdateEinheiten = [Frame] { Frame->UpdateEinheiten(); };
}

TKalenderFrame MakeFerien(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalFeldFerien(Owner);
    frame->InitFrame(kfttFerien, QStringLiteral("Tagesfeld"));
    TKalenderFrame kf;
    kf.Frame = frame;
    BindEinheiten(frame, Events, kf);
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    return kf;
}

TKalenderFrame MakePersonen(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalPersonen(Owner);
    frame->InitFrame(kfttPersonen);
    TKalenderFrame kf;
    kf.Frame = frame;
    BindEinheiten(frame, Events, kf);
    kf.SetInfos = [frame](TFeldKalender *Feld) {
        frame->SetInfos(Feld, Feld ? &Feld->TagPersonenInfos() : nullptr);
    };
    return kf;
}

TKalenderFrame MakeRessourcen(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalRessourcen(Owner);
    frame->InitFrame(kfttRessourcen);
    TKalenderFrame kf;
    kf.Frame = frame;
    BindEinheiten(frame, Events, kf);
    kf.SetInfos = [frame](TFeldKalender *Feld) {
        frame->SetInfos(Feld, Feld ? &Feld->TagResInfos() : nullptr);
    };
    return kf;
}

TKalenderFrame MakeTagesfeld(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalFeldInhalt(Owner);
    frame->InitFrame(kfttTagesfeld, Events.FraSchrift);
    TKalenderFrame kf;
    kf.Frame = frame;
    BindEinheiten(frame, Events, kf);
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    // The year overviews show only the whole field, the date and the cyclic appointments.
    kf.KindRules = [frame](TFeldKalender *Feld) {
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
    BindChanged(frame, Events);
    frame->OnSpalten = [Events, frame](QObject *, int32_t Anzahl) {
        if (Events.Spalten)
            Events.Spalten(frame, Anzahl);
    };
    TKalenderFrame kf;
    kf.Frame = frame;
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    kf.Commit = [frame] { frame->CommitText(); };
    kf.UpdateSpalten = [frame](int32_t Anzahl) { frame->UpdateSpalten(Anzahl); };
    return kf;
}

TKalenderFrame MakePlaZeile(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalPlaZeile(Owner);
    BindChanged(frame, Events);
    frame->OnZeilen = [Events, frame](QObject *, int32_t Anzahl) {
        if (Events.Zeilen)
            Events.Zeilen(frame, Anzahl);
    };
    TKalenderFrame kf;
    kf.Frame = frame;
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    kf.Commit = [frame] { frame->CommitText(); };
    kf.UpdateZeilen = [frame](int32_t Anzahl) { frame->UpdateZeilen(Anzahl); };
    // The content choice follows the planner content the panel set for the kind.
    kf.KindRules = [frame](TFeldKalender *Feld) {
        if (Feld->FKalenderType >= ktMonPlaner && Feld->FKalenderType <= ktSchulferien)
            frame->ChangeKalPlanerInh(frame->AktKPZeile());
    };
    return kf;
}

TKalenderFrame MakeLinienTag(QWidget *Owner, const TKalenderFrameEvents &Events)
{
    auto *frame = new TFraKalLinienTag(Owner);
    frame->OnInfosChanged = [Events](QObject *) {
        if (Events.Changed)
            Events.Changed();
    };
    TKalenderFrame kf;
    kf.Frame = frame;
    kf.SetInfos = [frame](TFeldKalender *Feld) { frame->SetInfos(Feld); };
    return kf;
}

} // namespace

void RegisterKalenderFrames()
{
    SetKalenderFrameFabrik(
        [](const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events) {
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
            return MakeKalAnzeigeFrame(Name, Owner, Events);
        });
}

void UnregisterKalenderFrames()
{
    SetKalenderFrameFabrik({});
}

} // namespace opv

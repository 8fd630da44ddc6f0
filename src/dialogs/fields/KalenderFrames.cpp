#include "dialogs/fields/KalenderFrames.h"

#include "dialogs/fields/OPV_Frame_ObjKalender.h"
#include "props/OPV_Eigenschaften.h"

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

} // namespace

void RegisterKalenderFrames()
{
    SetKalenderFrameFabrik(
        [](const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events) {
            if (Name == QLatin1String("FraObjKalender"))
                return MakeObjKalender(Owner, Events);
            return TKalenderFrame {};
        });
}

void UnregisterKalenderFrames()
{
    SetKalenderFrameFabrik({});
}

} // namespace opv

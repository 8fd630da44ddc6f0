/*
 * Links the monthly picture, note, quantity text and barcode fields to the field dialogs, and
 * builds the panel frames for the first two. Such a frame is handed out as a TKalenderFrame whose
 * SetFeld closure loads a field, while its change hook passes edits back through the caller's
 * events.
 */
#include "dialogs/fields/SonderFeldDialoge.h"

#include "dialogs/fields/OPV_FeldKalBilderDlg.h"
#include "dialogs/fields/OPV_FeldMengenTextDlg.h"
#include "dialogs/fields/OPV_FeldNotizenDlg.h"
#include "dialogs/fields/OPV_FeldStrichcodeDlg.h"
#include "dialogs/fields/OPV_Frame_ObjKalBilder.h"
#include "dialogs/fields/OPV_Frame_ObjNotizen.h"
#include "fields/FeldNotizen.h"
#include "fields/OPV_FeldKalBilder.h"
#include "props/FeldDialoge.h"

namespace opv {

void RegisterSonderFeldDialoge()
{
    RegisterFeldKalBilderDlg();
    RegisterFeldNotizenDlg();
    RegisterFeldMengenTextDlg();
    RegisterFeldStrichcodeDlg();
}

void UnregisterSonderFeldDialoge()
{
    // A type that gets a dialog above needs its entry here too, or its dialog would outlast the
    // removal.
    for (TFeldType typ : {ftKalBilder, ftNotizen, ftMengenText, ftStrichCode})
        SetFeldDialogFuer(typ, {});
}

TKalenderFrame
MakeSonderFeldFrame(const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events)
{
    TKalenderFrame kf;
    if (Name == QLatin1String("FraObjKalBilder")) {
        auto *frame = new TFraObjKalBilder(Owner);
        // Events is captured by value, so the hook does not depend on the caller's object living
        // on.
        frame->OnBilderChanged = [frame, Events](QObject *) {
            if (Events.FeldChanged)
                Events.FeldChanged(frame, QStringLiteral("(Kalenderbilder geändert)"));
        };
        kf.Frame = frame;
        kf.SetFeld = [frame](TFeldBasis *Feld, TPreview *Preview) {
            // The cast yields nullptr for a field of another class, so the frame is then given no
            // field.
            frame->SetInfos(dynamic_cast<TFeldKalBilder *>(Feld), Preview, nullptr);
        };
    } else if (Name == QLatin1String("FraObjNotizen")) {
        auto *frame = new TFraObjNotizen(Owner);
        frame->OnNotizenChanged = [frame, Events](QObject *) {
            if (Events.FeldChanged)
                Events.FeldChanged(frame, QStringLiteral("(Eigenschaften geändert)"));
        };
        kf.Frame = frame;
        kf.SetFeld = [frame](TFeldBasis *Feld, TPreview *) {
            frame->SetInfos(dynamic_cast<TFeldNotizen *>(Feld));
        };
    }
    return kf;
}

} // namespace opv

/*
 * Edits one note of a calendar field in a single reused dialog. Execute runs Prepare, the modal
 * loop and then Finish; in between, OKClick checks the day and writes the frame's input into the
 * note. A new note is owned by FNeu until OKClick hands it to the field, while an existing one is
 * only pointed to.
 */
#include "dialogs/fields/OPV_NotizDlg.h"

#include "base/Clock.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/DateTimeEdit.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "dialogs/fields/TagEintragDlg.h"
#include "editing/BefehlsEinstiege.h"
#include "props/DlgBausteine.h"
#include "props/OPV_FrameNotiz.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

TDlgNotiz::TDlgNotiz(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgNotiz"));
    setModal(true);
    auto *haupt = new QVBoxLayout(this);
    FraNotiz = new TFraNotiz(this);
    haupt->addWidget(FraNotiz, 1);
    MsgDatumDoppelt = new TExtDialog(this);
    MsgDatumDoppelt->setObjectName(QStringLiteral("MsgDatumDoppelt"));
    MsgDatumDoppelt->Title = QStringLiteral("Fehler!");
    MsgDatumDoppelt->DialogType = mtError;
    MsgDatumDoppelt->Info
        = {QStringLiteral("Pro Tag kann es nur eine Notiz geben!"), QString(),
           QStringLiteral("Am angegebenen Datum (%s) gibt es bereits eine Notiz. "), QString(),
           QStringLiteral("Änden Sie das Datum oder verwerfen Sie die Eingabe.")};
    FraNotiz->OnClickOK = [this](QObject *) {
        OKClick();
    };
    FraNotiz->OnClickCancel = [this](QObject *) {
        done(mrCancel);
    };
    resize(420, 380);
}

// Defined here because the header only forward-declares TNotizInfo, and unique_ptr needs the full
// type to delete it.
TDlgNotiz::~TDlgNotiz() = default;

TDlgNotiz &TDlgNotiz::Instance()
{
    // Kept for the program's run; the application's windows go with the program.
    static TDlgNotiz *dialog = new TDlgNotiz();
    return *dialog;
}

bool TDlgNotiz::Execute(TFeldKalender *Feld, TNotizInfo *Notiz, TDateTime Datum)
{
    if (!Feld)
        return false;
    TDlgNotiz &dialog = Instance();
    dialog.Prepare(Feld, Notiz, Datum);
    return ExecThenFinish(dialog);
}

void TDlgNotiz::Prepare(TFeldKalender *Feld, TNotizInfo *Notiz, TDateTime Datum)
{
    FFeld = Feld;
    FNeuNotiz = Notiz == nullptr;
    FAktNotiz = TagEintragZumBearbeiten(FNeu, Notiz, Datum);
    setWindowTitle(FNeuNotiz ? QStringLiteral("Neue Notiz:") : QStringLiteral("Notiz bearbeiten:"));
    FraNotiz->SetInfos(FAktNotiz);
    FraNotiz->DoEdit(true);
    FraNotiz->MoveFocus(FraNotiz->MmText);
}

// Cancelling frees a new note, so FAktNotiz, which pointed to it, is cleared as well. After OK
// FNeu is already empty. Dropping FFeld makes OKClick do nothing until the next Prepare.
bool TDlgNotiz::Finish(int Result)
{
    const bool uebernommen = Result == mrOk;
    if (!uebernommen && FNeu) {
        FNeu.reset();
        FAktNotiz = nullptr;
    }
    FFeld = nullptr;
    return uebernommen;
}

void TDlgNotiz::OKClick()
{
    if (!FFeld || !FAktNotiz)
        return;
    // Whole days are compared: 45000.75 becomes 45000, so the time of day plays no part.
    const TDateTime tag = std::floor(FraNotiz->DTPDatum->Date());
    // One note per day, also when an existing note moves to another day.
    const TNotizInfo *andere = FFeld->Notizen().FindNotiz(tag);
    // Finding the edited note itself is no conflict; it just kept its day.
    if (andere && andere != FAktNotiz) {
        MsgDatumDoppelt->ExecuteParams({FormatDate(tag)});
        FraNotiz->MoveFocus(FraNotiz->DTPDatum);
        return;
    }
    // Must be worked out before GetInfos overwrites the note. A note at 45000 with 45002 in the
    // frame counts as moved and is sorted in again.
    const bool verschoben = std::floor(FAktNotiz->FDatum) != tag;
    FraNotiz->GetInfos(*FAktNotiz);
    // release() passes ownership to the field's notes, so Finish has nothing left to free.
    if (FNeuNotiz)
        FFeld->Notizen().AddNotiz(FNeu.release());
    else if (verschoben)
        FFeld->Notizen().Einordnen(FAktNotiz);
    // Switches the display of notes on for the field, even if it was off before.
    FFeld->TagInhaltInfos()[tiNotiz].Anzeigen = true;
    done(mrOk);
}

// The entry answers false without opening the dialog when the call's field is null or not a
// calendar.
void RegisterNotizDlg()
{
    SetzeEinstieg(QStringLiteral("TDlgNotiz"), [](TEinstiegsAufruf &Aufruf) {
        auto *feld = dynamic_cast<TFeldKalender *>(Aufruf.Feld);
        if (!feld)
            return false;
        return TDlgNotiz::Execute(feld, Aufruf.Notiz, Aufruf.Datum);
    });
}

} // namespace opv

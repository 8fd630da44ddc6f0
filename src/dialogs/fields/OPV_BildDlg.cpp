/*
 * Edits one day picture of a calendar field, either an existing one or a new one that is held here
 * until the field takes it. Prepare chooses the picture and fills the controls, OKClick checks the
 * day and writes the values back, and Finish drops a new picture that was not applied. FNeu owns
 * the new picture while FAktBild points at the one being edited, so both have to change together.
 * The picture's own adjustments run through TDlgBildInfo and take effect before OK is pressed. The
 * one dialog object serves every Execute call, so Prepare must run before each use.
 */
#include "dialogs/fields/OPV_BildDlg.h"

#include "base/Clock.h"
#include "calendar/OPV_TagBilder.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "dialogs/fields/OPV_BildInfoDlg.h"
#include "dialogs/fields/OPV_Frame_KalBilder.h"
#include "dialogs/fields/TagEintragDlg.h"
#include "props/DlgBausteine.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

// Builds a message whose lines still hold their %s marks. OKClick fills them in reading order
// through ExecuteParams: what a day may hold, the date, then what it already holds. A changed text
// needs its marks in that same order.
TExtDialog *DatumDoppeltMeldung(QObject *Owner, const QString &ErsteZeile, const QString &Zweite)
{
    auto *meldung = new TExtDialog(Owner);
    meldung->setObjectName(QStringLiteral("MsgDatumDoppelt"));
    meldung->Title = QStringLiteral("Fehler!");
    meldung->DialogType = mtError;
    meldung->Info = {ErsteZeile, QString(), Zweite, QString(),
                     QStringLiteral("Änden Sie das Datum oder verwerfen Sie die Eingabe.")};
    return meldung;
}

} // namespace

TDlgBild::TDlgBild(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgBild"));
    setModal(true);
    auto *haupt = new QVBoxLayout(this);
    auto *raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Datum:"), this), 0, 0);
    auto *datum = new QHBoxLayout;
    DTPBildDatum = new TDateTimePicker(this);
    DTPBildDatum->setObjectName(QStringLiteral("DTPBildDatum"));
    DTPBildDatum->setCalendarPopup(false);
    datum->addWidget(DTPBildDatum);
    BtnDatum = new QPushButton(QStringLiteral("..."), this);
    BtnDatum->setObjectName(QStringLiteral("BtnDatum"));
    BtnDatum->setToolTip(QStringLiteral("Kalender"));
    datum->addWidget(BtnDatum);
    datum->addStretch(1);
    raster->addLayout(datum, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Name:"), this), 1, 0);
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    raster->addWidget(EdName, 1, 1);
    haupt->addLayout(raster);

    auto *bild = new QHBoxLayout;
    PBBild = new QWidget(this);
    PBBild->setObjectName(QStringLiteral("PBBild"));
    PBBild->setMinimumSize(200, 150);
    // PBBild is a plain widget without a class of its own, so its painting and its double click
    // are handled in eventFilter.
    PBBild->installEventFilter(this);
    bild->addWidget(PBBild, 1);
    BtnBild = new QPushButton(QStringLiteral("Bild ..."), this);
    BtnBild->setObjectName(QStringLiteral("BtnBild"));
    bild->addWidget(BtnBild, 0, Qt::AlignTop);
    haupt->addLayout(bild, 1);

    const TDialogTextButtons buttons = DialogTextButtons(this, haupt, false);
    BtnOK = buttons.OK;
    BtnCancel = buttons.Cancel;

    DlgInVergangenheit = InVergangenheitFrage(this);
    DlgInVergangenheit->SetBtnDefault(2);
    MsgDatumDoppelt
        = DatumDoppeltMeldung(this, QStringLiteral("Pro Tag kann nur %s angegeben werden!"),
                              QStringLiteral("Am angegebenen Datum (%s) gibt es bereits %s. "));

    connect(BtnDatum, &QPushButton::clicked, this,
            [this] { TDlgDatumMonat::Execute(DTPBildDatum); });
    connect(BtnBild, &QPushButton::clicked, this, [this] { BildClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    // Finish takes mrYes alone as applied, so this result, like closing the window, counts as
    // discarding.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrNo); });
    resize(420, 340);
}

TDlgBild::~TDlgBild() = default;

TDlgBild &TDlgBild::Instance()
{
    // Kept for the program's run; the application's windows go with the program.
    static TDlgBild *dialog = new TDlgBild();
    return *dialog;
}

bool TDlgBild::Execute(TFeldKalender *Feld, TTagBildInfo *Bild, TDateTime Datum)
{
    if (!Feld)
        return false;
    TDlgBild &dialog = Instance();
    dialog.Prepare(Feld, Bild, Datum);
    // A new picture starts with choosing its picture, once the dialog is up.
    if (dialog.FNeuBild)
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.BildClick(); });
    return ExecThenFinish(dialog);
}

// FNeuBild depends on the Bild argument and not on FNeu, so it still tells a new picture from an
// old one after OKClick has released FNeu.
void TDlgBild::Prepare(TFeldKalender *Feld, TTagBildInfo *Bild, TDateTime Datum)
{
    FFeld = Feld;
    FNeuBild = Bild == nullptr;
    FAktBild = TagEintragZumBearbeiten(FNeu, Bild, Datum);
    setWindowTitle(FNeuBild ? QStringLiteral("Neues Bild:") : QStringLiteral("Bild bearbeiten:"));
    DTPBildDatum->SetDate(FAktBild->FDatum);
    EdName->setText(FAktBild->FName);
    PBBild->update();
}

// After an applied new picture FNeu is already empty and FAktBild points at the field's object.
// For an existing picture FNeu has nothing to drop, whatever the result. Clearing FFeld makes
// OKClick return at once until the next Prepare.
bool TDlgBild::Finish(int Result)
{
    const bool uebernommen = Result == mrYes;
    // A new picture that the field did not take goes, its chosen picture with it.
    if (!uebernommen && FNeu) {
        FNeu.reset();
        FAktBild = nullptr;
    }
    FFeld = nullptr;
    return uebernommen;
}

void TDlgBild::BildClick()
{
    if (!FAktBild)
        return;
    // The adjustments apply to the picture at once; discarding this dialog keeps them.
    if (TDlgBildInfo::Execute(0, FAktBild->BildInfo))
        PBBild->update();
}

// The day is checked completely before anything is written, so a refused date leaves the picture
// as it was and the dialog open with the focus on the date.
void TDlgBild::OKClick()
{
    if (!FFeld || !FAktBild)
        return;
    // The whole part is the day and the fraction the time, so 45000.75 becomes 45000 and compares
    // equal to other entries of that day.
    const TDateTime tag = std::floor(DTPBildDatum->Date());
    // Whole days: a picture of today is not in the past.
    if (tag < DateToDateTime(TClock::Today()) && DlgInVergangenheit->Execute() != mrYes) {
        DTPBildDatum->setFocus();
        return;
    }
    // One picture per day, also when an existing picture moves to another day.
    const TTagBildInfo *anderes = FFeld->Bilder().FindBild(tag);
    // Finding the edited picture itself is no conflict, which lets a user change just the name and
    // keep the day.
    if (anderes && anderes != FAktBild) {
        const QString einBild = QStringLiteral("ein Bild");
        MsgDatumDoppelt->ExecuteParams({einBild, FormatDate(tag), einBild});
        DTPBildDatum->setFocus();
        return;
    }
    // Must be worked out before FDatum is overwritten, as the old day is gone afterwards. From
    // 45000.5 to 45000 is the same day and gives false; 45000 to 45001 gives true.
    const bool verschoben = std::floor(FAktBild->FDatum) != tag;
    FAktBild->FDatum = tag;
    FAktBild->FName = EdName->text();
    // The field's list takes over the new picture, and release empties FNeu so that Finish does
    // not delete it. An existing picture is already in the list and is put in order again when its
    // day changed.
    if (FNeuBild)
        FFeld->Bilder().AddBild(FNeu.release());
    else if (verschoben)
        FFeld->Bilder().Einordnen(FAktBild);
    // Applying also switches on the display of pictures in the day field, even when an existing
    // picture was merely edited.
    FFeld->TagInhaltInfos()[tiBild].Anzeigen = true;
    done(mrYes);
}

// Returning true ends the handling, so the widget's own paint and double click code does not run.
// The painter may be opened here because the filter is called while the paint event is being
// delivered.
bool TDlgBild::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBBild && Event->type() == QEvent::Paint) {
        QPainter painter(PBBild);
        PaintBild(painter);
        return true;
    }
    if (Watched == PBBild && Event->type() == QEvent::MouseButtonDblClick) {
        BildClick();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Passes null when there is no picture being edited or it has no picture reference yet.
void TDlgBild::PaintBild(QPainter &Painter)
{
    MaleBildVorschau(Painter, PBBild->rect(), FAktBild ? FAktBild->BildInfo.get() : nullptr);
}

} // namespace opv

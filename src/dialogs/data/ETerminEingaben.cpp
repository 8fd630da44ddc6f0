/*
 * Builds the input controls of one appointment into a grid the caller supplies and carries values
 * between them and a TETerminInfo. Lade fills the controls, Pruefe tests them and Schreibe stores
 * them; Schreibe tests nothing itself, so a caller runs Pruefe first. Beginn and Ende join each
 * date picker with its time field, and both Pruefe and Schreibe read the period through them.
 * Freigabe derives the enabled state of the dependent controls from FAktiv and two check boxes,
 * and it runs again after each load and each toggle of those boxes.
 */
#include "dialogs/data/ETerminEingaben.h"

#include "base/Clock.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ExtDlg.h"
#include "controls/GPControls.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/TerminFormate.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

#include <cmath>

namespace opv {

namespace {

// The time of day as a fraction of a day, ready to be added to a whole day number: 18:00 gives
// 0.75.
TDateTime ZeitVon(const QTimeEdit *Feld)
{
    return TimeToDateTime(Feld->time());
}

} // namespace

TETerminEingaben::TETerminEingaben(QWidget *Parent, QGridLayout *Raster, bool PopupSchiebtEnde)
    : QObject(Parent)
{
    EdtETText = new QLineEdit(Parent);
    EdtETText->setObjectName(QStringLiteral("EdtETText"));
    Raster->addWidget(new QLabel(QStringLiteral("Text:"), Parent), 0, 0);
    Raster->addWidget(EdtETText, 0, 1, 1, 5);

    DTPETBeginnDate = new TDateTimePicker(Parent);
    DTPETBeginnDate->setObjectName(QStringLiteral("DTPETBeginnDate"));
    DTPETBeginnTime = ZeitFeld(Parent, QStringLiteral("DTPETBeginnTime"));
    BtnETBeginnDate = MonatKnopf(Parent, QStringLiteral("BtnETBeginnDate"));
    DTPETEndeDate = new TDateTimePicker(Parent);
    DTPETEndeDate->setObjectName(QStringLiteral("DTPETEndeDate"));
    DTPETEndeTime = ZeitFeld(Parent, QStringLiteral("DTPETEndeTime"));
    BtnETEndeDate = MonatKnopf(Parent, QStringLiteral("BtnETEndeDate"));
    Raster->addWidget(new QLabel(QStringLiteral("Beginn:"), Parent), 1, 0);
    Raster->addWidget(DTPETBeginnDate, 1, 1);
    Raster->addWidget(BtnETBeginnDate, 1, 2);
    Raster->addWidget(DTPETBeginnTime, 1, 3);
    Raster->addWidget(new QLabel(QStringLiteral("Ende:"), Parent), 2, 0);
    Raster->addWidget(DTPETEndeDate, 2, 1);
    Raster->addWidget(BtnETEndeDate, 2, 2);
    Raster->addWidget(DTPETEndeTime, 2, 3);
    CBETGanztaegig
        = NeuerHaken(Parent, QStringLiteral("CBETGanztaegig"), QStringLiteral("ganztägig"), false);
    CBETEndeOffen
        = NeuerHaken(Parent, QStringLiteral("CBETEndeOffen"), QStringLiteral("\"offen\""), false);
    Raster->addWidget(CBETGanztaegig, 1, 4);
    Raster->addWidget(CBETEndeOffen, 2, 4);

    CBETAnzeigen
        = NeuerHaken(Parent, QStringLiteral("CBETAnzeigen"), QStringLiteral("Anzeigen:"), true);
    CBETMarkieren
        = NeuerHaken(Parent, QStringLiteral("CBETMarkieren"), QStringLiteral("Markieren:"), true);
    CBETFarbe = new TOrvColorBox(Parent);
    CBETFarbe->setObjectName(QStringLiteral("CBETFarbe"));
    CBETFarbe->setFixedSize(80, 24);
    MitFarbDialog(*CBETFarbe);
    HSBETMuster = new TGPHatchStyleBox(Parent);
    HSBETMuster->setObjectName(QStringLiteral("HSBETMuster"));
    auto *markieren = new QHBoxLayout();
    markieren->addWidget(CBETAnzeigen);
    markieren->addWidget(CBETMarkieren);
    markieren->addWidget(CBETFarbe);
    markieren->addWidget(HSBETMuster, 1);
    Raster->addLayout(markieren, 3, 0, 1, 6);
    // Column 5 has no control of its own, so it takes the spare width and the date rows stay
    // together on the left.
    Raster->setColumnStretch(5, 1);

    // Pruefe fills the two %s in this order, the end first and then the begin.
    MsgZeitFehler = NeueMeldung(
        this, "MsgZeitFehler", QStringLiteral("Falscher Zeitraum!"), mtError,
        {QStringLiteral("Das Ende (%s) muss nach"), QStringLiteral("dem Beginn (%s) liegen!")});
    DlgInVergangenheit
        = NeueMeldung(this, "DlgInVergangenheit", QStringLiteral("Warnung!"), mtWarning,
                      {QStringLiteral("Der Beginn des Termins liegt in der Vergangenheit!"),
                       QString(), QStringLiteral("Trotzdem übernehmen?")},
                      true);

    // Both boxes pass the stored FAktiv on instead of true, so a toggle cannot enable controls
    // that the dialog has switched off.
    connect(CBETGanztaegig, &QCheckBox::toggled, this, [this] { Freigabe(FAktiv); });
    connect(CBETMarkieren, &QCheckBox::toggled, this, [this] { Freigabe(FAktiv); });
    CBETFarbe->OnChanged = [this](QObject *) {
        HSBETMuster->SetForeground(CBETFarbe->GPColor());
    };
    // editingFinished comes on Return or when the focus leaves, so a half-typed begin date does
    // not drag the end along.
    connect(DTPETBeginnDate, &QDateEdit::editingFinished, this, [this] { EndeNachBeginn(); });
    // SetDate from the popup does not raise editingFinished, so the end has to be moved explicitly
    // here. PopupSchiebtEnde is captured by value because the lambda outlives the constructor's
    // parameter.
    BtnETBeginnDate->OnClick = [this, PopupSchiebtEnde](QObject *) {
        TDateTime tag = DTPETBeginnDate->Date();
        if (TDlgDatumMonat::Execute(BtnETBeginnDate, tag)) {
            DTPETBeginnDate->SetDate(tag);
            if (PopupSchiebtEnde)
                EndeNachBeginn();
        }
    };
    // Choosing an end day leaves the begin alone; an end before the begin stays in the controls
    // until Pruefe refuses it.
    BtnETEndeDate->OnClick = [this](QObject *) {
        TDateTime tag = DTPETEndeDate->Date();
        if (TDlgDatumMonat::Execute(BtnETEndeDate, tag))
            DTPETEndeDate->SetDate(tag);
    };
}

// Compares whole days and only ever moves the end forward: begin 10 May with end 8 May makes the
// end 10 May, while an end on 12 May stays. The end's time is not touched, so on the same day it
// can still lie before the begin; Pruefe catches that.
void TETerminEingaben::EndeNachBeginn()
{
    if (std::floor(DTPETBeginnDate->Date()) > std::floor(DTPETEndeDate->Date()))
        DTPETEndeDate->SetDate(DTPETBeginnDate->Date());
}

void TETerminEingaben::Lade(const TETerminInfo *Termin)
{
    // Without the blockers setChecked would run Freigabe in the middle of loading; it runs once at
    // the end instead, when both boxes have their final state.
    const QSignalBlocker a(CBETGanztaegig);
    const QSignalBlocker b(CBETMarkieren);
    if (Termin) {
        EdtETText->setText(Termin->FText);
        DTPETBeginnDate->SetDate(std::floor(Termin->FBeginn));
        DTPETBeginnTime->setTime(DateTimeToTime(Termin->FBeginn));
        DTPETEndeDate->SetDate(std::floor(Termin->FEnde));
        DTPETEndeTime->setTime(DateTimeToTime(Termin->FEnde));
        CBETGanztaegig->setChecked(Termin->FGanztaegig);
        CBETEndeOffen->setChecked(Termin->FEndeOffen);
        CBETAnzeigen->setChecked(Termin->FAnzeigen);
        CBETMarkieren->setChecked(Termin->FMarkieren);
        CBETFarbe->SetGPColor(Termin->FFarbe);
        HSBETMuster->SetForeground(Termin->FFarbe);
        HSBETMuster->SetValue(Termin->FMuster);
    } else {
        // The cleared state is today 00:00 for begin and end with an empty text, which Pruefe
        // would refuse at its first test.
        const TDateTime heute = DateToDateTime(TClock::Today());
        EdtETText->clear();
        DTPETBeginnDate->SetDate(heute);
        DTPETBeginnTime->setTime(QTime(0, 0));
        DTPETEndeDate->SetDate(heute);
        DTPETEndeTime->setTime(QTime(0, 0));
        for (TMyCheckBox *haken : {CBETGanztaegig, CBETEndeOffen, CBETAnzeigen, CBETMarkieren})
            haken->setChecked(false);
        CBETFarbe->SetInnerColor(clBtnFace);
        CBETFarbe->SetInnerAlpha(255);
        HSBETMuster->setCurrentIndex(-1);
    }
    Freigabe(FAktiv);
}

// The floor drops a time part the date picker may carry, so the time of day is not counted twice.
TDateTime TETerminEingaben::Beginn() const
{
    return std::floor(DTPETBeginnDate->Date()) + ZeitVon(DTPETBeginnTime);
}

// The time field counts even while "ganztägig" has disabled it.
TDateTime TETerminEingaben::Ende() const
{
    return std::floor(DTPETEndeDate->Date()) + ZeitVon(DTPETEndeTime);
}

bool TETerminEingaben::Pruefe(TExtDialog &MsgNameLeer, bool OffenesEnde)
{
    // Blanks alone count as empty, but the trimming serves this test only; Schreibe stores the
    // text as typed.
    if (EdtETText->text().trimmed().isEmpty()) {
        MsgNameLeer.Execute();
        EdtETText->setFocus();
        return false;
    }
    // The days are compared first and without exemption, so an all-day or open-ended appointment
    // cannot end on an earlier day either. The message then names just the dates.
    const TDateTime beginnTag = std::floor(DTPETBeginnDate->Date());
    const TDateTime endeTag = std::floor(DTPETEndeDate->Date());
    if (endeTag < beginnTag) {
        MsgZeitFehler->ExecuteParams({KurzDatum(endeTag), KurzDatum(beginnTag)});
        DTPETEndeDate->setFocus();
        return false;
    }
    const TDateTime beginn = Beginn();
    const TDateTime ende = Ende();
    // An all-day appointment from 10 May 00:00 to 10 May 00:00 passes. A ticked "offen" exempts
    // nothing when the caller passes OffenesEnde as false.
    const bool ausgenommen
        = CBETGanztaegig->isChecked() || (OffenesEnde && CBETEndeOffen->isChecked());
    // Equal moments are refused too, such as 10:00 to 10:00 on one day. The date is part of the
    // comparison, so 18:00 to 08:00 on the next day is accepted.
    if (!ausgenommen && ende <= beginn) {
        MsgZeitFehler->ExecuteParams({KurzDatum(ende) + QLatin1Char(' ') + KurzZeit(ende),
                                      KurzDatum(beginn) + QLatin1Char(' ') + KurzZeit(beginn)});
        DTPETEndeTime->setFocus();
        return false;
    }
    // The question comes last, when the hard checks have passed, and only for a begin before now.
    // An answer other than mrYes returns the user to the begin date.
    if (beginn < TClock::NowValue() && DlgInVergangenheit->Execute() != mrYes) {
        DTPETBeginnDate->setFocus();
        return false;
    }
    return true;
}

// Values of disabled controls are written as well, so colour and hatch survive while "Markieren:"
// is off, and the times while "ganztägig" is on.
void TETerminEingaben::Schreibe(TETerminInfo &Termin) const
{
    Termin.FText = EdtETText->text();
    Termin.FAnzeigen = CBETAnzeigen->isChecked();
    Termin.FMarkieren = CBETMarkieren->isChecked();
    Termin.FFarbe = CBETFarbe->GPColor();
    Termin.FMuster = HSBETMuster->Value();
    Termin.FBeginn = Beginn();
    Termin.FEnde = Ende();
    Termin.FGanztaegig = CBETGanztaegig->isChecked();
    Termin.FEndeOffen = CBETEndeOffen->isChecked();
}

// Remembers Aktiv for the toggle handlers and for Lade. Text, dates, month buttons and the other
// boxes are not switched here.
void TETerminEingaben::Freigabe(bool Aktiv)
{
    FAktiv = Aktiv;
    const bool zeiten = Aktiv && !CBETGanztaegig->isChecked();
    DTPETBeginnTime->setEnabled(zeiten);
    DTPETEndeTime->setEnabled(zeiten);
    CBETEndeOffen->setEnabled(zeiten);
    const bool farbe = Aktiv && CBETMarkieren->isChecked();
    CBETFarbe->SetEnabled(farbe);
    HSBETMuster->setEnabled(farbe);
}

} // namespace opv

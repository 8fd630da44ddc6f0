/*
 * Fills a grid with the controls for one period and carries its values between them and a
 * TFerienUrlaub. Lade puts a period into the controls and Speichere writes them back; the period
 * itself is not kept, so nothing reaches it until Speichere is called. In between, a changed day
 * or growth box leads to ZeigeZeitraum, which has Markiert work out the marked days and shows
 * them. The day handlers also keep the first day from lying after the last, and FLaedt holds them
 * back while Lade is writing.
 */
#include "dialogs/data/ZeitraumEingaben.h"

#include "calendar/OPV_FerienUrlaub.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/TerminFormate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace opv {

// Takes rows 0 to 5 and columns 0 to 4 of Raster, so further rows of the caller start at 6. Parent
// becomes the owner of this object and of the controls made here.
TZeitraumEingaben::TZeitraumEingaben(QWidget *Parent,
                                     QGridLayout *Raster,
                                     std::function<void(TStaat &, TOrgEinheit &)> Gebiet)
    : QObject(Parent)
    , FGebiet(std::move(Gebiet))
{
    EdtName = new QLineEdit(Parent);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    Raster->addWidget(new QLabel(QStringLiteral("Name:"), Parent), 0, 0);
    Raster->addWidget(EdtName, 0, 1, 1, 4);
    CBAnzeigen
        = NeuerHaken(Parent, QStringLiteral("CBAnzeigen"), QStringLiteral("Anzeigen:"), true);
    CBFarbe = new TOrvColorBox(Parent);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->setFixedSize(80, 24);
    MitFarbDialog(*CBFarbe);
    auto *farbe = new QHBoxLayout();
    farbe->addWidget(CBAnzeigen);
    farbe->addSpacing(16);
    farbe->addWidget(new QLabel(QStringLiteral("Farbe:"), Parent));
    farbe->addWidget(CBFarbe);
    farbe->addStretch(1);
    Raster->addLayout(farbe, 1, 0, 1, 5);

    // Picker and Btn are references to the member pointers, so the call that builds a row also
    // sets the members the handlers below use.
    const auto tag = [&](const char *Name, const char *Knopf, TDateTimePicker *&Picker,
                         TImgSpeedBtn *&Btn, const QString &Text, int Zeile) {
        Picker = new TDateTimePicker(Parent);
        Picker->setObjectName(QString::fromLatin1(Name));
        Btn = MonatKnopf(Parent, QString::fromLatin1(Knopf));
        Raster->addWidget(new QLabel(Text, Parent), Zeile, 0);
        Raster->addWidget(Picker, Zeile, 1);
        Raster->addWidget(Btn, Zeile, 2);
    };
    tag("DTPStart", "BtnStart", DTPStart, BtnStart, QStringLiteral("Erster Tag:"), 2);
    tag("DTPEnde", "BtnEnde", DTPEnde, BtnEnde, QStringLiteral("Letzter Tag:"), 3);
    CBBrutto = new TMultilineCheckBox(Parent);
    CBBrutto->setObjectName(QStringLiteral("CBBrutto"));
    CBBrutto->setText(QStringLiteral("Direkt anschließende Samstage, Sonntage und Feiertage\n"
                                     "werden automatisch mitmarkiert:"));
    Raster->addWidget(CBBrutto, 4, 0, 1, 5);
    TxtZeitraum = new TInfoLabel(Parent);
    TxtZeitraum->setObjectName(QStringLiteral("TxtZeitraum"));
    Raster->addWidget(new QLabel(QStringLiteral("Markierter Zeitraum:"), Parent), 5, 0);
    Raster->addWidget(TxtZeitraum, 5, 1, 1, 4);
    Raster->setColumnStretch(4, 1);

    DTPStart->OnChange = [this](QObject *) {
        StartGeaendert();
    };
    DTPEnde->OnChange = [this](QObject *) {
        EndeGeaendert();
    };
    BtnStart->OnClick = [this](QObject *) {
        TDateTime tag = DTPStart->Date();
        if (TDlgDatumMonat::Execute(BtnStart, tag)) {
            // StartGeaendert is called by hand so that the last day and the shown period follow
            // whether or not SetDate raises OnChange. A second run changes nothing, because the
            // days are in order by then.
            DTPStart->SetDate(tag);
            StartGeaendert();
        }
    };
    BtnEnde->OnClick = [this](QObject *) {
        TDateTime tag = DTPEnde->Date();
        if (TDlgDatumMonat::Execute(BtnEnde, tag)) {
            DTPEnde->SetDate(tag);
            EndeGeaendert();
        }
    };
    // clicked comes only from the user, unlike a signal for each change of state, so Lade can set
    // the box without starting a calculation.
    connect(CBBrutto, &QCheckBox::clicked, this, [this] { ZeigeZeitraum(); });
}

void TZeitraumEingaben::StartGeaendert()
{
    if (FLaedt)
        return;
    // Whole days are compared, so two times on the same day count as equal. With first day 45012
    // and last day 45010 the last day moves to 45012. If that raises the other picker's OnChange,
    // EndeGeaendert finds the days equal and moves nothing back.
    if (std::floor(DTPStart->Date()) > std::floor(DTPEnde->Date()))
        DTPEnde->SetDate(std::floor(DTPStart->Date()));
    ZeigeZeitraum();
}

void TZeitraumEingaben::EndeGeaendert()
{
    if (FLaedt)
        return;
    // The mirror case: the day just edited wins and the other follows. First day 45010 and last
    // day 45008 become 45008 for both, a period of one day.
    if (std::floor(DTPEnde->Date()) < std::floor(DTPStart->Date()))
        DTPStart->SetDate(std::floor(DTPEnde->Date()));
    ZeigeZeitraum();
}

void TZeitraumEingaben::Lade(const TFerienUrlaub *Zeitraum)
{
    // Without this flag the first SetDate below could move the other day and show a period made of
    // one new and one old day.
    FLaedt = true;
    if (Zeitraum) {
        EdtName->setText(Zeitraum->FName);
        // An earlier call without a period leaves the box with three states; this returns it to
        // plain on and off.
        CBAnzeigen->setTristate(false);
        CBAnzeigen->setChecked(Zeitraum->FAnzeigen);
        CBFarbe->SetGPColor(Zeitraum->FFarbe);
        CBBrutto->setTristate(false);
        CBBrutto->setChecked(Zeitraum->FBrutto);
        DTPStart->SetDate(Zeitraum->StartDate());
        DTPEnde->SetDate(Zeitraum->EndeDate());
        FLaedt = false;
        ZeigeZeitraum();
        return;
    }
    EdtName->clear();
    // With no period loaded the boxes show the middle state, neither on nor off. Speichere would
    // store that as false, since it accepts only Qt::Checked.
    for (QCheckBox *box : std::initializer_list<QCheckBox *> {CBAnzeigen, CBBrutto}) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    CBFarbe->SetGPColor(0);
    DTPStart->SetDate(0);
    DTPEnde->SetDate(0);
    TxtZeitraum->SetCaption(QString());
    FLaedt = false;
}

void TZeitraumEingaben::Speichere(TFerienUrlaub &Zeitraum) const
{
    Zeitraum.FName = EdtName->text();
    Zeitraum.FAnzeigen = CBAnzeigen->checkState() == Qt::Checked;
    Zeitraum.FFarbe = CBFarbe->GPColor();
    Zeitraum.FBrutto = CBBrutto->checkState() == Qt::Checked;
    // The time part of the picker's value is dropped, so the period holds whole days.
    Zeitraum.SetStartDate(std::floor(DTPStart->Date()));
    Zeitraum.SetEndeDate(std::floor(DTPEnde->Date()));
}

void TZeitraumEingaben::Markiert(TDateTime Start,
                                 TDateTime Ende,
                                 bool Brutto,
                                 TStaat Staat,
                                 TOrgEinheit Einheit,
                                 TDateTime &MarkStart,
                                 TDateTime &MarkEnde)
{
    // The calculation runs on a temporary period, so the marked days can be shown for values that
    // have not been saved.
    TFerienUrlaub zeitraum;
    zeitraum.SetStartDate(std::floor(Start));
    zeitraum.SetEndeDate(std::floor(Ende));
    zeitraum.FBrutto = Brutto;
    zeitraum.FAnzeigen = true;
    // The holidays of each end's own year come with the lookup.
    zeitraum.UpdateStartEnde(Staat, Einheit);
    MarkStart = zeitraum.FMarkStart;
    MarkEnde = zeitraum.FMarkEnde;
}

void TZeitraumEingaben::ZeigeZeitraum()
{
    // These values stand when no FGebiet was given. The callback is asked on each call, so a
    // changed country or unit takes effect the next time the period is shown.
    TStaat staat = st_DE;
    TOrgEinheit einheit = OE_XY;
    if (FGebiet)
        FGebiet(staat, einheit);
    TDateTime start = 0;
    TDateTime ende = 0;
    Markiert(DTPStart->Date(), DTPEnde->Date(), CBBrutto->checkState() == Qt::Checked, staat,
             einheit, start, ende);
    TxtZeitraum->SetCaption(KurzDatum(start) + QStringLiteral(" - ") + KurzDatum(ende));
}

} // namespace opv

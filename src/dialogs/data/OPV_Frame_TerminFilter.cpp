/*
 * Shows the appointments of one group as a checkable list and narrows it by date, duration and the
 * all-day flag. A changed condition leads to Neu, which reads the controls through Bedingungen,
 * tests the group's appointments with Erfuellt and builds the rows anew. The rows carry pointers
 * into the collection given to FillListBox, and a check mark is written straight into the
 * appointment, so marks outlive a rebuild. Freigabe keeps the inputs enabled in step with their
 * check boxes. FUpdating silences the item and duration handlers during a rebuild, and OnChange
 * tells the host once it is done.
 */
#include "dialogs/data/OPV_Frame_TerminFilter.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/TerminFormate.h"
#include "props/FrameEingaben.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace opv {

namespace {

// The item data under this role is the address of the row's appointment, stored as a quintptr. Neu
// writes it and TerminVon reads it back, so both must agree on that type.
constexpr int TerminRolle = Qt::UserRole;

// The row does not own the appointment. The pointer holds just as long as the collection keeps
// that object, so the list has to be rebuilt once appointments are removed from it.
TETerminInfo *TerminVon(const QListWidgetItem *Item)
{
    return reinterpret_cast<TETerminInfo *>(Item->data(TerminRolle).value<quintptr>());
}

TIntInput *DauerEingabe(QWidget *Parent, const char *Name, int32_t Max, int32_t Wert, bool Wrap)
{
    auto *eingabe = new TIntInput(Parent);
    eingabe->setObjectName(QString::fromLatin1(Name));
    eingabe->SetMin(0);
    eingabe->SetMax(Max);
    eingabe->SetValue(Wert);
    eingabe->SetWrap(Wrap);
    eingabe->setFixedSize(56, 22);
    return eingabe;
}

// The three inputs of a duration in a row with their unit words.
TOrvPanel *DauerPanel(QWidget *Parent,
                      const char *Name,
                      const char *Prefix,
                      int32_t Tage,
                      TIntInput *&T,
                      TIntInput *&S,
                      TIntInput *&M)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->BevelOuter = bvNone;
    auto *zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(18, 0, 0, 0);
    const QString prefix = QString::fromLatin1(Prefix);
    // Days stop at 99999 and do not wrap; hours (0 to 23) and minutes (0 to 59) do, which lets the
    // handlers below carry into the next larger unit.
    T = DauerEingabe(panel, (prefix + QLatin1Char('T')).toLatin1().constData(), 99999, Tage, false);
    S = DauerEingabe(panel, (prefix + QLatin1Char('S')).toLatin1().constData(), 23, 0, true);
    M = DauerEingabe(panel, (prefix + QLatin1Char('M')).toLatin1().constData(), 59, 0, true);
    zeile->addWidget(T);
    zeile->addWidget(new QLabel(QStringLiteral("Tage"), panel));
    zeile->addWidget(S);
    zeile->addWidget(new QLabel(QStringLiteral("Stunden"), panel));
    zeile->addWidget(M);
    zeile->addWidget(new QLabel(QStringLiteral("Minuten"), panel));
    zeile->addStretch(1);
    // A wrapping minutes input carries into the hours, a wrapping hours input into the days.
    M->OnWrap = [S](QObject *, int32_t wert) {
        // A value above 59, such as 60, means the input ran over the top and adds an hour;
        // anything else counts as running under 0 and takes one away.
        if (wert > 59)
            S->ValueInc();
        else
            S->ValueDec();
    };
    // The handlers copy the pointers S and T, so they can be made only after DauerEingabe has
    // filled these reference parameters. The days input gets no handler, as there is no larger
    // unit to carry into.
    S->OnWrap = [T](QObject *, int32_t wert) {
        if (wert > 23)
            T->ValueInc();
        else
            T->ValueDec();
    };
    return panel;
}

int64_t Minuten(const TIntInput *T, const TIntInput *S, const TIntInput *M)
{
    // 1 day, 2 hours and 30 minutes give 1440 + 120 + 30 = 1590. The factors are widened to 64
    // bits first, to match the type TerminMinuten returns.
    return int64_t(T->Value()) * 1440 + int64_t(S->Value()) * 60 + M->Value();
}

} // namespace

int64_t TerminMinuten(const TETerminInfo &Termin)
{
    // Date values count days as floating point, so 09:00 to 10:30 is 0.0625 days, or 5,400,000 ms,
    // or 90 minutes. Rounding to milliseconds comes before the whole division: a difference a hair
    // under 90 minutes would otherwise be cut to 89. The absolute value gives a swapped begin and
    // end a positive length.
    const int64_t ms = int64_t(Round(std::fabs(Termin.FEnde - Termin.FBeginn) * MSecsPerDay));
    return ms / 60000;
}

bool TTerminFilterBedingungen::Erfuellt(const TETerminInfo &Termin) const
{
    // Without a set condition the limits still hold their zero defaults, which hardly any
    // appointment would pass, so they must not be tested.
    if (!Gesetzt)
        return true;
    if ((NurGanztaegig && !Termin.FGanztaegig) || (KeineGanztaegig && Termin.FGanztaegig))
        return false;
    // The whole appointment has to lie between the limits: one that began before VonDatum is
    // dropped even if it is still running.
    if (Termin.FBeginn < VonDatum || Termin.FEnde > BisDatum)
        return false;
    const int64_t minuten = TerminMinuten(Termin);
    // Both limits are inclusive: with a minimum of 60, an appointment of exactly one hour is
    // listed.
    return minuten >= MinMinuten && minuten <= MaxMinuten;
}

QString TerminFilterText(const TETerminInfo &Termin)
{
    QString text;
    text.reserve(40 + Termin.FText.size());
    AppendKurzDatum(text, Termin.FBeginn);
    if (Termin.FGanztaegig) {
        // Cutting off the time of day compares calendar days, so the end date is written only if
        // the appointment reaches into a later day.
        if (std::floor(Termin.FEnde) > std::floor(Termin.FBeginn)) {
            text += QStringLiteral(" - ");
            AppendKurzDatum(text, Termin.FEnde);
        }
        text += QStringLiteral(": [ganztägig] ");
    } else {
        text += QLatin1Char(' ');
        AppendZeit(text, Termin.FBeginn, false);
        text += QStringLiteral(" - ");
        // A timed appointment within one day names its date once and then both times; one that
        // crosses midnight repeats the date before the end time.
        if (std::floor(Termin.FEnde) != std::floor(Termin.FBeginn)) {
            AppendKurzDatum(text, Termin.FEnde);
            text += QLatin1Char(' ');
        }
        AppendZeit(text, Termin.FEnde, false);
        text += QStringLiteral(": ");
    }
    text += Termin.FText;
    return text;
}

TFraOPVTerminFilter::TFraOPVTerminFilter(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraTerminFilter"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    LbAusgewTermine = new TFormatLabel(this);
    LbAusgewTermine->setObjectName(QStringLiteral("LbAusgewTermine"));
    LbAusgewTermine->SetFormat(QStringLiteral("Nur die ausgewählten Termine %s:"));
    LbAusgewTermine->Values({QString()});
    haupt->addWidget(LbAusgewTermine);
    RBAlleTermine = new TMyRadioButton(this);
    RBAlleTermine->setObjectName(QStringLiteral("RBAlleTermine"));
    RBAlleTermine->setText(QStringLiteral("Alle Termine"));
    RBAlleTermine->setChecked(true);
    RBNurTermine = new TMyRadioButton(this);
    RBNurTermine->setObjectName(QStringLiteral("RBNurTermine"));
    RBNurTermine->setText(QStringLiteral("Nur Termine, die folgende Bedingungen erfüllen:"));
    haupt->addWidget(RBAlleTermine);
    haupt->addWidget(RBNurTermine);

    PnNurTermine = new TOrvPanel(this);
    PnNurTermine->setObjectName(QStringLiteral("PnNurTermine"));
    auto *raster = new QGridLayout(PnNurTermine);
    raster->setContentsMargins(18, 4, 4, 4);
    const auto box = [&](const char *name, const char *text) {
        auto *b = new TMyCheckBox(PnNurTermine);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        return b;
    };
    const auto datum = [&](const char *name, const char *knopf, TDateTimePicker *&picker,
                           TImgSpeedBtn *&button) {
        picker = new TDateTimePicker(PnNurTermine);
        picker->setObjectName(QString::fromLatin1(name));
        // The pickers start at today. Their OnChange is attached further down, so setting this
        // value does not start a rebuild while the controls are still being made.
        picker->SetDate(DateToDateTime(TClock::Today()));
        button = MonatKnopf(PnNurTermine, QString::fromLatin1(knopf));
    };
    CBKeineAlten = box("CBKeineAlten", "Keine Termine in der Vergangenheit");
    CBKeineAlten->setChecked(true);
    CBNurAbDemDatum = box("CBNurAbDemDatum", "Nur Termine ab dem");
    datum("DTPAbDemDatum", "BtnAbDemDatum", DTPAbDemDatum, BtnAbDemDatum);
    CBNurBisZumDatum = box("CBNurBisZumDatum", "Nur Termine bis zum");
    datum("DTPBisZumDatum", "BtnBisZumDatum", DTPBisZumDatum, BtnBisZumDatum);
    CBNurDauerAb = new TMultilineCheckBox(PnNurTermine);
    CBNurDauerAb->setObjectName(QStringLiteral("CBNurDauerAb"));
    CBNurDauerAb->SetCaption(QStringLiteral("Nur Termine ab einer Dauer von"));
    PnDauerAb
        = DauerPanel(PnNurTermine, "PnDauerAb", "IIDauerAb", 0, IIDauerAbT, IIDauerAbS, IIDauerAbM);
    CBNurDauerBis = new TMultilineCheckBox(PnNurTermine);
    CBNurDauerBis->setObjectName(QStringLiteral("CBNurDauerBis"));
    CBNurDauerBis->SetCaption(QStringLiteral("Nur Termine bis zu einer Dauer von"));
    PnDauerBis = DauerPanel(PnNurTermine, "PnDauerBis", "IIDauerBis", 1, IIDauerBisT, IIDauerBisS,
                            IIDauerBisM);
    CBNurGanztaegig = box("CBNurGanztaegig", "Nur ganztägige Termine");
    CBNichtGanztaegig = box("CBNichtGanztaegig", "Keine ganztägige Termine");
    raster->addWidget(CBKeineAlten, 0, 0, 1, 3);
    raster->addWidget(CBNurAbDemDatum, 1, 0);
    raster->addWidget(DTPAbDemDatum, 1, 1);
    raster->addWidget(BtnAbDemDatum, 1, 2);
    raster->addWidget(CBNurBisZumDatum, 2, 0);
    raster->addWidget(DTPBisZumDatum, 2, 1);
    raster->addWidget(BtnBisZumDatum, 2, 2);
    raster->addWidget(CBNurDauerAb, 3, 0, 1, 3);
    raster->addWidget(PnDauerAb, 4, 0, 1, 3);
    raster->addWidget(CBNurDauerBis, 5, 0, 1, 3);
    raster->addWidget(PnDauerBis, 6, 0, 1, 3);
    raster->addWidget(CBNurGanztaegig, 7, 0, 1, 3);
    raster->addWidget(CBNichtGanztaegig, 8, 0, 1, 3);
    raster->setColumnStretch(3, 1);
    haupt->addWidget(PnNurTermine);

    LBTermine = new QListWidget(this);
    LBTermine->setObjectName(QStringLiteral("LBTermine"));
    LBTermine->setUniformItemSizes(true);
    haupt->addWidget(LBTermine, 1);

    MsgRangeError = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, MsgRangeError);

    const auto neu = [this] {
        Neu();
    };
    // The handlers use clicked, which Qt emits for a user's click but not for setChecked, so a
    // handler can clear another box without setting off that box's handler. Freigabe is not called
    // here, as it is registered as the panel's OnChange.
    connect(RBAlleTermine, &QRadioButton::clicked, this, [this] {
        PnNurTermine->SetEnabled(false);
        Neu();
    });
    connect(RBNurTermine, &QRadioButton::clicked, this, [this] {
        PnNurTermine->SetEnabled(true);
        Neu();
    });
    // This box and the one for a start date both set the lower date limit, so checking either
    // clears the other. Both may be off, which leaves the lower limit open.
    connect(CBKeineAlten, &QCheckBox::clicked, this, [this] {
        if (CBKeineAlten->isChecked())
            CBNurAbDemDatum->setChecked(false);
        Freigabe();
        Neu();
    });
    connect(CBNurAbDemDatum, &QCheckBox::clicked, this, [this] {
        if (CBNurAbDemDatum->isChecked())
            CBKeineAlten->setChecked(false);
        Freigabe();
        Neu();
    });
    for (QCheckBox *b :
         std::initializer_list<QCheckBox *> {CBNurBisZumDatum, CBNurDauerAb, CBNurDauerBis})
        connect(b, &QCheckBox::clicked, this, [this] {
            Freigabe();
            Neu();
        });
    // Together the two all-day boxes would exclude every appointment, so checking one clears the
    // other. Neither has inputs of its own, hence no Freigabe.
    connect(CBNurGanztaegig, &QCheckBox::clicked, this, [this] {
        if (CBNurGanztaegig->isChecked())
            CBNichtGanztaegig->setChecked(false);
        Neu();
    });
    connect(CBNichtGanztaegig, &QCheckBox::clicked, this, [this] {
        if (CBNichtGanztaegig->isChecked())
            CBNurGanztaegig->setChecked(false);
        Neu();
    });
    for (TDateTimePicker *picker : {DTPAbDemDatum, DTPBisZumDatum})
        picker->OnChange = [neu](QObject *) {
            neu();
        };
    for (TIntInput *eingabe :
         {IIDauerAbT, IIDauerAbS, IIDauerAbM, IIDauerBisT, IIDauerBisS, IIDauerBisM})
        eingabe->OnChangeValue = [this](QObject *) {
            if (!FUpdating)
                Neu();
        };
    // The month dialog works on a copy of the date; picker and list are touched only if Execute
    // reports success.
    BtnAbDemDatum->OnClick = [this](QObject *) {
        TDateTime tag = DTPAbDemDatum->Date();
        if (TDlgDatumMonat::Execute(DTPAbDemDatum, tag)) {
            DTPAbDemDatum->SetDate(tag);
            Neu();
        }
    };
    BtnBisZumDatum->OnClick = [this](QObject *) {
        TDateTime tag = DTPBisZumDatum->Date();
        if (TDlgDatumMonat::Execute(DTPBisZumDatum, tag)) {
            DTPBisZumDatum->SetDate(tag);
            Neu();
        }
    };
    connect(LBTermine, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { HakenGeaendert(item); });
    PnNurTermine->OnChange = [this](QObject *) {
        Freigabe();
    };
    // Matches the initial choice of all appointments. Freigabe then brings the date and duration
    // inputs to the same state.
    PnNurTermine->SetEnabled(false);
    Freigabe();
}

TFraOPVTerminFilter::~TFraOPVTerminFilter() = default;

void TFraOPVTerminFilter::Freigabe()
{
    // An input is usable only if the outer panel is enabled and its own box is checked. Whatever
    // changes either has to lead here.
    const bool an = PnNurTermine->Enabled();
    DTPAbDemDatum->setEnabled(an && CBNurAbDemDatum->isChecked());
    BtnAbDemDatum->setEnabled(an && CBNurAbDemDatum->isChecked());
    DTPBisZumDatum->setEnabled(an && CBNurBisZumDatum->isChecked());
    BtnBisZumDatum->setEnabled(an && CBNurBisZumDatum->isChecked());
    // Set through the panels, which pass the state to their inputs; a panel ignores a state it
    // has, so a disabled outer panel is followed first.
    PnDauerAb->SetEnabled(an && CBNurDauerAb->isChecked());
    PnDauerBis->SetEnabled(an && CBNurDauerBis->isChecked());
}

TTerminFilterBedingungen TFraOPVTerminFilter::Bedingungen() const
{
    // With all appointments chosen, the defaults go back untouched: Gesetzt is false and Erfuellt
    // accepts everything, whatever the disabled boxes say.
    TTerminFilterBedingungen b;
    if (!RBNurTermine->isChecked())
        return b;
    // The limits start wide open and the checked boxes narrow them, because Erfuellt tests all of
    // them once a single condition is set. A minimum of one hour alone gives MinMinuten 60 and
    // leaves the other limits open.
    b.VonDatum = 0;
    if (CBKeineAlten->isChecked()) {
        // Today's date is read anew at each rebuild and stands for midnight, so an appointment
        // from earlier today still counts as not past.
        b.VonDatum = DateToDateTime(TClock::Today());
        b.Gesetzt = true;
    } else if (CBNurAbDemDatum->isChecked()) {
        b.VonDatum = std::floor(DTPAbDemDatum->Date());
        b.Gesetzt = true;
    }
    b.BisDatum = EncodeDate(2999, 12, 31);
    if (CBNurBisZumDatum->isChecked()) {
        b.BisDatum = std::floor(DTPBisZumDatum->Date());
        b.Gesetzt = true;
    }
    // Far above the largest duration the inputs can give, 99999 days, 23 hours and 59 minutes, or
    // 143,999,999 minutes.
    b.MaxMinuten = std::numeric_limits<int32_t>::max();
    if (CBNurDauerAb->isChecked()) {
        b.MinMinuten = Minuten(IIDauerAbT, IIDauerAbS, IIDauerAbM);
        b.Gesetzt = true;
    }
    if (CBNurDauerBis->isChecked()) {
        b.MaxMinuten = Minuten(IIDauerBisT, IIDauerBisS, IIDauerBisM);
        b.Gesetzt = true;
    }
    b.NurGanztaegig = CBNurGanztaegig->isChecked();
    b.KeineGanztaegig = CBNichtGanztaegig->isChecked();
    // If the conditions are chosen but no box is checked, Gesetzt stays false and the list shows
    // the whole group.
    b.Gesetzt = b.Gesetzt || b.NurGanztaegig || b.KeineGanztaegig;
    return b;
}

void TFraOPVTerminFilter::FillListBox(TETermine *Termine, TTerminGruppe *Gruppe)
{
    // A null argument keeps the earlier value. The collection is read again at each filter change,
    // so it has to live until another replaces it; the group is only compared by address.
    if (Termine)
        FTermine = Termine;
    if (Gruppe)
        FGruppe = Gruppe;
    Neu();
}

void TFraOPVTerminFilter::Neu()
{
    const TTerminFilterBedingungen bedingungen = Bedingungen();
    // From here until the rows are in place, HakenGeaendert must not take a change for a user's
    // click and report it to the host.
    FUpdating = true;
    LBTermine->setUpdatesEnabled(false);
    LBTermine->clear();
    if (FTermine) {
        for (int32_t i = 0; i < FTermine->Count(); ++i) {
            TETerminInfo *termin = FTermine->GetInfo(i);
            // The mark of an appointment that is filtered out is left as it is, and shows again
            // when a later filter lets the appointment back in.
            if (termin->FGruppe != FGruppe || !bedingungen.Erfuellt(*termin))
                continue;
            auto *item = new QListWidgetItem(TerminFilterText(*termin));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(termin->FSelected ? Qt::Checked : Qt::Unchecked);
            item->setData(TerminRolle, QVariant::fromValue(reinterpret_cast<quintptr>(termin)));
            // The list takes ownership of the item, and the next clear() deletes it; the
            // appointment behind it is not affected.
            LBTermine->addItem(item);
        }
    }
    LBTermine->setUpdatesEnabled(true);
    FUpdating = false;
    LBTermine->setToolTip(QString());
    // Called after FUpdating is reset, so the host can already read the new list through Gelistet
    // and Ausgewaehlt. A handler must not call FillListBox without a stop of its own, since that
    // leads back here.
    if (OnChange)
        OnChange(this);
}

void TFraOPVTerminFilter::HakenGeaendert(QListWidgetItem *Item)
{
    if (FUpdating)
        return;
    // The row whose check changed, not the selected one: a click on a check box selects nothing.
    if (TETerminInfo *termin = TerminVon(Item))
        termin->FSelected = Item->checkState() == Qt::Checked;
    if (OnChange)
        OnChange(this);
}

std::vector<TETerminInfo *> TFraOPVTerminFilter::Gelistet() const
{
    // The pointers are the collection's own objects, not copies, so what the caller changes in
    // them is changed in the calendar data.
    std::vector<TETerminInfo *> termine;
    termine.reserve(size_t(LBTermine->count()));
    for (int i = 0; i < LBTermine->count(); ++i)
        termine.push_back(TerminVon(LBTermine->item(i)));
    return termine;
}

std::vector<TETerminInfo *> TFraOPVTerminFilter::Ausgewaehlt() const
{
    std::vector<TETerminInfo *> termine;
    // Goes by the visible rows: an appointment whose FSelected is set but which the filter hides
    // is not returned.
    for (int i = 0; i < LBTermine->count(); ++i)
        if (LBTermine->item(i)->checkState() == Qt::Checked)
            termine.push_back(TerminVon(LBTermine->item(i)));
    return termine;
}

} // namespace opv

/*
 * Builds the kind list and a stack of five input pages for a recurring rule, and keeps a bound
 * rule record in step with them. Lade puts a rule into the inputs while FLaedt is set; later edits
 * go through Schreibe, which reads the record, changes some fields and writes it back. A change of
 * kind runs through ArtGewechselt, which shows the matching page, carries over what both pages
 * have and stores the new page. FLaedt mutes the writing while the program itself sets inputs.
 * Until Binde has been called, edits change the widgets but reach no record.
 */
#include "dialogs/data/TerminRegelSeiten.h"

#include "base/Clock.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "dialogs/data/DatenDlgBausteine.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace opv {

namespace {

// The position is the kind's ordinal: CBArt gets the texts in this order, so its index is the
// stored Art, and SeiteDerArt is read with the same number. Reordering the texts would give stored
// rules another meaning.
const std::array<const char *, 7> ArtTexte {
    "Jeden ?. Wochentag",         "Alle ? Tage ab dem ...", "Alle ? Wochen ab dem ...",
    "Alle ? Monate ab dem ...",   "Jeden ?. des Monats",    "Jeden ?. <Wochentag> im Monat",
    "Der ?. <Wochentag> nach ..."};
// The page of each kind: kinds 1 to 3 share "AlleX".
constexpr std::array<int, 7> SeiteDerArt {0, 1, 1, 1, 2, 3, 4};

TIntInput *RegelZahl(QWidget *Parent, const QString &Name, int32_t Min, int32_t Max, bool AutoRange)
{
    auto *zahl = new TIntInput(Parent);
    zahl->setObjectName(Name);
    zahl->SetMin(Min);
    zahl->SetMax(Max);
    zahl->SetValue(Min);
    zahl->AutoRange = AutoRange;
    zahl->setFixedSize(56, 22);
    return zahl;
}

// Entry 0 stands for Monday: the rest of the code takes the index as the ISO weekday minus 1,
// while a rule's WTag holds the index plus 1.
TMyComboBox *WochentagListe(QWidget *Parent, const QString &Name)
{
    auto *box = new TMyComboBox(Parent);
    box->setObjectName(Name);
    for (int tag = 0; tag < 7; ++tag)
        box->addItem(WochentagName(tag));
    box->setCurrentIndex(0);
    return box;
}

QLabel *RegelWort(QWidget *Parent, const char *Text)
{
    return new QLabel(QString::fromUtf8(Text), Parent);
}

// Gives 1 for Monday to 7 for Sunday, as QDate counts; the time of day is cut off first.
int IsoWochentag(TDateTime Datum)
{
    return DateTimeToDate(std::floor(Datum)).dayOfWeek();
}

} // namespace

int32_t TageImMonat(int32_t Monat)
{
    // February has 28 days because the rule holds a day and a month but no year. A month of 13 is
    // read as 12 and gives 31.
    static constexpr std::array<int32_t, 12> tage {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return tage[size_t(std::clamp(Monat, 1, 12) - 1)];
}

TTerminRegelSeiten::TTerminRegelSeiten(QWidget *Parent, const QString &Kuerzel, int32_t AlleTageMin)
    : QObject(Parent)
    , FAlleTageMin(AlleTageMin)
{
    // Puts the dialog's short code in the middle of an object name: "CB", "WT" and "Art" give
    // "CBWTArt".
    const auto name = [&](const char *vorn, const char *hinten) {
        return QString::fromLatin1(vorn) + Kuerzel + QString::fromLatin1(hinten);
    };
    CBArt = new TMyComboBox(Parent);
    CBArt->setObjectName(name("CB", "Art"));
    for (const char *text : ArtTexte)
        CBArt->addItem(QString::fromUtf8(text));
    // A combo box selects its first item when it is filled, so the choice is cleared to start
    // without a kind. The handlers are connected further down and do not see this.
    CBArt->setCurrentIndex(-1);
    Notebook2 = new QStackedWidget(Parent);
    Notebook2->setObjectName(QStringLiteral("Notebook2"));
    // The order of these calls fixes the page numbers 0 to 4 that SeiteDerArt, Anzahl,
    // SchreibeSeite and ArtGewechselt rely on. A new page belongs at the end, or those have to
    // change with it.
    const auto seite = [&](const char *seitenName) {
        auto *s = new QWidget(Notebook2);
        s->setObjectName(QString::fromLatin1(seitenName));
        Notebook2->addWidget(s);
        return s;
    };

    QWidget *jedenWoTag = seite("JedenWoTag");
    IIJedenWoTag = RegelZahl(jedenWoTag, QStringLiteral("IIJedenWoTag"), 1, 4, true);
    CBJedenWoTag = WochentagListe(jedenWoTag, QStringLiteral("CBJedenWoTag"));
    DTPJedenWoTag = new TDateTimePicker(jedenWoTag);
    DTPJedenWoTag->setObjectName(QStringLiteral("DTPJedenWoTag"));
    BtnJedenWoTag = MonatKnopf(jedenWoTag, QStringLiteral("BtnJedenWoTag"));
    {
        auto *v = new QVBoxLayout(jedenWoTag);
        auto *z1 = new QHBoxLayout();
        z1->addWidget(RegelWort(jedenWoTag, "Jeden"));
        z1->addWidget(IIJedenWoTag);
        z1->addWidget(RegelWort(jedenWoTag, "."));
        z1->addWidget(CBJedenWoTag);
        z1->addStretch(1);
        auto *z2 = new QHBoxLayout();
        z2->addWidget(RegelWort(jedenWoTag, "ab dem"));
        z2->addWidget(DTPJedenWoTag);
        z2->addWidget(BtnJedenWoTag);
        z2->addStretch(1);
        v->addLayout(z1);
        v->addLayout(z2);
        v->addStretch(1);
    }

    QWidget *alleX = seite("AlleX");
    IIAlleX = RegelZahl(alleX, QStringLiteral("IIAlleX"), 1, 52, true);
    LbAlle = new QLabel(QStringLiteral("Wochen"), alleX);
    LbAlle->setObjectName(name("Lb", "Alle"));
    DTPAbDatum = new TDateTimePicker(alleX);
    DTPAbDatum->setObjectName(name("DTP", "AbDatum"));
    BtnAbDatum = MonatKnopf(alleX, name("Btn", "AbDatum"));
    {
        // This layout is kept in a member and gets no closing stretch, so rows added later sit
        // directly below the date.
        AlleXLayout = new QVBoxLayout(alleX);
        auto *z1 = new QHBoxLayout();
        z1->addWidget(RegelWort(alleX, "Alle"));
        z1->addWidget(IIAlleX);
        z1->addWidget(LbAlle);
        z1->addStretch(1);
        auto *z2 = new QHBoxLayout();
        z2->addWidget(RegelWort(alleX, "ab dem"));
        z2->addWidget(DTPAbDatum);
        z2->addWidget(BtnAbDatum);
        z2->addStretch(1);
        AlleXLayout->addLayout(z1);
        AlleXLayout->addLayout(z2);
    }

    QWidget *jedenXTag = seite("JedenXTag");
    IIJedenX = RegelZahl(jedenXTag, name("II", "JedenX"), 1, 30, true);
    {
        auto *z = new QHBoxLayout(jedenXTag);
        z->addWidget(RegelWort(jedenXTag, "Jeden"));
        z->addWidget(IIJedenX);
        z->addWidget(RegelWort(jedenXTag, ". des Monats"));
        z->addStretch(1);
    }

    QWidget *jedenXWoTag = seite("JedenXWoTag");
    IIJedenXWoTag = RegelZahl(jedenXWoTag, name("II", "JedenXWoTag"), 1, 7, true);
    CBWXTag = WochentagListe(jedenXWoTag, name("CB", "WXTag"));
    {
        auto *z = new QHBoxLayout(jedenXWoTag);
        z->addWidget(RegelWort(jedenXWoTag, "Jeden"));
        z->addWidget(IIJedenXWoTag);
        z->addWidget(RegelWort(jedenXWoTag, "."));
        z->addWidget(CBWXTag);
        z->addWidget(RegelWort(jedenXWoTag, "des Monats"));
        z->addStretch(1);
    }

    QWidget *derXTag = seite("DerXTag");
    IIDerXTag = RegelZahl(derXTag, name("II", "DerXTag"), 1, 4, true);
    CBWYTag = WochentagListe(derXTag, name("CB", "WYTag"));
    // Day and month of the reference date; the month is held to 1 to 12, and the day's maximum
    // follows the month.
    IITag = RegelZahl(derXTag, name("II", "Tag"), 1, 31, false);
    IIMonat = RegelZahl(derXTag, name("II", "Monat"), 1, 12, false);
    {
        auto *v = new QVBoxLayout(derXTag);
        auto *z1 = new QHBoxLayout();
        z1->addWidget(RegelWort(derXTag, "Der "));
        z1->addWidget(IIDerXTag);
        z1->addWidget(RegelWort(derXTag, "."));
        z1->addWidget(CBWYTag);
        z1->addWidget(RegelWort(derXTag, "des Monats"));
        z1->addStretch(1);
        auto *z2 = new QHBoxLayout();
        z2->addWidget(RegelWort(derXTag, "nach dem "));
        z2->addWidget(IITag);
        z2->addWidget(RegelWort(derXTag, "."));
        z2->addWidget(IIMonat);
        z2->addWidget(RegelWort(derXTag, "."));
        z2->addStretch(1);
        v->addLayout(z1);
        v->addLayout(z2);
        v->addStretch(1);
    }
    // A hidden stack also means that there is no earlier page; ArtGewechselt then carries nothing
    // over.
    Notebook2->hide();

    // Index -1 means no kind and is passed over, since it has no page. While Lade runs, it calls
    // ArtGewechselt itself, without writing.
    connect(CBArt, &QComboBox::currentIndexChanged, this, [this](int art) {
        if (!FLaedt && art >= 0)
            ArtGewechselt(art, true);
    });
    // The five counts share the one field XValue, so the last one edited decides it. A change of
    // kind stores the new page's count again.
    for (TIntInput *zahl : {IIJedenWoTag, IIAlleX, IIJedenX, IIJedenXWoTag, IIDerXTag})
        zahl->OnChangeValue = [this, zahl](QObject *) {
            Schreibe([zahl](TRegelWerte &w) { w.XValue = zahl->Value(); });
        };
    connect(CBJedenWoTag, &QComboBox::currentIndexChanged, this, [this] { WochentagJedenWoTag(); });
    DTPJedenWoTag->OnChange = [this](QObject *) {
        DatumJedenWoTag();
    };
    DTPAbDatum->OnChange = [this](QObject *) {
        Schreibe([this](TRegelWerte &w) { w.StartDatum = std::floor(DTPAbDatum->Date()); });
    };
    // Index 0 is stored as 1 for Monday, index 6 as 7 for Sunday.
    for (TMyComboBox *box : {CBWXTag, CBWYTag})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            Schreibe([box](TRegelWerte &w) { w.WTag = uint16_t(box->currentIndex() + 1); });
        });
    IITag->OnChangeValue = [this](QObject *) {
        Schreibe([this](TRegelWerte &w) { w.Tag = uint16_t(IITag->Value()); });
    };
    IIMonat->OnChangeValue = [this](QObject *) {
        MonatGeaendert();
    };
    BtnJedenWoTag->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPJedenWoTag);
    };
    BtnAbDatum->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPAbDatum);
    };
}

// Reads the whole rule, lets Aendern change its fields and writes it all back, so fields that
// Aendern leaves alone keep their values. Nothing happens during loading or while no record is
// bound.
void TTerminRegelSeiten::Schreibe(const std::function<void(TRegelWerte &)> &Aendern)
{
    if (FLaedt || !FLies || !FSchreibe)
        return;
    TRegelWerte werte = FLies();
    Aendern(werte);
    FSchreibe(werte);
}

int32_t TTerminRegelSeiten::Anzahl() const
{
    switch (Notebook2->currentIndex()) {
    case 0:
        return IIJedenWoTag->Value();
    case 1:
        return IIAlleX->Value();
    case 2:
        return IIJedenX->Value();
    case 3:
        return IIJedenXWoTag->Value();
    default:
        return IIDerXTag->Value();
    }
}

// Works through the signal of CBArt: a new index runs ArtGewechselt with writing. Setting the kind
// that is already selected emits no signal and so writes nothing.
void TTerminRegelSeiten::SetArt(int32_t Art)
{
    CBArt->setCurrentIndex(Art);
}

// Stores the kind together with the values of its page in one write. Fields without an input on
// that page keep their old values: a change from kind 5 to kind 2 sets XValue and StartDatum but
// leaves WTag. CBArt must have a selection, because its index is used to look up the page.
void TTerminRegelSeiten::SchreibeSeite()
{
    const int32_t art = CBArt->currentIndex();
    Schreibe([this, art](TRegelWerte &w) {
        w.Art = art;
        switch (SeiteDerArt[size_t(art)]) {
        case 0:
            w.XValue = IIJedenWoTag->Value();
            w.WTag = uint16_t(CBJedenWoTag->currentIndex() + 1);
            w.StartDatum = std::floor(DTPJedenWoTag->Date());
            break;
        case 1:
            w.XValue = IIAlleX->Value();
            w.StartDatum = std::floor(DTPAbDatum->Date());
            break;
        case 2:
            w.XValue = IIJedenX->Value();
            break;
        case 3:
            w.XValue = IIJedenXWoTag->Value();
            w.WTag = uint16_t(CBWXTag->currentIndex() + 1);
            break;
        default:
            w.XValue = IIDerXTag->Value();
            w.WTag = uint16_t(CBWYTag->currentIndex() + 1);
            w.Tag = uint16_t(IITag->Value());
            w.Monat = uint16_t(IIMonat->Value());
        }
    });
}

// Works in three steps: note the weekday and date of the page being left, switch and fill the new
// page with FLaedt set, then store the result if Schreiben is true. Lade passes false, as it only
// shows a rule.
void TTerminRegelSeiten::ArtGewechselt(int32_t Art, bool Schreiben)
{
    if (Art < 0 || Art > 6)
        return;
    // What the page shown before held.
    std::optional<int> wochentag;
    std::optional<TDateTime> datum;
    // isHidden tells whether hide was called on the stack itself, so the test also works before
    // the dialog is on screen.
    if (!Notebook2->isHidden()) {
        switch (Notebook2->currentIndex()) {
        case 0:
            wochentag = CBJedenWoTag->currentIndex();
            datum = DTPJedenWoTag->Date();
            break;
        case 1:
            datum = DTPAbDatum->Date();
            break;
        case 3:
            wochentag = CBWXTag->currentIndex();
            break;
        case 4:
            wochentag = CBWYTag->currentIndex();
            break;
        default:
            break;
        }
    }
    // The former value is kept and put back later, because Lade calls this with FLaedt already set
    // and must stay muted afterwards.
    const bool laedt = FLaedt;
    FLaedt = true;
    Notebook2->show();
    Notebook2->setCurrentIndex(SeiteDerArt[size_t(Art)]);
    if (Art == 0) {
        if (wochentag)
            CBJedenWoTag->setCurrentIndex(*wochentag);
        if (datum)
            DTPJedenWoTag->SetDate(*datum);
        // Date and weekday have to agree on this page. A weekday carried over wins and moves the
        // date within its week from Monday to Sunday: a Thursday (4) with index 0 goes back three
        // days to Monday, with index 6 forward three days to Sunday. Without one, the list follows
        // the date.
        const TDateTime tag = std::floor(DTPJedenWoTag->Date());
        if (wochentag)
            DTPJedenWoTag->SetDate(tag - (IsoWochentag(tag) - 1) + *wochentag);
        else
            CBJedenWoTag->setCurrentIndex(IsoWochentag(tag) - 1);
    } else if (Art <= 3) {
        // Kinds 1 to 3 use entries 0 to 2, so kind 2 shows "Wochen" and allows up to 52. The lower
        // limit differs for days alone, where the dialog sets it in the constructor.
        static const std::array<const char *, 3> worte {"Tage", "Wochen", "Monate"};
        static const std::array<int32_t, 3> maxima {365, 52, 12};
        IIAlleX->SetMin(Art == 1 ? FAlleTageMin : 1);
        IIAlleX->SetMax(maxima[size_t(Art - 1)]);
        LbAlle->setText(QString::fromLatin1(worte[size_t(Art - 1)]));
        if (datum)
            DTPAbDatum->SetDate(*datum);
    } else if (Art == 5 && wochentag) {
        CBWXTag->setCurrentIndex(*wochentag);
    } else if (Art == 6 && wochentag) {
        CBWYTag->setCurrentIndex(*wochentag);
    }
    // This has to come before the write, since Schreibe does nothing while FLaedt is set.
    FLaedt = laedt;
    if (Schreiben)
        SchreibeSeite();
    // Runs after the record has been written, so a listener finds the new kind there. It is also
    // called during Lade, before the loaded counts and dates are in the inputs.
    if (OnArtGeaendert)
        OnArtGeaendert(Art);
}

// The weekday leads and the date follows. With a Wednesday (3) and a choice of Friday (5), the
// date moves on by two days; with Monday (1), it goes back by two.
void TTerminRegelSeiten::WochentagJedenWoTag()
{
    if (FLaedt)
        return;
    const int gewaehlt = CBJedenWoTag->currentIndex() + 1;
    const TDateTime tag = std::floor(DTPJedenWoTag->Date());
    if (IsoWochentag(tag) != gewaehlt) {
        // Within the date's week from Monday to Sunday.
        FLaedt = true;
        DTPJedenWoTag->SetDate(tag - IsoWochentag(tag) + gewaehlt);
        FLaedt = false;
    }
    // Both fields go out in one write, so the record does not hold a weekday that contradicts its
    // start date.
    Schreibe([this, gewaehlt](TRegelWerte &w) {
        w.WTag = uint16_t(gewaehlt);
        w.StartDatum = std::floor(DTPJedenWoTag->Date());
    });
}

// The counterpart of WochentagJedenWoTag: here the date leads and the list follows. FLaedt is set
// around the change of the list, or its handler would start a write of its own.
void TTerminRegelSeiten::DatumJedenWoTag()
{
    if (FLaedt)
        return;
    const TDateTime tag = std::floor(DTPJedenWoTag->Date());
    FLaedt = true;
    CBJedenWoTag->setCurrentIndex(IsoWochentag(tag) - 1);
    FLaedt = false;
    Schreibe([tag](TRegelWerte &w) {
        w.WTag = uint16_t(IsoWochentag(tag));
        w.StartDatum = tag;
    });
}

// Fits the day to the new month and stores both. With day 31 and a change to month 4, the maximum
// becomes 30 and the day 30. A later change to a longer month raises the maximum but not the day.
void TTerminRegelSeiten::MonatGeaendert()
{
    const int32_t monat = std::clamp(IIMonat->Value(), 1, 12);
    const int32_t tage = TageImMonat(monat);
    IITag->SetMax(tage);
    if (IITag->Value() > tage)
        IITag->SetValue(tage);
    Schreibe([this, monat](TRegelWerte &w) {
        w.Monat = uint16_t(monat);
        w.Tag = uint16_t(IITag->Value());
    });
}

void TTerminRegelSeiten::Lade(const TRegelWerte *Werte)
{
    FLaedt = true;
    // These defaults are set for null as well, so that inputs do not keep values of an entry shown
    // earlier.
    DTPJedenWoTag->SetDate(EncodeDate(TClock::Today().year(), 1, 1));
    DTPAbDatum->SetDate(DateToDateTime(TClock::Today()));
    CBJedenWoTag->setCurrentIndex(0);
    IITag->SetMax(31);
    IITag->SetValue(1);
    IIMonat->SetValue(1);
    if (!Werte) {
        CBArt->setCurrentIndex(-1);
        Notebook2->hide();
        FLaedt = false;
        return;
    }
    // The kind is used as an index into SeiteDerArt, so an ordinal outside 0 to 6 is held to that
    // range.
    const int32_t art = std::clamp(Werte->Art, 0, 6);
    CBArt->setCurrentIndex(art);
    Notebook2->hide(); // nothing is carried over from the entry shown before
    // Called directly, since the handler of CBArt does nothing during loading and would not run at
    // all for an unchanged index.
    ArtGewechselt(art, false);
    FLaedt = true;
    // Turns 1 to 7 into the index 0 to 6; a stored 0 is shown as Monday.
    const int wochentag = std::clamp(int(Werte->WTag), 1, 7) - 1;
    IIJedenWoTag->SetValue(Werte->XValue);
    // The inputs of the other pages are filled too, so a kind picked later starts from the loaded
    // rule and not from leftovers.
    for (TMyComboBox *box : {CBJedenWoTag, CBWXTag, CBWYTag})
        box->setCurrentIndex(wochentag);
    DTPJedenWoTag->SetDate(Werte->StartDatum);
    DTPAbDatum->SetDate(Werte->StartDatum);
    for (TIntInput *zahl : {IIAlleX, IIJedenX, IIJedenXWoTag, IIDerXTag})
        zahl->SetValue(std::max(1, Werte->XValue));
    const int32_t monat = std::clamp(std::max<int32_t>(1, Werte->Monat), 1, 12);
    // The month comes first, then the day's maximum, then the day: the day is set against the
    // limit of its own month and not that of the rule shown before.
    IIMonat->SetValue(monat);
    IITag->SetMax(TageImMonat(monat));
    IITag->SetValue(std::max<int32_t>(1, Werte->Tag));
    FLaedt = false;
}

} // namespace opv

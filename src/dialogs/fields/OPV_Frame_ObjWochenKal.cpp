/*
 * Builds and runs the property frame for a week calendar field: a head with type, week offset and
 * standard button, above a stack with one page for the horizontal types and one for the vertical
 * ones. Controls are tied to the field by small lambdas that take the field as an argument, so
 * they keep working when another field is set. Regeln enables, hides and retitles controls, partly
 * from the field's values and partly from the ticks in the controls, so both must agree before it
 * runs. SeitenWechsel chooses the page for the type and ends in Regeln. Both use the controls
 * without null checks, so the pages have to be built first.
 */
#include "dialogs/fields/OPV_Frame_ObjWochenKal.h"

#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldText.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/KalZellTeile.h"
#include "props/FrameEingaben.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t WoKalHelpContext = 2200;
// Weeks the field may be shifted, from 371 days back to 742 days ahead. The limits serve twice: as
// the range of IIOffset and as the clamp in UpdateEntspricht, so the text and the input stay in
// step.
constexpr int32_t OffsetMin = -53;
constexpr int32_t OffsetMax = 106;

// Hands the control back with its own type, so that creating, naming and storing it fit into one
// expression. The name is read as Latin-1, so it should stay plain ASCII.
template<class T> T *Benannt(T *Control, const char *Name)
{
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

// A panel without a bevel, used to group controls invisibly. It also separates radio buttons: Qt
// makes auto-exclusive buttons exclude each other per parent widget, so two independent choices
// need two parents.
TOrvPanel *Platte(QWidget *Parent, const char *Name)
{
    auto *panel = Benannt(new TOrvPanel(Parent), Name);
    panel->BevelOuter = bvNone;
    return panel;
}

TOrvGroupBox *Gruppe(QWidget *Parent, const char *Name, const QString &Titel)
{
    auto *box = Benannt(new TOrvGroupBox(Parent), Name);
    box->setTitle(Titel);
    return box;
}

// Tells which of the two pages a type belongs to: full and half horizontal weeks share TSHorz, the
// other types go to TSVert.
bool Horizontal(int32_t Typ)
{
    return Typ == wktWocheHorz || Typ == wktHWocheHorz;
}

} // namespace

// Gives the first and last day of the week that lies Offset weeks after the given one. If the
// given week begins on 01.01.2024, an Offset of 2 adds 14 days and yields "15.01.2024 -
// 21.01.2024"; a negative Offset goes back.
QString WoKalWochenText(int32_t Woche, int32_t Jahr, int32_t Offset)
{
    QDate start = KalenderWocheBeginn(Woche, Jahr);
    // A week that cannot be resolved gives an empty text, which leaves the label blank.
    if (!start.isValid())
        return QString();
    // Widened before multiplying, so that a large Offset cannot overflow 32 bits.
    start = start.addDays(7 * int64_t(Offset));
    const QString format = QStringLiteral("dd.MM.yyyy");
    return start.toString(format) + QStringLiteral(" - ") + start.addDays(6).toString(format);
}

// The order matters: PCSeiten is the parent of both pages and must exist before BaueHorz and
// BaueVert, and Regeln comes last because it reaches into controls of both pages.
TFraObjWochenKal::TFraObjWochenKal(QWidget *Parent)
    : TWoKalFrame(Parent, false)
{
    setObjectName(QStringLiteral("FraObjWochenKal"));
    setProperty("HelpContext", WoKalHelpContext);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    BaueKopf(spalte);
    PCSeiten = Benannt(new QStackedWidget(this), "PCSeiten");
    spalte->addWidget(PCSeiten);
    BaueHorz();
    BaueVert();
    spalte->addStretch(1);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
    Regeln();
}

// Sets the week the offset is counted from. A Woche of 0 or less means none is given;
// UpdateEntspricht then works the week out from the page.
void TFraObjWochenKal::SetSeitenWoche(int32_t Woche, int32_t Jahr)
{
    FSeitenWoche = Woche;
    FSeitenJahr = Jahr;
    UpdateEntspricht();
}

// The field decides; without one the combo box does, so that a page can be chosen before a field
// is set.
int32_t TFraObjWochenKal::Typ() const
{
    return FFeld ? int32_t(FFeld->FKalenderType) : CBDarstArt->Value();
}

void TFraObjWochenKal::BaueKopf(QVBoxLayout *Spalte)
{
    auto *kopf = new QGridLayout;
    Spalte->addLayout(kopf);
    kopf->addWidget(WoKalLabel(QStringLiteral("Darstellungsart:"), this), 0, 0);
    CBDarstArt = Benannt(new TDataComboBox(this), "CBDarstArt");
    // The loop relies on the types being consecutive from wktWocheHorz to wktHWocheVert. The type
    // itself travels in the item's object pointer, so Value() gives back the type and not the row.
    for (int32_t typ = wktWocheHorz; typ <= wktHWocheVert; ++typ)
        CBDarstArt->Items().AddObject(WoKalTypeCaption(TWoKalType(typ)),
                                      reinterpret_cast<void *>(intptr_t(typ)));
    // Without a field Typ() reads this box, so it needs a selected entry from the start.
    CBDarstArt->setCurrentIndex(0);
    kopf->addWidget(CBDarstArt, 0, 1, 1, 2);
    Lader([this] { CBDarstArt->SetValue(int32_t(FFeld->FKalenderType)); });
    // Qt emits activated for a user's choice and not when the loader sets the value, so loading
    // does not write back into the field.
    connect(CBDarstArt, &QComboBox::activated, this, [this] {
        if (!Schreibbar())
            return;
        const int32_t typ = CBDarstArt->Value();
        // Guards the cast below: a value outside the known types never reaches the field.
        if (typ < wktWocheHorz || typ > wktHWocheVert)
            return;
        // The type is stored before anyone is told, since the listener, Regeln and SeitenWechsel
        // go by the field's type through Typ() or may read it there. Changed comes last, when the
        // frame already shows the new state.
        FFeld->FKalenderType = TWoKalType(typ);
        if (OnKalTypeChanged)
            OnKalTypeChanged(this);
        Regeln();
        SeitenWechsel();
        UpdateTabs();
        Changed();
    });

    kopf->addWidget(WoKalLabel(QStringLiteral("Die Ausgabe-/Start-Woche für dieses\n"
                                              "Kalenderfeld wird um die folgende \n"
                                              "Anzahl von Wochen verschoben:"),
                               this),
                    1, 0);
    // The accessor returns a reference, so one lambda is enough for both reading and writing the
    // offset. The explicit return type is needed; without it the lambda would return a copy.
    IIOffset = Ganz(this, "IIOffset", OffsetMin, OffsetMax,
                    [](TFeldWochenKal &F) -> int32_t & { return F.FWochenOffset; });
    kopf->addWidget(IIOffset, 1, 1);
    BtnStandard = Benannt(new TImgButton(this), "BtnStandard");
    BtnStandard->SetCaption(QStringLiteral("Standard-\nEinstellungen"));
    BtnStandard->SetWordWrap(true);
    BtnStandard->setMinimumHeight(44);
    kopf->addWidget(BtnStandard, 0, 3, 2, 1);
    kopf->addWidget(WoKalLabel(QStringLiteral("dies entspricht:"), this), 2, 0);
    TxtEntspricht = Benannt(new QLabel(this), "TxtEntspricht");
    kopf->addWidget(TxtEntspricht, 2, 1, 1, 3);
    // Follows the text while it is being typed, so the dates shown can run ahead of the offset
    // stored in the field.
    IIOffset->OnChangeText = [this](QObject *) {
        UpdateEntspricht();
    };

    connect(BtnStandard, &QPushButton::clicked, this, [this] {
        if (!Schreibbar())
            return;
        FFeld->StandardWerte();
        // The field holds its kind's standard values now: the controls show them.
        Laden();
        UpdateTabs();
        Changed();
    });
}

// Shows the dates of the week the field ends up with: base week plus offset. The base is the week
// from SetSeitenWoche or, failing that, the week of the page's Monday.
void TFraObjWochenKal::UpdateEntspricht()
{
    // IIOffset is created before this label, so once the label exists the input can be used below
    // without a check of its own.
    if (!TxtEntspricht)
        return;
    int32_t woche = FSeitenWoche;
    int32_t jahr = FSeitenJahr;
    if (woche <= 0) {
        // The week the page's calendar fields show, so that the text names the field's week.
        const QDate montag = SeitenWochenMontag();
        if (!montag.isValid()) {
            TxtEntspricht->clear();
            return;
        }
        // weekNumber also writes the year the ISO week belongs to, which can differ from the
        // date's own year: Monday 30.12.2024 lies in week 1 of 2025. Taking the date's year
        // instead would name a week a year off.
        woche = montag.weekNumber(&jahr);
    }
    int32_t offset = FFeld ? FFeld->FWochenOffset : 0;
    // While the input is empty, for instance halfway through retyping, the field's stored offset
    // stands, or 0 without a field.
    if (!IIOffset->Text().trimmed().isEmpty())
        offset = int32_t(IIOffset->Value());
    // What is being typed may lie outside the range for a moment: 200 is shown as 106 weeks, -60
    // as -53.
    TxtEntspricht->setText(WoKalWochenText(woche, jahr, std::clamp(offset, OffsetMin, OffsetMax)));
}

// Builds the controls for one separator line, used for date rows, date columns and week columns
// alike. Namen holds the object names in the order panel, thickness tick, thickness input, colour
// tick, colour box. Linie finds the line's data in the field and must return a reference into the
// field itself, because edits are written through it.
TWoKalTrennlinie
TFraObjWochenKal::BaueTrennlinie(QWidget *Parent,
                                 const std::array<const char *, 5> &Namen,
                                 const QString &Caption,
                                 std::function<TTrennlinie &(TFeldWochenKal &)> Linie)
{
    TWoKalTrennlinie t;
    // Linie is captured by copy here and below: the lambdas are kept by the controls' bindings and
    // outlive this call, so a reference to the parameter would dangle.
    t.Panel = PanelHaken(Parent, Namen[0], Caption,
                         [Linie](TFeldWochenKal &F) -> bool & { return Linie(F).Anzeigen; });
    auto *g = new QGridLayout(t.Panel);
    g->setContentsMargins(8, 22, 8, 4);
    t.CBDicke = Haken(t.Panel, Namen[1], QStringLiteral("Liniendicke:"),
                      [Linie](TFeldWochenKal &F) -> bool & { return Linie(F).VerwDicke; });
    t.FIDicke = Mm(t.Panel, Namen[2], 0.1, 5.0, 0.1,
                   [Linie](TFeldWochenKal &F) -> float & { return Linie(F).Dicke; });
    t.LbMm = WoKalLabel(QStringLiteral("mm"), t.Panel);
    t.CBFarbe = Haken(t.Panel, Namen[3], QStringLiteral("Linienfarbe:"),
                      [Linie](TFeldWochenKal &F) -> bool & { return Linie(F).VerwFarbe; });
    t.CoBFarbe
        = Farbe(t.Panel, Namen[4], [Linie](TFeldWochenKal &F) -> ARGB & { return Linie(F).Farbe; });
    g->addWidget(t.CBDicke, 0, 0);
    g->addWidget(t.FIDicke, 0, 1);
    g->addWidget(t.LbMm, 0, 2);
    g->addWidget(t.CBFarbe, 1, 0);
    g->addWidget(t.CoBFarbe, 1, 1, 1, 2);
    return t;
}

// Builds the upper or lower date row from one description; Oben picks the field members, the
// object names and the captions. The result is a bundle of pointers to controls that the widget
// tree owns, so it can be copied freely.
TWoKalDatumsZeile TFraObjWochenKal::BaueZeile(QWidget *Parent, bool Oben)
{
    TWoKalDatumsZeile z;
    // Captures Oben by value and is itself copied into the lambdas below, so they stay valid after
    // this method returns.
    const auto zeile = [Oben](TFeldWochenKal &F) -> TZeilenInfo & {
        return Oben ? F.FDatOZeile : F.FDatUZeile;
    };
    z.CPAnzeigen = PanelHaken(
        Parent, Oben ? "CPDFObenAnzeigen" : "CPDFUntenAnzeigen",
        Oben ? QStringLiteral("Datumszeile \"Oben\" anzeigen:")
             : QStringLiteral("Datumszeile \"Unten\" anzeigen:"),
        [Oben](TFeldWochenKal &F) -> bool & {
            return Oben ? F.FZeigeDatOZeile : F.FZeigeDatUZeile;
        },
        [this] { UpdateTabs(); });
    auto *g = new QGridLayout(z.CPAnzeigen);
    g->setContentsMargins(8, 22, 8, 4);
    z.LbAbstand = WoKalLabel(QStringLiteral("Abstand zum Tagesfeld (mm):"), z.CPAnzeigen);
    z.FIAbstand = Mm(
        z.CPAnzeigen, Oben ? "FIDFOAbstand" : "FIDFUAbstand", 0, 10, 0.1,
        [Oben](TFeldWochenKal &F) -> float & { return Oben ? F.FDatOAbstand : F.FDatUAbstand; });
    g->addWidget(z.LbAbstand, 0, 0);
    g->addWidget(z.FIAbstand, 0, 1);
    z.Trennlinie
        = BaueTrennlinie(z.CPAnzeigen,
                         Oben ? std::array<const char *, 5> {"CPDFOTrennlinie", "CBDFOLinienDicke",
                                                             "FIDFOLinienDicke", "CBDFOLinienFarbe",
                                                             "CoBDFOLinienFarbe"}
                              : std::array<const char *, 5> {"CPDFUTrennlinie", "CBDFULinienDicke",
                                                             "FIDFULinienDicke", "CBDFULinienFarbe",
                                                             "CoBDFULinienFarbe"},
                         QStringLiteral("Trennlinie zum Tagesfeld:"),
                         [zeile](TFeldWochenKal &F) -> TTrennlinie & { return zeile(F); });
    g->addWidget(z.Trennlinie.Panel, 1, 0, 1, 2);

    z.GBHoehe = Gruppe(z.CPAnzeigen, Oben ? "GBDFOHoehe" : "GBDFUHoehe",
                       QStringLiteral("Höhe der Zeile:"));
    g->addWidget(z.GBHoehe, 0, 2, 2, 1);
    auto *h = new QVBoxLayout(z.GBHoehe);
    // The height group holds two alternatives, this panel for a relative or fixed height and
    // PnSaSo for a height in lines of the day field. ZeilenRegel enables at most one of them.
    z.PnNormal = Platte(z.GBHoehe, Oben ? "PnDFONormal" : "PnDFUNormal");
    auto *n = new QGridLayout(z.PnNormal);
    n->setContentsMargins(0, 0, 0, 0);
    // The two radio buttons share the single flag FesteGroesse: this one reads it negated and
    // clears it, RBFest reads it plainly and sets it. The const_cast is there because zeile takes
    // a non-const field; the getter just reads.
    z.RBRelativ = Radio(
        z.PnNormal, Oben ? "RBDFORelativ" : "RBDFURelativ", QStringLiteral("Relative Höhe (in %):"),
        [zeile](const TFeldWochenKal &F) {
            return !zeile(const_cast<TFeldWochenKal &>(F)).FesteGroesse;
        },
        [zeile](TFeldWochenKal &F) { zeile(F).FesteGroesse = false; });
    z.IIRelativ = Prozent(z.PnNormal, Oben ? "IIDFORelativ" : "IIDFURelativ", 1, 20,
                          [zeile](TFeldWochenKal &F) -> float & { return zeile(F).Relativ; });
    z.RBFest = Radio(
        z.PnNormal, Oben ? "RBDFOFest" : "RBDFUFest", QStringLiteral("Feste Höhe (in mm):"),
        [zeile](const TFeldWochenKal &F) {
            return zeile(const_cast<TFeldWochenKal &>(F)).FesteGroesse;
        },
        [zeile](TFeldWochenKal &F) { zeile(F).FesteGroesse = true; });
    z.FIFest = Mm(z.PnNormal, Oben ? "FIDFOFest" : "FIDFUFest", 1, 99, 1,
                  [zeile](TFeldWochenKal &F) -> float & { return zeile(F).Fest; });
    n->addWidget(z.RBRelativ, 0, 0);
    n->addWidget(z.IIRelativ, 0, 1);
    n->addWidget(z.RBFest, 1, 0);
    n->addWidget(z.FIFest, 1, 1);
    h->addWidget(z.PnNormal);
    z.PnSaSo = Platte(z.GBHoehe, Oben ? "PnDFOSaSo" : "PnDFUSaSo");
    auto *s = new QHBoxLayout(z.PnSaSo);
    s->setContentsMargins(0, 0, 0, 0);
    s->addWidget(WoKalLabel(QStringLiteral("In Zeilenhöhen\ndes Tagesfeldes:"), z.PnSaSo));
    z.IISaSoHoehe = Ganz(z.PnSaSo, Oben ? "IIDFOSaSoHoehe" : "IIDFUSaSoHoehe", 1, 9,
                         [Oben](TFeldWochenKal &F) -> int32_t & {
                             return Oben ? F.FSaSoDatOZeilen : F.FSaSoDatUZeilen;
                         });
    s->addWidget(z.IISaSoHoehe);
    h->addWidget(z.PnSaSo);
    return z;
}

// Builds the page for both horizontal types. The Saturday/Sunday tick and the two half-week
// buttons are all created here, and SeitenWechsel shows those that fit the type.
void TFraObjWochenKal::BaueHorz()
{
    TSHorz = Benannt(new QWidget(PCSeiten), "TSHorz");
    PCSeiten->addWidget(TSHorz);
    auto *v = new QVBoxLayout(TSHorz);
    v->setContentsMargins(0, 4, 0, 0);
    CBWHSaSoSpalte
        = Haken(TSHorz, "CBWHSaSoSpalte", QStringLiteral("Samstag und Sonntag in einer Spalte"),
                [](TFeldWochenKal &F) -> bool & { return F.FSaSoZusammen; });
    v->addWidget(CBWHSaSoSpalte);
    auto *haelften = new QHBoxLayout;
    // Both halves are views of the one flag FWoHaelfte1, so the field cannot hold both or neither.
    RBWoHaelfte1 = Radio(
        TSHorz, "RBWoHaelfte1", QStringLiteral("1. Wochenhälfte (Mo. - Mi.)"),
        [](const TFeldWochenKal &F) { return F.FWoHaelfte1; },
        [](TFeldWochenKal &F) { F.FWoHaelfte1 = true; });
    RBWoHaelfte2 = Radio(
        TSHorz, "RBWoHaelfte2", QStringLiteral("2. Wochenhälfte (Do.-So)"),
        [](const TFeldWochenKal &F) { return !F.FWoHaelfte1; },
        [](TFeldWochenKal &F) { F.FWoHaelfte1 = false; });
    haelften->addWidget(RBWoHaelfte1);
    haelften->addWidget(RBWoHaelfte2);
    v->addLayout(haelften);
    DFO = BaueZeile(TSHorz, true);
    v->addWidget(DFO.CPAnzeigen);
    DFU = BaueZeile(TSHorz, false);
    v->addWidget(DFU.CPAnzeigen);
    v->addStretch(1);
}

// The vertical counterpart of BaueZeile: one date column, left or right. The ticks for the week
// columns sit directly in the group and the details in the panel Pn, so SpaltenRegel can lock the
// details and still leave the ticks usable.
TWoKalDatumsSpalte TFraObjWochenKal::BaueSpalte(QWidget *Parent, bool Links)
{
    TWoKalDatumsSpalte s;
    const auto spalte = [Links](TFeldWochenKal &F) -> TSpaltenInfo & {
        return Links ? F.FDatLSpalte : F.FDatRSpalte;
    };
    s.GB = Gruppe(Parent, Links ? "GBWVDatLSpalte" : "GBWVDatRSpalte",
                  Links ? QStringLiteral("Datumsspalte \"links\":")
                        : QStringLiteral("Datumsspalte \"rechts\":"));
    auto *g = new QGridLayout(s.GB);
    const auto tabs = [this] {
        UpdateTabs();
    };
    // FDatLSpalte1 and its siblings are kept per week column. With a single column this tick alone
    // is offered, and Regeln relabels it "anzeigen:".
    s.CBWoSpa1 = Haken(
        s.GB, Links ? "CBWVDatLWoSpa1" : "CBWVDatRWoSpa1", QStringLiteral("in Wochenspalte 1"),
        [Links](TFeldWochenKal &F) -> bool & { return Links ? F.FDatLSpalte1 : F.FDatRSpalte1; },
        tabs);
    s.CBWoSpa2 = Haken(
        s.GB, Links ? "CBWVDatLWoSpa2" : "CBWVDatRWoSpa2", QStringLiteral("in Wochenspalte 2"),
        [Links](TFeldWochenKal &F) -> bool & { return Links ? F.FDatLSpalte2 : F.FDatRSpalte2; },
        tabs);
    s.LbAnzeigen = WoKalLabel(QStringLiteral("anzeigen"), s.GB);
    s.LbAnzeigen->setObjectName(Links ? QStringLiteral("LbWVDatLAnzeigen")
                                      : QStringLiteral("LbWVDatRAnzeigen"));
    g->addWidget(s.CBWoSpa1, 0, 0);
    g->addWidget(s.CBWoSpa2, 0, 1);
    g->addWidget(s.LbAnzeigen, 0, 2);

    s.Pn = Platte(s.GB, Links ? "PnWVDatLSpalte" : "PnWVDatRSpalte");
    auto *p = new QGridLayout(s.Pn);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(WoKalLabel(QStringLiteral("Abstand zum\nTagesfeld\n(in mm):"), s.Pn), 0, 0);
    s.FIAbstand = Mm(
        s.Pn, Links ? "FIWVDatLAbstand" : "FIWVDatRAbstand", 0, 10, 0.1,
        [Links](TFeldWochenKal &F) -> float & { return Links ? F.FDatLAbstand : F.FDatRAbstand; });
    p->addWidget(s.FIAbstand, 1, 0);
    s.GBBreite = Gruppe(s.Pn, Links ? "GBWVDatLBreite" : "GBWVDatRBreite",
                        QStringLiteral("Breite der Spalte:"));
    auto *b = new QGridLayout(s.GBBreite);
    s.RBRelativ = Radio(
        s.GBBreite, Links ? "RBWVDatLRelativ" : "RBWVDatRRelativ",
        QStringLiteral("Relative Breite (in %):"),
        [spalte](const TFeldWochenKal &F) {
            return !spalte(const_cast<TFeldWochenKal &>(F)).FesteGroesse;
        },
        [spalte](TFeldWochenKal &F) { spalte(F).FesteGroesse = false; });
    s.IIRelativ = Prozent(s.GBBreite, Links ? "IIWVDatLRelativ" : "IIWVDatRRelativ", 1, 20,
                          [spalte](TFeldWochenKal &F) -> float & { return spalte(F).Relativ; });
    s.RBFest = Radio(
        s.GBBreite, Links ? "RBWVDatLFest" : "RBWVDatRFest",
        QStringLiteral("Feste Breite (in mm):"),
        [spalte](const TFeldWochenKal &F) {
            return spalte(const_cast<TFeldWochenKal &>(F)).FesteGroesse;
        },
        [spalte](TFeldWochenKal &F) { spalte(F).FesteGroesse = true; });
    s.FIFest = Mm(s.GBBreite, Links ? "FIWVDatLFest" : "FIWVDatRFest", 1, 99, 1,
                  [spalte](TFeldWochenKal &F) -> float & { return spalte(F).Fest; });
    b->addWidget(s.RBRelativ, 0, 0);
    b->addWidget(s.IIRelativ, 0, 1);
    b->addWidget(s.RBFest, 1, 0);
    b->addWidget(s.FIFest, 1, 1);
    p->addWidget(s.GBBreite, 0, 1, 2, 1);
    s.Trennlinie = BaueTrennlinie(
        s.Pn,
        Links ? std::array<const char *, 5> {"CPWVDatLTrennlinie", "CBWVDatLLinienDicke",
                                             "FIWVDatLLinienDicke", "CBWVDatLLinienFarbe",
                                             "CoBWVDatLLinienFarbe"}
              : std::array<const char *, 5> {"CPWVDatRTrennlinie", "CBWVDatRLinienDicke",
                                             "FIWVDatRLinienDicke", "CBWVDatRLinienFarbe",
                                             "CoBWVDatRLinienFarbe"},
        QStringLiteral("Trennlinie zum Tagesfeld:"),
        [spalte](TFeldWochenKal &F) -> TTrennlinie & { return spalte(F); });
    p->addWidget(s.Trennlinie.Panel, 0, 2, 2, 1);
    g->addWidget(s.Pn, 1, 0, 1, 3);
    return s;
}

// Builds the page for both vertical types, with the controls for the full week and the half week
// side by side. SeitenWechsel later shows one of the two groups.
void TFraObjWochenKal::BaueVert()
{
    TSVert = Benannt(new QWidget(PCSeiten), "TSVert");
    PCSeiten->addWidget(TSVert);
    auto *v = new QVBoxLayout(TSVert);
    v->setContentsMargins(0, 4, 0, 0);
    const auto tabs = [this] {
        UpdateTabs();
    };

    auto *oben = new QHBoxLayout;
    v->addLayout(oben);
    // Full week: one column or two.
    GBWVAnordnung = Gruppe(TSVert, "GBWVAnordnung", QStringLiteral("Anordnung der Tage:"));
    auto *an = new QVBoxLayout(GBWVAnordnung);
    RBWVTageVertikal = Radio(
        GBWVAnordnung, "RBWVTageVertikal", QStringLiteral("Alle Tage untereinander: "),
        [](const TFeldWochenKal &F) { return !F.FZweiSpalten; },
        [](TFeldWochenKal &F) { F.FZweiSpalten = false; }, tabs);
    an->addWidget(RBWVTageVertikal);
    // A panel of its own, as the Saturday/Sunday choice inside must not exclude the outer choice
    // between one and two columns.
    PnWVTageVertikal = Platte(GBWVAnordnung, "PnWVTageVertikal");
    auto *tv = new QVBoxLayout(PnWVTageVertikal);
    tv->setContentsMargins(16, 0, 0, 0);
    RBWVSaSoZeilen2 = Radio(
        PnWVTageVertikal, "RBWVSaSoZeilen2", QStringLiteral("Sa. + So. in zwei Zeilen"),
        [](const TFeldWochenKal &F) { return F.FSaSoIn2Zeilen; },
        [](TFeldWochenKal &F) { F.FSaSoIn2Zeilen = true; });
    RBWVSaSoZeile1 = Radio(
        PnWVTageVertikal, "RBWVSaSoZeile1", QStringLiteral("Sa. + So. in einer Zeile"),
        [](const TFeldWochenKal &F) { return !F.FSaSoIn2Zeilen; },
        [](TFeldWochenKal &F) { F.FSaSoIn2Zeilen = false; });
    tv->addWidget(RBWVSaSoZeilen2);
    tv->addWidget(RBWVSaSoZeile1);
    an->addWidget(PnWVTageVertikal);
    RBWVTage2Spalten = Radio(
        GBWVAnordnung, "RBWVTage2Spalten", QStringLiteral("Tage in zwei Spalten: "),
        [](const TFeldWochenKal &F) { return F.FZweiSpalten; },
        [](TFeldWochenKal &F) { F.FZweiSpalten = true; }, tabs);
    an->addWidget(RBWVTage2Spalten);
    PnWVTage2Spalten = Platte(GBWVAnordnung, "PnWVTage2Spalten");
    auto *zs = new QVBoxLayout(PnWVTage2Spalten);
    zs->setContentsMargins(16, 0, 0, 0);
    constexpr const char *zweiNamen[] = {"RBWVMoDo_FrSo", "RBWVMoMi_DoSo", "RBWV3Zeilen"};
    const QString zweiCaptions[]
        = {QStringLiteral("Mo. - Do.|Fr. - So."), QStringLiteral("Mo. - Mi. |Do. - So."),
           QStringLiteral("Mo. - Mi. |Do./Fr./Sa.+So.")};
    // The index is cast straight to the enum, so names, captions and the values of TWKVert2Spalten
    // must keep the same order. A new value needs an entry in both lists and room in RBWV2Spalten.
    for (int32_t i = 0; i < 3; ++i) {
        // A fresh constant per pass, captured by value, so that each button keeps its own value
        // instead of sharing the counter.
        const auto wert = TWKVert2Spalten(i);
        RBWV2Spalten[size_t(i)] = Radio(
            PnWVTage2Spalten, zweiNamen[i], zweiCaptions[i],
            [wert](const TFeldWochenKal &F) { return F.FVert2Spalten == wert; },
            [wert](TFeldWochenKal &F) { F.FVert2Spalten = wert; });
        zs->addWidget(RBWV2Spalten[size_t(i)]);
    }
    an->addWidget(PnWVTage2Spalten);
    oben->addWidget(GBWVAnordnung);

    // Half week.
    GBWVHalbeWo = Gruppe(TSVert, "GBWVHalbeWo", QStringLiteral("Anzeige und Anordnung der Tage:"));
    auto *hw = new QVBoxLayout(GBWVHalbeWo);
    constexpr const char *halbNamen[]
        = {"RBWVHWMoDo", "RBWVHWMoMi", "RBWVHWFrSo", "RBWVHWDoSo", "RBWVHW3Zeilen"};
    const QString halbCaptions[]
        = {QStringLiteral("Montag - Donnerstag"), QStringLiteral("Montag - Mittwoch"),
           QStringLiteral("Freitag - Sonntag"), QStringLiteral("Donnerstag - Sonntag"),
           QStringLiteral("Donnerstag, Freitag,\nSamstag + Sonntag")};
    // As above, the position in the lists is the enum value, here for the five arrangements of
    // TWKVertHalbeWo.
    for (int32_t i = 0; i < 5; ++i) {
        const auto wert = TWKVertHalbeWo(i);
        RBWVHalbeWo[size_t(i)] = Radio(
            GBWVHalbeWo, halbNamen[i], halbCaptions[i],
            [wert](const TFeldWochenKal &F) { return F.FVertHalbeWo == wert; },
            [wert](TFeldWochenKal &F) { F.FVertHalbeWo = wert; });
        hw->addWidget(RBWVHalbeWo[size_t(i)]);
    }
    CBOhneLeereZelle
        = Haken(GBWVHalbeWo, "CBOhneLeereZelle", QStringLiteral("Ohne \"leeres Feld\""),
                [](TFeldWochenKal &F) -> bool & { return F.FOhneLeereZelle; });
    hw->addWidget(CBOhneLeereZelle);
    oben->addWidget(GBWVHalbeWo);

    // Saturday/Sunday and the empty field sit in whichever of the two groups is shown.
    PnWVSaSoLeer = Benannt(new QWidget(TSVert), "PnWVSaSoLeer");
    auto *sl = new QHBoxLayout(PnWVSaSoLeer);
    sl->setContentsMargins(0, 0, 0, 0);
    // This choice and the one for the empty field have group boxes of their own, so their buttons
    // stay separate sets even when the panel around them moves to another parent.
    GBWVSaSo = Gruppe(PnWVSaSoLeer, "GBWVSaSo", QStringLiteral("Samstag + Sonntag:"));
    auto *ss = new QVBoxLayout(GBWVSaSo);
    RBWVSaSoVert = Radio(
        GBWVSaSo, "RBWVSaSoVert", QStringLiteral("untereinander"),
        [](const TFeldWochenKal &F) { return !F.FSaSoHorizontal; },
        [](TFeldWochenKal &F) { F.FSaSoHorizontal = false; });
    RBWVSaSoHorz = Radio(
        GBWVSaSo, "RBWVSaSoHorz", QStringLiteral("nebeneinander"),
        [](const TFeldWochenKal &F) { return F.FSaSoHorizontal; },
        [](TFeldWochenKal &F) { F.FSaSoHorizontal = true; });
    ss->addWidget(RBWVSaSoVert);
    ss->addWidget(RBWVSaSoHorz);
    sl->addWidget(GBWVSaSo);
    GBWVLeeresFeld = Gruppe(PnWVSaSoLeer, "GBWVLeeresFeld", QStringLiteral("Leeres Feld:"));
    auto *lf = new QVBoxLayout(GBWVLeeresFeld);
    RBWVLeerOben = Radio(
        GBWVLeeresFeld, "RBWVLeerOben", QStringLiteral("oben"),
        [](const TFeldWochenKal &F) { return F.FLeeresFeldOben; },
        [](TFeldWochenKal &F) { F.FLeeresFeldOben = true; });
    RBWVLeerUnten = Radio(
        GBWVLeeresFeld, "RBWVLeerUnten", QStringLiteral("unten"),
        [](const TFeldWochenKal &F) { return !F.FLeeresFeldOben; },
        [](TFeldWochenKal &F) { F.FLeeresFeldOben = false; });
    lf->addWidget(RBWVLeerOben);
    lf->addWidget(RBWVLeerUnten);
    sl->addWidget(GBWVLeeresFeld);
    // Just the starting place; SeitenWechsel moves the panel to GBWVHalbeWo for a half week and
    // back for a full one.
    an->addWidget(PnWVSaSoLeer);

    auto *rechts = new QVBoxLayout;
    oben->addLayout(rechts);
    PnWVDatTagSpa = Platte(TSVert, "PnWVDatTagSpa");
    auto *paar = new QVBoxLayout(PnWVDatTagSpa);
    paar->setContentsMargins(0, 0, 0, 0);
    RBWVLinksRechts = Radio(
        PnWVDatTagSpa, "RBWVLinksRechts", QStringLiteral("Datumsspalten: links / rechts"),
        [](const TFeldWochenKal &F) { return F.FDatLinksRechts; },
        [](TFeldWochenKal &F) { F.FDatLinksRechts = true; }, tabs);
    RBWVAussenInnen = Radio(
        PnWVDatTagSpa, "RBWVAussenInnen", QStringLiteral("Datumsspalten: außen / innen"),
        [](const TFeldWochenKal &F) { return !F.FDatLinksRechts; },
        [](TFeldWochenKal &F) { F.FDatLinksRechts = false; }, tabs);
    paar->addWidget(RBWVLinksRechts);
    paar->addWidget(RBWVAussenInnen);
    rechts->addWidget(PnWVDatTagSpa);
    rechts->addSpacing(8);

    // Needed besides the tabs because FNurDatumsfeld decides whether the date columns can be used
    // at all, which Regeln has to apply anew.
    const auto kind = [this] {
        UpdateTabs();
        KindRegeln();
    };
    RBWVDatTagSpa = Radio(
        TSVert, "RBWVDatTagSpa", QStringLiteral("Datums- und Tagesspalten"),
        [](const TFeldWochenKal &F) { return !F.FNurDatumsfeld; },
        [](TFeldWochenKal &F) { F.FNurDatumsfeld = false; });
    RBWVNurDatFeld = Radio(
        TSVert, "RBWVNurDatFeld", QStringLiteral("Nur Datumsfeld"),
        [](const TFeldWochenKal &F) { return F.FNurDatumsfeld; },
        [](TFeldWochenKal &F) { F.FNurDatumsfeld = true; });
    // These two report the tabs and the kind after the change itself.
    for (TMyRadioButton *rb : {RBWVDatTagSpa, RBWVNurDatFeld})
        connect(rb, &QRadioButton::clicked, this, [this, kind] {
            if (FFeld)
                kind();
        });
    // Ties these two buttons together explicitly, since they sit directly on the page and not on a
    // panel of their own.
    auto *art = new QButtonGroup(TSVert);
    art->addButton(RBWVDatTagSpa);
    art->addButton(RBWVNurDatFeld);
    rechts->addWidget(RBWVDatTagSpa);
    rechts->addWidget(RBWVNurDatFeld);
    CBSaSoGleichHoch = Benannt(new TMultilineCheckBox(TSVert), "CBSaSoGleichHoch");
    CBSaSoGleichHoch->setText(QStringLiteral("Samstag und Sonntag\nwerden gleich\nhoch angezeigt"));
    // Loading and storing are wired by hand for this multi-line box. Qt's clicked is not emitted
    // by setChecked, so the loader does not trigger the store below.
    Lader([this] { CBSaSoGleichHoch->setChecked(FFeld->FSaSoGleichHoch); });
    connect(CBSaSoGleichHoch, &QCheckBox::clicked, this, [this] {
        if (!Schreibbar())
            return;
        FFeld->FSaSoGleichHoch = CBSaSoGleichHoch->isChecked();
        Changed();
    });
    rechts->addWidget(CBSaSoGleichHoch);
    rechts->addStretch(1);

    GBWoSpalten = Gruppe(TSVert, "GBWoSpalten", QStringLiteral("Wochenspalten:"));
    auto *ws = new QGridLayout(GBWoSpalten);
    ws->addWidget(
        WoKalLabel(QStringLiteral("Abstand zwischen den Wochenspalten (mm):"), GBWoSpalten), 0, 0);
    FIWoSpaAbstand = Mm(GBWoSpalten, "FIWoSpaAbstand", 0, 40, 0.1,
                        [](TFeldWochenKal &F) -> float & { return F.FWoSpaAbstand; });
    ws->addWidget(FIWoSpaAbstand, 0, 1);
    WoSpaTrennlinie
        = BaueTrennlinie(GBWoSpalten,
                         {"CPWoSpaTrennlinie", "CBWoSpaTLVerwDicke", "FIWoSpaTLDicke",
                          "CBWoSpaTLVerwFarbe", "CBWoSpaTLFarbe"},
                         QStringLiteral("Trennlinie(n):"),
                         [](TFeldWochenKal &F) -> TTrennlinie & { return F.FWoSpaTrLinie; });
    ws->addWidget(WoSpaTrennlinie.Panel, 1, 0, 1, 2);
    v->addWidget(GBWoSpalten);

    DatL = BaueSpalte(TSVert, true);
    v->addWidget(DatL.GB);
    DatR = BaueSpalte(TSVert, false);
    v->addWidget(DatR.GB);
    v->addStretch(1);
}

// Besitzer says whether the thing the line belongs to is in use. Thickness and colour open in two
// steps: the panel must be enabled, then the matching tick set. With the thickness unticked,
// FIDicke and its "mm" are locked while the colour box still follows its own tick.
void TFraObjWochenKal::TrennlinieRegel(const TWoKalTrennlinie &Linie, bool Besitzer)
{
    Linie.Panel->SetEnabled(Besitzer);
    const bool an = Linie.Panel->Enabled();
    Linie.CBDicke->setEnabled(an);
    Linie.CBFarbe->setEnabled(an);
    const bool dicke = an && Linie.CBDicke->isChecked();
    WoKalEin(Linie.FIDicke, dicke);
    Linie.LbMm->setEnabled(dicke);
    WoKalEin(Linie.CoBFarbe, an && Linie.CBFarbe->isChecked());
}

// For a full week with the row shown, SaSo false enables the relative or fixed height and the
// distance, SaSo true enables the height in lines instead. A half week always takes the height in
// lines, whatever SaSo says. The separator line depends on the row being shown and nothing else.
void TFraObjWochenKal::ZeilenRegel(const TWoKalDatumsZeile &Zeile, int32_t Typ, bool SaSo)
{
    // Read from the control, not from the field, as are the radio buttons below; the controls must
    // therefore be loaded before this runs.
    const bool gruppe = Zeile.CPAnzeigen->Checked();
    Zeile.GBHoehe->SetEnabled(gruppe);
    const bool normal = Typ == wktWocheHorz && gruppe && !SaSo;
    const bool tage = Typ == wktWocheHorz ? gruppe && SaSo : gruppe;
    Zeile.PnNormal->SetEnabled(normal);
    Zeile.PnSaSo->SetEnabled(tage);
    WoKalEin(Zeile.IIRelativ, normal && Zeile.RBRelativ->isChecked());
    WoKalEin(Zeile.FIFest, normal && Zeile.RBFest->isChecked());
    Zeile.LbAbstand->setEnabled(normal);
    WoKalEin(Zeile.FIAbstand, normal);
    TrennlinieRegel(Zeile.Trennlinie, gruppe);
}

// Gruppe locks the whole box, Gezeigt just the details. A column that is switched off keeps its
// ticks enabled, otherwise it could not be switched on again.
void TFraObjWochenKal::SpaltenRegel(const TWoKalDatumsSpalte &Spalte, bool Gruppe, bool Gezeigt)
{
    Spalte.GB->SetEnabled(Gruppe);
    const bool an = Gruppe && Gezeigt;
    Spalte.Pn->SetEnabled(an);
    Spalte.GBBreite->SetEnabled(an);
    WoKalEin(Spalte.IIRelativ, an && Spalte.RBRelativ->isChecked());
    WoKalEin(Spalte.FIFest, an && Spalte.RBFest->isChecked());
    TrennlinieRegel(Spalte.Trennlinie, an);
}

// Brings the enabled and visible state in line with the field. It changes no field values and can
// be called repeatedly; without a field it leaves everything as it is.
void TFraObjWochenKal::Regeln()
{
    if (!FFeld)
        return;
    const TFeldWochenKal &f = *FFeld;
    const int32_t typ = Typ();
    // The horizontal types need the two date rows and nothing from the other page, so the vertical
    // rules are skipped.
    if (Horizontal(typ)) {
        ZeilenRegel(DFO, typ, f.FSaSoZusammen);
        ZeilenRegel(DFU, typ, f.FSaSoZusammen);
        return;
    }
    const bool voll = typ == wktWocheVert;
    // Pairing of the date columns.
    bool paar = false;
    if (voll)
        paar = f.FZweiSpalten && !f.FNurDatumsfeld;
    else
        paar = f.FVertHalbeWo == whwFrSo || f.FVertHalbeWo == whwDoSo
            || f.FVertHalbeWo == whw3Zeilen;
    PnWVDatTagSpa->SetEnabled(paar);

    // Week columns: shown by the layout, which closes the gap when they go.
    const bool zwei = voll && f.FZweiSpalten;
    for (const TWoKalDatumsSpalte *s : {&DatL, &DatR}) {
        s->CBWoSpa1->setText(zwei ? QStringLiteral("in Wochenspalte 1")
                                  : QStringLiteral("anzeigen:"));
        s->CBWoSpa2->setVisible(zwei);
        s->LbAnzeigen->setVisible(zwei);
    }
    GBWoSpalten->setVisible(zwei);
    // The week column line has no switch above it, so its owner counts as active; when it does not
    // apply, the whole group is hidden.
    TrennlinieRegel(WoSpaTrennlinie, true);

    // Saturday and Sunday, the empty field.
    bool saso = false;
    bool leer = false;
    if (voll) {
        saso = (!f.FZweiSpalten && !f.FSaSoIn2Zeilen)
            || (f.FZweiSpalten && f.FVert2Spalten == wvs3Zeilen);
        // Two columns leave a gap when their lengths differ: Mo-Do beside Fr-So is four days
        // against three, Mo-Mi beside Do-So three against four. In the three-line form Do, Fr and
        // Sa+So match Mo-Mi, so there is no empty field, but Saturday and Sunday share a cell and
        // need their own arrangement.
        leer = f.FZweiSpalten && f.FVert2Spalten != wvs3Zeilen;
    } else {
        saso = f.FVertHalbeWo == whw3Zeilen;
        // Monday to Wednesday is the one half week where the empty field is optional, so the tick
        // is open here and decides. Friday to Sunday has it without a choice, the other
        // arrangements have none.
        if (f.FVertHalbeWo == whwMoMi) {
            CBOhneLeereZelle->setEnabled(true);
            leer = !f.FOhneLeereZelle;
        } else {
            CBOhneLeereZelle->setEnabled(false);
            leer = f.FVertHalbeWo == whwFrSo;
        }
    }
    GBWVSaSo->SetEnabled(saso);
    CBSaSoGleichHoch->setEnabled(saso);
    GBWVLeeresFeld->SetEnabled(leer);
    // Left alone for a half week, as SeitenWechsel hides the group that contains both panels.
    if (voll) {
        PnWVTageVertikal->SetEnabled(!f.FZweiSpalten);
        PnWVTage2Spalten->SetEnabled(f.FZweiSpalten);
    }

    // The date columns.
    const bool gruppe = !f.FNurDatumsfeld;
    // The field itself answers whether the column is shown, so the rule for that is not repeated
    // here.
    SpaltenRegel(DatL, gruppe, f.ZeigeDatLSpalte(-1));
    SpaltenRegel(DatR, gruppe, f.ZeigeDatRSpalte(-1));
    const bool linksRechts = f.FDatLinksRechts || !f.FZweiSpalten;
    DatL.GB->setTitle(linksRechts ? QStringLiteral("Datumsspalte \"links\":")
                                  : QStringLiteral("Datumsspalte \"außen\":"));
    DatR.GB->setTitle(linksRechts ? QStringLiteral("Datumsspalte \"rechts\":")
                                  : QStringLiteral("Datumsspalte \"innen\":"));
}

// Chooses whether the stack takes its height from the page shown or from the taller of the two,
// and applies it at once.
void TFraObjWochenKal::SetGroesseNachSeite(bool Value)
{
    FGroesseNachSeite = Value;
    SeitenWechsel();
}

// Switches to the page for the current type and shows the parts that fit a full or a half week.
// Call it after the type has changed, since it asks Typ().
void TFraObjWochenKal::SeitenWechsel()
{
    const int32_t typ = Typ();
    // The stack asks for the height of its tallest page unless the other one is ignored.
    QWidget *gezeigt = Horizontal(typ) ? TSHorz : TSVert;
    // Both pages are set on every call, so that a page ignored earlier gets its normal policy back
    // when it is shown again.
    for (QWidget *seite : {TSHorz, TSVert})
        seite->setSizePolicy(QSizePolicy::Preferred,
                             FGroesseNachSeite && seite != gezeigt ? QSizePolicy::Ignored
                                                                   : QSizePolicy::Preferred);
    if (Horizontal(typ)) {
        PCSeiten->setCurrentWidget(TSHorz);
        CBWHSaSoSpalte->setVisible(typ == wktWocheHorz);
        RBWoHaelfte1->setVisible(typ == wktHWocheHorz);
        RBWoHaelfte2->setVisible(typ == wktHWocheHorz);
    } else {
        PCSeiten->setCurrentWidget(TSVert);
        const bool voll = typ == wktWocheVert;
        GBWVAnordnung->setVisible(voll);
        GBWVHalbeWo->setVisible(!voll);
        QGroupBox *ziel = voll ? static_cast<QGroupBox *>(GBWVAnordnung) : GBWVHalbeWo;
        // Adding the panel to the other group's layout also gives it a new parent. The check keeps
        // a repeated call from adding it twice to the same layout.
        if (PnWVSaSoLeer->parentWidget() != ziel)
            ziel->layout()->addWidget(PnWVSaSoLeer);
        // Qt hides a widget when its parent changes, so it has to be shown again after the move.
        PnWVSaSoLeer->show();
    }
    // Last, so that the rules work on the page and the groups just chosen.
    Regeln();
}

// The listener is told first, so that the rules already see whatever it changes in the field.
void TFraObjWochenKal::KindRegeln()
{
    if (OnKalTypeChanged)
        OnKalTypeChanged(this);
    Regeln();
}

// Silent without a field and while FUpdating is set, so that filling the controls is not reported
// as an edit.
void TFraObjWochenKal::UpdateTabs()
{
    if (FFeld && !FUpdating && OnUpdateTabs)
        OnUpdateTabs(this);
}

// Brings the frame in line once the controls hold the field's values, which the rules need because
// they read some ticks. The week text is refreshed even without a field, so it does not keep the
// dates of the previous one.
void TFraObjWochenKal::NachLaden()
{
    UpdateEntspricht();
    if (!FFeld)
        return;
    KindRegeln();
    SeitenWechsel();
}

} // namespace opv

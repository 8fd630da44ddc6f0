/*
 * Edits the settings that hold for a whole calendar layout, from format and paper to period and
 * font. Execute builds the dialog, Laden copies the layout into controls and members, the handlers
 * recompute whatever depends on a change, and Schreiben writes everything back once the dialog was
 * accepted. FUpdating, raised by TLkFuellen, keeps handlers quiet while code fills controls.
 * FGeladen holds stored values beside what the inputs showed, so that untouched values return
 * without rounding. FBreite and FHoehe are tenths of a millimetre, whereas the inputs show
 * millimetres.
 */
#include "output/OPV_LayoutKalenderDlg.h"

#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyImageList.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/OPV_Felder.h"
#include "graphics/FontStuff.h"
#include "graphics/OrvPrinters.h"
#include "props/FrameBilder.h"
#include "props/SchriftenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace opv {

namespace {

const QString LkAutomatisch = QStringLiteral("automatisch (wie Kalenderformat)");
const QString LkVorschauText = QStringLiteral("AaBbCc ÄäÖöÜüß 01234");
constexpr int32_t LkHilfe = 2510;

// While the dialog fills its controls, their change events do nothing.
class TLkFuellen
{
public:
    // The former value is kept because these guards nest: Laden holds one while FuellePapier makes
    // its own. If the inner one simply cleared the flag, the rest of Laden would set off the
    // handlers.
    explicit TLkFuellen(bool &Flag)
        : FFlag(Flag)
        , FAlt(Flag)
    {
        FFlag = true;
    }
    ~TLkFuellen() { FFlag = FAlt; }
    TLkFuellen(const TLkFuellen &) = delete;
    TLkFuellen &operator=(const TLkFuellen &) = delete;

private:
    bool &FFlag;
    bool FAlt;
};

// Tests a range of the enumeration, so the DIN formats from A1 to A6 must stay next to each other
// there.
bool LkDINFormat(TKalenderFormat Format)
{
    return Format >= kfDIN_A1_Hochformat && Format <= kfDIN_A6_Querformat;
}

// Relies on the enumeration listing the periods counted in months before those counted in weeks.
bool LkMonatsZeitraum(TSeitenZeitraum Zeitraum)
{
    return Zeitraum <= sz1Monat;
}

int32_t LkRunde(double Wert)
{
    return int32_t(std::nearbyint(Wert));
}

QLabel *LkLabel(const QString &Text, QWidget *Parent, const char *Name = nullptr)
{
    auto *Label = new QLabel(Text, Parent);
    if (Name)
        Label->setObjectName(QString::fromLatin1(Name));
    return Label;
}

// The Qt parent owns the control and deletes it, so the dialog's members can be plain pointers
// that nobody frees.
template<typename T> T *LkControl(QWidget *Parent, const char *Name)
{
    auto *Control = new T(Parent);
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}

template<typename T> T *LkControl(const QString &Text, QWidget *Parent, const char *Name)
{
    auto *Control = new T(Text, Parent);
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}

QGroupBox *LkGruppe(const QString &Caption, QWidget *Parent, const char *Name, int32_t Hilfe)
{
    auto *Gruppe = LkControl<QGroupBox>(Caption, Parent, Name);
    Gruppe->setProperty("HelpContext", Hilfe);
    return Gruppe;
}

TFloatInput *LkFloat(QWidget *Parent, const char *Name, double Min, double Max, int Precision)
{
    auto *Input = LkControl<TFloatInput>(Parent, Name);
    Input->SetPrecision(TPrecision(Precision));
    Input->SetMin(Min);
    Input->SetMax(Max);
    Input->SetIncrement(1.0);
    Input->setMinimumWidth(80);
    Input->setFixedHeight(22);
    return Input;
}

TIntInput *LkInt(QWidget *Parent, const char *Name, int32_t Min, int32_t Max)
{
    auto *Input = LkControl<TIntInput>(Parent, Name);
    Input->SetMin(Min);
    Input->SetMax(Max);
    Input->SetIncrement(1);
    Input->setMinimumWidth(70);
    Input->setFixedHeight(22);
    return Input;
}

// An empty style sheet gives the label its normal colour back.
void LkRot(QLabel *Label, bool Rot)
{
    Label->setStyleSheet(Rot ? QStringLiteral("color: #ff0000;") : QString());
}

// The result -1 means that no item carries the value. Passed on to setCurrentIndex it clears the
// selection, so callers that need a selected item replace it.
int32_t LkIndexVonDaten(const QComboBox *Box, int32_t Wert)
{
    for (int i = 0; i < Box->count(); ++i)
        if (Box->itemData(i).toInt() == Wert)
            return i;
    return -1;
}

// A stored value beyond the input's range is shown held to the range; it goes back unchanged
// unless the user set the input to something else.
int32_t LkWert(const TIntInput *Input, int32_t Gezeigt, int32_t Gespeichert)
{
    // A stored 30 months in an input that ends at 24 shows 24. If 24 is still there on saving, 30
    // goes back; after typing 12, 12 is saved. Typing the shown number again counts as untouched.
    return Input->Value() == Gezeigt ? Gespeichert : Input->Value();
}

// The short date form the period text shows.
QString LkDatum(const QDate &Tag)
{
    return Tag.toString(QString::fromLatin1(DateFormats::ShortDate));
}

} // namespace

// When set, these hooks take the place of the modal run, the printer list and the question whether
// a printer offers a paper, so the dialog can be driven without a screen loop or a printer.
std::function<int(TDlgLayoutKalender &Dialog)> TDlgLayoutKalender::ShowModalHook;
std::function<QStringList()> TDlgLayoutKalender::DruckerListeHook;
std::function<bool(const QString &Drucker, TSheetSize Blatt)>
    TDlgLayoutKalender::DruckerBietetAnHook;

QString LayoutZeitraumText(bool MonatsBasis,
                           bool Jahresanfang,
                           int32_t Jahr,
                           int32_t StartMonat,
                           int32_t StartWoche,
                           int32_t Anzahl)
{
    QDate Start;
    QDate Ende;
    if (MonatsBasis) {
        Start = QDate(Jahr, Jahresanfang ? 1 : StartMonat, 1);
        // The last day belongs to the period, hence the minus one: twelve months from 1 March 2025
        // end on 28 February 2026.
        Ende = Start.addMonths(Anzahl).addDays(-1);
    } else {
        if (Jahresanfang) {
            // The first week is the one that holds 1 January, and it begins on its Monday. In 2025
            // that day is a Wednesday (3), so the start is 1 - 3 = -2 days away, on 30 December
            // 2024.
            const QDate Neujahr(Jahr, 1, 1);
            Start = Neujahr.addDays(1 - Neujahr.dayOfWeek());
        } else {
            Start = KalenderWocheBeginn(StartWoche, Jahr);
        }
        // 52 weeks from 30 December 2024 run 363 days further, to Sunday, 28 December 2025.
        Ende = Start.addDays(7 * qint64(Anzahl) - 1);
    }
    // A date that does not exist, such as one with month 0, gives an empty text instead of half a
    // period.
    if (!Start.isValid() || !Ende.isValid())
        return QString();
    return LkDatum(Start) + QStringLiteral(" - ") + LkDatum(Ende);
}

// Builds the messages and the controls but reads nothing from the layout yet. Laden has to run
// before the dialog is shown, as Execute does.
TDlgLayoutKalender::TDlgLayoutKalender(TLayoutKalender *Layout, bool Neu, QWidget *Parent)
    : QDialog(Parent)
    , MsgRangeError(this)
    , DlgHeftMitte(this)
    , DlgWeinigerSeiten(this)
    , FLayoutKalender(Layout)
    , FNeu(Neu)
{
    setObjectName(QStringLiteral("DlgLayoutKalender"));
    setWindowTitle(QStringLiteral("Layout des kompletten Kalenders:"));
    setProperty("HelpContext", LkHilfe);
    BaueMeldungen();
    BaueFormular();
}

TDlgLayoutKalender::~TDlgLayoutKalender() = default;

void TDlgLayoutKalender::BaueMeldungen()
{
    MsgRangeError.Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError.DialogType = mtError;
    // The two %s are filled in this order by RangeError, first the lower and then the upper limit.
    MsgRangeError.Info = {QStringLiteral("Der eingegebene Wert muss"),
                          QStringLiteral("zwischen %s und %s liegen!")};

    DlgHeftMitte.Title = QStringLiteral("Beireichshöhen bei einem Heftkalender");
    DlgHeftMitte.DialogType = mtConfirmation;
    DlgHeftMitte.SetBtnSystem({mbYes, mbNo});
    DlgHeftMitte.Info = {QStringLiteral("Bei einem Heftkalender empfiehlt sich, die Höhen"),
                         QStringLiteral("der Bereiche 1 und 2 auf jeweils 50% zu setzen."),
                         QString(), QStringLiteral("Soll dies nun durchgeführt werden?")};

    DlgWeinigerSeiten.Title = QStringLiteral("Hinweis:");
    DlgWeinigerSeiten.DialogType = mtWarning;
    // The standard buttons are removed so that the three below are the only ones. OKPruefen relies
    // on their order: 1 assigns to the special page, 2 deletes, and any other result stops the
    // closing. The third button is the default, so a hasty Enter key deletes nothing.
    DlgWeinigerSeiten.SetBtnSystem(TBtnSystemSet {});
    DlgWeinigerSeiten.AddButton(QStringLiteral("Sonderseite zuordnen"), true, -1, -1);
    DlgWeinigerSeiten.AddButton(QStringLiteral("Löschen"), true, -1, -1);
    DlgWeinigerSeiten.AddButton(QStringLiteral("Aktion abbrechen"), true, -1, -1);
    DlgWeinigerSeiten.SetBtnDefault(3);
    DlgWeinigerSeiten.Info
        = {QStringLiteral("Die aktuelle Seitenzahl wurde um %d Seiten verringert."), QString(),
           QStringLiteral("Was soll mit ggf. vorhandenen den Objekten auf den"),
           QStringLiteral("nun nicht mehr vorhandenen Kalenderseiten geschehen?")};
}

// Creates the controls group by group and wires them up. The combo boxes for font names and months
// get their items before their signal is connected: the first item moves the index from -1 to 0,
// and that signal would call a handler while controls it uses do not exist yet.
void TDlgLayoutKalender::BaueFormular()
{
    auto *Haupt = new QVBoxLayout(this);
    auto *Spalten = new QHBoxLayout;
    auto *Links = new QVBoxLayout;
    auto *Rechts = new QVBoxLayout;
    Spalten->addLayout(Links);
    Spalten->addLayout(Rechts);
    Haupt->addLayout(Spalten);

    const auto RangeHandler
        = [this](QObject *Sender, const QString &Min, const QString &Max, const QString &) {
              RangeError(Sender, Min, Max);
          };
    // Joins a number input to its action, both for a new value and for each change of the text.
    // The action is captured by copy, since the reference given here ends with the call. FUpdating
    // is tested at the time of the event, not now.
    const auto Verbinde = [&](TCustomInput *Input, const std::function<void()> &Aktion) {
        Input->OnRangeError = RangeHandler;
        Input->OnChangeValue = [this, Aktion](QObject *) {
            if (!FUpdating)
                Aktion();
        };
        Input->OnChangeText = Input->OnChangeValue;
    };

    // Format
    GBFormat = LkGruppe(QStringLiteral("Kalenderformat:"), this, "GBFormat", 2511);
    {
        auto *G = new QGridLayout(GBFormat);
        CBFormat = LkControl<QComboBox>(GBFormat, "CBFormat");
        CBFormat->setMinimumWidth(230);
        G->addWidget(CBFormat, 0, 0, 1, 4);
        // These two inputs are in millimetres with one decimal. The handlers multiply by 10 before
        // they store the size.
        FIBreite = LkFloat(GBFormat, "FIBreite", 50, 1189, 1);
        FIHoehe = LkFloat(GBFormat, "FIHoehe", 50, 1189, 1);
        G->addWidget(LkLabel(QStringLiteral("Breite:"), GBFormat), 1, 0);
        G->addWidget(FIBreite, 1, 1);
        G->addWidget(LkLabel(QStringLiteral("Höhe:"), GBFormat), 1, 2);
        G->addWidget(FIHoehe, 1, 3);
        CBAddAnschnitte
            = LkControl<QCheckBox>(QStringLiteral("Angaben bei Blattanschnitte hinzuaddieren"),
                                   GBFormat, "CBAddAnschnitte");
        G->addWidget(CBAddAnschnitte, 2, 0, 1, 4);
        connect(CBFormat, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!FUpdating)
                FormatGewaehlt();
        });
        Verbinde(FIBreite, [this] { GroesseGeaendert(); });
        Verbinde(FIHoehe, [this] { GroesseGeaendert(); });
        // The option can change the page size itself, so it goes through the whole format
        // calculation and not just the paper.
        connect(CBAddAnschnitte, &QCheckBox::toggled, this, [this](bool) {
            if (!FUpdating)
                FormatGewaehlt();
        });
    }
    Links->addWidget(GBFormat);

    // Areas
    GBBereiche = LkGruppe(QStringLiteral("Bereiche:"), this, "GBBereiche", 2512);
    {
        auto *G = new QGridLayout(GBBereiche);
        LblBereich1 = LkLabel(QStringLiteral("Höhe Bereich 1:"), GBBereiche, "LblBereich1");
        LblBereich2 = LkLabel(QStringLiteral("Höhe Bereich 2:"), GBBereiche, "LblBereich2");
        NIBereich1 = LkInt(GBBereiche, "NIBereich1", 0, 100);
        NIBereich2 = LkInt(GBBereiche, "NIBereich2", 0, 100);
        TxtBereich1 = LkLabel(QString(), GBBereiche, "TxtBereich1");
        TxtBereich2 = LkLabel(QString(), GBBereiche, "TxtBereich2");
        G->addWidget(LblBereich1, 0, 0);
        G->addWidget(NIBereich1, 0, 1);
        G->addWidget(LkLabel(QStringLiteral("in % = "), GBBereiche), 0, 2);
        G->addWidget(TxtBereich1, 0, 3);
        G->addWidget(LblBereich2, 1, 0);
        G->addWidget(NIBereich2, 1, 1);
        G->addWidget(LkLabel(QStringLiteral("in % = "), GBBereiche), 1, 2);
        G->addWidget(TxtBereich2, 1, 3);
        BtnSeitenMitte = LkControl<QPushButton>(QStringLiteral("Bereichsgrenze\nauf Seitenmitte"),
                                                GBBereiche, "BtnSeitenMitte");
        BtnSeitenMitte->setAutoDefault(false);
        G->addWidget(BtnSeitenMitte, 0, 4, 2, 1);
        Verbinde(NIBereich1, [this] { BereichGeaendert(1); });
        Verbinde(NIBereich2, [this] { BereichGeaendert(2); });
        // Both inputs are set under the guard. Otherwise the first one would run BereichGeaendert,
        // which sets the second, which would answer in turn. The lengths are then worked out once.
        connect(BtnSeitenMitte, &QPushButton::clicked, this, [this] {
            {
                TLkFuellen Fuellen(FUpdating);
                NIBereich1->SetValue(50);
                NIBereich2->SetValue(50);
            }
            BereicheNeu();
        });
    }
    Links->addWidget(GBBereiche);

    // Kind
    GBKalenderArt = LkGruppe(QStringLiteral("Kalenderart:"), this, "GBKalenderArt", 2513);
    {
        auto *G = new QGridLayout(GBKalenderArt);
        RBKlappKalender = LkControl<QRadioButton>(QStringLiteral("Klapp-/Spiralkalender"),
                                                  GBKalenderArt, "RBKlappKalender");
        RBHeftKalender = LkControl<QRadioButton>(QStringLiteral("Heftkalender"), GBKalenderArt,
                                                 "RBHeftKalender");
        RBUebersicht = LkControl<QRadioButton>(QStringLiteral("Übersichtskalender"), GBKalenderArt,
                                               "RBUebersicht");
        RBBuchKalender = LkControl<QRadioButton>(QStringLiteral("Buchkalender"), GBKalenderArt,
                                                 "RBBuchKalender");
        G->addWidget(RBKlappKalender, 0, 0);
        G->addWidget(RBHeftKalender, 1, 0);
        G->addWidget(RBUebersicht, 2, 0);
        G->addWidget(RBBuchKalender, 3, 0);
        PCSeiten = LkControl<QStackedWidget>(GBKalenderArt, "PCSeiten");
        TSKlappSeiten = LkControl<QWidget>(PCSeiten, "TSKlappSeiten");
        {
            auto *V = new QVBoxLayout(TSKlappSeiten);
            V->setContentsMargins(0, 0, 0, 0);
            CBTitelseite = LkControl<QCheckBox>(QStringLiteral("hat Titelseite"), TSKlappSeiten,
                                                "CBTitelseite");
            CBSonderseite = LkControl<QCheckBox>(QStringLiteral("hat zusätzliche Sonderseite ..."),
                                                 TSKlappSeiten, "CBSonderseite");
            // Radio buttons exclude each other among the children of one parent. The panel of its
            // own keeps this pair apart from the buttons for the kind, and lets both be enabled or
            // hidden together.
            PnlSonderLage = LkControl<QWidget>(TSKlappSeiten, "PnlSonderLage");
            auto *P = new QVBoxLayout(PnlSonderLage);
            P->setContentsMargins(18, 0, 0, 0);
            RBSonderAnfang = LkControl<QRadioButton>(QStringLiteral("... hinter der Titelseite"),
                                                     PnlSonderLage, "RBSonderAnfang");
            RBSonderEnde = LkControl<QRadioButton>(QStringLiteral("... als letzte Seite"),
                                                   PnlSonderLage, "RBSonderEnde");
            P->addWidget(RBSonderAnfang);
            P->addWidget(RBSonderEnde);
            V->addWidget(CBTitelseite);
            V->addWidget(CBSonderseite);
            V->addWidget(PnlSonderLage);
            V->addStretch();
        }
        TSHeftSeiten = LkControl<QWidget>(PCSeiten, "TSHeftSeiten");
        {
            auto *V = new QVBoxLayout(TSHeftSeiten);
            V->setContentsMargins(0, 0, 0, 0);
            RBHeftAnfang = LkControl<QRadioButton>(QStringLiteral("Sonderseite(n) am Anfang"),
                                                   TSHeftSeiten, "RBHeftAnfang");
            RBHeftMitte = LkControl<QRadioButton>(QStringLiteral("Sonderseite(n) in der Mitte"),
                                                  TSHeftSeiten, "RBHeftMitte");
            RBHeftEnde = LkControl<QRadioButton>(QStringLiteral("Sonderseite(n) am Ende"),
                                                 TSHeftSeiten, "RBHeftEnde");
            V->addWidget(RBHeftAnfang);
            V->addWidget(RBHeftMitte);
            V->addWidget(RBHeftEnde);
            V->addStretch();
        }
        // ArtSeitenNeu chooses these pages by number, so their order counts: 0 for flap and book
        // calendars, 1 for booklets, 2 the empty page for overview calendars.
        PCSeiten->addWidget(TSKlappSeiten);
        PCSeiten->addWidget(TSHeftSeiten);
        PCSeiten->addWidget(LkControl<QWidget>(PCSeiten, "TSKeineSeiten"));
        G->addWidget(PCSeiten, 0, 1, 4, 1);
        // clicked comes from the user alone, unlike toggled, which setChecked in Laden would set
        // off too.
        connect(RBKlappKalender, &QRadioButton::clicked, this,
                [this] { ArtGeklickt(kaKlappKalender); });
        connect(RBHeftKalender, &QRadioButton::clicked, this,
                [this] { ArtGeklickt(kaHeftKalender); });
        connect(RBUebersicht, &QRadioButton::clicked, this, [this] { ArtGeklickt(kaUebersicht); });
        connect(RBBuchKalender, &QRadioButton::clicked, this,
                [this] { ArtGeklickt(kaBuchKalender); });
        // Needs no test of FUpdating: it just passes on the state of the box, which is right while
        // loading as well.
        connect(CBSonderseite, &QCheckBox::toggled, this,
                [this](bool An) { PnlSonderLage->setEnabled(An); });
    }
    Links->addWidget(GBKalenderArt);

    // Bleeds
    CPAnschnitte = LkControl<TOrvCheckPanel>(this, "CPAnschnitte");
    CPAnschnitte->SetCaption(QStringLiteral("Blattanschnitte:"));
    CPAnschnitte->setProperty("HelpContext", 2519);
    {
        auto *G = new QGridLayout(CPAnschnitte);
        G->setContentsMargins(10, 24, 10, 8);
        FIAnschnLinks = LkFloat(CPAnschnitte, "FIAnschnLinks", 0, 30, 1);
        FIAnschnRechts = LkFloat(CPAnschnitte, "FIAnschnRechts", 0, 30, 1);
        FIAnschnOben = LkFloat(CPAnschnitte, "FIAnschnOben", 0, 30, 1);
        FIAnschnUnten = LkFloat(CPAnschnitte, "FIAnschnUnten", 0, 30, 1);
        G->addWidget(LkLabel(QStringLiteral("Links:"), CPAnschnitte), 0, 0);
        G->addWidget(FIAnschnLinks, 0, 1);
        G->addWidget(LkLabel(QStringLiteral("Rechts:"), CPAnschnitte), 0, 2);
        G->addWidget(FIAnschnRechts, 0, 3);
        G->addWidget(LkLabel(QStringLiteral("Oben:"), CPAnschnitte), 1, 0);
        G->addWidget(FIAnschnOben, 1, 1);
        G->addWidget(LkLabel(QStringLiteral("Unten:"), CPAnschnitte), 1, 2);
        G->addWidget(FIAnschnUnten, 1, 3);
        // The four bleeds and the panel's own check mark share one handler, because any of them
        // can alter the page size, the paper and the lengths of the areas.
        for (TFloatInput *Input : {FIAnschnLinks, FIAnschnRechts, FIAnschnOben, FIAnschnUnten})
            Verbinde(Input, [this] { AnschnitteGeaendert(); });
        CPAnschnitte->OnChecked = [this](QObject *) {
            if (!FUpdating)
                AnschnitteGeaendert();
        };
    }
    Links->addWidget(CPAnschnitte);

    // Font
    GBSchrift = LkGruppe(QStringLiteral(" Schrift: "), this, "GBSchrift", 2518);
    {
        auto *G = new QGridLayout(GBSchrift);
        CBFontName = LkControl<QComboBox>(GBSchrift, "CBFontName");
        CBFontName->setMaxVisibleItems(12);
        // The box offers the installed names. A layout may name a font that is not among them;
        // then nothing is selected, and SchriftGeaendert keeps the stored name.
        const TStrings &Namen = FontNameList();
        for (int32_t i = 0; i < Namen.Count(); ++i)
            CBFontName->addItem(Namen.Strings(i));
        CBFontStyle = LkControl<QComboBox>(GBSchrift, "CBFontStyle");
        FIFontSize = LkFloat(GBSchrift, "FIFontSize", 6, 72, 1);
        CBFontColor = LkControl<TOrvColorBox>(GBSchrift, "CBFontColor");
        CBFontColor->setMinimumSize(120, 28);
        BtnSchrift = LkControl<TImgSpeedBtn>(GBSchrift, "BtnSchrift");
        BtnSchrift->SetEnabledImages(&SchriftKnopfBilder());
        BtnSchrift->SetEnabledIndex(SchriftKnopfBild);
        BtnSchrift->setToolTip(QStringLiteral("Schrift auswählen"));
        BtnSchrift->setFixedSize(24, 24);
        PnlVorschau = LkLabel(LkVorschauText, GBSchrift, "PnlVorschau");
        PnlVorschau->setAlignment(Qt::AlignCenter);
        PnlVorschau->setMinimumHeight(40);
        PnlVorschau->setFrameShape(QFrame::Box);
        PnlVorschau->setAutoFillBackground(true);
        G->addWidget(LkLabel(QStringLiteral("Schriftart:"), GBSchrift), 0, 0);
        G->addWidget(CBFontName, 0, 1);
        G->addWidget(BtnSchrift, 0, 2);
        G->addWidget(LkLabel(QStringLiteral("Größe:"), GBSchrift), 0, 3);
        G->addWidget(FIFontSize, 0, 4);
        G->addWidget(LkLabel(QStringLiteral("Schnitt:"), GBSchrift), 1, 0);
        G->addWidget(CBFontStyle, 1, 1);
        G->addWidget(LkLabel(QStringLiteral("Farbe:"), GBSchrift), 1, 3);
        G->addWidget(CBFontColor, 1, 4);
        G->addWidget(PnlVorschau, 2, 0, 1, 5);
        // A new name needs more than the other font inputs, since each font brings its own list of
        // styles.
        connect(CBFontName, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!FUpdating)
                SchriftNameGeaendert();
        });
        connect(CBFontStyle, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!FUpdating)
                SchriftGeaendert();
        });
        Verbinde(FIFontSize, [this] { SchriftGeaendert(); });
        CBFontColor->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
            Changed = TDlgColors::Execute(Color, Alpha);
        };
        CBFontColor->OnChanged = [this](QObject *) {
            if (!FUpdating)
                SchriftGeaendert();
        };
        BtnSchrift->OnClick = [this](QObject *) {
            SchriftDialog();
        };
    }
    Links->addWidget(GBSchrift);
    Links->addStretch();

    // Print
    GBDruck = LkGruppe(QStringLiteral("Druckausgabe:"), this, "GBDruck", 2514);
    {
        auto *G = new QGridLayout(GBDruck);
        TxtAktPapier = LkLabel(QString(), GBDruck, "TxtAktPapier");
        TxtSeitenProBlatt = LkLabel(QString(), GBDruck, "TxtSeitenProBlatt");
        QFont Fett = TxtSeitenProBlatt->font();
        Fett.setBold(true);
        Fett.setPointSizeF(Fett.pointSizeF() * 1.4);
        TxtSeitenProBlatt->setFont(Fett);
        CBPapier = LkControl<QComboBox>(GBDruck, "CBPapier");
        CBDrucker = LkControl<QComboBox>(GBDruck, "CBDrucker");
        CBNurUnterstuetzte = LkControl<QCheckBox>(
            QStringLiteral("Nur vom Drucker unterstützte Papierformate anzeigen:"), GBDruck,
            "CBNurUnterstuetzte");
        // Right-to-left puts the box behind its text, which ends in a colon.
        CBNurUnterstuetzte->setLayoutDirection(Qt::RightToLeft);
        G->addWidget(LkLabel(QStringLiteral("Aktuelles Papierformat: "), GBDruck), 0, 0);
        G->addWidget(TxtAktPapier, 0, 1);
        G->addWidget(LkLabel(QStringLiteral("Kalenderseiten pro Blatt:"), GBDruck), 1, 0);
        G->addWidget(TxtSeitenProBlatt, 1, 1);
        G->addWidget(LkLabel(QStringLiteral("Ausgewähltes Papierformat:"), GBDruck), 2, 0);
        G->addWidget(CBPapier, 2, 1);
        G->addWidget(LkLabel(QStringLiteral("Bevorzugter Drucker:"), GBDruck), 3, 0);
        G->addWidget(CBDrucker, 3, 1);
        G->addWidget(CBNurUnterstuetzte, 4, 0, 1, 2, Qt::AlignLeft);
        PnlSchnittmarken = LkControl<QWidget>(GBDruck, "PnlSchnittmarken");
        auto *P = new QHBoxLayout(PnlSchnittmarken);
        P->setContentsMargins(0, 0, 0, 0);
        CBSchnittmarken = LkControl<QCheckBox>(QStringLiteral("Schnittmarken"), PnlSchnittmarken,
                                               "CBSchnittmarken");
        CBSchnittmFarbe = LkControl<TOrvColorBox>(PnlSchnittmarken, "CBSchnittmFarbe");
        CBSchnittmFarbe->setMinimumSize(120, 28);
        P->addWidget(CBSchnittmarken);
        P->addWidget(CBSchnittmFarbe);
        P->addStretch();
        G->addWidget(PnlSchnittmarken, 5, 0, 1, 2);
        // The choice is kept in FSelBlattFormat, where ssUnknown stands for the automatic choice.
        // The size of the page does not depend on the paper, so PapierNeu is enough here.
        connect(CBPapier, &QComboBox::currentIndexChanged, this, [this](int Index) {
            if (FUpdating)
                return;
            FSelBlattFormat = Index < 0 ? ssUnknown : TSheetSize(CBPapier->itemData(Index).toInt());
            PapierNeu();
        });
        // Another printer may offer other papers. The list is rebuilt first, because that can
        // throw the chosen paper back to automatic, and the calculation after it must use the
        // final choice.
        connect(CBDrucker, &QComboBox::currentIndexChanged, this, [this](int) {
            if (FUpdating)
                return;
            FuellePapier();
            FormatGewaehlt();
        });
        connect(CBNurUnterstuetzte, &QCheckBox::toggled, this, [this](bool) {
            if (FUpdating)
                return;
            FuellePapier();
            FormatGewaehlt();
        });
        // Runs without a test of FUpdating, as it just enables or disables the colour box.
        connect(CBSchnittmarken, &QCheckBox::toggled, this, [this](bool) { SchnittmarkenNeu(); });
        CBSchnittmFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
            Changed = TDlgColors::Execute(Color, Alpha);
        };
    }
    Rechts->addWidget(GBDruck);

    // Period
    GBZeitraum = LkGruppe(QStringLiteral("Kalender-Zeitraum:"), this, "GBZeitraum", 2515);
    {
        auto *V = new QVBoxLayout(GBZeitraum);
        PCZeitraum = LkControl<QStackedWidget>(GBZeitraum, "PCZeitraum");
        V->addWidget(PCZeitraum);
        TSZeitraum = LkControl<QWidget>(PCZeitraum, "TSZeitraum");
        {
            auto *G = new QGridLayout(TSZeitraum);
            G->setContentsMargins(0, 0, 0, 0);
            RBJahresanfang = LkControl<QRadioButton>(QStringLiteral("Jahresanfang"), TSZeitraum,
                                                     "RBJahresanfang");
            RBMitDem = LkControl<QRadioButton>(QStringLiteral("mit dem"), TSZeitraum, "RBMitDem");
            CBStartMonat = LkControl<QComboBox>(TSZeitraum, "CBStartMonat");
            // The months go in from 1 to 12 without gaps, so the code elsewhere takes index + 1 as
            // the month.
            for (int m = 1; m <= 12; ++m)
                CBStartMonat->addItem(MonatName(m), m);
            NIStartWoche = LkInt(TSZeitraum, "NIStartWoche", 1, 52);
            LblWoche = LkLabel(QStringLiteral(". Woche"), TSZeitraum, "LblWoche");
            NIJahr = LkInt(TSZeitraum, "NIJahr", 99, 2099);
            NIMonate = LkInt(TSZeitraum, "NIMonate", 1, 24);
            NIWochen = LkInt(TSZeitraum, "NIWochen", 1, 54);
            LblMonate = LkLabel(QStringLiteral("Monate"), TSZeitraum, "LblMonate");
            LblWochen = LkLabel(QStringLiteral("Wochen"), TSZeitraum, "LblWochen");
            CBZeitraum = LkControl<QComboBox>(TSZeitraum, "CBZeitraum");
            TxtZeitraum
                = LkLabel(QStringLiteral("00.00.0000 - 00.00.0000"), TSZeitraum, "TxtZeitraum");
            auto *Start = new QHBoxLayout;
            Start->addWidget(RBJahresanfang);
            Start->addWidget(RBMitDem);
            Start->addWidget(CBStartMonat);
            Start->addWidget(NIStartWoche);
            Start->addWidget(LblWoche);
            Start->addWidget(NIJahr);
            Start->addStretch();
            G->addWidget(LkLabel(QStringLiteral("Kalender beginnt: "), TSZeitraum), 0, 0);
            G->addLayout(Start, 0, 1);
            auto *Umfang = new QHBoxLayout;
            Umfang->addWidget(NIMonate);
            Umfang->addWidget(LblMonate);
            Umfang->addWidget(NIWochen);
            Umfang->addWidget(LblWochen);
            Umfang->addStretch();
            G->addWidget(LkLabel(QStringLiteral("Kalender umfasst:"), TSZeitraum), 1, 0);
            G->addLayout(Umfang, 1, 1);
            G->addWidget(LkLabel(QStringLiteral("Zeitraum pro Kalenderseite: "), TSZeitraum), 2, 0);
            G->addWidget(CBZeitraum, 2, 1);
            G->addWidget(TxtZeitraum, 3, 1);
            // One connection covers both buttons: choosing RBMitDem switches RBJahresanfang off,
            // and that fires toggled too.
            connect(RBJahresanfang, &QRadioButton::toggled, this,
                    [this](bool) { DatumGeaendert(); });
            connect(CBStartMonat, &QComboBox::currentIndexChanged, this,
                    [this](int) { DatumGeaendert(); });
            // The new period is stored first, since the calls below read it: they swap the inputs
            // for months and weeks, decide whether variants can be chosen, and mark the dates as
            // changed.
            connect(CBZeitraum, &QComboBox::currentIndexChanged, this, [this](int Index) {
                if (FUpdating || Index < 0)
                    return;
                FSeitenZeitraum = TSeitenZeitraum(CBZeitraum->itemData(Index).toInt());
                ZeitraumSeiteNeu();
                VarianteNeu();
                DatumGeaendert();
            });
            for (TIntInput *Input : {NIStartWoche, NIJahr, NIMonate, NIWochen})
                Verbinde(Input, [this] { DatumGeaendert(); });
        }
        TSHeftZeitraum = LkControl<QWidget>(PCZeitraum, "TSHeftZeitraum");
        {
            // A booklet has a fixed period of twelve months with one month to a page, so just the
            // starting month and year can be entered here.
            auto *G = new QGridLayout(TSHeftZeitraum);
            G->setContentsMargins(0, 0, 0, 0);
            CBHeftMonat = LkControl<QComboBox>(TSHeftZeitraum, "CBHeftMonat");
            for (int m = 1; m <= 12; ++m)
                CBHeftMonat->addItem(MonatName(m), m);
            NIHeftJahr = LkInt(TSHeftZeitraum, "NIHeftJahr", 99, 2099);
            auto *Start = new QHBoxLayout;
            Start->addWidget(CBHeftMonat);
            Start->addWidget(NIHeftJahr);
            Start->addStretch();
            G->addWidget(LkLabel(QStringLiteral("Kalender beginnt mit dem: "), TSHeftZeitraum), 0,
                         0);
            G->addLayout(Start, 0, 1);
            G->addWidget(LkLabel(QStringLiteral("Kalender umfasst:"), TSHeftZeitraum), 1, 0);
            G->addWidget(LkLabel(QStringLiteral("12 Monate"), TSHeftZeitraum), 1, 1);
            G->addWidget(LkLabel(QStringLiteral("Zeitraum pro Kalenderseite: "), TSHeftZeitraum), 2,
                         0);
            G->addWidget(LkLabel(QStringLiteral("1 Monat"), TSHeftZeitraum), 2, 1);
            G->setRowStretch(3, 1);
            connect(CBHeftMonat, &QComboBox::currentIndexChanged, this,
                    [this](int) { DatumGeaendert(); });
            Verbinde(NIHeftJahr, [this] { DatumGeaendert(); });
        }
        PCZeitraum->addWidget(TSZeitraum);
        PCZeitraum->addWidget(TSHeftZeitraum);
    }
    Rechts->addWidget(GBZeitraum);

    // Variants
    GBVarianten = LkGruppe(QStringLiteral("Layout-Varianten:"), this, "GBVarianten", 2516);
    {
        auto *V = new QVBoxLayout(GBVarianten);
        CBVariante = LkControl<QComboBox>(GBVarianten, "CBVariante");
        V->addWidget(CBVariante);
        // The choice is remembered separately for book calendars and for the other kinds, so
        // switching the kind back and forth loses neither. A disabled box shows a substitute text
        // and not a choice, hence the second test.
        connect(CBVariante, &QComboBox::currentIndexChanged, this, [this](int) {
            if (FUpdating || !CBVariante->isEnabled())
                return;
            TLayoutVorlage *Vorlage = GewaehlteVariante();
            if (FKalenderArt == kaBuchKalender)
                FLayoutSeiten = Vorlage;
            else
                FLayoutMonate = Vorlage;
        });
    }
    Rechts->addWidget(GBVarianten);

    // Appointments
    GBTermine = LkGruppe(QStringLiteral("Termine und Schulferien:"), this, "GBTermine", 2517);
    {
        auto *G = new QGridLayout(GBTermine);
        CBTerminGruppe = LkControl<QComboBox>(GBTermine, "CBTerminGruppe");
        CBSchulferien = LkControl<QCheckBox>(QStringLiteral("Verwende Schulferien von:"), GBTermine,
                                             "CBSchulferien");
        CBBundesland = LkControl<QComboBox>(GBTermine, "CBBundesland");
        // The loop needs the states from DE_BW to DE_TH to follow each other in the enumeration.
        // Their number is kept as item data and is what gets saved.
        for (int Land = DE_BW; Land <= DE_TH; ++Land)
            CBBundesland->addItem(OrgEinheitName(TOrgEinheit(Land)), Land);
        G->addWidget(LkLabel(QStringLiteral("Termine dieser Gruppe verwenden:"), GBTermine), 0, 0);
        G->addWidget(CBTerminGruppe, 0, 1);
        G->addWidget(CBSchulferien, 1, 0);
        G->addWidget(CBBundesland, 1, 1);
        connect(CBSchulferien, &QCheckBox::toggled, CBBundesland, &QWidget::setEnabled);
    }
    Rechts->addWidget(GBTermine);
    Rechts->addStretch();

    // Buttons
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    BtnOK = LkControl<TImgButton>(this, "BtnOK");
    BtnOK->SetKind(bkOK);
    // With mrNone the button does not close the dialog itself. OKClick closes it after its checks,
    // and with mrYes only.
    BtnOK->SetModalResult(mrNone);
    BtnOK->SetCaption(QStringLiteral("&Übernehmen"));
    BtnOK->SetDefault(true);
    BtnOK->OnClick = [this](QObject *) {
        OKClick();
    };
    BtnCancel = LkControl<TImgButton>(this, "BtnCancel");
    BtnCancel->SetKind(bkCancel);
    BtnCancel->SetModalResult(mrNone);
    BtnCancel->SetCaption(QStringLiteral("&Verwerfen"));
    // Execute accepts nothing but mrYes, so this button and closing the window both leave the
    // layout as it was.
    BtnCancel->OnClick = [this](QObject *) {
        done(mrNo);
    };
    BtnHilfe = LkControl<TImgButton>(this, "BtnHilfe");
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->SetCaption(QStringLiteral("&Hilfe"));
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnCancel);
    Knoepfe->addWidget(BtnHilfe);
    Haupt->addLayout(Knoepfe);
    // Stands at the end because findChildren can return just the inputs that exist by then.
    for (TCustomInput *Input : findChildren<TCustomInput *>())
        Input->SetCancelButton(BtnCancel);
}

void TDlgLayoutKalender::RangeError(QObject *, const QString &Min, const QString &Max)
{
    MsgRangeError.ExecuteParams({Min, Max});
}

// ---- Loading --------------------------------------------------------------------------------

void TDlgLayoutKalender::Laden(const TLayoutKalender &Quelle)
{
    // Holds the handlers off until the method ends. The calculations that depend on the loaded
    // values are run by direct calls instead, the last of them being ArtNeu.
    TLkFuellen Fuellen(FUpdating);
    FDateChanged = false;

    // Printers and appointment groups.
    QStringList Drucker;
    // If the printers cannot be read, the list stays empty and the dialog opens all the same. The
    // stored printer is then not selected, and Schreiben leaves it untouched.
    if (DruckerListeHook) {
        Drucker = DruckerListeHook();
    } else {
        try {
            const TStrings &Liste = SharedPrinter().Printers();
            for (int32_t i = 0; i < Liste.Count(); ++i)
                Drucker << Liste.Strings(i);
        } catch (const Exception &) {
            Drucker.clear();
        }
    }
    Drucker.sort(Qt::CaseInsensitive);
    CBDrucker->clear();
    CBDrucker->addItems(Drucker);
    TStrings Gruppen;
    TerminGruppen().FillStrings(Gruppen, false);
    // Each item carries the address of its group, not a copy. Schreiben turns the number back into
    // a pointer, so the groups must stay in place while the dialog is open.
    CBTerminGruppe->clear();
    for (int32_t i = 0; i < Gruppen.Count(); ++i)
        CBTerminGruppe->addItem(
            Gruppen.Strings(i),
            QVariant::fromValue(reinterpret_cast<quintptr>(Gruppen.Objects(i))));

    // A new layout starts without a format. PapierNeu keeps the OK button disabled in that state,
    // so the user has to choose one.
    if (FNeu) {
        FAuchMonate = true;
        FKalenderFormat = kfUnbekannt;
        FSchrift.SetDefault();
    } else {
        // FAuchMonate tells whether periods in months may be offered. It turns false when the
        // current fields report HatWoKalFelder; from then on there are just periods in weeks and
        // no booklet.
        const TFelder *Felder = AktFelder();
        const auto *OPVFelder = dynamic_cast<const TOPVFelder *>(Felder);
        FAuchMonate = !(OPVFelder && OPVFelder->HatWoKalFelder());
        FSchrift.Assign(Quelle.FontInfo());
        FKalenderFormat = Quelle.FKalenderFormat;
    }
    const TKalenderZeitraum &Z = Quelle.Zeitraum();
    FKalenderArt = Z.FKalenderArt;
    // A booklet needs months, so without them the layout is shown as a flap calendar.
    if (!FAuchMonate && FKalenderArt == kaHeftKalender)
        FKalenderArt = kaKlappKalender;
    // The layout stores a single variant. It goes to the slot of the present kind, and the other
    // slot starts with the first template.
    TLayoutVorlage *Erste = LayoutVorlagen().GetVorlage(ltLayout1);
    TLayoutVorlage *Gewaehlt = Quelle.FSelLayout ? Quelle.FSelLayout : Erste;
    if (FKalenderArt == kaBuchKalender) {
        FLayoutSeiten = Gewaehlt;
        FLayoutMonate = Erste;
    } else {
        FLayoutMonate = Gewaehlt;
        FLayoutSeiten = Erste;
    }
    FBreite = LkRunde(Quelle.FBreite);
    FHoehe = LkRunde(Quelle.FHoehe);
    // The check box, the printer and the chosen paper must all be set before FuellePapier, which
    // reads the three of them.
    CBNurUnterstuetzte->setChecked(Quelle.FAvailSheetSizes);
    CBDrucker->setCurrentIndex(CBDrucker->findText(Quelle.FSelDrucker));
    FSelBlattFormat = Quelle.FSelBlattFormat;
    FAktBlattFormat = Quelle.FAktBlattFormat;
    FuellePapier();

    // FuelleZeitraeume also reads FKalenderArt and FAuchMonate, which are settled above, and may
    // correct the period given here.
    FSeitenZeitraum = Z.FSeitenZeitraum;
    FuelleZeitraeume();

    // A share of 0.333 shows as 33, and the other area gets the rest, 67, so the two always add up
    // to 100. The exact share is kept in FGeladen and goes back if the 33 is not touched.
    const int32_t Prozent1 = std::clamp(LkRunde(double(Quelle.ProzHoehe1()) * 100.0), 0, 100);
    NIBereich1->SetValue(Prozent1);
    NIBereich2->SetValue(100 - Prozent1);
    FGeladen.Prozent1 = Prozent1;
    FGeladen.ProzHoehe1 = Quelle.ProzHoehe1();

    CPAnschnitte->SetChecked(Quelle.FAnschnitte);
    CBAddAnschnitte->setChecked(Quelle.FAddAnschnitte);
    const float Anschnitte[4]
        = {Quelle.FAnschnLinks, Quelle.FAnschnRechts, Quelle.FAnschnOben, Quelle.FAnschnUnten};
    TFloatInput *AnschnittEingaben[4]
        = {FIAnschnLinks, FIAnschnRechts, FIAnschnOben, FIAnschnUnten};
    // The layout holds tenths of a millimetre, the input gets whole millimetres: a stored 34 shows
    // as 3. The shown value is read back from the input, which may have held it to its range, and
    // is what Schreiben compares with.
    for (int i = 0; i < 4; ++i) {
        FGeladen.Anschnitte[i] = Anschnitte[i];
        AnschnittEingaben[i]->SetValue(LkRunde(Anschnitte[i] / 10.0));
        FGeladen.AnschnitteGezeigt[i] = AnschnittEingaben[i]->Value();
    }
    CBSchnittmarken->setChecked(Quelle.FSchnittmarken);
    CBSchnittmFarbe->SetGPColor(Quelle.FSchnittmFarbe);

    // The font.
    CBFontName->setCurrentIndex(CBFontName->findText(FSchrift.Name()));
    {
        TStrings Stile;
        FillFontStyles(FSchrift.Name(), Stile);
        CBFontStyle->clear();
        for (int32_t i = 0; i < Stile.Count(); ++i)
            CBFontStyle->addItem(Stile.Strings(i),
                                 QVariant::fromValue(reinterpret_cast<quintptr>(Stile.Objects(i))));
        // Of the GDI+ style bits just bold (1) and italic (2) matter here; the mask drops
        // underline and strikeout.
        SetComboBoxFontStyle(*CBFontStyle, FSchrift.GPStyle() & 3);
    }
    FIFontSize->SetValue(FSchrift.Size());
    // The input ends at 72 points, the layout's font may be larger. Remembering the shown size
    // lets SchriftGeaendert tell an untouched input from a new entry.
    FGeladen.SchriftGroesseGezeigt = FIFontSize->Value();
    CBFontColor->SetGPColor(FSchrift.Color());
    VorschauNeu();

    // Kind, pages, period.
    RBKlappKalender->setChecked(FKalenderArt == kaKlappKalender);
    RBHeftKalender->setChecked(FKalenderArt == kaHeftKalender);
    RBUebersicht->setChecked(FKalenderArt == kaUebersicht);
    RBBuchKalender->setChecked(FKalenderArt == kaBuchKalender);
    CBTitelseite->setChecked(Z.FVerwTitelseite);
    CBSonderseite->setChecked(Z.FVerwSonderseite);
    RBSonderAnfang->setChecked(Z.FSonderLage == slAnfang);
    RBSonderEnde->setChecked(Z.FSonderLage != slAnfang);
    PnlSonderLage->setEnabled(Z.FVerwSonderseite);
    RBHeftAnfang->setChecked(Z.FHeftKalType == hktAnfang);
    RBHeftMitte->setChecked(Z.FHeftKalType == hktMitte);
    RBHeftEnde->setChecked(Z.FHeftKalType == hktEnde);

    // Both year inputs get the same year, though a booklet reads one and the other kinds read the
    // other. Each has its own shown value below for that reason.
    NIJahr->SetValue(Z.FAnfangJahr);
    NIHeftJahr->SetValue(Z.FAnfangJahr);
    const int32_t Monat = std::clamp(int32_t(Z.FAnfangMonat), 1, 12);
    CBStartMonat->setCurrentIndex(Monat - 1);
    // A booklet has no button for the start of the year, so that setting is shown as January.
    CBHeftMonat->setCurrentIndex(Z.FJahresanfang ? 0 : Monat - 1);
    // The stored numbers are held to the ranges of the inputs, while the lines below keep the
    // originals beside what is shown.
    NIStartWoche->SetValue(std::clamp(int32_t(Z.FAnfangWoche), 1, 52));
    NIMonate->SetValue(std::clamp(int32_t(Z.FZeitraumMonate), 1, 24));
    NIWochen->SetValue(std::clamp(int32_t(Z.FZeitraumWochen), 1, 54));
    FGeladen.Jahr = Z.FAnfangJahr;
    FGeladen.JahrGezeigt = NIJahr->Value();
    FGeladen.HeftJahrGezeigt = NIHeftJahr->Value();
    FGeladen.Woche = Z.FAnfangWoche;
    FGeladen.WocheGezeigt = NIStartWoche->Value();
    FGeladen.Monate = Z.FZeitraumMonate;
    FGeladen.MonateGezeigt = NIMonate->Value();
    FGeladen.Wochen = Z.FZeitraumWochen;
    FGeladen.WochenGezeigt = NIWochen->Value();
    RBJahresanfang->setChecked(Z.FJahresanfang);
    RBMitDem->setChecked(!Z.FJahresanfang);

    // If the stored group is no longer in the list, the first one is selected. An empty list
    // selects nothing, and Schreiben then keeps the group.
    int GruppeIndex = 0;
    for (int i = 0; i < CBTerminGruppe->count(); ++i)
        if (CBTerminGruppe->itemData(i).value<quintptr>()
            == reinterpret_cast<quintptr>(Quelle.FTerminGruppe))
            GruppeIndex = i;
    CBTerminGruppe->setCurrentIndex(CBTerminGruppe->count() > 0 ? GruppeIndex : -1);
    CBSchulferien->setChecked(Quelle.FSchulferien);
    // A state that is not in the list falls back to the first entry, as the box should not stay
    // empty.
    CBBundesland->setCurrentIndex(std::max(0, LkIndexVonDaten(CBBundesland, Quelle.FBundesland)));
    CBBundesland->setEnabled(Quelle.FSchulferien);

    // The groups follow the kind and the format; sizes stay as the layout has them.
    FuelleFormate();
    // Without a format the inputs are blank and not 0, which would look like a size. Otherwise
    // they show the layout's own size: 2100 becomes 210.0.
    if (FKalenderFormat == kfUnbekannt) {
        FIBreite->SetText(QString());
        FIHoehe->SetText(QString());
    } else {
        FIBreite->SetValue(FBreite / 10.0);
        FIHoehe->SetValue(FHoehe / 10.0);
    }
    ArtNeu();
    // Filling the dialog is no change of dates; from here on, entries by the user set the flag.
    FDateChanged = false;
}

// ---- Recomputing ----------------------------------------------------------------------------

bool TDlgLayoutKalender::AddAnschnitteAktiv() const
{
    // isHidden is asked and not isVisible: Laden runs before the dialog is on the screen, when
    // isVisible is false for every control.
    return !CBAddAnschnitte->isHidden() && CBAddAnschnitte->isChecked();
}

// Asking has a side effect: the shared printer is switched to the one chosen here and stays so. If
// the name is empty or unknown, the present printer answers.
bool TDlgLayoutKalender::DruckerBietetAn(TSheetSize Blatt) const
{
    const QString Drucker = CBDrucker->currentText();
    if (DruckerBietetAnHook)
        return DruckerBietetAnHook(Drucker, Blatt);
    try {
        TPrinter &P = SharedPrinter();
        if (!Drucker.isEmpty() && P.PrinterName() != Drucker && P.PrinterFound(Drucker))
            P.SetPrinterName(Drucker);
        return P.SheetSizeAvailable(Blatt);
    } catch (const Exception &) {
        // A printer that cannot be asked counts as not offering the paper.
        return false;
    }
}

void TDlgLayoutKalender::FuelleFormate()
{
    const bool NurDIN = FKalenderArt == kaHeftKalender || FKalenderArt == kaBuchKalender;
    TLkFuellen Fuellen(FUpdating);
    // The list is rebuilt only when it must change between all formats and DIN plus special size.
    // FFormateNurDIN remembers which of the two is in the box.
    if (FFormateNurDIN != int32_t(NurDIN)) {
        FFormateNurDIN = NurDIN;
        CBFormat->clear();
        for (int f = 0; f < KalenderFormatCount; ++f) {
            const auto Format = TKalenderFormat(f);
            if (NurDIN && !LkDINFormat(Format) && Format != kfSonder)
                continue;
            CBFormat->addItem(KalenderFormatName(Format), f);
        }
    }
    // A format missing from the list gives -1, so the box shows nothing while FKalenderFormat
    // keeps its value. Width and height can be typed for the special size alone; the other formats
    // have theirs from the table.
    CBFormat->setCurrentIndex(LkIndexVonDaten(CBFormat, FKalenderFormat));
    FIBreite->setEnabled(FKalenderFormat == kfSonder);
    FIHoehe->setEnabled(FKalenderFormat == kfSonder);
}

void TDlgLayoutKalender::FuellePapier()
{
    TLkFuellen Fuellen(FUpdating);
    // The automatic choice stays the first entry even when the printer offers no paper at all. The
    // loop therefore starts at 1.
    CBPapier->clear();
    CBPapier->addItem(LkAutomatisch, int(ssUnknown));
    const bool Nur = CBNurUnterstuetzte->isChecked();
    for (int s = 1; s < SheetSizeCount; ++s)
        if (!Nur || DruckerBietetAn(TSheetSize(s)))
            CBPapier->addItem(SheetSizeCaption(TSheetSize(s)), s);
    const int Index = LkIndexVonDaten(CBPapier, FSelBlattFormat);
    // A chosen format the printer does not offer falls back to the automatic choice.
    if (Index < 0)
        FSelBlattFormat = ssUnknown;
    CBPapier->setCurrentIndex(std::max(0, Index));
}

void TDlgLayoutKalender::FuelleZeitraeume()
{
    TLkFuellen Fuellen(FUpdating);
    // Half a week per page exists for book calendars alone, so leaving that kind turns it into one
    // week.
    if (FKalenderArt != kaBuchKalender && FSeitenZeitraum == szHWoche)
        FSeitenZeitraum = sz1Woche;
    // Without months a monthly period would not be found in the list below, so it becomes one week
    // before the list is built.
    if (!FAuchMonate && LkMonatsZeitraum(FSeitenZeitraum))
        FSeitenZeitraum = sz1Woche;
    CBZeitraum->clear();
    if (FAuchMonate)
        for (int z = sz1Jahr; z <= sz1Monat; ++z)
            CBZeitraum->addItem(SeitenZeitraumName(TSeitenZeitraum(z)), z);
    if (FKalenderArt == kaBuchKalender)
        CBZeitraum->addItem(SeitenZeitraumName(szHWoche), int(szHWoche));
    for (int z = sz1Woche; z <= sz9Wochen; ++z)
        CBZeitraum->addItem(SeitenZeitraumName(TSeitenZeitraum(z)), z);
    int Index = LkIndexVonDaten(CBZeitraum, FSeitenZeitraum);
    if (Index < 0) {
        // The periods without a length of their own show one month (or one week) per page.
        FSeitenZeitraum = FAuchMonate ? sz1Monat : sz1Woche;
        // The replacement is certain to be found: one month is listed when FAuchMonate is set, one
        // week in every case.
        Index = LkIndexVonDaten(CBZeitraum, FSeitenZeitraum);
    }
    CBZeitraum->setCurrentIndex(Index);
}

void TDlgLayoutKalender::FuelleVarianten()
{
    const bool Buch = FKalenderArt == kaBuchKalender;
    TLkFuellen Fuellen(FUpdating);
    // Notes which set of templates the box holds, so VarianteNeu rebuilds it just when the kind
    // changes between book and the others.
    FVariantenBuch = Buch;
    CBVariante->clear();
    for (const auto &[Text, Vorlage] : LayoutVorlagen().FillStrings(!Buch))
        CBVariante->addItem(Text, QVariant::fromValue(reinterpret_cast<quintptr>(Vorlage)));
}

TLayoutVorlage *TDlgLayoutKalender::GewaehlteVariante() const
{
    const int Index = CBVariante->currentIndex();
    // With nothing selected the first template applies.
    if (Index < 0)
        return LayoutVorlagen().GetVorlage(ltLayout1);
    return reinterpret_cast<TLayoutVorlage *>(CBVariante->itemData(Index).value<quintptr>());
}

void TDlgLayoutKalender::VarianteNeu()
{
    const bool Buch = FKalenderArt == kaBuchKalender;
    // The comparison as a number lets the list be rebuilt only when the other set of templates is
    // needed.
    if (FVariantenBuch != int32_t(Buch))
        FuelleVarianten();
    TLkFuellen Fuellen(FUpdating);
    // Variants make sense where pages stand for months: in booklets, and in flap calendars with a
    // period between six months and one. The range test depends on the order of the enumeration.
    const bool Monatsweise = (FKalenderArt == kaKlappKalender && FSeitenZeitraum >= sz6Monate
                              && FSeitenZeitraum <= sz1Monat)
        || FKalenderArt == kaHeftKalender;
    // The original text of the first entry is fetched again because the branch for a disabled box
    // overwrites it. The list of templates must not be empty.
    const QString Erste = LayoutVorlagen().FillStrings(!Buch).front().first;
    if (Buch || Monatsweise) {
        CBVariante->setItemText(0, Erste);
        CBVariante->setEnabled(true);
        TLayoutVorlage *Vorlage = Buch ? FLayoutSeiten : FLayoutMonate;
        // If the remembered template is not in the list, the first entry is taken.
        int Index = 0;
        for (int i = 0; i < CBVariante->count(); ++i)
            if (CBVariante->itemData(i).value<quintptr>() == reinterpret_cast<quintptr>(Vorlage))
                Index = i;
        CBVariante->setCurrentIndex(Index);
    } else {
        // The disabled state is more than display: OKPruefen and Schreiben read it and then use
        // the first template. The substitute text is put on entry 0, which is why the other branch
        // has to restore it.
        CBVariante->setEnabled(false);
        CBVariante->setCurrentIndex(0);
        CBVariante->setItemText(0, QStringLiteral("Alle Seiten gleich"));
    }
}

// Takes the format from the box, sets the size from it and recomputes the rest. Changes of bleeds,
// printer and paper filter come here too, since each of them can change the size or the paper.
void TDlgLayoutKalender::FormatGewaehlt()
{
    const int Index = CBFormat->currentIndex();
    FKalenderFormat = Index < 0 ? kfUnbekannt : TKalenderFormat(CBFormat->itemData(Index).toInt());
    const bool Sonder = FKalenderFormat == kfSonder;
    FIBreite->setEnabled(Sonder);
    FIHoehe->setEnabled(Sonder);
    // Add-to-bleeds shows only for the large DIN formats with bleeds on.
    CBAddAnschnitte->setVisible(CPAnschnitte->Checked() && FKalenderFormat >= kfDIN_A1_Hochformat
                                && FKalenderFormat <= kfDIN_A4_Querformat);
    const TKalenderFormatInfo &Info = KalenderFormatInfo(FKalenderFormat);
    {
        TLkFuellen Fuellen(FUpdating);
        if (FKalenderFormat == kfUnbekannt) {
            // Blank inputs stand for "no format chosen".
            FIBreite->SetText(QString());
            FIHoehe->SetText(QString());
        } else if (!Sonder && Info.BreiteMM10 > 0) {
            // The table is in tenths of a millimetre: 2100 gives 210.0. With bleeds of 3 mm left
            // and right added, the input shows 216.0 and FBreite becomes 2160.
            double B = Info.BreiteMM10 / 10.0;
            double H = Info.HoeheMM10 / 10.0;
            // Depends on whether the option is showing, so its visibility has to be settled before
            // this line.
            if (AddAnschnitteAktiv()) {
                B += FIAnschnLinks->Value() + FIAnschnRechts->Value();
                H += FIAnschnOben->Value() + FIAnschnUnten->Value();
            }
            FIBreite->SetValue(B);
            FIHoehe->SetValue(H);
            FBreite = LkRunde(B * 10.0);
            FHoehe = LkRunde(H * 10.0);
        } else if (Sonder) {
            // The special size starts from the size that was valid until now: after A4 upright it
            // begins with 210 by 297 for the user to change.
            FIBreite->SetValue(FBreite / 10.0);
            FIHoehe->SetValue(FHoehe / 10.0);
        }
    }
    Neuberechnen();
}

void TDlgLayoutKalender::GroesseGeaendert()
{
    // For all other formats the size comes from the table and must not be taken from the inputs.
    if (FKalenderFormat != kfSonder)
        return;
    FBreite = LkRunde(FIBreite->Value() * 10.0);
    FHoehe = LkRunde(FIHoehe->Value() * 10.0);
    Neuberechnen();
}

void TDlgLayoutKalender::AnschnitteGeaendert()
{
    // The page size may include the bleeds, so a new bleed has to start at the format.
    FormatGewaehlt();
}

void TDlgLayoutKalender::PapierNeu()
{
    // Finds the paper for the page, tells how many pages fit on it and allows or forbids OK
    // through FFormatError. The tool tip is cleared first, as just the failing branches set one.
    TxtSeitenProBlatt->setToolTip(QString());
    if (FKalenderFormat == kfUnbekannt) {
        FAktBlattFormat = FSelBlattFormat;
        TxtAktPapier->setText(FSelBlattFormat != ssUnknown ? SheetSizeCaption(FSelBlattFormat)
                                                           : QString());
        LkRot(TxtAktPapier, false);
        TxtSeitenProBlatt->setText(QString());
        LkRot(TxtSeitenProBlatt, false);
        TxtSeitenProBlatt->setToolTip(
            QStringLiteral("Es muss ein Kalenderformat ausgewählt werden!"));
        // A missing format is not a faulty one, so nothing turns red; OK is blocked directly
        // instead.
        FFormatError = false;
        BtnOK->setEnabled(false);
        return;
    }
    FFormatError = false;
    const bool Add = AddAnschnitteAktiv();
    // A paper chosen by the user is taken even if the page does not fit; the check below then
    // reports it. Just the automatic choice looks for a paper itself.
    if (FSelBlattFormat != ssUnknown) {
        FAktBlattFormat = FSelBlattFormat;
    } else {
        TBlattAngebot Angebot;
        // Angebot stays empty when all papers are allowed, and its being set is also used below as
        // a yes or no. The lambda asks the printer about one paper at a time.
        if (CBNurUnterstuetzte->isChecked())
            Angebot = [this](TSheetSize Blatt) {
                return DruckerBietetAn(Blatt);
            };
        // With only the printer's papers the page goes onto the smallest of them that holds it.
        FAktBlattFormat = KalenderFormatZuBlattFormat(FKalenderFormat, float(FBreite),
                                                      float(FHoehe), Add || bool(Angebot), Angebot);
    }
    if (FAktBlattFormat == ssUnknown) {
        TxtAktPapier->setText(QStringLiteral("Kann nicht ermittelt werden!"));
        LkRot(TxtAktPapier, true);
        TxtSeitenProBlatt->setText(QString());
        LkRot(TxtSeitenProBlatt, false);
        // Without a paper there is nothing to place crop marks on, and OK stays blocked.
        FFormatError = true;
        PnlSchnittmarken->setEnabled(false);
    } else {
        TxtAktPapier->setText(SheetSizeCaption(FAktBlattFormat));
        LkRot(TxtAktPapier, false);
        // The result is more than a count: 0 means that the page does not fit, -1 that a sheet
        // holds half a page and -2 a quarter.
        const int32_t Seiten = SeitenProBlattFormat(FKalenderFormat, float(FBreite), float(FHoehe),
                                                    Add, FAktBlattFormat);
        // Booklets and book calendars need whole pages on a sheet, so a page spread over several
        // sheets, fine for the other kinds, is an error for them.
        const bool Beidseitig = FKalenderArt == kaHeftKalender || FKalenderArt == kaBuchKalender;
        if (Seiten == 0 || (Seiten < 0 && Beidseitig)) {
            TxtSeitenProBlatt->setText(QStringLiteral("?"));
            LkRot(TxtSeitenProBlatt, true);
            TxtSeitenProBlatt->setToolTip(
                QStringLiteral("Das ausgew. Papierformat ist zu klein\n")
                + (Seiten == 0 ? QStringLiteral("für das Kalenderformat!")
                               : QStringLiteral("für die gewählte Kalenderart!")));
            PnlSchnittmarken->setEnabled(false);
            FFormatError = true;
        } else {
            TxtSeitenProBlatt->setText(Seiten == -2       ? QStringLiteral("¼")
                                           : Seiten == -1 ? QStringLiteral("½")
                                                          : QString::number(Seiten));
            LkRot(TxtSeitenProBlatt, false);
            // Crop marks are offered when there is something to cut: several pages on a sheet, or
            // bleeds.
            PnlSchnittmarken->setEnabled(Seiten > 1 || CPAnschnitte->Checked());
        }
    }
    // Must follow the branches above, as the colour box depends on whether the panel with the crop
    // marks is enabled.
    SchnittmarkenNeu();
    BtnOK->setEnabled(!FFormatError);
}

void TDlgLayoutKalender::SchnittmarkenNeu()
{
    CBSchnittmFarbe->SetEnabled(PnlSchnittmarken->isEnabled() && CBSchnittmarken->isChecked());
}

void TDlgLayoutKalender::ArtGeklickt(TKalenderArt Art)
{
    if (FUpdating || Art == FKalenderArt)
        return;
    // The kind is stored first because all the calls below read it. Clicking the kind that is
    // already set was turned away above and does not count as a change.
    FKalenderArt = Art;
    FuelleFormate();
    // A booklet's period is fixed, so the list is left alone and the former period is still there
    // when the user goes back to another kind.
    if (FKalenderArt != kaHeftKalender)
        FuelleZeitraeume();
    ArtNeu();
    // The kind decides which period is written, so a new kind is reported as a change of dates.
    FDateChanged = true;
}

void TDlgLayoutKalender::ArtNeu()
{
    {
        // The guard covers just the switching of pages and texts. Neuberechnen comes after it and
        // needs the new state of the controls.
        TLkFuellen Fuellen(FUpdating);
        ArtSeitenNeu();
    }
    Neuberechnen();
}

void TDlgLayoutKalender::ArtSeitenNeu()
{
    const bool Heft = FKalenderArt == kaHeftKalender;
    // The numbers follow the order in which BaueFormular adds the pages. Book calendars share page
    // 0 with the flap calendars but do not get the choice where the special page lies.
    PCSeiten->setCurrentIndex(Heft ? 1 : FKalenderArt == kaUebersicht ? 2 : 0);
    PnlSonderLage->setVisible(FKalenderArt == kaKlappKalender);
    PCZeitraum->setCurrentWidget(Heft ? TSHeftZeitraum : TSZeitraum);
    // In a book calendar the two areas stand side by side and divide the width, otherwise they lie
    // one above the other and divide the height. BereicheNeu uses the same distinction.
    LblBereich1->setText(FKalenderArt == kaBuchKalender ? QStringLiteral("Breite Bereich 1:")
                                                        : QStringLiteral("Höhe Bereich 1:"));
    LblBereich2->setText(FKalenderArt == kaBuchKalender ? QStringLiteral("Breite Bereich 2:")
                                                        : QStringLiteral("Höhe Bereich 2:"));
    ZeitraumSeiteNeu();
    VarianteNeu();
}

void TDlgLayoutKalender::ZeitraumSeiteNeu()
{
    // Months and weeks have their own inputs in the same row, and just one set is shown. The
    // article changes with them, since German says "dem" before a month and "der" before a week.
    const bool Monate = LkMonatsZeitraum(FSeitenZeitraum);
    CBStartMonat->setVisible(Monate);
    NIMonate->setVisible(Monate);
    LblMonate->setVisible(Monate);
    NIStartWoche->setVisible(!Monate);
    LblWoche->setVisible(!Monate);
    NIWochen->setVisible(!Monate);
    LblWochen->setVisible(!Monate);
    RBMitDem->setText(Monate ? QStringLiteral("mit dem") : QStringLiteral("mit der"));
    ZeitraumTextNeu();
}

void TDlgLayoutKalender::ZeitraumTextNeu()
{
    const bool Monate = LkMonatsZeitraum(FSeitenZeitraum);
    // Uses the start of the year or the entered start, and the number of months or weeks to match
    // the basis. An invalid date leaves the text empty.
    TxtZeitraum->setText(LayoutZeitraumText(Monate, RBJahresanfang->isChecked(), NIJahr->Value(),
                                            CBStartMonat->currentIndex() + 1, NIStartWoche->Value(),
                                            Monate ? NIMonate->Value() : NIWochen->Value()));
}

void TDlgLayoutKalender::DatumGeaendert()
{
    if (FUpdating)
        return;
    // The flag stays set even if the user goes back to the old values. Execute hands it to the
    // caller as ZeitraumGeaendert.
    FDateChanged = true;
    ZeitraumTextNeu();
}

// The area that was typed leads and the other becomes the rest up to 100: 30 in the first gives 70
// in the second. The guard keeps this assignment from calling the method again for the other area.
void TDlgLayoutKalender::BereichGeaendert(int32_t Bereich)
{
    {
        TLkFuellen Fuellen(FUpdating);
        if (Bereich == 1)
            NIBereich2->SetValue(100 - std::clamp(NIBereich1->Value(), 0, 100));
        else
            NIBereich1->SetValue(100 - std::clamp(NIBereich2->Value(), 0, 100));
    }
    BereicheNeu();
}

void TDlgLayoutKalender::BereicheNeu()
{
    const bool Buch = FKalenderArt == kaBuchKalender;
    const bool Anschnitte = CPAnschnitte->Checked();
    // The percentages refer to the page without bleeds, in tenths of a millimetre. A height of
    // 2970 with 3 mm above and below leaves 2910.
    double Basis = Buch ? FBreite : FHoehe;
    if (Anschnitte)
        Basis -= Buch ? (FIAnschnLinks->Value() + FIAnschnRechts->Value()) * 10.0
                      : (FIAnschnOben->Value() + FIAnschnUnten->Value()) * 10.0;
    const auto Laenge = [Basis](int32_t Prozent) {
        // Percent times tenths of a millimetre, divided by 1000, gives millimetres: 50 * 2910 /
        // 1000 = 145.5.
        return FormatValues(QStringLiteral("%.1f mm"), {double(Prozent) * Basis / 1000.0});
    };
    TxtBereich1->setText(Laenge(NIBereich1->Value()));
    TxtBereich2->setText(Laenge(NIBereich2->Value()));
}

void TDlgLayoutKalender::Neuberechnen()
{
    // Booklets and book calendars can be chosen just for DIN formats and the special size, and
    // booklets need months as well.
    const bool FormatDIN = LkDINFormat(FKalenderFormat) || FKalenderFormat == kfSonder;
    RBHeftKalender->setEnabled(FormatDIN && FAuchMonate);
    RBBuchKalender->setEnabled(FormatDIN);
    CBAddAnschnitte->setVisible(CPAnschnitte->Checked() && FKalenderFormat >= kfDIN_A1_Hochformat
                                && FKalenderFormat <= kfDIN_A4_Querformat);
    // Comes after the visibility of the bleed option has been set, because PapierNeu reads it to
    // find the paper.
    PapierNeu();
    BereicheNeu();
    if (FKalenderFormat == kfUnbekannt)
        BtnOK->setEnabled(false);
}

// ---- Font -----------------------------------------------------------------------------------

void TDlgLayoutKalender::VorschauNeu()
{
    // The preview panel keeps whole points, as a platform font on it does; the layout's font is
    // written from the inputs.
    QFont Font(FSchrift.Name());
    // QFont accepts only sizes above 0, so a tiny size is raised to 1 for the preview.
    Font.setPointSize(std::max(1, LkRunde(FSchrift.Size())));
    Font.setBold(FSchrift.Bold());
    Font.setItalic(FSchrift.Italic());
    PnlVorschau->setFont(Font);
    QPalette Palette = PnlVorschau->palette();
    Palette.setColor(QPalette::WindowText, QColor::fromRgba(FSchrift.Color()));
    Palette.setColor(QPalette::Window, QColor::fromRgba(PreviewBackgroundColor(FSchrift.Color())));
    PnlVorschau->setPalette(Palette);
}

void TDlgLayoutKalender::SchriftNameGeaendert()
{
    // The style is read before the list is cleared and set again in the new one, so bold stays
    // bold when the font name changes.
    const int32_t Bits = GetComboBoxFontStyle(*CBFontStyle);
    {
        TLkFuellen Fuellen(FUpdating);
        TStrings Stile;
        FillFontStyles(CBFontName->currentText(), Stile);
        CBFontStyle->clear();
        for (int32_t i = 0; i < Stile.Count(); ++i)
            CBFontStyle->addItem(Stile.Strings(i),
                                 QVariant::fromValue(reinterpret_cast<quintptr>(Stile.Objects(i))));
        SetComboBoxFontStyle(*CBFontStyle, Bits);
    }
    SchriftGeaendert();
}

void TDlgLayoutKalender::SchriftGeaendert()
{
    // No selection means that the layout's font is not installed here. Its name is kept, so that a
    // change of size or colour does not replace the font.
    if (CBFontName->currentIndex() >= 0)
        FSchrift.SetName(CBFontName->currentText());
    const int32_t Bits = GetComboBoxFontStyle(*CBFontStyle);
    // The bits follow GDI+: 1 is bold, 2 is italic, 3 is both.
    FSchrift.SetBold((Bits & 1) != 0);
    FSchrift.SetItalic((Bits & 2) != 0);
    // A size beyond the input's range stays until the user sets another.
    if (!FIFontSize->Text().trimmed().isEmpty()
        && FIFontSize->Value() != FGeladen.SchriftGroesseGezeigt)
        FSchrift.SetSize(float(std::clamp(FIFontSize->Value(), 6.0, 72.0)));
    FSchrift.SetColor(CBFontColor->GPColor());
    VorschauNeu();
}

void TDlgLayoutKalender::SchriftDialog()
{
    // The font dialog works on a copy, so cancelling it leaves FSchrift as it was.
    TGPFontInfo Font;
    Font.Assign(FSchrift);
    if (!DlgSchriften().Execute(QStringLiteral("Generelle Kalenderschrift auswählen:"), Font,
                                LkVorschauText))
        return;
    {
        // The controls are filled under the guard, or each of them would already copy a
        // half-finished font into FSchrift.
        TLkFuellen Fuellen(FUpdating);
        CBFontName->setCurrentIndex(CBFontName->findText(Font.Name()));
        TStrings Stile;
        FillFontStyles(Font.Name(), Stile);
        CBFontStyle->clear();
        for (int32_t i = 0; i < Stile.Count(); ++i)
            CBFontStyle->addItem(Stile.Strings(i),
                                 QVariant::fromValue(reinterpret_cast<quintptr>(Stile.Objects(i))));
        SetComboBoxFontStyle(*CBFontStyle, Font.GPStyle() & 3);
        FIFontSize->SetValue(Font.Size());
        CBFontColor->SetGPColor(Font.Color());
    }
    SchriftGeaendert();
    // The controls may not hold the exact choice: the name may be missing from the box, and the
    // size input ends at 72. Name and size are therefore set once more from the dialog, after
    // SchriftGeaendert, which could have overwritten them.
    FSchrift.SetName(Font.Name());
    FSchrift.SetSize(Font.Size());
    // Makes the new size count as untouched, so that a later change of style does not cut it to
    // the range of the input.
    FGeladen.SchriftGroesseGezeigt = FIFontSize->Value();
}

// ---- Closing --------------------------------------------------------------------------------

bool TDlgLayoutKalender::OKPruefen()
{
    // Finds out whether the new variant has fewer pages than the present one and, if so, asks what
    // to do with the objects on the pages that fall away. The answer is left in FDelUnused for
    // Schreiben; false as the result keeps the dialog open.
    TLayoutVorlage *Neu = FKalenderArt == kaBuchKalender ? FLayoutSeiten : GewaehlteVariante();
    if (!CBVariante->isEnabled())
        Neu = LayoutVorlagen().GetVorlage(ltLayout1);
    TLayoutVorlage *Alt = FLayoutKalender->AktLayout();
    FDelUnused = false;
    if (!Neu || !Alt || Neu == Alt)
        return true;
    // Templates of type ltLayoutJS and ltLayoutFR have as many pages as the calendar has months:
    // for the new one the number in the input counts, for the present one the number in the
    // layout. Other templates have a fixed count.
    const auto Seiten = [this](const TLayoutVorlage *Vorlage, bool Eingabe) {
        if (Vorlage->LayoutType() == ltLayoutJS || Vorlage->LayoutType() == ltLayoutFR)
            return Eingabe ? int32_t(NIMonate->Value())
                           : int32_t(FLayoutKalender->Zeitraum().FZeitraumMonate);
        return Vorlage->Layouts();
    };
    const int32_t NeuSeiten = Seiten(Neu, true);
    const int32_t AltSeiten = Seiten(Alt, false);
    if (NeuSeiten >= AltSeiten)
        return true;
    // The number goes into the message: from 12 pages to 4 it says that 8 fall away.
    switch (DlgWeinigerSeiten.ExecuteParams({int64_t(AltSeiten - NeuSeiten)})) {
    case 1:
        FDelUnused = false;
        return true;
    case 2:
        FDelUnused = true;
        return true;
    default:
        return false;
    }
}

void TDlgLayoutKalender::OKClick()
{
    // A number being typed counts as entered.
    if (QWidget *Fokus = focusWidget(); Fokus && !InputCanExit(Fokus))
        return;
    // Leaving the input above may have run its handler and so have disabled the button. It is
    // asked again here, as the click was made before that.
    if (!BtnOK->isEnabled())
        return;
    if (OKPruefen())
        done(mrYes);
}

void TDlgLayoutKalender::Schreiben()
{
    TLayoutKalender &L = *FLayoutKalender;
    TKalenderZeitraum &Z = L.Zeitraum();

    // The font as the inputs set it: the preview holds whole points only.
    TFontInfo &Font = L.FontInfo();
    Font.SetName(FSchrift.Name());
    Font.SetBold(FSchrift.Bold());
    Font.SetItalic(FSchrift.Italic());
    Font.SetSize(FSchrift.Size());
    Font.SetColor(FSchrift.Color());

    L.FAnschnitte = CPAnschnitte->Checked();
    // An untouched bleed goes back exactly as stored: a 34 shown as 3 stays 34. A changed one is
    // taken from the input, so 5 mm becomes 50.
    const auto Anschnitt = [this](int i, const TFloatInput *Input) {
        if (Input->Value() == FGeladen.AnschnitteGezeigt[i])
            return FGeladen.Anschnitte[i];
        return float(LkRunde(Input->Value() * 10.0));
    };
    L.FAnschnLinks = Anschnitt(0, FIAnschnLinks);
    L.FAnschnRechts = Anschnitt(1, FIAnschnRechts);
    L.FAnschnOben = Anschnitt(2, FIAnschnOben);
    L.FAnschnUnten = Anschnitt(3, FIAnschnUnten);
    L.FAddAnschnitte = CBAddAnschnitte->isChecked();
    // The format first: a new format brings its table size, which the dialog's size replaces.
    // A share between whole percents stays unless the user moved the border.
    const float Anteil = NIBereich1->Value() == FGeladen.Prozent1
        ? FGeladen.ProzHoehe1
        : float(NIBereich1->Value()) / 100.0f;
    L.SetFormat(FKalenderFormat, Anteil);
    // The height comes first in this call.
    L.SetSize(float(FHoehe), float(FBreite));

    Z.FVerwTitelseite = CBTitelseite->isChecked();
    Z.FVerwSonderseite = CBSonderseite->isChecked();
    Z.FSonderLage = RBSonderAnfang->isChecked() ? slAnfang : slEnde;
    // If neither the middle nor the end is marked, the start applies.
    Z.FHeftKalType = RBHeftMitte->isChecked() ? hktMitte
        : RBHeftEnde->isChecked()             ? hktEnde
                                              : hktAnfang;
    Z.FKalenderArt = FKalenderArt;

    // Without a selected printer the stored name stays, so opening the layout on a computer that
    // lacks this printer does not lose it.
    if (CBDrucker->currentIndex() >= 0)
        L.FSelDrucker = CBDrucker->currentText();
    L.FAvailSheetSizes = CBNurUnterstuetzte->isChecked();
    L.SetSelBlattFormat(FSelBlattFormat);
    L.FAktBlattFormat = FAktBlattFormat;
    L.FSchnittmarken = CBSchnittmarken->isChecked();
    L.FSchnittmFarbe = CBSchnittmFarbe->GPColor();

    // A booklet always has twelve pages of one month each, whatever the hidden inputs say. Its
    // starting week and number of weeks are not touched.
    if (FKalenderArt == kaHeftKalender) {
        Z.FSeitenZeitraum = sz1Monat;
        Z.FZeitraumMonate = 12;
        const int32_t Monat = CBHeftMonat->currentIndex() + 1;
        // January as the starting month is the same as the start of the year; Laden turns it round
        // in the same way.
        Z.FJahresanfang = Monat == 1;
        Z.FAnfangMonat = uint16_t(Monat);
        Z.FAnfangJahr = uint16_t(LkWert(NIHeftJahr, FGeladen.HeftJahrGezeigt, FGeladen.Jahr));
    } else {
        Z.FSeitenZeitraum = FSeitenZeitraum;
        Z.FJahresanfang = RBJahresanfang->isChecked();
        // LkWert keeps a stored number that lies beyond the range of its input, unless the user
        // has changed it.
        Z.FAnfangJahr = uint16_t(LkWert(NIJahr, FGeladen.JahrGezeigt, FGeladen.Jahr));
        Z.FAnfangMonat = uint16_t(CBStartMonat->currentIndex() + 1);
        Z.FAnfangWoche = uint16_t(LkWert(NIStartWoche, FGeladen.WocheGezeigt, FGeladen.Woche));
        Z.FZeitraumMonate = uint16_t(LkWert(NIMonate, FGeladen.MonateGezeigt, FGeladen.Monate));
        Z.FZeitraumWochen = uint16_t(LkWert(NIWochen, FGeladen.WochenGezeigt, FGeladen.Wochen));
    }

    // Follows the same rule as OKPruefen: a disabled box means the first template, whatever entry
    // it shows.
    TLayoutVorlage *Variante
        = CBVariante->isEnabled() ? GewaehlteVariante() : LayoutVorlagen().GetVorlage(ltLayout1);
    if (FKalenderArt == kaBuchKalender) {
        FLayoutSeiten = Variante;
        L.FSelLayout = FLayoutSeiten;
    } else {
        FLayoutMonate = Variante;
        L.FSelLayout = FLayoutMonate;
    }
    // FDelUnused carries the answer from OKPruefen on whether the objects of dropped pages are to
    // be deleted.
    L.ChangeAktLayout(Variante, FDelUnused);

    const int GruppeIndex = CBTerminGruppe->currentIndex();
    // Without a selection the layout keeps the group it has.
    if (GruppeIndex >= 0)
        L.FTerminGruppe = reinterpret_cast<TTerminGruppe *>(
            CBTerminGruppe->itemData(GruppeIndex).value<quintptr>());
    L.FSchulferien = CBSchulferien->isChecked();
    L.FBundesland = TOrgEinheit(CBBundesland->currentData().toInt());
    // Stands after all the fields of the period have been written, so that the end is worked out
    // from the new values.
    Z.UpdateKalenderEnde();
    SetLayoutGeaendert(true);
}

// Runs the dialog for one layout and returns true when it was accepted and written. Without a
// layout, or after a cancel, it returns false, ZeitraumGeaendert is false and the layout has not
// been written.
bool TDlgLayoutKalender::Execute(QWidget *Parent,
                                 TLayoutKalender *Layout,
                                 bool Neu,
                                 bool &ZeitraumGeaendert,
                                 const std::function<void()> &BeforeWrite)
{
    ZeitraumGeaendert = false;
    if (!Layout)
        return false;
    TDlgLayoutKalender Dialog(Layout, Neu, Parent);
    if (Neu) {
        // A new layout shows the defaults; the layout itself changes only when accepted.
        const std::unique_ptr<TLayoutBasis> Kopie = Layout->Clone();
        auto *Vorlage = static_cast<TLayoutKalender *>(Kopie.get());
        Vorlage->SetDefault();
        Dialog.Laden(*Vorlage);
    } else {
        Dialog.Laden(*Layout);
    }
    // The hook gets the filled dialog and must return mrYes for the values to be written.
    const int Ergebnis = ShowModalHook ? ShowModalHook(Dialog) : Dialog.exec();
    if (Ergebnis != mrYes)
        return false;
    // Asked after the dialog has closed but before anything is written. It is enough to change the
    // inputs, since Schreiben takes the share from NIBereich1. Declining keeps the user's own
    // division.
    if (Dialog.FKalenderArt == kaHeftKalender && Dialog.NIBereich1->Value() != 50
        && Dialog.DlgHeftMitte.Execute() == mrYes) {
        TLkFuellen Fuellen(Dialog.FUpdating);
        Dialog.NIBereich1->SetValue(50);
        Dialog.NIBereich2->SetValue(50);
    }
    // Called just before the layout changes and only when it will, so the caller can still read
    // its old state here.
    if (BeforeWrite)
        BeforeWrite();
    Dialog.Schreiben();
    ZeitraumGeaendert = Dialog.FDateChanged;
    return true;
}

} // namespace opv

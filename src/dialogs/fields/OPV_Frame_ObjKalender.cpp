/*
 * Builds and runs the settings page of one calendar field: a kind chooser on top and below it a
 * stack of hand-placed sheets. The constructor creates the controls and wires them to the field in
 * FFeld. SetInfos hands in a field, and Laden copies its values into the controls with FUpdating
 * set, so that handlers do not write them back. Edits go the other way: a handler checks FUpdating
 * and FFeld, stores the value and reports through DoChanged. The planner and design sheets collect
 * loading and enabling steps in FLader and FEnabler, which Laden runs in that order.
 */
#include "dialogs/fields/OPV_Frame_ObjKalender.h"

#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "base/SortList.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalLayout.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/AppInterface.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/FuellVorschau.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "document/KalZellTeile.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "graphics/FontStuff.h"
#include "props/FrameBilder.h"
#include "props/FrameHelpers.h"
#include "props/SchriftenDlg.h"
#include "shapes/Fuellungen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace opv {

namespace {

// The sheet stack starts at x = 4 and is SheetBreite + 4 = 388 wide, so it ends at 392, exactly
// this width. Change the two constants together.
constexpr int32_t FrameBreite = 392;
// Groups subtract from this what surrounds them: 20 for the scroll bar of a scrolling sheet, 30
// for a group on such a sheet (354 wide) and 40 for a group inside that group (344 wide).
constexpr int32_t SheetBreite = 384;

// The object name is more than a label: some controls are found again by it with findChild. Qt
// makes radio buttons with the same parent exclude each other, so two independent choices on one
// sheet need parents of their own, which is why several panels here hold nothing but one set of
// buttons.
QRadioButton *Radio(QWidget *P, const char *Name, const QString &Caption, int32_t X, int32_t Y,
                    int32_t W = 340, int32_t H = 22)
{
    auto *rb = new QRadioButton(Caption, P);
    rb->setObjectName(QLatin1String(Name));
    rb->setGeometry(X, Y, W, H);
    return rb;
}

QCheckBox *Check(QWidget *P, const char *Name, const QString &Caption, int32_t X, int32_t Y,
                 int32_t W = 340, int32_t H = 22)
{
    auto *cb = new QCheckBox(Caption, P);
    cb->setObjectName(QLatin1String(Name));
    cb->setGeometry(X, Y, W, H);
    return cb;
}

// For captions of two lines, hence the default height of 36 against the 22 of Check.
TMultilineCheckBox *MCheck(QWidget *P, const char *Name, const QString &Caption, int32_t X,
                           int32_t Y, int32_t W = 360, int32_t H = 36)
{
    auto *cb = new TMultilineCheckBox(P);
    cb->setText(Caption);
    cb->setObjectName(QLatin1String(Name));
    cb->setGeometry(X, Y, W, H);
    return cb;
}

// The limits given here are also the ones Nimmt tests against, so they decide which typed values
// can reach the field. A stored value outside them can still be loaded, but a handler will not
// write such a value back.
TIntInput *IntIn(QWidget *P, const char *Name, int32_t Min, int32_t Max, int32_t X, int32_t Y,
                 int32_t W = 60)
{
    auto *input = new TIntInput(P);
    input->setObjectName(QLatin1String(Name));
    input->setGeometry(X, Y, W, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    return input;
}

TFloatInput *FloatIn(QWidget *P, const char *Name, double Min, double Max, double Step, int32_t X,
                     int32_t Y, int32_t W = 70)
{
    return MakeFrameFloatInput(P, Name, Min, Max, Step, 1, QRect(X, Y, W, 24));
}

TOrvGroupBox *Group(QWidget *P, const char *Name, const QString &Title, int32_t X, int32_t Y,
                    int32_t W, int32_t H)
{
    auto *gb = new TOrvGroupBox(P);
    gb->setObjectName(QLatin1String(Name));
    gb->setTitle(Title);
    gb->setGeometry(X, Y, W, H);
    return gb;
}

TOrvPanel *Panel(QWidget *P, const char *Name, int32_t X, int32_t Y, int32_t W, int32_t H)
{
    auto *pn = new TOrvPanel(P);
    pn->setObjectName(QLatin1String(Name));
    pn->setGeometry(X, Y, W, H);
    return pn;
}

TOrvCheckPanel *CheckPanel(QWidget *P, const char *Name, const QString &Caption, int32_t X,
                           int32_t Y, int32_t W, int32_t H)
{
    auto *cp = new TOrvCheckPanel(P);
    cp->setObjectName(QLatin1String(Name));
    cp->SetCaption(Caption);
    cp->setGeometry(X, Y, W, H);
    return cp;
}

// Each box made here asks for its color through the same AskFrameColor handler. What happens with
// the chosen color is up to the caller, who has to set OnChanged.
TOrvColorBox *ColorBox(QWidget *P, const char *Name, int32_t X, int32_t Y, int32_t W = 120)
{
    auto *box = new TOrvColorBox(P);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(X, Y, W, 24);
    box->OnBtnClick = AskFrameColor;
    return box;
}

// addWidget makes the sheet a direct child of the stack. UpdateKalInfoPage depends on that,
// because it looks sheets up by object name among the direct children only; a sheet renamed here
// must be renamed in KindInfo too.
QWidget *Sheet(QStackedWidget *Stack, const char *Name)
{
    auto *sheet = new QWidget(Stack);
    sheet->setObjectName(QLatin1String(Name));
    Stack->addWidget(sheet);
    return sheet;
}

// A sheet whose contents scroll; the returned widget holds them.
QWidget *ScrollSheet(QStackedWidget *Stack, QWidget *&SheetOut, const char *Name,
                     const char *BoxName, int32_t Height)
{
    SheetOut = Sheet(Stack, Name);
    auto *box = new QScrollArea(SheetOut);
    box->setObjectName(QLatin1String(BoxName));
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setGeometry(0, 0, SheetBreite, 420);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    auto *inhalt = new QWidget;
    // The content is 364 wide, leaving 20 of the 384 for the vertical scroll bar. The scroll area
    // does not resize its widget by default, so code that later adds rows has to enlarge this
    // widget itself, or the lower controls could not be scrolled into view.
    inhalt->resize(SheetBreite - 20, Height);
    box->setWidget(inhalt);
    return inhalt;
}

// Checks the radio button of Value; a value none of them stands for leaves all unchecked.
void CheckRadio(std::initializer_list<std::pair<QRadioButton *, int32_t>> Buttons, int32_t Value)
{
    bool gefunden = false;
    // setChecked does not emit clicked, and the handlers in this frame are connected to clicked.
    // Loading a value through here therefore writes nothing to the field.
    for (const auto &[rb, wert] : Buttons)
        if (wert == Value) {
            rb->setChecked(true);
            gefunden = true;
        }
    if (gefunden)
        return;
    for (const auto &[rb, wert] : Buttons) {
        // Qt refuses to uncheck the checked button of an auto-exclusive set, so setChecked(false)
        // alone would leave the old choice standing. The exclusivity is dropped for the moment of
        // unchecking and put back at once, button by button.
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
}

// The handlers cast the item index straight to StringAlignment and the loaders cast it back, so
// the order of the three captions is part of the stored meaning: 0 is Oben or Links, 1 is Mitte, 2
// is Unten or Rechts. Do not sort or extend the list without changing those casts.
void FillAusrichtung(TDataComboBox &Box, bool Vertikal)
{
    const QString captions[3] = {Vertikal ? QStringLiteral("Oben") : QStringLiteral("Links"),
                                 QStringLiteral("Mitte"),
                                 Vertikal ? QStringLiteral("Unten") : QStringLiteral("Rechts")};
    for (int32_t i = 0; i < 3; ++i)
        Box.Items().AddObject(captions[i], reinterpret_cast<void *>(intptr_t(i)));
}

} // namespace

// Month and year start as copies of the arguments, so an offset of 0 yields the given month
// without calling ZeigeMonat. For other offsets ZeigeMonat overwrites both, since a shift of
// months can also change the year.
QString KalenderEntsprichtText(int32_t Monat, int32_t Jahr, int32_t Offset)
{
    int32_t monat = Monat;
    int32_t jahr = Jahr;
    // Whole years are carried both ways: an offset from a file far below -12 still names a month.
    if (Offset != 0)
        ZeigeMonat(Monat, Jahr, Offset, monat, jahr);
    return MonatName(monat) + QString::asprintf(" %d", jahr);
}

TFraObjKalender::TFraObjKalender(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjKalender"));
    CreateControls();
    setFixedSize(sizeHint());
}

TFraObjKalender::~TFraObjKalender() = default;

QSize TFraObjKalender::sizeHint() const
{
    return {FrameBreite + 4, 160 + 424};
}

// The gate each integer input passes before its handler stores anything. It refuses while values
// are being loaded, without a field, and outside the limits, which are themselves allowed.
// FEingaben.Neu is asked last and, through the short circuit, only for values in range; a handler
// must not call Nimmt twice for one edit and expect the same answer.
bool TFraObjKalender::Nimmt(const TIntInput &Input)
{
    if (FUpdating || !FFeld)
        return false;
    const int32_t wert = Input.Value();
    return wert >= Input.Min() && wert <= Input.Max() && FEingaben.Neu(Input);
}

// Same gate for fractional inputs. The comparison is made in the unit shown to the user, before
// the handler converts millimetres to tenths.
bool TFraObjKalender::Nimmt(const TFloatInput &Input)
{
    if (FUpdating || !FFeld)
        return false;
    const double wert = Input.Value();
    return wert >= Input.Min() && wert <= Input.Max() && FEingaben.Neu(Input);
}

void TFraObjKalender::DoChanged()
{
    if (OnChanged)
        OnChanged(this);
}

// The order has two fixed points: PCKalInfos is made in CreateShell, so that comes before any
// sheet, and the range error handling comes after all the inputs exist.
void TFraObjKalender::CreateControls()
{
    CreateShell();
    CreateMBlock1();
    CreateMBlock2();
    CreateMSpZe1();
    CreateMSpalte2();
    CreateMZeile2();
    // An empty sheet. It is shown until a field is loaded and for kinds without settings of their
    // own, so KindInfo refers to it by this name.
    TSLeer = Sheet(PCKalInfos, "TSLeer");
    CreateMonate();
    CreateHMonat();
    CreateFamPlaner();
    CreateKalPlaner();
    CreateDesign();

    MsgRangeError = MakeRangeErrorDialog(this);
    MsgRangeError->Info = {QStringLiteral("Der eingegeben Wert muss"),
                           QStringLiteral("zwischen %s und %s liegen!")};
    // Has to run before the two resets below: they take the handler away from single inputs again,
    // and a later general call could put it back.
    AnswerRangeErrors(this, MsgRangeError);
    // These two leave values outside their range to the input itself.
    IIMB1SpaAnzahl->OnRangeError = nullptr;
    // This input is a local variable in CreateDesign, so its object name is the one way to reach
    // it here.
    if (auto *groesse = findChild<TFloatInput *>(QStringLiteral("FI5x5JahrSize")))
        groesse->OnRangeError = nullptr;

    TimerKWText = new QTimer(this);
    TimerKWText->setObjectName(QStringLiteral("TimerKWText"));
    // Single shot with half a second: typing restarts it, and the text change is reported once,
    // after the last keystroke, instead of once per letter.
    TimerKWText->setSingleShot(true);
    TimerKWText->setInterval(500);
    connect(TimerKWText, &QTimer::timeout, this, [this] { KWTextTimer(); });
    PCKalInfos->setCurrentWidget(TSLeer);
}

// ----- shell -----

void TFraObjKalender::CreateShell()
{
    MakeFrameLabel(QStringLiteral("Darstellungsart:"), this, 6, 6, 120);
    CBDarstArt = new TDataComboBox(this);
    CBDarstArt->setObjectName(QStringLiteral("CBDarstArt"));
    CBDarstArt->setGeometry(6, 24, FrameBreite - 12, 24);
    {
        TStrings liste;
        FillKalenderTypeListe(liste);
        CBDarstArt->Items().Assign(liste);
    }
    CBDarstArt->SetDropDownCount(20);
    // Reports through OnKalTypeChanged instead of DoChanged, so a listener can tell a new kind
    // from a changed setting. Choosing the kind already set does nothing. The sheet is switched
    // before the listener is called, so the listener finds the matching sheet in AktSheet.
    CBDarstArt->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBDarstArt->ItemIndex() < 0)
            return;
        const auto typ = TKalenderType(CBDarstArt->Value());
        if (typ == FFeld->FKalenderType)
            return;
        // Only the kind changes: every kind's settings stay in the field.
        FFeld->FKalenderType = typ;
        UpdateKalInfoPage();
        if (OnKalTypeChanged)
            OnKalTypeChanged(this);
    };

    PNOffset = Panel(this, "PNOffset", 0, 52, FrameBreite, 74);
    auto *label = new QLabel(QStringLiteral("Der Ausgabe-/Start-Monat\r\nfür dieses Kalender-Feld\r\n"
                                            "wird um die folgende Anzahl\r\nvon Monaten verschoben:"),
                             PNOffset);
    label->setGeometry(6, 0, 190, 70);
    // The shift runs from twelve months back to 23 ahead. ShowEntspricht names the resulting month
    // beside it.
    IIOffset = IntIn(PNOffset, "IIOffset", -12, 23, 200, 4);
    MakeFrameLabel(QStringLiteral("dies entspricht:"), PNOffset, 200, 30, 110);
    TxtEntspricht = new TInfoLabel(PNOffset);
    TxtEntspricht->setObjectName(QStringLiteral("TxtEntspricht"));
    TxtEntspricht->setGeometry(200, 48, 180, 20);
    // The offset is stored before ShowEntspricht runs, because that method reads it from the field
    // and not from the input.
    IIOffset->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*IIOffset))
            return;
        FFeld->FMonatOffset = IIOffset->Value();
        ShowEntspricht();
        DoChanged();
    };

    BtnStandard = new TImgButton(this);
    BtnStandard->setObjectName(QStringLiteral("BtnStandard"));
    // The caption's line break: a push button breaks at a line feed only.
    BtnStandard->setText(QStringLiteral("Standard-\nEinstellungen"));
    BtnStandard->SetWordWrap(true);
    BtnStandard->setGeometry(6, 128, 130, 44);
    // The frame changes nothing itself here; it asks the owner through OnStandard. To see restored
    // values the frame has to be loaded again with SetInfos.
    connect(BtnStandard, &QPushButton::clicked, this, [this] {
        if (FFeld && OnStandard)
            OnStandard(this);
    });
    CBFarbschema = MCheck(this, "CBFarbschema", QStringLiteral("Farbschema\r\nverwenden"), 200,
                          130, 180, 40);
    connect(CBFarbschema, &QCheckBox::clicked, this, [this](bool An) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FFarbSchema = An;
        DoChanged();
    });

    PCKalInfos = new QStackedWidget(this);
    PCKalInfos->setObjectName(QStringLiteral("PCKalInfos"));
    // Each sheet is positioned relative to this stack, whose page area is 420 high. The scrolling
    // sheets use the same 420 for their scroll areas.
    PCKalInfos->setGeometry(4, 176, SheetBreite + 4, 420);
}

// ----- month kinds -----

void TFraObjKalender::CreateMBlock1()
{
    TSMBlock1 = Sheet(PCKalInfos, "TSMBlock1");
    auto *gb = Group(TSMBlock1, "PnMBlock1", QStringLiteral("Es werden immer ..."), 2, 2,
                     SheetBreite - 4, 250);
    RBMBlock1Zeilen5 = Radio(gb, "RBMBlock1Zeilen5", QStringLiteral("5 Zeilen ausgegeben:"), 8, 20);
    // Holds the four buttons for doubled days. As children of this panel they form a set of their
    // own and do not exclude the two row-count buttons in the surrounding group.
    PnMBlock1Zeilen5 = Panel(gb, "PnMBlock1Zeilen5", 20, 42, SheetBreite - 30, 150);
    auto *text = new QLabel(
        QStringLiteral("Je nach dem, an welchem Wochentag der Monat beginnt und wieviele Tage der "
                       "Monat hat, reichen nicht immer 5 Zeilen aus. Daher müssen in einigen Zellen "
                       "2 Tage angezeigt werden:"),
        PnMBlock1Zeilen5);
    text->setWordWrap(true);
    text->setGeometry(4, 0, SheetBreite - 40, 60);
    RBMBlock1AutoAnfang = Radio(PnMBlock1Zeilen5, "RBMBlock1AutoAnfang",
                                QStringLiteral("Wenige / Anfang"), 8, 62, 160);
    RBMBlock1AutoEnde
        = Radio(PnMBlock1Zeilen5, "RBMBlock1AutoEnde", QStringLiteral("Wenige / Ende"), 180, 62, 160);
    RBMBlock1ImmerAnfang = Radio(PnMBlock1Zeilen5, "RBMBlock1ImmerAnfang",
                                 QStringLiteral("Wenn: Immer am Anfang"), 8, 90, 170);
    RBMBlock1ImmerEnde = Radio(PnMBlock1Zeilen5, "RBMBlock1ImmerEnde",
                               QStringLiteral("Wenn: Immer am Ende"), 180, 90, 170);
    RBMBlock1Zeilen6 = Radio(gb, "RBMBlock1Zeilen6", QStringLiteral("6 Zeilen ausgegeben"), 8, 196);
    CBMBlock1DynZeilenHoehe = MCheck(
        TSMBlock1, "CBMBlock1DynZeilenHoehe",
        QStringLiteral("Zeilenhöhen werden dynamisch angepasst\r\num leere Zeilen zu vermeinden."), 8,
        260);

    // Each handler needs its own copy of the value paired with its button. The init capture makes
    // that copy; C++17 does not let a lambda capture a structured binding by its plain name. The
    // same pattern serves the other button sets of this frame.
    for (auto [rb, zeilen] : {std::pair {RBMBlock1Zeilen5, 5}, std::pair {RBMBlock1Zeilen6, 6}})
        connect(rb, &QRadioButton::clicked, this, [this, zeilen = zeilen] {
            // Stands before the guard, so the panel follows the click even when there is nothing
            // to store. Loading does not emit clicked, so LoadMonatsArten sets the same state
            // itself; a new dependency has to be added in both places.
            PnMBlock1Zeilen5->SetEnabled(zeilen == 5);
            if (FUpdating || !FFeld)
                return;
            FFeld->FZeilen = zeilen;
            DoChanged();
        });
    for (auto [rb, art] : {std::pair {RBMBlock1AutoAnfang, tdAutoA},
                           std::pair {RBMBlock1AutoEnde, tdAutoE},
                           std::pair {RBMBlock1ImmerAnfang, tdAnfang},
                           std::pair {RBMBlock1ImmerEnde, tdEnde}})
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FTageDoppelt = art;
            DoChanged();
        });
    connect(CBMBlock1DynZeilenHoehe, &QCheckBox::clicked, this, [this](bool An) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FDynZeilenHoehe = An;
        DoChanged();
    });
}

void TFraObjKalender::CreateMBlock2()
{
    TSMBlock2 = Sheet(PCKalInfos, "TSMBlock2");
    auto *gb = Group(TSMBlock2, "GBMBlock2Spalten", QStringLiteral("Anzahl der angezeigten Spalten:"),
                     2, 2, SheetBreite - 4, 96);
    RBMB2SpaNotwendig
        = Radio(gb, "RBMB2SpaNotwendig", QStringLiteral("Nur die notwendige Spaltenzahl"), 8, 20);
    RBMB2SpaFuenf = Radio(gb, "RBMB2SpaFuenf", QStringLiteral("Mindestens fünf Spalten"), 8, 44);
    RBMB2SpaSechs = Radio(gb, "RBMB2SpaSechs", QStringLiteral("Immer sechs Spalten"), 8, 68);
    // This panel separates the choice between the month's own cells and all cells from the choice
    // of column count above, which has a group of its own.
    auto *inhalt = Panel(TSMBlock2, "PnMBlock2Inhalt", 2, 104, SheetBreite - 4, 160);
    RBMBlock2NurMonat = Radio(inhalt, "RBMBlock2NurMonat",
                              QStringLiteral("Es werden nur die Zellen des Ausgabemonats gefüllt"),
                              8, 0, 370);
    RBMBlock2Alles
        = Radio(inhalt, "RBMBlock2Alles", QStringLiteral("Es werden alle Zellen gefüllt:"), 8, 24);
    PnMBlock2Alles = Panel(inhalt, "PnMBlock2Alles", 20, 48, SheetBreite - 30, 100);
    auto *label = new QLabel(QStringLiteral("Bei den Zellen des Vor- bzw.\r\nFolgemonats wird generell "
                                            "die\r\nfolgende Schriftfarbe verwendet:"),
                             PnMBlock2Alles);
    label->setGeometry(4, 0, 220, 60);
    CoBFremdFarbe = ColorBox(PnMBlock2Alles, "CoBFremdFarbe", 230, 16);

    for (auto [rb, art] : {std::pair {RBMB2SpaNotwendig, msNotwendig},
                           std::pair {RBMB2SpaFuenf, msMindFuenf},
                           std::pair {RBMB2SpaSechs, msImmerSechs}})
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FMB2Spalten = art;
            DoChanged();
        });
    for (auto [rb, nur] : {std::pair {RBMBlock2NurMonat, true}, std::pair {RBMBlock2Alles, false}})
        connect(rb, &QRadioButton::clicked, this, [this, nur = nur] {
            // The color for days of the neighbouring months matters only when those cells are
            // filled, so its panel is off while just the output month is shown.
            PnMBlock2Alles->SetEnabled(!nur);
            if (FUpdating || !FFeld)
                return;
            FFeld->FNurMonat = nur;
            DoChanged();
        });
    CoBFremdFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FFremdFarbe = CoBFremdFarbe->GPColor();
        DoChanged();
    };
}

// One sheet for two kinds, the month as a column and the month as a row. The captions set here
// mention cells and row height; UpdateKalInfoPage replaces them with wording for rows or columns
// when one of the two kinds is shown.
void TFraObjKalender::CreateMSpZe1()
{
    TSMSpZe1 = Sheet(PCKalInfos, "TSMSpZe1");
    CBImmer31 = MCheck(TSMSpZe1, "CBImmer31",
                       QStringLiteral("Es werden immer 31 Zellen ausgegeben, auch wenn der\r\n"
                                      "betreffende Ausgabe-Monat weniger Tage hat."),
                       8, 6);
    CBDynGroesse
        = MCheck(TSMSpZe1, "CBDynGroesse", QStringLiteral("Die Zeilenhöhe ist variabel."), 8, 48);
    connect(CBImmer31, &QCheckBox::clicked, this, [this](bool An) {
        // With 31 cells forced, the variable size has no say, so its box is greyed. Its stored
        // value is left as it is and counts again once this tick is removed.
        CBDynGroesse->setEnabled(!An);
        if (FUpdating || !FFeld)
            return;
        FFeld->FImmer31 = An;
        DoChanged();
    });
    connect(CBDynGroesse, &QCheckBox::clicked, this, [this](bool An) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FDynGroesse = An;
        DoChanged();
    });
}

void TFraObjKalender::CreateMSpalte2()
{
    TSMSpalte2 = Sheet(PCKalInfos, "TSMSpalte2");
    RBMSp2Immer16 = Radio(TSMSpalte2, "RBMSp2Immer16",
                          QStringLiteral("In der 1. Spalte werden immer 16 Tage ausgegeben"), 8, 6,
                          370);
    RBMSp2Mind15 = new TMultilineRadioButton(TSMSpalte2);
    RBMSp2Mind15->setObjectName(QStringLiteral("RBMSp2Mind15"));
    RBMSp2Mind15->setText(
        QStringLiteral("In der 1. Spalte werden immer mindestens\r\n15 Tage ausgegeben"));
    RBMSp2Mind15->setGeometry(8, 30, 370, 36);
    RBMSp2Ausgl = new TMultilineRadioButton(TSMSpalte2);
    RBMSp2Ausgl->setObjectName(QStringLiteral("RBMSp2Ausgl"));
    RBMSp2Ausgl->setText(
        QStringLiteral("In beiden Spalten werden möglichst gleich viele Tage ausgegeben"));
    RBMSp2Ausgl->setGeometry(8, 68, 370, 36);
    // The two boxes in this panel apply to the splits where the first column is not fixed at 16
    // days; UpdateMSp2 greys them for RBMSp2Immer16.
    PnMSp2Variabel = Panel(TSMSpalte2, "PnMSp2Variabel", 2, 110, SheetBreite - 4, 90);
    CBMSp2KastenFest = MCheck(PnMSp2Variabel, "CBMSp2KastenFest",
                              QStringLiteral("Der Bereich der Tagesfelder ist immer 16 Zeilen hoch,"
                                             "\r\nauch wenn ggf. weniger Zeilen notwendig wären."),
                              6, 2);
    CBMSp2ZeilenFest = MCheck(PnMSp2Variabel, "CBMSp2ZeilenFest",
                              QStringLiteral("Die Zeilenhöhe ist variabel."), 6, 44);
    PnMSp2Variabel->OnChange = [this](QObject *) { UpdateMSp2(); };
    // The pair type is written out so that the plain button and the multiline ones can stand in
    // one list; deduction would need identical pointer types.
    for (auto [rb, art] : {std::pair<QRadioButton *, TM2SUmbruch> {RBMSp2Immer16, m2sImmer16},
                           std::pair<QRadioButton *, TM2SUmbruch> {RBMSp2Mind15, m2sMind15},
                           std::pair<QRadioButton *, TM2SUmbruch> {RBMSp2Ausgl, m2sAusgl}})
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            UpdateMSp2();
            if (FUpdating || !FFeld)
                return;
            FFeld->FM2SUmbruch = art;
            DoChanged();
        });
    connect(CBMSp2KastenFest, &QCheckBox::clicked, this, [this](bool An) {
        UpdateMSp2();
        if (FUpdating || !FFeld)
            return;
        FFeld->FM2SKastenFest = An;
        DoChanged();
    });
    connect(CBMSp2ZeilenFest, &QCheckBox::clicked, this, [this](bool An) {
        if (FUpdating || !FFeld)
            return;
        // Ticked means the row height varies.
        FFeld->FM2SZeilenFest = !An;
        DoChanged();
    });
}

// A chain of two conditions. The panel is on unless the first column is fixed at 16 days; inside
// it the row height box also needs the fixed 16-row area to be ticked. The panel has to be set
// first, since the second line reads its state. Reads controls, not the field, so it also works
// right after a click and without a field.
void TFraObjKalender::UpdateMSp2()
{
    PnMSp2Variabel->SetEnabled(!RBMSp2Immer16->isChecked());
    CBMSp2ZeilenFest->setEnabled(PnMSp2Variabel->Enabled() && CBMSp2KastenFest->isChecked());
}

void TFraObjKalender::CreateMZeile2()
{
    TSMZeile2 = Sheet(PCKalInfos, "TSMZeile2");
    auto *label = new QLabel(QStringLiteral("Die Ausgabe der Tage erfolgt immer so, dass gleiche "
                                            "Wochentage\r\nuntereinander stehen. Dabei gibt es "
                                            "folgende Möglichkeiten:"),
                             TSMZeile2);
    label->setGeometry(8, 4, 370, 40);
    RBM2ZLinks = Radio(TSMZeile2, "RBM2ZLinks",
                       QStringLiteral("In der 1. Zeile immer 14 Tage, Länge der 2. Zeile nach Bedarf"),
                       8, 48, 370);
    RBM2ZMitte = Radio(TSMZeile2, "RBM2ZMitte",
                       QStringLiteral("In der 1. Zeile immer 15 Tage, Länge der 2. Zeile nach Bedarf"),
                       8, 72, 370);
    RBM2ZRechts = Radio(
        TSMZeile2, "RBM2ZRechts",
        QStringLiteral("In der 2. Zeile immer 14 Tage, Länge der 1. Zeile nach Bedarf"), 8, 96, 370);
    // The three layouts differ in which row has the fixed length: 14 or 15 days in the first row,
    // or 14 in the second. The other row takes what remains, for example 31 - 14 = 17 days, or 16
    // if the first row has 15.
    for (auto [rb, art] : {std::pair {RBM2ZLinks, m2zLinks}, std::pair {RBM2ZMitte, m2zMitte},
                           std::pair {RBM2ZRechts, m2zRechts}})
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FM2ZAusr = art;
            DoChanged();
        });
}

void TFraObjKalender::CreateMonate()
{
    TSMonate = Sheet(PCKalInfos, "TSMonate");
    MakeFrameLabel(QStringLiteral("Es werden "), TSMonate, 8, 8, 70);
    // The lower limit of 2 is also used when loading, where the maximum of the count side by side
    // is clamped to this input's range.
    IIMonate = IntIn(TSMonate, "IIMonate", 2, 24, 80, 4);
    MakeFrameLabel(QStringLiteral("Monate angezeigt."), TSMonate, 146, 8, 150);
    // An inner stack for the part that differs between the multi-month kinds, while the month
    // count above is shared. KindInfo names the inner page in its Inner entry.
    PCMonate = new QStackedWidget(TSMonate);
    PCMonate->setObjectName(QStringLiteral("PCMonate"));
    PCMonate->setGeometry(0, 34, SheetBreite, 386);
    // Stays empty on purpose of its page: the two kinds that map to it have the month count as
    // their one setting here, yet need a page to switch to so that no other kind's options remain
    // visible.
    auto *normal = Sheet(PCMonate, "TSNormal");
    (void)normal;
    auto *horz2 = Sheet(PCMonate, "TSMonateHorz2");
    CBFMH2Immer37
        = Check(horz2, "CBFMH2Immer37", QStringLiteral("Es werden immer 37 Tagespalten angezeigt"), 8, 4);
    auto *vert2 = Sheet(PCMonate, "TSMonateVert2");
    CBFMV2Immer37
        = Check(vert2, "CBFMV2Immer37", QStringLiteral("Es werden immer 37 Tageszeilen angezeigt"), 8, 4);
    QWidget *block = nullptr;
    QWidget *sb = nullptr;
    {
        block = Sheet(PCMonate, "TSMonBlock1");
        auto *box = new QScrollArea(block);
        box->setObjectName(QStringLiteral("SBMonBlk1"));
        box->setFrameShape(QFrame::NoFrame);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lower than the scroll areas of the outer sheets: the inner stack starts at y = 34, which
        // leaves 420 - 34 = 386.
        box->setGeometry(0, 0, SheetBreite, 386);
        sb = new QWidget;
        sb->resize(SheetBreite - 20, 520);
        box->setWidget(sb);
    }
    auto *pn = Panel(sb, "PnMonBlk", 0, 0, SheetBreite - 20, 60);
    MakeFrameLabel(QStringLiteral("Anzahl der Monate nebeneinander:"), pn, 6, 6, 220);
    // The maximum of 12 is just the starting value; it is replaced by the month count on loading
    // and whenever that count is edited, so it can rise to 24.
    IIMB1SpaAnzahl = IntIn(pn, "IIMB1SpaAnzahl", 1, 12, 230, 2);
    MakeFrameLabel(QStringLiteral("Breite der Monatsblöcke:"), pn, 6, 34, 160);
    CBMB1SpaBreite = new TDataComboBox(pn);
    CBMB1SpaBreite->setObjectName(QStringLiteral("CBMB1SpaBreite"));
    CBMB1SpaBreite->setGeometry(164, 30, 196, 24);
    {
        // The position in this list is cast to TSpaBreiten when chosen and back when loaded, so
        // the captions must keep the order of that enumeration.
        const QString breiten[4] = {QStringLiteral("Gleiche Breite: immer 6 Wo.-spalten"),
                                    QStringLiteral("Gleiche Breite: Wo.-spalten variabel"),
                                    QStringLiteral("Breite wie notwendig"),
                                    QStringLiteral("Die Spalten überlappen sich")};
        for (int32_t i = 0; i < 4; ++i)
            CBMB1SpaBreite->Items().AddObject(breiten[i], reinterpret_cast<void *>(intptr_t(i)));
    }
    CPMB1KalWochen = CheckPanel(sb, "CPMB1KalWochen",
                                QStringLiteral("Zusätzliche Zeile mit Kalenderwochen anzeigen:"), 0,
                                64, SheetBreite - 20, 440);
    MakeFrameLabel(QStringLiteral("Text im Zeilenkopf: "), CPMB1KalWochen, 8, 26, 130);
    EdtMB1KWText = new QLineEdit(CPMB1KalWochen);
    EdtMB1KWText->setObjectName(QStringLiteral("EdtMB1KWText"));
    EdtMB1KWText->setGeometry(140, 22, 200, 24);
    MakeFrameLabel(QStringLiteral("Abstand oben:"), CPMB1KalWochen, 8, 54, 110);
    FIMB1KWAbstOben = FloatIn(CPMB1KalWochen, "FIMB1KWAbstOben", 0, 10, 1, 120, 50);
    MakeFrameLabel(QStringLiteral("Abstand unten:"), CPMB1KalWochen, 8, 82, 110);
    FIMB1KWAbstUnten = FloatIn(CPMB1KalWochen, "FIMB1KWAbstUnten", 0, 10, 1, 120, 78);
    GBMB1KWBreite = Group(CPMB1KalWochen, "GBMB1KWBreite", QStringLiteral("Höhe:"), 6, 108,
                          SheetBreite - 34, 100);
    RBMB1KWGleich = Radio(GBMB1KWBreite, "RBMB1KWGleich", QStringLiteral("Wie Zeilenhöhe"), 8, 20);
    RBMB1KWRelativ
        = Radio(GBMB1KWBreite, "RBMB1KWRelativ", QStringLiteral("Relativ (in %):"), 8, 44, 150);
    IIMB1KWRelativ = IntIn(GBMB1KWBreite, "IIMB1KWRelativ", 1, 20, 170, 42);
    RBMB1KWFest = Radio(GBMB1KWBreite, "RBMB1KWFest", QStringLiteral("Fest (in mm):"), 8, 70, 150);
    FIMB1KWFest = FloatIn(GBMB1KWBreite, "FIMB1KWFest", 1, 99, 1, 170, 68);
    CPMB1KWTrennlinie = CheckPanel(CPMB1KalWochen, "CPMB1KWTrennlinie", QStringLiteral("Trennlinie:"),
                                   6, 214, SheetBreite - 34, 130);
    CBMB1KWTLVwDicke = Check(CPMB1KWTrennlinie, "CBMB1KWTLVwDicke", QStringLiteral("Dicke:"), 8, 24, 90);
    FIMB1KWTLDicke = FloatIn(CPMB1KWTrennlinie, "FIMB1KWTLDicke", 0.1, 5.0, 0.1, 100, 22);
    auto *mm = MakeFrameLabel(QStringLiteral("mm"), CPMB1KWTrennlinie, 176, 26, 30);
    // Named because the unit label has no member; UpdateMB1KWTrennlinie looks it up to grey it
    // together with its number.
    mm->setObjectName(QStringLiteral("LblMB1KWTLmm"));
    CBMB1KWTLVwFarbe = Check(CPMB1KWTrennlinie, "CBMB1KWTLVwFarbe", QStringLiteral("Farbe:"), 8, 52, 90);
    CBMB1KWTLFarbe = ColorBox(CPMB1KWTrennlinie, "CBMB1KWTLFarbe", 100, 50);
    CBMB1KWTLKurz = MCheck(CPMB1KWTrennlinie, "CBMB1KWTLKurz",
                           QStringLiteral("nicht im Zeilenkopf\r\nanzeigen"), 8, 80, 300);

    IIMonate->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*IIMonate))
            return;
        FFeld->FAnzMonate = IIMonate->Value();
        // The stored count side by side stays until its input is edited.
        const QSignalBlocker block(IIMB1SpaAnzahl);
        const bool updating = std::exchange(FUpdating, true);
        IIMB1SpaAnzahl->SetMax(IIMonate->Value());
        // Restores the previous state instead of writing false, so the handler would not end a
        // surrounding update early.
        FUpdating = updating;
        DoChanged();
    };
    IIMB1SpaAnzahl->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*IIMB1SpaAnzahl))
            return;
        FFeld->FMB1AnzSpalten = IIMB1SpaAnzahl->Value();
        DoChanged();
    };
    CBMB1SpaBreite->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBMB1SpaBreite->ItemIndex() < 0)
            return;
        FFeld->FMB1SpaBreiten = TSpaBreiten(CBMB1SpaBreite->ItemIndex());
        DoChanged();
    };
    CPMB1KalWochen->OnChecked = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        // After storing, both update methods run in this order: the first enables or disables the
        // separator panel, and the second reads that state to decide about the controls inside it.
        FFeld->SetMB1KWZeigen(CPMB1KalWochen->Checked());
        UpdateMB1KWHoehe();
        UpdateMB1KWTrennlinie();
        DoChanged();
    };
    // textEdited reports typing only, so the setText in LoadMonatsArten does not come through
    // here. The text itself is stored with each keystroke; what waits for the timer is the report,
    // and stopping and starting it begins the half second anew.
    connect(EdtMB1KWText, &QLineEdit::textEdited, this, [this](const QString &Text) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FMB1KWText = Text;
        TimerKWText->stop();
        TimerKWText->start();
    });
    // Both distances differ just in the member they write, so the pair carries a pointer to member
    // and one handler body serves the two.
    for (auto [input, wert] : {std::pair {FIMB1KWAbstOben, &TFeldKalenderWerte::FMB1KWAbstOben},
                               std::pair {FIMB1KWAbstUnten, &TFeldKalenderWerte::FMB1KWAbstUnten}})
        input->OnChangeValue = [this, input = input, wert = wert](QObject *) {
            if (!Nimmt(*input))
                return;
            // Lengths are shown in millimetres and stored in tenths: 2.5 becomes 25, and
            // LoadMonatsArten divides by 10 to show 2.5 again. Rounding keeps the stored number
            // whole. The other millimetre inputs of this frame follow the same rule.
            FFeld->*wert = float(Round(input->Value() * 10));
            DoChanged();
        };
    for (auto [rb, art] : {std::pair {RBMB1KWGleich, kgGleich}, std::pair {RBMB1KWRelativ, kgRelativ},
                           std::pair {RBMB1KWFest, kgFest}})
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            UpdateMB1KWHoehe();
            if (FUpdating || !FFeld)
                return;
            FFeld->MB1KWKopfZeile().Groesse = art;
            DoChanged();
        });
    IIMB1KWRelativ->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*IIMB1KWRelativ))
            return;
        // Stored as the whole percent figure, 15 for 15 %, unlike the percentages of the design
        // sheet, which are stored as fractions.
        FFeld->MB1KWKopfZeile().Relativ = float(IIMB1KWRelativ->Value());
        DoChanged();
    };
    FIMB1KWFest->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*FIMB1KWFest))
            return;
        FFeld->MB1KWKopfZeile().Fest = float(Round(FIMB1KWFest->Value() * 10));
        DoChanged();
    };
    CPMB1KWTrennlinie->OnChecked = [this](QObject *) {
        UpdateMB1KWTrennlinie();
        if (FUpdating || !FFeld)
            return;
        FFeld->MB1KWKopfZeile().Trennlinie.Anzeigen = CPMB1KWTrennlinie->Checked();
        DoChanged();
    };
    // OnChecked covers the tick, this callback covers other changes of the panel, such as being
    // enabled from outside; it stores nothing.
    CPMB1KWTrennlinie->OnChange = [this](QObject *) { UpdateMB1KWTrennlinie(); };
    connect(CBMB1KWTLVwDicke, &QCheckBox::clicked, this, [this](bool An) {
        UpdateMB1KWTrennlinie();
        if (FUpdating || !FFeld)
            return;
        FFeld->MB1KWKopfZeile().Trennlinie.VerwDicke = An;
        DoChanged();
    });
    connect(CBMB1KWTLVwFarbe, &QCheckBox::clicked, this, [this](bool An) {
        UpdateMB1KWTrennlinie();
        if (FUpdating || !FFeld)
            return;
        FFeld->MB1KWKopfZeile().Trennlinie.VerwFarbe = An;
        DoChanged();
    });
    FIMB1KWTLDicke->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*FIMB1KWTLDicke))
            return;
        FFeld->MB1KWKopfZeile().Trennlinie.Dicke = float(Round(FIMB1KWTLDicke->Value() * 10));
        DoChanged();
    };
    CBMB1KWTLFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->MB1KWKopfZeile().Trennlinie.Farbe = CBMB1KWTLFarbe->GPColor();
        DoChanged();
    };
    connect(CBMB1KWTLKurz, &QCheckBox::clicked, this, [this](bool An) {
        if (FUpdating || !FFeld)
            return;
        FFeld->MB1KWKopfZeile().TLKurz = An;
        DoChanged();
    });
    for (auto [cb, wert] : {std::pair {CBFMH2Immer37, &TFeldKalenderWerte::FMH2Immer37},
                            std::pair {CBFMV2Immer37, &TFeldKalenderWerte::FMV2Immer37}})
        connect(cb, &QCheckBox::clicked, this, [this, wert = wert](bool An) {
            if (FUpdating || !FFeld)
                return;
            FFeld->*wert = An;
            DoChanged();
        });
}

// Without the week row, both the height group and the separator panel are off. The two number
// inputs then need their group enabled and their own button checked, so at most one is open.
// Callers that changed the week row tick should follow with UpdateMB1KWTrennlinie, which builds on
// the panel state set here.
void TFraObjKalender::UpdateMB1KWHoehe()
{
    const bool zeigen = CPMB1KalWochen->Checked();
    GBMB1KWBreite->SetEnabled(zeigen);
    CPMB1KWTrennlinie->SetEnabled(zeigen);
    IIMB1KWRelativ->setEnabled(GBMB1KWBreite->Enabled() && RBMB1KWRelativ->isChecked());
    FIMB1KWFest->setEnabled(GBMB1KWBreite->Enabled() && RBMB1KWFest->isChecked());
}

// Thickness and color each have a tick saying whether the own value is used, and each input is
// open only if the panel is enabled and ticked and that tick is set too. The unit label goes with
// the thickness.
void TFraObjKalender::UpdateMB1KWTrennlinie()
{
    const bool an = CPMB1KWTrennlinie->Enabled() && CPMB1KWTrennlinie->Checked();
    FIMB1KWTLDicke->setEnabled(an && CBMB1KWTLVwDicke->isChecked());
    if (auto *mm = CPMB1KWTrennlinie->findChild<QLabel *>(QStringLiteral("LblMB1KWTLmm")))
        mm->setEnabled(an && CBMB1KWTLVwDicke->isChecked());
    CBMB1KWTLFarbe->SetEnabled(an && CBMB1KWTLVwFarbe->isChecked());
}

void TFraObjKalender::CreateHMonat()
{
    TSHMonat = Sheet(PCKalInfos, "TSHMonat");
    MakeFrameLabel(QStringLiteral("Ausrichtung: "), TSHMonat, 8, 8, 90);
    // Its own parent for the direction buttons; directly on the sheet they would form one set with
    // the two buttons for the month halves and unchecking would cross over.
    auto *ausr = Panel(TSHMonat, "PnHMAusrichtung", 100, 2, 260, 30);
    RBHMHorizontal = Radio(ausr, "RBHMHorizontal", QStringLiteral("horizontal"), 0, 4, 110);
    RBHMVertikal = Radio(ausr, "RBHMVertikal", QStringLiteral("vertikal"), 120, 4, 110);
    RBHMHaelfte1 = Radio(TSHMonat, "RBHMHaelfte1", QStringLiteral("1. Monatshälfte:"), 8, 40, 180);
    PnHMHaelfte1 = Panel(TSHMonat, "PnHMHaelfte1", 20, 64, 350, 90);
    MakeFrameLabel(QStringLiteral("standardmäßig: 1. bis 15."), PnHMHaelfte1, 4, 0, 250);
    CBHMFeb14 = Check(PnHMHaelfte1, "CBHMFeb14", QStringLiteral("im Februar nur bis zum 14."), 4, 22);
    CBHMBis16 = MCheck(PnHMHaelfte1, "CBHMBis16", QStringLiteral("bei 31er Monaten\r\nbis zum 16."),
                       4, 46, 300);
    RBHMHaelfte2 = Radio(TSHMonat, "RBHMHaelfte2", QStringLiteral("2. Monatshälfte:"), 8, 160, 180);
    PNHMHaelfte2 = Panel(TSHMonat, "PNHMHaelfte2", 20, 184, 350, 116);
    MakeFrameLabel(QStringLiteral("beginnt mit dem 16."), PNHMHaelfte2, 4, 0, 250);
    CBHMFeb15 = Check(PNHMHaelfte2, "CBHMFeb15", QStringLiteral("im Februar mit dem 15."), 4, 22);
    CBHMAb17 = MCheck(PNHMHaelfte2, "CBHMAb17", QStringLiteral("bei 31er Monaten\r\nmit dem 17."), 4,
                      46, 300);
    CBHMImmer16 = Check(PNHMHaelfte2, "CBHMImmer16", QStringLiteral("Immer 16 Tageszellen"), 4, 86);
    CBHMDrehen = Check(TSHMonat, "CBHMDrehen", QStringLiteral("Reihenfolge drehen"), 8, 306);

    for (auto [rb, vert] : {std::pair {RBHMHorizontal, false}, std::pair {RBHMVertikal, true}})
        connect(rb, &QRadioButton::clicked, this, [this, vert = vert] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FHMVertikal = vert;
            DoChanged();
        });
    for (auto [rb, zweite] : {std::pair {RBHMHaelfte1, false}, std::pair {RBHMHaelfte2, true}})
        connect(rb, &QRadioButton::clicked, this, [this, zweite = zweite] {
            // The two panels are opposites: the options of the half that is not shown are greyed
            // but keep their values in the field, so switching back and forth loses nothing.
            // LoadMonatsArten repeats this for a loaded field.
            PnHMHaelfte1->SetEnabled(!zweite);
            PNHMHaelfte2->SetEnabled(zweite);
            if (FUpdating || !FFeld)
                return;
            FFeld->FHMHaelfte2 = zweite;
            DoChanged();
        });
    // The pair type is spelled out because plain and multiline boxes are mixed in this list. The
    // pointer to member picks the flag, so one handler writes all six.
    for (auto [cb, wert] : {std::pair<QCheckBox *, bool TFeldKalenderWerte::*> {CBHMFeb14, &TFeldKalenderWerte::FHM1Feb14},
                            std::pair<QCheckBox *, bool TFeldKalenderWerte::*> {CBHMBis16, &TFeldKalenderWerte::FHM1Bis16},
                            std::pair<QCheckBox *, bool TFeldKalenderWerte::*> {CBHMFeb15, &TFeldKalenderWerte::FHM2Feb15},
                            std::pair<QCheckBox *, bool TFeldKalenderWerte::*> {CBHMAb17, &TFeldKalenderWerte::FHM2Ab17},
                            std::pair<QCheckBox *, bool TFeldKalenderWerte::*> {CBHMImmer16, &TFeldKalenderWerte::FHM2Immer16},
                            std::pair<QCheckBox *, bool TFeldKalenderWerte::*> {CBHMDrehen, &TFeldKalenderWerte::FHMDrehen}})
        connect(cb, &QCheckBox::clicked, this, [this, wert = wert](bool An) {
            if (FUpdating || !FFeld)
                return;
            FFeld->*wert = An;
            DoChanged();
        });
}

// ----- shared builders of the planner and design sheets -----

void TFraObjKalender::BindCheck(QCheckBox *Box, std::function<bool &()> Wert,
                                std::function<void()> Danach)
{
    // Wert is a function returning a reference, not a reference, so it looks into whichever field
    // is current at the time of the call. That also means it must run with a field present, which
    // loaders and the guard below ensure.
    FLader.push_back([Box, Wert] { Box->setChecked(Wert()); });
    connect(Box, &QCheckBox::clicked, this, [this, Wert, Danach](bool An) {
        // Danach runs before the guard so that dependent controls follow the click at once.
        // Loading does not pass through here; a caller with dependent controls must therefore also
        // put the same function into FEnabler, as MakeTrennlinie does.
        if (Danach)
            Danach();
        if (FUpdating || !FFeld)
            return;
        Wert() = An;
        DoChanged();
    });
}

TOrvGroupBox *TFraObjKalender::MakeGroesse(QWidget *Parent,
                                           const char *Name,
                                           const QString &Titel,
                                           const std::array<const char *, 5> &Namen,
                                           const std::array<QString, 3> &Captions,
                                           int32_t Y,
                                           std::function<int32_t()> GetArt,
                                           std::function<void(int32_t)> SetArt,
                                           std::function<float &()> Relativ,
                                           std::function<float &()> Fest)
{
    // Builds the choice that recurs for rows and columns: same size as the others, a percentage,
    // or fixed millimetres. Namen holds first button, second button, percent input, third button,
    // millimetre input; Captions has just the three button texts. The width fits a group lying
    // directly on a scrolling sheet, so callers that nest the group inside another set the
    // geometry again.
    auto *gb = Group(Parent, Name, Titel, 4, Y, SheetBreite - 30, 100);
    auto *gleich = Radio(gb, Namen[0], Captions[0], 8, 20);
    auto *relativ = Radio(gb, Namen[1], Captions[1], 8, 44, 190);
    auto *rel = IntIn(gb, Namen[2], 1, 20, 200, 42);
    auto *fest = Radio(gb, Namen[3], Captions[2], 8, 70, 190);
    auto *festIn = FloatIn(gb, Namen[4], 1, 99, 1, 200, 68);
    // Needs the group enabled as well as the button checked, since some owners switch the whole
    // group off. Captures the controls by pointer value, so the function may outlive this call; it
    // does so in three places: the group's OnChange, FEnabler and the button handlers.
    auto enabling = [gb, relativ, rel, fest, festIn] {
        rel->setEnabled(gb->Enabled() && relativ->isChecked());
        festIn->setEnabled(gb->Enabled() && fest->isChecked());
    };
    gb->OnChange = [enabling](QObject *) { enabling(); };
    FEnabler.push_back(enabling);
    // The accessors are copied into the loader because they are parameters of this call, while the
    // loader runs with each field loaded later. The percentage is shown as a whole number, the
    // fixed size in millimetres: a stored 125 appears as 12.5.
    FLader.push_back([this, gleich, relativ, fest, rel, festIn, GetArt, Relativ, Fest] {
        CheckRadio({{gleich, szgGleich}, {relativ, szgRelativ}, {fest, szgFest}}, GetArt());
        FEingaben.Zeige(*rel, int32_t(Round(double(Relativ()))));
        FEingaben.Zeige(*festIn, double(Fest()) / 10);
    });
    for (auto [rb, art] : {std::pair {gleich, szgGleich}, std::pair {relativ, szgRelativ},
                           std::pair {fest, szgFest}})
        connect(rb, &QRadioButton::clicked, this, [this, enabling, SetArt, art = art] {
            enabling();
            if (FUpdating || !FFeld)
                return;
            // The enumerator goes out as a plain number because each owner converts it to its own
            // member; one builder thus serves the date, month, heading and row head sizes.
            SetArt(art);
            DoChanged();
        });
    rel->OnChangeValue = [this, rel, Relativ](QObject *) {
        if (!Nimmt(*rel))
            return;
        Relativ() = float(rel->Value());
        DoChanged();
    };
    festIn->OnChangeValue = [this, festIn, Fest](QObject *) {
        if (!Nimmt(*festIn))
            return;
        Fest() = float(Round(festIn->Value() * 10));
        DoChanged();
    };
    return gb;
}

TOrvGroupBox *TFraObjKalender::MakeTrennlinie(QWidget *Parent,
                                              const char *Name,
                                              const QString &Titel,
                                              const QString &Praefix,
                                              int32_t Y,
                                              std::function<bool &()> VwDicke,
                                              std::function<float &()> Dicke,
                                              std::function<bool &()> VwFarbe,
                                              std::function<ARGB &()> Farbe)
{
    auto *gb = Group(Parent, Name, Titel, 4, Y, SheetBreite - 30, 80);
    // Returns a byte array whose constData is passed straight on. The temporary lives until the
    // end of that full statement, and the helpers build a QString from it in the meantime; storing
    // the bare pointer for later use would leave it dangling.
    const auto name = [&Praefix](const char *Rest) {
        return (Praefix + QLatin1String(Rest)).toLatin1();
    };
    auto *vwDicke = Check(gb, name("VwDicke").constData(), QStringLiteral("Liniendicke:"), 8, 22, 110);
    auto *dicke = FloatIn(gb, name("Dicke").constData(), 0.1, 5.0, 0.1, 120, 20);
    auto *mm = MakeFrameLabel(QStringLiteral("mm"), gb, 196, 24, 30);
    auto *vwFarbe = Check(gb, name("VwFarbe").constData(), QStringLiteral("Linienfarbe:"), 8, 50, 110);
    auto *farbe = ColorBox(gb, name("Farbe").constData(), 120, 48);
    // Each tick opens its own input, independent of the other. The unit label is greyed with the
    // thickness.
    auto enabling = [vwDicke, dicke, mm, vwFarbe, farbe] {
        dicke->setEnabled(vwDicke->isChecked());
        mm->setEnabled(vwDicke->isChecked());
        farbe->SetEnabled(vwFarbe->isChecked());
    };
    FEnabler.push_back(enabling);
    // Handing the enabling function over as Danach makes clicks follow, and the entry in FEnabler
    // covers loading, where no click happens.
    BindCheck(vwDicke, VwDicke, enabling);
    BindCheck(vwFarbe, VwFarbe, enabling);
    FLader.push_back([this, dicke, farbe, Dicke, Farbe] {
        FEingaben.Zeige(*dicke, double(Dicke()) / 10);
        farbe->SetGPColor(Farbe());
    });
    dicke->OnChangeValue = [this, dicke, Dicke](QObject *) {
        if (!Nimmt(*dicke))
            return;
        // Tenths of a millimetre again: the range 0.1 to 5.0 in the input becomes 1 to 50 in the
        // field.
        Dicke() = float(Round(dicke->Value() * 10));
        DoChanged();
    };
    farbe->OnChanged = [this, farbe, Farbe](QObject *) {
        if (FUpdating || !FFeld)
            return;
        Farbe() = farbe->GPColor();
        DoChanged();
    };
    return gb;
}

void TFraObjKalender::BindFill(TOrvCheckPanel *Panel,
                               const QString &Suffix,
                               std::function<TFillInfo &()> Fill)
{
    // The tick of the panel and the fill belong to one TFillInfo: the tick is its DoFill flag,
    // while the preview edits the rest. Turning the fill off leaves its colors in the field.
    FLader.push_back([Panel, Fill] { Panel->SetChecked(Fill().DoFill()); });
    Panel->OnChecked = [this, Panel, Fill](QObject *) {
        if (FUpdating || !FFeld)
            return;
        Fill().SetDoFill(Panel->Checked());
        DoChanged();
    };
    // Beside the caption; the panel's tick enables it with the rest of the panel.
    const int32_t x = Panel->CheckBox()->geometry().right() + 12;
    // Fits the preview to the panel: one of 30 pixels gets the full 24 and starts at y = 3, one of
    // 26 gets 22 and starts at y = 2. The panel must already have its final size when this runs.
    const int32_t h = std::min(24, Panel->height() - 4);
    // Moves the accessor away, so this has to stay the last use of it; the loader and the handler
    // above have taken their copies.
    MakeFuellVorschau(Panel, Suffix, QRect(x, (Panel->height() - h) / 2, Panel->width() - x - 8, h),
                      std::move(Fill));
}

TFuellVorschau *TFraObjKalender::MakeFuellVorschau(QWidget *Parent,
                                                   const QString &Suffix,
                                                   const QRect &Rect,
                                                   std::function<TFillInfo &()> Fill)
{
    auto *vorschau = new TFuellVorschau(Parent, Suffix);
    vorschau->setGeometry(Rect);
    // The preview asks for its fill each time instead of keeping a pointer to it, so a change of
    // field needs no new wiring. Without a field it gets null, and the accessor, which would
    // dereference FFeld, is not called.
    vorschau->SetQuelle(
        [this, Fill = std::move(Fill)]() -> TFillInfo * { return FFeld ? &Fill() : nullptr; });
    vorschau->OnChanged = [this](QObject *) {
        if (FFeld)
            DoChanged();
    };
    // SetInfos goes through this list to refresh the previews. They are therefore not part of
    // FLader and do not wait for the frame to be shown.
    FVorschauen.push_back(vorschau);
    return vorschau;
}

QCheckBox *TFraObjKalender::MakeFuellTick(QWidget *Parent,
                                          const QString &Name,
                                          const QString &Caption,
                                          const QRect &Tick,
                                          const QString &Suffix,
                                          const QRect &Box,
                                          std::function<TFillInfo &()> Fill,
                                          std::function<bool()> Aussen)
{
    auto *cb = new QCheckBox(Caption, Parent);
    cb->setObjectName(Name);
    cb->setGeometry(Tick);
    // Passes Fill as a copy, because the loader and the click handler below still need it.
    TFuellVorschau *vorschau = MakeFuellVorschau(Parent, Suffix, Box, Fill);
    // Aussen is an optional further condition, such as an enabled surrounding group. An empty
    // function counts as no condition, so the tick alone decides then.
    const auto enabling = [cb, vorschau, Aussen = std::move(Aussen)] {
        vorschau->SetEnabled(cb->isChecked() && (!Aussen || Aussen()));
    };
    // MakeZellFuellung picks this entry up with FEnabler.back() right after the call, so it must
    // remain the last one this method adds.
    FEnabler.push_back(enabling);
    FLader.push_back([cb, Fill] { cb->setChecked(Fill().DoFill()); });
    connect(cb, &QCheckBox::clicked, this, [this, Fill, enabling](bool An) {
        enabling();
        if (FUpdating || !FFeld)
            return;
        Fill().SetDoFill(An);
        DoChanged();
    });
    // Gives the preview a matching state before any field is loaded: the box starts unticked, so
    // the preview starts disabled.
    enabling();
    return cb;
}

TOrvGroupBox *TFraObjKalender::MakeAbstand(QWidget *Parent,
                                           const char *Name,
                                           const QString &Titel,
                                           const QString &Bezug,
                                           const std::array<const char *, 4> &Namen,
                                           bool TFeldKalenderWerte::*Rel,
                                           float TFeldKalenderWerte::*Fest,
                                           float TFeldKalenderWerte::*Proz)
{
    // Placed at 0, 0 because ArrangeDesignPanels moves the visible design panels under each other
    // later; only the size given here lasts.
    auto *gb = Group(Parent, Name, Titel, 0, 0, 371, 80);
    auto *relativ = Radio(gb, Namen[0], QStringLiteral("relativ:"), 8, 22, 80);
    // The number and its label sit on a panel of their own so that one call greys both. The name
    // is derived from that of the group and so stays distinct among the three distance groups.
    auto *prozPn = Panel(gb, (QLatin1String(Name) + QLatin1String("ProzPn")).toLatin1().constData(),
                         90, 18, 270, 28);
    auto *proz = IntIn(prozPn, Namen[1], 0, 25, 0, 2);
    MakeFrameLabel(Bezug, prozPn, 66, 6, 190);
    auto *fest = Radio(gb, Namen[2], QStringLiteral("fest:"), 8, 50, 80);
    auto *festPn = Panel(gb, (QLatin1String(Name) + QLatin1String("FestPn")).toLatin1().constData(),
                         90, 46, 270, 28);
    auto *festIn = FloatIn(festPn, Namen[3], 0, 100, 1, 0, 2);
    MakeFrameLabel(QStringLiteral("mm"), festPn, 76, 6, 40);
    auto enabling = [relativ, prozPn, festPn] {
        prozPn->SetEnabled(relativ->isChecked());
        festPn->SetEnabled(!relativ->isChecked());
    };
    FEnabler.push_back(enabling);
    // Exactly one of the two buttons is checked here, so no value is left without a button as
    // CheckRadio allows. The percentage needs rounding: a stored 0.29 is slightly less than that
    // as a float, and cutting 28.99... would show 28 instead of 29.
    FLader.push_back([this, relativ, fest, proz, festIn, Rel, Fest, Proz] {
        (FFeld->*Rel ? relativ : fest)->setChecked(true);
        // Fractions are shown as whole percent.
        FEingaben.Zeige(*proz, int32_t(Round(double(FFeld->*Proz) * 100)));
        FEingaben.Zeige(*festIn, double(FFeld->*Fest) / 10);
    });
    for (auto [rb, r] : {std::pair {relativ, true}, std::pair {fest, false}})
        connect(rb, &QRadioButton::clicked, this, [this, enabling, Rel, r = r] {
            enabling();
            if (FUpdating || !FFeld)
                return;
            FFeld->*Rel = r;
            DoChanged();
        });
    proz->OnChangeValue = [this, proz, Proz](QObject *) {
        if (!Nimmt(*proz))
            return;
        // Stored as a fraction: 5 % becomes 0.05. The input allows 0 to 25, so the field gets 0 to
        // 0.25 from here.
        FFeld->*Proz = float(proz->Value()) / 100.0f;
        DoChanged();
    };
    festIn->OnChangeValue = [this, festIn, Fest](QObject *) {
        if (!Nimmt(*festIn))
            return;
        FFeld->*Fest = float(Round(festIn->Value() * 10));
        DoChanged();
    };
    return gb;
}

void TFraObjKalender::EinschubSchrift(QWidget *Inhalt,
                                      QWidget *Gruppe,
                                      const QString &Prefix,
                                      std::function<TFontInfo &()> Font)
{
    // Inserts the font controls at the top of an existing group and makes room for them
    // afterwards, on two levels: inside the group and on the sheet around it. It works from
    // current positions, so it belongs after everything else on the sheet has been placed.
    auto *schrift = new TPlanerSchrift(Prefix, Gruppe);
    const int32_t hoehe = schrift->sizeHint().height() + 4;
    // Moves the direct children only; what lies deeper moves with its parent. The threshold of 18
    // leaves anything in the title line in place. A control at y = 20 ends up at 20 + hoehe, 4
    // pixels below the font block.
    for (QWidget *kind : Gruppe->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (kind != schrift && kind->y() >= 18)
            kind->move(kind->x(), kind->y() + hoehe);
    schrift->setGeometry(4, 20, Gruppe->width() - 8, hoehe - 4);
    // The group grows downward, so all siblings starting below its top are pushed by the same
    // amount. Controls made later would not be moved and would overlap.
    for (QWidget *kind : Inhalt->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (kind != Gruppe && kind->y() > Gruppe->y())
            kind->move(kind->x(), kind->y() + hoehe);
    Gruppe->resize(Gruppe->width(), Gruppe->height() + hoehe);
    // Without this the scroll area would cut off what was just pushed down.
    Inhalt->resize(Inhalt->width(), Inhalt->height() + hoehe);
    // Hands over the address of the field's own font, so the control edits it in place. That is
    // why OnChanged below stores nothing and just reports.
    FLader.push_back([schrift, Font] { schrift->SetFont(&Font()); });
    schrift->OnChanged = [this](QObject *) {
        if (!FUpdating && FFeld)
            DoChanged();
    };
}

void TFraObjKalender::MakeZellFuellung(QWidget *Inhalt,
                                       TOrvCheckPanel *Cp,
                                       const QString &Prefix,
                                       std::function<bool &()> Fuellen,
                                       std::function<TZellFuellung &()> Fuellung)
{
    const auto name = [&Prefix](const char *Art, const char *Rest) {
        return (QLatin1String(Art) + Prefix + QLatin1String(Rest)).toLatin1();
    };
    constexpr int32_t Zeile = 28;
    // The three buttons take the first 92 pixels, the group for the day kinds 4 * 28 + 12 = 124,
    // and 8 remain as margin: 224 in all, replacing the smaller height the caller gave.
    Cp->resize(Cp->width(), 92 + 4 * Zeile + 12 + 8);
    // Grows the sheet if the taller panel no longer fits. On the family planner the panel starts
    // at 794 and its bottom is 1017, so 900 becomes 1027.
    Inhalt->resize(Inhalt->width(), std::max(Inhalt->height(), Cp->geometry().bottom() + 10));
    auto *wieTagesfeld = Radio(Cp, name("RB", "WieTagesfeld").constData(),
                               QStringLiteral("... wie Tagesfeld"), 8, 22, 200);
    auto *immer = Radio(Cp, name("RB", "Immer").constData(),
                        QStringLiteral("... mit dieser Füllung:"), 8, 46, 200);
    auto *pnImmer = Panel(Cp, name("Pn", "Immer").constData(), 210, 44, 140, 26);
    MakeFuellVorschau(pnImmer, Prefix + QStringLiteral("Fuellung"), QRect(0, 1, 140, 24),
                      [Fuellung]() -> TFillInfo & { return Fuellung().Fuellung(); });
    auto *wieAngegeben = Radio(Cp, name("RB", "WieAngegeben").constData(),
                               QStringLiteral("... wie angegeben:"), 8, 70, 200);
    auto *gb = Group(Cp, name("GB", "WieAngegeben").constData(), QString(), 20, 92,
                     Cp->width() - 30, 4 * Zeile + 12);
    struct TTag
    {
        const char *Art;
        const char *Caption;
        TFillInfo &(TZellFuellung::*Fill)() const;
    };
    // Static because the handlers outlive this call, though each takes its own copy of the member
    // pointer. The two-letter code enters the object names of tick and preview, so it must stay
    // distinct per row.
    static const TTag tage[] = {{"No", "Normal:", &TZellFuellung::FuellungNo},
                                {"Sa", "Samstag:", &TZellFuellung::FuellungSa},
                                {"So", "Sonntag:", &TZellFuellung::FuellungSo},
                                {"Fe", "Feiertag:", &TZellFuellung::FuellungFe}};
    // Each day kind's preview and button: enabled by the group and the day's own tick.
    std::vector<std::function<void()>> tagEnabling;
    for (size_t i = 0; i < 4; ++i) {
        const TTag &tag = tage[i];
        const QString art = QLatin1String(tag.Art);
        // Rows start at 6, 34, 62 and 90; the last ends at 114, inside the group's 124.
        const int32_t y = 6 + int32_t(i) * Zeile;
        MakeFuellTick(
            gb, QStringLiteral("CB%1Fuellen%2").arg(Prefix, art), QString::fromUtf8(tag.Caption),
            QRect(8, y, 86, 24), Prefix + QStringLiteral("Fuellung") + art,
            QRect(96, y, gb->width() - 104, 24),
            [Fuellung, fill = tag.Fill]() -> TFillInfo & { return (Fuellung().*fill)(); },
            [gb] { return gb->Enabled(); });
        // Takes the enabling function MakeFuellTick has just registered. It is run a second time
        // from the group's OnChange, because the preview depends on the group as well as on its
        // tick, and in ApplyEnabling the rows come before the group's own state is set.
        tagEnabling.push_back(FEnabler.back());
    }
    gb->OnChange = [tagEnabling](QObject *) {
        for (const auto &enabling : tagEnabling)
            enabling();
    };
    // The single fill and the group of day fills are alternatives: each needs the panel enabled,
    // its tick set and its own button checked. With the choice to follow the day field both are
    // off.
    const auto enabling = [Cp, immer, pnImmer, wieAngegeben, gb] {
        const bool an = Cp->Enabled() && Cp->Checked();
        pnImmer->SetEnabled(an && immer->isChecked());
        gb->SetEnabled(an && wieAngegeben->isChecked());
    };
    FEnabler.push_back(enabling);
    // Lets the contents react when the panel is enabled or disabled from elsewhere, not just when
    // the user ticks it.
    Cp->OnChange = [enabling](QObject *) { enabling(); };
    // The tick and the kind of fill are two separate values. Clearing the tick keeps the chosen
    // kind, which is shown again when the fill is switched back on.
    FLader.push_back([Cp, Fuellen, Fuellung, wieTagesfeld, immer, wieAngegeben] {
        Cp->SetChecked(Fuellen());
        CheckRadio({{wieTagesfeld, zfaWieTagesfeld}, {immer, zfaImmer}, {wieAngegeben, zfaWieAngegeben}},
                   Fuellung().FuellArt);
    });
    Cp->OnChecked = [this, Cp, Fuellen, enabling](QObject *) {
        enabling();
        if (FUpdating || !FFeld)
            return;
        Fuellen() = Cp->Checked();
        DoChanged();
    };
    for (auto [rb, art] : {std::pair {wieTagesfeld, zfaWieTagesfeld}, std::pair {immer, zfaImmer},
                           std::pair {wieAngegeben, zfaWieAngegeben}})
        connect(rb, &QRadioButton::clicked, this, [this, enabling, Fuellung, art = art] {
            enabling();
            if (FUpdating || !FFeld)
                return;
            Fuellung().FuellArt = art;
            DoChanged();
        });
}

void TFraObjKalender::MakeAusrichtung(QWidget *Inhalt,
                                      QWidget *Gruppe,
                                      const QString &Prefix,
                                      std::function<StringAlignment &()> Horz,
                                      std::function<StringAlignment &()> Vert)
{
    constexpr int32_t Hoehe = 30;
    // The new row starts 4 pixels above the old lower edge and the group grows by 30. For a group
    // of 160 the boxes run from 156 to 180 and the new height is 190.
    const int32_t y = Gruppe->height() - 4;
    // Makes room on the sheet in the same way as EinschubSchrift: siblings starting below the top
    // of the group move down by the added height, and the sheet grows with them.
    for (QWidget *kind : Inhalt->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (kind != Gruppe && kind->y() > Gruppe->y())
            kind->move(kind->x(), kind->y() + Hoehe);
    Gruppe->resize(Gruppe->width(), Gruppe->height() + Hoehe);
    Inhalt->resize(Inhalt->width(), Inhalt->height() + Hoehe);
    const std::pair<bool, std::function<StringAlignment &()>> boxen[] = {{false, Horz}, {true, Vert}};
    for (const auto &[vertikal, wert] : boxen) {
        const int32_t x = vertikal ? 180 : 8;
        MakeFrameLabel(vertikal ? QStringLiteral("Vertikal:") : QStringLiteral("Horizontal:"), Gruppe,
                       x, y + 4, 76);
        auto *box = new TDataComboBox(Gruppe);
        box->setObjectName(QStringLiteral("CB%1%2Ausr").arg(Prefix, vertikal ? QStringLiteral("Vert")
                                                                            : QStringLiteral("Horz")));
        box->setGeometry(x + 76, y, 90, 24);
        FillAusrichtung(*box, vertikal);
        FLader.push_back([box, wert = wert] {
            const auto a = int32_t(wert());
            // A stored number outside 0 to 2 leaves the box without a selection. The field keeps
            // it until the user picks an entry, as the handler ignores an index below 0.
            box->SetItemIndex(a >= 0 && a <= 2 ? a : -1);
        });
        box->OnChange = [this, box, wert = wert](QObject *) {
            if (FUpdating || !FFeld || box->ItemIndex() < 0)
                return;
            wert() = StringAlignment(box->ItemIndex());
            DoChanged();
        };
    }
}

// ----- family planner -----

void TFraObjKalender::CreateFamPlaner()
{
    QWidget *p = ScrollSheet(PCKalInfos, TSFamPlaner, "TSFamPlaner", "SBFamPlaner", 900);
    // Looks the planner settings up through FFeld on each call, so the handlers and loaders work
    // on the current field. It dereferences FFeld, so each handler has to pass its guard before
    // calling it.
    auto fp = [this]() -> TFamPlanerInfos & { return FFeld->FamPlaInfos(); };
    auto *top = Panel(p, "PnFPTop", 0, 0, SheetBreite - 20, 60);
    MakeFrameLabel(QStringLiteral("Zusätzliche Spalten:"), top, 6, 6, 150);
    IIFPSpalten = IntIn(top, "IIFPSpalten", 1, 10, 160, 2);
    MakeFrameLabel(QStringLiteral("Anzahl Monate:"), top, 6, 34, 150);
    IIFPMonate = IntIn(top, "IIFPMonate", 1, 12, 160, 30);
    IIFPSpalten->OnChangeValue = [this, fp](QObject *) {
        if (!Nimmt(*IIFPSpalten))
            return;
        // The listener is given the count the planner reports after SetCount, not the number
        // typed, and is called before the general change report, so it can adapt to the new
        // columns first.
        fp().SetCount(IIFPSpalten->Value());
        if (OnSpalten)
            OnSpalten(this, fp().Count());
        DoChanged();
    };
    IIFPMonate->OnChangeValue = [this, fp](QObject *) {
        if (!Nimmt(*IIFPMonate))
            return;
        fp().FMonate = IIFPMonate->Value();
        DoChanged();
    };
    FLader.push_back([this, fp] {
        FEingaben.Zeige(*IIFPSpalten, fp().Count());
        FEingaben.Zeige(*IIFPMonate, fp().FMonate);
    });

    // The accessors translate between the shared builder, which deals in plain numbers, and the
    // planner's own members. Order in the name list matters: equal, relative, percent input,
    // fixed, millimetre input.
    MakeGroesse(p, "GBFPDatSpBreite", QStringLiteral("Breite der Datumspalte:"),
                {"RBFPDatSpGleich", "RBFPDatSpRelativ", "IIFPDatSpRelativ", "RBFPDatSpFest",
                 "FIFPDatSpFest"},
                {QStringLiteral("Breite wie übrige Spalten"), QStringLiteral("Relative Breite (in %):"),
                 QStringLiteral("Feste Breite (in mm):")},
                64, [fp] { return int32_t(fp().FDatGroesse); },
                [fp](int32_t A) { fp().FDatGroesse = TSpZeGroesse(A); },
                [fp]() -> float & { return fp().FDatRelativ; },
                [fp]() -> float & { return fp().FDatFest; });

    auto *gbMon = Group(p, "GBFPMonatsnamen", QStringLiteral("Monatsnamen:"), 4, 170,
                        SheetBreite - 30, 50);
    RBFPMonNein = Radio(gbMon, "RBFPMonNein", QStringLiteral("nicht anzeigen"), 8, 22, 110);
    RBFPMonZeile = Radio(gbMon, "RBFPMonZeile", QStringLiteral("in extra Zeile"), 120, 22, 110);
    RBFPMonSpalte = Radio(gbMon, "RBFPMonSpalte", QStringLiteral("in extra Spalte"), 232, 22, 120);
    GBFPMonGroesse = MakeGroesse(
        p, "GBFPMonGroesse", QStringLiteral("Größe der Monatszeile/-spalte:"),
        {"RBFPMonGleich", "RBFPMonRelativ", "IIFPMonRelativ", "RBFPMonFest", "FIFPMonFest"},
        {QStringLiteral("Größe wie Spaltenbreite"), QStringLiteral("Relative Größe (in %):"),
         QStringLiteral("Feste Größe (in mm):")},
        226, [fp] { return int32_t(fp().FMonGroesse); },
        [fp](int32_t A) { fp().FMonGroesse = TSpZeGroesse(A); },
        [fp]() -> float & { return fp().FMonRelativ; }, [fp]() -> float & { return fp().FMonFest; });
    // MakeGroesse keeps its buttons local, so they are fetched by name here. UpdateFPMonatsnamen
    // uses the pointers without a null test; the names must match those passed just above.
    RBFPMonGleich = GBFPMonGroesse->findChild<QRadioButton *>(QStringLiteral("RBFPMonGleich"));
    RBFPMonRelativ = GBFPMonGroesse->findChild<QRadioButton *>(QStringLiteral("RBFPMonRelativ"));
    RBFPMonFest = GBFPMonGroesse->findChild<QRadioButton *>(QStringLiteral("RBFPMonFest"));
    CPFPMonFuellen = CheckPanel(p, "CPFPMonFuellen", QStringLiteral("Füllen:"), 4, 330,
                                SheetBreite - 30, 30);
    BindFill(CPFPMonFuellen, QStringLiteral("FPMonFuellung"),
             [fp]() -> TFillInfo & { return fp().MonFuellung(); });
    for (auto [rb, art] : {std::pair {RBFPMonNein, fpzmNein}, std::pair {RBFPMonZeile, fpzmZeile},
                           std::pair {RBFPMonSpalte, fpzmSpalte}})
        connect(rb, &QRadioButton::clicked, this, [this, fp, art = art] {
            if (FUpdating || !FFeld)
                return;
            // Stored first, because UpdateFPMonatsnamen reads the choice from the field to decide
            // on captions and enabling.
            fp().FZeigeMonat = art;
            UpdateFPMonatsnamen();
            DoChanged();
        });
    FLader.push_back([this, fp] {
        CheckRadio({{RBFPMonNein, fpzmNein}, {RBFPMonZeile, fpzmZeile}, {RBFPMonSpalte, fpzmSpalte}},
                   fp().FZeigeMonat);
    });

    CPFPJahrAnzeigen = CheckPanel(p, "CPFPJahrAnzeigen", QStringLiteral("Jahr anzeigen:"), 4, 366,
                                  SheetBreite - 30, 84);
    MakeFrameLabel(QStringLiteral("Textausrichtung:"), CPFPJahrAnzeigen, 8, 24, 120);
    MakeFrameLabel(QStringLiteral("Horizontal:"), CPFPJahrAnzeigen, 8, 52, 80);
    auto *horz = new TDataComboBox(CPFPJahrAnzeigen);
    horz->setObjectName(QStringLiteral("CBFPJahrHorzAusr"));
    horz->setGeometry(90, 48, 90, 24);
    FillAusrichtung(*horz, false);
    MakeFrameLabel(QStringLiteral("Vertikal:"), CPFPJahrAnzeigen, 190, 52, 70);
    auto *vert = new TDataComboBox(CPFPJahrAnzeigen);
    vert->setObjectName(QStringLiteral("CBFPJahrVertAusr"));
    vert->setGeometry(260, 48, 90, 24);
    FillAusrichtung(*vert, true);
    // The tick and the two alignments are separate values, so hiding the year does not reset its
    // alignment.
    CPFPJahrAnzeigen->OnChecked = [this, fp](QObject *) {
        if (FUpdating || !FFeld)
            return;
        fp().FZeigeJahr = CPFPJahrAnzeigen->Checked();
        DoChanged();
    };
    for (auto [box, horizontal] : {std::pair {horz, true}, std::pair {vert, false}})
        box->OnChange = [this, fp, box = box, horizontal = horizontal](QObject *) {
            if (FUpdating || !FFeld || box->ItemIndex() < 0)
                return;
            (horizontal ? fp().FJahrHorzAusr : fp().FJahrVertAusr)
                = StringAlignment(box->ItemIndex());
            DoChanged();
        };
    FLader.push_back([this, fp, horz, vert] {
        CPFPJahrAnzeigen->SetChecked(fp().FZeigeJahr);
        horz->SetItemIndex(int32_t(fp().FJahrHorzAusr) <= 2 ? int32_t(fp().FJahrHorzAusr) : -1);
        vert->SetItemIndex(int32_t(fp().FJahrVertAusr) <= 2 ? int32_t(fp().FJahrVertAusr) : -1);
    });

    MakeTrennlinie(p, "GBHTrennLinie", QStringLiteral("horizontale Trennlinie(n):"),
                   QStringLiteral("CBFPHTL"), 456, [fp]() -> bool & { return fp().FHTLVwDicke; },
                   [fp]() -> float & { return fp().FHTLDicke; },
                   [fp]() -> bool & { return fp().FHTLVwFarbe; },
                   [fp]() -> ARGB & { return fp().FHTLFarbe; });
    MakeTrennlinie(p, "GBVTrennLinie", QStringLiteral("vertikale Trennlinie(n):"),
                   QStringLiteral("CBFPVTL"), 542, [fp]() -> bool & { return fp().FVTLVwDicke; },
                   [fp]() -> float & { return fp().FVTLDicke; },
                   [fp]() -> bool & { return fp().FVTLVwFarbe; },
                   [fp]() -> ARGB & { return fp().FVTLFarbe; });

    auto *ueb = Group(p, "GBUebZeile", QStringLiteral("Überschriftenzeile:"), 4, 628,
                      SheetBreite - 30, 160);
    auto *hoehe = MakeGroesse(
        ueb, "GBFPSpKHoehe", QStringLiteral("Höhe der Zeile:"),
        {"RBFPSpKGleich", "RBFPSpKRelativ", "IIFPSpKRelativ", "RBFPSpKFest", "FIFPSpKFest"},
        {QStringLiteral("Höhe wie übrige Zeilen"), QStringLiteral("Relative Höhe (in %):"),
         QStringLiteral("Feste Höhe (in mm):")},
        20, [fp] { return int32_t(fp().FSpKGroesse); },
        [fp](int32_t A) { fp().FSpKGroesse = TSpZeGroesse(A); },
        [fp]() -> float & { return fp().FSpKRelativ; }, [fp]() -> float & { return fp().FSpKFest; });
    // The builder made the group 354 wide for a place directly on the sheet; inside this group it
    // gets 344 and its position from the group's top left corner.
    hoehe->setGeometry(4, 20, SheetBreite - 40, 100);
    auto *spkFuellen
        = CheckPanel(ueb, "CPFPSpKFuellen", QStringLiteral("Füllen:"), 4, 124, SheetBreite - 40, 30);
    BindFill(spkFuellen, QStringLiteral("FPSpKFuellung"),
             [fp]() -> TFillInfo & { return fp().SpKFuellung(); });

    auto *zei = CheckPanel(p, "CPFPZeiFuellen", QStringLiteral("Hintergrundfüllung der Zeilen ..."),
                           4, 794, SheetBreite - 30, 30);
    // Enlarges the panel and, if needed, the sheet. Coming before the two calls below, it lets
    // them push the panel down at its final height.
    MakeZellFuellung(p, zei, QStringLiteral("FPZei"), [fp]() -> bool & { return fp().FZeiFuellen; },
                     [fp]() -> TZellFuellung & { return fp().ZeiFuellung(); });
    // Rows added to groups move everything made below them, so they come last.
    MakeAusrichtung(p, ueb, QStringLiteral("FPSpK"),
                    [fp]() -> StringAlignment & { return fp().FSpKHorzAusr; },
                    [fp]() -> StringAlignment & { return fp().FSpKVertAusr; });
    EinschubSchrift(p, ueb, QStringLiteral("FPSpK"), [fp]() -> TFontInfo & { return fp().SpKopfFont(); });
}

void TFraObjKalender::UpdateFPMonatsnamen()
{
    if (!FFeld)
        return;
    // Reads the field, not the buttons, so it works the same after a click and while loading.
    const TFamPlaZeigeMonat art = FFeld->FamPlaInfos().FZeigeMonat;
    const bool an = art == fpzmZeile || art == fpzmSpalte;
    GBFPMonGroesse->SetEnabled(an);
    CPFPMonFuellen->SetEnabled(an);
    // With no month shown the group is greyed and keeps its last captions; they are renewed when a
    // row or column is chosen.
    if (!an)
        return;
    // The same stored size means a height for a row and a width for a column, so just the captions
    // change and the numbers stay.
    const bool zeile = art == fpzmZeile;
    GBFPMonGroesse->setTitle(zeile ? QStringLiteral("Höhe der Monatszeile:")
                                   : QStringLiteral("Breite der Monatsspalte:"));
    RBFPMonGleich->setText(zeile ? QStringLiteral("Höhe wie übrige Zeilen")
                                 : QStringLiteral("Breite wie übrige Spalten"));
    RBFPMonRelativ->setText(zeile ? QStringLiteral("Relative Höhe (in %):")
                                  : QStringLiteral("Relative Breite (in %):"));
    RBFPMonFest->setText(zeile ? QStringLiteral("Feste Höhe (in mm):")
                               : QStringLiteral("Feste Breite (in mm):"));
}

// ----- month and resource planners -----

void TFraObjKalender::CreateKalPlaner()
{
    QWidget *p = ScrollSheet(PCKalInfos, TSKalPlaner, "TSKalPlaner", "SBKalPlaner", 1000);
    // Counterpart of the accessor in CreateFamPlaner: it follows FFeld at each call and needs a
    // field present. The planner kinds listed together in KindInfo share this sheet and thus these
    // settings.
    auto kp = [this]() -> TKalPlanerInfos & { return FFeld->KalPlaInfos(); };
    MakeGroesse(p, "GBKPDatZeile", QStringLiteral("Höhe der Datumszeile:"),
                {"RBKPDatZeGleich", "RBKPDatZeRelativ", "IIKPDatZeRelativ", "RBKPDatZeFest",
                 "FIKPDatZeFest"},
                {QStringLiteral("Höhe wie übrige Zeilen"), QStringLiteral("Relative Höhe (in %):"),
                 QStringLiteral("Feste Höhe (in mm):")},
                0, [kp] { return int32_t(kp().FDatGroesse); },
                [kp](int32_t A) { kp().FDatGroesse = TSpZeGroesse(A); },
                [kp]() -> float & { return kp().FDatRelativ; },
                [kp]() -> float & { return kp().FDatFest; });
    CPKPZeigeMonat = CheckPanel(p, "CPKPZeigeMonat", QStringLiteral("Monat in extra Zeile anzeigen:"),
                                4, 104, SheetBreite - 30, 150);
    GBKPMonHoehe = MakeGroesse(
        CPKPZeigeMonat, "GBKPMonHoehe", QStringLiteral("Höhe der Monatszeile:"),
        {"RBKPMonGleich", "RBKPMonRelativ", "IIKPMonRelativ", "RBKPMonFest", "FIKPMonFest"},
        {QStringLiteral("Höhe wie übrige Zeilen"), QStringLiteral("Relative Höhe (in %):"),
         QStringLiteral("Feste Höhe (in mm):")},
        20, [kp] { return int32_t(kp().FMonGroesse); },
        [kp](int32_t A) { kp().FMonGroesse = TSpZeGroesse(A); },
        [kp]() -> float & { return kp().FMonRelativ; }, [kp]() -> float & { return kp().FMonFest; });
    // Moves the group into the panel's coordinates, with the narrower width for a nested place.
    GBKPMonHoehe->setGeometry(4, 20, SheetBreite - 40, 100);
    RBKPMonFest = GBKPMonHoehe->findChild<QRadioButton *>(QStringLiteral("RBKPMonFest"));
    FIKPMonFest = GBKPMonHoehe->findChild<TFloatInput *>(QStringLiteral("FIKPMonFest"));
    auto *monFuellen = CheckPanel(CPKPZeigeMonat, "CPKPMonFuellen", QStringLiteral("Füllen:"), 4, 122,
                                  SheetBreite - 40, 26);
    BindFill(monFuellen, QStringLiteral("KPMonFuellung"),
             [kp]() -> TFillInfo & { return kp().MonFuellung(); });
    CPKPZeigeMonat->OnChecked = [this, kp](QObject *) {
        if (FUpdating || !FFeld)
            return;
        kp().FZeigeMonat = CPKPZeigeMonat->Checked();
        DoChanged();
    };
    FLader.push_back([this, kp] { CPKPZeigeMonat->SetChecked(kp().FZeigeMonat); });

    auto *top = Panel(p, "PnKPTop", 0, 258, SheetBreite - 20, 60);
    MakeFrameLabel(QStringLiteral("Zusätzliche Zeilen:"), top, 6, 6, 150);
    IIKPZeilen = IntIn(top, "IIKPZeilen", 1, 30, 160, 2);
    MakeFrameLabel(QStringLiteral("Anzahl Monate:"), top, 6, 34, 150);
    IIKPMonate = IntIn(top, "IIKPMonate", 1, 12, 160, 30);
    // Mirrors the column count of the family planner: set the count, tell the listener the
    // resulting number through OnZeilen, then report the change.
    IIKPZeilen->OnChangeValue = [this, kp](QObject *) {
        if (!Nimmt(*IIKPZeilen))
            return;
        kp().SetCount(IIKPZeilen->Value());
        if (OnZeilen)
            OnZeilen(this, kp().Count());
        DoChanged();
    };
    IIKPMonate->OnChangeValue = [this, kp](QObject *) {
        if (!Nimmt(*IIKPMonate))
            return;
        kp().FMonate = IIKPMonate->Value();
        // The month count decides whether an arrangement can be chosen at all, so the dependent
        // groups are refreshed right after it is stored.
        UpdateKPAnordnung();
        DoChanged();
    };
    GBKPHTrennlinie = MakeTrennlinie(
        p, "GBKPHTrennlinie", QStringLiteral("horizontale Trennlinie(n):"), QStringLiteral("CBKPHTL"),
        322, [kp]() -> bool & { return kp().FHTLVwDicke; },
        [kp]() -> float & { return kp().FHTLDicke; }, [kp]() -> bool & { return kp().FHTLVwFarbe; },
        [kp]() -> ARGB & { return kp().FHTLFarbe; });
    GBKPVTrennlinie = MakeTrennlinie(
        p, "GBKPVTrennlinie", QStringLiteral("vertikale Trennlinie(n):"), QStringLiteral("CBKPVTL"),
        406, [kp]() -> bool & { return kp().FVTLVwDicke; },
        [kp]() -> float & { return kp().FVTLDicke; }, [kp]() -> bool & { return kp().FVTLVwFarbe; },
        [kp]() -> ARGB & { return kp().FVTLFarbe; });

    auto *koepfe = Group(p, "GBKPZeilenKoepfe", QStringLiteral("Zeilenköpfe:"), 4, 490,
                         SheetBreite - 30, 200);
    auto *breite = MakeGroesse(
        koepfe, "GBKPZeKBreite", QStringLiteral("Breite der Spalte:"),
        {"RBKPZekGleich", "RBKPZeKRelativ", "IIKPZeKRelativ", "RBKPZeKFest", "FIKPZeKFest"},
        {QStringLiteral("Breite wie übrige Spalten"), QStringLiteral("Relative Breite (in %):"),
         QStringLiteral("Feste Breite (in mm):")},
        20, [kp] { return int32_t(kp().FZeKGroesse); },
        [kp](int32_t A) { kp().FZeKGroesse = TSpZeGroesse(A); },
        [kp]() -> float & { return kp().FZeKRelativ; }, [kp]() -> float & { return kp().FZeKFest; });
    breite->setGeometry(4, 20, SheetBreite - 40, 100);
    auto *zekFuellen = CheckPanel(koepfe, "CPKPZeKFuellen", QStringLiteral("Füllen:"), 4, 124,
                                  SheetBreite - 40, 30);
    BindFill(zekFuellen, QStringLiteral("KPZeKFuellung"),
             [kp]() -> TFillInfo & { return kp().ZeKFuellung(); });
    CBKPZeigeKuerzel = Check(koepfe, "CBKPZeigeKuerzel", QStringLiteral("Nur Kürzel anzeigen"), 8, 164);
    BindCheck(CBKPZeigeKuerzel, [kp]() -> bool & { return kp().FZeigeKuerzel; });

    GPKPMonAnordnung = Group(p, "GPKPMonAnordnung", QStringLiteral("Anordnung der Monate:"), 4, 696,
                             SheetBreite - 30, 50);
    RBKPMonateHorz
        = Radio(GPKPMonAnordnung, "RBKPMonateHorz", QStringLiteral("Monate nebeneinander"), 8, 22, 170);
    RBKPMonateVert = Radio(GPKPMonAnordnung, "RBKPMonateVert",
                           QStringLiteral("Monate untereinander"), 180, 22, 170);
    for (auto [rb, vert] : {std::pair {RBKPMonateHorz, false}, std::pair {RBKPMonateVert, true}})
        connect(rb, &QRadioButton::clicked, this, [this, kp, vert = vert] {
            if (FUpdating || !FFeld)
                return;
            kp().FMonateVert = vert;
            UpdateKPAnordnung();
            DoChanged();
        });

    auto *datKopf = Group(p, "GBKPDatKopf", QStringLiteral("Zeilenkopf der Datumszeile:"), 4, 752,
                          SheetBreite - 30, 90);
    auto *dakMonat = Check(datKopf, "CBKPDaKMonat", QStringLiteral("Monat anzeigen"), 8, 22, 150);
    auto *dakJahr = Check(datKopf, "CBKPDaKJahr", QStringLiteral("Jahr anzeigen"), 170, 22, 150);
    BindCheck(dakMonat, [kp]() -> bool & { return kp().FDaKMonat; });
    BindCheck(dakJahr, [kp]() -> bool & { return kp().FDaKJahr; });
    MakeFuellTick(datKopf, QStringLiteral("CBKPDaKFuellen"), QStringLiteral("Zelle füllen:"),
                  QRect(8, 52, 110, 24), QStringLiteral("KPDaKFuellung"),
                  QRect(120, 52, datKopf->width() - 128, 24),
                  [kp]() -> TFillInfo & { return kp().DaKFuellung(); });

    auto *spa = CheckPanel(p, "CPKPSpaFuellen", QStringLiteral("Hintergrundfüllung der Spalten ..."),
                           4, 848, SheetBreite - 30, 30);
    MakeZellFuellung(p, spa, QStringLiteral("KPSpa"), [kp]() -> bool & { return kp().FSpaFuellen; },
                     [kp]() -> TZellFuellung & { return kp().SpaFuellung(); });
    FLader.push_back([this, kp] {
        FEingaben.Zeige(*IIKPZeilen, kp().Count());
        FEingaben.Zeige(*IIKPMonate, kp().FMonate);
        CheckRadio({{RBKPMonateHorz, 0}, {RBKPMonateVert, 1}}, kp().FMonateVert ? 1 : 0);
    });
    // Registered as an enabling step because it reads the field and sets groups on or off; in
    // Laden it runs after all the loaders.
    FEnabler.push_back([this] { UpdateKPAnordnung(); });
    // Rows added to groups move everything made below them, so they come last.
    MakeAusrichtung(p, koepfe, QStringLiteral("KPZeK"),
                    [kp]() -> StringAlignment & { return kp().FZeKHorzAusr; },
                    [kp]() -> StringAlignment & { return kp().FZeKVertAusr; });
    // The earlier call has already pushed this group down, and each call measures positions anew,
    // so the groups can be extended one after the other.
    MakeAusrichtung(p, datKopf, QStringLiteral("KPDaK"),
                    [kp]() -> StringAlignment & { return kp().FDaKHorzAusr; },
                    [kp]() -> StringAlignment & { return kp().FDaKVertAusr; });
    EinschubSchrift(p, koepfe, QStringLiteral("KPZeK"),
                    [kp]() -> TFontInfo & { return kp().ZeKopfFont(); });
}

// Arranging months takes at least two of them, and the horizontal lines belong to months placed
// one below the other. With one month both groups are off; with three side by side just the
// arrangement is on; with three stacked both are on.
void TFraObjKalender::UpdateKPAnordnung()
{
    if (!FFeld)
        return;
    const TKalPlanerInfos &kp = FFeld->KalPlaInfos();
    GPKPMonAnordnung->SetEnabled(kp.FMonate > 1);
    GBKPHTrennlinie->SetEnabled(kp.FMonateVert && kp.FMonate > 1);
}

// ----- year overview design -----

namespace {

// The entry of the style, or none.
int32_t StyleEntry(TDataComboBox &Box, int32_t Bits)
{
    // GetComboFontStyle reads the current entry, so the search selects the entries one after
    // another and puts the former selection back at the end. The first match ends the loop; no
    // match gives -1 and leaves the fallback to the caller.
    const int32_t alt = Box.currentIndex();
    int32_t gefunden = -1;
    for (int32_t i = 0; i < Box.count() && gefunden < 0; ++i) {
        Box.setCurrentIndex(i);
        if (GetComboFontStyle(Box) == Bits)
            gefunden = i;
    }
    Box.setCurrentIndex(alt);
    return gefunden;
}

// Bold counts 1 and italic 2, so bold italic is 3 and a regular style 0. Other styles are not
// represented.
int32_t StyleBits(TFontStyles Styles)
{
    return (Styles.Contains(fsBold) ? 1 : 0) | (Styles.Contains(fsItalic) ? 2 : 0);
}

// Starts from the old set and changes just bold and italic, so any other style in it survives an
// edit through the style box.
TFontStyles StylesFromBits(TFontStyles Alt, int32_t Bits)
{
    Alt.Set(fsBold, (Bits & 1) != 0);
    Alt.Set(fsItalic, (Bits & 2) != 0);
    return Alt;
}

} // namespace

void TFraObjKalender::MakeJahrSchrift(QWidget *Parent,
                                      const char *NameBox,
                                      const char *StyleBox,
                                      int32_t Y,
                                      std::function<QString()> GetName,
                                      std::function<void(const QString &)> SetName,
                                      std::function<int32_t()> GetBits,
                                      std::function<void(int32_t)> SetBits)
{
    MakeFrameLabel(QStringLiteral("Schrift:"), Parent, 8, Y + 4, 60);
    auto *name = new TDataComboBox(Parent);
    name->setObjectName(QLatin1String(NameBox));
    name->setGeometry(62, Y, 150, 24);
    name->SetDropDownCount(12);
    const TStrings &namen = FontNameList();
    // The list is copied into the box once, when the sheet is built.
    for (int32_t i = 0; i < namen.Count(); ++i)
        name->Items().Add(namen.Strings(i));
    MakeFrameLabel(QStringLiteral("Schnitt:"), Parent, 216, Y + 4, 50);
    auto *stil = new TDataComboBox(Parent);
    stil->setObjectName(QLatin1String(StyleBox));
    stil->setGeometry(266, Y, 96, 24);
    // Refills the style list for a family and selects the style wanted. A family without listed
    // styles gets one entry named Standard, so the box is not empty; if the wanted style is
    // missing, the first entry is selected.
    const auto fuelleStile = [stil](const QString &Name, int32_t Bits) {
        stil->clear();
        FillFontStyles(Name, stil->Items());
        if (stil->count() == 0)
            stil->Items().AddObject(QStringLiteral("Standard"), nullptr);
        const int32_t eintrag = StyleEntry(*stil, Bits);
        stil->setCurrentIndex(eintrag >= 0 ? eintrag : 0);
    };
    // A stored family that is not in the list leaves the name box without a selection, while the
    // styles are still filled for the stored name. Loading does not change the stored name.
    FLader.push_back([name, fuelleStile, GetName, GetBits] {
        name->setCurrentIndex(name->Items().IndexOf(GetName()));
        fuelleStile(GetName(), GetBits());
    });
    name->OnChange = [this, name, stil, fuelleStile, SetName, SetBits](QObject *) {
        if (FUpdating || !FFeld || name->currentIndex() < 0)
            return;
        // The style chosen stays where the new family has it; else its first style.
        const int32_t gewaehlt = GetComboFontStyle(*stil);
        SetName(name->currentText());
        fuelleStile(name->currentText(), gewaehlt);
        SetBits(GetComboFontStyle(*stil));
        DoChanged();
    };
    stil->OnChange = [this, stil, SetBits](QObject *) {
        if (FUpdating || !FFeld || stil->currentIndex() < 0)
            return;
        SetBits(GetComboFontStyle(*stil));
        DoChanged();
    };
}

void TFraObjKalender::CreateDesign()
{
    TSDesign = Sheet(PCKalInfos, "TSDesign");
    MakeFrameLabel(QStringLiteral("Design:"), TSDesign, 6, 6, 60);
    CBDesignart = new TDataComboBox(TSDesign);
    CBDesignart->setObjectName(QStringLiteral("CBDesignart"));
    CBDesignart->setGeometry(66, 2, SheetBreite - 72, 24);
    // The list functions fill a TStrings, so a temporary one is used and then assigned to the box
    // together with the values attached to the entries.
    auto fuelle = [](TDataComboBox *Box, void (*Fill)(TStrings &)) {
        TStrings liste;
        Fill(liste);
        Box->Items().Assign(liste);
    };
    fuelle(CBDesignart, &FillDesignartenListe);
    auto *box = new QScrollArea(TSDesign);
    box->setObjectName(QStringLiteral("SCDesign"));
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setGeometry(0, 30, SheetBreite, 390);
    auto *p = new QWidget;
    // The size is provisional: ArrangeDesignPanels sets the height to fit the panels that are
    // visible for the chosen design.
    p->resize(375, 800);
    box->setWidget(p);

    // The one panel that stays visible for all designs. It is not in FDesignPanels, and the others
    // are lined up starting from its lower edge.
    PnFillRund = Panel(p, "PnFillRund", 0, 0, 371, 28);
    MakeFrameLabel(QStringLiteral("(Monats-)Felder sind:"), PnFillRund, 6, 6, 140);
    RBFillQuadrat = Radio(PnFillRund, "RBFillQuadrat", QStringLiteral("quadratisch"), 150, 4, 100);
    RBFillRund = Radio(PnFillRund, "RBFillRund", QStringLiteral("rund"), 260, 4, 80);
    for (auto [rb, rund] : {std::pair {RBFillQuadrat, false}, std::pair {RBFillRund, true}})
        connect(rb, &QRadioButton::clicked, this, [this, rund = rund] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FDKFillRund = rund;
            DoChanged();
        });

    auto *pos4 = Panel(p, "PnJahrPos4x4", 0, 0, 371, 28);
    MakeFrameLabel(QStringLiteral("Lage der Jahreszahl:"), pos4, 6, 6, 130);
    CBJahrPos4x4 = new TDataComboBox(pos4);
    CBJahrPos4x4->setObjectName(QStringLiteral("CBJahrPos4x4"));
    CBJahrPos4x4->setGeometry(140, 2, 226, 24);
    fuelle(CBJahrPos4x4, &FillDesign4x4JahrPosListe);
    auto *pos5 = Panel(p, "PnJahrPos5x5", 0, 0, 371, 28);
    MakeFrameLabel(QStringLiteral("Lage der Jahreszahl:"), pos5, 6, 6, 130);
    CBJahrPos5x5 = new TDataComboBox(pos5);
    CBJahrPos5x5->setObjectName(QStringLiteral("CBJahrPos5x5"));
    CBJahrPos5x5->setGeometry(140, 2, 226, 24);
    fuelle(CBJahrPos5x5, &FillDesign5x5JahrPosListe);
    auto *inUhr = Panel(p, "PnJahrInUhr", 0, 0, 371, 26);
    CBJahrInUhr = Check(inUhr, "CBJahrInUhr", QStringLiteral("Jahreszahl in der Mitte anzeigen"), 6, 2);
    BindCheck(CBJahrInUhr, [this]() -> bool & { return FFeld->FDKJahrInUhr; });

    GBJahreszahl = Group(p, "GBJahreszahl", QStringLiteral("Jahreszahl:"), 0, 0, 371, 328);
    MakeJahrSchrift(
        GBJahreszahl, "CBJahrFontName", "CBJahrFontStyle", 20,
        [this] { return FFeld->FDKJahrFontName; },
        [this](const QString &Name) { FFeld->FDKJahrFontName = Name; },
        [this] { return StyleBits(FFeld->FDKJahrFontStyle); },
        [this](int32_t Bits) { FFeld->FDKJahrFontStyle = StylesFromBits(FFeld->FDKJahrFontStyle, Bits); });
    // Everything below the font row.
    auto *jahrInhalt = Panel(GBJahreszahl, "PnJahreszahlGroesse", 0, 48, 371, 276);
    MakeFrameLabel(QStringLiteral("Schriftgröße:"), jahrInhalt, 8, 0, 120);
    RBJahrSizeRel = Radio(jahrInhalt, "RBJahrSizeRel", QStringLiteral("relativ:"), 8, 22, 80);
    auto *relPn = Panel(jahrInhalt, "PnJahrSizeProz", 90, 18, 270, 28);
    IIJahrSizeProz = IntIn(relPn, "IIJahrSizeProz", 10, 100, 0, 2);
    MakeFrameLabel(QStringLiteral("% der Feldergröße"), relPn, 66, 6, 190);
    RBJahrSizeFest = Radio(jahrInhalt, "RBJahrSizeFest", QStringLiteral("fest:"), 8, 50, 80);
    auto *festPn = Panel(jahrInhalt, "PnJahrSizeFest", 90, 46, 270, 28);
    FIJahrSizeFest = FloatIn(festPn, "FIJahrSizeFest", 0, 999, 1, 0, 2);
    MakeFrameLabel(QStringLiteral("mm"), festPn, 76, 6, 40);
    // The two panels are opposites driven by one button, so exactly one of them is open. Captures
    // the local panels, which have no members, by pointer.
    auto sizeEnabling = [this, relPn, festPn] {
        relPn->SetEnabled(RBJahrSizeRel->isChecked());
        festPn->SetEnabled(!RBJahrSizeRel->isChecked());
    };
    FEnabler.push_back(sizeEnabling);
    for (auto [rb, rel] : {std::pair {RBJahrSizeRel, true}, std::pair {RBJahrSizeFest, false}})
        connect(rb, &QRadioButton::clicked, this, [this, sizeEnabling, rel = rel] {
            sizeEnabling();
            if (FUpdating || !FFeld)
                return;
            FFeld->FDKJahrSizeRel = rel;
            DoChanged();
        });
    IIJahrSizeProz->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*IIJahrSizeProz))
            return;
        // Stored as a fraction, so the range of 10 to 100 percent becomes 0.1 to 1.0; LoadDesign
        // multiplies by 100 and rounds.
        FFeld->FDKJahrSizeProz = float(IIJahrSizeProz->Value()) / 100.0f;
        DoChanged();
    };
    FIJahrSizeFest->OnChangeValue = [this](QObject *) {
        if (!Nimmt(*FIJahrSizeFest))
            return;
        FFeld->FDKJahrSizeFest = float(Round(FIJahrSizeFest->Value() * 10));
        DoChanged();
    };
    constexpr int32_t ZiffernZeile = 50;
    // One row per digit of the year, each with a fill for the digit and one for its field. The
    // rows start at 76, 126, 176 and 226; the boxes of the last end at 272, inside the panel's
    // 276. The digit number is captured by value and counted from 1.
    for (int32_t n = 1; n <= 4; ++n) {
        const int32_t y = 76 + (n - 1) * ZiffernZeile;
        MakeFrameLabel(QStringLiteral("%1. Stelle Jahreszahl - Füllungen:").arg(n), jahrInhalt, 8,
                       y + 2, 300);
        MakeFuellTick(jahrInhalt, QStringLiteral("CBJahrZiffer%1").arg(n),
                      QStringLiteral("Ziffer:"), QRect(8, y + 22, 62, 24),
                      QStringLiteral("JahrZiffer%1Fuellung").arg(n), QRect(70, y + 22, 108, 24),
                      [this, n]() -> TFillInfo & { return FFeld->DKJahrTextFill(n); });
        MakeFuellTick(jahrInhalt, QStringLiteral("CBJahrFeld%1").arg(n), QStringLiteral("Feld:"),
                      QRect(188, y + 22, 52, 24), QStringLiteral("JahrFeld%1Fuellung").arg(n),
                      QRect(240, y + 22, 122, 24),
                      [this, n]() -> TFillInfo & { return FFeld->DKJahrHintergr(n); });
    }

    GB5x5JahrFont = Group(p, "GB5x5JahrFont", QStringLiteral("Schrift der Jahreszahl:"), 0, 0, 371, 84);
    // Marks where the loaders of this font group begin. Whatever is added to FLader between here
    // and the copy into F5x5FontLader counts as belonging to the group.
    const size_t ersterLader = FLader.size();
    MakeJahrSchrift(
        GB5x5JahrFont, "CB5x5JahrFont", "CB5x5JahrStyle", 20,
        [this] { return FFeld->DK5x5JahrFont().Name(); },
        [this](const QString &Name) { FFeld->DK5x5JahrFont().SetName(Name); },
        [this] { return StyleBits(FFeld->DK5x5JahrFont().Style()); },
        [this](int32_t Bits) {
            FFeld->DK5x5JahrFont().SetStyle(StylesFromBits(FFeld->DK5x5JahrFont().Style(), Bits));
        });
    MakeFrameLabel(QStringLiteral("Größe:"), GB5x5JahrFont, 8, 54, 60);
    auto *groesse5 = FloatIn(GB5x5JahrFont, "FI5x5JahrSize", 4, 150, 1, 70, 50);
    MakeFrameLabel(QStringLiteral("Farbe:"), GB5x5JahrFont, 160, 54, 50);
    auto *farbe5 = ColorBox(GB5x5JahrFont, "CB5x5JahrColor", 212, 50, 116);
    Btn5x5JahrFont = new TImgSpeedBtn(GB5x5JahrFont);
    Btn5x5JahrFont->setObjectName(QStringLiteral("Btn5x5JahrFont"));
    Btn5x5JahrFont->SetEnabledImages(&SchriftKnopfBilder());
    Btn5x5JahrFont->SetEnabledIndex(0);
    Btn5x5JahrFont->setToolTip(QStringLiteral("Schrift auswählen"));
    Btn5x5JahrFont->setGeometry(336, 50, 26, 24);
    Btn5x5JahrFont->OnClick = [this](QObject *) {
        Edit5x5JahrFont();
    };
    FLader.push_back([this, groesse5, farbe5] {
        FEingaben.Zeige(*groesse5, double(FFeld->DK5x5JahrFont().Size()));
        farbe5->SetGPColor(FFeld->DK5x5JahrFont().Color());
    });
    groesse5->OnChangeValue = [this, groesse5](QObject *) {
        if (!Nimmt(*groesse5))
            return;
        FFeld->DK5x5JahrFont().SetSize(float(groesse5->Value()));
        DoChanged();
    };
    farbe5->OnChanged = [this, farbe5](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->DK5x5JahrFont().SetColor(farbe5->GPColor());
        DoChanged();
    };
    // A second copy of these loaders, so that Edit5x5JahrFont can refresh the font controls alone.
    // They remain in FLader and also run with a normal load.
    F5x5FontLader.assign(FLader.begin() + std::ptrdiff_t(ersterLader), FLader.end());
    // Fields A to G in the left column, H to M in the right one.
    constexpr int32_t LeerZeilen = 7;
    GBFillEmpty = CheckPanel(p, "GBFillEmpty", QStringLiteral("\"Leere\" Felder füllen:"), 0, 0,
                             371, 24 + LeerZeilen * 28 + 30);
    for (int32_t k = 0; k < 13; ++k) {
        const QChar buchstabe(char16_t(u'A' + k));
        // Seven rows per column: k = 6 is G at the foot of the left column, k = 7 is H at the top
        // of the right one, and k = 12 is M in its sixth row. The fill index passed to the field
        // counts from 0, unlike that of the year digits.
        const int32_t x = 8 + (k / LeerZeilen) * 180;
        const int32_t y = 24 + (k % LeerZeilen) * 28;
        MakeFrameLabel(QStringLiteral("Feld %1:").arg(buchstabe), GBFillEmpty, x, y + 4, 52);
        MakeFuellVorschau(GBFillEmpty, QStringLiteral("5x5EmptyFill%1").arg(buchstabe),
                          QRect(x + 54, y, 118, 24),
                          [this, k]() -> TFillInfo & { return FFeld->DK5x5EmptyFill(k); });
    }
    CB5x5EmptyRund = Check(GBFillEmpty, "CB5x5EmptyRund", QStringLiteral("als Kreis "), 8,
                           24 + LeerZeilen * 28 + 2);
    BindCheck(CB5x5EmptyRund, [this]() -> bool & { return FFeld->FDK5x5EmptyRund; });
    // The tick is loaded in LoadDesign and not through FLader; the fills themselves are refreshed
    // as previews.
    GBFillEmpty->OnChecked = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FDK5x5FillEmpty = GBFillEmpty->Checked();
        DoChanged();
    };

    PnStreifen6u6 = Panel(p, "PnStreifen6u6", 0, 0, 371, 150);
    MakeFrameLabel(QStringLiteral("Ausrichtung der Monate:"), PnStreifen6u6, 6, 6, 160);
    RB6u6Horizontal = Radio(PnStreifen6u6, "RB6u6Horizontal", QStringLiteral("horizontal"), 170, 4, 90);
    RB6u6Vertikal = Radio(PnStreifen6u6, "RB6u6Vertikal", QStringLiteral("vertikal"), 270, 4, 90);
    // A separate parent keeps the order buttons from excluding the direction buttons above.
    Pn6u6Reihenfolge = Panel(PnStreifen6u6, "Pn6u6Reihenfolge", 0, 30, 371, 30);
    MakeFrameLabel(QStringLiteral("Reihenfolge der Monate: "), Pn6u6Reihenfolge, 6, 6, 160);
    RB6u6SpaltenZeilen
        = Radio(Pn6u6Reihenfolge, "RB6u6SpaltenZeilen", QStringLiteral("Spalten/Zeilen"), 170, 4, 100);
    RB6u6ZeilenSpalten
        = Radio(Pn6u6Reihenfolge, "RB6u6ZeilenSpalten", QStringLiteral("Zeilen/Spalten"), 270, 4, 100);
    auto *gb6u6 = Group(PnStreifen6u6, "GB6u6Jahreszahl", QStringLiteral("Jahreszahl:"), 0, 64, 371, 84);
    MakeJahrSchrift(
        gb6u6, "CB6u6JahrFont", "CB6u6JahrStyle", 20, [this] { return FFeld->FDK6u6JahrFont; },
        [this](const QString &Name) { FFeld->FDK6u6JahrFont = Name; },
        [this] { return StyleBits(FFeld->FDK6u6JahrStyle); },
        [this](int32_t Bits) { FFeld->FDK6u6JahrStyle = StylesFromBits(FFeld->FDK6u6JahrStyle, Bits); });
    MakeFuellTick(gb6u6, QStringLiteral("CB6u6JahrFill"), QStringLiteral("Textfüllung:"),
                  QRect(8, 52, 100, 24), QStringLiteral("6u6JahrFuellung"), QRect(110, 52, 252, 24),
                  [this]() -> TFillInfo & { return FFeld->DK6u6JahrFill(); });
    // The order applies to the vertical direction. For the horizontal one neither button is
    // checked, while the stored order stays in the field and is shown again after switching back.
    auto reihenfolge = [this] {
        // Setting the order from here writes nothing: the order buttons only take the stored value.
        const bool updating = std::exchange(FUpdating, true);
        const bool vertikal = FFeld && FFeld->FDK6u6Vertikal;
        Pn6u6Reihenfolge->SetEnabled(vertikal);
        if (vertikal)
            CheckRadio({{RB6u6SpaltenZeilen, 0}, {RB6u6ZeilenSpalten, 1}},
                       FFeld->FDK6u6InZeilen ? 1 : 0);
        else
            CheckRadio({{RB6u6SpaltenZeilen, 0}, {RB6u6ZeilenSpalten, 1}}, -1);
        // Puts back the earlier state: this also runs as an enabling step inside Laden, where the
        // flag must stay set until loading is done.
        FUpdating = updating;
    };
    FEnabler.push_back(reihenfolge);
    for (auto [rb, vert] : {std::pair {RB6u6Horizontal, false}, std::pair {RB6u6Vertikal, true}})
        connect(rb, &QRadioButton::clicked, this, [this, reihenfolge, vert = vert] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FDK6u6Vertikal = vert;
            // Runs after the direction is stored, because it reads it from the field.
            reihenfolge();
            DoChanged();
        });
    for (auto [rb, inZeilen] : {std::pair {RB6u6SpaltenZeilen, false}, std::pair {RB6u6ZeilenSpalten, true}})
        connect(rb, &QRadioButton::clicked, this, [this, inZeilen = inZeilen] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FDK6u6InZeilen = inZeilen;
            DoChanged();
        });

    GBAussenAbst = MakeAbstand(p, "GBAussenAbst",
                               QStringLiteral("Mind. Abstand der (Monats-)felder vom Objektrand:"),
                               QStringLiteral("% der Objektgröße"),
                               {"RBAussenAbstRel", "IIAussenAbstProz", "RBAussenAbstFest",
                                "FIAussenAbstFest"},
                               &TFeldKalenderWerte::FDKAussenAbstRel,
                               &TFeldKalenderWerte::FDKAussenAbstFest,
                               &TFeldKalenderWerte::FDKAussenAbstProz);
    GBMonBlkAbst = MakeAbstand(p, "GBMonBlkAbst",
                               QStringLiteral("Mind. Abstand der Monatsfelder von einander:"),
                               QStringLiteral("% der Objektgröße"),
                               {"RBMonBlkAbstRel", "IIMonBlkAbstProz", "RBMonBlkAbstFest",
                                "FIMonBlkAbstFest"},
                               &TFeldKalenderWerte::FDKMonBlkAbstRel,
                               &TFeldKalenderWerte::FDKMonBlkAbstFest,
                               &TFeldKalenderWerte::FDKMonBlkAbstProz);
    GBInnenAbst = MakeAbstand(p, "GBInnenAbst",
                              QStringLiteral("Mind. Abstand des Inhaltes vom Rand des Monatsfeldes:"),
                              QStringLiteral("% der Feldergröße"),
                              {"RBInnenAbstRel", "IIInnenAbstProz", "RBInnenAbstFest",
                               "FIInnenAbstFest"},
                              &TFeldKalenderWerte::FDKInnenAbstRel,
                              &TFeldKalenderWerte::FDKInnenAbstFest,
                              &TFeldKalenderWerte::FDKInnenAbstProz);
    // The order here must match the table sichtbar in UpdateDesignPanels entry by entry, and it is
    // also the order from top to bottom on the sheet. A new panel needs a place in both lists.
    FDesignPanels = {pos4,          pos5,         inUhr,        GBJahreszahl, GB5x5JahrFont,
                     GBFillEmpty,   PnStreifen6u6, GBAussenAbst, GBMonBlkAbst, GBInnenAbst};

    CBDesignart->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBDesignart->ItemIndex() < 0)
            return;
        FFeld->FDesignart = TDesignarten(CBDesignart->Value());
        UpdateDesignPanels();
        DoChanged();
    };
    CBJahrPos4x4->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBJahrPos4x4->ItemIndex() < 0)
            return;
        FFeld->FDK4x4JahrPos = TDesign4x4JahrPos(CBJahrPos4x4->Value());
        DoChanged();
    };
    CBJahrPos5x5->OnChange = [this](QObject *) {
        if (FUpdating || !FFeld || CBJahrPos5x5->ItemIndex() < 0)
            return;
        FFeld->FDK5x5JahrPos = TDesign5x5JahrPos(CBJahrPos5x5->Value());
        // The position of the year decides which font group is shown in this design, so the panels
        // are arranged again; the position in the 4x4 design has no such effect.
        UpdateDesignPanels();
        DoChanged();
    };
}

// Translates the design into one visibility flag per panel. In the 5x5 design the year position
// matters too: inside or outside shows the year group with its digit fills, the middle shows the
// plain font group, so the two are not seen together. The three distance groups are shown for each
// design.
void TFraObjKalender::UpdateDesignPanels()
{
    if (!FFeld)
        return;
    const TDesignarten art = FFeld->FDesignart;
    const TDesign5x5JahrPos pos5 = FFeld->FDK5x5JahrPos;
    const bool block5 = art == daBlock_5x5;
    const bool sichtbar[10] = {
        art == daBlock_4x4,
        block5,
        art == daKalenderUhr,
        art == daBlock_4x4 || art == daKalenderUhr
            || (block5 && (pos5 == d5jpInnen || pos5 == d5jpAussen)),
        block5 && pos5 == d5jpMitte,
        block5,
        art == daStreifen6u6,
        true,
        true,
        true};
    for (size_t i = 0; i < FDesignPanels.size(); ++i)
        FDesignPanels[i]->setVisible(sichtbar[i]);
    // The choice between square and round fields is greyed for the calendar clock, but the panel
    // keeps its place because the others are stacked below it.
    PnFillRund->SetEnabled(art != daKalenderUhr);
    ArrangeDesignPanels();
}

void TFraObjKalender::ArrangeDesignPanels()
{
    // QRect::bottom is the last row inside the rectangle, so adding 1 gives the first free one: a
    // panel at 0 with height 28 leads to 28. For the calendar clock the next panel of 26 ends at
    // 54, the year group takes 328 + 4 up to 386, and the three distance groups follow at 386, 470
    // and 554.
    int32_t y = PnFillRund->geometry().bottom() + 1;
    for (QWidget *panel : FDesignPanels) {
        // isHidden tells whether the panel itself was hidden. isVisible would also be false while
        // the sheet or the frame is not showing, and then a load into a sheet in the background
        // would skip all the panels.
        if (panel->isHidden())
            continue;
        panel->move(0, y);
        y += panel->height();
        // Group boxes and check panels keep a gap of 4 pixels below them, plain panels none.
        if (qobject_cast<QGroupBox *>(panel) || qobject_cast<TOrvCheckPanel *>(panel))
            y += 4;
    }
    if (auto *box = TSDesign->findChild<QScrollArea *>(QStringLiteral("SCDesign"))) {
        // The content is cut to the used height, here 638 for the calendar clock, so there is no
        // empty space to scroll through. The position goes back to the top because the old one
        // refers to a different arrangement.
        box->widget()->resize(375, std::max(y, 10));
        box->verticalScrollBar()->setValue(0);
    }
}

// ----- loading -----

void TFraObjKalender::CommitText()
{
    // Makes a waiting text report happen now. Nothing is lost without it except the report's
    // timing, since the text is in the field already; but the report has to come while the field
    // it belongs to is still current. The test for null covers a call before the timer is created.
    if (TimerKWText && TimerKWText->isActive())
        KWTextTimer();
}

void TFraObjKalender::KWTextTimer()
{
    // Needed for the call from CommitText, where the timer is still running: without it the same
    // edit would be reported a second time.
    TimerKWText->stop();
    DoChanged();
}

void TFraObjKalender::SetInfos(TFeldKalender *Feld)
{
    // The pending report belongs to the field the text was typed for.
    CommitText();
    FFeld = Feld;
    FMustUpdate = false;
    // Comes before both early returns, so the previews ask their source again even for a hidden
    // frame or for no field, and do not go on showing the fill of the previous one.
    for (TFuellVorschau *vorschau : FVorschauen)
        vorschau->Aktualisieren();
    // Without a field the other controls keep what they showed. Their handlers test FFeld and
    // store nothing.
    if (!Feld)
        return;
    // A hidden frame loads when it is shown: the panel loads every frame for each field.
    if (!isVisible()) {
        // Marks the postponed load. Setting another field before the frame is shown just replaces
        // the pointer, so a single load follows.
        FMustUpdate = true;
        return;
    }
    Laden();
}

void TFraObjKalender::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate && FFeld) {
        // Cleared before loading, because ZeigeSpalten and ZeigeZeilen ignore calls as long as it
        // is set.
        FMustUpdate = false;
        Laden();
    }
}

void TFraObjKalender::Laden()
{
    TFeldKalender *Feld = FFeld;
    FUpdating = true;
    // Clears the flag on each way out, including an exception from a loader; left set, it would
    // make the handlers ignore all further input.
    struct TEnde
    {
        bool &Flag;
        ~TEnde() { Flag = false; }
    } ende {FUpdating};
    CBDarstArt->SetValue(Feld->FKalenderType);
    FEingaben.Zeige(*IIOffset, Feld->FMonatOffset);
    ShowEntspricht();
    CBFarbschema->setChecked(Feld->FFarbSchema);
    LoadMonatsArten();
    // The loaders run in the order the controls were built and read the field through their
    // accessors, so this must not be reached without a field.
    for (const auto &lader : FLader)
        lader();
    LoadDesign();
    // Comes after all values are in place, since the enabling steps read ticks, buttons and the
    // field.
    ApplyEnabling();
    // Ended here by hand because the values are loaded; the page switch below sets captions and
    // sheets and writes nothing to the field.
    FUpdating = false;
    UpdateKalInfoPage();
}

void TFraObjKalender::Edit5x5JahrFont()
{
    if (!FFeld)
        return;
    const QString beispiel = QString::number(CurrentDate().Year);
    // The dialog works on the field's own font. The field is tested again after it closes, since
    // the frame may have been given another one or none while the dialog was open.
    if (!DlgSchriften().Execute(QStringLiteral("Schrift für Jahreszahl"), FFeld->DK5x5JahrFont(),
                                beispiel)
        || !FFeld)
        return;
    {
        // Shows the new font in the controls of its group without their handlers storing the
        // values again. One report follows for the whole change instead of one per property.
        const bool updating = std::exchange(FUpdating, true);
        for (const auto &lader : F5x5FontLader)
            lader();
        FUpdating = updating;
    }
    DoChanged();
}

// Lets the outside show a new column count without an edit being reported back: with FUpdating
// set, Nimmt refuses the value and OnSpalten is not called. While a load is pending nothing needs
// doing, as that load will read the count from the field.
void TFraObjKalender::ZeigeSpalten(int32_t Anzahl)
{
    if (FMustUpdate || !FFeld)
        return;
    const bool updating = std::exchange(FUpdating, true);
    FEingaben.Zeige(*IIFPSpalten, Anzahl);
    FUpdating = updating;
}

// The same for the rows of the other planners; the flag keeps OnZeilen from being called in
// return.
void TFraObjKalender::ZeigeZeilen(int32_t Anzahl)
{
    if (FMustUpdate || !FFeld)
        return;
    const bool updating = std::exchange(FUpdating, true);
    FEingaben.Zeige(*IIKPZeilen, Anzahl);
    FUpdating = updating;
}

// UpdateFPMonatsnamen comes last because it switches the month size group as a whole, on top of
// the states the single steps have set inside it.
void TFraObjKalender::ApplyEnabling()
{
    for (const auto &enabler : FEnabler)
        enabler();
    UpdateFPMonatsnamen();
}

void TFraObjKalender::LoadMonatsArten()
{
    TFeldKalender &f = *FFeld;
    // Any stored row count other than 5 is shown as 6, so one of the two buttons is checked in
    // each case; the field is not changed by this.
    CheckRadio({{RBMBlock1Zeilen5, 5}, {RBMBlock1Zeilen6, 6}}, f.FZeilen == 5 ? 5 : 6);
    PnMBlock1Zeilen5->SetEnabled(f.FZeilen == 5);
    CheckRadio({{RBMBlock1AutoAnfang, tdAutoA},
                {RBMBlock1AutoEnde, tdAutoE},
                {RBMBlock1ImmerAnfang, tdAnfang},
                {RBMBlock1ImmerEnde, tdEnde}},
               f.FTageDoppelt);
    CBMBlock1DynZeilenHoehe->setChecked(f.FDynZeilenHoehe);
    CheckRadio({{RBMB2SpaNotwendig, msNotwendig},
                {RBMB2SpaFuenf, msMindFuenf},
                {RBMB2SpaSechs, msImmerSechs}},
               f.FMB2Spalten);
    CheckRadio({{RBMBlock2NurMonat, 1}, {RBMBlock2Alles, 0}}, f.FNurMonat ? 1 : 0);
    PnMBlock2Alles->SetEnabled(!f.FNurMonat);
    CoBFremdFarbe->SetGPColor(f.FFremdFarbe);
    CBImmer31->setChecked(f.FImmer31);
    CBDynGroesse->setChecked(f.FDynGroesse);
    // Same rule as in the handler of CBImmer31, repeated because loading does not trigger it.
    CBDynGroesse->setEnabled(!f.FImmer31);
    CheckRadio({{RBMSp2Immer16, m2sImmer16}, {RBMSp2Mind15, m2sMind15}, {RBMSp2Ausgl, m2sAusgl}},
               f.FM2SUmbruch);
    CBMSp2KastenFest->setChecked(f.FM2SKastenFest);
    CBMSp2ZeilenFest->setChecked(!f.FM2SZeilenFest);
    // Needs both the split buttons and the fixed area tick to be loaded, so it stands after them.
    UpdateMSp2();
    CheckRadio({{RBM2ZLinks, m2zLinks}, {RBM2ZMitte, m2zMitte}, {RBM2ZRechts, m2zRechts}}, f.FM2ZAusr);
    FEingaben.Zeige(*IIMonate, f.FAnzMonate);
    CBFMH2Immer37->setChecked(f.FMH2Immer37);
    CBFMV2Immer37->setChecked(f.FMV2Immer37);
    // The maximum first, so that the count side by side is shown within it.
    IIMB1SpaAnzahl->SetMax(std::clamp(f.FAnzMonate, IIMonate->Min(), IIMonate->Max()));
    FEingaben.Zeige(*IIMB1SpaAnzahl, f.FMB1AnzSpalten);
    // A number outside the enumeration selects nothing instead of addressing an entry that does
    // not exist, and stays in the field until the user chooses a width.
    CBMB1SpaBreite->SetItemIndex(f.FMB1SpaBreiten >= sbGleichFest && f.FMB1SpaBreiten <= sbUeberlappend
                                     ? int32_t(f.FMB1SpaBreiten)
                                     : -1);
    CPMB1KalWochen->SetChecked(f.MB1KWZeigen());
    EdtMB1KWText->setText(f.FMB1KWText);
    FEingaben.Zeige(*FIMB1KWAbstOben, double(f.FMB1KWAbstOben) / 10);
    FEingaben.Zeige(*FIMB1KWAbstUnten, double(f.FMB1KWAbstUnten) / 10);
    const TKopfZeile &kopf = f.MB1KWKopfZeile();
    CheckRadio({{RBMB1KWGleich, kgGleich}, {RBMB1KWRelativ, kgRelativ}, {RBMB1KWFest, kgFest}},
               kopf.Groesse);
    FEingaben.Zeige(*IIMB1KWRelativ, int32_t(Round(double(kopf.Relativ))));
    FEingaben.Zeige(*FIMB1KWFest, double(kopf.Fest) / 10);
    CPMB1KWTrennlinie->SetChecked(kopf.Trennlinie.Anzeigen);
    CBMB1KWTLVwDicke->setChecked(kopf.Trennlinie.VerwDicke);
    FEingaben.Zeige(*FIMB1KWTLDicke, double(kopf.Trennlinie.Dicke) / 10);
    CBMB1KWTLVwFarbe->setChecked(kopf.Trennlinie.VerwFarbe);
    CBMB1KWTLFarbe->SetGPColor(kopf.Trennlinie.Farbe);
    CBMB1KWTLKurz->setChecked(kopf.TLKurz);
    // In this order, after the ticks are loaded: the first call enables the separator panel, the
    // second reads that state.
    UpdateMB1KWHoehe();
    UpdateMB1KWTrennlinie();
    CheckRadio({{RBHMHorizontal, 0}, {RBHMVertikal, 1}}, f.FHMVertikal ? 1 : 0);
    CheckRadio({{RBHMHaelfte1, 0}, {RBHMHaelfte2, 1}}, f.FHMHaelfte2 ? 1 : 0);
    PnHMHaelfte1->SetEnabled(!f.FHMHaelfte2);
    PNHMHaelfte2->SetEnabled(f.FHMHaelfte2);
    CBHMFeb14->setChecked(f.FHM1Feb14);
    CBHMBis16->setChecked(f.FHM1Bis16);
    CBHMFeb15->setChecked(f.FHM2Feb15);
    CBHMAb17->setChecked(f.FHM2Ab17);
    CBHMImmer16->setChecked(f.FHM2Immer16);
    CBHMDrehen->setChecked(f.FHMDrehen);
}

void TFraObjKalender::LoadDesign()
{
    TFeldKalender &f = *FFeld;
    CBDesignart->SetValue(f.FDesignart);
    (f.FDKFillRund ? RBFillRund : RBFillQuadrat)->setChecked(true);
    CBJahrPos4x4->SetValue(f.FDK4x4JahrPos);
    CBJahrPos5x5->SetValue(f.FDK5x5JahrPos);
    (f.FDKJahrSizeRel ? RBJahrSizeRel : RBJahrSizeFest)->setChecked(true);
    FEingaben.Zeige(*IIJahrSizeProz, int32_t(Round(double(f.FDKJahrSizeProz) * 100)));
    FEingaben.Zeige(*FIJahrSizeFest, double(f.FDKJahrSizeFest) / 10);
    GBFillEmpty->SetChecked(f.FDK5x5FillEmpty);
    CheckRadio({{RB6u6Horizontal, 0}, {RB6u6Vertikal, 1}}, f.FDK6u6Vertikal ? 1 : 0);
    // Shows the panels that fit the loaded design and stacks them; the values above are loaded for
    // all designs, including the hidden ones.
    UpdateDesignPanels();
}

// Counts from the current date as given by CurrentDate. Without a field the offset is taken as 0,
// which names the current month itself.
void TFraObjKalender::ShowEntspricht()
{
    const TCurrentDate &heute = CurrentDate();
    TxtEntspricht->setText(
        KalenderEntsprichtText(heute.Month, heute.Year, FFeld ? FFeld->FMonatOffset : 0));
}

namespace {

// The sheet and help topic of each kind; the inner sheet of the multi-month kinds by name.
struct TKindInfo
{
    // Must equal the object name given when the sheet was created, as the lookup goes by text and
    // a misspelt name simply leaves the old sheet showing.
    const char *Sheet;
    // Null for kinds that have no inner page; the inner stack is then left alone.
    const char *Inner;
    int32_t Help;
};

// The one table that ties a kind to its sheet and help topic, used by both UpdateKalInfoPage and
// HelpContext. Kinds that share a sheet also share its controls and so the members behind them.
// The default catches unknown numbers and the -1 that both callers pass when there is no field.
TKindInfo KindInfo(int32_t Typ)
{
    switch (Typ) {
    case ktMonatBlock1: return {"TSMBlock1", nullptr, 2143};
    case ktMonatBlock2: return {"TSMBlock2", nullptr, 2144};
    case ktMonatSpalte1:
    case ktMonatZeile1: return {"TSMSpZe1", nullptr, 2139};
    case ktMonatSpalte2: return {"TSMSpalte2", nullptr, 2141};
    case ktMonatZeile2: return {"TSMZeile2", nullptr, 2142};
    case ktMonatZeile3: return {"TSLeer", nullptr, 2138};
    case ktMonateHorz1:
    case ktMonateVert1: return {"TSMonate", "TSNormal", 2133};
    case ktMonateHorz2: return {"TSMonate", "TSMonateHorz2", 2133};
    case ktMonateVert2: return {"TSMonate", "TSMonateVert2", 2133};
    case ktMonateBlock1: return {"TSMonate", "TSMonBlock1", 2133};
    case ktHalberMonat: return {"TSHMonat", nullptr, 2132};
    case ktFamPlaner: return {"TSFamPlaner", nullptr, 2131};
    case ktMonPlaner:
    case ktEinsatzplan:
    case ktPersBelegung:
    case ktResBelegung:
    case ktSchulferien: return {"TSKalPlaner", nullptr, 2148};
    case ktDesign: return {"TSDesign", nullptr, 2151};
    default: return {"TSLeer", nullptr, 2138};
    }
}

} // namespace

void TFraObjKalender::UpdateKalInfoPage()
{
    const int32_t typ = FFeld ? int32_t(FFeld->FKalenderType) : -1;
    const TKindInfo info = KindInfo(typ);
    // Searches direct children only, so a control inside a sheet cannot be taken for a sheet.
    if (auto *sheet = PCKalInfos->findChild<QWidget *>(QLatin1String(info.Sheet),
                                                       Qt::FindDirectChildrenOnly))
        PCKalInfos->setCurrentWidget(sheet);
    if (info.Inner)
        if (auto *inner = PCMonate->findChild<QWidget *>(QLatin1String(info.Inner),
                                                         Qt::FindDirectChildrenOnly))
            PCMonate->setCurrentWidget(inner);
    // Both kinds use the same two boxes, so the captions are set each time one of them is shown;
    // other kinds do not show this sheet and leave the texts as they were.
    if (typ == ktMonatSpalte1) {
        CBImmer31->setText(QStringLiteral("Es werden immer 31 Zeilen ausgegeben, auch wenn der\r"
                                          "betreffende Ausgabemonat weniger Tage hat."));
        CBDynGroesse->setText(QStringLiteral("Die Zeilenhöhe ist variabel."));
    } else if (typ == ktMonatZeile1) {
        CBImmer31->setText(QStringLiteral("Es werden immer 31 Spalten ausgegeben, auch wenn der\r"
                                          "betreffende Ausgabemonat weniger Tage hat."));
        CBDynGroesse->setText(QStringLiteral("Die Spaltenbreite ist variabel."));
    }
    // The box for abbreviations is open to the other planner kinds on that sheet but not to the
    // month planner. The stored tick is not touched.
    CBKPZeigeKuerzel->setEnabled(typ != ktMonPlaner);
}

int32_t TFraObjKalender::HelpContext() const
{
    // Follows the kind in the field rather than the sheet on top, so kinds sharing a sheet could
    // have topics of their own.
    return KindInfo(FFeld ? int32_t(FFeld->FKalenderType) : -1).Help;
}

QWidget *TFraObjKalender::AktSheet() const
{
    return PCKalInfos->currentWidget();
}

} // namespace opv

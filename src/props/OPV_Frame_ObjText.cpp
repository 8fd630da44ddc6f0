/*
 * Edits the text settings of one calendar field through three tabs: fixed text, variable text with
 * one page per content kind, and twelve monthly texts. SetInfos binds a field and LoadControls
 * copies its values into the controls; from then on each handler writes its change straight into
 * the bound field and ends in Notify, which tells the owner. Typed text reaches the field at once,
 * but its announcement waits for a timer, so code that switches field, tab or font calls
 * CommitText first. FUpdating marks the times when controls change without the user, and handlers
 * must not write back then. The month offset links the rows of the monthly texts with the
 * calendar's current month, and FShowIndex is the selected row that moving, exchanging and
 * dragging start from.
 */
#include "props/OPV_Frame_ObjText.h"

#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "controls/PromptEditing.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"
#include "props/FrameHelpers.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_TextInfos.h"
#include "props/OPV_MonatsTextDlg.h"
#include "props/SchriftenDlg.h"
#include "props/SonderzeichenDlg.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace opv {

namespace {

constexpr int OtBreite = 400;
constexpr int OtHoehe = 410;
constexpr int OtZeilenHoehe = 34;
// The top of the colour scheme check box on the monthly page; PlaceFarbschema uses the other value
// on the pages of the variable text. BuildMonatsTexte also derives the height of the row list from
// it, so the list ends above the check box.
constexpr int OtFarbschemaTopMon = 310;
constexpr int OtFarbschemaTopVar = 170;
// The soft hyphen stands in for a space in the separator input, where a blank would not be seen.
// The field itself holds spaces.
constexpr char16_t OtWeicherTrenner = u'\u00AD';
// Marks a drag as coming from the list of monthly texts. The data carries the row number, but the
// drop handler takes the source row from FShowIndex instead.
const char *const OtZeilenFormat = "application/x-opv-monatszeile";

// The hook lives in a function-local static, so it is constructed on first use and can be set
// during the start of the program, whatever the order in which other static objects are built.
std::function<void(int32_t)> &OtAktMonatHook()
{
    static std::function<void(int32_t)> hook;
    return hook;
}

int32_t OtFloorMod12(int64_t N)
{
    // The % operator keeps the sign of N, so the remainder is lifted by 12 and reduced again: -1
    // gives -1 + 12 = 11, -13 also gives 11, and 13 gives 13 % 12 = 1. The result always lies in 0
    // to 11.
    return int32_t(((N % 12) + 12) % 12);
}

QCheckBox *
OtCheck(QWidget *Parent, const char *Name, const QString &Caption, int X, int Y, int W = 300)
{
    auto *box = new QCheckBox(Caption, Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setGeometry(X, Y, W, 20);
    return box;
}

QRadioButton *
OtRadio(QWidget *Parent, const char *Name, const QString &Caption, int X, int Y, int W = 90)
{
    auto *button = new QRadioButton(Caption, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setGeometry(X, Y, W, 20);
    return button;
}

QLabel *OtLabel(QWidget *Parent, const QString &Caption, int X, int Y, int W = 100)
{
    auto *label = new QLabel(Caption, Parent);
    label->setGeometry(X, Y, W, 20);
    return label;
}

// The range is set on the input itself, and LoadControls clamps to the same range before it sets a
// value, since a stored number may lie outside it.
TIntInput *OtIntInput(QWidget *Parent, const char *Name, int X, int Y, int Min, int Max)
{
    auto *input = new TIntInput(Parent);
    input->setObjectName(QString::fromLatin1(Name));
    input->SetMin(Min);
    input->SetMax(Max);
    input->setGeometry(X, Y, 64, 22);
    return input;
}

QComboBox *
OtCombo(QWidget *Parent, const char *Name, int X, int Y, int W, const QStringList &Entries)
{
    auto *box = new QComboBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setGeometry(X, Y, W, 24);
    box->addItems(Entries);
    return box;
}

QToolButton *OtToolButton(QWidget *Parent,
                          const QString &Name,
                          const QString &Glyph,
                          const QString &Hint,
                          bool Toggle = false)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setText(Glyph);
    button->setToolTip(Hint);
    button->setCheckable(Toggle);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The count with its unit: "Zeitraum:" n, then "Monate" and "Wochen" when both are offered.
void OtZeitraum(QWidget *Page,
                TIntInput *&Anzahl,
                const char *AnzahlName,
                QRadioButton **Monate,
                const char *MonateName,
                QRadioButton **Wochen,
                const char *WochenName)
{
    // Monate and Wochen may be null. Without Monate a plain label names the unit, as on the zodiac
    // page, where only months are offered. The names belonging to a null pointer are not read.
    OtLabel(Page, QStringLiteral("Zeitraum:"), 4, 6, 70);
    // The limits 1 and 12 apply to months and weeks alike and are repeated as literals in the
    // clamps of LoadControls; change both together.
    Anzahl = OtIntInput(Page, AnzahlName, 76, 4, 1, 12);
    if (Monate)
        *Monate = OtRadio(Page, MonateName, QStringLiteral("Monate"), 150, 6);
    if (Wochen)
        *Wochen = OtRadio(Page, WochenName, QStringLiteral("Wochen"), 244, 6);
    if (!Monate)
        OtLabel(Page, QStringLiteral("Monate"), 150, 6, 90);
}

int32_t OtClampInt(int32_t Value, int32_t Min, int32_t Max)
{
    return std::clamp(Value, Min, Max);
}

double OtClampFloat(double Value, double Min, double Max)
{
    // A stored NaN shows the lower bound.
    if (!(Value >= Min))
        return Min;
    return std::min(Value, Max);
}

} // namespace

// Replaces the hook set before. An empty function restores the direct write to the current date in
// ObjTextZeigeMonat.
void SetObjTextAktMonatHook(std::function<void(int32_t Monat)> Hook)
{
    OtAktMonatHook() = std::move(Hook);
}

void ObjTextZeigeMonat(int32_t Monat)
{
    // With a hook the receiver decides how the month is shown; without one the shared current date
    // is changed here, and everything that reads CurrentDate() sees the new month. Monat counts
    // from 1.
    if (OtAktMonatHook())
        OtAktMonatHook()(Monat);
    else
        CurrentDate().Month = Monat;
}

// Gives the row, 0 to 11, whose text is in force for a calendar month. With month 11 and offset 3
// the sum is 11 - 1 + 3 = 13, which wraps to row 1, February.
int32_t ObjTextShowIndex(int32_t AktMonat, int32_t MonOffset)
{
    // Floor division keeps a month offset of any size, read from a file, on one of the rows.
    return OtFloorMod12(int64_t(AktMonat) - 1 + MonOffset);
}

// The inverse of ObjTextShowIndex: it finds the calendar month in which a row is shown. Row 1 with
// offset 3 gives 1 - 3 = -2, wrapped to 10, plus 1 is month 11. Both functions must change
// together, or selecting a row would show a month that uses another row.
int32_t ObjTextZeilenMonat(int32_t Zeile, int32_t MonOffset)
{
    return OtFloorMod12(int64_t(Zeile) - MonOffset) + 1;
}

// ----- building -----

TFraObjText::TFraObjText(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjText"));
    TimerText = new QTimer(this);
    TimerText->setObjectName(QStringLiteral("TimerText"));
    // Single shot with 500 ms: TypedText restarts it on each change, so a run of quick keystrokes
    // leads to one announcement, half a second after the last of them.
    TimerText->setSingleShot(true);
    TimerText->setInterval(500);
    connect(TimerText, &QTimer::timeout, this, [this] { TimerTextTimer(); });

    MsgRangeError = new TExtDialog(this);
    MsgRangeError->setObjectName(QStringLiteral("MsgRangeError"));
    MsgRangeError->Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError->DialogType = mtInformation;
    // The two %s take the bounds that the input passes to its range error handler.
    MsgRangeError->Info = {QStringLiteral("Der eingegeben Wert muss"),
                           QStringLiteral("zwischen %s und %s liegen!")};

    DlgLoeschen = new TExtDialog(this);
    DlgLoeschen->setObjectName(QStringLiteral("DlgLoeschen"));
    DlgLoeschen->Title = QStringLiteral("Bestätigung?");
    DlgLoeschen->DialogType = mtConfirmation;
    DlgLoeschen->SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    DlgLoeschen->Info = {QStringLiteral("Soll der Text und alle dazugehörigen Informationen"),
                         QStringLiteral("für den Monat %s wirklich entfernt werden?")};

    // The controls must exist before they are connected, since ConnectControls dereferences them.
    // Building first also means that the signals raised while tabs and entries are added reach no
    // handler.
    BuildControls();
    ConnectControls();
    setMinimumSize(OtBreite, OtHoehe);
}

TFraObjText::~TFraObjText()
{
    // The timer must not announce into an owner that is going away with the frame.
    TimerText->stop();
}

QSize TFraObjText::sizeHint() const
{
    return {OtBreite, OtHoehe};
}

// Creates one row of style buttons and lays it out from x = 4 in steps of 25 pixels. The suffix
// keeps the object names of the two sets apart.
void TFraObjText::BuildStilKnoepfe(TStilKnoepfe &Set, QWidget *Parent, const char *Suffix, int Y)
{
    Set = MakeStilKnoepfe(Parent, QString::fromLatin1(Suffix));
    int x = 4;
    for (QToolButton *button : Set.Reihe()) {
        button->move(x, Y);
        x += 25;
    }
}

void TFraObjText::BuildControls()
{
    PCText = new QTabWidget(this);
    PCText->setObjectName(QStringLiteral("PCText"));
    PCText->setGeometry(0, 0, OtBreite, OtHoehe);
    TSFixText = new QWidget;
    TSFixText->setObjectName(QStringLiteral("TSFixText"));
    TSVarText = new QWidget;
    TSVarText->setObjectName(QStringLiteral("TSVarText"));
    TSMonText = new QWidget;
    TSMonText->setObjectName(QStringLiteral("TSMonText"));
    // The tab order must match the values of ttFix, ttVar and ttMon, because PCTextChange casts
    // the tab index to the text type.
    PCText->addTab(TSFixText, QStringLiteral("Festgelegter Text"));
    PCText->addTab(TSVarText, QStringLiteral("Variabler Text"));
    PCText->addTab(TSMonText, QStringLiteral("Monatstexte"));

    // Fixed text.
    BuildStilKnoepfe(Stil1, TSFixText, "", 4);
    MmFixText = new TPromptMemo(TSFixText);
    MmFixText->setObjectName(QStringLiteral("MmFixText"));
    // Pasted text loses its formatting, because the field takes plain text and one font for the
    // whole of it.
    MmFixText->setAcceptRichText(false);
    MmFixText->setGeometry(4, 30, OtBreite - 16, 300);

    // The offsets' panel, which moves to the page of the monthly texts.
    PnMonOffset = new QWidget(TSVarText);
    PnMonOffset->setObjectName(QStringLiteral("PnMonOffset"));
    PnMonOffset->setGeometry(0, 2, OtBreite - 8, 28);
    OtLabel(PnMonOffset, QStringLiteral("Monat:"), 4, 4, 50);
    // The bounds only limit what can be entered; an offset read from a file may be larger and is
    // then shown at the nearest bound.
    IIMonOffset = OtIntInput(PnMonOffset, "IIMonOffset", 56, 2, -12, 23);
    OtLabel(PnMonOffset, QStringLiteral("dies entspricht:"), 130, 4, 110);
    LblMonOffset = OtLabel(PnMonOffset, QString(), 244, 4, 160);
    LblMonOffset->setObjectName(QStringLiteral("LblMonOffset"));

    OtLabel(TSVarText, QStringLiteral("Inhalt:"), 4, 36, 50);
    CBVarInhalt = new TDataComboBox(TSVarText);
    CBVarInhalt->setObjectName(QStringLiteral("CBVarInhalt"));
    CBVarInhalt->SetStyle(csDropDownList);
    CBVarInhalt->setGeometry(56, 34, OtBreite - 72, 24);
    const std::pair<QString, TVarText> inhalte[]
        = {{QStringLiteral("Monat / Jahr"), vtMonatJahr},
           {QStringLiteral("Kalenderwoche"), vtKWoche},
           {QStringLiteral("Feier-/Sonder-/Festtage"), vtFeiertag},
           {QStringLiteral("Feiertage: Kürzel der Länder/Staaten"), vtLandName},
           {QStringLiteral("Ferien/Urlaube"), vtFerien},
           {QStringLiteral("Termine"), vtTermine},
           {QStringLiteral("Zyklische Termine"), vtZTermine},
           {QStringLiteral("Text mit Platzhaltern"), vtVariable},
           {QStringLiteral("Sternzeichen"), vtSZeichen}};
    // Each entry carries its content value as a number in the object pointer, which is never
    // dereferenced. The entries can therefore stand in another order than the values; Value() and
    // IndexOfObject translate between the two.
    for (const auto &[caption, wert] : inhalte)
        CBVarInhalt->Items().AddObject(caption, reinterpret_cast<void *>(intptr_t(wert)));
    // The position of the vtLandName entry in the list above, where UpdateLandName changes the
    // caption. It must be adjusted when entries are inserted before it or moved.
    FLandNameIdx = 3;
    CBVarInhalt->SetItemIndex(0);

    PCVarTextInhalt = new QStackedWidget(TSVarText);
    PCVarTextInhalt->setObjectName(QStringLiteral("PCVarTextInhalt"));
    PCVarTextInhalt->setGeometry(0, 62, OtBreite - 8, OtHoehe - 92);
    // Pages in the order of the content values from vtMonatJahr on.
    PCVarTextInhalt->addWidget(BuildMonatJahrSeite());
    PCVarTextInhalt->addWidget(BuildFeiertagSeite());
    PCVarTextInhalt->addWidget(BuildFerienSeite());
    PCVarTextInhalt->addWidget(BuildSternzeichenSeite());
    PCVarTextInhalt->addWidget(BuildTerminSeite());
    PCVarTextInhalt->addWidget(BuildKWocheSeite());
    PCVarTextInhalt->addWidget(BuildVariableSeite());
    PCVarTextInhalt->addWidget(BuildZTerminSeite());
    PCVarTextInhalt->addWidget(BuildLandNameSeite());

    // The data format group, moved onto the page of the list kinds.
    auto *ausgabe
        = new QGroupBox(QStringLiteral("Ausgabeformat der Daten:"), PCVarTextInhalt->widget(1));
    GBAusgabeformat = ausgabe;
    GBAusgabeformat->setObjectName(QStringLiteral("GBAusgabeformat"));
    GBAusgabeformat->setGeometry(4, 230, OtBreite - 20, 48);
    RBDatumNurTag
        = OtRadio(GBAusgabeformat, "RBDatumNurTag", QStringLiteral("Nur Tagesdatum"), 8, 20, 120);
    RBDatumAuchMonat
        = OtRadio(GBAusgabeformat, "RBDatumAuchMonat", QStringLiteral("Auch Monat"), 132, 20, 100);
    CBDatumVornullen = OtCheck(GBAusgabeformat, "CBDatumVornullen",
                               QStringLiteral("ggf. Vornullen"), 240, 20, 150);

    // Placed on the first page only for a start; PlaceFarbschema moves it to the page where it is
    // needed.
    CBFarbschema
        = OtCheck(PCVarTextInhalt->widget(0), "CBFarbschema",
                  QStringLiteral("Farbschema des Kalenders verwenden"), 4, OtFarbschemaTopVar);

    BuildMonatsTexte();
}

// Month and year each have a panel below their check box, so that one setEnabled call switches all
// the dependent inputs.
QWidget *TFraObjText::BuildMonatJahrSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSMonatJahr"));
    CBMonat = OtCheck(page, "CBMonat", QStringLiteral("Monat:"), 4, 2, 80);
    PnMonat = new QWidget(page);
    PnMonat->setObjectName(QStringLiteral("PnMonat"));
    PnMonat->setGeometry(20, 22, OtBreite - 40, 80);
    OtLabel(PnMonat, QStringLiteral("Format:"), 0, 4, 60);
    // The index of an entry is cast to TMonatFormat when it is chosen, so the order of the entries
    // has to follow mfName to mfRoemP. CBMonatName follows mnKomplett to mnKurz1 in the same way.
    CBMonatFormat = OtCombo(
        PnMonat, "CBMonatFormat", 60, 2, 300,
        {QStringLiteral("Monatsname (z.B. \"März\")"), QStringLiteral("Zahl (z.B. \"3\")"),
         QStringLiteral("Zahl mit Punkt (z.B. \"3.\")"), QStringLiteral("Zahl (z.B. \"03\")"),
         QStringLiteral("Zahl mit Punkt (z.B. \"03.\")"),
         QStringLiteral("römische Zahl (z.B. \"III\")"),
         QStringLiteral("römische Zahl mit Punkt (z.B. \"III.\")")});
    OtLabel(PnMonat, QStringLiteral("Name:"), 0, 30, 60);
    CBMonatName
        = OtCombo(PnMonat, "CBMonatName", 60, 28, 300,
                  {QStringLiteral("Komplett"), QStringLiteral("nur ersten 3 Zeichen"),
                   QStringLiteral("nur ersten 2 Zeichen"), QStringLiteral("nur erstes Zeichen")});
    CBMonatGrossBst
        = OtCheck(PnMonat, "CBMonatGrossBst", QStringLiteral("Komplett in Großbuchstaben"), 0, 56);
    CBJahr = OtCheck(page, "CBJahr", QStringLiteral("Jahr:"), 4, 104, 80);
    PnJahr = new QWidget(page);
    PnJahr->setObjectName(QStringLiteral("PnJahr"));
    PnJahr->setGeometry(20, 124, OtBreite - 40, 22);
    CBJahrRoem = OtCheck(PnJahr, "CBJahrRoem",
                         QStringLiteral("Jahreszahl mit römischen Ziffern anzeigen"), 0, 0);
    CBJahrNeueZeile = OtCheck(page, "CBJahrNeueZeile",
                              QStringLiteral("Jahreszahl immer in neuer Zeile"), 20, 146);
    return page;
}

QWidget *TFraObjText::BuildFeiertagSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSFeiertage"));
    OtZeitraum(page, IIFeierAnzahl, "IIFeierAnzahl", &RBFeierMonate, "RBFeierMonate",
               &RBFeierWochen, "RBFeierWochen");
    IIFeierAnzahl->AutoRange = true;
    CBFeierTage = OtCheck(page, "CBFeierTage", QStringLiteral("Feiertage"), 4, 32, 110);
    CBSonderTage = OtCheck(page, "CBSonderTage", QStringLiteral("Sondertage"), 120, 32, 110);
    CBFestTage = OtCheck(page, "CBFestTage", QStringLiteral("Festtage"), 236, 32, 110);
    CBZeigeOrgEinh = OtCheck(page, "CBZeigeOrgEinh",
                             QStringLiteral("Abkürzungen für Bundesländer bzw. Kantone anzeigen."),
                             4, 56, 400);
    CBFeierZusammen
        = OtCheck(page, "CBFeierZusammen",
                  QStringLiteral("Mehrere Tage am gleichen Datum zusammenfassen."), 4, 80, 400);
    CBFeierZeile = OtCheck(
        page, "CBFeierZeile",
        QStringLiteral("Jeder Feier-, Sonder- bzw. Festtag in einer eigenen Zeile."), 4, 104, 400);
    OtLabel(page, QStringLiteral("Trenner:"), 4, 132, 60);
    EdtFeierTrenner = new QLineEdit(page);
    EdtFeierTrenner->setObjectName(QStringLiteral("EdtFeierTrenner"));
    // Replacing a space by a soft hyphen exchanges one character for one, so the limit of 5 holds
    // for the shown text and for the stored one.
    EdtFeierTrenner->setMaxLength(5);
    EdtFeierTrenner->setGeometry(66, 130, 70, 22);
    BtnFeierTrennerSZ
        = OtToolButton(page, QStringLiteral("BtnFeierTrennerSZ"), QStringLiteral("\u00C4"),
                       QStringLiteral("Sonderzeichen auswählen ..."));
    BtnFeierTrennerSZ->setGeometry(140, 130, 24, 22);
    OtLabel(page, QStringLiteral("( = Leerz.)"), 170, 132, 100);
    return page;
}

QWidget *TFraObjText::BuildFerienSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSFerien"));
    OtZeitraum(page, IIFerienAnzahl, "IIFerienAnzahl", &RBFerienMonate, "RBFerienMonate",
               &RBFerienWochen, "RBFerienWochen");
    CBFerienMark
        = OtCheck(page, "CBFerienMark", QStringLiteral("Farbliche Markierung anzeigen"), 4, 32);
    CBFerienZeit = OtCheck(page, "CBFerienZeit", QStringLiteral("Zeitraum anzeigen"), 4, 56);
    return page;
}

QWidget *TFraObjText::BuildSternzeichenSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSSternzeichen"));
    // Null for both radio buttons: the zodiac page counts in months only and gets a label as its
    // unit.
    OtZeitraum(page, IISZAnzahl, "IISZAnzahl", nullptr, nullptr, nullptr, nullptr);
    CBSZSymbol = OtCheck(page, "CBSZSymbol", QStringLiteral("Symbol anzeigen"), 4, 32);
    CBSZBezeichnung
        = OtCheck(page, "CBSZBezeichnung", QStringLiteral("Bezeichnung anzeigen"), 4, 56);
    CBSZZeitraum = OtCheck(page, "CBSZZeitraum", QStringLiteral("Zeitraum anzeigen"), 4, 80);
    CBSZMarkierung
        = OtCheck(page, "CBSZMarkierung", QStringLiteral("Farbliche Markierung anzeigen"), 4, 104);
    CBSZTrenner
        = OtCheck(page, "CBSZTrenner", QStringLiteral("Trenner - wenn nötig - anzeigen"), 4, 128);
    return page;
}

QWidget *TFraObjText::BuildTerminSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSTermine"));
    OtZeitraum(page, IITermAnzahl, "IITermAnzahl", &RBTermMonate, "RBTermMonate", &RBTermWochen,
               "RBTermWochen");
    CBTermETermine = OtCheck(page, "CBTermETermine", QStringLiteral("Einzelne Termine"), 4, 32);
    CBTermWTermine
        = OtCheck(page, "CBTermWTermine", QStringLiteral("Wiederkehrende Termine ..."), 4, 56);
    // This option and the next refine the recurring dates. UpdateTermOptions enables them only
    // while those are checked, and their click handlers let at most one of the two be on.
    CBTermWTEinzeln = OtCheck(page, "CBTermWTEinzeln",
                              QStringLiteral("... als einzelne Termine anzeigen."), 24, 80);
    CBTermWTNeueZ
        = OtCheck(page, "CBTermWTNeueZ", QStringLiteral("... auf neuer Zeile beginnen."), 24, 104);
    return page;
}

QWidget *TFraObjText::BuildKWocheSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSKWoche"));
    OtLabel(page, QStringLiteral("Woche:"), 4, 6, 50);
    IIWoOffset = OtIntInput(page, "IIWoOffset", 56, 4, -53, 53);
    OtLabel(page, QStringLiteral("dies entspricht:"), 130, 6, 110);
    LblWoOffset = OtLabel(page, QString(), 244, 6, 150);
    LblWoOffset->setObjectName(QStringLiteral("LblWoOffset"));
    OtLabel(page, QStringLiteral("Format:"), 4, 36, 60);
    // The entry index is cast to TTagFormat, so these entries have to stay in the order tfZahl to
    // tfZahlR.
    CBKWoFormat = OtCombo(page, "CBKWoFormat", 66, 34, 330,
                          {QStringLiteral("Kalenderwoche ohne Vornull (z.B. \"9\")"),
                           QStringLiteral("Kalenderwoche mit Vornull (z.B. \"09\")   "),
                           QStringLiteral("Kalenderwoche als römische Zahl (z.B. \"IX\")")});
    OtLabel(page, QStringLiteral("Zus. Text:"), 4, 66, 60);
    EdtKWoText = new QLineEdit(page);
    EdtKWoText->setObjectName(QStringLiteral("EdtKWoText"));
    EdtKWoText->setGeometry(66, 64, 200, 22);
    CBKWoTextVorKW = OtCheck(page, "CBKWoTextVorKW",
                             QStringLiteral("Zus. Text der Zahl voranstellen"), 66, 92);
    return page;
}

QWidget *TFraObjText::BuildVariableSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSVariable"));
    BuildStilKnoepfe(Stil2, page, "2", 0);
    MmVarText = new TPromptMemo(page);
    MmVarText->setObjectName(QStringLiteral("MmVarText"));
    MmVarText->setAcceptRichText(false);
    MmVarText->setGeometry(4, 24, OtBreite - 20, 84);
    OtLabel(page, QStringLiteral("Folgende Information an der"), 4, 112, 220);
    OtLabel(page, QStringLiteral("aktuellen Position einfügen:"), 4, 128, 220);
    CBVarEinfuegen = new QComboBox(page);
    CBVarEinfuegen->setObjectName(QStringLiteral("CBVarEinfuegen"));
    CBVarEinfuegen->setGeometry(4, 146, OtBreite - 20, 22);
    CBVarEinfuegen->setPlaceholderText(QStringLiteral("[Wählen Sie hier die Info aus]"));
    TStrings namen;
    GetVariablenNamen(namen);
    // The position in this box is the number of the variable: VariablenToken and GetVariablenText
    // receive it as their index. Sorting or filtering the entries would insert the wrong
    // placeholder.
    for (int32_t i = 0; i < namen.Count(); ++i)
        CBVarEinfuegen->addItem(namen.Strings(i), namen.Strings(i));
    // No entry is selected, so the box shows its placeholder text as a prompt.
    CBVarEinfuegen->setCurrentIndex(-1);
    return page;
}

QWidget *TFraObjText::BuildZTerminSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSZTermine"));
    OtZeitraum(page, IIZTermAnzahl, "IIZTermAnzahl", &RBZTermMonate, "RBZTermMonate",
               &RBZTermWochen, "RBZTermWochen");
    CBZTermEinzeln = OtCheck(page, "CBZTermEinzeln",
                             QStringLiteral("Alle Termine mit Datum anzeigen"), 4, 32, 400);
    CBZTermZusammen
        = OtCheck(page, "CBZTermZusammen",
                  QStringLiteral("Mehrere Termine am gleichen Datum zusammenfassen."), 24, 56, 380);
    return page;
}

QWidget *TFraObjText::BuildLandNameSeite()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSLandName"));
    OtZeitraum(page, IILNAnzahl, "IILNAnzahl", &RBLNMonate, "RBLNMonate", &RBLNWochen,
               "RBLNWochen");
    IILNAnzahl->AutoRange = true;
    CBLNFeierTage = OtCheck(page, "CBLNFeierTage", QStringLiteral("Feiertage"), 4, 32, 110);
    CBLNSonderTage = OtCheck(page, "CBLNSonderTage", QStringLiteral("Sondertage"), 120, 32, 110);
    CBLNUebrige = OtCheck(page, "CBLNUebrige", QStringLiteral("übrige Feiertage"), 236, 32, 140);
    OtLabel(page, QStringLiteral("Anzeige:"), 4, 60, 60);
    // The order follows TAnzLandName from alnImmer to alnAnzeige, as the index is cast to it.
    CBLNAnzeige = OtCombo(page, "CBLNAnzeige", 66, 58, 330,
                          {QStringLiteral("Immer alle"),
                           QStringLiteral("Nur bei Feier-/Sondertagen im Zeitraum"),
                           QStringLiteral("Nur die im Zeitraum vorkommenden Kürzel")});
    CPLNFuellung = new TOrvCheckPanel(page);
    CPLNFuellung->setObjectName(QStringLiteral("CPLNFuellung"));
    CPLNFuellung->SetCaption(QStringLiteral("Füllungen anzeigen:"));
    CPLNFuellung->setGeometry(4, 88, OtBreite - 24, 150);
    OtLabel(CPLNFuellung, QStringLiteral("Breite der angez. Füllungen:"), 8, 24, 180);
    FILNFuellBreite = new TFloatInput(CPLNFuellung);
    FILNFuellBreite->setObjectName(QStringLiteral("FILNFuellBreite"));
    // The input shows percent, while the field holds a factor: 150 here is 1.5 in FLNFuellBreite.
    FILNFuellBreite->SetMin(50);
    FILNFuellBreite->SetMax(1000);
    FILNFuellBreite->SetIncrement(10);
    FILNFuellBreite->SetPrecision(0);
    FILNFuellBreite->setGeometry(190, 22, 70, 22);
    OtLabel(CPLNFuellung, QStringLiteral("in % der akt. Höhe"), 266, 24, 120);
    OtLabel(CPLNFuellung, QStringLiteral("Umrahmungslinie:     Breite:"), 8, 54, 180);
    FILNFuellRDicke = new TFloatInput(CPLNFuellung);
    FILNFuellRDicke->setObjectName(QStringLiteral("FILNFuellRDicke"));
    // The input shows millimetres, while the field holds ten times that number: 0.3 mm is stored
    // as 3.0 in FLNFuellRDicke.
    FILNFuellRDicke->SetMin(0);
    FILNFuellRDicke->SetMax(1.0);
    FILNFuellRDicke->SetIncrement(0.1);
    FILNFuellRDicke->SetPrecision(1);
    FILNFuellRDicke->setGeometry(190, 52, 70, 22);
    OtLabel(CPLNFuellung, QStringLiteral("mm"), 266, 54, 30);
    OtLabel(CPLNFuellung, QStringLiteral("Farbe:"), 300, 54, 40);
    CBLNFuellRahmen = new TOrvColorBox(CPLNFuellung);
    CBLNFuellRahmen->setObjectName(QStringLiteral("CBLNFuellRahmen"));
    CBLNFuellRahmen->SetNewStyle(true);
    CBLNFuellRahmen->setGeometry(340, 50, 48, 26);
    OtLabel(CPLNFuellung, QStringLiteral("Angez. Text:"), 8, 90, 80);
    // Four empty entries reserve the places; UpdateLNText fills them, since their texts depend on
    // the country and on whether fills are shown.
    CBLNText = OtCombo(CPLNFuellung, "CBLNText", 90, 88, 290,
                       {QString(), QString(), QString(), QString()});
    return page;
}

void TFraObjText::BuildMonatsTexte()
{
    PMMonate = new QMenu(this);
    PMMonate->setObjectName(QStringLiteral("PMMonate"));
    PMVerschieben = PMMonate->addMenu(QStringLiteral("Verschieben nach "));
    PMVerschieben->setObjectName(QStringLiteral("PMVerschieben"));
    PMTauschen = PMMonate->addMenu(QStringLiteral("Tauschen mit"));
    PMTauschen->setObjectName(QStringLiteral("PMTauschen"));
    PMKopieren = PMMonate->addAction(QStringLiteral("In Zwischenablage kopieren"));
    PMKopieren->setObjectName(QStringLiteral("PMKopieren"));
    PMKopieren->setVisible(false);
    for (int32_t m = 1; m <= 12; ++m) {
        const QString caption
            = QStringLiteral("%1: %2").arg(m, 2, 10, QLatin1Char('0')).arg(MonatName(m));
        FPMMoveSubs[size_t(m - 1)] = PMVerschieben->addAction(caption);
        FPMMoveSubs[size_t(m - 1)]->setObjectName(
            QStringLiteral("PMVerschieben%1").arg(m, 2, 10, QLatin1Char('0')));
        // The actions carry the row index from 0, not the month number from 1 in the caption,
        // because MoveTo and ExchangeWith expect rows.
        FPMMoveSubs[size_t(m - 1)]->setData(m - 1);
        FPMExchSubs[size_t(m - 1)] = PMTauschen->addAction(caption);
        FPMExchSubs[size_t(m - 1)]->setObjectName(
            QStringLiteral("PMTauschen%1").arg(m, 2, 10, QLatin1Char('0')));
        FPMExchSubs[size_t(m - 1)]->setData(m - 1);
    }
    connect(PMMonate, &QMenu::aboutToShow, this, [this] { PMMonatePopup(); });
    // Connected to each submenu rather than to the whole menu, so that the handler knows from its
    // sender whether to move or to exchange.
    connect(PMVerschieben, &QMenu::triggered, this,
            [this](QAction *Action) { MoveTo(Action->data().toInt()); });
    connect(PMTauschen, &QMenu::triggered, this,
            [this](QAction *Action) { ExchangeWith(Action->data().toInt()); });

    PnMonatsTexte = new QScrollArea(TSMonText);
    PnMonatsTexte->setObjectName(QStringLiteral("PnMonatsTexte"));
    PnMonatsTexte->setGeometry(4, 34, OtBreite - 16, OtFarbschemaTopMon - 40);
    PnMonatsTexte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("PnMonatsTexteInhalt"));
    const int breite = OtBreite - 40;
    inhalt->resize(breite, 12 * OtZeilenHoehe);
    for (int32_t i = 0; i < 12; ++i) {
        auto *row = new QWidget(inhalt);
        row->setObjectName(QStringLiteral("PnMonRow%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        row->setGeometry(0, i * OtZeilenHoehe, breite, OtZeilenHoehe);
        row->setAcceptDrops(true);
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        // Presses, moves and drops on a row go through eventFilter of the frame, which finds the
        // row by comparing pointers with PnMonRow.
        row->installEventFilter(this);
        connect(row, &QWidget::customContextMenuRequested, this, [this, row, i](const QPoint &At) {
            // The row under the pointer is selected before the menu opens, because MoveTo and
            // ExchangeWith take FShowIndex as their source. Without this a menu action would
            // change the row selected before.
            SelectRow(i);
            PMMonate->popup(row->mapToGlobal(At));
        });
        PnMonRow[size_t(i)] = row;
        auto *monat = new QLabel(MonatName(i + 1) + QLatin1Char(':'), row);
        monat->setObjectName(QStringLiteral("LblMonat%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        monat->setGeometry(4, 0, 80, OtZeilenHoehe);
        // Mouse events pass through both labels to the row below, where the event filter sees
        // them. Otherwise a click on the month name or on the text would not reach the filter.
        monat->setAttribute(Qt::WA_TransparentForMouseEvents);
        LblMonat[size_t(i)] = monat;
        auto *text = new QLabel(row);
        text->setObjectName(QStringLiteral("LblMonText%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        text->setGeometry(86, 0, breite - 86 - 56, OtZeilenHoehe);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Texts are typed by the user, so characters such as < must be shown as they are and not
        // be read as rich text.
        text->setTextFormat(Qt::PlainText);
        LblMonText[size_t(i)] = text;
        auto *edit
            = OtToolButton(row, QStringLiteral("BtnMonEdit%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                           QStringLiteral("\u2026"), QStringLiteral("Text bearbeiten ..."));
        edit->setGeometry(breite - 54, 5, 24, 24);
        connect(edit, &QToolButton::clicked, this, [this, i] { EditRow(i); });
        BtnMonEdit[size_t(i)] = edit;
        auto *del
            = OtToolButton(row, QStringLiteral("BtnMonDel%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                           QStringLiteral("\u2715"), QStringLiteral("Text entfernen"));
        del->setGeometry(breite - 28, 5, 24, 24);
        connect(del, &QToolButton::clicked, this, [this, i] { DeleteRow(i); });
        BtnMonDel[size_t(i)] = del;
    }
    // The scroll area takes ownership of the content widget here. The content was given its full
    // height of 12 rows before, and the area scrolls over it.
    PnMonatsTexte->setWidget(inhalt);
}

void TFraObjText::ConnectControls()
{
    connect(PCText, &QTabWidget::currentChanged, this, [this](int) { PCTextChange(); });
    // textChanged also fires when the program sets text or font, unlike textEdited of the line
    // inputs below. Loading and UpdateMemoFont therefore depend on FUpdating to keep TypedText
    // from writing.
    for (TPromptMemo *memo : {MmFixText, MmVarText})
        connect(memo, &QTextEdit::textChanged, this, [this, memo] { TypedText(memo); });
    connect(EdtKWoText, &QLineEdit::textEdited, this, [this] { TypedText(EdtKWoText); });
    connect(EdtFeierTrenner, &QLineEdit::textEdited, this, [this] { FeierTrennerChange(); });
    connect(BtnFeierTrennerSZ, &QToolButton::clicked, this,
            [this] { FeierTrennerSonderzeichen(); });

    const auto rangeError
        = [this](QObject *, const QString &Min, const QString &Max, const QString &) {
              MsgRangeError->ExecuteParams({Min, Max});
          };
    // One handler serves all the integer inputs, as it takes the bounds from its arguments and
    // needs no sender.
    for (TIntInput *input : {IIMonOffset, IIWoOffset, IIFeierAnzahl, IIFerienAnzahl, IISZAnzahl,
                             IITermAnzahl, IIZTermAnzahl, IILNAnzahl})
        input->OnRangeError = rangeError;

    IIMonOffset->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        // The field is written first, because UpdateMonOffsetText reads the offset from it; that
        // call then sets the month and year which the examples in UpdateVarEinfuegen use.
        FFeld->FMonOffset = IIMonOffset->Value();
        UpdateMonOffsetText();
        UpdateVarEinfuegen();
        Notify();
    };
    IIWoOffset->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FKWoOffset = IIWoOffset->Value();
        UpdateWoOffsetText();
        UpdateVarEinfuegen();
        Notify();
    };
    // Inputs and fields are paired through member pointers, so one handler covers all of them and
    // a new count needs only a new line here besides its loading.
    const std::pair<TIntInput *, int32_t TFeldText::*> anzahlen[]
        = {{IIFeierAnzahl, &TFeldText::FFeierAnzahl}, {IIFerienAnzahl, &TFeldText::FFerienAnzahl},
           {IISZAnzahl, &TFeldText::FSZAnzahl},       {IITermAnzahl, &TFeldText::FTermAnzahl},
           {IIZTermAnzahl, &TFeldText::FZTermAnzahl}, {IILNAnzahl, &TFeldText::FLNAnzahl}};
    for (const auto &[input, wert] : anzahlen) {
        // The two values are copied into the lambda under their own names because C++17 does not
        // allow a structured binding to be captured directly. The copies also outlive the table,
        // which ends with this method.
        input->OnChangeValue = [this, input = input, wert = wert](QObject *) {
            if (FUpdating || !FFeld)
                return;
            FFeld->*wert = input->Value();
            Notify();
        };
    }

    // Check boxes that write one flag; the groups re-apply their keep-one rule.
    const std::pair<QCheckBox *, bool TFeldText::*> flags[]
        = {{CBFarbschema, &TFeldText::FFarbschema},
           {CBMonatGrossBst, &TFeldText::FMonatGrossBst},
           {CBJahrRoem, &TFeldText::FJahrRoem},
           {CBJahrNeueZeile, &TFeldText::FJahrNeueZeile},
           {CBFeierTage, &TFeldText::FFeierTage},
           {CBSonderTage, &TFeldText::FSonderTage},
           {CBFestTage, &TFeldText::FFestTage},
           {CBZeigeOrgEinh, &TFeldText::FZeigeOrgEinh},
           {CBFeierZusammen, &TFeldText::FFeierZusammen},
           {CBFeierZeile, &TFeldText::FFeierZeile},
           {CBDatumVornullen, &TFeldText::FDatumVornullen},
           {CBFerienMark, &TFeldText::FFerienMark},
           {CBFerienZeit, &TFeldText::FFerienZeit},
           {CBSZSymbol, &TFeldText::FSZSymbol},
           {CBSZBezeichnung, &TFeldText::FSZBezeichnung},
           {CBSZZeitraum, &TFeldText::FSZZeitraum},
           {CBSZMarkierung, &TFeldText::FSZMarkierung},
           {CBSZTrenner, &TFeldText::FSZTrenner},
           {CBTermETermine, &TFeldText::FTermETermine},
           {CBTermWTermine, &TFeldText::FTermWTermine},
           {CBKWoTextVorKW, &TFeldText::FKWoTextVorKW},
           {CBZTermEinzeln, &TFeldText::FZTermEinzeln},
           {CBZTermZusammen, &TFeldText::FZTermZusammen},
           {CBLNFeierTage, &TFeldText::FLNFeierTage},
           {CBLNSonderTage, &TFeldText::FLNSonderTage},
           {CBLNUebrige, &TFeldText::FLNUebrige}};
    for (const auto &[box, flag] : flags) {
        // clicked fires for the user's clicks but not for setChecked, so loading does not come
        // through here. The checks of dependent boxes run after every flag, also for those that
        // belong to no group, which is harmless and saves a second table.
        connect(box, &QCheckBox::clicked, this, [this, box = box, flag = flag] {
            if (FUpdating || !FFeld)
                return;
            FFeld->*flag = box->isChecked();
            UpdateKeepOne();
            UpdateTermOptions();
            Notify();
        });
    }
    // One of the two recurring options at a time.
    connect(CBTermWTEinzeln, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->FTermWTEinzeln = CBTermWTEinzeln->isChecked();
        // Switching this option on clears the other one in the field and in the box. Switching it
        // off leaves the other alone, so both may be off, but not both on by a click.
        if (FFeld->FTermWTEinzeln) {
            FFeld->FTermWTNeueZ = false;
            const QSignalBlocker block(CBTermWTNeueZ);
            CBTermWTNeueZ->setChecked(false);
        }
        Notify();
    });
    connect(CBTermWTNeueZ, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->FTermWTNeueZ = CBTermWTNeueZ->isChecked();
        if (FFeld->FTermWTNeueZ) {
            FFeld->FTermWTEinzeln = false;
            const QSignalBlocker block(CBTermWTEinzeln);
            CBTermWTEinzeln->setChecked(false);
        }
        Notify();
    });

    // Radio pairs: weeks or months, day only or with month.
    const std::pair<QRadioButton *, bool TFeldText::*> wochen[] = {
        {RBFeierWochen, &TFeldText::FFeierWochen}, {RBFerienWochen, &TFeldText::FFerienWochen},
        {RBTermWochen, &TFeldText::FTermWochen},   {RBZTermWochen, &TFeldText::FZTermWochen},
        {RBLNWochen, &TFeldText::FLNWochen},       {RBDatumAuchMonat, &TFeldText::FDatumAuchMonat}};
    for (const auto &[radio, flag] : wochen) {
        connect(radio, &QRadioButton::toggled, this, [this, radio = radio, flag = flag] {
            // toggled also fires when the program sets the button, so besides FUpdating a value
            // that equals the stored one is passed over and causes no announcement.
            if (FUpdating || !FFeld || FFeld->*flag == radio->isChecked())
                return;
            FFeld->*flag = radio->isChecked();
            Notify();
        });
    }

    CBVarInhalt->OnChange = [this](QObject *) {
        VarInhaltChange();
    };
    connect(CBMonat, &QCheckBox::clicked, this, [this] { MonatJahrClick(); });
    connect(CBJahr, &QCheckBox::clicked, this, [this] { MonatJahrClick(); });
    // activated is sent only for a choice by the user, not for setCurrentIndex, and the index is
    // the format's value.
    connect(CBMonatFormat, &QComboBox::activated, this, [this](int Index) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FMonatFormat = TMonatFormat(Index);
        UpdateMonatName();
        Notify();
    });
    connect(CBMonatName, &QComboBox::activated, this, [this](int Index) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FMonatName = TMonatName(Index);
        Notify();
    });
    connect(CBKWoFormat, &QComboBox::activated, this, [this](int Index) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FKWoFormat = TTagFormat(Index);
        Notify();
    });
    connect(CBLNAnzeige, &QComboBox::activated, this, [this](int Index) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FLNAnzeige = TAnzLandName(Index);
        Notify();
    });
    connect(CBLNText, &QComboBox::activated, this, [this](int Index) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FLNText = TTextLandName(Index);
        Notify();
    });
    connect(CBVarEinfuegen, &QComboBox::activated, this,
            [this](int Index) { VarEinfuegenSelect(Index); });
    CPLNFuellung->OnChecked = [this](QObject *) {
        // Stands before the guard so that the entries follow the check mark of the panel even when
        // it changes while a field is loaded or none is bound.
        UpdateLNText();
        if (FUpdating || !FFeld)
            return;
        FFeld->FLNFuellung = CPLNFuellung->Checked();
        Notify();
    };
    FILNFuellBreite->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        // Percent to factor: 250 becomes 2.5. LoadControls multiplies by 100 for the way back.
        FFeld->FLNFuellBreite = float(FILNFuellBreite->Value() / 100.0);
        Notify();
    };
    FILNFuellRDicke->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        // Millimetres to the stored unit: 0.5 becomes 5.0. LoadControls divides by 10 for the way
        // back.
        FFeld->FLNFuellRDicke = float(FILNFuellRDicke->Value() * 10.0);
        Notify();
    };
    CBLNFuellRahmen->OnBtnClick = AskFrameColor;
    CBLNFuellRahmen->OnChanged = [this](QObject *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->FLNFuellRahmen = CBLNFuellRahmen->GPColor();
        Notify();
    };

    for (TStilKnoepfe *set : {&Stil1, &Stil2}) {
        // Each button set works with the memo on its own page for the sample text and the inserted
        // characters. The font changes concern the whole field, so they do not depend on the memo.
        TPromptMemo *memo = set == &Stil1 ? MmFixText : MmVarText;
        connect(set->BtnSchrift, &QToolButton::clicked, this, [this, memo] { SchriftClick(memo); });
        connect(set->BtnNormal, &QToolButton::clicked, this, [this, set] { NormalClick(*set); });
        connect(set->BtnFett, &QToolButton::clicked, this,
                [this, set] { StyleClick(set->BtnFett, fsBold); });
        connect(set->BtnKursiv, &QToolButton::clicked, this,
                [this, set] { StyleClick(set->BtnKursiv, fsItalic); });
        connect(set->BtnUnterstrichen, &QToolButton::clicked, this,
                [this, set] { StyleClick(set->BtnUnterstrichen, fsUnderline); });
        connect(set->BtnDurchgestrichen, &QToolButton::clicked, this,
                [this, set] { StyleClick(set->BtnDurchgestrichen, fsStrikeOut); });
        connect(set->BtnSonderzeichen, &QToolButton::clicked, this,
                [this, memo] { SonderzeichenClick(memo, false); });
        connect(set->BtnSymbole, &QToolButton::clicked, this,
                [this, memo] { SonderzeichenClick(memo, true); });
        connect(set->BtnBereichSchrift, &QToolButton::clicked, this,
                [this] { BereichSchriftClick(); });
    }
}

// ----- notification -----

void TFraObjText::Notify()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->ResetTextChars();
    if (OnTextChanged)
        OnTextChanged(this);
}

void TFraObjText::TimerTextTimer()
{
    // CommitText also calls this ahead of time; stopping the timer then prevents a second
    // announcement of the same text.
    TimerText->stop();
    Notify();
    // The text frame is told of the new text only while the fixed tab is shown, since Text() is
    // the fixed text and not that of the other tabs.
    if (FFeld && FFraTextInfos && PCText->currentIndex() == ttFix)
        FFraTextInfos->TextChanged(FFeld->Text());
}

// Brings forward a pending announcement and does nothing when none is pending. It must run while
// FFeld is still the field that was typed for and while FUpdating is off, since Notify drops the
// call otherwise.
void TFraObjText::CommitText()
{
    if (TimerText->isActive())
        TimerTextTimer();
}

void TFraObjText::hideEvent(QHideEvent *Event)
{
    // Typed text is announced while the owner still shows this field.
    CommitText();
    QWidget::hideEvent(Event);
}

// The field keeps line breaks as CR LF while the memo gives LF alone. LoadControls converts the
// other way, so text that is loaded and written back unchanged stays the same.
QString TFraObjText::MemoText(const TPromptMemo *Memo) const
{
    QString text = Memo->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Takes over the text on each change, so the field is up to date even before the timer runs; only
// the announcement is delayed.
void TFraObjText::TypedText(QObject *Sender)
{
    if (FUpdating || !FFeld)
        return;
    if (Sender == MmFixText)
        FFeld->SetText(MemoText(MmFixText));
    else if (Sender == MmVarText)
        FFeld->FVarTextText = MemoText(MmVarText);
    else
        FFeld->FKWoText = EdtKWoText->text();
    // Starting a running timer begins its interval anew, which holds the announcement back for as
    // long as typing goes on.
    TimerText->start();
}

// ----- loading -----

void TFraObjText::SetInfos(TFeldText *Feld,
                           TFraSchrift *FraSchrift,
                           TPreview *Preview,
                           TFraTextInfos *FraTextInfos)
{
    // Typed text not yet announced belongs to the field it was typed for.
    CommitText();
    // The former state is restored instead of a plain false, so that a call from within another
    // update does not end that update's protection early.
    const bool warUpdating = FUpdating;
    FUpdating = true;
    FFeld = Feld;
    FFraSchrift = FraSchrift;
    FPreview = Preview;
    FFraTextInfos = FraTextInfos;
    // The month to go back to when the user leaves the monthly tab, where selecting a row changes
    // the calendar's month.
    FOldMonat = CurrentDate().Month;
    if (FFeld)
        LoadControls();
    FUpdating = warUpdating;
}

// Copies the field into the controls. It runs only from SetInfos with FUpdating on, since many of
// the setters below raise change events. The order matters: offsets, tab and content page are set
// first, because the placing and the example texts at the end read them.
void TFraObjText::LoadControls()
{
    TFeldText &f = *FFeld;
    QString text = f.Text();
    // The memo works with LF alone; MemoText puts CR LF back when the text is taken over.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MmFixText->SetText(text);
    switch (f.TextInfo().FAlignmentH) {
    case StringAlignmentNear:
        MmFixText->SetAlignment(Qt::AlignLeft);
        break;
    case StringAlignmentFar:
        MmFixText->SetAlignment(Qt::AlignRight);
        break;
    default:
        MmFixText->SetAlignment(Qt::AlignHCenter);
        break;
    }
    CBFarbschema->setChecked(f.FFarbschema);
    // A quantity text is shown as a fixed one; the frame never sets that kind.
    const int seite = f.FTextType == ttVar ? 1 : f.FTextType == ttMon ? 2 : 0;
    {
        // PCTextChange does not test FUpdating. Without the blocked signal it would write the
        // tab's index into FTextType, and merely showing a quantity text would turn it into a
        // fixed one; it would also change the calendar's month and the owner would see an edit.
        const QSignalBlocker block(PCText);
        PCText->setCurrentIndex(seite);
    }
    // setParent hides a widget and resets its position, so the panel has to be moved and shown
    // again afterwards.
    PnMonOffset->setParent(seite == 2 ? TSMonText : TSVarText);
    PnMonOffset->move(0, 2);
    PnMonOffset->show();

    // Values beyond an input's range are shown at its bound and stay in the field unless edited.
    IIMonOffset->SetValue(OtClampInt(f.FMonOffset, IIMonOffset->Min(), IIMonOffset->Max()));
    IIWoOffset->SetValue(OtClampInt(f.FKWoOffset, IIWoOffset->Min(), IIWoOffset->Max()));
    UpdateMonOffsetText();
    UpdateWoOffsetText();

    // Month, year, and both together share the first entry of the list and differ only by the two
    // check marks: vtJahr leaves the month unchecked, vtMonat leaves the year unchecked,
    // vtMonatJahr checks both.
    switch (f.FVarText) {
    case vtMonat:
    case vtJahr:
    case vtMonatJahr:
        CBVarInhalt->SetItemIndex(0);
        CBMonat->setChecked(f.FVarText != vtJahr);
        CBJahr->setChecked(f.FVarText != vtMonat);
        break;
    default: {
        const int index
            = CBVarInhalt->Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(f.FVarText)));
        // A content value missing from the list gives -1 and is shown as the first entry with the
        // month checked. The field keeps its value until the user chooses something.
        CBVarInhalt->SetItemIndex(std::max(index, 0));
        if (index < 0) {
            CBMonat->setChecked(true);
            CBJahr->setChecked(false);
        }
        break;
    }
    }
    PnMonat->setEnabled(CBMonat->isChecked());
    PnJahr->setEnabled(CBJahr->isChecked());
    CBJahrNeueZeile->setEnabled(CBMonat->isChecked());
    // Value() is the content value, so subtracting 2 gives the page. The clamp covers the nine
    // pages, 0 to 8.
    PCVarTextInhalt->setCurrentIndex(std::clamp(CBVarInhalt->Value() - 2, 0, 8));

    // The enumerations come from stored data. Without the clamp a value beyond the list would
    // leave the box with no entry selected.
    CBMonatFormat->setCurrentIndex(OtClampInt(f.FMonatFormat, mfName, mfRoemP));
    CBMonatName->setCurrentIndex(OtClampInt(f.FMonatName, mnKomplett, mnKurz1));
    CBMonatGrossBst->setChecked(f.FMonatGrossBst);
    CBJahrRoem->setChecked(f.FJahrRoem);
    CBJahrNeueZeile->setChecked(f.FJahrNeueZeile);
    UpdateMonatName();

    IIFeierAnzahl->SetValue(OtClampInt(f.FFeierAnzahl, 1, 12));
    (f.FFeierWochen ? RBFeierWochen : RBFeierMonate)->setChecked(true);
    CBFeierTage->setChecked(f.FFeierTage);
    CBSonderTage->setChecked(f.FSonderTage);
    CBFestTage->setChecked(f.FFestTage);
    CBZeigeOrgEinh->setChecked(f.FZeigeOrgEinh);
    CBFeierZusammen->setChecked(f.FFeierZusammen);
    CBFeierZeile->setChecked(f.FFeierZeile);
    // Shows spaces as soft hyphens; FeierTrennerChange reverses this before it stores the text.
    // For the separator ", " the input holds a comma and a soft hyphen.
    EdtFeierTrenner->setText(
        ReplaceTextAll(f.FFeierTrenner, QStringLiteral(" "), QString(QChar(OtWeicherTrenner))));
    (f.FDatumAuchMonat ? RBDatumAuchMonat : RBDatumNurTag)->setChecked(true);
    CBDatumVornullen->setChecked(f.FDatumVornullen);

    IIFerienAnzahl->SetValue(OtClampInt(f.FFerienAnzahl, 1, 12));
    (f.FFerienWochen ? RBFerienWochen : RBFerienMonate)->setChecked(true);
    CBFerienMark->setChecked(f.FFerienMark);
    CBFerienZeit->setChecked(f.FFerienZeit);

    IISZAnzahl->SetValue(OtClampInt(f.FSZAnzahl, 1, 12));
    CBSZSymbol->setChecked(f.FSZSymbol);
    CBSZBezeichnung->setChecked(f.FSZBezeichnung);
    CBSZZeitraum->setChecked(f.FSZZeitraum);
    CBSZMarkierung->setChecked(f.FSZMarkierung);
    CBSZTrenner->setChecked(f.FSZTrenner);

    IITermAnzahl->SetValue(OtClampInt(f.FTermAnzahl, 1, 12));
    (f.FTermWochen ? RBTermWochen : RBTermMonate)->setChecked(true);
    CBTermETermine->setChecked(f.FTermETermine);
    CBTermWTermine->setChecked(f.FTermWTermine);
    CBTermWTEinzeln->setChecked(f.FTermWTEinzeln);
    CBTermWTNeueZ->setChecked(f.FTermWTNeueZ);

    CBKWoFormat->setCurrentIndex(OtClampInt(f.FKWoFormat, tfZahl, tfZahlR));
    EdtKWoText->setText(f.FKWoText);
    CBKWoTextVorKW->setChecked(f.FKWoTextVorKW);
    QString varText = f.FVarTextText;
    varText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MmVarText->SetText(varText);

    IIZTermAnzahl->SetValue(OtClampInt(f.FZTermAnzahl, 1, 12));
    (f.FZTermWochen ? RBZTermWochen : RBZTermMonate)->setChecked(true);
    CBZTermEinzeln->setChecked(f.FZTermEinzeln);
    CBZTermZusammen->setChecked(f.FZTermZusammen);

    IILNAnzahl->SetValue(OtClampInt(f.FLNAnzahl, 1, 12));
    (f.FLNWochen ? RBLNWochen : RBLNMonate)->setChecked(true);
    CBLNFeierTage->setChecked(f.FLNFeierTage);
    CBLNSonderTage->setChecked(f.FLNSonderTage);
    CBLNUebrige->setChecked(f.FLNUebrige);
    CBLNAnzeige->setCurrentIndex(OtClampInt(f.FLNAnzeige, alnImmer, alnAnzeige));
    CPLNFuellung->SetChecked(f.FLNFuellung);
    // The product is formed in double, then brought into the input's range: a factor of 0.2 would
    // be 20 percent and is shown as 50, while the field keeps 0.2.
    FILNFuellBreite->SetValue(OtClampFloat(double(f.FLNFuellBreite) * 100.0, 50, 1000));
    FILNFuellRDicke->SetValue(OtClampFloat(double(f.FLNFuellRDicke) / 10.0, 0, 1.0));
    CBLNFuellRahmen->SetGPColor(f.FLNFuellRahmen);
    CBLNText->setCurrentIndex(OtClampInt(f.FLNText, tlnNameAbk, tlnNurName));

    // From here on the dependent states are derived from the controls set above, so a newly added
    // control has to be loaded before this point.
    UpdateKeepOne();
    UpdateTermOptions();
    PlaceFarbschema();
    PlaceAusgabeformat();

    // Uses the field's own offset and not the clamped value of the input, so that the selected row
    // is the one in force for the current month. It must be set before the rows are drawn, since
    // UpdateRow makes the selected one bold.
    FShowIndex = ObjTextShowIndex(CurrentDate().Month, f.FMonOffset);
    UpdateAllRows();
    PnMonatsTexte->ensureWidgetVisible(PnMonRow[size_t(FShowIndex)], 0, 0);

    UpdateLandName();
    // Needs the week, month and year that the two offset texts worked out near the start of this
    // method.
    UpdateVarEinfuegen();
    UpdateStyleButtons();
    UpdateMemoFont();
    UpdateRichtung();
}

void TFraObjText::UpdateMonOffsetText()
{
    if (!FFeld)
        return;
    // Shifts the current month by the field's offset and stores the result in FAktMonat and
    // FAktJahr, where the examples of the placeholder list also take it from.
    VerschobenerMonat(CurrentDate().Month, CurrentDate().Year, FFeld->FMonOffset, FAktMonat,
                      FAktJahr);
    LblMonOffset->setText(MonatName(FAktMonat) + QLatin1Char(' ') + QString::number(FAktJahr));
}

void TFraObjText::UpdateWoOffsetText()
{
    if (!FFeld)
        return;
    const QDate basis = FFeld->WeekBaseDate();
    // Without a valid base date there is no week to name: the label is emptied and the week is set
    // to 0, so that no number of an earlier field remains.
    if (!basis.isValid()) {
        FAktWoche = 0;
        LblWoOffset->clear();
        return;
    }
    // Goes on in whole weeks from the field's base date; an offset of -2 is 14 days back. The
    // 64-bit factor matches the parameter of addDays.
    const QDate tag = basis.addDays(7 * int64_t(IIWoOffset->Value()));
    int jahr = 0;
    FAktWoche = tag.weekNumber(&jahr);
    LblWoOffset->setText(QStringLiteral("%1. KW %2").arg(FAktWoche).arg(tag.year()));
}

void TFraObjText::UpdateLandName()
{
    const TLayoutFeiertage &feiertage = AktLayoutFeiertage();
    const TLHFeiertagInfo &erste = feiertage.GetInfo(0);
    QString caption = CBVarInhalt->Items().Get(FLandNameIdx);
    const QString allgemein = QStringLiteral("Feiertage: Kürzel der Länder/Staaten");
    FLandName = QStringLiteral("Land");
    FLandAbk = QStringLiteral("XX");
    // The general wording applies when several countries are involved, or when the holidays are
    // neither spread over several regions nor limited to one. Otherwise the first entry's country
    // chooses the word for its regions.
    if (feiertage.MultiNat() || (!feiertage.MultiOE() && !erste.FNurOrgEinh)) {
        caption = allgemein;
    } else if (erste.FAnzStaat == st_DE) {
        caption = QStringLiteral("Feiertage: Kürzel der Bundesländer");
        FLandName = QStringLiteral("Bundesland");
    } else if (erste.FAnzStaat == st_AT) {
        caption = QStringLiteral("Feiertage: Kürzel der Bundesländer");
        FLandName = QStringLiteral("Bundesland");
        FLandAbk = QStringLiteral("Abk.");
    } else if (erste.FAnzStaat == st_CH) {
        caption = QStringLiteral("Feiertage: Kürzel der Kantone");
        FLandName = QStringLiteral("Kanton");
    }
    CBVarInhalt->Items().Put(FLandNameIdx, caption);
    // FLandName and FLandAbk have just changed, and the four choices of the text box are composed
    // from them.
    UpdateLNText();
}

void TFraObjText::UpdateLNText()
{
    const bool an = CPLNFuellung->Checked();
    QPixmap quadrat(14, 14);
    quadrat.fill(Qt::transparent);
    {
        // The painter lives in its own block because it has to finish before the pixmap is copied
        // into the icons below.
        QPainter painter(&quadrat);
        painter.setPen(palette().color(QPalette::Text));
        painter.setBrush(QColor(255, 128, 0));
        painter.drawRect(QRect(1, 1, 11, 11));
    }
    // In the order of TTextLandName from tlnNameAbk to tlnNurName, as the index is cast to it. For
    // Germany the entries read "Bundesland (XX)", "XX (Bundesland)", "XX" and "Bundesland".
    const QString texte[]
        = {FLandName + QStringLiteral(" (") + FLandAbk + QLatin1Char(')'),
           FLandAbk + QStringLiteral(" (") + FLandName + QLatin1Char(')'), FLandAbk, FLandName};
    for (int i = 0; i < 4; ++i) {
        if (an) {
            CBLNText->setItemText(i, QStringLiteral(" = ") + texte[i]);
            CBLNText->setItemIcon(i, QIcon(quadrat));
        } else {
            // With the fills off, the choice has no effect on the wording shown here: all four
            // entries read the same, for example "XX = Bundesland", and carry no icon.
            CBLNText->setItemText(i, FLandAbk + QStringLiteral(" = ") + FLandName);
            CBLNText->setItemIcon(i, QIcon());
        }
    }
}

void TFraObjText::UpdateVarEinfuegen()
{
    TStrings namen;
    GetVariablenNamen(namen);
    // The names are fetched afresh because the entries already hold filled-in examples and no
    // longer contain the %s to replace. The second bound keeps the loop within the box should the
    // two counts differ.
    for (int32_t i = 0; i < namen.Count() && i < CBVarEinfuegen->count(); ++i) {
        QString caption = namen.Strings(i);
        // The working-day entries have no example value.
        if (i != 15 && i != 16)
            caption.replace(QStringLiteral("%s"),
                            GetVariablenText(i, FAktWoche, FAktMonat, FAktJahr));
        CBVarEinfuegen->setItemText(i, caption);
    }
}

// Applies the rule to each group of boxes in which one has to stay checked, since a content with
// none of its parts switched on would show nothing.
void TFraObjText::UpdateKeepOne()
{
    KeepOneChecked({CBFeierTage, CBSonderTage, CBFestTage});
    KeepOneChecked({CBFerienMark, CBFerienZeit});
    KeepOneChecked({CBSZSymbol, CBSZBezeichnung});
    KeepOneChecked({CBTermWTermine, CBTermETermine});
    KeepOneChecked({CBLNFeierTage, CBLNSonderTage});
    // Month and year form a group only while the first content is chosen; for the other contents
    // their boxes lie on a hidden page.
    if (CBVarInhalt->ItemIndex() == 0)
        KeepOneChecked({CBMonat, CBJahr});
}

// Options that refine another one can be used only while that one is on. Their check marks stay,
// so switching the main option off and on again brings them back.
void TFraObjText::UpdateTermOptions()
{
    CBTermWTEinzeln->setEnabled(CBTermWTermine->isChecked());
    CBTermWTNeueZ->setEnabled(CBTermWTermine->isChecked());
    CBZTermZusammen->setEnabled(CBZTermEinzeln->isChecked());
}

void TFraObjText::UpdateMonatName()
{
    // The length of the name matters only when the month is written as a name, not as a number.
    CBMonatName->setEnabled(CBMonatFormat->currentIndex() == mfName);
}

// The one check box moves between three places: the monthly tab, the page of the text with
// placeholders, and the month and year page. For other contents it rests on that last page, which
// is then not shown, and so stays out of sight.
void TFraObjText::PlaceFarbschema()
{
    QWidget *ziel = nullptr;
    int top = OtFarbschemaTopVar;
    if (PCText->currentIndex() == ttMon) {
        ziel = TSMonText;
        top = OtFarbschemaTopMon;
    } else if (PCVarTextInhalt->currentIndex() == vtVariable - 2) {
        ziel = PCVarTextInhalt->widget(vtVariable - 2);
    } else {
        ziel = PCVarTextInhalt->widget(0);
    }
    // A change of parent only when needed, as it hides the box; the show() below makes it visible
    // again in either case.
    if (CBFarbschema->parentWidget() != ziel)
        CBFarbschema->setParent(ziel);
    CBFarbschema->move(4, top);
    CBFarbschema->show();
}

void TFraObjText::PlaceAusgabeformat()
{
    const int seite = PCVarTextInhalt->currentIndex() + 2;
    // Only these five list contents print dates. For the others the group stays on the page where
    // it was last, which is not the shown one.
    if (seite != vtFeiertag && seite != vtFerien && seite != vtSZeichen && seite != vtTermine
        && seite != vtZTermine)
        return;
    QWidget *ziel = PCVarTextInhalt->widget(seite - 2);
    if (GBAusgabeformat->parentWidget() != ziel)
        GBAusgabeformat->setParent(ziel);
    GBAusgabeformat->move(4, 230);
    GBAusgabeformat->show();
}

void TFraObjText::UpdateRichtung()
{
    if (!FFraTextInfos || !FFeld || !FFraTextInfos->GBTextRichtung)
        return;
    const TVarText art = FFeld->FVarText;
    // These four contents are switched out of the choice of direction, but only while the variable
    // tab is in force: a field of fixed text may still hold one of them in FVarText from before.
    const bool aus = FFeld->FTextType == ttVar
        && (art == vtFerien || art == vtSZeichen || art == vtTermine || art == vtZTermine);
    FFraTextInfos->GBTextRichtung->setEnabled(!aus);
}

// ----- handlers -----

void TFraObjText::VarInhaltChange()
{
    if (!FFeld || CBVarInhalt->ItemIndex() < 0)
        return;
    // The first entry stands for three content values, so the check marks decide which of them is
    // stored. The month is tested first, and without it the result is vtJahr.
    if (CBVarInhalt->ItemIndex() == 0) {
        if (!FUpdating) {
            if (!CBMonat->isChecked())
                FFeld->FVarText = vtJahr;
            else if (CBJahr->isChecked())
                FFeld->FVarText = vtMonatJahr;
            else
                FFeld->FVarText = vtMonat;
        }
        // The page is switched even during an update, and only the writing into the field is
        // skipped then.
        PCVarTextInhalt->setCurrentIndex(0);
    } else {
        if (!FUpdating)
            FFeld->FVarText = TVarText(CBVarInhalt->Value());
        PCVarTextInhalt->setCurrentIndex(CBVarInhalt->Value() - 2);
    }
    UpdateKeepOne();
    // After the page switch, because both methods look at the current page to find the target.
    PlaceFarbschema();
    PlaceAusgabeformat();
    UpdateRichtung();
    Notify();
}

void TFraObjText::MonatJahrClick()
{
    // The panels follow the check marks before the guard, so they are right even without a field.
    // A line of its own for the year makes sense only next to a month, hence the dependence on
    // CBMonat.
    PnMonat->setEnabled(CBMonat->isChecked());
    PnJahr->setEnabled(CBJahr->isChecked());
    CBJahrNeueZeile->setEnabled(CBMonat->isChecked());
    KeepOneChecked({CBMonat, CBJahr});
    if (FUpdating || !FFeld)
        return;
    if (!CBMonat->isChecked())
        FFeld->FVarText = vtJahr;
    else if (CBJahr->isChecked())
        FFeld->FVarText = vtMonatJahr;
    else
        FFeld->FVarText = vtMonat;
    Notify();
}

void TFraObjText::PCTextChange()
{
    if (!FFeld)
        return;
    // Announces typed text while the field still has its former text type.
    CommitText();
    const int seite = PCText->currentIndex();
    FFeld->FTextType = TTextType(seite);
    if (seite == ttMon) {
        PnMonOffset->setParent(TSMonText);
        // Shows the month in which the selected row is in force, so that the user sees the text
        // being edited in the calendar.
        ObjTextZeigeMonat(ObjTextZeilenMonat(FShowIndex, FFeld->FMonOffset));
    } else {
        PnMonOffset->setParent(TSVarText);
        // Returns to the month that was current when the field was loaded, undoing what the
        // selection of rows changed.
        ObjTextZeigeMonat(FOldMonat);
    }
    PnMonOffset->move(0, 2);
    PnMonOffset->show();
    PlaceFarbschema();
    PlaceAusgabeformat();
    UpdateRichtung();
    // One help number for each tab, in tab order. The clamp keeps the index inside the table.
    const int hilfe[] = {179, 2010, 2000};
    setProperty("HelpContext", hilfe[std::clamp(seite, 0, 2)]);
    Notify();
}

void TFraObjText::VarEinfuegenSelect(int Index)
{
    if (Index < 0)
        return;
    // Replaces the selection or inserts at the cursor. The change raises textChanged, so TypedText
    // stores the text and starts the timer, and no Notify is needed here.
    MmVarText->textCursor().insertText(VariablenToken(Index));
    MmVarText->setFocus();
    const QSignalBlocker block(CBVarEinfuegen);
    // Back to the placeholder text, since the box serves as a menu and has no lasting choice.
    CBVarEinfuegen->setCurrentIndex(-1);
}

void TFraObjText::FeierTrennerChange()
{
    // A typed space stays visible as a soft hyphen; the field keeps the space.
    const int pos = EdtFeierTrenner->cursorPosition();
    const QString shown = ReplaceTextAll(EdtFeierTrenner->text(), QStringLiteral(" "),
                                         QString(QChar(OtWeicherTrenner)));
    if (shown != EdtFeierTrenner->text()) {
        const QSignalBlocker block(EdtFeierTrenner);
        EdtFeierTrenner->setText(shown);
        EdtFeierTrenner->setCursorPosition(pos);
    }
    if (FUpdating || !FFeld)
        return;
    // A soft hyphen the user enters is stored as a space too, as the two cannot be told apart in
    // the input.
    FFeld->FFeierTrenner
        = ReplaceTextAll(shown, QString(QChar(OtWeicherTrenner)), QStringLiteral(" "));
    Notify();
}

void TFraObjText::FeierTrennerSonderzeichen()
{
    if (!FFeld)
        return;
    QString fontname = FFeld->TextFont().Name();
    QChar ch;
    // The dialog runs its own event loop, during which the owner may bind another field or none;
    // therefore FFeld is tested again after it.
    if (DlgSonderzeichen().Execute(fontname, ch, false, false) == TDlgSonderzeichen::mrCancel
        || !FFeld)
        return;
    EdtFeierTrenner->insert(QString(ch));
    FeierTrennerChange();
}

// ----- fonts -----

void TFraObjText::FontChanged()
{
    if (FFraSchrift) {
        TLayoutBereich *bereich = FFeld->Bereich();
        // The font frame only shows the area's font; it never writes into it.
        TFontInfo *bereichFont
            = bereich ? const_cast<TFontInfo *>(&bereich->GetCurrentFontInfo()) : nullptr;
        FFraSchrift->SetInfos(&FFeld->DefinedFontInfo(), bereichFont, QString(), QString(),
                              FFeld->UseParentFont());
    }
    Notify();
    UpdateStyleButtons();
    UpdateMemoFont();
}

void TFraObjText::StyleClick(QToolButton *Button, TFontStyle Style)
{
    if (!FFeld)
        return;
    CommitText();
    // Works on a copy taken before the field leaves the area's font, so the other properties of
    // the font are carried over and only the one style changes.
    TFontInfo font(FFeld->TextFont());
    SetFontStyle(font, Style, Button->isChecked());
    // Must be switched off, or the field would go on using the area's font in place of the one set
    // next.
    FFeld->SetUseParentFont(false);
    FFeld->SetTextFont(font);
    FontChanged();
}

void TFraObjText::NormalClick(const TStilKnoepfe &Set)
{
    if (!FFeld)
        return;
    CommitText();
    TFontInfo font(FFeld->TextFont());
    // A disabled bold button tells SetFontNormal that the font does not offer the choice of
    // weight.
    SetFontNormal(font, !Set.BtnFett->isEnabled());
    FFeld->SetUseParentFont(false);
    FFeld->SetTextFont(font);
    FontChanged();
}

void TFraObjText::SchriftClick(TPromptMemo *Memo)
{
    if (!FFeld)
        return;
    CommitText();
    const QString sample = FontSampleOf(*Memo);
    TFontInfo font(FFeld->TextFont());
    // The dialog changes only the local copy, so cancelling leaves the field as it was. The second
    // test covers a field that was unbound while the dialog was open.
    if (!DlgSchriften().Execute(QStringLiteral("Feldschrift auswählen:"), font, sample) || !FFeld)
        return;
    FFeld->SetUseParentFont(false);
    FFeld->SetTextFont(font);
    FontChanged();
}

void TFraObjText::BereichSchriftClick()
{
    if (!FFeld)
        return;
    CommitText();
    // Only the switch is set; the field's own font is not overwritten.
    FFeld->SetUseParentFont(true);
    FontChanged();
}

void TFraObjText::SonderzeichenClick(TPromptMemo *Memo, bool Symbole)
{
    if (!FFeld)
        return;
    QString fontname = FFeld->TextFont().Name();
    QChar ch;
    const int result = DlgSonderzeichen().Execute(fontname, ch, Symbole, true);
    if (result == TDlgSonderzeichen::mrCancel || !FFeld)
        return;
    // The insertion and any text typed before it make one change.
    TimerText->stop();
    // Keeps TypedText out of the insertion; the text is therefore taken over by hand below.
    FUpdating = true;
    Memo->textCursor().insertText(QString(ch));
    FUpdating = false;
    if (Memo == MmFixText)
        FFeld->SetText(MemoText(MmFixText));
    else
        FFeld->FVarTextText = MemoText(MmVarText);
    // The user also took the font in which the character was picked. The name goes into a copy of
    // the field's font, so size and styles are kept.
    if (result == TDlgSonderzeichen::mrFontTaken) {
        TFontInfo font(FFeld->TextFont());
        font.SetName(fontname);
        FFeld->SetUseParentFont(false);
        FFeld->SetTextFont(font);
        FontChanged();
    } else {
        Notify();
    }
}

void TFraObjText::UpdateStyleButtons()
{
    if (!FFeld)
        return;
    const TFontInfo &font = FFeld->TextFont();
    // Both sets show the same font, so the hidden one is right as well when its tab is opened.
    for (const TStilKnoepfe *set : {&Stil1, &Stil2})
        UpdateStilKnoepfe(*set, font);
}

void TFraObjText::UpdateMemoFont()
{
    if (!FFeld)
        return;
    const TFontInfo &font = FFeld->TextFont();
    // Symbol characters are shown as they will print; any other text in a plain face.
    FFontName = font.FontClass() == fcSymbol ? font.Name() : QStringLiteral("Arial");
    // Setting a font can raise textChanged, which would count as typing. The state is saved
    // because LoadControls calls this with FUpdating already on, and it must stay on there.
    const bool warUpdating = FUpdating;
    FUpdating = true;
    for (TPromptMemo *memo : {MmFixText, MmVarText}) {
        QFont memoFont = memo->font();
        memoFont.setFamily(FFontName);
        memo->setFont(memoFont);
    }
    FUpdating = warUpdating;
}

// ----- monthly texts -----

void TFraObjText::UpdateRow(int32_t Zeile)
{
    if (Zeile < 0 || Zeile > 11)
        return;
    QLabel *label = LblMonText[size_t(Zeile)];
    // A null pointer means that the month has no text: the label is emptied and the delete button
    // disabled.
    const TMonatsText *text = FFeld ? FFeld->GetMonatsText(Zeile) : nullptr;
    QString name = QStringLiteral("Arial");
    if (text) {
        // mtFontInfo is dereferenced, so a monthly text that does not use the field's font has to
        // carry one of its own.
        const TFontInfo &font = text->mtUseParentFont ? FFeld->TextFont() : *text->mtFontInfo;
        if (font.FontClass() == fcSymbol)
            name = font.Name();
        QString zeile = text->mtText;
        // The pair is replaced before the single LF, so one line break gives one space: "A\r\nB"
        // becomes "A B". In the other order the CR would remain in the label.
        zeile.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
        label->setText(zeile);
    } else {
        label->clear();
    }
    const bool gewaehlt = Zeile == FShowIndex;
    QFont font = label->font();
    font.setFamily(name);
    // Set for both states, so a row that loses the selection also loses its bold type when it is
    // updated.
    font.setBold(gewaehlt);
    label->setFont(font);
    QFont monatFont = LblMonat[size_t(Zeile)]->font();
    monatFont.setBold(gewaehlt);
    LblMonat[size_t(Zeile)]->setFont(monatFont);
    BtnMonDel[size_t(Zeile)]->setEnabled(text != nullptr);
}

void TFraObjText::UpdateAllRows()
{
    for (int32_t i = 0; i < 12; ++i)
        UpdateRow(i);
}

void TFraObjText::SelectRow(int32_t Zeile)
{
    // A row already selected returns here, so repeated clicks cause neither a month change nor an
    // announcement.
    if (!FFeld || Zeile < 0 || Zeile > 11 || Zeile == FShowIndex)
        return;
    const int32_t alt = FShowIndex;
    // Must change before the two updates, because UpdateRow compares with it: the old row becomes
    // plain and the new one bold.
    FShowIndex = Zeile;
    UpdateRow(alt);
    UpdateRow(Zeile);
    ObjTextZeigeMonat(ObjTextZeilenMonat(Zeile, FFeld->FMonOffset));
    Notify();
}

void TFraObjText::EditRow(int32_t Zeile)
{
    if (!FFeld)
        return;
    CommitText();
    SelectRow(Zeile);
    // Remembered to notice whether the frame was bound to another field while the dialog was open;
    // the result then no longer concerns what is shown.
    TFeldText *feld = FFeld;
    hide();
    bool ok = false;
    // The frame is hidden during the dialog and must come back on every way out, so an exception
    // is caught only to show it again and is then passed on.
    try {
        ok = TDlgMonatsText::Execute(feld, Zeile, FPreview);
    } catch (...) {
        show();
        throw;
    }
    show();
    if (!ok || FFeld != feld)
        return;
    UpdateRow(Zeile);
    PnMonatsTexte->widget()->update();
    Notify();
}

void TFraObjText::DeleteRow(int32_t Zeile)
{
    if (!FFeld)
        return;
    CommitText();
    SelectRow(Zeile);
    // The prompt names the row's own month, 1 to 12, without the offset. The field is tested again
    // after the dialog, and a null text removes the entry.
    if (DlgLoeschen->ExecuteParams({MonatName(Zeile + 1)}) == mrYes && FFeld) {
        FFeld->SetMonatsText(Zeile, nullptr);
        UpdateRow(Zeile);
        Notify();
    }
    // Has an effect only if the selection moved elsewhere while the question was open.
    SelectRow(Zeile);
}

// Moves the text of the selected row to Ziel, for the menu and for a drop alike. The selection
// stays on the source row and does not travel with the text.
void TFraObjText::MoveTo(int32_t Ziel)
{
    if (!FFeld || Ziel < 0 || Ziel > 11 || Ziel == FShowIndex)
        return;
    const int32_t quelle = FShowIndex;
    FFeld->MoveMonTexte(quelle, Ziel);
    // Refreshes the whole span and not just the two ends: from row 5 to row 2 the rows 2, 3, 4 and
    // 5 are drawn again.
    for (int32_t i = std::min(quelle, Ziel); i <= std::max(quelle, Ziel); ++i)
        UpdateRow(i);
    PnMonatsTexte->widget()->update();
    Notify();
}

void TFraObjText::ExchangeWith(int32_t Ziel)
{
    if (!FFeld || Ziel < 0 || Ziel > 11 || Ziel == FShowIndex)
        return;
    FFeld->ExchangeMonTexte(FShowIndex, Ziel);
    // An exchange touches two rows only, so the rows between them need no update.
    UpdateRow(FShowIndex);
    UpdateRow(Ziel);
    PnMonatsTexte->widget()->update();
    Notify();
}

// The selected row cannot be its own target, so its entry is disabled in both submenus each time
// the menu opens.
void TFraObjText::PMMonatePopup()
{
    for (int32_t i = 0; i < 12; ++i) {
        FPMMoveSubs[size_t(i)]->setEnabled(i != FShowIndex);
        FPMExchSubs[size_t(i)]->setEnabled(i != FShowIndex);
    }
}

// Returns -1 for any object that is not a row, null included, which eventFilter uses to pass
// foreign events on and to climb from a child to its row.
int32_t TFraObjText::RowAt(QObject *Object) const
{
    for (int32_t i = 0; i < 12; ++i)
        if (PnMonRow[size_t(i)] == Object)
            return i;
    return -1;
}

bool TFraObjText::eventFilter(QObject *Watched, QEvent *Event)
{
    const int32_t zeile = RowAt(Watched);
    if (zeile < 0)
        return QWidget::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        auto *maus = static_cast<QMouseEvent *>(Event);
        if (maus->button() == Qt::LeftButton) {
            // Selecting on the press makes FShowIndex the row where a drag would begin. The other
            // buttons fall through, so the right one can still open the menu.
            SelectRow(zeile);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *maus = static_cast<QMouseEvent *>(Event);
        // Dragging starts at once over a row other than the selected one.
        if ((maus->buttons() & Qt::LeftButton) && FFeld) {
            // While a button is held, Qt sends the moves to the row that was pressed, whatever
            // lies under the pointer. The row under it is therefore looked up from the global
            // position.
            QWidget *unter = PnMonatsTexte->widget()->childAt(
                PnMonatsTexte->widget()->mapFromGlobal(maus->globalPosition().toPoint()));
            // The hit may be a button inside a row, so the search climbs to the parents. It ends
            // with null when the pointer is between or outside the rows.
            while (unter && RowAt(unter) < 0)
                unter = unter->parentWidget();
            if (unter && RowAt(unter) != FShowIndex) {
                // The content widget is named as the source, which the handlers below compare to
                // recognise a drag of this very list. The drag takes over the mime data, and exec
                // returns only when the drop is done or given up.
                auto *drag = new QDrag(PnMonatsTexte->widget());
                auto *daten = new QMimeData;
                daten->setData(QString::fromLatin1(OtZeilenFormat), QByteArray::number(FShowIndex));
                drag->setMimeData(daten);
                drag->exec(Qt::MoveAction);
                return true;
            }
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both events, because QDragEnterEvent is derived from QDragMoveEvent.
        auto *drag = static_cast<QDragMoveEvent *>(Event);
        const bool eigen = drag->source() == PnMonatsTexte->widget()
            && drag->mimeData()->hasFormat(QString::fromLatin1(OtZeilenFormat));
        // The row being dragged refuses itself, as does every row a drag from another widget, so
        // the pointer shows where a drop is possible.
        if (eigen && zeile != FShowIndex)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(Event);
        // The source is checked again and the target must differ. MoveTo takes FShowIndex as the
        // source row, which is still the row where the button was pressed.
        if (drop->source() == PnMonatsTexte->widget() && zeile != FShowIndex) {
            drop->acceptProposedAction();
            MoveTo(zeile);
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv

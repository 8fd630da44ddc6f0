/*
 * Shows and edits a calendar's colour scheme month by month, in a scrolled view built by hand from
 * panels. Execute hands in the scheme, takes a backup copy and runs the dialog; the controls write
 * straight into the live scheme, so accepting only drops the copy and any other result assigns it
 * back. Changes in a cell climb through its month frame to SetChanged, which ignores them while
 * Laden is filling the controls. FChanged then decides whether leaving or importing has to ask
 * first. Outside Execute the scheme pointer is null and the handlers that need it return at once.
 */
#include "dialogs/editor/OPV_FarbschemaDlg.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/EditorDlgBausteine.h"
#include "dialogs/editor/OPV_Frame_FS_ColorInfo.h"
#include "document/ColorScheme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace opv {

std::function<int(TDlgFarbschema &Dialog)> TDlgFarbschema::ShowModalHook;
std::function<QString(bool Speichern)> TDlgFarbschema::DateiHook;

namespace {

// Sizes in pixels. A column of 174 leaves 2 beside a month frame, which is 172 wide; the scroll
// arithmetic and the start size rest on the same values.
constexpr int KopfBreite = 205;
constexpr int KopfHoehe = 20;
constexpr int SpaltenBreite = 174;
constexpr int KnopfZeile = 30;
constexpr int Leiste = 17;
constexpr int ButtonZeile = 44;

// Shown to the user and holding an umlaut, so it is read as UTF-8; the object names below stay
// plain ASCII ("BtnMaerz") and are read as Latin-1.
const char *const MonatsNamen[12]
    = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char *const MonatsKnopfNamen[12]
    = {"BtnJanuar", "BtnFebruar", "BtnMaerz",     "BtnApril",   "BtnMai",      "BtnJuni",
       "BtnJuli",   "BtnAugust",  "BtnSeptember", "BtnOktober", "BtnNovember", "BtnDezember"};
const char *const MonatsFrameNamen[12]
    = {"FraJanuar", "FraFebruar", "FraMaerz",     "FraApril",   "FraMai",      "FraJuni",
       "FraJuli",   "FraAugust",  "FraSeptember", "FraOktober", "FraNovember", "FraDezember"};

// One header row: its caption and the object names of its two switches, background and text
// colour.
struct TKopfZeile
{
    const char *Text;
    const char *Fill;
    const char *Textfarbe;
};
// Indexed by row number, so the order has to match the fz constants that UseGet, UseSet and the
// month frames work with.
const TKopfZeile KopfZeilen[FSZeilen] = {
    {"Kompletter Monat:", "CBKomplFill", "CBKomplText"},
    {"Tageszelle \"normal\":", "CBTagNoFill", "CBTagNoText"},
    {"Tageszelle \"Samstag\":", "CBTagSaFill", "CBTagSaText"},
    {"Tageszelle \"Sonntag\":", "CBTagSoFill", "CBTagSoText"},
    {"Tageszelle \"Feiertag\":", "CBTagFeFill", "CBTagFeText"},
    {"Leere Zellen:", "CBLeereFill", "CBLeereText"},
    {"Spalten-/Zeilenköpfe:", "CBKopfFill", "CBKopfText"},
    {"Monatsnamen:", "CBMonatFill", "CBMonatText"},
};

// Maps a day row to its day kind by distance from fzTagNo: fzTagNo gives 0, fzTagSo gives 2. This
// holds only while the day rows and TSchemeDayKind list the kinds in the same order, and only for
// the rows fzTagNo to fzTagFe.
TSchemeDayKind TagesArt(int Zeile)
{
    return TSchemeDayKind(Zeile - fzTagNo);
}

} // namespace

TDlgFarbschema::TDlgFarbschema(QWidget *Parent)
    : QDialog(Parent)
    , MsgExportOK(this)
    , MsgImportOK(this)
    , MsgImportError(this)
    , MsgExportError(this)
    , DlgVerwerfen(this)
{
    setObjectName(QStringLiteral("DlgFarbschema"));
    setWindowTitle(QStringLiteral("Farbschema verwalten:"));
    setProperty("HelpContext", 150);
    MsgExportOK.Title = QStringLiteral("Exportieren des Farbschemas ...");
    MsgExportOK.DialogType = mtInformation;
    // ExecuteParams supplies the text for each %s, in order: here the path, in the error messages
    // the path and then the error text.
    MsgExportOK.Info = {QStringLiteral("Der Export des angezeigten Farbschemas"),
                        QStringLiteral("in die Datei \"%s\""), QStringLiteral("ist erfolgt.")};
    MsgImportOK.Title = QStringLiteral("Importieren eines Farbschemas ...");
    MsgImportOK.DialogType = mtConfirmation;
    MsgImportOK.Info = {QStringLiteral("Das Farbschema wurde ordnungsgemäß importiert.")};
    MsgImportError.Title = QStringLiteral("Fehler beim Importieren!");
    MsgImportError.DialogType = mtError;
    MsgImportError.Info = {QStringLiteral("Beim Importieren der Datei"), QStringLiteral("\"%s\""),
                           QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s")};
    MsgExportError.Title = QStringLiteral("Fehler beim Exportieren!");
    MsgExportError.DialogType = mtError;
    MsgExportError.Info
        = {QStringLiteral("Beim Exportieren in die Datei"), QStringLiteral("\"%s\""),
           QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s")};
    DlgVerwerfen.Title = QStringLiteral("Verwerfen?");
    DlgVerwerfen.DialogType = mtConfirmation;
    // DarfVerlassen takes only mrYes as consent, so closing the question in some other way counts
    // as no.
    DlgVerwerfen.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
    DlgVerwerfen.Info
        = {QStringLiteral("Wollen Sie die Änderungen"), QStringLiteral("wirklich verwerfen?")};
    // The controls must exist before a resize event arrives, because resizeEvent uses them
    // unchecked.
    BaueFormular();
    // Room for five months and the full column height: 205 + 5 * 174 + 17 = 1092 wide, and 20 +
    // 384 + 30 + 17 + 44 = 495 high.
    resize(KopfBreite + 5 * SpaltenBreite + Leiste,
           KopfHoehe + TFraFS_MonthColors::Hoehe() + KnopfZeile + Leiste + ButtonZeile);
}

// Defined here, where TColorScheme is a complete type; the header only declares it, and the
// unique_ptr to the backup copy needs the full type to delete it.
TDlgFarbschema::~TDlgFarbschema() = default;

void TDlgFarbschema::BaueFormular()
{
    // PnAnsicht is the clipping window: the panels inside it are larger than the visible area, and
    // Scrolle moves them about.
    PnAnsicht = new QWidget(this);
    PnAnsicht->setObjectName(QStringLiteral("PnAnsicht"));

    const int monatsHoehe = TFraFS_MonthColors::Hoehe();
    PnMonthInfos = new QWidget(PnAnsicht);
    PnMonthInfos->setObjectName(QStringLiteral("PnMonthInfos"));
    PnMonthInfos->resize(12 * SpaltenBreite, monatsHoehe);
    PnMonate = new QWidget(PnAnsicht);
    PnMonate->setObjectName(QStringLiteral("PnMonate"));
    PnMonate->setAutoFillBackground(true);
    PnMonate->resize(12 * SpaltenBreite, KopfHoehe);
    PnMonButtons = new QWidget(PnAnsicht);
    PnMonButtons->setObjectName(QStringLiteral("PnMonButtons"));
    PnMonButtons->setAutoFillBackground(true);
    PnMonButtons->resize(12 * SpaltenBreite, KnopfZeile);
    // Name, frame and button of a month share one left edge, 348 for March, but sit on three
    // panels: all three scroll sideways, only the frames also scroll up and down.
    for (int monat = 1; monat <= 12; ++monat) {
        const int links = (monat - 1) * SpaltenBreite;
        auto *name = new QLabel(QString::fromUtf8(MonatsNamen[monat - 1]), PnMonate);
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(links, 0, SpaltenBreite, KopfHoehe);
        auto *frame = new TFraFS_MonthColors(PnMonthInfos);
        frame->setObjectName(QString::fromLatin1(MonatsFrameNamen[monat - 1]));
        frame->move(links, 0);
        // The end of the path from a cell: whatever changed there, the dialog only notes that
        // something did.
        frame->OnChanged = [this](QObject *) {
            SetChanged();
        };
        FMonFrame[size_t(monat - 1)] = frame;
        TImgButton *knopf = DlgKnopf(PnMonButtons, MonatsKnopfNamen[monat - 1], bkCustom,
                                     QStringLiteral("Standardwerte"));
        knopf->setGeometry(links + 4, 2, SpaltenBreite - 8, KnopfZeile - 4);
        // Resets a single month. The frame is handed its colours again because it shows the text
        // colour from its own control, which would otherwise keep the old value.
        knopf->OnClick = [this, monat, frame](QObject *) {
            if (!FAktSchema)
                return;
            FAktSchema->Reset(monat);
            frame->SetInfos(&FAktSchema->MonthColors(monat));
            SetChanged();
        };
        BtnMonate[size_t(monat - 1)] = knopf;
    }

    PnHeader = new QWidget(PnAnsicht);
    PnHeader->setObjectName(QStringLiteral("PnHeader"));
    PnHeader->setAutoFillBackground(true);
    PnHeader->resize(KopfBreite, monatsHoehe);
    for (int zeile = 0; zeile < FSZeilen; ++zeile) {
        // The same row positions as in the month frames, so the captions stay level with the cells
        // they describe.
        const int oben = TFraFS_MonthColors::ZeilenTop(zeile);
        auto *text = new QLabel(QString::fromUtf8(KopfZeilen[zeile].Text), PnHeader);
        text->setGeometry(6, oben, KopfBreite - 8, 18);
        for (const bool fill : {true, false}) {
            auto *schalter = new QCheckBox(
                fill ? QStringLiteral("Hintergrund:") : QStringLiteral("Textfarbe:"), PnHeader);
            schalter->setObjectName(
                QString::fromLatin1(fill ? KopfZeilen[zeile].Fill : KopfZeilen[zeile].Textfarbe));
            // The two switches share the line below the caption: the fill switch spans 4 to 110,
            // the text switch starts at 112.
            schalter->setGeometry(fill ? 4 : 112, oben + 20, fill ? 106 : 92, 22);
            // clicked comes from the user and not from setChecked, so Laden does not run into
            // this. A switch holds for the whole scheme, which is why all twelve frames follow it.
            connect(schalter, &QCheckBox::clicked, this, [this, zeile, fill](bool An) {
                if (FLaden || !FAktSchema)
                    return;
                UseSet(zeile, fill, An);
                for (TFraFS_MonthColors *frame : FMonFrame)
                    fill ? frame->EnableFill(zeile, An) : frame->EnableText(zeile, An);
                SetChanged();
            });
            FSchalter[size_t(zeile)][fill ? 0 : 1] = schalter;
        }
    }

    PnCaption = new QWidget(PnAnsicht);
    PnCaption->setObjectName(QStringLiteral("PnCaption"));
    PnCaption->setAutoFillBackground(true);
    PnCaption->setGeometry(0, 0, KopfBreite, KopfHoehe);
    CBUseSchema = new QCheckBox(QStringLiteral("Farbschema verwenden"), PnCaption);
    CBUseSchema->setObjectName(QStringLiteral("CBUseSchema"));
    CBUseSchema->setGeometry(4, 0, KopfBreite - 4, KopfHoehe);
    connect(CBUseSchema, &QCheckBox::clicked, this, [this](bool An) {
        if (FLaden || !FAktSchema)
            return;
        // The flag goes in first, then the controls follow it; the switches of the single rows
        // keep their values and apply again when the scheme is turned back on.
        FAktSchema->SetUseScheme(An);
        EnableAll(An);
        SetChanged();
    });
    PnDefault = new QWidget(PnAnsicht);
    PnDefault->setObjectName(QStringLiteral("PnDefault"));
    PnDefault->setAutoFillBackground(true);
    BtnDefault = DlgKnopf(PnDefault, "BtnDefault", bkCustom, QStringLiteral("Alles auf Standard"));
    BtnDefault->setGeometry(4, 2, KopfBreite - 8, KnopfZeile - 4);
    // Everything may differ after a full reset, so the whole dialog is reloaded. SetChanged has to
    // come after Laden, which suppresses change marks while it runs.
    BtnDefault->OnClick = [this](QObject *) {
        if (!FAktSchema)
            return;
        FAktSchema->Reset();
        Laden();
        SetChanged();
    };

    SCHorizontal = new QScrollBar(Qt::Horizontal, this);
    SCHorizontal->setObjectName(QStringLiteral("SCHorizontal"));
    SCVertikal = new QScrollBar(Qt::Vertical, this);
    SCVertikal->setObjectName(QStringLiteral("SCVertikal"));
    connect(SCHorizontal, &QScrollBar::valueChanged, this, [this] { Scrolle(); });
    connect(SCVertikal, &QScrollBar::valueChanged, this, [this] { Scrolle(); });

    PnButtons = new QWidget(this);
    PnButtons->setObjectName(QStringLiteral("PnButtons"));
    PnBtnCentered = new QWidget(PnButtons);
    PnBtnCentered->setObjectName(QStringLiteral("PnBtnCentered"));
    auto *knoepfe = new QHBoxLayout(PnBtnCentered);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    BtnUebernehmen = DlgKnopf(PnBtnCentered, "BtnUebernehmen", bkOK, QStringLiteral("Übernehmen"));
    BtnVerwerfen = DlgKnopf(PnBtnCentered, "BtnVerwerfen", bkCancel, QStringLiteral("Verwerfen"));
    BtnHilfe = DlgKnopf(PnBtnCentered, "BtnHilfe", bkHelp, QStringLiteral("Hilfe"));
    BtnImport = DlgKnopf(PnBtnCentered, "BtnImport", bkCustom, QStringLiteral("Importieren"));
    BtnExport = DlgKnopf(PnBtnCentered, "BtnExport", bkCustom, QStringLiteral("Exportieren"));
    for (TImgButton *knopf : {BtnUebernehmen, BtnVerwerfen, BtnHilfe, BtnImport, BtnExport})
        knoepfe->addWidget(knopf);
    // Fixes the panel at the size its five buttons need; resizeEvent centres it by that width and
    // height.
    PnBtnCentered->adjustSize();
    // Nothing is copied here: the edits are already in the scheme, and mrYes merely keeps Execute
    // from undoing them.
    BtnUebernehmen->OnClick = [this](QObject *) {
        FChanged = false;
        done(mrYes);
    };
    // The mark is cleared before done, so a further pass through DarfVerlassen would not ask a
    // second time.
    BtnVerwerfen->OnClick = [this](QObject *) {
        if (!DarfVerlassen())
            return;
        FChanged = false;
        done(mrNo);
    };
    BtnImport->OnClick = [this](QObject *) {
        Importieren();
    };
    BtnExport->OnClick = [this](QObject *) {
        Exportieren();
    };

    // Fixed captions over the scrolled parts.
    PnMonthInfos->lower();
    // Each raise goes above the one before. PnCaption and PnDefault come last and so cover the
    // left corners, where the month panels and the row header slide underneath; their filled
    // backgrounds keep those from showing through.
    for (QWidget *oben : {PnMonate, PnMonButtons, PnHeader, PnCaption, PnDefault})
        oben->raise();
}

// Index 0 holds the background switch and 1 the text switch, as BaueFormular stores them. A row
// out of range throws, because at() checks it.
QCheckBox *TDlgFarbschema::Schalter(int Zeile, bool Fill) const
{
    return FSchalter.at(size_t(Zeile)).at(Fill ? 0 : 1);
}

// Reads a row's switch from the scheme. Needs FAktSchema set; a row not named in the switch is
// taken for a day row, so only valid row numbers may come in.
bool TDlgFarbschema::UseGet(int Zeile, bool Fill) const
{
    const TColorScheme &s = *FAktSchema;
    switch (Zeile) {
    case fzKomplett:
        return Fill ? s.FUseKomplFill : s.FUseKomplText;
    case fzLeere:
        return Fill ? s.FUseLeereZFill : s.FUseLeereZText;
    case fzKopf:
        return Fill ? s.FUseKopfZFill : s.FUseKopfZText;
    case fzMonat:
        return Fill ? s.FUseMonatsNFill : s.FUseMonatsNText;
    default:
        return Fill ? s.GetUseTagesFill(TagesArt(Zeile)) : s.GetUseTagesText(TagesArt(Zeile));
    }
}

// The counterpart of UseGet with the same row mapping; a new kind of row has to be added to both.
// The conditional in brackets picks the member itself, so the assignment lands in the scheme.
void TDlgFarbschema::UseSet(int Zeile, bool Fill, bool Wert)
{
    TColorScheme &s = *FAktSchema;
    switch (Zeile) {
    case fzKomplett:
        (Fill ? s.FUseKomplFill : s.FUseKomplText) = Wert;
        break;
    case fzLeere:
        (Fill ? s.FUseLeereZFill : s.FUseLeereZText) = Wert;
        break;
    case fzKopf:
        (Fill ? s.FUseKopfZFill : s.FUseKopfZText) = Wert;
        break;
    case fzMonat:
        (Fill ? s.FUseMonatsNFill : s.FUseMonatsNText) = Wert;
        break;
    default:
        if (Fill)
            s.SetUseTagesFill(TagesArt(Zeile), Wert);
        else
            s.SetUseTagesText(TagesArt(Zeile), Wert);
        break;
    }
}

// Brings all controls in line with the scheme. FLaden stays set until EnableAll is through, since
// enabling a cell reports a change just as an edit does. Needs FAktSchema set.
void TDlgFarbschema::Laden()
{
    FLaden = true;
    for (int monat = 1; monat <= 12; ++monat)
        MonFrame(monat)->SetInfos(&FAktSchema->MonthColors(monat));
    CBUseSchema->setChecked(FAktSchema->UseScheme());
    for (int zeile = 0; zeile < FSZeilen; ++zeile)
        for (const bool fill : {true, false})
            Schalter(zeile, fill)->setChecked(UseGet(zeile, fill));
    EnableAll(FAktSchema->UseScheme());
    FLaden = false;
}

// A cell part is usable only if the scheme is on and its row's switch is set. CBUseSchema lies on
// PnCaption, which is left alone, so the scheme can be turned on again. One call sends 12 * 8 * 2
// = 192 change reports to SetChanged, which is why Laden and Execute have to guard against them.
void TDlgFarbschema::EnableAll(bool Enable)
{
    PnHeader->setEnabled(Enable);
    PnDefault->setEnabled(Enable);
    PnMonButtons->setEnabled(Enable);
    for (TFraFS_MonthColors *frame : FMonFrame) {
        frame->setEnabled(Enable);
        for (int zeile = 0; zeile < FSZeilen; ++zeile) {
            frame->EnableFill(zeile, Enable && UseGet(zeile, true));
            frame->EnableText(zeile, Enable && UseGet(zeile, false));
        }
    }
}

// The one place that marks an edit. It also releases "Übernehmen", which Execute disables at the
// start.
void TDlgFarbschema::SetChanged()
{
    if (FLaden)
        return;
    FChanged = true;
    BtnUebernehmen->setEnabled(true);
}

// Asks only if something changed. It leaves FChanged as it is; callers that really close the
// dialog clear it themselves.
bool TDlgFarbschema::DarfVerlassen()
{
    return !FChanged || DlgVerwerfen.Execute() == mrYes;
}

// The window's close button. The base class is not called, as its version would go on to reject();
// the result is set here so that Execute sees mrNo and restores the scheme.
void TDlgFarbschema::closeEvent(QCloseEvent *Event)
{
    if (!DarfVerlassen()) {
        Event->ignore();
        return;
    }
    FChanged = false;
    setResult(mrNo);
    Event->accept();
}

// Escape arrives here. Without this override it would close the dialog and drop the edits without
// a question.
void TDlgFarbschema::reject()
{
    if (!DarfVerlassen())
        return;
    FChanged = false;
    done(mrNo);
}

// Moves the panels by the bar values. Month names and buttons follow only the horizontal bar, the
// row header only the vertical one, the frames both. With the horizontal bar at 174 the month
// panels start at 205 - 174 = 31, so January is hidden behind the header.
void TDlgFarbschema::Scrolle()
{
    const int h = SCHorizontal->value();
    const int v = SCVertikal->value();
    PnMonate->move(KopfBreite - h, 0);
    PnMonthInfos->move(KopfBreite - h, KopfHoehe - v);
    PnMonButtons->move(KopfBreite - h, PnAnsicht->height() - KnopfZeile);
    PnHeader->move(0, KopfHoehe - v);
}

void TDlgFarbschema::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    // The view gets what the two bars and the button row leave over; at the start size that is
    // 1075 by 434.
    const int breite = width() - Leiste;
    const int hoehe = height() - Leiste - ButtonZeile;
    PnAnsicht->setGeometry(0, 0, breite, hoehe);
    PnDefault->setGeometry(0, hoehe - KnopfZeile, KopfBreite, KnopfZeile);
    SCHorizontal->setGeometry(0, hoehe, breite, Leiste);
    SCVertikal->setGeometry(breite, 0, Leiste, hoehe);
    // Each bar's page is its own length; the range leaves the last page in view.
    const int sichtBreite = std::max(0, breite - KopfBreite);
    const int sichtHoehe = std::max(0, hoehe - KopfHoehe - KnopfZeile);
    SCHorizontal->setPageStep(std::max(1, sichtBreite));
    // At the start size 1075 - 205 = 870 pixels of months are visible, so the bar runs to 12 * 174
    // - 870 = 1218, exactly seven months. A window wider than all months gives 0 and no scrolling.
    SCHorizontal->setRange(0, std::max(0, PnMonthInfos->width() - sichtBreite));
    SCVertikal->setPageStep(std::max(1, sichtHoehe));
    SCVertikal->setRange(0, std::max(0, PnMonthInfos->height() - sichtHoehe));
    PnButtons->setGeometry(0, hoehe + Leiste, width(), ButtonZeile);
    PnBtnCentered->move((width() - PnBtnCentered->width()) / 2,
                        (ButtonZeile - PnBtnCentered->height()) / 2);
    // Needed even if neither bar value changed: the month buttons hang on the bottom edge of
    // PnAnsicht, which has just moved.
    Scrolle();
}

void TDlgFarbschema::Importieren()
{
    // An import overwrites the edits made so far, so it asks the same question as leaving does.
    if (!FAktSchema || !DarfVerlassen())
        return;
    const QString start = Optionen().RootPath + QStringLiteral("Daten/");
    // A hook that is set replaces the file dialog entirely; false stands for import.
    const QString datei = DateiHook
        ? DateiHook(false)
        : QFileDialog::getOpenFileName(this, QStringLiteral("Farbschema importieren ..."), start,
                                       QStringLiteral("Kalender-Farbschema (*.pvpv)"));
    if (datei.isEmpty())
        return;
    QString fehler;
    bool ok = false;
    // DoImport can fail in two ways, by returning false with a text or by throwing. Both end up in
    // fehler and the same message.
    try {
        ok = FAktSchema->DoImport(datei, fehler);
    } catch (const Exception &e) {
        fehler = e.Message();
    }
    if (!ok) {
        MsgImportError.ExecuteParams({QDir::toNativeSeparators(datei), fehler});
        return;
    }
    // The import went into the live scheme, so the controls are reloaded and the change is marked
    // afterwards. It counts like an edit: discarding still brings back the scheme as it was on
    // opening.
    Laden();
    MsgImportOK.Execute();
    SetChanged();
}

// Writes the scheme as shown, including edits not yet accepted, and changes neither the scheme nor
// the change mark.
void TDlgFarbschema::Exportieren()
{
    if (!FAktSchema)
        return;
    const QString start = Optionen().RootPath + QStringLiteral("Daten/");
    QString datei = DateiHook
        ? DateiHook(true)
        : QFileDialog::getSaveFileName(this, QStringLiteral("Farbschema exportieren ..."), start,
                                       QStringLiteral("Kalender-Farbschema (*.pvpv)"));
    if (datei.isEmpty())
        return;
    // Only a name without an extension gets one: "Plan" becomes "Plan.pvpv", while "Plan.txt"
    // stays as typed.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".pvpv");
    try {
        FAktSchema->DoExport(datei);
    } catch (const Exception &e) {
        MsgExportError.ExecuteParams({QDir::toNativeSeparators(datei), e.Message()});
        return;
    }
    MsgExportOK.ExecuteParams({QDir::toNativeSeparators(datei)});
}

bool TDlgFarbschema::Execute(TColorScheme &Schema)
{
    FAktSchema = &Schema;
    // The copy has to be taken before the first control can write into the scheme.
    FOldSchema = std::make_unique<TColorScheme>(Schema);
    Laden();
    // Set after loading, so each showing starts unchanged and with "Übernehmen" locked, whatever
    // the last one left behind.
    FChanged = false;
    BtnUebernehmen->setEnabled(false);
    setResult(0);
    const int ergebnis = ShowModalHook ? ShowModalHook(*this) : exec();
    // Anything but mrYes counts as discarded. Assign restores the contents in place, so the
    // caller's object stays the same one.
    if (ergebnis != mrYes)
        Schema.Assign(*FOldSchema);
    FOldSchema.reset();
    FChanged = false;
    // The frames keep no hold on a document that may go before the next showing.
    for (TFraFS_MonthColors *frame : FMonFrame)
        frame->SetInfos(nullptr);
    // Cleared last; from here on the handlers find no scheme and do nothing until the next
    // Execute.
    FAktSchema = nullptr;
    return ergebnis == mrYes;
}

namespace {
// Holds the single instance in a function-local static, so it comes into being at first use and
// both functions below reach the same pointer.
std::unique_ptr<TDlgFarbschema> &FsInstanz()
{
    static std::unique_ptr<TDlgFarbschema> Instanz;
    return Instanz;
}
} // namespace

TDlgFarbschema &DlgFarbschema()
{
    if (!FsInstanz())
        FsInstanz() = std::make_unique<TDlgFarbschema>();
    return *FsInstanz();
}

// References obtained earlier from DlgFarbschema() are invalid after this; a later call makes a
// new dialog. Does nothing if none was made.
void FreeDlgFarbschema()
{
    FsInstanz().reset();
}

} // namespace opv

// The main window's page view under the mouse and the keys: selecting, creating, moving, sizing
// and turning fields, the selection frame, guide-line touches, the two text editing modes, files
// dropped onto the page, pictures pasted from the clipboard, and the information about the
// current field.
#include "app/OPV_Main.h"

#include "app/FeldInspektorFrm.h"
#include "app/OPV_PaintingStuff.h"
#include "base/Basics.h"
#include "base/FileStuff.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "controls/AppInterface.h"
#include "controls/ExtDlg.h"
#include "controls/LayoutWindow.h"
#include "controls/OrvCursors.h"
#include "controls/Preview.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/EditStuff.h"
#include "editing/OPV_EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldGrafik.h"
#include "fields/OPV_FeldKalBilder.h"
#include "graphics/GdiPStuff.h"
#include "pictures/BildPruefung.h"
#include "pictures/ExtClipbrd.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace opv {

namespace {

// The system's cursors under the numbers the page view's cursor carries; the program's own
// cursors have the positive numbers of the cursor table.
constexpr int32_t crDefault = 0;
constexpr int32_t crSizeNESW = -6;
constexpr int32_t crSizeNS = -7;
constexpr int32_t crSizeNWSE = -8;
constexpr int32_t crSizeWE = -9;
constexpr int32_t crDrag = -12;
constexpr int32_t crHSplit = -14;
constexpr int32_t crVSplit = -15;
constexpr int32_t crHandPoint = -21;
constexpr int32_t crSizeAll = -22;

// A move on one axis with Ctrl held is chosen once the pointer went this far.
constexpr int32_t AchsenSchwelle = 11;
// A drag changes nothing until the pointer went further than this.
constexpr int32_t StartSchwelle = 5;
// Fields made by dropping or pasting are this wide and high; rows keep this distance.
constexpr float NeueFeldGroesse = 500;
// Page lengths count tenths of a millimetre: the shown positions and sizes are divided by 10 and
// labelled mm. So a new field of 500 is 50 mm wide and high, a gap of 10 is 1 mm, and the two drag
// thresholds above are 1.1 mm and 0.5 mm.
constexpr float ReihenAbstand = 10;
// A picture file whose pixels would take more is refused before anything is made of it.
constexpr int64_t MaxBildBytes = int64_t(1) << 30;

// Turns the number kept in FCursorNr into a cursor the platform can show. Negative numbers are
// matched one by one to system shapes, positive ones are looked up in the program's own cursor
// table.
QCursor CursorVon(int32_t Nr)
{
    switch (Nr) {
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crDrag:
        return QCursor(Qt::DragMoveCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    case crHSplit:
        return QCursor(Qt::SplitHCursor);
    case crVSplit:
        return QCursor(Qt::SplitVCursor);
    default:
        // Zero, negative numbers without a case of their own and positive numbers that were not
        // registered all end as the arrow; ScreenCursor is asked just for numbers CursorRegistered
        // confirms.
        return Nr > 0 && CursorRegistered(Nr) ? ScreenCursor(Nr) : QCursor(Qt::ArrowCursor);
    }
}

// The edges a grip sizes: left 1, top 2, right 4, bottom 8.
TSizeTypeSet Kanten(THitArea Area)
{
    // Grips that size nothing, such as the centre, the rotation grip and a fixed field, give the
    // empty set. MoveOrSize relies on that: an empty set sends a drag to the test for a move
    // instead of to ChangeSize.
    switch (Area) {
    case haTLeft:
        return TSizeTypeSet {stLeft, stTop};
    case haTop:
        return TSizeTypeSet {stTop};
    case haTRight:
        return TSizeTypeSet {stTop, stRight};
    case haLeft:
        return TSizeTypeSet {stLeft};
    case haRight:
        return TSizeTypeSet {stRight};
    case haBLeft:
        return TSizeTypeSet {stLeft, stBottom};
    case haBottom:
        return TSizeTypeSet {stBottom};
    case haBRight:
        return TSizeTypeSet {stRight, stBottom};
    default:
        return TSizeTypeSet {};
    }
}

// At a corner both sides change in one drag, so MoveOrSize has to couple the two movements there
// when a field must keep equal sides. On an edge just one side changes and no coupling is needed.
bool IstEcke(THitArea Area)
{
    return Area == haTLeft || Area == haTRight || Area == haBLeft || Area == haBRight;
}

// The marks of a selected field for the page view's scale, so that its grips answer hit tests
// before the next painting draws them.
void MarkenPlatzieren(TFeldBasis *Feld, TPreview *Preview)
{
    // PlaceMarks wants the page length of one device pixel. With 0.5 pixels per unit across and
    // 0.25 down, the reciprocals are 2 and 4 and the larger, 4, is passed. The absolute values
    // allow for a mirrored axis, and a scale of zero falls back to 1 instead of dividing by it.
    const QTransform toDevice = Preview->SheetTransform(nullptr);
    const double sx = std::abs(toDevice.m11()), sy = std::abs(toDevice.m22());
    Feld->PlaceMarks(sx > 0 && sy > 0 ? std::max(1 / sx, 1 / sy) : 1);
}

// The German locale is fixed here, whatever the system is set to, so 12.34 shows as "12,3" beside
// the German captions.
QString Zahl1(double Wert)
{
    return QLocale(QLocale::German).toString(Wert, 'f', 1);
}

// Only kinds whose class registered can be made.
bool Herstellbar(TFeldType Typ)
{
    // MakeFeld makes the same two checks itself. Asking here first lets dropping and pasting stop
    // before a question is put to the user for a field that could not be made.
    const TFeldKlasse *klasse = FeldKlasse(Typ);
    return klasse && klasse->Create;
}

// The table lives inside a function, so it is built by the first call that needs it. A loader can
// thus be registered at any time, even before the main window exists.
std::map<TFeldType, TFrmMain::TFeldDateiLader> &DateiLader()
{
    static std::map<TFeldType, TFrmMain::TFeldDateiLader> lader;
    return lader;
}

// Uses find instead of the index operator, because that operator would add an empty entry for each
// kind merely asked about. An entry holding an empty function counts as no loader.
bool HatLader(TFeldType Typ)
{
    const auto lader = DateiLader().find(Typ);
    return lader != DateiLader().end() && lader->second;
}

// A kind that reads no files yet keeps its new field empty.
bool Lade(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap = QImage())
{
    // True means the caller may keep the field, either because its loader succeeded or because its
    // kind has none. False means a loader was there and failed; the callers that made a new field
    // then delete it from FFelder. The index operator adds nothing here, since HatLader has found
    // the entry before.
    return !HatLader(Feld.FeldType()) || DateiLader()[Feld.FeldType()](Feld, Dateien, Bitmap);
}

// Only local, readable, complete pictures within the pixel bound; the others are named with
// their reasons in one message over Owner.
QStringList BrauchbareBilder(const QStringList &Dateien, QObject *Owner)
{
    // The accepted files keep the order they came in. PlaceFieldsInRows later lays them out in
    // that order, and the first one is what a single picture field takes.
    QStringList brauchbar;
    std::vector<TBildDateiFehler> fehler;
    for (const QString &datei : Dateien) {
        if (const TBildFehler pruefung = PruefeBildDatei(datei); !pruefung.Ok())
            fehler.emplace_back(datei, pruefung);
        else
            brauchbar.append(datei);
    }
    ZeigeBildFehler(Owner, fehler);
    return brauchbar;
}

// Metafiles only need to be plain readable files.

QStringList BrauchbareGrafiken(const QStringList &Dateien)
{
    // Files that fail are left out without a message, unlike the pictures above. The bound applies
    // here to the file's own size in bytes, not to its pixels; a file of exactly 1073741824 bytes
    // still passes.
    QStringList brauchbar;
    for (const QString &datei : Dateien) {
        const QFileInfo info(datei);
        if (info.isFile() && info.isReadable() && info.size() <= MaxBildBytes)
            brauchbar.append(datei);
    }
    return brauchbar;
}

// Set up by the first call and kept for later ones; the empty title marks a dialog that has not
// been filled yet. DropFiles reads the answer by the order of the buttons, 1 for single picture
// fields and 2 for one calendar pictures field, so the order here and the cases there must change
// together.
TExtDialog &DlgDropBilder()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Bilder einfügen ...");
        dialog.DialogType = mtConfirmation;
        dialog.AddButton(QStringLiteral("Bild-Objekte erzeugen"), true, -1, -1);
        dialog.AddButton(QStringLiteral("Neues Kalenderbilder-Objekt"), true, -1, -1);
        dialog.AddButton(QStringLiteral("Abbrechen"), true, -1, -1);
        // Only the own buttons: an empty system set before them would stand for an OK.
        dialog.SetBtnSystem(TBtnSystemSet {});
        dialog.Info
            = {QStringLiteral("Sollen %d Bild-Objekte erzeugt werden oder"),
               QStringLiteral("soll ein Kalenderbilder-Objekt mit den Bilder erzeugt werden?")};
    }
    return dialog;
}

// Two dialogs are kept, one for graphics and one for pictures, so that each is filled once and
// keeps its own wording. The %s takes the new file's name, which the caller hands to ExecuteParams
// without its folder.
TExtDialog &DlgErsetzen(bool Grafik)
{
    static TExtDialog bild;
    static TExtDialog grafik;
    TExtDialog &dialog = Grafik ? grafik : bild;
    if (dialog.Title.isEmpty()) {
        dialog.Title
            = Grafik ? QStringLiteral("Grafik ersetzen?") : QStringLiteral("Bild ersetzen?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        dialog.Info = Grafik
            ? QStringList {QStringLiteral("Soll die aktuelle Grafik des ausgewählten Grafikfeldes"),
                           QStringLiteral("durch die Grafik \"%s\""),
                           QStringLiteral("ersetzt werden?")}
            : QStringList {QStringLiteral("Soll das aktuelle Bild des ausgewählten Bildfeldes"),
                           QStringLiteral("durch das Bild \"%s\""),
                           QStringLiteral("ersetzt werden?")};
    }
    return dialog;
}

// The answers 1 and 2 of the question before pictures go into a calendar pictures field that
// already holds some.
constexpr int32_t BilderAlleErsetzen = 1;
constexpr int32_t BilderNurFreie = 2;

// The first two buttons must stay in the order of BilderAlleErsetzen and BilderNurFreie, because
// DropOnKalBilder compares the answer with those numbers. The third button matches neither and
// ends there in the default case, which changes nothing. The %s takes the list of positions
// already filled.
TExtDialog &DlgBilderErsetzen()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Bilder / Grafiken ersetzen?");
        dialog.DialogType = mtConfirmation;
        dialog.AddButton(QStringLiteral("Alle ersetzten"), true, -1, -1);
        dialog.AddButton(QStringLiteral("Nur freie Positionen belegen"), true, -1, -1);
        dialog.AddButton(QStringLiteral("Abbrechen"), true, -1, -1);
        // Only the own buttons: an empty system set before them would stand for an OK.
        dialog.SetBtnSystem(TBtnSystemSet {});
        dialog.Info
            = {QStringLiteral("Bei dem ausgewählten Kalender-Bilderobjekt sind bereits bei"),
               QStringLiteral("folgenden Positionen Bilder oder Grafiken vorhanden:"),
               QStringLiteral("%s"),
               QStringLiteral("sollen diese ebenfalls ersetzt werden oder sollen nur"),
               QStringLiteral("die noch freien Positonen belegt werden?")};
    }
    return dialog;
}

TExtDialog &DlgNeueFuellung()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Füllung ersetzten?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo});
        dialog.SetBtnDefault(2);
        dialog.Info = {QStringLiteral("Soll die aktuelle Füllung des ausgewählten Feldes"),
                       QStringLiteral("durch das Bild ersetzt werden?")};
    }
    return dialog;
}

// The text holds two %d, both for the number of pictures, so the caller has to pass the count
// twice.
TExtDialog &DlgPasteBilder()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Mehrere Bilder in Zwischenablage:");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbAbort});
        dialog.Info = {QStringLiteral("In der Zwischenablage befinden sich %d Bilder."),
                       QStringLiteral("Jedes dieser Bilder erzeugt ein eigenes Bild-Objekt."),
                       QStringLiteral("Es werden also %d neue Bild-Objekte erzeugt."), QString(),
                       QStringLiteral("Mit dem Einfügen fortfahren?")};
    }
    return dialog;
}

// The panel the status texts are painted into.
class TStatusPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PaintStatusText(painter, *this);
    }
    // A text cut at the panel's edge, such as an export's folder, shows whole as the tip.
    bool event(QEvent *Event) override
    {
        if (Event->type() != QEvent::ToolTip)
            return QWidget::event(Event);
        // The "~" marks belong to the status text's notation and would falsify the measured width,
        // so they are taken out before the text is measured and shown.
        const QString text = QString(StatusText()).remove(QLatin1Char('~'));
        // Eight pixels are taken off as margin: on a panel 100 pixels wide, a text of 93 gets a
        // tip and one of 92 does not. The event reaches this point because THintFilter lets a
        // widget with an empty tool tip pass.
        if (fontMetrics().horizontalAdvance(text) > width() - 8)
            QToolTip::showText(static_cast<QHelpEvent *>(Event)->globalPos(), text, this);
        else
            QToolTip::hideText();
        return true;
    }
};

} // namespace

// ----- Set-up -----

void TFrmMain::SetFeldDateiLader(TFeldType Typ, TFeldDateiLader Lader)
{
    // A second call for the same kind replaces its loader, and an empty function switches loading
    // off again, since HatLader tests the stored function as well as the entry.
    DateiLader()[Typ] = std::move(Lader);
}

// Ties the page view, the editing helper and the hooks to this window. LWPreview and FPainter must
// exist before the call, because both are written to here. The information panels come before the
// helper, so their first filling runs without one.
void TFrmMain::FormCreateMaus()
{
    CreateMausActions();
    CreateInfoPanels();
    // Status texts of single fields name the active layer of the shown page.
    SetActiveLayerNameSource([] {
        const TLayer *layer = AktiverLayer();
        return layer ? layer->FName : QString();
    });
    // The window owns the helper, while SetEditHelper receives a bare pointer to it. That pointer
    // is good just as long as FEditHelper keeps this object.
    FEditHelper = std::make_unique<TOPVEditHelper>();
    SetEditHelper(FEditHelper.get());
    SetEditHooks();

    LWPreview->OnLayoutMouseDown
        = [this](QObject *, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
              LayoutMouseDown(Button, Shift, X, Y);
          };
    LWPreview->OnLayoutMouseMove = [this](QObject *, TShiftState Shift, int32_t X, int32_t Y) {
        LayoutMouseMove(Shift, X, Y);
    };
    LWPreview->OnLayoutMouseUp
        = [this](QObject *, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
              LayoutMouseUp(Button, Shift, X, Y);
          };
    LWPreview->OnLayoutDblClick = [this](QObject *) {
        LayoutDblClick();
    };
    LWPreview->OnLayoutMouseLeaving = [this](QObject *) {
        LayoutMouseLeaving();
    };
    LWPreview->OnAcceptFiles = [this](QObject *, const QStringList &, bool &Accept) {
        // A drop is refused while a document loads or one of the text modes is on, as new fields
        // would change the page under them. DropFiles tests the two modes again for itself.
        Accept = !Laedt() && !FTextPfadModus && !FTextRechteckModus;
    };
    LWPreview->OnDropFiles = [this](QObject *, const QStringList &Dateien, const TPoint &Pos) {
        DropFiles(Dateien, Pos);
    };
}

void TFrmMain::CreateMausActions()
{
    QAction *pfad = AddAction("AcEditTextPath", QStringLiteral("Textpfad bearbeiten"),
                              QStringLiteral("Pfad des gebogenen Textes\nbearbeiten"));
    QAction *rechteck = AddAction("AcEditTextRect", QStringLiteral("Text-Rechteck bearbeiten"));
    // Both actions start switched off and checkable: the check mark shows that a mode is on, and
    // the enabled state tells whether the mode may run at all.
    for (QAction *action : {pfad, rechteck}) {
        action->setCheckable(true);
        action->setEnabled(false);
    }
    connect(pfad, &QAction::triggered, this, [this] { TextModus(true); });
    connect(rechteck, &QAction::triggered, this, [this] { TextModus(false); });
    // A mode is on only while its action is enabled: a field that cannot edit ends it.
    connect(pfad, &QAction::changed, this, [this, pfad] {
        // QAction reports changes of any kind through this signal, the check mark included.
        // Testing the mode flag and the enabled state together makes sure the mode ends just when
        // its action was really switched off.
        if (FTextPfadModus && !pfad->isEnabled())
            TextModusEnde(true);
    });
    connect(rechteck, &QAction::changed, this, [this, rechteck] {
        if (FTextRechteckModus && !rechteck->isEnabled())
            TextModusEnde(false);
    });
    QAction *bild = AddAction("AcEditPasteBild", QStringLiteral("Bild aus Zwischenablage einfügen"),
                              QStringLiteral("Erzeugt ein neues Bild-Objekt\nmit dem Bild in der "
                                             "Zwischenablage"));
    QAction *bilder
        = AddAction("AcEditPasteBilder", QStringLiteral("Bilder aus Zwischenablage einfügen"),
                    QStringLiteral("Erzeugt ein neues Kalenderbilder-Objekt\nmit den Bilder in der "
                                   "Zwischenablage"));
    bild->setEnabled(false);
    bilder->setEnabled(false);
    ErzeugeTextEditoren();
    // The argument chooses between the two pastes: true makes one picture field for each picture,
    // false puts all pictures into a single calendar pictures field.
    connect(bild, &QAction::triggered, this, [this] { PasteBilder(true); });
    connect(bilder, &QAction::triggered, this, [this] { PasteBilder(false); });
}

// Builds the status bar's three parts: the painted status text, which takes the spare width, the
// mouse position, and the group box with the field information. ShowMausPosition and ShowFeldInfos
// test TxtMausX and GBFeldInfo for null and then use the other labels untested, so all of them
// have to be made together here.
void TFrmMain::CreateInfoPanels()
{
    PnStatus = new TStatusPanel(this);
    PnStatus->setObjectName(QStringLiteral("PnStatus"));
    PnStatus->setMinimumWidth(100);
    PnStatus->setFixedHeight(QFontMetrics(font()).height() + 6);
    PnStatus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    statusBar()->addWidget(PnStatus, 1);

    auto *position = new QWidget(this);
    auto *positionZeile = new QHBoxLayout(position);
    positionZeile->setContentsMargins(0, 0, 0, 0);
    positionZeile->addWidget(new QLabel(QStringLiteral("Position (mm)  X: "), position));
    TxtMausX = new QLabel(position);
    TxtMausX->setObjectName(QStringLiteral("TxtMausX"));
    TxtMausX->setMinimumWidth(40);
    positionZeile->addWidget(TxtMausX);
    positionZeile->addWidget(new QLabel(QStringLiteral("Y:"), position));
    TxtMausY = new QLabel(position);
    TxtMausY->setObjectName(QStringLiteral("TxtMausY"));
    TxtMausY->setMinimumWidth(40);
    positionZeile->addWidget(TxtMausY);
    statusBar()->addPermanentWidget(position);

    GBFeldInfo = new QGroupBox(this);
    GBFeldInfo->setObjectName(QStringLiteral("GBFeldInfo"));
    auto *rahmen = new QVBoxLayout(GBFeldInfo);
    rahmen->setContentsMargins(4, 2, 4, 2);
    SWFeldInfo = new QStackedWidget(GBFeldInfo);
    SWFeldInfo->setObjectName(QStringLiteral("SWFeldInfo"));
    auto *einzeln = new QWidget(SWFeldInfo);
    auto *raster = new QGridLayout(einzeln);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setVerticalSpacing(0);
    // Each row carries the addresses of the two label members it fills, so one loop can create,
    // name and place all four pairs.
    const std::tuple<const char *, const char *, const char *, QLabel **, QLabel **> zeilen[] = {
        {"LblArt", "TxtArt", "Art: ", &LblArt, &TxtArt},
        {"LblBereich", "TxtBereich", "in: ", &LblBereich, &TxtBereich},
        {"LblPosition", "TxtPosition", "Position: ", &LblPosition, &TxtPosition},
        {"LblGroesse", "TxtGroesse", "Größe: ", &LblGroesse, &TxtGroesse},
    };
    int32_t reihe = 0;
    for (const auto &[lblName, txtName, caption, lbl, txt] : zeilen) {
        *lbl = new QLabel(QString::fromUtf8(caption), einzeln);
        (*lbl)->setObjectName(QString::fromLatin1(lblName));
        *txt = new QLabel(einzeln);
        (*txt)->setObjectName(QString::fromLatin1(txtName));
        (*txt)->setMinimumWidth(60);
        // Two pairs share a grid row, each pair taking two columns. Index 0 goes to row 0, columns
        // 0 and 1; index 1 to row 0, columns 2 and 3; index 2 starts row 1 at column 0 again, and
        // index 3 follows in columns 2 and 3.
        raster->addWidget(*lbl, reihe / 2, (reihe % 2) * 2);
        raster->addWidget(*txt, reihe / 2, (reihe % 2) * 2 + 1);
        ++reihe;
    }
    // The order of adding fixes the page numbers ShowFeldInfos switches between: 0 for the details
    // of one field, 1 for the list of several.
    SWFeldInfo->addWidget(einzeln);
    LBFelder = new QListWidget(SWFeldInfo);
    LBFelder->setObjectName(QStringLiteral("LBFelder"));
    // Two lines of information or of the list, whichever page shows.
    LBFelder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    SWFeldInfo->setFixedHeight(2 * QFontMetrics(font()).height() + 8);
    SWFeldInfo->addWidget(LBFelder);
    rahmen->addWidget(SWFeldInfo);
    // The status bar keeps the height of its two lines of information.
    GBFeldInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    statusBar()->addPermanentWidget(GBFeldInfo);
    // FEditHelper does not exist yet when FormCreateMaus gets here. ShowFeldInfos then counts no
    // selected fields and leaves the labels empty and greyed.
    ShowFeldInfos();
}

// Gives the editing and guide-line code its way back into this window: they call these functions
// instead of the window itself. The functions capture this and read members such as FPreviewUpdate
// and FCursorNr when called, so they report the state of that moment.
void TFrmMain::SetEditHooks()
{
    TEditHelperHooks hooks;
    hooks.ChangeFeld = [this](TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit, bool DoMark) {
        ChangeFeld(Feld, ClearSelBuffer, DoEdit, DoMark);
    };
    hooks.CheckItems = [this] {
        CheckItems();
    };
    hooks.Repaint = [this] {
        Repaint();
    };
    hooks.PreviewUpdate = [this] {
        return FPreviewUpdate;
    };
    hooks.PageView = [this] {
        return LWPreview;
    };
    hooks.StartMoving = [this](bool Mouse) {
        FPainter->StartMoving(Mouse);
    };
    hooks.StartSizing = [this](bool Mouse) {
        FPainter->StartSizing(Mouse);
    };
    hooks.UpdateSizing = [this] {
        FPainter->UpdateSizing();
    };
    SetEditHelperHooks(std::move(hooks));

    TFuehrungslinienHooks linien;
    // Each guide-line hook asks UndoRedo() anew and records nothing when there is no undo list, so
    // lines can still be changed without one.
    linien.AddUndoGuidelineChanged
        = [](const QString &Aktion, int32_t SeitenNr, const TFuehrungslinie &Linie) {
              if (TUndoRedo *undo = UndoRedo())
                  undo->AddUndoGuidelineChanged(Aktion, SeitenNr, true, Linie);
          };
    linien.AddUndoGuidelineNew = [](int32_t SeitenNr, const TFuehrungslinie &Linie) {
        if (TUndoRedo *undo = UndoRedo())
            // The line is the active one already; which was active before is not known here.
            undo->AddUndoGuidelineNew(SeitenNr, 0, true, Linie);
    };
    linien.AddUndoGuidelineDeleted = [](int32_t SeitenNr, const TFuehrungslinie &Linie) {
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoGuidelineDeleted(SeitenNr, Linie.ID(), true, Linie);
    };
    linien.StartLineMoving = [this] {
        FPainter->StartLineMoving();
    };
    linien.EndLineMoving = [this] {
        FPainter->EndLineMoving();
    };
    linien.Repaint = [this] {
        Repaint();
    };
    linien.LayoutChanged = [] {
        SetLayoutGeaendert(true);
    };
    linien.SetCursor = [this](int32_t Nr) {
        SetCursorNr(Nr);
    };
    // Answers with the number and not with the widget's cursor, because the number is what the
    // mouse code compares and what SetCursorNr takes back.
    linien.CursorNr = [this] {
        return FCursorNr;
    };
    SetFuehrungslinienHooks(std::move(linien));

    // The painter gets a function instead of a pointer, so it asks for the current guide lines
    // each time and holds no pointer of its own to lines that may be exchanged.
    FPainter->AktFuehrungslinien = [] {
        return AktFuehrungslinien();
    };
}

void TFrmMain::AddUndoFeldNeu(const QString &Text, TFeldBasis *Feld)
{
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoNew(Text, Feld, true);
}

// The callers in the mouse and drop code record the step before they touch the field, so that it
// can hold the state to return to. A new change to a field needs this call first, too.
void TFrmMain::AddUndoFeldGeaendert(const QString &Text, TFeldBasis *Feld)
{
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoChanged(Text, Feld, true);
}

// ----- Cursor and shown information -----

void TFrmMain::SetCursorNr(int32_t Nr)
{
    // The number is more than a picture: the mouse and key code read it as state. crDrag means a
    // field is about to be drawn, crHandPoint that Ctrl is held over a field, crHand that the
    // pointer is on a rotated field's grip. It is therefore kept even when there is no page view.
    FCursorNr = Nr;
    if (LWPreview)
        LWPreview->SetCursor(CursorVon(Nr));
}

// Chooses the cursor from FHitArea, which the caller must have brought up to date. MouseDown
// matters just for rotated fields, where it decides between the open and the closed hand.
void TFrmMain::UpdateHitCursor(bool MouseDown)
{
    const TFeldBasis *feld = AktFeld();
    if (FHitArea == haNoHit) {
        // crDrag stays, since it announces a field about to be drawn and must not vanish because
        // the pointer is over an empty place.
        if (FCursorNr != crDrag)
            SetCursorNr(crDefault);
        return;
    }
    // The straight size arrows would point in the wrong direction on a turned field, so its sizing
    // grips get a hand instead. The centre and the rotation grip look the same as on an unturned
    // field.
    if (feld && feld->Rotated()) {
        switch (FHitArea) {
        case haCenter:
            SetCursorNr(crSizeAll);
            break;
        case haRotate:
            SetCursorNr(crRotate);
            break;
        case haFixed:
            SetCursorNr(crDefault);
            break;
        default:
            SetCursorNr(MouseDown ? crHandZu : crHand);
            break;
        }
        return;
    }
    switch (FHitArea) {
    case haTLeft:
    case haBRight:
        SetCursorNr(crSizeNWSE);
        break;
    case haTop:
    case haBottom:
        SetCursorNr(crSizeNS);
        break;
    case haTRight:
    case haBLeft:
        SetCursorNr(crSizeNESW);
        break;
    case haLeft:
    case haRight:
        SetCursorNr(crSizeWE);
        break;
    case haCenter:
        SetCursorNr(crSizeAll);
        break;
    case haRotate:
        SetCursorNr(crRotate);
        break;
    default:
        SetCursorNr(crDefault);
        break;
    }
}

// Shows one of three states: two or more selected fields as a list, exactly one as its details,
// and anything else as empty, greyed labels. It may be called before the panels or the helper
// exist.
void TFrmMain::ShowFeldInfos()
{
    if (!GBFeldInfo)
        return;
    // The layer lists name their fields by position: they follow every change shown here.
    if (FFrmFeldInspektor)
        FFrmFeldInspektor->UpdateInfos();
    const int32_t anzahl = FEditHelper ? FEditHelper->SelCount() : 0;
    if (anzahl >= 2) {
        GBFeldInfo->setTitle(QString::number(anzahl) + QStringLiteral(" Felder ausgewählt:"));
        TStrings liste;
        FEditHelper->GetSelected(liste);
        LBFelder->clear();
        for (int32_t i = 0; i < liste.Count(); ++i)
            LBFelder->addItem(liste.Strings(i));
        SWFeldInfo->setCurrentIndex(1);
        return;
    }
    GBFeldInfo->setTitle(QStringLiteral("Aktuelles Objekt:"));
    SWFeldInfo->setCurrentIndex(0);
    const TFeldBasis *feld = AktFeld();
    // The details need the single selected field to be the current one as well; otherwise they
    // would describe a field other than the selected one. The count of 1 is tested first and also
    // guarantees that FEditHelper exists when it is used.
    const bool zeigen = anzahl == 1 && feld && FEditHelper->GetSelItem(0) == feld;
    if (zeigen) {
        // Positions and sizes are divided by 10 to give millimetres: a width of 1234 shows as
        // "123,4".
        TxtArt->setText(feld->GetTypeName());
        TxtBereich->setText(feld->Bereich() ? feld->Bereich()->FName : QString());
        TxtPosition->setText(Zahl1(feld->AbsPosX() / 10.0) + QStringLiteral(" / ")
                             + Zahl1(feld->AbsPosY() / 10.0));
        TxtGroesse->setText(Zahl1(feld->Width() / 10.0) + QStringLiteral(" × ")
                            + Zahl1(feld->Height() / 10.0));
    } else {
        for (QLabel *txt : {TxtArt, TxtBereich, TxtPosition, TxtGroesse})
            txt->clear();
    }
    for (QLabel *lbl : {LblArt, LblBereich, LblPosition, LblGroesse})
        lbl->setEnabled(zeigen);
}

// X and Y are page coordinates in tenths of a millimetre, so 1055 shows as "105,5". The numbers
// keep the normal text colour inside the current area, or inside the page when there is no area,
// and turn grey outside. The borders count as inside.
void TFrmMain::ShowMausPosition(int32_t X, int32_t Y)
{
    if (!TxtMausX)
        return;
    TxtMausX->setText(Zahl1(X / 10.0));
    TxtMausY->setText(Zahl1(Y / 10.0));
    bool innen = false;
    const TGPPointF punkt {float(X), float(Y)};
    if (const TLayoutBereich *bereich = AktBereich()) {
        const TGPRectF &r = bereich->FPaintRect;
        innen = punkt.X >= r.X && punkt.X <= r.X + r.Width && punkt.Y >= r.Y
            && punkt.Y <= r.Y + r.Height;
    } else if (FAktKalenderSeite) {
        const TGPRectF &r = FAktKalenderSeite->FFullRect;
        innen = punkt.X >= r.X && punkt.X <= r.X + r.Width && punkt.Y >= r.Y
            && punkt.Y <= r.Y + r.Height;
    }
    const QColor farbe = innen ? palette().color(QPalette::WindowText) : QColor(Qt::gray);
    for (QLabel *txt : {TxtMausX, TxtMausY}) {
        // palette() gives a reference that cannot be changed, so a copy takes the colour and is
        // set back on the label.
        QPalette p = txt->palette();
        p.setColor(QPalette::WindowText, farbe);
        txt->setPalette(p);
    }
}

// ----- Hit tests -----

bool TFrmMain::InGezeigtenBereichen(const TFeldBasis *Feld) const
{
    // The area is tested for null before it is compared. Without that, a field that has no area
    // would match FAktBereich2 whenever just one area is shown and that pointer is null.
    return Feld && Feld->Bereich()
        && (Feld->Bereich() == FAktBereich1 || Feld->Bereich() == FAktBereich2);
}

TLayoutBereich *TFrmMain::BereichBei(float X, float Y) const
{
    // The second area has to claim the point; everything else goes to the first, even a point
    // outside both. The result is null when there is no first area and the second does not hold
    // the point, which MakeFeld and PlaceFieldsInRows check.
    if (FAktBereich2 && FAktBereich2->PtIsInBereichRect({X, Y}))
        return FAktBereich2;
    return FAktBereich1;
}

TFeldBasis *TFrmMain::LayerHit(float X, float Y)
{
    // The search stays within the active layer: fields of other layers cannot be hit, and without
    // an active layer nothing is. The first area is asked before the second.
    TLayer *layer = AktiverLayer();
    if (!layer)
        return nullptr;
    TFeldBasis *feld = nullptr;
    if (FAktBereich1)
        feld = layer->IsHit(X, Y, AktFeld(), FAktBereich1);
    if (!feld && FAktBereich2)
        feld = layer->IsHit(X, Y, AktFeld(), FAktBereich2);
    return feld;
}

namespace {

// The current field's grips count as well as its face; a fixed field only by its face.
bool ErweiterterTreffer(const TFeldBasis *Feld, float X, float Y)
{
    const THitArea area = Feld->HitArea(X, Y);
    return area != haNoHit && (area != haFixed || Feld->IsHit(X, Y));
}

} // namespace

// Finds the field under the pointer and prefers the current one to its neighbours. FIsOldHit is
// set on the way and tells whether the field was already selected before this press; LayoutMouseUp
// needs that to decide about the rotation marks.
TFeldBasis *TFrmMain::FindHitFeld(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    TFeldBasis *akt = AktFeld();
    const bool ctrl = Shift.testFlag(ssCtrl);
    if (akt && InGezeigtenBereichen(akt)) {
        // The current field keeps a plain click on its face even where others overlap it. The
        // middle button skips this test, and so does a single left click with Ctrl; for Ctrl the
        // next test then counts the grips as well.
        if (Button != mbMiddle && (!ctrl || FDoppelKlick || Button == mbRight)
            && akt->IsHit(X, Y)) {
            FIsOldHit = true;
            return akt;
        }
        if (ctrl && ErweiterterTreffer(akt, X, Y)) {
            FIsOldHit = true;
            return akt;
        }
    }
    TFeldBasis *feld = LayerHit(X, Y);
    FIsOldHit = feld && feld->Selected();
    return feld;
}

// ----- Mouse -----

bool TFrmMain::UeberUebersicht()
{
    // A docked overview lies beside the page, so just a visible floating one can cover it. When
    // the pointer is over it, the page view gives up the cursor and the mouse here, and the
    // callers return at once. frameGeometry and QCursor::pos are both in screen coordinates for a
    // floating window.
    if (!FFrmFeldInspektor || !FFrmFeldInspektor->isVisible() || !FFrmFeldInspektor->isFloating()
        || !FFrmFeldInspektor->frameGeometry().contains(QCursor::pos()))
        return false;
    SetCursorNr(crDefault);
    ClipCursor(false);
    LWPreview->Preview()->SetMouseCapture(false);
    return true;
}

void TFrmMain::ClampToPage(int32_t &X, int32_t &Y) const
{
    // std::clamp needs its lower bound first and is undefined otherwise, while a page rectangle
    // may have its edges the other way round. With Top 2970 and Bottom 0, the sorted bounds are 0
    // and 2970, and a Y of 3000 becomes 2970.
    const TRect seite = LWPreview->Preview()->PageRect();
    X = std::clamp(X, std::min(seite.Left, seite.Right), std::max(seite.Left, seite.Right));
    Y = std::clamp(Y, std::min(seite.Top, seite.Bottom), std::max(seite.Top, seite.Bottom));
}

void TFrmMain::ClipCursor(bool An)
{
    // The platform cannot confine the pointer: the page view holds the mouse instead, and the
    // positions it reports are kept inside the page.
    TPreview *preview = LWPreview->Preview();
    // FCursorClipped makes repeated calls with the same value do nothing, so the mouse is grabbed
    // and released once for each hold. LayoutMouseMove reads the flag to know when positions must
    // be kept on the page.
    if (An && !FCursorClipped) {
        // Qt lets just a visible widget grab the mouse. The flag is set even without the grab, so
        // the positions are still clamped.
        if (preview->isVisible())
            preview->grabMouse();
        FCursorClipped = true;
    } else if (!An && FCursorClipped) {
        // Releases the mouse just when the page view still holds it, as another widget may have
        // taken it over in the meantime.
        if (QWidget::mouseGrabber() == preview)
            preview->releaseMouse();
        FCursorClipped = false;
    }
}

// Starts each mouse gesture. It settles what is under the pointer and resets the marks of the last
// drag; LayoutMouseMove then carries the gesture on and LayoutMouseUp finishes it. Which case
// applies depends on FNeuesFeld, on the guide lines, and on the cursor and hit area the last mouse
// move left behind.
void TFrmMain::LayoutMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    if (Laedt())
        return;
    if (Button == mbLeft)
        FMouseDown = true;
    if (FTextPfadModus || FTextRechteckModus) {
        FDoppelKlick = false;
        if (Button == mbLeft)
            TextModusDruck(X, Y);
        return;
    }
    if (UeberUebersicht()) {
        FDoppelKlick = false;
        return;
    }
    // LayoutDblClick sets the mark just before this press arrives. The mark lets the press select
    // as usual even while a new field was to be drawn, and keeps it from starting a turn, a hold
    // of the mouse or a menu.
    const bool doppel = FDoppelKlick;
    FGroupSelect = false;
    FSelFrameShown = false;
    FLastMouseX = X;
    FLastMouseY = Y;
    FHitFeld = nullptr;
    TFuehrungslinien *linien = AktFuehrungslinien();
    const int32_t seitenNr = FAktKalenderSeite ? FAktKalenderSeite->FSeitenID : 0;
    TFeldBasis *treffer = nullptr;

    if (FNeuesFeld == ftKeins || doppel) {
        if (AktFeld() && linien && linien->IsHitLinie(float(X), float(Y))) {
            // A guide line lying over the page wins against the current field: the selection is
            // dropped so that the next movement goes to the line and not to the field. With Ctrl
            // the line is told of the press at once.
            FEditHelper->ClearSelBuffer();
            SetAktFeld(nullptr);
            if (Shift.testFlag(ssCtrl))
                linien->Touched(seitenNr, Shift, float(X), float(Y));
            FPreviewUpdate = true;
        } else {
            if (linien && linien->FSichtbar && linien->AktLinie())
                linien->IsHitLinie(float(X), float(Y));
            if (FCursorNr == crHand)
                SetCursorNr(crHandZu);
            // Both marks start as false, so that LayoutMouseUp can tell a plain click from a drag:
            // they become true when MoveOrSize actually changes something.
            FPosOrSizeChanged = false;
            FRotateChanged = false;
            // The cursor tells where the pointer stands. Over a sizing or rotation grip it has
            // another number; no field is searched then, and FHitArea from the last move stays
            // valid for the drag that follows.
            if (FCursorNr == crDefault || FCursorNr == crSizeAll || FCursorNr == crHandPoint) {
                treffer = FindHitFeld(Button, Shift, float(X), float(Y));
                if (treffer) {
                    FOnlyHMove = false;
                    FOnlyVMove = false;
                    // With Shift the release decides whether the field joins or leaves.
                    const bool umschalt = Button == mbLeft && Shift.testFlag(ssShift);
                    // A field not yet selected is selected by the press itself, so the same press
                    // can go on to drag it. One that already belongs to a selection of several is
                    // left as it is, or the selection would be lost before it could be moved as a
                    // whole.
                    if (treffer != AktFeld() && !treffer->Selected() && !umschalt) {
                        SelectHitFeld(treffer, X, Y);
                        FHitFeld = treffer;
                    } else if (treffer == AktFeld()) {
                        FHitArea = treffer->HitArea(float(X), float(Y));
                    }
                    UpdateHitCursor(Button == mbLeft);
                } else if (Button == mbLeft) {
                    // A left press on an empty place drops the selection. It then takes hold of a
                    // guide line if one is there, or else fixes the first corner of a selection
                    // frame, whose other corner follows in LayoutMouseMove.
                    FEditHelper->ClearSelBuffer();
                    SetAktFeld(nullptr);
                    CheckItems();
                    FHitArea = haNoHit;
                    UpdateHitCursor(true);
                    if (linien && linien->IsHitLinie(float(X), float(Y))) {
                        if (Shift.testFlag(ssCtrl))
                            linien->Touched(seitenNr, Shift, float(X), float(Y));
                    } else {
                        FGroupSelect = true;
                        FSelStartX = X;
                        FSelStartY = Y;
                    }
                    FPreviewUpdate = true;
                    ShowFeldInfos();
                }
            } else if (FHitArea == haRotate && !doppel) {
                if (TFeldBasis *feld = AktFeld()) {
                    // FKorrWinkel keeps the field from jumping to the pointer. If it stands at 30
                    // degrees and is gripped at 100, the difference is 70; when the pointer
                    // reaches 110, MoveOrSize sets 110 - 70 = 40, so the field turns by the same
                    // 10 degrees. The undo step is recorded here, before the first turn.
                    feld->FOldAngle = feld->FAngle;
                    FKorrWinkel = AngleToPoint(feld->Center(), TGPPointF {float(X), float(Y)})
                        - feld->Rotate();
                    AddUndoFeldGeaendert(QStringLiteral("Drehung verändert"), feld);
                }
            }
        }
    } else if (Button == mbLeft) {
        FeldNeuAnlegen(X, Y);
        treffer = AktFeld();
    }
    if (!doppel) {
        ClipCursor(Button == mbLeft);
        // The menu is chosen by what the press hit, but ZeigePopup opens it on the release of the
        // right button.
        FPopupMenu = treffer ? PMFeld : PMBlatt;
    }
    // Hands the double click's mark on to its release, which LayoutMouseUp then ignores.
    // FDoppelKlick itself must be false again for the next press.
    FDoppelKlickRelease = doppel;
    FDoppelKlick = false;
    CheckItems();
}

// Makes the field a press begins while FNeuesFeld names a kind. The field is not yet in a layer:
// NeuesFeldFertig puts it there on the release.
void TFrmMain::FeldNeuAnlegen(int32_t X, int32_t Y)
{
    if (TFuehrungslinien *linien = AktFuehrungslinien())
        linien->ClearAktLinie();
    FEditHelper->ClearSelBuffer();
    SetAktFeld(nullptr);
    TLayoutBereich *bereich = BereichBei(float(X), float(Y));
    TFeldBasis *feld = MakeFeld(FNeuesFeld, bereich, float(X), float(Y));
    if (!feld)
        return;
    // A new graphic field takes the metafile the clipboard holds.
    if (auto *grafik = dynamic_cast<TFeldGrafik *>(feld); grafik && ExtClipboard().HasMetafile())
        grafik->LoadFromClipboard();
    FEditHelper->AddSelBuffer(feld, true);
    SetAktFeld(feld);
    MarkenPlatzieren(feld, LWPreview->Preview());
    // The press fixed the top left corner. Naming the bottom right grip as hit lets the drag that
    // follows run through MoveOrSize as ordinary sizing, which draws the field out to its size.
    FHitArea = haBRight;
    FPreviewUpdate = true;
    ShowFeldInfos();
}

// Creates a field of the given kind at a page position and hands it to FFelder, which owns it from
// then on. Callers receive a bare pointer, and delete the field through FFelder if it cannot be
// loaded. Null comes back for a kind that cannot be made, a missing area or a failed creation.
TFeldBasis *TFrmMain::MakeFeld(TFeldType Typ, TLayoutBereich *Bereich, float X, float Y)
{
    const TFeldKlasse *klasse = FeldKlasse(Typ);
    if (!klasse || !klasse->Create || !Bereich)
        return nullptr;
    std::unique_ptr<TFeldBasis> neu = klasse->Create(LWPreview->Preview());
    if (!neu)
        return nullptr;
    // Fields store their position relative to their area: page X 1200 in an area starting at 200
    // gives 1000. The grid corrects the relative position, so this subtraction has to come first.
    float x = X - Bereich->FPaintRect.X;
    float y = Y - Bereich->FPaintRect.Y;
    if (const TGitter *gitter = AktGitter())
        gitter->KorrigierePos(x, y);
    neu->SetBereich(Bereich);
    neu->SetPosX(x);
    neu->SetPosY(y);
    // Marks the field as new, so that MoveOrSize does not start an ordinary sizing step for it.
    // AddNewField takes the mark away from dropped and pasted fields.
    neu->FIstNeu = true;
    neu->CalcRects();
    return FFelder->Add(std::move(neu));
}

void TFrmMain::LayoutMouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    if (Laedt())
        return;
    if (FTextPfadModus || FTextRechteckModus) {
        // A negative X is not a place to remember, so the last real position is kept; the text
        // mode is told of the movement all the same.
        if (X >= 0) {
            FLastMouseX = X;
            FLastMouseY = Y;
        }
        TextModusMaus();
        return;
    }
    if (FCursorClipped)
        ClampToPage(X, Y);
    if (FGroupSelect) {
        // The previous rectangle is passed again before the new one, with the corners saved by the
        // last move. FSelFrameShown keeps the first move from doing so, when no frame has been
        // drawn yet. FLastMouseX and FLastMouseY must therefore be updated after both calls.
        if (FSelFrameShown)
            LWPreview->DrawSelectRect(FSelStartX, FSelStartY, FLastMouseX, FLastMouseY);
        LWPreview->DrawSelectRect(FSelStartX, FSelStartY, X, Y);
        FSelFrameShown = true;
        FLastMouseX = X;
        FLastMouseY = Y;
        return;
    }
    if (UeberUebersicht())
        return;
    LWPreview->Preview()->SetMouseCapture(true);
    ShowMausPosition(X, Y);
    TFeldBasis *feld = AktFeld();
    // With the left button held, the movement belongs to the current field as long as its area is
    // shown. This comes before the guide lines, so a line passed during the drag does not take the
    // mouse over.
    if (Shift.testFlag(ssLeft) && feld && InGezeigtenBereichen(feld)) {
        MoveOrSize(Shift, X, Y);
        return;
    }
    // Guide lines follow the mouse while one of them is dragged, and show their cursor under it.
    TFuehrungslinien *linien = AktFuehrungslinien();
    if (linien && FAktKalenderSeite
        && linien->Touched(FAktKalenderSeite->FSeitenID, Shift, float(X), float(Y)))
        return;
    if (!feld || Shift.testFlag(ssLeft))
        return;
    // While a new field is to be drawn, the grips of the current one are not looked at, and its
    // hit area and cursor stay out of the way.
    if (FNeuesFeld != ftKeins) {
        if (FCursorNr == crHandPoint)
            SetCursorNr(crDrag);
        return;
    }
    // The area found here is what the next press works with: LayoutMouseDown searches anew just
    // for some cursors, and MoveOrSize chooses between moving, sizing and turning by it.
    FHitArea = FEditHelper->HitArea(float(X), float(Y));
    feld->MouseOverHitArea(FHitArea);
    // The pointing hand shows that Ctrl is held over a field. It stays until the pointer leaves
    // the field or keyReleaseEvent notices that Ctrl was let go.
    if (FCursorNr != crHandPoint) {
        if (FHitArea == haCenter && Shift.testFlag(ssCtrl))
            SetCursorNr(crHandPoint);
        else
            UpdateHitCursor(false);
    } else if (FHitArea == haNoHit) {
        UpdateHitCursor(false);
    }
}

// Applies one step of a drag to the selection. Movements are counted from FLastMouseX and
// FLastMouseY, which move along after each applied step, so ChangePos and ChangeSize receive
// differences, while a turn receives the whole angle.
void TFrmMain::MoveOrSize(TShiftState Shift, int32_t X, int32_t Y)
{
    TFeldBasis *feld = AktFeld();
    const bool shift = Shift.testFlag(ssShift);
    int32_t dx = X - FLastMouseX;
    int32_t dy = Y - FLastMouseY;
    if (FHitArea == haCenter && Shift.testFlag(ssCtrl) && FNeuesFeld == ftKeins) {
        // Until an axis is chosen the last position stays at the press, so the distance adds up
        // over several moves. Horizontal wins when both went far enough: 12 across and 30 down
        // gives a horizontal move. The choice holds for the rest of the drag, and the next press
        // on a field clears it.
        if (!FOnlyHMove && !FOnlyVMove) {
            if (std::abs(dx) < AchsenSchwelle && std::abs(dy) < AchsenSchwelle)
                return;
            if (std::abs(dx) >= AchsenSchwelle)
                FOnlyHMove = true;
            else
                FOnlyVMove = true;
        }
        const float mx = FOnlyHMove ? float(dx) : 0.0f;
        const float my = FOnlyVMove ? float(dy) : 0.0f;
        // The preparation has to run once and before the first change. FPosOrSizeChanged is still
        // false just then, and is set after ChangePos.
        if (!FPosOrSizeChanged)
            StartMausMove();
        FEditHelper->ChangePos(mx, my, shift, true, true);
        if (mx != 0 || my != 0)
            FPosOrSizeChanged = true;
        FLastMouseX = X;
        FLastMouseY = Y;
        FPreviewUpdate = true;
        return;
    }
    // A trembling click must not shift a field. The last position is not updated while the
    // threshold holds, so nothing is lost: 4 units do nothing, and at 7 units from the press the
    // field moves by the full 7. Once something has changed, the smallest movement counts.
    if (!FPosOrSizeChanged && !FRotateChanged && std::abs(dx) <= StartSchwelle
        && std::abs(dy) <= StartSchwelle)
        return;
    FLastMouseX = X;
    FLastMouseY = Y;
    if (FHitArea == haRotate) {
        FRotateChanged = true;
        // The angle is worked out afresh from the field's centre and the pointer each time, less
        // the difference taken at the press, so rounding does not add up during the turn.
        FEditHelper->ChangeAngle(AngleToPoint(feld->Center(), TGPPointF {float(X), float(Y)})
                                 - FKorrWinkel);
    } else {
        feld->MouseOverHitArea(haNoHit);
        // A fixed field, or a drag beside every grip, changes nothing and leaves the document as
        // it was.
        if (FHitArea == haNoHit || FHitArea == haFixed)
            return;
        // The first step of a drag prepares it according to its kind. A new field just sets the
        // size flag, which NeuesFeldFertig clears again; a move and a sizing each start their own
        // preparation in the painter and the field.
        if (!FPosOrSizeChanged) {
            if (feld->FIstNeu)
                SetSizeUndoDone(true);
            else if (FHitArea == haCenter)
                StartMausMove();
            else {
                FPainter->StartSizing(true);
                feld->StartSizing(FHitArea);
            }
        }
        FPosOrSizeChanged = true;
        // A field with equal sides follows just one direction of the pointer, the one that went
        // further in the first step; with equal distances it is the vertical one. The other
        // movement is derived from it below.
        if (feld->FGleichseitig && !FOnlyHMove && !FOnlyVMove) {
            if (std::abs(dy) < std::abs(dx))
                FOnlyHMove = true;
            else
                FOnlyVMove = true;
        }
        FHitFeld = feld;
        if (IstEcke(FHitArea)) {
            // At the top left and bottom right corners both sides grow when dx and dy have the
            // same sign; at the other two they grow with opposite signs. A drag of 20 to the right
            // at the top right corner therefore gives dy = -20.
            const int32_t vorzeichen = FHitArea == haTRight || FHitArea == haBLeft ? -1 : 1;
            if (FOnlyHMove)
                dy = vorzeichen * dx;
            else if (FOnlyVMove)
                dx = vorzeichen * dy;
        }
        const TSizeTypeSet kanten = Kanten(FHitArea);
        if (!kanten.IsEmpty())
            FEditHelper->ChangeSize(float(dx), float(dy), kanten, shift, false, true);
        else if (FHitArea == haCenter)
            FEditHelper->ChangePos(float(dx), float(dy), shift, true, true);
    }
    FPreviewUpdate = true;
    ShowFeldInfos();
}

// Prepares the guide lines, the painter and the current field for a move with the mouse.
// MoveOrSize calls it once for each drag, before the first ChangePos; LayoutMouseUp ends it with
// EndObjMoving and EndMoving.
void TFrmMain::StartMausMove()
{
    if (TFuehrungslinien *linien = AktFuehrungslinien())
        linien->StartObjMoving();
    FPainter->StartMoving(true);
    if (TFeldBasis *feld = AktFeld())
        feld->StartMoving();
}

void TFrmMain::ZeigePopup()
{
    // The menu is taken and its mark cleared at once, so one press opens it at most once.
    QMenu *menu = FPopupMenu;
    FPopupMenu = nullptr;
    if (!menu || !menu->isEnabled())
        return;
    // The picture pastes of the sheet's menu place at the pointer; the actions run before the
    // queued reset.
    FAusPopup = menu == PMBlatt;
    // The connection removes itself after its first signal; otherwise each opening of the menu
    // would add another one.
    connect(
        menu, &QMenu::aboutToHide, this,
        [this] { QTimer::singleShot(0, this, [this] { FAusPopup = false; }); },
        Qt::SingleShotConnection);
    // popup returns while the menu is still open, so FAusPopup cannot simply be reset after this
    // line.
    menu->popup(QCursor::pos());
}

void TFrmMain::LayoutMouseLeaving()
{
    // crDrag is kept, so a field still to be drawn keeps its cursor when the pointer comes back.
    if (FCursorNr != crDrag)
        SetCursorNr(crDefault);
    if (TxtMausX) {
        TxtMausX->clear();
        TxtMausY->clear();
    }
}

// Ends the gesture LayoutMouseDown began. A release without any change counts as a click and works
// on the selection or the rotation marks; after a drag it closes the running change, marks the
// document as changed and repaints once.
void TFrmMain::LayoutMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    if (Laedt())
        return;
    if (Button == mbLeft)
        FMouseDown = false;
    if (FTextPfadModus || FTextRechteckModus) {
        Repaint();
        return;
    }
    // The mouse is given back before anything that may open a menu or a dialog, which would
    // otherwise not receive it.
    ClipCursor(false);
    if (UeberUebersicht())
        return;
    const bool doppel = FDoppelKlickRelease;
    FDoppelKlickRelease = false;
    if (Button == mbRight && !doppel) {
        ZeigePopup();
        return;
    }
    if (Button == mbRight || doppel)
        return;
    TFuehrungslinien *linien = AktFuehrungslinien();
    // A guide line that was being dragged takes the release for itself; the fields and their
    // selection are left alone.
    if (linien && linien->EndMoving())
        return;
    bool rahmen = false;
    if (FNeuesFeld == ftKeins) {
        if (linien)
            linien->EndObjMoving();
        FEditHelper->EndSizing();
        FPainter->EndMoving();
        FPainter->EndSizing();
        FEditHelper->UpdateStatus();
        if (!FPosOrSizeChanged && !FRotateChanged && !FGroupSelect) {
            TFeldBasis *treffer = nullptr;
            TFeldBasis *akt = AktFeld();
            if (FHitFeld) {
                // The press made this field the current one; its state before counts.
                treffer = FHitFeld;
            } else if (akt && Shift.testFlag(ssCtrl)
                       && ErweiterterTreffer(akt, float(X), float(Y))) {
                treffer = akt;
                FIsOldHit = true;
            } else {
                treffer = LayerHit(float(X), float(Y));
                FIsOldHit = treffer && treffer->Selected();
            }
            // With Shift, a click adds the field to the selection or takes it out again.
            // LayoutMouseDown left the selection untouched for this, so that membership can still
            // be read here.
            if (treffer && Shift.testFlag(ssShift)) {
                if (FEditHelper->IsInSelBuffer(treffer)) {
                    FEditHelper->DelSelBuffer(treffer);
                } else {
                    // Just the first field of a selection becomes the current one. Those that join
                    // later leave the current field as it was.
                    const bool frisch = AktFeld() == nullptr;
                    FEditHelper->AddSelBuffer(treffer, frisch);
                    MarkenPlatzieren(treffer, LWPreview->Preview());
                    if (frisch)
                        SetAktFeld(treffer);
                }
                ShowFeldInfos();
                CheckItems();
                if (InGezeigtenBereichen(treffer))
                    Repaint();
                FPreviewUpdate = false;
                return;
            }
            if (treffer) {
                // The first click on a field shows it with sizing grips, and a further click
                // switches between those and the rotation marks. A field the press has just
                // selected has FIsOldHit false and so starts without rotation marks. Fixed fields
                // and those that cannot turn are left out of the switching.
                if (!FIsOldHit && InGezeigtenBereichen(treffer)) {
                    treffer->FShowRotMarks = false;
                    MarkenPlatzieren(treffer, LWPreview->Preview());
                    FPreviewUpdate = true;
                } else if (FIsOldHit && treffer->FCanRotate && !treffer->FFixiert) {
                    treffer->FShowRotMarks = !treffer->FShowRotMarks;
                    MarkenPlatzieren(treffer, LWPreview->Preview());
                    FPreviewUpdate = true;
                }
                if (treffer != AktFeld() && !treffer->Selected())
                    SelectHitFeld(treffer, X, Y);
                UpdateHitCursor(false);
            }
        }
        if (FGroupSelect) {
            SelectionFrameEnd();
            rahmen = true;
        }
    }
    if (TFeldBasis *feld = AktFeld()) {
        // ChangeEnd comes before the information is shown, because it may put the fields back
        // within their bounds and so change the position and size to be displayed.
        FEditHelper->ChangeEnd();
        ShowFeldInfos();
        if (FNeuesFeld != ftKeins) {
            NeuesFeldFertig();
        } else if (FPosOrSizeChanged) {
            if (!rahmen)
                if (const auto &hooks = EditHelperHooks(); hooks.UpdateLageGroesse)
                    hooks.UpdateLageGroesse();
            SetMoveUndoDone(false);
            SetSizeUndoDone(false);
            SetLayoutGeaendert(true);
        } else if (FRotateChanged) {
            if (const auto &hooks = EditHelperHooks(); hooks.UpdateLageGroesse)
                hooks.UpdateLageGroesse();
            FRotateChanged = false;
            SetLayoutGeaendert(true);
            // The finished angle becomes the starting angle for the next turn.
            feld->FOldAngle = feld->FAngle;
        }
        CheckItems();
        FPosOrSizeChanged = false;
    }
    FHitFeld = nullptr;
    if (FPreviewUpdate) {
        Repaint();
        FPreviewUpdate = false;
    }
}

void TFrmMain::SelectionFrameEnd()
{
    if (FSelFrameShown)
        LWPreview->DrawSelectRect(FSelStartX, FSelStartY, FLastMouseX, FLastMouseY);
    // The frame may be drawn in any direction, so its corners are sorted. From 500/400 to 200/100
    // it gets left 200, top 100 and a width and height of 300 each.
    const float links = float(std::min(FSelStartX, FLastMouseX));
    const float oben = float(std::min(FSelStartY, FLastMouseY));
    const TGPRectF rahmen {links, oben, float(std::abs(FLastMouseX - FSelStartX)),
                           float(std::abs(FLastMouseY - FSelStartY))};
    TFeldBasis *erstes = nullptr;
    // A press released without a move never showed a frame and selects nothing; the selection was
    // already cleared by the press.
    if (FSelFrameShown) {
        for (int32_t i = 0; i < FFelder->Count(); ++i) {
            TFeldBasis *feld = FFelder->Items(i);
            // Members of a group go with their group.
            if (feld->Gruppe() || !InGezeigtenBereichen(feld) || !feld->IsInRect(rahmen))
                continue;
            FEditHelper->AddSelBuffer(feld, false);
            MarkenPlatzieren(feld, LWPreview->Preview());
            // The first match in the order of FFelder becomes the current field, not the one
            // nearest to where the frame began.
            if (!erstes)
                erstes = feld;
        }
    }
    if (erstes)
        SetAktFeld(erstes);
    FEditHelper->ShowMarks();
    FGroupSelect = false;
    FSelFrameShown = false;
    FPreviewUpdate = true;
    ShowFeldInfos();
    CheckItems();
}

// Completes a field drawn with the mouse: it joins the active layer, is painted, gets its
// properties from the dialog, and the window returns to selecting. The caller must have a current
// field, since it is used here without a test.
void TFrmMain::NeuesFeldFertig()
{
    TFeldBasis *feld = AktFeld();
    // The index is asked first so that a field already in the layer is not entered a second time.
    if (TLayer *layer = AktiverLayer(); layer && layer->IndexOfFeld(feld) < 0)
        layer->AddFeld(feld);
    Repaint();
    SetStatusText(QStringLiteral("Neues Objekt ~") + feld->GetTypeName()
                  + QStringLiteral("~: Eigenschaften festlegen."));
    SetSizeUndoDone(false);
    SetLayoutGeaendert(true);
    EigenschaftenEinklappen();
    DoEigenschaften(-1);
    // The current field is asked for again and not taken from feld, because the dialog may have
    // left another one or none as current.
    if (const TFeldBasis *akt = AktFeld())
        SetStatusText(akt->StatusText());
    SetAuswahlmodus();
}

void TFrmMain::LayoutDblClick()
{
    if (Laedt() || FTextPfadModus || FTextRechteckModus)
        return;
    // The press that follows belongs to the double click.
    FDoppelKlick = true;
    // The double click's hook brings no position, so the pointer is read from the screen and
    // converted through the page view into page units.
    const QPoint punkt = LWPreview->Preview()->mapFromGlobal(QCursor::pos());
    const float x = float(LWPreview->Preview()->MouseXToMM(punkt.x()));
    const float y = float(LWPreview->Preview()->MouseYToMM(punkt.y()));
    if (FHitArea == haNoHit)
        return;
    TFeldBasis *treffer = AktTrefferFeld();
    if (!treffer)
        treffer = LayerHit(x, y);
    if (treffer && treffer != AktFeld()) {
        FEditHelper->ClearSelBuffer();
        FEditHelper->AddSelBuffer(treffer, true);
        SetAktFeld(treffer);
    }
    // The dialog shows the default cursor; the page view's number follows.
    DoEigenschaften(-1);
    SetCursorNr(crDefault);
}

// Makes Feld the whole selection and finds out which part of it lies under the pointer. The page
// is not painted here: FPreviewUpdate leaves that to the release of the button.
void TFrmMain::SelectHitFeld(TFeldBasis *Feld, int32_t X, int32_t Y)
{
    FEditHelper->ClearSelBuffer();
    SetAktFeld(nullptr);
    FEditHelper->AddSelBuffer(Feld, true);
    SetAktFeld(Feld);
    Feld->SetSelected(true);
    MarkenPlatzieren(Feld, LWPreview->Preview());
    // The marks must be placed before this question, or the field's new grips would not answer it.
    FHitArea = Feld->HitArea(float(X), float(Y));
    if (!Feld->Rotated() && FHitArea != haRotate)
        UpdateHitCursor(FMouseDown);
    FPreviewUpdate = true;
    ShowFeldInfos();
}

// Selects a field on behalf of other parts of the program, such as the object overview and the Tab
// keys. ClearSelBuffer makes it the whole selection; without it the field is added, or taken out
// if it was already in. DoEdit opens the properties, DoMark places the marks and paints.
void TFrmMain::ChangeFeld(TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit, bool DoMark)
{
    if (!Feld)
        return;
    // The field is current already, so the selection stays as it is and at most the dialog opens.
    if (ClearSelBuffer && Feld == AktFeld()) {
        if (DoEdit) {
            DoEigenschaften(-1);
            SetCursorNr(crDefault);
        }
        return;
    }
    const bool gezeigt = Feld->Seite() == FAktKalenderSeite;
    if (!ClearSelBuffer && FEditHelper->IsInSelBuffer(Feld)) {
        FEditHelper->DelSelBuffer(Feld);
        if (DoMark && gezeigt)
            Repaint();
        ShowFeldInfos();
        CheckItems();
        return;
    }
    FEditHelper->AddSelBuffer(Feld, ClearSelBuffer);
    SetAktFeld(Feld);
    // A field on another page brings its page into view. The cast lets pages of another type pass
    // without a change of page.
    if (!gezeigt)
        if (auto *seite = dynamic_cast<TKalenderSeite *>(Feld->Seite()))
            ShowSeite(seite);
    Feld->SetSelected(true);
    // The page is compared again and gezeigt is not reused, because ShowSeite may just have
    // changed it.
    if (DoMark && Feld->Seite() == FAktKalenderSeite) {
        MarkenPlatzieren(Feld, LWPreview->Preview());
        Repaint();
    }
    ShowFeldInfos();
    CheckItems();
    if (DoEdit) {
        DoEigenschaften(-1);
        SetCursorNr(crDefault);
    }
}

// Switches to drawing a field of this kind with the next left press. ftKeins goes back to
// selecting, and the cursor passed with it is ignored.
void TFrmMain::SetNeuesFeld(TFeldType Typ, int32_t Cursor)
{
    FNeuesFeld = Typ;
    SetCursorNr(Typ == ftKeins ? crDefault : Cursor);
}

// ----- Keys -----

void TFrmMain::keyPressEvent(QKeyEvent *Event)
{
    if (Laedt())
        return;
    if (FTextPfadModus || FTextRechteckModus) {
        TextModusTaste(Event, true);
        return;
    }
    const int key = Event->key();
    const Qt::KeyboardModifiers mods = Event->modifiers();
    if (key == Qt::Key_Control) {
        // Over the middle of a field, Ctrl turns the move cursor into the pointing hand. That
        // number also lets LayoutMouseDown search for a hit field.
        if (FCursorNr == crSizeAll)
            SetCursorNr(crHandPoint);
        FCtrlDown = true;
    } else if (key == Qt::Key_Shift) {
        TFuehrungslinien *linien = AktFuehrungslinien();
        // The guide lines are asked first and may claim the Shift key. The hint about sizing with
        // the arrow keys appears just when they do not, no move or sizing is under way, and
        // something is selected.
        const bool linieNimmt = linien && linien->ShiftKeyDown();
        if (!MoveUndoDone() && !SizeUndoDone() && !linieNimmt && FEditHelper->SelCount() > 0)
            SetStatusText(QStringLiteral("~Umschalt~: ") + FEditHelper->SelectedObjekte()
                          + QStringLiteral(" mit Pfeiltasten Größe verändern. ~Klick~ auf Objekt "
                                           "erweitert Auwahl bzw. entfernt Objekt daraus."));
        FShiftDown = true;
    }
    // Only presses no control took reach the form: Delete in an input stays there.
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (FCursorNr == crHandPoint && !ctrl) {
        QMainWindow::keyPressEvent(Event);
        return;
    }
    if (key == Qt::Key_Delete) {
        TFuehrungslinien *linien = AktFuehrungslinien();
        const int32_t seitenNr = FAktKalenderSeite ? FAktKalenderSeite->FSeitenID : 0;
        // An active guide line is deleted before any field. Just when there was none to delete
        // does the ordinary delete action run, after which the hit area and the cursor no longer
        // refer to a field.
        if (!(linien && linien->DeleteAktLinie(seitenNr))) {
            Action("AcEditDelete")->trigger();
            FHitArea = haNoHit;
            SetCursorNr(crDefault);
        }
        ShowFeldInfos();
        return;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && ctrl) {
        if (TLayer *layer = AktiverLayer()) {
            // Qt reports Shift+Tab as a key of its own, Backtab. Testing the modifier too covers a
            // plain Tab key that arrives with Shift.
            const bool zurueck = key == Qt::Key_Backtab || mods.testFlag(Qt::ShiftModifier);
            if (TFeldBasis *feld = zurueck ? layer->Prev(AktFeld()) : layer->Next(AktFeld()))
                ChangeFeld(feld, true, false, true);
        }
        return;
    }
    QMainWindow::keyPressEvent(Event);
}

void TFrmMain::keyReleaseEvent(QKeyEvent *Event)
{
    if (Laedt())
        return;
    if (FTextPfadModus || FTextRechteckModus) {
        TextModusTaste(Event, false);
        return;
    }
    const int key = Event->key();
    const Qt::KeyboardModifiers mods = Event->modifiers();
    if (key == Qt::Key_Control)
        FCtrlDown = false;
    if (key == Qt::Key_Shift) {
        FShiftDown = false;
        TFuehrungslinien *linien = AktFuehrungslinien();
        if (!(linien && linien->ShiftKeyUp()))
            FEditHelper->UpdateStatus();
    }
    FPainter->KeyUp(key, ShiftStateOf(mods, Qt::NoButton));
    // With Ctrl gone the pointing hand has lost its meaning, so the cursor goes back to what the
    // last known hit area asks for.
    if (FCursorNr == crHandPoint && !mods.testFlag(Qt::ControlModifier)) {
        if (FNeuesFeld != ftKeins)
            SetCursorNr(crDefault);
        else
            UpdateHitCursor(false);
    } else if (key != Qt::Key_Delete && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        // A run of arrow keys ends with its modifier; the end may put the fields back within
        // their bounds, which the information panel shows as after a drag.
        FEditHelper->ChangeEnd();
        if (key == Qt::Key_Control || key == Qt::Key_Shift)
            ShowFeldInfos();
        if (FPreviewUpdate) {
            Repaint();
            FPreviewUpdate = false;
        }
    }
    QMainWindow::keyReleaseEvent(Event);
}

// ----- Dropped files and pasted pictures -----

void TFrmMain::AddNewField(TFeldBasis *Feld, const QString &Text)
{
    // Finishes a field made by dropping or pasting, after its files have been loaded. It gets the
    // standard size, joins the active layer and is then recorded for undo, so the recorded step
    // refers to the complete field.
    Feld->SetWidth(NeueFeldGroesse);
    Feld->SetHeight(NeueFeldGroesse);
    Feld->CalcRects();
    SetAktFeld(Feld);
    if (TLayer *layer = AktiverLayer(); layer && layer->IndexOfFeld(Feld) < 0)
        layer->AddFeld(Feld);
    Feld->FIstNeu = false;
    AddUndoFeldNeu(Text, Feld);
    Repaint();
    // Lets the new field appear while a longer run goes on. Mouse and key events are held back, so
    // the user cannot change the selection or the page between two fields.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Places one field for each file from left to right, starting at X and Y, and returns those that
// were made. When the bottom margin is reached the remaining files are left out. The starting
// point itself is not checked against the margins.
std::vector<TFeldBasis *> TFrmMain::PlaceFieldsInRows(TFeldType Typ,
                                                      const QStringList &Dateien,
                                                      TLayoutBereich *Bereich,
                                                      float X,
                                                      float Y,
                                                      const QString &UndoText)
{
    std::vector<TFeldBasis *> gemacht;
    if (!Bereich)
        return gemacht;
    const TGPRectF &flaeche = Bereich->FPaintRect;
    const float rechts = flaeche.X + flaeche.Width - Bereich->FRndRechts;
    const float unten = flaeche.Y + flaeche.Height - Bereich->FRndUnten;
    const float links = flaeche.X + Bereich->FRndLinks;
    float x = X;
    float y = Y;
    for (const QString &datei : Dateien) {
        TFeldBasis *feld = MakeFeld(Typ, Bereich, x, y);
        // Kind and area are the same for all files, so when one field cannot be made the others
        // could not be either. A file that fails to load is merely skipped, and the next one takes
        // its place.
        if (!feld)
            break;
        if (!Lade(*feld, {datei})) {
            FFelder->Delete(feld);
            continue;
        }
        AddNewField(feld, UndoText);
        gemacht.push_back(feld);
        if (FrmStatus)
            FrmStatus->OneStep();
        const float breite = float(RoundInt(feld->Width()));
        const float hoehe = feld->Height();
        x += breite + ReihenAbstand;
        // The field just placed stands for the size of the next one. With fields of 500, a start
        // at 100 and a right limit of 1900, they go to 100, 610 and 1120; the next would end at
        // 1630 + 500 = 2130 and so starts a new row at the left margin, 510 lower.
        if (x + breite > rechts) {
            x = links;
            y += hoehe + ReihenAbstand;
            if (y + hoehe > unten)
                break;
        }
    }
    return gemacht;
}

// Selects the last field added and shows it as after drawing one. With null, when nothing was
// made, the selection stays and the document is not marked as changed.
void TFrmMain::NachEinfuegen(TFeldBasis *Letztes)
{
    if (!Letztes)
        return;
    FEditHelper->ClearSelBuffer();
    FEditHelper->AddSelBuffer(Letztes, true);
    SetAktFeld(Letztes);
    MarkenPlatzieren(Letztes, LWPreview->Preview());
    FHitArea = haBRight;
    FPreviewUpdate = true;
    ShowFeldInfos();
    Repaint();
    // The page has just been painted, so the mark is taken back; otherwise the next release of a
    // button would paint it again without need.
    FPreviewUpdate = false;
    SetLayoutGeaendert(true);
    CheckItems();
}

// Sorts dropped files into pictures and metafiles, drops the unusable ones and then decides by the
// place: files over a field go to DropOnField, files over an empty place make new fields. Both
// lists may be empty after the checks, and then nothing happens.
void TFrmMain::DropFiles(const QStringList &Dateien, const TPoint &Pos)
{
    if (FTextPfadModus || FTextRechteckModus)
        return;
    QStringList bilder;
    QStringList grafiken;
    if (!SplitDroppedFiles(Dateien, bilder, grafiken))
        return;
    bilder = BrauchbareBilder(bilder, this);
    grafiken = BrauchbareGrafiken(grafiken);
    if (bilder.isEmpty() && grafiken.isEmpty())
        return;
    const float x = float(Pos.X);
    const float y = float(Pos.Y);
    TLayoutBereich *bereich = BereichBei(x, y);
    TFeldBasis *ziel = nullptr;
    // The current field is asked first, as with the mouse, so it receives the files even where
    // another field overlaps it.
    if (TFeldBasis *akt = AktFeld(); akt && InGezeigtenBereichen(akt) && akt->IsHit(x, y))
        ziel = akt;
    else
        ziel = LayerHit(x, y);
    if (ziel) {
        DropOnField(ziel, bilder, grafiken);
        return;
    }
    // Nothing is asked for what could not be made.
    if (!bilder.isEmpty() && !Herstellbar(ftBild) && !Herstellbar(ftKalBilder))
        bilder.clear();
    if (bilder.isEmpty() && !Herstellbar(ftGrafik))
        return;
    TFeldBasis *letztes = nullptr;
    // Pictures take precedence: when at least one usable picture is left, the metafiles dropped
    // with it make no fields. The files are loaded before AddNewField, so a failed one leaves
    // neither an undo step nor an entry in the layer.
    if (bilder.size() == 1) {
        if (TFeldBasis *feld = MakeFeld(ftBild, bereich, x, y)) {
            if (Lade(*feld, bilder)) {
                AddNewField(feld, QStringLiteral("hinzugefügt"));
                letztes = feld;
            } else {
                FFelder->Delete(feld);
            }
        }
    } else if (bilder.size() > 1) {
        switch (DlgDropBilder().ExecuteParams({int32_t(bilder.size())})) {
        case 1: {
            if (FrmStatus)
                FrmStatus->ShowStatus(
                    QString::asprintf("%d Bild-Objekte erzeugen ...", int(bilder.size())),
                    int32_t(bilder.size()));
            const auto felder
                = PlaceFieldsInRows(ftBild, bilder, bereich, x, y, QStringLiteral("hinzugefügt"));
            if (!felder.empty())
                letztes = felder.back();
            break;
        }
        case 2: {
            // The message names at most twelve pictures: with 20 dropped files it says 12, with 5
            // it says 5.
            if (FrmStatus)
                FrmStatus->ShowStatus(
                    QString::asprintf("%d Bilder in Kalenderbilder-Objekt einfügen ...",
                                      int(std::min<qsizetype>(bilder.size(), 12))),
                    false);
            if (TFeldBasis *feld = MakeFeld(ftKalBilder, bereich, x, y)) {
                if (Lade(*feld, bilder)) {
                    FEditHelper->AddSelBuffer(feld, true);
                    AddNewField(feld, QStringLiteral("hinzugefügt"));
                    letztes = feld;
                } else {
                    FFelder->Delete(feld);
                }
            }
            break;
        }
        default:
            break;
        }
    } else if (grafiken.size() == 1) {
        if (TFeldBasis *feld = MakeFeld(ftGrafik, bereich, x, y)) {
            if (Lade(*feld, grafiken)) {
                AddNewField(feld, QStringLiteral("hinzugefügt"));
                letztes = feld;
            } else {
                FFelder->Delete(feld);
            }
        }
    } else {
        if (FrmStatus)
            FrmStatus->ShowStatus(
                QString::asprintf("%d Grafik-Objekte einfügen ...", int(grafiken.size())),
                int32_t(grafiken.size()));
        const auto felder
            = PlaceFieldsInRows(ftGrafik, grafiken, bereich, x, y, QStringLiteral("hinzugefügt"));
        if (!felder.empty())
            letztes = felder.back();
    }
    if (FrmStatus)
        FrmStatus->hide();
    NachEinfuegen(letztes);
}

// Gives the files to the field they were dropped on and returns whether it changed. A calendar
// pictures field takes all of them, pictures before metafiles; the other kinds use just the first
// suitable file.
bool TFrmMain::DropOnField(TFeldBasis *Ziel, const QStringList &Bilder, const QStringList &Grafiken)
{
    const bool kannLaden = HatLader(Ziel->FeldType());
    bool geaendert = false;
    if (auto *kal = dynamic_cast<TFeldKalBilder *>(Ziel)) {
        QStringList alle = Bilder;
        alle.append(Grafiken);
        if (!DropOnKalBilder(*kal, alle))
            return false;
        geaendert = true;
    } else if (Ziel->FeldType() == ftGrafik && !Grafiken.isEmpty()) {
        // The order of the tests keeps the question from appearing in vain: first there must be a
        // loader, then an empty field is filled without asking, and just a field that already
        // holds an image leads to the dialog.
        if (kannLaden
            && (!Ziel->HasImage()
                || DlgErsetzen(true).ExecuteParams({QFileInfo(Grafiken.first()).fileName()})
                    == mrYes)) {
            AddUndoFeldGeaendert(QStringLiteral("Grafik ersetzt"), Ziel);
            geaendert = Lade(*Ziel, {Grafiken.first()});
        }
    } else if (!Bilder.isEmpty()) {
        if (Ziel->FeldType() == ftBild) {
            if (kannLaden
                && (!Ziel->HasImage()
                    || DlgErsetzen(false).ExecuteParams({QFileInfo(Bilder.first()).fileName()})
                        == mrYes)) {
                AddUndoFeldGeaendert(QStringLiteral("Bild ersetzt"), Ziel);
                geaendert = Lade(*Ziel, {Bilder.first()});
            }
        } else if (CanBeFilled(Ziel->FeldType()) && Ziel->HasFilling()) {
            if (DlgNeueFuellung().Execute() == mrYes) {
                AddUndoFeldGeaendert(QStringLiteral("Füllung duch Bild ersetzt"), Ziel);
                Ziel->NewFilling(Bilder.first());
                geaendert = true;
            }
        }
    }
    if (geaendert) {
        Ziel->FreeShowBitmap();
        Repaint();
        SetLayoutGeaendert(true);
        CheckItems();
    }
    return geaendert;
}

// Fills a calendar pictures field and returns true when at least one file was taken. Dateien must
// not be empty, as its first entry is read at once; DropFiles makes sure of that by returning
// before when no usable file is left.
bool TFrmMain::DropOnKalBilder(TFeldKalBilder &Ziel, const QStringList &Dateien)
{
    // Files named by their month go to their months.
    if (TFeldKalBilder::IsIndexed(Dateien.first())) {
        AddUndoFeldGeaendert(QStringLiteral("Bilder eingefügt"), &Ziel);
        return Ziel.LoadFromFiles(Dateien) > 0;
    }
    Ziel.SetSelected(true);
    std::vector<int32_t> frei;
    Ziel.GetUnusedMonths(frei);
    // An empty field is filled without a question. Otherwise the answer shapes the list of
    // positions: cleared, it stands for all of them, and unchanged it limits the files to the free
    // ones.
    if (!Ziel.Empty()) {
        switch (DlgBilderErsetzen().ExecuteParams({TFeldKalBilder::ShowUsed(frei)})) {
        case BilderAlleErsetzen:
            frei.clear();
            break;
        case BilderNurFreie:
            // With every position taken there is nothing to fill; an empty list would mean
            // all of them.
            if (frei.empty())
                return false;
            break;
        default:
            return false;
        }
    }
    AddUndoFeldGeaendert(QStringLiteral("Bilder eingefügt"), &Ziel);
    return Ziel.LoadFromFiles(Dateien, frei) > 0;
}

// Einzeln makes a picture field for each picture, otherwise one calendar pictures field takes them
// all. The place depends on how the paste was called: from the sheet's menu at the pointer, else
// inside the current field's area or, without one, the first shown area.
void TFrmMain::PasteBilder(bool Einzeln)
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    if (!daten)
        return;
    TLayoutBereich *bereich = nullptr;
    float x = 0;
    float y = 0;
    if (FAusPopup) {
        x = float(FLastMouseX);
        y = float(FLastMouseY);
        bereich = BereichBei(x, y);
    } else {
        const TFeldBasis *akt = AktFeld();
        bereich = akt && akt->Bereich() ? akt->Bereich() : FAktBereich1;
        if (!bereich)
            return;
        if (Einzeln) {
            // A single picture goes to the top left corner within the margins. A calendar pictures
            // field is centred instead: in an area 2100 wide it starts (2100 - 500) / 2 = 800 from
            // the left edge.
            x = bereich->FPaintRect.X + bereich->FRndLinks;
            y = bereich->FPaintRect.Y + bereich->FRndOben;
        } else {
            x = bereich->FPaintRect.X + (bereich->FPaintRect.Width - NeueFeldGroesse) / 2;
            y = bereich->FPaintRect.Y + (bereich->FPaintRect.Height - NeueFeldGroesse) / 2;
        }
    }
    FAusPopup = false;
    if (!Herstellbar(Einzeln ? ftBild : ftKalBilder))
        return;
    QStringList dateien;
    for (const QUrl &url : daten->urls())
        if (url.isLocalFile())
            dateien.append(url.toLocalFile());
    QStringList bilder;
    QStringList grafiken;
    SplitDroppedFiles(dateien, bilder, grafiken);
    bilder = BrauchbareBilder(bilder, this);
    TFeldBasis *letztes = nullptr;
    if (Einzeln) {
        // Image data in the clipboard comes before files named there, so a clipboard offering both
        // makes one field from the image.
        if (daten->hasImage()) {
            const QImage bild = qvariant_cast<QImage>(daten->imageData());
            // Four bytes are reckoned for each pixel. The product is taken in 64 bits, since large
            // sides would overflow 32: an image of 16384 by 16384 comes to exactly 1073741824 and
            // still passes, anything larger is refused.
            if (bild.isNull() || int64_t(bild.width()) * bild.height() * 4 > MaxBildBytes)
                return;
            if (TFeldBasis *feld = MakeFeld(ftBild, bereich, x, y)) {
                if (Lade(*feld, {}, bild)) {
                    AddNewField(feld, QStringLiteral("neu (aus Zwischenablage)"));
                    letztes = feld;
                } else {
                    FFelder->Delete(feld);
                }
            }
        } else if (!bilder.isEmpty()) {
            if (bilder.size() > 1
                && DlgPasteBilder().ExecuteParams({int32_t(bilder.size()), int32_t(bilder.size())})
                    != mrYes)
                return;
            if (FrmStatus)
                FrmStatus->ShowStatus(QString::asprintf("%d neue Bild-Objekte aus Zwischenablage "
                                                        "einfügen ...",
                                                        int(bilder.size())),
                                      int32_t(bilder.size()));
            const auto felder = PlaceFieldsInRows(ftBild, bilder, bereich, x, y,
                                                  QStringLiteral("neu (aus Zwischenablage)"));
            if (!felder.empty())
                letztes = felder.back();
        }
    } else if (!bilder.isEmpty()) {
        if (FrmStatus)
            FrmStatus->ShowStatus(
                QString::asprintf("%d Bilder aus Zwischenablage einfügen ...", int(bilder.size())),
                false);
        if (TFeldBasis *feld = MakeFeld(ftKalBilder, bereich, x, y)) {
            if (Lade(*feld, bilder)) {
                FEditHelper->AddSelBuffer(feld, true);
                AddNewField(feld, QStringLiteral("neu (aus Zwischenablage)"));
                letztes = feld;
            } else {
                FFelder->Delete(feld);
            }
        }
    }
    if (FrmStatus)
        FrmStatus->hide();
    NachEinfuegen(letztes);
}

} // namespace opv

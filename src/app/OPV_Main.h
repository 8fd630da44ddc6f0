#pragma once
// The main window: start-up in two idle steps, the layout's file commands, the page view with its
// tabs, date boxes and zoom, the view switches, and the messages other parts send to it.

#include "base/Basics.h"
#include "controls/Preview.h"
#include "document/FelderBasis.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QAction;
class QIODevice;
class QComboBox;
class QGroupBox;
class QImage;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace opv {

class TFelder;
class TFuehrungslinien;
class TGitter;
class TKalenderSeite;
class TLayoutBereich;
class TLayoutDatei;
struct TLayoutDokument;
class TLayoutKalender;
class TLayoutWindow;
class TDruckBefehle;
struct TDruckBefehlHooks;
class TFrmFeldInspektor;
class TFrmEditTextPath;
class TFrmEditTextRect;
class TFraEigenschaften;
class TOPVFieldProps;
class TNumUpDown;
class TOPVEditHelper;
class TOPVPainter;
class TOrvTabControl;
class TUpDownInt;
class TZoomTrackBar;
class TFeldKalBilder;

class TPrinter;
class TDlgKlonen;
class TNotizInfo;
struct TEinstiegsAufruf;
class TFeldBasis;
class TUndoRedo;

// The program's printer when at least one is installed; a machine without one still runs.
TPrinter *DruckerOderNichts();

// The messages other parts send or post to the main window (wParam: a page or nothing).
enum TMainMessage : int32_t {
    WM_FeldBearbeiten = 0x87D1,
    WM_FeldLoeschen = 0x87D2,
    WM_CheckItems = 0x87D3,
    WM_LayersAktivieren = 0x87D4,
    WM_SeiteZeigen = 0x87D5,
    WM_CheckTextRect = 0x87D7,
    WM_CheckTextPath = 0x87D8,
};

// How the main window asks for file names; the program shows file dialogs, tests answer.
struct TDateiDialogFrage
{
    QString Titel;
    QString Ordner;
    QString Filter;
    QString Vorgabe;
    bool Speichern = false;
};
// The two switches of the command line: the diagnostic mode with memory figures, and the one that
// makes the first argument be skipped.
QString DiagnoseSchalter();
QString UeberspringSchalter();

using TDateiDialogHook = std::function<QString(const TDateiDialogFrage &Frage)>;

class TFrmMain : public QMainWindow
{
public:
    // Arguments as the application left them after taking its own (program name first).
    explicit TFrmMain(const QStringList &Argumente);
    ~TFrmMain() override;

    // ---- Start-up, closing, messages ----
    // Both idle steps done: the window is shown and usable.
    bool Gestartet() const { return FGestartet; }
    // Called once both start-up steps are done and the window shows.
    std::function<void()> OnGestartet;
    // Asks whether to save unsaved changes; true when the caller may go on.
    bool CheckSaveChanges();
    // A request to end from outside (the session ends, a service manager stops the program):
    // every open question closes as by Escape, nobody is asked whether to save, and the
    // program's loops end; what was not saved stays unsaved, the options are written as always.
    void BeendeAufAnfrage();
    // 87D1 to 87D8: sent ones are handled before the sender goes on, posted ones queued.
    void SendMainMessage(TMainMessage Message, TKalenderSeite *Seite = nullptr);
    void PostMainMessage(TMainMessage Message, TKalenderSeite *Seite = nullptr);
    TDateiDialogHook DateiDialog;

    // ---- File commands ----
    // "&Neu ...": the layout dialog of a new document, then the new document.
    void DateiNeu();
    bool DateiOeffnen();
    bool OpenLayout(const QString &Name);
    bool SaveLayout(bool SaveAs);
    void DateiVorlagen();
    void HistoryClick(int32_t Tag);
    // The history menu after a change of the list.
    void UpdateHistoryMenu();

    // ---- Shown date and page ----
    void InitAktDatum();
    void SetAktDatum(int32_t Monat, int32_t Jahr);
    void SetAktJahr(int32_t Jahr);
    void SetAktMonat(int32_t Monat);
    void SetAktWoche(int32_t Woche);
    // Pages of weeks: shows the week that holds the day, with its year, in the week box, and
    // brings the step buttons up to date.
    void SetAktWochenDatum(const QDate &Tag);
    void ShowAktMonat();
    void ShowSeiteIndex(int32_t Index);
    void SetAktSeite(TKalenderSeite *Seite);
    void ShowSeite(TKalenderSeite *Seite);
    void MonatSpin(int32_t Position);
    void MonatListe(int32_t Index);
    void JahrEingabe(int32_t Jahr);
    void WocheEingabe(int32_t Woche);
    // The week buttons past either end of the year: Richtung -1 shows the last week of the year
    // before, 1 the first week of the year after.
    void WocheUeberJahr(int32_t Richtung);
    void KalenderAnfang();
    void KalenderEnde();
    void VorigeSeite();
    void NaechsteSeite();
    void Heute();
    // Selects the tab at the position and shows its page (as a click on it).
    void TabWechsel(int32_t TabPosition);

    // ---- View ----
    void UpdateLayout();
    void UpdateCaption();
    void UpdateViewport();
    void UpdateScrollBars();
    void UpdateMonthButtons();
    void UpdateGitterActions();
    void UpdateFLinienActions();
    void CheckItems();
    void SetZoom(int32_t Zoom);
    // Scrolls the page view so that the current field stands in its middle, as far as the
    // scroll bars reach.
    void ScrollToFeld();
    void Repaint();

    // ---- What tests and the other parts look at ----
    TLayoutKalender &Kalender() const { return *FKalender; }
    TFelder &Felder() const { return *FFelder; }
    TLayoutDatei &Datei() const { return *FDatei; }
    TLayoutWindow *Preview() const { return LWPreview; }
    TKalenderSeite *AktKalenderSeite() const { return FAktKalenderSeite; }
    int32_t AktSeitenIdx() const { return FAktSeitenIdx; }
    QAction *Action(const char *Name) const;
    QGroupBox *MonatBox() const { return GBMonat; }
    QGroupBox *WocheBox() const { return GBWoche; }
    TOrvTabControl *Tabs() const { return TCPreview; }
    QComboBox *MonatsListe() const { return CBMonat; }
    TNumUpDown *JahrInput() const { return EdJahr; }
    TNumUpDown *WocheInput() const { return EdWoche; }
    QLabel *ZeitraumText() const { return TxtAktZeitraum; }
    QMenu *HistoryMenu() const { return PMHistory; }
    QGroupBox *SpeicherBox() const { return GBSpeicher; }
    bool Diagnose() const { return FDiagnose; }
    TOPVPainter &Painter() const { return *FPainter; }
    // The print commands; none on a machine without a printer.
    TDruckBefehle *DruckBefehle() const { return FDruckBefehle.get(); }

    // ---- Edit, object, position and group commands (OPV_Main_Befehle.cpp) ----
    void SetAuswahlmodus();
    // Opens the current field's dialog on a tab (-1: the dialog chooses). A field of a kind
    // without a dialog is taken as it is; a new one records its creation then.
    void DoEigenschaften(int32_t Tab);
    void EditUndo();
    void EditRedo();
    // The two area actions follow the current field's area.
    void CheckBereichActions();
    TUndoRedo &UndoListen() const { return *FUndoRedo; }
    TDlgKlonen &DlgKlonen();
    // The page view's pop-ups, shown by a right click there; the sheet's one acts at the last
    // pointer position.
    QMenu *BlattMenu() const { return PMBlatt; }
    QMenu *FeldMenu() const { return PMFeld; }

    // ---- Mouse, keys, dropped files and pasted pictures on the page view (OPV_Main_Maus.cpp) ----
    // Makes the field current: with ClearSelBuffer as the only selected field, else it joins the
    // selection or, already selected, leaves it; DoEdit opens its dialog, DoMark paints its marks.
    void ChangeFeld(TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit, bool DoMark);
    void SelectHitFeld(TFeldBasis *Feld, int32_t X, int32_t Y);
    void UpdateHitCursor(bool MouseDown);
    void ShowFeldInfos();
    // The next press on the page creates a field of the kind; ftKeins is the selection mode.
    void SetNeuesFeld(TFeldType Typ, int32_t Cursor);
    TFeldType NeuesFeld() const { return FNeuesFeld; }
    // A field made by dropping or pasting: 50 by 50 mm, current, on the active layer, recorded.
    void AddNewField(TFeldBasis *Feld, const QString &Text);
    // Files dropped at a sheet position, as the page view reports them.
    void DropFiles(const QStringList &Dateien, const TPoint &Pos);
    // Places one field per file in rows from the point within the area; stops when it is full.
    // Returns the fields made.
    std::vector<TFeldBasis *> PlaceFieldsInRows(TFeldType Typ,
                                                const QStringList &Dateien,
                                                TLayoutBereich *Bereich,
                                                float X,
                                                float Y,
                                                const QString &UndoText);
    bool TextPfadModus() const { return FTextPfadModus; }
    bool TextRechteckModus() const { return FTextRechteckModus; }
    // The tool windows of the two text editing modes, made at start and kept.
    TFrmEditTextPath *FrmEditTextPath() const { return FFrmEditTextPath; }
    TFrmEditTextRect *FrmEditTextRect() const { return FFrmEditTextRect; }
    THitArea HitArea() const { return FHitArea; }
    // The page view's cursor by the numbers of the cursor table (below zero: the system's).
    int32_t CursorNr() const { return FCursorNr; }
    void SetCursorNr(int32_t Nr);
    TOPVEditHelper *EditHelfer() const { return FEditHelper.get(); }
    // The picture and graphic kinds read dropped or pasted files, or a pasted bitmap, through
    // this once their classes exist; false when nothing could be read.
    using TFeldDateiLader
        = std::function<bool(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap)>;
    static void SetFeldDateiLader(TFeldType Typ, TFeldDateiLader Lader);
    // ---- end of mouse and keys ----

protected:
    bool event(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;

private:
    void FormCreate();
    void CreateActions();
    void CreateMenus();
    QWidget *CreatePageView(QWidget *Centre);
    QWidget *CreateDateBoxes(QWidget *Parent);
    void JahrInBox(QGroupBox *Box);
    void StartSchritt1();
    void StartSchritt2();
    void CheckDatenVerzeichnisse();
    // The welcome dialog's beginning, where one is registered; false for "&Beenden".
    bool Willkommen();
    // Reads every collection and the zodiac settings from their files, or only those of the
    // files in Nur; Gelesen runs once they are read, before any message about a file that could
    // not be read.
    void LadeKalenderDaten(const std::function<void()> &Gelesen = {},
                           const QStringList &Nur = {});
    // After a restore, and when a print package's data leave memory: the files are read again,
    // all or those in Nur (with the place of the options when OptionenNeu); the open layout
    // keeps its group, holiday choice and holiday pictures by identifier, and the per-day
    // lookups are rebuilt.
    void KalenderDatenNeuLesen(bool OptionenNeu, const QStringList &Nur = {});
    void HandleMessage(TMainMessage Message, TKalenderSeite *Seite);
    void ClipboardChanged();
    void InitNachLaden(bool Vorlage);
    // A layout read whole takes the open document's place; the open one is handed back to go.
    TLayoutDokument TauscheDokument(TLayoutDokument &&Neu);
    // Every field makes its picture anew at the next painting.
    void VerwirfFeldBilder();
    // A template, or a layout whose printer is not installed, gets its printer from the user.
    void WaehleLayoutDrucker(bool Vorlage);
    // A layout file that cannot be opened, named; a missing history entry goes from the list.
    void MeldeNichtGeoeffnet(const QString &Pfad, bool AusHistory);
    void CreateDruckBefehle();
    void Drucken();
    // The exports and print packages (OPV_Main_Ausgabe.cpp): the window's part of every print
    // and export command, and the entries of the file menu's export commands.
    void SetzeAusgabeHooks(TDruckBefehlHooks &Hooks);
    void RegistriereAusgabeEinstiege();
    void EntferneAusgabeEinstiege();
    bool BilderExportieren(QSize Groesse);
    // "Schriften exportieren": the font files of the layout into its export folder; the status
    // line says how many went where, a message names the faces that stayed behind.
    bool SchriftenExportieren();
    // "Druck &aufbereiten ...": stores a print package of the open layout; a message names the
    // faces the package goes without.
    bool DruckdateiSpeichern();
    // "Druckdatei laden ...": reads a print package in place of the open layout.
    bool DruckdateiLaden();
    // Before a new or opened layout: after a print package, the user's own place and data come
    // back and the data files are read again.
    void DatenAusDruckdateiZurueck();
public:
    // Items 1 to 26 of a print package of the open layout into the stream.
    void DruckDateiErzeugen(QIODevice &Stream);
private:
    // The Monday of the shown week.
    QDate AktWochenMontag() const;
    // The previous-page and next-page buttons.
    void SeiteWeiter(bool Rueckwaerts);
    void PaintPreview();
    void ZeigeSpeicher();
    void ZoomEnde(int32_t Zoom);
    // The current field lies at least partly in the part of the sheet the view shows.
    bool AktFeldSichtbar() const;
    QString FrageDateiName(const TDateiDialogFrage &Frage);
    QAction *AddAction(const char *Name, const QString &Caption, const QString &Hint = {});
    // The actions by name: the commands' check looks up dozens of them after every change.
    struct TNamensHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view Name) const { return std::hash<std::string_view> {}(Name); }
    };
    std::unordered_map<std::string, QAction *, TNamensHash, std::equal_to<>> FActions;

    // ---- Edit, object, position and group commands (OPV_Main_Befehle.cpp) ----
    // Actions, menus, pop-ups and the undo lists; called once while the menus are made.
    void CreateBefehle();
    QAction *BefehlAction(const char *Name, const QString &Caption, const QString &Hint = {});
    void CheckBefehle();
    // A new-field action chose its kind.
    void NeuesFeldWaehlen(TFeldType Typ, int32_t CursorNr);
    // The document is replaced or emptied: nothing may point into the old one.
    void DokumentErsetzt();
    void FeldWirdAktuell(TFeldBasis *Feld);
    void GruppeUmschalten();
    void Klonen();
    void NeueFuehrungslinie(float Drehung);
    void BlattMenuOeffnet();
    void FeldMenuOeffnet();
    // "&Bild-Eigenschaften": the picture dialog on the current picture field.
    void BildEigenschaften();
    void UndoRedoHinweise();
    std::unique_ptr<TUndoRedo> FUndoRedo;
    std::unique_ptr<TDlgKlonen> FDlgKlonen;
    QMenu *PMBlatt = nullptr;
    QMenu *PMFeld = nullptr;
    QList<QAction *> FNeuesFeldActions;
    // The guide line active before a new one, which undoing the new one activates again.
    int32_t FVorigeFLinie = -1;
    // The new line is recorded with all lines already (they were hidden).
    bool FLinieOhneEintrag = false;

    QStringList FArgumente;
    std::unique_ptr<TLayoutKalender> FKalender;
    std::unique_ptr<TFelder> FFelder;
    std::unique_ptr<TLayoutDatei> FDatei;

    TKalenderSeite *FAktKalenderSeite = nullptr;
    TLayoutBereich *FAktBereich1 = nullptr;
    TLayoutBereich *FAktBereich2 = nullptr;
    int32_t FAktSeitenIdx = -1;
    bool FSeiteHatFuellung = true;
    bool FAutoNew = false;
    bool FPrinterFound = false;
    bool FWasVisible = false;
    bool FGestartet = false;
    // The application's own setting, put back once the window shows.
    bool FQuitBeiLetztemFenster = true;
    bool FBeendetAufAnfrage = false;
    bool FAndereOrdnerErlaubt = false;
    bool FDateUpdating = false;
    bool FInPaint = false;
    // Diagnostic mode: memory figures beside the page view, shown on every repaint.
    bool FDiagnose = false;

    std::unique_ptr<TOPVPainter> FPainter;
    std::unique_ptr<TDruckBefehle> FDruckBefehle;

    TLayoutWindow *LWPreview = nullptr;
    TOrvTabControl *TCPreview = nullptr;
    TZoomTrackBar *ZTBZoom = nullptr;
    QLabel *TxtZoom = nullptr;
    QLabel *TxtAktOrt = nullptr;
    QGroupBox *GBMonat = nullptr;
    QGroupBox *GBWoche = nullptr;
    TUpDownInt *UDMonat = nullptr;
    QComboBox *CBMonat = nullptr;
    TNumUpDown *EdJahr = nullptr;
    TNumUpDown *EdWoche = nullptr;
    QLabel *TxtAktZeitraum = nullptr;
    QToolButton *BtnAnfang = nullptr;
    QToolButton *BtnVorher = nullptr;
    QToolButton *BtnNachher = nullptr;
    QToolButton *BtnHeute = nullptr;
    QToolButton *BtnEnde = nullptr;
    QGroupBox *GBSpeicher = nullptr;
    QLabel *TxtPhysisch = nullptr;
    QLabel *TxtSeiten = nullptr;
    QLabel *TxtVirtual = nullptr;
    QMenu *PMHistory = nullptr;
    QMenu *MenuDatei = nullptr;
    QList<QAction *> MIHistory;

    // ---- Mouse, keys, dropped files and pasted pictures (OPV_Main_Maus.cpp) ----
    void FormCreateMaus();
    void CreateMausActions();
    void CreateInfoPanels();
    void SetEditHooks();
    // A layout is being read: clicks and keys on the page view would act on a document that is
    // half replaced, and are ignored.
    bool Laedt() const;
    void LayoutMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void LayoutMouseMove(TShiftState Shift, int32_t X, int32_t Y);
    void LayoutMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void LayoutDblClick();
    void LayoutMouseLeaving();
    void ZeigePopup();
    // The object overview floats and the pointer lies over it: the page view lets the mouse go.
    bool UeberUebersicht();
    void MoveOrSize(TShiftState Shift, int32_t X, int32_t Y);
    void StartMausMove();
    void AddUndoFeldNeu(const QString &Text, TFeldBasis *Feld);
    void AddUndoFeldGeaendert(const QString &Text, TFeldBasis *Feld);
    void ShowMausPosition(int32_t X, int32_t Y);
    void FeldNeuAnlegen(int32_t X, int32_t Y);
    void NeuesFeldFertig();
    TFeldBasis *FindHitFeld(TMouseButton Button, TShiftState Shift, float X, float Y);
    TFeldBasis *LayerHit(float X, float Y);
    bool InGezeigtenBereichen(const TFeldBasis *Feld) const;
    TLayoutBereich *BereichBei(float X, float Y) const;
    void SelectionFrameEnd();
    void ClipCursor(bool An);
    void ClampToPage(int32_t &X, int32_t &Y) const;
    void TextModus(bool Pfad);
    void TextModusEnde(bool Pfad);
    // The page view's mouse in a text editing mode, at the last position.
    void TextModusMaus();
    void TextModusDruck(int32_t X, int32_t Y);
    // The path editor's point modes follow Shift and Ctrl here too.
    void TextModusTaste(QKeyEvent *Event, bool Gedrueckt);
    void ErzeugeTextEditoren();
    // Menus, tool bars, property panel and object overview are off while a mode is on.
    void SperreFuerTextModus(bool Sperren);
    void PasteBilder(bool Einzeln);
    TFeldBasis *MakeFeld(TFeldType Typ, TLayoutBereich *Bereich, float X, float Y);
    bool DropOnField(TFeldBasis *Ziel, const QStringList &Bilder, const QStringList &Grafiken);
    // Files dropped on a calendar pictures field: by their month numbers, else, once asked when
    // the field holds pictures, onto all positions or only the free ones.
    bool DropOnKalBilder(TFeldKalBilder &Ziel, const QStringList &Dateien);
    void NachEinfuegen(TFeldBasis *Letztes);

    std::unique_ptr<TOPVEditHelper> FEditHelper;
    THitArea FHitArea = haNoHit;
    TFeldBasis *FHitFeld = nullptr;
    bool FMouseDown = false;
    int32_t FLastMouseX = 0;
    int32_t FLastMouseY = 0;
    int32_t FSelStartX = 0;
    int32_t FSelStartY = 0;
    double FKorrWinkel = 0;
    bool FGroupSelect = false;
    bool FSelFrameShown = false;
    bool FIsOldHit = false;
    bool FPosOrSizeChanged = false;
    bool FRotateChanged = false;
    bool FOnlyHMove = false;
    bool FOnlyVMove = false;
    bool FPreviewUpdate = false;
    TFeldType FNeuesFeld = ftKeins;
    bool FCtrlDown = false;
    bool FShiftDown = false;
    bool FDoppelKlick = false;
    bool FDoppelKlickRelease = false;
    bool FCursorClipped = false;
    bool FTextPfadModus = false;
    bool FTextRechteckModus = false;
    TFrmEditTextPath *FFrmEditTextPath = nullptr;
    TFrmEditTextRect *FFrmEditTextRect = nullptr;
    // The page tab shown when the mode began: tab changes are refused meanwhile.
    int32_t FTextModusTab = -1;
    bool FAusPopup = false;
    QMenu *FPopupMenu = nullptr;
    int32_t FCursorNr = 0;
    QGroupBox *GBFeldInfo = nullptr;
    QStackedWidget *SWFeldInfo = nullptr;
    QLabel *LblArt = nullptr;
    QLabel *TxtArt = nullptr;
    QLabel *LblBereich = nullptr;
    QLabel *TxtBereich = nullptr;
    QLabel *LblPosition = nullptr;
    QLabel *TxtPosition = nullptr;
    QLabel *LblGroesse = nullptr;
    QLabel *TxtGroesse = nullptr;
    QListWidget *LBFelder = nullptr;
    QWidget *PnStatus = nullptr;
    QLabel *TxtMausX = nullptr;
    QLabel *TxtMausY = nullptr;
    // ---- end of mouse and keys ----

    // ---- Object overview, layers panel and hints (OPV_Main_Inspektor.cpp) ----
public:
    TFrmFeldInspektor *FeldInspektor() const { return FFrmFeldInspektor; }
    QWidget *FeldInspektorPanel() const { return PnFeldInspektor; }

private:
    // Makes the overview, its panel and the hint handling; the overview docks on the first idle
    // step.
    void CreateFeldInspektor();
    void DockFeldInspektor();
    void FillFeldInspektorTree();
    TFrmFeldInspektor *FFrmFeldInspektor = nullptr;
    QWidget *PnFeldInspektor = nullptr;
    QObject *FHintFilter = nullptr;

    // ---- Menus, tool bars, layout and registered commands (OPV_Main_Menues.cpp) ----
public:
    // The calendar layout dialog: true when accepted and written; BeforeWrite runs once after
    // acceptance and before the document changes. Replaceable for tests.
    using TLayoutDialog = std::function<bool(QWidget *Parent,
                                             TLayoutKalender *Layout,
                                             bool Neu,
                                             bool &ZeitraumGeaendert,
                                             const std::function<void()> &BeforeWrite)>;
    static void SetLayoutDialog(TLayoutDialog Dialog);
    // The area dialog with its set-up hook (titles and renamings); AlleSeiten reports the check
    // box "Alle Angaben auch auf die anderen Seiten übertragen.".
    using TBereichDialog = std::function<bool(QWidget *Parent,
                                              TLayoutBereich *Bereich,
                                              bool &AlleSeiten,
                                              const QString &BereichName)>;
    static void SetBereichDialog(TBereichDialog Dialog);
    // "&Kompletter Kalender ...": true when accepted.
    bool LayoutKalender();
    // Before pages are rebuilt or fields deleted by a dialog: nothing may point at them.
    void VorSeitenAenderung();
    // "&Standard-Verzeichnis verschieben ...".
    void StandardVerzeichnisVerschieben();
    // How the main window and the forms it opens ask for a folder (prompt, start; empty when
    // cancelled): the program's folder choice "TDlgSelectDirectory", registered at start.
    std::function<QString(const QString &Prompt, const QString &Start)> OrdnerDialog;
    // The menu bar as text, depth first: path | caption | shortcut | "verborgen" or empty.
    QString MenuBaum() const;
    QToolButton *FeldWeitereButton() const { return TBFeldWeitere; }
    QMenu *FelderMenu() const { return PMFelder; }
    // The document's actions follow its format, the calendar kind and the printer.
    void CheckDokumentActions();
    // The registered dialogs' actions follow the registry.
    void CheckEinstiege();

private:
    // OrdnerDialog of the program: the registered folder choice, a new folder offered.
    QString OrdnerWahl(const QString &Prompt, const QString &Start);
    void CreateDateiMenuItems();
    // The dialog of the field's kind when one is registered; true when accepted.
    bool FeldDialogOeffnen(TFeldBasis *Feld, int32_t Tab, bool &HatDialog);
    // The layout dialog of a new document, then the new document; false when cancelled.
    // Without the dialog (start-up) the document is DIN A4 landscape.
    bool NeuesLayoutDialog(bool MitDialog);
    void NeuesDokument(bool MitDialog);
    void CreateLayoutMenu();
    void CreateWeitereMenus();
    void CreateWerkzeugleisten();
    // The commands' pictures from the data module's menu list; the page and area commands show
    // those of book calendars or of the others.
    void SetzeBefehlsBilder();
    void SetzeBereichsBilder(bool Buch);
    // Caption and hint of the sheet border switch: the fold line of book calendars.
    void SetzeTrennerAktion(bool Buch);
    // An action that opens a registered dialog: Vorher fills the call, Nachher runs on
    // acceptance; disabled while no entry is registered.
    QAction *EinstiegsAction(const char *Name,
                             const QString &Caption,
                             const QString &Dialog,
                             const QString &Hint = {},
                             std::function<void(TEinstiegsAufruf &)> Vorher = {},
                             std::function<void(TEinstiegsAufruf &)> Nachher = {});
    void BereichLayout(int32_t Nummer);
    void ZellenBefehl(int32_t Art);
    QList<QPair<QAction *, QString>> FEinstiegsActions;
    // Document and printer flags as the registered dialogs' actions last saw them.
    int32_t FEinstiegsZustand = -1;
    // What the registered dialogs' enabling depends on, as bits: document, printer, print
    // order, booklet.
    int32_t EinstiegsZustand() const;
    QToolButton *TBFeldWeitere = nullptr;
    QMenu *PMFelder = nullptr;
    double FClickedCellDate = 0;
    TNotizInfo *FClickedNotiz = nullptr;

    // ---- Property panel (OPV_Main_Eigenschaften.cpp) ----
public:
    // The panel of this window and its dock panel at the right of the page view.
    TFraEigenschaften *Eigenschaften() const;
    QWidget *EigenschaftenDock() const { return PnEigenschaften; }
    TOPVFieldProps *EigenschaftenModell() const { return FFieldProps.get(); }

private:
    // Docks the panel, makes the model with its frames and sets the hooks; after the object
    // overview's row is built.
    void CreateEigenschaften();
    // The model and panel go before the document does.
    void EigenschaftenEnde();
    void EigenschaftenVorUndo();
    void EigenschaftenNachUndo();
    void EigenschaftenEinklappen();
    QWidget *PnEigenschaften = nullptr;
    std::unique_ptr<TOPVFieldProps> FFieldProps;
    bool FSnapshotFolgt = false;
};

} // namespace opv

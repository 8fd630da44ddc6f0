#include "app/OPV_Main.h"

#include "app/AnsichtsSchalter.h"
#include "app/BackupFrm.h"
#include "app/KlonenDlg.h"
#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "app/OPV_DruckDatei.h"
#include "app/OPV_PaintingStuff.h"
#include "app/ZentralDM.h"
#include "base/BackupSettings.h"
#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "controls/ExtDlg.h"
#include "controls/HilfeAnzeige.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/OrvControls.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "document/ZoomThread.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/OPV_EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/GraphicFonts.h"
#include "graphics/OrvPrinters.h"
#include "output/OPV_DruckAuftragDlg.h"
#include "output/OPV_DruckenDlg.h"
#include "platform/CheckedSaveFile.h"
#include "props/OPV_Eigenschaften.h"
#include "props/OPV_Frame_ObjText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIODevice>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace opv {

namespace {

// How long after the first frame the start's announcements wait, in milliseconds: the user sees
// the window and may begin before the server is asked.
constexpr int AnkuendigungNachStart = 1500;

// Runs Danach once the window has painted its first frame, from the event loop after that paint:
// work the first frame does not need waits for it, so that the window shows at once.
class TNachErstemBild : public QObject
{
public:
    TNachErstemBild(QWidget &Fenster, std::function<void()> Danach)
        : QObject(&Fenster)
        , FDanach(std::move(Danach))
    {
        Fenster.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Objekt, QEvent *Ereignis) override
    {
        if (Ereignis->type() == QEvent::Paint) {
            Objekt->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> danach = std::move(FDanach);
                deleteLater();
                danach();
            });
        }
        return QObject::eventFilter(Objekt, Ereignis);
    }

private:
    std::function<void()> FDanach;
};

// Runs Danach once the program is free, looking again every tenth of a second: no dialog open,
// no progress shown and nothing that Beschaeftigt names under way. A message of its own comes
// between the user's tasks, never amid one (a task that lets the loop run meanwhile included).
void WennFrei(QObject &Kontext, std::function<bool()> Beschaeftigt, std::function<void()> Danach)
{
    if (QApplication::activeModalWidget() || (FrmStatus && FrmStatus->isVisible())
        || Beschaeftigt()) {
        QTimer::singleShot(100, &Kontext,
                           [&Kontext, Beschaeftigt = std::move(Beschaeftigt),
                            Danach = std::move(Danach)]() mutable {
                               WennFrei(Kontext, std::move(Beschaeftigt), std::move(Danach));
                           });
        return;
    }
    Danach();
}

// A question to the maker's server at start takes its time, and longer where the server is not
// reached: it comes once the window has painted its first frame, Verzoegerung ms later, when
// nothing else is open, and only while the window is still shown (not while the program ends).
void FrageNachErstemBild(QWidget &Fenster,
                         int Verzoegerung,
                         std::function<bool()> Beschaeftigt,
                         std::function<void()> Frage)
{
    new TNachErstemBild(Fenster, [&Fenster, Verzoegerung, Beschaeftigt, Frage] {
        QTimer::singleShot(Verzoegerung, &Fenster, [&Fenster, Beschaeftigt, Frage] {
            WennFrei(Fenster, Beschaeftigt, [&Fenster, Frage] {
                if (Fenster.isVisible())
                    Frage();
            });
        });
    });
}

// The help topics of the two notices on new behaviour.
constexpr int32_t HilfeNeueFunktionen3 = 2003;
constexpr int32_t HilfeNeueFunktionen4 = 2004;

// The user messages travel as events of their own type; wParam rides along as the page.
class TMainMessageEvent : public QEvent
{
public:
    static QEvent::Type Typ()
    {
        static const auto typ = QEvent::Type(QEvent::registerEventType());
        return typ;
    }
    TMainMessageEvent(TMainMessage Message, TKalenderSeite *Seite)
        : QEvent(Typ())
        , FMessage(Message)
        , FSeite(Seite)
    {
    }
    TMainMessage FMessage;
    TKalenderSeite *FSeite;
};

TExtDialog &MsgKeinDrucker()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Kein Drucker gefunden!");
        dialog.DialogType = mtWarning;
        dialog.CheckBoxCaption = QStringLiteral("Diese Warnung nicht mehr anzeigen.");
        dialog.Info
            = {QStringLiteral("Das Programm konnte keinen installierten Drucker"),
               QStringLiteral("bzw. Drucker-Treiber finden!"),
               QString(),
               QStringLiteral("Alle Funktionen des Programms, für die ein Drucker(-Treiber)"),
               QStringLiteral("vorhanden sein muss, wurden daktiviert."),
               QString(),
               QStringLiteral("Wird das Programm erneut mit mind. einem verfügbaren"),
               QStringLiteral("Drucker bzw. Drucker-Treiber gestartet, so stehen diese"),
               QStringLiteral("Funktionen wieder zur Verfügung.")};
    }
    return dialog;
}

// The two notices on new behaviour share title, buttons and check box.
TExtDialog &DlgNewFunc(int32_t Stufe)
{
    static TExtDialog dialog3;
    static TExtDialog dialog4;
    TExtDialog &dialog = Stufe == 3 ? dialog3 : dialog4;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Wichtiger Hinweis!");
        dialog.DialogType = mtInformation;
        dialog.SetBtnSystem(TBtnSystemSet {mbOK});
        dialog.AddButton(QStringLiteral("Hilfe-Thema anzeigen"), true, -1, -1);
        // The notice stays while its help topic shows.
        dialog.DlgButtons.back().HelpContext
            = Stufe == 3 ? HilfeNeueFunktionen3 : HilfeNeueFunktionen4;
        dialog.CheckBoxCaption = QStringLiteral("Diese Meldung nicht mehr anzeigen.");
        if (Stufe == 3)
            dialog.Info = {
                QStringLiteral(
                    "Durch die Überarbeitung einiger Effekte und Funktionen könnten sich "),
                QStringLiteral("Änderungen bei den augedruckten Kalendern ergeben."),
                QString(),
                QStringLiteral("Falls Sie Layouts einer älteren Version verwenden und "),
                QStringLiteral("ausdrucken wollen, so überprüfen Sie zunächst am Bildschirm und"),
                QStringLiteral(
                    "ggf. mit Probedrucken, ob das Ergebnis immer noch Ihren Erwartungen"),
                QStringLiteral("entspricht.")};
        else
            dialog.Info = {
                QStringLiteral("Mit der Version 4 wurden die Ausgaberoutinen für die Textfelder "
                               "überarbeitet."),
                QString(),
                QStringLiteral("Dabei könnte es zu kleineren Änderungen bei der Positionierung und "
                               "Formatierung"),
                QStringLiteral("der Texte kommen. Es empfiehlt sich vor dem Ausdrucken oder dem"),
                QStringLiteral("Erstellen eines Druckauftrages die Texte zu überprüfen"),
                QStringLiteral("und ggf. z.B. die Ausrichtung anzupassen.")};
    }
    return dialog;
}

TExtDialog &DlgAenderungen()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Änderungen speichern?");
        dialog.DialogType = mtConfirmation;
        dialog.SetBtnSystem(TBtnSystemSet {mbYes, mbNo, mbCancel});
        dialog.Info = {QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?")};
    }
    return dialog;
}

TExtDialog &MsgOptionenNichtGespeichert()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Einstellungen nicht gespeichert!");
        dialog.DialogType = mtError;
        dialog.Info = {QStringLiteral("Die Einstellungen des Programms konnten nicht gespeichert "
                                      "werden:"),
                       QString(), QStringLiteral("%s"), QString(),
                       QStringLiteral("Beim nächsten Start gelten die zuletzt gespeicherten "
                                      "Einstellungen.")};
    }
    return dialog;
}

// The end of the run writes the options file; when that fails the program still ends as usual.
// The reason always goes to the error output; a window shows it only to a user who closed the
// program, not at an end asked for from outside, where nobody would answer it.
void SchliesseOptionenMitMeldung(bool MitFenster)
{
    QString grund;
    try {
        SchliesseOptionen();
        return;
    } catch (const Exception &Fehler) {
        grund = Fehler.Message();
    } catch (const std::exception &Fehler) {
        grund = QString::fromLocal8Bit(Fehler.what());
    }
    qWarning().noquote()
        << QStringLiteral("Die Einstellungen des Programms konnten nicht gespeichert werden:\n")
            + grund;
    if (MitFenster)
        MsgOptionenNichtGespeichert().ExecuteParams({grund});
}

TExtDialog &MsgDataReadError()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Warnung!");
        dialog.DialogType = mtWarning;
        dialog.Info = {QStringLiteral("Beim Lesen %s"), QStringLiteral("trat ein Fehler auf."),
                       QString(), QStringLiteral("Es wurden keine %s geladen!")};
    }
    return dialog;
}

// Copies every file of the pattern from one folder into another; with OnlyNewer an existing copy
// is replaced when the source is newer, else existing copies stay. An existing copy is replaced
// only by a whole one: a copy that fails (a full disk) keeps it.
void KopiereDateien(const QString &Von, const QString &Nach, const QString &Muster, bool OnlyNewer)
{
    const QDir quelle(Von);
    for (const QFileInfo &datei : quelle.entryInfoList({Muster}, QDir::Files)) {
        const QString ziel = Nach + datei.fileName();
        const QFileInfo vorhanden(ziel);
        if (vorhanden.exists() && (!OnlyNewer || vorhanden.lastModified() >= datei.lastModified()))
            continue;
        CopyFileChecked(datei.filePath(), ziel, vorhanden.exists());
    }
}

// What saves cut off at an earlier run (the program killed, the power gone) left beside the
// program's files goes at the start: only the program's own temporaries, none a running writer
// holds.
void EntferneSpeicherReste(const QString &Datenordner)
{
    QStringList ordner = {LocalDataFolder(), SharedFolder(), TemplatesFolder(), Datenordner,
                          BackupSettings().Pfad};
    // The stand-in registry's file.
    const QString konfiguration
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!konfiguration.isEmpty())
        ordner << konfiguration + QStringLiteral("/Orvak/");
    for (const TBackupFolder &teil : BackupFolders())
        ordner << BackupFolderPath(Datenordner, teil);
    for (const QString &einer : std::as_const(ordner))
        if (!einer.isEmpty())
            RemoveStaleTemporariesIn(einer);
}

TExtDialog &MsgDatenVerzeichnis()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Datei-Verzeichnis nicht verfügbar!");
        dialog.DialogType = mtWarning;
        dialog.Info = {QStringLiteral("Das Programm verwaltet eine Reihe von Informationen (z.B. "
                                      "Daten, Bilder, Layout-Infos)"),
                       QStringLiteral("in einem separaten Datei-Verzeichnis."),
                       QString(),
                       QStringLiteral("Das angegebene Datei-Verzeichnis"),
                       QStringLiteral("\"%s\""),
                       QStringLiteral("kann nicht angelegt oder nicht beschrieben werden!"),
                       QString(),
                       QStringLiteral("Statt dessen wird das Datei-Verzeichnis"),
                       QStringLiteral("\"%s\""),
                       QStringLiteral("verwendet.")};
    }
    return dialog;
}

// The data folder with its five folders, made where missing; false when the path is no absolute
// one, a folder cannot be made or the data folder cannot be written.
bool DatenOrdnerBrauchbar(const QString &RootPath)
{
    if (RootPath.isEmpty() || !QDir::isAbsolutePath(RootPath))
        return false;
    for (const char *ordner : {"Daten", "Bilder", "Grafik", "Layouts", "Exports"})
        if (!QDir().mkpath(RootPath + QString::fromLatin1(ordner)))
            return false;
    for (const char *ordner : {"", "Daten", "Layouts"})
        if (!QFileInfo(RootPath + QString::fromLatin1(ordner)).isWritable())
            return false;
    return true;
}

// The switches are made from numbers when asked for, so that they stand in no list of texts.
QString SchalterAus(std::initializer_list<char16_t> Zeichen)
{
    QString text(QLatin1Char('-'));
    for (const char16_t z : Zeichen)
        text.append(QChar(z));
    return text;
}

} // namespace

QString DiagnoseSchalter()
{
    return SchalterAus({68, 73, 65, 71});
}

QString UeberspringSchalter()
{
    return SchalterAus({83, 75, 80});
}

TPrinter *DruckerOderNichts()
{
    try {
        TPrinter &printer = SharedPrinter();
        return printer.Printers().Count() > 0 ? &printer : nullptr;
    } catch (const Exception &) {
        return nullptr;
    }
}

TFrmMain::TFrmMain(const QStringList &Argumente)
    : FArgumente(Argumente)
{
    setObjectName(QStringLiteral("FrmMain"));
    // Every help button, the help menu and the messages' help buttons open the help through one
    // door, which says so when no help is installed.
    TImgButton::ShowHelpContext = [](int32_t Kontext) {
        ZeigeHilfe(Kontext);
    };
    FormCreate();
    OrdnerDialog = [this](const QString &Prompt, const QString &Start) {
        return OrdnerWahl(Prompt, Start);
    };
    // What a restore put in place is read again at once: the data dialogs write the collections
    // in memory, which must not be the ones from before the restore.
    TDlgDatensicherung::OnWiederhergestellt
        = [this](const TDlgDatensicherung::TWiederhergestellt &Wieder) {
              // Restored options may name other files: then everything is read again.
              KalenderDatenNeuLesen(Wieder.Optionen, Wieder.Optionen ? QStringList()
                                                                     : Wieder.Dateien);
              Repaint();
          };
    // The online order sends the open layout as a print package; a package that cannot be
    // written (a picture gone, the disk full) sends nothing.
    SetDruckDateiErzeuger([this](QIODevice &Ziel) {
        try {
            DruckDateiErzeugen(Ziel);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    });
    // The month rows of the text field frame show their month in this window.
    SetObjTextAktMonatHook([this](int32_t Monat) { SetAktMonat(Monat); });
}

TFrmMain::~TFrmMain()
{
    SetObjTextAktMonatHook({});
    TDlgDatensicherung::OnWiederhergestellt = nullptr;
    SetDruckDateiErzeuger({});
    if (!FGestartet)
        QGuiApplication::setQuitOnLastWindowClosed(FQuitBeiLetztemFenster);
    SetEinstiegeGeaendert({});
    EntferneAusgabeEinstiege();
    ZoomThread().Repaint = nullptr;
    EigenschaftenEnde();
    // Fields paint through the document and the field collection: both go while the page view
    // still stands, the fields first.
    FDatei->OnClearLayout = nullptr;
    if (UndoRedo() == FUndoRedo.get())
        SetUndoRedo(nullptr);
    FUndoRedo.reset();
    SetUndoRedoHooks({});
    FDruckBefehle.reset();
    SetEditHelperHooks({});
    SetFuehrungslinienHooks({});
    SetEditHelper(nullptr);
    FEditHelper.reset();
    FDatei->ClearLayout();
    SetAktGitter(nullptr);
    SetAktFuehrungslinien(nullptr);
    SetAktFeld(nullptr);
    SetAktLayers(nullptr);
    if (AktFelder() == FFelder.get())
        SetAktFelder(nullptr);
    SetAktLayoutFeiertage(nullptr);
    FDatei.reset();
    FFelder.reset();
    FKalender.reset();
    SetFeldLayout(nullptr);
    SpeichereOptionen();
    if (FWasVisible)
        if (TMyMemIniFile *options = OptionenDatei())
            options->WriteFormState(*this);
    // The message about options that cannot be written runs a loop of its own: the page view,
    // whose document is gone, must not paint meanwhile.
    hide();
    SchliesseOptionenMitMeldung(!FBeendetAufAnfrage);
}

QAction *TFrmMain::AddAction(const char *Name, const QString &Caption, const QString &Hint)
{
    auto *action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    FActions[std::string(Name)] = action;
    // As a rule the hint is the caption as read, without its access-key mark.
    const QString hint = Hint.isEmpty() ? StripHotkey(Caption) : Hint;
    action->setStatusTip(hint);
    action->setToolTip(hint);
    return action;
}

QAction *TFrmMain::Action(const char *Name) const
{
    const auto gefunden = FActions.find(std::string_view(Name));
    if (gefunden != FActions.end())
        return gefunden->second;
    return findChild<QAction *>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly);
}

void TFrmMain::FormCreate()
{
    // The size of a first start, which a stored place replaces.
    resize(1100, 780);
    // The options file, or on a first start the registry fallback written into a new file.
    if (OeffneOptionen(OptionsFileName())) {
        if (TMyMemIniFile *options = OptionenDatei())
            options->ReadFormState(*this);
    } else {
        OptionenAusRegistry();
        SpeichereOptionen();
        RestoreWindowFromRegistry(*this);
    }
    SetEntwurfsansicht(Optionen().Entwurf);

    if (TPrinter *printer = DruckerOderNichts()) {
        try {
            printer->SetScaling(cscMM10);
            printer->SetOrientation(poLandscape);
        } catch (const Exception &) {
            // A printer that cannot be set up now is asked again when printing.
        }
    }
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { ClipboardChanged(); });

    CreateActions();
    auto *centre = new QWidget(this);
    LWPreview = new TLayoutWindow(centre);
    FKalender = std::make_unique<TLayoutKalender>(LWPreview->Preview(), kfDIN_A4_Querformat);
    FFelder = std::make_unique<TOPVFelder>(LWPreview->Preview());
    SetFeldLayout(FKalender.get());
    SetAktFelder(FFelder.get());
    SetAktLayoutFeiertage(&FKalender->Feiertage());
    if (TKalenderSeite *erste = FKalender->GetKalenderSeite(0))
        erste->Layers()->Activate();
    FDatei = std::make_unique<TLayoutDatei>(*FKalender, *FFelder);
    FDatei->DokumentTauschen = [this](TLayoutDokument &&Neu) {
        return TauscheDokument(std::move(Neu));
    };
    FDatei->OnInitNachLaden = [this](bool Vorlage) {
        InitNachLaden(Vorlage);
    };
    // A layout with a large picture pool takes a while: the status window shows how far.
    FDatei->Fortschritt.Zeige = [](const QString &Text, int64_t Maximum) {
        if (FrmStatus)
            FrmStatus->ShowStatus(Text, Maximum);
    };
    FDatei->Fortschritt.Stand = [](int64_t Stand) {
        if (FrmStatus)
            FrmStatus->SetValue(double(Stand));
    };
    FDatei->Fortschritt.Schritt = [] {
        if (FrmStatus)
            FrmStatus->OneStep();
    };
    FDatei->Fortschritt.Ende = [] {
        if (FrmStatus)
            FrmStatus->Hide();
    };
    FPainter = std::make_unique<TOPVPainter>(LWPreview);
    FPainter->AktKalender = [this] {
        return FKalender.get();
    };
    FPainter->AktKalenderSeite = [this] {
        return FAktKalenderSeite;
    };
    FPainter->BerechneTermine = [this] {
        FKalender->BerechneTermine();
    };
    // The zoom renderer's sharp pictures show as they arrive.
    ZoomThread().Repaint = [this] {
        Repaint();
    };
    FormCreateMaus();
    CreateMenus();
    setCentralWidget(CreatePageView(centre));
    // The data module sees the keys before any form and moves or sizes the edit helper's
    // selection.
    auto *dmZentral = new TDMZentral(this);
    dmZentral->Ziel.IstAktiv = [this] {
        return isActiveWindow() && !Laedt();
    };
    dmZentral->Ziel.HatAuswahl = [this] {
        return FEditHelper && FEditHelper->SelCount() > 0;
    };
    dmZentral->Ziel.ChangePos = [this](int DX, int DY) {
        FEditHelper->ChangePos(int32_t(DX), int32_t(DY));
    };
    dmZentral->Ziel.ChangeSize = [this](int DX, int DY) {
        FEditHelper->ChangeSize(int32_t(DX), int32_t(DY));
    };
    dmZentral->Ziel.NachTaste = [this] {
        ShowFeldInfos();
        CheckItems();
        FPreviewUpdate = true;
    };
    dmZentral->Ziel.MoveUndoEnde = [] {
        SetMoveUndoDone(false);
    };
    dmZentral->Ziel.SizeUndoEnde = [] {
        SetSizeUndoDone(false);
    };
    qApp->installEventFilter(dmZentral);
    setWindowTitle(ProgTitle());
    CreateFeldInspektor();
    CreateEigenschaften();
    // Dialogs registered later (or in tests) enable their commands at once.
    SetEinstiegeGeaendert([this] { CheckEinstiege(); });
    RegistriereAusgabeEinstiege();

    // Messages of the start-up (no printer, notices, files not found) close while the window is
    // still hidden: the last visible window closing must not end the program then.
    FQuitBeiLetztemFenster = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The two start-up steps follow on the first idle moments.
    QTimer::singleShot(0, this, [this] { StartSchritt1(); });
}

bool TFrmMain::Laedt() const
{
    return FDatei && FDatei->Loading();
}

void TFrmMain::StartSchritt1()
{
    FPrinterFound = DruckerOderNichts() != nullptr;
    if (FPrinterFound) {
        Optionen().WarnKeinDrucker = true;
    } else if (Optionen().WarnKeinDrucker) {
        TExtDialog &msg = MsgKeinDrucker();
        msg.CheckBoxChecked = true;
        msg.Execute();
        if (msg.CheckBoxChecked)
            Optionen().WarnKeinDrucker = false;
    }
    if (FPrinterFound)
        CreateDruckBefehle();
    if (!FDruckBefehle) {
        // The print command's hint names the current printer: without one it names none.
        Action("AcDateiDrucken")->setStatusTip(QString());
        Action("AcDateiDrucken")->setToolTip(QString());
    }
    CheckDatenVerzeichnisse();
    UpdateHistoryMenu();
    FDatei->LayoutName.clear();
    FFelder->ClearList();
    LadeKalenderDaten();
    Feiertage().AlleVerwenden();
    SetAktSeite(FKalender->GetSeiteVonMonat(CurrentDate().Month, CurrentDate().Year));
    Action("AcDateiDrucken")->setEnabled(FPrinterFound);
    Action("AcDruckerEinrichten")->setEnabled(FPrinterFound);
    Action("AcDateiSchriften")->setEnabled(FPrinterFound);
    const TOptionen &optionen = Optionen();
    Action(optionen.Entwurf ? "AcAnzeigeEntwurf" : "AcAnzeigeVorschau")->setChecked(true);
    Action("AcAnzeigeMarkB")->setChecked(optionen.MarkDruBereich && FPrinterFound);
    AnsichtsSchalter().DruckbereichSichtbar = FPrinterFound;
    Action("AcAnzeigeMarkT")->setChecked(optionen.MarkTrenner);
    Action("AcAnzeigeMarkI")->setChecked(optionen.MarkInnere);
    Action("AcAnzeigeAnschnitte")->setChecked(optionen.Anschnitte);
    Action("AcAnzeigeHeftung")->setChecked(optionen.Heftung);
    UpdateCaption();
    UpdateScrollBars();
    setEnabled(true);
    QTimer::singleShot(0, this, [this] { StartSchritt2(); });
}

void TFrmMain::CreateDruckBefehle()
{
    TPrinter *printer = DruckerOderNichts();
    if (!printer)
        return;
    FDruckBefehle = std::make_unique<TDruckBefehle>(*FKalender, *FFelder, *printer, DlgDrucken());
    SetzeAusgabeHooks(FDruckBefehle->Hooks);
    // The print button's menu and the print command follow the printers from now on.
    FDruckBefehle->PMDrucken = findChild<QMenu *>(QStringLiteral("PMDrucken"));
    FDruckBefehle->AcDrucken = Action("AcDateiDrucken");
    if (FDruckBefehle->PMDrucken)
        FDruckBefehle->FillPrinterMenu(*FDruckBefehle->PMDrucken);
    FDruckBefehle->ZeigeDruckHinweis();
}

void TFrmMain::Drucken()
{
    if (!FDruckBefehle)
        return;
    FDruckBefehle->PrintLayout();
    ShowAktMonat();
    Repaint();
}

void TFrmMain::StartSchritt2()
{
    FAutoNew = true;
    int32_t startWahl = 0;
    if (FArgumente.size() > 1) {
        if (FArgumente.contains(DiagnoseSchalter())) {
            FDiagnose = true;
            GBSpeicher->show();
            FDatei->NeuesLayout();
            SetZoom(100);
            InitAktDatum();
            startWahl = 2;
        } else {
            QStringList argumente = FArgumente;
            if (argumente.contains(UeberspringSchalter()))
                argumente.removeAt(1);
            const QString name = LayoutAusKommandozeile(argumente, LayoutsFolder());
            if (!name.isEmpty() && OpenLayout(name))
                startWahl = 2;
        }
        FAutoNew = false;
    }
    // Without a layout from the command line the program starts with a new document until the
    // welcome dialog offers the other beginnings.
    if (startWahl == 0) {
        FAutoNew = true;
        NeuesDokument(false);
        FAutoNew = false;
        if (!Willkommen()) {
            // "&Beenden": the program ends before its window shows.
            FFelder->ClearList();
            QCoreApplication::exit(0);
            return;
        }
    }
    CheckItems();
    TDlgDatensicherung::CheckAutoBackup(this, aaStart);
    int32_t stufe = LeseNewFunc();
    if (stufe < 3) {
        TExtDialog &dlg = DlgNewFunc(3);
        dlg.CheckBoxChecked = false;
        dlg.Execute();
        if (dlg.CheckBoxChecked)
            SpeichereNewFunc(3);
        ++stufe;
    }
    if (stufe < 4) {
        TExtDialog &dlg = DlgNewFunc(4);
        dlg.CheckBoxChecked = false;
        dlg.Execute();
        if (dlg.CheckBoxChecked)
            SpeichereNewFunc(4);
    }
    show();
    QGuiApplication::setQuitOnLastWindowClosed(FQuitBeiLetztemFenster);
    // Only a shown window knows its frame, which belongs on the screen too.
    FitFormOnScreen(*this);
    FWasVisible = true;
    FGestartet = true;
    // The update check of the program's start and the announcement of new texture packages
    // (both registered by the online services) ask the maker's server: they come after the
    // window's first frame, the announcement a moment later. An accepted update offer ends the
    // program as closing the window does.
    const auto beschaeftigt = [this] {
        return Laedt();
    };
    if (HatEinstieg(QStringLiteral("TDlgProgUpdateStart")))
        FrageNachErstemBild(*this, 0, beschaeftigt, [this] {
            TEinstiegsAufruf update;
            update.Parent = this;
            if (RufeEinstieg(QStringLiteral("TDlgProgUpdateStart"), update))
                close();
        });
    if (HatEinstieg(QStringLiteral("TDlgTextureDownload")))
        FrageNachErstemBild(*this, AnkuendigungNachStart, beschaeftigt, [this] {
            TEinstiegsAufruf pakete;
            pakete.Parent = this;
            pakete.Modus = 1;
            RufeEinstieg(QStringLiteral("TDlgTextureDownload"), pakete);
        });
    if (OnGestartet)
        OnGestartet();
}

bool TFrmMain::Willkommen()
{
    const QString name = QStringLiteral("TFrmWillkommen");
    if (!HatEinstieg(name))
        return true;
    TEinstiegsAufruf aufruf;
    const QStringList &history = Optionen().History;
    const QString letzte
        = history.isEmpty() ? QString() : HistoryPfad(history.first(), LayoutsFolder());
    if (!letzte.isEmpty() && QFileInfo::exists(letzte))
        aufruf.Ergebnis = letzte;
    aufruf.Modus = Optionen().ProgrammStart;
    if (!RufeEinstieg(name, aufruf))
        return false;
    Optionen().ProgrammStart = aufruf.Modus;
    bool gelesen = true;
    switch (aufruf.Modus) {
    case 0:
        gelesen = !aufruf.Ergebnis.isEmpty() && OpenLayout(aufruf.Ergebnis);
        break;
    case 1:
        gelesen = DateiOeffnen();
        break;
    case 2:
        DateiNeu();
        break;
    default:
        DateiVorlagen();
        break;
    }
    // A file that could not be read leaves a new document.
    if (!gelesen) {
        FAutoNew = true;
        NeuesDokument(false);
        FAutoNew = false;
    }
    return true;
}

void TFrmMain::CheckDatenVerzeichnisse()
{
    TOptionen &optionen = Optionen();
    bool neu = false;
    if (optionen.RootPath.isEmpty() || !QDir(optionen.RootPath + QStringLiteral("Daten")).exists()
        || !QDir(optionen.RootPath + QStringLiteral("Layouts")).exists()) {
        // The user chooses the data folder, starting at the one a first start proposes.
        if (optionen.RootPath.isEmpty())
            optionen.RootPath = DefaultRootPath();
        TEinstiegsAufruf aufruf;
        aufruf.Ordner = optionen.RootPath;
        if (RufeEinstieg(QStringLiteral("TDlgDatenVerzeichnis"), aufruf)
            && !aufruf.Ergebnis.isEmpty())
            optionen.RootPath = aufruf.Ergebnis;
        neu = true;
    }
    // A data folder that cannot be made or written (a stray relative path, a folder of the
    // system) is not used: the default takes its place and the user learns why.
    if (!DatenOrdnerBrauchbar(optionen.RootPath)) {
        const QString standard = DefaultRootPath();
        if (optionen.RootPath != standard) {
            MsgDatenVerzeichnis().ExecuteParams(
                {QDir::toNativeSeparators(optionen.RootPath), QDir::toNativeSeparators(standard)});
            optionen.RootPath = standard;
            neu = true;
            DatenOrdnerBrauchbar(optionen.RootPath);
        }
    }
    if (neu)
        SpeichereRootPath();
    if (FDatei->LastLayoutFolder.isEmpty())
        FDatei->LastLayoutFolder = LayoutsFolder();
    EntferneSpeicherReste(optionen.RootPath);
    const QString daten = optionen.RootPath + QStringLiteral("Daten/");
    KopiereDateien(ProgFolder(), daten, QStringLiteral("*.txt"), !neu);
    if (neu)
        KopiereDateien(ProgFolder(), LayoutsFolder(), QStringLiteral("*.pvl"), false);
    // The shipped templates and shared files lie beside the program; new or newer templates
    // join the templates folder, shared files only where they are missing.
    QDir().mkpath(TemplatesFolder());
    KopiereDateien(ProgFolder() + QStringLiteral("Plenvo Vorlagen/"), TemplatesFolder(),
                   QStringLiteral("*.pvl"), true);
    const QString gemeinsam = ProgFolder() + QStringLiteral("Gemeinsame Dateien/");
    for (const char *ordner : {"", "Füllmuster/"}) {
        const QString teil = QString::fromUtf8(ordner);
        if (!QDir(gemeinsam + teil).exists())
            continue;
        QDir().mkpath(SharedFolder() + teil);
        KopiereDateien(gemeinsam + teil, SharedFolder() + teil, QStringLiteral("*"), false);
    }
    // The shipped graphic fonts join the graphic-fonts folder where missing, and the pool.
    const QString grafikSchriften = ProgFolder() + QStringLiteral("Grafik-Schriften/");
    if (QDir(grafikSchriften).exists()) {
        QDir().mkpath(GraphicFontsFolder());
        KopiereDateien(grafikSchriften, GraphicFontsFolder(), QStringLiteral("*.oif"), false);
        GraphicsFontsPool().LoadFolder(GraphicFontsFolder());
    }
}

namespace {

// The open layout's holiday choice and holiday pictures by the holidays' identifiers, kept while
// the holiday collection is read again and its objects are replaced.
struct TFeiertagsBezuege
{
    std::vector<int32_t> Ungenutzt;
    std::vector<std::pair<TFeierBild *, int32_t>> Bilder;

    static TFeiertagsBezuege Merken()
    {
        TFeiertagsBezuege bezuege;
        const TFeiertage &feiertage = Feiertage();
        for (int32_t i = 0; i < feiertage.Count(); ++i)
            if (const TFeiertagInfo *info = feiertage.GetIntID(i); !info->FVerwenden)
                bezuege.Ungenutzt.push_back(info->FIntID);
        for (int32_t i = 0; i < FeierBilder().Count(); ++i) {
            TFeierBild *bild = FeierBilder().Items(i);
            bezuege.Bilder.emplace_back(bild, bild->FFeiertag ? bild->FFeiertag->FIntID : 0);
        }
        return bezuege;
    }

    void Zurueck() const
    {
        Feiertage().SetLayoutAuswahl(Ungenutzt);
        for (const auto &[bild, id] : Bilder)
            bild->FFeiertag = id > 0 ? Feiertage().GetInfo(id) : nullptr;
        // The pictures of holidays the collection no longer has go.
        FeierBilder().FeiertagGeloescht(nullptr);
    }
};

} // namespace

void TFrmMain::KalenderDatenNeuLesen(bool OptionenNeu, const QStringList &Nur)
{
    const int32_t gruppe = FKalender->FTerminGruppe ? FKalender->FTerminGruppe->FIntID : -1;
    const TFeiertagsBezuege bezuege = TFeiertagsBezuege::Merken();
    if (DatenAusDruckdatei()) {
        // A print package's data leave memory: the user's own come back under the files.
        DatenVorDruckdateiZurueck();
        // The place of the options read again, not the one kept before the package.
        if (OptionenNeu)
            LadeOptionen();
    }
    LadeKalenderDaten(
        [&] {
            FKalender->FTerminGruppe = TerminGruppen().GetGruppe(gruppe);
            bezuege.Zurueck();
            AktualisiereFeiertage(uint16_t(CurrentDate().Year), true);
            FKalender->BerechneTermine();
        },
        Nur);
}

void TFrmMain::LadeKalenderDaten(const std::function<void()> &Gelesen, const QStringList &Nur)
{
    struct TBestand
    {
        TDatenBestand *Bestand;
        const char *Beim;
        const char *Keine;
    };
    // In the order of their references: the groups before everything that belongs to a group.
    const TBestand bestaende[] = {
        {&TerminGruppen(), "der Termingruppen", "Termingruppen"},
        {&Feiertage(), "der Feier- und Sondertage", "Feier- und Sondertage"},
        {&Festtage(), "der Persönlichen Festtage", "Persönlichen Festtage"},
        {nullptr, "der Namenstage", "Namenstage"},
        {&WTermine(), "der Wiederkehrenden Termine", "Wiederkehrende Termine"},
        {&ZTermine(), "der Zyklischen Termine", "Zyklischen Termine"},
        {&ETermine(), "der Einzelnen Termine", "Einzelne Termine"},
        {&Urlaube(), "der Urlaube", "Urlaube"},
        {&Schulferien(), "der Schulferien", "Schuldferien"},
        {&Personen(), "der Personen", "Personen"},
        {&TerminArten(), "der Terminarten", "Treminarten"},
        {&Ressourcen(), "der Ressourcen", "Ressourcen"},
        {&ResBelegungen(), "der Ressourcen-Belegungen", "Ressourcen-Belegungen"},
        {&PersZeitplaene(), "der Zeit- und Einsatzpläne", "Zeit- und Einsatzpläne"},
    };
    const auto gewaehlt = [&Nur](const QString &Datei) {
        return Nur.isEmpty() || Nur.contains(QDir::cleanPath(Datei));
    };
    std::vector<const TBestand *> fehler;
    for (const TBestand &bestand : bestaende) {
        // The name days are no collection of the data-file frame.
        const QString datei = bestand.Bestand ? bestand.Bestand->DateiPfad()
                                              : TNamenstage::DateiPfad();
        if (!gewaehlt(datei))
            continue;
        if (!(bestand.Bestand ? bestand.Bestand->Read() : Namenstage().Read()))
            fehler.push_back(&bestand);
    }
    if (gewaehlt(SternzeichenDateiPfad()))
        LadeSternzeichen();
    // A message lets the page be painted: what refers into the collections is renewed first.
    if (Gelesen)
        Gelesen();
    for (const TBestand *bestand : fehler)
        MsgDataReadError().ExecuteParams(
            {QString::fromUtf8(bestand->Beim), QString::fromUtf8(bestand->Keine)});
    TMyMemIniFile *options = OptionenDatei();
    const int32_t id = options
        ? options->ReadInteger(QStringLiteral("Status"), QStringLiteral("TerminGruppe"), -1)
        : -1;
    TTerminGruppe *gruppe = TerminGruppen().GetGruppe(id);
    if (FKalender->FTerminGruppe == nullptr)
        FKalender->FTerminGruppe = gruppe;
    SetAktTerminGruppe(FKalender->FTerminGruppe);
    TxtAktOrt->setText(Optionen().Ort);
}

bool TFrmMain::CheckSaveChanges()
{
    if (!LayoutGeaendert())
        return true;
    const QString name
        = FDatei->LayoutName.isEmpty() ? QStringLiteral("<ohne Namen>") : FDatei->LayoutName;
    bool weiter = false;
    switch (DlgAenderungen().ExecuteParams({name})) {
    case mrYes:
        weiter = SaveLayout(false);
        break;
    case mrNo:
        weiter = true;
        break;
    default:
        weiter = false;
        break;
    }
    if (weiter)
        SetLayoutGeaendert(false);
    return weiter;
}

void TFrmMain::BeendeAufAnfrage()
{
    FBeendetAufAnfrage = true;
    // A window that stays open after its rejection (none should) ends the round.
    for (int runde = 0; runde < 32; ++runde) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // Every loop ends, also those of questions that would be asked on the way out.
    QCoreApplication::exit(0);
}

void TFrmMain::closeEvent(QCloseEvent *Event)
{
    if (!FBeendetAufAnfrage && !CheckSaveChanges()) {
        Event->ignore();
        return;
    }
    // The renderer stops for good when the program ends (main); here its queue goes with the
    // document.
    ZoomThread().Clear();
    if (!FBeendetAufAnfrage)
        TDlgDatensicherung::CheckAutoBackup(this, aaEnde);
    FDatei->ClearLayout();
    Event->accept();
}

void TFrmMain::SendMainMessage(TMainMessage Message, TKalenderSeite *Seite)
{
    HandleMessage(Message, Seite);
}

void TFrmMain::PostMainMessage(TMainMessage Message, TKalenderSeite *Seite)
{
    QCoreApplication::postEvent(this, new TMainMessageEvent(Message, Seite));
}

bool TFrmMain::event(QEvent *Event)
{
    if (Event->type() == TMainMessageEvent::Typ()) {
        const auto *message = static_cast<TMainMessageEvent *>(Event);
        HandleMessage(message->FMessage, message->FSeite);
        return true;
    }
    return QMainWindow::event(Event);
}

void TFrmMain::HandleMessage(TMainMessage Message, TKalenderSeite *Seite)
{
    switch (Message) {
    case WM_FeldBearbeiten:
        if (QAction *action = Action("AcFelderEigenschaft"))
            action->trigger();
        break;
    case WM_FeldLoeschen:
        if (QAction *action = Action("AcEditDelete"))
            action->trigger();
        break;
    case WM_CheckItems:
        CheckItems();
        break;
    case WM_LayersAktivieren:
        if (Seite)
            Seite->Layers()->Activate();
        break;
    case WM_SeiteZeigen:
        if (Seite && Seite != FAktKalenderSeite) {
            ShowSeite(Seite);
            CheckItems();
        }
        break;
    case WM_CheckTextRect:
    case WM_CheckTextPath:
        if (QAction *action
            = Action(Message == WM_CheckTextRect ? "AcEditTextRect" : "AcEditTextPath")) {
            const TFeldBasis *feld = AktFeld();
            action->setEnabled(feld
                               && (Message == WM_CheckTextRect ? feld->CanEditTextRect()
                                                               : feld->CanEditTextPath()));
        }
        break;
    }
}

void TFrmMain::ClipboardChanged()
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    if (!daten)
        return;
    // Picture files count as the page view counts dropped ones.
    QStringList dateien;
    for (const QUrl &url : daten->urls())
        if (url.isLocalFile())
            dateien.append(url.toLocalFile());
    QStringList bilder;
    QStringList metadateien;
    SplitDroppedFiles(dateien, bilder, metadateien);
    const qsizetype bildDateien = bilder.size() + metadateien.size();
    Action("AcEditPasteBild")->setEnabled(daten->hasImage() || bildDateien > 0);
    Action("AcEditPasteBilder")->setEnabled(bildDateien > 1);
    Action("AcEditClipPaste")
        ->setEnabled(daten->hasFormat(QString::fromLatin1(ClipboardFieldFormatName))
                     || daten->hasFormat(QString::fromLatin1(ClipboardPrintFieldFormatName)));
}

void TFrmMain::CheckItems()
{
    const bool dokument = FKalender != nullptr;
    Action("AcDateiSpeichern")->setEnabled(dokument);
    Action("AcDateiSpeichernUnter")->setEnabled(dokument);
    Action("AcDateiDrucken")->setEnabled(dokument && FPrinterFound);
    UpdateGitterActions();
    UpdateFLinienActions();
    CheckBefehle();
    CheckDokumentActions();
}

} // namespace opv

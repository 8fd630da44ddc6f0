/*
 * Runs a three-tab dialog that sets up automatic backups, writes a backup to a chosen file and
 * restores one. Execute builds the dialog, has Vorbereiten pick the tab and set the starting
 * state, then runs it modally; CheckAutoBackup uses a dialog that is not shown, just to carry out
 * a backup that is due. Both kinds of backup pass through DoBackup, which fills an order for
 * WriteBackup, while Wiederherstellen does the same for RestoreBackup and then brings the options
 * in memory into line with the restored file. The settings behind BackupSettings() are shared with
 * the rest of the program, so the controls are copied there before a backup reads them.
 * FBackupChanged and FRestoreChanged, read together with FLetzterTab, record a job that was
 * prepared but not yet run, and AskUnfinished asks about it.
 */
#include "app/BackupFrm.h"

#include "base/BackupSettings.h"
#include "base/Basics.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/OrvArchive.h"
#include "base/ProgIdentity.h"
#include "controls/BackupCopy.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "editing/BefehlsEinstiege.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <initializer_list>

namespace opv {

namespace {

// The two lists only refer to their backing arrays. Those arrays live as long as the message
// because the constants below are aggregates initialised with braces at namespace scope. A
// constructor taking the lists would end that and leave them dangling.
struct TMeldung
{
    const char *Titel;
    TMsgDlgType Typ;
    TBtnSystemSet Knoepfe;
    std::initializer_list<const char *> Zeilen;
    // A message with own buttons leaves Knoepfe empty, and callers compare the answer with 1 for
    // the first own button; messages with system buttons are compared with mrYes or mrOk instead.
    std::initializer_list<const char *> EigeneKnoepfe = {};
};

// Shows one of the dialog's messages; the texts of files and folders go in as arguments.
int32_t Zeige(const TMeldung &Meldung, const std::vector<TFormatArg> &Args = {})
{
    TExtDialog dialog;
    dialog.Title = QString::fromUtf8(Meldung.Titel);
    dialog.DialogType = Meldung.Typ;
    for (const char *zeile : Meldung.Zeilen)
        dialog.Info << QString::fromUtf8(zeile);
    // The own buttons first: a message with own buttons alone gets no OK button beside them.
    for (const char *knopf : Meldung.EigeneKnoepfe)
        dialog.AddButton(QString::fromUtf8(knopf), true, -1, -1);
    dialog.SetBtnSystem(Meldung.Knoepfe);
    return dialog.ExecuteParams(Args);
}

// The %s takes the name of the job, so "Sicherung" gives "Die Sicherung der Dateien wurde
// erfolgreich beendet!" across two lines. The argument has to be a feminine noun to fit the
// sentence.
const TMeldung MsgErfolg {
    "Information", mtInformation, {mbOK}, {"Die %s der Dateien ", "wurde erfolgreich beendet!"}};
const TMeldung DlgErsetzen {
    "Warnung!",
    mtWarning,
    {mbYes, mbNo},
    {"Sie haben für die aktuelle Datensicherung", "eine bereits bestehende Datensicherungsdatei",
     "\"%s\"", "ausgewählt.", "", "Der alte Inhalt dieser Datei wird dabei durch",
     "die aktuellen Daten ersetzt. Die alten Daten", "sind damit endgültig verloren.", "",
     "Soll die alte Datei trotzdem überschrieben werden?"}};
const TMeldung DlgRestore {"Wiederherstellen",
                           mtConfirmation,
                           {mbYes, mbNo},
                           {"Sind Sie sicher, daß Sie die", "%s", "mit dem Stand vom %s",
                            "wiederherstellen möchten.", "Alle Änderungen, die nach der Erzeugung",
                            "der Sicherung erfolgten, werden damit verworfen!", "",
                            "Mit dem Wiederherstellen fortfahren?"}};
const TMeldung MsgRestoreError {"Fehler",
                                mtError,
                                {mbOK},
                                {"Bei der Wiederherstellung der Dateien gab es einen Fehler!",
                                 "Datei: %s ", "Grund: %s", "",
                                 "Die Wiederherstellung ist vermutlich nicht vollständig. "}};
const TMeldung MsgBackupError {"Fehler",
                               mtError,
                               {},
                               {"Bei der Sicherung der Dateien gab es einen Fehler!", "Datei: %s ",
                                "Grund: %s", "",
                                "Die Sicherung ist vermutlich nicht vollständig. "},
                               {"&Weiter", "&Abbrechen"}};
const TMeldung DlgSaveOptions {"Automatische Sicherung",
                               mtConfirmation,
                               {},
                               {"Sie haben Einstellungen bei der",
                                "\"Automatischen Sicherung\" geändert!",
                                "Sollen die Änderungen übernommen werden?"},
                               {"&Übernehmen", "&Verwerfen"}};
const TMeldung DlgAutoSave {
    "Automatische Datensicherung", mtConfirmation, {}, {"%s"}, {"&Datensicherung", "&Verschieben"}};
// The first %s sits directly before "die", so its argument is either empty or ends in a space, as
// "NOCH EINMAL " does in FrageDiskette.
const TMeldung DlgNeueDiskette {"Diskettenwechsel!",
                                mtInformation,
                                {mbOK, mbCancel},
                                {"Bitte legen Sie %sdie Diskette #%d", "in das Laufwerk %s ein!"}};
const TMeldung MsgProgIdentError {"Problem beim Wiederherstellen!",
                                  mtError,
                                  {mbOK},
                                  {"Die ausgewählte Sicherungsdatei wurde von einem anderen",
                                   "Programm erstellt und kann nicht verwendet werden.", "",
                                   "Bitte wählen Sie eine andere Sicherungsdatei aus."}};
// The minor number is a %s and not a %d because the caller passes it already padded to two digits:
// major 2 and minor 5 read "2.05".
const TMeldung MsgMajorError {"Problem beim Wiederherstellen!",
                              mtError,
                              {mbOK},
                              {"Die ausgewählte Sicherungsdatei wurde von einer",
                               "höheren Programmversion (%d.%s) erstellt.", "",
                               "Diese Sicherungsdatei kann nicht verarbeitet werden.", "",
                               "Bitte wählen Sie eine andere Sicherungsdatei aus."}};
const TMeldung DlgMinorError {"Problem beim Wiederherstellen!",
                              mtWarning,
                              {mbYes, mbNo},
                              {"Die ausgewählte Sicherungsdatei wurde von einer",
                               "höheren Programmversion (%d.%s) erstellt.", "",
                               "Diese Sicherungsdatei kann von diesem Programm zwar",
                               "gelesen und verarbeit werden, allerdings ist die Verwendung",
                               "dieser Sicherungsdatei nicht zu empfehlen.", "",
                               "Die ausgewählte Sicherungsdatei trotzdem verwenden?"}};
const TMeldung DlgNoBackup {"Bestätigung",
                            mtConfirmation,
                            {mbYes, mbNo},
                            {"Sie haben eine Zieldatei für die Datensicherung ausgewählt",
                             "es wurde aber keine Datensicherung durchgeführt.", "",
                             "Soll die Datensicherung nun durchgeführt werden?"}};
const TMeldung DlgNoRestore {"Bestätigung",
                             mtConfirmation,
                             {mbYes, mbNo},
                             {"Sie haben eine Sicherungsdatei ausgewählt,",
                              "es wurde aber keine Wiederherstellung durchgeführt.", "",
                              "Soll die Wiederherstellung nun durchgeführt werden?"}};

// The second part of a partial restore and its word in the question.
const char *const OptionenWort = "Einstellungen";

// Turns a filter of the form "text|pattern" into the form Qt expects, "text (pattern)". For
// example, "Sicherung|*.xyz" has its bar at 9 and becomes "Sicherung (*.xyz)". A filter without a
// bar is passed on unchanged.
QString QtFilter()
{
    const QString filter = BackupFilter();
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    return bar < 0
        ? filter
        : filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')');
}

// The default for DateiWahl. An empty result means that the user cancelled, and the callers then
// leave their state as it was.
QString StandardDateiWahl(QWidget *parent, bool save, const QString &title, const QString &file)
{
    QFileDialog dialog(parent, title, file, QtFilter());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user name a file that does not exist yet, which a new backup needs; a
    // restore has to pick an existing one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt appends this suffix when the typed name has none.
    dialog.setDefaultSuffix(BackupExtension());
    if (!file.isEmpty())
        dialog.selectFile(file);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// Zero or a negative value stands for "no backup yet" and gives an empty text instead of a date.
QString DatumText(double Datum)
{
    return Datum > 0 ? DateTimeToQDateTime(Datum).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                     : QString();
}

} // namespace

// Static, so a replacement applies to every dialog of this class. It must return an empty string
// on cancel, as StandardDateiWahl does.
TDlgDatensicherung::TDateiWahl TDlgDatensicherung::DateiWahl = StandardDateiWahl;
// Empty until someone sets it, hence the test before the call in Wiederherstellen. It is called
// after files were replaced, so that data held in memory can be read again.
std::function<void(const TDlgDatensicherung::TWiederhergestellt &)>
    TDlgDatensicherung::OnWiederhergestellt;

TDlgDatensicherung::TDlgDatensicherung(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgDatensicherung"));
    setWindowTitle(QStringLiteral("Datensicherung"));
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);
    // The order of this table fixes the tab numbers that the rest of the class uses as plain
    // integers: 0 for the automatic backup, 1 for the backup, 2 for the restore. Moving a row
    // means changing Vorbereiten, AskUnfinished and TabWechsel as well.
    const struct
    {
        const char *Name;
        const char *Caption;
        void (TDlgDatensicherung::*Build)(QWidget *);
    } tabs[] = {
        {"TSAutosicherung", "Autosicherung", &TDlgDatensicherung::BuildAutoTab},
        {"TSSicherung", "Sicherung", &TDlgDatensicherung::BuildSicherungTab},
        {"TSWiederherstellen", "Wiederherstellen", &TDlgDatensicherung::BuildWiederherstellenTab},
    };
    for (const auto &tab : tabs) {
        auto *page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(tab.Name));
        (this->*tab.Build)(page);
        PageControl->addTab(page, QString::fromUtf8(tab.Caption));
    }
    FFortschritt = std::make_unique<TFrmBackupCopy>(this);
    // From here on the controls are touched, so the three Build methods must have run before.
    ShowLastBackup();
    TxtZiel->clear();
    RBKomplett->setChecked(true);
    // Checking RBKomplett does not emit toggled on RBTeilweise, which was unchecked already, so
    // the group has to be disabled by hand to start in the right state.
    RG_Teilweise->setEnabled(false);
    PageControl->setCurrentIndex(1);
    FLetzterTab = 1;
    // Connected last, because addTab and setCurrentIndex above also emit currentChanged, and
    // TabWechsel would then react to a tab change that the user did not make.
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int index) { TabWechsel(index); });
    resize(560, 440);
}

// Members are destroyed before the QDialog base deletes its child widgets, so a progress window
// that is also a child takes itself off the parent's list and is freed once.
TDlgDatensicherung::~TDlgDatensicherung() = default;

namespace {
// The parent owns the returned button. The object name is set so that the control can be found by
// name.
QPushButton *Knopf(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
// The parent owns the label. Most callers keep no pointer to it, and FollowMoment finds four of
// these labels again by the name given here.
QLabel *Beschriftung(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

void TDlgDatensicherung::BuildAutoTab(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    RGZeitpunkt = new QGroupBox(QStringLiteral("Sicherungszeitpunkt: "), page);
    RGZeitpunkt->setObjectName(QStringLiteral("RGZeitpunkt"));
    auto *moments = new QVBoxLayout(RGZeitpunkt);
    RBDeaktiviert = new QRadioButton(QStringLiteral("&Deaktiviert"), RGZeitpunkt);
    RBDeaktiviert->setObjectName(QStringLiteral("RGZeitpunkt_0"));
    RBStart = new QRadioButton(QStringLiteral("beim Programm&start"), RGZeitpunkt);
    RBStart->setObjectName(QStringLiteral("RGZeitpunkt_1"));
    RBEnde = new QRadioButton(QStringLiteral("beim Programm&ende"), RGZeitpunkt);
    RBEnde->setObjectName(QStringLiteral("RGZeitpunkt_2"));
    for (QRadioButton *button : {RBDeaktiviert, RBStart, RBEnde}) {
        moments->addWidget(button);
        // Changing the choice emits toggled twice, once for the button going off and once for the
        // one going on. FollowMoment may run both times because it derives the whole state from
        // RBDeaktiviert anew.
        connect(button, &QRadioButton::toggled, this, [this] { FollowMoment(); });
    }
    grid->addWidget(RGZeitpunkt, 0, 0, 3, 1);

    auto *lbGen = Beschriftung(page, "LbGenerationen", QStringLiteral("Anzahl der &Generationen:"));
    NUDGenerationen = new QSpinBox(page);
    NUDGenerationen->setObjectName(QStringLiteral("NUDGenerationen"));
    // The spin box limits what setValue puts in, so a stored 12 would be shown as 9.
    NUDGenerationen->setRange(1, 9);
    lbGen->setBuddy(NUDGenerationen);
    auto *lbInt
        = Beschriftung(page, "LbIntervall", QStringLiteral("Sicherungsintervall (in &Tagen):"));
    NUDIntervall = new QSpinBox(page);
    NUDIntervall->setObjectName(QStringLiteral("NUDIntervall"));
    NUDIntervall->setRange(0, 99);
    lbInt->setBuddy(NUDIntervall);
    TxtLetzteSicherung = Beschriftung(page, "TxtLetzteSicherung");
    grid->addWidget(lbGen, 0, 1);
    grid->addWidget(NUDGenerationen, 0, 2);
    grid->addWidget(lbInt, 1, 1);
    grid->addWidget(NUDIntervall, 1, 2);
    grid->addWidget(Beschriftung(page, "LbLetzteSicherung", QStringLiteral("Letzte Sicherung:")), 2,
                    1);
    grid->addWidget(TxtLetzteSicherung, 2, 2);

    grid->addWidget(
        Beschriftung(page, "LbDBPath", QStringLiteral("Dateiverzeichnis für Datensicherung:")), 3,
        0, 1, 3);
    TxtDBPath = Beschriftung(page, "TxtDBPath");
    TxtDBPath->setMinimumWidth(200);
    grid->addWidget(TxtDBPath, 4, 0, 1, 3);
    Verzeichnis = new QTreeView(page);
    Verzeichnis->setObjectName(QStringLiteral("Verzeichnis"));
    FModell = new QFileSystemModel(this);
    // The tree offers folders only; files and the entries "." and ".." are left out.
    FModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FModell->setRootPath(QDir::rootPath());
    Verzeichnis->setModel(FModell);
    // Column 0 holds the name. The remaining columns, such as size and date, are hidden, since
    // just the folder matters here.
    for (int column = 1; column < FModell->columnCount(); ++column)
        Verzeichnis->hideColumn(column);
    Verzeichnis->setHeaderHidden(true);
    // SetOrdner selects the same index in the tree again, but that does not emit clicked, so there
    // is no loop.
    connect(Verzeichnis, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { SetOrdner(FModell->filePath(index)); });
    grid->addWidget(Verzeichnis, 5, 0, 1, 3);

    BtnNeuesVerzeichnis = Knopf(page, "BtnNeuesVerzeichnis", "Neues Verzeichnis anlegen ...");
    BtnJetztSichern = Knopf(page, "BtnJetztSichern", "&Jetzt sichern");
    BtnJetztSichern->setToolTip(
        QStringLiteral("Führt sofort eine\n\"Automatische Sicherung\" durch."));
    BtnUebernehmen = Knopf(page, "BtnUebernehmen", "Übernehmen");
    BtnVerwerfen = Knopf(page, "BtnVerwerfen", "Verwerfen");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BtnNeuesVerzeichnis, BtnJetztSichern, BtnUebernehmen, BtnVerwerfen})
        buttons->addWidget(button);
    grid->addLayout(buttons, 6, 0, 1, 3);
    connect(BtnNeuesVerzeichnis, &QPushButton::clicked, this, [this] { NeuesVerzeichnis(); });
    // AutoBackup reads the folder and the number of generations from BackupSettings() and not from
    // the controls, so TakeSettings has to come first. The settings therefore stay taken over even
    // if the dialog is cancelled afterwards.
    connect(BtnJetztSichern, &QPushButton::clicked, this, [this] {
        TakeSettings();
        AutoBackup();
    });
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        TakeSettings();
        accept();
    });
    // Nothing needs undoing here: the controls reach BackupSettings() through TakeSettings alone.
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { reject(); });
}

void TDlgDatensicherung::BuildSicherungTab(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Beschriftung(page, "LbZiel", QStringLiteral("Sicherung erfolgt nach: ")));
    TxtZiel = Beschriftung(page, "TxtZiel");
    TxtZiel->setWordWrap(true);
    layout->addWidget(TxtZiel);
    layout->addStretch();
    BtnZielWaehlen = Knopf(page, "BtnZielWaehlen", "&Andere Sicherungsdatei festlegen ...");
    BtnSichern = Knopf(page, "BtnSichern", "&Sicherung starten ");
    BtnAbbruchSicherung = Knopf(page, "BtnAbbruchSicherung", "Abbruch");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BtnZielWaehlen, BtnSichern, BtnAbbruchSicherung})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnZielWaehlen, &QPushButton::clicked, this, [this] { WaehleZiel(); });
    connect(BtnSichern, &QPushButton::clicked, this, [this] { ManuelleSicherung(); });
    // A result of true means that the user chose to run the pending backup now. The dialog must
    // not be rejected then: after success it has accepted itself, and after a failure it stays
    // open for another try.
    connect(BtnAbbruchSicherung, &QPushButton::clicked, this, [this] {
        if (!AskUnfinished(true))
            reject();
    });
}

void TDlgDatensicherung::BuildWiederherstellenTab(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    RBKomplett = new QRadioButton(QStringLiteral("&Komplett"), page);
    RBKomplett->setObjectName(QStringLiteral("RBKomplett"));
    RBTeilweise = new QRadioButton(QStringLiteral("&Teilweise:"), page);
    RBTeilweise->setObjectName(QStringLiteral("RBTeilweise"));
    RG_Teilweise = new QGroupBox(page);
    RG_Teilweise->setObjectName(QStringLiteral("RG_Teilweise"));
    // Radio buttons exclude one another within the same parent. RBNurDaten and RBNurOptionen
    // belong to the group box and the other two to the page, so the two pairs are chosen
    // independently.
    auto *teile = new QVBoxLayout(RG_Teilweise);
    RBNurDaten = new QRadioButton(QStringLiteral("nur &Daten"), RG_Teilweise);
    RBNurDaten->setObjectName(QStringLiteral("RG_Teilweise_0"));
    RBNurOptionen = new QRadioButton(QStringLiteral("nur &Einstellungen"), RG_Teilweise);
    RBNurOptionen->setObjectName(QStringLiteral("RG_Teilweise_1"));
    RBNurDaten->setChecked(true);
    teile->addWidget(RBNurDaten);
    teile->addWidget(RBNurOptionen);
    connect(RBTeilweise, &QRadioButton::toggled, RG_Teilweise, &QWidget::setEnabled);
    layout->addWidget(RBKomplett);
    layout->addWidget(RBTeilweise);
    layout->addWidget(RG_Teilweise);
    CB_Backups = new QComboBox(page);
    CB_Backups->setObjectName(QStringLiteral("CB_Backups"));
    // The signal activated comes from a choice by the user, not from setCurrentIndex. Filling the
    // list therefore does not count as a pending restore, while AddQuelle has to set the flag
    // itself.
    connect(CB_Backups, &QComboBox::activated, this, [this] { FRestoreChanged = true; });
    layout->addWidget(CB_Backups);
    layout->addStretch();
    BtnQuelleWaehlen = Knopf(page, "BtnQuelleWaehlen", "&Andere Sicherungsdatei auswählen");
    BtnEinlesen = Knopf(page, "BtnEinlesen", "&Einlesen der gesicherten Daten");
    BtnAbbruchWiederherstellen = Knopf(page, "BtnAbbruchWiederherstellen", "Abbruch");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BtnQuelleWaehlen, BtnEinlesen, BtnAbbruchWiederherstellen})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnQuelleWaehlen, &QPushButton::clicked, this, [this] { WaehleQuelle(); });
    connect(BtnEinlesen, &QPushButton::clicked, this, [this] { Wiederherstellen(); });
    connect(BtnAbbruchWiederherstellen, &QPushButton::clicked, this, [this] {
        if (!AskUnfinished(true))
            reject();
    });
}

// The folder given to Execute wins; without one, the root folder from the options is used. Backup
// and restore both ask here, so they work on the same folder.
QString TDlgDatensicherung::Datenordner() const
{
    return FDatenordner.isEmpty() ? Optionen().RootPath : FDatenordner;
}

// Falls back to the default file name if there is no options object or if it has no file name.
// Wiederherstellen later looks for exactly this string in the list of replaced files.
QString TDlgDatensicherung::Optionsdatei() const
{
    return FOptFile && !FOptFile->FileName().isEmpty() ? FOptFile->FileName() : OptionsFileName();
}

// Puts the dialog into the starting state for one job. It must run before the dialog is shown,
// since FOptFile and FDatenordner decide where the later steps read and write. OptFile is kept as
// a plain pointer and has to outlive the dialog.
void TDlgDatensicherung::Vorbereiten(TDialogType DialogType,
                                     TMyMemIniFile *OptFile,
                                     const QString &Ordner)
{
    FBackupChanged = false;
    FRestoreChanged = false;
    FDialogType = DialogType;
    FOptFile = OptFile;
    FDatenordner = Ordner;
    // Makes TabWechsel return at once while the tab is switched from code; otherwise it could ask
    // about unsaved settings before the dialog is even visible.
    FTabWechsel = true;
    switch (DialogType) {
    case dtAutoBackup:
        setWindowTitle(QStringLiteral("Einstellungen für die automatiche Datensicherung:"));
        LoadSettings();
        PageControl->setCurrentIndex(0);
        Verzeichnis->setFocus();
        break;
    case dtRestore:
        setWindowTitle(QStringLiteral("Daten wiederherstellen ..."));
        PageControl->setCurrentIndex(2);
        FillBackupList();
        break;
    case dtBackup:
        setWindowTitle(QStringLiteral("Daten sichern ..."));
        PageControl->setCurrentIndex(1);
        TxtZiel->setText(QStringLiteral("???"));
        BtnSichern->setEnabled(false);
        break;
    case dtBkpUpdate:
        break;
    }
    // TabWechsel was held back, so the tab last left has to be brought up to date here. The next
    // real change would otherwise be judged by the wrong tab.
    FLetzterTab = PageControl->currentIndex();
    FTabWechsel = false;
}

// Returns true when the dialog was accepted, which happens after "Übernehmen" and after a
// successful manual backup or restore. Closing it in another way gives false, even if an automatic
// backup was made in between.
bool TDlgDatensicherung::Execute(TDialogType DialogType,
                                 TMyMemIniFile *OptFile,
                                 QWidget *Parent,
                                 const QString &Ordner)
{
    TDlgDatensicherung dialog(Parent);
    dialog.Vorbereiten(DialogType, OptFile, Ordner);
    if (DialogType == dtBackup)
        dialog.WaehleZiel();
    return dialog.exec() == QDialog::Accepted;
}

// Copies the shared settings into the controls and so discards what was entered there. TabWechsel
// uses this to reject changes.
void TDlgDatensicherung::LoadSettings()
{
    const TBackupSettings &settings = BackupSettings();
    SetOrdner(settings.Pfad);
    NUDGenerationen->setValue(settings.Generationen);
    NUDIntervall->setValue(settings.Intervall);
    // The position in this array has to match the values that TakeSettings stores for the moments.
    // The clamp keeps the index inside the array: a stored 5 selects entry 2, RBEnde.
    QRadioButton *moment[] = {RBDeaktiviert, RBStart, RBEnde};
    moment[std::clamp(settings.Aktiviert, 0, 2)]->setChecked(true);
    // Called directly because toggled is not emitted if the right button was checked already.
    FollowMoment();
    ShowLastBackup();
}

// Copies the controls into the shared settings and passes these to the options file, either the
// one given to Execute or, without one, the program's own.
void TDlgDatensicherung::TakeSettings()
{
    TBackupSettings &settings = BackupSettings();
    settings.Aktiviert = RBStart->isChecked() ? aaStart : RBEnde->isChecked() ? aaEnde : aaNein;
    settings.Generationen = NUDGenerationen->value();
    settings.Intervall = NUDIntervall->value();
    // An empty folder leaves the stored path as it is, so the backup folder cannot be lost by
    // taking over the other values.
    if (!FOrdner.isEmpty())
        settings.Pfad = IncludeTrailingPathDelimiter(FOrdner);
    if (TMyMemIniFile *options = FOptFile ? FOptFile : OptionenDatei())
        WriteBackupSettings(*options);
}

// Uses the same mapping of the radio buttons as TakeSettings; the two must stay alike, or the
// dialog would report changes that were just saved.
bool TDlgDatensicherung::SettingsChanged() const
{
    const TBackupSettings &settings = BackupSettings();
    const int32_t moment = RBStart->isChecked() ? aaStart : RBEnde->isChecked() ? aaEnde : aaNein;
    // Both folders get a trailing delimiter and are compared without regard to case, so "C:\Daten"
    // and "c:\daten\" count as the same folder.
    return moment != settings.Aktiviert || NUDGenerationen->value() != settings.Generationen
        || NUDIntervall->value() != settings.Intervall
        || IncludeTrailingPathDelimiter(FOrdner).compare(
               IncludeTrailingPathDelimiter(settings.Pfad), Qt::CaseInsensitive)
        != 0;
}

// Enables the controls that matter for automatic backups and disables them for "Deaktiviert".
// BtnJetztSichern is not in the list, so an immediate backup remains possible in both states.
void TDlgDatensicherung::FollowMoment()
{
    const bool on = !RBDeaktiviert->isChecked();
    // The labels have no fields of their own and are looked up by object name. These strings must
    // match the names in BuildAutoTab; a label that is not found is skipped by the test in the
    // loop.
    for (QWidget *control : std::initializer_list<QWidget *> {
             NUDGenerationen, NUDIntervall, TxtLetzteSicherung, Verzeichnis, TxtDBPath,
             BtnNeuesVerzeichnis, findChild<QLabel *>(QStringLiteral("LbGenerationen")),
             findChild<QLabel *>(QStringLiteral("LbIntervall")),
             findChild<QLabel *>(QStringLiteral("LbLetzteSicherung")),
             findChild<QLabel *>(QStringLiteral("LbDBPath"))}) {
        if (control)
            control->setEnabled(on);
    }
}

void TDlgDatensicherung::ShowLastBackup()
{
    TxtLetzteSicherung->setText(DatumText(BackupSettings().Datum));
}

// FOrdner holds the full path, which is what gets saved. The label may show a version shortened in
// the middle, so the text must not be read back from it.
void TDlgDatensicherung::SetOrdner(const QString &Ordner)
{
    FOrdner = Ordner;
    const QString shown = QDir::toNativeSeparators(Ordner);
    // The label can still be narrow before the dialog is laid out, so at least 300 pixels are
    // assumed; a width of 200 is treated as 300, one of 450 as 450.
    TxtDBPath->setText(TxtDBPath->fontMetrics().elidedText(shown, Qt::ElideMiddle,
                                                           std::max(TxtDBPath->width(), 300)));
    TxtDBPath->setToolTip(shown);
    // A folder that does not exist is kept in FOrdner, but the selection in the tree stays where
    // it was.
    if (FModell && QFileInfo(Ordner).isDir()) {
        const QModelIndex index = FModell->index(Ordner);
        Verzeichnis->setCurrentIndex(index);
        Verzeichnis->scrollTo(index);
    }
}

// Marks the backup as pending, so leaving the tab or cancelling leads to the question in
// AskUnfinished until the backup has succeeded or the user declines.
void TDlgDatensicherung::SetZiel(const QString &Datei)
{
    TxtZiel->setText(Datei);
    FBackupChanged = true;
    BtnSichern->setEnabled(true);
}

void TDlgDatensicherung::NeuesVerzeichnis()
{
    // A copy serves as the suggested text, so cancelling the input leaves FOrdner untouched.
    QString ordner = FOrdner;
    if (!ExtInputQuery(QStringLiteral("Neues Verzeichnis"),
                       QStringLiteral("Bitte geben Sie ein neues Verzeichnis an:"), ordner, 300,
                       255))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // mkpath also creates missing parent folders and accepts a folder that exists already.
    QDir().mkpath(ordner);
    QApplication::restoreOverrideCursor();
    SetOrdner(ordner);
}

// Suggests the first file of the backup history. Cancelling keeps the former target and its
// pending state.
void TDlgDatensicherung::WaehleZiel()
{
    TBackupHistory history;
    if (const TMyMemIniFile *options = FOptFile ? FOptFile : OptionenDatei())
        ReadBackupHistory(*options, history);
    const QString datei = DateiWahl(
        this, true, QStringLiteral("Zieldatei der Datensicherung festlegen"), history.Datei[0]);
    if (!datei.isEmpty())
        SetZiel(datei);
}

// Rebuilds the list from the backup history and the backup folder. A file that AddQuelle put in is
// gone afterwards unless BackupList returns it too.
void TDlgDatensicherung::FillBackupList()
{
    TBackupHistory history;
    if (const TMyMemIniFile *options = FOptFile ? FOptFile : OptionenDatei())
        ReadBackupHistory(*options, history);
    CB_Backups->clear();
    // Each entry starts with a key of BackupListKeyLength characters that the user does not see.
    // The whole entry is stored as item data, because the file and date are taken from it later.
    for (const QString &item : BackupList(history, BackupSettings().Pfad))
        CB_Backups->addItem(item.mid(BackupListKeyLength), item);
    if (CB_Backups->count() > 0)
        CB_Backups->setCurrentIndex(0);
    BtnEinlesen->setEnabled(CB_Backups->count() > 0);
}

// Adds a file chosen by hand, dated by its last modification, and selects it. The list is rebuilt
// so that the new entry lands in its sorted place.
void TDlgDatensicherung::AddQuelle(const QString &Datei)
{
    QStringList items;
    for (int i = 0; i < CB_Backups->count(); ++i)
        items << CB_Backups->itemData(i).toString();
    const QString neu = BackupListItem(Datei, QDateTimeToDateTime(QFileInfo(Datei).lastModified()));
    items << neu;
    // Sorting compares whole entries, so the key in front decides. With keys 1 and 3 present and 2
    // added, the order is 1, 2, 3 and after reversing 3, 2, 1.
    items.sort();
    items.removeDuplicates();
    std::reverse(items.begin(), items.end());
    CB_Backups->clear();
    for (const QString &item : std::as_const(items))
        CB_Backups->addItem(item.mid(BackupListKeyLength), item);
    // The position is looked up after sorting, 1 in the case of the keys above. It is found even
    // if the file was listed before, since removeDuplicates keeps one of the equal entries.
    CB_Backups->setCurrentIndex(static_cast<int>(items.indexOf(neu)));
    BtnEinlesen->setEnabled(true);
    FRestoreChanged = true;
}

// Starts at the file currently selected in the list. With an empty list the item data is empty,
// and the file dialog opens without a suggestion.
void TDlgDatensicherung::WaehleQuelle()
{
    const QString item = CB_Backups->currentData().toString();
    const QString datei = DateiWahl(this, false, QStringLiteral("Sicherungsdatei auswählen"),
                                    item.isEmpty() ? QString() : BackupListFile(item));
    if (!datei.isEmpty())
        AddQuelle(datei);
}

// Writes one backup and returns true on success alone. ZeigeDatei is just the name shown in the
// progress window and may differ from ZielDatei; Stumm leaves that window out, though errors and
// requests for a disk still appear.
bool TDlgDatensicherung::DoBackup(const QString &ZielDatei,
                                  const QString &ZeigeDatei,
                                  int32_t ComprLevel,
                                  bool Stumm)
{
    // The archive holds the options as they are now. Options that cannot be written (a full or
    // locked settings folder) keep their last file, which the backup then takes with the data.
    if (TMyMemIniFile *options = OptionenDatei(); options && options == FOptFile) {
        SpeichereOptionen();
        QString grund;
        // Answer 1 is "Weiter" and goes on with the file as it is on disk. Any other answer ends
        // the job before an archive is begun.
        if (!options->TryUpdateFile(grund)
            && Zeige(MsgBackupError, {QDir::toNativeSeparators(options->FileName()), grund}) != 1) {
            FAbbruch = true;
            return false;
        }
    }
    TBackupAuftrag auftrag;
    auftrag.Ziel = ZielDatei;
    if (BackupFileList())
        BackupFileList()(auftrag.Dateien);
    auftrag.Datenordner = Datenordner();
    auftrag.Level = ComprLevel;
    auftrag.Wechselmedium = BackupOnRemovableDrive(QFileInfo(ZielDatei).absolutePath());
    // Stored in the order for WriteBackup, to be called with the archive object. ZeigeDatei is
    // captured by value; this is captured as a pointer, which holds because WriteBackup runs while
    // the dialog exists.
    auftrag.Vorbereiten = [this, Stumm, ZeigeDatei](TYsflCompress &archive) {
        if (!Stumm) {
            FFortschritt->ZeigeBackup(ZeigeDatei);
            FFortschritt->Attach(archive);
        }
        archive.OnNewDisk = [this](TYsflCompress &sender, int32_t disk, QString &path, bool again) {
            FrageDiskette(sender, disk, path, again);
        };
    };
    FAbbruch = false;
    TBackupFehler fehler;
    const TBackupErgebnis ergebnis = WriteBackup(auftrag, fehler);
    if (!Stumm)
        FFortschritt->hide();
    switch (ergebnis) {
    case TBackupErgebnis::Erfolg:
        return true;
    case TBackupErgebnis::Fehler:
        FAbbruch = true;
        Zeige(MsgBackupError, {QDir::toNativeSeparators(fehler.Datei), fehler.Grund});
        return false;
    // The other results end without a message; FAbbruch and the return value tell the caller that
    // there is no finished backup.
    default:
        FAbbruch = true;
        return false;
    }
}

// Asks for the next disk in the middle of a running job. The progress window is paused so that it
// does not run on while the question waits. Pfad is only displayed here, so the location cannot be
// changed by the answer.
void TDlgDatensicherung::FrageDiskette(TYsflCompress &Archiv,
                                       int32_t Diskette,
                                       const QString &Pfad,
                                       bool Erneut)
{
    FFortschritt->Pause();
    const int32_t antwort = Zeige(DlgNeueDiskette,
                                  {Erneut ? QStringLiteral("NOCH EINMAL ") : QString(),
                                   int64_t(Diskette), QDir::toNativeSeparators(Pfad)});
    FFortschritt->Start();
    // The archive sees the refusal through Abort; this method does not end the job itself.
    if (antwort != mrOk)
        Archiv.Abort = true;
}

// Makes an automatic backup in the folder from BackupSettings(). Unlike ManuelleSicherung it does
// not close the dialog, so the user can go on with the settings.
bool TDlgDatensicherung::AutoBackup()
{
    const QString ordner = BackupSettings().Pfad;
    QDir().mkpath(ordner);
    // The data goes to the file of generation 0 first. RotateGenerations follows only after
    // success, so a failed run does not push older generations along.
    if (!DoBackup(AutoBackupFile(ordner, 0), AutoBackupFile(ordner, 1), 2, false))
        return false;
    RotateGenerations(ordner, BackupSettings().Generationen);
    // Set after success only. CheckAutoBackup passes these settings to AutoBackupDue, so a failed
    // run must not look like a completed one.
    BackupSettings().Datum = TClock::NowValue();
    if (TMyMemIniFile *options = FOptFile ? FOptFile : OptionenDatei())
        WriteBackupSettings(*options);
    FillBackupList();
    ShowLastBackup();
    Zeige(MsgErfolg, {QStringLiteral("Automatische Sicherung")});
    return true;
}

// Backs up to the target shown in TxtZiel and closes the dialog on success. Returning false leaves
// it open, whether there was no target, the user declined to overwrite or the backup failed.
bool TDlgDatensicherung::ManuelleSicherung()
{
    const QString ziel = TxtZiel->text();
    if (ziel.isEmpty() || ziel == QLatin1String("???"))
        return false;
    if (QFileInfo::exists(ziel) && Zeige(DlgErsetzen, {QDir::toNativeSeparators(ziel)}) != mrYes)
        return false;
    if (!DoBackup(ziel, ziel, 3, false))
        return false;
    // Cleared only now, so that after a failure AskUnfinished still knows of the pending backup.
    FBackupChanged = false;
    if (TMyMemIniFile *options = FOptFile ? FOptFile : OptionenDatei()) {
        TBackupHistory history;
        ReadBackupHistory(*options, history);
        // The absolute path is stored, so the entry stays valid if the working directory changes.
        AddBackupHistory(history, QFileInfo(ziel).absoluteFilePath(), TClock::NowValue());
        WriteBackupHistory(*options, history);
    }
    FillBackupList();
    Zeige(MsgErfolg, {QStringLiteral("Sicherung")});
    accept();
    return true;
}

// Restores the selected backup in four steps: note what this machine keeps, unpack, bring the
// memory into line with the replaced files, then report. The third step also runs after a failure,
// because some files may have been replaced by then.
bool TDlgDatensicherung::Wiederherstellen()
{
    const QString item = CB_Backups->currentData().toString();
    if (item.isEmpty())
        return false;
    // RBKomplett sets both parts, whatever is checked in the disabled group. With RBTeilweise and
    // RBNurOptionen, daten is false and optionen true.
    const bool daten = RBKomplett->isChecked() || RBNurDaten->isChecked();
    const bool optionen = RBKomplett->isChecked() || RBNurOptionen->isChecked();
    QStringList teile;
    if (daten)
        teile << QStringLiteral("Daten");
    if (optionen)
        teile << QString::fromUtf8(OptionenWort);
    if (Zeige(DlgRestore, {teile.join(QStringLiteral(", ")), BackupListDate(item)}) != mrYes)
        return false;
    // Cleared once the user has agreed, so a failed restore does not lead to another question on
    // leaving. Declining above keeps the flag.
    FRestoreChanged = false;
    const QString datei = BackupListFile(item);

    // What the options of this machine keep through a restore of the options file.
    TMyMemIniFile *options = FOptFile;
    TBackupHistory history;
    if (options)
        ReadBackupHistory(*options, history);
    // These are copies and not references, because the reload below may overwrite the shared
    // settings. They have to be taken before RestoreBackup replaces the file.
    const double letzte = BackupSettings().Datum;
    const QString pfad = BackupSettings().Pfad;
    const QString datenPfad = options
        ? options->ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"),
                              Optionen().RootPath)
        : QString();

    TRestoreAuftrag auftrag;
    auftrag.Archiv = datei;
    auftrag.Daten = daten;
    auftrag.Optionen = optionen;
    auftrag.Datenordner = Datenordner();
    auftrag.Optionsdatei = Optionsdatei();
    // Asked when the backup comes from a newer program version that can still be read; anything
    // but a Yes refuses it. The minor number is padded to two digits, so 5 is shown as "05".
    auftrag.NeuereVersionVerwenden = [](const TBackupManifest &manifest) {
        return Zeige(DlgMinorError,
                     {int64_t(manifest.Major),
                      QStringLiteral("%1").arg(manifest.Minor, 2, 10, QLatin1Char('0'))})
            == mrYes;
    };
    auftrag.Vorbereiten = [this](TYsflCompress &archive) {
        FFortschritt->Attach(archive);
        archive.OnNewDisk = [this](TYsflCompress &sender, int32_t disk, QString &path, bool again) {
            FrageDiskette(sender, disk, path, again);
        };
    };
    FFortschritt->ZeigeRestore(datei);
    FAbbruch = false;
    TBackupFehler fehler;
    TBackupManifest manifest;
    QStringList ersetzt;
    // ersetzt receives the files that reached their place, which can be some of them even if the
    // result is a failure.
    const TBackupErgebnis ergebnis = RestoreBackup(auftrag, fehler, manifest, &ersetzt);
    FFortschritt->hide();

    // What reached its place is what the program holds from now on, also after a failure part
    // way: the options and data in memory are read again, else the next save writes the old
    // ones over the restored files.
    TWiederhergestellt wieder;
    for (const QString &datei : std::as_const(ersetzt))
        wieder.Dateien << QDir::cleanPath(datei);
    // Compares with the very string handed over in the order. The cleaned paths in wieder.Dateien
    // could be spelled differently and are meant for the callback.
    wieder.Optionen = ersetzt.contains(auftrag.Optionsdatei);
    // The options file itself does not count as data. With options and three data files, 4 > 1
    // gives true; with the options file alone, 1 > 1 gives false; with a single data file, 1 > 0
    // gives true.
    wieder.Daten = ersetzt.size() > (wieder.Optionen ? 1 : 0);
    if (wieder.Optionen && options) {
        // The restored file becomes the options in memory; this machine's history, last backup,
        // backup folder and data folder stay.
        options->Rename(options->FileName(), true);
        WriteBackupHistory(*options, history);
        options->WriteString(QStringLiteral("Main"), QStringLiteral("RootPath"), datenPfad);
        // LadeOptionen concerns the program's own options, so another file is left out. The kept
        // RootPath is written before, so that loading finds this machine's data folder.
        if (options == OptionenDatei())
            LadeOptionen();
        // Comes after LadeOptionen so that the kept values win over what was loaded, and before
        // WriteBackupSettings, which passes them to the restored options.
        BackupSettings().Datum = letzte;
        BackupSettings().Pfad = pfad;
        WriteBackupSettings(*options);
    }
    if ((wieder.Daten || wieder.Optionen) && OnWiederhergestellt)
        OnWiederhergestellt(wieder);
    // Written only once the program holds the restored data: should the options file refuse
    // the write, the data in memory are still the restored ones, not those the next save would
    // put back over them.
    QString optionenGrund;
    // TryUpdateFile is called before the result is tested, so the kept values are written after a
    // partial restore too. Its own failure is reported only if the restore succeeded; otherwise
    // the switch below reports the earlier cause, and the user sees one message.
    if (wieder.Optionen && options && !options->TryUpdateFile(optionenGrund)
        && ergebnis == TBackupErgebnis::Erfolg) {
        FAbbruch = true;
        Zeige(MsgRestoreError, {QDir::toNativeSeparators(options->FileName()), optionenGrund});
        return false;
    }

    switch (ergebnis) {
    case TBackupErgebnis::Erfolg:
        break;
    case TBackupErgebnis::FremdesProgramm:
        FAbbruch = true;
        Zeige(MsgProgIdentError);
        return false;
    case TBackupErgebnis::HoehereVersion:
        FAbbruch = true;
        Zeige(MsgMajorError,
              {int64_t(manifest.Major),
               QStringLiteral("%1").arg(manifest.Minor, 2, 10, QLatin1Char('0'))});
        return false;
    case TBackupErgebnis::Fehler:
        FAbbruch = true;
        Zeige(MsgRestoreError, {QDir::toNativeSeparators(fehler.Datei), fehler.Grund});
        return false;
    // The remaining results end without a message, and the dialog stays open.
    default:
        FAbbruch = true;
        return false;
    }
    Zeige(MsgErfolg, {QStringLiteral("Wiederherstellung")});
    accept();
    return true;
}

// Asks about a job that was prepared but not run. True tells the cancel button not to close the
// dialog, since the user chose to run the job; for a change of tab the result is false. Declining
// clears the flag, so the question is not repeated for the same choice.
bool TDlgDatensicherung::AskUnfinished(bool fromCancel)
{
    // FLetzterTab is tested and not the current index, because during a change of tab the control
    // already shows the new page.
    if (FBackupChanged && FLetzterTab == 1) {
        if (Zeige(DlgNoBackup) == mrYes) {
            ManuelleSicherung();
            return fromCancel;
        }
        FBackupChanged = false;
    }
    if (FRestoreChanged && FLetzterTab == 2) {
        if (Zeige(DlgNoRestore) == mrYes) {
            Wiederherstellen();
            return fromCancel;
        }
        FRestoreChanged = false;
    }
    return false;
}

// Settles the tab being left before the new one is prepared. FLetzterTab must keep its old value
// until AskUnfinished has run, since both checks depend on it.
void TDlgDatensicherung::TabWechsel(int index)
{
    if (FTabWechsel)
        return;
    if (FLetzterTab == 0 && SettingsChanged()) {
        // Answer 1 is "Übernehmen". The backup folder may have changed with it, so the list of
        // backups is filled again; any other answer puts the stored values back into the controls.
        if (Zeige(DlgSaveOptions) == 1) {
            TakeSettings();
            FillBackupList();
        } else {
            LoadSettings();
        }
    }
    // A backup or restore started here may accept the dialog. That hides it but does not leave
    // this method, so the lines below still run on valid controls.
    AskUnfinished(false);
    FLetzterTab = index;
    if (index == 0)
        LoadSettings();
    else if (index == 2)
        FillBackupList();
}

// Offers an automatic backup if one is due at the moment given by Save. The dialog is created for
// its backup logic and progress window and is not shown itself.
void TDlgDatensicherung::CheckAutoBackup(QWidget *Form, TAutoActive Save)
{
    int32_t days = 0;
    const double now = TClock::NowValue();
    if (!AutoBackupDue(BackupSettings(), Save, now, days))
        return;
    TDlgDatensicherung dialog(Form);
    // Set directly because Vorbereiten is not called here. With the program's own options file,
    // DoBackup writes the current options before it archives them.
    dialog.FOptFile = OptionenDatei();
    // Answer 1 is "Datensicherung". Postponing changes nothing, so the date of the last backup
    // stays and the next check judges by it again.
    if (Zeige(DlgAutoSave, {AutoBackupReason(BackupSettings().Datum, now)}) == 1)
        dialog.AutoBackup();
}

// Makes the dialog callable by name, so that callers need not know its class. It has to run before
// the first such call.
void RegisterDatensicherung()
{
    SetzeEinstieg(QStringLiteral("TDlgDatensicherung"), [](TEinstiegsAufruf &Aufruf) {
        // The mode is limited before the cast, so a 7 runs as mode 2. The numbers 0 to 2 must keep
        // matching the values of TDialogType.
        const int32_t modus = std::clamp(Aufruf.Modus, 0, 2);
        return TDlgDatensicherung::Execute(static_cast<TDialogType>(modus), OptionenDatei(),
                                           Aufruf.Parent, Aufruf.Ordner);
    });
}

} // namespace opv

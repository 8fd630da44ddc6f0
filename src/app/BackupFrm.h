#pragma once
#include "base/Datensicherung.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeView;

namespace opv {

class TFrmBackupCopy;
class TMyMemIniFile;

// The dialog of the data backup: the automatic backup's settings, a manual backup into a file
// of the user's choice and the restore from a known backup or a chosen file.
class TDlgDatensicherung : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgDatensicherung(QWidget *parent = nullptr);
    ~TDlgDatensicherung() override;

    // Opens the dialog on the tab of the type; true when it ends with OK. The folder is the
    // data folder the backup reads and the restore writes (the options' one when empty).
    static bool Execute(TDialogType DialogType,
                        TMyMemIniFile *OptFile,
                        QWidget *Parent = nullptr,
                        const QString &Datenordner = {});
    // Asks for the automatic backup when it is due at this moment.
    static void CheckAutoBackup(QWidget *Form, TAutoActive Save);

    // Prepares the tab of the type as Execute does, without showing the dialog.
    void Vorbereiten(TDialogType DialogType, TMyMemIniFile *OptFile, const QString &Datenordner);

    // Writes the archive; ZeigeDatei is the name the progress window shows, ComprLevel 0 to 3,
    // Stumm runs without the progress window.
    bool
    DoBackup(const QString &ZielDatei, const QString &ZeigeDatei, int32_t ComprLevel, bool Stumm);
    // The automatic backup into its folder with the rotation of the generations.
    bool AutoBackup();
    // "&Sicherung starten " and "&Einlesen der gesicherten Daten".
    bool ManuelleSicherung();
    bool Wiederherstellen();
    // Fills CB_Backups from the history and the automatic folder.
    void FillBackupList();

    // The file dialogs, replaceable by tests: save or open, title, proposed file; empty when
    // cancelled.
    using TDateiWahl = std::function<QString(
        QWidget *parent, bool save, const QString &title, const QString &file)>;
    static TDateiWahl DateiWahl;

    // What a restore put in place, also one that failed part way: data files, the options file.
    struct TWiederhergestellt
    {
        bool Daten = false;
        bool Optionen = false;
        QStringList Dateien; // every file put in place
    };
    // Called at once after a restore that replaced files, so that the program reads again what
    // it holds of them; the main window sets it.
    static std::function<void(const TWiederhergestellt &)> OnWiederhergestellt;

    bool FAbbruch = false;
    TDialogType FDialogType = dtBackup;
    bool FBackupChanged = false;
    bool FRestoreChanged = false;
    TMyMemIniFile *FOptFile = nullptr;

    QTabWidget *PageControl = nullptr;
    // "Autosicherung"
    QGroupBox *RGZeitpunkt = nullptr;
    QRadioButton *RBDeaktiviert = nullptr;
    QRadioButton *RBStart = nullptr;
    QRadioButton *RBEnde = nullptr;
    QSpinBox *NUDGenerationen = nullptr;
    QSpinBox *NUDIntervall = nullptr;
    QLabel *TxtLetzteSicherung = nullptr;
    QTreeView *Verzeichnis = nullptr;
    QLabel *TxtDBPath = nullptr;
    QPushButton *BtnNeuesVerzeichnis = nullptr;
    QPushButton *BtnJetztSichern = nullptr;
    QPushButton *BtnUebernehmen = nullptr;
    QPushButton *BtnVerwerfen = nullptr;
    // "Sicherung"
    QLabel *TxtZiel = nullptr;
    QPushButton *BtnZielWaehlen = nullptr;
    QPushButton *BtnSichern = nullptr;
    QPushButton *BtnAbbruchSicherung = nullptr;
    // "Wiederherstellen"
    QRadioButton *RBKomplett = nullptr;
    QRadioButton *RBTeilweise = nullptr;
    QGroupBox *RG_Teilweise = nullptr;
    QRadioButton *RBNurDaten = nullptr;
    QRadioButton *RBNurOptionen = nullptr;
    QComboBox *CB_Backups = nullptr;
    QPushButton *BtnQuelleWaehlen = nullptr;
    QPushButton *BtnEinlesen = nullptr;
    QPushButton *BtnAbbruchWiederherstellen = nullptr;

    // The folder the automatic backups go to, as chosen in the tree.
    QString GewaehlterOrdner() const { return FOrdner; }
    void SetOrdner(const QString &Ordner);
    void SetZiel(const QString &Datei);
    // Adds a chosen archive to the list and selects it.
    void AddQuelle(const QString &Datei);

private:
    void BuildAutoTab(QWidget *page);
    void BuildSicherungTab(QWidget *page);
    void BuildWiederherstellenTab(QWidget *page);
    void LoadSettings();
    void TakeSettings();
    bool SettingsChanged() const;
    void FollowMoment();
    void ShowLastBackup();
    void WaehleZiel();
    void WaehleQuelle();
    void NeuesVerzeichnis();
    void TabWechsel(int index);
    bool AskUnfinished(bool fromCancel);
    QString Datenordner() const;
    QString Optionsdatei() const;
    // The archive asks for the disk of a volume ("Diskettenwechsel!"); cancel stops it.
    void FrageDiskette(TYsflCompress &Archiv, int32_t Diskette, const QString &Pfad, bool Erneut);

    std::unique_ptr<TFrmBackupCopy> FFortschritt;
    QFileSystemModel *FModell = nullptr;
    QString FOrdner;
    QString FDatenordner;
    int FLetzterTab = 0;
    bool FTabWechsel = false;
};

// Registers the dialog behind the main window's backup commands.
void RegisterDatensicherung();

} // namespace opv

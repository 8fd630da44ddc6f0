#pragma once
// The dialogs of the program update: the one-time question for the interval, the offer of a
// newer version with its notes, and the settings.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTextBrowser;
class QVBoxLayout;

namespace opv {

class TExtDialog;

TExtDialog &MsgNoUpdate();
TExtDialog &MsgDownloadOK();
TExtDialog &MsgDownloadError();

// The interval choice the three dialogs share: four radio buttons "RbIntervall1" ...
// "RbIntervall4".
QButtonGroup *AddIntervalChoice(QWidget &Dialog, QVBoxLayout &Layout, int Selected);

class TDlgProgUpdateStart : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgProgUpdateStart(QWidget *Parent = nullptr);
    // Asks for the interval and writes the settings; true always (there is only OK).
    static bool Execute(QWidget *Parent = nullptr);

private:
    QButtonGroup *FChoice = nullptr;
};

class TDlgProgUpdate : public QDialog
{
    Q_OBJECT
public:
    TDlgProgUpdate(int Major, int Minor, const QString &Version, QWidget *Parent = nullptr);
    // Offers the version; false when its text is no version. Never runs the download: the dialog
    // closes with false after a successful download, and the user installs by hand.
    static bool Execute(const QString &Version, QWidget *Parent = nullptr);

    // The notes of the versions in between, gathered once the dialog shows.
    void GatherNotes();
    QTextBrowser *Notes() const { return FNotes; }

private:
    void Laden();
    void AnderesVerzeichnis();

    int FMajor;
    int FMinor;
    bool FGathered = false;
    QTextBrowser *FNotes = nullptr;
    QLabel *FOrdner = nullptr;
    QCheckBox *FAutoStart = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
};

class TDlgProgUpdateEinst : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgProgUpdateEinst(QWidget *Parent = nullptr);
    // True when "Übernehmen" stored the choice.
    static bool Execute(QWidget *Parent = nullptr);

private:
    void Uebernehmen();

    QButtonGroup *FChoice = nullptr;
    QLabel *FOrdner = nullptr;
    QString FFolder;
};

// The update check behind "Nach Updates suchen ...": the offer, or MsgNoUpdate. True when the
// user accepted the offer.
bool SucheUpdate(QWidget *Parent);
// The check of the first idle step at start: asks for the interval when none was chosen, then
// checks when due; silent when nothing is offered or the server does not answer.
bool UpdateBeimStart(QWidget *Parent);

// Hands the update dialogs to the main window's commands.
void RegisterUpdateDialoge();

} // namespace opv

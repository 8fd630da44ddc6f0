#pragma once
// The choice of the user's data folder when it is missing at start: an empty folder or an
// existing data folder (one with "Layouts") is taken; folders the dialog made and the user did
// not choose go again. Made for each showing.
#include "controls/ExtDlg.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;

namespace opv {

class TDirTreeView;
class TImgButton;

class TDlgDatenVerzeichnis : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgDatenVerzeichnis(QWidget *Parent = nullptr);
    ~TDlgDatenVerzeichnis() override;

    // True on OK with the chosen folder in Database, ending in "/". The proposed folder is made
    // when it does not exist.
    static bool Execute(QString &Database, QWidget *Parent = nullptr);
    // The modal showing; tests put their own in. The result is Accepted or Rejected.
    static std::function<int(TDlgDatenVerzeichnis &Dialog)> ShowModalHook;
    // The question for a new folder's name; tests answer it.
    static std::function<bool(QString &Ordner)> EingabeHook;

    // Makes the folder with its missing parents, noting each one made; false when it failed.
    bool LegeAn(const QString &Ordner);
    // Shows the folder in the tree and the label.
    void Zeige(const QString &Ordner);
    QString Ordner() const;
    // The OK button's checks; true when the folder may be taken.
    bool Pruefe();
    // Removes every folder made here but the chosen one (and those holding it), deepest first.
    void RaeumeAuf(const QString &Gewaehlt);

    TExtDialog DlgProgDir;
    TExtDialog MsgDirNotEmpty;
    TDirTreeView *DirTreeView1 = nullptr;
    QLabel *TxtVerz = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnNeu = nullptr;
    QStringList NewDirs;

private:
    void NeuesVerzeichnis();
};

// The folder lies among the program's own files or the system's program folders ("/usr",
// "/opt"), where user data does not belong.
bool IstProgrammOrdner(const QString &Ordner);

} // namespace opv

#pragma once
// The general folder picker with an optional "new folder" button. Made for each showing.
#include "controls/DirTreeView.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;

namespace opv {

class TImgButton;

class TDlgSelectDirectory : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSelectDirectory(QWidget *Parent = nullptr);

    // True on "&OK" with the selected folder in NewPath (ending in "/"); otherwise NewPath is
    // OldPath. The tree starts at OldPath or, where that is gone, its nearest existing parent.
    static bool Execute(const QString &Info,
                        const QString &OldPath,
                        QString &NewPath,
                        bool CanCreate,
                        QWidget *Parent = nullptr);
    static bool Execute(const QString &Info,
                        const QString &OldPath,
                        QString &NewPath,
                        bool CanCreate,
                        TDriveTypes Laufwerke,
                        QWidget *Parent = nullptr);
    // The modal showing; tests put their own in. The result is Accepted or Rejected.
    static std::function<int(TDlgSelectDirectory &Dialog)> ShowModalHook;
    // The question for a new folder's name; tests answer it.
    static std::function<bool(QString &Name)> EingabeHook;

    void Vorbereiten(const QString &Info, const QString &OldPath, bool CanCreate);

    QLabel *LbInfo = nullptr;
    TDirTreeView *DirTreeView1 = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnNeu = nullptr;

private:
    void NeuesVerzeichnis();
};

// The start folder of the picker: the path without a trailing separator, replaced by its parent
// while it does not exist (and has at least three characters).
QString StartOrdner(const QString &OldPath);

} // namespace opv

#pragma once
#include "base/Basics.h"
#include "base/Sets.h"

#include <QLabel>
#include <QPointer>
#include <QStorageInfo>
#include <QTreeWidget>

#include <cstdint>

namespace opv {

enum TDriveType { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };
using TDriveTypes = TSet<TDriveType>;

// One entry of the tree's first level: a place to start from.
struct TDirTreeDrive
{
    QString Path; // ends in "/"
    QString DisplayName;
    TDriveType Type = dtUnknown;
    bool Usb = false;
};

// The folder picker of the dialogs: the file system's root, the home folder and the mounted
// volumes on the first level, their folders below, read as the user opens them. The chosen
// folder is a path ending in "/".
class TDirTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TDirTreeView(QWidget *parent = nullptr, bool LoadOnCreate = true);

    QString Directory() const { return FDirectory; }
    void SetDirectory(const QString &value);
    QLabel *DirLabel() const { return FDirLabel; }
    void SetDirLabel(QLabel *value);
    bool DrivesOnly() const { return FDrivesOnly; }
    void SetDrivesOnly(bool value);
    TDriveTypes DriveTypes() const { return FDriveTypes; }
    void SetDriveTypes(TDriveTypes value);
    bool Loaded() const { return FLoaded; }
    void Reload();

    // The path a node stands for: empty for the root and no node.
    QString NodePath(const QTreeWidgetItem *Node) const;
    QTreeWidgetItem *RootNode() const { return FRootNode; }
    QTreeWidgetItem *FindChild(QTreeWidgetItem *Node, const QString &Name) const;
    // Reads a node's folders; a folder that cannot be read gives none.
    void AddSubFolders(QTreeWidgetItem *Node);

    // The places of the first level; tests and other callers may replace the source.
    static QList<TDirTreeDrive> SystemDrives();
    std::function<QList<TDirTreeDrive>()> DriveSource;
    // What a volume counts as, from its file system and device.
    static TDriveType DriveTypeOf(const QByteArray &fileSystemType, const QByteArray &device);

    TNotifyEvent OnChange;

private:
    void LoadDrives();
    bool SelectPath(QTreeWidgetItem *Node, const QString &Path);
    void SelectNode(QTreeWidgetItem *Node);
    void Change(QTreeWidgetItem *Node);
    bool ShowsExpansion(const QTreeWidgetItem *Node) const;
    bool Listed(const TDirTreeDrive &drive) const;

    QPointer<QLabel> FDirLabel;
    QString FDirectory;
    bool FDrivesOnly = false;
    bool FLoading = false;
    bool FLoaded = false;
    TDriveTypes FDriveTypes;
    QTreeWidgetItem *FRootNode = nullptr;
};

} // namespace opv

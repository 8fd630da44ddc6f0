/*
 * Shows the places to start from and their folders as a tree and keeps the path of the chosen one
 * in FDirectory. LoadDrives builds the first level from DriveSource; deeper levels are read by
 * AddSubFolders when a node is opened or when SelectPath has to go through it. Clicks, keys and
 * SelectNode all end in Change, which derives FDirectory from the current node, updates the label
 * and raises OnChange. Two data roles on each node carry its real path or name and whether its
 * folders have been read, and the loading code relies on both.
 */
#include "controls/DirTreeView.h"

#include "base/FileStuff.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QHeaderView>

#include <algorithm>

namespace opv {

namespace {

// The file-system name of a node whose shown name differs; drives always carry their path.
constexpr int DirTreeFileNameRole = Qt::UserRole + 1;
// Set once a node's folders have been read.
constexpr int DirTreeFilledRole = Qt::UserRole + 2;

// The icons are fetched from the provider once, at the first call, and then shared by all nodes.
// Any type other than Folder and Drive gives the computer icon.
const QIcon &DirTreeIcon(QFileIconProvider::IconType type)
{
    static QFileIconProvider provider;
    static const QIcon folder = provider.icon(QFileIconProvider::Folder);
    static const QIcon drive = provider.icon(QFileIconProvider::Drive);
    static const QIcon computer = provider.icon(QFileIconProvider::Computer);
    return type == QFileIconProvider::Folder ? folder
        : type == QFileIconProvider::Drive   ? drive
                                             : computer;
}

// Counts the parents of a node: 0 for the root, 1 for a place, 2 and more for the folders below
// it.
int DirTreeLevel(const QTreeWidgetItem *node)
{
    int level = 0;
    for (const QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

// Restores the cursor on every way out.
class TDirTreeWaitCursor
{
public:
    TDirTreeWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TDirTreeWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TDirTreeView::TDirTreeView(QWidget *parent, bool LoadOnCreate)
    : QTreeWidget(parent)
    , DriveSource(&TDirTreeView::SystemDrives)
{
    // dtUnknown is left out, so mounts that DriveTypeOf cannot place, such as "proc", stay out of
    // the tree by default.
    for (const TDriveType type : {dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM})
        FDriveTypes.Include(type);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // The root is at level 0 and stands for no folder, so it is skipped. The filled mark keeps an
    // empty folder from being read again each time it is opened.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        if (DirTreeLevel(node) >= 1 && node->childCount() == 0
            && !node->data(0, DirTreeFilledRole).toBool())
            AddSubFolders(node);
    });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node, QTreeWidgetItem *) { Change(node); });
    // Without loading here, a caller can set DriveSource or the directory first and then call
    // Reload.
    if (LoadOnCreate)
        LoadDrives();
}

// The file system is looked at before the device, because a disc is a "/dev/" device too:
// "iso9660" on "/dev/sr0" gives dtCDROM, while "ext4" on "/dev/sda1" falls through to dtFixed.
TDriveType TDirTreeView::DriveTypeOf(const QByteArray &fileSystemType, const QByteArray &device)
{
    const QByteArray fs = fileSystemType.toLower();
    if (fs.startsWith("nfs") || fs == "cifs" || fs == "smbfs" || fs == "smb3" || fs == "9p"
        || fs.startsWith("fuse.sshfs") || fs == "afs")
        return dtNetwork;
    if (fs == "iso9660" || fs == "udf")
        return dtCDROM;
    if (fs == "tmpfs" || fs == "ramfs")
        return dtRAM;
    if (device.startsWith("/dev/"))
        return dtFixed;
    return dtUnknown;
}

QList<TDirTreeDrive> TDirTreeView::SystemDrives()
{
    QList<TDirTreeDrive> drives;
    // The root and the home folder are entered by hand as fixed drives; the loop below skips their
    // paths so that they don't appear twice.
    drives.append({QStringLiteral("/"), QStringLiteral("Dateisystem"), dtFixed, false});
    const QString home = IncludeTrailingPathDelimiter(QDir::homePath());
    if (home != QLatin1String("/"))
        drives.append({home, QStringLiteral("Persönlicher Ordner"), dtFixed, false});
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString path = IncludeTrailingPathDelimiter(volume.rootPath());
        if (path == QLatin1String("/") || path == home)
            continue;
        TDirTreeDrive drive;
        drive.Path = path;
        drive.DisplayName = volume.displayName();
        // A volume without a name of its own reports its mount path; the last part is shown
        // instead, "stick" for "/media/stick".
        if (drive.DisplayName.isEmpty() || drive.DisplayName == volume.rootPath())
            drive.DisplayName = QDir(volume.rootPath()).dirName();
        drive.Type = DriveTypeOf(volume.fileSystemType(), volume.device());
        // Only fixed drives are asked about USB, so a network or disc volume never carries the
        // mark.
        drive.Usb = drive.Type == dtFixed && IsUsbDrive(QString::fromLocal8Bit(volume.device()));
        drives.append(drive);
    }
    return drives;
}

bool TDirTreeView::Listed(const TDirTreeDrive &drive) const
{
    // dtFloppy also lets USB drives in, even when dtFixed is not among the chosen types.
    return FDriveTypes.Contains(drive.Type) || (FDriveTypes.Contains(dtFloppy) && drive.Usb);
}

// Builds the tree anew. The old nodes are deleted by clear(), so pointers to them must not be kept
// across a call.
void TDirTreeView::LoadDrives()
{
    // Keeps a load started from within a load, for example by an OnChange handler, from clearing
    // the tree under the outer one.
    if (FLoading)
        return;
    FLoading = true;
    try {
        setUpdatesEnabled(false);
        clear();
        FRootNode = new QTreeWidgetItem(this, QStringList(QStringLiteral("Computer")));
        FRootNode->setIcon(0, DirTreeIcon(QFileIconProvider::Computer));
        // The root stands for no folder and cannot be chosen.
        FRootNode->setFlags(Qt::ItemIsEnabled);
        for (const TDirTreeDrive &drive : DriveSource ? DriveSource() : QList<TDirTreeDrive>()) {
            if (!Listed(drive) || drive.DisplayName.isEmpty())
                continue;
            auto *node = new QTreeWidgetItem(FRootNode, QStringList(drive.DisplayName));
            // The path must end in "/": NodePath appends names to it directly, and SelectPath
            // compares it as a prefix.
            node->setData(0, DirTreeFileNameRole, IncludeTrailingPathDelimiter(drive.Path));
            node->setIcon(0, DirTreeIcon(QFileIconProvider::Drive));
            node->setChildIndicatorPolicy(FDrivesOnly ? QTreeWidgetItem::DontShowIndicator
                                                      : QTreeWidgetItem::ShowIndicator);
            // With drives only, the node counts as already read, so neither opening it nor
            // SelectPath reads its folders.
            node->setData(0, DirTreeFilledRole, FDrivesOnly);
        }
        setUpdatesEnabled(true);
        FRootNode->setExpanded(true);
        FLoaded = true;
    } catch (...) {
        // Updates and the loading flag are restored before the exception goes on; otherwise the
        // tree would stay frozen and refuse every later load.
        setUpdatesEnabled(true);
        FLoading = false;
        throw;
    }
    FLoading = false;
}

// Climbs to the place at level 1, whose path is stored whole, and adds one name and a "/" per
// level on the way back: "Musik" below "/media/stick/" gives "/media/stick/Musik/".
QString TDirTreeView::NodePath(const QTreeWidgetItem *Node) const
{
    if (!Node || Node == FRootNode)
        return QString();
    const QVariant fileName = Node->data(0, DirTreeFileNameRole);
    if (DirTreeLevel(Node) == 1)
        return fileName.toString();
    const QString name = fileName.isValid() ? fileName.toString() : Node->text(0);
    return NodePath(Node->parent()) + name + QLatin1Char('/');
}

// A node not read yet counts as expandable, since its folders are still unknown.
bool TDirTreeView::ShowsExpansion(const QTreeWidgetItem *Node) const
{
    return Node->childCount() > 0 || !Node->data(0, DirTreeFilledRole).toBool();
}

// Appends without looking for existing children, so a caller checks the filled mark first or the
// folders would appear twice.
void TDirTreeView::AddSubFolders(QTreeWidgetItem *Node)
{
    TDirTreeWaitCursor wait;
    // Marked before reading, so a folder that turns out empty or unreadable is not tried again at
    // every opening.
    Node->setData(0, DirTreeFilledRole, true);
    Node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const QString path = NodePath(Node);
    if (path.isEmpty())
        return;
    // The order is left open here because the names are sorted by German rules below.
    QStringList names = QDir(path).entryList(
        QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    // Each sort key is computed once per name instead of at every comparison. "Äpfel" comes before
    // "Birne", and with numeric mode off "10" comes before "9".
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (QString &name : names)
        keyed.emplace_back(collator.sortKey(name), std::move(name));
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QList<QTreeWidgetItem *> children;
    children.reserve(qsizetype(keyed.size()));
    const QIcon &folder = DirTreeIcon(QFileIconProvider::Folder);
    for (const auto &entry : keyed) {
        auto *child = new QTreeWidgetItem(QStringList(entry.second));
        child->setIcon(0, folder);
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        children.append(child);
    }
    Node->addChildren(children);
    if (!children.isEmpty())
        scrollToItem(Node);
}

// Matches the shown text or the stored path, the latter without its end slash, so "/media/stick"
// finds the place "/media/stick/".
QTreeWidgetItem *TDirTreeView::FindChild(QTreeWidgetItem *Node, const QString &Name) const
{
    if (!Node)
        return nullptr;
    for (int i = 0; i < Node->childCount(); ++i) {
        QTreeWidgetItem *child = Node->child(i);
        const QVariant fileName = child->data(0, DirTreeFileNameRole);
        if (child->text(0).compare(Name, Qt::CaseInsensitive) == 0)
            return child;
        if (fileName.isValid()
            && ExcludeTrailingChar(fileName.toString(), QLatin1Char('/'))
                    .compare(ExcludeTrailingChar(Name, QLatin1Char('/')), Qt::CaseInsensitive)
                == 0)
            return child;
    }
    return nullptr;
}

// Goes down one level per call. With the places "/" and "/media/stick/", the path
// "/media/stick/Musik/Alt" picks the second, then "Musik", then "Alt". If "Alt" doesn't exist, the
// inner call returns false and "Musik" is selected, so false from the first call means that not
// even a place matched.
bool TDirTreeView::SelectPath(QTreeWidgetItem *Node, const QString &Path)
{
    QTreeWidgetItem *child = nullptr;
    QString tail;
    if (Node == FRootNode) {
        // The place whose path is the longest start of Path; the rest goes on below it.
        const QString full = IncludeTrailingPathDelimiter(Path);
        int bestLength = -1;
        for (int i = 0; i < Node->childCount(); ++i) {
            const QString place = Node->child(i)->data(0, DirTreeFileNameRole).toString();
            // Both sides end in "/", so "/media/usb/" is not taken for the start of
            // "/media/usb2/".
            if (full.startsWith(place) && place.size() > bestLength) {
                bestLength = int(place.size());
                child = Node->child(i);
            }
        }
        if (child)
            tail = full.mid(bestLength);
    } else {
        QString rest = Path;
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString component = slash < 0 ? rest : rest.left(slash);
        tail = slash < 0 ? QString() : rest.mid(slash + 1);
        if (!component.isEmpty())
            child = FindChild(Node, component);
    }
    if (!child)
        return false;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    // An unread folder is read only if more of the path follows; the last one is selected without
    // reading it.
    if (ShowsExpansion(child) && !tail.isEmpty()) {
        if (child->childCount() == 0 && !child->data(0, DirTreeFilledRole).toBool())
            AddSubFolders(child);
        if (SelectPath(child, tail))
            return true;
    }
    SelectNode(child);
    return true;
}

void TDirTreeView::SelectNode(QTreeWidgetItem *Node)
{
    for (QTreeWidgetItem *up = Node->parent(); up; up = up->parent())
        up->setExpanded(true);
    // setCurrentItem raises no signal for the node that is already current, so Change is called
    // directly to bring FDirectory, the label and OnChange up to date.
    if (currentItem() == Node)
        Change(Node);
    else
        setCurrentItem(Node);
    scrollToItem(Node);
}

// Without a node, as when the tree is cleared, FDirectory keeps its value, but OnChange is still
// raised.
void TDirTreeView::Change(QTreeWidgetItem *Node)
{
    if (Node && Node == currentItem()) {
        FDirectory = Node == FRootNode ? QString() : NodePath(Node);
        if (FDirLabel) {
            const QString shown = ExcludeTrailingChar(FDirectory, QLatin1Char('/'));
            // The label leaves out the end slash, except for "/" itself, which would otherwise
            // show as nothing.
            FDirLabel->setText(shown.isEmpty() && !FDirectory.isEmpty() ? FDirectory : shown);
        }
    }
    if (OnChange)
        OnChange(this);
}

void TDirTreeView::SetDirectory(const QString &value)
{
    if (value == FDirectory)
        return;
    // Stored first, so that a tree not loaded yet keeps the value for Reload. Once a node is
    // selected, Change replaces it with that node's path, which is shorter if part of the path
    // doesn't exist.
    FDirectory = value;
    if (!FRootNode)
        return;
    if (value.isEmpty()) {
        SelectNode(FRootNode);
        return;
    }
    SelectPath(FRootNode, value);
}

void TDirTreeView::SetDirLabel(QLabel *value)
{
    if (value == FDirLabel)
        return;
    FDirLabel = value;
    if (FDirLabel) {
        // Folder names are shown as they are, never read as markup.
        FDirLabel->setTextFormat(Qt::PlainText);
        FDirLabel->setText(FDirectory);
    }
}

void TDirTreeView::SetDrivesOnly(bool value)
{
    if (value == FDrivesOnly)
        return;
    FDrivesOnly = value;
    // The flag takes effect when the nodes are made, so they have to be built again.
    Reload();
}

void TDirTreeView::SetDriveTypes(TDriveTypes value)
{
    if (value == FDriveTypes)
        return;
    FDriveTypes = value;
    Reload();
}

void TDirTreeView::Reload()
{
    // A copy is needed: SelectPath takes the path by reference, while Change overwrites FDirectory
    // during the selection. If the old place is no longer listed, the next longest match is
    // chosen, "/" for example.
    const QString directory = FDirectory;
    LoadDrives();
    if (!directory.isEmpty())
        SelectPath(FRootNode, directory);
}

} // namespace opv

/*
 * Checks the folder tree control against real folders in a temporary directory and a fixed list of
 * five places, so that the expected nodes do not depend on the machine's drives. Every test but
 * the last builds a fresh fixture, which creates the folders, sets DriveSource and then calls
 * Reload. The tests move the control with SetDirectory, SetDriveTypes or expandItem and read back
 * paths, captions and child nodes. The last test needs no fixture, as it calls only static
 * functions.
 */
#include "controls/DirTreeView.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A temporary tree: <root>/Alpha/beta/Gamma, <root>/Alpha/.versteckt, <root>/alpha2 and a file.
struct DirTreeFixture
{
    // ASSERT macros cannot be used in a constructor, so a failed step is recorded here and the
    // test still runs on.
    DirTreeFixture()
    {
        EXPECT_TRUE(temp.isValid());
        // The canonical path has symbolic links resolved, so paths the control reports can be
        // compared as plain strings. With the final delimiter, names can be appended directly.
        root = IncludeTrailingPathDelimiter(QDir(temp.path()).canonicalPath());
        QDir dir(root);
        // mkpath also creates missing parents, so this one call makes Alpha, beta and Gamma.
        EXPECT_TRUE(dir.mkpath(QStringLiteral("Alpha/beta/Gamma")));
        EXPECT_TRUE(dir.mkpath(QStringLiteral("Alpha/.versteckt")));
        EXPECT_TRUE(dir.mkpath(QStringLiteral("Alpha/Zeta")));
        EXPECT_TRUE(dir.mkpath(QStringLiteral("alpha2")));
        QFile file(root + QStringLiteral("Alpha/datei.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The lambda reads root through the captured this, so the fixture must stay at one
        // address. The last two places carry true as their fourth value, which marks them as USB
        // whatever their drive type.
        tree.DriveSource = [this] {
            return QList<TDirTreeDrive> {
                {QStringLiteral("/"), QStringLiteral("Dateisystem"), dtFixed, false},
                {root, QStringLiteral("<b>Proben</b>"), dtFixed, false},
                {QStringLiteral("/mnt/cd/"), QStringLiteral("CD"), dtCDROM, false},
                {QStringLiteral("/media/stick/"), QStringLiteral("Stick"), dtUnknown, true},
                {QStringLiteral("/media/platte/"), QStringLiteral("Platte"), dtFixed, true},
            };
        };
        // Has to follow the assignment of DriveSource, otherwise the tree would not show the
        // places listed above.
        tree.Reload();
    }
    // Gives the captions of the direct children in tree order, so a comparison checks the sorting
    // as well as the contents.
    QStringList Children(QTreeWidgetItem *node) const
    {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i)
            texts << node->child(i)->text(0);
        return texts;
    }
    // Declared before tree and so destroyed after it: the folders still exist while the tree is
    // taken down.
    QTemporaryDir temp;
    QString root;
    TDirTreeView tree {nullptr, false};
};

} // namespace

TEST(DirTreeView, DirectoryWithoutFinalSlashSelectsTheInnerFolder)
{
    DirTreeFixture f;
    QLabel label;
    f.tree.SetDirLabel(&label);
    int changes = 0;
    f.tree.OnChange = [&](QObject *) {
        ++changes;
    };
    f.tree.SetDirectory(f.root + QStringLiteral("Alpha/beta"));
    EXPECT_EQ(f.tree.Directory(), f.root + QStringLiteral("Alpha/beta/"));
    ASSERT_NE(f.tree.currentItem(), nullptr);
    EXPECT_EQ(f.tree.currentItem()->text(0), QStringLiteral("beta"));
    // The label shows the path without the final slash that Directory() carries.
    EXPECT_EQ(label.text(), f.root + QStringLiteral("Alpha/beta"));
    // Only a lower bound: how often one selection notifies is left open.
    EXPECT_GE(changes, 1);

    // Names match without case; the path keeps the file-system spelling.
    f.tree.SetDirectory(f.root + QStringLiteral("ALPHA/BETA/gamma/"));
    EXPECT_EQ(f.tree.Directory(), f.root + QStringLiteral("Alpha/beta/Gamma/"));

    // A path that exists only in part selects the deepest existing folder.
    f.tree.SetDirectory(f.root + QStringLiteral("Alpha/fehlt/tiefer"));
    EXPECT_EQ(f.tree.Directory(), f.root + QStringLiteral("Alpha/"));
}

TEST(DirTreeView, FoldersOnlyHiddenIncludedSortedWithoutCase)
{
    DirTreeFixture f;
    f.tree.SetDirectory(f.root + QStringLiteral("Alpha/"));
    QTreeWidgetItem *alpha = f.tree.currentItem();
    ASSERT_NE(alpha, nullptr);
    f.tree.expandItem(alpha);
    // The file datei.txt must be missing. By character code "Zeta" would come before "beta", since
    // Z is 90 and b is 98; without case it comes last.
    EXPECT_EQ(f.Children(alpha),
              (QStringList {QStringLiteral(".versteckt"), QStringLiteral("beta"),
                            QStringLiteral("Zeta")}));
    QTreeWidgetItem *place = alpha->parent();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(f.Children(place), (QStringList {QStringLiteral("Alpha"), QStringLiteral("alpha2")}));
}

TEST(DirTreeView, PlacesFollowDriveTypesAndUsbCountsAsRemovable)
{
    DirTreeFixture f;
    EXPECT_EQ(
        f.Children(f.tree.RootNode()),
        (QStringList {QStringLiteral("Dateisystem"), QStringLiteral("<b>Proben</b>"),
                      QStringLiteral("CD"), QStringLiteral("Stick"), QStringLiteral("Platte")}));
    // With dtFloppy alone, Stick (dtUnknown) and Platte (dtFixed) stay because of their USB mark,
    // while the two dtFixed places without it disappear.
    TDriveTypes types;
    types.Include(dtFloppy);
    f.tree.SetDriveTypes(types);
    EXPECT_EQ(f.Children(f.tree.RootNode()),
              (QStringList {QStringLiteral("Stick"), QStringLiteral("Platte")}))
        << "a USB disk is listed with the removable type even without dtFixed";
    // Include only adds to a set, so a fresh one is needed to drop dtFloppy and with it the USB
    // places.
    types = TDriveTypes();
    types.Include(dtCDROM);
    f.tree.SetDriveTypes(types);
    EXPECT_EQ(f.Children(f.tree.RootNode()), QStringList {QStringLiteral("CD")});
}

TEST(DirTreeView, RootCannotBeChosenAndEmptyDirectorySelectsIt)
{
    DirTreeFixture f;
    // A folder is selected first, so that the empty directory below has a selection to replace.
    f.tree.SetDirectory(f.root + QStringLiteral("Alpha"));
    EXPECT_FALSE(f.tree.RootNode()->flags() & Qt::ItemIsSelectable);
    f.tree.SetDirectory(QString());
    // Being current is separate from being selectable in Qt, so the root can be the current item
    // although its flags forbid selecting it.
    EXPECT_EQ(f.tree.currentItem(), f.tree.RootNode());
    EXPECT_EQ(f.tree.Directory(), QString());
    EXPECT_EQ(f.tree.NodePath(f.tree.RootNode()), QString());
}

TEST(DirTreeView, ShownNamesDifferingFromFileNamesFindEitherWay)
{
    DirTreeFixture f;
    QTreeWidgetItem *place = f.tree.FindChild(f.tree.RootNode(), QStringLiteral("<b>Proben</b>"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(f.tree.FindChild(f.tree.RootNode(), f.root), place);
    EXPECT_EQ(f.tree.NodePath(place), f.root);
    QLabel label;
    f.tree.SetDirLabel(&label);
    // A QLabel starts with Qt::AutoText, which would render a name such as "<b>Proben</b>" in bold
    // instead of showing its characters.
    EXPECT_EQ(label.textFormat(), Qt::PlainText) << "folder names are never markup";
}

TEST(DirTreeView, DrivesOnlyShowsNoExpansionButtons)
{
    DirTreeFixture f;
    f.tree.SetDrivesOnly(true);
    QTreeWidgetItem *place = f.tree.FindChild(f.tree.RootNode(), QStringLiteral("<b>Proben</b>"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // Hiding the button does not stop code from expanding the node, so this must add no children
    // either.
    f.tree.expandItem(place);
    EXPECT_EQ(place->childCount(), 0);
}

TEST(DirTreeView, FolderRemovedBeforeExpandingGetsNoChildren)
{
    DirTreeFixture f;
    f.tree.SetDirectory(f.root + QStringLiteral("Alpha/"));
    QTreeWidgetItem *alpha = f.tree.currentItem();
    // Creates the nodes for beta and Zeta while their folders still exist; the folders are removed
    // only afterwards.
    f.tree.expandItem(alpha);
    QTreeWidgetItem *beta = f.tree.FindChild(alpha, QStringLiteral("beta"));
    ASSERT_NE(beta, nullptr);
    ASSERT_TRUE(QDir(f.root + QStringLiteral("Alpha/beta")).removeRecursively());
    f.tree.expandItem(beta);
    EXPECT_EQ(beta->childCount(), 0);
    // Under this policy a node without children loses its expansion button, so the failed attempt
    // leaves no button behind.
    EXPECT_EQ(beta->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);

    // An unreadable folder (as root, permissions do not stop reading: a file stands in).
    QTreeWidgetItem *zeta = f.tree.FindChild(alpha, QStringLiteral("Zeta"));
    ASSERT_NE(zeta, nullptr);
    ASSERT_TRUE(QDir(f.root + QStringLiteral("Alpha/Zeta")).removeRecursively());
    QFile file(f.root + QStringLiteral("Alpha/Zeta"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    f.tree.expandItem(zeta);
    EXPECT_EQ(zeta->childCount(), 0);
}

TEST(DirTreeView, VolumeTypesFromFileSystemAndDevice)
{
    const struct
    {
        const char *fs;
        const char *device;
        TDriveType type;
    } cases[] = {{"ext4", "/dev/sda1", dtFixed},   {"nfs4", "srv:/x", dtNetwork},
                 {"cifs", "//srv/x", dtNetwork},   {"iso9660", "/dev/sr0", dtCDROM},
                 {"tmpfs", "tmpfs", dtRAM},        {"proc", "proc", dtUnknown},
                 {"overlay", "overlay", dtUnknown}};
    for (const auto &c : cases)
        EXPECT_EQ(TDirTreeView::DriveTypeOf(c.fs, c.device), c.type) << c.fs;
    // This reads the running system, so the test checks only that the list is not empty and starts
    // with the root directory.
    const QList<TDirTreeDrive> drives = TDirTreeView::SystemDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.front().Path, QStringLiteral("/"));
}

#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QIcon;

namespace opv {

// Where the file loops report: Start gets the number of steps to come, Step is called once per
// file. The progress line sets these at start; without them the loops run silently.
struct TFileProgress
{
    std::function<void(int32_t maximum)> Start;
    std::function<void()> Step;
};
void SetFileProgress(TFileProgress progress);

// The name without its extension (the part from the last dot of the file name part), then the
// new extension, which brings its own dot.
QString ReplaceFileExt(const QString &fileName, const QString &newExt);
// The file name part without folder, cut before its last dot.
QString FileNameWithoutExt(const QString &path);
bool IsExistingFolder(const QString &path);
// No file of any attribute in the folder; subfolders do not count.
bool IsFolderEmpty(const QString &folder);

// Masks are the desktop's: "*.*" takes every file, letter case does not count, subfolders are
// never taken; hidden files are.
void CountFiles(const QString &folder, const QString &mask, int32_t &count);
// Copies every matching file into the target folder under its name, replacing a file of that
// name only by a whole copy; failures of single files are passed over, the older file staying.
void CopyFiles(const QString &sourceFolder, const QString &targetFolder, const QString &mask);
// Moves every matching file into the target folder; a file whose name is taken there stays.
void MoveFiles(const QString &sourceFolder, const QString &targetFolder, const QString &mask);
// Copies the file into the folder; when its name is taken there, under name + "1" + extension,
// name + "2" + extension and so on. NewName becomes the full name of the copy; true when a
// number was added. A copy that fails leaves nothing and NewName empty (Reason, when given,
// says why); a name taken meanwhile is never written over.
bool CopyFileUnique(const QString &fileName,
                    const QString &targetFolder,
                    QString &newName,
                    QString *reason = nullptr);
// Copies the file to the target through a temporary beside it, so that the target is either the
// whole copy or as it was: with Replace an older target is replaced, else a taken name fails the
// copy. False with the German reason, where there is one, when the copy fails.
bool CopyFileChecked(const QString &fileName,
                     const QString &target,
                     bool replace,
                     QString *reason = nullptr);
// The size in bytes; 0 when the file cannot be opened.
int64_t FileSizeOf(const QString &fileName);
// The last n folder names of the file's folder, each followed by "/" (for /a/b/c/x.png and
// n = 2: "b/c/"); fewer when the root comes first.
QString TrailingFolders(const QString &fileName, int32_t n);

// When the file is larger than the part size: writes the parts file name (or PartsName) + "01",
// "02" and so on, each at most the part size, and returns their number; otherwise 0 and nothing
// is written. The parts replace older ones of their names only once all are written whole;
// EInOutError with the reason otherwise.
int32_t SplitFile(const QString &fileName, int64_t partSize, const QString &partsName = {});
// The whole file is the given name without its last two characters; it is made from the parts
// whole + "01", "02" ... while they exist, and replaces an older whole file only when complete
// (EInOutError with the reason otherwise). Returns the number of the first missing part.
int32_t JoinFileParts(const QString &firstPartName);
// Writes the text as lines, each ended by a line feed, in UTF-8.
void SaveTextToFile(const QString &text, const QString &fileName);
// A UTF-16 little-endian text after its two-byte byte-order mark.
void ReadWideTextFile(const QString &fileName, QString &text);

// Storage bus types as the desktop's storage query numbers them.
enum TDriveBusType : int32_t {
    BusTypeUnknown = 0,
    BusTypeScsi = 1,
    BusTypeAtapi = 2,
    BusTypeAta = 3,
    BusType1394 = 4,
    BusTypeSsa = 5,
    BusTypeFibre = 6,
    BusTypeUsb = 7,
    BusTypeRAID = 8,
    BusTypeiScsi = 9,
    BusTypeSas = 10,
    BusTypeSata = 11,
    BusTypeSd = 12,
    BusTypeMmc = 13,
    BusTypeVirtual = 14,
    BusTypeFileBackedVirtual = 15,
    BusTypeSpaces = 16,
    BusTypeNvme = 17
};
// A drive is named by a block device ("/dev/sdb1", "sdb") or by any path on its file system (a
// mount point). The bus comes from the kernel's block device tree; 0 when nothing is known.
int32_t GetDriveBusType(const QString &drive);
bool IsUsbDrive(const QString &drive);
// The kernel's removable flag of the drive's disk.
bool IsRemovableDrive(const QString &drive);
// Tests point the block device tree ("/sys") at a folder of their own; empty restores it.
void SetSysfsRoot(const QString &root);

// Creates the target folder, moves all files of the source into it with progress and removes the
// source folder; returns whether the source folder is gone.
bool MoveFolderContents(const QString &sourceFolder, const QString &targetFolder);
// Empties both lists, then sorts the dropped names, from the last to the first, into pictures
// (.jpg .jpeg .png .tif .tiff .bmp) and metafiles (.wmf .emf); true when either list got one.
bool SplitDroppedFiles(const QStringList &dropped, QStringList &pictures, QStringList &metafiles);
// The icon from the program's raw data resource ":/RCDATA/<NAME>"; raises when it is missing.
void LoadIconResource(QIcon &icon, const QString &resourceName);

} // namespace opv

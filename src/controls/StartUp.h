#pragma once
#include <QString>
#include <QStringList>

namespace opv {

// The start of the base units, in their fixed order, before the main window is made: the
// program's paths and folders, the debug protocol, the number formats, the random generator,
// the help link, the shared folders, the texture and structure pools, the cursors, the scanner
// interface, the font lists and the backup file list. Runs once; a second call does nothing.
// programFile names the running program (the running one when empty).
void StartBaseUnits(const QString &programFile = {});
// Frees what StartBaseUnits made, in the reverse order.
void EndBaseUnits();

// Fills the textures, structures and symbols folders once from the older shared folder, when
// the textures folder does not exist yet; one progress step per file.
void MigrateSharedFolders();
// The same between the given older shared folder and the shared folder (both ending in "/").
// Only plain files are copied: links are passed over, so nothing outside the folders is read
// or written.
void MigrateSharedFolders(const QString &oldSharedFolder, const QString &sharedFolder);

// The files a data backup takes: the options file, then the data, layout, picture and graphics
// files of the data folder.
void CollectBackupFiles(QStringList &list);

} // namespace opv

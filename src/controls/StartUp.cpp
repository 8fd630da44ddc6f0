#include "controls/StartUp.h"

#include "base/BackupSettings.h"
#include "base/Basics.h"
#include "base/Clock.h"
#include "base/FileStuff.h"
#include "base/HtmlHelpViewer.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "controls/FontFamilyPictures.h"
#include "controls/OrvCursors.h"
#include "controls/ProgressLine.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GPTextures.h"
#include "graphics/PrintFonts.h"
#include "graphics/Strukturen.h"
#include "platform/Twain32.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace opv {

namespace {

bool BaseUnitsStarted = false;

const QStringList &PictureSuffixes()
{
    static const QStringList suffixes {QStringLiteral("bmp"), QStringLiteral("jpg"),
                                       QStringLiteral("png"), QStringLiteral("gif")};
    return suffixes;
}

// Copies the plain files of one folder into another, replacing files of the same name only by
// whole copies: a copy that fails (a full disk) keeps the older file.
void CopySharedFiles(const QString &sourceFolder, const QString &targetFolder)
{
    QDir().mkpath(targetFolder);
    const QDir source(sourceFolder);
    if (sourceFolder.isEmpty() || !source.exists())
        return;
    const QFileInfoList files
        = source.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString target = targetFolder + file.fileName();
        // A link standing in the target is removed, not written through.
        if (QFileInfo(target).isSymLink())
            QFile::remove(target);
        CopyFileChecked(file.absoluteFilePath(), target, true);
        ProgressLine.OneStep();
    }
}

} // namespace

void MigrateSharedFolders(const QString &oldSharedFolder, const QString &sharedFolder)
{
    const QString textures = sharedFolder + QStringLiteral("Füllmuster/");
    if (QFileInfo::exists(textures))
        return;
    const struct
    {
        const char16_t *Folder;
    } parts[] = {{u"Füllmuster/"}, {u"Strukturen/"}, {u"R-Symbole/"}};
    for (const auto &part : parts) {
        const QString folder = QString::fromUtf16(part.Folder);
        CopySharedFiles(oldSharedFolder.isEmpty() ? QString() : oldSharedFolder + folder,
                        sharedFolder + folder);
    }
}

void MigrateSharedFolders()
{
    const QString shared = SharedFolder();
    if (shared.isEmpty())
        return;
    MigrateSharedFolders(OldSharedFolder(), shared);
}

void CollectBackupFiles(QStringList &list)
{
    list << OptionsFileName();
    const QString root = Optionen().RootPath;
    if (root.isEmpty())
        return;
    for (const TBackupFolder &group : BackupFolders()) {
        for (const QString &mask : group.Masks)
            AddFolderFiles(list, BackupFolderPath(root, group), mask);
    }
}

void StartBaseUnits(const QString &programFile)
{
    if (BaseUnitsStarted)
        return;
    BaseUnitsStarted = true;

    // 1. Base routines.
    InitProgPaths(programFile);
    InitFolders();
    RegisterCursors(crHandZu, crPipette);
    OpenDebugProtocol();
    InitNumberFormats();
    SetFileProgress({[](int32_t maximum) { ProgressLine.InitLine(maximum, true, false); },
                     [] {
                         ProgressLine.OneStep();
                     }});

    // 2. Registry routines.
    InitProgramFilesFolder();
    TRandom::Randomize();

    // 3. The colour names are made by the colour unit on first use.

    // 4. Help: nothing is loaded; the help beside the program is opened on request.
    LoadHtmlHelpLibrary();

    // 5. Central folders and lists.
    InitLowMemoryFlag();
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(ProgTitle());
    MigrateSharedFolders();
    CreateGPTextures();
    GPTextures()->Load(TexturesFolder(), PictureSuffixes());
    CreateStrukturen();
    Strukturen()->Load(StructuresFolder(), PictureSuffixes());
    RegisterCursors(crAddCtrlPtr, crLineVMove);
    RegisterCursors(crFeldText, crFeldVarText);
    EnsureUserDataFolder();
    CreateTwain32(ProgTitle());
    // The program's own symbol font belongs to the installed faces before any list is made.
    RegisterOwnFonts();
    // The fonts print packages brought are the program's from then on, as the package's pages
    // draw with them.
    LoadProgramFonts();
    FillSymbolFonts();
    ClearUsedFonts();
    LoadFontFamilyPictures();

    // 6. Constants.
    InitCurrentDate();
    SetBackupFileList(CollectBackupFiles);
    InitStandardFonts();

    // 7. The options themselves are opened with the main window.
}

void EndBaseUnits()
{
    if (!BaseUnitsStarted)
        return;
    BaseUnitsStarted = false;
    SetBackupFileList({});
    FreeFontFamilyPictures();
    ClearUsedFonts();
    UnloadProgramFonts();
    FreeTwain32();
    FreeStrukturen();
    FreeGPTextures();
    SetFileProgress({});
    FreeCursors();
    CloseDebugProtocol();
}

} // namespace opv

// The folders of the program, the user's name and the debug protocol.
#include "base/ProgIdentity.h"

#include "base/Basics.h"
#include "base/FloatText.h"
#include "base/MyIniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <memory>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace opv {

namespace {

TShellFolderQuery &FolderQuery()
{
    static TShellFolderQuery query;
    return query;
}

QString SystemFolder(TShellFolderId id)
{
    // The desktop knows no difference between roaming and local data, and the shared data must
    // be writable by the program (the shared folders are filled at start): all three are the
    // user's data folder.
    switch (id) {
    case sfAppData:
    case sfCommonAppData:
    case sfLocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case sfPersonal:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case sfTemp:
        return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    }
    return {};
}

void CreateFolder(const QString &folder)
{
    // Failures are not reported: the parts that use the folder see it missing.
    QDir().mkpath(folder);
}

QString HomeFolder()
{
    return IncludeTrailingPathDelimiter(QDir::homePath());
}

struct TFolders
{
    std::optional<QString> UserData;
    std::optional<QString> CommonData;
    std::optional<QString> LocalAppData;
    std::optional<QString> LocalData;
    std::optional<QString> Documents;
    std::optional<QString> Temp;
    std::optional<QString> ProgramFiles;
};

TFolders &Folders()
{
    static TFolders folders;
    return folders;
}

QString ComputeUserDataFolder(const QString &subFolder)
{
    const QString appData = ShellFolder(sfAppData);
    QString folder = appData.isEmpty()
        ? ProgFolder() + QLatin1String("Data/") + ProgName() + QLatin1Char('/')
        : appData + QLatin1String("Orvak/") + ProgName() + QLatin1Char('/');
    if (!subFolder.isEmpty())
        folder += subFolder + QLatin1Char('/');
    return folder;
}

// The registry key under which the installed programs' folder is read, kept as floats.
constexpr float ProgramFilesKeyFloats[]
    = {83.41f,  111.19f, 102.50f, 116.83f, 119.06f, 97.09f,  114.68f, 101.12f, 92.46f,
       79.74f,  114.07f, 118.64f, 97.27f,  107.04f, 92.11f,  83.55f,  121.53f, 115.08f,
       116.30f, 101.11f, 109.70f, 92.54f,  73.07f,  110.72f, 115.15f, 116.28f, 97.80f,
       108.80f, 108.74f, 97.07f,  116.73f, 105.74f, 111.50f, 110.06f, 70.28f,  111.05f,
       108.71f, 100.17f, 101.37f, 114.53f, 115.18f};

} // namespace

void SetShellFolderQuery(TShellFolderQuery query)
{
    FolderQuery() = std::move(query);
}

QString ShellFolder(TShellFolderId id)
{
    const QString folder = FolderQuery() ? FolderQuery()(id) : SystemFolder(id);
    return folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder);
}

QString UserDataFolder()
{
    TFolders &folders = Folders();
    if (!folders.UserData)
        folders.UserData = ComputeUserDataFolder(QString());
    return *folders.UserData;
}

void SetUserDataFolder(const QString &subFolder)
{
    Folders().UserData = ComputeUserDataFolder(subFolder);
}

void EnsureUserDataFolder()
{
    SetUserDataFolder();
    CreateFolder(UserDataFolder());
}

QString CommonDataFolder()
{
    TFolders &folders = Folders();
    if (!folders.CommonData) {
        const QString common = ShellFolder(sfCommonAppData);
        folders.CommonData = common.isEmpty() ? HomeFolder() + QLatin1String(".local/share/Orvak/")
                                              : common + QLatin1String("Orvak/");
        CreateFolder(*folders.CommonData);
    }
    return *folders.CommonData;
}

QString LocalAppDataFolder()
{
    TFolders &folders = Folders();
    if (!folders.LocalAppData) {
        const QString local = ShellFolder(sfLocalAppData);
        if (local.isEmpty()) {
            folders.LocalAppData = HomeFolder() + QLatin1String(".local/share/");
            CreateFolder(*folders.LocalAppData);
        } else {
            folders.LocalAppData = local;
        }
    }
    return *folders.LocalAppData;
}

QString LocalDataFolder()
{
    TFolders &folders = Folders();
    if (!folders.LocalData) {
        folders.LocalData = LocalAppDataFolder() + QLatin1String("Orvak/");
        CreateFolder(*folders.LocalData);
    }
    return *folders.LocalData;
}

QString DocumentsFolder()
{
    TFolders &folders = Folders();
    if (!folders.Documents) {
        const QString documents = ShellFolder(sfPersonal);
        if (documents.isEmpty()) {
            folders.Documents = HomeFolder() + QLatin1String("Dokumente/");
            CreateFolder(*folders.Documents);
        } else {
            folders.Documents = documents;
        }
    }
    return *folders.Documents;
}

QString TempFolder()
{
    TFolders &folders = Folders();
    if (!folders.Temp)
        folders.Temp = ShellFolder(sfTemp);
    return *folders.Temp;
}

void InitProgramFilesFolder()
{
    QString folder = QStringLiteral("/opt");
    TRegistry registry;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    registry.Access = TRegistry::KEY_READ;
    if (registry.OpenKeyReadOnly(TextFromFloats(ProgramFilesKeyFloats))) {
        const auto value = registry.ReadString(QStringLiteral("ProgramFilesDir"));
        if (value && !value->isEmpty())
            folder = ExcludeTrailingChar(*value, QLatin1Char('/'));
    }
    Folders().ProgramFiles = folder;
}

QString ProgramFilesFolder()
{
    if (!Folders().ProgramFiles)
        InitProgramFilesFolder();
    return *Folders().ProgramFiles;
}

QString OldSharedFolder()
{
    return ProgramFilesFolder() + QLatin1String("/OVK/Gemeinsame Dateien/");
}

QString SharedFolder()
{
    return CommonDataFolder() + QLatin1String("Gemeinsame Dateien/");
}

QString TexturesFolder()
{
    return SharedFolder() + QStringLiteral("Füllmuster/");
}

QString TexturePackagesFolder()
{
    return TexturesFolder() + QLatin1String("Texturen/");
}

QString StructuresFolder()
{
    return SharedFolder() + QLatin1String("Strukturen/");
}

QString SymbolsFolder()
{
    return SharedFolder() + QLatin1String("R-Symbole/");
}

void InitFolders()
{
    EnsureUserDataFolder();
    LocalAppDataFolder();
    LocalDataFolder();
    DocumentsFolder();
    TempFolder();
    CommonDataFolder();
}

void ResetFolders()
{
    Folders() = TFolders {};
}

QString CurrentUserName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0 || bufferSize > 1 << 20)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    passwd entry {};
    passwd *result = nullptr;
    QString name;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result
        && result->pw_name)
        name = QString::fromLocal8Bit(result->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return name.left(1024);
}

namespace {

std::unique_ptr<QFile> &DebugProtocolFile()
{
    static std::unique_ptr<QFile> file;
    return file;
}

} // namespace

QString DebugProtocolFileName()
{
    QString user = CurrentUserName();
    // The name becomes part of a file name: no separators.
    user.replace(QLatin1Char('/'), QLatin1Char('_'));
    return LocalDataFolder() + QLatin1String("@DebugProt-") + user + QLatin1String(".txt");
}

bool OpenDebugProtocol()
{
    CloseDebugProtocol();
    auto file = std::make_unique<QFile>(DebugProtocolFileName());
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    DebugProtocolFile() = std::move(file);
    return true;
}

void CloseDebugProtocol()
{
    DebugProtocolFile().reset();
}

} // namespace opv

// The data restore: any archive either restores whole or leaves the data folder and the options
// file exactly as they were; nothing is ever written outside them.
#include "FuzzSupport.h"

#include "base/Datensicherung.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <map>

using namespace opv;

namespace {

// Keys are paths relative to the folder, so two snapshots compare directly. Directories get an
// entry too, because opening one as a file fails and yields the marker: "user" maps to "<dir>",
// "user/Daten/ETermine.pvd3" to "vorher". An added or lost empty folder therefore shows up.
std::map<QString, QByteArray> Contents(const QString &folder)
{
    std::map<QString, QByteArray> contents;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        QFile file(entry);
        contents[QDir(folder).relativeFilePath(entry)]
            = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDir work(fuzz::Folder() + QStringLiteral("/restore"));
    // Inputs share one process and folder, so what the last one restored must go first.
    work.removeRecursively();
    const QString user = work.filePath(QStringLiteral("user"));
    QDir().mkpath(user + QStringLiteral("/Daten"));
    {
        // The scope closes the file, which flushes the bytes before the snapshot reads them.
        QFile file(user + QStringLiteral("/Daten/ETermine.pvd3"));
        file.open(QIODevice::WriteOnly);
        file.write("vorher");
    }
    const QString archiveName = work.filePath(QStringLiteral("archiv.OPV"));
    {
        QFile file(archiveName);
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    const auto before = Contents(work.path());
    TRestoreAuftrag auftrag;
    auftrag.Archiv = archiveName;
    auftrag.Datenordner = user;
    // Not created beforehand, so a restore that fails must not leave one behind.
    auftrag.Optionsdatei = user + QStringLiteral("/OPV.opt");
    auftrag.NeuereVersionVerwenden = [](const TBackupManifest &) {
        return true;
    };
    TBackupFehler fehler;
    TBackupManifest manifest;
    const TBackupErgebnis result = RestoreBackup(auftrag, fehler, manifest);
    const auto after = Contents(work.path());
    // The archive lies inside the compared folder, so a failed restore must leave it unchanged as
    // well.
    if (result != TBackupErgebnis::Erfolg) {
        OPV_FUZZ_CHECK(after == before);
    } else {
        for (const auto &[name, bytes] : after) {
            // The slash matters: a sibling such as "user2" fails the check.
            OPV_FUZZ_CHECK(name == QLatin1String("archiv.OPV") || name == QLatin1String("user")
                           || name.startsWith(QLatin1String("user/")));
            // Catches leftovers below "user/", which the check above lets through.
            OPV_FUZZ_CHECK(!name.contains(QLatin1String(".Wiederherstellen-")));
        }
    }
    return 0;
}

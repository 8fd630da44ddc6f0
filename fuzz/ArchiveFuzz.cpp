// The program's archives: list, then extract everything into a fresh folder. Nothing may be
// written outside that folder, whatever the stored paths say.
#include "FuzzSupport.h"

#include "base/OrvArchive.h"

#include <QDir>
#include <QDirIterator>

using namespace opv;

// The first byte: how many stored folder levels extraction keeps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    QDir work(fuzz::Folder() + QStringLiteral("/work"));
    work.removeRecursively();
    QDir().mkpath(work.path() + QStringLiteral("/out/inner"));
    const QString archiveName = work.filePath(QStringLiteral("archiv.qrz"));
    {
        QFile file(archiveName);
        file.open(QIODevice::WriteOnly);
        file.write(choice.Rest);
    }
    fuzz::Refusable([&] {
        TYsflCompress archive;
        archive.SetCompressedFile(archiveName);
        archive.List();
    });
    fuzz::Refusable([&] {
        TYsflCompress archive;
        archive.SetCompressedFile(archiveName);
        archive.ExtractDirectory = work.filePath(QStringLiteral("out/inner"));
        archive.SubDirs = choice.Which % 4;
        archive.Extract(0, -1);
    });
    QDirIterator entries(work.path(),
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = work.relativeFilePath(entries.next());
        OPV_FUZZ_CHECK(entry == QLatin1String("archiv.qrz") || entry == QLatin1String("out")
                       || entry == QLatin1String("out/inner")
                       || entry.startsWith(QLatin1String("out/inner/")));
    }
    // The archive itself is only read.
    QFile file(archiveName);
    OPV_FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == choice.Rest);
    return 0;
}

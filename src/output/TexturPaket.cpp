/*
 * Unpacks a zip archive held in memory into a folder, in stages that may each refuse the package
 * by throwing ETexturPaket. EntpackeTexturPaket opens the archive, checks the names of all
 * entries, writes the wanted ones to a temporary folder while counting their bytes, and moves them
 * to their final place only when the last one is complete. Calls to libzip go through the table
 * from ZipBibliothek, which has to be tested for null before anything else uses it; the deleters
 * rely on that test.
 */
#include "output/TexturPaket.h"

#include "platform/LaufzeitBibliothek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace opv {
namespace {

// The zip library is loaded with the first package unpacked, not with the program: few runs
// unpack one, and the library with the ones it needs takes its time to load. It is asked for by
// its run-time name only.
struct TZip
{
    // decltype takes just the signature from zip.h, so no library function is referenced at link
    // time. A new call needs a field here and a Hole line in ZipBibliothek.
    decltype(&::zip_discard) Discard = nullptr;
    decltype(&::zip_fclose) Fclose = nullptr;
    decltype(&::zip_file_get_external_attributes) FileGetExternalAttributes = nullptr;
    decltype(&::zip_error_init) ErrorInit = nullptr;
    decltype(&::zip_error_fini) ErrorFini = nullptr;
    decltype(&::zip_source_buffer_create) SourceBufferCreate = nullptr;
    decltype(&::zip_open_from_source) OpenFromSource = nullptr;
    decltype(&::zip_source_free) SourceFree = nullptr;
    decltype(&::zip_get_num_entries) GetNumEntries = nullptr;
    decltype(&::zip_get_name) GetName = nullptr;
    decltype(&::zip_stat_init) StatInit = nullptr;
    decltype(&::zip_stat_index) StatIndex = nullptr;
    decltype(&::zip_fopen_index) FopenIndex = nullptr;
    decltype(&::zip_fread) Fread = nullptr;
};

// Loads on the first call and keeps the result for the rest of the run, a failure included: after
// a null, later calls return null without another attempt.
const TZip *ZipBibliothek()
{
    static const TZip *const geladen = []() -> const TZip * {
        TLaufzeitBibliothek bibliothek("libzip.so.4");
        static TZip zip;
        bibliothek.Hole(zip.Discard, "zip_discard");
        bibliothek.Hole(zip.Fclose, "zip_fclose");
        bibliothek.Hole(zip.FileGetExternalAttributes, "zip_file_get_external_attributes");
        bibliothek.Hole(zip.ErrorInit, "zip_error_init");
        bibliothek.Hole(zip.ErrorFini, "zip_error_fini");
        bibliothek.Hole(zip.SourceBufferCreate, "zip_source_buffer_create");
        bibliothek.Hole(zip.OpenFromSource, "zip_open_from_source");
        bibliothek.Hole(zip.SourceFree, "zip_source_free");
        bibliothek.Hole(zip.GetNumEntries, "zip_get_num_entries");
        bibliothek.Hole(zip.GetName, "zip_get_name");
        bibliothek.Hole(zip.StatInit, "zip_stat_init");
        bibliothek.Hole(zip.StatIndex, "zip_stat_index");
        bibliothek.Hole(zip.FopenIndex, "zip_fopen_index");
        bibliothek.Hole(zip.Fread, "zip_fread");
        return bibliothek.Vollstaendig() ? &zip : nullptr;
    }();
    return geladen;
}

// Discards instead of closing: the archive is opened for reading, so there are no changes to write
// back. This also releases the source the archive has taken over.
struct TZipClose
{
    void operator()(zip_t *archive) const { ZipBibliothek()->Discard(archive); }
};
struct TZipFileClose
{
    void operator()(zip_file_t *file) const { ZipBibliothek()->Fclose(file); }
};

[[noreturn]] void Refuse(const QString &text)
{
    throw ETexturPaket(text);
}

// Decides whether a name can be joined to a folder without leaving it. "holz.png" passes;
// "a/b.png", "C:x.png", ".holz.png" and "a..b.png" fail. An empty name fails too, which covers
// entries whose name could not be read.
bool IsPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 200 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':') || c.unicode() == 127)
            return false;
    return !name.contains(QLatin1String(".."));
}

bool IsLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (ZipBibliothek()->FileGetExternalAttributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // For Unix entries the upper 16 bits of the attributes hold the file mode. A link with mode
    // 0120777 has the attributes 0xA1FF0000: shifted they give 0xA1FF, and masked with S_IFMT
    // 0xA000, which is S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

const QStringList &PaketBildEndungen()
{
    static const QStringList endings {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("png"), QStringLiteral("bmp"),
                                      QStringLiteral("gif")};
    return endings;
}

QStringList
EntpackeTexturPaket(const QByteArray &Zip, const QString &Ordner, const TPaketGrenzen &Grenzen)
{
    if (!ZipBibliothek())
        Refuse(QStringLiteral("Das Paket kann nicht gelesen werden."));
    zip_error_t error;
    ZipBibliothek()->ErrorInit(&error);
    // The 0 after the size leaves the buffer with the caller: the source reads from Zip without
    // copying it, so Zip must stay unchanged until the archive is gone.
    zip_source_t *source
        = ZipBibliothek()->SourceBufferCreate(Zip.constData(), zip_uint64_t(Zip.size()), 0, &error);
    if (!source)
        Refuse(QStringLiteral("Das Paket kann nicht gelesen werden."));
    std::unique_ptr<zip_t, TZipClose> archive(
        ZipBibliothek()->OpenFromSource(source, ZIP_RDONLY, &error));
    ZipBibliothek()->ErrorFini(&error);
    if (!archive) {
        // Only a successful open hands the source to the archive; after a failure it still belongs
        // to this function.
        ZipBibliothek()->SourceFree(source);
        Refuse(QStringLiteral("Das Paket ist kein gültiges Zip-Archiv."));
    }
    const zip_int64_t count = ZipBibliothek()->GetNumEntries(archive.get(), 0);
    if (count < 0 || count > Grenzen.MaxAnzahl)
        Refuse(QStringLiteral("Das Paket enthält zu viele Dateien."));

    // Every entry is checked before anything is written.
    struct TEintrag
    {
        zip_uint64_t Index;
        QString Name;
        bool Bild;
    };
    std::vector<TEintrag> eintraege;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw
            = ZipBibliothek()->GetName(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        // One forbidden name refuses the whole package, even if its ending would have been passed
        // over below. A folder entry such as "holz/" fails here because of its slash.
        if (!IsPlainName(name) || IsLink(archive.get(), zip_uint64_t(i)))
            Refuse(
                QStringLiteral("Das Paket enthält den nicht erlaubten Eintrag \"%1\".").arg(name));
        const QString ending = QFileInfo(name).suffix().toLower();
        const bool bild = PaketBildEndungen().contains(ending);
        if (bild || ending == QLatin1String("txt"))
            eintraege.push_back({zip_uint64_t(i), name, bild});
    }

    if (std::none_of(eintraege.begin(), eintraege.end(), [](const TEintrag &e) { return e.Bild; }))
        Refuse(QStringLiteral("Das Paket enthält keine Füllmuster."));
    QDir().mkpath(Ordner);
    // Lies inside the target folder, so that the later renames stay on one file system. The
    // leading dot keeps it apart from the entries, whose names cannot start with one. Its
    // destructor deletes it with whatever is still inside, also when a Refuse leaves the function.
    QTemporaryDir staging(QDir(Ordner).filePath(QStringLiteral(".paket-XXXXXX")));
    if (!staging.isValid())
        Refuse(QStringLiteral("Der Ordner \"%1\" kann nicht beschrieben werden.")
                   .arg(QDir::toNativeSeparators(Ordner)));
    qint64 gesamt = 0;
    std::vector<char> buffer(64 * 1024);
    for (const TEintrag &eintrag : eintraege) {
        zip_stat_t stat;
        ZipBibliothek()->StatInit(&stat);
        if (ZipBibliothek()->StatIndex(archive.get(), eintrag.Index, 0, &stat) != 0)
            Refuse(QStringLiteral("Das Paket ist beschädigt."));
        // libzip marks the fields it has filled in valid, so each bit is tested before its field.
        // A stated size over the cap saves the unpacking; a missing or understated one is caught
        // while reading.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            Refuse(QStringLiteral("Das Paket enthält verschlüsselte Dateien."));
        if ((stat.valid & ZIP_STAT_SIZE) && qint64(stat.size) > Grenzen.MaxEintrag)
            Refuse(QStringLiteral("Die Datei \"%1\" im Paket ist zu groß.").arg(eintrag.Name));
        std::unique_ptr<zip_file_t, TZipFileClose> file(
            ZipBibliothek()->FopenIndex(archive.get(), eintrag.Index, 0));
        if (!file)
            Refuse(QStringLiteral("Das Paket ist beschädigt."));
        QFile out(staging.filePath(eintrag.Name));
        // Unbuffered, so that every refused write shows in its count: a write kept back in a
        // buffer would fail unseen when the file is closed, and a cut picture take its place.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            Refuse(
                QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(eintrag.Name));
        qint64 groesse = 0;
        // The sizes the archive states may lie: the bytes themselves are counted.
        for (;;) {
            const zip_int64_t n = ZipBibliothek()->Fread(file.get(), buffer.data(), buffer.size());
            if (n < 0)
                Refuse(QStringLiteral("Das Paket ist beschädigt."));
            if (n == 0)
                break;
            groesse += n;
            gesamt += n;
            // Checked before the write, so no entry puts more than the cap on the disk. With the
            // default of 16 MiB, exactly 16777216 bytes pass and one byte more refuses the
            // package.
            if (groesse > Grenzen.MaxEintrag)
                Refuse(QStringLiteral("Die Datei \"%1\" im Paket ist zu groß.").arg(eintrag.Name));
            if (gesamt > Grenzen.MaxGesamt)
                Refuse(QStringLiteral("Das Paket ist entpackt zu groß."));
            if (out.write(buffer.data(), n) != n)
                Refuse(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.")
                           .arg(eintrag.Name));
        }
    }

    QStringList bilder;
    for (const TEintrag &eintrag : eintraege) {
        const QString target = QDir(Ordner).filePath(eintrag.Name);
        // QFile::rename does not overwrite, so an old file of the same name has to go first. If
        // there is none, remove returns false, which does not matter.
        QFile::remove(target);
        if (!QFile::rename(staging.filePath(eintrag.Name), target))
            Refuse(QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden.")
                       .arg(QDir::toNativeSeparators(target)));
        if (eintrag.Bild)
            bilder.append(target);
    }
    return bilder;
}

} // namespace opv

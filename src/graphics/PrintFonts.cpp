#include "graphics/PrintFonts.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_FontInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>

namespace opv {

namespace {

QStringList &UsedFontSlot()
{
    static QStringList fonts;
    return fonts;
}

TFontFileLookup &LookupSlot()
{
    static TFontFileLookup lookup;
    return lookup;
}

QList<int> &ApplicationFontIds()
{
    static QList<int> ids;
    return ids;
}

TFontBlockProgress &Progress()
{
    static TFontBlockProgress progress;
    return progress;
}

bool FontLookupReady()
{
    return LookupSlot() || FcInit();
}

struct TPatternFree
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternFree>;

QString PatternString(FcPattern *pattern, const char *object, int index = 0)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

QString FontconfigFileOfFace(const QString &faceName)
{
    if (faceName.isEmpty() || !FcInit())
        return {};
    TPattern pattern(FcPatternCreate());
    const QByteArray name = faceName.toUtf8();
    FcPatternAddString(pattern.get(), FC_FULLNAME,
                       reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern.get(), objects);
    FcObjectSetDestroy(objects);
    QStringList files;
    if (set) {
        for (int i = 0; i < set->nfont; ++i)
            if (PatternString(set->fonts[i], FC_FONTFORMAT) == QLatin1String("TrueType"))
                files.append(PatternString(set->fonts[i], FC_FILE));
        FcFontSetDestroy(set);
    }
    // Files of the program's font folder stay known to fontconfig after they are gone.
    files.removeIf([](const QString &file) { return !QFileInfo(file).isFile(); });
    // The same face may be installed twice (for the desktop and for the program); take the same
    // file every time.
    std::sort(files.begin(), files.end());
    return files.isEmpty() ? QString() : files.first();
}

// The face's TrueType file when it is to travel with a package: not a standard font.
QString EmbeddableFontFile(const QString &faceName)
{
    const QString file = FontFileOfFace(faceName);
    if (file.isEmpty())
        return {};
    const QString name = QFileInfo(file).fileName();
    if (name.isEmpty() || IsStandardFont(name))
        return {};
    return file;
}

void RegisterFontFile(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id >= 0)
        ApplicationFontIds().append(id);
    // Our own lookups go through fontconfig; it learns of the file for this process only.
    if (FcInit()) {
        const QByteArray file = QFile::encodeName(path);
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(file.constData()));
    }
}

bool NameTakenIn(const QString &folder, const QString &fileName)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    return std::any_of(names.cbegin(), names.cend(), [&fileName](const QString &name) {
        return QString::compare(name, fileName, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

const QStringList &UsedFonts()
{
    return UsedFontSlot();
}

void ClearUsedFonts()
{
    UsedFontSlot().clear();
}

QString FullFaceName(const QString &family, bool bold, bool italic)
{
    if (FcInit() && !family.isEmpty()) {
        TPattern pattern(FcPatternCreate());
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8 *>(name.constData()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        TPattern match(FcFontMatch(nullptr, pattern.get(), &result));
        if (match) {
            int weight = 0;
            int slant = 0;
            FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
            const bool sameStyle
                = (weight >= FC_WEIGHT_DEMIBOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
            // fontconfig always answers; only the family asked for, in the style asked for, is
            // the installed face of that name.
            bool sameFamily = false;
            for (int i = 0;; ++i) {
                const QString matched = PatternString(match.get(), FC_FAMILY, i);
                if (matched.isEmpty())
                    break;
                sameFamily
                    = sameFamily || QString::compare(matched, family, Qt::CaseInsensitive) == 0;
            }
            const QString fullName = PatternString(match.get(), FC_FULLNAME);
            if (sameFamily && sameStyle && !fullName.isEmpty())
                return fullName;
        }
    }
    if (bold && italic)
        return family + QStringLiteral(" Bold Italic");
    if (bold)
        return family + QStringLiteral(" Bold");
    if (italic)
        return family + QStringLiteral(" Italic");
    return family;
}

void AddUsedFace(const QString &faceName)
{
    QStringList &fonts = UsedFontSlot();
    const auto less = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    const auto at = std::lower_bound(fonts.begin(), fonts.end(), faceName, less);
    if (at != fonts.end() && QString::compare(*at, faceName, Qt::CaseInsensitive) == 0)
        return;
    fonts.insert(at, faceName);
}

void AddUsedFont(const QFont &font)
{
    AddUsedFace(FullFaceName(font.family(), font.bold(), font.italic()));
}

void AddUsedFontInfo(const TGPFontInfo &fontInfo)
{
    AddUsedFace(FullFaceName(fontInfo));
}

QString FullFaceName(const TGPFontInfo &fontInfo)
{
    return FullFaceName(fontInfo.Name(), fontInfo.Bold(), fontInfo.Italic());
}

void SetFontFileLookup(TFontFileLookup lookup)
{
    LookupSlot() = std::move(lookup);
}

QString FontFileOfFace(const QString &faceName)
{
    if (LookupSlot())
        return LookupSlot()(faceName);
    return FontconfigFileOfFace(faceName);
}

QString ProgramFontsFolder()
{
    return LocalDataFolder() + QStringLiteral("Schriften/");
}

bool IsSafeFontFileName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1String("..")))
        return false;
    if (QFile::encodeName(fileName).size() > 255)
        return false;
    return std::none_of(fileName.cbegin(), fileName.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.unicode() < 0x20;
    });
}

int32_t LoadProgramFonts()
{
    const QString folder = ProgramFontsFolder();
    int32_t count = 0;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        RegisterFontFile(folder + name);
        ++count;
    }
    return count;
}

void UnloadProgramFonts()
{
    for (const int id : ApplicationFontIds())
        QFontDatabase::removeApplicationFont(id);
    ApplicationFontIds().clear();
}

void SetFontBlockProgress(TFontBlockProgress progress)
{
    Progress() = std::move(progress);
}

void SchreibeSchriften(TWriter &writer)
{
    if (!FontLookupReady()) {
        writer.WriteBoolean(false);
        return;
    }
    for (const QString &face : UsedFontSlot()) {
        const QString path = EmbeddableFontFile(face);
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(path));
        const int64_t size = file.size();
        writer.WriteBoolean(true);
        writer.WriteString(face);
        writer.WriteString(QFileInfo(path).fileName());
        writer.WriteInteger(size);
        std::array<char, 65536> buffer;
        int64_t left = size;
        while (left > 0) {
            const qint64 got = file.read(buffer.data(), qMin<qint64>(left, buffer.size()));
            // A file that shrinks while it is read would leave the block without its bytes.
            if (got <= 0)
                throw EInOutError(
                    QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
            writer.Write(buffer.data(), got);
            left -= got;
        }
    }
    writer.WriteBoolean(false);
}

int32_t LeseSchriften(TReader &reader)
{
    ClearUsedFonts();
    const QString folder = ProgramFontsFolder();
    int32_t saved = 0;
    while (reader.ReadBoolean()) {
        const QString face = reader.ReadString();
        const QString fileName = reader.ReadString();
        const int64_t size = reader.ReadInt64();
        if (size <= 0)
            continue;
        if (!IsSafeFontFileName(fileName))
            throw EReadError(
                QStringLiteral("Der Name der Schriftdatei \"%1\" im Druckpaket ist ungültig.")
                    .arg(fileName));
        const QByteArray bytes = reader.ReadBytes(size);
        QDir().mkpath(folder);
        if (NameTakenIn(folder, fileName))
            continue;
        const QString path = folder + fileName;
        QFile file(path);
        // NewOnly: a file that appeared meanwhile is not replaced either.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.close();
            file.remove();
            throw EInOutError(
                QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path));
        }
        file.close();
        RegisterFontFile(path);
        AddUsedFace(face);
        ++saved;
    }
    if (Progress().Position)
        Progress().Position(reader.GetPosition());
    return saved;
}

int32_t KopiereSchriften(const QString &targetFolder)
{
    if (!FontLookupReady())
        return 0;
    const QString target = IncludeTrailingPathDelimiter(targetFolder);
    if (Progress().Start)
        Progress().Start(static_cast<int32_t>(UsedFontSlot().size()));
    int32_t copied = 0;
    for (const QString &face : UsedFontSlot()) {
        if (Progress().Step)
            Progress().Step();
        const QString path = EmbeddableFontFile(face);
        if (path.isEmpty())
            continue;
        const QString copy = target + QFileInfo(path).fileName();
        if (QFileInfo(copy).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
            continue;
        QFile::remove(copy);
        if (QFile::copy(path, copy))
            ++copied;
    }
    return copied;
}

} // namespace opv

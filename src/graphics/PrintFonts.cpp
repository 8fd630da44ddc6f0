#include "graphics/PrintFonts.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "platform/CheckedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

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

// One file fontconfig lists for a face.
struct TFcFile
{
    QString Path;
    QString Family;
    QString Style;
    QString Format;
    int Weight = FC_WEIGHT_REGULAR;
    int Slant = FC_SLANT_ROMAN;
};

bool IsSfntFormat(const QString &format)
{
    return format == QLatin1String("TrueType") || format == QLatin1String("CFF");
}

// The outline files fontconfig lists whose object has the value, in the order of their paths
// (the listing's own order follows fontconfig's cache). Files of the program's font folder stay
// known to fontconfig after they are gone: only files that exist count.
std::vector<TFcFile> FcFiles(const char *object, const QString &value)
{
    std::vector<TFcFile> files;
    if (value.isEmpty() || !FcInit())
        return files;
    TPattern pattern(FcPatternCreate());
    const QByteArray bytes = value.toUtf8();
    FcPatternAddString(pattern.get(), object, reinterpret_cast<const FcChar8 *>(bytes.constData()));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, FC_FONTFORMAT, FC_WEIGHT,
                                            FC_SLANT, static_cast<char *>(nullptr));
    FcFontSet *set = FcFontList(nullptr, pattern.get(), objects);
    FcObjectSetDestroy(objects);
    if (!set)
        return files;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern *font = set->fonts[i];
        TFcFile file;
        file.Path = PatternString(font, FC_FILE);
        if (file.Path.isEmpty() || !QFileInfo(file.Path).isFile())
            continue;
        file.Family = PatternString(font, FC_FAMILY);
        file.Style = PatternString(font, FC_STYLE);
        file.Format = PatternString(font, FC_FONTFORMAT);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &file.Weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &file.Slant);
        files.push_back(std::move(file));
    }
    FcFontSetDestroy(set);
    std::sort(files.begin(), files.end(),
              [](const TFcFile &a, const TFcFile &b) { return a.Path < b.Path; });
    return files;
}

// The metrics file lying beside a font file under the same name with ".afm" in any case.
QString MetricsFileBeside(const QString &fontFile)
{
    const QFileInfo info(fontFile);
    const QString wanted = info.completeBaseName() + QStringLiteral(".afm");
    const QStringList names = info.dir().entryList(QDir::Files);
    const auto found = std::find_if(names.cbegin(), names.cend(), [&wanted](const QString &name) {
        return QString::compare(name, wanted, Qt::CaseInsensitive) == 0;
    });
    return found == names.cend() ? QString() : info.dir().filePath(*found);
}

bool IsMetricsFile(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".afm"), Qt::CaseInsensitive);
}

// A Type 1 font by its first bytes: the segment mark of the binary form (0x80 0x01) or the
// comment the text form begins with.
bool IsType1File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(32);
    return head.startsWith("\x80\x01") || head.startsWith("%!PS-AdobeFont")
        || head.startsWith("%!FontType1");
}

// Of the family's files, the one the drawing layer draws the face from: the file whose head
// table is that of the layer's face, or, where the layer draws through the platform's matching
// (a family in Type 1 files, which hold no such table), a Type 1 file of the face's style, one
// with its metrics beside it first. Empty when the layer cannot tell.
QString DrawnFileOf(const TFcFile &face)
{
    if (!qGuiApp)
        return {};
    const bool bold = face.Weight >= FC_WEIGHT_DEMIBOLD;
    const bool italic = face.Slant != FC_SLANT_ROMAN;
    const TGPFontFamily family(face.Family);
    const TGPFontFace *drawn = family.IsAvailable()
        ? family.Face((bold ? FontStyleBold : 0) | (italic ? FontStyleItalic : 0))
        : nullptr;
    if (!drawn || !drawn->designFont.isValid())
        return {};
    const std::vector<TFcFile> files = FcFiles(FC_FAMILY, face.Family);
    const QByteArray head = drawn->designFont.fontTable("head");
    if (!head.isEmpty()) {
        const auto same = std::find_if(files.cbegin(), files.cend(), [&head](const TFcFile &file) {
            return IsSfntFormat(file.Format) && FontFileHeadTable(file.Path) == head;
        });
        return same != files.cend() ? same->Path : QString();
    }
    const QString style = drawn->designFont.styleName();
    QString found;
    for (const TFcFile &file : files) {
        if (IsSfntFormat(file.Format) || QString::compare(file.Style, style, Qt::CaseInsensitive))
            continue;
        if (!MetricsFileBeside(file.Path).isEmpty())
            return file.Path;
        if (found.isEmpty())
            found = file.Path;
    }
    return found;
}

QString FontconfigFileOfFace(const QString &faceName)
{
    // The same face may be listed under other full names in other formats ("URWGothic-Book" in
    // the OpenType file, "URW Gothic Book" in the Type 1 file): the layer's choice goes by the
    // family and style of any of them.
    const std::vector<TFcFile> faces = FcFiles(FC_FULLNAME, faceName);
    if (faces.empty())
        return {};
    const QString drawn = DrawnFileOf(faces.front());
    if (!drawn.isEmpty())
        return drawn;
    const auto sfnt = std::find_if(faces.cbegin(), faces.cend(),
                                   [](const TFcFile &file) { return IsSfntFormat(file.Format); });
    return sfnt != faces.cend() ? sfnt->Path : faces.front().Path;
}

// The family of a face name that names no installed face: the name without the style words
// FullFaceName appends.
QString FamilyOfFaceName(const QString &faceName)
{
    for (const char *style : {" Bold Italic", " Bold", " Italic"}) {
        const QLatin1String suffix(style);
        if (faceName.endsWith(suffix, Qt::CaseInsensitive))
            return faceName.chopped(suffix.size());
    }
    return faceName;
}

// Faces every copy of the program finds: the standard fonts by their names where this system
// holds no file of them (they draw through their stand-ins), and the program's own symbol font.
bool IsStandardFace(const QString &faceName)
{
    const QString family = FamilyOfFaceName(faceName);
    return IsStandardFontFamily(family)
        || QString::compare(family, QLatin1String(OwnSymbolFontFamily), Qt::CaseInsensitive) == 0;
}

QString FehlendeZeile(const QString &face, const QString &grund)
{
    return QStringLiteral("\"%1\": %2").arg(face, grund);
}

void RegisterFontFile(const QString &path)
{
    // The metrics of a Type 1 font only lie beside it; neither Qt nor fontconfig takes them.
    if (IsMetricsFile(path))
        return;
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

// Copies a font file through the checked writer, so that a file of its name in the folder is
// replaced only by a whole copy; the German reason when it cannot be.
QString CopyFontFile(const QString &source, const QString &target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("die Schriftdatei %1 kann nicht gelesen werden")
            .arg(QDir::toNativeSeparators(source));
    file.close();
    QString reason;
    if (!CopyFileChecked(source, target, true, &reason))
        return QStringLiteral("die Datei %1 kann nicht geschrieben werden (%2)")
            .arg(QDir::toNativeSeparators(target), reason);
    return {};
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

QString FullFaceName(const QString &familyName, bool bold, bool italic)
{
    // The drawing layer names a family several foundries install with the foundry it took.
    const QString family = PlainFontFamilyName(familyName);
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
            // fontconfig always answers; only the family asked for is an installed face of that
            // name. Its nearest style is the face whose file draws the text: a family without
            // the style asked for draws it from that file, emboldened or slanted.
            bool sameFamily = false;
            for (int i = 0;; ++i) {
                const QString matched = PatternString(match.get(), FC_FAMILY, i);
                if (matched.isEmpty())
                    break;
                sameFamily
                    = sameFamily || QString::compare(matched, family, Qt::CaseInsensitive) == 0;
            }
            // Of the face's full names the one that begins with the family ("URW Gothic Book",
            // not the PostScript name "URWGothic-Book" an OpenType file lists first).
            QString fullName = PatternString(match.get(), FC_FULLNAME);
            for (int i = 0;; ++i) {
                const QString other = PatternString(match.get(), FC_FULLNAME, i);
                if (other.isEmpty())
                    break;
                if (other.startsWith(family, Qt::CaseInsensitive)) {
                    fullName = other;
                    break;
                }
            }
            if (sameFamily && !fullName.isEmpty())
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

TSchriftDateien SchriftDateien(const QString &faceName)
{
    TSchriftDateien dateien;
    const QString file = FontFileOfFace(faceName);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        if (!IsStandardFace(faceName))
            dateien.Grund = QStringLiteral("keine Schriftdatei gefunden");
        return dateien;
    }
    if (IsStandardFont(QFileInfo(file).fileName()))
        return dateien;
    dateien.Dateien.append(file);
    if (IsType1File(file)) {
        const QString metrics = MetricsFileBeside(file);
        if (!metrics.isEmpty())
            dateien.Dateien.append(metrics);
    }
    return dateien;
}

QStringList FehlendeSchriften()
{
    QStringList fehlend;
    if (!FontLookupReady())
        return fehlend;
    for (const QString &face : UsedFontSlot()) {
        const TSchriftDateien dateien = SchriftDateien(face);
        if (!dateien.Grund.isEmpty())
            fehlend.append(FehlendeZeile(face, dateien.Grund));
    }
    return fehlend;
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
        if (IsMetricsFile(name))
            continue;
        RegisterFontFile(folder + name);
        ++count;
    }
    if (count > 0)
        ForgetInstalledFontFamilies();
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
        for (const QString &path : SchriftDateien(face).Dateien) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw EInOutError(
                    QStringLiteral("Die Datei %1 der Schrift \"%2\" kann nicht geöffnet werden.")
                        .arg(QDir::toNativeSeparators(path), face));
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
                        QStringLiteral("Die Datei %1 der Schrift \"%2\" kann nicht gelesen werden.")
                            .arg(QDir::toNativeSeparators(path), face));
                writer.Write(buffer.data(), got);
                left -= got;
            }
        }
    }
    writer.WriteBoolean(false);
}

int32_t LeseSchriften(TReader &reader)
{
    ClearUsedFonts();
    const QString folder = ProgramFontsFolder();
    int32_t saved = 0;
    bool registered = false;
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
        // Whole or not at all: a font cut short would stand in the folder for good. A file that
        // appeared meanwhile is not replaced either.
        TCheckedSaveFile file(path);
        if (!file.Open() || file.write(bytes) != bytes.size() || !file.CommitNew()) {
            if (QFileInfo::exists(path))
                continue;
            throw EInOutError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden (%2).")
                                  .arg(path, file.Reason()));
        }
        if (IsMetricsFile(fileName))
            continue;
        RegisterFontFile(path);
        registered = true;
        AddUsedFace(face);
        ++saved;
    }
    // The drawing layer learnt which families are installed before these came.
    if (registered)
        ForgetInstalledFontFamilies();
    if (Progress().Position)
        Progress().Position(reader.GetPosition());
    return saved;
}

TSchriftenExport KopiereSchriften(const QString &targetFolder)
{
    TSchriftenExport ergebnis;
    if (!FontLookupReady())
        return ergebnis;
    const QString target = IncludeTrailingPathDelimiter(targetFolder);
    if (Progress().Start)
        Progress().Start(static_cast<int32_t>(UsedFontSlot().size()));
    QStringList kopiert;
    for (const QString &face : UsedFontSlot()) {
        if (Progress().Step)
            Progress().Step();
        const TSchriftDateien dateien = SchriftDateien(face);
        if (!dateien.Grund.isEmpty()) {
            ergebnis.Fehlend.append(FehlendeZeile(face, dateien.Grund));
            continue;
        }
        for (const QString &path : dateien.Dateien) {
            // Faces of one file (a collection) take it once.
            if (kopiert.contains(path))
                continue;
            const QString copy = target + QFileInfo(path).fileName();
            if (QFileInfo(copy).canonicalFilePath() == QFileInfo(path).canonicalFilePath()) {
                kopiert.append(path);
                continue;
            }
            const QString grund = CopyFontFile(path, copy);
            if (!grund.isEmpty()) {
                ergebnis.Fehlend.append(FehlendeZeile(face, grund));
                break;
            }
            kopiert.append(path);
            ++ergebnis.Dateien;
        }
    }
    return ergebnis;
}

} // namespace opv

/*
 * Turns requested font names into installed families, reads their metrics from the font tables,
 * and builds the GDI+ style family, font, collection and string format objects on top. A name
 * passes through InstalledFamily, with the alias table as second try, then MakeNativeFamily lists
 * styles and files, and Face loads a face through LoadFace on first use. A font copies the family
 * data it was made from and mirrors it in FFamilyView, from which its heights are computed. Name
 * lookups, family data and the generic objects are kept at file scope until
 * GdiplusFreeGenericTextObjects drops them. Failures are reported through lastResult or SetStatus,
 * so a constructed object still has to be checked.
 */
#include "gdiplus/MyGDIPOBJ_Font.h"

#include "base/AnsiCodec.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

// The resource compiler's initialiser lives outside every namespace; a static library keeps its
// resources only when something names them.
static void InitOwnFontResources()
{
    Q_INIT_RESOURCE(SymbolFont);
}

namespace opv {

namespace {
namespace fontdetail {

// Windows face names and the installed families that stand in for them, best first. Explicit, so
// that a name always resolves to the same family whatever fontconfig's rules say.
struct AliasEntry
{
    // Compared without regard to case and after trimming the requested name.
    const char *windowsName;
    // Tried in order. The first one is also the name FontFamilyAlias returns when neither is
    // installed.
    std::array<const char *, 2> candidates;
};

constexpr AliasEntry Aliases[] = {
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
};

// The three generic lists repeat the candidates of Arial, Times New Roman and Courier New, so a
// generic family and the matching alias resolve to the same installed family.
constexpr std::array<const char *, 2> GenericSansCandidates = {"Liberation Sans", "DejaVu Sans"};
constexpr std::array<const char *, 2> GenericSerifCandidates = {"Liberation Serif", "DejaVu Serif"};
constexpr std::array<const char *, 2> GenericMonoCandidates
    = {"Liberation Mono", "DejaVu Sans Mono"};

// What was learnt about the installed families, kept until the layer stops: looking a family
// up and opening its faces costs far more than laying a line of text out.
std::unordered_map<QString, QString> InstalledNames; // case-folded name -> family, "" if none
// Keyed by the installed name with its foundry tag, since "Name [A]" and "Name [B]" can have
// different files and styles. MakeNativeFamily fills an entry once and hands out copies.
std::unordered_map<QString, std::unique_ptr<TGPNativeFontFamily>> KnownFamilies;
// Raised when the own symbol font is registered and when the caches are forgotten. A number read
// earlier that differs from the present one means that a lookup made then may be answered
// differently now.
std::atomic<uint64_t> FamiliesGeneration = 1;

// The installed family spelled like name (case does not matter, as on Windows); empty if none.
// Only outline fonts count: the drawing layer works with TrueType and OpenType faces alone.
QString InstalledFamily(const QString &name, const QStringList *within)
{
    // Registration comes before the cache is read, so that the bundled symbol font can be found by
    // name. If it fails, the lookup goes on with the fonts that are there.
    RegisterOwnFonts();
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    // Trimming and case folding make " ARIAL" and "arial" share one entry. RegisterOwnFonts erases
    // by the same kind of key, so both places must build it alike.
    const QString key = wanted.toCaseFolded();
    // A search limited to a collection's list bypasses the cache, here and at the end, because its
    // answer depends on the list as well as on the name.
    if (!within) {
        const auto known = InstalledNames.find(key);
        if (known != InstalledNames.end())
            return known->second;
    }
    QString result;
    const QStringList families = within ? *within : QFontDatabase::families();
    for (const QString &family : families) {
        // A bitmap family of the right name does not end the search; a later entry may still
        // match.
        if (family.compare(wanted, Qt::CaseInsensitive) == 0
            && QFontDatabase::isSmoothlyScalable(family)) {
            result = family;
            break;
        }
    }
    // A family installed by several foundries is listed once per foundry, as "Name [Foundry]";
    // the first of them with an OpenType or TrueType face stands for the name.
    if (result.isEmpty()) {
        // The prefix includes the space and bracket, so "Foo" matches "Foo [abc]" but not "Foo Bar
        // [abc]".
        const QString prefix = wanted + QStringLiteral(" [");
        for (const QString &family : families) {
            if (!family.startsWith(prefix, Qt::CaseInsensitive) || !family.endsWith(u']')
                || !QFontDatabase::isSmoothlyScalable(family))
                continue;
            // Merging is off so that the probe speaks for this family alone. A head table is
            // present in TrueType and OpenType faces and absent from Type 1 files, which makes it
            // the test for a usable face.
            QFont probe(family);
            probe.setStyleStrategy(QFont::NoFontMerging);
            if (!QRawFont::fromFont(probe).fontTable("head").isEmpty()) {
                result = family;
                break;
            }
        }
    }
    // A miss is stored too, as an empty string, so asking again for an unknown name does not walk
    // the family list a second time.
    if (!within)
        InstalledNames.emplace(key, result);
    return result;
}

// The family's name without the foundry that tells same-named installed families apart.
QString PlainFamilyName(const QString &installed)
{
    // "Foo [abc]" becomes "Foo", and a name that does not end in a bracket comes back unchanged.
    // The last " [" is taken, so "A [b] [c]" loses just its final tag. Requiring a position above
    // zero keeps a name from being cut down to nothing.
    if (!installed.endsWith(u']'))
        return installed;
    const qsizetype open = installed.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? installed.left(open) : installed;
}

// Searches the whole set of installed fonts, not a collection. An empty result leaves the choice
// to the caller: FontFamilyAlias falls back to a name, Generic to a family object with a failure
// status.
QString FirstInstalled(const std::array<const char *, 2> &candidates)
{
    for (const char *candidate : candidates) {
        const QString family = InstalledFamily(QString::fromLatin1(candidate), nullptr);
        if (!family.isEmpty())
            return family;
    }
    return {};
}

// Index from 0 to 3 into the per-style arrays: bold is bit 1, italic bit 2. Underline and
// strikeout are masked off because they do not select a face; bold with underline, 1 + 4 = 5,
// gives slot 1.
int StyleSlot(int32_t style)
{
    return style & FontStyleBoldItalic;
}

// One outline file fontconfig lists for a family, with what picks it for a style.
struct FaceFile
{
    QString path;
    // Compared with the tag in brackets of the installed family name, ignoring case.
    QString foundry;
    // Weight, slant and width are on fontconfig's own scales, where regular is 80 and bold 200,
    // not the 400 and 700 used for logical fonts further down. The defaults stand for a file that
    // does not state the property.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
};

// These three deleters let unique_ptr release the fontconfig objects on each early return of
// OutlineFilesOf.
struct FcPatternFree
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct FcObjectSetFree
{
    void operator()(FcObjectSet *objects) const { FcObjectSetDestroy(objects); }
};
struct FcFontSetFree
{
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};

// Reads the first value of the property. The string belongs to the pattern, so it is copied into a
// QString that stays valid after the font set is destroyed.
QString FcStringOf(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// The fallback is returned when the property is missing or cannot be read as an integer, so
// callers pass a value that makes sense in that case.
int FcIntegerOf(FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    return value;
}

// The TrueType and OpenType files installed under a family name. A family may also be installed
// as Type 1 files, which hold none of the tables the layer reads and number their glyphs
// otherwise; and a font collection's later faces cannot be opened by file, so only first faces
// count.
std::vector<FaceFile> OutlineFilesOf(const QString &plainFamily)
{
    std::vector<FaceFile> files;
    const QByteArray family = plainFamily.toUtf8();
    const std::unique_ptr<FcPattern, FcPatternFree> pattern(FcPatternCreate());
    if (!pattern)
        return files;
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(family.constData()));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // The list of properties ends at the null pointer; the cast gives it pointer type in a
    // variable argument list. The returned patterns carry just the properties named here, so
    // anything read in the loop below must be listed.
    const std::unique_ptr<FcObjectSet, FcObjectSetFree> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FOUNDRY, FC_FONTFORMAT, FC_WEIGHT, FC_SLANT,
                         FC_WIDTH, static_cast<char *>(nullptr)));
    if (!objects)
        return files;
    // A null configuration means fontconfig's current one.
    const std::unique_ptr<FcFontSet, FcFontSetFree> set(
        FcFontList(nullptr, pattern.get(), objects.get()));
    if (!set)
        return files;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern *font = set->fonts[i];
        const QString format = FcStringOf(font, FC_FONTFORMAT);
        // A file without an index reads as -1 and is dropped like a later face of a collection.
        // "CFF" is fontconfig's format name for OpenType fonts with PostScript outlines.
        if (FcIntegerOf(font, FC_INDEX, -1) != 0
            || (format != QLatin1String("TrueType") && format != QLatin1String("CFF")))
            continue;
        FaceFile file;
        file.path = FcStringOf(font, FC_FILE);
        if (file.path.isEmpty())
            continue;
        file.foundry = FcStringOf(font, FC_FOUNDRY).trimmed();
        file.weight = FcIntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        file.slant = FcIntegerOf(font, FC_SLANT, FC_SLANT_ROMAN);
        file.width = FcIntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
        files.push_back(std::move(file));
    }
    // The listing's order follows fontconfig's cache; the choice below must not.
    std::sort(files.begin(), files.end(),
              [](const FaceFile &a, const FaceFile &b) { return a.path < b.path; });
    return files;
}

// Demibold, 180 on fontconfig's scale, already counts as bold, while medium at 100 stays regular.
// Oblique counts as italic, since anything but roman sets the bit. The bold limit matches the
// QFont::DemiBold test in MakeNativeFamily, so both sources of styles agree on the slots.
int StyleSlotOf(const FaceFile &file)
{
    return (file.weight >= FC_WEIGHT_DEMIBOLD ? FontStyleBold : 0)
        | (file.slant != FC_SLANT_ROMAN ? FontStyleItalic : 0);
}

// Per style slot the file of its face: of the installed family's own foundry where it has one
// (a family listed once per foundry is one typeface split by the makers' tags), of normal width
// and of the weight nearest to regular or bold. Empty where no file holds the style.
std::array<QString, 4> FaceFilesOf(const QString &installedName)
{
    std::array<QString, 4> result;
    QString foundry;
    const QString plain = PlainFamilyName(installedName);
    // For "Foo [abc]" the plain name has 3 characters; skipping 2 more gives "abc]", and chopping
    // the bracket leaves "abc". Without a tag the foundry stays empty, and files that state no
    // foundry then rank first.
    if (plain.size() < installedName.size())
        foundry = installedName.mid(plain.size() + 2).chopped(1).trimmed();
    const std::vector<FaceFile> files = OutlineFilesOf(plain);
    for (int slot = 0; slot < 4; ++slot) {
        const int targetWeight = (slot & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        const FaceFile *best = nullptr;
        // Tuples compare from left to right, so the foundry outweighs the width and the width
        // outweighs the weight. For a bold slot with target 200, a file of weight 210 is 10 away
        // and one of 180 is 20 away, so the heavier one is chosen if the rest is equal.
        auto rank = [&](const FaceFile &file) {
            return std::make_tuple(file.foundry.compare(foundry, Qt::CaseInsensitive) != 0,
                                   std::abs(file.width - FC_WIDTH_NORMAL),
                                   std::abs(file.weight - targetWeight));
        };
        // The strict comparison keeps the earlier file on a tie. As the files are sorted by path,
        // the same file is chosen on each run.
        for (const FaceFile &file : files) {
            if (StyleSlotOf(file) == slot && (!best || rank(file) < rank(*best)))
                best = &file;
        }
        if (best)
            result[slot] = best->path;
    }
    return result;
}

std::unique_ptr<TGPNativeFontFamily> MakeNativeFamily(const QString &installedName)
{
    // The reference points into the map, so filling it below also stores the entry for later
    // calls.
    auto &known = KnownFamilies[installedName];
    if (!known) {
        known = std::make_unique<TGPNativeFontFamily>();
        known->name = installedName;
        known->faceFiles = FaceFilesOf(installedName);
        // Several style names can fall into one slot, such as Regular and Medium; each merely
        // marks the slot as present. A slot marked here may have no file in faceFiles, and
        // LoadFace then relies on the platform's matching.
        const QStringList styles = QFontDatabase::styles(installedName);
        for (const QString &styleName : styles) {
            const bool bold = QFontDatabase::weight(installedName, styleName) >= QFont::DemiBold;
            const bool italic = QFontDatabase::italic(installedName, styleName);
            known->installedStyles[(bold ? FontStyleBold : 0) | (italic ? FontStyleItalic : 0)]
                = true;
        }
        // Styles the family holds under another foundry's tag are installed faces too.
        for (int slot = 0; slot < 4; ++slot) {
            if (!known->faceFiles[slot].isEmpty())
                known->installedStyles[slot] = true;
        }
    }
    // The caller gets its own copy, so clearing KnownFamilies does not pull the data from under
    // families still in use.
    return std::make_unique<TGPNativeFontFamily>(*known);
}

// Big-endian fields of the font's tables.
uint16_t TableU16(const QByteArray &table, int offset)
{
    // A field beyond the end reads as 0, which lets LoadFace treat a short or missing table like
    // one without the value. The bytes 0x08 0x00 give 2048.
    if (offset < 0 || offset + 2 > table.size())
        return 0;
    const auto *bytes = reinterpret_cast<const uint8_t *>(table.constData()) + offset;
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

// The same two bytes read as two's complement: 0xFE4E, or 65102 unsigned, becomes -434, a typical
// descender below the baseline.
int16_t TableS16(const QByteArray &table, int offset)
{
    return static_cast<int16_t>(TableU16(table, offset));
}

// The head table of the first face in a font file, read from the table directory without
// loading the file; empty when the file is no sfnt font or cannot be read.
QByteArray HeadTableOfFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Does no bounds check, so each caller first makes sure enough bytes were read. The bytes are
    // widened to unsigned before shifting, because a top byte of 0x80 or more would overflow a
    // signed int.
    const auto u32 = [](const QByteArray &bytes, int offset) {
        const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData()) + offset;
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    };
    // An sfnt file starts with 12 bytes, with the number of tables at offset 4; the table
    // directory follows directly. The reads below depend on the file position being right after
    // this header.
    QByteArray header = file.read(12);
    if (header.size() < 12)
        return {};
    if (header.startsWith("ttcf")) {
        // A collection: its first face, as a face loaded from the file's bytes is.
        const QByteArray first = file.read(4);
        // The collection header holds the face count at offset 8 and the list of face offsets from
        // 12 on, so the 4 bytes just read are the first face's offset. The header is then read
        // again from there, this time as that of a single font.
        if (first.size() < 4 || u32(header, 8) == 0 || !file.seek(u32(first, 0)))
            return {};
        header = file.read(12);
        if (header.size() < 12)
            return {};
    }
    // The count has 16 bits, so the directory is at most 65535 * 16 = 1048560 bytes and the
    // product fits an int.
    const int tables = int(TableU16(header, 4));
    const QByteArray directory = file.read(qint64(tables) * 16);
    if (directory.size() < tables * 16)
        return {};
    for (int i = 0; i < tables; ++i) {
        // A directory record has 16 bytes: tag, checksum, offset at 8 and length at 12.
        if (directory.mid(i * 16, 4) != "head")
            continue;
        const uint32_t length = u32(directory, i * 16 + 12);
        // The offset counts from the start of the file, within a collection too, so no face offset
        // is added. The length limit, well above the 54 bytes of a head table, bounds the read
        // when a damaged directory claims a huge one.
        if (length > 1024 || !file.seek(u32(directory, i * 16 + 8)))
            return {};
        // A table cut short by the end of the file is reported as empty, so LoadFace sees it as
        // different from the platform's.
        const QByteArray table = file.read(length);
        return table.size() == qsizetype(length) ? table : QByteArray();
    }
    return {};
}

// Reads the metrics GDI+ reports from the face's own tables. The em height is head.unitsPerEm;
// the cell ascent and descent are OS/2 usWinAscent and usWinDescent (the Windows clipping
// extents); the line spacing adds to them the external leading of the platform's text metrics:
// hhea.lineGap less whatever the Windows extents already exceed the hhea extents by, never below
// zero. For Arial-compatible faces this gives 1854 + 434 + 67 = 2355 of 2048.
// The face comes from its own file where fontconfig names one, so that its glyph numbers,
// outlines, advances and tables are all of that one file; otherwise from what the platform font
// matching gives for the family and style.
std::shared_ptr<const TGPFontFace> LoadFace(const QString &file,
                                            const QString &family,
                                            bool bold,
                                            bool italic,
                                            bool simulatedBold,
                                            bool simulatedItalic)
{
    // First the platform's match for the family and style. Merging is off so that no other family
    // fills in glyphs, and hinting is off so that metrics scale evenly with size. The 100 pixels
    // are a working size; the face is set to its design size at the end.
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold);
    font.setItalic(italic);
    font.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(font);
    // The platform's face keeps its file name, which PDF output needs to embed the font (a face
    // loaded from the file's bytes is written as outlines); it is taken whenever it is the very
    // file fontconfig names, as the head table (checksum and dates) tells. The file's own head
    // table is read first on its own: the whole file is read only when the faces differ.
    if (!file.isEmpty()
        && (!raw.isValid() || raw.fontTable("head").isEmpty()
            || HeadTableOfFile(file) != raw.fontTable("head"))) {
        // The head tables are compared once more because HeadTableOfFile may have returned nothing
        // for a file that Qt can still open. A file that fails to load, or has no head table,
        // leaves the platform's face in place.
        QRawFont own(file, 100, QFont::PreferNoHinting);
        if (own.isValid() && !own.fontTable("head").isEmpty() &&
            (!raw.isValid() || raw.fontTable("head") != own.fontTable("head")))
            raw = own;
    }
    // On failure an empty face is returned instead of null. Face stores it, so the load is not
    // tried again on each call, and users have to test IsValid as well as the pointer.
    auto face = std::make_shared<TGPFontFace>();
    if (!raw.isValid())
        return face;

    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray post = raw.fontTable("post");
    // unitsPerEm lies at offset 18 of the head table. The substitute from the font library is at
    // least 1, because heights are later divided by this value.
    uint16_t unitsPerEm = TableU16(head, 18);
    if (unitsPerEm == 0)
        unitsPerEm = static_cast<uint16_t>(std::max(1.0, std::round(raw.unitsPerEm())));

    // A face without the table (a Type 1 font, drawn through the platform's matching) takes the
    // extents the font library reads from its own header; without them its lines had no height.
    const bool hasHhea = hhea.size() >= 10;
    // Converts the library's pixel metrics into font units. With 2048 units at 100 pixels, an
    // ascent of 90.5 pixels becomes 90.5 * 20.48, rounded to 1853.
    const double toUnits = raw.pixelSize() > 0 ? unitsPerEm / raw.pixelSize() : 0.0;
    const int hheaAscent
        = hasHhea ? TableS16(hhea, 4) : static_cast<int>(std::lround(raw.ascent() * toUnits));
    // The hhea table stores the descender as a negative number, so it is negated: -434 becomes
    // 434. From here on both descents are positive distances, as the Windows extents are.
    const int hheaDescent
        = hasHhea ? -TableS16(hhea, 6) : static_cast<int>(std::lround(raw.descent() * toUnits));
    const int hheaLineGap
        = hasHhea ? TableS16(hhea, 8) : static_cast<int>(std::lround(raw.leading() * toUnits));
    // Without a long enough OS/2 table the hhea extents serve for both pairs. The external leading
    // computed below is then simply the hhea line gap, if that is positive.
    int winAscent = hheaAscent;
    int winDescent = hheaDescent;
    // 78 bytes are needed to reach the end of usWinDescent at offset 76. The Windows extents are
    // unsigned, while the strikeout values are signed.
    if (os2.size() >= 78) {
        winAscent = TableU16(os2, 74);
        winDescent = TableU16(os2, 76);
        face->strikeoutSize = TableS16(os2, 26);
        face->strikeoutPosition = TableS16(os2, 28);
    }
    // Also taken when the table states a size of zero or less. Position and size are replaced
    // together so that they fit each other: for 2048 units the size is 102 and the position 512 +
    // 102 = 614.
    if (face->strikeoutSize <= 0) {
        face->strikeoutSize = static_cast<int16_t>(std::max(1, unitsPerEm / 20));
        face->strikeoutPosition = static_cast<int16_t>(unitsPerEm / 4 + face->strikeoutSize);
    }
    if (post.size() >= 12) {
        face->underlinePosition = TableS16(post, 8);
        face->underlineThickness = TableS16(post, 10);
    }
    // For 2048 units this gives a thickness of 102 and a position of -204; as in the post table, a
    // negative position lies below the baseline.
    if (face->underlineThickness <= 0) {
        face->underlineThickness = static_cast<int16_t>(std::max(1, unitsPerEm / 20));
        face->underlinePosition = static_cast<int16_t>(-unitsPerEm / 10);
    }
    // With a gap of 67, hhea extents of 2288 and Windows extents of 2400, the result is 67 - 112
    // and so 0. With Windows extents of 2200 it is 67 + 88 = 155, which brings the line spacing
    // back to 2355.
    const int externalLeading
        = std::max(0, hheaLineGap - ((winAscent + winDescent) - (hheaAscent + hheaDescent)));

    face->emHeight = unitsPerEm;
    // The fields have 16 bits, so the sums are limited instead of wrapping, and a negative extent
    // becomes 0.
    face->cellAscent = static_cast<uint16_t>(std::clamp(winAscent, 0, 0xFFFF));
    face->cellDescent = static_cast<uint16_t>(std::clamp(winDescent, 0, 0xFFFF));
    face->lineSpacing
        = static_cast<uint16_t>(std::clamp(winAscent + winDescent + externalLeading, 0, 0xFFFF));
    face->simulatedBold = simulatedBold;
    face->simulatedItalic = simulatedItalic;
    // At this size one pixel equals one font unit, so outlines and advances taken from designFont
    // are in the same units as emHeight and the metrics above.
    raw.setPixelSize(unitsPerEm);
    face->designFont = raw;
    return face;
}

// The process-wide generic objects, made on first request and freed when the layer stops.
std::unique_ptr<TGPFontFamily> GenericSansSerifFamily;
std::unique_ptr<TGPFontFamily> GenericSerifFamily;
std::unique_ptr<TGPFontFamily> GenericMonospaceFamily;
std::unique_ptr<TGPStringFormat> GenericDefaultFormat;
std::unique_ptr<TGPStringFormat> GenericTypographicFormat;
std::unique_ptr<TGPFontFamily> FallbackFamily;

// Of the GDI+ units from world to millimetre, just UnitDisplay, which lies between world and
// pixel, is refused for a font.
bool IsFontUnit(Unit_ unit)
{
    return unit == UnitWorld || (unit >= UnitPixel && unit <= UnitMillimeter);
}

} // namespace fontdetail
} // namespace

// Underline and strikeout are not carried over by either overload; CreateFromQFont adds them
// itself.
int32_t GPFontStyleOf(TFontStyles style)
{
    return (style.Contains(fsBold) ? FontStyleBold : 0)
        | (style.Contains(fsItalic) ? FontStyleItalic : 0);
}

int32_t GPFontStyleOf(const QFont &font)
{
    return (font.bold() ? FontStyleBold : 0) | (font.italic() ? FontStyleItalic : 0);
}

// Does not check whether the requested name is itself installed. "arial" gives "Liberation Sans",
// or "DejaVu Sans" if that is the one present. A name outside the table comes back unchanged and
// untrimmed, which is how the TGPFontFamily constructor tells that there is no alias.
QString FontFamilyAlias(const QString &familyName)
{
    const QString wanted = familyName.trimmed();
    for (const fontdetail::AliasEntry &entry : fontdetail::Aliases) {
        if (wanted.compare(QLatin1String(entry.windowsName), Qt::CaseInsensitive) != 0)
            continue;
        const QString installed = fontdetail::FirstInstalled(entry.candidates);
        return installed.isEmpty() ? QString::fromLatin1(entry.candidates[0]) : installed;
    }
    return familyName;
}

QStringList FontAliasNames()
{
    QStringList names;
    for (const fontdetail::AliasEntry &entry : fontdetail::Aliases)
        names.append(QString::fromLatin1(entry.windowsName));
    return names;
}

bool RegisterOwnFonts()
{
    // Every family lookup asks, painting threads among them: once registered, no lock.
    static std::atomic<bool> registered = false;
    if (registered.load(std::memory_order_acquire))
        return true;
    // Threads that arrive together wait here, and the second test makes all but the first
    // successful one return without adding the font again.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    if (registered.load(std::memory_order_relaxed))
        return true;
    // The font database needs a running QGuiApplication. This and the failures below leave the
    // flag unset, so the next family lookup tries again.
    if (!qGuiApp)
        return false;
    InitOwnFontResources();
    QFile file(QStringLiteral(":/fonts/") + QLatin1String(SymbolFontFileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (QFontDatabase::addApplicationFontFromData(file.readAll()) < 0)
        return false;
    // A lookup answered before the face was there must not stay unanswered.
    fontdetail::InstalledNames.erase(QString::fromLatin1(OwnSymbolFontFamily).toCaseFolded());
    // The flag is set last, with release order: a thread that finds it set also sees the erased
    // cache entry and the raised generation.
    fontdetail::FamiliesGeneration.fetch_add(1, std::memory_order_acq_rel);
    registered.store(true, std::memory_order_release);
    return true;
}

uint64_t FontFamiliesGeneration()
{
    return fontdetail::FamiliesGeneration.load(std::memory_order_acquire);
}

// The generic families and the fallback family are not touched here; they keep what they resolved
// to until GdiplusFreeGenericTextObjects.
void ForgetInstalledFontFamilies()
{
    // Families made before keep their faces: each holds its own copy of what it resolved to.
    fontdetail::InstalledNames.clear();
    fontdetail::KnownFamilies.clear();
    fontdetail::FamiliesGeneration.fetch_add(1, std::memory_order_acq_rel);
}

QString PlainFontFamilyName(const QString &installedName)
{
    return fontdetail::PlainFamilyName(installedName);
}

QByteArray FontFileHeadTable(const QString &fileName)
{
    return fontdetail::HeadTableOfFile(fileName);
}

// ---------------------------------------------------------------------------------------------
// TGPFontFace

QRawFont TGPFontFace::AtPixelSize(double pixelSize) const
{
    // Faces are shared and their caches are filled from const methods, so each of the four lookups
    // in this class holds this lock for its whole run.
    const std::lock_guard<std::mutex> lock(FCacheLock);
    // Sizes are compared exactly, so 12.0 and 12.0001 take two entries.
    for (const auto &[size, font] : FSizedFonts) {
        if (size == pixelSize)
            return font;
    }
    // Setting the size detaches the copy; designFont itself must keep its design size, on which
    // advances and outlines depend.
    QRawFont sized = designFont;
    sized.setPixelSize(pixelSize);
    constexpr size_t KeptSizes = 8;
    // The ninth size pushes out the one added first. A hit does not move an entry, so this goes by
    // age and not by last use.
    if (FSizedFonts.size() >= KeptSizes)
        FSizedFonts.erase(FSizedFonts.begin());
    FSizedFonts.emplace_back(pixelSize, sized);
    return sized;
}

quint32 TGPFontFace::GlyphOf(char32_t codepoint) const
{
    const std::lock_guard<std::mutex> lock(FCacheLock);
    const auto found = FGlyphs.find(codepoint);
    if (found != FGlyphs.end())
        return found->second;
    // Both units are set, the second only read for a pair.
    const bool pair = codepoint > 0xFFFF;
    // U+1F600 becomes the pair D83D DE00 and is passed with a count of 2, while a character up to
    // U+FFFF is passed as one unit.
    const QChar chars[2]
        = {pair ? QChar(QChar::highSurrogate(codepoint)) : QChar(static_cast<char16_t>(codepoint)),
           pair ? QChar(QChar::lowSurrogate(codepoint)) : QChar()};
    const int count = pair ? 2 : 1;
    quint32 glyph = 0;
    // Going in, this is the room in the output; coming back, the number of glyphs written.
    // Anything other than one glyph is treated as glyph 0, the missing glyph, and that answer is
    // cached as well.
    int glyphCount = 1;
    if (!designFont.glyphIndexesForChars(chars, count, &glyph, &glyphCount) || glyphCount != 1)
        glyph = 0;
    FGlyphs.emplace(codepoint, glyph);
    return glyph;
}

// The result is in font units, so callers scale it by size over em height: 1139 units of 2048 at
// 16 pixels are about 8.9 pixels.
double TGPFontFace::DesignAdvance(quint32 glyph) const
{
    const std::lock_guard<std::mutex> lock(FCacheLock);
    const auto found = FAdvances.find(glyph);
    if (found != FAdvances.end())
        return found->second;
    QPointF advance;
    designFont.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
    FAdvances.emplace(glyph, advance.x());
    return advance.x();
}

// Returns the path by value, so the caller's copy stays usable after the lock is released and
// while other glyphs are added.
QPainterPath TGPFontFace::DesignOutline(quint32 glyph) const
{
    const std::lock_guard<std::mutex> lock(FCacheLock);
    auto found = FOutlines.find(glyph);
    if (found == FOutlines.end())
        found = FOutlines.emplace(glyph, designFont.pathForGlyph(glyph)).first;
    return found->second;
}

// ---------------------------------------------------------------------------------------------
// TGPFontFamily

TGPFontFamily::TGPFontFamily() = default;

// Without a collection, or with one that has no native list, all installed families are searched.
// With a list, the name must be in it and aliases are not tried, so a collection does not yield a
// family it does not hold.
TGPFontFamily::TGPFontFamily(const QString &name, const TGPFontCollection *fontCollection)
{
    const QStringList *within = nullptr;
    if (fontCollection && fontCollection->NativeFontCollection())
        within = &fontCollection->NativeFontCollection()->families;
    QString installed = fontdetail::InstalledFamily(name, within);
    if (installed.isEmpty() && !within) {
        const QString alias = FontFamilyAlias(name);
        // FontFamilyAlias returns the name itself when it has no alias; the comparison saves
        // looking the same name up again.
        if (alias.compare(name.trimmed(), Qt::CaseInsensitive) != 0)
            installed = fontdetail::InstalledFamily(alias, nullptr);
    }
    if (installed.isEmpty()) {
        lastResult = FontFamilyNotFound;
        return;
    }
    nativeFamily = fontdetail::MakeNativeFamily(installed);
    lastResult = Ok;
}

// Wraps a family that is already resolved, for Generic and Clone. A null family with a failure
// status stands for one that could not be found.
TGPFontFamily::TGPFontFamily(std::shared_ptr<const TGPNativeFontFamily> family, Status status)
    : nativeFamily(std::move(family))
{
    lastResult = status;
}

TGPFontFamily::~TGPFontFamily() = default;

// Returns a shared object owned by the file-scope slot, so callers must not delete it. It is not
// null even if no candidate is installed; lastResult then says FontFamilyNotFound, and that
// outcome is kept until the slots are freed. Values other than serif and monospace count as sans
// serif.
TGPFontFamily *TGPFontFamily::Generic(GenericFontFamily which)
{
    std::unique_ptr<TGPFontFamily> &slot = which == GenericFontFamilySerif
        ? fontdetail::GenericSerifFamily
        : which == GenericFontFamilyMonospace ? fontdetail::GenericMonospaceFamily
                                              : fontdetail::GenericSansSerifFamily;
    if (!slot) {
        const QString installed = fontdetail::FirstInstalled(
            which == GenericFontFamilySerif           ? fontdetail::GenericSerifCandidates
                : which == GenericFontFamilyMonospace ? fontdetail::GenericMonoCandidates
                                                      : fontdetail::GenericSansCandidates);
        if (installed.isEmpty())
            slot.reset(new TGPFontFamily(nullptr, FontFamilyNotFound));
        else
            slot.reset(new TGPFontFamily(fontdetail::MakeNativeFamily(installed), Ok));
    }
    return slot.get();
}

TGPFontFamily *TGPFontFamily::GenericSansSerif()
{
    return Generic(GenericFontFamilySansSerif);
}

TGPFontFamily *TGPFontFamily::GenericSerif()
{
    return Generic(GenericFontFamilySerif);
}

TGPFontFamily *TGPFontFamily::GenericMonospace()
{
    return Generic(GenericFontFamilyMonospace);
}

// The language is ignored; the same name is returned for each value. A missing family clears the
// caller's string.
Status TGPFontFamily::GetFamilyName(QString &name, uint16_t language)
{
    (void)language;
    if (!nativeFamily) {
        name.clear();
        return SetStatus(InvalidParameter);
    }
    // The name travels through a buffer of 32 UTF-16 units with its terminator.
    name = fontdetail::PlainFamilyName(nativeFamily->name).left(31);
    return Ok;
}

// The clone shares the immutable family data with the source and takes over its status. The caller
// owns the new object.
TGPFontFamily *TGPFontFamily::Clone() const
{
    return new TGPFontFamily(nativeFamily, lastResult);
}

void TGPFontFamily::Assign(const TGPFontFamily &Source)
{
    nativeFamily = Source.nativeFamily;
    lastResult = Source.lastResult;
}

bool TGPFontFamily::IsAvailable() const
{
    return nativeFamily != nullptr;
}

// A family with just a regular face offers all four styles. One with just a bold face offers bold
// alone: bold italic finds neither slot 3 nor slot 0. NewFont applies the same rule.
bool TGPFontFamily::IsStyleAvailable(int32_t style)
{
    if (!nativeFamily) {
        SetStatus(InvalidParameter);
        return false;
    }
    // Bold and italic are simulated from an upright regular face when the family has none.
    const int slot = fontdetail::StyleSlot(style);
    return nativeFamily->installedStyles[slot] || nativeFamily->installedStyles[0];
}

// This and the three metric getters below load the face on first use. Failure returns 0 and sets
// FontStyleNotFound if the family exists but has no usable face, or InvalidParameter if there is
// no family. Success leaves the status as it was.
uint16_t TGPFontFamily::GetEmHeight(int32_t style)
{
    const TGPFontFace *face = Face(style);
    if (!face || !face->IsValid()) {
        SetStatus(nativeFamily ? FontStyleNotFound : InvalidParameter);
        return 0;
    }
    return face->emHeight;
}

uint16_t TGPFontFamily::GetCellAscent(int32_t style)
{
    const TGPFontFace *face = Face(style);
    if (!face || !face->IsValid()) {
        SetStatus(nativeFamily ? FontStyleNotFound : InvalidParameter);
        return 0;
    }
    return face->cellAscent;
}

uint16_t TGPFontFamily::GetCellDescent(int32_t style)
{
    const TGPFontFace *face = Face(style);
    if (!face || !face->IsValid()) {
        SetStatus(nativeFamily ? FontStyleNotFound : InvalidParameter);
        return 0;
    }
    return face->cellDescent;
}

// May exceed ascent plus descent by the external leading, as in 2355 against 1854 + 434 = 2288.
uint16_t TGPFontFamily::GetLineSpacing(int32_t style)
{
    const TGPFontFace *face = Face(style);
    if (!face || !face->IsValid()) {
        SetStatus(nativeFamily ? FontStyleNotFound : InvalidParameter);
        return 0;
    }
    return face->lineSpacing;
}

// Keeps the foundry tag, unlike GetFamilyName, because Qt has to find exactly this installed
// family by the name.
QString TGPFontFamily::FamilyName() const
{
    return nativeFamily ? nativeFamily->name : QString();
}

QFont TGPFontFamily::MakeQFont(int32_t style, double emSizePixels) const
{
    // QFont holds whole pixel sizes only; exact fractional sizes come from Face()->AtPixelSize.
    QFont font(FamilyName());
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold((style & FontStyleBold) != 0);
    font.setItalic((style & FontStyleItalic) != 0);
    font.setUnderline((style & FontStyleUnderline) != 0);
    font.setStrikeOut((style & FontStyleStrikeout) != 0);
    // Qt refuses pixel sizes below 1, so a size of 0.3, which rounds to 0, is raised to 1.
    font.setPixelSize(std::max(1, RoundInt(emSizePixels)));
    return font;
}

// Picks the face for a style and loads it on first use, falling back to a simulated style. Returns
// null without a family; otherwise the pointer stays owned by the family data and is not to be
// deleted.
const TGPFontFace *TGPFontFamily::Face(int32_t style) const
{
    if (!nativeFamily)
        return nullptr;
    const int slot = fontdetail::StyleSlot(style);
    auto &face = nativeFamily->faces->faces[slot];
    if (!face) {
        const bool bold = (slot & FontStyleBold) != 0;
        const bool italic = (slot & FontStyleItalic) != 0;
        const auto &installed = nativeFamily->installedStyles;
        bool loadBold = bold;
        bool loadItalic = italic;
        if (!installed[slot]) {
            // The nearest installed face, emboldened or slanted for what it lacks.
            if (bold && italic && installed[FontStyleBold])
                loadItalic = false;
            else if (bold && italic && installed[FontStyleItalic])
                loadBold = false;
            else
                loadBold = loadItalic = false;
        }
        const bool simulatedBold = bold && !loadBold;
        const bool simulatedItalic = italic && !loadItalic;
        // The file comes from the slot of the face actually loaded, while the result is stored
        // under the requested one. Bold italic from a family with regular and bold loads file 1,
        // is marked as slanted by simulation and lands in slot 3. If bold and italic both exist,
        // bold is preferred as the base.
        const int loadSlot = (loadBold ? FontStyleBold : 0) | (loadItalic ? FontStyleItalic : 0);
        face = fontdetail::LoadFace(nativeFamily->faceFiles[loadSlot], nativeFamily->name, loadBold,
                                    loadItalic, simulatedBold, simulatedItalic);
    }
    return face.get();
}

// ---------------------------------------------------------------------------------------------
// TGPFont

namespace {
namespace fontdetail {

// The checks and the result of making a font of a family.
Status NewFont(const TGPFontFamily *family,
               float emSize,
               int32_t style,
               Unit_ unit,
               std::unique_ptr<TGPNativeFont> &font)
{
    // Cleared first, so each failure below leaves the caller without a font.
    font.reset();
    // Written as a negated comparison so that a NaN size is refused together with zero and
    // negative ones.
    if (!family || !family->NativeFamily() || !(emSize > 0) || !std::isfinite(emSize)
        || !IsFontUnit(unit))
        return InvalidParameter;
    const TGPNativeFontFamily &native = *family->NativeFamily();
    const int slot = StyleSlot(style);
    if (!native.installedStyles[slot] && !native.installedStyles[0])
        return FontStyleNotFound;
    // Loads the face now, so a family whose face cannot be loaded fails here and not later while
    // drawing.
    const TGPFontFace *face = family->Face(style);
    if (!face || !face->IsValid())
        return FontStyleNotFound;
    font = std::make_unique<TGPNativeFont>();
    // The family data is copied, so the font does not depend on the TGPFontFamily object it was
    // made from. The style is stored whole, with underline and strikeout.
    font->family = native;
    font->emSize = emSize;
    font->style = style;
    font->unit = unit;
    return Ok;
}

// Em size in pixels of a platform font on a painter's device.
double QFontEmPixels(const QFont &font, const QPainter *painter)
{
    // Qt reports -1 here for a font set in points. Then 12 points at 96 dpi give 12 * 96 / 72 = 16
    // pixels; without a painter device, 96 dpi is assumed.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    double dpi = 96.0;
    if (painter && painter->device())
        dpi = painter->device()->logicalDpiY();
    return font.pointSizeF() * dpi / 72.0;
}

} // namespace fontdetail
} // namespace

TGPFont::TGPFont(QPainter *hdc)
{
    CreateFromDC(hdc);
}

void TGPFont::CreateFromDC(QPainter *hdc)
{
    if (!hdc) {
        lastResult = InvalidParameter;
        return;
    }
    CreateFromQFont(hdc, hdc->font());
}

TGPFont::TGPFont(QPainter *hdc, const LOGFONTA *logfont)
{
    if (!logfont) {
        CreateFromDC(hdc);
        return;
    }
    // The name may fill the field without a terminator; the search then returns the end and the
    // whole field is used.
    const auto end = std::find(logfont->lfFaceName.begin(), logfont->lfFaceName.end(), '\0');
    CreateFromLogFont(hdc,
                      AnsiToString(logfont->lfFaceName.data(), end - logfont->lfFaceName.begin()),
                      logfont->lfHeight, logfont->lfWeight, logfont->lfItalic != 0,
                      logfont->lfUnderline != 0, logfont->lfStrikeOut != 0);
}

TGPFont::TGPFont(QPainter *hdc, const LOGFONTW *logfont)
{
    if (!logfont) {
        CreateFromDC(hdc);
        return;
    }
    const auto end = std::find(logfont->lfFaceName.begin(), logfont->lfFaceName.end(), u'\0');
    CreateFromLogFont(
        hdc, QString::fromUtf16(logfont->lfFaceName.data(), end - logfont->lfFaceName.begin()),
        logfont->lfHeight, logfont->lfWeight, logfont->lfItalic != 0, logfont->lfUnderline != 0,
        logfont->lfStrikeOut != 0);
}

TGPFont::TGPFont(QPainter *hdc, const QFont *hfont)
{
    if (!hfont) {
        CreateFromDC(hdc);
        return;
    }
    // The font handle's logical font is read in its ANSI form.
    CreateFromQFont(hdc, *hfont, true);
}

// Unlike the constructor taking a name, this one does not fall back to the generic sans serif
// family: a bad family or style shows in lastResult.
TGPFont::TGPFont(const TGPFontFamily *family, float emSize, int32_t style, Unit_ unit)
{
    lastResult = fontdetail::NewFont(family, emSize, style, unit, nativeFont);
    UpdateFamilyView();
}

TGPFont::TGPFont(const QString &familyName,
                 float emSize,
                 int32_t style,
                 Unit_ unit,
                 const TGPFontCollection *fontCollection)
{
    CreateFromFamilyName(familyName, emSize, style, unit, fontCollection);
}

TGPFont::TGPFont(const QFont &font, double Faktor)
{
    // Qt gives -1 as the point size of a font set in pixels; 16 pixels are then converted to 12
    // points.
    double size = font.pointSizeF();
    if (size <= 0)
        size = font.pixelSize() * 72.0 / 96.0;
    // The platform font's height: negative, the character height in screen pixels at 96 dpi.
    const int32_t height = font.pixelSize() > 0 ? -font.pixelSize() : -RoundInt(size * 96.0 / 72.0);
    float emSize;
    Unit_ unit;
    // 254 / 72 turns points into tenths of a millimetre, so 12 points with Faktor 0.1 give 12 *
    // 254 / 72 * 0.1 = 4.23 millimetres. With Faktor 1 the size is a whole number of pixels
    // instead, 16 for 12 points.
    if (Faktor != 1) {
        emSize = static_cast<float>(size * 254.0 / 72.0 * Faktor);
        unit = UnitMillimeter;
    } else {
        emSize = static_cast<float>(std::abs(height));
        unit = UnitPixel;
    }
    CreateFromFamilyName(font.family(), emSize, GPFontStyleOf(font), unit, nullptr);
}

TGPFont::TGPFont(std::unique_ptr<TGPNativeFont> font, Status status)
    : nativeFont(std::move(font))
{
    lastResult = status;
    UpdateFamilyView();
}

TGPFont::~TGPFont() = default;

// Falls back to the generic sans serif family twice over: when the name is not found, and when the
// found family cannot supply the style. The status is Ok after a successful substitution, so it
// does not tell that another family is used. An invalid size or unit fails in both attempts.
void TGPFont::CreateFromFamilyName(const QString &familyName,
                                   float emSize,
                                   int32_t style,
                                   Unit_ unit,
                                   const TGPFontCollection *fontCollection)
{
    const TGPFontFamily named(familyName, fontCollection);
    const TGPFontFamily *family = &named;
    lastResult = named.lastResult;
    if (lastResult != Ok) {
        family = TGPFontFamily::GenericSansSerif();
        lastResult = family->lastResult;
        if (lastResult != Ok)
            return;
    }
    lastResult = fontdetail::NewFont(family, emSize, style, unit, nativeFont);
    if (lastResult != Ok) {
        const TGPFontFamily *generic = TGPFontFamily::GenericSansSerif();
        lastResult = generic->lastResult;
        if (lastResult == Ok)
            lastResult = fontdetail::NewFont(generic, emSize, style, unit, nativeFont);
    }
    UpdateFamilyView();
}

// Fonts from a device context and from logical fonts take the character height in device pixels
// as their em size in world units, which are device pixels on a plain device context.
void TGPFont::CreateFromLogFont(QPainter *hdc,
                                const QString &faceName,
                                int32_t height,
                                int32_t weight,
                                bool italic,
                                bool underline,
                                bool strikeOut)
{
    // The painter must be present but is not otherwise used here; callers have already turned the
    // size into pixels.
    if (!hdc) {
        lastResult = InvalidParameter;
        return;
    }
    const int32_t style = (weight >= 600 ? FontStyleBold : 0) | (italic ? FontStyleItalic : 0)
        | (underline ? FontStyleUnderline : 0) | (strikeOut ? FontStyleStrikeout : 0);
    TGPFontFamily named(faceName);
    const TGPFontFamily *family = named.IsAvailable() ? &named : TGPFontFamily::GenericSansSerif();
    double emSize;
    // A negative height gives the character height, which is the em size itself: -16 means 16.
    if (height < 0) {
        emSize = -static_cast<double>(height);
    } else {
        // A positive height is the cell height (ascent + descent); 0 asks for the default size.
        const double cellHeight = height > 0 ? height : 16.0;
        const TGPFontFace *face = family->Face(style);
        emSize = cellHeight;
        // Scales the cell height down to the em: for a face of 2048 units with extents 1854 and
        // 434, a height of 16 gives 16 * 2048 / 2288 = 14.32. Without a usable face the cell
        // height is taken as the em size.
        if (face && face->IsValid() && face->cellAscent + face->cellDescent > 0)
            emSize = cellHeight * face->emHeight / (face->cellAscent + face->cellDescent);
    }
    lastResult
        = fontdetail::NewFont(family, static_cast<float>(emSize), style, UnitWorld, nativeFont);
    UpdateFamilyView();
}

void TGPFont::CreateFromQFont(QPainter *hdc, const QFont &font, bool ansiFaceName)
{
    // A logical font's face name has room for 31 characters and a terminator. In the ANSI case the
    // cut counts bytes after conversion, so characters the ANSI form cannot hold do not survive in
    // the name.
    const QString faceName = ansiFaceName ? AnsiToString(StringToAnsi(font.family()).left(31))
                                          : font.family().left(31);
    const int32_t style = GPFontStyleOf(font) | (font.underline() ? FontStyleUnderline : 0)
        | (font.strikeOut() ? FontStyleStrikeout : 0);
    // Any bold font becomes 700 and any other 400, on either side of the 600 limit in
    // CreateFromLogFont.
    const int32_t weight = font.bold() ? 700 : 400;
    // The minus sign marks the value as a character height, so that it is not reduced as a cell
    // height. Sizes become whole pixels: 10 points at 96 dpi are 13.33 and are passed as -13.
    CreateFromLogFont(hdc, faceName, -RoundInt(fontdetail::QFontEmPixels(font, hdc)), weight,
                      (style & FontStyleItalic) != 0, (style & FontStyleUnderline) != 0,
                      (style & FontStyleStrikeout) != 0);
}

// Must run after each change of nativeFont, because Family and both GetHeight overloads take the
// face from this view and not from the font itself. Without a font the view is emptied.
void TGPFont::UpdateFamilyView()
{
    if (nativeFont)
        FFamilyView.nativeFamily = std::make_unique<TGPNativeFontFamily>(nativeFont->family);
    else
        FFamilyView.nativeFamily.reset();
}

// Copies the font data and the status. Cloning a failed font gives another failed one, not null;
// the caller owns the result.
TGPFont *TGPFont::Clone() const
{
    std::unique_ptr<TGPNativeFont> copy;
    if (nativeFont)
        copy = std::make_unique<TGPNativeFont>(*nativeFont);
    return new TGPFont(std::move(copy), lastResult);
}

namespace {
namespace fontdetail {

// The values shared by the ANSI and the wide logical font, so that size and style are worked out
// in one place.
struct LogFontValues
{
    int32_t height = 0;
    int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString faceName;
};

Status FillLogFont(const TGPNativeFont *font, TGPGraphics *g, LogFontValues &values)
{
    if (!font || !g)
        return InvalidParameter;
    const double dpi = g->GetDpiY();
    // Written so that a NaN resolution is refused as well.
    if (!(dpi > 0))
        return InvalidParameter;
    const bool printer = g->IsPrinter();
    double pixels;
    // World units follow the page unit and page scale, while other units ignore both. A size of 20
    // on a page of pixel units scaled by 2 gives 40 pixels and so a height of -40.
    if (font->unit == UnitWorld)
        pixels
            = font->emSize * UnitToDevicePixels(g->GetPageUnit(), dpi, printer) * g->GetPageScale();
    else
        pixels = font->emSize * UnitToDevicePixels(font->unit, dpi, printer);
    values.height = -RoundInt(pixels);
    values.weight = (font->style & FontStyleBold) ? 700 : 400;
    values.italic = (font->style & FontStyleItalic) != 0;
    values.underline = (font->style & FontStyleUnderline) != 0;
    values.strikeOut = (font->style & FontStyleStrikeout) != 0;
    // The foundry tag is local to the installed fonts and is left out of the logical font's name.
    values.faceName = PlainFamilyName(font->family.name).left(31);
    return Ok;
}

} // namespace fontdetail
} // namespace

Status TGPFont::GetLogFontA(TGPGraphics *g, LOGFONTA &logfont)
{
    fontdetail::LogFontValues values;
    const Status status = fontdetail::FillLogFont(nativeFont.get(), g, values);
    if (status != Ok)
        return SetStatus(status);
    // Starting from a fresh structure resets the fields not filled here, whatever the caller had
    // in them. On failure above, the caller's structure is left untouched.
    logfont = LOGFONTA();
    logfont.lfHeight = values.height;
    logfont.lfWeight = values.weight;
    logfont.lfItalic = values.italic;
    logfont.lfUnderline = values.underline;
    logfont.lfStrikeOut = values.strikeOut;
    logfont.lfCharSet = 1; // the default character set
    // Cut again after conversion, since 31 characters can take more than 31 bytes in a multi-byte
    // code page.
    const QByteArray name = StringToAnsi(values.faceName).left(31);
    std::copy(name.begin(), name.end(), logfont.lfFaceName.begin());
    return Ok;
}

Status TGPFont::GetLogFontW(TGPGraphics *g, LOGFONTW &logfont)
{
    fontdetail::LogFontValues values;
    const Status status = fontdetail::FillLogFont(nativeFont.get(), g, values);
    if (status != Ok)
        return SetStatus(status);
    logfont = LOGFONTW();
    logfont.lfHeight = values.height;
    logfont.lfWeight = values.weight;
    logfont.lfItalic = values.italic;
    logfont.lfUnderline = values.underline;
    logfont.lfStrikeOut = values.strikeOut;
    logfont.lfCharSet = 1;
    const QString name = values.faceName;
    // Stops at 31 units, leaving the last place of the 32 for the terminator.
    for (qsizetype i = 0; i < name.size() && i < 31; ++i)
        logfont.lfFaceName[i] = name.at(i).unicode();
    return Ok;
}

bool TGPFont::IsAvailable() const
{
    return nativeFont != nullptr;
}

// A style of 0 also means regular, so the status is what tells a missing font apart. The same
// holds for the values GetSize and GetUnit return on failure.
int32_t TGPFont::GetStyle()
{
    if (!nativeFont) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeFont->style;
}

float TGPFont::GetSize()
{
    if (!nativeFont) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeFont->emSize;
}

Unit_ TGPFont::GetUnit()
{
    if (!nativeFont) {
        SetStatus(InvalidParameter);
        return UnitWorld;
    }
    return nativeFont->unit;
}

// Line spacing in the page units of the given graphics; without a graphics it is computed for 96
// dpi. A world size of 16 with a face of 2355 / 2048 gives 18.40.
float TGPFont::GetHeight(TGPGraphics *graphics)
{
    if (!nativeFont) {
        SetStatus(InvalidParameter);
        return 0;
    }
    if (!graphics)
        return GetHeight(96.0f);
    const TGPFontFace *face = FFamilyView.Face(nativeFont->style);
    if (!face || !face->IsValid()) {
        SetStatus(FontStyleNotFound);
        return 0;
    }
    const double dpi = graphics->GetDpiY();
    if (!(dpi > 0)) {
        SetStatus(InvalidParameter);
        return 0;
    }
    // World units are the graphics' page units; any other unit goes through device pixels.
    double emSizePage = nativeFont->emSize;
    if (nativeFont->unit != UnitWorld) {
        const bool printer = graphics->IsPrinter();
        const double pixelsPerPageUnit
            = UnitToDevicePixels(graphics->GetPageUnit(), dpi, printer) * graphics->GetPageScale();
        // If a font measures 16 device pixels and a page unit covers 2, the em size is 8 page
        // units and the height 8 * 2355 / 2048 = 9.20. A page factor that is not positive is
        // replaced by 1 to avoid dividing by it.
        emSizePage = nativeFont->emSize * UnitToDevicePixels(nativeFont->unit, dpi, printer)
            / (pixelsPerPageUnit > 0 ? pixelsPerPageUnit : 1.0);
    }
    return static_cast<float>(emSizePage * face->lineSpacing / face->emHeight);
}

// Result in pixels at the given resolution, always by screen and not printer rules.
float TGPFont::GetHeight(float dpi)
{
    if (!nativeFont) {
        SetStatus(InvalidParameter);
        return 0;
    }
    const TGPFontFace *face = FFamilyView.Face(nativeFont->style);
    if (!face || !face->IsValid()) {
        SetStatus(FontStyleNotFound);
        return 0;
    }
    // Without a device, world units count as pixels.
    const double perUnit
        = nativeFont->unit == UnitWorld ? 1.0 : UnitToDevicePixels(nativeFont->unit, dpi, false);
    const double emPixels = nativeFont->emSize * perUnit;
    return static_cast<float>(emPixels * face->lineSpacing / face->emHeight);
}

// The caller's object receives its own copy of the family data and can outlive this font. If there
// is no font, both objects get the error status.
Status TGPFont::GetFamily(TGPFontFamily *family)
{
    if (!family)
        return SetStatus(InvalidParameter);
    if (!nativeFont) {
        family->SetStatus(InvalidParameter);
        return SetStatus(InvalidParameter);
    }
    family->nativeFamily = std::make_unique<TGPNativeFontFamily>(nativeFont->family);
    return Ok;
}

// Refers to a member, so it is valid as long as the font itself. Without a font it is a family
// that is not available.
const TGPFontFamily &TGPFont::Family() const
{
    return FFamilyView;
}

// Size, FontUnit and Style are the const counterparts of the getters above: same values, but a
// missing font does not change the status.
float TGPFont::Size() const
{
    return nativeFont ? nativeFont->emSize : 0.0f;
}

Unit_ TGPFont::FontUnit() const
{
    return nativeFont ? nativeFont->unit : UnitWorld;
}

int32_t TGPFont::Style() const
{
    return nativeFont ? nativeFont->style : 0;
}

// ---------------------------------------------------------------------------------------------
// TGPFontCollection

TGPFontCollection::TGPFontCollection() = default;

TGPFontCollection::TGPFontCollection(std::unique_ptr<TGPNativeFontCollection> collection,
                                     Status status)
    : nativeFontCollection(std::move(collection))
{
    lastResult = status;
}

TGPFontCollection::~TGPFontCollection() = default;

// Sets the status on success too, so an earlier failure is cleared.
int32_t TGPFontCollection::GetFamilyCount()
{
    if (!nativeFontCollection) {
        lastResult = InvalidParameter;
        return 0;
    }
    lastResult = Ok;
    return static_cast<int32_t>(nativeFontCollection->families.size());
}

Status TGPFontCollection::GetFamilies(int32_t numSought,
                                      const std::vector<TGPFontFamily *> &gpfamilies,
                                      int32_t &numFound)
{
    if (numSought <= 0 || gpfamilies.empty())
        return SetStatus(InvalidParameter);
    // Set after the argument check, so invalid arguments leave the caller's count as it was.
    numFound = 0;
    if (!nativeFontCollection)
        return SetStatus(InvalidParameter);
    // Never more than the caller's array holds, whatever numSought claims.
    const qsizetype wanted
        = std::min<qsizetype>(numSought, static_cast<qsizetype>(gpfamilies.size()));
    // The smallest of three limits: 10 sought, room for 4 and 7 in the collection give 4.
    const qsizetype found = std::min(wanted, nativeFontCollection->families.size());
    for (qsizetype i = 0; i < found; ++i) {
        TGPFontFamily *family = gpfamilies[static_cast<size_t>(i)];
        // A null entry is skipped but still counted in numFound, so positions in the array match
        // positions in the collection.
        if (!family)
            continue;
        // The collection holds names, which are resolved here against all installed fonts. A
        // family that is no longer found leaves the caller's object empty and is counted too.
        const QString installed
            = fontdetail::InstalledFamily(nativeFontCollection->families.at(i), nullptr);
        if (installed.isEmpty())
            family->nativeFamily.reset();
        else
            family->nativeFamily = fontdetail::MakeNativeFamily(installed);
    }
    numFound = static_cast<int32_t>(found);
    return Ok;
}

// ---------------------------------------------------------------------------------------------
// TGPStringFormat

TGPStringFormat::TGPStringFormat(int32_t formatFlags, uint16_t language)
    : nativeFormat(std::make_unique<TGPNativeStringFormat>())
{
    // The settings not given here keep the defaults of TGPNativeStringFormat.
    nativeFormat->flags = formatFlags;
    nativeFormat->language = language;
    lastResult = Ok;
}

// Makes an independent copy of the settings. From a null or failed source the object stays without
// native data, and its setters then return InvalidParameter.
TGPStringFormat::TGPStringFormat(const TGPStringFormat *format)
{
    if (!format || !format->nativeFormat) {
        lastResult = InvalidParameter;
        return;
    }
    nativeFormat = std::make_unique<TGPNativeStringFormat>(*format->nativeFormat);
    lastResult = Ok;
}

TGPStringFormat::TGPStringFormat(std::unique_ptr<TGPNativeStringFormat> format, Status status)
    : nativeFormat(std::move(format))
{
    lastResult = status;
}

TGPStringFormat::~TGPStringFormat() = default;

// A shared object made on first request and owned by this file. Changing its settings affects each
// user of it, so a caller that needs a variation should work on a Clone.
TGPStringFormat *TGPStringFormat::GenericDefault()
{
    if (!fontdetail::GenericDefaultFormat) {
        auto native = std::make_unique<TGPNativeStringFormat>();
        native->trimming = StringTrimmingCharacter;
        fontdetail::GenericDefaultFormat.reset(new TGPStringFormat(std::move(native), Ok));
    }
    return fontdetail::GenericDefaultFormat.get();
}

TGPStringFormat *TGPStringFormat::GenericTypographic()
{
    if (!fontdetail::GenericTypographicFormat) {
        auto native = std::make_unique<TGPNativeStringFormat>();
        native->flags
            = StringFormatFlagsLineLimit | StringFormatFlagsNoClip | StringFormatFlagsNoFitBlackBox;
        native->trimming = StringTrimmingNone;
        // No setter in this class changes this mark, so a Clone stays typographic even after its
        // flags or trimming are replaced.
        native->typographic = true;
        fontdetail::GenericTypographicFormat.reset(new TGPStringFormat(std::move(native), Ok));
    }
    return fontdetail::GenericTypographicFormat.get();
}

// Returns null when there is nothing to copy, unlike TGPFont::Clone. The caller owns the result.
TGPStringFormat *TGPStringFormat::Clone()
{
    if (!nativeFormat) {
        lastResult = InvalidParameter;
        return nullptr;
    }
    lastResult = Ok;
    return new TGPStringFormat(std::make_unique<TGPNativeStringFormat>(*nativeFormat), Ok);
}

// Replaces the whole set of flags without checking them; to add one, combine it with
// GetFormatFlags first.
Status TGPStringFormat::SetFormatFlags(int32_t flags)
{
    if (!nativeFormat)
        return SetStatus(InvalidParameter);
    nativeFormat->flags = flags;
    return Ok;
}

int32_t TGPStringFormat::GetFormatFlags()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeFormat->flags;
}

// The range test depends on the enumerators running from Near to Far without gaps in meaning. A
// value outside is refused and the old alignment stays; the other enum setters below work the same
// way.
Status TGPStringFormat::SetAlignment(StringAlignment align)
{
    if (!nativeFormat || align < StringAlignmentNear || align > StringAlignmentFar)
        return SetStatus(InvalidParameter);
    nativeFormat->alignment = align;
    return Ok;
}

// Near is returned on failure as well as for a real setting, so the status has to be checked. The
// other enum getters likewise fail with an ordinary value.
StringAlignment TGPStringFormat::GetAlignment()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return StringAlignmentNear;
    }
    return nativeFormat->alignment;
}

Status TGPStringFormat::SetLineAlignment(StringAlignment align)
{
    if (!nativeFormat || align < StringAlignmentNear || align > StringAlignmentFar)
        return SetStatus(InvalidParameter);
    nativeFormat->lineAlignment = align;
    return Ok;
}

StringAlignment TGPStringFormat::GetLineAlignment()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return StringAlignmentNear;
    }
    return nativeFormat->lineAlignment;
}

// Maps left, centre and right to the horizontal alignment, and top, centre and bottom to the line
// alignment. A value outside the listed ones leaves that setting unchanged.
void TGPStringFormat::SetAlignments(TAlignment Alignment, TTextLayout TextLayout)
{
    switch (Alignment) {
    case taLeftJustify:
        SetAlignment(StringAlignmentNear);
        break;
    case taRightJustify:
        SetAlignment(StringAlignmentFar);
        break;
    case taCenter:
        SetAlignment(StringAlignmentCenter);
        break;
    }
    switch (TextLayout) {
    case tlTop:
        SetLineAlignment(StringAlignmentNear);
        break;
    case tlCenter:
        SetLineAlignment(StringAlignmentCenter);
        break;
    case tlBottom:
        SetLineAlignment(StringAlignmentFar);
        break;
    }
}

Status TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    if (!nativeFormat || hotkeyPrefix < HotkeyPrefixNone || hotkeyPrefix > HotkeyPrefixHide)
        return SetStatus(InvalidParameter);
    nativeFormat->hotkeyPrefix = hotkeyPrefix;
    return Ok;
}

HotkeyPrefix TGPStringFormat::GetHotkeyPrefix()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return HotkeyPrefixNone;
    }
    return nativeFormat->hotkeyPrefix;
}

// Everything is checked before anything is stored, so a refused call keeps the old tab stops. A
// count of 0 clears the list, and the array may then be null.
Status TGPStringFormat::SetTabStops(float firstTabOffset, int32_t count, const float *tabStops)
{
    if (!nativeFormat || count < 0 || (count > 0 && !tabStops) || !std::isfinite(firstTabOffset))
        return SetStatus(InvalidParameter);
    // Tab stops run forward from the string's origin.
    if (firstTabOffset < 0)
        return SetStatus(NotImplemented);
    // Here a stop that is not finite gives NotImplemented, as a negative one does, whereas such a
    // first offset gives InvalidParameter.
    for (int32_t i = 0; i < count; ++i) {
        if (!std::isfinite(tabStops[i]) || tabStops[i] < 0)
            return SetStatus(NotImplemented);
    }
    nativeFormat->firstTabOffset = firstTabOffset;
    nativeFormat->tabStops.assign(tabStops, tabStops + count);
    return Ok;
}

int32_t TGPStringFormat::GetTabStopCount()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return static_cast<int32_t>(nativeFormat->tabStops.size());
}

Status TGPStringFormat::GetTabStops(int32_t count, float *firstTabOffset, float *tabStops)
{
    if (!nativeFormat || count < 0 || !firstTabOffset || (count > 0 && !tabStops))
        return SetStatus(InvalidParameter);
    *firstTabOffset = nativeFormat->firstTabOffset;
    // Copies no more than there is: asking for 5 with 2 stored writes 2 and leaves the other
    // places untouched. GetTabStopCount gives the size to ask for.
    const int32_t copied = std::min(count, static_cast<int32_t>(nativeFormat->tabStops.size()));
    std::copy_n(nativeFormat->tabStops.begin(), copied, tabStops);
    return Ok;
}

// Language and method are stored together; a method out of range leaves both as they were.
Status TGPStringFormat::SetDigitSubstitution(uint16_t language, StringDigitSubstitute substitute)
{
    if (!nativeFormat || substitute < StringDigitSubstituteUser
        || substitute > StringDigitSubstituteTraditional)
        return SetStatus(InvalidParameter);
    nativeFormat->digitLanguage = language;
    nativeFormat->digitSubstitute = substitute;
    return Ok;
}

uint16_t TGPStringFormat::GetDigitSubstitutionLanguage()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeFormat->digitLanguage;
}

StringDigitSubstitute TGPStringFormat::GetDigitSubstitutionMethod()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return StringDigitSubstituteUser;
    }
    return nativeFormat->digitSubstitute;
}

Status TGPStringFormat::SetTrimming(StringTrimming trimming)
{
    if (!nativeFormat || trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath)
        return SetStatus(InvalidParameter);
    nativeFormat->trimming = trimming;
    return Ok;
}

StringTrimming TGPStringFormat::GetTrimming()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return StringTrimmingNone;
    }
    return nativeFormat->trimming;
}

Status TGPStringFormat::SetMeasurableCharacterRanges(int32_t rangeCount,
                                                     const TCharacterRange *ranges)
{
    if (!nativeFormat || rangeCount < 0 || (rangeCount > 0 && !ranges))
        return SetStatus(InvalidParameter);
    // Too many ranges have a status of their own, ValueOverflow, and the stored ranges stay.
    // Exactly the maximum is accepted, and a count of 0 clears the list.
    if (rangeCount > MaxMeasurableCharacterRanges)
        return SetStatus(ValueOverflow);
    nativeFormat->ranges.assign(ranges, ranges + rangeCount);
    return Ok;
}

int32_t TGPStringFormat::GetMeasurableCharacterRangeCount()
{
    if (!nativeFormat) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return static_cast<int32_t>(nativeFormat->ranges.size());
}

// ---------------------------------------------------------------------------------------------

const TGPFontFamily &FallbackFontFamily()
{
    // If DejaVu Sans is not installed the object still exists, but without a family, since the
    // alias table has no entry for that name; users must check IsAvailable. The outcome is kept
    // until the generic objects are freed.
    if (!fontdetail::FallbackFamily)
        fontdetail::FallbackFamily = std::make_unique<TGPFontFamily>(QStringLiteral("DejaVu Sans"));
    return *fontdetail::FallbackFamily;
}

// Invalidates the pointers handed out by the Generic functions and the reference from
// FallbackFontFamily, so nothing may use them afterwards; the next request makes new objects. The
// registration of the own symbol font is not undone.
void GdiplusFreeGenericTextObjects()
{
    fontdetail::FallbackFamily.reset();
    ForgetInstalledFontFamilies();
    fontdetail::GenericSansSerifFamily.reset();
    fontdetail::GenericSerifFamily.reset();
    fontdetail::GenericMonospaceFamily.reset();
    fontdetail::GenericDefaultFormat.reset();
    fontdetail::GenericTypographicFormat.reset();
}

} // namespace opv

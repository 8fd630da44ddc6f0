/*
 * Checks TGPFontInfo, a font described by name, point size, style and colour, along with the
 * style-name helpers, the nearest-style choice and the stored record. Expected lengths are worked
 * out from the font files' own tables in tenths of a millimetre and compared with what the
 * description reports. Other cases change, copy or assign a description and look at what is
 * resolved anew and what is taken over. Descriptions draw on font knowledge shared by the process,
 * which one case frees midway, so a case must not count on what an earlier one resolved. The
 * expectations need the Liberation and DejaVu faces to be present.
 */
#include "graphics/GdiPStuff_FontInfo.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "support/TrueTypeTables.h"

#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "base/TypedStream.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace opv {
namespace {

using test::TrueTypeTables;

// The x-height a face declares (OS/2 sxHeight), read straight from the file.
int DeclaredXHeight(const char *path)
{
    // A file that cannot be opened gives 0, so the expected x-height becomes 0 and the comparison
    // in the calling test fails instead of the helper.
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    // Font files store numbers with the high byte first. The cast to uint8_t keeps a byte above
    // 0x7F from being sign-extended, and a read past the end gives 0. The bytes 04 26 make 4 * 256
    // + 38 = 1062.
    auto u16 = [&](int offset) {
        return offset + 2 <= data.size()
            ? (static_cast<uint8_t>(data[offset]) << 8) | static_cast<uint8_t>(data[offset + 1])
            : 0;
    };
    // The number of tables is at byte 4 of the file header, and the table records follow from byte
    // 12 with 16 bytes each, so the third record starts at 12 + 32 = 44.
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const int record = 12 + 16 * i;
        if (data.mid(record, 4) == "OS/2") {
            // A record holds its tag in bytes 0 to 3 and the table's position from the start of
            // the file in bytes 8 to 11, read here as two halves.
            const int offset = (u16(record + 8) << 16) | u16(record + 10);
            // The field is a signed 16-bit number, so the value is narrowed back before it widens
            // to int.
            return static_cast<int16_t>(u16(offset + 86));
        }
    }
    // A file without the table ends here and gives 0, like one that cannot be read.
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Metrics in tenths of a millimetre against the font files

struct MetricsCase
{
    const char *name;
    // The file whose tables supply the expected values; it has to be the face that the name and
    // style resolve to, or the comparison is meaningless.
    const char *file;
    // In points; the test converts it to tenths of a millimetre.
    float size;
    TFontStyles style;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MetricsCase. Without it a failing parameter is shown as raw bytes.
void PrintTo(const MetricsCase &c, std::ostream *os)
{
    *os << c.name << " " << c.size;
}

class FontInfoMetricsTest : public ::testing::TestWithParam<MetricsCase>
{
};

TEST_P(FontInfoMetricsTest, FollowTheFontTablesInTenthsOfAMillimetre)
{
    const MetricsCase &c = GetParam();
    const TrueTypeTables tables(QString::fromLatin1(c.file));
    ASSERT_TRUE(tables.IsValid());
    // These faces have equal Windows and typographic extents, so their line spacing is simply
    // ascent + descent + line gap.
    ASSERT_EQ(tables.HheaAscender(), tables.WinAscent());
    // The hhea descender is negative below the baseline while the Windows descent is a positive
    // distance, hence the sign change.
    ASSERT_EQ(-tables.HheaDescender(), tables.WinDescent());

    TGPFontInfo info(QString::fromLatin1(c.name), c.size, 0xFF000000u);
    info.SetStyle(c.style);
    // An inch has 254 tenths of a millimetre and 72 points, so 10 points become 35.28 and 24
    // points 84.67. The lengths below are design units times this em size divided by the units per
    // em.
    const double s = c.size * 254.0 / 72.0;
    const double em = tables.UnitsPerEm();
    const double ascent = s * tables.WinAscent() / em;
    const double descent = s * tables.WinDescent() / em;
    const double lineSpacing
        = s * (tables.WinAscent() + tables.WinDescent() + tables.HheaLineGap()) / em;

    // Despite its name, SizeMM counts tenths of a millimetre, and it equals the em height.
    EXPECT_NEAR(info.SizeMM(), s, 1e-4);
    EXPECT_NEAR(info.EmHeight(), s, 1e-4);
    EXPECT_NEAR(info.Ascent(), ascent, 1e-3);
    EXPECT_NEAR(info.Descent(), descent, 1e-3);
    EXPECT_NEAR(info.LineSpacing(), lineSpacing, 1e-3);
    // The internal leading is the part of ascent plus descent that goes beyond the em.
    EXPECT_NEAR(info.IntLeading(), ascent + descent - s, 1e-3);
    EXPECT_NEAR(info.ExtLeading(), lineSpacing - ascent - descent, 1e-3);
    // The cell height counts the internal leading once more on top of ascent and descent: (a + d)
    // + (a + d - s) = 2 * (a + d) - s.
    EXPECT_NEAR(info.CellHeight(), 2 * (ascent + descent) - s, 1e-3);
    // Whole tenths of a millimetre of the outline of "x", given in millimetres.
    const double declared = s * DeclaredXHeight(c.file) / em;
    // Unlike the other metrics, xHeight is in millimetres. A declared height of 18.3 tenths is cut
    // to 18 and expected as 1.8. The tolerance of one tenth allows for a drawn "x" that differs a
    // little from the declared value; the extra 1e-6 absorbs float rounding at that limit.
    EXPECT_NEAR(info.xHeight(), std::trunc(declared) / 10.0, 0.1 + 1e-6);
    EXPECT_EQ(info.Name(), QString::fromLatin1(c.name));
}

// The bold case is measured against the bold file, because a bold face has tables of its own.
INSTANTIATE_TEST_SUITE_P(
    Liberation,
    FontInfoMetricsTest,
    ::testing::Values(MetricsCase {"Arial", test::LiberationSansPath, 10, {}},
                      MetricsCase {"Arial", test::LiberationSansPath, 24, {}},
                      MetricsCase {"Arial", test::LiberationSansBoldPath, 12, {fsBold}},
                      MetricsCase {"Times New Roman", test::LiberationSerifPath, 11, {}},
                      MetricsCase {"Courier New", test::LiberationMonoPath, 9, {}}));

// The x heights are kept for the process by family, style and size: descriptions made again,
// in any order, must each get the height of their own face and size, never a neighbour's.
TEST(FontInfo, XHeightOfEachFaceAndSizeSurvivesDescriptionsMadeAgainInAnyOrder)
{
    // Three families share size 30 and one family comes in two sizes, so a kept height looked up
    // without the family or without the size would return a wrong value here.
    const MetricsCase cases[] = {
        {"Arial", test::LiberationSansPath, 30, {}},
        {"Courier New", test::LiberationMonoPath, 30, {}},
        {"Times New Roman", test::LiberationSerifPath, 30, {}},
        {"Arial", test::LiberationSansPath, 60, {}},
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            // The second round runs backwards, taking cases 3, 2, 1, 0, so each height is asked
            // for again after a different neighbour than in the first round.
            const MetricsCase &c = cases[round == 0 ? i : 3 - i];
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
            TGPFontInfo info(QString::fromLatin1(c.name), c.size, 0xFF000000u);
            const double s = c.size * 254.0 / 72.0;
            // The units per em are read per file, since they belong to the face and not to the
            // size.
            const double em = TrueTypeTables(QString::fromLatin1(c.file)).UnitsPerEm();
            const double declared = s * DeclaredXHeight(c.file) / em;
            EXPECT_NEAR(info.xHeight(), std::trunc(declared) / 10.0, 0.1 + 1e-6);
            // A copy is a description made again of the same face and size.
            const TGPFontInfo copy(info);
            // Exact equality is meant: both must get the same stored height, not two measurements
            // that are merely close.
            EXPECT_EQ(copy.xHeight(), info.xHeight());
        }
    }
}

// The values the platform reports for the face Arial stands in for: 2048 units per em, cell
// ascent 1854, descent 434, line spacing 2355.
TEST(FontInfo, DefaultIsTenPointArialWithTheWindowsMetrics)
{
    const TGPFontInfo info;
    EXPECT_EQ(info.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(info.Size(), 10.0f);
    EXPECT_TRUE(info.Style().IsEmpty());
    EXPECT_EQ(info.Color(), 0xFF000000u);
    EXPECT_NEAR(info.SizeMM(), 35.277779, 1e-5);
    EXPECT_NEAR(info.EmHeight(), 35.277779, 1e-5);
    // That is 35.28 * 240 / 2048 = 4.13 tenths of a millimetre by which the cell exceeds the em.
    EXPECT_NEAR(info.IntLeading(), 35.277779 * (1854 + 434 - 2048) / 2048.0, 1e-4);
    // The line spacing leaves 2355 - 1854 - 434 = 67 design units beyond the cell, which are 1.15
    // tenths of a millimetre.
    EXPECT_NEAR(info.ExtLeading(), 35.277779 * (2355 - 1854 - 434) / 2048.0, 1e-4);
    EXPECT_TRUE(info.HasRegular() && info.HasBold() && info.HasItalic() && info.HasBoldItalic());
}

TEST(FontInfo, KeepsTheWindowsNameWhileTheStandInSuppliesTheFace)
{
    const TGPFontInfo info(QStringLiteral("Arial"), 10, 0xFF000000u);
    EXPECT_EQ(info.Name(), QStringLiteral("Arial"));
    // Asserted because the next line dereferences the family.
    ASSERT_NE(info.FontFamily(), nullptr);
    EXPECT_EQ(info.FontFamily()->FamilyName(), QStringLiteral("Liberation Sans"));
}

struct SurfaceFontInfoClassCase
{
    const char *name;
    // The class expected for the name, compared for a description of 10 points without any style.
    TFontClass fontClass;
};

class FontInfoClassTest : public ::testing::TestWithParam<SurfaceFontInfoClassCase>
{
};

// Arial is reported as a Swiss design, Times New Roman as Roman, Courier New as Modern; the
// program's own moon symbols are a symbol font.
TEST_P(FontInfoClassTest, ComesFromTheFacesOwnClassification)
{
    const TGPFontInfo info(QString::fromLatin1(GetParam().name), 10, 0xFF000000u);
    EXPECT_EQ(info.FontClass(), GetParam().fontClass);
}

INSTANTIATE_TEST_SUITE_P(Installed,
                         FontInfoClassTest,
                         ::testing::Values(SurfaceFontInfoClassCase {"Arial", fcSwiss},
                                           SurfaceFontInfoClassCase {"Times New Roman", fcRoman},
                                           SurfaceFontInfoClassCase {"Courier New", fcModern},
                                           SurfaceFontInfoClassCase {"DejaVu Sans", fcSwiss},
                                           SurfaceFontInfoClassCase {"DejaVu Sans Mono", fcModern},
                                           SurfaceFontInfoClassCase {OwnSymbolFontFamily,
                                                                     fcSymbol}));

// ---------------------------------------------------------------------------------------------
// Property writes

TEST(FontInfo, SameNameKeepsTheFamilyAnotherLetterCaseRebuildsIt)
{
    // The family object is held in place; what it resolved to tells a rebuilt one apart.
    TGPFontInfo info;
    // Kept for comparing addresses only; once the name changes, the object behind it may be gone
    // and must not be dereferenced.
    const TGPNativeFontFamily *family = info.FontFamily()->NativeFamily();
    ASSERT_NE(family, nullptr);
    info.SetName(QStringLiteral("Arial"));
    EXPECT_EQ(info.FontFamily()->NativeFamily(), family);
    // Names are compared with regard to case, so this counts as a new name, is resolved again and
    // is kept in the spelling given.
    info.SetName(QStringLiteral("arial"));
    EXPECT_NE(info.FontFamily()->NativeFamily(), family);
    EXPECT_EQ(info.Name(), QStringLiteral("arial"));
}

TEST(FontInfo, ColourChangeFiresOnceAndOnlyOnChange)
{
    TGPFontInfo info;
    int fired = 0;
    TGPFontInfo *sender = nullptr;
    // The callback receives the description that changed, which lets one handler serve several of
    // them.
    info.SetOnColorChanged([&](TGPFontInfo *s) {
        ++fired;
        sender = s;
    });
    // A new description is already opaque black, so this sets the same value and must not fire.
    info.SetColor(0xFF000000u);
    EXPECT_EQ(fired, 0);
    info.SetColor(0xFFFF0000u);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(sender, &info);

    TGPFontInfo source(QStringLiteral("Arial"), 12, 0xFF00FF00u);
    // Assign turns the red into green and SetDefault turns that into black. Both change the colour
    // without calling the handler, so the count stays at 1.
    info.Assign(source);
    info.SetDefault();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(info.Color(), 0xFF000000u);
}

TEST(FontInfo, SizeChangeRescalesTheMetrics)
{
    TGPFontInfo info;
    const float lineSpacing = info.LineSpacing();
    // From the default 10 points to 20: the metrics must be recomputed from the new size, not kept
    // from the first query.
    info.SetSize(20);
    EXPECT_NEAR(info.LineSpacing(), 2 * lineSpacing, 1e-4);
}

TEST(FontInfo, UnderlineChangesTheStyleButNotTheMetricsNorTheFont)
{
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, true, false);

    TGPFontInfo info;
    const float ascent = info.Ascent();
    info.SetUnderline(true);
    info.SetStrikeOut(true);
    EXPECT_TRUE(info.Style().Contains(fsUnderline));
    EXPECT_TRUE(info.Style().Contains(fsStrikeOut));
    // Compared exactly, because underlining and striking out must not touch the stored metrics at
    // all.
    EXPECT_EQ(info.Ascent(), ascent);
    // GPStyle carries neither underline nor strike-out, so with both set and no bold or italic it
    // is 0, and the font created below has the same style.
    EXPECT_EQ(info.GPStyle(), 0);
    // CreateFont hands the font over to the caller, so it is held in a unique_ptr.
    const std::unique_ptr<TGPFont> font(info.CreateFont(&graphics));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Style(), 0);
}

TEST(FontInfo, BoldAndItalicReachTheFontSizedForTheSurface)
{
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, true, false);
    // The factor sizes the fonts and the page scale maps the shapes; both are set to 0.1 so that
    // one unit means a tenth of a millimetre for either.
    graphics.SetFaktor(0.1f);
    graphics.SetPageScale(0.1f);

    TGPFontInfo info(12, TFontStyles {fsBold, fsItalic}, 0xFF000000u);
    const std::unique_ptr<TGPFont> font(info.CreateFont(&graphics));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Style(), FontStyleBoldItalic);
    EXPECT_EQ(font->FontUnit(), UnitMillimeter);
    // 12 points are 42.33 tenths of a millimetre, and times the factor 0.1 the font is 4.233 mm
    // high.
    EXPECT_NEAR(font->Size(), 12 * 254.0 / 72.0 * 0.1, 1e-5);
    // The name passed here replaces the family for this one font; the description itself keeps
    // Arial.
    const std::unique_ptr<TGPFont> other(info.CreateFont(&graphics, QStringLiteral("Courier New")));
    EXPECT_EQ(other->Family().FamilyName(), QStringLiteral("Liberation Mono"));
}

TEST(FontInfo, FromAPlatformFontTakesWholePointsAndTheFullStyle)
{
    QFont font(QStringLiteral("Times New Roman"));
    // A fractional size on purpose: 12.4 must arrive as 12.
    font.setPointSizeF(12.4);
    font.setBold(true);
    font.setUnderline(true);
    // TColor keeps red in its lowest byte, so 0x0000FF becomes the opaque ARGB value 0xFFFF0000.
    const TGPFontInfo info(font, TColor(0x0000FF)); // red as the platform stores it
    EXPECT_EQ(info.Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(info.Size(), 12.0f);
    EXPECT_TRUE(info.Bold());
    EXPECT_TRUE(info.Underline());
    EXPECT_FALSE(info.Italic());
    EXPECT_EQ(info.Color(), 0xFFFF0000u);
}

// An uninstalled name must neither lose its style nor measure as nothing: such fonts are drawn
// with the generic sans-serif family, which then supplies the metrics.
TEST(FontInfo, UninstalledNameKeepsNameAndStyleAndGetsUsableMetrics)
{
    TGPFontInfo info(QStringLiteral("Nonexistent Grotesk"), 10, 0xFF000000u);
    EXPECT_EQ(info.Name(), QStringLiteral("Nonexistent Grotesk"));
    EXPECT_TRUE(info.Style().IsEmpty());
    EXPECT_GT(info.Ascent(), 0.0f);
    // A line spacing above the ascent shows that more than one metric was filled in.
    EXPECT_GT(info.LineSpacing(), info.Ascent());
    // This also fails for NaN, which a division of zero by zero would give.
    EXPECT_TRUE(std::isfinite(info.CellHeight()));
}

// ---------------------------------------------------------------------------------------------
// Resolved names kept and copied

// Everything a description learns from its name, compared value by value.
void ExpectFontInfoResolvedAlike(const TGPFontInfo &actual, const TGPFontInfo &expected)
{
    // Name compares the name that was given, while FamilyName at the end compares the installed
    // family it led to.
    EXPECT_EQ(actual.Name(), expected.Name());
    EXPECT_EQ(actual.Style(), expected.Style());
    EXPECT_EQ(actual.FontClass(), expected.FontClass());
    EXPECT_EQ(actual.HasRegular(), expected.HasRegular());
    EXPECT_EQ(actual.HasBold(), expected.HasBold());
    EXPECT_EQ(actual.HasItalic(), expected.HasItalic());
    EXPECT_EQ(actual.HasBoldItalic(), expected.HasBoldItalic());
    // The floats are compared exactly: the same name, style and size must give the same numbers,
    // whether they were copied or worked out again.
    EXPECT_EQ(actual.EmHeight(), expected.EmHeight());
    EXPECT_EQ(actual.Ascent(), expected.Ascent());
    EXPECT_EQ(actual.Descent(), expected.Descent());
    EXPECT_EQ(actual.LineSpacing(), expected.LineSpacing());
    EXPECT_EQ(actual.CellHeight(), expected.CellHeight());
    EXPECT_EQ(actual.xHeight(), expected.xHeight());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(actual.FontFamily(), nullptr);
    ASSERT_NE(expected.FontFamily(), nullptr);
    EXPECT_EQ(actual.FontFamily()->FamilyName(), expected.FontFamily()->FamilyName());
}

// Copies and assignments take over what the source resolved; each still owns its family object,
// and the style rules of the family still apply to the style given.
TEST(FontInfo, CopiesAndAssignmentsResolveLikeADescriptionMadeAfresh)
{
    // The list mixes spellings that differ in case or have a leading space with a name that is not
    // installed and a symbol font, since these take different ways through name resolution.
    const char *const names[] = {"Arial",
                                 "arial",
                                 " Times New Roman",
                                 "Courier New",
                                 "DejaVu Sans",
                                 "Nonexistent Grotesk",
                                 OwnSymbolFontFamily,
                                 ""};
    // The last set adds underline, which belongs to the description's style but does not select a
    // face.
    const TFontStyles styles[] = {TFontStyles(), TFontStyles {fsBold}, TFontStyles {fsItalic},
                                  TFontStyles {fsBold, fsItalic, fsUnderline}};
    for (const char *name : names)
        for (const TFontStyles &style : styles) {
            SCOPED_TRACE(std::string("\"") + name + "\" style "
                         + std::to_string(GPFontStyleOf(style)));
            TGPFontInfo source(QString::fromLatin1(name), 13.5f, 0xFF102030u);
            source.SetStyle(style);
            const TGPFontInfo copy(source);
            ExpectFontInfoResolvedAlike(copy, source);
            // Equal content but different addresses: each description has its own family object.
            EXPECT_NE(copy.FontFamily(), source.FontFamily());
            // The target starts out as Courier New, so for the other names anything left over from
            // it shows up in the comparison.
            TGPFontInfo assigned(QStringLiteral("Courier New"), 13.5f, 0xFF000000u);
            assigned.Assign(source);
            ExpectFontInfoResolvedAlike(assigned, source);
            EXPECT_NE(assigned.FontFamily(), source.FontFamily());
        }
}

// A copy that is given another name must not keep what the first name resolved to.
TEST(FontInfo, ACopyRenamedResolvesItsNewName)
{
    const TGPFontInfo arial(QStringLiteral("Arial"), 12, 0xFF000000u);
    // The copy begins with everything resolved for Arial, and the renaming has to replace all of
    // it.
    TGPFontInfo renamed(arial);
    renamed.SetName(QStringLiteral("Courier New"));
    const TGPFontInfo courier(QStringLiteral("Courier New"), 12, 0xFF000000u);
    ExpectFontInfoResolvedAlike(renamed, courier);
    EXPECT_EQ(renamed.FontClass(), fcModern);
    // Guards against a comparison that would pass merely because the two faces had the same
    // metrics.
    EXPECT_NE(renamed.LineSpacing(), arial.LineSpacing());
}

// Freeing what the drawing layer learnt about the installed families (as it does when it stops)
// must not leave descriptions with anything of the freed layer: those made afterwards resolve
// again, stand-ins included, and those made before stay usable.
TEST(FontInfo, ResolvesAgainOnceTheLayerForgotTheInstalledFamilies)
{
    const TGPFontInfo before(QStringLiteral("Nonexistent Grotesk"), 10, 0xFF000000u);
    const TGPFontInfo arialBefore(QStringLiteral("Arial"), 10, 0xFF000000u);
    // Read before the call below, which must change it; a changed value tells that family
    // knowledge gathered earlier is out of date.
    const uint64_t generation = FontFamiliesGeneration();
    GdiplusFreeGenericTextObjects();
    EXPECT_NE(FontFamiliesGeneration(), generation);
    const TGPFontInfo after(QStringLiteral("Nonexistent Grotesk"), 10, 0xFF000000u);
    ExpectFontInfoResolvedAlike(after, before);
    EXPECT_EQ(after.FontFamily()->FamilyName(), QStringLiteral("Liberation Sans"));
    // Copying a description made before the freeing must work without reaching back into what was
    // freed.
    const TGPFontInfo copy(arialBefore);
    ExpectFontInfoResolvedAlike(copy, arialBefore);
}

TEST(FontInfo, RealHeightCountsTheWholeLinesThatFillTheRectangle)
{
    const TGPFontInfo info;
    const float ls = info.LineSpacing();
    // Begun lines count in full: a little more than three line spacings makes four lines. The last
    // line has no external leading below it, so with a spacing of 40.57 and a leading of 1.15 the
    // result is 4 * 40.57 - 1.15 = 161.1.
    EXPECT_NEAR(info.RealHeight(TGPRectF {0, 0, 100, 3 * ls + 0.001f}), 4 * ls - info.ExtLeading(),
                1e-3);
    // Half a line still counts as one, which gives 40.57 - 1.15 = 39.41.
    EXPECT_NEAR(info.RealHeight(TGPRectF {0, 0, 100, 0.5f * ls}), ls - info.ExtLeading(), 1e-4);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {5, 5, 10, 2.5f * ls});
    // A path is measured by its extent: 2.5 lines high counts as three.
    EXPECT_NEAR(info.RealHeight(&path), 3 * ls - info.ExtLeading(), 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Logical font

TEST(FontInfo, LogFontHoldsTheTenthMillimetreHeightAndTheAnsiFaceName)
{
    // The letter outside ASCII shows the conversion of the name to one byte per character; the
    // expected byte is 0xC4.
    TGPFontInfo info(QStringLiteral("Schrift Ä"), 10, 0xFF000000u);
    info.SetBold(true);
    info.SetItalic(true);
    info.SetUnderline(true);
    const LOGFONTA logfont = info.GetLogFont();
    // 35.28 rounds to 35. In a logical font a negative height means the em height, a positive one
    // the cell height.
    EXPECT_EQ(logfont.lfHeight, -35);
    EXPECT_EQ(logfont.lfWidth, 0);
    EXPECT_EQ(logfont.lfWeight, 700);
    EXPECT_EQ(logfont.lfItalic, 1);
    // Underline was set above but is not passed on to the logical font.
    EXPECT_EQ(logfont.lfUnderline, 0);
    EXPECT_EQ(logfont.lfStrikeOut, 0);
    EXPECT_EQ(logfont.lfCharSet, 1);
    EXPECT_EQ(logfont.lfOutPrecision, 4);
    EXPECT_EQ(logfont.lfClipPrecision, 0);
    EXPECT_EQ(logfont.lfQuality, 0);
    EXPECT_EQ(logfont.lfPitchAndFamily, 2);
    EXPECT_EQ(std::strcmp(logfont.lfFaceName.data(), "Schrift \xC4"), 0);
}

TEST(FontInfo, LogFontHeightRoundsHalvesToEven)
{
    // 8.5 points are 29.98 tenths, 18 points 63.5 (to 64), 9 points 31.75 (to 32).
    TGPFontInfo info;
    info.SetSize(18);
    // 18 * 254 / 72 is exactly 63.5, and the even neighbour is 64.
    EXPECT_EQ(info.GetLogFont().lfHeight, -64);
    info.SetSize(9);
    EXPECT_EQ(info.GetLogFont().lfHeight, -32);
    // Without bold the weight is 400, against 700 in the case before.
    EXPECT_EQ(info.GetLogFont().lfWeight, 400);
}

TEST(FontInfo, LogFontCutsALongFaceNameToThirtyOneCharacters)
{
    const TGPFontInfo info(QString(40, QLatin1Char('N')), 10, 0xFF000000u);
    const LOGFONTA logfont = info.GetLogFont();
    // The face name field has 32 bytes, so 31 characters fit with the terminating zero, which
    // strlen depends on.
    EXPECT_EQ(std::strlen(logfont.lfFaceName.data()), 31u);
}

// ---------------------------------------------------------------------------------------------
// Style names and the nearest style

struct StyleNameCase
{
    // Bits as in GDI+: 1 bold, 2 italic, 4 underline, 8 strike-out.
    int32_t style;
    const char *name;
};

class FontStyleNameTest : public ::testing::TestWithParam<StyleNameCase>
{
};

TEST_P(FontStyleNameTest, IsGerman)
{
    QString name;
    FontStyleName(GetParam().style, name);
    EXPECT_EQ(name, QString::fromUtf8(GetParam().name));
}

// Bold with underline (5) has no name of its own and falls back to "Standard", as does the invalid
// value -1.
INSTANTIATE_TEST_SUITE_P(All,
                         FontStyleNameTest,
                         ::testing::Values(StyleNameCase {0, "Standard"},
                                           StyleNameCase {1, "Fett"},
                                           StyleNameCase {2, "Kursiv"},
                                           StyleNameCase {3, "Fett Kursiv"},
                                           StyleNameCase {4, "Unterstrichen"},
                                           StyleNameCase {5, "Standard"},
                                           StyleNameCase {8, "Durchgestrichen"},
                                           StyleNameCase {-1, "Standard"}));

TEST(FontStyleNames, FillTheFourStylesWithTheirNumbers)
{
    TStrings strings;
    // An entry from before, which the filling must remove: four entries are expected, not five.
    strings.Add(QStringLiteral("alt"));
    FillFontStyleNames(strings);
    ASSERT_EQ(strings.Count(), 4);
    const char *names[] = {"Standard", "Fett", "Kursiv", "Fett Kursiv"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strings.Strings(i), QString::fromLatin1(names[i]));
        // The object slot carries the style number itself cast to a pointer, so it must never be
        // dereferenced or freed.
        EXPECT_EQ(reinterpret_cast<intptr_t>(strings.Objects(i)), i);
    }
}

struct NearestCase
{
    int32_t asked;
    int32_t expected;
};

class NearestFontStyleTest : public ::testing::TestWithParam<NearestCase>
{
};

// A family without faces has none of the styles, so each asked style ends at the one taken
// untested.
TEST_P(NearestFontStyleTest, FallsBackToTheLastAlternativeWhenNothingIsThere)
{
    // Constructed without a name, so there is no face behind it.
    TGPFontFamily empty;
    EXPECT_EQ(NearestFontStyle(&empty, GetParam().asked), GetParam().expected);
}

// 0 and 3 end at each other, and so do 1 and 2. The underline bit in 7 does not matter for the
// outcome, which is the same as for 3.
INSTANTIATE_TEST_SUITE_P(Table,
                         NearestFontStyleTest,
                         ::testing::Values(NearestCase {0, 3},
                                           NearestCase {1, 2},
                                           NearestCase {2, 1},
                                           NearestCase {3, 0},
                                           NearestCase {7, 0}));

TEST(NearestFontStyle, KeepsAStyleTheFamilyHas)
{
    TGPFontFamily family(QStringLiteral("Liberation Serif"));
    // The four styles 0 to 3 are the combinations of bold and italic, and each must come back
    // unchanged.
    for (int32_t style = 0; style <= 3; ++style)
        EXPECT_EQ(NearestFontStyle(&family, style), style);
}

// ---------------------------------------------------------------------------------------------
// Stored form: the font record of the documents (name, size as a float, bold and italic, colour)

QByteArray WriteRecord(const TGPFontInfo &info)
{
    // The inner scope ends the buffered writer before the bytes are taken, so nothing is still
    // waiting in its buffer.
    TMemoryStream stream;
    {
        TWriter writer(stream, DataStreamBufferSize);
        writer.WriteString(info.Name());
        writer.WriteFloat(info.Size());
        WriteFontStyle(writer, info.Style());
        // Widened from an unsigned value, so a colour with the top bit set is stored as a positive
        // number.
        writer.WriteInteger(static_cast<int64_t>(info.Color()));
    }
    return stream.Bytes();
}

TEST(FontInfoStoredForm, RoundTripsByteForByteUnderTheWindowsName)
{
    // The alpha of 0x80 sets the top bit of the colour, which a signed 32-bit path would turn
    // negative. The size 11.5 is exact as a float and so survives the round trip.
    TGPFontInfo original(QStringLiteral("Times New Roman"), 11.5f, 0x80123456u);
    original.SetStyle(TFontStyles {fsBold, fsItalic});
    const QByteArray bytes = WriteRecord(original);
    EXPECT_TRUE(bytes.contains("Times New Roman"));
    EXPECT_FALSE(bytes.contains("Liberation"));

    TMemoryStream stream(bytes);
    TGPFontInfo read;
    {
        TReader reader(stream, DataStreamBufferSize);
        // The fields have no labels, so they must be read in exactly the order in which
        // WriteRecord puts them.
        read.SetName(reader.ReadString());
        read.SetSize(reader.ReadSingle());
        read.SetStyle(ReadFontStyle(reader));
        read.SetColor(static_cast<uint32_t>(reader.ReadInt64()));
    }
    // Writing the read description again and comparing bytes covers every stored field at once.
    EXPECT_EQ(WriteRecord(read), bytes);
}

} // namespace
} // namespace opv

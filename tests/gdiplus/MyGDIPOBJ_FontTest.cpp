/*
 * Checks font families, fonts, font collections and string formats against the tables of installed
 * font files and against fixed numbers. Family metrics come first, because the later font heights
 * are built on them: an em size is converted to pixels or page units and multiplied by line
 * spacing over em height, 2355 / 2048 for Arial. Many tests also follow the status an object
 * stores. For families and string formats GetLastStatus hands the status over and resets it to Ok,
 * so the order of calls and reads is part of what is tested. The Liberation and DejaVu families
 * must be installed, while the Nimbus Sans test skips itself when its fonts are absent.
 */
#include "gdiplus/MyGDIPOBJ_Font.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "support/TrueTypeTables.h"

#include "base/Rounding.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace opv {
namespace {

using test::TrueTypeTables;

// ---------------------------------------------------------------------------------------------
// Metrics in design units, against the font files' own tables.

struct FontMetricsCase
{
    const char *familyName;
    const char *file;
};

// Googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. With it a failing case is reported by family name instead of as raw bytes.
void PrintTo(const FontMetricsCase &c, std::ostream *os)
{
    *os << c.familyName;
}

class FamilyMetricsTest : public ::testing::TestWithParam<FontMetricsCase>
{
};

TEST_P(FamilyMetricsTest, ComeFromTheFontTables)
{
    const TrueTypeTables tables(QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(tables.IsValid());
    // The name may be an alias: "Arial" is looked up here while the expected numbers are read from
    // the Liberation Sans file, so the alias and the metrics are checked in one go.
    TGPFontFamily family(QString::fromLatin1(GetParam().familyName));
    ASSERT_EQ(family.GetLastStatus(), Ok);
    // The external leading is the part of the hhea line gap that the Windows cell has not already
    // used up. The hhea descender is negative, so subtracting it gives the full hhea height. A
    // cell taller than that height plus the gap would give a negative result, which is cut to 0 so
    // that lines never move closer than the cell height.
    const int externalLeading
        = std::max(0,
                   tables.HheaLineGap()
                       - ((tables.WinAscent() + tables.WinDescent())
                          - (tables.HheaAscender() - tables.HheaDescender())));
    EXPECT_EQ(family.GetEmHeight(FontStyleRegular), tables.UnitsPerEm());
    EXPECT_EQ(family.GetCellAscent(FontStyleRegular), tables.WinAscent());
    EXPECT_EQ(family.GetCellDescent(FontStyleRegular), tables.WinDescent());
    EXPECT_EQ(family.GetLineSpacing(FontStyleRegular),
              tables.WinAscent() + tables.WinDescent() + externalLeading);
    // Successful getters must leave the status at Ok, because a failing one would store its error
    // here even if the numbers happened to match.
    EXPECT_EQ(family.GetLastStatus(), Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Liberation,
    FamilyMetricsTest,
    ::testing::Values(FontMetricsCase {"Liberation Sans", test::LiberationSansPath},
                      FontMetricsCase {"Arial", test::LiberationSansPath},
                      FontMetricsCase {"Times New Roman", test::LiberationSerifPath},
                      FontMetricsCase {"Courier New", test::LiberationMonoPath}));

// The metric-compatible faces give the values the platform reports for the originals.
TEST(FamilyMetrics, MatchTheWindowsFacesTheyStandFor)
{
    // These numbers are fixed on purpose and not read from the file, so a replaced font file shows
    // up here. For Arial 1854 + 434 = 2288, and a leading of 67 brings the line spacing to 2355.
    TGPFontFamily arial(QStringLiteral("Arial"));
    EXPECT_EQ(arial.GetEmHeight(FontStyleRegular), 2048);
    EXPECT_EQ(arial.GetCellAscent(FontStyleRegular), 1854);
    EXPECT_EQ(arial.GetCellDescent(FontStyleRegular), 434);
    EXPECT_EQ(arial.GetLineSpacing(FontStyleRegular), 2355);
    TGPFontFamily courier(QStringLiteral("Courier New"));
    // This face has no external leading: its ascent of 1705 and descent of 615 already add up to
    // 2320.
    EXPECT_EQ(courier.GetLineSpacing(FontStyleRegular), 2320);
}

TEST(FamilyMetrics, BoldComesFromTheBoldFace)
{
    const TrueTypeTables tables(QString::fromLatin1(test::LiberationSansBoldPath));
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    EXPECT_EQ(family.GetCellAscent(FontStyleBold), tables.WinAscent());
    // Underline has no face of its own. The extra bit must be ignored when the face is chosen, so
    // bold with underline still reads the bold file.
    EXPECT_EQ(family.GetCellDescent(FontStyleBold | FontStyleUnderline), tables.WinDescent());
}

// A family installed under several foundry tags and as Type 1 files besides: every style's face
// is that of its own OpenType file, so its glyph numbers, advances and outlines agree with it.
TEST(FamilyMetrics, EveryStyleComesFromItsOwnFile)
{
    TGPFontFamily family(QStringLiteral("Nimbus Sans"));
    // Both conditions are needed: the family is found by name, but the expected values are read
    // straight from the file at this path.
    if (!family.IsAvailable() || !QFile::exists(QString::fromLatin1(test::NimbusSansCffPath)))
        GTEST_SKIP() << "no CFF family installed";
    const struct
    {
        int32_t Style;
        const char *Name;
    } faces[] = {{FontStyleRegular, "Regular"},
                 {FontStyleBold, "Bold"},
                 {FontStyleItalic, "Italic"},
                 {FontStyleBoldItalic, "BoldItalic"}};
    for (const auto &c : faces) {
        // The paths differ in the style name alone, so replacing "Regular" gives the file of each
        // style. The path constant must therefore contain that word.
        const QString file = QString::fromLatin1(test::NimbusSansCffPath)
                                 .replace(QLatin1String("Regular"), QLatin1String(c.Name));
        const TrueTypeTables tables(file);
        ASSERT_TRUE(tables.IsValid()) << file.toStdString();
        // These are assertions and not expectations because the face pointer is dereferenced
        // below.
        ASSERT_TRUE(family.IsStyleAvailable(c.Style)) << c.Name;
        const TGPFontFace *face = family.Face(c.Style);
        ASSERT_TRUE(face && face->IsValid()) << c.Name;
        // A simulated style would be derived from another face, and its outlines and advances
        // could not match the style's own file.
        EXPECT_FALSE(face->simulatedBold || face->simulatedItalic) << c.Name;
        EXPECT_EQ(face->cellAscent, tables.WinAscent()) << c.Name;
        // Iterating over the literal also visits its terminating null character, which is no glyph
        // to compare, hence the break.
        for (char16_t ch : u"VAgO1") {
            if (ch == 0)
                break;
            const quint32 glyph = face->GlyphOf(ch);
            // The glyph number comes first because it is the key to the two checks after it: a
            // number from a different file would select another letter's advance and outline.
            EXPECT_EQ(int(glyph), tables.Glyph(ch)) << c.Name << " " << char(ch);
            EXPECT_EQ(face->DesignAdvance(glyph), tables.Advance(ch)) << c.Name << " " << char(ch);
            // The outline's left edge is a floating-point value while the table holds whole design
            // units, so half a unit of difference is allowed.
            EXPECT_NEAR(face->DesignOutline(glyph).boundingRect().left(),
                        tables.LeftSideBearing(ch), 0.5)
                << c.Name << " " << char(ch);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Families by name.

struct AliasCase
{
    const char *requested;
    const char *resolved;
};

void PrintTo(const AliasCase &c, std::ostream *os)
{
    *os << c.requested;
}

class FamilyLookupTest : public ::testing::TestWithParam<AliasCase>
{
};

TEST_P(FamilyLookupTest, ResolvesToTheInstalledFamily)
{
    TGPFontFamily family(QString::fromLatin1(GetParam().requested));
    EXPECT_EQ(family.GetLastStatus(), Ok);
    ASSERT_TRUE(family.IsAvailable());
    QString name;
    EXPECT_EQ(family.GetFamilyName(name), Ok);
    // The object reports the family it resolved to, not the name asked for: "ARIAL" gives
    // "Liberation Sans", and "liberation serif" comes back in its installed spelling. Code that
    // saves the name and reads it back will therefore not see the alias again.
    EXPECT_EQ(name, QString::fromLatin1(GetParam().resolved));
    EXPECT_EQ(family.FamilyName(), QString::fromLatin1(GetParam().resolved));
}

// The cases cover three kinds of lookup: aliases for absent families, names in a different letter
// case, and an installed name that must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Names,
                         FamilyLookupTest,
                         ::testing::Values(AliasCase {"Arial", "Liberation Sans"},
                                           AliasCase {"ARIAL", "Liberation Sans"},
                                           AliasCase {"Times New Roman", "Liberation Serif"},
                                           AliasCase {"Courier New", "Liberation Mono"},
                                           AliasCase {"Tahoma", "DejaVu Sans"},
                                           AliasCase {"Verdana", "DejaVu Sans"},
                                           AliasCase {"liberation serif", "Liberation Serif"},
                                           AliasCase {"DejaVu Sans Mono", "DejaVu Sans Mono"}));

TEST(FamilyLookup, UnknownNameFailsWithFamilyNotFound)
{
    for (const char *name : {"Gibt es nicht", "", "Arial Narrow Condensed Nonsense"}) {
        TGPFontFamily family {QString::fromLatin1(name)};
        EXPECT_FALSE(family.IsAvailable()) << name;
        // Reading the status clears it, so the first read gives the lookup failure and the next
        // one Ok. Swapping the checks or adding a read before them would break the test.
        EXPECT_EQ(family.GetLastStatus(), FontFamilyNotFound) << name;
        EXPECT_EQ(family.GetLastStatus(), Ok) << name;
        // A getter on a family without a font returns 0 and stores a new status, InvalidParameter,
        // which is no longer the original FontFamilyNotFound.
        EXPECT_EQ(family.GetEmHeight(FontStyleRegular), 0);
        EXPECT_EQ(family.GetLastStatus(), InvalidParameter);
    }
}

TEST(FamilyLookup, GenericFamiliesAreSharedAndResolved)
{
    // Comparing the pointers proves that both calls return one shared object. It is not the
    // caller's to delete, unlike the result of Clone.
    EXPECT_EQ(TGPFontFamily::GenericSansSerif(), TGPFontFamily::GenericSansSerif());
    EXPECT_EQ(TGPFontFamily::GenericSansSerif()->FamilyName(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(TGPFontFamily::GenericSerif()->FamilyName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(TGPFontFamily::GenericMonospace()->FamilyName(), QStringLiteral("Liberation Mono"));
}

TEST(FamilyLookup, CloneCarriesTheStoredStatus)
{
    TGPFontFamily missing(QStringLiteral("Gibt es nicht"));
    // The status of the source has not been read yet, so the lookup failure is still stored and
    // goes over to the clone. A GetLastStatus call before this line would clear it.
    std::unique_ptr<TGPFontFamily> clone(missing.Clone());
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->IsAvailable());
    EXPECT_EQ(clone->GetLastStatus(), FontFamilyNotFound);

    TGPFontFamily arial(QStringLiteral("Arial"));
    std::unique_ptr<TGPFontFamily> copy(arial.Clone());
    EXPECT_EQ(copy->FamilyName(), QStringLiteral("Liberation Sans"));
    // The copy must carry the font itself and not just the name, so a metric is read through it as
    // well.
    EXPECT_EQ(copy->GetLineSpacing(FontStyleRegular), 2355);
}

TEST(FamilyLookup, StylesOfAnInstalledFamilyAreAvailable)
{
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    // The last entry has neither bold nor italic, only decorations, and must be accepted like the
    // regular style.
    for (int32_t style : std::initializer_list<int32_t> {FontStyleRegular, FontStyleBold,
                                                         FontStyleItalic, FontStyleBoldItalic,
                                                         FontStyleUnderline | FontStyleStrikeout})
        EXPECT_TRUE(family.IsStyleAvailable(style)) << style;
    // A default-constructed family refers to no font, so even the regular style is missing.
    TGPFontFamily empty;
    EXPECT_FALSE(empty.IsStyleAvailable(FontStyleRegular));
}

// ---------------------------------------------------------------------------------------------
// Fonts.

TEST(Font, UnknownFamilyNameFallsBackToTheGenericSansSerif)
{
    // A font built from a name is more forgiving than a family built from one. The same unknown
    // name makes TGPFontFamily fail, whereas here the generic sans serif steps in, the status is
    // Ok, and the requested size, style and unit are kept.
    TGPFont font(QStringLiteral("Gibt es nicht"), 12, FontStyleBold, UnitPoint);
    EXPECT_TRUE(font.IsAvailable());
    EXPECT_EQ(font.GetLastStatus(), Ok);
    EXPECT_EQ(font.Family().FamilyName(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.GetStyle(), FontStyleBold);
    EXPECT_FLOAT_EQ(font.GetSize(), 12.0f);
    EXPECT_EQ(font.GetUnit(), UnitPoint);
}

// Despite the name, valid combinations are listed too. The expected status also decides whether
// the font must be available.
struct BadFontCase
{
    float emSize;
    Unit_ unit;
    Status expected;
};

class FontArgumentsTest : public ::testing::TestWithParam<BadFontCase>
{
};

TEST_P(FontArgumentsTest, AreCheckedAsTheFlatApiChecksThem)
{
    TGPFontFamily family(QStringLiteral("Arial"));
    TGPFont font(&family, GetParam().emSize, FontStyleRegular, GetParam().unit);
    EXPECT_EQ(font.GetLastStatus(), GetParam().expected);
    EXPECT_EQ(font.IsAvailable(), GetParam().expected == Ok);
}

// The size must be above zero but may be a fraction, as 0.5 millimetres shows. UnitWorld is
// accepted for a font, while UnitDisplay and a value outside the enumeration are refused.
INSTANTIATE_TEST_SUITE_P(Values,
                         FontArgumentsTest,
                         ::testing::Values(BadFontCase {10, UnitPoint, Ok},
                                           BadFontCase {10, UnitWorld, Ok},
                                           BadFontCase {0.5f, UnitMillimeter, Ok},
                                           BadFontCase {0, UnitPoint, InvalidParameter},
                                           BadFontCase {-3, UnitPixel, InvalidParameter},
                                           BadFontCase {10, UnitDisplay, InvalidParameter},
                                           BadFontCase {10, static_cast<Unit_>(9),
                                                        InvalidParameter}));

TEST(Font, AbsentOrEmptyFamilyIsInvalid)
{
    TGPFont none(static_cast<const TGPFontFamily *>(nullptr), 10);
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    TGPFontFamily empty;
    // A family object that exists but holds no font is refused in the same way as a null pointer.
    TGPFont fromEmpty(&empty, 10);
    EXPECT_EQ(fromEmpty.GetLastStatus(), InvalidParameter);
    // A failed font answers with 0 instead of a stored size, and the status after the call is
    // InvalidParameter again.
    EXPECT_EQ(fromEmpty.GetSize(), 0.0f);
    EXPECT_EQ(fromEmpty.GetLastStatus(), InvalidParameter);
    TGPFontFamily target;
    EXPECT_EQ(fromEmpty.GetFamily(&target), InvalidParameter);
    // The failure is reported twice, by the return value and in the target. Code that looks only
    // at the family it passed in still sees that it was not filled.
    EXPECT_EQ(target.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(fromEmpty.GetFamily(nullptr), InvalidParameter);
}

struct PlatformFontCase
{
    double pointSize;
    int pixelSize; // 0: by points
    bool bold, italic, underline, strikeOut;
    // The factor also selects the unit. At exactly 1 the font is expected in whole pixels, at 2
    // and 0.1 in UnitMillimeter with a size of points x 254 / 72 x factor. For 9 points and 0.1
    // that is 3.175.
    double faktor;
    float emSize;
    Unit_ unit;
    int32_t style;
};

class FontFromPlatformTest : public ::testing::TestWithParam<PlatformFontCase>
{
};

TEST_P(FontFromPlatformTest, TakesSizeUnitAndStyle)
{
    const PlatformFontCase &c = GetParam();
    QFont platform(QStringLiteral("Arial"));
    // QFont holds either a pixel size or a point size, and each setter replaces the other. Only
    // one may be called, and a case given in pixels has a point size of 0, which QFont does not
    // accept.
    if (c.pixelSize > 0)
        platform.setPixelSize(c.pixelSize);
    else
        platform.setPointSizeF(c.pointSize);
    platform.setBold(c.bold);
    platform.setItalic(c.italic);
    platform.setUnderline(c.underline);
    platform.setStrikeOut(c.strikeOut);
    TGPFont font(platform, c.faktor);
    EXPECT_EQ(font.GetLastStatus(), Ok);
    EXPECT_NEAR(font.GetSize(), c.emSize, 1e-4);
    EXPECT_EQ(font.GetUnit(), c.unit);
    // Bold and italic come through, but underline and strikeout are dropped: the case with bold,
    // underline and strikeout expects FontStyleBold alone.
    EXPECT_EQ(font.GetStyle(), c.style);
    EXPECT_EQ(font.Family().FamilyName(), QStringLiteral("Liberation Sans"));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes,
    FontFromPlatformTest,
    ::testing::Values(
        // 10 x 254 / 72 x 2
        PlatformFontCase {10, 0, false, false, false, false, 2, 70.555557f, UnitMillimeter, 0},
        // a 10-point font is 13 pixels high at 96 dpi
        PlatformFontCase {10, 0, false, false, false, false, 1, 13, UnitPixel, 0},
        PlatformFontCase {0, 13, false, false, false, false, 1, 13, UnitPixel, 0},
        PlatformFontCase {12, 0, true, false, true, true, 1, 16, UnitPixel, FontStyleBold},
        PlatformFontCase {9, 0, true, true, false, false, 0.1, 3.175f, UnitMillimeter,
                          FontStyleBoldItalic}));

TEST(Font, PlatformStyleKeepsBoldAndItalicOnly)
{
    // The conversion is checked directly with a set of three styles, two of which have to
    // disappear. An empty set must give the regular style.
    EXPECT_EQ(GPFontStyleOf(TFontStyles {fsBold, fsUnderline, fsStrikeOut}), FontStyleBold);
    EXPECT_EQ(GPFontStyleOf(TFontStyles {fsItalic}), FontStyleItalic);
    EXPECT_EQ(GPFontStyleOf(TFontStyles {}), FontStyleRegular);
}

struct FontHeightCase
{
    float emSize;
    Unit_ unit;
    float dpi;
    // The em size converted to device pixels by hand, so that the test does not rely on the
    // conversion it checks. 12 points at 96 dpi are 12 x 96 / 72 = 16.
    double emPixels;
};

class FontHeightTest : public ::testing::TestWithParam<FontHeightCase>
{
};

// The height is the line spacing: em size in pixels x line spacing / em height.
TEST_P(FontHeightTest, IsTheLineSpacingAtTheResolution)
{
    const TrueTypeTables tables(QString::fromLatin1(test::LiberationSansPath));
    const double lineSpacing = 2355.0; // Arial's line spacing in design units
    TGPFont font(QStringLiteral("Arial"), GetParam().emSize, FontStyleRegular, GetParam().unit);
    EXPECT_NEAR(font.GetHeight(GetParam().dpi),
                GetParam().emPixels * lineSpacing / tables.UnitsPerEm(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Units,
                         FontHeightTest,
                         ::testing::Values(FontHeightCase {100, UnitPixel, 96, 100},
                                           FontHeightCase {100, UnitWorld, 300, 100},
                                           FontHeightCase {12, UnitPoint, 96, 16},
                                           FontHeightCase {12, UnitPoint, 600, 100},
                                           FontHeightCase {1, UnitInch, 72, 72},
                                           FontHeightCase {150, UnitDocument, 600, 300},
                                           FontHeightCase {25.4f, UnitMillimeter, 96, 96}));

// On a surface the height is in the page unit: a 12-point font is 12 x 25.4 / 72 mm high (times
// the line spacing over the em height) whatever the device's resolution.
TEST(Font, HeightOnASurfaceIsInItsPageUnit)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&image);
    const double spacing = 2355.0 / 2048;
    TGPFont points(QStringLiteral("Arial"), 12, FontStyleRegular, UnitPoint);
    TGPFont world(QStringLiteral("Arial"), 10, FontStyleRegular, UnitWorld);
    ASSERT_EQ(graphics.SetPageUnit(UnitMillimeter), Ok);
    EXPECT_NEAR(points.GetHeight(&graphics), 12 * 25.4 / 72 * spacing, 1e-4);
    // A size in world units is not converted to the page unit. The 10 is taken as it stands, so
    // the height is about 11.5 whether the page counts millimetres or anything else.
    EXPECT_NEAR(world.GetHeight(&graphics), 10 * spacing, 1e-4);
    // At a page scale of 0.5 each page unit covers half the length, so a font of fixed physical
    // size is twice as many units high.
    ASSERT_EQ(graphics.SetPageScale(0.5f), Ok);
    EXPECT_NEAR(points.GetHeight(&graphics), 2 * 12 * 25.4 / 72 * spacing, 1e-4);
    // Unit and scale both have to be set back, since the scale of 0.5 would otherwise still double
    // the result. In pixels the height depends on the resolution for the first time in this test.
    ASSERT_EQ(graphics.SetPageUnit(UnitPixel), Ok);
    ASSERT_EQ(graphics.SetPageScale(1), Ok);
    EXPECT_NEAR(points.GetHeight(&graphics), 12 * graphics.GetDpiY() / 72 * spacing, 1e-3);
    // Without a surface the height is in pixels at 96 dpi, where 12 points give an em of 16.
    EXPECT_NEAR(points.GetHeight(static_cast<TGPGraphics *>(nullptr)), 16 * spacing, 1e-4);
    EXPECT_EQ(points.GetLastStatus(), Ok);
}

// The resolution of a printer, never painted on: the surface takes its resolution and kind.
class TPrinterResolution : public QPaintDevice
{
public:
    explicit TPrinterResolution(int dpi)
        : FDpi(dpi)
    {
    }
    // This value marks the device as a printer, which the surface later reports through IsPrinter.
    int devType() const override { return QInternal::Printer; }
    // Without a paint engine no QPainter can be started on this object. It may be asked for its
    // metrics but never drawn to.
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // Logical and physical resolution are the same in both directions, so it does not
            // matter which of them the surface asks for.
            return FDpi;
        case PdmDevicePixelRatio:
        // Qt expects the scaled ratio multiplied by its own fixed factor and divides by it again.
        // Returning a plain 1 for both metrics would be read as a ratio close to zero.
        case PdmDevicePixelRatioScaled:
            return metric == PdmDevicePixelRatio ? 1 : int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            // The remaining metrics, such as width and height, get an arbitrary size above zero so
            // that the device does not look empty.
            return 1000;
        }
    }

private:
    int FDpi;
};

struct HeightDevice
{
    // Joined with the unit's name to form the test name, so it may hold letters and digits only.
    const char *name;
    bool printer;
    int dpi;
};

struct HeightUnit
{
    const char *name;
    Unit_ unit;
    // How many of these units make an inch. The two columns differ for the display unit alone,
    // which is the device's own pixel on a screen but 1/100 inch on a printer. 0 stands for the
    // device's resolution in both.
    double perInchOnScreen; // 0: the device's resolution
    double perInchOnPrinter;
};

class FontHeightOnDeviceTest : public ::testing::TestWithParam<std::tuple<HeightDevice, HeightUnit>>
{
};

// A 12-point line is 12/72 inch times the line spacing over the em height in every page unit;
// the display unit is a pixel on a screen and 1/100 inch on a printer. Measuring a line of text
// gives the same height.
TEST_P(FontHeightOnDeviceTest, IsTheLineInThePageUnit)
{
    const auto &[device, unit] = GetParam();
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    // QImage stores whole dots per metre, so the value is rounded: 96 / 0.0254 = 3779.5 becomes
    // 3780. The resolution is checked below with a tolerance for that reason.
    image.setDotsPerMeterX(int(std::lround(device.dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(device.dpi / 0.0254)));
    // Declared before the graphics object, which is handed a pointer to it, so it is destroyed
    // after that object.
    TPrinterResolution printer(device.dpi);
    // The surface is the image in both cases. Passing the printer as the second argument changes
    // the kind of device, while a null pointer leaves the image to speak for itself.
    TGPGraphics graphics(&image, device.printer ? &printer : nullptr);
    ASSERT_EQ(graphics.GetLastStatus(), Ok);
    // These checks of the setup come first, because a wrong device kind or resolution would make
    // the height comparisons below meaningless.
    ASSERT_EQ(graphics.IsPrinter(), device.printer);
    ASSERT_NEAR(graphics.GetDpiY(), device.dpi, 0.5);
    ASSERT_EQ(graphics.SetPageUnit(unit.unit), Ok);

    const double perInch = device.printer ? unit.perInchOnPrinter : unit.perInchOnScreen;
    // The line is 12 / 72 x 2355 / 2048 = 0.19165 inch high. That gives 4.868 in millimetres,
    // 19.165 in display units on a printer and 114.99 in pixels at 600 dpi.
    const double expected = 12.0 / 72 * 2355.0 / 2048 * (perInch > 0 ? perInch : device.dpi);
    TGPFont font(QStringLiteral("Arial"), 12, FontStyleRegular, UnitPoint);
    EXPECT_NEAR(font.GetHeight(&graphics), expected, expected * 1e-4);

    TGPRectF box;
    // A length of -1 means the whole string, and the null format asks for default settings. The
    // text has no line break, so the height of the box is that of one line.
    ASSERT_EQ(
        graphics.MeasureString(QStringLiteral("Ag"), -1, &font, TGPPointF {0, 0}, nullptr, box),
        Ok);
    // The tolerance is ten times that of GetHeight, because this height comes out of text layout
    // and not directly from the metrics.
    EXPECT_NEAR(box.Height, expected, expected * 1e-3);
}

// Combine builds the product of both lists, four devices by six units, so 24 tests run. A new
// device or unit needs one line here and is then tested against the whole other list.
INSTANTIATE_TEST_SUITE_P(
    DeviceKindsAndUnits,
    FontHeightOnDeviceTest,
    ::testing::Combine(::testing::Values(HeightDevice {"Screen96", false, 96},
                                         HeightDevice {"Image600", false, 600},
                                         HeightDevice {"Printer600", true, 600},
                                         HeightDevice {"Printer300", true, 300}),
                       ::testing::Values(HeightUnit {"Display", UnitDisplay, 0, 100},
                                         HeightUnit {"Pixel", UnitPixel, 0, 0},
                                         HeightUnit {"Point", UnitPoint, 72, 72},
                                         HeightUnit {"Inch", UnitInch, 1, 1},
                                         HeightUnit {"Document", UnitDocument, 300, 300},
                                         HeightUnit {"Millimeter", UnitMillimeter, 25.4, 25.4})),
    [](const auto &info) {
        // Yields names such as "Printer600Display". They must be unique within the suite and free
        // of spaces and punctuation, or googletest rejects the registration.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST(Font, LogicalFontGivesTheCharacterHeightInDevicePixels)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre are 96 dpi.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    TGPGraphics graphics(&image);
    TGPFont font(QStringLiteral("Times New Roman"), 12, FontStyleBold | FontStyleUnderline,
                 UnitPoint);
    LOGFONTW logfont;
    ASSERT_EQ(font.GetLogFontW(&graphics, logfont), Ok);
    // The minus sign follows the LOGFONT convention: a negative height is the character height, a
    // positive one the cell height including internal leading. 12 points at 96 dpi give -16.
    EXPECT_EQ(logfont.lfHeight, -RoundInt(12 * graphics.GetDpiY() / 72));
    EXPECT_EQ(logfont.lfWeight, 700);
    EXPECT_EQ(logfont.lfUnderline, 1);
    EXPECT_EQ(logfont.lfItalic, 0);
    // The structure receives the name of the resolved family and not "Times New Roman", which the
    // font was created with.
    EXPECT_EQ(QString::fromUtf16(logfont.lfFaceName.data()), QStringLiteral("Liberation Serif"));
    LOGFONTA ansi;
    ASSERT_EQ(font.GetLogFontA(&graphics, ansi), Ok);
    EXPECT_STREQ(ansi.lfFaceName.data(), "Liberation Serif");
    // The surface supplies the resolution for the height, so the call cannot work without one. The
    // error is returned and stored in the font as well.
    EXPECT_EQ(font.GetLogFontW(nullptr, logfont), InvalidParameter);
    EXPECT_EQ(font.GetLastStatus(), InvalidParameter);
}

TEST(Font, CloneKeepsEverythingAndTheStoredStatus)
{
    TGPFont font(QStringLiteral("Times New Roman"), 7.5f, FontStyleItalic, UnitMillimeter);
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TGPFont> clone(font.Clone());
    EXPECT_EQ(clone->Family().FamilyName(), QStringLiteral("Liberation Serif"));
    EXPECT_FLOAT_EQ(clone->Size(), 7.5f);
    EXPECT_EQ(clone->FontUnit(), UnitMillimeter);
    EXPECT_EQ(clone->Style(), FontStyleItalic);
    TGPFontFamily family;
    EXPECT_EQ(clone->GetFamily(&family), Ok);
    EXPECT_EQ(family.FamilyName(), QStringLiteral("Liberation Serif"));

    TGPFont failed(QStringLiteral("Arial"), -1);
    // The failed font is cloned before its status is read, so the error is still there to be
    // copied.
    std::unique_ptr<TGPFont> failedClone(failed.Clone());
    EXPECT_FALSE(failedClone->IsAvailable());
    EXPECT_EQ(failedClone->GetLastStatus(), InvalidParameter);
}

TEST(Font, FromALogicalFontTakesTheCharacterHeight)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    LOGFONTW logfont;
    // A negative height is the character height and becomes the em size without its sign. 700 is
    // the weight of a bold font.
    logfont.lfHeight = -20;
    logfont.lfWeight = 700;
    logfont.lfItalic = 1;
    const QString face = QStringLiteral("Courier New");
    // The characters are copied without a terminating null, so the name ends where the untouched
    // rest of the array holds zeros. A shorter name written over this one would need its own
    // terminator.
    for (qsizetype i = 0; i < face.size(); ++i)
        logfont.lfFaceName[i] = face.at(i).unicode();
    TGPFont font(&painter, &logfont);
    EXPECT_EQ(font.GetLastStatus(), Ok);
    EXPECT_FLOAT_EQ(font.GetSize(), 20);
    // The height of a logical font is in the units of the device context, so the font is given in
    // world units and not in points.
    EXPECT_EQ(font.GetUnit(), UnitWorld);
    EXPECT_EQ(font.GetStyle(), FontStyleBoldItalic);
    EXPECT_EQ(font.Family().FamilyName(), QStringLiteral("Liberation Mono"));

    // A positive height is the cell: ascent + descent = 1705 + 615 of 2048 for this face.
    logfont.lfHeight = 2320;
    // The em size is the cell height x em height / (ascent + descent), here 2320 x 2048 / 2320 =
    // 2048. Taking 2320 as the em size would be the mistake this catches.
    TGPFont byCell(&painter, &logfont);
    EXPECT_NEAR(byCell.GetSize(), 2048, 1e-3);

    // The logical font is still valid here, so the missing painter alone causes the failure.
    TGPFont withoutDC(static_cast<QPainter *>(nullptr), &logfont);
    EXPECT_EQ(withoutDC.GetLastStatus(), InvalidParameter);
}

TEST(Font, FromADeviceContextTakesThePaintersFont)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QFont platform(QStringLiteral("Arial"));
    platform.setPixelSize(24);
    platform.setItalic(true);
    // The font has to be set on the painter before the TGPFont is built, since the constructor
    // reads the painter's current font.
    painter.setFont(platform);
    TGPFont font(&painter);
    EXPECT_EQ(font.GetLastStatus(), Ok);
    EXPECT_FLOAT_EQ(font.GetSize(), 24);
    EXPECT_EQ(font.GetStyle(), FontStyleItalic);
}

// ---------------------------------------------------------------------------------------------
// Font collections.

class ListedCollection : public TGPFontCollection
{
public:
    // Wraps a fixed list of names in a collection that starts with the status Ok. The base class
    // takes ownership of the native part through the unique_ptr. The tests then know the count and
    // order of the families without asking the system.
    explicit ListedCollection(const QStringList &families)
        : TGPFontCollection(
            std::make_unique<TGPNativeFontCollection>(TGPNativeFontCollection {families}), Ok)
    {
    }
};

TEST(FontCollection, WithoutHandleEveryCallFails)
{
    TGPFontCollection collection;
    EXPECT_EQ(collection.GetFamilyCount(), 0);
    EXPECT_EQ(collection.GetLastStatus(), InvalidParameter);
    TGPFontFamily family;
    // Starts at -1, a value no successful call returns, to show whether a call has written to it.
    int32_t found = -1;
    EXPECT_EQ(collection.GetFamilies(0, {&family}, found), InvalidParameter);
    EXPECT_EQ(found, -1); // rejected before anything is touched
    EXPECT_EQ(collection.GetFamilies(1, {}, found), InvalidParameter);
    // Here the arguments themselves are valid and just the handle is missing. The call therefore
    // gets past the argument check and sets the count to 0 before it fails.
    EXPECT_EQ(collection.GetFamilies(1, {&family}, found), InvalidParameter);
    EXPECT_EQ(found, 0);
}

TEST(FontCollection, CountReplacesTheLastStatus)
{
    ListedCollection collection({QStringLiteral("Liberation Sans")});
    TGPFontFamily family;
    int32_t found = 0;
    EXPECT_EQ(collection.GetFamilies(-1, {&family}, found), InvalidParameter);
    // The error of the rejected call is still stored at this point. The successful count
    // overwrites it with Ok, unlike a string format, where a later success leaves an unread error
    // in place.
    EXPECT_EQ(collection.GetFamilyCount(), 1);
    EXPECT_EQ(collection.GetLastStatus(), Ok);
}

TEST(FontCollection, FamiliesAreCopiedIntoTheCallersObjects)
{
    ListedCollection collection(
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans")});
    TGPFontFamily first;
    TGPFontFamily second;
    TGPFontFamily third;
    int32_t found = 0;
    // numSought beyond the array is limited to the array.
    EXPECT_EQ(collection.GetFamilies(1000000, {&first, &second, &third}, found), Ok);
    // Three objects were offered but the collection has two families. The count tells how many
    // were filled, and the third object stays without a font.
    EXPECT_EQ(found, 2);
    EXPECT_EQ(first.FamilyName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(second.FamilyName(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(third.IsAvailable());
    // A family looked up within a collection knows only the collection's families.
    TGPFontFamily inside(QStringLiteral("dejavu sans"), &collection);
    // The search ignores letter case within a collection too.
    EXPECT_TRUE(inside.IsAvailable());
    TGPFontFamily outside(QStringLiteral("Liberation Mono"), &collection);
    // Liberation Mono is installed, as other tests here rely on, but it is not in the list. The
    // lookup must not fall back to the system's fonts.
    EXPECT_EQ(outside.GetLastStatus(), FontFamilyNotFound);
}

// ---------------------------------------------------------------------------------------------
// String formats.

TEST(StringFormat, GenericFormatsAreSharedWithTheirPublishedSettings)
{
    // The generic formats are shared objects like the generic families. Changing one would change
    // it for its other users, so the tests that set flags work on a clone.
    TGPStringFormat *typographic = TGPStringFormat::GenericTypographic();
    EXPECT_EQ(typographic, TGPStringFormat::GenericTypographic());
    EXPECT_EQ(typographic->GetFormatFlags(), 0x6004);
    EXPECT_EQ(typographic->GetTrimming(), StringTrimmingNone);
    // The typographic property is held apart from the flags and cannot be read from
    // GetFormatFlags.
    EXPECT_TRUE(typographic->NativeFormat()->typographic);
    TGPStringFormat *generic = TGPStringFormat::GenericDefault();
    EXPECT_EQ(generic, TGPStringFormat::GenericDefault());
    EXPECT_EQ(generic->GetFormatFlags(), 0);
    EXPECT_EQ(generic->GetTrimming(), StringTrimmingCharacter);
    EXPECT_FALSE(generic->NativeFormat()->typographic);
    EXPECT_EQ(generic->GetHotkeyPrefix(), HotkeyPrefixNone);
    EXPECT_EQ(generic->GetAlignment(), StringAlignmentNear);
}

TEST(StringFormat, ACopyOfTheTypographicFormatStaysTypographicWithNewFlags)
{
    std::unique_ptr<TGPStringFormat> copy(TGPStringFormat::GenericTypographic()->Clone());
    ASSERT_TRUE(copy);
    // Setting flags replaces the whole value instead of adding to it, so NoClip is the only flag
    // left afterwards. The typographic property must survive this, which it could not if it were
    // derived from the flags.
    EXPECT_EQ(copy->SetFormatFlags(StringFormatFlagsNoClip), Ok);
    EXPECT_TRUE(copy->NativeFormat()->typographic);
    EXPECT_EQ(copy->GetFormatFlags(), StringFormatFlagsNoClip);
    // The copying constructor is a second way to copy besides Clone and has to carry the property
    // as well.
    TGPStringFormat copied(copy.get());
    EXPECT_TRUE(copied.NativeFormat()->typographic);
}

TEST(StringFormat, NewFormatTrimsByCharacter)
{
    TGPStringFormat format(StringFormatFlagsNoWrap, 0x0407);
    EXPECT_EQ(format.GetFormatFlags(), StringFormatFlagsNoWrap);
    EXPECT_EQ(format.GetTrimming(), StringTrimmingCharacter);
    // Giving a language to the constructor does not change the substitution method, which stays at
    // the user's setting until SetDigitSubstitution is called.
    EXPECT_EQ(format.GetDigitSubstitutionMethod(), StringDigitSubstituteUser);
    EXPECT_EQ(format.GetLastStatus(), Ok);
}

struct AlignmentsCase
{
    TAlignment alignment;
    TTextLayout layout;
    StringAlignment expectedAlignment;
    StringAlignment expectedLineAlignment;
};

class SetAlignmentsTest : public ::testing::TestWithParam<AlignmentsCase>
{
};

TEST_P(SetAlignmentsTest, MapsThePlatformAlignments)
{
    TGPStringFormat format;
    // The horizontal alignment goes to the alignment and the vertical layout to the line
    // alignment. Left and top become Near, right and bottom become Far.
    format.SetAlignments(GetParam().alignment, GetParam().layout);
    EXPECT_EQ(format.GetAlignment(), GetParam().expectedAlignment);
    EXPECT_EQ(format.GetLineAlignment(), GetParam().expectedLineAlignment);
}

// Both directions differ in the first and last case, so swapped arguments would be noticed. The
// middle case alone could not show that.
INSTANTIATE_TEST_SUITE_P(
    All,
    SetAlignmentsTest,
    ::testing::Values(
        AlignmentsCase {taCenter, tlBottom, StringAlignmentCenter, StringAlignmentFar},
        AlignmentsCase {taLeftJustify, tlTop, StringAlignmentNear, StringAlignmentNear},
        AlignmentsCase {taRightJustify, tlCenter, StringAlignmentFar, StringAlignmentCenter}));

TEST(StringFormat, TabStopsRoundTrip)
{
    TGPStringFormat format;
    const float stops[] = {150, 100, 100};
    // The first value is the offset before the first stop and is kept apart from the array, so the
    // count is 3 and not 4.
    EXPECT_EQ(format.SetTabStops(8, 3, stops), Ok);
    EXPECT_EQ(format.GetTabStopCount(), 3);
    float first = 0;
    float read[3] = {};
    EXPECT_EQ(format.GetTabStops(3, &first, read), Ok);
    EXPECT_FLOAT_EQ(first, 8);
    EXPECT_FLOAT_EQ(read[0], 150);
    EXPECT_FLOAT_EQ(read[2], 100);
    // The invalid calls come after a valid one on purpose: with three stops stored, the last check
    // can show that they are still there.
    EXPECT_EQ(format.SetTabStops(0, -1, stops), InvalidParameter);
    EXPECT_EQ(format.SetTabStops(0, 2, nullptr), InvalidParameter);
    EXPECT_EQ(format.GetTabStopCount(), 3); // a rejected call changes nothing
}

TEST(StringFormat, RejectsValuesOutsideTheEnumerations)
{
    TGPStringFormat format;
    // The casts build values just past the ends of the enumerations, and -1 below the start of the
    // third. The compiler accepts them, so the setters have to check the range at run time.
    EXPECT_EQ(format.SetAlignment(static_cast<StringAlignment>(3)), InvalidParameter);
    EXPECT_EQ(format.SetTrimming(static_cast<StringTrimming>(6)), InvalidParameter);
    EXPECT_EQ(format.SetHotkeyPrefix(static_cast<HotkeyPrefix>(-1)), InvalidParameter);
    // A pending error does not block later calls. This one succeeds and takes effect, yet its Ok
    // does not replace the stored failure.
    EXPECT_EQ(format.SetTrimming(StringTrimmingEllipsisPath), Ok);
    // The first failure is kept until read.
    EXPECT_EQ(format.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(format.GetLastStatus(), Ok);
    EXPECT_EQ(format.GetTrimming(), StringTrimmingEllipsisPath);
}

TEST(StringFormat, MeasurableRangesAreLimitedTo32)
{
    TGPStringFormat format;
    // One range more than the limit, so that the same array serves the rejected call with 33 and
    // the accepted one with 32.
    std::vector<TCharacterRange> ranges(33, TCharacterRange {0, 1});
    EXPECT_EQ(format.SetMeasurableCharacterRanges(33, ranges.data()), ValueOverflow);
    EXPECT_EQ(format.SetMeasurableCharacterRanges(32, ranges.data()), Ok);
    EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 32);
    // A count of 0 removes the ranges, and the pointer may then be null.
    EXPECT_EQ(format.SetMeasurableCharacterRanges(0, nullptr), Ok);
    EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 0);
}

TEST(StringFormat, DigitSubstitutionIsKept)
{
    TGPStringFormat format;
    // Language and method are set by one call but read back by two getters.
    EXPECT_EQ(format.SetDigitSubstitution(0x0401, StringDigitSubstituteNational), Ok);
    EXPECT_EQ(format.GetDigitSubstitutionLanguage(), 0x0401);
    EXPECT_EQ(format.GetDigitSubstitutionMethod(), StringDigitSubstituteNational);
}

TEST(StringFormat, CopyOfNothingHasNoHandle)
{
    TGPStringFormat copy(static_cast<const TGPStringFormat *>(nullptr));
    EXPECT_EQ(copy.GetLastStatus(), InvalidParameter);
    // A format without a handle cannot be cloned and gives a null pointer. A family or font
    // without a handle differs: its Clone returns an object that carries the error.
    EXPECT_EQ(copy.Clone(), nullptr);
    // The earlier status read does not leave the object usable: the failed Clone has
    // InvalidParameter reported again.
    EXPECT_EQ(copy.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(copy.SetAlignment(StringAlignmentFar), InvalidParameter);
}

TEST(StringFormat, CloneReplacesTheLastStatus)
{
    TGPStringFormat format;
    format.SetAlignment(static_cast<StringAlignment>(7));
    std::unique_ptr<TGPStringFormat> clone(format.Clone());
    ASSERT_TRUE(clone);
    // Clone stores its own success in the source and so wipes out the unread error, and the clone
    // starts with Ok. Families and fonts hand the stored error on instead, so the error of a
    // format must be read before it is cloned.
    EXPECT_EQ(format.GetLastStatus(), Ok);
    EXPECT_EQ(clone->GetLastStatus(), Ok);
}

} // namespace
} // namespace opv

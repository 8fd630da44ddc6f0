#include "graphics/FontStuff.h"

#include "base/SortList.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;

namespace {

TEST(FontLists, SortedUniqueScalableFamilies)
{
    const TStrings &names = FontNameList();
    ASSERT_GT(names.Count(), 0);
    for (int32_t i = 1; i < names.Count(); ++i) {
        EXPECT_LT(names.Strings(i - 1).compare(names.Strings(i), Qt::CaseInsensitive), 0)
            << names.Strings(i).toStdString();
        EXPECT_FALSE(names.Strings(i).startsWith(QLatin1Char('@')));
    }
    EXPECT_GE(names.IndexOf(QStringLiteral("Liberation Sans")), 0);
    EXPECT_EQ(FontFamilyList().Count(), names.Count());
}

struct ClassCase
{
    const char *Name;
    TFontFamily Family;
};

class FontClasses : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(FontClasses, ComeFromTheFontsOwnTables)
{
    EXPECT_EQ(FontFamilyOf(QString::fromLatin1(GetParam().Name)), GetParam().Family);
}

INSTANTIATE_TEST_SUITE_P(Installed,
                         FontClasses,
                         ::testing::Values(ClassCase {"Liberation Sans", ffSwiss},
                                           ClassCase {"liberation serif", ffRoman},
                                           ClassCase {"Liberation Mono", ffModern},
                                           ClassCase {"DejaVu Sans Mono", ffModern},
                                           ClassCase {"No Such Font Anywhere", ffDontCare}));

TEST(FontLists, FillingByClassAlwaysKeepsTheNamedFont)
{
    TStrings strings;
    strings.Add(QStringLiteral("alt"));
    FillFontFamilies(strings, TFontFamilies(), QStringLiteral("Liberation Mono"));
    ASSERT_EQ(strings.Count(), 1);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(FontFamilyOfObject(strings.Objects(0)), ffModern);

    FillFontFamilies(strings, TFontFamilies {ffRoman}, QString());
    ASSERT_GT(strings.Count(), 0);
    for (int32_t i = 0; i < strings.Count(); ++i)
        EXPECT_EQ(FontFamilyOfObject(strings.Objects(i)), ffRoman);
    EXPECT_GE(strings.IndexOf(QStringLiteral("Liberation Serif")), 0);
    EXPECT_LT(strings.IndexOf(QStringLiteral("Liberation Sans")), 0);
}

// Documents name Windows faces; the stand-ins of the alias table make them count as installed,
// classed as the face that draws them, while the name itself stays what the document says.
TEST(FontLists, WindowsFacesWithAnInstalledStandInCountAsInstalled)
{
    const struct
    {
        const char *Name;
        const char *StandIn;
        TFontFamily Family;
    } cases[] = {{"Arial", "Liberation Sans", ffSwiss},
                 {"Times New Roman", "Liberation Serif", ffRoman},
                 {"Courier New", "Liberation Mono", ffModern},
                 {"Tahoma", "DejaVu Sans", ffSwiss},
                 {"Verdana", "DejaVu Sans", ffSwiss}};
    const TStrings &names = FontNameList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromLatin1(c.Name);
        if (FontNameList().IndexOf(QString::fromLatin1(c.StandIn)) < 0)
            continue;
        const int32_t index = names.IndexOf(name);
        ASSERT_GE(index, 0);
        EXPECT_EQ(names.Strings(index), name);
        EXPECT_EQ(FontFamilyOf(name), c.Family);
        EXPECT_EQ(FontFamilyList().IndexOf(name), index);
        EXPECT_EQ(FontFamilyOfObject(FontFamilyList().Objects(index)), c.Family);

        TStrings strings;
        FillFontFamilies(strings, TFontFamilies {c.Family}, QString());
        EXPECT_GE(strings.IndexOf(name), 0);
    }
    // Still sorted and unique with the added names.
    for (int32_t i = 1; i < names.Count(); ++i)
        EXPECT_LT(names.Strings(i - 1).compare(names.Strings(i), Qt::CaseInsensitive), 0);
}

struct HeightCase
{
    double Points;
    TCanvasScaling Scaling;
    std::optional<int32_t> Height;
};

class CanvasHeights : public ::testing::TestWithParam<HeightCase>
{
};

TEST_P(CanvasHeights, AreCharacterHeightsInTheLogicalUnit)
{
    EXPECT_EQ(CanvasFontHeight(GetParam().Points, GetParam().Scaling), GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(Units,
                         CanvasHeights,
                         ::testing::Values(HeightCase {10, cscMM10, -35},
                                           HeightCase {10, cscMM100, -353},
                                           HeightCase {-12, cscMM10, -42},
                                           HeightCase {72, cscMM10, -254},
                                           HeightCase {10, cscDot, std::nullopt},
                                           HeightCase {10, cscMil, std::nullopt}));

TEST(CanvasFonts, TheCanvasTakesTheFontInItsUnit)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    SetCanvasFont(&painter, font, cscMM10);
    EXPECT_EQ(painter.font().pixelSize(), 35);
    EXPECT_TRUE(painter.font().bold());
    SetCanvasFontMM100(&painter, font);
    EXPECT_EQ(painter.font().pixelSize(), 353);
    SetCanvasFont(&painter, font, cscDot);
    EXPECT_EQ(painter.font().pointSize(), 10);
}

TEST(RotatedFonts, CarryTheAngleAndTheFontsAttributes)
{
    EXPECT_FALSE(CreateRotatedFont(nullptr, 900).has_value());
    QFont font(QStringLiteral("Default"));
    font.setPixelSize(20);
    font.setItalic(true);
    const auto logFont = CreateRotatedFont(&font, 450);
    ASSERT_TRUE(logFont.has_value());
    EXPECT_EQ(logFont->lfEscapement, 450);
    EXPECT_EQ(logFont->lfOrientation, 450);
    EXPECT_EQ(logFont->lfHeight, -20);
    EXPECT_EQ(logFont->lfWeight, 400);
    EXPECT_EQ(logFont->lfItalic, 1);
    EXPECT_EQ(QString::fromUtf16(logFont->lfFaceName.data()), QStringLiteral("MS Sans Serif"));
}

TEST(RotatedFonts, AHalfTurnedMappingTurnsTheAngleAndRestoringPutsTheFontBack)
{
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont previous(QStringLiteral("Liberation Serif"));
    painter.setFont(previous);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(30);
    const TRotatedFontSelection upright = SelectRotatedFont(&painter, font, 0x0000FF, 900);
    EXPECT_EQ(upright.Escapement, 900);
    EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));
    // Turned a quarter counter-clockwise: the text runs upward from (100, 100).
    RotatedTextOut(&painter, upright, 100, 100, QStringLiteral("HHHH"));
    RestoreRotatedFont(&painter, upright, 0x000000);
    EXPECT_EQ(painter.font().family(), previous.family());
    EXPECT_EQ(painter.pen().color(), QColor(0, 0, 0));
    painter.end();
    int darkAbove = 0, darkRight = 0;
    for (int d = 10; d < 60; ++d) {
        darkAbove += qGray(image.pixel(115, 100 - d)) < 128;
        darkRight += qGray(image.pixel(100 + d, 115)) < 128;
    }
    EXPECT_GT(darkAbove, 10);
    EXPECT_EQ(darkRight, 0);

    QPainter mirrored(&image);
    mirrored.setTransform(QTransform(-1, 0, 0, -1, 200, 200));
    EXPECT_EQ(SelectRotatedFont(&mirrored, font, 0, 2700).Escapement, 900);
}

} // namespace

/*
 * Checks a set of 16 by 16 pictures that stand for font family classes and are looked up by class
 * number. The set is shared state: a lookup gives a null image before loading and after freeing,
 * so the tests that load it also free it at their end. One test goes through the start and end of
 * the base units, the others load and free directly. Results are judged by single pixels, and the
 * last case draws an enlarged sheet when an artifacts folder is set.
 */
#include "controls/FontFamilyPictures.h"

#include "controls/StartUp.h"
#include "graphics/FontStuff.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace opv;

namespace {

// Looks at alpha alone, so the drawing colour is irrelevant. An alpha of 128 or less, such as a
// faint smoothed edge, counts as empty.
bool Inked(const QImage &picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y)) > 128;
}

int InkedPixels(const QImage &picture)
{
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += Inked(picture, x, y);
    return inked;
}

} // namespace

TEST(FontFamilyPictures, StartUpDrawsSevenDistinctPicturesAndTheEndFreesThem)
{
    // Has to come before StartBaseUnits, since it shows that nothing is loaded yet.
    EXPECT_TRUE(FontFamilyPicture(ffRoman).isNull());
    StartBaseUnits();
    // Holds copies of the raw pixel bytes. Two identical pictures would collapse into one entry,
    // so a size of 7 proves that all seven differ.
    std::set<QByteArray> pictures;
    for (int familyClass = ffDontCare; familyClass <= ffSymbol; ++familyClass) {
        const QImage picture = FontFamilyPicture(familyClass);
        ASSERT_EQ(picture.size(), QSize(16, 16)) << familyClass;
        // Together with the next check this bounds the ink to 21 to 127 of the 256 pixels, which
        // rules out an almost blank picture too.
        EXPECT_GT(InkedPixels(picture), 20) << familyClass;
        // A drawing, not a filled square.
        EXPECT_LT(InkedPixels(picture), 16 * 16 / 2) << familyClass;
        pictures.insert(
            QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 7u);
    EndBaseUnits();
    EXPECT_TRUE(FontFamilyPicture(ffSwiss).isNull());
}

TEST(FontFamilyPictures, NamesFollowTheClassesAndTheRestIsDontCare)
{
    // Classes 1 to 6 have names of their own; 7 and -1 lie just outside the range on either side
    // and must fall back like 0.
    const struct
    {
        int32_t FamilyClass;
        const char *Name;
    } cases[] = {
        {1, "BM_FONT_ROMAN"},    {2, "BM_FONT_SWISS"},      {3, "BM_FONT_MODERN"},
        {4, "BM_FONT_SCRIPT"},   {5, "BM_FONT_DECORATIVE"}, {6, "BM_FONT_SYMBOL"},
        {0, "BM_FONT_DONTCARE"}, {7, "BM_FONT_DONTCARE"},   {-1, "BM_FONT_DONTCARE"},
    };
    LoadFontFamilyPictures();
    for (const auto &item : cases) {
        EXPECT_EQ(FontFamilyPictureName(item.FamilyClass), QString::fromLatin1(item.Name));
        // For 7 and -1 the right side asks for ffDontCare, so the fallback has to yield the very
        // same picture, not just a filled one.
        EXPECT_EQ(FontFamilyPicture(item.FamilyClass),
                  FontFamilyPicture(item.FamilyClass >= 1 && item.FamilyClass <= 6
                                        ? item.FamilyClass
                                        : int32_t(ffDontCare)))
            << item.FamilyClass;
    }
    FreeFontFamilyPictures();
}

// The serif and the sans serif picture show the same T; only the serif one has feet.
TEST(FontFamilyPictures, RomanHasSerifsWhereSwissHasNone)
{
    LoadFontFamilyPictures();
    const QImage roman = FontFamilyPicture(ffRoman), swiss = FontFamilyPicture(ffSwiss);
    // (3, 2) and (12, 3) lie in the T's bar, (7, 8) in its upright.
    for (const QPoint stem : {QPoint(7, 8), QPoint(3, 2), QPoint(12, 3)}) {
        EXPECT_TRUE(Inked(roman, stem.x(), stem.y()));
        EXPECT_TRUE(Inked(swiss, stem.x(), stem.y()));
    }
    // The first two points flank the foot of the upright, the last two hang below the ends of the
    // bar.
    for (const QPoint serif : {QPoint(5, 13), QPoint(10, 13), QPoint(2, 5), QPoint(13, 5)}) {
        EXPECT_TRUE(Inked(roman, serif.x(), serif.y())) << serif.x() << "," << serif.y();
        EXPECT_FALSE(Inked(swiss, serif.x(), serif.y())) << serif.x() << "," << serif.y();
    }
    FreeFontFamilyPictures();
}

TEST(FontFamilyPictures, AListItemGetsItsPictureTwoPixelsInAndCentred)
{
    LoadFontFamilyPictures();
    // The item is 8 pixels higher than the picture, so centring leaves 4 above it. Picture pixel
    // (x, y) therefore lands on item pixel (2 + x, 4 + y).
    QImage item(60, 24, QImage::Format_ARGB32_Premultiplied);
    item.fill(Qt::white);
    {
        QPainter painter(&item);
        DrawFontFamilyPicture(painter, QRect(0, 0, 60, 24), ffSwiss);
    }
    // The T's bar lies in rows 2 and 3 and columns 2 to 13 of the picture.
    EXPECT_NE(item.pixel(2 + 2, 4 + 2), qRgb(255, 255, 255));
    // The neighbours just outside the bar must stay white, so a shift by a single pixel fails.
    EXPECT_EQ(item.pixel(2 + 2, 4 + 1), qRgb(255, 255, 255));
    EXPECT_EQ(item.pixel(2 + 1, 4 + 2), qRgb(255, 255, 255));
    EXPECT_NE(item.pixel(2 + 13, 4 + 3), qRgb(255, 255, 255));
    EXPECT_EQ(item.pixel(2 + 14, 4 + 3), qRgb(255, 255, 255));
    FreeFontFamilyPictures();
}

TEST(FontFamilyPictureArtifacts, LabelledSheet)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    LoadFontFamilyPictures();
    // A cell is 16 * 8 + 40 = 168 pixels wide, which leaves 20 on both sides of the 128 pixel
    // enlargement.
    constexpr int scale = 8, cell = 16 * scale + 40;
    QImage sheet(7 * cell, cell + 40, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(11);
    painter.setFont(label);
    const int order[] = {ffRoman, ffSwiss, ffModern, ffScript, ffDecorative, ffSymbol, ffDontCare};
    for (int index = 0; index < 7; ++index) {
        const QImage picture = FontFamilyPicture(order[index]);
        const QRect box(index * cell + 20, 10, 16 * scale, 16 * scale);
        painter.fillRect(box, Qt::white);
        painter.drawImage(
            box, picture.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        painter.setPen(QColor(180, 180, 180));
        // Moving the top left corner out by one puts the grey line around the enlargement instead
        // of over its edge pixels.
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
        // Real size beside the enlargement, as a list shows it.
        painter.drawImage(box.left(), box.bottom() + 8, picture);
        painter.setPen(Qt::black);
        painter.drawText(QRect(index * cell, box.bottom() + 28, cell, 20), Qt::AlignCenter,
                         FontFamilyPictureName(order[index]));
    }
    painter.end();
    FreeFontFamilyPictures();
    QDir().mkpath(folder);
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("font-family-pictures.png"))));
}

/*
 * Checks the font family drop-down and the group of family class check boxes by driving real
 * widgets. Items are painted into small white images and judged by their dark pixels, while list
 * contents are compared with what FillFontFamilies gives for the same filter. Counters hooked to
 * OnChange separate changes made by code, which must stay silent, from those made by the user.
 * Some cases depend on the installed fonts and skip their check when no suitable family is found.
 */
#include "props/FontFamilyBox.h"

#include "FontTestFamilies.h"
#include "base/SortList.h"
#include "controls/FontFamilyPictures.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/ImagePixels.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Paints one item, 300 x 24, and returns just that strip. Top moves the item down in a taller
// image, so ink reaching above the item lands in the part that is cut off instead of at the image
// border.
QImage FontFamilyBoxItem(TFontFamilyBox &Box, int Index, int Top = 0)
{
    QImage image(300, 24 + Top, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Box.DrawItem(painter, Index, QRect(0, Top, 300, 24), TOwnerDrawState {});
    return image.copy(0, Top, 300, 24);
}

// Counts the dark pixels of the text alone: the class picture covers columns 2 to 17, so counting
// starts at column 22.
int FontFamilyBoxInk(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 22; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 160;
    return count;
}

TEST(FontFamilyBox, ListsTheFilterAndTheShownFamilyWithoutRaising)
{
    TFontFamilyBox box;
    int changes = 0;
    box.OnChange = [&changes](QObject *) {
        ++changes;
    };
    // Liberation Mono is passed as the shown family next to a filter for roman ones; it must be
    // listed and selected all the same.
    box.Fill(TFontFamilies {ffRoman}, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(box.FamilyName(), QStringLiteral("Liberation Mono"));
    TStrings expected;
    FillFontFamilies(expected, TFontFamilies {ffRoman}, QStringLiteral("Liberation Mono"));
    // Stops here on a mismatch, since the loop reads both lists with the same index.
    ASSERT_EQ(box.count(), expected.Count());
    for (int i = 0; i < box.count(); ++i) {
        EXPECT_EQ(box.itemText(i), expected.Strings(i));
        EXPECT_EQ(box.ItemFamily(i), FontFamilyOfObject(expected.Objects(i)));
    }
    EXPECT_EQ(changes, 0);

    // ChooseEntry sets the index and then emits activated; both together must count as one change.
    ASSERT_TRUE(test::ChooseEntry(box, QStringLiteral("Liberation Serif")));
    EXPECT_EQ(box.FamilyName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(changes, 1);
}

TEST(FontFamilyBox, NameNotInstalledStaysInTheEditPart)
{
    TFontFamilyBox box;
    box.resize(300, 28);
    box.Fill(TFontFamilies {ffSwiss}, QStringLiteral("Keine Solche Schrift"));
    // Without a matching entry no index is selected, so FamilyName has to come from the edit text.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.FamilyName(), QStringLiteral("Keine Solche Schrift"));
    const QImage shot = box.grab().toImage();
    EXPECT_FALSE(test::InkBounds(shot.copy(22, 4, 240, 20), 100).isEmpty());
}

TEST(FontFamilyBox, ItemShowsTheClassPictureThenTheName)
{
    TFontFamilyBox box;
    box.Fill(TFontFamilies {ffSwiss}, QStringLiteral("Liberation Sans"));
    const QImage item = FontFamilyBoxItem(box, box.currentIndex());
    // The picture, 16 x 16, two pixels from the left and centred in the 24-pixel item.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // The offset of -2, -4 cancels the picture's place in the item: 2 from the left and (24 -
        // 16) / 2 = 4 from the top, so it lands at 0, 0 of the small image.
        DrawFontFamilyPicture(painter, QRect(-2, -4, 300, 24), ffSwiss);
    }
    EXPECT_EQ(item.copy(2, 4, 16, 16), picture);
    const QRect name = test::InkBounds(item.copy(20, 0, 280, 24));
    ASSERT_FALSE(name.isEmpty());
    // The strip was cut at column 20, so 2 here means the name starts at column 22 of the item or
    // later.
    EXPECT_GE(name.left(), 2);
    // The name alone: no bracketed repetition for a plain family.
    EXPECT_LT(name.width(), 160);
}

// A script or decorative family repeats its name in brackets in Arial; the special characters
// dialog does so also for any name that reaches more than 2 pixels above its box.
TEST(FontFamilyBox, BracketedNameForScriptFamiliesAndTallNames)
{
    const TStrings &families = FontFamilyList();
    for (int32_t i = 0; i < families.Count(); ++i) {
        const TFontFamily fontClass = FontFamilyOfObject(families.Objects(i));
        if (fontClass != ffScript && fontClass != ffDecorative)
            continue;
        SCOPED_TRACE(families.Strings(i).toStdString());
        TFontFamilyBox box;
        box.Fill(TFontFamilies {fontClass}, families.Strings(i));
        const QRect ink = test::InkBounds(FontFamilyBoxItem(box, box.currentIndex()));
        // The name alone, as the item draws it, would end here.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        // Used for measuring only, which is why a 1 x 1 image is enough for the painter.
        TMyGraphics graphics(&painter, false, true);
        TGPFontFamily family(families.Strings(i));
        int32_t style = -1;
        // The first style the family offers wins, in the order regular, italic, bold, bold italic;
        // a family with just bold and bold italic gives 1.
        for (const int32_t offered : {0, 2, 1, 3})
            if (style < 0 && family.IsStyleAvailable(offered))
                style = offered;
        ASSERT_GE(style, 0);
        const TGPSize name = graphics.TextSize(families.Strings(i), &family, 5, style);
        // The name starts at column 22 and 4 pixels are allowed for tolerance. With a measured
        // width of 100, ink must reach beyond column 126, which takes the bracketed part. One
        // matching family is enough, so the test ends after it.
        EXPECT_GT(ink.right(), 22 + name.Width + 4);
        return;
    }
    GTEST_SKIP() << "no script or decorative family installed";
}

TEST(FontFamilyBox, CharDialogDrawingDiffersOnlyForTallNames)
{
    TFontFamilyBox box;
    box.Fill(TFontFamilies {ffSwiss, ffRoman, ffModern, ffDontCare}, QString());
    TFontFamilyBox charBox;
    charBox.SetCharDialogDrawing(true);
    charBox.Fill(TFontFamilies {ffSwiss, ffRoman, ffModern, ffDontCare}, QString());
    ASSERT_EQ(box.count(), charBox.count());
    int differing = 0;
    for (int i = 0; i < box.count(); ++i) {
        // Further down the list the two drawings place the text alike.
        const QImage normal = FontFamilyBoxItem(box, i, 48);
        const QImage variant = FontFamilyBoxItem(charBox, i, 48);
        if (normal != variant) {
            ++differing;
            // Only by the added bracketed name: more ink, nothing taken away.
            EXPECT_GT(FontFamilyBoxInk(variant), FontFamilyBoxInk(normal))
                << box.itemText(i).toStdString();
        }
    }
    // At least one family must look the same in both boxes, or the bracketed name would not depend
    // on the height.
    EXPECT_LT(differing, box.count());
    // A family whose design reaches far above and below its letters gets the bracketed name in
    // the special characters dialog alone.
    const int math = box.findText(QStringLiteral("DejaVu Math TeX Gyre"));
    if (math >= 0) {
        EXPECT_NE(FontFamilyBoxItem(box, math, 48), FontFamilyBoxItem(charBox, math, 48));
    }
}

TEST(FontClassGroup, BoxesFollowTheFilterAndUserChangesRaise)
{
    TFontClassGroup group;
    int changes = 0;
    group.OnChange = [&changes](QObject *) {
        ++changes;
    };
    group.SetFamilies(TFontFamilies {ffRoman, ffSymbol});
    EXPECT_TRUE(group.findChild<QCheckBox *>(QStringLiteral("CBRoman"))->isChecked());
    EXPECT_TRUE(group.findChild<QCheckBox *>(QStringLiteral("CBSymbol"))->isChecked());
    EXPECT_FALSE(group.findChild<QCheckBox *>(QStringLiteral("CBSwiss"))->isChecked());
    // Setting the families from code ticks the boxes without raising OnChange.
    EXPECT_EQ(changes, 0);

    group.resize(300, 240);
    group.show();
    // Clicks near the left edge, on the check mark, because the default is the widget's centre,
    // which may lie beyond the caption.
    QTest::mouseClick(group.findChild<QCheckBox *>(QStringLiteral("CBRoman")), Qt::LeftButton, {},
                      QPoint(5, 8));
    EXPECT_EQ(group.Families(), TFontFamilies {ffSymbol});
    EXPECT_EQ(changes, 1);

    QTest::mouseClick(group.findChild<QPushButton *>(QStringLiteral("BtnAllFamilies")),
                      Qt::LeftButton);
    EXPECT_EQ(
        group.Families(),
        (TFontFamilies {ffDontCare, ffRoman, ffSwiss, ffModern, ffScript, ffDecorative, ffSymbol}));
    // The button changes several boxes at once but raises OnChange a single time, from 1 to 2.
    EXPECT_EQ(changes, 2);
    // Without "Ohne Angabe" all classes are the other six (126).
    group.SetDontCareVisible(false);
    // The previous click left the "Ohne Angabe" class set, so this also shows that it drops out
    // once its box is hidden.
    QTest::mouseClick(group.findChild<QPushButton *>(QStringLiteral("BtnAllFamilies")),
                      Qt::LeftButton);
    EXPECT_EQ(group.Families(),
              (TFontFamilies {ffRoman, ffSwiss, ffModern, ffScript, ffDecorative, ffSymbol}));
    EXPECT_FALSE(group.findChild<QCheckBox *>(QStringLiteral("CBDontCare"))->isChecked());
}

} // namespace

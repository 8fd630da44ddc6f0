/*
 * Checks a drop-down box of hatch styles in which the entry index is also the style number.
 * Foreground and background are ARGB values that can be set whole or by their colour and alpha
 * parts. Painting is tested without opening the list: DrawItem paints an entry into an image whose
 * pixels are then read back.
 */
#include "controls/GPControls.h"
#include "graphics/GdiPStuff_Hatch.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// One entry painted as the drop-down list paints it.
QImage PaintEntry(TGPHatchStyleBox &box, int32_t index, TOwnerDrawState state = {})
{
    QImage image(40, 20, QImage::Format_ARGB32);
    // Magenta marks what DrawItem leaves untouched; the corner check for 0xFFFF00FF relies on it.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    box.DrawItem(painter, index, QRect(0, 0, 40, 20), state);
    return image;
}

} // namespace

TEST(GPHatchStyleBox, ListsTheStylesZeroToFiftyThreeAsData)
{
    TGPHatchStyleBox box;
    ASSERT_EQ(box.count(), 54);
    for (int32_t index = 0; index < box.count(); ++index) {
        // The text is the same for all entries, so the style can be told from the index alone.
        EXPECT_EQ(box.itemText(index), QStringLiteral("X"));
        box.SetItemIndex(index);
        EXPECT_EQ(box.Value(), index);
    }
    EXPECT_EQ(box.Background(), 0xFFFFFFFFu);
    EXPECT_EQ(box.Foreground(), 0xFF000000u);
    EXPECT_TRUE(box.ShowEnabled());
}

TEST(GPHatchStyleBox, NoSelectionReportsTheSolidFill)
{
    TGPHatchStyleBox box;
    box.SetValue(7);
    ASSERT_EQ(box.ItemIndex(), 7);
    box.SetItemIndex(-1);
    // 53 is the last of the 54 entries, not the 7 that was selected before.
    EXPECT_EQ(box.Value(), 53);
}

TEST(GPHatchStyleBox, ColourAndAlphaPartsChangeOnlyTheirPart)
{
    TGPHatchStyleBox box;
    box.SetForeground(0xFF123456u);
    box.SetForeAlpha(128);
    EXPECT_EQ(box.Foreground(), 0x80123456u);
    EXPECT_EQ(box.ForeColor(), TColor(0x00563412)); // the colour part in red-green-blue order
    box.SetBackground(0x40ABCDEFu);
    // The colour part has red in its low byte: 0x332211 is red 11, green 22, blue 33, which gives
    // 112233 in ARGB order, while the alpha 0x40 stays.
    box.SetBackColor(0x00332211);
    EXPECT_EQ(box.Background(), 0x40112233u);
    box.SetBackground(255, 0x0000FF);
    EXPECT_EQ(box.Background(), 0xFFFF0000u);
    EXPECT_EQ(box.BackAlpha(), 255);
}

TEST(GPHatchStyleBox, HatchInfoSetsStyleAndBothColours)
{
    TGPHatchStyleBox box;
    box.SetHatchInfo(TGPHatchInfo(12, 0xFF00FF00u, 0x80FFFF00u));
    EXPECT_EQ(box.Value(), 12);
    EXPECT_EQ(box.Foreground(), 0xFF00FF00u);
    EXPECT_EQ(box.Background(), 0x80FFFF00u);
}

TEST(GPHatchStyleBox, RefillingKeepsTheSelectedStyle)
{
    TGPHatchStyleBox box;
    box.SetValue(31);
    box.FillStyles();
    EXPECT_EQ(box.count(), 54);
    EXPECT_EQ(box.Value(), 31);
}

TEST(GPHatchStyleBox, EntryIsAFramedSampleAndTheLastStyleIsSolid)
{
    TGPHatchStyleBox box;
    box.SetForeground(0xFFFF0000u);
    box.SetBackground(0xFF0000FFu);
    const QImage solid = PaintEntry(box, 53);
    EXPECT_EQ(solid.pixel(20, 10), 0xFFFF0000u);
    EXPECT_EQ(solid.pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(solid.pixel(2, 2), 0xFFFFFFFFu); // the white ring between frame and sample
    EXPECT_NE(solid.pixel(0, 0), 0xFFFF00FFu); // the entry's rectangle is filled
    // A hatch shows both colours and nothing else inside the ring.
    const QImage hatch = PaintEntry(box, 0);
    // Frame and ring take 3 pixels per side, leaving columns 3 to 36 and rows 3 to 16. The exact
    // set also excludes blended shades between the two colours.
    std::set<QRgb> inside;
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 37; ++x)
            inside.insert(hatch.pixel(x, y));
    EXPECT_EQ(inside, (std::set<QRgb> {0xFFFF0000u, 0xFF0000FFu}));
}

TEST(GPHatchStyleBox, GreyedEntriesUseGreyOnWhiteOnlyWithShowEnabled)
{
    TGPHatchStyleBox box;
    box.SetForeground(0xFFFF0000u);
    TOwnerDrawState disabled {odDisabled, odGrayed};
    const QRgb grey = PaintEntry(box, 53, disabled).pixel(20, 10);
    EXPECT_EQ(grey, ColorToGPColor(clGrayText));
    EXPECT_NE(grey, 0xFFFF0000u);
    box.SetShowEnabled(false);
    // The state is the same as before, so the switch alone brings the red back.
    EXPECT_EQ(PaintEntry(box, 53, disabled).pixel(20, 10), 0xFFFF0000u);
}

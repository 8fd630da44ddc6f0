/*
 * Drives a line style selector through its public parts (pattern combo box, colour button, width
 * spinner) and checks what it reports back. Most tests load a state by code, act as the user
 * would, then read the line properties and count OnChanged calls, since values set by code must
 * stay silent while user actions raise the event. The preview is checked by painting the closed
 * field into an image and reading single pixels. Widths are in tenths of a millimetre, colours in
 * ARGB.
 */
#include "controls/LineStyleBox.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyUpDown.h"
#include "support/MouseEvents.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// What the closed box shows, painted as the combo box paints its edit field.
QImage LineBoxClosedFace(TLineStyleBox &box, const QSize &size = QSize(120, 20))
{
    // The size must match the rectangle passed to DrawItem. Magenta is neither background nor line
    // colour in these tests, so a spot left unpainted fails the pixel checks.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    TOwnerDrawState state {odComboBoxEdit};
    box.ComboBox()->DrawItem(painter, box.ComboBox()->ItemIndex(), QRect(QPoint(), size), state);
    return image;
}

// Imitates a choice by the user. QComboBox does not emit activated when the index is set by code,
// so the signal is emitted by hand, after the index, so that handlers already see the new entry.
void ChooseLineItem(TLineStyleBox &box, int index)
{
    box.ComboBox()->setCurrentIndex(index);
    emit box.ComboBox()->activated(index);
}

} // namespace

TEST(LineStyleBox, ListCarriesNoLineAndTheSeventeenPatterns)
{
    TLineStyleBox box;
    ASSERT_EQ(box.ComboBox()->Items().Count(), 18);
    EXPECT_EQ(box.ComboBox()->GetValues(0), -1);
    // Entry 0 is "no line" with value -1, which shifts the patterns by one: entry 1 holds 0 and
    // entry 17 holds 16.
    for (int item = 1; item < 18; ++item)
        EXPECT_EQ(box.ComboBox()->GetValues(item), item - 1);
    EXPECT_EQ(box.ComboBox()->ItemIndex(), 0);
    EXPECT_EQ(box.LineColor(), 0xFF000000u);
    EXPECT_EQ(box.LineWidth(), 1.0f);
}

TEST(LineStyleBox, SetInfosSelectsThePatternAndEnablesTheParts)
{
    TLineStyleBox box;
    int changes = 0;
    box.OnChanged = [&](QObject *) {
        ++changes;
    };
    box.SetInfos(TLineStyle(0xFF00FF00, 5, edsDash31, true));
    EXPECT_EQ(box.ComboBox()->ItemIndex(), int(edsDash31) + 1);
    // The spinner shows millimetres while the style stores tenths, so a width of 5 appears as 0.5.
    EXPECT_DOUBLE_EQ(box.UpDownFloat()->Position(), 0.5);
    EXPECT_TRUE(box.UpDownFloat()->isEnabled());
    EXPECT_TRUE(box.ColorBtn()->isEnabled());
    // Starts with other values in its fields than the expected style, so GetInfos has to write
    // them for the comparison to hold.
    TLineStyle back(0, 0, edsSolid, false);
    box.GetInfos(back);
    EXPECT_EQ(back, TLineStyle(0xFF00FF00, 5, edsDash31, true));

    box.SetInfos(TLineStyle(0xFF00FF00, 5, edsDash31, false));
    EXPECT_EQ(box.ComboBox()->ItemIndex(), 0);
    EXPECT_FALSE(box.UpDownFloat()->isEnabled());
    EXPECT_FALSE(box.ColorBtn()->isEnabled());
    EXPECT_EQ(changes, 0) << "values set by code raise no event";
}

TEST(LineStyleBox, ChoosingNoLineDisablesThePartsAndKeepsThePattern)
{
    TLineStyleBox box;
    box.SetInfos(TLineStyle(0xFF000000, 10, edsDot, true));
    int changes = 0;
    box.OnChanged = [&](QObject *) {
        ++changes;
    };
    ChooseLineItem(box, 0);
    EXPECT_FALSE(box.LineUsed());
    // The pattern outlives the switch to "no line"; LineUsed alone tells that nothing is drawn.
    EXPECT_EQ(box.LineStyle(), edsDot);
    EXPECT_FALSE(box.UpDownFloat()->isEnabled());
    EXPECT_FALSE(box.ColorBtn()->isEnabled());
    EXPECT_EQ(changes, 1);

    ChooseLineItem(box, int(edsDashLong25) + 1);
    EXPECT_TRUE(box.LineUsed());
    EXPECT_EQ(box.LineStyle(), edsDashLong25);
    EXPECT_TRUE(box.UpDownFloat()->isEnabled());
    EXPECT_EQ(changes, 2);
}

TEST(LineStyleBox, ColourButtonHandsOverColourAndOpacityApart)
{
    TLineStyleBox box;
    box.SetInfos(TLineStyle(0x80112233, 10, edsSolid, true));
    box.ColorBtn()->Click(); // no handler: nothing happens
    EXPECT_EQ(box.LineColor(), 0x80112233u);

    TColor seen = 0;
    uint8_t seenAlpha = 0;
    // Captured by reference, so one handler first refuses and later accepts the same proposal.
    bool accept = false;
    box.OnBtnClick = [&](QObject *sender, TColor &color, uint8_t &alpha, bool &changed) {
        EXPECT_EQ(sender, &box);
        EXPECT_FALSE(changed);
        seen = color;
        seenAlpha = alpha;
        color = 0x0000FF; // red as 00BBGGRR
        alpha = 0xC0;
        changed = accept;
    };
    int changes = 0;
    box.OnChanged = [&](QObject *) {
        ++changes;
    };
    box.ColorBtn()->Click();
    // The handler gets the colour as 00BBGGRR: ARGB 80112233 splits into alpha 80 and colour
    // 332211. On the way back 0000FF with alpha C0 becomes C0FF0000.
    EXPECT_EQ(seen, 0x332211);
    EXPECT_EQ(seenAlpha, 0x80);
    EXPECT_EQ(box.LineColor(), 0x80112233u) << "a refused change keeps the colour";
    EXPECT_EQ(changes, 0);
    accept = true;
    box.ColorBtn()->Click();
    EXPECT_EQ(box.LineColor(), 0xC0FF0000u);
    EXPECT_EQ(changes, 1);
}

TEST(LineStyleBox, SpinnerStepsTheWidthInTenthsOfAMillimetre)
{
    TLineStyleBox box;
    box.SetInfos(TLineStyle(0xFF000000, 10, edsSolid, true));
    int changes = 0;
    box.OnChanged = [&](QObject *) {
        ++changes;
    };
    TSpinBtn &up = *box.UpDownFloat()->BtnUp();
    opv::test::ClickAt(up, up.rect().center());
    EXPECT_FLOAT_EQ(box.LineWidth(), 11.0f);
    EXPECT_EQ(changes, 1);
    // Position 5 stands for 5.0 mm, the same width as 50 tenths. Neither setter raises OnChanged,
    // so the count stays at 1 up to the click.
    box.UpDownFloat()->SetPosition(5);
    box.SetLineWidth(50);
    opv::test::ClickAt(up, up.rect().center());
    EXPECT_FLOAT_EQ(box.LineWidth(), 50.0f);
    EXPECT_EQ(changes, 1) << "at the maximum the width stays and nothing is raised";
}

TEST(LineStyleBox, WidthTextUsesTheGermanComma)
{
    const struct
    {
        float widthMM10;
        const char *text;
    } cases[] = {{1, "0,1 mm"}, {5, "0,5 mm"}, {15, "1,5 mm"}, {50, "5,0 mm"}};
    for (const auto &c : cases)
        EXPECT_EQ(TLineStyleBox::WidthText(c.widthMM10), QString::fromLatin1(c.text));
}

TEST(LineStyleBox, LightLinesArePreviewedOnBlack)
{
    // The greys 192 and 193 pin the brightness limit from both sides; pure red and green fall
    // below it, yellow and white above.
    const struct
    {
        ARGB color;
        bool onBlack;
    } cases[] = {
        {0xFFFFFF00, true}, // yellow: (77·255 + 151·255) / 256 = 227
        {0xFFFFFFFF, true},  {0xFF000000, false}, {0xFFFF0000, false}, // red: 76
        {0xFF00FF00, false}, // green: 150
        {0xFFC0C0C0, false}, // grey 192
        {0xFFC1C1C1, true}, // grey 193
    };
    for (const auto &c : cases)
        EXPECT_EQ(TLineStyleBox::PreviewOnBlack(c.color), c.onBlack) << std::hex << c.color;

    TLineStyleBox box;
    box.SetInfos(TLineStyle(0xFFFFFF00, 10, edsSolid, true));
    const QImage yellow = LineBoxClosedFace(box);
    EXPECT_EQ(yellow.pixel(1, 1), qRgb(0, 0, 0)) << "background";
    EXPECT_EQ(yellow.pixel(5, 10), qRgb(255, 255, 0)) << "the line at half height";
    // Blue is dark by the same measure, so the background must turn white while the line keeps its
    // own colour.
    box.SetLineColor(0xFF0000FF);
    const QImage blue = LineBoxClosedFace(box);
    EXPECT_EQ(blue.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(blue.pixel(5, 10), qRgb(0, 0, 255));
}

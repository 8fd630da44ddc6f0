/*
 * Exercises a colour box, which is a swatch with a button, and a blend control that joins two such
 * boxes with a combo box of fill kinds. Values are set through the public methods and read back,
 * while the drawing tests grab the widget into an image and count pixels near an expected colour
 * inside the swatch. Colours come in two byte orders: InnerColor, Color1 and Color2 keep red in
 * the low byte, while GPColor, TBlendInfo and QRgb keep alpha on top and blue in the low byte.
 * Callbacks count notifications, since several values set together must be reported once.
 */
#include "controls/ColorStuff.h"

#include "base/Exceptions.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/VisualStyles.h"
#include "gdiplus/GPColorHSV.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// The swatch of a box: the part left of the button, three pixels inside its frame.
QRect ColorStuffSwatch(const TOrvColorBox &box)
{
    // A 90 x 30 box with a 30 pixel button leaves 60 x 30; taking 5 from each side gives a swatch
    // of 50 x 20 starting at (5, 5).
    return QRect(0, 0, box.width() - box.Button()->width(), box.height()).adjusted(5, 5, -5, -5);
}

// Pixels within a few steps of the colour in each channel (text edges are smoothed).
int ColorStuffCount(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    // QRect's bottom() and right() name the last row and column inside the rectangle, so both
    // loops must include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The comparison yields 0 or 1, which is added to the count. The tolerance of 40 is
            // inclusive and holds per channel: the grey 0xC0C0C0 does not count as white, because
            // 255 - 192 = 63.
            count += std::abs(qRed(pixel) - qRed(colour)) <= 40
                && std::abs(qGreen(pixel) - qGreen(colour)) <= 40
                && std::abs(qBlue(pixel) - qBlue(colour)) <= 40;
        }
    return count;
}

QImage ColorStuffShot(QWidget &widget)
{
    // grab() renders the widget even if it was never shown. RGB32 has no real transparency, so
    // callers compare the lower 24 bits or single channels.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(OrvColorBox, StartsWhiteOpaqueInTheNewStyle)
{
    TOrvColorBox box;
    EXPECT_EQ(box.InnerColor(), 0x00FFFFFF);
    EXPECT_EQ(box.InnerAlpha(), 255);
    EXPECT_TRUE(box.NewStyle());
    EXPECT_EQ(box.height(), 30);
    EXPECT_EQ(box.Button()->width(), 30);
    // Opaque white in GPColor form: alpha 255 in the top byte, then the three full channels.
    EXPECT_EQ(box.GPColor(), 0xFFFFFFFFu);
}

TEST(OrvColorBox, OldStyleMakesButtonAndBoxSmallerAtTheRightEdge)
{
    TOrvColorBox box;
    box.resize(90, 30);
    box.SetNewStyle(false);
    // The old style brings the height from 30 to 25 and the button to 25 x 25, so the button moves
    // to x = 90 - 25 = 65.
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.Button()->geometry(), QRect(65, 0, 25, 25));
    // A shown box follows its button on every resize.
    box.show();
    // The requested height of 40 does not last: the box returns to 25, and the button follows the
    // new right edge to 120 - 25 = 95.
    box.resize(120, 40);
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.Button()->x(), 95);
}

TEST(OrvColorBox, GPColorZeroMeansNoColourAndShowsTheCross)
{
    // The switch is set outside the box and would carry over into later tests, so the last line
    // turns it on again. The checks between are EXPECT ones, which let the test run on to that
    // line even when they fail.
    SetStyleServicesEnabled(false);
    TOrvColorBox box;
    box.resize(90, 30);
    // Zero is a special value, not transparent black: it becomes clNone with alpha 255, and
    // GPColor() still gives 0 back instead of composing a colour from that alpha.
    box.SetGPColor(0);
    EXPECT_EQ(box.InnerColor(), clNone);
    EXPECT_EQ(box.InnerAlpha(), 255);
    EXPECT_EQ(box.GPColor(), 0u);
    const QImage shot = ColorStuffShot(box);
    const QRect swatch = ColorStuffSwatch(box);
    // The diagonals cross in the middle in the button face colour, on white.
    EXPECT_EQ(shot.pixel(swatch.center()) & 0xFFFFFF, SysColor(clBtnFace).rgb() & 0xFFFFFF);
    // The two thin diagonals leave more than half of the swatch's pixels white.
    EXPECT_GT(ColorStuffCount(shot, swatch, 0xFFFFFF), swatch.width() * swatch.height() / 2);
    SetStyleServicesEnabled(true);
}

TEST(OrvColorBox, GPColorCarriesAlphaBothWays)
{
    TOrvColorBox box;
    box.SetGPColor(0x80FF0000u);
    // The red byte changes place: 0x80FF0000 has red in bits 16 to 23, InnerColor has it in bits 0
    // to 7. The alpha of 0x80 is kept apart from the colour.
    EXPECT_EQ(box.InnerColor(), 0x000000FF);
    EXPECT_EQ(box.InnerAlpha(), 0x80);
    EXPECT_EQ(box.GPColor(), 0x80FF0000u);
}

TEST(OrvColorBox, HalfTransparentRedShowsFiftyPercentInWhite)
{
    TOrvColorBox box;
    box.resize(90, 30);
    box.SetInnerColor(0x000000FF);
    const QRect swatch = ColorStuffSwatch(box);
    // At alpha 255 the red swatch has no white pixel, so the white found after the alpha changes
    // must come from the text.
    EXPECT_EQ(ColorStuffCount(ColorStuffShot(box), swatch, 0xFFFFFF), 0);
    // 128 of 255 is shown as fifty percent. The text covers few pixels, hence the low threshold of
    // 5.
    box.SetInnerAlpha(128);
    const QImage shot = ColorStuffShot(box);
    EXPECT_GT(ColorStuffCount(shot, swatch, 0xFFFFFF), 5);
    EXPECT_EQ(ColorStuffCount(shot, swatch, 0x000000), 0);
    // Pure yellow is light: the text turns black.
    box.SetInnerColor(0x0000FFFF);
    // The alpha is still 128 here, so the percentage is drawn again, this time on red and green
    // both full.
    const QImage light = ColorStuffShot(box);
    EXPECT_GT(ColorStuffCount(light, swatch, 0x000000), 5);
}

TEST(OrvColorBox, TransparentShowsThePatternAndItsWord)
{
    TOrvColorBox box;
    box.resize(120, 30);
    box.SetInnerColor(clOrvTransparent);
    const QImage shot = ColorStuffShot(box);
    const QRect swatch = ColorStuffSwatch(box);
    // The pattern is made of grey and white, each with plenty of pixels, while the black ones
    // belong to the word drawn over it.
    EXPECT_GT(ColorStuffCount(shot, swatch, 0xC0C0C0), 50);
    EXPECT_GT(ColorStuffCount(shot, swatch, 0xFFFFFF), 50);
    EXPECT_GT(ColorStuffCount(shot, swatch, 0x000000), 5);
}

TEST(OrvColorBox, OwnerDecidesThroughChanged)
{
    TOrvColorBox box;
    int changes = 0;
    box.OnChanged = [&](QObject *) {
        ++changes;
    };
    box.BtnClick(); // no handler: nothing at all
    // This handler fills in a colour and an alpha but leaves the last argument alone. Without that
    // flag the box discards both values and raises no OnChanged.
    box.OnBtnClick = [](QObject *, TColor &color, uint8_t &alpha, bool &) {
        color = 0x123456;
        alpha = 10;
    };
    box.BtnClick();
    EXPECT_EQ(box.InnerColor(), 0x00FFFFFF);
    EXPECT_EQ(box.InnerAlpha(), 255);
    EXPECT_EQ(changes, 0);
    // The handler receives the current colour as its starting value. With the flag set, colour and
    // alpha are taken over together and OnChanged comes once.
    box.OnBtnClick = [&box](QObject *sender, TColor &color, uint8_t &alpha, bool &changed) {
        EXPECT_EQ(sender, &box);
        EXPECT_EQ(color, 0x00FFFFFF);
        color = 0x123456;
        alpha = 10;
        changed = true;
    };
    box.show();
    // A real click on the button must lead to the same handler as calling BtnClick directly, which
    // is why the box is shown first.
    QTest::mouseClick(box.Button(), Qt::LeftButton, {}, box.Button()->rect().center());
    EXPECT_EQ(box.InnerColor(), 0x123456);
    EXPECT_EQ(box.InnerAlpha(), 10);
    EXPECT_EQ(changes, 1);
}

TEST(ColorBlend, StartsWithAquaToBlueAndTheKindsInPickerOrder)
{
    TColorBlend blend;
    // The width is three parts of 75 with gaps of 4 around them: 4 + 75 + 4 + 75 + 4 + 75 + 4 =
    // 241. The height is 30 with 2 above and below.
    EXPECT_EQ(blend.size(), QSize(241, 34));
    EXPECT_EQ(blend.ColorBox1()->geometry(), QRect(4, 2, 75, 30));
    EXPECT_EQ(blend.ColorBox2()->geometry(), QRect(162, 2, 75, 30));
    EXPECT_EQ(blend.ComboBox()->geometry(), QRect(83, 2, 75, 30));
    // This must be an ASSERT, as the checks below read entries up to index 30.
    ASSERT_EQ(blend.ComboBox()->Items().Count(), 31);
    EXPECT_EQ(blend.ComboBox()->ItemIndex(), 0);
    EXPECT_EQ(blend.ComboBox()->Items().Get(2), BlendFillNames[bfVert]);
    EXPECT_EQ(blend.ComboBox()->Items().Get(3), BlendFillNames[bfVertR]);
    EXPECT_EQ(blend.ComboBox()->Items().Get(30), BlendFillNames[bfDiagBR]);
    EXPECT_EQ(blend.ColorBox1()->InnerColor(), 0x00FFFF00);
    EXPECT_EQ(blend.ColorBox2()->InnerColor(), 0x00FF0000);
}

TEST(ColorBlend, WritesItsValuesInTheStreamForm)
{
    TColorBlend blend;
    // The order is kind, colour 1, colour 2, alpha 1, alpha 2, enabled. Each integer takes the
    // shortest signed form that holds it: 0 fits in one byte, 255 needs two because a signed byte
    // ends at 127, and the colours need four, low byte first.
    const QByteArray bytes = test::Written([&](TWriter &writer) { blend.Write(writer); });
    // 0, 16776960, 16711680, 255, 255 and true.
    const QByteArray expected = QByteArray::fromHex("0200"
                                                    "0400ffff00"
                                                    "040000ff00"
                                                    "03ff00"
                                                    "03ff00"
                                                    "09");
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(ColorBlend, ReadsBackWithOneNotification)
{
    TColorBlend source;
    source.SetBlendFill(bfConic);
    source.SetColor1(0x00102030);
    source.SetAlpha1(40);
    source.SetColor2(0x00405060);
    source.SetAlpha2(200);
    const QByteArray bytes = test::Written([&](TWriter &writer) { source.Write(writer); });
    TColorBlend target;
    int changes = 0;
    // The handler is attached to a target with default values. Kind, both colours and both alphas
    // differ from what is read, yet one notification is expected.
    target.OnChange = [&](QObject *) {
        ++changes;
    };
    test::ReadFrom(bytes, [&](TReader &reader) { target.Read(reader); });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.BlendFill(), bfConic);
    EXPECT_EQ(target.Color1(), 0x00102030);
    EXPECT_EQ(target.Alpha1(), 40);
    EXPECT_EQ(target.Color2(), 0x00405060);
    EXPECT_EQ(target.Alpha2(), 200);
    EXPECT_EQ(target.ComboBox()->Items().Get(target.ComboBox()->ItemIndex()),
              BlendFillNames[bfConic]);
}

TEST(ColorBlend, KindOutsideTheListIsAReadErrorThatChangesNothing)
{
    // The list has 31 entries, so 31 is the first index past its end; -1 and 1000 lie further out.
    for (const int32_t kind : {31, -1, 1000}) {
        const QByteArray bytes = test::Written([&](TWriter &writer) {
            // The values after the bad kind differ from the target's defaults, so any of them
            // taken over before the error would show in the checks below.
            writer.WriteInteger(kind);
            writer.WriteInteger(int32_t(0x00102030));
            writer.WriteInteger(int32_t(0x00405060));
            writer.WriteInteger(int32_t(1));
            writer.WriteInteger(int32_t(2));
            writer.WriteBoolean(false);
        });
        TColorBlend target;
        int changes = 0;
        target.OnChange = [&](QObject *) {
            ++changes;
        };
        EXPECT_THROW(test::ReadFrom(bytes, [&](TReader &reader) { target.Read(reader); }),
                     EReadError)
            << kind;
        EXPECT_EQ(target.Color1(), 0x00FFFF00);
        EXPECT_EQ(target.Alpha1(), 255);
        EXPECT_TRUE(target.Enabled());
        EXPECT_EQ(changes, 0);
        // Notification is back on after the failure.
        target.SetAlpha2(7);
        EXPECT_EQ(changes, 1);
    }
}

TEST(ColorBlend, SetBlendInfoNotifiesOnceForFiveChanges)
{
    TColorBlend blend;
    int changes = 0;
    blend.OnChange = [&](QObject *) {
        ++changes;
    };
    // The ARGB value 0x80112233 splits into alpha 0x80 and the colour 0x00332211, with red and
    // blue swapped. GetBlendInfo must put the same value together again.
    blend.SetBlendInfo(TBlendInfo(bfOval, 0x80112233u, 0x40445566u));
    EXPECT_EQ(changes, 1);
    TBlendInfo back;
    blend.GetBlendInfo(back);
    EXPECT_EQ(back, TBlendInfo(bfOval, 0x80112233u, 0x40445566u));
    EXPECT_EQ(blend.Color1(), 0x00332211);
    EXPECT_EQ(blend.Alpha2(), 0x40);
}

TEST(ColorBlend, ColorInfoCarriesTheEnabledState)
{
    TColorBlend blend;
    int changes = 0;
    blend.OnChange = [&](QObject *) {
        ++changes;
    };
    TColorInfo info;
    info.ciColor1 = 0x0000FF;
    info.ciAlpha1 = 255;
    info.ciColor2 = 0x00FF00;
    info.ciAlpha2 = 128;
    info.ciFill = bfHorzM;
    info.ciUsed = false;
    // The ciUsed field travels as the control's enabled state, in both directions.
    blend.SetColorInfo(&info);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(blend.Enabled());
    TColorInfo back;
    blend.GetColorInfo(&back);
    EXPECT_EQ(back.ciColor2, 0x00FF00);
    EXPECT_EQ(back.ciAlpha2, 128);
    EXPECT_EQ(back.ciFill, bfHorzM);
    EXPECT_FALSE(back.ciUsed);
}

TEST(ColorBlend, ChoosingAKindAndAColourBoxNotify)
{
    TColorBlend blend;
    int changes = 0;
    blend.OnChange = [&](QObject *) {
        ++changes;
    };
    // Programmatic choices raise nothing; the user's arrow keys do.
    blend.SetBlendFill(bfColor1);
    // SetBlendFill itself notifies once. Each arrow key then adds one, and two steps down lead to
    // bfVert at index 2, which makes 3.
    EXPECT_EQ(changes, 1);
    QTest::keyClick(blend.ComboBox(), Qt::Key_Down);
    QTest::keyClick(blend.ComboBox(), Qt::Key_Down);
    EXPECT_EQ(blend.BlendFill(), bfVert);
    EXPECT_EQ(changes, 3);
    // The handler set on the blend gets the blend as its sender, although the click happens in the
    // inner colour box.
    blend.OnColorBox2Click = [&](QObject *sender, TColor &color, uint8_t &alpha, bool &changed) {
        EXPECT_EQ(sender, &blend);
        color = 0x00ABCDEF;
        alpha = 99;
        changed = true;
    };
    blend.ColorBox2()->BtnClick();
    EXPECT_EQ(blend.Color2(), 0x00ABCDEF);
    EXPECT_EQ(blend.Alpha2(), 99);
    EXPECT_EQ(blend.ColorBox2()->InnerColor(), 0x00ABCDEF);
    EXPECT_EQ(changes, 4);
}

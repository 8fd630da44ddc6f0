/*
 * Checks that WriteLayoutVorschau streams a page as a PNG at a fifth of its size and that
 * SkipLayoutVorschau gets past it again. The writer's bytes are kept in memory, and the tests then
 * decode the picture with Qt or feed the bytes, whole or damaged, to the reader. VorschauRendern
 * is a switch that must be on during the paint callback and off afterwards, even when the callback
 * throws.
 */
#include "document/LayoutVorschau.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <stdexcept>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

constexpr ARGB LvRot = 0xFFFF0000u;

// The top left quarter of the page red, and whether the switch was on while it was drawn.
QByteArray LvVorschau(const TLayoutBasis &Layout, bool *Rendern = nullptr)
{
    return Written([&](TWriter &w) {
        WriteLayoutVorschau(
            w,
            [&](TMyGraphics *g) {
                // Read inside the callback because the switch is on only while the page is
                // painted; after the call it would already be off.
                if (Rendern)
                    *Rendern = VorschauRendern();
                TGPSolidBrush rot(LvRot);
                g->FillRectangle(&rot, TGPRectF {0, 0, Layout.FBreite / 2, Layout.FHoehe / 2});
            },
            Layout);
    });
}

// The picture inside the header, decoded by Qt's own PNG reader.
QImage LvBild(const QByteArray &Bytes)
{
    EXPECT_GE(Bytes.size(), 6);
    EXPECT_EQ(uint8_t(Bytes[0]), uint8_t(vaTrue));
    EXPECT_EQ(uint8_t(Bytes[1]), uint8_t(vaBinary));
    // The length follows the two marker bytes, so it sits at offset 2 and the PNG starts at 2 + 4
    // = 6. The check below allows nothing after the picture.
    const int32_t laenge = qFromLittleEndian<int32_t>(Bytes.constData() + 2);
    EXPECT_EQ(laenge, Bytes.size() - 6);
    return QImage::fromData(Bytes.mid(6), "PNG");
}

TEST(LayoutVorschau, FifthScalePictureOfTheFirstPage)
{
    test::TTestLayout layout;
    bool rendern = false;
    const QByteArray bytes = LvVorschau(layout, &rendern);
    EXPECT_TRUE(rendern);
    EXPECT_FALSE(VorschauRendern());
    const QImage bild = LvBild(bytes);
    ASSERT_EQ(bild.size(), QSize(594, 420));
    EXPECT_EQ(QColor(bild.pixel(100, 100)), QColor(Qt::red));
    // Half of 594 × 420 is 297 × 210, so these two pixels lie just inside and just outside the red
    // corner.
    EXPECT_EQ(QColor(bild.pixel(296, 209)), QColor(Qt::red));
    EXPECT_EQ(QColor(bild.pixel(298, 211)), QColor(Qt::white));
    EXPECT_EQ(QColor(bild.pixel(500, 300)), QColor(Qt::white));
    // Portrait, and rounded: 2101 / 5 is 420.2.
    layout.FBreite = 2101;
    layout.FHoehe = 2970;
    EXPECT_EQ(LvBild(LvVorschau(layout)).size(), QSize(420, 594));
}

TEST(LayoutVorschau, SwitchIsClearedWhenThePaintRoutineFails)
{
    test::TTestLayout layout;
    EXPECT_THROW(Written([&](TWriter &w) {
                     WriteLayoutVorschau(
                         w, [](TMyGraphics *) { throw std::runtime_error("paint"); }, layout);
                 }),
                 std::runtime_error);
    EXPECT_FALSE(VorschauRendern());
}

TEST(LayoutVorschau, SkippingLeavesTheReaderAtTheNextValue)
{
    test::TTestLayout layout;
    const QByteArray mit = LvVorschau(layout) + Written([](TWriter &w) { w.WriteInteger(77); });
    // The other form a stream may have: a lone false instead of the picture. Skipping must consume
    // exactly that one value, or the 77 behind it is misread.
    const QByteArray ohne = Written([](TWriter &w) {
        w.WriteBoolean(false);
        w.WriteInteger(77);
    });
    for (const QByteArray &bytes : {mit, ohne}) {
        int32_t danach = 0;
        EXPECT_EQ(ReadFrom(bytes,
                           [&](TReader &r) {
                               SkipLayoutVorschau(r);
                               danach = r.ReadInteger();
                           }),
                  0);
        EXPECT_EQ(danach, 77);
    }
}

TEST(LayoutVorschau, EveryTruncationIsAReadError)
{
    test::TTestLayout layout;
    // At a fifth this gives only a 120 × 80 picture, which matters because the loop below runs the
    // reader once for each byte.
    layout.FBreite = 600;
    layout.FHoehe = 400;
    const QByteArray bytes = LvVorschau(layout);
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ReadFrom(bytes.left(n), [](TReader &r) { SkipLayoutVorschau(r); }), EReadError)
            << n;
    // A length beyond the bytes left, or below 0, is refused before anything is skipped.
    for (int32_t laenge : {int32_t(0x7FFFFFFF), int32_t(bytes.size()), -1}) {
        QByteArray falsch = bytes;
        // Overwrites the length field behind the two marker bytes. bytes.size() is six more than
        // the bytes that really follow the header, so a near miss is tested as well as the huge
        // value.
        qToLittleEndian(laenge, falsch.data() + 2);
        EXPECT_THROW(ReadFrom(falsch, [](TReader &r) { SkipLayoutVorschau(r); }), EReadError)
            << laenge;
    }
}

TEST(LayoutVorschauArtifact, LayoutPreview)
{
    test::TTestLayout layout;
    const QByteArray bytes = Written([&](TWriter &w) {
        WriteLayoutVorschau(
            w,
            [&](TMyGraphics *g) {
                TGPSolidBrush blau(0xFF2060C0u);
                TGPSolidBrush gelb(0xFFFFD040u);
                g->FillRectangle(&blau, TGPRectF {0, 0, 2970, 700});
                g->FillEllipse(&gelb, TGPRectF {2300, 150, 400, 400});
                g->DrawString(QString::fromUtf8("Vorschau 594 × 420"), ArialFamily(), 150.0f, 0,
                              0xFF000000u, TGPRectF {150, 900, 2700, 400}, StringAlignmentNear,
                              StringAlignmentNear);
            },
            layout);
    });
    const QImage bild = LvBild(bytes);
    EXPECT_EQ(bild.size(), QSize(594, 420));
    const QString ordner = test::ArtifactsFolder();
    // Without an artifacts folder the test ends here as passed; the picture has been checked but
    // no file is written.
    if (ordner.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("layout-preview.png"))));
}

} // namespace
} // namespace opv

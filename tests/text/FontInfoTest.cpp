/*
 * Pins down how a font description is stored, merged with a parent and exchanged with the platform
 * font. Most storage tests write a byte sequence by hand or from a font, read it back through a
 * reader, and compare either the getters or the bytes of a second write. The merge tests build a
 * result from a child and a parent and depend on which "use" flags the child carries. The last
 * group converts to and from QFont, with a global list catching Qt's warnings during the call.
 */
#include "text/FontInfo.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "support/StreamBytes.h"

#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <limits>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// Only size and colour are flagged; name and style hold non-default values but stay unflagged. The
// merge tests rely on this mix, so changing a flag here changes what they expect.
TFontInfo Sample()
{
    TFontInfo font;
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetSize(11.5f);
    font.SetStyle(TFontStyles {fsBold, fsItalic});
    font.SetColor(0xFF123456u);
    font.SetUseSize(true);
    font.SetUseColor(true);
    return font;
}

TEST(FontInfo, WritesNameSizeStyleColourAndTheFourFlags)
{
    const TFontInfo font = Sample();
    // The order is the file format. Of the four closing flags the first is the name's and the
    // third the style's; the second and fourth belong to size and colour, the two that Sample()
    // sets.
    const QByteArray expected = Written([](TWriter &w) {
        w.WriteString(QStringLiteral("Times New Roman"));
        w.WriteFloat(11.5);
        w.WriteBoolean(true); // bold
        w.WriteBoolean(true); // italic
        // The cast keeps the colour positive: 0xFF123456 is 4279383126, beyond the range of a
        // signed 32-bit integer.
        w.WriteInteger(int64_t(0xFF123456u));
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
    });
    EXPECT_EQ(Written([&](TWriter &w) { font.Write(w); }), expected);
    ReadFrom(expected, [&](TReader &r) {
        TFontInfo read;
        read.Read(r);
        EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), expected);
        EXPECT_TRUE(read.UseColor());
        EXPECT_FALSE(read.UseName());
    });
}

TEST(FontInfo, UnderlineAndStrikeOutAreNotStored)
{
    TFontInfo font;
    font.SetStyle(TFontStyles {fsUnderline, fsStrikeOut, fsItalic});
    const QByteArray bytes = Written([&](TWriter &w) { font.Write(w); });
    ReadFrom(bytes, [](TReader &r) {
        TFontInfo read;
        read.Read(r);
        EXPECT_EQ(read.Style(), TFontStyles {fsItalic});
    });
}

// Files before version 13 keep a whole size and a GDI colour.
TEST(FontInfo, OlderFilesKeepAWholeSizeAndAGdiColour)
{
    TLeseVersionScope version(12, 0);
    // GDI keeps red in the lowest byte, so 0x0000FF becomes opaque red, 0xFFFF0000. The other
    // three values must read as 0, alpha included, not as an opaque colour.
    const std::pair<int32_t, uint32_t> colours[]
        = {{0x0000FF, 0xFFFF0000u}, {0x10FFFFFF, 0u}, {0x1FFFFFFF, 0u}, {0x20000000, 0u}};
    for (const auto &colour : colours) {
        // Plain copies: lambdas may not capture structured bindings before C++20's later fixes.
        const int32_t stored = colour.first;
        const uint32_t argb = colour.second;
        const QByteArray bytes = Written([&](TWriter &w) {
            w.WriteString(QStringLiteral("Arial"));
            w.WriteInteger(14);
            w.WriteBoolean(true);
            w.WriteBoolean(false);
            w.WriteInteger(stored);
            // Only the third flag is true, which is the one UseStyle() reports below.
            for (int i = 0; i < 4; ++i)
                w.WriteBoolean(i == 2);
        });
        ReadFrom(bytes, [&](TReader &r) {
            TFontInfo read;
            read.Read(r);
            EXPECT_EQ(read.Size(), 14);
            EXPECT_EQ(read.Style(), TFontStyles {fsBold});
            EXPECT_EQ(read.Color(), argb) << stored;
            EXPECT_TRUE(read.UseStyle());
        });
    }
}

// This form puts the colour before bold and italic, whereas Read expects it after them. It holds
// no flags, so the name flag set before reading must survive.
TEST(FontInfo, TheOldFontFormLeavesTheFlags)
{
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteString(QStringLiteral("Courier New"));
        w.WriteInteger(9);
        w.WriteInteger(0x00FF00);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
    });
    TFontInfo font;
    font.SetUseName(true);
    ReadFrom(bytes, [&](TReader &r) { font.ReadAsFont(r); });
    EXPECT_EQ(font.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Color(), 0xFF00FF00u);
    EXPECT_EQ(font.Style(), TFontStyles {fsItalic});
    EXPECT_TRUE(font.UseName());
}

TEST(FontInfo, AFailingReadLeavesTheFontAsItWas)
{
    const TFontInfo font = Sample();
    QByteArray bytes = Written([&](TWriter &w) { font.Write(w); });
    // The cut falls among the closing flags, after name, size, style and colour. The target still
    // has its defaults afterwards, so Read may not store anything until the last value has
    // arrived.
    bytes.chop(2);
    TFontInfo target;
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { target.Read(r); }), EReadError);
    EXPECT_EQ(target.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(target.Size(), 10);
}

TEST(FontInfo, WithNoFlagSetAChildEqualsItsParent)
{
    TFontInfo child = Sample();
    child.SetUseSize(false);
    child.SetUseColor(false);
    TFontInfo parent;
    parent.SetName(QStringLiteral("Verdana"));
    parent.SetColor(0xFF00FF00u);
    parent.SetUseName(true);
    // Comparing the written bytes covers the flags too: the result must also take over the
    // parent's name flag.
    const TFontInfo result(child, parent);
    EXPECT_EQ(Written([&](TWriter &w) { result.Write(w); }),
              Written([&](TWriter &w) { parent.Write(w); }));
}

TEST(FontInfo, AChildImposesOnlyItsFlaggedValues)
{
    const TFontInfo child = Sample(); // size and colour flagged
    TGPFontInfo parent(QStringLiteral("Verdana"), 20, 0xFF000000u);
    const TFontInfo result(child, parent);
    EXPECT_EQ(result.Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(result.Size(), 11.5f);
    EXPECT_EQ(result.Color(), 0xFF123456u);
    // The child is bold and italic, but its style is unflagged, so the parent's empty style wins.
    EXPECT_EQ(result.Style(), TFontStyles());
    // A plain description as the parent clears all flags.
    EXPECT_FALSE(result.UseSize() || result.UseColor() || result.UseName() || result.UseStyle());
}

TEST(FontInfo, AssignFromAPlainDescriptionClearsTheFlags)
{
    TFontInfo font = Sample();
    font.Assign(TGPFontInfo(QStringLiteral("Tahoma"), 8, 0xFFFFFFFFu));
    EXPECT_EQ(font.Name(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(font.UseSize());
    EXPECT_FALSE(font.UseColor());
}

TEST(FontInfo, UpdateFontInfoWithOnlyTheColourFlagChangesOnlyTheColour)
{
    TFontInfo source = Sample();
    source.SetUseSize(false);
    TGPFontInfo target(QStringLiteral("Verdana"), 20, 0xFF000000u);
    int notified = 0;
    // Attached after construction, so only changes made by UpdateFontInfo are counted, and the
    // colour must be reported exactly once.
    target.SetOnColorChanged([&](TGPFontInfo *) { ++notified; });
    source.UpdateFontInfo(target);
    EXPECT_EQ(target.Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(target.Size(), 20);
    EXPECT_EQ(target.Color(), 0xFF123456u);
    EXPECT_EQ(notified, 1);
}

TEST(FontInfo, PlatformFontsGoBothWays)
{
    QFont platform(QStringLiteral("Liberation Serif"), 13);
    platform.setBold(true);
    platform.setUnderline(true);
    TFontInfo font;
    // The colour travels as a separate GDI value because a QFont has none.
    font.Update(platform, 0x0000FF);
    EXPECT_EQ(font.Size(), 13);
    EXPECT_EQ(font.Style(), (TFontStyles {fsBold, fsUnderline}));
    EXPECT_EQ(font.Color(), 0xFFFF0000u);
    QFont back;
    TColor colour = 0;
    // 9.6 tells rounding from truncation: the platform font must get 10, not 9.
    font.SetSize(9.6f);
    font.UpdateFont(back, colour);
    EXPECT_EQ(back.pointSize(), 10);
    EXPECT_TRUE(back.bold());
    EXPECT_EQ(colour, 0x0000FF);
}

class UnusableFontSizeTest : public ::testing::TestWithParam<float>
{
};

// Global because a Qt message handler is a plain function pointer and can't capture a local list.
QStringList QtWarnings;

void KeepQtWarning(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QtWarnings += message;
}

// A size that is no point size (from a damaged file) leaves the platform font's own size and is
// never handed to the platform font at all.
TEST_P(UnusableFontSizeTest, LeavesThePlatformSize)
{
    TFontInfo font;
    font.SetSize(GetParam());
    QFont back(QStringLiteral("Liberation Sans"), 10);
    TColor colour = 0;
    // The list outlives each parameter's run, so warnings from an earlier size would otherwise
    // count here.
    QtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepQtWarning);
    font.UpdateFont(back, colour);
    // Restored straight after the call, so later messages go to the usual handler again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(back.pointSize(), 10);
    // Only the size is skipped; the family is still handed over.
    EXPECT_EQ(back.family(), font.Name());
    EXPECT_TRUE(QtWarnings.isEmpty()) << QtWarnings.join(QLatin1Char('\n')).toStdString();
}

// The sizes fail in different ways: NaN makes a plain "size <= 0" test false, 3e9 is finite but
// exceeds a 32-bit integer's 2147483647, and 0.4 is positive but rounds to 0.
INSTANTIATE_TEST_SUITE_P(Sizes,
                         UnusableFontSizeTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(),
                                           1e30f,
                                           3e9f,
                                           -5.0f,
                                           0.4f));

TEST(FontInfo, OldLineHeightIsLeadingOverHeightPlusOne)
{
    const TFontInfo font;
    // A leading of 3 in a cell of 15, for example, gives 3 / 15 + 1 = 1.2. The second check
    // demands that the default font has some internal leading, since a leading of 0 would give
    // exactly 1.
    EXPECT_NEAR(font.GetOldLineHeight(), font.IntLeading() / font.CellHeight() + 1, 1e-6);
    EXPECT_GT(font.GetOldLineHeight(), 1.0f);
}

} // namespace
} // namespace opv

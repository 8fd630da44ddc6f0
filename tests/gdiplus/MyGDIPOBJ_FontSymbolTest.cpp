// The program's own symbol font "Orvak's Symbole": found by name, drawn by this layer with the
// moon phases where its tables put them, and carried by PDFs.
#include "gdiplus/MyGDIPOBJ_Font.h"

#include "base/ProgIdentity.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"
#include "support/TrueTypeTables.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TrueTypeTables;

QString OwnFontResource()
{
    return QStringLiteral(":/fonts/") + QLatin1String(SymbolFontFileName);
}

QString OwnFamily()
{
    return QString::fromLatin1(OwnSymbolFontFamily);
}

// ---------------------------------------------------------------------------------------------
// The file itself, read by our own table reader rather than through Qt.

TEST(OwnSymbolFontFile, NamesTheFamilyAndAllowsEmbedding)
{
    ASSERT_TRUE(RegisterOwnFonts());
    const TrueTypeTables tables(OwnFontResource());
    ASSERT_TRUE(tables.IsValid());
    EXPECT_EQ(tables.Name(1), OwnFamily());
    EXPECT_EQ(tables.Name(2), QStringLiteral("Regular"));
    EXPECT_EQ(tables.Name(4), OwnFamily());
    // A PostScript name holds no apostrophe or blank.
    EXPECT_EQ(tables.Name(6), QStringLiteral("OrvaksSymbole"));
    EXPECT_EQ(tables.FsType(), 0);
    for (const char *tag :
         {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "OS/2", "post"})
        EXPECT_TRUE(tables.HasTable(tag)) << tag;
}

TEST(OwnSymbolFontFile, MetricsSitBesideTheSansFaces)
{
    ASSERT_TRUE(RegisterOwnFonts());
    const TrueTypeTables own(OwnFontResource());
    const TrueTypeTables sans(QString::fromLatin1(test::LiberationSansPath));
    ASSERT_TRUE(own.IsValid());
    ASSERT_TRUE(sans.IsValid());
    // A moon symbol inside a line of text neither widens the line nor moves its baseline.
    EXPECT_EQ(own.UnitsPerEm(), sans.UnitsPerEm());
    EXPECT_EQ(own.WinAscent(), sans.WinAscent());
    EXPECT_EQ(own.WinDescent(), sans.WinDescent());
    EXPECT_EQ(own.HheaAscender(), sans.HheaAscender());
    EXPECT_EQ(own.HheaDescender(), sans.HheaDescender());
}

struct OwnGlyphCase
{
    char16_t Character;
    int Contours; // outer disc, and the hole of the lit part where there is one
};

class OwnSymbolGlyphTest : public ::testing::TestWithParam<OwnGlyphCase>
{
};

TEST_P(OwnSymbolGlyphTest, MoonStandsCentredOnTheBaseline)
{
    ASSERT_TRUE(RegisterOwnFonts());
    const TrueTypeTables tables(OwnFontResource());
    const char16_t c = GetParam().Character;
    ASSERT_NE(tables.Glyph(c), 0);
    const TrueTypeTables::GlyphBox box = tables.Box(c);
    EXPECT_EQ(box.Contours, GetParam().Contours);
    // A round disc, standing on the baseline, no higher than the ascent.
    EXPECT_NEAR(box.XMax - box.XMin, box.YMax - box.YMin, 2);
    EXPECT_NEAR(box.YMin, 0, 2);
    EXPECT_LT(box.YMax, tables.WinAscent());
    EXPECT_GT(box.YMax, tables.UnitsPerEm() / 2);
    // Centred in its advance, with the side bearing the file states.
    const int advance = tables.Advance(c);
    EXPECT_EQ(tables.LeftSideBearing(c), box.XMin);
    EXPECT_NEAR(box.XMin, advance - box.XMax, 1);
    // All four phases take the same width, so that columns of them line up.
    EXPECT_EQ(advance, tables.Advance(u'0'));
}

INSTANTIATE_TEST_SUITE_P(Phases,
                         OwnSymbolGlyphTest,
                         ::testing::Values(OwnGlyphCase {u'0', 1},
                                           OwnGlyphCase {u'1', 2},
                                           OwnGlyphCase {u'2', 2},
                                           OwnGlyphCase {u'3', 2}));

TEST(OwnSymbolFontFile, HoldsTheSeparatorsAndNothingElse)
{
    ASSERT_TRUE(RegisterOwnFonts());
    const TrueTypeTables tables(OwnFontResource());
    // The blank before a phase's time, and the "/" between the two phases of a double cell.
    EXPECT_NE(tables.Glyph(u' '), 0);
    EXPECT_EQ(tables.Box(u' ').Contours, 0);
    EXPECT_GT(tables.Advance(u' '), 0);
    EXPECT_NE(tables.Glyph(u'/'), 0);
    EXPECT_GT(tables.Box(u'/').Contours, 0);
    for (const char16_t c : {u'4', u'9', u'A', u'a', u':'})
        EXPECT_EQ(tables.Glyph(c), 0) << char(c);
}

// ---------------------------------------------------------------------------------------------
// The face through the drawing layer.

TEST(OwnSymbolFont, IsFoundByItsNameInAnyCase)
{
    for (const QString &name : {OwnFamily(), OwnFamily().toUpper(), OwnFamily().toLower()}) {
        TGPFontFamily family(name);
        EXPECT_EQ(family.GetLastStatus(), Ok) << name.toStdString();
        EXPECT_EQ(family.GetEmHeight(FontStyleRegular), 2048);
    }
    EXPECT_TRUE(QFontDatabase::families().contains(OwnFamily()));
}

TEST(OwnSymbolFont, IsListedAmongTheSymbolFonts)
{
    ASSERT_TRUE(RegisterOwnFonts());
    FillSymbolFonts();
    EXPECT_TRUE(SymbolFonts().contains(OwnFamily()));
    EXPECT_FALSE(SymbolFonts().contains(QStringLiteral("Liberation Sans")));
}

// The ink at a point of the picture: dark, light, or in between (an edge).
enum class TInk { Dark, Light, Edge };

TInk InkAt(const QImage &image, double x, double y)
{
    const int gray = qGray(image.pixel(static_cast<int>(x), static_cast<int>(y)));
    return gray < 64 ? TInk::Dark : gray > 192 ? TInk::Light : TInk::Edge;
}

struct PhaseInkCase
{
    char16_t Character;
    TInk LeftInside;
    TInk RightInside;
};

TEST(OwnSymbolFont, DrawsEachPhaseWithItsDarkSideFilled)
{
    const TrueTypeTables tables(OwnFontResource());
    ASSERT_TRUE(tables.IsValid());
    constexpr float EmPixels = 200;
    const double scale = EmPixels / tables.UnitsPerEm();
    QImage image(900, 320, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        TGPGraphics graphics(&image);
        TGPFont font(OwnFamily(), EmPixels, FontStyleRegular, UnitPixel);
        ASSERT_TRUE(font.IsAvailable());
        TGPSolidBrush ink(0xFF000000u);
        ASSERT_EQ(graphics.DrawString(QStringLiteral("0123"), -1, &font, TGPPointF {10, 10},
                                      TGPStringFormat::GenericTypographic(), &ink),
                  Ok);
    }
    const double baseline = 10 + tables.WinAscent() * scale;
    // The lit part of a moon is paper, the dark part ink: the first quarter is lit on the right,
    // the last quarter on the left.
    const PhaseInkCase cases[] = {{u'0', TInk::Dark, TInk::Dark},
                                  {u'1', TInk::Dark, TInk::Light},
                                  {u'2', TInk::Light, TInk::Light},
                                  {u'3', TInk::Light, TInk::Dark}};
    double penX = 10;
    for (const PhaseInkCase &c : cases) {
        const TrueTypeTables::GlyphBox box = tables.Box(c.Character);
        const double centreX = penX + (box.XMin + box.XMax) / 2.0 * scale;
        const double centreY = baseline - (box.YMin + box.YMax) / 2.0 * scale;
        const double radius = (box.XMax - box.XMin) / 2.0 * scale;
        SCOPED_TRACE(testing::Message() << "phase " << char(c.Character));
        EXPECT_EQ(InkAt(image, centreX - radius / 2, centreY), c.LeftInside);
        EXPECT_EQ(InkAt(image, centreX + radius / 2, centreY), c.RightInside);
        EXPECT_EQ(InkAt(image, centreX - radius / 2, centreY - radius / 3), c.LeftInside);
        EXPECT_EQ(InkAt(image, centreX + radius / 2, centreY + radius / 3), c.RightInside);
        // Every phase has its rim, and nothing beyond it.
        for (const double sign : {-1.0, 1.0}) {
            EXPECT_EQ(InkAt(image, centreX + sign * radius * 0.95, centreY), TInk::Dark);
            EXPECT_EQ(InkAt(image, centreX, centreY + sign * radius * 0.95), TInk::Dark);
            EXPECT_EQ(InkAt(image, centreX + sign * radius * 1.15, centreY), TInk::Light);
            EXPECT_EQ(InkAt(image, centreX, centreY + sign * radius * 1.15), TInk::Light);
        }
        penX += tables.Advance(c.Character) * scale;
    }
}

TEST(OwnSymbolFont, TravelsEmbeddedInPdfs)
{
    const QString pdffonts = test::FindTool("pdffonts");
    if (pdffonts.isEmpty())
        GTEST_SKIP() << "pdffonts is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("mond.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        TGPGraphics graphics(&painter);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        TGPFont font(OwnFamily(), 60, FontStyleRegular, UnitPixel);
        TGPSolidBrush ink(0xFF000000u);
        ASSERT_EQ(
            graphics.DrawString(QStringLiteral("0123 2/3"), -1, &font, TGPPointF {100, 100}, &ink),
            Ok);
    }
    QString output;
    ASSERT_TRUE(test::RunTool(pdffonts, {path}, output)) << output.toStdString();
    const QStringList lines = output.split(QLatin1Char('\n'));
    const auto own = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.contains(QLatin1String("OrvaksSymbole"));
    });
    ASSERT_NE(own, lines.cend()) << output.toStdString();
    // Columns: name, type, encoding, emb, sub, uni, object, generation.
    const QStringList columns = own->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7) << own->toStdString();
    EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << own->toStdString();
}

// Writes symbol-font.png into the artifacts folder when one is asked for: each glyph large, with
// its character and name.
TEST(OwnSymbolFontArtifact, GlyphSheet)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    const struct
    {
        const char16_t *Text;
        const char16_t *Caption;
    } glyphs[] = {{u"0", u"\"0\" Neumond"},      {u"1", u"\"1\" Erstes Viertel"},
                  {u"2", u"\"2\" Vollmond"},     {u"3", u"\"3\" Letztes Viertel"},
                  {u"/", u"\"/\" Schrägstrich"}, {u"X", u"\"X\" fehlt: Ersatzschrift"}};
    constexpr int CellWidth = 300;
    constexpr int CellHeight = 330;
    QImage image(3 * CellWidth, 2 * CellHeight + 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        TGPGraphics graphics(&image);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        TGPFont symbols(OwnFamily(), 200, FontStyleRegular, UnitPixel);
        TGPFont label(QStringLiteral("Arial"), 20, FontStyleRegular, UnitPixel);
        TGPFont line(QStringLiteral("Arial"), 28, FontStyleRegular, UnitPixel);
        TGPFont lineSymbols(OwnFamily(), 28, FontStyleRegular, UnitPixel);
        TGPSolidBrush ink(0xFF000000u);
        TGPSolidBrush grey(0xFF606060u);
        TGPPen guide(0xFFB0B0FFu, 1.0f);
        TGPStringFormat centred;
        centred.SetAlignment(StringAlignmentCenter);
        for (int i = 0; i < 6; ++i) {
            const float left = float(i % 3 * CellWidth);
            const float top = float(i / 3 * CellHeight);
            graphics.DrawRectangle(&guide, left + 10, top + 10, CellWidth - 20.0f,
                                   CellHeight - 20.0f);
            graphics.DrawString(QString::fromUtf16(glyphs[i].Text), -1, &symbols,
                                TGPRectF {left, top + 20, float(CellWidth), 240}, &centred, &ink);
            graphics.DrawString(QString::fromUtf16(glyphs[i].Caption), -1, &label,
                                TGPRectF {left, top + CellHeight - 50.0f, float(CellWidth), 30},
                                &centred, &grey);
        }
        // A phase with its time, as a calendar cell shows it: symbol and blank in the symbol font,
        // the time in the text face, on one baseline.
        const float y = 2.0f * CellHeight + 40;
        TGPStringFormat tight(TGPStringFormat::GenericTypographic());
        tight.SetFormatFlags(tight.GetFormatFlags() | StringFormatFlagsMeasureTrailingSpaces);
        TGPRectF symbolBox;
        graphics.MeasureString(QStringLiteral("2 "), -1, &lineSymbols, TGPPointF {20, y}, &tight,
                               symbolBox);
        graphics.DrawString(QStringLiteral("2 "), -1, &lineSymbols, TGPPointF {20, y}, &tight,
                            &ink);
        graphics.DrawString(QStringLiteral("21:52 Uhr, und zwei Phasen einer Doppelzelle: "), -1,
                            &line, TGPPointF {20 + symbolBox.Width, y}, &tight, &ink);
        graphics.DrawString(QStringLiteral("1/2"), -1, &lineSymbols, TGPPointF {720, y}, &tight,
                            &ink);
    }
    EXPECT_TRUE(image.save(folder + QStringLiteral("/symbol-font.png")));
}

} // namespace
} // namespace opv

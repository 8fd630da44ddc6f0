/*
 * Checks the graphic text field, which sets its text from one picture per letter. Covered are its
 * defaults and record, the choice of a font when the record's font is missing, the placement of
 * letters in blocks and along curves, the painted pixels, and the editor for the curve's points.
 * Fonts are held by plain pointer: those from the process-wide pool stay, while others must
 * outlive their use in a field. A paint lays the letters out into TextChars(), and
 * ResetTextChars() drops that placement. The editor tests paint nothing and set the text rectangle
 * by hand.
 */
#include "fields/FeldGrafikText.h"

#include "GraphicFontsTestSupport.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "document/Felder.h"
#include "fields/GezeichneteGrafikschrift.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/GrafikTextBild.h"
#include "support/ImagePixels.h"
#include "support/StreamBytes.h"
#include "text/TextInfo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::PlainChar;
using test::PlainFont;
using test::ReadFrom;
using test::Written;

// The test fonts join the process-wide pool once: red pictures 50 x 100 without bearings.
TGraphicFont *PoolFont(const QString &Name)
{
    // Looks the name up first because the pool outlives a single test, and SetUp asks for the same
    // two fonts each time.
    if (TGraphicFont *font = GraphicsFontsPool().FindFont(Name))
        return font;
    auto font = PlainFont(QStringLiteral("AB"), *PlainChar(50, 100));
    font->SetFilename(Name);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. From then on
    // the pool owns the font.
    TGraphicFont *made = font.get();
    GraphicsFontsPool().AddNewFont(std::move(font));
    return made;
}

// Provides two pool fonts and the current versions for reading. FFont is the second font, so a
// test can tell a font that was set or chosen from the pool's first one, which a new field takes.
class FeldGrafikTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PoolFont(QStringLiteral("Aaa erste"));
        FFont = PoolFont(QStringLiteral("Zweite"));
    }
    // The replacement function is process-wide, and a test's function may hold references to its
    // local variables, so it must not stay set after the test.
    void TearDown() override { SetGrafikSchriftErsatz({}); }

    const TLeseVersionScope FScope {ProgLayoutVersion, ProgDateiVersion};
    TGraphicFont *FFont = nullptr;
};

// Builds a field whose values differ from the defaults, so that a value forgotten in writing,
// reading or copying shows up as a difference in the bytes. The lists have three entries where a
// new field has two, which also checks that their length is stored.
std::unique_ptr<TFeldGrafikText> EveryValueChanged(TGraphicFont *Font)
{
    auto feld = std::make_unique<TFeldGrafikText>(nullptr, nullptr, 120, 340);
    feld->SetWidth(900);
    feld->SetHeight(450);
    feld->FDoOuterFill = true;
    feld->SetText(QStringLiteral("Hallo Welt"));
    feld->SetGraphicFont(Font);
    feld->SetFontSize(150);
    feld->SetLineSpace(25);
    feld->TextInfo().FTextRichtung = trGeschwungen;
    feld->TextInfo().FTextPfadTyp = tptKurve;
    feld->TextInfo().FRotateChars = false;
    feld->SetCharRotate(true);
    feld->SetCharMaxRotate(20);
    feld->SetCharRotates({-3, 7, 1.5f});
    feld->SetCharOffset(true);
    feld->SetCharMaxOffsetX(4.5f);
    feld->SetCharMaxOffsetY(6.5f);
    feld->SetCharOffsets({{1, 2}, {-3, 0.5f}, {0, 0}});
    return feld;
}

// The lists for turning and shifting letters are already filled in a new field, although neither
// effect shows until SetCharRotate and SetCharOffset switch it on.
TEST_F(FeldGrafikTextTest, ANewFieldTakesThePoolsFirstFontAndTheDefaults)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    EXPECT_EQ(feld.FeldType(), ftGrafikText);
    EXPECT_EQ(feld.GraphicFont(), GraphicsFontsPool().First());
    EXPECT_EQ(feld.Text(), QStringLiteral("Grafiktext"));
    EXPECT_EQ(feld.FontSize(), 200);
    EXPECT_EQ(feld.LineSpace(), 10);
    EXPECT_EQ(feld.CharRotates(), (std::vector<float> {-5, 5}));
    ASSERT_EQ(feld.CharOffsets().size(), 2u);
    EXPECT_EQ(feld.CharOffsets()[1].Y, -2);
    EXPECT_EQ(feld.CharMaxOffsetX(), 9.9f);
    EXPECT_FALSE(feld.InnerFill().DoFill());
    EXPECT_TRUE(feld.FCanRotate);
}

TEST_F(FeldGrafikTextTest, EveryValueOffItsDefaultReadsBackByteForByte)
{
    const auto source = EveryValueChanged(FFont);
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    TFeldGrafikText target(nullptr, nullptr, 0, 0);
    // ReadFrom returns the bytes left over. Zero shows that the reader took the whole record,
    // which comparing the values alone would not reveal.
    const qint64 left = ReadFrom(bytes, [&](TReader &r) {
        EXPECT_EQ(r.ReadInteger(), 0xFF13);
        target._Read(r);
    });
    EXPECT_EQ(left, 0);
    EXPECT_EQ(target.GraphicFont(), FFont);
    EXPECT_EQ(target.CharOffsets().size(), 3u);
    EXPECT_EQ(Written([&](TWriter &w) { target._Write(w); }), bytes);
    // Clones and copies are deep: the copy's lists are its own.
    TFeldGrafikText clone(target, TFeldBasis::ckClone);
    EXPECT_EQ(Written([&](TWriter &w) { clone._Write(w); }), bytes);
    // Changes the clone's lists and then looks at the original: a shared list would now have two
    // or four entries there instead of three.
    clone.CharRotatesDelete(0);
    clone.CharOffsetsAdd({5, 5});
    EXPECT_EQ(target.CharRotates().size(), 3u);
    EXPECT_EQ(target.CharOffsets().size(), 3u);
    TFeldGrafikText kopie(nullptr, nullptr, 0, 0);
    // The copy was made at 0, 0, so its bytes can match only if CopyValues also takes over place
    // and size.
    kopie.CopyValues(target);
    EXPECT_EQ(Written([&](TWriter &w) { kopie._Write(w); }), bytes);
}

// The class must be registered before the collection can make a field from its tag. The tag goes
// to CreateFeld and the new field reads the rest itself, the same order as when a layout is
// loaded.
TEST_F(FeldGrafikTextTest, TheFactoryMakesGraphicTextFieldsFromTheirTag)
{
    RegisterFeldGrafikText();
    TFelder felder(nullptr);
    const auto source = EveryValueChanged(FFont);
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    std::unique_ptr<TFeldBasis> feld;
    ReadFrom(bytes, [&](TReader &r) {
        feld = felder.CreateFeld(r.ReadInteger());
        feld->_Read(r);
    });
    ASSERT_NE(dynamic_cast<TFeldGrafikText *>(feld.get()), nullptr);
    EXPECT_EQ(Written([&](TWriter &w) { feld->_Write(w); }), bytes);
    const auto kopie = felder.CopyFeld(feld.get(), 10, 20);
    EXPECT_EQ(static_cast<TFeldGrafikText &>(*kopie).Text(), QStringLiteral("Hallo Welt"));
}

TEST_F(FeldGrafikTextTest, EveryTruncationIsAReadError)
{
    const auto source = EveryValueChanged(FFont);
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    // Each shorter length is tried. The tag takes five bytes, so lengths 2 to 4 already fail at
    // ReadInteger and the longer ones inside _Read.
    for (qsizetype size = 2; size < bytes.size(); ++size) {
        TFeldGrafikText target(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadFrom(bytes.left(size),
                              [&](TReader &r) {
                                  r.ReadInteger();
                                  target._Read(r);
                              }),
                     EReadError)
            << size;
    }
}

TEST_F(FeldGrafikTextTest, AMissingFontIsReplacedByTheChosenOneAndAnEmptyNameKeepsTheFieldsFont)
{
    const auto source = EveryValueChanged(FFont);
    // Without a font the record carries an empty name; with the font "Nirgends", which the pool
    // does not hold, it carries a name that cannot be found. These are two different cases for the
    // reader.
    source->SetGraphicFont(nullptr);
    const QByteArray ohneName = Written([&](TWriter &w) { source->_Write(w); });
    auto fehlend = std::make_unique<TGraphicFont>();
    fehlend->SetFilename(QStringLiteral("Nirgends"));
    source->SetGraphicFont(fehlend.get());
    const QByteArray fremd = Written([&](TWriter &w) { source->_Write(w); });

    // Reads a record into a fresh field, which has already taken the pool's first font when it was
    // made. That font stays if the record's name is empty.
    const auto lies = [](const QByteArray &bytes) {
        auto feld = std::make_unique<TFeldGrafikText>(nullptr, nullptr, 0, 0);
        ReadFrom(bytes, [&](TReader &r) {
            r.ReadInteger();
            feld->_Read(r);
        });
        return feld;
    };
    EXPECT_EQ(lies(ohneName)->GraphicFont(), GraphicsFontsPool().First());
    EXPECT_EQ(lies(fremd)->GraphicFont(), GraphicsFontsPool().First());
    QString gefragt, text;
    // The function is asked with the missing font's name and the field's text. Seeing "Hallo Welt"
    // here means that the text is known by the time the font is looked for.
    SetGrafikSchriftErsatz([&](const QString &Name, const QString &Text) {
        gefragt = Name;
        text = Text;
        return FFont;
    });
    EXPECT_EQ(lies(fremd)->GraphicFont(), FFont);
    EXPECT_EQ(gefragt, QStringLiteral("Nirgends"));
    EXPECT_EQ(text, QStringLiteral("Hallo Welt"));
}

TEST_F(FeldGrafikTextTest, DancingListsAlternateOnTopOfThePlacementAndEmptyOnesAddNothing)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.SetGraphicFont(FFont);
    feld.SetText(QStringLiteral("AAA"));
    feld.SetFontSize(100);
    const TGPRectF rect {-500, -250, 1000, 500};
    // Only the placement of the letters is checked, so a tiny picture is enough to paint on.
    QImage bild(10, 10, QImage::Format_ARGB32);
    QPainter painter(&bild);
    TMyGraphics g(&painter, false, true);
    // Drops the old placement before painting, so that each call shows the settings of that
    // moment, and returns centre and turn of each letter.
    const auto glyphs = [&] {
        feld.ResetTextChars();
        feld.PaintGraphicText(&g, rect);
        std::vector<std::array<float, 3>> werte;
        for (const auto &c : *feld.TextChars())
            werte.push_back({c->CenterX(), c->CenterY(), c->Rotate()});
        return werte;
    };
    const auto gerade = glyphs();
    ASSERT_EQ(gerade.size(), 3u);
    feld.SetCharRotate(true);
    feld.SetCharOffset(true);
    const auto tanzend = glyphs();
    // The entries are used in turn and start over at the list's end. With two entries the three
    // letters turn by -5, 5 and -5 and shift vertically by 2, -2 and 2, added to their straight
    // places.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(tanzend[i][2], i % 2 ? 5.0f : -5.0f);
        EXPECT_FLOAT_EQ(tanzend[i][1], gerade[i][1] + (i % 2 ? -2.0f : 2.0f));
    }
    // Both effects are still switched on here. Empty lists have no entry to take in turn and must
    // leave the letters exactly as they stood without the effects.
    feld.SetCharRotates({});
    feld.SetCharOffsets({});
    EXPECT_EQ(glyphs(), gerade);
}

// The break itself makes no letter, so four are left, two to a line. The second line lies 110
// lower: the font size of 100 plus the default line space of 10. None is turned, although a curve
// is set.
TEST_F(FeldGrafikTextTest, ATextWithALineBreakIsABlockEvenOnACurve)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.SetGraphicFont(FFont);
    feld.SetFontSize(100);
    feld.TextInfo().FTextRichtung = trGeschwungen;
    QImage bild(10, 10, QImage::Format_ARGB32);
    QPainter painter(&bild);
    TMyGraphics g(&painter, false, true);
    const TGPRectF rect {-500, -250, 1000, 500};
    feld.SetText(QStringLiteral("AB\rAB"));
    feld.PaintGraphicText(&g, rect);
    ASSERT_EQ(feld.TextChars()->size(), 4u);
    EXPECT_FLOAT_EQ((*feld.TextChars())[0]->CenterY(), (*feld.TextChars())[1]->CenterY());
    EXPECT_FLOAT_EQ((*feld.TextChars())[2]->CenterY() - (*feld.TextChars())[0]->CenterY(), 110);
    for (const auto &c : *feld.TextChars())
        EXPECT_EQ(c->Rotate(), 0);
    // Without the break the curve takes the line and turns the glyphs with it.
    feld.SetText(QStringLiteral("ABAB"));
    feld.PaintGraphicText(&g, rect);
    ASSERT_FALSE(feld.TextChars()->empty());
    EXPECT_NE((*feld.TextChars())[0]->Rotate(), 0);
}

// A field 400 x 200 painted at a pixel per unit: a red picture 50 x 100 for each letter.
QImage Gemalt(TFeldGrafikText &Feld)
{
    return test::MaleGrafikText(Feld, 400, 200);
}

// Returns the smallest rectangle around the red pixels, or a null rectangle if there are none,
// which the tests use as proof that nothing was drawn.
QRect RedBounds(const QImage &Bild)
{
    QRect bounds;
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x) {
            const QRgb p = Bild.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// The letter is 50 wide and 100 high in a field of 400 by 200. Aligned near it starts at 0, 0;
// aligned far it starts at 400 - 50 = 350 and 200 - 100 = 100.
TEST_F(FeldGrafikTextTest, PaintsEachLetterAsItsPictureWhereTheLayoutPutsIt)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.SetGraphicFont(FFont);
    feld.SetFontSize(100);
    feld.TextInfo().SetHorzAlignment(StringAlignmentNear);
    feld.TextInfo().FAlignmentV = StringAlignmentNear;
    feld.SetText(QStringLiteral("A"));
    EXPECT_EQ(RedBounds(Gemalt(feld)), QRect(0, 0, 50, 100));
    // Far alignment: the line's width is the picture's, its top the rectangle's foot less 100.
    feld.TextInfo().SetHorzAlignment(StringAlignmentFar);
    feld.TextInfo().FAlignmentV = StringAlignmentFar;
    // The alignment was changed in TextInfo() directly, so the placement from the last paint is
    // dropped by hand.
    feld.ResetTextChars();
    EXPECT_EQ(RedBounds(Gemalt(feld)), QRect(350, 100, 50, 100));
    // Transparent pixels of a picture leave the page as it is.
    QImage halb(50, 100, QImage::Format_ARGB32);
    halb.fill(Qt::transparent);
    // The temporary painter ends with this statement, before the picture is saved. Only the right
    // half is red, so the letter placed at 350 shows red from 375 on, and the pixel at 360 stays
    // white.
    QPainter(&halb).fillRect(25, 0, 25, 100, Qt::red);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    halb.save(&puffer, "PNG");
    TGraphicFont halbeSchrift;
    halbeSchrift.SetCharInfo(0, std::make_unique<TGFCharInfo>(png));
    halbeSchrift.UpdateFontMetrics();
    feld.SetGraphicFont(&halbeSchrift);
    const QImage halbGemalt = Gemalt(feld);
    EXPECT_EQ(RedBounds(halbGemalt), QRect(375, 100, 25, 100));
    EXPECT_EQ(halbGemalt.pixel(360, 150), qRgb(255, 255, 255));
    // feld was declared before halbeSchrift and outlives it, so it must not be left pointing to
    // that font.
    feld.SetGraphicFont(FFont);
    // Without a font or with a blank text nothing is drawn.
    feld.SetText(QStringLiteral("  "));
    EXPECT_TRUE(RedBounds(Gemalt(feld)).isNull());
    feld.SetText(QStringLiteral("A"));
    feld.SetGraphicFont(nullptr);
    EXPECT_TRUE(RedBounds(Gemalt(feld)).isNull());
}

// A field made by a click, with no size dragged, holds its default text at the default height:
// every letter of "Grafiktext" lies inside the field with room on both sides.
TEST_F(FeldGrafikTextTest, AFieldMadeByAClickHoldsItsText)
{
    const std::unique_ptr<TGraphicFont> schrift = ZeichneGrafikschrift();
    TFeldGrafikText feld(nullptr, nullptr, 100, 100);
    feld.SetGraphicFont(schrift.get());
    ASSERT_EQ(feld.Text(), QStringLiteral("Grafiktext"));
    ASSERT_EQ(feld.FontSize(), 200.0f);
    // No width or height was set, so the size read below is the one the field has by itself.
    feld.EndChanging();
    const int breite = int(feld.Width());
    const int hoehe = int(feld.Height());
    EXPECT_GE(hoehe, 500);
    const QImage bild = test::MaleGrafikText(feld, breite, hoehe);
    ASSERT_NE(feld.TextChars(), nullptr);
    EXPECT_EQ(feld.TextChars()->size(), 10u);
    const QRect tinte = test::InkBounds(bild, 255);
    ASSERT_FALSE(tinte.isEmpty());
    // Centred, with room on both sides: nothing is cut at the field's edges.
    EXPECT_GT(tinte.left(), 0) << breite;
    // right() is the last column inside the rectangle, so being less than breite - 1 leaves at
    // least one free column at the edge.
    EXPECT_LT(tinte.right(), breite - 1) << breite;
    EXPECT_GT(tinte.top(), 0);
    EXPECT_LT(tinte.bottom(), hoehe - 1);
}

// ----- the text-path editor -----

struct CursorCase
{
    const char *Name;
    TTextPfadTyp Typ;
    // Acts as a switch: any value but 0 replaces the default curve of three points with one of
    // four.
    int32_t ExtraPoints;
    TGPPointF Maus; // relative to the text rectangle (0 to 1)
    bool Add;
    bool Del;
    // The expected result: 205 on an end point, 204 on the middle point of three, 203 on a middle
    // point of four, and 0 where the mouse meets nothing it can act on.
    int32_t Cursor;
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of its
// raw bytes when a check fails.
void PrintTo(const CursorCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

class GrafikTextPfadTest : public FeldGrafikTextTest,
                           public ::testing::WithParamInterface<CursorCase>
{
};

TEST_P(GrafikTextPfadTest, ShowsTheEditorsCursorForWhatIsUnderTheMouse)
{
    const CursorCase &fall = GetParam();
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.TextInfo().FTextRichtung = trGeschwungen;
    feld.TextInfo().FTextPfadTyp = fall.Typ;
    // Painting is skipped, so the rectangle against which the editor measures the mouse is set
    // here.
    feld.FTextRect = {-500, -250, 1000, 500};
    if (fall.ExtraPoints)
        feld.TextInfo().FCurvePts = {{0, 0.5f}, {0.3f, 0.2f}, {0.7f, 0.2f}, {1, 0.5f}};
    // Turns the share of the rectangle into a place in it: 0.3 and 0.2 become -500 + 300 = -200
    // and -250 + 100 = -150.
    const TGPPointF maus {-500 + 1000 * fall.Maus.X, -250 + 500 * fall.Maus.Y};
    // The page view reaches the editor through any field.
    TFeldBasis &basis = feld;
    EXPECT_EQ(basis.EditTextPathMouseMove(maus, fall.Add, fall.Del, 1), fall.Cursor);
    EXPECT_TRUE(feld.CanEditTextPath());
}

// The default curve runs through (0, 0.5), (0.5, 0.2) and (1, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Table,
    GrafikTextPfadTest,
    ::testing::Values(CursorCase {"CurveFirstPoint", tptKurve, 0, {0, 0.5f}, false, false, 205},
                      CursorCase {"CurveLastPoint", tptKurve, 0, {1, 0.5f}, true, true, 205},
                      CursorCase {"CurveMiddle", tptKurve, 0, {0.5f, 0.2f}, false, true, 204},
                      CursorCase {"CurveMiddleOfFour", tptKurve, 1, {0.3f, 0.2f}, false, true, 203},
                      CursorCase {"CurveNothing", tptKurve, 0, {0.5f, 0.9f}, true, false, 0},
                      CursorCase {"OffCurveNoAdd", tptKurve, 0, {0.5f, 0.5f}, false, false, 0},
                      CursorCase {"BezierFirst", tptBezier3, 0, {0, 0.5f}, false, false, 205},
                      CursorCase {"BezierNothing", tptBezier3, 0, {0.5f, 0.9f}, true, true, 0}));

TEST_F(FeldGrafikTextTest, AClickOnTheCurveAddsAPointAndOneOnAMiddlePointDeletesIt)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.TextInfo().FTextRichtung = trGeschwungen;
    feld.TextInfo().FTextPfadTyp = tptKurve;
    feld.FTextRect = {-500, -250, 1000, 500};
    // A point of the curve between its first two points, found on the curve itself.
    const auto path = feld.TextInfo().CreatePath(feld.FTextRect, 0);
    // Flattening replaces the curve by short straight pieces whose ends lie on it. It changes the
    // number of points, so they are counted only afterwards.
    path->Flatten(nullptr, 0.1f);
    std::vector<TGPPointF> punkte(size_t(path->GetPointCount()));
    path->GetPathPoints(punkte.data(), int32_t(punkte.size()));
    // The curve has two halves, from the first point to the middle one and on to the last. A
    // quarter of the way through the list is therefore well away from all three points, where a
    // click adds a new one.
    const TGPPointF aufKurve = punkte[punkte.size() / 4];
    // Each click is preceded by a mouse move over the same place, as in real use. Adding gives
    // four points, so the new one can be deleted again, which brings the curve back to three.
    EXPECT_EQ(feld.EditTextPathMouseMove(aufKurve, true, false, 1), 202);
    EXPECT_TRUE(feld.EditTextPathMouseDown(aufKurve, true, false));
    ASSERT_EQ(feld.TextInfo().EditPoints()->size(), 4u);
    EXPECT_EQ(feld.EditTextPathMouseMove(aufKurve, false, true, 1), 203);
    EXPECT_TRUE(feld.EditTextPathMouseDown(aufKurve, false, true));
    EXPECT_EQ(feld.TextInfo().EditPoints()->size(), 3u);
    // Dragging the last point moves it.
    EXPECT_EQ(feld.EditTextPathMouseMove({500, 0}, false, false, 1), 205);
    feld.EditTextPathPointMove({500, 100});
    EXPECT_NEAR(feld.TextInfo().EditPoints()->back().Y, 0.7f, 1e-4);
}

} // namespace
} // namespace opv

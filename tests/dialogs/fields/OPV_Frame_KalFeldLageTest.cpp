/*
 * Checks the grid picker of a calendar field in two layers. The KalGitter tests paint straight
 * into an image and compare the returned layout and single pixels with hand-calculated values. The
 * fixture tests then drive the whole frame with simulated drags and typing, and read back what its
 * callbacks reported. Both layers share one convention: a TRect holds left, top, right and bottom
 * units, counted from 0 and with both ends included. The mouse tests depend on a paint having
 * happened first, because their points are derived from the frame's current grid.
 */
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"

#include "KalFieldTestSupport.h"
#include "controls/ExtDlg.h"
#include "controls/NumInput.h"
#include "support/MouseEvents.h"

#include "../../controls/ExtDlgAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Keeps the pixels and the layout of the same paint together, so a test can check the reported
// position against what was really drawn there.
struct TGemalt
{
    QImage Bild;
    TKalGitterLage Lage;
};

// Paints one grid over the whole box, starting at 0,0, so layout values can be used directly as
// image coordinates. The defaults describe an enabled box with grid lines and no selection.
TGemalt Male(QSize Box,
             float ZellBreite,
             float ZellHoehe,
             int Spalten,
             int Zeilen,
             TRect Auswahl = {},
             bool MitAuswahl = false,
             bool Gitter = true,
             bool Enabled = true)
{
    // Red is none of the white, grey, silver or black values the tests expect, so a spot the
    // painting leaves untouched shows up as a mismatch.
    TGemalt g {QImage(Box, QImage::Format_ARGB32_Premultiplied), {}};
    g.Bild.fill(Qt::red);
    QPainter painter(&g.Bild);
    g.Lage = PaintKalGitter(painter, QRect(QPoint(0, 0), Box), ZellBreite, ZellHoehe, Spalten,
                            Zeilen, Auswahl, MitAuswahl, Gitter, Enabled);
    return g;
}

// Drops the alpha byte so that colours compare with plain RGB literals: opaque white reads as
// 0xFFFFFFFF and becomes 0xFFFFFF. X and Y must lie inside the image.
QRgb Pixel(const TGemalt &G, int X, int Y)
{
    return G.Bild.pixel(X, Y) & 0xFFFFFFu;
}

TEST(KalGitter, ThreeByTwoUnitsInACellThreeTimesAsWideAsHigh)
{
    const TGemalt g = Male({240, 160}, 300, 100, 3, 2, TRect {1, 1, 2, 1}, true);
    // 240 wide, 80 high, centred: top (0 + 160 - 80) div 2 = 40; units 80 by 40.
    ASSERT_TRUE(g.Lage.Gueltig);
    EXPECT_EQ(g.Lage.Links, 0);
    EXPECT_EQ(g.Lage.Oben, 40);
    EXPECT_EQ(g.Lage.EinhBreite, 80);
    EXPECT_EQ(g.Lage.EinhHoehe, 40);
    // The selection colour comes from the application palette, which differs between styles, so it
    // is looked up and not written as a literal.
    const QRgb markiert = QPalette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
    EXPECT_EQ(Pixel(g, 120, 100), markiert); // column 1, row 1
    EXPECT_EQ(Pixel(g, 200, 100), markiert); // column 2, row 1
    EXPECT_EQ(Pixel(g, 40, 100), 0xFFFFFFu); // column 0, row 1
    EXPECT_EQ(Pixel(g, 120, 60), 0xFFFFFFu); // column 1, row 0
    EXPECT_EQ(Pixel(g, 120, 20), 0xFFFFFFu); // above the cell
    EXPECT_EQ(Pixel(g, 80, 60), 0x808080u); // inner column boundary
    EXPECT_EQ(Pixel(g, 40, 80), 0x808080u); // inner row boundary
    EXPECT_EQ(Pixel(g, 0, 60), 0x000000u); // outline
    EXPECT_EQ(Pixel(g, 120, 40), 0x000000u);
    // The outline lies inside the cell: the last column is 0 + 240 - 1 = 239 and the last row is
    // 40 + 80 - 1 = 119.
    EXPECT_EQ(Pixel(g, 239, 60), 0x000000u);
    EXPECT_EQ(Pixel(g, 120, 119), 0x000000u);
}

TEST(KalGitter, WithoutTheGridOnlyTheSelectionAndOutlineShow)
{
    // The selection is the single unit 0,0, covering x 0 to 79 and y 40 to 79. The two points that
    // lie on inner boundaries in the gridded case must now be plain white.
    const TGemalt g = Male({240, 160}, 300, 100, 3, 2, TRect {0, 0, 0, 0}, true, false);
    EXPECT_EQ(Pixel(g, 80, 60), 0xFFFFFFu);
    EXPECT_EQ(Pixel(g, 40, 80), 0xFFFFFFu);
    EXPECT_EQ(Pixel(g, 0, 60), 0x000000u);
    EXPECT_NE(Pixel(g, 40, 60), 0xFFFFFFu);
}

TEST(KalGitter, ADisabledBoxShowsOnlyTheSilverShapeOfTheCell)
{
    const TGemalt g = Male({240, 160}, 300, 100, 3, 2, TRect {0, 0, 2, 1}, false, true, false);
    // A disabled box reports no valid layout, although its silver outline still appears where the
    // cell would be.
    EXPECT_FALSE(g.Lage.Gueltig);
    EXPECT_EQ(Pixel(g, 0, 60), 0xC0C0C0u);
    EXPECT_EQ(Pixel(g, 80, 60), 0xFFFFFFu);
    EXPECT_EQ(Pixel(g, 40, 60), 0xFFFFFFu);
}

TEST(KalGitter, ASelectionBeyondASmallerGridIsCutOrNotShown)
{
    const QRgb markiert = QPalette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
    // Reaching beyond: cut at the right edge, the outline stays.
    const TGemalt cut = Male({240, 160}, 300, 100, 3, 2, TRect {5, 0, 1, 0}, true);
    EXPECT_EQ(Pixel(cut, 120, 60), markiert);
    EXPECT_EQ(Pixel(cut, 200, 60), markiert);
    EXPECT_EQ(Pixel(cut, 239, 60), 0x000000u);
    // Starting beyond: no selection at all.
    const TGemalt aus = Male({240, 160}, 300, 100, 3, 2, TRect {3, 0, 4, 1}, true);
    // Samples the inside only, leaving out the outline at 0, 239, 40 and 119. Steps of 7 pixels
    // hit each of the 80 by 40 units several times.
    for (int x = 1; x < 239; x += 7)
        for (int y = 41; y < 119; y += 7)
            EXPECT_NE(Pixel(aus, x, y), markiert) << x << "," << y;
}

// Counts of 0 from a file and a cell not painted yet divided by zero; the grid holds the counts
// to 1 to 35 and draws a 10 x 10 cell for a size that is not positive and finite.
TEST(KalGitter, CountsAndCellSizesFromOutsideAreHeld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Fall
    {
        float Breite, Hoehe;
        int Spalten, Zeilen, HEinh, VEinh;
    };
    // Each row gives the cell width and height, the requested counts and the counts expected back:
    // 36 and 1000 both become 35, while 0 and -4 become 1.
    const std::vector<Fall> faelle = {
        {0, 0, 0, 0, 1, 1},      {-5, 20, 3, 2, 3, 2},       {nan, 10, 36, 1000, 35, 35},
        {inf, inf, -4, 7, 1, 7}, {1e30f, 1, 35, 35, 35, 35},
    };
    for (const Fall &f : faelle) {
        const TGemalt g
            = Male({240, 160}, f.Breite, f.Hoehe, f.Spalten, f.Zeilen, TRect {0, 0, 40, 40}, true);
        ASSERT_TRUE(g.Lage.Gueltig) << f.Breite;
        EXPECT_EQ(g.Lage.HEinh, f.HEinh);
        EXPECT_EQ(g.Lage.VEinh, f.VEinh);
        // A cell of 1e30 by 1 fitted into the box would be far less than a pixel high, so units
        // must be held to at least one pixel.
        EXPECT_GE(g.Lage.EinhBreite, 1);
        EXPECT_GE(g.Lage.EinhHoehe, 1);
    }
    // A cell without a size is a square.
    const TGemalt quadrat = Male({240, 160}, 0, 0, 1, 1);
    EXPECT_EQ(quadrat.Lage.EinhBreite, 160);
    EXPECT_EQ(quadrat.Lage.EinhHoehe, 160);
    // The square takes the full height of 160, which leaves (240 - 160) / 2 = 40 pixels on the
    // left.
    EXPECT_EQ(quadrat.Lage.Links, 40);
    // Units narrower than 5 pixels are widened and the grid fitted again.
    const TGemalt eng = Male({240, 160}, 300, 100, 35, 2);
    EXPECT_EQ(eng.Lage.EinhBreite, 240 / 35);
}

// Shows a frame with a 7 by 3 grid and records each report it raises, so tests can check both the
// values and the number of reports.
class FraKalFeldLageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.InitFrame(kfttTagesfeld, QStringLiteral("Tagesfeld"));
        // The frame asks its owner for the cell size through this callback, so it has to be set
        // before the first paint.
        Frame.OnGetGroesse = [this](QObject *, float &B, float &H) {
            B = Breite;
            H = Hoehe;
        };
        Frame.OnChanged = [this](QObject *, int32_t S, int32_t Z) {
            Counts.push_back({S, Z});
        };
        Frame.OnLageChanged = [this](QObject *, const TRect &L) {
            Lagen.push_back(L);
        };
        Frame.show();
        Frame.UpdateInfos(7, 3, false);
        Frame.SetLageEnabled(true);
        Zeichne();
    }
    // repaint() paints at once instead of queueing an update, so the layout matches the latest
    // counts before a test reads it or aims the mouse.
    void Zeichne()
    {
        Frame.PBGitter->repaint();
        QApplication::processEvents();
    }
    // Drags between the centres of two columns, always in row 1, so the expected rectangles have 1
    // as both top and bottom.
    void Ziehe(int Von, int Bis, Qt::MouseButton Button = Qt::LeftButton)
    {
        test::Ziehe(*Frame.PBGitter, test::EinheitMitte(Frame, Von, 1),
                    test::EinheitMitte(Frame, Bis, 1), Button);
    }

    TFraKalFeldLage Frame;
    float Breite = 300;
    float Hoehe = 100;
    std::vector<std::pair<int, int>> Counts;
    std::vector<TRect> Lagen;
};

TEST_F(FraKalFeldLageTest, TheFormatLabelNamesTheCell)
{
    EXPECT_EQ(Frame.LbFormat->text(),
              QStringLiteral("Das Tagesfeld wird in folgendes\nRaster unterteilt:"));
    Frame.InitFrame(kfttDatumOben, QStringLiteral("Datumsfeld"));
    EXPECT_TRUE(Frame.LbFormat->text().startsWith(QStringLiteral("Das Datumsfeld wird")));
    EXPECT_TRUE(Frame.CBGitter->isChecked());
}

TEST_F(FraKalFeldLageTest, ADragFromColumnFiveToTwoStoresTwoToFive)
{
    Ziehe(5, 2);
    // One whole drag gives one report, with the corners put in ascending order.
    ASSERT_EQ(Lagen.size(), 1u);
    EXPECT_EQ(Lagen[0], (TRect {2, 1, 5, 1}));
    // The selection keeps the order of the drag.
    EXPECT_EQ(Frame.EinhSelected(), (TRect {5, 1, 2, 1}));
    EXPECT_TRUE(Counts.empty());
}

TEST_F(FraKalFeldLageTest, ARightDragChangesNothing)
{
    Frame.SetEinhSelected(TRect {0, 0, 1, 1});
    Ziehe(5, 2, Qt::RightButton);
    EXPECT_TRUE(Lagen.empty());
    EXPECT_EQ(Frame.EinhSelected(), (TRect {0, 0, 1, 1}));
}

TEST_F(FraKalFeldLageTest, ADisabledFrameIgnoresTheMouse)
{
    Frame.SetEinhSelected(TRect {0, 0, 1, 1});
    Frame.SetLageEnabled(false);
    EXPECT_FALSE(Frame.PBGitter->isEnabled());
    Ziehe(5, 2);
    EXPECT_TRUE(Lagen.empty());
    EXPECT_EQ(Frame.EinhSelected(), (TRect {0, 0, 1, 1}));
}

TEST_F(FraKalFeldLageTest, DraggingBeyondTheGridStopsAtItsEdges)
{
    const TKalGitterLage &l = Frame.GitterLage();
    QWidget &box = *Frame.PBGitter;
    // From unit 3,1 to a point above and left of the grid, the end is held at 0,0 and reported as
    // {0, 0, 3, 1}. The second drag is held at the last unit, 6,2.
    test::Ziehe(box, test::EinheitMitte(Frame, 3, 1), QPoint(l.Links - 30, l.Oben - 30));
    test::Ziehe(box, test::EinheitMitte(Frame, 3, 1), QPoint(box.width() + 50, box.height() + 9));
    ASSERT_EQ(Lagen.size(), 2u);
    EXPECT_EQ(Lagen[0], (TRect {0, 0, 3, 1}));
    EXPECT_EQ(Lagen[1], (TRect {3, 1, 6, 2}));
}

TEST_F(FraKalFeldLageTest, InCompleteFieldModeOnlyHolidayPersonAndResourceUnitsTakeTheMouse)
{
    const struct
    {
        TKalFeldTabType Unit;
        bool Maus;
    } faelle[] = {{kfttTagesfeld, false}, {kfttFerien, true},     {kfttPersonen, true},
                  {kfttRessourcen, true}, {kfttDatumOben, false}, {kfttDatumUnten, false},
                  {kfttFerienOben, true}, {kfttFerienUnten, true}};
    for (const auto &f : faelle) {
        Frame.InitFrame(f.Unit, QStringLiteral("Tagesfeld"));
        Frame.UpdateInfos(7, 3, true);
        // Selects the whole 7 by 3 grid, so a drag that is accepted must leave a different
        // selection behind.
        Frame.SetEinhSelected(TRect {0, 0, 6, 2});
        Zeichne();
        // Drops the report of the previous round, so the size checked below belongs to this drag
        // alone.
        Lagen.clear();
        Ziehe(1, 2);
        EXPECT_EQ(Lagen.size(), f.Maus ? 1u : 0u) << f.Unit;
        EXPECT_EQ(Frame.EinhSelected() == (TRect {0, 0, 6, 2}), !f.Maus) << f.Unit;
    }
}

TEST_F(FraKalFeldLageTest, LoadingTheCountsRaisesNothingAndHoldsThemToTheRange)
{
    Frame.UpdateInfos(0, 99, false);
    EXPECT_EQ(Frame.IISpalten->Value(), 1);
    EXPECT_EQ(Frame.IIZeilen->Value(), 35);
    Zeichne();
    EXPECT_EQ(Frame.GitterLage().HEinh, 1);
    EXPECT_EQ(Frame.GitterLage().VEinh, 35);
    EXPECT_TRUE(Counts.empty());
}

TEST_F(FraKalFeldLageTest, ACountChangeReportsBothCountsAndTakesTheCompleteFieldAgain)
{
    // Starts at 3 by 2 in complete field mode. Typing 5 columns must report the untouched row
    // count too, and the selection must come from OnGetKomplett, whose answer covers the new 5 by
    // 2 grid.
    Frame.UpdateInfos(3, 2, true);
    Frame.OnGetKomplett = [](QObject *, TRect &K) {
        K = TRect {0, 0, 4, 1};
    };
    test::Tippe(*Frame.IISpalten, QStringLiteral("5"));
    ASSERT_EQ(Counts.size(), 1u);
    EXPECT_EQ(Counts[0], std::make_pair(5, 2));
    EXPECT_EQ(Frame.EinhSelected(), (TRect {0, 0, 4, 1}));
    Zeichne();
    EXPECT_EQ(Frame.GitterLage().HEinh, 5);
}

TEST_F(FraKalFeldLageTest, ACountBeyondTheRangeIsRefusedWithTheRangeMessage)
{
    auto *meldung = Frame.findChild<TExtDialog *>(QStringLiteral("MsgRangeError"));
    ASSERT_NE(meldung, nullptr);
    QString titel;
    QString text;
    // The answer is prepared before the typing that brings up the message; it notes the texts and
    // closes the window with OK.
    test::Answer(*meldung, [&](TExtDlgWindow &w) {
        titel = w.windowTitle();
        text = w.ShownText;
        w.done(mrOk);
    });
    test::Tippe(*Frame.IIZeilen, QStringLiteral("36"));
    Frame.IIZeilen->EditExit();
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 1 und 35 liegen!"))) << text.toStdString();
    // Reports made during typing are tolerated, as the digits may pass through a valid count, but
    // no row count above 35 may get out.
    for (const auto &c : Counts)
        EXPECT_LE(c.second, 35);
}

} // namespace
} // namespace opv

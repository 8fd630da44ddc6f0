/*
 * Checks the layout window, which shows a page between rulers and scroll bars, by sending it
 * mouse, wheel and scroll input. MakeLayout takes view and page sizes that convert with simple
 * numbers, often one pixel per millimetre at zoom 100. The zoom sets the bar ranges, the bar
 * positions become the preview's offsets, and offset, zoom and origin together turn a pixel into
 * the reported tenths of a millimetre. A test therefore sets the zoom before it scrolls. Other
 * tests cover the bars on their own, the ruler marks, labels and steps, and optional screenshots.
 */
#include "controls/LayoutWindow.h"

#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>

using namespace opv;

namespace {

// Rulers 24, a raised outer bevel of 1 and 17 pixels for the bars leave a sheet view of
// (width - 45) x (height - 45) pixels.
std::unique_ptr<TLayoutWindow>
MakeLayout(int previewWidth, int previewHeight, int pageWidthMM, int pageHeightMM)
{
    // The fitted page leaves 8 pixels of the view free: 300 mm in a view 308 pixels wide give (308
    // - 8) / 300 = 1 pixel per millimetre.
    auto layout = std::make_unique<TLayoutWindow>();
    layout->SetPrinterPage(false);
    layout->SetCentered(false);
    layout->SetTransparent(false);
    layout->SetPrintScale(10);
    // The height goes first: a page 300 wide and 200 high is passed as 200, 300.
    layout->SetUserSize(pageHeightMM, pageWidthMM, 0, 0);
    layout->resize(previewWidth + 45, previewHeight + 45);
    layout->show();
    return layout;
}

struct TReported
{
    TMouseButton Button = mbMiddle;
    int32_t X = 0;
    int32_t Y = 0;
};

// The press the layout window reports for a click into its sheet view.
std::optional<TReported> LayoutPressAt(TLayoutWindow &layout, int px, int py)
{
    // Stays empty when the window reports no press, which a caller can then tell from a press at
    // 0, 0.
    std::optional<TReported> reported;
    layout.OnLayoutMouseDown
        = [&](QObject *sender, TMouseButton button, TShiftState, int32_t X, int32_t Y) {
              EXPECT_EQ(sender, &layout);
              reported = TReported {button, X, Y};
          };
    test::ClickAt(*layout.Preview(), QPoint(px, py));
    // The handler refers to the local result, so it must be gone before the function returns; a
    // later press would write into a dead variable.
    layout.OnLayoutMouseDown = nullptr;
    return reported;
}

void MoveOver(TLayoutWindow &layout, int px, int py)
{
    // The point counts from the corner of the sheet view, not of the window, and may lie outside
    // the view.
    test::MoveTo(*layout.Preview(), QPoint(px, py));
}

// Synthesised wheel events are not passed on to the parent as the platform's are, so they go
// to the layout window itself.
void TurnWheel(QWidget &target, int angle, Qt::KeyboardModifiers modifiers)
{
    const QPointF local(20, 20);
    // The angle goes into the vertical part even for horizontal scrolling, since the modifier keys
    // choose the bar. It is negative when the wheel turns towards the user.
    QWheelEvent wheel(local, target.mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &wheel);
}

// Moves a bar as the user does, ending the scroll.
void ScrollTo(TScrollBar95 &bar, int32_t position)
{
    bar.Scroll(scTrack, position);
    // Ends at the position the bar really took, which may differ from the one asked for. This code
    // is what moves the view when UpdateRuler is off.
    bar.Scroll(scEndScroll, bar.Position());
}

} // namespace

// The window measures 353 x 253 pixels. The view starts one pixel inside the page area, and the
// vertical bar ends at 25 + 212 = 237, just where the horizontal one begins.
TEST(LayoutWindowArrange, PageAreaInsideRulersBevelsAndBars)
{
    auto layout = MakeLayout(308, 208, 300, 200);
    EXPECT_EQ(layout->GetClientRect(), Rect(25, 25, 335, 235));
    EXPECT_EQ(layout->Preview()->geometry(), QRect(26, 26, 308, 208));
    EXPECT_EQ(layout->HorzScrollBar()->geometry(), QRect(25, 237, 325, 13));
    EXPECT_EQ(layout->VertScrollBar()->geometry(), QRect(337, 25, 13, 212));
    EXPECT_DOUBLE_EQ(layout->Preview()->ScaleX(), 1.0);
}

// The maximum is the page size in pixels at the zoom, and the last position is Max - PageSize + 1:
// at zoom 200 this is 600 - 308 + 1 = 293 across and 400 - 208 + 1 = 193 down. Where the page fits
// into the view, the bars are disabled and stay at 0.
struct RangeCase
{
    int zoom;
    int32_t hMax, vMax;
    bool hEnabled, vEnabled;
    int32_t hLast, vLast; // the highest position each bar reaches
};

class LayoutScrollRanges : public ::testing::TestWithParam<RangeCase>
{
};

// 300 x 200 mm in a 308 x 208 view: one pixel per millimetre at zoom 100.
TEST_P(LayoutScrollRanges, BarsFollowThePrintableSizeAtTheZoom)
{
    const RangeCase c = GetParam();
    auto layout = MakeLayout(308, 208, 300, 200);
    layout->SetZoom(c.zoom);
    TScrollBar95 &h = *layout->HorzScrollBar();
    TScrollBar95 &v = *layout->VertScrollBar();
    EXPECT_EQ(h.Max(), c.hMax);
    EXPECT_EQ(v.Max(), c.vMax);
    EXPECT_EQ(h.PageSize(), 308);
    EXPECT_EQ(v.PageSize(), 208);
    EXPECT_EQ(h.isEnabled(), c.hEnabled);
    EXPECT_EQ(v.isEnabled(), c.vEnabled);
    // The steps depend on the view, not on the zoom: a tenth and a half of its size, so 308 gives
    // 30 and 154.
    EXPECT_EQ(h.SmallChange(), 30);
    EXPECT_EQ(h.LargeChange(), 154);
    EXPECT_EQ(v.SmallChange(), 20);
    EXPECT_EQ(v.LargeChange(), 104);
    ScrollTo(h, 100000);
    ScrollTo(v, 100000);
    EXPECT_EQ(h.Position(), c.hLast);
    EXPECT_EQ(v.Position(), c.vLast);
    EXPECT_EQ(layout->Preview()->OffsetH(), c.hLast);
    EXPECT_EQ(layout->Preview()->OffsetV(), c.vLast);
}

INSTANTIATE_TEST_SUITE_P(Zooms,
                         LayoutScrollRanges,
                         ::testing::Values(RangeCase {50, 150, 100, false, false, 0, 0},
                                           RangeCase {100, 300, 200, false, false, 0, 0},
                                           RangeCase {200, 600, 400, true, true, 293, 193},
                                           RangeCase {400, 1200, 800, true, true, 893, 593}));

// With equal sizes Max - PageSize + 1 would still allow position 1, so switching the bar off is a
// rule of its own. Zoom 104 rounds 299.52 up to 300, and zoom 105 rounds 302.4 down to 302, which
// makes 302 - 300 + 1 = 3 the last position.
TEST(LayoutScrollRanges, PrintableWidthEqualToTheViewDisablesTheBar)
{
    // 300 x 200 mm in a 300 x 200 view fits into 288 x 192 pixels; zoom 104 gives 300 x 200.
    auto layout = MakeLayout(300, 200, 300, 200);
    layout->SetZoom(104);
    EXPECT_EQ(layout->HorzScrollBar()->Max(), 300);
    EXPECT_EQ(layout->VertScrollBar()->Max(), 200);
    EXPECT_FALSE(layout->HorzScrollBar()->isEnabled());
    EXPECT_FALSE(layout->VertScrollBar()->isEnabled());
    layout->SetZoom(105); // 302 pixels: three positions
    EXPECT_TRUE(layout->HorzScrollBar()->isEnabled());
    ScrollTo(*layout->HorzScrollBar(), 50);
    EXPECT_EQ(layout->HorzScrollBar()->Position(), 3);
}

TEST(LayoutScrollRanges, ZoomingOutPullsThePositionBack)
{
    auto layout = MakeLayout(308, 208, 300, 200);
    layout->SetZoom(400);
    ScrollTo(*layout->HorzScrollBar(), 800);
    // The shorter range ends at 293, and both bar and preview have to come back from 800, or the
    // view would lie beyond the page.
    layout->SetZoom(200);
    EXPECT_EQ(layout->HorzScrollBar()->Position(), 293);
    EXPECT_EQ(layout->Preview()->OffsetH(), 293);
    // The zoom has a lower limit of 50, and the preview gets the limited value, not the 30 asked
    // for.
    layout->SetZoom(30);
    EXPECT_EQ(layout->Zoom(), 50);
    EXPECT_EQ(layout->Preview()->Zoom(), 50);
    EXPECT_EQ(layout->HorzScrollBar()->Position(), 0);
    EXPECT_EQ(layout->Preview()->OffsetH(), 0);
}

// With a page of 10 the last position is 100 - 10 + 1 = 91, so 95 is pulled back. A page larger
// than Max allows only 0, an equal page still allows 1, and a page of 0 ends at Max itself, not at
// 101.
TEST(ScrollBar95, StepCorrectsThePosition)
{
    struct Case
    {
        int32_t max, page, requested, expected;
    };
    const Case cases[] = {{100, 10, 95, 91}, {100, 10, 91, 91}, {100, 10, -5, 0},
                          {5, 10, 3, 0},     {100, 100, 7, 1},  {100, 0, 150, 100}};
    for (const Case &c : cases) {
        TScrollBar95 bar(Qt::Horizontal);
        bar.SetMax(c.max);
        bar.SetPageSize(c.page);
        // No expected position is -1, so a handler that did not run is noticed.
        int32_t seen = -1;
        bar.OnScroll = [&](QObject *, TScrollCode code, int32_t &pos) {
            EXPECT_EQ(code, scPosition);
            seen = pos;
        };
        bar.SetPosition(c.requested);
        EXPECT_EQ(bar.Position(), c.expected) << c.max << " " << c.page << " " << c.requested;
        EXPECT_EQ(seen, c.expected);
    }
}

// The handler gets the position by reference, and the bar keeps what it leaves there: 57 / 10 * 10
// is 50. The Qt value has to agree with Position.
TEST(ScrollBar95, HandlerMayChangeThePosition)
{
    TScrollBar95 bar(Qt::Vertical);
    bar.SetMax(100);
    bar.SetPageSize(10);
    bar.OnScroll = [](QObject *, TScrollCode, int32_t &pos) {
        pos = pos / 10 * 10;
    };
    bar.SetPosition(57);
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.value(), 50);
}

// One press and its expected report. Scroll position plus pixel, divided by the zoom factor, gives
// millimetres; ten times that, less the origin, is the report. At zoom 200, scrolled to 100, pixel
// 4 lies at 104 / 2 = 52 mm, so X is 520.
struct LayoutMappingCase
{
    int zoom;
    int32_t hPos, vPos;
    int32_t originX, originY; // millimetres
    int px, py;
    int32_t x, y; // tenths of a millimetre, relative to the origin
};

class LayoutMouseMapping : public ::testing::TestWithParam<LayoutMappingCase>
{
};

TEST_P(LayoutMouseMapping, PressesArriveShiftedByTheOrigin)
{
    const LayoutMappingCase c = GetParam();
    auto layout = MakeLayout(308, 208, 300, 200);
    layout->SetZoom(c.zoom);
    layout->SetOriginX(c.originX);
    layout->SetOriginY(c.originY);
    // The zoom has to be set by now: at zoom 100 the bars have no range and would stay at 0.
    ScrollTo(*layout->HorzScrollBar(), c.hPos);
    ScrollTo(*layout->VertScrollBar(), c.vPos);
    const auto reported = LayoutPressAt(*layout, c.px, c.py);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->Button, mbLeft);
    EXPECT_EQ(reported->X, c.x);
    EXPECT_EQ(reported->Y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    ZoomsScrollsAndOrigins,
    LayoutMouseMapping,
    ::testing::Values(LayoutMappingCase {100, 0, 0, 0, 0, 0, 0, 0, 0},
                      LayoutMappingCase {100, 0, 0, 0, 0, 10, 20, 100, 200},
                      // 100 tenths from the left edge with the origin at 10 mm is 0
                      LayoutMappingCase {100, 0, 0, 10, 0, 10, 20, 0, 200},
                      LayoutMappingCase {100, 0, 0, 20, 5, 0, 0, -200, -50},
                      LayoutMappingCase {50, 0, 0, 0, 0, 15, 7, 300, 140},
                      LayoutMappingCase {150, 0, 0, 0, 0, 1, 3, 7, 20},
                      LayoutMappingCase {200, 100, 50, 0, 0, 4, 6, 520, 280},
                      // halves to even: 2.5 -> 2 and 7.5 -> 8
                      LayoutMappingCase {400, 0, 0, 0, 0, 1, 3, 2, 8},
                      // scrolled to the end: the last pixels reach the sheet's far edges
                      LayoutMappingCase {400, 893, 593, 0, 0, 307, 207, 3000, 2000},
                      // asked beyond the end, the bars stop there
                      LayoutMappingCase {400, 5000, 5000, 0, 0, 307, 207, 3000, 2000}));

// UpdateRuler is off, yet the view moves at once, because a wheel turn finishes with scEndScroll.
TEST(LayoutWheel, ShiftWheelScrollsHorizontallyAtOnce)
{
    auto layout = MakeLayout(308, 208, 300, 200);
    layout->SetUpdateRuler(false);
    layout->SetZoom(200);
    std::vector<TScrollCode> codes;
    layout->OnHorzScroll = [&](QObject *sender, TScrollCode code, int32_t &) {
        EXPECT_EQ(sender, layout->HorzScrollBar());
        codes.push_back(code);
    };
    TurnWheel(*layout, -120, Qt::ShiftModifier); // towards the user
    EXPECT_EQ(layout->HorzScrollBar()->Position(), 30); // a tenth of the view's width
    EXPECT_EQ(layout->Preview()->OffsetH(), 30);
    EXPECT_EQ(layout->VertScrollBar()->Position(), 0);
    EXPECT_EQ(codes.back(), scEndScroll);
    const auto pressed = LayoutPressAt(*layout, 0, 0);
    ASSERT_TRUE(pressed.has_value());
    // Pixel 0 of the view now shows pixel 30 of the page, which is 15 mm at zoom 200.
    EXPECT_EQ(pressed->X, 150);

    TurnWheel(*layout, -120, Qt::ControlModifier);
    EXPECT_EQ(layout->VertScrollBar()->Position(), 20);
    EXPECT_EQ(layout->Preview()->OffsetV(), 20);
    TurnWheel(*layout, 120, Qt::ShiftModifier);
    // The first turn back already reaches 0; this one shows that the bar goes no lower.
    TurnWheel(*layout, 120, Qt::ShiftModifier);
    EXPECT_EQ(layout->HorzScrollBar()->Position(), 0);
}

TEST(LayoutWheel, PlainWheelIsLeftToTheOwner)
{
    QWidget owner;
    // The owner deletes the window as its Qt parent, so nothing else may own it.
    auto *layout = new TLayoutWindow(&owner);
    layout->SetPrinterPage(false);
    layout->SetZoom(200);
    owner.resize(400, 300);
    layout->resize(400, 300);
    owner.show();
    TurnWheel(*layout, -120, Qt::NoModifier);
    EXPECT_EQ(layout->VertScrollBar()->Position(), 0);
}

// Both runs send the same two codes; what differs is the offset after the first. The position 120
// lies within the range that ends at 293, so it is taken unchanged.
TEST(LayoutScroll, DraggedThumbMovesTheViewOnlyWhenReleasedUnlessUpdateRuler)
{
    for (const bool updateRuler : {false, true}) {
        auto layout = MakeLayout(308, 208, 300, 200);
        layout->SetUpdateRuler(updateRuler);
        layout->SetZoom(200);
        layout->HorzScrollBar()->Scroll(scTrack, 120);
        EXPECT_EQ(layout->Preview()->OffsetH(), updateRuler ? 120 : 0);
        layout->HorzScrollBar()->Scroll(scEndScroll, 120);
        EXPECT_EQ(layout->Preview()->OffsetH(), 120);
    }
}

TEST(LayoutMarks, FollowThePointerInsideThePrintableArea)
{
    auto layout = MakeLayout(308, 208, 300, 200);
    int leaving = 0;
    layout->OnLayoutMouseLeaving = [&](QObject *) {
        ++leaving;
    };
    std::optional<TPoint> moved;
    layout->SetOriginX(10);
    layout->OnLayoutMouseMove = [&](QObject *, TShiftState, int32_t X, int32_t Y) {
        moved = TPoint {X, Y};
    };
    // The report is shifted by the origin, 500 - 100 = 400 tenths, while the marks are window
    // pixels and ignore it: 25 + 50 = 75 and 25 + 40 = 65.
    MoveOver(*layout, 50, 40);
    // sheet 500/400 tenths: 50 and 40 pixels from the page area's corner at (25, 25)
    EXPECT_EQ(layout->MarkX(), 75);
    EXPECT_EQ(layout->MarkY(), 65);
    EXPECT_EQ(moved, (TPoint {400, 400}));
    // While the view holds the capture, moves outside it still arrive, which lets the window
    // notice that the pointer has left.
    EXPECT_TRUE(layout->Preview()->MouseCapture());

    // The point is still inside the 308-pixel view, but being off the page in one direction takes
    // away both marks.
    MoveOver(*layout, 305, 40); // 305 mm lies beyond the 300 mm print width
    EXPECT_EQ(layout->MarkX(), TLayoutWindow::NoMark);
    EXPECT_EQ(layout->MarkY(), TLayoutWindow::NoMark);

    MoveOver(*layout, 50, 40);
    MoveOver(*layout, 400, 40); // outside the view while it holds the capture
    EXPECT_EQ(leaving, 1);
    EXPECT_EQ(layout->MarkX(), TLayoutWindow::NoMark);
    EXPECT_FALSE(layout->Preview()->MouseCapture());
}

// The optimal zoom is the smaller of the two ratios, so the given size fits both ways: 150 x 50 mm
// would allow 300 / 150 = 200 percent across and 200 / 50 = 400 percent down, hence 200.
TEST(LayoutWindow, OptimalZoomAndLayoutRect)
{
    auto layout = MakeLayout(308, 208, 300, 200);
    EXPECT_EQ(layout->OptimalZoom(150, 50), 200);
    EXPECT_EQ(layout->OptimalZoom(240, 100), 125);
    // 300 / 800 * 100 = 37.5 -> 38
    EXPECT_EQ(layout->OptimalZoom(800, 100), 38);
    // These are hundredths of a millimetre, not tenths: 30000 is the page width of 300 mm, and the
    // far edge still counts as inside.
    EXPECT_TRUE(layout->PtInLayoutRect(30000, 20000));
    EXPECT_FALSE(layout->PtInLayoutRect(30001, 0));
    EXPECT_FALSE(layout->PtInLayoutRect(0, -1));
}

TEST(LayoutWindowArtifacts, Screenshots)
{
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    TLayoutWindow layout;
    layout.SetPrinterPage(false);
    layout.SetCentered(false);
    layout.SetTransparent(false);
    layout.SetPrintScale(10);
    layout.SetUserSize(210, 297, 0, 0);
    layout.resize(900, 640);
    layout.show();
    for (const int zoom : {50, 100, 200}) {
        layout.SetZoom(zoom);
        const QImage shot = layout.grab().toImage();
        // A file that cannot be written fails the test but does not keep the other zooms from
        // being saved.
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("layout-%1.png").arg(zoom))));
    }
}

// The scale is (899 - 8) / 297 = 3 pixels per millimetre. The labels count centimetres from the
// origin, 30 pixels apart, so -2, -1 and 0 stand at 26, 56 and 86.
TEST(LayoutRulers, FineScaleWithLabelsLeftOfTheOrigin)
{
    // A4 landscape at three pixels per millimetre.
    auto layout = MakeLayout(899, 700, 297, 210);
    ASSERT_DOUBLE_EQ(layout->Preview()->ScaleX(), 3.0);
    layout->SetOriginX(20);
    EXPECT_EQ(layout->HorzRulerSteps(), (TRulerSteps {1, 5, 10, 10}));
    const std::vector<TRulerLabel> labels = layout->HorzRulerLabels();
    // Stops the test before the three labels below are read from a shorter list.
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0].Text, "-2");
    EXPECT_EQ(labels[1].Text, "-1");
    EXPECT_EQ(labels[2].Text, "0");
    // 0 stands 20 mm (60 pixels) right of the sheet's left edge at 26
    EXPECT_EQ(labels[0].X, 26);
    EXPECT_EQ(labels[2].X, 86);
}

TEST(LayoutRulers, CoarseScaleForWideSheetsAtSmallScale)
{
    // 600 mm at 1.5 pixels per millimetre: 20 mm are 30 pixels, less than "00000".
    auto layout = MakeLayout(908, 700, 600, 400);
    ASSERT_DOUBLE_EQ(layout->Preview()->ScaleX(), 1.5);
    const int wide = QFontMetrics(layout->font()).horizontalAdvance(QStringLiteral("00000"));
    // These bounds concern the font, not the rulers: the expected steps follow only if five digits
    // need more than 20 mm (30 pixels) and at most 50 mm (75 pixels), so an unsuitable font ends
    // the test here.
    ASSERT_GT(wide, 30);
    ASSERT_LE(wide, 75);
    EXPECT_EQ(layout->HorzRulerSteps(), (TRulerSteps {10, 50, 50, 50}));
    // twice the scale: 20 mm are 60 pixels, the fine scale returns
    layout->SetZoom(200);
    EXPECT_EQ(layout->HorzRulerSteps().Tick, 1);
}

#include "controls/Preview.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace opv;

namespace {

// A sheet view on a user page, shown, so that it knows its size as the platform sees it.
std::unique_ptr<TPreview> MakePreview(int widthPx, int heightPx, int pageWidthMM, int pageHeightMM)
{
    auto preview = std::make_unique<TPreview>();
    preview->SetPrinterPage(false);
    preview->SetCentered(false);
    preview->SetUserSize(pageHeightMM, pageWidthMM, 0, 0);
    preview->resize(widthPx, heightPx);
    preview->show();
    preview->Resize();
    return preview;
}

struct TMousePos
{
    int32_t X = 0;
    int32_t Y = 0;
};

// Presses the left button at a pixel of the view and returns what OnMouseDown reports.
std::optional<TMousePos> PreviewPressAt(TPreview &preview, int px, int py)
{
    std::optional<TMousePos> reported;
    preview.OnMouseDown = [&](QObject *, TMouseButton, TShiftState, int32_t X, int32_t Y) {
        reported = TMousePos {X, Y};
    };
    test::ClickAt(preview, QPoint(px, py));
    preview.OnMouseDown = nullptr;
    return reported;
}

} // namespace

TEST(PreviewFit, PortraitPageInSquareControl)
{
    auto preview = MakePreview(400, 400, 210, 297);
    EXPECT_DOUBLE_EQ(preview->Dy(), 392);
    EXPECT_NEAR(preview->Dx(), 277.17, 0.005);
    EXPECT_EQ(preview->SheetRect(), Rect(0, 0, 277, 392));
    EXPECT_NEAR(preview->ScaleX(), 1.31987, 0.00001);
    EXPECT_NEAR(preview->ScaleY(), 1.31987, 0.00001);
}

TEST(PreviewFit, ZoomedSheetIsClampedToTheControl)
{
    auto preview = MakePreview(400, 400, 210, 297);
    preview->SetZoom(200);
    EXPECT_EQ(preview->SheetRect(), Rect(0, 0, 400, 400));
    EXPECT_EQ(preview->PrintRect().Width(), 554);
    EXPECT_EQ(preview->PrintRect().Height(), 784);
}

TEST(PreviewFit, CentredSheetKeepsItsUnclampedPrintRect)
{
    // A4 landscape in 400 x 300: Dx 392, Dy 277.17; at zoom 200 the sheet starts left of and
    // above the control.
    auto preview = MakePreview(400, 300, 297, 210);
    preview->SetCentered(true);
    EXPECT_EQ(preview->SheetRect(), Rect(4, 11, 396, 288));
    preview->SetZoom(50);
    EXPECT_EQ(preview->SheetRect(), Rect(102, 81, 298, 220));
    preview->SetZoom(200);
    EXPECT_EQ(preview->SheetRect(), Rect(0, 0, 400, 300));
    EXPECT_EQ(preview->PrintRect(), Rect(-192, -127, 592, 427));
}

TEST(PreviewFit, LowerLimits)
{
    auto preview = MakePreview(200, 200, 100, 100);
    preview->SetZoom(20);
    EXPECT_EQ(preview->Zoom(), 50);
    preview->SetUserWidth(0);
    EXPECT_EQ(preview->UserWidth(), 1);
    preview->SetUserSize(-5, 0);
    EXPECT_EQ(preview->UserHeight(), 1);
    EXPECT_EQ(preview->UserWidth(), 1);
}

TEST(PreviewFit, ControlOfMarginHeightKeepsThePreviousFit)
{
    auto preview = MakePreview(400, 400, 210, 297);
    const TRect before = preview->SheetRect();
    // 100 pixels at 1.319865 pixels per millimetre: 75.77 mm, in hundredths (print scale 100)
    ASSERT_EQ(preview->MouseXToMM(100), 7577);
    ASSERT_EQ(preview->MouseYToMM(100), 7577);
    preview->resize(400, 8);
    preview->Resize();
    EXPECT_EQ(preview->SheetRect(), before);
    EXPECT_EQ(preview->MouseXToMM(100), 7577);
    EXPECT_EQ(preview->MouseYToMM(100), 7577);
}

struct MappingCase
{
    int zoom;
    int offsetH;
    int offsetV;
    bool centred;
    int px;
    int py;
    int32_t sheetX; // tenths of a millimetre
    int32_t sheetY;
};

class PreviewMouseMapping : public ::testing::TestWithParam<MappingCase>
{
};

// A4 landscape in 400 x 300 pixels: 1.319865 pixels per millimetre at zoom 100.
TEST_P(PreviewMouseMapping, MousePositionsArriveInSheetUnits)
{
    const MappingCase c = GetParam();
    auto preview = MakePreview(400, 300, 297, 210);
    preview->SetPrintScale(10);
    preview->SetCentered(c.centred);
    preview->SetZoom(c.zoom);
    preview->SetOffsetH(c.offsetH);
    preview->SetOffsetV(c.offsetV);
    const auto reported = PreviewPressAt(*preview, c.px, c.py);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->X, c.sheetX);
    EXPECT_EQ(reported->Y, c.sheetY);
}

INSTANTIATE_TEST_SUITE_P(
    ZoomsAndOffsets,
    PreviewMouseMapping,
    ::testing::Values(MappingCase {100, 0, 0, false, 0, 0, 0, 0},
                      // nint(1000 / 1.319865) = 758
                      MappingCase {100, 0, 0, false, 100, 100, 758, 758},
                      // the last pixel of the sheet: nint(391 * 10 / 1.319865) = 2962
                      MappingCase {100, 0, 0, false, 391, 276, 2962, 2091},
                      // centred: the sheet starts at (4, 11); left of it is negative
                      MappingCase {100, 0, 0, true, 4, 11, 0, 0},
                      MappingCase {100, 0, 0, true, 0, 0, -30, -83},
                      MappingCase {50, 0, 0, false, 100, 50, 1515, 758},
                      MappingCase {50, 0, 0, true, 102, 81, 0, 0},
                      // zoom 200, scrolled by (100, 50): (px + 100) * 10 / 2.63973
                      MappingCase {200, 100, 50, false, 0, 0, 379, 189},
                      MappingCase {200, 100, 50, false, 300, 250, 1515, 1136},
                      // centred and zoomed beyond the control: the sheet rectangle starts at 0
                      MappingCase {200, 0, 0, true, 0, 0, 0, 0},
                      MappingCase {400, 500, 0, false, 28, 0, 1000, 0}));

TEST(PreviewMapping, SheetPositionsToPixelsRoundHalvesToEven)
{
    // 300 x 200 mm in 308 x 208 pixels: exactly one pixel per millimetre at zoom 100.
    auto preview = MakePreview(308, 208, 300, 200);
    preview->SetPrintScale(10);
    EXPECT_DOUBLE_EQ(preview->ScaleX(), 1.0);
    preview->SetZoom(50);
    // 5 tenths at half size: 0.25 px -> 0; 10 tenths -> 0.5 -> 0; 30 tenths -> 1.5 -> 2
    EXPECT_EQ(preview->SheetPosToWinPos(TPoint {10, 30}), (TPoint {0, 2}));
    EXPECT_EQ(preview->SheetPosToWinPos(TPoint {50, 70}), (TPoint {2, 4}));
    preview->SetZoom(400);
    // pixel 1 at zoom 400 is 2.5 tenths -> 2; pixel 3 is 7.5 -> 8
    const auto reported = PreviewPressAt(*preview, 1, 3);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->X, 2);
    EXPECT_EQ(reported->Y, 8);
    EXPECT_EQ(preview->SheetRectToWinRect(Rect(0, 0, 3000, 2000)), Rect(0, 0, 1200, 800));
}

TEST(PreviewMapping, UserOffsetAndVisibleRectangles)
{
    auto preview = MakePreview(308, 208, 300, 200);
    preview->SetPrintScale(10);
    preview->SetUserOffsetX(20);
    preview->SetUserOffsetY(5);
    // the user offset is the sheet position at the top-left corner
    EXPECT_EQ(preview->MouseXToMM(0), 200);
    EXPECT_EQ(preview->MouseYToMM(10), 150);
    EXPECT_EQ(preview->PageRect(), Rect(200, 50, 3200, 2050));
    // the visible sheet rectangle leaves the user offset out
    preview->SetZoom(200);
    preview->SetOffsetH(100);
    preview->SetOffsetV(40);
    EXPECT_EQ(preview->VisibleSheetRect(), Rect(-500, -200, 1040, 840));
    EXPECT_FLOAT_EQ(preview->GetOffsetH(), 500.0f);
    EXPECT_FLOAT_EQ(preview->GetOffsetV(), 200.0f);
}

TEST(PreviewMapping, ViewportRoundsItsMillimetres)
{
    auto preview = MakePreview(308, 208, 100, 100);
    preview->SetViewport(300.5, 199.5, 2.5, 3.5);
    EXPECT_EQ(preview->UserWidth(), 300);
    EXPECT_EQ(preview->UserHeight(), 200);
    EXPECT_EQ(preview->UserOffsetX(), 2);
    EXPECT_EQ(preview->UserOffsetY(), 4);
    EXPECT_EQ(preview->UserBorderX(), 0);
}

TEST(PreviewPaint, OnPaintDrawsInSheetUnits)
{
    auto preview = MakePreview(308, 208, 300, 200);
    preview->SetPrintScale(10);
    preview->SetZoom(200);
    preview->SetOffsetH(50);
    preview->OnPaint = [&](QObject *) {
        TMyGraphics graphics(preview->PaintCanvas(), false, true);
        TGPSolidBrush brush(ARGB(0xFF0000FF));
        // 10 mm square from (50 mm, 20 mm): pixels 50 to 70 horizontally (scrolled by 50),
        // 40 to 60 vertically
        graphics.FillRectangle(&brush, 500.0f, 200.0f, 100.0f, 100.0f);
    };
    const QImage shot = preview->grab().toImage();
    EXPECT_EQ(shot.pixelColor(60, 50), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(48, 50), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(60, 62), QColor(255, 255, 255));
}

TEST(PreviewPaint, ThemedWorkspaceAroundTheSheet)
{
    auto preview = MakePreview(308, 208, 300, 200);
    preview->SetZoom(50);
    const QImage shot = preview->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(200, 150), QColor(0xE1, 0xF2, 0xFF));
}

TEST(PreviewPaint, FocusFrameDrawnTwiceIsGone)
{
    auto preview = MakePreview(308, 208, 300, 200);
    preview->SetPrintScale(10);
    const QImage plain = preview->grab().toImage();
    preview->DrawFocusRect(Rect(100, 100, 800, 600));
    const QImage framed = preview->grab().toImage();
    EXPECT_NE(framed, plain);
    preview->DrawFocusRect(Rect(100, 100, 800, 600));
    EXPECT_EQ(preview->grab().toImage(), plain);
}

// The view may be resized (a panel opening beside it) or zoomed between drawing a frame and
// drawing it again to remove it: the frame must still go.
TEST(PreviewPaint, FrameDrawnBeforeAResizeIsGoneWhenDrawnAgainAfterIt)
{
    auto preview = MakePreview(308, 208, 300, 200);
    preview->SetPrintScale(10);
    QPainterPath outline(QPointF(50, 50));
    outline.lineTo(QPointF(1500, 1200));
    preview->DrawFocusRect(Rect(100, 100, 800, 600));
    preview->DrawXorOutline(outline, 0x00FF0000);
    preview->resize(200, 140);
    preview->Resize();
    auto plain = MakePreview(200, 140, 300, 200);
    plain->SetPrintScale(10);
    EXPECT_NE(preview->grab().toImage(), plain->grab().toImage());
    preview->DrawFocusRect(Rect(100, 100, 800, 600));
    preview->DrawXorOutline(outline, 0x00FF0000);
    EXPECT_EQ(preview->grab().toImage(), plain->grab().toImage());
}

TEST(PreviewDrop, DroppedFilesArriveWithTheSheetPosition)
{
    for (const bool raw : {false, true}) {
        auto preview = MakePreview(400, 300, 297, 210);
        preview->SetPrintScale(10);
        preview->SetAcceptFiles(true);
        preview->SetRawMousePos(raw);
        QStringList received;
        TPoint dropPos;
        preview->OnDropFiles = [&](QObject *, const QStringList &files, const TPoint &pos) {
            received = files;
            dropPos = pos;
        };
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/tmp/b.jpg"), QUrl::fromLocalFile("/tmp/a.png")});
        QDragEnterEvent enter(QPoint(100, 50), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(preview.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(100, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview.get(), &drop);
        EXPECT_EQ(received, QStringList({"/tmp/b.jpg", "/tmp/a.png"}));
        if (raw)
            EXPECT_EQ(dropPos, (TPoint {100, 50}));
        else
            EXPECT_EQ(dropPos, (TPoint {758, 379})); // Y converted with the vertical scale
    }
}

TEST(PreviewDrop, RefusedFilesAreNotDelivered)
{
    auto preview = MakePreview(400, 300, 297, 210);
    preview->SetAcceptFiles(true);
    bool delivered = false;
    bool asked = false;
    preview->OnAcceptFiles = [&](QObject *, const QStringList &, bool &accept) {
        asked = true;
        accept = false;
    };
    preview->OnDropFiles = [&](QObject *, const QStringList &, const TPoint &) {
        delivered = true;
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.png")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview.get(), &drop);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(delivered);
}

/*
 * Fits one page into the widget, has its content painted into an off-screen bitmap and converts
 * between window pixels and sheet units. Resize takes the page size from the printer or the user
 * values and derives the fitted size, rectangles and scales that the mapping methods and
 * SheetTransform read. Resize, Invalidate and the overlay methods only schedule an update.
 * paintEvent then refills the bitmap through PaintBuffer and OnPaint, or keeps it when just the
 * overlays changed, and draws the overlays over it on the window. Mouse and drop events pass
 * through the same mapping before they reach the callbacks.
 */
#include "controls/Preview.h"

#include "base/Rounding.h"
#include "graphics/FontStuff.h"
#include "graphics/OrvPrinters.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace opv {

TMouseButton MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

namespace {

// The pale blue around the sheet under a visual style (platform colour $FFF2E1).
constexpr TColor ThemedWorkspaceColor = 0x00FFF2E1;
// Pixels kept free in total, not per side: a control 408 pixels high whose height limits the fit
// gets a sheet of 400, centred with 4 above and 4 below at zoom 100.
constexpr int32_t FitMargin = 8;

// Unlike MouseButtonOf, other buttons give false and leave the output unset, so the press and
// release handlers drop them instead of reporting a left button.
bool ButtonOf(Qt::MouseButton qtButton, TMouseButton &button)
{
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

// The platform's printer page, when there is a printer that can describe it.
bool PrinterUsable()
{
    try {
        TPrinter &printer = SharedPrinter();
        // A listed printer is not enough, since the page size is read from its device data. An
        // exception on the way counts as no usable printer.
        return printer.Printers().Count() > 0 && PrinterHasDevMode();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QColor ColorOfTColor(TColor color)
{
    // Red sits in the low byte: 0x00FFF2E1 becomes red 225, green 242, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TPreview::TPreview(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent covers the whole widget with the bitmap, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    FPrinterPage = PrinterUsable();
    resize(105, 105);
    FBuffer = QImage(105, 105, QImage::Format_RGB32);
    // Qt holds back the resize event of a hidden widget until it is shown; fitting here makes the
    // mapping usable before that.
    Resize();
}

TPreview::~TPreview() = default;

// ---- mapping ---------------------------------------------------------------------------------

int32_t TPreview::PixelsToSheetX(double a) const
{
    // A view without a fitted sheet has no scale; nothing maps then.
    if (FScaleX <= 0 || FFaktor <= 0)
        return 0;
    // Undoes zoom and fit to get millimetres, then applies the print scale. With 2 pixels per
    // millimetre, FFaktor 1 and a print scale of 100, 50 pixels give 50 * 100 / 2 / 1 = 2500.
    return RoundInt(a * FPrintScale / FScaleX / FFaktor);
}

int32_t TPreview::PixelsToSheetY(double a) const
{
    if (FScaleY <= 0 || FFaktor <= 0)
        return 0;
    return RoundInt(a * FPrintScale / FScaleY / FFaktor);
}

int32_t TPreview::MouseXToMM(int32_t X) const
{
    // Measured from the sheet's left edge after adding the scroll offset, then shifted by the user
    // offset, which is in whole millimetres. The unscrolled left edge therefore maps to
    // FUserOffsetX * FPrintScale.
    return PixelsToSheetX(static_cast<double>(X) + FOffsetH - FSheetRect.Left)
        + FUserOffsetX * FPrintScale;
}

int32_t TPreview::MouseYToMM(int32_t Y) const
{
    return PixelsToSheetY(static_cast<double>(Y) + FOffsetV - FSheetRect.Top)
        + FUserOffsetY * FPrintScale;
}

TPoint TPreview::SheetPosToWinPos(const TPoint &P) const
{
    if (FPrintScale == 0)
        return TPoint {};
    // Scales only, without sheet edge, scroll offset or user offset, so the result counts from the
    // sheet's corner. With FScaleX 2, print scale 100 and FFaktor 1, an X of 2500 gives 50.
    return TPoint {RoundInt(P.X * FScaleX / FPrintScale * FFaktor),
                   RoundInt(P.Y * FScaleY / FPrintScale * FFaktor)};
}

TRect TPreview::SheetRectToWinRect(const TRect &R) const
{
    const TPoint topLeft = SheetPosToWinPos(R.TopLeft());
    const TPoint bottomRight = SheetPosToWinPos(R.BottomRight());
    return Rect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

TRect TPreview::VisibleSheetRect() const
{
    // Measured from the window's corner: unlike in PageRect, the sheet's edge is not subtracted
    // and the user offset is not added.
    const TRect moved = Rect(FSheetRect.Left - FOffsetH, FSheetRect.Top - FOffsetV,
                             FSheetRect.Right - FOffsetH, FSheetRect.Bottom - FOffsetV);
    return Rect(PixelsToSheetX(moved.Left), PixelsToSheetY(moved.Top), PixelsToSheetX(moved.Right),
                PixelsToSheetY(moved.Bottom));
}

TRect TPreview::PageRect() const
{
    // Resize limits FSheetRect to the control's size, so under a large zoom this is the section of
    // the page now in the window, and it moves with the scroll offsets.
    return Rect(MouseXToMM(FSheetRect.Left), MouseYToMM(FSheetRect.Top),
                MouseXToMM(FSheetRect.Right), MouseYToMM(FSheetRect.Bottom));
}

TRect TPreview::VisibleRect() const
{
    return Rect(MouseXToMM(FPrintRect.Left), MouseYToMM(FPrintRect.Top),
                MouseXToMM(FPrintRect.Right), MouseYToMM(FPrintRect.Bottom));
}

float TPreview::GetOffsetH() const
{
    if (FScaleX <= 0)
        return 0;
    // The scroll offset in sheet units, left unrounded. FFaktor cannot be zero here because
    // SetZoom keeps the zoom at 50 or more.
    return static_cast<float>(FOffsetH * FPrintScale / FScaleX / FFaktor);
}

float TPreview::GetOffsetV() const
{
    if (FScaleY <= 0)
        return 0;
    return static_cast<float>(FOffsetV * FPrintScale / FScaleY / FFaktor);
}

// ---- canvas mapping --------------------------------------------------------------------------

QTransform TPreview::SheetTransform(const TRect *RotRect) const
{
    // The page in sheet units is set against the page in zoomed pixels. A page 210 wide at print
    // scale 100 gives 21000; FDx 420 at zoom 150 gives 630 pixels, so sx is 0.03. The pixel size
    // is rounded first, so sx can differ slightly from the scale used by the mouse mapping.
    const double windowExtX = static_cast<double>(FPrintScale) * FPageWidth;
    const double windowExtY = static_cast<double>(FPrintScale) * FPageHeight;
    const double viewportExtX = RoundInt(FZoom * FDx / 100);
    const double viewportExtY = RoundInt(FZoom * FDy / 100);
    const double sx = windowExtX != 0 ? viewportExtX / windowExtX : 0;
    const double sy = windowExtY != 0 ? viewportExtY / windowExtY : 0;
    const double windowOrgX = static_cast<double>(FUserOffsetX) * FPrintScale;
    const double windowOrgY = static_cast<double>(FUserOffsetY) * FPrintScale;
    QTransform transform;
    // Qt applies the step added last to a point first: the user offset is removed in sheet units,
    // the result scaled, and only then moved to the scrolled sheet corner in pixels. Another order
    // would scale the pixel offsets.
    transform.translate(FSheetRect.Left - FOffsetH, FSheetRect.Top - FOffsetV);
    transform.scale(sx, sy);
    transform.translate(-windowOrgX, -windowOrgY);
    if (!RotRect)
        return transform;
    // Turned about the rectangle's bottom-right corner: the viewport runs backwards from there.
    const QPointF corner = transform.map(QPointF(RotRect->Right, RotRect->Bottom));
    // The point at the user offset lands on the corner, and growing coordinates run left and up
    // from it. With sx 0.1, no user offset and the corner at pixel 300, an X of 1000 lands at 200.
    // Drawing is thus relative to the corner, not at RotRect's own coordinates.
    QTransform turned;
    turned.translate(RoundInt(corner.x()), RoundInt(corner.y()));
    turned.scale(-sx, -sy);
    turned.translate(-windowOrgX, -windowOrgY);
    return turned;
}

void TPreview::MapCanvas(QPainter &Canvas, const TRect *RotRect)
{
    // Counts the canvases now mapped; each call needs its UnmapCanvas, which also takes transform
    // and clip away again.
    ++FPaintCnt;
    // Zoomed page height in pixels over page height in inches: 254 mm is 10 inches, so FDy 500 at
    // zoom 200 gives 1000 / 10 = 100.
    if (FPageHeight != 0)
        FPixelsPerInch = FZoom * FDy / 100 / (FPageHeight / 25.4);
    Canvas.resetTransform();
    // Set while the transform is still the identity, because the clip is in pixels; after
    // setTransform it would be read as sheet units. The extra pixel keeps lines on the right and
    // bottom edge visible.
    Canvas.setClipRect(
        QRect(FSheetRect.Left, FSheetRect.Top, FSheetRect.Width() + 1, FSheetRect.Height() + 1));
    Canvas.setTransform(SheetTransform(RotRect));
}

void TPreview::UnmapCanvas(QPainter &Canvas)
{
    Canvas.resetTransform();
    Canvas.setClipping(false);
    --FPaintCnt;
}

QPainter *TPreview::PrepareCanvas(const TRect *RotRect)
{
    // Until RestoreCanvas the same painter is handed out with its first mapping; a different
    // RotRect passed in between has no effect.
    if (!FPreparedCanvas) {
        FPreparedCanvas = std::make_unique<QPainter>(&FBuffer);
        MapCanvas(*FPreparedCanvas, RotRect);
    }
    return FPreparedCanvas.get();
}

void TPreview::RestoreCanvas()
{
    if (!FPreparedCanvas)
        return;
    UnmapCanvas(*FPreparedCanvas);
    // Unmapping still needs the painter, so it comes first. Destroying the painter ends the
    // drawing on FBuffer before paintEvent shows it.
    FPreparedCanvas.reset();
    // What was drawn went into the bitmap; show it without painting the sheet anew.
    if (!FUpdatePending)
        FFramesOnly = true;
    FUpdatePending = true;
    update();
}

// ---- page size -------------------------------------------------------------------------------

void TPreview::SetUserSize(int32_t Height, int32_t Width)
{
    // Millimetres, at least 1, since Resize does not fit a page with a zero side. Height comes
    // before width.
    Height = std::max(Height, 1);
    Width = std::max(Width, 1);
    if (Height == FUserHeight && Width == FUserWidth)
        return;
    FUserHeight = Height;
    FUserWidth = Width;
    // With the printer page in use the new size is only stored; it takes effect when a later
    // Resize falls back to the user values.
    if (!FPrinterPage)
        Resize();
}

void TPreview::SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY)
{
    // No early return here, so a change of the borders alone is applied too.
    FUserHeight = std::max(Height, 1);
    FUserWidth = std::max(Width, 1);
    FUserBorderX = BorderX;
    FUserBorderY = BorderY;
    if (!FPrinterPage)
        Resize();
}

void TPreview::SetViewport(double Width, double Height, double OffsetX, double OffsetY)
{
    FUserOffsetX = RoundInt(OffsetX);
    FUserOffsetY = RoundInt(OffsetY);
    // The four-argument form runs Resize even for an unchanged size, so without a printer page new
    // offsets alone still lead to a repaint.
    SetUserSize(RoundInt(Height), RoundInt(Width), 0, 0);
}

// ---- feedback and measuring ------------------------------------------------------------------

template<class TOverlay>
void TPreview::ToggleOverlay(std::vector<TOverlay> &List, const TOverlay &Item)
{
    // Drawing the same overlay twice removes it, as an inverting pen would.
    const auto found = std::find(List.begin(), List.end(), Item);
    // The comparison includes colour and rotation, so an item that differs in either is added as a
    // new one instead of removing the old.
    if (found != List.end())
        List.erase(found);
    else
        List.push_back(Item);
    // Drawn while the sheet paints, the overlay shows with that paint.
    if (FPainting)
        return;
    // A full repaint that is already pending must stay one; marking it as frames only would show
    // the old bitmap.
    if (!FUpdatePending)
        FFramesOnly = true;
    FUpdatePending = true;
    update();
}

void TPreview::DrawFocusRect(const TRect &FocusRect, const TRect *RotRect)
{
    // Blue is the high byte of a TColor, so this frame is blue and the select frame black. As
    // colour counts in the comparison, the two do not cancel each other over the same rectangle.
    ToggleOverlay(
        FFrames,
        TOverlayFrame {FocusRect, RotRect != nullptr, RotRect ? *RotRect : TRect {}, 0x00FF0000});
}

void TPreview::DrawSelectRect(const TRect &SelectRect)
{
    ToggleOverlay(FFrames, TOverlayFrame {SelectRect, false, TRect {}, 0x00000000});
}

void TPreview::DrawXorOutline(const QPainterPath &SheetPath, TColor Color, const TRect *RotRect)
{
    ToggleOverlay(
        FOutlines,
        TOverlayOutline {SheetPath, RotRect != nullptr, RotRect ? *RotRect : TRect {}, Color});
}

QRect TPreview::FramePixelRect(const TOverlayFrame &Frame) const
{
    const QTransform transform = SheetTransform(Frame.Turned ? &Frame.RotRect : nullptr);
    const QPointF a = transform.map(QPointF(Frame.SheetRect.Left, Frame.SheetRect.Top));
    const QPointF b = transform.map(QPointF(Frame.SheetRect.Right, Frame.SheetRect.Bottom));
    // A turned transform swaps the corners, and a rectangle may arrive with its edges reversed;
    // sorting gives a proper pixel rectangle either way.
    const int32_t left = RoundInt(std::min(a.x(), b.x()));
    const int32_t right = RoundInt(std::max(a.x(), b.x()));
    const int32_t top = RoundInt(std::min(a.y(), b.y()));
    const int32_t bottom = RoundInt(std::max(a.y(), b.y()));
    // drawRect with a one-pixel pen outlines one pixel more than width and height, which puts the
    // lines exactly on right and bottom.
    return QRect(left, top, right - left, bottom - top);
}

void TPreview::DrawXorPicture(const QPoint &PixelPos, const QImage &Picture)
{
    if (Picture.isNull())
        return;
    ToggleOverlay(FPictures, TOverlayPicture {PixelPos, Picture});
    // Pictures may overlap; drawn in the order of their places, a picture taken away and drawn
    // again looks as before, as with an inverting copy.
    std::stable_sort(FPictures.begin(), FPictures.end(),
                     [](const TOverlayPicture &a, const TOverlayPicture &b) {
                         // Top to bottom, then left to right: a picture at x 50, y 10 is drawn
                         // before one at x 0, y 20. Pictures at the same place keep the order they
                         // were added in.
                         return std::pair(a.PixelPos.y(), a.PixelPos.x())
                             < std::pair(b.PixelPos.y(), b.PixelPos.x());
                     });
}

void TPreview::DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    DrawSelectRect(Rect(Left, Top, Right, Bottom));
}

// TextRect goes in as the layout box in sheet units, whose width limits wrapped text, and comes
// back as the bounds of the text. A scratch bitmap with the sheet's mapping supplies the painter,
// so measuring works outside a paint event.
void TPreview::GetTextRect(const QString &Text, const QFont &TextFont, TRect &TextRect, int Flags)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    MapCanvas(painter, nullptr);
    painter.setClipping(false);
    SetCanvasFontMM100(&painter, TextFont);
    const QRectF bounds = painter.boundingRect(
        QRectF(TextRect.Left, TextRect.Top, TextRect.Width(), TextRect.Height()), Flags, Text);
    UnmapCanvas(painter);
    TextRect = Rect(RoundInt(bounds.left()), RoundInt(bounds.top()), RoundInt(bounds.right()),
                    RoundInt(bounds.bottom()));
}

// ---- properties ------------------------------------------------------------------------------

void TPreview::SetAcceptFiles(bool value)
{
    if (value == FAcceptFiles)
        return;
    FAcceptFiles = value;
    // Qt sends drag and drop events only to widgets that accept drops; the handlers also need
    // OnDropFiles to be set.
    setAcceptDrops(value);
}

void TPreview::SetCentered(bool value)
{
    if (value == FCentered)
        return;
    FCentered = value;
    Resize();
    // Resize returns without a repaint when the control has no room for a sheet, so one is
    // requested here in any case.
    Invalidate();
}

void TPreview::SetPrinterPage(bool value)
{
    // Without a usable printer the request falls back to false, which PrinterPage() then reports.
    // There is no check for an unchanged value, so setting true again reads the printer page
    // afresh.
    FPrinterPage = value && PrinterUsable();
    Resize();
}

void TPreview::SetSheetColor(TColor value)
{
    if (value == FSheetColor)
        return;
    FSheetColor = value;
    Invalidate();
}

void TPreview::SetShowPrintRect(bool value)
{
    if (value == FShowPrintRect)
        return;
    FShowPrintRect = value;
    Invalidate();
}

void TPreview::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    Invalidate();
}

void TPreview::SetUserBorderX(int32_t value)
{
    if (value == FUserBorderX)
        return;
    FUserBorderX = value;
    if (!FPrinterPage)
        Resize();
}

void TPreview::SetUserBorderY(int32_t value)
{
    if (value == FUserBorderY)
        return;
    FUserBorderY = value;
    if (!FPrinterPage)
        Resize();
}

void TPreview::SetUserHeight(int32_t value)
{
    value = std::max(value, 1);
    if (value == FUserHeight)
        return;
    FUserHeight = value;
    if (!FPrinterPage)
        Resize();
}

void TPreview::SetUserWidth(int32_t value)
{
    value = std::max(value, 1);
    if (value == FUserWidth)
        return;
    FUserWidth = value;
    if (!FPrinterPage)
        Resize();
}

void TPreview::SetUserOffsetX(int32_t value)
{
    if (value == FUserOffsetX)
        return;
    FUserOffsetX = value;
    // The user offset shifts what the sheet shows but not its fit, so a repaint is enough.
    Invalidate();
}

void TPreview::SetUserOffsetY(int32_t value)
{
    if (value == FUserOffsetY)
        return;
    FUserOffsetY = value;
    Invalidate();
}

void TPreview::SetZoom(int32_t value)
{
    // Percent of the fitted size with a lower limit only: 30 becomes 50, while large values pass.
    value = std::max(value, 50);
    if (value == FZoom)
        return;
    FZoom = value;
    Resize();
}

void TPreview::SetOffsetH(int32_t value)
{
    if (value == FOffsetH)
        return;
    // Pixels, taken as given: nothing here limits the offset to the zoomed sheet, so the caller
    // keeps the range.
    FOffsetH = value;
    Invalidate();
}

void TPreview::SetOffsetV(int32_t value)
{
    if (value == FOffsetV)
        return;
    FOffsetV = value;
    Invalidate();
}

void TPreview::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Invalidate();
}

void TPreview::SetThemed(bool value)
{
    if (value == FThemed)
        return;
    FThemed = value;
    Invalidate();
}

// ---- recalculation ---------------------------------------------------------------------------

void TPreview::ReadPrinterPage()
{
    TPrinter &printer = SharedPrinter();
    printer.Handle();
    // Millimetres per dot: at 600 dots per inch, 4960 dots are 209.97 mm, which rounds to a page
    // width of 210.
    const double dx = 25.4 / printer.XResolution();
    const double dy = 25.4 / printer.YResolution();
    FPageWidth = RoundInt(printer.PhysWidth() * dx);
    FPageHeight = RoundInt(printer.PhysHeight() * dy);
    FOffsetX = RoundInt(printer.PhysOffsetX() * dx);
    FOffsetY = RoundInt(printer.PhysOffsetY() * dy);
    // The printable size in whole millimetres, as the device reports it.
    const int32_t printableDotsX
        = printer.PhysWidth() - printer.PhysOffsetLeft() - printer.PhysOffsetRight();
    const int32_t printableDotsY
        = printer.PhysHeight() - printer.PhysOffsetTop() - printer.PhysOffsetBottom();
    // The cast cuts off the fraction where the page size is rounded: 4760 dots at 600 per inch are
    // 201.5 mm and give 201.
    FPrintWidth = static_cast<int32_t>(printableDotsX * dx);
    FPrintHeight = static_cast<int32_t>(printableDotsY * dy);
}

void TPreview::Resize()
{
    bool fromPrinter = false;
    if (FPrinterPage) {
        try {
            if (PrinterHasDevMode()) {
                ReadPrinterPage();
                fromPrinter = true;
            }
        } catch (const std::exception &) {
            // A printer that vanished leaves the user size in charge.
            fromPrinter = false;
        }
    }
    // Also reached when the printer has no device data or threw; the user values then replace
    // anything ReadPrinterPage had already stored. FPrinterPage stays set, so the next Resize
    // tries the printer again.
    if (!fromPrinter) {
        FPageWidth = FUserWidth;
        FPageHeight = FUserHeight;
        FOffsetX = FUserBorderX;
        FOffsetY = FUserBorderY;
        // The border is taken off both sides: a width of 210 with a border of 5 leaves 200.
        FPrintWidth = FUserWidth - 2 * FUserBorderX;
        FPrintHeight = FUserHeight - 2 * FUserBorderY;
    }

    const int32_t controlWidth = width();
    const int32_t controlHeight = height();
    // A control no larger than its margin has no room for a sheet; the last fit stays.
    if (controlHeight <= FitMargin || controlWidth <= FitMargin || FPageHeight == 0
        || FPageWidth == 0)
        return;

    const double aspect = static_cast<double>(FPageWidth) / FPageHeight;
    // The tighter direction decides. A 408 x 308 control leaves 400 x 300; for a 200 x 300 page
    // 1.33 exceeds 0.67, so the height limits and the sheet becomes 200 x 300 pixels.
    if (static_cast<double>(controlWidth - FitMargin) / (controlHeight - FitMargin) >= aspect) {
        FDy = controlHeight - FitMargin;
        FDx = FDy * aspect;
    } else {
        FDx = controlWidth - FitMargin;
        FDy = FDx / aspect;
    }
    // FDx and FDy stay the size at zoom 100; the zoom enters only through this factor.
    FFaktor = FZoom / 100.0;
    FScale = FDy / FPageHeight * FFaktor;

    int32_t left = 0;
    int32_t top = 0;
    if (FCentered) {
        top = RoundInt((controlHeight - FDy * FFaktor) / 2);
        left = RoundInt((controlWidth - FDx * FFaktor) / 2);
    }
    // A zoomed sheet can be larger than the control and would start outside it. With height 408
    // and a zoomed sheet of 800, top is -196; the sheet then starts at 0, is cut to 408, and the
    // rest is reached through the scroll offset.
    const int32_t sheetLeft = std::max(0, left);
    const int32_t sheetTop = std::max(0, top);
    FSheetRect
        = Rect(sheetLeft, sheetTop, sheetLeft + std::min(controlWidth, RoundInt(FDx * FFaktor)),
               sheetTop + std::min(controlHeight, RoundInt(FDy * FFaktor)));
    // Pixels per millimetre without the zoom, unlike FScale; code using these has to bring in
    // FFaktor itself.
    FScaleX = FDx / FPageWidth;
    FScaleY = FDy / FPageHeight;

    const int32_t printLeft = left + RoundInt(FOffsetX * FScale);
    const int32_t printTop = top + RoundInt(FOffsetY * FScale);
    FPrintRect = Rect(printLeft, printTop, printLeft + RoundInt(FPrintWidth * FScale),
                      printTop + RoundInt(FPrintHeight * FScale));

    if (FBuffer.width() != controlWidth || FBuffer.height() != controlHeight)
        FBuffer = QImage(controlWidth, controlHeight, QImage::Format_RGB32);
    // A newly made QImage has undefined pixels, so the bitmap must be filled again before it is
    // shown.
    Invalidate();
}

// ---- painting --------------------------------------------------------------------------------

void TPreview::Invalidate()
{
    // Overrides a pending frames-only request, so that the next paint event refills the bitmap.
    FFramesOnly = false;
    FUpdatePending = true;
    update();
}

void TPreview::RepaintSheet()
{
    // FPictures is not cleared here because PaintBuffer does that with each new picture.
    FFrames.clear();
    FOutlines.clear();
    Invalidate();
}

void TPreview::PaintBackground(QPainter &painter)
{
    const QRect client(0, 0, FBuffer.width(), FBuffer.height());
    const QRect sheet = FSheetRect.ToQRect();
    const QRect print = FPrintRect.ToQRect();
    // With the print rectangle shown, only the printable part gets the sheet colour, and the
    // margin counts as workspace.
    const QRect content = FShowPrintRect ? print : sheet;
    if (FThemed) {
        painter.fillRect(client, ColorOfTColor(ThemedWorkspaceColor));
    } else {
        // The workspace around the sheet only, so the sheet is filled once.
        QRegion workspace(client);
        workspace -= QRegion(content);
        painter.setClipRegion(workspace);
        painter.fillRect(client, ColorOfTColor(FColor));
        painter.setClipping(false);
        if (FShowPrintRect) {
            // The hatch brush paints just its lines and needs the white beneath. It covers the
            // whole sheet at first; the sheet colour filled in below then leaves it in the margin
            // only, unless FTransparent skips that fill.
            painter.fillRect(sheet, Qt::white);
            painter.fillRect(sheet, QBrush(Qt::red, Qt::BDiagPattern));
        }
    }
    if (!FTransparent)
        painter.fillRect(content, ColorOfTColor(FSheetColor));
}

void TPreview::PaintBuffer()
{
    // OnPaint may end up here again while the bitmap's painter is active. The call is only noted,
    // and paintEvent turns the note into a full repaint afterwards.
    if (FPainting) {
        FMustRefresh = true;
        return;
    }
    FPainting = true;
    // Emptied before OnPaint runs, so that marks drawn during it are collected for the new
    // picture.
    FPictures.clear();
    if (FBuffer.size() != size() && width() > 0 && height() > 0)
        FBuffer = QImage(width(), height(), QImage::Format_RGB32);
    {
        QPainter painter(&FBuffer);
        PaintBackground(painter);
        // Width 0 is a cosmetic pen in Qt: it stays one pixel wide under the sheet transform,
        // where a width of 1 would count in sheet units.
        painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        MapCanvas(painter, nullptr);
        FPaintCanvas = &painter;
        try {
            if (OnPaint)
                OnPaint(this);
        } catch (...) {
            // The state is put back before rethrowing: FPaintCanvas points to a local painter
            // about to end, and an FPainting left set would make later calls return without
            // painting.
            FPaintCanvas = nullptr;
            UnmapCanvas(painter);
            FPainting = false;
            throw;
        }
        FPaintCanvas = nullptr;
        UnmapCanvas(painter);
    }
    FPainting = false;
}

void TPreview::paintEvent(QPaintEvent *)
{
    const bool framesOnly = FFramesOnly;
    // Both flags are cleared before painting, so that an Invalidate from OnPaint counts as a new
    // request and is not lost. A repaint asked for by the window system finds FFramesOnly false
    // and paints the sheet too.
    FFramesOnly = false;
    FUpdatePending = false;
    if (!framesOnly || FBuffer.size() != size())
        PaintBuffer();
    QPainter painter(this);
    // Bitmap, pictures, outlines and frames go on in this order, each lying over the ones before.
    painter.drawImage(0, 0, FBuffer);
    for (const TOverlayPicture &picture : FPictures)
        painter.drawImage(picture.PixelPos, picture.Picture);
    painter.setBrush(Qt::NoBrush);
    for (const TOverlayOutline &outline : FOutlines) {
        painter.setPen(QPen(ColorOfTColor(outline.OutlineColor), 1, Qt::DotLine));
        // The path is mapped instead of the painter, so the pen keeps its one-pixel width at any
        // zoom.
        painter.drawPath(
            SheetTransform(outline.Turned ? &outline.RotRect : nullptr).map(outline.SheetPath));
    }
    for (const TOverlayFrame &frame : FFrames) {
        QPen pen(ColorOfTColor(frame.FrameColor), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(FramePixelRect(frame));
    }
    if (FMustRefresh) {
        FMustRefresh = false;
        Invalidate();
    }
}

void TPreview::resizeEvent(QResizeEvent *)
{
    Resize();
}

// ---- mouse and drops -------------------------------------------------------------------------

TPoint TPreview::ConvertedMousePos(const QPoint &pos) const
{
    // Raw mode passes on window pixels, for drops as well as for mouse events.
    if (FRawMousePos)
        return TPoint {pos.x(), pos.y()};
    return TPoint {MouseXToMM(pos.x()), MouseYToMM(pos.y())};
}

void TPreview::mousePressEvent(QMouseEvent *event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    const TPoint pos = ConvertedMousePos(event->position().toPoint());
    if (OnMouseDown)
        OnMouseDown(this, button, ShiftStateOf(event->modifiers(), event->buttons()), pos.X, pos.Y);
}

void TPreview::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint raw = event->position().toPoint();
    const TPoint pos = ConvertedMousePos(raw);
    if (OnMouseMove)
        OnMouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), pos.X, pos.Y);
    // Tested in raw pixels, as pos may be in sheet units. While a button is held Qt keeps sending
    // moves from outside the widget, so leaving shows up here. The flag is cleared before the
    // callback: one notice per SetMouseCapture(true), and the callback may set it again.
    if (FMouseCapture && !rect().contains(raw)) {
        FMouseCapture = false;
        if (OnMouseLeaving)
            OnMouseLeaving(this);
    }
}

void TPreview::mouseReleaseEvent(QMouseEvent *event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    const QPoint raw = event->position().toPoint();
    const TPoint pos = ConvertedMousePos(raw);
    if (OnMouseUp)
        OnMouseUp(this, button, ShiftStateOf(event->modifiers(), event->buttons()), pos.X, pos.Y);
    // A click follows OnMouseUp and needs the left button released inside the control; dragging
    // out and letting go there gives none.
    if (button == mbLeft && rect().contains(raw) && OnClick)
        OnClick(this);
}

void TPreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (OnDblClick)
        OnDblClick(this);
    // Qt sends a double click in place of the second press, so the press is passed on here, and
    // OnMouseDown follows OnDblClick.
    mousePressEvent(event);
}

void TPreview::leaveEvent(QEvent *)
{
    // Without a held button the platform reports leaving instead of a move outside.
    if (FMouseCapture) {
        FMouseCapture = false;
        if (OnMouseLeaving)
            OnMouseLeaving(this);
    }
}

void TPreview::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers a drop only after the drag was accepted; without a receiver or URLs it stays
    // refused.
    if (OnDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPreview::dragMoveEvent(QDragMoveEvent *event)
{
    if (OnDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPreview::dropEvent(QDropEvent *event)
{
    if (!OnDropFiles)
        return;
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Other URLs, such as web links, are left out, so the list handed on can be empty.
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    bool accept = true;
    if (OnAcceptFiles)
        OnAcceptFiles(this, files, accept);
    if (!accept)
        return;
    OnDropFiles(this, files, ConvertedMousePos(event->position().toPoint()));
}

} // namespace opv

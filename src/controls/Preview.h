#pragma once
#include "base/Basics.h"

#include <QImage>
#include <QPainterPath>
#include <QStringList>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPainter;

namespace opv {

// The mouse button of a press or release.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Qt's button of an event; buttons beyond the three count as the left one.
TMouseButton MouseButtonOf(Qt::MouseButton button);

using TMouseEvent = std::function<void(
    QObject *sender, TMouseButton button, TShiftState shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent
    = std::function<void(QObject *sender, TShiftState shift, int32_t X, int32_t Y)>;
// Asked before dropped files are delivered; Accept starts true.
using TOnAcceptFiles = std::function<void(QObject *sender, const QStringList &Files, bool &Accept)>;
using TOnDropFiles
    = std::function<void(QObject *sender, const QStringList &Files, const TPoint &DropPos)>;

// One sheet of paper scaled into the window: the one authority for the mapping between window
// pixels and sheet units (millimetres times PrintScale). The owner paints the sheet in OnPaint
// on PaintCanvas(), whose coordinates are already sheet units.
class TPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TPreview(QWidget *parent = nullptr);
    ~TPreview() override;

    // ---- mapping ----
    int32_t MouseXToMM(int32_t X) const;
    int32_t MouseYToMM(int32_t Y) const;
    TPoint SheetPosToWinPos(const TPoint &P) const;
    TRect SheetRectToWinRect(const TRect &R) const;
    TRect VisibleSheetRect() const;
    TRect PageRect() const;
    TRect VisibleRect() const;
    float GetOffsetH() const;
    float GetOffsetV() const;

    // ---- canvas mapping of the control's own canvas ----
    // Qt paints only inside paint events, so the prepared canvas is a painter on the off-screen
    // bitmap; it is valid until RestoreCanvas.
    QPainter *PrepareCanvas(const TRect *RotRect = nullptr);
    void RestoreCanvas();
    // The painter of the bitmap while OnPaint runs, null otherwise.
    QPainter *PaintCanvas() const { return FPaintCanvas; }
    // The sheet-to-pixel transform the canvases get (with the rectangle, turned by 180 degrees).
    QTransform SheetTransform(const TRect *RotRect = nullptr) const;

    // ---- page size ----
    void SetUserSize(int32_t Height, int32_t Width);
    void SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY);
    void SetViewport(double Width, double Height, double OffsetX, double OffsetY);

    // ---- feedback and measuring ----
    // Frames drawn over the sheet until the same frame is drawn again.
    void DrawFocusRect(const TRect &FocusRect, const TRect *RotRect = nullptr);
    void DrawSelectRect(const TRect &SelectRect);
    void DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    // An outline in sheet units, mapped as DrawFocusRect maps its rectangle and drawn dotted,
    // one pixel wide, in Color; drawing the same outline again removes it.
    void
    DrawXorOutline(const QPainterPath &SheetPath, TColor Color, const TRect *RotRect = nullptr);
    // A picture at a pixel position, until the same picture is drawn there again or the sheet is
    // painted anew: marks belong to the picture they were drawn on, so whoever paints the sheet
    // draws them again.
    void DrawXorPicture(const QPoint &PixelPos, const QImage &Picture);
    // Flags are Qt's alignment and text flags.
    void GetTextRect(const QString &Text, const QFont &TextFont, TRect &TextRect, int Flags);

    // ---- properties ----
    bool AcceptFiles() const { return FAcceptFiles; }
    void SetAcceptFiles(bool value);
    bool Centered() const { return FCentered; }
    void SetCentered(bool value);
    bool PrinterPage() const { return FPrinterPage; }
    void SetPrinterPage(bool value);
    bool RawMousePos() const { return FRawMousePos; }
    void SetRawMousePos(bool value) { FRawMousePos = value; }
    TColor SheetColor() const { return FSheetColor; }
    void SetSheetColor(TColor value);
    bool ShowPrintRect() const { return FShowPrintRect; }
    void SetShowPrintRect(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    int32_t UserBorderX() const { return FUserBorderX; }
    void SetUserBorderX(int32_t value);
    int32_t UserBorderY() const { return FUserBorderY; }
    void SetUserBorderY(int32_t value);
    int32_t UserHeight() const { return FUserHeight; }
    void SetUserHeight(int32_t value);
    int32_t UserWidth() const { return FUserWidth; }
    void SetUserWidth(int32_t value);
    int32_t UserOffsetX() const { return FUserOffsetX; }
    void SetUserOffsetX(int32_t value);
    int32_t UserOffsetY() const { return FUserOffsetY; }
    void SetUserOffsetY(int32_t value);
    int32_t Zoom() const { return FZoom; }
    void SetZoom(int32_t value);
    int32_t OffsetH() const { return FOffsetH; }
    void SetOffsetH(int32_t value);
    int32_t OffsetV() const { return FOffsetV; }
    void SetOffsetV(int32_t value);
    int32_t PrintScale() const { return FPrintScale; }
    void SetPrintScale(int32_t value) { FPrintScale = value; }
    bool MouseCapture() const { return FMouseCapture; }
    void SetMouseCapture(bool value) { FMouseCapture = value; }
    // The background of the control around the sheet, when no visual style is active.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Whether the background is drawn as with the platform's visual style (pale blue around
    // the sheet) or plainly in Color, with the unprintable margin hatched.
    bool Themed() const { return FThemed; }
    void SetThemed(bool value);

    double Dx() const { return FDx; }
    double Dy() const { return FDy; }
    double PixelsPerInch() const { return FPixelsPerInch; }
    TRect PrintRect() const { return FPrintRect; }
    TRect SheetRect() const { return FSheetRect; }
    int32_t PageWidth() const { return FPageWidth; }
    int32_t PageHeight() const { return FPageHeight; }
    int32_t PrintWidth() const { return FPrintWidth; }
    int32_t PrintHeight() const { return FPrintHeight; }
    double OffsetX() const { return FOffsetX; }
    double OffsetY() const { return FOffsetY; }
    double Scale() const { return FScale; }
    double ScaleX() const { return FScaleX; }
    double ScaleY() const { return FScaleY; }
    int32_t PaintCnt() const { return FPaintCnt; }

    // Recalculates page, fit and mapping; runs on every change of size, page or zoom.
    void Resize();
    // Asks for the sheet to be painted again (the content, not only the frames).
    void Invalidate();
    // The sheet painted anew at the program's request, as the window's repaint would do it: what
    // inverting pens drew over the old picture (feedback frames and outlines) goes with it, what
    // is drawn after shows on the new one. A change of size or zoom keeps them.
    void RepaintSheet();
    // Paints background and content into the off-screen bitmap, as the next repaint does.
    void PaintBuffer();
    const QImage &Buffer() const { return FBuffer; }

    TOnAcceptFiles OnAcceptFiles;
    TOnDropFiles OnDropFiles;
    TNotifyEvent OnMouseLeaving;
    TNotifyEvent OnPaint;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Frames and outlines keep the sheet units they were drawn in and are mapped when painted:
    // the view may be resized or zoomed between drawing one and drawing it again to remove it.
    struct TOverlayFrame
    {
        TRect SheetRect;
        bool Turned = false;
        TRect RotRect;
        TColor FrameColor;
        friend bool operator==(const TOverlayFrame &, const TOverlayFrame &) = default;
    };
    struct TOverlayOutline
    {
        QPainterPath SheetPath;
        bool Turned = false;
        TRect RotRect;
        TColor OutlineColor;
        friend bool operator==(const TOverlayOutline &, const TOverlayOutline &) = default;
    };
    QRect FramePixelRect(const TOverlayFrame &Frame) const;
    struct TOverlayPicture
    {
        QPoint PixelPos;
        QImage Picture;
        friend bool operator==(const TOverlayPicture &, const TOverlayPicture &) = default;
    };

    int32_t PixelsToSheetX(double a) const;
    int32_t PixelsToSheetY(double a) const;
    void MapCanvas(QPainter &Canvas, const TRect *RotRect);
    void UnmapCanvas(QPainter &Canvas);
    template<class TOverlay> void ToggleOverlay(std::vector<TOverlay> &List, const TOverlay &Item);
    void PaintBackground(QPainter &painter);
    void ReadPrinterPage();
    TPoint ConvertedMousePos(const QPoint &pos) const;

    bool FTransparent = false;
    TColor FSheetColor = 0x00FFFFFF;
    bool FShowPrintRect = false;
    bool FPrinterPage = false;
    int32_t FUserHeight = 100;
    int32_t FUserWidth = 100;
    int32_t FUserBorderX = 0;
    int32_t FUserBorderY = 0;
    int32_t FUserOffsetX = 0;
    int32_t FUserOffsetY = 0;
    bool FCentered = true;
    int32_t FPageWidth = 0;
    int32_t FPageHeight = 0;
    double FOffsetX = 0;
    double FOffsetY = 0;
    int32_t FPrintWidth = 0;
    int32_t FPrintHeight = 0;
    int32_t FPrintScale = 100;
    bool FRawMousePos = false;
    TRect FSheetRect;
    TRect FPrintRect;
    double FScale = 0;
    double FScaleX = 0;
    double FScaleY = 0;
    int32_t FZoom = 100;
    double FDx = 0;
    double FDy = 0;
    double FFaktor = 1;
    int32_t FOffsetH = 0;
    int32_t FOffsetV = 0;
    double FPixelsPerInch = 0;
    bool FPainting = false;
    bool FMustRefresh = false;
    bool FAcceptFiles = false;
    QImage FBuffer;
    int32_t FPaintCnt = 0;

    TColor FColor = 0x00F0F0F0;
    bool FThemed = true;
    bool FMouseCapture = false;
    QPainter *FPaintCanvas = nullptr;
    std::unique_ptr<QPainter> FPreparedCanvas;
    std::vector<TOverlayFrame> FFrames;
    std::vector<TOverlayOutline> FOutlines;
    std::vector<TOverlayPicture> FPictures;
    // Set when only the frames changed since the last paint, so the bitmap can stay.
    bool FFramesOnly = false;
    bool FUpdatePending = false;
};

// Qt colour of a platform colour (00BBGGRR).
QColor ColorOfTColor(TColor color);

} // namespace opv

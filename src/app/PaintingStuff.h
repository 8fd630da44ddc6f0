#pragma once
// The painter of a page view: it decides how the view is painted (normally, or in one of the
// editing modes that compose the page from pictures made once) and owns those pictures and the
// pens of the editing aids. The painter of a page kind fills in the steps.
#include "gdiplus/MyGDIPAPI.h"

#include <QImage>

#include <functional>
#include <memory>

namespace opv {

class TFuehrungslinien;
class TGPBitmap;
class TGPPen;
class TGitter;
class TLayoutSeite;
class TLayoutWindow;
class TMyGraphics;

// The part of the page view's sheet inside its window, in sheet units.
TGPRectF SichtbaresBlatt(const TLayoutWindow &Sicht);

// The visible grid over the visible part of the page view's sheet, grey dots on white lines that
// keep their width on screen at any zoom; nothing for a hidden grid or one whose distances are
// not a hundredth of a sheet unit or more.
// TODO: the painter calls TGitter::DrawGitter here once the grid draws itself.
void PaintGitterInSicht(const TGitter *Gitter, TMyGraphics *Graphics, const TLayoutWindow &Sicht);

class TPainter
{
public:
    explicit TPainter(TLayoutWindow *LWPreview);
    virtual ~TPainter();
    TPainter(const TPainter &) = delete;
    TPainter &operator=(const TPainter &) = delete;

    // Paints the page view in the mode that applies; MouseDown: the left button is held.
    void Paint(bool MouseDown);

    virtual void PaintGitter(TMyGraphics *Graphics);
    virtual void PaintLayers(TMyGraphics *Graphics);
    virtual void PaintEditAids(TMyGraphics *Graphics);
    virtual void PaintSheetMarks(TMyGraphics * /*Graphics*/) { }
    virtual void EndAreaOffset(TMyGraphics * /*Graphics*/) { }
    virtual void BeginAreaOffset(TMyGraphics * /*Graphics*/) { }
    virtual void PaintPageBackground(TMyGraphics * /*Graphics*/) { }
    virtual void PaintGuideLines(TMyGraphics *Graphics);
    virtual void PaintInnerMarks(TMyGraphics * /*Graphics*/) { }
    virtual void PaintMovingFields(TMyGraphics *Graphics);
    virtual void PaintSizingFields(TMyGraphics *Graphics);
    virtual void AfterPaint() { }
    virtual void PrepareWorkSpace(TMyGraphics * /*Graphics*/) { }
    virtual void PaintNormal() { }
    virtual void PaintWorkSpace(TMyGraphics *Graphics);

    TLayoutWindow *LWPreview() const { return FLWPreview; }

    // The guide lines of the shown page; the main window hands them in.
    std::function<TFuehrungslinien *()> AktFuehrungslinien;

    // Pictures of the editing modes, made on first need.
    std::unique_ptr<TGPBitmap> FEditBGBitmap;
    QImage FBmpBackground;
    std::unique_ptr<TGPBitmap> FBmpForeground;
    std::unique_ptr<TGPBitmap> FBmpGitter;
    std::unique_ptr<TGPBitmap> FBmpLineMoving;
    // Set by the main window when a change of the zoom ends; the next workspace painting has the
    // field pictures made anew at that zoom.
    bool FZoomed = false;
    bool FMoving = false;
    bool FSizing = false;
    bool FLineMoving = false;
    bool FCreateFieldBmp = false;
    // Align lines: green dashes of 4 and 4.
    std::unique_ptr<TGPPen> FDashPen;
    // Snap and touch crosses.
    std::unique_ptr<TGPPen> FSnapPen;

protected:
    // The page the zoom renderer starts with.
    virtual TLayoutSeite *ShownPage() const { return nullptr; }
    TFuehrungslinien *GuideLines() const;

    TLayoutWindow *FLWPreview; // not owned
};

} // namespace opv

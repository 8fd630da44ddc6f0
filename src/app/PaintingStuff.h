#pragma once
// The painter of a page view: it decides how the view is painted (normally, or in one of the
// editing modes that compose the page from pictures made once) and owns those pictures and the
// pens of the editing aids. The painter of a page kind fills in the steps.
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace opv {

class TFuehrungslinien;
class TGPBitmap;
class TGPPen;
class TLayoutSeite;
class TLayoutWindow;
class TMyGraphics;

// The part of the page view's sheet inside its window, in pixels of the view's canvas: the size
// of the editing modes' pictures.
QRect SichtbaresBlattPixel(const TLayoutWindow &Sicht);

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

    // --- editing feedback ---
    // Enter moving or sizing unless already there; by mouse with a status text, by keyboard
    // without one.
    void StartMoving(bool Mouse);
    void StartSizing(bool Mouse);
    void StartLineMoving(bool Mouse = true);
    void BeginMoving();
    void BeginSizing();
    void BeginLineMoving();
    // Leave the mode, free its pictures and repaint; the grid's picture stays until the next
    // start makes it again.
    void EndMoving();
    void EndSizing();
    void EndLineMoving();
    // The selected fields changed their sizes: their pictures are made again on the next paint.
    void UpdateSizing();
    // Released keys: Ctrl ends moving, Shift ends sizing, while fields are selected and no mouse
    // button is held.
    void KeyUp(int Key, TShiftState Shift);
    // The view scrolled: the next paint makes every picture of the mode for the new view.
    void AfterScrolling();
    void ClearEditBGBitmap();
    // The same for a painter that may not exist yet.
    static void ClearEditBGBitmap(TPainter *Painter);
    void PaintMoving();
    void PaintSizing();
    void PaintLineMoving();
    void PaintTextEdit(bool MouseDown);
    // The dashed lines along which the current field's edges meet those of other fields.
    void PaintAlignLines(TMyGraphics *Graphics, float Zoom);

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
    void Repaint() const;
    // The edit helper's selection; none without an edit helper.
    static int32_t SelCount();
    static QString AnzahlObjekte();

    TLayoutWindow *FLWPreview; // not owned

private:
    // Moving and sizing share the composition; they differ in render options and when the
    // fields' pictures are made.
    void PaintEditing(bool Sizing);
    void MakeEditPictures(const QRect &R);
    void MakeFieldPictures(QPainter *Canvas);
    // A surface over a picture of the visible sheet, in sheet units.
    QTransform PictureTransform(const QRect &R) const;
    void FreeEditPictures();
    void DrawCrossLine(TMyGraphics *Graphics, float Zoom, float X1, float Y1, float X2, float Y2);
    void PaintSnapCross(TMyGraphics *Graphics, float Zoom);
    void PaintTouchCross(TMyGraphics *Graphics, float Zoom, int32_t TouchPos);

    // The pictures as drawn each step: the foreground with the grid over it (both only ever
    // drawn together), the greyed page of guide-line dragging and of text editing, and the
    // frame each step is composed in.
    QImage FUeberlagerung;
    QImage FLineMovingBild;
    QImage FEditBGBild;
    QImage FBild;
};

} // namespace opv

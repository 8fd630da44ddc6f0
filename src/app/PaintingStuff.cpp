#include "app/PaintingStuff.h"

#include "app/AnsichtsSchalter.h"
#include "controls/AppInterface.h"
#include "controls/LayoutWindow.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"
#include "document/ZoomThread.h"
#include "editing/EditStuff.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GPBmpStuff.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <memory>
#include <optional>

namespace opv {

namespace {

constexpr ARGB PainterAlignColour = 0xFF008000u;
constexpr ARGB PainterSnapColour = 0xFFFF0000u;
constexpr ARGB PainterWhite = 0xFFFFFFFFu;
// Behind the page while fields move, and behind the greyed page while a guide line is dragged.
constexpr QRgb PainterEditGrey = 0xFFF0F0F0u;

// A drawing surface over a picture of the visible sheet: the painter's transform maps sheet units
// to the picture's pixels, as the page view's canvas maps them to its own. Like every surface on
// the page view it is in millimetre mode with a page unit of one of the canvas's units, which are
// sheet units: fonts sized in points then measure in sheet units, as in print.
class TPainterSurface
{
public:
    TPainterSurface(QPaintDevice *Bild, const QTransform &Transform)
        : FCanvas(Bild)
    {
        FCanvas.setTransform(Transform);
        FGraphics.emplace(&FCanvas, false, false);
    }
    TPainterSurface(const TPainterSurface &) = delete;
    TPainterSurface &operator=(const TPainterSurface &) = delete;

    TMyGraphics *Graphics() { return &*FGraphics; }

private:
    QPainter FCanvas;
    std::optional<TMyGraphics> FGraphics; // ends before the painter
};

// The hourglass for the time of one painting, also when the painting fails.
class TPainterHourglass
{
public:
    TPainterHourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPainterHourglass() { QGuiApplication::restoreOverrideCursor(); }
    TPainterHourglass(const TPainterHourglass &) = delete;
    TPainterHourglass &operator=(const TPainterHourglass &) = delete;
};

QImage PainterPicture(const QRect &R, QImage::Format Format, QRgb Fill)
{
    QImage bild(R.size(), Format);
    bild.fill(Fill);
    return bild;
}

// A picture with alpha for the drawing layer, filled with one colour (premultiplied).
std::unique_ptr<TGPBitmap> PainterAlphaPicture(const QRect &R, QRgb Fill)
{
    auto bild = std::make_unique<TGPBitmap>(R.width(), R.height(), PixelFormat32bppPARGB);
    if (QPaintDevice *ziel = bild->PaintTarget()) {
        QPainter canvas(ziel);
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        canvas.fillRect(QRect(QPoint(0, 0), R.size()), QColor::fromRgba(Fill));
    }
    return bild;
}

// Draws a picture of the visible sheet onto the page view's canvas at its pixels.
void PainterCopyToCanvas(QPainter *Canvas, const QRect &R, const QImage &Bild)
{
    Canvas->save();
    Canvas->resetTransform();
    Canvas->setClipping(false);
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas->drawImage(R.topLeft(), Bild);
    Canvas->restore();
}

} // namespace

QRect SichtbaresBlattPixel(const TLayoutWindow &Sicht)
{
    const TPreview *preview = Sicht.Preview();
    const double scale = Sicht.PrintScale();
    const QRectF sheet(0, 0, Sicht.UserWidth() * scale, Sicht.UserHeight() * scale);
    return preview->SheetTransform().mapRect(sheet).toAlignedRect() & preview->rect();
}

TPainter::TPainter(TLayoutWindow *LWPreview)
    : FDashPen(std::make_unique<TGPPen>(PainterAlignColour, 1.0f))
    , FSnapPen(std::make_unique<TGPPen>(PainterSnapColour, 1.0f))
    , FLWPreview(LWPreview)
{
    FDashPen->SetDashStyle(DashStyleDash);
    const float dashes[] = {4, 4};
    FDashPen->SetDashPattern(dashes, 2);
}

TPainter::~TPainter() = default;

TFuehrungslinien *TPainter::GuideLines() const
{
    return AktFuehrungslinien ? AktFuehrungslinien() : nullptr;
}

void TPainter::Repaint() const
{
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

int32_t TPainter::SelCount()
{
    const TEditHelper *helper = EditHelper();
    return helper ? helper->SelCount() : 0;
}

QString TPainter::AnzahlObjekte()
{
    const TEditHelper *helper = EditHelper();
    return helper ? helper->AnzahlObjekte() : QStringLiteral("Keine Objekte");
}

void TPainter::Paint(bool MouseDown)
{
    // Pending events are not run first: one of them could paint, or change the shown page, in
    // the middle of this painting.
    const TAnsichtsSchalter &schalter = AnsichtsSchalter();
    if (schalter.TextPfadBearbeiten || schalter.TextRechteckBearbeiten)
        PaintTextEdit(MouseDown);
    else if (FMoving)
        PaintMoving();
    else if (FSizing)
        PaintSizing();
    else if (FLineMoving)
        PaintLineMoving();
    else
        PaintNormal();
}

void TPainter::PaintGitter(TMyGraphics *Graphics)
{
    if (const TGitter *gitter = AktGitter(); gitter && FLWPreview)
        gitter->DrawGitter(Graphics, FLWPreview);
}

void TPainter::PaintLayers(TMyGraphics *Graphics)
{
    if (TLayers *layers = AktLayers())
        layers->Paint(Graphics, AktBereich());
}

void TPainter::PaintGuideLines(TMyGraphics *Graphics)
{
    if (TFuehrungslinien *linien = GuideLines())
        linien->DrawLines(Graphics, AktBereich(), true);
}

void TPainter::PaintMovingFields(TMyGraphics *Graphics)
{
    TLayer *aktiv = AktiverLayer();
    if (!aktiv || !FLWPreview)
        return;
    const float zoom = float(FLWPreview->Zoom());
    TLayoutBereich *bereich = AktBereich();
    if (!bereich) {
        aktiv->PaintMoveBitmaps(Graphics, zoom);
        return;
    }
    // The fields of an area edited alone lie at the area's offset on the view.
    bereich->MoveToOffset();
    aktiv->PaintMoveBitmaps(Graphics, bereich, zoom);
    bereich->MoveBack();
}

void TPainter::PaintSizingFields(TMyGraphics *Graphics)
{
    TPainter::PaintMovingFields(Graphics);
}

void TPainter::PaintWorkSpace(TMyGraphics *Graphics)
{
    if (!FZoomed)
        return;
    // Once per zoom change: the renderer makes the field pictures anew in the background.
    ZoomThread().ZoomChanged(Graphics, ShownPage());
    FZoomed = false;
}

// ----- entering and leaving the modes -----

void TPainter::StartMoving(bool Mouse)
{
    if (FMoving)
        return;
    if (Mouse) {
        const QString text = AnzahlObjekte()
            + QStringLiteral(" mit der Maus verschieben. Mit ~Strg~ nur horizontal oder vertikal. "
                             "~Umschalt~ + Ziehen löst Objekt von diagonalen Linien.");
        if (const TGitter *gitter = AktGitter())
            gitter->ZeigeStatus(text);
        else
            SetStatusText(text);
    }
    BeginMoving();
}

void TPainter::StartSizing(bool Mouse)
{
    if (FSizing)
        return;
    if (Mouse) {
        const QString text = AnzahlObjekte()
            + QStringLiteral(" Größe verändern. Mit ~Strg~ nur horizontal oder vertikal.");
        if (const TGitter *gitter = AktGitter())
            gitter->ZeigeStatus(text);
        else
            SetStatusText(text);
    }
    BeginSizing();
}

void TPainter::StartLineMoving(bool /*Mouse*/)
{
    if (!FLineMoving)
        BeginLineMoving();
}

void TPainter::BeginMoving()
{
    FMoving = true;
    Repaint();
}

void TPainter::BeginSizing()
{
    FSizing = true;
    FCreateFieldBmp = true;
    Repaint();
}

void TPainter::BeginLineMoving()
{
    FLineMoving = true;
    Repaint();
}

void TPainter::FreeEditPictures()
{
    FBmpBackground = QImage();
    FBmpForeground.reset();
    FUeberlagerung = QImage();
    FBild = QImage();
    if (TLayer *aktiv = AktiverLayer())
        aktiv->FreeMoveBitmaps();
}

void TPainter::EndMoving()
{
    if (!FMoving)
        return;
    FMoving = false;
    FreeEditPictures();
    Repaint();
}

void TPainter::EndSizing()
{
    if (!FSizing)
        return;
    FSizing = false;
    FreeEditPictures();
    Repaint();
}

void TPainter::EndLineMoving()
{
    if (!FLineMoving)
        return;
    FLineMoving = false;
    FBmpLineMoving.reset();
    FLineMovingBild = QImage();
    FBild = QImage();
    if (TFuehrungslinien *linien = GuideLines())
        linien->EndLineMoving();
    Repaint();
}

void TPainter::UpdateSizing()
{
    if (!FSizing)
        return;
    FCreateFieldBmp = true;
    if (TLayer *aktiv = AktiverLayer())
        aktiv->FreeMoveBitmaps();
    Repaint();
}

void TPainter::KeyUp(int Key, TShiftState Shift)
{
    // A key released while the mouse drags belongs to the drag, which ends the mode itself.
    if (SelCount() <= 0 || (Shift & (ssLeft | ssRight)))
        return;
    if (Key == Qt::Key_Control)
        EndMoving();
    else if (Key == Qt::Key_Shift)
        EndSizing();
}

void TPainter::AfterScrolling()
{
    ClearEditBGBitmap();
    if (!FMoving && !FSizing)
        return;
    // The pictures show the view before the scroll; all three are made again for the new one,
    // and the fields' pictures with them.
    FBmpBackground = QImage();
    FBmpForeground.reset();
    FBmpGitter.reset();
    FUeberlagerung = QImage();
    if (FMoving)
        BeginMoving();
    else
        BeginSizing();
}

void TPainter::ClearEditBGBitmap()
{
    FEditBGBitmap.reset();
    FEditBGBild = QImage();
}

void TPainter::ClearEditBGBitmap(TPainter *Painter)
{
    if (Painter)
        Painter->ClearEditBGBitmap();
}

// ----- the painting modes -----

QTransform TPainter::PictureTransform(const QRect &R) const
{
    return FLWPreview->Preview()->SheetTransform() * QTransform::fromTranslate(-R.x(), -R.y());
}

void TPainter::MakeEditPictures(const QRect &R)
{
    const QTransform transform = PictureTransform(R);
    TLayers *layers = AktLayers();
    const TLayoutBereich *bereich = AktBereich();

    QImage hinten = PainterPicture(R, QImage::Format_RGB32, PainterEditGrey);
    {
        TPainterSurface flaeche(&hinten, transform);
        PrepareWorkSpace(flaeche.Graphics());
        PaintPageBackground(flaeche.Graphics());
        if (layers)
            layers->PaintBackground(flaeche.Graphics(), bereich);
        EndAreaOffset(flaeche.Graphics());
    }

    std::unique_ptr<TGPBitmap> vordergrund = PainterAlphaPicture(R, 0x00FFFFFFu);
    {
        TPainterSurface flaeche(vordergrund->PaintTarget(), transform);
        BeginAreaOffset(flaeche.Graphics());
        if (layers)
            layers->PaintForeground(flaeche.Graphics(), bereich);
        EndAreaOffset(flaeche.Graphics());
        PaintSheetMarks(flaeche.Graphics());
    }
    // Half transparent, so that the moving fields show through what lies in front of them.
    FadeBitmap(vordergrund.get(), 128);

    std::unique_ptr<TGPBitmap> gitter = PainterAlphaPicture(R, 0x00FFFFFFu);
    {
        TPainterSurface flaeche(gitter->PaintTarget(), transform);
        PaintGitter(flaeche.Graphics());
    }

    // Foreground and grid are only ever drawn one after the other over the same frame; drawn
    // over each other once here, each step blends one picture instead of two.
    QImage ueberlagerung = vordergrund->ToQImage();
    ueberlagerung.detach();
    {
        QPainter canvas(&ueberlagerung);
        canvas.drawImage(0, 0, gitter->ToQImage());
    }

    FBmpBackground = std::move(hinten);
    FBmpForeground = std::move(vordergrund);
    FBmpGitter = std::move(gitter);
    FUeberlagerung = std::move(ueberlagerung);
}

void TPainter::MakeFieldPictures(QPainter *Canvas)
{
    TLayer *aktiv = AktiverLayer();
    if (!aktiv)
        return;
    // On the canvas, so that the pictures have the view's pixels.
    TMyGraphics graphics(Canvas, false, false);
    aktiv->CreateMoveBitmaps(&graphics);
}

void TPainter::PaintMoving()
{
    PaintEditing(false);
}

void TPainter::PaintSizing()
{
    PaintEditing(true);
}

void TPainter::PaintEditing(bool Sizing)
{
    QPainter *canvas = FLWPreview ? FLWPreview->LayoutCanvas() : nullptr;
    if (!canvas)
        return;
    const QRect R = SichtbaresBlattPixel(*FLWPreview);
    if (R.isEmpty())
        return;
    // A view that changed its size since the pictures were made needs them anew, as a missing
    // picture does.
    if (FBmpBackground.isNull() || FBmpBackground.size() != R.size()) {
        MakeEditPictures(R);
        if (!Sizing)
            MakeFieldPictures(canvas);
        else
            FCreateFieldBmp = true;
    }
    if (Sizing && FCreateFieldBmp) {
        FCreateFieldBmp = false;
        MakeFieldPictures(canvas);
    }

    // The frame is kept between steps: a new picture of the whole view on every mouse move
    // would cost more than the copy into it.
    if (FBild.size() != R.size() || FBild.format() != FBmpBackground.format())
        FBild = QImage(R.size(), FBmpBackground.format());
    std::memcpy(FBild.bits(), FBmpBackground.constBits(), size_t(FBmpBackground.sizeInBytes()));
    const QTransform transform = PictureTransform(R);
    const auto schnell = [Sizing](TMyGraphics *Graphics) {
        if (Sizing)
            return;
        Graphics->SetCompositingMode(CompositingModeSourceOver);
        Graphics->SetCompositingQuality(CompositingQualityHighSpeed);
        Graphics->SetSmoothingMode(SmoothingModeNone);
        Graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
        Graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    };
    {
        TPainterSurface flaeche(&FBild, transform);
        schnell(flaeche.Graphics());
        if (Sizing)
            PaintSizingFields(flaeche.Graphics());
        else
            PaintMovingFields(flaeche.Graphics());
    }
    {
        QPainter bild(&FBild);
        bild.drawImage(0, 0, FUeberlagerung);
    }
    {
        TPainterSurface flaeche(&FBild, transform);
        schnell(flaeche.Graphics());
        PaintEditAids(flaeche.Graphics());
    }
    PainterCopyToCanvas(canvas, R, FBild);
    AfterPaint();
}

void TPainter::PaintLineMoving()
{
    QPainter *canvas = FLWPreview ? FLWPreview->LayoutCanvas() : nullptr;
    if (!canvas)
        return;
    const QRect R = SichtbaresBlattPixel(*FLWPreview);
    if (R.isEmpty())
        return;
    const QTransform transform = PictureTransform(R);
    if (!FBmpLineMoving || FLineMovingBild.size() != R.size()) {
        std::unique_ptr<TGPBitmap> grau = PainterAlphaPicture(R, 0x00FFFFFFu);
        {
            TPainterSurface flaeche(grau->PaintTarget(), transform);
            PrepareWorkSpace(flaeche.Graphics());
            PaintPageBackground(flaeche.Graphics());
            PaintLayers(flaeche.Graphics());
            EndAreaOffset(flaeche.Graphics());
            PaintGitter(flaeche.Graphics());
            PaintInnerMarks(flaeche.Graphics());
        }
        GrayFadeBitmap(grau.get(), 255);
        FLineMovingBild = grau->ToQImage();
        FBmpLineMoving = std::move(grau);
    }
    if (FBild.size() != R.size() || FBild.format() != QImage::Format_RGB32)
        FBild = QImage(R.size(), QImage::Format_RGB32);
    FBild.fill(PainterEditGrey);
    {
        QPainter bild(&FBild);
        bild.drawImage(0, 0, FLineMovingBild);
    }
    {
        TPainterSurface flaeche(&FBild, transform);
        PaintGuideLines(flaeche.Graphics());
    }
    PainterCopyToCanvas(canvas, R, FBild);
}

void TPainter::PaintTextEdit(bool MouseDown)
{
    QPainter *canvas = FLWPreview ? FLWPreview->LayoutCanvas() : nullptr;
    if (!canvas)
        return;
    const QRect R = SichtbaresBlattPixel(*FLWPreview);
    if (R.isEmpty())
        return;
    if (!FEditBGBitmap || FEditBGBild.size() != R.size()) {
        const TPainterHourglass hourglass;
        std::unique_ptr<TGPBitmap> grau = PainterAlphaPicture(R, PainterWhite);
        {
            // The surface's own defaults smooth lines and text.
            TPainterSurface flaeche(grau->PaintTarget(), PictureTransform(R));
            PaintWorkSpace(flaeche.Graphics());
        }
        GrayFadeBitmap(grau.get(), 128);
        FEditBGBild = grau->ToQImage();
        FEditBGBitmap = std::move(grau);
    }
    // The picture is half transparent: on white, as the normal painting clears the view, the
    // page shows the same light grey whatever the view held before.
    canvas->save();
    canvas->resetTransform();
    canvas->setClipping(false);
    canvas->fillRect(R, Qt::white);
    canvas->restore();
    PainterCopyToCanvas(canvas, R, FEditBGBild);
    TFeldBasis *feld = AktFeld();
    if (!feld)
        return;
    TMyGraphics graphics(canvas, false, false);
    const TGPGraphicsStateKeeper keeper(graphics);
    // An area shown upside down on the whole page turns its text with it.
    if (const TLayoutBereich *bereich = feld->Bereich();
        bereich && bereich->FFlipShow && !AktBereich()) {
        graphics.TranslateTransform(bereich->FBreite, bereich->FHoehe);
        graphics.ScaleTransform(-1, -1);
    }
    const float scale = float(FLWPreview->Preview()->Scale());
    if (AnsichtsSchalter().TextPfadBearbeiten)
        feld->DrawEditTextPath(&graphics, !MouseDown, scale);
    else
        feld->DrawEditTextRect(&graphics, !MouseDown, scale);
}

// ----- the editing aids -----

void TPainter::PaintEditAids(TMyGraphics *Graphics)
{
    const float zoom = FLWPreview ? float(std::max(FLWPreview->Zoom(), 1)) : 100.0f;
    TFuehrungslinien *linien = GuideLines();
    if (linien)
        linien->DrawLines(Graphics, AktBereich(), true);
    if (linien && linien->TouchPos() != tpNone) {
        linien->DrawTouched(Graphics);
        PaintTouchCross(Graphics, zoom, linien->TouchPos());
    } else if (const TGitter *gitter = AktGitter()) {
        if (FLWPreview)
            gitter->DrawTouched(Graphics, FLWPreview, AktFeld());
        if (gitter->ZeigeSnapPos())
            PaintSnapCross(Graphics, zoom);
    }
    PaintAlignLines(Graphics, zoom);
}

void TPainter::DrawCrossLine(
    TMyGraphics *Graphics, float Zoom, float X1, float Y1, float X2, float Y2)
{
    // A red line on a white one twice as wide, to be seen on any page.
    SetSharedPen(PainterWhite, DashStyleSolid, 800 / Zoom);
    Graphics->DrawLine(SharedPen(), X1, Y1, X2, Y2);
    FSnapPen->SetWidth(400 / Zoom);
    Graphics->DrawLine(FSnapPen.get(), X1, Y1, X2, Y2);
}

void TPainter::PaintSnapCross(TMyGraphics *Graphics, float Zoom)
{
    const TFeldBasis *feld = AktFeld();
    if (!feld)
        return;
    const float x = feld->GetSnapPosX(), y = feld->GetSnapPosY();
    const float d = 1000 / Zoom;
    DrawCrossLine(Graphics, Zoom, x - d, y - d, x + d, y + d);
    DrawCrossLine(Graphics, Zoom, x - d, y + d, x + d, y - d);
}

void TPainter::PaintTouchCross(TMyGraphics *Graphics, float Zoom, int32_t TouchPos)
{
    const TFeldBasis *feld = AktFeld();
    if (!feld || TouchPos <= tpNone || TouchPos > tpBottomRight)
        return;
    // The nine points run in rows of three from the top left.
    const int32_t spalte = (TouchPos - tpTopLeft) % 3;
    const int32_t zeile = (TouchPos - tpTopLeft) / 3;
    const TGPRectF &r = feld->RotBounds();
    const float x = r.X + r.Width * float(spalte) / 2;
    const float y = r.Y + r.Height * float(zeile) / 2;
    const float d = 1000 / Zoom;
    DrawCrossLine(Graphics, Zoom, x - d, y, x + d, y);
    DrawCrossLine(Graphics, Zoom, x, y - d, x, y + d);
}

void TPainter::PaintAlignLines(TMyGraphics *Graphics, float Zoom)
{
    const TFeldBasis *feld = AktFeld();
    const TLayers *layers = AktLayers();
    if (!feld || !layers || !(Zoom > 0))
        return;
    const float breite = 300 / Zoom;
    FDashPen->SetWidth(breite);
    SetSharedPen(PainterWhite, DashStyleSolid, breite);
    const TGPRectF &r = feld->RotBounds();
    const float L = r.X, T = r.Y, W = r.Width, H = r.Height;
    TAlignLines lines {-1, FLT_MAX, -1, FLT_MAX, -1, FLT_MAX, -1, FLT_MAX};
    layers->GetAlignLines(feld, r, lines);
    const auto linie = [&](float X1, float Y1, float X2, float Y2) {
        Graphics->DrawLine(SharedPen(), X1, Y1, X2, Y2);
        Graphics->DrawLine(FDashPen.get(), X1, Y1, X2, Y2);
    };
    // A line whose other field lies only on one side reaches from there to the current field.
    const auto senkrecht = [&](float X, float S, float E) {
        if (S > -1 || E < FLT_MAX)
            linie(X, S > -1 ? S : T, X, E < FLT_MAX ? E : T + H);
    };
    const auto waagrecht = [&](float Y, float S, float E) {
        if (S > -1 || E < FLT_MAX)
            linie(S > -1 ? S : L, Y, E < FLT_MAX ? E : L + W, Y);
    };
    senkrecht(L, lines.LeftS, lines.LeftE);
    waagrecht(T, lines.TopS, lines.TopE);
    senkrecht(L + W, lines.RightS, lines.RightE);
    waagrecht(T + H, lines.BottomS, lines.BottomE);
}

} // namespace opv

// Placing and painting the picture settings, the vignette and the placeholders.
#include "pictures/OPV_Bilder.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildPruefung.h"
#include "pictures/BildSchalter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// A width or share read from a stored record may be NaN or infinite, and either would spread
// through every division that follows.
bool Endlich(float Value)
{
    return std::isfinite(Value);
}

bool HatFlaeche(const TGPRectF &R)
{
    // NaN already fails the comparison with 0, but an infinite width would pass it, and a broken X
    // or Y would go unnoticed without the finite tests.
    return Endlich(R.X) && Endlich(R.Y) && Endlich(R.Width) && Endlich(R.Height) && R.Width > 0
        && R.Height > 0;
}

// Equal up to the rounding of the divisions that produced them.
bool Gleich(float A, float B)
{
    // The tolerance is relative: 1000 and 1000.05 count as equal, since 0.05 is below 0.1. The <=
    // lets two zeros be equal.
    return std::fabs(A - B) <= 1e-4f * std::max(std::fabs(A), std::fabs(B));
}

// The program's own pictures standing for a missing picture while the preview of a layout file
// is drawn: a landscape under the sun, wide or tall.
QImage VorschauBild(bool Quer)
{
    // All positions below are shares of w and h, so one drawing serves both shapes; the sun takes
    // both radii from w and therefore stays round.
    const int w = Quer ? 400 : 300, h = Quer ? 300 : 400;
    QImage bild(w, h, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, h);
    himmel.setColorAt(0, QColor(70, 130, 200));
    himmel.setColorAt(1, QColor(200, 225, 245));
    p.fillRect(bild.rect(), himmel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(w * 0.72, h * 0.28), w * 0.09, w * 0.09);
    QPainterPath berge;
    berge.moveTo(0, h * 0.75);
    berge.lineTo(w * 0.3, h * 0.45);
    berge.lineTo(w * 0.5, h * 0.62);
    berge.lineTo(w * 0.7, h * 0.5);
    berge.lineTo(w, h * 0.7);
    berge.lineTo(w, h);
    berge.lineTo(0, h);
    berge.closeSubpath();
    p.setBrush(QColor(90, 110, 120));
    p.drawPath(berge);
    p.setBrush(QColor(80, 150, 70));
    p.drawRect(QRectF(0, h * 0.82, w, h * 0.18));
    return bild;
}

TGPBitmap *VorschauPlatzhalter(bool Quer)
{
    // Made once; the zoom thread only reads them.
    static TGPBitmap quer(VorschauBild(true));
    // C++ runs the construction of a local static once even when two threads arrive together. Both
    // pictures are made at the first call whichever is asked for, and the caller must not delete
    // the one it gets.
    static TGPBitmap hoch(VorschauBild(false));
    return Quer ? &quer : &hoch;
}

// The missing-picture placeholder of a W x H rectangle, drawn straight into the graphics instead
// of into a bitmap of W x H pixels (hundreds of megabytes on a large sheet): Quelle is the part of
// that virtual bitmap that shows in Ziel.
void MissingPicture(TMyGraphics *G,
                    const TGPRectF &Ziel,
                    const TGPRectF &Quelle,
                    int32_t W,
                    int32_t H,
                    bool Preview,
                    const QString &Grund)
{
    // Quelle's sides are divisors below, so an empty part has to leave before the graphics state
    // is touched.
    if (!HatFlaeche(Ziel) || !HatFlaeche(Quelle) || W <= 0 || H <= 0)
        return;
    const bool pixel = G->GetPageUnit() == UnitPixel;
    const GraphicsState state = G->Save();
    // Set before the transforms, because Ziel is given in the caller's coordinates. Intersecting
    // keeps whatever clip the caller had already set.
    G->SetClip(Ziel, CombineModeIntersect);
    // The last transform set acts first on a point: shift by -Quelle, scale, then move to Ziel.
    // With Quelle from 100 and 200 wide, and Ziel from 10 and 50 wide, x = 100 lands on 10 and x =
    // 300 on 60.
    G->TranslateTransform(Ziel.X, Ziel.Y);
    G->ScaleTransform(Ziel.Width / Quelle.Width, Ziel.Height / Quelle.Height);
    G->TranslateTransform(-Quelle.X, -Quelle.Y);
    G->SetSmoothingMode(SmoothingModeAntiAlias);
    const TGPPen pen(ColorToGPColor(0x808080), 3);
    // The inset of 4 keeps the 3 wide stroke inside the rectangle. A side of 8 or less leaves
    // nothing, and the cross and its border are then left out.
    const TGPRectF r {4, 4, float(W - 8), float(H - 8)};
    if (r.Width > 0 && r.Height > 0) {
        G->DrawLine(&pen, r.X, r.Y, r.X + r.Width, r.Y + r.Height);
        G->DrawLine(&pen, r.X + r.Width, r.Y, r.X, r.Y + r.Height);
        G->DrawRectangle(&pen, r);
    }
    // The shorter side sets the text height by whole-number division. In pixels, 100 gives 20 and
    // anything under 5 gives 0; otherwise 100 gives 10 mm, about 37.8 units, and anything under 10
    // gives 0. At 0 the text is skipped.
    const int32_t kurz = std::min(W, H);
    // Pixels of the virtual bitmap; millimetres at the 96 dpi such a bitmap has.
    const float groesse
        = pixel ? float(std::min(50, kurz / 5)) : float(std::min(12, kurz / 10)) * 96.0f / 25.4f;
    if (groesse > 0) {
        // UnitWorld makes the letters follow the scaling set above, so they shrink and grow with
        // the cross.
        const TGPFont font(QStringLiteral("Arial"), groesse, FontStyleRegular, UnitWorld);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        const TGPSolidBrush pinsel(Preview ? 0xFF808080u : 0xFFFF0000u);
        G->DrawString(Preview ? QStringLiteral("?") : QStringLiteral("Hier fehlt Ihr Bild"), &font,
                      TGPRectF {0, 0, float(W), float(H)}, &format, &pinsel);
        if (!Preview && !Grund.isEmpty()) {
            // Why a picture the layout holds cannot be shown, in the line below, half as large.
            const TGPFont klein(QStringLiteral("Arial"), groesse / 2, FontStyleRegular, UnitWorld);
            format.SetLineAlignment(StringAlignmentNear);
            // The main line is centred on H / 2 and reaches about half its size below it; 0.75
            // leaves a small gap. With H = 200 and groesse = 40 the reason starts at 130 and has
            // 70 left.
            const float oben = float(H) / 2 + groesse * 0.75f;
            G->DrawString(Grund, &klein,
                          TGPRectF {0, oben, float(W), std::max(0.0f, float(H) - oben)}, &format,
                          &pinsel);
        }
    }
    // Takes back the clip, the transform and the smoothing mode, so what the caller draws next is
    // unaffected.
    G->Restore(state);
}

// The device pixels a rectangle of the graphics covers, along its two sides.
QSizeF GeraetePixel(TMyGraphics *G, const TGPRectF &R)
{
    // Three corners are enough for both side lengths, and measuring distances instead of
    // differences in x and y keeps the result right when the graphics is rotated.
    TGPPointF p[3] = {{R.X, R.Y}, {R.X + R.Width, R.Y}, {R.X, R.Y + R.Height}};
    // The default QSizeF has negative sides, which Paint's test for a width above 0 turns into a
    // request for the full size.
    if (G->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return {};
    return {std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y),
            std::hypot(p[2].X - p[0].X, p[2].Y - p[0].Y)};
}

} // namespace

// Stripes are tested before the preview, so a striped field keeps its full height mode in previews
// too.
int32_t TBildBasis::PlaceMode(bool Preview) const
{
    if (FStreifen)
        return ppFullHeight;
    if (Preview)
        return ppMaxSize;
    // An unknown stored mode fits the picture.
    return FPicSize >= ppOrgSize && FPicSize <= ppFullSize ? FPicSize : ppMaxSize;
}

TBildBasis::TPlatz TBildBasis::Place(const TGPRectF &OutRect,
                                     int32_t W,
                                     int32_t H,
                                     TRectAlign HAlign,
                                     TRectAlign VAlign,
                                     int32_t Mode,
                                     bool ZeigeStreifen) const
{
    // Starts from the present place because some paths do not set every part: without an extent
    // the source and Quer stay as they were, and the original size mode leaves Quer alone. Nothing
    // is written to the settings here; callers do that with Setze.
    TPlatz p {FPicFrame, FPicRect, FPicLandscape};
    const float w = float(W), h = float(H);
    p.Frame = TGPRectF {0, 0, 0, 0};
    if (W <= 0 || H <= 0 || !HatFlaeche(OutRect)) {
        p.Frame = OutRect;
        return p;
    }
    const float breite = OutRect.Width, hoehe = OutRect.Height;
    TGPRectF groesse {0, 0, 0, 0};
    if (Mode == ppOrgSize) {
        // Half a millimetre per pixel; a larger picture is cut equally on both sides.
        constexpr float Einheiten = 5;
        if (Einheiten * w <= breite && Einheiten * h <= hoehe) {
            groesse = TGPRectF {0, 0, Einheiten * w, Einheiten * h};
            p.Quelle = TGPRectF {0, 0, w, h};
        } else {
            // A 400 x 300 picture would need 2000 x 1500 units. In a field of 1000 x 2000 it gets
            // 1000 x 1500, which is 200 x 300 pixels, taken from x = 100 and y = 0.
            groesse
                = TGPRectF {0, 0, std::min(breite, Einheiten * w), std::min(hoehe, Einheiten * h)};
            const float sw = groesse.Width / Einheiten, sh = groesse.Height / Einheiten;
            p.Quelle = TGPRectF {(w - sw) / 2, (h - sh) / 2, sw, sh};
        }
        AlignGPRectF(OutRect, groesse, HAlign, VAlign, p.Frame);
        return p;
    }
    // Field and picture proportions decide which side limits the fit. A 400 x 300 picture in a
    // 1000 x 1000 field is wider than the field, so it fits at 1000 x 750. Full size then turns
    // into the mode that fills the other side, here the height, and cuts the rest.
    const float fO = breite / hoehe, fP = w / h;
    float w2 = 0, h2 = 0;
    if (fP <= fO) {
        p.Quer = false;
        w2 = hoehe * fP;
        h2 = hoehe;
        if (Mode == ppFullSize)
            Mode = ppFullWidth;
    } else {
        p.Quer = true;
        w2 = breite;
        h2 = breite / fP;
        if (Mode == ppFullSize)
            Mode = ppFullHeight;
    }
    if (Mode == ppFullHeight && ZeigeStreifen && FStreifen) {
        // The stripe's slice stays inside the picture whatever number was stored.
        const float sw = std::min(h * fO, w);
        const int32_t nr
            = std::clamp(FStreifenNr, TBildBereiche::StreifenMin, TBildBereiche::StreifenMax);
        // Each stripe starts one field width after the one before. A 3000 x 1000 picture in a 500
        // x 1000 field has slices 500 wide: number 3 starts at 1000, while number 9 would start at
        // 4000 and is held at 2500.
        const float sx = std::clamp(float(nr - 1) * h * fO, 0.0f, w - sw);
        p.Frame = OutRect;
        p.Quelle = TGPRectF {sx, 0, sw, h};
        return p;
    }
    // Cropping is needed when the fitted picture falls short of the field's height; the 400 x 300
    // picture in the square field then shows 300 x 300 pixels from x = 50. Comparing with Gleich
    // keeps a rounding difference from cutting off a sliver.
    if (Mode == ppFullHeight && !Gleich(h2, hoehe)) {
        p.Frame = OutRect;
        const float sw = h * fO;
        p.Quelle = TGPRectF {(w - sw) / 2, 0, sw, h};
    } else if (Mode == ppFullWidth && !Gleich(w2, breite)) {
        p.Frame = OutRect;
        // The same for the width: a 300 x 400 picture in a square field shows 300 x 300 pixels
        // from y = 50.
        const float sh = w / fO;
        p.Quelle = TGPRectF {0, (h - sh) / 2, w, sh};
    } else {
        groesse = TGPRectF {0, 0, w2, h2};
        p.Quelle = TGPRectF {0, 0, w, h};
    }
    // The cropping branches leave groesse empty because their frame is already the whole field;
    // the fitted picture still has to be aligned within it.
    if (groesse.Width > 0)
        AlignGPRectF(OutRect, groesse, HAlign, VAlign, p.Frame);
    else
        AlignGPRectF(OutRect, p.Frame, HAlign, VAlign, p.Frame);
    return p;
}

void TBildBasis::UpdatePicFrame(TMyGraphics *Graphics,
                                const TGPRectF &OutRect,
                                TRectAlign HAlign,
                                TRectAlign VAlign,
                                bool Preview,
                                bool ZeigeStreifen)
{
    Q_UNUSED(Graphics);
    QSize groesse = OutSize();
    if (groesse.isEmpty()) {
        if (VorschauRendern()) {
            TGPBitmap *platzhalter = VorschauPlatzhalter(OutRect.Width > OutRect.Height);
            groesse = QSize(int(platzhalter->GetWidth()), int(platzhalter->GetHeight()));
        } else {
            groesse = QSize(int(std::lround(OutRect.Width)), int(std::lround(OutRect.Height)));
        }
    }
    Setze(Place(OutRect, groesse.width(), groesse.height(), HAlign, VAlign, PlaceMode(Preview),
                ZeigeStreifen));
}

TGPRectF TBildBasis::CalcPicRect(const TGPRectF &OutRect)
{
    const QSize groesse = OutSize();
    if (groesse.isEmpty())
        return TGPRectF {0, 0, 0, 0};
    // The stored mode is used here and not PlaceMode, so neither the preview nor the stripes
    // change the answer.
    const int32_t mode = FPicSize >= ppOrgSize && FPicSize <= ppFullSize ? FPicSize : ppMaxSize;
    const TPlatz platz
        = Place(OutRect, groesse.width(), groesse.height(), raCenter, raCenter, mode, false);
    // Of the settings this touches the landscape flag alone; FPicFrame and FPicRect keep what the
    // last paint or UpdatePicFrame stored.
    FPicLandscape = platz.Quer;
    return platz.Frame;
}

void TBildBasis::Paint(TMyGraphics *Graphics,
                       const TGPRectF &OutRect,
                       bool Preview,
                       bool ZeigeStreifen)
{
    Paint(Graphics, OutRect, raCenter, raCenter, 0, Preview, ZeigeStreifen);
}

void TBildBasis::Paint(TMyGraphics *Graphics,
                       const TGPRectF &OutRect,
                       TRectAlign HAlign,
                       TRectAlign VAlign,
                       float Angle,
                       bool Preview,
                       bool ZeigeStreifen)
{
    // A field without extent draws nothing.
    if (!Graphics || !HatFlaeche(OutRect))
        return;
    // Without a frame, or with a thickness that is not finite, this is 0, and the insets computed
    // from it vanish.
    const float dicke
        = FRahmen && Endlich(FRahmenDicke) ? std::clamp(FRahmenDicke, 0.0f, 1e6f) : 0.0f;
    const int32_t mode = PlaceMode(Preview);
    enum { Keins, Echt, Vorschau, Fehlt } art = Keins;
    std::shared_ptr<TGPBitmap> bitmap;
    // Placed in a local first: the zoom thread may paint the same settings meanwhile.
    TPlatz platz {FPicFrame, FPicRect, FPicLandscape};
    TGPBitmap *zeichnen = nullptr;
    const QSize voll = OutSize();
    if (!voll.isEmpty()) {
        platz = Place(OutRect, voll.width(), voll.height(), HAlign, VAlign, mode, ZeigeStreifen);
        // Decoded at the size it covers on the device, so that a large photo shown small costs
        // no full decode; print decodes it at full size (AusgabeAktiv).
        TGPRectF ziel = platz.Frame;
        InflateGPRectF(ziel, -0.9f * dicke, -0.9f * dicke);
        QSize gezeigt;
        const QSizeF geraet = HatFlaeche(ziel) ? GeraetePixel(Graphics, ziel) : QSizeF();
        if (geraet.width() > 0 && platz.Quelle.Width > 0 && platz.Quelle.Height > 0) {
            // The larger ratio is taken so that neither direction gets too few pixels. It applies
            // to the whole picture, not the visible part: if 3000 of 6000 pixels cover 600 on the
            // device, k is 0.2 and the whole is requested 1200 wide. From 1 upwards the size stays
            // empty, which asks for full size.
            const double k = std::max(geraet.width() / platz.Quelle.Width,
                                      geraet.height() / platz.Quelle.Height);
            if (k < 1)
                gezeigt = QSize(std::max(1, int(std::ceil(voll.width() * k))),
                                std::max(1, int(std::ceil(voll.height() * k))));
        }
        bitmap = SelectOutBitmap(true, gezeigt);
        // A picture that has a size but yields no bitmap falls through to the placeholders below.
        if (bitmap && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0) {
            art = Echt;
            zeichnen = bitmap.get();
        }
    }
    if (art == Keins && VorschauRendern()) {
        art = Vorschau;
        zeichnen = VorschauPlatzhalter(OutRect.Width > OutRect.Height);
        platz = Place(OutRect, int32_t(zeichnen->GetWidth()), int32_t(zeichnen->GetHeight()),
                      HAlign, VAlign, mode, ZeigeStreifen);
    }
    // The missing-picture placeholder takes the field's own rounded size, so it has nearly the
    // field's proportions.
    const int32_t fehltW = int32_t(std::lround(OutRect.Width));
    const int32_t fehltH = int32_t(std::lround(OutRect.Height));
    if (art == Keins && FInLayout) {
        art = Fehlt;
        platz = Place(OutRect, fehltW, fehltH, HAlign, VAlign, mode, ZeigeStreifen);
    }

    // When nothing was placed, the stored place remains that of the last time.
    if (art != Keins)
        Setze(platz);
    if (art == Keins) {
        // The frame line depends on the fill here: without the fill, a field with nothing to show
        // stays completely blank. This path returns before Save, so it has nothing to restore.
        if (!FFuellung)
            return;
        const TGPSolidBrush pinsel(ColorToGPColor(FFuellFarbe));
        Graphics->FillRectangle(&pinsel, OutRect);
        if (FRahmen && dicke > 0) {
            const TGPPen pen(ColorToGPColor(FRahmenFarbe), dicke);
            TGPRectF r = OutRect;
            InflateGPRectF(r, -dicke / 2, -dicke / 2);
            Graphics->DrawRectangle(&pen, r);
        }
        return;
    }

    const GraphicsState state = Graphics->Save();
    // GDI+ turns clockwise for positive angles, so the minus sign makes a positive Angle turn
    // anticlockwise. The turn is about the origin of the current world coordinates, not about the
    // centre of OutRect.
    if (Angle != 0 && Endlich(Angle))
        Graphics->RotateTransform(-Angle, MatrixOrderPrepend);
    TGPRectF ziel = platz.Frame;
    // The frame line covers the outer strip of the frame, one thickness wide. Insetting the
    // picture by 0.9 of it lets the two overlap by a tenth: at a thickness of 10 the picture
    // starts at 9 and the line ends at 10, so no gap shows between them.
    if (FRahmen)
        InflateGPRectF(ziel, -0.9f * dicke, -0.9f * dicke);
    // The ground must lie under the picture, because the vignette makes parts of it transparent.
    // With vmHintergrund nothing is filled, and what was already drawn shows through.
    if (FVignette && (art == Echt || VorschauRendern()) && FVignetteModus != vmHintergrund
        && HatFlaeche(ziel)) {
        const ARGB farbe = FVignetteModus == vmSchwarz ? 0xFF000000u
            : FVignetteModus == vmFarbe                ? ARGB(FVignetteFarbe)
                                                       : 0xFFFFFFFFu;
        const TGPSolidBrush grund(farbe);
        Graphics->FillRectangle(&grund, ziel);
    }
    if (HatFlaeche(ziel)) {
        if (art == Fehlt) {
            // Without a master there is no decoding error to report, and the placeholder shows its
            // main text alone.
            const QString grund
                = FMemBild ? BildFehlerGrund(FMemBild->DecodierFehler()) : QString();
            MissingPicture(Graphics, ziel, platz.Quelle, fehltW, fehltH, Preview, grund);
        } else if (art == Echt) {
            // The copy may be decoded smaller than the full size the source rectangle counts in.
            const float kx = float(zeichnen->GetWidth()) / float(voll.width());
            // Quelle counts in full-size pixels and has to be converted to those of the copy: with
            // 6000 pixels decoded to 600, a source x of 1500 becomes 150. Each axis has its own
            // factor because the copy's sides are whole numbers.
            const float ky = float(zeichnen->GetHeight()) / float(voll.height());
            Graphics->DrawImage(zeichnen, ziel, platz.Quelle.X * kx, platz.Quelle.Y * ky,
                                platz.Quelle.Width * kx, platz.Quelle.Height * ky, UnitPixel);
        } else {
            Graphics->DrawImage(zeichnen, ziel, platz.Quelle.X, platz.Quelle.Y, platz.Quelle.Width,
                                platz.Quelle.Height, UnitPixel);
        }
    }
    if (FRahmen && dicke > 0) {
        const TGPPen pen(ColorToGPColor(FRahmenFarbe), dicke);
        // Starts again from the uninset frame. A pen draws half its width to each side of the
        // path, so moving in by half the thickness puts the outer edge exactly on the frame.
        TGPRectF r = platz.Frame;
        InflateGPRectF(r, -dicke / 2, -dicke / 2);
        Graphics->DrawRectangle(&pen, r);
    }
    Graphics->Restore(state);
    // When memory is short the vignette copy is given up after each paint and made again at the
    // next. The local shared pointer still holds the bitmap drawn here until the method returns.
    if (FVignette && (LowMemoryMachine() || TMemBilder::VerfuegbarMiB() <= 128)) {
        DropVignette();
    }
}

// Changes the bitmap it is given: a blend is drawn into a mask of the same size, and the mask is
// then applied to the picture's alpha.
void TBildBasis::CreateVignette(TGPBitmap *Bitmap) const
{
    if (!Bitmap)
        return;
    const int32_t w = int32_t(Bitmap->GetWidth()), h = int32_t(Bitmap->GetHeight());
    if (w <= 0 || h <= 0)
        return;
    TGPBitmap maske(w, h, PixelFormat32bppARGB);
    {
        TMyGraphics g(&maske);
        const TGPRectF r {0, 0, float(w), float(h)};
        // Stored shares and percents are held to what the picture dialog offers.
        auto anteil = [](float Wert) {
            // std::clamp would hand a NaN straight back, so values that are not finite are
            // replaced by the default share of 0.25 first.
            return Endlich(Wert) ? std::clamp(Wert, 0.0f, 1.0f) : 0.25f;
        };
        float hz = 0, vt = 0;
        if (FVerlAnders) {
            hz = anteil(FVerlHorz);
            vt = anteil(FVerlVert);
        } else {
            const float gleich = anteil(FVerlGleich);
            // Makes the blend equally wide on all sides by scaling the share of the longer side.
            // For 400 x 200 and 0.25 the shares are 0.125 across and 0.25 down, 50 pixels each;
            // for 200 x 400 they are 0.25 and 0.125, again 50 each.
            const float verhaeltnis = float(w) / float(h);
            if (verhaeltnis < 1) {
                hz = gleich;
                vt = gleich * verhaeltnis;
            } else {
                hz = gleich / verhaeltnis;
                vt = gleich;
            }
        }
        const int deckung
            = std::clamp(int(FProzDeckung), TBildBereiche::ProzentMin, TBildBereiche::ProzentMax);
        const int transparenz = std::clamp(int(FProzTransparenz), TBildBereiche::ProzentMin,
                                           TBildBereiche::ProzentMax);
        // The mask's red limits the alpha: the inverse of the grey values the percents give.
        const int mitte = 255 - (100 - deckung) * 255 / 100;
        const int rand = 255 - transparenz * 255 / 100;
        const ARGB randFarbe = MakeGPColorA(255, rand, rand, rand);
        const ARGB mitteFarbe = MakeGPColorA(255, mitte, mitte, mitte);
        // A stored blend number outside the enumeration falls back to the elliptic form instead of
        // being cast to a type that does not exist.
        const TBlendFillType art = FVerlauf >= bfColor1 && FVerlauf <= bfDiagBackw
            ? TBlendFillType(FVerlauf)
            : bfElliptic;
        BlendFillRect(&g, r, randFarbe, mitteFarbe, art, true, 1 - hz, 1 - vt);
        // The drawing has to be finished before the mask is read; the block also ends the graphics
        // object before ApplyAlphaMask uses the bitmap.
        g.Flush();
    }
    ApplyAlphaMask(&maske, Bitmap);
}

} // namespace opv

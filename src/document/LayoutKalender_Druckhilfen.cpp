// The calendar's print aids over its first page, the printable parts of its sheet, and the pixel
// sizes of its page pictures.
#include "document/LayoutKalender.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"

#include <cmath>

namespace opv {

namespace {

constexpr float ThumbHoleDurchmesser = 200;
constexpr float HeftlochDurchmesser = 40;
constexpr float HeftlochAbstand = 81;

TGPRectF RectAusTRect(const TRect &R)
{
    return {float(R.Left), float(R.Top), float(R.Width()), float(R.Height())};
}

// The largest whole size of the page's aspect inside a square of that many pixels.
QSize EingepassteGroesse(float BreiteMM10, float HoeheMM10, int32_t Pixel)
{
    const TGPRect seite {0, 0, int32_t(std::nearbyint(BreiteMM10)),
                         int32_t(std::nearbyint(HoeheMM10))};
    if (seite.Width <= 0 || seite.Height <= 0)
        return {};
    TGPRect passend;
    FitGPRect(seite, TGPRect {0, 0, Pixel, Pixel}, passend);
    return {passend.Width, passend.Height};
}

// Pixels of a length in tenths of a millimetre at a resolution, rounded up.
int64_t PixelBeiDpi(float LaengeMM10, int32_t Dpi)
{
    return int64_t(std::ceil(double(LaengeMM10) * 0.003937 * Dpi));
}

} // namespace

void TLayoutKalender::PaintHeftung(TMyGraphics *Graphics) const
{
    const TKalenderSeite *seite = GetKalenderSeite(0);
    if (!seite)
        return;
    const TGPRectF voll = seite->FFullRect;
    float a = voll.X;
    float b = voll.Y;
    float c = voll.X + voll.Width;
    if (FAnschnitte) {
        b += FAnschnOben;
        c -= FAnschnRechts;
        a += FAnschnLinks;
    }
    const float d = (a + c) / 2;
    const TGPSolidBrush pinsel(DruckhilfenHellblau);
    {
        // Only the part of the thumb hole below the top edge lies on the paper.
        const TGPGraphicsStateKeeper keeper(*Graphics);
        Graphics->SetClip(TGPRectF {a, b, voll.Width, voll.Height - GetAnschnittOben()});
        Graphics->FillEllipse(&pinsel, d - ThumbHoleDurchmesser / 2, b - 80, ThumbHoleDurchmesser,
                              ThumbHoleDurchmesser);
    }
    const float oben = b + 30;
    for (float x = d - 160; x > a; x -= HeftlochAbstand)
        Graphics->FillEllipse(&pinsel, x, oben, HeftlochDurchmesser, HeftlochDurchmesser);
    for (float x = d + 120; x + HeftlochDurchmesser < c; x += HeftlochAbstand)
        Graphics->FillEllipse(&pinsel, x, oben, HeftlochDurchmesser, HeftlochDurchmesser);
}

void TLayoutKalender::PaintTrenner(TMyGraphics *Graphics) const
{
    const TKalenderSeite *seite = GetKalenderSeite(0);
    if (!seite)
        return;
    const TGPRectF voll = seite->FFullRect;
    // Two pens whose dashes fill each other's gaps: the line shows on any ground.
    TGPExtPen blau(0xFF0000FFu, 1);
    blau.SetExtDashStyle(edsDashLong10);
    TGPExtPen gelb(0xFFFFFF00u, 1);
    gelb.SetExtDashStyle(edsDashLong10);
    gelb.SetInverseDash(true);
    for (const TGPExtPen *stift : {&blau, &gelb}) {
        if (FZeitraum.FKalenderArt == kaHeftKalender) {
            const float y = voll.Y + voll.Height / 2;
            Graphics->DrawLine(stift, voll.X, y, voll.X + voll.Width, y);
        } else {
            const float x = voll.X + voll.Width / 2;
            Graphics->DrawLine(stift, x, voll.Y, x, voll.Y + voll.Height);
        }
    }
}

void TLayoutKalender::GetDruckbereich()
{
    FRaender->Reset();
    FRaender->AddRectangle(TGPRectF {0, 0, FBreite, FHoehe});
    const TSheetSize druckerBlatt = FDrucker->Raender().Blatt;
    auto druckbereich = [this] {
        return RectAusTRect(FDrucker->Raender().Druckbereich);
    };
    auto verschoben = [](TGPRectF R, float DX, float DY) {
        R.X += DX;
        R.Y += DY;
        return R;
    };
    // A printer that names no paper tells nothing of what it prints: the whole sheet stays
    // hatched and the printer is left as it is.
    if (druckerBlatt == ssUnknown)
        return;
    if (druckerBlatt == FAktBlattFormat) {
        FRaender->AddRectangle(druckbereich());
    } else if (druckerBlatt > FAktBlattFormat) {
        const TDruckerRaender r = FDrucker->Raender();
        FRaender->AddRectangle(TGPRectF {float(r.OffsetLinks), float(r.OffsetOben),
                                         FBreite - float(r.OffsetLinks + r.OffsetRechts),
                                         FHoehe - float(r.OffsetOben + r.OffsetUnten)});
    } else if (FAktBlattFormat == ssDIN_A4) {
        // Printed in two halves; the second starts at 1480, the short side of A5.
        const bool quer = FKalenderFormat == kfDIN_A4_Querformat;
        FDrucker->SetOrientation(quer ? poPortrait : poLandscape);
        const TGPRectF teil = druckbereich();
        FRaender->AddRectangle(teil);
        FRaender->AddRectangle(verschoben(teil, quer ? 1480 : 0, quer ? 0 : 1480));
    } else if (FAktBlattFormat == ssDIN_A3 && druckerBlatt == ssDIN_A5) {
        const bool quer = FKalenderFormat == kfDIN_A3_Querformat;
        FDrucker->SetOrientation(quer ? poLandscape : poPortrait);
        const TGPRectF teil = druckbereich();
        const float c = quer ? 2100 : 1485;
        const float e = quer ? 1485 : 2100;
        for (const auto &[dx, dy] : {std::pair {0.0f, 0.0f}, {c, 0.0f}, {0.0f, e}, {c, e}})
            FRaender->AddRectangle(verschoben(teil, dx, dy));
    } else if (FAktBlattFormat == ssDIN_A3 && druckerBlatt == ssDIN_A4) {
        const bool quer = FKalenderFormat == kfDIN_A3_Querformat;
        FDrucker->SetOrientation(quer ? poPortrait : poLandscape);
        const TGPRectF teil = druckbereich();
        FRaender->AddRectangle(teil);
        FRaender->AddRectangle(verschoben(teil, quer ? 2100 : 0, quer ? 0 : 2100));
    }
    // Any other smaller printer prints none of the sheet: all of it stays hatched.
}

QSize TLayoutKalender::GetBmpLargeSize() const
{
    return EingepassteGroesse(FBreite, FHoehe, 2048);
}

QSize TLayoutKalender::GetBmpSmallSize() const
{
    return EingepassteGroesse(FBreite, FHoehe, 400);
}

QSize TLayoutKalender::GetBmpPrintSize() const
{
    // In 64 bits: an A0 page at 600 dots per inch needs 2.2 GB, past the 32-bit range.
    constexpr int64_t Grenze = int64_t(1024) * 1048576;
    int64_t breite = PixelBeiDpi(FBreite, 600);
    int64_t hoehe = PixelBeiDpi(FHoehe, 600);
    if (breite * hoehe * 4 > Grenze) {
        breite = PixelBeiDpi(FBreite, 300);
        hoehe = PixelBeiDpi(FHoehe, 300);
    }
    return {int(breite), int(hoehe)};
}

} // namespace opv

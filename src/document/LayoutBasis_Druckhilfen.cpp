// The layout's print aids: crop marks for the print engine, and for the page view the trim lines,
// the margin marks of the areas and the parts of the sheet the printer cannot print.
#include "document/LayoutBasis.h"

#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

namespace opv {

namespace {

constexpr ARGB DruckhilfenRot = 0xFFFF0000u;
constexpr ARGB DruckhilfenGelb = 0xFFFFFF00u;
// Every crop mark is a stroke of this length.
constexpr float SchnittmarkeLaenge = 50;

// The bleed lines go twice over the same place: a wide light line under a thin dashed red one,
// so that they show on dark and on light fills alike.
void ZeichneAnschnittLinie(TMyGraphics *Graphics, float X1, float Y1, float X2, float Y2)
{
    const TGPPen breit(DruckhilfenHellblau, 5);
    Graphics->DrawLine(&breit, X1, Y1, X2, Y2);
    TGPPen duenn(DruckhilfenRot, 1);
    duenn.SetDashStyle(DashStyleDashDotDot);
    Graphics->DrawLine(&duenn, X1, Y1, X2, Y2);
}

// Crosses on a transparent ground, so the area's content stays visible under the hatching.
void SchraffiereStreifen(TMyGraphics *Graphics, const TGPRectF &Streifen)
{
    if (Streifen.Width <= 0 || Streifen.Height <= 0)
        return;
    const TGPHatchBrush schraffur(HatchStyleDiagonalCross, DruckhilfenGelb, 0x00FFFFFFu);
    Graphics->FillRectangle(&schraffur, Streifen);
}

} // namespace

TDruckerRaender SharedDruckerRaender()
{
    try {
        TPrinter &drucker = SharedPrinter();
        TDruckerRaender raender;
        raender.Blatt = drucker.SheetSize();
        raender.Druckbereich = drucker.PrintableRect();
        raender.OffsetLinks = drucker.LogOffsetLeft();
        raender.OffsetOben = drucker.LogOffsetTop();
        raender.OffsetRechts = drucker.LogOffsetRight();
        raender.OffsetUnten = drucker.LogOffsetBottom();
        raender.BlattBreite = drucker.SheetWidth();
        raender.BlattHoehe = drucker.SheetHeight();
        return raender;
    } catch (const Exception &) {
        return {};
    }
}

// ----- TLayoutBereich -----

void TLayoutBereich::PaintAnschnitte(TMyGraphics *Graphics) const
{
    const TLayoutBasis *layout = Layout();
    if (!layout || !layout->FAnschnitte)
        return;
    if (FAnschnSeiten.Contains(asLinks) && layout->FAnschnLinks > 0)
        ZeichneAnschnittLinie(Graphics, layout->FAnschnLinks, 0, layout->FAnschnLinks, FHoehe);
    if (FAnschnSeiten.Contains(asOben) && layout->FAnschnOben > 0)
        ZeichneAnschnittLinie(Graphics, 0, layout->FAnschnOben, FBreite, layout->FAnschnOben);
    if (FAnschnSeiten.Contains(asRechts) && layout->FAnschnRechts > 0) {
        const float x = FBreite - layout->FAnschnRechts;
        ZeichneAnschnittLinie(Graphics, x, 0, x, FHoehe);
    }
    if (FAnschnSeiten.Contains(asUnten) && layout->FAnschnUnten > 0) {
        const float y = FHoehe - layout->FAnschnUnten;
        ZeichneAnschnittLinie(Graphics, 0, y, FBreite, y);
    }
}

void TLayoutBereich::PaintDruckbereich(TMyGraphics *Graphics) const
{
    const TLayoutBasis *layout = Layout();
    const TDruckerRaender raender = layout ? layout->DruckerRaender() : SharedDruckerRaender();
    // An area printed turned lies upside down on the paper, so each strip comes off the
    // opposite edge.
    const float links = float(FFlipPrint ? raender.OffsetRechts : raender.OffsetLinks);
    const float rechts = float(FFlipPrint ? raender.OffsetLinks : raender.OffsetRechts);
    const float oben = float(FFlipPrint ? raender.OffsetUnten : raender.OffsetOben);
    const float unten = float(FFlipPrint ? raender.OffsetOben : raender.OffsetUnten);
    SchraffiereStreifen(Graphics, {0, 0, links, FHoehe});
    SchraffiereStreifen(Graphics, {0, 0, FBreite, oben});
    const float rechtsBis = float(raender.BlattBreite) - rechts;
    if (rechtsBis < FBreite)
        SchraffiereStreifen(Graphics, {rechtsBis, 0, FBreite - rechtsBis, FHoehe});
    const float untenBis = float(raender.BlattHoehe) - unten;
    if (untenBis < FHoehe)
        SchraffiereStreifen(Graphics, {0, untenBis, FBreite, FHoehe - untenBis});
}

void TLayoutBereich::PaintMarkierungen(TMyGraphics *Graphics, bool Verschoben, bool Gedreht) const
{
    TGPRectF r = FPaintRect;
    if (Verschoben) {
        r.X += FOffsetX;
        r.Y += FOffsetY;
    }
    if (FSeite)
        r = FSeite->RectOhneAnschnitte(r, FAnschnSeiten, Gedreht);
    const float rechts = r.X + r.Width;
    const float unten = r.Y + r.Height;
    const float randOben = AktRandOben();
    const float randUnten = AktRandUnten();
    // Turned, the area is seen upside down: its left margin lies at the right edge and its top
    // margin at the bottom edge.
    const float xLinks = Gedreht ? rechts - FRndLinks : r.X + FRndLinks;
    const float xRechts = Gedreht ? r.X + FRndRechts : rechts - FRndRechts;
    const float yOben = Gedreht ? unten - randOben : r.Y + randOben;
    const float yUnten = Gedreht ? r.Y + randUnten : unten - randUnten;
    TGPPen stift(DruckhilfenRot, 0.01f);
    stift.SetDashStyle(DashStyleDash);
    if (FRndLinks != 0)
        Graphics->DrawLine(&stift, xLinks, yOben, xLinks, yUnten);
    if (randOben != 0)
        Graphics->DrawLine(&stift, xLinks, yOben, xRechts, yOben);
    if (FRndRechts != 0)
        Graphics->DrawLine(&stift, xRechts, yOben, xRechts, yUnten);
    if (randUnten != 0)
        Graphics->DrawLine(&stift, xLinks, yUnten, xRechts, yUnten);
}

// ----- TLayoutBasis -----

void TLayoutBasis::PrintSchnittmarken(TMyGraphics *Graphics,
                                      const TGPRectF &PageRect,
                                      bool Zentriert) const
{
    SetSharedPen(FSchnittmFarbe, DashStyleSolid, 1);
    const TGPPen *stift = SharedPen();
    const float x = PageRect.X;
    const float y = PageRect.Y;
    const float r = PageRect.X + PageRect.Width;
    const float b = PageRect.Y + PageRect.Height;
    const float l = SchnittmarkeLaenge;
    auto senkrecht = [&](float X, float Y1, float Y2) {
        Graphics->DrawLine(stift, X, Y1, X, Y2);
    };
    auto waagerecht = [&](float Y, float X1, float X2) {
        Graphics->DrawLine(stift, X1, Y, X2, Y);
    };

    if (FAnschnitte) {
        // The trim lines lie inside the page at the bleeds; the marks point at them from outside.
        for (const float xs : {x + FAnschnLinks, r - FAnschnRechts}) {
            senkrecht(xs, y - l, y);
            senkrecht(xs, b, b + l);
        }
        for (const float ys : {y + FAnschnOben, b - FAnschnUnten}) {
            waagerecht(ys, x - l, x);
            waagerecht(ys, r, r + l);
        }
        return;
    }

    const TRect druck = DruckerRaender().Druckbereich;
    const float pl = float(druck.Left), pt = float(druck.Top);
    const float pr = float(druck.Right), pb = float(druck.Bottom);
    // With 3 mm or less up to the printable edge the marks go onto the page's own edges.
    if (Zentriert || pl + 5 < x) {
        for (const float ys : {y, b}) {
            if (x - 30 <= pl)
                waagerecht(ys, x, x + l);
            else
                waagerecht(ys, x - 60, x - 10);
        }
    }
    if (Zentriert || r < pr - 5) {
        for (const float ys : {y, b}) {
            if (pr <= r + 30)
                waagerecht(ys, r - l, r);
            else
                waagerecht(ys, r + 10, r + 60);
        }
    }
    if (Zentriert || pt + 5 < y) {
        for (const float xs : {x, r}) {
            if (y - 30 <= pt)
                senkrecht(xs, y, y + l);
            else
                senkrecht(xs, y - 60, y - 10);
        }
    }
    if (Zentriert || b < pb - 5) {
        for (const float xs : {x, r}) {
            if (pb <= b + 30)
                senkrecht(xs, b - l, b);
            else
                senkrecht(xs, b + 10, b + 60);
        }
    }
}

void TLayoutBasis::PaintAnschnitte(TMyGraphics *Graphics) const
{
    if (!FAnschnitte)
        return;
    auto zeichne = [&](float X1, float Y1, float X2, float Y2) {
        SetSharedPen(DruckhilfenHellblau, DashStyleSolid, 5);
        Graphics->DrawLine(SharedPen(), X1, Y1, X2, Y2);
        SetSharedPen(DruckhilfenRot, DashStyleDashDotDot, 1);
        Graphics->DrawLine(SharedPen(), X1, Y1, X2, Y2);
    };
    if (FAnschnLinks > 0)
        zeichne(FAnschnLinks, 0, FAnschnLinks, FHoehe);
    if (FAnschnRechts > 0)
        zeichne(FBreite - FAnschnRechts, 0, FBreite - FAnschnRechts, FHoehe);
    if (FAnschnOben > 0)
        zeichne(0, FAnschnOben, FBreite, FAnschnOben);
    if (FAnschnUnten > 0)
        zeichne(0, FHoehe - FAnschnUnten, FBreite, FHoehe - FAnschnUnten);
}

void TLayoutBasis::PaintDruckbereich(TMyGraphics *Graphics) const
{
    // The outline holds the sheet and the printable rectangles in alternate fill mode, so only
    // the unprintable parts are filled.
    const TGPHatchBrush schraffur(HatchStyleCross, 0x00FFFFFFu, DruckhilfenGelb);
    Graphics->FillPath(&schraffur, FRaender.get());
}

} // namespace opv

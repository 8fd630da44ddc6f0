/*
 * Paints a line field and moves its values to and from files. Paint and PaintOnBitmap set up
 * position and rotation and hand the field's rectangle to PaintLinie, which cuts it into one band
 * for a plain line or four for a frame. PaintHorzLine and PaintVertLine then lay the background
 * into a band and the pattern over it: one function works out element rectangles, another turns
 * each into a shape, and all shapes go into one path that is filled at once. These free functions
 * see only a TLinienWerte, which the field inherits. _Write and _Read must keep the same order of
 * values.
 */
#include "fields/FeldLinie.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace opv {

TColorInfo LinienHintergrundStandard()
{
    return TColorInfo {0x0000FF, 255, 0x00FFFF, 255, bfHorz, true};
}

TColorInfo LinienMusterStandard()
{
    return TColorInfo {0x00FFFF, 255, 0x0000FF, 255, bfHorz, true};
}

namespace {

// Guards both the field rectangle and single bands. NaN fails the comparisons, and infinite sizes
// are refused, so the element counts further down are computed from finite lengths.
bool LinieHatAusdehnung(const TGPRectF &Rect)
{
    return Rect.Width > 0 && Rect.Height > 0 && std::isfinite(Rect.Width)
        && std::isfinite(Rect.Height);
}

bool LinieIstEinfarbig(const TColorInfo &Info)
{
    return Info.ciFill == bfColor1 || Info.ciFill == bfColor2;
}

// Meant for fills that LinieIstEinfarbig accepts: any fill other than bfColor2, a blend included,
// yields the first colour.
ARGB LinienFarbe(const TColorInfo &Info)
{
    return Info.ciFill == bfColor2 ? AlphaColorToGPColor(Info.ciAlpha2, Info.ciColor2)
                                   : AlphaColorToGPColor(Info.ciAlpha1, Info.ciColor1);
}

// FHintergrund counts only under a pattern. Without one the background is the line itself, so it
// is painted whatever the flag says.
bool LinieMitHintergrund(const TLinienWerte &Werte, bool Pattern)
{
    return !Pattern || Werte.FHintergrund;
}

// The step between pattern elements, or 0 when the values leave no element to draw.
double MusterSchritt(double Hoehe, double Laenge, double Schritt)
{
    // The negated comparisons also catch NaN. The step can be zero or negative although the length
    // is positive, when a negative gap eats up the element. Callers test for exactly 0 as the sign
    // to draw nothing.
    if (!(Hoehe > 0) || !(Laenge > 0) || !(Schritt > 0) || !std::isfinite(Schritt))
        return 0;
    return std::max(Schritt, MinMusterSchritt);
}

// Each element becomes a closed figure of its own, so no edge joins it to the element before.
void AddMusterPolygon(TGPGraphicsPath &Path, std::initializer_list<TGPPointF> Points)
{
    Path.StartFigure();
    Path.AddPolygon(Points.begin(), int32_t(Points.size()));
}

// The elements that look the same along either direction: rectangle, oval and rhombus in E;
// false for the others.
bool AddGleichesMusterElement(TGPGraphicsPath &Path, TMusterType Typ, const TGPRectF &E)
{
    switch (Typ) {
    case mtRechteck:
        Path.StartFigure();
        Path.AddRectangle(E);
        return true;
    case mtOval:
        Path.StartFigure();
        Path.AddEllipse(E);
        return true;
    case mtRaute: {
        const float cx = E.X + E.Width / 2, cy = E.Y + E.Height / 2;
        AddMusterPolygon(Path, {{cx, E.Y}, {E.X + E.Width, cy}, {cx, E.Y + E.Height}, {E.X, cy}});
        return true;
    }
    default:
        return false;
    }
}

// One element of a horizontal line in the element rectangle E (height e = E.Height).
void AddHorzMusterElement(TGPGraphicsPath &Path, TMusterType Typ, const TGPRectF &E, bool Reverse)
{
    const float l = E.X, t = E.Y, r = E.X + E.Width, b = E.Y + E.Height, e = E.Height;
    const float cx = l + E.Width / 2, cy = t + E.Height / 2;
    // A run from the right is the mirror image of one from the left, so the two slants change
    // places. The other shapes are symmetric and need no swap.
    if (Reverse && (Typ == mtSchraeg1 || Typ == mtSchraeg2))
        Typ = Typ == mtSchraeg1 ? mtSchraeg2 : mtSchraeg1;
    if (AddGleichesMusterElement(Path, Typ, E))
        return;
    switch (Typ) {
    case mtSechseck: {
        // The points reach half the height inwards but not past the middle. An element 200 long
        // and 50 high has its corners 25 from each end; one 30 long and 50 high would have them
        // cross, so both land on the middle at 15 and the shape becomes a rhombus.
        const float links = std::min(l + e / 2, cx), rechts = std::max(cx, r - e / 2);
        AddMusterPolygon(Path,
                         {{l, cy}, {links, t}, {rechts, t}, {r, cy}, {rechts, b}, {links, b}});
        break;
    }
    case mtSchraeg1:
        // The upper edge is moved right by the full height while the lower one stays on E, so the
        // shape sticks out of E by e. The last element of a run can therefore pass the band's end.
        AddMusterPolygon(Path, {{l + e, t}, {r + e, t}, {r, b}, {l, b}});
        break;
    case mtSchraeg2:
        AddMusterPolygon(Path, {{l, t}, {r, t}, {r + e, b}, {l + e, b}});
        break;
    default:
        break;
    }
}

// One element of a vertical line in E (width e = E.Width); the slants keep their side reversed.
void AddVertMusterElement(TGPGraphicsPath &Path, TMusterType Typ, const TGPRectF &E)
{
    const float l = E.X, t = E.Y, r = E.X + E.Width, b = E.Y + E.Height, e = E.Width;
    const float cx = l + E.Width / 2, cy = t + E.Height / 2;
    if (AddGleichesMusterElement(Path, Typ, E))
        return;
    switch (Typ) {
    case mtSechseck: {
        // Same clamp as for the horizontal hexagon, here along the height: elements shorter than
        // they are wide shrink to a rhombus instead of crossing over.
        const float oben = std::min(t + e / 2, cy), unten = std::max(cy, b - e / 2);
        AddMusterPolygon(Path, {{cx, t}, {r, oben}, {r, unten}, {cx, b}, {l, unten}, {l, oben}});
        break;
    }
    case mtSchraeg1:
        // The right side is moved down by the band's width, so the slant leaves E at the bottom by
        // e; mtSchraeg2 does the same with the left side.
        AddMusterPolygon(Path, {{l, t}, {r, t + e}, {r, b + e}, {l, b}});
        break;
    case mtSchraeg2:
        AddMusterPolygon(Path, {{l, t + e}, {r, t}, {r, b}, {l, b + e}});
        break;
    default:
        break;
    }
}

} // namespace

std::vector<TGPRectF>
HorzMusterElemente(const TLinienWerte &Werte, const TGPRectF &Band, bool Reverse)
{
    const double b = Band.Height;
    // Percentages build on each other: a band 50 high with length and gap at 200 gives elements
    // 100 long, gaps of 100 and a step of 200.
    const double c = b * Werte.FMLaenge / 100;
    const double s = MusterSchritt(b, c, c + b * Werte.FMAbstand / 100);
    std::vector<TGPRectF> elemente;
    if (s == 0)
        return elemente;
    const double links = Band.X, rechts = double(Band.X) + Band.Width;
    // Counted ahead rather than stepped by adding, so that a step small against the position
    // still ends.
    const double anzahl
        = Reverse ? std::floor((rechts - c - links) / s) + 1 : std::ceil((rechts - links) / s);
    // Catches a band with no room, and NaN too. With elements of 100 and a step of 200, a band 80
    // wide gives floor(-20 / 200) + 1 = 0 in reverse, but one element when running forward.
    if (!(anzahl >= 1))
        return elemente;
    elemente.reserve(size_t(anzahl));
    for (int64_t i = 0; i < int64_t(anzahl); ++i) {
        // With elements of 100 and a step of 200, a band 850 wide starts forward at 0, 200, 400,
        // 600 and 800, the last reaching 50 past the end. In reverse it starts at 750, 550, 350
        // and 150; a fifth would begin at -50 and is left out, so reversed elements stay inside.
        const double l = Reverse ? rechts - c - double(i) * s : links + double(i) * s;
        elemente.push_back(TGPRectF {float(l), Band.Y, float(c), Band.Height});
    }
    return elemente;
}

std::vector<TGPRectF>
VertMusterElemente(const TLinienWerte &Werte, const TGPRectF &Band, bool Reverse)
{
    const double b = Band.Width;
    const double c = b * Werte.FMLaenge / 100;
    const double g = b * Werte.FMAbstand / 100;
    const double s = MusterSchritt(b, c, c + g);
    std::vector<TGPRectF> elemente;
    if (s == 0)
        return elemente;
    // Rounds to the nearest whole number, halves to the even one in the default rounding mode: at
    // a step of 200, a height of 700 gives 3.5 and so 4 elements, while a height of 100 gives 0.5
    // and so none.
    const double anzahl = std::nearbyint(double(Band.Height) / s);
    if (!(anzahl >= 1))
        return elemente;
    // When the count was rounded up, the run is longer than the band and starts above it. For 700
    // and 4 steps of 200 it starts at -50, but the half gap at each end takes that up: the
    // elements lie from 0 to 700.
    const double oben = Band.Y + (Band.Height - anzahl * s) / 2;
    const double unten = oben + anzahl * s;
    elemente.reserve(size_t(anzahl));
    for (int64_t i = 0; i < int64_t(anzahl); ++i) {
        // Half a gap stands before the first element and after the last. Unless the step was
        // raised to the minimum, Reverse gives the same positions from the bottom up, so only the
        // order changes.
        const double t = Reverse ? unten - g / 2 - c - double(i) * s : oben + g / 2 + double(i) * s;
        elemente.push_back(TGPRectF {Band.X, float(t), Band.Width, float(c)});
    }
    return elemente;
}

void PaintLinie(TMyGraphics *Graphics, const TGPRectF &OutRect, const TLinienWerte &Werte)
{
    if (!LinieHatAusdehnung(OutRect))
        return;
    const float x = OutRect.X, y = OutRect.Y, w = OutRect.Width, h = OutRect.Height;
    const float d = Werte.FDicke;
    switch (Werte.FLinienType) {
    case ltHLinie:
        // The band is centred across the rectangle and may be thicker than it: d is not limited to
        // h.
        PaintHorzLine(Graphics, Werte, OutRect, false, false, Werte.FMuster,
                      TGPRectF {x, y + (h - d) / 2, w, d});
        break;
    case ltVLinie:
        PaintVertLine(Graphics, Werte, OutRect, false, false, Werte.FMuster,
                      TGPRectF {x + (w - d) / 2, y, d, h});
        break;
    case ltRahmen:
        if (LinieMitHintergrund(Werte, Werte.FMuster) && LinieIstEinfarbig(Werte.FHFuellung)
            && d > 0) {
            // A pen of its own: the frame lies inside the rectangle, and no shared pen keeps
            // the inside alignment when drawing fails.
            TGPPen pen(LinienFarbe(Werte.FHFuellung), d);
            pen.SetAlignment(PenAlignmentInset);
            Graphics->DrawRectangle(&pen, OutRect);
        }
        // The bands go round clockwise: top from the left, right side, bottom reversed, left side
        // reversed. The corners belong to the horizontal bands, so the vertical ones are shorter
        // by d at both ends: at a height of 300 and a thickness of 50 they run from 50 to 250.
        PaintHorzLine(Graphics, Werte, OutRect, false, true, Werte.FMuster, TGPRectF {x, y, w, d});
        PaintVertLine(Graphics, Werte, OutRect, false, true, Werte.FMuster,
                      TGPRectF {x + w - d, y + d, d, h - 2 * d});
        PaintHorzLine(Graphics, Werte, OutRect, true, true, Werte.FMuster,
                      TGPRectF {x, y + h - d, w, d});
        PaintVertLine(Graphics, Werte, OutRect, true, true, Werte.FMuster,
                      TGPRectF {x, y + d, d, h - 2 * d});
        break;
    }
}

void PaintHorzLine(TMyGraphics *Graphics,
                   const TLinienWerte &Werte,
                   const TGPRectF &OutRect,
                   bool Reverse,
                   bool InFrame,
                   bool Pattern,
                   const TGPRectF &LineRect)
{
    // A band of no height (a frame thicker than half the field) paints nothing.
    if (!LinieHatAusdehnung(LineRect))
        return;
    const float b0 = LineRect.Height;
    if (LinieMitHintergrund(Werte, Pattern)) {
        if (InFrame || !LinieIstEinfarbig(Werte.FHFuellung)) {
            BlendFillRectColorInfo(Graphics, LineRect, OutRect, Werte.FHFuellung);
        } else {
            // This background is centred on OutRect, not on LineRect, so a caller with InFrame
            // false must pass a band in the middle of OutRect, as PaintLinie does. Otherwise
            // background and pattern drift apart.
            const TGPPen pen(LinienFarbe(Werte.FHFuellung), b0);
            const float cy = OutRect.Y + OutRect.Height / 2;
            Graphics->DrawLine(&pen, OutRect.X, cy, OutRect.X + OutRect.Width, cy);
        }
    }
    if (!Pattern)
        return;
    // The pattern's strip stays centred in the line: at 50 percent of a 50 thick line it is 25
    // high, with 12.5 of background on either side. Above 100 percent it is wider than the line.
    const double b = double(Werte.FMDicke) * b0 / 100;
    const TGPRectF band {LineRect.X, float(LineRect.Y + (b0 - b) / 2), LineRect.Width, float(b)};
    // Without a shape the strip is filled as a whole, giving a stripe along the line.
    if (Werte.FMusterType == mtKeins) {
        if (b > 0)
            BlendFillRectColorInfo(Graphics, band, OutRect, Werte.FMFuellung);
        return;
    }
    // Winding fill keeps overlapping elements solid, as a negative gap can produce them; alternate
    // filling would punch holes where two of them meet.
    TGPGraphicsPath path(FillModeWinding);
    for (const TGPRectF &element : HorzMusterElemente(Werte, band, Reverse))
        AddHorzMusterElement(path, Werte.FMusterType, element, Reverse);
    BlendFillPathColorInfo(Graphics, &path, OutRect, Werte.FMFuellung);
}

void PaintVertLine(TMyGraphics *Graphics,
                   const TLinienWerte &Werte,
                   const TGPRectF &OutRect,
                   bool Reverse,
                   bool InFrame,
                   bool Pattern,
                   const TGPRectF &LineRect)
{
    if (!LinieHatAusdehnung(LineRect))
        return;
    const float b0 = LineRect.Width;
    if (LinieMitHintergrund(Werte, Pattern)) {
        if (InFrame || !LinieIstEinfarbig(Werte.FHFuellung)) {
            BlendFillRectColorInfo(Graphics, LineRect, OutRect, Werte.FHFuellung);
        } else if (Werte.FDicke > 0) {
            // The pen takes its width from FDicke and not from the band, hence the separate test
            // above; for a band from PaintLinie the two are equal.
            const TGPPen pen(LinienFarbe(Werte.FHFuellung), Werte.FDicke);
            const float cx = OutRect.X + OutRect.Width / 2;
            Graphics->DrawLine(&pen, cx, OutRect.Y, cx, OutRect.Y + OutRect.Height);
        }
    }
    if (!Pattern)
        return;
    const double b = double(Werte.FMDicke) * b0 / 100;
    const TGPRectF band {float(LineRect.X + (b0 - b) / 2), LineRect.Y, float(b), LineRect.Height};
    if (Werte.FMusterType == mtKeins) {
        if (b > 0)
            BlendFillRectColorInfo(Graphics, band, OutRect, Werte.FMFuellung);
        return;
    }
    TGPGraphicsPath path(FillModeWinding);
    for (const TGPRectF &element : VertMusterElemente(Werte, band, Reverse))
        AddVertMusterElement(path, Werte.FMusterType, element);
    BlendFillPathColorInfo(Graphics, &path, OutRect, Werte.FMFuellung);
}

// ----- the field -----

TFeldLinie::TFeldLinie(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, PosX, PosY, Preview)
{
    SetFeldType(ftLinie);
    FCanRotate = true;
    CalcRects();
}

TFeldLinie::TFeldLinie(const TFeldLinie &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
    , TLinienWerte(Source)
{
}

TFeldLinie::~TFeldLinie() = default;

// Any value other than the frame and the vertical line is named as a horizontal line.
QString TFeldLinie::GetTypeName() const
{
    switch (FLinienType) {
    case ltRahmen:
        return QStringLiteral("Linie: Rahmen");
    case ltVLinie:
        return QStringLiteral("vert. Linie");
    case ltHLinie:
        break;
    }
    return QStringLiteral("horiz. Linie");
}

// A source of another kind hands over only what the base class copies; the line's look then stays
// as it is.
void TFeldLinie::CopyValues(const TFeldBasis &Source)
{
    TFeldBasis::CopyValues(Source);
    if (const auto *linie = dynamic_cast<const TFeldLinie *>(&Source))
        static_cast<TLinienWerte &>(*this) = *linie;
}

namespace {

// Both colours come first, then both alphas, then the fill. The order is part of the file format,
// so it cannot be changed without a new case when reading.
void WriteLinienFarbe(TWriter &Writer, const TColorInfo &Info)
{
    Writer.WriteInteger(Info.ciColor1);
    Writer.WriteInteger(Info.ciColor2);
    Writer.WriteInteger(int32_t(Info.ciAlpha1));
    Writer.WriteInteger(int32_t(Info.ciAlpha2));
    Writer.WriteInteger(int32_t(Info.ciFill));
}

// Tested from the newest layout down, so each version takes the latest layout not newer than
// itself: version 12 reads as V10, version 5 as V3 and version 2 as V2.
TColorInfo ReadLinienFarbe(TReader &Reader)
{
    const int32_t fv = LeseDateiVersion();
    if (fv >= 10)
        return ReadColorInfoV10(Reader);
    if (fv >= 3)
        return ReadColorInfoV3(Reader);
    return ReadColorInfoV2(Reader);
}

// The thickness of the older files, a whole number of tenths of a millimetre.
float LinienDickeAlt(TReader &Reader)
{
    const int32_t dicke = Reader.ReadInteger();
    // Converted to double before taking the absolute value, because the smallest 32-bit integer
    // has no positive counterpart and std::abs on it would overflow.
    if (std::abs(double(dicke)) > MaxFeldLaenge)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return float(dicke);
}

} // namespace

void TFeldLinie::_Write(TWriter &Writer) const
{
    // The tag comes before the base part. _Read starts with the base part and does not read the
    // tag itself.
    Writer.WriteInteger(FeldTag(ftLinie));
    TFeldBasis::_Write(Writer);
    Writer.WriteInteger(int32_t(FLinienType));
    Writer.WriteFloat(FDicke);
    Writer.WriteBoolean(FHintergrund);
    WriteLinienFarbe(Writer, FHFuellung);
    Writer.WriteBoolean(FMuster);
    Writer.WriteInteger(int32_t(FMusterType));
    WriteLinienFarbe(Writer, FMFuellung);
    Writer.WriteInteger(FMDicke);
    Writer.WriteInteger(FMLaenge);
    Writer.WriteInteger(FMAbstand);
}

void TFeldLinie::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    // Everything is read first, so that a damaged record changes none of the line's values.
    TLinienWerte werte;
    // The last member of the enumeration is passed along, here and for the pattern type; a kind
    // appended to either enumeration has to replace it.
    werte.FLinienType = ReadOrdinal(Reader, ltVLinie);
    // Files before version 30 hold the thickness as an integer, later ones as the float that
    // _Write puts out.
    werte.FDicke = LeseDateiVersion() < 30 ? LinienDickeAlt(Reader) : ReadFeldLaenge(Reader);
    werte.FHintergrund = Reader.ReadBoolean();
    werte.FHFuellung = ReadLinienFarbe(Reader);
    werte.FMuster = Reader.ReadBoolean();
    werte.FMusterType = ReadOrdinal(Reader, mtSchraeg2);
    werte.FMFuellung = ReadLinienFarbe(Reader);
    werte.FMDicke = Reader.ReadInteger();
    werte.FMLaenge = Reader.ReadInteger();
    werte.FMAbstand = Reader.ReadInteger();
    static_cast<TLinienWerte &>(*this) = werte;
    // Comes after the new values are in place, so that Paint does not go on showing a bitmap of
    // the old look.
    FreeShowBitmap();
}

void TFeldLinie::PaintLine(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    PaintLinie(Graphics, OutRect, *this);
}

void TFeldLinie::PaintHorzLine(TMyGraphics *Graphics,
                               const TGPRectF &OutRect,
                               bool Reverse,
                               bool InFrame,
                               bool Pattern,
                               const TGPRectF &LineRect) const
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    opv::PaintHorzLine(Graphics, *this, OutRect, Reverse, InFrame, Pattern, LineRect);
}

void TFeldLinie::PaintVertLine(TMyGraphics *Graphics,
                               const TGPRectF &OutRect,
                               bool Reverse,
                               bool InFrame,
                               bool Pattern,
                               const TGPRectF &LineRect) const
{
    opv::PaintVertLine(Graphics, *this, OutRect, Reverse, InFrame, Pattern, LineRect);
}

void TFeldLinie::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    // The draft name comes first, whatever the selection. The line is drawn directly during
    // output, or while selected without a bitmap; in the remaining cases the bitmap stands in for
    // it.
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv()) {
        // GDI+ turns clockwise for positive angles, so the sign is reversed and FAngle counts
        // anticlockwise. FRelRect is relative to the field's centre, which makes the line turn
        // about its middle.
        if (FAngle != 0)
            Graphics->RotateTransform(-FAngle);
        PaintLine(Graphics, FRelRect);
    } else {
        PaintShowBitmap(Graphics);
    }
    Graphics->Restore(state);
}

void TFeldLinie::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    // Set up after the base class has painted, so the rotation below applies to the line alone and
    // ends with this method.
    const TGPGraphicsStateKeeper keeper(*Graphics);
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    PaintLine(Graphics, FRelRect);
}

void RegisterFeldLinie()
{
    // Uses the same ftLinie that the constructor sets and _Write stores as the record's tag.
    RegisterFeldKlasse(ftLinie, StandardFeldKlasse<TFeldLinie>());
}

} // namespace opv

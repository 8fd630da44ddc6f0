/*
 * Holds the layout settings of a text: alignment, direction, angle, line handling and the path
 * that curved text follows. Control points are kept as fractions of the text rectangle, so a path
 * scales with it, and are turned into drawing coordinates only when a path is built, drawn or
 * hit-tested. One flag, FNeueAusricht, decides which of two alignment fields counts, and the Akt
 * methods hide that choice. For editing, FindCtrlPoint yields the index that PointMove takes,
 * while PointAdd and PointDel change the free curve only. Write stores the newest layout, and
 * ReadValues also accepts older ones by file version.
 */
#include "text/TextInfo.h"

#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace opv {

namespace {

TPointFDynArray Points(std::initializer_list<TGPPointF> points)
{
    return TPointFDynArray(points);
}

// With a rectangle at (10, 20) of size 200 x 100, the point (0.25, 0.5) becomes (60, 70). Values
// outside 0 to 1 give points outside the rectangle.
TGPPointF RelToRect(const TGPPointF &P, const TGPRectF &R)
{
    return {R.X + R.Width * P.X, R.Y + R.Height * P.Y};
}

// Inverse of RelToRect, used to store a mouse position as a fraction.
TGPPointF RectToRel(const TGPPointF &P, const TGPRectF &R)
{
    // A rectangle without extent maps every point to its corner rather than dividing by zero.
    return {R.Width != 0 ? (P.X - R.X) / R.Width : 0, R.Height != 0 ? (P.Y - R.Y) / R.Height : 0};
}

TPointFDynArray ToRect(const TPointFDynArray &Points, const TGPRectF &R)
{
    TPointFDynArray result;
    result.reserve(Points.size());
    for (const TGPPointF &p : Points)
        result.push_back(RelToRect(p, R));
    return result;
}

// The hit area is a square of side 2 * Size around P, edges included, not a circle.
bool PointHit(const TGPPointF &Mouse, const TGPPointF &P, float Size)
{
    return std::fabs(Mouse.X - P.X) <= Size && std::fabs(Mouse.Y - P.Y) <= Size;
}

// Codes 1 and 2 mean different things here and in OldAlignmentV: 1 is Far here but Center there.
// The two tables must therefore stay separate. Unknown codes fall back to Near.
StringAlignment OldAlignmentH(int32_t code)
{
    switch (code) {
    case 1:
        return StringAlignmentFar;
    case 2:
        return StringAlignmentCenter;
    default:
        return StringAlignmentNear;
    }
}

StringAlignment OldAlignmentV(int32_t code)
{
    switch (code) {
    case 1:
        return StringAlignmentCenter;
    case 2:
        return StringAlignmentFar;
    default:
        return StringAlignmentNear;
    }
}

} // namespace

// Built once on the first call, so the returned reference stays valid. Each entry carries its own
// kind; take it from there and not from the position in the list. The caption of tptKurve holds a
// %d for the number of points.
const std::vector<TTextPfadTypCaption> &TextPfadTypen()
{
    static const std::vector<TTextPfadTypCaption> captions = {
        {QStringLiteral("Obere Hälfte einer Ellipse (obere Objektfläche)"), tptEllipseObenO},
        {QStringLiteral("Obere Hälfte einer Ellipse (untere Objektfläche)"), tptEllipseObenU},
        {QStringLiteral("Untere Hälfte einer Ellipse (obere Objektfläche)"), tptEllipseUntenO},
        {QStringLiteral("Untere Hälfte einer Ellipse (untere Objektfläche)"), tptEllipseUntenU},
        {QStringLiteral("Obere Hälfte eines Kreises (obere Objektfläche)"), tptKreisObenO},
        {QStringLiteral("Obere Hälfte eines Kreises (untere Objektfläche)"), tptKreisObenU},
        {QStringLiteral("Untere Hälfte eines Kreises (obere Objektfläche)"), tptKreisUntenO},
        {QStringLiteral("Untere Hälfte eines Kreises (untere Objektfläche)"), tptKreisUntenU},
        {QStringLiteral("Eine Kurve mit %d Verlaufspunkten"), tptKurve},
        {QStringLiteral("Einer Bézierkurve mit einem Stützpunkt"), tptBezier3},
        {QStringLiteral("Einer Bézierkurve mit zwei Stützpunkten"), tptBezier4},
        {QStringLiteral("Zweier Bézierkurven mit je einem Stützpunkt"), tptBezier5},
        {QStringLiteral("Zweier Bézierkurven mit je zwei Stützpunkten"), tptBezier7},
    };
    return captions;
}

// Opaque red, one unit wide. The pen is shared and static, so callers must not delete it.
TGPPen *PfadPen()
{
    static TGPPen pen(0xFFFF0000u, 1);
    return &pen;
}

TGPPen *StuetzPen()
{
    // The dash style is set inside the initializer, so it is applied once, before anyone gets the
    // pen. The object is shared by all callers and is not theirs to delete.
    static TGPPen *pen = [] {
        auto *made = new TGPPen(0xFF008000u, 1);
        made->SetDashStyle(DashStyleDash);
        return made;
    }();
    return pen;
}

// The start shapes run from the middle of the left side (0, 0.5) to the middle of the right side
// (1, 0.5). The Bezier arrays need 3, 4, 5 and 7 points, because CreatePath addresses them by
// fixed indexes.
TTextInfo::TTextInfo()
    : FCurvePts(Points({{0, 0.5f}, {0.5f, 0.2f}, {1, 0.5f}}))
    , FBezier3Pts(Points({{0, 0.5f}, {0.5f, 0.2f}, {1, 0.5f}}))
    , FBezier4Pts(Points({{0, 0.5f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {1, 0.5f}}))
    , FBezier5Pts(Points({{0, 0.5f}, {0.25f, 0.2f}, {0.5f, 0.5f}, {0.75f, 0.8f}, {1, 0.5f}}))
    , FBezier7Pts(Points({{0, 0.5f},
                          {0.17f, 0.2f},
                          {0.33f, 0.8f},
                          {0.5f, 0.5f},
                          {0.67f, 0.2f},
                          {0.83f, 0.8f},
                          {1, 0.5f}}))
    , FStringFormat(std::make_unique<TGPStringFormat>())
{
}

// Delegating to the default constructor first gives the copy a string format of its own, which
// Assign does not supply.
TTextInfo::TTextInfo(const TTextInfo &Source)
    : TTextInfo()
{
    Assign(Source);
}

TTextInfo::~TTextInfo() = default;

// Leaves FStringFormat out, since StringFormat sets it up again on each call. A new setting has to
// be added here as well: Read passes its result through this method, so a field left out would be
// lost on loading.
void TTextInfo::Assign(const TTextInfo &Source)
{
    if (&Source == this)
        return;
    FTextRichtung = Source.FTextRichtung;
    FAlignmentV = Source.FAlignmentV;
    FNeueAusricht = Source.FNeueAusricht;
    FJustification = Source.FJustification;
    FZeilenhoehe = Source.FZeilenhoehe;
    FAddDescent = Source.FAddDescent;
    FVarCharWidth = Source.FVarCharWidth;
    FTextFill = Source.FTextFill;
    FLFExchange = Source.FLFExchange;
    FLFExChars = Source.FLFExChars;
    FAlignmentH = Source.FAlignmentH;
    FWordBreak = Source.FWordBreak;
    FMultiLines = Source.FMultiLines;
    FAngle = Source.FAngle;
    FKreisTextArt = Source.FKreisTextArt;
    FVonWinkel = Source.FVonWinkel;
    FBisWinkel = Source.FBisWinkel;
    FUmgekehrt = Source.FUmgekehrt;
    FTextPfadTyp = Source.FTextPfadTyp;
    FCurvePts = Source.FCurvePts;
    FBezier3Pts = Source.FBezier3Pts;
    FBezier4Pts = Source.FBezier4Pts;
    FBezier5Pts = Source.FBezier5Pts;
    FBezier7Pts = Source.FBezier7Pts;
    FRotateChars = Source.FRotateChars;
}

// The order and types of these calls are the file format. They must match, value by value, what
// ReadValues takes for the newest version; a change here needs a new version branch there.
void TTextInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FTextRichtung));
    Writer.WriteInteger(int32_t(FAlignmentH));
    Writer.WriteInteger(int32_t(FAlignmentV));
    Writer.WriteBoolean(FWordBreak);
    Writer.WriteBoolean(FMultiLines);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FNeueAusricht);
    Writer.WriteInteger(int32_t(FJustification));
    Writer.WriteFloat(FZeilenhoehe);
    Writer.WriteBoolean(FAddDescent);
    Writer.WriteBoolean(FVarCharWidth);
    Writer.WriteBoolean(FTextFill);
    Writer.WriteBoolean(FLFExchange);
    Writer.WriteString(FLFExChars);
    Writer.WriteInteger(int32_t(FKreisTextArt));
    Writer.WriteFloat(FVonWinkel);
    Writer.WriteFloat(FBisWinkel);
    Writer.WriteBoolean(FUmgekehrt);
    Writer.WriteInteger(int32_t(FTextPfadTyp));
    WritePointFArray(Writer, FCurvePts);
    WritePointFArray(Writer, FBezier3Pts);
    WritePointFArray(Writer, FBezier4Pts);
    WritePointFArray(Writer, FBezier5Pts);
    WritePointFArray(Writer, FBezier7Pts);
    Writer.WriteBoolean(FRotateChars);
}

void TTextInfo::Read(TReader &Reader)
{
    // Reading goes into a copy, so an exception halfway through leaves this object as it was. The
    // copy starts with the current values, which remain for fields that the file's version does
    // not hold.
    TTextInfo read(*this);
    read.ReadValues(Reader);
    Assign(read);
}

void TTextInfo::ReadValues(TReader &Reader)
{
    // The version decides which values are in the stream. Each branch must consume exactly what
    // that version wrote, or everything after it is read from the wrong place.
    const int32_t version = LeseDateiVersion();
    if (version >= 22) {
        if (version >= 23)
            FTextRichtung = ReadOrdinal(Reader, trDeformiert);
        FAlignmentH = ReadOrdinal(Reader, StringAlignmentFar);
        FAlignmentV = ReadOrdinal(Reader, StringAlignmentFar);
    } else {
        // Files before version 22 use the old codes, with different meanings for the horizontal
        // and the vertical value.
        FAlignmentH = OldAlignmentH(Reader.ReadInteger());
        FAlignmentV = OldAlignmentV(Reader.ReadInteger());
    }
    FWordBreak = Reader.ReadBoolean();
    FMultiLines = Reader.ReadBoolean();
    // Before version 13 the angle is an integer in tenths of a degree, so 450 becomes 45.
    if (version < 13)
        FAngle = float(Reader.ReadInteger()) / 10;
    else
        FAngle = Reader.ReadSingle();
    if (version < 23) {
        // Older files know only FAlignmentH, so the flag must be off for AktAlignmentH to use it.
        FNeueAusricht = false;
    } else {
        FNeueAusricht = Reader.ReadBoolean();
        FJustification = ReadOrdinal(Reader, btjustHard);
        // Before version 28 the text field takes the font's old line height instead.
        FZeilenhoehe = version >= 28 ? Reader.ReadSingle() : 0;
        FAddDescent = Reader.ReadBoolean();
        FVarCharWidth = Reader.ReadBoolean();
        FTextFill = Reader.ReadBoolean();
        FLFExchange = Reader.ReadBoolean();
        FLFExChars = Reader.ReadString();
    }
    // The version test must come first: the short circuit keeps the flag from being read in newer
    // files, which do not contain it. Here the direction was spread over separate flags.
    if (version < 23 && Reader.ReadBoolean())
        FTextRichtung = trSenkrecht;
    if (version >= 12) {
        // From version 12 to 22 a second flag follows. It is evaluated later, so circular text
        // wins over vertical text if both are set.
        if (version < 23 && Reader.ReadBoolean())
            FTextRichtung = trKreisfoermig;
        FKreisTextArt = ReadOrdinal(Reader, ktaHalbUnten);
        FVonWinkel = Reader.ReadSingle();
        FBisWinkel = Reader.ReadSingle();
        FUmgekehrt = Reader.ReadBoolean();
    }
    if (version >= 23) {
        FTextPfadTyp = ReadOrdinal(Reader, tptKreisUntenU);
        ReadPointFArray(Reader, FCurvePts);
        ReadPointFArray(Reader, FBezier3Pts);
        ReadPointFArray(Reader, FBezier4Pts);
        ReadPointFArray(Reader, FBezier5Pts);
        ReadPointFArray(Reader, FBezier7Pts);
        FRotateChars = Reader.ReadBoolean();
    } else if (FTextRichtung == trNormal) {
        if (FAngle == 90)
            FTextRichtung = trNachOben;
        else if (FAngle == 270)
            FTextRichtung = trNachUnten;
        else if (FAngle != 0)
            FTextRichtung = trGedreht;
    }
}

// Brings the one owned format object up to date and returns it. The pointer belongs to this
// object, and a later call changes the same format, so callers must neither delete it nor keep it
// as a snapshot.
TGPStringFormat *TTextInfo::StringFormat()
{
    FStringFormat->SetAlignment(AktAlignmentH());
    FStringFormat->SetLineAlignment(FAlignmentV);
    // The flags are replaced as a whole, so switching word break on again clears NoWrap.
    FStringFormat->SetFormatFlags(FWordBreak ? 0 : StringFormatFlagsNoWrap);
    FStringFormat->SetTrimming(FMultiLines ? StringTrimmingEllipsisWord
                                           : StringTrimmingEllipsisCharacter);
    return FStringFormat.get();
}

StringAlignment TTextInfo::AktAlignmentH() const
{
    if (!FNeueAusricht)
        return FAlignmentH;
    switch (FJustification) {
    case btjustCenter:
        return StringAlignmentCenter;
    case btjustRight:
        return StringAlignmentFar;
    // The block justifications have no counterpart in StringAlignment and count as left aligned.
    default:
        return StringAlignmentNear;
    }
}

TAlignment TTextInfo::AktHorzAlignment() const
{
    switch (AktAlignmentH()) {
    case StringAlignmentCenter:
        return taCenter;
    case StringAlignmentFar:
        return taRightJustify;
    default:
        return taLeftJustify;
    }
}

// Counterpart of AktAlignmentH for callers that work with justifications. The old field can only
// yield left, center or right.
TBTJustification TTextInfo::AktJustification() const
{
    if (FNeueAusricht)
        return FJustification;
    switch (FAlignmentH) {
    case StringAlignmentCenter:
        return btjustCenter;
    case StringAlignmentFar:
        return btjustRight;
    default:
        return btjustLeft;
    }
}

// Writes to whichever field is in force, so that AktAlignmentH returns the new value afterwards.
// With the new alignment on, Near replaces a block justification by plain left.
void TTextInfo::SetHorzAlignment(StringAlignment Alignment)
{
    if (!FNeueAusricht) {
        FAlignmentH = Alignment;
        return;
    }
    switch (Alignment) {
    case StringAlignmentCenter:
        FJustification = btjustCenter;
        break;
    case StringAlignmentFar:
        FJustification = btjustRight;
        break;
    default:
        FJustification = btjustLeft;
        break;
    }
}

// FAngle counts only for trGedreht. In other directions it may still hold a value such as 45,
// which must not be used as the rotation.
float TTextInfo::AktAngle() const
{
    switch (FTextRichtung) {
    case trNachUnten:
        return 270;
    case trNachOben:
        return 90;
    case trGedreht:
        return FAngle;
    default:
        return 0;
    }
}

void TTextInfo::SetAngle(int32_t Value)
{
    // Value is in tenths of a degree: 300 gives 30 and trGedreht, while 900 gives 90 and thus
    // trNachOben, after which FAngle goes back to 45.
    FAngle = float(Value) / 10;
    if (FAngle == 90)
        FTextRichtung = trNachOben;
    else if (FAngle == 270)
        FTextRichtung = trNachUnten;
    else if (FAngle != 0)
        FTextRichtung = trGedreht;
    // The three right angles live in the direction; the free angle keeps its usual start value.
    if (FAngle == 0 || FAngle == 90 || FAngle == 270)
        FAngle = 45;
}

// The old mode goes by the multi-line setting and ignores the text. The new mode looks for a
// carriage return; a lone line feed does not count as a break.
bool TTextInfo::OnlyOneLine(const QString &Text) const
{
    if (!FNeueAusricht)
        return !FMultiLines;
    return !Text.contains(QChar(u'\r'));
}

QString TTextInfo::UseLFExChars() const
{
    if (!FLFExchange)
        return QString();
    // Only straight text and trFormFuellung use the exchange characters. For the other directions
    // the result is empty even when the option is on.
    switch (FTextRichtung) {
    case trNormal:
    case trNachUnten:
    case trNachOben:
    case trGedreht:
    case trFormFuellung:
        return FLFExChars;
    default:
        return QString();
    }
}

bool TTextInfo::CanEditTextPath() const
{
    return FTextRichtung == trGeschwungen && EditPoints() != nullptr;
}

const TPointFDynArray *TTextInfo::EditPoints() const
{
    // The cast is harmless because EditPointsVar only picks the address of a member, and the
    // result is const again. This keeps the mapping from kind to array in one place.
    return const_cast<TTextInfo *>(this)->EditPointsVar();
}

TPointFDynArray *TTextInfo::EditPointsVar()
{
    switch (FTextPfadTyp) {
    case tptKurve:
        return &FCurvePts;
    case tptBezier3:
        return &FBezier3Pts;
    case tptBezier4:
        return &FBezier4Pts;
    case tptBezier5:
        return &FBezier5Pts;
    case tptBezier7:
        return &FBezier7Pts;
    default:
        // The ellipse and circle kinds have no points. Callers take null as the sign for an arc,
        // so a new kind with points needs its case here.
        return nullptr;
    }
}

// Builds the line the text runs along, in the coordinates of TxtRect. Offset affects the arc kinds
// only. The caller owns the path, which stays empty if the kind has too few points.
std::unique_ptr<TGPGraphicsPath> TTextInfo::CreatePath(const TGPRectF &TxtRect, float Offset) const
{
    auto path = std::make_unique<TGPGraphicsPath>();
    float x = TxtRect.X;
    float w = TxtRect.Width;
    const float y = TxtRect.Y;
    const float h = TxtRect.Height;
    const float o = Offset;
    const bool arc = EditPoints() == nullptr;
    if (arc && w * 1.8f > o) {
        // The inset is taken from both sides: width 100 and offset 10 give an arc that starts 10
        // further right and is 80 wide.
        x += o;
        w -= 2 * o;
    }
    // The top of the ellipse box of each arc kind; the circle kinds use the same place.
    auto ellipseTop = [&](TTextPfadTyp kind) -> float {
        switch (kind) {
        case tptEllipseObenU:
        case tptKreisObenU:
            return y + h / 2;
        case tptEllipseObenO:
        case tptKreisObenO:
            return o < 1.8f * h ? y + o : y + h / 4;
        case tptEllipseUntenU:
        case tptKreisUntenU:
            return y - h / 2;
        default:
            return o < 1.8f * h ? y - o : y - h / 4;
        }
    };
    // The arcs start at 180 degrees, the left end. GDI+ counts angles clockwise, so +180 passes
    // over the top and -180 through the bottom. Either way the path runs from left to right, as
    // the text does.
    auto sweep = [](TTextPfadTyp kind) -> float {
        switch (kind) {
        case tptEllipseObenO:
        case tptEllipseObenU:
        case tptKreisObenO:
        case tptKreisObenU:
            return 180;
        default:
            return -180;
        }
    };
    const auto at = [&](const TPointFDynArray &pts, size_t i) {
        return RelToRect(pts[i], TxtRect);
    };
    switch (FTextPfadTyp) {
    case tptEllipseObenO:
    case tptEllipseObenU:
    case tptEllipseUntenO:
    case tptEllipseUntenU:
        path->AddArc(x, ellipseTop(FTextPfadTyp), w, h, 180, sweep(FTextPfadTyp));
        break;
    case tptKreisObenO:
    case tptKreisObenU:
    case tptKreisUntenO:
    case tptKreisUntenU: {
        // The circle takes the shorter side as its diameter and is centered in the ellipse box:
        // 100 x 40 gives a diameter of 40, moved 30 to the right.
        const float s = std::min(h, w);
        path->AddArc(x + (w - s) / 2, ellipseTop(FTextPfadTyp) + (h - s) / 2, s, s, 180,
                     sweep(FTextPfadTyp));
        break;
    }
    case tptKurve: {
        const TPointFDynArray pts = ToRect(FCurvePts, TxtRect);
        // A curve needs at least two points.
        if (pts.size() >= 2)
            path->AddCurve(pts.data(), int32_t(pts.size()));
        break;
    }
    default: {
        // The cubic pieces of each Bezier kind, as indexes of its points.
        using TPiece = std::array<size_t, 4>;
        std::vector<TPiece> pieces;
        switch (FTextPfadTyp) {
        // A cubic piece needs four points, so a single support point serves as both inner ones. In
        // the kinds with two pieces, the second starts at the point where the first ends, which
        // keeps the path connected.
        case tptBezier3:
            pieces = {{0, 1, 1, 2}};
            break;
        case tptBezier4:
            pieces = {{0, 1, 2, 3}};
            break;
        case tptBezier5:
            pieces = {{0, 1, 1, 2}, {2, 3, 3, 4}};
            break;
        default:
            pieces = {{0, 1, 2, 3}, {3, 4, 5, 6}};
            break;
        }
        // Not null here, as the arc kinds were handled in their own cases above.
        const TPointFDynArray &pts = *EditPoints();
        // The last index of the last piece is the highest one used: tptBezier7 ends at 6 and so
        // needs 7 points. A shorter array, for instance from a file, leaves the path empty instead
        // of being read past its end.
        if (pts.size() < pieces.back()[3] + 1)
            break;
        for (const TPiece &p : pieces)
            path->AddBezier(at(pts, p[0]), at(pts, p[1]), at(pts, p[2]), at(pts, p[3]));
        break;
    }
    }
    return path;
}

void TTextInfo::DrawPath(TGPGraphics *Graphics, const TGPRectF &TxtRect, float Size) const
{
    // Offset 0 shows the path at its full extent in the rectangle, in line with the handles, which
    // are not inset either.
    const std::unique_ptr<TGPGraphicsPath> path = CreatePath(TxtRect, 0);
    Graphics->DrawPath(PfadPen(), path.get());
    const TPointFDynArray *points = EditPoints();
    if (!points || points->empty())
        return;
    const TPointFDynArray pts = ToRect(*points, TxtRect);
    std::vector<std::pair<int, int>> supports;
    // Each pair joins an end point of a Bezier piece to a support point that shapes it. The free
    // curve passes through its points and needs no such lines.
    switch (FTextPfadTyp) {
    case tptBezier3:
        supports = {{0, 1}, {1, 2}};
        break;
    case tptBezier4:
        supports = {{0, 1}, {2, 3}};
        break;
    case tptBezier5:
        supports = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
        break;
    case tptBezier7:
        supports = {{0, 1}, {2, 3}, {3, 4}, {5, 6}};
        break;
    default:
        break;
    }
    for (const auto &[from, to] : supports)
        if (size_t(to) < pts.size())
            Graphics->DrawLine(StuetzPen(), pts[size_t(from)], pts[size_t(to)]);
    TGPSolidBrush *brush = SharedBrush();
    for (size_t i = 0; i < pts.size(); ++i) {
        const TGPPointF &p = pts[i];
        // The two ends get a diamond because PointMove lets them move only up and down. The inner
        // points are round, with a diameter of 7 for Size 3.
        if (i == 0 || i + 1 == pts.size()) {
            const TGPPointF diamond[4]
                = {{p.X, p.Y - Size}, {p.X + Size, p.Y}, {p.X, p.Y + Size}, {p.X - Size, p.Y}};
            Graphics->FillPolygon(brush, diamond, 4);
        } else {
            const float d = 2 * Size + 1;
            Graphics->FillEllipse(brush, p.X - d / 2, p.Y - d / 2, d, d);
        }
    }
}

// Returns the index of the point under the mouse, -1 for the last point and -2 for no hit. Where
// points overlap, the one with the lowest index wins. Callers must sort out -2 before calling
// PointMove, which takes a negative index as the last point.
int32_t
TTextInfo::FindCtrlPoint(const TGPPointF &MousePos, const TGPRectF &TxtRect, float Size) const
{
    const TPointFDynArray *points = EditPoints();
    if (!points || points->empty())
        return -2;
    for (size_t i = 0; i + 1 < points->size(); ++i)
        if (PointHit(MousePos, RelToRect((*points)[i], TxtRect), Size))
            return int32_t(i);
    if (PointHit(MousePos, RelToRect(points->back(), TxtRect), Size))
        return -1;
    return -2;
}

void TTextInfo::PointMove(const TGPPointF &MousePos, const TGPRectF &TxtRect, int32_t PointIdx)
{
    TPointFDynArray *points = EditPointsVar();
    if (!points || points->empty() || PointIdx >= int32_t(points->size()))
        return;
    // Inner points take this value unclamped and may leave the rectangle. The ends take only its
    // Y, limited to 0 to 1.
    const TGPPointF rel = RectToRel(MousePos, TxtRect);
    // The end points stay on the rectangle's sides, so the text keeps its full width.
    if (PointIdx == 0 || PointIdx < 0) {
        TGPPointF &p = PointIdx == 0 ? points->front() : points->back();
        p.Y = std::clamp(rel.Y, 0.0f, 1.0f);
        return;
    }
    (*points)[size_t(PointIdx)] = rel;
}

namespace {

// Whether P lies within HalfWidth of the segment A-B.
bool NaheStrecke(const TGPPointF &P, const TGPPointF &A, const TGPPointF &B, float HalfWidth)
{
    const float dx = B.X - A.X;
    const float dy = B.Y - A.Y;
    const float laenge2 = dx * dx + dy * dy;
    // Position of the point on A-B nearest to P, with 0 at A and 1 at B. A segment without length
    // uses A. Clamping makes the ends count: for A (0, 0), B (10, 0) and P (13, 4), t is 1.3 and
    // becomes 1, so the distance is 5 and a half width of 4.5 misses.
    float t = laenge2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / laenge2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = A.X + t * dx - P.X;
    const float ey = A.Y + t * dy - P.Y;
    // Comparing squares spares the square root.
    return ex * ex + ey * ey <= HalfWidth * HalfWidth;
}

} // namespace

bool TTextInfo::CurveIsHit(const TGPPointF &MousePos, const TGPRectF &TxtRect) const
{
    const TPointFDynArray pts = ToRect(FCurvePts, TxtRect);
    if (pts.size() < 2)
        return false;
    // The band of 9 units around the flattened curve, measured per segment: this runs on every
    // mouse move, and widening the whole curve into an outline each time is far too slow.
    TGPGraphicsPath curve;
    curve.AddCurve(pts.data(), int32_t(pts.size()));
    // Flattening turns the curve into short straight lines that stray from it by at most about
    // 0.25 units, so a test per segment is enough.
    curve.Flatten(nullptr, 0.25f);
    const int32_t count = curve.GetPointCount();
    if (count < 2)
        return false;
    std::vector<TGPPointF> flat(static_cast<size_t>(count));
    curve.GetPathPoints(flat.data(), count);
    for (size_t i = 0; i + 1 < flat.size(); ++i)
        if (NaheStrecke(MousePos, flat[i], flat[i + 1], 4.5f))
            return true;
    return false;
}

// Inserts a point where the mouse meets the curve and returns its index, or -1 if the curve is not
// hit. The new point is stored as a fraction, like the others.
int32_t TTextInfo::PointAdd(const TGPPointF &MousePos, const TGPRectF &TxtRect)
{
    const TPointFDynArray pts = ToRect(FCurvePts, TxtRect);
    if (pts.size() < 2)
        return -1;
    TGPGraphicsPath curve;
    curve.AddCurve(pts.data(), int32_t(pts.size()));
    curve.Flatten(nullptr, 0.25f);
    const int32_t count = curve.GetPointCount();
    std::vector<TGPPointF> flat(size_t(std::max(count, 0)));
    if (count > 0)
        curve.GetPathPoints(flat.data(), count);
    TGPPen pen(0xFF000000u, 9);
    // Index of the curve point that the walk along the flattened line reaches next, and thus the
    // place for the insertion. It starts at 1, so nothing is put before the first point.
    size_t span = 1;
    for (size_t i = 0; i + 1 < flat.size(); ++i) {
        const TGPPointF &b = flat[i + 1];
        TGPGraphicsPath segment;
        segment.AddLine(flat[i], b);
        // The pen width of 9 matches the band that CurveIsHit tests.
        segment.Widen(&pen, nullptr, 0.25f);
        if (segment.IsVisible(MousePos)) {
            FCurvePts.insert(FCurvePts.begin() + std::ptrdiff_t(span),
                             RectToRel(MousePos, TxtRect));
            return int32_t(span);
        }
        // Flattening keeps the curve's own points as segment ends, so reaching one, within half a
        // unit for rounding, moves on to the next span. With three points, a click beyond the
        // second finds span at 2 and inserts between the second and the third.
        if (span < pts.size() && std::fabs(b.X - pts[span].X) <= 0.5f
            && std::fabs(b.Y - pts[span].Y) <= 0.5f)
            ++span;
    }
    return -1;
}

void TTextInfo::PointDel(int32_t PointIdx)
{
    // At least three points remain after a deletion. Negative indexes are refused, which includes
    // the -1 that FindCtrlPoint returns for the last point.
    if (FCurvePts.size() < 4 || PointIdx < 0 || PointIdx >= int32_t(FCurvePts.size()))
        return;
    FCurvePts.erase(FCurvePts.begin() + PointIdx);
}

} // namespace opv

/*
 * Snaps points to the grid and raster of a page, and keeps, places, draws and stores the page's
 * straight guide lines. A guide line is a rotation point and an angle; UpdatePosition cuts it at
 * the page rectangle, and drawing and the line's hit test work from the ends this leaves. The list
 * owns its lines, pens and rotation point picture, and the lines reach back to it for pens and
 * zoom. Pens have to exist before a colour or zoom is set. Reading fills a temporary object and
 * assigns it only when everything has been read.
 */
#include "document/Hilfslinien.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/Rounding.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "controls/AppInterface.h"
#include "controls/OrvControls.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

namespace {

// A value of a damaged file: not finite, beyond the limit either way, or not positive where it
// must be.
float ReadBounded(TReader &Reader, double Limit, bool Positive)
{
    const double value = Reader.ReadFloat();
    // The finite test is needed beside the limit, because every comparison with NaN is false and
    // NaN would slip through the other two.
    if (!std::isfinite(value) || std::fabs(value) > Limit || (Positive && value <= 0))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return float(value);
}

// Distances of a grid must be positive, or every correction divides by nothing.
float ReadDistance(TReader &Reader)
{
    return ReadBounded(Reader, 1.0e6, true);
}

float ReadOffset(TReader &Reader)
{
    return ReadBounded(Reader, 1.0e6, false);
}

// Corrects one axis. A grid line within FangDelta wins, and the raster is used only when none
// captured. With Gitter 50, Versatz 0 and FangDelta 20, V = 63 has m = 13 and goes to 50, V = 85
// has m = 35 and goes up to 100, and V = 75 is 25 from both lines and is left to the raster.
void Korrigiere(float &V,
                float Gitter,
                float Versatz,
                float FangDelta,
                float Raster,
                float RVersatz,
                bool Einfangen,
                bool Einrasten)
{
    bool captured = false;
    if (Einfangen) {
        // m is the distance to the line below and Gitter - m the distance to the line above.
        // Neither is negative, so a negative FangDelta captures nothing.
        const float m = GitterRestAb(V - Versatz, Gitter);
        if (m <= FangDelta) {
            V -= m;
            captured = true;
        } else if (Gitter - m <= FangDelta) {
            V += Gitter - m;
            captured = true;
        }
    }
    if (Einrasten && !captured) {
        const float m = GitterRestAb(V - RVersatz, Raster);
        // A value exactly halfway between two raster lines goes to the lower one: with Raster 50,
        // 75 becomes 50 and 76 becomes 100.
        if (m <= Raster / 2)
            V -= m;
        else
            V += Raster - m;
    }
}

} // namespace

namespace {
// Plain pointers without ownership; whoever sets them must set them anew before the object goes
// away.
TGitter *GAktGitter = nullptr;
TFuehrungslinien *GAktFuehrungslinien = nullptr;
} // namespace

TFuehrungslinien *AktFuehrungslinien()
{
    return GAktFuehrungslinien;
}

void SetAktFuehrungslinien(TFuehrungslinien *Linien)
{
    GAktFuehrungslinien = Linien;
}

TGitter *AktGitter()
{
    return GAktGitter;
}

void SetAktGitter(TGitter *Gitter)
{
    GAktGitter = Gitter;
}

float GitterRest(float V, float D)
{
    // Beyond what hundredths in 64 bits hold there is no remainder to speak of.
    constexpr double grenze = 1.0e15;
    // Written as a negated "less than" so that NaN also ends here and never reaches the conversion
    // to an integer.
    if (!(std::fabs(double(V)) < grenze && std::fabs(double(D)) < grenze))
        return 0;
    // Counting in whole hundredths keeps float noise out of the remainder: V = 12.34 and D = 5
    // give 1234 % 500 = 234, so 2.34.
    const int64_t v = Round(double(V) * 100);
    const int64_t d = Round(double(D) * 100);
    // A distance that rounds to no hundredth at all would make the integer division below fail.
    if (d == 0)
        return 0;
    return float(v % d) / 100;
}

float GitterRestAb(float V, float D)
{
    const float m = GitterRest(V, D);
    // Left of the origin the remainder is negative and one grid width is added: V = -13 with D =
    // 50 gives -13 + 50 = 37, the distance from the line at -50.
    return m < 0 ? m + std::fabs(D) : m;
}

TGitter::TGitter(bool Sichtbar)
    : FSichtbar(Sichtbar)
    , FNeuSichtbar(Sichtbar)
    , FGitterPen(std::make_unique<TGPPen>(0xFF808080u, 1.0f))
    , FTouchPen(std::make_unique<TGPPen>(0xFF8B0000u, 1.0f))
{
    FGitterPen->SetDashStyle(DashStyleDot);
    static constexpr float touchDashes[] = {4, 4};
    FTouchPen->SetDashStyle(DashStyleDash);
    // The pattern follows the style because choosing a predefined style afterwards would replace
    // it. Its numbers count in pen widths.
    FTouchPen->SetDashPattern(touchDashes, 2);
    Clear();
}

// Defined here because the header forward-declares the pen class, and unique_ptr needs the
// complete type to delete it.
TGitter::~TGitter() = default;

void TGitter::Clear()
{
    // In tenths of a millimetre: lines every 5 mm, and below a capture distance of 2 mm.
    FGitterX = FGitterY = FRasterX = FRasterY = 50;
    FFangDeltaX = FFangDeltaY = 20;
    FEinfangen = false;
    FEinrasten = false;
    FSichtbar = FNeuSichtbar;
}

void TGitter::Assign(const TGitter &Source)
{
    FGitterX = Source.FGitterX;
    FGitterY = Source.FGitterY;
    FGVersatzX = Source.FGVersatzX;
    FGVersatzY = Source.FGVersatzY;
    FSichtbar = Source.FSichtbar;
    FEinfangen = Source.FEinfangen;
    FFangDeltaX = Source.FFangDeltaX;
    FFangDeltaY = Source.FFangDeltaY;
    FRasterX = Source.FRasterX;
    FRasterY = Source.FRasterY;
    FRVersatzX = Source.FRVersatzX;
    FRVersatzY = Source.FRVersatzY;
    FEinrasten = Source.FEinrasten;
}

std::unique_ptr<TGitter> TGitter::Clone() const
{
    // The true only sets what a later Clear of the copy restores; Assign replaces FSichtbar with
    // the value of this grid.
    auto gitter = std::make_unique<TGitter>(true);
    gitter->Assign(*this);
    return gitter;
}

void TGitter::Read(TReader &Reader)
{
    // Values go into a temporary grid first, so an exception halfway leaves this one unchanged.
    // The order of the reads must match Write. Capture distances go through ReadOffset because,
    // unlike grid and raster distances, they may be zero.
    TGitter read(FNeuSichtbar);
    read.FGitterX = ReadDistance(Reader);
    read.FGitterY = ReadDistance(Reader);
    read.FGVersatzX = ReadOffset(Reader);
    read.FGVersatzY = ReadOffset(Reader);
    read.FSichtbar = Reader.ReadBoolean();
    read.FEinfangen = Reader.ReadBoolean();
    read.FFangDeltaX = ReadOffset(Reader);
    read.FFangDeltaY = ReadOffset(Reader);
    read.FRasterX = ReadDistance(Reader);
    read.FRasterY = ReadDistance(Reader);
    read.FRVersatzX = ReadOffset(Reader);
    read.FRVersatzY = ReadOffset(Reader);
    read.FEinrasten = Reader.ReadBoolean();
    Assign(read);
}

void TGitter::Write(TWriter &Writer) const
{
    // The order of these lists is the stored format; a change here needs the same change in Read.
    for (const float v : {FGitterX, FGitterY, FGVersatzX, FGVersatzY})
        Writer.WriteFloat(v);
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteBoolean(FEinfangen);
    for (const float v : {FFangDeltaX, FFangDeltaY, FRasterX, FRasterY, FRVersatzX, FRVersatzY})
        Writer.WriteFloat(v);
    Writer.WriteBoolean(FEinrasten);
}

void TGitter::KorrigierePos(float &X, float &Y) const
{
    if (!Wirksam())
        return;
    // The axes are corrected independently, so one can be captured while the other snaps. With
    // grid 100, capture distance 20, raster 10, no offsets and both switches on, the point 115/157
    // becomes 100/160.
    Korrigiere(X, FGitterX, FGVersatzX, FFangDeltaX, FRasterX, FRVersatzX, FEinfangen, FEinrasten);
    Korrigiere(Y, FGitterY, FGVersatzY, FFangDeltaY, FRasterY, FRVersatzY, FEinfangen, FEinrasten);
}

// ----- guide lines -----

namespace {

TFuehrungslinienHooks &HilfslinienHooks()
{
    // A static inside the function is built at the first call, so hooks can be set from other
    // static initialisers without depending on their order.
    static TFuehrungslinienHooks hooks;
    return hooks;
}

// Turns an angle into the range -45 to 135, both ends included; a line looks the same after half a
// turn. 350 leaves 170 and becomes -10, 270 becomes 90, and -90 becomes 90 too. A value that is
// not finite becomes 0.
double HilfslinienNormalised(float Value)
{
    if (!std::isfinite(Value))
        return 0;
    // fmod is exact, so even the largest float lands within one turn without a loop.
    double a = std::fmod(double(Value), 180.0);
    if (a > 135)
        a -= 180;
    else if (a < -45)
        a += 180;
    // A half turn back leaves -0, which names the same line but writes another number.
    return a + 0.0;
}

// A crossing may miss the rectangle by rounding; anything further is beside the page.
constexpr float HilfslinienToleranz = 0.01f;

bool HilfslinienInnen(float V, float Low, float High)
{
    return V >= Low - HilfslinienToleranz && V <= High + HilfslinienToleranz;
}

} // namespace

const TFuehrungslinienHooks &FuehrungslinienHooks()
{
    return HilfslinienHooks();
}

void SetFuehrungslinienHooks(TFuehrungslinienHooks Hooks)
{
    HilfslinienHooks() = std::move(Hooks);
}

TFuehrungslinie::TFuehrungslinie(TFuehrungslinien *Owner,
                                 float Drehung,
                                 float DrehPosX,
                                 float DrehPosY)
    : FOwner(Owner)
    , FID(Owner ? Owner->NextID() : 1)
    , FDrehPosX(DrehPosX)
    , FDrehPosY(DrehPosY)
{
    SetDrehung(Drehung);
}

// Keeps the number of the source, which lets the list's Assign find the copy of the active line
// again.
TFuehrungslinie::TFuehrungslinie(TFuehrungslinien *Owner, const TFuehrungslinie &Source)
    : FOwner(Owner)
    , FID(Source.FID)
{
    Assign(Source);
}

std::unique_ptr<TFuehrungslinie> TFuehrungslinie::Clone() const
{
    return std::make_unique<TFuehrungslinie>(FOwner, *this);
}

// Owner and number stay as they are. The cut ends are copied too, so the line can be drawn at
// once, while the regions are dropped because they belong to the old values.
void TFuehrungslinie::Assign(const TFuehrungslinie &Source)
{
    FSichtbar = Source.FSichtbar;
    FEinfangen = Source.FEinfangen;
    FDrehPosX = Source.FDrehPosX;
    FDrehPosY = Source.FDrehPosY;
    FDrehung = Source.FDrehung;
    FTangenz = Source.FTangenz;
    FLineType = Source.FLineType;
    FStartX = Source.FStartX;
    FStartY = Source.FStartY;
    FEndeX = Source.FEndeX;
    FEndeY = Source.FEndeY;
    FAufSeite = Source.FAufSeite;
    FDelta = Source.FDelta;
    ClearRegions();
    FRgnCatch.reset();
}

void TFuehrungslinie::SetDrehPos(float X, float Y)
{
    FDrehPosX = X;
    FDrehPosY = Y;
    // Only the circle round the point is stale. The line's ends, and the hit band made from them,
    // stay as they were until UpdatePosition runs.
    FRgnPunkt.reset();
}

void TFuehrungslinie::SetDrehung(float Value)
{
    FDrehung = float(HilfslinienNormalised(Value));
    FTangenz = std::tan(double(FDrehung) * M_PI / 180);
    // Exact comparison works because whole angles such as 0 and 90 pass through the normalising
    // without rounding. The type decides later which formula is used, since the tangent is 0 for a
    // horizontal line and has no usable value for a vertical one.
    FLineType = FDrehung == 0 ? ltHorizontal : FDrehung == 90 ? ltVertikal : ltDiagonal;
    ClearRegions();
}

QString TFuehrungslinie::GetName() const
{
    // The user reads these: the numbers carry the decimal comma.
    if (FDrehung == 0)
        return FormatValues(QStringLiteral("horizontal bei %.2f mm"), {double(FDrehPosY) / 10});
    if (FDrehung == 90)
        return FormatValues(QStringLiteral("vertikal bei %.2f mm"), {double(FDrehPosX) / 10});
    return FormatValues(QStringLiteral("gedreht um %.2f° bei %.2f/%.2f mm"),
                        {double(FDrehung), double(FDrehPosX) / 10, double(FDrehPosY) / 10});
}

QString TFuehrungslinie::GetBezeichnung() const
{
    return QStringLiteral("~Führunglinie:~ ") + GetName();
}

void TFuehrungslinie::ShowHint() const
{
    SetStatusText(GetName()
                  + QStringLiteral(" ~Umschalt+Ziehen~ rotiert, ~Strg+Ziehen~ Drehpunk entlang "
                                   "Linie verschieben, ~Entf~ löscht."));
}

// Leaves the capture band alone; that one is made by CreateRgnCatch and has its own reset.
void TFuehrungslinie::ClearRegions()
{
    FRgnLinie.reset();
    FRgnPunkt.reset();
}

float TFuehrungslinie::YAt(float X) const
{
    return float(FDrehPosY + (double(X) - FDrehPosX) * FTangenz);
}

// Must not be called for a horizontal line, whose tangent is 0. UpdatePosition handles that type
// before it gets here.
float TFuehrungslinie::XAt(float Y) const
{
    return float(FDrehPosX + (double(Y) - FDrehPosY) / FTangenz);
}

// Has to run after every change of point or angle, since ends, hit band offsets and FAufSeite all
// come from here. Horizontal and vertical lines take their ends straight from the page edges; the
// others are cut with XAt and YAt.
void TFuehrungslinie::UpdatePosition(const TGPRectF &O)
{
    ClearRegions();
    const float l = O.X, t = O.Y, r = O.X + O.Width, b = O.Y + O.Height;
    if (FLineType == ltHorizontal) {
        FStartX = l, FStartY = FDrehPosY, FEndeX = r, FEndeY = FDrehPosY;
        FDelta = {TGPPointF {0, 1}, {0, -1}, {0, 1}, {0, -1}};
        FAufSeite = HilfslinienInnen(FDrehPosY, t, b);
        return;
    }
    if (FLineType == ltVertikal) {
        FStartX = FDrehPosX, FStartY = t, FEndeX = FDrehPosX, FEndeY = b;
        FDelta = {TGPPointF {-1, 0}, {1, 0}, {-1, 0}, {1, 0}};
        FAufSeite = HilfslinienInnen(FDrehPosX, l, r);
        return;
    }
    // Each end lies on a vertical edge (true) or a horizontal one.
    bool startOnSide, endOnSide;
    // Steep lines are first cut at top and bottom, flat ones at left and right. The tangent is
    // then divided by when it is above 1 in size and multiplied with when it is at most about 1,
    // so rounding errors are not magnified.
    if (FDrehung > 45 && FDrehung < 135) {
        FStartY = t, FStartX = XAt(t), startOnSide = false;
        FEndeY = b, FEndeX = XAt(b), endOnSide = false;
        // The crossing with the top lies beside the page, so the line enters through a side. On a
        // page 2100 by 2970 at the origin, a line at 60 degrees through 100/2000 meets the top at
        // x = -1054.7; the start moves to x = 0, where y is about 1826.8.
        if (FStartX < l || FStartX > r) {
            FStartX = FStartX < l ? l : r, FStartY = YAt(FStartX);
            startOnSide = true;
        }
        if (FEndeX < l || FEndeX > r) {
            FEndeX = FEndeX < l ? l : r, FEndeY = YAt(FEndeX);
            endOnSide = true;
        }
    } else {
        FStartX = l, FStartY = YAt(l), startOnSide = true;
        FEndeX = r, FEndeY = YAt(r), endOnSide = true;
        if (FStartY < t || FStartY > b) {
            FStartY = FStartY < t ? t : b, FStartX = XAt(FStartY);
            startOnSide = false;
        }
        if (FEndeY < t || FEndeY > b) {
            FEndeY = FEndeY < t ? t : b, FEndeX = XAt(FEndeY);
            endOnSide = false;
        }
    }
    // Where the neighbouring edge does not hold the crossing either, the line passes the page
    // by.
    FAufSeite = HilfslinienInnen(FStartX, l, r) && HilfslinienInnen(FStartY, t, b)
        && HilfslinienInnen(FEndeX, l, r) && HilfslinienInnen(FEndeY, t, b);
    // Two steps along the edge each end lies on, the first of each pair on the same side of the
    // line, so that the four corners make a band and not a crossed figure.
    const double dx = double(FEndeX) - FStartX, dy = double(FEndeY) - FStartY;
    const auto sameSideFirst = [&](bool onSide) {
        TGPPointF u = onSide ? TGPPointF {0, 2} : TGPPointF {2, 0};
        // The sign of the cross product tells on which side of the line the step leads. For a line
        // with dx = 100 and dy = 50, the step 0/2 gives 200 and stays, while 2/0 gives -100 and is
        // turned into -2/0, which lies on the same side as 0/2.
        if (dx * u.Y - dy * u.X < 0)
            u = {-u.X, -u.Y};
        return std::pair {u, TGPPointF {-u.X, -u.Y}};
    };
    const auto [s1, s2] = sameSideFirst(startOnSide);
    const auto [e1, e2] = sameSideFirst(endOnSide);
    FDelta = {s1, s2, e1, e2};
}

bool TFuehrungslinie::IsHitLinie(float X, float Y)
{
    if (!FSichtbar || !FAufSeite)
        return false;
    if (!FRgnLinie) {
        const float k = 500.0f / float(FOwner ? FOwner->AktZoom() : 100);
        const auto at = [k](float x, float y, const TGPPointF &d) {
            return TGPPoint {RoundInt(x + k * d.X), RoundInt(y + k * d.Y)};
        };
        // Start on one side, end on the same side, end on the other, start on the other.
        const TGPPoint corners[4]
            = {at(FStartX, FStartY, FDelta[0]), at(FEndeX, FEndeY, FDelta[2]),
               at(FEndeX, FEndeY, FDelta[3]), at(FStartX, FStartY, FDelta[1])};
        FRgnLinie = TRegion::CreatePolygon(corners, FillModeAlternate);
    }
    return FRgnLinie->PointIsInside(RoundInt(X), RoundInt(Y));
}

bool TFuehrungslinie::IsHitPunkt(float X, float Y)
{
    if (!FRgnPunkt) {
        // The radius is 8 sheet units at a zoom of 100 percent.
        const int32_t r = RoundInt(800.0 / (FOwner ? FOwner->AktZoom() : 100));
        const int32_t x = RoundInt(FDrehPosX), y = RoundInt(FDrehPosY);
        FRgnPunkt = TRegion::CreateElliptic(x - r, y - r, x + r, y + r);
    }
    return FRgnPunkt->PointIsInside(RoundInt(X), RoundInt(Y));
}

// Moves the rotation point only; the ends follow with the next UpdatePosition.
void TFuehrungslinie::MoveLine(float DX, float DY)
{
    if (DX != 0)
        FDrehPosX += DX;
    if (DY != 0)
        FDrehPosY += DY;
    if (DX != 0 || DY != 0)
        FRgnPunkt.reset();
}

void TFuehrungslinie::DrawLine(TMyGraphics *Graphics, bool Aktiv) const
{
    if (!FSichtbar || !FAufSeite || !FOwner)
        return;
    // The white line is the wider one and goes first, so it remains as a rim on both sides of the
    // coloured line and keeps it visible on dark content.
    Graphics->DrawLine(FOwner->WhitePen(), FStartX, FStartY, FEndeX, FEndeY);
    if (Aktiv) {
        if (TGPBitmap *punkt = FOwner->GetDrehPunkt()) {
            // The picture is made for the list's zoom, one pixel to a sheet unit at 100 %.
            const float d = float(punkt->GetWidth()) * 100.0f / float(FOwner->AktZoom());
            // Half the size is taken off so that the picture's centre lies on the rotation point.
            // The coloured line is drawn afterwards and runs across it.
            Graphics->DrawImage(punkt, TGPRectF {FDrehPosX - d / 2, FDrehPosY - d / 2, d, d});
        }
        Graphics->DrawLine(FOwner->ALinePen(), FStartX, FStartY, FEndeX, FEndeY);
    } else {
        Graphics->DrawLine(FOwner->LinePen(), FStartX, FStartY, FEndeX, FEndeY);
    }
}

void TFuehrungslinie::DrawTouchedLine(TMyGraphics *Graphics) const
{
    if (!FSichtbar || !FAufSeite || !FOwner)
        return;
    Graphics->DrawLine(FOwner->WhitePen(), FStartX, FStartY, FEndeX, FEndeY);
    Graphics->DrawLine(FOwner->TLinePen(), FStartX, FStartY, FEndeX, FEndeY);
}

TFuehrungslinien::TFuehrungslinien(TLayoutWindow *Preview)
    : FPreview(Preview)
{
    // Must come before Clear, whose colour setters and UpdateZoom use the pens without checking
    // them.
    MakePens();
    Clear();
}

TFuehrungslinien::TFuehrungslinien(const TFuehrungslinien &Source)
    : FPreview(Source.FPreview)
{
    MakePens();
    Clear();
    // Assign does not carry the zoom over, so it is taken from the source here.
    UpdateZoom(Source.FAktZoom);
    Assign(Source);
}

// Defined where the pen and bitmap classes are complete, as their unique_ptr members require.
TFuehrungslinien::~TFuehrungslinien() = default;

std::unique_ptr<TFuehrungslinien> TFuehrungslinien::Clone() const
{
    return std::make_unique<TFuehrungslinien>(*this);
}

void TFuehrungslinien::MakePens()
{
    FWhitePen = std::make_unique<TGPPen>(0xFFFFFFFFu, 5.0f);
    FLinePen = std::make_unique<TGPPen>(FFarbe, 3.0f);
    FALinePen = std::make_unique<TGPPen>(FAktFarbe, 3.0f);
    FTLinePen = std::make_unique<TGPPen>(FBerFarbe, 3.0f);
}

void TFuehrungslinien::Clear()
{
    // These pointers lead into FLinien and must be gone before the list is emptied.
    FAktLinie = nullptr;
    FTouchedDLine = FTouchedHLine = FTouchedVLine = nullptr;
    FTouchPos = tpNone;
    FLineMoving = FPointMoving = FRotating = FIsTouched = false;
    FLinien.clear();
    FSichtbar = false;
    SetFarbe(0xFF0000FFu);
    SetAktFarbe(0xFFFF0000u);
    SetBerFarbe(0xFFFFA500u);
    FFangDelta = 20;
    FEinfangen = true;
    FObjRastPunkt = false;
    UpdateZoom(100);
}

namespace {

// Sets a colour and, when it changed, its pen; true when it changed.
bool HilfslinienFarbe(ARGB &Farbe, TGPPen &Pen, ARGB Value)
{
    if (Value == Farbe)
        return false;
    Farbe = Value;
    Pen.SetColor(Value);
    return true;
}

} // namespace

void TFuehrungslinien::SetFarbe(ARGB Value)
{
    HilfslinienFarbe(FFarbe, *FLinePen, Value);
}

void TFuehrungslinien::SetAktFarbe(ARGB Value)
{
    // The rotation point picture is drawn in the active colour.
    if (HilfslinienFarbe(FAktFarbe, *FALinePen, Value))
        FDrehPunkt.reset();
}

void TFuehrungslinien::SetBerFarbe(ARGB Value)
{
    HilfslinienFarbe(FBerFarbe, *FTLinePen, Value);
}

void TFuehrungslinien::SetSichtbar(bool Value)
{
    // Hidden lines can no longer be grabbed, so a cursor left over from the active line is put
    // back to the default.
    if (!Value && FAktLinie)
        SetCursorNr(crFLDefault);
    FSichtbar = Value;
}

void TFuehrungslinien::UpdateZoom(int32_t Zoom)
{
    // Rejecting zero and negative values protects the division below. FAktZoom starts at 0, so the
    // first call with 100 from the constructor does take effect.
    if (Zoom <= 0 || Zoom == FAktZoom)
        return;
    FAktZoom = Zoom;
    // Widths shrink as the zoom grows and so look the same on the screen: at 200 percent the
    // factor is 0.5 and the white pen is 2.5 wide.
    const float faktor = 100.0f / float(Zoom);
    FWhitePen->SetWidth(5 * faktor);
    FLinePen->SetWidth(3 * faktor);
    FALinePen->SetWidth(3 * faktor);
    for (const auto &linie : FLinien)
        linie->FRgnLinie.reset();
    FDrehPunkt.reset();
}

// Draws the picture on first use and keeps it. The list owns it, and a new active colour or zoom
// deletes it, so callers should not hold on to the pointer.
TGPBitmap *TFuehrungslinien::GetDrehPunkt()
{
    if (!FDrehPunkt) {
        const int32_t seite = int32_t(std::ceil(21.0 * 100 / FAktZoom));
        FDrehPunkt = std::make_unique<TGPBitmap>(seite, seite, PixelFormat32bppARGB);
        TGPGraphics g(FDrehPunkt.get());
        g.Clear(0x00000000u);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        const TGPSolidBrush weiss(0xFFFFFFFFu);
        const TGPSolidBrush farbe(FAktFarbe);
        g.FillEllipse(&weiss, 0.0f, 0.0f, float(seite), float(seite));
        // One pixel smaller on each side than the white disc below it, which leaves a white rim.
        g.FillEllipse(&farbe, 1.0f, 1.0f, float(seite - 2), float(seite - 2));
    }
    return FDrehPunkt.get();
}

void TFuehrungslinien::Assign(const TFuehrungslinien &Source)
{
    // Assigning a list to itself would otherwise delete the lines before they are copied.
    if (&Source == this)
        return;
    // The active line is remembered by number, since its pointer belongs to the source. Numbering
    // starts at 1, so 0 finds nothing and leaves no line active.
    const int32_t aktID = Source.FAktLinie ? Source.FAktLinie->FID : 0;
    FTouchedDLine = FTouchedHLine = FTouchedVLine = nullptr;
    FLinien.clear();
    for (const auto &linie : Source.FLinien)
        FLinien.push_back(std::make_unique<TFuehrungslinie>(this, *linie));
    FSichtbar = Source.FSichtbar;
    // The setters, not plain assignments, bring the pens and the rotation point picture along with
    // the colours.
    SetFarbe(Source.FFarbe);
    SetAktFarbe(Source.FAktFarbe);
    SetBerFarbe(Source.FBerFarbe);
    FFangDelta = Source.FFangDelta;
    FEinfangen = Source.FEinfangen;
    FObjRastPunkt = Source.FObjRastPunkt;
    FOutRect = Source.FOutRect;
    FAktLinie = FindLine(aktID);
}

void TFuehrungslinien::Read(TReader &Reader)
{
    // Everything is read into a temporary list, so damaged data that throws leaves this list as it
    // was.
    TFuehrungslinien read;
    read.FSichtbar = Reader.ReadBoolean();
    // The conversion keeps the low 32 bits, so a colour stored as a negative number comes out
    // right: -1 becomes 0xFFFFFFFF. The temporary list's pens are not updated; Assign does that
    // for this list.
    read.FFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FAktFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    // Older files lack this colour; the default set by Clear then remains.
    if (LeseDateiVersion() >= 32)
        read.FBerFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FFangDelta = ReadOffset(Reader);
    read.FEinfangen = Reader.ReadBoolean();
    read.FObjRastPunkt = Reader.ReadBoolean();
    // A true stands before each line and a false after the last one, as Write puts them.
    while (Reader.ReadBoolean()) {
        const float x = ReadOffset(Reader);
        const float y = ReadOffset(Reader);
        // Any finite angle turns into the kept range; one that is not a number is damage.
        const float drehung = ReadBounded(Reader, double(std::numeric_limits<float>::max()), false);
        auto linie = std::make_unique<TFuehrungslinie>(&read, drehung, x, y);
        linie->FSichtbar = Reader.ReadBoolean();
        linie->FEinfangen = Reader.ReadBoolean();
        // The line keeps the number its constructor took from the temporary list, so lines are
        // numbered 1, 2, 3 in file order.
        read.AddLinie(std::move(linie), false);
    }
    // Assign copies the page rectangle as well; without this line the own one would be lost before
    // the lines are placed in it below.
    read.FOutRect = FOutRect;
    Assign(read);
    FAktLinie = nullptr;
    UpdatePosition(FOutRect);
}

void TFuehrungslinien::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteInteger(int64_t(FFarbe));
    Writer.WriteInteger(int64_t(FAktFarbe));
    Writer.WriteInteger(int64_t(FBerFarbe));
    Writer.WriteFloat(FFangDelta);
    Writer.WriteBoolean(FEinfangen);
    Writer.WriteBoolean(FObjRastPunkt);
    for (const auto &linie : FLinien) {
        Writer.WriteBoolean(true);
        Writer.WriteFloat(linie->FDrehPosX);
        Writer.WriteFloat(linie->FDrehPosY);
        Writer.WriteFloat(linie->FDrehung);
        Writer.WriteBoolean(linie->FSichtbar);
        Writer.WriteBoolean(linie->FEinfangen);
    }
    Writer.WriteBoolean(false);
}

int32_t TFuehrungslinien::NextID() const
{
    // The list is sorted by number, so the last line has the highest: 1, 2, 5 gives 6. The number
    // of a deleted last line is given out again.
    return FLinien.empty() ? 1 : FLinien.back()->FID + 1;
}

// Takes ownership of a line that must not be null. The returned pointer stays valid while the list
// grows, because the vector moves only the owning pointers, not the lines.
TFuehrungslinie *TFuehrungslinien::AddLinie(std::unique_ptr<TFuehrungslinie> Linie, bool NeueID)
{
    Linie->FOwner = this;
    if (NeueID)
        Linie->FID = NextID();
    // Finds the first line whose number is not smaller, which keeps the list sorted: 3 goes
    // between 2 and 5. NextID relies on this order.
    const auto at = std::lower_bound(FLinien.begin(), FLinien.end(), Linie->FID,
                                     [](const auto &l, int32_t id) { return l->FID < id; });
    return FLinien.insert(at, std::move(Linie))->get();
}

TFuehrungslinie *TFuehrungslinien::AddActiveLine(std::unique_ptr<TFuehrungslinie> Linie)
{
    FAktLinie = AddLinie(std::move(Linie));
    FAktLinie->ShowHint();
    return FAktLinie;
}

TFuehrungslinie *TFuehrungslinien::NeueLinie(float Drehung, float X, float Y)
{
    auto *linie = AddLinie(std::make_unique<TFuehrungslinie>(this, Drehung, X, Y));
    // Places the new line in the page rectangle kept from the last UpdatePosition; the active line
    // does not change.
    linie->UpdatePosition(FOutRect);
    return linie;
}

void TFuehrungslinien::DelLinie(int32_t ID)
{
    // An unknown number gives a null pointer, which matches no line below, so nothing happens.
    DelLinie(FindLine(ID));
}

void TFuehrungslinien::DelLinie(const TFuehrungslinie *Linie)
{
    for (auto it = FLinien.begin(); it != FLinien.end(); ++it)
        if (it->get() == Linie) {
            // Every pointer the list holds to this line is cleared before erase destroys it. The
            // return follows at once because erase invalidates the iterator.
            if (FAktLinie == Linie)
                FAktLinie = nullptr;
            for (TFuehrungslinie **touched : {&FTouchedDLine, &FTouchedHLine, &FTouchedVLine})
                if (*touched == Linie)
                    *touched = nullptr;
            FLinien.erase(it);
            return;
        }
}

TFuehrungslinie *TFuehrungslinien::FindLine(int32_t ID) const
{
    for (const auto &linie : FLinien)
        if (linie->FID == ID)
            return linie.get();
    return nullptr;
}

void TFuehrungslinien::ActivateLine(int32_t ID)
{
    // An unknown number leaves no line active, and the status bar then shows the text for an empty
    // selection.
    FAktLinie = FindLine(ID);
    if (FAktLinie)
        FAktLinie->ShowHint();
    else
        SetStatusText(QStringLiteral(
            "Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen."));
}

void TFuehrungslinien::ClearAktLinie()
{
    FAktLinie = nullptr;
    Repaint();
}

void TFuehrungslinien::FillStrings(TStrings &Strings) const
{
    // The objects are plain pointers to lines this list still owns, so the strings have to be
    // filled again once a line is deleted.
    for (const auto &linie : FLinien)
        Strings.AddObject(linie->GetName(), linie.get());
}

void TFuehrungslinien::UpdatePosition(const TGPRectF &OutRect)
{
    FOutRect = OutRect;
    for (const auto &linie : FLinien)
        linie->UpdatePosition(OutRect);
    // The capture bands are made in a second pass, when the lines already have their new ends.
    for (const auto &linie : FLinien)
        linie->CreateRgnCatch(OutRect, FFangDelta);
}

void TFuehrungslinien::DrawLines(TMyGraphics *Graphics,
                                 const TLayoutBereich *Bereich,
                                 bool DoOffset) const
{
    if (!Graphics || !FSichtbar)
        return;
    const TGPGraphicsStateKeeper keeper(*Graphics);
    if (Bereich) {
        if (DoOffset)
            Graphics->TranslateTransform(-Bereich->FOffsetX, -Bereich->FOffsetY);
        const TGPRectF r = Bereich->FBereichRect;
        // The clip comes after the shift so that it is given in the same coordinates as the lines.
        // Left and top bleed move the corner, and both bleeds of a direction add to the size: x =
        // 0 and width 1000 with 30 on either side become -30 and 1060.
        Graphics->IntersectClip(
            TGPRectF {r.X - float(Bereich->BeschnittL()), r.Y - float(Bereich->BeschnittO()),
                      r.Width + float(Bereich->BeschnittL() + Bereich->BeschnittR()),
                      r.Height + float(Bereich->BeschnittO() + Bereich->BeschnittU())});
    }
    for (const auto &linie : FLinien)
        linie->DrawLine(Graphics, linie.get() == FAktLinie);
}

void TFuehrungslinien::DrawTouched(TMyGraphics *Graphics) const
{
    if (!Graphics)
        return;
    // Up to one line of each kind can hold the field, and a null pointer means none. The diagonal
    // comes last and so lies on top.
    for (const TFuehrungslinie *linie : {FTouchedHLine, FTouchedVLine, FTouchedDLine})
        if (linie)
            linie->DrawTouchedLine(Graphics);
}

} // namespace opv

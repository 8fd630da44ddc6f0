#include "document/Hilfslinien.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// A value of a damaged file: not finite, beyond the limit either way, or not positive where it
// must be.
float ReadBounded(TReader &Reader, double Limit, bool Positive)
{
    const double value = Reader.ReadFloat();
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
        const float m = GitterRest(V - Versatz, Gitter);
        if (m <= FangDelta) {
            V -= m;
            captured = true;
        } else if (Gitter - m <= FangDelta) {
            V += Gitter - m;
            captured = true;
        }
    }
    if (Einrasten && !captured) {
        const float m = GitterRest(V - RVersatz, Raster);
        if (m <= Raster / 2)
            V -= m;
        else
            V += Raster - m;
    }
}

} // namespace

namespace {
TGitter *GAktGitter = nullptr;
} // namespace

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
    const int64_t v = Round(double(V) * 100);
    const int64_t d = Round(double(D) * 100);
    if (d == 0)
        return 0;
    return float(v % d) / 100;
}

TGitter::TGitter(bool Sichtbar)
    : FSichtbar(Sichtbar)
    , FNeuSichtbar(Sichtbar)
{
    Clear();
}

void TGitter::Clear()
{
    FGitterX = FGitterY = FRasterX = FRasterY = 50;
    FFangDeltaX = FFangDeltaY = 20;
    FEinfangen = false;
    FEinrasten = false;
    FSichtbar = FNeuSichtbar;
}

void TGitter::Assign(const TGitter &Source)
{
    const bool neuSichtbar = FNeuSichtbar;
    *this = Source;
    FNeuSichtbar = neuSichtbar;
}

void TGitter::Read(TReader &Reader)
{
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
    if (!FSichtbar)
        return;
    Korrigiere(X, FGitterX, FGVersatzX, FFangDeltaX, FRasterX, FRVersatzX, FEinfangen, FEinrasten);
    Korrigiere(Y, FGitterY, FGVersatzY, FFangDeltaY, FRasterY, FRVersatzY, FEinfangen, FEinrasten);
}

// ----- guide lines -----

namespace {

float FLinieNormalised(float Value)
{
    if (!std::isfinite(Value))
        return 0;
    double a = std::fmod(double(Value), 360.0);
    while (a > 135)
        a -= 180;
    while (a < -45)
        a += 180;
    return float(a);
}

// The crossing of a line through P with slope t (dy/dx) with the vertical x = X.
float FLinieYAt(float X, float PX, float PY, double T)
{
    return float(PY + (double(X) - PX) * T);
}
float FLinieXAt(float Y, float PX, float PY, double T)
{
    return float(PX + (double(Y) - PY) / T);
}

} // namespace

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

TFuehrungslinie::TFuehrungslinie(TFuehrungslinien *Owner, const TFuehrungslinie &Source)
    : FSichtbar(Source.FSichtbar)
    , FEinfangen(Source.FEinfangen)
    , FOwner(Owner)
    , FID(Source.FID)
    , FDrehPosX(Source.FDrehPosX)
    , FDrehPosY(Source.FDrehPosY)
    , FDrehung(Source.FDrehung)
    , FTangenz(Source.FTangenz)
    , FLineType(Source.FLineType)
    , FStartX(Source.FStartX)
    , FStartY(Source.FStartY)
    , FEndeX(Source.FEndeX)
    , FEndeY(Source.FEndeY)
    , FDelta(Source.FDelta)
{
}

void TFuehrungslinie::SetDrehPos(float X, float Y)
{
    FDrehPosX = X;
    FDrehPosY = Y;
    FRgnPunkt.reset();
}

void TFuehrungslinie::SetDrehung(float Value)
{
    FDrehung = FLinieNormalised(Value);
    FTangenz = std::tan(double(FDrehung) * M_PI / 180);
    FLineType = FDrehung == 0 ? ltHorizontal : FDrehung == 90 ? ltVertikal : ltDiagonal;
    ClearRegions();
}

QString TFuehrungslinie::GetName() const
{
    if (FDrehung == 0)
        return QString::asprintf("horizontal bei %.2f mm", double(FDrehPosY) / 10);
    if (FDrehung == 90)
        return QString::asprintf("vertikal bei %.2f mm", double(FDrehPosX) / 10);
    return QString::asprintf("gedreht um %.2f° bei %.2f/%.2f mm", double(FDrehung),
                             double(FDrehPosX) / 10, double(FDrehPosY) / 10);
}

QString TFuehrungslinie::GetBezeichnung() const
{
    return QStringLiteral("~Führunglinie:~ ") + GetName();
}

void TFuehrungslinie::ClearRegions()
{
    FRgnLinie.reset();
    FRgnPunkt.reset();
}

void TFuehrungslinie::UpdatePosition(const TGPRectF &O)
{
    ClearRegions();
    const float l = O.X, t = O.Y, r = O.X + O.Width, b = O.Y + O.Height;
    if (FLineType == ltHorizontal) {
        FStartX = l, FStartY = FDrehPosY, FEndeX = r, FEndeY = FDrehPosY;
        FDelta = {TGPPointF {0, 1}, {0, -1}, {0, 1}, {0, -1}};
        return;
    }
    if (FLineType == ltVertikal) {
        FStartX = FDrehPosX, FStartY = t, FEndeX = FDrehPosX, FEndeY = b;
        FDelta = {TGPPointF {-1, 0}, {1, 0}, {-1, 0}, {1, 0}};
        return;
    }
    const float px = FDrehPosX, py = FDrehPosY;
    const double tg = FTangenz;
    // Each end lies on a vertical edge (true) or a horizontal one.
    bool startOnSide, endOnSide;
    if (FDrehung > 45 && FDrehung < 135) {
        FStartY = t, FStartX = FLinieXAt(t, px, py, tg), startOnSide = false;
        FEndeY = b, FEndeX = FLinieXAt(b, px, py, tg), endOnSide = false;
        if (FStartX < l || FStartX > r) {
            FStartX = FStartX < l ? l : r, FStartY = FLinieYAt(FStartX, px, py, tg);
            startOnSide = true;
        }
        if (FEndeX < l || FEndeX > r) {
            FEndeX = FEndeX < l ? l : r, FEndeY = FLinieYAt(FEndeX, px, py, tg);
            endOnSide = true;
        }
    } else {
        FStartX = l, FStartY = FLinieYAt(l, px, py, tg), startOnSide = true;
        FEndeX = r, FEndeY = FLinieYAt(r, px, py, tg), endOnSide = true;
        if (FStartY < t || FStartY > b) {
            FStartY = FStartY < t ? t : b, FStartX = FLinieXAt(FStartY, px, py, tg);
            startOnSide = false;
        }
        if (FEndeY < t || FEndeY > b) {
            FEndeY = FEndeY < t ? t : b, FEndeX = FLinieXAt(FEndeY, px, py, tg);
            endOnSide = false;
        }
    }
    // Two steps along the edge each end lies on, the first of each pair on the same side of the
    // line, so that the four corners make a band and not a crossed figure.
    const double dx = double(FEndeX) - FStartX, dy = double(FEndeY) - FStartY;
    const auto sameSideFirst = [&](bool onSide) {
        TGPPointF u = onSide ? TGPPointF {0, 2} : TGPPointF {2, 0};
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
    if (!FSichtbar)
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
        const int32_t r = RoundInt(800.0 / (FOwner ? FOwner->AktZoom() : 100));
        const int32_t x = RoundInt(FDrehPosX), y = RoundInt(FDrehPosY);
        FRgnPunkt = TRegion::CreateElliptic(x - r, y - r, x + r, y + r);
    }
    return FRgnPunkt->PointIsInside(RoundInt(X), RoundInt(Y));
}

void TFuehrungslinie::DrawLine(TMyGraphics *Graphics, bool Aktiv) const
{
    if (!FSichtbar || !FOwner)
        return;
    const float zoom = 100.0f / float(FOwner->AktZoom());
    const TGPPen white(0xFFFFFFFFu, 5 * zoom);
    Graphics->DrawLine(&white, FStartX, FStartY, FEndeX, FEndeY);
    if (Aktiv) {
        // The rotation point: a white disc with a disc of the active colour inset by one pixel.
        const float d = 21 * zoom;
        const TGPSolidBrush rim(0xFFFFFFFFu);
        const TGPSolidBrush dot(FOwner->FAktFarbe);
        Graphics->FillEllipse(&rim, FDrehPosX - d / 2, FDrehPosY - d / 2, d, d);
        Graphics->FillEllipse(&dot, FDrehPosX - d / 2 + 1, FDrehPosY - d / 2 + 1, d - 2, d - 2);
    }
    const TGPPen line(Aktiv ? FOwner->FAktFarbe : FOwner->FFarbe, 3 * zoom);
    Graphics->DrawLine(&line, FStartX, FStartY, FEndeX, FEndeY);
}

TFuehrungslinien::TFuehrungslinien() = default;

TFuehrungslinien::TFuehrungslinien(const TFuehrungslinien &Source)
{
    Assign(Source);
}

void TFuehrungslinien::Clear()
{
    FAktLinie = nullptr;
    FLinien.clear();
    FSichtbar = false;
    FFarbe = 0xFF0000FFu;
    FAktFarbe = 0xFFFF0000u;
    FBerFarbe = 0xFFFFA500u;
    FFangDelta = 20;
    FEinfangen = true;
    FObjRastPunkt = false;
    FAktZoom = 100;
}

void TFuehrungslinien::Assign(const TFuehrungslinien &Source)
{
    if (&Source == this)
        return;
    const int32_t aktID = Source.FAktLinie ? Source.FAktLinie->FID : 0;
    FLinien.clear();
    for (const auto &linie : Source.FLinien)
        FLinien.push_back(std::make_unique<TFuehrungslinie>(this, *linie));
    FSichtbar = Source.FSichtbar;
    FFarbe = Source.FFarbe;
    FAktFarbe = Source.FAktFarbe;
    FBerFarbe = Source.FBerFarbe;
    FFangDelta = Source.FFangDelta;
    FEinfangen = Source.FEinfangen;
    FObjRastPunkt = Source.FObjRastPunkt;
    FOutRect = Source.FOutRect;
    FAktLinie = FindLine(aktID);
}

void TFuehrungslinien::Read(TReader &Reader)
{
    TFuehrungslinien read;
    read.FSichtbar = Reader.ReadBoolean();
    read.FFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FAktFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    if (LeseDateiVersion() >= 32)
        read.FBerFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FFangDelta = ReadOffset(Reader);
    read.FEinfangen = Reader.ReadBoolean();
    read.FObjRastPunkt = Reader.ReadBoolean();
    while (Reader.ReadBoolean()) {
        const float x = ReadOffset(Reader);
        const float y = ReadOffset(Reader);
        const float drehung = ReadBounded(Reader, 3600, false);
        auto linie = std::make_unique<TFuehrungslinie>(&read, drehung, x, y);
        linie->FSichtbar = Reader.ReadBoolean();
        linie->FEinfangen = Reader.ReadBoolean();
        read.AddLinie(std::move(linie), false);
    }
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
    return FLinien.empty() ? 1 : FLinien.back()->FID + 1;
}

TFuehrungslinie *TFuehrungslinien::AddLinie(std::unique_ptr<TFuehrungslinie> Linie, bool NeueID)
{
    Linie->FOwner = this;
    if (NeueID)
        Linie->FID = NextID();
    const auto at = std::lower_bound(FLinien.begin(), FLinien.end(), Linie->FID,
                                     [](const auto &l, int32_t id) { return l->FID < id; });
    return FLinien.insert(at, std::move(Linie))->get();
}

TFuehrungslinie *TFuehrungslinien::NeueLinie(float Drehung, float X, float Y)
{
    auto *linie = AddLinie(std::make_unique<TFuehrungslinie>(this, Drehung, X, Y));
    linie->UpdatePosition(FOutRect);
    return linie;
}

void TFuehrungslinien::DelLinie(int32_t ID)
{
    for (auto it = FLinien.begin(); it != FLinien.end(); ++it)
        if ((*it)->FID == ID) {
            if (FAktLinie == it->get())
                FAktLinie = nullptr;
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

void TFuehrungslinien::UpdatePosition(const TGPRectF &OutRect)
{
    FOutRect = OutRect;
    for (const auto &linie : FLinien)
        linie->UpdatePosition(OutRect);
}

bool TFuehrungslinien::IsHitLinie(float X, float Y)
{
    if (!FSichtbar)
        return false;
    for (const auto &linie : FLinien)
        if (linie->IsHitLinie(X, Y)) {
            FAktLinie = linie.get();
            return true;
        }
    FAktLinie = nullptr;
    return false;
}

void TFuehrungslinien::DrawLines(TMyGraphics *Graphics,
                                 const TLayoutBereich *Bereich,
                                 bool DoOffset) const
{
    if (!FSichtbar)
        return;
    const TGPGraphicsStateKeeper keeper(*Graphics);
    if (Bereich) {
        if (DoOffset)
            Graphics->TranslateTransform(-Bereich->FOffsetX, -Bereich->FOffsetY);
        const TGPRectF r = Bereich->FBereichRect;
        Graphics->IntersectClip(
            TGPRectF {r.X - float(Bereich->BeschnittL()), r.Y - float(Bereich->BeschnittO()),
                      r.Width + float(Bereich->BeschnittL() + Bereich->BeschnittR()),
                      r.Height + float(Bereich->BeschnittO() + Bereich->BeschnittU())});
    }
    for (const auto &linie : FLinien)
        linie->DrawLine(Graphics, linie.get() == FAktLinie);
}

} // namespace opv

#pragma once
// The snap grid of a page: a visible grid that moving fields are captured to and an invisible
// raster positions are rounded to; and the guide lines of a page, straight lines at any angle that
// fields are captured to. Lengths are tenths of a millimetre.
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/Regions.h"
#include "text/FontInfo.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace opv {

class TLayoutBereich;
class TMyGraphics;
class TReader;
class TWriter;

// The remainder of v by d to a hundredth of a sheet unit, with the sign of v.
float GitterRest(float V, float D);

class TGitter
{
public:
    explicit TGitter(bool Sichtbar);

    void Clear();
    // Every stored value; not the visibility Clear restores.
    void Assign(const TGitter &Source);
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    // Moves a point onto the grid: captured to a line within the capture distance, else onto the
    // raster when snapping is on; a hidden grid leaves it alone.
    void KorrigierePos(float &X, float &Y) const;

    float FGitterX = 50;
    float FGitterY = 50;
    float FGVersatzX = 0;
    float FGVersatzY = 0;
    bool FSichtbar;
    bool FEinfangen = false;
    float FFangDeltaX = 20;
    float FFangDeltaY = 20;
    float FRasterX = 50;
    float FRasterY = 50;
    float FRVersatzX = 0;
    float FRVersatzY = 0;
    bool FEinrasten = false;
    bool FNeuSichtbar;
};

// The grid of the page the page view shows; the main window sets it.
TGitter *AktGitter();
void SetAktGitter(TGitter *Gitter);

class TFuehrungslinien;

// One guide line through its rotation point, placed between the edges of its page.
class TFuehrungslinie
{
public:
    TFuehrungslinie(TFuehrungslinien *Owner, float Drehung, float DrehPosX, float DrehPosY);
    // A copy of every value but the regions, for another list.
    TFuehrungslinie(TFuehrungslinien *Owner, const TFuehrungslinie &Source);

    int32_t ID() const { return FID; }
    float DrehPosX() const { return FDrehPosX; }
    float DrehPosY() const { return FDrehPosY; }
    void SetDrehPos(float X, float Y);
    float Drehung() const { return FDrehung; }
    // Kept in -45 to 135 degrees.
    void SetDrehung(float Value);
    TLineType LineType() const { return FLineType; }
    bool IstHorizontal() const { return FDrehung == 0; }
    bool IstVertikal() const { return FDrehung == 90; }
    QString GetName() const;
    QString GetBezeichnung() const;
    TGPPointF Start() const { return {FStartX, FStartY}; }
    TGPPointF Ende() const { return {FEndeX, FEndeY}; }

    // Cuts the line at the edges of the page rectangle.
    void UpdatePosition(const TGPRectF &OutRect);
    bool IsHitLinie(float X, float Y);
    bool IsHitPunkt(float X, float Y);
    void DrawLine(TMyGraphics *Graphics, bool Aktiv) const;

    bool FSichtbar = true;
    bool FEinfangen = true;

private:
    friend class TFuehrungslinien;
    void ClearRegions();

    TFuehrungslinien *FOwner;
    int32_t FID;
    float FDrehPosX = 0;
    float FDrehPosY = 0;
    float FDrehung = 0;
    double FTangenz = 0;
    TLineType FLineType = ltHorizontal;
    float FStartX = 0, FStartY = 0, FEndeX = 0, FEndeY = 0;
    // Unit offsets of the hit band's corners: start on one side, start on the other, end on
    // the first side, end on the other.
    std::array<TGPPointF, 4> FDelta {};
    std::optional<TRegion> FRgnLinie;
    std::optional<TRegion> FRgnPunkt;
};

// The guide lines of a page with their colours and capture settings.
class TFuehrungslinien
{
public:
    TFuehrungslinien();
    TFuehrungslinien(const TFuehrungslinien &Source);
    TFuehrungslinien &operator=(const TFuehrungslinien &) = delete;

    void Clear();
    void Assign(const TFuehrungslinien &Source);
    // Read whole or not at all.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    // The line joins with the next free number when NeueID is set, else with its own.
    TFuehrungslinie *AddLinie(std::unique_ptr<TFuehrungslinie> Linie, bool NeueID = true);
    TFuehrungslinie *NeueLinie(float Drehung, float X, float Y);
    void DelLinie(int32_t ID);
    TFuehrungslinie *FindLine(int32_t ID) const;
    bool HatLinien() const { return !FLinien.empty(); }
    int32_t Count() const { return int32_t(FLinien.size()); }
    TFuehrungslinie *GetLinie(int32_t Index) const { return FLinien[size_t(Index)].get(); }
    int32_t NextID() const;
    TFuehrungslinie *AktLinie() const { return FAktLinie; }
    void ActivateLine(int32_t ID) { FAktLinie = FindLine(ID); }
    void ClearAktLinie() { FAktLinie = nullptr; }

    // Keeps the page rectangle and places every line in it.
    void UpdatePosition(const TGPRectF &OutRect);
    const TGPRectF &OutRect() const { return FOutRect; }
    // The first visible line under the point becomes the active one.
    bool IsHitLinie(float X, float Y);
    // Draws the lines; with an area, clipped to it with its bleeds and, with DoOffset, shifted
    // back by its offset.
    void DrawLines(TMyGraphics *Graphics, const TLayoutBereich *Bereich, bool DoOffset) const;
    int32_t AktZoom() const { return FAktZoom; }

    bool FSichtbar = false;
    ARGB FFarbe = 0xFF0000FFu;
    ARGB FAktFarbe = 0xFFFF0000u;
    ARGB FBerFarbe = 0xFFFFA500u;
    float FFangDelta = 20;
    bool FEinfangen = true;
    bool FObjRastPunkt = false;

private:
    std::vector<std::unique_ptr<TFuehrungslinie>> FLinien; // sorted by number
    TGPRectF FOutRect;
    int32_t FAktZoom = 100;
    TFuehrungslinie *FAktLinie = nullptr;
};

} // namespace opv

#pragma once
// Lines along the unit grid of a day cell (up to 34 each way), and the column lines of the week
// calendar's time area, with the handles by which the dialogs pick a line.
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/LineStyle.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <memory>

namespace opv {

class TGPGraphics;

inline constexpr int TagGitterMaxLinien = 34;

class TTagGitterLinie
{
public:
    // A line of the cell grid.
    TTagGitterLinie(int Idx, bool Vertical);
    // A column line of the week calendar (vertical, both flags off).
    explicit TTagGitterLinie(int Idx);

    void Assign(const TTagGitterLinie &Source);
    QString GetName() const;
    void Reset();
    // The line style is read whole before the two boundaries; nothing changes on failure.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool Vertical() const { return FVertical; }
    int LineIdx() const { return FLineIdx; }
    bool InDatZeileOben() const { return StartIdx != 0; }
    bool InDatZeileUnten() const { return EndeIdx != 0; }
    void SetInDatZeileOben(bool Value) { StartIdx = Value ? 1 : 0; }
    void SetInDatZeileUnten(bool Value) { EndeIdx = Value ? 1 : 0; }

    TLineStyle LineStyle {0xFF808080, 1.0f, edsSolid, false};
    int32_t StartIdx = 0;
    int32_t EndeIdx = 35;
    // Computed by the layout.
    bool Zeige = false;
    float AbsPos = 0.0f;
    QRect Dreieck1, Dreieck2;

private:
    bool FVertical;
    int FLineIdx;
};

// Held in place: every grid field and its copies carry two sets of 34.
using TTagGitterArray = std::array<TTagGitterLinie, TagGitterMaxLinien>;

// The laid-out positions of the lines for one cell, kept apart from the line set so that passes
// painting the same set at the same time never see each other's cells.
struct TTagGitterPositionen
{
    TGPRectF CellRect;
    int HLinien = 0; // inner row boundaries laid out
    int VLinien = 0; // inner column boundaries laid out
    float DeltaX = 0.0f;
    float DeltaY = 0.0f;
    std::array<float, TagGitterMaxLinien> HPos {};
    std::array<float, TagGitterMaxLinien> VPos {};
    std::array<bool, TagGitterMaxLinien> HZeige {};
    std::array<bool, TagGitterMaxLinien> VZeige {};
};

class TTagGitterLinien
{
public:
    TTagGitterLinien();
    TTagGitterLinien(const TTagGitterLinien &) = delete;
    TTagGitterLinien &operator=(const TTagGitterLinien &) = delete;

    void Assign(const TTagGitterLinien &Source);
    TTagGitterLinie &HLinie(int i) const { return FHLinie[size_t(i)]; }
    TTagGitterLinie &VLinie(int i) const { return FVLinie[size_t(i)]; }

    // HCells units across, VCells down; a normal size other than 0 sets the unit size.
    static TTagGitterPositionen
    Positionen(const TGPRectF &CellRect, int HCells, float NormHeight, float NormWidth, int VCells);
    // Lays the lines out in the set itself, for the dialogs that pick and move them.
    void CalcLinePos(
        const TGPRectF &CellRect, int HCells, float NormHeight, float NormWidth, int VCells);
    void PaintLines(TGPGraphics &Graphics) const;
    void PaintLines(TGPGraphics &Graphics, const TTagGitterPositionen &Pos) const;
    // The handle rectangles of the laid-out lines, as the handle painting stores them.
    void CalcDreiecke();
    // The handles above and below the cell for the vertical lines, left and right of it for the
    // horizontal ones; the active line's are filled.
    void PaintHDreiecke(TGPGraphics &Graphics, const TTagGitterLinie *AktLinie, bool Enabled);
    void PaintVDreiecke(TGPGraphics &Graphics, const TTagGitterLinie *AktLinie, bool Enabled);
    TTagGitterLinie *FindLine(QPoint P) const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool Anzeigen = false;
    int HLinien() const { return FHLinien; }
    int VLinien() const { return FVLinien; }
    float DeltaX() const { return FDeltaX; }
    float DeltaY() const { return FDeltaY; }

private:
    mutable TTagGitterArray FHLinie;
    mutable TTagGitterArray FVLinie;
    TGPRectF FCellRect;
    int FHLinien = 0; // inner row boundaries laid out
    int FVLinien = 0; // inner column boundaries laid out
    float FDeltaX = 0.0f;
    float FDeltaY = 0.0f;
};

class TWKVertLinien
{
public:
    TWKVertLinien();
    TWKVertLinien(const TWKVertLinien &) = delete;
    TWKVertLinien &operator=(const TWKVertLinien &) = delete;

    void Assign(const TWKVertLinien &Source);
    TTagGitterLinie &VLinie(int i) const { return FVLinie[size_t(i)]; }

    void CalcLinePos(const TGPRectF &CellRect, int Spalten);
    void PaintLines(TGPGraphics &Graphics, float Y2, float Y1) const;
    void PaintLines(TGPGraphics &Graphics, float Yu, float Yo, float Y2, float Y1) const;
    void CalcDreiecke();
    void PaintHDreiecke(TGPGraphics &Graphics, const TTagGitterLinie *AktLinie, bool Enabled);
    TTagGitterLinie *FindLine(QPoint P) const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool Anzeigen = false;
    int VLinien() const { return FVLinien; }
    float DeltaX() const { return FDeltaX; }

private:
    mutable TTagGitterArray FVLinie;
    TGPRectF FCellRect;
    int FVLinien = 0;
    float FDeltaX = 0.0f;
};

} // namespace opv

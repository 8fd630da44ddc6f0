#pragma once
// The tile kinds of the tiles pattern: rectangles laid like bricks, rhombi, hexagons, octagons with
// small squares, elbows and parquet boards, each with joints between the tiles and turned by an
// angle, sharing one drawing frame.
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TFillBasic;
class TGPBitmap;
class TGPBrush;
class TGPGraphicsPath;
class TGPTextureBrush;
class TMyGraphics;
class TPatternFill;
class TReader;
class TWriter;

// The ordinal is the number a tile is written with.
enum TPatternTileType : uint8_t {
    pttRechteck,
    pttRaute,
    pttSechseck,
    pttAchteck,
    pttEllenbogen,
    pttParkett
};

enum TPatternTileRechteckVersatz { ptrvKein, ptrvViertel, ptrvHalbe, ptrvDreiViertel };
enum TTileParkettAnordnung { tpaHHVV, tpaVVHH };
enum TTileParkettVersatz { tpvOhne, tpvRechts, tpvLinks, tpvUnten, tpvOben };

class TTileSink;

// The base of every tile kind: the drawing frame (turning, joints, colour rows) they share.
class TPatternTileBasic
{
public:
    explicit TPatternTileBasic(TPatternTileType TileType);
    virtual ~TPatternTileBasic();
    TPatternTileBasic(const TPatternTileBasic &) = delete;
    TPatternTileBasic &operator=(const TPatternTileBasic &) = delete;

    // A default tile of the kind; a number of no kind gives a rectangle tile.
    static std::unique_ptr<TPatternTileBasic> Create(TPatternTileType TileType);
    // Reads the type number (its low seven bits; numbers of no kind read as a rectangle tile) and
    // the tile it announces.
    static std::unique_ptr<TPatternTileBasic> Load(TReader &Reader);
    std::unique_ptr<TPatternTileBasic> Clone() const;

    TPatternTileType TileType() const { return FTileType; }

    virtual void Read(TReader &Reader) = 0;
    // With the tile's own motif fills.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // The tile shapes together clip FillBasic; joints are painted as usual.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic);
    virtual void Write(TWriter &Writer) const;
    // Rebuilds a cached texture after edits; only the rhombus tile keeps one.
    virtual void CreateTexture() { }

    virtual float JointWidth() const = 0;
    virtual ARGB JointColour() const = 0;
    virtual float TurnAngle() const = 0;

    // The most cells one drawing lays, so that tiny tiles still end.
    static constexpr int64_t MaxCellsPerDrawing = 1000000;

protected:
    // Lays the lattice over Bounds (the turned bounding box of the area) into Sink.
    virtual void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) = 0;
    virtual std::vector<TPatternFill *> Fills() const = 0;
    // Draws the tiles one by one within the frame.
    void DrawTiles(TMyGraphics *Graphics, const TGPRectF &OutRect);

private:
    TPatternTileType FTileType;
};

// Rectangles laid like bricks, each row offset by a part of the tile width.
class TPatternTileRechteck : public TPatternTileBasic
{
public:
    TPatternTileRechteck();
    explicit TPatternTileRechteck(TReader &Reader);
    explicit TPatternTileRechteck(const TPatternTileBasic &Source);
    ~TPatternTileRechteck() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    float JointWidth() const override { return FSizeF; }
    ARGB JointColour() const override { return FFugenFarbe; }
    float TurnAngle() const override { return FDrehung; }

    float FSizeX = 100;
    float FSizeY = 50;
    float FSizeF = 4;
    TPatternTileRechteckVersatz FVersatz = ptrvViertel;
    bool FFortlaufend = true;
    std::unique_ptr<TPatternFill> FKachelFuellung;
    ARGB FFugenFarbe = 0xFF808080;
    float FDrehung = 0;

protected:
    void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) override;
    std::vector<TPatternFill *> Fills() const override { return {FKachelFuellung.get()}; }
};

// Rhombi in rows that interlock; drawn through a cached texture of one repeat where it can.
class TPatternTileRaute : public TPatternTileBasic
{
public:
    TPatternTileRaute();
    explicit TPatternTileRaute(TReader &Reader);
    explicit TPatternTileRaute(const TPatternTileBasic &Source);
    ~TPatternTileRaute() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternTileBasic::Draw;
    // No texture for random colours or a turned lattice, nor for one larger than the cap.
    void CreateTexture() override;
    bool HasTexture() const { return FBrush != nullptr; }
    float JointWidth() const override { return FFugenBreite; }
    ARGB JointColour() const override { return FFugenFarbe; }
    float TurnAngle() const override { return FDrehung; }

    // The most pixels of the cached texture; a larger repeat is drawn tile by tile.
    static constexpr int64_t MaxTexturePixels = 16 * 1024 * 1024;
    // The most pixels of the kept fill of an area; larger areas are filled from the texture.
    static constexpr int64_t MaxDevicePicturePixels = 4 * 1024 * 1024;

    float FRautenBreite = 90;
    float FRautenHoehe = 150;
    std::unique_ptr<TPatternFill> FRautenFuellung;
    float FFugenBreite = 4;
    ARGB FFugenFarbe = 0xFF808080;
    float FDrehung = 0;

protected:
    void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) override;
    std::vector<TPatternFill *> Fills() const override { return {FRautenFuellung.get()}; }

private:
    struct TDevicePicture;
    // Copies the last fill of OutRect when the surface, place and scale are the same, after
    // filling a picture of it first where not; false where that cannot be (the fill is then the
    // caller's).
    bool DrawDevicePicture(TMyGraphics *Graphics, const TGPRectF &OutRect);

    std::unique_ptr<TGPBitmap> FTexture;
    std::unique_ptr<TGPTextureBrush> FBrush;
    // The texture's fill of the last area in the pixels of a picture in memory: a repaint at the
    // same place and scale copies it instead of resampling the texture for every pixel.
    std::unique_ptr<TDevicePicture> FDevicePicture;
};

// Hexagons, standing on a side or on a corner.
class TPatternTileSechseck : public TPatternTileBasic
{
public:
    TPatternTileSechseck();
    explicit TPatternTileSechseck(TReader &Reader);
    explicit TPatternTileSechseck(const TPatternTileBasic &Source);
    ~TPatternTileSechseck() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    float JointWidth() const override { return FFugenBreite; }
    ARGB JointColour() const override { return FFugenFarbe; }
    float TurnAngle() const override { return FDrehung; }
    // The steps between neighbouring cells of the lattice.
    void Steps(double &Dx, double &Dy) const;

    float FGroesse = 150;
    std::unique_ptr<TPatternFill> FFuellung;
    bool FAufSpitze = false;
    float FFugenBreite = 5;
    ARGB FFugenFarbe = 0xFF808080;
    float FDrehung = 0;

protected:
    void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) override;
    std::vector<TPatternFill *> Fills() const override { return {FFuellung.get()}; }
};

// Octagons with small squares in the gaps between them.
class TPatternTileAchteck : public TPatternTileBasic
{
public:
    TPatternTileAchteck();
    explicit TPatternTileAchteck(TReader &Reader);
    explicit TPatternTileAchteck(const TPatternTileBasic &Source);
    ~TPatternTileAchteck() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    float JointWidth() const override { return FFugenBreite; }
    ARGB JointColour() const override { return FFugenFarbe; }
    float TurnAngle() const override { return FDrehung; }

    float FGroesse = 300;
    std::unique_ptr<TPatternFill> FFuellungA;
    std::unique_ptr<TPatternFill> FFuellungQ;
    bool FGedreht = false;
    float FFugenBreite = 5;
    ARGB FFugenFarbe = 0xFF808080;
    float FDrehung = 0;

protected:
    void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) override;
    std::vector<TPatternFill *> Fills() const override
    {
        return {FFuellungA.get(), FFuellungQ.get()};
    }
};

// Elbows of a horizontal and a vertical leg.
class TPatternTileEllenbogen : public TPatternTileBasic
{
public:
    TPatternTileEllenbogen();
    explicit TPatternTileEllenbogen(TReader &Reader);
    explicit TPatternTileEllenbogen(const TPatternTileBasic &Source);
    ~TPatternTileEllenbogen() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    float JointWidth() const override { return FFugenBreite; }
    ARGB JointColour() const override { return FFugenFarbe; }
    float TurnAngle() const override { return FDrehung; }

    float FLaenge = 200;
    bool FGespiegelt = false;
    std::unique_ptr<TPatternFill> FFuellungH;
    std::unique_ptr<TPatternFill> FFuellungV;
    float FFugenBreite = 2;
    ARGB FFugenFarbe = 0xFF808080;
    float FDrehung = 0;

protected:
    void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) override;
    std::vector<TPatternFill *> Fills() const override
    {
        return {FFuellungH.get(), FFuellungV.get()};
    }
};

// Parquet of two horizontal and two vertical boards per cell.
class TPatternTileParkett : public TPatternTileBasic
{
public:
    TPatternTileParkett();
    explicit TPatternTileParkett(TReader &Reader);
    explicit TPatternTileParkett(const TPatternTileBasic &Source);
    ~TPatternTileParkett() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    float JointWidth() const override { return FFugenBreite; }
    ARGB JointColour() const override { return FFugenFarbe; }
    float TurnAngle() const override { return FDrehung; }

    TTileParkettVersatz Versatz() const { return FVersatz; }
    void SetVersatz(TTileParkettVersatz Value);
    bool Horizontal() const { return FHorizontal; }

    float FLaenge = 100;
    std::unique_ptr<TPatternFill> FFuellungH1;
    std::unique_ptr<TPatternFill> FFuellungH2;
    std::unique_ptr<TPatternFill> FFuellungV1;
    std::unique_ptr<TPatternFill> FFuellungV2;
    float FFugenBreite = 2;
    ARGB FFugenFarbe = 0xFF808080;
    TTileParkettAnordnung FAnordnung = tpaVVHH;
    float FDrehung = 0;

protected:
    void LayTiles(TTileSink &Sink, const TGPRectF &Bounds) override;
    std::vector<TPatternFill *> Fills() const override
    {
        return {FFuellungH1.get(), FFuellungH2.get(), FFuellungV1.get(), FFuellungV2.get()};
    }

private:
    TTileParkettVersatz FVersatz = tpvOhne;
    bool FHorizontal = true;
};

} // namespace opv

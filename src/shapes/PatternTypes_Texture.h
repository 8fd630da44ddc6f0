#pragma once
// The texture pattern: a picture repeated over the area, optionally re-coloured, scaled,
// mirrored from tile to tile, shifted and turned; the picture travels in the pattern's stream.
#include "shapes/PatternTypes.h"

#include <QString>

#include <memory>

namespace opv {

class TGPBitmap;
class TGPColorMatrix;
class TGPTextureBrush;

class TPatternTexture : public TPatternBasic
{
public:
    // Loads the default picture of the shared fill pattern folder.
    TPatternTexture();
    // Takes the pictures from the stream; the stored file name is only a name and is not loaded.
    explicit TPatternTexture(TReader &Reader);
    explicit TPatternTexture(const TPatternBasic &Source);
    ~TPatternTexture() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    // Nothing without a loaded picture.
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternBasic::Draw;

    // The file the default pattern shows.
    static QString DefaultTextureFile();
    // Drops both caches and the loaded picture, then loads FileName (no picture when it cannot
    // be read).
    void Load(const QString &FileName);

    QString TextureFile() const { return FTextureFile; }
    void SetTextureFile(const QString &Value);
    TGPBitmap *BmpTextureOrg() const { return FBmpTextureOrg.get(); }
    TGPBitmap *BmpTextureOut() const { return FBmpTextureOut.get(); }
    bool HasBrush() const { return FTextureBrush != nullptr; }

    bool TextFaerben() const { return FTextFaerben; }
    void SetTextFaerben(bool Value);
    int32_t TextHue() const { return FTextHue; }
    void SetTextHue(int32_t Value);
    uint8_t TextSat() const { return FTextSat; }
    void SetTextSat(uint8_t Value);
    uint8_t TextBri() const { return FTextBri; }
    void SetTextBri(uint8_t Value);
    float TileSize() const { return FTileSize; }
    void SetTileSize(float Value);
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    float Angle() const { return FAngle; }
    void SetAngle(float Value);
    WrapMode TileWrapMode() const { return FWrapMode; }
    bool TileFlipX() const
    {
        return FWrapMode == WrapModeTileFlipX || FWrapMode == WrapModeTileFlipXY;
    }
    void SetTileFlipX(bool Value);
    bool TileFlipY() const
    {
        return FWrapMode == WrapModeTileFlipY || FWrapMode == WrapModeTileFlipXY;
    }
    void SetTileFlipY(bool Value);
    const TGPColorMatrix &ColorMatrix() const { return *FColorMatrix; }

    // Makes the prepared picture and the brush when they were dropped.
    void MakeOutput();
    void MakeBrush();

    // The most pixels of the prepared picture; a larger tile is kept coarser and drawn enlarged.
    static constexpr int64_t MaxTexturePixels = 4 * 1024 * 1024;

private:
    void DropOutput();

    QString FTextureFile;
    std::unique_ptr<TGPBitmap> FBmpTextureOrg;
    std::unique_ptr<TGPBitmap> FBmpTextureOut;
    bool FTextFaerben = false;
    int32_t FTextHue = 180;
    uint8_t FTextSat = 50;
    uint8_t FTextBri = 100;
    float FTileSize = 1;
    float FOffsetX = 0;
    float FOffsetY = 0;
    float FAngle = 0;
    WrapMode FWrapMode = WrapModeTile;
    std::unique_ptr<TGPTextureBrush> FTextureBrush;
    std::unique_ptr<TGPColorMatrix> FColorMatrix;
    // How much the prepared picture was kept smaller than its tile.
    double FOutputShrink = 1;
};

} // namespace opv

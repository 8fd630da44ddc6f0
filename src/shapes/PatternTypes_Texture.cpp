/*
 * Fills an area with a repeated picture, working in stages kept as members: the loaded picture, a
 * prepared copy that is re-coloured and scaled, and a GDI+ brush built from that copy. Draw calls
 * MakeOutput and then MakeBrush, and each builds its stage only when it is absent. Setters
 * therefore just drop the stages their value goes into: colour and tile size drop the copy and the
 * brush, while offset, angle and mirroring drop the brush alone. Read and Write handle the fields
 * by position, so their order must change together.
 */
#include "shapes/PatternTypes_Texture.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GPBmpStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "shapes/PatternTypes_Shared.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Clone hands back the base image type, so the result is cast and its ownership moved to a bitmap
// pointer. A clone that is not a bitmap is freed and gives null, as a null input does.
std::unique_ptr<TGPBitmap> TextureCopy(TGPBitmap *Bitmap)
{
    if (!Bitmap)
        return nullptr;
    std::unique_ptr<TGPImage> copy = Bitmap->Clone();
    if (auto *bitmap = dynamic_cast<TGPBitmap *>(copy.get())) {
        // Released only once the cast has succeeded; both pointers would otherwise own the same
        // object.
        copy.release();
        return std::unique_ptr<TGPBitmap>(bitmap);
    }
    return nullptr;
}

// A picture with pixels to repeat; a file that did not decode has none.
bool TextureUsable(TGPBitmap *Bitmap)
{
    return Bitmap && Bitmap->GetWidth() > 0 && Bitmap->GetHeight() > 0;
}

std::unique_ptr<TGPBitmap> TextureRead(TReader &Reader)
{
    // A false flag stands alone, with no picture value after it, so nothing more may be read here.
    if (!Reader.ReadBoolean())
        return nullptr;
    // A present picture that is not a picture value leaves the rest of the stream unreadable.
    if (Reader.NextValue() != vaBinary)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return ReadBitmapBinary(Reader);
}

void TextureWrite(TWriter &Writer, TGPBitmap *Bitmap)
{
    Writer.WriteBoolean(Bitmap != nullptr);
    if (!Bitmap)
        return;
    // A picture made in memory has no file format of its own, and its own format would write no
    // picture after the flag that announces one: it goes as PNG, which keeps every pixel.
    const TPictureKind kind = DetectPictureKind(Bitmap);
    WriteBitmapBinaryAs(Writer, Bitmap, kind == pkDetect ? pkPng : kind);
}

uint8_t TextureByte(TReader &Reader)
{
    // The range is tested before narrowing, because a stored 256 would otherwise turn into 0
    // unnoticed.
    const int32_t value = Reader.ReadInteger();
    if (value < 0 || value > 255)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return uint8_t(value);
}

} // namespace

TPatternTexture::TPatternTexture()
    : TPatternBasic(ptTexturen, false)
    , FColorMatrix(std::make_unique<TGPColorMatrix>())
{
    Load(DefaultTextureFile());
}

TPatternTexture::TPatternTexture(TReader &Reader)
    : TPatternBasic(ptTexturen, false)
    , FColorMatrix(std::make_unique<TGPColorMatrix>())
{
    // During construction this call resolves to this class's own Read, even when a derived object
    // is being built.
    Read(Reader);
}

// A source of another pattern kind gives the default texture, with nothing taken from it. The
// brush is not copied, since the next Draw builds one from the copied picture.
TPatternTexture::TPatternTexture(const TPatternBasic &Source)
    : TPatternBasic(ptTexturen, false)
    , FColorMatrix(std::make_unique<TGPColorMatrix>())
{
    const auto *texture = dynamic_cast<const TPatternTexture *>(&Source);
    if (!texture) {
        Load(DefaultTextureFile());
        return;
    }
    AssignBase(Source);
    FTextureFile = texture->FTextureFile;
    FBmpTextureOrg = TextureCopy(texture->FBmpTextureOrg.get());
    FBmpTextureOut = TextureCopy(texture->FBmpTextureOut.get());
    // Belongs to the prepared picture copied above: MakeBrush enlarges by its inverse, so the two
    // must travel together.
    FOutputShrink = texture->FOutputShrink;
    FTextFaerben = texture->FTextFaerben;
    FTextHue = texture->FTextHue;
    FTextSat = texture->FTextSat;
    FTextBri = texture->FTextBri;
    FTileSize = texture->FTileSize;
    FOffsetX = texture->FOffsetX;
    FOffsetY = texture->FOffsetY;
    FAngle = texture->FAngle;
    FWrapMode = texture->FWrapMode;
}

TPatternTexture::~TPatternTexture() = default;

QString TPatternTexture::DefaultTextureFile()
{
    return TexturesFolder() + QStringLiteral("Faltenwurf hell.jpg");
}

void TPatternTexture::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    FTextureFile = Reader.ReadString();
    FBmpTextureOrg = TextureRead(Reader);
    FBmpTextureOut = TextureRead(Reader);
    // A prepared picture from the stream is taken at its own size.
    FOutputShrink = 1;
    // The old brush shows the replaced picture, and MakeBrush would keep it if it were still set.
    FTextureBrush.reset();
    FTextFaerben = Reader.ReadBoolean();
    FTextHue = Reader.ReadInteger();
    FTextSat = TextureByte(Reader);
    FTextBri = TextureByte(Reader);
    FTileSize = float(Reader.ReadFloat());
    FOffsetX = float(Reader.ReadFloat());
    FOffsetY = float(Reader.ReadFloat());
    FAngle = float(Reader.ReadFloat());
    FWrapMode = ReadOrdinal(Reader, WrapModeClamp);
}

void TPatternTexture::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteString(FTextureFile);
    TextureWrite(Writer, FBmpTextureOrg.get());
    TextureWrite(Writer, FBmpTextureOut.get());
    Writer.WriteBoolean(FTextFaerben);
    Writer.WriteInteger(FTextHue);
    Writer.WriteInteger(int32_t(FTextSat));
    Writer.WriteInteger(int32_t(FTextBri));
    Writer.WriteFloat(FTileSize);
    Writer.WriteFloat(FOffsetX);
    Writer.WriteFloat(FOffsetY);
    Writer.WriteFloat(FAngle);
    Writer.WriteInteger(int32_t(FWrapMode));
}

void TPatternTexture::Load(const QString &FileName)
{
    FTextureBrush.reset();
    FBmpTextureOrg.reset();
    FBmpTextureOut.reset();
    // Set before the file is opened, so the new name stays even when no picture can be loaded.
    FTextureFile = FileName;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Through the stream, so that the picture keeps its file and is stored as it came.
    FBmpTextureOrg = StreamToGPBitmap(&file, soReference);
    // Decoding can return an object that carries an error status; it is dropped so that it counts
    // as no picture.
    if (FBmpTextureOrg && FBmpTextureOrg->GetLastStatus() != Ok)
        FBmpTextureOrg.reset();
}

void TPatternTexture::SetTextureFile(const QString &Value)
{
    if (Value == FTextureFile)
        return;
    // An empty name keeps the old one but no picture.
    if (Value.isEmpty())
        FBmpTextureOrg.reset();
    else
        Load(Value);
    // Needed for the empty name, as Load has already dropped both stages itself.
    DropOutput();
}

// The brush has to go with the picture. If it stayed, MakeBrush would return early and Draw would
// go on painting the old tile.
void TPatternTexture::DropOutput()
{
    FBmpTextureOut.reset();
    FTextureBrush.reset();
}

void TPatternTexture::SetTextFaerben(bool Value)
{
    if (Value == FTextFaerben)
        return;
    FTextFaerben = Value;
    DropOutput();
}

void TPatternTexture::SetTextHue(int32_t Value)
{
    if (Value == FTextHue)
        return;
    FTextHue = Value;
    DropOutput();
}

void TPatternTexture::SetTextSat(uint8_t Value)
{
    if (Value == FTextSat)
        return;
    FTextSat = Value;
    DropOutput();
}

void TPatternTexture::SetTextBri(uint8_t Value)
{
    if (Value == FTextBri)
        return;
    FTextBri = Value;
    DropOutput();
}

// The size is worked into the prepared picture's pixels, so a new brush alone would not show the
// change.
void TPatternTexture::SetTileSize(float Value)
{
    if (Value == FTileSize)
        return;
    FTileSize = Value;
    DropOutput();
}

// The offset exists only in the brush transform, so the costlier prepared picture is kept.
void TPatternTexture::SetOffsetX(float Value)
{
    if (Value == FOffsetX)
        return;
    FOffsetX = Value;
    FTextureBrush.reset();
}

void TPatternTexture::SetOffsetY(float Value)
{
    if (Value == FOffsetY)
        return;
    FOffsetY = Value;
    FTextureBrush.reset();
}

void TPatternTexture::SetAngle(float Value)
{
    if (Value == FAngle)
        return;
    FAngle = Value;
    FTextureBrush.reset();
}

void TPatternTexture::SetTileFlipX(bool Value)
{
    // Clamping has no tiles to mirror and stays as it is.
    if (FWrapMode != WrapModeClamp && Value != TileFlipX()) {
        // One mode value holds both mirror directions, and the test above leaves two possible
        // modes per branch. Switching X on turns Tile into FlipX and FlipY into FlipXY, so the Y
        // setting survives.
        if (Value)
            FWrapMode = FWrapMode == WrapModeTile ? WrapModeTileFlipX : WrapModeTileFlipXY;
        else
            FWrapMode = FWrapMode == WrapModeTileFlipX ? WrapModeTile : WrapModeTileFlipY;
    }
    FTextureBrush.reset();
}

void TPatternTexture::SetTileFlipY(bool Value)
{
    if (FWrapMode != WrapModeClamp && Value != TileFlipY()) {
        if (Value)
            FWrapMode = FWrapMode == WrapModeTile ? WrapModeTileFlipY : WrapModeTileFlipXY;
        else
            FWrapMode = FWrapMode == WrapModeTileFlipY ? WrapModeTile : WrapModeTileFlipX;
    }
    FTextureBrush.reset();
}

void TPatternTexture::MakeOutput()
{
    if (FBmpTextureOut || !TextureUsable(FBmpTextureOrg.get()))
        return;
    TGPBitmap *source = FBmpTextureOrg.get();
    // Declared outside the branch because source may point to it until the final CreateBitmap.
    std::unique_ptr<TGPBitmap> grey;
    if (FTextFaerben) {
        FColorMatrix->Reset();
        FColorMatrix->GrayScale(true);
        grey = FColorMatrix->CreateBitmap(source, PixelFormat32bppARGB);
        FColorMatrix->Reset();
        // Tinting is a second pass over the grey picture. Above 100, saturation follows from
        // brightness instead of FTextSat: 150 gives Brightness(0.5) and saturation 50, and from
        // 200 upwards saturation is 0.
        if (FTextBri > 100) {
            FColorMatrix->Brightness(float(FTextBri - 100) / 100.0f);
            FColorMatrix->Coloring(FTextHue, uint8_t(std::max(0, 200 - int32_t(FTextBri))), 100);
        } else {
            FColorMatrix->Brightness(0);
            FColorMatrix->Coloring(FTextHue, FTextSat, FTextBri);
        }
        source = grey.get();
    } else {
        // The matrix outlives the call and may still hold the tint of an earlier one.
        FColorMatrix->Reset();
    }
    FOutputShrink = 1;
    if (FTileSize == 1) {
        FBmpTextureOut = FColorMatrix->CreateBitmap(source, PixelFormat32bppARGB);
        return;
    }
    // A tile of no size shows nothing; a tile too large to keep is kept coarser.
    if (!(FTileSize > 0) || !std::isfinite(FTileSize))
        return;
    // NaN has been turned away too, as it fails the greater-than test. Rounding up keeps at least
    // one pixel per side.
    double width = std::ceil(double(source->GetWidth()) * FTileSize);
    double height = std::ceil(double(source->GetHeight()) * FTileSize);
    if (width * height > double(MaxTexturePixels)) {
        // The root spreads the reduction over both sides. A 1024 x 1024 picture at tile size 4
        // needs 4096 x 4096, four times the limit, so the factor is 0.5 and 2048 x 2048 is kept.
        FOutputShrink = std::sqrt(double(MaxTexturePixels) / (width * height));
        width = std::max(1.0, std::floor(width * FOutputShrink));
        height = std::max(1.0, std::floor(height * FOutputShrink));
    }
    FBmpTextureOut
        = FColorMatrix->CreateBitmap(source, int32_t(width), int32_t(height), PixelFormat32bppARGB);
}

void TPatternTexture::MakeBrush()
{
    if (FTextureBrush || !TextureUsable(FBmpTextureOut.get()))
        return;
    // Each transform below is prepended, so the last one added acts first: the tile is enlarged,
    // then shifted, then turned. The offset thus runs along the turned axes and is not multiplied
    // by the enlargement.
    auto brush = std::make_unique<TGPTextureBrush>(FBmpTextureOut.get(), FWrapMode);
    if (FAngle != 0)
        brush->RotateTransform(-FAngle, MatrixOrderPrepend);
    if (FOffsetX != 0 || FOffsetY != 0)
        brush->TranslateTransform(FOffsetX, FOffsetY, MatrixOrderPrepend);
    // Undoes the reduction made in MakeOutput: a factor of 0.5 scales the brush by 2, giving the
    // tile its requested size.
    if (FOutputShrink != 1)
        brush->ScaleTransform(float(1 / FOutputShrink), float(1 / FOutputShrink),
                              MatrixOrderPrepend);
    FTextureBrush = std::move(brush);
}

void TPatternTexture::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!TextureUsable(FBmpTextureOrg.get()))
        return;
    // The order matters, since MakeBrush does nothing without the prepared picture.
    MakeOutput();
    MakeBrush();
    // Reached without a brush when, for example, the tile size is zero or not finite.
    if (!FTextureBrush)
        return;
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetSmoothingMode(SmoothingModeDefault);
    Graphics->FillRectangle(FTextureBrush.get(), OutRect);
}

} // namespace opv

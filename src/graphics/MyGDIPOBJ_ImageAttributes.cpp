// Image attributes: colour adjustments kept per kind of drawing and applied by our own pixel pass.
#include "graphics/MyGDIPOBJ_Image.h"
#include "graphics/MyGDIPOBJ_ImageNative.h"

#include <QFileInfo>
#include <QHash>

#include <array>
#include <cmath>

namespace opv {

namespace {

struct TAdjustments
{
    bool Touched = false; // any setting made: the default kind no longer stands in
    bool NoOp = false;
    bool MatrixEnabled = false;
    ColorMatrix Matrix;
    ColorMatrix GrayMatrix;
    ColorMatrixFlags MatrixFlags = ColorMatrixFlagsDefault;
    bool ThresholdEnabled = false;
    float Threshold = 0;
    bool GammaEnabled = false;
    float Gamma = 1;
    bool KeyEnabled = false;
    ARGB KeyLow = 0;
    ARGB KeyHigh = 0;
    bool ChannelEnabled = false;
    ColorChannelFlags Channel = ColorChannelFlagsC;
    bool ProfileEnabled = false;
    QString Profile;
    bool RemapEnabled = false;
    std::vector<ColorMap> Remap;

    bool ChangesPixels() const
    {
        return !NoOp
            && (MatrixEnabled || ThresholdEnabled || GammaEnabled || KeyEnabled || ChannelEnabled
                || RemapEnabled);
    }
};

ColorMatrix IdentityMatrix()
{
    ColorMatrix matrix;
    for (int index = 0; index < 5; ++index)
        matrix.m[index][index] = 1;
    return matrix;
}

bool ValidType(ColorAdjustType type)
{
    return type >= ColorAdjustTypeDefault && type < ColorAdjustTypeCount;
}

uint8_t ClampByte(float value)
{
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return uint8_t(std::nearbyint(value));
}

// The adjustments of one kind, prepared for a pixel pass: tables where a channel depends only on
// itself, products of the matrix for the general case.
class TPixelPass
{
public:
    explicit TPixelPass(const TAdjustments &adjustments)
        : FAdjust(adjustments)
    {
        if (FAdjust.RemapEnabled)
            for (const ColorMap &entry : FAdjust.Remap)
                FRemap.insert(entry.oldColor, entry.newColor);
        if (FAdjust.MatrixEnabled) {
            PrepareMatrix(FAdjust.Matrix, FColor);
            if (FAdjust.MatrixFlags == ColorMatrixFlagsAltGray)
                PrepareMatrix(FAdjust.GrayMatrix, FGray);
        }
        for (int value = 0; value < 256; ++value) {
            float result = float(value);
            if (FAdjust.ThresholdEnabled)
                result = result > FAdjust.Threshold * 255.0f ? 255.0f : 0.0f;
            if (FAdjust.GammaEnabled)
                result = float(std::pow(result / 255.0, double(FAdjust.Gamma)) * 255.0);
            FTone[size_t(value)] = ClampByte(result);
        }
        FToneUsed = FAdjust.ThresholdEnabled || FAdjust.GammaEnabled;
    }

    ARGB Apply(ARGB color) const
    {
        if (FAdjust.KeyEnabled) {
            const auto inside = [&](int shift) {
                const uint32_t value = (color >> shift) & 0xFF;
                return value >= ((FAdjust.KeyLow >> shift) & 0xFF)
                    && value <= ((FAdjust.KeyHigh >> shift) & 0xFF);
            };
            if (inside(16) && inside(8) && inside(0))
                return 0;
        }
        if (!FRemap.isEmpty()) {
            const auto found = FRemap.constFind(color);
            if (found != FRemap.constEnd())
                color = found.value();
        }
        uint32_t red = (color >> 16) & 0xFF;
        uint32_t green = (color >> 8) & 0xFF;
        uint32_t blue = color & 0xFF;
        uint32_t alpha = color >> 24;
        if (FAdjust.MatrixEnabled) {
            const bool gray = red == green && green == blue;
            const TMatrixTables *tables = &FColor;
            if (gray && FAdjust.MatrixFlags == ColorMatrixFlagsSkipGrays)
                tables = nullptr;
            else if (gray && FAdjust.MatrixFlags == ColorMatrixFlagsAltGray)
                tables = &FGray;
            if (tables) {
                const uint32_t in[4] = {red, green, blue, alpha};
                uint8_t out[4];
                for (int column = 0; column < 4; ++column) {
                    float sum = tables->Offset[size_t(column)];
                    for (int row = 0; row < 4; ++row)
                        sum += tables->Products[size_t(row)][size_t(column)][in[row]];
                    out[column] = ClampByte(sum);
                }
                red = out[0];
                green = out[1];
                blue = out[2];
                alpha = out[3];
            }
        }
        if (FToneUsed) {
            red = FTone[red];
            green = FTone[green];
            blue = FTone[blue];
        }
        if (FAdjust.ChannelEnabled) {
            const uint32_t cyan = 255 - red;
            const uint32_t magenta = 255 - green;
            const uint32_t yellow = 255 - blue;
            const uint32_t black = std::min({cyan, magenta, yellow});
            uint32_t ink = black;
            switch (FAdjust.Channel) {
            case ColorChannelFlagsC:
                ink = cyan - black;
                break;
            case ColorChannelFlagsM:
                ink = magenta - black;
                break;
            case ColorChannelFlagsY:
                ink = yellow - black;
                break;
            default:
                break;
            }
            red = green = blue = 255 - ink;
        }
        return alpha << 24 | red << 16 | green << 8 | blue;
    }

private:
    struct TMatrixTables
    {
        std::array<std::array<std::array<float, 256>, 4>, 4> Products {};
        std::array<float, 4> Offset {};
    };

    static void PrepareMatrix(const ColorMatrix &matrix, TMatrixTables &tables)
    {
        for (size_t row = 0; row < 4; ++row)
            for (size_t column = 0; column < 4; ++column)
                for (size_t value = 0; value < 256; ++value)
                    tables.Products[row][column][value] = matrix.m[row][column] * float(value);
        for (size_t column = 0; column < 4; ++column)
            tables.Offset[column] = matrix.m[4][column] * 255.0f;
    }

    const TAdjustments &FAdjust;
    QHash<ARGB, ARGB> FRemap;
    TMatrixTables FColor;
    TMatrixTables FGray;
    std::array<uint8_t, 256> FTone {};
    bool FToneUsed = false;
};

} // namespace

struct TGPNativeImageAttributes
{
    std::array<TAdjustments, ColorAdjustTypeCount> Kinds;
    WrapMode Wrap = WrapModeClamp;
    ARGB WrapColor = 0xFF000000;
    bool Clamp = false;

    const TAdjustments &Effective(ColorAdjustType type) const
    {
        if (ValidType(type) && Kinds[size_t(type)].Touched)
            return Kinds[size_t(type)];
        return Kinds[ColorAdjustTypeDefault];
    }
};

TGPImageAttributes::TGPImageAttributes()
    : nativeImageAttr(std::make_unique<TGPNativeImageAttributes>())
{
}

TGPImageAttributes::TGPImageAttributes(std::unique_ptr<TGPNativeImageAttributes> attributes,
                                       Status status)
    : nativeImageAttr(std::move(attributes))
{
    lastResult = status;
}

TGPImageAttributes::~TGPImageAttributes() = default;

std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone()
{
    auto copy
        = nativeImageAttr ? std::make_unique<TGPNativeImageAttributes>(*nativeImageAttr) : nullptr;
    return std::unique_ptr<TGPImageAttributes>(new TGPImageAttributes(std::move(copy), lastResult));
}

#define OPV_KIND_OR_FAIL(type)                                                                     \
    if (!nativeImageAttr || !ValidType(type))                                                      \
        return SetStatus(InvalidParameter);                                                        \
    TAdjustments &kind = nativeImageAttr->Kinds[size_t(type)];                                     \
    kind.Touched = true;

Status TGPImageAttributes::SetToIdentity(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.MatrixEnabled = true;
    kind.Matrix = IdentityMatrix();
    kind.MatrixFlags = ColorMatrixFlagsDefault;
    return Ok;
}

Status TGPImageAttributes::Reset(ColorAdjustType type_)
{
    if (!nativeImageAttr || !ValidType(type_))
        return SetStatus(InvalidParameter);
    nativeImageAttr->Kinds[size_t(type_)] = TAdjustments();
    return Ok;
}

Status TGPImageAttributes::SetColorMatrix(const ColorMatrix &colorMatrix,
                                          ColorMatrixFlags mode,
                                          ColorAdjustType type_)
{
    // The alternative grey matrix needs a grey matrix.
    if (mode != ColorMatrixFlagsDefault && mode != ColorMatrixFlagsSkipGrays)
        return SetStatus(InvalidParameter);
    OPV_KIND_OR_FAIL(type_)
    kind.MatrixEnabled = true;
    kind.Matrix = colorMatrix;
    kind.MatrixFlags = mode;
    return Ok;
}

Status TGPImageAttributes::ClearColorMatrix(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.MatrixEnabled = false;
    kind.MatrixFlags = ColorMatrixFlagsDefault;
    return Ok;
}

Status TGPImageAttributes::SetColorMatrices(const ColorMatrix &colorMatrix,
                                            const ColorMatrix &grayMatrix,
                                            ColorMatrixFlags mode,
                                            ColorAdjustType type_)
{
    if (mode < ColorMatrixFlagsDefault || mode > ColorMatrixFlagsAltGray)
        return SetStatus(InvalidParameter);
    OPV_KIND_OR_FAIL(type_)
    kind.MatrixEnabled = true;
    kind.Matrix = colorMatrix;
    kind.GrayMatrix = grayMatrix;
    kind.MatrixFlags = mode;
    return Ok;
}

Status TGPImageAttributes::ClearColorMatrices(ColorAdjustType type_)
{
    return ClearColorMatrix(type_);
}

Status TGPImageAttributes::SetThreshold(float threshold, ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.ThresholdEnabled = true;
    kind.Threshold = threshold;
    return Ok;
}

Status TGPImageAttributes::ClearThreshold(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.ThresholdEnabled = false;
    kind.Threshold = 0;
    return Ok;
}

Status TGPImageAttributes::SetGamma(float gamma, ColorAdjustType type_)
{
    if (!(gamma > 0))
        return SetStatus(InvalidParameter);
    OPV_KIND_OR_FAIL(type_)
    kind.GammaEnabled = true;
    kind.Gamma = gamma;
    return Ok;
}

Status TGPImageAttributes::ClearGamma(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.GammaEnabled = false;
    kind.Gamma = 1;
    return Ok;
}

Status TGPImageAttributes::SetNoOp(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.NoOp = true;
    return Ok;
}

Status TGPImageAttributes::ClearNoOp(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.NoOp = false;
    return Ok;
}

Status TGPImageAttributes::SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.KeyEnabled = true;
    kind.KeyLow = colorLow;
    kind.KeyHigh = colorHigh;
    return Ok;
}

Status TGPImageAttributes::ClearColorKey(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.KeyEnabled = false;
    kind.KeyLow = 0;
    kind.KeyHigh = 0;
    return Ok;
}

Status TGPImageAttributes::SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type_)
{
    if (channelFlags < ColorChannelFlagsC || channelFlags >= ColorChannelFlagsLast)
        return SetStatus(InvalidParameter);
    OPV_KIND_OR_FAIL(type_)
    kind.ChannelEnabled = true;
    kind.Channel = channelFlags;
    return Ok;
}

Status TGPImageAttributes::ClearOutputChannel(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.ChannelEnabled = false;
    return Ok;
}

Status TGPImageAttributes::SetOutputChannelColorProfile(const QString &colorProfileFilename,
                                                        ColorAdjustType type_)
{
    if (colorProfileFilename.isEmpty())
        return SetStatus(InvalidParameter);
    if (!QFileInfo::exists(colorProfileFilename))
        return SetStatus(Win32Error);
    OPV_KIND_OR_FAIL(type_)
    kind.ProfileEnabled = true;
    kind.Profile = colorProfileFilename;
    return Ok;
}

Status TGPImageAttributes::ClearOutputChannelColorProfile(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.ProfileEnabled = false;
    kind.Profile.clear();
    return Ok;
}

Status
TGPImageAttributes::SetRemapTable(uint32_t mapSize, const ColorMap *map, ColorAdjustType type_)
{
    if (mapSize == 0 || !map)
        return SetStatus(InvalidParameter);
    OPV_KIND_OR_FAIL(type_)
    kind.RemapEnabled = true;
    kind.Remap.assign(map, map + mapSize);
    return Ok;
}

Status TGPImageAttributes::ClearRemapTable(ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.RemapEnabled = false;
    kind.Remap.clear();
    return Ok;
}

#undef OPV_KIND_OR_FAIL

Status TGPImageAttributes::SetBrushRemapTable(uint32_t mapSize, const ColorMap *map)
{
    return SetRemapTable(mapSize, map, ColorAdjustTypeBrush);
}

Status TGPImageAttributes::ClearBrushRemapTable()
{
    return ClearRemapTable(ColorAdjustTypeBrush);
}

Status TGPImageAttributes::SetWrapMode(WrapMode wrap, ARGB color, bool clamp)
{
    if (!nativeImageAttr || wrap < WrapModeTile || wrap > WrapModeClamp)
        return SetStatus(InvalidParameter);
    nativeImageAttr->Wrap = wrap;
    nativeImageAttr->WrapColor = color;
    nativeImageAttr->Clamp = clamp;
    return Ok;
}

Status TGPImageAttributes::GetAdjustedPalette(ColorPalette *colorPalette,
                                              ColorAdjustType colorAdjustType)
{
    if (!nativeImageAttr || !colorPalette || !ValidType(colorAdjustType)
        || colorPalette->Entries.empty())
        return SetStatus(InvalidParameter);
    for (ARGB &entry : colorPalette->Entries)
        entry = ApplyToColor(entry, colorAdjustType);
    return Ok;
}

bool TGPImageAttributes::Adjusts(ColorAdjustType type) const
{
    return nativeImageAttr && nativeImageAttr->Effective(type).ChangesPixels();
}

ARGB TGPImageAttributes::ApplyToColor(ARGB color, ColorAdjustType type) const
{
    if (!Adjusts(type))
        return color;
    const TPixelPass pass(nativeImageAttr->Effective(type));
    return pass.Apply(color);
}

QImage TGPImageAttributes::Apply(const QImage &source, ColorAdjustType type) const
{
    if (source.isNull() || !Adjusts(type))
        return source;
    const TPixelPass pass(nativeImageAttr->Effective(type));
    QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return source;
    // Runs of equal pixels are common in drawings: reuse the last result.
    ARGB lastIn = 0;
    ARGB lastOut = pass.Apply(0);
    for (int y = 0; y < pixels.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (row[x] != lastIn) {
                lastIn = row[x];
                lastOut = pass.Apply(lastIn);
            }
            row[x] = lastOut;
        }
    }
    return pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

WrapMode TGPImageAttributes::GetWrapMode() const
{
    return nativeImageAttr ? nativeImageAttr->Wrap : WrapModeClamp;
}

ARGB TGPImageAttributes::GetWrapColor() const
{
    return nativeImageAttr ? nativeImageAttr->WrapColor : 0xFF000000;
}

bool TGPImageAttributes::GetWrapClamp() const
{
    return nativeImageAttr && nativeImageAttr->Clamp;
}

} // namespace opv

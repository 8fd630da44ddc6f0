// Image attributes: colour adjustments kept per kind of drawing and applied by our own pixel pass.
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_ImageNative.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace opv {

// One kind's settings; held by the native attributes, so outside the file's anonymous namespace.
struct TImageAdjustments
{
    bool Touched = false; // any setting made: the default kind no longer stands in
    // Masks the other settings without erasing them: ChangesPixels answers false while it is set,
    // and ClearNoOp brings the stored settings back into effect.
    bool NoOp = false;
    bool MatrixEnabled = false;
    // ClearColorMatrix leaves the old numbers here, so MatrixEnabled has to be tested before this
    // is read.
    ColorMatrix Matrix;
    ColorMatrix GrayMatrix;
    ColorMatrixFlags MatrixFlags = ColorMatrixFlagsDefault;
    bool ThresholdEnabled = false;
    // A fraction of the channel range: the pixel pass multiplies it by 255, so 0.5 puts the cut at
    // 127.5.
    float Threshold = 0;
    bool GammaEnabled = false;
    float Gamma = 1;
    bool KeyEnabled = false;
    // Both bounds belong to the range and are compared channel by channel for red, green and blue,
    // not as whole numbers; their alpha bytes are ignored.
    ARGB KeyLow = 0;
    ARGB KeyHigh = 0;
    bool ChannelEnabled = false;
    ColorChannelFlags Channel = ColorChannelFlagsC;
    bool ProfileEnabled = false;
    QString Profile;
    bool RemapEnabled = false;
    std::vector<ColorMap> Remap;

    // Looks at the enabled flags, not at the values: an identity matrix set by SetToIdentity still
    // counts as a change and sends the picture through the pixel pass.
    bool ChangesPixels() const
    {
        return !NoOp
            && (MatrixEnabled || ThresholdEnabled || GammaEnabled || KeyEnabled || ChannelEnabled
                || RemapEnabled);
    }
};

namespace {

ColorMatrix IdentityMatrix()
{
    ColorMatrix matrix;
    for (int index = 0; index < 5; ++index)
        matrix.m[index][index] = 1;
    return matrix;
}

// Guards the indexing of Kinds, which has ColorAdjustTypeCount entries, so it has to run before a
// type is cast to size_t.
bool ValidType(ColorAdjustType type)
{
    return type >= ColorAdjustTypeDefault && type < ColorAdjustTypeCount;
}

uint8_t ClampByte(float value)
{
    // Written as a negated comparison so that a value that is not a number also lands here and
    // gives 0.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    // Both ends are cut off by now, so the cast fits a byte. In the default rounding mode ties go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return uint8_t(std::nearbyint(value));
}

// Qt's own conversions between premultiplied and straight alpha, taken once for every channel value
// and alpha: they work channel by channel, so the pixel pass can convert on the fly and still give
// exactly what converting the whole picture before and after gave.
struct TAlphaTables
{
    std::array<std::array<uint8_t, 256>, 256> Straight {}; // [alpha][premultiplied value]
    std::array<std::array<uint8_t, 256>, 256> Premultiplied {}; // [alpha][straight value]
};

// The tables are built on the first call and kept; a function's static is initialised once even
// when several threads arrive together.
const TAlphaTables &AlphaTables()
{
    static const TAlphaTables tables = [] {
        TAlphaTables result;
        // One row per alpha and one column per channel value, so converting this single picture
        // covers every pair.
        QImage probe(256, 256, QImage::Format_ARGB32_Premultiplied);
        for (int alpha = 0; alpha < 256; ++alpha) {
            auto *row = reinterpret_cast<QRgb *>(probe.scanLine(alpha));
            // The multiplication repeats the value in red, green and blue, which lets the low byte
            // stand for each channel later. Row 128, column 64 holds 0x80404040. Values above
            // their alpha are filled in too, so a lookup finds an entry for any byte.
            for (int value = 0; value < 256; ++value)
                row[value] = uint32_t(alpha) << 24 | uint32_t(value) * 0x010101u;
        }
        QImage straight = probe.convertToFormat(QImage::Format_ARGB32);
        QImage asStraight = probe.copy();
        // Relabels the same bits as straight alpha without converting them, so the next conversion
        // measures the opposite direction from the same probe values.
        asStraight.reinterpretAsFormat(QImage::Format_ARGB32);
        const QImage premultiplied
            = asStraight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int alpha = 0; alpha < 256; ++alpha) {
            const auto *down = reinterpret_cast<const QRgb *>(straight.constScanLine(alpha));
            const auto *up = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(alpha));
            for (int value = 0; value < 256; ++value) {
                result.Straight[size_t(alpha)][size_t(value)] = uint8_t(down[value]);
                result.Premultiplied[size_t(alpha)][size_t(value)] = uint8_t(up[value]);
            }
        }
        return result;
    }();
    return tables;
}

// The matrix of one pass, kept as float rows: each product and the order of the sums are those of
// the plain rule (offset, then the red, green, blue and alpha rows), so the vector form rounds
// alike. The columns are stored in the byte order of a pixel in memory: blue, green, red, alpha.
struct TMatrixRows
{
    // The aligned loads in Transform need both arrays on 16-byte boundaries; without alignas they
    // could fault.
    alignas(16) float Rows[4][4] {};
    alignas(16) float Offset[4] {};

    void Prepare(const ColorMatrix &matrix)
    {
        // Lane 0 is blue and takes matrix column 2, lane 2 is red and takes column 0. The rows
        // keep the matrix order, red first. The fifth column is not read.
        static constexpr size_t KColumnOfLane[4] = {2, 1, 0, 3};
        for (size_t row = 0; row < 4; ++row)
            for (size_t lane = 0; lane < 4; ++lane)
                Rows[row][lane] = matrix.m[row][KColumnOfLane[lane]];
        // Offsets are fractions of the full range while the channels run from 0 to 255, so an
        // offset of 0.2 becomes 51.
        for (size_t lane = 0; lane < 4; ++lane)
            Offset[lane] = matrix.m[4][KColumnOfLane[lane]] * 255.0f;
    }

#if defined(__SSE2__)
    // sum + row * in, the product rounded on its own as in the plain rule: the empty statement
    // keeps a compiler targeting fused multiply-add from merging the two steps.
    static __m128 AddProduct(__m128 sum, const float *row, __m128 in)
    {
        __m128 product = _mm_mul_ps(_mm_load_ps(row), in);
#if defined(__GNUC__)
        __asm__("" : "+x"(product));
#endif
        return _mm_add_ps(sum, product);
    }
#endif

    // A straight colour through the matrix, each channel clamped to 0..255 and rounded to the
    // nearest, ties to even; a sum that is not a number gives 0.
    ARGB Transform(ARGB color) const
    {
#if defined(__SSE2__)
        // Interleaving with zero widens the four bytes to 16 and then 32 bits, the form the
        // conversion to float takes.
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_cvtsi32_si128(int(color));
        const __m128 in = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
        // Lanes of in: blue, green, red, alpha.
        __m128 sum = _mm_load_ps(Offset);
        // Each shuffle spreads one input channel over all four lanes: 0xAA picks lane 2 (red),
        // 0x55 green, 0x00 blue and 0xFF alpha, matching rows 0 to 3. Keep the order of the sums,
        // as another order can round differently.
        sum = AddProduct(sum, Rows[0], _mm_shuffle_ps(in, in, 0xAA));
        sum = AddProduct(sum, Rows[1], _mm_shuffle_ps(in, in, 0x55));
        sum = AddProduct(sum, Rows[2], _mm_shuffle_ps(in, in, 0x00));
        sum = AddProduct(sum, Rows[3], _mm_shuffle_ps(in, in, 0xFF));
        // max returns its second operand for a NaN, min caps the top; the conversion rounds to
        // the nearest, ties to even, as nearbyint does.
        sum = _mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), _mm_set1_ps(255.0f));
        // The lanes already lie within 0..255, so the saturating packs merely narrow them, and the
        // low four bytes come out in pixel order.
        const __m128i words = _mm_packs_epi32(_mm_cvtps_epi32(sum), zero);
        return ARGB(_mm_cvtsi128_si32(_mm_packus_epi16(words, zero)));
#else
        const float in[4] = {float(color & 0xFF), float((color >> 8) & 0xFF),
                             float((color >> 16) & 0xFF), float(color >> 24)};
        // The input is held in lane order and the rows in matrix order: row 0 multiplies red,
        // which sits in lane 2.
        static constexpr size_t KLaneOfRow[4] = {2, 1, 0, 3};
        ARGB result = 0;
        for (size_t lane = 0; lane < 4; ++lane) {
            float sum = Offset[lane];
            for (size_t row = 0; row < 4; ++row) {
                // Rounded on its own, as the plain rule does; never fused with the sum.
                const volatile float product = Rows[row][lane] * in[KLaneOfRow[row]];
                sum += product;
            }
            // Lane 0 goes to the lowest byte; ClampByte applies the same limits, rounding and
            // not-a-number rule as the vector branch.
            result |= ARGB(ClampByte(sum)) << (8 * lane);
        }
        return result;
#endif
    }
};

// The adjustments of one kind, prepared for a pixel pass: a table where a channel depends only on
// itself, the matrix rows for the general case.
class TPixelPass
{
public:
    // Keeps a reference to the settings, so they have to outlive the pass and stay unchanged while
    // it is in use. The preparation costs 256 table entries, which is why a whole picture shares
    // one pass.
    explicit TPixelPass(const TImageAdjustments &adjustments)
        : FAdjust(adjustments)
    {
        // Inserting replaces an existing key, so when the table lists the same old colour twice
        // the later entry wins.
        if (FAdjust.RemapEnabled)
            for (const ColorMap &entry : FAdjust.Remap)
                FRemap.insert(entry.oldColor, entry.newColor);
        if (FAdjust.MatrixEnabled) {
            FColor.Prepare(FAdjust.Matrix);
            // Alternate grey is the one mode in which Apply reads FGray; in the other modes it
            // stays zero.
            if (FAdjust.MatrixFlags == ColorMatrixFlagsAltGray)
                FGray.Prepare(FAdjust.GrayMatrix);
        }
        // Threshold comes first, then gamma. With a threshold of 0.5 alone, 127 gives 0 and 128
        // gives 255; with a gamma of 2 alone, 128 gives 64. With both, gamma receives just 0 or
        // 255, which a positive exponent leaves as they are.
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

    // Only the colour matrix, for every pixel alike: the sweep can call it directly.
    const TMatrixRows *OnlyMatrix() const
    {
        // Calling the matrix directly equals Apply only while every other step is off. The two
        // grey modes are excluded as well, since they choose the matrix pixel by pixel.
        const bool only = FAdjust.MatrixEnabled && FAdjust.MatrixFlags == ColorMatrixFlagsDefault
            && !FAdjust.KeyEnabled && FRemap.isEmpty() && !FToneUsed && !FAdjust.ChannelEnabled;
        // The pointer leads into this object and is good for as long as the pass lives.
        return only ? &FColor : nullptr;
    }

    // Takes and returns a straight colour. The order is fixed: key, remap, matrix, tone table,
    // output channel, each step working on the result of the one before, so the key tests the
    // original colour and not the remapped one.
    ARGB Apply(ARGB color) const
    {
        if (FAdjust.KeyEnabled) {
            const auto inside = [&](int shift) {
                // Where a channel's low bound lies above its high bound, no value can match.
                const uint32_t value = (color >> shift) & 0xFF;
                return value >= ((FAdjust.KeyLow >> shift) & 0xFF)
                    && value <= ((FAdjust.KeyHigh >> shift) & 0xFF);
            };
            // A keyed colour becomes transparent black and skips the later steps; otherwise a
            // matrix with an alpha offset could make it visible again.
            if (inside(16) && inside(8) && inside(0))
                return 0;
        }
        if (!FRemap.isEmpty()) {
            // The whole value has to match, alpha included: an entry for 0xFFFF0000 leaves a
            // half-transparent red alone.
            const auto found = FRemap.constFind(color);
            if (found != FRemap.constEnd())
                color = found.value();
        }
        if (FAdjust.MatrixEnabled) {
            const uint32_t low = color & 0xFFFFFF;
            // Grey means three equal channels: 0x808080 equals 0x80 * 0x010101, while 0x808081 is
            // compared with 0x818181 and fails.
            const bool gray = low == (low & 0xFF) * 0x010101u;
            const TMatrixRows *rows = &FColor;
            if (gray && FAdjust.MatrixFlags == ColorMatrixFlagsSkipGrays)
                rows = nullptr;
            else if (gray && FAdjust.MatrixFlags == ColorMatrixFlagsAltGray)
                rows = &FGray;
            if (rows)
                color = rows->Transform(color);
        }
        uint32_t red = (color >> 16) & 0xFF;
        uint32_t green = (color >> 8) & 0xFF;
        uint32_t blue = color & 0xFF;
        // Read after the matrix, which may change alpha; the tone table and the output channel
        // leave it alone.
        const uint32_t alpha = color >> 24;
        if (FToneUsed) {
            red = FTone[red];
            green = FTone[green];
            blue = FTone[blue];
        }
        if (FAdjust.ChannelEnabled) {
            // Splits the colour into inks, with black as the part common to all three. Red 200,
            // green 100, blue 50 gives cyan 55, magenta 155, yellow 205, hence black 55 and net
            // inks of 0, 100 and 150.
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
            // The ink is shown as grey, with full ink dark: a net magenta of 100 gives 155 in all
            // three channels, and no ink gives white.
            red = green = blue = 255 - ink;
        }
        return alpha << 24 | red << 16 | green << 8 | blue;
    }

private:
    const TImageAdjustments &FAdjust;
    QHash<ARGB, ARGB> FRemap;
    TMatrixRows FColor;
    TMatrixRows FGray;
    std::array<uint8_t, 256> FTone {};
    bool FToneUsed = false;
};

} // namespace

struct TGPNativeImageAttributes
{
    // Indexed by ColorAdjustType; the entry of the default kind doubles as the fallback in
    // Effective.
    std::array<TImageAdjustments, ColorAdjustTypeCount> Kinds;
    WrapMode Wrap = WrapModeClamp;
    ARGB WrapColor = 0xFF000000;
    bool Clamp = false;

    // The fallback works for a kind as a whole, with no merging: once a kind has a gamma of its
    // own, a matrix set on the default kind no longer reaches it. An invalid type gets the default
    // entry.
    const TImageAdjustments &Effective(ColorAdjustType type) const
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

// Takes over the settings, which may be null: the setters then answer InvalidParameter, nothing is
// adjusted and the wrap getters give their defaults.
TGPImageAttributes::TGPImageAttributes(std::unique_ptr<TGPNativeImageAttributes> attributes,
                                       Status status)
    : nativeImageAttr(std::move(attributes))
{
    lastResult = status;
}

// Defined here because deleting through the unique_ptr needs the complete
// TGPNativeImageAttributes.
TGPImageAttributes::~TGPImageAttributes() = default;

std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone()
{
    // Copies the settings themselves, so later changes to one object do not show in the other.
    // Null settings give a clone with null settings, and the last status goes along.
    auto copy
        = nativeImageAttr ? std::make_unique<TGPNativeImageAttributes>(*nativeImageAttr) : nullptr;
    return std::unique_ptr<TGPImageAttributes>(new TGPImageAttributes(std::move(copy), lastResult));
}

// Returns from the calling method on failure and otherwise declares the local kind. It marks the
// kind as touched even for the Clear methods, so a cleared kind keeps its own settings and does
// not go back to the default ones; Reset does that. Arguments should be checked before it, so that
// a refused call changes nothing.
#define OPV_KIND_OR_FAIL(type)                                                                     \
    if (!nativeImageAttr || !ValidType(type))                                                      \
        return SetStatus(InvalidParameter);                                                        \
    TImageAdjustments &kind = nativeImageAttr->Kinds[size_t(type)];                                \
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
    // Assigning fresh settings also drops Touched, so the kind follows the default kind again.
    // That is why the macro, which would set the flag, is not used here.
    nativeImageAttr->Kinds[size_t(type_)] = TImageAdjustments();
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
    // A grey matrix from an earlier SetColorMatrices may remain stored, but the modes accepted
    // here do not read it.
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
    // Relies on the three modes being consecutive values; the check precedes the macro so that a
    // bad mode leaves the kind untouched.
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
    // Both matrices hang on the one MatrixEnabled flag, so clearing the colour matrix clears the
    // pair.
    return ClearColorMatrix(type_);
}

Status TGPImageAttributes::SetThreshold(float threshold, ColorAdjustType type_)
{
    OPV_KIND_OR_FAIL(type_)
    kind.ThresholdEnabled = true;
    // Any number is accepted: at 1 or more every channel becomes 0, and below 0 every channel
    // becomes 255.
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
    // Also refuses a value that is not a number. An exponent of 0 would turn every channel to 255.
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
    // An empty name and a missing file get different statuses, and both are settled before the
    // kind is marked as touched.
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
    // The entries are copied and replace any former table, so the caller's array is not needed
    // after the call.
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
    // Wrapping is stored once for the object and not per kind, hence no macro; the range test
    // relies on WrapModeTile and WrapModeClamp being the ends of the enumeration.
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
    // Entries are changed in place. Everything that can be refused was checked above, so a palette
    // is not left half adjusted by a failure status.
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
    // Leaves before a pass is built, and also keeps null settings away from the dereference below.
    if (!Adjusts(type))
        return color;
    const TPixelPass pass(nativeImageAttr->Effective(type));
    return pass.Apply(color);
}

// The picture is taken by value, so a caller that moves it in spares a copy. An adjusted picture
// comes back as premultiplied ARGB32, while one with nothing to adjust keeps its own format.
QImage TGPImageAttributes::Apply(QImage source, ColorAdjustType type) const
{
    if (source.isNull() || !Adjusts(type))
        return source;
    const TPixelPass pass(nativeImageAttr->Effective(type));
    const QImage::Format format = source.format();
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    const bool opaque = format == QImage::Format_RGB32;
    // Other formats go to straight ARGB32. The two flags above were taken from the original format
    // and are both false here, so toStraight then passes the pixels through.
    if (!premultiplied && !opaque && format != QImage::Format_ARGB32) {
        QImage straight = source.convertToFormat(QImage::Format_ARGB32);
        if (straight.isNull())
            return source;
        source = std::move(straight);
    }
    // Writing detaches shared pixels; a picture handed over by its only owner is changed in place.
    if (!source.bits())
        return source;
    const TAlphaTables &tables = AlphaTables();
    const auto toStraight = [&](ARGB color) -> ARGB {
        // The top byte of an RGB32 pixel carries no meaning; it is set to 255 so that the alpha
        // row of a matrix does not multiply a stray value.
        if (opaque)
            return color | 0xFF000000u;
        // At or above 0xFF000000 alpha is 255, where straight and premultiplied values are the
        // same and no lookup is needed.
        if (!premultiplied || color >= 0xFF000000u)
            return color;
        const auto &row = tables.Straight[color >> 24];
        return (color & 0xFF000000u) | uint32_t(row[(color >> 16) & 0xFF]) << 16
            | uint32_t(row[(color >> 8) & 0xFF]) << 8 | row[color & 0xFF];
    };
    const auto toPremultiplied = [&](ARGB color) -> ARGB {
        if (color >= 0xFF000000u)
            return color;
        const auto &row = tables.Premultiplied[color >> 24];
        return (color & 0xFF000000u) | uint32_t(row[(color >> 16) & 0xFF]) << 16
            | uint32_t(row[(color >> 8) & 0xFF]) << 8 | row[color & 0xFF];
    };
    const auto sweep = [&](auto adjust) {
        // Runs of equal pixels are common in drawings: reuse the last result.
        ARGB lastIn = 0;
        // The cache starts with the true result for pixel value 0, since even transparent black
        // may change, for example through an alpha offset. It stays valid from row to row.
        ARGB lastOut = toPremultiplied(adjust(toStraight(0)));
        const int width = source.width();
        for (int y = 0; y < source.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(source.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (row[x] != lastIn) {
                    lastIn = row[x];
                    lastOut = toPremultiplied(adjust(toStraight(lastIn)));
                }
                row[x] = lastOut;
            }
        }
    };
    // The sweep is instantiated once per lambda, so the choice is made once per picture and not
    // once per pixel.
    if (const TMatrixRows *matrix = pass.OnlyMatrix())
        sweep([matrix](ARGB color) { return matrix->Transform(color); });
    else
        sweep([&pass](ARGB color) { return pass.Apply(color); });
    // The sweep has already written premultiplied values, so only the label changes; a conversion
    // here would multiply by alpha a second time.
    source.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return source;
}

WrapMode TGPImageAttributes::GetWrapMode() const
{
    // Without settings, this and the two getters below answer what a fresh
    // TGPNativeImageAttributes holds.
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

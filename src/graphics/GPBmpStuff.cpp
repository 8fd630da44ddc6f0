/*
 * Alters the pixels of a GDI+ bitmap in place, and separately builds colour matrices that recolour
 * a picture while it is drawn into a new bitmap. ApplyBildEffekt turns an effect and a strength
 * into the parameters of one filter; the filters can also be called directly. A filter reaches the
 * pixels through TLockedPixels, does nothing when the lock fails, and has its result written back
 * when that object goes out of scope. The noise and jitter filters draw from the shared TRandom
 * generator, so their outcome depends on its state. TGPColorMatrix keeps one matrix per adjustment
 * and multiplies the active ones into FMatrix after a change; CreateBitmap and SetColorMatrix then
 * use that product.
 */
#include "graphics/GPBmpStuff.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/NamedColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace opv {

namespace {

// Byte offsets of a 32-bit pixel in memory.
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
constexpr int kAlpha = 3;

// Takes 64 bits so that callers can add large strengths or ranges to a byte and clamp only once,
// at the end, without an overflow on the way.
uint8_t ClampChannel(int64_t value)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

// The whole bitmap locked for reading and writing as 32 bpp ARGB for the lifetime of the object.
class TLockedPixels
{
public:
    // A null or empty bitmap, or a failed lock, leaves FLocked false instead of raising; callers
    // must ask Ok_ before they use Row.
    explicit TLockedPixels(TGPBitmap *bitmap)
        : FBitmap(bitmap)
    {
        if (!bitmap || !bitmap->HasImage())
            return;
        const TGPRect rect {0, 0, int32_t(bitmap->GetWidth()), int32_t(bitmap->GetHeight())};
        if (rect.Width <= 0 || rect.Height <= 0)
            return;
        // Other pixel formats are converted to 32 bpp on locking and back on unlocking, which is
        // why the filters need to know a single layout only.
        FLocked = bitmap->LockBits(rect, ImageLockModeRead | ImageLockModeWrite,
                                   PixelFormat32bppARGB, FData)
            == Ok;
    }
    ~TLockedPixels()
    {
        // Unlocking is what carries the changes back into the bitmap, and it must match a lock
        // that succeeded.
        if (FLocked)
            FBitmap->UnlockBits(FData);
    }
    // A copy would unlock the same data a second time.
    TLockedPixels(const TLockedPixels &) = delete;
    TLockedPixels &operator=(const TLockedPixels &) = delete;

    bool Ok_() const { return FLocked && FData.Scan0; }
    int32_t Width() const { return int32_t(FData.Width); }
    int32_t Height() const { return int32_t(FData.Height); }
    uint8_t *Row(int32_t y) const
    {
        // The product is formed in ptrdiff_t, so a large picture does not overflow 32 bits and a
        // negative stride still steps correctly.
        return static_cast<uint8_t *>(FData.Scan0) + ptrdiff_t(y) * FData.Stride;
    }

private:
    TGPBitmap *FBitmap;
    BitmapData FData;
    bool FLocked = false;
};

// Applies a 256-entry table to red, green and blue of every pixel.
void MapColourChannels(TGPBitmap *bitmap, const std::array<uint8_t, 256> &table)
{
    TLockedPixels pixels(bitmap);
    if (!pixels.Ok_())
        return;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            // The alpha byte is left out, so transparency survives every table filter.
            p[kBlue] = table[p[kBlue]];
            p[kGreen] = table[p[kGreen]];
            p[kRed] = table[p[kRed]];
        }
    }
}

// Round (0.3 r + 0.59 g + 0.11 b) from three tables; the sum is formed in the same order as
// the direct formula, so the rounding sees the same value.
class TGreyTables
{
public:
    TGreyTables()
    {
        for (int i = 0; i < 256; ++i) {
            FRed[i] = 0.3 * i;
            FGreen[i] = 0.59 * i;
            FBlue[i] = 0.11 * i;
        }
    }
    uint8_t Grey(const uint8_t *p) const
    {
        // Example: red 200, green 100, blue 60 gives 60 + 59 + 6.6 = 125.6, stored as 126.
        return ClampChannel(Round(FRed[p[kRed]] + FGreen[p[kGreen]] + FBlue[p[kBlue]]));
    }

private:
    std::array<double, 256> FRed, FGreen, FBlue;
};

const TGreyTables &GreyTables()
{
    // Built on the first call and shared from then on; the language makes this initialisation
    // happen once even with several threads.
    static const TGreyTables tables;
    return tables;
}

// A random number as the program's generator gives it; a range beyond the generator's
// integers adds nothing visible to bytes, so it is capped there.
int32_t RandomRange(uint32_t range)
{
    // Without the cap a range above 0x7FFFFFFF would turn negative in the conversion to int32_t.
    return TRandom::Next(int32_t(std::min<uint32_t>(range, 0x7FFFFFFFu)));
}

// Copies red, green and blue of each pixel of the upper rows down by the offset the generator
// gives per column; bottom to top so that every row is read before anything lands on it.
template<typename TOffsets> void ShiftRowsDown(TGPBitmap *bitmap, int32_t amount, TOffsets offsets)
{
    TLockedPixels pixels(bitmap);
    if (!pixels.Ok_())
        return;
    // Limits the shift to half the height. A picture one row high ends up with 0 and is left
    // alone.
    amount = std::min(amount, pixels.Height() / 2);
    if (amount <= 0)
        return;
    // Starting amount rows above the bottom keeps y + offset inside the picture as long as no
    // offset exceeds amount: with height 100 and amount 30 the first row is 69, and 69 + 30 = 99
    // is the last row.
    for (int32_t y = pixels.Height() - amount - 1; y >= 0; --y) {
        const uint8_t *src = pixels.Row(y);
        // Restarts the offset sequence, so the periodic patterns line up from row to row.
        offsets.StartRow();
        for (int32_t x = 0; x < pixels.Width(); ++x, src += 4) {
            const int32_t offset = offsets.Next(amount);
            if (offset != 0) {
                uint8_t *dst = pixels.Row(y + offset) + ptrdiff_t(x) * 4;
                dst[kBlue] = src[kBlue];
                dst[kGreen] = src[kGreen];
                dst[kRed] = src[kRed];
            }
        }
    }
}

} // namespace

// Pushes each channel value away from 128 in proportion to its distance. With Value 128, 200
// becomes 200 + 72 * 128 / 256 = 236 and 100 becomes 100 - 14 = 86; a negative Value pulls towards
// the middle instead.
void ContrastBitmap(TGPBitmap *Bitmap, int32_t Value)
{
    std::array<uint8_t, 256> table {};
    for (int32_t i = 0; i < 256; ++i) {
        const int64_t spread = int64_t(std::abs(128 - i)) * Value / 256;
        table[i] = ClampChannel(i < 127 ? i - spread : i + spread);
    }
    MapColourChannels(Bitmap, table);
}

// Turns the picture grey and caps its opacity in one pass over the pixels.
void GrayFadeBitmap(TGPBitmap *Bitmap, uint8_t MaxAlpha)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    const TGreyTables &grey = GreyTables();
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            const uint8_t g = grey.Grey(p);
            p[kBlue] = p[kGreen] = p[kRed] = g;
            // A cap, not a scale: pixels already more transparent than MaxAlpha keep their alpha.
            p[kAlpha] = std::min(p[kAlpha], MaxAlpha);
        }
    }
}

void FadeBitmap(TGPBitmap *Bitmap, uint8_t MaxAlpha)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4)
            p[kAlpha] = std::min(p[kAlpha], MaxAlpha);
    }
}

// Makes every pixel fully transparent but leaves the colour in its channels; the alpha of Color is
// ignored.
void ClearBitmapToColor(TGPBitmap *Bitmap, ARGB Color)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    // Alpha 0 with the colour's channels: the upper byte of the ARGB value cleared.
    const uint32_t value = Color & 0x00FFFFFFu;
    // Memory order is blue, green, red, alpha, so 0x112233 is stored as 33 22 11 00.
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), 0};
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4)
            std::memcpy(p, bytes, 4);
    }
}

// Warms the picture by raising red twice as much as green and leaving blue. With Gray the raise
// starts from the grey value: grey 100 and Strength 20 give red 140, green 120, blue 100. Without
// it each channel is raised from its own value.
void SepiaBitmap(TGPBitmap *Bitmap, int32_t Strength, bool Gray)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    // base + 2 x Strength and base + Strength as tables over the base.
    std::array<uint8_t, 256> red {}, green {};
    for (int32_t i = 0; i < 256; ++i) {
        red[i] = ClampChannel(int64_t(i) + 2 * int64_t(Strength));
        green[i] = ClampChannel(int64_t(i) + Strength);
    }
    const TGreyTables &grey = GreyTables();
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            if (Gray) {
                const uint8_t g = grey.Grey(p);
                p[kBlue] = g;
                p[kRed] = red[g];
                p[kGreen] = green[g];
            } else {
                p[kRed] = red[p[kRed]];
                p[kGreen] = green[p[kGreen]];
            }
        }
    }
}

void NoiseBitmap(TGPBitmap *Bitmap, uint32_t Range)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    // Subtracted from each draw so that the noise both darkens and brightens instead of only
    // adding light.
    const int64_t half = Range / 2;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            // Three separate draws per pixel, in the order red, green, blue. Changing the order
            // would give a different picture for the same generator state.
            p[kRed] = ClampChannel(int64_t(p[kRed]) + RandomRange(Range) - half);
            p[kGreen] = ClampChannel(int64_t(p[kGreen]) + RandomRange(Range) - half);
            p[kBlue] = ClampChannel(int64_t(p[kBlue]) + RandomRange(Range) - half);
        }
    }
}

void NoiseBitmapMono(TGPBitmap *Bitmap, uint32_t Range)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    const int64_t half = Range / 2;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            // One draw serves all three channels, so the noise changes brightness without adding
            // coloured specks.
            const int64_t n = RandomRange(Range) - half;
            p[kRed] = ClampChannel(p[kRed] + n);
            p[kGreen] = ClampChannel(p[kGreen] + n);
            p[kBlue] = ClampChannel(p[kBlue] + n);
        }
    }
}

// Averages each channel with the inverse of the pixel one row down and three columns to the right.
// Equal pixels give 255 / 2 = 127, a flat mid grey, and only differences stand out: 200 over 100
// gives 355 / 2 = 177. The bottom row and the three rightmost columns have no such neighbour and
// keep their pixels.
void EmbossBitmap(TGPBitmap *Bitmap)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    for (int32_t y = 0; y + 1 < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        const uint8_t *below = pixels.Row(y + 1) + 3 * 4;
        for (int32_t x = 0; x + 3 < pixels.Width(); ++x, p += 4, below += 4) {
            // The sum lies between 0 and 510, so the halved value fits a byte without clamping.
            // The row below is still unchanged because the rows are worked from the top down.
            for (int c : {kBlue, kGreen, kRed})
                p[c] = uint8_t((p[c] + 255 - below[c]) / 2);
        }
    }
}

namespace {

// Four channels at once: the bytes spread into 16-bit lanes, so four samples add without
// carrying into the neighbour channel.
uint64_t BlurSpread(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    // Bytes 0 and 2 stay at bits 0 and 16, while bytes 1 and 3 move up to bits 32 and 48. Each
    // lane then has room for the largest sum, 4 * 255 = 1020.
    return (uint64_t(v) & 0x00FF00FFu) | ((uint64_t(v) & 0xFF00FF00u) << 24);
}

void BlurMean(
    uint8_t *target, const uint8_t *a, const uint8_t *b, const uint8_t *c, const uint8_t *d)
{
    const uint64_t sum = BlurSpread(a) + BlurSpread(b) + BlurSpread(c) + BlurSpread(d);
    // The shift drops the two lowest bits of each lane into the top of the lane beneath; the mask
    // removes them.
    const uint64_t mean = (sum >> 2) & 0x00FF00FF00FF00FFull;
    // Undoes the spreading of BlurSpread, bringing bits 32 and 48 back to 8 and 24.
    const uint32_t v = uint32_t(mean & 0x00FF00FFu) | uint32_t((mean >> 24) & 0xFF00FF00u);
    std::memcpy(target, &v, 4);
}

// Byte-wise (a + b + c + d) div 4 over Count bytes; the target lies in none of the sources.
void BlurMeanBytes(uint8_t *target,
                   const uint8_t *a,
                   const uint8_t *b,
                   const uint8_t *c,
                   const uint8_t *d,
                   ptrdiff_t Count)
{
    // Shared by both loops: the wide one stops at the last full 16 bytes and the plain one
    // finishes the rest, or does all the work where SSE2 is absent.
    ptrdiff_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= Count; i += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        const __m128i vc = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
        const __m128i vd = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        // Widening the bytes to 16 bits first keeps the sum of four from overflowing.
        __m128i low = _mm_add_epi16(
            _mm_add_epi16(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero)),
            _mm_add_epi16(_mm_unpacklo_epi8(vc, zero), _mm_unpacklo_epi8(vd, zero)));
        __m128i high = _mm_add_epi16(
            _mm_add_epi16(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero)),
            _mm_add_epi16(_mm_unpackhi_epi8(vc, zero), _mm_unpackhi_epi8(vd, zero)));
        low = _mm_srli_epi16(low, 2);
        high = _mm_srli_epi16(high, 2);
        // After the shift each lane is at most 255, so the saturating pack changes no value and
        // the result equals that of the plain loop.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < Count; ++i)
        target[i] = uint8_t((a[i] + b[i] + c[i] + d[i]) >> 2);
}

// One row of the in-place diagonal blur. The upper row is final for this pass and the lower
// row not yet touched, so a row with both neighbours inside the picture depends on nothing it
// writes itself and is done in wide steps; only the Radius rows at the top and bottom read
// their own row (partly already blurred) and go pixel by pixel.
void BlurRow(const TLockedPixels &pixels, int32_t y, int32_t Radius)
{
    const int32_t width = pixels.Width();
    const int32_t height = pixels.Height();
    const int32_t columns = width - Radius; // the rightmost Radius columns keep their pixels
    if (columns <= 0)
        return;
    // Where the neighbour row would lie outside the picture, the row itself stands in for it.
    const int32_t upper = y - Radius < 0 ? y : y - Radius;
    // Added in 64 bits, since y + Radius could overflow with a very large Radius.
    const int32_t lower = int64_t(y) + Radius >= height ? y : y + Radius;
    uint8_t *row = pixels.Row(y);
    const uint8_t *up = pixels.Row(upper);
    const uint8_t *down = pixels.Row(lower);
    const ptrdiff_t shift = ptrdiff_t(Radius) * 4;
    // At these edge rows a source is the row being written. The left sample is then already
    // blurred and the right one is not, so the result depends on going pixel by pixel from left to
    // right.
    if (upper == y || lower == y) {
        for (int32_t x = 0; x < columns; ++x) {
            const ptrdiff_t left = (x - Radius < 0 ? x : x - Radius) * ptrdiff_t(4);
            const ptrdiff_t right = ptrdiff_t(x) * 4 + shift;
            BlurMean(row + ptrdiff_t(x) * 4, up + left, down + left, up + right, down + right);
        }
        return;
    }
    // Columns left of Radius take their own column as the left one.
    const int32_t clamped = std::min(Radius, columns);
    for (int32_t x = 0; x < clamped; ++x) {
        const ptrdiff_t own = ptrdiff_t(x) * 4;
        BlurMean(row + own, up + own, down + own, up + own + shift, down + own + shift);
    }
    // From column Radius on, the left samples start at column 0 and the right ones at 2 * Radius.
    // With width 100 and Radius 3, columns 3 to 96 are done here, and the last one reads column
    // 99.
    if (columns > Radius)
        BlurMeanBytes(row + shift, up, down, up + 2 * shift, down + 2 * shift,
                      ptrdiff_t(columns - Radius) * 4);
}

// Passes blurs of Radius, in place. Each pass must see the previous pass's result below it and
// its own result above it, exactly as when the passes run one after the other over the whole
// picture. Running them as a wave, pass p working Radius + 1 rows behind pass p - 1, keeps
// that order while the rows in use stay in the cache instead of streaming the picture through
// memory once per pass.
void BlurLocked(const TLockedPixels &pixels, int32_t Radius, int64_t Passes)
{
    // At step t, pass p works on row t - lag * p. With Radius 3 the lag is 4, so step 10 handles
    // row 10 in pass 0, row 6 in pass 1 and row 2 in pass 2. Row 9, which pass 1 reads below row
    // 6, was finished by pass 0 one step earlier, and row 3, which it reads above, is not reached
    // by pass 2 until the next step.
    const int64_t height = pixels.Height();
    const int64_t lag = int64_t(Radius) + 1;
    // The step in which the last pass reaches the bottom row: height 100, lag 4 and 3 passes give
    // 99 + 8 = 107.
    const int64_t last = height - 1 + lag * (Passes - 1);
    for (int64_t t = 0; t <= last; ++t) {
        // Passes that have left the bottom are skipped without a look.
        const int64_t first = t < height ? 0 : (t - height + lag) / lag;
        // Earlier passes must go first within a step, as they run ahead and later ones build on
        // their rows.
        for (int64_t p = first; p < Passes; ++p) {
            const int64_t y = t - lag * p;
            // Rows get smaller as p grows, so the remaining passes have not entered the picture
            // yet either.
            if (y < 0)
                break;
            if (y < height)
                BlurRow(pixels, int32_t(y), Radius);
        }
    }
}

} // namespace

// A single pass that replaces each pixel by the mean of the four pixels diagonally Radius away,
// which shows as a split image when Radius is large.
void BlurBitmap(TGPBitmap *Bitmap, int32_t Radius)
{
    if (Radius <= 0)
        return;
    TLockedPixels pixels(Bitmap);
    if (pixels.Ok_())
        BlurLocked(pixels, Radius, 1);
}

void BlurBitmapTimes(TGPBitmap *Bitmap, int32_t Count)
{
    if (Count < 0)
        return;
    // One lock for all passes: locking converts the whole picture twice.
    TLockedPixels pixels(Bitmap);
    // Count 0 still blurs once. The addition is done in 64 bits so that the largest Count does not
    // overflow.
    if (pixels.Ok_())
        BlurLocked(pixels, 3, int64_t(Count) + 1);
}

// Gives each block of Size x Size pixels the colour of its upper left pixel; alpha stays as it is.
// A Size of 1 or less would change nothing.
void PixelateBitmap(TGPBitmap *Bitmap, int32_t Size)
{
    if (Size <= 1)
        return;
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        // Rounds down to the first row of the block: with Size 8, row 13 reads row 8. Working in
        // place is correct because the corner pixel is only ever overwritten with its own value.
        const uint8_t *top = pixels.Row(y - y % Size);
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            const uint8_t *corner = top + ptrdiff_t(x - x % Size) * 4;
            p[kBlue] = corner[kBlue];
            p[kGreen] = corner[kGreen];
            p[kRed] = corner[kRed];
        }
    }
}

// Rounds each channel to the nearest multiple of Step. With Step 64, 100 becomes 2 * 64 = 128, and
// 250 becomes 256, which is clamped to 255.
void PosterizeBitmap(TGPBitmap *Bitmap, int32_t Step)
{
    if (Step <= 0)
        return;
    std::array<uint8_t, 256> table {};
    for (int32_t i = 0; i < 256; ++i)
        table[i] = ClampChannel(int64_t(Step) * Round(double(i) / Step));
    MapColourChannels(Bitmap, table);
}

// Shifts each column of a row down by a random offset. The reseeding affects the shared generator,
// so draws made afterwards anywhere else continue from this seed.
void JitterBitmapRows(TGPBitmap *Bitmap, int32_t Amount)
{
    if (Amount <= 0)
        return;
    // Reseeded from the program's clock, so that a fixed clock repeats the ripple.
    TRandom::SetSeed(static_cast<uint32_t>(TClock::Now().toMSecsSinceEpoch()));
    struct TJitter
    {
        int32_t Offset = 0;
        void StartRow() { Offset = 0; }
        int32_t Next(int32_t amount)
        {
            // Returns the previous draw, so the first column of each row gets offset 0 and stays
            // in place.
            const int32_t current = Offset;
            Offset = TRandom::Next(amount);
            return current;
        }
    };
    ShiftRowsDown(Bitmap, Amount, TJitter {});
}

void SawtoothShiftBitmap(TGPBitmap *Bitmap, int32_t Amount)
{
    struct TSawtooth
    {
        int32_t Phase = 0;
        void StartRow() { Phase = 0; }
        int32_t Next(int32_t amount)
        {
            const int32_t current = Phase;
            // Runs through 0 to amount inclusive and drops back: amount 3 gives 0 1 2 3 0 1.
            Phase = Phase == amount ? 0 : Phase + 1;
            return current;
        }
    };
    ShiftRowsDown(Bitmap, Amount, TSawtooth {});
}

void ZigzagShiftBitmap(TGPBitmap *Bitmap, int32_t Amount)
{
    struct TZigzag
    {
        int32_t Phase = 0; // 0 .. 2 x amount - 1
        void StartRow() { Phase = 0; }
        int32_t Next(int32_t amount)
        {
            // Folds the second half of the period back down: amount 3 gives 0 1 2 3 2 1 and then
            // starts again, with neither end repeated.
            const int32_t current = Phase <= amount ? Phase : 2 * amount - Phase;
            Phase = Phase + 1 == 2 * amount ? 0 : Phase + 1;
            return current;
        }
    };
    ShiftRowsDown(Bitmap, Amount, TZigzag {});
}

// Inverts the pixels whose mean channel value exceeds Threshold. With Threshold 100, the pixel
// 200, 100, 60 has mean 120 and becomes 55, 155, 195; a Threshold of 255 changes nothing, as no
// mean is larger.
void SolarizeBitmap(TGPBitmap *Bitmap, int32_t Threshold)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        uint8_t *p = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, p += 4) {
            if ((p[kRed] + p[kGreen] + p[kBlue]) / 3 > Threshold) {
                p[kRed] = uint8_t(255 - p[kRed]);
                p[kGreen] = uint8_t(255 - p[kGreen]);
                p[kBlue] = uint8_t(255 - p[kBlue]);
            }
        }
    }
}

// Smears pixels to the right in runs whose lengths vary with the row, which forms a repeating
// pattern of Period rows and columns.
void StripeSmearBitmap(TGPBitmap *Bitmap, int32_t Period)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Ok_())
        return;
    // An odd Period of at least 5 makes h at least 2, so the counter for f can reach the value 1
    // tested below.
    Period = std::max(Period, 5);
    if (Period % 2 == 0)
        ++Period;
    const int32_t h = Period / 2;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        // A triangle wave over the rows. With Period 5 and h 2, rows 0 to 3 give 0, 1, 2, 1, and
        // the 0 is then replaced by 5, because a counter can never come round to a length of 0.
        int32_t e = y % (Period - 1);
        if (e > h)
            e = 2 * h - e;
        if (e == 0)
            e = Period;
        // Runs from 2 * h down to h and back up: Period 5 gives 4, 3, 2, 3, 4.
        const int32_t f = h + std::abs(h - y % Period);
        uint32_t *p = reinterpret_cast<uint32_t *>(pixels.Row(y));
        uint32_t held = p[0];
        // x mod e and x mod f as running counters.
        int32_t me = 0, mf = 0;
        for (int32_t x = 0; x < pixels.Width(); ++x) {
            // A new pixel is picked up where x is a multiple of e or x mod f is 1; in between the
            // held one is repeated. With e 5 and f 4 that is at x 0, 1, 5, 9, 10. Where e is 1 the
            // row stays unchanged. Whole pixels are copied, alpha included.
            if (me == 0 || mf == 1)
                held = p[x];
            p[x] = held;
            if (++me == e)
                me = 0;
            if (++mf == f)
                mf = 0;
        }
    }
}

void ApplyBildEffekt(TGPBitmap *Bitmap, TBildEffekt Effekt, int32_t Strength)
{
    // N x S div 100, at least 0.
    const auto scaled = [Strength](int32_t n) {
        // Computed in 64 bits so that a large Strength cannot overflow the product. Strength 50
        // turns 127 into 63 and 30 into 15; a negative Strength counts as 0.
        return int32_t(std::max<int64_t>(int64_t(n) * Strength / 100, 0));
    };
    switch (Effekt) {
    case beKein:
        break;
    case beSepiaMono:
        SepiaBitmap(Bitmap, scaled(127), true);
        break;
    case beSepiaColor:
        SepiaBitmap(Bitmap, scaled(127), false);
        break;
    case beEmboss:
        EmbossBitmap(Bitmap);
        break;
    case beSplitBlur:
        BlurBitmap(Bitmap, scaled(30));
        break;
    case beGaussianBlur:
        // One pass more than the scaled count is run, so even Strength 0 softens the picture
        // slightly.
        BlurBitmapTimes(Bitmap, scaled(30));
        break;
    case beMonoNoise:
        NoiseBitmapMono(Bitmap, uint32_t(scaled(511)));
        break;
    case beColorNoise:
        NoiseBitmap(Bitmap, uint32_t(scaled(511)));
        break;
    case beMosaik:
        PixelateBitmap(Bitmap, scaled(30));
        break;
    case beTriangle:
        StripeSmearBitmap(Bitmap, scaled(30) + 1);
        break;
    case beRippleTri:
        ZigzagShiftBitmap(Bitmap, scaled(30) + 1);
        break;
    case beRippleTooth:
        SawtoothShiftBitmap(Bitmap, scaled(30) + 1);
        break;
    case beRippleRandom:
        JitterBitmapRows(Bitmap, scaled(511));
        break;
    case bePosterize:
        // The added 1 keeps the step valid at Strength 0, where a step of 1 leaves each value as
        // it is.
        PosterizeBitmap(Bitmap, scaled(255) + 1);
        break;
    case beSolarize:
        // Reversed, since a lower threshold inverts more pixels: Strength 0 gives 255 and changes
        // nothing, Strength 100 gives 0.
        SolarizeBitmap(Bitmap, 255 - scaled(255));
        break;
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

ColorMatrix Identity()
{
    ColorMatrix m;
    // Only the diagonal is written, so this relies on ColorMatrix starting out with zeros
    // elsewhere.
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

ColorMatrix InitialContrast()
{
    ColorMatrix m = Identity();
    // Row 4 holds the offsets added to red, green and blue. Contrast() sets the diagonal only, so
    // this small offset stays in force with it.
    m.m[4][0] = m.m[4][1] = m.m[4][2] = 0.001f;
    return m;
}

// B x A: out[k][n] = sum over j of B[k][j] x A[j][n].
ColorMatrix MultiplyMatrix(const ColorMatrix &a, const ColorMatrix &b)
{
    // GDI+ multiplies a colour as a row vector from the left, so in the product b acts on the
    // colour first and a second.
    ColorMatrix out;
    for (int k = 0; k < 5; ++k)
        for (int n = 0; n < 5; ++n) {
            float sum = 0.0f;
            for (int j = 0; j < 5; ++j)
                sum += b.m[k][j] * a.m[j][n];
            out.m[k][n] = sum;
        }
    return out;
}

} // namespace

TGPColorMatrix::TGPColorMatrix()
    : FMatrix(Identity())
    , FGrayMatrix(Identity())
    , FColorMatrix(Identity())
    , FContrastMatrix(InitialContrast())
    , FBrightnessMatrix(Identity())
    , FSaturationMatrix(Identity())
{
    // A row stands for a source channel and a column for a result channel. Equal columns give red,
    // green and blue the same weighted sum, which is grey.
    const float weights[3] = {0.3f, 0.59f, 0.11f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            FGrayMatrix.m[row][col] = weights[row];
}

// Matrices whose flag is off already hold their starting values, so only the flagged ones are
// restored. The flags must therefore be cleared after the tests; the grey matrix never changes and
// needs its flag only.
void TGPColorMatrix::Reset()
{
    FMatrix = Identity();
    if (FUseColor)
        FColorMatrix = Identity();
    if (FUseContrast)
        FContrastMatrix = InitialContrast();
    if (FUseBrightness)
        FBrightnessMatrix = Identity();
    if (FUseSaturation)
        FSaturationMatrix = Identity();
    FUseGray = FUseColor = FUseContrast = FUseBrightness = FUseSaturation = false;
    CombineMatrices();
}

// Clears earlier factors and offsets so that Coloring and SetColors do not mix. It neither drops
// the flag nor rebuilds FMatrix; the caller does that.
void TGPColorMatrix::ResetColorIfUsed()
{
    if (FUseColor)
        FColorMatrix = Identity();
}

// Grey takes the place of the colour matrix instead of combining with it. The colour settings are
// kept and return when grey is switched off.
void TGPColorMatrix::GrayScale(bool Value)
{
    FUseGray = Value;
    CombineMatrices();
}

void TGPColorMatrix::Coloring(uint32_t Color)
{
    ResetColorIfUsed();
    FUseColor = true;
    // Channel values act as percentages: 0xC86432 multiplies red by 2.0, green by 1.0 and blue by
    // 0.5.
    FColorMatrix.m[0][0] = float((Color >> 16) & 0xFF) / 100.0f;
    FColorMatrix.m[1][1] = float((Color >> 8) & 0xFF) / 100.0f;
    FColorMatrix.m[2][2] = float(Color & 0xFF) / 100.0f;
    CombineMatrices();
}

void TGPColorMatrix::Coloring(int32_t Hue, uint8_t Saturation, uint8_t Value)
{
    float red = 0, green = 0, blue = 0;
    HSVToRGBFloat(Hue, Saturation, Value, red, green, blue);
    ResetColorIfUsed();
    FUseColor = true;
    // The converted components are used directly as factors, without the division by 100 of the
    // other overload.
    FColorMatrix.m[0][0] = red;
    FColorMatrix.m[1][1] = green;
    FColorMatrix.m[2][2] = blue;
    CombineMatrices();
}

// Adds a constant to each channel, where Coloring multiplies. Three zeros just return the colour
// matrix to identity.
void TGPColorMatrix::SetColors(float Red, float Green, float Blue)
{
    ResetColorIfUsed();
    if (Red != 0.0f || Green != 0.0f || Blue != 0.0f) {
        FUseColor = true;
        FColorMatrix.m[4][0] = Red;
        FColorMatrix.m[4][1] = Green;
        FColorMatrix.m[4][2] = Blue;
    }
    CombineMatrices();
}

void TGPColorMatrix::SetColor(uint32_t Color)
{
    SetColors(float((Color >> 16) & 0xFF) / 255.0f, float((Color >> 8) & 0xFF) / 255.0f,
              float(Color & 0xFF) / 255.0f);
}

// Like its green and blue counterparts, replaces one offset and leaves the other offsets and any
// factors from Coloring in place.
void TGPColorMatrix::SetColorRed(float Value)
{
    FUseColor = true;
    FColorMatrix.m[4][0] = Value;
    CombineMatrices();
}

void TGPColorMatrix::SetColorGreen(float Value)
{
    FUseColor = true;
    FColorMatrix.m[4][1] = Value;
    CombineMatrices();
}

void TGPColorMatrix::SetColorBlue(float Value)
{
    FUseColor = true;
    FColorMatrix.m[4][2] = Value;
    CombineMatrices();
}

void TGPColorMatrix::Contrast(float Value)
{
    // A factor of 1 takes the matrix out of the product altogether, including its small constant
    // offset.
    FUseContrast = Value != 1.0f;
    for (int i = 0; i < 3; ++i)
        FContrastMatrix.m[i][i] = Value;
    CombineMatrices();
}

void TGPColorMatrix::Brightness(float Value)
{
    // The value is a fraction of the full channel range, so 0.2 adds about 51 of 255 steps before
    // the contrast factor acts on it.
    FUseBrightness = Value != 0.0f;
    for (int i = 0; i < 3; ++i)
        FBrightnessMatrix.m[4][i] = Value;
    CombineMatrices();
}

void TGPColorMatrix::Saturation(float Value)
{
    FUseSaturation = Value != 1.0f;
    const float s = Value;
    const float u = 1.0f - s;
    const float weights[3] = {0.3086f, 0.6094f, 0.082f};
    // Each column sums to 1, so greys keep their value at any saturation. Value 0 makes all
    // columns equal and the picture grey; Value 0.5 gives red a share of 0.1543 + 0.5 = 0.6543 in
    // itself.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            FSaturationMatrix.m[row][col] = weights[row] * u + (row == col ? s : 0.0f);
    CombineMatrices();
}

// Each further matrix is put in front, so a colour passes through saturation, brightness, contrast
// and finally colour or grey. The order matters: brightness 0.2 with contrast 2 adds 0.2 * 2 +
// 0.001 = 0.401.
void TGPColorMatrix::CombineMatrices()
{
    FMatrix = FUseGray ? FGrayMatrix : FColorMatrix;
    if (FUseContrast)
        FMatrix = MultiplyMatrix(FMatrix, FContrastMatrix);
    if (FUseBrightness)
        FMatrix = MultiplyMatrix(FMatrix, FBrightnessMatrix);
    if (FUseSaturation)
        FMatrix = MultiplyMatrix(FMatrix, FSaturationMatrix);
}

void TGPColorMatrix::SetColorMatrix(TGPImageAttributes *ImageAttributes)
{
    if (ImageAttributes)
        ImageAttributes->SetColorMatrix(FMatrix, ColorMatrixFlagsDefault, ColorAdjustTypeDefault);
}

// Recolours the whole picture at its own size. Bitmap must not be null; it is only read, and the
// caller owns the result.
std::unique_ptr<TGPBitmap> TGPColorMatrix::CreateBitmap(TGPBitmap *Bitmap, PixelFormat Format)
{
    const TGPRect whole {0, 0, int32_t(Bitmap->GetWidth()), int32_t(Bitmap->GetHeight())};
    return CreateBitmap(Bitmap, whole, Format);
}

std::unique_ptr<TGPBitmap>
TGPColorMatrix::CreateBitmap(TGPBitmap *Bitmap, const TGPRect &SrcRect, PixelFormat Format)
{
    auto result = std::make_unique<TGPBitmap>(SrcRect.Width, SrcRect.Height, Format);
    TGPImageAttributes attributes;
    SetColorMatrix(&attributes);
    TGPGraphics graphics(result.get());
    graphics.DrawImage(Bitmap, TGPRect {0, 0, SrcRect.Width, SrcRect.Height}, SrcRect.X, SrcRect.Y,
                       SrcRect.Width, SrcRect.Height, UnitPixel, &attributes);
    return result;
}

std::unique_ptr<TGPBitmap> TGPColorMatrix::CreateBitmap(TGPBitmap *Bitmap,
                                                        int32_t DestWidth,
                                                        int32_t DestHeight,
                                                        PixelFormat Format)
{
    const int32_t srcWidth = int32_t(Bitmap->GetWidth());
    const int32_t srcHeight = int32_t(Bitmap->GetHeight());
    auto result = std::make_unique<TGPBitmap>(DestWidth, DestHeight, Format);
    TGPImageAttributes attributes;
    SetColorMatrix(&attributes);
    // Scaling by a fraction leaves the last column and row half covered; one pixel more
    // closes them.
    const int32_t grow = srcWidth > 0 && DestWidth % srcWidth != 0 ? 1 : 0;
    TGPGraphics graphics(result.get());
    graphics.DrawImage(Bitmap, TGPRect {0, 0, DestWidth + grow, DestHeight + grow}, 0, 0, srcWidth,
                       srcHeight, UnitPixel, &attributes);
    return result;
}

// Replaces the contents of Strings with the five rows of the combined matrix, not of the single
// adjustments.
void TGPColorMatrix::Dump(QStringList &Strings) const
{
    Strings.clear();
    for (const auto &row : FMatrix.m)
        Strings << QString::asprintf("%.03f   %.03f   %.03f   %.03f   %.03f", row[0], row[1],
                                     row[2], row[3], row[4]);
}

} // namespace opv

#pragma once
// What the sources of the pattern kinds share; not for use outside the pattern unit.
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/LineStyle.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace opv::pattern_detail {

inline constexpr double DegToRad = M_PI / 180.0;

// The pen of a line while a drawing runs; none for a line that is not used.
inline std::unique_ptr<TGPExtPen> PenOf(const TLineStyle &Line)
{
    return Line.Used ? Line.CreatePen() : nullptr;
}

// Frees the pens of a drawing however it ends.
class TPensRelease
{
public:
    explicit TPensRelease(std::initializer_list<std::unique_ptr<TGPExtPen> *> Pens)
        : FPens(Pens)
    {
    }
    ~TPensRelease()
    {
        for (std::unique_ptr<TGPExtPen> *pen : FPens)
            pen->reset();
    }
    TPensRelease(const TPensRelease &) = delete;
    TPensRelease &operator=(const TPensRelease &) = delete;

private:
    std::vector<std::unique_ptr<TGPExtPen> *> FPens;
};

// Colours are stored with the 64-bit integer writer.
inline ARGB ReadColour(TReader &Reader)
{
    return ARGB(uint64_t(Reader.ReadInt64()));
}

inline void WriteColour(TWriter &Writer, ARGB Colour)
{
    Writer.WriteInteger(int64_t(Colour));
}

// A count of items of at least MinBytesEach bytes each: a count the rest of the stream cannot hold
// comes from damage and is refused before anything is allocated.
inline int32_t ReadStoredCount(TReader &Reader, qint64 MinBytesEach)
{
    const int32_t count = Reader.ReadInteger();
    const qint64 left = Reader.BytesLeft();
    if (count < 0 || (left >= 0 && qint64(count) * MinBytesEach > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return count;
}

inline TGPRectF CircleSquare(const TGPPointF &Center, float Radius)
{
    return TGPRectF {Center.X - Radius, Center.Y - Radius, 2 * Radius, 2 * Radius};
}

} // namespace opv::pattern_detail

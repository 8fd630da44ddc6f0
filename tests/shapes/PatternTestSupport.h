#pragma once
// What the tests of the pattern kinds share: stored bytes, loading and multi-colour fills.
#include "FillTestSupport.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace opv::test {

inline QByteArray PatternBytes(const TPatternBasic &Pattern)
{
    return Written([&](TWriter &w) { Pattern.Write(w); });
}

inline TPatternPtr PatternLoaded(const QByteArray &Bytes)
{
    TPatternPtr pattern;
    ReadFrom(Bytes, [&](TReader &r) { pattern = TPatternBasic::Load(r); });
    return pattern;
}

// Reading a pattern's bytes and copying it give back the very bytes it writes.
inline void ExpectBytesSurviveReadAndCopy(const TPatternBasic &Pattern, const char *Name)
{
    const QByteArray bytes = PatternBytes(Pattern);
    TPatternPtr read = PatternLoaded(bytes);
    ASSERT_TRUE(read) << Name;
    EXPECT_EQ(read->PatternType(), Pattern.PatternType()) << Name;
    EXPECT_EQ(PatternBytes(*read), bytes) << Name;
    EXPECT_EQ(PatternBytes(*Pattern.Clone()), bytes) << Name;
}

inline void MakeMultiColour(TPatternFill &Fill, std::initializer_list<ARGB> Colours)
{
    Fill.FFillType = pftMultiColor;
    while (Fill.ColorCount() > 0)
        Fill.DeleteColor(0);
    for (ARGB colour : Colours)
        Fill.AddColor(colour);
}

inline bool ColourNear(QRgb Pixel, ARGB Expected, int Tolerance = 40)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance
        && std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance
        && std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

} // namespace opv::test

#pragma once
// What the shape tests share: the catalogue registered once, stream helpers and point checks.
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace opv::test {

inline void EnsureCatalogue()
{
    static const bool registered = [] {
        RegisterShapeCatalogue();
        return true;
    }();
    (void)registered;
}

// The tests of shapes built by the catalogue's builders.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureCatalogue(); }
};

// The table-driven tests of the catalogue's kinds, one Row per test.
template<typename Row> class CatalogueRowTest : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override { EnsureCatalogue(); }
};

inline QByteArray WrittenBytes(const std::function<void(TWriter &)> &write)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        write(writer);
    }
    return stream.Bytes();
}

inline void ReadBytes(const QByteArray &bytes, const std::function<void(TReader &)> &read)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    read(reader);
}

inline void ExpectPoint(const TGPPointF &actual, double x, double y, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.X, x, tolerance);
    EXPECT_NEAR(actual.Y, y, tolerance);
}

inline void ExpectRect(const TGPRectF &actual,
                       double left,
                       double top,
                       double right,
                       double bottom,
                       double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.X, left, tolerance);
    EXPECT_NEAR(actual.Y, top, tolerance);
    EXPECT_NEAR(actual.X + actual.Width, right, tolerance);
    EXPECT_NEAR(actual.Y + actual.Height, bottom, tolerance);
}

// Each part ends where the next one starts, the last where the first starts.
inline bool ChainIsClosed(const TGPExtPolygon &outline)
{
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPointF pe = outline.Part(i)->Pe();
        const TGPPointF next = outline.Part((i + 1) % outline.PartCount())->Ps();
        if (pe.X != next.X || pe.Y != next.Y)
            return false;
    }
    return true;
}

} // namespace opv::test

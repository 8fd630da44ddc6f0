// The depth of the stars: the inner corners keep their rays through the centre value after value.
#include "shapes/catalogue/StarShapes.h"

#include "../ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ChainIsClosed;
using test::ExpectPoint;

using StarDepthTest = test::CatalogueTest;

// A value of 1 puts the inner corners on the centre, 1.5 carries them through it; the next value
// finds each corner's ray again from its outer neighbours.
TEST_F(StarDepthTest, CornersComeBackAfterTheCentreAndBeyond)
{
    for (int32_t kind : {int32_t(esfStern03), int32_t(esfStern05), int32_t(esfStern12)}) {
        SCOPED_TRACE(kind);
        TGPExtPolygons shape(kind);
        TGPExtPolygon &outline = *shape.Current();
        std::vector<TGPPointF> outer, ray;
        for (int32_t i = 0; i < outline.PartCount(); i += 2) {
            outer.push_back(outline.Part(i)->Ps());
            const TGPPointF inner = outline.Part(i)->Pe();
            const double length = std::hypot(inner.X - 0.5, inner.Y - 0.5);
            ray.push_back(GpPt((inner.X - 0.5) / length, (inner.Y - 0.5) / length));
        }
        auto expectInnerAt = [&](double distance) {
            for (int32_t i = 0; i < outline.PartCount(); i += 2) {
                const TGPPointF &r = ray[size_t(i / 2)];
                ExpectPoint(outline.Part(i)->Pe(), 0.5 + distance * r.X, 0.5 + distance * r.Y,
                            2e-6);
                ExpectPoint(outline.Part(i)->Ps(), outer[size_t(i / 2)].X, outer[size_t(i / 2)].Y,
                            0);
            }
            EXPECT_TRUE(ChainIsClosed(outline));
        };
        shape.SetAltValue(100);
        expectInnerAt(0);
        shape.SetAltValue(150);
        expectInnerAt(-0.25);
        shape.SetAltValue(30);
        expectInnerAt(0.35);
        shape.SetAltValue(100);
        shape.SetAltValue(50);
        expectInnerAt(0.25);
    }
}

// A star read from a file with an odd part is left as stored.
TEST_F(StarDepthTest, StarWithOtherPartsKeepsItsGeometry)
{
    const TGPExtPolygons made(esfStern05);
    TGPExtPolygon stored(nullptr, *made.Polygon(0));
    stored.ChangePartTo(3, pptBezier3, 1);
    TGPExtPolygons holder;
    holder.AppendOutline(std::make_unique<TGPExtPolygon>(&holder, stored));
    const QByteArray body = test::WrittenBytes([&](TWriter &w) { holder.Write(w); }).mid(2);
    TGPExtPolygons shape;
    test::ReadBytes(test::WrittenBytes([](TWriter &w) { w.WriteInteger(esfStern05); }) + body,
                    [&](TReader &r) { shape.Read(r, 32); });
    const QByteArray before = test::WrittenBytes([&](TWriter &w) { shape.Current()->Write(w); });
    shape.SetAltValue(60);
    EXPECT_EQ(test::WrittenBytes([&](TWriter &w) { shape.Current()->Write(w); }), before);
}

} // namespace
} // namespace opv

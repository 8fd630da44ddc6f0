/*
 * Checks how layers are written, read back, numbered, deleted and searched for the field under a
 * point. The fixture registers one layout, one field list and one layer list through global
 * setters, and the tests then work on the active layer. The field list owns the fields while
 * layers refer to them by raw pointer, so a field has to be added to both. Streams are built by
 * hand and compared or read back, which pins the record format.
 */
#include "document/Layers.h"

#include "DocumentTestSupport.h"
#include "base/LeseVersion.h"
#include "document/Felder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ReadFrom;
using test::TTestLayout;
using test::Written;

class LayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // NewField builds its fields on area 0 of this page, so the page has to exist before the
        // first field.
        layout.AddPage(0);
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        layers.ActivateLayer(layers.Empty());
        layers.Activate();
    }
    void TearDown() override
    {
        // The fields go first, while the globals still name live objects. The pointers are then
        // reset because the fixture's members are destroyed right after this.
        felder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    // Puts a field on the active layer above those added earlier, so the order of calls is the
    // stacking order. The returned pointer is borrowed from the field list.
    TFeldBasis *NewField(int32_t id, float x, float y, float w, float h, float angle = 0)
    {
        auto feld = std::make_unique<TFeldFlaeche>(layout.GetBereich(0, 0, 0), x, y, nullptr);
        feld->SetID(id);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        feld->SetFldAngle(angle);
        TFeldBasis *raw = felder.Add(std::move(feld));
        layers.AktLayer()->AddFeld(raw);
        return raw;
    }

    // Members are destroyed in reverse order, so the layout outlives the fields built on its
    // areas.
    TTestLayout layout;
    TFelder felder {nullptr};
    TLayers layers {nullptr, nullptr, 1};
};

// The ids 7 and 3 are deliberately not ascending: the record must keep the order of adding. Each
// id follows a true, and a false ends the list.
TEST_F(LayersTest, ALayerRecordListsItsFieldsInDrawingOrder)
{
    NewField(7, 100, 100, 50, 50);
    NewField(3, 200, 100, 50, 50);
    TLayer *layer = layers.AktLayer();
    layer->FName = QStringLiteral("Hinten");
    layer->FFrameHeight = 120;
    const QByteArray expected = Written([](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteInteger(1);
        w.WriteString(QStringLiteral("Hinten"));
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        w.WriteInteger(120);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteInteger(7);
        w.WriteBoolean(true);
        w.WriteInteger(3);
        w.WriteBoolean(false);
    });
    EXPECT_EQ(Written([&](TWriter &w) { layer->Write(w); }), expected);
}

// "ebene 1" uses up number 1 despite its small letter, so the next name is "Ebene 2". Ids don't
// fill gaps: after 5 the new layer gets 6, which leaves 7 as the next.
TEST_F(LayersTest, NewLayersTakeTheFirstFreeNumberWhateverTheCase)
{
    layers.AddNewLayer(5, QStringLiteral("ebene 1"));
    EXPECT_EQ(layers.AddNewLayer()->FName, QStringLiteral("Ebene 2"));
    EXPECT_EQ(layers.GetNextID(), 7);
}

TEST_F(LayersTest, DeletingChoosesTheNeighbourAndNeverTheOnlyLayer)
{
    TLayer *only = layers.AktLayer();
    EXPECT_FALSE(layers.DeleteLayer(only));
    EXPECT_EQ(layers.Count(), 1);
    EXPECT_EQ(layers.AktLayer(), only);
    TLayer *middle = layers.AddNewLayer();
    TLayer *top = layers.AddNewLayer();
    // The bottom layer has none below it, so the one above becomes active; deleting the top one
    // later falls back to the one below.
    EXPECT_TRUE(layers.DeleteLayer(only));
    EXPECT_EQ(layers.AktLayer(), middle);
    layers.ActivateLayer(top);
    EXPECT_TRUE(layers.DeleteLayer(top));
    EXPECT_EQ(layers.AktLayer(), middle);
}

TEST_F(LayersTest, ReadingPlacesEveryLayerOnceAndAlwaysActivatesOne)
{
    NewField(1, 100, 100, 50, 50);
    NewField(2, 100, 100, 50, 50);
    // A group member listed on a layer (a damaged file) stays with its group only.
    TFeldBasis *member = NewField(3, 100, 100, 50, 50);
    member->Layer()->DelFeld(member);
    member->SetGruppe(felder.Find(2));
    const auto record = [](TWriter &w, int32_t id, const char *name, std::vector<int32_t> fields) {
        w.WriteBoolean(true);
        w.WriteInteger(id);
        w.WriteString(QString::fromUtf8(name));
        w.WriteBoolean(true);
        // This second switch after the name comes back as FDruckbar, checked below.
        w.WriteBoolean(false);
        w.WriteInteger(160);
        w.WriteBoolean(true);
        for (int32_t f : fields) {
            w.WriteBoolean(true);
            w.WriteInteger(f);
        }
        w.WriteBoolean(false);
    };
    // Two records share id 4, so three records give two layers. Layer A ends up with fields 1 and
    // 2: field 3 belongs to a group, 99 doesn't exist, and 2 is listed just under the repeated id.
    const QByteArray twice = Written([&](TWriter &w) {
        record(w, 4, "A", {1, 3, 99});
        record(w, 4, "B", {1, 2});
        record(w, 6, "C", {});
        w.WriteBoolean(false);
        w.WriteInteger(42); // no such layer
    });
    ReadFrom(twice, [&](TReader &r) { layers.ReadWithActive(r); });
    ASSERT_EQ(layers.Count(), 2);
    EXPECT_EQ(layers.GetLayer(0)->FName, QStringLiteral("A"));
    ASSERT_EQ(layers.GetLayer(0)->Count(), 2);
    EXPECT_EQ(layers.GetLayer(0)->GetFeld(1), felder.Find(2));
    EXPECT_EQ(felder.Find(1)->Layer(), layers.GetLayer(0));
    EXPECT_EQ(layers.GetLayer(0)->IndexOfFeld(member), -1);
    EXPECT_FALSE(layers.GetLayer(0)->FDruckbar);
    EXPECT_EQ(layers.AktLayer(), layers.GetLayer(0));
    // A list without records must still leave one active layer, named "Standard".
    const QByteArray empty = Written([](TWriter &w) {
        w.WriteBoolean(false);
        w.WriteInteger(1);
    });
    ReadFrom(empty, [&](TReader &r) { layers.ReadWithActive(r); });
    ASSERT_EQ(layers.Count(), 1);
    EXPECT_EQ(layers.GetLayer(0)->FName, QStringLiteral("Standard"));
    EXPECT_EQ(layers.AktLayer(), layers.GetLayer(0));
}

TEST_F(LayersTest, RepeatedHitsCycleDownThroughStackedFields)
{
    TFeldBasis *bottom = NewField(1, 100, 100, 200, 200);
    TFeldBasis *middle = NewField(2, 150, 150, 200, 200);
    TFeldBasis *top = NewField(3, 120, 120, 200, 200);
    TLayer *layer = layers.AktLayer();
    EXPECT_EQ(layer->IsHit(200, 200, nullptr), top);
    // The third argument is the field hit before: the search goes on below it and wraps from the
    // bottom to the top. The point (200, 200) lies in all three fields.
    EXPECT_EQ(layer->IsHit(200, 200, top), middle);
    EXPECT_EQ(AktTrefferFeld(), top);
    EXPECT_EQ(layer->IsHit(200, 200, middle), bottom);
    EXPECT_EQ(layer->IsHit(200, 200, bottom), top);
    EXPECT_EQ(layer->IsHit(5, 5, top), nullptr);
    EXPECT_EQ(AktTrefferFeld(), nullptr);
}

// Whether a point lies inside a convex polygon, by the sides' cross products.
bool InsidePolygon(const std::array<TGPPoint, 4> &corners, double x, double y)
{
    // Inside means that no two sides disagree in sign, whichever way the corners run. A point on a
    // side gives 0 and counts for neither.
    int positive = 0, negative = 0;
    for (size_t i = 0; i < 4; ++i) {
        const TGPPoint &a = corners[i];
        const TGPPoint &b = corners[(i + 1) % 4];
        const double cross = double(b.X - a.X) * (y - a.Y) - double(b.Y - a.Y) * (x - a.X);
        positive += cross > 0;
        negative += cross < 0;
    }
    return positive == 0 || negative == 0;
}

TEST_F(LayersTest, HitsOnTurnedFieldsFollowTheTurnedOutline)
{
    for (int angle = 0; angle <= 190; angle += 10) {
        TFeldBasis *feld = NewField(100 + angle, 400, 400, 300, 120, float(angle));
        // The turned corners, computed here from the angle alone.
        const double radians = -angle * M_PI / 180;
        // The centre of the unturned field: 400 + 300 / 2 and 400 + 120 / 2. At 90 degrees the
        // corner (-150, -60) lands on (490, 610), a counterclockwise turn.
        const double cx = 550, cy = 460;
        std::array<TGPPoint, 4> corners;
        const std::pair<double, double> local[4] = {{-150, -60}, {150, -60}, {150, 60}, {-150, 60}};
        for (size_t i = 0; i < 4; ++i)
            corners[i] = {int32_t(std::nearbyint(cx + std::cos(radians) * local[i].first
                                                 - std::sin(radians) * local[i].second)),
                          int32_t(std::nearbyint(cy + std::sin(radians) * local[i].first
                                                 + std::cos(radians) * local[i].second))};
        for (int y = 250; y <= 670; y += 7)
            for (int x = 330; x <= 770; x += 7) {
                const bool inside = InsidePolygon(corners, x + 0.5, y + 0.5);
                // Points on the outline itself may go either way.
                bool nearEdge = false;
                // Skips a sample if a point up to 2 away falls on the other side, which absorbs
                // the rounded corners and the half-unit shift.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        nearEdge = nearEdge || InsidePolygon(corners, x + dx, y + dy) != inside;
                if (!nearEdge) {
                    ASSERT_EQ(feld->IsHit(float(x), float(y)), inside)
                        << angle << "° at " << x << "," << y;
                }
            }
        felder.Delete(feld);
    }
}

} // namespace
} // namespace opv

/*
 * Checks a field collection together with its layer list: identifier allotment, stream round
 * trips, damaged input, copying and deletion, plus some outline geometry. The fixture registers a
 * notes kind, then makes its layout, collection and layers the current ones, which the field code
 * reaches through globals. Test fields enter both structures: the collection takes ownership,
 * while a layer lists a plain pointer. Streams hold the collection first and the layers after it,
 * and must be read in that order inside a version scope. A read replaces the collection's fields,
 * so pointers taken before it must not be used afterwards.
 */
#include "document/Felder.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/FeldSchatten.h"
#include "document/Layers.h"
#include "document/LineStuff.h"
#include "shapes/Fuellungen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace opv {
namespace {

using test::ReadFrom;
using test::TTestLayout;
using test::Written;

// A kind derived from the area field, as notes fields are: it writes its own tag only.
class TTestNotiz : public TFeldFlaeche
{
public:
    TTestNotiz()
        : TFeldFlaeche(ftNotizen, nullptr, 0, 0, nullptr)
    {
    }
    TTestNotiz(const TTestNotiz &source, TCopyKind kind, float dx, float dy)
        : TFeldFlaeche(source, kind, dx, dy)
    {
    }
    // Writes the tag and then lets the area class write its part. The area class must not put its
    // own tag in between, or a reader would meet a second tag where field values belong.
    void _Write(TWriter &w) const override
    {
        w.WriteInteger(FeldTag(ftNotizen));
        TFeldFlaeche::_Write(w);
    }
};

void RegisterTestNotiz()
{
    // Both duplicating functions use the same constructor and differ in the kind passed: a clone
    // keeps the identifier and gets no offset, a copy is shifted by dx and dy and starts with
    // identifier 0. The casts hold only while the table is asked for fields of type ftNotizen.
    RegisterFeldKlasse(ftNotizen,
                       {[](TPreview *) { return std::make_unique<TTestNotiz>(); },
                        [](const TFeldBasis &s) -> std::unique_ptr<TFeldBasis> {
                            return std::make_unique<TTestNotiz>(static_cast<const TTestNotiz &>(s),
                                                                TFeldBasis::ckClone, 0, 0);
                        },
                        [](const TFeldBasis &s, float dx, float dy) -> std::unique_ptr<TFeldBasis> {
                            return std::make_unique<TTestNotiz>(static_cast<const TTestNotiz &>(s),
                                                                TFeldBasis::ckCopy, dx, dy);
                        },
                        {}});
}

// A document with pages, its collection and one layer list on page 0.
class FelderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test in the same process, so registering the same type again has to be
        // possible.
        RegisterTestNotiz();
        // Two pages, because some tests place fields on page index 1.
        for (int i = 0; i < 2; ++i)
            layout.AddPage(0);
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        // An emptied list still has one layer. It is fetched only after emptying, so the active
        // layer belongs to the new state.
        layers.Empty();
        layers.ActivateLayer(layers.GetLayer(0));
        layers.Activate();
    }
    void TearDown() override
    {
        // The fields go while the current layers and layout are still set. The globals are reset
        // afterwards because they point at members of the fixture, which die with it.
        felder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    // Builds an area field, hands it to the collection and lists it on the given layer, or on the
    // active one if layer is null. The returned pointer does not own the field and ends with the
    // field's stay in the collection.
    TFeldFlaeche *
    NewArea(float x, float y, float w, float h, int32_t page = 0, TLayer *layer = nullptr)
    {
        auto feld = std::make_unique<TFeldFlaeche>(layout.GetBereich(0, page, 0), x, y, nullptr);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        auto *raw = static_cast<TFeldFlaeche *>(felder.Add(std::move(feld)));
        (layer ? layer : layers.AktLayer())->AddFeld(raw);
        return raw;
    }

    // Fields come before layers, matching the order in ReadBlock. Two calls on equal contents give
    // equal bytes, which the round trip test relies on.
    QByteArray Block() const
    {
        return Written([&](TWriter &w) {
            felder._Write(w);
            layers.WriteWithActive(w);
        });
    }

    // The scope must outlive both reads, since the readers take the file version from it. The
    // default of 32 is for blocks made by Block().
    void ReadBlock(const QByteArray &bytes, int32_t fv = 32)
    {
        const TLeseVersionScope scope(23, fv);
        ReadFrom(bytes, [&](TReader &r) {
            felder._Read(r);
            layers.ReadWithActive(r);
        });
    }

    TTestLayout layout;
    TFelder felder {nullptr};
    TLayers layers {nullptr, nullptr, 1};
};

// An empty collection offers 1. After 7 and 3 the next number is 8, one above the highest and not
// the lowest gap. A field added without an identifier receives that 8, while a preset 5 is kept.
// Added as 7, 3, 8, 5, the fields are listed as 3, 5, 7, 8.
TEST_F(FelderTest, IdentifiersFollowTheHighestAndKeepTheirOrder)
{
    EXPECT_EQ(felder.GetNextID(), 1);
    for (int32_t id : {7, 3}) {
        auto feld = std::make_unique<TFeldFlaeche>(nullptr, 0, 0, nullptr);
        feld->SetID(id);
        felder.Add(std::move(feld));
    }
    EXPECT_EQ(felder.GetNextID(), 8);
    auto fresh = std::make_unique<TFeldFlaeche>(nullptr, 0, 0, nullptr);
    EXPECT_EQ(felder.Add(std::move(fresh))->ID(), 8);
    auto five = std::make_unique<TFeldFlaeche>(nullptr, 0, 0, nullptr);
    five->SetID(5);
    felder.Add(std::move(five));
    std::vector<int32_t> order;
    for (int32_t i = 0; i < felder.Count(); ++i)
        order.push_back(felder.Items(i)->ID());
    EXPECT_EQ(order, (std::vector<int32_t> {3, 5, 7, 8}));
    // The gap between 3 and 5 gives null, not a neighbour.
    EXPECT_EQ(felder.Find(4), nullptr);
    EXPECT_EQ(felder.Find(5)->ID(), 5);
}

TEST_F(FelderTest, TagsOfNoFieldClassAreUnknown)
{
    for (int32_t tag : {0xFF0C, 0xFEFF, 0xFF02, 0xFF17, 0, -1}) {
        try {
            felder.CreateFeld(tag);
            // Reached only if no exception came, so a tag that is wrongly accepted is reported
            // with its value.
            ADD_FAILURE() << tag;
        } catch (const EReadError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Unbekannter Feldtyp!"));
        }
    }
    EXPECT_EQ(felder.CreateFeld(0xFF04)->FeldType(), ftFlaeche);
}

// Sets values that differ from field to field, spreads the fields over two pages and two layers,
// and compares the second writing with the first. The later checks guard against a reader and
// writer that agree on losing the same value.
TEST_F(FelderTest, TheFieldsBlockWithLayersReadsBackByteForByte)
{
    TFeldFlaeche *a = NewArea(100, 100, 300, 200);
    a->FDoOuterFill = true;
    a->OuterFill().FLineWidth = 20;
    a->OuterFill().FDashStyle = edsDash31;
    a->OuterFill().FDoMultiLines = true;
    a->OuterFill().MultiLines().Add(std::make_unique<TMultiLineInfo>(0xFF00FF00u, 0.1f, 0.2f));
    a->SetFldAngle(30);
    TFeldFlaeche *b = NewArea(500, 300, 100, 100, 1);
    b->InnerFill().SetDoFill(false);
    b->Schatten().FSchattenArt = saSchatten;
    NewArea(10, 10, 50, 50, 0, layers.AddNewLayer());
    // Saved before reading, because the read destroys the field a points to.
    const int32_t idA = a->ID();
    const QByteArray bytes = Block();
    ReadBlock(bytes);
    EXPECT_EQ(Block(), bytes);
    ASSERT_EQ(felder.Count(), 3);
    EXPECT_EQ(layers.Count(), 2);
    const auto *read = static_cast<TFeldFlaeche *>(felder.Find(idA));
    // One stripe was added, yet two are counted: the added one stands at index 1, behind an entry
    // the list has by itself.
    EXPECT_EQ(read->OuterFill().MultiLines().Count(), 2);
    EXPECT_EQ(read->OuterFill().MultiLines().GetLine(1)->Color(), 0xFF00FF00u);
    EXPECT_EQ(read->Layer(), layers.GetLayer(0));
}

TEST_F(FelderTest, DerivedKindsWriteOnlyTheirOwnTag)
{
    TTestNotiz notiz;
    const QByteArray bytes = Written([&](TWriter &w) { notiz._Write(w); });
    const QByteArray tag = Written([](TWriter &w) { w.WriteInteger(FeldTag(ftNotizen)); });
    const QByteArray areaTag = Written([](TWriter &w) { w.WriteInteger(FeldTag(ftFlaeche)); });
    EXPECT_TRUE(bytes.startsWith(tag));
    // Skips the field's own tag and looks at what follows directly.
    EXPECT_FALSE(bytes.mid(tag.size()).startsWith(areaTag));
}

TEST_F(FelderTest, NotesFieldsAreCopiedLikeEveryKind)
{
    TTestNotiz notiz;
    notiz.SetID(4);
    const auto copy = felder.CopyFeld(&notiz, 10, 20);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FeldType(), ftNotizen);
    // Identifier 0 lets the collection allot a new one when the copy is added. The clone below
    // keeps 4, as it stands for the same field.
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), 10);
    EXPECT_EQ(felder.CloneFeld(&notiz)->ID(), 4);
}

TEST_F(FelderTest, AStreamWithoutLayersPutsItsFieldsOnTheActiveLayer)
{
    // Builds the older layout by hand. Here the tag is followed directly by the page, with no
    // identifier in between, and no layer block follows the fields. The order and type of these
    // writes are the format, so one value left out shifts the rest.
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(2);
        for (int i = 0; i < 2; ++i) {
            w.WriteInteger(FeldTag(ftFlaeche));
            w.WriteInteger(1); // page 1 of kind 0
            w.WriteInteger(0);
            for (double v : {10.0, 20.0, 300.0, 400.0})
                w.WriteFloat(v);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(0);
            w.WriteInteger(0);
            w.WriteFloat(0);
            w.WriteBoolean(true);
            TFeldSchatten().Write(w);
            w.WriteBoolean(false);
            // the area part
            w.WriteBoolean(false);
            w.WriteBoolean(true);
            TLineInfo(bfVert, 0xFF00FFFFu, 0xFF0000FFu, 5).Write(w);
            TFillInfo(0xFF112233u, true, frtNone).Write(w);
        }
    });
    const TLeseVersionScope scope(23, 27);
    ReadFrom(bytes, [&](TReader &r) { felder._Read(r); });
    ASSERT_EQ(felder.Count(), 2);
    // With no identifiers in the stream, the collection numbers the fields from 1 in reading
    // order.
    EXPECT_EQ(felder.Items(0)->ID(), 1);
    EXPECT_EQ(felder.Items(1)->ID(), 2);
    EXPECT_EQ(layers.AktLayer()->Count(), 2);
    EXPECT_EQ(felder.Items(1)->Bereich(), layout.GetBereich(0, 1, 0));
    EXPECT_TRUE(static_cast<TFeldFlaeche *>(felder.Items(0))->HasFilling());
}

TEST_F(FelderTest, TwoFieldsOfOneIdentifierAreADamagedFile)
{
    TFeldFlaeche *a = NewArea(100, 100, 300, 200);
    NewArea(200, 100, 300, 200);
    QByteArray bytes = Written([&](TWriter &w) { felder._Write(w); });
    // Give the second field the first one's identifier: the block holds the ids at known places.
    const QByteArray firstId = Written([&](TWriter &w) {
        w.WriteInteger(FeldTag(ftFlaeche));
        w.WriteInteger(a->ID());
    });
    // The second field was numbered right after the first, so its identifier is one higher. Tag
    // and identifier are searched together, as the number alone could also match another value in
    // the block.
    const QByteArray secondId = Written([&](TWriter &w) {
        w.WriteInteger(FeldTag(ftFlaeche));
        w.WriteInteger(a->ID() + 1);
    });
    const qsizetype at = bytes.indexOf(secondId);
    // Stops the test before replacing at -1 if the pattern is absent.
    ASSERT_GT(at, 0);
    bytes.replace(at, secondId.size(), firstId);
    try {
        const TLeseVersionScope scope(23, 32);
        ReadFrom(bytes, [&](TReader &r) { felder._Read(r); });
        ADD_FAILURE();
    } catch (const EReadError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Ungültiger Eigenschaftswert"));
    }
    // A read that fails halfway leaves neither the collection nor the layer with the fields read
    // up to then.
    EXPECT_EQ(felder.Count(), 0);
    EXPECT_EQ(layers.AktLayer()->Count(), 0);
}

// After any read, successful or not, every field a layer lists is alive in the collection.
void ExpectLayersPointAtLivingFields(const TLayers &layers, const TFelder &felder)
{
    for (int32_t l = 0; l < layers.Count(); ++l)
        for (TFeldBasis *feld : layers.GetLayer(l)->Felder()) {
            // Compares addresses only and does not look into the field, so a pointer to a
            // destroyed field is found without being followed.
            bool alive = false;
            for (int32_t i = 0; i < felder.Count(); ++i)
                alive = alive || felder.Items(i) == feld;
            ASSERT_TRUE(alive);
        }
}

// Tries each shorter length of a good block, then 3000 blocks with one to three overwritten bytes.
// All attempts share one collection and layer list, so each read also has to cope with what the
// one before left behind.
TEST_F(FelderTest, EveryTruncationAndByteFlipFailsCleanlyOrReads)
{
    for (int i = 0; i < 4; ++i)
        NewArea(100.0f + 50 * i, 100, 200, 100, i % 2)->SetFldAngle(float(20 * i));
    NewArea(10, 10, 50, 50, 0, layers.AddNewLayer());
    const QByteArray bytes = Block();
    const auto attempt = [&](const QByteArray &damaged) {
        try {
            ReadBlock(damaged);
        } catch (const EReadError &error) {
            EXPECT_FALSE(error.Message().isEmpty());
            felder.ClearList();
            EXPECT_EQ(felder.Count(), 0);
        }
        ExpectLayersPointAtLivingFields(layers, felder);
    };
    for (qsizetype length = 0; length < bytes.size(); ++length)
        attempt(bytes.left(length));
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        const int flips = 1 + int(random() % 3);
        for (int f = 0; f < flips; ++f)
            damaged[qsizetype(random() % uint32_t(damaged.size()))] = char(random() & 0xFF);
        attempt(damaged);
    }
}

TEST_F(FelderTest, DeletingAFieldTakesItOffItsLayer)
{
    TFeldFlaeche *a = NewArea(100, 100, 300, 200);
    // Taken before the deletion, as a is gone afterwards.
    TLayer *layer = a->Layer();
    felder.Delete(a);
    EXPECT_EQ(layer->Count(), 0);
    EXPECT_EQ(felder.Count(), 0);
}

// The inner rectangle loses the line width of 20 on both sides: 300 - 2 * 20 = 260. The fill
// rectangle depends on the alignment instead: inset 10 for laCenter (width 280), 0 for laInner
// (300) and 20 for laOuter (260).
TEST_F(FelderTest, TheAreaFieldsRectanglesFollowItsOutline)
{
    TFeldFlaeche *a = NewArea(100, 100, 300, 200);
    a->FDoOuterFill = true;
    a->OuterFill().FLineWidth = 20;
    const TGPRectF inner = a->GetInnerRect();
    EXPECT_FLOAT_EQ(inner.X, a->WinRect().X + 20);
    EXPECT_FLOAT_EQ(inner.Width, 260);
    struct Case
    {
        TLineAlignment alignment;
        float inset;
    };
    for (const Case &c : {Case {laCenter, 10}, Case {laInner, 0}, Case {laOuter, 20}}) {
        a->OuterFill().FLineAlignment = c.alignment;
        const TGPRectF fill = a->OuterFill().GetFillRect({0, 0, 300, 200});
        EXPECT_FLOAT_EQ(fill.X, c.inset) << c.alignment;
        EXPECT_FLOAT_EQ(fill.Width, 300 - 2 * c.inset) << c.alignment;
    }
}

TEST(MultiLineInfo, StripesEndAtTheLinesEdge)
{
    EXPECT_EQ(TMultiLineInfo(0, 0.9f, 0.3f).Stripe(), std::make_pair(0.9f, 1.0f));
    EXPECT_EQ(TMultiLineInfo(0, 0.4f, 0.2f).Stripe(), std::make_pair(0.4f, 0.6f));
}

} // namespace
} // namespace opv

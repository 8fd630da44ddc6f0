/*
 * Checks groups of fields: counting, moving, sizing, painting, deleting, storing, and forming and
 * dissolving them on a layer. The fixture registers a layout and a field collection globally, and
 * NewArea and NewGroup add fields to that collection, which owns them; a group only refers to its
 * members. Membership is kept on both sides, in the group's list and in the member's pointer to
 * its group, and the tests that read data back check that the two agree. Storage tests write the
 * collection to bytes, read it back and compare by identifier or by writing again.
 */
#include "document/FeldGruppe.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/OPV_Felder.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cfloat>
#include <set>

namespace opv {
namespace {

using test::ReadFrom;
using test::TTestLayout;
using test::Written;

// A document with pages and its collection; fields here stay off the layers, as members do.
class FeldGruppeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFeldGruppe();
        layout.AddPage(0);
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
    }
    void TearDown() override
    {
        // The fields go first, while the collection and the layout they belong to are still
        // registered; the registrations are withdrawn after that.
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    // With an id of 0 the collection numbers the field itself, counting up from 1 in the order of
    // adding. Tests that look fields up by number rely on that order.
    TFeldFlaeche *NewArea(float x, float y, float w, float h, int32_t id = 0)
    {
        auto feld = std::make_unique<TFeldFlaeche>(layout.GetBereich(0, 0, 0), x, y, nullptr);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        feld->SetID(id);
        return static_cast<TFeldFlaeche *>(felder.Add(std::move(feld)));
    }
    // Links both sides by hand, then gives the group the box around its members. Without members
    // the place and size are left alone, since the box would still be inside out.
    TFeldGruppe *NewGroup(std::initializer_list<TFeldBasis *> members, int32_t id = 0)
    {
        auto gruppe = std::make_unique<TFeldGruppe>(nullptr);
        gruppe->SetBereich(layout.GetBereich(0, 0, 0));
        gruppe->SetID(id);
        // The box starts inverted so that the first member sets all four edges. Areas at 100, 100
        // sized 50 by 50 and at 200, 150 sized 30 by 30 give a group at 100, 100 that is 130 wide
        // and 80 high.
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
        for (TFeldBasis *m : members) {
            gruppe->AddFeld(m);
            m->SetGruppe(gruppe.get());
            l = std::min(l, m->PosX());
            t = std::min(t, m->PosY());
            r = std::max(r, m->PosX() + m->Width());
            b = std::max(b, m->PosY() + m->Height());
        }
        if (members.size() > 0) {
            // Place and size the group alone: its members already lie where they belong.
            gruppe->TFeldBasis::SetPosX(l);
            gruppe->TFeldBasis::SetPosY(t);
            gruppe->TFeldBasis::SetWidth(r - l);
            gruppe->TFeldBasis::SetHeight(b - t);
        }
        gruppe->EndChanging();
        return static_cast<TFeldGruppe *>(felder.Add(std::move(gruppe)));
    }
    QByteArray Block() const
    {
        return Written([&](TWriter &w) { felder._Write(w); });
    }
    // Replaces what the collection held. The scope sets layout version 23 and the given file
    // version for this one read and restores the former values even if the read throws.
    void ReadBlock(const QByteArray &bytes, int32_t fv = 32)
    {
        const TLeseVersionScope scope(23, fv);
        ReadFrom(bytes, [&](TReader &r) { felder._Read(r); });
    }
    static std::vector<int32_t> MemberIDs(const TFeldGruppe *g)
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < g->Count(); ++i)
            ids.push_back(g->GetFeld(i)->ID());
        return ids;
    }
    // Null as well when the identifier belongs to a field that is not a group.
    TFeldGruppe *Group(int32_t id) const { return dynamic_cast<TFeldGruppe *>(felder.Find(id)); }

    // Declared before the collection, and so destroyed after it: the fields point into areas of
    // this layout.
    TTestLayout layout;
    TFelder felder {nullptr};
};

TEST_F(FeldGruppeTest, NamesAndCountsItsMembers)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    TFeldGruppe *inner = NewGroup({a, b});
    TFeldFlaeche *c = NewArea(120, 300, 10, 10);
    TFeldGruppe *outer = NewGroup({inner, c});
    EXPECT_EQ(inner->GetTypeName(), QStringLiteral("Gruppe (2 Objekte)"));
    EXPECT_EQ(outer->GetText(0, 0), QStringLiteral("Gruppe (2 Objekte)"));
    // Without descending, the inner group counts as one object beside c. Descending counts a, b
    // and c but not the inner group itself.
    EXPECT_EQ(outer->AnzFelder(false), 2);
    EXPECT_EQ(outer->AnzFelder(true), 3);
}

TEST_F(FeldGruppeTest, MovingTheGroupMovesEveryMember)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    TFeldGruppe *g = NewGroup({a, b});
    const float ax = a->PosX(), bx = b->PosX(), ay = a->PosY();
    // Goes through the group's own setter, which carries the members along, unlike the qualified
    // calls in NewGroup.
    g->SetPosX(g->PosX() + 10);
    EXPECT_EQ(a->PosX(), ax + 10);
    EXPECT_EQ(b->PosX(), bx + 10);
    EXPECT_EQ(a->PosY(), ay);
}

TEST_F(FeldGruppeTest, SizingEndsWithMembersRoundedHalvesToEven)
{
    // A group 200 wide widened to 300 at its right edge: offsets and widths grow by half.
    struct Case
    {
        float offset, width, newOffset, newWidth;
    };
    // The factor is 300 / 200 = 1.5. Offset 11 gives 16.5 and rounds down to 16, while width 33
    // gives 49.5 and rounds up to 50. Offset 13 gives 19.5 and becomes 20, width 35 gives 52.5 and
    // becomes 52. Halves go to the even neighbour, not always upwards.
    for (const Case &c : {Case {50, 100, 75, 150}, Case {11, 33, 16, 50}, Case {13, 35, 20, 52},
                          Case {0, 200, 0, 300}}) {
        // Spans the full 200, so the group's width does not depend on the member under test.
        TFeldFlaeche *frame = NewArea(100, 100, 200, 20);
        TFeldFlaeche *m = NewArea(100 + c.offset, 100, c.width, 20);
        TFeldGruppe *g = NewGroup({frame, m});
        ASSERT_EQ(g->Width(), 200);
        const float gx = g->PosX();
        g->ChangeSize(TSizeTypeSet {stRight}, false, 100, 0);
        g->EndChanging();
        EXPECT_EQ(g->Width(), 300) << c.offset;
        EXPECT_EQ(m->PosX() - gx, c.newOffset) << c.offset;
        EXPECT_EQ(m->Width(), c.newWidth) << c.offset;
        // The width that the scaling started from is dropped once the change has ended, so the
        // next sizing begins afresh.
        EXPECT_EQ(g->FOldWidth, 0);
        // Takes both members along, which leaves the collection empty for the next case.
        felder.Delete(g);
    }
}

// While a selected group is dragged its members' pictures stand for it: the group has none.
TEST_F(FeldGruppeTest, MovePicturesAreTheMembersOwn)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    TFeldFlaeche *c = NewArea(120, 300, 30, 30);
    TFeldGruppe *g = NewGroup({a, b, c});
    g->SetSelected(true);
    QImage bild(400, 400, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        TMyGraphics graphics(&painter, false, true);
        g->CreateMoveBitmap(&graphics, false);
        EXPECT_EQ(g->MoveBitmap(), nullptr);
        for (const TFeldBasis *m : {a, b, c})
            EXPECT_NE(m->MoveBitmap(), nullptr) << m->ID();
        g->PaintMoveBitmap(&graphics, 1);
    }
    // Each member's blue fill at its own centre, and the gap between them left alone.
    for (const TFeldBasis *m : {a, b, c}) {
        const TGPRectF r = m->RotBounds();
        const QColor mitte = bild.pixelColor(int(r.X + r.Width / 2), int(r.Y + r.Height / 2));
        // The white ground has full red as well as full blue, so only the low red value shows that
        // the member was painted here.
        EXPECT_GT(mitte.blue(), 200) << m->ID();
        EXPECT_LT(mitte.red(), 60) << m->ID();
    }
    const TGPRectF ra = a->RotBounds();
    EXPECT_EQ(bild.pixelColor(int(ra.X + ra.Width + 20), int(ra.Y + 5)), QColor(Qt::white));
    g->FreeMoveBitmap();
    for (const TFeldBasis *m : {a, b, c})
        EXPECT_EQ(m->MoveBitmap(), nullptr) << m->ID();
}

// A field dragged along a member's edge inside the group meets an alignment line there.
TEST_F(FeldGruppeTest, AlignmentLinesFollowTheMembersEdges)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    TFeldGruppe *g = NewGroup({a, b});
    const TGPRectF rb = b->RotBounds();
    // Makes sure that b's left edge is not also the group's. A line found below must then come
    // from the member and not from the group's outline.
    ASSERT_GT(rb.X, g->RotBounds().X);
    // The dragged field lies below b, its left edge on b's.
    TAlignLines lines {-1, FLT_MAX, -1, FLT_MAX, -1, FLT_MAX, -1, FLT_MAX};
    g->GetAlignLines(rb.X, rb.Y + 400, rb.X + 40, rb.Y + 440, lines);
    EXPECT_EQ(lines.LeftS, rb.Y);
    EXPECT_EQ(lines.TopS, -1);
}

TEST_F(FeldGruppeTest, DeletingAGroupDeletesItsMembers)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    NewArea(0, 0, 10, 10);
    TFeldGruppe *g = NewGroup({a, b});
    ASSERT_EQ(felder.Count(), 4);
    // Three of the four fields go: the group and its two members. The area that was never in the
    // group stays.
    felder.Delete(g);
    EXPECT_EQ(felder.Count(), 1);
}

TEST_F(FeldGruppeTest, RecordRoundTripIsByteExactAndResolvesMembers)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    // Members are listed against the order of their identifiers, so the result {2, 1} shows that
    // the record keeps the group's own order.
    TFeldGruppe *inner = NewGroup({b, a});
    // The new area is built before NewGroup runs, so it gets identifier 4 and the outer group 5.
    NewGroup({inner, NewArea(120, 300, 10, 10)});
    const QByteArray bytes = Block();
    ReadBlock(bytes);
    EXPECT_EQ(Block(), bytes);
    ASSERT_NE(Group(3), nullptr);
    EXPECT_EQ(MemberIDs(Group(3)), (std::vector<int32_t> {2, 1}));
    EXPECT_EQ(MemberIDs(Group(5)), (std::vector<int32_t> {3, 4}));
    // The pointers back to the group are set again while reading and must lead to the newly read
    // groups, also where the member is itself a group.
    EXPECT_EQ(felder.Find(1)->Gruppe(), Group(3));
    EXPECT_EQ(Group(3)->Gruppe(), Group(5));
}

// Members named by a damaged file: the group itself, one of its groups, another group's member,
// a field twice or no field at all. Each field ends in at most one group, never in its own.
TEST_F(FeldGruppeTest, DamagedMemberListsKeepEachFieldInOneGroup)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> ids10, ids11;
        std::vector<int32_t> expected10, expected11;
    };
    // Group 10 is read first and takes what it can; group 11 gets the rest. In the first case 10
    // is the group itself, the second 1 is a repeat and 99 does not exist, which leaves {1, 2}. In
    // the cycle, 10 takes 11, so 11 may no longer take 10 and keeps only 1. The nested case is
    // valid and comes through unchanged.
    const std::vector<Case> cases = {
        {"self, twice, missing", {1, 10, 2, 1, 99}, {}, {1, 2}, {}},
        {"another's member", {1, 2}, {2, 3}, {1, 2}, {3}},
        {"cycle", {11}, {10, 1}, {11}, {1}},
        {"nested", {1}, {10, 2}, {1}, {10, 2}},
    };
    for (const Case &c : cases) {
        for (int32_t id : {1, 2, 3})
            NewArea(10.0f * id, 10, 5, 5, id);
        // Detached fields only lend their identifiers to the member lists written.
        std::vector<std::unique_ptr<TFeldFlaeche>> ghosts;
        const auto withIds = [&](const std::vector<int32_t> &ids, int32_t id) {
            TFeldGruppe *g = NewGroup({}, id);
            for (int32_t member : ids) {
                ghosts.push_back(std::make_unique<TFeldFlaeche>(nullptr, 0, 0, nullptr));
                ghosts.back()->SetID(member);
                g->AddFeld(ghosts.back().get());
            }
            return g;
        };
        withIds(c.ids10, 10);
        withIds(c.ids11, 11);
        const QByteArray bytes = Block();
        // Deleting a group deletes its members, but these belong to the ghosts list. The groups
        // have to let go of them before ClearList, or they would be freed twice.
        for (TFeldBasis *g : {felder.Find(10), felder.Find(11)})
            static_cast<TFeldGruppe *>(g)->ClearFelder();
        felder.ClearList();
        ghosts.clear();

        ReadBlock(bytes);
        ASSERT_NE(Group(10), nullptr) << c.name;
        EXPECT_EQ(MemberIDs(Group(10)), c.expected10) << c.name;
        EXPECT_EQ(MemberIDs(Group(11)), c.expected11) << c.name;
        // Shared by both groups, so a field that turns up a second time, in the same group or in
        // the other, makes the insert fail.
        std::set<const TFeldBasis *> seen;
        for (TFeldGruppe *g : {Group(10), Group(11)})
            for (int32_t i = 0; i < g->Count(); ++i) {
                EXPECT_TRUE(seen.insert(g->GetFeld(i)).second) << c.name;
                EXPECT_EQ(g->GetFeld(i)->Gruppe(), g) << c.name;
            }
        felder.ClearList();
    }
}

TEST_F(FeldGruppeTest, EveryTruncatedBlockLeavesAnEmptyCollection)
{
    TFeldFlaeche *a = NewArea(100, 100, 50, 50);
    TFeldFlaeche *b = NewArea(200, 150, 30, 30);
    NewGroup({a, b});
    const QByteArray bytes = Block();
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        // The collection is full on the first pass, so a failed read has to remove the old fields
        // too, not just those it had begun to read.
        EXPECT_THROW(ReadBlock(bytes.left(n)), EReadError) << n;
        ASSERT_EQ(felder.Count(), 0) << n;
    }
}

// The print stream carries members at the top and inside their group: each ends in the group
// once, and the inner copies are freed (a leak or double free shows under the sanitizers).
TEST_F(FeldGruppeTest, PrintStreamKeepsEachMemberOnceByIdentifier)
{
    TOPVFelder print {nullptr};
    // The print collection stands in for the fixture's as the current one until the end of the
    // test, where the fixture's has to be put back for TearDown.
    SetAktFelder(&print);
    const auto area = [&](float x) {
        auto feld = std::make_unique<TFeldFlaeche>(layout.GetBereich(0, 0, 0), x, 10, nullptr);
        return print.Add(std::move(feld));
    };
    TFeldBasis *a = area(10);
    TFeldBasis *b = area(40);
    auto inner = std::make_unique<TFeldGruppe>(nullptr);
    inner->SetBereich(layout.GetBereich(0, 0, 0));
    inner->AddFeld(a);
    inner->AddFeld(b);
    a->SetGruppe(inner.get());
    b->SetGruppe(inner.get());
    TFeldGruppe *g = static_cast<TFeldGruppe *>(print.Add(std::move(inner)));
    TFeldBasis *c = area(80);
    auto outer = std::make_unique<TFeldGruppe>(nullptr);
    outer->SetBereich(layout.GetBereich(0, 0, 0));
    outer->AddFeld(g);
    outer->AddFeld(c);
    g->SetGruppe(outer.get());
    c->SetGruppe(outer.get());
    print.Add(std::move(outer));
    const QByteArray bytes = Written([&](TWriter &w) { print._WritePrint(w); });
    print.ClearList();

    {
        const TLeseVersionScope scope(23, 32);
        ReadFrom(bytes, [&](TReader &r) { print._ReadPrint(r); });
    }
    // Two areas, the inner group, the third area and the outer group, numbered 1 to 5 in the order
    // they were added. Copies inside the groups must not add to the count.
    EXPECT_EQ(print.Count(), 5);
    auto *readInner = dynamic_cast<TFeldGruppe *>(print.Find(3));
    auto *readOuter = dynamic_cast<TFeldGruppe *>(print.Find(5));
    ASSERT_TRUE(readInner && readOuter);
    EXPECT_EQ(MemberIDs(readInner), (std::vector<int32_t> {1, 2}));
    EXPECT_EQ(MemberIDs(readOuter), (std::vector<int32_t> {3, 4}));
    EXPECT_EQ(print.Find(1)->Gruppe(), readInner);
    EXPECT_EQ(Written([&](TWriter &w) { print._WritePrint(w); }), bytes);
    // Every cut of the stream leaves the collection as it was.
    for (qsizetype n = 0; n < bytes.size(); n += 3) {
        TOPVFelder cut {nullptr};
        // Each pass registers its own collection, which is gone at the end of the pass. After the
        // loop, print is therefore registered again before its fields are cleared.
        SetAktFelder(&cut);
        const TLeseVersionScope scope(23, 32);
        EXPECT_THROW(ReadFrom(bytes.left(n), [&](TReader &r) { cut._ReadPrint(r); }), EReadError);
        EXPECT_EQ(cut.Count(), 0);
        cut.ClearList();
    }
    SetAktFelder(&print);
    print.ClearList();
    SetAktFelder(&felder);
}

TEST_F(FeldGruppeTest, GroupingTakesTheFirstPlaceAndUngroupingGivesItBack)
{
    TLayer layer(nullptr, QStringLiteral("Standard"));
    TFeldFlaeche *vorne = NewArea(5, 5, 10, 10, 1);
    TFeldFlaeche *a = NewArea(100, 40, 50, 20, 2);
    TFeldFlaeche *mitte = NewArea(0, 0, 10, 10, 3);
    TFeldFlaeche *b = NewArea(30, 120, 40, 60, 4);
    for (TFeldBasis *feld : {static_cast<TFeldBasis *>(vorne), static_cast<TFeldBasis *>(a),
                             static_cast<TFeldBasis *>(mitte), static_cast<TFeldBasis *>(b)})
        layer.AddFeld(feld);
    // Taken before grouping, because the members' positions are switched to absolute ones and must
    // still lead to the same place on the page.
    const float ax = a->AbsPosX(), ay = a->AbsPosY(), bx = b->AbsPosX(), by = b->AbsPosY();

    // Listed in another order than the layer's: the group takes the first listed field's place,
    // the members keep the layer's order.
    TFeldGruppe *gruppe = TFeldGruppe::Gruppiere({b, a});
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(layer.Felder(), (std::vector<TFeldBasis *> {vorne, mitte, gruppe}));
    ASSERT_EQ(gruppe->Count(), 2);
    EXPECT_EQ(gruppe->GetFeld(0), a);
    EXPECT_EQ(gruppe->GetFeld(1), b);
    EXPECT_GT(gruppe->ID(), 0);
    for (TFeldBasis *m : {static_cast<TFeldBasis *>(a), static_cast<TFeldBasis *>(b)}) {
        EXPECT_EQ(m->Gruppe(), gruppe);
        EXPECT_EQ(m->RelXPos(), rxpAbsolut);
        EXPECT_EQ(m->RelYPos(), rypAbsolut);
    }
    EXPECT_FLOAT_EQ(a->AbsPosX(), ax);
    EXPECT_FLOAT_EQ(b->AbsPosY(), by);
    // With a at 100, 40 sized 50 by 20 and b at 30, 120 sized 40 by 60, the left edge comes from b
    // and the top from a. The width is 150 - 30 = 120 and the height 180 - 40 = 140.
    EXPECT_FLOAT_EQ(gruppe->AbsPosX(), std::min(ax, bx));
    EXPECT_FLOAT_EQ(gruppe->AbsPosY(), std::min(ay, by));
    EXPECT_FLOAT_EQ(gruppe->Width(), std::max(ax + a->Width(), bx + b->Width()) - std::min(ax, bx));
    EXPECT_FLOAT_EQ(gruppe->Height(),
                    std::max(ay + a->Height(), by + b->Height()) - std::min(ay, by));

    // Ungrouping returns the first member and puts the members just before the group in the layer,
    // in the order they had inside it. The emptied group stays in the layer, so removing it is
    // left to the caller.
    EXPECT_EQ(gruppe->MoveObjects(), a);
    EXPECT_EQ(gruppe->Count(), 0);
    EXPECT_EQ(layer.Felder(), (std::vector<TFeldBasis *> {vorne, mitte, a, b, gruppe}));
    EXPECT_EQ(a->Gruppe(), nullptr);
    EXPECT_TRUE(a->Selected() && b->Selected());
    EXPECT_FLOAT_EQ(b->AbsPosX(), bx);

    // An empty list creates no group, so callers have to be ready for null.
    EXPECT_EQ(TFeldGruppe::Gruppiere({}), nullptr);
}

} // namespace
} // namespace opv

/*
 * Works the frames of the layer panel by clicks, mouse drags, drop events, menu entries and direct
 * calls, and compares the layer's field order, the rows of its list and the undo steps. A layer
 * holds its fields bottom first while its list shows the top field in row 0, so places and rows
 * count in opposite directions. Each test builds its own environment, which makes the fields,
 * picks them in a list and finds a frame's controls. Submenus are filled by PreparePopup, so it
 * runs before their entries are looked up.
 */
#include "app/LayerFrame.h"

#include "app/LayerPanelTestSupport.h"
#include "support/MouseEvents.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::SendMouse;
using test::TEbenenUmgebung;

// The layer's order, bottom first, as plain numbers: a copy taken before a change stays comparable
// after the fields have moved between layers or been put back by undo.
std::vector<int32_t> IDs(const TLayer *Layer)
{
    std::vector<int32_t> ids;
    for (const TFeldBasis *feld : Layer->Felder())
        ids.push_back(feld->ID());
    return ids;
}

TEST(LayerFrame, ListShowsTheTopFieldFirstAndOffersThePopupOnlyForASelection)
{
    TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    QListWidget *liste = u.Liste(layer);
    EXPECT_EQ(liste->count(), 0);
    EXPECT_EQ(liste->contextMenuPolicy(), Qt::NoContextMenu);

    // The field made last lies on top, so oben is expected in row 0 and unten in row 1. Each row
    // carries its field's address as a quintptr under Qt::UserRole.
    TFeldBasis *unten = u.NewField(layer);
    TFeldBasis *oben = u.NewField(layer);
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(0)->data(Qt::UserRole).value<quintptr>(),
              reinterpret_cast<quintptr>(oben));
    EXPECT_EQ(liste->item(1)->data(Qt::UserRole).value<quintptr>(),
              reinterpret_cast<quintptr>(unten));
    u.Pick(layer, {unten});
    EXPECT_EQ(liste->contextMenuPolicy(), Qt::CustomContextMenu);
    liste->clearSelection();
    EXPECT_EQ(liste->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(LayerFrame, AFoldedFrameKeepsItsTitleAndUnfoldsToTheStoredHeight)
{
    TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    // Writing the stored height does not resize the frame by itself; SetLayer reads it again and
    // applies it.
    layer->FFrameHeight = 210;
    u.Frame(layer)->SetLayer(layer);
    EXPECT_EQ(u.Frame(layer)->height(), 210);

    u.Control<TImgSpeedBtn>(layer, "BtnOpenClose")->Click();
    EXPECT_EQ(u.Frame(layer)->height(), TFraLayer::ClosedHeight);
    EXPECT_TRUE(layer->FFrameClosed);
    EXPECT_TRUE(u.Liste(layer)->isHidden());
    EXPECT_TRUE(u.Control<QWidget>(layer, "PnSizing")->isHidden());

    // The frames are rebuilt for another page and back; a new frame for the layer folds too.
    {
        // Activating a second set of layers hides the frames of the first, and activating the
        // first again brings them back. The fold has to survive this because it is kept in the
        // layer's FFrameClosed, not just in the frame.
        TLayers andere(nullptr, nullptr, 99);
        andere.ActivateLayer(andere.Empty());
        // A frame outside the panel never shows as a window of its own.
        EXPECT_FALSE(dynamic_cast<TFraLayer *>(andere.GetLayer(0)->Frame())->isVisible());
        andere.Activate();
        EXPECT_TRUE(u.Frame(layer)->isHidden());
        u.Layers()->Activate();
    }
    EXPECT_EQ(u.Frame(layer)->height(), TFraLayer::ClosedHeight);
    TFraLayer neu;
    neu.SetLayer(layer);
    EXPECT_EQ(neu.height(), TFraLayer::ClosedHeight);
    EXPECT_FALSE(neu.isVisible());
    // The layer was last given to neu, so it is set on the panel's own frame again before that
    // frame's button is used.
    u.Frame(layer)->SetLayer(layer);

    // Folding left the stored 210 untouched, which is why the second click can return to it.
    u.Control<TImgSpeedBtn>(layer, "BtnOpenClose")->Click();
    EXPECT_EQ(u.Frame(layer)->height(), 210);
    EXPECT_FALSE(layer->FFrameClosed);
    EXPECT_FALSE(u.Liste(layer)->isHidden());
}

TEST(LayerFrame, SizingBelowEightyPixelsIsRefused)
{
    TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    QWidget &strip = *u.Control<QWidget>(layer, "PnSizing");
    ASSERT_EQ(u.Frame(layer)->height(), 160);
    // Positions are relative to the strip, which moves along with the frame's lower edge. The grip
    // stays at y 2, so each move counts from the height reached so far: -68 is 70 up, 160 - 70 =
    // 90.
    SendMouse(strip, QEvent::MouseButtonPress, QPoint(20, 2), Qt::LeftButton, Qt::LeftButton);
    // 70 pixels up: 90 is taken.
    SendMouse(strip, QEvent::MouseMove, QPoint(20, -68), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(u.Frame(layer)->height(), 90);
    // The strip moved up with the frame: 11 more would give 79.
    SendMouse(strip, QEvent::MouseMove, QPoint(20, -9), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(u.Frame(layer)->height(), 90);
    // From y 2 to -8 is 10 up: 90 - 10 = 80, the smallest height that is taken. The refused move
    // before it changed nothing, so the count still starts at 90.
    SendMouse(strip, QEvent::MouseMove, QPoint(20, -8), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(u.Frame(layer)->height(), 80);
    SendMouse(strip, QEvent::MouseButtonRelease, QPoint(20, -8), Qt::LeftButton, Qt::NoButton);
    // The release leaves the last accepted height in the layer, from where a later unfolding takes
    // it.
    EXPECT_EQ(layer->FFrameHeight, 80);
}

TEST(LayerFrame, LayerSubmenusNeedASecondLayer)
{
    TEbenenUmgebung u;
    TLayer *standard = u.Layer(0);
    u.NewField(standard);
    u.Pick(standard, {standard->First()});
    TFraLayer *frame = u.Frame(standard);
    auto *verschieben = frame->findChild<QMenu *>(QStringLiteral("MIVerschieben"));
    auto *duplizieren = frame->findChild<QMenu *>(QStringLiteral("MIDuplizieren"));
    frame->PreparePopup();
    EXPECT_FALSE(verschieben->menuAction()->isEnabled());
    EXPECT_FALSE(duplizieren->menuAction()->isEnabled());
    EXPECT_TRUE(verschieben->actions().isEmpty());

    u.Layers()->AddNewLayer();
    // The submenus show the layers as they were at the last PreparePopup, so it has to run again
    // after a layer was added. The frame's own layer is not offered, which leaves one entry out of
    // two layers.
    frame->PreparePopup();
    EXPECT_TRUE(verschieben->menuAction()->isEnabled());
    ASSERT_EQ(verschieben->actions().size(), 1);
    EXPECT_EQ(verschieben->actions()[0]->text(), QStringLiteral("Ebene 1"));
    ASSERT_EQ(duplizieren->actions().size(), 1);
}

TEST(LayerFrame, DroppedFieldsKeepTheirOrderAndGoBackInOneStep)
{
    TEbenenUmgebung u;
    TLayer *a = u.Layer(0);
    TLayer *b = u.Layers()->AddNewLayer();
    u.Layers()->ShowLayers();
    TFeldBasis *a1 = u.NewField(a);
    TFeldBasis *a2 = u.NewField(a);
    TFeldBasis *a3 = u.NewField(a);
    TFeldBasis *b1 = u.NewField(b);
    TFeldBasis *b2 = u.NewField(b);
    const std::vector<int32_t> vorherA = IDs(a);
    const std::vector<int32_t> vorherB = IDs(b);
    u.Pick(a, {a1, a3});

    // Dropped on b's top entry: above b2, a3 still above a1.
    QListWidget *ziel = u.Liste(b);
    // The caller owns the drag data. Both events hold only a plain pointer to it, so it has to
    // outlive them.
    std::unique_ptr<QMimeData> daten(u.Frame(a)->DragData());
    const QPoint punkt = ziel->visualItemRect(ziel->item(0)).center();
    // The list is the drag's target once it accepted its entering.
    QDragEnterEvent enter(punkt, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(punkt, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel->viewport(), &drop);

    // The block lands above b2 without a2, which was not picked: b reads b1, b2, a1, a3 from the
    // bottom, and a keeps a2 alone.
    EXPECT_EQ(IDs(a), std::vector<int32_t>({a2->ID()}));
    EXPECT_EQ(IDs(b), std::vector<int32_t>({b1->ID(), b2->ID(), a1->ID(), a3->ID()}));
    EXPECT_EQ(a1->Layer(), b);
    EXPECT_EQ(ziel->count(), 4);
    EXPECT_EQ(u.Liste(a)->count(), 1);
    // Making the layer and the fields left no undo step, so the whole drop accounts for the single
    // one.
    ASSERT_EQ(u.undo.UndoCount(), 1);

    u.undo.UndoLayerFldMoved();
    EXPECT_EQ(IDs(a), vorherA);
    EXPECT_EQ(IDs(b), vorherB);
    EXPECT_EQ(a3->Layer(), a);
    EXPECT_EQ(u.Liste(a)->count(), 3);
}

// Drops within the list: on an entry the fields go just above its field, below the last entry
// to the bottom.
TEST(LayerFrame, DropsWithinTheListReorderTheLayerInOneStep)
{
    TEbenenUmgebung u;
    TLayer *a = u.Layer(0);
    std::vector<TFeldBasis *> f;
    for (int32_t i = 0; i < 4; ++i)
        f.push_back(u.NewField(a));
    // Turns places in the original order into IDs, so the expectations read as permutations of 0
    // to 3.
    auto ids = [&f](std::vector<int32_t> Places) {
        std::vector<int32_t> out;
        for (int32_t place : Places)
            out.push_back(f[size_t(place)]->ID());
        return out;
    };
    const std::vector<int32_t> vorher = IDs(a);
    u.Pick(a, {f[0], f[1]});
    // Entry 1 shows f[2]: f[0] and f[1] go above it, below f[3].
    u.Frame(a)->DropFelder(u.Frame(a), 1);
    EXPECT_EQ(IDs(a), ids({2, 0, 1, 3}));
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerFields);
    u.Pick(a, {f[3]});
    // The row count is one past the last entry and stands for a drop below it. With f[3] picked,
    // 2, 0, 1, 3 becomes 3, 2, 0, 1.
    u.Frame(a)->DropFelder(u.Frame(a), u.Liste(a)->count());
    EXPECT_EQ(IDs(a), ids({3, 2, 0, 1}));
    // Each drop recorded a step of its own, so two undos lead back to the first order.
    u.undo.UndoLayerFields();
    u.undo.UndoLayerFields();
    EXPECT_EQ(IDs(a), vorher);
}

TEST(LayerFrame, SubmenuItemsMoveOrCopyTheSelectionOntoTheChosenLayer)
{
    TEbenenUmgebung u;
    TLayer *a = u.Layer(0);
    TLayer *b = u.Layers()->AddNewLayer();
    TFeldBasis *a1 = u.NewField(a);
    TFeldBasis *a2 = u.NewField(a);
    TFeldBasis *a3 = u.NewField(a);
    u.NewField(b);
    const int32_t anzahl = u.felder.Count();
    TFraLayer *frame = u.Frame(a);
    // Fetches the entry anew for each use, since PreparePopup fills the menu again. With b as the
    // only other layer the first entry means b; value(0) gives null when the menu is empty.
    auto layerItem = [frame](const char *Menu) {
        frame->PreparePopup();
        auto *menu = frame->findChild<QMenu *>(QString::fromLatin1(Menu));
        return menu->actions().value(0);
    };

    u.Pick(a, {a1, a3});
    QAction *kopie = layerItem("MIDuplizieren");
    ASSERT_NE(kopie, nullptr);
    kopie->trigger();
    ASSERT_EQ(b->Count(), 3);
    // Copying makes two new fields: the field list grows from 4 to 6 and b from 1 to 3, while a
    // keeps its 3. Undo takes the copies out of both the layer and the field list.
    EXPECT_EQ(u.felder.Count(), anzahl + 2);
    EXPECT_EQ(a->Count(), 3);
    EXPECT_EQ(u.Liste(b)->count(), 3);
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerFldCopied);
    u.undo.UndoLayerFldCopied();
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(u.felder.Count(), anzahl);

    u.Layers()->ActivateLayer(a);
    u.Pick(a, {a1, a3});
    layerItem("MIVerschieben")->trigger();
    EXPECT_EQ(IDs(a), std::vector<int32_t>({a2->ID()}));
    ASSERT_EQ(b->Count(), 3);
    // A move carries over the very same field objects, unlike the copy above. They lie above b's
    // own field at place 0, still in their old order.
    EXPECT_EQ(b->GetFeld(1), a1);
    EXPECT_EQ(b->GetFeld(2), a3);
    EXPECT_EQ(u.undo.GetUndoAction(), uaLayerFldMoved);
}

TEST(LayerFrame, HidingALayerIsUndoneWithItsButton)
{
    TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    auto *sichtbar = u.Control<TImgSpeedBtn>(layer, "BtnSichtbar");
    QTest::mouseClick(sichtbar, Qt::LeftButton);
    EXPECT_FALSE(layer->FSichtbar);
    // The button is down while the layer is hidden, the reverse of FSichtbar.
    EXPECT_TRUE(sichtbar->Down());
    EXPECT_TRUE(u.undo.GetUndoText().endsWith(QStringLiteral("Sichtbarkeit geändert")));
    // Set by code, the button records nothing.
    u.Frame(layer)->SetDruckbar(false);
    EXPECT_EQ(u.undo.UndoCount(), 1);
    EXPECT_TRUE(layer->FDruckbar);

    // Undo restores the layer and also brings the button back in line with it.
    u.undo.UndoLayerChanged();
    EXPECT_TRUE(layer->FSichtbar);
    EXPECT_FALSE(sichtbar->Down());
}

} // namespace
} // namespace opv

namespace opv {
namespace {

// One menu command applied to a layer of four fields, with the order it should leave behind and
// whether it should add an undo step.
struct MenuCase
{
    const char *item;
    std::vector<int32_t> picked; // places in the layer, bottom 0
    std::vector<int32_t> order; // the places' fields afterwards, bottom first
    bool recorded;
};

class LayerFrameMenu : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(LayerFrameMenu, MovesTheSelectedFieldsAsABlock)
{
    TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    std::vector<TFeldBasis *> felder;
    for (int32_t i = 0; i < 4; ++i)
        felder.push_back(u.NewField(layer));
    std::vector<TFeldBasis *> picked;
    for (int32_t place : GetParam().picked)
        picked.push_back(felder[size_t(place)]);
    u.Pick(layer, picked);
    const std::vector<int32_t> vorher = IDs(layer);
    u.Frame(layer)->PreparePopup();
    u.Frame(layer)->findChild<QAction *>(QString::fromLatin1(GetParam().item))->trigger();
    std::vector<int32_t> erwartet;
    for (int32_t place : GetParam().order)
        erwartet.push_back(felder[size_t(place)]->ID());
    // For MIMoveTop with places 0 and 2 picked the order is 1, 3, 0, 2: the picked fields keep
    // their order among themselves, and so do the others.
    EXPECT_EQ(IDs(layer), erwartet);
    // The list follows, topmost first.
    EXPECT_EQ(u.Liste(layer)->item(0)->data(Qt::UserRole).value<quintptr>(),
              reinterpret_cast<quintptr>(layer->Last()));
    // The steps by one place add nothing to the undo list, whereas moving to the top or bottom
    // adds one step that restores the old order.
    EXPECT_EQ(u.undo.UndoCount(), GetParam().recorded ? 1 : 0);
    if (GetParam().recorded) {
        u.undo.UndoLayerFields();
        EXPECT_EQ(IDs(layer), vorher);
    }
}

// The second case of each step command has a picked field already at the end it moves towards.
// With 1 and 3 moved up, 3 stays on top and 1 passes 2, giving 0, 2, 1, 3; with 0 and 2 moved
// down, 0 stays at the bottom and 2 passes 1.
INSTANTIATE_TEST_SUITE_P(Items,
                         LayerFrameMenu,
                         ::testing::Values(MenuCase {"MIMoveUp", {0, 1}, {2, 0, 1, 3}, false},
                                           MenuCase {"MIMoveUp", {1, 3}, {0, 2, 1, 3}, false},
                                           MenuCase {"MIMoveDown", {2, 3}, {0, 2, 3, 1}, false},
                                           MenuCase {"MIMoveDown", {0, 2}, {0, 2, 1, 3}, false},
                                           MenuCase {"MIMoveTop", {0, 2}, {1, 3, 0, 2}, true},
                                           MenuCase {"MIMoveBottom", {1, 3}, {1, 3, 0, 2}, true}));

} // namespace
} // namespace opv

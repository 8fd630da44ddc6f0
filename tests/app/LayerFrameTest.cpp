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
        TLayers andere(nullptr, nullptr, 99);
        andere.ActivateLayer(andere.Empty());
        andere.Activate();
        EXPECT_TRUE(u.Frame(layer)->isHidden());
        u.Layers()->Activate();
    }
    EXPECT_EQ(u.Frame(layer)->height(), TFraLayer::ClosedHeight);
    TFraLayer neu;
    neu.SetLayer(layer);
    EXPECT_EQ(neu.height(), TFraLayer::ClosedHeight);
    u.Frame(layer)->SetLayer(layer);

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
    SendMouse(strip, QEvent::MouseButtonPress, QPoint(20, 2), Qt::LeftButton, Qt::LeftButton);
    // 70 pixels up: 90 is taken.
    SendMouse(strip, QEvent::MouseMove, QPoint(20, -68), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(u.Frame(layer)->height(), 90);
    // The strip moved up with the frame: 11 more would give 79.
    SendMouse(strip, QEvent::MouseMove, QPoint(20, -9), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(u.Frame(layer)->height(), 90);
    SendMouse(strip, QEvent::MouseMove, QPoint(20, -8), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(u.Frame(layer)->height(), 80);
    SendMouse(strip, QEvent::MouseButtonRelease, QPoint(20, -8), Qt::LeftButton, Qt::NoButton);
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
    std::unique_ptr<QMimeData> daten(u.Frame(a)->DragData());
    const QPoint punkt = ziel->visualItemRect(ziel->item(0)).center();
    // The list is the drag's target once it accepted its entering.
    QDragEnterEvent enter(punkt, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(punkt, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel->viewport(), &drop);

    EXPECT_EQ(IDs(a), std::vector<int32_t>({a2->ID()}));
    EXPECT_EQ(IDs(b), std::vector<int32_t>({b1->ID(), b2->ID(), a1->ID(), a3->ID()}));
    EXPECT_EQ(a1->Layer(), b);
    EXPECT_EQ(ziel->count(), 4);
    EXPECT_EQ(u.Liste(a)->count(), 1);
    ASSERT_EQ(u.undo.UndoCount(), 1);

    u.undo.UndoLayerFldMoved();
    EXPECT_EQ(IDs(a), vorherA);
    EXPECT_EQ(IDs(b), vorherB);
    EXPECT_EQ(a3->Layer(), a);
    EXPECT_EQ(u.Liste(a)->count(), 3);
}

TEST(LayerFrame, HidingALayerIsUndoneWithItsButton)
{
    TEbenenUmgebung u;
    TLayer *layer = u.Layer(0);
    auto *sichtbar = u.Control<TImgSpeedBtn>(layer, "BtnSichtbar");
    QTest::mouseClick(sichtbar, Qt::LeftButton);
    EXPECT_FALSE(layer->FSichtbar);
    EXPECT_TRUE(sichtbar->Down());
    EXPECT_TRUE(u.undo.GetUndoText().endsWith(QStringLiteral("Sichtbarkeit geändert")));
    // Set by code, the button records nothing.
    u.Frame(layer)->SetDruckbar(false);
    EXPECT_EQ(u.undo.UndoCount(), 1);
    EXPECT_TRUE(layer->FDruckbar);

    u.undo.UndoLayerChanged();
    EXPECT_TRUE(layer->FSichtbar);
    EXPECT_FALSE(sichtbar->Down());
}

} // namespace
} // namespace opv

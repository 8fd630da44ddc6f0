/*
 * Tests a control that drops down a list of tickable items and shows the ticked captions as its
 * text, and a combo box that lists brush styles with a drawn swatch. The items live in a list
 * widget that is reachable whether the popup is open or closed, so tests tick them directly and
 * then compare text and change count. Popup presses are sent by hand in the way Qt delivers them,
 * and the swatch is checked pixel by pixel on an image.
 */
#include "controls/ComboCheckBox.h"
#include "controls/ImgButtons.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// The two lists are paired by index, so ticks needs at least as many entries as captions. Passing
// the list widget to the item's constructor appends the item and hands over its ownership.
void AddCheckItems(TComboCheckBox &box, const QStringList &captions, const QList<bool> &ticks)
{
    for (int i = 0; i < captions.size(); ++i) {
        auto *item = new QListWidgetItem(captions[i], box.Items());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

void PressOutsidePopupAt(TFrmCheckBox &popup, const QPoint &global)
{
    // The local position may lie outside the popup's own rectangle, and that is how the popup can
    // tell a press elsewhere from one on its list. sendEvent returns after the event is handled,
    // so callers can check the result at once.
    const QPoint local = popup.mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
}

} // namespace

TEST(ComboCheckBox, PopupGoesAboveTheControlNearTheBottom)
{
    // The popup goes below while control bottom plus popup height stays within 600: 468 + 22 + 110
    // = 600 still fits. One pixel lower gives 601, so it goes above, at 469 - 110 = 359.
    const QRect workArea(0, 0, 800, 600);
    const struct
    {
        QRect control;
        int popupHeight;
        QPoint at;
    } cases[] = {
        {QRect(10, 100, 150, 22), 110, QPoint(10, 122)},
        {QRect(10, 468, 150, 22), 110, QPoint(10, 490)}, // ends exactly at the bottom
        {QRect(10, 469, 150, 22), 110, QPoint(10, 359)},
        {QRect(30, 560, 150, 22), 110, QPoint(30, 450)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TComboCheckBox::PopupPosition(c.control, c.popupHeight, workArea), c.at)
            << c.control.top();
}

TEST(ComboCheckBox, ShowsTheTickedCaptionsOrWhatOnGetTextGives)
{
    TComboCheckBox box;
    AddCheckItems(box, {"Vertrieb", "Technik", "Verwaltung"}, {false, false, false});
    EXPECT_EQ(box.DisplayText(), QString()) << "nothing ticked: empty, not the caption";
    box.Items()->item(0)->setCheckState(Qt::Checked);
    box.Items()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(box.DisplayText(), QStringLiteral("Vertrieb, Verwaltung"));
    box.OnGetText = [](TComboCheckBox *, QString &text) {
        text = QStringLiteral("Alle");
    };
    EXPECT_EQ(box.DisplayText(), QStringLiteral("Alle"));
    // A handler that leaves the text alone keeps the default, so the text it is handed already
    // holds the ticked captions.
    box.OnGetText = [](TComboCheckBox *, QString &) {
    };
    EXPECT_EQ(box.DisplayText(), QStringLiteral("Vertrieb, Verwaltung"));
}

TEST(ComboCheckBox, ButtonOpensAndClosesAndOnChangeFollowsTheCount)
{
    TComboCheckBox box;
    box.resize(150, 22);
    box.show();
    // The first tick is set before OnChange is attached, so the count below starts at 0 with "A"
    // ticked.
    AddCheckItems(box, {"A", "B", "C"}, {true, false, false});
    int changes = 0;
    box.OnChange = [&](QObject *) {
        ++changes;
    };

    box.Button()->Click();
    ASSERT_TRUE(box.DroppedDown());
    EXPECT_TRUE(box.FrmCheckBox()->isVisible());
    // The button's caption follows the state: "r" while the popup is open, "6" once it is closed.
    EXPECT_EQ(box.Button()->Caption(), QStringLiteral("r"));
    EXPECT_EQ(box.FrmCheckBox()->width(), 150);
    box.Button()->Click();
    EXPECT_FALSE(box.DroppedDown());
    EXPECT_FALSE(box.FrmCheckBox()->isVisible());
    EXPECT_EQ(box.Button()->Caption(), QStringLiteral("6"));
    EXPECT_EQ(changes, 0) << "closing without a change raises nothing";

    // Ticking one and clearing another keeps the count, yet each step changed it.
    box.DropDown();
    // The number of ticks goes from 1 to 2 and back to 1. Comparing the counts at opening and
    // closing would miss this, and two steps must still give a single OnChange.
    box.Items()->item(1)->setCheckState(Qt::Checked);
    box.Items()->item(0)->setCheckState(Qt::Unchecked);
    box.CloseUp();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.DisplayText(), QStringLiteral("B"));
}

TEST(ComboCheckBox, ClickOnTheControlOpensAndAPressOnItWhileOpenCloses)
{
    TComboCheckBox box;
    box.resize(150, 22);
    box.show();
    AddCheckItems(box, {"A"}, {false});
    opv::test::ClickAt(box, QPoint(20, 10));
    ASSERT_TRUE(box.DroppedDown());
    // With a popup open, Qt hands a press anywhere to the popup.
    PressOutsidePopupAt(*box.FrmCheckBox(), box.mapToGlobal(QPoint(20, 10)));
    EXPECT_FALSE(box.DroppedDown());
    EXPECT_FALSE(box.FrmCheckBox()->isVisible());
    // Qt can replay the press that closes a popup to the widget beneath it. This attribute turns
    // that off, as the replayed press would count as a new click on the control.
    EXPECT_TRUE(box.FrmCheckBox()->testAttribute(Qt::WA_NoMouseReplay))
        << "the press must not reach the control and open the popup again";

    box.DropDown();
    box.SetEnabled(false);
    EXPECT_FALSE(box.DroppedDown()) << "disabling closes the popup";
    opv::test::ClickAt(box, QPoint(20, 10));
    EXPECT_FALSE(box.DroppedDown()) << "a disabled control does not open";
}

TEST(ComboCheckBox, ArrangementSetsTheFlowOfTheList)
{
    TComboCheckBox box;
    box.SetArrangement(cbaVertCols);
    EXPECT_TRUE(box.Items()->isWrapping());
    EXPECT_EQ(box.Items()->flow(), QListView::TopToBottom);
    box.SetArrangement(cbaHorzCols);
    EXPECT_EQ(box.Items()->flow(), QListView::LeftToRight);
    box.SetArrangement(cbaList);
    EXPECT_FALSE(box.Items()->isWrapping());
    EXPECT_EQ(box.Arrangement(), cbaList);
}

TEST(CBBrushStyles, EntriesFollowShowStylesAndValue)
{
    TCBBrushStyles box;
    ASSERT_EQ(box.count(), 8);
    // bsClear is also a real entry of the list, so Value() alone does not tell "nothing selected"
    // from "clear selected".
    EXPECT_EQ(box.Value(), bsClear) << "nothing selected";
    box.SetValue(bsCross);
    EXPECT_EQ(box.Value(), bsCross);
    TBrushStyles some;
    some.Include(bsSolid);
    some.Include(bsCross);
    some.Include(bsVertical);
    box.SetShowStyles(some);
    ASSERT_EQ(box.count(), 3);
    // The entry's object pointer carries the style's number itself and must not be dereferenced.
    // bsVertical was included last but comes before bsCross, so the order of inclusion has no
    // effect.
    EXPECT_EQ(box.Items().GetObject(1), reinterpret_cast<void *>(intptr_t(bsVertical)))
        << "in the order of the styles";
    EXPECT_EQ(box.Value(), bsCross) << "the value survives the rebuild";
    some.Exclude(bsCross);
    box.SetShowStyles(some);
    EXPECT_EQ(box.Value(), bsClear) << "a value no longer shown reads as none";
}

TEST(CBBrushStyles, GermanNames)
{
    // The names stand in the order of TBrushStyle. Two styles share "Diagonal", so a name is not
    // enough to find the style again.
    const char *const names[] = {"Einfarbig", "ohne",     "Horizontal", "Vertikal",
                                 "Diagonal",  "Diagonal", "Gekreuzt",   "Diag. Gekreuzt"};
    for (int style = 0; style < BrushStyleCount; ++style)
        EXPECT_EQ(TCBBrushStyles::BrushStyleName(TBrushStyle(style)),
                  QString::fromLatin1(names[style]));
}

TEST(CBBrushStyles, EntryShowsASwatchOfItsStyleBeforeTheName)
{
    TCBBrushStyles box;
    QImage image(120, 18, QImage::Format_ARGB32);
    // Magenta differs from the black outline, so pixels the drawing leaves alone cannot pass for
    // part of it.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    box.DrawItem(painter, 1, image.rect(), TOwnerDrawState {}); // bsClear
    painter.end();
    // The swatch spans 0 .. 24 (up to max(left + width / 5, 25)); its outline is inset by 2
    // horizontally and 1 vertically.
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 0)) << "outline of the clear style";
    EXPECT_EQ(image.pixel(22, 16), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(10, 9), qRgb(0, 0, 0)) << "the clear style is hollow";
    EXPECT_NE(image.pixel(23, 9), qRgb(0, 0, 0)) << "nothing of the swatch right of it";
    EXPECT_NE(image.pixel(1, 9), qRgb(0, 0, 0));
}

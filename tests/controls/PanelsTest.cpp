/*
 * Tests a list of equally high rows together with the labels and buttons that repeat themselves in
 * each row. The list owns the row count, top row and selection, and the repeated controls, created
 * as its children, follow whenever these change. Most checks rest on one geometry: 180 pixels of
 * height and rows of 50, so y / 50 gives the visible row. Hit tests on label text need a painting
 * first, as that records where the text went. The tabbed text tests stand apart and use no list.
 */
#include "controls/Panels.h"
#include "controls/ScrollBar95.h"
#include "support/MouseEvents.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A list 150 × 180 pixels, rows of 50, no frame: three visible rows.
struct PanelsFixture
{
    // The size is set before the count, so the rows are laid out in the final area from the start.
    explicit PanelsFixture(int count)
    {
        panels.resize(150, 180);
        panels.show();
        panels.SetCount(count);
    }
    TPanels panels;
};

} // namespace

TEST(Panels, TwelveRowsInThreeVisibleScroll)
{
    PanelsFixture f(12);
    EXPECT_EQ(f.panels.PanelsVisible(), 3);
    const TScrollBar95 &bar = *f.panels.VertScrollBar();
    EXPECT_FALSE(bar.isHidden());
    // Max is the index of the last row, not the number of rows. With a page of 3 the top row can
    // reach 11 - 3 + 1 = 9, which is where ScrollBy(100) stops.
    EXPECT_EQ(bar.Max(), 11);
    EXPECT_EQ(bar.PageSize(), 3);
    f.panels.ScrollBy(100);
    EXPECT_EQ(f.panels.TopPanel(), 9) << "the last reachable top row";
    // Row 10 is already in view while rows 9 to 11 show, and the top stays at 9. Row 4 lies above
    // the view and becomes the top row.
    f.panels.ShowPanel(10);
    EXPECT_EQ(f.panels.TopPanel(), 9);
    f.panels.ShowPanel(4);
    EXPECT_EQ(f.panels.TopPanel(), 4);
    f.panels.MouseWheelDown();
    EXPECT_EQ(f.panels.TopPanel(), 5);
    f.panels.MouseWheelUp();
    f.panels.MouseWheelUp();
    EXPECT_EQ(f.panels.TopPanel(), 3);
    // Eleven rows would still allow a top row of 3, so the 0 comes from setting the count and not
    // from clamping.
    f.panels.SetCount(11);
    EXPECT_EQ(f.panels.TopPanel(), 0) << "a new count starts at the top";
}

TEST(Panels, TwoRowsShowNoScrollBarAndPaintTwoRows)
{
    PanelsFixture f(2);
    EXPECT_TRUE(f.panels.VertScrollBar()->isHidden());
    f.panels.MouseWheelDown();
    EXPECT_EQ(f.panels.TopPanel(), 0) << "no wheel scrolling without the bar";
    const QImage shot = f.panels.grab().toImage();
    // Raised edges: light top-left line of each painted row, nothing below row 1.
    const QRgb face = shot.pixel(75, 25);
    EXPECT_NE(shot.pixel(75, 50), face) << "top edge of row 1";
    EXPECT_NE(shot.pixel(75, 99), face) << "bottom edge of row 1";
    EXPECT_EQ(shot.pixel(75, 100), face) << "no third row";
    EXPECT_EQ(shot.pixel(75, 149), face);
    EXPECT_EQ(f.panels.IndexAt(75, 60), 1);
    // The point is inside the widget where a third row would be, but the list has only two.
    EXPECT_EQ(f.panels.IndexAt(75, 120), -1);
}

TEST(Panels, GeometryFollowsFrameAndRowHeight)
{
    PanelsFixture f(2);
    f.panels.SetFramed(true);
    f.panels.SetFrameWidth(5);
    EXPECT_EQ(f.panels.PanelsVisible(), 3); // (180 - 10) / 50
    EXPECT_EQ(f.panels.GetPanelBounds(1), Rect(5, 55, 140, 105));
    f.panels.SetPanelsHeight(0);
    EXPECT_EQ(f.panels.PanelsHeight(), 1) << "a row height below 1 counts as 1";
    // With rows one pixel high, all of the 180 - 10 pixels inside the frame count as rows.
    EXPECT_EQ(f.panels.PanelsVisible(), 170);
}

TEST(Panels, ClickWithoutSelectionModeSelectsNothing)
{
    PanelsFixture f(3);
    int clicks = 0;
    f.panels.OnClick = [&](QObject *) {
        ++clicks;
    };
    // y = 75 falls into row 1. While PanelIndex is -1 a click is recorded in LastClick and raises
    // OnClick, but doesn't start a selection; every row counts as enabled.
    opv::test::ClickAt(f.panels, QPoint(30, 75));
    EXPECT_EQ(f.panels.PanelIndex(), -1);
    EXPECT_EQ(f.panels.LastClick(), 1);
    EXPECT_EQ(clicks, 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(f.panels.RowEnabled(row));
}

TEST(Panels, ClickIntoAnotherRowSelectsItUnlessRefused)
{
    PanelsFixture f(5);
    f.panels.SetPanelIndex(2);
    int downs = 0;
    f.panels.OnMouseDown = [&](QObject *, Qt::MouseButton, const QPoint &) {
        ++downs;
    };
    // The handler hands this flag back to the list, so the same click can be tried first refused
    // and then allowed.
    bool allow = false;
    int asked = 0;
    f.panels.OnChangeIndex = [&](TPanels *, int32_t index, bool clicked, bool &allowed) {
        ++asked;
        EXPECT_EQ(index, 1);
        EXPECT_TRUE(clicked);
        allowed = allow;
    };
    opv::test::ClickAt(f.panels, QPoint(30, 75));
    EXPECT_EQ(f.panels.PanelIndex(), 2) << "refused";
    EXPECT_EQ(downs, 0) << "nothing else happens for that press";
    allow = true;
    opv::test::ClickAt(f.panels, QPoint(30, 75));
    EXPECT_EQ(f.panels.PanelIndex(), 1);
    EXPECT_EQ(asked, 2);
    // The press that moves the selection is used up by the move: LastClick stays at -1 and
    // OnMouseDown isn't raised, which is why downs is only 1 after the third click.
    EXPECT_EQ(f.panels.LastClick(), -1);
    // Once a row is selected the others count as disabled, here row 2, which has just lost the
    // selection.
    EXPECT_FALSE(f.panels.RowEnabled(2));

    // A click into the selected row falls through.
    opv::test::ClickAt(f.panels, QPoint(30, 75));
    EXPECT_EQ(f.panels.LastClick(), 1);
    EXPECT_EQ(downs, 1);
}

TEST(Panels, ShrinkingPullsTheSelectionIn)
{
    PanelsFixture f(12);
    f.panels.SetPanelIndex(7);
    f.panels.SetCount(4);
    // Index 7 no longer exists among four rows, so the last one, 3, takes over; with no rows left
    // it falls to -1.
    EXPECT_EQ(f.panels.PanelIndex(), 3);
    f.panels.SetCount(0);
    EXPECT_EQ(f.panels.PanelIndex(), -1);
    EXPECT_EQ(f.panels.Infos(0), nullptr) << "an empty list's infos touch nothing";
    // The address is arbitrary and is never stored: writing past the end doesn't make the list
    // grow.
    f.panels.SetInfos(3, &f); // ignored
    EXPECT_EQ(f.panels.Count(), 0);
}

TEST(Panels, InfosAreClampedAndAutoAllocatedBlocksBelongToTheList)
{
    PanelsFixture f(0);
    // These are locals whose addresses the list only stores. It must not free them when their rows
    // go, unlike the blocks it allocates itself.
    int a = 1, b = 2;
    EXPECT_EQ(f.panels.Add(&a), &a);
    EXPECT_EQ(f.panels.Add(&b), &b);
    // Reading out of range gives the nearest row: -5 the first, 99 the last.
    EXPECT_EQ(f.panels.Infos(-5), &a);
    EXPECT_EQ(f.panels.Infos(99), &b);
    EXPECT_EQ(f.panels.IndexOf(&b), 1);
    EXPECT_EQ(f.panels.IndexOf(&f), -1);
    EXPECT_TRUE(f.panels.SelectItem(&b));
    EXPECT_EQ(f.panels.PanelIndex(), 1);
    EXPECT_FALSE(f.panels.SelectItem(&f));

    f.panels.SetAutoAllocSize(-3);
    EXPECT_EQ(f.panels.AutoAllocSize(), 0);
    f.panels.SetAutoAllocSize(16);
    // With a size of 16 set, adding null makes the list allocate a block for the new row, here row
    // 2 after a and b.
    void *block = f.panels.Add(nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(f.panels.Infos(2), block);
    std::memset(block, 0x5A, 16); // the whole block is ours to use (ASan checks)
    f.panels.SetCount(1); // the block goes with its row
    // Growing through the count allocates as well, and each new row gets a block of its own.
    f.panels.SetCount(4);
    EXPECT_NE(f.panels.Infos(3), nullptr);
    EXPECT_NE(f.panels.Infos(2), f.panels.Infos(3));
}

TEST(TabbedLabel, TabStopsKeepOnlyGrowingMagnitudes)
{
    // A stop is kept only if its magnitude exceeds that of the last one kept: 20 after 40 is
    // dropped, while -60 passes as 60 and keeps its sign. Zero and text that isn't a number are
    // dropped as well.
    const struct
    {
        const char *given;
        const char *stored;
    } cases[] = {{"40;20;80", "40;80;"},
                 {"40;-60;80", "40;-60;80;"},
                 {"10;0;30", "10;30;"},
                 {"x;25", "25;"},
                 {"", ""}};
    for (const auto &c : cases) {
        TTabbedLabel label;
        label.SetTabStops(QString::fromLatin1(c.given));
        EXPECT_EQ(label.TabStops(), QString::fromLatin1(c.stored)) << c.given;
    }
    TTabbedLabel label;
    label.SetTabStops(QStringLiteral("40;20;80"));
    EXPECT_EQ(label.TabPositions(), (std::vector<int32_t> {40, 80}));
    EXPECT_FALSE(label.AutoSize());
    // Automatic sizing and tab stops exclude each other; switching it on empties the stops, and
    // their text with them.
    label.SetAutoSize(true);
    EXPECT_TRUE(label.TabPositions().empty());
    EXPECT_EQ(label.TabStops(), QString());
}

TEST(TabbedLabel, PartsStartAtTheirStopsAndNegativeStopsAlignRight)
{
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The first part starts at 0, the second at 50, and the third is placed so that it ends at
    // 150.
    DrawTabbedText(painter, QPoint(0, 0), QStringLiteral("I\tI\tI"), {50, -150});
    painter.end();
    // Collects the columns in a range that hold at least one dark pixel. The break keeps a column
    // from being listed twice, so front and back are the left and right edges of the ink.
    auto inkColumns = [&](int from, int to) {
        std::vector<int> columns;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 20; ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    ASSERT_FALSE(inkColumns(0, 10).empty());
    // The range begins before the stop so that text starting too early is caught. The few pixels
    // allowed after 50 and before 150 cover the blank margin around a glyph.
    const std::vector<int> second = inkColumns(45, 70);
    ASSERT_FALSE(second.empty());
    EXPECT_GE(second.front(), 50) << "starts at the stop";
    EXPECT_LT(second.front(), 56);
    const std::vector<int> third = inkColumns(130, 170);
    ASSERT_FALSE(third.empty());
    EXPECT_LT(third.back(), 150) << "ends at the negative stop";
    EXPECT_GE(third.back(), 144);
}

TEST(MultiLabel, RowsFollowTheHostAndPaintIntoEachVisibleRow)
{
    PanelsFixture f(0);
    // The label is a template: its geometry is relative to a row, and the host's count decides how
    // many rows it keeps data for.
    auto *label = new TMultiLabel(&f.panels);
    label->setGeometry(10, 10, 100, 20);
    label->SetCaption(QStringLiteral("Januar"));
    f.panels.SetCount(12);
    ASSERT_EQ(label->Count(), 12);
    // A row with a caption of its own keeps it when the template's caption changes; the others
    // take the new one.
    label->GetLabel(1)->FCaption = QStringLiteral("Februar");
    label->GetLabel(1)->FHint = QStringLiteral("Bild des Februars");
    label->SetCaption(QStringLiteral("Monat"));
    EXPECT_EQ(label->GetLabel(0)->FCaption, QStringLiteral("Monat"));
    EXPECT_EQ(label->GetLabel(1)->FCaption, QStringLiteral("Februar")) << "own captions stay";
    EXPECT_EQ(label->GetLabel(99), label->GetLabel(11));
    EXPECT_TRUE(label->isHidden()) << "the template never shows itself";

    f.panels.grab(); // paints and records where each row's text went
    // The label is at 10 within its row and 20 high, so in row 1 it covers 60 to 80. y = 45 is
    // below the text of row 0 and above that of row 1.
    EXPECT_EQ(label->PtInText(20, 70), 1);
    EXPECT_EQ(label->PtInText(20, 45), -1) << "between the texts";
    int clicked = -1;
    label->OnClick = [&](TMultiLabel *, int32_t row) {
        clicked = row;
    };
    opv::test::ClickAt(f.panels, QPoint(20, 120));
    EXPECT_EQ(clicked, 2);
    // Hovering over a row's text puts that row's hint on the host, since the label itself is
    // hidden and can't show one.
    opv::test::MoveTo(f.panels, QPoint(20, 70));
    EXPECT_EQ(f.panels.toolTip(), QStringLiteral("Bild des Februars"));

    f.panels.SetCount(4);
    EXPECT_EQ(label->Count(), 4);
}

TEST(MultiSpeedBtn, ShowsOneButtonPerVisibleRowEnabledByTheSelection)
{
    PanelsFixture f(0);
    auto *button = new TMultiSpeedBtn(&f.panels);
    button->setGeometry(100, 10, 22, 22);
    f.panels.SetCount(12);
    // There is a record for each of the twelve rows, but real buttons exist only for the three
    // visible ones.
    ASSERT_EQ(button->Count(), 12);
    ASSERT_EQ(button->Shown().size(), 3u);
    EXPECT_TRUE(button->isHidden());
    for (int i = 0; i < 3; ++i) {
        const TMultiSpeedBtn &shown = *button->Shown()[size_t(i)];
        EXPECT_EQ(shown.Tag, i);
        EXPECT_EQ(shown.geometry(), QRect(100, 10 + 50 * i, 22, 22));
        EXPECT_TRUE(shown.isEnabled());
    }
    f.panels.ShowPanel(5);
    // After scrolling, the first shown button stands for row 5. Tag holds the row number, not the
    // position on screen.
    EXPECT_EQ(button->Shown()[0]->Tag, 5);
    // Row 6 is now the second visible row, so of the shown buttons only the second one belongs to
    // the selection and is enabled.
    f.panels.SetPanelIndex(6);
    EXPECT_FALSE(button->Shown()[0]->isEnabled());
    EXPECT_TRUE(button->Shown()[1]->isEnabled());
    // The flag is a plain field, and UpdateButtons carries the change over to the shown button.
    // Row 6 is still selected, so only this flag can disable it.
    button->GetButton(6)->FEnabled = false;
    button->UpdateButtons();
    EXPECT_FALSE(button->Shown()[1]->isEnabled()) << "its own flag counts too";
    f.panels.SetCount(1);
    EXPECT_EQ(button->Shown().size(), 1u);
}

#include "controls/UmbruchLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace opv;

namespace {

class TBox : public QWidget
{
public:
    TBox(QWidget *Parent, QSize Wunsch, int Mindestens)
        : QWidget(Parent)
        , FWunsch(Wunsch)
    {
        setMinimumWidth(Mindestens);
    }
    QSize sizeHint() const override { return FWunsch; }

private:
    QSize FWunsch;
};

struct Fall
{
    int breite;
    std::vector<QRect> boxen; // where the three shown boxes go
    int hoehe; // the height the row asks for at that width
};

class UmbruchLayoutTest : public ::testing::TestWithParam<Fall>
{
};

// Boxes wishing for 100, 80 and 120 pixels (at least 60, 80 and 90) and a hidden one, 8 pixels
// apart: a line takes what fits at the wished widths, the next box starts a new line, no box is
// narrower than its least width, and the hidden one takes no room.
TEST_P(UmbruchLayoutTest, BreaksWhereTheWidthRunsOut)
{
    const Fall &fall = GetParam();
    QWidget fenster;
    auto *layout = new TUmbruchLayout(&fenster);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    std::vector<TBox *> boxen {new TBox(&fenster, {100, 30}, 60), new TBox(&fenster, {80, 20}, 80),
                               new TBox(&fenster, {120, 40}, 90)};
    auto *versteckt = new TBox(&fenster, {50, 50}, 50);
    for (TBox *box : boxen)
        layout->addWidget(box);
    layout->addWidget(versteckt);
    versteckt->hide();
    EXPECT_EQ(layout->minimumSize().width(), 90);
    EXPECT_EQ(layout->sizeHint(), QSize(100 + 8 + 80 + 8 + 120, 40));
    EXPECT_EQ(layout->heightForWidth(fall.breite), fall.hoehe);
    layout->setGeometry(QRect(0, 0, fall.breite, fall.hoehe));
    for (size_t i = 0; i < boxen.size(); ++i)
        EXPECT_EQ(boxen[i]->geometry(), fall.boxen[i]) << "box " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Breiten,
    UmbruchLayoutTest,
    ::testing::Values(
        // One line, as high as its tallest box.
        Fall {400, {QRect(0, 0, 100, 40), QRect(108, 0, 80, 40), QRect(196, 0, 120, 40)}, 40},
        // The third box goes on.
        Fall {250, {QRect(0, 0, 100, 30), QRect(108, 0, 80, 30), QRect(0, 38, 120, 40)}, 78},
        // A line each; a box wider than the line shrinks to it, never below its least width.
        Fall {70, {QRect(0, 0, 70, 30), QRect(0, 38, 80, 20), QRect(0, 66, 90, 40)}, 106}));

} // namespace

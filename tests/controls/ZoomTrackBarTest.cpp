#include "controls/ZoomTrackBar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

void ZoomBarSetUp(TZoomTrackBar &bar)
{
    bar.resize(260, 48);
    bar.SetMin(100);
    bar.SetMax(400);
    bar.SetFrequency(50);
    bar.SetLabels({"100", "", "200", "", "300", "", "400"});
}

// Where the bar's handle stands for a value, asked of the slider itself.
int ZoomBarHandleCentre(TZoomTrackBar &bar, int value)
{
    QSlider *slider = bar.TrackBar();
    const int before = slider->value();
    slider->setValue(value);
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
    option.subControls = QStyle::SC_SliderHandle;
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    slider->setValue(before);
    return slider->x() + handle.center().x();
}

} // namespace

TEST(ZoomTrackBar, LabelsStandUnderTheirTicks)
{
    TZoomTrackBar bar;
    ZoomBarSetUp(bar);
    const auto labels = bar.LabelRects();
    ASSERT_EQ(labels.size(), 4);
    const int values[] = {100, 200, 300, 400};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labels[i].first, QString::number(values[i]));
        EXPECT_NEAR(labels[i].second.center().x(), ZoomBarHandleCentre(bar, values[i]), 2) << i;
        EXPECT_GE(labels[i].second.top(), bar.TrackBar()->geometry().bottom());
    }
}

TEST(ZoomTrackBar, WithoutLabelsEveryTickShowsItsValue)
{
    TZoomTrackBar bar;
    bar.resize(300, 48);
    bar.SetMax(100);
    bar.SetFrequency(25);
    QStringList texts;
    for (const auto &label : bar.LabelRects())
        texts << label.first;
    EXPECT_EQ(texts, QStringList({"0", "25", "50", "75", "100"}));
}

TEST(ZoomTrackBar, FrequencyOfZeroOrLessShowsTheFirstLabelOnly)
{
    for (const int frequency : {0, -5}) {
        TZoomTrackBar bar;
        bar.SetFrequency(frequency);
        const auto labels = bar.LabelRects();
        ASSERT_EQ(labels.size(), 1) << frequency;
        EXPECT_EQ(labels[0].first, "0");
        EXPECT_FALSE(bar.grab().toImage().isNull());
    }
}

TEST(ZoomTrackBar, PositionFromCodeRaisesOneEndOfScroll)
{
    TZoomTrackBar bar;
    ZoomBarSetUp(bar);
    bar.SetPosition(100);
    std::vector<std::pair<TScrollCode, int32_t>> events;
    bar.OnScroll = [&](QObject *, TScrollCode code, int32_t &position) {
        events.emplace_back(code, position);
    };
    bar.SetPosition(100);
    EXPECT_TRUE(events.empty());
    bar.SetPosition(500);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(scEndScroll, 400));
    EXPECT_EQ(bar.Position(), 400);
}

TEST(ZoomTrackBar, HandlerMayCorrectThePosition)
{
    TZoomTrackBar bar;
    ZoomBarSetUp(bar);
    bar.OnScroll = [](QObject *, TScrollCode, int32_t &position) {
        position = 250;
    };
    bar.SetPosition(230);
    EXPECT_EQ(bar.Position(), 250);
}

TEST(ZoomTrackBar, UserStepsReportTheirCodeAndPosition)
{
    TZoomTrackBar bar;
    ZoomBarSetUp(bar);
    bar.SetLineSize(50);
    bar.SetPosition(200);
    bar.show();
    std::vector<std::pair<TScrollCode, int32_t>> events;
    bar.OnScroll = [&](QObject *, TScrollCode code, int32_t &position) {
        events.emplace_back(code, position);
    };
    QTest::keyClick(bar.TrackBar(), Qt::Key_Right);
    QTest::keyClick(bar.TrackBar(), Qt::Key_Home);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(scLineDown, 250));
    EXPECT_EQ(events[1], std::make_pair(scTop, 100));
    EXPECT_EQ(bar.Position(), 100);
}

TEST(ZoomTrackBar, VerticalBarPutsItsLabelsBesideIt)
{
    TZoomTrackBar bar;
    bar.resize(60, 240);
    bar.SetOrientation(trVertical);
    bar.SetMax(100);
    bar.SetFrequency(50);
    const auto labels = bar.LabelRects();
    ASSERT_EQ(labels.size(), 3);
    for (const auto &label : labels)
        EXPECT_GT(label.second.left(), bar.TrackBar()->geometry().right());
    // The minimum at the top, as the platform's vertical bar has it.
    EXPECT_LT(labels[0].second.top(), labels[2].second.top());
}

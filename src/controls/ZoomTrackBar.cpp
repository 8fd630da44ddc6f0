/*
 * Sets a slider into a panel and writes labels beside its ticks. Arrange gives the slider its
 * place and leaves the rest of the panel to the labels, whose positions LabelRects takes from the
 * slider's geometry and style, so a change of size, orientation or tick side must pass through
 * Arrange. The user's moves arrive as slider signals, become scroll codes in Action and Released,
 * and reach OnScroll through RaiseScroll. SetPosition raises OnScroll by itself. In both ways the
 * handler may answer with another position, which the slider then takes.
 */
#include "controls/ZoomTrackBar.h"

#include "controls/VisualStyles.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace opv {

// The track bar inside the panel; it lends the panel its style options to find its ticks.
class TZoomSlider : public QSlider
{
public:
    using QSlider::QSlider;

    QStyleOptionSlider Options() const
    {
        // QSlider keeps initStyleOption protected, so a subclass is needed to hand the options
        // out.
        QStyleOptionSlider option;
        initStyleOption(&option);
        return option;
    }
};

TZoomTrackBar::TZoomTrackBar(QWidget *parent)
    : TCustomOrvPanel(parent)
    , FTrackBar(new TZoomSlider(Qt::Horizontal, this))
{
    FTrackBar->setObjectName(QStringLiteral("FTrackBar"));
    BevelOuter = bvNone;
    FTrackBar->setRange(0, 100);
    FTrackBar->setSingleStep(10);
    FTrackBar->setPageStep(20);
    // This signal stands for the user's steps, page jumps and drags; setValue does not send it, so
    // SetPosition cannot raise OnScroll twice.
    connect(FTrackBar, &QSlider::actionTriggered, this, [this](int action) { Action(action); });
    connect(FTrackBar, &QSlider::sliderReleased, this, [this] { Released(); });
    resize(150, 45);
    UpdateTicks();
    Arrange();
}

QSlider *TZoomTrackBar::TrackBar() const
{
    return FTrackBar;
}

void TZoomTrackBar::SetLabels(const QStringList &value)
{
    FLabels = value;
    update();
}

void TZoomTrackBar::SetLabelsVisible(bool value)
{
    if (value == FLabelsVisible)
        return;
    FLabelsVisible = value;
    update();
}

TTrackBarOrientation TZoomTrackBar::Orientation() const
{
    return FTrackBar->orientation() == Qt::Horizontal ? trHorizontal : trVertical;
}

void TZoomTrackBar::SetOrientation(TTrackBarOrientation value)
{
    FTrackBar->setOrientation(value == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    // The platform's vertical bar has its minimum at the top.
    FTrackBar->setInvertedAppearance(value == trVertical);
    Arrange();
}

int32_t TZoomTrackBar::Position() const
{
    return FTrackBar->value();
}

void TZoomTrackBar::SetPosition(int32_t value)
{
    if (value == FTrackBar->value())
        return;
    FTrackBar->setValue(value);
    // Read back because the slider limits the value to its range: 150 with a maximum of 100
    // reaches the handler as 100. If the handler changes it to 90, the bar ends at 90. Setting the
    // present value again returns above and raises nothing.
    int32_t position = FTrackBar->value();
    if (OnScroll)
        OnScroll(this, scEndScroll, position);
    FTrackBar->setValue(position);
}

int32_t TZoomTrackBar::Min() const
{
    return FTrackBar->minimum();
}

void TZoomTrackBar::SetMin(int32_t value)
{
    // Qt lifts the maximum if the new minimum exceeds it and moves the value into the range,
    // without OnScroll being raised. SetMax works the same way downwards.
    FTrackBar->setMinimum(value);
    update();
}

int32_t TZoomTrackBar::Max() const
{
    return FTrackBar->maximum();
}

void TZoomTrackBar::SetMax(int32_t value)
{
    FTrackBar->setMaximum(value);
    update();
}

void TZoomTrackBar::SetFrequency(int32_t value)
{
    FFrequency = value;
    UpdateTicks();
    update();
}

void TZoomTrackBar::SetTickStyle(TTickStyle value)
{
    FTickStyle = value;
    UpdateTicks();
    update();
}

void TZoomTrackBar::SetTickMarks(TTickMark value)
{
    FTickMarks = value;
    UpdateTicks();
    // The tick side decides the slider's thickness and the edge it sits on, so a repaint alone
    // would not do.
    Arrange();
}

void TZoomTrackBar::UpdateTicks()
{
    if (FTickStyle == tsNone) {
        FTrackBar->setTickPosition(QSlider::NoTicks);
    } else {
        // Qt uses one value for TicksAbove and TicksLeft and one for TicksBelow and TicksRight, so
        // the setting stays right when SetOrientation turns the bar later.
        const bool horizontal = FTrackBar->orientation() == Qt::Horizontal;
        switch (FTickMarks) {
        case tmBottomRight:
            FTrackBar->setTickPosition(horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
            break;
        case tmTopLeft:
            FTrackBar->setTickPosition(horizontal ? QSlider::TicksAbove : QSlider::TicksLeft);
            break;
        case tmBoth:
            FTrackBar->setTickPosition(QSlider::TicksBothSides);
            break;
        }
    }
    // A negative frequency becomes 0, with which QSlider chooses the distance of its ticks from
    // its steps.
    FTrackBar->setTickInterval(std::max(FFrequency, 0));
}

int32_t TZoomTrackBar::LineSize() const
{
    return FTrackBar->singleStep();
}

void TZoomTrackBar::SetLineSize(int32_t value)
{
    FTrackBar->setSingleStep(value);
}

int32_t TZoomTrackBar::PageSize() const
{
    return FTrackBar->pageStep();
}

void TZoomTrackBar::SetPageSize(int32_t value)
{
    FTrackBar->setPageStep(value);
}

int32_t TZoomTrackBar::ThumbLength()
{
    Arrange();
    return FThumbLength;
}

void TZoomTrackBar::SetThumbLength(int32_t value)
{
    FThumbLength = value;
    Arrange();
}

void TZoomTrackBar::SetSliderVisible(bool value)
{
    FSliderVisible = value;
    FTrackBar->update();
}

void TZoomTrackBar::SetEnabled(bool value)
{
    TCustomOrvPanel::SetEnabled(value);
    FTrackBar->setEnabled(value);
    update();
}

void TZoomTrackBar::resizeEvent(QResizeEvent *event)
{
    TCustomOrvPanel::resizeEvent(event);
    Arrange();
}

void TZoomTrackBar::Arrange()
{
    // Room along the bar for half a label beyond the first and the last tick.
    const int32_t margin = QFontMetrics(font()).horizontalAdvance(QStringLiteral("000")) / 2;
    QRect inner = rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    if (Orientation() == trHorizontal)
        inner.adjust(margin, 0, -margin, 0);
    else
        inner.adjust(0, margin / 2, 0, -margin / 2);
    if (Orientation() == trHorizontal) {
        // The thickness is the thumb plus room for the ticks. With thumb length 20, ticks on top
        // and an inner height of 45 from 0, the bar is 30 high and starts at 15, leaving the upper
        // part to the labels; in the other cases it sits at the top and the labels go below. The
        // limit to the inner height keeps it within the panel.
        const int32_t extra = FTickMarks == tmBottomRight ? 7 : FTickMarks == tmTopLeft ? 10 : 15;
        const int32_t barHeight = std::min(FThumbLength + extra, inner.height());
        // QRect's bottom is the last row inside, hence the + 1; the same holds for right in the
        // vertical case.
        const int32_t top = FTickMarks == tmTopLeft ? inner.bottom() + 1 - barHeight : inner.top();
        FTrackBar->setGeometry(inner.left(), top, inner.width(), barHeight);
    } else {
        const int32_t extra = FTickMarks == tmBottomRight ? 9 : FTickMarks == tmTopLeft ? 12 : 15;
        const int32_t barWidth = std::min(FThumbLength + extra, inner.width());
        const int32_t left = FTickMarks == tmTopLeft ? inner.right() + 1 - barWidth : inner.left();
        FTrackBar->setGeometry(left, inner.top(), barWidth, inner.height());
    }
    update();
}

int32_t TZoomTrackBar::ValuePixel(int32_t value) const
{
    // Finds the middle of the thumb for a value, in the panel's coordinates. The thumb travels the
    // groove less its own length: a groove of 120 from 0 and a thumb of 10 leave 110, so 50 of 0
    // to 100 gives 55 + 5 = 60, plus the slider's own offset. Asking the style keeps the labels in
    // line with the drawn ticks, and upsideDown covers a reversed direction.
    const QStyleOptionSlider option = FTrackBar->Options();
    QStyle *style = FTrackBar->style();
    const QRect groove
        = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, FTrackBar);
    const QRect handle
        = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, FTrackBar);
    const bool horizontal = FTrackBar->orientation() == Qt::Horizontal;
    const int32_t thumb = horizontal ? handle.width() : handle.height();
    const int32_t span = (horizontal ? groove.width() : groove.height()) - thumb;
    const int32_t offset = QStyle::sliderPositionFromValue(
        FTrackBar->minimum(), FTrackBar->maximum(), value, std::max(span, 0), option.upsideDown);
    const int32_t along = (horizontal ? groove.left() : groove.top()) + offset + thumb / 2;
    return along + (horizontal ? FTrackBar->x() : FTrackBar->y());
}

QList<std::pair<QString, QRect>> TZoomTrackBar::LabelRects() const
{
    QList<std::pair<QString, int32_t>> values;
    const int32_t min = FTrackBar->minimum();
    const int32_t max = FTrackBar->maximum();
    // Without labels of its own the bar shows numbers: 0 to 100 with frequency 30 gives 0, 30, 60
    // and 90, and the maximum only appears when a step hits it. The sum is kept in 64 bits because
    // a step past a maximum near the 32-bit limit would overflow.
    if (FLabels.isEmpty()) {
        values.append({QString::number(min), min});
        // A frequency of zero or less would never pass the maximum: the first label stands alone.
        if (FFrequency > 0)
            for (int64_t value = int64_t(min) + FFrequency; value <= max; value += FFrequency)
                values.append({QString::number(value), static_cast<int32_t>(value)});
    } else {
        for (qsizetype i = 0; i < FLabels.size(); ++i) {
            // Label i belongs to the minimum plus i steps, and labels beyond the maximum are
            // dropped: from 50 to 100 with frequency 25, a fourth label has no place. A frequency
            // of zero or less leaves the first one alone.
            const int64_t value = int64_t(min) + i * int64_t(FFrequency);
            if (i > 0 && (FFrequency <= 0 || value > max))
                break;
            values.append({FLabels[i], static_cast<int32_t>(value)});
        }
    }
    QList<std::pair<QString, QRect>> result;
    const QFontMetrics metrics(font());
    const QRect bar = FTrackBar->geometry();
    const bool horizontal = FTrackBar->orientation() == Qt::Horizontal;
    for (const auto &[text, value] : values) {
        // An empty text still used up its step above, so it serves to leave a tick without a
        // label.
        if (text.isEmpty())
            continue;
        const int32_t p = ValuePixel(value);
        if (p < 0)
            continue;
        const int32_t textWidth = metrics.horizontalAdvance(text);
        const int32_t textHeight = metrics.height();
        QRect r;
        if (horizontal) {
            // Labels stand on the side of the ticks; with ticks on both sides they go below, or to
            // the right of a vertical bar, where a gap of 2 pixels is kept.
            const int32_t top = FTickMarks == tmTopLeft ? bar.top() - textHeight : bar.bottom() + 1;
            r = QRect(p - textWidth / 2, top, textWidth, textHeight);
        } else {
            const int32_t y = p - textHeight / 2;
            r = FTickMarks == tmTopLeft
                ? QRect(bar.left() - textWidth - 2, y, textWidth, textHeight)
                : QRect(bar.right() + 3, y, textWidth, textHeight);
        }
        result.append({text, r});
    }
    return result;
}

void TZoomTrackBar::PaintContents(QPainter &painter)
{
    if (!FLabelsVisible)
        return;
    painter.setFont(font());
    for (const auto &[text, r] : LabelRects()) {
        if (FEnabled) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(r, Qt::AlignCenter, text);
            continue;
        }
        // Disabled text looks engraved: a light copy one pixel down and right, then the dark text
        // over it. The order matters, as the light copy would otherwise cover the dark one.
        painter.setPen(SysColor(clBtnHighlight));
        painter.drawText(r.translated(1, 1), Qt::AlignCenter, text);
        painter.setPen(SysColor(clBtnShadow));
        painter.drawText(r, Qt::AlignCenter, text);
    }
}

void TZoomTrackBar::RaiseScroll(TScrollCode code, int32_t position)
{
    if (!OnScroll)
        return;
    int32_t answer = position;
    OnScroll(this, code, answer);
    // The slider reports an action before it takes over its value, so correcting the slider
    // position here still decides the value that results. An unchanged answer leaves the slider
    // alone.
    if (answer != position)
        FTrackBar->setSliderPosition(answer);
}

void TZoomTrackBar::Action(int action)
{
    TScrollCode code = scPosition;
    switch (action) {
    // Down stands for a growing value and up for a falling one, in both orientations.
    case QAbstractSlider::SliderSingleStepAdd:
        code = scLineDown;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = scLineUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = scPageDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = scPageUp;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = scTop;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = scBottom;
        break;
    case QAbstractSlider::SliderMove:
        code = scTrack;
        break;
    default:
        return;
    }
    // The slider position already holds the target of the action, while value() may still be the
    // old one.
    RaiseScroll(code, FTrackBar->sliderPosition());
}

void TZoomTrackBar::Released()
{
    // Tells the handler that a drag has ended; the moves before it came as scTrack.
    RaiseScroll(scEndScroll, FTrackBar->sliderPosition());
}

} // namespace opv

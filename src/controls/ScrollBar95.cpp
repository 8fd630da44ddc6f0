#include "controls/ScrollBar95.h"

#include <algorithm>

namespace opv {

TScrollBar95::TScrollBar95(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &TScrollBar95::ActionTriggered);
    connect(this, &QAbstractSlider::sliderReleased, this, &TScrollBar95::SliderReleased);
    SyncWidget();
}

void TScrollBar95::SetFocus(bool value)
{
    FFocus = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

int32_t TScrollBar95::LastPosition() const
{
    if (FMax < FPageSize)
        return 0;
    return FMax - std::max(FPageSize, 1) + 1;
}

void TScrollBar95::SetPageSize(int32_t value)
{
    if (value < 0)
        value = 0;
    if (value == FPageSize)
        return;
    FPageSize = value;
    // The platform pulls the position into the new range by itself.
    const int32_t last = std::max(0, FMax - std::max(FPageSize - 1, 0));
    FPosition = std::clamp(FPosition, 0, last);
    SyncWidget();
}

void TScrollBar95::SetMax(int32_t value)
{
    if (value == FMax)
        return;
    if (value - FPageSize + 1 < FPosition)
        SetPosition(value - FPageSize + 1);
    FMax = value;
    const int32_t last = std::max(0, FMax - std::max(FPageSize - 1, 0));
    FPosition = std::clamp(FPosition, 0, last);
    SyncWidget();
}

void TScrollBar95::SetPosition(int32_t value)
{
    if (value < 0)
        value = 0;
    Scroll(scPosition, value);
}

void TScrollBar95::Scroll(TScrollCode code, int32_t scrollPos)
{
    if (FMax < FPageSize)
        scrollPos = 0;
    else if (scrollPos > LastPosition())
        scrollPos = LastPosition();
    if (scrollPos < 0)
        scrollPos = 0;
    if (OnScroll)
        OnScroll(this, code, scrollPos);
    FPosition = scrollPos;
    SyncWidget();
}

void TScrollBar95::SyncWidget()
{
    FSyncing = true;
    const bool blocked = blockSignals(true);
    setRange(0, std::max(0, FMax - std::max(FPageSize - 1, 0)));
    setPageStep(std::max(FPageSize, 1));
    setSingleStep(std::max(FSmallChange, 1));
    setValue(FPosition);
    setSliderPosition(FPosition);
    blockSignals(blocked);
    FSyncing = false;
}

void TScrollBar95::ActionTriggered(int action)
{
    if (FSyncing)
        return;
    int32_t target = FPosition;
    TScrollCode code = scPosition;
    switch (action) {
    case SliderSingleStepAdd:
        code = scLineDown;
        target = FPosition + FSmallChange;
        break;
    case SliderSingleStepSub:
        code = scLineUp;
        target = FPosition - FSmallChange;
        break;
    case SliderPageStepAdd:
        code = scPageDown;
        target = FPosition + FLargeChange;
        break;
    case SliderPageStepSub:
        code = scPageUp;
        target = FPosition - FLargeChange;
        break;
    case SliderToMinimum:
        code = scTop;
        target = 0;
        break;
    case SliderToMaximum:
        code = scBottom;
        target = LastPosition();
        break;
    case SliderMove:
        code = scTrack;
        target = sliderPosition();
        break;
    default:
        return;
    }
    Scroll(code, target);
    // Arrows, page clicks and wheel turns are finished at once; a dragged thumb finishes when
    // it is released.
    if (!isSliderDown())
        Scroll(scEndScroll, FPosition);
}

void TScrollBar95::SliderReleased()
{
    Scroll(scEndScroll, FPosition);
}

} // namespace opv

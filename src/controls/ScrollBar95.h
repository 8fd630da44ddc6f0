#pragma once
#include <QScrollBar>

#include <cstdint>
#include <functional>

namespace opv {

// What a scroll bar reports with each step; ordinals as the platform numbers them.
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

// Sender, the kind of step and the new position, which the handler may change.
using TScrollEvent = std::function<void(QObject *sender, TScrollCode code, int32_t &scrollPos)>;

// A scroll bar with a proportional thumb whose range follows the platform's rule: the
// positions run from 0 to Max - PageSize + 1, so a page as large as the range leaves no room.
class TScrollBar95 : public QScrollBar
{
    Q_OBJECT

public:
    explicit TScrollBar95(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool Focus() const { return FFocus; }
    void SetFocus(bool value);

    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Min() const { return 0; }
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t value);
    int32_t SmallChange() const { return FSmallChange; }
    void SetSmallChange(int32_t value) { FSmallChange = value; }
    int32_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(int32_t value) { FLargeChange = value; }

    // Runs one step as the user's actions do: corrects the position, raises OnScroll and takes
    // the position the handler leaves.
    void Scroll(TScrollCode code, int32_t scrollPos);

    TScrollEvent OnScroll;

private:
    // The highest position a scroll may reach.
    int32_t LastPosition() const;
    void SyncWidget();
    void ActionTriggered(int action);
    void SliderReleased();

    bool FFocus = false;
    int32_t FMax = 100;
    int32_t FPageSize = 0;
    int32_t FPosition = 0;
    int32_t FSmallChange = 1;
    int32_t FLargeChange = 1;
    bool FSyncing = false;
};

} // namespace opv

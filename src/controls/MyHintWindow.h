#pragma once
#include "base/Basics.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>

class QCursor;

namespace opv {

enum TTimerMode { tmShow, tmHide };

// The program's hint for controls that get no ordinary hint because they are disabled: shown
// on demand after the hint pause, hidden after five times the hint hide pause, and cancelled when
// the mouse leaves the program's windows.
class TMyHintWindow : public QLabel
{
    Q_OBJECT
public:
    TMyHintWindow();
    ~TMyHintWindow() override;

    // Color clNone takes the default hint colour. The same control again changes nothing.
    void ShowHint(QWidget *Control, const QString &Text, TColor Color);
    // Forgets the control, hides the window and stops the timer.
    void Cancel();
    void HideHint();
    // Shows the hint at the cursor position.
    void Activate(const QPoint &CursorPos);

    QWidget *HintControl() const { return FHintControl; }
    bool HintActive() const { return FHintActive; }
    QString HintText() const { return FHintText; }
    TRect HintCursorRect() const { return FHintCursorRect; }
    TColor HintColor() const { return FHintColor; }
    // The background of the hint now shown or pending.
    TColor Color() const { return FColor; }

    // The timing, taken from the application's hint settings on creation.
    int32_t HintPause = 0;
    int32_t HintShortPause = 0;
    int32_t HintHidePause = 0;

    // The running timer: active, what it does and after how long.
    bool TimerActive() const { return FTimer.isActive(); }
    TTimerMode TimerMode() const { return FTimerMode; }
    int32_t TimerInterval() const { return FTimer.interval(); }
    // What the timer does when it runs out; tests call it instead of waiting.
    void TimerExpired();
    // The ten-times-a-second look at the cursor: cancels when no program window lies under it.
    void CheckCursor();
    bool WatchActive() const { return FWatchTimer.isActive(); }

    // Whether the program is the one the user works with; replaceable for tests.
    static std::function<bool()> IsForegroundTask;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartTimer(TTimerMode Mode, int32_t Interval);
    void StopTimer();
    void SetColor(TColor Color);

    bool FHintActive = false;
    TColor FHintColor = 0;
    TColor FColor = 0;
    QPointer<QWidget> FHintControl;
    TRect FHintCursorRect;
    QString FHintText;
    TTimerMode FTimerMode = tmShow;
    QTimer FTimer;
    QTimer FWatchTimer;
};

// The one hint window of the program, made on first use and freed at the application's end.
TMyHintWindow &MyHintWindow();

// How far the cursor's visible picture reaches below its hot spot, in pixels.
int32_t CursorHeightBelowHotSpot(const QCursor &Cursor);

} // namespace opv

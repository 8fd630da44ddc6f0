#pragma once
#include "base/Exceptions.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace opv {

enum TProgressBarOrientation { pbHorizontal, pbVertical };
enum TProgressBarState { pbsNormal, pbsError, pbsPaused };

// A property was given a value the control cannot take.
class EInvalidOperation : public Exception
{
public:
    using Exception::Exception;
};

// The progress bar of the status window and the progress dialogs: a range with a position,
// coloured states, a marquee for operations of unknown length and a text centred over the bar.
// The marquee block moves on a timer of the user-interface thread, so the bar is only ever
// painted from its own paint event.
class TExtProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TExtProgressBar(QWidget *parent = nullptr);
    ~TExtProgressBar() override;

    int32_t Min() const { return FMin; }
    void SetMin(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t value);
    int32_t Step() const { return FStep; }
    void SetStep(int32_t value) { FStep = value; }
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);
    bool SmoothReverse() const { return FSmoothReverse; }
    void SetSmoothReverse(bool value) { FSmoothReverse = value; }
    bool Marquee() const { return FMarquee; }
    void SetMarquee(bool value);
    bool AnimateMarquee() const { return FAnimate; }
    void SetAnimateMarquee(bool value);
    uint32_t MarqueeInterval() const { return FInterval; }
    void SetMarqueeInterval(uint32_t milliseconds);
    TProgressBarState State() const { return FState; }
    void SetState(TProgressBarState value);
    QString Text() const { return FText; }
    void SetText(const QString &value);

    void StepIt();
    void StepBy(int32_t delta);

    // The marquee timer runs while the bar shows a marquee; FMarqueePos is the block's offset.
    bool MarqueeRunning() const { return FMarqueeTimer != nullptr; }
    int32_t MarqueePos() const { return FMarqueePos; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetParams(int32_t minValue, int32_t maxValue);
    void UpdateMarquee();
    void MarqueeFrame();
    QColor StateColor() const;

    // Ranges are full 32-bit on every platform we run on.
    bool F32BitMode = true;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
    bool FSmoothReverse = false;
    bool FMarquee = false;
    bool FAnimate = false;
    uint32_t FInterval = 0;
    TProgressBarState FState = pbsNormal;
    QString FText;
    // Owned through the Qt parent; exists only while the marquee runs.
    QTimer *FMarqueeTimer = nullptr;
    int32_t FMarqueePos = 0;
};

// The one progress line of the program: drives the active progress bar when one is registered,
// otherwise draws a 2-pixel line along the top edge of a host control. The line is drawn into a
// thin transparent child of the host, and vanishes when the host next repaints that edge.
class TProgressLine
{
public:
    TProgressLine();
    ~TProgressLine();
    TProgressLine(const TProgressLine &) = delete;
    TProgressLine &operator=(const TProgressLine &) = delete;

    // Marquee lines, for operations of unknown length.
    void InitLine(bool activeScreen, bool processMessages);
    void InitLine(QWidget *control, bool processMessages);
    // Finite lines.
    void InitLine(int32_t maxValue, bool activeScreen, bool processMessages);
    void InitLine(int32_t maxValue, QWidget *control, bool processMessages);

    void PaintLine(int32_t pos);
    void OneStep();
    void MoveLineBy(int32_t delta);
    void ShowLine(int32_t maxValue, int32_t aktValue, bool activeScreen, bool processMessages);
    void ShowLine(int32_t maxValue, int32_t aktValue, QWidget *control, bool processMessages);
    void RemoveLine();

    int32_t AbsPos() const { return FAbsPos; }
    int32_t RelPos() const;
    int32_t Max() const { return FMaxValue; }
    void SetMax(int32_t value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    QString Text() const;
    void SetText(const QString &value);

    // What the tests and the host's repaint watch need to see.
    QWidget *Host() const { return FControl; }
    uint32_t OldColor() const { return FOldColor; }
    int32_t SegmentStart() const { return FPosS; }
    int32_t SegmentEnd() const { return FPosE; }
    bool Infinite() const { return FInfinite; }
    // The child of the host that shows the line; nullptr before the first line on this host.
    QWidget *LineWidget() const;
    void HostRepainted(const QRegion &region);

private:
    void DrawLine(bool erase);
    void ReadBackColor();
    void StartOnScreen(bool activeScreen, bool processMessages);
    void StartOnControl(QWidget *control, bool processMessages);
    void SetHost(QWidget *control);
    void ProcessMessages();

    int32_t FAbsPos = 0;
    TColor FColor = 0x000000FF; // red
    uint32_t FOldColor = 0;
    int32_t FMaxValue = 1;
    QPointer<QWidget> FControl;
    int32_t FMaxLen = 0;
    bool FInfinite = false;
    int32_t FPosS = 0;
    int32_t FPosE = 0;

    QPointer<QWidget> FLine;
    QImage FStrip;
    // Our own calls repaint the host and sample it; those paints must not remove the line.
    int32_t FInCall = 0;
};

extern TProgressLine ProgressLine;
// Borrowed: the status window registers its bar while it is shown. Cleared by itself when the
// bar is destroyed, so a forgotten registration never leaves a dangling bar.
extern QPointer<TExtProgressBar> ActiveProgressBar;

} // namespace opv

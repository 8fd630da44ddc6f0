#include "controls/MyHintWindow.h"

#include <QCursor>
#include <QEvent>

namespace opv {

std::function<bool()> TMyHintWindow::IsForegroundTask;

TMyHintWindow::TMyHintWindow() : QLabel(nullptr, Qt::ToolTip) { }
TMyHintWindow::~TMyHintWindow() = default;
void TMyHintWindow::ShowHint(QWidget *, const QString &, TColor) { }
void TMyHintWindow::Cancel() { }
void TMyHintWindow::HideHint() { }
void TMyHintWindow::Activate(const QPoint &) { }
void TMyHintWindow::TimerExpired() { }
void TMyHintWindow::CheckCursor() { }
bool TMyHintWindow::eventFilter(QObject *watched, QEvent *event) { return QLabel::eventFilter(watched, event); }
void TMyHintWindow::StartTimer(TTimerMode, int32_t) { }
void TMyHintWindow::StopTimer() { }

TMyHintWindow &MyHintWindow()
{
    static TMyHintWindow *window = new TMyHintWindow();
    return *window;
}

int32_t CursorHeightBelowHotSpot(const QCursor &) { return 32; }

} // namespace opv

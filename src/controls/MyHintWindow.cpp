#include "controls/MyHintWindow.h"

#include "controls/AppInterface.h"
#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <exception>

namespace opv {

namespace {

// The application's hint timing, as the program's other hints use it.
constexpr int32_t AppHintPause = 500;
constexpr int32_t AppHintShortPause = 0;
constexpr int32_t AppHintHidePause = 2500;
// How often the cursor is looked at while a hint is pending or shown.
constexpr int32_t HintWatchInterval = 100;

TMyHintWindow *HintWindowInstance = nullptr;

void FreeHintWindow()
{
    delete HintWindowInstance;
    HintWindowInstance = nullptr;
}

// The lowest row of the picture that is not transparent, -1 for none.
int32_t CursorLowestVisibleRow(const QImage &image)
{
    for (int32_t y = image.height() - 1; y >= 0; --y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return y;
    return -1;
}

} // namespace

std::function<bool()> TMyHintWindow::IsForegroundTask = [] {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
};

TMyHintWindow::TMyHintWindow()
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , HintPause(AppHintPause)
    , HintShortPause(AppHintShortPause)
    , HintHidePause(5 * AppHintHidePause)
    , FHintColor(clInfoBk)
    , FColor(clInfoBk)
{
    setObjectName(QStringLiteral("MyHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    setFont(QToolTip::font());
    // Wrapped as its rectangle was measured: at the screen's width.
    setWordWrap(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setAutoFillBackground(true);
    SetColor(FHintColor);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TMyHintWindow::TimerExpired);
    FWatchTimer.setInterval(HintWatchInterval);
    connect(&FWatchTimer, &QTimer::timeout, this, &TMyHintWindow::CheckCursor);
    qApp->installEventFilter(this);
}

TMyHintWindow::~TMyHintWindow()
{
    if (qApp)
        qApp->removeEventFilter(this);
    FWatchTimer.stop();
    Cancel();
    if (HintWindowInstance == this)
        HintWindowInstance = nullptr;
}

void TMyHintWindow::SetColor(TColor Color)
{
    FColor = Color;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, SysColor(Color));
    colours.setColor(QPalette::WindowText, SysColor(clInfoText));
    setPalette(colours);
}

void TMyHintWindow::ShowHint(QWidget *Control, const QString &Text, TColor Color)
{
    if (Control == FHintControl)
        return;
    FHintText = Text;
    SetColor(Color == clNone ? FHintColor : Color);
    if (!FHintActive || HintShortPause != 0) {
        Cancel();
        FHintControl = Control;
        StartTimer(tmShow, FHintActive ? HintShortPause : HintPause);
    } else {
        FHintControl = Control;
        Activate(QCursor::pos());
    }
    if (FHintControl)
        FWatchTimer.start();
}

void TMyHintWindow::Cancel()
{
    FHintControl = nullptr;
    HideHint();
    StopTimer();
    FWatchTimer.stop();
}

void TMyHintWindow::HideHint()
{
    if (isVisible())
        hide();
}

void TMyHintWindow::Activate(const QPoint &CursorPos)
{
    FHintActive = false;
    if (!FHintControl || !(IsForegroundTask && IsForegroundTask()))
        return;
    const QScreen *screen = QGuiApplication::screenAt(CursorPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    setText(FHintText);
    const QRect textRect = fontMetrics().boundingRect(QRect(0, 0, available.width(), 0),
                                                      Qt::TextWordWrap, FHintText);
    const int32_t border = 2 * (margin() + frameWidth());
    QRect hintRect(0, 0, textRect.width() + border + 4, textRect.height() + border);
    QWidget *under = QApplication::widgetAt(CursorPos);
    const QCursor cursor = under ? under->cursor() : QCursor(Qt::ArrowCursor);
    hintRect.moveTopLeft(QPoint(CursorPos.x(), CursorPos.y() + CursorHeightBelowHotSpot(cursor)));
    // Kept on the screen, as hints are.
    if (hintRect.right() > available.right())
        hintRect.moveRight(available.right());
    if (hintRect.bottom() > available.bottom())
        hintRect.moveBottom(available.bottom());
    hintRect.moveLeft(std::max(hintRect.left(), available.left()));
    hintRect.moveTop(std::max(hintRect.top(), available.top()));
    setGeometry(hintRect);
    const QWidget *control = FHintControl;
    FHintCursorRect = TRect::FromQRect(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    show();
    FHintActive = true;
    StartTimer(tmHide, HintHidePause);
}

void TMyHintWindow::TimerExpired()
{
    StopTimer();
    try {
        if (FTimerMode == tmShow)
            Activate(QCursor::pos());
        else
            HideHint();
    } catch (...) {
        TOrvApplication::HandleException(std::current_exception());
    }
}

void TMyHintWindow::CheckCursor()
{
    if (!FHintControl) {
        FWatchTimer.stop();
        return;
    }
    if (!QApplication::topLevelAt(QCursor::pos()))
        Cancel();
}

bool TMyHintWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::ApplicationDeactivate:
        // A key, a click or another task ends what is shown or pending; the control is kept,
        // so that the hint does not come again until the mouse has left it.
        if (FHintControl && (isVisible() || FTimer.isActive())) {
            StopTimer();
            HideHint();
        }
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void TMyHintWindow::StartTimer(TTimerMode Mode, int32_t Interval)
{
    StopTimer();
    FTimerMode = Mode;
    FTimer.start(std::max(Interval, 0));
}

void TMyHintWindow::StopTimer()
{
    FTimer.stop();
}

TMyHintWindow &MyHintWindow()
{
    if (!HintWindowInstance) {
        HintWindowInstance = new TMyHintWindow();
        qAddPostRoutine(FreeHintWindow);
    }
    return *HintWindowInstance;
}

int32_t CursorHeightBelowHotSpot(const QCursor &Cursor)
{
    const QPoint hotSpot = Cursor.hotSpot();
    int32_t lowest = -1;
    if (!Cursor.pixmap().isNull())
        lowest = CursorLowestVisibleRow(Cursor.pixmap().toImage());
    else if (!Cursor.bitmap().isNull()) {
        // A monochrome cursor shows where its mask is set.
        const QImage mask
            = Cursor.mask().isNull() ? Cursor.bitmap().toImage() : Cursor.mask().toImage();
        const QImage rgb = mask.convertToFormat(QImage::Format_ARGB32);
        for (int32_t y = rgb.height() - 1; y >= 0 && lowest < 0; --y)
            for (int32_t x = 0; x < rgb.width(); ++x)
                if (qGray(rgb.pixel(x, y)) < 128) {
                    lowest = y;
                    break;
                }
    }
    if (lowest >= 0)
        return std::max(lowest + 1 - hotSpot.y(), 0);
    // The platform's own cursors cannot be read: the cursor size the desktop asks for.
    const int32_t size = qEnvironmentVariableIntValue("XCURSOR_SIZE");
    return size > 0 ? size : ScaleToScreen(24);
}

} // namespace opv

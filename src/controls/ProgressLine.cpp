#include "controls/ProgressLine.h"

#include "base/Rounding.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace opv {

TProgressLine ProgressLine;
QPointer<TExtProgressBar> ActiveProgressBar;

namespace {

QColor ProgressLineQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Shows the line on top of its host; watches the host's paints, which cover the line as they
// would cover a line drawn straight onto the host.
class TProgressLineStrip : public QWidget
{
public:
    TProgressLineStrip(QWidget *host, TProgressLine &line, const QImage &strip)
        : QWidget(host)
        , FLine(line)
        , FStrip(strip)
    {
        setObjectName(QStringLiteral("ProgressLineStrip"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        host->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Paint)
            FLine.HostRepainted(static_cast<QPaintEvent *>(event)->region());
        return false;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, FStrip);
    }

private:
    TProgressLine &FLine;
    const QImage &FStrip;
};

} // namespace

// --- TExtProgressBar ---------------------------------------------------------------------------

TExtProgressBar::TExtProgressBar(QWidget *parent)
    : QWidget(parent)
{
    resize(150, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TExtProgressBar::~TExtProgressBar()
{
    if (ActiveProgressBar == this)
        ActiveProgressBar = nullptr;
}

void TExtProgressBar::SetParams(int32_t minValue, int32_t maxValue)
{
    if (maxValue < minValue)
        throw EInvalidOperation(
            QStringLiteral("Eigenschaft %s außerhalb des zulässigen Bereichs")
                .replace(QStringLiteral("%s"), QStringLiteral("TExtProgressBar")));
    if (!F32BitMode && (minValue < 0 || minValue > 65535 || maxValue < 0 || maxValue > 65535))
        throw Exception(QStringLiteral("Wert muss zwischen 0 und 65535 liegen"));
    if (minValue == FMin && maxValue == FMax)
        return;
    // A bar keeps its position inside its range.
    if (minValue < FMin)
        FPosition = minValue;
    FMin = minValue;
    FMax = maxValue;
    FPosition = std::clamp(FPosition, FMin, FMax);
    update();
}

void TExtProgressBar::SetMin(int32_t value)
{
    SetParams(value, FMax);
}

void TExtProgressBar::SetMax(int32_t value)
{
    SetParams(FMin, value);
}

void TExtProgressBar::SetPosition(int32_t value)
{
    if (!F32BitMode && (value < 0 || value > 65535))
        throw Exception(QStringLiteral("Wert muss zwischen 0 und 65535 liegen"));
    value = std::clamp(value, FMin, FMax);
    if (value == FPosition)
        return;
    FPosition = value;
    update();
}

void TExtProgressBar::StepIt()
{
    const int64_t next = int64_t(FPosition) + FStep;
    // Past the end the bar starts over from the beginning.
    SetPosition(next > FMax ? FMin : static_cast<int32_t>(std::max<int64_t>(next, FMin)));
}

void TExtProgressBar::StepBy(int32_t delta)
{
    SetPosition(static_cast<int32_t>(std::clamp<int64_t>(int64_t(FPosition) + delta, FMin, FMax)));
}

void TExtProgressBar::SetOrientation(TProgressBarOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    update();
}

void TExtProgressBar::SetSmooth(bool value)
{
    if (value == FSmooth)
        return;
    FSmooth = value;
    update();
}

void TExtProgressBar::SetMarquee(bool value)
{
    if (value == FMarquee)
        return;
    FMarquee = value;
    UpdateMarquee();
    update();
}

void TExtProgressBar::SetAnimateMarquee(bool value)
{
    if (value == FAnimate)
        return;
    FAnimate = value;
    UpdateMarquee();
}

void TExtProgressBar::SetMarqueeInterval(uint32_t milliseconds)
{
    if (milliseconds == FInterval)
        return;
    FInterval = milliseconds;
    UpdateMarquee();
}

void TExtProgressBar::SetState(TProgressBarState value)
{
    if (value == FState)
        return;
    FState = value;
    update();
}

void TExtProgressBar::SetText(const QString &value)
{
    if (value == FText)
        return;
    FText = value;
    update();
}

void TExtProgressBar::UpdateMarquee()
{
    // The block is moved by a timer of this thread; painting stays in the paint event.
    if (FMarquee && !FMarqueeTimer) {
        FMarqueeTimer = new QTimer(this);
        connect(FMarqueeTimer, &QTimer::timeout, this, &TExtProgressBar::MarqueeFrame);
        FMarqueePos = std::max(0, width() - 2);
        FMarqueeTimer->start(FInterval == 0 ? 10 : static_cast<int>(FInterval));
    } else if (!FMarquee && FMarqueeTimer) {
        delete FMarqueeTimer;
        FMarqueeTimer = nullptr;
    } else if (FMarqueeTimer) {
        FMarqueeTimer->setInterval(FInterval == 0 ? 10 : static_cast<int>(FInterval));
    }
}

void TExtProgressBar::MarqueeFrame()
{
    const int32_t frameWidth = std::max(0, width() - 2);
    ++FMarqueePos;
    if (FMarqueePos > frameWidth)
        FMarqueePos = -(frameWidth / 4);
    update();
}

QColor TExtProgressBar::StateColor() const
{
    switch (FState) {
    case pbsError:
        return QColor(210, 35, 35);
    case pbsPaused:
        return QColor(218, 165, 32);
    case pbsNormal:
        break;
    }
    return QColor(6, 176, 37);
}

void TExtProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), colours.color(QPalette::Mid));
    painter.fillRect(inner, colours.color(QPalette::Button));

    if (FMarquee) {
        const int32_t frameWidth = inner.width();
        const QRect block(inner.left() + FMarqueePos, inner.top(), frameWidth / 4, inner.height());
        painter.setClipRect(inner);
        painter.fillRect(block, QColor(0, 128, 0));
        painter.setClipping(false);
    } else if (FMax > FMin && FPosition > FMin) {
        const double fraction = double(FPosition - FMin) / double(FMax - FMin);
        const bool vertical = FOrientation == pbVertical;
        const int32_t full = vertical ? inner.height() : inner.width();
        const int32_t filled = RoundInt(full * fraction);
        const int32_t across = vertical ? inner.width() : inner.height();
        const QColor colour = StateColor();
        auto fillSpan = [&](int32_t from, int32_t length) {
            if (vertical)
                painter.fillRect(
                    QRect(inner.left(), inner.bottom() + 1 - from - length, across, length),
                    colour);
            else
                painter.fillRect(QRect(inner.left() + from, inner.top(), length, across), colour);
        };
        if (FSmooth) {
            fillSpan(0, filled);
        } else {
            // Blocks two-thirds as long as the bar is thick, with a gap of two pixels.
            const int32_t block = std::max(2, across * 2 / 3);
            for (int32_t from = 0; from < filled; from += block + 2)
                fillSpan(from, std::min(block, filled - from));
        }
    }

    if (!FText.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(this->font().pointSizeF());
        font.setBold(true);
        painter.setFont(font);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FText);
    }
}

// --- TProgressLine -----------------------------------------------------------------------------

TProgressLine::TProgressLine() = default;

TProgressLine::~TProgressLine()
{
    if (QCoreApplication::instance())
        delete FLine.data();
}

QWidget *TProgressLine::LineWidget() const
{
    return FLine.data();
}

int32_t TProgressLine::RelPos() const
{
    if (FAbsPos >= FMaxValue)
        return 100;
    if (FAbsPos < 1 || FMaxValue < 1)
        return 0;
    return RoundInt(double(FAbsPos) / double(FMaxValue) * 100.0);
}

void TProgressLine::ProcessMessages()
{
    ++FInCall;
    QCoreApplication::processEvents();
    --FInCall;
}

void TProgressLine::SetHost(QWidget *control)
{
    if (FLine && FLine->parentWidget() != control) {
        delete FLine.data();
        FLine = nullptr;
    }
    if (FLine)
        FLine->hide();
    FControl = control;
}

void TProgressLine::HostRepainted(const QRegion &region)
{
    if (FInCall > 0 || !FLine || !FLine->isVisible() || !region.intersects(FLine->geometry()))
        return;
    // The host has painted over its top edge: the line is gone, as on a plain window.
    QMetaObject::invokeMethod(FLine.data(), "hide", Qt::QueuedConnection);
}

void TProgressLine::ReadBackColor()
{
    ++FInCall;
    const QImage pixel = FControl->grab(QRect(2, 1, 1, 1)).toImage();
    --FInCall;
    if (pixel.isNull()) {
        FOldColor = static_cast<uint32_t>(ColorToRGB(clBtnFace));
        return;
    }
    const QColor colour = pixel.pixelColor(0, 0);
    FOldColor = uint32_t(colour.red()) | (uint32_t(colour.green()) << 8)
        | (uint32_t(colour.blue()) << 16);
}

void TProgressLine::DrawLine(bool erase)
{
    if (!FControl)
        return;
    FMaxLen = FControl->width();
    if (FStrip.width() != FMaxLen || FStrip.height() != 2) {
        FStrip = QImage(std::max(FMaxLen, 1), 2, QImage::Format_ARGB32_Premultiplied);
        FStrip.fill(Qt::transparent);
    }
    {
        QPainter painter(&FStrip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QColor lineColour = ProgressLineQColor(FColor);
        // The host's own background shows through where the line is taken away.
        const QColor background = Qt::transparent;
        auto line = [&](int32_t x1, int32_t x2, const QColor &colour) {
            if (x2 > x1)
                painter.fillRect(QRect(x1, 0, x2 - x1, 2), colour);
        };
        if (erase) {
            line(0, FMaxLen, background);
        } else if (FInfinite) {
            if (FPosS == FPosE) {
                // nothing to show
            } else if (FPosE < FPosS) {
                line(0, FPosE, lineColour);
                line(FPosE, FPosS, background);
                line(FPosS, FMaxLen, lineColour);
            } else {
                if (FPosS > 0)
                    line(0, FPosS, background);
                line(FPosS, std::min(FPosE, FMaxLen), lineColour);
                if (FPosE < FMaxLen)
                    line(FPosE, FMaxLen, background);
            }
        } else {
            const int32_t length = RelPos() * FMaxLen / 100;
            if (length >= 1)
                line(0, std::min(length, FMaxLen), lineColour);
        }
    }
    if (!FLine) {
        FLine = new TProgressLineStrip(FControl, *this, FStrip);
    }
    ++FInCall;
    FLine->setGeometry(0, 0, FStrip.width(), 2);
    FLine->raise();
    FLine->show();
    FLine->repaint();
    --FInCall;
}

void TProgressLine::StartOnScreen(bool activeScreen, bool processMessages)
{
    if (ActiveProgressBar) {
        ActiveProgressBar->SetPosition(0);
        ActiveProgressBar->SetMax(100);
        ActiveProgressBar->SetMarquee(FInfinite);
        ActiveProgressBar->SetAnimateMarquee(FInfinite);
        ActiveProgressBar->setVisible(true);
        ProcessMessages();
        return;
    }
    QWidget *form = QApplication::activeWindow();
    QWidget *host = (activeScreen || !form) ? form : form->focusWidget();
    SetHost(host);
    if (FControl) {
        ++FInCall;
        FControl->repaint();
        --FInCall;
        ReadBackColor();
    } else {
        FOldColor = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    }
    DrawLine(true);
    if (processMessages)
        ProcessMessages();
}

void TProgressLine::StartOnControl(QWidget *control, bool processMessages)
{
    if (ActiveProgressBar) {
        ActiveProgressBar->SetMax(100);
        ActiveProgressBar->SetMarquee(FInfinite);
        ActiveProgressBar->SetAnimateMarquee(FInfinite);
        ActiveProgressBar->setVisible(true);
        ProcessMessages();
        return;
    }
    SetHost(control);
    if (FControl) {
        ++FInCall;
        FControl->repaint();
        --FInCall;
        ReadBackColor();
    } else {
        FOldColor = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    }
    DrawLine(true);
    if (processMessages)
        ProcessMessages();
}

void TProgressLine::InitLine(bool activeScreen, bool processMessages)
{
    FInfinite = true;
    FPosS = 0;
    FPosE = 0;
    StartOnScreen(activeScreen, processMessages);
}

void TProgressLine::InitLine(QWidget *control, bool processMessages)
{
    FInfinite = true;
    FPosS = 0;
    FPosE = 0;
    StartOnControl(control, processMessages);
}

void TProgressLine::InitLine(int32_t maxValue, bool activeScreen, bool processMessages)
{
    FInfinite = false;
    FMaxValue = maxValue <= 0 ? 1 : maxValue;
    FAbsPos = 0;
    StartOnScreen(activeScreen, processMessages);
}

void TProgressLine::InitLine(int32_t maxValue, QWidget *control, bool processMessages)
{
    FInfinite = false;
    FMaxValue = maxValue <= 0 ? 1 : maxValue;
    FAbsPos = 0;
    StartOnControl(control, processMessages);
}

void TProgressLine::PaintLine(int32_t pos)
{
    const int32_t oldPercent = RelPos();
    FAbsPos = pos;
    const int32_t newPercent = RelPos();
    if (oldPercent == newPercent)
        return;
    if (ActiveProgressBar) {
        ActiveProgressBar->SetPosition(newPercent);
    } else {
        if (newPercent < oldPercent)
            DrawLine(true);
        DrawLine(false);
    }
    ProcessMessages();
}

void TProgressLine::OneStep()
{
    if (!FInfinite) {
        if ((ActiveProgressBar || FControl) && FAbsPos < FMaxValue)
            PaintLine(FAbsPos + 1);
        return;
    }
    if (ActiveProgressBar || !FControl) {
        ProcessMessages();
        return;
    }
    const int32_t width = FMaxLen;
    const int32_t step = width * 2 / 100;
    const int32_t window = width * 20 / 100;
    FPosE += step;
    if (FPosE > width) {
        // The head left the right edge; the tail is still at the right end.
        FPosE = step;
        FPosS += step;
    } else if (FPosE < FPosS) {
        FPosS += step;
        if (FPosS > width)
            FPosS = FPosE - window;
    } else {
        // The segment first grows from the left edge to its full length, then travels.
        FPosS = std::max(0, FPosE - window);
    }
    DrawLine(false);
}

void TProgressLine::MoveLineBy(int32_t delta)
{
    if (FInfinite)
        return;
    if (FControl && FAbsPos < FMaxValue)
        PaintLine(FAbsPos + delta);
}

void TProgressLine::ShowLine(int32_t maxValue,
                             int32_t aktValue,
                             bool activeScreen,
                             bool processMessages)
{
    InitLine(maxValue, activeScreen, processMessages);
    if ((ActiveProgressBar || FControl) && FAbsPos < FMaxValue)
        PaintLine(aktValue);
}

void TProgressLine::ShowLine(int32_t maxValue,
                             int32_t aktValue,
                             QWidget *control,
                             bool processMessages)
{
    InitLine(maxValue, control, processMessages);
    if ((ActiveProgressBar || FControl) && FAbsPos < FMaxValue)
        PaintLine(aktValue);
}

void TProgressLine::RemoveLine()
{
    if (ActiveProgressBar) {
        ActiveProgressBar->SetPosition(0);
        ActiveProgressBar->SetMarquee(false);
        ActiveProgressBar->SetAnimateMarquee(false);
    } else {
        DrawLine(true);
        if (FLine)
            FLine->hide();
        FControl = nullptr;
        FMaxValue = 0;
    }
    ProcessMessages();
}

void TProgressLine::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    if (!ActiveProgressBar && FAbsPos > 0 && FAbsPos < FMaxValue)
        DrawLine(false);
}

void TProgressLine::SetMax(int32_t value)
{
    if (value <= 0)
        value = 1;
    if (value == FMaxValue)
        return;
    if (!ActiveProgressBar && FMaxValue > 0)
        DrawLine(true);
    FMaxValue = value;
    if (FControl && FAbsPos > 0) {
        if (ActiveProgressBar)
            ActiveProgressBar->SetPosition(RelPos());
        else
            DrawLine(false);
        ProcessMessages();
    }
}

QString TProgressLine::Text() const
{
    return ActiveProgressBar ? ActiveProgressBar->Text() : QString();
}

void TProgressLine::SetText(const QString &value)
{
    if (ActiveProgressBar)
        ActiveProgressBar->SetText(value);
}

} // namespace opv

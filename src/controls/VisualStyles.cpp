/*
 * Keeps the switch between the themed and the classic look and paints the classic frames in system
 * colours. DrawPushButtonFrame lays two one-pixel rings of Frame3D inside each other and fills
 * what is left. The switch and the beep hook are plain process-wide state, meant for the
 * user-interface thread.
 */
#include "controls/VisualStyles.h"

#include "gdiplus/MyGDIPAPI.h"

#include <QApplication>
#include <QPainter>

namespace opv {

namespace {

bool StylesOn = true;

std::function<void(TMessageBeep)> &BeepHook()
{
    static std::function<void(TMessageBeep)> hook;
    return hook;
}

} // namespace

bool StyleServicesEnabled()
{
    return StylesOn;
}

void SetStyleServicesEnabled(bool enabled)
{
    StylesOn = enabled;
}

QColor SysColor(TColor color)
{
    // Red sits in the lowest byte and blue in the third: 0x00FF8000 becomes red 0, green 128, blue
    // 255.
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void Frame3D(
    QPainter &painter, TRect &rect, const QColor &topLeft, const QColor &bottomRight, int32_t width)
{
    for (int32_t i = 0; i < width; ++i) {
        // Right and Bottom lie one past the last pixel. The second colour is drawn later and so
        // owns the top right and bottom left corners. A width of 2 turns 0,0,10,10 into 2,2,8,8.
        const int32_t right = rect.Right - 1;
        const int32_t bottom = rect.Bottom - 1;
        painter.setPen(topLeft);
        painter.drawLine(rect.Left, bottom, rect.Left, rect.Top);
        painter.drawLine(rect.Left, rect.Top, right, rect.Top);
        painter.setPen(bottomRight);
        painter.drawLine(right, rect.Top, right, bottom);
        painter.drawLine(right, bottom, rect.Left, bottom);
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

void DrawPushButtonFrame(QPainter &painter, TRect &rect, bool pushed)
{
    painter.save();
    if (pushed) {
        Frame3D(painter, rect, SysColor(cl3DDkShadow), SysColor(clBtnHighlight), 1);
        Frame3D(painter, rect, SysColor(clBtnShadow), SysColor(cl3DLight), 1);
    } else {
        Frame3D(painter, rect, SysColor(clBtnHighlight), SysColor(cl3DDkShadow), 1);
        Frame3D(painter, rect, SysColor(cl3DLight), SysColor(clBtnShadow), 1);
    }
    painter.fillRect(rect.ToQRect(), SysColor(clBtnFace));
    painter.restore();
}

void MessageBeep(TMessageBeep kind)
{
    if (BeepHook())
        BeepHook()(kind);
    else
        QApplication::beep();
}

void SetMessageBeepHook(std::function<void(TMessageBeep)> hook)
{
    BeepHook() = std::move(hook);
}

} // namespace opv

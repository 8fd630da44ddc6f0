#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QColor>

#include <functional>

class QPainter;

namespace opv {

// The one switch between the themed look (drawn by the application's QStyle) and the classic
// look (frames drawn by the controls themselves). On by default; tests and pictures show both.
bool StyleServicesEnabled();
void SetStyleServicesEnabled(bool enabled);

// A platform colour (system colours resolved through the palette) as a QColor.
QColor SysColor(TColor color);

// A frame of width pixels, light on the top and left, dark on the bottom and right; the
// rectangle shrinks by the frame.
void Frame3D(QPainter &painter,
             TRect &rect,
             const QColor &topLeft,
             const QColor &bottomRight,
             int32_t width);
// The classic push-button frame, raised or pushed, its face filled; the rectangle shrinks to
// the face inside the frame.
void DrawPushButtonFrame(QPainter &painter, TRect &rect, bool pushed);

// The sounds of messages and refused values; all of them pass one routine that tests can watch.
enum class TMessageBeep { Simple, Exclamation, Hand, Asterisk, Question };
void MessageBeep(TMessageBeep kind);
// Replaces the sound routine (nullptr restores the application's beep).
void SetMessageBeepHook(std::function<void(TMessageBeep)> hook);

} // namespace opv

#include "controls/CharListBoxes.h"

#include "base/AnsiCodec.h"
#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/FontStuff.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t FirstCode = 32;
constexpr int32_t LastCode = 255;
constexpr int32_t Columns = 32;
constexpr int32_t Rows = 7;
// The margin around the cells, room for the magnified box of a border cell.
constexpr int32_t Margin = 10;
constexpr int32_t MagnifyBy = 10;
const QColor GridGrey(0x80, 0x80, 0x80);

bool InGrid(int32_t code)
{
    return code >= FirstCode && code <= LastCode;
}

// The selection the arrow keys give; a code outside the grid enters it at 32 (left: at 255).
int32_t MovedCode(int32_t code, int key)
{
    const bool outside = !InGrid(code);
    switch (key) {
    case Qt::Key_Left:
        return code <= FirstCode || outside ? LastCode : code - 1;
    case Qt::Key_Right:
        return outside || code == LastCode ? FirstCode : code + 1;
    case Qt::Key_Up:
        if (outside)
            return FirstCode;
        return code < FirstCode + Columns ? code + (Rows - 1) * Columns : code - Columns;
    case Qt::Key_Down:
        if (outside)
            return FirstCode;
        return code < LastCode + 1 - Columns ? code + Columns : code - (Rows - 1) * Columns;
    default:
        return -1;
    }
}

} // namespace

TCharListBox::TCharListBox(QWidget *parent)
    : QWidget(parent)
    , FCellWidth(ScaleToScreen(20))
    , FCellHeight(ScaleToScreen(25))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

void TCharListBox::SetSelChar(uint16_t Value)
{
    if (Value == FSelChar)
        return;
    FSelChar = Value;
    update();
}

void TCharListBox::SetFontname(const QString &Value)
{
    if (Value == FFontName)
        return;
    FFontName = Value;
    FFontsReady = false;
    update();
}

uint16_t TCharListBox::CharAtPoint(const QPoint &Point) const
{
    // The margins beside and below the cells belong to the nearest cell, so that a press never
    // leaves the grid's codes.
    const int32_t col = std::clamp((Point.x() - Margin) / FCellWidth, 0, Columns - 1);
    const int32_t row = std::clamp((Point.y() - Margin) / FCellHeight, 0, Rows - 1);
    return static_cast<uint16_t>(col + row * Columns + FirstCode);
}

QRect TCharListBox::CharRect(uint16_t Code) const
{
    if (!InGrid(Code))
        return {};
    const int32_t index = Code - FirstCode;
    return QRect(Margin + (index % Columns) * FCellWidth, Margin + (index / Columns) * FCellHeight,
                 FCellWidth, FCellHeight);
}

QChar TCharListBox::DisplayChar(uint16_t Code) const
{
    if (FSymbolFont || Code > LastCode)
        return QChar(Code);
    const char byte = static_cast<char>(Code);
    const QString text = AnsiToString(&byte, 1);
    return text.isEmpty() ? QChar(Code) : text.at(0);
}

void TCharListBox::PrepareFonts()
{
    FSymbolFont = FontFamilyOf(FFontName) == ffSymbol;
    FCharFont = QFont(FFontName);
    FCharFont.setPixelSize(ScaleToScreen(16));
    FSelFont = QFont(FFontName);
    FSelFont.setPixelSize(ScaleToScreen(32));
    const QFontMetricsF metrics(FCharFont);
    FCharAscent = float(metrics.ascent());
    FCharDescent = float(metrics.descent());
    for (int32_t code = FirstCode; code <= LastCode; ++code) {
        const QChar ch = DisplayChar(static_cast<uint16_t>(code));
        FChars[code - FirstCode] = ch;
        FCharWidths[code - FirstCode] = float(metrics.horizontalAdvance(ch));
    }
    FFontsReady = true;
}

void TCharListBox::PaintBuffer()
{
    if (!FFontsReady)
        PrepareFonts();
    // Drawn at the screen's own pixels, so that the characters stay sharp on dense screens.
    const qreal ratio = devicePixelRatioF();
    if (FBuffer.deviceIndependentSize().toSize() != size() || FBuffer.devicePixelRatio() != ratio) {
        FBuffer = QImage(size() * ratio, QImage::Format_RGB32);
        FBuffer.setDevicePixelRatio(ratio);
    }
    QPainter painter(&FBuffer);
    painter.fillRect(rect(), SysColor(clBtnFace));
    TRect box = Rect(Margin, Margin, width() - Margin, height() - Margin);
    Frame3D(painter, box, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
    Frame3D(painter, box, SysColor(cl3DDkShadow), SysColor(cl3DLight), 1);
    painter.fillRect(box.ToQRect(), Qt::white);

    painter.setPen(GridGrey);
    for (int32_t row = 1; row < Rows; ++row) {
        const int32_t y = Margin + row * FCellHeight;
        painter.drawLine(box.Left, y, box.Right - 1, y);
    }
    for (int32_t col = 1; col < Columns; ++col) {
        const int32_t x = Margin + col * FCellWidth;
        painter.drawLine(x, box.Top, x, box.Bottom - 1);
    }

    painter.setFont(FCharFont);
    painter.setPen(Qt::black);
    const float baseline = (float(FCellHeight) - FCharAscent - FCharDescent) / 2 + FCharAscent;
    for (int32_t code = FirstCode; code <= LastCode; ++code) {
        if (code == FSelChar)
            continue;
        const int32_t index = code - FirstCode;
        const float x = float(Margin + (index % Columns) * FCellWidth)
            + (float(FCellWidth) - FCharWidths[index]) / 2;
        const float y = float(Margin + (index / Columns) * FCellHeight) + baseline;
        painter.drawText(QPointF(x, y), QString(FChars[index]));
    }

    if (InGrid(FSelChar)) {
        const QRect magnified
            = CharRect(FSelChar).adjusted(-MagnifyBy, -MagnifyBy, MagnifyBy, MagnifyBy);
        painter.fillRect(magnified, QColor(255, 255, 255, 160));
        QColor tint = hasFocus() ? palette().color(QPalette::Highlight) : QColor(Qt::yellow);
        tint.setAlpha(hasFocus() ? 128 : 64);
        painter.fillRect(magnified, tint);
        painter.setPen(GridGrey);
        painter.drawRect(magnified.adjusted(0, 0, -1, -1));
        painter.setFont(FSelFont);
        painter.setPen(Qt::black);
        painter.drawText(magnified, Qt::AlignCenter | Qt::TextSingleLine,
                         QString(FChars[FSelChar - FirstCode]));
    }
}

QSize TCharListBox::sizeHint() const
{
    return QSize(Columns * FCellWidth + 2 * Margin + 4, Rows * FCellHeight + 2 * Margin + 4);
}

QSize TCharListBox::minimumSizeHint() const
{
    return sizeHint();
}

void TCharListBox::paintEvent(QPaintEvent *)
{
    PaintBuffer();
    QPainter painter(this);
    painter.drawImage(0, 0, FBuffer);
}

void TCharListBox::keyPressEvent(QKeyEvent *event)
{
    const int32_t moved = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)
        ? -1
        : MovedCode(FSelChar, event->key());
    if (moved < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetSelChar(static_cast<uint16_t>(moved));
}

void TCharListBox::mousePressEvent(QMouseEvent *event)
{
    SetSelChar(CharAtPoint(event->position().toPoint()));
    setFocus(Qt::MouseFocusReason);
    FPressed = event->button() == Qt::LeftButton;
}

void TCharListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click && OnClick)
        OnClick(this);
}

void TCharListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    SetSelChar(CharAtPoint(event->position().toPoint()));
    FPressed = false;
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TCharListBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TCharListBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace opv

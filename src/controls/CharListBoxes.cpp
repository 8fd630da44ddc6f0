/*
 * Shows the characters of a font in a grid and lets the user pick one by mouse or arrow keys. A
 * change of font or selection only requests a repaint; the paint event prepares the fonts if they
 * are stale, draws everything into an image and copies that to the widget. CharAtPoint and
 * CharRect convert between pixels and codes with the same margin and cell size as the drawing, so
 * these must change together. A selected code outside the grid is allowed and simply shows no
 * magnified box.
 */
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

// The numbers depend on each other: 32 columns by 7 rows are 224 cells, exactly the codes 32 to
// 255. The character and width tables are indexed by code minus 32.
constexpr int32_t CharGridFirstCode = 32;
constexpr int32_t CharGridLastCode = 255;
constexpr int32_t CharGridColumns = 32;
constexpr int32_t CharGridRows = 7;
// The margin around the cells, room for the magnified box of a border cell.
constexpr int32_t CharGridMargin = 10;
constexpr int32_t CharGridMagnifyBy = 10;
const QColor CharGridGrey(0x80, 0x80, 0x80);

bool IsCharGridCode(int32_t code)
{
    return code >= CharGridFirstCode && code <= CharGridLastCode;
}

// The selection the arrow keys give; a code outside the grid enters it at 32 (left: at 255).
int32_t CharGridMovedCode(int32_t code, int key)
{
    const bool outside = !IsCharGridCode(code);
    switch (key) {
    case Qt::Key_Left:
        return code <= CharGridFirstCode || outside ? CharGridLastCode : code - 1;
    case Qt::Key_Right:
        return outside || code == CharGridLastCode ? CharGridFirstCode : code + 1;
    case Qt::Key_Up:
        if (outside)
            return CharGridFirstCode;
        // Wraps within the column: from 40 in the top row, up leads to 40 + 6 * 32 = 232 in the
        // bottom row.
        return code < CharGridFirstCode + CharGridColumns
            ? code + (CharGridRows - 1) * CharGridColumns
            : code - CharGridColumns;
    case Qt::Key_Down:
        if (outside)
            return CharGridFirstCode;
        // The bottom row starts at 224, so 223 still moves down to 255, while 224 wraps to 32.
        return code < CharGridLastCode + 1 - CharGridColumns
            ? code + CharGridColumns
            : code - (CharGridRows - 1) * CharGridColumns;
    default:
        // Tells the caller that the key is not one for the grid.
        return -1;
    }
}

} // namespace

// The cell size is fixed here, and with it the widget's size. The opaque attribute stops Qt from
// clearing the background, so each paint must cover the whole area.
TCharListBox::TCharListBox(QWidget *parent)
    : QWidget(parent)
    , FCellWidth(ScaleToScreen(20))
    , FCellHeight(ScaleToScreen(25))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

// Only repaints and calls no handler; OnClick and OnDblClick come from the mouse alone.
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

// With cells of 20 by 25, the point (55, 40) gives column 45 / 20 = 2 and row 30 / 25 = 1, hence
// code 2 + 32 + 32 = 66.
uint16_t TCharListBox::CharAtPoint(const QPoint &Point) const
{
    // The margins beside and below the cells belong to the nearest cell, so that a press never
    // leaves the grid's codes.
    const int32_t col
        = std::clamp((Point.x() - CharGridMargin) / FCellWidth, 0, CharGridColumns - 1);
    const int32_t row = std::clamp((Point.y() - CharGridMargin) / FCellHeight, 0, CharGridRows - 1);
    return static_cast<uint16_t>(col + row * CharGridColumns + CharGridFirstCode);
}

QRect TCharListBox::CharRect(uint16_t Code) const
{
    if (!IsCharGridCode(Code))
        return {};
    const int32_t index = Code - CharGridFirstCode;
    return QRect(CharGridMargin + (index % CharGridColumns) * FCellWidth,
                 CharGridMargin + (index / CharGridColumns) * FCellHeight, FCellWidth, FCellHeight);
}

// Symbol fonts take the code as it is, and codes above 255 do not fit into one byte. The others
// are read as an ANSI byte, with the plain code as fallback when the conversion gives nothing.
QChar TCharListBox::DisplayChar(uint16_t Code) const
{
    if (FSymbolFont || Code > CharGridLastCode)
        return QChar(Code);
    const char byte = static_cast<char>(Code);
    const QString text = AnsiToString(&byte, 1);
    return text.isEmpty() ? QChar(Code) : text.at(0);
}

void TCharListBox::PrepareFonts()
{
    // Must come first, because DisplayChar reads this flag when the table is filled below.
    FSymbolFont = FontFamilyOf(FFontName) == ffSymbol;
    FCharFont = QFont(FFontName);
    FCharFont.setPixelSize(ScaleToScreen(16));
    FSelFont = QFont(FFontName);
    FSelFont.setPixelSize(ScaleToScreen(32));
    // Characters and widths are measured once per font, so painting only has to look them up for
    // centring.
    const QFontMetricsF metrics(FCharFont);
    FCharAscent = float(metrics.ascent());
    FCharDescent = float(metrics.descent());
    for (int32_t code = CharGridFirstCode; code <= CharGridLastCode; ++code) {
        const QChar ch = DisplayChar(static_cast<uint16_t>(code));
        FChars[code - CharGridFirstCode] = ch;
        FCharWidths[code - CharGridFirstCode] = float(metrics.horizontalAdvance(ch));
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
        // The image has physical pixels, but with the ratio set the painter still works in logical
        // coordinates, so the drawing code needs no scaling.
        FBuffer = QImage(size() * ratio, QImage::Format_RGB32);
        FBuffer.setDevicePixelRatio(ratio);
    }
    QPainter painter(&FBuffer);
    painter.fillRect(rect(), SysColor(clBtnFace));
    TRect box
        = Rect(CharGridMargin, CharGridMargin, width() - CharGridMargin, height() - CharGridMargin);
    Frame3D(painter, box, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
    Frame3D(painter, box, SysColor(cl3DDkShadow), SysColor(cl3DLight), 1);
    painter.fillRect(box.ToQRect(), Qt::white);

    painter.setPen(CharGridGrey);
    for (int32_t row = 1; row < CharGridRows; ++row) {
        const int32_t y = CharGridMargin + row * FCellHeight;
        painter.drawLine(box.Left, y, box.Right - 1, y);
    }
    for (int32_t col = 1; col < CharGridColumns; ++col) {
        const int32_t x = CharGridMargin + col * FCellWidth;
        painter.drawLine(x, box.Top, x, box.Bottom - 1);
    }

    painter.setFont(FCharFont);
    painter.setPen(Qt::black);
    // Centres the line height in the cell: for height 25, ascent 15 and descent 4 the baseline
    // lies at (25 - 19) / 2 + 15 = 18.
    const float baseline = (float(FCellHeight) - FCharAscent - FCharDescent) / 2 + FCharAscent;
    for (int32_t code = CharGridFirstCode; code <= CharGridLastCode; ++code) {
        // Left out because it is drawn larger later, and the translucent box would let the small
        // one show through.
        if (code == FSelChar)
            continue;
        const int32_t index = code - CharGridFirstCode;
        const float x = float(CharGridMargin + (index % CharGridColumns) * FCellWidth)
            + (float(FCellWidth) - FCharWidths[index]) / 2;
        const float y = float(CharGridMargin + (index / CharGridColumns) * FCellHeight) + baseline;
        painter.drawText(QPointF(x, y), QString(FChars[index]));
    }

    // Has to be drawn last, as the box reaches 10 pixels over the neighbouring cells on each side:
    // a cell of 20 by 25 becomes 40 by 45.
    if (IsCharGridCode(FSelChar)) {
        const QRect magnified = CharRect(FSelChar).adjusted(-CharGridMagnifyBy, -CharGridMagnifyBy,
                                                            CharGridMagnifyBy, CharGridMagnifyBy);
        painter.fillRect(magnified, QColor(255, 255, 255, 160));
        QColor tint = hasFocus() ? palette().color(QPalette::Highlight) : QColor(Qt::yellow);
        tint.setAlpha(hasFocus() ? 128 : 64);
        painter.fillRect(magnified, tint);
        painter.setPen(CharGridGrey);
        // An outline drawn with a one-pixel pen extends one pixel past the rectangle's size, so it
        // is reduced to stay on the filled area.
        painter.drawRect(magnified.adjusted(0, 0, -1, -1));
        painter.setFont(FSelFont);
        painter.setPen(Qt::black);
        painter.drawText(magnified, Qt::AlignCenter | Qt::TextSingleLine,
                         QString(FChars[FSelChar - CharGridFirstCode]));
    }
}

QSize TCharListBox::sizeHint() const
{
    // The extra 4 pixels correspond to the two one-pixel frames on both sides.
    return QSize(CharGridColumns * FCellWidth + 2 * CharGridMargin + 4,
                 CharGridRows * FCellHeight + 2 * CharGridMargin + 4);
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
    // Arrows with Ctrl or Alt are not used here and go on to the base class like any unknown key.
    const int32_t moved = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)
        ? -1
        : CharGridMovedCode(FSelChar, event->key());
    if (moved < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetSelChar(static_cast<uint16_t>(moved));
}

void TCharListBox::mousePressEvent(QMouseEvent *event)
{
    // Any button selects, and already on the press; only the left one prepares a click.
    SetSelChar(CharAtPoint(event->position().toPoint()));
    setFocus(Qt::MouseFocusReason);
    FPressed = event->button() == Qt::LeftButton;
}

void TCharListBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click, but the selection made by the press stays.
    const bool click = FPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click && OnClick)
        OnClick(this);
}

void TCharListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    SetSelChar(CharAtPoint(event->position().toPoint()));
    // Qt sends another release after a double click; with the flag cleared, it does not raise
    // OnClick a second time.
    FPressed = false;
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TCharListBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The tint of the magnified box depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void TCharListBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace opv

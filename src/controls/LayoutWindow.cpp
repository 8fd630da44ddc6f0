/*
 * Shows a sheet preview framed by optional bevels, two rulers and two scroll bars, and converts
 * sheet millimetres to window pixels for the rulers. Arrange computes the client and ruler
 * rectangles that the painting and the ruler arithmetic read, so it must run after each change of
 * size, bevel or ruler. Scroll bar positions flow into the preview as offsets, and the rulers read
 * those offsets back from the preview. Mouse events travel the other way: the preview reports
 * sheet coordinates, which move the ruler marks and reach the owner relative to the origin.
 */
#include "controls/LayoutWindow.h"

#include "base/Rounding.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWheelEvent>

#include <algorithm>

namespace opv {

namespace {

// Limits in pixels for the ruler height and width; the setters clamp to them.
constexpr int32_t MinRulerSize = 12;
constexpr int32_t MaxRulerSize = 64;

// Packs the colour with red in the lowest byte and drops alpha: red 255, green 128, blue 0 gives
// 255 + 128 * 256 = 33023.
TColor TColorOf(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The zero test prevents a division by zero, so a step of 0 matches no value. Negative values work
// too: -20 % 10 is 0, which keeps ticks left of or above the origin in step.
bool IsMultiple(int32_t value, int32_t step)
{
    return step != 0 && value % step == 0;
}

} // namespace

TLayoutWindow::TLayoutWindow(QWidget *parent)
    : QWidget(parent)
{
    resize(185, 41);
    FColor = TColorOf(QApplication::palette().color(QPalette::Button));
    FUnitText = QStringLiteral("cm");
    // The rulers are laid out for the platform's small dialog font (about 11 pixels high).
    QFont rulerFont = font();
    rulerFont.setPixelSize(11);
    setFont(rulerFont);

    // The handlers capture this window, which is also passed as the parent, so the children must
    // not outlive it.
    FHorzScrollBar = new TScrollBar95(Qt::Horizontal, this);
    FHorzScrollBar->setObjectName(QStringLiteral("HorzScrollBar"));
    FHorzScrollBar->OnScroll = [this](QObject *sender, TScrollCode code, int32_t &pos) {
        HorzScroll(sender, code, pos);
    };
    FVertScrollBar = new TScrollBar95(Qt::Vertical, this);
    FVertScrollBar->setObjectName(QStringLiteral("VertScrollBar"));
    FVertScrollBar->OnScroll = [this](QObject *sender, TScrollCode code, int32_t &pos) {
        VertScroll(sender, code, pos);
    };

    FPreview = new TPreview(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->SetOffsetH(0);
    FPreview->SetOffsetV(0);
    FPreview->OnClick = [this](QObject *) {
        if (OnClick)
            OnClick(this);
    };
    FPreview->OnDblClick = [this](QObject *) {
        if (OnLayoutDblClick)
            OnLayoutDblClick(this);
    };
    // Press and release positions are shifted so that the owner sees them relative to the origin.
    // With FOriginX 20, an X of 500 arrives as 500 - 20 * 10 = 300.
    FPreview->OnMouseDown
        = [this](QObject *, TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
              if (OnLayoutMouseDown)
                  OnLayoutMouseDown(this, button, shift, X - FOriginX * 10, Y - FOriginY * 10);
          };
    FPreview->OnMouseUp
        = [this](QObject *, TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
              if (OnLayoutMouseUp)
                  OnLayoutMouseUp(this, button, shift, X - FOriginX * 10, Y - FOriginY * 10);
          };
    FPreview->OnMouseMove = [this](QObject *sender, TShiftState shift, int32_t X, int32_t Y) {
        PreviewMouseMove(sender, shift, X, Y);
    };
    FPreview->OnMouseLeaving = [this](QObject *sender) {
        PreviewMouseLeaving(sender);
    };
    FPreview->OnPaint = [this](QObject *) {
        if (OnPaint)
            OnPaint(this);
    };
    FPreview->OnAcceptFiles = [this](QObject *, const QStringList &files, bool &accept) {
        if (OnAcceptFiles)
            OnAcceptFiles(this, files, accept);
    };
    FPreview->OnDropFiles = [this](QObject *, const QStringList &files, const TPoint &pos) {
        if (OnDropFiles)
            OnDropFiles(this, files, pos);
    };

    // Qt holds back the resize event of a widget that is not yet shown, so Arrange is called
    // directly to give the children valid geometry from the start.
    resize(100, 100);
    Arrange();
}

TLayoutWindow::~TLayoutWindow() = default;

// ---- arranging -------------------------------------------------------------------------------

void TLayoutWindow::Arrange()
{
    // The outer bevel takes up room for every cut but bvNone, so bvSpace leaves a gap although
    // DrawBevel paints nothing for it.
    const int32_t b = FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0);
    TRect area = Rect(b, b, width() - b, height() - b);

    // Only the sides across each ruler are known here; the sides along it follow below from the
    // preview, so that ruler and preview cover the same stretch.
    FHRulerRect.Top = area.Top + 1;
    FHRulerRect.Bottom = area.Top + FRulerHeight - 2;
    FVRulerRect.Left = area.Left + 1;
    FVRulerRect.Right = area.Left + FRulerWidth - 2;

    // The scroll bars start where the page starts: behind the rulers, if shown, and behind the
    // inner bevel.
    TPoint origin = FShowRuler ? TPoint {area.Left + FRulerWidth, area.Top + FRulerHeight}
                               : TPoint {area.Left, area.Top};
    if (FBevelInner != bvNone) {
        origin.X += FBevelWidth;
        origin.Y += FBevelWidth;
    }
    // The horizontal bar runs on beneath the vertical one, which ends where this bar begins. Both
    // are 13 pixels thick and keep 2 pixels from the edge, inside the 17 pixels taken off below.
    // The maximum with 0 keeps a tiny window from producing negative lengths.
    FHorzScrollBar->setGeometry(origin.X, area.Bottom - 15, std::max(0, area.Right - 2 - origin.X),
                                13);
    FVertScrollBar->setGeometry(area.Right - 15, origin.Y, 13,
                                std::max(0, area.Bottom - 15 - origin.Y));

    if (FShowRuler) {
        area.Top += FRulerHeight;
        area.Left += FRulerWidth;
    }
    // This strip is taken off even while the bars are hidden, since SetShowScrollBars changes only
    // their visibility.
    area.Right -= 17;
    area.Bottom -= 17;
    if (FBevelInner != bvNone) {
        area = Rect(area.Left + FBevelWidth, area.Top + FBevelWidth, area.Right - FBevelWidth,
                    area.Bottom - FBevelWidth);
    }
    FClientRect = area;

    // The preview lies one pixel inside the client rectangle. RulerPosX and RulerPosY add that
    // same pixel, so the two must change together. For example, an area from 22 to 181 gives a
    // preview from 23 to 180, which is 157 wide.
    const TRect previewRect = Rect(area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1);
    FPreview->setGeometry(previewRect.Left, previewRect.Top, std::max(0, previewRect.Width()),
                          std::max(0, previewRect.Height()));
    // The view must know its size now, not when the platform gets round to telling it.
    FPreview->Resize();
    FHRulerRect.Left = previewRect.Left;
    FHRulerRect.Right = previewRect.Right;
    FVRulerRect.Top = previewRect.Top;
    FVRulerRect.Bottom = previewRect.Bottom;

    // The bars come first because the offsets are read from their positions. Both steps need the
    // preview's new size.
    UpdateScrollBars();
    SetPreviewOffsets();
}

void TLayoutWindow::Rearrange()
{
    // Arrange moves the children and recomputes the rectangles; the update is needed for the
    // bevels and rulers, which this window paints itself.
    Arrange();
    update();
}

void TLayoutWindow::SetPreviewOffsets()
{
    FPreview->SetOffsetH(FHorzScrollBar->Position());
    FPreview->SetOffsetV(FVertScrollBar->Position());
}

void TLayoutWindow::UpdateScrollBars()
{
    // Ranges are in pixels: the maximum is the extent of the print rectangle, the page is the
    // visible part.
    const TRect printRect = FPreview->PrintRect();
    // This local name hides QWidget::update inside the method.
    auto update = [](TScrollBar95 *bar, int32_t maximum, int32_t page) {
        bar->SetMax(maximum);
        bar->SetPageSize(page);
        // A bar is enabled only while the page is smaller than the range. With a page of 300 and a
        // range of 800 it is enabled, steps by 30 and jumps by 150.
        bar->setEnabled(bar->PageSize() < bar->Max());
        bar->SetSmallChange(page / 10);
        bar->SetLargeChange(page / 2);
    };
    update(FHorzScrollBar, printRect.Width(), FPreview->width());
    update(FVertScrollBar, printRect.Height(), FPreview->height());
}

void TLayoutWindow::resizeEvent(QResizeEvent *)
{
    Arrange();
}

// ---- operations ------------------------------------------------------------------------------

void TLayoutWindow::LayoutUpdate()
{
    FPreview->RepaintSheet();
}

void TLayoutWindow::SetViewport(double Width, double Height, double OffsetX, double OffsetY)
{
    FPreview->SetViewport(Width, Height, OffsetX, OffsetY);
}

// Height comes before width here, the reverse of SetViewport.
void TLayoutWindow::SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY)
{
    FPreview->SetUserSize(Height, Width, BorderX, BorderY);
    UpdateScrollBars();
}

void TLayoutWindow::UpdateUserSize()
{
    // Derives the sheet size from the client area at ten pixels per unit: 600 by 400 pixels give a
    // width of 60 and a height of 40.
    FPreview->SetUserSize(FClientRect.Height() / 10, FClientRect.Width() / 10);
    UpdateScrollBars();
}

int32_t TLayoutWindow::OptimalZoom(double Breite, double Hoehe) const
{
    // Gives the percentage at which both sides still fit. For a print size of 210 by 297, a part
    // of 105 by 297 yields 200 across and 100 down, so the result is 100.
    return std::min(RoundInt(FPreview->PrintWidth() / Breite * 100),
                    RoundInt(FPreview->PrintHeight() / Hoehe * 100));
}

bool TLayoutWindow::PtInLayoutRect(int32_t X, int32_t Y) const
{
    return X >= 0 && X <= FPreview->PrintWidth() * 100 && Y >= 0
        && Y <= FPreview->PrintHeight() * 100;
}

TRect TLayoutWindow::VisibleSheetRect() const
{
    return FPreview->VisibleSheetRect();
}

TRect TLayoutWindow::VisibleRect() const
{
    // Moves the rectangle to the origin by the same shift as the mouse events, so both can be
    // compared directly.
    const TRect r = FPreview->VisibleRect();
    return Rect(r.Left - FOriginX * 10, r.Top - FOriginY * 10, r.Right - FOriginX * 10,
                r.Bottom - FOriginY * 10);
}

void TLayoutWindow::DrawSelectRect(const TRect &SelectRect)
{
    FPreview->DrawSelectRect(SelectRect);
}

void TLayoutWindow::DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    FPreview->DrawSelectRect(Left, Top, Right, Bottom);
}

// ---- properties ------------------------------------------------------------------------------

void TLayoutWindow::SetCentered(bool value)
{
    FPreview->SetCentered(value);
    update();
}

void TLayoutWindow::SetUserBorderX(int32_t value)
{
    FPreview->SetUserBorderX(value);
    update();
}

void TLayoutWindow::SetUserBorderY(int32_t value)
{
    FPreview->SetUserBorderY(value);
    update();
}

void TLayoutWindow::SetUserHeight(int32_t value)
{
    FPreview->SetUserHeight(value);
    update();
}

void TLayoutWindow::SetUserWidth(int32_t value)
{
    FPreview->SetUserWidth(value);
    update();
}

void TLayoutWindow::SetBevelInner(TBevelCut value)
{
    FBevelInner = value;
    Rearrange();
}

void TLayoutWindow::SetBevelOuter(TBevelCut value)
{
    FBevelOuter = value;
    Rearrange();
}

void TLayoutWindow::SetBevelWidth(int32_t value)
{
    // A bevel is at least one pixel wide; switching it off is done through the cut, not through a
    // width of 0.
    FBevelWidth = std::max(value, 1);
    Rearrange();
}

void TLayoutWindow::SetBorderWidth(int32_t value)
{
    FBorderWidth = std::max(value, 0);
    Rearrange();
}

void TLayoutWindow::SetRulerHeight(int32_t value)
{
    // Clamping precedes the comparison, so a request for 5 while the height is already 12 causes
    // no new arrangement.
    value = std::clamp(value, MinRulerSize, MaxRulerSize);
    if (value == FRulerHeight)
        return;
    FRulerHeight = value;
    Rearrange();
}

void TLayoutWindow::SetRulerWidth(int32_t value)
{
    value = std::clamp(value, MinRulerSize, MaxRulerSize);
    if (value == FRulerWidth)
        return;
    FRulerWidth = value;
    Rearrange();
}

void TLayoutWindow::SetShowRuler(bool value)
{
    if (value == FShowRuler)
        return;
    FShowRuler = value;
    Rearrange();
}

void TLayoutWindow::SetShowScrollBars(bool value)
{
    FShowScrollBars = value;
    FHorzScrollBar->setVisible(value);
    FVertScrollBar->setVisible(value);
}

void TLayoutWindow::SetUnitText(const QString &value)
{
    if (value == FUnitText)
        return;
    FUnitText = value;
    update();
}

void TLayoutWindow::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TLayoutWindow::SetOriginX(int32_t value)
{
    if (value == FOriginX)
        return;
    // Repainting is enough: a new origin changes the numbers on the ruler, while the sheet stays
    // where it is.
    FOriginX = value;
    update();
}

void TLayoutWindow::SetOriginY(int32_t value)
{
    if (value == FOriginY)
        return;
    FOriginY = value;
    update();
}

void TLayoutWindow::SetZoom(int32_t value)
{
    // The zoom is a percentage and never falls below 50.
    value = std::max(value, 50);
    if (value == FZoom)
        return;
    FZoom = value;
    update();
    // The order matters: the bars take their ranges from the preview's print rectangle, so the
    // preview gets the zoom first, and the offsets are taken from the bars last.
    FPreview->SetZoom(value);
    UpdateScrollBars();
    SetPreviewOffsets();
    if (FShowRuler) {
        update(FHRulerRect.ToQRect().adjusted(-5, 0, 0, 0));
        update(FVRulerRect.ToQRect().adjusted(0, -10, 0, 0));
    }
}

// ---- scrolling -------------------------------------------------------------------------------

void TLayoutWindow::HorzScroll(QObject *sender, TScrollCode code, int32_t &scrollPos)
{
    // Unless FUpdateRuler is set, the preview stays still during scrolling and moves only when
    // scrolling ends. The owner is told in either case, after the offset was set, so a position
    // changed by its handler does not reach the preview here.
    if (FUpdateRuler || code == scEndScroll) {
        FPreview->SetOffsetH(scrollPos);
        // Five extra pixels on the left take in the half of a label that sticks out before the
        // ruler's start.
        if (FShowRuler)
            update(FHRulerRect.ToQRect().adjusted(-5, 0, 0, 0));
    }
    if (OnHorzScroll)
        OnHorzScroll(sender, code, scrollPos);
}

void TLayoutWindow::VertScroll(QObject *sender, TScrollCode code, int32_t &scrollPos)
{
    if (FUpdateRuler || code == scEndScroll) {
        FPreview->SetOffsetV(scrollPos);
        // Labels are centred on their tick in a box 20 pixels high, so the topmost one can reach
        // 10 pixels above the ruler.
        if (FShowRuler)
            update(FVRulerRect.ToQRect().adjusted(0, -10, 0, 0));
    }
    if (OnVertScroll)
        OnVertScroll(sender, code, scrollPos);
}

void TLayoutWindow::WheelScroll(TShiftState Shift, int32_t direction)
{
    // Shift selects the horizontal bar; Ctrl alone leaves the vertical one.
    TScrollBar95 *bar = Shift.testFlag(ssShift) ? FHorzScrollBar : FVertScrollBar;
    bar->SetPosition(bar->Position() + direction * bar->SmallChange());
    // The end code is what makes the scroll handlers move the preview even when FUpdateRuler is
    // off. The position is read back from the bar, so the preview gets the value the bar actually
    // holds.
    bar->Scroll(scEndScroll, bar->Position());
}

void TLayoutWindow::MouseWheelDown(TShiftState Shift, const TPoint &)
{
    WheelScroll(Shift, +1);
}

void TLayoutWindow::MouseWheelUp(TShiftState Shift, const TPoint &)
{
    WheelScroll(Shift, -1);
}

void TLayoutWindow::wheelEvent(QWheelEvent *event)
{
    // With Ctrl or Shift the wheel scrolls the sheet; without, the owner decides (it zooms).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // An ignored wheel event is passed on by Qt to the parent widget.
        event->ignore();
        return;
    }
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    // Shift may turn a vertical wheel into a horizontal one on some platforms.
    const QPoint delta = event->angleDelta();
    const int32_t turn = delta.y() != 0 ? delta.y() : delta.x();
    const TPoint pos {event->position().toPoint().x(), event->position().toPoint().y()};
    // Only the sign counts: each event scrolls one small change, however large the turn. Negative
    // means towards the user and moves down or right.
    if (turn < 0)
        MouseWheelDown(shift, pos);
    else if (turn > 0)
        MouseWheelUp(shift, pos);
    event->accept();
}

// ---- rulers and marks ------------------------------------------------------------------------

int32_t TLayoutWindow::SheetToRulerX(double mm) const
{
    // Yields pixels from the preview's left edge, without the margin beside a centred sheet. At 4
    // pixels per millimetre, zoom 150 and offset 20, 10 mm gives 10 * 4 * 1.5 - 20 = 40.
    return RoundInt(mm * FPreview->ScaleX() * (FZoom / 100.0)) - FPreview->OffsetH();
}

int32_t TLayoutWindow::SheetToRulerY(double mm) const
{
    return RoundInt(mm * FPreview->ScaleY() * (FZoom / 100.0)) - FPreview->OffsetV();
}

int32_t TLayoutWindow::RulerPosX(double mm) const
{
    // Turns the preview position into a window position. A sheet starting inside the view adds its
    // left margin; a negative left adds nothing, because scrolling is already covered by the
    // offset in SheetToRulerX.
    const int32_t sheetLeft = FPreview->SheetRect().Left;
    return SheetToRulerX(mm) + FClientRect.Left + 1 + (sheetLeft > 0 ? sheetLeft : 0);
}

int32_t TLayoutWindow::RulerPosY(double mm) const
{
    const int32_t sheetTop = FPreview->SheetRect().Top;
    return SheetToRulerY(mm) + FClientRect.Top + 1 + (sheetTop > 0 ? sheetTop : 0);
}

TRulerSteps TLayoutWindow::HorzRulerSteps() const
{
    const QFontMetrics metrics(font());
    // Pixel length of n - 10 millimetres, so p(30) measures 20 mm. Taking a difference cancels the
    // scroll offset, which keeps the steps the same while scrolling.
    auto p = [this](int32_t n) {
        return SheetToRulerX(n) - SheetToRulerX(10);
    };
    int32_t w = metrics.horizontalAdvance(QStringLiteral("00000"));
    TRulerSteps steps;
    // Millimetre ticks are used for sheets up to 500 mm, or when 20 mm has room for five digits;
    // otherwise the ruler ticks in centimetres.
    if (FPreview->PrintWidth() <= 500 || p(30) >= w) {
        steps = TRulerSteps {1, 5, 10, 0};
        w = metrics.horizontalAdvance(QStringLiteral("000"));
        // Picks the closest label spacing that leaves room for three digits. At 1 pixel per
        // millimetre and a text width of 18, 10 mm is too narrow and 20 mm fits, so every 20 mm
        // gets a label.
        steps.Label = p(20) >= w ? 10 : (p(30) >= w ? 20 : 50);
    } else {
        steps = TRulerSteps {10, 50, 100, 0};
        if (p(110) < w) {
            steps.Label = 200;
        } else if (p(60) < w) {
            steps.Label = 100;
        } else {
            steps.Label = 50;
            // Labels are written only at long ticks, so labelling every 50 mm requires long ticks
            // every 50 mm as well.
            steps.Long = 50;
        }
    }
    return steps;
}

TRulerSteps TLayoutWindow::VertRulerSteps() const
{
    const QFontMetrics metrics(font());
    auto p = [this](int32_t n) {
        return SheetToRulerY(n) - SheetToRulerY(10);
    };
    // Numbers on this ruler stand above one another, so the text height plus 4 pixels decides the
    // spacing instead of the text width.
    const int32_t measure = metrics.boundingRect(QStringLiteral("X")).height() + 4;
    if (FPreview->PrintHeight() > 500 && p(30) < measure)
        return TRulerSteps {10, 50, 100, p(110) < measure ? 200 : 100};
    return TRulerSteps {1, 5, 10, p(20) >= measure ? 10 : (p(30) >= measure ? 20 : 50)};
}

std::vector<TRulerLabel> TLayoutWindow::HorzRulerLabels() const
{
    std::vector<TRulerLabel> labels;
    const TRulerSteps steps = HorzRulerSteps();
    const QRect clip = FHRulerRect.ToQRect().adjusted(-5, 0, 0, 0);
    const int32_t baseline = FClientRect.Top - FBevelWidth - 2;
    const QFontMetrics metrics(font());
    // n counts millimetres from the origin, and adding FOriginX gives the place on the sheet. With
    // an origin of 50 and a width of 210, n runs from -50 to 160.
    for (int32_t n = -FOriginX; n <= FPreview->PrintWidth() - FOriginX; n += steps.Tick) {
        const int32_t x = RulerPosX(n + FOriginX);
        // Positions grow with n, so nothing after this one can be visible.
        if (x > FHRulerRect.Right)
            break;
        if (!IsMultiple(n, steps.Long) || !IsMultiple(n, steps.Label)
            || !IsMultiple(n, steps.Medium))
            continue;
        // Labels are in centimetres. Only multiples of 10 get here, so the division leaves no
        // remainder, for negative values either.
        const QString text = QString::number(n / 10);
        const int32_t textWidth = metrics.horizontalAdvance(text);
        // PaintHorzRuler builds the same box for drawing; if one changes, the other must follow,
        // or the fit test no longer matches what is drawn.
        const QRect box(x - textWidth / 2, baseline - 7 - metrics.height(), textWidth,
                        metrics.height());
        // A label is written whole or not at all.
        if (clip.contains(box))
            labels.push_back(TRulerLabel {x, text});
    }
    return labels;
}

void TLayoutWindow::PaintHorzRuler(QPainter &painter, bool clear)
{
    const QRect clip = FHRulerRect.ToQRect().adjusted(-5, 0, 0, 0);
    // Saving and restoring keeps this clip from cutting off the vertical ruler and the marks,
    // which use the same painter afterwards.
    painter.save();
    painter.setClipRect(clip);
    if (clear)
        painter.fillRect(clip, ColorOfTColor(FColor));
    // Ticks grow upwards from this line, which lies 2 pixels above the inner bevel.
    const int32_t baseline = FClientRect.Top - FBevelWidth - 2;
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const TRulerSteps steps = HorzRulerSteps();
    // The distance between neighbouring ticks in pixels. At 3 or less the smallest ticks are left
    // out and the medium ones shrink from 6 to 3 pixels, so that the ruler does not fill up with
    // black.
    const int32_t s = SheetToRulerX(10 + steps.Tick) - SheetToRulerX(10);
    for (int32_t n = -FOriginX; n <= FPreview->PrintWidth() - FOriginX; n += steps.Tick) {
        const int32_t x = RulerPosX(n + FOriginX);
        if (x > FHRulerRect.Right)
            break;
        if (!IsMultiple(n, steps.Medium)) {
            if (s > 3)
                painter.drawLine(x, baseline - 3, x, baseline);
        } else if (!IsMultiple(n, steps.Long)) {
            painter.drawLine(x, baseline - (s <= 3 ? 3 : 6), x, baseline);
        } else {
            painter.drawLine(x, baseline - 6, x, baseline);
        }
    }
    for (const TRulerLabel &label : HorzRulerLabels()) {
        const int32_t textWidth = metrics.horizontalAdvance(label.Text);
        const QRect box(label.X - textWidth / 2, baseline - 7 - metrics.height(), textWidth,
                        metrics.height());
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label.Text);
    }
    painter.restore();
}

void TLayoutWindow::PaintVertRuler(QPainter &painter, bool clear)
{
    const QRect clip = FVRulerRect.ToQRect().adjusted(0, -10, 0, 0);
    painter.save();
    painter.setClipRect(clip);
    if (clear)
        painter.fillRect(clip, ColorOfTColor(FColor));
    const int32_t baseline = FClientRect.Left - FBevelWidth - 2;
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setFont(font());
    const TRulerSteps steps = VertRulerSteps();
    const int32_t s = SheetToRulerY(10 + steps.Tick) - SheetToRulerY(10);
    for (int32_t n = -FOriginY; n <= FPreview->PrintHeight() - FOriginY; n += steps.Tick) {
        const int32_t y = RulerPosY(n + FOriginY);
        if (!IsMultiple(n, steps.Medium)) {
            if (s > 3)
                painter.drawLine(baseline - 3, y, baseline, y);
        } else if (!IsMultiple(n, steps.Long)) {
            painter.drawLine(baseline - (s <= 3 ? 3 : 6), y, baseline, y);
        } else {
            if (IsMultiple(n, steps.Label)) {
                // The box ends 8 pixels before the baseline, which leaves 2 pixels between the
                // number and its 6 pixel tick.
                const QRect box(FVRulerRect.Left, y - 10, baseline - 8 - FVRulerRect.Left, 20);
                painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                                 QString::number(n / 10));
            }
            painter.drawLine(baseline - 6, y, baseline, y);
        }
    }
    painter.restore();
}

QRect TLayoutWindow::HMarkRect(int32_t x) const
{
    // Must cover exactly the column PaintMarks draws in, including the shift by one, or old marks
    // would stay on the ruler.
    return QRect(x + 1, FHRulerRect.Top, 1, FHRulerRect.Height());
}

QRect TLayoutWindow::VMarkRect(int32_t y) const
{
    return QRect(FVRulerRect.Left, y + 1, FVRulerRect.Width(), 1);
}

void TLayoutWindow::PaintMarks(QPainter &painter)
{
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    // NoMark means that the pointer is not over the sheet, and no line is drawn.
    if (FOldMousePosX != NoMark)
        painter.drawLine(FOldMousePosX + 1, FHRulerRect.Top, FOldMousePosX + 1,
                         FHRulerRect.Bottom - 1);
    if (FOldMousePosY != NoMark)
        painter.drawLine(FVRulerRect.Left, FOldMousePosY + 1, FVRulerRect.Right - 1,
                         FOldMousePosY + 1);
}

void TLayoutWindow::UpdateMarks(int32_t newX, int32_t newY)
{
    // Moves that stay within the same pixel cost no repaint.
    if (newX == FOldMousePosX && newY == FOldMousePosY)
        return;
    if (FShowRuler) {
        // Only the strips under the old and new marks are painted again.
        if (FOldMousePosX != NoMark)
            update(HMarkRect(FOldMousePosX));
        if (FOldMousePosY != NoMark)
            update(VMarkRect(FOldMousePosY));
        if (newX != NoMark)
            update(HMarkRect(newX));
        if (newY != NoMark)
            update(VMarkRect(newY));
    }
    // The updates above only schedule painting, so by the time it happens these fields hold the
    // new position and the old strip is painted without its mark.
    FOldMousePosX = newX;
    FOldMousePosY = newY;
}

void TLayoutWindow::PreviewMouseMove(QObject *, TShiftState shift, int32_t X, int32_t Y)
{
    const int32_t scale = FPreview->PrintScale();
    // A scale of 0 also leads here, which protects the divisions in the other branch.
    if (X < 0 || X > FPreview->PrintWidth() * scale || Y < 0 || Y > FPreview->PrintHeight() * scale
        || scale == 0) {
        UpdateMarks(NoMark, NoMark);
    } else {
        const TRect sheet = FPreview->SheetRect();
        // Unlike RulerPosX this leaves out the one pixel frame of the preview; PaintMarks and
        // HMarkRect add it, so the mark lines up with the ticks.
        const int32_t markX = SheetToRulerX(static_cast<double>(X) / scale) + FClientRect.Left
            + (sheet.Left > 0 ? sheet.Left : 0);
        const int32_t markY = SheetToRulerY(static_cast<double>(Y) / scale) + FClientRect.Top
            + (sheet.Top > 0 ? sheet.Top : 0);
        UpdateMarks(markX, markY);
        FPreview->SetMouseCapture(true);
    }
    // The owner hears of moves outside the sheet too, with coordinates that can be negative or
    // beyond its size.
    if (OnLayoutMouseMove)
        OnLayoutMouseMove(this, shift, X - FOriginX * 10, Y - FOriginY * 10);
}

void TLayoutWindow::PreviewMouseLeaving(QObject *)
{
    UpdateMarks(NoMark, NoMark);
    if (OnLayoutMouseLeaving)
        OnLayoutMouseLeaving(this);
}

// ---- painting --------------------------------------------------------------------------------

void TLayoutWindow::DrawBevel(QPainter &painter, const QRect &frame, TBevelCut cut)
{
    // Both cuts draw nothing, but Arrange reserves the width for bvSpace.
    if (cut == bvNone || cut == bvSpace)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = cut == bvRaised ? light : dark;
    const QColor bottomRight = cut == bvRaised ? dark : light;
    QRect r = frame;
    // Each pass draws a ring one pixel wide and then shrinks the frame. The bottom and right edges
    // come last and so own the corners they share with the top and left.
    for (int32_t i = 0; i < FBevelWidth; ++i) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

void TLayoutWindow::paintEvent(QPaintEvent *)
{
    if (FFirstShow)
        UpdateScrollBars();
    QPainter painter(this);
    painter.fillRect(rect(), ColorOfTColor(FColor));
    if (FBevelOuter != bvNone)
        DrawBevel(painter, rect(), FBevelOuter);
    if (FBevelInner != bvNone) {
        // The client rectangle lies inside the inner bevel, so it is widened by the bevel width to
        // get the frame's outer edge.
        const QRect page
            = FClientRect.ToQRect().adjusted(-FBevelWidth, -FBevelWidth, FBevelWidth, FBevelWidth);
        DrawBevel(painter, page, FBevelInner);
    }
    if (FShowRuler) {
        if (!FUnitText.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.setFont(font());
            const QFontMetrics metrics(font());
            // The text position is that of the baseline, hence the added ascent. The unit stands
            // in the corner where the two rulers meet.
            painter.drawText(FVRulerRect.Left + 1, FHRulerRect.Top + 1 + metrics.ascent(),
                             FUnitText);
        }
        // The background was filled above, so the rulers need not clear their own area.
        PaintHorzRuler(painter, false);
        PaintVertRuler(painter, false);
        // Marks come last so that they lie over the ticks and labels.
        PaintMarks(painter);
    }
}

} // namespace opv

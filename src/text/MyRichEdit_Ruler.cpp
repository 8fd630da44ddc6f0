/*
 * Draws a paragraph ruler for a rich text editor and turns mouse drags on it into indents and tab
 * stops of the selected paragraphs. Painting recomputes the geometry, reads the selection's format
 * unless a drag is running, draws the whole ruler into an image and copies out the part scrolled
 * into view. A press reads the same format afresh, moves then change only pixel positions, and the
 * release converts these to twips and writes them back under a mask naming the changed properties.
 * Editor and ruler point at each other: the editor reports selection and width changes, the ruler
 * moves the editor's dotted guide line. Pixel positions are valid only after the geometry has been
 * computed, so that step comes before reading or hit testing.
 */
#include "text/MyRichEdit.h"

#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// The properties the ruler handles. Reading starts with all these bits set and clears those that
// differ within the selection; writing touches only those whose bit is set.
constexpr uint32_t AllParaFormatBits = pfmStartIndent | pfmRightIndent | pfmOffset | pfmTabStops;
constexpr int32_t RulerScaleHeight = 16;
constexpr int32_t TabMarkWidth = 8;
constexpr int32_t TabMarkHeight = 6;

// One paragraph's values in twips, in the ruler's terms. ParaValuesOf fills the members by
// position, so their order must match its return statement.
struct TParaValues
{
    int32_t StartIndent = 0;
    int32_t Offset = 0;
    int32_t RightIndent = 0;
    QList<uint32_t> Tabs;
};

// The layout keeps the first-line indent relative to the left one, as RTF does; the ruler's
// format counts the first line from the margin and the following lines from the first.
TParaValues ParaValuesOf(const QTextBlockFormat &Format)
{
    // A left indent of 720 with a first-line indent of -360 gives StartIndent 360 and Offset 360:
    // the following lines begin 360 twips right of the first. SetRichEditParaFormat does the
    // reverse.
    const int32_t first = Format.intProperty(repFirstTwips);
    const int32_t left = Format.intProperty(repLeftTwips);
    return {left + first, -first, Format.intProperty(repRightTwips), RichEditTabWords(Format)};
}

// Bits 24 to 27 of a stop word hold the alignment. Values beyond tjLine are read as tjLine, so an
// unknown kind is treated as a bar stop and gets no mark.
TTabJustify TabJustifyOf(uint32_t Word)
{
    return TTabJustify(std::min<uint32_t>(Word >> 24 & 0xF, tjLine));
}

// The low 24 bits hold the position, so 0x020002D0 lies at 720 twips whatever its alignment and
// filler. The result cannot be negative.
int32_t TabTwipsOf(uint32_t Word)
{
    return int32_t(Word & 0xFFFFFF);
}

// The marks of the four shown alignments, 8 x 6 pixels with the stop in column 3.
const std::array<QImage, 4> &TabMarkBitmaps()
{
    // Built on the first call and kept. PaintBuffer picks an image by the mark's alignment value,
    // so the rows must stay in that order.
    static const std::array<QImage, 4> bitmaps = [] {
        static const char *const Rows[4][TabMarkHeight] = {
            {"...#....", "...#....", "...#....", "...#....", "...#####", "...#####"},
            {"...#....", "...#....", "...#....", "...#....", "#######.", "#######."},
            {"...#....", "...#....", "...#....", "...#....", "####....", "####...."},
            {"...#....", "...#....", "...#.##.", "...#.##.", "#######.", "#######."},
        };
        std::array<QImage, 4> result;
        for (int kind = 0; kind < 4; ++kind) {
            QImage image(TabMarkWidth, TabMarkHeight, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            for (int y = 0; y < TabMarkHeight; ++y)
                for (int x = 0; x < TabMarkWidth; ++x)
                    if (Rows[kind][y][x] == '#')
                        image.setPixel(x, y, 0xFF000000u);
            result[kind] = image;
        }
        return result;
    }();
    return bitmaps;
}

// Upper and left edges light, lower and right ones dark, as a raised button's.
void DrawHandle(QPainter &Painter, const QPolygon &Shape, bool Mixed)
{
    // The face is filled without an outline first, then every edge is drawn as its own line,
    // because the colour depends on the edge's direction. A mixed value gets one grey for all
    // edges.
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(SysColor(clBtnFace));
    Painter.drawPolygon(Shape);
    Painter.setBrush(Qt::NoBrush);
    // Twice the signed area: its sign says on which side of each edge the outside lies.
    int64_t area = 0;
    for (int index = 0; index < Shape.size(); ++index) {
        const QPoint a = Shape[index];
        const QPoint b = Shape[(index + 1) % Shape.size()];
        area += int64_t(a.x()) * b.y() - int64_t(b.x()) * a.y();
    }
    for (int index = 0; index < Shape.size(); ++index) {
        const QPoint a = Shape[index];
        const QPoint b = Shape[(index + 1) % Shape.size()];
        // For a positive area this normal points outwards. In the square (0,0), (10,0), (10,10),
        // (0,10) the area sum is 200 and the top edge gets the normal (0,-10), upwards and
        // therefore light. A negative area means the opposite winding, so the normal is turned
        // round.
        int normalX = b.y() - a.y();
        int normalY = a.x() - b.x();
        if (area < 0) {
            normalX = -normalX;
            normalY = -normalY;
        }
        const bool light = normalY < 0 || (normalY == 0 && normalX < 0);
        Painter.setPen(Mixed ? SysColor(clGrayText)
                             : SysColor(light ? clBtnHighlight : clBtnShadow));
        Painter.drawLine(a, b);
    }
}

} // namespace

// --- the paragraph format of a selection ---

TParaFormat2 GetRichEditParaFormat(const TCustomRichEdit2 &RichEdit)
{
    // The first selected paragraph supplies the values; the later ones only clear mask bits. A
    // cleared bit therefore means that the paragraphs differ, while the value beside it is still
    // the first one's.
    TParaFormat2 format;
    const QTextDocument *document = RichEdit.document();
    const QTextCursor cursor = RichEdit.textCursor();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    if (!block.isValid())
        return format;
    const TParaValues first = ParaValuesOf(block.blockFormat());
    format.Mask = AllParaFormatBits;
    format.StartIndent = first.StartIndent;
    format.Offset = first.Offset;
    format.RightIndent = first.RightIndent;
    // The count is cut to the room in the fixed array. The comparison below uses the full lists,
    // so a difference beyond that room still clears the bit.
    format.TabCount = int16_t(std::min<qsizetype>(first.Tabs.size(), format.Tabs.size()));
    for (int index = 0; index < format.TabCount; ++index)
        format.Tabs[index] = first.Tabs[index];
    // The paragraph holding the selection's end is included, even when the selection ends right at
    // its start.
    for (block = block.next(); block.isValid() && block.blockNumber() <= last.blockNumber();
         block = block.next()) {
        const TParaValues other = ParaValuesOf(block.blockFormat());
        if (other.StartIndent != first.StartIndent)
            format.Mask &= ~uint32_t(pfmStartIndent);
        if (other.Offset != first.Offset)
            format.Mask &= ~uint32_t(pfmOffset);
        if (other.RightIndent != first.RightIndent)
            format.Mask &= ~uint32_t(pfmRightIndent);
        if (other.Tabs != first.Tabs)
            format.Mask &= ~uint32_t(pfmTabStops);
    }
    return format;
}

// Applies the masked properties to every paragraph the selection touches and leaves the others as
// they are.
void SetRichEditParaFormat(TCustomRichEdit2 &RichEdit, const TParaFormat2 &Format)
{
    if ((Format.Mask & AllParaFormatBits) == 0)
        return;
    QTextDocument *document = RichEdit.document();
    const QTextCursor selection = RichEdit.textCursor();
    QTextBlock block = document->findBlock(selection.selectionStart());
    const QTextBlock last = document->findBlock(selection.selectionEnd());
    QList<uint32_t> words;
    // The clamp keeps a negative or too large TabCount from reading outside the array.
    for (int index = 0; index < std::clamp<int>(Format.TabCount, 0, int(Format.Tabs.size()));
         ++index)
        words.append(Format.Tabs[index]);
    QTextCursor edit(document);
    // One step of undo however many paragraphs change.
    edit.beginEditBlock();
    for (; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        // Both indents of the layout depend on StartIndent and Offset together, so a value whose
        // bit is not set is taken from the paragraph itself. With only pfmOffset set to 360 and a
        // present StartIndent of 360, the first-line indent becomes -360 and the left one 720.
        TParaValues values = ParaValuesOf(block.blockFormat());
        if (Format.Mask & pfmStartIndent)
            values.StartIndent = Format.StartIndent;
        if (Format.Mask & pfmOffset)
            values.Offset = Format.Offset;
        // Starts empty for each paragraph, as merging replaces only the properties that have been
        // set in it.
        QTextBlockFormat change;
        if (Format.Mask & (pfmStartIndent | pfmOffset)) {
            SetRichEditIndent(change, repFirstTwips, -values.Offset);
            SetRichEditIndent(change, repLeftTwips, values.StartIndent + values.Offset);
            // A list's marker stands in the hanging indent.
            if (block.textList())
                change.setTextIndent(0);
        }
        if (Format.Mask & pfmRightIndent)
            SetRichEditIndent(change, repRightTwips, Format.RightIndent);
        if (Format.Mask & pfmTabStops)
            SetRichEditTabWords(change, words);
        // The edit block belongs to the document, not to one cursor, so changes made through these
        // temporary cursors fall into the same undo step.
        QTextCursor(block).mergeBlockFormat(change);
    }
    edit.endEditBlock();
}

// --- the editor's side of the ruler ---

int32_t TMyRichEdit::TextAreaWidth() const
{
    // The document margin lies on both sides of the text: a viewport of 400 pixels with a margin
    // of 4 leaves 392. Narrower viewports give 0 rather than a negative width.
    return std::max(0, viewport()->width() - 2 * int32_t(document()->documentMargin()));
}

// X counts pixels from the text's left margin, before scrolling; a negative value hides the line.
// An unchanged value causes no repaint, which matters while the mouse is being dragged.
void TMyRichEdit::SetGuideLine(int32_t X)
{
    if (X == FGuideLine)
        return;
    FGuideLine = X;
    viewport()->update();
}

// The ruler is only asked to repaint here; it reads the new selection's format when it paints.
void TMyRichEdit::SelectionChange()
{
    TCustomRichEdit2::SelectionChange();
    if (FRichParaFormat)
        FRichParaFormat->Refresh();
}

void TMyRichEdit::paintEvent(QPaintEvent *Event)
{
    // The base class paints the text first so that the guide line lies on top of it.
    TCustomRichEdit2::paintEvent(Event);
    if (FGuideLine < 0)
        return;
    QPainter painter(viewport());
    // Converts to viewport coordinates: a guide at 100 with a margin of 4 and the text scrolled by
    // 30 is drawn at 74.
    const int x = FGuideLine + int(document()->documentMargin()) - horizontalScrollBar()->value();
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawLine(x, 0, x, viewport()->height() - 1);
}

void TMyRichEdit::resizeEvent(QResizeEvent *Event)
{
    TCustomRichEdit2::resizeEvent(Event);
    // The right indent is measured from the text's right edge, so the ruler has to follow each
    // change of width.
    if (FRichParaFormat)
        FRichParaFormat->SetTextWidth(TextAreaWidth());
}

// --- the ruler ---

TRichParaFormat::TRichParaFormat(QWidget *Parent)
    : TCustomOrvPanel(Parent)
{
    BevelOuter = bvNone;
    resize(185, 30);
    // The resolution is a divisor in PixelsToTwips, hence the lower bound of 1. Without a primary
    // screen the field keeps its initial value.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        FScreenLogPixels = std::max(1, int32_t(std::nearbyint(screen->logicalDotsPerInchX())));
}

TRichParaFormat::~TRichParaFormat()
{
    // The editor holds a plain link back to this ruler, which must be cleared before the ruler
    // goes. The guide line goes with it, as no release event would hide it later.
    if (FRichEdit) {
        FRichEdit->FRichParaFormat = nullptr;
        FRichEdit->SetGuideLine(-1);
    }
}

// Keeps the link one to one: the editor held so far is let go, and a ruler already attached to the
// new editor is detached. A null Value only detaches.
void TRichParaFormat::SetAssociate(TMyRichEdit *Value)
{
    if (Value == FRichEdit)
        return;
    // A drag in progress refers to the former editor's format and must not be written to the new
    // one.
    FDownObj = doNone;
    if (FRichEdit) {
        FRichEdit->FRichParaFormat = nullptr;
        FRichEdit->SetGuideLine(-1);
    }
    // Has to run before the new link is set, since detaching the other ruler clears the editor's
    // pointer and would wipe out ours.
    if (Value && Value->FRichParaFormat)
        Value->FRichParaFormat->SetAssociate(nullptr);
    FRichEdit = Value;
    if (FRichEdit) {
        FRichEdit->FRichParaFormat = this;
        // The buffer is the text width plus FIndent at either end. UpdateGeometry takes the two
        // margins off again to get the scale's width.
        FBufferWidth = FRichEdit->TextAreaWidth() + 2 * FIndent;
    }
    Refresh();
}

void TRichParaFormat::SetTextWidth(int32_t Value)
{
    FBufferWidth = std::max(0, Value) + 2 * FIndent;
    Refresh();
}

// Scrolls the ruler sideways. With a buffer of 600 pixels and a widget of 400 the offset ranges
// from 0 to 200.
void TRichParaFormat::SetOffset(int32_t Value)
{
    const int32_t limit = FBufferWidth - width();
    if (limit <= 0)
        return;
    Value = std::clamp(Value, 0, limit);
    if (Value == FOffset)
        return;
    FOffset = Value;
    update();
}

void TRichParaFormat::Refresh()
{
    update();
}

// An inch has 1440 twips, so at 96 pixels per inch 48 pixels are 720 twips.
int32_t TRichParaFormat::PixelsToTwips(int32_t Pixels) const
{
    return int32_t(std::nearbyint(double(Pixels) / FScreenLogPixels * 1440.0));
}

// Rounding loses detail: at 96 pixels per inch 700 twips become 47 pixels, which convert back to
// 705. WriteTabs has to allow for this.
int32_t TRichParaFormat::TwipsToPixels(int32_t Twips) const
{
    return int32_t(std::nearbyint(double(Twips) * FScreenLogPixels / 1440.0));
}

// Decides whether the ruler can be used. If not, PaintBuffer stops after the grey scale and
// presses are ignored.
bool TRichParaFormat::HasEditor() const
{
    return FRichEdit != nullptr && Enabled() && isEnabled();
}

void TRichParaFormat::UpdateGeometry()
{
    const TRect inner = InnerRect();
    // With an editor the scale is as wide as its text area, whatever the ruler's own width;
    // without one it fills the panel.
    const int32_t scaleWidth
        = FRichEdit ? FBufferWidth - 2 * FIndent : std::max(0, inner.Width() - 2 * FIndent);
    const int32_t top = inner.Top + (inner.Height() - RulerScaleHeight) / 2;
    FRulerRect = QRect(inner.Left + FIndent, top, scaleWidth, RulerScaleHeight);
    // The tab strip begins one pixel below the scale and takes what height remains, possibly none.
    const int32_t tabTop = top + RulerScaleHeight + 1;
    FTabRect = QRect(FRulerRect.left(), tabTop, scaleWidth, std::max(0, inner.Bottom - tabTop));
    const double quarterCm = double(FScreenLogPixels) / 2.54 / 4.0;
    const int32_t right = FRulerRect.left() + scaleWidth;
    FRaster.assign(1, FRulerRect.left());
    for (int32_t k = 1;; ++k) {
        // Each mark is computed from its number instead of adding rounded steps, so the error does
        // not grow. At 96 pixels per inch a quarter centimetre is 9.45 pixels, and the marks lie
        // 9, 19, 28 and 38 pixels from the left end.
        const int32_t p = int32_t(std::nearbyint(FRulerRect.left() + k * quarterCm));
        if (p >= right)
            break;
        FRaster.push_back(p);
    }
}

// Turns the selection's format into pixel positions. These are relative to the scale and the tab
// strip, so UpdateGeometry has to come first; positions changed by a drag are overwritten.
void TRichParaFormat::ReadFormat()
{
    if (FRichEdit)
        FParaFormat = GetRichEditParaFormat(*FRichEdit);
    const int32_t right = FRulerRect.left() + FRulerRect.width();
    FPosFirst = FRulerRect.left() + TwipsToPixels(FParaFormat.StartIndent);
    FPosLeft = FPosFirst + TwipsToPixels(FParaFormat.Offset);
    // The right indent counts backwards from the scale's right end: with that end at 500 and 720
    // twips at 96 pixels per inch, the handle stands at 452.
    FPosRight = right - TwipsToPixels(FParaFormat.RightIndent);
    FTabInfos.clear();
    for (int index = 0; index < FParaFormat.TabCount; ++index) {
        const uint32_t word = FParaFormat.Tabs[index];
        // Bar stops have no mark; they are kept when the marks are written back.
        if (TabJustifyOf(word) == tjLine)
            continue;
        TTabMark mark;
        mark.Pos = TwipsToPixels(TabTwipsOf(word)) + FTabRect.left();
        mark.Justify = TabJustifyOf(word);
        // Bits 28 to 31 hold the filler: 0x120002D0 is filler 1 and alignment 2 at 720 twips.
        // Larger values are cut to tfDoubleLine.
        mark.Filler = TTabFiller(std::min<uint32_t>(word >> 28 & 0xF, tfDoubleLine));
        mark.Rect = QRect(mark.Pos - 3, FTabRect.top(), 7, TabMarkHeight);
        // Kept beside the pixel position so that WriteTabs can return an unmoved stop unrounded,
        // and TabsPopupClick can find its word.
        mark.Twips = TabTwipsOf(word);
        FTabInfos.push_back(mark);
    }
}

// Builds the areas that mousePressEvent tests. They repeat the shapes PaintBuffer draws, so a
// handle's outline has to be changed in both places.
void TRichParaFormat::UpdateRegions()
{
    const int32_t top = FRulerRect.top();
    const int32_t bottom = FRulerRect.top() + FRulerRect.height();
    const int32_t middle = (top + bottom) / 2;
    const auto hanging = [&](int32_t x) {
        return QPolygon({QPoint(x, middle - 1), QPoint(x + 4, bottom - 4), QPoint(x + 4, bottom),
                         QPoint(x - 4, bottom), QPoint(x - 4, bottom - 4)});
    };
    FRgnFirst = QRegion(QPolygon({QPoint(FPosFirst, middle - 3), QPoint(FPosFirst - 4, top),
                                  QPoint(FPosFirst - 4, top - 4), QPoint(FPosFirst + 4, top - 4),
                                  QPoint(FPosFirst + 4, top)}));
    FRgnNext = QRegion(hanging(FPosLeft));
    FRgnLeft = QRegion(QRect(FPosLeft - 4, bottom + 1, 9, 5));
    FRgnRight = QRegion(hanging(FPosRight));
}

// Draws the ruler at its full width, including what is scrolled out of view. It expects geometry
// and positions to be up to date.
void TRichParaFormat::PaintBuffer()
{
    const int32_t bufferWidth = FRichEdit ? FBufferWidth : width();
    // A QImage without width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    FBuffer = QImage(std::max(1, bufferWidth), std::max(1, height()), QImage::Format_RGB32);
    FBuffer.fill(SysColor(Color));
    QPainter painter(&FBuffer);
    const bool active = HasEditor();
    painter.fillRect(FRulerRect, active ? QColor(Qt::white) : SysColor(clGrayText));

    const int32_t top = FRulerRect.top();
    const int32_t bottom = FRulerRect.top() + FRulerRect.height();
    QFont numbers(QStringLiteral("Arial"));
    // Eight points in pixels: at 96 pixels per inch 10.67, rounded to 11.
    numbers.setPixelSize(std::max(1, int(std::nearbyint(8.0 * FScreenLogPixels / 72.0))));
    painter.setFont(numbers);
    painter.setPen(Qt::black);
    for (size_t k = 1; k < FRaster.size(); ++k) {
        const int32_t p = FRaster[k];
        // The raster steps by quarter centimetres, so every fourth entry is a whole one and shows
        // its number: entry 8 shows 2. Halves get a line of 6 pixels, the other quarters one of 2.
        switch (k % 4) {
        case 1:
        case 3:
            painter.fillRect(p, top + 7, 1, (bottom - 7) - (top + 7), Qt::black);
            break;
        case 2:
            painter.fillRect(p, top + 5, 1, (bottom - 5) - (top + 5), Qt::black);
            break;
        default:
            painter.drawText(QRect(p - 10, top, 20, bottom - top), Qt::AlignCenter,
                             QString::number(k / 4));
            break;
        }
    }
    if (!active)
        return;

    // Default stops continue every half inch after the last explicit one, as the layout sets
    // them.
    int32_t lastTwips = 0;
    // Bar stops do not hold back the default stops, so they are left out of the search for the
    // last one.
    for (int index = 0; index < FParaFormat.TabCount; ++index)
        if (TabJustifyOf(FParaFormat.Tabs[index]) != tjLine)
            lastTwips = std::max(lastTwips, TabTwipsOf(FParaFormat.Tabs[index]));
    const QColor shadow = SysColor(clBtnShadow);
    // Gives the first multiple of 720 beyond the last stop: 0 leads to 720, while both 720 and
    // 1000 lead to 1440.
    for (int32_t twips = (lastTwips / 720 + 1) * 720;; twips += 720) {
        const int32_t x = FTabRect.left() + TwipsToPixels(twips);
        if (x >= FPosRight)
            break;
        if (x > FPosFirst)
            painter.fillRect(x, FTabRect.top(), 1, 3, shadow);
    }
    const std::array<QImage, 4> &bitmaps = TabMarkBitmaps();
    // A mark dragged out of the strip has the position -1 and is not drawn.
    for (const TTabMark &mark : FTabInfos)
        if (mark.Pos >= 0 && mark.Justify < tjLine)
            painter.drawImage(mark.Pos - 3, FTabRect.top(), bitmaps[mark.Justify]);

    UpdateRegions();
    const int32_t middle = (top + bottom) / 2;
    const auto hanging = [&](int32_t x) {
        return QPolygon({QPoint(x, middle - 1), QPoint(x + 4, bottom - 4), QPoint(x + 4, bottom),
                         QPoint(x - 4, bottom), QPoint(x - 4, bottom - 4)});
    };
    DrawHandle(painter,
               QPolygon({QPoint(FPosFirst, middle - 3), QPoint(FPosFirst - 4, top),
                         QPoint(FPosFirst - 4, top - 4), QPoint(FPosFirst + 4, top - 4),
                         QPoint(FPosFirst + 4, top)}),
               !(FParaFormat.Mask & pfmStartIndent));
    // The pointer and the box below it both stand at the following lines' edge, so they share one
    // mixed state.
    const bool offsetMixed = !(FParaFormat.Mask & pfmOffset);
    DrawHandle(painter, hanging(FPosLeft), offsetMixed);
    DrawHandle(painter,
               QPolygon({QPoint(FPosLeft - 4, bottom + 1), QPoint(FPosLeft + 4, bottom + 1),
                         QPoint(FPosLeft + 4, bottom + 5), QPoint(FPosLeft - 4, bottom + 5)}),
               offsetMixed);
    DrawHandle(painter, hanging(FPosRight), !(FParaFormat.Mask & pfmRightIndent));
}

void TRichParaFormat::resizeEvent(QResizeEvent *Event)
{
    TCustomOrvPanel::resizeEvent(Event);
    update();
}

void TRichParaFormat::PaintContents(QPainter &Painter)
{
    TCustomOrvPanel::PaintContents(Painter);
    UpdateGeometry();
    // During a drag the positions differ from what the editor holds; reading now would throw the
    // handle back to its old place.
    if (FDownObj == doNone)
        ReadFormat();
    PaintBuffer();
    // FOffset selects the visible part, which is why the mouse handlers add it to the pointer's x.
    Painter.drawImage(QPoint(0, 0), FBuffer, QRect(FOffset, 0, width(), FBuffer.height()));
}

// Moves X to the nearest raster mark, and to the right one when both are equally near: between 10
// and 20, 14 gives 10 and 15 gives 20. The raster has to be in ascending order.
int32_t TRichParaFormat::Snap(int32_t X) const
{
    if (FRaster.empty() || X < 0)
        return FRulerRect.left();
    // The last mark lies short of the scale's right end; mouseMoveEvent handles that end itself
    // for the right indent.
    if (X >= FRaster.back())
        return FRaster.back();
    const auto upper = std::upper_bound(FRaster.begin(), FRaster.end(), X);
    if (upper == FRaster.begin())
        return *upper;
    const int32_t below = *(upper - 1);
    if (below == X)
        return below;
    return X - below < *upper - X ? below : *upper;
}

bool TRichParaFormat::InTabStrip(const QPoint &Point) const
{
    return FTabRect.contains(Point);
}

// Remembers the drag position in buffer pixels and passes it on counted from the text margin, as
// the editor's guide line expects. A negative X hides the line.
void TRichParaFormat::SetLine(int32_t X)
{
    FLinePos = X;
    if (FRichEdit)
        FRichEdit->SetGuideLine(X < 0 ? -1 : std::max(0, X - FRulerRect.left()));
}

// Rebuilds the stop words in FParaFormat from the marks. The old words must still be there,
// because the bar stops are taken from them.
void TRichParaFormat::WriteTabs()
{
    std::vector<uint32_t> words;
    for (const TTabMark &mark : FTabInfos) {
        if (mark.Pos < 0)
            continue;
        // Without this check a stop at 700 twips, shown at pixel 47 at 96 pixels per inch, would
        // come back as 705 whenever a neighbour was moved.
        const int32_t pixels = mark.Pos - FTabRect.left();
        // A mark left where it was keeps its stop's exact position.
        const int32_t twips = mark.Twips >= 0 && TwipsToPixels(mark.Twips) == pixels
            ? mark.Twips
            : PixelsToTwips(pixels);
        words.push_back(RichEditTabWord(twips, mark.Justify, mark.Filler));
    }
    for (int index = 0; index < FParaFormat.TabCount; ++index)
        if (TabJustifyOf(FParaFormat.Tabs[index]) == tjLine)
            words.push_back(FParaFormat.Tabs[index]);
    std::stable_sort(words.begin(), words.end(),
                     [](uint32_t a, uint32_t b) { return TabTwipsOf(a) < TabTwipsOf(b); });
    // Only the tab bit is set, so writing leaves the indents of all selected paragraphs alone.
    // Stops beyond the array's room are dropped from the right, as the words are sorted.
    FParaFormat.Mask = pfmTabStops;
    FParaFormat.TabCount = int16_t(std::min(words.size(), FParaFormat.Tabs.size()));
    FParaFormat.Tabs.fill(0);
    for (int index = 0; index < FParaFormat.TabCount; ++index)
        FParaFormat.Tabs[index] = words[index];
}

void TRichParaFormat::WriteFormat()
{
    if (FRichEdit)
        SetRichEditParaFormat(*FRichEdit, FParaFormat);
}

void TRichParaFormat::mousePressEvent(QMouseEvent *Event)
{
    // Another button pressed during a drag is ignored, so the object held stays the same until
    // release.
    if (FDownObj != doNone || !HasEditor())
        return;
    // Computed afresh in this order rather than relying on the last paint, since the selection may
    // have changed since then.
    UpdateGeometry();
    ReadFormat();
    UpdateRegions();
    const QPoint point(Event->position().toPoint().x() + FOffset, Event->position().toPoint().y());
    const Qt::MouseButton button = Event->button();
    FTabIndex = -1;
    // The order settles overlaps. The box reaches into the top of the tab strip, so handles are
    // tested before tab marks.
    if (FRgnLeft.contains(point)) {
        FDownObj = doLeft;
        FLinePos = FPosLeft;
    } else if (FRgnFirst.contains(point)) {
        FDownObj = doFirst;
        FLinePos = FPosFirst;
    } else if (FRgnNext.contains(point)) {
        FDownObj = doNext;
        FLinePos = FPosLeft;
    } else if (FRgnRight.contains(point)) {
        FDownObj = doRight;
        FLinePos = FPosRight;
    } else if (InTabStrip(point)) {
        for (size_t index = 0; index < FTabInfos.size(); ++index)
            if (FTabInfos[index].Rect.contains(point)) {
                FTabIndex = int32_t(index);
                break;
            }
        if (FTabIndex < 0) {
            FLinePos = Snap(point.x());
            TTabMark mark;
            mark.Pos = FLinePos;
            mark.Rect = QRect(mark.Pos - 3, FTabRect.top(), 7, TabMarkHeight);
            if (button == Qt::RightButton) {
                // FTabIndex is -1 here, so a click in the menu changes the defaults for new stops.
                // The menu blocks until it closes, and only then does the mark take them over.
                ShowTabsPopup(QPoint(FLinePos, FTabRect.top()), FNewJustify, FNewFiller);
                mark.Justify = FNewJustify;
                mark.Filler = FNewFiller;
                FTabInfos.push_back(mark);
                std::stable_sort(
                    FTabInfos.begin(), FTabInfos.end(),
                    [](const TTabMark &a, const TTabMark &b) { return a.Pos < b.Pos; });
                WriteTabs();
                WriteFormat();
                update();
                return;
            }
            mark.Justify = FNewJustify;
            mark.Filler = FNewFiller;
            // The new mark is dragged from the end of the list; the release puts it in order.
            FTabInfos.push_back(mark);
            FTabIndex = int32_t(FTabInfos.size()) - 1;
        } else {
            TTabMark &mark = FTabInfos[FTabIndex];
            if (button == Qt::RightButton) {
                // FTabIndex must stay set while the menu is open, since TabsPopupClick uses it to
                // find the stop. A repaint in the meantime may rebuild FTabInfos, so the reference
                // is not used afterwards.
                ShowTabsPopup(QPoint(mark.Pos, FTabRect.top()), mark.Justify, mark.Filler);
                FTabIndex = -1;
                return;
            }
            // The middle button steps to the next alignment and from decimal back to left. The
            // release writes it, like a drag.
            if (button == Qt::MiddleButton)
                mark.Justify = mark.Justify >= tjDecimal ? tjLeft : TTabJustify(mark.Justify + 1);
            FLinePos = mark.Pos;
        }
        FDownObj = doTabs;
    }
    if (FDownObj == doNone)
        return;
    SetLine(FLinePos);
    update();
}

void TRichParaFormat::mouseMoveEvent(QMouseEvent *Event)
{
    if (FDownObj == doNone)
        return;
    const QPoint point(Event->position().toPoint().x() + FOffset, Event->position().toPoint().y());
    int32_t line = Snap(point.x());
    // The indents must stay more than half an inch apart, 48 pixels at 96 per inch. A move that
    // comes closer is ignored, leaving the handle at its last allowed place.
    const int32_t halfInch = FScreenLogPixels / 2;
    const int32_t scaleRight = FRulerRect.left() + FRulerRect.width();
    switch (FDownObj) {
    case doFirst:
    case doNext:
    case doLeft:
        if (line + halfInch >= FPosRight)
            return;
        break;
    case doRight:
        // Snapping alone would stop at the last raster mark, and a right indent of 0 could not be
        // reached.
        if (point.x() > scaleRight)
            line = scaleRight;
        if (std::max(FPosFirst, FPosLeft) >= line - halfInch)
            return;
        break;
    default:
        break;
    }
    // A tab mark goes on even at the same x, because the pointer may have left or entered the
    // strip vertically.
    if (line == FLinePos && FDownObj != doTabs)
        return;
    switch (FDownObj) {
    case doFirst:
        FPosFirst = line;
        break;
    case doNext:
        FPosLeft = line;
        break;
    case doLeft:
        // Both edges move by the same distance, which keeps the offset between them. FPosFirst has
        // to be changed before FPosLeft is overwritten.
        FPosFirst += line - FPosLeft;
        FPosLeft = line;
        break;
    case doRight:
        FPosRight = line;
        break;
    case doTabs: {
        TTabMark &mark = FTabInfos[FTabIndex];
        mark.Pos = InTabStrip(point) ? line : -1;
        mark.Rect = QRect(mark.Pos - 3, FTabRect.top(), 7, TabMarkHeight);
        break;
    }
    default:
        break;
    }
    SetLine(line);
    update();
}

void TRichParaFormat::mouseReleaseEvent(QMouseEvent *Event)
{
    if (FDownObj == doNone)
        return;
    const QPoint point(Event->position().toPoint().x() + FOffset, Event->position().toPoint().y());
    // Saved first, because SetLine(-1) overwrites FLinePos.
    const int32_t line = FLinePos;
    const int32_t left = FRulerRect.left();
    SetLine(-1);
    switch (FDownObj) {
    case doFirst:
        // Offset counts from StartIndent, so it is written too, or the following lines would move
        // along. With the first line dragged to 48 pixels and the others at 96, at 96 per inch,
        // StartIndent is 720 and Offset 1440 - 720 = 720.
        FParaFormat.Mask = pfmStartIndent | pfmOffset;
        FParaFormat.StartIndent = PixelsToTwips(line - left);
        FParaFormat.Offset = PixelsToTwips(FPosLeft - left) - FParaFormat.StartIndent;
        break;
    case doNext:
        FParaFormat.Mask = pfmOffset;
        FParaFormat.Offset = PixelsToTwips(line - FPosFirst);
        break;
    case doLeft:
        FParaFormat.Mask = pfmStartIndent | pfmOffset;
        FParaFormat.StartIndent = PixelsToTwips(FPosFirst - left);
        FParaFormat.Offset = PixelsToTwips(line - left) - FParaFormat.StartIndent;
        break;
    case doRight:
        FParaFormat.Mask = pfmRightIndent;
        FParaFormat.RightIndent = PixelsToTwips(FRulerRect.width() + left - line);
        break;
    case doTabs: {
        const TTabMark dragged = FTabInfos[FTabIndex];
        // Marks are compared by address to leave out the dragged one itself. Dropping a mark on
        // another's position or outside the strip deletes the dragged mark.
        const bool taken = std::any_of(FTabInfos.begin(), FTabInfos.end(), [&](const TTabMark &m) {
            return &m != &FTabInfos[FTabIndex] && m.Pos == dragged.Pos;
        });
        if (InTabStrip(point) && dragged.Pos >= 0 && !taken)
            std::stable_sort(FTabInfos.begin(), FTabInfos.end(),
                             [](const TTabMark &a, const TTabMark &b) { return a.Pos < b.Pos; });
        else
            FTabInfos.erase(FTabInfos.begin() + FTabIndex);
        WriteTabs();
        break;
    }
    default:
        break;
    }
    WriteFormat();
    // From here on painting reads the editor's format again, so the handles show what was really
    // stored.
    FDownObj = doNone;
    FTabIndex = -1;
    update();
}

void TRichParaFormat::ShowTabsPopup(const QPoint &At, TTabJustify Justify, TTabFiller Filler)
{
    if (!FTabsPopup) {
        FTabsPopup = new QMenu(this);
        FTabsPopup->setObjectName(QStringLiteral("RichParaFormatTabPopup"));
        // The position is the item number: 0 to 3 are alignments, 4 to 9 fillers. TabsPopupClick
        // and the check marks below depend on this order.
        static const char *const Captions[] = {"Tabstop &links",
                                               "Tabstop &zentriert",
                                               "Tabstop &rechts",
                                               "Tabstop &dezimal",
                                               "Füllzeichen: &Keine",
                                               "Füllzeichen: &Punkte",
                                               "Füllzeichen: &Striche",
                                               "Füllzeichen: L&inie",
                                               "Füllzeichen: Di&cke Linie",
                                               "Füllzeichen: D&oppelte Linie"};
        // An action group is exclusive by default, so checking one entry unchecks the others of
        // its group.
        auto *justifyGroup = new QActionGroup(FTabsPopup);
        auto *fillerGroup = new QActionGroup(FTabsPopup);
        for (int32_t item = 0; item < 10; ++item) {
            if (item == 4)
                FTabsPopup->addSeparator();
            QAction *action = FTabsPopup->addAction(QString::fromUtf8(Captions[item]));
            action->setCheckable(true);
            (item < 4 ? justifyGroup : fillerGroup)->addAction(action);
            QObject::connect(action, &QAction::triggered, this,
                             [this, item] { TabsPopupClick(item); });
            FTabsPopupItems[item] = action;
        }
    }
    // Setting the check mark from code does not emit triggered, so this does not run
    // TabsPopupClick.
    FTabsPopupItems[std::clamp<int>(Justify, 0, 3)]->setChecked(true);
    FTabsPopupItems[4 + std::clamp<int>(Filler, 0, 5)]->setChecked(true);
    FTabsPopup->exec(mapToGlobal(QPoint(At.x() - FOffset, At.y())));
}

void TRichParaFormat::TabsPopupClick(int32_t Item)
{
    if (!FRichEdit)
        return;
    // Without a mark under the menu the choice becomes the default for stops added later.
    if (FTabIndex < 0 || FTabIndex >= int32_t(FTabInfos.size())) {
        if (Item < 4)
            FNewJustify = TTabJustify(Item);
        else
            FNewFiller = TTabFiller(Item - 4);
        return;
    }
    // The marks leave the bar stops out, so a mark finds its stop word by its position.
    const TTabMark &mark = FTabInfos[FTabIndex];
    TParaFormat2 format = GetRichEditParaFormat(*FRichEdit);
    int32_t found = -1;
    for (int index = 0; index < format.TabCount && found < 0; ++index)
        if (TabJustifyOf(format.Tabs[index]) != tjLine
            && TabTwipsOf(format.Tabs[index]) == mark.Twips)
            found = index;
    if (found < 0)
        return;
    uint32_t &word = format.Tabs[found];
    // Replaces four bits and keeps the rest: item 2 turns 0x000002D0 into 0x020002D0, and item 6
    // turns it into 0x200002D0.
    if (Item < 4)
        word = (word & ~(0xFu << 24)) | uint32_t(Item) << 24;
    else
        word = (word & ~(0xFu << 28)) | uint32_t(Item - 4) << 28;
    format.Mask = pfmTabStops;
    SetRichEditParaFormat(*FRichEdit, format);
    update();
}

} // namespace opv

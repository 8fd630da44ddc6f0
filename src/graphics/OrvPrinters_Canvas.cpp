#include "graphics/OrvPrinters.h"

#include "base/Rounding.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cstdlib>

namespace opv {

namespace {
// The platform's MulDiv: a 64-bit product divided with rounding half away from zero.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t half = std::abs(static_cast<int64_t>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t magnitude
        = (std::abs(product) + half) / std::abs(static_cast<int64_t>(denominator));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Qt::PenStyle ToQtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}
} // namespace

// ---- Font ------------------------------------------------------------------------------------

int32_t TPrinterFont::Size() const
{
    return -MulDiv(Height, 72, PixelsPerInch);
}

void TPrinterFont::SetSize(int32_t points)
{
    Height = -MulDiv(points, PixelsPerInch, 72);
}

QFont TPrinterFont::ToQFont() const
{
    QFont font(Name);
    font.setPixelSize(std::max(1, std::abs(Height)));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// ---- Canvas ----------------------------------------------------------------------------------

TPrinterCanvas::TPrinterCanvas(TPrinter &APrinter)
    : FPrinter(APrinter)
{
}

TPrinterCanvas::~TPrinterCanvas() = default;

void TPrinterCanvas::BeginPainting(QPaintDevice *device)
{
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(device)) {
        FPainter.reset();
        throw EPrinter(QStringLiteral("Ausgewählter Drucker ist ungültig"));
    }
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPenPos = QPoint();
}

void TPrinterCanvas::EndPainting()
{
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
}

void TPrinterCanvas::UpdateFont()
{
    if (Font.PixelsPerInch != FPrinter.FLogPixelsY) {
        const int32_t size = Font.Size();
        Font.PixelsPerInch = FPrinter.FLogPixelsY;
        Font.SetSize(size);
    }
}

void TPrinterCanvas::Changing()
{
    FPrinter.RequirePrintingState(true);
    if (FPrinter.FWantNewPage) {
        const QPoint pos = FPenPos;
        FPrinter.NewPage(true);
        FPenPos = pos;
    }
    FPrinter.FPageIsEmpty = false;
    UpdateFont();
}

void TPrinterCanvas::ApplyPen(QPainter &painter) const
{
    QPen pen = Pen;
    if (pen.style() != Qt::NoPen && pen.widthF() > 1)
        pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
}

void TPrinterCanvas::MoveTo(int32_t x, int32_t y)
{
    FPenPos = QPoint(x, y);
}

void TPrinterCanvas::LineTo(int32_t x, int32_t y)
{
    Changing();
    ApplyPen(*FPainter);
    FPainter->drawLine(FPenPos, QPoint(x, y));
    FPenPos = QPoint(x, y);
}

void TPrinterCanvas::TextOut(int32_t x, int32_t y, const QString &text)
{
    Changing();
    const QFont font = Font.ToQFont();
    FPainter->setFont(font);
    FPainter->setPen(ToQColor(Font.Color));
    const QFontMetricsF metrics(font);
    FPainter->drawText(QPointF(x, y + metrics.ascent()), text);
    FPenPos = QPoint(x + TextWidth(text), y);
}

void TPrinterCanvas::TextRect(const TRect &rect,
                              const QString &text,
                              bool rightAligned,
                              bool ellipsis)
{
    Changing();
    const QFont font = Font.ToQFont();
    const QFontMetricsF metrics(font);
    const QString shown = ellipsis ? metrics.elidedText(text, Qt::ElideRight, rect.Width()) : text;
    FPainter->save();
    FPainter->setFont(font);
    FPainter->setPen(ToQColor(Font.Color));
    FPainter->setClipRect(rect.ToQRect(), Qt::IntersectClip);
    FPainter->drawText(
        QRectF(rect.ToQRect()),
        Qt::TextSingleLine | Qt::AlignTop | (rightAligned ? Qt::AlignRight : Qt::AlignLeft), shown);
    FPainter->restore();
}

int32_t TPrinterCanvas::TextWidth(const QString &text) const
{
    return RoundInt(QFontMetricsF(Font.ToQFont()).horizontalAdvance(text));
}

int32_t TPrinterCanvas::TextHeight(const QString &text) const
{
    const QFontMetricsF metrics(Font.ToQFont());
    return RoundInt(metrics.ascent() + metrics.descent());
}

void TPrinterCanvas::FillRect(const TRect &rect)
{
    Changing();
    FPainter->fillRect(rect.ToQRect(), Brush);
}

void TPrinterCanvas::Rectangle(const TRect &rect)
{
    Changing();
    ApplyPen(*FPainter);
    FPainter->setBrush(Brush);
    FPainter->drawRect(rect.ToQRect());
}

// ---- Fonts and text of the printer ------------------------------------------------------------

void TPrinter::UpdateFont()
{
    Canvas().UpdateFont();
}

void TPrinter::SetFontSize(int32_t FontSize)
{
    RequirePrintingState(true);
    TPrinterFont &font = Canvas().Font;
    if (FScaling != cscDot)
        font.Height = static_cast<int32_t>(static_cast<int64_t>(FScale) * -FontSize / 72);
    else
        font.SetSize(std::abs(FontSize));
}

void TPrinter::ChangeFont(const QString &FontName, int32_t FontSize)
{
    RequirePrintingState(true);
    TPrinterFont &font = Canvas().Font;
    font.Name = FontName;
    const int32_t size = std::abs(FontSize);
    if (FScaling != cscDot)
        font.SetSize(
            static_cast<int32_t>(static_cast<int64_t>(size) * FScale / font.PixelsPerInch));
    else
        font.SetSize(size);
}

int32_t TPrinter::GetFontHeight()
{
    RequirePrintingState(true);
    return std::abs(Canvas().Font.Height);
}

int32_t TPrinter::PrintText(int32_t x, int32_t y, const QString &Text, TPrintAlignment Alignment)
{
    RequirePrintingState(true);
    TPrinterCanvas &canvas = Canvas();
    const int32_t width = canvas.TextWidth(Text);
    switch (Alignment) {
    case paLeft:
        canvas.TextOut(x, y, Text);
        return x + width;
    case paCenter: {
        const int32_t center = x == 0 ? PrintCenter() : x;
        canvas.TextOut(center - width / 2, y, Text);
        return x;
    }
    case paRight:
        canvas.TextOut(x - width, y, Text);
        return x;
    }
    return x;
}

int32_t TPrinter::PrintTabbedText(int32_t x, int32_t y, const QStringList &Texte)
{
    RequirePrintingState(true);
    const std::vector<int32_t> &tabs = Tabs();
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        if (static_cast<size_t>(i) >= tabs.size()) {
            x = PrintText(x, y, Texte[i], paLeft);
        } else if (const int32_t stop = tabs[static_cast<size_t>(i)]; stop < 0) {
            x -= stop;
            PrintText(x, y, Texte[i], paRight);
        } else {
            PrintText(x, y, Texte[i], paLeft);
            x += stop;
        }
    }
    return x;
}

int32_t TPrinter::PrintTabbedText(int32_t x, int32_t y, const QString &Line)
{
    QStringList pieces;
    QString rest = Line;
    for (;;) {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            pieces.append(rest);
            break;
        }
        pieces.append(rest.left(tab));
        rest = rest.mid(tab + 1, 512);
    }
    return PrintTabbedText(x, y, pieces);
}

int32_t TPrinter::PrintRectText(int32_t x, int32_t y, const QStringList &Texte, bool Ellipsis)
{
    RequirePrintingState(true);
    TPrinterCanvas &canvas = Canvas();
    const int32_t height = canvas.TextHeight(QStringLiteral("X"));
    const int32_t gap = canvas.TextWidth(QStringLiteral("n"));
    const std::vector<int32_t> &tabs = Tabs();
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        if (static_cast<size_t>(i) >= tabs.size()) {
            x = PrintText(x, y, Texte[i], paLeft);
            continue;
        }
        const int32_t stop = tabs[static_cast<size_t>(i)];
        const TRect cell = Rect(x, y, x + std::abs(stop) - gap, y + height);
        canvas.TextRect(cell, Texte[i], stop < 0, Ellipsis);
        x = cell.Right + gap;
    }
    return x;
}

void TPrinter::PrintListItem(int32_t x,
                             int32_t y,
                             const QString &Caption,
                             const QStringList &SubItems)
{
    RequirePrintingState(true);
    TPrinterCanvas &canvas = Canvas();
    const int32_t height = canvas.TextHeight(QStringLiteral("X"));
    const int32_t gap = canvas.TextWidth(QStringLiteral("n"));
    const std::vector<int32_t> &tabs = Tabs();
    const bool captionRight = x < 0;
    x = std::abs(x);
    if (tabs.empty()) {
        x = PrintText(x, y, Caption, paLeft);
    } else {
        const TRect cell = Rect(x, y, x + std::abs(tabs[0]) - gap, y + height);
        canvas.TextRect(cell, Caption, captionRight, true);
        x = cell.Right + gap;
    }
    for (qsizetype i = 0; i < SubItems.size(); ++i) {
        const size_t stopIndex = static_cast<size_t>(i) + 1;
        if (stopIndex >= tabs.size()) {
            x = PrintText(x, y, SubItems[i], paLeft);
            continue;
        }
        const int32_t stop = tabs[stopIndex];
        const TRect cell = Rect(x, y, x + std::abs(stop) - gap, y + height);
        canvas.TextRect(cell, SubItems[i], stop < 0, true);
        x = cell.Right + gap;
    }
}

// ---- Lines -----------------------------------------------------------------------------------

void TPrinter::PrintLine(int32_t X1, int32_t X2, int32_t Y, int32_t Dicke)
{
    PrintLine(X1, X2, Y, Dicke, -1, psSolid);
}

void TPrinter::PrintLine(int32_t X1, int32_t X2, int32_t Y, int32_t Dicke, TColor Farbe)
{
    PrintLine(X1, X2, Y, Dicke, Farbe, psSolid);
}

void TPrinter::PrintLine(
    int32_t X1, int32_t X2, int32_t Y, int32_t Dicke, TColor Farbe, TPenStyle PenStyle)
{
    TPrinterCanvas &canvas = Canvas();
    canvas.Pen.setWidth(Dicke);
    canvas.Pen.setStyle(ToQtPenStyle(PenStyle));
    if (Farbe != -1)
        canvas.Pen.setColor(ToQColor(Farbe));
    canvas.MoveTo(X1, Y);
    canvas.LineTo(X2, Y);
}

void TPrinter::PrintVLine(int32_t X, int32_t Y1, int32_t Y2)
{
    TPrinterCanvas &canvas = Canvas();
    canvas.MoveTo(X, Y1);
    canvas.LineTo(X, Y2);
}

void TPrinter::PrintVLine(
    int32_t X, int32_t Y1, int32_t Y2, int32_t Dicke, TColor Farbe, TPenStyle PenStyle)
{
    TPrinterCanvas &canvas = Canvas();
    canvas.Pen.setWidth(Dicke);
    canvas.Pen.setStyle(ToQtPenStyle(PenStyle));
    canvas.Pen.setColor(ToQColor(Farbe));
    PrintVLine(X, Y1, Y2);
}

// ---- Bitmaps ---------------------------------------------------------------------------------

void TPrinter::PrintBitmap(const TRect &DestRect, const QImage &Bitmap, bool UseHalftone)
{
    PrintBitmap(DestRect, Bitmap, Rect(0, 0, Bitmap.width(), Bitmap.height()), UseHalftone);
}

void TPrinter::PrintBitmap(const TRect &DestRect,
                           const QImage &Bitmap,
                           const TRect &SrcRect,
                           bool UseHalftone)
{
    TPrinterCanvas &canvas = Canvas();
    canvas.Changing();
    QPainter &painter = *canvas.Handle();
    if (Bitmap.isNull() || SrcRect.IsEmpty())
        return;
    const QTransform saved = painter.transform();
    const QRect dest = saved.mapRect(DestRect.ToQRect());
    painter.resetTransform();
    const bool smoothBefore = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, UseHalftone);
    const QRectF source(SrcRect.ToQRect());
    // A destination piece takes the part of the source that maps onto it.
    auto drawPiece = [&](const QRect &target) {
        if (target.isEmpty())
            return;
        const double fx = source.width() / dest.width();
        const double fy = source.height() / dest.height();
        const QRectF part(source.left() + (target.left() - dest.left()) * fx,
                          source.top() + (target.top() - dest.top()) * fy, target.width() * fx,
                          target.height() * fy);
        painter.drawImage(QRectF(target), Bitmap, part);
    };
    try {
        const int32_t w = dest.width();
        const int32_t h = dest.height();
        const int64_t bits = static_cast<int64_t>(w) * h * std::max(1, FBitsPerPixel);
        if (bits < 16000) {
            drawPiece(dest);
        } else {
            // Bands of a tenth of the destination; the strips right of and below the last full
            // tile are printed as pieces of their own, so nothing of the picture is left out.
            const int32_t tileW = std::max(1, w / 10);
            const int32_t tileH = std::max(1, h / 10);
            auto spans = [](int32_t origin, int32_t total, int32_t tile) {
                std::vector<std::pair<int32_t, int32_t>> result;
                for (int32_t start = 0; start < total; start += tile)
                    result.emplace_back(origin + start, std::min(tile, total - start));
                return result;
            };
            for (const auto &[top, height] : spans(dest.top(), h, tileH))
                for (const auto &[left, width] : spans(dest.left(), w, tileW))
                    drawPiece(QRect(left, top, width, height));
        }
    } catch (...) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothBefore);
        painter.setTransform(saved);
        throw;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothBefore);
    painter.setTransform(saved);
}

// ---- Clipping --------------------------------------------------------------------------------

void TPrinter::SelectClipRect(const TRect &CRect)
{
    RequirePrintingState(true);
    QPainter &painter = *Canvas().Handle();
    const QTransform transform = painter.transform();
    TSavedClip saved;
    saved.Clipped = painter.hasClipping();
    if (saved.Clipped)
        saved.DeviceRegion = transform.map(painter.clipPath());
    FClipRgns.push_back(saved);
    const QRectF device = transform.mapRect(QRectF(CRect.ToQRect()));
    painter.resetTransform();
    painter.setClipRect(device, Qt::ReplaceClip);
    painter.setTransform(transform);
}

void TPrinter::RestoreClipRect()
{
    if (FClipRgns.empty())
        return;
    const TSavedClip saved = FClipRgns.back();
    FClipRgns.pop_back();
    if (!FCanvas || !FCanvas->Handle())
        return;
    QPainter &painter = *FCanvas->Handle();
    if (!saved.Clipped) {
        painter.setClipping(false);
        return;
    }
    const QTransform transform = painter.transform();
    painter.resetTransform();
    painter.setClipPath(saved.DeviceRegion, Qt::ReplaceClip);
    painter.setTransform(transform);
}

} // namespace opv

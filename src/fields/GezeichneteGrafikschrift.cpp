/*
 * Draws a complete graphic font in memory, one picture per slot, from the outlines of a bold face.
 * Each letter is painted into its own transparent image, encoded as PNG and handed to the font
 * with its baseline and bearings, so that it behaves like a character read from a font file. The
 * font's metrics come last, since they are measured from the filled slots.
 */
#include "fields/GezeichneteGrafikschrift.h"

#include "fields/GraphicFonts.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace opv {

namespace {

constexpr int PixelSize = 96;
// Room around each letter for its outline and shadow.
constexpr int Rand = 4;
constexpr int Schatten = 3;

QByteArray Png(const QImage &Bild)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Bild.save(&buffer, "PNG");
    return bytes;
}

} // namespace

std::unique_ptr<TGraphicFont> ZeichneGrafikschrift(const QString &Name)
{
    auto schrift = std::make_unique<TGraphicFont>();
    schrift->SetFilename(Name);
    schrift->FSpaceSize = 45;
    schrift->FCharSpace = 2;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(PixelSize);
    font.setBold(true);
    const QFontMetricsF metrik(font);
    const double oben = std::ceil(metrik.ascent());
    const double unten = std::ceil(metrik.descent());
    for (int32_t slot = 0; slot < GraphicFontSlots; ++slot) {
        const QString zeichen(GraphicFontSlotChar(slot));
        const double vorschub = std::ceil(metrik.horizontalAdvance(zeichen));
        // The margin counts on both sides, the shadow once, because it falls only to the right and
        // down.
        const int breite = int(vorschub) + 2 * Rand + Schatten;
        const int hoehe = int(oben + unten) + 2 * Rand + Schatten;
        QImage bild(breite, hoehe, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        {
            QPainter painter(&bild);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath pfad;
            pfad.addText(QPointF(Rand, Rand + oben), font, zeichen);
            painter.fillPath(pfad.translated(Schatten, Schatten), QColor(0, 0, 0, 90));
            // Each letter has its own hue, so the pictures differ as a graphic font's do.
            const int farbton = (slot * 37) % 360;
            QLinearGradient verlauf(0, Rand, 0, Rand + oben + unten);
            verlauf.setColorAt(0, QColor::fromHsv(farbton, 90, 255));
            verlauf.setColorAt(1, QColor::fromHsv(farbton, 255, 170));
            painter.setPen(QPen(QColor::fromHsv(farbton, 255, 90), 3));
            painter.setBrush(verlauf);
            painter.drawPath(pfad);
        }
        auto info = std::make_unique<TGFCharInfo>(Png(bild));
        // The baseline is the share of the picture below the letters' foot line in percent: with
        // unten 23 and hoehe 125 it is (23 + 4 + 3) * 100 / 125 = 24.
        info->FBaseLine = float((unten + Rand + Schatten) * 100 / hoehe);
        info->FLOffset = float(Rand * 100.0 / breite);
        info->FROffset = float((Rand + Schatten) * 100.0 / breite);
        schrift->SetCharInfo(slot, std::move(info));
    }
    // Without this FAvgWidth would stay 0, and with it the width of spaces and the spacing between
    // letters.
    schrift->UpdateFontMetrics();
    return schrift;
}

} // namespace opv

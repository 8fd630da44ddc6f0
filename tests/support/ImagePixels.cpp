/*
 * Reads colours and ink bounds pixel by pixel from pictures and joins pictures into one strip.
 */
#include "support/ImagePixels.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace opv::test {

std::set<QRgb> RowColours(const QImage &image, int y)
{
    std::set<QRgb> colours;
    for (int x = 0; x < image.width(); ++x)
        colours.insert(image.pixel(x, y));
    return colours;
}

std::set<QRgb> ColumnColours(const QImage &image, int x)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        colours.insert(image.pixel(x, y));
    return colours;
}

QRect InkBounds(const QImage &image, int below)
{
    // Starts as a null rectangle, which leaves the union with the first ink pixel equal to that
    // pixel.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < below)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage ImagesInARow(const std::vector<QImage> &images, int gap)
{
    int width = 0;
    int height = 0;
    for (const QImage &image : images) {
        width += image.width() + gap;
        height = std::max(height, image.height());
    }
    // The loop adds a gap after each picture, so the last one is taken off: widths 10 and 10 with
    // gap 4 give 28 - 4 = 24. An empty list yields a 1 x 1 white picture.
    QImage row(std::max(width - gap, 1), std::max(height, 1), QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    int x = 0;
    for (const QImage &image : images) {
        painter.drawImage(x, 0, image);
        x += image.width() + gap;
    }
    return row;
}

} // namespace opv::test

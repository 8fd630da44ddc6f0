#include "support/ImagePixels.h"

#include <QImage>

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
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < below)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace opv::test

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

} // namespace opv::test

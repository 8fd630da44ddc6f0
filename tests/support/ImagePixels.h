#pragma once
// The colours found in a picture along one row or one column.
#include <QColor>
#include <QRect>

#include <set>
#include <vector>

class QImage;

namespace opv::test {

std::set<QRgb> RowColours(const QImage &image, int y);
std::set<QRgb> ColumnColours(const QImage &image, int x);
// The bounds of the pixels darker than grey level below (ink on white); empty when there is none.
QRect InkBounds(const QImage &image, int below = 160);
// The pictures side by side on white, gap pixels apart, for contact sheets of the artifacts.
QImage ImagesInARow(const std::vector<QImage> &images, int gap = 0);

} // namespace opv::test

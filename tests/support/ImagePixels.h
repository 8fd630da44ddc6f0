#pragma once
// The colours found in a picture along one row or one column.
#include <QColor>

#include <set>

class QImage;

namespace opv::test {

std::set<QRgb> RowColours(const QImage &image, int y);
std::set<QRgb> ColumnColours(const QImage &image, int x);

} // namespace opv::test

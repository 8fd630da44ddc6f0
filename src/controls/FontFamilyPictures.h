#pragma once
#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;
class QRect;

namespace opv {

// The pictures that font lists show before each family name, one per design class of a family
// (TFontFamily), drawn by the program under the names "BM_FONT_ROMAN" and so on: loading at start
// opens the store, and each picture is drawn when it is first asked for.

inline constexpr int FontFamilyPictureSize = 16;

// "BM_FONT_ROMAN", "BM_FONT_SWISS", "BM_FONT_MODERN", "BM_FONT_SCRIPT", "BM_FONT_DECORATIVE" and
// "BM_FONT_SYMBOL" for the classes 1 to 6, "BM_FONT_DONTCARE" for any other value.
QString FontFamilyPictureName(int32_t familyClass);

void LoadFontFamilyPictures();
void FreeFontFamilyPictures();
// The picture of a class by the rule of FontFamilyPictureName; a null image before loading.
QImage FontFamilyPicture(int32_t familyClass);
// Draws the class picture in front of a list item: 2 pixels from its left, centred vertically.
void DrawFontFamilyPicture(QPainter &painter, const QRect &itemRect, int32_t familyClass);

} // namespace opv

#pragma once
#include "base/Basics.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace opv {

// The brightness classes offered for random default colours.
enum TRandomColorRange { rcrAll, rcrVeryBright, rcrBright, rcrMiddle, rcrDark, rcrVeryDark };

// A text with the small number a list item carries along (a combo box item and its data).
using TTextObject = QPair<QString, int32_t>;

// The 144 named colours: German names for display, English names for the colour dialog, both
// in the same order. The German list is made on first use; the English one when asked for.
void InitGermanColorNames();
const QList<TColorEntry> &GermanColorNames();
bool GermanColorNamesExist();
void InitEnglishColorNames();
const QList<TColorEntry> &EnglishColorNames();
// Frees both lists; the next use of the German list makes it again.
void FreeColorNames();

// "(keine)" for clNone, "Automatisch" for clDefault, else the German name of the colour; an
// unnamed colour gives "#RRGGBB" when hexFallback is set, else "<Ohne Namen>".
QString ColorName(TColor color, bool hexFallback);

// (77 R + 151 G + 28 B) / 256 of the resolved colour: 0 to 255.
int32_t ColorBrightness(TColor color);
// Percent of the way from a to b, per component.
TColor MixColors(TColor a, TColor b, int32_t percent);
TColor MakeRGB(uint8_t red, uint8_t green, uint8_t blue);
// The largest of red, green and blue of the resolved colour.
uint8_t ColorMaxComponent(TColor color);

// A random colour of at least the given brightness; named colours are preferred while the
// German list exists.
TColor RandomColor(int32_t minBrightness);
// A random colour whose brightness lies within the range's limits; without grayAllowed every
// two components differ by more than 32.
TColor RandomColorInRange(TRandomColorRange range, bool grayAllowed);
// The six brightness classes with their ordinals.
void FillRandomColorRanges(QList<TTextObject> &strings);

// Hue, saturation and value on the scale 0 to 255 (hue 255 is a full turn).
void HSVToRGB(
    uint8_t hue, uint8_t saturation, uint8_t value, uint8_t &red, uint8_t &green, uint8_t &blue);
TColor HSVToColor(uint8_t hue, uint8_t saturation, uint8_t value);
// Hue in whole degrees 0 to 359, saturation and value in whole percent.
void RGBToHSV(
    uint8_t red, uint8_t green, uint8_t blue, int32_t &hue, uint8_t &saturation, uint8_t &value);
// Hue in degrees, saturation and value in percent; the components from 0 to 1.
void HSVToRGBFloat(
    int32_t hue, uint8_t saturation, uint8_t value, float &red, float &green, float &blue);

} // namespace opv

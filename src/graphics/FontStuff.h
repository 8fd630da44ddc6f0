#pragma once
#include "base/Basics.h"
#include "base/Sets.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

namespace opv {

class TStrings;
struct LOGFONTW;

// The logical unit of a canvas or of the printer: device pixels, thousandths of an inch, tenths
// and hundredths of a millimetre. The printer turns it into logical units per inch.
enum TCanvasScaling { cscDot, cscMil, cscMM10, cscMM100 };

// The design class of a font family, as font pickers filter by it.
enum TFontFamily { ffDontCare, ffRoman, ffSwiss, ffModern, ffScript, ffDecorative, ffSymbol };
using TFontFamilies = TSet<TFontFamily>;

// The installed scalable font families, sorted, made on first request.
const TStrings &FontNameList();
// The same names with their design class as object (see FontFamilyOfObject).
const TStrings &FontFamilyList();
TFontFamily FontFamilyOfObject(const void *object);
// Clears Strings and adds every installed family of the given classes, and the family named
// Name whatever its class, sorted, each with its class as object.
void FillFontFamilies(TStrings &Strings, TFontFamilies Families, const QString &Name);
// ffDontCare for a name that is not installed; case does not count.
TFontFamily FontFamilyOf(const QString &Name);

// The platform font's size in points (a font sized in pixels counts at 96 pixels per inch).
double FontPointSize(const QFont &Font);
// The character height of a font in the logical unit: -|points x 254 / 72| for tenths and
// -|points x 2540 / 72| for hundredths of a millimetre, rounded; nothing for the other units,
// which keep the font's own height.
std::optional<int32_t> CanvasFontHeight(double SizeInPt, TCanvasScaling Scaling);
// The canvas (a painter whose transform maps the logical unit) takes the font; in tenths or
// hundredths of a millimetre its height becomes the character height of that unit.
void SetCanvasFont(QPainter *Canvas, const QFont &Font, TCanvasScaling Scaling);
void SetCanvasFontMM100(QPainter *Canvas, const QFont &Font);

// The logical font of a font turned by Angle (tenths of a degree, counter-clockwise): height,
// weight, italic, underline, strike-out, pitch and face name of the font, escapement and
// orientation both Angle.
std::optional<LOGFONTW> CreateRotatedFont(const QFont *Font, int32_t Angle);

// What selecting a rotated font into a canvas replaced, for putting it back.
struct TRotatedFontSelection
{
    QFont PreviousFont;
    QFont RotatedFont;
    // Tenths of a degree counter-clockwise as the text is drawn on the canvas's device.
    int32_t Escapement = 0;
};
// Selects Font turned by Angle into the canvas and sets the text colour to Color. A canvas whose
// mapping is turned by 180 degrees (both axes mirrored) gets the angle turned by 1800.
TRotatedFontSelection
SelectRotatedFont(QPainter *Canvas, const QFont &Font, TColor Color, int32_t Angle);
// Draws a text line with its top-left corner at (X, Y) in the selected rotated font.
void RotatedTextOut(QPainter *Canvas,
                    const TRotatedFontSelection &Selection,
                    double X,
                    double Y,
                    const QString &Text);
// Puts the previous font back and sets the text colour to the canvas font's colour.
void RestoreRotatedFont(QPainter *Canvas, const TRotatedFontSelection &Selection, TColor FontColor);

} // namespace opv

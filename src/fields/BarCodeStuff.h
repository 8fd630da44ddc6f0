#pragma once
// Linear barcodes drawn bar by bar with filled rectangles: EAN-13 and EAN-8, 2 of 5 standard and
// interleaved, Code 39 normal and full ASCII, Code 128 sets B and C; and the error picture that
// stands in for a symbol that cannot be drawn.
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace opv {

class TFontInfo;
class TGPBrush;
class TGPFont;
class TMyGraphics;

enum TBarcodeType : uint8_t {
    btEAN13,
    btEAN8,
    bt2of5N,
    bt2of5I,
    btC39N,
    btC39E,
    bt128B,
    bt128C,
    bt128Auto
};

// --- encoders: success, or the offending character in Fehler ---
// EAN digits (13 or 8) with the check digit; a last "?" stands for the computed one, any other
// last character must equal it. Values receives every digit, the check digit last.
bool ParseEANDigits(const QString &Code, std::vector<int32_t> &Values, int32_t &CheckDigit);
// The digits; the interleaved form gives a code of odd length a leading 0.
bool Parse2of5(const QString &Code, std::vector<int32_t> &Values, bool Interleaved, QChar &Fehler);
// The whole symbol from start to stop (43 both). Small letters count as capitals; a last "?"
// asks for the check character, placed before the stop.
bool Code39Values(const QString &Code,
                  std::vector<int32_t> &Values,
                  bool &WithCheck,
                  QChar &CheckChar,
                  QChar &Fehler);
// Full ASCII: the whole symbol from start to stop, one or two values per character.
bool Code39ExtValues(const QString &Code, std::vector<int32_t> &Values, QChar &Fehler);
// The whole symbol: start (104 or 105), data, check value, stop (106).
bool Code128BValues(const QString &Code, std::vector<int32_t> &Values, QChar &Fehler);
bool Code128CValues(const QString &Code, std::vector<int32_t> &Values, QChar &Fehler);
// Of the digits with the check digit's place last (its content is ignored); defined for 8 and
// for 12 to 14 places, else none.
std::optional<int32_t> EANCheckDigit(const QString &Digits);
// Of the character values without start and stop.
int32_t Code39CheckValue(const std::vector<int32_t> &Values);
// Of the start value followed by the data values.
int32_t Code128CheckValue(const std::vector<int32_t> &Values);

// --- drawers: the symbol into InRect with the bar brush, or the error picture in its place;
// OutRect receives InRect, which Code 128 narrows to the symbol between its quiet zones. EAN
// keeps its quiet zones inside InRect and writes its digits with Font; the others pass Font to
// the error picture only ---
void DrawEAN13(TMyGraphics *Graphics,
               TGPBrush &Background,
               TGPBrush &Bars,
               TGPRectF &OutRect,
               const QString &Code,
               const TGPRectF &InRect,
               const TFontInfo &Font);
void DrawEAN8(TMyGraphics *Graphics,
              TGPBrush &Background,
              TGPBrush &Bars,
              TGPRectF &OutRect,
              const QString &Code,
              const TGPRectF &InRect,
              const TFontInfo &Font);
void Draw2of5(TMyGraphics *Graphics,
              TGPBrush &Background,
              TGPBrush &Bars,
              TGPRectF &OutRect,
              bool Interleaved,
              const QString &Code,
              const TGPRectF &InRect,
              const TFontInfo &Font);
void DrawCode39(TMyGraphics *Graphics,
                TGPBrush &Background,
                TGPBrush &Bars,
                TGPRectF &OutRect,
                bool Extended,
                const QString &Code,
                const TGPRectF &InRect,
                const TFontInfo &Font);
void DrawCode128(TMyGraphics *Graphics,
                 TGPBrush &Background,
                 TGPBrush &Bars,
                 TGPRectF &OutRect,
                 bool SetC,
                 const QString &Code,
                 const TGPRectF &InRect,
                 const TFontInfo &Font);
// The font of barcode texts in sheet units, so that digits and captions keep their size on any
// surface (screen views in pixels as well as sheets and prints).
std::unique_ptr<TGPFont> BarcodeSchrift(const TFontInfo &Font);

// The red crossed rectangle with the message in a white box.
void DrawBarcodeError(TMyGraphics *Graphics,
                      const TFontInfo &Font,
                      const TGPRectF &Rect,
                      const QString &Message);

} // namespace opv

#include "fields/BarCodeStuff.h"

namespace opv {

bool ParseEANDigits(const QString &, std::vector<int32_t> &, int32_t &) { return false; }
bool Parse2of5(const QString &, std::vector<int32_t> &, bool, QChar &) { return false; }
bool Code39Values(const QString &, std::vector<int32_t> &, bool &, QChar &, QChar &) { return false; }
bool Code39ExtValues(const QString &, std::vector<int32_t> &, QChar &) { return false; }
bool Code128BValues(const QString &, std::vector<int32_t> &, QChar &) { return false; }
bool Code128CValues(const QString &, std::vector<int32_t> &, QChar &) { return false; }
std::optional<int32_t> EANCheckDigit(const QString &) { return std::nullopt; }
int32_t Code39CheckValue(const std::vector<int32_t> &) { return 0; }
int32_t Code128CheckValue(const std::vector<int32_t> &) { return 0; }
void DrawEAN13(TMyGraphics *, TGPBrush &, TGPBrush &, TGPRectF &, const QString &, const TGPRectF &,
               const TFontInfo &) { }
void DrawEAN8(TMyGraphics *, TGPBrush &, TGPBrush &, TGPRectF &, const QString &, const TGPRectF &,
              const TFontInfo &) { }
void Draw2of5(TMyGraphics *, TGPBrush &, TGPBrush &, TGPRectF &, bool, const QString &,
              const TGPRectF &, const TFontInfo &) { }
void DrawCode39(TMyGraphics *, TGPBrush &, TGPBrush &, TGPRectF &, bool, const QString &,
                const TGPRectF &, const TFontInfo &) { }
void DrawCode128(TMyGraphics *, TGPBrush &, TGPBrush &, TGPRectF &, bool, const QString &,
                 const TGPRectF &, const TFontInfo &) { }
void DrawBarcodeError(TMyGraphics *, const TFontInfo &, const TGPRectF &, const QString &) { }

} // namespace opv

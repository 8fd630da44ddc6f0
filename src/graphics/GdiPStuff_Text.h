#pragma once
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <vector>

// The measuring helpers and layout records that go with the text operations of the drawing
// surface (TMyGraphics); all lengths are world units.
namespace opv {

class TGPFont;
class TGPFontFamily;
class TGPGraphics;
class TGPStringFormat;

// Top-left positions of the texts of a layout, one per text, in the order of the texts.
using TTxtPos = TPointFDynArray;
// One marker colour per text of a legend; 0 means no marker.
using TGPColors = std::vector<ARGB>;
using TSingleDynArray = std::vector<float>;

// One ring of circular text: its characters, its length along the circle and each character's
// width, in order.
struct TTextLine
{
    QString tlText;
    float tlLength = 0;
    TSingleDynArray tlWidths;
};

// The ink bounds of the whole text laid out in LayoutRect, measured without the surface's
// rotation.
void MeasureStringBounds(TMyGraphics *Graphics,
                         const QString &Text,
                         const TGPFont *Font,
                         const TGPRectF &LayoutRect,
                         TGPRectF &Bounds);
// MeasureStringBounds in an unbounded rectangle at the origin.
void MeasureStringExact(TMyGraphics *Graphics,
                        const QString &Text,
                        const TGPFont *Font,
                        TGPRectF &Bounds);
// The advance of one hyphen.
float HyphenWidth(TGPGraphics *Graphics, const TGPFont *Font);
// The cell ascent of Font in world units, from Family's design metrics for the font's style.
float FontAscent(TGPGraphics *Graphics, const TGPFont *Font, const TGPFontFamily *Family);

// Breaks Text into lines appended to Lines, one per ring, from Radius inwards by the height of a
// line until the radius is smaller than that height.
void LayoutTextOnRings(TMyGraphics *Graphics,
                       const TGPFont *Font,
                       const TGPStringFormat *Format,
                       std::vector<TTextLine> &Lines,
                       bool Umbruch,
                       float EWinkel,
                       float SWinkel,
                       float Radius,
                       const QString &Text);
// Makes one line of at most Length from Text, starting at the 1-based position Index, appends it
// to Lines and advances Index past what it used.
void WrapCircleLine(TMyGraphics *Graphics,
                    const TGPFont *Font,
                    const TGPStringFormat *Format,
                    std::vector<TTextLine> &Lines,
                    bool Umbruch,
                    float Length,
                    int32_t &Index,
                    const QString &Text);
// How many characters of Line to keep when breaking at its last break character; 0 when it has
// none.
int32_t LastWordBreak(const QString &Line);

} // namespace opv

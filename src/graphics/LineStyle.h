#pragma once
// A line the program strokes on its own terms (pattern motifs, grid lines of calendar cells):
// whether it is drawn, its colour, width and dash pattern, with its stored form. The picker for it
// (TLineStyleBox) sits with the controls; the value lives here so fills below the controls can
// store and stroke it.
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff_Pen.h"

#include <memory>

namespace opv {

class TReader;
class TWriter;

class TLineStyle
{
public:
    TLineStyle(ARGB Color, float Width, TExtDashStyle Style, bool Used);
    explicit TLineStyle(TReader &Reader);
    TLineStyle(const TLineStyle &Source) = default;
    TLineStyle &operator=(const TLineStyle &Source) = default;

    void Assign(const TLineStyle &Source) { *this = Source; }

    // A pen of the style; the caller owns it.
    std::unique_ptr<TGPExtPen> CreatePen() const;
    void SetPen(TGPExtPen &Pen) const;

    // Reads all four values before taking any, so a damaged stream leaves the style as it was.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool Used = false;
    ARGB Color = 0xFF000000;
    float Width = 1.0f;
    TExtDashStyle Style = edsSolid;

    bool operator==(const TLineStyle &) const = default;
};

} // namespace opv

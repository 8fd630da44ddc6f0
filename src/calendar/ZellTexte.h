#pragma once
// Items of text with small coloured marker boxes, laid out like the words of a justified paragraph
// (a date followed by the cyclic appointments of that date, each as a box in its colour and
// hatch followed by its name).
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPFont;
class TGPGraphicsPath;
class TMyGraphics;

using TGPColors = std::vector<ARGB>;
using TGPHatchStyles = std::vector<int32_t>;

class TMultiTextInfo
{
public:
    explicit TMultiTextInfo(const QString &Text)
        : FText(Text)
    {
    }

    // Text holds one marker, written "{{placeholder}}"; its box takes Color and Hatch.
    void AddText(const QString &Text, ARGB Color, int32_t Hatch);

    const QString &Text() const { return FText; }
    const TGPColors &Colors() const { return FColors; }
    const TGPHatchStyles &Hatches() const { return FHatches; }
    TGPPointF Pos;

private:
    QString FText;
    TGPColors FColors;
    TGPHatchStyles FHatches;
};

class TMultiTextInfos
{
public:
    void AddInfo(std::unique_ptr<TMultiTextInfo> Info) { FInfos.push_back(std::move(Info)); }
    int Count() const { return int(FInfos.size()); }
    TMultiTextInfo &Items(int Index) const { return *FInfos[size_t(Index)]; }

    // Places the items in OutRect from their widths, the gap after each and the line height;
    // returns the number of lines.
    int LayoutItems(const std::vector<float> &Breiten,
                    float Gap,
                    float LineHeight,
                    const TGPRectF &OutRect,
                    StringAlignment HorzJustify,
                    StringAlignment VertJustify);
    // A SpaceLen of 0 takes the width of "---" as the gap. With a path, the boxes and the last
    // text part of each item are added to it as well.
    void DrawText(TMyGraphics &Graphics,
                  const TGPFont *GPFont,
                  ARGB FontColor,
                  const TGPRectF &OutRect,
                  StringAlignment HorzJustify,
                  StringAlignment VertJustify,
                  float SpaceLen,
                  TGPGraphicsPath *Path);

    // An item's text cut at its markers: Teile has one more entry than Marken; Marken holds the
    // placeholders. Unclosed markers run to the end of the text.
    static void
    SplitMarkers(const QString &Text, std::vector<QString> &Teile, std::vector<QString> &Marken);

private:
    std::vector<std::unique_ptr<TMultiTextInfo>> FInfos;
};

} // namespace opv

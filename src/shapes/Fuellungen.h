#pragma once
// The fill of every area of a document: background fill, pattern (own motif fills or a stencil
// for the pattern fill), structure overlay, and a do-fill flag; with its stored forms old and new.
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Hatch.h"
#include "shapes/FillTypes.h"
#include "shapes/PatternTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QPainter;
class QRect;

namespace opv {

class TGPGraphicsPath;
class TMyGraphics;
class TReader;
class TStruktur;
class TWriter;

// Where the owner keeps the do-fill flag in the stream.
enum TFillReadType { frtNone, frtReadFirst, frtReadLast };

// How far an area's fill reaches under the outline line drawn along its path.
enum TLineAlignment { laCenter, laInner, laOuter };

class TFillInfo
{
public:
    // Empty: no fill, no pattern, the empty structure.
    TFillInfo(bool Fill, TFillReadType ReadType);
    TFillInfo(TReader &Reader, TFillReadType ReadType);
    // A deep copy.
    explicit TFillInfo(const TFillInfo &Source);
    TFillInfo(const TFillPicture &Bild, bool Fill, TFillReadType ReadType);
    TFillInfo(const TColorInfo &ColorInfo, bool Fill, TFillReadType ReadType);
    TFillInfo(const QString &MusterName, bool Fill, TFillReadType ReadType);
    TFillInfo(const THatchInfo &HatchInfo, bool Fill, TFillReadType ReadType);
    // One colour.
    TFillInfo(ARGB Color, bool Fill, TFillReadType ReadType);
    TFillInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill, TFillReadType ReadType);
    TFillInfo(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill, TFillReadType ReadType);
    ~TFillInfo();
    TFillInfo &operator=(const TFillInfo &) = delete;

    TFillBasic *FillBG() const { return FFillBG.get(); }
    TFillBasic *FillPF() const { return FFillPF.get(); }
    TPatternBasic *Pattern() const { return FPattern.get(); }
    bool DrawStructure() const { return FDrawStructure; }
    void SetDrawStructure(bool Value) { FDrawStructure = Value; }
    TStruktur *Structure() const { return FStructure; }
    void SetStructure(TStruktur *Value);
    bool DoFill() const { return FDoFill; }
    void SetDoFill(bool Value) { FDoFill = Value; }
    TFillReadType DoFillRead() const { return FDoFillRead; }

    // The fill takes Value over (nullptr stands for NoFill); the present fill is freed.
    void SetFillBG(TFillPtr Value);
    void SetFillPF(TFillPtr Value);
    // The fill keeps its own copy of Value (nullptr stands for NoPattern); the caller keeps Value.
    void SetPattern(const TPatternBasic *Value);

    void ChangeBGTo(TFillPtr NewFill);
    // A background of NewFill's kind takes over its values, any other is replaced by a copy.
    void ChangeBGTo(const TFillBasic &NewFill);
    void ChangeBGTo(TBlendFillType FillType, ARGB Color1, ARGB Color2);
    void ChangeBGToImage(const QString &Filename);
    void ChangePFTo(TFillPtr NewFill);
    void ChangePFTo(const TFillBasic &NewFill);
    void SetBGColor(ARGB Color);
    void SetPFColor(ARGB Color);

    void Reset(bool Fill);
    void Reset(ARGB Color, bool Fill);
    void Reset(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill);
    void Reset(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill);
    // nullptr empties the fill (do-fill off, flag first in the stream).
    void Copy(const TFillInfo *Source);
    // Exchanges every value with Other, the read type too; a blend held in place stays in place
    // (its values move), a blend on the heap keeps its identity and changes holder.
    void Swap(TFillInfo &Other);
    std::unique_ptr<TFillInfo> Clone() const;

    bool CanPatternFill() const;
    void RemoveImagePathInfos();
    // Marks the structure as used, so that the document stores that pool entry with the layout.
    void UpdateUsedStruktur();

    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen);
    void FillPath(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path);
    void FillPath(TMyGraphics *Graphics,
                  const TGPRectF &FillRect,
                  const TGPGraphicsPath *Path,
                  float LineWidth,
                  TLineAlignment LineAlignment);
    // The preview of a fill dialog in a paint box's client rectangle; a null fill shows the
    // picture for "no fill".
    static void FillPaintBox(TFillInfo *Fill, QPainter *Canvas, const QRect &ClientRect);

    void Write(TWriter &Writer) const;
    // Each read takes effect only when the whole form was read; a failing read leaves the fill
    // as it was.
    void Read(TReader &Reader);
    void Read(TReader &Reader, TFillReadType DoFillRead);
    // File versions 3 to 12.
    void ReadV12(TReader &Reader);
    void ReadV12(TReader &Reader, TFillReadType DoFillRead);
    // File versions below 3.
    void ReadV2(TReader &Reader);
    // The old form without picture settings.
    void ReadOhneBild(TReader &Reader);

private:
    void MakeEmpty();
    // The background becomes a blend of Info, held in place.
    void SetBlendBG(const TBlendInfo &Info);
    // The background becomes a copy of Source: a blend is held in place.
    void CopyBG(const TFillBasic &Source);

    // Blends are by far the most common background, and documents hold thousands of fills:
    // the background keeps one here rather than on the heap. Declared before FFillBG, which may
    // point to it, so that it outlives FFillBG.
    TFillBlending FBlendPlatz;
    TFillPtr FFillBG;
    TFillPtr FFillPF;
    TPatternPtr FPattern;
    bool FDrawStructure = false;
    TStruktur *FStructure = nullptr;
    bool FDoFill = false;
    TFillReadType FDoFillRead = frtNone;
};

// The list of texture files in the texture folder of the maker's web server, asked through the
// program-wide HTTP client of the online services, which hands in this request at start-up.
// It clears List and fills it in the server's order; false when the request fails.
using TTextureListRequest = std::function<bool(const QString &DirName, QStringList &List)>;
void SetTextureListRequest(TTextureListRequest Request);
// The texture packages the server offers (their descriptions, "<name>.txt") whose description
// the local fill folder does not hold yet, that is, not installed yet, by name
// without extension; false when none remain or the request failed. Only bare file names are
// taken from the server: a name with a folder separator or ".." is dropped.
bool GetNewTextures(QStringList &List);
// The server folder name, built at run time.
QString TextureServerFolder();

} // namespace opv

#pragma once
// The kinds of fill of one area: none, a picture, a blend, a texture of the texture pool, a
// hatch, and the outline line's fill that keeps a blend, a texture and a hatch side by side.
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Hatch.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace opv {

class TGPGraphics;
class TGPGraphicsPath;
class TGPTexture;
class TStruktur;
class TMyGraphics;
class TReader;
class TWriter;

// The ordinal is the tag a fill is written with.
enum TFillType : uint8_t { ftNone, ftImage, ftBlending, ftTexture, ftHatched };

// The fill kind of the older area fill forms, which numbered the kinds in another order.
TFillType FillTypeFromV12(int32_t Stored);

// The picture settings with their picture that a picture fill paints. They belong to the picture
// code of the page fields, which hands the fill model a maker at start-up; without one a picture
// fill holds no settings, paints nothing and cannot be read or written.
class TFillPicture
{
public:
    virtual ~TFillPicture() = default;

    virtual void _Read(TReader &Reader, int32_t Version, bool VignettenInfos) = 0;
    virtual void _Write(TWriter &Writer, bool VignettenInfos) const = 0;
    virtual void Assign(const TFillPicture &Source) = 0;
    virtual void LoadFromFile(const QString &Filename) = 0;
    virtual void
    Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Preview, bool ZeigeStreifen)
        = 0;
    virtual QString Pfad() const = 0;
    virtual void SetPfad(const QString &Value) = 0;
};

using TFillPictureMaker = std::function<std::unique_ptr<TFillPicture>(bool PicOwner)>;
// An empty maker takes the maker away again.
void SetFillPictureMaker(TFillPictureMaker Maker);
// nullptr while no maker is set.
std::unique_ptr<TFillPicture> MakeFillPicture(bool PicOwner);

// The fill model's use of the process-wide texture and structure pools (FillTypes_Pools.cpp).
// An identifier (hash and size) in a stream gives the pool's entry, or its empty entry, which
// paints nothing; without a pool the identifier is read all the same and no entry results.
// The empty entries themselves are the pools' EmptyTexture and EmptyStruktur.
TGPTexture *ReadTextureIdent(TReader &Reader);
void WriteTextureIdent(TWriter &Writer, const TGPTexture *Texture);
// The pool's entry of the name, or its empty texture.
TGPTexture *FindPoolTexture(const QString &Name);
QString TextureName(const TGPTexture *Texture);
void FillWithTexture(TGPTexture *Texture, TGPGraphics *Graphics, const TGPRectF &Rect, bool Kippen);
void FillPathWithTexture(TGPTexture *Texture,
                         TGPGraphics *Graphics,
                         const TGPGraphicsPath *Path,
                         bool Kippen);
TStruktur *ReadStructureIdent(TReader &Reader);
void WriteStructureIdent(TWriter &Writer, const TStruktur *Structure);
void FillWithStructure(TStruktur *Structure,
                       TGPGraphics *Graphics,
                       const TGPRectF &Rect,
                       bool Kippen);
void MarkStructureUsed(TStruktur *Structure);

class TFillBasic;

// Frees a fill unless it is the shared NoFill, which nobody frees. Inline: documents end and
// replace fills by the hundred thousand, most of them NoFill.
struct TFillDeleter
{
    inline void operator()(TFillBasic *Fill) const;
};
// A fill held by its owner; it may be NoFill, which it then only borrows.
using TFillPtr = std::unique_ptr<TFillBasic, TFillDeleter>;

// How an area is painted. The kinds are written with a leading tag and read back by Load.
class TFillBasic
{
public:
    explicit TFillBasic(TFillType FillBGType);
    virtual ~TFillBasic();
    TFillBasic(const TFillBasic &) = delete;
    TFillBasic &operator=(const TFillBasic &) = delete;

    // Reads a tag and the fill it announces; any tag but 1 to 4 gives NoFill and reads no more.
    static TFillPtr Load(TReader &Reader);
    // The fill a tag read already announces.
    static TFillPtr LoadKind(int32_t Tag, TReader &Reader);

    TFillType FillType() const { return FFillType; }

    // The kind's own values; the tag has been read already.
    virtual void Read(TReader &Reader);
    // An independent copy; NoFill gives itself.
    virtual TFillPtr Clone() const;
    // Takes over the values of a fill of the same kind; another kind changes nothing.
    virtual void Copy(const TFillBasic &Source);
    // Paints into a rectangle in sheet units; Streifen reaches picture fills only.
    virtual void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen);
    // Paints clipped to Path; the caller's clip is intact afterwards, also when painting fails.
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path);
    virtual bool SolidFill() const;
    // Forgets stored file paths.
    virtual void RemoveImagePathInfos();
    virtual void Write(TWriter &Writer) const;

protected:
    TFillType FFillType;

private:
    friend class TFillInfo;
    friend struct TFillDeleter;
    // Set for the blend an area fill holds in place of a heap block; its holder ends it.
    bool FImPlatz = false;
};

// The shared fill of kind ftNone that stands for no fill everywhere; made on first use and never
// freed, so that no holder can outlive it.
TFillBasic *MakeNoFill();
inline TFillBasic *NoFill()
{
    static TFillBasic *const noFill = MakeNoFill();
    return noFill;
}

inline void TFillDeleter::operator()(TFillBasic *Fill) const
{
    if (Fill != NoFill() && !Fill->FImPlatz)
        delete Fill;
}

class TFillImage : public TFillBasic
{
public:
    TFillImage();
    explicit TFillImage(TReader &Reader);
    explicit TFillImage(const TFillPicture &Bild);
    explicit TFillImage(const TFillBasic &Source);
    explicit TFillImage(const QString &Filename);

    // nullptr while the picture code has given no maker.
    TFillPicture *Bild() const { return FBild.get(); }
    void LoadFromFile(const QString &Filename);

    using TFillBasic::Fill;
    void Read(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    void RemoveImagePathInfos() override;
    void Write(TWriter &Writer) const override;

private:
    std::unique_ptr<TFillPicture> FBild;
};

class TFillBlending final : public TFillBasic
{
public:
    TFillBlending();
    explicit TFillBlending(TReader &Reader);
    explicit TFillBlending(const TColorInfo &ColorInfo);
    TFillBlending(TBlendFillType FillType, ARGB Color1, ARGB Color2);
    explicit TFillBlending(ARGB Color);
    explicit TFillBlending(const TFillBasic &Source);

    const TBlendInfo &BlendInfo() const { return FBlendInfo; }
    void SetBlendInfo(const TBlendInfo &Value) { FBlendInfo = Value; }
    // One plain colour: kind bfColor1 with both colours Color.
    void SetSolidColor(ARGB Color);
    void ReadV2(TReader &Reader);
    // The blend forms of file versions 3 to 12.
    void ReadV12(TReader &Reader);

    using TFillBasic::Fill;
    void Read(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    bool SolidFill() const override;
    void Write(TWriter &Writer) const override;

private:
    TBlendInfo FBlendInfo;
};

// A texture of the process-wide pool; the pool owns the texture, several fills share one entry.
class TFillTexture : public TFillBasic
{
public:
    TFillTexture();
    explicit TFillTexture(TReader &Reader);
    explicit TFillTexture(const QString &MusterName);
    explicit TFillTexture(const TFillBasic &Source);

    TGPTexture *Texture() const { return FTexture; }
    void SetTexture(TGPTexture *Value);
    QString MusterName() const;
    // A name other than the present one is looked up in the pool (the empty texture when the
    // pool lacks it); the present name keeps the present entry.
    void SetMusterName(const QString &Value);

    using TFillBasic::Fill;
    void Read(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    void Write(TWriter &Writer) const override;

private:
    TGPTexture *FTexture = nullptr;
};

class TFillHatch : public TFillBasic
{
public:
    TFillHatch();
    explicit TFillHatch(TReader &Reader);
    explicit TFillHatch(const THatchInfo &HatchInfo);
    TFillHatch(int32_t Style, ARGB ForeColor, ARGB BackColor);
    explicit TFillHatch(const TFillBasic &Source);

    const TGPHatchInfo &HatchInfo() const { return FHatchInfo; }
    void SetHatchInfo(const TGPHatchInfo &Value) { FHatchInfo = Value; }

    using TFillBasic::Fill;
    void Read(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    void Write(TWriter &Writer) const override;

private:
    TGPHatchInfo FHatchInfo;
};

// The fill of an outline line: a blend, a texture and a hatch kept side by side, of which the
// kind selects the one painted. Lines are copied with the copy constructor, not cloned.
class TFillLine : public TFillBasic
{
public:
    // A vertical gradient from opaque cyan to opaque blue, fill on.
    TFillLine();
    TFillLine(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool DoFill);
    explicit TFillLine(const TFillLine &Source);
    explicit TFillLine(TReader &Reader);

    void SetFillType(TFillType Value) { FFillType = Value; }
    bool DoFill() const { return FDoFill; }
    void SetDoFill(bool Value) { FDoFill = Value; }
    TFillBlending *FillBlending() const { return FFillBlending.get(); }
    TFillTexture *FillTexture() const { return FFillTexture.get(); }
    TFillHatch *FillHatch() const { return FFillHatch.get(); }

    using TFillBasic::Fill;
    void Read(TReader &Reader) override;
    // A copy of the line, so that a line never turns into NoFill when an owner clones it.
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    bool SolidFill() const override;
    void Write(TWriter &Writer) const override;

private:
    bool FDoFill = false;
    std::unique_ptr<TFillBlending> FFillBlending;
    std::unique_ptr<TFillTexture> FFillTexture;
    std::unique_ptr<TFillHatch> FFillHatch;
};

} // namespace opv

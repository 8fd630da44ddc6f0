#include "shapes/FillTypes.h"

#include "base/TypedStream.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

namespace opv {

// Without a pool (a tool or test that made none) an identifier is read all the same, so that the
// stream stays in step, and no entry results.
namespace {

void SkipPoolIdent(TReader &Reader)
{
    Reader.ReadInt64();
    Reader.ReadInt64();
}

void WritePoolIdent(TWriter &Writer, const TGPPoolPicture *Picture)
{
    if (Picture) {
        Picture->WriteIdent(Writer);
        return;
    }
    // The identifier the empty entry has.
    Writer.WriteInteger(int64_t(0));
    Writer.WriteInteger(int64_t(0));
}

} // namespace

TGPTexture *EmptyPoolTexture()
{
    return GPTextures() ? GPTextures()->Empty() : nullptr;
}

TGPTexture *FindPoolTexture(const QString &Name)
{
    return GPTextures() ? GPTextures()->FindTexture(Name) : nullptr;
}

TGPTexture *ReadTextureIdent(TReader &Reader)
{
    if (GPTextures())
        return GPTextures()->GetItem(Reader);
    SkipPoolIdent(Reader);
    return nullptr;
}

void WriteTextureIdent(TWriter &Writer, const TGPTexture *Texture)
{
    WritePoolIdent(Writer, Texture);
}

QString TextureName(const TGPTexture *Texture)
{
    return Texture ? Texture->Name : QString();
}

void FillWithTexture(TGPTexture *Texture, TGPGraphics *Graphics, const TGPRectF &Rect, bool Kippen)
{
    if (Texture && Texture != EmptyPoolTexture())
        Texture->Fill(Graphics, Rect, Kippen);
}

void FillPathWithTexture(TGPTexture *Texture,
                         TGPGraphics *Graphics,
                         const TGPGraphicsPath *Path,
                         bool Kippen)
{
    if (Texture && Texture != EmptyPoolTexture())
        Texture->Fill(Graphics, Path, Kippen);
}

TStruktur *EmptyPoolStructure()
{
    return Strukturen() ? Strukturen()->Empty() : nullptr;
}

TStruktur *ReadStructureIdent(TReader &Reader)
{
    if (Strukturen())
        return Strukturen()->GetItem(Reader);
    SkipPoolIdent(Reader);
    return nullptr;
}

void WriteStructureIdent(TWriter &Writer, const TStruktur *Structure)
{
    WritePoolIdent(Writer, Structure);
}

void FillWithStructure(TStruktur *Structure,
                       TGPGraphics *Graphics,
                       const TGPRectF &Rect,
                       bool Kippen)
{
    if (Structure)
        Structure->Fill(Graphics, Rect, Kippen);
}

void MarkStructureUsed(TStruktur *Structure)
{
    if (Structure)
        Structure->Used = true;
}

} // namespace opv

/*
 * Bridges the fills to the process-wide texture and structure pools, passing around borrowed
 * entries that it never frees. Reading asks the pool to turn an identifier into an entry; writing
 * puts the entry's identifier back. Each function accepts a missing pool or a null entry, so fills
 * can be read, written and painted without one.
 */
#include "shapes/FillTypes.h"

#include "base/TypedStream.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

namespace opv {

namespace {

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

TGPTexture *FindPoolTexture(const QString &Name)
{
    return GPTextures() ? GPTextures()->FindTexture(Name) : nullptr;
}

TGPTexture *ReadTextureIdent(TReader &Reader)
{
    if (GPTextures())
        return GPTextures()->GetItem(Reader);
    // Consumes the identifier although nothing can be looked up, so that the reader stands at the
    // value that follows.
    ReadPoolPictureIdent(Reader);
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
    // The empty texture is skipped here as well as null; FillWithStructure below tests for null
    // alone.
    if (Texture && Texture != EmptyTexture())
        Texture->Fill(Graphics, Rect, Kippen);
}

void FillPathWithTexture(TGPTexture *Texture,
                         TGPGraphics *Graphics,
                         const TGPGraphicsPath *Path,
                         bool Kippen)
{
    if (Texture && Texture != EmptyTexture())
        Texture->Fill(Graphics, Path, Kippen);
}

TStruktur *ReadStructureIdent(TReader &Reader)
{
    if (Strukturen())
        return Strukturen()->GetItem(Reader);
    ReadPoolPictureIdent(Reader);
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

/*
 * Implements the kinds of area fill (none, picture, blending, texture, hatch) and a line fill that
 * carries three of them at once. In a stream a fill is a kind number followed by its data: Write
 * puts out both, Load reads the number and LoadKind picks the class, whose Read takes only the
 * data. Copy takes over a source of the same kind and ignores others; Clone builds a new object
 * through it or, for lines, through the copy constructor. Picture fills depend on a maker
 * installed with SetFillPictureMaker before they are created.
 */
#include "shapes/FillTypes.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

namespace opv {

namespace {

TFillPictureMaker &FillPictureMakerSlot()
{
    // The local static is constructed on first use, so a maker can be installed even while other
    // files' statics are still being initialised.
    static TFillPictureMaker maker;
    return maker;
}

const char *const NoPictureCodeText
    = "Die Bildeinstellungen einer Bildfüllung können nicht verarbeitet werden, weil kein "
      "Bildmodul geladen ist.";

} // namespace

TFillType FillTypeFromV12(int32_t Stored)
{
    // The low seven bits alone decide: 0x83 gives 3 and so ftImage, the same as 0x03. Numbers
    // without a case, 0 included, become ftNone.
    switch (Stored & 0x7F) {
    case 1:
        return ftBlending;
    case 2:
        return ftTexture;
    case 3:
        return ftImage;
    case 4:
        return ftHatched;
    default:
        return ftNone;
    }
}

void SetFillPictureMaker(TFillPictureMaker Maker)
{
    FillPictureMakerSlot() = std::move(Maker);
}

// Without an installed maker the result is null, and a TFillImage made then stays without a
// picture even if a maker is set later.
std::unique_ptr<TFillPicture> MakeFillPicture(bool PicOwner)
{
    const TFillPictureMaker &maker = FillPictureMakerSlot();
    return maker ? maker(PicOwner) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// TFillBasic

TFillBasic::TFillBasic(TFillType FillBGType)
    : FFillType(FillBGType)
{
}

TFillBasic::~TFillBasic() = default;

TFillBasic *MakeNoFill()
{
    return new TFillBasic(ftNone);
}

TFillPtr TFillBasic::Load(TReader &Reader)
{
    return LoadKind(Reader.ReadInteger(), Reader);
}

TFillPtr TFillBasic::LoadKind(int32_t Tag, TReader &Reader)
{
    // Only the low byte names the kind. An unknown number yields no fill and reads nothing more,
    // so any data that followed it would still be in the stream.
    switch (Tag & 0xFF) {
    case ftImage:
        return TFillPtr(new TFillImage(Reader));
    case ftBlending:
        return TFillPtr(new TFillBlending(Reader));
    case ftTexture:
        return TFillPtr(new TFillTexture(Reader));
    case ftHatched:
        return TFillPtr(new TFillHatch(Reader));
    default:
        return TFillPtr(NoFill());
    }
}

void TFillBasic::Read(TReader &) { }

TFillPtr TFillBasic::Clone() const
{
    return TFillPtr(NoFill());
}

void TFillBasic::Copy(const TFillBasic &) { }

void TFillBasic::Fill(TMyGraphics *, const TGPRectF &, bool) { }

void TFillBasic::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path)
{
    // The keeper is made before the clip is set, so the state it holds is the one without the
    // path. Intersecting means the path can only narrow a clip that is already active. The drawing
    // itself is left to the rectangle version of the actual kind.
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(Path, CombineModeIntersect);
    Fill(Graphics, FillRect, false);
}

bool TFillBasic::SolidFill() const
{
    return false;
}

void TFillBasic::RemoveImagePathInfos() { }

void TFillBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FFillType));
}

// ---------------------------------------------------------------------------------------------
// TFillImage

TFillImage::TFillImage()
    : TFillBasic(ftImage)
    , FBild(MakeFillPicture(false))
{
}

TFillImage::TFillImage(TReader &Reader)
    : TFillImage()
{
    Read(Reader);
}

TFillImage::TFillImage(const TFillPicture &Bild)
    : TFillImage()
{
    if (FBild)
        FBild->Assign(Bild);
}

TFillImage::TFillImage(const TFillBasic &Source)
    : TFillImage()
{
    Copy(Source);
}

TFillImage::TFillImage(const QString &Filename)
    : TFillImage()
{
    LoadFromFile(Filename);
}

void TFillImage::LoadFromFile(const QString &Filename)
{
    if (FBild)
        FBild->LoadFromFile(Filename);
}

// Without a picture the data cannot be skipped, as its length is unknown here; returning quietly
// would make everything after it be misread, hence the exception. The file version goes along so
// that the picture can read the matching format.
void TFillImage::Read(TReader &Reader)
{
    if (!FBild)
        throw EReadError(QString::fromUtf8(NoPictureCodeText));
    FBild->_Read(Reader, LeseDateiVersion(), false);
}

TFillPtr TFillImage::Clone() const
{
    // The cast selects the constructor that takes a TFillBasic, which makes a picture of its own
    // and assigns the contents. Without it overload resolution would pick the copy constructor.
    return TFillPtr(new TFillImage(*static_cast<const TFillBasic *>(this)));
}

void TFillImage::Copy(const TFillBasic &Source)
{
    const auto *image = dynamic_cast<const TFillImage *>(&Source);
    // A source of another kind, the object itself or a missing picture on either side leaves this
    // fill unchanged.
    if (image && image != this && FBild && image->FBild)
        FBild->Assign(*image->FBild);
}

void TFillImage::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen)
{
    if (FBild)
        FBild->Paint(Graphics, FillRect, false, Streifen);
}

void TFillImage::RemoveImagePathInfos()
{
    if (FBild)
        FBild->SetPfad(QString());
}

void TFillImage::Write(TWriter &Writer) const
{
    // The check comes before the kind number is written, so a failure leaves no half-written fill
    // in the stream.
    if (!FBild)
        throw EWriteError(QString::fromUtf8(NoPictureCodeText));
    TFillBasic::Write(Writer);
    FBild->_Write(Writer, false);
}

// ---------------------------------------------------------------------------------------------
// TFillBlending

TFillBlending::TFillBlending()
    : TFillBasic(ftBlending)
{
}

TFillBlending::TFillBlending(TReader &Reader)
    : TFillBlending()
{
    Read(Reader);
}

TFillBlending::TFillBlending(const TColorInfo &ColorInfo)
    : TFillBlending()
{
    FBlendInfo.Copy(ColorInfo);
}

TFillBlending::TFillBlending(TBlendFillType FillType, ARGB Color1, ARGB Color2)
    : TFillBasic(ftBlending)
    , FBlendInfo(FillType, Color1, Color2)
{
}

// A solid colour is a blending of kind bfColor1 with the same colour in both places, which is what
// SolidFill recognises.
TFillBlending::TFillBlending(ARGB Color)
    : TFillBlending(bfColor1, Color, Color)
{
}

TFillBlending::TFillBlending(const TFillBasic &Source)
    : TFillBlending()
{
    Copy(Source);
}

void TFillBlending::SetSolidColor(ARGB Color)
{
    FBlendInfo = TBlendInfo(bfColor1, Color, Color);
}

void TFillBlending::ReadV2(TReader &Reader)
{
    FBlendInfo.ReadV2(Reader);
}

// Reads the blending data of older files, without a kind number: version 9 goes to ReadV3, version
// 10 to ReadV10.
void TFillBlending::ReadV12(TReader &Reader)
{
    if (LeseDateiVersion() < 10)
        FBlendInfo.ReadV3(Reader);
    else
        FBlendInfo.ReadV10(Reader);
}

void TFillBlending::Read(TReader &Reader)
{
    FBlendInfo.Read(Reader);
}

TFillPtr TFillBlending::Clone() const
{
    return TFillPtr(new TFillBlending(*static_cast<const TFillBasic *>(this)));
}

void TFillBlending::Copy(const TFillBasic &Source)
{
    if (const auto *blending = dynamic_cast<const TFillBlending *>(&Source))
        FBlendInfo.Copy(blending->FBlendInfo);
}

void TFillBlending::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    BlendFillRectInfo(Graphics, FillRect, FBlendInfo);
}

bool TFillBlending::SolidFill() const
{
    // The blending kind decides, not the colours: a bfVert blending between two equal colours does
    // not count as solid.
    return FBlendInfo.Fill == bfColor1 || FBlendInfo.Fill == bfColor2;
}

void TFillBlending::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    FBlendInfo.Write(Writer);
}

// ---------------------------------------------------------------------------------------------
// TFillTexture

TFillTexture::TFillTexture()
    : TFillBasic(ftTexture)
    , FTexture(EmptyTexture())
{
}

TFillTexture::TFillTexture(TReader &Reader)
    : TFillTexture()
{
    Read(Reader);
}

TFillTexture::TFillTexture(const QString &MusterName)
    : TFillBasic(ftTexture)
    , FTexture(FindPoolTexture(MusterName))
{
}

TFillTexture::TFillTexture(const TFillBasic &Source)
    : TFillTexture()
{
    Copy(Source);
}

void TFillTexture::SetTexture(TGPTexture *Value)
{
    // Null is replaced by the empty texture, so the drawing and writing code gets a texture object
    // after this call.
    FTexture = Value ? Value : EmptyTexture();
}

QString TFillTexture::MusterName() const
{
    return TextureName(FTexture);
}

void TFillTexture::SetMusterName(const QString &Value)
{
    // An unchanged name skips the search and keeps the present texture object.
    if (Value != MusterName())
        FTexture = FindPoolTexture(Value);
}

void TFillTexture::Read(TReader &Reader)
{
    FTexture = ReadTextureIdent(Reader);
}

TFillPtr TFillTexture::Clone() const
{
    return TFillPtr(new TFillTexture(*static_cast<const TFillBasic *>(this)));
}

void TFillTexture::Copy(const TFillBasic &Source)
{
    // Only the pointer is copied, so both fills then share one texture object; replacing the
    // texture in one does not affect the other.
    if (const auto *texture = dynamic_cast<const TFillTexture *>(&Source))
        FTexture = texture->FTexture;
}

void TFillTexture::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    FillWithTexture(FTexture, Graphics, FillRect, false);
}

void TFillTexture::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    WriteTextureIdent(Writer, FTexture);
}

// ---------------------------------------------------------------------------------------------
// TFillHatch

TFillHatch::TFillHatch()
    : TFillBasic(ftHatched)
{
}

TFillHatch::TFillHatch(TReader &Reader)
    : TFillHatch()
{
    Read(Reader);
}

// Alpha and colour are held separately in THatchInfo and are joined to one ARGB value each before
// the other constructor takes them.
TFillHatch::TFillHatch(const THatchInfo &HatchInfo)
    : TFillHatch(HatchInfo.hiHatchStyle,
                 AlphaColorToGPColor(HatchInfo.hiForeAlpha, HatchInfo.hiForeColor),
                 AlphaColorToGPColor(HatchInfo.hiBackAlpha, HatchInfo.hiBackColor))
{
}

TFillHatch::TFillHatch(int32_t Style, ARGB ForeColor, ARGB BackColor)
    : TFillBasic(ftHatched)
    , FHatchInfo(Style, ForeColor, BackColor)
{
}

TFillHatch::TFillHatch(const TFillBasic &Source)
    : TFillHatch()
{
    Copy(Source);
}

void TFillHatch::Read(TReader &Reader)
{
    FHatchInfo.ReadV13(Reader);
}

TFillPtr TFillHatch::Clone() const
{
    return TFillPtr(new TFillHatch(*static_cast<const TFillBasic *>(this)));
}

void TFillHatch::Copy(const TFillBasic &Source)
{
    if (const auto *hatch = dynamic_cast<const TFillHatch *>(&Source))
        FHatchInfo.Copy(hatch->FHatchInfo);
}

void TFillHatch::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    FillRectHatchInfo(Graphics, FillRect, FHatchInfo, false, false);
}

void TFillHatch::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    FHatchInfo.Write(Writer);
}

// ---------------------------------------------------------------------------------------------
// TFillLine

TFillLine::TFillLine()
    : TFillLine(bfVert, 0xFF00FFFFu, 0xFF0000FFu, true)
{
}

// All three fills are created whatever the active kind, so switching FFillType needs no new object
// and the settings of the other kinds are kept.
TFillLine::TFillLine(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool DoFill)
    : TFillBasic(ftBlending)
    , FDoFill(DoFill)
    , FFillBlending(std::make_unique<TFillBlending>(FillType, Color1, Color2))
    , FFillTexture(std::make_unique<TFillTexture>())
    , FFillHatch(std::make_unique<TFillHatch>())
{
}

// The casts lead to the constructors that copy through Copy, so the new line owns three separate
// fills and shares none with Source.
TFillLine::TFillLine(const TFillLine &Source)
    : TFillBasic(Source.FFillType)
    , FDoFill(Source.FDoFill)
    , FFillBlending(
          std::make_unique<TFillBlending>(static_cast<const TFillBasic &>(*Source.FFillBlending)))
    , FFillTexture(
          std::make_unique<TFillTexture>(static_cast<const TFillBasic &>(*Source.FFillTexture)))
    , FFillHatch(std::make_unique<TFillHatch>(static_cast<const TFillBasic &>(*Source.FFillHatch)))
{
}

TFillLine::TFillLine(TReader &Reader)
    : TFillBasic(ftNone)
    , FFillBlending(std::make_unique<TFillBlending>())
    , FFillTexture(std::make_unique<TFillTexture>())
    , FFillHatch(std::make_unique<TFillHatch>())
{
    Read(Reader);
}

// The order is fixed: active kind, fill switch, then blending, texture and hatch, each with its
// own kind number for Load.
void TFillLine::Read(TReader &Reader)
{
    // Everything is read before anything is taken over, so a failing read leaves the line as
    // it was. A place that holds another kind than its own keeps a default fill of its kind:
    // the stream stays in step, and the line always owns its three fills.
    const auto fillType = TFillType(Reader.ReadInteger() & 0xFF);
    const bool doFill = Reader.ReadBoolean();
    TFillPtr blending = Load(Reader);
    TFillPtr texture = Load(Reader);
    TFillPtr hatch = Load(Reader);
    FFillType = fillType;
    FDoFill = doFill;
    // LoadKind returns a TFillBlending for this kind number, which makes the static_cast valid;
    // release hands the ownership over to the member. The same holds for the two checks below.
    if (blending->FillType() == ftBlending)
        FFillBlending.reset(static_cast<TFillBlending *>(blending.release()));
    else
        FFillBlending = std::make_unique<TFillBlending>();
    if (texture->FillType() == ftTexture)
        FFillTexture.reset(static_cast<TFillTexture *>(texture.release()));
    else
        FFillTexture = std::make_unique<TFillTexture>();
    if (hatch->FillType() == ftHatched)
        FFillHatch.reset(static_cast<TFillHatch *>(hatch.release()));
    else
        FFillHatch = std::make_unique<TFillHatch>();
}

TFillPtr TFillLine::Clone() const
{
    return TFillPtr(new TFillLine(*this));
}

void TFillLine::Copy(const TFillBasic &Source)
{
    const auto *line = dynamic_cast<const TFillLine *>(&Source);
    if (!line || line == this)
        return;
    FFillType = line->FFillType;
    FDoFill = line->FDoFill;
    // Each call meets a source of its own kind, so all three settings are taken over, not just the
    // active one.
    FFillBlending->Copy(*line->FFillBlending);
    FFillTexture->Copy(*line->FFillTexture);
    FFillHatch->Copy(*line->FFillHatch);
}

void TFillLine::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    // A line that is switched off draws nothing but keeps its settings. Active kinds without a
    // case, ftImage for example, draw nothing either.
    if (!FDoFill)
        return;
    switch (FFillType) {
    case ftBlending:
        FFillBlending->Fill(Graphics, FillRect, false);
        break;
    case ftTexture:
        FFillTexture->Fill(Graphics, FillRect, false);
        break;
    case ftHatched:
        FFillHatch->Fill(Graphics, FillRect, false);
        break;
    default:
        break;
    }
}

bool TFillLine::SolidFill() const
{
    // The inactive blending may well be solid, so the active kind is tested first. FDoFill plays
    // no part in the answer.
    return FFillType == ftBlending && FFillBlending->SolidFill();
}

// Must match the order in Read. The first number is the active kind and does not mark a line, so
// Load would take this stream for a plain fill; it has to be read back by TFillLine itself.
void TFillLine::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FFillType));
    Writer.WriteBoolean(FDoFill);
    FFillBlending->Write(Writer);
    FFillTexture->Write(Writer);
    FFillHatch->Write(Writer);
}

} // namespace opv

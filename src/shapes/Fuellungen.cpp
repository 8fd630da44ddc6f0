/*
 * Holds the layers of one area and paints them in a fixed order: background, pattern with its own
 * fill, then structure. A blend background set by value lives in the member FBlendPlatz, to which
 * FFillBG then points without owning it; other backgrounds are heap objects or the shared NoFill.
 * Setters and copying keep that arrangement by going through SetBlendBG or the slot helpers. Write
 * and Read must agree on the order of the layers and on where the fill switch stands in the
 * stream. The readers gather a record in locals before they change the object.
 */
#include "shapes/Fuellungen.h"

#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/FloatText.h"
#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"

#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <array>
#include <cmath>
#include <type_traits>

namespace opv {

namespace {

// A function-local static is built on first use, so a request can be stored at start-up whatever
// the order in which other files initialise their statics.
TTextureListRequest &TextureListRequestSlot()
{
    static TTextureListRequest request;
    return request;
}

// The name is appended to a local folder, so it has to be one plain file name: "holz.dat" passes,
// while "", "a/b", "a\b" and "a..b" do not.
bool IsBareFileName(const QString &Name)
{
    return !Name.isEmpty() && !Name.contains(QLatin1Char('/')) && !Name.contains(QLatin1Char('\\'))
        && !Name.contains(QLatin1String("..")) && !Name.contains(QChar(0));
}

// The background fill the older forms describe by a kind and one record of each kind; without
// picture settings a picture kind gives NoFill.
TFillPtr OldFormFillBG(TFillType Kind,
                       const TColorInfo &ColorInfo,
                       const QString &MusterName,
                       const THatchInfo &HatchInfo,
                       const TFillPicture *Bild)
{
    // Only the record that belongs to Kind is used; the caller has read the others merely because
    // the form stores them.
    switch (Kind) {
    case ftImage:
        return Bild ? TFillPtr(new TFillImage(*Bild)) : TFillPtr(NoFill());
    case ftBlending:
        return TFillPtr(new TFillBlending(ColorInfo));
    case ftTexture:
        return TFillPtr(new TFillTexture(MusterName));
    case ftHatched:
        return TFillPtr(new TFillHatch(HatchInfo));
    default:
        return TFillPtr(NoFill());
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TFillInfo::TFillInfo(bool Fill, TFillReadType ReadType)
    : FFillBG(NoFill())
    , FFillPF(NoFill())
    , FPattern(NoPattern())
    , FStructure(EmptyStruktur())
    , FDoFill(Fill)
    , FDoFillRead(ReadType)
{
    // Must be set before FFillBG can point to this member, since the deleter would otherwise call
    // delete on part of this object.
    FBlendPlatz.FImPlatz = true;
}

// Starts with the switch off, which is what remains when ReadType makes Read take no switch from
// the stream.
TFillInfo::TFillInfo(TReader &Reader, TFillReadType ReadType)
    : TFillInfo(false, ReadType)
{
    Read(Reader, ReadType);
}

// The background is not cloned in the initialiser list, because a blend belongs in this object's
// own FBlendPlatz; CopyBG does that once the place is marked. The structure is a pool entry and is
// shared by pointer.
TFillInfo::TFillInfo(const TFillInfo &Source)
    : FFillBG(NoFill())
    , FFillPF(Source.FFillPF->Clone())
    , FPattern(Source.FPattern->Clone())
    , FDrawStructure(Source.FDrawStructure)
    , FStructure(Source.FStructure)
    , FDoFill(Source.FDoFill)
    , FDoFillRead(Source.FDoFillRead)
{
    FBlendPlatz.FImPlatz = true;
    CopyBG(*Source.FFillBG);
}

TFillInfo::TFillInfo(const TFillPicture &Bild, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    FFillBG.reset(new TFillImage(Bild));
}

TFillInfo::TFillInfo(const TColorInfo &ColorInfo, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    TBlendInfo blend;
    blend.Copy(ColorInfo);
    SetBlendBG(blend);
}

TFillInfo::TFillInfo(const QString &MusterName, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    FFillBG.reset(new TFillTexture(MusterName));
}

TFillInfo::TFillInfo(const THatchInfo &HatchInfo, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    FFillBG.reset(new TFillHatch(HatchInfo));
}

TFillInfo::TFillInfo(ARGB Color, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    SetBlendBG(TBlendInfo(bfColor1, Color, Color));
}

TFillInfo::TFillInfo(
    TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    SetBlendBG(TBlendInfo(FillType, Color1, Color2));
}

TFillInfo::TFillInfo(
    int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill, TFillReadType ReadType)
    : TFillInfo(Fill, ReadType)
{
    FFillBG.reset(new TFillHatch(Style, ForeColor, BackColor));
}

// Members end in reverse order of declaration, and the deleter of FFillBG reads FImPlatz of the
// fill it is given. FBlendPlatz therefore has to be declared ahead of FFillBG so that it is still
// alive then.
TFillInfo::~TFillInfo() = default;

// ---------------------------------------------------------------------------------------------
// Changing the layers

void TFillInfo::SetStructure(TStruktur *Value)
{
    FStructure = Value ? Value : EmptyStruktur();
}

// The background and the pattern fill are two slots that change by the same rules.
namespace {

// Takes ownership of Value. Null turns into NoFill, so a slot always holds an object and painting,
// copying and writing need no test.
void SetFillSlot(TFillPtr &slot, TFillPtr Value)
{
    if (!Value)
        Value.reset(NoFill());
    if (Value.get() == slot.get()) {
        // The slot already holds it: giving it up here keeps it from being freed twice.
        (void)Value.release();
        return;
    }
    slot = std::move(Value);
}

// A fill of the same kind takes over the new values in place; another kind replaces it.
void ChangeFillSlotTo(TFillPtr &slot, const TFillBasic &NewFill)
{
    // Also covers NoFill given to a slot that already holds NoFill.
    if (&NewFill == slot.get())
        return;
    // NoFill is shared by all holders, so nothing may be copied into it. With a hatch in the slot,
    // a new hatch keeps the object and its address, whereas a texture replaces it by a clone.
    if (slot.get() != NoFill() && slot->FillType() == NewFill.FillType())
        slot->Copy(NewFill);
    else
        SetFillSlot(slot, NewFill.Clone());
}

// The fill as a blend, or nullptr. The kind is asked first: most fills met here are empty, and
// a cast costs more.
template<typename Fill> auto AsBlending(Fill *fill)
{
    using Blending = std::conditional_t<std::is_const_v<Fill>, const TFillBlending, TFillBlending>;
    // The kind alone is no proof: a TFillLine can carry ftBlending without being a TFillBlending.
    // The cast then gives nullptr and callers treat it like any other fill.
    return fill->FillType() == ftBlending ? dynamic_cast<Blending *>(fill) : nullptr;
}

} // namespace

void TFillInfo::SetBlendBG(const TBlendInfo &Info)
{
    // A blend background, in place or not, takes the values itself and stays the same object.
    auto *blending = FFillBG.get() == &FBlendPlatz ? &FBlendPlatz : AsBlending(FFillBG.get());
    // With another kind or NoFill in the slot, the built-in place takes over and reset ends the
    // old fill. A blend that came in on the heap is kept and written to instead.
    if (!blending) {
        blending = &FBlendPlatz;
        FFillBG.reset(&FBlendPlatz);
    }
    blending->SetBlendInfo(Info);
}

void TFillInfo::Swap(TFillInfo &Other)
{
    if (&Other == this)
        return;
    // Both answers are needed before the pointers cross, because afterwards each slot may point
    // into the other object.
    const bool hierImPlatz = FFillBG.get() == &FBlendPlatz;
    const bool dortImPlatz = Other.FFillBG.get() == &Other.FBlendPlatz;
    // The values of the two places are exchanged even if one is idle; what an idle place holds has
    // no effect until SetBlendBG fills it.
    const TBlendInfo blend = FBlendPlatz.BlendInfo();
    FBlendPlatz.SetBlendInfo(Other.FBlendPlatz.BlendInfo());
    Other.FBlendPlatz.SetBlendInfo(blend);
    FFillBG.swap(Other.FFillBG);
    // Each holder's own place goes back to it: only the values crossed over.
    if (hierImPlatz) {
        (void)Other.FFillBG.release();
        // Say this object has a blend in place and Other a hatch. After the pointer swap this one
        // owns the hatch and Other points to our FBlendPlatz; that pointer is dropped and replaced
        // by Other's own place, which already has our values.
        Other.FFillBG.reset(&Other.FBlendPlatz);
    }
    if (dortImPlatz) {
        (void)FFillBG.release();
        FFillBG.reset(&FBlendPlatz);
    }
    FFillPF.swap(Other.FFillPF);
    FPattern.swap(Other.FPattern);
    std::swap(FDrawStructure, Other.FDrawStructure);
    std::swap(FStructure, Other.FStructure);
    std::swap(FDoFill, Other.FDoFill);
    // The position of the switch in the stream travels with the contents, so a later Write follows
    // the exchanged setting.
    std::swap(FDoFillRead, Other.FDoFillRead);
}

// Carries a blend over by value, without a heap block, and clones the rest. An independent
// background results either way, except that NoFill stays shared.
void TFillInfo::CopyBG(const TFillBasic &Source)
{
    if (const TFillBlending *blending = AsBlending(&Source))
        SetBlendBG(blending->BlendInfo());
    else
        SetFillBG(Source.Clone());
}

void TFillInfo::SetFillBG(TFillPtr Value)
{
    SetFillSlot(FFillBG, std::move(Value));
}

void TFillInfo::SetFillPF(TFillPtr Value)
{
    SetFillSlot(FFillPF, std::move(Value));
}

// Clones Value, so the caller keeps its own pattern; null stands for NoPattern.
void TFillInfo::SetPattern(const TPatternBasic *Value)
{
    if (!Value)
        Value = NoPattern();
    if (Value == FPattern.get())
        return;
    FPattern = Value->Clone();
}

// Takes the given object itself, so a blend passed this way stays on the heap. The overload below
// copies values and leaves NewFill with the caller.
void TFillInfo::ChangeBGTo(TFillPtr NewFill)
{
    SetFillBG(std::move(NewFill));
}

void TFillInfo::ChangeBGTo(const TFillBasic &NewFill)
{
    if (const TFillBlending *blending = AsBlending(&NewFill))
        SetBlendBG(blending->BlendInfo());
    else
        ChangeFillSlotTo(FFillBG, NewFill);
}

void TFillInfo::ChangeBGTo(TBlendFillType FillType, ARGB Color1, ARGB Color2)
{
    SetBlendBG(TBlendInfo(FillType, Color1, Color2));
}

void TFillInfo::ChangeBGToImage(const QString &Filename)
{
    // An existing picture fill loads the new file itself, so pointers to it stay valid.
    if (auto *image = dynamic_cast<TFillImage *>(FFillBG.get()))
        image->LoadFromFile(Filename);
    else
        SetFillBG(TFillPtr(new TFillImage(Filename)));
}

void TFillInfo::ChangePFTo(TFillPtr NewFill)
{
    SetFillPF(std::move(NewFill));
}

void TFillInfo::ChangePFTo(const TFillBasic &NewFill)
{
    ChangeFillSlotTo(FFillPF, NewFill);
}

void TFillInfo::SetBGColor(ARGB Color)
{
    SetBlendBG(TBlendInfo(bfColor1, Color, Color));
}

void TFillInfo::SetPFColor(ARGB Color)
{
    // FBlendPlatz serves the background only; a blend for the pattern is a heap object of its own.
    if (TFillBlending *blending = AsBlending(FFillPF.get()))
        blending->SetSolidColor(Color);
    else
        SetFillPF(TFillPtr(new TFillBlending(Color)));
}

// Empties the layers but leaves FDoFill and FDoFillRead to the caller. A blend in place is only
// let go, not destroyed, and its place can be used again.
void TFillInfo::MakeEmpty()
{
    FStructure = EmptyStruktur();
    FDrawStructure = false;
    FPattern.reset(NoPattern());
    FFillPF.reset(NoFill());
    FFillBG.reset(NoFill());
}

void TFillInfo::Reset(bool Fill)
{
    // FDoFillRead survives a reset, so the object keeps its stream form.
    MakeEmpty();
    FDoFill = Fill;
}

void TFillInfo::Reset(ARGB Color, bool Fill)
{
    Reset(Fill);
    SetBlendBG(TBlendInfo(bfColor1, Color, Color));
}

void TFillInfo::Reset(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill)
{
    Reset(Fill);
    SetBlendBG(TBlendInfo(FillType, Color1, Color2));
}

void TFillInfo::Reset(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill)
{
    Reset(Fill);
    FFillBG.reset(new TFillHatch(Style, ForeColor, BackColor));
}

void TFillInfo::Copy(const TFillInfo *Source)
{
    // A null source gives an empty fill that is switched off and writes its switch first, whatever
    // the setting was before.
    if (!Source) {
        MakeEmpty();
        FDoFill = false;
        FDoFillRead = frtReadFirst;
        return;
    }
    if (Source == this)
        return;
    CopyBG(*Source->FFillBG);
    SetFillPF(Source->FFillPF->Clone());
    SetPattern(Source->FPattern.get());
    FDrawStructure = Source->FDrawStructure;
    FStructure = Source->FStructure;
    FDoFill = Source->FDoFill;
    FDoFillRead = Source->FDoFillRead;
}

std::unique_ptr<TFillInfo> TFillInfo::Clone() const
{
    return std::make_unique<TFillInfo>(*this);
}

bool TFillInfo::CanPatternFill() const
{
    return FPattern->CanPatternFill();
}

void TFillInfo::RemoveImagePathInfos()
{
    FFillBG->RemoveImagePathInfos();
    FFillPF->RemoveImagePathInfos();
}

void TFillInfo::UpdateUsedStruktur()
{
    // A structure counts as used only if Fill would paint it, which takes both switches.
    if (FDoFill && FDrawStructure)
        MarkStructureUsed(FStructure);
}

// ---------------------------------------------------------------------------------------------
// Painting

void TFillInfo::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen)
{
    if (!FDoFill)
        return;
    // The state is kept before the clip is narrowed, so that the narrowing ends with this call.
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->IntersectClip(FillRect);
    FFillBG->Fill(Graphics, FillRect, Streifen);
    // The pattern gets its own fill only if it can use one and one is set; otherwise it draws by
    // its own means.
    if (FPattern->CanPatternFill() && FFillPF->FillType() != ftNone)
        FPattern->Draw(Graphics, FillRect, FFillPF.get());
    else
        FPattern->Draw(Graphics, FillRect);
    // Comes last so that the structure lies over both background and pattern.
    if (FDrawStructure)
        FillWithStructure(FStructure, Graphics, FillRect, false);
}

void TFillInfo::FillPath(TMyGraphics *Graphics,
                         const TGPRectF &FillRect,
                         const TGPGraphicsPath *Path)
{
    TGPGraphicsStateKeeper keeper(*Graphics);
    // Narrows the caller's clip to the path; Fill then cuts it down further to FillRect, so both
    // limits apply.
    Graphics->SetClip(Path, CombineModeIntersect);
    Fill(Graphics, FillRect, false);
}

// Fits the painted area to the outline: laCenter fills up to the path itself, laInner adds the
// band the line covers, and any other alignment takes that band away.
void TFillInfo::FillPath(TMyGraphics *Graphics,
                         const TGPRectF &FillRect,
                         const TGPGraphicsPath *Path,
                         float LineWidth,
                         TLineAlignment LineAlignment)
{
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(Path, CombineModeIntersect);
    TGPRectF rect = FillRect;
    if (LineAlignment != laCenter) {
        // Widen changes the path it is called on into the outline of the stroke, so it works on a
        // copy and the caller's path stays as it was.
        std::unique_ptr<TGPGraphicsPath> band
            = const_cast<TGPGraphicsPath *>(Path)->Clone(); // Clone only reads the path
        TGPPen *pen = SharedPen();
        pen->SetWidth(LineWidth);
        band->Widen(pen, nullptr, 0.25f);
        // The band reaches half a line width to each side of the path. With LineWidth 4, h is 2
        // and a rectangle 10, 10, 100, 50 becomes 8, 8, 104, 54 for laInner and 12, 12, 96, 46
        // otherwise. The rectangle must follow the clip, because Fill clips to it as well.
        const float h = LineWidth / 2;
        if (LineAlignment == laInner) {
            Graphics->SetClip(band.get(), CombineModeUnion);
            rect = TGPRectF {rect.X - h, rect.Y - h, rect.Width + 2 * h, rect.Height + 2 * h};
        } else {
            Graphics->SetClip(band.get(), CombineModeExclude);
            rect = TGPRectF {rect.X + h, rect.Y + h, rect.Width - 2 * h, rect.Height - 2 * h};
        }
    }
    Fill(Graphics, rect, false);
}

void TFillInfo::FillPaintBox(TFillInfo *Fill, QPainter *Canvas, const QRect &ClientRect)
{
    if (Fill) {
        constexpr float PreviewScale = 0.4f;
        TMyGraphics graphics(Canvas, false, true);
        graphics.SetFaktor(PreviewScale);
        graphics.SetPageScale(PreviewScale);
        // The size is divided by the scale so that the scaled drawing covers the box.
        // QRect::right() is the last pixel inside, hence the added 1: a box from 0 to 199 gives
        // 200 / 0.4 = 500 units, which are drawn 200 pixels wide.
        const TGPRectF rect {
            float(ClientRect.left()), float(ClientRect.top()),
            float(std::nearbyint((ClientRect.right() + 1) / PreviewScale)) - ClientRect.left(),
            float(std::nearbyint((ClientRect.bottom() + 1) / PreviewScale)) - ClientRect.top()};
        // The checkers come first and show through transparent colours; they are all one sees if
        // the fill is switched off.
        graphics.FillRectangle(SharedCheckerBrush(), rect);
        Fill->Fill(&graphics, rect, false);
        graphics.Flush();
        return;
    }
    Canvas->save();
    Canvas->fillRect(ClientRect, Qt::white);
    // Smaller boxes get the text without the cross.
    if (ClientRect.width() > 250 && ClientRect.height() > 50) {
        Canvas->setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 5));
        Canvas->drawLine(ClientRect.topLeft(), ClientRect.bottomRight());
        Canvas->drawLine(ClientRect.bottomLeft(), ClientRect.topRight());
    }
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
    Canvas->drawText(ClientRect, Qt::AlignCenter | Qt::TextSingleLine,
                     QStringLiteral("Kein Füllung"));
    Canvas->restore();
}

// ---------------------------------------------------------------------------------------------
// Streams

void TFillInfo::Write(TWriter &Writer) const
{
    // The switch goes first or last according to FDoFillRead, and for any other setting it is not
    // written. Whoever reads the data has to use the same setting, since nothing in the stream
    // marks the position.
    if (FDoFillRead == frtReadFirst)
        Writer.WriteBoolean(FDoFill);
    Writer.WriteBoolean(FDrawStructure);
    FFillBG->Write(Writer);
    FFillPF->Write(Writer);
    FPattern->Write(Writer);
    WriteStructureIdent(Writer, FStructure);
    if (FDoFillRead == frtReadLast)
        Writer.WriteBoolean(FDoFill);
}

void TFillInfo::Read(TReader &Reader)
{
    Read(Reader, FDoFillRead);
}

// DoFillRead applies to this call only; FDoFillRead stays and still decides how Write works.
void TFillInfo::Read(TReader &Reader, TFillReadType DoFillRead)
{
    // The present value remains if the stream carries no switch.
    bool doFill = FDoFill;
    if (DoFillRead == frtReadFirst)
        doFill = Reader.ReadBoolean();
    const bool drawStructure = Reader.ReadBoolean();
    // A blend background is read into a value and goes in place when all is read.
    const int32_t bgTag = Reader.ReadInteger();
    // Only the low byte names the kind, so a tag of 0x102 gives 2, which is ftBlending. LoadKind
    // receives the whole tag.
    const bool bgBlend = (bgTag & 0xFF) == ftBlending;
    TBlendInfo blendBG;
    TFillPtr fillBG;
    if (bgBlend)
        blendBG.Read(Reader);
    else
        fillBG = TFillBasic::LoadKind(bgTag, Reader);
    TFillPtr fillPF = TFillBasic::Load(Reader);
    TPatternPtr pattern = TPatternBasic::Load(Reader);
    TStruktur *structure = ReadStructureIdent(Reader);
    if (DoFillRead == frtReadLast)
        doFill = Reader.ReadBoolean();
    // Everything has been read by now. An exception from one of the reads above leaves the layers
    // and the switch as they were.
    FDoFill = doFill;
    FDrawStructure = drawStructure;
    if (bgBlend)
        SetBlendBG(blendBG);
    else
        FFillBG = std::move(fillBG);
    FFillPF = std::move(fillPF);
    FPattern = std::move(pattern);
    // Without a pool no entry results, and the empty one stands in.
    FStructure = structure ? structure : EmptyStruktur();
}

void TFillInfo::ReadV12(TReader &Reader)
{
    ReadV12(Reader, FDoFillRead);
}

// Reads the form that stores a record for every kind and names the one in force. Pattern, pattern
// fill and structure are not part of it and keep their values.
void TFillInfo::ReadV12(TReader &Reader, TFillReadType DoFillRead)
{
    const int32_t version = LeseDateiVersion();
    bool doFill = FDoFill;
    if (DoFillRead == frtReadFirst)
        doFill = Reader.ReadBoolean();
    const TFillType kind = FillTypeFromV12(Reader.ReadInteger());
    const TColorInfo colorInfo = version < 10 ? ReadColorInfoV3(Reader) : ReadColorInfoV10(Reader);
    const QString musterName = Reader.ReadString();
    THatchInfo hatchInfo;
    // Versions below 10 have no hatch record here; hatchInfo then keeps its initial values.
    if (version >= 10)
        ReadHatchInfo(Reader, hatchInfo);
    // The picture settings are stored for every kind, even a plain blend. Without a maker they
    // cannot be passed over, so reading stops with an error instead of continuing at the wrong
    // position.
    std::unique_ptr<TFillPicture> bild = MakeFillPicture(false);
    if (!bild)
        throw EReadError(QStringLiteral("Die Bildeinstellungen einer Füllung können nicht "
                                        "gelesen werden, weil kein Bildmodul geladen ist."));
    bild->_Read(Reader, version, false);
    TFillPtr fillBG = OldFormFillBG(kind, colorInfo, musterName, hatchInfo, bild.get());
    if (DoFillRead == frtReadLast)
        doFill = Reader.ReadBoolean();
    FDoFill = doFill;
    FFillBG = std::move(fillBG);
}

// This form knows nothing but a blend; the switch and the other layers stay unchanged.
void TFillInfo::ReadV2(TReader &Reader)
{
    const TColorInfo colorInfo = ReadColorInfoV2(Reader);
    FFillBG.reset(new TFillBlending(colorInfo));
}

// Differs from ReadV12 in its order: the hatch record is read in every version and stands before
// the texture name, and no picture settings follow.
void TFillInfo::ReadOhneBild(TReader &Reader)
{
    const int32_t version = LeseDateiVersion();
    const TFillType kind = FillTypeFromV12(Reader.ReadInteger());
    TColorInfo colorInfo = version < 10 ? ReadColorInfoV3(Reader) : ReadColorInfoV10(Reader);
    // This form counts only the low byte of the blend kind.
    colorInfo.ciFill = TBlendFillType(colorInfo.ciFill & 0xFF);
    THatchInfo hatchInfo;
    ReadHatchInfo(Reader, hatchInfo);
    const QString musterName = Reader.ReadString();
    FFillBG = OldFormFillBG(kind, colorInfo, musterName, hatchInfo, nullptr);
    // The stream has no switch of its own here, so the kind decides. A picture kind leaves it on
    // although the background is NoFill.
    FDoFill = kind != ftNone;
}

// ---------------------------------------------------------------------------------------------
// New textures on the maker's web server

void SetTextureListRequest(TTextureListRequest Request)
{
    // An empty request takes the present one away, after which GetNewTextures gives false.
    TextureListRequestSlot() = std::move(Request);
}

QString TextureServerFolder()
{
    // "texturen"
    static constexpr std::array<float, 8> folder {116, 101, 120, 116, 117, 114, 101, 110};
    return TextFromFloats(folder);
}

// Asks for the server's list and reduces it to names not yet installed, without their extension.
// List is meaningful only if the result is true; a missing request, a failed one, an exception and
// an empty remainder all give false.
bool GetNewTextures(QStringList &List)
{
    try {
        const TTextureListRequest &request = TextureListRequestSlot();
        if (!request || !request(TextureServerFolder(), List))
            return false;
        // An installed package leaves its description in the fill folder.
        const QString localFolder = TexturesFolder();
        // Runs backwards because removeAt shifts the later entries: removing index 1 of 3 moves
        // the old index 2, which has been handled already.
        for (qsizetype i = List.size() - 1; i >= 0; --i) {
            const QString name = List.at(i);
            // The lookup needs the full name, so the extension is cut off only for entries that
            // stay.
            if (!IsBareFileName(name) || QFileInfo::exists(localFolder + name))
                List.removeAt(i);
            else
                List[i] = FileNameWithoutExt(name);
        }
        return !List.isEmpty();
    } catch (...) {
        return false;
    }
}

} // namespace opv

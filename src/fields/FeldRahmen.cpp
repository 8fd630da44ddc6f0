/*
 * Stores, loads, copies and paints a field that draws a decorative frame with an inner fill and a
 * picture. The frame kind decides which group of values goes to the stream and which painter runs,
 * while the groups of the other kinds stay in memory. Loading fills a clone first, through a
 * current or an older record form, and then goes through the same copy routine as cloning.
 * Painting first shrinks the outer rectangle, optionally round the picture, then turns the
 * graphics and hands that rectangle to the painter of the kind. Writer and reader share no
 * description of the record, so each pair must be changed together and in the same order.
 */
#include "fields/FeldRahmen.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "controls/GPMusterBox.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/PrintFonts.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Hatch.h"
#include "pictures/OPV_Bilder.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

namespace {

// The draft view's name text, as every field draws its name.
constexpr ARGB RahmenEntwurfTextFarbe = 0xFF0000FFu;
// The size is used with UnitWorld in Paint, so the text follows the transformation of the graphics
// and is not a point size.
constexpr float RahmenEntwurfSchrift = 12;

// The fewest bytes a record of the stream can take: an integer is at least a type byte and one
// value byte, a Boolean one byte. A count claiming more records than the bytes left could hold
// comes from a damaged file and must not reserve memory for them.
constexpr qint64 MinLinieBytes = 6 * 2;
// In stream order: four integers, a Boolean, twelve integers of heights, length and sections, four
// slopes, two Booleans, the colour count and the colour width. That makes 47 bytes for a wave
// without colours. The figure must never exceed what WriteMuster can produce, or valid files would
// be refused.
constexpr qint64 MinMusterBytes = 4 * 2 + 1 + 12 * 2 + 4 * 2 + 2 + 2 + 2;
constexpr qint64 MinFarbeBytes = 2;

// Every check in this unit ends here, and the exception leaves _Read before the values read so far
// are taken over.
[[noreturn]] void RahmenLeseFehler()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// A stored count of records of at least MinBytes each: negative or more than the stream can
// still hold is a read error.
int32_t ReadAnzahl(TReader &Reader, qint64 MinBytes)
{
    // With 100 bytes left, a count of 8 lines at 12 bytes passes (96), while 9 lines (108) are
    // refused. Callers may therefore reserve memory for the returned count directly.
    const int32_t anzahl = Reader.ReadInteger();
    if (anzahl < 0)
        RahmenLeseFehler();
    // A negative answer switches the size check off, so that only the sign of the count is tested.
    // The product is formed in 64 bits because a large count times 47 would not fit into 32.
    const qint64 rest = Reader.BytesLeft();
    if (rest >= 0 && qint64(anzahl) * MinBytes > rest)
        RahmenLeseFehler();
    return anzahl;
}

// The opacity is a byte stored as an integer: its low byte counts, as with the other colours.
uint8_t ReadAlpha(TReader &Reader)
{
    // A stored 255 stays 255, 256 becomes 0 and -1 becomes 255; no value is an error.
    return uint8_t(Reader.ReadInteger() & 0xFF);
}

bool HatFlaeche(const TGPRectF &R)
{
    // The finite tests are needed besides the comparisons: an infinite width is greater than 0 and
    // would pass, and a NaN position would not be noticed at all.
    return std::isfinite(R.X) && std::isfinite(R.Y) && std::isfinite(R.Width)
        && std::isfinite(R.Height) && R.Width > 0 && R.Height > 0;
}

TRSFontChar StandardZeichen()
{
    return TRSFontChar {QStringLiteral("Wingdings"), 20, 0x000000, 33};
}

TRLinienInfos StandardLinien()
{
    // The values follow the member order of the structure, where the opacity comes second, and not
    // the stream order, where it comes last. Thickness and distance add up to 7 + 9 + 7 = 23, the
    // width RahmenBreite gives for a new frame once the fill lies inside.
    return {
        TRLinienInfo {0xFF0000, 255, 2, 5, rltEckig, 20},
        TRLinienInfo {0x0000FF, 255, 4, 5, rltEckig, 20},
        TRLinienInfo {0xFF0000, 255, 2, 5, rltEckig, 20},
    };
}

TRMusterInfo StandardMuster()
{
    TRMusterInfo info;
    info.rmiType = rmType1;
    info.rmiFarbe = 0x008000;
    info.rmiDicke = 2;
    info.rmiAbstand = 50;
    info.rmiDynamisch = false;
    info.rmiHoeheO = 25;
    info.rmiHoeheU = 25;
    info.rmiLaenge = 100;
    info.rmiAbschnittA = 12;
    info.rmiAbschnittB = 0;
    info.rmiAbschnittC = 25;
    info.rmiAbschnittD = 0;
    info.rmiAbschnittE = 25;
    info.rmiAbschnittF = 0;
    info.rmiAbschnittG = 25;
    info.rmiAbschnittH = 0;
    info.rmiAbschnittI = 13;
    info.rmiColored = false;
    info.rmiOszilated = true;
    info.rmiColors = {0x0000FF, 0x00FFFF, 0x008000};
    info.rmiColorWidth = 100;
    return info;
}

// The inner fill of a new frame: yellow to green downwards, switched off; its on-flag is stored
// in front of it.
std::unique_ptr<TFillInfo> StandardInnenFuellung()
{
    return std::make_unique<TFillInfo>(bfVert, ARGB(0xFFFFFF00u), ARGB(0xFF008000u), false,
                                       frtReadFirst);
}

// The order is fixed by ReadRahmen, with the opacity last because ReadRahmenAlt has to be able to
// leave it out for older files.
void WriteLinie(TWriter &Writer, const TRLinienInfo &Info)
{
    Writer.WriteInteger(int32_t(Info.rliFarbe));
    Writer.WriteInteger(Info.rliDicke);
    Writer.WriteInteger(Info.rliAbstand);
    Writer.WriteInteger(Info.rliTyp);
    Writer.WriteInteger(Info.rliDelta);
    Writer.WriteInteger(int32_t(Info.rliAlpha));
}

// Counterpart of ReadMuster, value by value. The colours are the only part of variable length and
// carry their count in front; the colour width follows after them.
void WriteMuster(TWriter &Writer, const TRMusterInfo &Info)
{
    Writer.WriteInteger(Info.rmiType);
    Writer.WriteInteger(int32_t(Info.rmiFarbe));
    Writer.WriteInteger(Info.rmiDicke);
    Writer.WriteInteger(Info.rmiAbstand);
    Writer.WriteBoolean(Info.rmiDynamisch);
    for (int32_t v : {Info.rmiHoeheO, Info.rmiHoeheU, Info.rmiLaenge, Info.rmiAbschnittA,
                      Info.rmiAbschnittB, Info.rmiAbschnittC, Info.rmiAbschnittD,
                      Info.rmiAbschnittE, Info.rmiAbschnittF, Info.rmiAbschnittG,
                      Info.rmiAbschnittH, Info.rmiAbschnittI})
        Writer.WriteInteger(v);
    for (int32_t v : {Info.rmiSteigungB, Info.rmiSteigungD, Info.rmiSteigungF, Info.rmiSteigungH})
        Writer.WriteInteger(v);
    Writer.WriteBoolean(Info.rmiColored);
    Writer.WriteBoolean(Info.rmiOszilated);
    Writer.WriteInteger(int32_t(Info.rmiColors.size()));
    for (TColor farbe : Info.rmiColors)
        Writer.WriteInteger(int32_t(farbe));
    Writer.WriteInteger(Info.rmiColorWidth);
}

TRMusterInfo ReadMuster(TReader &Reader)
{
    TRMusterInfo info;
    info.rmiType = Reader.ReadInteger();
    info.rmiFarbe = TColor(Reader.ReadInteger());
    info.rmiDicke = Reader.ReadInteger();
    info.rmiAbstand = Reader.ReadInteger();
    info.rmiDynamisch = Reader.ReadBoolean();
    // The list gives the stream order and must match the one in WriteMuster. Both sides read or
    // write plain integers, so a swapped pair would raise no error and only show as a distorted
    // wave.
    for (int32_t *v : {&info.rmiHoeheO, &info.rmiHoeheU, &info.rmiLaenge, &info.rmiAbschnittA,
                       &info.rmiAbschnittB, &info.rmiAbschnittC, &info.rmiAbschnittD,
                       &info.rmiAbschnittE, &info.rmiAbschnittF, &info.rmiAbschnittG,
                       &info.rmiAbschnittH, &info.rmiAbschnittI})
        *v = Reader.ReadInteger();
    for (int32_t *v : {&info.rmiSteigungB, &info.rmiSteigungD, &info.rmiSteigungF,
                       &info.rmiSteigungH})
        *v = Reader.ReadInteger();
    info.rmiColored = Reader.ReadBoolean();
    info.rmiOszilated = Reader.ReadBoolean();
    // The count is checked against the remaining bytes before the list reserves room for it; each
    // colour takes at least two bytes.
    const int32_t farben = ReadAnzahl(Reader, MinFarbeBytes);
    info.rmiColors.reserve(farben);
    for (int32_t i = 0; i < farben; ++i)
        info.rmiColors.append(TColor(Reader.ReadInteger()));
    info.rmiColorWidth = Reader.ReadInteger();
    return info;
}

// The leading Boolean tells whether a picture follows, so an absent one costs a single value.
// ReadMetaInfo consumes that flag before it calls the reading constructor.
void WriteMetaInfo(TWriter &Writer, const TRSMetaInfo *Info)
{
    Writer.WriteBoolean(Info != nullptr);
    if (Info)
        Info->Write(Writer);
}

std::unique_ptr<TRSMetaInfo> ReadMetaInfo(TReader &Reader)
{
    if (!Reader.ReadBoolean())
        return nullptr;
    return std::make_unique<TRSMetaInfo>(Reader);
}

// Each field owns its metafile data, so copying a field needs a second object and not a second
// pointer. Null stays null.
std::unique_ptr<TRSMetaInfo> KopieVon(const TRSMetaInfo *Source)
{
    return Source ? std::make_unique<TRSMetaInfo>(*Source) : nullptr;
}

// The frame's width round the picture when the fill and picture lie inside it, in 64 bits so
// that no sum of stored widths overflows.
double RahmenBreite(const TFeldRahmen &Feld)
{
    // With the fill not inside, the frame needs no room round the picture, so RahmenRect gets 0
    // and puts the frame's outer edge on the picture's edge.
    if (!Feld.FuellungInnen())
        return 0;
    double s = 0;
    switch (Feld.RahmenType()) {
    case rtLinien:
        for (const TRLinienInfo &linie : Feld.LinienInfos())
            s += double(linie.rliDicke) + double(linie.rliAbstand);
        break;
    case rtBild:
        s = Feld.BilderRahmenBreite();
        break;
    case rtMuster:
        // The first wave's thickness is counted once more than the others. A single wave with
        // thickness 2 and distance 50 gives 2 + 50 + 2 = 54; an empty list gives 0.
        if (!Feld.MusterInfos().empty()) {
            s = Feld.MusterInfos().front().rmiDicke;
            for (const TRMusterInfo &muster : Feld.MusterInfos())
                s += double(muster.rmiAbstand) + double(muster.rmiDicke);
        }
        break;
    default:
        break;
    }
    return s;
}

} // namespace

// ----- TRSMetaInfo -----

TRSMetaInfo::TRSMetaInfo(const QByteArray &EMF, int32_t Width, int32_t Height)
    : FEMF(EMF)
    , FHeight(Height)
    , FWidth(Width)
{
}

// The caller has already consumed the presence flag. The height comes before the width here and in
// Write, the reverse of the parameter order of the other constructor.
TRSMetaInfo::TRSMetaInfo(TReader &Reader)
{
    // The bytes go to the players only when drawn, and then as the checked block read here.
    if (!ReadBinaryBlock(Reader, [this](TMemoryStream &Stream) { FEMF = Stream.Bytes(); }))
        RahmenLeseFehler();
    FHeight = Reader.ReadInteger();
    FWidth = Reader.ReadInteger();
}

// Only the bytes and the size are copied. The played picture and the flag that playing was tried
// start fresh, so the copy plays its own picture when it is first drawn.
TRSMetaInfo::TRSMetaInfo(const TRSMetaInfo &Source)
    : FEMF(Source.FEMF)
    , FHeight(Source.FHeight)
    , FWidth(Source.FWidth)
{
}

// Defined here because the header only declares TGPImage, and the owning pointer needs the
// complete type to delete it.
TRSMetaInfo::~TRSMetaInfo() = default;

void TRSMetaInfo::Write(TWriter &Writer) const
{
    WriteBinaryBlock(Writer, [this](TMemoryStream &Stream) { Stream.SetBytes(FEMF); });
    Writer.WriteInteger(FHeight);
    Writer.WriteInteger(FWidth);
}

// ----- the field -----

TFeldRahmen::TFeldRahmen(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, PosX, PosY, Preview)
    , FInnerFill(StandardInnenFuellung())
    , FBild(std::make_unique<TBild>())
    , FRLinienInfos(StandardLinien())
    , FRMusterInfos {StandardMuster()}
    , FRSFontChar(std::make_unique<TRSFontChar>(StandardZeichen()))
{
    // Kind and turning are set before the rectangles are calculated at the end.
    SetFeldType(ftDynRahmen);
    FCanRotate = true;
    CalcRects();
}

TFeldRahmen::TFeldRahmen(const TFeldRahmen &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
    , FInnerFill(StandardInnenFuellung())
    , FBild(std::make_unique<TBild>())
    , FRSFontChar(std::make_unique<TRSFontChar>(StandardZeichen()))
{
    // The objects for the fill, the picture and the character must exist by now, because the
    // copying writes into them instead of replacing them.
    CopyRahmenValues(Source);
}

TFeldRahmen::~TFeldRahmen() = default;

QString TFeldRahmen::GetTypeName() const
{
    switch (FRahmenType) {
    case rtBild:
        return QStringLiteral("Bilder-Rahmen");
    case rtSymbol:
        return QStringLiteral("Symbol-Rahmen");
    case rtMuster:
        return QStringLiteral("Muster-Rahmen");
    case rtSchmuck:
        return QStringLiteral("Schmuck-Rahmen");
    default:
        break;
    }
    return QStringLiteral("Linien-Rahmen");
}

void TFeldRahmen::CopyValues(const TFeldBasis &Source)
{
    // The source may be a field of another kind. Then only the base values are taken and the frame
    // keeps its own.
    TFeldBasis::CopyValues(Source);
    if (const auto *rahmen = dynamic_cast<const TFeldRahmen *>(&Source))
        CopyRahmenValues(*rahmen);
}

void TFeldRahmen::CopyRahmenValues(const TFeldRahmen &Source)
{
    // Copying onto itself changes nothing and therefore also keeps the cached bitmap.
    if (&Source == this)
        return;
    FRahmenType = Source.FRahmenType;
    FFuellInnen = Source.FFuellInnen;
    FInnerFill->Copy(Source.FInnerFill.get());
    FBild->Assign(*Source.FBild);
    FZeigeBild = Source.FZeigeBild;
    FRahmenAnBild = Source.FRahmenAnBild;
    FHBildAusr = Source.FHBildAusr;
    FVBildAusr = Source.FVBildAusr;
    FRLinienInfos = Source.FRLinienInfos;
    FRMusterInfos = Source.FRMusterInfos;
    FRahmenBreite = Source.FRahmenBreite;
    FRBRahmenType = Source.FRBRahmenType;
    FRFuellung = Source.FRFuellung;
    FRFarbe = Source.FRFarbe;
    FRMusterName = Source.FRMusterName;
    // The pointer is shared on purpose: the texture belongs to the pool, and no field deletes it.
    FRMusterImage = Source.FRMusterImage;
    FRSymbolArt = Source.FRSymbolArt;
    *FRSFontChar = *Source.FRSFontChar;
    FRSMetaInfoH = KopieVon(Source.FRSMetaInfoH.get());
    FRSMetaInfoV = KopieVon(Source.FRSMetaInfoV.get());
    FRSSpiegeln = Source.FRSSpiegeln;
    FRSMinAbstand = Source.FRSMinAbstand;
    FRSFixAbstand = Source.FRSFixAbstand;
    FRSVarGroesse = Source.FRSVarGroesse;
    FRSMinGroesse = Source.FRSMinGroesse;
    // The cached bitmap still shows the old values, so it has to go after every takeover. _Read
    // relies on this as well, since it ends in this method.
    FreeShowBitmap();
}

QStringList TFeldRahmen::GetUsedFonts() const
{
    if (FRSFontChar->rsfName.isEmpty())
        return {};
    return {FullFaceName(FRSFontChar->rsfName, false, false)};
}

bool TFeldRahmen::HasFilling() const
{
    return FInnerFill->DoFill();
}

void TFeldRahmen::NewFilling(const QString &Filename)
{
    FInnerFill->ChangeBGToImage(Filename);
    // A new frame's fill is switched off, so choosing an image has to switch it on for it to be
    // seen.
    FInnerFill->SetDoFill(true);
    FreeShowBitmap();
}

void TFeldRahmen::UpdateUsedResources()
{
    FInnerFill->UpdateUsedStruktur();
}

void TFeldRahmen::SetBilderRahmenName(const QString &Value)
{
    // An unchanged name keeps the texture found earlier without asking the pool again. After that,
    // name and texture change together: a texture that was not found clears the name too, so a
    // name is never held without its picture.
    if (Value == FRMusterName)
        return;
    FRMusterName = Value;
    FRMusterImage = nullptr;
    if (Value.isEmpty())
        return;
    // Without the pool (before the start-up made it) no name can be held.
    FRMusterImage = GPTextures() ? FindTextureImage(Value) : nullptr;
    if (!FRMusterImage)
        FRMusterName.clear();
}

void TFeldRahmen::ChangeLinienInfosSize(int32_t Delta)
{
    // The sum is formed in 64 bits and limited at 0, so 3 lines with a Delta of -5 give an empty
    // list. Resizing works at the end of the list; inserting or removing in the middle means that
    // the caller moves the records itself.
    const int64_t neu = std::max<int64_t>(0, int64_t(FRLinienInfos.size()) + Delta);
    FRLinienInfos.resize(size_t(neu));
}

void TFeldRahmen::ChangeMusterInfosSize(int32_t Delta)
{
    const int64_t neu = std::max<int64_t>(0, int64_t(FRMusterInfos.size()) + Delta);
    FRMusterInfos.resize(size_t(neu));
}

void TFeldRahmen::CreateMetaInfoH(const QByteArray &EMF, int32_t Width, int32_t Height)
{
    if (!FRSMetaInfoH)
        FRSMetaInfoH = std::make_unique<TRSMetaInfo>(EMF, Width, Height);
}

void TFeldRahmen::CreateMetaInfoV(const QByteArray &EMF, int32_t Width, int32_t Height)
{
    if (!FRSMetaInfoV)
        FRSMetaInfoV = std::make_unique<TRSMetaInfo>(EMF, Width, Height);
}

void TFeldRahmen::FreeMetaInfoV()
{
    FRSMetaInfoV.reset();
}

// ----- stream -----

void TFeldRahmen::_Write(TWriter &Writer) const
{
    // The tag goes in front of the base values, and _Read does not fetch it itself.
    Writer.WriteInteger(FeldTag(ftDynRahmen));
    TFeldBasis::_Write(Writer);
    Writer.WriteInteger(FRahmenType);
    FInnerFill->Write(Writer);
    FBild->_Write(Writer, false);
    Writer.WriteBoolean(FZeigeBild);
    Writer.WriteBoolean(FRahmenAnBild);
    Writer.WriteInteger(FHBildAusr);
    Writer.WriteInteger(FVBildAusr);
    Writer.WriteBoolean(FFuellInnen);
    // Only the values of the current kind are stored. On reading, the other groups keep what the
    // field held before, which for a new field means the defaults of the constructor.
    switch (FRahmenType) {
    case rtLinien:
        Writer.WriteInteger(int32_t(FRLinienInfos.size()));
        for (const TRLinienInfo &linie : FRLinienInfos)
            WriteLinie(Writer, linie);
        break;
    case rtBild:
        Writer.WriteInteger(FRBRahmenType);
        Writer.WriteInteger(FRahmenBreite);
        Writer.WriteInteger(FRFuellung);
        Writer.WriteInteger(int32_t(FRFarbe));
        Writer.WriteString(FRMusterName);
        break;
    case rtSymbol:
        Writer.WriteInteger(FRSymbolArt);
        // This is the flag ReadSymbolTeil tests before it reads a character. The field holds a
        // character throughout, so the flag is constant here.
        Writer.WriteBoolean(true);
        Writer.WriteString(FRSFontChar->rsfName);
        Writer.WriteInteger(FRSFontChar->rsfSize);
        Writer.WriteInteger(int32_t(FRSFontChar->rsfColor));
        Writer.WriteString(QString(QChar(FRSFontChar->rsfChar)));
        WriteMetaInfo(Writer, FRSMetaInfoH.get());
        WriteMetaInfo(Writer, FRSMetaInfoV.get());
        Writer.WriteBoolean(FRSSpiegeln);
        Writer.WriteInteger(FRSMinAbstand);
        Writer.WriteBoolean(FRSFixAbstand);
        Writer.WriteInteger(FRSVarGroesse);
        Writer.WriteInteger(FRSMinGroesse);
        break;
    case rtMuster:
        Writer.WriteInteger(int32_t(FRMusterInfos.size()));
        for (const TRMusterInfo &muster : FRMusterInfos)
            WriteMuster(Writer, muster);
        break;
    default:
        // Ornament frames and kinds this version does not know store nothing of their own.
        break;
    }
}

void TFeldRahmen::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    // The own values are read into a copy and taken over only when all of them were read, so a
    // damaged record changes none of the frame's values.
    TFeldRahmen gelesen(*this, ckClone);
    // From version 13 on the fill is stored in its own form. Older records hold its parts one by
    // one, so they need their own reader. The clone starts with the present values, and whatever a
    // record leaves out therefore stays as it was.
    if (LeseDateiVersion() >= 13)
        gelesen.ReadRahmen(Reader);
    else
        gelesen.ReadRahmenAlt(Reader);
    CopyRahmenValues(gelesen);
}

void TFeldRahmen::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

namespace {

// The kind's own part, alike in both forms apart from the lines.
void ReadBilderTeil(TReader &Reader, TFeldRahmen &Feld)
{
    Feld.SetBilderRahmenType(Reader.ReadInteger());
    Feld.SetBilderRahmenBreite(Reader.ReadInteger());
    Feld.SetBilderRahmenFuellung(Reader.ReadInteger());
    Feld.SetBilderRahmenFarbe(TColor(Reader.ReadInteger()));
    // The name comes last and looks up the texture at once, so the pool should be filled before
    // documents are read; otherwise the name ends up empty.
    Feld.SetBilderRahmenName(Reader.ReadString());
}

// The waves are collected in a local list and moved over at the end, so an error in the middle
// leaves the passed list untouched.
void ReadMusterTeil(TReader &Reader, TRMusterInfos &Infos)
{
    const int32_t anzahl = ReadAnzahl(Reader, MinMusterBytes);
    TRMusterInfos infos;
    infos.reserve(size_t(anzahl));
    for (int32_t i = 0; i < anzahl; ++i)
        infos.push_back(ReadMuster(Reader));
    Infos = std::move(infos);
}

} // namespace

void TFeldRahmen::ReadSymbolTeil(TReader &Reader)
{
    FRSymbolArt = Reader.ReadInteger();
    // Without a stored character the present one stays.
    if (Reader.ReadBoolean()) {
        TRSFontChar zeichen;
        zeichen.rsfName = Reader.ReadString();
        zeichen.rsfSize = Reader.ReadInteger();
        zeichen.rsfColor = TColor(Reader.ReadInteger());
        const QString text = Reader.ReadString();
        // The character is stored as a string, but the field holds one UTF-16 unit. An empty
        // string gives 0, and anything longer, including a surrogate pair, is a read error.
        if (text.size() > 1)
            RahmenLeseFehler();
        zeichen.rsfChar = text.isEmpty() ? char16_t(0) : text.front().unicode();
        *FRSFontChar = zeichen;
    }
    FRSMetaInfoH = ReadMetaInfo(Reader);
    FRSMetaInfoV = ReadMetaInfo(Reader);
    FRSSpiegeln = Reader.ReadBoolean();
    FRSMinAbstand = Reader.ReadInteger();
    FRSFixAbstand = Reader.ReadBoolean();
    FRSVarGroesse = Reader.ReadInteger();
    FRSMinGroesse = Reader.ReadInteger();
}

// Reads what _Write puts after the base values. It writes straight into the members, which is only
// acceptable because _Read calls it on a temporary clone.
void TFeldRahmen::ReadRahmen(TReader &Reader)
{
    FRahmenType = Reader.ReadInteger();
    FInnerFill->Read(Reader);
    FBild->_Read(Reader, LeseDateiVersion(), false);
    FZeigeBild = Reader.ReadBoolean();
    FRahmenAnBild = Reader.ReadBoolean();
    FHBildAusr = Reader.ReadInteger();
    FVBildAusr = Reader.ReadInteger();
    FFuellInnen = Reader.ReadBoolean();
    switch (FRahmenType) {
    case rtLinien: {
        const int32_t anzahl = ReadAnzahl(Reader, MinLinieBytes);
        TRLinienInfos linien;
        linien.reserve(size_t(anzahl));
        for (int32_t i = 0; i < anzahl; ++i) {
            TRLinienInfo linie;
            linie.rliFarbe = TColor(Reader.ReadInteger());
            linie.rliDicke = Reader.ReadInteger();
            linie.rliAbstand = Reader.ReadInteger();
            linie.rliTyp = Reader.ReadInteger();
            linie.rliDelta = Reader.ReadInteger();
            linie.rliAlpha = ReadAlpha(Reader);
            linien.push_back(linie);
        }
        FRLinienInfos = std::move(linien);
        break;
    }
    case rtBild:
        ReadBilderTeil(Reader, *this);
        break;
    case rtSymbol:
        ReadSymbolTeil(Reader);
        break;
    case rtMuster:
        ReadMusterTeil(Reader, FRMusterInfos);
        break;
    default:
        break;
    }
}

void TFeldRahmen::ReadRahmenAlt(TReader &Reader)
{
    const int32_t fv = LeseDateiVersion();
    FRahmenType = Reader.ReadInteger();
    // The old record holds the data for a blend, a texture and, after version 9, a hatch,
    // whichever of them is in use. All must be read to keep the stream in step; the kind then
    // picks one.
    const TFillType art = FillTypeFromV12(Reader.ReadInteger());
    const TColorInfo farbe = fv < 10 ? ReadColorInfoV3(Reader) : ReadColorInfoV10(Reader);
    const QString musterName = Reader.ReadString();
    THatchInfo schraffur;
    if (fv > 9)
        ReadHatchInfo(Reader, schraffur);
    switch (art) {
    case ftBlending:
        FInnerFill->SetFillBG(TFillPtr(new TFillBlending(farbe)));
        break;
    case ftTexture:
        FInnerFill->SetFillBG(TFillPtr(new TFillTexture(musterName)));
        break;
    case ftHatched:
        FInnerFill->SetFillBG(TFillPtr(new TFillHatch(schraffur)));
        break;
    // The image kind ends here too: it becomes no fill, and the picture is shown through
    // FZeigeBild further down.
    default:
        FInnerFill->SetFillBG(TFillPtr(NoFill()));
        break;
    }
    // The old form has no switch that is read here, so the fill is on exactly when one was set.
    FInnerFill->SetDoFill(FInnerFill->FillBG() != NoFill());
    FBild->_Read(Reader, fv, false);
    // This depends on the layout version, not on the file version used elsewhere in this method.
    // Layouts up to 7 have no show flag, so the image fill kind stands in for it.
    if (LeseLayoutVersion() > 7) {
        FZeigeBild = Reader.ReadBoolean();
        FRahmenAnBild = Reader.ReadBoolean();
        FHBildAusr = Reader.ReadInteger();
        FVBildAusr = Reader.ReadInteger();
    } else if (art == ftImage) {
        FZeigeBild = true;
    }
    FFuellInnen = Reader.ReadBoolean();
    switch (FRahmenType) {
    case rtLinien: {
        // Corner kinds came with file version 9, the lines' opacity with 10.
        const qint64 minBytes = fv >= 10 ? MinLinieBytes : fv >= 9 ? 5 * 2 : 3 * 2;
        const int32_t anzahl = ReadAnzahl(Reader, minBytes);
        TRLinienInfos linien;
        linien.reserve(size_t(anzahl));
        for (int32_t i = 0; i < anzahl; ++i) {
            // Values the older versions lack start as an opaque line with square corners and a
            // corner size of 20. A version 8 line is thus three integers, at least 6 bytes, and 4
            // such lines need at least 24.
            TRLinienInfo linie {0, 255, 0, 0, rltEckig, 20};
            linie.rliFarbe = TColor(Reader.ReadInteger());
            linie.rliDicke = Reader.ReadInteger();
            linie.rliAbstand = Reader.ReadInteger();
            if (fv >= 9) {
                linie.rliTyp = Reader.ReadInteger();
                linie.rliDelta = Reader.ReadInteger();
            }
            if (fv >= 10)
                linie.rliAlpha = ReadAlpha(Reader);
            linien.push_back(linie);
        }
        FRLinienInfos = std::move(linien);
        break;
    }
    case rtBild:
        ReadBilderTeil(Reader, *this);
        break;
    case rtSymbol:
        // Up to version 8 nothing is read for symbol and wave frames, and the present values stay.
        if (fv > 8)
            ReadSymbolTeil(Reader);
        break;
    case rtMuster:
        if (fv > 8)
            ReadMusterTeil(Reader, FRMusterInfos);
        break;
    default:
        break;
    }
}

// ----- painting -----

namespace {

// Restores the state saved by the centred painting on every way out.
class TRahmenStateRestorer
{
public:
    // Takes over a state that is already saved and gives it back in the destructor, so an
    // exception while painting cannot leave the graphics shifted. The graphics must outlive this
    // object.
    TRahmenStateRestorer(TMyGraphics *Graphics, GraphicsState State)
        : FGraphics(Graphics)
        , FState(State)
    {
    }
    ~TRahmenStateRestorer() { FGraphics->Restore(FState); }
    TRahmenStateRestorer(const TRahmenStateRestorer &) = delete;
    TRahmenStateRestorer &operator=(const TRahmenStateRestorer &) = delete;

private:
    TMyGraphics *FGraphics;
    GraphicsState FState;
};

} // namespace

void TFeldRahmen::Paint(TMyGraphics *Graphics)
{
    // BeginCenteredPaint runs first and its state is held at once, because all drawing below uses
    // rectangles relative to the field's centre.
    const TRahmenStateRestorer restorer(Graphics, BeginCenteredPaint(Graphics));
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        const TGPFont font(QStringLiteral("Arial"), RahmenEntwurfSchrift, FontStyleRegular,
                           UnitWorld);
        const TGPSolidBrush brush(RahmenEntwurfTextFarbe);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        Graphics->DrawString(GetTypeName(), -1, &font, FRelRect, &format, &brush);
    } else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv()) {
        PaintRahmen(Graphics, FRelRect);
    } else {
        PaintShowBitmap(Graphics);
    }
}

// Unlike Paint it neither sets up centred painting nor looks at the draft view; the frame is drawn
// directly after the base part.
void TFeldRahmen::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    PaintRahmen(Graphics, FRelRect);
}

TGPRectF TFeldRahmen::RahmenRect(const TGPRectF &OutRect)
{
    // Example: the outer rectangle (-200, -150, 400, 300) with a distance of 10 gives (-190, -140,
    // 380, 280). A frame width of 23 leaves 334 by 234 inside. A square picture centred there is
    // 234 wide, so the frame becomes 234 + 46 = 280 wide and starts at -117 - 23 = -140.
    TGPRectF r {OutRect.X + FAbstand, OutRect.Y + FAbstand, OutRect.Width - 2 * FAbstand,
                OutRect.Height - 2 * FAbstand};
    if (!FZeigeBild || !FRahmenAnBild || FRahmenType == rtSymbol || !HatFlaeche(r))
        return r;
    const double s = RahmenBreite(*this);
    const TGPRectF innen {float(r.X + s), float(r.Y + s), float(r.Width - 2 * s),
                          float(r.Height - 2 * s)};
    // A frame too thick for the field leaves no room for a picture, so the rectangle stays
    // unfitted instead of turning negative.
    if (!HatFlaeche(innen))
        return r;
    const TGPRectF p = FBild->CalcPicRect(innen);
    if (!(p.Width > 0) || !HatFlaeche(p))
        return r;
    // Left alignment keeps the edge. Right alignment moves it so that the right edge stays: in the
    // example -190 + 380 - 280 = -90. Unknown values count as centred and follow the picture. X
    // must be set before the width, because the right case still needs the old width.
    if (r.Width > p.Width) {
        switch (FHBildAusr) {
        case halLeft:
            break;
        case halRight:
            r.X = float(double(r.X) + r.Width - (p.Width + 2 * s));
            break;
        default:
            r.X = float(p.X - s);
            break;
        }
        r.Width = float(p.Width + 2 * s);
    }
    if (r.Height > p.Height) {
        switch (FVBildAusr) {
        case valTop:
            break;
        case valBottom:
            r.Y = float(double(r.Y) + r.Height - (p.Height + 2 * s));
            break;
        default:
            r.Y = float(p.Y - s);
            break;
        }
        r.Height = float(p.Height + 2 * s);
    }
    return r;
}

void TFeldRahmen::PaintRahmen(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const TGPRectF r = RahmenRect(OutRect);
    // A rectangle without extent, or not finite, holds no frame.
    if (!HatFlaeche(r))
        return;
    // Undoes the turning below on every way out, so that the caller's graphics stays as it was.
    const TGPGraphicsStateKeeper keeper(*Graphics);
    // The rectangle was fitted unturned and the graphics is turned instead, so the painters work
    // with upright rectangles. The sign is reversed because a positive angle turns clockwise in
    // GDI+ when y points down.
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    switch (FRahmenType) {
    case rtLinien:
        PaintLinienRahmen(Graphics, r);
        break;
    case rtBild:
        PaintBilderRahmen(Graphics, r);
        break;
    case rtSymbol:
        PaintSymbolRahmen(Graphics, r);
        break;
    case rtMuster:
        PaintMusterRahmen(Graphics, r);
        break;
    case rtSchmuck:
        FInnerRect = r;
        break;
    default:
        // A kind this version does not know paints nothing.
        break;
    }
}

void TFeldRahmen::PaintInnen(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    if (!HatFlaeche(Rect))
        return;
    // The fill comes first, as the picture would otherwise be covered by it.
    FInnerFill->Fill(Graphics, Rect, false);
    if (FZeigeBild)
        FBild->Paint(Graphics, Rect, false, false);
}

void RegisterFeldRahmen()
{
    // The kind given here must be the one _Write puts into the tag.
    RegisterFeldKlasse(ftDynRahmen, StandardFeldKlasse<TFeldRahmen>());
}

} // namespace opv

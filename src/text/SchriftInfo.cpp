/*
 * Keeps the styling of a text: effect, fill, outline, background, colour lists, and per-character
 * rotations and offsets, plus one owned fill object. Write streams these settings as a bare
 * sequence of values, and Read rebuilds them through a temporary object, choosing between the
 * current layout and an older one by LeseDateiVersion. Assign is the one place where settings pass
 * from object to object, and Read depends on it twice. The four editable lists share the
 * index-checked templates at the top.
 */
#include "text/SchriftInfo.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"

namespace opv {

namespace {

// Last is the highest index allowed, inclusive: insertion passes the size, so appending is legal,
// while deletion and moving pass size - 1. The callers go straight on to iterator arithmetic, so
// they depend on RaiseListIndexError not returning.
template<typename T> void CheckListIndex(const std::vector<T> &List, int32_t Index, qsizetype Last)
{
    if (Index < 0 || Index > Last)
        RaiseListIndexError(Index);
    (void)List;
}

template<typename T> void ListInsert(std::vector<T> &List, const T &Value, int32_t Index)
{
    CheckListIndex(List, Index, qsizetype(List.size()));
    List.insert(List.begin() + Index, Value);
}

template<typename T> void ListDelete(std::vector<T> &List, int32_t Index)
{
    // The size is made signed before the subtraction. An empty list then gives Last = -1, which
    // rejects every index; unsigned arithmetic would wrap to a huge limit.
    CheckListIndex(List, Index, qsizetype(List.size()) - 1);
    List.erase(List.begin() + Index);
}

// ToIndex is the position the element has in the finished list, not a gap in the old one. Moving 0
// to 2 in {A, B, C, D} erases A, giving {B, C, D}, and inserts it at 2, giving {B, C, A, D}.
template<typename T> void ListMove(std::vector<T> &List, int32_t FromIndex, int32_t ToIndex)
{
    CheckListIndex(List, FromIndex, qsizetype(List.size()) - 1);
    // Both indexes are checked before the erase, so a bad target can't cost the list an element.
    // After the erase, ToIndex may equal the shortened size, which is still a valid insert
    // position.
    CheckListIndex(List, ToIndex, qsizetype(List.size()) - 1);
    // Must be a copy: a reference into the vector would no longer refer to this element after the
    // erase.
    const T moved = List[size_t(FromIndex)];
    List.erase(List.begin() + FromIndex);
    List.insert(List.begin() + ToIndex, moved);
}

// Shrinking drops elements from the end, and growing appends value-initialised ones. With {-5, 5},
// a count of 3 gives {-5, 5, 0} and a count of 1 gives {-5}. Zero empties the list.
template<typename T> void ListCount(std::vector<T> &List, int32_t Count)
{
    if (Count < 0)
        RaiseListIndexError(Count);
    List.resize(size_t(Count), T {});
}

ARGB ReadColor(TReader &Reader)
{
    // Keeps the low 32 bits, so a colour stored as a negative number is read correctly too:
    // -16776961 and 4278190335 both become 0xFF0000FF.
    return ARGB(uint64_t(Reader.ReadInt64()) & 0xFFFFFFFFu);
}

void WriteColor(TWriter &Writer, ARGB Color)
{
    Writer.WriteInteger(int64_t(Color));
}

} // namespace

// The fill object is created here and never replaced afterwards, which is why the other methods
// use FFuellung without a null check. Colours are 0xAARRGGBB, and all the defaults in both lists
// are fully opaque.
TSchriftInfo::TSchriftInfo(TDoPaintFlaeche DoPaintFlaeche)
    : FMehrfarben {0xFF0000FFu, 0xFFFFA500u, 0xFF008000u, 0xFFFFFF00u, 0xFFFF0000u, 0xFFFF00FFu}
    , FMehrfarbenUL {0xFFDA70D6u, 0xFF8B4513u, 0xFF48D1CCu, 0xFFC71585u}
    , FCharRotates {-5, 5}
    , FCharOffsets {{0, 2}, {0, -2}}
    , FFuellung(std::make_unique<TFillInfo>(bfColor1, 0xFFFFFFFFu, 0xFFFFFF00u, true, frtNone))
    , FDoPaintFlaeche(std::move(DoPaintFlaeche))
{
}

// Defaulted here because TFillInfo is a complete type at this point, which deleting the owned fill
// requires.
TSchriftInfo::~TSchriftInfo() = default;

// Copies every setting but leaves FDoPaintFlaeche alone, so the target keeps its own callback. A
// new setting has to be added here as well as in Write and ReadValues: Read hands its result over
// through this method, so a field left out would be read and then lost.
void TSchriftInfo::Assign(const TSchriftInfo &SchriftInfo)
{
    if (&SchriftInfo == this)
        return;
    const TSchriftInfo &s = SchriftInfo;
    FTextEffekt = s.FTextEffekt;
    FTextFuellung = s.FTextFuellung;
    FTextOutline = s.FTextOutline;
    FTextHG = s.FTextHG;
    FTextHGForm = s.FTextHGForm;
    FTextHGKomplett = s.FTextHGKomplett;
    FTextRotFuellung = s.FTextRotFuellung;
    FEffektRichtung = s.FEffektRichtung;
    FFarbeSchatten = s.FFarbeSchatten;
    FFarbeHell = s.FFarbeHell;
    FFarbeDunkel = s.FFarbeDunkel;
    FFarbeExtrude = s.FFarbeExtrude;
    FFarbeGluehen = s.FFarbeGluehen;
    FBreiteSchatten = s.FBreiteSchatten;
    FBreiteRelief = s.FBreiteRelief;
    FBreiteExtrude = s.FBreiteExtrude;
    FBreiteGluehen = s.FBreiteGluehen;
    FWeicherEffekt = s.FWeicherEffekt;
    // Copies the contents into the fill this object already owns; sharing the pointer would give
    // it two owners.
    FFuellung->Copy(s.FFuellung.get());
    FMehrfarben = s.FMehrfarben;
    FMFFuellOsz = s.FMFFuellOsz;
    FMFFFarbenBereich = s.FMFFFarbenBereich;
    FMFFGrauErlaubt = s.FMFFGrauErlaubt;
    FFarbeUL1 = s.FFarbeUL1;
    FFarbeUL2 = s.FFarbeUL2;
    FFarbeGL1 = s.FFarbeGL1;
    FFarbeGL2 = s.FFarbeGL2;
    FMehrfarbenUL = s.FMehrfarbenUL;
    FMFUmrissOsz = s.FMFUmrissOsz;
    FMULFarbenBereich = s.FMULFarbenBereich;
    FMULGrauErlaubt = s.FMULGrauErlaubt;
    FULRounded = s.FULRounded;
    FBreiteUL1 = s.FBreiteUL1;
    FBreiteUL2 = s.FBreiteUL2;
    FBreiteGL1 = s.FBreiteGL1;
    FBreiteGL2 = s.FBreiteGL2;
    FCharRotate = s.FCharRotate;
    FCharMaxRotate = s.FCharMaxRotate;
    FCharRotates = s.FCharRotates;
    FCharOffset = s.FCharOffset;
    FCharMaxOffsetX = s.FCharMaxOffsetX;
    FCharMaxOffsetY = s.FCharMaxOffsetY;
    FCharOffsets = s.FCharOffsets;
    FFarbeHGGluehen = s.FFarbeHGGluehen;
    FFarbeHGOversized = s.FFarbeHGOversized;
    FFarbeHGPolygon = s.FFarbeHGPolygon;
    FRelSizeHGGluehen = s.FRelSizeHGGluehen;
    FRelSizeHGOversized = s.FRelSizeHGOversized;
    FRelSizeHGPolygonX = s.FRelSizeHGPolygonX;
    FRelSizeHGPolygonY = s.FRelSizeHGPolygonY;
    FSmoothHGPolygon = s.FSmoothHGPolygon;
    FHGPolyRoundSize = s.FHGPolyRoundSize;
    FHGPolyLevelSize = s.FHGPolyLevelSize;
    FHGPolyHexaSize = s.FHGPolyHexaSize;
    FHGPolyBulgeSize = s.FHGPolyBulgeSize;
}

// The order of the calls is the file layout. No names or tags accompany the values, so ReadValues
// must take them back in exactly this sequence. Enums go out as their numeric values, so
// renumbering an enumerator changes the meaning of stored data.
void TSchriftInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FTextEffekt));
    Writer.WriteInteger(int32_t(FTextFuellung));
    Writer.WriteInteger(int32_t(FTextOutline));
    Writer.WriteInteger(int32_t(FTextHG));
    Writer.WriteInteger(int32_t(FTextHGForm));
    Writer.WriteBoolean(FTextHGKomplett);
    Writer.WriteInteger(int32_t(FTextRotFuellung));
    Writer.WriteInteger(int32_t(FEffektRichtung));
    for (const ARGB color :
         {FFarbeSchatten, FFarbeHell, FFarbeDunkel, FFarbeExtrude, FFarbeGluehen})
        WriteColor(Writer, color);
    for (const float width : {FBreiteSchatten, FBreiteRelief, FBreiteExtrude, FBreiteGluehen})
        Writer.WriteFloat(width);
    Writer.WriteBoolean(FWeicherEffekt);
    WriteGPColors(Writer, FMehrfarben);
    Writer.WriteBoolean(FMFFuellOsz);
    Writer.WriteInteger(int32_t(FMFFFarbenBereich));
    Writer.WriteBoolean(FMFFGrauErlaubt);
    for (const ARGB color : {FFarbeUL1, FFarbeUL2, FFarbeGL1, FFarbeGL2})
        WriteColor(Writer, color);
    WriteGPColors(Writer, FMehrfarbenUL);
    Writer.WriteBoolean(FMFUmrissOsz);
    Writer.WriteInteger(int32_t(FMULFarbenBereich));
    Writer.WriteBoolean(FMULGrauErlaubt);
    Writer.WriteBoolean(FULRounded);
    for (const float width : {FBreiteUL1, FBreiteUL2, FBreiteGL1, FBreiteGL2})
        Writer.WriteFloat(width);
    Writer.WriteBoolean(FCharRotate);
    Writer.WriteFloat(FCharMaxRotate);
    // The element count goes ahead of the values, since nothing else marks where this list ends.
    Writer.WriteInteger(int32_t(FCharRotates.size()));
    for (const float value : FCharRotates)
        Writer.WriteFloat(value);
    Writer.WriteBoolean(FCharOffset);
    Writer.WriteFloat(FCharMaxOffsetX);
    Writer.WriteFloat(FCharMaxOffsetY);
    WritePointFArray(Writer, FCharOffsets);
    for (const ARGB color : {FFarbeHGGluehen, FFarbeHGOversized, FFarbeHGPolygon})
        WriteColor(Writer, color);
    for (const float size :
         {FRelSizeHGGluehen, FRelSizeHGOversized, FRelSizeHGPolygonX, FRelSizeHGPolygonY,
          FSmoothHGPolygon, FHGPolyRoundSize, FHGPolyLevelSize, FHGPolyHexaSize, FHGPolyBulgeSize})
        Writer.WriteFloat(size);
    FFuellung->Write(Writer);
}

void TSchriftInfo::Read(TReader &Reader)
{
    // Reading goes into a temporary, so an exception halfway through the stream leaves this object
    // as it was.
    TSchriftInfo read;
    // Starts from the current values because ReadV22 sets only some of the fields; the rest keep
    // what this object had before.
    read.Assign(*this);
    if (LeseDateiVersion() <= 22)
        read.ReadV22(Reader);
    else
        read.ReadValues(Reader);
    Assign(read);
}

// Mirror image of Write, value for value. The loops go through pointers to the members in the
// order in which Write lists them, so reordering one list means reordering the other.
void TSchriftInfo::ReadValues(TReader &Reader)
{
    FTextEffekt = ReadOrdinal(Reader, teGluehen);
    FTextFuellung = ReadOrdinal(Reader, tfMehrfarbig);
    FTextOutline = ReadOrdinal(Reader, toMultiColor);
    FTextHG = ReadOrdinal(Reader, thPolygon);
    FTextHGForm = ReadOrdinal(Reader, sfRoundedSides);
    FTextHGKomplett = Reader.ReadBoolean();
    FTextRotFuellung = ReadOrdinal(Reader, trfZeichen);
    FEffektRichtung = ReadOrdinal(Reader, sdTopRight);
    for (ARGB *color :
         {&FFarbeSchatten, &FFarbeHell, &FFarbeDunkel, &FFarbeExtrude, &FFarbeGluehen})
        *color = ReadColor(Reader);
    for (float *width : {&FBreiteSchatten, &FBreiteRelief, &FBreiteExtrude, &FBreiteGluehen})
        *width = Reader.ReadSingle();
    FWeicherEffekt = Reader.ReadBoolean();
    ReadGPColors(Reader, FMehrfarben);
    FMFFuellOsz = Reader.ReadBoolean();
    FMFFFarbenBereich = ReadOrdinal(Reader, rcrVeryDark);
    FMFFGrauErlaubt = Reader.ReadBoolean();
    for (ARGB *color : {&FFarbeUL1, &FFarbeUL2, &FFarbeGL1, &FFarbeGL2})
        *color = ReadColor(Reader);
    ReadGPColors(Reader, FMehrfarbenUL);
    FMFUmrissOsz = Reader.ReadBoolean();
    FMULFarbenBereich = ReadOrdinal(Reader, rcrVeryDark);
    FMULGrauErlaubt = Reader.ReadBoolean();
    FULRounded = Reader.ReadBoolean();
    for (float *width : {&FBreiteUL1, &FBreiteUL2, &FBreiteGL1, &FBreiteGL2})
        *width = Reader.ReadSingle();
    FCharRotate = Reader.ReadBoolean();
    FCharMaxRotate = Reader.ReadSingle();
    ReadSingleArray(Reader, FCharRotates);
    FCharOffset = Reader.ReadBoolean();
    FCharMaxOffsetX = Reader.ReadSingle();
    FCharMaxOffsetY = Reader.ReadSingle();
    ReadPointFArray(Reader, FCharOffsets);
    for (ARGB *color : {&FFarbeHGGluehen, &FFarbeHGOversized, &FFarbeHGPolygon})
        *color = ReadColor(Reader);
    for (float *size : {&FRelSizeHGGluehen, &FRelSizeHGOversized, &FRelSizeHGPolygonX,
                        &FRelSizeHGPolygonY, &FSmoothHGPolygon, &FHGPolyRoundSize,
                        &FHGPolyLevelSize, &FHGPolyHexaSize, &FHGPolyBulgeSize})
        *size = Reader.ReadSingle();
    FFuellung->Read(Reader);
}

// Layout up to version 22: an effect kind, one integer, an outline flag, a colour, and then a fill
// whose form depends on the version. The old single kind is spread over FTextEffekt, FTextFuellung
// and FTextOutline.
void TSchriftInfo::ReadV22(TReader &Reader)
{
    // Each branch below consumes exactly one integer, even where the value is unused, so that the
    // outline flag is read from the right place.
    const int32_t kind = Reader.ReadInteger();
    switch (kind) {
    case 1:
        FTextEffekt = teSchatten;
        FTextFuellung = tfSchriftFarbe;
        FBreiteSchatten = float(Reader.ReadInteger());
        break;
    case 2:
    case 3:
        FTextEffekt = kind == 2 ? teRelief : teGravur;
        FTextFuellung = tfOhne;
        FBreiteRelief = float(Reader.ReadInteger());
        break;
    case 4:
        FTextOutline = toOutline;
        FTextFuellung = tfOhne;
        // Kind 4 gets a fixed outline width; the stored integer is read only to step past it.
        FBreiteUL1 = 0.1f;
        Reader.ReadInteger();
        break;
    default:
        Reader.ReadInteger();
        break;
    }
    // Read here because of its place in the stream, but applied only at the end, since the fill
    // decisions below still test FTextOutline.
    const bool outline = Reader.ReadBoolean();
    // Forces full opacity whatever the top byte was: 0x00123456 becomes 0xFF123456.
    FFarbeUL1 = ColorToGPColor(Reader.ReadInteger()) | 0xFF000000u;
    if (LeseDateiVersion() >= 13) {
        // ReadBoolean has to stay on the left of &&. With the operands swapped, the flag would
        // remain unread for text without an outline, and the fill would be read from the wrong
        // position.
        if (Reader.ReadBoolean() && FTextOutline == toOutline)
            FTextFuellung = tfFuellung;
        FFuellung->Read(Reader);
    } else {
        // Versions 1 and 2 use ReadV2, and 3 to 12 use ReadV12. Both must run before the FillBG
        // test below, which looks at the fill just read.
        if (LeseDateiVersion() < 3)
            FFuellung->ReadV2(Reader);
        else
            FFuellung->ReadV12(Reader);
        // These versions store no separate flag for a filled outline, so it is derived from the
        // background being something other than NoFill().
        if (FFuellung->FillBG() != NoFill() && FTextOutline == toOutline)
            FTextFuellung = tfFuellung;
    }
    // A false flag overrides the outline chosen by kind 4, as well as one carried over from the
    // object's earlier values.
    if (!outline)
        FTextOutline = toNormal;
}

// Adding appends without a limit or a check for duplicates. The insert, delete, move and count
// methods of all four lists go through the checked templates instead.
void TSchriftInfo::MFFFarbeAdd(ARGB Color)
{
    FMehrfarben.push_back(Color);
}
// An Index equal to the current size is accepted and appends.
void TSchriftInfo::MFFFarbeInsert(ARGB Color, int32_t Index)
{
    ListInsert(FMehrfarben, Color, Index);
}
void TSchriftInfo::MFFFarbeDelete(int32_t Index)
{
    ListDelete(FMehrfarben, Index);
}
void TSchriftInfo::MFFFarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FMehrfarben, FromIndex, ToIndex);
}
void TSchriftInfo::MFFFarbenAnzahl(int32_t Anzahl)
{
    ListCount(FMehrfarben, Anzahl);
}
// The same set of operations for FMehrfarbenUL, which is independent of FMehrfarben and may have a
// different length.
void TSchriftInfo::MULFarbeAdd(ARGB Color)
{
    FMehrfarbenUL.push_back(Color);
}
void TSchriftInfo::MULFarbeInsert(ARGB Color, int32_t Index)
{
    ListInsert(FMehrfarbenUL, Color, Index);
}
void TSchriftInfo::MULFarbeDelete(int32_t Index)
{
    ListDelete(FMehrfarbenUL, Index);
}
void TSchriftInfo::MULFarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FMehrfarbenUL, FromIndex, ToIndex);
}
void TSchriftInfo::MULFarbenAnzahl(int32_t Anzahl)
{
    ListCount(FMehrfarbenUL, Anzahl);
}
// Values are stored as given; they are not clamped to FCharMaxRotate here.
void TSchriftInfo::CharRotatesAdd(float Value)
{
    FCharRotates.push_back(Value);
}
void TSchriftInfo::CharRotatesInsert(float Value, int32_t Index)
{
    ListInsert(FCharRotates, Value, Index);
}
void TSchriftInfo::CharRotatesDelete(int32_t Index)
{
    ListDelete(FCharRotates, Index);
}
void TSchriftInfo::CharRotatesMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FCharRotates, FromIndex, ToIndex);
}
void TSchriftInfo::CharRotatesAnzahl(int32_t Anzahl)
{
    ListCount(FCharRotates, Anzahl);
}
// As with the rotations, FCharMaxOffsetX and FCharMaxOffsetY are not applied to the stored value.
void TSchriftInfo::CharOffsetsAdd(const TGPPointF &Value)
{
    FCharOffsets.push_back(Value);
}
void TSchriftInfo::CharOffsetsInsert(const TGPPointF &Value, int32_t Index)
{
    ListInsert(FCharOffsets, Value, Index);
}
void TSchriftInfo::CharOffsetsDelete(int32_t Index)
{
    ListDelete(FCharOffsets, Index);
}
void TSchriftInfo::CharOffsetsMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FCharOffsets, FromIndex, ToIndex);
}
void TSchriftInfo::CharOffsetsAnzahl(int32_t Anzahl)
{
    ListCount(FCharOffsets, Anzahl);
}

// The fill object exists and is streamed whatever the text fill mode is, so its structure is
// passed on only when tfFuellung actually selects it.
void TSchriftInfo::UpdateUsedResources()
{
    if (FTextFuellung == tfFuellung)
        FFuellung->UpdateUsedStruktur();
}

} // namespace opv

// The stored record of the picture settings in the forms of every file version.
#include "pictures/OPV_Bilder.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "pictures/BildSchalter.h"

#include <utility>

namespace opv {

namespace {

// TColor values are written zero-extended.
void WriteColor(TWriter &Writer, TColor Color)
{
    // A colour with its top bit set, such as 0xFF000005, goes out as 4278190085. That exceeds a
    // signed 32-bit integer, so _Read fetches these colours with ReadInt64 and narrows them back.
    Writer.WriteInteger(int64_t(uint32_t(Color)));
}

} // namespace

// Takes the embedded picture from one of three stored forms, chosen by version and by FPicOwner.
// An owned picture is passed to TakeMaster as its second argument, one from MemBilder() as its
// first.
void TBildBasis::ReadMaster(TReader &Reader, int32_t UnitVers)
{
    DropPicture();
    if (UnitVers < 20) {
        const int32_t count = Reader.ReadInteger();
        // A zero or negative length means that no picture bytes follow, so the stream already
        // stands at the path that _Read fetches next.
        if (count <= 0)
            return;
        const QByteArray bytes = Reader.ReadBytes(count);
        if (FPicOwner)
            TakeMaster(nullptr, std::make_unique<TMemBild>(bytes));
        else
            TakeMaster(MemBilder().AddBild(bytes), nullptr);
        return;
    }
    if (FPicOwner) {
        if (Reader.ReadBoolean())
            TakeMaster(nullptr, std::make_unique<TMemBild>(Reader));
        return;
    }
    // The stored form is not checked here: PasteFullPictures has to suit what _Write chose through
    // CopyFullPictures.
    TMemBild *master
        = PasteFullPictures() ? MemBilder().AddBild(Reader) : MemBilder().GetBild(Reader);
    if (master)
        TakeMaster(master, nullptr);
}

// Fields carry no tags, so the order must mirror _Write and each version test must match what that
// version stored; one wrong test shifts every later field. VignettenInfos must have the value used
// when writing.
void TBildBasis::_Read(TReader &Reader, int32_t UnitVers, bool VignettenInfos)
{
    const int32_t v = UnitVers;
    if (v > 25)
        FQuelle = Reader.ReadInteger();
    if (v >= 8) {
        FInLayout = Reader.ReadBoolean();
        // ReadMaster drops the old picture itself; the other branches must do it here.
        if (FInLayout)
            ReadMaster(Reader, v);
        else
            DropPicture();
    } else {
        FInLayout = false;
        DropPicture();
    }
    FPfad = Reader.ReadString();
    FDatei = Reader.ReadString();
    FPicSize = Reader.ReadInteger();
    FStreifen = Reader.ReadBoolean();
    FStreifenNr = Reader.ReadInteger();
    FRahmen = Reader.ReadBoolean();
    // Before version 13 the frame width was a whole number and colours were plain integers.
    if (v < 13) {
        FRahmenDicke = float(Reader.ReadInteger());
        FRahmenFarbe = Reader.ReadInteger();
        FFuellung = Reader.ReadBoolean();
        FFuellFarbe = Reader.ReadInteger();
    } else {
        FRahmenDicke = float(Reader.ReadFloat());
        FRahmenFarbe = TColor(Reader.ReadInt64());
        FFuellung = Reader.ReadBoolean();
        FFuellFarbe = TColor(Reader.ReadInt64());
    }
    if (v >= 3) {
        FPicFull = Reader.ReadBoolean();
        for (int32_t &teil : FPicPart)
            teil = Reader.ReadInteger();
        FTransparent = Reader.ReadBoolean();
        FTransAuto = Reader.ReadBoolean();
        // Up to version 16 the colour was stored as a TColor and has to be converted to ARGB; no
        // threshold was stored, so 4 stands in.
        if (v <= 16) {
            FTransColor = ColorToGPColor(Reader.ReadInteger());
            FTransSchwelle = 4;
        } else {
            FTransColor = ARGB(Reader.ReadInt64());
            FTransSchwelle = Reader.ReadInteger();
        }
    } else {
        FPicFull = true;
        FTransparent = false;
        FTransAuto = true;
        FTransColor = 0xFF000000;
        FTransSchwelle = 4;
    }
    if (v >= 13) {
        FGraustufen = Reader.ReadBoolean();
        FAnteilRot = Reader.ReadInteger();
        FAnteilGruen = Reader.ReadInteger();
        FAnteilBlau = Reader.ReadInteger();
        FKontrast = Reader.ReadInteger();
        FHelligkeit = Reader.ReadInteger();
        FSaettigung = Reader.ReadInteger();
    } else {
        FSaettigung = 256;
    }
    FDeckungsgrad = v > 16 ? Reader.ReadInteger() : 255;
    if (v >= 8) {
        FBildEffekt = Reader.ReadInteger();
        FEffektStaerke = Reader.ReadInteger();
    } else {
        FBildEffekt = beKein;
        FEffektStaerke = 50;
    }
    if (VignettenInfos && v > 2) {
        FVignette = Reader.ReadBoolean();
        FVignetteModus = Reader.ReadInteger();
        FVignetteFarbe = v < 13 ? ColorToGPColor(Reader.ReadInteger()) : ARGB(Reader.ReadInt64());
        FVignetteFaktor = Reader.ReadInteger();
        if (v > 8) {
            FVerlauf = Reader.ReadInteger();
            // Only version 9 stored raw values from 0 to 255, which become percentages by integer
            // division. The opacity scale is inverted: a stored 64 gives 6400 / 255 = 25 for
            // FProzTransparenz, but 100 - 25 = 75 for FProzDeckung.
            if (v == 9) {
                FColDeckung = Reader.ReadInteger();
                FColTransparenz = Reader.ReadInteger();
                FProzTransparenz = int32_t((FColTransparenz & 255) * 100 / 255);
                FProzDeckung = int32_t(100 - (FColDeckung & 255) * 100 / 255);
            } else {
                // From version 10 the stream holds percentages, opacity first.
                SetDeckung(Reader.ReadInteger());
                SetTransparenz(Reader.ReadInteger());
            }
        }
    }
    if (VignettenInfos && v >= 19) {
        FVerlGleich = float(Reader.ReadFloat());
        FVerlHorz = float(Reader.ReadFloat());
        FVerlVert = float(Reader.ReadFloat());
        FVerlAnders = Reader.ReadBoolean();
    } else {
        FVerlGleich = FVerlHorz = FVerlVert = 0.25f;
        FVerlAnders = true;
    }
    // Loading from disk waits until the whole record is read; an embedded picture already came
    // through ReadMaster.
    if (!FInLayout && !FDatei.isEmpty())
        LoadBitmap(false);
    // The adjusted copy follows the adjustments just read.
    if (FMemImage)
        UpdateImage();
    // Runs last, after UpdateImage, and also when no picture is present.
    CreateOutBitmap();
}

// Writes only the newest form and no version number, so the caller of _Read must supply the
// matching one.
void TBildBasis::_Write(TWriter &Writer, bool VignettenInfos) const
{
    // Stored unconditionally, while _Read expects it only above version 25; this record therefore
    // needs version 26 or later.
    Writer.WriteInteger(FQuelle);
    Writer.WriteBoolean(FInLayout);
    if (FInLayout) {
        // A missing picture takes the WriteID branch with a null pointer, so the picture's place
        // in the record is still written.
        if (FMemBild && (FPicOwner || CopyFullPictures()))
            FMemBild->Write(Writer);
        else
            TMemBild::WriteID(Writer, FMemBild);
    }
    Writer.WriteString(FPfad);
    Writer.WriteString(FDatei);
    Writer.WriteInteger(FPicSize);
    Writer.WriteBoolean(FStreifen);
    Writer.WriteInteger(FStreifenNr);
    Writer.WriteBoolean(FRahmen);
    Writer.WriteFloat(FRahmenDicke);
    WriteColor(Writer, FRahmenFarbe);
    Writer.WriteBoolean(FFuellung);
    WriteColor(Writer, FFuellFarbe);
    Writer.WriteBoolean(FPicFull);
    for (int32_t teil : FPicPart)
        Writer.WriteInteger(teil);
    Writer.WriteBoolean(FTransparent);
    Writer.WriteBoolean(FTransAuto);
    Writer.WriteInteger(int64_t(FTransColor));
    Writer.WriteInteger(FTransSchwelle);
    Writer.WriteBoolean(FGraustufen);
    Writer.WriteInteger(FAnteilRot);
    Writer.WriteInteger(FAnteilGruen);
    Writer.WriteInteger(FAnteilBlau);
    Writer.WriteInteger(FKontrast);
    Writer.WriteInteger(FHelligkeit);
    Writer.WriteInteger(FSaettigung);
    Writer.WriteInteger(FDeckungsgrad);
    Writer.WriteInteger(FBildEffekt);
    Writer.WriteInteger(FEffektStaerke);
    // The shorter record ends here and must be read with VignettenInfos false.
    if (!VignettenInfos)
        return;
    Writer.WriteBoolean(FVignette);
    Writer.WriteInteger(FVignetteModus);
    Writer.WriteInteger(int64_t(FVignetteFarbe));
    Writer.WriteInteger(FVignetteFaktor);
    Writer.WriteInteger(FVerlauf);
    // The percentages are stored, not FColDeckung and FColTransparenz, matching the setters in
    // _Read.
    Writer.WriteInteger(FProzDeckung);
    Writer.WriteInteger(FProzTransparenz);
    Writer.WriteFloat(FVerlGleich);
    Writer.WriteFloat(FVerlHorz);
    Writer.WriteFloat(FVerlVert);
    Writer.WriteBoolean(FVerlAnders);
}

} // namespace opv

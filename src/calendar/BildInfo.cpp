#include "calendar/BildInfo.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"

#include <utility>

namespace opv {

namespace {

TColor BildGrauwert(int level)
{
    return TColor(level) | (TColor(level) << 8) | (TColor(level) << 16);
}

// Colours stored as TColor values are written zero-extended.
void WriteColor(TWriter &writer, int32_t color)
{
    writer.WriteInteger(int64_t(uint32_t(color)));
}

} // namespace

TMemBild::TMemBild(int64_t size, int64_t hashCode, QByteArray bytes)
    : FSize(size)
    , FHashCode(hashCode)
    , FOrgImage(std::move(bytes))
{
}

TMemBild::TMemBild(QByteArray bytes)
    : FSize(bytes.size())
    , FHashCode(IdentitaetVon(bytes))
    , FOrgImage(std::move(bytes))
{
}

int64_t TMemBild::IdentitaetVon(const QByteArray &bytes)
{
    // 64-bit FNV-1a over every byte, so that different pictures of equal size differ.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char byte : bytes) {
        hash ^= uint8_t(byte);
        hash *= 0x100000001B3ull;
    }
    return int64_t(hash);
}

TBildInfo::TBildInfo(bool picOwner)
    : FPicOwner(picOwner)
{
    Clear();
}

TBildInfo::TBildInfo(const TBildInfo &source)
    : FPicOwner(source.FPicOwner)
{
    Assign(source);
}

TBildInfo::TBildInfo(TReader &reader, int32_t fileVers, bool picOwner)
    : FPicOwner(picOwner)
{
    Clear();
    Read(reader, fileVers);
}

TBildInfo::~TBildInfo() = default;

void TBildInfo::Clear()
{
    FPfad.clear();
    FDatei.clear();
    FPicSize = 3;
    FMemBild.reset();
    FStreifen = false;
    FStreifenNr = 0;
    FRahmen = false;
    FRahmenDicke = 10;
    FRahmenFarbe = 0;
    FFuellung = false;
    FFuellFarbe = 0xFFFFFF;
    FPicFull = true;
    FTransparent = false;
    FTransAuto = true;
    FTransColor = 0xFFFFFFFF;
    FTransSchwelle = 4;
    FGraustufen = false;
    FAnteilRot = FAnteilGruen = FAnteilBlau = 0;
    FKontrast = 0;
    FHelligkeit = 0;
    FSaettigung = 256;
    FDeckungsgrad = 255;
    FVignette = false;
    FVignetteModus = 0;
    FVignetteFarbe = 0xFFFF0000;
    FVignetteFaktor = 5;
    FVerlauf = 17;
    FVerlGleich = FVerlHorz = FVerlVert = 0.25f;
    FVerlAnders = true;
    SetDeckung(100);
    SetTransparenz(100);
}

void TBildInfo::Assign(const TBildInfo &source)
{
    if (&source == this)
        return;
    FTransparent = source.FTransparent;
    FTransAuto = source.FTransAuto;
    FTransColor = source.FTransColor;
    FTransSchwelle = source.FTransSchwelle;
    FGraustufen = source.FGraustufen;
    FAnteilRot = source.FAnteilRot;
    FAnteilGruen = source.FAnteilGruen;
    FAnteilBlau = source.FAnteilBlau;
    FKontrast = source.FKontrast;
    FHelligkeit = source.FHelligkeit;
    FSaettigung = source.FSaettigung;
    FDeckungsgrad = source.FDeckungsgrad;
    FBildEffekt = source.FBildEffekt;
    FEffektStaerke = source.FEffektStaerke;
    FPicFull = source.FPicFull;
    for (int i = 0; i < 4; ++i)
        FPicPart[i] = source.FPicPart[i];
    FPicSize = source.FPicSize;
    FStreifen = source.FStreifen;
    FStreifenNr = source.FStreifenNr;
    FVignette = source.FVignette;
    FVignetteModus = source.FVignetteModus;
    FVignetteFarbe = source.FVignetteFarbe;
    FVignetteFaktor = source.FVignetteFaktor;
    FVerlauf = source.FVerlauf;
    FProzDeckung = source.FProzDeckung;
    FProzTransparenz = source.FProzTransparenz;
    FColDeckung = source.FColDeckung;
    FColTransparenz = source.FColTransparenz;
    FVerlGleich = source.FVerlGleich;
    FVerlHorz = source.FVerlHorz;
    FVerlVert = source.FVerlVert;
    FVerlAnders = source.FVerlAnders;
    FRahmen = source.FRahmen;
    FRahmenDicke = source.FRahmenDicke;
    FRahmenFarbe = source.FRahmenFarbe;
    FFuellung = source.FFuellung;
    FFuellFarbe = source.FFuellFarbe;
    FQuelle = source.FQuelle;
    FPfad = source.FPfad;
    FDatei = source.FDatei;
    FInLayout = source.FInLayout;
    FPicOwner = source.FPicOwner;
    // Every copy holds its own master, so that freeing one festival never frees another's picture.
    FMemBild = source.FMemBild ? std::make_unique<TMemBild>(
                   source.FMemBild->FSize, source.FMemBild->FHashCode, source.FMemBild->FOrgImage)
                               : nullptr;
}

void TBildInfo::SetBild(const QByteArray &bytes)
{
    FMemBild = bytes.isEmpty() ? nullptr : std::make_unique<TMemBild>(bytes);
}

void TBildInfo::SetDeckung(uint8_t percent)
{
    FProzDeckung = percent;
    FColDeckung = BildGrauwert((100 - percent) * 255 / 100);
}

void TBildInfo::SetTransparenz(uint8_t percent)
{
    FProzTransparenz = percent;
    FColTransparenz = BildGrauwert(percent * 255 / 100);
}

void TBildInfo::ReadMaster(TReader &reader, int32_t unitVers)
{
    FMemBild.reset();
    if (unitVers < 20) {
        const int32_t count = reader.ReadInteger();
        if (count > 0)
            FMemBild = std::make_unique<TMemBild>(reader.ReadBytes(count));
        return;
    }
    if (!reader.ReadBoolean())
        return;
    const int64_t size = reader.ReadInt64();
    const int64_t hashCode = reader.ReadInt64();
    if (!FPicOwner) {
        // A reference into the document's picture pool: only its identity is kept here.
        FMemBild = std::make_unique<TMemBild>(size, hashCode, QByteArray());
        return;
    }
    const int64_t length = reader.ReadInt64();
    if (length < 0)
        throw EReadError(QStringLiteral("Ungültige Bildlänge"));
    FMemBild = std::make_unique<TMemBild>(size, hashCode, reader.ReadBytes(length));
}

void TBildInfo::Read(TReader &reader, int32_t unitVers)
{
    const int32_t v = unitVers;
    if (v > 25)
        FQuelle = reader.ReadInteger();
    if (v >= 8) {
        FInLayout = reader.ReadBoolean();
        if (FInLayout)
            ReadMaster(reader, v);
    } else {
        FInLayout = false;
    }
    FPfad = reader.ReadString();
    FDatei = reader.ReadString();
    FPicSize = reader.ReadInteger();
    FStreifen = reader.ReadBoolean();
    FStreifenNr = reader.ReadInteger();
    FRahmen = reader.ReadBoolean();
    if (v < 13) {
        FRahmenDicke = float(reader.ReadInteger());
        FRahmenFarbe = reader.ReadInteger();
        FFuellung = reader.ReadBoolean();
        FFuellFarbe = reader.ReadInteger();
    } else {
        FRahmenDicke = float(reader.ReadFloat());
        FRahmenFarbe = int32_t(reader.ReadInt64());
        FFuellung = reader.ReadBoolean();
        FFuellFarbe = int32_t(reader.ReadInt64());
    }
    if (v >= 3) {
        FPicFull = reader.ReadBoolean();
        for (int i = 0; i < 4; ++i)
            FPicPart[i] = reader.ReadInteger();
        FTransparent = reader.ReadBoolean();
        FTransAuto = reader.ReadBoolean();
        if (v <= 16) {
            FTransColor = ColorToGPColor(reader.ReadInteger());
            FTransSchwelle = 4;
        } else {
            FTransColor = uint32_t(reader.ReadInt64());
            FTransSchwelle = reader.ReadInteger();
        }
    } else {
        FPicFull = true;
        FTransparent = false;
        FTransAuto = true;
        FTransColor = 0xFF000000;
        FTransSchwelle = 4;
    }
    if (v >= 13) {
        FGraustufen = reader.ReadBoolean();
        FAnteilRot = reader.ReadInteger();
        FAnteilGruen = reader.ReadInteger();
        FAnteilBlau = reader.ReadInteger();
        FKontrast = reader.ReadInteger();
        FHelligkeit = reader.ReadInteger();
        FSaettigung = reader.ReadInteger();
    } else {
        FSaettigung = 256;
    }
    FDeckungsgrad = v > 16 ? reader.ReadInteger() : 255;
    if (v >= 8) {
        FBildEffekt = reader.ReadInteger();
        FEffektStaerke = reader.ReadInteger();
    } else {
        FBildEffekt = 0;
        FEffektStaerke = 50;
    }
    if (v > 2) {
        FVignette = reader.ReadBoolean();
        FVignetteModus = reader.ReadInteger();
        FVignetteFarbe
            = v < 13 ? ColorToGPColor(reader.ReadInteger()) : uint32_t(reader.ReadInt64());
        FVignetteFaktor = reader.ReadInteger();
        if (v > 8) {
            FVerlauf = reader.ReadInteger();
            if (v == 9) {
                FColDeckung = reader.ReadInteger();
                FColTransparenz = reader.ReadInteger();
                FProzTransparenz = uint8_t((FColTransparenz & 255) * 100 / 255);
                FProzDeckung = uint8_t(100 - (FColDeckung & 255) * 100 / 255);
            } else {
                SetDeckung(uint8_t(reader.ReadInteger()));
                SetTransparenz(uint8_t(reader.ReadInteger()));
            }
        }
    }
    if (v >= 19) {
        FVerlGleich = float(reader.ReadFloat());
        FVerlHorz = float(reader.ReadFloat());
        FVerlVert = float(reader.ReadFloat());
        FVerlAnders = reader.ReadBoolean();
    } else {
        FVerlGleich = FVerlHorz = FVerlVert = 0.25f;
        FVerlAnders = true;
    }
}

void TBildInfo::Write(TWriter &writer) const
{
    writer.WriteInteger(FQuelle);
    writer.WriteBoolean(FInLayout);
    if (FInLayout) {
        if (!FMemBild) {
            writer.WriteBoolean(false);
        } else {
            writer.WriteBoolean(true);
            writer.WriteInteger(FMemBild->FSize);
            writer.WriteInteger(FMemBild->FHashCode);
            if (FPicOwner) {
                writer.WriteInteger(int64_t(FMemBild->FOrgImage.size()));
                writer.Write(FMemBild->FOrgImage.constData(), FMemBild->FOrgImage.size());
            }
        }
    }
    writer.WriteString(FPfad);
    writer.WriteString(FDatei);
    writer.WriteInteger(FPicSize);
    writer.WriteBoolean(FStreifen);
    writer.WriteInteger(FStreifenNr);
    writer.WriteBoolean(FRahmen);
    writer.WriteFloat(FRahmenDicke);
    WriteColor(writer, FRahmenFarbe);
    writer.WriteBoolean(FFuellung);
    WriteColor(writer, FFuellFarbe);
    writer.WriteBoolean(FPicFull);
    for (int32_t part : FPicPart)
        writer.WriteInteger(part);
    writer.WriteBoolean(FTransparent);
    writer.WriteBoolean(FTransAuto);
    writer.WriteInteger(int64_t(FTransColor));
    writer.WriteInteger(FTransSchwelle);
    writer.WriteBoolean(FGraustufen);
    writer.WriteInteger(FAnteilRot);
    writer.WriteInteger(FAnteilGruen);
    writer.WriteInteger(FAnteilBlau);
    writer.WriteInteger(FKontrast);
    writer.WriteInteger(FHelligkeit);
    writer.WriteInteger(FSaettigung);
    writer.WriteInteger(FDeckungsgrad);
    writer.WriteInteger(FBildEffekt);
    writer.WriteInteger(FEffektStaerke);
    writer.WriteBoolean(FVignette);
    writer.WriteInteger(FVignetteModus);
    writer.WriteInteger(int64_t(FVignetteFarbe));
    writer.WriteInteger(FVignetteFaktor);
    writer.WriteInteger(FVerlauf);
    writer.WriteInteger(int32_t(FProzDeckung));
    writer.WriteInteger(int32_t(FProzTransparenz));
    writer.WriteFloat(FVerlGleich);
    writer.WriteFloat(FVerlHorz);
    writer.WriteFloat(FVerlVert);
    writer.WriteBoolean(FVerlAnders);
}

} // namespace opv

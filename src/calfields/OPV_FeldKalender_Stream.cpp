// The grid field's stream record in every form the layout versions gave it. Values are taken as
// stored: the painting holds them to what it can draw, and a field written back keeps them.
#include "calfields/FeldKalenderTeile.h"
#include "calfields/OPV_FeldKalender.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TagBilder.h"
#include "calendar/TagInhalte.h"
#include "calendar/TagRaster.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

namespace opv {

namespace {

// Layouts before this version hold classic colours and whole-number widths, and lack everything
// the field gained since.
constexpr int32_t FeldKalenderArgbVersion = 13;

// Converts without a range check. An enumeration with a fixed int32_t base can hold any such
// number, so a stored 25 for TKalenderType survives reading and writing unchanged; StandardWerte
// then refuses it.
template<typename E> E FeldKalenderEnum(TReader &Reader)
{
    return E(Reader.ReadInteger());
}

// A classic colour of the older layouts, opaque, its special values transparent.
ARGB FeldKalenderAlteFarbe(TReader &Reader)
{
    return ColorToGPColor(TColor(Reader.ReadInteger()));
}

// Chooses the form by the layout version: 12 and below hold a classic colour, 13 and above the
// form that FeldKalenderSchreibeFarbe writes.
ARGB FeldKalenderFarbe(TReader &Reader, int32_t Lv)
{
    return Lv >= FeldKalenderArgbVersion ? LeseFarbe64(Reader) : FeldKalenderAlteFarbe(Reader);
}

void FeldKalenderSchreibeFarbe(TWriter &Writer, ARGB Farbe)
{
    // Widening the unsigned colour keeps it positive: opaque black 0xFF000000 is written as
    // 4278190080, where a 32-bit signed integer would give -16777216.
    Writer.WriteInteger(int64_t(Farbe));
}

} // namespace

// Writes the newest form only. Nothing here records names or lengths, so a value is recognised by
// its position alone: each change of order, type or number must be matched in the reading methods,
// and an added value needs a version check there so that older layouts can still be read.
void TFeldKalender::_Write(TWriter &Writer) const
{
    // _Read does not take this tag back; whoever reads the record must have consumed it before, in
    // order to know which kind of field to create.
    Writer.WriteInteger(FeldTag(ftKalender));
    TFeldFlaeche::_Write(Writer);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    Writer.WriteInteger(int32_t(FKalenderType));
    Writer.WriteInteger(FMonatOffset);
    Writer.WriteInteger(FAnzMonate);
    Writer.WriteBoolean(FKWPraefix);
    FTeile->KWFontInfo.Write(Writer);
    FTeile->KWTextInfo.Write(Writer);
    FHGitter->Write(Writer);
    FVGitter->Write(Writer);
    Writer.WriteBoolean(FSpKopf);
    FTeile->SpKopfInfo.Write(Writer);
    Writer.WriteBoolean(FZeKopf);
    FTeile->ZeKopfInfo.Write(Writer);
    Writer.WriteBoolean(FRaZeigen);
    Writer.WriteBoolean(FRaKomplett);
    FeldKalenderSchreibeFarbe(Writer, FRaFarbe);
    Writer.WriteFloat(FRaDicke);
    Writer.WriteBoolean(FRaAlsHandLinie);
    FTeile->RaHandLinie.Write(Writer);
    Writer.WriteInteger(FHorzEinheiten);
    Writer.WriteInteger(FVertEinheiten);
    FTeile->TagInhaltInfos.Write(Writer);
    FTeile->TagFerienInfos.Write(Writer);
    FInfoTrenner->Write(Writer);
    Writer.WriteInteger(int32_t(FNTArten));
    Writer.WriteInteger(int32_t(FNTReihenfolge));
    Writer.WriteBoolean(FNTAlphabetisch);
    Writer.WriteInteger(FNTDieErsten);
    Writer.WriteInteger(int32_t(FMonatName));
    Writer.WriteInteger(int32_t(FMonatFormat));
    Writer.WriteBoolean(FMonatGrossBst);
    FTeile->MonatFontInfo.Write(Writer);
    FTeile->MonatTextInfo.Write(Writer);
    Writer.WriteInteger(int32_t(FTagDaFormat));
    FTeile->TagDaFontInfo.Write(Writer);
    FTeile->TagDaTextInfo.Write(Writer);
    Writer.WriteInteger(int32_t(FWoTagName));
    Writer.WriteBoolean(FWoTagGrossBst);
    FTeile->WoTagFontInfo.Write(Writer);
    FTeile->WoTagTextInfo.Write(Writer);
    FeldKalenderSchreibeFarbe(Writer, FWoTagSaColor);
    FeldKalenderSchreibeFarbe(Writer, FWoTagSoColor);
    Writer.WriteBoolean(FWoTagSaColorUse);
    Writer.WriteBoolean(FWoTagSoColorUse);
    WriteFontStyle(Writer, FWoTagSaStyle);
    WriteFontStyle(Writer, FWoTagSoStyle);
    Writer.WriteBoolean(FWoTagSaStyleUse);
    Writer.WriteBoolean(FWoTagSoStyleUse);
    Writer.WriteInteger(FZeilen);
    Writer.WriteInteger(int32_t(FTageDoppelt));
    Writer.WriteInteger(int32_t(FMB2Spalten));
    Writer.WriteBoolean(FNurMonat);
    FeldKalenderSchreibeFarbe(Writer, FFremdFarbe);
    Writer.WriteBoolean(FImmer31);
    Writer.WriteBoolean(FDynGroesse);
    Writer.WriteInteger(int32_t(FM2SUmbruch));
    Writer.WriteBoolean(FM2SKastenFest);
    Writer.WriteBoolean(FM2SZeilenFest);
    Writer.WriteInteger(int32_t(FM2ZAusr));

    Writer.WriteFloat(FSpAbstand);
    Writer.WriteFloat(FZeAbstand);
    Writer.WriteBoolean(FDynZeilenHoehe);
    Writer.WriteBoolean(FLZFuellen);
    FTeile->LZFuellung.Write(Writer);
    Writer.WriteBoolean(FLZFuelleKopf);
    Writer.WriteBoolean(FMH2Immer37);
    Writer.WriteBoolean(FMV2Immer37);
    Writer.WriteInteger(FMB1AnzSpalten);
    Writer.WriteInteger(int32_t(FMB1SpaBreiten));
    Writer.WriteString(FMB1KWText);
    Writer.WriteFloat(FMB1KWAbstOben);
    Writer.WriteFloat(FMB1KWAbstUnten);
    FTeile->MB1KWKopfZeile.Write(Writer);
    FTeile->TagGitterLinien.Write(Writer);
    FTeile->TagSchulFerien.Write(Writer);
    FTeile->TagPersonenInfos.Write(Writer);
    FTeile->TagResInfos.Write(Writer);
    FTeile->Notizen.Write(Writer);
    FTeile->Bilder.Write(Writer);

    // FHM2Immer16 has to stay last, because layouts before version 20 end this group one flag
    // earlier.
    for (bool value : {FHMVertikal, FHMDrehen, FHMHaelfte2, FHM1Feb14, FHM1Bis16, FHM2Feb15,
                       FHM2Ab17, FHM2Immer16})
        Writer.WriteBoolean(value);
    FTeile->FamPlaInfos.Write(Writer);
    FTeile->KalPlaInfos.Write(Writer);
    // The design values form the end of the record, which lets ReadFeldKalenderWerte leave them
    // out as a block for versions before 23.
    WriteDesign(Writer);
}

// Must stay in step with ReadDesign, value by value.
void TFeldKalender::WriteDesign(TWriter &Writer) const
{
    // The scheme flag concerns every kind but is stored with the design, so layouts without the
    // design block do not contain it either.
    Writer.WriteBoolean(FFarbSchema);
    Writer.WriteInteger(int32_t(FDesignart));
    Writer.WriteInteger(int32_t(FDK4x4JahrPos));
    Writer.WriteInteger(int32_t(FDK5x5JahrPos));
    Writer.WriteBoolean(FDKAussenAbstRel);
    Writer.WriteFloat(FDKAussenAbstFest);
    Writer.WriteFloat(FDKAussenAbstProz);
    Writer.WriteBoolean(FDKMonBlkAbstRel);
    Writer.WriteFloat(FDKMonBlkAbstFest);
    Writer.WriteFloat(FDKMonBlkAbstProz);
    Writer.WriteBoolean(FDKFillRund);
    Writer.WriteBoolean(FDKInnenAbstRel);
    Writer.WriteFloat(FDKInnenAbstFest);
    Writer.WriteFloat(FDKInnenAbstProz);
    Writer.WriteString(FDKJahrFontName);
    WriteFontStyle(Writer, FDKJahrFontStyle);
    Writer.WriteBoolean(FDKJahrSizeRel);
    Writer.WriteFloat(FDKJahrSizeFest);
    Writer.WriteFloat(FDKJahrSizeProz);
    // Text fill and background alternate digit by digit. The loop takes its length from the first
    // array and uses it for both, so they must be equally long. The length is not stored, which
    // makes the array size part of the format.
    for (size_t i = 0; i < FTeile->DKJahrTextFill.size(); ++i) {
        FTeile->DKJahrTextFill[i].Write(Writer);
        FTeile->DKJahrHintergr[i].Write(Writer);
    }
    Writer.WriteBoolean(FDKJahrInUhr);
    Writer.WriteBoolean(FDK5x5FillEmpty);
    // Of the 13 squares 0 to 12 only 1 to 4 are written; the fills of the other nine are lost when
    // a layout is saved and loaded.
    for (int32_t i = Design5x5GespeichertVon; i <= Design5x5GespeichertBis; ++i)
        FTeile->DK5x5EmptyFill[size_t(i)].Write(Writer);
    Writer.WriteBoolean(FDK5x5EmptyRund);
    FTeile->DK5x5JahrFont.Write(Writer);
    Writer.WriteBoolean(FDK6u6Vertikal);
    Writer.WriteBoolean(FDK6u6InZeilen);
    Writer.WriteString(FDK6u6JahrFont);
    WriteFontStyle(Writer, FDK6u6JahrStyle);
    FTeile->DK6u6JahrFill.Write(Writer);
}

// The area field's part comes first, as in _Write; reading the own values earlier would take them
// from the wrong position.
void TFeldKalender::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    ReadFeldKalenderWerte(Reader);
}

// Reads in the order of _Write and uses the layout version to decide which values are present and
// in which form. LeseLayoutVersion must therefore already give the version of the layout being
// read. One read too many or too few shifts everything that follows. Steps depend on versions 5,
// 13, 18, 20, 22 and 23.
void TFeldKalender::ReadFeldKalenderWerte(TReader &Reader)
{
    const int32_t lv = LeseLayoutVersion();
    const bool argb = lv >= FeldKalenderArgbVersion;
    // The field's own font is stored differently before version 13, so the two forms need separate
    // readers.
    if (argb)
        FFontInfo->Read(Reader);
    else
        FFontInfo->ReadAsFont(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FKalenderType = FeldKalenderEnum<TKalenderType>(Reader);
    FMonatOffset = Reader.ReadInteger();
    FAnzMonate = Reader.ReadInteger();
    FKWPraefix = Reader.ReadBoolean();
    // Before version 13 the week numbers had no text settings here; ReadTexte supplies them later
    // from those of the month.
    if (argb) {
        FTeile->KWFontInfo.Read(Reader);
        FTeile->KWTextInfo.Read(Reader);
        FHGitter->Read(Reader);
        FVGitter->Read(Reader);
    } else {
        // The older form does not store one grid after the other but alternates between horizontal
        // and vertical for flag, width and colour. The order of these six reads is the format.
        FHGitter->Anzeigen = Reader.ReadBoolean();
        FVGitter->Anzeigen = Reader.ReadBoolean();
        FHGitter->Dicke = float(Reader.ReadInteger());
        FVGitter->Dicke = float(Reader.ReadInteger());
        FHGitter->Farbe = FeldKalenderAlteFarbe(Reader);
        FVGitter->Farbe = FeldKalenderAlteFarbe(Reader);
    }
    FSpKopf = Reader.ReadBoolean();
    FTeile->SpKopfInfo.Read(Reader);
    FZeKopf = Reader.ReadBoolean();
    FTeile->ZeKopfInfo.Read(Reader);
    FRaZeigen = Reader.ReadBoolean();
    FRaKomplett = Reader.ReadBoolean();
    FRaFarbe = FeldKalenderFarbe(Reader, lv);
    // The type read must match the type stored: an old width of 2 is an integer and becomes 2.0.
    FRaDicke = argb ? Reader.ReadSingle() : float(Reader.ReadInteger());
    // Older layouts know no hand-drawn frame. The flag is cleared explicitly, so that they show
    // the plain frame even if the field had another setting before; the line's own settings stay
    // as they are.
    if (lv >= 18) {
        FRaAlsHandLinie = Reader.ReadBoolean();
        FTeile->RaHandLinie.Read(Reader);
    } else {
        FRaAlsHandLinie = false;
    }
    FHorzEinheiten = Reader.ReadInteger();
    FVertEinheiten = Reader.ReadInteger();
    FTeile->TagInhaltInfos.Read(Reader);
    FTeile->TagFerienInfos.Read(Reader);
    // Missing before version 5; the separator then keeps its present settings.
    if (lv >= 5)
        FInfoTrenner->Read(Reader);
    // For older layouts these four keep their values, which in a new field means ntaAlle,
    // ntrWieListe, not alphabetical and 0.
    if (lv >= 22) {
        FNTArten = FeldKalenderEnum<TNTArten>(Reader);
        FNTReihenfolge = FeldKalenderEnum<TNTReihenfolge>(Reader);
        FNTAlphabetisch = Reader.ReadBoolean();
        FNTDieErsten = Reader.ReadInteger();
    }
    ReadTexte(Reader);
    ReadMonatsArten(Reader);
    // The record of a layout before version 13 ends here. Reading on would take values that belong
    // to whatever follows the field.
    if (!argb)
        return;
    ReadErweiterungen(Reader);
    // Versions 13 to 22 end after the extensions.
    if (lv >= 23)
        ReadDesign(Reader);
}

// Takes the texts in the order month, day number, weekday. The version is asked for again because
// the method gets only the reader.
void TFeldKalender::ReadTexte(TReader &Reader)
{
    const bool argb = LeseLayoutVersion() >= FeldKalenderArgbVersion;
    FMonatName = FeldKalenderEnum<TMonatName>(Reader);
    FMonatFormat = FeldKalenderEnum<TMonatFormat>(Reader);
    // The upper-case flags for month and weekday exist only from version 13; older layouts leave
    // them unchanged.
    if (argb)
        FMonatGrossBst = Reader.ReadBoolean();
    FTeile->MonatFontInfo.Read(Reader);
    FTeile->MonatTextInfo.Read(Reader);
    // The copy has to follow the two reads above, otherwise the week numbers would get the month
    // settings from before reading.
    if (!argb) {
        // The week numbers of the headings had no font and layout of their own.
        FTeile->KWFontInfo.Assign(FTeile->MonatFontInfo);
        FTeile->KWTextInfo.Assign(FTeile->MonatTextInfo);
    }
    FTagDaFormat = FeldKalenderEnum<TTagFormat>(Reader);
    FTeile->TagDaFontInfo.Read(Reader);
    FTeile->TagDaTextInfo.Read(Reader);
    FWoTagName = FeldKalenderEnum<TWoTagName>(Reader);
    if (argb)
        FWoTagGrossBst = Reader.ReadBoolean();
    FTeile->WoTagFontInfo.Read(Reader);
    FTeile->WoTagTextInfo.Read(Reader);
    // The colours are stored in every version and only their form differs, while the styles
    // further down exist only from version 13.
    FWoTagSaColor = FeldKalenderFarbe(Reader, LeseLayoutVersion());
    FWoTagSoColor = FeldKalenderFarbe(Reader, LeseLayoutVersion());
    FWoTagSaColorUse = Reader.ReadBoolean();
    FWoTagSoColorUse = Reader.ReadBoolean();
    if (argb) {
        FWoTagSaStyle = ReadFontStyle(Reader);
        FWoTagSoStyle = ReadFontStyle(Reader);
        FWoTagSaStyleUse = Reader.ReadBoolean();
        FWoTagSoStyleUse = Reader.ReadBoolean();
    }
}

// Reads the settings of the single-month kinds. They are stored whatever the field's kind is, so
// settings of kinds not in use survive as well.
void TFeldKalender::ReadMonatsArten(TReader &Reader)
{
    const bool argb = LeseLayoutVersion() >= FeldKalenderArgbVersion;
    FZeilen = Reader.ReadInteger();
    FTageDoppelt = FeldKalenderEnum<TTageDoppelt>(Reader);
    // The older form is a flag: true becomes msImmerSechs, false msMindFuenf. msNotwendig cannot
    // come from such a layout.
    if (argb)
        FMB2Spalten = FeldKalenderEnum<TMonSpalten>(Reader);
    else
        FMB2Spalten = Reader.ReadBoolean() ? msImmerSechs : msMindFuenf;
    FNurMonat = Reader.ReadBoolean();
    FFremdFarbe = FeldKalenderFarbe(Reader, LeseLayoutVersion());
    FImmer31 = Reader.ReadBoolean();
    // Older layouts have nothing at this position, and the next value there is already
    // FM2SUmbruch.
    if (argb)
        FDynGroesse = Reader.ReadBoolean();
    FM2SUmbruch = FeldKalenderEnum<TM2SUmbruch>(Reader);
    FM2SKastenFest = Reader.ReadBoolean();
    FM2SZeilenFest = Reader.ReadBoolean();
    FM2ZAusr = FeldKalenderEnum<TM2ZAusr>(Reader);
}

// Called only from version 13 on, which is why the gaps are read as floating-point numbers without
// a check.
void TFeldKalender::ReadErweiterungen(TReader &Reader)
{
    FSpAbstand = Reader.ReadSingle();
    FZeAbstand = Reader.ReadSingle();
    FDynZeilenHoehe = Reader.ReadBoolean();
    FLZFuellen = Reader.ReadBoolean();
    FTeile->LZFuellung.Read(Reader);
    FLZFuelleKopf = Reader.ReadBoolean();
    FMH2Immer37 = Reader.ReadBoolean();
    FMV2Immer37 = Reader.ReadBoolean();
    FMB1AnzSpalten = Reader.ReadInteger();
    FMB1SpaBreiten = FeldKalenderEnum<TSpaBreiten>(Reader);
    FMB1KWText = Reader.ReadString();
    FMB1KWAbstOben = Reader.ReadSingle();
    FMB1KWAbstUnten = Reader.ReadSingle();
    FTeile->MB1KWKopfZeile.Read(Reader);
    FTeile->TagGitterLinien.Read(Reader);
    FTeile->TagSchulFerien.Read(Reader);
    FTeile->TagPersonenInfos.Read(Reader);
    FTeile->TagResInfos.Read(Reader);
    FTeile->Notizen.Read(Reader);
    // The pictures depend on the version of the file and not on that of the layout, so this number
    // is passed to them explicitly.
    FTeile->Bilder.Read(Reader, LeseDateiVersion());
    FHMVertikal = Reader.ReadBoolean();
    FHMDrehen = Reader.ReadBoolean();
    FHMHaelfte2 = Reader.ReadBoolean();
    FHM1Feb14 = Reader.ReadBoolean();
    FHM1Bis16 = Reader.ReadBoolean();
    FHM2Feb15 = Reader.ReadBoolean();
    FHM2Ab17 = Reader.ReadBoolean();
    // In versions 13 to 19 FamPlaInfos follows directly; reading the flag there would swallow the
    // first of its values.
    if (LeseLayoutVersion() >= 20)
        FHM2Immer16 = Reader.ReadBoolean();
    FTeile->FamPlaInfos.Read(Reader);
    FTeile->KalPlaInfos.Read(Reader);
}

// Called only from version 23 on and has no version checks of its own. A value added to the design
// later needs one here.
void TFeldKalender::ReadDesign(TReader &Reader)
{
    FFarbSchema = Reader.ReadBoolean();
    FDesignart = FeldKalenderEnum<TDesignarten>(Reader);
    FDK4x4JahrPos = FeldKalenderEnum<TDesign4x4JahrPos>(Reader);
    FDK5x5JahrPos = FeldKalenderEnum<TDesign5x5JahrPos>(Reader);
    FDKAussenAbstRel = Reader.ReadBoolean();
    FDKAussenAbstFest = Reader.ReadSingle();
    FDKAussenAbstProz = Reader.ReadSingle();
    FDKMonBlkAbstRel = Reader.ReadBoolean();
    FDKMonBlkAbstFest = Reader.ReadSingle();
    FDKMonBlkAbstProz = Reader.ReadSingle();
    FDKFillRund = Reader.ReadBoolean();
    FDKInnenAbstRel = Reader.ReadBoolean();
    FDKInnenAbstFest = Reader.ReadSingle();
    FDKInnenAbstProz = Reader.ReadSingle();
    FDKJahrFontName = Reader.ReadString();
    FDKJahrFontStyle = ReadFontStyle(Reader);
    FDKJahrSizeRel = Reader.ReadBoolean();
    FDKJahrSizeFest = Reader.ReadSingle();
    FDKJahrSizeProz = Reader.ReadSingle();
    // Same alternation as in WriteDesign; filling one array completely before the other would mix
    // up text fills and backgrounds.
    for (size_t i = 0; i < FTeile->DKJahrTextFill.size(); ++i) {
        FTeile->DKJahrTextFill[i].Read(Reader);
        FTeile->DKJahrHintergr[i].Read(Reader);
    }
    FDKJahrInUhr = Reader.ReadBoolean();
    FDK5x5FillEmpty = Reader.ReadBoolean();
    // Squares outside 1 to 4 are not in the stream and keep the fills they have.
    for (int32_t i = Design5x5GespeichertVon; i <= Design5x5GespeichertBis; ++i)
        FTeile->DK5x5EmptyFill[size_t(i)].Read(Reader);
    FDK5x5EmptyRund = Reader.ReadBoolean();
    FTeile->DK5x5JahrFont.Read(Reader);
    FDK6u6Vertikal = Reader.ReadBoolean();
    FDK6u6InZeilen = Reader.ReadBoolean();
    FDK6u6JahrFont = Reader.ReadString();
    FDK6u6JahrStyle = ReadFontStyle(Reader);
    // The last value of the record; the reader must stand exactly behind it when the method
    // returns.
    FTeile->DK6u6JahrFill.Read(Reader);
}

} // namespace opv

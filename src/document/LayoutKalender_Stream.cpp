// The calendar document's record: the document part, then the base part of the layout tree with
// the sheet kinds and their pages; the older forms; taking a read document over; the whole
// document with its fields and layers.
#include "document/LayoutKalender.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "document/ColorScheme.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Hatch.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace opv {

namespace {

// The checks in this record's reading end here with the same message. Being noreturn, it lets a
// caller use the checked value right after the if. The exception is caught in _ReadPrint, which
// then resets the document.
[[noreturn]] void KalenderRecordUngueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// An integer the program writes only within the given bounds.
int32_t LeseKalenderWert(TReader &Reader, int32_t Kleinster, int32_t Groesster)
{
    // Both bounds are allowed values. The check runs on the full integer, before a caller narrows
    // it: a stored 65537 cast to uint16_t first would become 1 and pass as a valid month.
    const int32_t Wert = Reader.ReadInteger();
    if (Wert < Kleinster || Wert > Groesster)
        KalenderRecordUngueltig();
    return Wert;
}

// The range is checked before the cast, so no number outside the enumeration becomes a sheet
// format.
TSheetSize LeseKalenderBlattFormat(TReader &Reader)
{
    return TSheetSize(LeseKalenderWert(Reader, 0, SheetSizeCount - 1));
}

// A share of the first area; one outside 0 to 1 is taken as its nearest end.
float KalenderAnteil(double Wert)
{
    // This has to come before the clamp: NaN compares false with both ends, so std::clamp would
    // hand it through, and an infinite value would silently become 0 or 1. Finite strays are only
    // pulled in, 1.2 to 1.0 and -0.1 to 0.0.
    if (!std::isfinite(Wert))
        KalenderRecordUngueltig();
    return float(std::clamp(Wert, 0.0, 1.0));
}

// Writes each slot, also the ones that hold no language, so the block has a fixed length: count,
// eight slots, row count, separator, which makes 11 values. LeseSprachenInfo relies on this order
// and length.
void SchreibeSprachenInfo(TWriter &Writer, const TSprachenInfo &Info)
{
    Writer.WriteInteger(Info.siSprachen);
    for (const uint8_t Sprache : Info.siSprache)
        Writer.WriteInteger(int32_t(Sprache));
    Writer.WriteInteger(Info.siZeilen);
    Writer.WriteString(Info.siTrenner);
}

// Eight slots and at most eight rows; a slot holds no language or one of the program's.
TSprachenInfo LeseSprachenInfo(TReader &Reader)
{
    TSprachenInfo Info;
    // The count does not tell how many slots follow. The loop below reads all of them whatever it
    // says, otherwise the row count would be taken from the middle of the slots.
    Info.siSprachen = LeseKalenderWert(Reader, 0, int32_t(Info.siSprache.size()));
    for (uint8_t &Sprache : Info.siSprache)
        Sprache = uint8_t(LeseKalenderWert(Reader, SpracheKeine, SpracheLetzte));
    Info.siZeilen = LeseKalenderWert(Reader, 0, int32_t(Info.siSprache.size()));
    Info.siTrenner = Reader.ReadString();
    return Info;
}

// The format codes of layout version 12 and older; any other code keeps the format.
bool AlterKalenderFormatCode(int32_t Code, TKalenderFormat &Format)
{
    // The stored code is the index, so the order of the entries is part of the old file format: 3
    // gives kfDIN_A4_Hochformat, 10 gives kfDIN_A1_Querformat. Code 0 counts as known and sets
    // kfUnbekannt; 11 or -1 returns false and leaves Format untouched.
    static constexpr TKalenderFormat AlteFormate[]
        = {kfUnbekannt,         kfDIN_A3_Hochformat, kfDIN_A3_Querformat, kfDIN_A4_Hochformat,
           kfDIN_A4_Querformat, kfDIN_A5_Hochformat, kfDIN_A5_Querformat, kfDIN_A2_Hochformat,
           kfDIN_A2_Querformat, kfDIN_A1_Hochformat, kfDIN_A1_Querformat};
    if (Code < 0 || Code >= int32_t(std::size(AlteFormate)))
        return false;
    Format = AlteFormate[Code];
    return true;
}

// The picture settings of an old area record; only the picture code can read them.
std::unique_ptr<TFillPicture> LeseAlteBereichsBild(TReader &Reader, int32_t DateiVersion)
{
    // The result is null when no picture code is loaded. Reading cannot go on then, because the
    // values behind the picture settings could not be reached, so this is an error rather than a
    // missing picture.
    std::unique_ptr<TFillPicture> Bild = MakeFillPicture(false);
    if (!Bild)
        throw EReadError(QStringLiteral("Die Bildeinstellungen einer Füllung können nicht "
                                        "gelesen werden, weil kein Bildmodul geladen ist."));
    Bild->_Read(Reader, DateiVersion, false);
    return Bild;
}

// What both old area forms give an area once they were read whole.
void SetzeAlteBereichswerte(TLayoutBereich &Bereich,
                            const float (&Raender)[4],
                            bool UseParentFont,
                            const TFontInfo &Font,
                            std::unique_ptr<TFillInfo> Fuellung)
{
    // Raender keeps the order of the file: left, right, top, bottom.
    Bereich.FRndLinks = Raender[0];
    Bereich.FRndRechts = Raender[1];
    Bereich.FRndOben = Raender[2];
    Bereich.FRndUnten = Raender[3];
    Bereich.FUseParentFont = UseParentFont;
    Bereich.FontInfo().Assign(Font);
    Bereich.SetFuellung(std::move(Fuellung));
}

// The oldest area record (file version 2 and lower).
void LeseBereichV2(TReader &Reader, TLayoutBereich &Bereich)
{
    // The values are gathered in locals and reach the area only at the end, so a read that throws
    // halfway leaves the area as it was.
    const int32_t fv = LeseDateiVersion();
    float Raender[4];
    for (float &Rand : Raender)
        Rand = float(Reader.ReadInteger());
    const bool DoFill = Reader.ReadBoolean();
    const TColorInfo Farbe = ReadColorInfoV2(Reader);
    const bool MitBild = Reader.ReadBoolean();
    const bool UseParentFont = Reader.ReadBoolean();
    TFontInfo Font(Bereich.FontInfo());
    Font.Read(Reader);
    // The picture settings are in the record whether or not the area shows a picture, so they are
    // read even when MitBild is false. Skipping them would shift whatever is read next.
    std::unique_ptr<TFillPicture> Bild = LeseAlteBereichsBild(Reader, fv);
    // Starts from a copy of the area's fill, so that only the background and the fill switch are
    // replaced. A picture wins over a colour when both flags are set.
    auto Fuellung = std::make_unique<TFillInfo>(*Bereich.Fuellung());
    if (MitBild)
        Fuellung->SetFillBG(TFillPtr(new TFillImage(*Bild)));
    else if (DoFill)
        Fuellung->SetFillBG(TFillPtr(new TFillBlending(Farbe)));
    else
        Fuellung->SetFillBG(TFillPtr(NoFill()));
    Fuellung->SetDoFill(MitBild || DoFill);
    SetzeAlteBereichswerte(Bereich, Raender, UseParentFont, Font, std::move(Fuellung));
}

// The area record of file versions 3 to 12: the fill in its old kinds, the picture settings last.
void LeseBereichV12(TReader &Reader, TLayoutBereich &Bereich)
{
    const int32_t fv = LeseDateiVersion();
    // Callers need not know which of the two old forms they have: the version decides here, before
    // the first value is taken from the stream.
    if (fv <= 2) {
        LeseBereichV2(Reader, Bereich);
        return;
    }
    const float Breite = ReadFeldLaenge(Reader);
    const float Hoehe = ReadFeldLaenge(Reader);
    // Two stored lengths that are not used; they are read only to reach the values behind them.
    Reader.ReadFloat();
    Reader.ReadFloat();
    const bool Gedreht = Reader.ReadBoolean();
    const bool Rueckseite = Reader.ReadBoolean();
    float Raender[4];
    for (float &Rand : Raender)
        Rand = float(Reader.ReadInteger());
    const TFillType Art = FillTypeFromV12(Reader.ReadInteger());
    // The form of the colour changed with file version 10, the same version from which a hatch is
    // stored. Below it Schraffur keeps its defaults, and no hatch may be read from the stream.
    const TColorInfo Farbe = fv < 10 ? ReadColorInfoV3(Reader) : ReadColorInfoV10(Reader);
    const QString MusterName = Reader.ReadString();
    const bool UseParentFont = Reader.ReadBoolean();
    THatchInfo Schraffur;
    if (fv > 9)
        ReadHatchInfo(Reader, Schraffur);
    TFontInfo Font(Bereich.FontInfo());
    Font.Read(Reader);
    // Read for each kind of fill, not just for ftImage, since the record ends with these settings
    // in any case.
    std::unique_ptr<TFillPicture> Bild = LeseAlteBereichsBild(Reader, fv);
    auto Fuellung = std::make_unique<TFillInfo>(*Bereich.Fuellung());
    // The record carries the data of several kinds side by side: colour, texture name, hatch and
    // picture. Art picks the one that counts and the others are dropped; a kind without a case of
    // its own gets no background.
    switch (Art) {
    case ftImage:
        Fuellung->SetFillBG(TFillPtr(new TFillImage(*Bild)));
        break;
    case ftBlending:
        Fuellung->SetFillBG(TFillPtr(new TFillBlending(Farbe)));
        break;
    case ftTexture:
        Fuellung->SetFillBG(TFillPtr(new TFillTexture(MusterName)));
        break;
    case ftHatched:
        Fuellung->SetFillBG(TFillPtr(new TFillHatch(Schraffur)));
        break;
    default:
        Fuellung->SetFillBG(TFillPtr(NoFill()));
        break;
    }
    Fuellung->SetDoFill(Art != ftNone);
    // ReadBasisV12 depends on these two: it reads the sheet as an area record and takes the
    // sheet's size from them.
    Bereich.FBreite = Breite;
    Bereich.FHoehe = Hoehe;
    Bereich.FGedreht = Gedreht;
    Bereich.FRueckseite = Rueckseite;
    SetzeAlteBereichswerte(Bereich, Raender, UseParentFont, Font, std::move(Fuellung));
}

// Every stored value of a page goes over; the areas' rectangles follow from the split.
void KopiereKalenderSeite(TKalenderSeite &Ziel, const TKalenderSeite &Quelle)
{
    // The two pages may differ in their number of areas, so the smaller number counts; surplus
    // areas of the target keep their values.
    for (int32_t i = 0; i < Ziel.AnzahlBereiche() && i < Quelle.AnzahlBereiche(); ++i) {
        TLayoutBereich &Z = *Ziel.GetBereiche(i);
        const TLayoutBereich &Q = *Quelle.GetBereiche(i);
        Z.CopyFrom(Q);
        Z.FGedreht = Q.FGedreht;
        Z.FRueckseite = Q.FRueckseite;
    }
    if (Ziel.Gitter() && Quelle.Gitter())
        Ziel.Gitter()->Assign(*Quelle.Gitter());
    if (Ziel.FLinien() && Quelle.FLinien()) {
        // The target's outer rectangle is taken before Assign and handed back afterwards, so the
        // lines take over the source's settings but stay fitted to the target's own place.
        const TGPRectF OutRect = Ziel.FLinien()->OutRect();
        Ziel.FLinien()->Assign(*Quelle.FLinien());
        Ziel.FLinien()->UpdatePosition(OutRect);
    }
    Ziel.FName = Quelle.FName;
    Ziel.Assign(Quelle);
}

// Gives the text kept in FLeseFehler. The program's own exceptions carry a message meant for the
// user; others, such as std::bad_alloc, get the general stream error.
QString KalenderLeseMeldung(const std::exception &Fehler)
{
    if (const auto *Eigene = dynamic_cast<const Exception *>(&Fehler))
        return Eigene->Message();
    return QString::fromUtf8(ErrorTexts::StreamRead);
}

} // namespace

// ----- Whole record -----

bool TLayoutKalender::_Read(TReader &Reader)
{
    // Cleared here too, because for file version 2 and lower the expression below is true without
    // calling _ReadPrint, and a message from an earlier read would remain.
    FLeseFehler.clear();
    // The oldest files hold nothing of the document here.
    return LeseDateiVersion() <= 2 || _ReadPrint(Reader);
}

// Reads into a second document and takes it over only when the whole record was read. On an error
// this document becomes a new, empty one, the message stays in FLeseFehler and the result is
// false.
bool TLayoutKalender::_ReadPrint(TReader &Reader)
{
    FLeseFehler.clear();
    try {
        // Values older forms lack stay as this document has them, as if read in place.
        TLayoutKalender Gelesen(FPreview, kfUnbekannt, FDrucker);
        // The calendar pages are left out here, since ReadLayout makes them itself once it knows
        // the template and the number of months. Title and special page are copied even so.
        Gelesen.Uebernehmen(*this, false);
        Gelesen.ReadLayout(Reader);
        Uebernehmen(Gelesen);
        return true;
    } catch (const std::exception &Fehler) {
        FLeseFehler = KalenderLeseMeldung(Fehler);
    }
    Neu();
    return false;
}

void TLayoutKalender::_Write(TWriter &Writer) const
{
    WriteLayout(Writer);
}

// Brings the document to the state of a freshly built A4 landscape calendar. The model document is
// built first, so if that fails the layers are still untouched.
void TLayoutKalender::Neu()
{
    const TLayoutKalender Neues(FPreview, kfDIN_A4_Querformat, FDrucker);
    // The layers go before the fields they name are freed.
    if (const TLayoutBlatt *Blatt = GetBlatt(0))
        for (const auto &Seite : Blatt->Seiten())
            Seite->EmptyLayer();
    // Title and special page are held apart from the sheet's pages, so the loop above does not
    // reach them.
    FTitelseite->EmptyLayer();
    FSonderseite->EmptyLayer();
    Uebernehmen(Neues);
}

// Copies the values of another document into this one. Holidays and colour scheme are copied by
// content into this document's own objects, because the source may be a short-lived local, as in
// _ReadPrint. With MitKalenderSeiten false the calendar pages stay as they are.
void TLayoutKalender::Uebernehmen(const TLayoutKalender &Quelle, bool MitKalenderSeiten)
{
    if (&Quelle == this)
        return;
    TLayoutBasis::Assign(Quelle);
    FKalenderFormat = Quelle.FKalenderFormat;
    FSelLayout = Quelle.FSelLayout;
    FAktLayout = Quelle.FAktLayout;
    FZeitraum = Quelle.FZeitraum;
    FProzHoehe1 = Quelle.FProzHoehe1;
    FTerminGruppe = Quelle.FTerminGruppe;
    FSchulferien = Quelle.FSchulferien;
    FBundesland = Quelle.FBundesland;
    TagSprachen = Quelle.TagSprachen;
    MonSprachen = Quelle.MonSprachen;
    FFeiertage->Assign(*Quelle.FFeiertage);
    FFarbSchema->Assign(*Quelle.FFarbSchema);
    // Template and period must already be taken over at this point, as CreateSeiten makes the
    // pages from FAktLayout and FZeitraumMonate. Only then are there matching pages to copy the
    // values into.
    if (MitKalenderSeiten) {
        // Pages of the same number stay; making pages costs far more than copying values.
        FAktLayout->CreateSeiten(this, this, FPreview, FZeitraum.FZeitraumMonate, nullptr,
                                 GetBlatt(0));
        const TLayoutBlatt *Ziel = GetBlatt(0);
        const TLayoutBlatt *Von = Quelle.GetBlatt(0);
        for (int32_t i = 0; Ziel && Von && i < Ziel->AnzSeiten() && i < Von->AnzSeiten(); ++i)
            KopiereKalenderSeite(*GetKalenderSeite(i), *Quelle.GetKalenderSeite(i));
    }
    KopiereKalenderSeite(*FTitelseite, *Quelle.FTitelseite);
    KopiereKalenderSeite(*FSonderseite, *Quelle.FSonderseite);
    // Comes last because the areas' sizes depend on the page size, the share FProzHoehe1 and the
    // pages, which are all copied above.
    UpdateBereichGroessen();
    FZeitraum.UpdateKalenderEnde();
}

// ----- Document part -----

void TLayoutKalender::WriteLayout(TWriter &Writer) const
{
    // The values carry no names here: their order alone tells ReadLayout which is which. A value
    // added or moved needs the same change there, with a version check for files that lack it.
    Writer.WriteInteger(int32_t(FZeitraum.FKalenderArt));
    Writer.WriteInteger(int32_t(FKalenderFormat));
    // Templates are stored by their type number and looked up again in LayoutVorlagen() when read,
    // since a pointer means nothing in a file.
    Writer.WriteInteger(int32_t(FSelLayout->LayoutType()));
    Writer.WriteInteger(int32_t(FAktLayout->LayoutType()));
    Writer.WriteFloat(FProzHoehe1);
    Writer.WriteInteger(int32_t(FZeitraum.FSeitenZeitraum));
    Writer.WriteBoolean(FZeitraum.FVerwTitelseite);
    Writer.WriteBoolean(FZeitraum.FVerwSonderseite);
    Writer.WriteBoolean(FZeitraum.FJahresanfang);
    Writer.WriteInteger(int32_t(FZeitraum.FAnfangJahr));
    Writer.WriteInteger(int32_t(FZeitraum.FAnfangMonat));
    Writer.WriteInteger(int32_t(FZeitraum.FAnfangWoche));
    Writer.WriteInteger(int32_t(FZeitraum.FZeitraumMonate));
    Writer.WriteInteger(int32_t(FZeitraum.FZeitraumWochen));
    Writer.WriteInteger(int32_t(FZeitraum.FSonderLage));
    Writer.WriteInteger(int32_t(FZeitraum.FHeftKalType));
    // A calendar without a group stores 0, which ReadLayout passes to GetGruppe like any other
    // identifier.
    Writer.WriteInteger(FTerminGruppe ? FTerminGruppe->FIntID : 0);
    Writer.WriteBoolean(FSchulferien);
    Writer.WriteInteger(int32_t(FBundesland));
    FFeiertage->Write(Writer);
    SchreibeSprachenInfo(Writer, TagSprachen);
    SchreibeSprachenInfo(Writer, MonSprachen);
    // Three values no version uses any more.
    Writer.WriteString(QString());
    Writer.WriteString(QString());
    Writer.WriteFloat(0);
    FTitelseite->_Write(Writer);
    FSonderseite->_Write(Writer);
    FFarbSchema->Write(Writer);
    // The base part with the page records has to come last: the reader can only create the pages
    // to fill once template and period are known.
    WriteBasisLayout(Writer);
}

void TLayoutKalender::ReadLayout(TReader &Reader)
{
    // Two version numbers steer the reading: lv for values added to the document part, fv for
    // those that moved to the base part. A value missing in an older form is not touched and keeps
    // what _ReadPrint copied in beforehand.
    const int32_t lv = LeseLayoutVersion();
    const int32_t fv = LeseDateiVersion();
    if (lv <= 12) {
        ReadAltesDokument(Reader);
        return;
    }
    // Records up to layout version 22 hold no colour scheme. Without this reset they would keep
    // the scheme of the document that was open before.
    FFarbSchema->Reset();
    FFarbSchema->SetUseScheme(false);
    FZeitraum.FKalenderArt = KalenderArtAusWert(Reader.ReadInteger());
    FKalenderFormat = KalenderFormatAusWert(Reader.ReadInteger());
    // Up to file version 23 printer and sheet formats stand here and the crop marks a little
    // further on. From 24 on ReadBasisLayout reads them, so each file holds them in exactly one of
    // the two places.
    if (fv < 24) {
        FSelDrucker = Reader.ReadString();
        FSelBlattFormat = LeseKalenderBlattFormat(Reader);
        FAktBlattFormat = LeseKalenderBlattFormat(Reader);
    }
    // A template the list does not hold gives the first one.
    FSelLayout = LayoutVorlagen().GetVorlage(Reader.ReadInteger());
    FAktLayout = LayoutVorlagen().GetVorlage(Reader.ReadInteger());
    FProzHoehe1 = KalenderAnteil(Reader.ReadFloat());
    if (fv < 24) {
        FSchnittmarken = Reader.ReadBoolean();
        FSchnittmFarbe = uint32_t(uint64_t(Reader.ReadInt64()));
    }
    FZeitraum.FSeitenZeitraum = SeitenZeitraumAusWert(Reader.ReadInteger());
    FZeitraum.FVerwTitelseite = Reader.ReadBoolean();
    FZeitraum.FVerwSonderseite = Reader.ReadBoolean();
    FZeitraum.FJahresanfang = Reader.ReadBoolean();
    // The bounds for months and weeks are those PruefeWerte names; they also make sure that the
    // cast to uint16_t loses nothing.
    FZeitraum.FAnfangJahr = uint16_t(LeseKalenderWert(Reader, 1, 9999));
    FZeitraum.FAnfangMonat = uint16_t(LeseKalenderWert(Reader, 1, 12));
    FZeitraum.FAnfangWoche = uint16_t(LeseKalenderWert(Reader, 1, 53));
    FZeitraum.FZeitraumMonate = uint16_t(LeseKalenderWert(Reader, 1, 24));
    FZeitraum.FZeitraumWochen = uint16_t(LeseKalenderWert(Reader, 1, 54));
    // Stored from layout version 19 on; for older records the position of the special page stays
    // as it was.
    if (lv > 18)
        FZeitraum.FSonderLage = SonderLageAusWert(Reader.ReadInteger());
    FZeitraum.FHeftKalType = HeftKalTypeAusWert(Reader.ReadInteger());
    // An identifier no group has gives the standard group.
    FTerminGruppe = TerminGruppen().GetGruppe(Reader.ReadInteger());
    FSchulferien = Reader.ReadBoolean();
    FBundesland = TOrgEinheit(LeseKalenderWert(Reader, DE_BW, DE_TH));
    if (lv > 21)
        FFeiertage->Read(Reader);
    TagSprachen = LeseSprachenInfo(Reader);
    MonSprachen = LeseSprachenInfo(Reader);
    // The counterpart of the three unused values in WriteLayout: they must be read with the same
    // types, string, string and float, to reach the title page.
    Reader.ReadString();
    Reader.ReadString();
    Reader.ReadFloat();
    FTitelseite->_Read(Reader);
    FSonderseite->_Read(Reader);
    if (lv > 22)
        FFarbSchema->Read(Reader);
    // The page records of the base part land in the pages the template and period ask for.
    CreateSeiten();
    ReadBasisLayout(Reader);
    // Has to follow the base part, which brings the page size; the share of the first area was
    // read further up.
    UpdateBereichGroessen();
    FZeitraum.UpdateKalenderEnde();
}

void TLayoutKalender::ReadAltesDokument(TReader &Reader)
{
    const int32_t lv = LeseLayoutVersion();
    FFarbSchema->Reset();
    FFarbSchema->SetUseScheme(false);
    // The old form stores whole percent: 50 gives 0.5, and 150 gives 1.5, which KalenderAnteil
    // cuts to 1.0.
    FProzHoehe1 = KalenderAnteil(double(Reader.ReadInteger()) / 100.0);
    TKalenderFormat Format = FKalenderFormat;
    if (AlterKalenderFormatCode(Reader.ReadInteger(), Format))
        FKalenderFormat = Format;
    // Layout versions 8 to 12 hold the languages and the three unused values. Older ones hold
    // neither, so nothing may be read for them here.
    if (lv >= 8) {
        TagSprachen = LeseSprachenInfo(Reader);
        MonSprachen = LeseSprachenInfo(Reader);
        Reader.ReadString();
        Reader.ReadString();
        Reader.ReadFloat();
    } else {
        Reset();
    }
    // The old form names neither template nor period, so they are set here: first template, one
    // month per page, title page and special page, the latter at the end. Start and length of the
    // calendar stay as the document has them.
    FSelLayout = LayoutVorlagen().GetVorlage(ltLayout1);
    FAktLayout = FSelLayout;
    FZeitraum.FSeitenZeitraum = sz1Monat;
    FZeitraum.FVerwTitelseite = true;
    FZeitraum.FVerwSonderseite = true;
    FZeitraum.FSonderLage = slEnde;
    // The pages must exist before the next call, which reads straight into page 0 and its areas.
    CreateSeiten();
    ReadBasisV12(Reader);
    // No number of areas is stored; the loop reads as many records as the pages have areas. Title
    // page before special page is the order of the file.
    for (TKalenderSeite *Seite : {FTitelseite.get(), FSonderseite.get()})
        for (int32_t i = 0; i < Seite->AnzahlBereiche(); ++i)
            LeseBereichV12(Reader, *Seite->GetBereiche(i));
    UpdateBereichGroessen();
    FZeitraum.UpdateKalenderEnde();
}

// ----- Base part -----

void TLayoutKalender::WriteBasisLayout(TWriter &Writer) const
{
    Writer.WriteFloat(FBreite);
    Writer.WriteFloat(FHoehe);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FAnschnitte);
    for (const float Anschnitt : {FAnschnLinks, FAnschnRechts, FAnschnOben, FAnschnUnten})
        Writer.WriteFloat(Anschnitt);
    Writer.WriteBoolean(FAddAnschnitte);
    Writer.WriteBoolean(FAvailSheetSizes);
    Writer.WriteString(FSelDrucker);
    Writer.WriteInteger(int32_t(FSelBlattFormat));
    Writer.WriteInteger(int32_t(FAktBlattFormat));
    Writer.WriteBoolean(FSchnittmarken);
    // Written as 64 bits because a colour with full alpha does not fit a signed 32-bit integer:
    // 0xFF0000FF is 4278190335, past 2147483647. The reading side therefore uses ReadInt64 and
    // narrows afterwards.
    Writer.WriteInteger(int64_t(FSchnittmFarbe));
    WriteBlattArten(Writer);
}

void TLayoutKalender::ReadBasisLayout(TReader &Reader)
{
    const int32_t fv = LeseDateiVersion();
    if (fv < 13) {
        ReadBasisV12(Reader);
        return;
    }
    FBreite = ReadFeldLaenge(Reader);
    FHoehe = ReadFeldLaenge(Reader);
    FFontInfo->Read(Reader);
    // The blocks below were added one after another: bleed from file version 20, FAddAnschnitte
    // from 21, printer, sheet and crop marks from 24.
    if (fv > 19) {
        FAnschnitte = Reader.ReadBoolean();
        FAnschnLinks = ReadFeldLaenge(Reader);
        FAnschnRechts = ReadFeldLaenge(Reader);
        FAnschnOben = ReadFeldLaenge(Reader);
        FAnschnUnten = ReadFeldLaenge(Reader);
    }
    if (fv > 20)
        FAddAnschnitte = Reader.ReadBoolean();
    if (fv > 23) {
        // Versions 24 to 26 have the printer block but not this flag, so it is set to false
        // without reading from the stream.
        FAvailSheetSizes = fv < 27 ? false : Reader.ReadBoolean();
        FSelDrucker = Reader.ReadString();
        FSelBlattFormat = LeseKalenderBlattFormat(Reader);
        FAktBlattFormat = LeseKalenderBlattFormat(Reader);
        FSchnittmarken = Reader.ReadBoolean();
        FSchnittmFarbe = uint32_t(uint64_t(Reader.ReadInt64()));
    }
    // Up to version 27 the pages of the first sheet kind follow one another without any marker.
    // From 28 on the list of sheet kinds written by WriteBlattArten takes their place.
    if (fv < 28) {
        if (const TLayoutBlatt *Blatt = GetBlatt(0))
            for (const auto &Seite : Blatt->Seiten())
                static_cast<TLayoutSeite &>(*Seite)._Read(Reader);
    } else {
        ReadBlattArten(Reader);
    }
}

void TLayoutKalender::ReadBasisV12(TReader &Reader)
{
    // Page 0 has to be there, because it takes the fill and font of the sheet and the area records
    // that follow.
    TKalenderSeite *Seite0 = GetKalenderSeite(0);
    if (!Seite0)
        KalenderRecordUngueltig();
    // The sheet's own values come as an area record of their own.
    {
        // A temporary area only serves to read the record. Size, font and fill are taken from it;
        // its margins and flags go with it at the end of the block.
        TLayoutBereich Blatt(0, QString(), QString(), -1, Seite0);
        LeseBereichV12(Reader, Blatt);
        FBreite = Blatt.FBreite;
        FHoehe = Blatt.FHoehe;
        FFontInfo->Assign(Blatt.FontInfo());
        Seite0->Fuellung()->Copy(Blatt.Fuellung());
        Seite0->FontInfo().Assign(Blatt.FontInfo());
    }
    for (int32_t i = 0; i < Seite0->AnzahlBereiche(); ++i)
        LeseBereichV12(Reader, *Seite0->GetBereiche(i));
}

// A true stands before each sheet kind and a false ends the list, so two kinds give true, number,
// pages, true, number, pages, false. The number of pages is not stored: the reader fills the pages
// it has already created.
void TLayoutKalender::WriteBlattArten(TWriter &Writer) const
{
    for (const auto &Blatt : FBlattArten) {
        Writer.WriteBoolean(true);
        Writer.WriteInteger(Blatt->BlattArt());
        for (const auto &Seite : Blatt->Seiten())
            static_cast<const TLayoutSeite &>(*Seite)._Write(Writer);
    }
    Writer.WriteBoolean(false);
}

void TLayoutKalender::ReadBlattArten(TReader &Reader)
{
    // The stored kind number is not used: the entries fill the document's kinds by position.
    size_t Index = 0;
    while (Reader.ReadBoolean()) {
        Reader.ReadInteger();
        // More entries than this document has kinds is an error, because there are no pages to
        // read them into. With fewer entries the remaining kinds keep their values.
        if (Index >= FBlattArten.size())
            KalenderRecordUngueltig();
        for (const auto &Seite : FBlattArten[Index]->Seiten())
            static_cast<TLayoutSeite &>(*Seite)._Read(Reader);
        ++Index;
    }
}

// ----- Layers and the whole document -----

void TLayoutKalender::WriteLayer(TWriter &Writer) const
{
    for (const auto &Blatt : FBlattArten)
        for (const auto &Seite : Blatt->Seiten())
            Seite->WriteLayer(Writer);
    FTitelseite->WriteLayer(Writer);
    FSonderseite->WriteLayer(Writer);
}

// Goes through the pages in the same order as WriteLayer. Nothing in the stream says which page a
// layer record belongs to, so both must be changed together.
void TLayoutKalender::ReadLayer(TReader &Reader)
{
    for (const auto &Blatt : FBlattArten)
        for (const auto &Seite : Blatt->Seiten())
            Seite->ReadLayer(Reader);
    FTitelseite->ReadLayer(Reader);
    FSonderseite->ReadLayer(Reader);
}

// The fields come before the layers because layers refer to fields, which must exist when
// ReadLayer runs.
void TLayoutKalender::WriteDokument(TWriter &Writer, const TFelder &Felder) const
{
    _Write(Writer);
    Felder._Write(Writer);
    WriteLayer(Writer);
}

// Reads document, fields and layers as one unit. If one of them fails, the result is false, with
// an empty document and an empty field list, and FLeseFehler holds the message.
bool TLayoutKalender::ReadDokument(TReader &Reader, TFelder &Felder)
{
    if (_Read(Reader)) {
        try {
            Felder._Read(Reader);
            if (LeseDateiVersion() >= 28)
                ReadLayer(Reader);
            return true;
        } catch (const std::exception &Fehler) {
            FLeseFehler = KalenderLeseMeldung(Fehler);
        }
        // Neu empties the layers and therefore has to run before ClearList frees the fields they
        // refer to. When _Read itself failed, _ReadPrint has already done this.
        Neu();
    }
    Felder.ClearList();
    return false;
}

} // namespace opv

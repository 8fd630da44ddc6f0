/*
 * Works out the sizes of a planner grid from the area it is given, paints the grid from them, and
 * reads and writes the planner's settings. UpdateSizes has to run before the block measures and
 * the Paint methods, since these take the FAkt values as they find them. Read and Write pass
 * through the members in one fixed order, and reading fills a temporary object that is taken over
 * only when complete. Rows borrow their person and resource from two collections, with which they
 * are registered for as long as they live, and find them again by number when those collections
 * change.
 */
#include "document/OPV_KalPlanerStuff.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/StreamOrdinal.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/TagInhalte.h"
#include "document/KalZellTeile.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QDate>

#include <algorithm>

namespace opv {

namespace {

// The least bytes a row takes in a stream: its text, the fill flag and colour, the content flag,
// the person, resource and state; fonts and the fill add more.
constexpr qint64 KalPlaZeileMinBytes = 2 + 1 + 2 + 1 + 3 * 2;

// February 2024 gives 29. A month outside 1 to 12, or the year 0, which QDate does not know, gives
// 0 days instead of a meaningless count.
int kalPlanerMonatsTage(int Monat, int Jahr)
{
    const QDate datum(Jahr, Monat, 1);
    return datum.isValid() ? datum.daysInMonth() : 0;
}

} // namespace

TOrgEinheit KalPlanerStandardLand()
{
    const uint8_t land = Optionen().Bundesland;
    // The option is a plain byte, so it is compared with DE_TH, the highest state accepted here,
    // before it is cast; a larger value falls back to DE_NW.
    return land <= DE_TH ? TOrgEinheit(land) : DE_NW;
}

// TKalPlaZeile

TKalPlaZeile::TKalPlaZeile()
    : FPersonInfo(Personen().Platzhalter())
    , FRessource(Ressourcen().Platzhalter())
    , FBundesland(KalPlanerStandardLand())
    , FZekFuellung(ARGB(0xFFB0E0E6), false, frtReadFirst)
{
    // The other two constructors delegate to this one, so a row signs on exactly once, whichever
    // way it is made.
    Personen().Anmelden(this);
    Ressourcen().Anmelden(this);
}

// The new row signs on under its own address through the delegated constructor; Assign then copies
// values only, never the registration.
TKalPlaZeile::TKalPlaZeile(const TKalPlaZeile &Source)
    : TKalPlaZeile()
{
    Assign(Source);
}

// Once the delegated constructor has finished, the object counts as constructed. An exception from
// ReadWerte therefore still runs the destructor, which signs the row off.
TKalPlaZeile::TKalPlaZeile(TReader &Reader)
    : TKalPlaZeile()
{
    // A row being made is thrown away when the stream fails, so it is read into directly.
    ReadWerte(Reader);
}

TKalPlaZeile::~TKalPlaZeile()
{
    // The collections know the row by its address, so it has to sign off before that address
    // becomes invalid.
    Ressourcen().Abmelden(this);
    Personen().Abmelden(this);
}

// The two remembered numbers are not copied, as they matter only between MerkeVerweise and
// ErneuereVerweise. The person and resource pointers can be shared, because rows do not own what
// they point to.
void TKalPlaZeile::Assign(const TKalPlaZeile &Source)
{
    if (&Source == this)
        return;
    FZekText = Source.FZekText;
    FZekFont.Assign(Source.FZekFont);
    FZekFuellung.Copy(&Source.FZekFuellung);
    FFuellen = Source.FFuellen;
    FFuellFarbe = Source.FFuellFarbe;
    FZellFont.Assign(Source.FZellFont);
    FHatInhalt = Source.FHatInhalt;
    FPersonInfo = Source.FPersonInfo;
    FRessource = Source.FRessource;
    FBundesland = Source.FBundesland;
}

void TKalPlaZeile::UpdateUsedResources()
{
    FZekFuellung.UpdateUsedStruktur();
}

void TKalPlaZeile::Read(TReader &Reader)
{
    // The temporary signs on with both collections and off again when it goes. The pointers it
    // hands over stay good, since they belong to the collections and not to the row.
    TKalPlaZeile read;
    read.ReadWerte(Reader);
    Assign(read);
}

void TKalPlaZeile::ReadWerte(TReader &Reader)
{
    FZekText = Reader.ReadString();
    FZekFont.Read(Reader);
    FZekFuellung.Read(Reader);
    FFuellen = Reader.ReadBoolean();
    // Reads back the 64-bit number that Write puts here; the cast to ARGB keeps the colour's bits.
    FFuellFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    FZellFont.Read(Reader);
    FHatInhalt = Reader.ReadBoolean();
    FPersonInfo = Personen().GetInfo(Reader.ReadInteger());
    FRessource = Ressourcen().GetInfo(Reader.ReadInteger());
    FBundesland = ReadOrdinal(Reader, DE_TH);
}

void TKalPlaZeile::Write(TWriter &Writer) const
{
    Writer.WriteString(FZekText);
    FZekFont.Write(Writer);
    FZekFuellung.Write(Writer);
    Writer.WriteBoolean(FFuellen);
    // Written as 64 bits so that a colour with a high alpha stays positive: 0xFFB0E0E6 is
    // 4289781990, more than a signed 32-bit integer can hold.
    Writer.WriteInteger(int64_t(FFuellFarbe));
    FZellFont.Write(Writer);
    Writer.WriteBoolean(FHatInhalt);
    // The stream holds numbers, not pointers. A missing person or resource is written as 0, and
    // ReadWerte looks up whatever number it finds.
    Writer.WriteInteger(FPersonInfo ? FPersonInfo->FIntID : 0);
    Writer.WriteInteger(FRessource ? FRessource->FIntID : 0);
    Writer.WriteInteger(int32_t(FBundesland));
}

void TKalPlaZeile::MerkeVerweise()
{
    // Has to run while the old objects still exist, because the numbers are taken from them.
    FGemerktePerson = FPersonInfo ? FPersonInfo->FIntID : 0;
    FGemerkteRessource = FRessource ? FRessource->FIntID : 0;
}

void TKalPlaZeile::ErneuereVerweise()
{
    // Looks up both numbers, even when only one collection has changed. Without a MerkeVerweise
    // just before, stale numbers would be used, or the initial 0.
    FPersonInfo = Personen().GetInfo(FGemerktePerson);
    FRessource = Ressourcen().GetInfo(FGemerkteRessource);
}

// TKalPlanerInfos

TKalPlanerInfos::TKalPlanerInfos()
    : TKalPlanerInfos(OhneZeilen {})
{
    SetCount(4);
}

TKalPlanerInfos::TKalPlanerInfos(OhneZeilen)
    : FMonFuellung(std::make_unique<TFillInfo>(ARGB(0xFF90EE90), false, frtReadFirst))
    , FZeKopfFont(std::make_unique<TFontInfo>())
    , FZeKFuellung(std::make_unique<TFillInfo>(ARGB(0xFFD8BFD8), false, frtReadFirst))
    , FDaKFuellung(std::make_unique<TFillInfo>(ARGB(0xFFD8BFD8), false, frtReadFirst))
    , FSpaFuellung(std::make_unique<TZellFuellung>())
{
}

TKalPlanerInfos::~TKalPlanerInfos() = default;

// The fill and font objects change hands as pointers: the former ones of this planner are
// destroyed and Source is left with null pointers, fit only to be destroyed or assigned to. A
// reference obtained from MonFuellung() or its like therefore does not outlive a successful Read.
TKalPlanerInfos &TKalPlanerInfos::operator=(TKalPlanerInfos &&Source) noexcept = default;

// Copies into the fill and font objects that already exist, instead of exchanging them as Read
// does, so references to them remain valid.
void TKalPlanerInfos::Assign(const TKalPlanerInfos &Source)
{
    if (&Source == this)
        return;
    AssignTrennLinien(Source);
    FKalPlanerInh = Source.FKalPlanerInh;
    FMonate = Source.FMonate;
    FMonateVert = Source.FMonateVert;
    FZeilen.Assign(Source.FZeilen);
    FZeigeMonat = Source.FZeigeMonat;
    FMonGroesse = Source.FMonGroesse;
    FMonRelativ = Source.FMonRelativ;
    FMonFest = Source.FMonFest;
    FMonFuellung->Copy(Source.FMonFuellung.get());
    FDatGroesse = Source.FDatGroesse;
    FDatRelativ = Source.FDatRelativ;
    FDatFest = Source.FDatFest;
    FZeigeKuerzel = Source.FZeigeKuerzel;
    FZeKopfFont->Assign(*Source.FZeKopfFont);
    FZeKHorzAusr = Source.FZeKHorzAusr;
    FZeKVertAusr = Source.FZeKVertAusr;
    FZeKGroesse = Source.FZeKGroesse;
    FZeKRelativ = Source.FZeKRelativ;
    FZeKFest = Source.FZeKFest;
    FZeKFuellung->Copy(Source.FZeKFuellung.get());
    FDaKMonat = Source.FDaKMonat;
    FDaKJahr = Source.FDaKJahr;
    FDaKHorzAusr = Source.FDaKHorzAusr;
    FDaKVertAusr = Source.FDaKVertAusr;
    FDaKFuellung->Copy(Source.FDaKFuellung.get());
    FSpaFuellen = Source.FSpaFuellen;
    FSpaFuellung->Assign(*Source.FSpaFuellung);
    // The computed sizes come along too, so the copy carries the source's measures until its own
    // UpdateSizes runs.
    FAktZeKWidth = Source.FAktZeKWidth;
    FAktSpaWidth = Source.FAktSpaWidth;
    FAktDatHeight = Source.FAktDatHeight;
    FAktMonHeight = Source.FAktMonHeight;
    FAktZeiHeight = Source.FAktZeiHeight;
}

void TKalPlanerInfos::UpdateUsedResources()
{
    for (const auto &zeile : FZeilen)
        zeile->UpdateUsedResources();
    FMonFuellung->UpdateUsedStruktur();
    FZeKFuellung->UpdateUsedStruktur();
    FDaKFuellung->UpdateUsedStruktur();
    // PaintZellen uses the column fill only when FSpaFuellen is set, so its resources count as
    // used only then.
    if (FSpaFuellen)
        FSpaFuellung->UpdateUsedResources();
}

void TKalPlanerInfos::Read(TReader &Reader)
{
    TKalPlanerInfos read {OhneZeilen {}};
    // The stream carries no member names, so any change of order or type here has to be made in
    // Write as well. The second argument is the highest value allowed; a new content kind placed
    // after kpiSchulfereien would need this bound raised.
    read.FKalPlanerInh = ReadOrdinal(Reader, kpiSchulfereien);
    read.FMonate = Reader.ReadInteger();
    read.FMonateVert = Reader.ReadBoolean();
    read.FZeigeMonat = Reader.ReadBoolean();
    read.FMonGroesse = ReadOrdinal(Reader, szgFest);
    read.FMonRelativ = Reader.ReadSingle();
    read.FMonFest = Reader.ReadSingle();
    read.FMonFuellung->Read(Reader);
    read.FDatGroesse = ReadOrdinal(Reader, szgFest);
    read.FDatRelativ = Reader.ReadSingle();
    read.FDatFest = Reader.ReadSingle();
    read.FZeigeKuerzel = Reader.ReadBoolean();
    read.FZeKopfFont->Read(Reader);
    // The flag tells the direction: true for a horizontal alignment, false for a vertical one.
    read.FZeKHorzAusr = ReadKalenderAlignment(Reader, true);
    read.FZeKVertAusr = ReadKalenderAlignment(Reader, false);
    read.FZeKGroesse = ReadOrdinal(Reader, szgFest);
    read.FZeKRelativ = Reader.ReadSingle();
    read.FZeKFest = Reader.ReadSingle();
    read.FZeKFuellung->Read(Reader);
    read.FDaKMonat = Reader.ReadBoolean();
    read.FDaKJahr = Reader.ReadBoolean();
    read.FDaKHorzAusr = ReadKalenderAlignment(Reader, true);
    read.FDaKVertAusr = ReadKalenderAlignment(Reader, false);
    read.FDaKFuellung->Read(Reader);
    read.FSpaFuellen = Reader.ReadBoolean();
    read.FSpaFuellung->Read(Reader);
    read.ReadTrennLinien(Reader);
    // The least size of a row adds up to 2 + 1 + 2 + 1 + 6 = 12 bytes, so 1200 remaining bytes can
    // hold no more than 100 rows.
    read.FZeilen.Read(Reader, KalPlaZeileMinBytes);
    *this = std::move(read);
}

void TKalPlanerInfos::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FKalPlanerInh));
    Writer.WriteInteger(FMonate);
    Writer.WriteBoolean(FMonateVert);
    Writer.WriteBoolean(FZeigeMonat);
    Writer.WriteInteger(int32_t(FMonGroesse));
    Writer.WriteFloat(FMonRelativ);
    Writer.WriteFloat(FMonFest);
    FMonFuellung->Write(Writer);
    Writer.WriteInteger(int32_t(FDatGroesse));
    Writer.WriteFloat(FDatRelativ);
    Writer.WriteFloat(FDatFest);
    Writer.WriteBoolean(FZeigeKuerzel);
    FZeKopfFont->Write(Writer);
    Writer.WriteInteger(int32_t(FZeKHorzAusr));
    Writer.WriteInteger(int32_t(FZeKVertAusr));
    Writer.WriteInteger(int32_t(FZeKGroesse));
    Writer.WriteFloat(FZeKRelativ);
    Writer.WriteFloat(FZeKFest);
    FZeKFuellung->Write(Writer);
    Writer.WriteBoolean(FDaKMonat);
    Writer.WriteBoolean(FDaKJahr);
    Writer.WriteInteger(int32_t(FDaKHorzAusr));
    Writer.WriteInteger(int32_t(FDaKVertAusr));
    FDaKFuellung->Write(Writer);
    Writer.WriteBoolean(FSpaFuellen);
    FSpaFuellung->Write(Writer);
    WriteTrennLinien(Writer);
    FZeilen.Write(Writer);
}

void TKalPlanerInfos::UpdateSizes(const TGPRectF &OutRect, int AktMonat, int AktJahr)
{
    // Comes first because the widths of the separator lines are subtracted from the area below.
    UpdateTrennSizes();

    const int64_t monate = PlanerMonate(FMonate);
    // The counts are 64 bits wide so that products such as (zeilen + 2) * bloecke do not overflow.
    const int64_t zeilen = int64_t(FZeilen.Count());
    int64_t bloecke = 1;
    float breite = OutRect.Width;
    float hoehe = OutRect.Height;
    int64_t spalten = 0;
    if (FMonateVert) {
        // Months one below the other share the width and one vertical separator, and have
        // horizontal separators only between them: three months have two. With several months each
        // block gets 31 columns, so that equal days stand under each other; a single month gets
        // just its own days.
        bloecke = monate;
        breite -= FAktVTLSize;
        hoehe -= float(std::max<int64_t>(0, monate - 1)) * FAktHTLSize;
        spalten = monate > 1 ? 31 : kalPlanerMonatsTage(AktMonat, AktJahr);
    } else {
        // Months side by side form one row of blocks, so bloecke stays 1. Each month brings its
        // own vertical separator, and the day columns of the months add up: January to March 2023
        // makes 31 + 28 + 31 = 90.
        breite -= float(monate) * FAktVTLSize;
        spalten = PlanerTage(AktMonat, AktJahr, int(monate));
    }

    if (FZeKGroesse == szgGleich) {
        // The heading column counts as one more day column: a width of 3200 with 31 days is split
        // into 32 parts of 100.
        FAktZeKWidth = FAktSpaWidth = PlanerAnteil(breite, spalten + 1);
    } else {
        FAktZeKWidth = SpZeGroesseWert(FZeKGroesse, FZeKRelativ, FZeKFest, breite);
        // The days share what the heading column leaves: 3200 less 300 for the heading gives 29
        // days 100 each.
        FAktSpaWidth = PlanerAnteil(breite - FAktZeKWidth, spalten);
    }

    // Relative sizes refer to the height of all blocks together, less the separators, and not to
    // one block. The result holds for one block, which is why it is taken off m times below.
    const auto hoeheVon = [&](TSpZeGroesse groesse, float relativ, float fest) {
        return SpZeGroesseWert(groesse, relativ, fest, hoehe);
    };
    const float m = float(bloecke);
    if (!FZeigeMonat) {
        // Set to 0 rather than left alone, because the measures and Paint methods add it without
        // asking FZeigeMonat.
        FAktMonHeight = 0.0f;
        if (FDatGroesse == szgGleich) {
            // The date line counts as one more row: 4 rows in one block of height 1000 make 5
            // parts of 200.
            FAktZeiHeight = FAktDatHeight = PlanerAnteil(hoehe, (zeilen + 1) * bloecke);
        } else {
            FAktDatHeight = hoeheVon(FDatGroesse, FDatRelativ, FDatFest);
            FAktZeiHeight = PlanerAnteil(hoehe - m * FAktDatHeight, zeilen * bloecke);
        }
    } else if (FMonGroesse == szgGleich && FDatGroesse == szgGleich) {
        // Month and date line both count as rows: 4 rows in 2 blocks make (4 + 2) * 2 = 12 parts,
        // 100 each for a height of 1200.
        FAktMonHeight = FAktDatHeight = FAktZeiHeight = PlanerAnteil(hoehe, (zeilen + 2) * bloecke);
    } else if (FDatGroesse == szgGleich) {
        // The month line has its own size and is taken off first, once per block. With a height of
        // 1200, 2 blocks, 4 rows and a month line of 100, the remaining 1000 is split into (4 + 1)
        // * 2 = 10 parts of 100.
        FAktMonHeight = hoeheVon(FMonGroesse, FMonRelativ, FMonFest);
        FAktZeiHeight = FAktDatHeight
            = PlanerAnteil(hoehe - m * FAktMonHeight, (zeilen + 1) * bloecke);
    } else if (FMonGroesse == szgGleich) {
        // The mirror case: the date line is taken off first and the month line shares with the
        // rows.
        FAktDatHeight = hoeheVon(FDatGroesse, FDatRelativ, FDatFest);
        FAktZeiHeight = FAktMonHeight
            = PlanerAnteil(hoehe - m * FAktDatHeight, (zeilen + 1) * bloecke);
    } else {
        // Both lines have their own size, so only the rows share the rest: 1200 less 2 * (100 +
        // 100) leaves 800 for 4 * 2 rows, 100 each.
        FAktMonHeight = hoeheVon(FMonGroesse, FMonRelativ, FMonFest);
        FAktDatHeight = hoeheVon(FDatGroesse, FDatRelativ, FDatFest);
        FAktZeiHeight = PlanerAnteil(hoehe - m * (FAktMonHeight + FAktDatHeight), zeilen * bloecke);
    }
}

float TKalPlanerInfos::MonBlkWidth(int Monat, int Jahr) const
{
    // Has to follow the same 31 column rule as UpdateSizes, or the blocks would not fit the column
    // width computed there. The heading column is not included.
    const int spalten
        = FMonateVert && PlanerMonate(FMonate) > 1 ? 31 : kalPlanerMonatsTage(Monat, Jahr);
    return FAktSpaWidth * float(spalten);
}

float TKalPlanerInfos::MonBlkHeight() const
{
    // One block without the separator between blocks; whoever stacks blocks has to add that.
    return float(FZeilen.Count()) * FAktZeiHeight + FAktMonHeight + FAktDatHeight;
}

QString TKalPlanerInfos::ZeilenText(const TKalPlaZeile &Zeile) const
{
    // A row's own text wins over any name. A row without content shows nothing but that text, even
    // when it is empty.
    if (!Zeile.FZekText.isEmpty() || !Zeile.FHatInhalt)
        return Zeile.FZekText;
    // The planner's content kind decides which reference counts. A row may hold a person and a
    // resource at once, and the one that does not fit the kind is ignored.
    switch (FKalPlanerInh) {
    case kpiPersZeitplan:
    case kpiPersResBeleg:
        return !Zeile.FPersonInfo
            ? QString()
            : (FZeigeKuerzel ? Zeile.FPersonInfo->FKuerzel : Zeile.FPersonInfo->FAnzeige);
    case kpiResBelgung:
        return !Zeile.FRessource
            ? QString()
            : (FZeigeKuerzel ? Zeile.FRessource->FKuerzel : Zeile.FRessource->FName);
    case kpiSchulfereien:
        return FZeigeKuerzel ? OrgEinheitKuerzel(Zeile.FBundesland)
                             : OrgEinheitName(Zeile.FBundesland);
    case kpiLeer:
        break;
    }
    return QString();
}

void TKalPlanerInfos::PaintZeKopf(TMyGraphics &Graphics,
                                  const TGPRectF &OutRect,
                                  const TFontInfo &KalFont,
                                  const TFontInfo &MonFont,
                                  const QString &MonName,
                                  int AktJahr,
                                  const TLinienInfo &HGitter,
                                  const TLinienInfo &VGitter) const
{
    (void)VGitter;
    const float x = OutRect.X;
    const float y = OutRect.Y;
    // The corner is as high as the month and date lines together, so that the row headings begin
    // level with the day cells.
    const TGPRectF ecke {x, y, FAktZeKWidth, FAktMonHeight + FAktDatHeight};
    FDaKFuellung->Fill(&Graphics, ecke, false);
    if (FDaKMonat || FDaKJahr) {
        QString text = FDaKMonat ? MonName : QString();
        // The space is added only after a month name: both flags give a text like "Mai 2024", the
        // year alone "2024".
        if (FDaKJahr)
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(AktJahr);
        // The margins are a hundredth of the cell but at least 2: a width of 300 gives 3, a width
        // of 150 gives 2.
        PlanerText(Graphics, text, TFontInfo(MonFont, KalFont), ecke,
                   std::max(2.0f, ecke.Width / 100), std::max(2.0f, ecke.Height / 100),
                   FDaKHorzAusr, FDaKVertAusr, 0);
    }
    // The planner's heading font is combined with the calendar font once, before the loop; each
    // row then combines its own font with that result.
    const TFontInfo kopfFont(*FZeKopfFont, KalFont);
    const float y0 = y + FAktMonHeight + FAktDatHeight;
    for (int i = 0; i < FZeilen.Count(); ++i) {
        const TKalPlaZeile &zeile = FZeilen.Items(i);
        const TGPRectF zelle {x, y0 + float(i) * FAktZeiHeight, FAktZeKWidth, FAktZeiHeight};
        // A row's own heading fill takes precedence over the one shared by the planner.
        if (zeile.ZekFuellung().DoFill())
            zeile.ZekFuellung().Fill(&Graphics, zelle, false);
        else
            FZeKFuellung->Fill(&Graphics, zelle, false);
        PlanerText(Graphics, ZeilenText(zeile), TFontInfo(zeile.ZekFont(), kopfFont), zelle, 0, 0,
                   FZeKHorzAusr, FZeKVertAusr, 0);
    }
    if (HGitter.Anzeigen) {
        TGPExtPen pen = PlanerGitterStift(HGitter);
        // The lines lie on the upper edge of each row, so the first one parts the corner from the
        // headings and none is drawn below the last row.
        for (int i = 0; i < FZeilen.Count(); ++i)
            HGitter.DrawHorzLine(&Graphics, pen, y0 + float(i) * FAktZeiHeight, x + FAktZeKWidth,
                                 x);
    }
}

void TKalPlanerInfos::PaintMonZeile(TMyGraphics &Graphics,
                                    const TGPRectF &OutRect,
                                    const TFontInfo &KalFont,
                                    const TFontInfo &MonFont,
                                    const QString &Monat,
                                    StringAlignment AlignmentH,
                                    StringAlignment AlignmentV,
                                    const TLinienInfo &HGitter) const
{
    // Only a strip of FAktMonHeight at the top of the block is painted; the height of OutRect
    // plays no part.
    const TGPRectF zeile {OutRect.X, OutRect.Y, OutRect.Width, FAktMonHeight};
    FMonFuellung->Fill(&Graphics, zeile, false);
    PlanerText(Graphics, Monat, TFontInfo(MonFont, KalFont), zeile,
               std::max(2.0f, zeile.Width / 100), std::max(2.0f, zeile.Height / 100), AlignmentH,
               AlignmentV, 0);
    TGPExtPen pen = PlanerGitterStift(HGitter);
    HGitter.DrawHorzLine(&Graphics, pen, OutRect.Y + FAktMonHeight, OutRect.X + OutRect.Width,
                         OutRect.X);
}

void TKalPlanerInfos::PaintZellen(TMyGraphics &Graphics,
                                  const TGPRectF &OutRect,
                                  bool Vertikal,
                                  const TFontInfo &KalFont,
                                  const TTagInhaltInfos &TagInhaltInfos,
                                  int Tage,
                                  int Monat,
                                  int Jahr) const
{
    (void)KalFont; // the cells carry no text
    // The cells begin below the month and date lines, at the same height as the headings in
    // PaintZeKopf.
    const float y0 = OutRect.Y + FAktMonHeight + FAktDatHeight;
    // Asked once before the loop, as it depends on the settings and not on the day.
    const bool feiertage = TagInhaltInfos[tiKomplett].FuellungFe().Verwenden();
    for (int tag = 1; tag <= Tage; ++tag) {
        const QDate datum(Jahr, Monat, tag);
        // Tage may be larger than the month, as stacked blocks have 31 columns. In February 2023
        // the loop ends at day 29, and the columns from there on stay empty.
        if (!datum.isValid())
            break;
        const auto t = uint16_t(tag);
        const auto mo = uint16_t(Monat);
        const auto j = uint16_t(Jahr);
        // QDate counts Monday to Sunday as 1 to 7, while 0 to 6 is passed on here.
        const TSchemeDayKind art
            = TTagInhaltInfos::GetFillType(datum.dayOfWeek() - 1, t, mo, j, feiertage);
        // The fill depends on the day alone, so it is fetched once and used for the cells of all
        // rows in this column.
        TFillInfo *tagFuellung = TagInhaltInfos.GetFillInfo(art, tiKomplett, false);
        for (int r = 0; r < FZeilen.Count(); ++r) {
            const TKalPlaZeile &zeile = FZeilen.Items(r);
            const TGPRectF zelle {OutRect.X + float(tag - 1) * FAktSpaWidth,
                                  y0 + float(r) * FAktZeiHeight, FAktSpaWidth, FAktZeiHeight};
            // The background goes in before the content, which would otherwise be covered, and
            // also into rows that have no content.
            if (FSpaFuellen)
                FSpaFuellung->Fill(&Graphics, zelle, tagFuellung, int(art));
            if (!zeile.FHatInhalt)
                continue;
            // FFuellFarbe takes effect only with FFuellen set; otherwise 0 is handed on as the
            // colour.
            const ARGB farbe = zeile.FFuellen ? zeile.FFuellFarbe : 0;
            // Both booking kinds call the same collection; the type of the last pointer, person or
            // resource, selects the overload.
            switch (FKalPlanerInh) {
            case kpiPersZeitplan:
                PersZeitplaene().PaintZeitraum(Graphics, zelle, Vertikal, t, mo, j,
                                               zeile.FPersonInfo, farbe);
                break;
            case kpiPersResBeleg:
                ResBelegungen().PaintZeitraum(Graphics, zelle, Vertikal, t, mo, j,
                                              zeile.FPersonInfo, farbe);
                break;
            case kpiResBelgung:
                ResBelegungen().PaintZeitraum(Graphics, zelle, Vertikal, t, mo, j, zeile.FRessource,
                                              farbe);
                break;
            case kpiSchulfereien:
                Schulferien().PaintZeitraum(Graphics, zelle, zeile.FBundesland, t, mo, j, farbe);
                break;
            case kpiLeer:
                break;
            }
        }
    }
}

void TKalPlanerInfos::PaintGitter(TMyGraphics &Graphics,
                                  const TGPRectF &OutRect,
                                  const TLinienInfo &HGitter,
                                  const TLinienInfo &VGitter,
                                  int Tage,
                                  bool HorzTrennLinie) const
{
    // OutRect covers the day columns only; the heading column and the separators lie outside it,
    // to the left and above.
    const float rechts = OutRect.X + OutRect.Width;
    const float unten = OutRect.Y + OutRect.Height;
    if (HorzTrennLinie) {
        TGPExtPen trenn = HTrennStift(HGitter);
        // The line runs through the middle of the gap above the block: with the block at 500 and a
        // gap of 10 it lies at 495. It reaches left across the heading column, so it parts the
        // whole blocks.
        HGitter.DrawHorzLine(&Graphics, trenn, OutRect.Y - FAktHTLSize / 2, rechts,
                             OutRect.X - FAktZeKWidth);
    }
    const float y0 = OutRect.Y + FAktMonHeight + FAktDatHeight;
    if (HGitter.Anzeigen) {
        TGPExtPen pen = PlanerGitterStift(HGitter);
        // Starts at 0, so the first line parts the date line from the rows; the lower edge of the
        // last row gets none.
        for (int r = 0; r < FZeilen.Count(); ++r)
            HGitter.DrawHorzLine(&Graphics, pen, y0 + float(r) * FAktZeiHeight, rechts, OutRect.X);
    }
    TGPExtPen trenn = VTrennStift(VGitter);
    // Centred in the gap to the left of the day columns and drawn over the full height of the
    // block, month line included.
    VGitter.DrawVertLine(&Graphics, trenn, unten, OutRect.Y, OutRect.X - FAktVTLSize / 2);
    if (VGitter.Anzeigen) {
        TGPExtPen pen = PlanerGitterStift(VGitter);
        // Lines stand only between days, so 31 days get 30. They begin below the month line, whose
        // text runs across all the columns.
        for (int tag = 1; tag < Tage; ++tag)
            VGitter.DrawVertLine(&Graphics, pen, unten, OutRect.Y + FAktMonHeight,
                                 OutRect.X + float(tag) * FAktSpaWidth);
    }
}

} // namespace opv

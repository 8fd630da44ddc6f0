/*
 * Works out the sizes of a planner calendar with one row per day and configurable columns, paints
 * it, and reads and writes its settings. TFamPlanerInfos::UpdateSizes must run before painting: it
 * turns the relative, fixed or equal size settings into the FAkt values and gives each column the
 * size of its grid units, which the paint methods and GetInfoRect rely on. PaintSpKopf,
 * PaintMonZeile and PaintZellen work downwards through YPos, which each leaves below what it drew.
 * Month and unit counts are stored as read and brought into range where they are used.
 */
#include "document/OPV_FamPlanerStuff.h"

#include "base/Exceptions.h"
#include "base/StreamOrdinal.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Urlaub.h"
#include "calendar/TagInhalte.h"
#include "document/KalZellTeile.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QDate>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

namespace {

// The least bytes a column takes in a stream: its ten cell infos (a Boolean and four Integers
// each), the group flag and identifier and the two unit counts; texts, fonts and fills add more.
constexpr qint64 FamPlaSpalteMinBytes = 10 * (1 + 4 * 2) + 1 + 2 + 2 * 2;

constexpr const char *FamPlaInfoTypTexte[FamPlaInfoTypAnzahl]
    = {"Schulferien", "sonstige Ferien", "Urlaub 1",    "Urlaub 2",    "Urlaub 3",
       "Urlaub 4",    "Sonstiges 1",     "Sonstiges 2", "Sonstiges 3", "Sonstiges 4"};

ARGB famPlanerReadColor(TReader &Reader)
{
    return ARGB(uint64_t(Reader.ReadInt64()));
}

// An own separator width from a file: one that is negative or not a number takes no room.
float famPlanerTrennDicke(float Dicke)
{
    return std::isfinite(Dicke) && Dicke > 0 ? Dicke : 0.0f;
}

// Text shrink of the planner cells: a hundredth of the extent, at least 2.
float famPlanerRand(float Extent)
{
    return std::max(2.0f, Extent / 100);
}

} // namespace

// Gives a size between 0 and Verfuegbar: 20 percent of 250 is 50, and a fixed 300 is cut to 250.
// szgGleich gives 0, since UpdateSizes shares out equal sizes through PlanerAnteil instead.
float SpZeGroesseWert(TSpZeGroesse Groesse, float Relativ, float Fest, float Verfuegbar)
{
    float wert = 0.0f;
    switch (Groesse) {
    case szgRelativ:
        wert = Verfuegbar * Relativ / 100;
        break;
    case szgFest:
        wert = Fest;
        break;
    case szgGleich:
        break;
    }
    // The negated comparisons also catch NaN, which fails every greater-than test.
    if (!std::isfinite(wert) || !(wert > 0) || !(Verfuegbar > 0))
        return 0.0f;
    return std::isfinite(Verfuegbar) ? std::min(wert, Verfuegbar) : wert;
}

int PlanerMonate(int32_t Monate)
{
    return std::clamp(Monate, 1, 12);
}

// The lower bound keeps the divisor in UpdateSizes above zero. GetInfoRect has to clamp with the
// same function, or the stored areas would not match the unit size.
int32_t PlanerEinheiten(int32_t Einheiten)
{
    return std::clamp(Einheiten, 1, 35);
}

// No parts gives size 0 instead of a division by zero, as for a planner without columns or a start
// date that does not exist.
float PlanerAnteil(float Extent, int64_t Anzahl)
{
    return Anzahl > 0 ? float(double(Extent) / double(Anzahl)) : 0.0f;
}

// Counts the days from the first of Monat to the first of the month after the span, so leap days
// and year ends are covered: three months from January 2023 give 31 + 28 + 31 = 90. An impossible
// date gives 0.
int64_t PlanerTage(int Monat, int Jahr, int Monate)
{
    const QDate start(Jahr, Monat, 1);
    if (Monate <= 0 || !start.isValid())
        return 0;
    const QDate ende = start.addMonths(Monate);
    return ende.isValid() ? start.daysTo(ende) : 0;
}

TGPExtPen PlanerGitterStift(const TLinienInfo &Gitter)
{
    return TGPExtPen(Gitter.Farbe, Gitter.Dicke);
}

void PlanerText(TMyGraphics &Graphics,
                const QString &Text,
                const TFontInfo &FontInfo,
                const TGPRectF &Rect,
                float RandX,
                float RandY,
                StringAlignment AlignmentH,
                StringAlignment AlignmentV,
                float Angle)
{
    if (Text.isEmpty())
        return;
    // The margin goes off on both sides: 100 wide with RandX 5 leaves 90. Where nothing is left,
    // no text is drawn.
    TGPRectF rect {Rect.X + RandX, Rect.Y + RandY, Rect.Width - 2 * RandX, Rect.Height - 2 * RandY};
    if (rect.Width <= 0 || rect.Height <= 0)
        return;
    std::unique_ptr<TGPFont> font(FontInfo.CreateFont(&Graphics));
    TGPGraphicsStateKeeper keeper(Graphics);
    if (Angle != 0 && std::isfinite(Angle)) {
        // The text turns about the middle of the rectangle, which the swap below keeps in place:
        // 20 by 100 at 0, 0 has its centre at 10, 50 and becomes 100 by 20 at -40, 40. An angle of
        // 270 swaps as well, 180 and 45 do not.
        const TGPPointF center {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
        Graphics.RotateDeg(center, -Angle);
        // Turned a quarter, the text runs along the rectangle's other side.
        if (std::fmod(std::fabs(Angle), 180.0f) == 90.0f)
            rect = TGPRectF {center.X - rect.Height / 2, center.Y - rect.Width / 2, rect.Height,
                             rect.Width};
    }
    Graphics.DrawString(Text, font.get(), ARGB(FontInfo.Color()), rect, AlignmentH, AlignmentV);
}

// TPlanerTrennLinien

void TPlanerTrennLinien::ReadTrennLinien(TReader &Reader)
{
    // Collected in a temporary, so a stream that breaks off leaves the present settings whole.
    TPlanerTrennLinien read;
    read.FHTLVwDicke = Reader.ReadBoolean();
    read.FHTLDicke = Reader.ReadSingle();
    read.FHTLVwFarbe = Reader.ReadBoolean();
    read.FHTLFarbe = famPlanerReadColor(Reader);
    read.FVTLVwDicke = Reader.ReadBoolean();
    read.FVTLDicke = Reader.ReadSingle();
    read.FVTLVwFarbe = Reader.ReadBoolean();
    read.FVTLFarbe = famPlanerReadColor(Reader);
    // The sizes in use are not part of the stream; they are carried over and stay in force until
    // UpdateTrennSizes runs.
    read.FAktHTLSize = FAktHTLSize;
    read.FAktVTLSize = FAktVTLSize;
    *this = read;
}

void TPlanerTrennLinien::WriteTrennLinien(TWriter &Writer) const
{
    Writer.WriteBoolean(FHTLVwDicke);
    Writer.WriteFloat(FHTLDicke);
    Writer.WriteBoolean(FHTLVwFarbe);
    Writer.WriteInteger(int64_t(FHTLFarbe));
    Writer.WriteBoolean(FVTLVwDicke);
    Writer.WriteFloat(FVTLDicke);
    Writer.WriteBoolean(FVTLVwFarbe);
    Writer.WriteInteger(int64_t(FVTLFarbe));
}

// A separator takes room only when it has a width of its own. Otherwise the size is 0 and
// HTrennStift or VTrennStift gives a pen of the grid's width that is drawn over the boundary
// between the cells.
void TPlanerTrennLinien::UpdateTrennSizes()
{
    FAktHTLSize = FHTLVwDicke ? famPlanerTrennDicke(FHTLDicke) : 0.0f;
    FAktVTLSize = FVTLVwDicke ? famPlanerTrennDicke(FVTLDicke) : 0.0f;
}

// Colour and width are overridden independently: with FHTLVwFarbe alone, the pen has the
// separator's colour and the grid's width.
TGPExtPen TPlanerTrennLinien::HTrennStift(const TLinienInfo &HGitter) const
{
    return TGPExtPen(FHTLVwFarbe ? FHTLFarbe : HGitter.Farbe,
                     FHTLVwDicke ? famPlanerTrennDicke(FHTLDicke) : HGitter.Dicke);
}

TGPExtPen TPlanerTrennLinien::VTrennStift(const TLinienInfo &VGitter) const
{
    return TGPExtPen(FVTLVwFarbe ? FVTLFarbe : VGitter.Farbe,
                     FVTLVwDicke ? famPlanerTrennDicke(FVTLDicke) : VGitter.Dicke);
}

// TFamPlaZellInfo

void TFamPlaZellInfo::Read(TReader &Reader)
{
    TFamPlaZellInfo read;
    read.FAnzeigen = Reader.ReadBoolean();
    read.FZelle.Left = Reader.ReadInteger();
    read.FZelle.Top = Reader.ReadInteger();
    read.FZelle.Right = Reader.ReadInteger();
    read.FZelle.Bottom = Reader.ReadInteger();
    *this = read;
}

// FamPlaSpalteMinBytes counts this record as one Boolean and four Integers, so a change here has
// to be made there too.
void TFamPlaZellInfo::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(FAnzeigen);
    Writer.WriteInteger(FZelle.Left);
    Writer.WriteInteger(FZelle.Top);
    Writer.WriteInteger(FZelle.Right);
    Writer.WriteInteger(FZelle.Bottom);
}

// TFamPlaSpalte

TFamPlaSpalte::TFamPlaSpalte()
    : FGruppe(StandardGruppe())
    , FUebFuellung(ARGB(0xFFB0E0E6), false, frtReadFirst)
{
}

TFamPlaSpalte::TFamPlaSpalte(const TFamPlaSpalte &Source)
    : TFamPlaSpalte()
{
    Assign(Source);
}

TFamPlaSpalte::TFamPlaSpalte(TReader &Reader)
    : TFamPlaSpalte()
{
    // A column being made is thrown away when the stream fails, so it is read into directly.
    ReadWerte(Reader);
}

TFamPlaSpalte::~TFamPlaSpalte() = default;

void TFamPlaSpalte::Assign(const TFamPlaSpalte &Source)
{
    if (&Source == this)
        return;
    FUebText = Source.FUebText;
    FUebFont.Assign(Source.FUebFont);
    FUebFuellung.Copy(&Source.FUebFuellung);
    FZellFont.Assign(Source.FZellFont);
    FVerwGruppe = Source.FVerwGruppe;
    FGruppe = Source.FGruppe;
    FZellInfos = Source.FZellInfos;
    FHorzEinheiten = Source.FHorzEinheiten;
    FVertEinheiten = Source.FVertEinheiten;
    FEinhBreite = Source.FEinhBreite;
    FEinhHoehe = Source.FEinhHoehe;
}

// Turns an area given in grid units into a rectangle inside the cell OutRect. Right and Bottom are
// inclusive: with units 10 wide, Left 1 and Right 2 start 10 to the right and span 20.
TGPRectF TFamPlaSpalte::GetInfoRect(const TGPRectF &OutRect, const TRect &Zelle) const
{
    // A stored area outside the grid stays inside the cell.
    const int32_t links = std::max(Zelle.Left, 0);
    const int32_t oben = std::max(Zelle.Top, 0);
    const int32_t rechts = std::min(Zelle.Right, PlanerEinheiten(FHorzEinheiten) - 1);
    const int32_t unten = std::min(Zelle.Bottom, PlanerEinheiten(FVertEinheiten) - 1);
    // An area wholly outside ends up empty: Left 5 in a grid of 4 units gives 3 - 5 + 1 = -1,
    // raised to 0. The 64-bit subtraction keeps extreme stored values from overflowing.
    const float breite = float(std::max<int64_t>(0, int64_t(rechts) - links + 1));
    const float hoehe = float(std::max<int64_t>(0, int64_t(unten) - oben + 1));
    return TGPRectF {OutRect.X + float(links) * FEinhBreite, OutRect.Y + float(oben) * FEinhHoehe,
                     breite * FEinhBreite, hoehe * FEinhHoehe};
}

void TFamPlaSpalte::UpdateUsedResources()
{
    FUebFuellung.UpdateUsedStruktur();
}

void TFamPlaSpalte::Read(TReader &Reader)
{
    // Assign also copies the unit sizes of this new temporary, so UpdateSizes has to run again
    // before the column is painted.
    TFamPlaSpalte read;
    read.ReadWerte(Reader);
    Assign(read);
}

void TFamPlaSpalte::ReadWerte(TReader &Reader)
{
    FUebText = Reader.ReadString();
    FUebFont.Read(Reader);
    FUebFuellung.Read(Reader);
    FZellFont.Read(Reader);
    FVerwGruppe = Reader.ReadBoolean();
    // The stream holds just the group's number, so the groups have to be loaded before the columns
    // that refer to them.
    FGruppe = TerminGruppen().GetGruppe(Reader.ReadInteger());
    for (TFamPlaZellInfo &info : FZellInfos)
        info.Read(Reader);
    FHorzEinheiten = Reader.ReadInteger();
    FVertEinheiten = Reader.ReadInteger();
}

void TFamPlaSpalte::Write(TWriter &Writer) const
{
    Writer.WriteString(FUebText);
    FUebFont.Write(Writer);
    FUebFuellung.Write(Writer);
    FZellFont.Write(Writer);
    Writer.WriteBoolean(FVerwGruppe);
    Writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    for (const TFamPlaZellInfo &info : FZellInfos)
        info.Write(Writer);
    Writer.WriteInteger(FHorzEinheiten);
    Writer.WriteInteger(FVertEinheiten);
}

// TFamPlanerInfos

TFamPlanerInfos::TFamPlanerInfos()
    : TFamPlanerInfos(OhneSpalten {})
{
    // A new planner starts with four columns; the OhneSpalten constructor lets Read start with
    // none and take just those of the stream.
    SetCount(4);
}

TFamPlanerInfos::TFamPlanerInfos(OhneSpalten)
    : FMonFuellung(std::make_unique<TFillInfo>(ARGB(0xFF90EE90), false, frtReadFirst))
    , FZeiFuellung(std::make_unique<TZellFuellung>())
    , FSpKopfFont(std::make_unique<TFontInfo>())
    , FSpKFuellung(std::make_unique<TFillInfo>(ARGB(0xFFD8BFD8), false, frtReadFirst))
{
}

TFamPlanerInfos::~TFamPlanerInfos() = default;

TFamPlanerInfos &TFamPlanerInfos::operator=(TFamPlanerInfos &&Source) noexcept = default;

void TFamPlanerInfos::Assign(const TFamPlanerInfos &Source)
{
    if (&Source == this)
        return;
    AssignTrennLinien(Source);
    FMonate = Source.FMonate;
    FSpalten.Assign(Source.FSpalten);
    FZeigeMonat = Source.FZeigeMonat;
    FMonGroesse = Source.FMonGroesse;
    FMonRelativ = Source.FMonRelativ;
    FMonFest = Source.FMonFest;
    FMonFuellung->Copy(Source.FMonFuellung.get());
    FDatGroesse = Source.FDatGroesse;
    FDatRelativ = Source.FDatRelativ;
    FDatFest = Source.FDatFest;
    FZeiFuellen = Source.FZeiFuellen;
    FZeiFuellung->Assign(*Source.FZeiFuellung);
    FSpKopfFont->Assign(*Source.FSpKopfFont);
    FSpKHorzAusr = Source.FSpKHorzAusr;
    FSpKVertAusr = Source.FSpKVertAusr;
    FSpKGroesse = Source.FSpKGroesse;
    FSpKRelativ = Source.FSpKRelativ;
    FSpKFest = Source.FSpKFest;
    FSpKFuellung->Copy(Source.FSpKFuellung.get());
    FZeigeJahr = Source.FZeigeJahr;
    FJahrHorzAusr = Source.FJahrHorzAusr;
    FJahrVertAusr = Source.FJahrVertAusr;
    FAktDatWidth = Source.FAktDatWidth;
    FAktMonWidth = Source.FAktMonWidth;
    FAktSpaWidth = Source.FAktSpaWidth;
    FAktSpKHeight = Source.FAktSpKHeight;
    FAktMonHeight = Source.FAktMonHeight;
    FAktZeiHeight = Source.FAktZeiHeight;
}

void TFamPlanerInfos::UpdateUsedResources()
{
    if (FZeiFuellen)
        FZeiFuellung->UpdateUsedResources();
    FMonFuellung->UpdateUsedStruktur();
    FSpKFuellung->UpdateUsedStruktur();
    for (const auto &spalte : FSpalten)
        spalte->UpdateUsedResources();
}

void TFamPlanerInfos::Read(TReader &Reader)
{
    // Everything goes into a temporary that replaces this object at the end, so an exception
    // leaves the old planner untouched. The computed sizes then come from the temporary too, which
    // makes a new UpdateSizes necessary before painting.
    TFamPlanerInfos read {OhneSpalten {}};
    read.FMonate = Reader.ReadInteger();
    read.FZeigeMonat = ReadOrdinal(Reader, fpzmSpalte);
    read.FMonGroesse = ReadOrdinal(Reader, szgFest);
    read.FMonRelativ = Reader.ReadSingle();
    read.FMonFest = Reader.ReadSingle();
    read.FMonFuellung->Read(Reader);
    read.FDatGroesse = ReadOrdinal(Reader, szgFest);
    read.FDatRelativ = Reader.ReadSingle();
    read.FDatFest = Reader.ReadSingle();
    read.FZeiFuellen = Reader.ReadBoolean();
    read.FZeiFuellung->Read(Reader);
    read.FSpKopfFont->Read(Reader);
    read.FSpKHorzAusr = ReadKalenderAlignment(Reader, true);
    read.FSpKVertAusr = ReadKalenderAlignment(Reader, false);
    read.FSpKGroesse = ReadOrdinal(Reader, szgFest);
    read.FSpKRelativ = Reader.ReadSingle();
    read.FSpKFest = Reader.ReadSingle();
    read.FSpKFuellung->Read(Reader);
    read.FZeigeJahr = Reader.ReadBoolean();
    read.FJahrHorzAusr = ReadKalenderAlignment(Reader, true);
    read.FJahrVertAusr = ReadKalenderAlignment(Reader, false);
    read.ReadTrennLinien(Reader);
    // Hands over 97 bytes as the least size of a column: ten cell infos of 9, then 1, 2 and 4.
    read.FSpalten.Read(Reader, FamPlaSpalteMinBytes);
    *this = std::move(read);
}

void TFamPlanerInfos::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FMonate);
    Writer.WriteInteger(int32_t(FZeigeMonat));
    Writer.WriteInteger(int32_t(FMonGroesse));
    Writer.WriteFloat(FMonRelativ);
    Writer.WriteFloat(FMonFest);
    FMonFuellung->Write(Writer);
    Writer.WriteInteger(int32_t(FDatGroesse));
    Writer.WriteFloat(FDatRelativ);
    Writer.WriteFloat(FDatFest);
    Writer.WriteBoolean(FZeiFuellen);
    FZeiFuellung->Write(Writer);
    FSpKopfFont->Write(Writer);
    Writer.WriteInteger(int32_t(FSpKHorzAusr));
    Writer.WriteInteger(int32_t(FSpKVertAusr));
    Writer.WriteInteger(int32_t(FSpKGroesse));
    Writer.WriteFloat(FSpKRelativ);
    Writer.WriteFloat(FSpKFest);
    FSpKFuellung->Write(Writer);
    Writer.WriteBoolean(FZeigeJahr);
    Writer.WriteInteger(int32_t(FJahrHorzAusr));
    Writer.WriteInteger(int32_t(FJahrVertAusr));
    WriteTrennLinien(Writer);
    FSpalten.Write(Writer);
}

// Shares out OutRect. Along each axis the separators' room comes off first, then the parts with a
// relative or fixed size, and the rest is divided evenly among the parts set to szgGleich together
// with the planner columns or day rows.
void TFamPlanerInfos::UpdateSizes(const TGPRectF &OutRect, int AktMonat, int AktJahr)
{
    UpdateTrennSizes();

    const float breite = OutRect.Width - FAktVTLSize;
    const int64_t n = FSpalten.Count();
    const auto breiteVon = [&](TSpZeGroesse groesse, float relativ, float fest) {
        return SpZeGroesseWert(groesse, relativ, fest, breite);
    };
    // Without a month column its width is 0, so SpaltenX and the paint methods need no case of
    // their own.
    if (FZeigeMonat != fpzmSpalte) {
        FAktMonWidth = 0.0f;
        if (FDatGroesse == szgGleich) {
            // The date column counts as one more part: 500 wide with four columns gives 100 each.
            FAktSpaWidth = FAktDatWidth = PlanerAnteil(breite, n + 1);
        } else {
            FAktDatWidth = breiteVon(FDatGroesse, FDatRelativ, FDatFest);
            FAktSpaWidth = PlanerAnteil(breite - FAktDatWidth, n);
        }
    } else if (FMonGroesse == szgGleich && FDatGroesse == szgGleich) {
        // Month and date column count as two more parts: 600 wide with four columns gives 600 / 6
        // = 100.
        FAktMonWidth = FAktDatWidth = FAktSpaWidth = PlanerAnteil(breite, n + 2);
    } else if (FDatGroesse == szgGleich) {
        FAktMonWidth = breiteVon(FMonGroesse, FMonRelativ, FMonFest);
        FAktSpaWidth = FAktDatWidth = PlanerAnteil(breite - FAktMonWidth, n + 1);
    } else if (FMonGroesse == szgGleich) {
        FAktDatWidth = breiteVon(FDatGroesse, FDatRelativ, FDatFest);
        FAktSpaWidth = FAktMonWidth = PlanerAnteil(breite - FAktDatWidth, n + 1);
    } else {
        // Both have sizes of their own: 10 and 20 percent of 600 take 60 and 120, and four columns
        // share the remaining 420 at 105 each.
        FAktMonWidth = breiteVon(FMonGroesse, FMonRelativ, FMonFest);
        FAktDatWidth = breiteVon(FDatGroesse, FDatRelativ, FDatFest);
        FAktSpaWidth = PlanerAnteil(breite - FAktMonWidth - FAktDatWidth, n);
    }

    // The days are counted over all the months shown, as every one of them needs a row in the same
    // height.
    const int64_t monate = PlanerMonate(FMonate);
    const int64_t tage = PlanerTage(AktMonat, AktJahr, int(monate));
    // One horizontal separator is set aside for each month; PaintGitter draws one at the top of
    // its rectangle.
    const float hoehe = OutRect.Height - float(monate) * FAktHTLSize;
    const auto hoeheVon = [&](TSpZeGroesse groesse, float relativ, float fest) {
        return SpZeGroesseWert(groesse, relativ, fest, hoehe);
    };
    if (FZeigeMonat != fpzmZeile) {
        FAktMonHeight = 0.0f;
        if (FSpKGroesse == szgGleich) {
            FAktZeiHeight = FAktSpKHeight = PlanerAnteil(hoehe, tage + 1);
        } else {
            FAktSpKHeight = hoeheVon(FSpKGroesse, FSpKRelativ, FSpKFest);
            FAktZeiHeight = PlanerAnteil(hoehe - FAktSpKHeight, tage);
        }
    } else if (FMonGroesse == szgGleich && FSpKGroesse == szgGleich) {
        // One heading, one title row per month and the days all share equally: three months with
        // 90 days make 94 parts.
        FAktMonHeight = FAktSpKHeight = FAktZeiHeight = PlanerAnteil(hoehe, tage + monate + 1);
    } else if (FSpKGroesse == szgGleich) {
        // The month row comes once per month, so its height is taken off monate times below.
        FAktMonHeight = hoeheVon(FMonGroesse, FMonRelativ, FMonFest);
        FAktZeiHeight = FAktSpKHeight
            = PlanerAnteil(hoehe - float(monate) * FAktMonHeight, tage + 1);
    } else if (FMonGroesse == szgGleich) {
        FAktSpKHeight = hoeheVon(FSpKGroesse, FSpKRelativ, FSpKFest);
        // The heading is taken off once and the month rows count as parts: (680 - 40) / (31 + 1) =
        // 20 for a single month of 31 days.
        FAktZeiHeight = FAktMonHeight = PlanerAnteil(hoehe - FAktSpKHeight, tage + monate);
    } else {
        FAktMonHeight = hoeheVon(FMonGroesse, FMonRelativ, FMonFest);
        FAktSpKHeight = hoeheVon(FSpKGroesse, FSpKRelativ, FSpKFest);
        FAktZeiHeight = PlanerAnteil(hoehe - FAktSpKHeight - float(monate) * FAktMonHeight, tage);
    }

    for (const auto &spalte : FSpalten) {
        spalte->FEinhBreite = PlanerAnteil(FAktSpaWidth, PlanerEinheiten(spalte->FHorzEinheiten));
        spalte->FEinhHoehe = PlanerAnteil(FAktZeiHeight, PlanerEinheiten(spalte->FVertEinheiten));
    }
}

// From left to right come month column, date column, separator, then the columns. Widths of 0, 60
// and 2 from X 10 give 72.
float TFamPlanerInfos::SpaltenX(const TGPRectF &OutRect) const
{
    return OutRect.X + FAktMonWidth + FAktDatWidth + FAktVTLSize;
}

void TFamPlanerInfos::PaintSpKopf(TMyGraphics &Graphics,
                                  const TGPRectF &OutRect,
                                  const TFontInfo &KalFont,
                                  int AktJahr,
                                  const TLinienInfo &HGitter,
                                  const TLinienInfo &VGitter,
                                  float &YPos) const
{
    (void)HGitter;
    const float y = OutRect.Y;
    const float h = FAktSpKHeight;
    const TFontInfo kopfFont(*FSpKopfFont, KalFont);
    const TGPRectF ersteZelle {OutRect.X, y, FAktMonWidth + FAktDatWidth, h};
    FSpKFuellung->Fill(&Graphics, ersteZelle, false);
    if (FZeigeJahr)
        PlanerText(Graphics, QString::number(AktJahr), kopfFont, ersteZelle,
                   famPlanerRand(ersteZelle.Width), famPlanerRand(h), FJahrHorzAusr, FJahrVertAusr,
                   0);

    const float x0 = SpaltenX(OutRect);
    for (int i = 0; i < FSpalten.Count(); ++i) {
        const TFamPlaSpalte &spalte = FSpalten.Items(i);
        const TGPRectF zelle {x0 + float(i) * FAktSpaWidth, y, FAktSpaWidth, h};
        if (spalte.UebFuellung().DoFill())
            spalte.UebFuellung().Fill(&Graphics, zelle, false);
        else
            FSpKFuellung->Fill(&Graphics, zelle, false);
        const TFontInfo font(spalte.UebFont(), kopfFont);
        // Margins follow the column's grid: a tenth of a unit, at least 2, so a unit 50 wide gives
        // 5.
        PlanerText(Graphics, spalte.FUebText, font, zelle, std::max(2.0f, spalte.FEinhBreite / 10),
                   std::max(2.0f, spalte.FEinhHoehe / 10), FSpKHorzAusr, FSpKVertAusr, 0);
    }

    TGPExtPen trenn = VTrennStift(VGitter);
    // Centred in the gap left of the first column: with x0 at 72 and a separator of 2 it runs at
    // 71.
    VGitter.DrawVertLine(&Graphics, trenn, y + h, y, x0 - FAktVTLSize / 2);
    if (VGitter.Anzeigen) {
        TGPExtPen pen = PlanerGitterStift(VGitter);
        for (int i = 1; i < FSpalten.Count(); ++i)
            VGitter.DrawVertLine(&Graphics, pen, y + h, y, x0 + float(i) * FAktSpaWidth);
    }
    // Set from OutRect rather than added to, so the heading has to be painted before the rows that
    // move YPos on.
    YPos = y + h;
}

void TFamPlanerInfos::PaintMonZeile(TMyGraphics &Graphics,
                                    const TGPRectF &OutRect,
                                    const TFontInfo &KalFont,
                                    const TFontInfo &MonFont,
                                    const QString &Monat,
                                    StringAlignment AlignmentH,
                                    StringAlignment AlignmentV,
                                    const TLinienInfo &HGitter,
                                    float &YPos) const
{
    const TGPRectF zeile {OutRect.X, YPos, OutRect.Width, FAktMonHeight};
    FMonFuellung->Fill(&Graphics, zeile, false);
    PlanerText(Graphics, Monat, TFontInfo(MonFont, KalFont), zeile, famPlanerRand(zeile.Width),
               famPlanerRand(zeile.Height), AlignmentH, AlignmentV, 0);
    // YPos moves first, so the line lies on the lower edge of the month row and the day cells
    // start there.
    YPos += FAktMonHeight;
    TGPExtPen pen = PlanerGitterStift(HGitter);
    HGitter.DrawHorzLine(&Graphics, pen, YPos, OutRect.X + OutRect.Width, OutRect.X);
}

void TFamPlanerInfos::PaintMonSpalte(TMyGraphics &Graphics,
                                     const TGPRectF &MonRect,
                                     const TFontInfo &KalFont,
                                     const TFontInfo &MonFont,
                                     const QString &Monat,
                                     StringAlignment AlignmentH,
                                     StringAlignment AlignmentV,
                                     const TLinienInfo &VGitter) const
{
    FMonFuellung->Fill(&Graphics, MonRect, false);
    // The 90 degrees make PlanerText swap the sides, so a narrow, tall MonRect gives the name its
    // height to run along.
    PlanerText(Graphics, Monat, TFontInfo(MonFont, KalFont), MonRect, famPlanerRand(MonRect.Width),
               famPlanerRand(MonRect.Height), AlignmentH, AlignmentV, 90);
    TGPExtPen pen = PlanerGitterStift(VGitter);
    VGitter.DrawVertLine(&Graphics, pen, MonRect.Y + MonRect.Height, MonRect.Y,
                         MonRect.X + MonRect.Width);
}

void TFamPlanerInfos::PaintZellen(TMyGraphics &Graphics,
                                  const TGPRectF &OutRect,
                                  const TFontInfo &KalFont,
                                  const TTagInhaltInfos &TagInhaltInfos,
                                  int Tage,
                                  int Monat,
                                  int Jahr,
                                  float &YPos) const
{
    (void)KalFont; // the cells carry no text
    const float x0 = SpaltenX(OutRect);
    const bool feiertage = TagInhaltInfos[tiKomplett].FuellungFe().Verwenden();
    for (int tag = 1; tag <= Tage; ++tag) {
        const QDate datum(Jahr, Monat, tag);
        if (!datum.isValid())
            break;
        // Worked out from the day number, so rounding errors do not add up over the rows.
        const float y = YPos + float(tag - 1) * FAktZeiHeight;
        // Qt counts Monday as 1 to Sunday as 7; the subtraction makes that 0 to 6.
        const TSchemeDayKind art = TTagInhaltInfos::GetFillType(
            datum.dayOfWeek() - 1, uint16_t(tag), uint16_t(Monat), uint16_t(Jahr), feiertage);
        TFillInfo *tagFuellung = TagInhaltInfos.GetFillInfo(art, tiKomplett, false);
        for (int i = 0; i < FSpalten.Count(); ++i) {
            const TFamPlaSpalte &spalte = FSpalten.Items(i);
            const TGPRectF zelle {x0 + float(i) * FAktSpaWidth, y, FAktSpaWidth, FAktZeiHeight};
            if (FZeiFuellen)
                FZeiFuellung->Fill(&Graphics, zelle, tagFuellung, int(art));
            if (!spalte.FVerwGruppe)
                continue;
            // k serves as TFamPlaInfoTyp and as TUKategorie at once, so both enumerations must
            // keep the same order. Later types paint over earlier ones where their areas overlap.
            for (int k = 0; k < FamPlaInfoTypAnzahl; ++k) {
                const TFamPlaZellInfo &info = spalte.ZellInfo(TFamPlaInfoTyp(k));
                if (!info.FAnzeigen)
                    continue;
                Urlaube().PaintZeitraum(Graphics, spalte.GetInfoRect(zelle, info.FZelle),
                                        spalte.FGruppe, TUKategorie(k), uint16_t(tag),
                                        uint16_t(Monat), uint16_t(Jahr), 0);
            }
        }
    }
    YPos += float(std::max(0, Tage)) * FAktZeiHeight;
}

// Draws over one month's block: OutRect starts with the horizontal separator and the day rows
// begin below it. The cells have to be painted from OutRect.Y + FAktHTLSize for the lines to meet
// their edges.
void TFamPlanerInfos::PaintGitter(TMyGraphics &Graphics,
                                  const TGPRectF &OutRect,
                                  const TLinienInfo &HGitter,
                                  const TLinienInfo &VGitter,
                                  int Tage) const
{
    const float rechts = OutRect.X + OutRect.Width;
    const float oben = OutRect.Y + FAktHTLSize;
    const float unten = OutRect.Y + OutRect.Height;
    TGPExtPen hTrenn = HTrennStift(HGitter);
    HGitter.DrawHorzLine(&Graphics, hTrenn, OutRect.Y + FAktHTLSize / 2, rechts, OutRect.X);
    if (HGitter.Anzeigen) {
        TGPExtPen pen = PlanerGitterStift(HGitter);
        // Lines lie between days only, Tage - 1 of them, and begin right of the month column, so
        // its field is not cut up.
        for (int tag = 1; tag < Tage; ++tag)
            HGitter.DrawHorzLine(&Graphics, pen, oben + float(tag) * FAktZeiHeight, rechts,
                                 OutRect.X + FAktMonWidth);
    }
    const float x0 = SpaltenX(OutRect);
    TGPExtPen vTrenn = VTrennStift(VGitter);
    VGitter.DrawVertLine(&Graphics, vTrenn, unten, oben, x0 - FAktVTLSize / 2);
    if (VGitter.Anzeigen) {
        TGPExtPen pen = PlanerGitterStift(VGitter);
        for (int i = 1; i < FSpalten.Count(); ++i)
            VGitter.DrawVertLine(&Graphics, pen, unten, oben, x0 + float(i) * FAktSpaWidth);
    }
}

QStringList FamPlaInfoTypCaptions()
{
    QStringList captions;
    for (const char *text : FamPlaInfoTypTexte)
        captions << QString::fromUtf8(text);
    return captions;
}

// Appends to the list without clearing it, so a second call doubles the entries. In a list that
// was empty, the row number equals the index of the caption.
void FillFamPlaInfoTypListe(QListWidget &ListBox)
{
    for (const QString &caption : FamPlaInfoTypCaptions()) {
        auto *line = new QListWidgetItem(caption, &ListBox);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // Qt shows a check box only once a check state is set; the flag alone is not enough.
        line->setCheckState(Qt::Unchecked);
    }
}

} // namespace opv

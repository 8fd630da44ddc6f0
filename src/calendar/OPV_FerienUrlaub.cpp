/*
 * Holds what school holidays and vacations share: a first and last day kept as separate parts,
 * their storage, and the marked range derived from them. Reading and the setters change only the
 * parts; UpdateStartEnde must then compute the range, on which Enthaelt and Trifft rely. The
 * display settings for each kind of period are read and written here too. The streams name no
 * fields, so each Read has to follow the order of its Write.
 */
#include "calendar/OPV_FerienUrlaub.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/NamedColors.h"

#include <QDate>

#include <cmath>

namespace opv {

namespace {

[[noreturn]] void Ungueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// Accepts 0, which stands for an unset part. Each part is checked by itself, so 31 February gets
// through here and becomes 0 in Datum.
uint16_t LeseTeil(TReader &reader, int32_t maximum)
{
    const int32_t value = reader.ReadInteger();
    if (value < 0 || value > maximum)
        Ungueltig();
    return uint16_t(value);
}

// 0 when a part is unset or the parts name no day.
TDateTime Datum(uint16_t tag, uint16_t monat, uint16_t jahr)
{
    if (tag == 0 || monat == 0 || jahr == 0)
        return 0;
    const QDate date(jahr, monat, tag);
    return date.isValid() ? DateToDateTime(date) : 0;
}

bool FreierTag(TDateTime day, TStaat staat, TOrgEinheit orgEinheit)
{
    // From the day count: the date-time conversion would consult the machine's zone.
    const int weekday = DateEpoch().addDays(int64_t(std::floor(day))).dayOfWeek();
    // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday.
    return weekday >= 6 || IstHervorgehobenInGebiet(staat, orgEinheit, day) != 0;
}

void Teile(TDateTime date, uint16_t &tag, uint16_t &monat, uint16_t &jahr)
{
    const QDate d = DateTimeToDate(date);
    tag = uint16_t(d.day());
    monat = uint16_t(d.month());
    jahr = uint16_t(d.year());
}

// Unset day and month count as 1. Parts that name no day fall back to 1 January: 30.2.2025 gives
// 1.1.2025, and year 0 becomes year 1.
TDateTime TeileDatum(uint16_t tag, uint16_t monat, uint16_t jahr)
{
    const TDateTime date = Datum(tag == 0 ? 1 : tag, monat == 0 ? 1 : monat, jahr);
    return date != 0 ? date : Datum(1, 1, jahr == 0 ? 1 : jahr);
}

} // namespace

QString UKategorieName(TUKategorie kategorie)
{
    switch (kategorie) {
    case ukFerien1:
        return QStringLiteral("Schulferien");
    case ukFerien2:
        return QStringLiteral("sonstige Ferien");
    case ukUrlaub1:
    case ukUrlaub2:
    case ukUrlaub3:
    case ukUrlaub4:
        // The numbering starts anew for each group of values: ukUrlaub3 is 4, less 2 for
        // ukUrlaub1, plus 1, which gives "Urlaub 3".
        return QStringLiteral("Urlaub %1").arg(int(kategorie) - ukUrlaub1 + 1);
    default:
        return QStringLiteral("Sonstiges %1").arg(int(kategorie) - ukSonst1 + 1);
    }
}

TFerienUrlaub::TFerienUrlaub()
{
    // The open calendar's start year stands in until the document model gives it.
    FStartJahr = FEndeJahr = uint16_t(TClock::Today().year());
    FStartTag = FEndeTag = 1;
    FStartMonat = FEndeMonat = 1;
    FFarbe = ColorToGPColor(RandomColor(128));
}

TFerienUrlaub::~TFerienUrlaub() = default;

void TFerienUrlaub::Read(TReader &reader)
{
    FName = reader.ReadString();
    FStartTag = LeseTeil(reader, 31);
    FStartMonat = LeseTeil(reader, 12);
    FStartJahr = LeseTeil(reader, 9999);
    FEndeTag = LeseTeil(reader, 31);
    FEndeMonat = LeseTeil(reader, 12);
    FEndeJahr = LeseTeil(reader, 9999);
    FBrutto = reader.ReadBoolean();
    FAnzeigen = reader.ReadBoolean();
    FFarbe = LeseFarbe64(reader);
    // A range from earlier values must not outlive them; at 0, Enthaelt says no until
    // UpdateStartEnde has run.
    FMarkStart = FMarkEnde = 0;
}

void TFerienUrlaub::Write(TWriter &writer) const
{
    writer.WriteString(FName);
    writer.WriteInteger(int32_t(FStartTag));
    writer.WriteInteger(int32_t(FStartMonat));
    writer.WriteInteger(int32_t(FStartJahr));
    writer.WriteInteger(int32_t(FEndeTag));
    writer.WriteInteger(int32_t(FEndeMonat));
    writer.WriteInteger(int32_t(FEndeJahr));
    writer.WriteBoolean(FBrutto);
    writer.WriteBoolean(FAnzeigen);
    // An opaque colour exceeds the signed 32-bit range, hence the 64-bit integer. The marked range
    // is not stored, being derived.
    writer.WriteInteger(int64_t(FFarbe));
}

void TFerienUrlaub::UpdateStartEnde()
{
    const TOptionen &options = Optionen();
    UpdateStartEnde(TStaat(options.FeierStaat), TOrgEinheit(options.FeierOEinh));
}

// With FBrutto each end moves outwards a day at a time while the next day is free. A period from
// Monday 23 December 2024 to Friday 3 January 2025 is marked from Saturday 21 December at the
// latest to Sunday 5 January at the earliest, and on to Monday 6 January where that day is
// highlighted.
void TFerienUrlaub::UpdateStartEnde(TStaat staat, TOrgEinheit orgEinheit)
{
    FMarkStart = 0;
    FMarkEnde = 0;
    // A hidden period keeps the range 0.
    if (!FAnzeigen)
        return;
    if (FStartMonat != 0) {
        FMarkStart = Datum(FStartTag, FStartMonat, FStartJahr);
        // Year 1 is the calendar's first; nothing is marked before it.
        while (FBrutto && FMarkStart > EncodeDate(1, 1, 1)
               && FreierTag(FMarkStart - 1, staat, orgEinheit))
            FMarkStart -= 1;
    }
    if (FEndeMonat != 0) {
        FMarkEnde = Datum(FEndeTag, FEndeMonat, FEndeJahr);
        // An end that names no day stays 0, and growth stops at the last day of year 9999.
        while (FBrutto && FMarkEnde != 0 && FMarkEnde < EncodeDate(9999, 12, 31)
               && FreierTag(FMarkEnde + 1, staat, orgEinheit))
            FMarkEnde += 1;
    }
}

TDateTime TFerienUrlaub::StartDate() const
{
    return TeileDatum(FStartTag, FStartMonat, FStartJahr);
}

TDateTime TFerienUrlaub::EndeDate() const
{
    return TeileDatum(FEndeTag, FEndeMonat, FEndeJahr);
}

// The marked range still belongs to the old date until UpdateStartEnde runs.
void TFerienUrlaub::SetStartDate(TDateTime date)
{
    Teile(date, FStartTag, FStartMonat, FStartJahr);
}

void TFerienUrlaub::SetEndeDate(TDateTime date)
{
    Teile(date, FEndeTag, FEndeMonat, FEndeJahr);
}

// Both ends must be set. The last day counts from its midnight, so the argument should be a whole
// day without a time.
bool TFerienUrlaub::Enthaelt(TDateTime day) const
{
    return FAnzeigen && FMarkStart != 0 && FMarkEnde != 0 && FMarkStart <= day && day <= FMarkEnde;
}

// Three cases: the marked start lies in the range, the marked end does, or the marked range
// encloses it. The last is needed for a question about the 3rd to the 5th when the 1st to the 10th
// is marked.
bool TFerienUrlaub::Trifft(TDateTime von, TDateTime bis) const
{
    return (FMarkStart >= von && FMarkStart <= bis) || (FMarkEnde >= von && FMarkEnde <= bis)
        || (von >= FMarkStart && bis <= FMarkEnde);
}

void TTagFerienInfo::Read(TReader &reader)
{
    // Reading goes into a temporary, so an exception halfway leaves the present settings
    // untouched.
    TTagFerienInfo read;
    read.FAnzeigen = reader.ReadBoolean();
    read.FZelle.Left = reader.ReadInteger();
    read.FZelle.Top = reader.ReadInteger();
    read.FZelle.Right = reader.ReadInteger();
    read.FZelle.Bottom = reader.ReadInteger();
    read.FFarbeEigen = reader.ReadBoolean();
    // The older colour has no alpha, so it is taken as opaque.
    if (LeseDateiVersion() < 13)
        read.FFarbe = AlphaColorToGPColor(255, reader.ReadInteger());
    else
        read.FFarbe = LeseFarbe64(reader);
    *this = read;
}

void TTagFerienInfo::Write(TWriter &writer) const
{
    writer.WriteBoolean(FAnzeigen);
    writer.WriteInteger(FZelle.Left);
    writer.WriteInteger(FZelle.Top);
    writer.WriteInteger(FZelle.Right);
    writer.WriteInteger(FZelle.Bottom);
    writer.WriteBoolean(FFarbeEigen);
    writer.WriteInteger(int64_t(FFarbe));
}

void TTagFerienInfos::Read(TReader &reader)
{
    // As with the single entry, all ten are read before any is taken over. No count is stored, so
    // changing UKategorieAnzahl changes the file format.
    std::array<TTagFerienInfo, UKategorieAnzahl> read;
    for (TTagFerienInfo &info : read)
        info.Read(reader);
    FItems = read;
}

void TTagFerienInfos::Write(TWriter &writer) const
{
    for (const TTagFerienInfo &info : FItems)
        info.Write(writer);
}

ARGB LeseFarbe64(TReader &reader)
{
    const int64_t value = reader.ReadInt64();
    if (value < 0 || value > int64_t(0xFFFFFFFFu))
        Ungueltig();
    return ARGB(value);
}

void FuelleZeitraum(TGPGraphics &graphics, const TGPRectF &outRect, ARGB farbe, ARGB andereFarbe)
{
    // As 0 means no other colour, a fully transparent black cannot be asked for this way.
    const TGPSolidBrush brush(andereFarbe != 0 ? andereFarbe : farbe);
    graphics.FillRectangle(&brush, outRect);
}

} // namespace opv

/*
 * Works out the calendar days of repeating appointments and paints them into day cells. An
 * appointment first produces raw rule days, then shifts them by weekday, then around holidays, and
 * finally applies the moves the user entered by hand. The results gather in one day-sorted
 * collection, where appointments falling on the same day share an entry. Painting and querying
 * read that collection, so a computation for the wanted group and years has to come first. The
 * moved-days editor uses the same computation without the manual moves, because the moves are
 * stored under the day they start from.
 */
#include "calendar/OPV_TermineZyklisch.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_Hatch.h"

#include <QDate>

#include <cmath>

namespace opv {

namespace {

// QDate counts Monday as 1 and Sunday as 7; subtracting 1 gives the index 0 to 6 that the
// FAusgWoTag and FAusgWoTage arrays use.
uint16_t WoTag(TDateTime value)
{
    return uint16_t(KalenderDatum(value).dayOfWeek() - 1);
}

// Floors both sides so that a time of day cannot make two values of the same day differ. FDate
// alone decides, which lets GetAusnahme search with a key that knows nothing of the target day.
int VergleicheTage(const TAusgZTTag *a, const TAusgZTTag *b)
{
    const double x = std::floor(a->FDate);
    const double y = std::floor(b->FDate);
    return x < y ? -1 : x > y ? 1 : 0;
}

int VergleicheBerechTage(const TZTBerechTag *a, const TZTBerechTag *b)
{
    const double x = std::floor(a->FDatum);
    const double y = std::floor(b->FDatum);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Lower-casing first makes "Papier" and "papier" compare as equal; the order then follows the
// user's locale.
int VergleicheZTermine(const TZTerminInfo *a, const TZTerminInfo *b)
{
    return QString::localeAwareCompare(a->FText.toLower(), b->FText.toLower());
}

QString Leer(const void *)
{
    return QString();
}

QString ZTerminText(const TZTerminInfo *info)
{
    return info->FText;
}

// Months added to a day, the day of the month kept and clamped to the target month.
TDateTime PlusMonate(TDateTime day, int32_t months)
{
    const QDate date = KalenderDatum(day);
    // Counts months from year 0 so that year changes need no special case. 31 January 2024 plus 1
    // month: 2024 * 12 + 0 + 1 = 24289, which divides into year 2024, remainder 1, so February,
    // and the day is clamped to 29. The 64-bit index keeps a large month count from overflowing.
    const int64_t index = int64_t(date.year()) * 12 + date.month() - 1 + months;
    const int year = int(index / 12);
    const int month = int(index % 12) + 1;
    // The day after 31 December 9999 lies beyond the end of any range BerechneTermine accepts, so
    // the loop in Kandidaten stops instead of encoding an impossible year.
    if (year < 1 || year > 9999)
        return EncodeDate(9999, 12, 31) + 1;
    return EncodeDate(year, month,
                      std::min(date.day(), TageImMonat(uint16_t(month), uint16_t(year))));
}

} // namespace

// ---- moved days ----

TAusgZTTag::TAusgZTTag(TDateTime date)
    : FDate(std::floor(date))
    , FWoTag(WoTag(date))
    , FAltTag(std::floor(date))
    , FAltWoTag(WoTag(date))
{
}

TAusgZTTag::TAusgZTTag(TReader &reader)
{
    Read(reader);
}

// Moves the target day and keeps its weekday in step. FDate, the sort key, stays as it is, so a
// stored day can be changed without disturbing the order of its list.
void TAusgZTTag::SetAltTag(TDateTime value)
{
    if (value == FAltTag)
        return;
    FAltTag = std::floor(value);
    FAltWoTag = WoTag(value);
}

// An unmoved day gets the plain day text. A moved one shows both days with their weekdays, joined
// by ">>" when it moves later and "<<" when it moves earlier.
QString TAusgZTTag::GetListBoxText() const
{
    if (FAltTag == FDate)
        return AusnahmeTagText(FDate);
    return FormatDate(FDate) + QStringLiteral(", ")
        + WoTagSprachName(SpracheDeutsch, tnKurz2, FWoTag)
        + (FAltTag > FDate ? QStringLiteral(" >> ") : QStringLiteral(" << ")) + FormatDate(FAltTag)
        + QStringLiteral(", ") + WoTagSprachName(SpracheDeutsch, tnKurz2, FAltWoTag);
}

void TAusgZTTag::Read(TReader &reader)
{
    // Reads into a temporary, so an exception halfway through leaves this object as it was.
    TAusgZTTag read;
    read.FDate = LeseTerminDatum(reader);
    read.FWoTag = uint16_t(LeseTerminZahl(reader, 0, 6));
    read.FAltTag = LeseTerminDatum(reader);
    read.FAltWoTag = uint16_t(LeseTerminZahl(reader, 0, 6));
    *this = read;
}

// The order of these four values is the file format and has to match Read.
void TAusgZTTag::Write(TWriter &writer) const
{
    writer.WriteDate(FDate);
    writer.WriteInteger(int32_t(FWoTag));
    writer.WriteDate(FAltTag);
    writer.WriteInteger(int32_t(FAltWoTag));
}

// Kept sorted by FDate through VergleicheTage, the order GetAusnahme searches in.
TAusgZTTage::TAusgZTTage()
    : FTage(&VergleicheTage, &Leer, true)
{
    FTage.SetSorted(true);
}

// Takes ownership of the passed day.
void TAusgZTTage::Add(TAusgZTTag *tag)
{
    FTage.Add(tag);
}

void TAusgZTTage::Assign(const TAusgZTTage &source)
{
    // Clearing the list would destroy the source's days as well if both were the same object.
    if (&source == this)
        return;
    FTage.Clear();
    for (const TAusgZTTag *tag : source.FTage)
        FTage.Add(new TAusgZTTag(*tag));
}

// Finds the entry whose original day is the given date; the time of day does not matter. The
// result stays owned by the list and is null when that day was not moved.
TAusgZTTag *TAusgZTTage::GetAusnahme(TDateTime date) const
{
    const TAusgZTTag key(date);
    return FTage.FindItem(&key);
}

// Follows a single move and no chain: if the 3rd goes to the 4th and the 4th to the 5th, the 3rd
// yields the 4th. A day without an entry comes back unchanged.
TDateTime TAusgZTTage::GetTermin(TDateTime date) const
{
    const TAusgZTTag *tag = GetAusnahme(date);
    return tag ? tag->FAltTag : date;
}

void TAusgZTTage::Read(TReader &reader)
{
    const int32_t count = reader.ReadInteger();
    const qint64 left = reader.BytesLeft();
    // Refuses a damaged count before looping over it, reckoning at least 8 bytes per entry: a
    // count of 10 with 79 bytes left fails, as 80 > 79. The check is left out when BytesLeft is
    // negative, and the 64-bit product cannot overflow.
    if (count < 0 || (left >= 0 && qint64(count) * 8 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    // The entries are collected apart first. If one of them throws, those already read are freed
    // and the present list stays untouched.
    std::vector<std::unique_ptr<TAusgZTTag>> read;
    for (int32_t i = 0; i < count; ++i)
        read.push_back(std::make_unique<TAusgZTTag>(reader));
    FTage.Clear();
    for (auto &tag : read)
        FTage.Add(tag.release());
}

void TAusgZTTage::Write(TWriter &writer) const
{
    writer.WriteInteger(FTage.Count());
    for (const TAusgZTTag *tag : FTage)
        tag->Write(writer);
}

// ---- computed days ----

TZTBerechTag::TZTBerechTag(TDateTime datum, TZTerminInfo *termin)
    : FDatum(std::floor(datum))
{
    // A null appointment gives an entry with an empty list, as needed for the search key of
    // TZTBerechTermine.
    if (termin)
        FTermine.push_back(termin);
}

void TZTBerechTag::FillCellPart(TGPGraphics &graphics, const TGPRectF &inhRect) const
{
    if (FTermine.empty())
        return;
    const bool sideBySide = inhRect.Width >= inhRect.Height;
    // Splits the longer side evenly: three appointments in a cell 30 wide and 20 high get strips
    // 10 wide at offsets 0, 10 and 20. The early return above keeps this from dividing by zero.
    const float part = (sideBySide ? inhRect.Width : inhRect.Height) / float(FTermine.size());
    for (size_t i = 0; i < FTermine.size(); ++i) {
        TGPRectF r = inhRect;
        if (sideBySide) {
            r.X += part * float(i);
            r.Width = part;
        } else {
            r.Y += part * float(i);
            r.Height = part;
        }
        FTermine[i]->FillCellPart(graphics, r);
    }
}

TZTBerechTermine::TZTBerechTermine()
    : FTermine(&VergleicheBerechTage, &Leer, true)
    , FKey(std::make_unique<TZTBerechTag>(0, nullptr))
{
    FTermine.SetSorted(true);
}

// Reuses FKey as the search key, which saves building an object per lookup. Although the method is
// const it changes that key, so lookups on one collection have to run one after another.
TZTBerechTag *TZTBerechTermine::FindeTermin(TDateTime datum) const
{
    FKey->FDatum = std::floor(datum);
    return FTermine.FindItem(FKey.get());
}

// Days are unique here: a second appointment on a day joins the existing entry. The appointment
// itself is not checked for duplicates, so one whose shifts bring two rule days onto the same date
// is listed twice there. The returned entry stays owned by the collection.
TZTBerechTag *TZTBerechTermine::AddTermin(TDateTime datum, TZTerminInfo *termin)
{
    if (TZTBerechTag *day = FindeTermin(datum)) {
        day->FTermine.push_back(termin);
        return day;
    }
    auto *day = new TZTBerechTag(datum, termin);
    FTermine.Add(day);
    return day;
}

// ---- the appointment ----

TZTerminInfo::TZTerminInfo() = default;

// Gives a new appointment usable dates: validity over the present year, counting from 1 January,
// and an alternative period from 1 April to 30 September. The switches for both periods keep their
// default of off.
TZTerminInfo::TZTerminInfo(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
{
    const int year = TClock::Today().year();
    FFarbe = ColorToGPColor(RandomColor(128));
    FAbDatum = EncodeDate(year, 1, 1);
    FBisDatum = EncodeDate(year, 12, 31);
    FStartDatum = FAbDatum;
    FAltAbDatum = EncodeDate(year, 4, 1);
    FAltBisDatum = EncodeDate(year, 9, 30);
}

TZTerminInfo::TZTerminInfo(TTerminGruppe *gruppe, const TZTerminInfo &source)
{
    Assign(source);
    // Has to follow Assign, which copies the source's group too.
    FGruppe = gruppe;
}

// Reads the fields in exactly the order Write puts them out; a field added to one has to be added
// to the other at the same place, and to Assign.
TZTerminInfo::TZTerminInfo(TReader &reader)
{
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FText = reader.ReadString();
    FAnzeigen = reader.ReadBoolean();
    FMarkieren = reader.ReadBoolean();
    FFarbe = LeseFarbe64(reader);
    FMuster = LeseTerminZahl(reader, 0, 53);
    FZeitraum = reader.ReadBoolean();
    FAbDatum = LeseTerminDatum(reader);
    FBisDatum = LeseTerminDatum(reader);
    // The limits are the first and last enumerator, so the cast is meant to receive a declared
    // kind.
    FArt = TZTerminArt(LeseTerminZahl(reader, ztaJedenWoTag, ztaDerXWoTag));
    // Taken without limits here, as is FAltIntervall below; Kandidaten deals with values under 1.
    FXValue = reader.ReadInteger();
    FWTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
    FTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
    FMonat = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
    FStartDatum = LeseTerminDatum(reader);
    FAltZeitraum = reader.ReadBoolean();
    FAltAbDatum = LeseTerminDatum(reader);
    FAltBisDatum = LeseTerminDatum(reader);
    FAltIntervall = reader.ReadInteger();
    for (bool &value : FAusgWoTag)
        value = reader.ReadBoolean();
    // A shift of more than a year would carry days out of the calendar.
    for (int32_t &value : FAusgWoTage)
        value = LeseTerminZahl(reader, -366, 366);
    FAusgFT = reader.ReadBoolean();
    FAusgVorFT = LeseTerminZahl(reader, -366, 366);
    FAusgAnFT = LeseTerminZahl(reader, -366, 366);
    FAusgNachFT = LeseTerminZahl(reader, -366, 366);
    FAusgFTSa = reader.ReadBoolean();
    FAusgFTSo = reader.ReadBoolean();
    FAusgFTArbFrei = reader.ReadBoolean();
    FAusgTage.Read(reader);
}

void TZTerminInfo::Assign(const TZTerminInfo &source)
{
    if (&source == this)
        return;
    FGruppe = source.FGruppe;
    FText = source.FText;
    FAnzeigen = source.FAnzeigen;
    FMarkieren = source.FMarkieren;
    FFarbe = source.FFarbe;
    FMuster = source.FMuster;
    FZeitraum = source.FZeitraum;
    FAbDatum = source.FAbDatum;
    FBisDatum = source.FBisDatum;
    FArt = source.FArt;
    FXValue = source.FXValue;
    FWTag = source.FWTag;
    FTag = source.FTag;
    FMonat = source.FMonat;
    FStartDatum = source.FStartDatum;
    FAltZeitraum = source.FAltZeitraum;
    FAltAbDatum = source.FAltAbDatum;
    FAltBisDatum = source.FAltBisDatum;
    FAltIntervall = source.FAltIntervall;
    FAusgWoTag = source.FAusgWoTag;
    FAusgWoTage = source.FAusgWoTage;
    FAusgFT = source.FAusgFT;
    FAusgVorFT = source.FAusgVorFT;
    FAusgAnFT = source.FAusgAnFT;
    FAusgNachFT = source.FAusgNachFT;
    FAusgFTSa = source.FAusgFTSa;
    FAusgFTSo = source.FAusgFTSo;
    FAusgFTArbFrei = source.FAusgFTArbFrei;
    // Copies the moved days one by one, so both appointments own separate lists and can be edited
    // independently.
    FAusgTage.Assign(source.FAusgTage);
}

void TZTerminInfo::Write(TWriter &writer) const
{
    // The group is stored by its ID, with 0 for none; the reading constructor looks the group up
    // again through TerminGruppen.
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteString(FText);
    writer.WriteBoolean(FAnzeigen);
    writer.WriteBoolean(FMarkieren);
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteInteger(FMuster);
    writer.WriteBoolean(FZeitraum);
    writer.WriteDate(FAbDatum);
    writer.WriteDate(FBisDatum);
    writer.WriteInteger(int32_t(FArt));
    writer.WriteInteger(FXValue);
    writer.WriteInteger(int32_t(FWTag));
    writer.WriteInteger(int32_t(FTag));
    writer.WriteInteger(int32_t(FMonat));
    writer.WriteDate(FStartDatum);
    writer.WriteBoolean(FAltZeitraum);
    writer.WriteDate(FAltAbDatum);
    writer.WriteDate(FAltBisDatum);
    writer.WriteInteger(FAltIntervall);
    for (const bool value : FAusgWoTag)
        writer.WriteBoolean(value);
    for (const int32_t value : FAusgWoTage)
        writer.WriteInteger(value);
    writer.WriteBoolean(FAusgFT);
    writer.WriteInteger(FAusgVorFT);
    writer.WriteInteger(FAusgAnFT);
    writer.WriteInteger(FAusgNachFT);
    writer.WriteBoolean(FAusgFTSa);
    writer.WriteBoolean(FAusgFTSo);
    writer.WriteBoolean(FAusgFTArbFrei);
    FAusgTage.Write(writer);
}

// Appends the raw rule days between 1 January of vonJahr and 31 December of bisJahr, before any
// validity check or shift. Interval kinds are walked here, the other kinds go to RegelTage.
// Passing FArt on as a TWTerminArt relies on both enums using the same numbers for the same rules.
void TZTerminInfo::Kandidaten(uint16_t vonJahr,
                              uint16_t bisJahr,
                              std::vector<TDateTime> &tage) const
{
    if (FArt != ztaAlleXTage && FArt != ztaAlleXWochen && FArt != ztaAlleXMonate) {
        RegelTage(TWTerminArt(FArt), FXValue, FWTag, FTag, FMonat, FStartDatum, vonJahr, bisJahr,
                  tage);
        return;
    }
    // With a step of 0 or less the loop below would not advance and so would not end.
    if (FXValue < 1)
        return;
    const bool months = FArt == ztaAlleXMonate;
    const int32_t factor = FArt == ztaAlleXWochen ? 7 : 1;
    // Weeks are counted as days: every 3 weeks gives a step of 21. For months the factor is 1 and
    // PlusMonate does the work.
    const int32_t normal = FXValue * factor;
    // An alternative step below 1 would never move on: the normal interval stays.
    const bool alternative = FAltZeitraum && FAltIntervall >= 1;
    const int32_t alt = FAltIntervall * factor;
    auto step = [months](TDateTime day, int32_t n) {
        return months ? PlusMonate(day, n) : day + n;
    };
    const TDateTime end = EncodeDate(bisJahr, 12, 31);
    const TDateTime first = EncodeDate(vonJahr, 1, 1);
    bool inside = false;
    // Starts at FStartDatum and not at vonJahr, because the rhythm depends on the start. Every 2
    // weeks from 1 January 2024 reaches 30 December 2024 after 26 steps, so the first day kept for
    // 2025 is 13 January. Earlier days are stepped over without being stored.
    for (TDateTime day = std::floor(FStartDatum); day <= end;) {
        if (day >= first)
            tage.push_back(day);
        if (!alternative) {
            day = step(day, normal);
        } else if (!inside) {
            const TDateTime t = step(day, normal);
            // The alternative period includes its first day and excludes its last one. Both are
            // full dates with a year, so the walk passes through the period once, not yearly.
            if (t < FAltAbDatum || t >= FAltBisDatum) {
                day = t;
            } else {
                inside = true;
                const TDateTime shorter = step(day, alt);
                // On entry a shorter alternative step applies at once if it already lands in the
                // period. With steps of 14 and 7 days and a period from 1 April, 25 March goes to
                // 1 April instead of 8 April; from 20 March the short step would reach just 27
                // March, so 3 April is taken.
                day = alt < normal && shorter >= FAltAbDatum ? shorter : t;
            }
        } else {
            const TDateTime t = step(day, alt);
            if (t < FAltBisDatum) {
                day = t;
            } else {
                inside = false;
                const TDateTime shorter = step(day, normal);
                // The mirror case on leaving: a shorter normal step is taken if it clears the
                // period. With a normal step of 14, an alternative of 28 and an end of 30
                // September, 20 September goes to 4 October; from 10 September the short step
                // gives 24 September, still inside, so 8 October is used.
                day = normal < alt && shorter >= FAltBisDatum ? shorter : t;
            }
        }
    }
}

// Adds this appointment's days to termine without clearing it, so that several appointments can
// share one result. Does nothing for another group, for a hidden appointment unless immer is set,
// or for years outside 1 to 9998. Since shifts come after the year and validity limits, a result
// may lie outside both.
void TZTerminInfo::BerechneTermine(TStaat staat,
                                   TOrgEinheit orgEinh,
                                   const TTerminGruppe *gruppe,
                                   uint16_t vonJahr,
                                   uint16_t bisJahr,
                                   bool alleAusnahmen,
                                   bool immer,
                                   TZTBerechTermine &termine)
{
    if (FGruppe != gruppe || !(FAnzeigen || immer) || vonJahr < 1 || bisJahr > 9998
        || vonJahr > bisJahr)
        return;
    std::vector<TDateTime> tage;
    Kandidaten(vonJahr, bisJahr, tage);
    // Other kinds get no weekday shift, even where FAusgWoTag is set.
    const bool weekdayShift
        = FArt == ztaAlleXTage || FArt == ztaAlleXMonate || FArt == ztaJedenXTag;
    for (TDateTime day : tage) {
        // Both ends count as valid. The test uses the raw rule day, so a later shift neither
        // rescues nor drops an appointment.
        if (FZeitraum && (day < std::floor(FAbDatum) || day > FBisDatum))
            continue;
        // Applied once: the weekday reached is not tested again. If index 5, Saturday, is set with
        // a shift of 2, the day becomes Monday even when Monday has a shift of its own.
        if (weekdayShift && FAusgWoTag[WoTag(day)])
            day += FAusgWoTage[WoTag(day)];
        if (FAusgFT) {
            // Uses the year of the day after its weekday shift, which may already be the next
            // year, and has to come before the holiday query.
            AktualisiereFeiertage(uint16_t(KalenderDatum(day).year()), false);
            int offset = 0;
            // The sign of offset picks one of three shifts. With the default values a negative
            // offset moves the day back by one, zero or a positive offset moves it forward by one.
            if (FeiertagInWoche(staat, orgEinh, !FAusgFTArbFrei, FAusgFTSa, FAusgFTSo, day, offset))
                day += offset < 0 ? FAusgVorFT : offset == 0 ? FAusgAnFT : FAusgNachFT;
        }
        // Comes last because the manual moves are stored under the day that all automatic shifts
        // lead to.
        if (alleAusnahmen)
            day = FAusgTage.GetTermin(day);
        termine.AddTermin(day, this);
    }
}

void TZTerminInfo::FuelleAusgTermine(TStaat staat,
                                     TOrgEinheit orgEinh,
                                     std::vector<TAusgZTZeile> &zeilen)
{
    zeilen.clear();
    TZTBerechTermine termine;
    const int year = TClock::Today().year();
    // Leaves the manual moves out, so the days found are the ones FAusgTage is keyed by, and
    // includes an appointment that is switched off. The local collection keeps the cached result
    // of TZTermine untouched.
    BerechneTermine(staat, orgEinh, FGruppe, uint16_t(year), uint16_t(year + 2), false, true,
                    termine);
    for (int32_t i = 0; i < termine.Count(); ++i) {
        const TDateTime day = termine.GetItem(i)->FDatum;
        TAusgZTZeile zeile;
        if (const TAusgZTTag *moved = FAusgTage.GetAusnahme(day)) {
            zeile.tag = std::make_unique<TAusgZTTag>(*moved);
            zeile.text = moved->GetListBoxText();
            zeile.verschoben = true;
        } else {
            // An unmoved line starts with the target equal to the day itself, ready for SetAltTag.
            zeile.tag = std::make_unique<TAusgZTTag>(day);
            zeile.text = AusnahmeTagText(day);
        }
        zeilen.push_back(std::move(zeile));
    }
}

// Replaces the whole stored list: a move without a ticked line is dropped. The lines own copies of
// their days, so clearing first does not affect them.
void TZTerminInfo::SetzteAusgTermine(const std::vector<TAusgZTZeile> &zeilen)
{
    FAusgTage.Clear();
    for (const TAusgZTZeile &zeile : zeilen)
        if (zeile.verschoben && zeile.tag)
            FAusgTage.Add(new TAusgZTTag(*zeile.tag));
}

QString TZTerminInfo::TerminArtText() const
{
    return RegelText(TWTerminArt(FArt), FXValue, FWTag, FTag, FMonat, FStartDatum);
}

QString TZTerminInfo::ZeitraumText() const
{
    return GeltungsText(FZeitraum, FAbDatum, FBisDatum);
}

void TZTerminInfo::FillCellPart(TGPGraphics &graphics, const TGPRectF &outRect) const
{
    // Pattern 53 means a solid area. Other patterns are drawn in FFarbe over a fully transparent
    // background, so whatever lies beneath shows through.
    if (FMuster == 53)
        FillRectHatch(&graphics, outRect, HatchStyleSolidFill, FFarbe, FFarbe, false, false);
    else
        FillRectHatch(&graphics, outRect, FMuster, 0x00000000u, FFarbe, false, false);
}

// ---- the collection ----

TZTermine::TZTermine()
    : TBerechneterBestand<TZTerminInfo>(QStringLiteral("ZTermine.pvd3"),
                                        QStringLiteral("@PVD_ZTermine@"),
                                        &VergleicheZTermine,
                                        &ZTerminText)
{
}

TZTermine::~TZTermine() = default;

// The list entries carry plain pointers to the appointments, which remain owned by this
// collection, so the list has to be refilled once one is deleted.
void TZTermine::FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const
{
    strings.Clear();
    for (TZTerminInfo *info : FTermine)
        if (info->FGruppe == terminGruppe)
            strings.AddObject(info->FText, info);
}

void TZTermine::BerechneTermine(TStaat staat,
                                TOrgEinheit orgEinh,
                                const TTerminGruppe *gruppe,
                                uint16_t vonJahr,
                                uint16_t bisJahr)
{
    if (SchonBerechnet({gruppe, vonJahr, bisJahr, staat, orgEinh, false}))
        return;
    // Lives until the method returns, since the loop may switch the holiday year for every single
    // day.
    const TFeiertagsJahrWahrer restore;
    for (TZTerminInfo *info : FTermine)
        info->BerechneTermine(staat, orgEinh, gruppe, vonJahr, bisJahr, true, false,
                              FBerechTermine);
}

// Paints from the last computed result and computes nothing itself; a day without an entry leaves
// the cell as it is.
void TZTermine::FillCellPart(TGPGraphics &graphics, const TGPRectF &inhRect, TDateTime datum) const
{
    if (const TZTBerechTag *day = FBerechTermine.FindeTermin(datum))
        day->FillCellPart(graphics, inhRect);
}

// The element type behind the pointers depends on einzeln: TZTBerechTag when set, TZTerminInfo
// otherwise, and the caller has to cast accordingly. Results are appended, so the return value
// also counts what the vector held before. Day entries belong to the cached result and become
// invalid once it is cleared.
bool TZTermine::GetAlleTermine(TDateTime vDatum,
                               TDateTime bDatum,
                               bool einzeln,
                               std::vector<void *> &termine) const
{
    for (TDateTime day = std::floor(vDatum); day <= std::floor(bDatum); day += 1) {
        TZTBerechTag *entry = FBerechTermine.FindeTermin(day);
        if (!entry)
            continue;
        if (einzeln) {
            termine.push_back(entry);
            continue;
        }
        // Keeps an appointment at the position of its first day, however often it recurs in the
        // range.
        for (TZTerminInfo *info : entry->FTermine)
            if (std::find(termine.begin(), termine.end(), info) == termine.end())
                termine.push_back(info);
    }
    return !termine.empty();
}

TZTermine &ZTermine()
{
    // Built on the first call, so it does not depend on the initialization order of other globals.
    static TZTermine collection;
    return collection;
}

} // namespace opv

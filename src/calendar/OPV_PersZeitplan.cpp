/*
 * Holds dated entries with a begin, an end and a group, and paints them as bars in day cells;
 * person schedules add a person and a kind. In the stream these references are identifiers,
 * resolved while reading, so groups, persons and kinds must be loaded first. In memory they are
 * plain pointers that may be null, and the accessors then answer a placeholder. The collection
 * registers with the persons and the kinds, so that its references can be noted as identifiers and
 * resolved again when items there go away.
 */
#include "calendar/OPV_PersZeitplan.h"

#include "base/Clock.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QDate>

#include <cmath>

namespace opv {

namespace {

// Times are fractions of a day, so a minute is 1/1440.
constexpr double EineMinuteZP = 1.0 / 1440;

} // namespace

// Lets the collection template in the header ask for the time without including the clock there.
TDateTime JetztFuerEintraege()
{
    return TClock::NowValue();
}

// ---- the shared entry ----

TZeitEintrag::TZeitEintrag(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
    , FFarbe(ColorToGPColor(RandomColor(128)))
{
    // Tomorrow from 08:00 for 600 minutes.
    FBeginn = DateToDateTime(TClock::Today().addDays(1)) + 8.0 / 24;
    // 600 minutes are ten hours, so the default entry ends at 18:00 on the same day.
    FEnde = FBeginn + 600 * EineMinuteZP;
}

// Copies all values first, then replaces the group alone; times, colour and hatch stay those of
// the source.
TZeitEintrag::TZeitEintrag(TTerminGruppe *gruppe, const TZeitEintrag &source)
    : TZeitEintrag(source)
{
    FGruppe = gruppe;
}

TZeitEintrag::~TZeitEintrag() = default;

void TZeitEintrag::ListenTexte(QString &datum, QString &zeit, QString &text) const
{
    TerminTexte(FBeginn, FGanztaegig, FText, datum, zeit, text);
}

TDateTime TZeitEintrag::Endzeitpunkt() const
{
    return TerminEndzeitpunkt(FEnde, FGanztaegig);
}

// Upper and lower case do not count, so "Urlaub" equals "URLAUB", while times must match exactly.
// The group is compared too; colour and hatch are not, so entries differing only in these are
// equal.
bool TZeitEintrag::GleicheZeiten(const TZeitEintrag &other) const
{
    return FGruppe == other.FGruppe
        && QString::localeAwareCompare(FText.toLower(), other.FText.toLower()) == 0
        && FBeginn == other.FBeginn && FEnde == other.FEnde && FGanztaegig == other.FGanztaegig
        && FEndeOffen == other.FEndeOffen;
}

void TZeitEintrag::PaintBalken(TMyGraphics &graphics,
                               const TGPRectF &inhRect,
                               bool vertikal,
                               TDateTime date,
                               ARGB farbe,
                               ARGB fallbackFarbe,
                               int32_t fallbackMuster) const
{
    const double day = std::floor(date);
    const double beginDay = std::floor(FBeginn);
    const double endDay = std::floor(FEnde);
    // An entry whose end date lies before its begin date fails this test for every day and is
    // never painted.
    if (day < beginDay || day > endDay)
        return;
    // b and e are the part of this day that is covered, from 0 to 1. An entry from Monday 18:00 to
    // Wednesday 06:00 gives 0.75 to 1 on Monday, 0 to 1 on Tuesday and 0 to 0.25 on Wednesday.
    const double b = day > beginDay ? 0 : Uhrzeit(FBeginn);
    const double e = day == endDay ? Uhrzeit(FEnde) : 1;
    // The arrow for an open end appears on the last day only, and only on a bar of at least a
    // minute. The 1e-9 absorbs rounding, as two times one minute apart may differ by slightly less
    // than 1/1440.
    const bool arrow = FEndeOffen && day == endDay && e - b >= EineMinuteZP - 1e-9;
    const int32_t muster = FVerwMuster ? FMuster : fallbackMuster;
    // 0 stands for "no override", so a caller cannot force the colour 0x00000000.
    const ARGB colour = farbe != 0 ? farbe : (FVerwFarbe ? FFarbe : fallbackFarbe);
    ZeichneZeitBalken(graphics, inhRect, vertikal, FGanztaegig, b, e, arrow, true, muster, colour,
                      0x00000000u, true);
}

// The order must match SchreibeZeiten. Values go straight into the fields, so an exception leaves
// the entry partly read.
void TZeitEintrag::LeseZeiten(TReader &reader)
{
    FBeginn = LeseTerminDatum(reader);
    FEnde = LeseTerminDatum(reader);
    FEndeOffen = reader.ReadBoolean();
    FGanztaegig = reader.ReadBoolean();
    FVerwFarbe = reader.ReadBoolean();
    FFarbe = LeseFarbe64(reader);
    FVerwMuster = reader.ReadBoolean();
    FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
}

std::array<int32_t, 2> TZeitEintrag::LeseEintrag(TReader &reader)
{
    FText = reader.ReadString();
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    // The braces guarantee evaluation from left to right, so the first identifier in the stream
    // lands in element 0. Function arguments would not give that order.
    const std::array<int32_t, 2> kennungen {reader.ReadInteger(), reader.ReadInteger()};
    LeseZeiten(reader);
    return kennungen;
}

void TZeitEintrag::SchreibeEintrag(TWriter &writer, const std::array<int32_t, 2> &kennungen) const
{
    writer.WriteString(FText);
    // 0 is written for an entry without a group.
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteInteger(kennungen[0]);
    writer.WriteInteger(kennungen[1]);
    SchreibeZeiten(writer);
}

void TZeitEintrag::SchreibeZeiten(TWriter &writer) const
{
    writer.WriteDate(FBeginn);
    writer.WriteDate(FEnde);
    writer.WriteBoolean(FEndeOffen);
    writer.WriteBoolean(FGanztaegig);
    writer.WriteBoolean(FVerwFarbe);
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteBoolean(FVerwMuster);
    writer.WriteInteger(FMuster);
}

int TZeitEintrag::Vergleiche(const TZeitEintrag *a, const TZeitEintrag *b)
{
    return VergleicheTerminBeginn(a->FBeginn, a->FGanztaegig, a->FText, b->FBeginn, b->FGanztaegig,
                                  b->FText);
}

// ---- person schedules ----

TPersZeitplan::TPersZeitplan(TTerminGruppe *gruppe)
    : TZeitEintrag(gruppe)
{
}

TPersZeitplan::TPersZeitplan(TTerminGruppe *gruppe, const TPersZeitplan &source)
    : TZeitEintrag(gruppe, source)
    , FPerson(source.FPerson)
    , FTerminArt(source.FTerminArt)
{
}

// The null group and the base constructor's default times and colour are temporary; LeseEintrag
// overwrites them all. It returns the two identifiers, which are resolved only after the times
// have been read.
TPersZeitplan::TPersZeitplan(TReader &reader)
    : TZeitEintrag(nullptr)
{
    SetzeKennungen(LeseEintrag(reader));
}

void TPersZeitplan::Write(TWriter &writer) const
{
    SchreibeEintrag(writer, Kennungen());
}

// Code that compares or paints should use this rather than FPerson, which may be null.
TPersonInfo *TPersZeitplan::Person() const
{
    return FPerson ? FPerson : Personen().Platzhalter();
}

TTerminArt *TPersZeitplan::Art() const
{
    return FTerminArt ? FTerminArt : TerminArten().Platzhalter();
}

// Person first, kind second: SetzeKennungen and the stored entry rely on this order. A missing
// reference yields its placeholder's identifier.
std::array<int32_t, 2> TPersZeitplan::Kennungen() const
{
    return {Person()->FIntID, Art()->FIntID};
}

// Serves both reading and ErneuereVerweise, which looks the noted identifiers up again after the
// collections have changed.
void TPersZeitplan::SetzeKennungen(const std::array<int32_t, 2> &kennungen)
{
    FPerson = Personen().GetPerson(kennungen[0]);
    FTerminArt = TerminArten().GetInfo(kennungen[1]);
}

// Compares through the accessors, so an entry with a null person equals one that points to the
// placeholder.
bool TPersZeitplan::GleicherTermin(const TPersZeitplan &other) const
{
    return GleicheZeiten(other) && Person() == other.Person() && Art() == other.Art();
}

void TPersZeitplan::PaintZeitraum(TMyGraphics &graphics,
                                  const TGPRectF &inhRect,
                                  bool vertikal,
                                  TDateTime date,
                                  const TPersonInfo *person,
                                  ARGB farbe) const
{
    if (person != Person())
        return;
    // The kind supplies colour and hatch where the entry does not use its own.
    PaintBalken(graphics, inhRect, vertikal, date, farbe, Art()->FFarbe, Art()->FMuster);
}

TPersZeitplaene::TPersZeitplaene()
    : TZeitEintraege<TPersZeitplan>(QStringLiteral("PersZeitplan.pvd3"),
                                    QStringLiteral("@PVD_PERSZP@"))
{
    // Calling Personen() here completes that collection before this one, so at program end it is
    // destroyed later and the destructor can still sign off from it.
    Personen().Anmelden(this);
    TerminArten().Anmelden(this);
}

// Without signing off, both collections would keep a pointer to a destroyed holder.
TPersZeitplaene::~TPersZeitplaene()
{
    TerminArten().Abmelden(this);
    Personen().Abmelden(this);
}

// Passing the placeholder counts the entries without a person.
int32_t TPersZeitplaene::CountPerson(const TPersonInfo *person) const
{
    return Zaehle([person](const TPersZeitplan &info) { return info.Person() == person; });
}

int32_t TPersZeitplaene::CountTerminArt(const TTerminArt *art) const
{
    return Zaehle([art](const TPersZeitplan &info) { return info.Art() == art; });
}

void TPersZeitplaene::PaintZeitraum(TMyGraphics &graphics,
                                    const TGPRectF &inhRect,
                                    bool vertikal,
                                    uint16_t tag,
                                    uint16_t monat,
                                    uint16_t jahr,
                                    const TPersonInfo *person,
                                    ARGB farbe) const
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    // Each entry decides for itself whether day and person fit. Drawing follows the pool's order,
    // so where bars overlap the later entry is painted last.
    for (const TPersZeitplan *info : FTermine)
        info->PaintZeitraum(graphics, inhRect, vertikal, DateToDateTime(date), person, farbe);
}

TPersZeitplaene &PersZeitplaene()
{
    static TPersZeitplaene collection;
    return collection;
}

void PersZeitplanTexte(const TPersZeitplan &info, QString &datum, QString &zeit, QString &text)
{
    info.ListenTexte(datum, zeit, text);
}

} // namespace opv

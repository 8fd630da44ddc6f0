/*
 * Ties time entries to one resource and one person, both held as plain pointers, and stores,
 * paints and counts them. A null pointer is read as the placeholder of the collection concerned,
 * and comparisons, counts and painting use this resolved form. In the file the two references are
 * identifiers, so loading looks them up in Ressourcen() and Personen(). Painting a day runs from
 * the two public overloads through one template to the bookings, which decide themselves whether
 * they belong to the resource or person asked for.
 */
#include "calendar/OPV_ResBelegungen.h"

#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"

#include <QDate>

namespace opv {

TResBelegung::TResBelegung(TTerminGruppe *gruppe)
    : TZeitEintrag(gruppe)
{
}

TResBelegung::TResBelegung(TTerminGruppe *gruppe, const TResBelegung &source)
    : TZeitEintrag(gruppe, source)
    , FRessource(source.FRessource)
    , FPerson(source.FPerson)
{
}

TResBelegung::TResBelegung(TReader &reader)
    : TZeitEintrag(nullptr)
{
    SetzeKennungen(LeseEintrag(reader));
}

void TResBelegung::Write(TWriter &writer) const
{
    // The resolved references are written: a booking without a person is stored with the
    // placeholder's identifier.
    SchreibeEintrag(writer, Kennungen());
}

TRessource *TResBelegung::Ressource() const
{
    return FRessource ? FRessource : Ressourcen().Platzhalter();
}

TPersonInfo *TResBelegung::Person() const
{
    return FPerson ? FPerson : Personen().Platzhalter();
}

// Index 0 is the resource and index 1 the person. SetzeKennungen relies on this order, and Write
// puts it into the file.
std::array<int32_t, 2> TResBelegung::Kennungen() const
{
    return {Ressource()->FIntID, Person()->FIntID};
}

void TResBelegung::SetzeKennungen(const std::array<int32_t, 2> &kennungen)
{
    FRessource = Ressourcen().GetInfo(kennungen[0]);
    FPerson = Personen().GetPerson(kennungen[1]);
}

// A null reference equals one that points at the placeholder itself, since both sides are resolved
// before the comparison.
bool TResBelegung::GleicherTermin(const TResBelegung &other) const
{
    return GleicheZeiten(other) && Ressource() == other.Ressource() && Person() == other.Person();
}

void TResBelegung::PaintZeitraum(TMyGraphics &graphics,
                                 const TGPRectF &inhRect,
                                 bool vertikal,
                                 TDateTime date,
                                 const TRessource *ressource,
                                 ARGB farbe) const
{
    if (ressource == Ressource())
        PaintBalken(graphics, inhRect, vertikal, date, farbe, Person()->FFarbe, Person()->FMuster);
}

void TResBelegung::PaintZeitraum(TMyGraphics &graphics,
                                 const TGPRectF &inhRect,
                                 bool vertikal,
                                 TDateTime date,
                                 const TPersonInfo *person,
                                 ARGB farbe) const
{
    if (person == Person())
        PaintBalken(graphics, inhRect, vertikal, date, farbe, Person()->FFarbe, Person()->FMuster);
}

TResBelegungen::TResBelegungen()
    : TZeitEintraege<TResBelegung>(QStringLiteral("ResBelegung.pvd3"),
                                   QStringLiteral("@PVD_RESBELEG@"))
{
    // Calling both accessors here completes their static collections before this one. At program
    // end this one is therefore destroyed first, and its destructor still reaches living
    // collections.
    Ressourcen().Anmelden(this);
    Personen().Anmelden(this);
}

TResBelegungen::~TResBelegungen()
{
    Personen().Abmelden(this);
    Ressourcen().Abmelden(this);
}

int32_t TResBelegungen::CountPerson(const TPersonInfo *person) const
{
    // Asking for the placeholder counts the bookings that have no person.
    return Zaehle([person](const TResBelegung &info) { return info.Person() == person; });
}

int32_t TResBelegungen::CountRessource(const TRessource *ressource) const
{
    return Zaehle([ressource](const TResBelegung &info) { return info.Ressource() == ressource; });
}

template<class R>
void TResBelegungen::PaintTag(TMyGraphics &graphics,
                              const TGPRectF &inhRect,
                              bool vertikal,
                              uint16_t tag,
                              uint16_t monat,
                              uint16_t jahr,
                              const R *wer,
                              ARGB farbe) const
{
    // The parts arrive as day, month, year, but QDate takes the year first. A date that does not
    // exist, such as 31 February, paints nothing.
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    // The type of wer selects the booking's overload; bookings of another resource or person draw
    // nothing.
    for (const TResBelegung *info : FTermine)
        info->PaintZeitraum(graphics, inhRect, vertikal, DateToDateTime(date), wer, farbe);
}

void TResBelegungen::PaintZeitraum(TMyGraphics &graphics,
                                   const TGPRectF &inhRect,
                                   bool vertikal,
                                   uint16_t tag,
                                   uint16_t monat,
                                   uint16_t jahr,
                                   const TRessource *ressource,
                                   ARGB farbe) const
{
    PaintTag(graphics, inhRect, vertikal, tag, monat, jahr, ressource, farbe);
}

void TResBelegungen::PaintZeitraum(TMyGraphics &graphics,
                                   const TGPRectF &inhRect,
                                   bool vertikal,
                                   uint16_t tag,
                                   uint16_t monat,
                                   uint16_t jahr,
                                   const TPersonInfo *person,
                                   ARGB farbe) const
{
    PaintTag(graphics, inhRect, vertikal, tag, monat, jahr, person, farbe);
}

TResBelegungen &ResBelegungen()
{
    static TResBelegungen collection;
    return collection;
}

void ResBelegungTexte(const TResBelegung &info, QString &datum, QString &zeit, QString &text)
{
    info.ListenTexte(datum, zeit, text);
}

} // namespace opv

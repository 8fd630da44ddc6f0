/*
 * Holds the kinds of person schedules and converts each to and from its stored record. The reading
 * constructor and Write must keep the same field order, since nothing in the record names a field.
 * A kind only borrows its group: the record holds the group's identifier, which GetGruppe resolves
 * on reading, so the groups must be loaded before the kinds.
 */
#include "calendar/OPV_TerminArten.h"

#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/NamedColors.h"

namespace opv {

TTerminArt::TTerminArt(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
    , FFarbe(ColorToGPColor(RandomColor(128)))
{
}

TTerminArt::TTerminArt(TTerminGruppe *gruppe, const TTerminArt &source)
    : FGruppe(gruppe)
    , FName(source.FName)
    , FFarbe(source.FFarbe)
    , FMuster(source.FMuster)
{
}

TTerminArt::TTerminArt(TReader &reader)
{
    FIntID = reader.ReadInteger();
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FName = reader.ReadString();
    FFarbe = LeseFarbe64(reader);
    FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
}

void TTerminArt::Write(TWriter &writer) const
{
    writer.WriteInteger(FIntID);
    // A kind without a group is stored as 0, which GetGruppe turns into the standard group on
    // reading.
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteString(FName);
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteInteger(FMuster);
}

int TTerminArt::VergleicheNamen(const TTerminArt *a, const TTerminArt *b)
{
    return QString::localeAwareCompare(a->FName.toLower(), b->FName.toLower());
}

TTerminArten::TTerminArten()
    : TKennungBestand<TTerminArt>(QStringLiteral("TArten.pvd3"), QStringLiteral("@PVD_TARTEN@"))
{
}

TTerminArten &TerminArten()
{
    static TTerminArten collection;
    return collection;
}

} // namespace opv

/*
 * Builds, reads, writes and sorts resources and holds their program-wide collection. Reading and
 * writing handle the same six values in the same order, and the group is stored as its identifier,
 * so the groups must be present before resources are read.
 */
#include "calendar/OPV_Ressourcen.h"

#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/NamedColors.h"

namespace opv {

TRessource::TRessource(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
    , FFarbe(ColorToGPColor(RandomColor(128)))
{
}

TRessource::TRessource(TTerminGruppe *gruppe, const TRessource &source)
    : FGruppe(gruppe)
    , FName(source.FName)
    , FKuerzel(source.FKuerzel)
    , FFarbe(source.FFarbe)
    , FMuster(source.FMuster)
{
}

TRessource::TRessource(TReader &reader)
{
    FIntID = reader.ReadInteger();
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FName = reader.ReadString();
    FKuerzel = reader.ReadString();
    FFarbe = LeseFarbe64(reader);
    // HatchStyleTotal itself is passed as the upper bound because it is the value for plain.
    FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
}

void TRessource::Write(TWriter &writer) const
{
    writer.WriteInteger(FIntID);
    // A resource without a group is stored with group 0.
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteString(FName);
    writer.WriteString(FKuerzel);
    // Widened because an opaque colour such as 0xFF000000 is 4278190080, beyond a signed 32-bit
    // integer.
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteInteger(FMuster);
}

int TRessource::VergleicheNamen(const TRessource *a, const TRessource *b)
{
    return QString::localeAwareCompare(a->FName.toLower(), b->FName.toLower());
}

TRessourcen::TRessourcen()
    : TKennungBestand<TRessource>(QStringLiteral("Ressourcen.pvd3"),
                                  QStringLiteral("@PVD_RESSOURCEN@"))
{
}

TRessourcen &Ressourcen()
{
    static TRessourcen collection;
    return collection;
}

} // namespace opv

/*
 * Describes the persons that schedule entries refer to, with names, short forms, colour and hatch,
 * and keeps them in one program-wide collection with its own data file. The group is stored as an
 * identifier and looked up during reading, so the groups must be loaded before the persons.
 */
#include "calendar/OPV_Personen.h"

#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/NamedColors.h"

namespace opv {

TPersonInfo::TPersonInfo(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
    , FFarbe(ColorToGPColor(RandomColor(128)))
{
}

// FIntID is not copied: schedule entries are stored with that number, and a copy sharing it could
// not be told from its source.
TPersonInfo::TPersonInfo(TTerminGruppe *gruppe, const TPersonInfo &source)
    : FGruppe(gruppe)
    , FNachname(source.FNachname)
    , FVorname(source.FVorname)
    , FAnzeige(source.FAnzeige)
    , FKuerzel(source.FKuerzel)
    , FFarbe(source.FFarbe)
    , FMuster(source.FMuster)
{
}

// The order must match Write, as the stream is read value by value.
TPersonInfo::TPersonInfo(TReader &reader)
{
    FIntID = reader.ReadInteger();
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FNachname = reader.ReadString();
    FVorname = reader.ReadString();
    FAnzeige = reader.ReadString();
    FKuerzel = reader.ReadString();
    FFarbe = LeseFarbe64(reader);
    FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
}

void TPersonInfo::Write(TWriter &writer) const
{
    writer.WriteInteger(FIntID);
    // A person without a group is stored with 0.
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteString(FNachname);
    writer.WriteString(FVorname);
    writer.WriteString(FAnzeige);
    writer.WriteString(FKuerzel);
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteInteger(FMuster);
}

// "Muster", "Eva" and the display name "EM" give "Muster, Eva (EM)"; with only a first name the
// comma is dropped, giving "Eva".
QString TPersonInfo::ListenText(const TPersonInfo *person)
{
    QString text = person->FNachname;
    if (!person->FNachname.isEmpty() && !person->FVorname.isEmpty())
        text += QStringLiteral(", ") + person->FVorname;
    else if (text.isEmpty())
        text = person->FVorname;
    if (!person->FAnzeige.isEmpty())
        text += QStringLiteral(" (") + person->FAnzeige + QLatin1Char(')');
    return text;
}

// Ignores case, and the first name decides only between equal surnames. 0 means equal names, not
// the same person.
int TPersonInfo::VergleicheNamen(const TPersonInfo *a, const TPersonInfo *b)
{
    const int result = QString::localeAwareCompare(a->FNachname.toLower(), b->FNachname.toLower());
    if (result != 0)
        return result;
    return QString::localeAwareCompare(a->FVorname.toLower(), b->FVorname.toLower());
}

TPersonen::TPersonen()
    : TKennungBestand<TPersonInfo>(QStringLiteral("Personen.pvd3"),
                                   QStringLiteral("@PVD_PERSONEN@"))
{
}

// Created on the first call, which may come from the constructor of the person schedules.
TPersonen &Personen()
{
    static TPersonen collection;
    return collection;
}

} // namespace opv

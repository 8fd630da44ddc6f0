#pragma once
#include "base/Basics.h"
#include "calendar/OPV_KennungBestand.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>

namespace opv {

class TReader;
class TTerminGruppe;
class TWriter;

// A person of the family and calendar planners.
class TPersonInfo
{
public:
    explicit TPersonInfo(TTerminGruppe *gruppe);
    // Names, colour and hatch of source, in gruppe, without identifier until added.
    TPersonInfo(TTerminGruppe *gruppe, const TPersonInfo &source);
    explicit TPersonInfo(TReader &reader);

    void Write(TWriter &writer) const;

    // Surname and first name joined by ", " when both are set, else the one set, then
    // " (" + display name + ")" when that is set.
    static QString ListenText(const TPersonInfo *person);
    static QString AnzeigeText(const TPersonInfo *person) { return person->FAnzeige; }
    // By surname, then first name, both without regard to case.
    static int VergleicheNamen(const TPersonInfo *a, const TPersonInfo *b);

    int32_t FIntID = 0;
    TTerminGruppe *FGruppe = nullptr; // not owned
    QString FNachname;
    QString FVorname;
    QString FAnzeige;
    QString FKuerzel;
    ARGB FFarbe = 0;
    int32_t FMuster = HatchStyleTotal; // plain
};

// The persons, file "Personen.pvd3".
class TPersonen : public TKennungBestand<TPersonInfo>
{
public:
    TPersonen();

    void AddPerson(TPersonInfo *person) { AddInfo(person); }
    void DelPerson(TPersonInfo *person) { DelInfo(person); }
    TPersonInfo *GetPerson(int32_t intID) const { return GetInfo(intID); }
};

TPersonen &Personen();

// A calendar field's setting for one person.
class TTagPersonInfo
{
public:
    using TItem = TPersonInfo;
    explicit TTagPersonInfo(TPersonInfo *person)
        : FPerson(person)
    {
    }
    void Assign(const TTagPersonInfo &source) { *this = source; }
    TPersonInfo *&Verweis() { return FPerson; }

    TPersonInfo *FPerson = nullptr; // not owned
    bool FAnzeigen = false;
    TRect FZelle {0, 0, 6, 0};
};

// A calendar field's settings for the persons, by the person's identifier.
class TTagPersonenInfos : public TTagAuswahl<TTagPersonInfo, TPersonen>
{
public:
    TTagPersonenInfos()
        : TTagAuswahl(Personen())
    {
    }
};

} // namespace opv

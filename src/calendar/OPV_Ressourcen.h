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

// A thing that persons book: a room, a car, equipment.
class TRessource
{
public:
    explicit TRessource(TTerminGruppe *gruppe);
    // Name, short sign, colour and hatch of source, in gruppe, without identifier until added.
    TRessource(TTerminGruppe *gruppe, const TRessource &source);
    explicit TRessource(TReader &reader);

    void Write(TWriter &writer) const;

    static QString ListenText(const TRessource *res) { return res->FName; }
    static QString AnzeigeText(const TRessource *res) { return res->FName; }
    static int VergleicheNamen(const TRessource *a, const TRessource *b);

    int32_t FIntID = 0;
    TTerminGruppe *FGruppe = nullptr; // not owned
    QString FName;
    QString FKuerzel;
    ARGB FFarbe = 0;
    int32_t FMuster = HatchStyleTotal; // plain
};

// The resources, file "Ressourcen.pvd3".
class TRessourcen : public TKennungBestand<TRessource>
{
public:
    TRessourcen();
};

TRessourcen &Ressourcen();

// A calendar field's setting for one resource.
class TTagResInfo
{
public:
    using TItem = TRessource;
    explicit TTagResInfo(TRessource *ressource)
        : FRessource(ressource)
    {
    }
    void Assign(const TTagResInfo &source) { *this = source; }
    TRessource *&Verweis() { return FRessource; }

    TRessource *FRessource = nullptr; // not owned
    bool FAnzeigen = false;
    TRect FZelle {0, 0, 6, 0};
};

// A calendar field's settings for the resources, by the resource's identifier.
class TTagResInfos : public TTagAuswahl<TTagResInfo, TRessourcen>
{
public:
    TTagResInfos()
        : TTagAuswahl(Ressourcen())
    {
    }
};

} // namespace opv

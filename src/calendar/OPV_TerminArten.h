#pragma once
#include "calendar/OPV_KennungBestand.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>

namespace opv {

class TReader;
class TTerminGruppe;
class TWriter;

// A kind of person schedule: away, on duty, busy.
class TTerminArt
{
public:
    explicit TTerminArt(TTerminGruppe *gruppe);
    // Name, colour and hatch of source, in gruppe, without identifier until added.
    TTerminArt(TTerminGruppe *gruppe, const TTerminArt &source);
    explicit TTerminArt(TReader &reader);

    void Write(TWriter &writer) const;

    static QString ListenText(const TTerminArt *art) { return art->FName; }
    static QString AnzeigeText(const TTerminArt *art) { return art->FName; }
    static int VergleicheNamen(const TTerminArt *a, const TTerminArt *b);

    int32_t FIntID = 0;
    TTerminGruppe *FGruppe = nullptr; // not owned
    QString FName;
    ARGB FFarbe = 0;
    int32_t FMuster = HatchStyleTotal; // plain
};

// The kinds of person schedules, file "TArten.pvd3".
class TTerminArten : public TKennungBestand<TTerminArt>
{
public:
    TTerminArten();
};

TTerminArten &TerminArten();

} // namespace opv

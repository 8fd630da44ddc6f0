#pragma once
#include "calendar/OPV_PersZeitplan.h"

namespace opv {

class TRessource;

// A booking of one resource by one person.
class TResBelegung : public TZeitEintrag
{
public:
    explicit TResBelegung(TTerminGruppe *gruppe);
    TResBelegung(TTerminGruppe *gruppe, const TResBelegung &source);
    // Resources and persons are read before: missing ones give their placeholders.
    explicit TResBelegung(TReader &reader);

    void Write(TWriter &writer) const;
    bool GleicherTermin(const TResBelegung &other) const;
    // Painted for the booking's resource, or in the second form for its person; without own
    // colour or hatch those of the person who booked.
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       TDateTime date,
                       const TRessource *ressource,
                       ARGB farbe) const;
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       TDateTime date,
                       const TPersonInfo *person,
                       ARGB farbe) const;

    // The references, with the placeholders for missing ones.
    TRessource *Ressource() const;
    TPersonInfo *Person() const;
    std::array<int32_t, 2> Kennungen() const;
    void SetzeKennungen(const std::array<int32_t, 2> &kennungen);

    TRessource *FRessource = nullptr; // not owned
    TPersonInfo *FPerson = nullptr; // not owned
};

// The bookings, file "ResBelegung.pvd3".
class TResBelegungen : public TZeitEintraege<TResBelegung>
{
public:
    TResBelegungen();
    ~TResBelegungen() override;

    int32_t CountPerson(const TPersonInfo *person) const;
    int32_t CountRessource(const TRessource *ressource) const;
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       uint16_t tag,
                       uint16_t monat,
                       uint16_t jahr,
                       const TRessource *ressource,
                       ARGB farbe) const;
    void PaintZeitraum(TMyGraphics &graphics,
                       const TGPRectF &inhRect,
                       bool vertikal,
                       uint16_t tag,
                       uint16_t monat,
                       uint16_t jahr,
                       const TPersonInfo *person,
                       ARGB farbe) const;

private:
    template<class R>
    void PaintTag(TMyGraphics &graphics,
                  const TGPRectF &inhRect,
                  bool vertikal,
                  uint16_t tag,
                  uint16_t monat,
                  uint16_t jahr,
                  const R *wer,
                  ARGB farbe) const;
};

TResBelegungen &ResBelegungen();

void ResBelegungTexte(const TResBelegung &info, QString &datum, QString &zeit, QString &text);

} // namespace opv

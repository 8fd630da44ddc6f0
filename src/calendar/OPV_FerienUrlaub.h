#pragma once
#include "base/Basics.h"
#include "base/DateTime.h"
#include "calendar/OPV_Bundeslaender.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <cstdint>

namespace opv {

class TGPGraphics;
class TReader;
class TWriter;

enum TUKategorie {
    ukFerien1,
    ukFerien2,
    ukUrlaub1,
    ukUrlaub2,
    ukUrlaub3,
    ukUrlaub4,
    ukSonst1,
    ukSonst2,
    ukSonst3,
    ukSonst4
};
inline constexpr int UKategorieAnzahl = 10;
QString UKategorieName(TUKategorie kategorie);

// A period of days, school holiday or vacation. With FBrutto the marked range grows over the
// Saturdays, Sundays and highlighted holidays that adjoin it.
class TFerienUrlaub
{
public:
    TFerienUrlaub();
    virtual ~TFerienUrlaub();

    // Reads the common values; the marked range is computed by the caller once the item's own
    // values are known as well.
    virtual void Read(TReader &reader);
    virtual void Write(TWriter &writer) const;
    // With the options' holiday country and unit.
    virtual void UpdateStartEnde();
    void UpdateStartEnde(TStaat staat, TOrgEinheit orgEinheit);

    // Unset day and month give 1 January of the year.
    TDateTime StartDate() const;
    TDateTime EndeDate() const;
    void SetStartDate(TDateTime date);
    void SetEndeDate(TDateTime date);

    bool Enthaelt(TDateTime day) const;
    // The marked range meets von..bis (ends included).
    bool Trifft(TDateTime von, TDateTime bis) const;

    QString FName;
    uint16_t FStartTag = 0;
    uint16_t FStartMonat = 0;
    uint16_t FStartJahr = 0;
    uint16_t FEndeTag = 0;
    uint16_t FEndeMonat = 0;
    uint16_t FEndeJahr = 0;
    bool FBrutto = false;
    bool FAnzeigen = true;
    ARGB FFarbe = 0;
    TDateTime FMarkStart = 0;
    TDateTime FMarkEnde = 0;
};

// How a calendar field shows one kind of period.
class TTagFerienInfo
{
public:
    void Assign(const TTagFerienInfo &source) { *this = source; }
    // The colour is a GDI colour below layout file version 13, else a 64-bit ARGB value.
    void Read(TReader &reader);
    void Write(TWriter &writer) const;

    bool FAnzeigen = false;
    TRect FZelle {0, 6, 6, 6};
    bool FFarbeEigen = false;
    ARGB FFarbe = 0xFF9ACD32u;
};

class TTagFerienInfos
{
public:
    void Assign(const TTagFerienInfos &source) { FItems = source.FItems; }
    void Read(TReader &reader);
    void Write(TWriter &writer) const;
    TTagFerienInfo &GetItems(TUKategorie kategorie) { return FItems[size_t(kategorie)]; }

private:
    std::array<TTagFerienInfo, UKategorieAnzahl> FItems;
};

// Reads an ARGB colour stored as a 64-bit integer; values beyond 32 bits are read errors.
ARGB LeseFarbe64(TReader &reader);
// A period's fill of the day cell: the other colour when it is not 0, else the period's.
void FuelleZeitraum(TGPGraphics &graphics, const TGPRectF &outRect, ARGB farbe, ARGB andereFarbe);

} // namespace opv

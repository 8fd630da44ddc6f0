#pragma once
// The print service's price list, the weight classes of a shipment and the shipping zones.
#include "document/LayoutKalenderFormate.h"

#include <QString>

#include <array>

namespace opv {

using TVersandI = std::array<float, 5>;
using TVersandA = std::array<float, 14>;

enum TVersandZone { vzSonstiges, vzInland, vzZone1, vzZone2 };

// The prices of one format, in euro.
struct TDruckPreise
{
    float Kalender = 0;
    float Seite = 0;
    float GutscheinI = 0;
    float GutscheinA = 0;
    // Domestic shipping by weight class A to E.
    TVersandI VersandI {};
    // Shipping abroad: A1, A2, B1, B2, ... G1, G2 (class, zone).
    TVersandA VersandA {};
};

// A shipment heavier than the last weight class: it has no shipping price.
inline constexpr int GewichtMax = 31500;

class TDruckKosten
{
public:
    // Loads the list once per run; false when it could not be fetched or is not whole.
    bool Laden();
    bool Geladen() const { return FA4.Kalender > 0; }

    const TDruckPreise &A3() const { return FA3; }
    const TDruckPreise &A4() const { return FA4; }
    // "A3" gives the A3 prices, anything else those of A4.
    const TDruckPreise &Preise(const QString &Format) const;

    float GutscheinWertA3(TVersandZone Zone) const;
    float GutscheinWertA4(TVersandZone Zone) const;
    float A3_GutscheinI() const { return FA3.GutscheinI > 0 ? FA3.GutscheinI : 18.9f; }
    float A3_GutscheinA() const { return FA3.GutscheinA > 0 ? FA3.GutscheinA : 21.9f; }
    float A4_GutscheinI() const { return FA4.GutscheinI > 0 ? FA4.GutscheinI : 11.9f; }
    float A4_GutscheinA() const { return FA4.GutscheinA > 0 ? FA4.GutscheinA : 13.9f; }

    // Takes the list's prices when the text holds every key with a number; else nothing changes.
    bool Lesen(const QString &Text);
    // Forgets the prices (tests).
    void Leeren();

private:
    TDruckPreise FA3;
    TDruckPreise FA4;
};

// The program-wide price list.
TDruckKosten &DruckKosten();

// The 46 keys of the list in the order of the fields: first A3, then A4.
const std::array<QString, 46> &PreislistenSchluessel();
// Reads "key=value" lines; false when a key is missing or its value is no price (the prices then
// stay as they were).
bool LesePreisliste(const QString &Text, TDruckPreise &A3, TDruckPreise &A4);

// Grams of a shipment of Kopien calendars of Seiten pages.
int DruckGewicht(const QString &Format, int Seiten, int Kopien);
// Domestic classes 0 (A) to 4 (E), abroad 0 (A) to 6 (G); one more beyond the last class.
int GewichtsKlasse5(const QString &Format, int Seiten, int Kopien);
int GewichtsKlasse7(const QString &Format, int Seiten, int Kopien);
TVersandZone VersandZoneVonLand(const QString &Land);
// Shipping of the order, or -1 when the country has no zone or the shipment is too heavy.
double Versandkosten(
    const TDruckPreise &Preise, TVersandZone Zone, const QString &Format, int Seiten, int Kopien);
// The share of the shipping a voucher pays.
double GutscheinVersandAnteil(const TDruckPreise &Preise, TVersandZone Zone);

// "A3", "A4" or empty by the layout's format, and the most copies of one order.
QString DruckFormat(TKalenderFormat Format);
int MaxAuflage(const QString &Format);

QString DateToServerStr(int Jahr, int Monat, int Tag);

} // namespace opv

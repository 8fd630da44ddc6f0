/*
 * Prices an order of printed calendars. TDruckKosten fetches a text list over HTTPS, and
 * LesePreisliste turns it into one price table each for A3 and A4. For the shipping, the country
 * gives a zone, and format, pages and copies give a weight and from it a class; Versandkosten
 * looks up the price by zone and class. The tables live in the one object behind DruckKosten(), so
 * after a successful Laden the whole program sees them; until then the voucher values come from
 * built-in amounts.
 */
#include "output/OPV_KalenderDruck.h"

#include "base/AnsiCodec.h"
#include "base/OnlineSettings.h"
#include "output/HTTPClientStuff.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <exception>

namespace opv {
namespace {

// The limit in bytes handed to the download, 65536.
constexpr qint64 PreislisteMax = 64 * 1024;

// The fields of one format in the order of its keys.
std::array<float *, 23> Felder(TDruckPreise &p)
{
    // 4 single prices, 5 domestic and 14 foreign ones make 23. The order must match
    // PreislistenSchluessel, because LesePreisliste pairs key and field by index alone. The
    // pointers lead into p, which must outlive them.
    std::array<float *, 23> f {};
    size_t i = 0;
    for (float *single : {&p.Kalender, &p.Seite, &p.GutscheinI, &p.GutscheinA})
        f[i++] = single;
    for (float &v : p.VersandI)
        f[i++] = &v;
    for (float &v : p.VersandA)
        f[i++] = &v;
    return f;
}

// A price with a point as decimal sign and commas between thousands.
bool Preis(QString text, float &value)
{
    text = text.trimmed();
    // "1,234.50" and "1234.5" pass; "12,34", "-5" and ".5" do not. The check comes before the
    // commas are removed, since afterwards a misplaced comma could no longer be seen.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    if (!form.match(text).hasMatch())
        return false;
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double d = text.toDouble(&ok);
    // value is written only after this last test, so a refused price leaves the field alone.
    if (!ok || !std::isfinite(d) || d > 1e6)
        return false;
    value = float(d);
    return true;
}

} // namespace

const std::array<QString, 46> &PreislistenSchluessel()
{
    // Built on the first call and then kept. Each format fills 23 places: "A3-13" is at 0,
    // "A3-VI-A" at 4, "A3-VA-A1" at 9, "A3-VA-B1" at 11 and "A4-13" at 23.
    static const std::array<QString, 46> keys = [] {
        std::array<QString, 46> k;
        size_t i = 0;
        for (const char *format : {"A3", "A4"}) {
            const QString f = QString::fromLatin1(format);
            for (const char *s : {"-13", "-ZS", "-GI", "-GA"})
                k[i++] = f + QLatin1String(s);
            for (char c = 'A'; c <= 'E'; ++c)
                k[i++] = f + QStringLiteral("-VI-") + QLatin1Char(c);
            for (char c = 'A'; c <= 'G'; ++c)
                for (char z = '1'; z <= '2'; ++z)
                    k[i++] = f + QStringLiteral("-VA-") + QLatin1Char(c) + QLatin1Char(z);
        }
        return k;
    }();
    return keys;
}

bool LesePreisliste(const QString &Text, TDruckPreise &A3, TDruckPreise &A4)
{
    QHash<QString, QString> values;
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\n|\r"));
    for (const QString &line : Text.split(lineEnds, Qt::SkipEmptyParts)) {
        // A line without "=" or with nothing before it is skipped. The first "=" divides, and when
        // a key comes twice the later line wins. Keys that are not asked for below do no harm.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
    // The prices are gathered in local tables and copied over at the very end, so a list that
    // breaks off half way cannot mix new prices with old ones.
    TDruckPreise a3, a4;
    const auto f3 = Felder(a3);
    const auto f4 = Felder(a4);
    const auto &keys = PreislistenSchluessel();
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto found = values.constFind(keys[i]);
        float *field = i < 23 ? f3[i] : f4[i - 23];
        if (found == values.constEnd() || !Preis(*found, *field))
            return false;
    }
    A3 = a3;
    A4 = a4;
    return true;
}

bool TDruckKosten::Lesen(const QString &Text)
{
    return LesePreisliste(Text, FA3, FA4);
}

void TDruckKosten::Leeren()
{
    FA3 = {};
    FA4 = {};
}

bool TDruckKosten::Laden()
{
    // Once loaded, the list is not fetched again during this run.
    if (Geladen())
        return true;
    THTTPClient client;
    client.SetHttpsOnly(true);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // An exception from the download counts as "not loaded", so callers have just one kind of
    // failure to handle.
    try {
        if (!client.DownloadFile(OnlineSettings().PreislisteUrl, buffer, PreislisteMax))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    // A list lacking a price would sell at 0 euro: such a list counts as not loaded.
    return Lesen(AnsiToString(buffer.data())) && Geladen();
}

const TDruckPreise &TDruckKosten::Preise(const QString &Format) const
{
    return Format == QLatin1String("A3") ? FA3 : FA4;
}

namespace {

// The price of one calendar plus one shipment. The list stores class and zone in turn, so the
// indexes 2 and 3 are class B for zone 1 and zone 2.
float GutscheinWert(const TDruckPreise &p, TVersandZone zone)
{
    switch (zone) {
    case vzInland:
        return p.Kalender + p.VersandI[0];
    case vzZone1:
        return p.Kalender + p.VersandA[2];
    case vzZone2:
        return p.Kalender + p.VersandA[3];
    case vzSonstiges:
        break;
    }
    return p.Kalender + p.VersandA[0];
}

} // namespace

// Without a loaded list the built-in amounts apply: one for domestic vouchers and one for all
// other zones.
float TDruckKosten::GutscheinWertA3(TVersandZone Zone) const
{
    if (!Geladen())
        return Zone == vzInland ? 22.8f : 25.8f;
    return GutscheinWert(FA3, Zone);
}

float TDruckKosten::GutscheinWertA4(TVersandZone Zone) const
{
    if (!Geladen())
        return Zone == vzInland ? 15.8f : 17.8f;
    return GutscheinWert(FA4, Zone);
}

TDruckKosten &DruckKosten()
{
    static TDruckKosten kosten;
    return kosten;
}

// Three A4 calendars of 13 pages weigh 3 * (10 * 13 + 70) + 90 = 690 grams; two A3 ones weigh 2 *
// (20 * 13 + 150) + 190 = 1010. A format other than "A4" is weighed as A3.
int DruckGewicht(const QString &Format, int Seiten, int Kopien)
{
    if (Format == QLatin1String("A4"))
        return Kopien * (10 * Seiten + 70) + 90;
    return Kopien * (20 * Seiten + 150) + 190;
}

// The limits belong to the lower class: 1000 grams is still class 0, 1010 is class 1. Above
// GewichtMax the loop runs to 5, which is no valid index into VersandI.
int GewichtsKlasse5(const QString &Format, int Seiten, int Kopien)
{
    const int g = DruckGewicht(Format, Seiten, Kopien);
    static constexpr int bis[] = {1000, 2000, 10000, 20000, GewichtMax};
    int klasse = 0;
    while (klasse < 5 && g > bis[klasse])
        ++klasse;
    return klasse;
}

// Works as above with finer steps: 690 grams is class 1. The value 7 means too heavy.
int GewichtsKlasse7(const QString &Format, int Seiten, int Kopien)
{
    const int g = DruckGewicht(Format, Seiten, Kopien);
    static constexpr int bis[] = {500, 1000, 2000, 5000, 10000, 20000, GewichtMax};
    int klasse = 0;
    while (klasse < 7 && g > bis[klasse])
        ++klasse;
    return klasse;
}

TVersandZone VersandZoneVonLand(const QString &Land)
{
    if (Land == QLatin1String("D") || Land == QLatin1String("DE") || Land == QLatin1String("BRD"))
        return vzInland;
    // The lists below are searched as text with a space on either side of the code. That keeps "S"
    // from matching inside "SK"; a text with a space of its own, such as "DK EST", must be refused
    // here because it would match as well. The search is case-sensitive.
    if (Land.isEmpty() || Land.contains(QLatin1Char(' ')))
        return vzSonstiges;
    const QString code = QLatin1Char(' ') + Land + QLatin1Char(' ');
    if (QStringLiteral(" B GB DK EST FIN F GR GB IRL I LV LT L M MC NL A PL P RO S SK SLO E SZ H "
                       "CY ")
            .contains(code))
        return vzZone1;
    if (QStringLiteral(" AND AL BY BIH GEO IS RKS HR FL MK MD MNE N RUS RSM CH SRB TR UA ")
            .contains(code))
        return vzZone2;
    return vzSonstiges;
}

// The result -1 is a signal and not an amount, so a caller must test for it before adding it to a
// total.
double Versandkosten(
    const TDruckPreise &Preise, TVersandZone Zone, const QString &Format, int Seiten, int Kopien)
{
    switch (Zone) {
    case vzInland: {
        const int klasse = GewichtsKlasse5(Format, Seiten, Kopien);
        return klasse < int(Preise.VersandI.size()) ? Preise.VersandI[size_t(klasse)] : -1.0;
    }
    case vzZone1:
    case vzZone2: {
        const int klasse = GewichtsKlasse7(Format, Seiten, Kopien);
        if (klasse >= 7)
            return -1.0;
        // Class B (1) in zone 2 gives 2 * 1 + 1 = 3, the place of "B2".
        return Preise.VersandA[size_t(2 * klasse + (Zone == vzZone2 ? 1 : 0))];
    }
    case vzSonstiges:
        break;
    }
    return -1.0;
}

double GutscheinVersandAnteil(const TDruckPreise &Preise, TVersandZone Zone)
{
    switch (Zone) {
    case vzInland:
        return Preise.VersandI[0];
    case vzZone1:
        return Preise.VersandA[2];
    case vzZone2:
        return Preise.VersandA[3];
    case vzSonstiges:
        break;
    }
    return 0;
}

QString DruckFormat(TKalenderFormat Format)
{
    switch (Format) {
    case kfDIN_A3_Hochformat:
    case kfDIN_A3_Querformat:
        return QStringLiteral("A3");
    case kfDIN_A4_Hochformat:
    case kfDIN_A4_Querformat:
        return QStringLiteral("A4");
    default:
        return QString();
    }
}

// A format that is not printed allows a single copy.
int MaxAuflage(const QString &Format)
{
    if (Format == QLatin1String("A3"))
        return 75;
    if (Format == QLatin1String("A4"))
        return 150;
    return 1;
}

// Month and day get two digits: 2024, 3, 5 gives "2024-03-05".
QString DateToServerStr(int Jahr, int Monat, int Tag)
{
    return QString::asprintf("%d-%.02d-%.02d", Jahr, Monat, Tag);
}

} // namespace opv

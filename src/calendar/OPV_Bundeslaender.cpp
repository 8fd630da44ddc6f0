// Countries and regional units with their codes and names.
#include "calendar/OPV_Bundeslaender.h"

#include "base/SortList.h"

#include <QList>
#include <QListWidget>
#include <QSignalBlocker>

#include <array>

namespace opv {

namespace {

struct TStaatZeile
{
    const char *Code;
    const char *Name;
};

const std::array<TStaatZeile, st_ZZ + 1> StaatTabelle {{
    {"??", "unbekannt"},     {"BE", "Belgien"},
    {"BG", "Bulgarien"},     {"DK", "Dänemark"},
    {"DE", "Deutschland"},   {"EE", "Estland"},
    {"FI", "Finnland"},      {"FR", "Frankreich"},
    {"GR", "Griechenland"},  {"IE", "Irland"},
    {"IT", "Italien"},       {"LV", "Lettland"},
    {"LT", "Litauen"},       {"LU", "Luxemburg"},
    {"MT", "Malta"},         {"NL", "Niederlande"},
    {"AT", "Österreich"},    {"PL", "Polen"},
    {"PT", "Portugal"},      {"RO", "Rumänien"},
    {"SE", "Schweden"},      {"SK", "Slowakei"},
    {"SI", "Slowenien"},     {"ES", "Spanien"},
    {"CZ", "Tschechien"},    {"HU", "Ungarn"},
    {"GB", "Großbritanien"}, {"CY", "Zypern"},
    {"CH", "Schweiz"},       {"LI", "Lichtenstein"},
    {"NO", "Norwegen"},      {"HR", "Kroatien"},
    {"IS", "Island"},        {"ME", "Montenegro"},
    {"MK", "Mazedonien"},    {"RS", "Serbien"},
    {"TR", "Türkei"},        {"--", ""},
}};

const std::array<TStaatZeile, OrgEinheitAnzahl> OrgEinheitTabelle {{
    {"BW", "Baden Württemberg"},
    {"BY", "Bayern"},
    {"BE", "Berlin"},
    {"BB", "Brandenburg"},
    {"HB", "Bremen"},
    {"HH", "Hamburg"},
    {"HE", "Hessen"},
    {"MV", "Mecklenburg-Vorpommern"},
    {"NI", "Niedersachsen"},
    {"NW", "Nordrhein-Westfalen"},
    {"RP", "Rheinland-Pfalz"},
    {"SL", "Saarland"},
    {"SN", "Sachsen"},
    {"ST", "Sachsen-Anhalt"},
    {"SH", "Schleswig-Holstein"},
    {"TH", "Thüringen"},
    {"--", "Keine Angabe"},
    {"Bgld.", "Burgenland"},
    {"Ktn.", "Kärnten"},
    {"NÖ", "Niederösterreich"},
    {"OÖ", "Oberösterreich"},
    {"Sbg.", "Salzburg"},
    {"Stmk.", "Steiermark"},
    {"T", "Tirol"},
    {"Vbg.", "Vorarlberg"},
    {"W", "Wien"},
    {"AG", "Aargau"},
    {"AI", "Appenzell Innerrhoden"},
    {"AR", "Appenzell Ausserrhoden"},
    {"BE", "Bern"},
    {"BL", "Basel-Landschaft"},
    {"BS", "Basel-Stadt"},
    {"FR", "Freiburg"},
    {"GE", "Genf"},
    {"GL", "Glarus"},
    {"GR", "Graubünden"},
    {"JU", "Jura"},
    {"LU", "Luzern"},
    {"NE", "Neuenburg"},
    {"NW", "Nidwalden"},
    {"OW", "Obwalden"},
    {"SG", "St. Gallen"},
    {"SH", "Schaffhausen"},
    {"SO", "Solothurn"},
    {"SZ", "Schwyz"},
    {"TG", "Thurgau"},
    {"TI", "Tessin"},
    {"UR", "Uri"},
    {"VD", "Waadt"},
    {"VS", "Wallis"},
    {"ZG", "Zug"},
    {"ZH", "Zürich"},
}};

void *ObjektAus(int value)
{
    return reinterpret_cast<void *>(intptr_t(value));
}

} // namespace

QString StaatCode(TStaat staat)
{
    return staat <= st_ZZ ? QString::fromUtf8(StaatTabelle[staat].Code) : QString();
}

QString StaatName(TStaat staat)
{
    return staat <= st_ZZ ? QString::fromUtf8(StaatTabelle[staat].Name) : QString();
}

QString OrgEinheitKuerzel(TOrgEinheit einheit)
{
    return einheit < OrgEinheitAnzahl ? QString::fromUtf8(OrgEinheitTabelle[einheit].Code)
                                      : QString();
}

QString OrgEinheitName(TOrgEinheit einheit)
{
    return einheit < OrgEinheitAnzahl ? QString::fromUtf8(OrgEinheitTabelle[einheit].Name)
                                      : QString();
}

TStaaten StaatenMitFeiertagen()
{
    return {st_BE, st_DK, st_DE, st_FR, st_LU, st_NL, st_AT, st_PL, st_CZ, st_CH, st_LI};
}

bool OrgEinheitenBereich(TStaat staat, int &first, int &last)
{
    switch (staat) {
    case st_DE:
        first = DE_BW, last = DE_TH;
        return true;
    case st_AT:
        first = AT_BL, last = AT_WI;
        return true;
    case st_CH:
        first = CH_AG, last = CH_ZH;
        return true;
    default:
        first = 0, last = -1;
        return false;
    }
}

TOrgEinheiten OrgEinheitenVon(TStaat staat)
{
    TOrgEinheiten units;
    int first, last;
    OrgEinheitenBereich(staat, first, last);
    for (int unit = first; unit <= last; ++unit)
        units.Include(TOrgEinheit(unit));
    return units;
}

int32_t StaatOEKey(TStaat staat, TOrgEinheit einheit)
{
    return (int32_t(einheit & 0x7F) << 16) | int32_t(staat & 0x7F);
}

void FuelleBundeslaender(TStrings &strings)
{
    for (int unit = DE_BW; unit <= DE_TH; ++unit)
        strings.AddObject(OrgEinheitName(TOrgEinheit(unit)), ObjektAus(unit));
}

void FuelleOrgEinheiten(TStaat staat, TStrings &strings, const QString &leadingText)
{
    strings.Clear();
    if (!leadingText.isEmpty())
        strings.AddObject(leadingText, ObjektAus(OE_XY));
    int first, last;
    OrgEinheitenBereich(staat, first, last);
    for (int unit = first; unit <= last; ++unit)
        strings.AddObject(OrgEinheitName(TOrgEinheit(unit)) + QStringLiteral(" (")
                              + OrgEinheitKuerzel(TOrgEinheit(unit)) + QLatin1Char(')'),
                          ObjektAus(unit));
}

void FuelleOrgEinheitenLV(TStaat staat, QListWidget &items)
{
    const QSignalBlocker blocker(&items);
    items.setUpdatesEnabled(false);
    items.clear();
    int first, last;
    OrgEinheitenBereich(staat, first, last);
    for (int unit = first; unit <= last; ++unit) {
        auto *item
            = new QListWidgetItem(OrgEinheitName(TOrgEinheit(unit)) + QStringLiteral(" (")
                                      + OrgEinheitKuerzel(TOrgEinheit(unit)) + QLatin1Char(')'),
                                  &items);
        item->setData(Qt::UserRole, unit);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    items.setUpdatesEnabled(true);
}

void FuelleStaaten(TStrings &strings, int kind)
{
    strings.Clear();
    if (kind == 1)
        strings.AddObject(QStringLiteral("(Keine Angabe)"), ObjektAus(0));
    else if (kind == 2)
        strings.AddObject(QStringLiteral("Allgemeine Sondertage"), ObjektAus(0));
    const TStaaten staaten = StaatenMitFeiertagen();
    for (int staat = st_XY; staat <= st_ZZ; ++staat)
        if (staaten.Contains(TStaat(staat)))
            strings.AddObject(StaatName(TStaat(staat)), ObjektAus(staat));
}

QString OrgEinheitenKuerzel(TStaat staat, TOrgEinheiten units)
{
    QStringList parts;
    int first, last;
    OrgEinheitenBereich(staat, first, last);
    for (int unit = first; unit <= last; ++unit)
        if (units.Contains(TOrgEinheit(unit)))
            parts << OrgEinheitKuerzel(TOrgEinheit(unit));
    return parts.join(QStringLiteral(", "));
}

QString OrgEinheitenLegende(TStaat staat, TOrgEinheiten units)
{
    QStringList parts;
    int first, last;
    OrgEinheitenBereich(staat, first, last);
    for (int unit = first; unit <= last; ++unit)
        if (units.Contains(TOrgEinheit(unit)))
            parts << OrgEinheitKuerzel(TOrgEinheit(unit)) + QStringLiteral(" = ")
                    + OrgEinheitName(TOrgEinheit(unit));
    return parts.join(QStringLiteral(", "));
}

void StaatOEKeysHinzu(QList<int32_t> &keys, TStaat staat, TOrgEinheiten units)
{
    if (units == TOrgEinheiten(OE_XY)) {
        keys.append(StaatOEKey(staat, OE_XY));
        return;
    }
    int first, last;
    OrgEinheitenBereich(staat, first, last);
    for (int unit = first; unit <= last; ++unit) {
        if (!units.Contains(TOrgEinheit(unit)))
            continue;
        const int32_t key = StaatOEKey(staat, TOrgEinheit(unit));
        if (!keys.contains(key))
            keys.append(key);
    }
}

} // namespace opv

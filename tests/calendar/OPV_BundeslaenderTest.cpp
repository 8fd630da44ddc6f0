/*
 * Pins down the lists, abbreviations and keys of countries and their units. The lists carry the
 * enum ordinal in the object pointer of each entry, and those ordinals also decide the order of
 * abbreviations and the upper half of the keys. Changing the order of the enum members therefore
 * breaks these numbers.
 */
#include "calendar/OPV_Bundeslaender.h"

#include "base/SortList.h"

#include <gtest/gtest.h>

using namespace opv;

// The 26 cantons have the ordinals 26 to 51; the leading text makes 27 entries and carries 16, the
// value of OE_XY.
TEST(Bundeslaender, SwissCantonsWithLeadingText)
{
    TStrings strings;
    FuelleOrgEinheiten(st_CH, strings, QStringLiteral("(alle)"));
    ASSERT_EQ(strings.Count(), 27);
    EXPECT_EQ(strings.Strings(0), "(alle)");
    EXPECT_EQ(reinterpret_cast<intptr_t>(strings.Objects(0)), 16);
    EXPECT_EQ(strings.Strings(1), "Aargau (AG)");
    EXPECT_EQ(reinterpret_cast<intptr_t>(strings.Objects(1)), 26);
    EXPECT_EQ(strings.Strings(26), "Zürich (ZH)");
    EXPECT_EQ(reinterpret_cast<intptr_t>(strings.Objects(26)), 51);
    // The list is emptied first, and France has no units to put in.
    FuelleOrgEinheiten(st_FR, strings);
    EXPECT_EQ(strings.Count(), 0);
}

TEST(Bundeslaender, AbbreviationsInOrdinalOrder)
{
    EXPECT_EQ(OrgEinheitenKuerzel(st_DE, {DE_BY, DE_BW}), "BW, BY");
    EXPECT_EQ(OrgEinheitenLegende(st_DE, {DE_BY, DE_BW}), "BW = Baden Württemberg, BY = Bayern");
    // Units of another country are not listed.
    EXPECT_EQ(OrgEinheitenKuerzel(st_AT, {DE_BY, AT_WI, AT_BL}), "Bgld., W");
}

TEST(Bundeslaender, CountriesWithHolidayData)
{
    TStrings strings;
    FuelleStaaten(strings, 2);
    ASSERT_EQ(strings.Count(), 12);
    EXPECT_EQ(strings.Strings(0), "Allgemeine Sondertage");
    EXPECT_EQ(strings.Strings(1), "Belgien");
    EXPECT_EQ(reinterpret_cast<intptr_t>(strings.Objects(1)), int(st_BE));
    EXPECT_EQ(strings.Strings(11), "Lichtenstein");
    FuelleStaaten(strings, 1);
    EXPECT_EQ(strings.Strings(0), "(Keine Angabe)");
    // Without a leading entry, 11 countries remain of the 12 lines above.
    FuelleStaaten(strings, 0);
    EXPECT_EQ(strings.Count(), 11);
    TStrings states;
    FuelleBundeslaender(states);
    EXPECT_EQ(states.Count(), 16);
    EXPECT_EQ(states.Strings(15), "Thüringen");
}

TEST(Bundeslaender, Keys)
{
    // Unit in the upper 16 bits, country in the lower: 51 * 65536 + 28 = 3342364.
    EXPECT_EQ(StaatOEKey(st_CH, CH_ZH), (51 << 16) | 28);
    EXPECT_EQ(StaatOEKey(st_DE, OE_XY), (16 << 16) | 4);
    QList<int32_t> keys;
    StaatOEKeysHinzu(keys, st_DE, {OE_XY});
    StaatOEKeysHinzu(keys, st_DE, {OE_XY});
    EXPECT_EQ(keys.size(), 2) << "the whole country is added every time";
    StaatOEKeysHinzu(keys, st_DE, {DE_BY, DE_BW});
    StaatOEKeysHinzu(keys, st_DE, {DE_BY});
    EXPECT_EQ(keys.size(), 4);
    // BW has the lower ordinal and comes first, although BY was named first.
    EXPECT_EQ(keys[2], StaatOEKey(st_DE, DE_BW));
}

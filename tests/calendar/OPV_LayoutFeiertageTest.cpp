/*
 * Checks the holiday settings of a calendar layout: several selections, each pairing a country
 * with an optional regional unit and fills of its own. The tests set selections through one
 * helper, then ask the summary queries, stream the object out and back, assign it, or load
 * defaults from the program-wide options. Equality is mostly judged by comparing the bytes that
 * Write produces.
 */
#include "calendar/OPV_LayoutFeiertage.h"

#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "shapes/Fuellungen.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

// Leaving out the unit passes OE_XY, which also clears FNurOrgEinh, so flag and unit always agree.
// FAndereOE and the fills keep their values.
void Waehle(TLayoutFeiertage &feiertage, int index, TStaat staat, TOrgEinheit einheit = OE_XY)
{
    TLHFeiertagInfo &info = feiertage.GetInfo(index);
    info.FAnzStaat = staat;
    info.FNurOrgEinh = einheit != OE_XY;
    info.FAnzOrgEinh = einheit;
}

TEST(LayoutFeiertageTest, MultiNatAndMultiOE)
{
    TLayoutFeiertage feiertage;
    Waehle(feiertage, 0, st_DE, DE_BY);
    Waehle(feiertage, 1, st_DE, DE_BW);
    EXPECT_FALSE(feiertage.MultiNat());
    EXPECT_TRUE(feiertage.MultiOE());
    EXPECT_TRUE(feiertage.SonstigeOE());
    // The unit stays DE_BW, but under France it no longer counts as a second German one beside
    // DE_BY, so MultiOE turns false although the stored units still differ.
    Waehle(feiertage, 1, st_FR, DE_BW);
    EXPECT_FALSE(feiertage.MultiOE());
    Waehle(feiertage, 1, st_AT);
    EXPECT_TRUE(feiertage.MultiNat());
    EXPECT_FALSE(feiertage.MultiOE());
    EXPECT_FALSE(feiertage.AndereOE());
    feiertage.GetInfo(1).FAndereOE = true;
    EXPECT_TRUE(feiertage.AndereOE());
}

TEST(LayoutFeiertageTest, AllFourSelectionsRoundTrip)
{
    TLayoutFeiertage feiertage;
    feiertage.SetDefault();
    Waehle(feiertage, 1, st_AT, AT_TI);
    Waehle(feiertage, 3, st_CH, CH_ZH);
    feiertage.GetInfo(2).FNatName = true;
    feiertage.GetInfo(3).FAnzAndere = true;
    feiertage.GetInfo(0).FFuelStaat->SetDoFill(true);
    TMemoryStream stream;
    {
        TWriter writer(stream, 4096);
        feiertage.Write(writer);
    }
    stream.SetPosition(0);
    TLayoutFeiertage gelesen;
    {
        TReader reader(stream, 4096);
        gelesen.Read(reader);
    }
    TMemoryStream wieder;
    {
        TWriter writer(wieder, 4096);
        gelesen.Write(writer);
    }
    // Equal bytes show that reading lost nothing that was written. A field Write left out would be
    // missing from both streams, hence the separate checks below.
    EXPECT_EQ(wieder.Bytes(), stream.Bytes());
    EXPECT_EQ(gelesen.GetInfo(1).FAnzOrgEinh, AT_TI);
    EXPECT_EQ(gelesen.GetInfo(3).FAnzStaat, st_CH);
    EXPECT_TRUE(gelesen.GetInfo(2).FNatName);
    EXPECT_TRUE(gelesen.GetInfo(0).FFuelStaat->DoFill());
    EXPECT_FALSE(gelesen.GetInfo(1).FFuelStaat->DoFill());
}

TEST(LayoutFeiertageTest, AssignCopiesIntoTheSameSelections)
{
    TLayoutFeiertage quelle;
    Waehle(quelle, 2, st_DE, DE_HH);
    quelle.GetInfo(2).FAndereOE = true;
    quelle.GetInfo(1).FFuelAndere->SetDoFill(true);
    TLayoutFeiertage ziel;
    const TLHFeiertagInfo *erste = &ziel.GetInfo(0);
    ziel.Assign(quelle);
    auto bytes = [](const TLayoutFeiertage &f) {
        TMemoryStream stream;
        {
            TWriter writer(stream, 4096);
            f.Write(writer);
        }
        return stream.Bytes();
    };
    EXPECT_EQ(bytes(ziel), bytes(quelle));
    // Borrowers of a selection keep it; the fills are copies of their own.
    EXPECT_EQ(&ziel.GetInfo(0), erste);
    quelle.GetInfo(1).FFuelAndere->SetDoFill(false);
    EXPECT_TRUE(ziel.GetInfo(1).FFuelAndere->DoFill());
}

TEST(LayoutFeiertageTest, IncompleteRecordLeavesTheSelectionsAsTheyWere)
{
    TLayoutFeiertage feiertage;
    Waehle(feiertage, 0, st_DE, DE_SN);
    TMemoryStream stream;
    {
        TWriter writer(stream, 4096);
        feiertage.Write(writer);
    }
    // Only the last four bytes are missing, so the country of selection 0 can still be read before
    // the failure. Poland in the target differs from the stored Germany and would reveal a partial
    // takeover.
    TMemoryStream kurz(stream.Bytes().chopped(4));
    TLayoutFeiertage gelesen;
    Waehle(gelesen, 0, st_PL);
    TReader reader(kurz, 4096);
    EXPECT_ANY_THROW(gelesen.Read(reader));
    EXPECT_EQ(gelesen.GetInfo(0).FAnzStaat, st_PL);
}

TEST(LayoutFeiertageTest, DefaultsFollowTheOptions)
{
    // A copy, because the options are shared by the whole program and are put back at the end.
    const TOptionen alt = Optionen();
    Optionen().FeierStaat = 16; // Austria
    Optionen().FeierOEinh = uint8_t(AT_TI);
    TLayoutFeiertage feiertage;
    feiertage.SetDefault();
    EXPECT_EQ(feiertage.GetInfo(0).FAnzStaat, st_AT);
    EXPECT_TRUE(feiertage.GetInfo(0).FNurOrgEinh);
    EXPECT_EQ(feiertage.GetInfo(0).FAnzOrgEinh, AT_TI);
    EXPECT_EQ(feiertage.GetInfo(1).FAnzStaat, st_XY);
    // A unit of another country limits nothing.
    Optionen().FeierOEinh = uint8_t(DE_BY);
    // The country is still Austria, so DE_BY does not fit. The second call on the same object must
    // also clear the flag and AT_TI left by the first.
    feiertage.SetDefault();
    EXPECT_FALSE(feiertage.GetInfo(0).FNurOrgEinh);
    EXPECT_EQ(feiertage.GetInfo(0).FAnzOrgEinh, OE_XY);
    Optionen() = alt;
}

} // namespace
} // namespace opv

// The occurrences the document computes for its three years serve every lookup inside them: a
// day's lookup does not compute its own years again and so keeps what began the year before.
#include "calendar/OPV_TermineWieder.h"

#include "CalendarTestSupport.h"
#include "base/DateTime.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Termine.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace opv;
using namespace opv::test;

namespace {

class TermineSpanne : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each New Year's Eve from 22:00 to 02:00: its night goes on into the new year.
        FInfo = new TWTerminInfo(StandardGruppe());
        FInfo->FText = QStringLiteral("Silvesterdienst");
        FInfo->FArt = wtaAlleXMonate;
        FInfo->FXValue = 12;
        FInfo->FStartDatum = EncodeDate(2027, 12, 31);
        FInfo->FGanztaegig = false;
        FInfo->FBeginn = 22.0 / 24;
        FInfo->FEnde = 2.0 / 24;
        FInfo->FMarkieren = true;
        WTermine().AddInfo(FInfo);
        WTermine().ResetBerechnung();
    }
    void TearDown() override { WTermine().DeleteInfo(FInfo); }

    TWTerminInfo *FInfo = nullptr;
    TempDataFolder FFolder;
};

// After the document's computation of 2027 to 2029 the first of January 2028 names the night
// that began on New Year's Eve, and the day list of that day (without continuations) does not.
TEST_F(TermineSpanne, ALookupInsideTheDocumentsYearsKeepsTheContinuationIntoTheNewYear)
{
    WTermine().BerechneTermine(st_DE, OE_XY, StandardGruppe(), 2027, 2029, true);
    bool gefunden = false;
    EXPECT_EQ(WTermine().GetTerminName(st_DE, OE_XY, StandardGruppe(), 1, 1, 2028,
                                       QStringLiteral(", "), false, gefunden),
              QStringLiteral("Silvesterdienst"));
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(WTermine().GetTermin(st_DE, OE_XY, StandardGruppe(), 1, 1, 2029), FInfo);

    EXPECT_FALSE(SammleTagesTermine(st_DE, OE_XY, StandardGruppe(), false, true, 1, 1, 2028));
    EXPECT_TRUE(SammleTagesTermine(st_DE, OE_XY, StandardGruppe(), false, true, 31, 12, 2028));
    ASSERT_EQ(TerminListe().size(), 1u);
    EXPECT_EQ(TerminListe()[0].Text, QStringLiteral("Silvesterdienst"));
    // The lookups kept the document's computation.
    ASSERT_FALSE(WTermine().BerechTage().empty());
    EXPECT_EQ(KalenderDatum(WTermine().BerechTage().front().Datum), QDate(2027, 12, 31));
}

} // namespace

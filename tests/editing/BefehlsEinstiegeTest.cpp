/*
 * Registers callable entries under dialog names, runs them through those names and removes them
 * again by registering an empty function. A call record carries input to the entry and its results
 * back. Table and change callback outlive a case, so the fixture empties both.
 */
#include "editing/BefehlsEinstiege.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

class BefehlsEinstiege : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The callback goes first: it holds a reference to a counter local to the case, which is
        // gone by now.
        SetEinstiegeGeaendert({});
        LoescheEinstiege();
    }
};

TEST_F(BefehlsEinstiege, AnEntryRunsWhileRegisteredAndEachChangeIsReported)
{
    int32_t meldungen = 0;
    SetEinstiegeGeaendert([&meldungen] { ++meldungen; });
    TEinstiegsAufruf aufruf;
    EXPECT_FALSE(HatEinstieg(QStringLiteral("TDlgFarbschema")));
    EXPECT_FALSE(RufeEinstieg(QStringLiteral("TDlgFarbschema"), aufruf));

    SetzeEinstieg(QStringLiteral("TDlgFarbschema"), [](TEinstiegsAufruf &Aufruf) {
        Aufruf.AlleSeiten = true;
        return Aufruf.Modus == 2;
    });
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(EinstiegsNamen(), QStringList {QStringLiteral("TDlgFarbschema")});
    // The entry returns false while Modus is not 2, just as a missing entry does; AlleSeiten shows
    // that it ran.
    EXPECT_FALSE(RufeEinstieg(QStringLiteral("TDlgFarbschema"), aufruf));
    EXPECT_TRUE(aufruf.AlleSeiten);
    aufruf.Modus = 2;
    EXPECT_TRUE(RufeEinstieg(QStringLiteral("TDlgFarbschema"), aufruf));

    SetzeEinstieg(QStringLiteral("TDlgFarbschema"), {});
    EXPECT_EQ(meldungen, 2);
    EXPECT_FALSE(HatEinstieg(QStringLiteral("TDlgFarbschema")));
}

// A dialog that removes its own entry while it runs (a part shutting down) finishes its call.
TEST_F(BefehlsEinstiege, AnEntryMayRemoveItselfWhileItRuns)
{
    // The entry still writes its result after leaving the table, so its function object has to
    // live until the call returns.
    SetzeEinstieg(QStringLiteral("TDlgNotiz"), [](TEinstiegsAufruf &Aufruf) {
        SetzeEinstieg(QStringLiteral("TDlgNotiz"), {});
        Aufruf.Ergebnis = QStringLiteral("fertig");
        return true;
    });
    TEinstiegsAufruf aufruf;
    EXPECT_TRUE(RufeEinstieg(QStringLiteral("TDlgNotiz"), aufruf));
    EXPECT_EQ(aufruf.Ergebnis, QStringLiteral("fertig"));
    EXPECT_FALSE(HatEinstieg(QStringLiteral("TDlgNotiz")));
}

} // namespace
} // namespace opv

#include "controls/Texte.h"

#include <gtest/gtest.h>

using namespace opv;

namespace {

struct HintCase
{
    const char *hint;
    const char *shown;
};

class TextPoolHint : public ::testing::TestWithParam<HintCase>
{
};

TEST_P(TextPoolHint, ShowsThePoolsTextWithLineBreaks)
{
    QString hint = QString::fromUtf8(GetParam().hint);
    TextPool().ShowHint(hint);
    EXPECT_EQ(hint, QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Hints,
    TextPoolHint,
    ::testing::Values(HintCase {"#Hilfe", "Zeigt Hilfe an"},
                      HintCase {"#Unbekannt", "<\?\?\?>"},
                      HintCase {"#hilfe", "Zeigt Hilfe an"},
                      HintCase {"Ebene eins höher~verschieben", "Ebene eins höher\rverschieben"},
                      HintCase {"#Zurück",
                                "Aktuelles Fenster verlassen\rZurück zum vorherigen "
                                "Fenster"},
                      HintCase {"Ohne Raute ~#Hilfe~", "Ohne Raute \r#Hilfe\r"},
                      HintCase {"", ""}));

TEST(TextPool, AnOwnPoolFindsItsKeysOnly)
{
    TTextPool pool;
    pool.AddText(QStringLiteral("#B"), QStringLiteral("zwei"));
    pool.AddText(QStringLiteral("#A"), QStringLiteral("eins"));
    EXPECT_EQ(pool.GetText(QStringLiteral("#A")), QStringLiteral("eins"));
    EXPECT_EQ(pool.GetText(QStringLiteral("#B")), QStringLiteral("zwei"));
    EXPECT_EQ(pool.GetText(QStringLiteral("#Hilfe")), QStringLiteral("<\?\?\?>"));
}

} // namespace

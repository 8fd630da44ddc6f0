/*
 * Checks the calendar field's constructor values, the font faces it reports for its day contents,
 * and its creation and copying through the field factory. The tests set the field's public values
 * and its parts directly and read the results back from the same places. The copy test changes the
 * source first, so that a copy holding only constructor values fails.
 */
#include "calfields/OPV_FeldKalender.h"

#include "base/LeseVersion.h"
#include "base/SortList.h"
#include "calendar/SchemeDayKind.h"
#include "calendar/TagInhalte.h"
#include "document/Felder.h"
#include "document/KalZellTeile.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

TEST(FeldKalenderTest, ANewFieldHasTheValuesOfANewGridField)
{
    const TFeldKalender feld(nullptr, 10, 20, nullptr);
    EXPECT_EQ(feld.FeldType(), ftKalender);
    EXPECT_EQ(feld.GetTypeName(), QStringLiteral("Kalenderfeld"));
    EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("Kalender"));
    EXPECT_FALSE(feld.FCanRotate);
    EXPECT_TRUE(feld.UseParentFont());
    EXPECT_FALSE(feld.FDoOuterFill);
    EXPECT_FALSE(feld.InnerFill().DoFill());
    EXPECT_EQ(feld.FKalenderType, ktMonatBlock1);
    EXPECT_EQ(feld.FAnzMonate, 12);
    EXPECT_EQ(feld.FRaFarbe, 0xFF000000u);
    EXPECT_FLOAT_EQ(feld.FRaDicke, 2.0f);
    EXPECT_FLOAT_EQ(feld.SpKopfInfo().Fest, 100.0f);
    EXPECT_FLOAT_EQ(feld.ZeKopfInfo().Fest, 300.0f);
    EXPECT_FLOAT_EQ(feld.MB1KWKopfZeile().Fest, 100.0f);
    EXPECT_FLOAT_EQ(feld.MB1KWKopfZeile().Trennlinie.Dicke, 1.0f);
    EXPECT_EQ(feld.FMB1KWText, QStringLiteral("Woche"));
    EXPECT_EQ(feld.FDKJahrFontName, QStringLiteral("Verdana"));
    EXPECT_EQ(feld.FDK6u6JahrFont, QStringLiteral("Gautami"));
    EXPECT_EQ(feld.DK5x5JahrFont().Name(), QStringLiteral("Times New Roman"));
    EXPECT_FLOAT_EQ(feld.DK5x5JahrFont().Size(), 30.0f);
    EXPECT_TRUE(feld.FSpKopf);
    EXPECT_FALSE(feld.FZeKopf);
    // The standard values of the first kind.
    EXPECT_TRUE(feld.TagInhaltInfos().Items(tiDatum).Anzeigen);
    // A QRect made from two points includes both corners, so units 2 to 4 give a block 3 wide and
    // 3 high, centred in the 7 by 7 units this kind gets from StandardWerte.
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiDatum).Zelle, QRect(QPoint(2, 2), QPoint(4, 4)));
    EXPECT_FALSE(feld.TagInhaltInfos().Items(tiWoTag).Anzeigen);
}

// A content entry draws in its own face, in the normal day's style and in the styles its
// Saturdays, Sundays and holidays have of their own: a print package needs each of those faces.
TEST(FeldKalenderTest, ReportsEveryFaceItsDayContentsDrawWith)
{
    TFeldKalender feld(nullptr, 10, 20, nullptr);
    TTagInhaltInfo &datum = feld.TagInhaltInfos().Items(tiDatum);
    ASSERT_TRUE(datum.Anzeigen);
    datum.SArtEigen = true;
    datum.SArt = QStringLiteral("Liberation Serif");
    datum.SStyleEigen[ftSonntag] = true;
    datum.SStyle[ftSonntag] = TFontStyles {fsBold};
    datum.SStyleEigen[ftFeiertag] = true;
    datum.SStyle[ftFeiertag] = TFontStyles {fsBold, fsItalic};
    const QStringList faces = feld.GetUsedFonts();
    for (const char *face : {"Liberation Serif", "Liberation Serif Bold",
                             "Liberation Serif Bold Italic"})
        EXPECT_TRUE(faces.contains(QLatin1String(face))) << face;
    // Bold and italic belong together in the holiday entry, and Sunday has bold alone. No day kind
    // here draws in plain italic, so a list that combined styles across day kinds would fail here.
    EXPECT_FALSE(faces.contains(QStringLiteral("Liberation Serif Italic")));
}

TEST(FeldKalenderTest, TheFactoryMakesGridFieldsAndCopiesThem)
{
    RegisterFeldKalender();
    TFelder felder(nullptr);
    auto feld = felder.CreateFeld(0xFF0A);
    ASSERT_NE(dynamic_cast<TFeldKalender *>(feld.get()), nullptr);
    // The cast relies on the ASSERT_NE above, which ends the test if the factory made another
    // type.
    auto &kalender = static_cast<TFeldKalender &>(*feld);
    // Each value set here differs from the constructor's, for example "KW" against "Woche", so the
    // checks on the copy prove that it was taken from the source.
    kalender.FKalenderType = ktDesign;
    kalender.FMB1KWText = QStringLiteral("KW");
    kalender.DK5x5EmptyFill(0).SetDoFill(false);
    kalender.SetDK5x5EmptyNames(true);
    const auto kopie = felder.CopyFeld(feld.get(), 10, 20);
    const auto *kopieKal = dynamic_cast<const TFeldKalender *>(kopie.get());
    ASSERT_NE(kopieKal, nullptr);
    EXPECT_EQ(kopieKal->FKalenderType, ktDesign);
    EXPECT_EQ(kopieKal->FMB1KWText, QStringLiteral("KW"));
    EXPECT_FALSE(kopieKal->DK5x5EmptyFill(0).DoFill());
    EXPECT_TRUE(kopieKal->DK5x5EmptyNames());
    // Deep: the copy's fills are its own.
    EXPECT_NE(&kopieKal->DK5x5EmptyFill(0), &kalender.DK5x5EmptyFill(0));
}

} // namespace
} // namespace opv

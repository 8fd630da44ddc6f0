/*
 * Checks the contents of a calendar cell in three ways: as a stored record, as the text shown for
 * a date, and as painted pixels. The stream tests write contents that differ from the defaults,
 * read them back whole, shortened or altered, and compare by writing the result again, so equality
 * is judged on bytes. The text tests run one table of dates and settings through InhaltText. The
 * paint tests check fills, edge lines and the arithmetic of unit rectangles, for which UpdateSize
 * is called before any painting or measuring.
 */
#include "calfields/OPV_ZellInhalte.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "calendar/TagRaster.h"
#include "document/KalZellTeile.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// Every stored value of the cell contents off the constructor's.
void ZellInhalteAllesGeaendert(TZellInhalte &z)
{
    z.FHorzEinheiten = 12;
    z.FVertEinheiten = 5;
    z.GitterLinien().Anzeigen = true;
    z.GitterLinien().HLinie(2).StartIdx = 3;
    z.InhaltInfos()[wkiDatum].Anzeigen = true;
    z.InhaltInfos()[wkiDatum].Zelle = QRect(QPoint(1, 0), QPoint(2, 4));
    z.InhaltInfos()[wkiWoTag].AlignmentH = StringAlignmentFar;
    z.FerienInfos().GetItems(TUKategorie(3)).FAnzeigen = true;
    z.SchulFerien().FAnzeigen = true;
    z.SchulFerien().FFarbe = 0x80112233u;
    z.FTageBisJahresEnde = true;
    z.FKWFormat = kwfZahl0KW;
    z.FKWAnzWoTag = 4;
    z.FMonatName = mnKurz3;
    z.FMonatFormat = mfRoem;
    z.FMonatGrossBst = true;
    z.FTagDaFormat = tfZahlR;
    z.FTagDaMonat = true;
    z.FWoTagName = tnKomplett;
    z.FWoTagGrossBst = true;
    // These four values form the tail of the written record.
    // BeforeLayoutVersion23TheNameDaysKeepTheirValues spells them out again to cut them off, so a
    // change here has to be repeated there.
    z.FNTArten = ntaWeibliche;
    z.FNTReihenfolge = ntrMdannW;
    z.FNTAlphabetisch = true;
    z.FNTDieErsten = 3;
}

class ZellInhalteStreamTest : public ::testing::Test
{
protected:
    // Held as a member so that the current versions apply for the whole test; a test can lay a
    // scope with an older version over it.
    const TLeseVersionScope FScope {ProgLayoutVersion, ProgDateiVersion};
};

TEST_F(ZellInhalteStreamTest, EveryValueOffItsDefaultReadsBackByteForByte)
{
    TZellInhalte source;
    ZellInhalteAllesGeaendert(source);
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    // Makes sure the source really differs from a default record; otherwise a Read that did
    // nothing would pass the comparison below.
    ASSERT_NE(bytes, Written([](TWriter &w) { TZellInhalte().Write(w); }));
    TZellInhalte target;
    EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { target.Read(r); }), 0);
    // Writing the target again compares all stored values at once, without listing them. The copy
    // made by Assign is held to the same bytes.
    EXPECT_EQ(Written([&](TWriter &w) { target.Write(w); }), bytes);
    TZellInhalte kopie;
    kopie.Assign(target);
    EXPECT_EQ(Written([&](TWriter &w) { kopie.Write(w); }), bytes);
}

TEST_F(ZellInhalteStreamTest, BeforeLayoutVersion23TheNameDaysKeepTheirValues)
{
    TZellInhalte source;
    ZellInhalteAllesGeaendert(source);
    QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    // The older record ends before the four name-day values (two integers, a boolean, an
    // integer, each one small value of two bytes or one).
    const QByteArray ohne = Written([](TWriter &w) {
        w.WriteInteger(int32_t(ntaWeibliche));
        w.WriteInteger(int32_t(ntrMdannW));
        w.WriteBoolean(true);
        w.WriteInteger(3);
    });
    // Proves that the tail is exactly the four name-day values before it is chopped, so the rest
    // is what a layout 22 record holds.
    ASSERT_TRUE(bytes.endsWith(ohne));
    bytes.chop(ohne.size());
    const TLeseVersionScope alt {22, ProgDateiVersion};
    TZellInhalte target;
    EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { target.Read(r); }), 0);
    // The target is fresh, so the values absent from the record must still be those of the
    // constructor. The last check, FKWAnzWoTag = 4, shows that the values before the cut were
    // read.
    EXPECT_EQ(target.FNTArten, ntaAlle);
    EXPECT_EQ(target.FNTReihenfolge, ntrWieListe);
    EXPECT_FALSE(target.FNTAlphabetisch);
    EXPECT_EQ(target.FNTDieErsten, 0);
    EXPECT_EQ(target.FKWAnzWoTag, 4);
}

TEST_F(ZellInhalteStreamTest, TruncationsAndFlipsLeaveTheContentsAsTheyWere)
{
    TZellInhalte source;
    ZellInhalteAllesGeaendert(source);
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    const QByteArray vorher = Written([](TWriter &w) { TZellInhalte().Write(w); });
    // Tries each length short of the full record, from empty to one byte missing. A failed read
    // must leave the target untouched, which holds only if no value is taken over before the whole
    // record has been read.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        TZellInhalte target;
        EXPECT_THROW(ReadFrom(bytes.left(size), [&](TReader &r) { target.Read(r); }), EReadError)
            << size;
        EXPECT_EQ(Written([&](TWriter &w) { target.Write(w); }), vorher) << size;
    }
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray damaged = bytes;
        // XOR with 0xFF inverts all eight bits of one byte. The result may still be a valid
        // record, so a read without an exception is accepted; only after an EReadError must the
        // target equal its former state.
        damaged[at] = char(damaged[at] ^ 0xFF);
        TZellInhalte target;
        try {
            ReadFrom(damaged, [&](TReader &r) { target.Read(r); });
        } catch (const EReadError &) {
            EXPECT_EQ(Written([&](TWriter &w) { target.Write(w); }), vorher) << at;
        }
    }
}

// One row of the text table. The name becomes part of the test name, so it must be unique and made
// of letters and digits; setze may be null, which leaves the contents at their defaults, and text
// is UTF-8.
struct ZellTextFall
{
    const char *name;
    TWKInhalt inhalt;
    int jahr, monat, tag;
    std::function<void(TZellInhalte &)> setze;
    const char *text;
};

class ZellInhaltTextTest : public ::testing::TestWithParam<ZellTextFall>
{
protected:
    void SetUp() override { SetErsterWochentag(0); }
    void TearDown() override { LeseErsterWochentag(QLocale(QLocale::German, QLocale::Germany)); }
};

TEST_P(ZellInhaltTextTest, ShowsTheDaysText)
{
    const ZellTextFall &fall = GetParam();
    TZellInhalte z;
    if (fall.setze)
        fall.setze(z);
    EXPECT_EQ(z.InhaltText(fall.inhalt, TInfoTrenner(), uint16_t(fall.jahr), uint16_t(fall.monat),
                           uint16_t(fall.tag)),
              QString::fromUtf8(fall.text));
}

// The year-day figures can be checked by hand: 31 December 2024 is day 366 of a leap year with 0
// left, 1 January 2027 leaves 364 of 365, and 17 May 2027 is 31 + 28 + 31 + 30 + 17 = 137. 30
// February does not exist and must give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Tage,
    ZellInhaltTextTest,
    ::testing::Values(ZellTextFall {"DatumMitMonat", wkiDatum, 2027, 3, 5,
                                    [](TZellInhalte &z) {
                                        z.FTagDaMonat = true;
                                        z.FTagDaFormat = tfZahl0;
                                    },
                                    "05.03."},
                      ZellTextFall {"DatumSchlicht", wkiDatum, 2027, 3, 5, nullptr, "5"},
                      ZellTextFall {"JahresTagSchaltjahrEnde", wkiJahresTag, 2024, 12, 31,
                                    [](TZellInhalte &z) { z.FTageBisJahresEnde = true; }, "366/0"},
                      ZellTextFall {"JahresTagErster", wkiJahresTag, 2027, 1, 1,
                                    [](TZellInhalte &z) { z.FTageBisJahresEnde = true; }, "1/364"},
                      ZellTextFall {"JahresTagOhneRest", wkiJahresTag, 2027, 5, 17, nullptr, "137"},
                      // 17 May 2027 is the Monday of ISO week 20; the Tuesday shows no week.
                      ZellTextFall {"KalWocheAmMontag", wkiKalWoche, 2027, 5, 17,
                                    [](TZellInhalte &z) { z.FKWFormat = kwfNurZahl; }, "20"},
                      ZellTextFall {"KalWocheNichtAmDienstag", wkiKalWoche, 2027, 5, 18,
                                    [](TZellInhalte &z) { z.FKWFormat = kwfNurZahl; }, ""},
                      ZellTextFall {"KalWocheAmFreitag", wkiKalWoche, 2027, 5, 21,
                                    [](TZellInhalte &z) {
                                        z.FKWFormat = kwfNurZahl;
                                        // Weekdays count from 0 for Monday, so 4 moves the week
                                        // number to Friday; 21 May 2027 is the Friday of week 20.
                                        z.FKWAnzWoTag = 4;
                                    },
                                    "20"},
                      ZellTextFall {"WoTagKomplett", wkiWoTag, 2027, 5, 17,
                                    [](TZellInhalte &z) { z.FWoTagName = tnKomplett; }, "Montag"},
                      ZellTextFall {"MonatName", wkiMonat, 2027, 5, 17, nullptr, "Mai"},
                      ZellTextFall {"TermineOhneText", wkiTermine, 2027, 5, 17, nullptr, ""},
                      ZellTextFall {"KeinDatum", wkiDatum, 2027, 2, 30, nullptr, ""}),
    [](const ::testing::TestParamInfo<ZellTextFall> &info) {
        return std::string(info.param.name);
    });

// A cell of 70 × 70 units of 10 each, painted at one pixel per unit on white.
QImage ZellInhalteGemalt(const TZellInhalte &z, TWKInhalt inhalt, int jahr, int monat, int tag)
{
    QImage image(70, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TMyGraphics g(&painter, false, true);
        TFontInfo font;
        z.PaintInhalt(&g, inhalt, TInfoTrenner(), 0, uint16_t(jahr), uint16_t(monat), uint16_t(tag),
                      font, TGPRectF {0, 0, 70, 70});
    }
    painter.end();
    return image;
}

TEST(ZellInhaltPaintTest, AnEntryWithoutTextPaintsNeitherFillNorEdgeLines)
{
    SetErsterWochentag(0);
    TZellInhalte z;
    // The cell size must match the 70 by 70 rectangle that ZellInhalteGemalt paints into, so that
    // a unit is 10 pixels.
    z.UpdateSize(70, 70);
    z.SetInhaltInfo(wkiKalWoche, true, 0xF, StringAlignmentCenter, StringAlignmentCenter,
                    QRect(QPoint(1, 1), QPoint(5, 5)));
    TTagInhaltInfo &info = z.InhaltInfos()[wkiKalWoche];
    info.FuellungNo().Fuellung()->Reset(0xFF0000FFu, true);
    info.LinieLinks.Farbe = 0xFFFF0000u;
    // Tuesday has no week number: nothing at all.
    const QImage dienstag = ZellInhalteGemalt(z, wkiKalWoche, 2027, 5, 18);
    EXPECT_EQ(dienstag.pixel(35, 35), qRgb(255, 255, 255));
    EXPECT_EQ(dienstag.pixel(10, 35), qRgb(255, 255, 255));
    // Monday: the fill covers units 1 to 5 and the left edge line stands at x = 10.
    const QImage montag = ZellInhalteGemalt(z, wkiKalWoche, 2027, 5, 17);
    // Units 1 to 5 span pixels 10 to 60. The point (12, 58) lies in the lower left corner of the
    // fill, clear of the centred number; x = 5 and x = 65 lie outside on either side.
    EXPECT_EQ(montag.pixel(12, 58), qRgb(0, 0, 255));
    EXPECT_EQ(montag.pixel(5, 35), qRgb(255, 255, 255));
    EXPECT_EQ(montag.pixel(65, 35), qRgb(255, 255, 255));
    EXPECT_EQ(montag.pixel(10, 35), qRgb(255, 0, 0));
    // Resets the shared first weekday, as there is no fixture to do it. The checks above are
    // EXPECTs, which carry on after a failure; an ASSERT would return before this line.
    LeseErsterWochentag(QLocale(QLocale::German, QLocale::Germany));
}

TEST(ZellInhaltPaintTest, UnitRectanglesStopAtTheNumberOfUnits)
{
    TZellInhalte z;
    z.FHorzEinheiten = 4;
    z.FVertEinheiten = 2;
    z.UpdateSize(20, 40);
    // A unit is 10 both ways (40 / 4 and 20 / 2), so the start (1, 1) lands at 100 + 10 and 200 +
    // 10. The far corner (9, 9) is cut to (4, 2) and counts as included: units 1 to 4 are 40 wide,
    // units 1 to 2 are 20 high.
    const TGPRectF r = z.GetInhRect(TGPRectF {100, 200, 40, 20}, QRect(QPoint(1, 1), QPoint(9, 9)));
    EXPECT_FLOAT_EQ(r.X, 110);
    EXPECT_FLOAT_EQ(r.Y, 210);
    // Limited at the number of units (4 and 2), not the number minus one.
    EXPECT_FLOAT_EQ(r.Width, 40);
    EXPECT_FLOAT_EQ(r.Height, 20);
    // Takes counts, not corners: 3 by 2 units end at the inclusive corner (2, 1).
    z.SetKomplett(3, 2);
    EXPECT_EQ(z.InhaltInfos()[wkiKomplett].Zelle, QRect(QPoint(0, 0), QPoint(2, 1)));
}

} // namespace
} // namespace opv

/*
 * Checks that the day-cell and week-column record sets survive a trip through the binary stream,
 * and that their lookups give the expected fills, list positions and standard values.
 * tagInhaltMarkAll fills records with unusual values, Write turns a set into bytes and Read runs
 * on those bytes, so that two sets can be compared by what they write. Older layouts are fed by
 * tagInhaltWriteOld, which lays down the values by hand. Read takes no version argument: it goes
 * by the TLeseVersionScope alive around it, which therefore has to be opened before the read.
 */
#include "calendar/TagInhalte.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

// Every value of a record away from what a new record holds, varied by Seed so that records differ.
void tagInhaltMarkAll(TTagInhaltInfo &Info, int Seed)
{
    Info.Anzeigen = true;
    Info.Zelle = QRect(QPoint(Seed % 5, 1), QPoint(6, 5 + Seed % 2));
    Info.SArtEigen = true;
    Info.SArt = QStringLiteral("Schrift ä%1").arg(Seed);
    Info.SGroesseEigen = true;
    Info.SGroesse = 7.25f + float(Seed);
    Info.SStyleEigen = {true, false, true, true};
    Info.SStyle = {TFontStyles {fsBold}, TFontStyles {fsItalic}, TFontStyles {fsBold, fsItalic},
                   TFontStyles {fsBold}};
    Info.SFarbeEigen = {true, true, false, true};
    Info.SFarbe = {0x80112233u + uint32_t(Seed), 0xFF445566, 0x00778899, 0xFFABCDEF};
    Info.AlignmentH = StringAlignmentFar;
    Info.AlignmentV = StringAlignmentNear;
    Info.Angle = 12.5f;
    Info.LinieLinks = {true, 2.5f, 0xFF010203};
    Info.LinieOben = {true, 3.0f, 0x7F040506};
    Info.LinieRechts = {true, 0.5f, 0xFF070809};
    Info.LinieUnten = {true, 4.0f, 0x200A0B0C};
    Info.FuellungNo().Fuellung()->Reset(0xFF102030, true);
    Info.FuellungSa().Fuellung()->Reset(0xFF405060, true);
    Info.FuellungSo().Fuellung()->Reset(0xFF708090, true);
    Info.FuellungFe().Fuellung()->Reset(0xFFA0B0C0, true);
    Info.Sternzeichen = TSZAnzeige {szaoBezeichng, szaoZeitraum};
    Info.KeinTerminText = true;
}

QByteArray tagInhalteBytes(const TTagInhaltInfos &Infos)
{
    // The bytes serve as an equality test of whole sets, but cover just what Write emits; a value
    // it left out has to be checked by name.
    return test::Written([&](TWriter &w) { Infos.Write(w); });
}

TEST(TagInhalte, EveryRecordOffItsDefaultsComesBackByteForByte)
{
    TTagInhaltInfos infos;
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        tagInhaltMarkAll(infos[TTagInhalt(i)], i);
    const QByteArray bytes = tagInhalteBytes(infos);
    ASSERT_NE(bytes, tagInhalteBytes(TTagInhaltInfos()));

    TTagInhaltInfos read;
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(tagInhalteBytes(read), bytes);
    // Equal bytes would also come out if Write and Read dropped the same value, so a few are
    // looked up directly. Records carry their ordinal as seed: 21 for tiNamenstag and 1 for
    // tiDatum, hence 0x80112233 + 1.
    EXPECT_EQ(read[tiNamenstag].SArt, QStringLiteral("Schrift ä21"));
    EXPECT_EQ(read[tiDatum].SFarbe[ftNormal], 0x80112234u);
    EXPECT_TRUE(read[tiBild].FuellungFe().Verwenden());

    TWKInhaltInfos wk;
    for (int i = 0; i < WKInhaltAnzahl; ++i)
        tagInhaltMarkAll(wk[TWKInhalt(i)], i);
    const QByteArray wkBytes = test::Written([&](TWriter &w) { wk.Write(w); });
    TWKInhaltInfos wkRead;
    EXPECT_EQ(test::ReadFrom(wkBytes, [&](TReader &r) { wkRead.Read(r); }), 0);
    EXPECT_EQ(test::Written([&](TWriter &w) { wkRead.Write(w); }), wkBytes);
}

TEST(TagInhalte, ReadingReplacesEveryRecordOfTheEarlierSet)
{
    // The standard sets differ record by record (moon phase font, date colours, note fill), so
    // each value read must come from the stream, not from what the reader had before.
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    const QByteArray bytes = tagInhalteBytes(TTagInhaltInfos());
    TTagInhaltInfos read;
    // The target starts out marked, so a value that Read skipped would keep its mark and show up
    // in the bytes.
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        tagInhaltMarkAll(read[TTagInhalt(i)], i);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(tagInhalteBytes(read), bytes);
    EXPECT_EQ(read[tiMPhasen].SArt, QStringLiteral("Orvak's Symbole"));
    EXPECT_FALSE(read[tiNotiz].FuellungFe().Verwenden());

    const auto wkBytes = [](const TWKInhaltInfos &Infos) {
        return test::Written([&](TWriter &w) { Infos.Write(w); });
    };
    const QByteArray wkStandard = wkBytes(TWKInhaltInfos());
    TWKInhaltInfos wkRead;
    for (int i = 0; i < WKInhaltAnzahl; ++i)
        tagInhaltMarkAll(wkRead[TWKInhalt(i)], i);
    EXPECT_EQ(test::ReadFrom(wkStandard, [&](TReader &r) { wkRead.Read(r); }), 0);
    EXPECT_EQ(wkBytes(wkRead), wkStandard);
}

// One record in the form before layout version 13, value by value: whole-number size and angle,
// classic colours, the old alignment codes, fills as flag and classic colour.
void tagInhaltWriteOld(TWriter &w, int32_t Lv, int32_t AlignH, int32_t AlignV, int32_t Farbe)
{
    w.WriteBoolean(true);
    // Left, top, right and bottom of the cell, corners included: they come back as QRect(QPoint(1,
    // 2), QPoint(4, 5)), not as a position with width 4 and height 5.
    for (int32_t v : {1, 2, 4, 5})
        w.WriteInteger(v);
    w.WriteBoolean(true);
    w.WriteString(QStringLiteral("Alt"));
    w.WriteBoolean(true);
    w.WriteInteger(int32_t(14));
    // One group per day kind in the order normal, Saturday, Sunday, holiday: the flag for an own
    // style, then bold, then a style flag left off. Only the Sunday group claims its own style.
    for (int k = 0; k < 4; ++k) {
        w.WriteBoolean(k == 2);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
    }
    for (int k = 0; k < 4; ++k) {
        w.WriteBoolean(true);
        // 0x0000FF is therefore red, and since it carries no alpha, reading gives the opaque
        // 0xFFFF0000.
        w.WriteInteger(k == 0 ? Farbe : int32_t(0x0000FF)); // classic colours are BGR
    }
    // The two codes do not share a meaning: horizontally 0, 1 and 2 are near, far and centre,
    // while a vertical 2 is far.
    w.WriteInteger(AlignH);
    w.WriteInteger(AlignV);
    w.WriteInteger(int32_t(90));
    for (int k = 0; k < 4; ++k) {
        w.WriteBoolean(true);
        w.WriteFloat(2.0);
        // Unlike the classic colours this one carries alpha. 0xFF123456 is beyond the signed
        // 32-bit range, so it goes out as a 64-bit value and stays positive.
        w.WriteInteger(int64_t(0xFF123456));
    }
    for (int k = 0; k < 4; ++k) {
        w.WriteBoolean(k == 1);
        w.WriteInteger(int32_t(0x00FF00));
    }
    // The tail grows with the version: zodiac options from 8 on, the flag for KeinTerminText from
    // 10 on. Writing either for an older version would shift the values of the next record.
    if (Lv >= 8)
        for (int k = 0; k < 4; ++k)
            w.WriteBoolean(k == 3);
    if (Lv >= 10)
        w.WriteBoolean(true);
}

TEST(TagInhalte, VersionNineRestoresThirteenRecordsAndTheZodiacSign)
{
    const QByteArray bytes = test::Written([](TWriter &w) {
        // Fourteen records are what version 9 holds. i % 3 gives the first three records the
        // horizontal codes 0, 1 and 2, and record 1 gets the special number for no colour.
        for (int i = 0; i < 14; ++i)
            tagInhaltWriteOld(w, 9, i % 3, 2, i == 1 ? int32_t(0x1FFFFFFF) : int32_t(0x000080));
    });
    TTagInhaltInfos read;
    TLeseVersionScope version(9);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);

    const TTagInhaltInfos neu;
    // Ordinals 0 to 12 and the zodiac sign were read; the rest stay new, the note's blue included.
    for (int i = 0; i < TagInhaltAnzahl; ++i) {
        const bool gelesen = i <= 12 || i == tiSZeichen;
        EXPECT_EQ(read[TTagInhalt(i)].SArt == QStringLiteral("Alt"), gelesen) << i;
    }
    EXPECT_EQ(read[tiNotiz].SFarbe[ftNormal], 0xFF0000FFu);
    EXPECT_EQ(test::Written([&](TWriter &w) { read[tiNotiz].Write(w); }),
              test::Written([&](TWriter &w) { neu[tiNotiz].Write(w); }));

    const TTagInhaltInfo &datum = read[tiDatum]; // old horizontal code 1: right
    EXPECT_EQ(datum.SFarbe[ftNormal], 0u) << "no colour becomes fully transparent";
    EXPECT_EQ(datum.SFarbe[ftSamstag], 0xFFFF0000u);
    EXPECT_EQ(datum.AlignmentH, StringAlignmentFar);
    EXPECT_EQ(datum.AlignmentV, StringAlignmentFar);
    EXPECT_EQ(read[tiWoTag].AlignmentH, StringAlignmentCenter); // code 2: centre
    EXPECT_EQ(read[tiKomplett].AlignmentH, StringAlignmentNear);
    EXPECT_EQ(read[tiKomplett].SFarbe[ftNormal], 0xFF800000u);
    EXPECT_EQ(datum.SGroesse, 14.0f);
    EXPECT_EQ(datum.Angle, 90.0f);
    EXPECT_EQ(datum.Zelle, QRect(QPoint(1, 2), QPoint(4, 5)));
    EXPECT_TRUE(datum.SStyleEigen[ftSonntag]);
    EXPECT_EQ(datum.SStyle[ftNormal], TFontStyles {fsBold});
    EXPECT_TRUE(datum.FuellungSa().Verwenden());
    EXPECT_FALSE(datum.FuellungNo().Verwenden());
    EXPECT_EQ(datum.Sternzeichen, TSZAnzeige {szaoZeitraum});
    EXPECT_FALSE(datum.KeinTerminText);
}

TEST(TagInhalte, OlderLayoutsReadFewerRecords)
{
    struct Case
    {
        int32_t Lv;
        int Records;
    };
    // Each case pairs a layout version with the number of records it holds. Asking for one record
    // more would run past the end of the bytes and throw.
    for (const Case c : {Case {5, 12}, Case {7, 13}, Case {7, 13}, Case {11, 15}, Case {12, 15}}) {
        const QByteArray bytes = test::Written([&](TWriter &w) {
            for (int i = 0; i < c.Records; ++i)
                tagInhaltWriteOld(w, c.Lv, 0, 0, 0);
        });
        TTagInhaltInfos read;
        TLeseVersionScope version(c.Lv);
        EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0) << c.Lv;
        if (c.Lv < 8) {
            EXPECT_EQ(read[tiKomplett].Sternzeichen, TSZAnzeige {}) << c.Lv;
        }
        EXPECT_EQ(read[tiKomplett].KeinTerminText, c.Lv >= 10) << c.Lv;
    }
    // From version 13 on the records are in the present form.
    TTagInhaltInfos infos;
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        tagInhaltMarkAll(infos[TTagInhalt(i)], i);
    // The record count still depends on the version: 18 at 13, 19 at 16, 21 at 21. It must stay
    // below TagInhaltAnzahl, because the record just after those read is looked at too.
    for (const Case c : {Case {13, 18}, Case {16, 19}, Case {21, 21}}) {
        const QByteArray bytes = test::Written([&](TWriter &w) {
            for (int i = 0; i < c.Records; ++i)
                infos[TTagInhalt(i)].Write(w);
        });
        TTagInhaltInfos read;
        TLeseVersionScope version(c.Lv, 22);
        EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0) << c.Lv;
        EXPECT_FALSE(read[TTagInhalt(c.Records)].Anzeigen) << c.Lv;
        EXPECT_TRUE(read[TTagInhalt(c.Records - 1)].Anzeigen) << c.Lv;
    }
}

TEST(TagInhalte, EveryTruncationFailsAndChangesNothing)
{
    TTagInhaltInfos infos;
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        tagInhaltMarkAll(infos[TTagInhalt(i)], i);
    const QByteArray bytes = tagInhalteBytes(infos);
    TTagInhaltInfos read;
    const QByteArray before = tagInhalteBytes(read);
    // Cuts after 0, 7, 14 and so on bytes, never at the full length. The same target serves all of
    // them, so a partial change by one would remain visible.
    for (qsizetype len = 0; len < bytes.size(); len += 7) {
        EXPECT_THROW(test::ReadFrom(bytes.left(len), [&](TReader &r) { read.Read(r); }),
                     EReadError);
        ASSERT_EQ(tagInhalteBytes(read), before) << len;
    }
}

TEST(TagInhalte, AnAlignmentBeyondTheThreeIsRejected)
{
    TTagInhaltInfo info;
    // Near, centre and far are 0, 1 and 2, so 3 is the first value outside. Write lets it through;
    // the check sits on the reading side.
    info.AlignmentH = StringAlignment(3);
    const QByteArray bytes = test::Written([&](TWriter &w) { info.Write(w); });
    TTagInhaltInfo read;
    EXPECT_THROW(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), EReadError);
    EXPECT_EQ(read.AlignmentH, StringAlignmentCenter);
}

TEST(TagInhalte, FillsByDayKindFallBackToTheNormalFill)
{
    TTagInhaltInfos infos;
    TTagInhaltInfo &info = infos[tiKomplett];
    info.FuellungSo().SetVerwenden(true);
    EXPECT_EQ(infos.GetFillInfo(ftFeiertag, tiKomplett, false), nullptr);
    // Pointers are compared: the call hands out the record's own fill, not a copy, and it stays
    // with the record.
    EXPECT_EQ(infos.GetFillInfo(ftSonntag, tiKomplett, false), info.FuellungSo().Fuellung());
    info.FuellungNo().SetVerwenden(true);
    EXPECT_EQ(infos.GetFillInfo(ftFeiertag, tiKomplett, false), info.FuellungNo().Fuellung());
    // With the last argument true the day kind is passed over: Sunday has its own fill switched on
    // and still gets the normal one.
    EXPECT_EQ(infos.GetFillInfo(ftSonntag, tiKomplett, true), info.FuellungNo().Fuellung());
    info.FuellungFe().SetVerwenden(true);
    EXPECT_EQ(infos.GetFillInfo(ftFeiertag, tiKomplett, false), info.FuellungFe().Fuellung());
    EXPECT_EQ(infos.GetFillInfo(ftSamstag, tiKomplett, false), info.FuellungNo().Fuellung());
    // By date, with the holiday fill off: a Sunday is a Sunday.
    info.FuellungFe().SetVerwenden(false);
    EXPECT_EQ(infos.GetFillInfo(6, 25, 12, 2022, tiKomplett, false), info.FuellungSo().Fuellung());
    EXPECT_EQ(TTagInhaltInfos::GetFillType(5, 1, 1, 2022, false), ftSamstag);
    // The weekday argument counts from 0 for Monday and decides here, not the date: 1 January 2022
    // was a Saturday, yet 2, a Wednesday, gives ftNormal.
    EXPECT_EQ(TTagInhaltInfos::GetFillType(2, 1, 1, 2022, false), ftNormal);
}

TEST(TagInhalte, DialogListsFollowTheDisplayOrder)
{
    const QStringList liste = TagInhaltListe();
    ASSERT_EQ(liste.size(), TagInhaltAnzahl);
    EXPECT_EQ(liste[4], QStringLiteral("Bild zu Feiertag"));
    EXPECT_EQ(liste[21], QStringLiteral("Sternzeichen"));
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        EXPECT_EQ(liste[TagInhaltListIndex(i)], TagInhaltCaption(TTagInhalt(i)));
    EXPECT_EQ(TagInhaltListIndex(tiSZeichen), 21);
    EXPECT_EQ(WKInhaltListIndex(wkiTermine), 10);
    // An ordinal past either end gives -1, which cannot be mistaken for a list position; 0 to 21
    // are valid.
    EXPECT_EQ(TagInhaltListIndex(22), -1);
    EXPECT_EQ(WKInhaltListIndex(-1), -1);
    const QStringList wk = WKInhaltListe();
    ASSERT_EQ(wk.size(), WKInhaltAnzahl);
    EXPECT_EQ(wk[3], QStringLiteral("Kalenderwoche"));
    EXPECT_EQ(wk[18], QStringLiteral("Füllung an Feiertagen"));
}

TEST(TagInhalte, NewCollectionsHoldTheirStandardLooks)
{
    const TTagInhaltInfos infos;
    EXPECT_EQ(infos[tiSZeichen].Sternzeichen, TSZAnzeige {szaoSymbol});
    EXPECT_EQ(infos[tiSZeichen].BildHAlign(), raNear);
    EXPECT_EQ(infos[tiMPhasen].SArt, QStringLiteral("Orvak's Symbole"));
    EXPECT_EQ(infos[tiDatum].SFarbe[ftNormal], 0xFF0000FFu);
    EXPECT_EQ(infos[tiNotiz].GetFuellung(), nullptr);
    const TWKInhaltInfos wk;
    EXPECT_TRUE(wk[wkiFuellungFe].FuellungFe().Verwenden());
    EXPECT_FALSE(wk[wkiFuellungFe].FuellungSa().Verwenden());
}

} // namespace
} // namespace opv

/*
 * Checks that the calendar field's binary record survives writing and reading, and that records of
 * earlier versions can still be read. The first half writes with _Write, reads with _Read and
 * compares whole byte arrays, then shortens or damages those bytes. The second half builds old
 * records value by value and gives them to ReadFeldKalenderWerte. The read calls take no version
 * argument; a TLeseVersionScope states the version and has to exist before reading starts. The
 * hand-written order of the old records must match the reader's order exactly, since a record has
 * no names to find a value by.
 */
#include "calfields/OPV_FeldKalender.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/TagInhalte.h"
#include "calendar/TagRaster.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "graphics/GPBlendFills.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// A field with every stored value off the constructor's; kinds and sizes outside what the
// painting can draw are among them, as a damaged or newer file may hold them.
std::unique_ptr<TFeldKalender> KalenderJederWertAnders()
{
    auto feld = std::make_unique<TFeldKalender>(nullptr, 120, 340, nullptr);
    feld->SetUseParentFont(false);
    feld->DefinedFontInfo().SetName(QStringLiteral("DejaVu Serif"));
    // NaN is unequal even to itself, so this value could not be checked with a plain comparison of
    // members. The tests compare the written bytes, or ask std::isnan.
    feld->SetSpAbstand(std::numeric_limits<float>::quiet_NaN());
    feld->SetZeAbstand(-std::numeric_limits<float>::infinity());
    feld->HGitter().Anzeigen = false;
    feld->HGitter().Dicke = 3.25f;
    feld->VGitter().Farbe = 0x12345678u;
    feld->VGitter().AlsHandLinie = true;
    feld->InfoTrenner().FesttageTrenner = QStringLiteral(" | ");
    // The plain values belong to the base class TFeldKalenderWerte and are set through this
    // reference. The parts set further down are reached through accessors of the field.
    TFeldKalenderWerte &w = *feld;
    // The known kinds end at 19, so 25 has to pass through the stream as a bare number without
    // being clamped or rejected.
    w.FKalenderType = TKalenderType(25);
    w.FMonatOffset = -30;
    w.FAnzMonate = 0;
    w.FFarbSchema = false;
    // Flags get the opposite of the constructor's value, here true to false and below false to
    // true. A value that _Read failed to store would otherwise still look right.
    w.FSpKopf = false;
    w.FZeKopf = true;
    w.FRaZeigen = false;
    w.FRaKomplett = false;
    w.FRaFarbe = 0x80FF2040u;
    w.FRaDicke = std::numeric_limits<float>::infinity();
    w.FRaAlsHandLinie = true;
    w.FHorzEinheiten = 0;
    w.FVertEinheiten = -4;
    w.FNTArten = ntaWeibliche;
    w.FNTReihenfolge = TNTReihenfolge(7);
    w.FNTAlphabetisch = true;
    w.FNTDieErsten = 3;
    w.FLZFuellen = true;
    w.FLZFuelleKopf = false;
    w.FMonatName = mnKurz1;
    w.FMonatFormat = mfRoemP;
    w.FMonatGrossBst = true;
    w.FKWPraefix = true;
    w.FWoTagName = tnKomplett;
    w.FWoTagGrossBst = true;
    w.FWoTagSaColor = 0x11223344u;
    w.FWoTagSoColor = 0x55667788u;
    w.FWoTagSaColorUse = false;
    w.FWoTagSoColorUse = false;
    w.FWoTagSaStyle = TFontStyles {fsBold};
    w.FWoTagSoStyle = TFontStyles {fsItalic};
    w.FWoTagSaStyleUse = true;
    w.FWoTagSoStyleUse = true;
    w.FTagDaFormat = tfZahlR;
    w.FZeilen = 99;
    w.FTageDoppelt = tdEnde;
    w.FDynZeilenHoehe = true;
    w.FMB2Spalten = msImmerSechs;
    w.FNurMonat = true;
    w.FFremdFarbe = 0x01020304u;
    w.FImmer31 = false;
    w.FDynGroesse = true;
    w.FM2SUmbruch = m2sAusgl;
    w.FM2SKastenFest = false;
    w.FM2SZeilenFest = false;
    w.FM2ZAusr = m2zLinks;
    w.FMH2Immer37 = false;
    w.FMV2Immer37 = false;
    w.FMB1AnzSpalten = 4;
    w.FMB1SpaBreiten = sbUeberlappend;
    w.FMB1KWText = QStringLiteral("KW — Wöchentlich");
    w.FMB1KWAbstOben = 1.5f;
    w.FMB1KWAbstUnten = -2.5f;
    w.FHMVertikal = w.FHMDrehen = w.FHMHaelfte2 = w.FHM1Feb14 = true;
    w.FHM1Bis16 = w.FHM2Feb15 = w.FHM2Ab17 = w.FHM2Immer16 = true;
    w.FDesignart = daKalenderUhr;
    w.FDK4x4JahrPos = d4jpMitte;
    w.FDK5x5JahrPos = d5jpAussen;
    w.FDKAussenAbstRel = false;
    w.FDKAussenAbstFest = 15;
    w.FDKAussenAbstProz = 0.02f;
    w.FDKMonBlkAbstRel = false;
    w.FDKMonBlkAbstFest = 25;
    w.FDKMonBlkAbstProz = 0.03f;
    w.FDKFillRund = true;
    w.FDKInnenAbstRel = false;
    w.FDKInnenAbstFest = 35;
    w.FDKInnenAbstProz = 0.07f;
    w.FDKJahrFontName = QStringLiteral("DejaVu Sans");
    w.FDKJahrFontStyle = TFontStyles {fsBold, fsItalic};
    w.FDKJahrSizeRel = false;
    w.FDKJahrSizeFest = 120;
    w.FDKJahrSizeProz = 0.6f;
    w.FDKJahrInUhr = false;
    w.FDK5x5FillEmpty = false;
    w.FDK5x5EmptyRund = true;
    w.FDK6u6Vertikal = true;
    w.FDK6u6InZeilen = true;
    w.FDK6u6JahrFont = QStringLiteral("Liberation Sans");
    w.FDK6u6JahrStyle = TFontStyles {fsItalic};
    // For each part at least one value is changed, enough to show that the part itself is written
    // and read and does not stay as constructed.
    feld->SpKopfInfo().Groesse = kgRelativ;
    feld->ZeKopfInfo().Fuellen = true;
    feld->RaHandLinie().SetSegments(4);
    feld->TagInhaltInfos().Items(tiNamenstag).Anzeigen = true;
    feld->TagInhaltInfos().Items(tiDatum).SGroesse = 17.5f;
    feld->TagFerienInfos().GetItems(TUKategorie(3)).FAnzeigen = true;
    feld->TagSchulFerien().FFarbe = 0xFF010203u;
    feld->LZFuellung().FuellArt = zfaWieAngegeben;
    feld->MonatFontInfo().SetSize(21);
    feld->MonatTextInfo().FAlignmentV = StringAlignmentFar;
    feld->KWFontInfo().SetName(QStringLiteral("Liberation Mono"));
    feld->KWTextInfo().FWordBreak = true;
    feld->WoTagFontInfo().SetColor(0xFF00FF00u);
    feld->WoTagTextInfo().FMultiLines = true;
    feld->TagDaFontInfo().SetBold(true);
    feld->TagDaTextInfo().FAlignmentH = StringAlignmentNear;
    feld->MB1KWKopfZeile().TLKurz = true;
    feld->FamPlaInfos().SetCount(2);
    feld->KalPlaInfos().FMonate = 3;
    // The digits of the year count from 1 to 4. Each gets a colour of its own, digit 3 for example
    // 0xFF000003, so that mixing up two digits changes the bytes.
    for (int32_t ziffer = 1; ziffer <= 4; ++ziffer) {
        feld->DKJahrTextFill(ziffer).Reset(ARGB(0xFF000000u + ARGB(ziffer)), true);
        feld->DKJahrHintergr(ziffer).SetDoFill(false);
    }
    // Only the squares in the stored range are changed. A change outside it would be lost in the
    // stream, which the test of the empty squares covers. The colours differ again: square 1 gets
    // 0xFF000100.
    for (int32_t i = Design5x5GespeichertVon; i <= Design5x5GespeichertBis; ++i)
        feld->DK5x5EmptyFill(i).Reset(bfCircular, 0xFF0000FFu + ARGB(i), 0xFFFFFF00u, false);
    feld->DK5x5JahrFont().SetName(QStringLiteral("DejaVu Sans Mono"));
    feld->DK6u6JahrFill().SetDoFill(false);
    return feld;
}

class FeldKalenderStreamTest : public ::testing::Test
{
protected:
    // As a member it is set up before each test body and lasts until the test is over, so every
    // read in the body runs with the current versions.
    const TLeseVersionScope FScope {ProgLayoutVersion, ProgDateiVersion};
};

// Gives the complete record as a document holds it, including the type number that _Write puts in
// front. Two fields count as equal in these tests when their results are equal.
QByteArray KalenderBytes(const TFeldKalender &Feld)
{
    return Written([&](TWriter &w) { Feld._Write(w); });
}

// The caller has to consume the type number, because _Read starts behind it. The remaining count
// must be 0: a reader that stops early would go wrong only at the next record in a document.
void KalenderLies(const QByteArray &Bytes, TFeldKalender &Feld)
{
    const qint64 left = ReadFrom(Bytes, [&](TReader &r) {
        r.ReadInteger();
        Feld._Read(r);
    });
    EXPECT_EQ(left, 0);
}

TEST_F(FeldKalenderStreamTest, EveryValueOffItsDefaultReadsBackByteForByte)
{
    const auto source = KalenderJederWertAnders();
    const QByteArray bytes = KalenderBytes(*source);
    // Looks at the first integer alone; the rest of the bytes is deliberately left unread, so the
    // return value is not used here.
    ReadFrom(bytes, [](TReader &r) { EXPECT_EQ(r.ReadInteger(), 0xFF0A); });
    TFeldKalender target(nullptr, 0, 0, nullptr);
    KalenderLies(bytes, target);
    // Writing the target again compares every stored value at once, including the NaN and the
    // infinities.
    EXPECT_EQ(KalenderBytes(target), bytes);
    // Values no dialog allows come back as stored.
    EXPECT_EQ(int32_t(target.FKalenderType), 25);
    EXPECT_EQ(int32_t(target.FNTReihenfolge), 7);
    EXPECT_EQ(target.FZeilen, 99);
    EXPECT_TRUE(std::isinf(target.FRaDicke));
    EXPECT_TRUE(std::isnan(target.SpAbstand()));
    EXPECT_EQ(target.FRaFarbe, 0x80FF2040u);
    EXPECT_EQ(target.FMB1KWText, QStringLiteral("KW — Wöchentlich"));
    EXPECT_EQ(target.KWFontInfo().Name(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(target.FamPlaInfos().Count(), 2);
    // Clones and copies carry every value and own their parts.
    TFeldKalender clone(target, TFeldBasis::ckClone);
    EXPECT_EQ(KalenderBytes(clone), bytes);
    // Changing the clone must not reach the field it came from. If the two shared the fill, the
    // next check would find it switched off.
    clone.DKJahrTextFill(1).SetDoFill(false);
    EXPECT_TRUE(target.DKJahrTextFill(1).DoFill());
    TFeldKalender kopie(nullptr, 0, 0, nullptr);
    kopie.CopyValues(target);
    EXPECT_EQ(KalenderBytes(kopie), bytes);
}

// Two hundred fields in every kind with each kind's standard values, as a document holds them:
// their bytes are pinned by a digest taken once, so that work on the stream's speed cannot move
// a single byte, and they read back into fields that write the same bytes again.
TEST_F(FeldKalenderStreamTest, TwoHundredFieldsOfEveryKindKeepTheirBytes)
{
    std::vector<std::unique_ptr<TFeldKalender>> felder;
    for (int i = 0; i < 200; ++i) {
        auto feld = std::make_unique<TFeldKalender>(nullptr, float(i), float(2 * i), nullptr);
        // The remainder runs through the kinds again and again, so that neighbouring records in
        // the stream are of different kinds.
        feld->FKalenderType = TKalenderType(i % KalenderTypeAnzahl);
        feld->StandardWerte();
        felder.push_back(std::move(feld));
    }
    const auto alle = [](const std::vector<std::unique_ptr<TFeldKalender>> &Felder) {
        return Written([&](TWriter &w) {
            for (const auto &feld : Felder)
                feld->_Write(w);
        });
    };
    const QByteArray bytes = alle(felder);
    // This is 14683 bytes per field on average. A wrong size points to a value added or lost,
    // while a right size with a wrong digest points to a changed value or order.
    EXPECT_EQ(bytes.size(), 2936600);
    // The digest depends on the values of StandardWerte and the constructor as well as on the
    // stream format, so a new standard value for any kind changes it too.
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
              "3b5b9e5785ef3f4a068a24f6bd3971a997f0aef7a6765b5760b0e018f7d29bfe");
    std::vector<std::unique_ptr<TFeldKalender>> gelesen;
    const qint64 left = ReadFrom(bytes, [&](TReader &r) {
        for (int i = 0; i < 200; ++i) {
            // The records follow each other without a gap. If one _Read took a byte too many or
            // too few, the next type number would no longer be found here.
            EXPECT_EQ(r.ReadInteger(), 0xFF0A);
            auto feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
            feld->_Read(r);
            gelesen.push_back(std::move(feld));
        }
    });
    EXPECT_EQ(left, 0);
    EXPECT_EQ(alle(gelesen), bytes);
}

TEST_F(FeldKalenderStreamTest, OnlyTheEmptySquaresBToEAreStored)
{
    TFeldKalender source(nullptr, 0, 0, nullptr);
    // These are squares A, B, E and M: the first and last that are stored, the one just before
    // them, and the last of all thirteen.
    for (int32_t feld : {0, 1, 4, 12})
        source.DK5x5EmptyFill(feld).Reset(ARGB(0xFF102030u + ARGB(feld)), false);
    TFeldKalender target(nullptr, 0, 0, nullptr);
    KalenderLies(KalenderBytes(source), target);
    const TFeldKalender neu(nullptr, 0, 0, nullptr);
    // Compares fills through the bytes they write, which covers all their stored values without
    // naming them.
    const auto fill = [](const TFeldKalender &Feld, int32_t Index) {
        return Written([&](TWriter &w) { Feld.DK5x5EmptyFill(Index).Write(w); });
    };
    for (int32_t feld = 0; feld < 13; ++feld) {
        const bool gespeichert = feld >= 1 && feld <= 4;
        const bool geaendert = feld == 0 || feld == 1 || feld == 4 || feld == 12;
        // Squares 1 and 4 must come back from the source. Squares 0 and 12 were changed too but
        // must equal those of a new field, and the rest were never changed.
        EXPECT_EQ(fill(target, feld), fill(gespeichert && geaendert ? source : neu, feld))
            << "square " << char('A' + feld);
    }
    // A copy keeps all thirteen.
    TFeldKalender kopie(source, TFeldBasis::ckCopy);
    // Square 12 is not stored, so its arrival in the copy shows that copying does not go through
    // the stream.
    EXPECT_EQ(fill(kopie, 12), fill(source, 12));
    EXPECT_FALSE(kopie.DK5x5EmptyFill(0).DoFill());
}

TEST_F(FeldKalenderStreamTest, EveryTruncationIsAReadError)
{
    const QByteArray bytes = KalenderBytes(*KalenderJederWertAnders());
    // Starts at length 0 and stops one short of the full record, so every possible cut is tried,
    // also those inside a single value. Each round takes a new field, because a failed read may
    // leave one partly filled.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        TFeldKalender target(nullptr, 0, 0, nullptr);
        EXPECT_THROW(ReadFrom(bytes.left(size),
                              [&](TReader &r) {
                                  r.ReadInteger();
                                  target._Read(r);
                              }),
                     EReadError)
            << size;
    }
}

// A flipped byte either still forms a record or raises the read error; nothing else escapes and
// nothing reads outside the bytes (checked under the sanitizers).
TEST_F(FeldKalenderStreamTest, FlippedBytesGiveTheReadErrorOrAField)
{
    const QByteArray bytes = KalenderBytes(*KalenderJederWertAnders());
    int errors = 0;
    int fields = 0;
    // Every third byte, so that the checked builds stay quick; every kind of value is hit.
    for (qsizetype at = 1; at < bytes.size(); at += 3) {
        QByteArray damaged = bytes;
        // The XOR turns all eight bits over, so 0x0A becomes 0xF5 and the byte is certain to
        // differ from the original.
        damaged[at] = char(damaged[at] ^ 0xFF);
        TFeldKalender target(nullptr, 0, 0, nullptr);
        try {
            ReadFrom(damaged, [&](TReader &r) {
                r.ReadInteger();
                target._Read(r);
            });
            // What was read is written again.
            KalenderBytes(target);
            ++fields;
        } catch (const EReadError &) {
            ++errors;
        }
    }
    // Both outcomes must occur. Without errors the damage would have missed every checked place,
    // and without fields the writing above would never have been tried.
    EXPECT_GT(errors, 0);
    EXPECT_GT(fields, 0);
}

// ----- older forms, written value by value as each version stored them -----

struct KalenderAltCase
{
    // The layout version decides which values the record contains and whether most numbers and
    // colours are in the old or the new form.
    int32_t lv;
    // The file version decides the form of fonts, text layouts and the colours of the categories.
    int32_t fv;
};

// A font in the form of the file version.
void KalenderAltFont(TWriter &w, int32_t fv, const QString &Name)
{
    // From 13 on the font writes itself, so this branch relies on the present form of TFontInfo
    // being the one those versions used. The older form is spelled out below.
    if (fv >= 13) {
        TFontInfo font;
        font.SetName(Name);
        font.Write(w);
        return;
    }
    w.WriteString(Name);
    w.WriteInteger(int32_t(11));
    w.WriteBoolean(false);
    w.WriteBoolean(false);
    w.WriteInteger(int32_t(0));
    for (int i = 0; i < 4; ++i)
        w.WriteBoolean(false);
}

// A text layout of the versions before 22, horizontal code 1 (right).
void KalenderAltText(TWriter &w, int32_t fv)
{
    w.WriteInteger(int32_t(1));
    w.WriteInteger(int32_t(0));
    w.WriteBoolean(false);
    w.WriteBoolean(false);
    // The same position holds an integer before 13 and a float from 13 on. The reader has to pick
    // the right call by version, since the two are different kinds of value in the stream.
    if (fv < 13)
        w.WriteInteger(int32_t(0));
    else
        w.WriteFloat(0.0);
    w.WriteBoolean(false);
    // Version 12 appended these five values at the end, so a reader that skipped the version check
    // would take them for what follows the text layout.
    if (fv >= 12) {
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(0));
        w.WriteFloat(0.0);
        w.WriteFloat(180.0);
        w.WriteBoolean(false);
    }
}

// The day contents the layout version knows; the date shown at units 1,1 to 5,5.
void KalenderAltInhalte(TWriter &w, int32_t lv)
{
    const bool alt = lv < 13;
    // Gives the index of the last entry, not the number of entries. Layout version 12 passes the
    // tests for 6 and 10 and stops at 13 with 14, so fifteen entries are written; version 22
    // writes 22.
    int letzter = lv < 6 ? 11
        : lv < 10        ? 12
        : lv < 13        ? 14
        : lv < 14        ? 17
        : lv < 17        ? 18
        : lv < 22        ? 20
                         : 21;
    for (int i = 0; i <= letzter; ++i) {
        w.WriteBoolean(i == tiDatum);
        // Units 1 to 5 differ from the 2 to 4 of a new field, so finding them later proves that
        // they were read.
        for (int32_t v : {1, 1, 5, 5})
            w.WriteInteger(v);
        w.WriteBoolean(false);
        w.WriteString(QString());
        w.WriteBoolean(false);
        if (alt)
            w.WriteInteger(int32_t(10));
        else
            w.WriteFloat(10.0);
        for (int k = 0; k < 4 * 3; ++k)
            w.WriteBoolean(false);
        for (int k = 0; k < 4; ++k) {
            w.WriteBoolean(false);
            if (alt)
                w.WriteInteger(int32_t(0));
            else
                w.WriteInteger(int64_t(0xFF000000u));
        }
        w.WriteInteger(int32_t(2));
        w.WriteInteger(int32_t(1));
        if (alt)
            w.WriteInteger(int32_t(0));
        else
            w.WriteFloat(0.0);
        for (int k = 0; k < 4; ++k)
            TRahmenLinie().Write(w);
        for (int k = 0; k < 4; ++k) {
            // Before 13 a fill was a flag and a classic colour, here white; from 13 on it is a
            // part that writes itself.
            if (alt) {
                w.WriteBoolean(false);
                w.WriteInteger(int32_t(0xFFFFFF));
            } else {
                TTagFuellung(0xFFFFFFFFu).Write(w);
            }
        }
        // Additions stand at the end of each entry and not at the end of the list, so a wrong
        // version limit shifts everything from the second entry on.
        if (lv >= 8)
            for (int k = 0; k < 4; ++k)
                w.WriteBoolean(false);
        if (lv >= 10)
            w.WriteBoolean(false);
    }
}

// Written directly behind the record. The reader must find exactly this value next, which shows
// that it took neither too much nor too little.
constexpr int32_t KalenderAltEnde = 0x5A5A5A;

// Writes one record as ReadFeldKalenderWerte expects it for the two versions, followed by the end
// mark. There is no type number in front, as _Write would put there. Most values are chosen to
// differ from a new field, so that the test can tell a value that was read from one that was left
// alone.
QByteArray KalenderAltBytes(int32_t lv, int32_t fv)
{
    return Written([lv, fv](TWriter &w) {
        const bool neu = lv >= 13;
        if (neu) {
            KalenderAltFont(w, fv, QStringLiteral("Courier New"));
        } else {
            w.WriteString(QStringLiteral("Courier New"));
            w.WriteInteger(int32_t(12));
            // Classic colours keep red in the lowest byte, the reverse of ARGB, and have no
            // opacity. 0x0000FF therefore has to be read as 0xFFFF0000.
            w.WriteInteger(int32_t(0x0000FF)); // classic red
            w.WriteBoolean(true);
            w.WriteBoolean(false);
        }
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(ktMonateHorz1));
        w.WriteInteger(int32_t(-14));
        w.WriteInteger(int32_t(6));
        w.WriteBoolean(true);
        if (neu) {
            // Before 13 no week number font is stored, so none is written in the other branch; the
            // test then expects the month's font in its place.
            KalenderAltFont(w, fv, QStringLiteral("KW-Schrift"));
            KalenderAltText(w, fv);
            // The horizontal grid comes first, then the vertical one, each with all its values
            // together.
            for (int i = 0; i < 2; ++i) {
                w.WriteBoolean(false);
                w.WriteFloat(2.5);
                w.WriteInteger(int64_t(0xFF112233u));
                if (lv >= 18) {
                    w.WriteBoolean(true);
                    THandLine(3, 2.0f).Write(w);
                }
            }
        } else {
            // The old form goes by value and not by grid: both flags, then both widths, then both
            // colours, each time horizontal before vertical. The vertical grid is shown here,
            // unlike in the new form.
            w.WriteBoolean(false);
            w.WriteBoolean(true);
            w.WriteInteger(int32_t(3));
            w.WriteInteger(int32_t(4));
            w.WriteInteger(int32_t(0x00FF00)); // classic green
            // The classic value for no colour is not a red, green and blue triple; it has to
            // become 0, which is fully transparent.
            w.WriteInteger(int32_t(0x1FFFFFFF)); // no colour
        }
        // The column heading is written first and hidden, the row heading second and shown. As the
        // two flags differ, exchanging them would be noticed.
        for (bool zeigen : {false, true}) {
            w.WriteBoolean(zeigen);
            if (neu) {
                TKopfInfo kopf(150.0f);
                kopf.Write(w);
            } else {
                w.WriteInteger(int32_t(kgFest));
                w.WriteInteger(int32_t(7));
                w.WriteInteger(int32_t(150));
                w.WriteBoolean(false);
                w.WriteBoolean(false);
                // Of the three flags the last is the one set; it comes back as TLKurz in the
                // checks.
                w.WriteBoolean(true);
            }
        }
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        if (neu) {
            w.WriteInteger(int64_t(0x80112233u));
            w.WriteFloat(3.5);
        } else {
            // Classic blue is the mirror image of classic red: 0xFF0000 turns into 0xFF0000FF.
            w.WriteInteger(int32_t(0xFF0000)); // classic blue
            w.WriteInteger(int32_t(4));
        }
        if (lv >= 18) {
            w.WriteBoolean(true);
            THandLine(4, 5.0f).Write(w);
        }
        w.WriteInteger(int32_t(9));
        w.WriteInteger(int32_t(5));
        KalenderAltInhalte(w, lv);
        // Only the category with index 2 is shown, so that a list shifted by one entry would be
        // found out.
        for (int i = 0; i < UKategorieAnzahl; ++i) {
            w.WriteBoolean(i == 2);
            for (int32_t v : {0, 6, 6, 6})
                w.WriteInteger(v);
            w.WriteBoolean(false);
            // Both forms stand for the same colour. The classic 0x32CD9A has red 0x9A in its low
            // byte, then green 0xCD and blue 0x32, which gives 0xFF9ACD32.
            if (fv < 13)
                w.WriteInteger(int32_t(0x32CD9A));
            else
                w.WriteInteger(int64_t(0xFF9ACD32u));
        }
        // The separators have no count in front of them, so the number to read follows from the
        // version alone: three at first, a fourth from 6 on and a fifth from 10 on.
        w.WriteString(QStringLiteral(" / "));
        w.WriteString(QStringLiteral(" / "));
        w.WriteString(QStringLiteral(" + "));
        if (lv >= 6)
            w.WriteString(QStringLiteral(" * "));
        if (lv >= 10)
            w.WriteString(QStringLiteral(" # "));
        // These name day settings arrived with layout version 22. For the older cases the reader
        // must pass over them and keep the values of a new field.
        if (lv >= 22) {
            w.WriteInteger(int32_t(ntaMaennlich));
            w.WriteInteger(int32_t(ntrMdannW));
            w.WriteBoolean(true);
            w.WriteInteger(int32_t(2));
        }
        w.WriteInteger(int32_t(mnKurz2));
        w.WriteInteger(int32_t(mfRoem));
        if (neu)
            w.WriteBoolean(true);
        KalenderAltFont(w, fv, QStringLiteral("Monatsschrift"));
        KalenderAltText(w, fv);
        w.WriteInteger(int32_t(tfZahlR));
        KalenderAltFont(w, fv, QStringLiteral("Tagesschrift"));
        KalenderAltText(w, fv);
        w.WriteInteger(int32_t(tnKomplett));
        if (neu)
            w.WriteBoolean(true);
        KalenderAltFont(w, fv, QStringLiteral("Wochentagsschrift"));
        KalenderAltText(w, fv);
        if (neu) {
            w.WriteInteger(int64_t(0x10203040u));
            w.WriteInteger(int64_t(0x50607080u));
        } else {
            // Another special classic value, expected as 0 like the missing grid colour above. The
            // Sunday colour after it is an ordinary one, so both ways of converting are tried side
            // by side.
            w.WriteInteger(int32_t(0x10FFFFFF)); // transparent
            w.WriteInteger(int32_t(0x00FF0000)); // classic blue
        }
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        if (neu) {
            WriteFontStyle(w, TFontStyles {fsBold});
            WriteFontStyle(w, TFontStyles {fsItalic});
            w.WriteBoolean(true);
            w.WriteBoolean(true);
        }
        w.WriteInteger(int32_t(6));
        w.WriteInteger(int32_t(tdEnde));
        // The choice was a simple yes or no before 13. The reader has to turn true into
        // msImmerSechs, which the checks expect for the old versions.
        if (neu)
            w.WriteInteger(int32_t(msNotwendig));
        else
            w.WriteBoolean(true); // always six
        w.WriteBoolean(true);
        if (neu)
            w.WriteInteger(int64_t(0xFF445566u));
        else
            w.WriteInteger(int32_t(0x20000000)); // the default colour: transparent
        w.WriteBoolean(false);
        if (neu)
            w.WriteBoolean(true);
        w.WriteInteger(int32_t(m2sAusgl));
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(m2zMitte));
        // Everything in this block came with layout version 13. Older records end before it, and
        // their fields must keep the constructor's values for all of it.
        if (neu) {
            w.WriteFloat(12.5);
            w.WriteFloat(7.5);
            w.WriteBoolean(true);
            w.WriteBoolean(true);
            TZellFuellung().Write(w);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(int32_t(4));
            w.WriteInteger(int32_t(sbGleichVar));
            w.WriteString(QStringLiteral("KW"));
            w.WriteFloat(1.5);
            w.WriteFloat(2.5);
            TKopfZeile(80.0f).Write(w);
            TTagGitterLinien().Write(w);
            TTagFerienInfo().Write(w);
            // A count of 0 means that no entries follow, so the next list's count comes at once.
            w.WriteInteger(int32_t(0)); // no persons
            w.WriteInteger(int32_t(0)); // no resources
            w.WriteInteger(int32_t(0)); // no notes
            w.WriteInteger(int32_t(0)); // no pictures
            // Seven flags of the half month are stored from 13 on, and an eighth, read as
            // FHM2Immer16, only from 20 on.
            for (int i = 0; i < 7; ++i)
                w.WriteBoolean(true);
            if (lv >= 20)
                w.WriteBoolean(true);
            TFamPlanerInfos().Write(w);
            TKalPlanerInfos kalPla;
            // A month count of 4 marks the planner part as read; it is the last part of the
            // record, so it also confirms the order of all that came before.
            kalPla.FMonate = 4;
            kalPla.Write(w);
        }
        w.WriteInteger(KalenderAltEnde);
    });
}

// Passes one pair of versions to each run. It has no version scope as a member, because the
// versions are known only from the parameter; each test opens its own.
class FeldKalenderAltTest : public ::testing::TestWithParam<KalenderAltCase>
{
};

TEST_P(FeldKalenderAltTest, ValuesAbsentFromTheVersionKeepTheValuesOfANewField)
{
    const auto [lv, fv] = GetParam();
    const TLeseVersionScope scope(lv, fv);
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    ReadFrom(KalenderAltBytes(lv, fv), [&](TReader &r) {
        // Reads the values directly and not through _Read, since the bytes hold no type number.
        feld.ReadFeldKalenderWerte(r);
        EXPECT_EQ(r.ReadInteger(), KalenderAltEnde) << "every value read, no more";
    });
    // Serves as the yardstick for values a version does not store. Comparing with a new field
    // avoids repeating the constructor's numbers here.
    const TFeldKalender neu(nullptr, 0, 0, nullptr);
    const bool ab13 = lv >= 13;
    EXPECT_EQ(feld.DefinedFontInfo().Name(), QStringLiteral("Courier New"));
    if (!ab13) {
        EXPECT_EQ(feld.DefinedFontInfo().Color(), 0xFFFF0000u);
        EXPECT_FLOAT_EQ(feld.DefinedFontInfo().Size(), 12.0f);
        EXPECT_TRUE(feld.DefinedFontInfo().Bold());
    }
    EXPECT_FALSE(feld.UseParentFont());
    EXPECT_EQ(feld.FKalenderType, ktMonateHorz1);
    EXPECT_EQ(feld.FMonatOffset, -14);
    EXPECT_EQ(feld.FAnzMonate, 6);
    EXPECT_TRUE(feld.FKWPraefix);
    // Below 13 the headings' week numbers take the month's font and layout.
    EXPECT_EQ(feld.KWFontInfo().Name(),
              ab13 ? QStringLiteral("KW-Schrift") : QStringLiteral("Monatsschrift"));
    EXPECT_EQ(feld.KWTextInfo().FAlignmentH, StringAlignmentFar);
    EXPECT_FALSE(feld.HGitter().Anzeigen);
    // The new form writes false for both grids, the old form false and true, so the expected flag
    // is the reverse of ab13.
    EXPECT_EQ(feld.VGitter().Anzeigen, !ab13);
    EXPECT_FLOAT_EQ(feld.HGitter().Dicke, ab13 ? 2.5f : 3.0f);
    EXPECT_FLOAT_EQ(feld.VGitter().Dicke, ab13 ? 2.5f : 4.0f);
    EXPECT_EQ(feld.HGitter().Farbe, ab13 ? 0xFF112233u : 0xFF00FF00u);
    // The result is 0 and not an opaque white or black: the special value must not go through the
    // ordinary conversion.
    EXPECT_EQ(feld.VGitter().Farbe, ab13 ? 0xFF112233u : 0u) << "no colour is transparent";
    EXPECT_EQ(feld.HGitter().AlsHandLinie, lv >= 18);
    EXPECT_FALSE(feld.FSpKopf);
    EXPECT_TRUE(feld.FZeKopf);
    EXPECT_FLOAT_EQ(feld.SpKopfInfo().Fest, 150.0f);
    EXPECT_EQ(feld.SpKopfInfo().TLKurz, !ab13);
    EXPECT_FALSE(feld.FRaZeigen);
    EXPECT_FALSE(feld.FRaKomplett);
    EXPECT_EQ(feld.FRaFarbe, ab13 ? 0x80112233u : 0xFF0000FFu);
    EXPECT_FLOAT_EQ(feld.FRaDicke, ab13 ? 3.5f : 4.0f);
    EXPECT_EQ(feld.FRaAlsHandLinie, lv >= 18);
    EXPECT_EQ(feld.RaHandLinie().Segments(), lv >= 18 ? 4 : neu.RaHandLinie().Segments());
    EXPECT_EQ(feld.FHorzEinheiten, 9);
    EXPECT_EQ(feld.FVertEinheiten, 5);
    EXPECT_TRUE(feld.TagInhaltInfos().Items(tiDatum).Anzeigen);
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiDatum).Zelle, QRect(QPoint(1, 1), QPoint(5, 5)));
    EXPECT_TRUE(feld.TagFerienInfos().GetItems(TUKategorie(2)).FAnzeigen);
    EXPECT_EQ(feld.InfoTrenner().FesttageTrenner, QStringLiteral(" + "));
    EXPECT_EQ(feld.InfoTrenner().WTermineTrenner,
              lv >= 6 ? QStringLiteral(" * ") : neu.InfoTrenner().WTermineTrenner);
    EXPECT_EQ(feld.InfoTrenner().ETermineTrenner,
              lv >= 10 ? QStringLiteral(" # ") : neu.InfoTrenner().ETermineTrenner);
    // From here the expected value shows the version limit: 22 for the name day values, with a new
    // field's values for every case below.
    EXPECT_EQ(feld.FNTArten, lv >= 22 ? ntaMaennlich : ntaAlle);
    EXPECT_EQ(feld.FNTReihenfolge, lv >= 22 ? ntrMdannW : ntrWieListe);
    EXPECT_EQ(feld.FNTAlphabetisch, lv >= 22);
    EXPECT_EQ(feld.FNTDieErsten, lv >= 22 ? 2 : 0);
    EXPECT_EQ(feld.FMonatName, mnKurz2);
    EXPECT_EQ(feld.FMonatFormat, mfRoem);
    EXPECT_EQ(feld.FMonatGrossBst, ab13);
    EXPECT_EQ(feld.MonatFontInfo().Name(), QStringLiteral("Monatsschrift"));
    EXPECT_EQ(feld.FTagDaFormat, tfZahlR);
    EXPECT_EQ(feld.TagDaFontInfo().Name(), QStringLiteral("Tagesschrift"));
    EXPECT_EQ(feld.FWoTagName, tnKomplett);
    EXPECT_EQ(feld.FWoTagGrossBst, ab13);
    EXPECT_EQ(feld.WoTagFontInfo().Name(), QStringLiteral("Wochentagsschrift"));
    EXPECT_EQ(feld.FWoTagSaColor, ab13 ? 0x10203040u : 0u);
    EXPECT_EQ(feld.FWoTagSoColor, ab13 ? 0x50607080u : 0xFF0000FFu);
    EXPECT_FALSE(feld.FWoTagSaColorUse);
    EXPECT_FALSE(feld.FWoTagSoColorUse);
    EXPECT_EQ(feld.FWoTagSaStyle, ab13 ? TFontStyles {fsBold} : TFontStyles {});
    // A new field does not use the Sunday style, and records before 13 have no such flag, so it is
    // true only where the record stores it.
    EXPECT_EQ(feld.FWoTagSoStyleUse, ab13);
    EXPECT_EQ(feld.FZeilen, 6);
    EXPECT_EQ(feld.FTageDoppelt, tdEnde);
    EXPECT_EQ(feld.FMB2Spalten, ab13 ? msNotwendig : msImmerSechs);
    EXPECT_TRUE(feld.FNurMonat);
    EXPECT_EQ(feld.FFremdFarbe, ab13 ? 0xFF445566u : 0u);
    EXPECT_FALSE(feld.FImmer31);
    EXPECT_EQ(feld.FDynGroesse, ab13);
    EXPECT_EQ(feld.FM2SUmbruch, m2sAusgl);
    EXPECT_FALSE(feld.FM2SKastenFest);
    EXPECT_FALSE(feld.FM2SZeilenFest);
    EXPECT_EQ(feld.FM2ZAusr, m2zMitte);
    // Steps that came with version 13.
    EXPECT_FLOAT_EQ(feld.SpAbstand(), ab13 ? 12.5f : neu.SpAbstand());
    EXPECT_FLOAT_EQ(feld.ZeAbstand(), ab13 ? 7.5f : neu.ZeAbstand());
    EXPECT_EQ(feld.FDynZeilenHoehe, ab13);
    EXPECT_EQ(feld.FLZFuellen, ab13);
    // Turned round because a new field has this flag on and the new records store false. For an
    // old record the true of the constructor has to survive.
    EXPECT_EQ(feld.FLZFuelleKopf, !ab13);
    EXPECT_EQ(feld.FMH2Immer37, !ab13);
    EXPECT_EQ(feld.FMB1AnzSpalten, ab13 ? 4 : 3);
    EXPECT_EQ(feld.FMB1SpaBreiten, ab13 ? sbGleichVar : sbNotwendig);
    EXPECT_EQ(feld.FMB1KWText, ab13 ? QStringLiteral("KW") : QStringLiteral("Woche"));
    EXPECT_FLOAT_EQ(feld.FMB1KWAbstUnten, ab13 ? 2.5f : 0.0f);
    EXPECT_FLOAT_EQ(feld.MB1KWKopfZeile().Fest, ab13 ? 80.0f : 100.0f);
    EXPECT_EQ(feld.FHMVertikal, ab13);
    EXPECT_EQ(feld.FHM2Ab17, ab13);
    EXPECT_EQ(feld.FHM2Immer16, lv >= 20);
    EXPECT_EQ(feld.KalPlaInfos().FMonate, ab13 ? 4 : neu.KalPlaInfos().FMonate);
    // No version here stores the design values.
    EXPECT_TRUE(feld.FFarbSchema);
    EXPECT_EQ(feld.FDesignart, daBlock_4x4);
    EXPECT_EQ(feld.FDK6u6JahrFont, QStringLiteral("Gautami"));
    // Fills are compared by their written bytes. Square 3 belongs to the range the current format
    // stores, so it shows that no old version is made to read it.
    EXPECT_EQ(Written([&](TWriter &w) { feld.DK5x5EmptyFill(3).Write(w); }),
              Written([&](TWriter &w) { neu.DK5x5EmptyFill(3).Write(w); }));
}

TEST_P(FeldKalenderAltTest, EveryTruncationIsAReadError)
{
    const auto [lv, fv] = GetParam();
    const TLeseVersionScope scope(lv, fv);
    const QByteArray bytes = KalenderAltBytes(lv, fv);
    // The last value is the test's end mark, not part of the record.
    const QByteArray record = bytes.left(bytes.size() - 5);
    // Tries every second length, starting with no bytes at all. A new field is used each time, as
    // in the test of the current form.
    for (qsizetype size = 0; size < record.size(); size += 2) {
        TFeldKalender feld(nullptr, 0, 0, nullptr);
        EXPECT_THROW(
            ReadFrom(record.left(size), [&](TReader &r) { feld.ReadFeldKalenderWerte(r); }),
            EReadError)
            << size;
    }
}

// Below layout version 17 the file version is the layout version; the later layouts are read
// with the last file version before the alignment codes changed.
INSTANTIATE_TEST_SUITE_P(Versions,
                         FeldKalenderAltTest,
                         ::testing::Values(KalenderAltCase {6, 6},
                                           KalenderAltCase {12, 12},
                                           KalenderAltCase {13, 13},
                                           KalenderAltCase {14, 14},
                                           KalenderAltCase {19, 21},
                                           KalenderAltCase {21, 21},
                                           KalenderAltCase {22, 21}));

} // namespace
} // namespace opv

/*
 * Checks that a TFeldText survives its binary record and that a damaged record is refused.
 * EveryValueChanged supplies a field whose values differ from the constructor's; Written turns it
 * into bytes and ReadFrom feeds bytes to a reader and returns how many are left over. Equality is
 * mostly judged by writing the field read and comparing bytes, so a value lost on either side
 * shows up. The second half builds records of older layout versions by hand in OldFormBytes, reads
 * them under the matching TLeseVersionScope and expects unread values to be reset. The reading
 * version must be in force before any read, because the reader chooses its branches by it.
 */
#include "calfields/OPV_FeldText.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "document/Felder.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// A field with every value of its own off the constructor's, and two monthly texts.
std::unique_ptr<TFeldText> EveryValueChanged()
{
    // A value left at its default could be skipped by reader and writer alike without any test
    // here noticing, so a field added to the record needs an entry with a non-default value in
    // this list. Some values also probe the edges of their type: negative and more than yearly
    // offsets, a colour with its top bit set, format characters in the text.
    auto feld = std::make_unique<TFeldText>(nullptr, nullptr, 120, 340);
    feld->SetText(QStringLiteral("Fest %1 %s"));
    feld->FMengenText = QStringLiteral("{\\rtf1 Menge}");
    feld->FTextType = ttMon;
    feld->FFarbschema = false;
    feld->FVarText = vtLandName;
    feld->FKWoOffset = -3;
    feld->FKWoFormat = tfZahlR;
    feld->FKWoText = QStringLiteral("KW ");
    feld->FKWoTextVorKW = true;
    feld->FMonOffset = 14;
    feld->FMonatName = mnKurz2;
    feld->FMonatFormat = mfRoemP;
    feld->FMonatGrossBst = true;
    feld->FJahrRoem = true;
    feld->FJahrNeueZeile = true;
    // The long dash lies outside Latin-1, so a string stored with one Latin-1 byte per character
    // would not come back unchanged.
    feld->FVarTextText = QStringLiteral("{M} {J} — {ZR-}");
    feld->FDatumAuchMonat = true;
    feld->FDatumVornullen = false;
    feld->FFeierAnzahl = 3;
    feld->FFeierWochen = true;
    feld->FFeierTage = false;
    feld->FZeigeOrgEinh = false;
    feld->FSonderTage = false;
    feld->FFestTage = true;
    feld->FFeierZusammen = false;
    feld->FFeierZeile = true;
    feld->FFeierTrenner = QStringLiteral(" | ");
    feld->FFerienAnzahl = 4;
    feld->FFerienWochen = true;
    feld->FFerienMark = false;
    feld->FFerienZeit = false;
    feld->FSZAnzahl = 5;
    feld->FSZWochen = true;
    feld->FSZMarkierung = false;
    feld->FSZSymbol = false;
    feld->FSZBezeichnung = false;
    feld->FSZZeitraum = true;
    feld->FSZTrenner = true;
    feld->FTermAnzahl = 6;
    feld->FTermWochen = true;
    feld->FTermWTermine = false;
    feld->FTermETermine = false;
    feld->FTermWTEinzeln = true;
    feld->FTermWTNeueZ = false;
    feld->FZTermAnzahl = 7;
    feld->FZTermWochen = true;
    feld->FZTermEinzeln = true;
    feld->FZTermZusammen = false;
    feld->FLNAnzahl = 8;
    feld->FLNWochen = true;
    feld->FLNFeierTage = false;
    feld->FLNSonderTage = true;
    feld->FLNUebrige = true;
    feld->FLNFuellung = false;
    feld->FLNFuellBreite = 2.5f;
    feld->FLNFuellRahmen = 0x80FF2040u;
    feld->FLNFuellRDicke = 0.25f;
    feld->FLNText = tlnNurName;
    feld->FLNAnzeige = alnAnzeige;
    // Month indexes count from 0: January is 0 and December 11. January carries its own font,
    // lettering and layout, December only a text on top of what NewMonatsText gives, and the ten
    // months between stay empty, so present and absent months both occur in the record.
    PMonatsText januar = NewMonatsText();
    januar->mtUseParentFont = false;
    januar->mtUseParentSInfo = false;
    januar->mtUseParentTInfo = false;
    januar->mtFontInfo->SetName(QStringLiteral("DejaVu Serif"));
    januar->mtFontInfo->SetColor(0xFF2040A0u);
    januar->mtSchriftInfo->FTextFuellung = tfOhne;
    januar->mtTextInfo->FAlignmentH = StringAlignmentFar;
    januar->mtText = QStringLiteral("Januar-Text");
    // SetMonatsText takes the text over by move; januar must not be used after this line.
    feld->SetMonatsText(0, std::move(januar));
    PMonatsText dezember = NewMonatsText();
    dezember->mtText = QStringLiteral("Dezember\r\nzwei Zeilen");
    feld->SetMonatsText(11, std::move(dezember));
    return feld;
}

class FeldTextStreamTest : public ::testing::Test
{
protected:
    // Sets the reading version to the program's current one for the life of each test, so _Read
    // expects the same form that _Write produces.
    const TLeseVersionScope FScope {ProgLayoutVersion, ProgDateiVersion};
};

TEST_F(FeldTextStreamTest, EveryValueOffItsDefaultReadsBackByteForByte)
{
    const auto source = EveryValueChanged();
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    TFeldText target(nullptr, nullptr, 0, 0);
    // _Write puts the type tag in front of the record, but _Read starts behind it. Whoever reads
    // has to take the tag off first, here directly and in the program through the factory. A
    // result of 0 bytes left shows that _Read consumed the whole record.
    const qint64 left = ReadFrom(bytes, [&](TReader &r) {
        EXPECT_EQ(r.ReadInteger(), 0xFF01);
        target._Read(r);
    });
    EXPECT_EQ(left, 0);
    // Writing the read field again compares the stored values in one step. The single checks below
    // look at the object itself, where an error made the same way by reader and writer would show.
    EXPECT_EQ(Written([&](TWriter &w) { target._Write(w); }), bytes);
    ASSERT_NE(target.GetMonatsText(0), nullptr);
    EXPECT_EQ(target.GetMonatsText(0)->mtFontInfo->Name(), QStringLiteral("DejaVu Serif"));
    // A month without a text must stay null after reading and not turn into an empty text.
    EXPECT_EQ(target.GetMonatsText(1), nullptr);
    // The top bit is set, so this value would come out negative if the colour passed through a
    // signed 32-bit integer on its way.
    EXPECT_EQ(target.FLNFuellRahmen, 0x80FF2040u);
    // Clones and copies are deep: changing the copy leaves the source's monthly texts alone.
    TFeldText clone(target, TFeldBasis::ckClone);
    EXPECT_EQ(Written([&](TWriter &w) { clone._Write(w); }), bytes);
    clone.GetMonatsText(0)->mtText = QStringLiteral("anders");
    EXPECT_EQ(target.GetMonatsText(0)->mtText, QStringLiteral("Januar-Text"));
    TFeldText kopie(nullptr, nullptr, 0, 0);
    kopie.CopyValues(target);
    EXPECT_EQ(Written([&](TWriter &w) { kopie._Write(w); }), bytes);
}

TEST_F(FeldTextStreamTest, TheFactoryMakesTextFieldsFromTheirTag)
{
    // The factory finds the class by its tag, so the registration has to come before CreateFeld.
    RegisterFeldText();
    TFelder felder(nullptr);
    const auto source = EveryValueChanged();
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    std::unique_ptr<TFeldBasis> feld;
    ReadFrom(bytes, [&](TReader &r) {
        // CreateFeld receives the tag just read and returns an object of the matching class; its
        // virtual _Read then continues at the byte behind the tag. Reading the tag a second time
        // would shift the rest of the record.
        feld = felder.CreateFeld(r.ReadInteger());
        feld->_Read(r);
    });
    ASSERT_NE(dynamic_cast<TFeldText *>(feld.get()), nullptr);
    EXPECT_EQ(feld->GetTypeName(), QStringLiteral("Textfeld"));
    EXPECT_EQ(Written([&](TWriter &w) { feld->_Write(w); }), bytes);
    // The last two arguments are an offset from the original's position, not a new position, as
    // the check on PosX shows.
    const auto kopie = felder.CopyFeld(feld.get(), 10, 20);
    EXPECT_FLOAT_EQ(kopie->PosX(), feld->PosX() + 10);
}

TEST_F(FeldTextStreamTest, EveryTruncationIsAReadError)
{
    const auto source = EveryValueChanged();
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    // Cuts the record at each length from 0 to one byte short of complete. Length 0 already fails
    // at the tag, longer pieces fail inside _Read. The full length is left out because it reads
    // without error.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        TFeldText target(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadFrom(bytes.left(size),
                              [&](TReader &r) {
                                  r.ReadInteger();
                                  target._Read(r);
                              }),
                     EReadError)
            << size;
    }
}

// A flipped byte either still forms a record or raises the read error; nothing else escapes
// and nothing reads outside the bytes (checked under the sanitizers).
TEST_F(FeldTextStreamTest, FlippedBytesGiveTheReadErrorOrAField)
{
    const auto source = EveryValueChanged();
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    int errors = 0;
    // Starts at the second byte, so the first byte of the tag stays intact. The exclusive-or with
    // 0xFF inverts all eight bits of one byte per round, and each round works on a fresh copy, so
    // damages do not add up.
    for (qsizetype at = 1; at < bytes.size(); ++at) {
        QByteArray damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0xFF);
        TFeldText target(nullptr, nullptr, 0, 0);
        try {
            ReadFrom(damaged, [&](TReader &r) {
                r.ReadInteger();
                target._Read(r);
            });
        } catch (const EReadError &) {
            ++errors;
        }
    }
    // Many flips merely change a number or a letter and still give a readable field, so the test
    // asks for at least one error and not for a fixed count.
    EXPECT_GT(errors, 0);
}

TEST_F(FeldTextStreamTest, OutOfRangeKindsAndColoursAreReadErrors)
{
    // The values after the text base, each replaced by an impossible one in turn.
    const auto werte = [](int which) {
        // Each number from 0 to 9 spoils exactly one value; -1 matches none of the comparisons and
        // gives the intact record. The order and type of the writes must follow ReadFeldTextWerte
        // for the current version, otherwise the errors expected below would come from a shifted
        // record and not from the spoiled value.
        return Written([which](TWriter &w) {
            w.WriteInteger(which == 0 ? 4 : 1); // text kind
            // Twelve flags, one per month, each saying that no monthly text follows.
            for (int i = 0; i < 12; ++i)
                w.WriteBoolean(false);
            w.WriteInteger(which == 1 ? 11 : 0); // variable kind
            w.WriteInteger(0);
            w.WriteInteger(which == 2 ? 3 : 0); // week format
            w.WriteString(QStringLiteral(". Woche"));
            w.WriteBoolean(false);
            w.WriteInteger(0);
            // The lower bound is tried here with -1, while the other kinds go past their upper
            // end.
            w.WriteInteger(which == 3 ? -1 : 0); // name length
            w.WriteInteger(which == 4 ? 7 : 0); // month format
            for (int i = 0; i < 3; ++i)
                w.WriteBoolean(false);
            w.WriteString(QString());
            w.WriteInteger(1);
            // Nine flags in a row: weeks instead of months, public holidays, regional unit,
            // special days, festivals, then date with month, leading zero, joined entries and one
            // entry per line.
            for (int i = 0; i < 9; ++i)
                w.WriteBoolean(true);
            w.WriteString(QStringLiteral(" • "));
            w.WriteInteger(1);
            for (int i = 0; i < 3; ++i)
                w.WriteBoolean(true);
            w.WriteString(QString());
            w.WriteInteger(1);
            for (int i = 0; i < 6; ++i)
                w.WriteBoolean(true);
            w.WriteInteger(1);
            for (int i = 0; i < 5; ++i)
                w.WriteBoolean(true);
            w.WriteInteger(1);
            for (int i = 0; i < 3; ++i)
                w.WriteBoolean(true);
            w.WriteInteger(1);
            for (int i = 0; i < 5; ++i)
                w.WriteBoolean(true);
            // NaN and infinity are proper floating-point values to the stream, so the refusal has
            // to come from a check of the value after it was read.
            w.WriteFloat(which == 5 ? std::nan("") : 1.0);
            // Colours are written as 64-bit integers because 0xFF000000 does not fit a signed
            // 32-bit one. The value -1 then lies outside the unsigned 32-bit range and must be
            // refused, not wrapped to 0xFFFFFFFF.
            w.WriteInteger(which == 6 ? int64_t(-1) : int64_t(0xFF000000u));
            w.WriteFloat(which == 7 ? double(INFINITY) : 1.0);
            w.WriteInteger(which == 8 ? 4 : 0); // legend form
            w.WriteInteger(which == 9 ? 3 : 0); // legend choice
            w.WriteBoolean(true);
        });
    };
    {
        TFeldText feld(nullptr, nullptr, 0, 0);
        // The counterpart to the loop below: with nothing spoiled the same record reads to its
        // last byte. Without this, a wrongly built record would let the ten error cases pass for
        // the wrong reason.
        EXPECT_EQ(ReadFrom(werte(-1), [&](TReader &r) { feld.ReadFeldTextWerte(r); }), 0);
    }
    for (int which = 0; which <= 9; ++which) {
        TFeldText feld(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadFrom(werte(which), [&](TReader &r) { feld.ReadFeldTextWerte(r); }),
                     EReadError)
            << which;
    }
}

// The values of older layouts, written value by value as each version stored them; what a version
// did not store takes the constructor's value (or the value the reader gives such files).
struct OldFormCase
{
    // The layout version whose stored form is written and read.
    int32_t lv;
};

class FeldTextOldFormTest : public ::testing::TestWithParam<OldFormCase>
{
};

// Writes the values as layout version lv stored them, followed by a sentinel. Each condition on lv
// marks the version in which a value entered the record, so the conditions must mirror those of
// the reader. Version 13, for example, stores the week values (lv > 12) but no week switches for
// the lists (lv > 13).
QByteArray OldFormBytes(int32_t lv, int32_t sentinel)
{
    return Written([lv, sentinel](TWriter &w) {
        if (lv > 6) {
            w.WriteInteger(int32_t(ttMon));
            // Monthly texts in the current forms of font, lettering and layout; older versions
            // store none here, their forms are those of the text rendering's own readers.
            w.WriteBoolean(false);
            // February alone has a text, and only from version 23. With lv = 22 this writes false
            // and the block below is skipped, leaving twelve plain false flags.
            w.WriteBoolean(lv > 22); // February
            if (lv > 22) {
                // The three flags for taking font, lettering and layout from the parent stand
                // before the data. The first two are read back below as false for the font and
                // true for the lettering. All three parts are written whatever the flags say.
                w.WriteBoolean(false);
                w.WriteBoolean(true);
                w.WriteBoolean(false);
                TFontInfo font;
                font.SetName(QStringLiteral("Times New Roman"));
                font.SetSize(14);
                font.SetColor(0xFFFF0000u);
                font.SetBold(true);
                font.Write(w);
                TSchriftInfo().Write(w);
                w.WriteString(QStringLiteral("Februar"));
                TTextInfo().Write(w);
            }
            for (int i = 2; i < 12; ++i)
                w.WriteBoolean(false);
        } else {
            // Up to version 6 a single flag stands where later versions store the text kind; true
            // has to be read as ttVar.
            w.WriteBoolean(true); // variable
        }
        w.WriteInteger(int32_t(vtFerien));
        if (lv > 12) {
            w.WriteInteger(2);
            w.WriteInteger(int32_t(tfZahl0));
            w.WriteString(QStringLiteral(" KW"));
            w.WriteBoolean(true);
        }
        w.WriteInteger(-2);
        w.WriteInteger(int32_t(mnKurz3));
        w.WriteInteger(int32_t(mfZahl0P));
        if (lv > 12)
            w.WriteBoolean(true);
        w.WriteBoolean(true); // Roman year
        if (lv > 20)
            w.WriteBoolean(true);
        if (lv > 12)
            w.WriteString(QStringLiteral("{M}"));
        w.WriteInteger(2); // holiday count
        if (lv > 13)
            w.WriteBoolean(true);
        w.WriteBoolean(false); // public holidays
        if (lv >= 22)
            w.WriteBoolean(true);
        w.WriteBoolean(false); // special days
        w.WriteBoolean(true); // festivals
        // Version 14 replaced one flag by four. The old flag has the opposite sense: the false
        // written here must be read as FDatumAuchMonat = true, the same result the first true of
        // the newer branch gives.
        if (lv < 14) {
            w.WriteBoolean(false); // stored negated: dates with the month
        } else {
            w.WriteBoolean(true);
            w.WriteBoolean(false);
            w.WriteBoolean(true);
            w.WriteBoolean(true);
            if (lv > 21)
                w.WriteString(QStringLiteral(" / "));
        }
        w.WriteInteger(3); // school holiday count
        if (lv > 13)
            w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        if (lv > 7) {
            w.WriteString(QStringLiteral("{\\rtf1}"));
            w.WriteInteger(4);
            if (lv > 13)
                w.WriteBoolean(true);
            // Gives true, false, true, false, true. The second belongs to FSZSymbol, which the
            // test expects to be false; two neighbouring flags swapped by the reader would
            // therefore show.
            for (int i = 0; i < 5; ++i)
                w.WriteBoolean(i % 2 == 0);
        }
        if (lv > 9) {
            w.WriteInteger(5);
            if (lv > 13)
                w.WriteBoolean(true);
            for (bool b : {false, false, true, false})
                w.WriteBoolean(b);
        }
        if (lv > 13) {
            w.WriteInteger(6);
            for (bool b : {true, true, false})
                w.WriteBoolean(b);
        }
        if (lv > 21) {
            w.WriteInteger(7);
            for (bool b : {true, false, true, true, false})
                w.WriteBoolean(b);
            w.WriteFloat(1.5);
            w.WriteInteger(int64_t(0xFF00FF00u));
            w.WriteFloat(2.0);
            w.WriteInteger(int32_t(tlnNurAbk));
            w.WriteInteger(int32_t(alnAlle));
            if (lv > 22)
                w.WriteBoolean(false);
        }
        // Not part of the record. If the reader takes a value too many or too few for this
        // version, the next integer read is not the sentinel.
        w.WriteInteger(sentinel);
    });
}

TEST_P(FeldTextOldFormTest, ValuesAbsentFromTheVersionTakeTheirDefaults)
{
    const int32_t lv = GetParam().lv;
    const int32_t sentinel = 0x5A5A5A;
    // From 23 on the monthly texts are in the current forms of the text rendering.
    const TLeseVersionScope scope(lv, lv > 22 ? ProgDateiVersion : 0);
    TFeldText feld(nullptr, nullptr, 0, 0);
    const auto source = EveryValueChanged(); // every value that is not read must be reset
    // Starts from a field full of foreign values. In version 12, for example, no week offset is
    // stored, so the -3 copied here has to give way to the constructor's value; on a fresh field a
    // forgotten reset would stay unnoticed.
    feld.CopyValues(*source);
    ReadFrom(OldFormBytes(lv, sentinel), [&](TReader &r) {
        feld.ReadFeldTextWerte(r);
        EXPECT_EQ(r.ReadInteger(), sentinel) << "every value read, no more";
    });
    // An untouched field serves as the source of the defaults, so the expectations below follow a
    // change in the constructor by themselves.
    const TFeldText neu(nullptr, nullptr, 0, 0);
    if (lv > 22) {
        ASSERT_NE(feld.GetMonatsText(1), nullptr);
        EXPECT_EQ(feld.GetMonatsText(1)->mtText, QStringLiteral("Februar"));
        EXPECT_EQ(feld.GetMonatsText(1)->mtFontInfo->Name(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(feld.GetMonatsText(1)->mtFontInfo->Color(), 0xFFFF0000u);
        EXPECT_TRUE(feld.GetMonatsText(1)->mtFontInfo->Bold());
        EXPECT_FALSE(feld.GetMonatsText(1)->mtUseParentFont);
        EXPECT_TRUE(feld.GetMonatsText(1)->mtUseParentSInfo);
    } else {
        EXPECT_EQ(feld.GetMonatsText(1), nullptr);
    }
    EXPECT_EQ(feld.FTextType, lv > 6 ? ttMon : ttVar);
    // The copied field had a January text, so null here shows that reading discards the monthly
    // texts already held.
    EXPECT_EQ(feld.GetMonatsText(0), nullptr);
    EXPECT_EQ(feld.FVarText, vtFerien);
    EXPECT_EQ(feld.FKWoOffset, lv > 12 ? 2 : neu.FKWoOffset);
    EXPECT_EQ(feld.FKWoFormat, lv > 12 ? tfZahl0 : neu.FKWoFormat);
    EXPECT_EQ(feld.FKWoText, lv > 12 ? QStringLiteral(" KW") : neu.FKWoText);
    EXPECT_EQ(feld.FKWoTextVorKW, lv > 12);
    EXPECT_EQ(feld.FMonOffset, -2);
    EXPECT_EQ(feld.FMonatName, mnKurz3);
    EXPECT_EQ(feld.FMonatFormat, mfZahl0P);
    EXPECT_EQ(feld.FMonatGrossBst, lv > 12);
    EXPECT_TRUE(feld.FJahrRoem);
    EXPECT_EQ(feld.FJahrNeueZeile, lv > 20);
    EXPECT_EQ(feld.FVarTextText, lv > 12 ? QStringLiteral("{M}") : QString());
    EXPECT_EQ(feld.FFeierAnzahl, 2);
    EXPECT_EQ(feld.FFeierWochen, lv > 13);
    EXPECT_FALSE(feld.FFeierTage);
    // Version 21 and earlier do not store this switch. The reader gives false for them and not the
    // constructor's value, which is why neu is not used here.
    EXPECT_EQ(feld.FZeigeOrgEinh, lv >= 22) << "set false below 22";
    EXPECT_FALSE(feld.FSonderTage);
    EXPECT_TRUE(feld.FFestTage);
    EXPECT_TRUE(feld.FDatumAuchMonat) << "below 14 the negation of the stored value";
    // From version 14 on the stored value is false. Before that nothing is stored and the result
    // is true, although the copied field held false.
    EXPECT_EQ(feld.FDatumVornullen, lv < 14);
    EXPECT_EQ(feld.FFeierZusammen, lv >= 14);
    EXPECT_EQ(feld.FFeierZeile, lv >= 14);
    EXPECT_EQ(feld.FFeierTrenner, lv > 21 ? QStringLiteral(" / ") : QStringLiteral(" • "));
    EXPECT_EQ(feld.FFerienAnzahl, 3);
    EXPECT_EQ(feld.FFerienWochen, lv > 13);
    EXPECT_FALSE(feld.FFerienMark);
    EXPECT_FALSE(feld.FFerienZeit);
    EXPECT_EQ(feld.FMengenText, lv > 7 ? QStringLiteral("{\\rtf1}") : QString());
    EXPECT_EQ(feld.FSZAnzahl, lv > 7 ? 4 : neu.FSZAnzahl);
    EXPECT_EQ(feld.FSZWochen, lv > 13);
    EXPECT_EQ(feld.FSZSymbol, lv > 7 ? false : neu.FSZSymbol);
    EXPECT_EQ(feld.FTermAnzahl, lv > 9 ? 5 : neu.FTermAnzahl);
    EXPECT_EQ(feld.FTermWTermine, lv > 9 ? false : neu.FTermWTermine);
    EXPECT_EQ(feld.FTermWTEinzeln, lv > 9);
    EXPECT_EQ(feld.FZTermAnzahl, lv > 13 ? 6 : neu.FZTermAnzahl);
    EXPECT_EQ(feld.FZTermZusammen, lv > 13 ? false : neu.FZTermZusammen);
    EXPECT_EQ(feld.FLNAnzahl, lv > 21 ? 7 : neu.FLNAnzahl);
    EXPECT_EQ(feld.FLNFuellung, lv > 21 ? false : neu.FLNFuellung);
    EXPECT_FLOAT_EQ(feld.FLNFuellBreite, lv > 21 ? 1.5f : neu.FLNFuellBreite);
    EXPECT_EQ(feld.FLNFuellRahmen, lv > 21 ? 0xFF00FF00u : neu.FLNFuellRahmen);
    EXPECT_EQ(feld.FLNText, lv > 21 ? tlnNurAbk : neu.FLNText);
    EXPECT_EQ(feld.FLNAnzeige, lv > 21 ? alnAlle : neu.FLNAnzeige);
    EXPECT_EQ(feld.FFarbschema, lv > 22 ? false : true);
}

TEST_P(FeldTextOldFormTest, EveryTruncationIsAReadError)
{
    const int32_t lv = GetParam().lv;
    const QByteArray bytes = OldFormBytes(lv, 0);
    const TLeseVersionScope scope(lv, lv > 22 ? ProgDateiVersion : 0);
    // The last value is the sentinel of the test, not part of the record.
    const QByteArray record = bytes.left(bytes.size() - 2);
    for (qsizetype size = 0; size < record.size(); ++size) {
        TFeldText feld(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadFrom(record.left(size), [&](TReader &r) { feld.ReadFeldTextWerte(r); }),
                     EReadError)
            << size;
    }
}

// The versions lie on both sides of each condition in OldFormBytes: 6 and 7 for lv > 6, 7 and 9
// for lv > 7, 9 and 12 for lv > 9, 12 and 13, 13 and 14, 14 and 21 for lv > 20, 21 and 22, 22 and
// 23. A new condition needs a pair of its own.
INSTANTIATE_TEST_SUITE_P(Versions,
                         FeldTextOldFormTest,
                         ::testing::Values(OldFormCase {6},
                                           OldFormCase {7},
                                           OldFormCase {9},
                                           OldFormCase {12},
                                           OldFormCase {13},
                                           OldFormCase {14},
                                           OldFormCase {21},
                                           OldFormCase {22},
                                           OldFormCase {23}));

} // namespace
} // namespace opv

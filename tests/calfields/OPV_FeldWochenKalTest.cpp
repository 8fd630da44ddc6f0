/*
 * Checks that a week calendar field survives writing, reading, cloning and copying, that records
 * of older layouts and damaged records are handled, and that its time scale and labels come out
 * right. The stream tests share one field filled with unusual values. Its bytes come from two
 * sides: the field's own writer, and a hand-kept writer in this test that can also produce older
 * layouts. Comparing bytes stands in for comparing members one by one. The reader takes its layout
 * and file version from a scope object and not from the bytes, so that scope must be in place
 * before anything is read. The remaining tests need no stream versions and call the field or the
 * free helper functions directly.
 */
#include "calfields/OPV_FeldWochenKal.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "document/Felder.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// A week calendar with every value of its own off the constructor's.
std::unique_ptr<TFeldWochenKal> WochenKalAllesGeaendert()
{
    // The round-trip test builds its plain comparison field with the same 50 and 60, so a
    // difference in bytes comes from the assignments below and not from these arguments.
    auto f = std::make_unique<TFeldWochenKal>(nullptr, nullptr, 50, 60);
    f->DefinedFontInfo().SetName(QStringLiteral("DejaVu Sans"));
    f->SetUseParentFont(false);
    f->FKalenderType = wktHWocheVert;
    f->FWochenOffset = -7;
    f->FKWPraefix = true;
    f->FSaSoZusammen = true;
    // Neighbouring numbers are kept different, here 3 and 4, so that a reader or writer that swaps
    // two of them changes the bytes.
    f->FSaSoDatOZeilen = 3;
    f->FSaSoDatUZeilen = 4;
    f->FZeigeDatOZeile = false;
    f->FDatOAbstand = 1.5f;
    f->FDatOZeile.Fest = 123;
    f->FDatOInhalte.FKWAnzWoTag = 2;
    // The 2 must stay different from the 4 that the hand-kept writer puts into the older name-day
    // block; otherwise the test of older layouts could not tell which of the two was read.
    f->FDatOInhalte.FNTDieErsten = 2;
    f->FZeigeDatUZeile = true;
    f->FDatUAbstand = 2.5f;
    f->FDatUZeile.FesteGroesse = false;
    f->FDatUInhalte.FTagDaFormat = tfZahl0;
    f->FWoHaelfte1 = false;
    f->FZweiSpalten = true;
    f->FSaSoIn2Zeilen = true;
    f->FSaSoHorizontal = true;
    f->FSaSoGleichHoch = false;
    f->FVert2Spalten = wvs3Zeilen;
    f->FLeeresFeldOben = true;
    f->FWoSpaAbstand = 7;
    f->FWoSpaTrLinie.Anzeigen = false;
    f->FNurDatumsfeld = false;
    f->FDatLinksRechts = true;
    f->FDatLSpalte1 = false;
    f->FDatLSpalte2 = false;
    f->FDatLAbstand = 3;
    f->FDatLSpalte.Relativ = 12;
    f->FDatLInhalte.FMonatGrossBst = true;
    f->FDatRSpalte1 = true;
    f->FDatRSpalte2 = true;
    f->FDatRAbstand = 4;
    f->FDatRSpalte.Fest = 77;
    f->FDatRInhalte.FWoTagGrossBst = true;
    f->FGitterLinien.Anzeigen = true;
    f->FVertHalbeWo = whw3Zeilen;
    f->FOhneLeereZelle = true;
    f->FTagUhrzeiten = false;
    // The alternating pattern makes a shift by one place visible, since each flag would then land
    // on its opposite.
    f->FTagUZZeigen = {true, false, true, false, true, false, true};
    f->FTagUZBreite = false;
    f->FTagUZFest = 88;
    f->FTagUZRelativ = 9;
    f->FTagUZFormat = uzfSt0MinN;
    f->FTagUZFontInfo.SetSize(7);
    f->FTagUZFontInfo.SetUseSize(true);
    f->FTagUZHorzAusr = StringAlignmentFar;
    f->FTagUZVertAusr = StringAlignmentNear;
    f->FTagUZVon = 6;
    f->FTagUZBis = 21;
    f->FTagUZSchritt = uzs3Stunden;
    f->FTagZS2Zeiten = true;
    f->FTagZeilenOben = 2;
    // Layout 14 lacks this value and is expected to give 5, so the 9 here must not be 5; otherwise
    // a read value and a default would look alike.
    f->FTagZeilenMitte = 9;
    f->FTagZeilenUnten = 3;
    f->FTagLinien.Dicke = 3;
    f->FTagSpalten = 6;
    f->FTagSpaLinien.Anzeigen = true;
    f->FTagHLNichtSa = true;
    f->FTagHLNichtSo = true;
    f->FTagHLLeerFeld = true;
    f->FTagVLNichtSa = true;
    f->FTagVLNichtSo = true;
    f->FTagVLLeerFeld = true;
    f->FETermineZeigen = true;
    f->FETerminFont.SetColor(0xFF102030u);
    f->FWTermineZeigen = false;
    f->FWTerminFont.SetItalic(false);
    f->FTermMarkDauer = false;
    f->FTermGTDrehen = false;
    f->FTermGTPfeile = false;
    f->HGitter().Dicke = 4;
    f->VGitter().Farbe = 0xFF00FF00u;
    f->FRaZeigen = false;
    f->FRaFarbe = 0x80405060u;
    f->FRaDicke = 5;
    f->InfoTrenner().FesttageTrenner = QStringLiteral(" / ");
    f->SetSpAbstand(6);
    f->SetZeAbstand(8);
    return f;
}

// The field's own values in the form of a layout version, written value by value in the order
// of the stored record, independently of the field's writer. Current sub-records are used where
// the version reads them in their current form.
QByteArray WochenKalWerteAlt(const TFeldWochenKal &f, int lv)
{
    // The layout number decides both how many values are written and in which form. A new stored
    // value needs its own condition on lv here, at the same place in the order as in the field's
    // writer, or the byte comparison at the current layout fails.
    return Written([&](TWriter &w) {
        const auto zellInhalte = [&](const TZellInhalte &z) {
            w.WriteInteger(z.FHorzEinheiten);
            w.WriteInteger(z.FVertEinheiten);
            z.GitterLinien().Write(w);
            // Layouts below 14 hold 17 content entries, 14 to 21 hold 18, and 22 onwards hold the
            // full number. No count is stored in front of them, so a wrong limit would shift
            // everything that follows.
            const int eintraege = lv < 14 ? 17 : (lv < 22 ? 18 : WKInhaltAnzahl);
            for (int i = 0; i < eintraege; ++i)
                z.InhaltInfos()[TWKInhalt(i)].Write(w);
            z.FerienInfos().Write(w);
            z.SchulFerien().Write(w);
            w.WriteBoolean(z.FTageBisJahresEnde);
            w.WriteInteger(z.FKWFormat);
            w.WriteInteger(z.FKWAnzWoTag);
            w.WriteInteger(z.FMonatName);
            w.WriteInteger(z.FMonatFormat);
            w.WriteBoolean(z.FMonatGrossBst);
            w.WriteInteger(z.FTagDaFormat);
            w.WriteBoolean(z.FTagDaMonat);
            w.WriteInteger(z.FWoTagName);
            w.WriteBoolean(z.FWoTagGrossBst);
            // From layout 23 each of the four date contents carries its own name-day selection.
            // Older layouts store a single one near the end of the record, in this same order of
            // four values.
            if (lv >= 23) {
                w.WriteInteger(z.FNTArten);
                w.WriteInteger(z.FNTReihenfolge);
                w.WriteBoolean(z.FNTAlphabetisch);
                w.WriteInteger(z.FNTDieErsten);
            }
        };
        // Below layout 18 a line is just three values: shown, thickness and colour. This helper
        // serves the day lines and the horizontal and vertical grid; the other lines are written
        // through their own Write at each layout.
        const auto linien = [&](const TLinienInfo &l) {
            if (lv >= 18) {
                l.Write(w);
                return;
            }
            w.WriteBoolean(l.Anzeigen);
            w.WriteFloat(l.Dicke);
            w.WriteInteger(int64_t(l.Farbe));
        };
        f.DefinedFontInfo().Write(w);
        w.WriteBoolean(f.UseParentFont());
        w.WriteInteger(f.FKalenderType);
        w.WriteInteger(f.FWochenOffset);
        w.WriteBoolean(f.FKWPraefix);
        w.WriteBoolean(f.FSaSoZusammen);
        w.WriteInteger(f.FSaSoDatOZeilen);
        w.WriteInteger(f.FSaSoDatUZeilen);
        w.WriteBoolean(f.FZeigeDatOZeile);
        w.WriteFloat(f.FDatOAbstand);
        f.FDatOZeile.Write(w);
        zellInhalte(f.FDatOInhalte);
        w.WriteBoolean(f.FZeigeDatUZeile);
        w.WriteFloat(f.FDatUAbstand);
        f.FDatUZeile.Write(w);
        zellInhalte(f.FDatUInhalte);
        w.WriteBoolean(f.FWoHaelfte1);
        w.WriteBoolean(f.FZweiSpalten);
        w.WriteBoolean(f.FSaSoIn2Zeilen);
        w.WriteBoolean(f.FSaSoHorizontal);
        w.WriteBoolean(f.FSaSoGleichHoch);
        w.WriteInteger(f.FVert2Spalten);
        w.WriteBoolean(f.FLeeresFeldOben);
        w.WriteFloat(f.FWoSpaAbstand);
        f.FWoSpaTrLinie.Write(w);
        w.WriteBoolean(f.FNurDatumsfeld);
        w.WriteBoolean(f.FDatLinksRechts);
        w.WriteBoolean(f.FDatLSpalte1);
        w.WriteBoolean(f.FDatLSpalte2);
        w.WriteFloat(f.FDatLAbstand);
        f.FDatLSpalte.Write(w);
        zellInhalte(f.FDatLInhalte);
        w.WriteBoolean(f.FDatRSpalte1);
        w.WriteBoolean(f.FDatRSpalte2);
        w.WriteFloat(f.FDatRAbstand);
        f.FDatRSpalte.Write(w);
        zellInhalte(f.FDatRInhalte);
        f.FGitterLinien.Write(w);
        w.WriteInteger(f.FVertHalbeWo);
        w.WriteBoolean(f.FOhneLeereZelle);
        w.WriteBoolean(f.FTagUhrzeiten);
        // The seven flags follow one another without a count, so the reader has to know their
        // number.
        for (bool wert : f.FTagUZZeigen)
            w.WriteBoolean(wert);
        w.WriteBoolean(f.FTagUZBreite);
        w.WriteFloat(f.FTagUZFest);
        w.WriteFloat(f.FTagUZRelativ);
        w.WriteInteger(f.FTagUZFormat);
        f.FTagUZFontInfo.Write(w);
        w.WriteInteger(f.FTagUZHorzAusr);
        w.WriteInteger(f.FTagUZVertAusr);
        w.WriteInteger(f.FTagUZVon);
        w.WriteInteger(f.FTagUZBis);
        w.WriteInteger(f.FTagUZSchritt);
        w.WriteBoolean(f.FTagZS2Zeiten);
        w.WriteInteger(f.FTagZeilenOben);
        // Layout 14 has nothing at this place, and the next value is FTagZeilenUnten. A reader
        // that still expected a middle value would take the 3 meant for the lower one, and all
        // later values would slip by one.
        if (lv >= 15)
            w.WriteInteger(f.FTagZeilenMitte);
        w.WriteInteger(f.FTagZeilenUnten);
        linien(f.FTagLinien);
        w.WriteInteger(f.FTagSpalten);
        f.FTagSpaLinien.Write(w);
        // The order is that of the record: three flags for FTagHL, three for FTagVL, then the flag
        // that stands directly before its font.
        for (bool wert : {f.FTagHLNichtSa, f.FTagHLNichtSo, f.FTagHLLeerFeld, f.FTagVLNichtSa,
                          f.FTagVLNichtSo, f.FTagVLLeerFeld, f.FETermineZeigen})
            w.WriteBoolean(wert);
        f.FETerminFont.Write(w);
        w.WriteBoolean(f.FWTermineZeigen);
        f.FWTerminFont.Write(w);
        w.WriteBoolean(f.FTermMarkDauer);
        w.WriteBoolean(f.FTermGTDrehen);
        w.WriteBoolean(f.FTermGTPfeile);
        linien(f.HGitter());
        linien(f.VGitter());
        w.WriteBoolean(f.FRaZeigen);
        // Widening to 64 bits keeps an unsigned colour positive: 0x80405060 has its top bit set
        // and goes out as 2151698528, not as a negative 32-bit number.
        w.WriteInteger(int64_t(f.FRaFarbe));
        w.WriteFloat(f.FRaDicke);
        f.InfoTrenner().Write(w);
        if (lv < 23) {
            // The one name-day selection of older layouts.
            w.WriteInteger(int32_t(ntaMaennlich));
            // These values are fixed here and not taken from f, so the test can recognise them
            // after reading as having come from this block.
            w.WriteInteger(int32_t(ntrWdannM));
            w.WriteBoolean(true);
            w.WriteInteger(4);
        }
        w.WriteFloat(f.SpAbstand());
        w.WriteFloat(f.ZeAbstand());
    });
}

class FeldWochenKalStreamTest : public ::testing::Test
{
protected:
    // Sets the current versions for the length of each test. A test that needs older ones opens a
    // further scope in an inner block.
    const TLeseVersionScope FScope {ProgLayoutVersion, ProgDateiVersion};
};

TEST_F(FeldWochenKalStreamTest, EveryValueOffItsDefaultReadsBackByteForByte)
{
    // Must come before CreateFeld, which is given only the type number from the stream and has to
    // find the matching class by it.
    RegisterFeldWochenKal();
    const auto source = WochenKalAllesGeaendert();
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    const TFeldWochenKal neu(nullptr, nullptr, 50, 60);
    // Guards the test itself: if the source equalled a new field, a reader that assigned nothing
    // would still pass the comparisons below.
    ASSERT_NE(bytes, Written([&](TWriter &w) { neu._Write(w); }));
    // The record holds the values in the order and form the value-by-value writer gives.
    EXPECT_TRUE(bytes.endsWith(WochenKalWerteAlt(*source, ProgLayoutVersion)));

    TFelder felder(nullptr);
    std::unique_ptr<TFeldBasis> feld;
    EXPECT_EQ(ReadFrom(bytes,
                       [&](TReader &r) {
                           // The type number leads the record and is consumed here, because the
                           // object that will read the rest does not exist before it is known.
                           // _Read therefore starts behind it.
                           feld = felder.CreateFeld(r.ReadInteger());
                           feld->_Read(r);
                       }),
              0);
    ASSERT_NE(dynamic_cast<TFeldWochenKal *>(feld.get()), nullptr);
    EXPECT_EQ(feld->GetTypeName(), QStringLiteral("Wochenkalenderfeld"));
    EXPECT_EQ(Written([&](TWriter &w) { feld->_Write(w); }), bytes);
    // The clone constructor and CopyValues have to carry over each written value as well; a member
    // forgotten in either shows up as a difference in bytes.
    TFeldWochenKal clone(*source, TFeldBasis::ckClone);
    EXPECT_EQ(Written([&](TWriter &w) { clone._Write(w); }), bytes);
    TFeldWochenKal kopie(nullptr, nullptr, 50, 60);
    kopie.CopyValues(*source);
    EXPECT_EQ(Written([&](TWriter &w) { kopie._Write(w); }), bytes);
}

TEST_F(FeldWochenKalStreamTest, OlderLayoutsGiveTheDefaultsOfWhatTheyLack)
{
    const auto source = WochenKalAllesGeaendert();
    struct Fall
    {
        int lv;
        int32_t mitte;
        TNTArten arten;
    };
    // The layouts sit on both sides of a change: 14 and 15 for the middle lines, 22 and 23 for the
    // name-day selection. At 14 the middle value falls back to 5, from 15 the stored 9 arrives. At
    // 23 the source's own selection is read, and since the source never sets FNTArten, that is the
    // constructor's ntaAlle.
    for (const Fall &fall : {Fall {14, 5, ntaMaennlich}, Fall {15, 9, ntaMaennlich},
                             Fall {22, 9, ntaMaennlich}, Fall {23, 9, ntaAlle}}) {
        const TLeseVersionScope scope(fall.lv, ProgDateiVersion);
        const QByteArray bytes = WochenKalWerteAlt(*source, fall.lv);
        TFeldWochenKal target(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { target.ReadWochenKalWerte(r); }), 0) << fall.lv;
        EXPECT_EQ(target.FTagZeilenMitte, fall.mitte) << fall.lv;
        EXPECT_EQ(target.FTagZeilenUnten, 3) << fall.lv;
        // This is the last value of the record, so finding the 8 here shows that nothing before it
        // was read too long or too short.
        EXPECT_FLOAT_EQ(target.ZeAbstand(), 8) << fall.lv;
        // Before 23 the one selection goes into all four date contents.
        for (const TZellInhalte *z : {&target.FDatOInhalte, &target.FDatUInhalte,
                                      &target.FDatLInhalte, &target.FDatRInhalte})
            EXPECT_EQ(z->FNTArten, fall.arten) << fall.lv;
        if (fall.lv == 22) {
            EXPECT_EQ(target.FDatRInhalte.FNTReihenfolge, ntrWdannM);
            EXPECT_TRUE(target.FDatLInhalte.FNTAlphabetisch);
            EXPECT_EQ(target.FDatUInhalte.FNTDieErsten, 4);
            // Written again, each record carries its own selection.
            const TLeseVersionScope neu(ProgLayoutVersion, ProgDateiVersion);
            TFeldWochenKal wieder(nullptr, nullptr, 0, 0);
            // The current layout has no common block any more. The 4 can reach the second field
            // only if the first one writes it into its separate date contents.
            ReadFrom(Written([&](TWriter &w) { target.WriteWochenKalWerte(w); }),
                     [&](TReader &r) { wieder.ReadWochenKalWerte(r); });
            EXPECT_EQ(wieder.FDatRInhalte.FNTDieErsten, 4);
        }
        if (fall.lv < 22) {
            // The last content kind came with 22 and keeps a new collection's place.
            EXPECT_EQ(target.FDatOInhalte.InhaltInfos()[wkiNamenstag].Zelle,
                      TWKInhaltInfos()[wkiNamenstag].Zelle);
        }
    }
}

TEST_F(FeldWochenKalStreamTest, LabelAlignmentCodesDependOnTheFileVersion)
{
    auto source = WochenKalAllesGeaendert();
    // In the stream these are the plain numbers 1 and 2. File version 21 reads both as Far, while
    // 22 reads 1 as Center and 2 as Far. The layout stays current in both cases, so the bytes are
    // identical and just the file version makes the difference.
    source->FTagUZHorzAusr = StringAlignment(1);
    source->FTagUZVertAusr = StringAlignment(2);
    struct Fall
    {
        int fv;
        StringAlignment h, v;
    };
    for (const Fall &fall : {Fall {21, StringAlignmentFar, StringAlignmentFar},
                             Fall {22, StringAlignmentCenter, StringAlignmentFar}}) {
        const TLeseVersionScope scope(ProgLayoutVersion, fall.fv);
        TFeldWochenKal target(nullptr, nullptr, 0, 0);
        ReadFrom(WochenKalWerteAlt(*source, ProgLayoutVersion),
                 [&](TReader &r) { target.ReadWochenKalWerte(r); });
        EXPECT_EQ(target.FTagUZHorzAusr, fall.h) << fall.fv;
        EXPECT_EQ(target.FTagUZVertAusr, fall.v) << fall.fv;
    }
}

TEST_F(FeldWochenKalStreamTest, TruncationsAndFlipsLeaveTheFieldsOwnValuesAlone)
{
    const auto source = WochenKalAllesGeaendert();
    const QByteArray bytes = Written([&](TWriter &w) { source->_Write(w); });
    const TFeldWochenKal neu(nullptr, nullptr, 0, 0);
    // The expected state is that of a field that has never read anything. A failed read has to
    // leave it unchanged, which means the reader may not assign values to the field before the
    // whole set has been read.
    const QByteArray vorher = Written([&](TWriter &w) { neu.WriteWochenKalWerte(w); });
    const auto lies = [](const QByteArray &b, TFeldWochenKal &target) {
        ReadFrom(b, [&](TReader &r) {
            r.ReadInteger();
            target._Read(r);
        });
    };
    // Every seventh length and each of the last hundred, and every seventh flip, keep the run
    // short: a field's record is some 30 000 bytes.
    ASSERT_GT(bytes.size(), 1000);
    // The full length is left out because it reads without an error. Length 0 is included, where
    // already the type number is missing.
    for (qsizetype size = 0; size < bytes.size(); size += size < bytes.size() - 100 ? 7 : 1) {
        TFeldWochenKal target(nullptr, nullptr, 0, 0);
        EXPECT_THROW(lies(bytes.left(size), target), EReadError) << size;
        EXPECT_EQ(Written([&](TWriter &w) { target.WriteWochenKalWerte(w); }), vorher) << size;
    }
    int fehler = 0;
    // Starting at 4 leaves the beginning of the record, where the type number stands, undamaged.
    for (qsizetype at = 4; at < bytes.size(); at += 7) {
        QByteArray damaged = bytes;
        // Flipping all eight bits guarantees a changed byte, for example 0x01 becomes 0xFE. The
        // result may be an error or just another acceptable value, so both outcomes are handled
        // below.
        damaged[at] = char(damaged[at] ^ 0xFF);
        TFeldWochenKal target(nullptr, nullptr, 0, 0);
        try {
            lies(damaged, target);
        } catch (const EReadError &) {
            ++fehler;
            EXPECT_EQ(Written([&](TWriter &w) { target.WriteWochenKalWerte(w); }), vorher) << at;
            continue;
        }
        // What was read paints, whatever values it holds (in bounded time, within the sanitizers'
        // eyes); a sample keeps the run short.
        if (at % 5 == 1) {
            QImage bild(120, 90, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&bild);
            TMyGraphics g(&painter, false, true);
            // The sample takes offsets 11, 46, 81 and so on, 35 apart. The last argument is true
            // for 11 and 81 and false for 46, so both settings get painted in turn.
            target.PaintKalender(&g, TGPRectF {0, 0, 120, 90}, at % 10 == 1);
        }
    }
    // Without at least one failed read, the check inside the catch block would never have run.
    EXPECT_GT(fehler, 0);
}

TEST(FeldWochenKalTest, StandardValuesFollowTheKind)
{
    TFeldWochenKal f(nullptr, nullptr, 0, 0);
    const TFeldWochenKal neu(nullptr, nullptr, 0, 0);
    // The constructor applies both sets.
    EXPECT_TRUE(f.FZeigeDatOZeile);
    EXPECT_EQ(f.FDatOInhalte.FWoTagName, tnKomplett);
    // A QRect built from two points includes both corners, so this cell area is 3 wide and 7 high.
    EXPECT_EQ(f.FDatOInhalte.InhaltInfos()[wkiDatum].Zelle, QRect(QPoint(0, 0), QPoint(2, 6)));
    EXPECT_EQ(f.FDatOInhalte.InhaltInfos()[wkiDatum].AlignmentH, StringAlignmentFar);
    EXPECT_FLOAT_EQ(f.FDatOInhalte.InhaltInfos()[wkiDatum].SGroesse, 24);
    EXPECT_EQ(f.FDatLInhalte.FHorzEinheiten, 12);
    EXPECT_EQ(f.FDatLInhalte.FVertEinheiten, 5);
    EXPECT_TRUE(f.FDatLInhalte.FTagDaMonat);
    EXPECT_FALSE(f.FDatRSpalte1);
    EXPECT_FALSE(f.FDatUInhalte.InhaltInfos()[wkiDatum].Anzeigen);
    EXPECT_EQ(f.FWTerminFont.Color(), 0xFF0000FFu);
    EXPECT_TRUE(f.FWTerminFont.Italic() && f.FWTerminFont.UseColor() && f.FWTerminFont.UseStyle());

    const auto spalten = [](const TFeldWochenKal &x) {
        return Written([&](TWriter &w) { x.FDatLInhalte.Write(w); });
    };
    const auto zeilen = [](const TFeldWochenKal &x) {
        return Written([&](TWriter &w) { x.FDatOInhalte.Write(w); });
    };
    // Both contents are spoiled with the same 3, so that after each call it is visible which of
    // them StandardWerte has put back.
    f.FDatLInhalte.FHorzEinheiten = 3;
    f.FDatOInhalte.FHorzEinheiten = 3;
    f.FKalenderType = wktHWocheHorz;
    f.StandardWerte();
    // With wktHWocheHorz the upper date line is reset and the left date column keeps its 3. With
    // wktHWocheVert, further down, the left column is reset too and FNurDatumsfeld returns to
    // true.
    EXPECT_EQ(zeilen(f), zeilen(neu));
    EXPECT_NE(spalten(f), spalten(neu));
    f.FKalenderType = wktHWocheVert;
    f.FNurDatumsfeld = false;
    f.StandardWerte();
    EXPECT_EQ(spalten(f), spalten(neu));
    EXPECT_TRUE(f.FNurDatumsfeld);
}

TEST(FeldWochenKalTest, DateColumnsByWeekColumn)
{
    TFeldWochenKal f(nullptr, nullptr, 0, 0);
    f.FDatLSpalte1 = false;
    f.FDatLSpalte2 = true;
    // Without FZweiSpalten the first flag decides even for column 3. With it, column 0 follows the
    // first flag, while 1 and also -1 follow the second.
    EXPECT_FALSE(f.ZeigeDatLSpalte(3));
    f.FZweiSpalten = true;
    EXPECT_FALSE(f.ZeigeDatLSpalte(0));
    EXPECT_TRUE(f.ZeigeDatLSpalte(1));
    EXPECT_TRUE(f.ZeigeDatLSpalte(-1));
    // Valid indexes are 0 to 6. Writing to 7 has to be tolerated, and reading -1 gives false.
    f.SetTagUZZeigen(7, false);
    f.SetTagUZZeigen(6, false);
    EXPECT_FALSE(f.GetTagUZZeigen(6));
    EXPECT_FALSE(f.GetTagUZZeigen(-1));
    TStrings liste;
    TFeldWochenKal::FillWoKalTypeListe(liste);
    ASSERT_EQ(liste.Count(), 4);
    EXPECT_EQ(liste.Strings(2), QStringLiteral("½ Woche: Tage nebeneinander"));
    EXPECT_EQ(f.GetText(0, 0), QStringLiteral("1 Woche: Tage nebeneinander"));
}

struct SkalaFall
{
    int32_t von, bis;
    TUZSchritte schritt;
    // Expected results: the number of steps, and the end in minutes from midnight of the starting
    // day, which may exceed 24 * 60.
    int32_t schritte, endeMinute;
};

class WoKalSkalaTest : public ::testing::TestWithParam<SkalaFall>
{
};

TEST_P(WoKalSkalaTest, StepsAndEndOfTheTimeLine)
{
    const SkalaFall &fall = GetParam();
    const TWoKalSkala skala = WoKalSkala(fall.von, fall.bis, fall.schritt);
    EXPECT_EQ(skala.Schritte, fall.schritte);
    EXPECT_EQ(skala.EndeMinute, fall.endeMinute);
}

// The last hour counts in full: 8 to 18 is 11 hours, so 11 hourly or 22 half-hour steps ending at
// 19:00. Longer steps round up: 11 hours need 6 steps of two hours and end at 20:00. A start after
// the end gives no steps and ends where it starts. Step codes out of range go to the nearest end:
// 77 acts as three hours, -5 as half an hour.
INSTANTIATE_TEST_SUITE_P(
    Tabelle,
    WoKalSkalaTest,
    ::testing::Values(SkalaFall {8, 18, uzsStunde, 11, 19 * 60},
                      SkalaFall {8, 18, uzsHStunde, 22, 19 * 60},
                      SkalaFall {8, 18, uzs2Stunden, 6, 20 * 60},
                      // Ends at 2:00 of the next day.
                      SkalaFall {20, 23, uzs3Stunden, 2, 26 * 60},
                      SkalaFall {18, 8, uzsStunde, 0, 18 * 60},
                      // Stored hours beyond a day are held to it: the scale ends.
                      SkalaFall {8, INT_MAX, uzsStunde, 16, 24 * 60},
                      SkalaFall {INT_MIN, 1, TUZSchritte(77), 1, 3 * 60},
                      SkalaFall {0, 23, TUZSchritte(-5), 48, 24 * 60}));

// The minute counts from midnight and may pass 24 hours, as the end of a time scale can. The two
// texts are the expected hour and minute parts.
struct LabelFall
{
    int32_t minute;
    TUZFormat format;
    const char *stunde;
    const char *minuten;
};

TEST(WoKalLabelTest, HourAndMinuteTexts)
{
    // The uzfNurSt formats drop the minutes on a full hour, so 8:00 gives "8" and an empty text,
    // but 8:30 keeps its "30". The uzfSt formats with Min write "00" as well. A 0 in the name pads
    // the hour to two digits. Minute 1530 is 25:30 and is shown as 1:30.
    for (const LabelFall &fall :
         {LabelFall {8 * 60, uzfNurStN, "8", ""}, LabelFall {8 * 60 + 30, uzfNurStN, "8", "30"},
          LabelFall {8 * 60, uzfNurSt0K, "08", ""}, LabelFall {8 * 60, uzfStMinK, "8", "00"},
          LabelFall {9 * 60 + 5, uzfSt0MinN, "09", "05"},
          LabelFall {25 * 60 + 30, uzfNurStN, "1", "30"}}) {
        QString stunde, minuten;
        WoKalUhrzeitTexte(fall.minute, fall.format, stunde, minuten);
        EXPECT_EQ(stunde, QString::fromUtf8(fall.stunde)) << fall.minute;
        EXPECT_EQ(minuten, QString::fromUtf8(fall.minuten)) << fall.minute;
    }
    // The final K or N of a format does not alter the texts; it decides whether the minutes are
    // reported as small.
    EXPECT_TRUE(WoKalKleineMinuten(uzfStMinK));
    EXPECT_FALSE(WoKalKleineMinuten(uzfStMinN));
}

} // namespace
} // namespace opv

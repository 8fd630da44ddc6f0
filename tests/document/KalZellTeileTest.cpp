/*
 * Tests the building blocks of calendar cells: fills, headings, columns, rows, lines, separators
 * and the lookup of a cell by a point. Most tests write a part to bytes and read it back under a
 * TLeseVersionScope, since the version in force decides which values Read expects. The bytes also
 * serve as the comparison: two parts count as equal when they write the same. The remaining tests
 * check the choice of a fill, the cell lookup and the size calculation without any stream.
 */
#include "document/KalZellTeile.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The stream helpers with the buffer size given, so that no other helper of the same name applies.
QByteArray kalZellWritten(const std::function<void(TWriter &)> &Write)
{
    return test::Written(Write, LayoutStreamBufferSize);
}

// Returns the number of bytes Read left over, so 0 means that the form was taken in completely.
qint64 kalZellReadFrom(const QByteArray &Bytes, const std::function<void(TReader &)> &Read)
{
    return test::ReadFrom(Bytes, Read, LayoutStreamBufferSize);
}

template<typename T> QByteArray kalZellBytes(const T &Teil)
{
    return kalZellWritten([&](TWriter &w) { Teil.Write(w); });
}

// Writes Teil, reads the bytes into Neu and checks the second write gives the same bytes.
template<typename T> void kalZellRoundTrip(const T &Teil, T &Neu)
{
    const QByteArray bytes = kalZellBytes(Teil);
    ASSERT_NE(bytes, kalZellBytes(Neu)) << "the values must differ from the new ones";
    EXPECT_EQ(kalZellReadFrom(bytes, [&](TReader &r) { Neu.Read(r); }), 0);
    EXPECT_EQ(kalZellBytes(Neu), bytes);
    // Every truncation fails and leaves the part as it was.
    for (qsizetype len = 0; len < bytes.size(); len += 3) {
        EXPECT_THROW(kalZellReadFrom(bytes.left(len), [&](TReader &r) { Neu.Read(r); }),
                     EReadError);
        ASSERT_EQ(kalZellBytes(Neu), bytes) << len;
    }
}

// Gives each of the five fills its own colour, so that two fills swapped between Write and Read
// would change the bytes.
void kalZellMarkFill(TZellFuellung &F)
{
    F.FuellArt = zfaWieAngegeben;
    F.Fuellung().Reset(0xFF010101, false);
    F.FuellungNo().Reset(0xFF020202, false);
    F.FuellungSa().Reset(0xFF030303, false);
    F.FuellungSo().Reset(0x7F040404, true);
    F.FuellungFe().Reset(0xFF050505, false);
}

// Sets all values to something other than a new separator line has. It also serves for columns,
// because TSpaltenInfo is itself a TTrennlinie, while a heading holds one as a member.
void kalZellMarkTrenn(TTrennlinie &T)
{
    T.Anzeigen = false;
    T.VerwDicke = true;
    T.Dicke = 2.5f;
    T.VerwFarbe = true;
    T.Farbe = 0x80FF00FF;
}

TEST(KalZellTeile, EveryPartOffItsDefaultsComesBackByteForByte)
{
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    {
        TZellFuellung f, neu;
        kalZellMarkFill(f);
        kalZellRoundTrip(f, neu);
        EXPECT_EQ(neu.FuellArt, zfaWieAngegeben);
    }
    {
        TKopfInfo k(40), neu(40);
        k.Groesse = kgRelativ;
        k.Relativ = 12.5f;
        k.Fest = 77;
        kalZellMarkTrenn(k.Trennlinie);
        k.TLKurz = true;
        k.Gitter = false;
        k.Fuellen = true;
        kalZellMarkFill(k.Fuellung);
        kalZellRoundTrip(k, neu);
        EXPECT_TRUE(neu.Fuellen);
    }
    {
        TSpaltenInfo s(30), neu(30);
        kalZellMarkTrenn(s);
        s.FesteGroesse = false;
        s.Fest = 31;
        s.Relativ = 9;
        s.Gitter = false;
        s.Fuellen = true;
        kalZellMarkFill(s.Fuellung);
        kalZellRoundTrip(s, neu);
    }
    {
        // The two differ from the start in the constructor's flag, so reading has to bring that
        // over as well.
        TLinienInfo l(true), neu(false);
        l.Dicke = 3;
        l.Farbe = 0x01020304;
        l.AlsHandLinie = true;
        l.HandLinie.SetSegments(7);
        l.HandLinie.SetDelta(2.5f);
        kalZellRoundTrip(l, neu);
        EXPECT_EQ(neu.HandLinie.Segments(), 7);
    }
    {
        TInfoTrenner t, neu;
        t.FeiertageTrenner = QStringLiteral("a");
        t.SondertageTrenner = QStringLiteral("b");
        t.FesttageTrenner = QStringLiteral("c");
        t.ETermineTrenner = QStringLiteral("e");
        t.WTermineTrenner = QStringLiteral("w");
        kalZellRoundTrip(t, neu);
        EXPECT_EQ(neu.ETermineTrenner, QStringLiteral("e"));
    }
}

TEST(KalZellTeile, SeparatorsOfOldLayoutsKeepTheirDefaults)
{
    // The separators in stream order: holidays, special days, festivals, recurring, single.
    const QByteArray bytes = kalZellWritten([](TWriter &w) {
        for (const char *s : {"F", "S", "P", "W", "E"})
            w.WriteString(QString::fromLatin1(s));
    });
    struct Case
    {
        int32_t Lv;
        const char *W, *E;
        qint64 Left; // bytes of the separators not read, three each
    };
    // Version 5 reads just the first three strings and leaves two of three bytes each, 6 in all; 9
    // takes "W" too and leaves 3; 10 takes all five. A separator that is not read keeps the "; "
    // of a new one.
    for (const Case c : {Case {5, "; ", "; ", 6}, Case {9, "W", "; ", 3}, Case {10, "W", "E", 0}}) {
        TLeseVersionScope version(c.Lv);
        TInfoTrenner t;
        EXPECT_EQ(kalZellReadFrom(bytes, [&](TReader &r) { t.Read(r); }), c.Left) << c.Lv;
        EXPECT_EQ(t.FesttageTrenner, QStringLiteral("P"));
        EXPECT_EQ(t.WTermineTrenner, QString::fromLatin1(c.W)) << c.Lv;
        EXPECT_EQ(t.ETermineTrenner, QString::fromLatin1(c.E)) << c.Lv;
    }
    // The default is a line feed followed by a carriage return, in this order.
    EXPECT_EQ(TInfoTrenner().FeiertageTrenner, QString::fromLatin1("\x0A\x0D"));
}

TEST(KalZellTeile, OldHeadingsAndGridLinesAreReadValueByValue)
{
    // The old form has whole numbers where the heading now keeps floats, so 8 and 55 must arrive
    // as 8.0 and 55.0.
    const QByteArray kopf = kalZellWritten([](TWriter &w) {
        w.WriteInteger(int32_t(kgFest));
        w.WriteInteger(int32_t(8));
        w.WriteInteger(int32_t(55));
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
    });
    TLeseVersionScope version(12);
    TKopfInfo k(40);
    // The heading is filled with other values first. Without this the test could not tell a fill
    // that Read has reset from one it never touched.
    k.Fuellen = true;
    kalZellMarkFill(k.Fuellung);
    EXPECT_EQ(kalZellReadFrom(kopf, [&](TReader &r) { k.Read(r); }), 0);
    // These forms stored no fill: the heading has a new one's.
    EXPECT_EQ(kalZellBytes(k.Fuellung), kalZellBytes(TZellFuellung()));
    EXPECT_EQ(k.Groesse, kgFest);
    EXPECT_EQ(k.Relativ, 8.0f);
    EXPECT_EQ(k.Fest, 55.0f);
    EXPECT_FALSE(k.Gitter);
    EXPECT_FALSE(k.Trennlinie.Anzeigen);
    EXPECT_TRUE(k.TLKurz);
    EXPECT_FALSE(k.Fuellen);

    const QByteArray linie = kalZellWritten([](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteFloat(4.0);
        w.WriteInteger(int64_t(0xFF102030));
    });
    // Replaces version 12 for the rest of the test. Both scopes end with it, the inner one first.
    TLeseVersionScope version17(17);
    TLinienInfo l(false);
    // The old line form holds no value for this, so Read has to switch it off itself and may not
    // leave what was there.
    l.AlsHandLinie = true;
    EXPECT_EQ(kalZellReadFrom(linie, [&](TReader &r) { l.Read(r); }), 0);
    EXPECT_TRUE(l.Anzeigen);
    EXPECT_EQ(l.Farbe, 0xFF102030u);
    EXPECT_FALSE(l.AlsHandLinie);
}

TEST(KalZellTeile, UnknownKindsAreRejected)
{
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TZellFuellung f;
    f.FuellArt = TZellenFuellArt(3);
    TZellFuellung neu;
    // Write puts the kind 3 out unchecked, and Read refuses it. The target keeps the kind it was
    // created with.
    EXPECT_THROW(kalZellReadFrom(kalZellBytes(f), [&](TReader &r) { neu.Read(r); }), EReadError);
    EXPECT_EQ(neu.FuellArt, zfaWieTagesfeld);
}

TEST(KalZellTeile, FillsByDayKind)
{
    TZellFuellung f;
    TFillInfo tagFeld(ARGB(0xFF123456), true, frtNone);
    // The default kind passes on the fill of the day field as it is, even when that is null, so
    // callers must be ready for a null result.
    EXPECT_EQ(f.FuellungFuer(&tagFeld, 1), &tagFeld);
    EXPECT_EQ(f.FuellungFuer(nullptr, 1), nullptr);
    f.FuellArt = zfaImmer;
    EXPECT_EQ(f.FuellungFuer(&tagFeld, 3), &f.Fuellung());
    f.FuellArt = zfaWieAngegeben;
    // With zfaWieAngegeben the day kind chooses: 1 Saturday, 2 Sunday, 3 holiday, and without a
    // number the normal fill. The day field's own fill is ignored.
    EXPECT_EQ(f.FuellungFuer(&tagFeld), &f.FuellungNo());
    EXPECT_EQ(f.FuellungFuer(&tagFeld, 1), &f.FuellungSa());
    EXPECT_EQ(f.FuellungFuer(&tagFeld, 2), &f.FuellungSo());
    EXPECT_EQ(f.FuellungFuer(&tagFeld, 3), &f.FuellungFe());
    f.FuellungSa().SetDoFill(false);
    // A day kind whose fill is switched off falls back to the normal fill and does not leave the
    // cell empty.
    EXPECT_EQ(f.FuellungFuer(&tagFeld, 1), &f.FuellungNo());

    // The Sunday fill, painted: peach over the whole rectangle.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        f.Fill(&graphics, TGPRectF {0, 0, 20, 20}, nullptr, 2);
    }
    EXPECT_EQ(image.pixel(10, 10), 0xFFFFDAB9u);
}

TEST(KalZellTeile, CellsAreFoundByTheirNearEdges)
{
    TZellInfos zellen;
    zellen.Add(TGPRectF {0, 0, 10.4f, 10}, 100);
    zellen.Add(TGPRectF {10.4f, 0, 10, 10}, 101);
    zellen.Add(TGPRectF {0, 10, 10, 10}, 102);
    // The edge at 10.4 counts as 10, so x = 10 already belongs to the second cell, while 9.9 is
    // not rounded and stays in the first. A cell includes its left and top edge but not the
    // opposite ones: y = 10 finds the lower cell. 0 stands for no cell.
    EXPECT_EQ(zellen.FindZelle(TGPPointF {10, 5}), 101);
    EXPECT_EQ(zellen.FindZelle(TGPPointF {9.9f, 5}), 100);
    EXPECT_EQ(zellen.FindZelle(TGPPointF {5, 10}), 102);
    EXPECT_EQ(zellen.FindZelle(TGPPointF {25, 5}), 0);
    zellen.Clear();
    EXPECT_EQ(zellen.FindZelle(TGPPointF {5, 5}), 0);
}

TEST(KalZellTeile, RowAndColumnSizes)
{
    TZeilenInfo z(30);
    z.UpdateAktHoehe(true, 200);
    EXPECT_EQ(z.AktHoehe(), 30);
    z.FesteGroesse = false;
    z.UpdateAktHoehe(true, 200);
    // No longer fixed, the row takes its share of the given height, here a twentieth: 10 of 200. A
    // row that is not shown has the height 0.
    EXPECT_EQ(z.AktHoehe(), 10);
    z.UpdateAktHoehe(false, 200);
    EXPECT_EQ(z.AktHoehe(), 0);
    // With a third value the height is the product of the last two: 3 * 12.5 = 37.5.
    z.UpdateAktHoehe(true, 3, 12.5f);
    EXPECT_EQ(z.AktHoehe(), 37.5f);
    TSpaltenInfo s(20);
    s.UpdateAktBreite(true, 100);
    EXPECT_EQ(s.AktBreite(), 20);
    EXPECT_EQ(s.Farbe, 0xFF000000u);
}

} // namespace
} // namespace opv

/*
 * Checks the notes field, which has a heading and ruled lines: where the lines fall, how the
 * heading divides the area, how text is drawn and how the record is stored. Line positions are
 * either measured in a painted picture, where NotizenGemalt paints and Linien scans one column, or
 * taken directly from LinienLagen and Aufteilung. NurLinien supplies a field whose only ink is
 * lines, which the column scan relies on, since it would count an outline or text as a line too.
 */
#include "fields/FeldNotizen.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/StreamBytes.h"
#include "text/TextInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// The graphics object lives in a block of its own, so that it is gone before the painter it draws
// with is ended and the picture is returned.
QImage NotizenGemalt(TFeldNotizen &F, int W, int H)
{
    QImage bild(W, H, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, true);
        F.PaintNotizen(&g, TGPRectF {0, 0, float(W), float(H)});
    }
    painter.end();
    return bild;
}

// The middles of the runs of non-white pixels down one column.
std::vector<double> Linien(const QImage &Bild, int X, int Von = 0)
{
    // Each row counts with its darkness, so a line smeared over several rows still gives its true
    // middle. A line of width 2 at 50 fills rows 49 and 50, whose centres 49.5 and 50.5 average to
    // 50.
    std::vector<double> mitten;
    int start = -1;
    double summe = 0, gewicht = 0;
    // The loop goes one row past the bottom, where the darkness is taken as 0 without touching the
    // picture; this closes a run that reaches the last row.
    for (int y = Von; y <= Bild.height(); ++y) {
        const int dunkel = y < Bild.height() ? 255 - qGray(Bild.pixel(X, y)) : 0;
        if (dunkel > 0) {
            if (start < 0)
                start = y;
            summe += (y + 0.5) * dunkel;
            gewicht += dunkel;
        } else if (start >= 0) {
            mitten.push_back(summe / gewicht);
            start = -1;
            summe = gewicht = 0;
        }
    }
    return mitten;
}

// A field without outline and without heading text: only the separating and the ruled lines.
std::unique_ptr<TFeldNotizen> NurLinien()
{
    auto f = std::make_unique<TFeldNotizen>(nullptr, nullptr, 0, 0);
    f->FDoOuterFill = false;
    // Blanks keep the heading's strip of 50 and its separating line, but leave no ink of letters.
    f->FText = QStringLiteral("   ");
    return f;
}

TEST(FeldNotizen, RulesAtTheDistanceBelowTheHeadingLine)
{
    auto f = NurLinien();
    const QImage bild = NotizenGemalt(*f, 300, 400);
    // The heading line at 50 (width 2), then a line every 40 of the 350 below, the last not lower
    // than 20 above the bottom; a blank heading draws no text.
    const std::vector<double> lagen = Linien(bild, 150);
    const std::vector<double> erwartet {50, 90, 130, 170, 210, 250, 290, 330, 370};
    ASSERT_EQ(lagen.size(), erwartet.size());
    // A line that fills just row 90 has its middle at 90.5, so the tolerance must exceed one half;
    // 0.6 still rejects a line that is a whole row off.
    for (size_t i = 0; i < lagen.size(); ++i)
        EXPECT_NEAR(lagen[i], erwartet[i], 0.6) << i;
    EXPECT_EQ(qGray(bild.pixel(150, 50)), 128);
    EXPECT_EQ(bild.pixel(150, 90) | 0xFF000000u, qRgb(192, 192, 192));
}

TEST(FeldNotizen, AFixedNumberSplitsTheRuledAreaIntoEqualStrips)
{
    auto f = NurLinien();
    // With the fixed distance switched off the number of lines counts. The separating line is
    // hidden, as the scan would otherwise return it as a fourth entry.
    f->FFesterAbstand = false;
    f->FLinienAnzahl = 3;
    f->FTLAnzeigen = false;
    f->FLinienDicke = 2;
    const std::vector<double> lagen = Linien(NotizenGemalt(*f, 300, 450), 10);
    // 400 below the heading of 50: lines at 150, 250, 350.
    ASSERT_EQ(lagen.size(), 3u);
    // Three lines make four strips of 400 / 4 = 100; the bottom edge itself gets no line.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(lagen[i], 150 + 100.0 * double(i), 0.6);
}

// Stored values beyond the dialog's ranges are held to them while painting, and kept as stored.
TEST(FeldNotizen, DistanceAndCountAreHeldToTheDialogsRanges)
{
    // Abstand matters only where Fest is true and Anzahl only where it is false; the other value
    // is a filler.
    struct Fall
    {
        bool Fest;
        float Abstand;
        int32_t Anzahl;
        size_t Linien;
    };
    const TGPRectF bereich {0, 0, 300, 2000};
    // A distance of 10 in a height of 2000 gives lines at 10, 20 and so on to 1990, which is 199;
    // the bottom edge gets none. Distances that are too small end there, and so does NaN, which
    // plain comparisons with the limits would let through. At an unlimited 5000 not even the one
    // expected line would fit.
    for (const Fall &fall : {Fall {true, 0, 10, 199}, Fall {true, 0.001f, 10, 199},
                             Fall {true, -40, 10, 199}, Fall {true, 5000, 10, 1},
                             Fall {true, std::nanf(""), 10, 199}, Fall {false, 40, 1000000, 100},
                             Fall {false, 40, -5, 1}, Fall {false, 40, 0, 1}}) {
        TFeldNotizen f(nullptr, nullptr, 0, 0);
        f.FFesterAbstand = fall.Fest;
        f.FLinienFest = fall.Abstand;
        f.FLinienAnzahl = fall.Anzahl;
        EXPECT_EQ(f.LinienLagen(bereich).size(), fall.Linien) << fall.Abstand << " " << fall.Anzahl;
    }
}

TEST(FeldNotizen, TheHeadingStandsWhereItIsPut)
{
    struct Fall
    {
        TUberschriftLage Lage;
        TGPRectF Ueberschrift, Linien;
    };
    // The heading is 50 thick and the distance 10 separates it from the lines. On top this leaves
    // 400 - 60 = 340 of the height, at the side 300 - 60 = 240 of the width; on the right the
    // heading begins at 300 - 50 = 250.
    for (const Fall &fall : {Fall {ulOben, {0, 0, 300, 50}, {0, 60, 300, 340}},
                             Fall {ulLinks, {0, 0, 50, 400}, {60, 0, 240, 400}},
                             Fall {ulRechts, {250, 0, 50, 400}, {0, 0, 240, 400}}}) {
        TFeldNotizen f(nullptr, nullptr, 0, 0);
        f.FDoOuterFill = false;
        f.FAbstand = 10;
        f.FUeberSchriftLage = fall.Lage;
        const TNotizenAufteilung a = f.Aufteilung({0, 0, 300, 400});
        ASSERT_TRUE(a.MitUeberschrift);
        for (auto [ist, soll] : {std::pair {a.Ueberschrift, fall.Ueberschrift},
                                 std::pair {a.Linien, fall.Linien}}) {
            EXPECT_FLOAT_EQ(ist.X, soll.X);
            EXPECT_FLOAT_EQ(ist.Y, soll.Y);
            EXPECT_FLOAT_EQ(ist.Width, soll.Width);
            EXPECT_FLOAT_EQ(ist.Height, soll.Height);
        }
    }
}

TEST(FeldNotizen, AHeadingIsDrawnAboveAndAVerticalOneCharacterByCharacter)
{
    TFeldNotizen f(nullptr, nullptr, 0, 0);
    f.FDoOuterFill = false;
    // Without ruled and separating lines every dark pixel belongs to the text, so its place can be
    // checked pixel by pixel.
    f.FLinienAnzeigen = false;
    f.FTLAnzeigen = false;
    f.FFest = 100;
    f.FText = QStringLiteral("Notiz");
    const QImage oben = NotizenGemalt(f, 400, 300);
    int tinte = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(oben.pixel(x, y)) < 128) {
                ++tinte;
                EXPECT_LT(y, 100) << "text only in the heading";
            }
    // Makes sure that there was text at all; an empty picture would pass the checks in the loop.
    EXPECT_GT(tinte, 20);

    f.FUeberSchriftLage = ulLinks;
    f.TextInfo().FTextRichtung = trSenkrecht;
    f.ResetTextChars();
    const QImage senkrecht = NotizenGemalt(f, 100, 600);
    // The bounds start reversed, so the first dark pixel sets all four. If nothing is drawn,
    // unterste stays at -1 and the assertion after the loop stops the test.
    int oberste = 600, unterste = -1, links = 100, rechts = -1;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(senkrecht.pixel(x, y)) < 128) {
                oberste = std::min(oberste, y);
                unterste = std::max(unterste, y);
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
    ASSERT_GE(unterste, 0);
    // Five characters one below the other: far higher than wide.
    EXPECT_GT(unterste - oberste, 3 * (rechts - links));
}

TEST(FeldNotizen, RecordRoundTripsAndRefusesAnUnknownPosition)
{
    TFeldNotizen f(nullptr, nullptr, 0, 0);
    f.FUeberSchriftLage = ulRechts;
    f.FText = QStringLiteral("Termine:");
    f.FLinienFest = 0.5f; // beyond the range: kept as stored
    f.FLinienAnzahl = 7;
    f.FTLFarbe = 0x80112233;
    f.FAbstUnten = 12.5f;
    const QByteArray satz = Written([&](TWriter &w) { f._Write(w); });
    const TLeseVersionScope scope(23, 32);
    TFeldNotizen g(nullptr, nullptr, 0, 0);
    ReadFrom(satz, [&](TReader &r) {
        // The tag is not consumed by _Read and has to be read first.
        EXPECT_EQ(r.ReadInteger(), FeldTag(ftNotizen));
        g._Read(r);
    });
    EXPECT_EQ(g.FUeberSchriftLage, ulRechts);
    EXPECT_EQ(g.FText, QStringLiteral("Termine:"));
    EXPECT_EQ(g.FLinienFest, 0.5f);
    EXPECT_EQ(Written([&](TWriter &w) { g._Write(w); }), satz);

    // The position is the first integer after the area's values and the heading flag.
    TFeldNotizen h(nullptr, nullptr, 0, 0);
    h.FUeberSchriftLage = ulLinks;
    QByteArray kaputt = Written([&](TWriter &w) { h._Write(w); });
    // Both fields have the same values up to the position, so the first byte that differs between
    // the records is the one that stores it. This breaks if f is given another value that is
    // written earlier.
    const qsizetype stelle = [&] {
        for (qsizetype i = 0; i < kaputt.size(); ++i)
            if (kaputt[i] != satz[i])
                return i;
        return qsizetype(-1);
    }();
    ASSERT_GT(stelle, 0);
    kaputt[stelle] = 3;
    EXPECT_THROW(ReadFrom(kaputt,
                          [&](TReader &r) {
                              r.ReadInteger();
                              g._Read(r);
                          }),
                 EReadError);
}

} // namespace
} // namespace opv

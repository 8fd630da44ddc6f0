/*
 * Renders a week calendar field into an in-memory image and checks pixels, the positions of row
 * lines and the geometry the field keeps afterwards. The fixture pins shared global state (current
 * date, first weekday, calendar text environment) before each test and resets it afterwards, so
 * the expected dates hold on whatever day the tests run. Several tests start from a field stripped
 * down to black row lines, paint it through Gemalt and then measure one pixel column or compare
 * colours. The last test writes a picture of four calendars to disk instead, and is skipped when
 * no artifacts folder is set.
 */
#include "calfields/OPV_FeldWochenKal.h"

#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Termine.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calfields/OPV_FeldText.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace opv {
namespace {

// Week 20 of 2027 (Monday 17 May) is the week shown; weeks start on Monday.
class WoKalPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CurrentDate() hands out the shared variable itself, so the old value has to be copied
        // before the next line overwrites it.
        FVorher = CurrentDate();
        CurrentDate() = TCurrentDate {2027, 5, 17, 20, 1};
        SetErsterWochentag(0);
        // The group returned here is the same StandardGruppe() that the appointment in
        // WeekCalendarsArtifact is created with. BasisIstMonat is false because a week, not a
        // month, is the base of these fields.
        SetKalTextUmgebungQuelle([] {
            TKalTextUmgebung umgebung;
            umgebung.BasisIstMonat = false;
            umgebung.TerminGruppe = StandardGruppe();
            return umgebung;
        });
    }
    void TearDown() override
    {
        SetKalTextUmgebungQuelle({});
        CurrentDate() = FVorher;
        // The first weekday is not saved in SetUp; it is derived again from the German locale,
        // whose week starts on Monday.
        LeseErsterWochentag(QLocale(QLocale::German, QLocale::Germany));
        ETermine().Clear();
        TerminListe().clear();
    }

    // The field painted into OutRect (0, 0, w, h) at one pixel per unit on white.
    static QImage Gemalt(TFeldWochenKal &f, int w, int h, bool veroeffentlichen = true)
    {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            // The wrapper draws through painter, so the inner block destroys it before
            // painter.end() is called.
            TMyGraphics g(&painter, false, true);
            f.PaintKalender(&g, TGPRectF {0, 0, float(w), float(h)}, veroeffentlichen);
        }
        painter.end();
        return image;
    }

    // A field showing only its row lines: no date contents, grid, frame or appointments.
    static std::unique_ptr<TFeldWochenKal> NurZeilenLinien()
    {
        auto f = std::make_unique<TFeldWochenKal>(nullptr, nullptr, 0, 0);
        for (TZellInhalte *z :
             {&f->FDatOInhalte, &f->FDatUInhalte, &f->FDatLInhalte, &f->FDatRInhalte})
            for (int i = 0; i < WKInhaltAnzahl; ++i)
                z->InhaltInfos()[TWKInhalt(i)].Anzeigen = false;
        f->HGitter().Anzeigen = false;
        f->VGitter().Anzeigen = false;
        f->FRaZeigen = false;
        f->FWTermineZeigen = false;
        // Opaque black, so that the lines fall below the grey threshold of 160 in DunkleZeilen
        // while the white ground stays above it.
        f->FTagLinien.Farbe = 0xFF000000u;
        f->FTagUZZeigen.fill(false);
        return f;
    }

    // The middles of the runs of dark pixels down one column.
    static std::vector<int> DunkleZeilen(const QImage &image, int x)
    {
        std::vector<int> mitten;
        int start = -1;
        // Runs one step past the last row, where dunkel is false without reading a pixel; this
        // closes a run that touches the bottom edge. A line on rows 299 and 300 starts at 299,
        // ends at y = 301 and gives (299 + 301) / 2 = 300.
        for (int y = 0; y <= image.height(); ++y) {
            const bool dunkel = y < image.height() && qGray(image.pixel(x, y)) < 160;
            if (dunkel && start < 0)
                start = y;
            if (!dunkel && start >= 0) {
                mitten.push_back((start + y) / 2);
                start = -1;
            }
        }
        return mitten;
    }

    static bool Weiss(const QImage &image)
    {
        // The comparison includes alpha, since qRgb yields an opaque colour. Gemalt fills the
        // image with opaque white, so a true result means that painting left no visible trace.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    TCurrentDate FVorher;
};

// The order of the two passes matters: the pass without publishing must run on a fresh field, so
// that the zeros show it stored neither cell width, day cells nor week. The second pass differs
// only in its flag and fills them in.
TEST_F(WoKalPaintTest, SevenColumnsShareTheWidthAndOnlyThePublishingPassWritesBack)
{
    auto f = NurZeilenLinien();
    f->FRaZeigen = false;
    f->SetSpAbstand(10);
    Gemalt(*f, 1000, 500, false);
    EXPECT_FLOAT_EQ(f->ZellenBreite(), 0);
    EXPECT_EQ(f->GetCellDate(TGPPointF {5, 5}), 0);
    EXPECT_EQ(f->FAktWoche, 0);
    Gemalt(*f, 1000, 500, true);
    // Seven columns leave six gaps of 10, so 940 units are shared out and each column is about
    // 134.29 wide.
    const float c = (1000.0f - 60) / 7;
    EXPECT_FLOAT_EQ(f->ZellenBreite(), c);
    EXPECT_EQ(f->FAktWoche, 20);
    EXPECT_EQ(f->FAktJahr, 2027);
    // The upper date cells are the registered day cells, 10 apart.
    EXPECT_EQ(f->GetCellDate(TGPPointF {5, 5}), EncodeDate(2027, 5, 17));
    // Columns start every 144.29 units. One unit into the second is 145.29 and hits Tuesday; c + 5
    // = 139.29 lies in the gap and yields 0; 866.71 is just inside the seventh column, Sunday.
    EXPECT_EQ(f->GetCellDate(TGPPointF {c + 10 + 1, 5}), EncodeDate(2027, 5, 18));
    EXPECT_EQ(f->GetCellDate(TGPPointF {c + 5, 5}), 0);
    EXPECT_EQ(f->GetCellDate(TGPPointF {6 * (c + 10) + 1, 5}), EncodeDate(2027, 5, 23));
}

// One scale length with the image height that makes a row 100 pixels high, and the line positions
// expected in the shared column.
struct SaSoFall
{
    int32_t bis; // the scale from 8 with hourly steps gives bis - 7 rows
    int hoehe;
    std::vector<int> linien;
};

// Saturday and Sunday share the last of six columns; both date rows are shown with 2 and 1 rows,
// so each row is 100 pixels high.
TEST_F(WoKalPaintTest, SharedSaturdayAndSundayColumnSplitsTheRows)
{
    // The height is the scale rows plus 3 date rows: 11 + 3 = 14 and 12 + 3 = 15. In the shared
    // column each of the two days needs its own 3 date rows, which leaves 14 - 6 = 8 rows, 4 for
    // each day, or 15 - 6 = 9, where the upper day gets the odd one. For 18 the upper day has its
    // rows from 200 to 600 and the lower day from 900 to 1300, with a line at the bottom of each
    // row.
    for (const SaSoFall &fall :
         {SaSoFall {18, 1400, {300, 400, 500, 600, 1000, 1100, 1200, 1300}},
          SaSoFall {19, 1500, {300, 400, 500, 600, 700, 1100, 1200, 1300, 1400}}}) {
        auto f = NurZeilenLinien();
        f->FSaSoZusammen = true;
        f->FZeigeDatUZeile = true;
        f->FTagUZBis = fall.bis;
        const QImage bild = Gemalt(*f, 600, fall.hoehe);
        // Six columns share 600 pixels, so x = 560 lies in the last one (500 to 600) and x = 50 in
        // the middle of the first.
        const std::vector<int> zeilen = DunkleZeilen(bild, 560);
        // Must be an ASSERT: the loop below indexes fall.linien with positions from zeilen and
        // would run past its end if more lines were found than expected.
        ASSERT_EQ(zeilen.size(), fall.linien.size()) << fall.bis;
        for (size_t i = 0; i < zeilen.size(); ++i)
            EXPECT_NEAR(zeilen[i], fall.linien[i], 1) << fall.bis << " " << i;
        // A day column beside it: the 11 or 12 rows under the upper date row of 2 rows.
        EXPECT_EQ(DunkleZeilen(bild, 50).size(), size_t(fall.bis - 7)) << fall.bis;
    }
}

// Two days with 10 + 10 date rows each ask for 40 rows, more than the whole column has. The shared
// days then show no row lines, while the ordinary day column keeps its 11.
TEST_F(WoKalPaintTest, DateRowsTallerThanTheRowsLeaveTheSharedDaysNoRows)
{
    auto f = NurZeilenLinien();
    f->FSaSoZusammen = true;
    f->FZeigeDatUZeile = true;
    f->FSaSoDatOZeilen = 10;
    f->FSaSoDatUZeilen = 10;
    const QImage bild = Gemalt(*f, 600, 1000);
    EXPECT_TRUE(DunkleZeilen(bild, 560).empty());
    EXPECT_EQ(DunkleZeilen(bild, 50).size(), 11u);
}

TEST_F(WoKalPaintTest, ValuesNoDialogOffersPaintNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each entry spoils a single value of a fresh field with default contents. An all-white
    // picture therefore shows that this one value was enough to stop the painting, frame and grid
    // included.
    const std::vector<std::function<void(TFeldWochenKal &)>> faelle {
        [&](TFeldWochenKal &f) { f.FDatOAbstand = nan; },
        [&](TFeldWochenKal &f) { f.SetSpAbstand(-1); },
        [&](TFeldWochenKal &f) { f.FTagUZFest = inf; },
        [&](TFeldWochenKal &f) { f.FRaDicke = nan; },
        [&](TFeldWochenKal &f) { f.FDatLSpalte.Fest = -5; },
        [&](TFeldWochenKal &f) { f.FKalenderType = TWoKalType(4); },
        [&](TFeldWochenKal &f) { f.FKalenderType = TWoKalType(-1); },
    };
    for (size_t i = 0; i < faelle.size(); ++i) {
        TFeldWochenKal f(nullptr, nullptr, 0, 0);
        faelle[i](f);
        EXPECT_TRUE(Weiss(Gemalt(f, 300, 200))) << i;
    }
    // Held values still paint, and the scale ends.
    TFeldWochenKal f(nullptr, nullptr, 0, 0);
    f.FTagUZBis = INT_MAX;
    f.FTagUZVon = INT_MIN;
    f.FTagUZSchritt = TUZSchritte(99);
    f.FTagZeilenOben = INT_MAX;
    f.FTagSpalten = INT_MIN;
    f.FSaSoZusammen = true;
    f.FSaSoDatOZeilen = INT_MAX;
    f.FSaSoDatUZeilen = INT_MAX;
    f.FZeigeDatUZeile = true;
    // The corners are stored as given, so this cell is wider than an int can express, and the next
    // one has its right edge far to the left of its left edge.
    f.FDatOInhalte.InhaltInfos()[wkiDatum].Zelle = QRect(QPoint(INT_MIN, 0), QPoint(INT_MAX, 9));
    f.FDatOInhalte.InhaltInfos()[wkiWoTag].Zelle = QRect(QPoint(3, 0), QPoint(INT_MIN, 9));
    // Any mark at all is enough here; the point is that painting returns and draws something
    // despite the extreme values.
    EXPECT_FALSE(Weiss(Gemalt(f, 300, 200)));
}

// Two week columns of Monday to Thursday and Friday to Sunday with an empty cell; the left date
// column (red) stands at the outer edge of both unless the sides are kept.
TEST_F(WoKalPaintTest, TheSecondWeekColumnIsMirrored)
{
    for (bool seitenBehalten : {false, true}) {
        auto f = NurZeilenLinien();
        f->FKalenderType = wktWocheVert;
        f->FZweiSpalten = true;
        f->FNurDatumsfeld = false;
        f->FTagLinien.Anzeigen = false;
        f->FDatLinksRechts = seitenBehalten;
        TTagInhaltInfo &komplett = f->FDatLInhalte.InhaltInfos()[wkiKomplett];
        komplett.Anzeigen = true;
        komplett.FuellungNo().Fuellung()->Reset(0xFFFF0000u, true);
        const QImage bild = Gemalt(*f, 1000, 800);
        const QRgb rot = qRgb(255, 0, 0);
        // Each week column is 500 wide and each of the 4 rows 200 high, so y runs through the row
        // middles 100, 300, 500 and 700. x = 50 and 450 probe the outer and inner edge of the
        // first column, 950 and 550 those of the second.
        for (int zeile = 0; zeile < 4; ++zeile) {
            const int y = zeile * 200 + 100;
            EXPECT_EQ(bild.pixel(50, y), rot) << zeile;
            EXPECT_NE(bild.pixel(450, y), rot) << zeile;
            // The empty cell (last row of the second column) has no date cell.
            const bool tag = zeile < 3;
            EXPECT_EQ(bild.pixel(950, y) == rot, tag && !seitenBehalten) << zeile;
            EXPECT_EQ(bild.pixel(550, y) == rot, tag && seitenBehalten) << zeile;
        }
    }
}

TEST_F(WoKalPaintTest, ACopyPaintsTheSamePicture)
{
    TFeldWochenKal f(nullptr, nullptr, 0, 0);
    f.FSaSoZusammen = true;
    f.FTagZS2Zeiten = true;
    // The copy gets 30 and 40 where the source has 0 and 0. Gemalt passes both the same target
    // rectangle, so the images must still match pixel for pixel.
    TFeldWochenKal kopie(f, TFeldBasis::ckCopy, 30, 40);
    EXPECT_EQ(Gemalt(f, 700, 500), Gemalt(kopie, 700, 500));
}

// The four kinds, the mirrored second week column, a scale from 8 to 18 with half hours and
// small raised minutes, and an appointment on Tuesday.
TEST_F(WoKalPaintTest, WeekCalendarsArtifact)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    auto *termin = new TETerminInfo(StandardGruppe());
    termin->FText = QStringLiteral("Zahnarzt");
    // Times are fractions of a day added to the date: 10.0 / 24 is 10:00 and 12.5 / 24 is 12:30.
    termin->FBeginn = EncodeDate(2027, 5, 18) + 10.0 / 24;
    termin->FEnde = EncodeDate(2027, 5, 18) + 12.5 / 24;
    ETermine().AddInfo(termin);

    const auto neu = [](TWoKalType typ) {
        auto f = std::make_unique<TFeldWochenKal>(nullptr, nullptr, 0, 0);
        f->FKalenderType = typ;
        f->FTagZS2Zeiten = true;
        f->FETermineZeigen = true;
        f->FTagUZFest = 80;
        f->FTagUZFontInfo.SetSize(9);
        f->FTagUZFontInfo.SetUseSize(true);
        f->StandardWerte();
        return f;
    };
    std::vector<std::pair<QString, std::unique_ptr<TFeldWochenKal>>> felder;
    felder.emplace_back(QStringLiteral("1 Woche: Tage nebeneinander"), neu(wktWocheHorz));
    // Day rows with time areas: the weekday above the date in the date column, labels every
    // two hours.
    const auto mitZeitBereich = [](TFeldWochenKal &f) {
        f.FNurDatumsfeld = false;
        f.FDatLSpalte.Fest = 160;
        // Both corners of a cell rectangle are inclusive: the weekday takes rows 0 and 1 and the
        // date rows 2 to 4, each across columns 0 to 11.
        f.FDatLInhalte.SetInhaltInfo(wkiWoTag, true, 0, StringAlignmentCenter,
                                     StringAlignmentCenter, QRect(QPoint(0, 0), QPoint(11, 1)));
        f.FDatLInhalte.SetInhaltInfo(wkiDatum, true, 0, StringAlignmentNear, StringAlignmentCenter,
                                     QRect(QPoint(0, 2), QPoint(11, 4)));
        f.FTagUZSchritt = uzs2Stunden;
        f.FTagZS2Zeiten = false;
    };
    auto zwei = neu(wktWocheVert);
    zwei->FZweiSpalten = true;
    mitZeitBereich(*zwei);
    felder.emplace_back(QStringLiteral("1 Woche untereinander, zwei Spalten (gespiegelt)"),
                        std::move(zwei));
    auto halb = neu(wktHWocheHorz);
    halb->FWoHaelfte1 = false;
    halb->FZeigeDatUZeile = true;
    felder.emplace_back(QStringLiteral("½ Woche nebeneinander: Do, Fr, Sa/So"), std::move(halb));
    auto halbVert = neu(wktHWocheVert);
    halbVert->FVertHalbeWo = whw3Zeilen;
    mitZeitBereich(*halbVert);
    felder.emplace_back(QStringLiteral("½ Woche untereinander: Do, Fr, Sa+So (gespiegelt)"),
                        std::move(halbVert));

    constexpr float Massstab = 0.5f; // pixels per tenth of a millimetre
    constexpr int FeldB = 1800, FeldH = 1300, Rand = 30, Titel = 28;
    // A panel is 900 + 60 = 960 pixels wide and 650 + 60 + 28 = 738 high; the sheet holds two by
    // two of them.
    const int panelB = int(FeldB * Massstab) + 2 * Rand;
    const int panelH = int(FeldH * Massstab) + 2 * Rand + Titel;
    QImage sheet(2 * panelB, 2 * panelH, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(qRgb(236, 236, 236));
    // A metre has 10000 tenths of a millimetre, so the scale of 0.5 becomes 5000 dots per metre.
    sheet.setDotsPerMeterX(int(Massstab * 10000));
    sheet.setDotsPerMeterY(int(Massstab * 10000));
    QPainter painter(&sheet);
    for (size_t i = 0; i < felder.size(); ++i) {
        const int x0 = int(i % 2) * panelB;
        const int y0 = int(i / 2) * panelH;
        painter.fillRect(x0 + Rand, y0 + Rand + Titel, int(FeldB * Massstab), int(FeldH * Massstab),
                         Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(x0 + Rand, y0 + Rand + 18, felder[i].first);
        {
            // In sheet units, as the page view paints.
            TMyGraphics g(&painter, false, false);
            g.SetFaktor(0.1f);
            g.SetPageScale(0.1f);
            // The offset is needed in sheet units, so pixel positions are divided by the scale:
            // the second panel starts at (960 + 30) / 0.5 = 1980 across and (30 + 28) / 0.5 = 116
            // down.
            g.TranslateTransform(float(x0 + Rand) / Massstab, float(y0 + Rand + Titel) / Massstab);
            felder[i].second->PaintKalender(&g, TGPRectF {0, 0, FeldB, FeldH}, true);
        }
    }
    painter.end();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("week-calendars-2027-w20.png"))));
}

} // namespace
} // namespace opv

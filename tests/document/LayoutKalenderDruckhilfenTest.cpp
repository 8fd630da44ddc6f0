// The calendar's print aids: printable parts of the sheet, holes, separator, picture sizes, the
// template switch, and the pictures of a whole document (make artifacts).
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

constexpr QRgb DkWeiss = 0xFFFFFFFFu;
// The yellow of the hatching and the separator. Pixels are compared exactly, so tests look for it
// among the colours of a whole row or column, where gaps may lie between strokes.
constexpr QRgb DkGelb = 0xFFFFFF00u;

// A printer of one paper size whose unprintable strips are 4.2 mm on every side, turned as the
// document asks.
class TDkDrucker : public TKalenderDrucker
{
public:
    explicit TDkDrucker(TSheetSize Blatt)
        : FBlatt(Blatt)
    {
    }
    // Accepts whatever size is asked for, so the paper named in Raender alone sets the cases
    // apart.
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) override { FOrientation = Value; }
    // Works out the sheet from the current orientation at each call, so a change by the calendar
    // takes effect at once. A4 in landscape gives 2970 by 2100.
    TDruckerRaender Raender() const override
    {
        const TSheetDimensions masse = SheetSizes[size_t(FBlatt)];
        const bool quer = FOrientation == poLandscape;
        TDruckerRaender r;
        r.Blatt = FBlatt;
        r.BlattBreite = quer ? masse.Height : masse.Width;
        r.BlattHoehe = quer ? masse.Width : masse.Height;
        r.OffsetLinks = r.OffsetOben = r.OffsetRechts = r.OffsetUnten = 42;
        // Holds the far edges, not a size: for A4 landscape 42, 42, 2928, 2058.
        r.Druckbereich = {42, 42, r.BlattBreite - 42, r.BlattHoehe - 42};
        return r;
    }

    TSheetSize FBlatt;
    TPrinterOrientation FOrientation = poPortrait;
};

// One pairing of calendar format and printer paper. Ausrichtung is the orientation the printer
// must have afterwards; Schraffiert lists points in the unprintable region and Druckbar points
// outside it.
struct TDruckbereichCase
{
    const char *Name;
    TKalenderFormat Format;
    TSheetSize LayoutBlatt;
    TSheetSize DruckerBlatt;
    TPrinterOrientation Ausrichtung;
    std::vector<TGPPointF> Schraffiert;
    std::vector<TGPPointF> Druckbar;
};

class GetDruckbereichTest : public ::testing::TestWithParam<TDruckbereichCase>
{
};

TEST_P(GetDruckbereichTest, HatchesWhatThePrinterCannotReach)
{
    const TDruckbereichCase &c = GetParam();
    // Shared with the calendar, so the test can read back the orientation that the calendar chose.
    auto drucker = std::make_shared<TDkDrucker>(c.DruckerBlatt);
    TLayoutKalender kalender(nullptr, c.Format, drucker);
    kalender.SetSelBlattFormat(c.LayoutBlatt);
    // Does two things that are checked below: it turns the printer and builds the region of
    // unprintable strips.
    kalender.GetDruckbereich();
    EXPECT_EQ(drucker->FOrientation, c.Ausrichtung);
    for (const TGPPointF &p : c.Schraffiert)
        EXPECT_TRUE(kalender.Raender()->IsVisible(p)) << p.X << ", " << p.Y;
    for (const TGPPointF &p : c.Druckbar)
        EXPECT_FALSE(kalender.Raender()->IsVisible(p)) << p.X << ", " << p.Y;
}

// Seams follow from the paper size and the strips of 42. An A5 half is 1480 wide, so the first
// prints up to 1438 and the second from 1522: 1430 and 1530 are printable and 1480 is hatched. Its
// far edge is 1480 + 1438 = 2918, which leaves 2950 hatched. A3 on A5 has seams at 1480 across and
// 2100 down, hence the points 1460 and 2100. A2 on A4 is expected to be hatched at both sample
// points.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    GetDruckbereichTest,
    ::testing::Values(
        TDruckbereichCase {"SamePaper",
                           kfDIN_A4_Querformat,
                           ssDIN_A4,
                           ssDIN_A4,
                           poLandscape,
                           {{20, 20}, {2950, 1000}, {1000, 2080}},
                           {{100, 100}, {2900, 2040}}},
        // Landscape A4 on an A5 printer: two portrait halves, the second 1480 to the right.
        TDruckbereichCase {"A5PrinterHalvesSideBySide",
                           kfDIN_A4_Querformat,
                           ssDIN_A4,
                           ssDIN_A5,
                           poPortrait,
                           {{20, 20}, {1480, 100}, {2950, 100}},
                           {{100, 100}, {1430, 100}, {1530, 100}, {2900, 2040}}},
        TDruckbereichCase {"A5PrinterHalvesAboveEachOther",
                           kfDIN_A4_Hochformat,
                           ssDIN_A4,
                           ssDIN_A5,
                           poLandscape,
                           {{100, 1480}},
                           {{100, 100}, {100, 1600}}},
        TDruckbereichCase {"A3OnA5InQuarters",
                           kfDIN_A3_Hochformat,
                           ssDIN_A3,
                           ssDIN_A5,
                           poPortrait,
                           {{1460, 100}, {100, 2100}},
                           {{100, 100}, {1600, 100}, {100, 2200}, {1600, 2200}}},
        TDruckbereichCase {"A3OnA4InHalves",
                           kfDIN_A3_Querformat,
                           ssDIN_A3,
                           ssDIN_A4,
                           poPortrait,
                           {{2100, 100}},
                           {{100, 100}, {2200, 100}}},
        TDruckbereichCase {"A2OnA4AllHatched",
                           kfDIN_A2_Querformat,
                           ssDIN_A2,
                           ssDIN_A4,
                           poLandscape,
                           {{100, 100}, {2000, 2000}},
                           {}},
        TDruckbereichCase {"LargerPrinterLeavesItsOffsets",
                           kfDIN_A4_Querformat,
                           ssDIN_A4,
                           ssDIN_A3,
                           poLandscape,
                           {{20, 20}, {2950, 1000}},
                           {{100, 100}, {2900, 2040}}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Renders sheet positions around an origin at two pixels per tenth of a millimetre.
QImage DkBild(float OriginX, float OriginY, const std::function<void(TMyGraphics *)> &Paint)
{
    // At two pixels per unit the picture shows 500 by 500 units from the origin on; a sampled
    // position must lie within them.
    QImage bild(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    {
        // The inner block ends the graphics object before the painter it draws through.
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(2, 2);
        // Comes after the scaling, so the shift is in sheet units: position X lands on pixel (X -
        // OriginX) * 2.
        g.TranslateTransform(-OriginX, -OriginY);
        Paint(&g);
    }
    return bild;
}

// Reads a picture made by DkBild and needs the same origin as was used there. With origin 1200,
// position 1485 is pixel 570.
QRgb DkPixel(const QImage &Bild, float OriginX, float OriginY, float X, float Y)
{
    return Bild.pixel(int((X - OriginX) * 2), int((Y - OriginY) * 2));
}

TEST(LayoutKalenderDruckhilfen, HatchingFollowsTheTwoHalves)
{
    auto drucker = std::make_shared<TDkDrucker>(ssDIN_A5);
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, drucker);
    kalender.GetDruckbereich();
    // Confirms that the gap is in the region itself, so a failure further down points at the
    // painting.
    ASSERT_TRUE(kalender.Raender()->IsVisible(1480.0f, 100.0f));
    // The whole sheet at a quarter pixel per tenth of a millimetre.
    QImage bild(743, 525, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(0.25f, 0.25f);
        kalender.PaintDruckbereich(&g);
    }
    // Column 370 runs down the gap between the halves and row 5 along the top strip. The two white
    // points lie well inside either half.
    EXPECT_TRUE(test::ColumnColours(bild, 1480 / 4).count(DkGelb));
    EXPECT_TRUE(test::RowColours(bild, 20 / 4).count(DkGelb));
    EXPECT_EQ(bild.pixel(1000 / 4, 1000 / 4), DkWeiss);
    EXPECT_EQ(bild.pixel(1600 / 4, 1000 / 4), DkWeiss);
}

TEST(LayoutKalenderDruckhilfen, ThumbHoleAndBindingHoles)
{
    auto drucker = std::make_shared<TDkDrucker>(ssDIN_A4);
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, drucker);
    // The page's rectangles are set up before the aids are painted.
    kalender.GetKalenderSeite(0)->RestoreAllRects();
    auto paint = [&](TMyGraphics *g) {
        kalender.PaintHeftung(g);
    };
    // Centre 1485: the thumb hole reaches 120 below the top; the holes of 40 at top 30 start at
    // 1325 to the left and 1605 to the right, 81 apart.
    const QImage mitte = DkBild(1200, -20, paint);
    // The thumb hole, then centres of binding holes: 1325 + 20 = 1345, one step of 81 further left
    // 1264, and to the right 1605 + 20 = 1625.
    for (const TGPPointF p : {TGPPointF {1485, 60}, {1345, 50}, {1264, 50}, {1625, 50}})
        EXPECT_EQ(DkPixel(mitte, 1200, -20, p.X, p.Y), DruckhilfenHellblau) << p.X;
    // Just below the thumb hole, between two holes (1284 to 1325), below the row that ends at 70,
    // and above the sheet.
    for (const TGPPointF p : {TGPPointF {1485, 125}, {1305, 50}, {1345, 80}, {1485, -10}})
        EXPECT_EQ(DkPixel(mitte, 1200, -20, p.X, p.Y), DkWeiss) << p.X;
    // The last holes still lie inside the page: left at 29, right ending at 2941.
    EXPECT_EQ(DkPixel(DkBild(0, 0, paint), 0, 0, 49, 50), DruckhilfenHellblau);
    // The sixteenth step to the right starts at 1605 + 16 * 81 = 2901 and is centred on 2921. A
    // further one would start at 2982, past the sheet's 2970, so 2960 stays white. On the left,
    // 1325 - 16 * 81 = 29.
    EXPECT_EQ(DkPixel(DkBild(2800, 0, paint), 2800, 0, 2921, 50), DruckhilfenHellblau);
    EXPECT_EQ(DkPixel(DkBild(2800, 0, paint), 2800, 0, 2960, 50), DkWeiss);

    // With bleeds the holes start at the trim line.
    kalender.FAnschnitte = true;
    // All holes move down by the bleed of 50: the row now lies from 80 to 120, and at 40, above
    // the trim line, nothing is painted.
    const QImage beschnitten = DkBild(1285, 0, paint);
    EXPECT_EQ(DkPixel(beschnitten, 1285, 0, 1485, 100), DruckhilfenHellblau);
    EXPECT_EQ(DkPixel(beschnitten, 1285, 0, 1485, 40), DkWeiss);
    EXPECT_EQ(DkPixel(beschnitten, 1285, 0, 1345, 100), DruckhilfenHellblau);
}

TEST(LayoutKalenderDruckhilfen, SeparatorIsTheMiddleOrTheFold)
{
    auto drucker = std::make_shared<TDkDrucker>(ssDIN_A4);
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, drucker);
    kalender.GetKalenderSeite(0)->RestoreAllRects();
    auto paint = [&](TMyGraphics *g) {
        kalender.PaintTrenner(g);
    };
    // The origin lies 100 left of the middle, 1485, so the line falls on pixel column 200. Column
    // 190 is 5 units beside it and must stay white.
    const QImage senkrecht = DkBild(1385, 900, paint);
    const std::set<QRgb> linie = test::ColumnColours(senkrecht, 200);
    EXPECT_TRUE(linie.count(DkGelb));
    // More than one colour in the column shows that the yellow doesn't fill it from end to end.
    EXPECT_GT(linie.size(), 1u);
    EXPECT_EQ(test::ColumnColours(senkrecht, 190), (std::set<QRgb> {DkWeiss}));

    // Changing the kind on the same calendar is enough to switch the separator: a booklet has a
    // horizontal fold at half the height, 1050, which is pixel row 200 from origin 950.
    kalender.Zeitraum().FKalenderArt = kaHeftKalender;
    const QImage gefaltet = DkBild(1385, 950, paint);
    const std::set<QRgb> falz = test::RowColours(gefaltet, 200);
    EXPECT_TRUE(falz.count(DkGelb));
    EXPECT_GT(falz.size(), 1u);
    EXPECT_EQ(test::RowColours(gefaltet, 190), (std::set<QRgb> {DkWeiss}));
}

// A page size in tenths of a millimetre with the pixel sizes expected for the print, large and
// small pictures.
struct TBmpSizeCase
{
    float Breite, Hoehe;
    QSize Druck, Gross, Klein;
};

TEST(LayoutKalenderDruckhilfen, PictureSizesForExports)
{
    // Print sizes round up: 2970 * 600 / 254 = 7015.7 gives 7016, and 8410 * 300 / 254 = 9933.07
    // gives 9934. The other two fix the longer side at 2048 or 400 and round the shorter to the
    // nearest pixel: 2048 * 2100 / 2970 = 1448.08 gives 1448. The last case has the height as its
    // longer side.
    const TBmpSizeCase faelle[] = {
        {2970, 2100, {7016, 4961}, {2048, 1448}, {400, 283}},
        // 600 dots per inch would need more than 1 GiB: 300.
        {8410, 5940, {9934, 7016}, {2048, 1447}, {400, 283}},
        // An A0 page: width times height times 4 is 2.2 GB, past 32 bits.
        {11890, 8410, {14044, 9934}, {2048, 1449}, {400, 283}},
        {2100, 2970, {4961, 7016}, {1448, 2048}, {283, 400}},
    };
    auto drucker = std::make_shared<TDkDrucker>(ssDIN_A4);
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, drucker);
    for (const TBmpSizeCase &c : faelle) {
        // The height is passed before the width. One calendar serves all cases, so the sizes have
        // to follow each new format.
        kalender.SetFormat(kfSonder, -1, c.Hoehe, c.Breite);
        EXPECT_EQ(kalender.GetBmpPrintSize(), c.Druck) << c.Breite;
        EXPECT_EQ(kalender.GetBmpLargeSize(), c.Gross) << c.Breite;
        EXPECT_EQ(kalender.GetBmpSmallSize(), c.Klein) << c.Breite;
    }
}

// Starts each test from a calendar with the three-page template, so that changing to a smaller
// template drops pages. The field list is separate from the calendar and registered globally.
class ChangeAktLayoutTest : public ::testing::Test
{
protected:
    ChangeAktLayoutTest()
        : drucker(std::make_shared<TDkDrucker>(ssDIN_A4))
        , kalender(nullptr, kfDIN_A4_Querformat, drucker)
    {
        // The globals are set before the first template change, so that it already runs with the
        // layout and field list in place.
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        kalender.ChangeAktLayout(LayoutVorlagen().GetVorlage(ltLayout3), false);
    }
    ~ChangeAktLayoutTest() override
    {
        // Fields are removed while the calendar with its areas and layers still exists; the
        // globals are cleared before the members are destroyed.
        felder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }
    // Creates a field in the given area and puts it on the lowest layer of that area's page, so
    // area and layer agree at the start. The field list owns it.
    TFeldBasis *Feld(TLayoutBereich *Bereich)
    {
        auto feld = std::make_unique<TFeldFlaeche>(Bereich, 100, 100, nullptr);
        feld->SetWidth(200);
        feld->SetHeight(100);
        feld->EndChanging();
        TFeldBasis *raw = felder.Add(std::move(feld));
        // The cast is unchecked: the area must belong to a page that has layers, as the calendar's
        // pages do.
        auto *seite = static_cast<TLayoutSeite *>(Bereich->Seite());
        seite->Layers()->GetLayer(0)->AddFeld(raw);
        return raw;
    }

    // The declaration order matters, because the constructor hands the finished printer to the
    // calendar.
    std::shared_ptr<TDkDrucker> drucker;
    TLayoutKalender kalender;
    TFelder felder {nullptr};
};

TEST_F(ChangeAktLayoutTest, FieldsOfDroppedPagesGoToTheSpecialPage)
{
    ASSERT_EQ(kalender.GetBlatt(0)->AnzSeiten(), 3);
    // One field on each of the three pages, in differing areas, to show that a moved field keeps
    // its area number.
    TFeldBasis *bleibt = Feld(kalender.GetKalenderSeite(0)->Bereich2());
    TFeldBasis *oben = Feld(kalender.GetKalenderSeite(1)->Bereich1());
    TFeldBasis *unten = Feld(kalender.GetKalenderSeite(2)->Bereich2());
    // The second argument decides about the fields of dropped pages: false moves them to the
    // special page, true deletes them.
    kalender.ChangeAktLayout(LayoutVorlagen().GetVorlage(ltLayout1), false);
    EXPECT_EQ(kalender.GetBlatt(0)->AnzSeiten(), 1);
    EXPECT_EQ(bleibt->Bereich(), kalender.GetKalenderSeite(0)->Bereich2());
    EXPECT_EQ(oben->Bereich(), kalender.Sonderseite()->Bereich1());
    EXPECT_EQ(unten->Bereich(), kalender.Sonderseite()->Bereich2());
    TLayer *sonder = kalender.Sonderseite()->Layers()->GetLayer(0);
    // The moved fields change layer as well as area, and the total of 3 below shows that none was
    // lost or doubled.
    EXPECT_EQ(sonder->Count(), 2);
    EXPECT_EQ(felder.Count(), 3);
    // The same template again changes nothing.
    kalender.ChangeAktLayout(LayoutVorlagen().GetVorlage(ltLayout1), true);
    // Even with deletion asked for, the fields already on the special page survive.
    EXPECT_EQ(felder.Count(), 3);
}

TEST_F(ChangeAktLayoutTest, FieldsOfDroppedPagesAreDeletedWhenAsked)
{
    Feld(kalender.GetKalenderSeite(0)->Bereich1());
    Feld(kalender.GetKalenderSeite(2)->Bereich1());
    // Two pages remain, so the field on page index 2 is deleted and must not turn up on the
    // special page.
    kalender.ChangeAktLayout(LayoutVorlagen().GetVorlage(ltLayout2), true);
    EXPECT_EQ(kalender.GetBlatt(0)->AnzSeiten(), 2);
    EXPECT_EQ(felder.Count(), 1);
    EXPECT_EQ(kalender.Sonderseite()->Layers()->GetLayer(0)->Count(), 0);
}

// ----- pictures -----

// One document as the page view shows it, with crop marks around the sheet.
QImage DkDokumentBild(TLayoutKalender &Kalender, TKalenderSeite *Seite)
{
    // A border round the sheet that leaves room for the crop marks. With it, landscape A4 becomes
    // (2970 + 300) * 0.25 by (2100 + 300) * 0.25, cut to 817 by 600 pixels.
    constexpr float Rand = 150;
    constexpr float Massstab = 0.25f;
    QImage bild(int((Kalender.FBreite + 2 * Rand) * Massstab),
                int((Kalender.FHoehe + 2 * Rand) * Massstab), QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(Massstab, Massstab);
        TGPSolidBrush papier(0xFFFFFFFFu);
        g.FillRectangle(&papier, TGPRectF {Rand, Rand, Kalender.FBreite, Kalender.FHoehe});
        // Drawn before the shift below, so its rectangle includes the border; what follows uses
        // plain sheet positions.
        Kalender.PrintSchnittmarken(&g, {Rand, Rand, Kalender.FBreite, Kalender.FHoehe}, false);
        g.TranslateTransform(Rand, Rand);
        // The background is painted before the aids, which it would otherwise cover.
        Seite->PaintHintergrund(&g);
        // The hatching first, so that the lines lying in the unprintable gaps (the fold, the
        // trim lines) stay visible in the picture.
        Kalender.PaintDruckbereich(&g);
        Seite->PaintMarkierungen(&g);
        Kalender.PaintTrenner(&g);
        Kalender.PaintAnschnitte(&g);
        Kalender.PaintHeftung(&g);
    }
    return bild;
}

// Gives the page and its two areas different gradients, so they can be told apart in the picture,
// and margins wide enough for the margin marks to show.
void DkFuellungen(TKalenderSeite *Seite)
{
    Seite->RestoreAllRects();
    Seite->Fuellung()->Reset(bfVert, 0xFFFFFFFFu, 0xFFD8E8F8u, true);
    Seite->Bereich1()->Fuellung()->Reset(bfHorz, 0xFFFFF0D0u, 0xFFFFFFFFu, true);
    Seite->Bereich2()->Fuellung()->Reset(bfVert, 0xFFE0FFE0u, 0xFFFFFFFFu, true);
    for (TLayoutBereich *b : {Seite->Bereich1(), Seite->Bereich2()}) {
        b->FRndLinks = b->FRndRechts = 150;
        b->FRndOben = b->FRndUnten = 100;
    }
}

TEST(LayoutKalenderDruckhilfenArtifact, CalendarDocument)
{
    std::vector<QImage> bilder;
    // A flip calendar with share 0.5, a book calendar, and a booklet's title page with its fold;
    // all A4 with bleeds on an A5 printer.
    for (TKalenderArt art : {kaKlappKalender, kaBuchKalender, kaHeftKalender}) {
        auto drucker = std::make_shared<TDkDrucker>(ssDIN_A5);
        const TKalenderFormat format
            = art == kaHeftKalender ? kfDIN_A4_Hochformat : kfDIN_A4_Querformat;
        TLayoutKalender kalender(nullptr, format, drucker);
        kalender.Zeitraum().FKalenderArt = art;
        kalender.FAnschnitte = true;
        kalender.SetProzHoehe1(art == kaHeftKalender ? 1.0f : 0.5f);
        // Comes after the share and the bleeds are set, so the area sizes are worked out from
        // both.
        kalender.UpdateBereichGroessen();
        // The unprintable region has to be ready before DkDokumentBild paints the hatching.
        kalender.GetDruckbereich();
        DkFuellungen(kalender.GetKalenderSeite(0));
        TKalenderSeite *seite = kalender.GetKalenderSeite(0);
        if (art == kaHeftKalender) {
            DkFuellungen(kalender.Titelseite());
            // Replaces the page fill that DkFuellungen has just set, so it has to come after that
            // call.
            kalender.Titelseite()->Fuellung()->Reset(bfHorz, 0xFFFFE0E0u, 0xFFFFFFFFu, true);
            seite = kalender.Titelseite();
        }
        bilder.push_back(DkDokumentBild(kalender, seite));
    }
    // The unprintable gap between the A5 halves of the flip calendar is hatched yellow, the
    // thumb hole light blue, and the first page's area 2 fill shows below the share.
    const QImage &klapp = bilder[0];
    // The border is added to the sheet position before scaling: (150 + 1480) * 0.25 = 407.5, so
    // column 407.
    EXPECT_TRUE(test::ColumnColours(klapp, int((150 + 1480) * 0.25f)).count(DkGelb));
    // Border 150, bleed 50 and 60 down into the thumb hole give pixel row 65.
    EXPECT_EQ(klapp.pixel(int((150 + 1485) * 0.25f), int((150 + 50 + 60) * 0.25f)),
              DruckhilfenHellblau);
    // At 1300 the point lies below the share's boundary at 1050. Area 2's gradient has green 255
    // at both ends, so the exact place along it doesn't matter.
    EXPECT_EQ(QColor(klapp.pixel(int((150 + 1000) * 0.25f), int((150 + 1300) * 0.25f))).green(),
              255);

    const QString ordner = test::ArtifactsFolder();
    // Without an artifacts folder just the saving is left out; the pixel checks above have run by
    // then.
    if (ordner.isEmpty())
        return;
    const QImage blatt = test::ImagesInARow(bilder, 20);
    ASSERT_TRUE(blatt.save(QDir(ordner).filePath(QStringLiteral("calendar-document.png"))));
}

TEST(LayoutKalenderDruckhilfenArtifact, PrintPages)
{
    // One calendar setup to list; Titel heads its section in the text and names it in a failure.
    struct TListe
    {
        const char *Titel;
        TKalenderArt Art;
        TSeitenZeitraum Zeitraum;
        THeftKalType Heft;
        float BlaetterProSeite;
    };
    const TListe listen[] = {
        {"Klappkalender, 1 Monat", kaKlappKalender, sz1Monat, hktAnfang, 1},
        {"Klappkalender, 3 Monate", kaKlappKalender, sz3Monate, hktAnfang, 1},
        {"Wochenkalender, halbe Woche", kaKlappKalender, szHWoche, hktAnfang, 1},
        {"Wochenkalender, 2 Wochen", kaKlappKalender, sz2Wochen, hktAnfang, 1},
        {"Buchkalender, 1 Woche", kaBuchKalender, sz1Woche, hktAnfang, 1},
        {"Buchkalender, 2 Monate", kaBuchKalender, sz2Monate, hktAnfang, 1},
        {"Heftkalender, Anfang", kaHeftKalender, sz1Monat, hktAnfang, 1},
        {"Heftkalender, Mitte", kaHeftKalender, sz1Monat, hktMitte, 1},
        {"Heftkalender, Ende", kaHeftKalender, sz1Monat, hktEnde, 1},
        {"Heftkalender, Anfang, zwei Seiten je Blatt", kaHeftKalender, sz1Monat, hktAnfang, 0.5f},
    };
    QString text;
    QTextStream out(&text);
    for (const TListe &l : listen) {
        // A new period for each entry, so no setting carries over from the one before.
        TKalenderZeitraum z;
        z.FKalenderArt = l.Art;
        z.FSeitenZeitraum = l.Zeitraum;
        z.FHeftKalType = l.Heft;
        z.FVerwSonderseite = true;
        z.FAnfangJahr = 2027;
        // Both lengths are set because the list mixes page periods counted in months and in weeks.
        z.FZeitraumMonate = 12;
        z.FZeitraumWochen = 6;
        // The end is brought up to date after the start and the lengths are set, and before the
        // pages are listed.
        z.UpdateKalenderEnde();
        const TDruckSeitenListe seiten
            = z.FuelleDruckSeiten({}, z.StartJahr(), z.StartMonat(), l.BlaetterProSeite);
        // The automatic check is that each setup yields pages; their wording goes into the file
        // for reading.
        ASSERT_FALSE(seiten.empty()) << l.Titel;
        out << "== " << l.Titel << " ==\n";
        for (const TDruckSeitenEintrag &e : seiten)
            out << e.Text << "\t[" << e.Daten << "]\n";
        out << "\n";
    }
    out.flush();
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        return;
    QFile datei(QDir(ordner).filePath(QStringLiteral("print-pages.txt")));
    // Truncating replaces the list of an earlier run.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}

} // namespace
} // namespace opv

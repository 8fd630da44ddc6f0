// The exports of the 2027 wall template and a 2027 booklet in build/artifacts/export/, each
// checked by ImageMagick.
#include "ExportTestSupport.h"
#include "app/VorlagenSchreiber.h"
#include "base/ProgIdentity.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "output/OPV_DruckExport.h"
#include "output/OPV_JpegExport.h"
#include "output/PdfDrucker.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace opv {
namespace {

// Accepts whatever sheet size is asked for, reports landscape and ignores SetOrientation, so the
// expected sizes below don't depend on a printer installed on the machine.
class TArtefaktKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// Gives each test a newly built wall template in FKalender and FFelder, registered as the current
// layout and field list. Without an artifacts folder the tests are skipped, since they have
// nowhere to leave their output.
class ExportArtifact : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FArtefakte = test::ArtifactsFolder();
        if (FArtefakte.isEmpty())
            GTEST_SKIP() << "no artifacts asked for";
        FAltDatum = CurrentDate();
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        BaueWandkalenderVorlage(FKalender, FFelder);
    }
    void TearDown() override
    {
        // The fields go while the layout and the list are still registered. Then the two global
        // pointers are cleared, because they point at members that die with the fixture.
        FFelder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
    }
    // Returns an emptied folder below export/, with a trailing slash so that callers append the
    // file name directly. Leftovers of an earlier run would spoil counts by file pattern, such as
    // the 14 booklet pictures. Name may hold subfolders; a second call with the same name wipes
    // what was written after the first.
    QString Ordner(const QString &Name) const
    {
        const QString ordner = QDir(FArtefakte).filePath(QStringLiteral("export/") + Name);
        QDir(ordner).removeRecursively();
        QDir().mkpath(ordner);
        return ordner + QLatin1Char('/');
    }

    QString FArtefakte;
    TCurrentDate FAltDatum;
    TLayoutKalender FKalender {nullptr, kfUnbekannt, std::make_shared<TArtefaktKalDrucker>()};
    TOPVFelder FFelder {nullptr};
};

QStringList WandSuffixe()
{
    QStringList suffixe {QStringLiteral("TS")};
    // Pads to two digits, 3 giving "03". Together with TS these are the 13 suffixes of a calendar
    // without the special page.
    for (int i = 1; i <= 12; ++i)
        suffixe.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return suffixe;
}

// Shop, web and print size of the template: 13 pictures each.
TEST_F(ExportArtifact, JpegPicturesInThreeSizes)
{
    const struct
    {
        const char *Ordner;
        QSize Groesse;
    } faelle[] = {{"shop", FKalender.GetBmpSmallSize()},
                  {"web", FKalender.GetBmpLargeSize()},
                  {"jpeg", FKalender.GetBmpPrintSize()}};
    // Pins the layout's own sizes, which the loop uses both as request and as expectation. They
    // keep the proportions of A4 landscape: 400 * 210 / 297 = 282.8, so 283.
    EXPECT_EQ(faelle[0].Groesse, QSize(400, 283));
    EXPECT_EQ(faelle[1].Groesse, QSize(2048, 1448));
    EXPECT_EQ(faelle[2].Groesse, QSize(7016, 4961));
    for (const auto &fall : faelle) {
        const QString ordner = Ordner(QString::fromLatin1(fall.Ordner));
        ExportiereJpegs(FKalender, ordner + QStringLiteral("wandkalender-2027"), fall.Groesse, {});
        // The page width is in tenths of a millimetre, 254 to the inch: 2970 / 254 = 11.69 inches,
        // so 400 pixels give about 34.2 dpi. JFIF stores whole numbers, which is why the check
        // below allows 0.51.
        const double dpi = fall.Groesse.width() / (FKalender.GetKomplett().Width / 254.0);
        for (const QString &suffix : WandSuffixe()) {
            const QString datei
                = ordner + QStringLiteral("wandkalender-2027-") + suffix + QStringLiteral(".jpg");
            SCOPED_TRACE(datei.toStdString());
            const test::TBildInfo info = test::LiesBildInfo(datei);
            EXPECT_EQ(QSize(info.Breite, info.Hoehe), fall.Groesse);
            EXPECT_NEAR(info.DpiX, dpi, 0.51);
            EXPECT_EQ(info.Kanaele, QStringLiteral("srgb"));
        }
    }
}

// The booklet's 14 pictures at web size; its cover is turned in its upper half.
TEST_F(ExportArtifact, BookletPictures)
{
    // Builds the booklet in the same layout and field list that SetUp has filled with the wall
    // template. Its 14 files are the title, the special page and twelve months.
    test::BaueHeftkalender(FKalender, FFelder);
    const QString ordner = Ordner(QStringLiteral("heft"));
    ExportiereJpegs(FKalender, ordner + QStringLiteral("heftkalender-2027"),
                    FKalender.GetBmpLargeSize(), {});
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 14);
    const QImage titel
        = test::DekodiereMitWerkzeug(ordner + QStringLiteral("heftkalender-2027-TS.jpg"));
    ASSERT_FALSE(titel.isNull());
    const int b = titel.width();
    const int h = titel.height();
    // The title is green at the upper left and yellow at the lower left. Turning its lower half by
    // 180 degrees brings yellow to the right quarter of the upper half, so it is sampled 7/8
    // across and 1/4 down; green stays upright and is met 1/8 across and 3/4 down.
    EXPECT_TRUE(test::FarbeNahe(titel.pixel(b * 7 / 8, h / 4), 0xFFFFD000u));
    EXPECT_TRUE(test::FarbeNahe(titel.pixel(b / 8, h * 3 / 4), 0xFF00A000u));
}

// Opens the layout's print range to the calendar's full period and exports the pages that Werte
// picks. The range stays set in Layout afterwards. Returns the paths of the files.
QStringList DruckExport(TLayoutKalender &Layout,
                        const TDruckDialogWerte &Werte,
                        const QString &Ordner,
                        const QString &Name,
                        const QString &Endung,
                        int32_t Dpi)
{
    TKalenderZeitraum &zeitraum = Layout.Zeitraum();
    zeitraum.FDruStartJahr = uint16_t(zeitraum.StartJahr());
    zeitraum.FDruStartMonat = uint16_t(zeitraum.StartMonat());
    zeitraum.FDruEndeJahr = zeitraum.FEndeJahr;
    zeitraum.FDruEndeMonat = zeitraum.FEndeMonat;
    return ExportiereFuerDruckerei({Layout, Werte, Ordner, Name, Endung, Dpi, {}});
}

// The print-shop files: the template without crop marks as PNG (all pages), TIFF and GIF
// (the first month) at 300 dpi, with crop marks and 5 mm bleeds inside the page as JPEG at 600
// dpi; the booklet's sheets; and the template printed to PDF, whose second page matches the
// first month's PNG.
TEST_F(ExportArtifact, PrintShopFiles)
{
    FKalender.FSchnittmarken = false;
    TDruckDialogWerte alle;
    alle.FAnzBlaetter = 13;
    const QString png = Ordner(QStringLiteral("druckerei/png300"));
    EXPECT_EQ(DruckExport(FKalender, alle, png, QStringLiteral("wandkalender-2027"),
                          QStringLiteral(".png"), 300)
                  .size(),
              13);
    const QString seite1 = png + QStringLiteral("wandkalender-2027-Seite 1.png");
    const test::TBildInfo pngInfo = test::LiesBildInfo(seite1);
    // A4 landscape at 300 dpi: 297 mm are 3507.9 pixels and 210 mm are 2480.3, each taken up to
    // the next whole pixel.
    EXPECT_EQ(QSize(pngInfo.Breite, pngInfo.Hoehe), QSize(3508, 2481));
    // PNG stores pixels per metre, so 300 dpi comes back from 11811 as 299.9994.
    EXPECT_NEAR(pngInfo.DpiX, 300, 0.1);
    EXPECT_EQ(pngInfo.Kanaele, QStringLiteral("srgba"));
    TDruckDialogWerte eine;
    // With FKomplett off the pages come from FSelected, here January 2027 alone, hence one file
    // per run.
    eine.FKomplett = false;
    eine.FSelected = {TKalenderZeitraum::DruckSeitenID(QDate(2027, 1, 1))};
    for (const char *format : {"tif", "gif"}) {
        const QString ordner
            = Ordner(QStringLiteral("druckerei/") + QLatin1String(format) + QStringLiteral("300"));
        const QStringList dateien
            = DruckExport(FKalender, eine, ordner, QStringLiteral("wandkalender-2027"),
                          QLatin1Char('.') + QLatin1String(format), 300);
        ASSERT_EQ(dateien.size(), 1);
        const test::TBildInfo info = test::LiesBildInfo(dateien[0]);
        EXPECT_EQ(QSize(info.Breite, info.Hoehe), QSize(3508, 2481));
        EXPECT_EQ(info.Kanaele, QStringLiteral("srgb"));
    }
    FKalender.FSchnittmarken = true;
    FKalender.FAnschnitte = true;
    FKalender.FAddAnschnitte = false;
    const QString jpg = Ordner(QStringLiteral("druckerei/jpg600"));
    const QStringList marken = DruckExport(
        FKalender, eine, jpg, QStringLiteral("wandkalender-2027"), QStringLiteral(".jpg"), 600);
    ASSERT_EQ(marken.size(), 1);
    const test::TBildInfo jpgInfo = test::LiesBildInfo(marken[0]);
    // The margin adds 5 mm on each side: 307 mm at 600 dpi are 7252 pixels, 220 mm are 5197. The
    // bleeds lie inside the page and add nothing.
    EXPECT_EQ(QSize(jpgInfo.Breite, jpgInfo.Hoehe), QSize(7252, 5197));
    EXPECT_NEAR(jpgInfo.DpiX, 600, 0.5);
    // The marks stand in the 5 mm margin above the page at the bleed lines, 10 mm from the
    // picture's left edge (236 pixels); the margin's corner stays white.
    const QImage bild = test::DekodiereMitWerkzeug(marken[0]);
    ASSERT_FALSE(bild.isNull());
    int dunkel = 0;
    // Row 60 lies 2.5 mm down, about the middle of the margin. Thirteen columns around 236 are
    // searched, so a mark shifted or blurred by a few pixels is still found.
    for (int x = 230; x <= 242; ++x)
        dunkel += qGray(bild.pixel(x, 60)) < 128;
    EXPECT_GT(dunkel, 0);
    EXPECT_EQ(qGray(bild.pixel(20, 20)), 255);
    // The PDF has to be printed without marks and bleeds, like the PNG it is compared with.
    FKalender.FAnschnitte = false;
    FKalender.FSchnittmarken = false;

    // The PDF on A4 landscape.
    const QString pdfOrdner = Ordner(QStringLiteral("print"));
    const QString pdf = pdfOrdner + QStringLiteral("wandkalender-2027.pdf");
    {
        TPrinter drucker(
            std::make_unique<TPdfPrintBackend>(pdf, std::make_shared<TPdfAuftraege>()));
        drucker.SetScaling(cscMM10);
        drucker.SetSheetSize(ssDIN_A4);
        drucker.SetOrientation(poLandscape);
        TDruckDialogWerte werte;
        werte.FAnzBlaetter = 13;
        DruckeKalender({FKalender, drucker, werte, {}, {}, {}, {}});
    }
    QProcess ppm;
    // Renders page 2 alone, the month after the title, at the PNG's 300 dpi so that the pixels
    // line up. pdftoppm adds the page number to the name, so the file is then looked up by
    // pattern.
    ppm.start(test::FindTool("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
               QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
               QStringLiteral("-png"), pdf, pdfOrdner + QStringLiteral("seite")});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    const QStringList gerendert = QDir(pdfOrdner).entryList({QStringLiteral("seite*.png")});
    ASSERT_EQ(gerendert.size(), 1);
    const QImage pdfSeite = test::DekodiereMitWerkzeug(pdfOrdner + gerendert[0]);
    const QImage pngSeite = test::DekodiereMitWerkzeug(seite1);
    QFile::remove(pdfOrdner + gerendert[0]);
    ASSERT_FALSE(pdfSeite.isNull());
    ASSERT_FALSE(pngSeite.isNull());
    // Grey values over the picture in 4-pixel steps: all but the anti-aliased edges agree.
    int64_t abweichend = 0, gezaehlt = 0;
    const int breite = std::min(pdfSeite.width(), pngSeite.width());
    const int hoehe = std::min(pdfSeite.height(), pngSeite.height());
    for (int y = 0; y < hoehe; y += 4)
        for (int x = 0; x < breite; x += 4) {
            const QRgb p = pngSeite.pixel(x, y);
            // Transparent is white on paper.
            const int grauPng = qAlpha(p) == 0 ? 255 : qGray(p);
            // A sample differs when the greys are more than 96 apart. At 3508 by 2481 pixels there
            // are 877 * 621 = 544617 samples, so the 1 percent limit lets at most 5446 differ.
            abweichend += std::abs(qGray(pdfSeite.pixel(x, y)) - grauPng) > 96;
            ++gezaehlt;
        }
    EXPECT_LT(double(abweichend) / gezaehlt, 0.01) << abweichend << " of " << gezaehlt;
}

// The booklet's sheets as PNG at 300 dpi.
TEST_F(ExportArtifact, BookletSheets)
{
    test::BaueHeftkalender(FKalender, FFelder);
    FKalender.FSchnittmarken = false;
    TDruckDialogWerte alle;
    // Fourteen pages fill seven sheets with two files each, from Blatt-01-V to Blatt-07-R.
    alle.FAnzBlaetter = 14;
    const QString ordner = Ordner(QStringLiteral("druckerei/heft"));
    const QStringList dateien = DruckExport(
        FKalender, alle, ordner, QStringLiteral("heftkalender-2027"), QStringLiteral(".png"), 300);
    ASSERT_EQ(dateien.size(), 14);
    EXPECT_EQ(dateien.front(), ordner + QStringLiteral("heftkalender-2027-Blatt-01-V.png"));
    EXPECT_EQ(dateien.back(), ordner + QStringLiteral("heftkalender-2027-Blatt-07-R.png"));
    const test::TBildInfo info = test::LiesBildInfo(dateien.front());
    EXPECT_EQ(QSize(info.Breite, info.Hoehe), QSize(2481, 3508));
}

} // namespace
} // namespace opv

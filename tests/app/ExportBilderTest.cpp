#include "app/OPV_DruckBefehle.h"

#include "ExportTestSupport.h"
#include "app/VorlagenSchreiber.h"
#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "graphics/OrvPrinters.h"
#include "output/OPV_JpegExport.h"
#include "pictures/BildSchalter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

class TExportTestKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The wall calendar template exported into a data folder of the test's own.
class ExportBilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltDatum = CurrentDate();
        FAltRoot = Optionen().RootPath;
        Optionen().RootPath = FOrdner.path() + QLatin1Char('/');
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        BaueWandkalenderVorlage(FKalender, FFelder);
        FHooks.SetDruckLaeuft = [this](bool Laeuft) {
            FDruckLaeuft.push_back(Laeuft);
        };
        FHooks.ShowStatus = [this](const QString &Text) {
            FStatus.append(Text);
        };
        FHooks.StartProgress = [this](int32_t Maximum) {
            FMaximum = Maximum;
        };
        FHooks.StepProgress = [this] {
            ++FSchritte;
        };
        FHooks.LayoutName = [this] {
            return FName;
        };
    }
    void TearDown() override
    {
        FFelder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
        Optionen().RootPath = FAltRoot;
    }

    QStringList Dateien(const QString &Ordner) const
    {
        return QDir(Ordner).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir FOrdner;
    TCurrentDate FAltDatum;
    QString FAltRoot;
    TLayoutKalender FKalender {nullptr, kfUnbekannt, std::make_shared<TExportTestKalDrucker>()};
    TOPVFelder FFelder {nullptr};
    TDruckBefehlHooks FHooks;
    QString FName = QStringLiteral("Wandkalender 2027");
    std::vector<bool> FDruckLaeuft;
    QStringList FStatus;
    int32_t FMaximum = -1;
    int32_t FSchritte = 0;
};

QStringList Erwartet(const QString &Basis, const QStringList &Suffixe)
{
    QStringList namen;
    for (const QString &suffix : Suffixe)
        namen.append(Basis + QLatin1Char('-') + suffix + QStringLiteral(".jpg"));
    namen.sort();
    return namen;
}

QStringList Monate()
{
    QStringList suffixe;
    for (int i = 1; i <= 12; ++i)
        suffixe.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return suffixe;
}

// The shop pictures of the template: the title and twelve months in "Exports/<name>/", each 400
// pixels wide, 24-bit, its JFIF density the page's width in inches into the pixels; the view's
// date and the printing flag come back.
TEST_F(ExportBilderTest, ShopPicturesOfTheTemplateFillTheLayoutsExportFolder)
{
    CurrentDate().Month = 5;
    CurrentDate().Year = 2031;
    const QString ordner = ExportBilder(FKalender, FKalender.GetBmpSmallSize(), FHooks);
    EXPECT_EQ(ordner, FOrdner.path() + QStringLiteral("/Exports/Wandkalender 2027/"));
    EXPECT_EQ(Dateien(ordner),
              Erwartet(QStringLiteral("Wandkalender 2027"),
                       QStringList {QStringLiteral("TS")} + Monate()));
    EXPECT_EQ(FMaximum, 13);
    EXPECT_EQ(FSchritte, 13);
    EXPECT_EQ(FStatus.value(0), QStringLiteral("Exportieren \"Titelseite\"..."));
    EXPECT_EQ(FDruckLaeuft, (std::vector<bool> {true, false}));
    EXPECT_EQ(CurrentDate().Month, 5);
    EXPECT_EQ(CurrentDate().Year, 2031);
    EXPECT_FALSE(AusgabeAktiv());
    const double dpi = 400 / (FKalender.GetKomplett().Width / 254.0);
    for (const QString &datei : Dateien(ordner)) {
        SCOPED_TRACE(datei.toStdString());
        const test::TBildInfo info = test::LiesBildInfo(ordner + datei);
        EXPECT_EQ(info.Format, QStringLiteral("JPEG"));
        EXPECT_EQ(info.Breite, 400);
        EXPECT_EQ(info.Hoehe, 283);
        // JFIF keeps whole dots per inch.
        EXPECT_NEAR(info.DpiX, dpi, 0.51);
        EXPECT_NEAR(info.DpiY, dpi, 0.51);
        EXPECT_EQ(info.Kanaele, QStringLiteral("srgb"));
    }
    // A month page is not blank: its grid and heading leave dark pixels.
    const QImage mai
        = test::DekodiereMitWerkzeug(ordner + QStringLiteral("Wandkalender 2027-05.jpg"));
    ASSERT_FALSE(mai.isNull());
    int dunkel = 0;
    for (int y = 0; y < mai.height(); ++y)
        for (int x = 0; x < mai.width(); ++x)
            dunkel += qGray(mai.pixel(x, y)) < 100;
    EXPECT_GT(dunkel, 500);
    EXPECT_EQ(qGray(mai.pixel(2, 2)), 255);
}

// An unnamed layout writes into "Exports/" itself, its files named "Kalender-..."; a book
// calendar writes nothing but makes the folder.
TEST_F(ExportBilderTest, UnnamedLayoutsAndBookCalendars)
{
    FName.clear();
    FKalender.Zeitraum().FVerwTitelseite = false;
    const QString ordner = ExportBilder(FKalender, FKalender.GetBmpSmallSize(), FHooks);
    EXPECT_EQ(ordner, FOrdner.path() + QStringLiteral("/Exports/"));
    EXPECT_EQ(Dateien(ordner), Erwartet(QStringLiteral("Kalender"), Monate()));
    FName = QStringLiteral("Buch");
    FKalender.Zeitraum().FKalenderArt = kaBuchKalender;
    const QString buch = ExportBilder(FKalender, FKalender.GetBmpSmallSize(), FHooks);
    EXPECT_TRUE(QDir(buch).exists());
    EXPECT_TRUE(Dateien(buch).isEmpty());
}

// A 24-month calendar numbers its files 01 to 24; the special page comes last as "SS".
TEST_F(ExportBilderTest, TwentyFourMonthsAndTheSpecialPage)
{
    FKalender.Zeitraum().FZeitraumMonate = 24;
    FKalender.Zeitraum().FVerwSonderseite = true;
    FKalender.Zeitraum().UpdateKalenderEnde();
    ASSERT_TRUE(FKalender.HatSonderseite());
    ExportiereJpegs(FKalender, FOrdner.filePath(QStringLiteral("x")), {40, 28}, {});
    QStringList suffixe {QStringLiteral("TS"), QStringLiteral("SS")};
    for (int i = 1; i <= 24; ++i)
        suffixe.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(Dateien(FOrdner.path()), Erwartet(QStringLiteral("x"), suffixe));
}

// A picture that cannot be written ends the run with a German message; the view comes back.
TEST_F(ExportBilderTest, AFileThatCannotBeWrittenEndsTheRun)
{
    const QString ordner = ExportOrdner(FName);
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("Wandkalender 2027-03.jpg")));
    CurrentDate().Month = 9;
    try {
        ExportBilder(FKalender, FKalender.GetBmpSmallSize(), FHooks);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &fehler) {
        EXPECT_TRUE(fehler.Message().contains(QStringLiteral("kann nicht geschrieben werden")))
            << fehler.Message().toStdString();
    }
    EXPECT_EQ(CurrentDate().Month, 9);
    EXPECT_EQ(FDruckLaeuft, (std::vector<bool> {true, false}));
    EXPECT_FALSE(AusgabeAktiv());
    EXPECT_EQ(Dateien(ordner).size(), 3); // title, January, February
}

// A booklet always gives fourteen files; its cover shows the title's lower half turned upside
// down above its upper half.
TEST_F(ExportBilderTest, ABookletsFourteenPicturesAndItsCover)
{
    test::BaueHeftkalender(FKalender, FFelder);
    ExportiereJpegs(FKalender, FOrdner.filePath(QStringLiteral("heft")), {210, 297}, {});
    QStringList suffixe {QStringLiteral("TS"), QStringLiteral("SS")};
    suffixe += Monate();
    EXPECT_EQ(Dateien(FOrdner.path()), Erwartet(QStringLiteral("heft"), suffixe));
    const QImage titel
        = test::DekodiereMitWerkzeug(FOrdner.filePath(QStringLiteral("heft-TS.jpg")));
    ASSERT_EQ(titel.size(), QSize(210, 297));
    // Yellow (the title's lower left) turned into the upper right, green (its upper left) in
    // the lower left; nothing of either elsewhere.
    EXPECT_TRUE(test::FarbeNahe(titel.pixel(180, 70), 0xFFFFD000u))
        << std::hex << titel.pixel(180, 70);
    EXPECT_TRUE(test::FarbeNahe(titel.pixel(30, 220), 0xFF00A000u))
        << std::hex << titel.pixel(30, 220);
    EXPECT_EQ(qGray(titel.pixel(30, 70)), 255);
    EXPECT_EQ(qGray(titel.pixel(180, 220)), 255);
    // A month page upright: red above blue.
    const QImage mai = test::DekodiereMitWerkzeug(FOrdner.filePath(QStringLiteral("heft-05.jpg")));
    EXPECT_TRUE(test::FarbeNahe(mai.pixel(30, 70), 0xFFD00000u));
    EXPECT_TRUE(test::FarbeNahe(mai.pixel(30, 220), 0xFF0000D0u));
}

} // namespace
} // namespace opv

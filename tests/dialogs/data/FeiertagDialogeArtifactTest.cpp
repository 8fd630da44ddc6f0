// Pictures of the holiday, period and festival dialogs as a user meets them (make artifacts).
#include "FeiertagDlgTestSupport.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/DateTimeEdit.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "dialogs/data/OPV_FeiertagBilderDlg.h"
#include "dialogs/data/OPV_FeiertageDlg.h"
#include "dialogs/data/OPV_FeiertageVerwDlg.h"
#include "dialogs/data/OPV_FerienDlg.h"
#include "dialogs/data/OPV_FesttageDlg.h"
#include "dialogs/data/OPV_UrlaubDlg.h"
#include "dialogs/data/ZeitraumEingaben.h"
#include "pictures/BildInfo.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"
#include "support/WmfWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

// Saves how the holiday, vacation and festival dialogs look, for a person to inspect. A test
// typically puts sample entries into the program-wide collections, builds a dialog, calls Starte,
// selects a row and hands the window to Speichere, which writes a PNG; one test writes the list as
// text instead. Umgebung sets the country and year beforehand and empties the collections of
// periods, festivals and pictures afterwards, so that entries do not leak into the next test.
class FeiertagDialogeArtifactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ordner = test::ArtifactsFolder();
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so no file
        // is written.
        if (Ordner.isEmpty())
            GTEST_SKIP() << "pictures only with OPV_ARTIFACTS_DIR";
        Ordner += QStringLiteral("/data-dialogs");
        // mkpath creates missing parents as well and succeeds when the folder already exists, so
        // each test can repeat it.
        QDir().mkpath(Ordner);
    }
    void Speichere(QWidget &Fenster, const char *Name)
    {
        Fenster.show();
        // Showing a window queues layout and paint events, and handling these can queue more;
        // several rounds let it settle before it is grabbed.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QImage bild = Fenster.grab().toImage();
        EXPECT_FALSE(bild.isNull());
        // The suffix of Name decides the image format.
        EXPECT_TRUE(bild.save(QDir(Ordner).filePath(QString::fromLatin1(Name))));
    }

    // As a fixture member it outlives the dialogs, which are locals of the test bodies, so they
    // are gone when the collections are emptied.
    test::TFeiertagUmgebung Umgebung {2026}; // today: Monday 15 June 2026
    QString Ordner;
};

TEST_F(FeiertagDialogeArtifactTest, Holidays)
{
    TDlgFeiertage dialog;
    dialog.Starte();
    dialog.LBListe->SetData(test::Eingebaut(st_DE, ftFronleichnam));
    Speichere(dialog, "feiertage.png");
}

// The "Feiertage" list of Germany as the dialog draws it, in the current year 2027.
TEST_F(FeiertagDialogeArtifactTest, HolidayListOf2027)
{
    // Set before the dialog is built, because the list takes its dates from this year while the
    // clock stays in 2026. Umgebung restores the earlier year.
    CurrentDate().Year = 2027;
    TDlgFeiertage dialog;
    dialog.Starte();
    ASSERT_EQ(dialog.Staat(), st_DE);
    QStringList zeilen;
    for (int i = 0; i < dialog.LBListe->count(); ++i)
        zeilen << dialog.ZeilenText(i);
    QFile datei(QDir(Ordner).filePath(QStringLiteral("feiertage-2027.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written before the check below, so the list can be read even when that check fails.
    datei.write((zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    EXPECT_TRUE(zeilen.contains(QStringLiteral("28.03.27: Ostersonntag")))
        << zeilen.join(QLatin1Char('|')).toStdString();
}

TEST_F(FeiertagDialogeArtifactTest, LayoutSelection)
{
    TLayoutFeiertage auswahl;
    auswahl.SetDefault();
    auswahl.GetInfo(0).FAnzStaat = st_DE;
    auswahl.GetInfo(0).FNurOrgEinh = true;
    auswahl.GetInfo(0).FAnzOrgEinh = DE_BY;
    auswahl.GetInfo(1).FAnzStaat = st_AT;
    for (int i : {0, 1})
        auswahl.GetInfo(i).FFuelStaat->SetDoFill(true);
    // auswahl is declared earlier and therefore outlives the dialog built on it.
    TDlgFeiertageVerw dialog(auswahl);
    dialog.Starte();
    Speichere(dialog, "feiertage-auswahl.png");
}

TEST_F(FeiertagDialogeArtifactTest, HolidaySymbol)
{
    SetDokumentStaat(st_DE);
    test::TWmfWriter wmf;
    // Box and window both measure 100 by 100, so the points below need no conversion. Select names
    // objects by order of creation: the brush is 0, the pen 1. The ten points alternate between
    // tips and inner corners and form a five-pointed star.
    wmf.Placeable(0, 0, 100, 100, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 100)
        .Brush(0, test::WmfRgb(240, 200, 20))
        .Select(0)
        .Pen(0, 3, test::WmfRgb(160, 60, 0))
        .Select(1)
        .Polygon({{50, 4},
                  {62, 38},
                  {97, 38},
                  {69, 59},
                  {79, 95},
                  {50, 73},
                  {21, 95},
                  {31, 59},
                  {3, 38},
                  {38, 38}});
    auto *bild = new TFeierBild(test::Eingebaut(st_DE, ftWeihnachtstag1));
    bild->FSymbol = true;
    bild->SetEMFImage(wmf.Bytes());
    FeierBilder().Add(bild);
    TDlgFeiertagBilder dialog;
    dialog.Starte();
    dialog.LBListe->setCurrentRow(0);
    // Ends the test here if the row has no picture, before a pointless file is saved.
    ASSERT_TRUE(dialog.HatBild());
    Speichere(dialog, "feiertag-bilder.png");
}

// Monday to Friday before Whit Monday, grown over the weekend and the holiday after.
TEST_F(FeiertagDialogeArtifactTest, SchoolHolidays)
{
    for (const auto &[name, von, bis] :
         {std::tuple {"Osterferien", Am(2026, 3, 30), Am(2026, 4, 11)},
          std::tuple {"Pfingstferien", Am(2026, 5, 18), Am(2026, 5, 22)},
          std::tuple {"Sommerferien", Am(2026, 7, 20), Am(2026, 9, 1)},
          std::tuple {"Weihnachten", Am(2025, 12, 22), Am(2025, 12, 31)}}) {
        // The same land that Umgebung sets in Optionen().Bundesland.
        auto *info = new TFerienInfo(DE_NW);
        info->FName = QString::fromUtf8(name);
        info->SetStartDate(von);
        info->SetEndeDate(bis);
        info->FBrutto = true;
        info->FFarbe = 0xFF7FB0E0u;
        Schulferien().AddInfo(info);
    }
    TDlgFerien dialog;
    dialog.Starte();
    // Row 2 is "Pfingstferien", although it was added second: by start date "Weihnachten" of 2025
    // comes first, then "Osterferien". Its days, 18 to 22 May, grow by the weekend of 16 and 17
    // May before them and by 23 to 25 May after them.
    dialog.LBFerien->setCurrentRow(2);
    EXPECT_EQ(dialog.Eingaben->TxtZeitraum->Caption(), QStringLiteral("16.05.2026 - 25.05.2026"));
    Speichere(dialog, "schulferien.png");
}

TEST_F(FeiertagDialogeArtifactTest, Vacations)
{
    // The last entry has equal start and end dates and so covers a single day.
    for (const auto &[name, von, bis] :
         {std::tuple {"Skiurlaub Allgäu", Am(2026, 2, 14), Am(2026, 2, 21)},
          std::tuple {"Ostsee", Am(2026, 8, 3), Am(2026, 8, 14)},
          std::tuple {"Brückentag", Am(2026, 10, 2), Am(2026, 10, 2)}}) {
        auto *info = new TUrlaubInfo(StandardGruppe(), ukUrlaub1);
        info->FName = QString::fromUtf8(name);
        info->SetStartDate(von);
        info->SetEndeDate(bis);
        info->FFarbe = 0xFFE0A040u;
        Urlaube().AddInfo(info);
    }
    TDlgUrlaub dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(1);
    Speichere(dialog, "urlaube.png");
}

TEST_F(FeiertagDialogeArtifactTest, Festivals)
{
    QImage bild(160, 120, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is painted on it.
    bild.fill(0xFFFFF4D6u);
    {
        // The inner block ends the painter before the image is loaded into an entry below.
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setBrush(QColor(220, 60, 90));
        maler.setPen(Qt::NoPen);
        maler.drawEllipse(QPointF(58, 52), 26, 26);
        maler.drawEllipse(QPointF(102, 52), 26, 26);
        // With the two overlapping circles this triangle, its tip down at (80, 108), makes a
        // heart; without a pen no outlines show where the shapes meet.
        maler.drawPolygon(QPolygonF({QPointF(34, 62), QPointF(126, 62), QPointF(80, 108)}));
    }
    for (const auto &[text, tag, monat, mitBild] :
         {std::tuple {"Hochzeitstag", 12, 5, true}, std::tuple {"Omas Geburtstag", 14, 2, false},
          std::tuple {"Namenstag Anna", 26, 7, false}}) {
        auto *info = new TFesttagInfo(StandardGruppe());
        info->SetText(QString::fromUtf8(text));
        info->FAktTag = uint16_t(tag);
        info->FAktMonat = uint16_t(monat);
        info->FVerwJahr = true;
        info->FJahr = 1998;
        info->FXMal = true;
        // Just the first entry gets a picture, so the list holds days with and without one.
        if (mitBild) {
            info->BildInfo = std::make_unique<TBildInfo>(true);
            EXPECT_TRUE(info->BildInfo->LoadBitmap(bild));
            info->FVerwBild = true;
        }
        Festtage().AddInfo(info);
    }
    TDlgFesttage dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(0);
    Speichere(dialog, "festtage.png");
}

} // namespace
} // namespace opv

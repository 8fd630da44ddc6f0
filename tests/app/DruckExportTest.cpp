#include "output/OPV_DruckExportFrm.h"

#include "ExportTestSupport.h"
#include "app/VorlagenSchreiber.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "controls/ImgButtons.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "output/OPV_DruckExport.h"
#include "pictures/BildSchalter.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

class TDruckExportKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

class DruckExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltDatum = CurrentDate();
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        BaueWandkalenderVorlage(FKalender, FFelder);
        TKalenderZeitraum &zeitraum = FKalender.Zeitraum();
        zeitraum.FDruStartJahr = uint16_t(zeitraum.StartJahr());
        zeitraum.FDruStartMonat = uint16_t(zeitraum.StartMonat());
        zeitraum.FDruEndeJahr = zeitraum.FEndeJahr;
        zeitraum.FDruEndeMonat = zeitraum.FEndeMonat;
    }
    void TearDown() override
    {
        TFrmDruckExport::ShowModalHook = {};
        FreeFrmDruckExport();
        FFelder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
    }

    QStringList Exportiere(const QString &Endung, int32_t Dpi, const QString &Name = {})
    {
        return ExportiereFuerDruckerei(
            {FKalender, FWerte, FOrdner.path() + QLatin1Char('/'), Name, Endung, Dpi, {}});
    }
    QStringList Namen() const { return QDir(FOrdner.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir FOrdner;
    TCurrentDate FAltDatum;
    TLayoutKalender FKalender {nullptr, kfUnbekannt, std::make_shared<TDruckExportKalDrucker>()};
    TOPVFelder FFelder {nullptr};
    TDruckDialogWerte FWerte;
};

// The picture is the page, 10 mm wider and higher with crop marks (the default), rounded up;
// 600 dpi doubles it.
TEST_F(DruckExportTest, PictureSizes)
{
    EXPECT_EQ(DruckExportGroesse(FKalender, 300), QSize(3626, 2599));
    EXPECT_EQ(DruckExportGroesse(FKalender, 600), QSize(7252, 5197));
    FKalender.FSchnittmarken = false;
    EXPECT_EQ(DruckExportGroesse(FKalender, 300), QSize(3508, 2481));
    EXPECT_EQ(DruckExportGroesse(FKalender, 600), QSize(7016, 4961));
}

struct FormatFall
{
    const char *Endung;
    const char *Format;
    const char *Kanaele;
    bool Transparent;
    bool MitDpi;
};

class DruckExportFormat : public DruckExportTest, public ::testing::WithParamInterface<FormatFall>
{
};

// Each format as ImageMagick reads it: the resolution in the file, PNG with alpha and a
// transparent margin, the others opaque white. An unsaved flip calendar's files begin with
// "Klappkalender-".
TEST_P(DruckExportFormat, ResolutionChannelsAndBackground)
{
    const FormatFall &fall = GetParam();
    FWerte.FKomplett = false;
    FWerte.FSelected = {DruckSeiteTitel};
    const QStringList dateien = Exportiere(QString::fromLatin1(fall.Endung), 30);
    const QString datei = FOrdner.filePath(QStringLiteral("Klappkalender-Titelseite")
                                           + QString::fromLatin1(fall.Endung));
    ASSERT_EQ(dateien, QStringList {datei});
    const test::TBildInfo info = test::LiesBildInfo(datei);
    EXPECT_EQ(info.Format, QString::fromLatin1(fall.Format));
    EXPECT_EQ(QSize(info.Breite, info.Hoehe), DruckExportGroesse(FKalender, 30));
    // GIF has no resolution to carry.
    if (fall.MitDpi) {
        EXPECT_NEAR(info.DpiX, 30, 0.2);
        EXPECT_NEAR(info.DpiY, 30, 0.2);
    }
    EXPECT_EQ(info.Kanaele, QString::fromLatin1(fall.Kanaele));
    const QImage bild = test::DekodiereMitWerkzeug(datei);
    ASSERT_FALSE(bild.isNull());
    // The corner lies in the crop marks' margin, outside the page.
    EXPECT_EQ(qAlpha(bild.pixel(1, 1)), fall.Transparent ? 0 : 255);
    EXPECT_EQ(qRed(bild.pixel(1, 1)) + qGreen(bild.pixel(1, 1)) + qBlue(bild.pixel(1, 1)), 3 * 255);
}

INSTANTIATE_TEST_SUITE_P(Formats,
                         DruckExportFormat,
                         ::testing::Values(FormatFall {".png", "PNG", "srgba", true, true},
                                           FormatFall {".jpg", "JPEG", "srgb", false, true},
                                           FormatFall {".tif", "TIFF", "srgb", false, true},
                                           FormatFall {".gif", "GIF", "srgb", false, false}));

// A booklet gives the fronts of its seven sheets, then their backs, each numbered from 01; the
// back is turned by 180 degrees.
TEST_F(DruckExportTest, BookletSheetsFrontsThenBacks)
{
    test::BaueHeftkalender(FKalender, FFelder);
    FKalender.FSchnittmarken = false;
    FWerte.FAnzBlaetter = 14;
    const QStringList dateien = Exportiere(QStringLiteral(".png"), 20);
    QStringList erwartet;
    for (const char *seite : {"V", "R"})
        for (int i = 1; i <= 7; ++i)
            erwartet.append(FOrdner.filePath(QStringLiteral("Heftkalender-Blatt-%1-%2.png")
                                                 .arg(i, 2, 10, QLatin1Char('0'))
                                                 .arg(QLatin1String(seite))));
    EXPECT_EQ(dateien, erwartet);
    // Sheet 2 of a booklet beginning with its special page: December's upper half (red) above
    // the special page's lower half (blue); its back, January above November, turned.
    const QImage vorne = test::DekodiereMitWerkzeug(erwartet[1]);
    const QImage hinten = test::DekodiereMitWerkzeug(erwartet[8]);
    ASSERT_FALSE(vorne.isNull());
    ASSERT_FALSE(hinten.isNull());
    const int b = vorne.width();
    const int h = vorne.height();
    EXPECT_TRUE(test::FarbeNahe(vorne.pixel(b / 8, h / 4), 0xFFD00000u));
    EXPECT_TRUE(test::FarbeNahe(vorne.pixel(b / 8, h * 3 / 4), 0xFF0000D0u));
    EXPECT_TRUE(test::FarbeNahe(hinten.pixel(b * 7 / 8, h * 3 / 4), 0xFFD00000u));
    EXPECT_TRUE(test::FarbeNahe(hinten.pixel(b * 7 / 8, h / 4), 0xFF0000D0u));
    EXPECT_EQ(qAlpha(hinten.pixel(b / 8, h / 4)), 0);
}

// A book calendar whose page has no size fits no picture: refused before anything is written,
// the shown date back.
TEST_F(DruckExportTest, ABookCalendarWithoutRasterIsRefused)
{
    FKalender.Zeitraum().FKalenderArt = kaBuchKalender;
    FKalender.FBreite = 0;
    CurrentDate().Month = 7;
    EXPECT_THROW(Exportiere(QStringLiteral(".png"), 30), EDruckFormat);
    EXPECT_TRUE(Namen().isEmpty());
    EXPECT_EQ(CurrentDate().Month, 7);
    EXPECT_FALSE(AusgabeAktiv());
}

// The form by its object names: the defaults, the file count following the choices, the
// format and resolution buttons, the folder choice, and the export of the marked pages.
TEST_F(DruckExportTest, TheFormByObjectName)
{
    TFrmDruckExport &form = FrmDruckExport();
    form.OrdnerDialog = [this](const QString &Prompt, const QString &) {
        EXPECT_EQ(Prompt, QStringLiteral("Neues Zielverzeichnis für Export:"));
        return FOrdner.path();
    };
    std::vector<bool> laeuft;
    form.SetDruckLaeuft = [&laeuft](bool An) {
        laeuft.push_back(An);
    };
    FKalender.FSchnittmarken = false;
    TFrmDruckExport::ShowModalHook = [](TFrmDruckExport &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Export für Druckerei:"));
        auto *png = f.findChild<QRadioButton *>(QStringLiteral("RBPng"));
        auto *dpi300 = f.findChild<QRadioButton *>(QStringLiteral("RB300"));
        auto *anzahl = f.findChild<QLabel *>(QStringLiteral("TxtAnzahl"));
        auto *titel = f.findChild<QCheckBox *>(QStringLiteral("CBTitelseite"));
        auto *markiert = f.findChild<QRadioButton *>(QStringLiteral("RBMarkiert"));
        auto *liste = f.findChild<QListWidget *>(QStringLiteral("LVSeiten"));
        auto *exportieren = f.findChild<TImgButton *>(QStringLiteral("BtnExportieren"));
        EXPECT_TRUE(png && png->isChecked());
        EXPECT_TRUE(dpi300 && dpi300->isChecked());
        EXPECT_EQ(anzahl->text(), QStringLiteral("13"));
        QTest::mouseClick(titel, Qt::LeftButton);
        EXPECT_EQ(anzahl->text(), QStringLiteral("12"));
        QTest::mouseClick(markiert, Qt::LeftButton);
        EXPECT_FALSE(titel->isEnabled());
        EXPECT_EQ(anzahl->text(), QStringLiteral("0"));
        EXPECT_FALSE(exportieren->isEnabled());
        EXPECT_EQ(liste->count(), 13);
        liste->item(1)->setCheckState(Qt::Checked); // January
        liste->item(3)->setCheckState(Qt::Checked); // March
        EXPECT_EQ(anzahl->text(), QStringLiteral("2"));
        EXPECT_TRUE(exportieren->isEnabled());
        f.findChild<QRadioButton *>(QStringLiteral("RBGif"))->click();
        f.findChild<TImgButton *>(QStringLiteral("BtnZielverzeichnis"))->click();
        f.setResult(0);
        exportieren->click();
        return f.result();
    };
    ASSERT_TRUE(form.Execute(FKalender, QStringLiteral("Mein Kalender")));
    EXPECT_EQ(form.DateiEndung(), QStringLiteral(".gif"));
    EXPECT_EQ(form.DPI(), 300);
    EXPECT_EQ(Namen(),
              (QStringList {QStringLiteral("Mein Kalender-Seite 1.gif"),
                            QStringLiteral("Mein Kalender-Seite 3.gif")}));
    EXPECT_EQ(laeuft, (std::vector<bool> {true, false}));
    const test::TBildInfo info
        = test::LiesBildInfo(FOrdner.filePath(QStringLiteral("Mein Kalender-Seite 3.gif")));
    EXPECT_EQ(QSize(info.Breite, info.Hoehe), QSize(3508, 2481));
    // The choices stay for the next showing; "Abbrechen" exports nothing.
    TFrmDruckExport::ShowModalHook = [](TFrmDruckExport &f) {
        EXPECT_TRUE(f.findChild<QRadioButton *>(QStringLiteral("RBGif"))->isChecked());
        EXPECT_TRUE(f.findChild<QRadioButton *>(QStringLiteral("RBMarkiert"))->isChecked());
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("TxtAnzahl"))->text(), QStringLiteral("2"));
        f.findChild<QRadioButton *>(QStringLiteral("RB600"))->click();
        return int(mrCancel);
    };
    EXPECT_FALSE(form.Execute(FKalender, QStringLiteral("Mein Kalender")));
    EXPECT_EQ(Namen().size(), 2);
}

// A field that notes each request to drop its cached pictures, with the page it names.
class TBilderFeld : public TFeldFlaeche
{
public:
    using TFeldFlaeche::TFeldFlaeche;
    void FreeImages(TLayoutBasisSeite *AktSeite) override { Freigaben.push_back(AktSeite); }
    std::vector<TLayoutBasisSeite *> Freigaben;
};

// Below 128 MB of free memory the run first has every field drop its pictures of all pages;
// with 128 MB they stay.
TEST_F(DruckExportTest, ShortMemoryDropsTheFieldsPicturesFirst)
{
    auto *feld = static_cast<TBilderFeld *>(FFelder.Add(std::make_unique<TBilderFeld>(
        FKalender.GetKalenderSeite(0)->Bereich1(), 100.0f, 100.0f, nullptr)));
    TFrmDruckExport &form = FrmDruckExport();
    form.OrdnerDialog = [this](const QString &, const QString &) {
        return FOrdner.path();
    };
    TFrmDruckExport::ShowModalHook = [](TFrmDruckExport &f) {
        f.findChild<TImgButton *>(QStringLiteral("BtnZielverzeichnis"))->click();
        f.findChild<QRadioButton *>(QStringLiteral("RBJpeg"))->click();
        f.findChild<QRadioButton *>(QStringLiteral("RBMarkiert"))->click();
        f.findChild<QListWidget *>(QStringLiteral("LVSeiten"))->item(1)->setCheckState(Qt::Checked);
        f.setResult(0);
        f.findChild<TImgButton *>(QStringLiteral("BtnExportieren"))->click();
        return f.result();
    };
    const std::pair<int32_t, bool> faelle[] = {{127, true}, {128, false}, {0, true}};
    for (const auto &[freiMB, freigegeben] : faelle) {
        SCOPED_TRACE(freiMB);
        feld->Freigaben.clear();
        // Each call reads the figure anew.
        form.FreierSpeicherMB = [frei = freiMB] {
            return frei;
        };
        ASSERT_TRUE(form.Execute(FKalender, QStringLiteral("Knapp")));
        EXPECT_EQ(feld->Freigaben,
                  freigegeben ? std::vector<TLayoutBasisSeite *> {nullptr}
                              : std::vector<TLayoutBasisSeite *> {});
    }
    EXPECT_EQ(Namen(), QStringList {QStringLiteral("Knapp-Seite 1.jpg")});
}

} // namespace
} // namespace opv

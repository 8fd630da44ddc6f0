#include "app/FotoVorlage.h"

#include "app/LayoutDatei.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/SeitenFelder.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "graphics/Strukturen.h"
#include "output/OPV_Drucken.h"
#include "output/PdfDrucker.h"
#include "pictures/BildInfo.h"
#include "pictures/BildSchalter.h"
#include "support/ImagePixels.h"
#include "support/PrivateCups.h"
#include "support/SeitenBild.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace opv {
namespace {

class TFotoTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poPortrait; }
    void SetOrientation(TPrinterOrientation) override { }
};

// Small photos keep the test quick; the shipped size is the template writer's.
constexpr int32_t FotoB = 600, FotoH = 400;

class FotoVorlageTest : public ::testing::Test
{
protected:
    FotoVorlageTest()
    {
        altDatum = CurrentDate();
        CreateGPTextures();
        CreateStrukturen();
        RegisterFeldKalender();
        RegisterFeldText();
        RegisterSeitenFelder();
        Optionen().BackupFile = false;
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        SetLayoutMeldungHook([this](const TLayoutMeldung &M) { meldungen << M.Text; });
    }
    ~FotoVorlageTest() override
    {
        SetLayoutMeldungHook({});
        datei.ClearLayout();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = altDatum;
        SetAusgabeAktiv(false);
    }

    // The month page painted for a month as the page view draws it at 100 % (millimetre mode, 96
    // dots per inch), then brought to Skala pixels per sheet unit.
    QImage Monatsseite(int32_t Monat, float Skala)
    {
        SetMonthYear(Monat, 2027, 0);
        return test::SeitenBild(kalender, *kalender.GetKalenderSeite(0))
            .scaled(int(kalender.FBreite * Skala), int(kalender.FHoehe * Skala),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    TCurrentDate altDatum;
    QStringList meldungen;
    QTemporaryDir ordner;
    TLayoutKalender kalender {nullptr, kfUnbekannt, std::make_shared<TFotoTestDrucker>()};
    TOPVFelder felder {nullptr};
    TLayoutDatei datei {kalender, felder};
};

bool FarbeNahe(QRgb A, QRgb B, int Toleranz)
{
    return std::abs(qRed(A) - qRed(B)) <= Toleranz && std::abs(qGreen(A) - qGreen(B)) <= Toleranz
        && std::abs(qBlue(A) - qBlue(B)) <= Toleranz;
}

// The twelve photos differ from each other and the drawing keeps them apart at a glance.
TEST(VorlagenFoto, EveryMonthHasItsOwnPicture)
{
    std::vector<QImage> fotos;
    for (int32_t m = 1; m <= 12; ++m) {
        fotos.push_back(VorlagenFoto(m, 300, 200));
        EXPECT_EQ(fotos.back().size(), QSize(300, 200));
    }
    for (size_t a = 0; a < fotos.size(); ++a)
        for (size_t b = a + 1; b < fotos.size(); ++b)
            EXPECT_NE(fotos[a], fotos[b]) << a + 1 << " " << b + 1;
    EXPECT_EQ(VorlagenFoto(1).size(), QSize(3000, 2000));
}

// Saved, the layout holds each master once (January's on the title page too); opened again,
// every month page shows its own photo where the monthly pictures field lies, and printing puts
// every photo into the PDF at its full size.
TEST_F(FotoVorlageTest, PhotoCalendarShowsAPicturePerMonthArtifact)
{
    BaueFotoKalenderVorlage(kalender, felder, FotoB, FotoH);
    // The writer adds the extension.
    ASSERT_TRUE(datei.SaveLayout(ordner.filePath(QStringLiteral("photo-calendar-2027"))));
    const QString pvl = ordner.filePath(QStringLiteral("photo-calendar-2027.pvl"));
    QFile f(pvl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (int32_t m = 1; m <= 12; ++m) {
        // A stretch from the middle of the month's JPEG, which no other photo shares.
        const QByteArray jpeg = VorlagenFotoJpeg(m, FotoB, FotoH);
        const QByteArray mitte = jpeg.mid(jpeg.size() / 2, 256);
        const qsizetype erst = bytes.indexOf(mitte);
        EXPECT_GE(erst, 0) << m;
        EXPECT_EQ(bytes.indexOf(mitte, erst + 1), -1) << m;
    }

    datei.ClearLayout();
    ASSERT_TRUE(datei.ReadLayout(pvl, false)) << meldungen.join(QLatin1Char('\n')).toStdString();
    TFeldKalBilder *monate = nullptr;
    for (int32_t i = 0; i < felder.Count(); ++i)
        if (auto *k = dynamic_cast<TFeldKalBilder *>(felder.Items(i)))
            monate = k;
    ASSERT_NE(monate, nullptr);
    for (int32_t m = 0; m < 12; ++m)
        ASSERT_NE(dynamic_cast<TFeldBild *>(monate->Bilder(m)), nullptr) << m;

    const float skala = 0.25f;
    std::vector<QImage> seiten;
    for (int32_t m = 1; m <= 12; ++m) {
        seiten.push_back(Monatsseite(m, skala));
        // The middle of the field shows the middle of the month's photo.
        const TGPRectF &r = monate->WinRect();
        const QPoint mitte(int((r.X + r.Width / 2) * skala), int((r.Y + r.Height / 2) * skala));
        const QRgb erwartet = VorlagenFoto(m, FotoB, FotoH).pixel(FotoB / 2, FotoH / 2);
        EXPECT_TRUE(FarbeNahe(seiten.back().pixel(mitte), erwartet, 40))
            << m << ": " << std::hex << seiten.back().pixel(mitte) << " " << erwartet;
    }
    std::vector<QImage> reihen;
    for (int r = 0; r < 3; ++r)
        reihen.push_back(test::ImagesInARow(
            {seiten.begin() + r * 4, seiten.begin() + r * 4 + 4}, 10));
    QImage blatt(reihen[0].width(), 3 * reihen[0].height() + 20, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    {
        QPainter p(&blatt);
        for (int r = 0; r < 3; ++r)
            p.drawImage(0, r * (reihen[0].height() + 10), reihen[size_t(r)]);
    }

    // Printed through the program's PDF output.
    auto auftraege = std::make_shared<TPdfAuftraege>();
    const QString pdf = ordner.filePath(QStringLiteral("photo-calendar-2027.pdf"));
    TPrinter drucker(std::make_unique<TPdfPrintBackend>(pdf, auftraege, false));
    drucker.SetScaling(cscMM10);
    drucker.SetSheetSize(ssDIN_A4);
    drucker.SetOrientation(poPortrait);
    TKalenderZeitraum &zeitraum = kalender.Zeitraum();
    zeitraum.FDruStartJahr = 2027;
    zeitraum.FDruStartMonat = 1;
    zeitraum.FDruEndeJahr = 2027;
    zeitraum.FDruEndeMonat = 12;
    const TDruckDialogWerte werte;
    DruckeKalender({kalender, drucker, werte, {}, {}, {}, {}});
    ASSERT_EQ(auftraege->size(), 1u);
    QString liste;
    ASSERT_TRUE(
        test::RunTool(test::FindTool("pdfimages"), {QStringLiteral("-list"), pdf}, liste));
    // page num type width height ...: every page, the title's too, holds a picture of the
    // master's full width.
    std::set<int> seitenMitFoto;
    const QRegularExpression zeile(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+\\w+\\s+(\\d+)\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    for (auto it = zeile.globalMatch(liste); it.hasNext();) {
        const auto treffer = it.next();
        if (treffer.captured(2).toInt() >= FotoB)
            seitenMitFoto.insert(treffer.captured(1).toInt());
    }
    EXPECT_EQ(seitenMitFoto.size(), 13u) << liste.toStdString();

    const QString artefakte = test::ArtifactsFolder();
    if (!artefakte.isEmpty()) {
        blatt.save(QDir(artefakte).filePath(QStringLiteral("photo-calendar-2027.png")));
        // The shipped size for the PDF and the layout file to look at.
        BaueFotoKalenderVorlage(kalender, felder);
        QFile::remove(QDir(artefakte).filePath(QStringLiteral("photo-calendar-2027.pvl")));
        EXPECT_TRUE(datei.SaveLayout(QDir(artefakte).filePath(QStringLiteral("photo-calendar-2027"))));
        const QString vollesPdf
            = QDir(artefakte).filePath(QStringLiteral("photo-calendar-2027.pdf"));
        QFile::remove(vollesPdf);
        auto volleAuftraege = std::make_shared<TPdfAuftraege>();
        TPrinter vollDrucker(
            std::make_unique<TPdfPrintBackend>(vollesPdf, volleAuftraege, false));
        vollDrucker.SetScaling(cscMM10);
        vollDrucker.SetSheetSize(ssDIN_A4);
        vollDrucker.SetOrientation(poPortrait);
        TKalenderZeitraum &z = kalender.Zeitraum();
        z.FDruStartJahr = 2027;
        z.FDruStartMonat = 1;
        z.FDruEndeJahr = 2027;
        z.FDruEndeMonat = 12;
        DruckeKalender({kalender, vollDrucker, werte, {}, {}, {}, {}});
        QString volleListe;
        ASSERT_TRUE(test::RunTool(test::FindTool("pdfimages"), {QStringLiteral("-list"), vollesPdf},
                                  volleListe));
        int breite = 0;
        for (auto it = zeile.globalMatch(volleListe); it.hasNext();)
            breite += it.next().captured(2).toInt() >= 2000;
        EXPECT_GE(breite, 13) << volleListe.toStdString();
    }
}

} // namespace
} // namespace opv

// The exports of the 2027 wall template and a 2027 booklet in build/artifacts/export/, each
// checked by ImageMagick.
#include "ExportTestSupport.h"
#include "app/VorlagenSchreiber.h"
#include "base/ProgIdentity.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "output/OPV_JpegExport.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

class TArtefaktKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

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
        FFelder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
    }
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
    EXPECT_EQ(faelle[0].Groesse, QSize(400, 283));
    EXPECT_EQ(faelle[1].Groesse, QSize(2048, 1448));
    EXPECT_EQ(faelle[2].Groesse, QSize(7016, 4961));
    for (const auto &fall : faelle) {
        const QString ordner = Ordner(QString::fromLatin1(fall.Ordner));
        ExportiereJpegs(FKalender, ordner + QStringLiteral("wandkalender-2027"), fall.Groesse, {});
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
    EXPECT_TRUE(test::FarbeNahe(titel.pixel(b * 7 / 8, h / 4), 0xFFFFD000u));
    EXPECT_TRUE(test::FarbeNahe(titel.pixel(b / 8, h * 3 / 4), 0xFF00A000u));
}

} // namespace
} // namespace opv

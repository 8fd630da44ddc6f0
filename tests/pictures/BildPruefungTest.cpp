// Why a picture cannot be taken: the checks of files and bytes, the reasons' texts, the masters
// that remember why they do not decode, and settings that keep their picture when a file fails.
#include "pictures/BildPruefung.h"

#include "BildTestSupport.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using Art = TBildFehlerArt;

QByteArray PruefJpeg()
{
    return test::SmallJpeg(64, 48);
}

QByteArray PruefPng()
{
    return test::RedBluePng(64, 48);
}

struct TPruefFall
{
    const char *Name;
    QByteArray Bytes;
    TBildFehlerArt Art;
    QSize Groesse = {};
    int64_t HoechstPixel = 0;
};

std::vector<TPruefFall> PruefFaelle()
{
    const QByteArray jpeg = PruefJpeg();
    const QByteArray png = PruefPng();
    // 4 bytes a pixel: the decoders' gigabyte holds 268 megapixels; 8 bytes (16-bit RGBA) half.
    constexpr int64_t Acht = (int64_t(1) << 30) / 4;
    constexpr int64_t Sechzehn = (int64_t(1) << 30) / 8;
    return {
        {"ganz.jpg", jpeg, Art::Keiner},
        {"ganz.png", png, Art::Keiner},
        {"riesig.png", test::PngHeaderOnly(30000, 30000), Art::ZuGross, {30000, 30000}, Acht},
        // 144 megapixels: within the bound at 8 bits a channel, beyond it at 16 bits (a comment
        // makes the file large enough to hold them).
        {"gross8.png", test::PngHeaderOnly(12000, 12000, 8, 2, 20000), Art::Keiner},
        {"gross16.png",
         test::PngHeaderOnly(12000, 12000, 16, 6),
         Art::ZuGross,
         {12000, 12000},
         Sechzehn},
        {"zufall.png", test::Noise(4096, 57), Art::KeinBild},
        {"text.jpg", QByteArray("Hallo, kein Bild"), Art::KeinBild},
        {"leer.png", QByteArray(), Art::KeinBild},
        {"halb.jpg", jpeg.left(jpeg.size() * 6 / 10), Art::Beschaedigt},
        {"ohneEnde.jpg", jpeg.left(jpeg.size() - 2), Art::Beschaedigt},
        {"kopf.jpg", jpeg.left(300), Art::Beschaedigt},
        {"halb.png", png.left(png.size() - 20), Art::Beschaedigt},
        // 66 bytes declaring a canvas of 58 megapixels: they can fill barely one.
        {"feindlich.gif",
         test::GifDotsOnCanvas(28679, 2053, 2),
         Art::LeinwandZuGross,
         {28679, 2053},
         66 * 16384},
        {"punkte.gif", test::GifDotsOnCanvas(64, 48, 2), Art::Keiner},
        // 44 bytes whose screen has no width: Qt's decoder takes it from the frame, 64008 pixels.
        {"gefunden.gif",
         test::ReadFile(test::FixturePath(QStringLiteral("fuzz/picture-gif-screen-of-no-width.bin"))),
         Art::LeinwandZuGross,
         {64008, 1801},
         44 * 16384},
        // 60 bytes declaring 5065993 x 42 pixels of 24 bits: they hold 20.
        {"feindlich.bmp",
         test::BmpFile(5065993, 42, 24, 0, QByteArray(6, '\xFF')),
         Art::LeinwandZuGross,
         {5065993, 42},
         20},
        // The header of a PNG alone: its bytes could fill a few hundred thousand pixels at most.
        {"kopf.png",
         test::PngHeaderOnly(4000, 3000),
         Art::LeinwandZuGross,
         {4000, 3000},
         test::PngHeaderOnly(4000, 3000).size() * 8256},
    };
}

// Every case as a file and as bytes: the kind of fault, and for a picture too large its size and
// the bound its depth gives.
TEST(BildPruefung, FilesAndBytesNameWhyTheyHoldNoPictureToTake)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const TPruefFall &fall : PruefFaelle()) {
        const QString datei = ordner.filePath(QString::fromLatin1(fall.Name));
        test::WriteFile(datei, fall.Bytes);
        for (const TBildFehler &fehler : {PruefeBildDatei(datei), PruefeBildDaten(fall.Bytes)}) {
            EXPECT_EQ(fehler.Art, fall.Art) << fall.Name;
            if (fall.Art == Art::ZuGross || fall.Art == Art::LeinwandZuGross) {
                EXPECT_EQ(fehler.Groesse, fall.Groesse) << fall.Name;
                EXPECT_EQ(fehler.HoechstPixel, fall.HoechstPixel) << fall.Name;
            }
        }
    }
    EXPECT_EQ(PruefeBildDatei(ordner.filePath(QStringLiteral("fehlt.png"))).Art, Art::NichtLesbar);
    EXPECT_EQ(PruefeBildDatei(ordner.path()).Art, Art::NichtLesbar);
}

// Why the ends are looked at: Qt decodes a JPEG cut short without an error, its lost rows grey.
TEST(BildPruefung, AJpegCutShortDecodesWithoutAnErrorOfItsOwn)
{
    QByteArray halb = PruefJpeg();
    halb.truncate(halb.size() * 6 / 10);
    QBuffer puffer(&halb);
    ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
    QImageReader leser(&puffer);
    EXPECT_FALSE(leser.read().isNull());
}

TEST(BildPruefung, TheReasonsInWords)
{
    EXPECT_EQ(BildFehlerGrund({}), QString());
    EXPECT_EQ(BildFehlerGrund({Art::ZuGross, {30000, 30000}, (int64_t(1) << 30) / 4, 0}),
              QStringLiteral("zu groß (30000 × 30000 Pixel, höchstens 268 Megapixel)"));
    EXPECT_EQ(BildFehlerGrund(TBildFehler::Von(Art::KeinBild)),
              QStringLiteral("kein Bild bzw. unbekanntes Bildformat"));
    EXPECT_EQ(BildFehlerGrund(TBildFehler::Von(Art::Beschaedigt)),
              QStringLiteral("beschädigt oder unvollständig"));
    EXPECT_EQ(BildFehlerGrund(TBildFehler::Von(Art::NichtLesbar)),
              QStringLiteral("nicht vorhanden oder nicht lesbar"));
    EXPECT_EQ(BildFehlerGrund({Art::LeinwandZuGross, {28679, 2053}, 69 * 16384, 69}),
              QStringLiteral("Bildfläche von 28679 × 2053 Pixel, die 69 Byte der Datei füllen "
                             "höchstens 1 Megapixel"));
    EXPECT_EQ(BildFehlerGrund({Art::LeinwandZuGross, {5065993, 42}, 20, 60}),
              QStringLiteral("Bildfläche von 5065993 × 42 Pixel, die 60 Byte der Datei füllen "
                             "höchstens 0 Megapixel"));

    const QStringList eine
        = BildFehlerZeilen({{QStringLiteral("/tmp/a/zufall.png"), TBildFehler::Von(Art::KeinBild)}},
                           QStringLiteral("Das bisherige Bild bleibt erhalten."));
    EXPECT_EQ(eine,
              (QStringList {QStringLiteral("Diese Datei kann nicht als Bild geladen werden:"),
                            QStringLiteral("„zufall.png“: kein Bild bzw. unbekanntes Bildformat"),
                            QString(), QStringLiteral("Das bisherige Bild bleibt erhalten.")}));
    // Eleven files: nine by name, the rest counted.
    std::vector<TBildDateiFehler> viele;
    for (int i = 0; i < 11; ++i)
        viele.emplace_back(QStringLiteral("b%1.jpg").arg(i), TBildFehler::Von(Art::Beschaedigt));
    const QStringList zeilen = BildFehlerZeilen(viele, QString());
    ASSERT_EQ(zeilen.size(), 11);
    EXPECT_EQ(zeilen.first(),
              QStringLiteral("Diese Dateien können nicht als Bild geladen werden:"));
    EXPECT_EQ(zeilen[9], QStringLiteral("„b8.jpg“: beschädigt oder unvollständig"));
    EXPECT_EQ(zeilen.last(), QStringLiteral("… und 2 weitere"));
}

// A master whose bytes do not decode says why once a decoding failed, and not before.
TEST(BildPruefung, AMasterThatDoesNotDecodeRemembersWhy)
{
    const QByteArray jpeg = PruefJpeg();
    struct
    {
        QByteArray Bytes;
        TBildFehlerArt Art;
    } const faelle[] = {
        {test::PngHeaderOnly(30000, 30000), Art::ZuGross},
        {test::Noise(4096, 7), Art::KeinBild},
        {jpeg.left(300), Art::Beschaedigt},
        {jpeg, Art::Keiner},
    };
    for (const auto &fall : faelle) {
        TMemBild master(fall.Bytes);
        EXPECT_TRUE(master.DecodierFehler().Ok());
        const bool decodiert = master.CreateBitmap() != nullptr;
        EXPECT_EQ(decodiert, fall.Art == Art::Keiner);
        EXPECT_EQ(master.DecodierFehler().Art, fall.Art);
        EXPECT_EQ(master.CreateBitmap(QSize(10, 10)) != nullptr, decodiert);
    }
}

// A file that cannot be taken leaves the settings' picture, name and folder as they were.
TEST(BildPruefung, SettingsKeepTheirPictureWhenAFileFails)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString gut = ordner.filePath(QStringLiteral("gut.png"));
    test::WriteFile(gut, PruefPng());
    TBildInfo bild(false);
    ASSERT_TRUE(bild.LoadFromFile(gut).Ok());
    TMemBild *master = bild.MemBild();
    ASSERT_NE(master, nullptr);
    for (const TPruefFall &fall : PruefFaelle()) {
        if (fall.Art == Art::Keiner)
            continue;
        const QString datei = ordner.filePath(QString::fromLatin1(fall.Name));
        test::WriteFile(datei, fall.Bytes);
        EXPECT_EQ(bild.LoadFromFile(datei).Art, fall.Art) << fall.Name;
        EXPECT_EQ(bild.MemBild(), master) << fall.Name;
        EXPECT_EQ(bild.FDatei, QStringLiteral("gut.png")) << fall.Name;
        EXPECT_EQ(bild.FPfad, ordner.path() + QLatin1Char('/')) << fall.Name;
    }
    EXPECT_EQ(master->RefCount(), 1);
}

// The placeholder of settings whose picture the layout holds but cannot be shown.
QImage Platzhalter(const QByteArray &Bytes, int W, int H)
{
    TBildInfo bild;
    if (!Bytes.isEmpty()) {
        EXPECT_TRUE(bild.LoadBitmap(Bytes));
    }
    return test::Painted(W, H, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, float(W), float(H)});
    });
}

int RotePixel(const QImage &Bild, const QRect &Bereich)
{
    int rote = 0;
    for (int y = Bereich.top(); y <= Bereich.bottom(); ++y)
        for (int x = Bereich.left(); x <= Bereich.right(); ++x) {
            const QRgb p = Bild.pixel(x, y);
            rote += qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) < 100;
        }
    return rote;
}

// Below "Hier fehlt Ihr Bild" the reason stands in red: never for a picture that is simply
// missing, for each picture that is there and does not decode.
TEST(BildPruefung, ThePlaceholderOfAPictureThatCannotBeShownSaysWhy)
{
    const QRect unten(0, 240, 600, 100);
    const QImage fehlt = Platzhalter(QByteArray(), 600, 400);
    EXPECT_GT(RotePixel(fehlt, QRect(0, 150, 600, 80)), 100);
    EXPECT_EQ(RotePixel(fehlt, unten), 0);
    for (const QByteArray &bytes : {test::PngHeaderOnly(30000, 30000), test::Noise(4096, 3)}) {
        const QImage grund = Platzhalter(bytes, 600, 400);
        EXPECT_GT(RotePixel(grund, unten), 50);
    }
}

TEST(BildPruefungArtifact, PlaceholdersSayWhyTheirPictureCannotBeShown)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    const QByteArray halb = test::SmallJpeg(64, 48).left(400);
    const std::vector<QImage> zellen
        = {Platzhalter(QByteArray(), 480, 320),
           Platzhalter(test::PngHeaderOnly(30000, 30000), 480, 320),
           Platzhalter(test::Noise(4096, 3), 480, 320), Platzhalter(halb, 480, 320)};
    ASSERT_TRUE(test::ImagesInARow(zellen, 8).save(
        QDir(artefakte).filePath(QStringLiteral("picture-placeholder-reasons.png"))));
}

} // namespace
} // namespace opv

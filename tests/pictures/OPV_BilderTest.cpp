// Placing and painting picture settings: size modes, stripes, frame, vignette, placeholders and
// stored values held to the picture dialog's ranges, checked by pixels at known places.
#include "pictures/OPV_Bilder.h"

#include "BildTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "pictures/BildInfo.h"
#include "pictures/BildSchalter.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace opv {
namespace {

using test::Near;
using test::Painted;

constexpr QRgb Rot = 0xFFFF0000u, Blau = 0xFF0000FFu, Weiss = 0xFFFFFFFFu;

struct Platzierung
{
    int W, H;
    TGPRectF Out;
    int32_t Modus;
    bool Streifen;
    int32_t Nr;
    TGPRectF Frame;
    TGPRectF Quelle;
    bool Quer;
    TRectAlign VAlign = raCenter;
};

void PrintTo(const Platzierung &p, std::ostream *os)
{
    *os << p.W << "x" << p.H << " mode " << p.Modus << " stripe " << p.Streifen << "/" << p.Nr;
}

class PlatzierungTest : public ::testing::TestWithParam<Platzierung>
{
};

void ErwarteRechteck(const TGPRectF &Ist, const TGPRectF &Soll, const char *Was)
{
    EXPECT_NEAR(Ist.X, Soll.X, 0.01) << Was;
    EXPECT_NEAR(Ist.Y, Soll.Y, 0.01) << Was;
    EXPECT_NEAR(Ist.Width, Soll.Width, 0.01) << Was;
    EXPECT_NEAR(Ist.Height, Soll.Height, 0.01) << Was;
}

TEST_P(PlatzierungTest, FrameAndSourceFollowTheSizeMode)
{
    const Platzierung &p = GetParam();
    TBildInfo bild;
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(p.W, p.H)));
    bild.FPicSize = p.Modus;
    bild.FStreifen = p.Streifen;
    bild.FStreifenNr = p.Nr;
    bild.UpdatePicFrame(nullptr, p.Out, raCenter, p.VAlign, false, true);
    ErwarteRechteck(bild.PicFrame(), p.Frame, "frame");
    ErwarteRechteck(bild.PicRect(), p.Quelle, "source");
    EXPECT_EQ(bild.PicLandscape(), p.Quer);
}

const TGPRectF Quadrat {0, 0, 1000, 1000};

INSTANTIATE_TEST_SUITE_P(
    Modi,
    PlatzierungTest,
    ::testing::Values(
        // A 4:3 photo in a square: letterboxed when fitted or fitted to the width ...
        Platzierung {
            400, 300, Quadrat, ppMaxSize, false, 0, {0, 125, 1000, 750}, {0, 0, 400, 300}, true},
        Platzierung {
            400, 300, Quadrat, ppFullWidth, false, 0, {0, 125, 1000, 750}, {0, 0, 400, 300}, true},
        // ... filling the field with the sides cut equally at full height or full size.
        Platzierung {400, 300, Quadrat, ppFullHeight, false, 0, Quadrat, {50, 0, 300, 300}, true},
        Platzierung {400, 300, Quadrat, ppFullSize, false, 0, Quadrat, {50, 0, 300, 300}, true},
        Platzierung {400,
                     300,
                     Quadrat,
                     ppMaxSize,
                     false,
                     0,
                     {0, 0, 1000, 750},
                     {0, 0, 400, 300},
                     true,
                     raNear},
        Platzierung {400,
                     300,
                     Quadrat,
                     ppMaxSize,
                     false,
                     0,
                     {0, 250, 1000, 750},
                     {0, 0, 400, 300},
                     true,
                     raFar},
        // A tall picture at full width: the middle band.
        Platzierung {300, 400, Quadrat, ppFullWidth, false, 0, Quadrat, {0, 50, 300, 300}, false},
        // Half a millimetre per pixel, a larger picture cut to its middle.
        Platzierung {100,
                     100,
                     {0, 0, 300, 800},
                     ppOrgSize,
                     false,
                     0,
                     {0, 150, 300, 500},
                     {20, 0, 60, 100},
                     false},
        Platzierung {
            40, 20, Quadrat, ppOrgSize, false, 0, {400, 450, 200, 100}, {0, 0, 40, 20}, false},
        // Stripes of a panorama: the second of them, and a stored number far beyond the picture.
        Platzierung {3000,
                     1000,
                     {0, 0, 600, 1000},
                     ppMaxSize,
                     true,
                     2,
                     {0, 0, 600, 1000},
                     {600, 0, 600, 1000},
                     true},
        Platzierung {3000,
                     1000,
                     {0, 0, 600, 1000},
                     ppMaxSize,
                     true,
                     300,
                     {0, 0, 600, 1000},
                     {2400, 0, 600, 1000},
                     true},
        Platzierung {3000,
                     1000,
                     {0, 0, 600, 1000},
                     ppMaxSize,
                     true,
                     -4,
                     {0, 0, 600, 1000},
                     {0, 0, 600, 1000},
                     true},
        // An unknown stored mode fits the picture.
        Platzierung {
            400, 300, Quadrat, 17, false, 0, {0, 125, 1000, 750}, {0, 0, 400, 300}, true}));

TEST(BilderPaintTest, FittedPictureShowsItsHalvesAndLeavesTheBandsFree)
{
    TBildInfo bild;
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(400, 300)));
    const QImage image = Painted(1000, 1000, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, 1000, 1000});
    });
    EXPECT_TRUE(Near(image.pixel(250, 500), Rot));
    EXPECT_TRUE(Near(image.pixel(750, 500), Blau));
    EXPECT_EQ(image.pixel(500, 100), Weiss);
    EXPECT_EQ(image.pixel(500, 900), Weiss);
    EXPECT_TRUE(Near(image.pixel(300, 130), Rot));
}

// A frame of 10 units: the line is stroked 5 units in, the picture shrunk by 9 on each side.
TEST(BilderPaintTest, FrameLineLiesInsideAndThePictureShrinks)
{
    TBildInfo bild;
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(400, 300)));
    bild.FRahmen = true;
    bild.FRahmenDicke = 10;
    bild.FRahmenFarbe = 0x00FF00; // TColor green
    const QImage image = Painted(400, 300, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, 400, 300});
    });
    for (const QPoint p : {QPoint(2, 150), QPoint(8, 150), QPoint(397, 150), QPoint(200, 2)})
        EXPECT_EQ(image.pixel(p), 0xFF00FF00u) << p.x() << "," << p.y();
    EXPECT_TRUE(Near(image.pixel(12, 150), Rot));
    EXPECT_TRUE(Near(image.pixel(387, 150), Blau));
}

// The placeholder of a missing picture is drawn straight into the graphics, also on an A0 sheet
// (no bitmap of the sheet's size in units): grey diagonals and the red notice in the middle.
TEST(BilderPaintTest, MissingPictureIsDrawnDirectly)
{
    struct Blatt
    {
        TGPRectF Rect;
        float Massstab;
        bool Notiz;
    };
    for (const Blatt &blatt :
         {Blatt {{0, 0, 8410, 11890}, 0.05f, false}, Blatt {{0, 0, 600, 400}, 1.0f, true}}) {
        TBildInfo bild;
        const TGPRectF &r = blatt.Rect;
        const int w = int(r.Width * blatt.Massstab), h = int(r.Height * blatt.Massstab);
        const QImage image = Painted(w + 1, h + 1, [&](TMyGraphics &g) {
            g.ScaleTransform(blatt.Massstab, blatt.Massstab);
            bild.PaintBild(&g, r);
        });
        // A point on a diagonal a quarter of the way down, one beside it.
        const QRgb diagonale = image.pixel(w / 4, h / 4);
        EXPECT_TRUE(Near(diagonale, 0xFF808080u, 60)) << std::hex << diagonale;
        EXPECT_EQ(image.pixel(w / 2, h / 4), Weiss);
        int rote = 0;
        for (int x = 0; x < w; ++x)
            for (int y = h / 2 - 15; y < h / 2 + 15; ++y)
                rote += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
        if (blatt.Notiz) {
            EXPECT_GT(rote, 100);
        }
    }
}

// While a layout file's preview is drawn a missing picture shows the program's own landscape;
// the placeholder of a preview paint asks with a grey "?" instead of the red notice.
TEST(BilderPaintTest, PreviewsShowTheirOwnPlaceholders)
{
    TBildInfo bild;
    SetVorschauRendern(true);
    const QImage vorschau = Painted(400, 300, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, 400, 300});
    });
    SetVorschauRendern(false);
    const QRgb himmel = vorschau.pixel(40, 20);
    EXPECT_GT(qBlue(himmel), qRed(himmel) + 60) << std::hex << himmel;
    const QRgb wiese = vorschau.pixel(200, 290);
    EXPECT_GT(qGreen(wiese), qRed(wiese) + 40) << std::hex << wiese;

    const QImage frage = Painted(600, 400, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, 600, 400}, true);
    });
    int rote = 0, graue = 0;
    for (int x = 250; x < 350; ++x)
        for (int y = 170; y < 230; ++y) {
            const QRgb p = frage.pixel(x, y);
            rote += qRed(p) > 200 && qGreen(p) < 80;
            graue += qRed(p) < 180 && std::abs(qRed(p) - qBlue(p)) < 10;
        }
    EXPECT_EQ(rote, 0);
    EXPECT_GT(graue, 20);
}

struct OhneBild
{
    bool InLayout, Fuellung, Rahmen;
    QRgb Mitte, Rand;
};

class OhneBildTest : public ::testing::TestWithParam<OhneBild>
{
};

TEST_P(OhneBildTest, PaintsTheFillOrNothing)
{
    const OhneBild &p = GetParam();
    TBildInfo bild;
    bild.FInLayout = p.InLayout;
    bild.FFuellung = p.Fuellung;
    bild.FFuellFarbe = 0xFF0000; // TColor blue
    bild.FRahmen = p.Rahmen;
    bild.FRahmenDicke = 10;
    const QImage image = Painted(400, 300, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, 400, 300});
    });
    EXPECT_EQ(image.pixel(200, 40), p.Mitte);
    EXPECT_EQ(image.pixel(3, 40), p.Rand);
}

INSTANTIATE_TEST_SUITE_P(Faelle,
                         OhneBildTest,
                         ::testing::Values(OhneBild {false, false, true, Weiss, Weiss},
                                           OhneBild {false, true, false, Blau, Blau},
                                           OhneBild {false, true, true, Blau, 0xFF000000u}));

// Stored values outside the dialog's ranges paint as the nearest value the dialog offers.
TEST(BilderPaintTest, StoredValuesArePaintedHeldToTheDialogsRanges)
{
    auto male = [](const std::function<void(TBildInfo &)> &Setze) {
        TBildInfo bild;
        EXPECT_TRUE(bild.LoadBitmap(test::PngOf(120, 80, [](QPainter &p) {
            p.fillRect(0, 0, 60, 80, QColor(200, 120, 40));
            p.fillRect(60, 0, 60, 80, QColor(40, 160, 220));
        })));
        Setze(bild);
        bild.UpdateImage();
        return Painted(120, 80, [&](TMyGraphics &g) {
            bild.PaintBild(&g, TGPRectF {0, 0, 120, 80});
        });
    };
    struct Fall
    {
        const char *Name;
        std::function<void(TBildInfo &)> Gespeichert, Gehalten;
    };
    const Fall faelle[] = {
        {"saturation", [](TBildInfo &b) { b.FSaettigung = 100000; },
         [](TBildInfo &b) {
             b.FSaettigung = 512;
         }},
        {"brightness", [](TBildInfo &b) { b.FHelligkeit = -5000; },
         [](TBildInfo &b) {
             b.FHelligkeit = -256;
         }},
        {"effect", [](TBildInfo &b) { b.FBildEffekt = 99; },
         [](TBildInfo &) {
         }},
        {"opacity", [](TBildInfo &b) { b.FDeckungsgrad = 4000; },
         [](TBildInfo &) {
         }},
        {"size mode", [](TBildInfo &b) { b.FPicSize = -3; },
         [](TBildInfo &) {
         }},
        {"part",
         [](TBildInfo &b) {
             b.FPicFull = false;
             b.FPicPart[0] = -50;
             b.FPicPart[1] = -5;
             b.FPicPart[2] = 60;
             b.FPicPart[3] = 500;
         },
         [](TBildInfo &b) {
             b.FPicFull = false;
             b.FPicPart[2] = 60;
             b.FPicPart[3] = 80;
         }},
    };
    const Fall vignetten[] = {
        {"vignette percents",
         [](TBildInfo &b) {
             b.FVignette = true;
             b.SetDeckung(250);
             b.SetTransparenz(200);
         },
         [](TBildInfo &b) {
             b.FVignette = true;
         }},
        {"vignette shares",
         [](TBildInfo &b) {
             b.FVignette = true;
             b.FVerlHorz = 7;
             b.FVerlVert = -2;
         },
         [](TBildInfo &b) {
             b.FVignette = true;
             b.FVerlHorz = 1;
             b.FVerlVert = 0;
         }},
    };
    for (const Fall &fall : vignetten) {
        const QImage gespeichert = male(fall.Gespeichert);
        const QImage gehalten = male(fall.Gehalten);
        EXPECT_EQ(gespeichert, gehalten) << fall.Name;
    }
    for (const Fall &fall : faelle) {
        const QImage gespeichert = male(fall.Gespeichert);
        const QImage gehalten = male(fall.Gehalten);
        EXPECT_EQ(gespeichert, gehalten) << fall.Name;
    }
}

TEST(BilderPaintTest, VignetteFadesTheEdgeToItsColour)
{
    TBildInfo bild;
    ASSERT_TRUE(bild.LoadBitmap(
        test::PngOf(200, 200, [](QPainter &p) { p.fillRect(0, 0, 200, 200, Qt::red); })));
    bild.FVignette = true;
    bild.FVignetteModus = vmSchwarz;
    const QImage image = Painted(200, 200, [&](TMyGraphics &g) {
        bild.PaintBild(&g, TGPRectF {0, 0, 200, 200});
    });
    EXPECT_TRUE(Near(image.pixel(100, 100), Rot, 10));
    EXPECT_TRUE(Near(image.pixel(2, 2), 0xFF000000u, 10));
    // Between the full centre (three quarters out) and the edge the red is mixed with black.
    const QRgb mitte = image.pixel(100, 12);
    EXPECT_GT(qRed(mitte), 30);
    EXPECT_LT(qRed(mitte), 230);
}

// A large photo shown small is decoded at about the size it covers on the device: the copy the
// view keeps afterwards is that small one.
TEST(BilderPaintTest, LargePhotoShownSmallIsDecodedSmall)
{
    TBildInfo bild;
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(2400, 1800)));
    const QImage image = Painted(240, 180, [&](TMyGraphics &g) {
        g.ScaleTransform(0.1f, 0.1f);
        bild.PaintBild(&g, TGPRectF {0, 0, 2400, 1800});
    });
    EXPECT_TRUE(Near(image.pixel(60, 90), Rot));
    EXPECT_TRUE(Near(image.pixel(180, 90), Blau));
    ASSERT_NE(bild.MemImage(), nullptr);
    const std::shared_ptr<TGPBitmap> ansicht = bild.MemImage()->FetchOutBitmap(QSize(240, 180));
    ASSERT_NE(ansicht, nullptr);
    EXPECT_LT(ansicht->GetWidth(), 600u);
    EXPECT_GE(ansicht->GetWidth(), 240u);
}

TEST(BilderPaintTest, FieldWithoutExtentDrawsNothing)
{
    TBildInfo bild;
    bild.FFuellung = true;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const TGPRectF r :
         {TGPRectF {10, 10, 0, 50}, TGPRectF {10, 10, 50, -5}, TGPRectF {10, 10, nan, 50}}) {
        const QImage image = Painted(80, 80, [&](TMyGraphics &g) { bild.PaintBild(&g, r); });
        EXPECT_EQ(image.pixel(20, 20), Weiss);
    }
}

// Only the standard pictures folder itself is stored as the empty folder; a folder whose name
// differs from it in case alone is another folder on Linux and is kept.
TEST(BilderOrdnerTest, LoadingFromAFileKeepsEveryFolderButTheStandardOne)
{
    const QString standard = BilderOrdner();
    ASSERT_TRUE(QDir().mkpath(standard));
    const QString name = QDir(standard).dirName();
    const QString anders = QDir::cleanPath(standard + QStringLiteral("/..")) + QLatin1Char('/')
        + (name.toLower() == name ? name.toUpper() : name.toLower()) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(anders));
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const std::pair<QString, QString> faelle[] = {{standard, QString()}, {anders, anders}};
    for (const auto &[ordner, gespeichert] : faelle) {
        ASSERT_TRUE(bild.save(ordner + QStringLiteral("ordner.png")));
        TBildInfo info;
        info.LoadFromFile(ordner + QStringLiteral("ordner.png"));
        EXPECT_EQ(info.FPfad, gespeichert) << ordner.toStdString();
        EXPECT_EQ(info.FDatei, QStringLiteral("ordner.png"));
        EXPECT_TRUE(IstBilderOrdner(standard));
    }
    QDir(anders).removeRecursively();
    QFile::remove(standard + QStringLiteral("ordner.png"));
}

} // namespace
} // namespace opv

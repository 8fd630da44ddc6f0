// Pictures worth looking at: phone photos in the eight EXIF orientations standing upright, and
// every adjustment and effect of the picture settings side by side.
#include "pictures/BildInfo.h"

#include "BildTestSupport.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace opv {
namespace {

using test::Near;

// The upright picture: top-left quadrant red, the rest blue.
QImage Aufrecht()
{
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    // The temporary painter ends with this statement, so the picture is finished before it is
    // returned. A single red quadrant makes turns and mirrors visible: orientations 1 to 4 each
    // store it in a different corner.
    QPainter(&bild).fillRect(0, 0, 150, 100, Qt::red);
    return bild;
}

// The pixels a camera stores for a picture that shows upright with the given EXIF orientation:
// each is the inverse of the turn or mirror the orientation asks the viewer for.
QImage Gespeichert(const QImage &Oben, int Orientierung)
{
    const int w = Oben.width(), h = Oben.height();
    // Orientations 5 to 8 swap the sides, so the 300 x 200 picture is stored as 200 x 300.
    const bool quer = Orientierung <= 4;
    QImage bild(quer ? w : h, quer ? h : w, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            // (ox, oy) is the upright pixel that belongs at the stored position (x, y). With
            // orientation 6 and a 300 x 200 picture, stored (0, 0) takes upright (299, 0) and
            // stored (199, 0) takes (299, 199): the first row is the right edge, read downwards.
            int ox = x, oy = y;
            switch (Orientierung) {
            case 2:
                ox = w - 1 - x;
                break;
            case 3:
                ox = w - 1 - x;
                oy = h - 1 - y;
                break;
            case 4:
                oy = h - 1 - y;
                break;
            case 5:
                ox = y;
                oy = x;
                break; // transposed
            case 6:
                ox = w - 1 - y;
                oy = x;
                break; // row 0 shows on the right
            case 7:
                ox = w - 1 - y;
                oy = h - 1 - x;
                break; // transversed
            case 8:
                ox = y;
                oy = h - 1 - x;
                break; // row 0 shows on the left
            // Orientation 1 is stored as it is shown.
            default:
                break;
            }
            bild.setPixel(x, y, Oben.pixel(ox, oy));
        }
    return bild;
}

// A JPEG with an EXIF segment (APP1) that names the orientation, written byte by byte: a TIFF
// header in Intel order with one directory entry, tag 0x0112 of type SHORT.
QByteArray JpegMitExif(const QImage &Bild, int Orientierung)
{
    QByteArray jpeg;
    {
        // The block ends the buffer's life before jpeg is taken apart below.
        QBuffer puffer(&jpeg);
        puffer.open(QIODevice::WriteOnly);
        Bild.save(&puffer, "JPEG", 95);
    }
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. The last four bytes are the offset 8: the directory follows directly after this header.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    // The 18 bytes are a 2-byte entry count, one 12-byte entry and a 4-byte offset to the next
    // directory, low byte first. A SHORT fills only the first two of the four value bytes, so the
    // orientation comes first and zeros pad the rest.
    const char eintrag[] = {1,
                            0, // one entry
                            0x12,
                            0x01,
                            3,
                            0,
                            1,
                            0,
                            0,
                            0, // orientation, SHORT, count 1
                            char(Orientierung),
                            0,
                            0,
                            0, // value
                            0,
                            0,
                            0,
                            0}; // no further directory
    tiff.append(eintrag, sizeof(eintrag));
    const QByteArray nutzlast = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment length counts its own two bytes but not the marker: 6 + 8 + 18 + 2 = 34.
    const int laenge = nutzlast.size() + 2;
    QByteArray app1("\xFF\xE1", 2);
    // JPEG lengths are high byte first, unlike the TIFF data inside the segment, so 34 is written
    // as 0x00 0x22.
    app1 += char(laenge >> 8);
    app1 += char(laenge & 0xFF);
    app1 += nutzlast;
    // The first two bytes are the start-of-image marker, which must stay in front; the EXIF
    // segment goes straight after it, before everything the encoder wrote.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Returns a copy of the cell with a 22-pixel caption strip below it; the cell's own pixels are not
// covered.
QImage Beschriftet(const QImage &Zelle, const QString &Text)
{
    constexpr int Zeile = 22;
    QImage bild(Zelle.width(), Zelle.height() + Zeile, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the background is filled before anything is drawn.
    // Transparent parts of a cell also end up on white.
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.drawImage(0, 0, Zelle);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the caption within its strip whatever the screen resolution.
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, Zelle.height(), Zelle.width(), Zeile), Qt::AlignCenter, Text);
    return bild;
}

// Stores the picture turned or mirrored, tags it with the matching orientation and expects the
// loader to cancel the two. The pixel checks run in every case; only the contact sheet depends on
// an artifacts folder.
TEST(BildExifArtifact, EightOrientationsStandUpright)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    std::vector<QImage> zellen;
    for (int o = 1; o <= 8; ++o) {
        const QString datei = ordner.filePath(QStringLiteral("foto-%1.jpg").arg(o));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(JpegMitExif(Gespeichert(Aufrecht(), o), o));
        // Closing flushes the data, so the loader, which opens the file by name, finds all of it.
        f.close();
        TBildInfo bild;
        bild.LoadFromFile(datei);
        ASSERT_FALSE(bild.Empty()) << o;
        // The target has the size of the upright picture, so its coordinates can be used directly
        // for the checks.
        const QImage zelle = test::Painted(300, 200, [&](TMyGraphics &g) {
            bild.PaintBild(&g, TGPRectF {0, 0, 300, 200});
        });
        // The probes are the centres of the four quadrants, far from the edges where JPEG blurs
        // the colours; Near allows for the remaining loss.
        EXPECT_TRUE(Near(zelle.pixel(75, 50), 0xFFFF0000u)) << "orientation " << o;
        for (const QPoint p : {QPoint(225, 50), QPoint(75, 150), QPoint(225, 150)})
            EXPECT_TRUE(Near(zelle.pixel(p), 0xFF0000FFu)) << "orientation " << o;
        zellen.push_back(Beschriftet(zelle, QStringLiteral("EXIF %1").arg(o)));
    }
    const QString artefakte = test::ArtifactsFolder();
    if (!artefakte.isEmpty()) {
        ASSERT_TRUE(test::ImagesInARow(zellen).save(
            QDir(artefakte).filePath(QStringLiteral("picture-exif.png"))));
    }
}

// A picture with colours, greys, a light disc and fine lines, so that every adjustment shows.
QByteArray Motiv()
{
    // The colour gradient fills the upper 110 rows and the grey ramp the lower 50. The white disc
    // and the light end of the ramp give the white-transparency cell something to remove, and the
    // thin slanted lines make blurring and relief visible.
    return test::PngOf(240, 160, [](QPainter &p) {
        QLinearGradient farben(0, 0, 240, 0);
        farben.setColorAt(0, QColor(220, 40, 40));
        farben.setColorAt(0.33, QColor(240, 200, 40));
        farben.setColorAt(0.66, QColor(40, 170, 80));
        farben.setColorAt(1, QColor(40, 80, 220));
        p.fillRect(0, 0, 240, 110, farben);
        QLinearGradient grau(0, 0, 240, 0);
        grau.setColorAt(0, Qt::black);
        grau.setColorAt(1, Qt::white);
        p.fillRect(0, 110, 240, 50, grau);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(120, 55), 32, 32);
        p.setPen(QPen(Qt::black, 2));
        for (int x = 10; x < 240; x += 20)
            p.drawLine(x, 10, x + 10, 100);
    });
}

// A checkerboard under every cell shows what became transparent.
void Schachbrett(QImage &Bild)
{
    QPainter p(&Bild);
    // Squares alternate by the parity of their column plus row: (10, 0) gives 1 and is grey, (10,
    // 10) gives 2 and is white. Squares reaching past the edge are clipped by the painter.
    for (int y = 0; y < Bild.height(); y += 10)
        for (int x = 0; x < Bild.width(); x += 10)
            p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(200, 200, 200) : Qt::white);
}

// Builds a table of named settings, renders the same motif once for each and stacks the results in
// rows on one sheet. The sheet is meant for the eye: the test itself only demands that the motif
// loads and the file is saved, so without a folder it has nothing to do.
TEST(BildAdjustmentsArtifact, EveryAdjustmentAndEffect)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    // One cell of the sheet: its caption, the function that changes a freshly loaded picture, and
    // whether it is painted as a stripe, which needs a narrower field.
    struct Zelle
    {
        QString Name;
        std::function<void(TBildInfo &)> Setze;
        bool Streifen = false;
    };
    // The first entry changes nothing and serves as the reference for the others.
    std::vector<Zelle> zellen = {
        {QStringLiteral("Original"),
         [](TBildInfo &) {
         }},
        {QStringLiteral("Graustufen"),
         [](TBildInfo &b) {
             b.FGraustufen = true;
         }},
        {QStringLiteral("Rot +100"),
         [](TBildInfo &b) {
             b.FAnteilRot = 100;
         }},
        {QStringLiteral("Grün +100"),
         [](TBildInfo &b) {
             b.FAnteilGruen = 100;
         }},
        {QStringLiteral("Blau +100"),
         [](TBildInfo &b) {
             b.FAnteilBlau = 100;
         }},
        {QStringLiteral("Kontrast +120"),
         [](TBildInfo &b) {
             b.FKontrast = 120;
         }},
        {QStringLiteral("Kontrast -120"),
         [](TBildInfo &b) {
             b.FKontrast = -120;
         }},
        {QStringLiteral("Helligkeit +100"),
         [](TBildInfo &b) {
             b.FHelligkeit = 100;
         }},
        {QStringLiteral("Helligkeit -100"),
         [](TBildInfo &b) {
             b.FHelligkeit = -100;
         }},
        {QStringLiteral("Sättigung 0"),
         [](TBildInfo &b) {
             b.FSaettigung = 0;
         }},
        {QStringLiteral("Sättigung 512"),
         [](TBildInfo &b) {
             b.FSaettigung = 512;
         }},
        {QStringLiteral("Deckung 128"),
         [](TBildInfo &b) {
             b.FDeckungsgrad = 128;
         }},
        {QStringLiteral("Transparent: Weiß ± 30"),
         [](TBildInfo &b) {
             b.FTransparent = true;
             b.FTransAuto = false;
             b.FTransColor = 0xFFFFFFFF;
             b.FTransSchwelle = 30;
         }},
        {QStringLiteral("Ausschnitt"),
         [](TBildInfo &b) {
             b.FPicFull = false;
             b.FPicPart[0] = 60;
             b.FPicPart[1] = 20;
             b.FPicPart[2] = 180;
             b.FPicPart[3] = 100;
         }},
    };
    // The order must follow the effect constants, since the caption is found by effect number
    // minus one. An effect added or moved among the constants needs the same change here, or
    // captions shift or the index runs past the array.
    const char *effekte[] = {"Sepia (grau)",
                             "Sepia (Farbe)",
                             "Relief",
                             "Weichzeichner",
                             "Gauß-Weichzeichner",
                             "Rauschen (grau)",
                             "Rauschen (Farbe)",
                             "Mosaik",
                             "Dreiecke",
                             "Wellen (Dreieck)",
                             "Wellen (Sägezahn)",
                             "Wellen (Zufall)",
                             "Tontrennung",
                             "Solarisation"};
    // e is captured by value because the function is called long after this loop has ended.
    for (int e = beSepiaMono; e <= beSolarize; ++e)
        zellen.push_back({QString::fromUtf8(effekte[e - 1]), [e](TBildInfo &b) {
                              b.FBildEffekt = e;
                              b.FEffektStaerke = 50;
                          }});
    const std::pair<const char *, int32_t> vignetten[] = {{"Vignette weiß", vmWeiss},
                                                          {"Vignette schwarz", vmSchwarz},
                                                          {"Vignette Farbe", vmFarbe},
                                                          {"Vignette Hintergrund", vmHintergrund}};
    // The init capture copies the mode into the function; before C++20 a structured binding cannot
    // be captured by its name. The colour is the same for all four, so these cells differ only in
    // the mode.
    for (const auto &[name, vignettenModus] : vignetten)
        zellen.push_back({QString::fromUtf8(name), [modus = vignettenModus](TBildInfo &b) {
                              b.FVignette = true;
                              b.FVignetteModus = modus;
                              b.FVignetteFarbe = 0xFF3060C0;
                          }});
    zellen.push_back({QStringLiteral("Vignette eckig, 60 % / 0 %"), [](TBildInfo &b) {
                          b.FVignette = true;
                          b.FVerlauf = bfRectM;
                          b.SetDeckung(60);
                          b.SetTransparenz(0);
                      }});
    zellen.push_back({QStringLiteral("Rahmen 4 mm"), [](TBildInfo &b) {
                          b.FRahmen = true;
                          b.FRahmenDicke = 8;
                          b.FRahmenFarbe = 0x204080;
                      }});
    zellen.push_back({QStringLiteral("Streifen 2 von 3"),
                      [](TBildInfo &b) {
                          b.FStreifen = true;
                          b.FStreifenNr = 2;
                      },
                      true});

    constexpr int Spalten = 6, W = 240, H = 160, Rand = 8;
    // reihe gathers single cells until a row is full; reihen holds the joined rows.
    std::vector<QImage> reihe;
    std::vector<QImage> reihen;
    const QByteArray motiv = Motiv();
    for (const Zelle &zelle : zellen) {
        // A new object for each cell keeps one cell's settings out of the next.
        TBildInfo bild;
        ASSERT_TRUE(bild.LoadBitmap(motiv));
        zelle.Setze(bild);
        // The settings come first so that both preparing steps, and the painting after them, work
        // with the values of this cell.
        bild.UpdateImage();
        bild.CreateOutBitmap();
        // The 8-pixel margin on all sides makes the cell 256 x 176 and leaves room around the
        // picture, where the checkerboard stays visible.
        QImage bildchen(W + 2 * Rand, H + 2 * Rand, QImage::Format_ARGB32_Premultiplied);
        Schachbrett(bildchen);
        {
            // The block ends the painter before bildchen is read for its caption, and g, declared
            // later, goes before the painter it draws on.
            QPainter painter(&bildchen);
            TMyGraphics g(&painter, false, true);
            // A stripe is a third of the picture's width in a field of the picture's height.
            const TGPRectF feld = zelle.Streifen ? TGPRectF {Rand + W / 3.0f, Rand, W / 3.0f, H}
                                                 : TGPRectF {Rand, Rand, W, H};
            bild.Paint(&g, feld, false, zelle.Streifen);
            g.Flush();
        }
        reihe.push_back(Beschriftet(bildchen, zelle.Name));
        if (int(reihe.size()) == Spalten) {
            reihen.push_back(test::ImagesInARow(reihe, 4));
            reihe.clear();
        }
    }
    // The last row may hold fewer than six cells and would otherwise be lost.
    if (!reihe.empty())
        reihen.push_back(test::ImagesInARow(reihe, 4));
    int hoehe = 0, breite = 0;
    for (const QImage &r : reihen) {
        // The 4 pixels are the gap below each row; the drawing loop advances by the same amount,
        // so the two must change together.
        hoehe += r.height() + 4;
        // The sheet is as wide as its widest row, as a last, unfilled row can be narrower.
        breite = std::max(breite, r.width());
    }
    QImage blatt(breite, hoehe, QImage::Format_ARGB32);
    blatt.fill(Qt::white);
    {
        // The painter has to end before the sheet is saved, hence the block.
        QPainter p(&blatt);
        int y = 0;
        for (const QImage &r : reihen) {
            p.drawImage(0, y, r);
            y += r.height() + 4;
        }
    }
    ASSERT_TRUE(blatt.save(QDir(artefakte).filePath(QStringLiteral("picture-adjustments.png"))));
}

} // namespace
} // namespace opv

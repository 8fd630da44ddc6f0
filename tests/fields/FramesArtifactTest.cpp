// The frame kinds side by side, written as a picture to look at (make artifacts): every corner
// kind of the line frames, the three bevels and band fills of the picture frames, both symbol
// sources and the seven size progressions, the eleven slopes and four types of the pattern frames
// and their colour runs, and frames fitted round a picture; each field 400 by 280 units painted a
// pixel per unit in a labelled cell.
#include "fields/FeldRahmen.h"

#include "ShapeFieldsTestSupport.h"
#include "controls/GPMusterBox.h"
#include "graphics/GPTextures.h"
#include "pictures/OPV_Bilder.h"
#include "shapes/Fuellungen.h"
#include "support/Colours.h"
#include "support/TestEnvironment.h"
#include "support/WmfWriter.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace opv {
namespace rahmen_artifact {

constexpr int FeldB = 400;
constexpr int FeldH = 280;
constexpr int ZelleB = 460;
constexpr int ZelleH = 360;
constexpr int Spalten = 8;

struct TZelle
{
    QString Titel;
    std::function<void(TFeldRahmen &)> Setze;
};

// A star of five points in a square of 100 units, blue on no background.
QByteArray Stern()
{
    test::TWmfWriter wmf;
    wmf.Placeable(0, 0, 100, 100, 96);
    wmf.Pen(5, 0, 0).Brush(0, test::WmfRgb(30, 60, 200)).Select(0).Select(1);
    wmf.Polygon({{50, 2}, {62, 38}, {98, 38}, {69, 60}, {80, 96}, {50, 74}, {20, 96},
                 {31, 60}, {2, 38}, {38, 38}});
    return wmf.Bytes();
}

QImage Foto()
{
    QImage bild(400, 300, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 400, 300);
    verlauf.setColorAt(0, QColor(40, 120, 200));
    verlauf.setColorAt(1, QColor(240, 200, 60));
    p.fillRect(bild.rect(), verlauf);
    return bild;
}

std::vector<TZelle> Zellen()
{
    std::vector<TZelle> zellen;
    const char *ecken[] = {"Eckig",      "Schräg",      "Rund",        "KonkavEcke1",
                           "KonkavRund1", "KonkavRund2", "KonkavEcke2", "KonkavRund3",
                           "KonkavEcke3", "KonkavRund4", "KonkavKreis90", "KonvexQuadrat",
                           "KonvexKreis1", "KonvexKreis2", "KonvexKreis90", "KonkavRund5",
                           "KonkavRund6"};
    for (int32_t typ = rltEckig; typ <= rltKonkavRund6; ++typ)
        zellen.push_back({QStringLiteral("Linien: ") + QString::fromUtf8(ecken[typ]),
                          [typ](TFeldRahmen &f) {
                              f.LinienInfos() = {{0x800000, 255, 8, 10, typ, 60},
                                                 {0x0000C0, 255, 4, 10, typ, 60},
                                                 {0x008000, 160, 2, 0, typ, 60}};
                              f.InnerFill().Reset(ARGB(0xFFFFF0C0u), true);
                              f.SetFuellungInnen(true);
                          }});
    const char *bevels[] = {"flach", "erhoben", "vertieft"};
    for (int32_t art = brtFlach; art <= brtVertieft; ++art)
        zellen.push_back({QStringLiteral("Bild: ") + QString::fromUtf8(bevels[art]) +
                              QStringLiteral(", Farbe"),
                          [art](TFeldRahmen &f) {
                              f.SetRahmenType(rtBild);
                              f.SetBilderRahmenType(art);
                              f.SetBilderRahmenFarbe(0x3080C0);
                              f.SetBilderRahmenBreite(40);
                          }});
    zellen.push_back({QStringLiteral("Bild: erhoben, Textur"), [](TFeldRahmen &f) {
                          f.SetRahmenType(rtBild);
                          f.SetBilderRahmenFuellung(fueMuster);
                          f.SetBilderRahmenName(QStringLiteral("Holz"));
                          f.SetBilderRahmenBreite(45);
                      }});
    zellen.push_back({QStringLiteral("Bild: vertieft, keine Füllung"), [](TFeldRahmen &f) {
                          f.SetRahmenType(rtBild);
                          f.SetBilderRahmenType(brtVertieft);
                          f.SetBilderRahmenFuellung(fueKeine);
                      }});
    zellen.push_back({QStringLiteral("Symbol: Zeichen (Wingdings 33)"), [](TFeldRahmen &f) {
                          f.SetRahmenType(rtSymbol);
                      }});
    zellen.push_back({QStringLiteral("Symbol: Grafik"), [](TFeldRahmen &f) {
                          f.SetRahmenType(rtSymbol);
                          f.SetSymbolArt(rsaEMFImage);
                          f.CreateMetaInfoH(Stern(), 100, 100);
                      }});
    const char *groessen[] = {"Gleich",    "IKleiner", "IGroesser", "WKleiner",
                              "WGroesser", "Kleiner",  "Groesser"};
    for (int32_t art = rsvGleich; art <= rsvGroesser; ++art)
        zellen.push_back({QStringLiteral("Symbol: ") + QString::fromUtf8(groessen[art]),
                          [art](TFeldRahmen &f) {
                              f.SetRahmenType(rtSymbol);
                              f.SFontChar() = {QStringLiteral("DejaVu Sans"), 24, 0x2040C0,
                                               u'\u2605'};
                              f.SetSVarGroesse(art);
                              f.SetSMinGroesse(40);
                          }});
    for (int32_t steigung = rstTypeA; steigung <= rstTypeK; ++steigung)
        zellen.push_back({QStringLiteral("Muster: Steigung ") + QChar(u'A' + steigung),
                          [steigung](TFeldRahmen &f) {
                              f.SetRahmenType(rtMuster);
                              TRMusterInfo &w = f.MusterInfos().front();
                              w.rmiDicke = 4;
                              w.rmiAbschnittA = 10;
                              w.rmiAbschnittB = 15;
                              w.rmiAbschnittC = 10;
                              w.rmiAbschnittD = 15;
                              w.rmiAbschnittE = 10;
                              w.rmiAbschnittF = 15;
                              w.rmiAbschnittG = 10;
                              w.rmiAbschnittH = 15;
                              w.rmiSteigungB = w.rmiSteigungD = w.rmiSteigungF = w.rmiSteigungH
                                  = steigung;
                          }});
    for (int32_t typ = rmType1; typ <= rmType4; ++typ)
        zellen.push_back({QStringLiteral("Muster: Typ %1").arg(typ + 1), [typ](TFeldRahmen &f) {
                              f.SetRahmenType(rtMuster);
                              f.MusterInfos().front().rmiType = typ;
                              f.MusterInfos().front().rmiDicke = 4;
                          }});
    for (bool pendeln : {true, false})
        zellen.push_back({pendeln ? QStringLiteral("Muster: Farblauf pendelnd")
                                  : QStringLiteral("Muster: Farblauf wiederholt"),
                          [pendeln](TFeldRahmen &f) {
                              f.SetRahmenType(rtMuster);
                              TRMusterInfo &w = f.MusterInfos().front();
                              w.rmiDicke = 10;
                              w.rmiColored = true;
                              w.rmiOszilated = pendeln;
                              w.rmiColors = {0x0000FF, 0x00A5FF, 0x00FFFF, 0x00C000, 0xFF0000};
                              w.rmiColorWidth = 120;
                              f.MusterInfos().push_back(f.MusterInfos().front());
                              f.MusterInfos().back().rmiDicke = 3;
                              f.MusterInfos().back().rmiColored = false;
                          }});
    for (bool innen : {false, true})
        zellen.push_back({innen ? QStringLiteral("Am Bild, Füllung innen")
                                : QStringLiteral("Am Bild, Füllung außen"),
                          [innen](TFeldRahmen &f) {
                              EXPECT_TRUE(f.Bild().LoadBitmap(Foto()));
                              f.SetZeigeBild(true);
                              f.SetRahmenAnBild(true);
                              f.SetFuellungInnen(innen);
                          }});
    zellen.push_back({QStringLiteral("Schmuck (zeichnet nichts)"), [](TFeldRahmen &f) {
                          f.SetRahmenType(rtSchmuck);
                      }});
    return zellen;
}

// The band tiles of the picture frames: a texture pool of one wood-coloured tile.
class TTexturen
{
public:
    TTexturen()
    {
        CreateGPTextures();
        QImage kachel(16, 16, QImage::Format_ARGB32);
        QPainter p(&kachel);
        p.fillRect(kachel.rect(), QColor(150, 100, 50));
        p.setPen(QColor(110, 70, 30));
        for (int y = 2; y < 16; y += 5)
            p.drawLine(0, y, 15, y + 1);
        p.end();
        kachel.save(FOrdner.filePath(QStringLiteral("Holz.png")));
        LoadTextures(FOrdner.path() + QLatin1Char('/'), {QStringLiteral("png")});
        GPTextures()->WaitForLoad();
    }
    ~TTexturen() { FreeGPTextures(); }
    TTexturen(const TTexturen &) = delete;
    TTexturen &operator=(const TTexturen &) = delete;

private:
    QTemporaryDir FOrdner;
};

// Whether the band along the field's left edge holds anything drawn.
bool RandGezeichnet(const QImage &Feld)
{
    for (int y = 0; y < Feld.height(); ++y)
        for (int x = 0; x < 60; ++x)
            if (Feld.pixel(x, y) != test::White)
                return true;
    return false;
}

TEST(FramesArtifactTest, EveryKindCornerBevelSourceProgressionSlopeAndColourRun)
{
    const TTexturen texturen;
    const std::vector<TZelle> zellen = Zellen();
    const int zeilen = int(zellen.size() + Spalten - 1) / Spalten;
    QImage bild(ZelleB * Spalten, ZelleH * zeilen, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(22);
    painter.setFont(schrift);
    for (size_t i = 0; i < zellen.size(); ++i) {
        const int x = int(i % Spalten) * ZelleB;
        const int y = int(i / Spalten) * ZelleH;
        TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
        test::Place(rahmen, FeldB, FeldH);
        zellen[i].Setze(rahmen);
        const QImage feld = test::Painted(rahmen, FeldB, FeldH);
        if (rahmen.RahmenType() != rtSchmuck) {
            EXPECT_TRUE(RandGezeichnet(feld)) << zellen[i].Titel.toStdString();
        } else {
            EXPECT_FALSE(RandGezeichnet(feld));
        }
        painter.drawImage(x + 30, y + 20, feld);
        painter.setPen(QColor(200, 200, 200));
        painter.drawRect(x + 29, y + 19, FeldB + 1, FeldH + 1);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 10, y + FeldH + 26, ZelleB - 20, 30), Qt::AlignCenter,
                         zellen[i].Titel);
    }
    painter.end();
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("frames.png"))));
}

} // namespace rahmen_artifact
} // namespace opv

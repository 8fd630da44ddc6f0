#include "fields/FeldGrafik.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldLinie.h"
#include "fields/FeldNotizen.h"
#include "fields/FeldObjekt.h"
#include "fields/GezeichneteGrafikschrift.h"
#include "fields/GraphicFonts.h"
#include "fields/OleSpeicher.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "support/GrafikTextBild.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"
#include "support/WmfWriter.h"
#include "text/TextInfo.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

// Cells of the other artifact pictures of the folder.
namespace linienmuster_artifact {
QImage Muster(TLinienType Typ, TMusterType Muster);
}

namespace {

void MetaPut32(QByteArray &B, uint32_t V)
{
    char raw[4];
    qToLittleEndian(V, raw);
    B.append(raw, 4);
}

QByteArray MetaRecord(uint32_t Typ, std::initializer_list<uint32_t> Worte)
{
    QByteArray r;
    MetaPut32(r, Typ);
    MetaPut32(r, uint32_t(8 + 4 * Worte.size()));
    for (uint32_t w : Worte)
        MetaPut32(r, w);
    return r;
}

// An EMF of 100 by 50 pixels: a green ellipse on a blue rectangle.
QByteArray GruenBlauEmf()
{
    QByteArray body;
    body += MetaRecord(39, {1, 0, 0x00FF0000, 0}); // brush, blue
    body += MetaRecord(37, {1});
    body += MetaRecord(43, {0, 0, 100, 50}); // rectangle
    body += MetaRecord(39, {2, 0, 0x0000C000, 0}); // brush, green
    body += MetaRecord(37, {2});
    body += MetaRecord(42, {25, 5, 75, 45}); // ellipse
    body += MetaRecord(14, {0, 16, 20});
    QByteArray kopf;
    const uint32_t gesamt = uint32_t(88 + body.size());
    for (uint32_t w : {1u,       88u,    0u, 0u, 99u, 49u, 0u, 0u,    2646u, 1323u, 0x464D4520u,
                       0x10000u, gesamt, 7u, 3u, 0u,  0u,  0u, 1920u, 1080u, 508u,  286u})
        MetaPut32(kopf, w);
    return kopf + body;
}

// A DIB of 2 by 2 pixels: red, blue over yellow, green.
QByteArray VierFarbenDib()
{
    QByteArray dib;
    for (uint32_t w : {40u, 2u, 2u, 0x00180001u, 0u, 16u, 0u, 0u, 0u, 0u})
        MetaPut32(dib, w);
    dib.append(QByteArray::fromHex("00ffff00ff000000")); // bottom row: yellow, green
    dib.append(QByteArray::fromHex("0000ffff00000000")); // top row: red, blue
    return dib;
}

// The page fields beside the picture and form fields, a pixel per unit: line fields with patterns
// and a graphic text on a curve above, the graphic (WMF, EMF), object and notes fields below.
TEST(PageFieldsArtifact, LinesGraphicTextMetafilesObjectsAndNotes)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    test::TWmfWriter wmf;
    wmf.Placeable(0, 0, 100, 50, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 50)
        .Brush(0, test::WmfRgb(255, 0, 0))
        .Select(0)
        .Pen(0, 3, test::WmfRgb(0, 0, 0))
        .Select(1)
        .Rectangle(5, 5, 95, 45)
        .Ellipse(30, 10, 70, 40);
    auto Zelle = [](const std::function<void(TMyGraphics &)> &Male) {
        QImage bild(400, 300, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        {
            TMyGraphics g(&painter, false, true);
            Male(g);
        }
        painter.end();
        return bild;
    };
    const TGPRectF r {0, 0, 400, 300};
    TFeldGrafik wmfFeld(nullptr, nullptr, 0, 0);
    wmfFeld.SetGrafik(wmf.Bytes());
    TFeldGrafik emfFeld(nullptr, nullptr, 0, 0);
    emfFeld.SetGrafik(GruenBlauEmf());
    TOlePraesentation p;
    p.Art = TOlePraesentation::paDib;
    p.Daten = VierFarbenDib();
    p.Ausdehnung = QSizeF(3000, 2000);
    TOleObjekt ole;
    ole.SetSpeicher(1, BaueCompoundFile({{OlePraesentationName, BaueOlePraesentation(p)}}));
    TFeldObjekt objekt(nullptr, nullptr, 0, 0);
    objekt.SetObjekt(ole);
    TFeldObjekt leer(nullptr, nullptr, 0, 0);
    TFeldNotizen notizen(nullptr, nullptr, 0, 0);
    const std::vector<QImage> zellen {
        Zelle([&](TMyGraphics &g) { wmfFeld.PaintGrafik(&g, r, 0); }),
        Zelle([&](TMyGraphics &g) { emfFeld.PaintGrafik(&g, r, 0); }),
        Zelle([&](TMyGraphics &g) { objekt.PaintObjekt(&g, r, 0); }),
        Zelle([&](TMyGraphics &g) { leer.PaintObjekt(&g, r, 0); }),
        Zelle([&](TMyGraphics &g) { notizen.PaintNotizen(&g, r); }),
    };
    // Each cell shows something of its own at a known place.
    EXPECT_EQ(zellen[0].pixel(60, 150) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(zellen[0].pixel(200, 30), qRgb(255, 255, 255)) << "kept in proportion";
    EXPECT_EQ(zellen[1].pixel(200, 150) | 0xFF000000u, qRgb(0, 192, 0));
    EXPECT_EQ(zellen[1].pixel(20, 150) | 0xFF000000u, qRgb(0, 0, 255));
    EXPECT_GT(qRed(zellen[2].pixel(100, 60)), 200);

    const std::unique_ptr<TGraphicFont> schrift = ZeichneGrafikschrift();
    TFeldGrafikText kurve(nullptr, nullptr, 0, 0);
    kurve.SetGraphicFont(schrift.get());
    kurve.SetText(QStringLiteral("Grafiktext im Bogen"));
    kurve.SetFontSize(50);
    kurve.TextInfo().FTextRichtung = trGeschwungen;
    kurve.TextInfo().FTextPfadTyp = tptKurve;
    kurve.TextInfo().FCurvePts = {{0, 0.75f}, {0.3f, 0.35f}, {0.7f, 0.75f}, {1, 0.35f}};
    const std::vector<QImage> oben {linienmuster_artifact::Muster(ltHLinie, mtRaute),
                                    linienmuster_artifact::Muster(ltVLinie, mtOval),
                                    linienmuster_artifact::Muster(ltRahmen, mtSchraeg1),
                                    test::MaleGrafikText(kurve, 800, 300)};
    ASSERT_NE(kurve.TextChars(), nullptr);
    EXPECT_EQ(kurve.TextChars()->size(), 17u) << "every letter on the curve";
    const QImage zeile1 = test::ImagesInARow(oben, 10);
    const QImage zeile2 = test::ImagesInARow(zellen, 10);
    QImage bild(std::max(zeile1.width(), zeile2.width()), zeile1.height() + 10 + zeile2.height(),
                QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        painter.drawImage(0, 0, zeile1);
        painter.drawImage(0, zeile1.height() + 10, zeile2);
    }
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/page-fields.png")));
}

} // namespace
} // namespace opv

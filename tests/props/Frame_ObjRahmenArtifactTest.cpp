// The frame field frame on its line page with three lines, the second red at opacity 128, and
// the pattern page with a single-colour and a colour-run line, written as a picture to look at
// (make artifacts).
#include "props/Frame_ObjRahmen.h"

#include "controls/MyTabCtrls.h"
#include "props/Frame_InnerFuellung.h"
#include "props/RahmenGrid.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(FraObjRahmenArtifact, ThreeLinesOneAtHalfOpacity)
{
    TFeldRahmen feld(nullptr, nullptr, 0, 0);
    TRLinienInfo schwarz = NeueLinie();
    TRLinienInfo rot = NeueLinie();
    rot.rliFarbe = 0x0000FF;
    rot.rliAlpha = 128;
    rot.rliDicke = 10;
    rot.rliTyp = rltRund;
    TRLinienInfo gelb = NeueLinie();
    gelb.rliFarbe = 0x00FFFF;
    gelb.rliAbstand = 25;
    gelb.rliTyp = rltKonkavRund1;
    gelb.rliDelta = 50;
    feld.LinienInfos() = {schwarz, rot, gelb};
    TRMusterInfo lauf = NeuesMuster();
    lauf.rmiColored = true;
    lauf.rmiDicke = 5;
    feld.MusterInfos() = {NeuesMuster(), lauf};
    TFraInnereFuellung innen;
    TFraObjRahmen frame;
    frame.SetInfos(&feld, &innen);
    frame.show();
    QApplication::processEvents();

    const QImage linien = frame.grab().toImage();
    frame.PCRahmen->setCurrentIndex(3);
    QApplication::processEvents();
    const QImage muster = frame.grab().toImage();
    ASSERT_EQ(linien.size(), muster.size());
    QImage bild(linien.width() * 2 + 8, linien.height(), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        p.drawImage(0, 0, linien);
        p.drawImage(linien.width() + 8, 0, muster);
    }

    // The red line's colour cell is a translucent red line with its opacity written over it.
    const QRect zelle = frame.DGLinien->CellRect(2, 2).translated(
        frame.DGLinien->viewport()->mapTo(&frame, QPoint(0, 0)));
    const QRgb mitte = linien.pixel(zelle.left() + 3, zelle.center().y());
    EXPECT_GT(qRed(mitte), 200);
    EXPECT_GT(qGreen(mitte), 100) << "half opacity shows the white under the red";
    // The colour-run cell of the pattern grid holds at least three hues.
    const QRect laufZelle = frame.DGMuster->CellRect(2, 2).translated(
        frame.DGMuster->viewport()->mapTo(&frame, QPoint(0, 0)));
    QList<QRgb> farben;
    for (int x = laufZelle.left() + 2; x < laufZelle.right() - 2; ++x) {
        const QRgb px = muster.pixel(x, laufZelle.center().y());
        if (!farben.contains(px))
            farben.append(px);
    }
    EXPECT_GE(farben.size(), 3);

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("frame-field-frame.png"))));
}

} // namespace
} // namespace opv

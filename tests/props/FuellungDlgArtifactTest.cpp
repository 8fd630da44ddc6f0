/*
 * Renders the pattern fill window and the fill editor off their live widgets, checks a few
 * measurable facts (heights, pixel colours, total size) and hands each picture to a helper that
 * stores it for viewing. Both tests fetch their window through a global function, fill it from a
 * local fill object, let the event loop settle the layout where it matters, grab, and free the
 * window at the end. The checks are non-fatal, so a picture with wrong measurements is still
 * saved.
 */
#include "props/FuellungDlg.h"
#include "../shapes/FillTestSupport.h"

#include "controls/DrawGrid.h"
#include "controls/MyTabCtrls.h"
#include "props/ExpandBox.h"
#include "props/Frame_PatternFill.h"
#include "props/PatternFillFrm.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// Without an artifacts folder nothing is written and the test still passes. The fatal assertion
// leaves only this helper, so after a failed save the calling test runs on.
void Save(const QImage &Bild, const char *Name)
{
    const QString ordner = ArtifactsFolder();
    if (!ordner.isEmpty()) {
        ASSERT_TRUE(Bild.save(QDir(ordner).filePath(QLatin1String(Name))));
    }
}

TEST(FuellungDlgArtifact, TheMotifFillWindowInItsThreeSizes)
{
    QWidget host;
    host.setGeometry(40, 40, 300, 60);
    auto *box = new TExpandBox(&host);
    box->setGeometry(10, 10, 200, 25);
    host.show();
    TPatternFill fill;
    fill.FFillType = pftMultiColor;
    fill.AddColor(0xFF3080E0u);
    fill.AddColor(0x8040B040u);
    // One row per window size: the two switches and the extra caption go to ShowAt, and Hoehe is
    // the exact pixel height the grabbed window must have, from 148 with everything off to 380
    // with everything on.
    struct TFall
    {
        bool Mehrfarbig;
        bool Zufall;
        const char *Extra;
        const char *Datei;
        int Hoehe;
    };
    for (const TFall &fall :
         {TFall {false, false, "", "motif-fill-window-plain.png", 148},
          TFall {true, false, "", "motif-fill-window-multi.png", 288},
          TFall {true, true, "Farbe der Umrisse:", "motif-fill-window-full.png", 380}}) {
        TFrmPatternFill *w = FrmPatternFill();
        w->ShowAt(box, &fill, {}, fall.Mehrfarbig, fall.Zufall, QString::fromUtf8(fall.Extra));
        // The scroll areas settle their scroll bars in the event loop.
        QApplication::processEvents();
        const QImage bild = w->grab().toImage();
        EXPECT_EQ(bild.height(), fall.Hoehe);
        // Four colours fit: the list shows them without a scroll bar.
        if (fall.Mehrfarbig) {
            EXPECT_FALSE(w->FraPatternFill1->DGColors->horizontalScrollBar()->isVisible());
        }
        Save(bild, fall.Datei);
        w->hide();
    }
    FreeFrmPatternFill();
}

TEST(FuellungDlgArtifact, TheEditorAndItsPreview)
{
    RegisterPatternKinds();
    // Declared before the fills, so it is destroyed after them and after the editor is freed; the
    // last fill uses its structure.
    TPoolsScope pools;
    TDlgFuellung *d = DlgFuellung();

    TFillInfo leer(false, frtNone);
    d->Load(leer, nullptr);
    const QImage karo = d->Preview->grab().toImage();
    QSet<QRgb> farben;
    for (int x = 0; x < karo.width(); ++x)
        farben.insert(karo.pixel(x, karo.height() / 2));
    // Comparing whole sets means a third colour anywhere in the middle row fails, as does a row
    // showing only one of the two greys.
    EXPECT_EQ(farben, QSet<QRgb>({qRgb(0xC0, 0xC0, 0xC0), qRgb(0xA9, 0xA9, 0xA9)}));
    Save(karo, "fill-editor-preview-empty.png");
    d->Unload();

    TFillInfo rot(0xFFFF0000u, true, frtNone);
    d->Load(rot, nullptr);
    const QImage rotBild = d->Preview->grab().toImage();
    EXPECT_EQ(rotBild.pixel(rotBild.width() / 2, rotBild.height() / 2), qRgb(255, 0, 0));
    Save(rotBild, "fill-editor-preview-red.png");
    d->Unload();

    // A blend behind a circle pattern with the textured pattern fill and the structure on.
    TFillInfo fill(bfHorz, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    const TPatternCircles kreise;
    fill.SetPattern(&kreise);
    fill.SetDrawStructure(true);
    fill.SetStructure(pools.Structure);
    d->Load(fill, nullptr);
    // Shown as Execute shows it, so that the tab rows are laid out.
    d->show();
    QApplication::processEvents();
    d->PCFuellung->setCurrentWidget(d->TSMusterFuellung);
    // The page change needs its own pass through the event loop before the grab.
    QApplication::processEvents();
    const QImage bild = d->grab().toImage();
    d->hide();
    EXPECT_EQ(bild.size(), QSize(958, 576));
    Save(bild, "fill-editor.png");
    d->Unload();
    FreeDlgFuellung();
}

} // namespace

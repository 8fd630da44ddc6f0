// The column heads frame with fills given per day kind and the weekday frame with its Saturday
// and Sunday colours, grabbed offscreen side by side (make artifacts).
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"
#include "dialogs/fields/OPV_Frame_KalNamen.h"

#include "support/TestEnvironment.h"

#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/KalZellFuellung.h"
#include "document/KalZellTeile.h"
#include "shapes/Fuellungen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(KalKoepfeArtifact, HeadsAndWeekdayFrames)
{
    TFeldKalender feld {nullptr, 0, 0, nullptr};
    TKopfInfo &kopf = feld.SpKopfInfo();
    kopf.Fuellen = true;
    // With this kind of filling, Saturday and Sunday use their own fills, which the previews are
    // checked for below.
    kopf.Fuellung.FuellArt = zfaWieAngegeben;
    kopf.Fuellung.FuellungNo().SetDoFill(false);
    kopf.Fuellung.FuellungSa().SetDoFill(true);
    kopf.Fuellung.FuellungSa().SetBGColor(0xFFFF0000u);
    kopf.Fuellung.FuellungSo().SetDoFill(true);
    kopf.Fuellung.FuellungSo().SetBGColor(0xFF0000FFu);
    feld.FWoTagSaColorUse = true;
    // These weekday colours are separate from the head fills above and differ from them: Sunday is
    // red here but blue there, so a mix-up of the two settings would be visible in the picture.
    feld.FWoTagSaColor = 0xFF808000u;
    feld.FWoTagSoColorUse = true;
    feld.FWoTagSoColor = 0xFFFF0000u;

    TFraKalSpaltenKoepfe koepfe;
    koepfe.resize(380, 560);
    koepfe.show();
    koepfe.SetInfos(&feld);
    TFraKalWochentage wochentage;
    wochentage.resize(640, 560);
    wochentage.show();
    wochentage.SetInfos(&feld);
    // Lets pending layout and paint events run before anything is grabbed.
    QApplication::processEvents();

    // The Saturday preview shows its own red fill, the Sunday preview its blue one.
    const QImage sa = koepfe.Fuellung->PBTagFuellung[1]->grab().toImage();
    // Index 1 is the Saturday preview and 2 the Sunday one; the centre pixel keeps clear of any
    // border.
    const QImage so = koepfe.Fuellung->PBTagFuellung[2]->grab().toImage();
    EXPECT_EQ(QColor(sa.pixel(sa.width() / 2, sa.height() / 2)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(so.pixel(so.width() / 2, so.height() / 2)), QColor(0, 0, 255));

    const QImage links = koepfe.grab().toImage();
    const QImage rechts = wochentage.grab().toImage();
    // Widths add up and the larger height wins, so both grabs fit uncropped; white remains only
    // below a shorter one.
    QImage bild(links.width() + rechts.width(), std::max(links.height(), rechts.height()),
                QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved.
        QPainter painter(&bild);
        painter.drawImage(0, 0, links);
        painter.drawImage(links.width(), 0, rechts);
    }
    const QString folder = test::ArtifactsFolder();
    // Without a folder the test passes instead of being skipped, as its colour checks have already
    // run.
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("calendar-heads-weekdays.png"))));
}

} // namespace
} // namespace opv

/*
 * Runs the picture dialog against a local gallery server and follows one picture from the gallery
 * into the stored settings. Two modal dialogs are nested here: a zero timer works the picture
 * dialog from inside Execute, and a watcher works the gallery from inside the click that opens it.
 * Size and colour of the working picture are noted before OK and checked after Execute has
 * returned.
 */
#include "fields/BilderDlg.h"

#include "GalerieServer.h"
#include "controls/ImgButtons.h"
#include "controls/PictureView.h"
#include "fields/BilderGalerie.h"
#include "fields/BilderGalerieDlg.h"
#include "gdiplus/MyGDIPOBJ.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"
#include "pictures/OPV_Bilder.h"

#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The picture dialog's gallery button: QTest picks picture 42 of "Tiere" in the gallery, the
// dialog works on it and stores it as a gallery picture named by theme and number.
TEST(BilderDlgGalerieTest, APictureFromTheGalleryBecomesTheFieldsPicture)
{
    test::TGalerieServer galerie(
        {{QStringLiteral("Tiere"),
          QStringLiteral("tiere"),
          {{42, QStringLiteral("A. Fotograf"), 300, QStringLiteral("400 x 300")},
           {7, QStringLiteral("B. Fotograf"), 200, QStringLiteral("400 x 300")}}}});
    TDlgBilder dialog;
    TBildInfo bild;
    QSize gewaehlt;
    QRgb mitte = 0;
    std::unique_ptr<QTimer> galerieWatch;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.PCQuelle->setCurrentWidget(dialog.TSGalerie);
        // Set up before the click, because the gallery runs inside it. The watching timer belongs
        // to a variable outside this callback.
        galerieWatch = test::WennModal(QStringLiteral("DlgBilderGalerie"), [](QWidget &w) {
            auto &dlg = static_cast<TDlgBilderGalerie &>(w);
            dlg.LBThemen->setCurrentRow(0);
            TPictureView &view = *dlg.PVBilder;
            ASSERT_EQ(view.Count(), 2);
            // Item 1 has to be picture 42, which the checks on colour and file name below rely on.
            QTest::mouseClick(&view, Qt::LeftButton, {}, view.ItemRect(1).ToQRect().center());
            dlg.BtnLaden->click();
        });
        dialog.BtnGalerie->click();
        // If no picture arrived, gewaehlt stays invalid and the size check after Execute fails.
        if (dialog.OrgBitmap()) {
            const QImage original = dialog.OrgBitmap()->ToQImage();
            gewaehlt = original.size();
            // Above the number drawn into the picture: its own colour.
            mitte = original.pixel(original.width() / 2, original.height() / 8);
        }
        dialog.BtnOK->click();
    });
    ASSERT_TRUE(dialog.Execute(bild, true));
    EXPECT_EQ(gewaehlt, QSize(400, 300));
    // Hue from the picture number: 42 * 47 = 1974, and 1974 modulo 360 is 174. The three channel
    // differences together may reach 24.
    const QRgb erwartet = QColor::fromHsv((42 * 47) % 360, 160, 230).rgb();
    EXPECT_LE(std::abs(qRed(mitte) - qRed(erwartet)) + std::abs(qGreen(mitte) - qGreen(erwartet))
                  + std::abs(qBlue(mitte) - qBlue(erwartet)),
              24)
        << std::hex << mitte << " statt " << erwartet;
    EXPECT_EQ(bild.FQuelle, bqOBG);
    EXPECT_EQ(bild.FPfad, QStringLiteral("Tiere"));
    // The number is padded to six digits.
    EXPECT_EQ(bild.FDatei, QStringLiteral("OBG000042"));
    ASSERT_NE(bild.MemBild(), nullptr);
    EXPECT_EQ(bild.MemBild()->PixelSize(), QSize(400, 300));
    // Besides the gallery's own folder only this one script may be requested.
    for (const QString &pfad : galerie.Server.RequestsOutside(test::TGalerieServer::Ordner()))
        EXPECT_EQ(pfad, QStringLiteral("/opv/cmd.php"));
}

} // namespace
} // namespace opv

/*
 * Drives the gallery dialog against a local gallery server and compares rendered pixels with
 * colours computed from the picture numbers. The server object must exist first, because it
 * installs the settings and HTTP hook through which the index is loaded. A first, modal showing is
 * closed at once just to get that index; the dialog is then shown again, its theme chosen and its
 * previews awaited. A single grab of the view feeds the pixel checks.
 */
#include "fields/BilderGalerieDlg.h"

#include "GalerieServer.h"
#include "base/MemoryStream.h"
#include "controls/PictureView.h"
#include "fields/BilderGalerie.h"
#include "support/TestEnvironment.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Compares red, green and blue one by one and ignores alpha. The limit itself still passes: with
// 16, a red of 100 accepts 84 to 116.
bool GalerieArtifactNah(QRgb a, QRgb b, int toleranz)
{
    return std::abs(qRed(a) - qRed(b)) <= toleranz && std::abs(qGreen(a) - qGreen(b)) <= toleranz
        && std::abs(qBlue(a) - qBlue(b)) <= toleranz;
}

// Twelve previews, the fifth selected: cell backgrounds, preview colours and the selection are
// checked at known pixels; the dialog is written as gallery.png.
TEST(GalerieArtifactTest, TwelvePreviewsOneSelected)
{
    test::TSchreibThema thema {QStringLiteral("Landschaften"), QStringLiteral("land"), {}};
    for (int32_t nr = 1; nr <= 12; ++nr)
        thema.Bilder.push_back(
            {nr * 11, QStringLiteral("Fotograf"), 150 * nr, QStringLiteral("400 x 300")});
    test::TGalerieServer galerie(
        {thema, {QStringLiteral("Blumen"), QStringLiteral("blumen"), {{5, {}, 90, {}}}}});
    TBilderInfos *infos = nullptr;
    {
        // Loads the index the way the picture dialog does, but leaves the gallery open.
        const auto watch
            = test::WennModal(QStringLiteral("DlgBilderGalerie"), [](QWidget &w) { w.close(); });
        std::unique_ptr<TMemoryStream> bild;
        QString name;
        QString themaName;
        // The watch has to be running before this call, because it closes the dialog from a timer
        // while the call is waiting on it.
        SelectGalleryPicture(bild, themaName, name);
        infos = BilderInfos();
    }
    ASSERT_NE(infos, nullptr);
    TDlgBilderGalerie &dlg = DlgBilderGalerie();
    dlg.resize(1000, 620);
    dlg.show();
    // Landschaften is passed first yet sits in row 1; the count of twelve below confirms the
    // choice, since Blumen has one picture.
    dlg.LBThemen->setCurrentRow(1); // Landschaften
    TPictureView &view = *dlg.PVBilder;
    ASSERT_EQ(view.Count(), 12);
    // The macro evaluates the whole expression again on each try while events are processed, so
    // the lambda is called afresh until no preview is missing.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&view] {
            for (int32_t i = 0; i < view.Count(); ++i)
                if (!static_cast<TGalerieBildInfo *>(view.GetItem(i))->GeladenesJpgImage())
                    return false;
            return true;
        }(),
        20000);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.ItemRect(4).ToQRect().center());
    ASSERT_EQ(view.SelectedItem(), view.GetItem(4));

    const QImage bild = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int32_t i = 0; i < 12; ++i) {
        const QRect zelle = view.ItemRect(i).ToQRect();
        ASSERT_TRUE(bild.rect().contains(zelle)) << i;
        const QRgb hintergrund = bild.pixel(zelle.topLeft() + QPoint(1, 1));
        EXPECT_EQ(hintergrund, i == 4 ? 0xFFFFE4E1u : 0xFFF8F8FFu) << i;
        // Above the number drawn into the preview: the preview's own colour.
        const QPoint probe(zelle.center().x(), zelle.top() + 3 + (zelle.height() - 26) / 5);
        // Must stay the same formula as in GalerieJpeg. For i = 4 the number is 55, and 55 * 47 =
        // 2585 gives hue 65. The tolerance of 16 absorbs JPEG loss.
        const QRgb erwartet = QColor::fromHsv((11 * (i + 1) * 47) % 360, 160, 230).rgb();
        EXPECT_TRUE(GalerieArtifactNah(bild.pixel(probe), erwartet, 16))
            << i << ": " << std::hex << bild.pixel(probe) << " statt " << erwartet;
    }
    const QString ordner = test::ArtifactsFolder();
    if (!ordner.isEmpty()) {
        EXPECT_TRUE(dlg.grab().save(QDir(ordner).filePath(QStringLiteral("gallery.png"))));
    }
    // Hidden while galerie still lives, as its destructor frees the picture infos.
    dlg.hide();
}

} // namespace
} // namespace opv

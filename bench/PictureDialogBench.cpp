// The picture dialog on one core: a slider change on a 24-megapixel photo until the preview shows
// the new picture (goal: under 100 ms).
#include "fields/BilderDlg.h"
#include "controls/ImgButtons.h"
#include "pictures/BildInfo.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// A 6000 x 4000 JPEG of our own drawing: gradients and discs, so that it does not pack to nothing.
const QByteArray &GrossesFotoBytes()
{
    static const QByteArray bytes = [] {
        QImage bild(6000, 4000, QImage::Format_RGB32);
        QPainter p(&bild);
        QLinearGradient verlauf(0, 0, 6000, 4000);
        verlauf.setColorAt(0, QColor(20, 60, 180));
        verlauf.setColorAt(0.5, QColor(200, 220, 120));
        verlauf.setColorAt(1, QColor(120, 30, 40));
        p.fillRect(bild.rect(), verlauf);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220));
            p.drawEllipse(QPoint((i * 977) % 6000, (i * 613) % 4000), 150 + i * 7, 120 + i * 5);
        }
        p.end();
        QByteArray jpeg;
        QBuffer puffer(&jpeg);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "JPEG", 85);
        return jpeg;
    }();
    return bytes;
}

void BM_PictureDialogSliderOn24MP(benchmark::State &state)
{
    TBildInfo bild;
    if (!bild.LoadBitmap(GrossesFotoBytes())) {
        state.SkipWithError("the photo could not be taken");
        return;
    }
    TDlgBilder dialog;
    QTimer::singleShot(0, &dialog, [&dialog, &state] {
        int position = 0;
        for (auto _ : state) {
            position = position == 40 ? -40 : 40;
            dialog.TBHelligkeit->setValue(position);
            // Shown: the preview's box painted with the new picture.
            dialog.PBVorschau->repaint();
        }
        state.counters["Megapixel"] = 24;
        dialog.BtnCancel->click();
    });
    dialog.Execute(bild, true);
}
BENCHMARK(BM_PictureDialogSliderOn24MP)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// The thumbnail list with 10,000 items the size of a gallery window: the repaint after one
// scroll step, each cell drawn as the gallery draws it (background, preview picture, caption).
// Goal: under 5 ms.
#include "controls/PictureView.h"
#include "controls/ScrollBar95.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace opv;

void PictureViewScrollStep(benchmark::State &state)
{
    QImage preview(120, 90, QImage::Format_ARGB32_Premultiplied);
    preview.fill(QColor(70, 130, 180));
    std::vector<int> numbers(10000);
    TPictureList items;
    for (int &number : numbers) {
        number = static_cast<int>(items.size());
        items.append(&number);
    }
    TPictureView view;
    view.resize(660, 480);
    view.SetColor(TColor(0x00FFFFFF));
    int cells = 0;
    view.OnPaintItem
        = [&](TPictureView *, QPainter &canvas, const TRect &outRect, void *item, bool selected) {
              ++cells;
              const QRect cell = outRect.ToQRect();
              canvas.fillRect(cell, selected ? QColor(0xFF, 0xE4, 0xE1) : QColor(0xF8, 0xF8, 0xFF));
              const QRect inner = cell.adjusted(3, 3, -3, -3);
              const QRect picture(inner.left(), inner.top(), inner.width(), inner.height() - 20);
              canvas.drawImage(QRect(picture.left(), picture.top() + 10, picture.width(),
                                     picture.width() * 3 / 4),
                               preview);
              canvas.setPen(selected ? QColor(Qt::red) : QColor(0x80, 0x80, 0x80));
              canvas.drawText(
                  QRect(inner.left(), inner.bottom() - 19, inner.width(), 20), Qt::AlignCenter,
                  QStringLiteral("OBG%1").arg(*static_cast<int *>(item), 6, 10, QLatin1Char('0')));
          };
    view.FillItems(items);
    view.SetSelected(5, true);
    view.show();
    // The window is mapped once its first events are through; before that a repaint is a no-op.
    QCoreApplication::processEvents();
    view.repaint();
    const int32_t step = view.ScrollBar()->SmallChange();
    const int32_t last = view.ScrollBar()->Max() - view.ScrollBar()->PageSize();
    int32_t position = 0;
    int steps = 0;
    cells = 0;
    for (auto _ : state) {
        position = position + step > last ? 0 : position + step;
        view.ScrollBar()->Scroll(scLineDown, position);
        view.repaint();
        ++steps;
    }
    state.counters["items"] = view.Count();
    state.counters["cells per step"] = steps > 0 ? static_cast<double>(cells) / steps : 0;
}
BENCHMARK(PictureViewScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

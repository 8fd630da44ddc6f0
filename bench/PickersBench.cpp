// The pickers that hold many entries: the texture picker with 2,000 textures (filling the list,
// painting one entry, goals 20 ms and 0.2 ms) and the folder tree opening a folder of 10,000
// subfolders (goal 150 ms).
#include "base/Basics.h"
#include "controls/DirTreeView.h"
#include "controls/GPMusterBox.h"
#include "controls/MyComboBox.h"
#include "graphics/GPTextures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// 2,000 small tiles in a folder, loaded into the program-wide pool once for the run.
struct TPickersBenchTextures
{
    TPickersBenchTextures()
    {
        CreateGPTextures();
        const QString path = IncludeTrailingPathDelimiter(folder.path());
        QImage tile(8, 8, QImage::Format_RGB32);
        for (int i = 0; i < 2000; ++i) {
            // Colour and white dot both follow from i: tile 300 gets the colour (44, 52, 60) and
            // its dot at x 4, y 5.
            tile.fill(qRgb(i % 256, (i * 7) % 256, (i * 13) % 256));
            tile.setPixel(i % 8, (i / 8) % 8, 0xFFFFFFFF);
            // Padded to four digits, so that sorting by name keeps number order: Muster0007 comes
            // before Muster0010.
            tile.save(path + QStringLiteral("Muster%1.png").arg(i, 4, 10, QLatin1Char('0')));
        }
        LoadTextures(path, {QStringLiteral("png")});
        // Without the wait, a box could be filled while textures are still loading.
        GPTextures()->WaitForLoad();
    }
    QTemporaryDir folder;
};

TPickersBenchTextures &PickersBenchTextures()
{
    // Built by the first benchmark that asks, outside its timed loop, and kept with its folder
    // until the program ends.
    static TPickersBenchTextures textures;
    return textures;
}

void MusterBoxReload(benchmark::State &state)
{
    PickersBenchTextures();
    TGPMusterBox box;
    for (auto _ : state) {
        box.Reload();
        benchmark::DoNotOptimize(box.ItemIndex());
    }
    // Shows in the results how many entries the box really held.
    state.counters["textures"] = box.ComboBox()->count();
}
BENCHMARK(MusterBoxReload)->Unit(benchmark::kMillisecond);

void MusterBoxPaintItem(benchmark::State &state)
{
    PickersBenchTextures();
    TGPMusterBox box;
    box.Reload();
    QImage image(200, 19, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    int index = 0;
    for (auto _ : state) {
        // Goes on to the next entry each time and wraps at the end, so the figure is not that of a
        // single entry.
        box.ComboBox()->DrawItem(painter, index, image.rect(), TOwnerDrawState {});
        index = (index + 1) % box.ComboBox()->count();
    }
}
BENCHMARK(MusterBoxPaintItem)->Unit(benchmark::kMicrosecond);

void DirTreeExpandTenThousand(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString root = IncludeTrailingPathDelimiter(temp.path());
    QDir dir(root);
    dir.mkdir(QStringLiteral("Viele"));
    for (int i = 0; i < 10000; ++i)
        dir.mkdir(QStringLiteral("Viele/Ordner %1").arg(i));
    for (auto _ : state) {
        // A new tree for each run, since the folder must not have been opened before; building it
        // stays untimed.
        state.PauseTiming();
        TDirTreeView tree(nullptr, false);
        // One drive rooted at the temporary folder, so the machine's real drives play no part.
        tree.DriveSource = [&] {
            return QList<TDirTreeDrive> {{root, QStringLiteral("Proben"), dtFixed, false}};
        };
        tree.Reload();
        tree.SetDirectory(root);
        QTreeWidgetItem *place = tree.currentItem();
        // The root is opened first, so that the child looked up next exists.
        tree.expandItem(place);
        QTreeWidgetItem *many = tree.FindChild(place, QStringLiteral("Viele"));
        state.ResumeTiming();
        tree.expandItem(many);
        benchmark::DoNotOptimize(many->childCount());
        state.PauseTiming();
        // Emptied while the clock stands, because the tree's destructor runs after timing resumes.
        tree.clear();
        state.ResumeTiming();
    }
}
// A fixed count, as the library picks its own from measured time and would not see the long paused
// preparation.
BENCHMARK(DirTreeExpandTenThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The document model: hit tests among many fields, the fields block with its layers through a
// memory stream, and the time from a zoom change to the repaint of the page view.
#include "BenchSupport.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "document/ZoomThread.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace opv;

// Pages with area fields spread over them, a quarter of the fields turned.
struct TBenchDocument
{
    TBenchDocument(int pages, int fields)
    {
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        for (int p = 0; p < pages; ++p)
            seiten.push_back(std::make_unique<TKalenderSeite>(
                &split, &layout, nullptr, QStringLiteral("Seite"), 39, 37, p, nullptr));
        std::mt19937 random(7);
        for (int i = 0; i < fields; ++i) {
            TKalenderSeite *seite = seiten[size_t(i % pages)].get();
            auto feld = std::make_unique<TFeldFlaeche>(seite->Bereich1(), float(random() % 2700),
                                                       float(random() % 900), nullptr);
            feld->SetWidth(50 + float(random() % 200));
            feld->SetHeight(50 + float(random() % 100));
            feld->EndChanging();
            if (i % 4 == 0)
                feld->SetFldAngle(float(random() % 180) - 90);
            seite->Layers()->AktLayer()->AddFeld(felder.Add(std::move(feld)));
        }
    }
    ~TBenchDocument()
    {
        felder.ClearList();
        seiten.clear();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    TBenchLayout layout;
    TBenchSplit split;
    TFelder felder {nullptr};
    std::vector<std::unique_ptr<TKalenderSeite>> seiten;
};

// Hit-testing a point among 1,000 fields on one page (goal: under 20 µs).
void DocumentHitTest(benchmark::State &state)
{
    TBenchDocument doc(1, 1000);
    TLayer *layer = doc.seiten[0]->Layers()->AktLayer();
    std::mt19937 random(3);
    for (auto _ : state) {
        const float x = float(random() % 2970), y = float(random() % 1050);
        benchmark::DoNotOptimize(layer->IsHit(x, y, nullptr));
    }
}
BENCHMARK(DocumentHitTest)->Unit(benchmark::kMicrosecond);

// The fields block and the layers of 200 area fields on 13 pages, written and read back through a
// memory stream (goal: under 2 ms).
void DocumentFieldsBlockRoundTrip(benchmark::State &state)
{
    TBenchDocument doc(13, 200);
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    for (auto _ : state) {
        TMemoryStream stream;
        {
            TWriter writer(stream, LayoutStreamBufferSize);
            doc.felder._Write(writer);
            for (const auto &seite : doc.seiten)
                seite->WriteLayer(writer);
        }
        stream.SetPosition(0);
        TReader reader(stream, LayoutStreamBufferSize);
        doc.felder._Read(reader);
        for (const auto &seite : doc.seiten)
            seite->ReadLayer(reader);
        benchmark::DoNotOptimize(doc.felder.Count());
    }
}
BENCHMARK(DocumentFieldsBlockRoundTrip)->Unit(benchmark::kMillisecond);

// From a zoom change to the repaint for the same 200 fields, each with a show picture, without
// the one-second delay that gathers a burst of zoom steps.
void DocumentZoomToRepaint(benchmark::State &state)
{
    TBenchDocument doc(13, 200);
    TZoomThread renderer;
    renderer.Verzoegerung = std::chrono::milliseconds(0);
    bool repainted = false;
    renderer.Repaint = [&] {
        repainted = true;
    };
    for (int32_t i = 0; i < doc.felder.Count(); ++i)
        doc.felder.Items(i)->SetShowBitmap(doc.felder.Items(i)->CreateBitmap(1, 1));
    float scale = 1;
    for (auto _ : state) {
        repainted = false;
        scale = scale == 1 ? 0.5f : 1;
        renderer.ZoomChanged(scale, scale, doc.seiten[0].get());
        while (!repainted)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(DocumentZoomToRepaint)->Unit(benchmark::kMillisecond);

} // namespace

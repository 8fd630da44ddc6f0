// The whole calendar document of a layout file after its frame: the document record, the fields
// block and the layers of every page, written to and read back from a memory stream.
#include "RecordBenchDokument.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

using bench::TRecordBenchDokument;

// Goal: under 5 ms on one core.
void DocumentRecordRoundTrip(benchmark::State &state)
{
    TRecordBenchDokument doc;
    if (doc.seitenAnzahl != 13 || doc.felder.Count() != 200) {
        state.SkipWithError("the document is not the one measured");
        return;
    }
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    for (auto _ : state) {
        TMemoryStream stream;
        {
            TWriter writer(stream, LayoutStreamBufferSize);
            doc.kalender.WriteDokument(writer, doc.felder);
        }
        stream.SetPosition(0);
        TReader reader(stream, LayoutStreamBufferSize);
        if (!doc.kalender.ReadDokument(reader, doc.felder)) {
            state.SkipWithError("the document did not read back");
            return;
        }
        benchmark::DoNotOptimize(doc.felder.Count());
    }
}
BENCHMARK(DocumentRecordRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

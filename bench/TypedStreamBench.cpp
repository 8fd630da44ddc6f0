// Throughput of the typed value streams on one million mixed values.
#include "base/MemoryStream.h"
#include "base/TypedStream.h"

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Measures writing and reading of typed values through a memory stream. One helper writes ten
// values per round and the other reads them back, so a tenth of this count in rounds makes the
// million. Both must keep the same order and types, as a reader call has to meet the value written
// for it. The rates are bytes per second, taken from the stream's size.
constexpr int ValueCount = 1000000;

void WriteMixed(TWriter &writer)
{
    const QString shortText = QStringLiteral("Neujahr");
    const QString longText = QString(300, QLatin1Char('k'));
    const QString germanText = QStringLiteral("Mariä Himmelfahrt");
    for (int i = 0; i < ValueCount / 10; ++i) {
        // The integers grow from 0 to 99 over 1000 to 20999 up to six digits; the fourth starts at
        // 4278190080, beyond 32 signed bits, and so needs ReadInt64.
        writer.WriteInteger(int32_t(i % 100));
        writer.WriteInteger(int32_t(1000 + i % 20000));
        writer.WriteInteger(int32_t(100000 + i));
        writer.WriteInteger(int64_t(0xFF000000) + i);
        writer.WriteFloat(i * 0.25);
        writer.WriteFloat(float(i) / 3.0f);
        writer.WriteString(shortText);
        // One string in eight is 300 characters long.
        writer.WriteString(i % 8 == 0 ? longText : germanText);
        writer.WriteBoolean(i & 1);
        writer.WriteDate(45000.5 + i);
    }
}

void ReadMixed(TReader &reader)
{
    for (int i = 0; i < ValueCount / 10; ++i) {
        benchmark::DoNotOptimize(reader.ReadInteger());
        benchmark::DoNotOptimize(reader.ReadInteger());
        benchmark::DoNotOptimize(reader.ReadInteger());
        benchmark::DoNotOptimize(reader.ReadInt64());
        benchmark::DoNotOptimize(reader.ReadFloat());
        benchmark::DoNotOptimize(reader.ReadSingle());
        benchmark::DoNotOptimize(reader.ReadString());
        benchmark::DoNotOptimize(reader.ReadString());
        benchmark::DoNotOptimize(reader.ReadBoolean());
        benchmark::DoNotOptimize(reader.ReadDate());
    }
}

void BM_WriteMixedValues(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        {
            // The block destroys the buffered writer before the size is taken; values still in its
            // buffer would be missing from it.
            TWriter writer(stream, DataStreamBufferSize);
            WriteMixed(writer);
        }
        bytes = stream.Size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_WriteMixedValues)->Unit(benchmark::kMillisecond);

void BM_ReadMixedValues(benchmark::State &state)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, DataStreamBufferSize);
        WriteMixed(writer);
    }
    for (auto _ : state) {
        // Writing and each pass leave the position behind the data, so it is set back before a new
        // reader starts with an empty buffer.
        stream.SetPosition(0);
        TReader reader(stream, DataStreamBufferSize);
        ReadMixed(reader);
    }
    state.SetBytesProcessed(state.iterations() * stream.Size());
}
BENCHMARK(BM_ReadMixedValues)->Unit(benchmark::kMillisecond);

} // namespace

// Compressed streams: zlib data unpacked with a bound, and the stored form of the packing
// memory stream. Packing what was unpacked must unpack to the same bytes.
#include "FuzzSupport.h"

#include "base/ZipCompress.h"

#include <QBuffer>

using namespace opv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    if (choice.Which & 1) {
        QBuffer stored;
        stored.setData(choice.Rest);
        stored.open(QIODevice::ReadOnly);
        TMemoryZipStream stream;
        fuzz::Refusable([&] {
            stream.LoadFromStream(stored);
            stream.Decompress();
        });
        // Whatever state it was left in, the stream still saves and loads as itself.
        QBuffer again;
        again.open(QIODevice::ReadWrite);
        stream.SaveToStream(again);
        again.seek(0);
        TMemoryZipStream copy;
        copy.LoadFromStream(again);
        OPV_FUZZ_CHECK(copy.Bytes() == stream.Bytes() && copy.Compressed == stream.Compressed);
        return 0;
    }
    const qsizetype limit = 1 << 20;
    QByteArray unpacked;
    try {
        unpacked = InflateBuffer(choice.Rest.constData(), choice.Rest.size(), choice.Which, limit);
    } catch (const EDecompressionError &) {
        return 0;
    }
    OPV_FUZZ_CHECK(unpacked.size() <= limit);
    OPV_FUZZ_CHECK(InflateBuffer(DeflateBuffer(unpacked)) == unpacked);
    return 0;
}

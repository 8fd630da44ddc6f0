// Typed value streams: every value read by its own reader and, beside it, skipped by SkipValue;
// where both accept a value, both must leave the stream at the same place.
#include "FuzzSupport.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"

using namespace opv;

namespace {

// Reads the next value with the reader its type byte asks for.
void ReadOne(TReader &reader)
{
    switch (reader.NextValue()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        reader.ReadInt64();
        break;
    case vaExtended:
    case vaDouble:
        reader.ReadFloat();
        break;
    case vaDate:
        reader.ReadDate();
        break;
    case vaFalse:
    case vaTrue:
        reader.ReadBoolean();
        break;
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
        reader.ReadString();
        break;
    default:
        reader.SkipValue();
    }
}

// The routines that read several values at once.
void ReadComposite(uint8_t which, TReader &reader)
{
    switch (which % 5) {
    case 0: {
        std::vector<float> values;
        ReadSingleArray(reader, values);
        break;
    }
    case 1: {
        std::unique_ptr<TMemoryStream> stream;
        ReadStreamValue(reader, stream);
        break;
    }
    case 2:
        ReadCountedBytes(reader);
        break;
    case 3:
        ReadFontStyle(reader);
        break;
    default:
        reader.ReadSingle();
        reader.ReadChar();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    // Small buffers make values straddle refills.
    const int bufferSize = 1 + (choice.Which & 0x3F);
    if (choice.Which & 0x80) {
        TMemoryStream stream(choice.Rest);
        TReader reader(stream, bufferSize);
        fuzz::Refusable([&] {
            while (reader.BytesLeft() > 0)
                ReadComposite(choice.Which, reader);
        });
        return 0;
    }
    TMemoryStream read(choice.Rest);
    TMemoryStream skipped(choice.Rest);
    TReader reader(read, bufferSize);
    TReader skipper(skipped, DataStreamBufferSize);
    while (reader.BytesLeft() > 0) {
        bool readOk = true;
        bool skipOk = true;
        try {
            ReadOne(reader);
        } catch (const opv::Exception &) {
            readOk = false;
        }
        try {
            skipper.SkipValue();
        } catch (const opv::Exception &) {
            skipOk = false;
        }
        if (!readOk || !skipOk)
            break;
        OPV_FUZZ_CHECK(reader.GetPosition() == skipper.GetPosition());
    }
    return 0;
}

// A printer's device mode record as jobs and layouts store it: accepted only in exactly the form
// the writer gives, so an accepted record writes out to the same bytes.
#include "FuzzSupport.h"

#include "graphics/OrvPrinters.h"

using namespace opv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    TDeviceMode mode;
    mode.dmDeviceName = QStringLiteral("unberührt");
    const TDeviceMode before = mode;
    if (!TDeviceMode::FromBytes(bytes, mode)) {
        OPV_FUZZ_CHECK(mode == before);
        return 0;
    }
    OPV_FUZZ_CHECK(mode.ToBytes() == bytes);
    return 0;
}

// The record of picture settings under the file version the first byte names (its low bit picks
// settings that own their picture). A refused record raises one of the program's exceptions; an
// accepted one writes out in a form that reads back to the same bytes.
#include "FuzzSupport.h"

#include "base/TypedStream.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"

#include <array>

using namespace opv;

namespace {

// The file versions at which the record changed its form, and the current one.
constexpr std::array<int32_t, 11> PictureSettingsVersionen {32, 26, 25, 20, 19, 17,
                                                            16, 13, 9,  8,  2};

QByteArray PictureSettingsRecord(const TBildInfo &Bild)
{
    return fuzz::Written([&](TWriter &writer) { Bild.Write(writer); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const bool besitzer = (choice.Which & 1) != 0;
    const int32_t version
        = PictureSettingsVersionen[(choice.Which >> 1) % PictureSettingsVersionen.size()];
    {
        TBildInfo bild(besitzer);
        if (fuzz::ReadAll(choice.Rest, [&](TReader &reader) { bild.Read(reader, version); })) {
            const QByteArray written = PictureSettingsRecord(bild);
            TBildInfo again(besitzer);
            OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) {
                again.Read(reader, PictureSettingsVersionen[0]);
            }));
            OPV_FUZZ_CHECK(PictureSettingsRecord(again) == written);
        }
    }
    // Masters no settings hold any more leave the pool, so that inputs do not pile up.
    MemBilder().Clear();
    return 0;
}

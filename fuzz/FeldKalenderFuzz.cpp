// The grid field's record after its tag, read under the versions of the stream the first byte
// names. A refused record raises one of the program's exceptions; an accepted one writes out in a
// form that reads back to the same bytes.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "calfields/OPV_FeldKalender.h"

#include <array>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the reader tells apart.
constexpr std::array<std::pair<int32_t, int32_t>, 8> FeldKalenderFuzzVersionen {
    {{23, 32}, {23, 22}, {22, 21}, {20, 20}, {18, 18}, {13, 13}, {12, 12}, {6, 6}}};

QByteArray FeldKalenderFuzzRecord(const TFeldKalender &Feld)
{
    return fuzz::Written([&](TWriter &writer) { Feld._Write(writer); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const auto [lv, fv]
        = FeldKalenderFuzzVersionen[choice.Which % FeldKalenderFuzzVersionen.size()];
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        gelesen = fuzz::ReadAll(choice.Rest, [&](TReader &reader) { feld._Read(reader); });
    }
    if (!gelesen)
        return 0;
    // The record without its tag, as the field collection hands it over.
    const QByteArray written = FeldKalenderFuzzRecord(feld).mid(5);
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    TFeldKalender again(nullptr, 0, 0, nullptr);
    OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { again._Read(reader); }));
    OPV_FUZZ_CHECK(FeldKalenderFuzzRecord(again).mid(5) == written);
    return 0;
}

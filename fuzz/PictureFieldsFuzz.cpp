// The records of the picture field and of the monthly pictures field after their tags, read under
// the versions of the stream the first byte names (its lowest bit chooses the kind). A refused
// record raises one of the program's exceptions; an accepted one writes out in a form that reads
// back to the same bytes.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/FeldBild.h"
#include "fields/OPV_FeldKalBilder.h"

#include <array>
#include <memory>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the readers tell apart.
constexpr std::array<std::pair<int32_t, int32_t>, 8> BildFelderFuzzVersionen {
    {{23, 32}, {23, 22}, {22, 21}, {19, 19}, {16, 16}, {13, 13}, {12, 12}, {8, 8}}};

std::unique_ptr<TFeldBasis> BildFelderFuzzFeld(bool Monate)
{
    if (Monate)
        return std::make_unique<TFeldKalBilder>(nullptr, nullptr, 0, 0);
    return std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0);
}

QByteArray BildFelderFuzzRecord(const TFeldBasis &Feld)
{
    return fuzz::Written([&](TWriter &writer) { Feld._Write(writer); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const bool monate = (choice.Which & 1) != 0;
    const auto [lv, fv]
        = BildFelderFuzzVersionen[(choice.Which >> 1) % BildFelderFuzzVersionen.size()];
    const auto feld = BildFelderFuzzFeld(monate);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        gelesen = fuzz::ReadAll(choice.Rest, [&](TReader &reader) { feld->_Read(reader); });
    }
    if (!gelesen)
        return 0;
    // The record without its tag, as the field collection hands it over.
    const QByteArray written = BildFelderFuzzRecord(*feld).mid(5);
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    const auto again = BildFelderFuzzFeld(monate);
    OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { again->_Read(reader); }));
    OPV_FUZZ_CHECK(BildFelderFuzzRecord(*again).mid(5) == written);
    return 0;
}

// The records of the shape, quantity text and line fields after their tags, read under the
// versions the first byte picks together with the kind. A refused record raises one of the
// program's exceptions; an accepted one writes out in a form that reads back to the same bytes.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/FeldLinie.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldShape.h"

#include <array>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the readers tell apart.
constexpr std::array<std::pair<int32_t, int32_t>, 8> ShapeFieldsFuzzVersionen {
    {{23, 32}, {23, 29}, {23, 22}, {23, 21}, {13, 13}, {10, 10}, {9, 9}, {2, 2}}};

template<class TFeld> void ShapeFieldsRoundTrip(const QByteArray &Bytes, int32_t Lv, int32_t Fv)
{
    const auto record = [](const TFeld &Feld) {
        // Without its tag, as the field collection hands it over.
        return fuzz::Written([&](TWriter &writer) { Feld._Write(writer); }).mid(5);
    };
    TFeld feld(nullptr, nullptr, 0, 0);
    bool gelesen = false;
    {
        TLeseVersionScope scope(Lv, Fv);
        gelesen = fuzz::ReadAll(Bytes, [&](TReader &reader) { feld._Read(reader); });
    }
    if (!gelesen)
        return;
    const QByteArray written = record(feld);
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    TFeld again(nullptr, nullptr, 0, 0);
    OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { again._Read(reader); }));
    OPV_FUZZ_CHECK(record(again) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const auto [lv, fv]
        = ShapeFieldsFuzzVersionen[(choice.Which / 3) % ShapeFieldsFuzzVersionen.size()];
    switch (choice.Which % 3) {
    case 0:
        ShapeFieldsRoundTrip<TFeldShape>(choice.Rest, lv, fv);
        break;
    case 1:
        ShapeFieldsRoundTrip<TFeldMengenText>(choice.Rest, lv, fv);
        break;
    default:
        ShapeFieldsRoundTrip<TFeldLinie>(choice.Rest, lv, fv);
        break;
    }
    return 0;
}

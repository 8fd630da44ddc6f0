// The calendar document's record as layout files and print packages carry it, read under the
// versions of the stream the first byte names. A refused record leaves a new document; an
// accepted one writes out in a form that reads back to the same bytes.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/LayoutKalender.h"

#include <array>
#include <memory>
#include <utility>

using namespace opv;

namespace {

// Offers every paper; the program's printer is no part of what is tested here.
class TFuzzDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) override { FOrientation = Value; }
    TPrinterOrientation FOrientation = poLandscape;
};

// Layout and file versions of the forms the reader tells apart.
constexpr std::array<std::pair<int32_t, int32_t>, 8> DocumentFuzzVersionen {
    {{23, 32}, {23, 28}, {23, 27}, {22, 25}, {20, 20}, {16, 16}, {12, 12}, {7, 7}}};

QByteArray DocumentRecord(const TLayoutKalender &Kalender)
{
    return fuzz::Written([&](TWriter &writer) { Kalender._Write(writer); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const auto [lv, fv] = DocumentFuzzVersionen[choice.Which % DocumentFuzzVersionen.size()];
    auto drucker = std::make_shared<TFuzzDrucker>();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, drucker);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        fuzz::ReadAll(choice.Rest, [&](TReader &reader) { gelesen = kalender._Read(reader); });
    }
    if (!gelesen) {
        OPV_FUZZ_CHECK(!kalender.LeseFehler().isEmpty());
        const TLayoutKalender neu(nullptr, kfDIN_A4_Querformat, drucker);
        OPV_FUZZ_CHECK(DocumentRecord(kalender) == DocumentRecord(neu));
        return 0;
    }
    const QByteArray written = DocumentRecord(kalender);
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    TLayoutKalender again(nullptr, kfDIN_A4_Querformat, drucker);
    bool wieder = false;
    OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { wieder = again._Read(reader); }));
    OPV_FUZZ_CHECK(wieder);
    OPV_FUZZ_CHECK(DocumentRecord(again) == written);
    return 0;
}

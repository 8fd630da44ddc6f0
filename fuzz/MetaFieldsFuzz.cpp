// The records of the graphic, object and notes fields after their tags, with the metafile or
// object that follows them as a binary value, under the versions the selector names. A refused
// record raises one of the program's exceptions; an accepted one writes out in a form that
// reads back to the same bytes.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldNotizen.h"
#include "fields/FeldObjekt.h"

#include <array>
#include <memory>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the readers tell apart.
constexpr std::array<std::pair<int32_t, int32_t>, 4> MetaFuzzVersionen {
    {{23, 32}, {23, 17}, {23, 16}, {12, 12}}};

std::unique_ptr<TFeldFlaeche> MetaFuzzFeld(int Art)
{
    switch (Art) {
    case 0:
        return std::make_unique<TFeldGrafik>(nullptr, nullptr, 0, 0);
    case 1:
        return std::make_unique<TFeldObjekt>(nullptr, nullptr, 0, 0);
    default:
        return std::make_unique<TFeldNotizen>(nullptr, nullptr, 0, 0);
    }
}

// The record without its tag, and an object behind it.
QByteArray MetaFuzzSatz(const TFeldFlaeche &Feld)
{
    return fuzz::Written([&](TWriter &writer) {
        Feld._Write(writer);
        if (const auto *objekt = dynamic_cast<const TFeldObjekt *>(&Feld))
            objekt->_WriteObject(writer);
    });
}

void MetaFuzzLies(TFeldFlaeche &Feld, TReader &Reader)
{
    Feld._Read(Reader);
    if (auto *objekt = dynamic_cast<TFeldObjekt *>(&Feld))
        objekt->_ReadObject(Reader);
    else if (auto *grafik = dynamic_cast<TFeldGrafik *>(&Feld); grafik && LeseDateiVersion() <= 16)
        grafik->_ReadGrafik(Reader);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const int art = choice.Which % 3;
    const auto [lv, fv] = MetaFuzzVersionen[(choice.Which / 3) % MetaFuzzVersionen.size()];
    const std::unique_ptr<TFeldFlaeche> feld = MetaFuzzFeld(art);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        gelesen = fuzz::ReadAll(choice.Rest, [&](TReader &reader) { MetaFuzzLies(*feld, reader); });
    }
    if (!gelesen)
        return 0;
    // The tags lie above 0x7FFF and take five bytes.
    const QByteArray satz = MetaFuzzSatz(*feld);
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    const std::unique_ptr<TFeldFlaeche> wieder = MetaFuzzFeld(art);
    OPV_FUZZ_CHECK(
        fuzz::ReadAll(satz.mid(5), [&](TReader &reader) { MetaFuzzLies(*wieder, reader); }));
    OPV_FUZZ_CHECK(MetaFuzzSatz(*wieder) == satz);
    return 0;
}

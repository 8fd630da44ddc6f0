// The property panel's section of a layout file: sixteen lists of frame names with open flags.
// Byte 0 even: the section as the file side keeps it without a panel; what was accepted writes
// out in a form that reads back to the same lists and writes again to the same bytes. Odd: the
// section handed to the program's panel model with its frames; what it writes reads back and writes
// again to the same bytes, and each group of the calendar lists holds the flag last read for its
// name in its list (names the list does not hold are skipped).
#include "FuzzSupport.h"

#include "app/LayoutDatei.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "props/OPV_Eigenschaften.h"

#include <memory>

using namespace opv;

void opv::fuzz::PrepareTarget() { }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    if ((choice.Which & 1) == 0) {
        TPanelZustand zustand;
        if (!fuzz::ReadAll(choice.Rest, [&](TReader &Reader) { zustand.Read(Reader); }))
            return 0;
        const QByteArray geschrieben
            = fuzz::Written([&](TWriter &Writer) { zustand.Write(Writer); });
        TPanelZustand wieder;
        OPV_FUZZ_CHECK(fuzz::ReadAll(geschrieben, [&](TReader &Reader) { wieder.Read(Reader); }));
        for (int i = 0; i < TPanelZustand::ListenAnzahl; ++i)
            OPV_FUZZ_CHECK(wieder.Listen[i] == zustand.Listen[i]);
        OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &Writer) { wieder.Write(Writer); })
                       == geschrieben);
        return 0;
    }
    // Made once and kept: its frames are many widgets.
    static TOPVFieldProps &modell = []() -> TOPVFieldProps & {
        auto *neu = new TOPVFieldProps;
        neu->CreateGroups(nullptr);
        return *neu;
    }();
    TPanelZustand roh;
    if (!fuzz::ReadAll(choice.Rest, [&](TReader &Reader) { roh.Read(Reader); }))
        return 0;
    TPanelZustand zustand;
    zustand.Modell = &modell;
    OPV_FUZZ_CHECK(fuzz::ReadAll(choice.Rest, [&](TReader &Reader) { zustand.Read(Reader); }));
    const auto kalender = modell.KalenderListen();
    for (size_t i = 0; i < 5; ++i)
        for (const auto &[name, offen] : kalender[i]) {
            const auto &gelesen = roh.Listen[11 + i];
            for (auto it = gelesen.rbegin(); it != gelesen.rend(); ++it)
                if (it->first == name) {
                    OPV_FUZZ_CHECK(it->second == offen);
                    break;
                }
        }
    const QByteArray geschrieben = fuzz::Written([&](TWriter &Writer) { zustand.Write(Writer); });
    OPV_FUZZ_CHECK(fuzz::ReadAll(geschrieben, [&](TReader &Reader) { zustand.Read(Reader); }));
    OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &Writer) { zustand.Write(Writer); }) == geschrieben);
    return 0;
}

// The calendar data files (holidays, festivals, appointment groups) through the frame's body
// reader. A body that was accepted must come out of the writer in a form that reads back to the
// same bytes.
#include "FuzzSupport.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_TerminGruppen.h"

#include <cstdio>
#include <memory>

using namespace opv;

namespace {

std::unique_ptr<TDatenBestand> Collection(uint8_t which)
{
    switch (which % 3) {
    case 0:
        return std::make_unique<TFeiertage>();
    case 1:
        return std::make_unique<TFesttage>();
    default:
        return std::make_unique<TTerminGruppen>();
    }
}

QByteArray Written(const TDatenBestand &collection)
{
    return fuzz::Written([&](TWriter &writer) { collection.WritePrint(writer); });
}

bool ReadInto(TDatenBestand &collection, const QByteArray &bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, DataStreamBufferSize);
    return collection.ReadPrint(reader);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    std::unique_ptr<TDatenBestand> first = Collection(choice.Which);
    bool accepted = false;
    fuzz::Refusable([&] { accepted = ReadInto(*first, choice.Rest); });
    if (!accepted)
        return 0;
    const QByteArray written = Written(*first);
    std::unique_ptr<TDatenBestand> second = Collection(choice.Which);
    OPV_FUZZ_CHECK(ReadInto(*second, written));
    const QByteArray rewritten = Written(*second);
    if (rewritten != written)
        std::fprintf(stderr, "written:   %s\nrewritten: %s\n", written.toHex(' ').constData(),
                     rewritten.toHex(' ').constData());
    OPV_FUZZ_CHECK(rewritten == written);
    return 0;
}

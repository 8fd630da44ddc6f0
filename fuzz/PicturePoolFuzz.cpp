// The picture pool's section of a layout file: masters with their size, identity value, length
// and bytes. Byte 0 even: the pool as a layout reads it; what was taken over writes out in a form
// that reads back and writes again to the same bytes. Odd: one full record as the clipboard
// carries it, taken by a pool that may already hold an equal master. A low threshold sends every
// master through its temporary file.
#include "FuzzSupport.h"

#include "base/TypedStream.h"
#include "pictures/BilderPool.h"

#include <vector>

using namespace opv;

void opv::fuzz::PrepareTarget()
{
    TMemBilder::SetSchwelleFest(64);
}

namespace {

// Every pooled master held once, so that the pool writes them all.
std::vector<TMemBild *> HalteAlle()
{
    std::vector<TMemBild *> gehalten;
    for (int32_t i = 0; i < MemBilder().Count(); ++i)
        if (MemBilder().Items(i)->RefCount() == 0) {
            TMemBild::AddRef(MemBilder().Items(i));
            gehalten.push_back(MemBilder().Items(i));
        }
    return gehalten;
}

void LasseLos(const std::vector<TMemBild *> &Gehalten)
{
    for (TMemBild *bild : Gehalten)
        TMemBild::Release(bild);
    MemBilder().Clear();
}

QByteArray PoolNachLesen(const QByteArray &Bytes, bool &Gelesen)
{
    Gelesen = fuzz::ReadAll(Bytes, [](TReader &Reader) { MemBilder().Read(Reader); });
    if (!Gelesen) {
        OPV_FUZZ_CHECK(MemBilder().StagingCount() == 0);
        return {};
    }
    MemBilder().Uebernehmen();
    const std::vector<TMemBild *> gehalten = HalteAlle();
    const QByteArray geschrieben
        = fuzz::Written([](TWriter &Writer) { MemBilder().Write(Writer); });
    LasseLos(gehalten);
    return geschrieben;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    if ((choice.Which & 1) == 0) {
        bool gelesen = false;
        const QByteArray geschrieben = PoolNachLesen(choice.Rest, gelesen);
        if (!gelesen)
            return 0;
        bool wieder = false;
        OPV_FUZZ_CHECK(PoolNachLesen(geschrieben, wieder) == geschrieben);
        OPV_FUZZ_CHECK(wieder);
        OPV_FUZZ_CHECK(MemBilder().Count() == 0);
        return 0;
    }
    TMemBild *erstes = nullptr;
    TMemBild *zweites = nullptr;
    fuzz::ReadAll(choice.Rest, [&](TReader &Reader) { erstes = MemBilder().AddBild(Reader); });
    if (erstes) {
        // The same record again finds the pooled master.
        const QByteArray record = fuzz::Written([&](TWriter &Writer) { erstes->Write(Writer); });
        OPV_FUZZ_CHECK(
            fuzz::ReadAll(record, [&](TReader &Reader) { zweites = MemBilder().AddBild(Reader); }));
        OPV_FUZZ_CHECK(zweites == erstes);
        OPV_FUZZ_CHECK(erstes->RefCount() == 2);
        OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &Writer) { zweites->Write(Writer); }) == record);
        TMemBild::Release(erstes);
        TMemBild::Release(zweites);
    }
    MemBilder().Clear();
    OPV_FUZZ_CHECK(MemBilder().Count() == 0);
    return 0;
}

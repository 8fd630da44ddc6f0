#pragma once
// What the document and dialog benchmarks share: a landscape A4 layout without areas of its own
// and a page split into two equal halves, as a bench page needs them and no more.
#include "document/LayoutBasis.h"
#include "document/LayoutSeite.h"

#include <cstdint>
#include <memory>

namespace opv {

class TBenchLayout : public TLayoutBasis
{
public:
    TBenchLayout()
    {
        FBreite = 2970;
        FHoehe = 2100;
    }
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    TLayoutBereich *GetBereichAlt(int32_t) const override { return nullptr; }
};

struct TBenchSplit : TSeitenAufteilung
{
    bool BuchKalender() const override { return false; }
    float ProzHoehe1() const override { return 0.5f; }
};

} // namespace opv

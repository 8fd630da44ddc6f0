/*
 * Provides the smallest concrete page and layout that the document tests can build on. AddPage
 * does the work: it finds or creates the sheet of a kind, builds a page with an upper and a lower
 * area, and hands the page to the sheet. The remaining overrides are empty or return null, so
 * these classes cannot be cloned or carry layer content.
 */
#pragma once
// A bare layout for the document tests: pages of any sheet kind with two areas, area 1 above
// area 2.
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "document/LayoutBasis.h"
#include "support/StreamBytes.h"

#include <memory>

namespace opv::test {

class TTestSeite : public TLayoutBasisSeite
{
public:
    using TLayoutBasisSeite::TLayoutBasisSeite;
    std::unique_ptr<TLayoutBasisSeite> Clone() const override { return nullptr; }
    void DelFelder() override { }
    void EmptyLayer() override { }
    void MoveFelderTo(TLayer *) override { }
    void ReadLayer(TReader &) override { }
    void WriteLayer(TWriter &) const override { }
};

class TTestLayout : public TLayoutBasis
{
public:
    TTestLayout()
    {
        FBreite = 2970;
        FHoehe = 2100;
    }
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    // The oldest files count areas over the pages of kind 0: two per page.
    TLayoutBereich *GetBereichAlt(int32_t Index) const override
    {
        // Index 5 leads to page 2 and its area 1; a page that does not exist gives null.
        const TLayoutBasisSeite *seite = GetSeite(0, Index / 2);
        return seite ? seite->FindBereich(Index % 2) : nullptr;
    }

    TTestSeite *AddPage(TBlattArt art)
    {
        TLayoutBlatt *blatt = GetBlatt(art) ? GetBlatt(art) : AddBlattArt(art);
        auto seite
            = std::make_unique<TTestSeite>(this, QStringLiteral("S"), blatt->AnzSeiten(), blatt);
        // Kept because the sheet takes over the page below while the caller still needs a pointer
        // to it.
        auto *raw = seite.get();
        raw->AddBereich(
            std::make_unique<TLayoutBereich>(1, QStringLiteral("Bereich 2"), QString(), 0, raw));
        raw->AddBereich(
            std::make_unique<TLayoutBereich>(0, QStringLiteral("Bereich 1"), QString(), 0, raw));
        raw->GetBereiche(0)->SetValues(0, 0, FHoehe / 2, FBreite);
        raw->GetBereiche(1)->SetValues(FHoehe / 2, 0, FHoehe / 2, FBreite);
        blatt->AddSeite(std::move(seite));
        return raw;
    }
};

} // namespace opv::test

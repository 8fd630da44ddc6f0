#pragma once
// A plain field on an area of a bare layout, for the grid's and the guide lines' capture tests.
#include "DocumentTestSupport.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"

#include <memory>

namespace opv::test {

class TFangFeld : public TFeldBasis
{
public:
    TFangFeld(TLayoutBereich *bereich, float x, float y, float w, float h)
        : TFeldBasis(bereich, x, y, nullptr)
    {
        SetFeldType(ftFlaeche);
        FCanRotate = true;
        SetWidth(w);
        SetHeight(h);
        EndChanging();
    }
    QString GetText(int32_t, int32_t) const override { return {}; }
};

// One A4 landscape page whose first area covers the whole sheet from the origin.
class TFangSeite
{
public:
    TFangSeite()
    {
        layout.AddPage(0);
        SetFeldLayout(&layout);
        bereich = layout.GetSeite(0, 0)->FindBereich(0);
        bereich->SetValues(0, 0, 2100, 2970);
    }
    ~TFangSeite() { SetFeldLayout(nullptr); }

    std::unique_ptr<TFangFeld> Feld(float x, float y, float w, float h)
    {
        return std::make_unique<TFangFeld>(bereich, x, y, w, h);
    }

    TTestLayout layout;
    TLayoutBereich *bereich = nullptr;
};

} // namespace opv::test

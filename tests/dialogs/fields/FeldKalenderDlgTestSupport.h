#pragma once
// What the tests of the calendar field dialog share: a document with calendar fields of a kind
// laid on its active layer.
#include "calfields/OPV_FeldKalender.h"
#include "editing/EditTestSupport.h"

#include <memory>
#include <utility>

namespace opv::test {

class FeldKalenderDlgFixture : public EditFixture
{
protected:
    // A 1200 by 900 field of kind Typ with its standard values, new to the document or not.
    TFeldKalender *Kalender(TKalenderType Typ, bool Neu = false)
    {
        auto feld = std::make_unique<TFeldKalender>(Bereich(1, 1), 100, 100, nullptr);
        feld->SetWidth(1200);
        feld->SetHeight(900);
        feld->EndChanging();
        feld->FKalenderType = Typ;
        feld->StandardWerte();
        feld->FIstNeu = Neu;
        TFeldKalender *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }
};

} // namespace opv::test

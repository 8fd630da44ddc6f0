#pragma once
// What the week calendar's frame, dialog and panel tests share: week calendar fields laid on the
// active layer, and the dialog opened with an answer.
#include "editing/EditTestSupport.h"

#include "base/Optionen.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ImgButtons.h"
#include "controls/Preview.h"
#include "dialogs/fields/OPV_FeldWochenKalDlg.h"
#include "fields/SeitenFelder.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace opv::test {

class WochenKalFixture : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldWochenKal();
        FAutoUpdate = Optionen().DlgAutoUpdate;
        Optionen().DlgAutoUpdate = true;
    }
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = FAutoUpdate;
        EditFixture::TearDown();
    }

    // A 1600 by 1000 field of kind Typ with its standard values.
    TFeldWochenKal *Woche(TWoKalType Typ, bool Neu = false)
    {
        auto feld = std::make_unique<TFeldWochenKal>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(1600);
        feld->SetHeight(1000);
        feld->EndChanging();
        feld->FKalenderType = Typ;
        feld->StandardWerte();
        feld->FIstNeu = Neu;
        TFeldWochenKal *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }

    // Opens the dialog on Tab; Answer acts once it shows and should close it. A dialog a failing
    // answer leaves open is closed, so the test does not hang.
    bool
    Oeffne(TFeldBasis *Feld, int32_t Tab, const std::function<void(TDlgFeldWochenKal &)> &Answer)
    {
        TDlgFeldWochenKal &dlg = TDlgFeldWochenKal::Instance();
        QTimer::singleShot(0, &dlg, [&dlg, Answer] {
            Answer(dlg);
            if (dlg.isVisible())
                QTimer::singleShot(3000, &dlg, [&dlg] {
                    if (dlg.isVisible())
                        dlg.done(DlgResultNo);
                });
        });
        return dlg.Execute(Feld, &FPreview, Tab);
    }
    // Looks at the open dialog, then discards.
    bool
    Schaue(TFeldBasis *Feld, int32_t Tab, const std::function<void(TDlgFeldWochenKal &)> &Check)
    {
        return Oeffne(Feld, Tab, [&Check](TDlgFeldWochenKal &D) {
            Check(D);
            D.FraDlgButtons->BtnVerwerfen->Click();
        });
    }

    TPreview FPreview;
    bool FAutoUpdate = false;
};

} // namespace opv::test

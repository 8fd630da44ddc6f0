#pragma once
// What the main window tests of the calendar cell commands share: a month calendar laid on the
// window's page and clicked in a day cell, so that the field pop-up offers the cell commands.
#include "app/OPV_Main.h"
#include "base/Basics.h"
#include "controls/LayoutWindow.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdint>
#include <memory>
#include <utility>

namespace opv::test {

// The calendar field laid on and clicked; the callers check that it became the current field.
inline TFeldBasis *KlickeKalenderZelle(TFrmMain &Fenster)
{
    TLayoutBereich *bereich = Fenster.AktKalenderSeite()->Bereich1();
    std::unique_ptr<TFeldBasis> neu = FeldKlasse(ftKalender)->Create(Fenster.Preview()->Preview());
    neu->SetBereich(bereich);
    neu->SetPosX(100);
    neu->SetPosY(100);
    neu->SetWidth(1600);
    neu->SetHeight(1200);
    neu->FIstNeu = false;
    neu->CalcRects();
    TFeldBasis *feld = Fenster.Felder().Add(std::move(neu));
    Fenster.AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
    Fenster.Repaint();
    for (int i = 0; i < 20; ++i) {
        Fenster.Preview()->repaint();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const int32_t x = int32_t(feld->WinRect().X + feld->WinRect().Width / 2);
    const int32_t y = int32_t(feld->WinRect().Y + feld->WinRect().Height * 0.7f);
    TLayoutWindow *ansicht = Fenster.Preview();
    ansicht->OnLayoutMouseMove(ansicht, TShiftState {}, x, y);
    ansicht->OnLayoutMouseDown(ansicht, mbLeft, TShiftState {ssLeft}, x, y);
    ansicht->OnLayoutMouseUp(ansicht, mbLeft, TShiftState {}, x, y);
    return feld;
}

} // namespace opv::test

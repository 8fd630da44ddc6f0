#pragma once
// The holiday dialog, opened from the main window, answers by adding the festival "Stadtfest" on
// 3 July and closing: what a user does to put a day of their own among the holidays.
#include "controls/NumInput.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_FeiertageDlg.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

namespace opv::test {

inline void TrageStadtfestEin()
{
    SetDatenDialogHook([](QDialog *Dialog) {
        auto *dialog = qobject_cast<TDlgFeiertage *>(Dialog);
        ASSERT_NE(dialog, nullptr);
        dialog->BtnNeu->click();
        dialog->EdtFTText->setText(QStringLiteral("Stadtfest"));
        dialog->IIFTMonat->SetValue(7);
        dialog->IIFTTag->SetValue(3);
        dialog->BtnFTOK->click();
        dialog->BtnSchliessen->click();
    });
}

} // namespace opv::test

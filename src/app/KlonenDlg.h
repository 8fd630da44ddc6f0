#pragma once
// The clone dialog: how many copies of the selected fields to make, in which direction and at
// what distance.
#include "controls/ExtDlg.h"

#include <QDialog>

#include <cstdint>

class QRadioButton;

namespace opv {

class TFloatInput;
class TImgButton;
class TIntInput;

class TDlgKlonen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgKlonen(QWidget *Parent = nullptr);

    // True on OK; the results below then hold the entries.
    bool Execute();

    TIntInput *IIKopien = nullptr;
    QRadioButton *RBHorizontal = nullptr;
    QRadioButton *RBVertikal = nullptr;
    TFloatInput *FIAbstand = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;

    int32_t Kopien = 1;
    bool Horizontal = true;
    // Tenths of a millimetre.
    int32_t Abstand = 0;

private:
    void OKGedrueckt();

    TExtDialog MsgRangeError;
    // The field has just reported its wrong entry.
    bool FBereichGemeldet = false;
};

} // namespace opv

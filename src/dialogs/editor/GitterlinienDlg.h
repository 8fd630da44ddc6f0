#pragma once
// The snap grid of the shown page: visible grid lines with their capture distance, the invisible
// raster that fields snap to. Made for each opening.
#include "controls/ExtDlg.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;

namespace opv {

class TFloatInput;
class TGitter;
class TImgButton;
class TOrvCheckPanel;

class TDlgGitterlinien : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgGitterlinien(QWidget *Parent = nullptr);

    // True on "Übernehmen": an undo entry with the grid as it was, then the values written.
    static bool Execute(TGitter &Gitter, int32_t SeitenID, QWidget *Parent = nullptr);
    // The modal showing; tests put their own in. The result is mrYes or mrNo.
    static std::function<int(TDlgGitterlinien &Dialog)> ShowModalHook;

    void Laden(const TGitter &Gitter);
    void Speichern(TGitter &Gitter) const;

    TExtDialog MsgRangeError;

    QGroupBox *GBGitterlinien = nullptr;
    TFloatInput *FIGitterX = nullptr;
    TFloatInput *FIGitterY = nullptr;
    TFloatInput *FIGVersatzX = nullptr;
    TFloatInput *FIGVersatzY = nullptr;
    QCheckBox *CBSichtbar = nullptr;
    TOrvCheckPanel *CPEinfangen = nullptr;
    TFloatInput *FIFangDeltaX = nullptr;
    TFloatInput *FIFangDeltaY = nullptr;
    QGroupBox *GBRaster = nullptr;
    TFloatInput *FIRasterX = nullptr;
    TFloatInput *FIRasterY = nullptr;
    TFloatInput *FIRVersatzX = nullptr;
    TFloatInput *FIRVersatzY = nullptr;
    QCheckBox *CBeinrasten = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    // A distance changed: the capture distance of its direction and its offset follow.
    void GitterGeaendert(TFloatInput &Abstand, TFloatInput *Fang, TFloatInput &Versatz);
};

// The range of an offset for a distance in millimetres: 1 - distance to distance - 1, and only 0
// for a distance of 1 mm or less, whose range would run backwards.
void VersatzBereich(double Abstand, double &Min, double &Max);

} // namespace opv

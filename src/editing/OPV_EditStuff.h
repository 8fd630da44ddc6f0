#pragma once
// The calendar program's edit helper: marks on the page view, the main window's change of the
// current field, and moving, sizing and turning with capture by guide lines and the snap grid.
#include "editing/EditStuff.h"

namespace opv {

class TOPVEditHelper : public TEditHelper
{
public:
    TOPVEditHelper();
    ~TOPVEditHelper() override;

    using TEditHelper::ChangePos;
    using TEditHelper::ChangeSize;

    void ChangeAngle(double NewRotate) override;
    void ChangeField(TFeldBasis *Feld) override;
    void ChangePos(float DX, float DY, bool ShiftKey, bool Undo, bool CanFlip) override;
    void ChangeSize(float DX, float DY, bool Undo) override;
    void ChangeSize(float DX,
                    float DY,
                    TSizeTypeSet SizeTypeSet,
                    bool ShiftKey,
                    bool AllowRotate,
                    bool CanFlip) override;
    void ClearSelBuffer() override;
    void EditFeld(TFeldBasis *Feld) override;
    void ShowMarks() override;
};

} // namespace opv

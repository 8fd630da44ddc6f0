#include "editing/OPV_EditStuff.h"

namespace opv {

TOPVEditHelper::TOPVEditHelper() = default;
TOPVEditHelper::~TOPVEditHelper() = default;
void TOPVEditHelper::ChangeAngle(double) { }
void TOPVEditHelper::ChangeField(TFeldBasis *) { }
void TOPVEditHelper::ChangePos(float, float, bool, bool, bool) { }
void TOPVEditHelper::ChangeSize(float, float, bool) { }
void TOPVEditHelper::ChangeSize(float, float, TSizeTypeSet, bool, bool, bool) { }
void TOPVEditHelper::ClearSelBuffer()
{
    TEditHelper::ClearSelBuffer();
}
void TOPVEditHelper::EditFeld(TFeldBasis *) { }
void TOPVEditHelper::ShowMarks() { }

} // namespace opv

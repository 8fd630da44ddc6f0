#include "props/Frame_PatternFill.h"

namespace opv {

TFraPatternFill::TFraPatternFill(QWidget *Parent)
    : QWidget(Parent)
{
}

TFraPatternFill::~TFraPatternFill() = default;

void TFraPatternFill::SetInfos(TPatternFill *PatternFill)
{
    FPatternFill = PatternFill;
}

void TFraPatternFill::SetEnabled(bool Enabled)
{
    FGroupEnabled = Enabled;
}

} // namespace opv

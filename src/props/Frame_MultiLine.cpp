#include "props/Frame_MultiLine.h"

namespace opv {

TFraMultiLine::TFraMultiLine(QWidget *parent)
    : QWidget(parent)
{
}

void TFraMultiLine::SetLineInfo(TMultiLineInfo *Line, int32_t Index, int32_t Lines)
{
    FLine = Line;
    FIndex = Index;
    FLines = Lines;
}

void TFraMultiLine::SetRowEnabled(bool Value)
{
    FRowEnabled = Value;
}

QSize TFraMultiLine::sizeHint() const
{
    return {360, RowHeight()};
}

int32_t TFraMultiLine::RowHeight()
{
    return 28;
}

void TFraMultiLine::UpdateButtons() { }

} // namespace opv

#include "props/Frame_Rahmen3.h"

namespace opv {

TFraRahmen3::TFraRahmen3(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraRahmen3"));
}

TFraRahmen3::~TFraRahmen3() = default;

void TFraRahmen3::SetLineInfo(bool DoFill, TLineInfo *LineInfo)
{
    FDoFill = DoFill;
    FLineInfo = LineInfo;
}

TFraMultiLine *TFraRahmen3::LineFrame(int32_t Index) const
{
    return Index >= 0 && Index < LineFrameCount() ? FLineFrames[size_t(Index)] : nullptr;
}

QSize TFraRahmen3::sizeHint() const
{
    return {400, 185};
}

void TFraRahmen3::Change()
{
    if (OnChange)
        OnChange(this);
}

void TFraRahmen3::RebuildLineFrames() { }

} // namespace opv

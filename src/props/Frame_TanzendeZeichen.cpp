#include "props/Frame_TanzendeZeichen.h"

namespace opv {

float TanzZufallswert(float)
{
    return 0;
}

TFraTanzendeZeichen::TFraTanzendeZeichen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraTanzendeZeichen"));
}

TFraTanzendeZeichen::~TFraTanzendeZeichen() = default;

void TFraTanzendeZeichen::SetInfos(TSchriftInfo *Info)
{
    FInfo = Info;
    FFeld = nullptr;
}

void TFraTanzendeZeichen::SetInfos(TFeldGrafikText *Feld)
{
    FFeld = Feld;
    FInfo = nullptr;
}

void TFraTanzendeZeichen::CommitPending() {}

QSize TFraTanzendeZeichen::sizeHint() const
{
    return {400, 300};
}

} // namespace opv

#include "props/Frame_Schatten.h"

namespace opv {

TFraSchatten::TFraSchatten(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraSchatten"));
}

void TFraSchatten::SetInfos(TFeldSchatten *Info)
{
    FInfo = Info;
}

QSize TFraSchatten::sizeHint() const
{
    return {400, 150};
}

void TFraSchatten::UpdateGroups() { }

void TFraSchatten::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace opv

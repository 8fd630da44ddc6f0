#include "props/Frame_ObjLinie.h"

namespace opv {

TFraObjLinie::TFraObjLinie(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjLinie"));
}

TFraObjLinie::~TFraObjLinie() = default;

void TFraObjLinie::SetInfos(TFeldLinie *Feld)
{
    FFeld = Feld;
}

QSize TFraObjLinie::sizeHint() const
{
    return {400, 300};
}

} // namespace opv

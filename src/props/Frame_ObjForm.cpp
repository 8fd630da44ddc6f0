#include "props/Frame_ObjForm.h"

namespace opv {

TFraObjForm::TFraObjForm(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjForm"));
}

TFraObjForm::~TFraObjForm() = default;

void TFraObjForm::SetInfos(TFeldForm *Feld,
                           TFraTextInfos *FraTextInfos,
                           TFraLageGroesse *FraLageGroesse)
{
    FFeld = Feld;
    FFraTextInfos = FraTextInfos;
    FFraLageGroesse = FraLageGroesse;
}

QSize TFraObjForm::sizeHint() const
{
    return {400, 300};
}

} // namespace opv

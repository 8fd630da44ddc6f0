#include "props/Frame_LageGroesse.h"

namespace opv {

TFraLageGroesse::TFraLageGroesse(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraLageGroesse"));
}

TFraLageGroesse::~TFraLageGroesse() = default;

void TFraLageGroesse::SetFeld(TFeldBasis *Feld, const QString &)
{
    FFeld = Feld;
}

void TFraLageGroesse::Update() { }

void TFraLageGroesse::GetLage(TFeldBasis *) const { }

void TFraLageGroesse::GetGroesse(TFeldBasis *) const { }

void TFraLageGroesse::GetInfos(TFeldBasis *) const { }

QSize TFraLageGroesse::sizeHint() const
{
    return {400, 330};
}

} // namespace opv

#include "fields/FeldBild.h"

namespace opv {

void RegisterFeldBild() { }

bool LadeFeldBild(TFeldBasis &, const QStringList &, const QImage &)
{
    return false;
}

} // namespace opv

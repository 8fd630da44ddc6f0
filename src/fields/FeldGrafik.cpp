#include "fields/FeldGrafik.h"

namespace opv {

void RegisterFeldGrafik() { }

bool LadeFeldGrafik(TFeldBasis &, const QStringList &, const QImage &)
{
    return false;
}

} // namespace opv

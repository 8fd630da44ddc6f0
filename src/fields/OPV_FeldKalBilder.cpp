#include "fields/OPV_FeldKalBilder.h"

namespace opv {

void RegisterFeldKalBilder() { }

bool LadeFeldKalBilder(TFeldBasis &, const QStringList &, const QImage &)
{
    return false;
}

} // namespace opv

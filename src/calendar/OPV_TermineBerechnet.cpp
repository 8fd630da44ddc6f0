/*
 * Puts the holiday lookup back to its former year when the object dies; year 0 restores nothing.
 */
#include "calendar/OPV_TermineBerechnet.h"

#include "calendar/OPV_FeiertageHelper.h"

namespace opv {

TFeiertagsJahrWahrer::TFeiertagsJahrWahrer()
    : FJahr(FTHFeiertage().AktJahr())
{
}

TFeiertagsJahrWahrer::~TFeiertagsJahrWahrer()
{
    if (FJahr != 0)
        AktualisiereFeiertage(FJahr, true);
}

} // namespace opv

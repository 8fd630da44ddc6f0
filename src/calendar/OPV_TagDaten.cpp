/*
 * Checks a day read from the layout: NaN, infinities and days outside the range throw, while any
 * time on 31 December 9999 still passes.
 */
#include "calendar/OPV_TagDaten.h"

namespace opv {

TDateTime LeseLayoutTag(TReader &reader)
{
    const double value = reader.ReadFloat();
    if (!std::isfinite(value) || value < EncodeDate(1, 1, 1)
        || value >= EncodeDate(9999, 12, 31) + 1)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return value;
}

} // namespace opv

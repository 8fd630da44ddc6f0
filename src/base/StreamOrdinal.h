#pragma once
#include "base/Exceptions.h"
#include "base/TypedStream.h"

#include <QString>

namespace opv {

// An enumeration stored as its ordinal. A number outside the enumeration comes only from a damaged
// file and must not become a value no switch knows.
template<typename E> E ReadOrdinal(TReader &Reader, E Last)
{
    const int32_t value = Reader.ReadInteger();
    if (value < 0 || value > int32_t(Last))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return E(value);
}

} // namespace opv

#include "base/Exceptions.h"

namespace opv {

Exception::Exception(QString message)
    : FMessage(std::move(message))
    , FUtf8(FMessage.toUtf8())
{
}

const char *Exception::what() const noexcept
{
    return FUtf8.constData();
}

void RaiseListIndexError(qsizetype index)
{
    throw EListError(QString::fromUtf8(ErrorTexts::ListIndex).arg(index));
}

} // namespace opv

#include "base/ProgIdentity.h"

namespace opv {

QString ProgVersionText()
{
    return QStringLiteral("%1.%2").arg(ProgMajor).arg(ProgMinor, 2, 10, QLatin1Char('0'));
}

QString ProgTitle()
{
    return QString::fromUtf8(ProgFullName) + QLatin1Char(' ') + ProgVersionText();
}

} // namespace opv

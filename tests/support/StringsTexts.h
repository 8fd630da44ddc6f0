#pragma once
// The texts of a text list, in order, to compare with an expected list.
#include <QStringList>

namespace opv {
class TStrings;
}

namespace opv::test {

QStringList Texts(const TStrings &strings);

} // namespace opv::test

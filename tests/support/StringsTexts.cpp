/*
 * Copies a text list entry by entry into a QStringList; an empty list gives an empty one.
 */
#include "support/StringsTexts.h"

#include "base/SortList.h"

namespace opv::test {

QStringList Texts(const TStrings &strings)
{
    QStringList texts;
    for (int32_t i = 0; i < strings.Count(); ++i)
        texts.append(strings.Strings(i));
    return texts;
}

} // namespace opv::test

#pragma once
// Installed families with the properties the font tests need, looked up rather than assumed.
#include "base/SortList.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/FontStuff.h"

#include <QComboBox>
#include <QString>

namespace opv::test {

// The first installed family that has no bold style; empty when every family has one.
inline QString FamilyWithoutBold()
{
    const TStrings &names = FontNameList();
    for (int32_t i = 0; i < names.Count(); ++i) {
        TGPFontFamily family(names.Strings(i));
        if (family.IsAvailable() && !family.IsStyleAvailable(1))
            return names.Strings(i);
    }
    return {};
}

// Chooses an entry as the user does, raising the box's change handling.
inline bool ChooseEntry(QComboBox &Box, const QString &Text)
{
    const int index = Box.findText(Text, Qt::MatchFixedString);
    if (index < 0)
        return false;
    Box.setCurrentIndex(index);
    emit Box.activated(index);
    return true;
}

} // namespace opv::test

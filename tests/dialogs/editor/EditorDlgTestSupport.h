#pragma once
// Finding the controls of a dialog by their object names and entering numbers as the user does.
#include "controls/NumInput.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace opv::test {

template<typename T> T *Kind(QWidget &Dialog, const char *Name)
{
    T *control = Dialog.findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(control, nullptr) << Name;
    return control;
}

// A number entered as by the user: the field takes it and tells its owner.
inline void Gib(QWidget &Dialog, const char *Name, double Wert)
{
    if (auto *ganz = Dialog.findChild<TIntInput *>(QString::fromLatin1(Name))) {
        ganz->SetValue(int32_t(Wert));
        if (ganz->OnChangeValue)
            ganz->OnChangeValue(ganz);
        return;
    }
    auto *feld = Kind<TFloatInput>(Dialog, Name);
    ASSERT_NE(feld, nullptr);
    feld->SetValue(Wert);
    if (feld->OnChangeValue)
        feld->OnChangeValue(feld);
}

} // namespace opv::test

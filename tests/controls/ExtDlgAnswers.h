#pragma once
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"

#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace opv::test {

// Runs the answer once the dialog's window is up (the showing is modal).
inline void Answer(TExtDialog &dialog, std::function<void(TExtDlgWindow &)> answer)
{
    QTimer::singleShot(0, &dialog, [&dialog, answer] {
        ASSERT_NE(dialog.Window(), nullptr);
        answer(*dialog.Window());
    });
}

inline void ClickButton(TExtDlgWindow &window, const char *name)
{
    auto *button = window.findChild<TImgButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

} // namespace opv::test

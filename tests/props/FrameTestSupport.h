#pragma once
// What the tests of the property frames share: choosing list entries as the user does, the
// colour dialog answered by the test, and counting a frame's events.
#include "controls/ColorDlg.h"
#include "controls/MyComboBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv::test {

// Picks the entry as a click in the drop-down does.
inline void ChooseFrameEntry(QComboBox &Box, int Index)
{
    Box.setCurrentIndex(Index);
    emit Box.activated(Index);
}

// While it lives, the colour dialog takes Color and closes with "OK".
class TFrameColorAnswer
{
public:
    explicit TFrameColorAnswer(ARGB Color)
    {
        TDlgColors::OnShowHook = [Color](TDlgColors *Dialog) {
            QTimer::singleShot(0, Dialog, [Dialog, Color] {
                Dialog->SelectColor(Color);
                if (auto *ok = Dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")))
                    ok->click();
                else
                    Dialog->reject();
            });
            // A test that goes wrong must not hang on a dialog nobody closes.
            QTimer::singleShot(20000, Dialog, [Dialog] { Dialog->reject(); });
        };
    }
    ~TFrameColorAnswer() { TDlgColors::OnShowHook = nullptr; }
    TFrameColorAnswer(const TFrameColorAnswer &) = delete;
    TFrameColorAnswer &operator=(const TFrameColorAnswer &) = delete;
};

// Counts the raisings of one event.
struct TFrameEventCount
{
    int Count = 0;
    auto Handler()
    {
        return [this](QObject *) {
            ++Count;
        };
    }
};

} // namespace opv::test

#pragma once
// Drives the modal special characters dialog from inside its run.
#include "controls/CharListBoxes.h"
#include "controls/ExtDlgAnswers.h"
#include "props/FontFamilyBox.h"
#include "props/SonderzeichenDlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace opv::test {

// Runs Step inside the dialog's modal run.
inline void WhenShown(std::function<void(TDlgSonderzeichen &)> Step)
{
    QTimer::singleShot(0, qApp, [Step] {
        TDlgSonderzeichen &Dlg = DlgSonderzeichen();
        ASSERT_TRUE(Dlg.isVisible());
        auto Finished = std::make_shared<bool>(false);
        auto Connection = std::make_shared<QMetaObject::Connection>();
        *Connection = QObject::connect(&Dlg, &QDialog::finished, [Finished, Connection] {
            *Finished = true;
            QObject::disconnect(*Connection);
        });
        Step(Dlg);
        // A step that failed to close the dialog must not hang the run.
        QTimer::singleShot(0, qApp, [Finished, Connection] {
            QObject::disconnect(*Connection);
            if (!*Finished) {
                ADD_FAILURE() << "the dialog stayed open";
                DlgSonderzeichen().reject();
            }
        });
    });
}

inline void ChooseChar(TDlgSonderzeichen &Dlg, uint16_t Code)
{
    QTest::mouseClick(Dlg.CharListBox1, Qt::LeftButton, {},
                      Dlg.CharListBox1->CharRect(Code).center());
}

// Picks the first listed family other than Current.
inline QString ChooseOtherFamily(TDlgSonderzeichen &Dlg, const QString &Current)
{
    for (int i = 0; i < Dlg.CBFontname->count(); ++i) {
        if (Dlg.CBFontname->itemText(i).compare(Current, Qt::CaseInsensitive) != 0) {
            Dlg.CBFontname->setCurrentIndex(i);
            emit Dlg.CBFontname->activated(i);
            return Dlg.CBFontname->itemText(i);
        }
    }
    return {};
}

// Answers the font question with the button while it lives, keeping what it asked.
class TFontQuestionAnswer
{
public:
    explicit TFontQuestionAnswer(const char *Button)
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this, Button] {
            TExtDlgWindow *Window = DlgSonderzeichen().DlgFontChanged.Window();
            if (Window && Window->isVisible()) {
                Asked.append(Window->ShownText);
                test::ClickButton(*Window, Button);
            }
        });
        FTimer.start();
    }
    QStringList Asked;

private:
    QTimer FTimer;
};

} // namespace opv::test

#pragma once

// Pieces the small editing dialogs of the frame page build alike, so that their OK, cancel
// and help buttons, labels and closing rules look and behave the same in each of them.

#include "controls/ImgButtons.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace opv {

class TExtDialog;

// Accepting is refused while the focused input still holds a value it cannot take.
bool DialogMayClose(const QWidget &Dialog, int Result);

// The hook lets tests drive the dialog before it runs; true where it was accepted.
template <typename Dlg>
bool RunDialog(Dlg &Dialog, const std::function<void(Dlg *)> &Hook)
{
    if (Hook)
        Hook(&Dialog);
    return Dialog.exec() == mrYes;
}

// Runs a dialog whose Finish undoes what it prepared; a throw while it runs still finishes it
// as discarded, so the dialog is left clean for its next run.
template<typename Dlg> bool ExecThenFinish(Dlg &Dialog)
{
    int result = 0;
    try {
        result = Dialog.exec();
    } catch (...) {
        Dialog.Finish(0);
        throw;
    }
    return Dialog.Finish(result);
}

QLabel *DialogLabel(QWidget *Parent, const QString &Text, const QRect &Rect);

TImgButton *DialogButton(QWidget *Parent,
                         const char *Name,
                         TImgButtonKind Kind,
                         const QString &Text,
                         TModalResult Result,
                         const QRect &Rect);

struct TDialogButtons {
    TImgButton *Uebernehmen = nullptr;
    TImgButton *Verwerfen = nullptr;
    TImgButton *Hilfe = nullptr;
};

// The accept, discard and help buttons in one row at Top, each 110 by 28, at the given lefts.
TDialogButtons DialogButtons(QWidget *Parent,
                             int32_t Top,
                             const std::array<int32_t, 3> &Lefts,
                             int32_t HelpContext);

struct TDialogTextButtons
{
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *Hilfe = nullptr;
};

// The bottom row of the laid-out dialogs: an optional help button on the left, the default
// accept button and the discard button on the right; the row is added to Haupt.
TDialogTextButtons DialogTextButtons(QWidget *Parent, QBoxLayout *Haupt, bool MitHilfe);

// The question before a date in the past is taken; yes and no are its answers.
TExtDialog *InVergangenheitFrage(QWidget *Parent);

} // namespace opv

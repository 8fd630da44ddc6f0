#pragma once
// The button bar on the right edge of every field dialog: four buttons that move the dialog into a
// corner of the screen, and preview, assign, reset, take over, discard and help.
#include "base/Basics.h"

#include <QWidget>

#include <functional>

namespace opv {

class TImgSpeedBtn;

enum TFraDlgBtnType { fdbPreview, fdbOpenChange, fdbReset, fdbCloseChange, fdbCancel, fdbHelp };
using TFraDlgBtnClick = std::function<void(QObject *Sender, TFraDlgBtnType Button)>;

// The modal results the bar gives its dialog.
inline constexpr int DlgResultYes = 6;
inline constexpr int DlgResultNo = 7;

class TFraDlgButtons : public QWidget
{
    Q_OBJECT
public:
    explicit TFraDlgButtons(QWidget *Parent = nullptr);

    static constexpr int Breite = 116;
    static constexpr int Hoehe = 273;
    QSize sizeHint() const override { return QSize(Breite, Hoehe); }

    // Assign, reset and take over follow Enabled; preview only while the dialogs do not repaint
    // by themselves; discard and help are always there.
    void SetEnabled(bool Enabled);
    bool Enabled() const { return FEnabled; }
    // The state of the bar again, after the automatic update was switched.
    void Refresh() { SetEnabled(FEnabled); }

    // A typed value in the focused input is taken over, as leaving the input would.
    static void CommitFocusedInput(QWidget *Dialog);

    TImgSpeedBtn *BtnTopLeft = nullptr;
    TImgSpeedBtn *BtnTopRight = nullptr;
    TImgSpeedBtn *BtnButtomLeft = nullptr;
    TImgSpeedBtn *BtnButtonRight = nullptr;
    TImgSpeedBtn *BtnVorschau = nullptr;
    TImgSpeedBtn *BtnZuweisen = nullptr;
    TImgSpeedBtn *BtnReset = nullptr;
    TImgSpeedBtn *BtnUebernehmen = nullptr;
    TImgSpeedBtn *BtnVerwerfen = nullptr;
    TImgSpeedBtn *BtnHilfe = nullptr;

    TFraDlgBtnClick OnBtnClick;

private:
    void MoveToCorner(bool Right, bool Bottom);
    void Raise(TFraDlgBtnType Button);
    void Close(int Result, TFraDlgBtnType Button);
    bool FEnabled = true;
};

} // namespace opv

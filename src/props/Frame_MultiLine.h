#pragma once
#include "base/Basics.h"

#include <QWidget>

#include <cstdint>
#include <functional>

namespace opv {

class TImgSpeedBtn;
class TIntInput;
class TMultiLineInfo;
class TOrvColorBox;
class TOrvPanel;

// Raised with the row's index.
using TMultiLineIndexEvent = std::function<void(QObject *Sender, int32_t Index)>;

// One row of the outline frame's parallel lines: position, width and colour of one line, and the
// buttons that delete it or move it down or up.
class TFraMultiLine : public QWidget
{
    Q_OBJECT
public:
    explicit TFraMultiLine(QWidget *parent = nullptr);

    // Line stays the owner's.
    void SetLineInfo(TMultiLineInfo *Line, int32_t Index, int32_t Lines);
    // A disabled row disables its buttons; an enabled one enables them by the index rules.
    void SetRowEnabled(bool Value);
    TMultiLineInfo *Line() const { return FLine; }
    int32_t Index() const { return FIndex; }

    QSize sizeHint() const override;
    static int32_t RowHeight();

    TOrvPanel *PnMultiLine = nullptr;
    TIntInput *IILinePos = nullptr;
    TIntInput *IILineWidth = nullptr;
    TOrvColorBox *CBLineColor = nullptr;
    TImgSpeedBtn *BtnDelete = nullptr;
    TImgSpeedBtn *BtnMoveDown = nullptr;
    TImgSpeedBtn *BtnMoveUp = nullptr;

    TNotifyEvent OnChange;
    TMultiLineIndexEvent OnDeleteClick;
    TMultiLineIndexEvent OnDownClick;
    TMultiLineIndexEvent OnUpClick;

private:
    void UpdateButtons();

    TMultiLineInfo *FLine = nullptr;
    int32_t FIndex = 0;
    int32_t FLines = 0;
    bool FChanging = false;
    bool FRowEnabled = true;
};

} // namespace opv

#pragma once
#include "base/Basics.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace opv {

class TFillInfo;
class TImgSpeedBtn;
class TLayoutBereich;
class TOrvCheckPanel;

// The pattern-fill editor on a fill of an area; true when the user accepted it.
using TDlgFuellungExecute = std::function<bool(TFillInfo &Fill, TLayoutBereich *Bereich)>;

// The compact fill frame of areas, pages, day cells and fields: "Füllung:" on or off, a preview
// of the whole fill and a button that opens the pattern-fill editor.
class TFraFuellung3 : public QWidget
{
    Q_OBJECT
public:
    explicit TFraFuellung3(QWidget *parent = nullptr);
    ~TFraFuellung3() override;

    // The fill stays the owner's unless FreeFillInfo is asked to end it.
    void SetFillInfo(TFillInfo *FillInfo, bool UseImage, TLayoutBereich *Bereich);
    // A fill the frame made itself, when "Füllung:" was ticked without one, lives until the frame
    // is bound anew or FreeFillInfo ends it.
    TFillInfo *FillInfo() const { return FFillInfo; }
    // The area takes a copy of the frame's fill.
    void GetFillInfo(TLayoutBereich &Bereich) const;
    // Ends a fill the frame holds for its owner and forgets it.
    void FreeFillInfo();
    void SetEnabled(bool Value);
    bool Updating() const { return FUpdating; }
    // Until an editor is handed in, the button stays disabled.
    void SetDlgFuellungExecute(TDlgFuellungExecute Execute);
    // The editor every frame made afterwards starts with; the program hands it in at start.
    static void SetStandardDlgFuellungExecute(TDlgFuellungExecute Execute);
    // The program-wide editor of fills; the calendar frames' fill buttons open it too.
    static const TDlgFuellungExecute &StandardDlgFuellungExecute();

    QSize sizeHint() const override;

    TOrvCheckPanel *CPFuellung = nullptr;
    QWidget *PBPreview = nullptr;
    TImgSpeedBtn *BtnFuellung = nullptr;

    TNotifyEvent OnChange;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CheckClicked();
    void EditFill();
    void ChangeStep();
    void PaintPreview();

    TFillInfo *FFillInfo = nullptr;
    // A fill the frame made itself, when "Füllung:" was ticked without one.
    std::unique_ptr<TFillInfo> FOwnFill;
    bool FUseImage = false;
    TLayoutBereich *FBereich = nullptr;
    bool FUpdating = false;
    TDlgFuellungExecute FDlgFuellungExecute;
};

} // namespace opv

#pragma once
// One cell kind of one month in the colour scheme dialog: its fill with a button to the fill
// editor, its text colour, and a preview of both together.
#include "base/Basics.h"

#include <QWidget>

class QPushButton;

namespace opv {

class TOrvColorBox;
class TSchemeColorInfo;

class TFraFS_ColorInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFraFS_ColorInfo(QWidget *Parent = nullptr);

    // The info stays the caller's.
    void SetInfos(TSchemeColorInfo *ColorInfo);
    TSchemeColorInfo *ColorInfo() const { return FColorInfo; }
    void EnableFuellung(bool Enable);
    void EnableTextColor(bool Enable);
    bool FuellungEnabled() const;
    bool TextColorEnabled() const;
    // The fill editor on the cell's fill, as the button opens it.
    void EditFill();

    QWidget *PnFSColorInfo = nullptr;
    QWidget *PBFuellung = nullptr;
    QPushButton *BtnFuellung = nullptr;
    QWidget *PBColorInfo = nullptr;
    TOrvColorBox *CBTextColor = nullptr;

    TNotifyEvent OnChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PaintFuellung();
    void PaintColorInfo();
    void Changed();

    TSchemeColorInfo *FColorInfo = nullptr;
};

} // namespace opv

#pragma once
#include "base/Basics.h"
#include "base/Sets.h"
#include "controls/MyComboBox.h"
#include "controls/OrvPanel.h"
#include "gdiplus/BrushStyles.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QListWidget;

namespace opv {

class TComboCheckBox;
class TImgSpeedBtn;
class TOrvPanel;

enum TCBArrangement { cbaList, cbaVertCols, cbaHorzCols };
using TGetComboCheckBoxText = std::function<void(TComboCheckBox *Sender, QString &Text)>;

// The drop-down of a check-list combo: a borderless popup with a list of check boxes.
class TFrmCheckBox : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmCheckBox(TComboCheckBox *comboCheckBox);
    ~TFrmCheckBox() override;

    // The captions of the ticked entries in list order, joined by ", ".
    QString GetText() const;
    int32_t CheckedCount() const;

    TOrvPanel *OrvPanel1;
    QListWidget *ListView1;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TComboCheckBox;
    void ListView1Change();

    QPointer<TComboCheckBox> FComboCheckBox;
    int32_t FChkCount = 0;
};

// Looks like a combo box but drops down a list of check boxes and shows the captions of the
// ticked entries as its text.
class TComboCheckBox : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TComboCheckBox(QWidget *parent = nullptr);
    ~TComboCheckBox() override;

    // The popup's list; the program fills captions and check marks directly.
    QListWidget *Items();
    TCBArrangement Arrangement() const { return FArrangement; }
    void SetArrangement(TCBArrangement value);
    int32_t ItemBoxHeight() const { return FItemBoxHeight; }
    void SetItemBoxHeight(int32_t value) { FItemBoxHeight = value; }
    bool DroppedDown() const { return FDroppedDown; }
    void SetEnabled(bool value) override;
    // What the control shows.
    QString DisplayText();

    void DropDown();
    void CloseUp();
    TFrmCheckBox *FrmCheckBox() const { return FFrmCheckBox; }
    TImgSpeedBtn *Button() const { return FButton; }

    // Where the popup goes: below the control, or above it when it would leave the work area.
    static QPoint
    PopupPosition(const QRect &controlOnScreen, int32_t popupHeight, const QRect &workArea);

    TGetComboCheckBoxText OnGetText;

protected:
    void Change() override { }
    void DrawCaption(QPainter &painter, const QRect &rect, int flags) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TFrmCheckBox;
    TFrmCheckBox *CheckForm();
    void ChecksChanged();

    TImgSpeedBtn *FButton;
    bool FDroppedDown = false;
    int32_t FDropDownCount = 8;
    TFrmCheckBox *FFrmCheckBox = nullptr;
    TCBArrangement FArrangement = cbaList;
    int32_t FItemBoxHeight = 108;
    bool FChanged = false;
};

using TBrushStyles = TSet<TBrushStyle>;

// A drop-down of the canvas brush styles, each shown as a small hatched rectangle with an
// optional German name.
class TCBBrushStyles : public TMyComboBox
{
    Q_OBJECT
public:
    explicit TCBBrushStyles(QWidget *parent = nullptr);

    TBrushStyle Value() const;
    // Selects nothing when the style is not shown.
    void SetValue(TBrushStyle value);
    bool ShowNames() const { return FShowNames; }
    void SetShowNames(bool value);
    TBrushStyles ShowStyles() const { return FShowStyles; }
    void SetShowStyles(TBrushStyles value);

    static QString BrushStyleName(TBrushStyle style);

private:
    void Rebuild();
    void DrawBrushStyle(int32_t index, const QRect &rect, TOwnerDrawState state);

    bool FShowNames = true;
    TBrushStyles FShowStyles;
};

} // namespace opv

#pragma once
#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/Sets.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QListWidget>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;

namespace opv {

class TMyListBox;
class TSortListBase;
class TObjPoolBase;
class TStrings;
class TPrinter;

// The state of an entry handed to the owner drawing.
enum TOwnerDrawStateItem {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

using TBeforeDrawItem = std::function<void(QWidget *control, int32_t index)>;
using TPrepareDrawItem = std::function<void(TMyListBox *control, int32_t index)>;
using TDCBGetValue = std::function<void(QWidget *control, void *data, int32_t &value)>;
using TDCBSetValue = std::function<void(QWidget *control, void *data, int32_t value, bool &match)>;
// The painter and the rectangle's state are those of the control's Canvas() while it draws.
using TDrawItemEvent = std::function<void(
    QWidget *control, int32_t index, const QRect &rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(QWidget *control, int32_t index, int32_t &height)>;

// What an owner-drawn entry is painted with. Handlers change Font, FontColor and Brush before the
// default drawing; Painter is set only while an entry is drawn.
struct TItemCanvas
{
    QPainter *Painter = nullptr;
    QFont Font;
    QColor FontColor;
    QBrush Brush;
};

// The item list of the own combo boxes: texts with a pointer-sized data value each.
class TMyComboBoxStrings
{
public:
    explicit TMyComboBoxStrings(QComboBox &comboBox);

    int32_t Count() const;
    QString Get(int32_t index) const;
    void *GetObject(int32_t index) const;
    void Put(int32_t index, const QString &text);
    void PutObject(int32_t index, void *object);
    int32_t Add(const QString &text);
    int32_t AddObject(const QString &text, void *object);
    void Insert(int32_t index, const QString &text);
    void InsertObject(int32_t index, const QString &text, void *object);
    void Delete(int32_t index);
    void Clear();
    // Texts match without regard to case, as the combo window looks them up.
    int32_t IndexOf(const QString &text) const;
    int32_t IndexOfObject(const void *object) const;
    void Assign(const TStrings &strings);

    bool FSorted = false;

private:
    int32_t SortedPosition(const QString &text) const;

    QComboBox &FComboBox;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// An owner-drawn combo box with a settable drop-down width that tells its handlers whether a
// change came from the keyboard.
class TMyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TMyComboBox(QWidget *parent = nullptr);
    ~TMyComboBox() override;

    TMyComboBoxStrings &Items() { return FItems; }
    const TMyComboBoxStrings &Items() const { return FItems; }

    QString Text() const;
    void SetText(const QString &text);
    int32_t ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int32_t index) { setCurrentIndex(index); }

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    int32_t DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int32_t pixels) { FDropDownWidth = pixels; }
    int32_t DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int32_t count) { setMaxVisibleItems(count); }
    int32_t ItemHeight() const { return FItemHeight; }
    // Given at 96 dots per inch.
    void SetItemHeight(int32_t pixels);
    int32_t MaxLength() const;
    void SetMaxLength(int32_t length);
    bool Sorted() const { return FItems.FSorted; }
    void SetSorted(bool sorted);
    void SetEnabled(bool enabled);
    bool KeyPressed() const { return FKeyPressed; }

    bool FAutoComplete = true;
    bool FAutoDropDown = false;
    bool FAutoCloseUp = false;

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnSelect;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Valid while an entry is drawn.
    TItemCanvas &Canvas() { return FCanvas; }

    void showPopup() override;
    void hidePopup() override;

    // Paints one entry; index -1 paints the empty edit field.
    virtual void
    DrawItem(QPainter &painter, int32_t index, const QRect &rect, TOwnerDrawState state);
    int32_t MeasureItem(int32_t index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    virtual void Change();
    virtual void Select();

private:
    static constexpr qint64 AutoCompleteDelayMs = 1500;
    void AutoCompleteKey(const QString &text);
    bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }

    TMyComboBoxStrings FItems;
    TComboBoxStyle FStyle = csDropDownList;
    int32_t FDropDownWidth = 0;
    int32_t FItemHeight = 16;
    bool FKeyPressed = false;
    TItemCanvas FCanvas;
    QElapsedTimer FAutoCompleteTimer;
    QString FAutoCompleteText;
};

// The combo box read and written by the data value of its entries instead of by index.
class TDataComboBox : public TMyComboBox
{
    Q_OBJECT
public:
    explicit TDataComboBox(QWidget *parent = nullptr);

    void *Data() const;
    void SetData(void *data);
    int32_t Value() const;
    void SetValue(int32_t value);
    int32_t GetValues(int32_t index) const;
    void SetValues(int32_t index, int32_t value);
    void DeleteItem(const void *item);
    // selItem nullptr keeps the current choice.
    void FillStrings(const TSortListBase &list, void *selItem = nullptr, void *emptyItem = nullptr);
    void FillStrings(const TObjPoolBase &list, void *selItem = nullptr, void *emptyItem = nullptr);

    void *FNoData = nullptr;
    TDCBGetValue OnGetValue;
    TDCBSetValue OnSetValue;

private:
    void AssignFilled(const TStrings &strings, void *selItem);
};

enum TListBoxStyle {
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};

// A list box with a data value per entry, a hot entry drawn as a link, a divider between two
// groups, selection of the first N entries by the mouse and a text match ignoring case.
class TMyListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TMyListBox(QWidget *parent = nullptr);
    ~TMyListBox() override;

    int32_t AddItem(const QString &text, void *data = nullptr);
    QString ItemText(int32_t index) const;
    void *ItemData(int32_t index) const;

    int32_t ItemIndex() const;
    void SetItemIndex(int32_t index);
    void *Data() const;
    void SetData(void *data);
    int32_t Value() const;
    void SetValue(int32_t value);
    int32_t GetValues(int32_t index) const;
    void SetValues(int32_t index, int32_t value);
    QString Text() const;
    void SetText(const QString &text);
    int32_t MatchIndex(const QString &matchText) const;

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value);
    int32_t AutoSelectIndex() const { return FAutoSelectIdx; }
    void SetAutoSelectIndex(int32_t index);
    bool HotLight() const { return FHotLight; }
    void SetHotLight(bool value);
    int32_t HotLightIndex() const { return FHotLightIdx; }
    int32_t DividerIndex() const { return FDividerIndex; }
    void SetDividerIndex(int32_t index);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    bool VariableHeights() const { return FStyle == lbOwnerDrawVariable; }
    void SetVariableHeights(bool value);
    TListBoxStyle Style() const { return FStyle; }
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t pixels);

    virtual bool CanSelectItem(int32_t index) const;
    virtual void Click();

    void *FNoData = nullptr;
    bool FRightClickSelect = false;

    TNotifyEvent OnChanged;
    TNotifyEvent OnSelected;
    TNotifyEvent OnAutoSelect;
    TBeforeDrawItem OnBeforeDrawItem;
    TPrepareDrawItem OnPrepareDrawItem;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    TItemCanvas &Canvas() { return FCanvas; }

    virtual void
    DrawItem(QPainter &painter, int32_t index, const QRect &rect, TOwnerDrawState state);
    int32_t MeasureItem(int32_t index);
    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class TQuiet;
    void Changed();
    void Selected();
    void OnSelectionChange();
    void ApplySelectionMode();
    int32_t IndexOfData(const void *data) const;

    int32_t FAutoSelectIdx = -1;
    bool FAutoSelect = false;
    bool FHotLight = false;
    int32_t FHotLightIdx = -1;
    int32_t FDividerIndex = -1;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    TListBoxStyle FStyle = lbOwnerDrawFixed;
    int32_t FItemHeight = 16;
    int32_t FQuiet = 0;
    bool FLeftPressed = false;
    TItemCanvas FCanvas;
};

// Lists the printer's papers in the combo box, whose value becomes the paper code unless its
// value handlers are set already.
void FillPaperSizes(TPrinter &printer, TDataComboBox &comboBox, bool nurDINFormate);

} // namespace opv

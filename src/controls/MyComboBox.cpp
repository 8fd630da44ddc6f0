#include "controls/MyComboBox.h"

#include "base/Basics.h"
#include "base/ObjPool.h"
#include "base/SortList.h"
#include "graphics/OrvPrinters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>
#include <vector>

namespace opv {

namespace {

const QColor DividerColor(0x80, 0x80, 0x80);

quintptr ToRoleValue(const void *data)
{
    return reinterpret_cast<quintptr>(data);
}

void *FromRoleValue(const QVariant &value)
{
    return reinterpret_cast<void *>(value.value<quintptr>());
}

// Integer values travel in the data slot sign-extended, so that a negative value reads back
// unchanged through the low 32 bits.
void *ValueToData(int32_t value)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(value));
}

int32_t DataToValue(const void *data)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}

TOwnerDrawState StateOf(const QStyleOptionViewItem &option)
{
    TOwnerDrawState state;
    if (option.state & QStyle::State_Selected)
        state.Include(odSelected);
    if (option.state & QStyle::State_HasFocus)
        state.Include(odFocused);
    if (!(option.state & QStyle::State_Enabled)) {
        state.Include(odDisabled);
        state.Include(odGrayed);
    }
    return state;
}

// Hands the painting of each entry to its control's DrawItem, as owner drawing does.
template<class Control> class TOwnerDrawDelegate : public QStyledItemDelegate
{
public:
    explicit TOwnerDrawDelegate(Control &control)
        : QStyledItemDelegate(&control)
        , FControl(control)
    {
    }

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        FControl.DrawItem(*painter, index.row(), option.rect, StateOf(option));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(option.rect.width() > 0 ? option.rect.width() : 1,
                     FControl.MeasureItem(index.row()));
    }

private:
    Control &FControl;
};

int CompareTexts(const QString &a, const QString &b)
{
    const QLocale locale;
    return QString::localeAwareCompare(locale.toLower(a), locale.toLower(b));
}

} // namespace

// ---------------------------------------------------------------------------------------------

TMyComboBoxStrings::TMyComboBoxStrings(QComboBox &comboBox)
    : FComboBox(comboBox)
{
}

int32_t TMyComboBoxStrings::Count() const
{
    return FComboBox.count();
}

QString TMyComboBoxStrings::Get(int32_t index) const
{
    return FComboBox.itemText(index);
}

void *TMyComboBoxStrings::GetObject(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw EListError(
            QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
    return FromRoleValue(FComboBox.itemData(index, Qt::UserRole));
}

void TMyComboBoxStrings::Put(int32_t index, const QString &text)
{
    if (index < 0 || index >= Count())
        throw EListError(
            QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
    const int32_t itemIndex = FComboBox.currentIndex();
    FComboBox.setItemText(index, text);
    FComboBox.setCurrentIndex(itemIndex);
}

void TMyComboBoxStrings::PutObject(int32_t index, void *object)
{
    if (index < 0 || index >= Count())
        throw EListError(
            QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
    FComboBox.setItemData(index, QVariant::fromValue(ToRoleValue(object)), Qt::UserRole);
}

int32_t TMyComboBoxStrings::Add(const QString &text)
{
    return AddObject(text, nullptr);
}

int32_t TMyComboBoxStrings::AddObject(const QString &text, void *object)
{
    const int32_t index = FSorted ? SortedPosition(text) : Count();
    InsertObject(index, text, object);
    return index;
}

void TMyComboBoxStrings::Insert(int32_t index, const QString &text)
{
    InsertObject(index, text, nullptr);
}

void TMyComboBoxStrings::InsertObject(int32_t index, const QString &text, void *object)
{
    // The combo window silently drops entries beyond its maximum; the caller must learn of it.
    if (index < 0 || index > Count() || Count() >= FComboBox.maxCount())
        throw EOutOfResources(QStringLiteral("Zeile kann nicht eingefügt werden"));
    // The combo window never selects an entry by itself when one is added.
    const int32_t itemIndex = FComboBox.currentIndex();
    const QSignalBlocker blocker(FComboBox);
    FComboBox.insertItem(index, text, QVariant::fromValue(ToRoleValue(object)));
    if (itemIndex < 0 && FComboBox.currentIndex() >= 0)
        FComboBox.setCurrentIndex(-1);
}

void TMyComboBoxStrings::Delete(int32_t index)
{
    if (index < 0 || index >= Count())
        throw EListError(
            QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
    FComboBox.removeItem(index);
}

void TMyComboBoxStrings::Clear()
{
    FComboBox.clear();
}

int32_t TMyComboBoxStrings::IndexOf(const QString &text) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (Get(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int32_t TMyComboBoxStrings::IndexOfObject(const void *object) const
{
    const quintptr wanted = ToRoleValue(object);
    for (int32_t i = 0; i < Count(); ++i)
        if (FComboBox.itemData(i, Qt::UserRole).value<quintptr>() == wanted)
            return i;
    return -1;
}

void TMyComboBoxStrings::Assign(const TStrings &strings)
{
    Clear();
    for (int32_t i = 0; i < strings.Count(); ++i)
        AddObject(strings.Strings(i), strings.Objects(i));
}

int32_t TMyComboBoxStrings::SortedPosition(const QString &text) const
{
    int32_t low = 0;
    int32_t high = Count();
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (CompareTexts(Get(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// ---------------------------------------------------------------------------------------------

TMyComboBox::TMyComboBox(QWidget *parent)
    : QComboBox(parent)
    , FItems(*this)
{
    setItemDelegate(new TOwnerDrawDelegate<TMyComboBox>(*this));
    connect(this, &QComboBox::activated, this, [this](int) { Select(); });
}

TMyComboBox::~TMyComboBox() = default;

QString TMyComboBox::Text() const
{
    // With an edit field the field is the text: what the user typed counts even while an entry
    // is still marked.
    if (isEditable())
        return lineEdit()->text();
    const int32_t index = currentIndex();
    return index >= 0 ? itemText(index) : QString();
}

void TMyComboBox::SetText(const QString &text)
{
    const int32_t index = FItems.IndexOf(text);
    if (!isEditable() || index >= 0) {
        setCurrentIndex(index);
        return;
    }
    setCurrentIndex(-1);
    lineEdit()->setText(text);
}

void TMyComboBox::SetStyle(TComboBoxStyle style)
{
    FStyle = style;
    const bool editable = style == csDropDown || style == csSimple;
    if (editable != isEditable()) {
        setEditable(editable);
        if (editable)
            connect(lineEdit(), &QLineEdit::textEdited, this,
                    [this](const QString &) { Change(); });
    }
    update();
}

void TMyComboBox::SetItemHeight(int32_t pixels)
{
    FItemHeight = ScaleToScreen(pixels);
    if (view())
        view()->doItemsLayout();
    updateGeometry();
    update();
}

int32_t TMyComboBox::MaxLength() const
{
    return isEditable() ? lineEdit()->maxLength() : 0;
}

void TMyComboBox::SetMaxLength(int32_t length)
{
    if (isEditable())
        lineEdit()->setMaxLength(length > 0 ? length : 32767);
}

void TMyComboBox::SetSorted(bool sorted)
{
    if (sorted == FItems.FSorted)
        return;
    FItems.FSorted = sorted;
    if (!sorted)
        return;
    std::vector<std::pair<QString, void *>> entries;
    for (int32_t i = 0; i < FItems.Count(); ++i)
        entries.emplace_back(FItems.Get(i), FItems.GetObject(i));
    void *selected = currentIndex() >= 0 ? FItems.GetObject(currentIndex()) : nullptr;
    const QString selectedText = currentIndex() >= 0 ? FItems.Get(currentIndex()) : QString();
    const bool hadSelection = currentIndex() >= 0;
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return CompareTexts(a.first, b.first) < 0;
    });
    const QSignalBlocker blocker(this);
    clear();
    int32_t newIndex = -1;
    for (const auto &[text, object] : entries) {
        const int32_t index = FItems.Count();
        FItems.InsertObject(index, text, object);
        if (hadSelection && newIndex < 0 && object == selected && text == selectedText)
            newIndex = index;
    }
    setCurrentIndex(newIndex);
}

void TMyComboBox::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    update();
}

void TMyComboBox::showPopup()
{
    if (OnDropDown)
        OnDropDown(this);
    QComboBox::showPopup();
    // Like the platform's list, the drop-down never gets narrower than the control.
    if (QWidget *popup = view()->window(); popup && popup != window()) {
        const int32_t width = std::max(FDropDownWidth > 0 ? FDropDownWidth : 0, this->width());
        popup->resize(width, popup->height());
    }
}

void TMyComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (OnCloseUp)
        OnCloseUp(this);
}

void TMyComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->text().isEmpty() || !event->text().at(0).isPrint()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Handlers of changes caused by this key ask KeyPressed while it is being processed.
    const bool wasPressed = std::exchange(FKeyPressed, true);
    try {
        if (FAutoDropDown && !view()->isVisible())
            showPopup();
        if (FAutoComplete && !isEditable())
            AutoCompleteKey(event->text());
        else
            QComboBox::keyPressEvent(event);
    } catch (...) {
        FKeyPressed = wasPressed;
        throw;
    }
    FKeyPressed = wasPressed;
}

void TMyComboBox::AutoCompleteKey(const QString &text)
{
    // Keys typed within the delay extend the search text, so that "bo" finds "Bogen" after
    // "Beta"; a later key starts a new search.
    if (!FAutoCompleteTimer.isValid() || FAutoCompleteTimer.elapsed() > AutoCompleteDelayMs)
        FAutoCompleteText.clear();
    FAutoCompleteTimer.start();
    FAutoCompleteText += text;
    int32_t index = -1;
    for (int32_t i = 0; i < count() && index < 0; ++i)
        if (itemText(i).startsWith(FAutoCompleteText, Qt::CaseInsensitive))
            index = i;
    if (index < 0 || index == currentIndex())
        return;
    setCurrentIndex(index);
    Select();
}

void TMyComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TMyComboBox::Select()
{
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TMyComboBox::paintEvent(QPaintEvent *event)
{
    if (!OwnerDrawn()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state {odComboBoxEdit};
    if (hasFocus())
        state.Include(odFocused);
    if (!isEnabled()) {
        state.Include(odDisabled);
        state.Include(odGrayed);
    }
    painter.save();
    painter.setClipRect(field);
    DrawItem(painter, currentIndex(), field, state);
    painter.restore();
}

void TMyComboBox::DrawItem(QPainter &painter,
                           int32_t index,
                           const QRect &rect,
                           TOwnerDrawState state)
{
    const bool selected = state.Contains(odSelected);
    FCanvas.Painter = &painter;
    FCanvas.Font = font();
    FCanvas.FontColor = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
    FCanvas.Brush = palette().brush(selected ? QPalette::Highlight : QPalette::Base);
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
    } else {
        painter.fillRect(rect, FCanvas.Brush);
        if (index >= 0 && index < count()) {
            painter.setFont(FCanvas.Font);
            painter.setPen(isEnabled() ? FCanvas.FontColor
                                       : palette().color(QPalette::Disabled, QPalette::Text));
            painter.drawText(rect.adjusted(2, 0, -2, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             itemText(index));
        }
    }
    FCanvas.Painter = nullptr;
}

int32_t TMyComboBox::MeasureItem(int32_t index)
{
    int32_t height = FItemHeight;
    if (FStyle == csOwnerDrawVariable && OnMeasureItem)
        OnMeasureItem(this, index, height);
    return height;
}

// ---------------------------------------------------------------------------------------------

TDataComboBox::TDataComboBox(QWidget *parent)
    : TMyComboBox(parent)
{
    SetStyle(csOwnerDrawFixed);
}

void *TDataComboBox::Data() const
{
    const int32_t index = currentIndex();
    return index < 0 ? FNoData : Items().GetObject(index);
}

void TDataComboBox::SetData(void *data)
{
    int32_t index = Items().IndexOfObject(data);
    if (index < 0 && FNoData)
        index = Items().IndexOfObject(FNoData);
    setCurrentIndex(index);
    update();
}

int32_t TDataComboBox::Value() const
{
    if (!OnGetValue)
        return DataToValue(Data());
    void *data = Data();
    if (!data)
        data = FNoData;
    if (!data)
        return 0;
    int32_t value = 0;
    OnGetValue(const_cast<TDataComboBox *>(this), data, value);
    return value;
}

void TDataComboBox::SetValue(int32_t value)
{
    if (!OnSetValue) {
        SetData(ValueToData(value));
        return;
    }
    bool match = false;
    for (int32_t i = 0; i < Items().Count(); ++i) {
        void *data = Items().GetObject(i);
        if (!data)
            continue;
        OnSetValue(this, data, value, match);
        if (match) {
            setCurrentIndex(i);
            return;
        }
    }
}

int32_t TDataComboBox::GetValues(int32_t index) const
{
    if (index < 0 || index >= Items().Count())
        return -1;
    return DataToValue(Items().GetObject(index));
}

void TDataComboBox::SetValues(int32_t index, int32_t value)
{
    if (index >= 0 && index < Items().Count())
        Items().PutObject(index, ValueToData(value));
}

void TDataComboBox::DeleteItem(const void *item)
{
    const int32_t index = Items().IndexOfObject(item);
    if (index >= 0)
        Items().Delete(index);
}

void TDataComboBox::FillStrings(const TSortListBase &list, void *selItem, void *emptyItem)
{
    if (!selItem)
        selItem = Data();
    TStrings strings;
    list.FillStrings(strings, emptyItem, true);
    AssignFilled(strings, selItem);
}

void TDataComboBox::FillStrings(const TObjPoolBase &list, void *selItem, void *emptyItem)
{
    if (!selItem)
        selItem = Data();
    TStrings strings;
    list.FillStrings(strings, emptyItem, true);
    AssignFilled(strings, selItem);
}

void TDataComboBox::AssignFilled(const TStrings &strings, void *selItem)
{
    {
        // Refilling is no choice of the user's.
        const QSignalBlocker blocker(this);
        Items().Assign(strings);
    }
    SetData(selItem);
}

// ---------------------------------------------------------------------------------------------

// Selection changes made by the control's own code are no user change: the window reported
// only the user's.
class TMyListBox::TQuiet
{
public:
    explicit TQuiet(TMyListBox &listBox)
        : FListBox(listBox)
    {
        ++FListBox.FQuiet;
    }
    ~TQuiet() { --FListBox.FQuiet; }
    TQuiet(const TQuiet &) = delete;
    TQuiet &operator=(const TQuiet &) = delete;

private:
    TMyListBox &FListBox;
};

TMyListBox::TMyListBox(QWidget *parent)
    : QListWidget(parent)
{
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);
    setItemDelegate(new TOwnerDrawDelegate<TMyListBox>(*this));
    setUniformItemSizes(true);
    setMouseTracking(true);
    ApplySelectionMode();
    connect(this, &QListWidget::itemSelectionChanged, this, &TMyListBox::OnSelectionChange);
}

TMyListBox::~TMyListBox() = default;

int32_t TMyListBox::AddItem(const QString &text, void *data)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, QVariant::fromValue(ToRoleValue(data)));
    addItem(item);
    return count() - 1;
}

QString TMyListBox::ItemText(int32_t index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

void *TMyListBox::ItemData(int32_t index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? FromRoleValue(entry->data(Qt::UserRole)) : nullptr;
}

int32_t TMyListBox::ItemIndex() const
{
    if (FMultiSelect)
        return currentRow();
    const QListWidgetItem *entry = currentItem();
    return entry && entry->isSelected() ? currentRow() : -1;
}

void TMyListBox::SetItemIndex(int32_t index)
{
    if (index >= count())
        index = -1;
    const int32_t old = ItemIndex();
    {
        const TQuiet quiet(*this);
        const QModelIndex modelIndex = index >= 0 ? model()->index(index, 0) : QModelIndex();
        if (FMultiSelect) {
            // With several selected entries the index is only the focused one.
            selectionModel()->setCurrentIndex(modelIndex, QItemSelectionModel::NoUpdate);
        } else if (index < 0) {
            clearSelection();
            selectionModel()->setCurrentIndex(modelIndex, QItemSelectionModel::NoUpdate);
        } else {
            selectionModel()->setCurrentIndex(modelIndex, QItemSelectionModel::ClearAndSelect);
        }
    }
    if (ItemIndex() != old)
        Changed();
}

int32_t TMyListBox::IndexOfData(const void *data) const
{
    for (int32_t i = 0; i < count(); ++i)
        if (ItemData(i) == data)
            return i;
    return -1;
}

void *TMyListBox::Data() const
{
    const int32_t index = ItemIndex();
    return index < 0 ? FNoData : ItemData(index);
}

void TMyListBox::SetData(void *data)
{
    int32_t index = IndexOfData(data);
    if (index < 0 && FNoData)
        index = IndexOfData(FNoData);
    SetItemIndex(index);
    if (FMultiSelect && index >= 0) {
        const TQuiet quiet(*this);
        item(index)->setSelected(true);
    }
}

int32_t TMyListBox::Value() const
{
    return DataToValue(Data());
}

void TMyListBox::SetValue(int32_t value)
{
    SetData(ValueToData(value));
}

int32_t TMyListBox::GetValues(int32_t index) const
{
    if (index < 0 || index >= count())
        return -1;
    return DataToValue(ItemData(index));
}

void TMyListBox::SetValues(int32_t index, int32_t value)
{
    if (index >= 0 && index < count())
        item(index)->setData(Qt::UserRole, QVariant::fromValue(ToRoleValue(ValueToData(value))));
}

QString TMyListBox::Text() const
{
    const int32_t index = ItemIndex();
    return index >= 0 ? ItemText(index) : QString();
}

void TMyListBox::SetText(const QString &text)
{
    int32_t index = -1;
    if (!text.isEmpty())
        for (int32_t i = 0; i < count() && index < 0; ++i)
            if (ItemText(i).compare(text, Qt::CaseInsensitive) == 0)
                index = i;
    SetItemIndex(index);
}

int32_t TMyListBox::MatchIndex(const QString &matchText) const
{
    const QLocale locale;
    const QString wanted = locale.toLower(matchText);
    for (int32_t i = 0; i < count(); ++i)
        if (locale.toLower(ItemText(i).left(matchText.size())) == wanted)
            return i;
    for (int32_t i = 0; i < count(); ++i)
        if (locale.toLower(ItemText(i)).contains(wanted))
            return i;
    return -1;
}

void TMyListBox::SetAutoSelect(bool value)
{
    FAutoSelect = value;
    if (value) {
        FHotLight = false;
        SetMultiSelect(true);
    }
}

void TMyListBox::SetAutoSelectIndex(int32_t index)
{
    index = std::max(index, 0);
    if (index == FAutoSelectIdx)
        return;
    FAutoSelectIdx = index;
    {
        const TQuiet quiet(*this);
        for (int32_t i = 0; i < count(); ++i)
            item(i)->setSelected(i <= index);
    }
    if (OnAutoSelect)
        OnAutoSelect(this);
    SetItemIndex(-1);
}

void TMyListBox::SetHotLight(bool value)
{
    FHotLight = value;
    if (value)
        FAutoSelect = false;
}

void TMyListBox::SetDividerIndex(int32_t index)
{
    FDividerIndex = index;
    viewport()->update();
}

void TMyListBox::SetMultiSelect(bool value)
{
    FMultiSelect = value;
    ApplySelectionMode();
}

void TMyListBox::SetExtendedSelect(bool value)
{
    FExtendedSelect = value;
    ApplySelectionMode();
}

void TMyListBox::ApplySelectionMode()
{
    const TQuiet quiet(*this);
    if (!FMultiSelect)
        setSelectionMode(QAbstractItemView::SingleSelection);
    else
        setSelectionMode(FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::MultiSelection);
}

void TMyListBox::SetVariableHeights(bool value)
{
    FStyle = value ? lbOwnerDrawVariable : lbOwnerDrawFixed;
    setUniformItemSizes(!value);
    doItemsLayout();
}

void TMyListBox::SetItemHeight(int32_t pixels)
{
    FItemHeight = ScaleToScreen(pixels);
    doItemsLayout();
}

bool TMyListBox::CanSelectItem(int32_t /*index*/) const
{
    return true;
}

void TMyListBox::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

void TMyListBox::OnSelectionChange()
{
    if (FQuiet == 0)
        Changed();
}

void TMyListBox::Click()
{
    Selected();
}

void TMyListBox::Selected()
{
    if (OnSelected)
        OnSelected(this);
    // A handler may have closed the popup that holds the list: no entry stays hot behind it.
    for (const QWidget *parent = parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->isVisible()) {
            FHotLightIdx = -1;
            break;
        }
}

void TMyListBox::keyboardSearch(const QString & /*search*/)
{
    // Typing does not jump through the entries; the dialogs do their own matching.
}

void TMyListBox::keyPressEvent(QKeyEvent *event)
{
    QListWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Selected();
}

void TMyListBox::keyReleaseEvent(QKeyEvent *event)
{
    QListWidget::keyReleaseEvent(event);
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!event->isAutoRepeat())
            Selected();
        break;
    default:
        break;
    }
}

void TMyListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    if (event->button() != Qt::RightButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    if (FRightClickSelect) {
        const int32_t index = indexAt(event->position().toPoint()).row();
        if (index >= 0 && CanSelectItem(index)) {
            if (!FMultiSelect) {
                SetItemIndex(index);
            } else if (!item(index)->isSelected()) {
                const TQuiet quiet(*this);
                clearSelection();
                item(index)->setSelected(true);
            }
            Click();
        }
    }
    // The right button never selects by itself, unlike the item views' own handling.
    event->accept();
}

void TMyListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = event->button() == Qt::LeftButton && FLeftPressed;
    if (event->button() == Qt::LeftButton)
        FLeftPressed = false;
    QListWidget::mouseReleaseEvent(event);
    if (clicked && viewport()->rect().contains(event->position().toPoint()))
        Click();
}

void TMyListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!FHotLight && !FAutoSelect) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!viewport()->rect().contains(point)) {
        if (QWidget::mouseGrabber() == viewport())
            viewport()->releaseMouse();
        FHotLightIdx = -1;
        viewport()->update();
        return;
    }
    // Holding the mouse lets the control learn when the pointer leaves, to drop the hot entry.
    if (viewport()->isVisible() && QWidget::mouseGrabber() != viewport())
        viewport()->grabMouse();
    const int32_t index = indexAt(point).row();
    if (CanSelectItem(index)) {
        if (FHotLight && index != FHotLightIdx) {
            FHotLightIdx = index;
            viewport()->update();
        }
        if (FAutoSelect)
            SetAutoSelectIndex(index);
    }
    QListWidget::mouseMoveEvent(event);
}

void TMyListBox::hideEvent(QHideEvent *event)
{
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    QListWidget::hideEvent(event);
}

void TMyListBox::DrawItem(QPainter &painter,
                          int32_t index,
                          const QRect &rect,
                          TOwnerDrawState state)
{
    const bool selected = state.Contains(odSelected);
    FCanvas.Painter = &painter;
    FCanvas.Font = font();
    FCanvas.FontColor = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
    FCanvas.Brush = palette().brush(selected ? QPalette::Highlight : QPalette::Base);
    if (FHotLight && index == FHotLightIdx) {
        FCanvas.Font.setUnderline(true);
        if (!selected)
            FCanvas.FontColor = palette().color(QPalette::Link);
        state.Include(odHotLight);
    }
    if (OnBeforeDrawItem)
        OnBeforeDrawItem(this, index);
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
    } else {
        const TItemCanvas saved = FCanvas;
        if (OnPrepareDrawItem)
            OnPrepareDrawItem(this, index);
        painter.fillRect(rect, FCanvas.Brush);
        if (index >= 0 && index < count()) {
            const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
            const QRect textRect
                = rightToLeft ? rect.adjusted(0, 0, -2, 0) : rect.adjusted(2, 0, 0, 0);
            painter.setFont(FCanvas.Font);
            painter.setPen(FCanvas.FontColor);
            const QString text = QFontMetrics(FCanvas.Font)
                                     .elidedText(ItemText(index), Qt::ElideRight, textRect.width());
            painter.drawText(textRect,
                             (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter
                                 | Qt::TextSingleLine,
                             text);
        }
        FCanvas.Font = saved.Font;
        FCanvas.FontColor = saved.FontColor;
        FCanvas.Brush = saved.Brush;
    }
    if (index == FDividerIndex && index < count() - 1)
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), DividerColor);
    if (index == FDividerIndex + 1 && index > 0)
        painter.fillRect(QRect(rect.left(), rect.top() + 1, rect.width(), 1), DividerColor);
    FCanvas.Painter = nullptr;
}

int32_t TMyListBox::MeasureItem(int32_t index)
{
    int32_t height = FItemHeight;
    if (FStyle == lbOwnerDrawVariable && OnMeasureItem)
        OnMeasureItem(this, index, height);
    return height;
}

// ---------------------------------------------------------------------------------------------

void FillPaperSizes(TPrinter &printer, TDataComboBox &comboBox, bool nurDINFormate)
{
    // The value of a paper box is the paper code, so that forms store the code, not the entry.
    if (!comboBox.OnGetValue)
        comboBox.OnGetValue = [](QWidget *, void *data, int32_t &value) {
            value = data ? static_cast<const TPaperSize *>(data)->psPaperSize : 0;
        };
    if (!comboBox.OnSetValue)
        comboBox.OnSetValue = [](QWidget *, void *data, int32_t value, bool &match) {
            match = data && static_cast<const TPaperSize *>(data)->psPaperSize == value;
        };
    TStrings strings;
    printer.FillPaperSizes(strings, nurDINFormate);
    comboBox.Items().Assign(strings);
}

} // namespace opv

#include "controls/MyTabCtrls.h"

#include "controls/OrvPanel.h"
#include "controls/VisualStyles.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

namespace opv {

namespace {

// Room for the check box in front of a tab's caption.
const QString CheckRoom = QStringLiteral("     ");

} // namespace

// --- TOrvTabBar ---

TOrvTabBar::TOrvTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setMouseTracking(true);
}

int32_t TOrvTabBar::LeftTab() const
{
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).left() >= 0)
            return i;
    return -1;
}

QRect TOrvTabBar::TextRect(int32_t tabIndex) const
{
    const QRect tab = tabRect(tabIndex);
    const int textWidth = fontMetrics().horizontalAdvance(tabText(tabIndex));
    QRect text(tab.left() + 2, tab.top(), textWidth, tab.height());
    if (text.right() > tab.right() - 2)
        text.setRight(tab.right() - 2);
    else
        text.moveLeft(tab.left() + (tab.width() - textWidth) / 2);
    return text;
}

TRect TOrvTabBar::CalcCheckBoxRect(int32_t tabIndex) const
{
    const QRect text = TextRect(tabIndex);
    if (text.left() < 0)
        return TRect();
    return Bounds(text.left() - 3, text.top() + (text.height() - 14) / 2, 14, 14);
}

int32_t TOrvTabBar::CheckBoxAt(const QPoint &point) const
{
    if (!CheckState)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (CalcCheckBoxRect(i).ToQRect().contains(point))
            return i;
    return -1;
}

void TOrvTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const int active = currentIndex();
    auto drawTab = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        QRect tab = option.rect;
        if (tab.left() < 0 && index != active)
            return;
        if (index == active)
            tab.adjust(0, -2, 0, 2);
        QFont tabFont = font();
        if (OnGetTabFont)
            OnGetTabFont(this, index, tabFont);
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        if (index == active) {
            QLinearGradient shade(tab.topLeft(), tab.bottomLeft());
            shade.setColorAt(0, Qt::white);
            shade.setColorAt(1, palette().color(QPalette::Window));
            painter.fillRect(
                QRect(tab.left() + 2, tab.top() + 2, tab.width() - 4, tab.height() - 2), shade);
        }
        if (OnBeforeDrawTab)
            OnBeforeDrawTab(this, index, TRect::FromQRect(tab), index == active);
        painter.setFont(tabFont);
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : SysColor(clGrayText));
        QRect text = TextRect(index);
        if (index == active)
            text.translate(0, -1);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(tabText(index), Qt::ElideRight, text.width()));
        if (!CheckState)
            return;
        const TRect box = CalcCheckBoxRect(index);
        if (CheckBoxPlaced)
            CheckBoxPlaced(index, box);
        if (box.IsEmpty())
            return;
        QStyleOptionButton check;
        check.initFrom(this);
        check.rect = box.ToQRect();
        const TCheckBoxState state = CheckState(index);
        check.state = QStyle::State_None;
        if (isEnabled())
            check.state |= QStyle::State_Enabled;
        check.state |= state == cbChecked ? QStyle::State_On
            : state == cbGrayed           ? QStyle::State_NoChange
                                          : QStyle::State_Off;
        if (FPressed == index)
            check.state |= QStyle::State_Sunken;
        if (FHotIndex == index)
            check.state |= QStyle::State_MouseOver;
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, check);
    };
    for (int i = 0; i < count(); ++i)
        if (i != active)
            drawTab(i);
    if (active >= 0)
        drawTab(active);
}

void TOrvTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        FPressed = CheckBoxAt(event->position().toPoint());
        if (FPressed >= 0) {
            // The tab does not switch for a click on its check box.
            update();
            event->accept();
            return;
        }
    }
    QTabBar::mousePressEvent(event);
}

void TOrvTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && CheckState) {
        const bool wasPressed = FPressed >= 0;
        FPressed = -1;
        const int32_t index = CheckBoxAt(event->position().toPoint());
        if (index >= 0 && CheckBoxClicked)
            CheckBoxClicked(index);
        if (wasPressed || index >= 0) {
            update();
            event->accept();
            return;
        }
    }
    QTabBar::mouseReleaseEvent(event);
}

void TOrvTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    const int32_t hot = CheckBoxAt(event->position().toPoint());
    if (hot != FHotIndex) {
        FHotIndex = hot;
        update();
    }
}

void TOrvTabBar::leaveEvent(QEvent *event)
{
    QTabBar::leaveEvent(event);
    if (FHotIndex != -1) {
        FHotIndex = -1;
        update();
    }
}

bool TOrvTabBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && OnGetTabHint) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = tabAt(help->pos());
        QString hint;
        if (index >= 0)
            OnGetTabHint(this, index, hint);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this, tabRect(index));
        return true;
    }
    return QTabBar::event(event);
}

// --- TMyTabSheet ---

TMyTabSheet::TMyTabSheet(QWidget *parent)
    : QWidget(parent)
{
}

TMyPageControl *TMyTabSheet::PageControl() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto *control = qobject_cast<TMyPageControl *>(widget))
            return control;
    return nullptr;
}

void TMyTabSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

// --- TMyPageControl ---

TMyPageControl::TMyPageControl(QWidget *parent)
    : QTabWidget(parent)
    , FBar(new TOrvTabBar(this))
{
    FBar->setObjectName(QStringLiteral("TabRow"));
    setTabBar(FBar);
}

int32_t TMyPageControl::AddSheet(TMyTabSheet *sheet, const QString &caption)
{
    sheet->Caption = caption;
    return addTab(sheet, caption);
}

TMyTabSheet *TMyPageControl::ActivePage() const
{
    return qobject_cast<TMyTabSheet *>(currentWidget());
}

void TMyPageControl::SetShowBorder(bool value)
{
    FShowBorder = value;
    setDocumentMode(!value);
}

// --- TCheckTabSheet ---

TCheckTabSheet::TCheckTabSheet(QWidget *parent)
    : TMyTabSheet(parent)
{
}

void TCheckTabSheet::SetAutoEnable(bool value)
{
    if (value == FAutoEnable)
        return;
    FAutoEnable = value;
    if (value)
        UpdateCheckedChildren();
}

void TCheckTabSheet::SetCheckBoxState(TCheckBoxState value)
{
    if (value == FCheckBoxState)
        return;
    FCheckBoxState = value;
    if (FAutoEnable)
        UpdateCheckedChildren();
    if (PageControl())
        PageControl()->TabRow()->update();
}

void TCheckTabSheet::ToggleClickCheck()
{
    switch (FCheckBoxState) {
    case cbUnchecked:
        FCheckBoxState = AllowGrayed ? cbGrayed : cbChecked;
        break;
    case cbChecked:
        FCheckBoxState = cbUnchecked;
        break;
    case cbGrayed:
        FCheckBoxState = cbChecked;
        break;
    }
    if (FAutoEnable)
        UpdateCheckedChildren();
    if (PageControl())
        PageControl()->TabRow()->update();
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckTabSheet::UpdateCheckedChildren()
{
    const bool flag = isEnabled() && Checked();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        EnableChildren(child, flag);
        SetControlEnabled(child, flag);
    }
    update();
}

// --- TCheckPageControl ---

TCheckPageControl::TCheckPageControl(QWidget *parent)
    : TMyPageControl(parent)
{
    FBar->CheckState = [this](int32_t tab) {
        TCheckTabSheet *sheet = GetTabSheet(tab);
        return sheet ? sheet->CheckBoxState() : cbUnchecked;
    };
    FBar->CheckBoxPlaced = [this](int32_t tab, const TRect &rect) {
        if (TCheckTabSheet *sheet = GetTabSheet(tab))
            sheet->SetCheckBoxRect(rect);
    };
    FBar->CheckBoxClicked = [this](int32_t tab) {
        if (TCheckTabSheet *sheet = GetTabSheet(tab))
            sheet->ToggleClickCheck();
    };
}

int32_t TCheckPageControl::AddSheet(TMyTabSheet *sheet, const QString &caption)
{
    sheet->Caption = caption;
    const int32_t index = addTab(sheet, CheckRoom + caption.trimmed());
    if (auto *check = qobject_cast<TCheckTabSheet *>(sheet))
        check->UpdateCheckedChildren();
    return index;
}

int32_t TCheckPageControl::VisibleTabToPage(int32_t tabIndex) const
{
    int32_t visible = -1;
    for (int page = 0; page < count(); ++page) {
        if (!isTabVisible(page))
            continue;
        if (++visible == tabIndex)
            return page;
    }
    return -1;
}

TCheckTabSheet *TCheckPageControl::GetTabSheet(int32_t tabIndex) const
{
    // The tab row counts hidden tabs too: its index is the page's.
    return qobject_cast<TCheckTabSheet *>(widget(tabIndex));
}

} // namespace opv

/*
 * Shows a scrollable list of equally high rows built from template children. TPanels keeps the row
 * count, the selected row, a pointer for each row and the first shown row, FTopPanel, which the
 * scroll bar's handler sets and SetCount resets. A TMultiLabel stays hidden and holds the row
 * values that paintEvent draws through PaintRow, while a TMultiSpeedBtn template makes real button
 * copies for the rows on screen. TPanels::SetCount keeps the row lists of the templates in step
 * with its own. After a scroll, a new size or a new selection, RefreshTemplates lays out the
 * copies again.
 */
#include "controls/Panels.h"

#include "controls/ScrollBar95.h"
#include "controls/VisualStyles.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

namespace opv {

namespace {

// How far a layout moves text of the given height down inside a label of labelHeight.
int32_t PanelsLayoutOffset(TTextLayout layout, int32_t labelHeight, int32_t textHeight)
{
    // For a label 30 high and text 16 high the centre gives 7 and the bottom 14. Text higher than
    // the label gives a negative offset, so it starts above the label's top.
    switch (layout) {
    case tlCenter:
        return (labelHeight - textHeight) / 2;
    case tlBottom:
        return labelHeight - textHeight;
    case tlTop:
        break;
    }
    return 0;
}

} // namespace

// The point is the top left of the text, not its baseline. A stop of zero or more is where the
// part begins, and a negative one is where it ends: with x 5, stop -80 and a part 30 wide, drawing
// starts at 5 + 80 - 30 = 55 and ends at 85. The first part has no stop, and parts beyond the last
// stop follow straight after the one before.
void DrawTabbedText(QPainter &painter,
                    const QPoint &at,
                    const QString &text,
                    const std::vector<int32_t> &tabPositions)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int32_t baseline = at.y() + metrics.ascent();
    const QStringList parts = text.split(QLatin1Char('\t'));
    int32_t x = at.x();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int32_t width = metrics.horizontalAdvance(parts[i]);
        if (i > 0 && size_t(i - 1) < tabPositions.size()) {
            const int32_t stop = tabPositions[size_t(i - 1)];
            x = stop >= 0 ? at.x() + stop : at.x() - stop - width;
        }
        painter.drawText(QPoint(x, baseline), parts[i]);
        x += width;
    }
}

// --- TTabbedLabel ---

TTabbedLabel::TTabbedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Accelerator characters are shown as they are.
    setTextFormat(Qt::PlainText);
}

void TTabbedLabel::SetTabStops(const QString &value)
{
    if (value == FTabStops)
        return;
    std::vector<int32_t> taken;
    int32_t position = 1;
    int32_t last = 0;
    for (;;) {
        // Zero is also the default value, so the end of the text and a written zero both stop the
        // loop.
        const int32_t stop = NextIntToken(value, position, 0);
        if (stop == 0)
            break;
        // Stops have to grow in distance whatever their sign: 50, 30, -80 keeps 50 and -80, and
        // the stored text becomes "50;-80;". The check at the top compares with this stored form.
        if (std::abs(stop) > std::abs(last)) {
            taken.push_back(stop);
            last = stop;
        }
    }
    QString stored;
    for (const int32_t stop : taken)
        stored += QString::number(stop) + QLatin1Char(';');
    FTabStops = stored;
    FTabPos = std::move(taken);
    if (!FTabPos.empty()) {
        // Tab stops and automatic size exclude each other; SetAutoSize(true) in turn drops the
        // stops.
        FAutoSize = false;
        update();
    }
}

void TTabbedLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    if (value) {
        FTabPos.clear();
        FTabStops.clear();
        adjustSize();
    }
}

void TTabbedLabel::paintEvent(QPaintEvent *event)
{
    // Without tab stops QLabel does the painting. The rest of this method replaces it, because the
    // columns are placed by DrawTabbedText.
    if (FTabPos.empty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (!Transparent)
        painter.fillRect(rect(),
                         Color.isValid() && Color.alpha() > 0 ? Color
                                                              : palette().color(backgroundRole()));
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int32_t dy = PanelsLayoutOffset(Layout, height(), painter.fontMetrics().height());
    DrawTabbedText(painter, QPoint(0, dy), text(), FTabPos);
}

// --- TMultiLabelInfo / TMultiLabel ---

TMultiLabelInfo::TMultiLabelInfo(
    const QString &Caption, bool Enabled, const QFont &Font, TTextLayout Layout, bool Visible)
    : FCaption(Caption)
    , FEnabled(Enabled)
    , FFont(Font)
    , FLayout(Layout)
    , FVisible(Visible)
{
}

TMultiLabel::TMultiLabel(QWidget *parent)
    : TTabbedLabel(parent)
{
    // The template itself is not shown; TPanels paints its rows. The base call is used because
    // this hides the widget and leaves FVisible, the setting for the rows, alone.
    QWidget::setVisible(false);
    if (auto *panels = qobject_cast<TPanels *>(parent))
        Attach(panels);
}

void TMultiLabel::Attach(TPanels *panels)
{
    // The first panel wins, so a label attached by its constructor is not filled a second time
    // when childEvent calls this again.
    if (FPanels || !panels)
        return;
    FPanels = panels;
    for (int32_t i = 0; i < panels->Count(); ++i)
        AddLabel();
    QWidget::setVisible(false);
}

void TMultiLabel::SetCount(int32_t value)
{
    value = std::max(value, 0);
    // Shrinking destroys the entries at the end, so pointers to them from GetLabel or AddLabel
    // must not be kept. New entries start with the template's present values.
    if (value < Count())
        FLabels.resize(size_t(value));
    while (Count() < value)
        AddLabel();
}

TMultiLabelInfo *TMultiLabel::GetLabel(int32_t Index) const
{
    if (FLabels.empty())
        return nullptr;
    // An index outside the range is moved to the nearest row instead of failing: -1 gives the
    // first entry and one past the end gives the last. Null comes back for an empty list.
    return FLabels[size_t(std::clamp(Index, 0, Count() - 1))].get();
}

TMultiLabelInfo *TMultiLabel::AddLabel()
{
    FLabels.push_back(
        std::make_unique<TMultiLabelInfo>(text(), FEnabled, font(), Layout, FVisible));
    return FLabels.back().get();
}

int32_t TMultiLabel::PtInText(int32_t X, int32_t Y) const
{
    if (!FPanels)
        return -1;
    // Just the rows on screen are tested, but the result is the row in the whole list: with the
    // top row at 5, a hit in the second shown row returns 6.
    const int32_t shown
        = std::min(FPanels->PanelsVisible(), FPanels->Count() - FPanels->TopPanel());
    for (int32_t i = 0; i < shown; ++i) {
        const int32_t row = FPanels->TopPanel() + i;
        if (row < 0 || row >= Count())
            return -1;
        const TMultiLabelInfo &info = *FLabels[size_t(row)];
        if (info.FVisible && info.PtInText(X, Y))
            return row;
    }
    return -1;
}

void TMultiLabel::SetCaption(const QString &value)
{
    const QString old = text();
    if (value == old)
        return;
    // Rows that still carry the old template caption follow the change, and rows given another
    // text keep it. This must run before setText, while the old text is known to differ.
    for (auto &info : FLabels)
        if (info->FCaption == old)
            info->FCaption = value;
    setText(value);
}

void TMultiLabel::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    setEnabled(value);
    // Unlike the caption, this overwrites the settings of the single rows too.
    for (auto &info : FLabels)
        info->FEnabled = value;
}

void TMultiLabel::SetRowsVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    for (auto &info : FLabels)
        info->FVisible = value;
}

void TMultiLabel::SetShowEllipsis(bool value)
{
    FShowEllipsis = value;
    if (FPanels)
        FPanels->update();
}

void TMultiLabel::SetRowFont(const QFont &value)
{
    setFont(value);
    for (auto &info : FLabels)
        info->SetFont(value);
}

void TMultiLabel::PaintRow(QPainter &painter, int32_t Row, const QRect &Bounds)
{
    if (Row < 0 || Row >= Count())
        return;
    TMultiLabelInfo &info = *FLabels[size_t(Row)];
    // A hidden or blank row clears its text rectangle, so none is left from an earlier paint.
    if (!info.FVisible) {
        info.FTextRect = QRect();
        return;
    }
    painter.setFont(info.FFont);
    // The template's own position serves as the offset inside the row: a label at y 4 in a row
    // starting at 60 is drawn at 64. The coordinates are those of the panel the painter belongs
    // to.
    QRect r(x() + Bounds.left(), y() + Bounds.top(), width(), height());
    info.FTextRect = r;
    if (!Transparent)
        painter.fillRect(r, Color.isValid() && Color.alpha() > 0 ? Color : SysColor(clBtnFace));
    if (info.FCaption.trimmed().isEmpty()) {
        info.FTextRect = QRect();
        return;
    }
    int flags = Qt::TextSingleLine;
    const Qt::Alignment align = alignment() & Qt::AlignHorizontal_Mask;
    flags = (align & Qt::AlignRight) ? Qt::AlignRight
        : (align & Qt::AlignHCenter) ? Qt::AlignHCenter
                                     : Qt::AlignLeft;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine;
    const QFontMetrics metrics(info.FFont);
    // The rectangle of 65536 in height lets wrapped text take all the lines it needs, so its real
    // height can be used for the layout.
    const int32_t textHeight = wordWrap()
        ? metrics.boundingRect(QRect(0, 0, r.width(), 1 << 16), flags, info.FCaption).height()
        : metrics.height();
    // The flags hold no vertical alignment, so the layout is applied by moving the rectangle.
    r.translate(0, PanelsLayoutOffset(info.FLayout, height(), textHeight));
    const QString text = FShowEllipsis && !wordWrap()
        ? metrics.elidedText(info.FCaption, Qt::ElideRight, r.width())
        : info.FCaption;
    // With tab stops the full caption is drawn by column, and neither the alignment nor the
    // ellipsis applies.
    auto draw = [&](const QRect &at) {
        if (!TabPositions().empty())
            DrawTabbedText(painter, at.topLeft(), info.FCaption, TabPositions());
        else
            painter.drawText(at, flags, text);
    };
    if (info.FEnabled && (!FPanels || FPanels->RowEnabled(Row))) {
        painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        draw(r);
        return;
    }
    // The light copy one pixel to the lower right goes first and the shadow-coloured text over it,
    // which gives the engraved look; the other way round the light copy would cover the text.
    painter.setPen(SysColor(clBtnHighlight));
    draw(r.translated(1, 1));
    painter.setPen(SysColor(clBtnShadow));
    draw(r);
}

// --- TMultiButtonInfo / TMultiSpeedBtn ---

TMultiButtonInfo::TMultiButtonInfo(const QString &Caption,
                                   TBtnDefaultSize DefaultSize,
                                   int32_t EnabledIndex,
                                   int32_t DisabledIndex,
                                   bool DefaultImages,
                                   bool Enabled,
                                   const QString &Hint,
                                   bool Visible)
    : FCaption(Caption)
    , FDefaultSize(DefaultSize)
    , FDefaultImages(DefaultImages)
    , FDisabledIndex(DisabledIndex)
    , FEnabled(Enabled)
    , FEnabledIndex(EnabledIndex)
    , FHint(Hint)
    , FVisible(Visible)
{
}

TMultiSpeedBtn::TMultiSpeedBtn(QWidget *parent)
    : TImgSpeedBtn(parent)
{
    if (auto *panels = qobject_cast<TPanels *>(parent))
        Attach(panels);
}

void TMultiSpeedBtn::Attach(TPanels *panels)
{
    // FPanels marks a button as a template. The copies made in ShowButtons leave it null, which is
    // how Buttons and SetCount tell the two apart.
    if (FPanels || !panels)
        return;
    FPanels = panels;
    for (int32_t i = 0; i < panels->Count(); ++i)
        AddButton();
    hide();
}

void TMultiSpeedBtn::SetCount(int32_t value)
{
    value = std::max(value, 0);
    if (value < Count())
        FBtnInfos.resize(size_t(value));
    while (Count() < value)
        AddButton();
}

TMultiButtonInfo *TMultiSpeedBtn::GetButton(int32_t Index) const
{
    if (FBtnInfos.empty())
        return nullptr;
    return FBtnInfos[size_t(std::clamp(Index, 0, Count() - 1))].get();
}

TMultiButtonInfo *TMultiSpeedBtn::AddButton()
{
    // The attribute tells whether the template itself was disabled, whereas isEnabled would also
    // be false under a disabled parent. New rows are visible even though the template is hidden.
    FBtnInfos.push_back(std::make_unique<TMultiButtonInfo>(
        Caption(), DefaultSize(), EnabledIndex(), DisabledIndex(), DefaultImages(),
        !testAttribute(Qt::WA_ForceDisabled), toolTip(), true));
    return FBtnInfos.back().get();
}

// shownIndex is the place on screen and row the index in the list; row must lie within FBtnInfos,
// and FPanels must be set. The Tag takes the row, so a handler shared by all copies can find it.
void TMultiSpeedBtn::UpdateShown(TMultiSpeedBtn &button, int32_t shownIndex, int32_t row)
{
    const TMultiButtonInfo &info = *FBtnInfos[size_t(row)];
    const TRect bounds = FPanels->GetPanelBounds(shownIndex);
    button.setGeometry(x() + bounds.Left, y() + bounds.Top, width(), height());
    button.SetEnabledImages(EnabledImages());
    button.SetDisabledImages(DisabledImages());
    button.SetCaption(info.FCaption);
    button.SetDefaultSize(info.FDefaultSize);
    button.SetDefaultImages(info.FDefaultImages);
    button.SetEnabledIndex(info.FEnabledIndex);
    button.SetDisabledIndex(info.FDisabledIndex);
    button.setToolTip(info.FHint);
    button.setVisible(info.FVisible);
    button.setEnabled(info.FEnabled && FPanels->RowEnabled(row));
    button.Tag = row;
}

void TMultiSpeedBtn::ShowButtons()
{
    if (!FPanels)
        return;
    // With four places, ten rows and the top row at 8, two buttons are needed. Copies already made
    // are reused, missing ones are created and surplus ones deleted.
    const int32_t rows = std::min(FPanels->PanelsVisible(), Count() - FPanels->TopPanel());
    const int32_t n = std::max(rows, 0);
    int32_t i = 0;
    try {
        for (; i < n && size_t(i) < FBtnShow.size(); ++i)
            if (FBtnShow[size_t(i)])
                UpdateShown(*FBtnShow[size_t(i)], i, FPanels->TopPanel() + i);
        for (; i < n; ++i) {
            // Made without a parent, so that it is not taken for another template.
            auto *button = new TMultiSpeedBtn(nullptr);
            // These settings are copied when a button is made; reusing one through UpdateShown
            // refreshes its images, its place and the values of its row.
            button->SetAutoRepeat(AutoRepeat());
            button->setCursor(cursor());
            button->SetFlat(Flat());
            button->setFont(font());
            button->SetLayout(Layout());
            button->SetMargin(Margin());
            button->SetSpacing(Spacing());
            button->OnClick = OnClick;
            button->OnDblClick = OnDblClick;
            button->setParent(parentWidget());
            button->SetDefaultSize(DefaultSize());
            // setParent hides a widget, so the visibility has to be set after it, which
            // UpdateShown does.
            UpdateShown(*button, i, FPanels->TopPanel() + i);
            FBtnShow.emplace_back(button);
        }
    } catch (...) {
        // A button that cannot be made leaves the rest unshown.
    }
    while (FBtnShow.size() > size_t(n)) {
        delete FBtnShow.back().data();
        FBtnShow.pop_back();
    }
}

void TMultiSpeedBtn::UpdateButtons()
{
    if (!FPanels)
        return;
    try {
        for (size_t i = 0; i < FBtnShow.size(); ++i) {
            const int32_t row = FPanels->TopPanel() + int32_t(i);
            // Refreshes the existing copies without making or deleting any, so it suits a change
            // of row values but not of the row count.
            if (FBtnShow[i] && row < Count())
                UpdateShown(*FBtnShow[i], int32_t(i), row);
        }
    } catch (...) {
    }
}

// --- TPanels ---

TPanels::TPanels(QWidget *parent)
    : QWidget(parent)
    , FVertScrollBar(new TScrollBar95(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("Panels"));
    FVertScrollBar->setObjectName(QStringLiteral("FVertScrollBar"));
    FVertScrollBar->SetSmallChange(1);
    FVertScrollBar->hide();
    // The position is passed by reference, so the limit set here goes back to the bar. FTopPanel
    // has to be set before the templates are refreshed, since they work out their rows from it.
    FVertScrollBar->OnScroll = [this](QObject *, TScrollCode, int32_t &position) {
        if (position >= FPanelsCount)
            position = std::max(FPanelsCount - 1, 0);
        FTopPanel = position;
        RefreshTemplates();
        update();
    };
    setMouseTracking(true);
    resize(150, 180);
}

TPanels::~TPanels() = default;

std::vector<TMultiLabel *> TPanels::Labels() const
{
    std::vector<TMultiLabel *> labels;
    for (QObject *child : children())
        if (auto *label = qobject_cast<TMultiLabel *>(child))
            labels.push_back(label);
    return labels;
}

std::vector<TMultiSpeedBtn *> TPanels::Buttons() const
{
    std::vector<TMultiSpeedBtn *> buttons;
    // The copies are children of the panel as well; the test of FPanels leaves them out.
    for (QObject *child : children())
        if (auto *button = qobject_cast<TMultiSpeedBtn *>(child); button && button->FPanels)
            buttons.push_back(button);
    return buttons;
}

void TPanels::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // A child just added may not be fully constructed, so the cast to its class could fail; once
    // it is polished, it works. Only labels are attached here, because a button copy must not
    // become a template.
    if (event->type() != QEvent::ChildPolished)
        return;
    if (auto *label = qobject_cast<TMultiLabel *>(event->child()))
        label->Attach(this);
}

void *TPanels::Add(void *Ptr)
{
    // The new row is appended at the end, but SetCount also scrolls the list back to the top. With
    // automatic blocks Ptr is ignored, and the result is the new row's block, which the panel
    // owns.
    SetCount(FPanelsCount + 1);
    if (FAutoAllocSize > 0)
        return FInfos.back();
    FInfos.back() = Ptr;
    return Ptr;
}

void TPanels::SetCount(int32_t value)
{
    value = std::max(value, 0);
    if (value == FPanelsCount)
        return;
    FTopPanel = 0;
    if (value < FPanelsCount) {
        // While this is above zero, a resize does not call OnResize, so no handler runs with the
        // row lists half cut.
        ++FDeleting;
        FPanelsCount = value;
        const QObjectList kids = children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (auto *label = qobject_cast<TMultiLabel *>(*it))
                label->SetCount(value);
            else if (auto *button = qobject_cast<TMultiSpeedBtn *>(*it); button && button->FPanels)
                button->SetCount(value);
        }
        --FDeleting;
        // The selection falls back to the last remaining row, or to -1 when none is left: cutting
        // 5 rows to 3 moves index 4 to 2. OnChangeIndex is not asked.
        if (FPanelIndex > value - 1)
            FPanelIndex = value - 1;
    } else {
        FPanelsCount = value;
        for (QObject *child : children()) {
            if (auto *label = qobject_cast<TMultiLabel *>(child))
                label->SetCount(value);
            else if (auto *button = qobject_cast<TMultiSpeedBtn *>(child);
                     button && button->FPanels)
                button->SetCount(value);
        }
    }
    const size_t before = FInfos.size();
    FInfos.resize(size_t(value), nullptr);
    FBlocks.resize(size_t(value));
    if (FAutoAllocSize > 0)
        for (size_t i = before; i < FInfos.size(); ++i) {
            // Blocks start zero-filled. They stay at their address while the vectors grow, so
            // pointers handed out hold until the row is cut off.
            FBlocks[i] = std::make_unique<uint8_t[]>(size_t(FAutoAllocSize));
            FInfos[i] = FBlocks[i].get();
        }
    const int32_t max = std::max(FPanelsCount - 1, 1);
    FVertScrollBar->SetMax(max);
    FVertScrollBar->SetPageSize(std::max(std::min(FPanelsVisible, max), 1));
    FVertScrollBar->SetPosition(0);
    FVertScrollBar->setVisible(FPanelsCount > 0 && FPanelsCount > FPanelsVisible);
    // This comes after the row lists have their new size and the bar is shown or hidden, because
    // the button copies depend on both.
    RefreshTemplates();
    update();
}

void *TPanels::Infos(int32_t Index) const
{
    if (FInfos.empty())
        return nullptr;
    return FInfos[size_t(std::clamp(Index, 0, FPanelsCount - 1))];
}

void TPanels::SetInfos(int32_t Index, void *value)
{
    if (FInfos.empty())
        return;
    FInfos[size_t(std::clamp(Index, 0, FPanelsCount - 1))] = value;
}

int32_t TPanels::IndexOf(const void *Item) const
{
    // The first match wins when a pointer occurs twice. Searching for null finds the first row
    // that has no pointer.
    for (size_t i = 0; i < FInfos.size(); ++i)
        if (FInfos[i] == Item)
            return int32_t(i);
    return -1;
}

TRect TPanels::GetPanelBounds(int32_t Index) const
{
    // Index counts from the top shown row, not from the start of the list. With a frame of 2 and
    // rows 40 high, index 3 spans 122 to 162. isHidden is asked rather than isVisible, so the bar
    // also counts before the panel itself is on screen.
    const int32_t frame = FrameSize();
    const int32_t top = frame + Index * RowHeight();
    const int32_t barWidth = FVertScrollBar->isHidden() ? 0 : FVertScrollBar->width();
    return Rect(frame, top, width() - barWidth - 2 * frame, top + RowHeight());
}

QRect TPanels::VisibleRowRect(int32_t visibleRow) const
{
    return GetPanelBounds(visibleRow).ToQRect();
}

int32_t TPanels::IndexAt(int32_t X, int32_t Y) const
{
    // The frame, the scroll bar and the space below the last row belong to no row and give -1.
    const int32_t shown = std::min(FPanelsVisible, FPanelsCount - FTopPanel);
    for (int32_t i = 0; i < shown; ++i)
        if (VisibleRowRect(i).contains(X, Y))
            return FTopPanel + i;
    return -1;
}

void TPanels::UpdateMetrics()
{
    // Only whole rows count: a height of 180 with a frame of 2 and rows of 40 gives 176 / 40 = 4
    // rows, and FHeight becomes 160.
    FPanelsVisible = std::max((height() - 2 * FrameSize()) / RowHeight(), 0);
    FHeight = FPanelsVisible * RowHeight();
    FVertScrollBar->SetLargeChange(FPanelsVisible > 0 ? FPanelsVisible : 1);
    FVertScrollBar->SetPageSize(std::max(std::min(FPanelsVisible, FPanelsCount), 1));
    FVertScrollBar->setVisible(FPanelsCount > 0 && FPanelsVisible < FPanelsCount);
    RefreshTemplates();
}

void TPanels::PlaceScrollBar()
{
    const int32_t frame = FrameSize();
    const int32_t barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The bar starts where GetPanelBounds ends the rows and is as high as the whole rows shown, so
    // FHeight must be up to date.
    FVertScrollBar->setGeometry(width() - barWidth - 2 * frame, frame, barWidth, FHeight);
}

void TPanels::RefreshTemplates()
{
    // Buttons returns a list of its own, so ShowButtons may add and delete children of the panel
    // during the loop.
    for (TMultiSpeedBtn *button : Buttons())
        button->ShowButtons();
}

void TPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateMetrics();
    PlaceScrollBar();
    if (FDeleting > 0)
        return;
    if (OnResize)
        OnResize(this);
    update();
}

void TPanels::SetPanelsHeight(int32_t value)
{
    // The visible rows divide by it.
    value = std::max(value, 1);
    if (value == FPanelsHeight)
        return;
    FPanelsHeight = value;
    UpdateMetrics();
    update();
}

void TPanels::SetFramed(bool value)
{
    if (value == FFramed)
        return;
    FFramed = value;
    // The order matters, as UpdateMetrics computes the FHeight that PlaceScrollBar uses.
    UpdateMetrics();
    PlaceScrollBar();
    update();
}

void TPanels::SetFrameWidth(int32_t value)
{
    if (value == FFrameWidth)
        return;
    FFrameWidth = value;
    UpdateMetrics();
    PlaceScrollBar();
    update();
}

void TPanels::SetEnabled(bool value)
{
    // The flag is the panel's own; the widget is not disabled through Qt and goes on receiving
    // events.
    FEnabled = value;
    update();
}

void TPanels::ScrollBy(int32_t Value)
{
    if (Value != 0)
        FVertScrollBar->SetPosition(FVertScrollBar->Position() + Value);
}

void TPanels::ShowPanel(int32_t Value)
{
    // The list does not scroll beyond its last full page: with 10 rows and 4 visible, asking for
    // row 8 puts row 6 at the top. When all rows fit, the result is 0.
    FVertScrollBar->SetPosition(std::max(std::min(Value, FPanelsCount - FPanelsVisible), 0));
}

void TPanels::ScrollTo(const void *Item)
{
    const int32_t index = IndexOf(Item);
    if (index >= 0)
        ShowPanel(index);
}

void TPanels::MouseWheelDown()
{
    if (!FVertScrollBar->isHidden())
        ScrollBy(1);
}

void TPanels::MouseWheelUp()
{
    if (!FVertScrollBar->isHidden())
        ScrollBy(-1);
}

void TPanels::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() < 0)
        MouseWheelDown();
    else if (event->angleDelta().y() > 0)
        MouseWheelUp();
    // The wheel event is taken even when nothing scrolls, so it does not move a scroll box around
    // the panel. Each event counts as one row, whatever its angle.
    event->accept();
}

bool TPanels::RowEnabled(int32_t Index) const
{
    // Without a selection all rows are enabled; with one, the selected row alone is.
    return FPanelIndex == -1 || FPanelIndex == Index;
}

void TPanels::ChangeIndex(int32_t Index, bool Clicked)
{
    // The handler may refuse by clearing allowed, and while it runs FPanelIndex still holds the
    // old row. Index is not checked against the count here. The refresh is needed because
    // RowEnabled depends on the selection.
    bool allowed = true;
    if (OnChangeIndex)
        OnChangeIndex(this, Index, Clicked, allowed);
    if (!allowed)
        return;
    FPanelIndex = Index;
    RefreshTemplates();
    update();
}

void TPanels::SetPanelIndex(int32_t value)
{
    if (value != FPanelIndex)
        ChangeIndex(value, false);
}

bool TPanels::SelectItem(const void *Item)
{
    const int32_t index = IndexOf(Item);
    if (index < 0)
        return false;
    // Unlike SetPanelIndex, this asks the handler even when the row is already selected. True
    // means the item was found, not that the change was allowed.
    ChangeIndex(index, false);
    return true;
}

void TPanels::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Once a row is selected, a press on another row does nothing but ask for the selection to
    // move: label handlers, FLastClick and OnMouseDown are passed over. Without a selection a
    // press does not start one.
    if (FPanelIndex >= 0 && !VisibleRowRect(FPanelIndex - FTopPanel).contains(at)) {
        const int32_t shown = std::min(FPanelsVisible, FPanelsCount - FTopPanel);
        for (int32_t i = 0; i < shown; ++i)
            if (VisibleRowRect(i).contains(at)) {
                ChangeIndex(FTopPanel + i, true);
                return;
            }
    }
    FLastClick = IndexAt(at.x(), at.y());
    // Labels without a handler are skipped, and the first label hit takes the click, so
    // overlapping labels do not both respond.
    for (TMultiLabel *label : Labels()) {
        if (!label->OnClick)
            continue;
        const int32_t row = label->PtInText(at.x(), at.y());
        if (row >= 0) {
            label->OnClick(label, row);
            break;
        }
    }
    if ((RightClickSelect || contextMenuPolicy() == Qt::CustomContextMenu)
        && event->button() == Qt::RightButton && OnClick)
        OnClick(this);
    if (OnMouseDown)
        OnMouseDown(this, event->button(), at);
}

void TPanels::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!OnClick)
        return;
    // A left click counts if it is released inside the panel, also when the press before it just
    // moved the selection.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick(this);
    else if (RightClickSelect && event->button() == Qt::RightButton)
        OnClick(this);
}

void TPanels::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Cursor and hint are reset first, so they vanish when the pointer leaves a label. The panel
    // has to set them itself, because the hidden templates receive no mouse events.
    unsetCursor();
    setToolTip(QString());
    for (TMultiLabel *label : Labels()) {
        const int32_t row = label->PtInText(at.x(), at.y());
        if (row >= 0) {
            setCursor(label->cursor());
            setToolTip(label->GetLabel(row)->FHint);
            break;
        }
    }
}

void TPanels::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SysColor(clBtnFace));
    if (FFramed && FFrameWidth > 0) {
        TRect frame = Rect(0, 0, width(), height());
        Frame3D(painter, frame, SysColor(clBtnFace), SysColor(clBtnFace), FFrameWidth);
    }
    const int32_t shown = std::min(FPanelsVisible, FPanelsCount - FTopPanel);
    const std::vector<TMultiLabel *> labels = Labels();
    for (int32_t i = 0; i < shown; ++i) {
        TRect edge = GetPanelBounds(i);
        // The bounds are taken before the edge goes to Frame3D, so labels are placed from the
        // outer corner of the row, as the buttons are in UpdateShown.
        const QRect bounds = edge.ToQRect();
        // Swapping the two colours makes the selected row look sunken and the others raised.
        if (FTopPanel + i == FPanelIndex)
            Frame3D(painter, edge, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
        else
            Frame3D(painter, edge, SysColor(clBtnHighlight), SysColor(clBtnShadow), 1);
        for (TMultiLabel *label : labels)
            label->PaintRow(painter, FTopPanel + i, bounds);
    }
}

} // namespace opv

/*
 * Builds a combo-like panel that drops down a check list in a popup window of its own, and a combo
 * box whose entries are painted brush swatches. The panel creates the popup on first need, and
 * each holds a pointer to the other that must be cleared when one of them goes. A tick travels
 * from the list through the popup to the panel, which notes the change and repaints; the change
 * handler runs once, on closing. The brush combo stores the style number with each entry, so
 * positions and styles may differ when some styles are left out.
 */
#include "controls/ComboCheckBox.h"

#include "controls/ImgButtons.h"
#include "controls/VisualStyles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace opv {

namespace {

// The drop-down button: "6" shows the down arrow, "r" the close cross, drawn by us since the
// symbol font that carried them does not exist here.
class TComboCheckDropBtn : public TImgSpeedBtn
{
public:
    using TImgSpeedBtn::TImgSpeedBtn;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        SyncState();
        TRect face = Rect(0, 0, width(), height());
        const TPoint offset = DrawButtonFace(painter, face);
        // The glyph is placed relative to the face centre plus the offset DrawButtonFace returns,
        // so it moves together with the face.
        const QPointF centre = QRectF(face.ToQRect()).center() + QPointF(offset.X, offset.Y);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isEnabled() ? palette().color(QPalette::ButtonText)
                                       : palette().color(QPalette::Disabled, QPalette::ButtonText);
        if (Caption() == QLatin1String("r")) {
            painter.setPen(QPen(ink, 1.5));
            painter.drawLine(centre + QPointF(-3, -3), centre + QPointF(3, 3));
            painter.drawLine(centre + QPointF(-3, 3), centre + QPointF(3, -3));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            const QPointF arrow[] = {centre + QPointF(-3.5, -1.5), centre + QPointF(3.5, -1.5),
                                     centre + QPointF(0, 2)};
            painter.drawPolygon(arrow, 3);
        }
    }
};

} // namespace

// --- TFrmCheckBox ---

TFrmCheckBox::TFrmCheckBox(TComboCheckBox *comboCheckBox)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , OrvPanel1(new TOrvPanel(this))
    , ListView1(new QListWidget(OrvPanel1))
    , FComboCheckBox(comboCheckBox)
{
    setObjectName(QStringLiteral("FrmCheckBox"));
    OrvPanel1->setObjectName(QStringLiteral("OrvPanel1"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // Only the check boxes carry meaning; entries are never selected.
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    ListView1->setUniformItemSizes(true);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(OrvPanel1);
    auto *inner = new QHBoxLayout(OrvPanel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(ListView1);
    // itemChanged fires for any edit of an entry, captions included; ListView1Change filters by
    // the number of ticks.
    connect(ListView1, &QListWidget::itemChanged, this, [this] { ListView1Change(); });
    // Removing a ticked row changes the text without an itemChanged signal, so it is watched
    // separately.
    connect(ListView1->model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { ListView1Change(); });
}

TFrmCheckBox::~TFrmCheckBox()
{
    // The control holds a plain pointer to the popup. Resetting it here lets CheckForm build a new
    // popup instead of using a deleted one.
    if (FComboCheckBox)
        FComboCheckBox->FFrmCheckBox = nullptr;
}

int32_t TFrmCheckBox::CheckedCount() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->checkState() == Qt::Checked)
            ++count;
    return count;
}

QString TFrmCheckBox::GetText() const
{
    QStringList captions;
    for (int32_t i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->checkState() == Qt::Checked)
            captions << ListView1->item(i)->text();
    return captions.join(QStringLiteral(", "));
}

void TFrmCheckBox::ListView1Change()
{
    // Only a different number of ticks is reported. With two ticked, a third makes 3 against the
    // stored 2 and goes through, while a renamed caption leaves 2 and stops here.
    const int32_t count = CheckedCount();
    if (count == FChkCount)
        return;
    FChkCount = count;
    if (FComboCheckBox)
        FComboCheckBox->ChecksChanged();
}

void TFrmCheckBox::mousePressEvent(QMouseEvent *event)
{
    // A press outside the popup closes it; one on the control must not open it again at once.
    if (!rect().contains(event->position().toPoint()) && FComboCheckBox) {
        // The popup is a window of its own, so the press has to go through global coordinates to
        // be compared with the control's area.
        const QPoint onControl = FComboCheckBox->mapFromGlobal(event->globalPosition().toPoint());
        if (FComboCheckBox->rect().contains(onControl))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QWidget::mousePressEvent(event);
}

void TFrmCheckBox::hideEvent(QHideEvent *event)
{
    // Qt hides a popup by itself on a press outside, which arrives here without CloseUp having
    // run. When CloseUp did the hiding, FDroppedDown is already false and nothing runs twice.
    QWidget::hideEvent(event);
    if (FComboCheckBox && FComboCheckBox->FDroppedDown)
        FComboCheckBox->CloseUp();
}

void TFrmCheckBox::resizeEvent(QResizeEvent *event)
{
    // An invalid grid size turns the grid off for the plain list. With wrapping the cell is half
    // the reduced width: a list 224 wide gives (224 - 24) / 2 = 100 by 18, and one narrower than
    // 64 stays at 20.
    QWidget::resizeEvent(event);
    // The column stays 24 pixels narrower than the list.
    if (ListView1->viewMode() == QListView::ListMode && !ListView1->isWrapping())
        ListView1->setGridSize(QSize());
    else
        ListView1->setGridSize(QSize(std::max(ListView1->width() - 24, 40) / 2, 18));
}

// --- TComboCheckBox ---

TComboCheckBox::TComboCheckBox(QWidget *parent)
    : TCustomOrvPanel(parent)
    , FButton(new TComboCheckDropBtn(this))
{
    // DrawCaption paints DisplayText, not this caption.
    SetCaption(QStringLiteral("XXX"));
    Alignment = taLeftJustify;
    Color = clWindow;
    BevelOuter = bvNone;
    BorderWidth = 1;
    BorderColor = clBtnShadow;
    resize(width(), 22);
    if (StyleServicesEnabled())
        SetClientIndent(1);
    FButton->setObjectName(QStringLiteral("FButton"));
    FButton->SetCaption(QStringLiteral("6"));
    FButton->OnClick = [this](QObject *) {
        if (FDroppedDown)
            CloseUp();
        else
            DropDown();
    };
}

TComboCheckBox::~TComboCheckBox()
{
    // The popup has no parent window; it goes with the control.
    if (FFrmCheckBox) {
        // The back pointer is cleared first so that the popup's destructor does not reach into a
        // control that is being destroyed.
        FFrmCheckBox->FComboCheckBox = nullptr;
        delete FFrmCheckBox;
    }
}

// Creates the popup on first use. Having no parent, it does not inherit the control's font, which
// is therefore copied here and again on opening and on font changes.
TFrmCheckBox *TComboCheckBox::CheckForm()
{
    if (!FFrmCheckBox) {
        FFrmCheckBox = new TFrmCheckBox(this);
        FFrmCheckBox->setFont(font());
    }
    return FFrmCheckBox;
}

QListWidget *TComboCheckBox::Items()
{
    return CheckForm()->ListView1;
}

void TComboCheckBox::SetArrangement(TCBArrangement value)
{
    QListWidget *list = Items();
    list->setViewMode(QListView::ListMode);
    // Both column arrangements wrap. cbaVertCols fills a column downwards before starting the
    // next; cbaHorzCols fills a row from left to right first.
    list->setWrapping(value != cbaList);
    list->setFlow(value == cbaHorzCols ? QListView::LeftToRight : QListView::TopToBottom);
    list->setResizeMode(QListView::Adjust);
    FArrangement = value;
}

QString TComboCheckBox::DisplayText()
{
    QString text;
    // A handler that leaves the text empty falls back to the ticked captions. That path creates
    // the popup if needed, even when the call comes from painting.
    if (OnGetText)
        OnGetText(this, text);
    if (text.isEmpty())
        text = CheckForm()->GetText();
    return text;
}

void TComboCheckBox::SetEnabled(bool value)
{
    TCustomOrvPanel::SetEnabled(value);
    // Disabling closes an open list through CloseUp, so ticks changed up to then are still
    // reported.
    if (!value && FDroppedDown)
        CloseUp();
}

QPoint TComboCheckBox::PopupPosition(const QRect &controlOnScreen,
                                     int32_t popupHeight,
                                     const QRect &workArea)
{
    // Top plus height is the first row below the control. With the control at 700, 22 high, a
    // popup of 110 and a work area ending at 800, 722 + 110 = 832 is too far down, so the popup
    // goes to 700 - 110 = 590. The left edge is taken over unchanged.
    int32_t top = controlOnScreen.top() + controlOnScreen.height();
    if (top + popupHeight > workArea.top() + workArea.height())
        top = controlOnScreen.top() - popupHeight;
    return QPoint(controlOnScreen.left(), top);
}

void TComboCheckBox::DropDown()
{
    if (FDroppedDown || !FEnabled)
        return;
    TFrmCheckBox *form = CheckForm();
    form->setFont(font());
    // The extra 2 are the popup's one-pixel margins above and below: the default 108 gives 110.
    form->resize(width(), FItemBoxHeight + 2);
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    form->move(PopupPosition(onScreen, form->height(), workArea));
    // The count and the flag start afresh on each opening, so ticks set by the program beforehand
    // do not lead to OnChange when the list closes.
    form->FChkCount = form->CheckedCount();
    FChanged = false;
    FDroppedDown = true;
    FButton->SetCaption(QStringLiteral("r"));
    // Undoes what a press on the control set the last time, so that other presses outside are
    // replayed again.
    form->setAttribute(Qt::WA_NoMouseReplay, false);
    form->show();
}

void TComboCheckBox::CloseUp()
{
    if (!FDroppedDown)
        return;
    // Cleared before hide(), because hiding runs the popup's hideEvent, which would otherwise call
    // CloseUp again.
    FDroppedDown = false;
    if (FFrmCheckBox && FFrmCheckBox->isVisible())
        FFrmCheckBox->hide();
    FButton->SetCaption(QStringLiteral("6"));
    update();
    // The handler comes last, when the control is fully closed and may be opened again from within
    // it.
    if (FChanged && OnChange)
        OnChange(this);
}

void TComboCheckBox::ChecksChanged()
{
    // The flag is also set while the list is closed; DropDown clears it.
    FChanged = true;
    update();
}

void TComboCheckBox::mousePressEvent(QMouseEvent *event)
{
    TCustomOrvPanel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !FEnabled)
        return;
    if (FDroppedDown)
        CloseUp();
    else
        DropDown();
}

void TComboCheckBox::changeEvent(QEvent *event)
{
    TCustomOrvPanel::changeEvent(event);
    if (event->type() == QEvent::FontChange && FFrmCheckBox)
        FFrmCheckBox->setFont(font());
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        update();
}

void TComboCheckBox::resizeEvent(QResizeEvent *event)
{
    TCustomOrvPanel::resizeEvent(event);
    const TRect inner = GetInnerRect();
    // The button takes the rightmost 14 pixels over the full inner height.
    FButton->setGeometry(inner.Right - 14, inner.Top, 14, inner.Height());
}

void TComboCheckBox::DrawCaption(QPainter &painter, const QRect &rect, int flags)
{
    QRect area = rect.adjusted(2, 0, -2, 0);
    // isHidden is true only after an explicit hide, unlike visibility, which also depends on the
    // parents. With the button at x = 85 the text ends at 82 at the latest.
    if (!FButton->isHidden())
        area.setRight(std::min(area.right(), FButton->x() - 3));
    const QString text = painter.fontMetrics().elidedText(DisplayText(), Qt::ElideRight,
                                                          std::max(0, area.width()));
    painter.drawText(area, (flags & ~Qt::TextExpandTabs) | Qt::TextSingleLine, text);
}

// --- TCBBrushStyles ---

TCBBrushStyles::TCBBrushStyles(QWidget *parent)
    : TMyComboBox(parent)
{
    SetStyle(csOwnerDrawFixed);
    // The set must be filled before Rebuild, which adds only the styles it contains.
    for (int32_t style = 0; style < BrushStyleCount; ++style)
        FShowStyles.Include(TBrushStyle(style));
    OnDrawItem = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
        DrawBrushStyle(index, rect, state);
    };
    Rebuild();
}

QString TCBBrushStyles::BrushStyleName(TBrushStyle style)
{
    // Indexed by the style number, in the same order as the table in DrawBrushStyle. Two styles
    // share a name and differ only in their swatch.
    static const char *const names[BrushStyleCount]
        = {"Einfarbig", "ohne",     "Horizontal", "Vertikal",
           "Diagonal",  "Diagonal", "Gekreuzt",   "Diag. Gekreuzt"};
    // A value read from a file may lie outside the enumeration.
    const int32_t index = style;
    return index >= 0 && index < BrushStyleCount ? QString::fromUtf8(names[index]) : QString();
}

TBrushStyle TCBBrushStyles::Value() const
{
    // The position is not the style: with only styles 0 and 2 shown, index 1 stands for style 2.
    // No selection reads as bsClear.
    const int32_t index = currentIndex();
    if (index < 0)
        return bsClear;
    return TBrushStyle(reinterpret_cast<intptr_t>(Items().GetObject(index)));
}

void TCBBrushStyles::SetValue(TBrushStyle value)
{
    setCurrentIndex(Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(value))));
}

void TCBBrushStyles::SetShowNames(bool value)
{
    FShowNames = value;
    update();
}

void TCBBrushStyles::SetShowStyles(TBrushStyles value)
{
    if (value == FShowStyles)
        return;
    FShowStyles = value;
    Rebuild();
}

void TCBBrushStyles::Rebuild()
{
    const bool hadValue = count() > 0;
    // The value has to be read before the entries that carry it are cleared. If its style is no
    // longer shown, nothing is selected afterwards.
    const TBrushStyle value = Value();
    Items().Clear();
    for (int32_t style = 0; style < BrushStyleCount; ++style)
        if (FShowStyles.Contains(TBrushStyle(style)))
            Items().AddObject(QStringLiteral("X"), reinterpret_cast<void *>(intptr_t(style)));
    if (hadValue)
        SetValue(value);
    else
        setCurrentIndex(-1);
}

void TCBBrushStyles::DrawBrushStyle(int32_t index, const QRect &rect, TOwnerDrawState state)
{
    QPainter *painter = Canvas().Painter;
    if (!painter)
        return;
    // The background is filled before the index check, so a box without a selection is painted
    // too.
    painter->fillRect(rect, Canvas().Brush);
    if (index < 0 || index >= count())
        return;
    const TBrushStyle style = TBrushStyle(reinterpret_cast<intptr_t>(Items().GetObject(index)));
    const bool grey = state.Contains(odGrayed) || state.Contains(odDisabled);
    QRect swatch = rect;
    if (FShowNames) {
        // Names start at a fifth of the width, but not left of 25. A rectangle from 0 to 199 gives
        // x = 40, a swatch from 0 to 39 and 160 pixels for the name; at a width of 100, 25
        // replaces 20.
        const int32_t x = std::max(rect.left() + rect.width() / 5, 25);
        swatch.setRight(x - 1);
        const QRect nameRect(x, rect.top(), std::max(0, rect.right() - x + 1), rect.height());
        painter->setFont(Canvas().Font);
        painter->setPen(grey ? SysColor(clGrayText) : Canvas().FontColor);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(BrushStyleName(style), Qt::ElideRight,
                                                            nameRect.width()));
    }
    // Selection takes precedence over grey, so a selected entry is drawn white even when disabled.
    const QColor ink = state.Contains(odSelected) ? QColor(Qt::white)
        : grey                                    ? SysColor(clGrayText)
                                                  : QColor(Qt::black);
    static const Qt::BrushStyle qtStyles[BrushStyleCount]
        = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
           Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    painter->setPen(ink);
    painter->setBrush(QBrush(ink, qtStyles[style]));
    // The rectangle's outline lies inside the swatch: right and bottom edges count outside.
    const QRect box = swatch.adjusted(2, 1, -2, -1);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->setBrush(Qt::NoBrush);
}

} // namespace opv

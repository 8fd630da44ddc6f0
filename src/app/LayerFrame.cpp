/*
 * Shows one layer as a foldable frame with a title bar, visibility and print buttons, a list of
 * the layer's fields and a bar for changing the height. The list entries carry bare field
 * pointers, and the order of the fields belongs to TLayer; the frame changes the layer and has the
 * list refilled from it. Selection is shared with the edit helper: SetActive swaps a layer's saved
 * selection in and out, and SelectionChanged passes the user's choice on. Changes to the layer go
 * along with an undo entry, the changed mark on the layout and the shared OnRepaint hook.
 */
#include "app/LayerFrame.h"

#include "app/OPV_Main.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvPanel.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>

namespace opv {

namespace {

// A format of the program's own, so drags of other content are refused by the lists.
const QString FeldListFormat = QStringLiteral("application/x-opv-layer-fields");

// The fold button's symbols "t" (open) and "u" (folded) of the classic symbol font, drawn as
// the triangles they stand for.
QString FoldCaption(bool Closed)
{
    return Closed ? QStringLiteral("\u25B8") : QStringLiteral("\u25BE");
}

// A missing entry and an entry without data both give nullptr. The pointer is not owned, so a list
// has to be refilled before a field it shows is deleted.
TFeldBasis *EntryFeld(const QListWidgetItem *Item)
{
    return Item ? reinterpret_cast<TFeldBasis *>(Item->data(Qt::UserRole).value<quintptr>())
                : nullptr;
}

// The frames of the current layer list; a dropped pointer counts only when it is one of them.
TFraLayer *KnownFrame(quintptr Value)
{
    // The number is compared with the frames that exist now and not turned into a pointer first. A
    // value from a frame that is gone finds no match, and the drop then does nothing.
    TLayers *layers = AktLayers();
    if (!layers)
        return nullptr;
    for (int32_t i = 0; i < layers->Count(); ++i)
        if (auto *frame = dynamic_cast<TFraLayer *>(layers->GetLayer(i)->Frame()))
            if (reinterpret_cast<quintptr>(frame) == Value)
                return frame;
    return nullptr;
}

// Looks the window up at each call instead of keeping a pointer; gives nullptr while none exists,
// so callers must test it.
TFrmMain *MainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *main = dynamic_cast<TFrmMain *>(widget))
            return main;
    return nullptr;
}

// Each entry: the kind's picture and the field's name for lists, cut with an ellipsis.
class TFeldEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Replaces the standard drawing altogether, hence the background is painted here first. An
    // entry without a field stays an empty row.
    void paint(QPainter *Painter,
               const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        const bool selected = Option.state & QStyle::State_Selected;
        const QPalette &palette = Option.palette;
        Painter->fillRect(Option.rect, selected ? palette.highlight() : palette.base());
        const auto *feld
            = reinterpret_cast<const TFeldBasis *>(Index.data(Qt::UserRole).value<quintptr>());
        if (!feld)
            return;
        // The 16 pixel picture is centred in the row: in a row 18 high it starts one pixel down.
        // The text begins 24 pixels from the left, clear of the picture.
        const QRect bild(Option.rect.left() + 2,
                         Option.rect.top() + (Option.rect.height() - 16) / 2, 16, 16);
        DMImageLists().ILImages16.Draw(Painter, TRect::FromQRect(bild), feld->TypImg16Idx(), true);
        QRect text = Option.rect.adjusted(2 + 22, 0, -2, 0);
        Painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QString name
            = Option.fontMetrics.elidedText(feld->GetFeldName(), Qt::ElideRight, text.width());
        Painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name);
    }

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &) const override
    {
        // At least 18 pixels, so the picture keeps a pixel of space above and below even with a
        // small font.
        return QSize(Option.rect.width(), std::max(18, Option.fontMetrics.height() + 2));
    }
};

} // namespace

// The field list: drags carry the frame they start in, drops go to the frame.
class TLayerListBox : public TMyListBox
{
public:
    TLayerListBox(TFraLayer *Frame, QWidget *Parent)
        : TMyListBox(Parent)
        , FFrame(Frame)
    {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }

    // The data names just the source frame, not the dragged entries; the drop reads that frame's
    // selection itself. The caller owns the returned object.
    QMimeData *mimeData(const QList<QListWidgetItem *> &) const override
    {
        auto *data = new QMimeData;
        data->setData(FeldListFormat, QByteArray::number(reinterpret_cast<quintptr>(FFrame)));
        return data;
    }
    QStringList mimeTypes() const override { return {FeldListFormat}; }

protected:
    void startDrag(Qt::DropActions) override
    {
        if (selectedItems().isEmpty())
            return;
        // exec returns after the drag has ended, and setMimeData has passed the data to the drag
        // object by then.
        auto *drag = new QDrag(this);
        drag->setMimeData(mimeData(selectedItems()));
        // Copy: the list's own removal of moved rows must not run; the drop refills the lists.
        drag->exec(Qt::CopyAction);
    }
    void dragEnterEvent(QDragEnterEvent *Event) override
    {
        if (Event->mimeData()->hasFormat(FeldListFormat))
            Event->acceptProposedAction();
        else
            Event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *Event) override
    {
        if (Event->mimeData()->hasFormat(FeldListFormat)) {
            Event->setDropAction(Qt::CopyAction);
            Event->accept();
        } else
            Event->ignore();
    }
    // Does not call the base class, which would insert rows of its own; the frame moves the fields
    // in the layer instead.
    void dropEvent(QDropEvent *Event) override
    {
        if (!Event->mimeData()->hasFormat(FeldListFormat)) {
            Event->ignore();
            return;
        }
        // Text that is no number gives 0, which matches no frame.
        const quintptr wert = Event->mimeData()->data(FeldListFormat).toULongLong();
        TFraLayer *source = KnownFrame(wert);
        const QModelIndex at = indexAt(Event->position().toPoint());
        // A drop below the last entry counts as the position behind it, so entry runs from 0 to
        // count().
        const int32_t entry = at.isValid() ? at.row() : count();
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
        if (source)
            FFrame->DropFelder(source, entry);
    }

private:
    TFraLayer *FFrame;
};

// Both hooks are static and thus shared by the frames of all layers; they may be empty and are
// tested before each call.
std::function<void()> TFraLayer::OnActivated;
std::function<void()> TFraLayer::OnRepaint;

TFraLayer::TFraLayer(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraLayer"));
    // The controls have to exist before a resize event arrives, as resizeEvent places them without
    // testing the pointers.
    CreateControls();
    resize(200, 160);
}

TFraLayer::~TFraLayer() = default;

void TFraLayer::CreateControls()
{
    PnLayer = new TOrvPanel(this);
    PnLayer->setObjectName(QStringLiteral("PnLayer"));
    PnLayer->installEventFilter(this);

    auto makeButton = [this](const char *Name, int32_t Group) {
        auto *button = new TImgSpeedBtn(PnLayer);
        button->setObjectName(QString::fromLatin1(Name));
        button->SetFlat(true);
        // The two toggles get different groups so that they do not release each other, and a
        // button alone in its group needs AllowAllUp to come up again.
        if (Group > 0) {
            button->SetGroupIndex(Group);
            button->SetAllowAllUp(true);
            button->SetEnabledImages(&DMImageLists().ILImages16);
        }
        button->resize(22, 22);
        return button;
    };
    BtnSichtbar = makeButton("BtnSichtbar", 1);
    BtnDruckbar = makeButton("BtnDruckbar", 2);
    BtnOpenClose = makeButton("BtnOpenClose", 0);
    BtnOpenClose->SetCaption(FoldCaption(false));
    BtnSichtbar->SetEnabledIndex(Bild16::Sichtbar);
    BtnDruckbar->SetEnabledIndex(Bild16::Druckbar);
    BtnSichtbar->setToolTip(QStringLiteral("Ebene sichtbar/unsichtbar"));
    BtnDruckbar->setToolTip(QStringLiteral("Ebene druckbar/nicht druckbar"));
    BtnSichtbar->OnBtnDown = [this](TCustomSpeedBtn *, bool Clicked) {
        ToggleChanged(true, true, Clicked);
    };
    BtnSichtbar->OnBtnUp = [this](TCustomSpeedBtn *, bool Clicked) {
        ToggleChanged(true, false, Clicked);
    };
    BtnDruckbar->OnBtnDown = [this](TCustomSpeedBtn *, bool Clicked) {
        ToggleChanged(false, true, Clicked);
    };
    BtnDruckbar->OnBtnUp = [this](TCustomSpeedBtn *, bool Clicked) {
        ToggleChanged(false, false, Clicked);
    };
    BtnOpenClose->OnClick = [this](QObject *) {
        SetClosed(!FClosed);
    };

    TxtName = new QLabel(PnLayer);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    // The label lets mouse presses through to the title panel, whose event filter activates the
    // layer; otherwise a click on the name would do nothing.
    TxtName->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont fett = TxtName->font();
    fett.setBold(true);
    TxtName->setFont(fett);

    LBFelder = new TLayerListBox(this, this);
    LBFelder->setObjectName(QStringLiteral("LBFelder"));
    LBFelder->setItemDelegate(new TFeldEntryDelegate(LBFelder));
    // The menu is off while nothing is selected. UpdateFrame, SetActive and SelectionChanged
    // switch the policy, and customContextMenuRequested comes only with the custom one.
    LBFelder->setContextMenuPolicy(Qt::NoContextMenu);
    // Item views receive mouse events on their viewport, so a filter on the list itself would miss
    // the presses.
    LBFelder->viewport()->installEventFilter(this);
    connect(LBFelder, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(LBFelder, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) {
        if (TEditHelper *helper = EditHelper())
            if (TFeldBasis *feld = EntryFeld(LBFelder->currentItem()))
                helper->EditFeld(feld);
    });
    connect(LBFelder, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &At) { PMFelder->popup(LBFelder->viewport()->mapToGlobal(At)); });

    PnSizing = new TOrvPanel(this);
    PnSizing->setObjectName(QStringLiteral("PnSizing"));
    PnSizing->setCursor(Qt::SizeVerCursor);
    PnSizing->installEventFilter(this);

    PMFelder = new QMenu(this);
    PMFelder->setObjectName(QStringLiteral("PMFelder"));
    auto addItem = [this](const char *Name, const QString &Caption) {
        QAction *item = PMFelder->addAction(Caption);
        item->setObjectName(QString::fromLatin1(Name));
        return item;
    };
    MIMoveTop = addItem("MIMoveTop", QStringLiteral("Ganz nach oben"));
    MIMoveUp = addItem("MIMoveUp", QStringLiteral("Eins nach oben"));
    MIMoveDown = addItem("MIMoveDown", QStringLiteral("Eins nach unten"));
    MIMoveBottom = addItem("MIMoveBottom", QStringLiteral("Ganz nach unten"));
    PMFelder->addSeparator();
    MIVerschieben = PMFelder->addMenu(QStringLiteral("Nach Ebene verschieben"));
    MIVerschieben->setObjectName(QStringLiteral("MIVerschieben"));
    MIDuplizieren = PMFelder->addMenu(QStringLiteral("Nach Ebene duplizieren"));
    MIDuplizieren->setObjectName(QStringLiteral("MIDuplizieren"));
    MIObjBearbeiten = addItem("MIObjBearbeiten", QStringLiteral("Objekt bearbeiten"));
    MIObjLoeschen = addItem("MIObjLoeschen", QStringLiteral("Objekt löschen"));
    // The items are set up at each opening, since the selection and the layers may have changed in
    // between.
    connect(PMFelder, &QMenu::aboutToShow, this, [this] { PreparePopup(); });
    connect(MIMoveTop, &QAction::triggered, this, [this] { MoveSelection(true, true); });
    connect(MIMoveUp, &QAction::triggered, this, [this] { MoveSelection(true, false); });
    connect(MIMoveDown, &QAction::triggered, this, [this] { MoveSelection(false, false); });
    connect(MIMoveBottom, &QAction::triggered, this, [this] { MoveSelection(false, true); });
    connect(MIObjBearbeiten, &QAction::triggered, this, [] {
        if (TFrmMain *main = MainWindow())
            main->PostMainMessage(WM_FeldBearbeiten);
    });
    connect(MIObjLoeschen, &QAction::triggered, this, [] {
        if (TFrmMain *main = MainWindow())
            main->PostMainMessage(WM_FeldLoeschen);
    });
}

void TFraLayer::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    const int32_t titel = ClosedHeight;
    const int32_t strip = 5;
    PnLayer->setGeometry(0, 0, width(), titel);
    BtnOpenClose->setGeometry(4, 5, 22, 22);
    // The name takes what the buttons leave. At a width of 200 it runs from 30 to 148, followed by
    // the buttons at 150 and 174; max keeps a narrow frame from a negative width.
    TxtName->setGeometry(30, 0, std::max(0, width() - 30 - 52), titel);
    BtnSichtbar->setGeometry(width() - 50, 5, 22, 22);
    BtnDruckbar->setGeometry(width() - 26, 5, 22, 22);
    // In a folded frame nothing remains below the title, and the height is held at 0 instead of
    // falling to minus the strip.
    LBFelder->setGeometry(0, titel, width(), std::max(0, height() - titel - strip));
    PnSizing->setGeometry(0, height() - strip, width(), strip);
}

// Takes over the layer's state: buttons, name, entries, then height and folding. A null layer just
// detaches the frame; what it displayed stays until another layer is set.
void TFraLayer::SetLayer(TLayer *Layer)
{
    FLayer = Layer;
    if (!Layer)
        return;
    SetSichtbar(Layer->FSichtbar);
    SetDruckbar(Layer->FDruckbar);
    SetName(Layer->FName);
    UpdateFrame();
    if (!Layer->FFrameClosed)
        resize(width(), Layer->FFrameHeight);
    SetClosed(Layer->FFrameClosed);
}

void TFraLayer::SetName(const QString &Name)
{
    TxtName->setText(Name);
}

void TFraLayer::SetSichtbar(bool Sichtbar)
{
    // The sense is turned round: a pressed button means hidden. ToggleChanged reads it the same
    // way, as does the print button.
    BtnSichtbar->SetDown(!Sichtbar);
    BtnSichtbar->SetEnabledIndex(Sichtbar ? Bild16::Sichtbar : Bild16::Versteckt);
}

void TFraLayer::SetDruckbar(bool Druckbar)
{
    BtnDruckbar->SetDown(!Druckbar);
    BtnDruckbar->SetEnabledIndex(Druckbar ? Bild16::Druckbar : Bild16::NichtDruckbar);
}

void TFraLayer::ToggleChanged(bool Sichtbar, bool Down, bool Clicked)
{
    // Only a click by the user changes the layer; a report with Clicked false, or one without a
    // layer, is ignored.
    if (!Clicked || !FLayer)
        return;
    // The undo entry is made before the flag changes, while the layer still holds the old state.
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoLayerChanged(Sichtbar ? QStringLiteral("Sichtbarkeit geändert")
                                           : QStringLiteral("Druckbarkeit geändert"),
                                  SeitenID(), true, FLayer);
    if (Sichtbar) {
        FLayer->FSichtbar = !Down;
        BtnSichtbar->SetEnabledIndex(Down ? Bild16::Versteckt : Bild16::Sichtbar);
    } else {
        FLayer->FDruckbar = !Down;
        BtnDruckbar->SetEnabledIndex(Down ? Bild16::NichtDruckbar : Bild16::Druckbar);
    }
    SetLayoutGeaendert(true);
    if (OnRepaint)
        OnRepaint();
}

QListWidget *TFraLayer::ListBox()
{
    return LBFelder;
}

void TFraLayer::UpdateFrame()
{
    if (FLayer)
        FLayer->FillListBox(LBFelder);
    // Refilling can change the selection, so the menu policy is settled anew.
    LBFelder->setContextMenuPolicy(LBFelder->selectedItems().isEmpty() ? Qt::NoContextMenu
                                                                       : Qt::CustomContextMenu);
}

void TFraLayer::SelectFeld(TFeldBasis *Feld)
{
    // Without the blocker the change would run through SelectionChanged, which activates this
    // layer and rewrites the edit helper's selection. The view still repaints, because its
    // selection model is a separate object and is not blocked.
    const QSignalBlocker quiet(LBFelder);
    for (int row = 0; row < LBFelder->count(); ++row)
        if (EntryFeld(LBFelder->item(row)) == Feld)
            LBFelder->item(row)->setSelected(Feld->Selected());
}

void TFraLayer::SetClosed(bool Closed)
{
    // Only a frame standing in the panel shows again; others would become windows of their own.
    const bool zeigen = parentWidget() && !isHidden();
    // The wish to show the frame again is noted before this call, as hide() itself makes
    // isHidden() true.
    hide();
    FClosed = Closed;
    if (Closed) {
        PnSizing->hide();
        LBFelder->hide();
        // Folding leaves FFrameHeight untouched, so opening the frame finds its former height
        // there; without a layer it falls back to 160.
        resize(width(), ClosedHeight);
        BtnOpenClose->SetCaption(FoldCaption(true));
    } else {
        resize(width(), FLayer ? FLayer->FFrameHeight : 160);
        BtnOpenClose->SetCaption(FoldCaption(false));
        PnSizing->show();
        LBFelder->show();
    }
    // Stored before Relayout, so that ShowLayers meets the layer in its new state.
    if (FLayer)
        FLayer->FFrameClosed = Closed;
    Relayout();
    if (zeigen)
        show();
}

void TFraLayer::Relayout()
{
    // The frames below move with this one's height.
    if (parentWidget() && AktLayers())
        for (int32_t i = 0; i < AktLayers()->Count(); ++i)
            if (AktLayers()->GetLayer(i) == FLayer) {
                // One call serves the whole list, hence the break. A frame whose layer is not in
                // the current list moves nothing.
                AktLayers()->ShowLayers();
                break;
            }
}

// Swaps the selection when the layer gains or loses the focus of editing. On gaining it, the saved
// selection is restored in the helper, shown in the list and its first field made the current one;
// on losing it, the selection is saved and emptied.
void TFraLayer::SetActive(bool Value)
{
    // Needed beyond saving time: a second deactivation would save the already emptied buffer over
    // the layer's selection.
    if (Value == FActive)
        return;
    FActive = Value;
    TEditHelper *helper = EditHelper();
    if (Value) {
        PnLayer->Color = clActiveCaption;
        TxtName->setEnabled(true);
        if (helper && FLayer)
            helper->RestoreSelection(FLayer);
        {
            // The list now follows the helper. Unblocked, the clearing would come back through
            // SelectionChanged and empty the buffer just restored.
            const QSignalBlocker quiet(LBFelder);
            LBFelder->clearSelection();
            if (helper)
                for (TFeldBasis *feld : helper->SelBuffer())
                    for (int row = 0; row < LBFelder->count(); ++row)
                        if (EntryFeld(LBFelder->item(row)) == feld) {
                            LBFelder->item(row)->setSelected(true);
                            feld->SetSelected(true);
                        }
        }
        if (helper && helper->SelCount() > 0) {
            SetAktFeld(helper->GetSelItem(0));
            if (TFrmMain *main = MainWindow())
                main->SendMainMessage(WM_CheckItems);
        }
        if (OnActivated)
            OnActivated();
    } else {
        PnLayer->Color = clBtnFace;
        TxtName->setEnabled(false);
        if (helper && FLayer) {
            // Saving must come before clearing, or the layer would come back with nothing
            // selected.
            helper->SaveSelection(FLayer);
            helper->ClearSelBuffer();
        }
        const QSignalBlocker quiet(LBFelder);
        LBFelder->clearSelection();
    }
    LBFelder->setContextMenuPolicy(LBFelder->selectedItems().isEmpty() ? Qt::NoContextMenu
                                                                       : Qt::CustomContextMenu);
    PnLayer->update();
}

void TFraLayer::MakeActiveLayer()
{
    // A frame whose layer is not in the current list must not become active, so the request is
    // dropped.
    if (AktLayers() && FLayer && AktLayers()->IndexOfLayer(FLayer) >= 0)
        AktLayers()->ActivateLayer(FLayer);
}

void TFraLayer::SelectionChanged()
{
    // The layer is activated first, since the helper's buffer belongs to the active layer. If the
    // activation did not take place, FActive is false and the buffer is left alone.
    MakeActiveLayer();
    if (FActive)
        if (TEditHelper *helper = EditHelper())
            helper->UpdateSelBuffer(LBFelder);
    LBFelder->setContextMenuPolicy(LBFelder->selectedItems().isEmpty() ? Qt::NoContextMenu
                                                                       : Qt::CustomContextMenu);
}

// The same data a real drag would carry; the caller has to delete it or hand it on.
QMimeData *TFraLayer::DragData() const
{
    return LBFelder->mimeData(LBFelder->selectedItems());
}

int32_t TFraLayer::SeitenID() const
{
    return AktLayers() ? AktLayers()->SeitenID() : 0;
}

void TFraLayer::PreparePopup()
{
    const int32_t selected = int32_t(LBFelder->selectedItems().size());
    MIObjBearbeiten->setEnabled(selected == 1);
    // With up to one entry selected, the current row decides. In a list of three, row 0 cannot go
    // up and row 2 cannot go down; without a current row, -1, both directions are off. With
    // several selected, the four moves are offered without such a test.
    if (selected < 2) {
        MIObjLoeschen->setText(QStringLiteral("Objekt löschen"));
        const int32_t current = LBFelder->currentRow();
        const bool first = current <= 0;
        const bool last = current < 0 || current >= LBFelder->count() - 1;
        MIMoveTop->setEnabled(!first);
        MIMoveUp->setEnabled(!first);
        MIMoveDown->setEnabled(!last);
        MIMoveBottom->setEnabled(!last);
    } else {
        MIObjLoeschen->setText(QStringLiteral("Objekte löschen"));
        for (QAction *item : {MIMoveTop, MIMoveUp, MIMoveDown, MIMoveBottom})
            item->setEnabled(true);
    }
    TLayers *layers = AktLayers();
    const bool mehrere = layers && layers->Count() >= 2;
    for (QMenu *menu : {MIVerschieben, MIDuplizieren}) {
        // Emptied even when fewer than two layers exist, so that no entry for a vanished layer
        // remains.
        menu->clear();
        menu->menuAction()->setEnabled(mehrere);
    }
    if (mehrere) {
        layers->CreateMenuItems(MIVerschieben, [this](TLayer *Target) { MoveToLayer(Target); });
        layers->CreateMenuItems(MIDuplizieren,
                                [this](TLayer *Target) { DuplicateToLayer(Target); });
    }
}

// Top chooses the direction, Ende whether the selection goes all the way or by one place.
void TFraLayer::MoveSelection(bool Top, bool Ende)
{
    if (!FLayer)
        return;
    if (Ende) {
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoLayerFields(SeitenID(), FLayer, true);
        FLayer->MoveSelToEnd(LBFelder, Top);
    } else if (Top)
        FLayer->MoveUp(LBFelder);
    else
        FLayer->MoveDown(LBFelder);
    SetLayoutGeaendert(true);
    if (OnRepaint)
        OnRepaint();
}

void TFraLayer::MoveToLayer(TLayer *Target)
{
    // An empty selection ends here, before the undo entry, so no entry is recorded for a move of
    // nothing.
    if (!FLayer || !Target || Target == FLayer || FLayer->ListSelection(LBFelder).empty())
        return;
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoLayerFldMoved(SeitenID(), FLayer, true, Target);
    Target->MoveFelder(FLayer, LBFelder, -1);
    SetLayoutGeaendert(true);
    if (OnRepaint)
        OnRepaint();
}

void TFraLayer::DuplicateToLayer(TLayer *Target)
{
    if (!FLayer || !Target || Target == FLayer)
        return;
    // Here the copying comes before the undo entry, unlike in the moving methods: the entry needs
    // the number of copies made.
    const std::vector<TFeldBasis *> copies = Target->CopySelFields(FLayer);
    FLayer->FillListBox();
    Target->FillListBox();
    // An empty list records nothing: its entry would have nothing to undo.
    if (copies.empty())
        return;
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoLayerFldCopied(SeitenID(), FLayer, true, Target, int32_t(copies.size()));
    SetLayoutGeaendert(true);
    if (OnRepaint)
        OnRepaint();
}

// Called by the list of the target frame. Source may be this same frame, which means a new order
// within the layer; otherwise the fields change layers.
void TFraLayer::DropFelder(TFraLayer *Source, int32_t EntryIndex)
{
    if (!FLayer || !Source || !Source->FLayer)
        return;
    // Turns the row, counted from the top of the list, into a position counted from its bottom.
    // With five entries, a drop on row 0 gives 5 and one behind the last entry gives 0. It is
    // taken before the move, while the count still fits the row.
    const int32_t index = LBFelder->count() - EntryIndex;
    TLayer *from = Source->FLayer;
    if (from->ListSelection(Source->LBFelder).empty())
        return;
    if (Source == this) {
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoLayerFields(SeitenID(), FLayer, true);
        FLayer->MoveFelder(LBFelder, index);
    } else {
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoLayerFldMoved(SeitenID(), from, true, FLayer);
        FLayer->MoveFelder(from, Source->LBFelder, index);
    }
    UpdateFrame();
    SetLayoutGeaendert(true);
    if (OnRepaint)
        OnRepaint();
}

bool TFraLayer::eventFilter(QObject *Watched, QEvent *Event)
{
    // The title panel reports its children while the frame is still being built.
    if (!LBFelder || !PnSizing)
        return QWidget::eventFilter(Watched, Event);
    // Returning false lets the press go on to the panel as usual.
    if (Watched == PnLayer && Event->type() == QEvent::MouseButtonPress) {
        MakeActiveLayer();
        return false;
    }
    // The filter runs before the list handles the press. The layer's saved selection is thus
    // restored first and the click then changes it; the other way round, the restoring would undo
    // the click.
    if (Watched == LBFelder->viewport() && Event->type() == QEvent::MouseButtonPress) {
        MakeActiveLayer();
        return false;
    }
    const QEvent::Type art = Event->type();
    if (Watched == PnSizing
        && (art == QEvent::MouseButtonPress || art == QEvent::MouseMove
            || art == QEvent::MouseButtonRelease)) {
        // Only mouse events reach the cast: the sizing bar sees every other kind too.
        auto *mouse = static_cast<QMouseEvent *>(Event);
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                FSizing = true;
                // The grab keeps the moves coming when the pointer leaves the thin bar; it is
                // released at the end of the sizing.
                PnSizing->grabMouse();
                PnSizing->Color = 0x000000FF;
                PnSizing->update();
                // The grip point within the bar, so that the frame does not jump when the drag
                // starts.
                FDeltaY = int32_t(mouse->position().y());
            }
            return true;
        case QEvent::MouseMove:
            if (FSizing && (mouse->buttons() & Qt::LeftButton)) {
                // The position is relative to the bar, which moves along with the lower edge.
                // Gripped at 2 and now at 12, a frame 160 high becomes 170; the bar has then
                // followed the pointer. Heights below MinHeight are ignored and the last valid one
                // stays.
                const int32_t hoehe = height() + int32_t(mouse->position().y()) - FDeltaY;
                if (hoehe >= MinHeight) {
                    resize(width(), hoehe);
                    if (FLayer)
                        FLayer->FFrameHeight = hoehe;
                    Relayout();
                }
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (FSizing) {
                FSizing = false;
                PnSizing->Color = clBtnFace;
                PnSizing->releaseMouse();
                PnSizing->update();
                LBFelder->viewport()->update();
            }
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// Gives nullptr without an active layer, and also when its frame is of another kind.
TFraLayer *AktLayerFrame()
{
    TLayer *layer = AktiverLayer();
    return layer ? dynamic_cast<TFraLayer *>(layer->Frame()) : nullptr;
}

// Leaves the layer argument unused: the frame starts with neither layer nor parent and is tied to
// a layer through SetLayer. The caller owns it.
std::unique_ptr<TLayerFrame> CreateLayerFrame(TLayer *)
{
    return std::make_unique<TFraLayer>();
}

} // namespace opv

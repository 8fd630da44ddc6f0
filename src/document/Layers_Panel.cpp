// The layers' side of the layers panel and the object overview: list entries, copies and
// reorderings from the panel, the frames' places in the panel, the overview's nodes.
#include "document/Layers.h"

#include "controls/OrvScrollBox.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>

namespace opv {

namespace {

// Keeps the visible lists, frames and overview tree in step with the layers' own field vectors.
// Field vectors run from the bottom field up, whereas lists, frames and tree nodes are filled from
// the top down, so filling iterates in reverse. The list entries carry field pointers; a
// reordering reads the selected entries back through ListSelection, changes the vector and refills
// the list from it. The panel pointer below is shared state: without it, showing, hiding and
// scrolling frames do nothing. Tree nodes hang under groups obtained from the current field
// collection, and each field remembers its node.
TOrvScrollBox *GLayersPanel = nullptr;

// Reads back the pointer that FillListBox stores under Qt::UserRole as an integer; a missing item
// gives null. The number is only as good as the field behind it, so callers compare it with a
// layer's fields before using it.
TFeldBasis *EntryFeld(const QListWidgetItem *Item)
{
    return Item ? reinterpret_cast<TFeldBasis *>(Item->data(Qt::UserRole).value<quintptr>())
                : nullptr;
}

// Takes the fields out of the list and returns them in their order there.
std::vector<TFeldBasis *> TakeOut(std::vector<TFeldBasis *> &Felder,
                                  const std::vector<TFeldBasis *> &Taken)
{
    std::vector<TFeldBasis *> out;
    // Walking the layer's vector rather than Taken fixes the result's order: from A, B, C with C,
    // A taken comes A, C. Fields that are not in the vector are ignored.
    for (TFeldBasis *feld : Felder)
        if (std::find(Taken.begin(), Taken.end(), feld) != Taken.end())
            out.push_back(feld);
    std::erase_if(Felder, [&out](TFeldBasis *feld) {
        return std::find(out.begin(), out.end(), feld) != out.end();
    });
    return out;
}

} // namespace

TOrvScrollBox *LayersPanel()
{
    return GLayersPanel;
}

// Only the pointer is stored, without ownership, so it must be set back to null before the panel
// goes away.
void SetLayersPanel(TOrvScrollBox *Panel)
{
    GLayersPanel = Panel;
}

void ShowAktLayerFrame()
{
    TLayer *layer = AktiverLayer();
    if (!GLayersPanel || !layer || !layer->Frame() || !layer->Frame()->Widget())
        return;
    QWidget *frame = layer->Frame()->Widget();
    // A frame that is detached, or stands in another parent, cannot be scrolled to here.
    if (frame->parentWidget() == GLayersPanel->Content())
        GLayersPanel->ensureWidgetVisible(frame, 0, 0);
}

void RepaintInspektorTree()
{
    if (TFelder *felder = AktFelder())
        if (QStandardItemModel *model = felder->Inspektor())
            Q_EMIT model->layoutChanged();
}

// ----- TLayer -----

void TLayer::FillListBox()
{
    // A layer without a frame, or whose frame has no list, is left as it is, so reorderings can
    // call this unconditionally.
    if (FFrame)
        if (QListWidget *list = FFrame->ListBox())
            FillListBox(list);
}

void TLayer::FillListBox(QListWidget *ListBox) const
{
    // Clearing and reselecting would otherwise emit selection signals, and listeners would take
    // the refill for a choice of the user.
    const QSignalBlocker quiet(ListBox);
    ListBox->clear();
    for (auto feld = FFelder.rbegin(); feld != FFelder.rend(); ++feld) {
        auto *item = new QListWidgetItem(QStringLiteral("X"));
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(*feld)));
        ListBox->addItem(item);
        // The entry must already be in the list: an item outside a list widget ignores
        // setSelected.
        item->setSelected((*feld)->Selected());
    }
}

std::vector<TFeldBasis *> TLayer::ListSelection(const QListWidget *ListBox) const
{
    std::vector<TFeldBasis *> chosen;
    if (!ListBox)
        return chosen;
    for (int row = 0; row < ListBox->count(); ++row)
        if (ListBox->item(row)->isSelected())
            if (TFeldBasis *feld = EntryFeld(ListBox->item(row)))
                chosen.push_back(feld);
    // The entries were collected topmost first; going through the layer's vector turns them into
    // drawing order and drops entries whose field is no longer in this layer.
    std::vector<TFeldBasis *> ordered;
    for (TFeldBasis *feld : FFelder)
        if (std::find(chosen.begin(), chosen.end(), feld) != chosen.end())
            ordered.push_back(feld);
    return ordered;
}

std::vector<TFeldBasis *> TLayer::CopyFields(const TLayer *From)
{
    std::vector<TFeldBasis *> copies;
    TFelder *felder = AktFelder();
    if (!From || !felder)
        return copies;
    // The source may be this layer: its list grows while it is copied.
    const std::vector<TFeldBasis *> quellen = From->FFelder;
    for (const TFeldBasis *feld : quellen)
        if (std::unique_ptr<TFeldBasis> copy = felder->CopyFeld(feld, -1.0F, -1.0F)) {
            // The collection takes ownership of the copy first; the layer then only refers to the
            // field Add returned.
            TFeldBasis *added = felder->Add(std::move(copy));
            AddFeld(added);
            copies.push_back(added);
        }
    return copies;
}

std::vector<TFeldBasis *> TLayer::CopySelFields(const TLayer *From)
{
    std::vector<TFeldBasis *> copies;
    TFelder *felder = AktFelder();
    if (!From || !felder)
        return copies;
    // The panel's list holds the selection of its layer; a layer without one goes by the flags.
    QListWidget *list = From->FFrame ? From->FFrame->ListBox() : nullptr;
    // The sources are gathered completely before the first copy is added, so copying within the
    // same layer does not pick up its own copies.
    std::vector<TFeldBasis *> quellen;
    if (list)
        quellen = From->ListSelection(list);
    else
        std::copy_if(From->FFelder.begin(), From->FFelder.end(), std::back_inserter(quellen),
                     [](const TFeldBasis *feld) { return feld->Selected(); });
    for (const TFeldBasis *feld : quellen)
        if (std::unique_ptr<TFeldBasis> copy = felder->CopyFeld(feld, -1.0F, -1.0F)) {
            TFeldBasis *added = felder->Add(std::move(copy));
            AddFeld(added);
            copies.push_back(added);
        }
    return copies;
}

void TLayer::MoveUp(const QListWidget *ListBox)
{
    const std::vector<TFeldBasis *> chosen = ListSelection(ListBox);
    auto selected = [&chosen](const TFeldBasis *feld) {
        return std::find(chosen.begin(), chosen.end(), feld) != chosen.end();
    };
    // Selected fields at the top end have nowhere to go and are passed over. Below them each
    // selected field swaps with its upper neighbour, working downwards so a block moves as one:
    // with A, B, C, D from the bottom and B, D selected, D stays and the result is A, C, B, D. The
    // skipping also guarantees that i + 1 is a valid index.
    int32_t i = Count() - 1;
    while (i >= 0 && selected(FFelder[size_t(i)]))
        --i;
    for (; i >= 0; --i)
        if (selected(FFelder[size_t(i)]))
            std::swap(FFelder[size_t(i)], FFelder[size_t(i + 1)]);
    FillListBox();
}

void TLayer::MoveDown(const QListWidget *ListBox)
{
    const std::vector<TFeldBasis *> chosen = ListSelection(ListBox);
    auto selected = [&chosen](const TFeldBasis *feld) {
        return std::find(chosen.begin(), chosen.end(), feld) != chosen.end();
    };
    // The mirror image of MoveUp: the run at the bottom stays and the rest is worked upwards. With
    // A, B, C, D and A, C selected, the result is A, C, B, D. After the skipping, i - 1 cannot
    // fall below 0 at a swap.
    int32_t i = 0;
    while (i < Count() && selected(FFelder[size_t(i)]))
        ++i;
    for (; i < Count(); ++i)
        if (selected(FFelder[size_t(i)]))
            std::swap(FFelder[size_t(i)], FFelder[size_t(i - 1)]);
    FillListBox();
}

void TLayer::MoveFelder(const QListWidget *ListBox, int32_t InsertIndex)
{
    const std::vector<TFeldBasis *> chosen = ListSelection(ListBox);
    if (chosen.empty())
        return;
    for (const TFeldBasis *feld : chosen) {
        const int32_t index = IndexOfFeld(feld);
        if (index >= 0 && index < InsertIndex)
            --InsertIndex;
    }
    const std::vector<TFeldBasis *> moved = TakeOut(FFelder, chosen);
    // Count() is already the count without the moved fields here; an index outside it puts them at
    // the end of the vector, which is the top.
    if (InsertIndex < 0 || InsertIndex > Count())
        FFelder.insert(FFelder.end(), moved.begin(), moved.end());
    else
        FFelder.insert(FFelder.begin() + InsertIndex, moved.begin(), moved.end());
    FillListBox();
}

void TLayer::MoveFelder(TLayer *From, const QListWidget *ListBox, int32_t InsertIndex)
{
    // Drops within one layer belong to the other overload, which works on a single vector.
    if (!From || From == this)
        return;
    const std::vector<TFeldBasis *> moved = TakeOut(From->FFelder, From->ListSelection(ListBox));
    for (TFeldBasis *feld : moved) {
        // The source must forget the field in its remembered selection too, since the field now
        // belongs to this layer.
        std::erase(From->FSelFelder, feld);
        feld->SetLayer(this);
    }
    if (InsertIndex < 0 || InsertIndex > Count())
        FFelder.insert(FFelder.end(), moved.begin(), moved.end());
    else
        FFelder.insert(FFelder.begin() + InsertIndex, moved.begin(), moved.end());
    From->FillListBox();
    FillListBox();
}

void TLayer::MoveSelToEnd(const QListWidget *ListBox, bool OnTop)
{
    // Taking out has to finish before begin() or end() is asked for, because erasing invalidates
    // iterators into the vector.
    const std::vector<TFeldBasis *> moved = TakeOut(FFelder, ListSelection(ListBox));
    FFelder.insert(OnTop ? FFelder.end() : FFelder.begin(), moved.begin(), moved.end());
    FillListBox();
}

void TLayer::AddInspektorNode(TFeldBasis *Feld)
{
    // One node per field: a second call for the same field adds nothing, so filling the tree
    // repeatedly makes no duplicates.
    if (Feld->FInspektorNode)
        return;
    TFelder *felder = AktFelder();
    QStandardItem *gruppe = felder ? felder->GetTypeNode(Feld->FeldType()) : nullptr;
    if (!gruppe)
        return;
    auto *node = new QStandardItem(Feld->GetFeldName());
    node->setData(QVariant::fromValue(reinterpret_cast<quintptr>(Feld)), Qt::UserRole);
    // Selection wins over the area: a selected field gets 0, otherwise the area's image index
    // counts, and a field without an area gets -1.
    const int32_t image = Feld->Selected() ? 0
        : Feld->Bereich()                  ? Feld->Bereich()->GetImageIdx()
                                           : -1;
    node->setData(image, Qt::UserRole + 1);
    node->setData(image, Qt::UserRole + 2);
    gruppe->appendRow(node);
    // The group owns the node once it is appended; the field keeps a plain pointer, which must be
    // reset whenever the model is cleared.
    Feld->FInspektorNode = node;
    Feld->UpdateInspektorNode();
}

void TLayer::FillInspektorTree()
{
    for (auto feld = FFelder.rbegin(); feld != FFelder.rend(); ++feld)
        AddInspektorNode(*feld);
}

void TLayer::UpdateFrame()
{
    FillListBox();
}

// ----- TLayers -----

void TLayers::CreateMenuItems(QMenu *Menu, const std::function<void(TLayer *Layer)> &OnClick) const
{
    Menu->clear();
    std::vector<TLayer *> sorted;
    for (const auto &layer : FLayers)
        if (layer.get() != FAktLayer)
            sorted.push_back(layer.get());
    // Names differing only in case compare equal, and the stable sort leaves such layers in their
    // order from the bottom up.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TLayer *A, const TLayer *B) {
        return A->FName.compare(B->FName, Qt::CaseInsensitive) < 0;
    });
    for (TLayer *layer : sorted) {
        QAction *item = Menu->addAction(layer->FName);
        item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(layer)));
        // The callback is copied into the item, but the layer is held by plain pointer: the menu
        // must be rebuilt before an item of a deleted layer can be triggered.
        QObject::connect(item, &QAction::triggered, Menu, [OnClick, layer] {
            if (OnClick)
                OnClick(layer);
        });
    }
}

void TLayers::HideLayers()
{
    if (!GLayersPanel)
        return;
    for (const auto &layer : FLayers)
        if (TLayerFrame *frame = layer->Frame())
            if (QWidget *widget = frame->Widget(); widget && widget->parentWidget()) {
                // A widget without parent is a window of its own, so it is hidden before it is
                // detached.
                widget->hide();
                widget->setParent(nullptr);
            }
}

void TLayers::ShowLayers()
{
    if (!GLayersPanel)
        return;
    QWidget *content = GLayersPanel->Content();
    // Frames of other lists leave too: only the current list's frames stand in the panel.
    for (QObject *child : content->children())
        if (auto *widget = qobject_cast<QWidget *>(child);
            widget && widget->property("LayerFrame").toBool()) {
            widget->hide();
            widget->setParent(nullptr);
        }
    const int32_t width = GLayersPanel->viewport()->width();
    // Frames are placed by hand, each starting where the one above ends: heights 160 and 100 give
    // tops 0 and 160, and a third frame would start at 260.
    int32_t top = 0;
    for (auto layer = FLayers.rbegin(); layer != FLayers.rend(); ++layer) {
        TLayerFrame *frame = (*layer)->Frame();
        QWidget *widget = frame ? frame->Widget() : nullptr;
        if (!widget)
            continue;
        // The property marks the widget as a layer frame, which tells it from other children of
        // the content widget.
        widget->setProperty("LayerFrame", true);
        widget->setParent(content);
        widget->setGeometry(0, top, width, widget->height());
        // Changing the parent hides a widget, so it has to be shown again explicitly.
        widget->show();
        top += widget->height();
    }
    GLayersPanel->UpdateScrollBars();
    RepaintInspektorTree();
}

void TLayers::FillInspektorTree()
{
    TFelder *felder = AktFelder();
    if (!felder || !felder->Inspektor())
        return;
    QStandardItemModel *model = felder->Inspektor();
    // Every node goes, also those of fields on other pages.
    for (int32_t i = 0; i < felder->Count(); ++i)
        felder->Items(i)->FInspektorNode = nullptr;
    // Clearing deletes the items, so the fields' node pointers are reset beforehand; a stale one
    // would also make AddInspektorNode skip its field. The collection then gets the emptied model
    // again before nodes are appended, as AddInspektorNode asks it for the groups.
    model->clear();
    felder->SetInspektor(model);
    AppendInspektorTree();
}

void TLayers::AppendInspektorTree()
{
    // Nothing is cleared here, so nodes of other layer lists stay and several lists can share the
    // tree.
    for (auto layer = FLayers.rbegin(); layer != FLayers.rend(); ++layer)
        (*layer)->FillInspektorTree();
}

void TLayers::UpdateLayerInfos()
{
    for (const auto &layer : FLayers)
        layer->UpdateFrame();
}

} // namespace opv

/*
 * Shows the layout's fields as a tree and its layers as a column of frames with buttons, on two
 * tabs of a dock window. Tree nodes and fields point at each other: a node stores the field's
 * address, the field keeps its node in FInspektorNode, and both ends have to be released together.
 * Mouse events of the tree arrive through eventFilter and end in OnSelectField, after the field's
 * layer was activated where needed. The layer buttons change the current TLayers, record or adjust
 * undo and then refresh frames, buttons and preview. Static hooks reach the window through one
 * global pointer, which is null while no window exists.
 */
#include "app/FeldInspektorFrm.h"

#include "app/LayerFrame.h"
#include "app/LayerLoeschenDlg.h"
#include "controls/ExtDlg.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/MyDockTree.h"
#include "controls/OrvPanel.h"
#include "controls/OrvScrollBox.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStandardItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace opv {

namespace {

// Set by the constructor and cleared by the destructor of the same window. The static node
// functions and the TFraLayer callbacks test it before each use.
TFrmFeldInspektor *GFrmFeldInspektor = nullptr;

TFeldBasis *NodeFeld(const QModelIndex &Index)
{
    // Group nodes stand at the top level and carry no field.
    if (!Index.isValid() || !Index.parent().isValid())
        return nullptr;
    // The node stores the plain address as a number under Qt::UserRole and does not keep the field
    // alive. A node must therefore leave the tree before its field is deleted, or painting and
    // clicking would follow a dead pointer.
    return reinterpret_cast<TFeldBasis *>(Index.data(Qt::UserRole).value<quintptr>());
}

// Fields of layers other than the active one are drawn in grey.
class TFeldNodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        // The base class fills the option from the model first; picture and colour set before this
        // call would be overwritten.
        QStyledItemDelegate::initStyleOption(Option, Index);
        // The node's picture: the kind's, the area's, or that of a selected field.
        const QVariant bild = Index.data(Qt::UserRole + 1);
        if (bild.isValid()) {
            // NodeSelect stores this index under the same role. When the list has no picture for
            // it, the option stays as the base class filled it.
            const QIcon icon = DMImageLists().Icon(blImages16, bild.toInt());
            if (!icon.isNull()) {
                Option->icon = icon;
                Option->decorationSize = QSize(16, 16);
                Option->features |= QStyleOptionViewItem::HasDecoration;
            }
        }
        // The layer is compared at each painting, so nodes store no colour and a change of the
        // active layer needs only a repaint of the tree.
        if (const TFeldBasis *feld = NodeFeld(Index))
            if (feld->Layer() != AktiverLayer())
                Option->palette.setColor(QPalette::Text, QColor(128, 128, 128));
    }
};

void FillNode(QStandardItem &Node, const TFeldBasis &Feld)
{
    // The ellipsis character U+2026 in the name is taken as the sign of a shortened text. A name
    // without it serves as its own hint.
    const QString text = Feld.GetFeldName();
    Node.setText(text);
    // A shortened text shows the field's whole text as its hint.
    Node.setToolTip(text.contains(QChar(0x2026)) ? Feld.GetText(0, 0) : text);
}

} // namespace

TFrmFeldInspektor *FrmFeldInspektor()
{
    // Null before the window is constructed and after it is destroyed, so callers have to check.
    return GFrmFeldInspektor;
}

TFrmFeldInspektor::TFrmFeldInspektor(QWidget *Parent)
    : QDockWidget(Parent)
{
    setObjectName(QStringLiteral("FrmFeldInspektor"));
    setWindowTitle(QStringLiteral("Objektübersicht"));
    // Closable is left out of the features; a close event that still arrives is handled by
    // closeEvent, which docks a floating window back.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The program's own grabber in place of the system's title bar.
    FDockTree = new TMyDockTree(this);
    setTitleBarWidget(FDockTree);
    CreateControls();
    GFrmFeldInspektor = this;
    // Needs the controls made above: from here on the layers use SBEbenen as their panel, and
    // eventFilter compares against it before it lays out the frames again.
    SetLayersPanel(SBEbenen);
    if (TFelder *felder = AktFelder())
        felder->SetInspektor(&FModel);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool Floating) {
        if (Floating != FOldFloating)
            FOldFloating = Floating;
    });
    // These callbacks are static and not tied to this object's lifetime, so they go through the
    // global pointer instead of capturing this.
    TFraLayer::OnActivated = [] {
        if (GFrmFeldInspektor)
            GFrmFeldInspektor->CheckLayerBtns();
    };
    TFraLayer::OnRepaint = [] {
        if (GFrmFeldInspektor)
            GFrmFeldInspektor->Repaint();
    };
    // The switch to the second tab emits currentChanged, whose handler from CreateControls puts
    // "Ebenen" into the caption. The title is therefore set again only after it.
    PageControl1->setCurrentWidget(TSEbenen);
    // The tab chosen at the start leaves the window its own caption.
    setWindowTitle(QStringLiteral("Objektübersicht"));
    FOldFloating = false;
    CheckLayerBtns();
}

// Releases what the constructor tied to the window: the layers' panel, the field list's model, the
// fields' node pointers and the static callbacks. All of these can still be used when the window
// is gone.
TFrmFeldInspektor::~TFrmFeldInspektor()
{
    // The frames belong to their layers, not to the scroll box.
    if (AktLayers())
        AktLayers()->HideLayers();
    for (QObject *child : SBEbenen->Content()->children())
        if (auto *frame = qobject_cast<QWidget *>(child);
            frame && frame->property("LayerFrame").toBool())
            frame->setParent(nullptr);
    SetLayersPanel(nullptr);
    // The list is detached only while it still refers to this window's model; a model set by
    // someone else in the meantime stays.
    if (TFelder *felder = AktFelder(); felder && felder->Inspektor() == &FModel)
        felder->SetInspektor(nullptr);
    // The nodes die with FModel. With the pointers cleared, a later NodeUpdate or NodeRemoval for
    // such a field returns at once instead of touching a deleted node.
    for (int32_t i = 0; AktFelder() && i < AktFelder()->Count(); ++i)
        AktFelder()->Items(i)->FInspektorNode = nullptr;
    TFraLayer::OnActivated = nullptr;
    TFraLayer::OnRepaint = nullptr;
    if (GFrmFeldInspektor == this)
        GFrmFeldInspektor = nullptr;
}

void TFrmFeldInspektor::CreateControls()
{
    auto *inhalt = new QWidget(this);
    auto *layout = new QVBoxLayout(inhalt);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(inhalt);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    setWidget(inhalt);

    TSFeldInspektor = new QWidget;
    TSFeldInspektor->setObjectName(QStringLiteral("TSFeldInspektor"));
    auto *baumLayout = new QVBoxLayout(TSFeldInspektor);
    baumLayout->setContentsMargins(0, 0, 0, 0);
    TVFelder = new QTreeView(TSFeldInspektor);
    TVFelder->setObjectName(QStringLiteral("TVFelder"));
    TVFelder->setHeaderHidden(true);
    TVFelder->setModel(&FModel);
    TVFelder->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TVFelder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVFelder->setItemDelegate(new TFeldNodeDelegate(TVFelder));
    // Without tracking, move events come only while a button is held, and eventFilter could not
    // show the forbidden cursor during plain hovering.
    TVFelder->setMouseTracking(true);
    // A scroll area receives its mouse events at the viewport, so the filter sits there and not on
    // the tree itself.
    TVFelder->viewport()->installEventFilter(this);
    baumLayout->addWidget(TVFelder);
    PageControl1->addTab(TSFeldInspektor, QStringLiteral("Objektübersicht"));

    TSEbenen = new QWidget;
    TSEbenen->setObjectName(QStringLiteral("TSEbenen"));
    auto *ebenenLayout = new QVBoxLayout(TSEbenen);
    ebenenLayout->setContentsMargins(0, 0, 0, 0);
    ebenenLayout->setSpacing(0);
    PnEbenenBtns = new TOrvPanel(TSEbenen);
    PnEbenenBtns->setObjectName(QStringLiteral("PnEbenenBtns"));
    PnEbenenBtns->setFixedHeight(30);
    auto *knoepfe = new QHBoxLayout(PnEbenenBtns);
    knoepfe->setContentsMargins(3, 3, 3, 3);
    knoepfe->setSpacing(1);
    // One row of the button table. Button is a reference to the window's member, so the loop below
    // sets BtnLayerNew and the others by assigning through it; Click is the method that button
    // calls.
    struct TKnopf
    {
        TImgSpeedBtn *&Button;
        const char *Name;
        const char *Caption;
        const char *Hint;
        void (TFrmFeldInspektor::*Click)();
    };
    const TKnopf knopfListe[] = {
        {BtnLayerNew, "BtnLayerNew", "+", "Neue Ebene hinzufügen", &TFrmFeldInspektor::LayerNew},
        {BtnLayerEdit, "BtnLayerEdit", "A", "Name der Ebene ändern", &TFrmFeldInspektor::LayerEdit},
        {BtnLayerDup, "BtnLayerDup", "2", "Ebene duplizieren", &TFrmFeldInspektor::LayerDup},
        {BtnLayerUp, "BtnLayerUp", "\u2191", "Ebene eins höher~verschieben",
         &TFrmFeldInspektor::LayerUp},
        {BtnLayerDown, "BtnLayerDown", "\u2193", "Ebene eins tiefer~verschieben",
         &TFrmFeldInspektor::LayerDown},
        {BtnLayerDel, "BtnLayerDel", "\u2715", "Ebene löschen", &TFrmFeldInspektor::LayerDel},
        {BtnLayerTop, "BtnLayerTop", "\u21C8", "Ebene ganz nach~oben verschieben",
         &TFrmFeldInspektor::LayerTop},
        {BtnLayerBottom, "BtnLayerBottom", "\u21CA", "Ebene ganz nach~unten verschieben",
         &TFrmFeldInspektor::LayerBottom},
    };
    for (const TKnopf &knopf : knopfListe) {
        knopf.Button = new TImgSpeedBtn(PnEbenenBtns);
        knopf.Button->setObjectName(QString::fromLatin1(knopf.Name));
        knopf.Button->SetCaption(QString::fromUtf8(knopf.Caption));
        knopf.Button->setToolTip(QString::fromUtf8(knopf.Hint));
        knopf.Button->SetFlat(true);
        knopf.Button->setFixedSize(24, 24);
        // Copied out because the callback lives longer than the table, which ends with this
        // method.
        const auto click = knopf.Click;
        knopf.Button->OnClick = [this, click](QObject *) {
            (this->*click)();
        };
        knoepfe->addWidget(knopf.Button);
    }
    knoepfe->addStretch();
    ebenenLayout->addWidget(PnEbenenBtns);
    SBEbenen = new TOrvScrollBox(TSEbenen);
    SBEbenen->setObjectName(QStringLiteral("SBEbenen"));
    SBEbenen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Reports changes of the box's inner width to eventFilter, which has the layer frames laid out
    // again.
    SBEbenen->viewport()->installEventFilter(this);
    ebenenLayout->addWidget(SBEbenen);
    PageControl1->addTab(TSEbenen, QStringLiteral("Ebenen"));
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int Index) { setWindowTitle(PageControl1->tabText(Index)); });

    // Built once and reused. LayerEdit passes the refused name as the parameter for the "%s" in
    // the text.
    FDlgDoppelterName = new TExtDialog(this);
    FDlgDoppelterName->setObjectName(QStringLiteral("DlgDoppelterName"));
    FDlgDoppelterName->Title = QStringLiteral("Doppelter Name!");
    FDlgDoppelterName->DialogType = mtError;
    FDlgDoppelterName->SetBtnSystem(TBtnSystemSet {mbOK, mbCancel});
    FDlgDoppelterName->Info = {QStringLiteral("Es gibt bereits eine andere Ebene"),
                               QStringLiteral("mit dem Namen \"%s\"."),
                               QStringLiteral("Die Ebenennamen müssen eindeutig sein."),
                               QStringLiteral("Geben Sie einen anderen Namen ein.")};
}

void TFrmFeldInspektor::DockToMain(QWidget *DockPanel)
{
    // Remembered so that closeEvent can dock the window again. A null panel is stored as well, but
    // nothing moves then.
    FDockPanel = DockPanel;
    if (!DockPanel)
        return;
    // The panel tells where it stands in its window; without word it stands at the left.
    const QVariant lage = DockPanel->property("DockSiteAlign");
    FDockTree->SetSiteAlign(lage.isValid() ? TDockSiteAlign(lage.toInt()) : dsaLeft);
    setFloating(false);
    setParent(DockPanel);
    if (!DockPanel->layout()) {
        auto *layout = new QVBoxLayout(DockPanel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Docking back into the same panel must not add the window a second time, so its place in the
    // layout is looked up first.
    if (DockPanel->layout()->indexOf(this) < 0)
        DockPanel->layout()->addWidget(this);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    show();
}

void TFrmFeldInspektor::closeEvent(QCloseEvent *Event)
{
    // The event is refused in either state, so the window survives. A floating one returns to its
    // panel; a docked one stays as it is.
    Event->ignore();
    if (isFloating()) {
        DockToMain(FDockPanel);
        FOldFloating = false;
    }
}

void TFrmFeldInspektor::Repaint()
{
    // Redraws the layout's preview, not this window; without a preview nothing happens.
    if (FPreview)
        FPreview->Invalidate();
}

void TFrmFeldInspektor::CheckLayerBtns()
{
    TLayers *layers = AktLayers();
    if (!layers)
        return;
    TLayer *akt = layers->AktLayer();
    // Without an active layer all four move buttons are off. "Top" shares the condition of "up"
    // and "bottom" that of "down". Deleting needs a second layer: with a count of 1 the button is
    // off, with 2 it is on.
    BtnLayerUp->setEnabled(akt && !layers->IsTopLayer(akt));
    BtnLayerDown->setEnabled(akt && !layers->IsBottomLayer(akt));
    BtnLayerTop->setEnabled(BtnLayerUp->isEnabled());
    BtnLayerBottom->setEnabled(BtnLayerDown->isEnabled());
    BtnLayerDel->setEnabled(layers->Count() > 1);
}

void TFrmFeldInspektor::ClearAll()
{
    // The fields let go of their nodes before clear() deletes them; the other order would leave
    // dangling pointers for a while.
    for (int32_t i = 0; AktFelder() && i < AktFelder()->Count(); ++i)
        AktFelder()->Items(i)->FInspektorNode = nullptr;
    FModel.clear();
    // clear() has removed the group nodes too, so the list is handed the emptied model anew, but
    // only if it was using this one.
    if (TFelder *felder = AktFelder(); felder && felder->Inspektor() == &FModel)
        felder->SetInspektor(&FModel);
    CheckLayerBtns();
}

void TFrmFeldInspektor::FillInspektorTree()
{
    // Emptied first, otherwise a second filling would add every field again. A set OnFillTree
    // takes the place of the layers' own filling.
    ClearAll();
    if (OnFillTree)
        OnFillTree();
    else if (AktLayers())
        AktLayers()->AppendInspektorTree();
    // Freshly added groups are collapsed in a tree view, which would hide the fields.
    TVFelder->expandAll();
}

void TFrmFeldInspektor::UpdateInfos()
{
    if (AktLayers())
        AktLayers()->UpdateLayerInfos();
    // Drawing is suspended so that the tree is painted once at the end and not after each changed
    // text. Only text fields that have a node are touched.
    TVFelder->setUpdatesEnabled(false);
    for (int32_t i = 0; AktFelder() && i < AktFelder()->Count(); ++i) {
        TFeldBasis *feld = AktFelder()->Items(i);
        if (feld->FeldType() == ftText && feld->FInspektorNode)
            static_cast<QStandardItem *>(feld->FInspektorNode)->setText(feld->GetText(0, 0));
    }
    TVFelder->setUpdatesEnabled(true);
}

void TFrmFeldInspektor::SetEnabled(bool Value)
{
    setEnabled(Value);
    PnEbenenBtns->SetEnabled(Value);
    // Enabling the panel says nothing about which moves are possible, so the buttons are set again
    // from the state of the layers.
    if (Value)
        CheckLayerBtns();
}

void TFrmFeldInspektor::AddLayer(TLayer *NewLayer, TLayer *FieldsFromLayer)
{
    TLayers *layers = AktLayers();
    if (!layers || !NewLayer)
        return;
    // NewLayer must already be in the list, as AddNewLayer leaves it. It is activated first
    // because the buttons and the frame shown below follow the active layer. Without
    // FieldsFromLayer it gets no copied fields.
    layers->ActivateLayer(NewLayer);
    layers->ShowLayers();
    if (FieldsFromLayer)
        NewLayer->CopyFields(FieldsFromLayer);
    CheckLayerBtns();
    ShowAktLayerFrame();
    Repaint();
}

void TFrmFeldInspektor::DeleteLayer(TLayer *DelLayer, TLayer *NewAktLayer)
{
    TLayers *layers = AktLayers();
    // When the list refuses the deletion, nothing on the screen is changed. NewAktLayer may be
    // null, as LayerDel passes it when the fields are deleted along with the layer.
    if (!layers || !layers->DeleteLayer(DelLayer, NewAktLayer))
        return;
    layers->ShowLayers();
    ShowAktLayerFrame();
    CheckLayerBtns();
    Repaint();
}

void TFrmFeldInspektor::LayerNew()
{
    TLayers *layers = AktLayers();
    if (!layers)
        return;
    // Fetched before AddLayer, which makes the new layer the active one; the undo step needs the
    // layer that was active before.
    TLayer *alt = layers->AktLayer();
    TLayer *neu = layers->AddNewLayer();
    AddLayer(neu, nullptr);
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoLayerNew(layers->SeitenID(), neu, true, alt);
    SetLayoutGeaendert(true);
}

void TFrmFeldInspektor::LayerDup()
{
    TLayers *layers = AktLayers();
    if (!layers)
        return;
    // The active layer is the source of the copy and has to be read before AddLayer activates the
    // new one.
    TLayer *alt = layers->AktLayer();
    TLayer *neu = layers->AddNewLayer();
    AddLayer(neu, alt);
    // Not recorded, yet it takes identifiers an undone step may have freed: redoing that step
    // would bring a second layer or field of the same identifier.
    if (TUndoRedo *undo = UndoRedo())
        undo->ClearRedo();
    SetLayoutGeaendert(true);
}

void TFrmFeldInspektor::LayerEdit()
{
    TLayers *layers = AktLayers();
    TLayer *layer = layers ? layers->AktLayer() : nullptr;
    if (!layer)
        return;
    // The variable lives outside the loop, so a refused name is offered again for correction.
    // Cancelling either dialog leaves the layer as it was.
    QString name = layer->FName;
    for (;;) {
        if (!ExtInputQuery(QStringLiteral("Ebenenname ändern"),
                           QStringLiteral("Geben Sie einen neuen Namen ein:"), name, 300, 255))
            return;
        // The layer itself is passed along so that its present name does not count as a duplicate.
        if (layers->NameExists(name, layer)) {
            if (FDlgDoppelterName->ExecuteParams({name}) == mrCancel)
                return;
            continue;
        }
        // Recorded while FName still holds the old name, which is the state undo has to bring
        // back.
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoLayerChanged(QStringLiteral("Name geändert"), layers->SeitenID(), true,
                                      layer);
        layer->FName = name;
        if (layer->Frame())
            layer->Frame()->SetName(name);
        SetLayoutGeaendert(true);
        return;
    }
}

// Shared course of the four move commands. Move is a plain function pointer, so the lambdas passed
// in cannot capture anything and fetch AktLayers() themselves. Whether the layer can move at all
// is not checked here; CheckLayerBtns switches the buttons off at the ends.
void TFrmFeldInspektor::MoveLayer(void (*Move)(TLayer *Layer))
{
    TLayers *layers = AktLayers();
    TLayer *layer = layers ? layers->AktLayer() : nullptr;
    if (!layer)
        return;
    // Must come before Move, as the step needs the order the layers have now.
    if (TUndoRedo *undo = UndoRedo())
        undo->AddUndoLayerMoved(layers, layer, true);
    Move(layer);
    layers->ShowLayers();
    SetLayoutGeaendert(true);
    ShowAktLayerFrame();
    CheckLayerBtns();
    Repaint();
}

void TFrmFeldInspektor::LayerUp()
{
    MoveLayer([](TLayer *Layer) { AktLayers()->MoveUp(Layer); });
}

void TFrmFeldInspektor::LayerDown()
{
    MoveLayer([](TLayer *Layer) { AktLayers()->MoveDown(Layer); });
}

void TFrmFeldInspektor::LayerTop()
{
    MoveLayer([](TLayer *Layer) { AktLayers()->MoveTop(Layer); });
}

void TFrmFeldInspektor::LayerBottom()
{
    MoveLayer([](TLayer *Layer) { AktLayers()->MoveBottom(Layer); });
}

void TFrmFeldInspektor::LayerDel()
{
    TLayers *layers = AktLayers();
    TLayer *del = layers ? layers->AktLayer() : nullptr;
    // The last layer cannot be deleted, the same rule that governs the button.
    if (!del || layers->Count() < 2)
        return;
    TLayer *to = nullptr;
    TDlgLayerLoeschen dialog(this);
    if (!dialog.Execute(*layers, del, to))
        return;
    // The selection and the active field may refer to fields of the layer about to go. Both
    // branches call this after recording undo and before the fields are moved or deleted.
    auto clearSelection = [del] {
        if (TEditHelper *helper = EditHelper())
            helper->ClearSelBuffer();
        if (AktFeld() && AktFeld()->Layer() == del)
            SetAktFeld(nullptr);
    };
    // A different layer chosen in the dialog receives the fields; none, or the deleted layer
    // itself, means they are deleted. Moving from index 2 to a layer at index 0 passes true to
    // MoveFelder, since 0 < 2.
    if (to && to != del) {
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoLayerDelMoved(layers, del, true, to);
        clearSelection();
        // A receiving layer below the deleted one takes the fields on top of its own.
        to->MoveFelder(del, layers->IndexOfLayer(to) < layers->IndexOfLayer(del));
        to->FillListBox();
    } else {
        to = nullptr;
        // Recorded while the layer still has its fields; after DelFelder there would be nothing
        // left to bring back.
        if (TUndoRedo *undo = UndoRedo())
            undo->AddUndoLayerDeleted(layers, del, true);
        clearSelection();
        del->DelFelder();
    }
    DeleteLayer(del, to);
}

// ----- tree -----

TFeldBasis *TFrmFeldInspektor::FeldAt(const QPoint &Point) const
{
    // Point is in the viewport's coordinates. Empty space and group nodes give null.
    return NodeFeld(TVFelder->indexAt(Point));
}

void TFrmFeldInspektor::TreeMouseUp(const QPoint &Point)
{
    TFeldBasis *feld = FeldAt(Point);
    if (!feld)
        return;
    TEditHelper *helper = EditHelper();
    // The keys held at the press decide, not those at the release, so letting go of Shift a moment
    // early still adds. With nothing selected yet, the click counts as a normal one.
    const bool adding = FClickModifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    if (adding && helper && helper->SelCount() > 0) {
        // A selection is extended only within the active layer; a field of another layer is
        // ignored here, matching the forbidden cursor shown while hovering.
        if (feld->Layer() != AktiverLayer())
            return;
        if (OnSelectField)
            OnSelectField(feld, false, false);
        return;
    }
    // The layer is activated before the field is reported, and only if it belongs to the current
    // list.
    if (AktLayers() && feld->Layer() && AktLayers()->IndexOfLayer(feld->Layer()) >= 0)
        AktLayers()->ActivateLayer(feld->Layer());
    if (OnSelectField)
        OnSelectField(feld, true, false);
}

void TFrmFeldInspektor::TreeDoubleClick(const QPoint &Point)
{
    TFeldBasis *feld = FeldAt(Point);
    if (!feld)
        return;
    // Shift and Ctrl play no part here: the field's layer is activated in any case, and the last
    // argument tells the receiver that it was a double click.
    if (AktLayers() && feld->Layer() && AktLayers()->IndexOfLayer(feld->Layer()) >= 0)
        AktLayers()->ActivateLayer(feld->Layer());
    if (OnSelectField)
        OnSelectField(feld, true, true);
}

bool TFrmFeldInspektor::eventFilter(QObject *Watched, QEvent *Event)
{
    // The frames take the box's width, which a vertical scroll bar narrows.
    if (SBEbenen && Watched == SBEbenen->viewport()) {
        // Only while the layers really use this box as their panel; ShowLayers then fits the
        // frames to the new width.
        if (Event->type() == QEvent::Resize && AktLayers() && LayersPanel() == SBEbenen)
            AktLayers()->ShowLayers();
        return QDockWidget::eventFilter(Watched, Event);
    }
    if (!TVFelder || Watched != TVFelder->viewport())
        return QDockWidget::eventFilter(Watched, Event);
    const QEvent::Type art = Event->type();
    if (art != QEvent::MouseButtonPress && art != QEvent::MouseButtonDblClick
        && art != QEvent::MouseButtonRelease && art != QEvent::MouseMove)
        return QDockWidget::eventFilter(Watched, Event);
    // Only mouse events reach the cast: the viewport sees every other kind too.
    auto *mouse = static_cast<QMouseEvent *>(Event);
    switch (art) {
    case QEvent::MouseButtonPress:
        FClickModifiers = mouse->modifiers();
        FDoubleClick = false;
        break;
    case QEvent::MouseButtonDblClick:
        FClickModifiers = mouse->modifiers();
        // Qt sends press, release, double click, release. The first release has already selected
        // the field; this flag keeps the second from calling TreeMouseUp again.
        FDoubleClick = true;
        TreeDoubleClick(mouse->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (!FDoubleClick && mouse->button() == Qt::LeftButton)
            TreeMouseUp(mouse->position().toPoint());
        FDoubleClick = false;
        break;
    case QEvent::MouseMove: {
        TFeldBasis *feld = FeldAt(mouse->position().toPoint());
        // Here the keys held right now count, since no press has happened yet that could have
        // stored them.
        const bool adding = mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (adding && feld && feld->Layer() != AktiverLayer())
            TVFelder->viewport()->setCursor(Qt::ForbiddenCursor);
        else
            TVFelder->viewport()->unsetCursor();
        break;
    }
    default:
        break;
    }
    // Every event goes on to the base class, so the tree still does its own selecting and
    // expanding.
    return QDockWidget::eventFilter(Watched, Event);
}

// ----- node hooks -----

void TFrmFeldInspektor::NodeUpdate(TFeldBasis *Feld)
{
    // Fields may call this at any time: without a window or a node for the field there is nothing
    // to update.
    if (!GFrmFeldInspektor || !Feld || !Feld->FInspektorNode)
        return;
    auto *node = static_cast<QStandardItem *>(Feld->FInspektorNode);
    FillNode(*node, *Feld);
    // A selected field gets picture 0 and is selected in the tree. Otherwise the stored picture is
    // written back and Keep leaves the tree's selection alone.
    NodeSelect(Feld, Feld->Selected() ? TNodeSelection::Select : TNodeSelection::Keep,
               Feld->Selected() ? 0 : node->data(Qt::UserRole + 1).toInt());
}

void TFrmFeldInspektor::NodeSelect(TFeldBasis *Feld, TNodeSelection Selection, int32_t ImageIdx)
{
    if (!GFrmFeldInspektor || !Feld || !Feld->FInspektorNode)
        return;
    auto *node = static_cast<QStandardItem *>(Feld->FInspektorNode);
    node->setData(ImageIdx, Qt::UserRole + 1);
    node->setData(ImageIdx, Qt::UserRole + 2);
    QItemSelectionModel *auswahl = GFrmFeldInspektor->TVFelder->selectionModel();
    // Select without Clear adds the node to what is already selected, so several fields can be
    // marked one after the other.
    if (Selection == TNodeSelection::Select)
        auswahl->select(node->index(), QItemSelectionModel::Select);
    else if (Selection == TNodeSelection::Unselect)
        auswahl->select(node->index(), QItemSelectionModel::Deselect);
}

void TFrmFeldInspektor::NodeRemoval(TFeldBasis *Feld)
{
    if (!Feld || !Feld->FInspektorNode)
        return;
    auto *node = static_cast<QStandardItem *>(Feld->FInspektorNode);
    // Cleared before the checks below, so the field loses its node in every case. Without a window
    // the node itself is not touched any more.
    Feld->FInspektorNode = nullptr;
    if (!GFrmFeldInspektor)
        return;
    QStandardItem *gruppe = node->parent();
    if (!gruppe)
        return;
    // Removing the row deletes the node, so it must not be used after this.
    gruppe->removeRow(node->row());
    // A group that lost its last field goes as well. This is done through the field list and not
    // directly in the model, as the list handles the group nodes of the types.
    if (gruppe->rowCount() == 0)
        if (TFelder *felder = AktFelder())
            felder->RemoveTypeNode(gruppe);
}

} // namespace opv

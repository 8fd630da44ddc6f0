/*
 * Keeps a page's stack of layers and each layer's list of fields, both ordered from bottom to top:
 * painting runs forwards, while the search for a hit starts at the top. TLayers owns its layers; a
 * layer only points at fields, and each field points back through SetLayer, so list and back
 * pointer have to change together. The stream names fields by ID, so the field collection must be
 * filled before layers are read. Pointers shared by the whole program hold the active layer set
 * and the current hit field, and two hooks connect the layers to the user interface.
 */
#include "document/Layers.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "controls/AppInterface.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"

#include <algorithm>
#include <set>

namespace opv {

namespace {

TLayers *GAktLayers = nullptr;
TFeldBasis *GAktTrefferFeld = nullptr;
TLayerFrameFactory GFrameFactory = nullptr;
TInspektorNodeRemoval GNodeRemoval = nullptr;

// Gives nullptr when no factory is set or the factory makes none, so a layer can live without a
// frame and its users test for one first.
std::unique_ptr<TLayerFrame> MakeFrame(TLayer *Layer)
{
    std::unique_ptr<TLayerFrame> frame = GFrameFactory ? GFrameFactory(Layer) : nullptr;
    if (frame)
        frame->SetLayer(Layer);
    return frame;
}

// To is the index the element has afterwards, counted with it already taken out: moving 0 to 2 in
// A B C D gives B C A D. Both indexes must lie inside the list.
template<typename T> void MoveWithin(std::vector<T> &List, size_t From, size_t To)
{
    T moved = std::move(List[From]);
    List.erase(List.begin() + std::ptrdiff_t(From));
    List.insert(List.begin() + std::ptrdiff_t(To), std::move(moved));
}

} // namespace

// Affects only frames made from now on; layers built earlier without one get theirs through
// CreateFrame.
void SetLayerFrameFactory(TLayerFrameFactory Factory)
{
    GFrameFactory = Factory;
}

TLayers *AktLayers()
{
    return GAktLayers;
}

// Just sets the pointer, without taking ownership or touching any frame. Activate is the way that
// also hides the former set and shows the new one.
void SetAktLayers(TLayers *Layers)
{
    GAktLayers = Layers;
}

// nullptr means either that no set is active or that the active set has no active layer.
TLayer *AktiverLayer()
{
    return GAktLayers ? GAktLayers->AktLayer() : nullptr;
}

TFeldBasis *AktTrefferFeld()
{
    return GAktTrefferFeld;
}

void SetAktTrefferFeld(TFeldBasis *Feld)
{
    GAktTrefferFeld = Feld;
}

void SetInspektorNodeRemoval(TInspektorNodeRemoval Removal)
{
    GNodeRemoval = Removal;
}

void RemoveInspektorNode(TFeldBasis *Feld)
{
    // The hit field is forgotten even if the field has no inspector node, so the shared pointer
    // does not go on naming a field that is being removed.
    if (GAktTrefferFeld == Feld)
        GAktTrefferFeld = nullptr;
    if (GNodeRemoval && Feld && Feld->FInspektorNode)
        GNodeRemoval(Feld);
}

// ----- TLayer -----

TLayer::TLayer(TPreview *Preview, const QString &Name)
    : FName(Name)
    , FPreview(Preview)
    , FFrame(MakeFrame(this))
{
}

// Claimed is shared by the layers of one read, so a field named by several of them stays with the
// first. The fields' back pointers are not set here; TLayers::Read does that once the whole list
// has been read.
TLayer::TLayer(TPreview *Preview, TReader &Reader, std::set<TFeldBasis *> &Claimed)
    : FPreview(Preview)
{
    FLayerID = Reader.ReadInteger();
    FName = Reader.ReadString();
    FSichtbar = Reader.ReadBoolean();
    FDruckbar = Reader.ReadBoolean();
    FFrameHeight = Reader.ReadInteger();
    FFrameClosed = Reader.ReadBoolean();
    TFelder *felder = AktFelder();
    std::vector<TFeldBasis *> listed;
    // A true stands before each field ID and a false ends the list. IDs the collection does not
    // know are dropped.
    while (Reader.ReadBoolean()) {
        const int32_t id = Reader.ReadInteger();
        TFeldBasis *feld = felder ? felder->Find(id) : nullptr;
        // Members belong to their group, never to a layer: a file listing one there would leave
        // the layer pointing at it once the collection frees it through its group's layer.
        if (feld && !feld->Gruppe())
            listed.push_back(feld);
    }
    // A field listed twice stays where it was placed first.
    for (TFeldBasis *feld : listed)
        if (Claimed.insert(feld).second)
            FFelder.push_back(feld);
    // Made last, so the factory gets a layer whose name, frame height and fields are already in
    // place.
    FFrame = MakeFrame(this);
}

void TLayer::CreateFrame()
{
    if (!FFrame)
        FFrame = MakeFrame(this);
}

TLayer::~TLayer()
{
    // The fields must still exist here. Only those that point back to this layer are detached: a
    // layer discarded during a read may list fields that still belong to another one.
    for (TFeldBasis *feld : FFelder)
        if (feld->Layer() == this)
            feld->SetLayer(nullptr);
}

void TLayer::Write(TWriter &Writer) const
{
    // This marker is taken by the loop in TLayers::Read, not by the reading constructor, which
    // starts at the layer ID.
    Writer.WriteBoolean(true);
    Writer.WriteInteger(FLayerID);
    Writer.WriteString(FName);
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteBoolean(FDruckbar);
    Writer.WriteInteger(FFrameHeight);
    Writer.WriteBoolean(FFrameClosed);
    for (const TFeldBasis *feld : FFelder) {
        Writer.WriteBoolean(true);
        Writer.WriteInteger(feld->ID());
    }
    Writer.WriteBoolean(false);
}

void TLayer::AddFeld(TFeldBasis *Feld, TFeldBasis *Before)
{
    // Only a field without a positive ID, and whose ID the collection does not know, gets a new
    // one. This comes before the field is listed, because lookups and the stream go by ID.
    if (Feld->ID() <= 0 && AktFelder() && !AktFelder()->Find(Feld->ID()))
        Feld->SetID(AktFelder()->GetNextID());
    // The place is found by ID; without Before, or if it is not in this layer, the field goes on
    // top.
    const int32_t before = Before ? GetFeldIndex(Before) : -1;
    if (before >= 0)
        FFelder.insert(FFelder.begin() + before, Feld);
    else
        FFelder.push_back(Feld);
    Feld->SetLayer(this);
    AddInspektorNode(Feld);
    if (FFrame)
        FFrame->UpdateFrame();
}

void TLayer::InsertFeld(TFeldBasis *Feld, int32_t Index)
{
    Feld->SetLayer(this);
    // Any index outside the list, Count() included, puts the field on top.
    if (Index >= 0 && Index < Count())
        FFelder.insert(FFelder.begin() + Index, Feld);
    else
        FFelder.push_back(Feld);
    // The field may come back still selected, so the layer's selection list has to take it up
    // again.
    if (Feld->Selected())
        FSelFelder.push_back(Feld);
    AddInspektorNode(Feld);
    if (FFrame)
        FFrame->UpdateFrame();
}

// Only this layer's list and the back pointer change. The field's former layer still lists it, so
// the caller has to see to that side.
void TLayer::TakeFeld(TFeldBasis *Feld, bool OnTop)
{
    Feld->SetLayer(this);
    if (OnTop)
        FFelder.push_back(Feld);
    else
        FFelder.insert(FFelder.begin(), Feld);
    if (FFrame)
        FFrame->UpdateFrame();
}

void TLayer::DelFeld(TFeldBasis *Feld)
{
    const auto at = std::find(FFelder.begin(), FFelder.end(), Feld);
    // Leaving before SetLayer matters: a field that sits in another layer keeps its back pointer.
    if (at == FFelder.end())
        return;
    Feld->SetLayer(nullptr);
    FFelder.erase(at);
    std::erase(FSelFelder, Feld);
    if (FFrame)
        FFrame->UpdateFrame();
}

void TLayer::DelFelder()
{
    // Runs over a copy because DelFeld erases from FFelder, which would upset a loop over the list
    // itself.
    const std::vector<TFeldBasis *> felder = FFelder;
    for (TFeldBasis *feld : felder) {
        if (AktFelder())
            AktFelder()->Delete(feld);
        else
            DelFeld(feld);
    }
    // Drops whatever the loop left in the lists, so that no pointer to a deleted field remains.
    FFelder.clear();
    FSelFelder.clear();
}

int32_t TLayer::IndexOfFeld(const TFeldBasis *Feld) const
{
    const auto at = std::find(FFelder.begin(), FFelder.end(), Feld);
    return at == FFelder.end() ? -1 : int32_t(at - FFelder.begin());
}

// Compares IDs where IndexOfFeld compares pointers, so another object with the same ID counts as
// found. Feld must not be nullptr.
int32_t TLayer::GetFeldIndex(const TFeldBasis *Feld) const
{
    for (size_t i = 0; i < FFelder.size(); ++i)
        if (FFelder[i]->ID() == Feld->ID())
            return int32_t(i);
    return -1;
}

TFeldBasis *TLayer::Next(const TFeldBasis *Feld) const
{
    if (FFelder.empty())
        return nullptr;
    const int32_t index = IndexOfFeld(Feld);
    // Wraps round at the top: in A B C the field after C is A. A field that is not in the layer
    // also leads to the first one.
    return index < 0 || index + 1 >= Count() ? FFelder.front() : FFelder[size_t(index + 1)];
}

TFeldBasis *TLayer::Prev(const TFeldBasis *Feld) const
{
    if (FFelder.empty())
        return nullptr;
    const int32_t index = IndexOfFeld(Feld);
    // Covers both the first field and one that is not listed (-1); either leads to the top field.
    return index <= 0 ? FFelder.back() : FFelder[size_t(index - 1)];
}

// The front of the list is painted first, so this puts the field behind all others of the layer.
void TLayer::MoveToFirst(TFeldBasis *Feld)
{
    const int32_t index = IndexOfFeld(Feld);
    if (index > 0)
        MoveWithin(FFelder, size_t(index), 0);
}

void TLayer::MoveToLast(TFeldBasis *Feld)
{
    const int32_t index = IndexOfFeld(Feld);
    if (index >= 0 && index + 1 < Count())
        MoveWithin(FFelder, size_t(index), FFelder.size() - 1);
}

void TLayer::MoveToPrev(TFeldBasis *Feld)
{
    const int32_t index = IndexOfFeld(Feld);
    if (index > 0)
        std::swap(FFelder[size_t(index)], FFelder[size_t(index - 1)]);
}

void TLayer::MoveToNext(TFeldBasis *Feld)
{
    const int32_t index = IndexOfFeld(Feld);
    if (index >= 0 && index + 1 < Count())
        std::swap(FFelder[size_t(index)], FFelder[size_t(index + 1)]);
}

void TLayer::MoveFelder(TLayer *From, bool OnTop)
{
    // MoveFelderTo passes every layer including the target, so the call with itself has to be
    // harmless.
    if (!From || From == this)
        return;
    std::vector<TFeldBasis *> moved;
    // Empties the source in one step and keeps the fields' order. Its selection is dropped rather
    // than carried over.
    moved.swap(From->FFelder);
    From->FSelFelder.clear();
    for (TFeldBasis *feld : moved)
        feld->SetLayer(this);
    FFelder.insert(OnTop ? FFelder.end() : FFelder.begin(), moved.begin(), moved.end());
}

void TLayer::FillZoomList(std::vector<TFeldBasis *> &Queue) const
{
    // Fields already queued are skipped, so several layers can add to one queue without doubles.
    for (TFeldBasis *feld : FFelder)
        if (std::find(Queue.begin(), Queue.end(), feld) == Queue.end())
            Queue.push_back(feld);
}

void TLayer::GetAlignLines(const TFeldBasis *AktFeld,
                           const TGPRectF &AktRect,
                           TAlignLines &Lines) const
{
    if (!FSichtbar)
        return;
    // The field being aligned is left out, otherwise it would line up with itself. The rectangle
    // is passed as edges: X 10 with Width 30 becomes 10 to 40.
    for (const TFeldBasis *feld : FFelder)
        if (feld != AktFeld)
            feld->GetAlignLines(AktRect.X, AktRect.Y, AktRect.X + AktRect.Width,
                                AktRect.Y + AktRect.Height, Lines);
}

// Repeated hits on one spot walk down through the stack. With five fields and the current one at
// index 2 also hit, the order is 1, 0, then 4, 3, 2, so the field below comes first and the
// current one is returned only if nothing else lies there. Without a current field under the
// point, the topmost hit wins.
TFeldBasis *TLayer::IsHit(float X, float Y, TFeldBasis *AktFeld, const TLayoutBereich *Bereich)
{
    const int32_t akt = AktFeld ? IndexOfFeld(AktFeld) : -1;
    if (akt >= 0 && AktFeld->IsHit(X, Y, Bereich)) {
        SetAktTrefferFeld(AktFeld);
        for (int32_t i = akt - 1; i >= 0; --i)
            if (FFelder[size_t(i)]->IsHit(X, Y, Bereich))
                return FFelder[size_t(i)];
        for (int32_t i = Count() - 1; i >= akt; --i)
            if (FFelder[size_t(i)]->IsHit(X, Y, Bereich))
                return FFelder[size_t(i)];
        return nullptr;
    }
    // The current field is not in this layer or not under the point, so an older hit must not stay
    // recorded.
    SetAktTrefferFeld(nullptr);
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (FFelder[size_t(i)]->IsHit(X, Y, Bereich))
            return FFelder[size_t(i)];
    return nullptr;
}

void TLayer::Paint(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    // A layer that is not to be printed still shows on screen; it is skipped only while output is
    // running.
    if (!FSichtbar || (AusgabeAktiv() && !FDruckbar))
        return;
    for (TFeldBasis *feld : FFelder)
        if (!Bereich || feld->Bereich() == Bereich)
            feld->Paint(Graphics);
}

QString TLayer::StatusText() const
{
    return QStringLiteral("Layer ~") + FName + QStringLiteral("~ mit ") + QString::number(Count())
        + QStringLiteral(" Objekten ausgewählt.");
}

// Replaces the content by the fields the IDs name, in that order, and skips unknown IDs. Old
// fields lose their back pointer first, so those not named again end up without a layer. The
// selection is not touched; PruneSelFelder removes what no longer fits.
void TLayer::UpdateFelder(const std::vector<int32_t> &IDs)
{
    for (TFeldBasis *feld : FFelder)
        if (feld->Layer() == this)
            feld->SetLayer(nullptr);
    FFelder.clear();
    if (TFelder *felder = AktFelder())
        for (int32_t id : IDs)
            if (TFeldBasis *feld = felder->Find(id)) {
                feld->SetLayer(this);
                FFelder.push_back(feld);
            }
}

void TLayer::SelectFeld(TFeldBasis *Feld)
{
    if (FFrame)
        FFrame->SelectFeld(Feld);
}

// Changes only the order. Fields 1, 2, 3, 4 with the IDs 3, 1 become 3, 1, 2, 4; unknown and
// repeated IDs have no effect.
void TLayer::UpdateFelderSort(const std::vector<int32_t> &IDs)
{
    std::vector<TFeldBasis *> sorted;
    for (int32_t id : IDs)
        for (TFeldBasis *feld : FFelder)
            if (feld->ID() == id && std::find(sorted.begin(), sorted.end(), feld) == sorted.end())
                sorted.push_back(feld);
    // Fields the list does not name keep their place at the top rather than getting lost.
    for (TFeldBasis *feld : FFelder)
        if (std::find(sorted.begin(), sorted.end(), feld) == sorted.end())
            sorted.push_back(feld);
    FFelder = std::move(sorted);
}

// ----- TLayer: undo support -----

void TLayer::UpdateSelFelder(const std::vector<int32_t> &IDs)
{
    // Rebuilt in the order of the IDs from this layer's own fields, so the selection stays a
    // subset of FFelder. The fields' own selected state is not changed here.
    FSelFelder.clear();
    for (int32_t id : IDs)
        for (TFeldBasis *feld : FFelder)
            if (feld->ID() == id
                && std::find(FSelFelder.begin(), FSelFelder.end(), feld) == FSelFelder.end())
                FSelFelder.push_back(feld);
}

void TLayer::PruneSelFelder()
{
    std::erase_if(FSelFelder, [this](TFeldBasis *feld) {
        return std::find(FFelder.begin(), FFelder.end(), feld) == FFelder.end();
    });
}

// ----- TLayers -----

TLayers::TLayers(TLayoutBasisSeite *Parent, TPreview *Preview, int32_t SeitenID)
    : FParent(Parent)
    , FSeitenID(SeitenID)
    , FPreview(Preview)
{
}

TLayers::~TLayers()
{
    // The shared pointer must not outlive the set it names.
    if (GAktLayers == this)
        GAktLayers = nullptr;
}

void TLayers::Clear()
{
    // Reset before the layers are destroyed, so the active pointer does not name a freed one.
    FAktLayer = nullptr;
    FLayers.clear();
}

TLayer *TLayers::Empty()
{
    Clear();
    // The list is empty at this point, so the ID is 1. The new layer is not active until someone
    // calls ActivateLayer.
    return AddNewLayer(GetNextID(), QStringLiteral("Standard"));
}

// Takes ownership. The returned pointer stays valid when the list grows or is reordered, because
// only the owning pointers move, not the layers.
TLayer *TLayers::AddLayer(std::unique_ptr<TLayer> Layer)
{
    FLayers.push_back(std::move(Layer));
    return FLayers.back().get();
}

TLayer *TLayers::AddNewLayer()
{
    int32_t number = 1;
    // Takes the lowest free number: with "Ebene 1" and "Ebene 3" present the new layer is "Ebene
    // 2".
    while (Find(QStringLiteral("Ebene ") + QString::number(number)))
        ++number;
    return AddNewLayer(GetNextID(), QStringLiteral("Ebene ") + QString::number(number));
}

TLayer *TLayers::AddNewLayer(int32_t ID, const QString &Name)
{
    auto layer = std::make_unique<TLayer>(FPreview, Name);
    layer->FLayerID = ID;
    return AddLayer(std::move(layer));
}

TLayer *TLayers::InsertNewLayer(int32_t ID, int32_t Index, const QString &Name)
{
    auto layer = std::make_unique<TLayer>(FPreview, Name);
    layer->FLayerID = ID;
    // An index equal to Count() is valid and means the top; anything outside the range is added
    // there as well.
    if (Index < 0 || Index > Count())
        return AddLayer(std::move(layer));
    return FLayers.insert(FLayers.begin() + Index, std::move(layer))->get();
}

// Gaps are not filled: IDs 1 and 4 give 5, and an empty set gives 1.
int32_t TLayers::GetNextID() const
{
    int32_t highest = 0;
    for (const auto &layer : FLayers)
        highest = std::max(highest, layer->FLayerID);
    return highest + 1;
}

bool TLayers::DeleteLayer(TLayer *Layer, TLayer *NewActive)
{
    const int32_t index = IndexOfLayer(Layer);
    // The last layer cannot be deleted, so a set that has layers keeps at least one.
    if (index < 0 || Count() < 2)
        return false;
    // Without a usable successor the layer above takes over, or the one below if the topmost goes:
    // of three layers, deleting index 2 activates index 1.
    if (!NewActive || NewActive == Layer)
        NewActive = index + 1 < Count() ? GetLayer(index + 1) : GetLayer(index - 1);
    // Keeps ActivateLayer from switching off the frame of a layer that is about to go.
    if (FAktLayer == Layer)
        FAktLayer = nullptr;
    ActivateLayer(NewActive);
    // Destroys the layer and its frame but not its fields; the layer's destructor only detaches
    // them. Fields that are to survive in a layer have to be moved before.
    FLayers.erase(FLayers.begin() + index);
    SetLayoutGeaendert(true);
    return true;
}

void TLayers::ActivateLayer(TLayer *Layer)
{
    if (Layer == FAktLayer)
        return;
    if (FAktLayer && FAktLayer->Frame())
        FAktLayer->Frame()->SetActive(false);
    FAktLayer = Layer;
    if (Layer && Layer->Frame())
        Layer->Frame()->SetActive(true);
    // Only the set currently in use may change the shared frame display, inspector, status text
    // and preview; any other set just notes its active layer.
    if (GAktLayers == this && Layer) {
        ShowAktLayerFrame();
        if (LayersPanel())
            RepaintInspektorTree();
        SetStatusText(Layer->StatusText());
        if (FPreview)
            FPreview->Invalidate();
    }
}

void TLayers::ActivateLayer(int32_t ID)
{
    // An unknown ID gives nullptr, which leaves the set without an active layer.
    ActivateLayer(Find(ID));
}

void TLayers::Activate()
{
    // The former set is hidden while the pointer still names it; after the assignment below it
    // could no longer be reached here.
    if (GAktLayers && GAktLayers != this)
        GAktLayers->HideLayers();
    GAktLayers = this;
    ShowLayers();
}

// The end of the list is the top, since it is painted last and asked first for hits.
void TLayers::MoveTop(TLayer *Layer)
{
    const int32_t index = IndexOfLayer(Layer);
    if (index >= 0)
        MoveWithin(FLayers, size_t(index), FLayers.size() - 1);
}

void TLayers::MoveUp(TLayer *Layer)
{
    const int32_t index = IndexOfLayer(Layer);
    if (index >= 0 && index + 1 < Count())
        std::swap(FLayers[size_t(index)], FLayers[size_t(index + 1)]);
}

void TLayers::MoveDown(TLayer *Layer)
{
    const int32_t index = IndexOfLayer(Layer);
    if (index > 0)
        std::swap(FLayers[size_t(index)], FLayers[size_t(index - 1)]);
}

void TLayers::MoveBottom(TLayer *Layer)
{
    const int32_t index = IndexOfLayer(Layer);
    if (index > 0)
        MoveWithin(FLayers, size_t(index), 0);
}

// Brings the named layers to the bottom in the order given and leaves the rest above them in their
// old order: layers 1, 2, 3, 4 with the IDs 3, 1 become 3, 1, 2, 4.
void TLayers::UpdateLayerPos(const std::vector<int32_t> &IDs)
{
    size_t place = 0;
    for (int32_t id : IDs) {
        const int32_t index = IndexOfLayer(Find(id));
        // Smaller means an unknown ID (-1) or a layer placed already by an earlier entry; neither
        // uses up a place.
        if (index >= int32_t(place)) {
            MoveWithin(FLayers, size_t(index), place);
            ++place;
        }
    }
}

TLayer *TLayers::Find(int32_t ID) const
{
    for (const auto &layer : FLayers)
        if (layer->FLayerID == ID)
            return layer.get();
    return nullptr;
}

TLayer *TLayers::Find(const QString &Name) const
{
    for (const auto &layer : FLayers)
        if (layer->FName.compare(Name, Qt::CaseInsensitive) == 0)
            return layer.get();
    return nullptr;
}

// The layer being renamed is left out, so it may keep its name or change only its case.
bool TLayers::NameExists(const QString &Name, const TLayer *Layer) const
{
    for (const auto &layer : FLayers)
        if (layer.get() != Layer && layer->FName.compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int32_t TLayers::IndexOfLayer(const TLayer *Layer) const
{
    for (size_t i = 0; i < FLayers.size(); ++i)
        if (FLayers[i].get() == Layer)
            return int32_t(i);
    return -1;
}

QStringList TLayers::FillStrings(const TLayer *Excluded) const
{
    QStringList names;
    for (const auto &layer : FLayers)
        if (layer.get() != Excluded)
            names << layer->FName;
    // Sorted by name for display, so a position in this list is not a layer index.
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TLayers::DelFelder()
{
    for (const auto &layer : FLayers)
        layer->DelFelder();
}

void TLayers::FillZoomList(std::vector<TFeldBasis *> &Queue) const
{
    for (const auto &layer : FLayers)
        layer->FillZoomList(Queue);
}

void TLayers::MoveFelderTo(TLayer *Layer)
{
    // The other layers are emptied from the bottom up and each batch goes on top, so their fields
    // keep their order among themselves. Layer must not be nullptr.
    for (const auto &layer : FLayers)
        Layer->MoveFelder(layer.get(), true);
}

TFeldBasis *TLayers::IsHit(float X, float Y, TFeldBasis *AktFeld)
{
    // Runs from the top layer down. Visibility is tested here because TLayer::IsHit does not look
    // at it.
    for (auto layer = FLayers.rbegin(); layer != FLayers.rend(); ++layer)
        if ((*layer)->FSichtbar)
            if (TFeldBasis *hit = (*layer)->IsHit(X, Y, AktFeld))
                return hit;
    return nullptr;
}

void TLayers::Paint(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    // Set anew for every paint, so output does not inherit the design drawing from the screen.
    SetEntwurfZeichnen(Entwurfsansicht() && !AusgabeAktiv());
    for (const auto &layer : FLayers)
        layer->Paint(Graphics, Bereich);
}

void TLayers::Read(TReader &Reader)
{
    std::vector<std::unique_ptr<TLayer>> read;
    std::set<int32_t> ids;
    std::set<TFeldBasis *> claimed;
    while (Reader.ReadBoolean()) {
        auto layer = std::make_unique<TLayer>(FPreview, Reader, claimed);
        if (ids.insert(layer->FLayerID).second) {
            read.push_back(std::move(layer));
            continue;
        }
        // A second layer with a known ID gives its fields to the first and is then dropped with
        // its name and settings. The fields do not point to it yet, so its destructor leaves them
        // alone.
        for (const auto &first : read)
            if (first->FLayerID == layer->FLayerID)
                first->FFelder.insert(first->FFelder.end(), layer->FFelder.begin(),
                                      layer->FFelder.end());
    }
    // The old layers stay until the stream has been read to its end; a read that throws before
    // this line changes nothing.
    Clear();
    FLayers = std::move(read);
    // Only a list read whole tells its fields their layers.
    for (const auto &layer : FLayers)
        for (TFeldBasis *feld : layer->Felder())
            feld->SetLayer(layer.get());
    // An empty list still yields one layer, which ReadWithActive relies on when it falls back to
    // the first.
    if (FLayers.empty())
        AddNewLayer(1, QStringLiteral("Standard"));
}

void TLayers::Write(TWriter &Writer) const
{
    for (const auto &layer : FLayers)
        layer->Write(Writer);
    Writer.WriteBoolean(false);
}

void TLayers::ReadWithActive(TReader &Reader)
{
    Read(Reader);
    const int32_t active = Reader.ReadInteger();
    TLayer *layer = Find(active);
    // Covers a stored ID that matches no layer, among them the 0 written when none was active.
    ActivateLayer(layer ? layer : GetLayer(0));
}

void TLayers::WriteWithActive(TWriter &Writer) const
{
    Write(Writer);
    // GetNextID starts at 1, so 0 is free to mean no active layer.
    Writer.WriteInteger(FAktLayer ? FAktLayer->FLayerID : 0);
}

} // namespace opv

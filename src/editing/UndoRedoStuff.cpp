/*
 * Keeps two stacks of entries, one for undo and one for redo, and moves the document back and
 * forth between them. Entries hold copies or identifiers, so they can outlive the live objects;
 * fields, layers and guide lines are found again by identifier. A step takes the newest entry from
 * one stack, records the present state as an entry of the same kind on the other, then applies the
 * stored one and refreshes the actions. The caller has to read the kind with GetUndoAction or
 * GetRedoAction and call the method for that kind, because the steps cast the entry without
 * testing it.
 */
#include "editing/UndoRedoStuff.h"

#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"
#include "document/LayoutSeite.h"

#include <QAction>

#include <algorithm>
#include <utility>

namespace opv {

namespace {

// Not owned: SetUndoRedo stores just the address, so whoever sets it must reset it before the
// object dies. It is null until then, which is why the edit helper tests UndoRedo() before
// recording.
TUndoRedo *GUndoRedo = nullptr;
// Each hook is tested before it is called, because calling an empty std::function throws.
TUndoRedoHooks GUndoHooks;

// Null when the page no longer exists. The layer steps then find no layers, change nothing and
// drop their entry.
TLayers *LayersOfSeite(int32_t SeitenID)
{
    TLayoutSeite *seite = SeitenPool().FindSeite(SeitenID);
    return seite ? seite->Layers() : nullptr;
}

// Before a layer step the page's layers become the current ones.
TLayers *ShowLayersOf(int32_t SeitenID)
{
    TLayers *layers = LayersOfSeite(SeitenID);
    if (layers && GUndoHooks.ShowLayers)
        GUndoHooks.ShowLayers(layers);
    return layers;
}

// Before a grid or guide-line step the page becomes the displayed one.
TLayoutSeite *ShowSeiteOf(int32_t SeitenID)
{
    TLayoutSeite *seite = SeitenPool().FindSeite(SeitenID);
    if (seite && GUndoHooks.ShowSeite)
        GUndoHooks.ShowSeite(seite);
    return seite;
}

// Accepts null and a layer without a frame, so the steps can pass on the result of a search
// without testing it.
void RefillLayer(TLayer *Layer)
{
    if (Layer && Layer->Frame())
        Layer->Frame()->UpdateFrame();
}

// Keeps the order of the list, because the layer steps restore the stacking order from it.
// Identifiers are stored instead of pointers since a field may be freed and made again from a copy
// between two steps. The list must not contain null.
std::vector<int32_t> FieldIDs(const std::vector<TFeldBasis *> &Felder)
{
    std::vector<int32_t> ids;
    ids.reserve(Felder.size());
    for (const TFeldBasis *feld : Felder)
        ids.push_back(feld->ID());
    return ids;
}

// Searches groups inside groups too: with a group holding an inner group that holds field 7, the
// call for the outer group and field 7 answers true on the third level.
bool IsOrHolds(const TFeldBasis *Feld, const TFeldBasis *Gesucht)
{
    if (Feld == Gesucht)
        return true;
    if (Feld->FeldType() != ftGruppe)
        return false;
    const auto *gruppe = static_cast<const TFeldGruppe *>(Feld);
    for (int32_t i = 0; i < gruppe->Count(); ++i)
        if (IsOrHolds(gruppe->GetFeld(i), Gesucht))
            return true;
    return false;
}

// Frees a live field with its members; the current field never points at a freed one.
void DeleteLive(TFeldBasis *Feld)
{
    TFelder *felder = AktFelder();
    if (!Feld || !felder)
        return;
    // Tested before the deletion, because IsOrHolds walks through the members of the live group
    // and these are freed with it.
    if (AktFeld() && IsOrHolds(Feld, AktFeld()))
        SetAktFeld(nullptr);
    felder->Delete(Feld);
}

// A live field made from a copy and added to the collection. An identifier already taken would
// make the collection hold it twice and the saved file unreadable: the copy then gets a new one.
TFeldBasis *AddCopy(const TFeldBasis *Copy)
{
    TFelder *felder = AktFelder();
    if (!Copy || !felder)
        return nullptr;
    std::unique_ptr<TFeldBasis> clone = felder->CloneFeld(Copy);
    if (!clone)
        return nullptr;
    // The steps build their counter entry from the field returned here, not from the stored copy,
    // so an entry on the other stack carries the identifier the field really got.
    if (felder->Find(clone->ID()))
        clone->SetID(0);
    return felder->Add(std::move(clone));
}

// Null on either side and a first field that is no group are ignored, so callers can hand over the
// results of CloneField and GetField directly. The type test also has to stand before the
// static_cast. Both directions of the link are set, the group's list and the member's group, and
// the member takes over the group's layer.
void AttachMember(TFeldBasis *Gruppe, TFeldBasis *Member)
{
    if (!Gruppe || !Member || Gruppe->FeldType() != ftGruppe)
        return;
    static_cast<TFeldGruppe *>(Gruppe)->AddFeld(Member);
    Member->SetGruppe(Gruppe);
    Member->SetLayer(Gruppe->Layer());
}

QString Quoted(const QString &Name)
{
    return QStringLiteral("\"") + Name + QStringLiteral("\"");
}

// Ersatz stands in when the page or the layer is gone. Without one the name is empty, and a text
// such as the one from TextLayerMoved then shows an empty pair of quotes.
QString LayerName(TLayers *Layers, int32_t LayerID, const QString &Ersatz = {})
{
    TLayer *layer = Layers ? Layers->Find(LayerID) : nullptr;
    return layer ? layer->FName : Ersatz;
}

// This text and the ones below are built when an entry is made, so the undo list shows the layer's
// name at that moment even if the layer is renamed later.
QString TextLayerNew(const QString &Name)
{
    return QStringLiteral("Ebene ") + Quoted(Name) + QStringLiteral(" neu");
}

QString TextLayerFields(const QString &Name)
{
    return QStringLiteral("Ebene ") + Quoted(Name) + QStringLiteral(": Objektreihenfolge geändert");
}

QString TextLayerFldMoved(const QString &Von, const QString &Nach)
{
    return QStringLiteral("Ebene ") + Quoted(Von) + QStringLiteral(": Objekte nach ") + Quoted(Nach)
        + QStringLiteral(" verschoben");
}

QString TextLayerFldCopied(const QString &Von, const QString &Nach)
{
    return QStringLiteral("Ebene ") + Quoted(Von) + QStringLiteral(": Objekte nach ") + Quoted(Nach)
        + QStringLiteral(" dupliziert");
}

QString TextLayerMoved(const QString &Name)
{
    return QStringLiteral("Layer ") + Quoted(Name) + QStringLiteral(" verschoben");
}

QString TextLayerDeleted(const QString &Name)
{
    return QStringLiteral("Layer ") + Quoted(Name) + QStringLiteral(" inkl. Objekte gelöscht");
}

QString TextLayerDelMoved(const QString &Name)
{
    return QStringLiteral("Layer ") + Quoted(Name)
        + QStringLiteral(" gelöscht (Objekte verschoben)");
}

// A layer back at its place with its identifier; should an unrecorded change have taken the
// identifier, the layer gets the next free one rather than a second layer of it.
TLayer *InsertLayer(TLayers *Layers, int32_t LayerID, int32_t Index, const QString &Name)
{
    if (Layers->Find(LayerID))
        LayerID = Layers->GetNextID();
    return Layers->InsertNewLayer(LayerID, Index, Name);
}

// Takes a layer out of its list; fields still on it go to the layer becoming active, so none is
// left on no layer.
void RemoveLayer(TLayers *Layers, TLayer *Layer, TLayer *NewAktiv)
{
    // The last layer is not removed, since its fields would have no other layer to go to.
    if (!Layers || !Layer || Layers->Count() < 2)
        return;
    if (AktFeld() && AktFeld()->Layer() == Layer)
        SetAktFeld(nullptr);
    // Without a usable successor the next layer is taken, or the previous one if this is the last.
    // With three layers, removing index 1 makes index 2 the successor; removing index 2 gives 2 +
    // 1 = 3, which is not below the count, so index 1 is taken. The count test above makes sure
    // that one of the two exists.
    if (!NewAktiv || NewAktiv == Layer) {
        const int32_t index = Layers->IndexOfLayer(Layer);
        NewAktiv = index + 1 < Layers->Count() ? Layers->GetLayer(index + 1)
                                               : Layers->GetLayer(index - 1);
    }
    if (Layer->Count() > 0) {
        NewAktiv->MoveFelder(Layer, true);
        RefillLayer(NewAktiv);
    }
    // The hook runs before the deletion, while Layer and its place in the list can still be read.
    if (GUndoHooks.DeleteLayer)
        GUndoHooks.DeleteLayer(Layers, Layer, NewAktiv);
    Layers->DeleteLayer(Layer, NewAktiv);
}

// An unchecked cast. It holds because the caller chose the step by the entry's FAction, and
// calling a step that does not fit the newest entry would read the wrong type.
template<typename T> T *As(TUndoItem *Item)
{
    return static_cast<T *>(Item);
}

} // namespace

const TUndoRedoHooks &UndoRedoHooks()
{
    return GUndoHooks;
}

void SetUndoRedoHooks(TUndoRedoHooks Hooks)
{
    GUndoHooks = std::move(Hooks);
}

TUndoRedo *UndoRedo()
{
    return GUndoRedo;
}

void SetUndoRedo(TUndoRedo *Value)
{
    GUndoRedo = Value;
}

// ----- entries -----

TUndoItem::TUndoItem(TUndoAction Aktion, const QString &Text)
    : FAction(Aktion)
    , FText(Text)
{
}

TUndoItem::~TUndoItem() = default;

TUndoField::TUndoField(TUndoAction Aktion, std::unique_ptr<TFeldBasis> Feld, const QString &Text)
    : TUndoItem(Aktion, Text)
    , FFeld(std::move(Feld))
{
    if (!FFeld)
        return;
    // The copy still names the layer of the original here. Identifier and place have to be read
    // now, as the pointer is cleared right after. For a field on no layer both members keep their
    // initial values.
    if (TLayer *layer = FFeld->Layer()) {
        FLayerID = layer->FLayerID;
        FLayerIdx = layer->GetFeldIndex(FFeld.get());
    }
    // The entry may outlive the layer; it finds it again by identifier.
    FFeld->SetLayer(nullptr);
}

TUndoField::~TUndoField() = default;

// Gets to the layer through the page of the stored copy. The result is null if there is no copy,
// if its page is no TLayoutSeite, or if the layer has been deleted. Steps that insert a field then
// fall back to the active layer, and ChangeField leaves the field on the layer it has.
TLayer *TUndoField::FindLayer() const
{
    auto *seite = FFeld ? dynamic_cast<TLayoutSeite *>(FFeld->Seite()) : nullptr;
    TLayers *layers = seite ? seite->Layers() : nullptr;
    return layers ? layers->Find(FLayerID) : nullptr;
}

// Writes the stored values into the live field. The lookup names TUndoField on purpose: the
// group's own GetField rebuilds the member list, which a change of values must not do.
void TUndoField::ChangeField(TLayer *AktLayer)
{
    TFeldBasis *live = TUndoField::GetField();
    if (!live)
        return;
    // The stored copy has no layer, so the right one is chosen before CopyValues and set again
    // after it. A null AktLayer means the field stays where it is.
    TLayer *layer = AktLayer ? AktLayer : live->Layer();
    live->CopyValues(*FFeld);
    live->SetLayer(layer);
}

TFeldBasis *TUndoField::CloneField()
{
    return AddCopy(FFeld.get());
}

// A single field has no members, so this and CopyFields do nothing; TUndoFieldGroup has its own
// versions of both.
void TUndoField::CloneFields(TFeldBasis *) { }

void TUndoField::CopyFields(TLayer *) { }

void TUndoField::DeleteField()
{
    DeleteLive(TUndoField::GetField());
}

// Looks the field up anew on each call instead of keeping a pointer. A field deleted in the
// meantime gives null, and one that was freed and came back from a copy with the same identifier
// is found again.
TFeldBasis *TUndoField::GetField()
{
    TFelder *felder = AktFelder();
    return FFeld && felder ? felder->Find(FFeld->ID()) : nullptr;
}

// Chooses the entry class by the field's type, so that a group is stored together with its
// members. Feld must not be null, since its type is read at once. Without a current collection the
// entry is still made, but holds no copy, and its steps find no live field.
std::unique_ptr<TUndoField>
CreateUndoField(TUndoAction Aktion, TFeldBasis *Feld, const QString &Text)
{
    if (Feld->FeldType() == ftGruppe)
        return std::make_unique<TUndoFieldGroup>(Aktion, Feld, Text);
    TFelder *felder = AktFelder();
    return std::make_unique<TUndoField>(Aktion, felder ? felder->CloneFeld(Feld) : nullptr, Text);
}

// The base class stores the group itself and the loop its members. AddField goes back through
// CreateUndoField, so a group inside the group is stored with its own members as well. A field
// that is no group gives an entry without members.
TUndoFieldGroup::TUndoFieldGroup(TUndoAction Aktion, TFeldBasis *Feld, const QString &Text)
    : TUndoField(Aktion, AktFelder() ? AktFelder()->CloneFeld(Feld) : nullptr, Text)
{
    if (Feld->FeldType() != ftGruppe)
        return;
    const auto *gruppe = static_cast<const TFeldGruppe *>(Feld);
    for (int32_t i = 0; i < gruppe->Count(); ++i)
        AddField(gruppe->GetFeld(i));
}

TUndoFieldGroup::~TUndoFieldGroup() = default;

// Members stay in the order in which they are added, which is the order in the group;
// TUndoGroup::AddField sorts by place instead. The members' entries carry the same action as the
// group's and an empty text, as the text shown is taken from the outer entry.
void TUndoFieldGroup::AddField(TFeldBasis *Feld)
{
    if (Feld)
        FFelder.push_back(CreateUndoField(FAction, Feld, QString()));
}

// The group's values are restored first and then those of each stored member. Members are looked
// up one by one through their identifiers, so one that no longer exists is passed over without
// disturbing the others.
void TUndoFieldGroup::ChangeField(TLayer *AktLayer)
{
    TUndoField::ChangeField(AktLayer);
    for (const auto &member : FFelder)
        member->ChangeField(AktLayer);
}

// The group has to exist before its members, because each member is linked to it as soon as it is
// made. An inner group runs through this same method and brings its own members along.
TFeldBasis *TUndoFieldGroup::CloneField()
{
    TFeldBasis *gruppe = TUndoField::CloneField();
    CloneFields(gruppe);
    return gruppe;
}

void TUndoFieldGroup::CloneFields(TFeldBasis *Feld)
{
    for (const auto &member : FFelder)
        AttachMember(Feld, member->CloneField());
}

// Writes the stored values to the members alone and leaves the group's own values as they are.
void TUndoFieldGroup::CopyFields(TLayer *AktLayer)
{
    for (const auto &member : FFelder)
        member->ChangeField(AktLayer);
}

// The live group goes with the members it holds now (its own deletion frees them), then any
// member of the snapshot still alive: freeing members first would leave the group pointing at
// freed fields.
void TUndoFieldGroup::DeleteField()
{
    TUndoField::DeleteField();
    // Members freed together with the group are no longer found by identifier, so for them the
    // loop does nothing.
    for (const auto &member : FFelder)
        member->DeleteField();
}

// More than a lookup: the live group's member list is emptied and filled again with the stored
// members that still exist, so a member added after the recording drops out of the list. Steps
// that merely need the live field therefore call TUndoField::GetField by its full name.
TFeldBasis *TUndoFieldGroup::GetField()
{
    TFeldBasis *live = TUndoField::GetField();
    if (!live || live->FeldType() != ftGruppe)
        return live;
    static_cast<TFeldGruppe *>(live)->ClearFelder();
    for (const auto &member : FFelder)
        AttachMember(live, member->GetField());
    return live;
}

TUndoGroup::TUndoGroup(TUndoAction Aktion, const QString &Text)
    : TUndoItem(Aktion, Text)
{
}

TUndoGroup::TUndoGroup(TUndoAction Aktion,
                       const std::vector<TFeldBasis *> &Gruppe,
                       const QString &Text)
    : TUndoItem(Aktion, Text)
{
    FGruppe.reserve(Gruppe.size());
    for (TFeldBasis *feld : Gruppe)
        AddField(feld);
}

TUndoGroup::~TUndoGroup() = default;

// Sorted insertion matters when fields are restored. From a layer A B C D the fields B (place 1)
// and D (place 3) are deleted, which leaves A C. Put back in ascending order, B at 1 gives A B C
// and D at 3 gives A B C D. The other way round, place 3 would lie beyond the two fields left.
// Equal places, which occur with fields of different layers, keep the order in which they were
// added, since upper_bound goes behind equal values.
void TUndoGroup::AddField(TFeldBasis *Feld)
{
    if (!Feld)
        return;
    std::unique_ptr<TUndoField> entry = CreateUndoField(FAction, Feld, QString());
    // Ascending places, so restoring in order puts every field back at its own index.
    const auto at = std::upper_bound(
        FGruppe.begin(), FGruppe.end(), entry->LayerIdx(),
        [](int32_t idx, const std::unique_ptr<TUndoField> &e) { return idx < e->LayerIdx(); });
    FGruppe.insert(at, std::move(entry));
}

TUndoFields::TUndoFields(TUndoAction Aktion, const QString &Text)
    : TUndoItem(Aktion, Text)
{
}

TUndoFields::TUndoFields(TUndoAction Aktion,
                         const std::vector<TFeldBasis *> &Felder,
                         const QString &Text)
    : TUndoItem(Aktion, Text)
{
    for (TFeldBasis *feld : Felder)
        AddField(feld);
}

TUndoFields::~TUndoFields() = default;

// No sorting by place here: these entries restore values of fields that stay on their layers, and
// nothing is inserted by index.
void TUndoFields::AddField(TFeldBasis *Feld)
{
    if (Feld)
        FFelder.push_back(CreateUndoField(FAction, Feld, QString()));
}

// Page and layer are kept as numbers, because both may be deleted and made again while the entry
// waits on its stack.
TUndoLayer::TUndoLayer(TUndoAction Aktion, int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoItem(Aktion, Text)
    , FSeitenID(SeitenID)
    , FLayerID(LayerID)
{
}

TUndoLayerNew::TUndoLayerNew(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerNew, LayerID, SeitenID, Text)
{
}

TUndoLayerChanged::TUndoLayerChanged(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerChanged, LayerID, SeitenID, Text)
{
}

TUndoLayerFields::TUndoLayerFields(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerFields, LayerID, SeitenID, Text)
{
}

TUndoLayerFldMoved::TUndoLayerFldMoved(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerFldMoved, LayerID, SeitenID, Text)
{
}

TUndoLayerFldCopied::TUndoLayerFldCopied(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerFldCopied, LayerID, SeitenID, Text)
{
}

TUndoLayerFldCopied::~TUndoLayerFldCopied() = default;

TUndoLayerMoved::TUndoLayerMoved(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerMoved, LayerID, SeitenID, Text)
{
}

TUndoLayerDeleted::TUndoLayerDeleted(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerDeleted, LayerID, SeitenID, Text)
{
}

TUndoLayerDeleted::~TUndoLayerDeleted() = default;

TUndoLayerDelMoved::TUndoLayerDelMoved(int32_t LayerID, int32_t SeitenID, const QString &Text)
    : TUndoLayer(uaLayerDelMoved, LayerID, SeitenID, Text)
{
}

TUndoLayout::TUndoLayout(const QString &Text, std::unique_ptr<TLayoutBasis> Layout)
    : TUndoItem(uaLayoutChanged, Text)
    , FLayout(std::move(Layout))
{
}

TUndoLayout::~TUndoLayout() = default;

TUndoPage::TUndoPage(const QString &Text, std::unique_ptr<TLayoutBasisSeite> Seite)
    : TUndoItem(uaPageChanged, Text)
    , FSeite(std::move(Seite))
{
}

TUndoPage::~TUndoPage() = default;

TUndoRegion::TUndoRegion(const QString &Text,
                         int32_t BlattArt,
                         int32_t SeitenIdx,
                         std::unique_ptr<TLayoutBereich> Bereich)
    : TUndoItem(uaRegionChanged, Text)
    , FBlattArt(BlattArt)
    , FSeitenIdx(SeitenIdx)
    , FBereich(std::move(Bereich))
{
}

TUndoRegion::~TUndoRegion() = default;

TUndoGrid::TUndoGrid(const QString &Text, int32_t SeitenID, std::unique_ptr<TGitter> Gitter)
    : TUndoItem(uaGridChanged, Text)
    , FGitter(std::move(Gitter))
    , FSeitenID(SeitenID)
{
}

TUndoGrid::~TUndoGrid() = default;

TUndoGuidelines::TUndoGuidelines(const QString &Text,
                                 int32_t SeitenID,
                                 std::unique_ptr<TFuehrungslinien> Linien)
    : TUndoItem(uaGuidelinesChanged, Text)
    , FLinien(std::move(Linien))
    , FSeitenID(SeitenID)
{
}

TUndoGuidelines::~TUndoGuidelines() = default;

// OldAktID is the line that becomes active when this line is removed. Entries for a changed line
// are recorded with 0 and just carry the value along, since that step activates the changed line
// itself.
TUndoGline::TUndoGline(TUndoAction Aktion,
                       const QString &Text,
                       int32_t SeitenID,
                       int32_t OldAktID,
                       std::unique_ptr<TFuehrungslinie> Linie)
    : TUndoItem(Aktion, Text)
    , FLinie(std::move(Linie))
    , FSeitenID(SeitenID)
    , FOldAktID(OldAktID)
{
}

TUndoGline::~TUndoGline() = default;

// ----- the lists -----

TUndoRedo::TUndoRedo(int32_t MaxUndo)
    : FMaxUndo(MaxUndo)
{
}

TUndoRedo::~TUndoRedo() = default;

// Takes ownership of the entry. ClearRedo is for new edits: after one, the redo entries describe a
// state the document no longer leads to. A redo step comes here through Record with false, because
// the remaining redo entries are still to be used.
void TUndoRedo::AddUndo(std::unique_ptr<TUndoItem> Item, bool ClearRedo)
{
    if (!Item)
        return;
    FUndoList.push_back(std::move(Item));
    // The oldest entries are at the front. With a limit of 20, the 21st entry makes 21 - 20 = 1
    // entry go from the front; the newest is kept as long as the limit is at least 1.
    if (int32_t(FUndoList.size()) > FMaxUndo)
        FUndoList.erase(FUndoList.begin(),
                        FUndoList.begin() + std::ptrdiff_t(FUndoList.size() - size_t(FMaxUndo)));
    if (ClearRedo)
        FRedoList.clear();
    UpdateActions();
}

// Neither trims the list nor refreshes the actions; the steps call UpdateActions themselves once
// they are through.
void TUndoRedo::AddRedo(std::unique_ptr<TUndoItem> Item)
{
    if (Item)
        FRedoList.push_back(std::move(Item));
}

// The counter entry goes to the opposite stack: an undo step feeds the redo list, a redo step the
// undo list. This is what lets one step method serve both directions.
void TUndoRedo::Record(bool Undoing, std::unique_ptr<TUndoItem> Item)
{
    if (Undoing)
        AddRedo(std::move(Item));
    else
        AddUndo(std::move(Item), false);
}

// The entry leaves its list before the step does its work, and the caller's unique_ptr keeps it
// alive meanwhile. A step that then finds no live target records nothing, so the entry is used up.
// Null means the list was empty.
std::unique_ptr<TUndoItem> TUndoRedo::TakeLast(TList &List)
{
    if (List.empty())
        return nullptr;
    std::unique_ptr<TUndoItem> item = std::move(List.back());
    List.pop_back();
    return item;
}

void TUndoRedo::ClearRedo()
{
    FRedoList.clear();
    UpdateActions();
}

void TUndoRedo::Clear()
{
    FUndoList.clear();
    FRedoList.clear();
    UpdateActions();
}

// The action is not owned, and null detaches it. The refresh makes a newly connected action show
// the right state at once.
void TUndoRedo::SetUndoAction(QAction *Value)
{
    FUndoAction = Value;
    UpdateActions();
}

void TUndoRedo::SetRedoAction(QAction *Value)
{
    FRedoAction = Value;
    UpdateActions();
}

// Has to run after every change of either list, because the enabled state and the hints depend on
// the newest entries. The hook comes last, so the main window sees both actions in their final
// state.
void TUndoRedo::UpdateActions()
{
    if (FUndoAction) {
        FUndoAction->setEnabled(!FUndoList.empty());
        const QString hint = GetUndoText();
        FUndoAction->setStatusTip(hint);
        FUndoAction->setToolTip(hint);
    }
    if (FRedoAction) {
        FRedoAction->setEnabled(!FRedoList.empty());
        const QString hint = GetRedoText();
        FRedoAction->setStatusTip(hint);
        FRedoAction->setToolTip(hint);
    }
    if (GUndoHooks.ActionsChanged)
        GUndoHooks.ActionsChanged();
}

// ----- recording -----

void TUndoRedo::AddUndoNew(const QString &Text, TFeldBasis *Feld, bool ClearRedo)
{
    // The kind depends on the field's type, so that the caller later picks the step for a group or
    // for a single field.
    if (Feld)
        AddUndo(
            CreateUndoField(Feld->FeldType() == ftGruppe ? uaFldGroupNew : uaFieldNew, Feld, Text),
            ClearRedo);
}

void TUndoRedo::AddUndoChanged(const QString &Text, TFeldBasis *Feld, bool ClearRedo)
{
    // To be called before the change, as the entry copies the values the field has now.
    if (Feld)
        AddUndo(CreateUndoField(Feld->FeldType() == ftGruppe ? uaFldGroupChanged : uaFieldChanged,
                                Feld, Text),
                ClearRedo);
}

void TUndoRedo::AddUndoDeleted(const QString &Text, TFeldBasis *Feld, bool ClearRedo)
{
    // To be called while the field is alive and still on its layer: the copy, the layer's
    // identifier and the place are read here, and FieldAddStep needs all three to put the field
    // back.
    if (Feld)
        AddUndo(CreateUndoField(Feld->FeldType() == ftGruppe ? uaFldGroupDeleted : uaFieldDeleted,
                                Feld, Text),
                ClearRedo);
}

// An empty list records nothing: an entry without fields has nothing to undo, and its undo
// would look for a layer through a first field that is not there.
void TUndoRedo::AddUndoNew(const QString &Text,
                           const std::vector<TFeldBasis *> &Selected,
                           bool ClearRedo)
{
    // A single selected field is recorded as a field of its own, so its text names the type of
    // field, where an entry for several fields starts with Gruppe.
    if (Selected.size() == 1)
        AddUndoNew(Text, Selected.front(), ClearRedo);
    else if (!Selected.empty())
        AddUndo(std::make_unique<TUndoGroup>(uaSelGroupNew, Selected, Text), ClearRedo);
}

void TUndoRedo::AddUndoChanged(const QString &Text,
                               const std::vector<TFeldBasis *> &Selected,
                               bool ClearRedo)
{
    if (Selected.size() == 1)
        AddUndoChanged(Text, Selected.front(), ClearRedo);
    else if (!Selected.empty())
        AddUndo(std::make_unique<TUndoGroup>(uaSelGroupChanged, Selected, Text), ClearRedo);
}

void TUndoRedo::AddUndoDeleted(const QString &Text,
                               const std::vector<TFeldBasis *> &Selected,
                               bool ClearRedo)
{
    // Like the single form, this has to come before the fields are freed. The order of Selected
    // does not matter, as TUndoGroup sorts its entries by place.
    if (Selected.size() == 1)
        AddUndoDeleted(Text, Selected.front(), ClearRedo);
    else if (!Selected.empty())
        AddUndo(std::make_unique<TUndoGroup>(uaSelGroupDeleted, Selected, Text), ClearRedo);
}

// Recorded before or after the fields went in: members the group already holds are not added
// a second time.
void TUndoRedo::AddUndoGrouped(TFeldBasis *Feld,
                               const std::vector<TFeldBasis *> &Selected,
                               bool ClearRedo)
{
    if (!Feld)
        return;
    // The text stays empty because GetItemText has fixed wording for groups made and dissolved.
    auto entry = std::make_unique<TUndoFieldGroup>(uaFldGroupGrouped, Feld, QString());
    for (TFeldBasis *feld : Selected) {
        if (!feld || feld == Feld)
            continue;
        // Compared by identifier, since the entry holds copies and their addresses differ from
        // those of the live fields. If the fields 4 and 5 are selected and the group already holds
        // 4, just 5 is added.
        const bool schonDa = std::any_of(
            entry->Felder().begin(), entry->Felder().end(),
            [feld](const auto &member) { return member->Feld()->ID() == feld->ID(); });
        if (!schonDa)
            entry->AddField(feld);
    }
    AddUndo(std::move(entry), ClearRedo);
}

void TUndoRedo::AddUndoRemoved(TFeldBasis *Feld, bool ClearRedo)
{
    // To be called while the group still holds its members: the constructor copies the ones it
    // finds, and undoing needs them to fill the group again.
    if (Feld)
        AddUndo(std::make_unique<TUndoFieldGroup>(uaFldGroupRemoved, Feld, QString()), ClearRedo);
}

void TUndoRedo::AddUndoFields(const QString &Text,
                              const std::vector<TFeldBasis *> &Felder,
                              bool ClearRedo)
{
    // Stored as TUndoFields, which SelGroupChangedStep handles without touching the selection.
    if (!Felder.empty())
        AddUndo(std::make_unique<TUndoFields>(uaFieldsChanged, Felder, Text), ClearRedo);
}

void TUndoRedo::AddUndoLayerNew(int32_t SeitenID,
                                TLayer *Layer,
                                bool ClearRedo,
                                TLayer *OldAktLayer)
{
    if (!Layer)
        return;
    auto entry
        = std::make_unique<TUndoLayerNew>(Layer->FLayerID, SeitenID, TextLayerNew(Layer->FName));
    entry->FLayerName = Layer->FName;
    // The layer that was active before is needed to undo this, as it becomes active again when the
    // new one goes. 0 is stored if none is given.
    entry->FOldAktLayer = OldAktLayer ? OldAktLayer->FLayerID : 0;
    AddUndo(std::move(entry), ClearRedo);
}

void TUndoRedo::AddUndoLayerChanged(const QString &Text,
                                    int32_t SeitenID,
                                    bool ClearRedo,
                                    TLayer *Layer)
{
    if (!Layer)
        return;
    // To be called before the change, since the entry takes the name and both switches as they are
    // now. The text holds the old name and is handed on unchanged by later steps.
    auto entry = std::make_unique<TUndoLayerChanged>(Layer->FLayerID, SeitenID,
                                                     QStringLiteral("Ebene ") + Quoted(Layer->FName)
                                                         + QStringLiteral(": ") + Text);
    entry->FLayerName = Layer->FName;
    entry->FSichtbar = Layer->FSichtbar;
    entry->FDruckbar = Layer->FDruckbar;
    AddUndo(std::move(entry), ClearRedo);
}

void TUndoRedo::AddUndoLayerFields(int32_t SeitenID, TLayer *Layer, bool ClearRedo)
{
    if (!Layer)
        return;
    auto entry = std::make_unique<TUndoLayerFields>(Layer->FLayerID, SeitenID,
                                                    TextLayerFields(Layer->FName));
    // Just the order is stored, as reordering leaves the fields themselves unchanged. It must be
    // recorded before the new order is set.
    entry->FFelder = FieldIDs(Layer->Felder());
    AddUndo(std::move(entry), ClearRedo);
}

void TUndoRedo::AddUndoLayerFldMoved(int32_t SeitenID,
                                     TLayer *FromLayer,
                                     bool ClearRedo,
                                     TLayer *ToLayer)
{
    if (!FromLayer || !ToLayer)
        return;
    auto entry = std::make_unique<TUndoLayerFldMoved>(
        FromLayer->FLayerID, SeitenID, TextLayerFldMoved(FromLayer->FName, ToLayer->FName));
    // Both lists are stored in full and before the move. That way undoing restores the exact
    // places on both layers without having to know which fields were moved.
    entry->FToLayerID = ToLayer->FLayerID;
    entry->FSource = FieldIDs(FromLayer->Felder());
    entry->FTarget = FieldIDs(ToLayer->Felder());
    AddUndo(std::move(entry), ClearRedo);
}

// Recorded after the copying, with the copies expected at the end of the target layer. A negative
// Anzahl stands for as many as the source layer holds. With 7 fields on the target and Anzahl 3,
// the loop takes the indexes 4, 5 and 6; an Anzahl of 10 is cut to 7 and starts at 0.
void TUndoRedo::AddUndoLayerFldCopied(
    int32_t SeitenID, TLayer *FromLayer, bool ClearRedo, TLayer *ToLayer, int32_t Anzahl)
{
    if (!FromLayer || !ToLayer)
        return;
    if (Anzahl < 0)
        Anzahl = FromLayer->Count();
    Anzahl = std::min(Anzahl, ToLayer->Count());
    if (Anzahl <= 0)
        return;
    // The entry's own layer is the target, where the copies lie, and the source goes into
    // FFromLayerID. In an entry for moved fields it is the other way round: there the entry's own
    // layer is the source.
    auto entry = std::make_unique<TUndoLayerFldCopied>(
        ToLayer->FLayerID, SeitenID, TextLayerFldCopied(FromLayer->FName, ToLayer->FName));
    entry->FFromLayerID = FromLayer->FLayerID;
    for (int32_t i = ToLayer->Count() - Anzahl; i < ToLayer->Count(); ++i)
        entry->FNeuFelder.push_back(
            CreateUndoField(uaLayerFldCopied, ToLayer->GetFeld(i), QString()));
    AddUndo(std::move(entry), ClearRedo);
}

void TUndoRedo::AddUndoLayerMoved(TLayers *Layers, TLayer *MovedLayer, bool ClearRedo)
{
    if (!Layers || !MovedLayer)
        return;
    auto entry = std::make_unique<TUndoLayerMoved>(MovedLayer->FLayerID, Layers->SeitenID(),
                                                   TextLayerMoved(MovedLayer->FName));
    // The order of all the page's layers is stored, not just the old index of the moved one, so
    // the step can set the whole order at once. It has to be read before the layer moves.
    for (int32_t i = 0; i < Layers->Count(); ++i)
        entry->FLayer.push_back(Layers->GetLayer(i)->FLayerID);
    AddUndo(std::move(entry), ClearRedo);
}

namespace {

// Serves the first recording as well as the counter entries of both steps. The layer must still be
// in its list with its fields on it, because its index, the copies of the fields and the selected
// identifiers are read here. The text is passed in so that a step can hand on the one it was
// recorded with.
std::unique_ptr<TUndoLayerDeleted>
LayerDeletedEntry(TLayers *Layers, TLayer *Layer, const QString &Text)
{
    auto entry = std::make_unique<TUndoLayerDeleted>(Layer->FLayerID, Layers->SeitenID(), Text);
    entry->FName = Layer->FName;
    entry->FSichtbar = Layer->FSichtbar;
    entry->FDruckbar = Layer->FDruckbar;
    entry->FLayerIdx = Layers->IndexOfLayer(Layer);
    for (TFeldBasis *feld : Layer->Felder())
        entry->FFelder.push_back(CreateUndoField(uaLayerDeleted, feld, QString()));
    entry->FSelFelder = FieldIDs(Layer->FSelFelder);
    return entry;
}

// Keeps identifiers instead of copies, since the fields live on in the other layer. FSource and
// FTarget are the two lists as they are at the time of the call, which is why the steps call it
// before they change either list. A null ToLayer would leave 0 and an empty target list, but the
// three callers test it first.
std::unique_ptr<TUndoLayerDelMoved>
LayerDelMovedEntry(TLayers *Layers, TLayer *Layer, TLayer *ToLayer)
{
    auto entry = std::make_unique<TUndoLayerDelMoved>(Layer->FLayerID, Layers->SeitenID(),
                                                      TextLayerDelMoved(Layer->FName));
    entry->FName = Layer->FName;
    entry->FSichtbar = Layer->FSichtbar;
    entry->FDruckbar = Layer->FDruckbar;
    entry->FLayerIdx = Layers->IndexOfLayer(Layer);
    entry->FToLayerID = ToLayer ? ToLayer->FLayerID : 0;
    entry->FSource = FieldIDs(Layer->Felder());
    if (ToLayer)
        entry->FTarget = FieldIDs(ToLayer->Felder());
    entry->FSelFelder = FieldIDs(Layer->FSelFelder);
    return entry;
}

} // namespace

void TUndoRedo::AddUndoLayerDeleted(TLayers *Layers, TLayer *Layer, bool ClearRedo)
{
    if (Layers && Layer)
        AddUndo(LayerDeletedEntry(Layers, Layer, TextLayerDeleted(Layer->FName)), ClearRedo);
}

void TUndoRedo::AddUndoLayerDelMoved(TLayers *Layers,
                                     TLayer *DelLayer,
                                     bool ClearRedo,
                                     TLayer *ToLayer)
{
    if (Layers && DelLayer && ToLayer)
        AddUndo(LayerDelMovedEntry(Layers, DelLayer, ToLayer), ClearRedo);
}

void TUndoRedo::AddUndoLayout(const QString &Text, const TLayoutBasis *Layout, bool ClearRedo)
{
    // Stores a clone of the whole document, so it has to be made before the change it is meant to
    // undo.
    if (Layout)
        AddUndo(std::make_unique<TUndoLayout>(Text, Layout->Clone()), ClearRedo);
}

void TUndoRedo::AddUndoPage(const TLayoutBasisSeite *Seite, bool ClearRedo)
{
    if (Seite)
        AddUndo(std::make_unique<TUndoPage>(QString(), Seite->Clone()), ClearRedo);
}

void TUndoRedo::AddUndoRegion(const TLayoutBereich *Bereich, bool ClearRedo)
{
    if (!Bereich || !Bereich->Seite())
        return;
    // The area is remembered by numbers, sheet kind and page index, and the kind of area comes
    // from the copy. RegionStep finds the live area with these three. A page without a sheet
    // counts as sheet kind 0.
    const TLayoutBasisSeite *seite = Bereich->Seite();
    AddUndo(std::make_unique<TUndoRegion>(QString(),
                                          seite->Blatt() ? seite->Blatt()->BlattArt() : 0,
                                          seite->FIndex, Bereich->Clone()),
            ClearRedo);
}

void TUndoRedo::AddUndoGrid(int32_t SeitenID, const TGitter *Gitter, bool ClearRedo)
{
    if (Gitter)
        AddUndo(std::make_unique<TUndoGrid>(QString(), SeitenID, Gitter->Clone()), ClearRedo);
}

void TUndoRedo::AddUndoGuidelines(int32_t SeitenID, const TFuehrungslinien *Linien, bool ClearRedo)
{
    if (Linien)
        AddUndo(std::make_unique<TUndoGuidelines>(QString(), SeitenID, Linien->Clone()), ClearRedo);
}

void TUndoRedo::AddUndoGuidelineNew(int32_t SeitenID,
                                    int32_t OldAktID,
                                    bool ClearRedo,
                                    const TFuehrungslinie &Linie)
{
    // OldAktID is the line that was active before the new one was added; GuidelineRemoveStep
    // activates it again.
    AddUndo(
        std::make_unique<TUndoGline>(uaGuidelineNew, QString(), SeitenID, OldAktID, Linie.Clone()),
        ClearRedo);
}

void TUndoRedo::AddUndoGuidelineChanged(const QString &Text,
                                        int32_t SeitenID,
                                        bool ClearRedo,
                                        const TFuehrungslinie &Linie)
{
    AddUndo(std::make_unique<TUndoGline>(uaGuidelineChanged, Text, SeitenID, 0, Linie.Clone()),
            ClearRedo);
}

void TUndoRedo::AddUndoGuidelineDeleted(int32_t SeitenID,
                                        int32_t OldAktID,
                                        bool ClearRedo,
                                        const TFuehrungslinie &Linie)
{
    AddUndo(std::make_unique<TUndoGline>(uaGuidelineDeleted, QString(), SeitenID, OldAktID,
                                         Linie.Clone()),
            ClearRedo);
}

// ----- reading -----

TUndoAction TUndoRedo::GetUndoAction() const
{
    // The caller's way of finding out which step method fits the newest entry. uaNoAction means
    // there is nothing to undo.
    return FUndoList.empty() ? uaNoAction : FUndoList.back()->FAction;
}

TUndoAction TUndoRedo::GetRedoAction() const
{
    return FRedoList.empty() ? uaNoAction : FRedoList.back()->FAction;
}

// With an empty list the plain name of the command is returned, so the action's hint is not left
// blank.
QString TUndoRedo::GetUndoText() const
{
    return FUndoList.empty() ? QStringLiteral("Rückgängig") : GetItemText(*FUndoList.back());
}

QString TUndoRedo::GetRedoText() const
{
    return FRedoList.empty() ? QStringLiteral("Wiederholen") : GetItemText(*FRedoList.back());
}

// Newest first, so the first string is the next step to be undone, and picking the third string
// means three undo steps.
void TUndoRedo::FillUndoSteps(QStringList &Strings) const
{
    Strings.clear();
    for (auto item = FUndoList.rbegin(); item != FUndoList.rend(); ++item)
        Strings << GetItemText(**item);
}

void TUndoRedo::FillRedoSteps(QStringList &Strings) const
{
    Strings.clear();
    for (auto item = FRedoList.rbegin(); item != FRedoList.rend(); ++item)
        Strings << GetItemText(**item);
}

// Builds the text shown for an entry. The casts in it rely on FAction matching the class, as the
// recording methods set it. Kinds with fixed wording ignore the stored text, others put a type or
// a count in front of it.
QString TUndoRedo::GetItemText(const TUndoItem &Item) const
{
    const QString &text = Item.FText;
    switch (Item.FAction) {
    case uaFieldNew:
    case uaFieldChanged:
    case uaFieldDeleted: {
        // The copy is null if the entry was made without a collection; the text then starts
        // without a type name.
        const TFeldBasis *feld = static_cast<const TUndoField &>(Item).Feld();
        return (feld ? feld->GetTypeName() : QString()) + QStringLiteral(" ") + text;
    }
    case uaFldGroupNew:
    case uaFldGroupChanged:
    case uaFldGroupDeleted: {
        const auto *gruppe = dynamic_cast<const TUndoFieldGroup *>(&Item);
        // Counts the stored direct members: a group of three that was moved reads Gruppe (3
        // Objekte) verschoben. An inner group counts as one.
        const int32_t anzahl = gruppe ? int32_t(gruppe->Felder().size()) : 0;
        return QStringLiteral("Gruppe (%1 Objekte)").arg(anzahl) + QStringLiteral(" ") + text;
    }
    case uaFldGroupGrouped:
        return QStringLiteral("Neues Gruppenobjekt");
    case uaFldGroupRemoved:
        return QStringLiteral("Gruppenobjekt aufgelöst");
    case uaSelGroupNew:
    case uaSelGroupChanged:
    case uaSelGroupDeleted:
        return QStringLiteral("Gruppe ") + text;
    case uaPageChanged: {
        const TLayoutBasisSeite *seite = static_cast<const TUndoPage &>(Item).FSeite.get();
        return QStringLiteral("Änderungen ") + (seite ? seite->FName : QString());
    }
    case uaRegionChanged: {
        const TLayoutBereich *bereich = static_cast<const TUndoRegion &>(Item).FBereich.get();
        return QStringLiteral("Änderungen ") + (bereich ? bereich->FName : QString());
    }
    case uaGridChanged:
        return QStringLiteral("Gitterlinien/Raster verändert");
    case uaGuidelinesChanged:
        return QStringLiteral("Führungslinien verändert");
    case uaGuidelineNew:
        return QStringLiteral("Neue Führungslinie");
    case uaGuidelineChanged:
        return QStringLiteral("Führungslinie geändert (") + text + QStringLiteral(")");
    case uaGuidelineDeleted:
        return QStringLiteral("Führungslinie gelöscht");
    // Entries for layers, the document and lists of changed fields carry their complete text, made
    // when they were recorded.
    default:
        return text;
    }
}

// ----- single fields and group fields -----

// Kinds 1, 4 undone, 3, 6 redone: the live field leaves.
TFeldBasis *TUndoRedo::FieldRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return nullptr;
    auto *e = As<TUndoField>(item.get());
    TLayer *layer = e->FindLayer();
    // A group goes with the members it holds now, which are recorded with it.
    if (TFeldBasis *live = e->TUndoField::GetField()) {
        // Recorded from the live field and not from the old entry, so the opposite step brings
        // back what was there just before this one. It must come before DeleteField, after which
        // there is nothing left to copy.
        Record(Undoing, CreateUndoField(e->FAction, live, e->FText));
        e->DeleteField();
    }
    RefillLayer(layer);
    // e points into item, so it must not be used after this line. The same holds at the end of the
    // other steps.
    item.reset();
    UpdateActions();
    // Null on this path too, as there is no field left that the caller could make the current one.
    return nullptr;
}

// Kinds 3, 6 undone, 1, 4 redone: the field comes back at its old place.
TFeldBasis *TUndoRedo::FieldAddStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return nullptr;
    auto *e = As<TUndoField>(item.get());
    TLayer *layer = e->FindLayer();
    // If the field's layer has been deleted, the field comes back on the active layer instead of
    // being lost.
    if (!layer)
        layer = AktiverLayer();
    TFeldBasis *live = e->CloneField();
    if (live) {
        if (layer)
            layer->InsertFeld(live, e->LayerIdx());
        // Recorded after the insertion, because the entry reads the layer and the place from the
        // live field.
        Record(Undoing, CreateUndoField(e->FAction, live, e->FText));
        live->UpdateInspektorNode();
    }
    item.reset();
    UpdateActions();
    return live;
}

// Kinds 2 and 5.
TFeldBasis *TUndoRedo::FieldChangedStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return nullptr;
    auto *e = As<TUndoField>(item.get());
    TFeldBasis *live = e->TUndoField::GetField();
    if (live) {
        // The two states are exchanged: the present values go to the other stack first, then the
        // stored ones overwrite them. In the reverse order the counter entry would hold the
        // restored values, and the opposite step would change nothing.
        Record(Undoing, CreateUndoField(e->FAction, live, e->FText));
        e->ChangeField(e->FindLayer());
        live->UpdateInspektorNode();
    }
    item.reset();
    UpdateActions();
    return live;
}

// Kind 7 undone, 8 redone: the group is dissolved, its former members come back from their
// copies at the end of the layer, selected. The live group and its members leave first, so the
// collection never holds an identifier twice.
TFeldBasis *TUndoRedo::GroupDissolveStep(bool Undoing, std::vector<TFeldBasis *> &SelBuffer)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return nullptr;
    auto *e = As<TUndoFieldGroup>(item.get());
    TLayer *layer = e->FindLayer();
    if (!layer)
        layer = AktiverLayer();
    if (TFeldBasis *live = e->TUndoField::GetField()) {
        // Built directly as a group entry with the members the group holds now. The opposite step
        // looks these members up by identifier, so the deletion below matters twice: with the old
        // members still in the collection, AddCopy would give the copies new identifiers, and the
        // entry recorded here would not find them.
        Record(Undoing, std::make_unique<TUndoFieldGroup>(e->FAction, live, e->FText));
        DeleteLive(live);
    }
    for (const auto &member : e->Felder()) {
        TFeldBasis *feld = member->CloneField();
        if (!feld)
            continue;
        feld->SetSelected(true);
        if (layer)
            layer->InsertFeld(feld, -1);
        // The fields are added to what the buffer already holds, so the caller empties it
        // beforehand. The result of the step is this buffer, and the returned null says that there
        // is no single field to show.
        SelBuffer.push_back(feld);
        feld->UpdateInspektorNode();
    }
    RefillLayer(layer);
    item.reset();
    UpdateActions();
    return nullptr;
}

// Kind 7 redone, 8 undone: the group comes back from its copy at its old place and takes the
// live members back from the layer, with the values they had inside it.
TFeldBasis *TUndoRedo::GroupRebuildStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return nullptr;
    auto *e = As<TUndoFieldGroup>(item.get());
    TLayer *layer = e->FindLayer();
    if (!layer)
        layer = AktiverLayer();
    // Makes the group alone. Its members are still alive as separate fields on the layer and are
    // taken over below; the group entry's own CloneField would make second copies of them.
    TFeldBasis *gruppe = e->TUndoField::CloneField();
    if (!gruppe) {
        item.reset();
        UpdateActions();
        return nullptr;
    }
    if (layer)
        layer->InsertFeld(gruppe, e->LayerIdx());
    auto neu = std::make_unique<TUndoFieldGroup>(e->FAction, gruppe, e->FText);
    for (const auto &member : e->Felder()) {
        TFeldBasis *feld = member->TUndoField::GetField();
        if (!feld || feld == gruppe)
            continue;
        // The entry takes the member's values, layer and place as a separate field. This has to
        // happen before it leaves its layer and before ChangeField overwrites it with the values
        // it had in the group.
        neu->AddField(feld);
        // A member is reached through its group, so it must not stay in the layer's list as a
        // field of its own as well.
        if (TLayer *own = feld->Layer())
            own->DelFeld(feld);
        RemoveInspektorNode(feld);
        // Cleared so that the field does not keep pointing at the node just removed.
        feld->FInspektorNode = nullptr;
        if (AktFeld() == feld)
            SetAktFeld(nullptr);
        feld->SetSelected(false);
        // The values go in before the field is attached; AttachMember then sets the group's layer
        // as the last word.
        member->ChangeField(layer);
        AttachMember(gruppe, feld);
    }
    // Recorded after the loop, when the new entry has all the members that were found.
    Record(Undoing, std::move(neu));
    gruppe->UpdateInspektorNode();
    RefillLayer(layer);
    item.reset();
    UpdateActions();
    return gruppe;
}

// The public methods from here on fix the direction and pick the step: true takes from the undo
// list, false from the redo list. Undoing a new field and redoing a deletion both remove a field
// and so share FieldRemoveStep, while the two opposite cases share FieldAddStep.
TFeldBasis *TUndoRedo::GetUndoFieldNew()
{
    return FieldRemoveStep(true);
}

TFeldBasis *TUndoRedo::GetUndoFieldChanged()
{
    return FieldChangedStep(true);
}

TFeldBasis *TUndoRedo::GetUndoFieldDeleted()
{
    return FieldAddStep(true);
}

TFeldBasis *TUndoRedo::GetUndoFldGroupNew()
{
    return FieldRemoveStep(true);
}

TFeldBasis *TUndoRedo::GetUndoFldGroupChanged()
{
    return FieldChangedStep(true);
}

TFeldBasis *TUndoRedo::GetUndoFldGroupDeleted()
{
    return FieldAddStep(true);
}

// SelBuffer receives the former members; the result is null.
TFeldBasis *TUndoRedo::GetUndoFldGroupGrouped(std::vector<TFeldBasis *> &SelBuffer)
{
    return GroupDissolveStep(true, SelBuffer);
}

TFeldBasis *TUndoRedo::GetUndoFldGroupRemoved()
{
    return GroupRebuildStep(true);
}

TFeldBasis *TUndoRedo::GetRedoFieldNew()
{
    return FieldAddStep(false);
}

TFeldBasis *TUndoRedo::GetRedoFieldChanged()
{
    return FieldChangedStep(false);
}

TFeldBasis *TUndoRedo::GetRedoFieldDeleted()
{
    return FieldRemoveStep(false);
}

TFeldBasis *TUndoRedo::GetRedoFldGroupNew()
{
    return FieldAddStep(false);
}

TFeldBasis *TUndoRedo::GetRedoFldGroupChanged()
{
    return FieldChangedStep(false);
}

TFeldBasis *TUndoRedo::GetRedoFldGroupDeleted()
{
    return FieldRemoveStep(false);
}

TFeldBasis *TUndoRedo::GetRedoFldGroupGrouped()
{
    return GroupRebuildStep(false);
}

// The mirror of GetUndoFldGroupGrouped: undoing a grouping and redoing a dissolving have the same
// effect, so both take the group apart and fill SelBuffer.
TFeldBasis *TUndoRedo::GetRedoFldGroupRemoved(std::vector<TFeldBasis *> &SelBuffer)
{
    return GroupDissolveStep(false, SelBuffer);
}

// ----- several fields -----

// Kinds 9 undone, 11 redone: every field leaves its own layer. All are recorded before any
// leaves, so their places are the places before.
void TUndoRedo::SelGroupRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGroup>(item.get());
    auto neu = std::make_unique<TUndoGroup>(e->FAction, e->FText);
    std::vector<TLayer *> layers;
    for (const auto &entry : e->Gruppe())
        if (TFeldBasis *live = entry->TUndoField::GetField())
            neu->AddField(live);
    for (const auto &entry : e->Gruppe()) {
        TLayer *layer = entry->FindLayer();
        // Collects each layer once, so its frame is refilled a single time even if many of its
        // fields go. A null from a deleted layer may get in, and RefillLayer ignores it.
        if (std::find(layers.begin(), layers.end(), layer) == layers.end())
            layers.push_back(layer);
        // Frees a group with its members. For a field that no longer exists this does nothing.
        entry->DeleteField();
    }
    Record(Undoing, std::move(neu));
    for (TLayer *layer : layers)
        RefillLayer(layer);
    item.reset();
    UpdateActions();
}

// Kinds 9 redone, 11 undone: every field comes back to the layer its entry names, at its old
// place, selected; ascending places keep the places right.
void TUndoRedo::SelGroupRestoreStep(bool Undoing,
                                    bool Activate,
                                    std::vector<TFeldBasis *> &SelBuffer)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGroup>(item.get());
    // Shows the layer of the first entry, the one with the lowest place. A layer that was found
    // also proves that the entry has a copy, since FindLayer answers null without one, so Feld()
    // can be used directly.
    if (Activate && !e->Gruppe().empty()) {
        TLayer *first = e->Gruppe().front()->FindLayer();
        auto *seite
            = first ? dynamic_cast<TLayoutSeite *>(e->Gruppe().front()->Feld()->Seite()) : nullptr;
        if (seite && seite->Layers())
            seite->Layers()->ActivateLayer(first);
    }
    auto neu = std::make_unique<TUndoGroup>(e->FAction, e->FText);
    std::vector<TLayer *> layers;
    for (const auto &entry : e->Gruppe()) {
        TLayer *layer = entry->FindLayer();
        // The fallback is chosen per field, so fields from layers that still exist return there
        // even if another layer of the same entry is gone.
        if (!layer)
            layer = AktiverLayer();
        TFeldBasis *feld = entry->CloneField();
        if (!feld)
            continue;
        feld->SetSelected(true);
        if (layer)
            layer->InsertFeld(feld, entry->LayerIdx());
        // Added after the insertion, so the new entry reads the place the field has now. AddField
        // sorts again, which keeps the ascending order for the next restore.
        neu->AddField(feld);
        feld->UpdateInspektorNode();
        SelBuffer.push_back(feld);
        if (std::find(layers.begin(), layers.end(), layer) == layers.end())
            layers.push_back(layer);
    }
    Record(Undoing, std::move(neu));
    for (TLayer *layer : layers)
        RefillLayer(layer);
    item.reset();
    UpdateActions();
}

// Kinds 10 and 12; kind 12 touches neither the selection nor the members of groups.
void TUndoRedo::SelGroupChangedStep(bool Undoing, std::vector<TFeldBasis *> *SelBuffer)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    // SelBuffer also decides the class of the entry: with a buffer it is a TUndoGroup, without one
    // a TUndoFields. The reference points into item and stays valid until item is reset at the
    // end.
    const std::vector<std::unique_ptr<TUndoField>> &entries
        = SelBuffer ? As<TUndoGroup>(item.get())->Gruppe() : As<TUndoFields>(item.get())->Felder();
    std::unique_ptr<TUndoItem> neu;
    if (SelBuffer) {
        auto gruppe = std::make_unique<TUndoGroup>(item->FAction, item->FText);
        for (const auto &entry : entries)
            if (TFeldBasis *live = entry->TUndoField::GetField())
                gruppe->AddField(live);
        neu = std::move(gruppe);
    } else {
        auto felder = std::make_unique<TUndoFields>(item->FAction, item->FText);
        for (const auto &entry : entries)
            if (TFeldBasis *live = entry->TUndoField::GetField())
                felder->AddField(live);
        neu = std::move(felder);
    }
    // All fields are recorded before the first one changes, so the counter entry shows a single
    // consistent state.
    Record(Undoing, std::move(neu));
    for (const auto &entry : entries) {
        // Looked up a second time, because the loops above kept copies and no pointers. A field
        // that has gone is left out of the change just as it was left out of the counter entry.
        TFeldBasis *live = entry->TUndoField::GetField();
        if (!live)
            continue;
        if (SelBuffer) {
            entry->ChangeField(entry->FindLayer());
            live->SetSelected(true);
            SelBuffer->push_back(live);
        } else {
            // Called by its full name so that a group entry changes the group's own values and not
            // those of its members.
            entry->TUndoField::ChangeField(entry->FindLayer());
        }
        live->UpdateInspektorNode();
    }
    item.reset();
    UpdateActions();
}

// The buffer stays as it is. The caller must have emptied it, because the step frees fields that
// it might still point to. The same holds for RedoGroupDeleted.
void TUndoRedo::UndoGroupNew(std::vector<TFeldBasis *> &)
{
    SelGroupRemoveStep(true);
}

void TUndoRedo::UndoGroupChanged(std::vector<TFeldBasis *> &SelBuffer)
{
    SelGroupChangedStep(true, &SelBuffer);
}

// The one call that also activates the layer of the restored fields; RedoGroupNew passes false and
// leaves the active layer as it is.
void TUndoRedo::UndoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer)
{
    SelGroupRestoreStep(true, true, SelBuffer);
}

void TUndoRedo::UndoFieldsChanged()
{
    SelGroupChangedStep(true, nullptr);
}

void TUndoRedo::RedoGroupNew(std::vector<TFeldBasis *> &SelBuffer)
{
    SelGroupRestoreStep(false, false, SelBuffer);
}

void TUndoRedo::RedoGroupChanged(std::vector<TFeldBasis *> &SelBuffer)
{
    SelGroupChangedStep(false, &SelBuffer);
}

void TUndoRedo::RedoGroupDeleted(std::vector<TFeldBasis *> &)
{
    SelGroupRemoveStep(false);
}

void TUndoRedo::RedoFieldsChanged()
{
    SelGroupChangedStep(false, nullptr);
}

// ----- layers -----

// Kind 13 undone: the new layer leaves, the one active before it is active again.
void TUndoRedo::LayerNewRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerNew>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *layer = layers ? layers->Find(e->FLayerID) : nullptr;
    if (layer) {
        auto neu = std::make_unique<TUndoLayerNew>(layer->FLayerID, e->FSeitenID,
                                                   TextLayerNew(layer->FName));
        neu->FLayerName = layer->FName;
        neu->FOldAktLayer = e->FOldAktLayer;
        Record(Undoing, std::move(neu));
        // The layer's name and identifier have been read above, as the layer is deleted here. If
        // the layer that was active before is gone, Find gives null and RemoveLayer takes a
        // neighbour. Fields put on the new layer in the meantime move to the successor.
        RemoveLayer(layers, layer, layers->Find(e->FOldAktLayer));
    }
    item.reset();
    UpdateActions();
}

// Kind 13 redone: an empty layer with the stored identifier and name, on top, active.
void TUndoRedo::LayerNewAddStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerNew>(item.get());
    if (TLayers *layers = ShowLayersOf(e->FSeitenID)) {
        TLayer *layer = InsertLayer(layers, e->FLayerID, -1, e->FLayerName);
        // Takes the identifier from the layer and not from the old entry, since InsertLayer may
        // have had to give it another one. The next undo then finds the right layer.
        auto neu = std::make_unique<TUndoLayerNew>(layer->FLayerID, e->FSeitenID,
                                                   TextLayerNew(layer->FName));
        neu->FLayerName = layer->FName;
        neu->FOldAktLayer = e->FOldAktLayer;
        Record(Undoing, std::move(neu));
        if (GUndoHooks.AddLayer)
            GUndoHooks.AddLayer(layers, layer);
        layers->ActivateLayer(layer);
    }
    item.reset();
    UpdateActions();
}

// Kind 14; the text stays E's, so the layer's name stands in it once.
void TUndoRedo::LayerChangedStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerChanged>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    if (TLayer *layer = layers ? layers->Find(e->FLayerID) : nullptr) {
        auto neu = std::make_unique<TUndoLayerChanged>(layer->FLayerID, e->FSeitenID, e->FText);
        neu->FLayerName = layer->FName;
        neu->FSichtbar = layer->FSichtbar;
        neu->FDruckbar = layer->FDruckbar;
        Record(Undoing, std::move(neu));
        // Name and both switches are overwritten after the present ones have been recorded, so
        // undo and redo keep exchanging the same two sets of values.
        layer->FName = e->FLayerName;
        layer->FSichtbar = e->FSichtbar;
        layer->FDruckbar = e->FDruckbar;
        if (layer->Frame())
            layer->Frame()->SetLayer(layer);
    }
    item.reset();
    UpdateActions();
}

// Kind 15.
void TUndoRedo::LayerFieldsStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerFields>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    if (TLayer *layer = layers ? layers->Find(e->FLayerID) : nullptr) {
        auto neu = std::make_unique<TUndoLayerFields>(layer->FLayerID, e->FSeitenID,
                                                      TextLayerFields(layer->FName));
        neu->FFelder = FieldIDs(layer->Felder());
        Record(Undoing, std::move(neu));
        // Puts the layer's fields in the stored order. If the layer held 5 7 9 before and holds 9
        // 5 7 now, undoing records 9 5 7 for redo and sets 5 7 9.
        layer->UpdateFelderSort(e->FFelder);
        RefillLayer(layer);
    }
    item.reset();
    UpdateActions();
}

// Kind 16: both lists from their identifiers, the target first.
void TUndoRedo::LayerFldMovedStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerFldMoved>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *source = layers ? layers->Find(e->FLayerID) : nullptr;
    TLayer *target = layers ? layers->Find(e->FToLayerID) : nullptr;
    // Both layers must still exist, otherwise neither is changed. An example: source A B, target
    // C, and B was moved, so the entry holds A B and C. Undoing records the present lists A and C
    // B for redo, then sets the target to C and the source to A B again.
    if (source && target) {
        auto neu = std::make_unique<TUndoLayerFldMoved>(
            source->FLayerID, e->FSeitenID, TextLayerFldMoved(source->FName, target->FName));
        neu->FToLayerID = target->FLayerID;
        neu->FSource = FieldIDs(source->Felder());
        neu->FTarget = FieldIDs(target->Felder());
        Record(Undoing, std::move(neu));
        target->UpdateFelder(e->FTarget);
        source->UpdateFelder(e->FSource);
        // The layers' lists of selected fields are brought in line after both field lists are
        // final, because a field may have changed from one layer to the other.
        target->PruneSelFelder();
        source->PruneSelFelder();
        RefillLayer(target);
        RefillLayer(source);
    }
    item.reset();
    UpdateActions();
}

// Kind 17 undone: only the copies leave the target layer.
void TUndoRedo::LayerFldCopiedRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerFldCopied>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *target = layers ? layers->Find(e->FLayerID) : nullptr;
    if (layers && target) {
        auto neu = std::make_unique<TUndoLayerFldCopied>(target->FLayerID, e->FSeitenID, e->FText);
        neu->FFromLayerID = e->FFromLayerID;
        // One loop records and a second one deletes, so the recorded places are those from before
        // the first copy went.
        for (const auto &entry : e->FNeuFelder)
            if (TFeldBasis *live = entry->TUndoField::GetField())
                neu->FNeuFelder.push_back(CreateUndoField(uaLayerFldCopied, live, QString()));
        for (const auto &entry : e->FNeuFelder)
            entry->DeleteField();
        Record(Undoing, std::move(neu));
        RefillLayer(target);
        // The layer the copies were made from becomes active, in this step as in its counterpart.
        if (TLayer *source = layers->Find(e->FFromLayerID))
            layers->ActivateLayer(source);
    }
    item.reset();
    UpdateActions();
}

// Kind 17 redone: the copies come back on top of the target layer.
void TUndoRedo::LayerFldCopiedAddStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerFldCopied>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *target = layers ? layers->Find(e->FLayerID) : nullptr;
    if (layers && target) {
        auto neu = std::make_unique<TUndoLayerFldCopied>(target->FLayerID, e->FSeitenID, e->FText);
        neu->FFromLayerID = e->FFromLayerID;
        for (const auto &entry : e->FNeuFelder) {
            TFeldBasis *feld = entry->CloneField();
            if (!feld)
                continue;
            target->InsertFeld(feld, -1);
            // Recorded from the inserted field, so the entry has the identifier and place it
            // received now. A later undo deletes by this identifier.
            neu->FNeuFelder.push_back(CreateUndoField(uaLayerFldCopied, feld, QString()));
            feld->UpdateInspektorNode();
        }
        Record(Undoing, std::move(neu));
        RefillLayer(target);
        if (TLayer *source = layers->Find(e->FFromLayerID))
            layers->ActivateLayer(source);
    }
    item.reset();
    UpdateActions();
}

// Kind 18.
void TUndoRedo::LayerMovedStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerMoved>(item.get());
    if (TLayers *layers = ShowLayersOf(e->FSeitenID)) {
        // The text is made anew with the layer's present name, which may have changed since the
        // entry was recorded.
        auto neu = std::make_unique<TUndoLayerMoved>(
            e->FLayerID, e->FSeitenID, TextLayerMoved(LayerName(layers, e->FLayerID)));
        for (int32_t i = 0; i < layers->Count(); ++i)
            neu->FLayer.push_back(layers->GetLayer(i)->FLayerID);
        Record(Undoing, std::move(neu));
        // Sets the stored order of all layers. With the layers 1 2 3 and layer 3 moved to the
        // front, the entry holds 1 2 3 and the page 3 1 2; undoing records 3 1 2 and restores 1 2
        // 3.
        layers->UpdateLayerPos(e->FLayer);
        // ShowLayersOf has already shown the layers in the old order, so they have to be shown
        // again after the change.
        if (GUndoHooks.ShowLayers)
            GUndoHooks.ShowLayers(layers);
        if (TLayer *layer = layers->Find(e->FLayerID))
            layers->ActivateLayer(layer);
    }
    item.reset();
    UpdateActions();
}

// Kind 19 undone: the layer comes back at its place with copies of all its fields.
void TUndoRedo::LayerDeletedRestoreStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerDeleted>(item.get());
    if (TLayers *layers = ShowLayersOf(e->FSeitenID)) {
        TLayer *layer = InsertLayer(layers, e->FLayerID, e->FLayerIdx, e->FName);
        layer->FSichtbar = e->FSichtbar;
        layer->FDruckbar = e->FDruckbar;
        for (const auto &entry : e->FFelder) {
            TFeldBasis *feld = entry->CloneField();
            if (!feld)
                continue;
            // The entries were taken from the layer's list from front to back, so each field goes
            // in after those that stood before it.
            layer->InsertFeld(feld, entry->LayerIdx());
            feld->UpdateInspektorNode();
        }
        // The selection is stored as identifiers, so it can be restored only once the fields are
        // back on the layer.
        layer->UpdateSelFelder(e->FSelFelder);
        // Recorded with the fields in place, because redo needs an entry that is complete again.
        // The old text is handed on.
        Record(Undoing, LayerDeletedEntry(layers, layer, e->FText));
        if (layer->Frame())
            layer->Frame()->SetLayer(layer);
        RefillLayer(layer);
        if (GUndoHooks.AddLayer)
            GUndoHooks.AddLayer(layers, layer);
        if (GUndoHooks.ShowLayers)
            GUndoHooks.ShowLayers(layers);
        layers->ActivateLayer(layer);
    }
    item.reset();
    UpdateActions();
}

// Kind 19 redone: the layer goes with all its fields.
void TUndoRedo::LayerDeletedRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerDeleted>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *layer = layers ? layers->Find(e->FLayerID) : nullptr;
    // With a single layer left nothing is recorded or deleted, matching the limit in RemoveLayer,
    // which would keep the layer after its fields had already gone.
    if (layer && layers->Count() > 1) {
        Record(Undoing, LayerDeletedEntry(layers, layer, e->FText));
        // RemoveLayer makes the same test, but it runs after the fields have been deleted. Here
        // the current field is let go while it can still be asked for its layer.
        if (AktFeld() && AktFeld()->Layer() == layer)
            SetAktFeld(nullptr);
        // The fields go before the layer does. RemoveLayer moves whatever is left on a layer to
        // its successor, so without this line the fields would survive there.
        layer->DelFelder();
        RemoveLayer(layers, layer, nullptr);
    }
    item.reset();
    UpdateActions();
}

// Kind 20 undone: the layer comes back empty, then both lists from their identifiers.
void TUndoRedo::LayerDelMovedRestoreStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerDelMoved>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *to = layers ? layers->Find(e->FToLayerID) : nullptr;
    if (layers && to) {
        TLayer *layer = InsertLayer(layers, e->FLayerID, e->FLayerIdx, e->FName);
        layer->FSichtbar = e->FSichtbar;
        layer->FDruckbar = e->FDruckbar;
        // Recorded while the layer is still empty, which is the state redo has to reach. If the
        // deleted layer held A B, the other one C, and that one now holds C A B, the old entry has
        // A B and C, and the new one an empty list and C A B.
        Record(Undoing, LayerDelMovedEntry(layers, layer, to));
        to->UpdateFelder(e->FTarget);
        layer->UpdateFelder(e->FSource);
        to->PruneSelFelder();
        // The restored layer gets its old selection from the identifiers, after its fields have
        // returned; the other layer just drops what no longer fits its list.
        layer->UpdateSelFelder(e->FSelFelder);
        if (layer->Frame())
            layer->Frame()->SetLayer(layer);
        RefillLayer(to);
        RefillLayer(layer);
        if (GUndoHooks.AddLayer)
            GUndoHooks.AddLayer(layers, layer);
        if (GUndoHooks.ShowLayers)
            GUndoHooks.ShowLayers(layers);
        layers->ActivateLayer(layer);
    }
    item.reset();
    UpdateActions();
}

// Kind 20 redone: both lists from their identifiers, then the emptied layer goes.
void TUndoRedo::LayerDelMovedRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayerDelMoved>(item.get());
    TLayers *layers = ShowLayersOf(e->FSeitenID);
    TLayer *layer = layers ? layers->Find(e->FLayerID) : nullptr;
    TLayer *to = layers ? layers->Find(e->FToLayerID) : nullptr;
    // The two must differ, since a layer cannot take over its own fields and then be deleted.
    if (layer && to && layer != to) {
        Record(Undoing, LayerDelMovedEntry(layers, layer, to));
        to->UpdateFelder(e->FTarget);
        // The stored list of the layer is the one from before the undo, when the fields lay on the
        // other layer. RemoveLayer then normally has nothing left to move and the order set on the
        // other layer stays.
        layer->UpdateFelder(e->FSource);
        to->PruneSelFelder();
        layer->PruneSelFelder();
        RefillLayer(to);
        RemoveLayer(layers, layer, to);
        layers->ActivateLayer(to);
    }
    item.reset();
    UpdateActions();
}

// Kinds that exchange a state, such as name, order or membership, use one step method for both
// directions. Kinds that make something in one direction and remove it in the other have a pair,
// so undo and redo call different methods there.
void TUndoRedo::UndoLayerNew()
{
    LayerNewRemoveStep(true);
}

void TUndoRedo::UndoLayerChanged()
{
    LayerChangedStep(true);
}

void TUndoRedo::UndoLayerFields()
{
    LayerFieldsStep(true);
}

void TUndoRedo::UndoLayerFldMoved()
{
    LayerFldMovedStep(true);
}

void TUndoRedo::UndoLayerFldCopied()
{
    LayerFldCopiedRemoveStep(true);
}

void TUndoRedo::UndoLayerMoved()
{
    LayerMovedStep(true);
}

void TUndoRedo::UndoLayerDeleted()
{
    LayerDeletedRestoreStep(true);
}

void TUndoRedo::UndoLayerDelMoved()
{
    LayerDelMovedRestoreStep(true);
}

void TUndoRedo::RedoLayerNew()
{
    LayerNewAddStep(false);
}

void TUndoRedo::RedoLayerChanged()
{
    LayerChangedStep(false);
}

void TUndoRedo::RedoLayerFields()
{
    LayerFieldsStep(false);
}

void TUndoRedo::RedoLayerFldMoved()
{
    LayerFldMovedStep(false);
}

void TUndoRedo::RedoLayerFldCopied()
{
    LayerFldCopiedAddStep(false);
}

void TUndoRedo::RedoLayerMoved()
{
    LayerMovedStep(false);
}

// The opposite of UndoLayerDeleted: the entry recorded by the restore step is used to delete the
// layer and its fields once more.
void TUndoRedo::RedoLayerDeleted()
{
    LayerDeletedRemoveStep(false);
}

void TUndoRedo::RedoLayerDelMoved()
{
    LayerDelMovedRemoveStep(false);
}

// ----- document, area, grid and guide lines -----

// Kind 21: the document the fields' areas belong to takes the copy's values.
void TUndoRedo::LayoutStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoLayout>(item.get());
    if (TLayoutBasis *layout = FeldLayout(); layout && e->FLayout) {
        Record(Undoing, std::make_unique<TUndoLayout>(e->FText, layout->Clone()));
        // The document object itself stays and takes over the stored values, so pointers to it
        // remain valid. The clone recorded above is made before that and holds the present state.
        layout->Assign(*e->FLayout);
    }
    item.reset();
    UpdateActions();
}

// Kind 23: the area found by sheet kind, page index and area kind.
void TUndoRedo::RegionStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoRegion>(item.get());
    TLayoutBasis *layout = FeldLayout();
    // FBereich is tested before its kind is read. If the page or the area no longer exists,
    // nothing is recorded or changed.
    TLayoutBereich *bereich = layout && e->FBereich
        ? layout->GetBereich(e->FBlattArt, e->FSeitenIdx, e->FBereich->FBereichTyp)
        : nullptr;
    if (bereich) {
        Record(
            Undoing,
            std::make_unique<TUndoRegion>(e->FText, e->FBlattArt, e->FSeitenIdx, bereich->Clone()));
        bereich->Assign(*e->FBereich);
    }
    item.reset();
    UpdateActions();
}

// Kind 24.
void TUndoRedo::GridStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGrid>(item.get());
    TLayoutSeite *seite = ShowSeiteOf(e->FSeitenID);
    // A missing page has no grid, so the entry is dropped without effect. Otherwise the present
    // grid is cloned for the other stack before the stored one is assigned to the same object.
    if (TGitter *gitter = seite ? seite->Gitter() : nullptr) {
        Record(Undoing, std::make_unique<TUndoGrid>(e->FText, e->FSeitenID, gitter->Clone()));
        gitter->Assign(*e->FGitter);
    }
    item.reset();
    UpdateActions();
}

// Kind 25.
void TUndoRedo::GuidelinesStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGuidelines>(item.get());
    TLayoutSeite *seite = ShowSeiteOf(e->FSeitenID);
    if (TFuehrungslinien *linien = seite ? seite->FLinien() : nullptr) {
        // The whole set of guide lines is exchanged at once, unlike the steps below, which work on
        // a single line found by its number.
        Record(Undoing, std::make_unique<TUndoGuidelines>(e->FText, e->FSeitenID, linien->Clone()));
        linien->Assign(*e->FLinien);
    }
    item.reset();
    UpdateActions();
}

// Kind 26 undone, 28 redone: the line goes, the line active before is active again.
void TUndoRedo::GuidelineRemoveStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGline>(item.get());
    TLayoutSeite *seite = ShowSeiteOf(e->FSeitenID);
    TFuehrungslinien *linien = seite ? seite->FLinien() : nullptr;
    TFuehrungslinie *live = linien && e->FLinie ? linien->FindLine(e->FLinie->ID()) : nullptr;
    if (live) {
        // The live line is cloned before DelLinie removes it, so the opposite step brings it back
        // with its latest position and not with the one from the first recording.
        Record(Undoing,
               std::make_unique<TUndoGline>(e->FAction, e->FText, e->FSeitenID, e->FOldAktID,
                                            live->Clone()));
        linien->DelLinie(live);
        linien->ActivateLine(e->FOldAktID);
    }
    item.reset();
    UpdateActions();
}

// Kind 26 redone, 28 undone: the line comes back with its number, as the active line.
void TUndoRedo::GuidelineAddStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGline>(item.get());
    TLayoutSeite *seite = ShowSeiteOf(e->FSeitenID);
    TFuehrungslinien *linien = seite ? seite->FLinien() : nullptr;
    if (linien && e->FLinie) {
        // The flag given to AddLinie is true when another line already uses the number, much as
        // AddCopy treats a field whose identifier is taken.
        const bool frei = !linien->FindLine(e->FLinie->ID());
        TFuehrungslinie *linie = linien->AddLinie(e->FLinie->Clone(), !frei);
        // The output rectangle may have changed since the copy was made, so the line's position is
        // worked out again for the present one.
        linie->UpdatePosition(linien->OutRect());
        linien->ActivateLine(linie->ID());
        // Cloned from the added line, not from the old entry, so the counter entry holds the
        // number the line really has and GuidelineRemoveStep can find it.
        Record(Undoing,
               std::make_unique<TUndoGline>(e->FAction, e->FText, e->FSeitenID, e->FOldAktID,
                                            linie->Clone()));
    }
    item.reset();
    UpdateActions();
}

// Kind 27.
void TUndoRedo::GuidelineChangedStep(bool Undoing)
{
    std::unique_ptr<TUndoItem> item = TakeLast(Undoing ? FUndoList : FRedoList);
    if (!item)
        return;
    auto *e = As<TUndoGline>(item.get());
    TLayoutSeite *seite = ShowSeiteOf(e->FSeitenID);
    TFuehrungslinien *linien = seite ? seite->FLinien() : nullptr;
    TFuehrungslinie *live = linien && e->FLinie ? linien->FindLine(e->FLinie->ID()) : nullptr;
    if (live) {
        linien->ActivateLine(live->ID());
        Record(Undoing,
               std::make_unique<TUndoGline>(e->FAction, e->FText, e->FSeitenID, e->FOldAktID,
                                            live->Clone()));
        // The live line keeps its place in the set and takes over the stored values. The position
        // is updated afterwards because it has to follow from the new values.
        live->Assign(*e->FLinie);
        live->UpdatePosition(linien->OutRect());
        live->ShowHint();
    }
    item.reset();
    UpdateActions();
}

// These methods just fix the direction again. Whole sets are exchanged by one step each, while a
// new and a deleted guide line mirror each other.
void TUndoRedo::UndoLayout()
{
    LayoutStep(true);
}

void TUndoRedo::UndoRegion()
{
    RegionStep(true);
}

void TUndoRedo::UndoGrid()
{
    GridStep(true);
}

void TUndoRedo::UndoGuidelines()
{
    GuidelinesStep(true);
}

void TUndoRedo::UndoGuidelineNew()
{
    GuidelineRemoveStep(true);
}

void TUndoRedo::UndoGuidelineChanged()
{
    GuidelineChangedStep(true);
}

// Undoing a deletion adds the line, the same work as redoing a new one.
void TUndoRedo::UndoGuidelineDeleted()
{
    GuidelineAddStep(true);
}

void TUndoRedo::RedoLayout()
{
    LayoutStep(false);
}

void TUndoRedo::RedoRegion()
{
    RegionStep(false);
}

void TUndoRedo::RedoGrid()
{
    GridStep(false);
}

void TUndoRedo::RedoGuidelines()
{
    GuidelinesStep(false);
}

void TUndoRedo::RedoGuidelineNew()
{
    GuidelineAddStep(false);
}

void TUndoRedo::RedoGuidelineChanged()
{
    GuidelineChangedStep(false);
}

// Redoing a deletion removes the line and activates the one noted in FOldAktID, exactly as undoing
// a new line does.
void TUndoRedo::RedoGuidelineDeleted()
{
    GuidelineRemoveStep(false);
}

} // namespace opv

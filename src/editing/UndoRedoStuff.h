#pragma once
// Undo and redo: two lists of snapshot entries, one per editing step the user can take back.
// Entries own full copies of what they restore and find the live objects again by identifier
// only (fields by ID, layers by LayerID on their page, pages by SeitenID), never by pointer, so
// an entry stays valid whatever the document did with the objects since.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace opv {

class TFeldBasis;
class TFeldGruppe;
class TFuehrungslinie;
class TFuehrungslinien;
class TGitter;
class TLayer;
class TLayers;
class TLayoutBasis;
class TLayoutBasisSeite;
class TLayoutBereich;
class TLayoutSeite;

enum TUndoAction : uint8_t {
    uaNoAction,
    uaFieldNew,
    uaFieldChanged,
    uaFieldDeleted,
    uaFldGroupNew,
    uaFldGroupChanged,
    uaFldGroupDeleted,
    uaFldGroupGrouped,
    uaFldGroupRemoved,
    uaSelGroupNew,
    uaSelGroupChanged,
    uaSelGroupDeleted,
    uaFieldsChanged,
    uaLayerNew,
    uaLayerChanged,
    uaLayerFields,
    uaLayerFldMoved,
    uaLayerFldCopied,
    uaLayerMoved,
    uaLayerDeleted,
    uaLayerDelMoved,
    uaLayoutChanged,
    uaPageChanged,
    uaRegionChanged,
    uaGridChanged,
    uaGuidelinesChanged,
    uaGuidelineNew,
    uaGuidelineChanged,
    uaGuidelineDeleted
};

class TUndoItem
{
public:
    TUndoItem(TUndoAction Aktion, const QString &Text);
    virtual ~TUndoItem();
    TUndoItem(const TUndoItem &) = delete;
    TUndoItem &operator=(const TUndoItem &) = delete;

    TUndoAction Action() const { return FAction; }
    const QString &Text() const { return FText; }

    TUndoAction FAction;
    QString FText;
};

// One field: its copy, and the identifier and place of the layer it lay on. The copy keeps no
// pointer to the layer, which may be gone when the entry is used.
class TUndoField : public TUndoItem
{
public:
    // Takes a copy the caller made (TFelder::CloneFeld of the live field).
    TUndoField(TUndoAction Aktion, std::unique_ptr<TFeldBasis> Feld, const QString &Text);
    ~TUndoField() override;

    // The live field takes the copy's values and lies on AktLayer.
    virtual void ChangeField(TLayer *AktLayer);
    // A new live field from the copy, in the collection; returns it.
    virtual TFeldBasis *CloneField();
    // Adds the restored members to the live group Feld; nothing for a plain field.
    virtual void CloneFields(TFeldBasis *Feld);
    // The members take their copies' values; nothing for a plain field.
    virtual void CopyFields(TLayer *AktLayer);
    // Takes the live field out of the collection and frees it.
    virtual void DeleteField();
    // The live field of the copy's identifier.
    virtual TFeldBasis *GetField();

    // The layer named, on the page of the copy's area; none when either is gone.
    TLayer *FindLayer() const;
    int32_t LayerID() const { return FLayerID; }
    int32_t LayerIdx() const { return FLayerIdx; }
    TFeldBasis *Feld() const { return FFeld.get(); }

protected:
    int32_t FLayerID = 0;
    int32_t FLayerIdx = -1;
    std::unique_ptr<TFeldBasis> FFeld;
};

// A group field with one entry per member, in member order, recursively.
class TUndoFieldGroup : public TUndoField
{
public:
    // Copies the live group without members, then adds an entry per member.
    TUndoFieldGroup(TUndoAction Aktion, TFeldBasis *Feld, const QString &Text);
    ~TUndoFieldGroup() override;

    void AddField(TFeldBasis *Feld);
    void ChangeField(TLayer *AktLayer) override;
    TFeldBasis *CloneField() override;
    void CloneFields(TFeldBasis *Feld) override;
    void CopyFields(TLayer *AktLayer) override;
    void DeleteField() override;
    TFeldBasis *GetField() override;

    const std::vector<std::unique_ptr<TUndoField>> &Felder() const { return FFelder; }

private:
    std::vector<std::unique_ptr<TUndoField>> FFelder;
};

// Several fields at once, kept in ascending order of their places in their layers.
class TUndoGroup : public TUndoItem
{
public:
    TUndoGroup(TUndoAction Aktion, const QString &Text);
    TUndoGroup(TUndoAction Aktion, const std::vector<TFeldBasis *> &Gruppe, const QString &Text);
    ~TUndoGroup() override;

    void AddField(TFeldBasis *Feld);
    const std::vector<std::unique_ptr<TUndoField>> &Gruppe() const { return FGruppe; }

private:
    std::vector<std::unique_ptr<TUndoField>> FGruppe;
};

// Several fields changed alike, in the order given.
class TUndoFields : public TUndoItem
{
public:
    TUndoFields(TUndoAction Aktion, const QString &Text);
    TUndoFields(TUndoAction Aktion, const std::vector<TFeldBasis *> &Felder, const QString &Text);
    ~TUndoFields() override;

    void AddField(TFeldBasis *Feld);
    const std::vector<std::unique_ptr<TUndoField>> &Felder() const { return FFelder; }

private:
    std::vector<std::unique_ptr<TUndoField>> FFelder;
};

// The entry for a field: a group entry for a group field, else a copy of the field.
std::unique_ptr<TUndoField>
CreateUndoField(TUndoAction Aktion, TFeldBasis *Feld, const QString &Text);

class TUndoLayer : public TUndoItem
{
public:
    TUndoLayer(TUndoAction Aktion, int32_t LayerID, int32_t SeitenID, const QString &Text);

    int32_t SeitenID() const { return FSeitenID; }
    int32_t LayerID() const { return FLayerID; }

    int32_t FSeitenID;
    int32_t FLayerID;
};

class TUndoLayerNew : public TUndoLayer
{
public:
    TUndoLayerNew(int32_t LayerID, int32_t SeitenID, const QString &Text);

    QString FLayerName;
    int32_t FOldAktLayer = 0;
};

class TUndoLayerChanged : public TUndoLayer
{
public:
    TUndoLayerChanged(int32_t LayerID, int32_t SeitenID, const QString &Text);

    const QString &LayerName() const { return FLayerName; }
    bool LayerSichtbar() const { return FSichtbar; }
    bool LayerDruckbar() const { return FDruckbar; }

    QString FLayerName;
    bool FSichtbar = true;
    bool FDruckbar = true;
};

class TUndoLayerFields : public TUndoLayer
{
public:
    TUndoLayerFields(int32_t LayerID, int32_t SeitenID, const QString &Text);

    std::vector<int32_t> FFelder;
};

// FLayerID names the source layer.
class TUndoLayerFldMoved : public TUndoLayer
{
public:
    TUndoLayerFldMoved(int32_t LayerID, int32_t SeitenID, const QString &Text);

    int32_t FToLayerID = 0;
    std::vector<int32_t> FSource;
    std::vector<int32_t> FTarget;
};

// FLayerID names the target layer.
class TUndoLayerFldCopied : public TUndoLayer
{
public:
    TUndoLayerFldCopied(int32_t LayerID, int32_t SeitenID, const QString &Text);
    ~TUndoLayerFldCopied() override;

    int32_t FFromLayerID = 0;
    std::vector<std::unique_ptr<TUndoField>> FNeuFelder;
};

// FLayerID names the moved layer.
class TUndoLayerMoved : public TUndoLayer
{
public:
    TUndoLayerMoved(int32_t LayerID, int32_t SeitenID, const QString &Text);

    std::vector<int32_t> FLayer;
};

class TUndoLayerDeleted : public TUndoLayer
{
public:
    TUndoLayerDeleted(int32_t LayerID, int32_t SeitenID, const QString &Text);
    ~TUndoLayerDeleted() override;

    QString FName;
    bool FSichtbar = true;
    bool FDruckbar = true;
    int32_t FLayerIdx = -1;
    std::vector<std::unique_ptr<TUndoField>> FFelder;
    std::vector<int32_t> FSelFelder;
};

class TUndoLayerDelMoved : public TUndoLayer
{
public:
    TUndoLayerDelMoved(int32_t LayerID, int32_t SeitenID, const QString &Text);

    QString FName;
    bool FSichtbar = true;
    bool FDruckbar = true;
    int32_t FLayerIdx = -1;
    int32_t FToLayerID = 0;
    std::vector<int32_t> FSource;
    std::vector<int32_t> FTarget;
    std::vector<int32_t> FSelFelder;
};

class TUndoLayout : public TUndoItem
{
public:
    TUndoLayout(const QString &Text, std::unique_ptr<TLayoutBasis> Layout);
    ~TUndoLayout() override;

    std::unique_ptr<TLayoutBasis> FLayout;
};

class TUndoPage : public TUndoItem
{
public:
    TUndoPage(const QString &Text, std::unique_ptr<TLayoutBasisSeite> Seite);
    ~TUndoPage() override;

    std::unique_ptr<TLayoutBasisSeite> FSeite;
};

class TUndoRegion : public TUndoItem
{
public:
    TUndoRegion(const QString &Text,
                int32_t BlattArt,
                int32_t SeitenIdx,
                std::unique_ptr<TLayoutBereich> Bereich);
    ~TUndoRegion() override;

    int32_t FBlattArt;
    int32_t FSeitenIdx;
    std::unique_ptr<TLayoutBereich> FBereich;
};

class TUndoGrid : public TUndoItem
{
public:
    TUndoGrid(const QString &Text, int32_t SeitenID, std::unique_ptr<TGitter> Gitter);
    ~TUndoGrid() override;

    std::unique_ptr<TGitter> FGitter;
    int32_t FSeitenID;
};

class TUndoGuidelines : public TUndoItem
{
public:
    TUndoGuidelines(const QString &Text,
                    int32_t SeitenID,
                    std::unique_ptr<TFuehrungslinien> Linien);
    ~TUndoGuidelines() override;

    std::unique_ptr<TFuehrungslinien> FLinien;
    int32_t FSeitenID;
};

class TUndoGline : public TUndoItem
{
public:
    TUndoGline(TUndoAction Aktion,
               const QString &Text,
               int32_t SeitenID,
               int32_t OldAktID,
               std::unique_ptr<TFuehrungslinie> Linie);
    ~TUndoGline() override;

    std::unique_ptr<TFuehrungslinie> FLinie;
    int32_t FSeitenID;
    int32_t FOldAktID;
};

// What undo asks of the main window and the object overview; the main window sets them once.
// An empty hook does nothing.
struct TUndoRedoHooks
{
    // A page's layer list becomes the current one (the main window's 87D4).
    std::function<void(TLayers *Layers)> ShowLayers;
    // The page becomes the displayed one when it is not already (the main window's 87D5).
    std::function<void(TLayoutSeite *Seite)> ShowSeite;
    // The layer was added to its list: the object overview shows its frame.
    std::function<void(TLayers *Layers, TLayer *Layer)> AddLayer;
    // The layer is about to leave its list, NewAktiv to become active: the object overview lets
    // go of its frame. Undo deletes the layer itself right after.
    std::function<void(TLayers *Layers, TLayer *Layer, TLayer *NewAktiv)> DeleteLayer;
    // The undo or redo list changed (texts, enabled states).
    std::function<void()> ActionsChanged;
};
const TUndoRedoHooks &UndoRedoHooks();
void SetUndoRedoHooks(TUndoRedoHooks Hooks);

class TUndoRedo
{
public:
    explicit TUndoRedo(int32_t MaxUndo = 100);
    ~TUndoRedo();
    TUndoRedo(const TUndoRedo &) = delete;
    TUndoRedo &operator=(const TUndoRedo &) = delete;

    // ----- recording -----
    void AddUndo(std::unique_ptr<TUndoItem> Item, bool ClearRedo);
    void AddUndoNew(const QString &Text, TFeldBasis *Feld, bool ClearRedo);
    void AddUndoChanged(const QString &Text, TFeldBasis *Feld, bool ClearRedo);
    void AddUndoDeleted(const QString &Text, TFeldBasis *Feld, bool ClearRedo);
    // A list of one field is recorded as that field; an empty list records nothing.
    void AddUndoNew(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo);
    void
    AddUndoChanged(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo);
    void
    AddUndoDeleted(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo);
    void
    AddUndoGrouped(TFeldBasis *Feld, const std::vector<TFeldBasis *> &Selected, bool ClearRedo);
    void AddUndoRemoved(TFeldBasis *Feld, bool ClearRedo);
    void
    AddUndoFields(const QString &Text, const std::vector<TFeldBasis *> &Felder, bool ClearRedo);
    void AddUndoLayerNew(int32_t SeitenID, TLayer *Layer, bool ClearRedo, TLayer *OldAktLayer);
    void AddUndoLayerChanged(const QString &Text, int32_t SeitenID, bool ClearRedo, TLayer *Layer);
    void AddUndoLayerFields(int32_t SeitenID, TLayer *Layer, bool ClearRedo);
    void AddUndoLayerFldMoved(int32_t SeitenID, TLayer *FromLayer, bool ClearRedo, TLayer *ToLayer);
    // Right after the duplication: the last Anzahl fields of ToLayer are the copies appended;
    // -1 stands for as many as FromLayer holds (all its fields were copied).
    void AddUndoLayerFldCopied(
        int32_t SeitenID, TLayer *FromLayer, bool ClearRedo, TLayer *ToLayer, int32_t Anzahl = -1);
    void AddUndoLayerMoved(TLayers *Layers, TLayer *MovedLayer, bool ClearRedo);
    void AddUndoLayerDeleted(TLayers *Layers, TLayer *Layer, bool ClearRedo);
    void AddUndoLayerDelMoved(TLayers *Layers, TLayer *DelLayer, bool ClearRedo, TLayer *ToLayer);
    void AddUndoLayout(const QString &Text, const TLayoutBasis *Layout, bool ClearRedo);
    void AddUndoPage(const TLayoutBasisSeite *Seite, bool ClearRedo);
    void AddUndoRegion(const TLayoutBereich *Bereich, bool ClearRedo);
    void AddUndoGrid(int32_t SeitenID, const TGitter *Gitter, bool ClearRedo);
    void AddUndoGuidelines(int32_t SeitenID, const TFuehrungslinien *Linien, bool ClearRedo);
    void AddUndoGuidelineNew(int32_t SeitenID,
                             int32_t OldAktID,
                             bool ClearRedo,
                             const TFuehrungslinie &Linie);
    void AddUndoGuidelineChanged(const QString &Text,
                                 int32_t SeitenID,
                                 bool ClearRedo,
                                 const TFuehrungslinie &Linie);
    void AddUndoGuidelineDeleted(int32_t SeitenID,
                                 int32_t OldAktID,
                                 bool ClearRedo,
                                 const TFuehrungslinie &Linie);
    // For a change that is not recorded but adds identifiers (a duplicated layer): an identifier
    // freed by undo may now be taken, and redoing would bring back a second object of it.
    void ClearRedo();

    // ----- reading -----
    TUndoAction GetUndoAction() const;
    TUndoAction GetRedoAction() const;
    QString GetUndoText() const;
    QString GetRedoText() const;
    // Newest first.
    void FillUndoSteps(QStringList &Strings) const;
    void FillRedoSteps(QStringList &Strings) const;
    void Clear();
    int32_t UndoCount() const { return int32_t(FUndoList.size()); }
    int32_t RedoCount() const { return int32_t(FRedoList.size()); }

    QAction *UndoAction() const { return FUndoAction; }
    void SetUndoAction(QAction *Value);
    QAction *RedoAction() const { return FRedoAction; }
    void SetRedoAction(QAction *Value);

    // ----- undo and redo of single fields and group fields; each returns the field to select -----
    TFeldBasis *GetUndoFieldNew();
    TFeldBasis *GetUndoFieldChanged();
    TFeldBasis *GetUndoFieldDeleted();
    TFeldBasis *GetUndoFldGroupNew();
    TFeldBasis *GetUndoFldGroupChanged();
    TFeldBasis *GetUndoFldGroupDeleted();
    TFeldBasis *GetUndoFldGroupGrouped(std::vector<TFeldBasis *> &SelBuffer);
    TFeldBasis *GetUndoFldGroupRemoved();
    TFeldBasis *GetRedoFieldNew();
    TFeldBasis *GetRedoFieldChanged();
    TFeldBasis *GetRedoFieldDeleted();
    TFeldBasis *GetRedoFldGroupNew();
    TFeldBasis *GetRedoFldGroupChanged();
    TFeldBasis *GetRedoFldGroupDeleted();
    TFeldBasis *GetRedoFldGroupGrouped();
    TFeldBasis *GetRedoFldGroupRemoved(std::vector<TFeldBasis *> &SelBuffer);

    // ----- several fields; restored fields join SelBuffer, selected -----
    void UndoGroupNew(std::vector<TFeldBasis *> &SelBuffer);
    void UndoGroupChanged(std::vector<TFeldBasis *> &SelBuffer);
    void UndoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer);
    void UndoFieldsChanged();
    void RedoGroupNew(std::vector<TFeldBasis *> &SelBuffer);
    void RedoGroupChanged(std::vector<TFeldBasis *> &SelBuffer);
    void RedoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer);
    void RedoFieldsChanged();

    // ----- layers -----
    void UndoLayerNew();
    void UndoLayerChanged();
    void UndoLayerFields();
    void UndoLayerFldMoved();
    void UndoLayerFldCopied();
    void UndoLayerMoved();
    void UndoLayerDeleted();
    void UndoLayerDelMoved();
    void RedoLayerNew();
    void RedoLayerChanged();
    void RedoLayerFields();
    void RedoLayerFldMoved();
    void RedoLayerFldCopied();
    void RedoLayerMoved();
    void RedoLayerDeleted();
    void RedoLayerDelMoved();

    // ----- document, area, grid and guide lines -----
    void UndoLayout();
    void UndoRegion();
    void UndoGrid();
    void UndoGuidelines();
    void UndoGuidelineNew();
    void UndoGuidelineChanged();
    void UndoGuidelineDeleted();
    void RedoLayout();
    void RedoRegion();
    void RedoGrid();
    void RedoGuidelines();
    void RedoGuidelineNew();
    void RedoGuidelineChanged();
    void RedoGuidelineDeleted();

private:
    using TList = std::vector<std::unique_ptr<TUndoItem>>;

    void AddRedo(std::unique_ptr<TUndoItem> Item);
    QString GetItemText(const TUndoItem &Item) const;
    void UpdateActions();
    // The newest entry of a list, taken off it; the caller frees it when done.
    static std::unique_ptr<TUndoItem> TakeLast(TList &List);
    // Records on the other list: redo while undoing, undo (redo kept) while redoing.
    void Record(bool Undoing, std::unique_ptr<TUndoItem> Item);

    // The shared steps of the kinds; Undoing tells which list the entry comes from.
    TFeldBasis *FieldRemoveStep(bool Undoing);
    TFeldBasis *FieldAddStep(bool Undoing);
    TFeldBasis *FieldChangedStep(bool Undoing);
    TFeldBasis *GroupDissolveStep(bool Undoing, std::vector<TFeldBasis *> &SelBuffer);
    TFeldBasis *GroupRebuildStep(bool Undoing);
    void SelGroupRemoveStep(bool Undoing);
    void SelGroupRestoreStep(bool Undoing, bool Activate, std::vector<TFeldBasis *> &SelBuffer);
    void SelGroupChangedStep(bool Undoing, std::vector<TFeldBasis *> *SelBuffer);
    void LayerNewRemoveStep(bool Undoing);
    void LayerNewAddStep(bool Undoing);
    void LayerChangedStep(bool Undoing);
    void LayerFieldsStep(bool Undoing);
    void LayerFldMovedStep(bool Undoing);
    void LayerFldCopiedRemoveStep(bool Undoing);
    void LayerFldCopiedAddStep(bool Undoing);
    void LayerMovedStep(bool Undoing);
    void LayerDeletedRestoreStep(bool Undoing);
    void LayerDeletedRemoveStep(bool Undoing);
    void LayerDelMovedRestoreStep(bool Undoing);
    void LayerDelMovedRemoveStep(bool Undoing);
    void LayoutStep(bool Undoing);
    void RegionStep(bool Undoing);
    void GridStep(bool Undoing);
    void GuidelinesStep(bool Undoing);
    void GuidelineRemoveStep(bool Undoing);
    void GuidelineAddStep(bool Undoing);
    void GuidelineChangedStep(bool Undoing);

    TList FUndoList;
    TList FRedoList;
    int32_t FMaxUndo;
    QAction *FUndoAction = nullptr;
    QAction *FRedoAction = nullptr;
};

// The program's one instance, owned by the main window.
TUndoRedo *UndoRedo();
void SetUndoRedo(TUndoRedo *Value);

} // namespace opv

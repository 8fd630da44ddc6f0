#pragma once
// The layers of a page: each an ordered list of references to fields (the collection owns the
// fields), drawn from the first layer up and within a layer from the first field up.
#include "document/FelderBasis.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QListWidget;
class QMenu;
class QWidget;

namespace opv {

class TLayer;
class TLayers;
class TOrvScrollBox;
class TLayoutBereich;
class TLayoutBasisSeite;
class TMyGraphics;
class TPreview;
class TReader;
class TWriter;

// A layer's frame in the layers panel; the main window makes them through the hook below.
class TLayerFrame
{
public:
    virtual ~TLayerFrame() = default;
    virtual void SetLayer(TLayer *Layer) = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool Value) = 0;
    // Refills the frame's list of fields, topmost first.
    virtual void UpdateFrame() = 0;
    // Marks the field's entry as the field's selected flag says.
    virtual void SelectFeld(TFeldBasis * /*Feld*/) { }
    // --- what the layers panel shows of the layer ---
    // The frame's own widget, which the panel stacks; none for frames that show nothing.
    virtual QWidget *Widget() { return nullptr; }
    // The list of the layer's fields, topmost first, each entry carrying its field.
    virtual QListWidget *ListBox() { return nullptr; }
    // The name label and the two toggle buttons follow the layer without recording anything.
    virtual void SetName(const QString & /*Name*/) { }
    virtual void SetSichtbar(bool /*Sichtbar*/) { }
    virtual void SetDruckbar(bool /*Druckbar*/) { }
};
using TLayerFrameFactory = std::unique_ptr<TLayerFrame> (*)(TLayer *Layer);
void SetLayerFrameFactory(TLayerFrameFactory Factory);

class TLayer
{
public:
    TLayer(TPreview *Preview, const QString &Name);
    // One layer record after its leading true; fields are looked up in the program's collection.
    // A field already in Claimed (listed by an earlier layer) is left out; the list tells the
    // fields their layer once the whole list is read.
    TLayer(TPreview *Preview, TReader &Reader, std::set<TFeldBasis *> &Claimed);
    ~TLayer();
    TLayer(const TLayer &) = delete;
    TLayer &operator=(const TLayer &) = delete;

    void Write(TWriter &Writer) const;

    // A field without identifier joins the collection first. Before is looked up by identifier.
    void AddFeld(TFeldBasis *Feld, TFeldBasis *Before = nullptr);
    void InsertFeld(TFeldBasis *Feld, int32_t Index);
    void TakeFeld(TFeldBasis *Feld, bool OnTop);
    void DelFeld(TFeldBasis *Feld);
    void DelFelder();
    int32_t Count() const { return int32_t(FFelder.size()); }
    TFeldBasis *GetFeld(int32_t Index) const { return FFelder[size_t(Index)]; }
    TFeldBasis *First() const { return FFelder.empty() ? nullptr : FFelder.front(); }
    TFeldBasis *Last() const { return FFelder.empty() ? nullptr : FFelder.back(); }
    int32_t IndexOfFeld(const TFeldBasis *Feld) const;
    int32_t GetFeldIndex(const TFeldBasis *Feld) const;
    TFeldBasis *Next(const TFeldBasis *Feld) const;
    TFeldBasis *Prev(const TFeldBasis *Feld) const;
    void MoveToFirst(TFeldBasis *Feld);
    void MoveToLast(TFeldBasis *Feld);
    void MoveToPrev(TFeldBasis *Feld);
    void MoveToNext(TFeldBasis *Feld);
    void MoveFelder(TLayer *From, bool OnTop);
    void FillZoomList(std::vector<TFeldBasis *> &Queue) const;
    void
    GetAlignLines(const TFeldBasis *AktFeld, const TGPRectF &AktRect, TAlignLines &Lines) const;
    // The field at a sheet position: from the current field downwards, so repeated clicks cycle.
    TFeldBasis *
    IsHit(float X, float Y, TFeldBasis *AktFeld, const TLayoutBereich *Bereich = nullptr);
    void Paint(TMyGraphics *Graphics, const TLayoutBereich *Bereich = nullptr);
    QString StatusText() const;
    void UpdateFelder(const std::vector<int32_t> &IDs);
    void UpdateFelderSort(const std::vector<int32_t> &IDs);
    // The panel's entry of the field follows its selected flag.
    void SelectFeld(TFeldBasis *Feld);

    // --- painting while fields are moved or sized (Layers_Paint.cpp) ---
    // The selected fields' pictures that follow the mouse; a hidden layer makes none.
    void CreateMoveBitmaps(TMyGraphics *Graphics);
    void FreeMoveBitmaps();
    void PaintMoveBitmaps(TMyGraphics *Graphics, float Zoom);
    void PaintMoveBitmaps(TMyGraphics *Graphics, const TLayoutBereich *Bereich, float Zoom);
    // What lies behind and in front of the current field, without the selected fields; with an
    // area only its fields.
    void PaintBackground(TMyGraphics *Graphics, const TLayoutBereich *Bereich);
    void PaintForeground(TMyGraphics *Graphics, const TLayoutBereich *Bereich);
    // The size or rotate marks of the selected fields (of the area) on their view.
    void PaintMarks(bool Drehen);
    void PaintMarks(const TLayoutBereich *Bereich, bool Drehen);

    // --- undo support ---
    // The remembered selection becomes the layer's fields of these identifiers, in their order.
    void UpdateSelFelder(const std::vector<int32_t> &IDs);
    // Forgets remembered selected fields that are no longer in the layer's list.
    void PruneSelFelder();

    const std::vector<TFeldBasis *> &Felder() const { return FFelder; }
    TLayerFrame *Frame() const { return FFrame.get(); }

    // ---- layers panel and object overview ----
    // Makes the frame when the layer has none (a layer made before the panel existed).
    void CreateFrame();
    // One entry per field from the top one down, each carrying its field and selected as it is.
    void FillListBox();
    void FillListBox(QListWidget *ListBox) const;
    // The fields whose entries are selected in a list of this layer's fields, in drawing order.
    std::vector<TFeldBasis *> ListSelection(const QListWidget *ListBox) const;
    // Copies (made by the collection, offsets -1) of all or the selected fields of another layer
    // go on top of this one; returns the copies.
    std::vector<TFeldBasis *> CopyFields(const TLayer *From);
    std::vector<TFeldBasis *> CopySelFields(const TLayer *From);
    // The fields selected in the list move one step up or down; a run of selected fields
    // already at the top (or bottom) stays.
    void MoveUp(const QListWidget *ListBox);
    void MoveDown(const QListWidget *ListBox);
    // A drop within the layer: the selected fields go to the insert index (below 0: on top),
    // keeping their order; the panel records the step before.
    void MoveFelder(const QListWidget *ListBox, int32_t InsertIndex);
    // A drop from another layer: its fields selected in its list come to the insert index
    // (below 0: on top), keeping their order.
    void MoveFelder(TLayer *From, const QListWidget *ListBox, int32_t InsertIndex);
    // The fields selected in the list go to the top (OnTop) or the bottom, keeping their order.
    void MoveSelToEnd(const QListWidget *ListBox, bool OnTop);
    void AddInspektorNode(TFeldBasis *Feld);
    void FillInspektorTree();
    void UpdateFrame();

    int32_t FLayerID = 0;
    QString FName;
    bool FSichtbar = true;
    bool FDruckbar = true;
    int32_t FFrameHeight = 160;
    bool FFrameClosed = false;
    std::vector<TFeldBasis *> FSelFelder;
    TPreview *FPreview;

private:
    friend class TLayers;

    std::vector<TFeldBasis *> FFelder;
    std::unique_ptr<TLayerFrame> FFrame;
};

class TLayers
{
public:
    TLayers(TLayoutBasisSeite *Parent, TPreview *Preview, int32_t SeitenID);
    virtual ~TLayers();
    TLayers(const TLayers &) = delete;
    TLayers &operator=(const TLayers &) = delete;

    virtual void Clear();
    // One fresh layer "Standard"; the page activates it.
    virtual TLayer *Empty();
    virtual void Paint(TMyGraphics *Graphics, const TLayoutBereich *Bereich = nullptr);

    TLayer *AddLayer(std::unique_ptr<TLayer> Layer);
    TLayer *AddNewLayer();
    TLayer *AddNewLayer(int32_t ID, const QString &Name);
    TLayer *InsertNewLayer(int32_t ID, int32_t Index, const QString &Name);
    int32_t GetNextID() const;
    // Refuses to delete the only layer, which would leave the page without any; false then.
    bool DeleteLayer(TLayer *Layer, TLayer *NewActive = nullptr);
    void ActivateLayer(TLayer *Layer);
    void ActivateLayer(int32_t ID);
    void Activate();
    void MoveTop(TLayer *Layer);
    void MoveUp(TLayer *Layer);
    void MoveDown(TLayer *Layer);
    void MoveBottom(TLayer *Layer);
    bool IsTopLayer(const TLayer *Layer) const
    {
        return !FLayers.empty() && FLayers.back().get() == Layer;
    }
    bool IsBottomLayer(const TLayer *Layer) const
    {
        return !FLayers.empty() && FLayers.front().get() == Layer;
    }
    void UpdateLayerPos(const std::vector<int32_t> &IDs);
    TLayer *Find(int32_t ID) const;
    TLayer *Find(const QString &Name) const;
    bool NameExists(const QString &Name, const TLayer *Layer) const;
    int32_t IndexOfLayer(const TLayer *Layer) const;
    int32_t Count() const { return int32_t(FLayers.size()); }
    TLayer *GetLayer(int32_t Index) const { return FLayers[size_t(Index)].get(); }
    QStringList FillStrings(const TLayer *Excluded) const;
    void DelFelder();
    void FillZoomList(std::vector<TFeldBasis *> &Queue) const;
    void MoveFelderTo(TLayer *Layer);
    TFeldBasis *IsHit(float X, float Y, TFeldBasis *AktFeld);

    // --- painting while fields are moved or sized (Layers_Paint.cpp) ---
    // The layers below the active one whole, then what of the active one lies behind the
    // current field; and the rest: what lies in front of it, then the layers above.
    virtual void PaintBackground(TMyGraphics *Graphics, const TLayoutBereich *Bereich);
    virtual void PaintForeground(TMyGraphics *Graphics, const TLayoutBereich *Bereich);
    // Every visible layer narrows the lines along which the current field aligns.
    void
    GetAlignLines(const TFeldBasis *AktFeld, const TGPRectF &AktRect, TAlignLines &Lines) const;

    // ---- layers panel and object overview ----
    // Replaces the menu's items by one per layer in name order except the active one.
    void CreateMenuItems(QMenu *Menu, const std::function<void(TLayer *Layer)> &OnClick) const;
    // Stacks this list's frames in the panel, the top layer's first; or takes them out.
    void ShowLayers();
    void HideLayers();
    // Rebuilds the overview's tree from this list's layers, or adds their nodes to it.
    void FillInspektorTree();
    void AppendInspektorTree();
    void UpdateLayerInfos();

    // A list where an identifier occurs twice keeps the first layer of it, which takes the fields
    // of the later one; an empty list gets "Standard".
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    // The list, then the active layer's identifier; an unknown one activates the first layer.
    void ReadWithActive(TReader &Reader);
    void WriteWithActive(TWriter &Writer) const;

    TLayer *AktLayer() const { return FAktLayer; }
    int32_t SeitenID() const { return FSeitenID; }
    TLayoutBasisSeite *Parent() const { return FParent; }

private:
    TLayoutBasisSeite *FParent;
    std::vector<std::unique_ptr<TLayer>> FLayers;
    TLayer *FAktLayer = nullptr;
    int32_t FSeitenID;
    TPreview *FPreview;
};

// The layer list of the page the page view shows, and its active layer.
TLayers *AktLayers();
void SetAktLayers(TLayers *Layers);
TLayer *AktiverLayer();
// The editor's field hit last while it was the current field.
TFeldBasis *AktTrefferFeld();
void SetAktTrefferFeld(TFeldBasis *Feld);
// Takes a field's node out of the object overview; the main window hands the routine in.
using TInspektorNodeRemoval = void (*)(TFeldBasis *Feld);
void SetInspektorNodeRemoval(TInspektorNodeRemoval Removal);
void RemoveInspektorNode(TFeldBasis *Feld);

// ---- layers panel ----
// The scroll box of the object overview the frames of the current layer list stand in; none
// while the overview does not exist.
TOrvScrollBox *LayersPanel();
void SetLayersPanel(TOrvScrollBox *Panel);
// Scrolls the active layer's frame into view.
void ShowAktLayerFrame();
// The overview's tree draws anew (its grey fields follow the active layer).
void RepaintInspektorTree();

} // namespace opv

#pragma once
// One layer in the "Ebenen" tab of the object overview: title bar with name and the visible and
// printable buttons, fold button, the list of the layer's fields (topmost first), a sizing strip
// and the pop-up menu for the selected fields.
#include "document/Layers.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class QMimeData;

namespace opv {

class TImgSpeedBtn;
class TMyListBox;
class TOrvPanel;
class TLayerListBox;

class TFraLayer : public QWidget, public TLayerFrame
{
    Q_OBJECT
public:
    explicit TFraLayer(QWidget *Parent = nullptr);
    ~TFraLayer() override;

    // ---- TLayerFrame ----
    void SetLayer(TLayer *Layer) override;
    bool Active() const override { return FActive; }
    void SetActive(bool Value) override;
    void UpdateFrame() override;
    void SelectFeld(TFeldBasis *Feld) override;
    QWidget *Widget() override { return this; }
    QListWidget *ListBox() override;
    void SetName(const QString &Name) override;
    void SetSichtbar(bool Sichtbar) override;
    void SetDruckbar(bool Druckbar) override;

    TLayer *Layer() const { return FLayer; }
    bool Closed() const { return FClosed; }
    void SetClosed(bool Closed);
    // A drop of the fields selected in a frame's list at an entry of this list (the entry count
    // for below the last one).
    void DropFelder(TFraLayer *Source, int32_t EntryIndex);
    // What a drag of the selected entries carries.
    QMimeData *DragData() const;
    // Readies the pop-up menu for the present selection, as its opening does.
    void PreparePopup();

    // The object overview re-checks its layer buttons when a frame becomes active.
    static std::function<void()> OnActivated;
    // The page view is repainted after changes of the layer.
    static std::function<void()> OnRepaint;

    // The height of a folded frame: its title bar.
    static constexpr int32_t ClosedHeight = 32;
    // A frame is sized no lower than this.
    static constexpr int32_t MinHeight = 80;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateControls();
    void ToggleChanged(bool Sichtbar, bool Down, bool Clicked);
    void SelectionChanged();
    void MakeActiveLayer();
    void MoveToLayer(TLayer *Target);
    void DuplicateToLayer(TLayer *Target);
    void MoveSelection(bool Top, bool Ende);
    void Relayout();
    int32_t SeitenID() const;

    TOrvPanel *PnLayer = nullptr;
    TImgSpeedBtn *BtnSichtbar = nullptr;
    TImgSpeedBtn *BtnDruckbar = nullptr;
    TImgSpeedBtn *BtnOpenClose = nullptr;
    QLabel *TxtName = nullptr;
    TLayerListBox *LBFelder = nullptr;
    TOrvPanel *PnSizing = nullptr;
    QMenu *PMFelder = nullptr;
    QAction *MIMoveTop = nullptr;
    QAction *MIMoveUp = nullptr;
    QAction *MIMoveDown = nullptr;
    QAction *MIMoveBottom = nullptr;
    QMenu *MIVerschieben = nullptr;
    QMenu *MIDuplizieren = nullptr;
    QAction *MIObjBearbeiten = nullptr;
    QAction *MIObjLoeschen = nullptr;

    TLayer *FLayer = nullptr;
    bool FClosed = false;
    bool FActive = false;
    int32_t FDeltaY = 0;
    bool FSizing = false;
};

// The frame of the active layer of the current layer list, or none.
TFraLayer *AktLayerFrame();

// The frames the layer lists make.
std::unique_ptr<TLayerFrame> CreateLayerFrame(TLayer *Layer);

} // namespace opv

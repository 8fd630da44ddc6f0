#pragma once
// The object overview: a tool window docked into the main window with a tree of all fields of
// the document grouped by kind, and the layers of the page on display with their buttons.
#include "document/FelderBasis.h"

#include <QDockWidget>
#include <QStandardItemModel>

#include <functional>

class QTabWidget;
class QTreeView;

namespace opv {

class TExtDialog;
class TImgSpeedBtn;
class TLayer;
class TOrvPanel;
class TMyDockTree;
class TOrvScrollBox;
class TPreview;

// A click in the tree: the field, whether the selection starts anew, whether to edit it.
using TSelectField = std::function<void(TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit)>;

class TFrmFeldInspektor : public QDockWidget
{
    Q_OBJECT
public:
    explicit TFrmFeldInspektor(QWidget *Parent = nullptr);
    ~TFrmFeldInspektor() override;

    void DockToMain(QWidget *DockPanel);
    void AddLayer(TLayer *NewLayer, TLayer *FieldsFromLayer);
    void DeleteLayer(TLayer *DelLayer, TLayer *NewAktLayer);
    void CheckLayerBtns();
    void ClearAll();
    void UpdateInfos();
    void SetEnabled(bool Value);
    // The tree anew from all pages of the document the field collection belongs to.
    void FillInspektorTree();

    // The layer buttons.
    void LayerNew();
    void LayerEdit();
    void LayerDup();
    void LayerUp();
    void LayerDown();
    void LayerTop();
    void LayerBottom();
    void LayerDel();

    TSelectField OnSelectField;
    TPreview *FPreview = nullptr;
    // Gives the tree its pages: the main window hands in its document's.
    std::function<void()> OnFillTree;

    QStandardItemModel &Model() { return FModel; }
    TOrvScrollBox *Ebenen() const { return SBEbenen; }
    QTreeView *Tree() const { return TVFelder; }
    TExtDialog &DlgDoppelterName() const { return *FDlgDoppelterName; }
    bool OldFloating() const { return FOldFloating; }
    TMyDockTree *DockTree() const { return FDockTree; }

    // The node hooks of fields and layers; they reach the program's one overview.
    static void NodeUpdate(TFeldBasis *Feld);
    static void NodeSelect(TFeldBasis *Feld, TNodeSelection Selection, int32_t ImageIdx);
    static void NodeRemoval(TFeldBasis *Feld);

protected:
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateControls();
    void MoveLayer(void (*Move)(TLayer *Layer));
    void Repaint();
    TFeldBasis *FeldAt(const QPoint &Point) const;
    void TreeMouseUp(const QPoint &Point);
    void TreeDoubleClick(const QPoint &Point);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TSFeldInspektor = nullptr;
    QTreeView *TVFelder = nullptr;
    QWidget *TSEbenen = nullptr;
    TOrvPanel *PnEbenenBtns = nullptr;
    TOrvScrollBox *SBEbenen = nullptr;
    TImgSpeedBtn *BtnLayerNew = nullptr;
    TImgSpeedBtn *BtnLayerEdit = nullptr;
    TImgSpeedBtn *BtnLayerDup = nullptr;
    TImgSpeedBtn *BtnLayerUp = nullptr;
    TImgSpeedBtn *BtnLayerDown = nullptr;
    TImgSpeedBtn *BtnLayerDel = nullptr;
    TImgSpeedBtn *BtnLayerTop = nullptr;
    TImgSpeedBtn *BtnLayerBottom = nullptr;
    TExtDialog *FDlgDoppelterName = nullptr;

    TMyDockTree *FDockTree = nullptr;
    QStandardItemModel FModel;
    bool FOldFloating = false;
    QWidget *FDockPanel = nullptr;
    Qt::KeyboardModifiers FClickModifiers;
    bool FDoubleClick = false;
};

// The program's one overview, while it exists.
TFrmFeldInspektor *FrmFeldInspektor();

} // namespace opv

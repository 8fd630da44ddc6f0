#pragma once
// The question what becomes of a layer's fields when it is deleted: moved to another layer of
// the page, or deleted with it.
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace opv {

class TLayer;
class TLayers;

class TDlgLayerLoeschen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgLayerLoeschen(QWidget *Parent = nullptr);

    // True for OK; ToLayer is then the chosen layer, or none when the fields go with the layer.
    // Cancelling leaves ToLayer as it was.
    bool Execute(TLayers &Layers, TLayer *DelLayer, TLayer *&ToLayer);

    // Called once the dialog shows; tests answer it so.
    static std::function<void(TDlgLayerLoeschen &Dialog)> OnShowHook;

    QLabel *FLText = nullptr;
    QRadioButton *RBObjekteVerschieben = nullptr;
    QRadioButton *RBObjekteLoeschen = nullptr;
    QComboBox *CBLayer = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnAbbrechen = nullptr;
};

} // namespace opv

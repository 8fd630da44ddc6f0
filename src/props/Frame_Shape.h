#pragma once
// The adjustable values of a predefined shape: one value for all sides, or up to four values
// placed by the sides or corners they act on, as the shape kind's adjustment class asks.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QRadioButton;

namespace opv {

class TFloatInput;
class TGPExtPolygons;
class TOrvGroupBox;
class TOrvPanel;

class TFraShape : public QWidget
{
    Q_OBJECT
public:
    explicit TFraShape(QWidget *Parent = nullptr);
    ~TFraShape() override;

    // The shape stays the owner's; none clears the frame's hold on it.
    void SetInfos(TGPExtPolygons *Polygons);
    // Lays out the inputs anew after the shape kind changed.
    void UpdateProperties();
    TGPExtPolygons *Polygons() const { return FPolygons; }

    QSize sizeHint() const override;

    // The page of the one value: "Symetrisch: " as a caption, or the radio "Gleiche Werte:".
    TOrvPanel *PnGleich = nullptr;
    QLabel *LbSymetrisch = nullptr;
    QRadioButton *RBGleich = nullptr;
    TFloatInput *FIAltValue = nullptr;
    QRadioButton *RBUnterschiedlich = nullptr;
    TOrvGroupBox *GBWerte = nullptr;
    // The values numbered clockwise: 1 top or top left, 2 right or top right, 3 bottom or bottom
    // right, 4 left or bottom left; index 0 holds value 1.
    std::array<QLabel *, 4> LbWerte {};
    std::array<TFloatInput *, 4> FIWerte {};

    TNotifyEvent OnChange;

private:
    void Changed();
    void RadioClicked(bool Gleich);

    TGPExtPolygons *FPolygons = nullptr;
    bool FUpdating = false;
    TEingabeWerte FEingaben;
};

} // namespace opv

#pragma once
// The outer shape of a shape field: the kind, picked from a grid of thumbnails of every
// predefined shape, and its adjustable values through an embedded shape frame.
#include "base/Basics.h"

#include <QWidget>

#include <cstdint>

namespace opv {

class TBitmapGrid;
class TFeldShape;
class TFraShape;
class TOrvGroupBox;

class TFraObjShape : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjShape(QWidget *Parent = nullptr);
    ~TFraObjShape() override;

    // The field stays the owner's.
    void SetInfos(TFeldShape *Feld);
    TFeldShape *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    TOrvGroupBox *GBOuterForm = nullptr;
    TBitmapGrid *BGOuterForm = nullptr;
    TOrvGroupBox *GBAnpassungen = nullptr;
    TFraShape *FraOFShape = nullptr;

    TNotifyEvent OnShapeChanged;

private:
    // As many columns as whole cells fit into the grid's client width, never fewer than one.
    void FillGrid();
    void UpdateAnpassungen();

    TFeldShape *FFeld = nullptr;
    bool FUpdating = false;
    bool FGridFilled = false;
};

} // namespace opv

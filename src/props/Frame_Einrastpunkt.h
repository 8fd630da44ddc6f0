#pragma once
#include "base/Basics.h"
#include "document/FelderBasis.h"

#include <QWidget>

namespace opv {

class TMyRadioButton;
class TOrvPanel;

// The preview of the snap point: a silver field on white with a red cross at the chosen point.
class TEinrastpunktVorschau : public QWidget
{
    Q_OBJECT
public:
    explicit TEinrastpunktVorschau(QWidget *Parent = nullptr);

    void SetPunkt(TSnapHPos H, TSnapVPos V);
    TSnapHPos HPos() const { return FHPos; }
    TSnapVPos VPos() const { return FVPos; }
    // The silver rectangle inside the white client rectangle.
    QRect SilberRect() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TSnapHPos FHPos = shpLeft;
    TSnapVPos FVPos = svpTop;
};

// The group "Einrastpunkt": which point of a field snaps to the grid and guide lines.
class TFraEinrastpunkt : public QWidget
{
    Q_OBJECT
public:
    explicit TFraEinrastpunkt(QWidget *Parent = nullptr);

    void SetFeld(TFeldBasis *Feld);
    TFeldBasis *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    TOrvPanel *PnHorizontal = nullptr;
    TMyRadioButton *RBLinks = nullptr;
    TMyRadioButton *RBHMitte = nullptr;
    TMyRadioButton *RBRechts = nullptr;
    TOrvPanel *PnVertikal = nullptr;
    TMyRadioButton *RBOben = nullptr;
    TMyRadioButton *RBVMitte = nullptr;
    TMyRadioButton *RBUnten = nullptr;
    TEinrastpunktVorschau *PaintBox1 = nullptr;

    TNotifyEvent OnChanged;

private:
    void PunktGewaehlt();

    TFeldBasis *FFeld = nullptr;
    bool FUpdating = false;
};

} // namespace opv

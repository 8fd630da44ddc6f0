#pragma once
// The lines inside a week calendar's date field ("Linien in Datumsfeld") and inside its day field
// ("Linien in Tagesfeld"), each picked by its handle on a picture of one cell.
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"
#include "dialogs/fields/WoKalFrame.h"

#include <QImage>

namespace opv {

class TLineStyleBox;
class TOrvGroupBox;
class TTagGitterLinie;

// The date field's lines: the grid field's cell lines frame on the date field's grid of units,
// the cell in the proportions of the field's current date cell.
class TFraWoKalLinienDatum : public TFraKalLinienTag
{
    Q_OBJECT
public:
    explicit TFraWoKalLinienDatum(QWidget *Parent = nullptr);

    // The field stays the caller's; a hidden frame loads when it is next shown.
    void SetInfos(TFeldWochenKal *Feld);
    TFeldWochenKal *WoFeld() const { return FWoFeld; }

protected:
    TTagGitterLinien *Linien() const override;
    bool ZellMasse(float &Breite, float &Hoehe, int32_t &HEinh, int32_t &VEinh) const override;

private:
    TFeldWochenKal *FWoFeld = nullptr;
};

class TFraWoKalLinienTag : public TWoKalFrame
{
public:
    explicit TFraWoKalLinienTag(QWidget *Parent = nullptr);

    TTagGitterLinie *TagGitterLinie() const { return FTagGitterLinie; }
    QRectF ZellRect() const { return FZellRect; }
    // Selects the line whose handle lies under P (a point of the picture), or none.
    void WaehleLinie(const QPoint &P);
    const QImage &Bild() const { return FBmpBuffer; }
    void PaintBild();

    TOrvCheckPanel *CPTagHorzLinien = nullptr;
    TFloatInput *FITFLinienDicke = nullptr;
    TOrvColorBox *CBTFLinienFarbe = nullptr;
    TMyCheckBox *CBTagHLNichtSa = nullptr;
    TMyCheckBox *CBTagHLNichtSo = nullptr;
    TMyCheckBox *CBTagHLLeerFeld = nullptr;
    TOrvCheckPanel *CPTagGitterLinien = nullptr;
    TIntInput *IITagSpalten = nullptr;
    QWidget *PBTagGitter = nullptr;
    TOrvGroupBox *GBTagGitterLinie = nullptr;
    TLineStyleBox *LSBTagGLStil = nullptr;
    TMyCheckBox *CBInDatZeileOben = nullptr;
    TMyCheckBox *CBInDatZeileUnten = nullptr;
    TMyCheckBox *CBTagVLNichtSa = nullptr;
    TMyCheckBox *CBTagVLNichtSo = nullptr;
    TMyCheckBox *CBTagVLLeerFeld = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void Regeln() override;
    void NachLaden() override;

private:
    void LadeLinie();
    bool BerechneLinien();

    TTagGitterLinie *FTagGitterLinie = nullptr;
    QRectF FZellRect;
    QImage FBmpBuffer;
};

} // namespace opv

#pragma once
// The lines along the unit grid inside a calendar field's day cell, picked by their handles on a
// picture of one cell and edited one at a time.
#include "base/Basics.h"

#include <QImage>
#include <QWidget>

class QPushButton;

namespace opv {

class TFeldKalender;
class TIntInput;
class TLineStyleBox;
class TOrvCheckPanel;
class TOrvGroupBox;
class TTagGitterLinie;
class TTagGitterLinien;

inline constexpr int32_t KalLinienRand = 20;

class TFraKalLinienTag : public QWidget
{
    Q_OBJECT
public:
    explicit TFraKalLinienTag(QWidget *parent = nullptr);

    // The field stays the caller's; a hidden frame loads when it is next shown. Loading selects
    // no line.
    void SetInfos(TFeldKalender *FeldKalender);
    TFeldKalender *Feld() const { return FFeld; }
    TTagGitterLinie *GitterLine() const { return FGitterLine; }
    // The cell's rectangle in the picture from the last painting (empty when nothing was drawn).
    QRectF ZellRect() const { return FZellRect; }
    bool MustUpdate() const { return FMustUpdate; }
    // Selects the line whose handle lies under P (a point of the picture), or none.
    void WaehleLinie(const QPoint &P);
    // The picture as the paint box shows it.
    const QImage &Bild() const { return FBmpBuffer; }
    void PaintBild();

    QSize sizeHint() const override;

    TOrvCheckPanel *CPLinien = nullptr;
    QWidget *PBGitter = nullptr;
    TOrvGroupBox *GBGitterLinie = nullptr;
    TIntInput *IIGLStartIdx = nullptr;
    TIntInput *IIGLEndeIdx = nullptr;
    TLineStyleBox *LSBGLStil = nullptr;
    QPushButton *BtnReset = nullptr;

    TNotifyEvent OnInfosChanged;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    // What the lines are drawn on: the bound field's line set, the cell's size in the field and
    // its unit counts. A frame for another field kind gives its own.
    virtual TTagGitterLinien *Linien() const;
    virtual bool ZellMasse(float &Breite, float &Hoehe, int32_t &HEinh, int32_t &VEinh) const;
    // A frame for another kind binds its field and loads like this one.
    void Binde();
    void Laden();

private:
    void LadeLinie();
    void UpdateGruppe();
    // Lays the lines out for the picture; false when the field has no cell size yet.
    bool BerechneLinien();
    void StartGeaendert();
    void EndeGeaendert();
    void Changed();

    TFeldKalender *FFeld = nullptr;
    TTagGitterLinie *FGitterLine = nullptr;
    QRectF FZellRect;
    QImage FBmpBuffer;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

} // namespace opv

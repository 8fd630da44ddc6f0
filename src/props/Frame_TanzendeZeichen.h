#pragma once
// "Tanzende Zeichen": every character of a text turned by its own angle and moved by its own
// offset, from two value lists used for the characters in turn. The lists belong either to the
// lettering effects of a text or to a graphic-text field, which keeps its own.
#include "base/Basics.h"

#include <QWidget>

#include <cstdint>
#include <functional>

namespace opv {

class TDrawGrid;
class TFeldGrafikText;
class TFloatInput;
class TImgSpeedBtn;
class TOrvCheckPanel;
class TSchriftInfo;
struct TGPPointF;

// The number of characters of the text the lists serve.
using TOnGetCharCount = std::function<int32_t(QObject *Sender)>;

// A random value for the maximum Max: k / 10 - Max for a whole k drawn from 0 to n - 1, where n is
// Max * 20 rounded; a multiple of 0.1 from -Max up to Max - 0.1. A maximum that leaves no value to
// draw (n of 0 or less, not a number, read from a damaged file) draws 0.
float TanzZufallswert(float Max);

class TFraTanzendeZeichen : public QWidget
{
    Q_OBJECT
public:
    explicit TFraTanzendeZeichen(QWidget *parent = nullptr);
    ~TFraTanzendeZeichen() override;

    // The lists of Info (the field becomes none) or of Feld (the info becomes none); both stay
    // the owner's, nullptr unbinds. A number still being typed is taken over by the object bound
    // so far first.
    void SetInfos(TSchriftInfo *Info);
    void SetInfos(TFeldGrafikText *Feld);
    TSchriftInfo *Info() const { return FInfo; }
    TFeldGrafikText *Feld() const { return FFeld; }
    bool Changing() const { return FChanging; }
    // A number typed but not yet taken over is taken over now: before the frame is bound anew,
    // its dialog closes or the panel hides it.
    void CommitPending();

    QSize sizeHint() const override;

    TOrvCheckPanel *CPRotate = nullptr;
    TFloatInput *FIMaxRotate = nullptr;
    TDrawGrid *DGRotates = nullptr;
    TFloatInput *FIAktRotate = nullptr;
    TImgSpeedBtn *BtnRotInsert = nullptr;
    TImgSpeedBtn *BtnRotAdd = nullptr;
    TImgSpeedBtn *BtnRotDelete = nullptr;
    TImgSpeedBtn *BtnRotAnzahl = nullptr;
    TImgSpeedBtn *BtnRotZufall = nullptr;
    TOrvCheckPanel *CPOffset = nullptr;
    TFloatInput *FIMaxOffsetX = nullptr;
    TFloatInput *FIMaxOffsetY = nullptr;
    TDrawGrid *DGOffsets = nullptr;
    TFloatInput *FIAktOffsetX = nullptr;
    TFloatInput *FIAktOffsetY = nullptr;
    TImgSpeedBtn *BtnOffInsert = nullptr;
    TImgSpeedBtn *BtnOffAdd = nullptr;
    TImgSpeedBtn *BtnOffDelete = nullptr;
    TImgSpeedBtn *BtnOffAnzahl = nullptr;
    TImgSpeedBtn *BtnOffZufall = nullptr;

    TNotifyEvent OnChangeZeichen;
    TNotifyEvent OnChangeInput;
    TOnGetCharCount OnGetCharCount;

private:
    void Build();
    void Load();
    // The values of whichever object is bound.
    bool Bound() const { return FInfo || FFeld; }
    int32_t RotCount() const;
    int32_t OffCount() const;
    float Rotation(int32_t Index) const;
    TGPPointF Offset(int32_t Index) const;
    void SetRotation(int32_t Index, float Value);
    void SetOffset(int32_t Index, const TGPPointF &Value);
    float MaxRotate() const;
    float MaxOffsetX() const;
    float MaxOffsetY() const;
    TGPPointF RandomOffset() const;
    int32_t CharCount();

    void RotInsert(bool AtEnd);
    void RotDelete();
    void RotAnzahl();
    void RotZufall();
    void OffInsert(bool AtEnd);
    void OffDelete();
    void OffAnzahl();
    void OffZufall();
    void ShowAktRotate();
    void ShowAktOffset();
    void UpdateButtons();
    void SetRowHeights();
    // The end of every change of a list or a flag; Layout false for the maxima.
    void Changed(bool Layout);

    TSchriftInfo *FInfo = nullptr;
    TFeldGrafikText *FFeld = nullptr;
    bool FChanging = false;
};

} // namespace opv

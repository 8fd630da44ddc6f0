#pragma once
// The row frames of the stripe lists of the fill editor: one stripe of a stripes pattern, one
// coloured stripe of a Vichy pattern, one band of a tartan pattern with its thin stripes, and
// one thin stripe of a band. The owner stacks one frame per entry and, after any change of the
// list, loads frame i again with entry i; the frames report changes and requests to move or
// delete their entry.
#include "base/Basics.h"
#include "gdiplus/GPEnums.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace opv {

class TExpandBox;
class TFloatInput;
class TImgSpeedBtn;
class TOrvColorBox;
class TOrvScrollBox;
class TPatternStripe;
class TPatternTartanBand;
class TPatternTartanStripe;
class TPatternWebStripe;

// Sender is the frame, Index its entry.
using TFraFillPatternClick = std::function<void(QObject *Sender, int32_t Index)>;
using TFraFillWebPatternClick = TFraFillPatternClick;
using TFraTartanStripeClick = TFraFillPatternClick;
using TFraTartanBandClick = TFraFillPatternClick;

// What the four frames share: the entry's index, the loading flag and the events.
class TFraStreifenZeile : public QWidget
{
    Q_OBJECT
public:
    explicit TFraStreifenZeile(QWidget *Parent);

    int32_t Index() const { return FIndex; }
    // Lets go of the entry for good: a row about to go stores nothing more.
    void Loesen() { FSetting = true; }

    TNotifyEvent OnChange;
    TFraFillPatternClick OnDeleteClick;

protected:
    TFloatInput *Eingabe(const char *Name,
                         const QRect &Rect,
                         double Min,
                         double Max,
                         double Step,
                         int32_t Decimals,
                         std::function<void(double Value)> Store);
    TImgSpeedBtn *
    Knopf(const char *Name, const QString &Caption, const QString &Hint, const QRect &Rect);
    TOrvColorBox *FarbBox(const QRect &Rect, std::function<void(ARGB Color)> Store);
    void Changed();
    void Klick(const TFraFillPatternClick &Event);

    int32_t FIndex = -1;
    bool FSetting = false;
};

class TFraFuellungStreifen : public TFraStreifenZeile
{
    Q_OBJECT
public:
    explicit TFraFuellungStreifen(QWidget *Parent = nullptr);

    void SetStripe(TPatternStripe *Stripe, int32_t Index, int32_t Stripes);
    TPatternStripe *Stripe() const { return FStripe; }
    bool CanMoveDown() const;
    void SetCanMoveDown(bool Value);

    TExpandBox *EBLineFill = nullptr;
    TFloatInput *FILineSize = nullptr;
    TFloatInput *FILineGap = nullptr;
    TImgSpeedBtn *BtnMoveUp = nullptr;
    TImgSpeedBtn *BtnMoveDown = nullptr;
    TImgSpeedBtn *BtnDelete = nullptr;

    TFraFillPatternClick OnUpClick;
    TFraFillPatternClick OnDownClick;

private:
    TPatternStripe *FStripe = nullptr;
};

class TFraFuellungStoffStreifen : public TFraStreifenZeile
{
    Q_OBJECT
public:
    explicit TFraFuellungStoffStreifen(QWidget *Parent = nullptr);

    void SetStripe(TPatternWebStripe *Stripe, int32_t Index, int32_t Stripes);
    TPatternWebStripe *Stripe() const { return FStripe; }
    bool CanMoveDown() const;
    void SetCanMoveDown(bool Value);
    // As a press on the colour box's button.
    void ColorBtnClick();

    TOrvColorBox *CBFarbe = nullptr;
    TFloatInput *FIBreite = nullptr;
    TFloatInput *FIAbstand = nullptr;
    TImgSpeedBtn *BtnMoveUp = nullptr;
    TImgSpeedBtn *BtnMoveDown = nullptr;
    TImgSpeedBtn *BtnDelete = nullptr;

    TFraFillWebPatternClick OnUpClick;
    TFraFillWebPatternClick OnDownClick;

private:
    TPatternWebStripe *FStripe = nullptr;
};

class TFraFuellungTartanStripe : public TFraStreifenZeile
{
    Q_OBJECT
public:
    explicit TFraFuellungTartanStripe(QWidget *Parent = nullptr);

    void SetStripe(TPatternTartanStripe *Stripe, int32_t Index, int32_t Stripes);
    TPatternTartanStripe *Stripe() const { return FStripe; }
    void ColorBtnClick();

    TOrvColorBox *CBFarbe = nullptr;
    TFloatInput *FIBreite = nullptr;
    TFloatInput *FIRelPos = nullptr;
    TImgSpeedBtn *BtnMoveUp = nullptr;
    TImgSpeedBtn *BtnMoveDown = nullptr;
    TImgSpeedBtn *BtnDelete = nullptr;

    TFraTartanStripeClick OnUpClick;
    TFraTartanStripeClick OnDownClick;

private:
    TPatternTartanStripe *FStripe = nullptr;
};

class TFraFuellungTartanBand : public TFraStreifenZeile
{
    Q_OBJECT
public:
    explicit TFraFuellungTartanBand(QWidget *Parent = nullptr);

    // Takes the band when it is another one, updates the buttons, and rebuilds the stripe rows.
    void SetBand(TPatternTartanBand *Band, int32_t Index, int32_t Bands);
    TPatternTartanBand *Band() const { return FBand; }
    bool CanMoveRight() const;
    void SetCanMoveRight(bool Value);
    void ColorBtnClick();
    const std::vector<TFraFuellungTartanStripe *> &StripeRows() const { return FRows; }

    TOrvColorBox *CBFarbe = nullptr;
    TFloatInput *FIBreite = nullptr;
    TFloatInput *FIUeberlappung = nullptr;
    TOrvScrollBox *SBStripes = nullptr;
    TImgSpeedBtn *BtnStripeAdd = nullptr;
    TImgSpeedBtn *BtnMoveLeft = nullptr;
    TImgSpeedBtn *BtnMoveRight = nullptr;
    TImgSpeedBtn *BtnDelete = nullptr;

    TFraTartanBandClick OnLeftClick;
    TFraTartanBandClick OnRightClick;

private:
    void RebuildRows();
    void SyncRows();
    TFraFuellungTartanStripe *MakeRow(int32_t Index);
    void StripeDelete(int32_t Index);
    void StripeMove(int32_t Index, int32_t Other);
    void BtnStripeAddClick();

    TPatternTartanBand *FBand = nullptr;
    std::vector<TFraFuellungTartanStripe *> FRows;
};

} // namespace opv

#pragma once
// "Text / Grafikschrift": what a graphic-text field writes and with which picture alphabet — the
// text, the graphic font, the character height and the line spacing. The text is taken over at
// every key and announced 500 ms after the last one.
#include "base/Basics.h"

#include <QWidget>

#include <memory>

class QTimer;

namespace opv {

class TEingabeWerte;
class TFeldGrafikText;
class TFloatInput;
class TFraTextFormatierung;
class TGraphicFont;
class TImgSpeedBtn;
class TMyComboBox;
class TPromptMemo;

class TFraObjGrafikText : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjGrafikText(QWidget *Parent = nullptr);
    ~TFraObjGrafikText() override;

    // Binds the frame to Feld (nullptr unbinds) and the formatting frame told about text changes.
    // What was typed for the field bound so far is announced first.
    void SetInfos(TFeldGrafikText *Feld, TFraTextFormatierung *FraTextFormatierung);
    TFeldGrafikText *Feld() const { return FFeld; }
    // A pending announcement of typed text or a typed number is made now: before the frame is
    // bound anew or the panel hides it.
    void CommitPending();
    // The memo's lines follow the field's current horizontal alignment.
    void UpdateAlignment();
    // Fills the font list from the graphic fonts pool anew, choosing the field's font.
    void FillFonts();

    QSize sizeHint() const override;

    // After every committed change.
    TNotifyEvent OnGrafikTextChanged;
    // While the height or the spacing is being typed.
    TNotifyEvent OnInputChanged;

    TMyComboBox *CBSchrift = nullptr;
    TFloatInput *FIFontSize = nullptr;
    TFloatInput *FILineSpace = nullptr;
    TPromptMemo *MmText = nullptr;
    TImgSpeedBtn *BtnSchriftNew = nullptr;
    TImgSpeedBtn *BtnSchriftEdit = nullptr;
    QTimer *Timer1 = nullptr;

private:
    void Build();
    void SelectFont(const TGraphicFont *Font);
    void SchriftChosen();
    void FontSizeChanged();
    void LineSpaceChanged();
    void MemoChanged();
    void Timer1Timer();
    void BtnSchriftNewClick();
    void BtnSchriftEditClick();
    void Changed();
    QString MemoText() const;

    TFeldGrafikText *FFeld = nullptr;
    TFraTextFormatierung *FFraTextFormatierung = nullptr;
    bool FUpdating = false;
    std::unique_ptr<TEingabeWerte> FWerte;
};

} // namespace opv

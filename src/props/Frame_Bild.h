#pragma once
// The group "Bild / Bild-Vignette": transparency, opacity and vignette of one picture, and the
// button that opens the picture dialog on it.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QRadioButton;
class QTimer;

namespace opv {

class TBild;
class TDataComboBox;
class TImgButton;
class TIntInput;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;

// Opens the picture dialog on a picture; IstFeld enables its frame group. True when accepted.
using TBildDlgExecute = std::function<bool(TBild &Bild, bool IstFeld)>;
// The program's picture dialog.
bool StandardBildDlgExecute(TBild &Bild, bool IstFeld);

// The blend kinds the vignette form list offers, in its order; the two single-colour kinds are
// left out.
const std::array<int32_t, 29> &VignettenFormen();

class TFraBild : public QWidget
{
    Q_OBJECT
public:
    explicit TFraBild(QWidget *Parent = nullptr);
    ~TFraBild() override;

    // The picture stays the owner's; nullptr unbinds. A change still waiting for the pause
    // after typing is delivered for the picture shown before.
    void SetInfos(TBild *BildInfo, bool IstFeld);
    TBild *BildInfo() const { return FBildInfo; }
    bool IstFeld() const { return FIstFeld; }
    // A rebuild and notification waiting for the pause after typing is made now.
    void CommitPending();
    bool Pending() const;
    // Tests hand in their own answer; the program's picture dialog otherwise.
    void SetBildDlgExecute(TBildDlgExecute Execute) { FBildDlgExecute = std::move(Execute); }

    QSize sizeHint() const override;

    TIntInput *IITransparenz = nullptr;
    TIntInput *IIDeckung = nullptr;
    TOrvCheckPanel *CPVignette = nullptr;
    TOrvGroupBox *GBAusblenden = nullptr;
    QRadioButton *RBWeiss = nullptr;
    QRadioButton *RBSchwarz = nullptr;
    QRadioButton *RBFarbe = nullptr;
    QRadioButton *RBHintergrund = nullptr;
    TOrvColorBox *CBVignetteFarbe = nullptr;
    TDataComboBox *CBVerlauf = nullptr;
    TOrvGroupBox *GBVerlaufsbreite = nullptr;
    QRadioButton *RBGleicheBreite = nullptr;
    QRadioButton *RBAndereBreiten = nullptr;
    TOrvPanel *PnGleich = nullptr;
    TIntInput *IIVerlGleich = nullptr;
    TOrvPanel *PnAnders = nullptr;
    TIntInput *IIVerlHorz = nullptr;
    TIntInput *IIVerlVert = nullptr;
    TImgButton *BtnBildInfos = nullptr;
    QTimer *Timer1 = nullptr;

    TNotifyEvent OnChanged;
    TNotifyEvent OnTextChanged;

protected:
    void hideEvent(QHideEvent *Event) override;

private:
    void CreateControls();
    void UpdateEnabled();
    void Rebuild();
    void Notify();
    void Typed(TIntInput *Input);
    void Timer1Timer();

    TBild *FBildInfo = nullptr;
    bool FIstFeld = false;
    bool FUpdating = false;
    TEingabeWerte FEingaben;
    TBildDlgExecute FBildDlgExecute;
};

} // namespace opv

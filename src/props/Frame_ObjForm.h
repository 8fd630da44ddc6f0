/*
 * Holds the whole settings frame in one widget: a choice of form type, a stack of pages with the
 * controls for the different forms, and the link to the field being edited. The owner binds the
 * field and two neighbouring frames with SetInfos and listens on two callbacks, one for changes
 * and one for the help context. Until something is bound, the three pointers are null.
 */
#pragma once
// The geometric form field's own settings: the form type and the parameters of each type
// (roundings, corners, points, sharpness, crosses, parallelogram and trapezium, boards, the
// diagonal stripe).
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

#include <cstdint>
#include <functional>

// Forward declarations are enough here because the class holds only pointers to these types. Code
// that calls into one of the controls has to include that control's own header.
class QCheckBox;
class QLabel;
class QRadioButton;
class QStackedWidget;

namespace opv {

class TDataComboBox;
class TFeldForm;
class TFloatInput;
class TFraLageGroesse;
class TFraTextInfos;
class TIntInput;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;

// The help context of the page shown.
using THelpContextEvent = std::function<void(QObject *Sender, int32_t HelpContext)>;

class TFraObjForm : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjForm(QWidget *Parent = nullptr);
    ~TFraObjForm() override;

    // The field and the owner's two frames stay the owner's; either frame may be missing.
    void SetInfos(TFeldForm *Feld, TFraTextInfos *FraTextInfos, TFraLageGroesse *FraLageGroesse);
    // Hands out the borrowed pointer without passing ownership. It is nullptr until a field has
    // been bound, so callers have to test it.
    TFeldForm *Feld() const { return FFeld; }
    int32_t HelpContext() const { return FHelpContext; }

    QSize sizeHint() const override;

    TDataComboBox *CBFormType = nullptr;
    QCheckBox *CBGleichseitig = nullptr;
    QStackedWidget *PCForm = nullptr;
    // The simple page: roundings and corners.
    QWidget *TSEinfach = nullptr;
    TOrvPanel *PnRundung = nullptr;
    // Qt makes radio buttons exclude each other among siblings of the same parent, so two
    // independent groups must not share one parent widget.
    QRadioButton *RBGleichmaessig = nullptr;
    QRadioButton *RBUnterschiedlich = nullptr;
    TOrvPanel *PnGleich = nullptr;
    QLabel *LbRundung = nullptr;
    TFloatInput *FIRundungG = nullptr;
    TOrvPanel *PnUnterschiedlich = nullptr;
    TFloatInput *FIRundungH = nullptr;
    TFloatInput *FIRundungV = nullptr;
    TOrvGroupBox *GBEcken = nullptr;
    QCheckBox *CBEckeOL = nullptr;
    QCheckBox *CBEckeOR = nullptr;
    QCheckBox *CBEckeUL = nullptr;
    QCheckBox *CBEckeUR = nullptr;
    // Polygons and stars.
    QWidget *TSPolygon = nullptr;
    QLabel *LbEcken = nullptr;
    TIntInput *IIEcken = nullptr;
    TIntInput *IIDrehung = nullptr;
    TOrvPanel *PnSchaerfe = nullptr;
    TIntInput *IISchaerfe = nullptr;
    TOrvPanel *PnAbrundung = nullptr;
    TIntInput *IIAbrundung = nullptr;
    // Crosses.
    QWidget *TSKreuz = nullptr;
    QRadioButton *RBFest = nullptr;
    QRadioButton *RBRelativ = nullptr;
    TOrvPanel *PnFest = nullptr;
    TFloatInput *FIKreuzFest = nullptr;
    TOrvPanel *PnRelativ = nullptr;
    TIntInput *IIKreuzRelativ = nullptr;
    // Parallelogram and trapezium.
    QWidget *TSParallel = nullptr;
    QLabel *LbParallel1 = nullptr;
    QLabel *LbParallel2 = nullptr;
    TIntInput *IIParallel = nullptr;
    TOrvGroupBox *GBDrehung = nullptr;
    QRadioButton *RBDrehKeine = nullptr;
    QRadioButton *RBDreh90 = nullptr;
    QRadioButton *RBDreh180 = nullptr;
    QRadioButton *RBDrehM90 = nullptr;
    // Raised and sunken boards.
    QWidget *TSTafel = nullptr;
    TFloatInput *FIRahmenBreite = nullptr;
    QRadioButton *RBRahmenAuto = nullptr;
    QRadioButton *RBRahmenAngegeben = nullptr;
    TOrvPanel *PnRahmenFarben = nullptr;
    TOrvColorBox *CBRahmenHell = nullptr;
    TOrvColorBox *CBRahmenDunkel = nullptr;
    TOrvCheckPanel *CPLinien = nullptr;
    TFloatInput *FITLDicke = nullptr;
    TOrvColorBox *CBTLFarbe = nullptr;
    TDataComboBox *CBTLStil = nullptr;
    // The diagonal stripe.
    QWidget *TSStreifen = nullptr;
    TIntInput *IIDStrHoehe = nullptr;
    QRadioButton *RBDStrOL = nullptr;
    QRadioButton *RBDStrOR = nullptr;
    QRadioButton *RBDStrUL = nullptr;
    QRadioButton *RBDStrUR = nullptr;

    TNotifyEvent OnFormChanged;
    // A std::function that starts empty. Calling an empty one throws std::bad_function_call, so
    // test it before the call.
    THelpContextEvent OnHelpContext;

private:
    void CreateControls();
    void FormTypeChanged();
    void HoeheEnabled(bool Enabled);
    void Changed(bool ResetText = true);

    // These three are plain pointers that do not turn null when their object is deleted, so the
    // owner has to rebind before it destroys any of them.
    TFeldForm *FFeld = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    TFraLageGroesse *FFraLageGroesse = nullptr;
    bool FUpdating = false;
    // Held by value, which is why FrameEingaben.h is included in full above.
    TEingabeWerte FEingaben;
    int32_t FHelpContext = 18;
};

} // namespace opv

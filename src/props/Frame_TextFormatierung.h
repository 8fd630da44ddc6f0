/*
 * Declares a panel that edits a borrowed TTextInfo in place. SetInfos supplies the settings, user
 * changes are written to them at once, and the three callbacks tell the owner afterwards. The
 * controls are public members, owned by their Qt parents.
 */
#pragma once
// The reduced text layout frame of the graphic-text field: alignment and the directions up to
// curved text, written straight into the field's TTextInfo.
#include "base/Basics.h"
#include "text/TextInfo.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;

namespace opv {

class TDataComboBox;
class TFloatInput;

class TFraTextFormatierung : public QWidget
{
public:
    explicit TFraTextFormatierung(QWidget *Parent = nullptr);
    ~TFraTextFormatierung() override;

    // Keeps the pointer, so Info must outlive its use here; null detaches the frame.
    void SetInfos(TTextInfo *Info);
    void UpdateTextRichtungen(const QString &Text);
    // True while SetInfos fills the controls, when changes do not come from the user.
    bool Updating() const { return FUpdating; }

    QSize sizeHint() const override;

    // Called after a setting has been written, alignment included.
    TNotifyEvent OnChangeFormat;
    // Called while a number is being typed, before it is stored.
    TNotifyEvent OnChangeInput;
    // Called before OnChangeFormat when an alignment changes.
    TNotifyEvent OnTextAusrChanged;

    QGroupBox *GBTextRichtung = nullptr;
    QRadioButton *RBRichtNormal = nullptr;
    QRadioButton *RBRichtNachUnten = nullptr;
    QRadioButton *RBRichtNachOben = nullptr;
    QRadioButton *RBRichtGedreht = nullptr;
    QWidget *PnGedreht = nullptr;
    TFloatInput *FIGedreht = nullptr;
    QRadioButton *RBRichtSenkrecht = nullptr;
    // Stays hidden, but can be checked by a stored circle direction.
    QRadioButton *RBRichtKreisfoermig = nullptr;
    QRadioButton *RBRichtGeschwungen = nullptr;

    QStackedWidget *PCRichtung = nullptr;
    QWidget *TSLeer = nullptr;
    QWidget *TSKreis = nullptr;
    QWidget *TSGeschwungen = nullptr;
    QGroupBox *GBKreis = nullptr;
    QRadioButton *RBVollkreis = nullptr;
    QRadioButton *RBHalbOben = nullptr;
    QRadioButton *RBHalbUnten = nullptr;
    QWidget *PnVollkreis = nullptr;
    TFloatInput *FIVonWinkel = nullptr;
    TFloatInput *FIBisWinkel = nullptr;
    QRadioButton *RBUhrzeigersinn = nullptr;
    QRadioButton *RBGegenUhrzeigersinn = nullptr;
    QGroupBox *GBGeschwungen = nullptr;
    TDataComboBox *CBTextPfadTyp = nullptr;
    QCheckBox *CBRotateChars = nullptr;

    QGroupBox *GBAusrichtung = nullptr;
    TDataComboBox *CBHorzAusrichtung = nullptr;
    QLabel *LblVertAusrichtung = nullptr;
    TDataComboBox *CBVertAusrichtung = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UpdateControls();
    void Changed();
    void AusrChanged();

    // While set, the handlers neither write nor notify.
    bool FUpdating = false;
    TTextInfo *FInfo = nullptr;
};

} // namespace opv

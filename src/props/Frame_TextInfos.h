#pragma once
// The text layout frame of the text-bearing fields: direction, the two alignment models, line
// height and the line separators of a field's TTextInfo, written straight into it.
#include "base/Basics.h"
#include "text/TextInfo.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace opv {

class TDataComboBox;
class TFloatInput;

// Lets the owner replace the hint shown on a disabled control.
using TOnGetDisabledHint = std::function<void(QObject *Sender, QWidget *Control, QString &Text)>;

// The hint of a disabled text direction, shown in light red.
QString DisabledDirectionHint();
inline constexpr TColor DisabledHintColor = 0xA6A6FF; // GDI order: blue A6, green A6, red FF

// What both text layout frames share.
// The stored angle (0 to below 360 degrees) as the angle input shows it (-90 to 90).
double ShownTextAngle(float Angle);
// The angle input's value (-90 to 90) as stored.
float StoredTextAngle(double Shown);
// Blanks of the line separator shown as U+02FD and back.
QString ShownLFChars(const QString &Chars);
QString StoredLFChars(const QString &Shown);
// Fills the path type list; its captions take the point count of Info's free curve.
void FillTextPfadTypBox(TDataComboBox &Box, std::function<const TTextInfo *()> Info);
// Checks Target alone among Buttons; a null Target checks none.
void CheckOneRadio(std::initializer_list<QRadioButton *> Buttons, QRadioButton *Target);
// Watches the direction buttons of Group: over a disabled one the hint window shows Text(button)
// in light red; over anything else the hint is cancelled.
void WatchDisabledDirections(QObject *Filter,
                             QWidget *Group,
                             std::initializer_list<QRadioButton *> Buttons);
bool DirectionHintEvent(QWidget *Group,
                        QObject *Watched,
                        QEvent *Event,
                        const std::function<QString(QWidget *Control)> &Text);

// The angle input and the circular and curved pages, which both frames have alike.
struct TRichtungsSeiten
{
    TFloatInput *FIGedreht;
    QRadioButton *RBVollkreis;
    QRadioButton *RBHalbOben;
    QRadioButton *RBHalbUnten;
    QWidget *PnVollkreis;
    TFloatInput *FIVonWinkel;
    TFloatInput *FIBisWinkel;
    QRadioButton *RBGegenUhrzeigersinn;
    TDataComboBox *CBTextPfadTyp;
    QCheckBox *CBRotateChars;
};
// Binds the pages' controls to write into the text settings Info gives (nothing while Loading
// holds or there are none), each change followed by Changed; the path type also updates the
// dependent controls, and typing into the inputs raises Input.
void BindRichtungsSeiten(QWidget *Frame,
                         const TRichtungsSeiten &Seiten,
                         std::function<TTextInfo *()> Info,
                         std::function<bool()> Loading,
                         std::function<void()> Changed,
                         std::function<void()> UpdateControls,
                         std::function<void()> Input);

class TFraTextInfos : public QWidget
{
public:
    explicit TFraTextInfos(QWidget *Parent = nullptr);
    ~TFraTextInfos() override;

    // Allowed: which of the special directions (circle, curve, form fill, deform) the field offers.
    void SetInfos(TTextInfo *Info, TTextRichtungen Allowed);
    TTextInfo *Info() const { return FInfo; }
    void TextChanged(const QString &Text);
    // Disabled: the directions the current shape cannot take.
    void FormChanged(TTextRichtungen Disabled);
    void ChangeEnabled(bool Enabled);
    bool Changing() const { return FChanging; }

    QSize sizeHint() const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeInput;
    TNotifyEvent OnTextAusrChanged;
    TOnGetDisabledHint OnGetDisabledText;

    QGroupBox *GBTextRichtung = nullptr;
    QRadioButton *RBRichtNormal = nullptr;
    QRadioButton *RBRichtNachUnten = nullptr;
    QRadioButton *RBRichtNachOben = nullptr;
    QRadioButton *RBRichtGedreht = nullptr;
    QWidget *PnGedreht = nullptr;
    TFloatInput *FIGedreht = nullptr;
    QRadioButton *RBRichtSenkrecht = nullptr;
    QRadioButton *RBRichtKreisfoermig = nullptr;
    QRadioButton *RBRichtGeschwungen = nullptr;
    QRadioButton *RBRichtFormFuellung = nullptr;
    QRadioButton *RBRichtDeformieren = nullptr;

    QStackedWidget *PCRichtung = nullptr;
    QWidget *TSLeer = nullptr;
    QWidget *TSKreis = nullptr;
    QWidget *TSGeschwungen = nullptr;
    QWidget *TSZeilentrenner = nullptr;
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
    QGroupBox *CPLFExchange = nullptr;
    QLineEdit *EdtLFChars = nullptr;
    QPushButton *BtnSonderzeichen = nullptr;

    QTabWidget *PCAusrichtung = nullptr;
    QWidget *TSNeue = nullptr;
    QWidget *TSAlte = nullptr;
    QGroupBox *GBNeueAusrichtung = nullptr;
    TDataComboBox *CBNHorzAusrichtung = nullptr;
    QLabel *LblNVertAusrichtung = nullptr;
    TDataComboBox *CBNVertAusrichtung = nullptr;
    TFloatInput *FIZeilenhoehe = nullptr;
    QCheckBox *CBVarCharWidth = nullptr;
    QCheckBox *CBTextFill = nullptr;
    QCheckBox *CBAddDescent = nullptr;
    QGroupBox *GBAlteAusrichtung = nullptr;
    TDataComboBox *CBAHorzAusrichtung = nullptr;
    QLabel *LblAVertAusrichtung = nullptr;
    TDataComboBox *CBAVertAusrichtung = nullptr;
    QGroupBox *GBLangerText = nullptr;
    QRadioButton *RBAbschneiden = nullptr;
    QRadioButton *RBUmbrechen = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UpdateControls();
    void UpdateOneLine();
    QRadioButton *RichtungButton(TTextRichtung Richtung) const;
    void RichtungClicked(TTextRichtung Richtung);
    void Changed();
    void AusrChanged();

    bool FChanging = false;
    bool FEnabled = true;
    // The directions the shape refuses; curved text also needs a single line.
    TTextRichtungen FFormDisabled;
    TTextInfo *FInfo = nullptr;
    QString FText;
};

} // namespace opv

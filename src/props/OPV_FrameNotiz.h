#pragma once
// The editor of one day note of a calendar field: its day and text on the first tab, its own
// font settings (each switched on separately) and the fill of the day cell on the second, and
// the buttons that apply and discard. The host loads a note, lets the frame check the input and
// reads the values back when the frame reports "Übernehmen".
#include "base/Basics.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace opv {

class TDataComboBox;
class TDateTimePicker;
class TExtDialog;
class TFillInfo;
class TFloatInput;
class TNotizInfo;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;

class TFraNotiz : public QWidget
{
    Q_OBJECT
public:
    explicit TFraNotiz(QWidget *Parent = nullptr);
    ~TFraNotiz() override;

    // Shows the note, or with nullptr the values of a new note: today, no text and the four own
    // settings undetermined. The fill is edited on a copy.
    void SetInfos(const TNotizInfo *Notiz);
    // Writes day, trimmed text, the own settings (on only when checked) and the fill into Notiz.
    void GetInfos(TNotizInfo &Notiz) const;
    // Enables or disables every input and both buttons.
    void DoEdit(bool Edit);
    // Shows the first tab and focuses Control.
    void MoveFocus(QWidget *Control);
    TFillInfo *Fuellung() const { return FFuellung.get(); }

    QSize sizeHint() const override;

    QTabWidget *PCNotiz = nullptr;
    QWidget *TSEigenschaften = nullptr;
    QWidget *TSSchrift = nullptr;
    TOrvPanel *PnEigenschaften = nullptr;
    TDateTimePicker *DTPDatum = nullptr;
    QPushButton *BtnDatum = nullptr;
    QPlainTextEdit *MmText = nullptr;
    TOrvGroupBox *GBSchrift = nullptr;
    QCheckBox *CBSchriftArt = nullptr;
    TDataComboBox *CoBSchriftArt = nullptr;
    QCheckBox *CBSchriftGroesse = nullptr;
    TFloatInput *FISchriftGroesse = nullptr;
    QCheckBox *CBSchriftFarbe = nullptr;
    TOrvColorBox *CobSchriftFarbe = nullptr;
    QCheckBox *CBSchriftSchnitt = nullptr;
    TDataComboBox *CoBSchriftSchnitt = nullptr;
    TOrvCheckPanel *CPFuellung = nullptr;
    QWidget *PBFuellung = nullptr;
    QPushButton *BtnFuellung = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TExtDialog *MsgNameLeer = nullptr;
    TExtDialog *DlgInVergangenheit = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnClickOK;
    TNotifyEvent OnClickCancel;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void OKClick();
    void FuellungClick();
    void FillStyles(const QString &Name, int32_t Bits);
    void UpdateFontInputs();

    std::unique_ptr<TFillInfo> FFuellung;
    bool FUpdating = false;
};

} // namespace opv

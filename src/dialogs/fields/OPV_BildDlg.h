#pragma once
// One day picture of a calendar field: its day, its name and the picture with its adjustments.
#include "base/DateTime.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPainter;
class QPushButton;

namespace opv {

class TDateTimePicker;
class TExtDialog;
class TFeldKalender;
class TTagBildInfo;

class TDlgBild : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBild(QWidget *Parent = nullptr);
    ~TDlgBild() override;

    // The program's one dialog, made on first use and kept.
    static TDlgBild &Instance();
    // Edits Bild of Feld, or with nullptr a new picture dated Datum (today when 0), which joins
    // the field's pictures when applied. True when the user applied.
    static bool Execute(TFeldKalender *Feld, TTagBildInfo *Bild, TDateTime Datum);

    // Puts the dialog into the state Execute shows, without running it; Finish ends it as
    // Execute does with the given result.
    void Prepare(TFeldKalender *Feld, TTagBildInfo *Bild, TDateTime Datum);
    bool Finish(int Result);

    // The picture being edited (the new one while it is not yet the field's).
    TTagBildInfo *AktBild() const { return FAktBild; }
    bool NeuBild() const { return FNeuBild; }

    TDateTimePicker *DTPBildDatum = nullptr;
    QPushButton *BtnDatum = nullptr;
    QLineEdit *EdName = nullptr;
    QWidget *PBBild = nullptr;
    QPushButton *BtnBild = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TExtDialog *DlgInVergangenheit = nullptr;
    TExtDialog *MsgDatumDoppelt = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BildClick();
    void OKClick();
    void PaintBild(QPainter &Painter);

    TFeldKalender *FFeld = nullptr;
    TTagBildInfo *FAktBild = nullptr;
    std::unique_ptr<TTagBildInfo> FNeu; // the new picture until the field takes it
    bool FNeuBild = false;
};

} // namespace opv

#pragma once
// One day note of a calendar field, edited in the note frame; also the entry of the day cell's
// note commands of the main window.
#include "base/DateTime.h"

#include <QDialog>

#include <memory>

namespace opv {

class TExtDialog;
class TFeldKalender;
class TFraNotiz;
class TNotizInfo;

class TDlgNotiz : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgNotiz(QWidget *Parent = nullptr);
    ~TDlgNotiz() override;

    // The program's one dialog, made on first use and kept.
    static TDlgNotiz &Instance();
    // Edits Notiz of Feld, or with nullptr a new note dated Datum (today when 0), which joins
    // the field's notes when applied. True when the user applied.
    static bool Execute(TFeldKalender *Feld, TNotizInfo *Notiz, TDateTime Datum);

    void Prepare(TFeldKalender *Feld, TNotizInfo *Notiz, TDateTime Datum);
    bool Finish(int Result);

    TNotizInfo *AktNotiz() const { return FAktNotiz; }
    bool NeuNotiz() const { return FNeuNotiz; }

    TFraNotiz *FraNotiz = nullptr;
    TExtDialog *MsgDatumDoppelt = nullptr;

private:
    void OKClick();

    TFeldKalender *FFeld = nullptr;
    TNotizInfo *FAktNotiz = nullptr;
    std::unique_ptr<TNotizInfo> FNeu; // the new note until the field takes it
    bool FNeuNotiz = false;
};

// The day note dialog, as the entry of the day cell's note commands.
void RegisterNotizDlg();

} // namespace opv

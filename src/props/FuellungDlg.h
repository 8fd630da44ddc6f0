#pragma once
#include "base/Basics.h"

#include <QDialog>

#include <memory>

namespace opv {

class TFillInfo;
class TLayoutBereich;

// The pattern-fill editor of one area fill: background fill, pattern, the pattern's own fill and
// the structure overlay, edited on private copies and written back only on "Übernehmen".
class TDlgFuellung : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFuellung(QWidget *Parent = nullptr);
    ~TDlgFuellung() override;

    // Edits Fill in place; true when the user accepted. Bereich is the area whose fill it is, or
    // nullptr.
    bool Execute(TFillInfo &Fill, TLayoutBereich *Bereich);

    // Test and preview access: the editor loaded on Fill without showing itself; Accept writes
    // back as "Übernehmen" would.
    void Load(TFillInfo &Fill, TLayoutBereich *Bereich);
    void WriteBack(TFillInfo &Fill) const;
    void Unload();

    struct TDaten;

private:
    std::unique_ptr<TDaten> D;
};

// The program-wide editor, made on first use.
TDlgFuellung *DlgFuellung();
void FreeDlgFuellung();
// Opens the program-wide editor on Fill; true when taken over.
bool DlgFuellungExecute(TFillInfo &Fill, TLayoutBereich *Bereich);

} // namespace opv

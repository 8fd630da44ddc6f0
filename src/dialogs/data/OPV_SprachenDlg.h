#pragma once
// "Sprachen ...": in up to eight languages how the open layout shows month and weekday names, in
// how many rows and with which separator. Works on copies, written back on "Übernehmen".
#include "calendar/OPV_KalenderStuff.h"

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;
class QPushButton;

namespace opv {

class TDataComboBox;
class TImgButton;
class TIntInput;

class TDlgSprachen : public QDialog
{
    Q_OBJECT
public:
    TDlgSprachen(const TSprachenInfo &Monate, const TSprachenInfo &Tage, QWidget *Parent = nullptr);
    ~TDlgSprachen() override;

    // True on "Übernehmen", which copies both records back.
    static bool Execute(TSprachenInfo &Monate, TSprachenInfo &Tage, QWidget *Parent = nullptr);

    const TSprachenInfo &MonSprachen() const { return FSprachen[0]; }
    const TSprachenInfo &TagSprachen() const { return FSprachen[1]; }
    // The previews' texts: the current month's and today's weekday's names.
    QString VorschauText(int Art) const;

    // [0] months, [1] weekdays.
    std::array<std::array<TDataComboBox *, 8>, 2> CBSprache {};
    std::array<TIntInput *, 2> IIZeilen {};
    std::array<QLineEdit *, 2> EdtTrenner {};
    std::array<QWidget *, 2> PBVorschau {};
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    class TVorschau;
    void Gewaehlt(int Art, int Slot);

    std::array<TSprachenInfo, 2> FSprachen;
    bool FLaedt = false;
};

} // namespace opv

#pragma once
// One month's column in the colour scheme dialog: eight cell frames from the whole month down
// to the month name.
#include "base/Basics.h"

#include <QWidget>

#include <array>

namespace opv {

class TFraFS_ColorInfo;
class TMonthColors;

// The rows of a month column, top to bottom.
enum TFSZeile {
    fzKomplett,
    fzTagNo,
    fzTagSa,
    fzTagSo,
    fzTagFe,
    fzLeere,
    fzKopf,
    fzMonat,
};
inline constexpr int FSZeilen = 8;

class TFraFS_MonthColors : public QWidget
{
    Q_OBJECT
public:
    explicit TFraFS_MonthColors(QWidget *Parent = nullptr);

    // The month stays the caller's.
    void SetInfos(TMonthColors *MonthColors);
    TMonthColors *MonthColors() const { return FMonthColors; }
    TFraFS_ColorInfo *Zelle(int Zeile) const { return FZellen.at(size_t(Zeile)); }
    void EnableFill(int Zeile, bool Enable);
    void EnableText(int Zeile, bool Enable);
    // The top of a row in the column, for the row captions beside it.
    static int ZeilenTop(int Zeile);
    static int Hoehe();

    void EnableFillKomplett(bool Enable) { EnableFill(fzKomplett, Enable); }
    void EnableTextKomplett(bool Enable) { EnableText(fzKomplett, Enable); }
    void EnableFillTagNo(bool Enable) { EnableFill(fzTagNo, Enable); }
    void EnableTextTagNo(bool Enable) { EnableText(fzTagNo, Enable); }
    void EnableFillTagSa(bool Enable) { EnableFill(fzTagSa, Enable); }
    void EnableTextTagSa(bool Enable) { EnableText(fzTagSa, Enable); }
    void EnableFillTagSo(bool Enable) { EnableFill(fzTagSo, Enable); }
    void EnableTextTagSo(bool Enable) { EnableText(fzTagSo, Enable); }
    void EnableFillTagFe(bool Enable) { EnableFill(fzTagFe, Enable); }
    void EnableTextTagFe(bool Enable) { EnableText(fzTagFe, Enable); }
    void EnableFillLeere(bool Enable) { EnableFill(fzLeere, Enable); }
    void EnableTextLeere(bool Enable) { EnableText(fzLeere, Enable); }
    void EnableFillKopf(bool Enable) { EnableFill(fzKopf, Enable); }
    void EnableTextKopf(bool Enable) { EnableText(fzKopf, Enable); }
    void EnableFillMonat(bool Enable) { EnableFill(fzMonat, Enable); }
    void EnableTextMonat(bool Enable) { EnableText(fzMonat, Enable); }

    TFraFS_ColorInfo *FraKomplett = nullptr;
    TFraFS_ColorInfo *FraTagZelleNo = nullptr;
    TFraFS_ColorInfo *FraTagZelleSa = nullptr;
    TFraFS_ColorInfo *FraTagZelleSo = nullptr;
    TFraFS_ColorInfo *FraTagZelleFe = nullptr;
    TFraFS_ColorInfo *FraLeereZelle = nullptr;
    TFraFS_ColorInfo *FraKopfZellen = nullptr;
    TFraFS_ColorInfo *FraMonatsname = nullptr;

    TNotifyEvent OnChanged;

private:
    TMonthColors *FMonthColors = nullptr;
    std::array<TFraFS_ColorInfo *, FSZeilen> FZellen {};
};

} // namespace opv

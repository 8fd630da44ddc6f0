/*
 * Stacks the eight colour cells of one month in a column and links them to that month's data.
 * SetInfos spreads the parts of a TMonthColors over the cells, which then edit them directly, and
 * each cell's change report is passed on as the frame's own. The row positions are static, so the
 * dialog can line up its header without having a frame.
 */
#include "dialogs/editor/OPV_Frame_FS_MonthColors.h"

#include "dialogs/editor/OPV_Frame_FS_ColorInfo.h"
#include "document/ColorScheme.h"

#include <QFrame>

namespace opv {

namespace {

constexpr int ZellHoehe = 46;
constexpr int Trenner = 8;

} // namespace

// With rows of 46 and gaps of 8, fzTagNo starts at 46 + 8 = 54 and fzLeere at 5 * 46 + 16 = 246.
int TFraFS_MonthColors::ZeilenTop(int Zeile)
{
    // A separator after the whole month and after the holidays.
    return Zeile * ZellHoehe + (Zeile > fzKomplett ? Trenner : 0) + (Zeile > fzTagFe ? Trenner : 0);
}

// Counts on fzMonat being the last row: 338 + 46 = 384.
int TFraFS_MonthColors::Hoehe()
{
    return ZeilenTop(fzMonat) + ZellHoehe;
}

TFraFS_MonthColors::TFraFS_MonthColors(QWidget *Parent)
    : QWidget(Parent)
{
    setFixedSize(172, Hoehe());
    // In row order, as the index is also the cell's place in FZellen.
    const char *namen[FSZeilen]
        = {"FraKomplett",   "FraTagZelleNo", "FraTagZelleSa", "FraTagZelleSo",
           "FraTagZelleFe", "FraLeereZelle", "FraKopfZellen", "FraMonatsname"};
    for (int zeile = 0; zeile < FSZeilen; ++zeile) {
        auto *zelle = new TFraFS_ColorInfo(this);
        zelle->setObjectName(QString::fromLatin1(namen[zeile]));
        zelle->move(2, ZeilenTop(zeile));
        zelle->OnChanged = [this](QObject *) {
            if (OnChanged)
                OnChanged(this);
        };
        FZellen[size_t(zeile)] = zelle;
    }
    for (const int nach : {fzKomplett, fzTagFe}) {
        auto *linie = new QFrame(this);
        linie->setFrameShape(QFrame::HLine);
        linie->setFrameShadow(QFrame::Sunken);
        // The line sits inside the gap with a pixel free on either side: after fzKomplett the gap
        // runs from 46 to 54 and the line from 47 to 53.
        linie->setGeometry(0, ZeilenTop(nach) + ZellHoehe + 1, width(), Trenner - 2);
    }
    // Second names for the cells in FZellen, not further widgets.
    FraKomplett = FZellen[fzKomplett];
    FraTagZelleNo = FZellen[fzTagNo];
    FraTagZelleSa = FZellen[fzTagSa];
    FraTagZelleSo = FZellen[fzTagSo];
    FraTagZelleFe = FZellen[fzTagFe];
    FraLeereZelle = FZellen[fzLeere];
    FraKopfZellen = FZellen[fzKopf];
    FraMonatsname = FZellen[fzMonat];
}

// The cells keep pointers into MonthColors, so it has to outlive them or be released by a call
// with null.
void TFraFS_MonthColors::SetInfos(TMonthColors *MonthColors)
{
    FMonthColors = MonthColors;
    if (!MonthColors) {
        for (TFraFS_ColorInfo *zelle : FZellen)
            zelle->SetInfos(nullptr);
        return;
    }
    FraKomplett->SetInfos(&MonthColors->Komplett());
    FraTagZelleNo->SetInfos(&MonthColors->TagesZellen(ftNormal));
    FraTagZelleSa->SetInfos(&MonthColors->TagesZellen(ftSamstag));
    FraTagZelleSo->SetInfos(&MonthColors->TagesZellen(ftSonntag));
    FraTagZelleFe->SetInfos(&MonthColors->TagesZellen(ftFeiertag));
    FraLeereZelle->SetInfos(&MonthColors->LeereZellen());
    FraKopfZellen->SetInfos(&MonthColors->KopfZellen());
    FraMonatsname->SetInfos(&MonthColors->MonatsName());
}

// The cell reports this as a change too, so it reaches OnChanged like an edit.
void TFraFS_MonthColors::EnableFill(int Zeile, bool Enable)
{
    Zelle(Zeile)->EnableFuellung(Enable);
}

void TFraFS_MonthColors::EnableText(int Zeile, bool Enable)
{
    Zelle(Zeile)->EnableTextColor(Enable);
}

} // namespace opv

#pragma once
// The layout of the shown calendar page: background fill, font and the split between its two
// areas. Made for each showing.
#include "controls/ExtDlg.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;

namespace opv {

class TFillInfo;
class TFontInfo;
class TFraFuellung3;
class TFraSchrift;
class TImgButton;
class TIntInput;
class TKalenderSeite;
class TOrvCheckPanel;

class TDlgLayoutSeite : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgLayoutSeite(QWidget *Parent = nullptr);
    ~TDlgLayoutSeite() override;

    // True on "&Übernehmen": an undo entry for the page, then split, fill and font written.
    // HatFuellung enables the fill frame. AlleSeiten tells the caller to copy the page's
    // settings to every page.
    static bool
    Execute(TKalenderSeite &Seite, bool HatFuellung, bool &AlleSeiten, QWidget *Parent = nullptr);
    // The modal showing; tests put their own in. The result is mrYes or mrNo.
    static std::function<int(TDlgLayoutSeite &Dialog)> ShowModalHook;

    TExtDialog MsgRangeError;
    TFraSchrift *FraSchrift = nullptr;
    TFraFuellung3 *FraFuellung = nullptr;
    TOrvCheckPanel *CPBereiche = nullptr;
    QLabel *LbBereich1 = nullptr;
    QLabel *LbBereich2 = nullptr;
    TIntInput *IIProzHoehe1 = nullptr;
    TIntInput *IIProzHoehe2 = nullptr;
    QLabel *LbMM1 = nullptr;
    QLabel *LbMM2 = nullptr;
    TImgButton *BtnSeitenMitte = nullptr;
    QCheckBox *CBAlleSeiten = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void Laden(TKalenderSeite &Seite, bool HatFuellung);
    void Speichern(TKalenderSeite &Seite);
    void SetzeProzent(int32_t Erster);
    void ZeigeMM();

    int32_t FHoehe = 0;
    bool FSetzen = false;
    std::unique_ptr<TFillInfo> FFuellung;
    std::unique_ptr<TFontInfo> FSchrift;
    std::unique_ptr<TFontInfo> FElternSchrift;
};

} // namespace opv

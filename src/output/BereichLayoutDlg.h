#pragma once
// The properties of one area of a page: its margins, background fill and font. Made on first use
// and kept.
#include "controls/ExtDlg.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;

namespace opv {

class TDlgBereichLayout;
class TFillInfo;
class TFontInfo;
class TFloatInput;
class TFraFuellung3;
class TFraSchrift;
class TImgButton;
class TLayoutBereich;

// Prepares title and texts of the dialog for the caller's own area (the owner is the callback).
using TSetBereichLayout = std::function<void(TDlgBereichLayout &Dialog, TLayoutBereich *Bereich)>;

class TDlgBereichLayout : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBereichLayout(QWidget *Parent = nullptr);
    ~TDlgBereichLayout() override;

    // True on "&Übernehmen", with margins, fill and font written into the area and an undo
    // entry recorded before; on "&Verwerfen" the area is as it was. The all-pages box shows only
    // when ZeigeAlleSeiten is set; the caller reads it with AlleSeiten afterwards. Without
    // OnSetBereichLayout the dialog titles itself after the area and offers the page's font.
    bool Execute(TLayoutBereich *Bereich,
                 bool ZeigeAlleSeiten,
                 const TSetBereichLayout &OnSetBereichLayout = {});
    bool AlleSeiten() const;
    TLayoutBereich *Bereich() const { return FBereich; }

    // The modal showing; tests put their own in. The result is Accepted or Rejected.
    static std::function<int(TDlgBereichLayout &Dialog)> ShowModalHook;

    TExtDialog MsgRangeError;

    QGroupBox *GBRaender = nullptr;
    TFloatInput *FIRandLinks = nullptr;
    TFloatInput *FIRandRechts = nullptr;
    TFloatInput *FIRandOben = nullptr;
    TFloatInput *FIRandUnten = nullptr;
    TFraSchrift *FraSchrift = nullptr;
    TFraFuellung3 *FraFuellung = nullptr;
    QCheckBox *CBAlleSeiten = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void BaueFormular();

    TLayoutBereich *FBereich = nullptr;
    std::unique_ptr<TFillInfo> FFuellung;
    std::unique_ptr<TFontInfo> FSchrift;
    std::unique_ptr<TFontInfo> FElternSchrift;
};

// The program's one area dialog, made on first use.
TDlgBereichLayout &DlgBereichLayout();
// Frees it; the program calls this before the application object goes away.
void FreeDlgBereichLayout();

} // namespace opv

#pragma once
// The colour scheme of the open calendar: per month the fills and text colours of its cells,
// with the switches that say which of them the calendar fields take. Edits go straight into the
// document's scheme; a copy taken on opening brings it back unless the dialog is accepted. Made
// on first use and kept.
#include "controls/ExtDlg.h"
#include "dialogs/editor/OPV_Frame_FS_MonthColors.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QScrollBar;
class QWidget;

namespace opv {

class TColorScheme;
class TImgButton;

class TDlgFarbschema : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFarbschema(QWidget *Parent = nullptr);
    ~TDlgFarbschema() override;

    // True when accepted; otherwise the scheme is as it was before.
    bool Execute(TColorScheme &Schema);
    // The modal showing; tests put their own in. The result is mrYes or mrNo.
    static std::function<int(TDlgFarbschema &Dialog)> ShowModalHook;
    // The file dialogs (Speichern: export); tests answer them. Empty: nothing chosen.
    static std::function<QString(bool Speichern)> DateiHook;

    bool Changed() const { return FChanged; }
    TFraFS_MonthColors *MonFrame(int Monat) const { return FMonFrame.at(size_t(Monat - 1)); }
    // The header's switch of a row, for the background or the text.
    QCheckBox *Schalter(int Zeile, bool Fill) const;
    // False while changes wait and "Verwerfen?" is not answered yes.
    bool DarfVerlassen();

    TExtDialog MsgExportOK;
    TExtDialog MsgImportOK;
    TExtDialog MsgImportError;
    TExtDialog MsgExportError;
    TExtDialog DlgVerwerfen;

    QWidget *PnAnsicht = nullptr;
    QWidget *PnCaption = nullptr;
    QCheckBox *CBUseSchema = nullptr;
    QWidget *PnHeader = nullptr;
    QWidget *PnMonate = nullptr;
    QWidget *PnMonthInfos = nullptr;
    QWidget *PnMonButtons = nullptr;
    QWidget *PnDefault = nullptr;
    TImgButton *BtnDefault = nullptr;
    std::array<TImgButton *, 12> BtnMonate {};
    QScrollBar *SCHorizontal = nullptr;
    QScrollBar *SCVertikal = nullptr;
    QWidget *PnButtons = nullptr;
    QWidget *PnBtnCentered = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnImport = nullptr;
    TImgButton *BtnExport = nullptr;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void BaueFormular();
    void Laden();
    void EnableAll(bool Enable);
    void SetChanged();
    bool UseGet(int Zeile, bool Fill) const;
    void UseSet(int Zeile, bool Fill, bool Wert);
    void Scrolle();
    void Importieren();
    void Exportieren();

    TColorScheme *FAktSchema = nullptr;
    std::unique_ptr<TColorScheme> FOldSchema;
    std::array<TFraFS_MonthColors *, 12> FMonFrame {};
    std::array<std::array<QCheckBox *, 2>, FSZeilen> FSchalter {};
    bool FChanged = false;
    bool FLaden = false;
};

// The program's one colour scheme dialog, made on first use.
TDlgFarbschema &DlgFarbschema();
// Frees it; the program calls this before the application object goes away.
void FreeDlgFarbschema();

} // namespace opv

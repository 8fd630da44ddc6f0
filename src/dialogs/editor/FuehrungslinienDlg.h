#pragma once
// The guide lines of the shown page: the settings of all lines, and one line at a time edited
// in a mode of its own. Changes act on the page's lines at once; a copy taken on opening brings
// them back unless the dialog is accepted. Made for each opening.
#include "controls/ExtDlg.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QWidget;

namespace opv {

class TFloatInput;
class TFuehrungslinie;
class TFuehrungslinien;
class TImgButton;
class TOrvColorBox;

class TDlgFuehrungslinien : public QDialog
{
    Q_OBJECT
public:
    // Lines are the page's, Seite the page's size in tenths of a millimetre.
    TDlgFuehrungslinien(TFuehrungslinien &Linien,
                        float SeitenBreite,
                        float SeitenHoehe,
                        QWidget *Parent = nullptr);
    ~TDlgFuehrungslinien() override;

    // True on "Übernehmen": an undo entry with the lines as they were on opening; otherwise the
    // lines get those values back.
    static bool Execute(TFuehrungslinien &Linien,
                        int32_t SeitenID,
                        float SeitenBreite,
                        float SeitenHoehe,
                        QWidget *Parent = nullptr);
    // The modal showing; tests put their own in. The result is mrYes or mrNo.
    static std::function<int(TDlgFuehrungslinien &Dialog)> ShowModalHook;

    bool Changed() const { return FChanged; }
    bool LinieBearbeiten() const;
    TFuehrungslinie *AktLinie() const { return FAktLinie; }
    // Ends the dialog by its result: "Übernehmen" yes, otherwise no; false while it must stay.
    bool DarfSchliessen(int Ergebnis);

    TExtDialog DlgLoeschen;
    TExtDialog DlgVerwerfen;
    TExtDialog MsgRangeError;

    QLabel *LabLinien = nullptr;
    QListWidget *LBLinien = nullptr;
    QGroupBox *GBAllgemein = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TOrvColorBox *CBAktFarbe = nullptr;
    TOrvColorBox *CBBerFarbe = nullptr;
    TFloatInput *FIFangDelta = nullptr;
    QCheckBox *CBEinfangen = nullptr;
    QCheckBox *CBObjRastPunkt = nullptr;
    QCheckBox *CBSichtbar = nullptr;
    QGroupBox *GBLinie = nullptr;
    QLabel *TxtBezeichnung = nullptr;
    TFloatInput *FIDrehPosX = nullptr;
    TFloatInput *FIDrehPosY = nullptr;
    QLabel *TxtStartX = nullptr;
    QLabel *TxtStartY = nullptr;
    QLabel *TxtEndeX = nullptr;
    QLabel *TxtEndeY = nullptr;
    TFloatInput *FIDrehung = nullptr;
    QCheckBox *CBLinieSichtbar = nullptr;
    QCheckBox *CBLinieEinfangen = nullptr;
    TImgButton *BtnHorizontal = nullptr;
    TImgButton *BtnVertikal = nullptr;
    TImgButton *BtnLineYes = nullptr;
    TImgButton *BtnLineNo = nullptr;
    QWidget *PnLineButtons = nullptr;
    TImgButton *BtnLinieNeu = nullptr;
    TImgButton *BtnLinieBearb = nullptr;
    TImgButton *BtnLinieLoeschen = nullptr;
    QWidget *PnButtons = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnHilfe = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void BaueFormular();
    void LadeAllgemein();
    void FuelleListe();
    void ZeigeLinie(TFuehrungslinie *Linie);
    void ZeigeLinienWerte();
    void SetzeBearbeiten(bool An);
    void PruefeWinkelKnoepfe();
    void LinieGeaendert();
    void AllgemeinGeaendert(bool NeuZeichnen);
    void NeueLinie();
    void LinieBearbeitenStart();
    void LinieUebernehmen();
    void LinieVerwerfen();
    void LinieLoeschen();
    void Repaint() const;

    TFuehrungslinien *FAktFLinien;
    std::unique_ptr<TFuehrungslinien> FOldFLinien;
    TFuehrungslinie *FAktLinie = nullptr;
    std::unique_ptr<TFuehrungslinie> FOldLinie;
    float FSeitenBreite;
    float FSeitenHoehe;
    bool FNeueLinie = false;
    bool FChanged = false;
    bool FLineChanged = false;
    bool FUpdating = false;
    bool FLineUpdating = false;
};

} // namespace opv

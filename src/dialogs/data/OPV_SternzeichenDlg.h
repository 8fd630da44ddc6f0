#pragma once
// "Verwaltung der Sternzeichen": the display text, marking colour and pattern and visibility of
// the twelve zodiac signs, the settings file and the symbol font. Changes act on the
// program-wide settings at once; the file is written when the form closes after a change, or
// before another file is chosen when the user agrees.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace opv {

class TCBBrushStyles;
class TExtDialog;
class TImgButton;
class TMyCheckBox;
class TMyListBox;
class TOrvColorBox;
class TOrvPanel;
struct TSternzeichen;

class TDlgSternzeichen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSternzeichen(QWidget *Parent = nullptr);
    ~TDlgSternzeichen() override;

    // Always true.
    static bool Execute(QWidget *Parent = nullptr);
    // The form's start; Execute calls it before the form shows.
    void Starte();
    // After the run: the settings are written when changed.
    void Beende();

    bool Geaendert() const { return FChanged; }
    bool EditMode() const { return FEditMode; }

    QLabel *TxtSZDatei = nullptr;
    QPushButton *BtnAndereDatei = nullptr;
    QPushButton *BtnSpeichernUnter = nullptr;
    QLabel *TxtFontname = nullptr;
    QPushButton *BtnZeichensatz = nullptr;
    TMyListBox *LBListe = nullptr;
    QPushButton *BtnAendern = nullptr;
    TOrvPanel *PnInfo = nullptr;
    QLabel *TxtSternzeichen = nullptr;
    QLabel *TxtSymbol = nullptr;
    QLineEdit *EdtBezeichnung = nullptr;
    TMyCheckBox *CBAnzeigen = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TCBBrushStyles *CBMuster = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnSchliessen = nullptr;
    TExtDialog *MsgNameLeer = nullptr;
    TExtDialog *DlgSpeichern = nullptr;
    TExtDialog *MsgLeseFehler = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void FuelleListe();
    void Zeige();
    void ZeigeSymbolSchrift();
    void SetEditMode(bool An);
    void Uebernehmen();
    void FrageSpeichern();
    bool Speichere();
    void AndereDatei();
    void SpeichernUnter();
    void AndererZeichensatz();

    TSternzeichen *FAktInfo = nullptr;
    bool FChanged = false;
    bool FEditMode = false;
};

} // namespace opv

#pragma once
// "Verwaltung der Namestage:": the first names of one day at a time, their order, sex and
// visibility. The form is made on first use and kept; every run starts at 1 January and writes
// "Namenstage.pvd4" when it closes after a change. While a print package is open it only shows.
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TImgButton;
class TImgSpeedBtn;
class TIntInput;
class TMyCheckBox;
class TMyListBox;
class TNamenstag;
class TOrvPanel;

class TDlgNamenstage : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgNamenstage(QWidget *Parent = nullptr);
    ~TDlgNamenstage() override;

    // The kept form's run; true when the collection changed.
    static bool Execute(QWidget *Parent = nullptr);
    // The kept form, made with Parent on first use.
    static TDlgNamenstage &Instanz(QWidget *Parent = nullptr);

    // 1 January, nothing changed; Execute calls it before the form shows.
    void Starte();
    // After the run: a moved order is stored, a changed collection written.
    bool Beende();

    uint16_t Tag() const { return FTag; }
    uint16_t Monat() const { return FMonat; }
    bool EditMode() const { return FEditMode; }
    bool Geaendert() const { return FChanged; }

    TOrvPanel *PnDatum = nullptr;
    TIntInput *IITag = nullptr;
    TDataComboBox *CBMonat = nullptr;
    TMyListBox *LBNamenstage = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    TOrvPanel *PnIndex = nullptr;
    TImgSpeedBtn *BtnMoveTop = nullptr;
    TImgSpeedBtn *BtnMoveUp = nullptr;
    TImgSpeedBtn *BtnMoveDown = nullptr;
    TImgSpeedBtn *BtnMoveBottom = nullptr;
    TOrvPanel *PnInfo = nullptr;
    QLineEdit *EdtName = nullptr;
    TMyCheckBox *CBWeiblich = nullptr;
    TMyCheckBox *CBAnzeigen = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnSchliessen = nullptr;
    TExtDialog *DlgNameDoppelt = nullptr;
    TExtDialog *DlgLoeschen = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void TagSchritt();
    void SpeichereReihenfolge();
    void SetzeMoveKnoepfe();
    void Verschiebe(int32_t Ziel);
    void Zeige();
    void SetEditMode(bool An);
    void Uebernehmen();
    void Loeschen();

    uint16_t FTag = 1;
    uint16_t FMonat = 1;
    TNamenstag *FInfo = nullptr;
    bool FNeu = false;
    bool FMoved = false;
    bool FChanged = false;
    bool FEditMode = false;
    bool FLaedt = false;
};

} // namespace opv

#pragma once
// The pictures and symbols the open layout shows on holidays and special days: a picture
// setting or a metafile symbol per day, kept in the layout file.
#include <QByteArray>
#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace opv {

class TBildInfo;
class TDataComboBox;
class TExtDialog;
class TFeierBild;
class TGPImage;
class TImgButton;
class TImgSpeedBtn;
class TMyListBox;
class TMyRadioButton;
class TOrvPanel;
class TOrvTabControl;

class TDlgFeiertagBilder : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFeiertagBilder(QWidget *Parent = nullptr);
    ~TDlgFeiertagBilder() override;

    // True when a picture was added, changed or deleted.
    static bool Execute(QWidget *Parent = nullptr);
    void Starte();

    bool Geaendert() const { return FChanged; }
    bool EditMode() const { return FEditMode; }
    TFeierBild *AktInfo() const { return FAktInfo; }
    // The symbol loaded for the shown or edited entry.
    const QByteArray &AktSymbol() const { return FAktStream; }
    bool HatBild() const { return bool(FAktImage); }

    // Symbol files larger than this are refused.
    static constexpr int64_t SymbolGrenze = 16 * 1024 * 1024;

    TOrvTabControl *TCBilder = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    TMyListBox *LBListe = nullptr;
    TOrvPanel *PnFeiertag = nullptr;
    QLabel *LbArt = nullptr;
    TDataComboBox *CBFeiertag = nullptr;
    TMyRadioButton *RBBild = nullptr;
    TImgSpeedBtn *BtnEditBild = nullptr;
    TMyRadioButton *RBSymbol = nullptr;
    TImgSpeedBtn *BtnFileOpen = nullptr;
    QWidget *PBImage = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnSchliessen = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *MsgKeinSymbol = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    friend class TFeierBildVorschau;
    void ListeFuellen();
    void Zeige(TFeierBild *Info);
    void SetEditMode(bool An);
    void OKFreigabe();
    void TabWechsel();
    void NeuKlick();
    void OKKlick();
    void CancelKlick();
    void LoeschenKlick();
    void SymbolLaden();
    void BildBearbeiten();
    void MaleVorschau(QPainter &Painter);

    TFeierBild *FAktInfo = nullptr;
    TFeierBild *FFeiertag = nullptr;
    TFeierBild *FSondertag = nullptr;
    bool FSondertage = false;
    QByteArray FAktStream;
    std::unique_ptr<TGPImage> FAktImage;
    std::unique_ptr<TBildInfo> FAktBild;
    bool FNeu = false;
    bool FEditMode = false;
    bool FChanged = false;
    int32_t FTab = 0;
};

} // namespace opv

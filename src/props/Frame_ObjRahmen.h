#pragma once
// The frame field's own settings, one page per kind of frame: nested lines with shaped corners,
// a bevelled picture frame, rows of symbols (a character or a metafile picture) and patterned
// lines. Changing the page changes the kind and tells the inner fill frame.
#include "base/Basics.h"
#include "fields/FeldRahmen.h"
#include "props/FrameEingaben.h"

#include <QByteArray>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace opv {

class TDataComboBox;
class TFloatInput;
class TFraInnereFuellung;
class TGPMusterBox;
class TIntInput;
class TMyPageControl;
class TMyTabSheet;
class TOrvCanvas;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;
class TRahmenGrid;

// The corner icon of a kind in a list entry or grid cell: the rectangle filled with the
// painter's brush, the icon in the centred square of the rectangle's height, one pixel inside,
// drawn with a one-pixel pen of FontColor.
void DrawEcke(QPainter &Canvas, const QRect &Rect, int32_t Typ, const QColor &FontColor);
// The sizes of the seven squares of a size-variation entry, from the largest Groesse.
std::array<int32_t, 7> SymbolGroessenMuster(int32_t VarGroesse, int32_t Groesse);
// The records a new line and a new pattern line start with.
TRLinienInfo NeueLinie();
TRMusterInfo NeuesMuster();

// The record editors behind the frame's buttons; each works on its arguments and is true when
// the user took the change over.
using TRahmenMusterExecute = std::function<bool(TRMusterInfo &Muster)>;
using TFarbenMusterExecute
    = std::function<bool(TColors &Farben, int32_t &FarbLaenge, bool &Oszilliert)>;
using TRahmenZeichenExecute = std::function<bool(TRSFontChar &Zeichen)>;
// The file of a symbol picture, given the start folder; empty when cancelled.
using TSymbolDateiFrage = std::function<QString(QWidget *Parent, const QString &Ordner)>;

class TFraObjRahmen : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjRahmen(QWidget *Parent = nullptr);
    ~TFraObjRahmen() override;

    // The field and the owner's inner fill frame stay the owner's; nullptr unbinds.
    void SetInfos(TFeldRahmen *Feld, TFraInnereFuellung *InnereFuellung);
    TFeldRahmen *Feld() const { return FFeld; }
    int32_t LinienIndex() const { return FLinienIndex; }
    int32_t MusterIndex() const { return FMusterIndex; }
    // The help context of the page shown.
    int32_t HelpContext() const;

    QSize sizeHint() const override;

    // The program's editors, replaceable per frame (tests answer them).
    TRahmenMusterExecute MusterDlgExecute;
    TFarbenMusterExecute FarbenDlgExecute;
    TRahmenZeichenExecute ZeichenDlgExecute;
    TSymbolDateiFrage SymbolDateiFrage;

    TMyPageControl *PCRahmen = nullptr;
    TMyTabSheet *TSLinien = nullptr;
    TMyTabSheet *TSBild = nullptr;
    TMyTabSheet *TSSymbol = nullptr;
    TMyTabSheet *TSMuster = nullptr;

    // lines
    TRahmenGrid *DGLinien = nullptr;
    QPushButton *BtnLinieHinzu = nullptr;
    QPushButton *BtnLinieEinfuegen = nullptr;
    QPushButton *BtnLinieEntfernen = nullptr;
    TOrvPanel *PnLinie = nullptr;
    TFloatInput *FILinienDicke = nullptr;
    TOrvColorBox *CBLinienFarbe = nullptr;
    TFloatInput *FILinienAbstand = nullptr;
    TDataComboBox *CBEcken = nullptr;
    TFloatInput *FILinienGroesse = nullptr;

    // picture frame
    TOrvGroupBox *GBDarstellung = nullptr;
    QRadioButton *RBFlach = nullptr;
    QRadioButton *RBErhoben = nullptr;
    QRadioButton *RBVertieft = nullptr;
    TFloatInput *FIRahmenBreite = nullptr;
    TOrvGroupBox *GBFuellung = nullptr;
    QRadioButton *RBFuellKeine = nullptr;
    QRadioButton *RBFuellFarbe = nullptr;
    QRadioButton *RBFuellMuster = nullptr;
    TOrvColorBox *CBRahmenFarbe = nullptr;
    TGPMusterBox *MBRahmenMuster = nullptr;

    // symbol frame
    TDataComboBox *CBSymbolGroesse = nullptr;
    TIntInput *IIVerkleinerung = nullptr;
    TFloatInput *FISymbolAbstand = nullptr;
    QRadioButton *RBAbstandAnpassen = nullptr;
    QRadioButton *RBRahmenAnpassen = nullptr;
    QCheckBox *CBSpiegeln = nullptr;
    QRadioButton *RBZeichen = nullptr;
    QRadioButton *RBGrafik = nullptr;
    TOrvPanel *PnZeichen = nullptr;
    QLabel *LblZeichen = nullptr;
    QPushButton *BtnZeichen = nullptr;
    TOrvPanel *PnGrafik = nullptr;
    QWidget *PBGrafikH = nullptr;
    QPushButton *BtnGrafikH = nullptr;
    TOrvPanel *PnGroesseH = nullptr;
    TFloatInput *FIGrafikHB = nullptr;
    TFloatInput *FIGrafikHH = nullptr;
    QCheckBox *CBVertikalAnders = nullptr;
    QWidget *PBGrafikV = nullptr;
    QPushButton *BtnGrafikV = nullptr;
    TOrvPanel *PnGroesseV = nullptr;
    TFloatInput *FIGrafikVB = nullptr;
    TFloatInput *FIGrafikVH = nullptr;

    // pattern frame
    TRahmenGrid *DGMuster = nullptr;
    QPushButton *BtnMusterHinzu = nullptr;
    QPushButton *BtnMusterEinfuegen = nullptr;
    QPushButton *BtnMusterEntfernen = nullptr;
    TOrvPanel *PnMuster = nullptr;
    TFloatInput *FIMusterDicke = nullptr;
    TFloatInput *FIMusterAbstand = nullptr;
    TOrvColorBox *CBMusterFarbe = nullptr;
    QPushButton *BtnFarbverlauf = nullptr;
    QPushButton *BtnMusterAendern = nullptr;

    TNotifyEvent OnRahmenChanged;
    TNotifyEvent OnInputChanged;
    std::function<void(QObject *Sender, int32_t HelpContext)> OnHelpContext;

    // The symbol pictures shown (the field's are copied in when loading).
    const QByteArray &GrafikH() const { return FGrafikH; }
    const QByteArray &GrafikV() const { return FGrafikV; }

private:
    void CreateLinienPage();
    void CreateBildPage();
    void CreateSymbolPage();
    void CreateMusterPage();

    void LoadLinien();
    void LoadLinie();
    void LoadMuster();
    void LoadMusterZeile();
    void LoadBild();
    void LoadSymbol();
    void UpdateLinienButtons();
    void UpdateMusterButtons();
    void UpdateBildFuellung();
    void UpdateGrafikPanel();
    void ShowZeichen();

    TRLinienInfo *AktLinie();
    TRMusterInfo *AktMuster();
    // Add (Einfuegen false) or insert a new record, remove the selected, move one.
    void LinieNeu(bool Einfuegen);
    void LinieEntfernen();
    void LinieVerschieben(int32_t Von, int32_t Nach);
    void MusterNeu(bool Einfuegen);
    void MusterEntfernen();
    void MusterVerschieben(int32_t Von, int32_t Nach);

    void DrawLinienCell(QPainter &Painter, int32_t Col, int32_t Row, const QRect &Rect, bool Sel);
    void DrawMusterCell(QPainter &Painter, int32_t Col, int32_t Row, const QRect &Rect, bool Sel);

    void GrafikWaehlen(bool Vertikal);
    void VertikalAndersClick();
    void SymbolArtClick();
    void PageChanged();
    void Changed();

    TFeldRahmen *FFeld = nullptr;
    TFraInnereFuellung *FInnereFuellung = nullptr;
    bool FUpdating = false;
    std::unique_ptr<TOrvCanvas> FOrvCanvas;
    int32_t FLinienIndex = -1;
    int32_t FMusterIndex = -1;
    QByteArray FGrafikH;
    QByteArray FGrafikV;
    TEingabeWerte FEingaben;
};

} // namespace opv

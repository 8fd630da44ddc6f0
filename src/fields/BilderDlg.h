#pragma once
// The picture dialog: where the picture of a field comes from (a file, the clipboard, a scanner,
// the online gallery) and how it is shown (size mode, frame, fill, transparency, effect,
// opacity, colour adjustments and the part of the picture). It works on a decoded copy and
// writes everything back only when the user accepts.
#include "controls/ExtDlg.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GPBmpStuff.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QToolButton;

class QFileInfo;

namespace opv {

class TBild;
class TFloatInput;
class TGPBitmap;
class TGPImageAttributes;
class TImgButton;
class TIntInput;
class TMemoryStream;
class TOrvColorBox;
class TOrvSaveDialog;

// The mapping between the dialog's controls and the stored settings.
namespace BilderWerte {
// Shares, brightness and contrast: slider -100 .. 100.
int32_t AnteilAusRegler(int32_t Position);
int32_t ReglerAusAnteil(int32_t Wert);
// Saturation: slider -100 .. 100 around the neutral 256.
int32_t SaettigungAusRegler(int32_t Position);
int32_t ReglerAusSaettigung(int32_t Wert);
// Opacity: percent 0 .. 100 against 0 .. 255.
int32_t DeckungAusProzent(int32_t Prozent);
int32_t ProzentAusDeckung(int32_t Wert);
// Frame thickness: millimetres with one decimal against tenths of a millimetre.
float RahmenDickeAusMM(double Millimeter);
double MMAusRahmenDicke(float Wert);
} // namespace BilderWerte

// Which edge or corner of the part the mouse is on.
enum TBildHitArea {
    haKeine,
    haInnen,
    haLinks,
    haOben,
    haRechts,
    haUnten,
    haLinksOben,
    haRechtsOben,
    haLinksUnten,
    haRechtsUnten
};

// A part of a picture in its pixels: left, top, right, bottom.
struct TBildTeil
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TBildTeil &) const = default;
};

// The part after the mouse moved it by Dx, Dy picture pixels at the hit area: left and top stay
// at least 1, right and bottom at most the picture's size + 5; the whole part moves along an
// axis only when it stays inside those bounds.
TBildTeil VerschiebeTeil(
    const TBildTeil &Teil, TBildHitArea Area, int32_t Dx, int32_t Dy, int32_t Breite, int32_t Hoehe);
// Left above right and top above bottom.
TBildTeil NormalisiereTeil(const TBildTeil &Teil);
// The hit area of a point on the part's outline on screen, with a tolerance of 5 pixels.
TBildHitArea TrefferBereich(const QRect &Rahmen, const QPoint &Punkt);

class TDlgBilder : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBilder(QWidget *Parent = nullptr);
    ~TDlgBilder() override;

    // Opens the dialog on the settings; Feld enables the frame group, Ruecken has no effect.
    // True when the user accepted.
    bool Execute(TBild &Bild, bool Feld, bool Ruecken = false);

    // The working picture and the preview built from it (tests and the benchmark look at them).
    TGPBitmap *OrgBitmap() const { return FOrgBitmap.get(); }
    TGPBitmap *OutBitmap() const { return FOutBitmap.get(); }
    const TBildTeil &BmpRect() const { return FBmpRect; }
    // Where the working picture lies in the part view, and the part's rectangle there.
    const QRect &PicRect() const { return FPicRect; }
    const QRect &PicFrame() const { return FPicFrame; }
    // Why the views show no picture, when the settings' or the source's picture failed.
    const QString &KeinBildGrund() const { return FKeinBildGrund; }
    // Rebuilds the preview from the working picture and the controls.
    void UpdatePreview();
    // Runs the new-picture step with a picture from outside (clipboard, scanner).
    void SetzeNeuesBild(const QImage &Bild, const QString &Name);

    // Answers for the file dialogs in tests: given a hook, it replaces the dialog and returns
    // the chosen file name (empty: cancelled).
    static std::function<QString(const QString &StartOrdner)> OnOpenFileHook;

    // Source
    QTabWidget *PCQuelle = nullptr;
    QWidget *TSDatei = nullptr;
    QWidget *TSGalerie = nullptr;
    QWidget *TSReserviert = nullptr;
    QWidget *TSSerienDruck = nullptr;
    QLabel *LbDatei = nullptr;
    QLabel *LbGalerie = nullptr;
    TImgButton *BtnLaden = nullptr;
    TImgButton *BtnEinfuegen = nullptr;
    QToolButton *BtnScanner = nullptr;
    QMenu *PMScanner = nullptr;
    TImgButton *BtnSpeichern = nullptr;
    TImgButton *BtnGalerie = nullptr;
    QGroupBox *GBKeinBild = nullptr;
    QCheckBox *CBInLayout = nullptr;

    QTabWidget *PCBild = nullptr;
    // "Vorschau"
    QWidget *TSVorschau = nullptr;
    QWidget *PBVorschau = nullptr;
    QGroupBox *RGFormat = nullptr;
    QButtonGroup *FormatGruppe = nullptr;
    QGroupBox *GBRahmen = nullptr;
    QRadioButton *RBKeinRahmen = nullptr;
    QRadioButton *RBRahmen = nullptr;
    QWidget *PnRahmen = nullptr;
    TFloatInput *FIRahmenDicke = nullptr;
    TOrvColorBox *CBRahmenFarbe = nullptr;
    QRadioButton *RBKeineFuellung = nullptr;
    QRadioButton *RBFuellung = nullptr;
    TOrvColorBox *CBFuellFarbe = nullptr;
    QGroupBox *GBStreifen = nullptr;
    TIntInput *IIStreifen = nullptr;
    // "Original-Bild"
    QWidget *TSOriginal = nullptr;
    QScrollArea *SBOriginal = nullptr;
    QWidget *PBOriginal = nullptr;
    QRadioButton *RBKomplett = nullptr;
    QRadioButton *RBBereich = nullptr;
    QSlider *TBOrgZoom = nullptr;
    QLabel *LbOrgZoom = nullptr;
    // "Farben"
    QWidget *TSFarben = nullptr;
    QCheckBox *CBGraustufen = nullptr;
    QGroupBox *GBAnteile = nullptr;
    QSlider *TBRot = nullptr;
    QSlider *TBGruen = nullptr;
    QSlider *TBBlau = nullptr;
    QSlider *TBHelligkeit = nullptr;
    QSlider *TBKontrast = nullptr;
    QSlider *TBSaettigung = nullptr;
    TImgButton *BtnOriginalwerte = nullptr;
    // "Transparent"
    QWidget *TSTransparent = nullptr;
    QCheckBox *CBTransparent = nullptr;
    QWidget *PnTransparent = nullptr;
    QRadioButton *RBTransAuto = nullptr;
    QRadioButton *RBTransFest = nullptr;
    TOrvColorBox *CBTransFarbe = nullptr;
    QToolButton *BtnPipette = nullptr;
    QSlider *TBSchwelle = nullptr;
    TIntInput *IISchwelle = nullptr;
    QScrollArea *SBTransparent = nullptr;
    QWidget *PBTransparent = nullptr;
    QSlider *TBTransZoom = nullptr;
    QLabel *LbTransZoom = nullptr;
    // "Effekte"
    QWidget *TSEffekte = nullptr;
    QComboBox *CBEffekt = nullptr;
    TIntInput *IIStaerke = nullptr;
    QSlider *TBDeckung = nullptr;
    TIntInput *IIDeckung = nullptr;

    QWidget *PnButtons = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

    TOrvSaveDialog *SaveDialog = nullptr;
    TExtDialog MsgRangeError;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void BaueQuelle(QWidget *Seite);
    void BaueVorschau(QWidget *Seite);
    void BaueOriginal(QWidget *Seite);
    void BaueFarben(QWidget *Seite);
    void BaueTransparent(QWidget *Seite);
    void BaueEffekte(QWidget *Seite);

    void SetzeSteuerungen(const TBild &Bild, bool Feld);
    void Uebernehmen(TBild &Bild);
    void LadeDatei();
    bool LoadFromSource();
    // The working picture taken from the source (none: the source gave none).
    bool NimmQuellBild(std::unique_ptr<TGPBitmap> Bild);
    void NimmDatei(const QFileInfo &info);
    void EinfuegenClick();
    void ScannerClick();
    void BaueScannerMenu();
    void ScannerEreignisseLoesen();
    void GalerieClick();
    void SpeichernClick();
    void NewPicture();
    void ZeigeName();
    void UpdateViews();
    void SizeOrgView();
    void SizeTransView();
    void ReglerGeaendert();
    void OriginalwerteClick();
    void TransparentClick();
    void UpdateEnabled();
    void ClipboardChanged();
    bool TransAttributes(TGPImageAttributes &Attributes) const;

    void PaintVorschau();
    void PaintOriginal();
    void PaintTransparent();
    void OriginalMaus(QEvent *Event);
    void TransparentMaus(QEvent *Event);
    QPoint BildPunkt(const QPoint &Punkt) const;
    void UpdatePicFrame();

    std::unique_ptr<TGPBitmap> FOrgBitmap;
    std::unique_ptr<TGPBitmap> FOutBitmap;
    // Why there is no working picture, when the settings' or the source's picture failed.
    QString FKeinBildGrund;
    // The working picture (or its part) scaled to the preview's size, so that a slider change
    // adjusts a small copy and not the whole photograph.
    std::unique_ptr<TGPBitmap> FVorschauQuelle;
    TBildTeil FVorschauTeil;
    QSize FVorschauGroesse;
    int32_t FBmpWidth = 0;
    int32_t FBmpHeight = 0;
    bool FNewImage = false;
    QString FInitialDir;
    QString FPfad;
    QString FDatei;
    QString FThema;
    QString FBildName;
    std::unique_ptr<TMemoryStream> FOBGStream;
    bool FInLayout = true;
    bool FMustLoad = false;
    bool FBmpInMemory = false;
    TBildTeil FBmpRect;
    QRect FPicRect;
    QRect FPicFrame;
    bool FTransparent = false;
    bool FTransAuto = true;
    ARGB FTransColor = 0xFFFFFFFF;
    int32_t FTransSchwelle = 4;
    int32_t FDeckungsgrad = 255;
    TBildHitArea FHitArea = haKeine;
    int32_t FMouseX = 0;
    int32_t FMouseY = 0;
    // The part and the mouse's picture point when a drag began.
    TBildTeil FStartTeil;
    QPoint FStartPunkt;
    bool FZiehtNeu = false;
    bool FZiehtLinks = false;
    int32_t FOrgZoom = 1;
    int32_t FTransZoom = 1;
    double FFaktorX = 1.0;
    double FFaktorY = 1.0;
    bool FUpdate = false;
    bool FGraustufen = false;
    int32_t FRot = 0;
    int32_t FGruen = 0;
    int32_t FBlau = 0;
    int32_t FHelligkeit = 0;
    int32_t FKontrast = 0;
    int32_t FSaettigung = 256;
    std::unique_ptr<TGPColorMatrix> FColorMatrix;
    int32_t FBildEffekt = beKein;
    int32_t FEffektStaerke = 50;
    int32_t FQuelle = 0;
    // The pipette's colour while it is over the picture; none outside.
    bool FPipetteHatFarbe = false;
    ARGB FPipetteFarbe = 0;
    QRect FTransRect;
    // The scanner's picture between its arrival and the new-picture step.
    QImage FScannerBild;
    bool FSetzt = false;
};

// The program's one picture dialog, made on first use.
TDlgBilder *DlgBilder();
// Frees it (the end of the program, tests).
void FreeDlgBilder();

} // namespace opv

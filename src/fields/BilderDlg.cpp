#include "fields/BilderDlg.h"

#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvCursors.h"
#include "document/EditorState.h"
#include "fields/BilderBasis.h"
#include "fields/BilderGalerie.h"
#include "fields/OrvSaveDialog.h"
#include "gdiplus/MyGDIPOBJ.h"
#include "pictures/BildPruefung.h"
#include "pictures/BilderPool.h"
#include "pictures/ExtClipbrd.h"
#include "pictures/OPV_Bilder.h"
#include "platform/CheckedSaveFile.h"
#include "platform/Twain32.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace opv {

// ----- value mapping -----

namespace BilderWerte {

int32_t AnteilAusRegler(int32_t Position)
{
    return Position * 256 / 100;
}

int32_t ReglerAusAnteil(int32_t Wert)
{
    return Wert * 100 / 256;
}

int32_t SaettigungAusRegler(int32_t Position)
{
    return (Position + 100) * 256 / 100;
}

int32_t ReglerAusSaettigung(int32_t Wert)
{
    return Wert * 100 / 256 - 100;
}

int32_t DeckungAusProzent(int32_t Prozent)
{
    return Prozent * 255 / 100;
}

int32_t ProzentAusDeckung(int32_t Wert)
{
    return RoundInt(double(Wert) / 255.0 * 100.0);
}

float RahmenDickeAusMM(double Millimeter)
{
    return float(RoundInt(Millimeter * 10.0));
}

double MMAusRahmenDicke(float Wert)
{
    return double(Wert) / 10.0;
}

} // namespace BilderWerte

// ----- the part -----

namespace {

constexpr int32_t Toleranz = 5;
constexpr int32_t Ueberstand = 5;

} // namespace

TBildTeil VerschiebeTeil(
    const TBildTeil &Teil, TBildHitArea Area, int32_t Dx, int32_t Dy, int32_t Breite, int32_t Hoehe)
{
    TBildTeil t = Teil;
    const int32_t maxX = Breite + Ueberstand;
    const int32_t maxY = Hoehe + Ueberstand;
    const auto links = [&] { t.Left = std::clamp(Teil.Left + Dx, 1, std::max(1, maxX)); };
    const auto rechts = [&] { t.Right = std::clamp(Teil.Right + Dx, 1, std::max(1, maxX)); };
    const auto oben = [&] { t.Top = std::clamp(Teil.Top + Dy, 1, std::max(1, maxY)); };
    const auto unten = [&] { t.Bottom = std::clamp(Teil.Bottom + Dy, 1, std::max(1, maxY)); };
    switch (Area) {
    case haInnen:
        if (Teil.Left + Dx >= 1 && Teil.Right + Dx <= maxX) {
            t.Left = Teil.Left + Dx;
            t.Right = Teil.Right + Dx;
        }
        if (Teil.Top + Dy >= 1 && Teil.Bottom + Dy <= maxY) {
            t.Top = Teil.Top + Dy;
            t.Bottom = Teil.Bottom + Dy;
        }
        break;
    case haLinks:
        links();
        break;
    case haRechts:
        rechts();
        break;
    case haOben:
        oben();
        break;
    case haUnten:
        unten();
        break;
    case haLinksOben:
        links();
        oben();
        break;
    case haRechtsOben:
        rechts();
        oben();
        break;
    case haLinksUnten:
        links();
        unten();
        break;
    case haRechtsUnten:
        rechts();
        unten();
        break;
    case haKeine:
        break;
    }
    return t;
}

TBildTeil NormalisiereTeil(const TBildTeil &Teil)
{
    return {std::min(Teil.Left, Teil.Right),
            std::min(Teil.Top, Teil.Bottom),
            std::max(Teil.Left, Teil.Right),
            std::max(Teil.Top, Teil.Bottom)};
}

TBildHitArea TrefferBereich(const QRect &Rahmen, const QPoint &Punkt)
{
    if (Rahmen.isNull())
        return haKeine;
    const int32_t l = Rahmen.left();
    const int32_t t = Rahmen.top();
    const int32_t r = l + Rahmen.width();
    const int32_t b = t + Rahmen.height();
    const int32_t x = Punkt.x();
    const int32_t y = Punkt.y();
    if (x < l - Toleranz || x > r + Toleranz || y < t - Toleranz || y > b + Toleranz)
        return haKeine;
    const bool nahL = std::abs(x - l) <= Toleranz;
    const bool nahR = std::abs(x - r) <= Toleranz;
    const bool nahO = std::abs(y - t) <= Toleranz;
    const bool nahU = std::abs(y - b) <= Toleranz;
    if (nahL && nahO)
        return haLinksOben;
    if (nahR && nahO)
        return haRechtsOben;
    if (nahL && nahU)
        return haLinksUnten;
    if (nahR && nahU)
        return haRechtsUnten;
    if (nahL)
        return haLinks;
    if (nahR)
        return haRechts;
    if (nahO)
        return haOben;
    if (nahU)
        return haUnten;
    return haInnen;
}

// ----- the dialog -----

namespace {

const char *const FormatTexte[] = {"Originalgröße",
                                   "Höhe wie Ausgabebereich",
                                   "Breite wie Ausgabebereich",
                                   "Optimale Größe",
                                   "Komplett ausfüllend"};

const char *const EffektTexte[] = {"Kein Effekt",
                                   "Monochrome Alterung (Sepia)",
                                   "Farbige Alterung (Sepia)",
                                   "Relief",
                                   "Verwackelt",
                                   "Gausssche Unschärfe",
                                   "Graues Rauschen",
                                   "Farbiges Rauschen",
                                   "Mosaik",
                                   "Verschmiert",
                                   "Dreiecks-Kräuselung",
                                   "Sägezahn-Kräuselung",
                                   "Zufällige Kräuselung",
                                   "Farbverfälschung",
                                   "Solarisation"};

const char *const OeffnenFilter
    = "Alle Dateien (*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.git;*.bmp)|*.jpg;*.jpeg;*.bmp;*.png;*.tif;"
      "*tiff;*.gif|JPEG Bilddatei (*.jpg)|*.jpg|JPEG Bilddatei (*.jpeg)|*.jpeg|Portable Network "
      "Graphics (*.png)|*.png|TIFF-Bilddatei (*.tif, *.tiff)|*.tif;*.tiff|GIF-Bilddatei "
      "(*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp";

const char *const ScannerName = "(über Scanner/Twain)";

// The decoded picture, or nullptr with the reason. Check names the reason a look at the header
// and the structure gives; metafiles are no picture to Qt's readers, but the drawing layer plays
// them into pixels, so a picture unknown to the check is still tried.
std::unique_ptr<TGPBitmap> Dekodiere(TBildFehler Check,
                                     const std::function<std::unique_ptr<TGPBitmap>()> &Decoder,
                                     TBildFehler &Fehler)
{
    Fehler = Check;
    if (!Check.Ok() && Check.Art != TBildFehlerArt::KeinBild)
        return nullptr;
    std::unique_ptr<TGPBitmap> bild = Decoder();
    if (bild && bild->GetLastStatus() == Ok && bild->GetWidth() > 0 && bild->GetHeight() > 0) {
        Fehler = {};
        return bild;
    }
    if (Fehler.Ok())
        Fehler = TBildFehler::Von(TBildFehlerArt::Beschaedigt);
    return nullptr;
}

std::unique_ptr<TGPBitmap> DekodiereDatei(const QString &Name, TBildFehler &Fehler)
{
    return Dekodiere(
        PruefeBildDatei(Name), [&Name] { return std::make_unique<TGPBitmap>(Name); }, Fehler);
}

std::unique_ptr<TGPBitmap> DekodiereDaten(const QByteArray &Bytes, TBildFehler &Fehler)
{
    return Dekodiere(
        PruefeBildDaten(Bytes),
        [&Bytes] {
            TMemoryStream kopie(Bytes);
            return std::make_unique<TGPBitmap>(&kopie);
        },
        Fehler);
}

constexpr int32_t VorschauBreite = 320;
constexpr int32_t VorschauHoehe = 240;
constexpr int32_t HilfeKontext = 136;

QSlider *NeuerRegler(QWidget *Parent, const char *Name, int32_t Min, int32_t Max)
{
    auto *regler = new QSlider(Qt::Horizontal, Parent);
    regler->setObjectName(QString::fromLatin1(Name));
    regler->setRange(Min, Max);
    regler->setPageStep(10);
    // The preview is rebuilt once at the end of a drag, not at every step of it.
    regler->setTracking(false);
    return regler;
}

QWidget *NeueMalFlaeche(QWidget *Parent, const char *Name)
{
    auto *flaeche = new QWidget(Parent);
    flaeche->setObjectName(QString::fromLatin1(Name));
    flaeche->setAttribute(Qt::WA_OpaquePaintEvent);
    flaeche->setMouseTracking(true);
    return flaeche;
}

ARGB Hintergrund(const QWidget *Widget)
{
    return Widget->palette().color(QPalette::Window).rgba();
}

} // namespace

std::function<QString(const QString &StartOrdner)> TDlgBilder::OnOpenFileHook;

TDlgBilder::TDlgBilder(QWidget *Parent)
    : QDialog(Parent)
    , MsgRangeError(this)
    , FColorMatrix(std::make_unique<TGPColorMatrix>())
{
    setObjectName(QStringLiteral("DlgBilder"));
    setWindowTitle(QStringLiteral("Informationen zum Bild:"));
    setProperty("HelpContext", HilfeKontext);
    MsgRangeError.Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError.DialogType = mtError;
    MsgRangeError.Info
        = {QStringLiteral("Der eingegebene Wert muss"), QStringLiteral("zwischen %s und %s liegen!")};
    FInitialDir = BilderOrdner();

    auto *haupt = new QVBoxLayout(this);
    PCQuelle = new QTabWidget(this);
    PCQuelle->setObjectName(QStringLiteral("PCQuelle"));
    BaueQuelle(PCQuelle);
    haupt->addWidget(PCQuelle);

    PCBild = new QTabWidget(this);
    PCBild->setObjectName(QStringLiteral("PCBild"));
    TSVorschau = new QWidget(PCBild);
    TSVorschau->setObjectName(QStringLiteral("TSVorschau"));
    TSOriginal = new QWidget(PCBild);
    TSOriginal->setObjectName(QStringLiteral("TSOriginal"));
    TSFarben = new QWidget(PCBild);
    TSFarben->setObjectName(QStringLiteral("TSFarben"));
    TSTransparent = new QWidget(PCBild);
    TSTransparent->setObjectName(QStringLiteral("TSTransparent"));
    TSEffekte = new QWidget(PCBild);
    TSEffekte->setObjectName(QStringLiteral("TSEffekte"));
    BaueVorschau(TSVorschau);
    BaueOriginal(TSOriginal);
    BaueFarben(TSFarben);
    BaueTransparent(TSTransparent);
    BaueEffekte(TSEffekte);
    PCBild->addTab(TSVorschau, QStringLiteral("Vorschau"));
    PCBild->addTab(TSOriginal, QStringLiteral("Original-Bild"));
    PCBild->addTab(TSFarben, QStringLiteral("Farben"));
    PCBild->addTab(TSTransparent, QStringLiteral("Transparent"));
    PCBild->addTab(TSEffekte, QStringLiteral("Effekte"));
    haupt->addWidget(PCBild, 1);
    // The effect is shown only on the tabs that show the result.
    connect(PCBild, &QTabWidget::currentChanged, this, [this] {
        if (FUpdate)
            UpdatePreview();
        UpdateViews();
    });

    PnButtons = new QWidget(this);
    PnButtons->setObjectName(QStringLiteral("PnButtons"));
    auto *knoepfe = new QHBoxLayout(PnButtons);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    BtnOK = new TImgButton(PnButtons);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->SetCaption(QStringLiteral("&Übernehmen"));
    BtnOK->SetModalResult(mrNone);
    BtnCancel = new TImgButton(PnButtons);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->SetModalResult(mrNone);
    BtnHilfe = new TImgButton(PnButtons);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->SetHelpContext(HilfeKontext);
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    knoepfe->addWidget(BtnHilfe);
    // The panel keeps its place in the middle however the dialog is sized.
    haupt->addWidget(PnButtons, 0, Qt::AlignHCenter);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    SaveDialog = new TOrvSaveDialog(this);
    SaveDialog->setWindowTitle(QStringLiteral("Importiertes Bild speichern unter ..."));
    SaveDialog->SetFilter(QStringLiteral("Portable Network Graphics (*.png)|*.png|Bitmaps "
                                         "(*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg"));
    SaveDialog->SetOverwritePrompt(true);

    // Number fields out of their range say so.
    for (TCustomInput *feld :
         std::initializer_list<TCustomInput *> {FIRahmenDicke, IIStreifen, IISchwelle, IIStaerke,
                                               IIDeckung})
        feld->OnRangeError = [this](QObject *, const QString &Min, const QString &Max,
                                    const QString &) { MsgRangeError.ExecuteParams({Min, Max}); };

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        ClipboardChanged();
    });
    resize(760, 660);
}

TDlgBilder::~TDlgBilder() = default;

void TDlgBilder::BaueQuelle(QWidget *Seite)
{
    auto *tabs = static_cast<QTabWidget *>(Seite);
    TSDatei = new QWidget(tabs);
    TSDatei->setObjectName(QStringLiteral("TSDatei"));
    auto *datei = new QGridLayout(TSDatei);
    LbDatei = new QLabel(TSDatei);
    LbDatei->setObjectName(QStringLiteral("LbDatei"));
    LbDatei->setTextFormat(Qt::PlainText);
    LbDatei->setMinimumWidth(300);
    datei->addWidget(LbDatei, 0, 0, 1, 5);
    BtnLaden = new TImgButton(TSDatei);
    BtnLaden->setObjectName(QStringLiteral("BtnLaden"));
    BtnLaden->SetKind(bkFileOpen);
    BtnLaden->SetCaption(QStringLiteral("Laden einer Bilddatei"));
    BtnLaden->SetModalResult(mrNone);
    BtnEinfuegen = new TImgButton(TSDatei);
    BtnEinfuegen->setObjectName(QStringLiteral("BtnEinfuegen"));
    BtnEinfuegen->SetCaption(QStringLiteral("Bild aus Zwischenablage einfügen"));
    BtnEinfuegen->SetModalResult(mrNone);
    BtnScanner = new QToolButton(TSDatei);
    BtnScanner->setObjectName(QStringLiteral("BtnScanner"));
    BtnScanner->setText(QStringLiteral("Scanner"));
    BtnScanner->setPopupMode(QToolButton::MenuButtonPopup);
    PMScanner = new QMenu(BtnScanner);
    PMScanner->setObjectName(QStringLiteral("PMScanner"));
    BtnScanner->setMenu(PMScanner);
    BtnSpeichern = new TImgButton(TSDatei);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnSpeichern->SetKind(bkFileSave);
    BtnSpeichern->SetCaption(QStringLiteral("Speichern unter ..."));
    BtnSpeichern->SetModalResult(mrNone);
    datei->addWidget(BtnLaden, 1, 0);
    datei->addWidget(BtnEinfuegen, 1, 1);
    datei->addWidget(BtnScanner, 1, 2);
    datei->addWidget(BtnSpeichern, 1, 3);
    datei->setColumnStretch(4, 1);
    connect(BtnLaden, &QPushButton::clicked, this, [this] { LadeDatei(); });
    connect(BtnEinfuegen, &QPushButton::clicked, this, [this] { EinfuegenClick(); });
    connect(BtnScanner, &QToolButton::clicked, this, [this] { ScannerClick(); });
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { SpeichernClick(); });

    TSGalerie = new QWidget(tabs);
    TSGalerie->setObjectName(QStringLiteral("TSGalerie"));
    auto *galerie = new QGridLayout(TSGalerie);
    LbGalerie = new QLabel(TSGalerie);
    LbGalerie->setObjectName(QStringLiteral("LbGalerie"));
    LbGalerie->setTextFormat(Qt::PlainText);
    galerie->addWidget(LbGalerie, 0, 0, 1, 2);
    BtnGalerie = new TImgButton(TSGalerie);
    BtnGalerie->setObjectName(QStringLiteral("BtnGalerie"));
    BtnGalerie->SetCaption(QStringLiteral("Bild aus der Bilder-Galerie ..."));
    BtnGalerie->SetModalResult(mrNone);
    galerie->addWidget(BtnGalerie, 1, 0);
    galerie->setColumnStretch(1, 1);
    connect(BtnGalerie, &QPushButton::clicked, this, [this] { GalerieClick(); });

    TSReserviert = new QWidget(tabs);
    TSReserviert->setObjectName(QStringLiteral("TSReserviert"));
    TSSerienDruck = new QWidget(tabs);
    TSSerienDruck->setObjectName(QStringLiteral("TSSerienDruck"));
    tabs->addTab(TSDatei, QStringLiteral("Bilddatei"));
    tabs->addTab(TSReserviert, QString());
    tabs->addTab(TSSerienDruck, QStringLiteral("Serienbrief"));
    tabs->addTab(TSGalerie, QStringLiteral("Bilder-Galerie"));
    // The reserved source and the mail-merge source are not offered.
    tabs->setTabVisible(tabs->indexOf(TSReserviert), false);
    tabs->setTabVisible(tabs->indexOf(TSSerienDruck), false);
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (!FSetzt)
            LoadFromSource();
    });

    GBKeinBild = new QGroupBox(QStringLiteral("Ohne Bild im Layout:"), this);
    GBKeinBild->setObjectName(QStringLiteral("GBKeinBild"));
    auto *keinBild = new QHBoxLayout(GBKeinBild);
    CBInLayout = new QCheckBox(QStringLiteral("Bild im Layout speichern"), GBKeinBild);
    CBInLayout->setObjectName(QStringLiteral("CBInLayout"));
    keinBild->addWidget(CBInLayout);
    // A picture that is to be kept in the layout is read from its file on accepting.
    connect(CBInLayout, &QCheckBox::toggled, this, [this](bool An) {
        if (An && !FSetzt)
            FMustLoad = true;
    });
    datei->addWidget(GBKeinBild, 2, 0, 1, 5);
}

void TDlgBilder::BaueVorschau(QWidget *Seite)
{
    auto *raster = new QGridLayout(Seite);
    PBVorschau = NeueMalFlaeche(Seite, "PBVorschau");
    PBVorschau->setFixedSize(VorschauBreite, VorschauHoehe);
    PBVorschau->installEventFilter(this);
    raster->addWidget(PBVorschau, 0, 0, 3, 1);

    RGFormat = new QGroupBox(QStringLiteral("Bildformat: "), Seite);
    RGFormat->setObjectName(QStringLiteral("RGFormat"));
    FormatGruppe = new QButtonGroup(RGFormat);
    auto *format = new QVBoxLayout(RGFormat);
    for (int32_t i = 0; i < int32_t(std::size(FormatTexte)); ++i) {
        auto *knopf = new QRadioButton(QString::fromUtf8(FormatTexte[i]), RGFormat);
        knopf->setObjectName(QStringLiteral("RBFormat%1").arg(i));
        FormatGruppe->addButton(knopf, i);
        format->addWidget(knopf);
    }
    raster->addWidget(RGFormat, 0, 1);

    GBRahmen = new QGroupBox(QStringLiteral("Rahmen und Füllung:"), Seite);
    GBRahmen->setObjectName(QStringLiteral("GBRahmen"));
    auto *rahmen = new QGridLayout(GBRahmen);
    RBKeinRahmen = new QRadioButton(QStringLiteral("Kein Rahmen"), GBRahmen);
    RBKeinRahmen->setObjectName(QStringLiteral("RBKeinRahmen"));
    RBRahmen = new QRadioButton(QStringLiteral("Rahmen:"), GBRahmen);
    RBRahmen->setObjectName(QStringLiteral("RBRahmen"));
    auto *rahmenGruppe = new QButtonGroup(GBRahmen);
    rahmenGruppe->addButton(RBKeinRahmen);
    rahmenGruppe->addButton(RBRahmen);
    PnRahmen = new QWidget(GBRahmen);
    PnRahmen->setObjectName(QStringLiteral("PnRahmen"));
    auto *pnRahmen = new QHBoxLayout(PnRahmen);
    pnRahmen->setContentsMargins(0, 0, 0, 0);
    FIRahmenDicke = new TFloatInput(PnRahmen);
    FIRahmenDicke->setObjectName(QStringLiteral("FIRahmenDicke"));
    FIRahmenDicke->SetPrecision(1);
    FIRahmenDicke->SetMin(0.0);
    FIRahmenDicke->SetMax(30.0);
    FIRahmenDicke->SetIncrement(1.0);
    FIRahmenDicke->setFixedWidth(70);
    pnRahmen->addWidget(FIRahmenDicke);
    pnRahmen->addWidget(new QLabel(QStringLiteral("mm"), PnRahmen));
    CBRahmenFarbe = new TOrvColorBox(PnRahmen);
    CBRahmenFarbe->setObjectName(QStringLiteral("CBRahmenFarbe"));
    CBRahmenFarbe->setFixedSize(60, 22);
    pnRahmen->addWidget(CBRahmenFarbe);
    rahmen->addWidget(RBKeinRahmen, 0, 0);
    rahmen->addWidget(RBRahmen, 1, 0);
    rahmen->addWidget(PnRahmen, 1, 1);
    RBKeineFuellung = new QRadioButton(QStringLiteral("Keine Füllung"), GBRahmen);
    RBKeineFuellung->setObjectName(QStringLiteral("RBKeineFuellung"));
    RBFuellung = new QRadioButton(QStringLiteral("Füllung:"), GBRahmen);
    RBFuellung->setObjectName(QStringLiteral("RBFuellung"));
    auto *fuellGruppe = new QButtonGroup(GBRahmen);
    fuellGruppe->addButton(RBKeineFuellung);
    fuellGruppe->addButton(RBFuellung);
    CBFuellFarbe = new TOrvColorBox(GBRahmen);
    CBFuellFarbe->setObjectName(QStringLiteral("CBFuellFarbe"));
    CBFuellFarbe->setFixedSize(60, 22);
    rahmen->addWidget(RBKeineFuellung, 2, 0);
    rahmen->addWidget(RBFuellung, 3, 0);
    rahmen->addWidget(CBFuellFarbe, 3, 1, Qt::AlignLeft);
    raster->addWidget(GBRahmen, 1, 1);
    for (QRadioButton *knopf : {RBKeinRahmen, RBRahmen, RBKeineFuellung, RBFuellung})
        connect(knopf, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    for (TOrvColorBox *box : {CBRahmenFarbe, CBFuellFarbe})
        box->OnBtnClick = [](QObject *, TColor &Farbe, uint8_t &, bool &Geaendert) {
            Geaendert = TDlgColors::Execute(Farbe, false);
        };

    GBStreifen = new QGroupBox(QStringLiteral("Streifen:"), Seite);
    GBStreifen->setObjectName(QStringLiteral("GBStreifen"));
    auto *streifen = new QHBoxLayout(GBStreifen);
    IIStreifen = new TIntInput(GBStreifen);
    IIStreifen->setObjectName(QStringLiteral("IIStreifen"));
    IIStreifen->SetMin(1);
    IIStreifen->SetMax(20);
    streifen->addWidget(IIStreifen);
    raster->addWidget(GBStreifen, 2, 1);
    // Stripes belong to other dialogs.
    GBStreifen->hide();
    raster->setRowStretch(2, 1);
}

void TDlgBilder::BaueOriginal(QWidget *Seite)
{
    auto *raster = new QGridLayout(Seite);
    SBOriginal = new QScrollArea(Seite);
    SBOriginal->setObjectName(QStringLiteral("SBOriginal"));
    PBOriginal = NeueMalFlaeche(SBOriginal, "PBOriginal");
    PBOriginal->installEventFilter(this);
    SBOriginal->setWidget(PBOriginal);
    SBOriginal->viewport()->installEventFilter(this);
    SBOriginal->setWidgetResizable(false);
    SBOriginal->setMinimumSize(VorschauBreite + 6, VorschauHoehe + 6);
    raster->addWidget(SBOriginal, 0, 0, 1, 4);
    RBKomplett = new QRadioButton(QStringLiteral("Komplett"), Seite);
    RBKomplett->setObjectName(QStringLiteral("RBKomplett"));
    RBBereich = new QRadioButton(QStringLiteral("Nur markieren Bereich"), Seite);
    RBBereich->setObjectName(QStringLiteral("RBBereich"));
    raster->addWidget(RBKomplett, 1, 0);
    raster->addWidget(RBBereich, 1, 1);
    TBOrgZoom = new QSlider(Qt::Horizontal, Seite);
    TBOrgZoom->setObjectName(QStringLiteral("TBOrgZoom"));
    TBOrgZoom->setRange(1, 10);
    LbOrgZoom = new QLabel(QStringLiteral("1 x"), Seite);
    LbOrgZoom->setObjectName(QStringLiteral("LbOrgZoom"));
    raster->addWidget(TBOrgZoom, 1, 2);
    raster->addWidget(LbOrgZoom, 1, 3);
    raster->setRowStretch(0, 1);
    for (QRadioButton *knopf : {RBKomplett, RBBereich})
        connect(knopf, &QRadioButton::toggled, this, [this](bool An) {
            if (!An || FSetzt)
                return;
            if (FUpdate)
                UpdatePreview();
            UpdateViews();
        });
    connect(TBOrgZoom, &QSlider::valueChanged, this, [this](int Wert) {
        FOrgZoom = Wert;
        LbOrgZoom->setText(QStringLiteral("%1 x").arg(Wert));
        SizeOrgView();
    });
}

void TDlgBilder::BaueFarben(QWidget *Seite)
{
    auto *raster = new QGridLayout(Seite);
    CBGraustufen = new QCheckBox(QStringLiteral("Bild in Graustufen"), Seite);
    CBGraustufen->setObjectName(QStringLiteral("CBGraustufen"));
    raster->addWidget(CBGraustufen, 0, 0, 1, 2);
    GBAnteile = new QGroupBox(QStringLiteral("Farbanteile:"), Seite);
    GBAnteile->setObjectName(QStringLiteral("GBAnteile"));
    auto *anteile = new QGridLayout(GBAnteile);
    TBRot = NeuerRegler(GBAnteile, "TBRot", -100, 100);
    TBGruen = NeuerRegler(GBAnteile, "TBGruen", -100, 100);
    TBBlau = NeuerRegler(GBAnteile, "TBBlau", -100, 100);
    anteile->addWidget(new QLabel(QStringLiteral("Rot:"), GBAnteile), 0, 0);
    anteile->addWidget(TBRot, 0, 1);
    anteile->addWidget(new QLabel(QStringLiteral("Grün:"), GBAnteile), 1, 0);
    anteile->addWidget(TBGruen, 1, 1);
    anteile->addWidget(new QLabel(QStringLiteral("Blau:"), GBAnteile), 2, 0);
    anteile->addWidget(TBBlau, 2, 1);
    raster->addWidget(GBAnteile, 1, 0, 1, 2);
    TBHelligkeit = NeuerRegler(Seite, "TBHelligkeit", -100, 100);
    TBKontrast = NeuerRegler(Seite, "TBKontrast", -100, 100);
    TBSaettigung = NeuerRegler(Seite, "TBSaettigung", -100, 100);
    raster->addWidget(new QLabel(QStringLiteral("Helligkeit:"), Seite), 2, 0);
    raster->addWidget(TBHelligkeit, 2, 1);
    raster->addWidget(new QLabel(QStringLiteral("Kontrast:"), Seite), 3, 0);
    raster->addWidget(TBKontrast, 3, 1);
    raster->addWidget(new QLabel(QStringLiteral("Sättigung:"), Seite), 4, 0);
    raster->addWidget(TBSaettigung, 4, 1);
    BtnOriginalwerte = new TImgButton(Seite);
    BtnOriginalwerte->setObjectName(QStringLiteral("BtnOriginalwerte"));
    BtnOriginalwerte->SetCaption(QStringLiteral("&Originalwerte"));
    BtnOriginalwerte->SetModalResult(mrNone);
    raster->addWidget(BtnOriginalwerte, 5, 1, Qt::AlignRight);
    raster->setRowStretch(6, 1);
    for (QSlider *regler : {TBRot, TBGruen, TBBlau, TBHelligkeit, TBKontrast, TBSaettigung})
        connect(regler, &QSlider::valueChanged, this, [this] { ReglerGeaendert(); });
    connect(CBGraustufen, &QCheckBox::toggled, this, [this] {
        GBAnteile->setEnabled(!CBGraustufen->isChecked());
        ReglerGeaendert();
    });
    connect(BtnOriginalwerte, &QPushButton::clicked, this, [this] { OriginalwerteClick(); });
}

void TDlgBilder::BaueTransparent(QWidget *Seite)
{
    auto *raster = new QGridLayout(Seite);
    CBTransparent = new QCheckBox(QStringLiteral("Transparente Farbe verwenden:"), Seite);
    CBTransparent->setObjectName(QStringLiteral("CBTransparent"));
    raster->addWidget(CBTransparent, 0, 0, 1, 2);
    PnTransparent = new QWidget(Seite);
    PnTransparent->setObjectName(QStringLiteral("PnTransparent"));
    auto *panel = new QGridLayout(PnTransparent);
    RBTransAuto = new QRadioButton(QStringLiteral("Automatisch"), PnTransparent);
    RBTransAuto->setObjectName(QStringLiteral("RBTransAuto"));
    RBTransFest = new QRadioButton(QStringLiteral("festgelegte Farbe:"), PnTransparent);
    RBTransFest->setObjectName(QStringLiteral("RBTransFest"));
    CBTransFarbe = new TOrvColorBox(PnTransparent);
    CBTransFarbe->setObjectName(QStringLiteral("CBTransFarbe"));
    CBTransFarbe->setFixedSize(60, 22);
    CBTransFarbe->OnBtnClick = [](QObject *, TColor &Farbe, uint8_t &, bool &Geaendert) {
        Geaendert = TDlgColors::Execute(Farbe, false);
    };
    BtnPipette = new QToolButton(PnTransparent);
    BtnPipette->setObjectName(QStringLiteral("BtnPipette"));
    BtnPipette->setCheckable(true);
    BtnPipette->setIcon(QIcon(QPixmap::fromImage(CursorPicture(crPipette))));
    BtnPipette->setToolTip(QStringLiteral("Farbe aus dem Bild aufnehmen"));
    TBSchwelle = NeuerRegler(PnTransparent, "TBSchwelle", 0, 255);
    IISchwelle = new TIntInput(PnTransparent);
    IISchwelle->setObjectName(QStringLiteral("IISchwelle"));
    IISchwelle->SetMin(0);
    IISchwelle->SetMax(255);
    IISchwelle->setFixedWidth(60);
    panel->addWidget(RBTransAuto, 0, 0);
    panel->addWidget(RBTransFest, 1, 0);
    panel->addWidget(CBTransFarbe, 1, 1);
    panel->addWidget(BtnPipette, 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Toleranz:"), PnTransparent), 2, 0);
    panel->addWidget(TBSchwelle, 2, 1);
    panel->addWidget(IISchwelle, 2, 2);
    raster->addWidget(PnTransparent, 1, 0, 1, 2);

    SBTransparent = new QScrollArea(Seite);
    SBTransparent->setObjectName(QStringLiteral("SBTransparent"));
    PBTransparent = NeueMalFlaeche(SBTransparent, "PBTransparent");
    PBTransparent->installEventFilter(this);
    SBTransparent->setWidget(PBTransparent);
    SBTransparent->setWidgetResizable(false);
    raster->addWidget(SBTransparent, 2, 0, 1, 2);
    TBTransZoom = new QSlider(Qt::Horizontal, Seite);
    TBTransZoom->setObjectName(QStringLiteral("TBTransZoom"));
    TBTransZoom->setRange(1, 4);
    LbTransZoom = new QLabel(QStringLiteral("1 x"), Seite);
    LbTransZoom->setObjectName(QStringLiteral("LbTransZoom"));
    raster->addWidget(TBTransZoom, 3, 0);
    raster->addWidget(LbTransZoom, 3, 1);
    raster->setRowStretch(2, 1);

    connect(CBTransparent, &QCheckBox::toggled, this, [this] { TransparentClick(); });
    for (QRadioButton *knopf : {RBTransAuto, RBTransFest})
        connect(knopf, &QRadioButton::toggled, this, [this](bool An) {
            if (!An || FSetzt)
                return;
            FTransAuto = RBTransAuto->isChecked();
            UpdateViews();
        });
    CBTransFarbe->OnChanged = [this](QObject *) {
        if (FSetzt || BtnPipette->isChecked())
            return;
        const TColor farbe = CBTransFarbe->InnerColor();
        FTransColor = farbe == clOrvTransparent ? 0xFF000000 : ColorToGPColor(farbe);
        UpdateViews();
    };
    connect(TBSchwelle, &QSlider::valueChanged, this, [this](int Wert) {
        FTransSchwelle = Wert;
        if (!FSetzt && IISchwelle->Value() != Wert)
            IISchwelle->SetValue(Wert);
        UpdateViews();
    });
    IISchwelle->OnChangeValue = [this](QObject *) {
        if (!FSetzt && IISchwelle->Value() != TBSchwelle->value())
            TBSchwelle->setValue(IISchwelle->Value());
    };
    connect(BtnPipette, &QToolButton::toggled, this, [this](bool An) {
        PBTransparent->setCursor(An ? ScreenCursor(crPipette) : QCursor(Qt::ArrowCursor));
        FPipetteHatFarbe = false;
        UpdateViews();
    });
    connect(TBTransZoom, &QSlider::valueChanged, this, [this](int Wert) {
        FTransZoom = Wert;
        LbTransZoom->setText(QStringLiteral("%1 x").arg(Wert));
        SizeTransView();
    });
}

void TDlgBilder::BaueEffekte(QWidget *Seite)
{
    auto *raster = new QGridLayout(Seite);
    CBEffekt = new QComboBox(Seite);
    CBEffekt->setObjectName(QStringLiteral("CBEffekt"));
    for (const char *text : EffektTexte)
        CBEffekt->addItem(QString::fromUtf8(text));
    raster->addWidget(new QLabel(QStringLiteral("Effekt:"), Seite), 0, 0);
    raster->addWidget(CBEffekt, 0, 1, 1, 2);
    IIStaerke = new TIntInput(Seite);
    IIStaerke->setObjectName(QStringLiteral("IIStaerke"));
    IIStaerke->SetMin(0);
    IIStaerke->SetMax(100);
    IIStaerke->setFixedWidth(60);
    raster->addWidget(new QLabel(QStringLiteral("Stärke:"), Seite), 1, 0);
    raster->addWidget(IIStaerke, 1, 1);
    TBDeckung = NeuerRegler(Seite, "TBDeckung", 0, 100);
    IIDeckung = new TIntInput(Seite);
    IIDeckung->setObjectName(QStringLiteral("IIDeckung"));
    IIDeckung->SetMin(0);
    IIDeckung->SetMax(100);
    IIDeckung->setFixedWidth(60);
    raster->addWidget(new QLabel(QStringLiteral("Deckkraft:"), Seite), 2, 0);
    raster->addWidget(TBDeckung, 2, 1);
    raster->addWidget(IIDeckung, 2, 2);
    raster->setRowStretch(3, 1);
    raster->setColumnStretch(1, 1);
    connect(CBEffekt, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (FSetzt)
            return;
        FBildEffekt = Index;
        IIStaerke->setEnabled(Index != beKein && Index != beEmboss);
        if (FUpdate)
            UpdatePreview();
        UpdateViews();
    });
    IIStaerke->OnChangeValue = [this](QObject *) {
        if (FSetzt)
            return;
        FEffektStaerke = std::clamp(IIStaerke->Value(), 0, 100);
        if (FUpdate)
            UpdatePreview();
        UpdateViews();
    };
    connect(TBDeckung, &QSlider::valueChanged, this, [this](int Wert) {
        if (FSetzt)
            return;
        FDeckungsgrad = BilderWerte::DeckungAusProzent(Wert);
        if (IIDeckung->Value() != Wert)
            IIDeckung->SetValue(Wert);
        if (FUpdate)
            UpdatePreview();
        UpdateViews();
    });
    IIDeckung->OnChangeValue = [this](QObject *) {
        if (!FSetzt && IIDeckung->Value() != TBDeckung->value())
            TBDeckung->setValue(std::clamp(IIDeckung->Value(), 0, 100));
    };
}

// ----- opening and accepting -----

bool TDlgBilder::Execute(TBild &Bild, bool Feld, bool Ruecken)
{
    (void)Ruecken;
    FSetzt = true;
    FUpdate = false;
    FOrgZoom = 1;
    FTransZoom = 1;
    TBOrgZoom->setValue(1);
    TBTransZoom->setValue(1);
    GBRahmen->setEnabled(Feld);
    FQuelle = Bild.FQuelle;
    FOBGStream.reset();
    if (FQuelle == bqOBG) {
        FPfad.clear();
        FDatei.clear();
        FThema = Bild.FPfad;
        FBildName = Bild.FDatei;
        if (TMemBild *master = Bild.MemBild())
            FOBGStream = std::make_unique<TMemoryStream>(master->Bytes());
    } else {
        FPfad = Bild.FPfad;
        FDatei = Bild.FDatei;
        FThema.clear();
        FBildName.clear();
    }
    FInLayout = Bild.FInLayout;
    FGraustufen = Bild.FGraustufen;
    FRot = Bild.FAnteilRot;
    FGruen = Bild.FAnteilGruen;
    FBlau = Bild.FAnteilBlau;
    FHelligkeit = Bild.FHelligkeit;
    FKontrast = Bild.FKontrast;
    FSaettigung = Bild.FSaettigung;
    FBildEffekt = Bild.FBildEffekt;
    FEffektStaerke = Bild.FEffektStaerke;
    Bild.GetOrgImage(FOrgBitmap);
    FKeinBildGrund.clear();
    if (!FOrgBitmap && Bild.MemBild())
        FKeinBildGrund = BildFehlerGrund(Bild.MemBild()->DecodierFehler());
    FBmpWidth = FOrgBitmap ? int32_t(FOrgBitmap->GetWidth()) : 0;
    FBmpHeight = FOrgBitmap ? int32_t(FOrgBitmap->GetHeight()) : 0;
    FVorschauQuelle.reset();

    SetzeSteuerungen(Bild, Feld);

    BtnEinfuegen->setEnabled(ExtClipboard().HasGraphic());
    BaueScannerMenu();

    FNewImage = false;
    FBmpInMemory = false;
    FMustLoad = false;
    FSetzt = false;
    FUpdate = true;
    UpdatePreview();
    SizeOrgView();
    SizeTransView();
    UpdateViews();

    const bool ok = exec() == QDialog::Accepted;
    FUpdate = false;
    ScannerEreignisseLoesen();
    if (ok)
        Uebernehmen(Bild);
    FOrgBitmap.reset();
    FOutBitmap.reset();
    FVorschauQuelle.reset();
    FOBGStream.reset();
    // The previews the gallery downloaded meanwhile are not needed until it is opened again.
    if (TBilderInfos *infos = BilderInfos())
        infos->FreePreviewImages();
    return ok;
}

void TDlgBilder::SetzeSteuerungen(const TBild &Bild, bool Feld)
{
    using namespace BilderWerte;
    CBGraustufen->setChecked(FGraustufen);
    GBAnteile->setEnabled(!FGraustufen);
    TBRot->setValue(ReglerAusAnteil(FRot));
    TBGruen->setValue(ReglerAusAnteil(FGruen));
    TBBlau->setValue(ReglerAusAnteil(FBlau));
    TBHelligkeit->setValue(ReglerAusAnteil(FHelligkeit));
    TBKontrast->setValue(ReglerAusAnteil(FKontrast));
    TBSaettigung->setValue(ReglerAusSaettigung(FSaettigung));
    const bool effektBekannt = FBildEffekt >= beKein && FBildEffekt <= beSolarize;
    CBEffekt->setCurrentIndex(effektBekannt ? FBildEffekt : beKein);
    IIStaerke->SetValue(std::clamp(FEffektStaerke, 0, 100));
    IIStaerke->setEnabled(FBildEffekt != beKein && FBildEffekt != beEmboss);

    PCQuelle->setCurrentWidget(FQuelle == bqOBG ? TSGalerie : TSDatei);
    GBKeinBild->setEnabled(FQuelle == bqDatei && !FInLayout);
    CBInLayout->setChecked(FInLayout);
    ZeigeName();

    RBFuellung->setChecked(Bild.FFuellung);
    RBKeineFuellung->setChecked(!Bild.FFuellung);
    CBFuellFarbe->SetInnerColor(Bild.FFuellFarbe);
    if (QAbstractButton *knopf = FormatGruppe->button(Bild.FPicSize))
        knopf->setChecked(true);
    else if (QAbstractButton *optimal = FormatGruppe->button(ppMaxSize))
        optimal->setChecked(true);
    RBRahmen->setChecked(Bild.FRahmen);
    RBKeinRahmen->setChecked(!Bild.FRahmen);
    FIRahmenDicke->SetValue(std::clamp(MMAusRahmenDicke(Bild.FRahmenDicke), 0.0, 30.0));
    CBRahmenFarbe->SetInnerColor(Bild.FRahmenFarbe);
    (void)Feld;

    RBKomplett->setChecked(Bild.FPicFull);
    RBBereich->setChecked(!Bild.FPicFull);
    const TBildTeil gespeichert {Bild.FPicPart[0], Bild.FPicPart[1], Bild.FPicPart[2],
                                 Bild.FPicPart[3]};
    FBmpRect = gespeichert.Empty() ? TBildTeil {0, 0, FBmpWidth, FBmpHeight} : gespeichert;

    FTransparent = Bild.FTransparent;
    FTransAuto = Bild.FTransAuto;
    FTransColor = Bild.FTransColor;
    FTransSchwelle = std::clamp(Bild.FTransSchwelle, 0, 255);
    FDeckungsgrad = std::clamp(Bild.FDeckungsgrad, 0, 255);
    CBTransparent->setChecked(FTransparent);
    PnTransparent->setEnabled(FTransparent);
    RBTransAuto->setChecked(FTransAuto);
    RBTransFest->setChecked(!FTransAuto);
    CBTransFarbe->SetInnerColor(GPColorToColor(FTransColor));
    TBSchwelle->setValue(FTransSchwelle);
    IISchwelle->SetValue(FTransSchwelle);
    TBDeckung->setValue(ProzentAusDeckung(FDeckungsgrad));
    IIDeckung->SetValue(ProzentAusDeckung(FDeckungsgrad));
    BtnPipette->setChecked(false);
    UpdateEnabled();
}

void TDlgBilder::Uebernehmen(TBild &Bild)
{
    using namespace BilderWerte;
    const int32_t alteQuelle = Bild.FQuelle;
    const bool galerie = PCQuelle->currentWidget() == TSGalerie;
    Bild.FQuelle = galerie ? bqOBG : bqDatei;
    if (galerie) {
        Bild.FPfad = FThema;
        Bild.FDatei = FBildName;
        FBmpInMemory = true;
    } else {
        Bild.FPfad = FPfad;
        Bild.FDatei = FDatei;
    }
    Bild.FInLayout = FInLayout || CBInLayout->isChecked();
    Bild.FGraustufen = CBGraustufen->isChecked();
    Bild.FAnteilRot = AnteilAusRegler(TBRot->value());
    Bild.FAnteilGruen = AnteilAusRegler(TBGruen->value());
    Bild.FAnteilBlau = AnteilAusRegler(TBBlau->value());
    Bild.FHelligkeit = AnteilAusRegler(TBHelligkeit->value());
    Bild.FKontrast = AnteilAusRegler(TBKontrast->value());
    Bild.FSaettigung = SaettigungAusRegler(TBSaettigung->value());
    Bild.FBildEffekt = CBEffekt->currentIndex();
    Bild.FEffektStaerke = std::clamp(IIStaerke->Value(), 0, 100);
    Bild.FPicSize = std::max(0, FormatGruppe->checkedId());
    Bild.FRahmen = RBRahmen->isChecked();
    Bild.FRahmenDicke = RahmenDickeAusMM(FIRahmenDicke->Value());
    Bild.FRahmenFarbe = CBRahmenFarbe->InnerColor();
    Bild.FFuellung = RBFuellung->isChecked();
    Bild.FFuellFarbe = CBFuellFarbe->InnerColor();
    Bild.FPicFull = RBKomplett->isChecked();
    const TBildTeil teil = NormalisiereTeil(FBmpRect);
    Bild.FPicPart[0] = teil.Left;
    Bild.FPicPart[1] = teil.Top;
    Bild.FPicPart[2] = teil.Right;
    Bild.FPicPart[3] = teil.Bottom;
    Bild.FTransparent = CBTransparent->isChecked();
    Bild.FTransAuto = RBTransAuto->isChecked();
    Bild.FTransColor = FTransColor;
    Bild.FTransSchwelle = TBSchwelle->value();
    Bild.FDeckungsgrad = DeckungAusProzent(TBDeckung->value());

    if (galerie && FOBGStream) {
        Bild.LoadBitmap(FOBGStream.get());
    } else if (FBmpInMemory && FOrgBitmap) {
        Bild.LoadBitmap(FOrgBitmap.get());
    } else if (FMustLoad || alteQuelle != Bild.FQuelle) {
        Bild.LoadBitmap(false);
    } else if (!Bild.PicOwner()) {
        if (Bild.UpdateImage())
            Bild.CreateOutBitmap();
    } else {
        Bild.CreateOutBitmap();
    }
    // Loading keeps the adjustments; the pool's adjusted copy follows them.
    if (galerie || FBmpInMemory || FMustLoad || alteQuelle != Bild.FQuelle) {
        if (Bild.UpdateImage())
            Bild.CreateOutBitmap();
    }
    if (FNewImage)
        Bild.ImageChanged();
    SetLayoutGeaendert(true);
}

// ----- choosing a picture -----

void TDlgBilder::LadeDatei()
{
    QString start = FInitialDir;
    if (!FDatei.isEmpty() && FBmpInMemory == false)
        start = (FPfad.isEmpty() ? BilderOrdner() : FPfad) + FDatei;
    QString gewaehlt;
    if (OnOpenFileHook) {
        gewaehlt = OnOpenFileHook(start);
    } else {
        QFileDialog dialog(this, QStringLiteral("Bild-Datei auswählen:"));
        dialog.setObjectName(QStringLiteral("ODBild"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(DateiFilterAus(QString::fromUtf8(OeffnenFilter)).Namen);
        const QFileInfo info(start);
        if (info.isFile()) {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        } else {
            dialog.setDirectory(start);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            gewaehlt = dialog.selectedFiles().constFirst();
    }
    if (gewaehlt.isEmpty() || !QFileInfo(gewaehlt).isFile())
        return;
    NimmDatei(QFileInfo(gewaehlt));
}

// A chosen or copied file becomes the picture: its folder the next starting folder, stored empty
// when it is the standard pictures folder. A file that cannot be taken is named with its reason,
// and the dialog keeps the picture it shows.
void TDlgBilder::NimmDatei(const QFileInfo &info)
{
    TBildFehler fehler;
    std::unique_ptr<TGPBitmap> bild = DekodiereDatei(info.absoluteFilePath(), fehler);
    if (!bild) {
        ZeigeBildFehler(this, {{info.absoluteFilePath(), fehler}},
                        FOrgBitmap ? QStringLiteral("Das bisherige Bild bleibt erhalten.")
                                   : QString());
        return;
    }
    FDatei = info.fileName();
    FPfad = info.absolutePath() + QLatin1Char('/');
    FInitialDir = FPfad;
    if (IstBilderOrdner(FPfad))
        FPfad.clear();
    {
        // The picture is decoded already: the tab's change loads nothing.
        const QSignalBlocker sperre(PCQuelle);
        PCQuelle->setCurrentWidget(TSDatei);
    }
    FBmpInMemory = false;
    FNewImage = true;
    NimmQuellBild(std::move(bild));
    ZeigeName();
}

bool TDlgBilder::LoadFromSource()
{
    std::unique_ptr<TGPBitmap> bild;
    TBildFehler fehler;
    QString name;
    if (PCQuelle->currentWidget() == TSGalerie) {
        if (FOBGStream && FOBGStream->Size() > 0) {
            name = FBildName;
            bild = DekodiereDaten(FOBGStream->Bytes(), fehler);
        }
    } else if (!FDatei.isEmpty()) {
        name = (FPfad.isEmpty() ? BilderOrdner() : FPfad) + FDatei;
        bild = DekodiereDatei(name, fehler);
    }
    const bool ok = NimmQuellBild(std::move(bild));
    if (!ok && !name.isEmpty()) {
        FKeinBildGrund = BildFehlerGrund(fehler);
        UpdateViews();
        ZeigeBildFehler(this, {{name, fehler}});
    }
    return ok;
}

bool TDlgBilder::NimmQuellBild(std::unique_ptr<TGPBitmap> Bild)
{
    FOrgBitmap = std::move(Bild);
    FVorschauQuelle.reset();
    FKeinBildGrund.clear();
    FInLayout = true;
    CBInLayout->setChecked(true);
    GBKeinBild->setEnabled(false);
    FBmpWidth = FOrgBitmap ? int32_t(FOrgBitmap->GetWidth()) : 0;
    FBmpHeight = FOrgBitmap ? int32_t(FOrgBitmap->GetHeight()) : 0;
    const bool ok = FOrgBitmap != nullptr;
    if (ok) {
        FBmpRect = {0, 0, FBmpWidth, FBmpHeight};
        FMustLoad = true;
    } else {
        FBmpRect = {};
    }
    if (FUpdate)
        UpdatePreview();
    SizeOrgView();
    SizeTransView();
    UpdateViews();
    return ok;
}

void TDlgBilder::SetzeNeuesBild(const QImage &Bild, const QString &Name)
{
    if (Bild.isNull())
        return;
    FOrgBitmap = std::make_unique<TGPBitmap>(Bild);
    FVorschauQuelle.reset();
    FKeinBildGrund.clear();
    FBmpWidth = int32_t(FOrgBitmap->GetWidth());
    FBmpHeight = int32_t(FOrgBitmap->GetHeight());
    FDatei = Name;
    FPfad.clear();
    FNewImage = true;
    FBmpInMemory = true;
    PCQuelle->setCurrentWidget(TSDatei);
    ZeigeName();
    NewPicture();
}

void TDlgBilder::EinfuegenClick()
{
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    if (daten && daten->hasImage()) {
        const QImage bild = qvariant_cast<QImage>(daten->imageData());
        if (!bild.isNull()) {
            SetzeNeuesBild(bild, QString::fromUtf8(BildAusZwischenablage));
            return;
        }
    }
    QStringList dateien;
    if (!ExtClipboard().GetGraphicFiles(dateien) || dateien.isEmpty())
        return;
    // Only files on this machine are taken.
    const QFileInfo info(dateien.constFirst());
    if (info.isFile())
        NimmDatei(info);
}

void TDlgBilder::GalerieClick()
{
    QString thema = FThema;
    QString name = FBildName;
    if (!SelectGalleryPicture(FOBGStream, thema, name))
        return;
    FThema = thema;
    FBildName = name;
    FNewImage = true;
    ZeigeName();
    LoadFromSource();
}

void TDlgBilder::SpeichernClick()
{
    if (!FOrgBitmap)
        return;
    int32_t kompression = 25;
    if (!SaveDialog->Execute(kompression))
        return;
    const QString name = SaveDialog->FileName();
    const QString endung = QFileInfo(name).suffix().toLower();
    const QImage bild = FOrgBitmap->ToQImage();
    // The slider's position is the compression: 1 gives the best quality.
    const int qualitaet = endung == QStringLiteral("jpg") || endung == QStringLiteral("jpeg")
        ? std::clamp(101 - kompression, 1, 100)
        : -1;
    // Into memory first: an older file of the name is replaced only by a whole picture.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, endung.toLatin1());
    schreiber.setQuality(qualitaet);
    QString grund;
    if (!schreiber.write(bild))
        grund = schreiber.errorString();
    else if (!SaveFileChecked(name, puffer.data(), &grund) && grund.isEmpty())
        grund = QStringLiteral("Die Datei kann nicht geschrieben werden.");
    if (!grund.isEmpty()) {
        TExtDialog fehler(this);
        fehler.Title = QStringLiteral("Fehler beim Speichern!");
        fehler.DialogType = mtError;
        fehler.Info = {QStringLiteral("Das Bild konnte nicht gespeichert werden:"),
                       QStringLiteral("%s"), QStringLiteral("Grund: %s")};
        fehler.ExecuteParams({QDir::toNativeSeparators(name), grund});
    }
}

void TDlgBilder::NewPicture()
{
    FBmpRect = {0, 0, FBmpWidth, FBmpHeight};
    RBKomplett->setChecked(true);
    PCBild->setCurrentWidget(TSOriginal);
    if (FUpdate)
        UpdatePreview();
    SizeOrgView();
    SizeTransView();
    UpdateViews();
}

void TDlgBilder::ZeigeName()
{
    if (FQuelle == bqOBG || PCQuelle->currentWidget() == TSGalerie) {
        const QString text = FThema.isEmpty() && FBildName.isEmpty()
            ? QString()
            : FThema + QStringLiteral(": ") + FBildName;
        LbGalerie->setText(text);
    }
    LbDatei->setText(FPfad + FDatei);
    BtnSpeichern->setEnabled(FBmpInMemory && FOrgBitmap);
}

// ----- the scanner -----

void TDlgBilder::BaueScannerMenu()
{
    PMScanner->clear();
    TTwain32 *scanner = Twain32();
    const bool da = scanner && scanner->Exists() && scanner->ScannerIndex() >= 0;
    BtnScanner->setEnabled(da);
    if (!da) {
        BtnScanner->setToolTip(QString());
        return;
    }
    const QStringList namen = scanner->Scanners();
    auto *gruppe = new QActionGroup(PMScanner);
    for (int32_t i = 0; i < int32_t(namen.size()); ++i) {
        QAction *eintrag = PMScanner->addAction(QStringLiteral("Quelle: ") + namen[i]);
        eintrag->setObjectName(QStringLiteral("MIQuelle%1").arg(i));
        eintrag->setCheckable(true);
        eintrag->setChecked(i == scanner->ScannerIndex());
        gruppe->addAction(eintrag);
        connect(eintrag, &QAction::triggered, this, [this, i, name = namen[i]] {
            if (TTwain32 *s = Twain32())
                s->SetScannerIndex(i);
            BtnScanner->setToolTip(QStringLiteral("Einscannen von\n") + name);
        });
    }
    BtnScanner->setToolTip(QStringLiteral("Einscannen von\n") + namen.value(scanner->ScannerIndex()));
    // While the dialog is open a picture that arrives is the dialog's.
    scanner->OnTransferAbort = [] {};
    scanner->OnTransferReady = [this] {
        if (FScannerBild.isNull())
            return;
        SetzeNeuesBild(FScannerBild, QString::fromUtf8(ScannerName));
    };
}

void TDlgBilder::ScannerClick()
{
    TTwain32 *scanner = Twain32();
    if (!scanner)
        return;
    // The picture arrives here; the scanner's transfer-ready event shows it.
    FScannerBild = QImage();
    try {
        scanner->Import(FScannerBild);
    } catch (const ETwainError &Fehler) {
        TExtDialog meldung(this);
        meldung.Title = QStringLiteral("Scanner-Fehler!");
        meldung.DialogType = mtError;
        meldung.Info = Fehler.Message().split(QLatin1Char('\r'));
        meldung.Execute();
    }
    FScannerBild = QImage();
}

void TDlgBilder::ScannerEreignisseLoesen()
{
    if (TTwain32 *scanner = Twain32()) {
        scanner->OnTransferAbort = nullptr;
        scanner->OnTransferReady = nullptr;
    }
}

// ----- the clipboard -----

void TDlgBilder::ClipboardChanged()
{
    if (isVisible())
        BtnEinfuegen->setEnabled(ExtClipboard().HasGraphic());
}

// ----- adjustments -----

void TDlgBilder::ReglerGeaendert()
{
    if (FSetzt)
        return;
    FGraustufen = CBGraustufen->isChecked();
    FRot = BilderWerte::AnteilAusRegler(TBRot->value());
    FGruen = BilderWerte::AnteilAusRegler(TBGruen->value());
    FBlau = BilderWerte::AnteilAusRegler(TBBlau->value());
    FHelligkeit = BilderWerte::AnteilAusRegler(TBHelligkeit->value());
    FKontrast = BilderWerte::AnteilAusRegler(TBKontrast->value());
    FSaettigung = BilderWerte::SaettigungAusRegler(TBSaettigung->value());
    if (FUpdate)
        UpdatePreview();
    UpdateViews();
}

void TDlgBilder::OriginalwerteClick()
{
    FSetzt = true;
    CBGraustufen->setChecked(false);
    GBAnteile->setEnabled(true);
    for (QSlider *regler : {TBRot, TBGruen, TBBlau, TBHelligkeit, TBKontrast, TBSaettigung})
        regler->setValue(0);
    FSetzt = false;
    ReglerGeaendert();
}

void TDlgBilder::TransparentClick()
{
    if (FSetzt)
        return;
    FTransparent = CBTransparent->isChecked();
    PnTransparent->setEnabled(FTransparent);
    // A key colour on a picture that fills the whole area would leave holes in the field.
    if (FTransparent && FormatGruppe->checkedId() == ppFullSize)
        if (QAbstractButton *optimal = FormatGruppe->button(ppMaxSize))
            optimal->setChecked(true);
    UpdateViews();
}

void TDlgBilder::UpdateEnabled()
{
    PnRahmen->setEnabled(RBRahmen->isChecked());
    CBRahmenFarbe->SetEnabled(RBRahmen->isChecked());
    CBFuellFarbe->SetEnabled(RBFuellung->isChecked());
}

// ----- the preview -----

void TDlgBilder::UpdatePreview()
{
    FOutBitmap.reset();
    if (!FOrgBitmap)
        return;
    const bool ganz = RBKomplett->isChecked();
    const TBildTeil teil = ganz ? TBildTeil {0, 0, FBmpWidth, FBmpHeight}
                                : NormalisiereTeil(FBmpRect);
    const QRect quelle = QRect(teil.Left, teil.Top, teil.Right - teil.Left, teil.Bottom - teil.Top)
                             .intersected(QRect(0, 0, FBmpWidth, FBmpHeight));
    if (quelle.isEmpty())
        return;
    // The copy the adjustments work on has the preview's size (never more than the picture's),
    // so that a slider on a large photograph answers at once.
    QSize ziel = quelle.size().scaled(VorschauBreite, VorschauHoehe, Qt::KeepAspectRatio);
    if (ziel.width() > quelle.width() || ziel.height() > quelle.height())
        ziel = quelle.size();
    ziel = ziel.expandedTo(QSize(1, 1));
    if (!FVorschauQuelle || FVorschauGroesse != ziel
        || !(FVorschauTeil == TBildTeil {quelle.left(), quelle.top(), quelle.right() + 1,
                                         quelle.bottom() + 1})) {
        // Drawn rather than converted, so that the picture's alpha channel stays.
        auto klein = std::make_unique<TGPBitmap>(ziel.width(), ziel.height(), PixelFormat32bppARGB);
        {
            TGPGraphics g(klein.get());
            g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
            g.DrawImage(FOrgBitmap.get(), TGPRect {0, 0, ziel.width(), ziel.height()},
                        quelle.x(), quelle.y(), quelle.width(), quelle.height(), UnitPixel);
        }
        FVorschauQuelle = std::move(klein);
        FVorschauGroesse = ziel;
        FVorschauTeil = {quelle.left(), quelle.top(), quelle.right() + 1, quelle.bottom() + 1};
    }
    FColorMatrix->Reset();
    FColorMatrix->GrayScale(FGraustufen);
    if (!FGraustufen)
        FColorMatrix->SetColors(float(std::clamp(FRot, -255, 255)) / 255,
                                float(std::clamp(FGruen, -255, 255)) / 255,
                                float(std::clamp(FBlau, -255, 255)) / 255);
    FColorMatrix->Brightness(float(std::clamp(FHelligkeit, -256, 256)) / 255);
    FColorMatrix->Saturation(float(std::clamp(FSaettigung, 0, 512)) / 255);
    FOutBitmap = FColorMatrix->CreateBitmap(FVorschauQuelle.get(), PixelFormat32bppARGB);
    if (!FOutBitmap)
        return;
    const int32_t kontrast = std::clamp(FKontrast, -256, 256);
    if (kontrast != 0)
        ContrastBitmap(FOutBitmap.get(), kontrast);
    QWidget *seite = PCBild->currentWidget();
    const bool effektZeigen = seite == TSVorschau || seite == TSTransparent || seite == TSEffekte;
    if (effektZeigen && FBildEffekt > beKein && FBildEffekt <= beSolarize)
        ApplyBildEffektSkaliert(FOutBitmap.get(),
                                TBildEffekt(FBildEffekt),
                                std::clamp(FEffektStaerke, 0, 100),
                                double(ziel.width()) / quelle.width());
    if (FDeckungsgrad < 255)
        FadeBitmap(FOutBitmap.get(), uint8_t(std::clamp(FDeckungsgrad, 0, 255)));
}

bool TDlgBilder::TransAttributes(TGPImageAttributes &Attributes) const
{
    if (!CBTransparent->isChecked() || BtnPipette->isChecked() || !FOutBitmap)
        return false;
    ARGB key = FTransColor;
    if (RBTransAuto->isChecked())
        FOutBitmap->GetPixel(0, int32_t(FOutBitmap->GetHeight()) - 1, key);
    ARGB unten = 0;
    ARGB oben = 0;
    TransColorRange(key, TBSchwelle->value(), unten, oben);
    Attributes.SetColorKey(unten, oben);
    return true;
}

void TDlgBilder::UpdateViews()
{
    UpdatePicFrame();
    PBVorschau->update();
    PBOriginal->update();
    PBTransparent->update();
}

void TDlgBilder::SizeOrgView()
{
    const QSize innen = SBOriginal->viewport()->size() - QSize(6, 6);
    PBOriginal->resize(innen.expandedTo(QSize(1, 1)) * FOrgZoom);
    UpdateViews();
}

void TDlgBilder::SizeTransView()
{
    const QSize bild = FOutBitmap
        ? QSize(int(FOutBitmap->GetWidth()), int(FOutBitmap->GetHeight()))
        : QSize(VorschauBreite, VorschauHoehe);
    PBTransparent->resize(bild * FTransZoom + QSize(4, 4));
    UpdateViews();
}

void TDlgBilder::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    if (SBOriginal)
        SizeOrgView();
}

void TDlgBilder::UpdatePicFrame()
{
    FPicRect = {};
    FPicFrame = {};
    FFaktorX = 1.0;
    FFaktorY = 1.0;
    if (!FOrgBitmap || FBmpWidth <= 0 || FBmpHeight <= 0)
        return;
    TGPRect ziel;
    FitGPRect(TGPRect {0, 0, FBmpWidth, FBmpHeight},
              TGPRect {0, 0, PBOriginal->width(), PBOriginal->height()},
              ziel);
    FPicRect = QRect(ziel.X, ziel.Y, ziel.Width, ziel.Height);
    if (ziel.Width <= 0 || ziel.Height <= 0)
        return;
    FFaktorX = double(FBmpWidth) / ziel.Width;
    FFaktorY = double(FBmpHeight) / ziel.Height;
    const TBildTeil t = NormalisiereTeil(FBmpRect);
    const int32_t l = ziel.X + RoundInt(t.Left / FFaktorX);
    const int32_t o = ziel.Y + RoundInt(t.Top / FFaktorY);
    const int32_t r = ziel.X + RoundInt(t.Right / FFaktorX);
    const int32_t u = ziel.Y + RoundInt(t.Bottom / FFaktorY);
    FPicFrame = QRect(l, o, r - l, u - o);
}

QPoint TDlgBilder::BildPunkt(const QPoint &Punkt) const
{
    if (FPicRect.width() <= 0 || FPicRect.height() <= 0)
        return {};
    return {RoundInt(double(Punkt.x() - FPicRect.x()) * FBmpWidth / FPicRect.width()),
            RoundInt(double(Punkt.y() - FPicRect.y()) * FBmpHeight / FPicRect.height())};
}

// ----- painting -----

void TDlgBilder::PaintVorschau()
{
    QPainter maler(PBVorschau);
    TGPImageAttributes attribute;
    const bool mitSchluessel = TransAttributes(attribute);
    PaintBoxPicture(maler, PBVorschau->size(), FOutBitmap.get(), Hintergrund(PBVorschau),
                    mitSchluessel ? &attribute : nullptr, FKeinBildGrund);
}

void TDlgBilder::PaintOriginal()
{
    QImage bild(PBOriginal->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter maler(&bild);
        PaintBoxPicture(maler, bild.size(), FOrgBitmap.get(), Hintergrund(PBOriginal), nullptr,
                        FKeinBildGrund);
    }
    if (FOrgBitmap && RBBereich->isChecked() && !FPicFrame.isNull()) {
        // The outline inverts what lies under it, so it shows on light and dark pictures.
        QPainter maler(&bild);
        maler.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen stift(QColor(255, 0, 0));
        stift.setWidth(3);
        stift.setJoinStyle(Qt::MiterJoin);
        maler.setPen(stift);
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(FPicFrame);
    }
    QPainter(PBOriginal).drawImage(0, 0, bild);
}

void TDlgBilder::PaintTransparent()
{
    QPainter maler(PBTransparent);
    TGPImageAttributes attribute;
    const bool mitSchluessel = TransAttributes(attribute);
    const TPaintBoxErgebnis ergebnis = PaintBoxPicture(
        maler, PBTransparent->size(), FOutBitmap.get(), Hintergrund(PBTransparent),
        mitSchluessel ? &attribute : nullptr, FKeinBildGrund);
    FTransRect = QRect(ergebnis.Rect.X, ergebnis.Rect.Y, ergebnis.Rect.Width, ergebnis.Rect.Height);
}

// ----- the mouse -----

void TDlgBilder::OriginalMaus(QEvent *Event)
{
    if (!FOrgBitmap || FPicRect.isEmpty())
        return;
    if (Event->type() == QEvent::Leave) {
        FZiehtNeu = false;
        FZiehtLinks = false;
        PBOriginal->releaseMouse();
        return;
    }
    auto *maus = static_cast<QMouseEvent *>(Event);
    const QPoint punkt = maus->position().toPoint();
    const QPoint bildPunkt = BildPunkt(punkt);
    FMouseX = bildPunkt.x();
    FMouseY = bildPunkt.y();
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (maus->button() == Qt::RightButton) {
            FZiehtNeu = true;
            // A part begun beside the picture starts on its nearest allowed pixel.
            const int32_t x = std::clamp(bildPunkt.x(), 1, FBmpWidth + Ueberstand);
            const int32_t y = std::clamp(bildPunkt.y(), 1, FBmpHeight + Ueberstand);
            FBmpRect = {x, y, x, y};
            RBBereich->setChecked(true);
            PBOriginal->setCursor(Qt::CrossCursor);
        } else if (maus->button() == Qt::LeftButton) {
            FHitArea = TrefferBereich(FPicFrame, punkt);
            FZiehtLinks = FHitArea != haKeine;
            FStartTeil = NormalisiereTeil(FBmpRect);
            FStartPunkt = bildPunkt;
        }
        UpdateViews();
        break;
    case QEvent::MouseMove:
        if (FZiehtNeu) {
            FBmpRect.Right = std::clamp(bildPunkt.x(), 1, FBmpWidth + Ueberstand);
            FBmpRect.Bottom = std::clamp(bildPunkt.y(), 1, FBmpHeight + Ueberstand);
            UpdateViews();
        } else if (FZiehtLinks) {
            FBmpRect = VerschiebeTeil(FStartTeil, FHitArea, bildPunkt.x() - FStartPunkt.x(),
                                      bildPunkt.y() - FStartPunkt.y(), FBmpWidth, FBmpHeight);
            UpdateViews();
        } else {
            switch (TrefferBereich(FPicFrame, punkt)) {
            case haLinksOben:
            case haRechtsUnten:
                PBOriginal->setCursor(Qt::SizeFDiagCursor);
                break;
            case haRechtsOben:
            case haLinksUnten:
                PBOriginal->setCursor(Qt::SizeBDiagCursor);
                break;
            case haOben:
            case haUnten:
                PBOriginal->setCursor(Qt::SizeVerCursor);
                break;
            case haLinks:
            case haRechts:
                PBOriginal->setCursor(Qt::SizeHorCursor);
                break;
            case haInnen:
                PBOriginal->setCursor(Qt::SizeAllCursor);
                break;
            case haKeine:
                PBOriginal->setCursor(Qt::ArrowCursor);
                break;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (FZiehtNeu || FZiehtLinks) {
            FBmpRect = NormalisiereTeil(FBmpRect);
            FZiehtNeu = false;
            FZiehtLinks = false;
            FHitArea = haKeine;
            PBOriginal->setCursor(Qt::ArrowCursor);
            if (FUpdate)
                UpdatePreview();
            UpdateViews();
        }
        break;
    default:
        break;
    }
}

void TDlgBilder::TransparentMaus(QEvent *Event)
{
    if (!BtnPipette->isChecked())
        return;
    if (Event->type() == QEvent::Leave) {
        FPipetteHatFarbe = false;
        CBTransFarbe->SetInnerColor(clOrvTransparent);
        return;
    }
    auto *maus = static_cast<QMouseEvent *>(Event);
    const QPoint punkt = maus->position().toPoint();
    if (Event->type() == QEvent::MouseMove) {
        FPipetteHatFarbe = false;
        if (FOutBitmap && FTransRect.contains(punkt) && FTransRect.width() > 0
            && FTransRect.height() > 0) {
            const int32_t x = (punkt.x() - FTransRect.x()) * int32_t(FOutBitmap->GetWidth())
                / FTransRect.width();
            const int32_t y = (punkt.y() - FTransRect.y()) * int32_t(FOutBitmap->GetHeight())
                / FTransRect.height();
            ARGB farbe = 0;
            if (FOutBitmap->GetPixel(x, y, farbe) == Ok) {
                FPipetteFarbe = farbe | 0xFF000000;
                FPipetteHatFarbe = true;
            }
        }
        FSetzt = true;
        CBTransFarbe->SetInnerColor(FPipetteHatFarbe ? GPColorToColor(FPipetteFarbe)
                                                     : clOrvTransparent);
        FSetzt = false;
    } else if (Event->type() == QEvent::MouseButtonRelease && maus->button() == Qt::LeftButton) {
        if (FPipetteHatFarbe)
            FTransColor = FPipetteFarbe;
        FSetzt = true;
        CBTransFarbe->SetInnerColor(GPColorToColor(FTransColor));
        RBTransFest->setChecked(true);
        FSetzt = false;
        FTransAuto = false;
        BtnPipette->setChecked(false);
    }
}

bool TDlgBilder::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type art = Event->type();
    if (art == QEvent::Resize && SBOriginal && Watched == SBOriginal->viewport()) {
        SizeOrgView();
        return false;
    }
    if (art == QEvent::Paint) {
        if (Watched == PBVorschau)
            PaintVorschau();
        else if (Watched == PBOriginal)
            PaintOriginal();
        else if (Watched == PBTransparent)
            PaintTransparent();
        else
            return QDialog::eventFilter(Watched, Event);
        return true;
    }
    const bool maus = art == QEvent::MouseButtonPress || art == QEvent::MouseMove
        || art == QEvent::MouseButtonRelease || art == QEvent::Leave;
    if (maus && Watched == PBOriginal) {
        OriginalMaus(Event);
        return art != QEvent::Leave;
    }
    if (maus && Watched == PBTransparent) {
        TransparentMaus(Event);
        return art != QEvent::Leave;
    }
    return QDialog::eventFilter(Watched, Event);
}

// ----- the program's instance -----

namespace {

QPointer<TDlgBilder> &Instanz()
{
    static QPointer<TDlgBilder> instanz;
    return instanz;
}

} // namespace

TDlgBilder *DlgBilder()
{
    QPointer<TDlgBilder> &instanz = Instanz();
    if (!instanz) {
        instanz = new TDlgBilder();
        static const bool angemeldet = [] {
            qAddPostRoutine(FreeDlgBilder);
            return true;
        }();
        (void)angemeldet;
    }
    return instanz;
}

void FreeDlgBilder()
{
    delete Instanz().data();
}

} // namespace opv

#include "fields/BilderGalerieDlg.h"

#include "base/Basics.h"
#include "base/MemoryStream.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyImageList.h"
#include "controls/PictureView.h"
#include "fields/BilderGalerie.h"
#include "fields/BilderGalerieVorschauDlg.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace opv {
namespace {

std::unique_ptr<TDlgBilderGalerie> &DlgSlot()
{
    static std::unique_ptr<TDlgBilderGalerie> dialog;
    return dialog;
}

constexpr QRgb FarbeGewaehlt = 0xFFFFE4E1;
constexpr QRgb FarbeNormal = 0xFFF8F8FF;
constexpr QRgb TextGewaehlt = 0xFFFF0000;
constexpr QRgb TextNormal = 0xFF808080;
constexpr int32_t TextHoehe = 20;
constexpr int32_t Rand = 3;

const QString AuswahlText = QStringLiteral("Aktuell ausgewählt:");

// The preview button's glyph: a magnifying glass, drawn here rather than taken from elsewhere.
QByteArray VorschauGlyphPng()
{
    QImage glyph(16, 16, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
        painter.setPen(QPen(QColor(40, 40, 40), 1.5));
        painter.setBrush(QColor(170, 210, 245));
        painter.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    glyph.save(&buffer, "PNG");
    return png;
}

TImgButton *NeuerKnopf(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new TImgButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetCaption(caption);
    return button;
}

} // namespace

TDlgBilderGalerie::TDlgBilderGalerie(QWidget *parent)
    : QDialog(parent)
    , MsgLoadError(std::make_unique<TExtDialog>(this))
    , MsgWrongVers(std::make_unique<TExtDialog>(this))
{
    setObjectName(QStringLiteral("DlgBilderGalerie"));
    setWindowTitle(QStringLiteral("Orvak's Bilder-Galerie:"));
    setProperty("HelpContext", 5002);

    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout();
    LBThemen = new QListWidget(this);
    LBThemen->setObjectName(QStringLiteral("LBThemen"));
    LBThemen->setFixedWidth(200);
    mitte->addWidget(LBThemen);
    PVBilder = new TPictureView(this);
    PVBilder->setObjectName(QStringLiteral("PVBilder"));
    PVBilder->SetPicFormat(pfRectangle);
    PVBilder->SetPictureWidth(170);
    PVBilder->SetPictureHeight(150);
    PVBilder->SetMultiSelect(false);
    PVBilder->SetCanDrag(false);
    PVBilder->setMinimumSize(3 * 182 + 30, 2 * 162 + 10);
    mitte->addWidget(PVBilder, 1);
    haupt->addLayout(mitte, 1);

    LblAuswahl = new QLabel(AuswahlText, this);
    LblAuswahl->setObjectName(QStringLiteral("LblAuswahl"));
    haupt->addWidget(LblAuswahl);

    auto *knoepfe = new QHBoxLayout();
    BtnVorschau = NeuerKnopf(this, "BtnVorschau", QStringLiteral("Vorschau"));
    FGlyphen = new TMyImageList(16, 16, this);
    {
        QBuffer png;
        png.setData(VorschauGlyphPng());
        png.open(QIODevice::ReadOnly);
        const int32_t index = FGlyphen->AddPngImage(&png);
        BtnVorschau->SetImages(false, FGlyphen, FGlyphen, index, index);
    }
    BtnLaden = NeuerKnopf(this, "BtnLaden", QStringLiteral("Laden"));
    BtnLaden->setDefault(true);
    BtnAbbrechen = new TImgButton(this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnAbbrechen->SetKind(bkCancel);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    knoepfe->addWidget(BtnHilfe);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnVorschau);
    knoepfe->addWidget(BtnLaden);
    knoepfe->addWidget(BtnAbbrechen);
    haupt->addLayout(knoepfe);

    MsgLoadError->Title = QStringLiteral("Fehler beim Download!");
    MsgLoadError->DialogType = mtError;
    MsgLoadError->Info = {QStringLiteral("Beim Download des Bildes kam es zu einem Fehler."),
                          QStringLiteral("Error-Code: %d"),
                          QString(),
                          QStringLiteral("Es wurde kein Bild geladen."),
                          QString(),
                          QStringLiteral("Versuchen Sie es ggf. später noch einmal.")};
    MsgWrongVers->Title = QStringLiteral("Falsche Dateiversion!");
    MsgWrongVers->DialogType = mtError;
    MsgWrongVers->Info
        = {QStringLiteral("Damit das ausgewählte Bild geladen werden kann,"),
           QStringLiteral("benötigen Sie eine aktuellere Version dieses Programms.")};

    FVorschauTimer = new QTimer(this);
    FVorschauTimer->setObjectName(QStringLiteral("VorschauTimer"));
    FVorschauTimer->setInterval(0);
    connect(FVorschauTimer, &QTimer::timeout, this, [this] { VorschauTick(); });

    if (TBilderInfos *infos = BilderInfos()) {
        QStringList zeilen;
        infos->FillStrings(zeilen);
        LBThemen->addItems(zeilen);
    }
    connect(LBThemen, &QListWidget::currentRowChanged, this,
            [this](int row) { ThemaGewaehlt(row); });
    PVBilder->OnPaintItem = [this](TPictureView *, QPainter &canvas, const TRect &outRect,
                                   void *item, bool selected) {
        PaintItem(canvas, outRect, item, selected);
    };
    PVBilder->OnSelectItem = [this](TPictureView *, int32_t, void *item) {
        BildGewaehlt(item);
    };
    PVBilder->OnDblClick = [this](TPictureView *, int32_t, void *item) {
        if (item)
            Laden();
    };
    BtnLaden->OnClick = [this](QObject *) {
        Laden();
    };
    BtnVorschau->OnClick = [this](QObject *) {
        Vorschau();
    };
    BtnVorschau->setEnabled(false);
    BtnLaden->setEnabled(false);
}

TDlgBilderGalerie::~TDlgBilderGalerie() = default;

bool TDlgBilderGalerie::Execute(std::unique_ptr<TMemoryStream> &BildStream,
                                QString &Thema,
                                QString &BildName)
{
    if (TBilderInfos *infos = BilderInfos(); infos && !Thema.isEmpty()) {
        if (TBilderThema *thema = infos->FindThema(Thema)) {
            for (int32_t i = 0; i < infos->Count(); ++i)
                if (infos->Thema(i) == thema)
                    LBThemen->setCurrentRow(i);
            if (TGalerieBildInfo *bild = thema->FindBild(BildName)) {
                PVBilder->SetSelectedItem(bild);
                PVBilder->MakeVisible(bild);
                BildGewaehlt(bild);
            }
        }
    }
    FBildBytes.clear();
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        if (!BildStream)
            BildStream = std::make_unique<TMemoryStream>();
        BildStream->SetBytes(FBildBytes);
        Thema = FThema ? FThema->Name() : QString();
        if (TGalerieBildInfo *bild = AktuellesBild())
            BildName = bild->Name();
    }
    FBildBytes.clear();
    return ok;
}

void TDlgBilderGalerie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FVorschauTimer->start();
}

void TDlgBilderGalerie::hideEvent(QHideEvent *event)
{
    FVorschauTimer->stop();
    QDialog::hideEvent(event);
}

void TDlgBilderGalerie::ThemaGewaehlt(int Row)
{
    TBilderInfos *infos = BilderInfos();
    if (!infos || Row < 0 || Row >= infos->Count() || Row == FThemaIndex)
        return;
    FThemaIndex = Row;
    ZeigeThema(infos->Thema(Row));
}

void TDlgBilderGalerie::ZeigeThema(TBilderThema *Thema)
{
    FThema = Thema;
    Thema->FillView(*PVBilder);
    LblAuswahl->setText(AuswahlText);
    BtnVorschau->setEnabled(false);
    BtnLaden->setEnabled(false);
    FNaechsteVorschau = 0;
    if (isVisible())
        FVorschauTimer->start();
}

void TDlgBilderGalerie::VorschauTick()
{
    if (!FThema || FNaechsteVorschau >= FThema->Count()) {
        FVorschauTimer->stop();
        return;
    }
    TGalerieBildInfo *bild = FThema->Bild(FNaechsteVorschau++);
    if (!bild->GeladenesJpgImage()) {
        bild->JpgImage();
        PVBilder->update();
    }
}

void TDlgBilderGalerie::PaintItem(QPainter &Canvas, const TRect &OutRect, void *Item, bool Selected)
{
    auto *bild = static_cast<TGalerieBildInfo *>(Item);
    QRect r = OutRect.ToQRect();
    Canvas.fillRect(r, QColor::fromRgba(Selected ? FarbeGewaehlt : FarbeNormal));
    r.adjust(Rand, Rand, -Rand, -Rand);
    const QRect textRect(r.left(), r.bottom() + 1 - TextHoehe, r.width(), TextHoehe);
    const QRect bildRect(r.left(), r.top(), r.width(), r.height() - TextHoehe);
    // Only a preview already fetched is drawn: painting never waits for the server.
    if (const QImage *vorschau = bild->GeladenesJpgImage(); vorschau && !vorschau->isNull()) {
        TGPRect ziel;
        FitGPRect(TGPRect {0, 0, vorschau->width(), vorschau->height()},
                  TGPRect {bildRect.x(), bildRect.y(), bildRect.width(), bildRect.height()}, ziel);
        Canvas.save();
        Canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        Canvas.drawImage(QRect(ziel.X, ziel.Y, ziel.Width, ziel.Height), *vorschau);
        Canvas.restore();
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    Canvas.save();
    Canvas.setFont(font);
    Canvas.setPen(QColor::fromRgba(Selected ? TextGewaehlt : TextNormal));
    Canvas.drawText(textRect, Qt::AlignCenter, bild->GetInfos());
    Canvas.restore();
}

TGalerieBildInfo *TDlgBilderGalerie::AktuellesBild() const
{
    return static_cast<TGalerieBildInfo *>(PVBilder->SelectedItem());
}

void TDlgBilderGalerie::BildGewaehlt(void *Item)
{
    auto *bild = static_cast<TGalerieBildInfo *>(Item);
    LblAuswahl->setText(bild ? AuswahlText + QLatin1Char(' ') + bild->GetInfos() : AuswahlText);
    BtnVorschau->setEnabled(bild != nullptr);
    BtnLaden->setEnabled(bild != nullptr);
}

void TDlgBilderGalerie::Laden()
{
    TGalerieBildInfo *bild = AktuellesBild();
    if (!bild)
        return;
    if (TMemoryStream *kept = bild->OgfStream()) {
        FBildBytes = kept->Bytes();
    } else {
        TMemoryStream stream;
        const TOgfErrorCode code = bild->LoadBitmap(stream);
        if (code != hecOK) {
            MeldeFehler(code);
            return;
        }
        FBildBytes = stream.Bytes();
    }
    accept();
}

void TDlgBilderGalerie::Vorschau()
{
    if (TGalerieBildInfo *bild = AktuellesBild()) {
        const TOgfErrorCode code = DlgBilderGalerieVorschau().Execute(*bild);
        if (code != hecOK)
            MeldeFehler(code);
    }
}

void TDlgBilderGalerie::MeldeFehler(TOgfErrorCode Code)
{
    if (Code == hecWrongVers)
        MsgWrongVers->Execute();
    else
        MsgLoadError->ExecuteParams({int64_t(Code)});
}

TDlgBilderGalerie &DlgBilderGalerie()
{
    if (!DlgSlot()) {
        DlgSlot() = std::make_unique<TDlgBilderGalerie>();
        // Windows must go before the application does, not with the program's static objects.
        static const bool registered = [] {
            qAddPostRoutine(FreeDlgBilderGalerie);
            return true;
        }();
        (void)registered;
    }
    return *DlgSlot();
}

void FreeDlgBilderGalerie()
{
    DlgSlot().reset();
}

} // namespace opv

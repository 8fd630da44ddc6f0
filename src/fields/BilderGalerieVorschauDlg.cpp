#include "fields/BilderGalerieVorschauDlg.h"

#include "base/Basics.h"
#include "base/MemoryStream.h"
#include "fields/BilderGalerie.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace opv {
namespace {

// Draws the window's picture scaled with its aspect into the whole box.
class TVorschauBox : public QWidget
{
public:
    TVorschauBox(const QImage &Bild, QWidget *parent)
        : QWidget(parent)
        , FBild(Bild)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (FBild.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const TRect ziel = AspectFitRect(QRectF(FBild.rect()), TRect::FromQRect(rect()));
        painter.drawImage(ziel.ToQRect(), FBild);
    }

private:
    const QImage &FBild;
};

} // namespace

TDlgBilderGalerieVorschau::TDlgBilderGalerieVorschau(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgBilderGalerieVorschau"));
    setWindowTitle(QStringLiteral("Orvak's Bilder-Galerie - Bildvorschau:"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PaintBox = new TVorschauBox(FBild, this);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    layout->addWidget(PaintBox);
}

TDlgBilderGalerieVorschau::~TDlgBilderGalerieVorschau() = default;

TOgfErrorCode TDlgBilderGalerieVorschau::Execute(TGalerieBildInfo &BildInfo)
{
    TMemoryStream *stream = nullptr;
    const TOgfErrorCode code = BildInfo.GetOgfStream(stream);
    if (code != hecOK)
        return code;
    QRect bildschirm(0, 0, 1024, 768);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        bildschirm = screen->availableGeometry();
    const TRect platz {0, 0, int32_t(bildschirm.width()) * 4 / 5,
                       int32_t(bildschirm.height()) * 4 / 5};

    TMemoryStream bytes(stream->Bytes());
    QImageReader reader(&bytes);
    const QSize groesse = reader.size();
    if (!groesse.isValid()
        || PictureFill(stream->Bytes(), reader.format(), groesse).BeyondItsBytes())
        return hecDecomprError;
    const TRect ziel = AspectFitRect(QRectF(QPointF(0, 0), QSizeF(groesse)), platz);
    // A large photo is decoded at the size it is shown, not at its own.
    if (ziel.Width() < groesse.width())
        reader.setScaledSize(QSize(ziel.Width(), ziel.Height()));
    FBild = reader.read();
    if (FBild.isNull())
        return hecDecomprError;
    resize(ziel.Width(), ziel.Height());
    move(bildschirm.center() - QPoint(ziel.Width() / 2, ziel.Height() / 2));
    exec();
    FBild = QImage();
    return hecOK;
}

namespace {

std::unique_ptr<TDlgBilderGalerieVorschau> &VorschauSlot()
{
    static std::unique_ptr<TDlgBilderGalerieVorschau> dialog;
    return dialog;
}

void FreeDlgBilderGalerieVorschau()
{
    VorschauSlot().reset();
}

} // namespace

void TDlgBilderGalerieVorschau::done(int Result)
{
    if (FBlendetAus)
        return;
    // The window fades out where the desktop animates its tooltips and windows can be blended.
    const bool blenden = isVisible() && QApplication::isEffectEnabled(Qt::UI_AnimateTooltip)
        && QGuiApplication::platformName() != QStringLiteral("offscreen");
    if (!blenden) {
        QDialog::done(Result);
        return;
    }
    FBlendetAus = true;
    auto *animation = new QPropertyAnimation(this, "windowOpacity", this);
    animation->setDuration(200);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, [this, Result] {
        FBlendetAus = false;
        QDialog::done(Result);
        setWindowOpacity(1.0);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

TDlgBilderGalerieVorschau &DlgBilderGalerieVorschau()
{
    if (!VorschauSlot()) {
        VorschauSlot() = std::make_unique<TDlgBilderGalerieVorschau>();
        // The window must go before the application does.
        qAddPostRoutine(FreeDlgBilderGalerieVorschau);
    }
    return *VorschauSlot();
}

} // namespace opv

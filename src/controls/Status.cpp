#include "controls/Status.h"

#include "base/Rounding.h"
#include "controls/OrvControls.h"
#include "controls/ProgressLine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace opv {

TFrmStatus *FrmStatus = nullptr;

TFrmStatus::TFrmStatus(QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmStatus"));
    setWindowTitle(QStringLiteral("Status ..."));
    // A thin border instead of a caption bar.
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(360, 64);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    PnStatus = new QFrame(this);
    PnStatus->setObjectName(QStringLiteral("PnStatus"));
    outer->addWidget(PnStatus);

    auto *inner = new QVBoxLayout(PnStatus);
    inner->setContentsMargins(8, 6, 8, 8);
    inner->setSpacing(6);
    TxtMsg = new TInfoLabel(PnStatus);
    TxtMsg->setObjectName(QStringLiteral("TxtMsg"));
    TxtMsg->setMinimumHeight(TxtMsg->fontMetrics().height() + 4);
    inner->addWidget(TxtMsg);
    MyProgressBar = new TExtProgressBar(PnStatus);
    MyProgressBar->setObjectName(QStringLiteral("MyProgressBar"));
    MyProgressBar->SetSmooth(true);
    MyProgressBar->setMinimumHeight(MyProgressBar->height());
    inner->addWidget(MyProgressBar);
}

TFrmStatus::~TFrmStatus()
{
    if (ActiveProgressBar == MyProgressBar)
        ActiveProgressBar = nullptr;
    if (FrmStatus == this)
        FrmStatus = nullptr;
}

void TFrmStatus::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TFrmStatus::ShowStatus(const QString &message, bool marquee)
{
    TxtMsg->SetCaption(message);
    ProcessMessages();
    show();
    ActiveProgressBar = MyProgressBar;
    InitProgress(0);
    if (marquee) {
        MyProgressBar->SetMarquee(true);
        MyProgressBar->SetAnimateMarquee(true);
        ProcessMessages();
    }
}

void TFrmStatus::ShowStatus(const QString &message, double maximum)
{
    TxtMsg->SetCaption(message);
    ProcessMessages();
    ActiveProgressBar = MyProgressBar;
    InitProgress(maximum);
    show();
}

void TFrmStatus::ChangeText(const QString &message)
{
    TxtMsg->SetCaption(message);
    ProcessMessages();
}

void TFrmStatus::InitProgress(double maximum)
{
    FMaxValue = maximum;
    FValue = 0;
    FProz = 0;
    MyProgressBar->SetPosition(0);
    MyProgressBar->SetMarquee(false);
}

void TFrmStatus::OneStep()
{
    FValue += 1;
    UpdateProgress();
}

void TFrmStatus::SetValue(double value)
{
    FValue = value < 0 ? 0 : value;
    UpdateProgress();
}

void TFrmStatus::UpdateProgress()
{
    if (!isVisible())
        return;
    if (FValue <= 0 || FMaxValue <= 0) {
        MyProgressBar->SetPosition(0);
        return;
    }
    const int32_t percent = static_cast<int32_t>(Round(FValue / FMaxValue * 100.0));
    if (percent == FProz)
        return;
    FProz = percent;
    MyProgressBar->SetPosition(percent);
    emit ProzentGeaendert(percent);
}

void TFrmStatus::Hide(bool noAnimation)
{
    MyProgressBar->SetText(QString());
    if (noAnimation)
        FAnimate = false;
    hide();
}

void TFrmStatus::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    FAnimate = QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
    // Platforms without window opacity show the window at once.
    if (FAnimate && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(200);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void TFrmStatus::hideEvent(QHideEvent *event)
{
    MyProgressBar->SetMarquee(false);
    MyProgressBar->SetPosition(0);
    if (ActiveProgressBar == MyProgressBar)
        ActiveProgressBar = nullptr;
    QFrame::hideEvent(event);
}

} // namespace opv

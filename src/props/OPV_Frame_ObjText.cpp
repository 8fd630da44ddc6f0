#include "props/OPV_Frame_ObjText.h"

#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldText.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace opv {

namespace {

std::function<void(int32_t)> &AktMonatHook()
{
    static std::function<void(int32_t)> hook;
    return hook;
}

} // namespace

void SetObjTextAktMonatHook(std::function<void(int32_t Monat)> Hook)
{
    AktMonatHook() = std::move(Hook);
}

void ObjTextZeigeMonat(int32_t Monat)
{
    if (AktMonatHook())
        AktMonatHook()(Monat);
    else
        CurrentDate().Month = Monat;
}

int32_t ObjTextShowIndex(int32_t AktMonat, int32_t MonOffset)
{
    const int64_t n = int64_t(AktMonat) - 1 + MonOffset;
    return int32_t(((n % 12) + 12) % 12);
}

int32_t ObjTextZeilenMonat(int32_t Zeile, int32_t MonOffset)
{
    const int64_t n = int64_t(Zeile) - MonOffset;
    return int32_t(((n % 12) + 12) % 12) + 1;
}

TFraObjText::TFraObjText(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjText"));
    TimerText = new QTimer(this);
    TimerText->setSingleShot(true);
    TimerText->setInterval(500);
}

TFraObjText::~TFraObjText() = default;

void TFraObjText::SetInfos(TFeldText *Feld,
                           TFraSchrift *FraSchrift,
                           TPreview *Preview,
                           TFraTextInfos *FraTextInfos)
{
    CommitText();
    FFeld = Feld;
    FFraSchrift = FraSchrift;
    FPreview = Preview;
    FFraTextInfos = FraTextInfos;
}

void TFraObjText::CommitText()
{
    if (TimerText->isActive()) {
        TimerText->stop();
        if (OnTextChanged)
            OnTextChanged(this);
    }
}

QSize TFraObjText::sizeHint() const
{
    return {420, 400};
}

bool TFraObjText::eventFilter(QObject *Watched, QEvent *Event)
{
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv

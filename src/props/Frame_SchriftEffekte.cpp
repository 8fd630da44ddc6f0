#include "props/Frame_SchriftEffekte.h"

namespace opv {

struct TFraSchriftEffekte::TFarbListe
{
};

TFraSchriftEffekte::TFraSchriftEffekte(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraSchriftEffekte"));
    FraTanzendeZeichen = new TFraTanzendeZeichen(this);
}

TFraSchriftEffekte::~TFraSchriftEffekte() = default;

void TFraSchriftEffekte::SetInfos(TSchriftInfo *Info)
{
    FInfo = Info;
    FraTanzendeZeichen->SetInfos(Info);
}

void TFraSchriftEffekte::ChangeEnabled(bool Value)
{
    FEnabled = Value;
}

void TFraSchriftEffekte::CommitPending()
{
    FraTanzendeZeichen->CommitPending();
}

void TFraSchriftEffekte::SetDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    FDlgFuellungExecute = std::move(Execute);
}

void TFraSchriftEffekte::SetStandardDlgFuellungExecute(TDlgFuellungExecute) {}

int32_t TFraSchriftEffekte::HelpContext() const
{
    return 45;
}

QSize TFraSchriftEffekte::sizeHint() const
{
    return {400, 330};
}

bool TFraSchriftEffekte::eventFilter(QObject *Watched, QEvent *Event)
{
    return QWidget::eventFilter(Watched, Event);
}

} // namespace opv

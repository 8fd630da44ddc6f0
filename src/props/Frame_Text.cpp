#include "props/Frame_Text.h"

#include <QEvent>

namespace opv {

TFraText::TFraText(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraText"));
}

TFraText::~TFraText() = default;

void TFraText::SetInfos(TFeldTextBasis *Feld,
                        TFraSchrift *FraSchrift,
                        const QString &,
                        TFraTextInfos *FraTextInfos)
{
    FOrgFeld = Feld;
    FFraSchrift = FraSchrift;
    FFraTextInfos = FraTextInfos;
}

void TFraText::CommitText() {}

QSize TFraText::sizeHint() const
{
    return {400, 150};
}

bool TFraText::eventFilter(QObject *Watched, QEvent *Event)
{
    return QWidget::eventFilter(Watched, Event);
}

void TFraText::Timer1Timer() {}

} // namespace opv

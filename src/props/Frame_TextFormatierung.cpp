#include "props/Frame_TextFormatierung.h"

#include <QEvent>

namespace opv {

TFraTextFormatierung::TFraTextFormatierung(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraTextFormatierung"));
}

TFraTextFormatierung::~TFraTextFormatierung() = default;

void TFraTextFormatierung::SetInfos(TTextInfo *Info)
{
    FInfo = Info;
}

void TFraTextFormatierung::UpdateTextRichtungen(const QString &) {}

QSize TFraTextFormatierung::sizeHint() const
{
    return {400, 330};
}

bool TFraTextFormatierung::eventFilter(QObject *Watched, QEvent *Event)
{
    return QWidget::eventFilter(Watched, Event);
}

void TFraTextFormatierung::UpdateControls() {}

} // namespace opv

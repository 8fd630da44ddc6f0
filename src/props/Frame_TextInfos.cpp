#include "props/Frame_TextInfos.h"

#include <QEvent>

namespace opv {

QString DisabledDirectionHint()
{
    return QStringLiteral("Option ist nur bei\neinzeiligem Text verfügbar!");
}

TFraTextInfos::TFraTextInfos(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraTextInfos"));
}

TFraTextInfos::~TFraTextInfos() = default;

void TFraTextInfos::SetInfos(TTextInfo *Info, TTextRichtungen)
{
    FInfo = Info;
}

void TFraTextInfos::TextChanged(const QString &Text)
{
    FText = Text;
}

void TFraTextInfos::FormChanged(TTextRichtungen) {}

void TFraTextInfos::ChangeEnabled(bool Enabled)
{
    setEnabled(Enabled);
}

QSize TFraTextInfos::sizeHint() const
{
    return {400, 460};
}

bool TFraTextInfos::eventFilter(QObject *Watched, QEvent *Event)
{
    return QWidget::eventFilter(Watched, Event);
}

void TFraTextInfos::UpdateControls() {}

} // namespace opv

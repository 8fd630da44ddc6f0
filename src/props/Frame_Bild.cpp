#include "props/Frame_Bild.h"

#include "fields/BilderDlg.h"

#include <QHideEvent>
#include <QTimer>

namespace opv {

bool StandardBildDlgExecute(TBild &Bild, bool IstFeld)
{
    return DlgBilder()->Execute(Bild, IstFeld);
}

const std::array<int32_t, 29> &VignettenFormen()
{
    static const std::array<int32_t, 29> formen = {2,  25, 3,  4,  26, 5,  27, 28, 29, 30,
                                                   6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                   16, 17, 18, 19, 20, 21, 22, 23, 24};
    return formen;
}

TFraBild::TFraBild(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraBild"));
}

TFraBild::~TFraBild() = default;

void TFraBild::SetInfos(TBild *BildInfo, bool IstFeld)
{
    FBildInfo = BildInfo;
    FIstFeld = IstFeld;
}

void TFraBild::CommitPending() { }

bool TFraBild::Pending() const
{
    return false;
}

QSize TFraBild::sizeHint() const
{
    return {400, 300};
}

void TFraBild::hideEvent(QHideEvent *Event)
{
    QWidget::hideEvent(Event);
}

} // namespace opv

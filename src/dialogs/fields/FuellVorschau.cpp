/*
 * Paints a fill on a plain child widget through an event filter and hands the same fill to the
 * registered editor. Both paths fetch it through Fill() when they need it, so only the getter and
 * the area pointer are stored. The button and a double click on the preview both end in Edit,
 * which repaints before it raises OnChanged.
 */
#include "dialogs/fields/FuellVorschau.h"

#include "controls/ImgButtons.h"
#include "props/Frame_Fuellung3.h"
#include "shapes/Fuellungen.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace opv {

TFuellVorschau::TFuellVorschau(QWidget *Parent, const QString &Suffix, const QString &PanelName)
    : TOrvPanel(Parent)
{
    setObjectName(PanelName.isEmpty() ? QStringLiteral("Pn%1").arg(Suffix) : PanelName);
    BevelOuter = bvNone;
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(2);
    PBVorschau = new QWidget(this);
    PBVorschau->setObjectName(QStringLiteral("PB%1").arg(Suffix));
    PBVorschau->setMinimumSize(40, 20);
    // The filter lets this class paint the preview and catch its double clicks without a widget
    // class of its own.
    PBVorschau->installEventFilter(this);
    BtnFuellung = new TImgSpeedBtn(this);
    BtnFuellung->setObjectName(QStringLiteral("Btn%1").arg(Suffix));
    BtnFuellung->SetKind(bkEdit);
    BtnFuellung->setToolTip(QStringLiteral("Füllung bearbeiten"));
    BtnFuellung->setFixedSize(30, 24);
    zeile->addWidget(PBVorschau, 1);
    zeile->addWidget(BtnFuellung);
    BtnFuellung->OnClick = [this](QObject *) {
        Edit();
    };
}

void TFuellVorschau::SetQuelle(std::function<TFillInfo *()> Quelle, TLayoutBereich *Bereich)
{
    FQuelle = std::move(Quelle);
    FBereich = Bereich;
    Aktualisieren();
}

void TFuellVorschau::Aktualisieren()
{
    PBVorschau->update();
}

bool TFuellVorschau::Edit()
{
    TFillInfo *fill = Fill();
    const TDlgFuellungExecute &editor = TFraFuellung3::StandardDlgFuellungExecute();
    // The checks run in this order so that neither a missing fill nor an empty editor function is
    // used. A cancelled editor ends here too, without repaint or OnChanged.
    if (!fill || !editor || !editor(*fill, FBereich))
        return false;
    Aktualisieren();
    if (OnChanged)
        OnChanged(this);
    return true;
}

bool TFuellVorschau::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBVorschau) {
        if (Event->type() == QEvent::Paint) {
            QPainter painter(PBVorschau);
            const QRect rect = PBVorschau->rect();
            painter.fillRect(rect, Qt::white);
            // A disabled row shows no fill: what it would switch on is not in use.
            if (TFillInfo *fill = Fill(); fill && PBVorschau->isEnabled())
                TFillInfo::FillPaintBox(fill, &painter, rect.adjusted(1, 1, -1, -1));
            painter.setPen(QColor(0x80, 0x80, 0x80));
            // A one-pixel outline reaches one pixel beyond the given width and height. For a 40 by
            // 20 preview the frame is drawn as 39 by 19 and stays visible on the right and at the
            // bottom; the fill above takes the 38 by 18 inside it.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            return true;
        }
        if (Event->type() == QEvent::MouseButtonDblClick && PBVorschau->isEnabled()
            && BtnFuellung->isEnabled()) {
            Edit();
            return true;
        }
    }
    return TOrvPanel::eventFilter(Watched, Event);
}

} // namespace opv

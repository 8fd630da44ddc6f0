/*
 * Lets the user view and change the fill and text colour of one cell kind. The widget holds a
 * pointer to a colour info it does not own, writes edits directly into it and reports them through
 * OnChanged. The fill swatch and the preview are plain widgets whose paint events are caught by
 * the event filter and drawn here. Whether each half is enabled is kept in the controls
 * themselves, and the painting reads it from there.
 */
#include "dialogs/editor/OPV_Frame_FS_ColorInfo.h"

#include "controls/ColorStuff.h"
#include "document/ColorScheme.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "props/FrameHelpers.h"
#include "props/Frame_Fuellung3.h"
#include "shapes/Fuellungen.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace opv {

namespace {

// Scale of the preview: its box of 56 by 40 pixels stands for an area of 140 by 100 units.
constexpr float VorschauFaktor = 0.4f;

} // namespace

TFraFS_ColorInfo::TFraFS_ColorInfo(QWidget *Parent)
    : QWidget(Parent)
{
    setFixedSize(168, 44);
    PnFSColorInfo = new QWidget(this);
    PnFSColorInfo->setObjectName(QStringLiteral("PnFSColorInfo"));
    PnFSColorInfo->setGeometry(0, 0, 168, 44);
    PBFuellung = new QWidget(PnFSColorInfo);
    PBFuellung->setObjectName(QStringLiteral("PBFuellung"));
    PBFuellung->setGeometry(2, 2, 40, 20);
    // The filter saves a widget class of its own for the swatch; it brings in both the painting
    // and the double click.
    PBFuellung->installEventFilter(this);
    BtnFuellung = new QPushButton(QStringLiteral("..."), PnFSColorInfo);
    BtnFuellung->setObjectName(QStringLiteral("BtnFuellung"));
    BtnFuellung->setToolTip(QStringLiteral("Füllung bearbeiten"));
    BtnFuellung->setGeometry(2, 23, 40, 19);
    PBColorInfo = new QWidget(PnFSColorInfo);
    PBColorInfo->setObjectName(QStringLiteral("PBColorInfo"));
    PBColorInfo->setGeometry(46, 2, 56, 40);
    PBColorInfo->installEventFilter(this);
    CBTextColor = new TOrvColorBox(PnFSColorInfo);
    CBTextColor->setObjectName(QStringLiteral("CBTextColor"));
    CBTextColor->setGeometry(106, 8, 60, 28);
    CBTextColor->OnBtnClick = AskFrameColor;
    // The colour goes into the info first, then the preview is redrawn, then the owner hears of
    // it. Without an info there is nothing to write to.
    CBTextColor->OnChanged = [this](QObject *) {
        if (!FColorInfo)
            return;
        FColorInfo->SetTextColor(CBTextColor->GPColor());
        PBColorInfo->update();
        Changed();
    };
    connect(BtnFuellung, &QPushButton::clicked, this, [this] { EditFill(); });
}

// The pointer is switched before the colour box is set, so a change reported by the box would
// reach the new info and not the previous one. With null the box keeps its last colour and the
// painting leaves out fill and text.
void TFraFS_ColorInfo::SetInfos(TSchemeColorInfo *ColorInfo)
{
    FColorInfo = ColorInfo;
    if (FColorInfo)
        CBTextColor->SetGPColor(FColorInfo->TextColor());
    PBFuellung->update();
    PBColorInfo->update();
}

// The button also needs a registered fill editor, otherwise it stays disabled. The owner is
// notified although no colour changed, so it must ignore the report while it is loading.
void TFraFS_ColorInfo::EnableFuellung(bool Enable)
{
    PBFuellung->setEnabled(Enable);
    BtnFuellung->setEnabled(Enable && bool(TFraFuellung3::StandardDlgFuellungExecute()));
    PBFuellung->update();
    PBColorInfo->update();
    Changed();
}

void TFraFS_ColorInfo::EnableTextColor(bool Enable)
{
    CBTextColor->SetEnabled(Enable);
    PBColorInfo->update();
    Changed();
}

bool TFraFS_ColorInfo::FuellungEnabled() const
{
    return PBFuellung->isEnabled();
}

bool TFraFS_ColorInfo::TextColorEnabled() const
{
    return CBTextColor->Enabled();
}

// Serves the button and the double click alike. If the editor returns false, nothing is redrawn or
// reported.
void TFraFS_ColorInfo::EditFill()
{
    const TDlgFuellungExecute &editor = TFraFuellung3::StandardDlgFuellungExecute();
    if (!FColorInfo || !editor || !PBFuellung->isEnabled())
        return;
    if (!editor(FColorInfo->FillInfo(), nullptr))
        return;
    PBFuellung->update();
    PBColorInfo->update();
    Changed();
}

void TFraFS_ColorInfo::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

// Returning true ends the handling of the event, so the widgets do not paint themselves as well.
// Only the two boxes are watched, so no other widget's painting is swallowed.
bool TFraFS_ColorInfo::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Paint) {
        if (Watched == PBFuellung)
            PaintFuellung();
        else if (Watched == PBColorInfo)
            PaintColorInfo();
        return true;
    }
    if (Event->type() == QEvent::MouseButtonDblClick && Watched == PBFuellung) {
        EditFill();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFraFS_ColorInfo::PaintFuellung()
{
    QPainter p(PBFuellung);
    // A disabled fill or a missing info shows as an empty box with a lighter frame.
    if (!PBFuellung->isEnabled() || !FColorInfo) {
        p.fillRect(PBFuellung->rect(), palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(PBFuellung->rect().adjusted(0, 0, -1, -1));
        return;
    }
    TFillInfo::FillPaintBox(&FColorInfo->FillInfo(), &p, PBFuellung->rect());
    p.setPen(palette().color(QPalette::Dark));
    // The outline of drawRect reaches one pixel past the given size, so 40 by 20 is cut to 39 by
    // 19 to keep the right and bottom edges inside.
    p.drawRect(PBFuellung->rect().adjusted(0, 0, -1, -1));
}

void TFraFS_ColorInfo::PaintColorInfo()
{
    QPainter p(PBColorInfo);
    const QRect client = PBColorInfo->rect();
    {
        // The block ends the scaled graphics before p is used directly again, as the text and
        // frame below are drawn in plain pixels.
        TMyGraphics graphics(&p, false, true);
        graphics.SetFaktor(VorschauFaktor);
        graphics.SetPageScale(VorschauFaktor);
        const TGPRectF rect {0, 0, float(client.width()) / VorschauFaktor,
                             float(client.height()) / VorschauFaktor};
        // The checker pattern lies underneath, so it shows through a transparent fill and stands
        // alone when the fill is off.
        graphics.FillRectangle(SharedCheckerBrush(), rect);
        if (FColorInfo && PBFuellung->isEnabled())
            FColorInfo->FillInfo().Fill(&graphics, rect, false);
        graphics.Flush();
    }
    if (FColorInfo && CBTextColor->Enabled()) {
        // Arial at 80 units of the preview's scale, as far as the box holds it.
        QFont schrift(QStringLiteral("Arial"));
        // 80 * 0.4 would be 32 pixels, but half the box height of 40 is 20, so 20 is used.
        schrift.setPixelSize(std::min(int(80 * VorschauFaktor), client.height() / 2));
        p.setFont(schrift);
        const ARGB farbe = FColorInfo->TextColor();
        // ARGB carries alpha in the top byte while QColor wants it last: 0xFF336699 becomes 51,
        // 102, 153, 255.
        p.setPen(QColor(int((farbe >> 16) & 0xFF), int((farbe >> 8) & 0xFF), int(farbe & 0xFF),
                        int(farbe >> 24)));
        p.drawText(client, Qt::AlignCenter, QStringLiteral("Text"));
    }
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(client.adjusted(0, 0, -1, -1));
}

} // namespace opv

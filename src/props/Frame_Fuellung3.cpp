/*
 * Edits one fill descriptor through a check panel, a painted preview and an editor callback.
 * SetFillInfo binds a fill that normally belongs to the caller; ticking the panel with nothing
 * bound makes a fill that the frame owns in FOwnFill, and FFillInfo points to whichever is in use.
 * User changes go straight into that fill and leave through ChangeStep, which repaints the preview
 * and calls OnChange. FUpdating mutes the check handler while code sets the tick.
 */
#include "props/Frame_Fuellung3.h"

#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/LayoutBasis.h"
#include "shapes/Fuellungen.h"

#include <QEvent>
#include <QPainter>

namespace opv {

namespace {

constexpr int32_t Fuellung3HelpContext = 88;

// The function-local static is built on first use, so the standard editor can be set or read
// without depending on the order in which global objects are initialised.
TDlgFuellungExecute &StandardFuellung()
{
    static TDlgFuellungExecute standard;
    return standard;
}

} // namespace

void TFraFuellung3::SetStandardDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    StandardFuellung() = std::move(Execute);
}

const TDlgFuellungExecute &TFraFuellung3::StandardDlgFuellungExecute()
{
    return StandardFuellung();
}

TFraFuellung3::TFraFuellung3(QWidget *parent)
    : QWidget(parent)
    , FDlgFuellungExecute(StandardFuellung())
{
    setObjectName(QStringLiteral("FraFuellung3"));
    setProperty("HelpContext", Fuellung3HelpContext);
    setFixedSize(sizeHint());

    CPFuellung = new TOrvCheckPanel(this);
    CPFuellung->setObjectName(QStringLiteral("CPFuellung"));
    CPFuellung->SetCaption(QStringLiteral("Füllung:"));
    CPFuellung->setGeometry(0, 0, width(), height());
    CPFuellung->OnChecked = [this](QObject *) {
        CheckClicked();
    };
    // The panel switches its children on as a whole; the button needs the editor besides.
    CPFuellung->OnChange = [this](QObject *) {
        BtnFuellung->setEnabled(CPFuellung->Enabled() && FDlgFuellungExecute);
    };

    PBPreview = new QWidget(CPFuellung);
    PBPreview->setObjectName(QStringLiteral("PBPreview"));
    PBPreview->setGeometry(10, 24, 318, 86);
    PBPreview->installEventFilter(this);

    BtnFuellung = new TImgSpeedBtn(CPFuellung);
    BtnFuellung->setObjectName(QStringLiteral("BtnFuellung"));
    BtnFuellung->SetKind(bkEdit);
    BtnFuellung->setToolTip(QStringLiteral("Füllung bearbeiten"));
    BtnFuellung->setGeometry(338, 48, 52, 40);
    BtnFuellung->OnClick = [this](QObject *) {
        EditFill();
    };
    BtnFuellung->setEnabled(bool(FDlgFuellungExecute));
}

TFraFuellung3::~TFraFuellung3() = default;

void TFraFuellung3::SetFillInfo(TFillInfo *FillInfo, bool UseImage, TLayoutBereich *Bereich)
{
    FUpdating = true;
    FFillInfo = FillInfo;
    // When the caller hands back the frame's own fill, it must survive, because FFillInfo already
    // points to it. With a different fill or nullptr the own one is no longer needed.
    if (FOwnFill && FOwnFill.get() != FillInfo)
        FOwnFill.reset();
    FUseImage = UseImage;
    FBereich = Bereich;
    CPFuellung->SetChecked(FillInfo && FillInfo->DoFill());
    FUpdating = false;
    PBPreview->update();
}

void TFraFuellung3::GetFillInfo(TLayoutBereich &Bereich) const
{
    if (FFillInfo)
        Bereich.SetFuellung(FFillInfo->Clone());
}

void TFraFuellung3::FreeFillInfo()
{
    // Destroys only a fill the frame made itself; a fill bound from outside is merely forgotten.
    // The tick of CPFuellung stays as it was.
    FOwnFill.reset();
    FFillInfo = nullptr;
    PBPreview->update();
}

void TFraFuellung3::SetEnabled(bool Value)
{
    setEnabled(Value);
    CPFuellung->SetEnabled(Value);
}

void TFraFuellung3::SetDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    FDlgFuellungExecute = std::move(Execute);
    BtnFuellung->setEnabled(CPFuellung->Enabled() && FDlgFuellungExecute);
}

QSize TFraFuellung3::sizeHint() const
{
    return {400, 120};
}

bool TFraFuellung3::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBPreview) {
        if (Event->type() == QEvent::Paint) {
            PaintPreview();
            // Reporting the paint event as handled keeps the plain QWidget from processing it
            // after the preview is drawn.
            return true;
        }
        if (Event->type() == QEvent::MouseButtonDblClick && CPFuellung->Enabled()) {
            EditFill();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFraFuellung3::CheckClicked()
{
    if (FUpdating)
        return;
    const bool checked = CPFuellung->Checked();
    if (checked && !FFillInfo) {
        // The editor needs a fill to work on: a new one, dropped again when the user cancels.
        FOwnFill = std::make_unique<TFillInfo>(true, frtReadFirst);
        FFillInfo = FOwnFill.get();
        // Without an editor the new fill is kept as it is; only a cancelled editor undoes the
        // tick. The pointer is cleared before the fill is destroyed, and the tick is taken back
        // under FUpdating so that this handler does not act a second time.
        if (FDlgFuellungExecute && !FDlgFuellungExecute(*FFillInfo, FBereich)) {
            FFillInfo = nullptr;
            FOwnFill.reset();
            FUpdating = true;
            CPFuellung->SetChecked(false);
            FUpdating = false;
            return;
        }
    }
    // Unticking only clears the flag; the fill and its settings stay bound, so ticking again
    // brings them back.
    if (FFillInfo)
        FFillInfo->SetDoFill(checked);
    ChangeStep();
}

void TFraFuellung3::EditFill()
{
    if (!FDlgFuellungExecute || !FFillInfo)
        return;
    if (FDlgFuellungExecute(*FFillInfo, FBereich))
        ChangeStep();
}

void TFraFuellung3::ChangeStep()
{
    PBPreview->update();
    if (!FUpdating && OnChange)
        OnChange(this);
}

void TFraFuellung3::PaintPreview()
{
    QPainter painter(PBPreview);
    TFillInfo::FillPaintBox(FFillInfo, &painter, PBPreview->rect());
}

} // namespace opv

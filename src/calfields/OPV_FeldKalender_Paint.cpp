// The grid field's painting entry points; the layout and the painter of one pass do the work.
#include "calfields/FeldKalenderTeile.h"
#include "calfields/OPV_FeldKalender.h"

#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalLayout.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "document/EditorState.h"
#include "document/KalZellTeile.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace opv {

namespace {

// Only the screen's own painting may change what the mouse finds: the zoom thread and printing
// lay the field out for other surfaces.
bool KalenderBildschirmPass()
{
    if (AusgabeAktiv())
        return false;
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

void TFeldKalender::Paint(TMyGraphics *Graphics)
{
    if (FShowBitmap && (FBmpJahr != CurrentDate().Year || FBmpMonat != CurrentDate().Month))
        FreeShowBitmap();
    // Draft view and the field's show picture are the area field's business.
    if (EntwurfZeichnen() || !((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv())) {
        TFeldFlaeche::Paint(Graphics);
        return;
    }
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (PaintsArea())
        PaintFlaeche(Graphics, FRelRect, FAngle);
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    PaintKalender(Graphics, FRelRect);
    Graphics->Restore(state);
}

void TFeldKalender::PaintOnBitmap(TMyGraphics *Graphics)
{
    FBmpJahr = CurrentDate().Year;
    FBmpMonat = CurrentDate().Month;
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintKalender(Graphics, FRelRect);
}

void TFeldKalender::PaintKalender(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TFeldKalLayout layout;
    TFeldKalPaint painter(*this, Graphics, layout);
    painter.PaintKalender(OutRect);
    if (!KalenderBildschirmPass())
        return;
    *FZellInfos = layout.ZellInfos;
    FAktMonat = layout.AktMonat;
    FAktJahr = layout.AktJahr;
    FInnerRect = layout.InnerRect;
    FTageRect = layout.TageRect;
    FZellenBreite = layout.ZellenBreite;
    FZellenHoehe = layout.ZellenHoehe;
    FSpaltenBreite = layout.SpaltenBreite;
    FZeilenHoehe = layout.ZeilenHoehe;
    FSpKAbstand = layout.SpKAbstand;
    FZeKAbstand = layout.ZeKAbstand;
    FEinhBreite = layout.EinhBreite;
    FEinhHoehe = layout.EinhHoehe;
    FRaRight = layout.RaRight;
    FRaBottom = layout.RaBottom;
    FTeile->SpKopfInfo.AktSize = layout.SpKopfSize;
    FTeile->ZeKopfInfo.AktSize = layout.ZeKopfSize;
}

double TFeldKalender::GetCellDate(const TGPPointF &MousePos) const
{
    // Painting coordinates have their origin at the field's centre.
    const TGPRectF &org = OrgRect();
    const TGPPointF punkt {MousePos.X - std::nearbyint(org.X + org.Width / 2),
                           MousePos.Y - std::nearbyint(org.Y + org.Height / 2)};
    const float links = std::nearbyint(FTageRect.X);
    const float oben = std::nearbyint(FTageRect.Y);
    const float rechts = std::nearbyint(FTageRect.X + FTageRect.Width);
    const float unten = std::nearbyint(FTageRect.Y + FTageRect.Height);
    if (punkt.X < links || punkt.X >= rechts || punkt.Y < oben || punkt.Y >= unten)
        return 0;
    return FZellInfos->FindZelle(punkt);
}

} // namespace opv

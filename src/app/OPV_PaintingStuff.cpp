#include "app/OPV_PaintingStuff.h"

#include "app/AnsichtsSchalter.h"
#include "base/Basics.h"
#include "base/Optionen.h"
#include "controls/LayoutWindow.h"
#include "controls/ScrollBar95.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

namespace opv {

namespace {

// Below this much free physical memory the page's field pictures give way before painting.
constexpr int32_t PainterMinFreeMB = 128;

// The hourglass for the time of one painting, also when the painting fails.
class TPainterWaitCursor
{
public:
    TPainterWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPainterWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TPainterWaitCursor(const TPainterWaitCursor &) = delete;
    TPainterWaitCursor &operator=(const TPainterWaitCursor &) = delete;
};

} // namespace

TOPVPainter::TOPVPainter(TLayoutWindow *LWPreview)
    : TPainter(LWPreview)
    , FreieSpeicherMB(FreeMemoryMB)
{
    // Without a holder of its own the guide lines are those of the shown page.
    AktFuehrungslinien = [this]() -> TFuehrungslinien * {
        TKalenderSeite *seite = Seite();
        return seite ? seite->FLinien() : nullptr;
    };
}

TLayoutKalender *TOPVPainter::Kalender() const
{
    return AktKalender ? AktKalender() : nullptr;
}

TKalenderSeite *TOPVPainter::Seite() const
{
    return AktKalenderSeite ? AktKalenderSeite() : nullptr;
}

TLayoutSeite *TOPVPainter::ShownPage() const
{
    return Seite();
}

void TOPVPainter::PaintLayers(TMyGraphics *Graphics)
{
    TLayers *layers = AktLayers();
    TKalenderSeite *seite = Seite();
    if (!layers || !seite)
        return;
    // A list without its area would paint the fields of both areas at once.
    for (const TLayoutBereich *bereich : {seite->Bereich1(), seite->Bereich2()})
        if (bereich)
            layers->Paint(Graphics, bereich);
}

void TOPVPainter::PaintSheetMarks(TMyGraphics *Graphics)
{
    const TOptionen &optionen = Optionen();
    const TAnsichtsSchalter &schalter = AnsichtsSchalter();
    if (optionen.MarkInnere)
        PaintInnerMarks(Graphics);
    const TLayoutKalender *kalender = Kalender();
    if (!kalender)
        return;
    if (optionen.MarkTrenner && schalter.BlattgrenzeSichtbar)
        kalender->PaintTrenner(Graphics);
    if (optionen.Anschnitte)
        kalender->PaintAnschnitte(Graphics);
    if (optionen.Heftung && schalter.HeftungSichtbar)
        kalender->PaintHeftung(Graphics);
    if (optionen.MarkDruBereich && schalter.DruckbereichSichtbar)
        kalender->PaintDruckbereich(Graphics);
}

void TOPVPainter::EndAreaOffset(TMyGraphics * /*Graphics*/)
{
    if (TLayoutBereich *bereich = AktBereich())
        bereich->MoveBack();
}

void TOPVPainter::BeginAreaOffset(TMyGraphics * /*Graphics*/)
{
    if (TLayoutBereich *bereich = AktBereich())
        bereich->MoveToOffset();
}

void TOPVPainter::PaintPageBackground(TMyGraphics *Graphics)
{
    if (Entwurfsansicht())
        return;
    if (TKalenderSeite *seite = Seite())
        seite->PaintHintergrund(Graphics);
}

void TOPVPainter::PaintGuideLines(TMyGraphics *Graphics)
{
    if (TFuehrungslinien *linien = GuideLines())
        linien->DrawLines(Graphics, nullptr, true);
}

void TOPVPainter::PaintInnerMarks(TMyGraphics *Graphics)
{
    if (const TKalenderSeite *seite = Seite())
        seite->PaintMarkierungen(Graphics);
}

void TOPVPainter::PrepareWorkSpace(TMyGraphics * /*Graphics*/)
{
    if (BerechneTermine)
        BerechneTermine();
    if (TKalenderSeite *seite = Seite())
        seite->RestoreAllRects();
}

void TOPVPainter::PaintNormal()
{
    QPainter *canvas = FLWPreview ? FLWPreview->LayoutCanvas() : nullptr;
    if (!canvas)
        return;
    const TPainterWaitCursor hourglass;
    {
        // The canvas already maps sheet units to the view's pixels, so the surface's page unit is
        // one canvas unit, a sheet unit, in millimetre mode: there its fonts sized in points
        // measure in sheet units as in print. In pixel mode they took screen pixels for sheet
        // units and came out at 96/254 of their size.
        TMyGraphics graphics(canvas, true, false);
        PaintWorkSpace(&graphics);
    }
    if (TKalenderSeite *seite = Seite())
        if (TLayer *aktiv = seite->Layers()->AktLayer())
            for (const TLayoutBereich *bereich : {seite->Bereich1(), seite->Bereich2()})
                if (bereich)
                    aktiv->PaintMarks(bereich, true);
}

void TOPVPainter::PaintMovingFields(TMyGraphics *Graphics)
{
    TLayer *aktiv = AktiverLayer();
    TKalenderSeite *seite = Seite();
    if (!aktiv || !seite || !FLWPreview)
        return;
    const float zoom = float(FLWPreview->Zoom());
    for (const TLayoutBereich *bereich : {seite->Bereich1(), seite->Bereich2()})
        if (bereich)
            aktiv->PaintMoveBitmaps(Graphics, bereich, zoom);
}

void TOPVPainter::PaintSizingFields(TMyGraphics *Graphics)
{
    TOPVPainter::PaintMovingFields(Graphics);
}

void TOPVPainter::PaintWorkSpace(TMyGraphics *Graphics)
{
    TPainter::PaintWorkSpace(Graphics);
    TKalenderSeite *seite = Seite();
    if (seite && FreieSpeicherMB && FreieSpeicherMB() < PainterMinFreeMB)
        // Fields without pictures draw themselves again; memory is worth more than the time.
        for (int32_t i = 0; i < seite->Layers()->Count(); ++i)
            for (TFeldBasis *feld : seite->Layers()->GetLayer(i)->Felder())
                feld->FreeImages(seite);
    PrepareWorkSpace(Graphics);
    PaintPageBackground(Graphics);
    PaintGitter(Graphics);
    PaintLayers(Graphics);
    PaintGuideLines(Graphics);
    if (!AnsichtsSchalter().TextPfadBearbeiten)
        PaintSheetMarks(Graphics);
}

void TOPVPainter::PaintView(bool MouseDown)
{
    if (AusgabeAktiv())
        return;
    const TKalenderSeite *seite = Seite();
    if (!seite || !seite->Bereich1() || !seite->Bereich2())
        return;
    Paint(MouseDown);
}

void TOPVPainter::ConnectView(std::function<bool()> MouseDown)
{
    if (!FLWPreview)
        return;
    FLWPreview->OnPaint = [this, mouseDown = std::move(MouseDown)](QObject *) {
        PaintView(mouseDown && mouseDown());
    };
    // Every scroll of the view makes the editing modes' pictures stale; a handler already there
    // runs first.
    for (TScrollEvent *handler : {&FLWPreview->OnHorzScroll, &FLWPreview->OnVertScroll})
        *handler = [this, vorher = *handler](QObject *Sender, TScrollCode Code, int32_t &Pos) {
            if (vorher)
                vorher(Sender, Code, Pos);
            AfterScrolling();
        };
}

} // namespace opv

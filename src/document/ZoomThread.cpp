/*
 * Renders the fields' show pictures again at a new zoom without holding up the user interface.
 * ZoomChanged empties the queue, fills it with the shown page's fields before the others and
 * starts the delay timer; Tick then hands over to RenderSlice, which restarts itself through
 * FSlice until FObjects is empty. FObjects gives the order and FQueued mirrors it for quick
 * lookup, so both must change together. The queue holds plain pointers, so a field must be taken
 * out through ZoomVergessen before it is freed.
 */
#include "document/ZoomThread.h"

#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace opv {

namespace {
// The living renderers; like the fields, they belong to the user-interface thread.
std::vector<TZoomThread *> &ZoomRenderers()
{
    static std::vector<TZoomThread *> renderers;
    return renderers;
}
} // namespace

TZoomThread &ZoomThread()
{
    static TZoomThread thread;
    return thread;
}

void ZoomVergessen(const TFeldBasis *Feld)
{
    for (TZoomThread *renderer : ZoomRenderers())
        renderer->Forget(Feld);
}

void ZoomVergessen(const TLayoutSeite *Seite)
{
    for (TZoomThread *renderer : ZoomRenderers())
        renderer->ForgetSeite(Seite);
}

TZoomThread::TZoomThread()
{
    FTimer.setSingleShot(true);
    FTimer.callOnTimeout([this] { Tick(); });
    FSlice.setSingleShot(true);
    // An interval of 0 fires once the waiting events are handled, so input and painting get their
    // turn between two slices.
    FSlice.setInterval(0);
    FSlice.callOnTimeout([this] { RenderSlice(); });
    // Calling ZoomRenderers here finishes building the list before the renderer, so a static
    // renderer is destroyed first and its destructor can still reach the list.
    ZoomRenderers().push_back(this);
}

TZoomThread::~TZoomThread()
{
    std::erase(ZoomRenderers(), this);
    Terminate();
}

void TZoomThread::ZoomChanged(TMyGraphics *Graphics, TLayoutSeite *Aktuell)
{
    float sx = 1, sy = 1;
    GraphicsScale(Graphics, sx, sy);
    ZoomChanged(sx, sy, Aktuell);
}

void TZoomThread::ZoomChanged(float ScaleX, float ScaleY, TLayoutSeite *Aktuell)
{
    if (FTerminated)
        return;
    Clear();
    FScaleX = ScaleX;
    FScaleY = ScaleY;
    FAktuell = Aktuell;
    if (Aktuell)
        Queue(Aktuell);
    for (int32_t i = 0; i < SeitenPool().Count(); ++i)
        if (SeitenPool().GetSeite(i) != Aktuell)
            Queue(SeitenPool().GetSeite(i));
    // Each change within the delay starts it again, so a burst of zoom steps renders once.
    FTimer.start(Verzoegerung);
}

void TZoomThread::Queue(TLayoutSeite *Seite)
{
    TLayers *layers = Seite->Layers();
    if (!layers)
        return;
    for (int32_t l = 0; l < layers->Count(); ++l)
        for (TFeldBasis *feld : layers->GetLayer(l)->Felder())
            if (FQueued.insert(feld).second)
                FObjects.push_back(feld);
}

void TZoomThread::Clear()
{
    FTimer.stop();
    FSlice.stop();
    FObjects.clear();
    FQueued.clear();
    FRendered = false;
}

void TZoomThread::Terminate()
{
    Clear();
    FTerminated = true;
}

void TZoomThread::Forget(const TFeldBasis *Feld)
{
    if (FQueued.erase(Feld))
        std::erase(FObjects, Feld);
}

void TZoomThread::ForgetSeite(const TLayoutSeite *Seite)
{
    if (Seite == FAktuell)
        FAktuell = nullptr;
    // Each queued field is asked for its page, so this must run while the fields are alive and
    // still belong to the page.
    std::erase_if(FObjects, [&](TFeldBasis *feld) {
        if (feld->Seite() != Seite)
            return false;
        FQueued.erase(feld);
        return true;
    });
}

void TZoomThread::Tick()
{
    if (!FTerminated && !FObjects.empty())
        RenderSlice();
}

void TZoomThread::RenderSlice()
{
    QElapsedTimer clock;
    clock.start();
    bool gezeigt = false;
    while (!FObjects.empty()) {
        TFeldBasis *feld = FObjects.front();
        FObjects.pop_front();
        FQueued.erase(feld);
        // Fields without a picture make theirs when they are painted next.
        if (feld->ShowBitmap()) {
            feld->SetShowBitmap(feld->CreateBitmap(FScaleX, FScaleY));
            FRendered = true;
            gezeigt = gezeigt || (FAktuell && feld->Seite() == FAktuell);
        }
        // The clock is read after a field is done, so a slice handles at least one. With fields of
        // 5 ms and a limit of 8 ms it goes on at 5 and stops at 10.
        if (clock.elapsed() >= Scheibe.count() && !FObjects.empty()) {
            // The user sees the shown page's fields sharpen while the rest is still to come.
            if (gezeigt && Repaint)
                Repaint();
            FSlice.start();
            return;
        }
    }
    // FRendered outlasts the slices of a pass, while gezeigt covers a single slice.
    if (FRendered && Repaint)
        Repaint();
    FRendered = false;
}

} // namespace opv

#pragma once
// New show pictures for the fields of all pages after the zoom of the page view changes. Fields,
// their pens and regions belong to the user-interface thread, so the pictures are rendered there
// too: one second after the last zoom change, in short slices between the events, visible page
// first. The page view is repainted after each slice that brought fields of the shown page, so
// they sharpen as their pictures arrive, and once more when all fields are done.
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <unordered_set>

namespace opv {

class TFeldBasis;
class TLayoutSeite;
class TMyGraphics;

class TZoomThread
{
public:
    TZoomThread();
    ~TZoomThread();
    TZoomThread(const TZoomThread &) = delete;
    TZoomThread &operator=(const TZoomThread &) = delete;

    // The page view's painter calls it when it paints first after a zoom change; the scale is
    // read from the graphics it paints with. Aktuell is the page shown, queued first.
    void ZoomChanged(TMyGraphics *Graphics, TLayoutSeite *Aktuell);
    void ZoomChanged(float ScaleX, float ScaleY, TLayoutSeite *Aktuell);
    // Stops the timer and empties the queue (a new document).
    void Clear();
    // Stops for good (the program ends); later zoom changes are ignored.
    void Terminate();
    // A field or the fields of a page about to be freed leave the queue.
    void Forget(const TFeldBasis *Feld);
    void ForgetSeite(const TLayoutSeite *Seite);

    int32_t Pending() const { return int32_t(FObjects.size()); }
    bool Waiting() const { return FTimer.isActive(); }
    bool Rendering() const { return FSlice.isActive(); }
    float ScaleX() const { return FScaleX; }
    float ScaleY() const { return FScaleY; }

    // The page view's repaint: after each slice that made pictures of the shown page, and once
    // when a pass has emptied the queue.
    std::function<void()> Repaint;
    // The delay after the last zoom change and the longest slice of rendering between events.
    std::chrono::milliseconds Verzoegerung {1000};
    std::chrono::milliseconds Scheibe {8};

private:
    void Tick();
    void RenderSlice();
    void Queue(TLayoutSeite *Seite);

    std::deque<TFeldBasis *> FObjects;
    std::unordered_set<const TFeldBasis *> FQueued;
    QTimer FTimer;
    QTimer FSlice;
    float FScaleX = 1;
    float FScaleY = 1;
    // The page shown at the last zoom change; none once it is freed.
    const TLayoutSeite *FAktuell = nullptr;
    bool FRendered = false;
    bool FTerminated = false;
};

// The zoom renderer of the program, made when first asked for.
TZoomThread &ZoomThread();
// Takes a field or the fields of a page about to be freed out of the queue of every living
// renderer.
void ZoomVergessen(const TFeldBasis *Feld);
void ZoomVergessen(const TLayoutSeite *Seite);

} // namespace opv

#pragma once
// The painter of the calendar page view: the page's two areas, the document's sheet marks.
#include "app/PaintingStuff.h"

#include <cstdint>
#include <functional>

namespace opv {

class TKalenderSeite;
class TLayoutKalender;

class TOPVPainter : public TPainter
{
public:
    explicit TOPVPainter(TLayoutWindow *LWPreview);

    void PaintLayers(TMyGraphics *Graphics) override;
    void PaintSheetMarks(TMyGraphics *Graphics) override;
    void EndAreaOffset(TMyGraphics *Graphics) override;
    void BeginAreaOffset(TMyGraphics *Graphics) override;
    void PaintPageBackground(TMyGraphics *Graphics) override;
    void PaintGuideLines(TMyGraphics *Graphics) override;
    void PaintInnerMarks(TMyGraphics *Graphics) override;
    void PaintMovingFields(TMyGraphics *Graphics) override;
    void PaintSizingFields(TMyGraphics *Graphics) override;
    void PrepareWorkSpace(TMyGraphics *Graphics) override;
    void PaintNormal() override;
    void PaintWorkSpace(TMyGraphics *Graphics) override;

    // The page view's paint handler: paints while nothing is printed or exported and the shown
    // page has both areas.
    void PaintView(bool MouseDown);
    // Makes the page view's paint event paint through PaintView, and its scrolls call
    // AfterScrolling; MouseDown tells whether the left mouse button is held.
    void ConnectView(std::function<bool()> MouseDown);

    // What the main window shows: the document and its page.
    std::function<TLayoutKalender *()> AktKalender;
    std::function<TKalenderSeite *()> AktKalenderSeite;
    // The document's appointments for the shown date, made before the fields paint.
    std::function<void()> BerechneTermine;
    // Free physical memory in megabytes; below 128 the page's field pictures are dropped
    // before each workspace painting.
    std::function<int32_t()> FreieSpeicherMB;

protected:
    TLayoutSeite *ShownPage() const override;

private:
    TLayoutKalender *Kalender() const;
    TKalenderSeite *Seite() const;
};

} // namespace opv

#pragma once
#include "controls/OrvPanel.h"
#include "controls/ScrollBar95.h"

#include <QSlider>
#include <QStringList>

#include <cstdint>

namespace opv {

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TZoomSlider;

// A panel holding a track bar with value labels beside its ticks. Setting Position from code
// raises OnScroll once, as the end of a user's drag does.
class TZoomTrackBar : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TZoomTrackBar(QWidget *parent = nullptr);

    QStringList Labels() const { return FLabels; }
    void SetLabels(const QStringList &value);
    bool LabelsVisible() const { return FLabelsVisible; }
    void SetLabelsVisible(bool value);
    TTrackBarOrientation Orientation() const;
    void SetOrientation(TTrackBarOrientation value);
    int32_t Position() const;
    void SetPosition(int32_t value);
    int32_t Min() const;
    void SetMin(int32_t value);
    int32_t Max() const;
    void SetMax(int32_t value);
    int32_t Frequency() const { return FFrequency; }
    void SetFrequency(int32_t value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    int32_t LineSize() const;
    void SetLineSize(int32_t value);
    int32_t PageSize() const;
    void SetPageSize(int32_t value);
    int32_t ThumbLength();
    void SetThumbLength(int32_t value);
    bool SliderVisible() const { return FSliderVisible; }
    void SetSliderVisible(bool value);
    int32_t SelStart() const { return FSelStart; }
    void SetSelStart(int32_t value) { FSelStart = value; }
    int32_t SelEnd() const { return FSelEnd; }
    void SetSelEnd(int32_t value) { FSelEnd = value; }
    void SetEnabled(bool value) override;

    QSlider *TrackBar() const;
    // The labels as they are placed: text and the rectangle it is written in.
    QList<std::pair<QString, QRect>> LabelRects() const;
    // The pixel of a value along the bar, in the panel's coordinates.
    int32_t ValuePixel(int32_t value) const;

    TScrollEvent OnScroll;

protected:
    void PaintContents(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Arrange();
    void UpdateTicks();
    void Action(int action);
    void Released();
    void RaiseScroll(TScrollCode code, int32_t position);

    TZoomSlider *FTrackBar;
    QStringList FLabels;
    bool FLabelsVisible = true;
    int32_t FFrequency = 20;
    TTickStyle FTickStyle = tsAuto;
    TTickMark FTickMarks = tmBottomRight;
    int32_t FThumbLength = 20;
    bool FSliderVisible = true;
    int32_t FSelStart = 0;
    int32_t FSelEnd = 0;
};

} // namespace opv

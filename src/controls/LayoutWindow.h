#pragma once
#include "controls/Preview.h"
#include "controls/ScrollBar95.h"

#include <QString>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <vector>

namespace opv {

// The graduation of a ruler in millimetres: every tick, medium and long tick, and label.
struct TRulerSteps
{
    int32_t Tick = 1;
    int32_t Medium = 5;
    int32_t Long = 10;
    int32_t Label = 10;
    friend bool operator==(const TRulerSteps &, const TRulerSteps &) = default;
};

// A label of the horizontal ruler: its centre (pixels of the layout window) and its text.
struct TRulerLabel
{
    int32_t X = 0;
    QString Text;
};

// The cut of a bevel frame.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// The page area of the main window: the sheet view in a frame with rulers in centimetres, two
// scroll bars and a movable origin for the positions it reports.
class TLayoutWindow : public QWidget
{
    Q_OBJECT

public:
    // Where no pointer mark stands.
    static constexpr int32_t NoMark = INT32_MAX;

    explicit TLayoutWindow(QWidget *parent = nullptr);
    ~TLayoutWindow() override;

    // Paints the sheet anew, as a repaint of the window would (see TPreview::RepaintSheet).
    void LayoutUpdate();
    void SetViewport(double Width, double Height, double OffsetX, double OffsetY);
    void SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY);
    void UpdateUserSize();
    int32_t OptimalZoom(double Breite, double Hoehe) const;
    bool PtInLayoutRect(int32_t X, int32_t Y) const;
    TRect VisibleSheetRect() const;
    TRect VisibleRect() const;
    void DrawSelectRect(const TRect &SelectRect);
    void DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    // The page area inside bevels, rulers and scroll bars.
    TRect GetClientRect() const { return FClientRect; }
    void MouseWheelDown(TShiftState Shift, const TPoint &MousePos);
    void MouseWheelUp(TShiftState Shift, const TPoint &MousePos);
    // Brings both bars in step with the printable size at the current zoom.
    void UpdateScrollBars();

    TScrollBar95 *HorzScrollBar() const { return FHorzScrollBar; }
    TScrollBar95 *VertScrollBar() const { return FVertScrollBar; }
    TPreview *Layout() const { return FPreview; }
    TPreview *Preview() const { return FPreview; }
    QPainter *LayoutCanvas() const { return FPreview->PaintCanvas(); }
    int32_t PrintScale() const { return FPreview->PrintScale(); }
    void SetPrintScale(int32_t value) { FPreview->SetPrintScale(value); }
    int32_t PrintWidth() const { return FPreview->PrintWidth(); }
    int32_t PrintHeight() const { return FPreview->PrintHeight(); }

    // ---- forwarded to the sheet view ----
    bool AcceptFiles() const { return FPreview->AcceptFiles(); }
    void SetAcceptFiles(bool value) { FPreview->SetAcceptFiles(value); }
    bool Centered() const { return FPreview->Centered(); }
    void SetCentered(bool value);
    QCursor Cursor() const { return FPreview->cursor(); }
    void SetCursor(const QCursor &value) { FPreview->setCursor(value); }
    bool PrinterPage() const { return FPreview->PrinterPage(); }
    void SetPrinterPage(bool value) { FPreview->SetPrinterPage(value); }
    TColor SheetColor() const { return FPreview->SheetColor(); }
    void SetSheetColor(TColor value) { FPreview->SetSheetColor(value); }
    bool ShowPrintRect() const { return FPreview->ShowPrintRect(); }
    void SetShowPrintRect(bool value) { FPreview->SetShowPrintRect(value); }
    bool Transparent() const { return FPreview->Transparent(); }
    void SetTransparent(bool value) { FPreview->SetTransparent(value); }
    int32_t UserBorderX() const { return FPreview->UserBorderX(); }
    void SetUserBorderX(int32_t value);
    int32_t UserBorderY() const { return FPreview->UserBorderY(); }
    void SetUserBorderY(int32_t value);
    int32_t UserHeight() const { return FPreview->UserHeight(); }
    void SetUserHeight(int32_t value);
    int32_t UserWidth() const { return FPreview->UserWidth(); }
    void SetUserWidth(int32_t value);

    // ---- own properties ----
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int32_t BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int32_t value);
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t value);
    int32_t RulerHeight() const { return FRulerHeight; }
    void SetRulerHeight(int32_t value);
    int32_t RulerWidth() const { return FRulerWidth; }
    void SetRulerWidth(int32_t value);
    bool ShowRuler() const { return FShowRuler; }
    void SetShowRuler(bool value);
    bool ShowScrollBars() const { return FShowScrollBars; }
    void SetShowScrollBars(bool value);
    QString UnitText() const { return FUnitText; }
    void SetUnitText(const QString &value);
    bool UpdateRuler() const { return FUpdateRuler; }
    void SetUpdateRuler(bool value) { FUpdateRuler = value; }
    int32_t Zoom() const { return FZoom; }
    void SetZoom(int32_t value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int32_t OriginX() const { return FOriginX; }
    void SetOriginX(int32_t value);
    int32_t OriginY() const { return FOriginY; }
    void SetOriginY(int32_t value);

    // Where the pointer marks stand (pixels of this window), NoMark when none.
    int32_t MarkX() const { return FOldMousePosX; }
    int32_t MarkY() const { return FOldMousePosY; }
    TRect HRulerRect() const { return FHRulerRect; }
    // The graduations the rulers are drawn with at the current zoom, and the labels the
    // horizontal ruler writes.
    TRulerSteps HorzRulerSteps() const;
    TRulerSteps VertRulerSteps() const;
    std::vector<TRulerLabel> HorzRulerLabels() const;
    TRect VRulerRect() const { return FVRulerRect; }

    TNotifyEvent OnClick;
    TNotifyEvent OnLayoutDblClick;
    TMouseEvent OnLayoutMouseDown;
    TNotifyEvent OnLayoutMouseLeaving;
    TMouseMoveEvent OnLayoutMouseMove;
    TMouseEvent OnLayoutMouseUp;
    TOnAcceptFiles OnAcceptFiles;
    TOnDropFiles OnDropFiles;
    TNotifyEvent OnPaint;
    TScrollEvent OnHorzScroll;
    TScrollEvent OnVertScroll;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Arrange();
    void Rearrange();
    void SetPreviewOffsets();
    void HorzScroll(QObject *sender, TScrollCode code, int32_t &scrollPos);
    void VertScroll(QObject *sender, TScrollCode code, int32_t &scrollPos);
    void WheelScroll(TShiftState Shift, int32_t direction);
    int32_t SheetToRulerX(double mm) const;
    int32_t SheetToRulerY(double mm) const;
    int32_t RulerPosX(double mm) const;
    int32_t RulerPosY(double mm) const;
    void PaintHorzRuler(QPainter &painter, bool clear);
    void PaintVertRuler(QPainter &painter, bool clear);
    void PaintMarks(QPainter &painter);
    void UpdateMarks(int32_t newX, int32_t newY);
    QRect HMarkRect(int32_t x) const;
    QRect VMarkRect(int32_t y) const;
    void PreviewMouseMove(QObject *sender, TShiftState shift, int32_t X, int32_t Y);
    void PreviewMouseLeaving(QObject *sender);
    void DrawBevel(QPainter &painter, const QRect &frame, TBevelCut cut);

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int32_t FBevelWidth = 1;
    int32_t FBorderWidth = 0;
    int32_t FRulerWidth = 24;
    int32_t FRulerHeight = 24;
    bool FShowRuler = true;
    bool FShowScrollBars = true;
    TRect FClientRect;
    TScrollBar95 *FHorzScrollBar = nullptr;
    TScrollBar95 *FVertScrollBar = nullptr;
    TPreview *FPreview = nullptr;
    int32_t FZoom = 100;
    QString FUnitText;
    bool FUpdateRuler = false;
    TRect FHRulerRect;
    TRect FVRulerRect;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    bool FFirstShow = true;
    int32_t FOldMousePosX = NoMark;
    int32_t FOldMousePosY = NoMark;
    TColor FColor;
};

} // namespace opv

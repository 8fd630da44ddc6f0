#pragma once
#include <QWidget>

#include <cstdint>

class QDockWidget;

namespace opv {

// Where the site a tool window docks into stands in its window.
enum TDockSiteAlign { dsaTop, dsaBottom, dsaLeft, dsaRight, dsaClient };

// The grabber of a docked tool window, in place of the system's title bar. On a site at the top
// or bottom of its window the grabber stands upright at the tool window's left edge, under a
// close button; on any other site it lies across the top.
class TMyDockTree : public QWidget
{
    Q_OBJECT
public:
    explicit TMyDockTree(QDockWidget *Dock);

    static constexpr int32_t FGrabberSize = 12;

    TDockSiteAlign SiteAlign() const { return FSiteAlign; }
    void SetSiteAlign(TDockSiteAlign Align);
    // The grabber stands upright at the left (sites at the top or bottom).
    bool Upright() const { return FSiteAlign == dsaTop || FSiteAlign == dsaBottom; }
    // The close button; empty where the grabber lies across.
    QRect CloseButtonRect() const;
    // The two raised lines of the grabber.
    QRect GrabberLine(int32_t Index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    // A line light on its top and left, dark on its bottom and right.
    void RaisedLine(QPainter &Painter, const QRect &Line) const;

    QDockWidget *FDock;
    TDockSiteAlign FSiteAlign = dsaLeft;
    bool FClosePressed = false;
};

} // namespace opv

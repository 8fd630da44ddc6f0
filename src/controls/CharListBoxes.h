#pragma once
#include "base/Basics.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace opv {

// The 224 characters 32 to 255 of one font in 32 columns and 7 rows, the selected one
// magnified. Arrow keys move the selection around the grid.
class TCharListBox : public QWidget
{
    Q_OBJECT
public:
    explicit TCharListBox(QWidget *parent = nullptr);

    uint16_t SelChar() const { return FSelChar; }
    void SetSelChar(uint16_t Value);
    QString Fontname() const { return FFontName; }
    void SetFontname(const QString &Value);

    int32_t CellWidth() const { return FCellWidth; }
    int32_t CellHeight() const { return FCellHeight; }
    // The code a point of the control selects, unchecked.
    int32_t CharAtPoint(const QPoint &Point) const;
    // The character's cell in the control's coordinates.
    QRect CharRect(uint16_t Code) const;
    // Paints the whole control into the off-screen picture (what a repaint does).
    void PaintBuffer();
    const QImage &Buffer() const { return FBuffer; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QImage FBuffer;
    uint16_t FSelChar = 0;
    QString FFontName = QStringLiteral("Arial");
    int32_t FCellWidth;
    int32_t FCellHeight;
};

} // namespace opv

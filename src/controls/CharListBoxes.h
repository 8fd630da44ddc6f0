#pragma once
#include "base/Basics.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

namespace opv {

// The 224 characters 32 to 255 of one font in 32 columns and 7 rows, the selected one
// magnified. Arrow keys move the selection around the grid.
class TCharListBox : public QWidget
{
    Q_OBJECT
public:
    explicit TCharListBox(QWidget *parent = nullptr);

    // Writing repaints when the code changes.
    uint16_t SelChar() const { return FSelChar; }
    void SetSelChar(uint16_t Value);
    QString Fontname() const { return FFontName; }
    void SetFontname(const QString &Value);

    int32_t CellWidth() const { return FCellWidth; }
    int32_t CellHeight() const { return FCellHeight; }
    // The code a mouse press at the point selects: presses in the margins take the nearest cell.
    uint16_t CharAtPoint(const QPoint &Point) const;
    // The character's cell in the control's coordinates; empty for codes outside 32 to 255.
    QRect CharRect(uint16_t Code) const;
    // The character the grid shows for a code: a symbol font's own glyph number, for other
    // fonts the code page's character.
    QChar DisplayChar(uint16_t Code) const;
    // Paints the whole control into the off-screen picture: what a repaint does.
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

private:
    void PrepareFonts();

    QImage FBuffer;
    uint16_t FSelChar = 0;
    QString FFontName = QStringLiteral("Arial");
    int32_t FCellWidth;
    int32_t FCellHeight;
    // Made again when the font changes: both sizes and the 224 characters with their widths.
    bool FFontsReady = false;
    bool FSymbolFont = false;
    QFont FCharFont;
    QFont FSelFont;
    std::array<QChar, 224> FChars {};
    std::array<float, 224> FCharWidths {};
    float FCharAscent = 0;
    float FCharDescent = 0;
    bool FPressed = false;
};

} // namespace opv

#pragma once
// A row of controls that breaks into further lines where the width runs out.
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

namespace opv {

// Each control keeps its preferred width (at most the line's), so that none is squeezed below
// what it shows; a control that no longer fits its line starts the next one. A line is as high
// as its tallest control and gives every control of it that height, within the control's own
// limits. Hidden controls take no room.
class TUmbruchLayout : public QLayout
{
public:
    explicit TUmbruchLayout(QWidget *Parent = nullptr);
    ~TUmbruchLayout() override;

    void addItem(QLayoutItem *Item) override;
    int count() const override;
    QLayoutItem *itemAt(int Index) const override;
    QLayoutItem *takeAt(int Index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int Width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &Rect) override;

private:
    // Places the controls in Rect (or only measures) and gives the height the lines need.
    int Anordnen(const QRect &Rect, bool NurMessen) const;
    int Abstand() const;

    QList<QLayoutItem *> FItems;
};

} // namespace opv

#include "controls/UmbruchLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace opv {

TUmbruchLayout::TUmbruchLayout(QWidget *Parent)
    : QLayout(Parent)
{
}

TUmbruchLayout::~TUmbruchLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TUmbruchLayout::addItem(QLayoutItem *Item)
{
    FItems.append(Item);
    invalidate();
}

int TUmbruchLayout::count() const
{
    return int(FItems.size());
}

QLayoutItem *TUmbruchLayout::itemAt(int Index) const
{
    return Index >= 0 && Index < FItems.size() ? FItems.at(Index) : nullptr;
}

QLayoutItem *TUmbruchLayout::takeAt(int Index)
{
    if (Index < 0 || Index >= FItems.size())
        return nullptr;
    QLayoutItem *item = FItems.takeAt(Index);
    invalidate();
    return item;
}

Qt::Orientations TUmbruchLayout::expandingDirections() const
{
    return {};
}

bool TUmbruchLayout::hasHeightForWidth() const
{
    return true;
}

int TUmbruchLayout::heightForWidth(int Width) const
{
    return Anordnen(QRect(0, 0, Width, 0), true);
}

QSize TUmbruchLayout::minimumSize() const
{
    // The widest control alone on its line.
    QSize groesse;
    for (const QLayoutItem *item : FItems)
        if (!item->isEmpty())
            groesse = groesse.expandedTo(item->minimumSize());
    const QMargins rand = contentsMargins();
    return groesse + QSize(rand.left() + rand.right(), rand.top() + rand.bottom());
}

QSize TUmbruchLayout::sizeHint() const
{
    // Everything on one line.
    int breite = 0;
    int hoehe = 0;
    int anzahl = 0;
    for (const QLayoutItem *item : FItems) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        breite += hint.width();
        hoehe = std::max(hoehe, hint.height());
        ++anzahl;
    }
    if (anzahl > 1)
        breite += (anzahl - 1) * Abstand();
    const QMargins rand = contentsMargins();
    return QSize(breite + rand.left() + rand.right(), hoehe + rand.top() + rand.bottom());
}

void TUmbruchLayout::setGeometry(const QRect &Rect)
{
    QLayout::setGeometry(Rect);
    Anordnen(Rect, false);
}

int TUmbruchLayout::Abstand() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *eltern = parentWidget();
    return eltern
        ? eltern->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, eltern)
        : 6;
}

int TUmbruchLayout::Anordnen(const QRect &Rect, bool NurMessen) const
{
    const QRect innen = Rect.marginsRemoved(contentsMargins());
    const int abstand = std::max(0, Abstand());
    int y = innen.top();
    std::vector<std::pair<QLayoutItem *, int>> zeile; // a line's controls with their widths
    int x = innen.left();
    int zeilenHoehe = 0;
    const auto zeileSetzen = [&] {
        if (!NurMessen) {
            int links = innen.left();
            for (const auto &[item, breite] : zeile) {
                item->setGeometry(QRect(links, y, breite, zeilenHoehe));
                links += breite + abstand;
            }
        }
        y += zeilenHoehe;
        zeile.clear();
    };
    for (QLayoutItem *item : FItems) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        const int breite
            = std::max(item->minimumSize().width(), std::min(hint.width(), innen.width()));
        if (!zeile.empty() && x + breite > innen.left() + innen.width()) {
            zeileSetzen();
            y += abstand;
            x = innen.left();
            zeilenHoehe = 0;
        }
        zeile.emplace_back(item, breite);
        x += breite + abstand;
        zeilenHoehe = std::max(zeilenHoehe, hint.height());
    }
    if (!zeile.empty())
        zeileSetzen();
    const QMargins rand = contentsMargins();
    return y - innen.top() + rand.top() + rand.bottom();
}

} // namespace opv

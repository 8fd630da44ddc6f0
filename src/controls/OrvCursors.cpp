/*
 * Draws the program's own mouse cursors with QPainter and hands them out by number, so no image
 * resources are loaded here. Registering only notes which numbers exist; the first request for a
 * cursor or its picture draws it and keeps it in one shared store, which later requests read.
 * Registration therefore has to come first: an unregistered number yields the plain arrow or a
 * null image. Clearing the store drops the registrations along with the pictures.
 */
#include "controls/OrvCursors.h"

#include "base/ProgIdentity.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <optional>

namespace opv {

namespace {

// The hot spot is counted in pixels of the picture, from its top left corner.
struct TCursorPicture
{
    QImage Picture;
    QPoint HotSpot;
};

// A registered number has its picture once it was first asked for: drawing every cursor would
// hold the program's start up for pictures most sessions never show.
std::map<int32_t, std::optional<TCursorPicture>> &CursorStore()
{
    static std::map<int32_t, std::optional<TCursorPicture>> store;
    return store;
}

constexpr int CursorSize = 32;

// Every stroke twice: wide in white, then narrow in black, so the cursor shows on any ground.
void StrokeOutlined(QPainter &painter, const QPainterPath &path)
{
    // The whole path gets its white before any black. The widths leave (3.5 - 1.5) / 2 = 1 pixel
    // of white on each side of the black line.
    painter.strokePath(path, QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath CrossPath(QPointF centre, double arm)
{
    QPainterPath path;
    path.moveTo(centre.x() - arm, centre.y());
    path.lineTo(centre.x() + arm, centre.y());
    path.moveTo(centre.x(), centre.y() - arm);
    path.lineTo(centre.x(), centre.y() + arm);
    return path;
}

// Each pair is a shaft from its first point to its tip; the two must differ, because the direction
// is divided by their distance. The head's barbs start 4 pixels behind the tip and 3 to either
// side: a shaft from (15.5, 15.5) to (27.5, 15.5) has direction (1, 0) and barbs at (23.5, 18.5)
// and (23.5, 12.5).
QPainterPath ArrowHeads(const QList<QPair<QPointF, QPointF>> &shafts)
{
    QPainterPath path;
    for (const auto &[from, to] : shafts) {
        path.moveTo(from);
        path.lineTo(to);
        const QPointF dir = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF side(-dir.y(), dir.x());
        path.moveTo(to - dir * 4 + side * 3);
        path.lineTo(to);
        path.lineTo(to - dir * 4 - side * 3);
    }
    return path;
}

// Call this after the cross is stroked: the white box covers part of its lower arm, and the
// painter's font, pen and brush stay changed. The box ends at x 31 and y 28, inside the 32 pixel
// picture.
void DrawBadge(QPainter &painter, const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    const QRectF box(13, 17, 18, 11);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, text);
}

QString FieldBadge(int32_t number)
{
    static const char *const badges[]
        = {"T",  "S",  "B", "F", "Fo", "L",  "G",  "O",  "R",  "K", "KB",
           "Tb", "SC", "W", "N", "M",  "Sh", "GT", "GH", "2D", "VT"};
    // The table is indexed by distance from crFeldText, so its order must follow the cursor
    // numbers: crFeldText + 4 gives "Fo". A number outside the table gives a null string, which
    // leaves the badge box blank.
    const int32_t index = number - crFeldText;
    if (index < 0 || index >= int32_t(std::size(badges)))
        return {};
    return QString::fromLatin1(badges[index]);
}

TCursorPicture DrawCursor(int32_t number)
{
    TCursorPicture cursor;
    cursor.Picture = QImage(CursorSize, CursorSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    cursor.Picture.fill(Qt::transparent);
    // Pixel 15 has its middle at 15.5, so the default hot spot lies under the centre that the
    // symmetric shapes are drawn around.
    cursor.HotSpot = QPoint(15, 15);
    QPainter painter(&cursor.Picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(15.5, 15.5);
    QPainterPath path;
    switch (number) {
    case crHandZu:
    case crHand: {
        // A palm with fingers, closed or open.
        path.addRoundedRect(QRectF(9, 14, 14, 12), 4, 4);
        // Fingers grow upwards from the palm's top at y 14 and reach 2 pixels into it. With length
        // 9 they span y 5 to 16, with length 3 only y 11 to 16.
        const double fingerLength = number == crHand ? 9 : 3;
        for (int finger = 0; finger < 4; ++finger)
            path.addRoundedRect(QRectF(9 + finger * 3.5, 14 - fingerLength, 3, fingerLength + 2),
                                1.5, 1.5);
        painter.fillPath(path, Qt::white);
        StrokeOutlined(painter, path);
        break;
    }
    case crMove:
    case crLineMove:
        path = ArrowHeads({{centre, {centre.x() + 12, centre.y()}},
                           {centre, {centre.x() - 12, centre.y()}},
                           {centre, {centre.x(), centre.y() + 12}},
                           {centre, {centre.x(), centre.y() - 12}}});
        StrokeOutlined(painter, path);
        break;
    case crLineHMove:
        StrokeOutlined(painter,
                       ArrowHeads({{centre, {centre.x() + 12, centre.y()}},
                                   {centre, {centre.x() - 12, centre.y()}}}));
        break;
    case crLineVMove:
    case crVertCtrlPtr:
        StrokeOutlined(painter,
                       ArrowHeads({{centre, {centre.x(), centre.y() + 12}},
                                   {centre, {centre.x(), centre.y() - 12}}}));
        break;
    case crRotate:
    case crLineRotate: {
        path.arcMoveTo(QRectF(5, 5, 21, 21), 100);
        // Qt counts angles counter-clockwise from three o'clock, so the arc runs from 100 to 350
        // degrees and leaves a gap at the upper right. Its end point then carries the arrow head.
        path.arcTo(QRectF(5, 5, 21, 21), 100, 250);
        StrokeOutlined(painter, path);
        const QPointF end = path.currentPosition();
        StrokeOutlined(painter, ArrowHeads({{end + QPointF(-3, -3), end}}));
        break;
    }
    case crCenter:
        path = CrossPath(centre, 12);
        path.addEllipse(centre, 5, 5);
        StrokeOutlined(painter, path);
        break;
    case crZoomIn:
    case crZoomOut: {
        // The lens is off centre to make room for the handle, so the hot spot moves to the lens
        // centre.
        cursor.HotSpot = QPoint(12, 12);
        path.addEllipse(QPointF(12, 12), 8, 8);
        path.moveTo(18, 18);
        path.lineTo(28, 28);
        path.moveTo(8, 12);
        path.lineTo(16, 12);
        // Both cursors have the horizontal bar; the upright one turns the minus into a plus.
        if (number == crZoomIn) {
            path.moveTo(12, 8);
            path.lineTo(12, 16);
        }
        StrokeOutlined(painter, path);
        break;
    }
    case crPipette:
        // The hot spot is the lower end of the stem, where the line begins.
        cursor.HotSpot = QPoint(2, 29);
        path.moveTo(2, 29);
        path.lineTo(18, 13);
        path.addEllipse(QPointF(23, 8), 5, 5);
        StrokeOutlined(painter, path);
        break;
    case crAddCtrlPtr:
    case crDelCtrlPtr:
    case crMoveCtrlPtr: {
        path.addRect(QRectF(11, 11, 9, 9));
        painter.fillPath(path, Qt::white);
        StrokeOutlined(painter, path);
        QPainterPath sign;
        sign.moveTo(22, 26);
        sign.lineTo(30, 26);
        if (number == crAddCtrlPtr) {
            sign.moveTo(26, 22);
            sign.lineTo(26, 30);
        } else if (number == crMoveCtrlPtr) {
            // Assigning replaces the minus begun above with arrows to the right and downwards; for
            // crDelCtrlPtr the minus stays as it is.
            sign = ArrowHeads({{{26, 26}, {31, 26}}, {{26, 26}, {26, 31}}});
        }
        StrokeOutlined(painter, sign);
        break;
    }
    default:
        // The edit cross, the add-object cross and the crosses that place a new field, the
        // latter with a small badge of the field's kind.
        StrokeOutlined(painter, CrossPath(centre, 10));
        if (number == crAddObj)
            DrawBadge(painter, QStringLiteral("+"));
        else if (number >= crFeldText)
            DrawBadge(painter, FieldBadge(number));
        break;
    }
    return cursor;
}

bool InCursorTable(int32_t number)
{
    for (const TCursorEntry &entry : CursorTable())
        if (entry.Number == number)
            return true;
    return false;
}

// Draws the picture on first request. The pointer refers into the map, whose entries stay in place
// when others are added, so it holds until FreeCursors.
const TCursorPicture *RegisteredPicture(int32_t number)
{
    const auto found = CursorStore().find(number);
    if (found == CursorStore().end())
        return nullptr;
    if (!found->second)
        found->second = DrawCursor(number);
    return &*found->second;
}

} // namespace

// Both ends of the range are included, and numbers missing from the cursor table are skipped.
void RegisterCursors(int32_t first, int32_t last)
{
    for (int32_t number = first; number <= last; ++number) {
        // An entry that already exists is left alone, so registering a range again keeps the
        // pictures drawn so far.
        if (InCursorTable(number))
            CursorStore().try_emplace(number);
    }
}

// True as soon as the number is registered, even if its picture is not drawn yet; asking does not
// draw it.
bool CursorRegistered(int32_t number)
{
    return CursorStore().count(number) != 0;
}

QCursor ScreenCursor(int32_t number)
{
    const TCursorPicture *cursor = RegisteredPicture(number);
    if (!cursor)
        return QCursor(Qt::ArrowCursor);
    // QPixmap needs a running QGuiApplication, so this can't be called before the application
    // object exists.
    return QCursor(QPixmap::fromImage(cursor->Picture), cursor->HotSpot.x(), cursor->HotSpot.y());
}

QImage CursorPicture(int32_t number)
{
    // The returned QImage shares its data by reference count and stays valid after FreeCursors.
    const TCursorPicture *cursor = RegisteredPicture(number);
    return cursor ? cursor->Picture : QImage();
}

void FreeCursors()
{
    CursorStore().clear();
}

} // namespace opv

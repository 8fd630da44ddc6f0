// The thumbnails of the predefined kinds, the picker order and the start of the shape unit.
#include "shapes/GdiPExtDraw.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <map>
#include <optional>

namespace opv {

namespace {

// The picker order as runs of kinds (first, last).
constexpr std::pair<int16_t, int16_t> PickerRuns[] = {
    {0, 11},    {92, 107},  {12, 21},   {204, 215}, {22, 91},   {405, 411}, {425, 432}, {108, 112},
    {359, 359}, {236, 236}, {255, 255}, {392, 399}, {113, 128}, {318, 334}, {413, 413}, {129, 158},
    {171, 174}, {237, 252}, {309, 316}, {159, 162}, {200, 203}, {306, 306}, {166, 168}, {317, 317},
    {164, 165}, {378, 378}, {307, 308}, {170, 170}, {335, 338}, {414, 421}, {176, 176}, {221, 221},
    {169, 169}, {175, 175}, {163, 163}, {177, 190}, {382, 391}, {194, 195}, {229, 229}, {193, 193},
    {197, 197}, {230, 230}, {220, 220}, {422, 422}, {198, 199}, {196, 196}, {218, 219}, {222, 223},
    {228, 228}, {224, 225}, {261, 261}, {379, 381}, {226, 227}, {258, 259}, {233, 235}, {438, 438},
    {231, 232}, {304, 305}, {253, 254}, {256, 257}, {260, 260}, {262, 268}, {303, 303}, {269, 271},
    {191, 192}, {272, 302}, {424, 424}, {339, 342}, {404, 404}, {343, 343}, {345, 347}, {344, 344},
    {348, 348}, {352, 352}, {349, 351}, {353, 356}, {360, 361}, {423, 423}, {436, 437}, {357, 358},
    {433, 435}, {216, 217}, {400, 403}, {412, 412}, {362, 377},
};

// A function static, so the slot exists from its first use on. ShapeUnitStartUp fills it and
// ShapeUnitShutDown empties it; in between, PolygonBitmaps hands out the bare pointer without
// giving up ownership.
std::unique_ptr<TGPPolygonBitmaps> &BitmapsSlot()
{
    static std::unique_ptr<TGPPolygonBitmaps> slot;
    return slot;
}

// ---- The point editor's cursors, drawn here ----

constexpr int32_t FirstEditorCursor = 2200;
// Both ends belong to the range, which makes eleven numbers. A new cursor needs this bound raised
// as well as a case in DrawEditorCursor, otherwise it falls into the default drawing or is not
// registered.
constexpr int32_t LastEditorCursor = 2210;

// A registered number has its cursor once it was first asked for: the start does not wait for
// pictures that only the shape editor shows.
std::map<int32_t, std::optional<QCursor>> &EditorCursorStore()
{
    static std::map<int32_t, std::optional<QCursor>> store;
    return store;
}

// Adds a shaft and an open head whose barbs reach 4 back and 3 to each side. From (15.5, 15.5) to
// (15.5, 3) the length is 12.5, dir is (0, -1) and side is (1, 0), so the barbs start at (18.5, 7)
// and (12.5, 7). The two points must differ, as the direction is divided by their distance.
void AddArrow(QPainterPath &path, QPointF from, QPointF to)
{
    path.moveTo(from);
    path.lineTo(to);
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF dir = (to - from) / length;
    const QPointF side(-dir.y(), dir.x());
    path.moveTo(to - dir * 4 + side * 3);
    path.lineTo(to);
    path.lineTo(to - dir * 4 - side * 3);
}

QCursor DrawEditorCursor(int32_t number)
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainterPath path;
    const QPointF c(15.5, 15.5);
    // Both arrows start at the centre c, so two opposite targets give one double-headed line
    // through the middle.
    auto arrows = [&](QPointF a, QPointF b) {
        AddArrow(path, c, a);
        AddArrow(path, c, b);
    };
    switch (number) {
    case 2200: // move
        arrows({15.5, 3}, {15.5, 28});
        arrows({3, 15.5}, {28, 15.5});
        break;
    case 2201: // size horizontally
        arrows({3, 15.5}, {28, 15.5});
        break;
    case 2202: // size vertically
        arrows({15.5, 3}, {15.5, 28});
        break;
    case 2203: // top right to bottom left
        arrows({26, 5}, {5, 26});
        break;
    case 2204: // top left to bottom right
        arrows({5, 5}, {26, 26});
        break;
    case 2205: // move a point
        path.addRect(12.5, 12.5, 6, 6);
        arrows({15.5, 3}, {15.5, 28});
        break;
    case 2206: // new curve point
        path.addEllipse(c, 4, 4);
        path.moveTo(22, 26);
        path.lineTo(30, 26);
        path.moveTo(26, 22);
        path.lineTo(26, 30);
        break;
    case 2207: // delete a curve point
        path.addEllipse(c, 4, 4);
        path.moveTo(22, 26);
        path.lineTo(30, 26);
        break;
    case 2208: // split a part
        path.moveTo(3, 28);
        path.lineTo(28, 3);
        path.addRect(12.5, 12.5, 6, 6);
        break;
    // Takes 2209 and 2210, the registered numbers without a case of their own; they differ by the
    // small ring at the centre. The arcMoveTo is needed because arcTo would otherwise draw a line
    // from the path's current position to the start of the arc.
    default: // free rotation, over the outline and while dragging
        path.arcMoveTo(5, 5, 21, 21, 200);
        path.arcTo(5, 5, 21, 21, 200, 250);
        AddArrow(path, QPointF(24, 22), QPointF(26, 26));
        if (number == 2210)
            path.addEllipse(c, 2, 2);
        break;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The order of the strokes matters: the wide white one goes under the narrow black one and
    // leaves a rim of (3.5 - 1.5) / 2 = 1 pixel on each side, which keeps the cursor visible on
    // dark and light ground.
    painter.strokePath(path, QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.end();
    // The hot spot is pixel 15, 15, the one that holds the centre 15.5, 15.5 around which the
    // shapes are drawn.
    return QCursor(QPixmap::fromImage(picture), 15, 15);
}

void RegisterEditorCursors()
{
    // An empty optional marks a number as registered but not yet drawn. try_emplace leaves an
    // existing entry alone, so registering again keeps cursors that were already drawn.
    for (int32_t number = FirstEditorCursor; number <= LastEditorCursor; ++number)
        EditorCursorStore().try_emplace(number);
}

} // namespace

// Falls back to the plain arrow for a number that is not in the store, which also holds before the
// start and after the shutdown. A registered number is drawn at its first request and copied from
// the store afterwards.
QCursor EditorCursor(int32_t number)
{
    const auto found = EditorCursorStore().find(number);
    if (found == EditorCursorStore().end())
        return QCursor(Qt::ArrowCursor);
    if (!found->second)
        found->second = DrawEditorCursor(number);
    return *found->second;
}

bool EditorCursorRegistered(int32_t number)
{
    return EditorCursorStore().count(number) != 0;
}

const std::array<int32_t, 439> &ShapePickerOrder()
{
    // Built once, at the first call. The runs are laid end to end: {0, 11} fills places 0 to 11,
    // then {92, 107} fills places 12 to 27. The check on the size keeps a longer table from
    // writing past the array. FillClipForms relies on kind 0 being in the first place.
    static const std::array<int32_t, 439> order = [] {
        std::array<int32_t, 439> values {};
        size_t at = 0;
        for (const auto &[first, last] : PickerRuns)
            for (int32_t kind = first; kind <= last && at < values.size(); ++kind)
                values[at++] = kind;
        return values;
    }();
    return order;
}

TGPPolygonBitmaps::TGPPolygonBitmaps()
{
    CreateBitmaps();
}

TGPPolygonBitmaps::~TGPPolygonBitmaps()
{
    FreeBitmaps();
}

void TGPPolygonBitmaps::CreateBitmaps()
{
    // One place per kind; each thumbnail is drawn when first asked for, so that the program's
    // start does not wait for 438 pictures most runs never show.
    FreeBitmaps();
    // Kind 0 has no place, so kind 1 sits at index 0 and kind k at index k - 1.
    FBitmaps.resize(size_t(esfMaxForm - 1));
}

void TGPPolygonBitmaps::FreeBitmaps()
{
    FBitmaps.clear();
}

// Draws into the cache although the method is const. The image stays owned by this object, and the
// pointer is valid until FreeBitmaps or CreateBitmaps clears the places.
const QImage *TGPPolygonBitmaps::Bitmap(int32_t ClipForm) const
{
    // The size check by itself would let 0 through, and the index below would then wrap around;
    // turning 0 down rests on IsPredefinedShapeForm.
    if (!IsPredefinedShapeForm(ClipForm) || size_t(ClipForm) > FBitmaps.size())
        return nullptr;
    std::unique_ptr<QImage> &bitmap = FBitmaps[size_t(ClipForm - 1)];
    if (!bitmap) {
        TGPExtPolygons shape;
        // The brush is shared and its former colour is not put back here, so code that relies on
        // its own colour must set it again after asking for a thumbnail.
        SharedBrush()->SetColor(ThumbnailColor);
        shape.Add(ClipForm);
        bitmap = shape.CreateBitmap(FBmpWidth, FBmpHeight);
    }
    // If no image came back from CreateBitmap, the place stays empty, the caller gets null and the
    // next request tries again.
    return bitmap.get();
}

void TGPPolygonBitmaps::DrawClipForm(QPainter *Canvas, const QRect &OutRect, int32_t ClipForm) const
{
    if (const QImage *bitmap = Bitmap(ClipForm))
        Canvas->drawImage(OutRect, *bitmap);
}

void TGPPolygonBitmaps::FillClipForms(const TDrawBmpFillProc &FillProc) const
{
    if (!FillProc)
        return;
    const std::array<int32_t, 439> &order = ShapePickerOrder();
    // Kind 0 comes first in the order, so starting one place later leaves out just that entry: 439
    // values with FUserClipForm set, 438 without.
    TIntegerDynArray values(order.begin() + (FUserClipForm ? 0 : 1), order.end());
    FillProc(values);
}

QString TGPPolygonBitmaps::ClipFormName(int32_t)
{
    return QString();
}

TGPPolygonBitmaps *PolygonBitmaps()
{
    return BitmapsSlot().get();
}

// The results of the pen calls are dropped; they are made for their effect at this point. The
// thumbnails object must exist before PolygonBitmaps is used, as that returns null until then.
void ShapeUnitStartUp()
{
    EditHitPen();
    EditWhitePen();
    EditRedPen();
    EditDashPen();
    RegisterEditorCursors();
    BitmapsSlot() = std::make_unique<TGPPolygonBitmaps>();
    CreateEditMenus();
}

// Empties the static stores by hand, since they would otherwise keep their contents until the
// static objects are destroyed at the end of the process. Afterwards PolygonBitmaps returns null
// and EditorCursor gives the plain arrow.
void ShapeUnitShutDown()
{
    ClearEditClips();
    FreeEditMenus();
    BitmapsSlot().reset();
    EditorCursorStore().clear();
    FreeEditorPens();
}

} // namespace opv

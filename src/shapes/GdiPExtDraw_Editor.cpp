// The point editor's input: mouse and keys from the edit box, selection, cursors, the two shared
// popup menus, the editor's clipboard, and the whole-shape operations BlowUp and AddFromPath.
#include "shapes/GdiPExtDraw.h"

#include "controls/GPEditBox.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Stored in FHitAnchor when the mouse is over no size handle. The handles that get a cursor are
// numbered 0 to 8, so 255 can't be mistaken for one of them.
constexpr uint8_t NoHandle = 255;
// KeybordEvent reacts to these two key codes and ignores the rest, because no other key changes
// what a click does here.
constexpr uint32_t ShiftKey = 16;
constexpr uint32_t CtrlKey = 17;

// One instance serves all shapes and edit boxes. The raw pointers don't own what they name, so a
// shape or outline that goes away has to be taken out with ForgetEditorShape or
// ForgetEditorOutline. The two copies are owned here and don't depend on the life of their source.
struct TEditorState
{
    // Set by each MouseMove and read by the key handler, which has no shape of its own.
    TGPExtPolygons *Editing = nullptr;
    // At most one of RotShape and RotOutline is set by SetRotatingTarget: either a whole shape is
    // being turned or a single outline.
    TGPExtPolygons *RotShape = nullptr;
    TGPExtPolygon *RotOutline = nullptr;
    // The shape the menus were last bound to.
    TGPExtPolygons *MenuShape = nullptr;
    // Clips of one outline and of a whole shape. They are independent: storing one leaves the
    // other as it was.
    std::unique_ptr<TGPExtPolygon> OutlineCopy;
    std::unique_ptr<TGPExtPolygons> ShapeCopy;
    // Freed by the unit's shut-down while the application lives; never by the end of the
    // process, when widgets can no longer be deleted.
    QPointer<QMenu> Parts;
    QPointer<QMenu> Outlines;
};

TEditorState &State()
{
    // A function-local static is built on first use, so code that runs before main or in another
    // unit can't meet it uninitialised.
    static TEditorState state;
    return state;
}

bool InBounds(const TGPRectF &R, float X, float Y)
{
    // All four borders count as inside: with X = 10 and Width = 5, every X from 10 to 15 is
    // accepted. A rectangle of zero size still accepts its one point.
    return X >= R.X && X <= R.X + R.Width && Y >= R.Y && Y <= R.Y + R.Height;
}

// ---- The menus' 16 x 16 pictures, drawn here ----

void DrawArrowHead(QPainter &p, QPointF tip, QPointF from)
{
    // d is the unit vector towards the tip and side is d turned by 90 degrees. For tip (10, 0) and
    // from (0, 0) they are (1, 0) and (0, 1), so the base corners are (6, 3) and (6, -3). The two
    // points must differ, or the division is by zero.
    const QPointF d = (tip - from) / std::hypot(tip.x() - from.x(), tip.y() - from.y());
    const QPointF side(-d.y(), d.x());
    QPolygonF head;
    head << tip << tip - d * 4 + side * 3 << tip - d * 4 - side * 3;
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// Picks the drawing by the same name that becomes the action's object name. A name without a
// branch here gives an empty, transparent icon rather than an error.
QIcon MenuImage(const QString &Name)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen ink(QColor(0, 0, 0), 1.2);
    const QPen blue(QColor(0, 70, 200), 1.5);
    const QPen red(QColor(200, 0, 0), 1.8);
    p.setPen(ink);
    // Takes the brush away again after each filled square, because the curves and circles drawn
    // afterwards must stay unfilled.
    auto point = [&](QPointF at, const QColor &fill) {
        p.setBrush(fill);
        p.drawRect(QRectF(at.x() - 2, at.y() - 2, 4, 4));
        p.setBrush(Qt::NoBrush);
    };
    // Leaves the pen on ink, so callers needn't restore it after the blue line.
    auto curve = [&] {
        QPainterPath path(QPointF(1.5, 13));
        path.cubicTo(QPointF(5, 1), QPointF(11, 15), QPointF(14.5, 3));
        p.setPen(blue);
        p.drawPath(path);
        p.setPen(ink);
    };
    if (Name == QLatin1String("NewCtrlPoint") || Name == QLatin1String("DelCtrlPoint")) {
        curve();
        point(QPointF(8, 8), Name == QLatin1String("NewCtrlPoint") ? Qt::green : Qt::white);
        // The horizontal stroke alone reads as a minus; the insert picture adds the vertical
        // stroke to make it a plus.
        p.setPen(red);
        p.drawLine(QPointF(10, 14), QPointF(15, 14));
        if (Name == QLatin1String("NewCtrlPoint"))
            p.drawLine(QPointF(12.5, 11.5), QPointF(12.5, 16));
    } else if (Name == QLatin1String("ChangeToLine")) {
        p.setPen(blue);
        p.drawLine(QPointF(2, 13), QPointF(14, 3));
        p.setPen(ink);
        point(QPointF(2, 13), Qt::white);
        point(QPointF(14, 3), Qt::white);
    } else if (Name == QLatin1String("ChangeToBezier3")) {
        QPainterPath path(QPointF(2, 14));
        // The control point at y = -4 lies above the picture, which pulls the arc high enough. The
        // handle is therefore drawn at (8, 2), where it can be seen.
        path.quadTo(QPointF(8, -4), QPointF(14, 14));
        p.setPen(blue);
        p.drawPath(path);
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(QPointF(2, 14), QPointF(8, 2));
        p.drawLine(QPointF(14, 14), QPointF(8, 2));
        p.setPen(ink);
        p.drawEllipse(QPointF(8, 2), 1.8, 1.8);
    } else if (Name == QLatin1String("ChangeToBezier4")) {
        QPainterPath path(QPointF(2, 14));
        path.cubicTo(QPointF(2, 2), QPointF(14, 14), QPointF(14, 2));
        p.setPen(blue);
        p.drawPath(path);
        p.setPen(ink);
        p.drawEllipse(QPointF(2, 3), 1.8, 1.8);
        p.drawEllipse(QPointF(14, 13), 1.8, 1.8);
    } else if (Name == QLatin1String("ChangeToCurve")) {
        curve();
        p.drawEllipse(QPointF(5, 6), 1.6, 1.6);
        p.drawEllipse(QPointF(11, 10), 1.6, 1.6);
    } else if (Name == QLatin1String("SplitPart")) {
        p.setPen(blue);
        p.drawLine(QPointF(1, 13), QPointF(6.5, 8.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(15, 2));
        p.setPen(ink);
        point(QPointF(8, 7.5), Qt::yellow);
    } else if (Name == QLatin1String("DeletePart") || Name == QLatin1String("EditDelete")) {
        p.setPen(QPen(QColor(200, 0, 0), 2.2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    } else if (Name == QLatin1String("HSpiegeln") || Name == QLatin1String("VSpiegeln")) {
        if (Name == QLatin1String("VSpiegeln")) {
            // Together these map (x, y) to (16 - y, x), so the mirror axis at x = 8 becomes the
            // horizontal line y = 8. The drawing code below then serves both pictures.
            p.translate(16, 0);
            p.rotate(90);
        }
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
        p.setPen(ink);
        p.setBrush(QColor(0, 70, 200));
        p.drawPolygon(QPolygonF({QPointF(6.5, 3), QPointF(6.5, 13), QPointF(1, 13)}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(9.5, 3), QPointF(9.5, 13), QPointF(15, 13)}));
    } else if (Name == QLatin1String("LDrehen") || Name == QLatin1String("RDrehen")
               || Name == QLatin1String("Drehen")) {
        p.setPen(blue);
        QPainterPath arc;
        // Puts the start on the arc itself; without it arcTo would first draw a line from the
        // path's origin to the arc.
        arc.arcMoveTo(2.5, 2.5, 11, 11, 200);
        arc.arcTo(2.5, 2.5, 11, 11, 200, Name == QLatin1String("Drehen") ? 300 : 250);
        p.drawPath(arc);
        const QPointF end = arc.currentPosition();
        // A point a little before the end, so that the arrow head follows the direction of the arc
        // there.
        const QPointF before = arc.pointAtPercent(0.9);
        if (Name == QLatin1String("LDrehen")) {
            DrawArrowHead(p, arc.pointAtPercent(0), arc.pointAtPercent(0.1));
        } else {
            DrawArrowHead(p, end, before);
        }
        if (Name == QLatin1String("Drehen")) {
            p.setPen(ink);
            p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
        }
    } else if (Name == QLatin1String("EditCut")) {
        p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
        p.drawLine(QPointF(6, 10.5), QPointF(11, 1));
        p.drawLine(QPointF(10, 10.5), QPointF(5, 1));
    } else if (Name == QLatin1String("EditCopy") || Name == QLatin1String("EditPaste")) {
        if (Name == QLatin1String("EditPaste")) {
            p.setBrush(QColor(190, 140, 60));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            p.setBrush(Qt::gray);
            p.drawRect(QRectF(4.5, 1, 4, 3));
        } else {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 8, 10));
        }
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 5.5, 8, 10));
        p.drawLine(QPointF(8.5, 9), QPointF(12.5, 9));
        p.drawLine(QPointF(8.5, 12), QPointF(12.5, 12));
    }
    // Ends the painting before the icon takes the pixmap, so that no painter is still active on it
    // when it is shared.
    p.end();
    return QIcon(pixmap);
}

// Name serves twice: it chooses the picture, and as object name it is what PartMenuPopup looks the
// item up by. Renaming an item means changing it in all these places, or the lookup there finds
// nothing.
QAction *NewEditMenuItem(QMenu *Menu,
                         const QString &Caption,
                         const QString &Name,
                         std::function<void(TGPExtPolygons &)> Action)
{
    QAction *item = Menu->addAction(MenuImage(Name), Caption);
    item->setObjectName(Name);
    // The shape is looked up when the item is clicked, not when the menu is built, since one menu
    // serves all shapes. If the shape has been forgotten meanwhile, the command does nothing. The
    // menu as context object ends the connection when it is deleted.
    QObject::connect(item, &QAction::triggered, Menu, [Action = std::move(Action)] {
        if (TGPExtPolygons *shape = State().MenuShape)
            Action(*shape);
    });
    return item;
}

// Mirrors or turns the current outline (one selected) or every outline (all selected).
void ForSelection(TGPExtPolygons &Shape,
                  const std::function<void(TGPExtPolygon &)> &OnOutline,
                  const std::function<void(TGPExtPolygons &)> &OnShape)
{
    // In the other modes neither function is called, though the box is still repainted. The
    // outline and shape functions don't repaint by themselves here, so this is the one place that
    // does it for the mirror and turn commands.
    if (Shape.SelMode() == esmSelOne && Shape.Current())
        OnOutline(*Shape.Current());
    else if (Shape.SelMode() == esmSelAll)
        OnShape(Shape);
    if (Shape.EditBox())
        Shape.EditBox()->RepaintObjs();
}

bool QApplicationRuns()
{
    // Null both without an application object and with a plain QCoreApplication. Widgets such as
    // QMenu need a QApplication, so CreateEditMenus asks here first.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// ---- Shared state ----

TGPExtPolygons *EditingShape()
{
    return State().Editing;
}

TGPExtPolygons *RotatingShape()
{
    return State().RotShape;
}

TGPExtPolygon *RotatingOutline()
{
    return State().RotOutline;
}

void SetRotatingTarget(TGPExtPolygons *Shape, TGPExtPolygon *Outline)
{
    // The shape takes precedence: if both are given, the outline is dropped. Passing two null
    // pointers ends any rotation, which is how MouseDown leaves the mode.
    State().RotShape = Shape;
    State().RotOutline = Shape ? nullptr : Outline;
}

void ForgetEditorShape(const TGPExtPolygons *Shape)
{
    // Addresses are compared and never followed, so this works while the shape is being torn down.
    // Pointers that name another shape stay as they are. A rotating outline isn't covered here; it
    // has its own function below.
    TEditorState &state = State();
    if (state.Editing == Shape)
        state.Editing = nullptr;
    if (state.RotShape == Shape)
        state.RotShape = nullptr;
    if (state.MenuShape == Shape)
        state.MenuShape = nullptr;
}

void ForgetEditorOutline(const TGPExtPolygon *Outline)
{
    // Counterpart of ForgetEditorShape for a single outline. Without it the next mouse event would
    // use a rotation target that no longer exists.
    if (State().RotOutline == Outline)
        State().RotOutline = nullptr;
}

const TGPExtPolygon *OutlineClip()
{
    // Null until something has been copied and again after ClearEditClips. The next copy replaces
    // the object, so callers shouldn't keep the pointer.
    return State().OutlineCopy.get();
}

const TGPExtPolygons *ShapeClip()
{
    return State().ShapeCopy.get();
}

void StoreOutlineClip(const TGPExtPolygon &Outline)
{
    // Without an owner the copy has no scale of its own; it takes one when pasted.
    State().OutlineCopy = std::make_unique<TGPExtPolygon>(nullptr, Outline);
}

void StoreShapeClip(const TGPExtPolygons &Shape)
{
    // The new copy is complete before the assignment releases the previous one.
    State().ShapeCopy = std::make_unique<TGPExtPolygons>(Shape);
}

void ClearEditClips()
{
    // The copies sit in a static object and would otherwise live until the process ends.
    State().OutlineCopy.reset();
    State().ShapeCopy.reset();
}

void CreateEditMenus()
{
    // Can be called any number of times: the menus are built once, and again only after they have
    // been deleted, because the QPointer turns null by itself. Testing Parts is enough, as both
    // menus are built and freed together. Without a QApplication nothing is built and the getters
    // return null.
    TEditorState &state = State();
    if (state.Parts || !QApplicationRuns())
        return;
    // The menu has no parent, so no widget deletes it; FreeEditMenus has to.
    state.Parts = new QMenu();
    QMenu *parts = state.Parts;
    parts->setObjectName(QStringLiteral("PartMenu"));
    NewEditMenuItem(parts, QStringLiteral("Stützpunkt einfügen"), QStringLiteral("NewCtrlPoint"),
                    [](TGPExtPolygons &s) { s.AddCurveCtrlPoint(s.EditBox()); });
    NewEditMenuItem(parts, QStringLiteral("Stützpunkt entfernen"), QStringLiteral("DelCtrlPoint"),
                    [](TGPExtPolygons &s) { s.DelCurveCtrlPoint(s.EditBox()); });
    parts->addSeparator();
    NewEditMenuItem(parts, QStringLiteral("Zur Linie umwandeln"), QStringLiteral("ChangeToLine"),
                    [](TGPExtPolygons &s) { s.ChangeCurrentPartTo(pptLine); });
    NewEditMenuItem(parts, QStringLiteral("Zum Bogen umwandeln"), QStringLiteral("ChangeToBezier3"),
                    [](TGPExtPolygons &s) { s.ChangeCurrentPartTo(pptBezier3); });
    NewEditMenuItem(parts, QStringLiteral("Zur Beziérkurve umwandeln"),
                    QStringLiteral("ChangeToBezier4"),
                    [](TGPExtPolygons &s) { s.ChangeCurrentPartTo(pptBezier4); });
    NewEditMenuItem(parts, QStringLiteral("Zur Kurve umwandeln"), QStringLiteral("ChangeToCurve"),
                    [](TGPExtPolygons &s) { s.ChangeCurrentPartTo(pptCurve); });
    parts->addSeparator();
    NewEditMenuItem(parts, QStringLiteral("Teilen"), QStringLiteral("SplitPart"),
                    [](TGPExtPolygons &s) { s.SplitCurrentPart(); });
    NewEditMenuItem(parts, QStringLiteral("Löschen"), QStringLiteral("DeletePart"),
                    [](TGPExtPolygons &s) { s.DeleteCurrentPart(); });
    // aboutToShow comes before the menu is visible, which gives the bound shape the chance to hide
    // items that don't suit the clicked part. BindEditMenus must therefore have run before the
    // menu opens.
    QObject::connect(parts, &QMenu::aboutToShow, parts, [] {
        if (TGPExtPolygons *shape = State().MenuShape)
            shape->PartMenuPopup();
    });

    state.Outlines = new QMenu();
    QMenu *outlines = state.Outlines;
    outlines->setObjectName(QStringLiteral("OutlineMenu"));
    NewEditMenuItem(outlines, QStringLiteral("Horizontal spiegeln"), QStringLiteral("HSpiegeln"),
                    [](TGPExtPolygons &s) {
                        ForSelection(
                            s, [](TGPExtPolygon &o) { o.SpiegelnHorz(); },
                            [](TGPExtPolygons &all) { all.SpiegelnHorz(); });
                    });
    NewEditMenuItem(outlines, QStringLiteral("Vertikal spiegeln"), QStringLiteral("VSpiegeln"),
                    [](TGPExtPolygons &s) {
                        ForSelection(
                            s, [](TGPExtPolygon &o) { o.SpiegelnVert(); },
                            [](TGPExtPolygons &all) { all.SpiegelnVert(); });
                    });
    outlines->addSeparator();
    NewEditMenuItem(outlines, QStringLiteral("Linksdrehung"), QStringLiteral("LDrehen"),
                    [](TGPExtPolygons &s) {
                        // A negative angle is the left turn and a positive one the right turn.
                        ForSelection(
                            s, [](TGPExtPolygon &o) { o.Rotate(-90); },
                            [](TGPExtPolygons &all) { all.Rotate(-90); });
                    });
    NewEditMenuItem(outlines, QStringLiteral("Rechtsdrehung"), QStringLiteral("RDrehen"),
                    [](TGPExtPolygons &s) {
                        ForSelection(
                            s, [](TGPExtPolygon &o) { o.Rotate(90); },
                            [](TGPExtPolygons &all) { all.Rotate(90); });
                    });
    NewEditMenuItem(outlines, QStringLiteral("Freies Drehen"), QStringLiteral("Drehen"),
                    [](TGPExtPolygons &s) {
                        ForSelection(
                            s, [](TGPExtPolygon &o) { o.Drehen(); },
                            [](TGPExtPolygons &all) { all.StartRotation(); });
                    });
    outlines->addSeparator();
    NewEditMenuItem(outlines, QStringLiteral("Ausschneiden"), QStringLiteral("EditCut"),
                    [](TGPExtPolygons &s) { s.EditCut(); });
    NewEditMenuItem(outlines, QStringLiteral("Kopieren"), QStringLiteral("EditCopy"),
                    [](TGPExtPolygons &s) { s.EditCopy(); });
    NewEditMenuItem(outlines, QStringLiteral("Einfügen"), QStringLiteral("EditPaste"),
                    [](TGPExtPolygons &s) { s.EditPaste(); });
    NewEditMenuItem(outlines, QStringLiteral("Löschen"), QStringLiteral("EditDelete"),
                    [](TGPExtPolygons &s) { s.EditDelete(); });
}

void FreeEditMenus()
{
    // Deleting a null pointer is harmless, so this may run even if the menus were never built.
    // Both QPointers are null afterwards, and a later PartMenu or OutlineMenu call would build the
    // menus anew.
    delete State().Parts;
    delete State().Outlines;
    State().MenuShape = nullptr;
}

QMenu *PartMenu()
{
    // Builds the menus on first demand. The result is null when no QApplication runs, which
    // callers have to allow for.
    CreateEditMenus();
    return State().Parts;
}

QMenu *OutlineMenu()
{
    CreateEditMenus();
    return State().Outlines;
}

void ConnectEditBox(TGPEditBox *Box, TGPExtPolygons *Shape)
{
    // The handlers below keep the plain pointers Box and Shape, so both must stay alive as long as
    // the box can call them. Connecting the same box again replaces the handlers, and with them
    // the shape it edits.
    if (!Box || !Shape)
        return;
    Box->OnMouseDown = [Box, Shape](QObject *, QMouseEvent *event, int32_t X, int32_t Y) {
        // Modifier keys and held buttons are merged into one state. MouseMove depends on that: it
        // has no button argument and recognises a drag by ssLeft.
        Shape->MouseDown(Box, event->button(), ShiftStateOf(event->modifiers(), event->buttons()),
                         X, Y);
    };
    Box->OnMouseMove = [Box, Shape](QObject *, QMouseEvent *event, int32_t X, int32_t Y) {
        Shape->MouseMove(Box, ShiftStateOf(event->modifiers(), event->buttons()), X, Y);
    };
    Box->OnMouseUp = [Box, Shape](QObject *, QMouseEvent *event, int32_t X, int32_t Y) {
        Shape->MouseUp(Box, event->button(), ShiftStateOf(event->modifiers(), event->buttons()), X,
                       Y);
    };
    // Like a keyboard hook: the keys go to the shape the mouse last moved over.
    Box->OnEditKey = [](TGPEditBox *, uint32_t Key, bool KeyUp) {
        if (TGPExtPolygons *shape = EditingShape())
            shape->KeybordEvent(Key, KeyUp);
    };
    Box->OnZooming = [Shape](TGPEditBox *, float Scale) {
        Shape->ZoomChanged(Scale);
    };
    Box->OnPaintWork = [Shape](TGPEditBox *, QPainter &Canvas, const TRect &, float Scale) {
        TGPGraphics graphics(&Canvas);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        // The canvas is scaled before the shape paints. The factor is also handed to PaintWork, so
        // it can be allowed for in the drawing.
        graphics.ScaleTransform(Scale, Scale);
        Shape->PaintWork(&graphics, Scale);
    };
    // OnZooming reports later changes only, so the shape is given the box's present scale at once.
    Shape->ZoomChanged(Box->Scale());
}

// ---- The shape's editor operations ----

void TGPExtPolygons::RepaintWork() const
{
    // Redraws just the work layer, which is enough while something is being dragged. RepaintEdited
    // is the one to use once the outline itself has changed.
    if (FEditBox)
        FEditBox->RepaintWork();
}

void TGPExtPolygons::RepaintEdited() const
{
    if (!FEditBox)
        return;
    // With FClipBkGrd set, an edited outline affects the background too, so that is redrawn ahead
    // of the objects.
    if (FClipBkGrd)
        FEditBox->RepaintBkGrd();
    FEditBox->RepaintObjs();
}

void TGPExtPolygons::SetCursorNumber(int32_t Number) const
{
    // 0 stands for the normal arrow; any other number is looked up by EditorCursor. Without an
    // edit box nothing happens.
    if (FEditBox)
        FEditBox->SetEditCursor(Number ? EditorCursor(Number) : QCursor(Qt::ArrowCursor));
}

void TGPExtPolygons::SetEditMode(TGPExtSelMode Mode, int32_t PartIdx)
{
    // Choosing the part that is already being edited switches back to selecting the whole shape.
    // With part 2 in edit mode, a click on part 2 gives esmSelAll and index -1, while a click on
    // part 3 stays in edit mode with index 3.
    if (Mode == esmSelEdit && FSelMode == esmSelEdit && PartIdx == FPartIdx) {
        FSelMode = esmSelAll;
        FPartIdx = -1;
    } else {
        FSelMode = Mode;
        FPartIdx = PartIdx;
    }
    // The current outline holds its own copy of the mode, which has to follow the shape's.
    if (FCurrent)
        FCurrent->FSelMode = FSelMode;
}

bool TGPExtPolygons::HitPolygon(int32_t X, int32_t Y)
{
    // Tests the drawn line, widened by the hit pen, and not the inside of the figure. Where
    // outlines overlap, the first one in the list wins. A miss clears the current outline, so a
    // click on empty ground deselects.
    for (const auto &outline : FPolygons) {
        if (outline->Path()
            && const_cast<TGPGraphicsPath *>(outline->Path())
                   ->IsOutlineVisible(float(X), float(Y), EditHitPen())) {
            SetCurrent(outline.get());
            return true;
        }
    }
    SetCurrent(nullptr);
    return false;
}

void TGPExtPolygons::MouseDown(
    TGPEditBox *EditBox, Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    // The cases are tried in a fixed order: a running rotation, nothing selected yet, right button
    // or modifier keys, then the plain left click. The box is stored first because the cursor and
    // repaint helpers work through FEditBox.
    FEditBox = EditBox;
    // Removes the menu of an earlier click, so that a right click that finds nothing to act on
    // doesn't open it again.
    if (FEditBox)
        FEditBox->SetPopupMenu(nullptr);
    const bool left = Button == Qt::LeftButton;
    // The outline being turned may belong to another shape, so it is asked for whichever shape
    // received the click. A left press within its bounds starts the drag. Any other press ends the
    // rotation and is then handled below like a normal click.
    if (RotatingShape() != this && RotatingOutline()) {
        if (left && InBounds(RotatingOutline()->Bounds(), float(X), float(Y))) {
            RotatingOutline()->RotateStart(float(X), float(Y));
            SetCursorNumber(2210);
            return;
        }
        SetRotatingTarget(nullptr, nullptr);
    }
    // Same rule for turning this whole shape, measured against the bounds of all its outlines.
    if (RotatingShape() == this) {
        if (left && InBounds(EditBounds(), float(X), float(Y))) {
            RotateStart(float(X), float(Y));
            SetCursorNumber(2210);
            return;
        }
        SetRotatingTarget(nullptr, nullptr);
    }
    if (FSelMode == esmSelNone) {
        FPartIdx = -1;
        HitPolygon(X, Y);
    } else if (!left || Shift.testFlag(ssShift) || Shift.testFlag(ssCtrl)) {
        // A left press with Shift or Ctrl ends here without changing anything; MouseUp carries out
        // the split, insert or remove when the button is released.
        if (Button != Qt::RightButton)
            return;
        // A right click also moves the part selection, so the menu acts on the part under the
        // mouse. A miss sets -1 and shows no menu.
        if (FSelMode == esmSelEdit)
            FPartIdx = HitPartIndex(float(X), float(Y));
        if (FSelMode == esmSelEdit && FPartIdx >= 0) {
            // The menu commands run later and have no position of their own. Splitting, inserting
            // and removing points, and pasting all use the position stored here.
            FMouseX = X;
            FMouseY = Y;
            BindEditMenus();
            if (FEditBox)
                FEditBox->SetPopupMenu(PartMenu());
        } else {
            if (FSelMode == esmSelAll || FSelMode == esmSelOne) {
                FMouseX = X;
                FMouseY = Y;
                BindEditMenus();
                if (FEditBox)
                    FEditBox->SetPopupMenu(OutlineMenu());
            }
            return;
        }
    } else {
        FMouseX = X;
        FMouseY = Y;
        if (FSelMode == esmSelAll) {
            // FHitAnchor was set by the last mouse move through UpdateCursor and isn't tested
            // again here. The cursor the user sees therefore matches what the press does.
            if (FHitAnchor == NoHandle)
                HitPolygon(X, Y);
            else
                StartMoveOrSize(FHitAnchor, float(X), float(Y));
        } else if (FCurrent) {
            // From here the nearest target wins: size handle, end point, control point of the
            // selected part, part, and last another outline. Changing the order would make small
            // targets that lie on a line impossible to grab.
            if (FHitAnchor != NoHandle) {
                FCurrent->StartMoveOrSize(FHitAnchor, float(X), float(Y));
            } else {
                // An index of 0 or more starts a point drag: MouseMove then skips its hover
                // handling, and MouseUp moves the point.
                FPtIdx = HitPointIndex(float(X), float(Y));
                if (FPtIdx < 0) {
                    if (FPartIdx >= 0) {
                        // Control points are considered only for the selected part, since the test
                        // needs its index.
                        FCtrlPtIdx = HitCtrlPtIndex(float(X), float(Y));
                        if (FCtrlPtIdx >= 0)
                            return;
                    }
                    const int32_t part = HitPartIndex(float(X), float(Y));
                    if (part < 0) {
                        // The click may select another outline or none, and a part index of the
                        // former outline would be meaningless there.
                        HitPolygon(X, Y);
                        FPartIdx = -1;
                    } else {
                        SetEditMode(esmSelEdit, part);
                    }
                }
            }
        }
    }
    RepaintWork();
}

void TGPExtPolygons::MouseMove(TGPEditBox *EditBox, TShiftState Shift, int32_t X, int32_t Y)
{
    FEditBox = EditBox;
    // From now on Shift and Ctrl are reported to this shape.
    State().Editing = this;
    const bool left = Shift.testFlag(ssLeft);
    if (RotatingShape() != this && RotatingOutline()) {
        // While something is being turned, a move does nothing but turn it or show the rotation
        // cursor; the normal hover and drag handling below is skipped.
        if (left)
            RotatingOutline()->RotateMove(float(X), float(Y));
        else if (InBounds(RotatingOutline()->Bounds(), float(X), float(Y)))
            SetCursorNumber(2209);
        return;
    }
    if (RotatingShape() == this) {
        if (left)
            RotateMove(float(X), float(Y));
        else if (InBounds(EditBounds(), float(X), float(Y)))
            SetCursorNumber(2209);
        return;
    }
    // During a point drag this block is skipped: only the position is stored and the work layer
    // redrawn, and the point itself changes in MouseUp.
    if (FPtIdx < 0 && FCtrlPtIdx < 0) {
        // Without the left button this is plain hovering, which refreshes FHitAnchor for the next
        // press. A left drag with Shift held is treated the same way and draws no new rectangle.
        if (!left || Shift.testFlag(ssShift)) {
            FMouseX = X;
            FMouseY = Y;
            UpdateCursor(EditBox, Shift, X, Y);
            return;
        }
        if (FHitAnchor != NoHandle) {
            if (FSelMode == esmSelAll)
                MoveOrSize(FHitAnchor, float(X), float(Y));
            else if (FCurrent)
                FCurrent->MoveOrSize(FHitAnchor, float(X), float(Y));
            RepaintWork();
            return;
        }
        // A negative FNewX means that no rectangle has been started. The first drag move takes the
        // last stored position as its corner: with (20, 30) stored and a move to (25, 33), the
        // rectangle starts at (20, 30).
        if (FNewObject && FNewX < 0) {
            FNewX = FMouseX;
            FNewY = FMouseY;
        }
    }
    FMouseX = X;
    FMouseY = Y;
    RepaintWork();
}

void TGPExtPolygons::MouseUp(
    TGPEditBox *EditBox, Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    // Only releasing the left button ends a drag; for the right button the press has already done
    // everything.
    if (Button != Qt::LeftButton)
        return;
    FEditBox = EditBox;
    // FRotated tells a rotation under way from one that is merely armed. Without it the release
    // goes on to the normal handling below.
    if (RotatingShape() == this && FRotated) {
        RotateEnd(float(X), float(Y));
        return;
    }
    if (RotatingShape() != this && RotatingOutline() && RotatingOutline()->FRotated) {
        RotatingOutline()->RotateEnd(float(X), float(Y));
        RepaintEdited();
        return;
    }
    if (FHitAnchor != NoHandle) {
        if (FSelMode == esmSelAll)
            EndMoveOrSize(FHitAnchor, float(X), float(Y));
        else if (FCurrent)
            FCurrent->EndMoveOrSize(FHitAnchor, float(X), float(Y));
        // Cleared only after the handle has been passed on to finish the drag. UpdateCursor then
        // finds out afresh which handle lies under the mouse.
        FHitAnchor = NoHandle;
        UpdateCursor(EditBox, Shift, X, Y);
        RepaintEdited();
        return;
    }
    if (FPtIdx >= 0) {
        MovePointTo(FPtIdx, X, Y);
        // Back to -1, or the next mouse move would still count as a point drag.
        FPtIdx = -1;
    } else if (FCtrlPtIdx >= 0) {
        MoveCtrlPointTo(FPartIdx, FCtrlPtIdx, X, Y);
        FCtrlPtIdx = -1;
    } else if (FNewX < 0) {
        FMouseX = X;
        FMouseY = Y;
        // No rectangle was drawn, so this was a click. With Shift it splits the part, but only if
        // the mouse is still over the selected one.
        if (Shift.testFlag(ssShift)) {
            if (FPartIdx >= 0 && HitPartIndex(float(X), float(Y)) == FPartIdx)
                SplitCurrentPart();
        } else if (Shift.testFlag(ssCtrl)) {
            // Ctrl removes the control point under the mouse, or inserts one if there is none.
            // UpdatePointCursor shows matching cursors for a curve.
            if (HitCtrlPtIndex(float(X), float(Y)) < 0)
                AddCurveCtrlPoint(EditBox);
            else
                DelCurveCtrlPoint(EditBox);
        }
    } else {
        // The drag may go in any direction. From (40, 50) to (10, 20) gives X = 10, Y = 20 and a
        // width and height of 30.
        const TGPRectF r {float(std::min(FNewX, FMouseX)), float(std::min(FNewY, FMouseY)),
                          float(std::abs(FMouseX - FNewX)), float(std::abs(FMouseY - FNewY))};
        FNewX = -1;
        FNewY = -1;
        // A click or a drag along one line encloses nothing: no outline, and the user may
        // draw again.
        if (r.Width > 0 && r.Height > 0) {
            // One rectangle completes a new object; later drags don't start another.
            Add(r);
            FNewObject = false;
        }
    }
    RepaintEdited();
}

void TGPExtPolygons::UpdateCursor(TGPEditBox *EditBox, TShiftState Shift, int32_t X, int32_t Y)
{
    FEditBox = EditBox;
    // Worked out from nothing on every call, because MouseDown and the drag code rely on it. In
    // edit mode it stays NoHandle, so a part or point is never taken for a size handle.
    FHitAnchor = NoHandle;
    if (FSelMode == esmSelAll) {
        FHitAnchor = HitAnchor(float(X), float(Y));
    } else if (FSelMode == esmSelOne) {
        if (FCurrent) {
            // The outline may have become current after a zoom change: its handles follow it.
            FCurrent->PlaceAnchors(FScale);
            FHitAnchor = FCurrent->HitAnchor(float(X), float(Y));
        }
    } else if (FSelMode == esmSelEdit) {
        // A point cursor that has been set must stay. If there is none, the switch below falls to
        // its default and shows the arrow.
        if (UpdatePointCursor(Shift.testFlag(ssShift), Shift.testFlag(ssCtrl), X, Y))
            return;
    }
    // Handle 0 has a cursor to itself; the other eight share theirs in pairs.
    switch (FHitAnchor) {
    case 0:
        SetCursorNumber(2200);
        break;
    case 1:
    case 6:
        SetCursorNumber(2204);
        break;
    case 3:
    case 4:
        SetCursorNumber(2203);
        break;
    case 7:
    case 8:
        SetCursorNumber(2201);
        break;
    case 2:
    case 5:
        SetCursorNumber(2202);
        break;
    default:
        SetCursorNumber(0);
        break;
    }
}

bool TGPExtPolygons::UpdatePointCursor(bool ShiftDown, bool CtrlDown, int32_t X, int32_t Y)
{
    if (!FCurrent)
        return false;
    const float x = float(X), y = float(Y);
    // The hit tests remember a grab offset; a key pressed during a drag must not change it.
    const float corrX = FCurrent->FCorrX, corrY = FCurrent->FCorrY;
    int32_t cursor = 0;
    // End points come first, as they belong to the parts they join. If the mouse is not over the
    // selected part, its control points are still tried, because they can lie away from the line.
    // Otherwise the part's type decides.
    if (FCurrent->HitPointIndex(x, y) >= 0) {
        cursor = 2205;
    } else if (FCurrent->HitPartIndex(x, y) != FPartIdx) {
        if (FCurrent->HitCtrlPtIndex(x, y, FPartIdx) >= 0)
            cursor = 2205;
    } else if (FCurrent->PartTypeIs(FPartIdx, pptLine)) {
        // Shift offers a split, but not at the ends, where one piece would have no length.
        if (ShiftDown && !FCurrent->HitStartOrEnd(x, y, FPartIdx))
            cursor = 2208;
    } else if (FCurrent->PartTypeIs(FPartIdx, pptCurve)) {
        if (ShiftDown && !FCurrent->HitStartOrEnd(x, y, FPartIdx))
            cursor = 2208;
        else if (FCurrent->HitCtrlPtIndex(x, y, FPartIdx) >= 0)
            cursor = CtrlDown ? 2207 : 2205;
        else if (CtrlDown)
            cursor = 2206;
    }
    FCurrent->FCorrX = corrX;
    FCurrent->FCorrY = corrY;
    // False leaves the choice to the caller, which then sets the arrow.
    if (cursor == 0)
        return false;
    SetCursorNumber(cursor);
    return true;
}

void TGPExtPolygons::KeybordEvent(uint32_t Key, bool KeyUp)
{
    if (Key != ShiftKey && Key != CtrlKey)
        return;
    // A key event carries no position, so the last mouse position is used. Releasing a key passes
    // false for both modifiers and so restores the plain cursor. Only the key of this event
    // counts: pressing Ctrl with Shift already down is taken as Ctrl alone.
    if (!UpdatePointCursor(Key == ShiftKey && !KeyUp, Key == CtrlKey && !KeyUp, FMouseX, FMouseY))
        SetCursorNumber(0);
}

// ---- Forwarding to the current outline ----

void TGPExtPolygons::AddPoint(const TGPPointF &P)
{
    if (FCurrent)
        FCurrent->AddPoint(FPartIdx, P, FScale);
}

void TGPExtPolygons::DelPoint(int32_t PointIdx)
{
    if (FCurrent)
        FCurrent->DelPoint(PointIdx, FScale);
}

void TGPExtPolygons::MovePointTo(int32_t PointIdx, int32_t X, int32_t Y)
{
    if (FCurrent)
        FCurrent->MovePointTo(PointIdx, X, Y, FScale);
}

void TGPExtPolygons::MoveCtrlPointTo(int32_t PartIdx, int32_t PointIdx, int32_t X, int32_t Y)
{
    if (FCurrent)
        FCurrent->MoveCtrlPointTo(PartIdx, PointIdx, X, Y, FScale);
}

int32_t TGPExtPolygons::HitCtrlPtIndex(float X, float Y)
{
    // Returns -1 without a current outline, like a miss, so callers need just one test. This and
    // HitPointIndex are not const because the outline remembers the grab offset.
    return FCurrent ? FCurrent->HitCtrlPtIndex(X, Y, FPartIdx) : -1;
}

int32_t TGPExtPolygons::HitCurvePartIndex(float X, float Y) const
{
    return FCurrent ? FCurrent->HitCurvePartIndex(X, Y, FPartIdx) : -1;
}

int32_t TGPExtPolygons::HitPartIndex(float X, float Y) const
{
    return FCurrent ? FCurrent->HitPartIndex(X, Y) : -1;
}

int32_t TGPExtPolygons::HitPointIndex(float X, float Y)
{
    return FCurrent ? FCurrent->HitPointIndex(X, Y) : -1;
}

void TGPExtPolygons::ChangeCurrentPartTo(TGPPolyPartType NewType)
{
    // Uses the scale the shape is currently shown at.
    ChangeCurrentPartTo(NewType, FScale);
}

void TGPExtPolygons::ChangeCurrentPartTo(TGPPolyPartType NewType, float Scale)
{
    if (!FCurrent || FPartIdx < 0)
        return;
    FCurrent->ChangePartTo(FPartIdx, NewType, Scale);
    RepaintEdited();
}

bool TGPExtPolygons::CurrentPartTypeIs(TGPPolyPartType PartType) const
{
    return FCurrent && FCurrent->PartTypeIs(FPartIdx, PartType);
}

bool TGPExtPolygons::CurrentPartTypeIs(TGPPolyPartTypes PartTypes) const
{
    return FCurrent && FCurrent->PartTypeIs(FPartIdx, PartTypes);
}

void TGPExtPolygons::Rotate(float Angle)
{
    // Like the two mirror functions below, this doesn't repaint; for the menu commands
    // ForSelection does so afterwards.
    for (const auto &outline : FPolygons)
        outline->Rotate(Angle);
}

void TGPExtPolygons::SpiegelnHorz()
{
    for (const auto &outline : FPolygons)
        outline->SpiegelnHorz();
}

void TGPExtPolygons::SpiegelnVert()
{
    for (const auto &outline : FPolygons)
        outline->SpiegelnVert();
}

// ---- Clipboard and part commands ----

void TGPExtPolygons::EditCopy()
{
    // The selection mode decides which clip is filled. While a part is being edited nothing is
    // copied and the earlier clips remain.
    if (FSelMode == esmSelAll)
        StoreShapeClip(*this);
    else if (FSelMode == esmSelOne && FCurrent)
        StoreOutlineClip(*FCurrent);
}

void TGPExtPolygons::EditPaste()
{
    if (FSelMode != esmSelOne || !OutlineClip())
        return;
    MakeUserForm();
    // The copy now gets this shape as its owner and with it a scale. The clip itself is kept, so
    // it can be pasted again.
    auto outline = std::make_unique<TGPExtPolygon>(this, *OutlineClip());
    // Taken before the move, which leaves outline empty.
    TGPExtPolygon *pasted = outline.get();
    FPolygons.push_back(std::move(outline));
    SetCurrent(pasted);
    // Places the copy where the mouse was last stored, for the menu command the spot that was
    // right-clicked.
    pasted->MoveTo(float(FMouseX), float(FMouseY));
    RepaintEdited();
}

void TGPExtPolygons::EditCut() { }

void TGPExtPolygons::EditDelete() { }

void TGPExtPolygons::AddCurveCtrlPoint(TGPEditBox *EditBox)
{
    if (!FCurrent)
        return;
    // Uses the stored position, as the command may come from the menu as well as from a Ctrl
    // click. A spot off the curve gives a negative index and nothing is inserted.
    const int32_t segment = FCurrent->HitCurvePartIndex(float(FMouseX), float(FMouseY), FPartIdx);
    if (segment < 0)
        return;
    // The new point goes behind the segment that was hit: a hit on segment 0 inserts at index 1.
    FCurrent->AddCurvePoint(float(FMouseX), float(FMouseY), FPartIdx, segment + 1);
    if (EditBox) {
        if (FClipBkGrd)
            EditBox->RepaintBkGrd();
        EditBox->RepaintWork();
    }
    MakeUserForm();
}

void TGPExtPolygons::DelCurveCtrlPoint(TGPEditBox *EditBox)
{
    if (!FCurrent)
        return;
    // Repaints only if a point was really removed.
    if (FCurrent->DelCurvePoint(float(FMouseX), float(FMouseY), FPartIdx) && EditBox) {
        if (FClipBkGrd)
            EditBox->RepaintBkGrd();
        EditBox->RepaintWork();
    }
}

void TGPExtPolygons::SplitCurrentPart()
{
    if (FCurrent)
        FCurrent->SplitPart(FPartIdx, float(FMouseX), float(FMouseY));
    RepaintEdited();
}

void TGPExtPolygons::DeleteCurrentPart()
{
    if (FCurrent)
        FCurrent->DeletePart(FPartIdx);
    // The old index would now name another part or none at all.
    FPartIdx = -1;
    RepaintEdited();
}

void TGPExtPolygons::BindEditMenus()
{
    CreateEditMenus();
    // Set at each right click that offers a menu, so the shared menus act on the shape clicked
    // last.
    State().MenuShape = this;
}

void TGPExtPolygons::PartMenuPopup()
{
    QMenu *menu = PartMenu();
    if (!menu)
        return;
    auto item = [menu](const char *name) {
        // Finds the item by the object name given in NewEditMenuItem; the names below must match
        // those exactly.
        return menu->findChild<QAction *>(QLatin1String(name));
    };
    const float x = float(FMouseX), y = float(FMouseY);
    const bool curve = CurrentPartTypeIs(pptCurve);
    const bool onEnd = FCurrent && FCurrent->HitStartOrEnd(x, y, FPartIdx);
    // The hit test remembers the grab offset: keep a drag's offset as it was.
    const float corrX = FCurrent ? FCurrent->FCorrX : 0, corrY = FCurrent ? FCurrent->FCorrY : 0;
    const bool onCtrl = curve && HitCtrlPtIndex(x, y) >= 0;
    if (FCurrent) {
        FCurrent->FCorrX = corrX;
        FCurrent->FCorrY = corrY;
    }
    // Inserting and removing exclude each other: a control point under the mouse can be removed, a
    // free spot on the curve can take a new one. At the ends of the part neither is offered.
    item("NewCtrlPoint")->setVisible(curve && !onEnd && !onCtrl);
    item("DelCtrlPoint")->setVisible(curve && !onEnd && onCtrl);
    // Each conversion is hidden when the part already has that type.
    item("ChangeToLine")->setVisible(FCurrent && !CurrentPartTypeIs(pptLine));
    item("ChangeToBezier3")->setVisible(FCurrent && !CurrentPartTypeIs(pptBezier3));
    item("ChangeToBezier4")->setVisible(FCurrent && !CurrentPartTypeIs(pptBezier4));
    item("ChangeToCurve")->setVisible(FCurrent && !curve);
    item("SplitPart")->setVisible(CurrentPartTypeIs(TGPPolyPartTypes {pptLine, pptCurve}));
    // An outline keeps at least three parts: with four, one may be deleted, with three the item
    // disappears.
    item("DeletePart")->setVisible(FCurrent && FCurrent->PartCount() > 3);
}

// ---- Whole-shape operations ----

void TGPExtPolygons::BlowUp()
{
    // The points are expected in the unit square, so the smallest values start at 1 and the
    // largest at 0, and the first point replaces them. With no points at all the width is 0 - 1 =
    // -1, and the test below returns.
    float minX = 1, minY = 1, maxX = 0, maxY = 0;
    for (const auto &outline : FPolygons) {
        for (int32_t i = 0; i < outline->PartCount(); ++i) {
            const TGPPolyBasisPart *part = outline->Part(i);
            // Only the ends of the parts are measured; control points don't enlarge the box.
            for (const TGPPointF &p : {part->Ps(), part->Pe()}) {
                minX = std::min(minX, p.X);
                minY = std::min(minY, p.Y);
                maxX = std::max(maxX, p.X);
                maxY = std::max(maxY, p.Y);
            }
        }
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    // Points without extent in a direction cannot fill the unit square: mapping them would
    // divide by zero.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return;
    for (const auto &outline : FPolygons) {
        for (int32_t i = 0; i < outline->PartCount(); ++i)
            outline->Part(i)->MakeRelative(minX, minY, width, height);
        // The path was built from the old points and has to be made again at the current scale.
        outline->RebuildPath(FScale);
    }
}

void TGPExtPolygons::AddFromPath(TGPGraphicsPath *SourcePath)
{
    MakeUserForm();
    if (!SourcePath)
        return;
    TGPRectF bounds;
    // The path is brought to the unit square in place, so the caller's path is changed by this
    // call.
    SourcePath->GetBounds(bounds);
    // A path with no width or no height can't be scaled without dividing by zero, so its points
    // are taken as they are.
    if (bounds.Width != 0 && bounds.Height != 0) {
        TGPMatrix matrix;
        // GDI+ puts each new step in front, so the translation, though called last, acts on the
        // points first. With bounds (10, 20, 40, 50) the point (30, 45) becomes (20, 25) and then
        // (0.5, 0.5).
        matrix.Scale(1 / bounds.Width, 1 / bounds.Height);
        matrix.Translate(-bounds.X, -bounds.Y);
        SourcePath->Transform(&matrix);
    }
    // Fetched after the transform, so that the loop reads the scaled points.
    const std::vector<TGPPointF> &points = SourcePath->PathPoints();
    const std::vector<uint8_t> &types = SourcePath->PathTypes();
    const size_t count = std::min(points.size(), types.size());
    size_t start = 0;
    while (start < count) {
        // A figure runs from its start point to the point before the next start. With the types
        // start, line, line, start, the first figure covers indexes 0 to 2.
        size_t end = start;
        while (end + 1 < count
               && (types[end + 1] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++end;
        // Only a closed figure makes an outline: an open one has no inside to fill.
        if ((types[end] & PathPointTypeCloseSubpath) != 0 && end > start) {
            auto outline = std::make_unique<TGPExtPolygon>(this);
            // The figure's first point has the start type and begins no run; it serves as the
            // starting point of the first one.
            size_t run = start + 1;
            while (run <= end) {
                const uint8_t kind = types[run] & PathPointTypePathTypeMask;
                size_t last = run;
                while (last + 1 <= end && (types[last + 1] & PathPointTypePathTypeMask) == kind)
                    ++last;
                // Each run also includes the point before it, where its first line or curve
                // begins. A run from 1 to 3 gives n = 4, which is just what a single Bézier curve
                // needs.
                const int32_t n = int32_t(last - run + 2);
                if (kind == PathPointTypeBezier)
                    outline->AddBeziers(&points[run - 1], n);
                else
                    outline->AddLines(&points[run - 1], n, false);
                run = last + 1;
            }
            const TGPPointF &first = points[start];
            const TGPPointF &lastPoint = points[end];
            // The close flag carries no line of its own, so the closing side is added here. If the
            // last point already equals the first, it would have no length and is left out.
            if (first.X != lastPoint.X || first.Y != lastPoint.Y)
                outline->AddLine(lastPoint, first);
            if (outline->PartCount() > 0) {
                outline->CloseFigure();
                FPolygons.push_back(std::move(outline));
                // Read back from the list because outline is empty after the move. With several
                // closed figures the last one ends up current.
                SetCurrent(FPolygons.back().get());
            }
        }
        // Moves on to the next figure, whether or not this one was used.
        start = end + 1;
    }
}

} // namespace opv

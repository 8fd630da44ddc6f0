#pragma once
#include <QFlags>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QObject;
class QAction;
class QMainWindow;
class QPainter;
class QWidget;

namespace opv {

class TMemoryStream;

// Small shared types and routines of the base library: texts, numbers, command line, memory
// figures, integer rectangles and points, and a few helpers for forms, menus and grids.
// Text positions count from 1. Nothing here keeps state.

// The plain event of controls and objects: who raised it.
using TNotifyEvent = std::function<void(QObject *sender)>;

// A platform colour, 00BBGGRR.
using TColor = int32_t;

// A named colour of the colour lists.
struct TColorEntry
{
    TColor Value = 0;
    QString Name;
};

// An integer point.
struct TPoint
{
    int32_t X = 0;
    int32_t Y = 0;

    QPoint ToQPoint() const { return QPoint(X, Y); }
    static TPoint FromQPoint(const QPoint &point) { return TPoint {point.x(), point.y()}; }
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

// An integer rectangle whose right and bottom edges lie just outside it: a rectangle from 0 to
// 10 is ten pixels wide. QRect counts its right edge inside, so convert only through
// ToQRect and FromQRect.
struct TRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    TPoint TopLeft() const { return TPoint {Left, Top}; }
    TPoint BottomRight() const { return TPoint {Right, Bottom}; }

    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect &rect)
    {
        return TRect {rect.left(), rect.top(), rect.left() + rect.width(),
                      rect.top() + rect.height()};
    }
    friend bool operator==(const TRect &, const TRect &) = default;
};

// A rectangle from its corners.
inline TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return TRect {left, top, right, bottom};
}

// A rectangle from its top-left corner and its size.
inline TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return TRect {left, top, left + width, top + height};
}

using TColors = QList<TColor>;
using TRects = QList<TRect>;
using TIntArray = QList<int32_t>;
// Addresses 32-bit integers lying in raw memory, such as pixel rows.
using PIntArray = int32_t *;

// A three-state value for property frames when several fields differ.
enum TBoolState { bsFalse, bsTrue, bsIndefinite };

// Where a message window is placed.
enum TDlgPos { poDefault, poScreenCenter, poAppCenter, poParentCenter, poActiveCenter };

// The grip of a selected field that a point hits.
enum THitArea {
    haNoHit,
    haTLeft,
    haTop,
    haTRight,
    haLeft,
    haCenter,
    haRight,
    haBLeft,
    haBottom,
    haBRight,
    haRotate,
    haFixed
};

// The keys and mouse buttons held down.
enum TShiftStateItem {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateItem)

// The state of a grid cell being painted.
enum TGridDrawStateItem {
    gdSelected = 0x01,
    gdFocused = 0x02,
    gdFixed = 0x04,
    gdHot = 0x08,
    gdPressed = 0x10
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateItem)

// The state of a menu item being painted.
enum TMenuDrawStateItem {
    mdSelected = 0x01,
    // The keyboard was not used to open the menu: the accelerator underline stays hidden.
    mdNoAccel = 0x02
};
Q_DECLARE_FLAGS(TMenuDrawState, TMenuDrawStateItem)

// A set of character codes 0 to 255.
using TCharSet = std::bitset<256>;
// The set of the codes 0 to 255 among the given characters.
TCharSet MakeCharSet(QStringView characters);

// Texts and characters.
QChar CharAt(const QString &text, int32_t index);
bool IsDigitChar(QChar character);
bool IsAllDigits(const QString &text);
QString IncludeTrailingChar(const QString &text, QChar delimiter);
// A folder with the trailing "/" that every folder value of the program carries.
QString IncludeTrailingPathDelimiter(const QString &folder);
QString ExcludeTrailingChar(const QString &text, QChar delimiter);
QString ReplaceTextAll(const QString &text, const QString &oldPart, const QString &newPart);
QString RemoveChars(const QString &text, const TCharSet &characters);
QString FilterChars(const QString &text, const QString &characters);
// The trimmed text from position up to the next ";"; position moves past that ";" (to the end
// plus one when there is none).
QString NextToken(const QString &text, int32_t &position);
int32_t NextIntToken(const QString &text, int32_t &position, int32_t defaultValue);
QString GetToken(const QString &text, int32_t n, QChar separator);
QString DigitsFrom(const QString &text, int32_t index);
int32_t DigitsToIntDef(const QString &text, int32_t defaultValue);
inline QString IfThenStr(bool flag, const QString &first, const QString &second)
{
    return flag ? first : second;
}
inline int32_t IfThenInt(bool flag, int32_t first, int32_t second)
{
    return flag ? first : second;
}

// Numbers.
inline int32_t IntMin(int32_t a, int32_t b)
{
    return a < b ? a : b;
}
inline int32_t IntMax(int32_t a, int32_t b)
{
    return a > b ? a : b;
}
inline void IncFloat(float &value, float amount)
{
    value += amount;
}
inline void DecFloat(float &value, float amount)
{
    value -= amount;
}
QString IntToStrLeadingZeros(int32_t value, int32_t digits);
QString IntToStrThousands(int32_t value);
QString SizeToText(int64_t byteCount);
uint32_t StreamWordSum(const TMemoryStream &stream);

// Memory figures in MB.
struct TMemoryStatusMB
{
    int32_t MemoryLoad = 0; // percent of the physical memory in use
    int32_t TotalPhys = 0;
    int32_t AvailPhys = 0;
    int32_t TotalPageFile = 0;
    int32_t AvailPageFile = 0;
    int32_t TotalVirtual = 0;
    int32_t AvailVirtual = 0;
};
int32_t FreeMemoryMB();
int32_t TotalMemoryMB();
void GetMemoryStatusMB(TMemoryStatusMB &status);

// Files here carry no version resource: the four parts are always 0 and the result is ENOENT
// for a missing file and ENODATA otherwise. A result of 0 would mean success.
uint32_t GetFileVersionParts(
    const QString &fileName, int32_t &major, int32_t &minor, int32_t &release, int32_t &build);

// Command line: parameters are compared case-insensitively by their beginning. The forms
// without a list read the program's parameters, the program's own path left out.
bool HasSwitch(const QString &switchText);
bool HasSwitch(const QStringList &parameters, const QString &switchText);
QString GetSwitchValue(const QString &switchText);
QString GetSwitchValue(const QStringList &parameters, const QString &switchText);

// Geometry.
TRect NormalizeRect(const TRect &rect);
bool RectInside(const TRect &inner, const TRect &outer);
TRect CenterRect(const TRect &rect, const TRect &within);
// horizontal: 0 left, 1 right, 2 centred; vertical: 0 top, 1 centred, 2 bottom.
TRect AlignRectIn(const TRect &rect, const TRect &within, int32_t horizontal, int32_t vertical);
TRect AlignedSquare(const TRect &rect, int32_t horizontal, int32_t vertical);
TRect AspectFitRect(const QRectF &source, const TRect &target);
// 0 outside the rectangle grown by margin, else the zone 1 to 9 of the three-by-three grid whose
// outer bands are corner wide.
int32_t PtNearRect(const TRect &rect, int32_t x, int32_t y, int32_t corner, int32_t margin);
void RotatePoint(int32_t &x, int32_t &y, const TPoint &centre, double angleRadians);
double AngleOfVector(const QPointF &from, const QPointF &to);
inline void MakePointF(QPointF &point, double x, double y)
{
    point = QPointF(x, y);
}
int32_t ScaleToScreen(int32_t pixels);
void SortStrings(QStringList &strings);

// Forms, menus and grids.
// The first visible top-level main window, or nullptr.
QMainWindow *MainForm();
void DrawEtchedText(QPainter &painter, const QString &text, const QRect &rect, int flags);
// grid, when given, lends its palette and style.
void DrawGridCellBackground(QPainter &painter,
                            const QRect &rect,
                            TGridDrawState state,
                            const QWidget *grid = nullptr);
void DrawMenuItemAdvanced(QPainter &painter,
                          const QAction *item,
                          const QRect &rect,
                          TMenuDrawState state,
                          int32_t imageListWidth);
void KeepOneChecked(const QList<QAbstractButton *> &boxes);
void CenterOnMainForm(QWidget *form);
void PlaceExtDialog(QWidget *window, TDlgPos placement);
TShiftState GetShiftState();
// The shift state of an input event.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// Opens a web address with the desktop's handler. An address without a scheme is taken as
// "http://"; only http and https addresses are opened.
bool OpenURL(const QString &address);

Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMenuDrawState)

} // namespace opv

#pragma once
#include "base/Basics.h"
#include "base/Rounding.h"
#include "gdiplus/GPEnums.h"

#include <QRectF>

#include <QUuid>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// The value types of the drawing layer: points, sizes and rectangles, colours, the published
// records, the conversion helpers and the base class of the object layer.
namespace opv {

// Device pixels per one of unit on a device of dpi pixels per inch. The display unit is a pixel
// on a screen and a hundredth of an inch on a printer; the world unit has no size of its own and
// gives 0, as does any value that is no unit.
double UnitToDevicePixels(Unit_ unit, double dpi, bool printer);

struct TGPPointF
{
    float X = 0;
    float Y = 0;
};

struct TGPPoint
{
    int32_t X = 0;
    int32_t Y = 0;
};

struct TGPSizeF
{
    float Width = 0;
    float Height = 0;
};

struct TGPSize
{
    int32_t Width = 0;
    int32_t Height = 0;
};

struct TGPRectF
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

struct TGPRect
{
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct TCharacterRange
{
    int32_t First = 0;
    int32_t Length = 0;
};

using TPointFDynArray = std::vector<TGPPointF>;
using TPointDynArray = std::vector<TGPPoint>;
using TRectFDynArray = std::vector<TGPRectF>;
// m11, m12, m21, m22, dx, dy
using TMatrixArray = float[6];

// A 5 x 5 matrix applied to (R, G, B, A, 1) rows of colour values from 0 to 1.
struct ColorMatrix
{
    float m[5][5] = {};
};

struct ColorMap
{
    ARGB oldColor = 0;
    ARGB newColor = 0;
};

struct ColorPalette
{
    uint32_t Flags = 0;
    std::vector<ARGB> Entries;
};

// A locked area of a bitmap: 32-bit pixels are blue, green, red, alpha in memory.
struct BitmapData
{
    uint32_t Width = 0;
    uint32_t Height = 0;
    int32_t Stride = 0;
    PixelFormat PixelFormat_ = PixelFormatUndefined;
    void *Scan0 = nullptr;
    uintptr_t Reserved = 0;
};

// An item of an image's metadata. value borrows the bytes of the item's buffer.
struct PropertyItem
{
    uint32_t id = 0;
    uint32_t length = 0; // bytes at value
    uint16_t type = 0; // one of the PropertyTagType values
    void *value = nullptr;
};

// The value types of a property item.
inline constexpr uint16_t PropertyTagTypeByte = 1;
inline constexpr uint16_t PropertyTagTypeASCII = 2;
inline constexpr uint16_t PropertyTagTypeShort = 3;
inline constexpr uint16_t PropertyTagTypeLong = 4;
inline constexpr uint16_t PropertyTagTypeRational = 5;
inline constexpr uint16_t PropertyTagTypeUndefined = 7;
inline constexpr uint16_t PropertyTagTypeSLONG = 9;
inline constexpr uint16_t PropertyTagTypeSRational = 10;

// One setting handed to an image encoder; Value borrows NumberOfValues values of the kind Type_.
struct EncoderParameter
{
    QUuid Guid;
    uint32_t NumberOfValues = 0;
    uint32_t Type_ = 0; // an EncoderParameterValueType
    void *Value = nullptr;
};

// The settings handed to an image encoder. Count names how many entries of Parameter are used;
// readers take no more than Parameter holds.
struct EncoderParameters
{
    uint32_t Count = 0;
    std::vector<EncoderParameter> Parameter;
};

// The header that starts a Windows metafile (after the placeable header, if any). Packed as in
// the file, so that the record can be read from the bytes directly.
#pragma pack(push, 2)
struct METAHEADER
{
    uint16_t mtType = 0;
    uint16_t mtHeaderSize = 0; // in 16-bit words
    uint16_t mtVersion = 0;
    uint32_t mtSize = 0; // in 16-bit words
    uint16_t mtNoObjects = 0;
    uint32_t mtMaxRecord = 0;
    uint16_t mtNoParameters = 0;
};

// The bounds of a placeable Windows metafile, in 16-bit metafile units.
struct TWmfRect16
{
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Right = 0;
    int16_t Bottom = 0;
};

// The 22-byte header in front of a placeable Windows metafile.
struct WmfPlaceableFileHeader
{
    uint32_t Key = 0; // 9AC6CDD7 hex
    int16_t Hmf = 0;
    TWmfRect16 BoundingBox;
    int16_t Inch = 0; // metafile units per inch
    uint32_t Reserved = 0;
    int16_t Checksum = 0; // XOR of the ten 16-bit words before it
};
#pragma pack(pop)
static_assert(sizeof(METAHEADER) == 18);
static_assert(sizeof(WmfPlaceableFileHeader) == 22);

// The header record of an enhanced metafile, in the form with the OpenGL and size fields.
// rclBounds is in device pixels, rclFrame in hundredths of a millimetre, both inclusive;
// szlDevice is in pixels and szlMillimeters in millimetres (Width = cx, Height = cy).
struct ENHMETAHEADER3
{
    uint32_t iType = 0;
    uint32_t nSize = 0;
    TRect rclBounds;
    TRect rclFrame;
    uint32_t dSignature = 0;
    uint32_t nVersion = 0;
    uint32_t nBytes = 0;
    uint32_t nRecords = 0;
    uint16_t nHandles = 0;
    uint16_t sReserved = 0;
    uint32_t nDescription = 0;
    uint32_t offDescription = 0;
    uint32_t nPalEntries = 0;
    TGPSize szlDevice;
    TGPSize szlMillimeters;
};
static_assert(sizeof(ENHMETAHEADER3) == 88);

// The base of every object of the drawing layer. Nothing here throws: an operation returns its
// status, and a failing status is kept until GetLastStatus reads it.
class TGdiplusBase
{
public:
    TGdiplusBase() = default;
    virtual ~TGdiplusBase() = default;
    TGdiplusBase(const TGdiplusBase &) = delete;
    TGdiplusBase &operator=(const TGdiplusBase &) = delete;

    // The last failing status since the previous call; resets it to Ok.
    Status GetLastStatus()
    {
        const Status status = lastResult;
        lastResult = Ok;
        return status;
    }

protected:
    // Keeps a failure; a later success does not overwrite it.
    Status SetStatus(Status status)
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    Status lastResult = Ok;
};

// Platform colours that name no colour of their own.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours: bit 31 set, the index of the system colour in the low byte. ColorToRGB resolves
// them through the application palette.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// The RGB value of a system colour from the current application palette (black for an index
// without a colour); every other value unchanged.
TColor ColorToRGB(TColor color);

// Colours.

inline constexpr ARGB MakeGPColorA(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}

inline constexpr ARGB MakeGPColor(uint8_t r, uint8_t g, uint8_t b)
{
    return MakeGPColorA(255, r, g, b);
}

inline constexpr uint8_t GPColorAlpha(ARGB color)
{
    return uint8_t(color >> 24);
}

inline constexpr uint8_t GPColorRed(ARGB color)
{
    return uint8_t(color >> 16);
}

inline constexpr uint8_t GPColorGreen(ARGB color)
{
    return uint8_t(color >> 8);
}

inline constexpr uint8_t GPColorBlue(ARGB color)
{
    return uint8_t(color);
}

inline constexpr ARGB GPColorSetAlpha(uint8_t alpha, ARGB color)
{
    return (color & 0x00FFFFFFu) | (ARGB(alpha) << 24);
}

// No resolution of system colours and no test for the special values: bits 24 to 31 of Color
// are simply dropped.
inline constexpr ARGB AlphaColorToGPColor(uint8_t alpha, TColor color)
{
    const uint32_t bits = uint32_t(color);
    return MakeGPColorA(alpha, uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16));
}

// 10FFFFFF (the platform's transparent value), clNone and clDefault give fully transparent
// black; system colours are resolved first.
inline ARGB ColorToGPColor(TColor color)
{
    if (color == 0x10FFFFFF || color == clNone || color == clDefault)
        return 0;
    return AlphaColorToGPColor(255, color < 0 ? ColorToRGB(color) : color);
}

inline constexpr TColor GPColorToColor(ARGB color)
{
    return TColor(GPColorRed(color)) | (TColor(GPColorGreen(color)) << 8)
        | (TColor(GPColorBlue(color)) << 16);
}

inline void GPColorToColorAlpha(ARGB argb, uint8_t &alpha, TColor &color)
{
    color = GPColorToColor(argb);
    alpha = GPColorAlpha(argb);
}

inline void GPColorToRGB(ARGB color, uint8_t &r, uint8_t &g, uint8_t &b)
{
    r = GPColorRed(color);
    g = GPColorGreen(color);
    b = GPColorBlue(color);
}

// Points, sizes and ranges.

inline constexpr TGPPoint MakeGPPoint(int32_t x, int32_t y)
{
    return TGPPoint {x, y};
}

inline constexpr TGPPointF MakeGPPointF(float x, float y)
{
    return TGPPointF {x, y};
}

inline constexpr TGPPointF MakeGPPointFInt(int32_t x, int32_t y)
{
    return TGPPointF {float(x), float(y)};
}

inline constexpr TGPPointF GPPointToPointF(const TGPPoint &point)
{
    return TGPPointF {float(point.X), float(point.Y)};
}

inline TGPPoint GPPointFToGPPoint(const TGPPointF &point)
{
    return TGPPoint {RoundInt(point.X), RoundInt(point.Y)};
}

inline constexpr TGPSizeF MakeGPSizeF(float width, float height)
{
    return TGPSizeF {width, height};
}

inline constexpr TCharacterRange MakeCharacterRange(int32_t first, int32_t length)
{
    return TCharacterRange {first, length};
}

// Rectangles. MakeGPRectF and MakeGPRect normalise: a negative extent moves the origin by it and
// becomes positive.

inline constexpr TGPRectF MakeGPRectF(float x, float y, float width, float height)
{
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return TGPRectF {x, y, width, height};
}

inline constexpr TGPRect MakeGPRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return TGPRect {x, y, width, height};
}

inline constexpr TGPRectF CornersToGPRectF(float x1, float y1, float x2, float y2)
{
    return MakeGPRectF(x1, y1, x2 - x1, y2 - y1);
}

// Not normalised.
inline constexpr TGPRectF PointsToGPRectF(const TGPPointF &p1, const TGPPointF &p2)
{
    return TGPRectF {p1.X, p1.Y, p2.X - p1.X, p2.Y - p1.Y};
}

// Not normalised.
inline constexpr TGPRectF IntPointsToGPRectF(const TPoint &p1, const TPoint &p2)
{
    return TGPRectF {float(p1.X), float(p1.Y), float(p2.X - p1.X), float(p2.Y - p1.Y)};
}

inline constexpr TGPRectF GPRectToGPRectF(const TGPRect &rect)
{
    return TGPRectF {float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height)};
}

inline TGPRect GPRectFToGPRect(const TGPRectF &rect)
{
    return TGPRect {RoundInt(rect.X), RoundInt(rect.Y), RoundInt(rect.Width),
                    RoundInt(rect.Height)};
}

inline constexpr TGPRectF RectToGPRectF(const TRect &rect)
{
    return TGPRectF {float(rect.Left), float(rect.Top), float(rect.Right - rect.Left),
                     float(rect.Bottom - rect.Top)};
}

inline constexpr TGPRect RectToGPRect(const TRect &rect)
{
    return TGPRect {rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
}

inline constexpr TRect GPRectToRect(const TGPRect &rect)
{
    return TRect {rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height};
}

// Each field is rounded on its own, so the right edge is round(X) + round(Width), which can
// differ from round(X + Width).
inline TRect GPRectFToRect(const TGPRectF &rect)
{
    return GPRectToRect(GPRectFToGPRect(rect));
}

inline TRect GPRectFToRectOffset(const TGPRectF &rect, float dx, float dy)
{
    return GPRectToRect(TGPRect {RoundInt(rect.X + dx), RoundInt(rect.Y + dy), RoundInt(rect.Width),
                                 RoundInt(rect.Height)});
}

inline constexpr float GPRectFRight(const TGPRectF &rect)
{
    return rect.X + rect.Width;
}

inline constexpr float GPRectFBottom(const TGPRectF &rect)
{
    return rect.Y + rect.Height;
}

class TRectF;
// A float rectangle shared by reference: every holder sees the changes of the others.
using IRectF = std::shared_ptr<TRectF>;

// A float rectangle that keeps its right and bottom edges along with its width and height.
// Width and height may turn negative through the plain setters; the right and bottom edge setters
// normalise. Always held as IRectF; Create makes one.
class TRectF
{
public:
    TRectF() = default;
    TRectF(const TGPPointF &location, const TGPSizeF &size);
    TRectF(float x, float y, float width, float height);
    explicit TRectF(const IRectF &rect);
    explicit TRectF(const TGPRect &rect);
    explicit TRectF(const TGPRectF &rect);
    // Normalises: a right edge left of Left makes the rectangle span between the two.
    explicit TRectF(const TRect &rect);

    // A new shared rectangle from any of the constructors' arguments.
    template<typename... Args> static IRectF Create(Args &&...args)
    {
        return std::make_shared<TRectF>(std::forward<Args>(args)...);
    }
    // A new rectangle from its edges, not normalised.
    static IRectF Rect(float left, float top, float right, float bottom);

    float GetX() const { return FX; }
    float GetY() const { return FY; }
    float GetHeight() const { return FHeight; }
    float GetWidth() const { return FWidth; }
    float GetRight() const { return FRight; }
    float GetBottom() const { return FBottom; }
    TRect GetRect() const;
    TGPRectF GetGPRectF() const { return MakeGPRectF(FX, FY, FWidth, FHeight); }
    TGPPointF GetTopLeft() const { return TGPPointF {FX, FY}; }
    TGPPointF GetBottomRight() const { return TGPPointF {FRight, FBottom}; }

    // Move the rectangle; the size stays.
    void SetX(float value);
    void SetY(float value);
    // Move the right or bottom edge.
    void SetWidth(float value);
    void SetHeight(float value);
    // Move the left or top edge; the right or bottom edge stays, the extent may turn negative.
    void SetLeft(float value);
    void SetTop(float value);
    // Move the right or bottom edge; a value before the left or top edge becomes the new left or
    // top edge and the old right or bottom edge stays.
    void SetRight(float value);
    void SetBottom(float value);
    void SetTopLeft(const TGPPointF &point);
    void SetBottomRight(const TGPPointF &point);

    void AssignRect(const TRect &rect);
    void AssignGPRectF(const TGPRectF &rect);
    void Assign(const IRectF &source);
    IRectF Clone() const;

    // All four edges count as inside.
    bool Contains(const TGPPointF &point) const;
    bool Contains(const IRectF &rect) const;
    bool Contains(float x, float y) const;
    void DecX(float dx);
    void DecY(float dy);
    bool Equals(const IRectF &rect) const;
    void GetBounds(const IRectF &rect) const;
    float GetLeft() const { return FX; }
    TGPPointF GetLoacation() const { return TGPPointF {FX, FY}; }
    TGPSizeF GetSize() const { return TGPSizeF {FWidth, FHeight}; }
    float GetTop() const { return FY; }
    void IncX(float dx);
    void IncY(float dy);
    void Inflate(float dx, float dy);
    void Inflate(const TGPPointF &point);
    // RectC becomes the intersection of RectA and RectB; false and 0, 0, 0, 0 when it has no
    // area. RectC may be one of the other two.
    static bool Intersect(const IRectF &rectC, const IRectF &rectA, const IRectF &rectB);
    // This rectangle becomes its intersection with rect.
    bool Intersect(const IRectF &rect);
    // Whether the intersection with rect has an area; this rectangle stays.
    bool IntersectWidth(const IRectF &rect) const;
    bool IsEmptyArea() const { return FWidth <= 0 || FHeight <= 0; }
    void Offset(float dx, float dy);
    void Offset(const TGPPointF &point);
    void SetBounds(float x, float y, float width, float height);
    void SetRect(float left, float top, float right, float bottom);
    // RectC becomes the bounds of RectA and RectB (an RectB without area adds nothing); false and
    // 0, 0, 0, 0 when that has no area. RectC may be one of the other two.
    static bool Union(const IRectF &rectC, const IRectF &rectA, const IRectF &rectB);

private:
    static bool IntersectInto(TRectF &target, const TRectF &a, const TRectF &b);
    static bool UnionInto(TRectF &target, const TRectF &a, const TRectF &b);
    void CopyTo(TRectF &target) const;
    // Puts the origin at (left, top) with no extent, ready for the edge setters.
    void CollapseAt(float left, float top);

    float FX = 0;
    float FY = 0;
    float FWidth = 0;
    float FHeight = 0;
    float FRight = 0;
    float FBottom = 0;
};

// The points and point types of a path, as a path hands them out. The holder owns both arrays.
class TPathData
{
public:
    TPathData() = default;
    TPathData(const TPathData &) = delete;
    TPathData &operator=(const TPathData &) = delete;

    // Makes room for count points and types (all zero); nothing for a count of 0 or less.
    void Allocate(int32_t count);
    void Clear();

    int32_t Count = 0;
    std::unique_ptr<TGPPointF[]> Points;
    std::unique_ptr<uint8_t[]> Types; // PathPointType values
};

// The description of a metafile: its kind, size, resolution, bounds and the header record of the
// file. The header is the Windows metafile header or the enhanced metafile header, by the kind.
class TMetafileHeader
{
public:
    MetafileType GetType() const { return Type_; }
    uint32_t GetMetafileSize() const { return Size; }
    // The version of the metafile's own format (for EMF+ the version of the recording library).
    uint32_t GetVersion() const { return Version; }
    uint32_t GetEmfPlusFlags() const { return EmfPlusFlags; }
    float GetDpiX() const { return DpiX; }
    float GetDpiY() const { return DpiY; }
    void GetBounds(TGPRect &rect) const { rect = TGPRect {X, Y, Width, Height}; }

    bool IsWmf() const { return Type_ == MetafileTypeWmf || Type_ == MetafileTypeWmfPlaceable; }
    bool IsWmfPlaceable() const { return Type_ == MetafileTypeWmfPlaceable; }
    bool IsEmf() const { return Type_ == MetafileTypeEmf; }
    bool IsEmfOrEmfPlus() const { return Type_ > MetafileTypeWmfPlaceable; }
    bool IsEmfPlus() const { return Type_ > MetafileTypeEmf; }
    bool IsEmfPlusDual() const { return Type_ == MetafileTypeEmfPlusDual; }
    bool IsEmfPlusOnly() const { return Type_ == MetafileTypeEmfPlusOnly; }
    // Recorded against a display rather than a printer.
    bool IsDisplay() const { return IsEmfPlus() && (EmfPlusFlags & 1u) != 0; }
    const METAHEADER *GetWmfHeader() const { return IsWmf() ? &Header.WmfHeader : nullptr; }
    const ENHMETAHEADER3 *GetEmfHeader() const
    {
        return IsEmfOrEmfPlus() ? &Header.EmfHeader : nullptr;
    }

    MetafileType Type_ = MetafileTypeInvalid;
    uint32_t Size = 0; // bytes
    uint32_t Version = 0;
    uint32_t EmfPlusFlags = 0;
    float DpiX = 0;
    float DpiY = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    union THeader {
        THeader()
            : EmfHeader()
        {
        }
        METAHEADER WmfHeader;
        ENHMETAHEADER3 EmfHeader;
    } Header;
    int32_t EmfPlusHeaderSize = 0;
    int32_t LogicalDpiX = 0;
    int32_t LogicalDpiY = 0;
};
static_assert(std::is_trivially_copyable_v<TMetafileHeader>);

// Between the layer's rectangles and Qt's.
inline QRectF ToQRectF(const TGPRectF &rect)
{
    return QRectF(rect.X, rect.Y, rect.Width, rect.Height);
}

inline TGPRectF ToGPRectF(const QRectF &rect)
{
    return TGPRectF {float(rect.x()), float(rect.y()), float(rect.width()), float(rect.height())};
}

} // namespace opv

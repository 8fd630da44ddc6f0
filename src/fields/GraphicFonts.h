#pragma once
// Graphic fonts: alphabets of 90 character pictures, their ".oif" files, the process-wide pool of
// all fonts of the graphic-fonts folder, the cache of decoded character pictures and the layout
// of a text into placed character pictures, in a rectangle or along a path.
#include "gdiplus/MyGDIPAPI.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class QPainter;
class QRect;

namespace opv {

class TGPBitmap;
class TGPGraphics;
class TGPGraphicsPath;
class TReader;
class TStrings;
class TWriter;

// The number of character slots of a graphic font and the slot of "?".
inline constexpr int32_t GraphicFontSlots = 90;
inline constexpr int32_t GraphicFontNoCharSlot = 89;
// The character of each slot.
QChar GraphicFontSlotChar(int32_t Slot);

// The folder of the graphic fonts (ends in "/"): the common data folder + "Grafik-Schriften/".
QString GraphicFontsFolder();
// Tests and the start-up may put the folder elsewhere; empty returns to the common one.
void SetGraphicFontsFolder(const QString &Folder);

// One character of a graphic font: the bytes of its picture file with baseline and bearings, and
// its sizes as last measured.
class TGFCharInfo
{
public:
    TGFCharInfo();
    TGFCharInfo(const TGFCharInfo &Source);
    explicit TGFCharInfo(const QByteArray &ImageBytes);
    // The character record of a font file.
    explicit TGFCharInfo(TReader &Reader);
    ~TGFCharInfo();
    TGFCharInfo &operator=(const TGFCharInfo &) = delete;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    const QByteArray &Stream() const { return FStream; }
    const QString &Filename() const { return FFilename; }
    // Stores the path; when no picture bytes are held yet and the path is a regular file, they
    // are taken from it.
    void SetFilename(const QString &Value);

    // The decoded picture, decoded through the glyph cache when not held; null when the bytes
    // hold no picture. The caller's reference keeps it alive while the cache drops it.
    std::shared_ptr<TGPBitmap> CharImage();
    float GetImgHeight();
    float GetImgWidth();
    // The picture's height above the baseline in pixels.
    float GetCharHeight();
    // Whether the character can be laid out: a picture with pixels and a baseline inside it.
    // Anything else is set as a space.
    bool Drawable();
    // Whether the decoded picture is held (by the cache or a caller).
    bool ImageHeld() const { return !FImage.expired(); }

    float FBaseLine = 0;
    float FLOffset = 0;
    float FROffset = 0;
    bool FChanged = false;

    // Measured by the last layout.
    float OutHeight() const { return FOutHeight; }
    float OutWidth() const { return FOutWidth; }
    float CharHeight() const { return FCharHeight; }
    float CharWidth() const { return FCharWidth; }
    float CharLeft() const { return FCharLeft; }
    float CharRight() const { return FCharRight; }

private:
    friend class TGraphicFont;
    friend class TGFCharPool;
    void Decode();

    QByteArray FStream;
    QString FFilename;
    std::weak_ptr<TGPBitmap> FImage;
    bool FDecodeFailed = false;
    float FImgHeight = 0;
    float FImgWidth = 0;
    float FOutHeight = 0;
    float FOutWidth = 0;
    float FCharHeight = 0;
    float FCharWidth = 0;
    float FCharLeft = 0;
    float FCharRight = 0;
};

// One character picture placed in a text: its centre relative to the text rectangle's top-left
// corner and its rotation (drawing turns by minus it).
class TGraphicTextChar
{
public:
    TGraphicTextChar(TGFCharInfo *CharInfo, float CenterX, float CenterY);

    TGFCharInfo *CharInfo() const { return FCharInfo; }
    float CenterX() const { return FCenterX; }
    float CenterY() const { return FCenterY; }
    float Rotate() const { return FRotate; }
    const TGPRectF &OutRect() const { return FOutRect; }
    float HalfWidth() const { return FOutRect.Width / 2; }
    float LeftSide() const { return FCenterX - HalfWidth(); }
    float RightSide() const { return FCenterX + HalfWidth(); }
    void SetCenter(float X, float Y);
    void SetRotate(float Value) { FRotate = Value; }
    void MoveAndRotate(const TGPRectF &OutRect, const TGPPointF &CharPos, float Angle);
    // The four corners of the placed picture, in the coordinates of OutRect.
    std::array<TGPPointF, 4> Corners(const TGPRectF &OutRect) const;
    void AddChar(TGPGraphicsPath &Path, const TGPRectF &OutRect) const;
    void DrawChar(TGPGraphics *Graphics, const TGPRectF &OutRect) const;

private:
    TGFCharInfo *FCharInfo;
    float FCenterX;
    float FCenterY;
    float FRotate = 0;
    TGPRectF FOutRect;
};
using TGraphicTextChars = std::vector<std::unique_ptr<TGraphicTextChar>>;

// Whether two convex polygons share any area (touching edges do not count); exact, not rastered.
bool ConvexPolygonsOverlap(const std::array<TGPPointF, 4> &A, const std::array<TGPPointF, 4> &B);

// An alphabet of character pictures.
class TGraphicFont
{
public:
    TGraphicFont();
    explicit TGraphicFont(const QString &Fontname);
    ~TGraphicFont();
    TGraphicFont(const TGraphicFont &) = delete;
    TGraphicFont &operator=(const TGraphicFont &) = delete;

    // The font file of that name in the graphic-fonts folder; the name is kept whatever the
    // outcome.
    bool LoadFromFile(const QString &Fontname);
    // Recomputes the metrics and writes the font file named by Filename; raises EWriteError.
    void SaveToFile();
    // The font file's form. A read that fails on damaged values leaves the font as it was; one
    // with a wrong end marker keeps the slots read and reports failure.
    bool ReadFromStream(QIODevice &Stream);
    void WriteToStream(QIODevice &Stream);
    void UpdateFontMetrics();

    int32_t GetIdxOfChar(QChar Ch) const;
    TGFCharInfo *GetFirstChar() const;
    TGFCharInfo *CharInfo(int32_t Slot) const;
    // Puts a character into a slot (null empties it); keeps the "?" fallback current.
    void SetCharInfo(int32_t Slot, std::unique_ptr<TGFCharInfo> Info);

    // A block of lines in the rectangle; alignments 0 near, 1 centre, 2 far.
    std::unique_ptr<TGraphicTextChars> CreateTextChars(const TGPRectF &TextRect,
                                                       const QString &Text,
                                                       float LineSpace,
                                                       int32_t VAlignment,
                                                       int32_t HAlignment,
                                                       float Size);
    // One line along the path (in the coordinates of TextRect); glyphs without a place are left
    // out.
    std::unique_ptr<TGraphicTextChars> CreateTextChars(TGPGraphicsPath &Path,
                                                       int32_t AlignmentH,
                                                       bool RotateChars,
                                                       float Size,
                                                       const QString &Text,
                                                       const TGPRectF &TextRect);

    // The font overview: every filled slot's picture as a 40-pixel tile.
    void DrawChars(TGPGraphics *Graphics, const TGPRectF &OutRect);
    // An item of a font list: the first character's picture, then the font's name.
    void DrawListItem(QPainter &Canvas, const QRect &OutRect, bool Selected) const;

    const QString &Filename() const { return FFilename; }
    void SetFilename(const QString &Value) { FFilename = Value; }
    float AvgWidth() const { return FAvgWidth; }
    float MaxHeight() const { return FMaxHeight; }
    float FSpaceSize = 100;
    float FCharSpace = 10;

    // The working values of the line laid out last.
    float SpaceWidth() const { return FSpaceWidth; }
    float Spacing() const { return FSpacing; }

    void MeasureChar(TGFCharInfo &CharInfo, float Size);
    void LayoutLine(TGraphicTextChars &List,
                    const TGPRectF &TextRect,
                    int32_t HAlignment,
                    float Size,
                    const QString &Line,
                    float Top);

private:
    void UpdateNoCharIdx();

    QString FFilename;
    float FAvgWidth = 0;
    float FMaxHeight = 0;
    float FSpaceWidth = 0;
    float FSpacing = 0;
    int32_t FNoCharIdx = -1;
    std::array<std::unique_ptr<TGFCharInfo>, GraphicFontSlots> FCharInfos;
};

// All graphic fonts of the graphic-fonts folder by name.
class TGraphicsFontsPool
{
public:
    TGraphicsFontsPool();
    ~TGraphicsFontsPool();
    TGraphicsFontsPool(const TGraphicsFontsPool &) = delete;
    TGraphicsFontsPool &operator=(const TGraphicsFontsPool &) = delete;

    // Adds every ".oif" file of the folder whose name the pool does not hold yet.
    void LoadFolder(const QString &Folder);
    // A font of a name already held takes its place; the one replaced stays alive, since fields
    // may still draw with it.
    void AddNewFont(std::unique_ptr<TGraphicFont> GraphicFont);
    int32_t Count() const { return int32_t(FFonts.size()); }
    void FillStrings(TStrings &Strings) const;
    TGraphicFont *FindFont(const QString &Fontname) const;
    TGraphicFont *First() const;

private:
    // Sorted by name as the string list sorts: without regard to case.
    struct TLess
    {
        bool operator()(const QString &A, const QString &B) const;
    };
    std::map<QString, std::unique_ptr<TGraphicFont>, TLess> FFonts;
    std::vector<std::unique_ptr<TGraphicFont>> FReplaced;
};
// The process-wide pool, filled from the graphic-fonts folder on first use.
TGraphicsFontsPool &GraphicsFontsPool();

// The cache of decoded character pictures: at most 100, the most recently decoded first.
class TGFCharPool
{
public:
    static constexpr size_t MaxImages = 100;

    std::shared_ptr<TGPBitmap> GetImage(TGFCharInfo &CharInfo);
    void Remove(const TGFCharInfo &CharInfo);
    size_t Count() const;
    void Clear();

private:
    struct TEntry
    {
        TGFCharInfo *CharInfo;
        std::shared_ptr<TGPBitmap> Image;
    };
    mutable std::mutex FLock;
    std::list<TEntry> FImagePool;
};
TGFCharPool &GFCharPool();

} // namespace opv

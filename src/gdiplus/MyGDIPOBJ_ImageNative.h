#pragma once
// The native objects behind the picture classes, shared by the sources of the picture classes
// only; the rest of the layer sees them through MyGDIPOBJ_Image.h.
#include "base/LargeBlock.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QtEndian>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QBuffer;
class QIODevice;
class QImageReader;
class QSvgGenerator;
class QSvgRenderer;

namespace opv {

// Little-endian fields of a file held in memory; 0 for a field beyond the end. The test for a
// null array tells the compiler that Qt's one-byte shared empty array is never read.
inline uint16_t Le16(const QByteArray &bytes, qsizetype offset)
{
    if (bytes.isNull() || offset < 0 || offset + 2 > bytes.size())
        return 0;
    return qFromLittleEndian<uint16_t>(bytes.constData() + offset);
}

inline uint32_t Le32(const QByteArray &bytes, qsizetype offset)
{
    if (bytes.isNull() || offset < 0 || offset + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<uint32_t>(bytes.constData() + offset);
}

// Big-endian fields, likewise.
inline uint16_t Be16(const QByteArray &bytes, qsizetype offset)
{
    if (bytes.isNull() || offset < 0 || offset + 2 > bytes.size())
        return 0;
    return qFromBigEndian<uint16_t>(bytes.constData() + offset);
}

inline uint32_t Be32(const QByteArray &bytes, qsizetype offset)
{
    if (bytes.isNull() || offset < 0 || offset + 4 > bytes.size())
        return 0;
    return qFromBigEndian<uint32_t>(bytes.constData() + offset);
}

// Pictures above this many bytes of pixels are refused; it is also the allocation limit given to
// Qt's image readers (see EnsureImageAllocationLimit).
inline constexpr qint64 MaxImageBytes = qint64(1024) * 1024 * 1024;

// A GIF reader over its own copy of the bytes, with the frame it reads next.
struct TGifFrameReader;

struct TImageProperty
{
    PROPID Id = 0;
    uint16_t Type = 0;
    QByteArray Value;
};

// The memory of a locked area when the caller gives none; the lock sets its content. A fresh
// area of many megabytes filled page by page took longer than most pixel effects themselves,
// so it is a large block.
class TPixelBuffer
{
public:
    TPixelBuffer() = default;
    // Null data when the memory cannot be had.
    explicit TPixelBuffer(size_t bytes)
        : FBlock(bytes)
    {
    }
    uint8_t *Data() const { return static_cast<uint8_t *>(FBlock.Data()); }

private:
    TLargeBlock FBlock;
};

// An area handed out by LockBits until UnlockBits takes it back.
struct TImageLock
{
    TGPRect Rect;
    uint32_t Flags = 0;
    PixelFormat Format = PixelFormatUndefined;
    TPixelBuffer Buffer; // no data when the caller gave its own buffer
    uint8_t *Scan0 = nullptr;
    int32_t Stride = 0;
};

// What a metafile being recorded draws into, and where the result goes when it is finished.
struct TMetafileRecording
{
    TMetafileRecording();
    ~TMetafileRecording();

    std::unique_ptr<QBuffer> Output;
    std::unique_ptr<QSvgGenerator> Generator;
    QString FileName; // written when the metafile is destroyed or saved
    QIODevice *Stream = nullptr; // borrowed; written likewise
    qint64 StreamStart = 0;
    bool Written = false;
};

// A save in several frames (multi-page TIFF, animated GIF) between Save and the final flush.
struct TMultiFrameSave
{
    TGUID Clsid;
    QString FileName;
    QIODevice *Stream = nullptr; // borrowed
    qint64 StreamStart = 0;
    std::vector<QImage> Frames;
    float DpiX = 96;
    float DpiY = 96;
};

struct TGPNativeImage
{
    TGPNativeImage();
    ~TGPNativeImage();

    ImageType Kind = ImageTypeBitmap;

    // Raster pictures: the active frame in the Qt format that stands for Format.
    QImage Pixels;
    bool ForeignMemory = false; // Pixels lie in the caller's memory: never share them
    PixelFormat Format = PixelFormat32bppARGB;
    TGUID RawFormat = ImageFormatMemoryBMP;
    float DpiX = 96;
    float DpiY = 96;
    uint32_t FileFlags = 0; // the flags that come from the file (read-only, real dpi, colour space)
    // The encoded picture a decoded one came from, for the other frames.
    QByteArray Source;
    QByteArray SourceFormat;
    TGUID FrameDimension = FrameDimensionPage;
    uint32_t FrameCount = 1;
    uint32_t ActiveFrame = 0;
    std::vector<TImageProperty> Properties;
    // GIF frames build on each other: the reader that decoded the active frame goes on from it to
    // a later one, so that stepping through the frames decodes each of them once. Not copied.
    std::shared_ptr<TGifFrameReader> GifReader;
    // Frames decoded from Source so far (each decoder read counts once).
    uint32_t FramesDecoded = 0;
    std::optional<TImageLock> Lock;
    std::unique_ptr<TMultiFrameSave> Saving;

    // Metafiles: the bytes exactly as read, their header, and the picture played from them.
    QByteArray MetafileBytes;
    TMetafileHeader Header;
    std::shared_ptr<QSvgRenderer> Renderer;
    bool RendererTried = false;
    Status PlayStatus = Ok;
    std::unique_ptr<TMetafileRecording> Recording;
    uint32_t RasterizationLimitDpi = 0;
};

// A copy that shares nothing the original may change (pixels in the caller's memory are copied).
std::unique_ptr<TGPNativeImage> CloneNative(TGPNativeImage &source);

// The rest of a stream from its position; false with the status when it is unreadable or larger
// than any picture may be.
bool ReadStreamBytes(QIODevice *stream, QByteArray &bytes, Status &status);

// Pixel formats and their Qt stand-ins.
bool IsKnownPixelFormat(PixelFormat format);
QImage::Format StorageFormatOf(PixelFormat format);
// A copy of image in the storage format of format (indexed formats with the given or a default
// palette). An image moved in that is already in that format keeps its pixels: no copy is made.
QImage ToStorage(QImage image, PixelFormat format);
std::vector<ARGB> DefaultPalette(PixelFormat format);
int32_t StrideOf(int32_t width, PixelFormat format);
// Copies the pixels of area into memory laid out as the published format, or back.
void ReadPixels(
    const QImage &storage, const QRect &area, PixelFormat format, uint8_t *scan0, int32_t stride);
void WritePixels(
    QImage &storage, const QRect &area, PixelFormat format, const uint8_t *scan0, int32_t stride);
// A new picture in the storage format of format with every byte zero (indexed formats with the
// default palette); null when the memory cannot be had.
QImage ZeroedPixels(int32_t width, int32_t height, PixelFormat format);
// A picture over (or copied from) the caller's memory in the published format.
QImage ImageOverMemory(int32_t width,
                       int32_t height,
                       int32_t stride,
                       PixelFormat format,
                       uint8_t *scan0,
                       bool &shared);

// Decoding.
struct TDecodeResult
{
    std::unique_ptr<TGPNativeImage> Image;
    Status Result = Ok;
};
TDecodeResult DecodeImage(const QByteArray &bytes, Status badDataStatus);
Status DecodeFrame(TGPNativeImage &image, uint32_t frameIndex);
// The metafile's picture as pixels at its own size (smaller for absurd sizes: scale tells the
// factor); null when it cannot be played.
QImage RenderMetafile(TGPNativeImage &image, Status &status, double *scale = nullptr);
// Plays a metafile into destination; sourcePixels in pixels of its bounds.
Status PlayMetafile(TGPNativeImage &image,
                    QPainter &painter,
                    const QRectF &destination,
                    const QRectF &sourcePixels);
Status ParseMetafileHeader(const QByteArray &bytes,
                           const WmfPlaceableFileHeader *placeable,
                           TMetafileHeader &header);
bool IsMetafileBytes(const QByteArray &bytes);

// Encoding.
QByteArray EncodeGif(const std::vector<QImage> &frames,
                     const std::vector<int32_t> &delaysCentiseconds,
                     int32_t loopCount);
QByteArray EncodeTiffPages(const std::vector<QImage> &pages, float dpiX, float dpiY);

// The pixels of a picture converted to premultiplied ARGB for drawing.
QImage DrawablePixels(const TGPNativeImage &image);

} // namespace opv

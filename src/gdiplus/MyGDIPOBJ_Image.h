#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QIcon;
class QPainter;
class QPaintDevice;

// The picture classes of the drawing layer: images, bitmaps, metafiles, cached bitmaps, image
// attributes and the encoder list. Images decode and encode through Qt's image plugins (GIF is
// written by our own encoder); metafiles keep their bytes and play EMF through an SVG conversion,
// WMF through our own record player.
namespace opv {

class TGPGraphics;

using TGUID = QUuid;
using PROPID = uint32_t;
using EmfPlusRecordType = int32_t;

// Published identifiers of the image file formats (GetRawFormat).
inline constexpr TGUID ImageFormatUndefined {0xb96b3ca9, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                             0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatMemoryBMP {0xb96b3caa, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                             0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatBMP {0xb96b3cab, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatEMF {0xb96b3cac, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatWMF {0xb96b3cad, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatJPEG {0xb96b3cae, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                        0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatPNG {0xb96b3caf, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatGIF {0xb96b3cb0, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatTIFF {0xb96b3cb1, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                        0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatEXIF {0xb96b3cb2, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                        0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID ImageFormatIcon {0xb96b3cb5, 0x0728, 0x11d3, 0x9d, 0x7b, 0x00,
                                        0x00,       0xf8,   0x1e,   0xf3, 0x2e};

// Adds a format of Qt's image readers that the program registers itself (its own picture format):
// bytes that no built-in signature matches are offered to it, and taken when its reader
// recognises them by content. Such pictures report the raw format of a memory bitmap.
void AddProgramImageFormat(const QByteArray &QtFormat);

// Published class identifiers of the built-in codecs (the encoder list hands them out).
inline constexpr TGUID CodecClsidBMP {0x557cf400, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                      0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidJPEG {0x557cf401, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidGIF {0x557cf402, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                      0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidEMF {0x557cf403, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                      0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidWMF {0x557cf404, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                      0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidTIFF {0x557cf405, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidPNG {0x557cf406, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                      0x00,       0xf8,   0x1e,   0xf3, 0x2e};
inline constexpr TGUID CodecClsidIcon {0x557cf407, 0x1a04, 0x11d3, 0x9a, 0x73, 0x00,
                                       0x00,       0xf8,   0x1e,   0xf3, 0x2e};

// Published frame dimensions.
inline constexpr TGUID FrameDimensionTime {0x6aedbd6d, 0x3fb5, 0x418a, 0x83, 0xa6, 0x7f,
                                           0x45,       0x22,   0x9d,   0xc8, 0x72};
inline constexpr TGUID FrameDimensionResolution {0x84236f7b, 0x3bd3, 0x428f, 0x8d, 0xab, 0x4e,
                                                 0xa1,       0x43,   0x9c,   0xa3, 0x15};
inline constexpr TGUID FrameDimensionPage {0x7462dc86, 0x6180, 0x4c7e, 0x8e, 0x3f, 0xee,
                                           0x73,       0x33,   0xa7,   0xa4, 0x83};

// Published encoder parameter categories.
inline constexpr TGUID EncoderCompression {0xe09d739d, 0xccd4, 0x44ee, 0x8e, 0xba, 0x3f,
                                           0xbf,       0x8b,   0xe4,   0xfc, 0x58};
inline constexpr TGUID EncoderColorDepth {0x66087055, 0xad66, 0x4c7c, 0x9a, 0x18, 0x38,
                                          0xa2,       0x31,   0x0b,   0x83, 0x37};
inline constexpr TGUID EncoderScanMethod {0x3a4e2661, 0x3109, 0x4e56, 0x85, 0x36, 0x42,
                                          0xc1,       0x56,   0xe7,   0xdc, 0xfa};
inline constexpr TGUID EncoderVersion {0x24d18c76, 0x814a, 0x41a4, 0xbf, 0x53, 0x1c,
                                       0x21,       0x9c,   0xcc,   0xf7, 0x97};
inline constexpr TGUID EncoderRenderMethod {0x6d42c53a, 0x229a, 0x4825, 0x8b, 0xb7, 0x5c,
                                            0x99,       0xe2,   0xb9,   0xa8, 0xb8};
inline constexpr TGUID EncoderQuality {0x1d5be4b5, 0xfa4a, 0x452d, 0x9c, 0xdd, 0x5d,
                                       0xb3,       0x51,   0x05,   0xe7, 0xeb};
inline constexpr TGUID EncoderTransformation {0x8d0eb2d1, 0xa58e, 0x4ea8, 0xaa, 0x14, 0x10,
                                              0x80,       0x74,   0xb7,   0xb6, 0xf9};
inline constexpr TGUID EncoderLuminanceTable {0xedb33bce, 0x0266, 0x4a77, 0xb9, 0x04, 0x27,
                                              0x21,       0x60,   0x99,   0xe7, 0x17};
inline constexpr TGUID EncoderChrominanceTable {0xf2e455dc, 0x09b3, 0x4316, 0x82, 0x60, 0x67,
                                                0x6a,       0xda,   0x32,   0x48, 0x1c};
inline constexpr TGUID EncoderSaveFlag {0x292266fc, 0xac40, 0x47bf, 0x8c, 0xfc, 0xa8,
                                        0x5b,       0x89,   0xa6,   0x55, 0xde};

enum EncoderParameterValueType {
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII = 2,
    EncoderParameterValueTypeShort = 3,
    EncoderParameterValueTypeLong = 4,
    EncoderParameterValueTypeRational = 5,
    EncoderParameterValueTypeLongRange = 6,
    EncoderParameterValueTypeUndefined = 7,
    EncoderParameterValueTypeRationalRange = 8,
    EncoderParameterValueTypePointer = 9
};

enum EncoderValue {
    EncoderValueColorTypeCMYK,
    EncoderValueColorTypeYCCK,
    EncoderValueCompressionLZW,
    EncoderValueCompressionCCITT3,
    EncoderValueCompressionCCITT4,
    EncoderValueCompressionRle,
    EncoderValueCompressionNone,
    EncoderValueScanMethodInterlaced,
    EncoderValueScanMethodNonInterlaced,
    EncoderValueVersionGif87,
    EncoderValueVersionGif89,
    EncoderValueRenderProgressive,
    EncoderValueRenderNonProgressive,
    EncoderValueTransformRotate90,
    EncoderValueTransformRotate180,
    EncoderValueTransformRotate270,
    EncoderValueTransformFlipHorizontal,
    EncoderValueTransformFlipVertical,
    EncoderValueMultiFrame,
    EncoderValueLastFrame,
    EncoderValueFlush,
    EncoderValueFrameDimensionTime,
    EncoderValueFrameDimensionResolution,
    EncoderValueFrameDimensionPage
};

enum ImageFlags : uint32_t {
    ImageFlagsNone = 0,
    ImageFlagsScalable = 0x0001,
    ImageFlagsHasAlpha = 0x0002,
    ImageFlagsHasTranslucent = 0x0004,
    ImageFlagsPartiallyScalable = 0x0008,
    ImageFlagsColorSpaceRGB = 0x0010,
    ImageFlagsColorSpaceCMYK = 0x0020,
    ImageFlagsColorSpaceGRAY = 0x0040,
    ImageFlagsColorSpaceYCBCR = 0x0080,
    ImageFlagsColorSpaceYCCK = 0x0100,
    ImageFlagsHasRealDPI = 0x1000,
    ImageFlagsHasRealPixelSize = 0x2000,
    ImageFlagsReadOnly = 0x00010000,
    ImageFlagsCaching = 0x00020000
};

enum ImageCodecFlags : uint32_t {
    ImageCodecFlagsEncoder = 0x00000001,
    ImageCodecFlagsDecoder = 0x00000002,
    ImageCodecFlagsSupportBitmap = 0x00000004,
    ImageCodecFlagsSupportVector = 0x00000008,
    ImageCodecFlagsSeekableEncode = 0x00000010,
    ImageCodecFlagsBlockingDecode = 0x00000020,
    ImageCodecFlagsBuiltin = 0x00010000,
    ImageCodecFlagsSystem = 0x00020000,
    ImageCodecFlagsUser = 0x00040000
};

// Published property tags of the property items this layer reports.
inline constexpr PROPID PropertyTagImageDescription = 0x010E;
inline constexpr PROPID PropertyTagOrientation = 0x0112;
inline constexpr PROPID PropertyTagSoftwareUsed = 0x0131;
inline constexpr PROPID PropertyTagArtist = 0x013B;
inline constexpr PROPID PropertyTagImageTitle = 0x0320;
inline constexpr PROPID PropertyTagCopyright = 0x8298;
inline constexpr PROPID PropertyTagFrameDelay = 0x5100;
inline constexpr PROPID PropertyTagLoopCount = 0x5101;

// Flags of EmfToWmfBits.
inline constexpr int32_t EmfToWmfBitsFlagsDefault = 0;
inline constexpr int32_t MM_ANISOTROPIC = 8;

// One entry of the encoder list.
struct ImageCodecInfo
{
    TGUID Clsid;
    TGUID FormatID;
    QString CodecName;
    QString DllName;
    QString FormatDescription;
    QString FilenameExtension;
    QString MimeType;
    uint32_t Flags = 0;
    uint32_t Version = 1;
    uint32_t SigCount = 0;
    uint32_t SigSize = 0;
    std::vector<uint8_t> SigPattern;
    std::vector<uint8_t> SigMask;
};

// A metafile held in memory where the platform would hand a metafile handle: its bytes, unchanged.
struct HENHMETAFILE
{
    QByteArray Bytes;
};
struct HMETAFILE
{
    QByteArray Bytes;
};

// Asked between steps of a thumbnail; true stops it.
using GetThumbnailImageAbort = bool (*)(void *callbackData);

struct TGPNativeImage;
struct TGPNativeImageAttributes;
class TGPImageAttributes;

// Any picture that can be decoded: a raster picture (possibly with several frames) or a metafile.
class TGPImage : public TGdiplusBase
{
public:
    explicit TGPImage(const QString &filename, bool useEmbeddedColorManagement = false);
    explicit TGPImage(QIODevice *stream, bool useEmbeddedColorManagement = false);
    ~TGPImage() override;

    static std::unique_ptr<TGPImage> FromFile(const QString &filename,
                                              bool useEmbeddedColorManagement = false);
    static std::unique_ptr<TGPImage> FromStream(QIODevice *stream,
                                                bool useEmbeddedColorManagement = false);
    // A copy of the same kind (bitmap or metafile) carrying this object's stored status.
    virtual std::unique_ptr<TGPImage> Clone();

    Status Save(const QString &filename,
                const TGUID &clsidEncoder,
                const EncoderParameters *encoderParams = nullptr);
    Status Save(QIODevice *stream,
                const TGUID &clsidEncoder,
                const EncoderParameters *encoderParams = nullptr);
    Status SaveAdd(const EncoderParameters *encoderParams);
    Status SaveAdd(TGPImage *newImage, const EncoderParameters *encoderParams);

    ImageType GetType();
    Status GetPhysicalDimension(TGPSizeF &size);
    Status GetBounds(TGPRectF &srcRect, Unit_ &srcUnit);
    // srcRect is emptied first and receives a new rectangle on success.
    Status GetBounds(IRectF &srcRect, Unit_ &srcUnit);
    uint32_t GetWidth();
    uint32_t GetHeight();
    float GetHorizontalResolution();
    float GetVerticalResolution();
    uint32_t GetFlags();
    Status GetRawFormat(TGUID &format);
    PixelFormat GetPixelFormat();

    // Sizes in bytes of the published palette record: 8 + 4 per entry.
    int32_t GetPaletteSize();
    Status GetPalette(ColorPalette *palette, int32_t size);
    Status SetPalette(const ColorPalette *palette);

    // A new bitmap; 0 for both sizes asks for the default 120 x 120 box.
    std::unique_ptr<TGPImage> GetThumbnailImage(uint32_t thumbWidth,
                                                uint32_t thumbHeight,
                                                GetThumbnailImageAbort callback = nullptr,
                                                void *callbackData = nullptr);

    uint32_t GetFrameDimensionsCount();
    Status GetFrameDimensionsList(TGUID *dimensionIDs, uint32_t count);
    uint32_t GetFrameCount(const TGUID &dimensionID);
    Status SelectActiveFrame(const TGUID &dimensionID, uint32_t frameIndex);

    Status RotateFlip(RotateFlipType rotateFlipType);

    uint32_t GetPropertyCount();
    Status GetPropertyIdList(uint32_t numOfProperty, PROPID *list);
    uint32_t GetPropertyItemSize(PROPID propId);
    Status GetPropertyItem(PROPID propId, uint32_t propSize, PropertyItem *buffer);
    Status GetPropertySize(uint32_t &totalBufferSize, uint32_t &numProperties);
    Status
    GetAllPropertyItems(uint32_t totalBufferSize, uint32_t numProperties, PropertyItem *allItems);
    Status RemovePropertyItem(PROPID propId);
    Status SetPropertyItem(const PropertyItem &item);

    uint32_t GetEncoderParameterListSize(const TGUID &clsidEncoder);
    Status
    GetEncoderParameterList(const TGUID &clsidEncoder, uint32_t size, EncoderParameters *buffer);

    // Drawing support for the graphics and brushes of this layer.
    // Draws the part sourcePixels (in the coordinates GetBounds gives: pixels of the active frame,
    // for a metafile pixels of its bounds) into destination, in the painter's current
    // coordinates, with the attributes' bitmap adjustments. A negative width or height mirrors.
    virtual Status Paint(QPainter &painter,
                         const QRectF &destination,
                         const QRectF &sourcePixels,
                         const TGPImageAttributes *attributes,
                         InterpolationMode mode) const;
    // The active frame (a metafile: played at its pixel size, smaller when that is absurdly
    // large) in Format_ARGB32_Premultiplied; a null image when there is nothing to show.
    QImage ToQImage() const;
    // The device a graphics object draws into; nullptr when this picture cannot be drawn into
    // (indexed pixel formats, metafiles that are not being recorded, no picture).
    virtual QPaintDevice *PaintTarget();
    // As GetPhysicalDimension: pixels for a bitmap, hundredths of a millimetre for a metafile.
    QSizeF PhysicalSize() const;
    float HorizontalResolution() const;
    float VerticalResolution() const;
    bool HasImage() const { return nativeImage != nullptr; }
    // Frames decoded from the file so far: stepping through a GIF's frames in order decodes each
    // of them once.
    uint32_t FramesDecoded() const;

    // Set by the picture code that loads the image; no operation of this layer changes it.
    Status loadStatus = Ok;

protected:
    TGPImage();
    TGPImage(std::unique_ptr<TGPNativeImage> image, Status status);

    std::unique_ptr<TGPNativeImage> nativeImage;

    friend class TGPCachedBitmap;
    friend class TGPImageAttributes;
};

// While one lives, the memory of a large new picture (1 MB and more) is not given back to the
// system when the picture goes, but kept for the next new picture of the same size: an export
// makes one page-sized picture per page, and on a loaded machine fresh memory of 150 MB took
// longer than painting and writing the page. The last one to end gives the kept memory back.
class TPixelMemoryKeeper
{
public:
    TPixelMemoryKeeper();
    ~TPixelMemoryKeeper();
    TPixelMemoryKeeper(const TPixelMemoryKeeper &) = delete;
    TPixelMemoryKeeper &operator=(const TPixelMemoryKeeper &) = delete;
};

// A raster picture that can be created empty, locked and edited pixel by pixel.
class TGPBitmap : public TGPImage
{
public:
    explicit TGPBitmap(const QString &filename, bool useEmbeddedColorManagement = false);
    explicit TGPBitmap(QIODevice *stream, bool useEmbeddedColorManagement = false);
    // Over the caller's pixels, which must outlive the bitmap (stride in bytes, may be negative).
    TGPBitmap(int32_t width, int32_t height, int32_t stride, PixelFormat format, uint8_t *scan0);
    TGPBitmap(int32_t width, int32_t height, PixelFormat format = PixelFormat32bppARGB);
    // 32 bpp premultiplied, at the resolution of the target.
    TGPBitmap(int32_t width, int32_t height, TGPGraphics *target);
    // A copy of a platform picture.
    explicit TGPBitmap(const QImage &bitmap);
    explicit TGPBitmap(const QIcon &hicon);
    // A full copy, in the source's or the given pixel format.
    explicit TGPBitmap(TGPBitmap *bitmap);
    TGPBitmap(TGPBitmap *bitmap, PixelFormat format);
    // gdiBitmapInfo: a BITMAPINFOHEADER with its colour table; gdiBitmapData: the rows.
    TGPBitmap(const void *gdiBitmapInfo, const void *gdiBitmapData);

    static std::unique_ptr<TGPBitmap> FromFile(const QString &filename,
                                               bool useEmbeddedColorManagement = false);
    static std::unique_ptr<TGPBitmap> FromStream(QIODevice *stream,
                                                 bool useEmbeddedColorManagement = false);
    static std::unique_ptr<TGPBitmap> FromBITMAPINFO(const void *gdiBitmapInfo,
                                                     const void *gdiBitmapData);
    static std::unique_ptr<TGPBitmap> FromHBITMAP(const QImage &hbm);
    // Over Qt's decoded pixels without copying them where their format allows: 32-bit ARGB when
    // they have alpha, else 24-bit RGB; 96 dpi. nullptr for a null picture.
    static std::unique_ptr<TGPBitmap> FromPixels(const QImage &pixels);
    static std::unique_ptr<TGPBitmap> FromHICON(const QIcon &hicon);

    // nullptr when it failed.
    std::unique_ptr<TGPBitmap> Clone(const TGPRect &rect, PixelFormat format);
    std::unique_ptr<TGPBitmap>
    Clone(int32_t x, int32_t y, int32_t width, int32_t height, PixelFormat format);
    std::unique_ptr<TGPBitmap> Clone(const TGPRectF &rect, PixelFormat format);
    std::unique_ptr<TGPBitmap>
    Clone(float x, float y, float width, float height, PixelFormat format);
    // The rectangle as it is (not normalised).
    std::unique_ptr<TGPBitmap> Clone(const IRectF &rect, PixelFormat format);

    // 32-bit formats lie in memory as blue, green, red, alpha; 24-bit as blue, green, red.
    Status
    LockBits(const TGPRect &rect, uint32_t flags, PixelFormat format, BitmapData &lockedBitmapData);
    Status UnlockBits(BitmapData &lockedBitmapData);
    Status GetPixel(int32_t x, int32_t y, ARGB &color);
    Status SetPixel(int32_t x, int32_t y, ARGB color);
    Status SetResolution(float xdpi, float ydpi);
    // The picture composed over the background colour; it belongs to the caller.
    Status GetHBITMAP(ARGB colorBackground, QImage &hbmReturn);
    Status GetHICON(QIcon &hicon);

    std::unique_ptr<TGPImage> Clone() override;

protected:
    TGPBitmap(std::unique_ptr<TGPNativeImage> image, Status status);

    friend class TGPImage;
};

// A vector picture: played from its bytes, or recorded through a graphics object.
class TGPMetafile : public TGPImage
{
public:
    // An empty metafile object.
    TGPMetafile();
    TGPMetafile(const HMETAFILE &hWmf,
                const WmfPlaceableFileHeader &wmfPlaceableFileHeader,
                bool deleteWmf = false);
    explicit TGPMetafile(const HENHMETAFILE &hEmf, bool deleteEmf = false);
    explicit TGPMetafile(const QString &filename);
    TGPMetafile(const QString &filename, const WmfPlaceableFileHeader &wmfPlaceableFileHeader);
    explicit TGPMetafile(QIODevice *stream);

    // Recording. The reference device gives the resolution (nullptr: 96 dpi). What is recorded
    // is kept as SVG; the file or stream forms write it when the metafile is destroyed or saved.
    TGPMetafile(QPaintDevice *referenceHdc,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QPaintDevice *referenceHdc,
                const TGPRectF &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QPaintDevice *referenceHdc,
                const TGPRect &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QPaintDevice *referenceHdc,
                const IRectF &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(const QString &fileName,
                QPaintDevice *referenceHdc,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(const QString &fileName,
                QPaintDevice *referenceHdc,
                const TGPRectF &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(const QString &fileName,
                QPaintDevice *referenceHdc,
                const TGPRect &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(const QString &fileName,
                QPaintDevice *referenceHdc,
                const IRectF &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QIODevice *stream,
                QPaintDevice *referenceHdc,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QIODevice *stream,
                QPaintDevice *referenceHdc,
                const TGPRectF &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QIODevice *stream,
                QPaintDevice *referenceHdc,
                const TGPRect &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    TGPMetafile(QIODevice *stream,
                QPaintDevice *referenceHdc,
                const IRectF &frameRect,
                MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
                EmfType type_ = EmfTypeEmfPlusDual,
                const QString &description = QString());
    ~TGPMetafile() override;

    // These four read the header from the bytes and touch no object's status.
    static Status GetMetafileHeader(const HMETAFILE &hWmf,
                                    const WmfPlaceableFileHeader &wmfPlaceableFileHeader,
                                    TMetafileHeader &header);
    static Status GetMetafileHeader(const HENHMETAFILE &hEmf, TMetafileHeader &header);
    static Status GetMetafileHeader(const QString &filename, TMetafileHeader &header);
    static Status GetMetafileHeader(QIODevice *stream, TMetafileHeader &header);
    Status GetMetafileHeader(TMetafileHeader &header);

    // The EMF bytes (empty for WMF and for pictures that are not EMF).
    HENHMETAFILE GetHENHMETAFILE();
    Status PlayRecord(EmfPlusRecordType recordType,
                      uint32_t flags,
                      uint32_t dataSize,
                      const uint8_t *data);
    Status SetDownLevelRasterizationLimit(uint32_t metafileRasterizationLimitDpi);
    uint32_t GetDownLevelRasterizationLimit();
    // Conversion to WMF is not available: returns 0.
    static uint32_t EmfToWmfBits(const HENHMETAFILE &hemf,
                                 uint32_t cbData16,
                                 uint8_t *pData16,
                                 int32_t iMapMode = MM_ANISOTROPIC,
                                 int32_t eFlags = EmfToWmfBitsFlagsDefault);

    // Walks the records of an EMF in file order (type, the size of the data after the 8-byte
    // record head, the data); the walk stops when the visitor returns false. For the
    // enumeration of the graphics object.
    Status EnumerateRecords(
        const std::function<bool(int32_t recordType, uint32_t dataSize, const uint8_t *data)>
            &visit) const;
    // The kept bytes of the metafile as read or as recorded so far.
    QByteArray MetafileBytes() const;

    std::unique_ptr<TGPImage> Clone() override;
    Status Paint(QPainter &painter,
                 const QRectF &destination,
                 const QRectF &sourcePixels,
                 const TGPImageAttributes *attributes,
                 InterpolationMode mode) const override;
    QPaintDevice *PaintTarget() override;

protected:
    TGPMetafile(std::unique_ptr<TGPNativeImage> image, Status status);
};

// A bitmap prepared once for fast repeated drawing on one surface.
class TGPCachedBitmap : public TGdiplusBase
{
public:
    TGPCachedBitmap(TGPBitmap *bitmap, TGPGraphics *graphics);
    ~TGPCachedBitmap() override;

    // The prepared pixels, premultiplied; null when the creation failed.
    const QImage &CachedImage() const;
    // Draws unscaled at (x, y) in the painter's current coordinates.
    Status Paint(QPainter &painter, int32_t x, int32_t y) const;

protected:
    std::unique_ptr<QImage> nativeCachedBitmap;
};

// Colour adjustments applied while a picture is drawn, kept per kind of drawing.
class TGPImageAttributes : public TGdiplusBase
{
public:
    TGPImageAttributes();
    ~TGPImageAttributes() override;

    // A new object carrying this object's stored status.
    std::unique_ptr<TGPImageAttributes> Clone();

    Status SetToIdentity(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix &colorMatrix,
                          ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetColorMatrices(const ColorMatrix &colorMatrix,
                            const ColorMatrix &grayMatrix,
                            ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                            ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearColorMatrices(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetThreshold(float threshold, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearThreshold(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetGamma(float gamma, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearGamma(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetNoOp(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearNoOp(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status
    SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetOutputChannel(ColorChannelFlags channelFlags,
                            ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearOutputChannel(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetOutputChannelColorProfile(const QString &colorProfileFilename,
                                        ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearOutputChannelColorProfile(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetRemapTable(uint32_t mapSize,
                         const ColorMap *map,
                         ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearRemapTable(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetBrushRemapTable(uint32_t mapSize, const ColorMap *map);
    Status ClearBrushRemapTable();
    Status SetWrapMode(WrapMode wrap, ARGB color = 0xFF000000, bool clamp = false);
    Status GetAdjustedPalette(ColorPalette *colorPalette, ColorAdjustType colorAdjustType);

    // The picture with the adjustments of that kind of drawing applied (those of the default
    // kind when the kind has none of its own). Returns the source itself when nothing applies,
    // otherwise the adjusted picture in Format_ARGB32_Premultiplied (changed in place when the
    // caller hands over its only reference).
    QImage Apply(QImage source, ColorAdjustType type) const;
    // One colour through the same adjustments.
    ARGB ApplyToColor(ARGB color, ColorAdjustType type) const;
    // Whether any adjustment would change pixels for that kind.
    bool Adjusts(ColorAdjustType type) const;
    WrapMode GetWrapMode() const;
    ARGB GetWrapColor() const;
    bool GetWrapClamp() const;

protected:
    explicit TGPImageAttributes(std::unique_ptr<TGPNativeImageAttributes> attributes,
                                Status status);

    std::unique_ptr<TGPNativeImageAttributes> nativeImageAttr;
};

// Raises Qt's image allocation limit to what large photos need, once for the whole program; every
// decoding of this layer calls it, and so should other code that decodes pictures through Qt.
void EnsureImageAllocationLimit();
// The most bytes the pixels of one picture may take: larger pictures are refused by every decoder
// of this layer and by Qt's readers.
int64_t ImageByteLimit();

// GIF files hold their canvas size (the logical screen) in the header, and a decoder composes
// every frame on a canvas of that size. Each code of the compressed frames (two bits at least)
// stands for at most 4096 pixels, so the bytes of a file can fill no more than this many pixels;
// a canvas beyond that comes from a damaged or hostile file and would cost time and memory for
// nothing.
int64_t GifFillablePixels(int64_t FileBytes);
// The canvas Qt's decoder composes a GIF's frames on: the logical screen, a side of 0 as far as the
// first frame reaches (its left plus its width, its top plus its height); an invalid size when the
// bytes are no GIF.
QSize GifCanvasSize(const QByteArray &Bytes);
// Whether the bytes are a GIF whose canvas is larger than its bytes can fill.
bool GifCanvasBeyondItsBytes(const QByteArray &Bytes);

// The pixels a picture file declares against the most its bytes can fill. Every format packs its
// pixels no tighter than its compression allows (deflate 1032 bytes from one, a JPEG data unit a
// bit at least, a run of a run-length BMP 255 pixels in two bytes, plain pixels a bit each); a
// header that declares more comes from a damaged or hostile file, and decoders would fill the
// missing pixels with a colour of their own at the cost of time and memory. A GIF declares its
// canvas, as above.
struct TPictureFill
{
    // The size the header declares (the page's for a TIFF); invalid when none is known.
    QSize Declared;
    // The most pixels the bytes can fill; negative when the format's coding sets no bound (vector
    // pictures, arithmetic-coded JPEG, WebP, the program's own format, whose bitmap is checked
    // once unpacked).
    int64_t Fillable = -1;
    // The size of the file.
    int64_t Bytes = 0;

    bool BeyondItsBytes() const;
};
// For bytes of one of Qt's formats (by its reader's name) and the size its reader declares, of
// the page Page of a TIFF.
TPictureFill PictureFill(const QByteArray &Bytes,
                         const QByteArray &QtFormat,
                         const QSize &Declared,
                         int Page = 0);
// The same with the format and the size asked of Qt's readers.
TPictureFill PictureFill(const QByteArray &Bytes);
// Qt's decoding of a picture held as bytes (QImage::fromData, the format guessed when none is
// given), null for a picture whose header declares more pixels than its bytes can fill.
QImage FillableImageFromData(const QByteArray &Bytes, const char *Format = nullptr);

// The installed encoders: their number and the buffer size GetImageEncoders needs (in bytes,
// numEncoders * sizeof(ImageCodecInfo)).
Status GetImageEncodersSize(uint32_t &numEncoders, uint32_t &size);
Status GetImageEncoders(uint32_t numEncoders, uint32_t size, ImageCodecInfo *encoders);

} // namespace opv

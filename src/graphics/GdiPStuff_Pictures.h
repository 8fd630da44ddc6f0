#pragma once
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

namespace opv {

class TGPGraphicsPath;
class TGPPen;
class TMemoryStream;
class TReader;
class TWriter;

// Whether a stream handed on to the picture code is freed with it or stays the caller's.
enum TStreamOwnership { soReference, soOwned };

// The platform bitmap's pixel formats; pfCustom asks GPImageToBitmap to follow the picture.
enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

// The one byte that tells the picture value writers which file format to store.
enum TPictureKind : uint8_t {
    pkDetect = 0,
    pkBmp = 1,
    pkJpeg = 2,
    pkGif = 3,
    pkTiff = 4,
    pkPng = 5
};

// The stream every picture is read from or saved into: it passes reads, writes and positions on
// to the platform stream and owns it or not. It reports no name of its own, so no file name of the
// caller ever reaches the picture decoders.
class TFixedStreamAdapter : public QIODevice
{
public:
    TFixedStreamAdapter(QIODevice *stream, TStreamOwnership ownership);
    ~TFixedStreamAdapter() override;

    bool isSequential() const override;
    bool seek(qint64 position) override;
    qint64 size() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QIODevice *FStream = nullptr;
    std::unique_ptr<QIODevice> FOwnedStream;
};

// A bitmap read from a picture file that keeps the file. Written unchanged in the same format it
// gives back exactly the bytes it was read from, so pictures of old files do not lose quality (a
// JPEG would otherwise be compressed again on every save) and keep their bytes even where the
// decoder could not read them.
class TStreamedBitmap : public TGPBitmap
{
public:
    explicit TStreamedBitmap(const QByteArray &fileBytes);
    // A full copy that keeps the file as long as its pixels are the same.
    explicit TStreamedBitmap(TStreamedBitmap *bitmap);

    std::unique_ptr<TGPImage> Clone() override;

    const QByteArray &FileBytes() const { return FFileBytes; }
    // The format of the kept file by its signature (pkDetect for none of the five).
    TPictureKind FileKind() const { return FFileKind; }
    // Whether saving in kind can hand out the kept file: same format and unchanged pixels.
    bool FileFits(TPictureKind kind);

private:
    QByteArray FFileBytes;
    TPictureKind FFileKind = pkDetect;
    uint64_t FPixelPrint = 0;
};

// The format of a complete picture file by its first bytes; pkDetect for none of the five.
TPictureKind PictureKindOfFile(const QByteArray &fileBytes);

// Encoder lookup. The identifiers are looked up once, on first use; IconEncoderId stays all zero
// while no icon encoder is installed.
int32_t FindEncoder(const QString &MimeType, TGUID &Clsid);
const TGUID &BmpEncoderId();
const TGUID &JpegEncoderId();
const TGUID &GifEncoderId();
const TGUID &TiffEncoderId();
const TGUID &PngEncoderId();
const TGUID &IconEncoderId();

// The kind whose raw format the bitmap has (a bitmap made in memory gives pkDetect). A streamed
// bitmap that could not be decoded tells the kind of the file it keeps.
TPictureKind DetectPictureKind(TGPBitmap *Bitmap);

// Pictures from streams and resources; each new object belongs to the caller. Undecodable data
// gives an object without a picture whose last status tells the failure.
std::unique_ptr<TGPBitmap> StreamToGPBitmap(QIODevice *Stream, TStreamOwnership Ownership);
std::unique_ptr<TGPImage> StreamToGPImage(QIODevice *Stream, TStreamOwnership Ownership);
std::unique_ptr<TGPMetafile> StreamToGPMetafile(TMemoryStream *Stream, TStreamOwnership Ownership);

// Program resources are files of the Qt resource system at ":/<TYPE>/<NAME>" (type and name in
// capitals). A missing resource raises an Exception.
inline const QString RT_BITMAP = QStringLiteral("BITMAP");
inline const QString RT_RCDATA = QStringLiteral("RCDATA");
QString ResourcePath(const QString &ResName, const QString &ResType);
std::unique_ptr<TGPBitmap> LoadResourceGPBitmap(const QString &ResName, const QString &ResType);

// Replaces the platform bitmap by the image drawn at its own size (format pfCustom: the image's).
void GPImageToBitmap(QImage &Bitmap, TGPImage *Image, TPixelFormat PixelFormat);
// The platform format GPImageToBitmap gives for pfCustom and a picture's pixel format.
TPixelFormat PlatformPixelFormat(PixelFormat format);

// Saving. A file is replaced only by a whole picture (a full disk leaves the previous one whole);
// Reason, when given, then says why it was not written.
Status SaveBitmapByExt(const QString &FileName, TGPBitmap *Bitmap, QString *Reason = nullptr);
Status SaveBitmapJpeg(const QString &FileName,
                      TGPBitmap *Bitmap,
                      int32_t Quality,
                      QString *Reason = nullptr);
Status SaveBitmapToStream(TGPBitmap *Bitmap, QIODevice *Stream);
Status SaveBmpToStream(TGPBitmap *Bitmap, TMemoryStream *Stream);
Status SaveGifToStream(TGPBitmap *Bitmap, TMemoryStream *Stream);
Status SaveTiffToStream(TGPBitmap *Bitmap, TMemoryStream *Stream);
Status SavePngToStream(TGPBitmap *Bitmap, TMemoryStream *Stream);
Status SaveJpegToStream(TGPBitmap *Bitmap, TMemoryStream *Stream, int32_t Quality);

// Picture values in typed value streams: the binary value (10, length, a complete picture file).
void WriteBitmapBinary(TWriter &Writer, TGPBitmap *Bitmap, uint8_t Kind, int32_t Quality);
void WriteBitmapBinaryAs(TWriter &Writer, TGPBitmap *Bitmap, uint8_t Kind);
// nullptr when the next value is not binary (nothing consumed). A length beyond the stream's end
// raises EReadError before anything is allocated.
std::unique_ptr<TGPBitmap> ReadBitmapBinary(TReader &Reader);
// nullptr when the next byte is not 10 (that byte is consumed).
std::unique_ptr<TGPImage> ReadImageBinary(TReader &Reader);

// Point and colour arrays in typed value streams.
void ReadPointFArray(TReader &Reader, TPointFDynArray &Points);
void WritePointFArray(TWriter &Writer, const TPointFDynArray &Points);
void ReadGPColors(TReader &Reader, TGPColors &Colors);
void WriteGPColors(TWriter &Writer, const TGPColors &Colors);

// Editing colour lists; indexes outside the list raise EListError.
void GPColorsAdd(TGPColors &Colors, ARGB Color);
void GPColorsDelete(TGPColors &Colors, int32_t Index);
void GPColorsInsert(TGPColors &Colors, ARGB Color, int32_t Index);
void GPColorsMove(TGPColors &Colors, int32_t CurIndex, int32_t NewIndex);

// A picture kept by forms and fields as the binary property "Data" (a complete picture file).
class TMyPicture
{
public:
    TMyPicture() = default;
    ~TMyPicture();
    TMyPicture(const TMyPicture &) = delete;
    TMyPicture &operator=(const TMyPicture &) = delete;

    static constexpr const char *DataPropertyName = "Data";

    TGPBitmap *Image() const { return FImage.get(); }
    // Holds a copy of Value; the caller keeps Value.
    void SetImage(TGPBitmap *Value);
    int32_t Height() const { return FHeight; }
    int32_t Width() const { return FWidth; }

    void Clear();
    std::unique_ptr<TGPBitmap> CloneImage() const;
    bool Empty() const { return !FImage; }
    // Another picture's image; nullptr clears. Other kinds of source are ignored.
    void Assign(const TMyPicture *Source);
    void Assign(const QImage *Source);

    // The property "Data" is stored only when an image is held.
    bool HasData() const { return !Empty(); }
    void ReadData(QIODevice &Stream);
    void WriteData(QIODevice &Stream);

private:
    std::unique_ptr<TGPBitmap> FImage;
    int32_t FHeight = 0;
    int32_t FWidth = 0;
};

// A platform bitmap read from and saved as a TIFF file ("TIF", "Tag Image File Format").
class TTiffImage
{
public:
    static constexpr const char *FileExtension = "TIF";
    static constexpr const char *Description = "Tag Image File Format";

    void LoadFromStream(QIODevice &Stream);
    void SaveToStream(QIODevice &Stream);

    QImage Bitmap;
};

// Pixel operations on 32-bit bitmaps.
void ApplyAlphaMask(TGPBitmap *Mask, TGPBitmap *Bitmap);
bool ColorRangeToTransparent(TGPBitmap *Bitmap, ARGB Color1, ARGB Color2);
bool ColorRangeToTransparentGrey(TGPBitmap *Bitmap, ARGB Color1, ARGB Color2, bool GrayScale);
void ClearAlphaWhereOpaque(const QImage &Bitmap, TGPBitmap *GPBitmap);
void CopyColorWhereVisible(TGPBitmap *Source, TGPBitmap *Target);
std::unique_ptr<TGPBitmap> CreateFittedBitmap(TGPImage *Image, int32_t Width, int32_t Height);
void DrawPathOnBitmap(TGPBitmap *Bitmap, const TGPPen *Pen, const TGPGraphicsPath *Path);

// The size of the tiles ApplyAlphaMask works in: the whole area when it has at most 10 MB.
TGPSize AlphaMaskTileSize(int32_t width, int32_t height);

// The near-white colour key of keyed pictures.
inline constexpr ARGB NearWhiteLow = 0xFFF0F0F0;
inline constexpr ARGB NearWhiteHigh = 0xFFFFFFFF;

} // namespace opv

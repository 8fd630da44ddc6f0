/*
 * Loads, keeps, converts and saves pictures, and reads and writes them, point lists and colour
 * lists as values of a typed stream. Pictures loaded as bitmaps become a TStreamedBitmap, which
 * keeps the file's bytes with a print of the decoded pixels. The save functions for files, streams
 * and picture values meet in SaveAs, which hands out those bytes when format and print still match
 * and encodes anew otherwise. Files are encoded in memory first and then written by the checked
 * writer. TFixedStreamAdapter stands between GDI+ and the streams and settles who frees them.
 */
#include "graphics/GdiPStuff_Pictures.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "platform/CheckedSaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace opv {

namespace {

// No picture file the program reads is larger; longer data is refused before it is read.
constexpr qint64 MaxPictureFileBytes = qint64(1024) * 1024 * 1024;

// The rest of the stream from its position, or nothing when it is unreadable or absurdly long.
QByteArray ReadRest(QIODevice &stream)
{
    // An empty result stands for each kind of refusal, so callers cannot tell a closed stream from
    // an empty one.
    if (!stream.isOpen() || !stream.isReadable())
        return {};
    if (!stream.isSequential()) {
        // A random-access stream tells its length, so the limit is checked before any memory is
        // taken.
        const qint64 left = stream.size() - stream.pos();
        if (left <= 0 || left > MaxPictureFileBytes)
            return {};
        return stream.read(left);
    }
    // A sequential stream has no known length and is read in chunks. A read error ends the loop
    // just as the end of the data does, and what came before it is returned.
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const qint64 got = stream.read(chunk, sizeof chunk);
        if (got <= 0)
            break;
        // Tested before the chunk is added; data over the limit is dropped as a whole, not cut
        // short.
        if (bytes.size() + got > MaxPictureFileBytes)
            return {};
        bytes.append(chunk, qsizetype(got));
    }
    return bytes;
}

// A print of the pixels as 32-bit ARGB with the size, to notice any change of a kept picture.
uint64_t PixelPrint(TGPBitmap &bitmap)
{
    // Zero stands for a picture that was not decoded, so two such pictures compare as equal in
    // FileFits.
    if (!bitmap.HasImage())
        return 0;
    const int32_t width = int32_t(bitmap.GetWidth());
    const int32_t height = int32_t(bitmap.GetHeight());
    // The size goes in first, so that 2 x 8 and 4 x 4 pixels with the same bytes get different
    // prints. The print is for comparing within a running program, since Qt may change its hash
    // functions between versions.
    size_t print = qHashMulti(0, width, height);
    BitmapData data;
    if (bitmap.LockBits(TGPRect {0, 0, width, height}, ImageLockModeRead, PixelFormat32bppARGB,
                        data)
        != Ok) {
        bitmap.GetLastStatus();
        return print ^ 0x9E3779B97F4A7C15ull;
    }
    const auto *scan0 = static_cast<const uint8_t *>(data.Scan0);
    // Each row's hash is the seed of the next, so the order of the rows counts. Only width * 4
    // bytes are taken from a row, because padding behind them could differ without any pixel
    // having changed.
    for (int32_t row = 0; row < height; ++row)
        print = qHashBits(scan0 + qptrdiff(row) * data.Stride, size_t(width) * 4, print);
    bitmap.UnlockBits(data);
    return print;
}

// Copying a streamed bitmap through the plain constructor would lose its file bytes, and with them
// the way to save it without encoding again.
std::unique_ptr<TGPBitmap> CopyBitmap(TGPBitmap *source)
{
    if (auto *streamed = dynamic_cast<TStreamedBitmap *>(source))
        return std::make_unique<TStreamedBitmap>(streamed);
    return std::make_unique<TGPBitmap>(source);
}

// FindEncoder leaves its target alone when there is no encoder for the type, so that member keeps
// its default value.
struct TEncoderIds
{
    TGUID Bmp, Jpeg, Gif, Tiff, Png, Icon;

    TEncoderIds()
    {
        FindEncoder(QStringLiteral("image/bmp"), Bmp);
        FindEncoder(QStringLiteral("image/jpeg"), Jpeg);
        FindEncoder(QStringLiteral("image/gif"), Gif);
        FindEncoder(QStringLiteral("image/tiff"), Tiff);
        FindEncoder(QStringLiteral("image/png"), Png);
        FindEncoder(QStringLiteral("image/x-icon"), Icon);
    }
};

// Looked up once, at the first request, and kept until the program ends. C++ makes sure that
// several threads asking at the same time build it only once.
const TEncoderIds &EncoderIds()
{
    static const TEncoderIds ids;
    return ids;
}

// The function returns a reference, so the answer for kinds without an encoder has to be a static
// object too.
const TGUID &EncoderOfKind(TPictureKind kind)
{
    static const TGUID none;
    switch (kind) {
    case pkBmp:
        return BmpEncoderId();
    case pkJpeg:
        return JpegEncoderId();
    case pkGif:
        return GifEncoderId();
    case pkTiff:
        return TiffEncoderId();
    case pkPng:
        return PngEncoderId();
    default:
        return none;
    }
}

// Every save goes through here. Each JPEG save carries its own quality, so saving needs no shared
// parameter block. A picture read from a file of the asked format and not changed since is handed
// out as that file; a JPEG only at full quality, since a lower one asks for a smaller file.
Status
SaveAs(TGPBitmap *bitmap, const TGUID &clsid, TPictureKind kind, int32_t quality, QIODevice *stream)
{
    if (!bitmap || !stream)
        return InvalidParameter;
    auto *streamed = dynamic_cast<TStreamedBitmap *>(bitmap);
    // FileFits comes last because it hashes all the pixels; the cheap tests before it spare that
    // work. An unchanged JPEG at quality 100 goes out as its own file, at quality 80 it is encoded
    // again. pkDetect marks a format that has no kind of its own, such as an icon, and never takes
    // this way.
    if (streamed && kind != pkDetect && (kind != pkJpeg || quality == 100)
        && streamed->FileFits(kind)) {
        const QByteArray &bytes = streamed->FileBytes();
        // A short write counts as a failure, as a truncated picture file is of no use.
        return stream->write(bytes) == bytes.size() ? Ok : Win32Error;
    }
    // The parameter block holds only a pointer to this value, so both must live until Save has
    // returned. Qualities outside 0 to 100 are brought to the nearest end.
    uint32_t qualityValue = uint32_t(std::clamp(quality, 0, 100));
    EncoderParameters jpegQuality;
    const EncoderParameters *parameters = nullptr;
    if (kind == pkJpeg) {
        jpegQuality.Count = 1;
        jpegQuality.Parameter.push_back(
            EncoderParameter {EncoderQuality, 1, EncoderParameterValueTypeLong, &qualityValue});
        parameters = &jpegQuality;
    }
    // The adapter only refers to the stream; it remains open and stays with the caller.
    TFixedStreamAdapter adapter(stream, soReference);
    return bitmap->Save(&adapter, clsid, parameters);
}

// The picture goes into memory and from there through the checked writer: a full disk leaves
// the previous file whole, where an encoder writing in place would already have cut it.
Status SaveAsFile(TGPBitmap *bitmap,
                  const TGUID &clsid,
                  TPictureKind kind,
                  int32_t quality,
                  const QString &fileName,
                  QString *reason)
{
    // If the encoding fails, the file on disk is not touched and the reason is not filled in; the
    // reason comes from the checked writer alone.
    TMemoryStream encoded;
    const Status status = SaveAs(bitmap, clsid, kind, quality, &encoded);
    if (status != Ok)
        return status;
    return SaveFileChecked(fileName, encoded.Bytes(), reason) ? Ok : Win32Error;
}

Status SaveKindToStream(TGPBitmap *bitmap, TPictureKind kind, int32_t quality, QIODevice *stream)
{
    return SaveAs(bitmap, EncoderOfKind(kind), kind, quality, stream);
}

// The value is a marker byte, a four-byte little-endian count and the picture's bytes. A picture
// of 300 bytes is written as the marker, 2C 01 00 00 and the data, 305 bytes together.
// ReadPictureData expects this same layout.
void WritePictureValue(TWriter &writer, TGPBitmap *bitmap, TPictureKind kind, int32_t quality)
{
    TMemoryStream stream;
    // This relies on the order of TPictureKind: all kinds that can be encoded lie between pkBmp
    // and pkPng. Any other kind yields a value with count 0.
    if (kind >= pkBmp && kind <= pkPng)
        SaveKindToStream(bitmap, kind, quality, &stream);
    const QByteArray &bytes = stream.Bytes();
    const uint8_t marker = vaBinary;
    const int32_t count = qToLittleEndian(int32_t(bytes.size()));
    writer.Write(&marker, 1);
    writer.Write(&count, 4);
    writer.Write(bytes.constData(), bytes.size());
}

// The marker byte must have been read already; the reader has to stand on the count.
QByteArray ReadPictureData(TReader &reader)
{
    int32_t count = 0;
    reader.Read(&count, 4);
    // ReadBytes checks the count against the bytes left before it allocates.
    return reader.ReadBytes(qFromLittleEndian(count));
}

// Refuses a count from the stream before memory is reserved for it. For 1000 entries of at least 4
// bytes with 3000 bytes left, 4000 exceeds 3000 and EReadError is thrown. A negative BytesLeft
// switches off the comparison, and then only negative counts are refused. The product is formed in
// 64 bits so that it cannot overflow.
void CheckCount(TReader &reader, int32_t count, qint64 leastBytesEach)
{
    const qint64 left = reader.BytesLeft();
    if (count < 0 || (left >= 0 && qint64(count) * leastBytesEach > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::StreamRead));
}

// The last index is itself allowed. For an empty list callers pass -1, so every index is refused.
void CheckIndex(int32_t index, qsizetype last)
{
    if (index < 0 || index > last)
        RaiseListIndexError(index);
}

} // namespace

// ----- TFixedStreamAdapter -----

TFixedStreamAdapter::TFixedStreamAdapter(QIODevice *stream, TStreamOwnership ownership)
    : FStream(stream)
{
    // Ownership is taken before the stream is looked at, so an owned stream is freed even if it
    // turns out to be closed.
    if (ownership == soOwned)
        FOwnedStream.reset(stream);
    // The adapter then stays closed itself, and ReadRest returns nothing for it.
    if (!FStream || !FStream->isOpen())
        return;
    // Only the direction and the append flag are taken over; flags such as Text would make the
    // adapter alter the bytes on their way.
    const OpenMode mode = FStream->openMode() & (ReadWrite | Append);
    // Without a buffer of its own the adapter does not read ahead, so the inner stream stands
    // where the reader really is.
    QIODevice::open(mode | Unbuffered);
    // The base class keeps its own position, which must start where the inner stream already
    // stands. The base version is called because the inner stream need not move.
    if (!FStream->isSequential())
        QIODevice::seek(FStream->pos());
}

TFixedStreamAdapter::~TFixedStreamAdapter() = default;

// Without a stream the adapter counts as sequential, so nobody tries to seek in it.
bool TFixedStreamAdapter::isSequential() const
{
    return !FStream || FStream->isSequential();
}

// The inner stream moves first. If it refuses, the base position stays as it was and the two still
// agree.
bool TFixedStreamAdapter::seek(qint64 position)
{
    if (!FStream || !FStream->seek(position))
        return false;
    return QIODevice::seek(position);
}

qint64 TFixedStreamAdapter::size() const
{
    return FStream ? FStream->size() : 0;
}

bool TFixedStreamAdapter::atEnd() const
{
    return !FStream || FStream->atEnd();
}

// -1 is the error value of QIODevice, as opposed to 0 for no data at the moment.
qint64 TFixedStreamAdapter::readData(char *data, qint64 maxSize)
{
    return FStream ? FStream->read(data, maxSize) : -1;
}

qint64 TFixedStreamAdapter::writeData(const char *data, qint64 maxSize)
{
    return FStream ? FStream->write(data, maxSize) : -1;
}

// ----- TStreamedBitmap -----

TStreamedBitmap::TStreamedBitmap(const QByteArray &fileBytes)
    : TGPBitmap(std::make_unique<TMemoryStream>(fileBytes).get(), false)
    , FFileBytes(fileBytes)
    , FFileKind(PictureKindOfFile(fileBytes))
{
    // Taken right after decoding, while pixels and file surely agree; FileFits measures every
    // later state against it. The stream handed to the base constructor was a temporary and is
    // already gone here.
    FPixelPrint = PixelPrint(*this);
}

TStreamedBitmap::TStreamedBitmap(TStreamedBitmap *bitmap)
    : TGPBitmap(static_cast<TGPBitmap *>(bitmap))
{
    if (!bitmap)
        return;
    // A copy of a picture that failed to load should report the same failure as the original.
    if (!bitmap->HasImage())
        lastResult = bitmap->lastResult;
    // The copy's pixels are the original's now; the file fits it as long as it fits the original.
    if (bitmap->FileFits(bitmap->FFileKind)) {
        FFileBytes = bitmap->FFileBytes;
        FFileKind = bitmap->FFileKind;
        FPixelPrint = PixelPrint(*this);
    }
}

// Keeps the derived type, so a clone also carries the file bytes if they still fit.
std::unique_ptr<TGPImage> TStreamedBitmap::Clone()
{
    return std::make_unique<TStreamedBitmap>(this);
}

// The print is worked out anew at every call, which costs a pass over all pixels, so the kind is
// compared first. A file that was recognised by its first bytes but not decoded has the print 0
// both times and therefore still fits: it can be saved again unchanged.
bool TStreamedBitmap::FileFits(TPictureKind kind)
{
    return kind != pkDetect && kind == FFileKind && PixelPrint(*this) == FPixelPrint;
}

// Goes by the first bytes and never by a file name. pkDetect means that none of the known
// beginnings was found, also for empty data.
TPictureKind PictureKindOfFile(const QByteArray &fileBytes)
{
    if (fileBytes.startsWith("\x89PNG\r\n\x1a\n"))
        return pkPng;
    if (fileBytes.startsWith("\xff\xd8\xff"))
        return pkJpeg;
    if (fileBytes.startsWith("GIF87a") || fileBytes.startsWith("GIF89a"))
        return pkGif;
    // The length is given because these marks contain a zero byte, at which a plain literal would
    // end: "MM\0*" would then match anything that begins with MM.
    if (fileBytes.startsWith(QByteArray("II*\0", 4))
        || fileBytes.startsWith(QByteArray("MM\0*", 4)))
        return pkTiff;
    // Two letters alone are a weak mark that ordinary text could carry, so a least length is asked
    // for as well.
    if (fileBytes.startsWith("BM") && fileBytes.size() >= 26)
        return pkBmp;
    return pkDetect;
}

// ----- encoders -----

int32_t FindEncoder(const QString &MimeType, TGUID &Clsid)
{
    // Returns the index of the encoder, or -1 with Clsid unchanged. The first call only asks for
    // the amount of data, the second one fetches the list.
    uint32_t count = 0;
    uint32_t size = 0;
    GetImageEncodersSize(count, size);
    if (size == 0)
        return -1;
    std::vector<ImageCodecInfo> encoders(count);
    if (GetImageEncoders(count, size, encoders.data()) != Ok)
        return -1;
    for (uint32_t index = 0; index < count; ++index) {
        if (encoders[index].MimeType.compare(MimeType, Qt::CaseInsensitive) == 0) {
            Clsid = encoders[index].Clsid;
            return int32_t(index);
        }
    }
    return -1;
}

const TGUID &BmpEncoderId()
{
    return EncoderIds().Bmp;
}

const TGUID &JpegEncoderId()
{
    return EncoderIds().Jpeg;
}

const TGUID &GifEncoderId()
{
    return EncoderIds().Gif;
}

const TGUID &TiffEncoderId()
{
    return EncoderIds().Tiff;
}

const TGUID &PngEncoderId()
{
    return EncoderIds().Png;
}

const TGUID &IconEncoderId()
{
    return EncoderIds().Icon;
}

// A decoded picture is judged by the raw format GDI+ reports, one without an image by the bytes of
// its file. pkDetect means unknown, and the callers decide what to do then.
TPictureKind DetectPictureKind(TGPBitmap *Bitmap)
{
    if (!Bitmap)
        return pkDetect;
    if (!Bitmap->HasImage()) {
        if (auto *streamed = dynamic_cast<TStreamedBitmap *>(Bitmap))
            return streamed->FileKind();
        return pkDetect;
    }
    TGUID format;
    if (Bitmap->GetRawFormat(format) != Ok)
        return pkDetect;
    if (format == ImageFormatPNG)
        return pkPng;
    if (format == ImageFormatJPEG)
        return pkJpeg;
    if (format == ImageFormatTIFF)
        return pkTiff;
    if (format == ImageFormatGIF)
        return pkGif;
    if (format == ImageFormatBMP)
        return pkBmp;
    return pkDetect;
}

// ----- pictures from streams and resources -----

std::unique_ptr<TGPBitmap> StreamToGPBitmap(QIODevice *Stream, TStreamOwnership Ownership)
{
    // Reading starts at the stream's present position. The adapter, and with it an owned stream,
    // is gone when the function returns; the bitmap lives on its own copy of the bytes. The result
    // is an object even if nothing could be decoded, so callers test HasImage().
    TFixedStreamAdapter adapter(Stream, Ownership);
    return std::make_unique<TStreamedBitmap>(ReadRest(adapter));
}

std::unique_ptr<TGPImage> StreamToGPImage(QIODevice *Stream, TStreamOwnership Ownership)
{
    TFixedStreamAdapter adapter(Stream, Ownership);
    return std::make_unique<TGPImage>(&adapter, false);
}

std::unique_ptr<TGPMetafile> StreamToGPMetafile(TMemoryStream *Stream, TStreamOwnership Ownership)
{
    // The metafile is read from the very beginning, unlike the two functions above, which start
    // where the stream stands.
    if (Stream)
        Stream->SetPosition(0);
    TFixedStreamAdapter adapter(Stream, Ownership);
    return std::make_unique<TGPMetafile>(&adapter);
}

// Name LOGO of type png gives ":/PNG/LOGO". Qt's resource paths distinguish upper and lower case,
// so both parts are brought to upper case.
QString ResourcePath(const QString &ResName, const QString &ResType)
{
    return QStringLiteral(":/%1/%2").arg(ResType.toUpper(), ResName.toUpper());
}

std::unique_ptr<TGPBitmap> LoadResourceGPBitmap(const QString &ResName, const QString &ResType)
{
    const QString path = ResourcePath(ResName, ResType);
    if (!QFile::exists(path))
        throw Exception(QStringLiteral("Ressource %1 wurde nicht gefunden").arg(ResName));
    // Bitmap resources are decoded by Qt and become a plain TGPBitmap without file bytes; all
    // other types go through the stream and keep theirs.
    if (ResType.compare(RT_BITMAP, Qt::CaseInsensitive) == 0) {
        EnsureImageAllocationLimit();
        const QImage bitmap(path);
        return std::make_unique<TGPBitmap>(bitmap);
    }
    auto file = std::make_unique<QFile>(path);
    file->open(QIODevice::ReadOnly);
    // From here the adapter owns the file and deletes it once it has been read.
    return StreamToGPBitmap(file.release(), soOwned);
}

// The 16-bit layouts fall together into one format. Anything not listed becomes pfCustom, which
// GPImageToBitmap turns into 32 bits with alpha.
TPixelFormat PlatformPixelFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat1bppIndexed:
        return pf1bit;
    case PixelFormat4bppIndexed:
        return pf4bit;
    case PixelFormat8bppIndexed:
        return pf8bit;
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppGrayScale:
        return pf16bit;
    case PixelFormat24bppRGB:
        return pf24bit;
    case PixelFormat32bppARGB:
        return pf32bit;
    default:
        return pfCustom;
    }
}

void GPImageToBitmap(QImage &Bitmap, TGPImage *Image, TPixelFormat PixelFormat)
{
    // Emptied first, so that every early return below leaves a null image and not the previous
    // picture.
    Bitmap = QImage();
    if (!Image || !Image->HasImage())
        return;
    // pfCustom as an argument means the format of the picture itself.
    if (PixelFormat == pfCustom)
        PixelFormat = PlatformPixelFormat(Image->GetPixelFormat());
    const int32_t width = int32_t(Image->GetWidth());
    const int32_t height = int32_t(Image->GetHeight());
    if (width <= 0 || height <= 0)
        return;
    // A new platform bitmap starts zeroed; it is drawn in 32 bits and then brought to its format,
    // since indexed formats cannot be drawn into.
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return;
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the graphics object before the canvas is converted, so that no
        // drawing is still open on it.
        TGPGraphics graphics(&canvas);
        graphics.SetPageUnit(UnitPixel);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.DrawImage(Image, 0, 0, width, height);
    }
    QImage::Format format = QImage::Format_ARGB32;
    switch (PixelFormat) {
    case pfDevice:
        format = QImage::Format_RGB32;
        break;
    case pf1bit:
        format = QImage::Format_Mono;
        break;
    // QImage has no format with 4 bits per pixel, so these pictures get 8 bits as well.
    case pf4bit:
    case pf8bit:
        format = QImage::Format_Indexed8;
        break;
    case pf15bit:
        format = QImage::Format_RGB555;
        break;
    case pf16bit:
        format = QImage::Format_RGB16;
        break;
    case pf24bit:
        format = QImage::Format_BGR888;
        break;
    case pf32bit:
    case pfCustom:
        format = QImage::Format_ARGB32;
        break;
    }
    Bitmap = canvas.convertToFormat(format);
}

// ----- saving -----

Status SaveBitmapByExt(const QString &FileName, TGPBitmap *Bitmap, QString *Reason)
{
    // Only the last suffix counts, in any case: "Photo.JPEG" gives ".jpeg". A name without a
    // suffix gives just "." and ends, like any unknown one, in the BMP branch.
    const QString extension = QStringLiteral(".") + QFileInfo(FileName).suffix().toLower();
    if (extension == QLatin1String(".png"))
        return SaveAsFile(Bitmap, PngEncoderId(), pkPng, 0, FileName, Reason);
    // Quality 100 also allows an unchanged JPEG to be written as the file it came from.
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return SaveBitmapJpeg(FileName, Bitmap, 100, Reason);
    if (extension == QLatin1String(".tif") || extension == QLatin1String(".tiff"))
        return SaveAsFile(Bitmap, TiffEncoderId(), pkTiff, 0, FileName, Reason);
    if (extension == QLatin1String(".gif"))
        return SaveAsFile(Bitmap, GifEncoderId(), pkGif, 0, FileName, Reason);
    // There is no kind for icons; pkDetect keeps SaveAs from handing out a kept file in another
    // format.
    if (extension == QLatin1String(".ico"))
        return SaveAsFile(Bitmap, IconEncoderId(), pkDetect, 0, FileName, Reason);
    return SaveAsFile(Bitmap, BmpEncoderId(), pkBmp, 0, FileName, Reason);
}

Status SaveBitmapJpeg(const QString &FileName, TGPBitmap *Bitmap, int32_t Quality, QString *Reason)
{
    return SaveAsFile(Bitmap, JpegEncoderId(), pkJpeg, Quality, FileName, Reason);
}

Status SaveBitmapToStream(TGPBitmap *Bitmap, QIODevice *Stream)
{
    // The picture keeps its format where that is known and becomes a BMP otherwise. A null bitmap
    // also takes the BMP way and is then refused by SaveAs with InvalidParameter.
    TPictureKind kind = DetectPictureKind(Bitmap);
    if (kind == pkDetect)
        kind = pkBmp;
    return SaveKindToStream(Bitmap, kind, 100, Stream);
}

// The quality 0 here and in the next three functions has no effect, since SaveAs looks at it only
// for JPEG.
Status SaveBmpToStream(TGPBitmap *Bitmap, TMemoryStream *Stream)
{
    return SaveKindToStream(Bitmap, pkBmp, 0, Stream);
}

Status SaveGifToStream(TGPBitmap *Bitmap, TMemoryStream *Stream)
{
    return SaveKindToStream(Bitmap, pkGif, 0, Stream);
}

Status SaveTiffToStream(TGPBitmap *Bitmap, TMemoryStream *Stream)
{
    return SaveKindToStream(Bitmap, pkTiff, 0, Stream);
}

Status SavePngToStream(TGPBitmap *Bitmap, TMemoryStream *Stream)
{
    return SaveKindToStream(Bitmap, pkPng, 0, Stream);
}

Status SaveJpegToStream(TGPBitmap *Bitmap, TMemoryStream *Stream, int32_t Quality)
{
    return SaveKindToStream(Bitmap, pkJpeg, Quality, Stream);
}

// ----- picture values -----

void WriteBitmapBinary(TWriter &Writer, TGPBitmap *Bitmap, uint8_t Kind, int32_t Quality)
{
    // Nothing at all is written, not even the marker, so the reader meets whatever value follows.
    if (Kind == pkDetect)
        return;
    WritePictureValue(Writer, Bitmap, TPictureKind(Kind), Quality);
}

void WriteBitmapBinaryAs(TWriter &Writer, TGPBitmap *Bitmap, uint8_t Kind)
{
    // Unlike WriteBitmapBinary, this asks the picture itself for its kind, and gives up only if
    // that stays unknown.
    if (Kind == pkDetect)
        Kind = DetectPictureKind(Bitmap);
    if (Kind == pkDetect)
        return;
    WritePictureValue(Writer, Bitmap, TPictureKind(Kind), 100);
}

std::unique_ptr<TGPBitmap> ReadBitmapBinary(TReader &Reader)
{
    // The marker is only looked at here. If another value follows, null is returned and the reader
    // still stands in front of it.
    if (Reader.NextValue() != vaBinary)
        return nullptr;
    Reader.ReadValue();
    const QByteArray bytes = ReadPictureData(Reader);
    return StreamToGPBitmap(new TMemoryStream(bytes), soOwned);
}

std::unique_ptr<TGPImage> ReadImageBinary(TReader &Reader)
{
    // Here the marker is consumed in any case, so after a null result the reader stands behind
    // that byte.
    uint8_t marker = 0;
    Reader.Read(&marker, 1);
    if (marker != vaBinary)
        return nullptr;
    const QByteArray bytes = ReadPictureData(Reader);
    return StreamToGPImage(new TMemoryStream(bytes), soOwned);
}

void ReadPointFArray(TReader &Reader, TPointFDynArray &Points)
{
    const int32_t count = Reader.ReadInteger();
    // Two values of at least two bytes each per point.
    CheckCount(Reader, count, 4);
    // Lists are mostly a handful of points read over a list of the same length: they are read
    // into the thread's scratch list and copied, so the target keeps its memory.
    constexpr int32_t ScratchPoints = 64;
    thread_local TPointFDynArray scratch;
    TPointFDynArray large;
    TPointFDynArray &points = count <= ScratchPoints ? scratch : large;
    // The points are read aside and handed over at the end; if the stream breaks off in between,
    // the exception leaves the caller's list as it was.
    points.resize(static_cast<size_t>(count));
    for (TGPPointF &point : points) {
        point.X = float(Reader.ReadFloat());
        point.Y = float(Reader.ReadFloat());
    }
    // Copying reuses the memory of the target, while a long list is moved and brings its own. As
    // the scratch list takes at most 64 points, it stays small for the life of the thread.
    if (count <= ScratchPoints)
        Points.assign(points.begin(), points.end());
    else
        Points = std::move(large);
}

// The mirror of ReadPointFArray: the count, then X and Y of each point in turn, so three points
// make one integer and six floats.
void WritePointFArray(TWriter &Writer, const TPointFDynArray &Points)
{
    Writer.WriteInteger(int32_t(Points.size()));
    for (const TGPPointF &point : Points) {
        Writer.WriteFloat(point.X);
        Writer.WriteFloat(point.Y);
    }
}

void ReadGPColors(TReader &Reader, TGPColors &Colors)
{
    const int32_t count = Reader.ReadInteger();
    // Two bytes is the least an entry can take in the stream.
    CheckCount(Reader, count, 2);
    TGPColors colors(static_cast<size_t>(count));
    // A colour may be stored as a signed or an unsigned number. The mask keeps the low 32 bits, so
    // both -16777216 and 4278190080 give 0xFF000000.
    for (ARGB &color : colors)
        color = ARGB(uint64_t(Reader.ReadInt64()) & 0xFFFFFFFFu);
    Colors = std::move(colors);
}

void WriteGPColors(TWriter &Writer, const TGPColors &Colors)
{
    Writer.WriteInteger(int32_t(Colors.size()));
    // The colour is unsigned and is widened to 64 bits, so an opaque one is written as a positive
    // number.
    for (const ARGB color : Colors)
        Writer.WriteInteger(int64_t(color));
}

void GPColorsAdd(TGPColors &Colors, ARGB Color)
{
    Colors.push_back(Color);
}

void GPColorsDelete(TGPColors &Colors, int32_t Index)
{
    CheckIndex(Index, qsizetype(Colors.size()) - 1);
    Colors.erase(Colors.begin() + Index);
}

// An index equal to the size is allowed here and appends the colour.
void GPColorsInsert(TGPColors &Colors, ARGB Color, int32_t Index)
{
    CheckIndex(Index, qsizetype(Colors.size()));
    Colors.insert(Colors.begin() + Index, Color);
}

// NewIndex is the place in the finished list, so it needs no correction after the removal. In A B
// C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
void GPColorsMove(TGPColors &Colors, int32_t CurIndex, int32_t NewIndex)
{
    CheckIndex(CurIndex, qsizetype(Colors.size()) - 1);
    CheckIndex(NewIndex, qsizetype(Colors.size()) - 1);
    const ARGB moved = Colors[size_t(CurIndex)];
    Colors.erase(Colors.begin() + CurIndex);
    Colors.insert(Colors.begin() + NewIndex, moved);
}

// ----- TMyPicture -----

TMyPicture::~TMyPicture() = default;

void TMyPicture::SetImage(TGPBitmap *Value)
{
    // Setting the picture's own image again must stop here, as Clear would destroy it before it
    // could be copied.
    if (Value && Value == FImage.get())
        return;
    Clear();
    if (!Value)
        return;
    // The picture keeps a copy of its own; Value stays with the caller.
    FImage = CopyBitmap(Value);
    FHeight = int32_t(FImage->GetHeight());
    FWidth = int32_t(FImage->GetWidth());
    // Asking for the size may leave an error behind if nothing was decoded; reading the status
    // clears it, so later operations start without it.
    FImage->GetLastStatus();
}

void TMyPicture::Clear()
{
    FImage.reset();
    FHeight = 0;
    FWidth = 0;
}

// The caller owns the copy; null means that there is no picture.
std::unique_ptr<TGPBitmap> TMyPicture::CloneImage() const
{
    return FImage ? CopyBitmap(FImage.get()) : nullptr;
}

void TMyPicture::Assign(const TMyPicture *Source)
{
    if (!Source) {
        Clear();
        return;
    }
    if (Source != this)
        SetImage(Source->Image());
}

void TMyPicture::Assign(const QImage *Source)
{
    if (!Source)
        Clear();
}

void TMyPicture::ReadData(QIODevice &Stream)
{
    Clear();
    // A random-access stream is read from its beginning wherever it stands, a sequential one from
    // where it is.
    if (!Stream.isSequential())
        Stream.seek(0);
    // Data that cannot be decoded still leaves an image object that holds the bytes, so the
    // picture is not null then.
    FImage = std::make_unique<TStreamedBitmap>(ReadRest(Stream));
    FHeight = int32_t(FImage->GetHeight());
    FWidth = int32_t(FImage->GetWidth());
    FImage->GetLastStatus();
}

void TMyPicture::WriteData(QIODevice &Stream)
{
    // Without a picture the call is refused further down and nothing goes into the stream.
    SaveBitmapToStream(FImage.get(), &Stream);
}

// ----- TTiffImage -----

void TTiffImage::LoadFromStream(QIODevice &Stream)
{
    // The stream stays with the caller. If the data is no picture, Bitmap ends up null and the
    // former content is gone.
    const std::unique_ptr<TGPImage> image = StreamToGPImage(&Stream, soReference);
    GPImageToBitmap(Bitmap, image.get(), pfCustom);
}

void TTiffImage::SaveToStream(QIODevice &Stream)
{
    TGPBitmap bitmap(Bitmap);
    // The TIFF is written at the stream's present position, and the stream remains open for the
    // caller.
    TFixedStreamAdapter adapter(&Stream, soReference);
    bitmap.Save(&adapter, TiffEncoderId());
}

} // namespace opv

// Decoding through Qt's image readers, with the pixel formats and properties the file reports,
// and the two encoders Qt lacks: GIF (LZW with a median-cut palette) and multi-page TIFF.
#include "gdiplus/MyGDIPOBJ_ImageNative.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace opv {

namespace {

// Gives 0 outside the bytes, so the header parsers can ask for fixed offsets in a truncated file.
// The cast through uchar keeps bytes above 127 from turning negative.
int ByteAt(const QByteArray &bytes, qsizetype offset)
{
    return offset >= 0 && offset < bytes.size() ? uchar(bytes.at(offset)) : 0;
}

// QtFormat is the name handed to QImageReader; RawFormat is the identifier the finished image
// reports.
struct TSniffedFormat
{
    QByteArray QtFormat;
    TGUID RawFormat;
};

// The formats the program adds to Qt's readers, set at start and read by any thread after.
struct TProgramFormats
{
    std::mutex Lock;
    std::vector<QByteArray> Formats;
};

// A static inside the function exists from the first call on, whatever the order in which other
// static objects start.
TProgramFormats &ProgramFormats()
{
    static TProgramFormats formats;
    return formats;
}

bool SniffProgramFormat(const QByteArray &bytes, TSniffedFormat &sniffed)
{
    // The list is copied under the lock and probed afterwards, so the image handlers run without
    // the lock being held.
    std::vector<QByteArray> formats;
    {
        std::lock_guard lock(ProgramFormats().Lock);
        formats = ProgramFormats().Formats;
    }
    for (const QByteArray &format : formats) {
        // Each format gets a new buffer, so what one handler has read does not move the start for
        // the next.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        if (QImageReader(&buffer, format).canRead()) {
            // Formats are tried in the order they were added and the first that can read wins; all
            // of them report the memory bitmap identifier.
            sniffed = {format, ImageFormatMemoryBMP};
            return true;
        }
    }
    return false;
}

// The decoders of the published list, told apart by their signatures.
bool SniffRasterFormat(const QByteArray &bytes, TSniffedFormat &sniffed)
{
    // Signatures are tested before the added formats, so those extend this list and cannot take
    // over one of its formats. Signatures containing a zero byte are given with their length,
    // because a plain literal would end at the zero. An icon must also state at least one image.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        sniffed = {"png", ImageFormatPNG};
    else if (bytes.startsWith("\xFF\xD8\xFF"))
        sniffed = {"jpeg", ImageFormatJPEG};
    else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        sniffed = {"gif", ImageFormatGIF};
    else if (bytes.startsWith("BM"))
        sniffed = {"bmp", ImageFormatBMP};
    else if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        sniffed = {"tiff", ImageFormatTIFF};
    else if (bytes.startsWith(QByteArray("\0\0\1\0", 4)) && Le16(bytes, 4) > 0)
        sniffed = {"ico", ImageFormatIcon};
    else
        return SniffProgramFormat(bytes, sniffed);
    return true;
}

// The chunk of a PNG with that type, or -1 (only the chunks before the pixel data).
qsizetype FindPngChunk(const QByteArray &bytes, const char *type)
{
    // Starts behind the 8-byte signature. The returned offset is that of the chunk's length field,
    // so its data begin 8 bytes further on.
    qsizetype offset = 8;
    while (offset + 8 <= bytes.size()) {
        const uint32_t length = Be32(bytes, offset);
        const QByteArray chunkType = bytes.mid(offset + 4, 4);
        if (chunkType == type)
            return offset;
        // A length larger than the whole file ends the search as well, before it is used as a
        // step.
        if (chunkType == "IDAT" || length > uint32_t(bytes.size()))
            return -1;
        // Length, type and checksum take 12 bytes beside the data, so each round moves forward and
        // the loop ends even for empty chunks.
        offset += 12 + qsizetype(length);
    }
    return -1;
}

struct TFileFacts
{
    PixelFormat Format = PixelFormatUndefined; // undefined: take it from the decoded picture
    // Set when the file states a physical resolution; otherwise the two values stay 0 and are not
    // used.
    bool RealDpi = false;
    float DpiX = 0;
    float DpiY = 0;
    bool Gray = false;
};

// Reads the header bytes, because a decoded picture need not show the depth the file was stored
// with. For TIFF and the added formats everything keeps its default, and the decoded picture
// decides.
TFileFacts ReadFileFacts(const QByteArray &bytes, const QByteArray &format)
{
    TFileFacts facts;
    if (format == "png") {
        // The header chunk comes first: 8 bytes of signature, 8 of length and type, 4 of width and
        // 4 of height put the depth at 24 and the colour type at 25.
        const int depth = (ByteAt(bytes, 24));
        const int colorType = (ByteAt(bytes, 25));
        // A transparency chunk turns grey and true-colour pictures into 32-bit ARGB; a palette
        // picture stays indexed.
        const bool transparency = FindPngChunk(bytes, "tRNS") >= 0;
        switch (colorType) {
        case 0:
            facts.Gray = true;
            if (transparency)
                facts.Format = PixelFormat32bppARGB;
            else if (depth == 16)
                facts.Format = PixelFormat48bppRGB;
            else if (depth == 1)
                facts.Format = PixelFormat1bppIndexed;
            else if (depth <= 4)
                facts.Format = PixelFormat4bppIndexed;
            else
                facts.Format = PixelFormat8bppIndexed;
            break;
        case 2:
            facts.Format = transparency ? PixelFormat32bppARGB
                : depth == 16           ? PixelFormat48bppRGB
                                        : PixelFormat24bppRGB;
            break;
        case 3:
            // Depth 2 is reported as 4 bits per pixel, like depth 4.
            facts.Format = depth == 1 ? PixelFormat1bppIndexed
                : depth <= 4          ? PixelFormat4bppIndexed
                                      : PixelFormat8bppIndexed;
            break;
        case 4:
            facts.Gray = true;
            facts.Format = depth == 16 ? PixelFormat64bppARGB : PixelFormat32bppARGB;
            break;
        default:
            facts.Format = depth == 16 ? PixelFormat64bppARGB : PixelFormat32bppARGB;
            break;
        }
        const qsizetype phys = FindPngChunk(bytes, "pHYs");
        // Unit 1 means pixels per metre; any other value gives just a ratio of the sides. 2835 per
        // metre times 0.0254 is about 72 dpi.
        if (phys >= 0 && (ByteAt(bytes, phys + 16)) == 1) {
            facts.RealDpi = true;
            facts.DpiX = float(Be32(bytes, phys + 8) * 0.0254);
            facts.DpiY = float(Be32(bytes, phys + 12) * 0.0254);
        }
    } else if (format == "bmp") {
        const uint32_t headerSize = Le32(bytes, 14);
        // The file header takes 14 bytes and the size of the next header follows it. Shorter
        // headers lay out their fields differently, so for them the format is left to the decoded
        // picture.
        if (headerSize >= 40) {
            const int bitCount = Le16(bytes, 28);
            const uint32_t compression = Le32(bytes, 30);
            switch (bitCount) {
            case 1:
                facts.Format = PixelFormat1bppIndexed;
                break;
            case 4:
                facts.Format = PixelFormat4bppIndexed;
                break;
            case 8:
                facts.Format = PixelFormat8bppIndexed;
                break;
            case 16:
                // With compression 3 the colour masks follow the 40-byte header, red at 54 and
                // green at 58. A green mask of 0x07E0 has six bits, which tells 565 from 555.
                facts.Format = compression == 3 && Le32(bytes, 14 + 44) == 0x07E0
                    ? PixelFormat16bppRGB565
                    : PixelFormat16bppRGB555;
                break;
            case 24:
                facts.Format = PixelFormat24bppRGB;
                break;
            case 32:
                facts.Format = PixelFormat32bppRGB;
                break;
            default:
                break;
            }
            const uint32_t xPerMeter = Le32(bytes, 38);
            const uint32_t yPerMeter = Le32(bytes, 42);
            // Both directions have to be stated; a single zero leaves the resolution unknown.
            if (xPerMeter > 0 && yPerMeter > 0) {
                facts.RealDpi = true;
                facts.DpiX = float(xPerMeter * 0.0254);
                facts.DpiY = float(yPerMeter * 0.0254);
            }
        }
    } else if (format == "gif") {
        facts.Format = PixelFormat8bppIndexed;
    } else if (format == "jpeg") {
        // The JFIF segment, when it comes first, carries the density.
        if (bytes.mid(6, 5) == QByteArray("JFIF\0", 5)) {
            const int units = (ByteAt(bytes, 13));
            const uint16_t densityX = Be16(bytes, 14);
            const uint16_t densityY = Be16(bytes, 16);
            // Units of 0 give just the shape of a pixel, so they do not count as a real
            // resolution.
            if (units != 0 && densityX > 0 && densityY > 0) {
                facts.RealDpi = true;
                // Units of 2 count dots per centimetre: a density of 40 becomes 101.6 dpi.
                const double perInch = units == 2 ? 2.54 : 1.0;
                facts.DpiX = float(densityX * perInch);
                facts.DpiY = float(densityY * perInch);
            }
        }
    } else if (format == "ico") {
        facts.Format = PixelFormat32bppARGB;
    }
    return facts;
}

// Used where the header facts leave the format undefined, as for TIFF, the added formats and BMP
// files with a short header.
PixelFormat FormatOfDecoded(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8:
        // A palette of up to 16 colours is reported as 4 bits per pixel although Qt keeps a byte
        // for each pixel.
        return image.colorCount() <= 16 ? PixelFormat4bppIndexed : PixelFormat8bppIndexed;
    case QImage::Format_Grayscale8:
        return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
        return PixelFormat48bppRGB;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return PixelFormat64bppARGB;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
        return image.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    default:
        return image.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    }
}

// Builds a palette in which each index equals its grey level, so the grey bytes can serve as
// indexes unchanged. Sixteen-bit greys are reduced to eight on the way.
QImage GreyIndexed(const QImage &grey)
{
    QImage indexed(grey.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return {};
    QList<QRgb> table;
    for (int value = 0; value < 256; ++value)
        table.push_back(qRgb(value, value, value));
    indexed.setColorTable(table);
    const QImage source = grey.convertToFormat(QImage::Format_Grayscale8);
    // Copied row by row, width bytes each, so the padding at the end of the lines does not matter.
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(indexed.scanLine(y), source.constScanLine(y), size_t(source.width()));
    return indexed;
}

// Published orientation values for Qt's transformations.
uint16_t OrientationOf(QImageIOHandler::Transformations transformation)
{
    // The readers run with automatic transformation off, so the pixels stay as stored and this
    // value tells how they should be turned. 1 means nothing to do.
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return 1;
    }
}

TImageProperty AsciiProperty(PROPID id, const QString &text)
{
    QByteArray value = text.toUtf8();
    // The closing zero is part of the property's value, so an ASCII property is one byte longer
    // than its UTF-8 text.
    value.append('\0');
    return TImageProperty {id, PropertyTagTypeASCII, value};
}

QByteArray Le16Bytes(uint16_t value)
{
    // Sized first, because the conversion writes into existing bytes; the result is the same on
    // hosts of either byte order.
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le32Bytes(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The delays of a GIF's frames in hundredths of a second, in the order of its pictures: each
// from the graphic control extension before its picture (0 without one). Read from the blocks
// alone, no picture is decoded for them; the walk ends at the trailer or where the bytes end.
std::vector<uint16_t> GifFrameDelays(const QByteArray &Bytes)
{
    std::vector<uint16_t> delays;
    const qsizetype size = Bytes.size();
    const auto colourTable = [](int Flags) {
        // Bit 7 says that a table exists, and the low three bits n give 2 << n entries of three
        // bytes: flags 0x87 mean 768 bytes, 0x80 mean 6.
        return Flags & 0x80 ? 3 * (2 << (Flags & 7)) : 0;
    };
    // The data sub-blocks after an extension or a picture, up to their empty end block.
    const auto skipSubBlocks = [&](qsizetype &At) {
        // Stops at the end block or once the position passes the end of the bytes; in that case
        // the outer loop ends as well.
        while (At < size) {
            const int length = ByteAt(Bytes, At++);
            if (length == 0)
                return;
            At += length;
        }
    };
    // Signature and screen descriptor take 13 bytes, with the flags of the shared colour table at
    // offset 10.
    qsizetype at = 13 + colourTable(ByteAt(Bytes, 10));
    uint16_t next = 0;
    while (at < size) {
        switch (ByteAt(Bytes, at++)) {
        case 0x21: {
            const int label = ByteAt(Bytes, at++);
            // The position is at the block's size byte, with the flags next and the delay after
            // them. Other extensions leave next alone, so a comment between the control block and
            // its picture does not lose the delay.
            if (label == 0xF9 && ByteAt(Bytes, at) >= 4)
                next = Le16(Bytes, at + 2);
            skipSubBlocks(at);
            break;
        }
        case 0x2C:
            // The descriptor (9 bytes), its colour table, the code size, then the data.
            at += 9 + colourTable(ByteAt(Bytes, at + 8)) + 1;
            // A picture whose descriptor or colour table runs past the end is not counted.
            if (at > size)
                return delays;
            delays.push_back(next);
            // A control block serves one picture, so the following one starts from 0 again.
            next = 0;
            skipSubBlocks(at);
            break;
        default:
            return delays;
        }
    }
    return delays;
}

// A reader over its own buffer of the bytes.
struct TFreshReader
{
    TFreshReader(const QByteArray &bytes, const QByteArray &format)
    {
        // The data have to be set before the buffer is opened; QBuffer refuses to exchange them
        // while open.
        Buffer.setData(bytes);
        Buffer.open(QIODevice::ReadOnly);
        Reader.setDevice(&Buffer);
        Reader.setFormat(format);
        Reader.setAutoTransform(false);
    }
    // Declared before the reader so that it is destroyed after it: the reader points at this
    // buffer as its device.
    QBuffer Buffer;
    QImageReader Reader;
};

} // namespace

// Kept in the image between calls of DecodeFrame, so that stepping through an animation decodes
// each frame once instead of starting from the first every time.
struct TGifFrameReader
{
    explicit TGifFrameReader(const QByteArray &bytes)
    {
        Buffer.setData(bytes);
        Buffer.open(QIODevice::ReadOnly);
        Reader.setDevice(&Buffer);
        Reader.setFormat("gif");
        Reader.setAutoTransform(false);
    }
    QBuffer Buffer;
    QImageReader Reader;
    // The frame read next, and the one read last (frame Next - 1).
    uint32_t Next = 0;
    // Kept so that asking again for the frame read last needs no decoding.
    QImage Last;
};

void AddProgramImageFormat(const QByteArray &QtFormat)
{
    // Held across the search and the insertion, so two threads adding the same format cannot both
    // find it absent.
    std::lock_guard lock(ProgramFormats().Lock);
    auto &formats = ProgramFormats().Formats;
    if (std::find(formats.begin(), formats.end(), QtFormat) == formats.end())
        formats.push_back(QtFormat);
}

// Reads from the stream's current position to its end. On failure status tells why and false is
// returned; MaxImageBytes itself is still an accepted size.
bool ReadStreamBytes(QIODevice *stream, QByteArray &bytes, Status &status)
{
    if (!stream || !stream->isReadable()) {
        status = InvalidParameter;
        return false;
    }
    // A random-access device tells its length, so too much data is refused before any of it is
    // read. A sequential one cannot, and is caught by the check after reading.
    if (!stream->isSequential() && stream->size() - stream->pos() > MaxImageBytes) {
        status = OutOfMemory;
        return false;
    }
    bytes = stream->readAll();
    if (bytes.size() > MaxImageBytes) {
        // Empties the caller's array, so refused data do not stay in memory.
        bytes.clear();
        status = OutOfMemory;
        return false;
    }
    status = Ok;
    return true;
}

// Recognises the data, checks the stated size, decodes the first frame and then adds resolution,
// flags and properties. Image is filled on success alone; on failure Result holds badDataStatus,
// chosen by the caller for unreadable data, or OutOfMemory.
TDecodeResult DecodeImage(const QByteArray &bytes, Status badDataStatus)
{
    EnsureImageAllocationLimit();
    TDecodeResult result;
    if (bytes.isEmpty()) {
        result.Result = badDataStatus;
        return result;
    }
    auto image = std::make_unique<TGPNativeImage>();
    // Metafiles leave early: their bytes and parsed header are kept and no pixels are made here.
    if (IsMetafileBytes(bytes)) {
        image->Kind = ImageTypeMetafile;
        const Status status = ParseMetafileHeader(bytes, nullptr, image->Header);
        if (status != Ok) {
            result.Result = badDataStatus;
            return result;
        }
        image->MetafileBytes = bytes;
        image->RawFormat = image->Header.IsWmf() ? ImageFormatWMF : ImageFormatEMF;
        image->DpiX = image->Header.DpiX;
        image->DpiY = image->Header.DpiY;
        image->FileFlags = ImageFlagsReadOnly | ImageFlagsHasRealDPI | ImageFlagsColorSpaceRGB;
        result.Image = std::move(image);
        return result;
    }

    TSniffedFormat sniffed;
    if (!SniffRasterFormat(bytes, sniffed)) {
        result.Result = badDataStatus;
        return result;
    }
    // Qt's handlers leave the device wherever their last query left it, and a later query can
    // then misread the file: each query gets a reader of its own.
    TFreshReader probe(bytes, sniffed.QtFormat);
    if (!probe.Reader.canRead()) {
        result.Result = badDataStatus;
        return result;
    }
    const QSize size = TFreshReader(bytes, sniffed.QtFormat).Reader.size();
    // An invalid size means that the handler could not tell it, so the size checks are passed
    // over; a known size without any pixels is refused.
    if (size.isValid() && size.isEmpty()) {
        result.Result = badDataStatus;
        return result;
    }
    // Computed in 64 bits at four bytes a pixel: 50000 by 50000 comes to ten thousand million
    // bytes, more than an int holds.
    if (size.isValid() && int64_t(size.width()) * size.height() * 4 > MaxImageBytes) {
        result.Result = OutOfMemory;
        return result;
    }
    // Like the checks above, this comes before DecodeFrame, so a refused file does not reach the
    // pixel decoding.
    if (PictureFill(bytes, sniffed.QtFormat, size).BeyondItsBytes()) {
        result.Result = badDataStatus;
        return result;
    }

    image->Source = bytes;
    image->SourceFormat = sniffed.QtFormat;
    image->RawFormat = sniffed.RawFormat;
    image->FrameDimension = sniffed.QtFormat == "gif" ? FrameDimensionTime : FrameDimensionPage;
    // A handler may answer 0 or less for the count; at least 1 is kept, so that frame 0 passes the
    // range check in DecodeFrame.
    if (sniffed.QtFormat == "gif" || sniffed.QtFormat == "tiff")
        image->FrameCount
            = uint32_t(std::max(1, TFreshReader(bytes, sniffed.QtFormat).Reader.imageCount()));

    // Has to come before the resolution code below: the TIFF case reads the decoded Pixels, and a
    // resolution found there replaces the 96 dpi that DecodeFrame puts in where none is set.
    const Status decoded = DecodeFrame(*image, 0);
    if (decoded != Ok) {
        // Lack of memory is passed on as such; every other failure becomes the status the caller
        // chose.
        result.Result = decoded == OutOfMemory ? OutOfMemory : badDataStatus;
        return result;
    }

    const TFileFacts facts = ReadFileFacts(bytes, sniffed.QtFormat);
    uint32_t flags = ImageFlagsReadOnly | ImageFlagsHasRealPixelSize;
    flags |= facts.Gray ? ImageFlagsColorSpaceGRAY : ImageFlagsColorSpaceRGB;
    if (sniffed.QtFormat == "jpeg")
        flags |= ImageFlagsColorSpaceYCBCR;
    if (facts.RealDpi) {
        flags |= ImageFlagsHasRealDPI;
        image->DpiX = facts.DpiX;
        image->DpiY = facts.DpiY;
    } else if (sniffed.QtFormat == "tiff" && image->Pixels.dotsPerMeterX() > 0
               && image->Pixels.dotsPerMeterX()
                   != QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX()) {
        // A blank QImage shows the resolution Qt assumes by itself; a TIFF with that same value is
        // treated as not stating one.
        flags |= ImageFlagsHasRealDPI;
        image->DpiX = float(image->Pixels.dotsPerMeterX() * 0.0254);
        image->DpiY = float(image->Pixels.dotsPerMeterY() * 0.0254);
    }
    image->FileFlags = flags;

    // Properties that Qt tells about.
    const uint16_t orientation
        = OrientationOf(TFreshReader(bytes, sniffed.QtFormat).Reader.transformation());
    // 1 is the normal orientation and gets no property.
    if (orientation != 1)
        image->Properties.push_back(
            TImageProperty {PropertyTagOrientation, PropertyTagTypeShort, Le16Bytes(orientation)});
    const std::pair<const char *, PROPID> textKeys[]
        = {{"Description", PropertyTagImageDescription},
           {"Title", PropertyTagImageTitle},
           {"Author", PropertyTagArtist},
           {"Copyright", PropertyTagCopyright},
           {"Software", PropertyTagSoftwareUsed}};
    for (const auto &[key, id] : textKeys) {
        const QString text
            = TFreshReader(bytes, sniffed.QtFormat).Reader.text(QString::fromLatin1(key));
        // Texts the file lacks come back empty and add no property.
        if (!text.isEmpty())
            image->Properties.push_back(AsciiProperty(id, text));
    }
    if (sniffed.QtFormat == "gif" && image->FrameCount > 1) {
        const int loopCount = TFreshReader(bytes, sniffed.QtFormat).Reader.loopCount();
        QByteArray delays;
        for (const uint16_t delay : GifFrameDelays(bytes))
            delays.append(Le32Bytes(delay));
        // The property holds four bytes for each counted frame: three frames give 12 bytes.
        // Missing delays are filled with 0 and surplus ones are cut off.
        delays.resize(qsizetype(image->FrameCount) * 4, '\0');
        image->Properties.push_back(
            TImageProperty {PropertyTagFrameDelay, PropertyTagTypeLong, delays});
        // Qt reports endless looping as -1, which is stored as 0; larger counts are held to what
        // 16 bits can take.
        image->Properties.push_back(
            TImageProperty {PropertyTagLoopCount, PropertyTagTypeShort,
                            Le16Bytes(uint16_t(loopCount < 0 ? 0 : std::min(loopCount, 65535)))});
    }
    result.Image = std::move(image);
    return result;
}

// Makes the given frame the image's current one. Pixels, Format and ActiveFrame are assigned at
// the very end, so after a failure the image still shows the frame it had; the kept GIF reader and
// the decode counter may have changed.
Status DecodeFrame(TGPNativeImage &image, uint32_t frameIndex)
{
    EnsureImageAllocationLimit();
    if (frameIndex >= image.FrameCount)
        return InvalidParameter;
    QBuffer buffer;
    buffer.setData(image.Source);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, image.SourceFormat);
    reader.setAutoTransform(false);
    QImage decoded;
    if (image.SourceFormat == "gif") {
        // GIF frames build on each other: read them in order, going on from the frame read last
        // when it lies before the one asked for.
        if (!image.GifReader || image.GifReader->Next > frameIndex + 1)
            image.GifReader = std::make_shared<TGifFrameReader>(image.Source);
        TGifFrameReader &gif = *image.GifReader;
        // With frames 0 to 2 read, Next is 3. Asking for frame 2 again skips the loop and uses
        // Last, asking for 4 reads 3 and 4, and asking for 1 has already replaced the reader above
        // and starts at 0.
        while (gif.Next <= frameIndex) {
            ++image.FramesDecoded;
            if (!gif.Reader.read(&gif.Last)) {
                // After a failed read Next no longer describes the reader, so it is dropped and a
                // later call begins afresh.
                image.GifReader.reset();
                return InvalidParameter;
            }
            ++gif.Next;
        }
        decoded = gif.Last;
    } else if (image.SourceFormat == "ico") {
        // An icon file holds several sizes: take the largest, as the drawing wants the detail.
        // Its directory (6 bytes, then 16 per image) must lie in the file, whatever count the
        // header claims: each candidate costs a decoder of its own.
        const qsizetype listed = std::max<qsizetype>(1, (image.Source.size() - 6) / 16);
        const int count = int(std::min<qsizetype>(
            listed,
            std::max(1, TFreshReader(image.Source, image.SourceFormat).Reader.imageCount())));
        for (int index = 0; index < count; ++index) {
            TFreshReader fresh(image.Source, image.SourceFormat);
            QImage candidate;
            // A damaged entry is passed over and the others are still tried; the call fails below
            // if none could be read.
            if ((index > 0 && !fresh.Reader.jumpToImage(index)) || !fresh.Reader.read(&candidate))
                continue;
            // The strict comparison keeps the first of two equally large pictures, and the areas
            // are compared in 64 bits.
            if (decoded.isNull()
                || int64_t(candidate.width()) * candidate.height()
                    > int64_t(decoded.width()) * decoded.height())
                decoded = candidate;
        }
    } else {
        if (frameIndex > 0 && !reader.jumpToImage(int(frameIndex)))
            return InvalidParameter;
        // The pages after the first declare sizes of their own (the first was looked at when the
        // file was opened).
        if (frameIndex > 0) {
            // The size is asked of a second reader, so the query does not disturb the one that is
            // about to read the page.
            TFreshReader page(image.Source, image.SourceFormat);
            if (!page.Reader.jumpToImage(int(frameIndex))
                || PictureFill(image.Source, image.SourceFormat, page.Reader.size(),
                               int(frameIndex))
                       .BeyondItsBytes())
                return InvalidParameter;
        }
        ++image.FramesDecoded;
        reader.read(&decoded);
    }
    // Qt reports a picture above its allocation limit as invalid data, so the error text is what
    // tells lack of memory from a damaged file.
    if (decoded.isNull())
        return reader.error() == QImageReader::InvalidDataError
                && reader.errorString().contains(QLatin1String("allocation"), Qt::CaseInsensitive)
            ? OutOfMemory
            : InvalidParameter;

    const TFileFacts facts = ReadFileFacts(image.Source, image.SourceFormat);
    PixelFormat format = facts.Format;
    // The JPEG header facts leave the format open; Qt decodes a grey JPEG to Grayscale8, which is
    // reported as 8-bit indexed.
    if (image.SourceFormat == "jpeg")
        format = decoded.format() == QImage::Format_Grayscale8 ? PixelFormat8bppIndexed
                                                               : PixelFormat24bppRGB;
    if (format == PixelFormatUndefined)
        format = FormatOfDecoded(decoded);
    // Where no palette is asked for, the decoded pixels are handed over: a picture already in its
    // storage format keeps them rather than being copied once more (indexed formats may need the
    // decoded picture again below).
    QImage storage;
    // Grayscale pictures have no colour table, so GreyIndexed supplies one in place of the general
    // conversion.
    if (IsIndexedPixelFormat(format) && decoded.format() == QImage::Format_Grayscale8)
        storage = GreyIndexed(decoded);
    else if (IsIndexedPixelFormat(format) && decoded.format() == QImage::Format_Grayscale16)
        storage = GreyIndexed(decoded);
    else if (IsIndexedPixelFormat(format))
        storage = ToStorage(decoded, format);
    else
        storage = ToStorage(std::move(decoded), format);
    if (IsIndexedPixelFormat(format) && storage.format() != QImage::Format_Mono
        && storage.format() != QImage::Format_Indexed8) {
        // More colours than the file's format holds (a GIF frame composed from several
        // palettes): keep them all.
        format = decoded.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat24bppRGB;
        storage = ToStorage(decoded, format);
    }
    if (storage.isNull())
        return OutOfMemory;
    // A 4-bit format has room for 16 colours, so a palette of 20 is reported as 8 bits per pixel.
    if (IsIndexedPixelFormat(format) && storage.colorCount() > (1 << GetPixelFormatSize(format)))
        format = PixelFormat8bppIndexed;
    image.Pixels = storage;
    image.Format = format;
    image.ActiveFrame = frameIndex;
    // Fills in a resolution where none is set yet; one found when the file was opened stays as it
    // is for later frames.
    if (image.DpiX <= 0 || image.DpiY <= 0) {
        image.DpiX = 96;
        image.DpiY = 96;
    }
    return Ok;
}

// ----- GIF -----

namespace {

struct TColorBox
{
    // Each colour occurs in one box only, and no box is ever left empty.
    std::vector<std::pair<QRgb, uint32_t>> Colors; // colour and count
};

// Palette of at most maxColors for the opaque colours of the histogram (median cut).
std::vector<QRgb> MedianCut(const QHash<QRgb, uint32_t> &histogram, int maxColors)
{
    // Starts with one box around all colours and cuts one box in two per round until there are
    // maxColors boxes or nothing is left to divide.
    std::vector<TColorBox> boxes(1);
    for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it)
        boxes[0].Colors.emplace_back(it.key(), it.value());
    if (boxes[0].Colors.empty())
        return {};
    auto channel = [](QRgb color, int axis) {
        return axis == 0 ? qRed(color) : axis == 1 ? qGreen(color) : qBlue(color);
    };
    while (int(boxes.size()) < maxColors) {
        // Split the box with the widest channel range.
        int bestBox = -1;
        int bestAxis = 0;
        // Together with the strict comparison below, starting at 0 means that a box must show a
        // real spread to be chosen.
        int bestRange = 0;
        for (size_t index = 0; index < boxes.size(); ++index) {
            // A single colour cannot be divided.
            if (boxes[index].Colors.size() < 2)
                continue;
            for (int axis = 0; axis < 3; ++axis) {
                int low = 255;
                int high = 0;
                for (const auto &[color, count] : boxes[index].Colors) {
                    low = std::min(low, channel(color, axis));
                    high = std::max(high, channel(color, axis));
                }
                if (high - low > bestRange) {
                    bestRange = high - low;
                    bestBox = int(index);
                    bestAxis = axis;
                }
            }
        }
        // Every box holds one colour, so fewer than maxColors entries are enough.
        if (bestBox < 0)
            break;
        auto &colors = boxes[size_t(bestBox)].Colors;
        std::sort(colors.begin(), colors.end(), [&](const auto &a, const auto &b) {
            return channel(a.first, bestAxis) < channel(b.first, bestAxis);
        });
        uint64_t total = 0;
        for (const auto &entry : colors)
            total += entry.second;
        uint64_t running = 0;
        size_t split = 1;
        // Cuts where half of the pixels, not half of the colours, are reached: counts of 10, 1 and
        // 1 split after the first colour, as 10 * 2 >= 12. Stopping short of the last index leaves
        // at least one colour for the upper box.
        for (size_t index = 0; index + 1 < colors.size(); ++index) {
            running += colors[index].second;
            split = index + 1;
            if (running * 2 >= total)
                break;
        }
        TColorBox upper;
        upper.Colors.assign(colors.begin() + qsizetype(split), colors.end());
        colors.erase(colors.begin() + qsizetype(split), colors.end());
        // Has to come last: growing the vector may move the boxes and leave the reference colors
        // dangling.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const auto &box : boxes) {
        uint64_t red = 0, green = 0, blue = 0, total = 0;
        for (const auto &[color, count] : box.Colors) {
            red += uint64_t(qRed(color)) * count;
            green += uint64_t(qGreen(color)) * count;
            blue += uint64_t(qBlue(color)) * count;
            total += count;
        }
        // The average is weighted by pixel count, and adding half the total rounds it: a sum of 7
        // over 2 pixels gives (7 + 1) / 2 = 4. The total cannot be 0, because no box is empty.
        palette.push_back(qRgb(int((red + total / 2) / total), int((green + total / 2) / total),
                               int((blue + total / 2) / total)));
    }
    return palette;
}

struct TIndexedFrame
{
    std::vector<uint8_t> Indexes;
    std::vector<QRgb> Palette; // opaque colours; the transparent entry follows when used
    // Palette index of the transparent entry, or -1 when the frame has no transparent pixel.
    int Transparent = -1;
};

// Goes over the pixels twice: first to count the colours and build the palette, then to give each
// pixel its index.
TIndexedFrame IndexFrame(const QImage &frame)
{
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    TIndexedFrame result;
    QHash<QRgb, uint32_t> histogram;
    bool transparency = false;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // A GIF pixel is either shown or not, so alpha below 128 counts as transparent and the
            // rest as opaque. Opaque pixels are counted with alpha set to 255, so colours
            // differing just in alpha share an entry.
            if (qAlpha(row[x]) < 128)
                transparency = true;
            else
                ++histogram[row[x] | 0xFF000000u];
        }
    }
    // One of the 256 entries is set aside when transparency is needed.
    const int opaqueSlots = transparency ? 255 : 256;
    // Filled when all colours fit the palette, which are then kept exactly. Staying empty is the
    // sign for the second pass to search the nearest entry.
    QHash<QRgb, int> exact;
    if (histogram.size() <= opaqueSlots) {
        for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it) {
            exact.insert(it.key(), int(result.Palette.size()));
            result.Palette.push_back(it.key());
        }
    } else {
        result.Palette = MedianCut(histogram, opaqueSlots);
    }
    if (transparency) {
        result.Transparent = int(result.Palette.size());
        // The colour of this entry is not meant to be seen; it just has to take up the index.
        result.Palette.push_back(0xFF000000u);
    }
    // Nearest palette entry for each 15-bit colour, found on first use.
    std::vector<int16_t> nearest;
    if (exact.isEmpty() && !histogram.isEmpty())
        nearest.assign(size_t(1) << 15, -1);
    // Leaves the transparent entry out of the search, so a dark opaque pixel cannot be matched to
    // its black.
    const int opaqueCount = int(result.Palette.size()) - (transparency ? 1 : 0);
    result.Indexes.resize(size_t(argb.width()) * size_t(argb.height()));
    size_t position = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, ++position) {
            const QRgb pixel = row[x];
            if (qAlpha(pixel) < 128) {
                result.Indexes[position] = uint8_t(result.Transparent);
                continue;
            }
            if (!exact.isEmpty()) {
                result.Indexes[position] = uint8_t(exact.value(pixel | 0xFF000000u));
                continue;
            }
            // Five bits per channel: red 200 gives 25 in bits 10 to 14. Colours within the same 8
            // by 8 by 8 cell share one answer.
            const size_t key = size_t((qRed(pixel) >> 3) << 10 | (qGreen(pixel) >> 3) << 5
                                      | (qBlue(pixel) >> 3));
            if (nearest[key] < 0) {
                int best = 0;
                int bestDistance = INT32_MAX;
                // Measures from near the middle of the cell, 204 for red 200, so the answer does
                // not depend on which pixel of the cell came first.
                const int red = (qRed(pixel) & 0xF8) | 4;
                const int green = (qGreen(pixel) & 0xF8) | 4;
                const int blue = (qBlue(pixel) & 0xF8) | 4;
                for (int index = 0; index < opaqueCount; ++index) {
                    const QRgb entry = result.Palette[size_t(index)];
                    const int dr = qRed(entry) - red;
                    const int dg = qGreen(entry) - green;
                    const int db = qBlue(entry) - blue;
                    // Green weighs most and blue least. The largest possible value, 9 * 255 * 255
                    // = 585225, fits an int.
                    const int distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = index;
                    }
                }
                nearest[key] = int16_t(best);
            }
            result.Indexes[position] = uint8_t(nearest[key]);
        }
    }
    // A frame without pixels still gets one entry, so a colour table can be written for it.
    if (result.Palette.empty())
        result.Palette.push_back(0xFF000000u);
    return result;
}

class TBitWriter
{
public:
    void Put(uint32_t code, int bits)
    {
        // Codes are packed from the lowest bit up. At most 7 bits wait between calls and a code
        // has at most 12, so 32 bits are enough. Putting 4, 1 and 5 at three bits each yields the
        // byte 0x4C and leaves one bit over, which Finish writes as 0x01.
        FAccumulator |= code << FBits;
        FBits += bits;
        while (FBits >= 8) {
            FBytes.push_back(uint8_t(FAccumulator));
            FAccumulator >>= 8;
            FBits -= 8;
        }
    }
    std::vector<uint8_t> Finish()
    {
        if (FBits > 0)
            FBytes.push_back(uint8_t(FAccumulator));
        FBits = 0;
        FAccumulator = 0;
        // Hands the bytes over to the caller, so Finish is meant to be the last call on a writer.
        return std::move(FBytes);
    }

private:
    std::vector<uint8_t> FBytes;
    uint32_t FAccumulator = 0;
    int FBits = 0;
};

// Variable-length LZW of GIF: codes grow from minimumCodeSize + 1 bits up to 12; the table is
// cleared when full.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t> &indexes, int minimumCodeSize)
{
    // Every index has to lie below this code. For a minimum size of 2, clear is 4, end is 5 and
    // the first free code is 6.
    const uint32_t clearCode = 1u << minimumCodeSize;
    const uint32_t endCode = clearCode + 1;
    TBitWriter writer;
    // Children of each code by appended byte: a hash of (prefix << 8 | byte) -> code.
    QHash<uint32_t, uint16_t> table;
    table.reserve(4096);
    uint32_t nextCode = endCode + 1;
    int codeSize = minimumCodeSize + 1;
    writer.Put(clearCode, codeSize);
    if (indexes.empty()) {
        writer.Put(endCode, codeSize);
        return writer.Finish();
    }
    uint32_t prefix = indexes[0];
    for (size_t position = 1; position < indexes.size(); ++position) {
        const uint32_t byte = indexes[position];
        // The prefix has at most 12 bits and the byte 8, so each pair has a key of its own.
        const uint32_t key = prefix << 8 | byte;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            // The run is already known, so it grows by one byte and nothing is written yet.
            prefix = found.value();
            continue;
        }
        writer.Put(prefix, codeSize);
        if (nextCode < 4096) {
            table.insert(key, uint16_t(nextCode));
            // The width grows as soon as a code is assigned that no longer fits: at three bits,
            // assigning code 8 makes the following codes four bits wide. The decoder widens at the
            // same point, so this test has to stay before the increment.
            if (nextCode == (1u << codeSize) && codeSize < 12)
                ++codeSize;
            ++nextCode;
        } else {
            // Code 4095 is in use, so the clear code goes out at the current width, and only then
            // do table and width go back to the start.
            writer.Put(clearCode, codeSize);
            table.clear();
            nextCode = endCode + 1;
            codeSize = minimumCodeSize + 1;
        }
        // The byte that ended the run begins the next one, in a cleared table as well.
        prefix = byte;
    }
    writer.Put(prefix, codeSize);
    writer.Put(endCode, codeSize);
    return writer.Finish();
}

void AppendLe16(QByteArray &out, uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

int BitsForColors(size_t count)
{
    // Starts at 1 because the smallest GIF colour table has two entries: 1 or 2 colours give 1, 5
    // give 3 and 256 give 8.
    int bits = 1;
    while ((size_t(1) << bits) < count)
        ++bits;
    return bits;
}

void AppendColorTable(QByteArray &out, const std::vector<QRgb> &palette, int bits)
{
    // The table size has to be a power of two, so 5 colours are followed by three black entries.
    for (size_t index = 0; index < (size_t(1) << bits); ++index) {
        const QRgb color = index < palette.size() ? palette[index] : 0;
        out.append(char(qRed(color)));
        out.append(char(qGreen(color)));
        out.append(char(qBlue(color)));
    }
}

} // namespace

QByteArray EncodeGif(const std::vector<QImage> &frames,
                     const std::vector<int32_t> &delaysCentiseconds,
                     int32_t loopCount)
{
    // The first frame sets the size of the whole file; without it there is nothing to write and
    // the result is empty.
    if (frames.empty() || frames[0].isNull())
        return {};
    const int width = std::min(frames[0].width(), 65535);
    const int height = std::min(frames[0].height(), 65535);
    QByteArray out("GIF89a");
    AppendLe16(out, uint16_t(width));
    AppendLe16(out, uint16_t(height));
    // Each frame brings its own colour table; the screen has none.
    out.append(char(0x70));
    out.append(char(0));
    out.append(char(0));
    if (frames.size() > 1) {
        out.append("\x21\xFF\x0B"
                   "NETSCAPE2.0\x03\x01",
                   16);
        // A negative count becomes 0, which stands for endless looping. The block is written for
        // animations only.
        AppendLe16(out, uint16_t(std::clamp(loopCount, 0, 65535)));
        out.append(char(0));
    }
    for (size_t index = 0; index < frames.size(); ++index) {
        // Brings every frame to the screen size, so each can be placed at 0, 0 and described with
        // the same width and height.
        const QImage frame = frames[index].copy(0, 0, width, height);
        const TIndexedFrame indexed = IndexFrame(frame);
        // Frames beyond the end of the delay list get 0.
        const int delay = index < delaysCentiseconds.size() ? delaysCentiseconds[index] : 0;
        if (indexed.Transparent >= 0 || frames.size() > 1) {
            out.append("\x21\xF9\x04", 3);
            // Restore to background before the next frame, so transparent areas stay clear.
            out.append(char((2 << 2) | (indexed.Transparent >= 0 ? 1 : 0)));
            AppendLe16(out, uint16_t(std::clamp(delay, 0, 65535)));
            // The index is ignored while the transparency bit above is clear, so 0 serves as a
            // filler.
            out.append(char(indexed.Transparent >= 0 ? indexed.Transparent : 0));
            out.append(char(0));
        }
        const int bits = BitsForColors(indexed.Palette.size());
        out.append(char(0x2C));
        AppendLe16(out, 0);
        AppendLe16(out, 0);
        AppendLe16(out, uint16_t(width));
        AppendLe16(out, uint16_t(height));
        // Announces the frame's own table of 2 to the power of bits entries: 5 colours need 3
        // bits, so the byte is 0x82.
        out.append(char(0x80 | (bits - 1)));
        AppendColorTable(out, indexed.Palette, bits);
        // GIF allows no code size below 2, so a two-colour frame has a table of two entries but is
        // still coded with 2.
        const int minimumCodeSize = std::max(2, bits);
        out.append(char(minimumCodeSize));
        const std::vector<uint8_t> data = LzwEncode(indexed.Indexes, minimumCodeSize);
        // The data go out in blocks of at most 255 bytes, each led by its length: 600 bytes make
        // 255, 255 and 90. The zero after the loop ends them.
        for (size_t offset = 0; offset < data.size(); offset += 255) {
            const size_t length = std::min<size_t>(255, data.size() - offset);
            out.append(char(length));
            out.append(reinterpret_cast<const char *>(data.data() + offset), qsizetype(length));
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

// ----- TIFF with several pages -----

QByteArray EncodeTiffPages(const std::vector<QImage> &pages, float dpiX, float dpiY)
{
    QByteArray out("II*\0", 4);
    // The first directory follows straight after this 8-byte header.
    out.append(Le32Bytes(8));
    for (size_t pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        const QImage &page = pages[pageIndex];
        const bool alpha = page.hasAlphaChannel();
        // Both formats keep their bytes in the order red, green, blue, with straight alpha last,
        // so rows can be written as they are.
        const QImage pixels
            = page.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        const int samples = alpha ? 4 : 3;
        const uint32_t rowBytes = uint32_t(pixels.width() * samples);
        const uint32_t dataBytes = rowBytes * uint32_t(pixels.height());

        struct TEntry
        {
            uint16_t Tag;
            uint16_t Type;
            uint32_t Count;
            uint32_t Value;
        };
        std::vector<TEntry> entries;
        // Has to equal the number of entries pushed below, since the offsets are worked out from
        // it before anything is written.
        const int entryCount = alpha ? 14 : 13;
        // The first page starts at 8. Without alpha its 13 entries end at 8 + 2 + 156 + 4 = 170,
        // so the bits lie at 170, the resolutions at 178 and 186 and the pixels at 194. The
        // writing order below has to match this layout.
        const uint32_t ifdOffset = uint32_t(out.size());
        const uint32_t extraOffset = ifdOffset + 2 + uint32_t(entryCount) * 12 + 4;
        // Extra data after the directory: bits per sample, two resolutions, then the pixels.
        const uint32_t bitsOffset = extraOffset;
        const uint32_t xResOffset = bitsOffset + 8;
        const uint32_t yResOffset = xResOffset + 8;
        const uint32_t pixelOffset = yResOffset + 8;
        // TIFF wants the entries in ascending order of their tags; a new one has to go in at its
        // place and be counted in entryCount.
        entries.push_back({256, 4, 1, uint32_t(pixels.width())});
        entries.push_back({257, 4, 1, uint32_t(pixels.height())});
        // Three or four short values do not fit the entry's four bytes, so it holds their offset
        // instead.
        entries.push_back({258, 3, uint32_t(samples), bitsOffset});
        entries.push_back({259, 3, 1, 1});
        entries.push_back({262, 3, 1, 2});
        entries.push_back({273, 4, 1, pixelOffset});
        entries.push_back({274, 3, 1, 1});
        entries.push_back({277, 3, 1, uint32_t(samples)});
        entries.push_back({278, 4, 1, uint32_t(pixels.height())});
        entries.push_back({279, 4, 1, dataBytes});
        entries.push_back({282, 5, 1, xResOffset});
        entries.push_back({283, 5, 1, yResOffset});
        entries.push_back({296, 3, 1, 2});
        // Marks the fourth sample as straight alpha, in line with the RGBA conversion above.
        if (alpha)
            entries.push_back({338, 3, 1, 2});
        AppendLe16(out, uint16_t(entries.size()));
        for (const TEntry &entry : entries) {
            AppendLe16(out, entry.Tag);
            AppendLe16(out, entry.Type);
            out.append(Le32Bytes(entry.Count));
            // A single short sits in the first two bytes of the value field and the rest is filled
            // up; anything else uses all four.
            if (entry.Type == 3 && entry.Count == 1) {
                AppendLe16(out, uint16_t(entry.Value));
                AppendLe16(out, 0);
            } else {
                out.append(Le32Bytes(entry.Value));
            }
        }
        const bool last = pageIndex + 1 == pages.size();
        // The next directory begins right after this page's pixels, and 0 ends the chain. For a
        // first page of 2 by 2 without alpha that is 194 + 12 = 206.
        out.append(Le32Bytes(last ? 0 : pixelOffset + dataBytes));
        // Writes four values in any case, 8 bytes, because the resolution offsets count on that;
        // without alpha the last is a filler.
        for (int sample = 0; sample < 4; ++sample)
            AppendLe16(out, sample < samples ? 8 : 0);
        // Stored as a fraction over 100, which keeps two decimals: 72.5 dpi becomes 7250 / 100.
        // Anything below 1 is raised to 1.
        out.append(Le32Bytes(uint32_t(std::nearbyint(std::max(1.0f, dpiX) * 100))));
        out.append(Le32Bytes(100));
        out.append(Le32Bytes(uint32_t(std::nearbyint(std::max(1.0f, dpiY) * 100))));
        out.append(Le32Bytes(100));
        // Qt pads its lines to four bytes while the file has none of that, so just rowBytes of
        // each line are written.
        for (int y = 0; y < pixels.height(); ++y)
            out.append(reinterpret_cast<const char *>(pixels.constScanLine(y)),
                       qsizetype(rowBytes));
    }
    return out;
}

} // namespace opv

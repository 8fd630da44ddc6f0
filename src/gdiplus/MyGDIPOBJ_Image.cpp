/*
 * Loads, converts, draws, edits and saves pictures behind a GDI+ style interface built on Qt.
 * TGPImage and TGPBitmap keep their picture in one TGPNativeImage, holding either raster pixels or
 * a metafile; a failed load leaves it null with the reason in lastResult, so methods test it
 * first. Saving runs through PixelsForSave, an encoder and WriteOut, and a multi-frame save stays
 * in Saving until SaveAdd flushes it. Between LockBits and UnlockBits, saving, painting, rotating
 * and single pixel access answer WrongState. TGPCachedBitmap keeps a separate copy of the pixels
 * for repeated drawing.
 */
#include "gdiplus/MyGDIPOBJ_Image.h"

#include "gdiplus/GPJpegEncoder.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_ImageNative.h"
#include "platform/CheckedSaveFile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QIcon>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTransform>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace opv {

TGPNativeImage::TGPNativeImage() = default;
TGPNativeImage::~TGPNativeImage() = default;

// The copy shares the pixel data with its source through QImage's copy-on-write. Lock, Saving and
// Recording are not carried over, so a copy starts unlocked and with no multi-frame save in
// progress.
std::unique_ptr<TGPNativeImage> CloneNative(TGPNativeImage &source)
{
    auto copy = std::make_unique<TGPNativeImage>();
    copy->Kind = source.Kind;
    // Pixels lying in the caller's memory are copied deeply, because the clone may outlive that
    // memory. Other pixels are shared until one side writes to them.
    copy->Pixels = source.ForeignMemory ? source.Pixels.copy() : source.Pixels;
    copy->Format = source.Format;
    copy->RawFormat = source.RawFormat;
    copy->DpiX = source.DpiX;
    copy->DpiY = source.DpiY;
    copy->FileFlags = source.FileFlags;
    copy->Source = source.Source;
    copy->SourceFormat = source.SourceFormat;
    copy->FrameDimension = source.FrameDimension;
    copy->FrameCount = source.FrameCount;
    copy->ActiveFrame = source.ActiveFrame;
    copy->Properties = source.Properties;
    copy->MetafileBytes = source.MetafileBytes;
    copy->Header = source.Header;
    copy->Renderer = source.Renderer;
    copy->RendererTried = source.RendererTried;
    copy->PlayStatus = source.PlayStatus;
    copy->RasterizationLimitDpi = source.RasterizationLimitDpi;
    if (source.Recording) {
        // A copy of a picture being recorded holds what was finished so far, as SVG.
        copy->MetafileBytes = source.Recording->Written ? source.MetafileBytes : QByteArray();
        // These resets must follow the plain assignments above, which have already taken over the
        // source's renderer and play status. With finished bytes the copy starts with Ok and a
        // renderer still to be tried; without any it is marked as tried and reports WrongState.
        copy->Renderer.reset();
        copy->RendererTried = copy->MetafileBytes.isEmpty();
        copy->PlayStatus = copy->MetafileBytes.isEmpty() ? WrongState : Ok;
    }
    return copy;
}

namespace {

// Status is written on failure alone, so callers start it at Ok. A missing file is told apart from
// one that exists but cannot be opened by testing for existence first.
bool ReadWholeFile(const QString &filename, QByteArray &bytes, Status &status)
{
    QFile file(filename);
    if (!file.exists()) {
        status = FileNotFound;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        status = AccessDenied;
        return false;
    }
    // The size is tested before reading, so that an oversized file is refused without its bytes
    // being brought into memory.
    if (file.size() > MaxImageBytes) {
        status = OutOfMemory;
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Damaged or unknown data gives OutOfMemory from a file and InvalidParameter from a stream, as
// the decoders of the platform report it.
std::unique_ptr<TGPNativeImage> LoadFile(const QString &filename, Status &status)
{
    QByteArray bytes;
    if (!ReadWholeFile(filename, bytes, status))
        return nullptr;
    TDecodeResult decoded = DecodeImage(bytes, OutOfMemory);
    status = decoded.Result;
    return std::move(decoded.Image);
}

std::unique_ptr<TGPNativeImage> LoadStream(QIODevice *stream, Status &status)
{
    QByteArray bytes;
    if (!ReadStreamBytes(stream, bytes, status))
        return nullptr;
    TDecodeResult decoded = DecodeImage(bytes, InvalidParameter);
    status = decoded.Result;
    return std::move(decoded.Image);
}

// A bitmap never holds a metafile: its picture is played into pixels.
std::unique_ptr<TGPNativeImage> AsRaster(std::unique_ptr<TGPNativeImage> image, Status &status)
{
    // A null image from a failed load passes through with its status untouched, so the loader's
    // error reaches the constructor. A raster picture passes through as it is.
    if (!image || image->Kind != ImageTypeMetafile)
        return image;
    const QImage pixels = RenderMetafile(*image, status);
    if (status != Ok)
        return nullptr;
    auto raster = std::make_unique<TGPNativeImage>();
    raster->Pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    raster->Format = PixelFormat32bppARGB;
    // The raster still reports the format the picture came from, although its pixels were played
    // from a metafile.
    raster->RawFormat = image->RawFormat;
    raster->DpiX = image->DpiX;
    raster->DpiY = image->DpiY;
    raster->FileFlags = ImageFlagsColorSpaceRGB;
    return raster;
}

// The resolution lives in the native image; the pixels are not touched, so that pixels in the
// caller's memory stay shared.
std::unique_ptr<TGPNativeImage> NewRaster(QImage pixels, PixelFormat format, float dpiX, float dpiY)
{
    auto image = std::make_unique<TGPNativeImage>();
    image->Pixels = std::move(pixels);
    image->Format = format;
    image->DpiX = dpiX;
    image->DpiY = dpiY;
    return image;
}

// Converts dots per metre to dots per inch, rounded to two decimals: 3780 gives 96.012 and so
// 96.01, while 11811 gives 299.9994 and so 300. The rounding hides the error of whole dots per
// metre; zero or a negative value means no resolution and gives 96.
float DpiOf(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? float(std::nearbyint(dotsPerMeter * 0.0254 * 100.0) / 100.0) : 96.0f;
}

// Accepts null, so callers can test for a missing image and for a metafile in one step.
bool IsRaster(const TGPNativeImage *image)
{
    return image && image->Kind == ImageTypeBitmap;
}

// QImage::pixel returns the stored value for premultiplied formats, with colours already scaled by
// alpha. Undoing that here gives callers straight colours: with alpha 0x80 a stored 0x40 becomes
// about 0x80.
QRgb Unpremultiplied(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    switch (image.format()) {
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBA64_Premultiplied:
        return qUnpremultiply(pixel);
    default:
        return pixel;
    }
}

// ----- encoders -----

struct TEncoderEntry
{
    TGUID Clsid;
    TGUID Format;
    const char *Name;
    const char *Description;
    const char *Extensions;
    const char *Mime;
    // The signatures of one codec must all have the same length, and there must be at least one:
    // GetImageEncoders reports the length of the first as the size of each.
    std::vector<std::vector<uint8_t>> Signatures;
};

// Built on the first call and shared afterwards. SaveImage checks class ids against it and
// GetImageEncoders lists it, so an entry added here is both accepted and announced; EncodeSingle
// needs a matching case as well.
const std::vector<TEncoderEntry> &EncoderTable()
{
    static const std::vector<TEncoderEntry> table = {
        {CodecClsidBMP,
         ImageFormatBMP,
         "Built-in BMP Codec",
         "BMP",
         "*.BMP;*.DIB;*.RLE",
         "image/bmp",
         {{0x42, 0x4D}}},
        {CodecClsidJPEG,
         ImageFormatJPEG,
         "Built-in JPEG Codec",
         "JPEG",
         "*.JPG;*.JPEG;*.JPE;*.JFIF",
         "image/jpeg",
         {{0xFF, 0xD8}}},
        {CodecClsidGIF,
         ImageFormatGIF,
         "Built-in GIF Codec",
         "GIF",
         "*.GIF",
         "image/gif",
         {{'G', 'I', 'F', '8', '9', 'a'}, {'G', 'I', 'F', '8', '7', 'a'}}},
        {CodecClsidTIFF,
         ImageFormatTIFF,
         "Built-in TIFF Codec",
         "TIFF",
         "*.TIF;*.TIFF",
         "image/tiff",
         {{0x49, 0x49, 0x2A, 0x00}, {0x4D, 0x4D, 0x00, 0x2A}}},
        {CodecClsidPNG,
         ImageFormatPNG,
         "Built-in PNG Codec",
         "PNG",
         "*.PNG",
         "image/png",
         {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}}},
    };
    return table;
}

struct TEncoderSettings
{
    int32_t Quality = 75;
    bool MultiFrame = false;
    // Set both by the flush value and by the last-frame value; either one ends a multi-frame save
    // in SaveAdd.
    bool Flush = false;
    bool NextFrame = false;
    bool Uncompressed = false;
    // The value -1 matches no case in TransformedForSave, so the picture is saved as it stands.
    int32_t Transform = -1;
};

// Translates the caller's list into settings. A null list keeps the defaults, parameters with an
// unknown GUID are skipped, and a GUID given twice takes its later value. On an error the settings
// may be partly filled, so callers drop them.
Status ReadEncoderParameters(const EncoderParameters *parameters, TEncoderSettings &settings)
{
    if (!parameters)
        return Ok;
    // The announced count is capped by the real length of the vector, so a count that is too large
    // reads nothing past its end.
    const size_t count = std::min<size_t>(parameters->Count, parameters->Parameter.size());
    for (size_t index = 0; index < count; ++index) {
        const EncoderParameter &parameter = parameters->Parameter[index];
        // This applies to unknown parameters too: an entry without a value fails the whole list
        // even where its GUID would be skipped.
        if (parameter.NumberOfValues == 0 || !parameter.Value)
            return InvalidParameter;
        const bool isLong = parameter.Type_ == EncoderParameterValueTypeLong;
        // Just the first value of a parameter is used. Other value types are not read as numbers;
        // they give 0 here, and the branches below refuse them by testing isLong.
        const uint32_t first = isLong ? *static_cast<const uint32_t *>(parameter.Value) : 0;
        if (parameter.Guid == EncoderQuality) {
            if (!isLong || first > 100)
                return InvalidParameter;
            settings.Quality = int32_t(first);
        } else if (parameter.Guid == EncoderSaveFlag) {
            if (!isLong)
                return InvalidParameter;
            // Each of the three flags is assigned, not merged, so a second save flag in the same
            // list replaces the first.
            settings.MultiFrame = first == EncoderValueMultiFrame;
            settings.Flush = first == EncoderValueFlush || first == EncoderValueLastFrame;
            settings.NextFrame = first == EncoderValueFrameDimensionPage
                || first == EncoderValueFrameDimensionTime;
        } else if (parameter.Guid == EncoderCompression) {
            if (!isLong)
                return InvalidParameter;
            settings.Uncompressed = first == EncoderValueCompressionNone;
        } else if (parameter.Guid == EncoderTransformation) {
            // The range test relies on the transform values being consecutive from Rotate90 to
            // FlipVertical.
            if (!isLong || first < EncoderValueTransformRotate90
                || first > EncoderValueTransformFlipVertical)
                return InvalidParameter;
            settings.Transform = int32_t(first);
        }
    }
    return Ok;
}

QImage TransformedForSave(const QImage &image, int32_t transform)
{
    switch (transform) {
    case EncoderValueTransformRotate90:
        return image.transformed(QTransform().rotate(90));
    case EncoderValueTransformRotate180:
        return image.transformed(QTransform().rotate(180));
    case EncoderValueTransformRotate270:
        return image.transformed(QTransform().rotate(270));
    case EncoderValueTransformFlipHorizontal:
        return image.mirrored(true, false);
    case EncoderValueTransformFlipVertical:
        return image.mirrored(false, true);
    default:
        return image;
    }
}

// A second picture over the same pixels, with metadata of its own: setting its resolution
// copies nothing. It is only valid while the original's pixels are neither changed nor freed.
QImage PixelView(const QImage &pixels)
{
    // The constructor takes the pixel address without owning it and carries over just size, stride
    // and format. The rest of the metadata has to be copied by hand below; without its colour
    // table an indexed picture would lose its colours.
    QImage view(pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                pixels.format());
    // Where no view can be made, such as for a null picture, the original is handed back and the
    // caller goes on with a shared picture.
    if (view.isNull())
        return pixels;
    view.setColorTable(pixels.colorTable());
    view.setDotsPerMeterX(pixels.dotsPerMeterX());
    view.setDotsPerMeterY(pixels.dotsPerMeterY());
    view.setOffset(pixels.offset());
    view.setDevicePixelRatio(pixels.devicePixelRatio());
    view.setColorSpace(pixels.colorSpace());
    for (const QString &key : pixels.textKeys())
        view.setText(key, pixels.text(key));
    return view;
}

// The picture to hand to an encoder: the active frame, a played metafile as pixels. A picture
// encoded at once may share the frame's pixels; one kept for a later frame is a copy of its own.
QImage PixelsForSave(TGPNativeImage &image, Status &status, bool EncodedAtOnce = false)
{
    status = Ok;
    QImage pixels;
    if (image.Kind == ImageTypeMetafile) {
        pixels = RenderMetafile(image, status);
        if (status != Ok)
            return {};
        pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    } else {
        pixels = image.Pixels;
        // Formats without alpha go out as RGB32, so that whatever lies in the fourth byte never
        // reaches the encoder as transparency. Premultiplied pixels are turned back to straight
        // alpha in the branch below.
        if (image.Format == PixelFormat24bppRGB || image.Format == PixelFormat32bppRGB)
            pixels = pixels.convertToFormat(QImage::Format_RGB32);
        else if (pixels.format() == QImage::Format_ARGB32_Premultiplied)
            pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    }
    // A resolution beyond what the encoders store (from a damaged file) is left out.
    auto dotsPerMeter = [](double dpi) {
        // Rounds to whole dots per metre: 96 dpi is 3779.53 and becomes 3780, 600 dpi becomes
        // 23622. Results below 1 or above the int range, and NaN, which fails both comparisons,
        // become 0, which stands for no resolution.
        const double dots = std::nearbyint(dpi / 0.0254);
        return dots >= 1 && dots <= std::numeric_limits<int>::max() ? int(dots) : 0;
    };
    const int dotsX = dotsPerMeter(image.DpiX);
    const int dotsY = dotsPerMeter(image.DpiY);
    // True just when a usable value differs from the one already stored, so a picture with the
    // right resolution needs neither a view nor a copy.
    const bool newDots
        = (dotsX && dotsX != pixels.dotsPerMeterX()) || (dotsY && dotsY != pixels.dotsPerMeterY());
    // Setting the resolution of pixels shared with the frame would copy them all (150 MB for a
    // page at 600 dpi).
    if (newDots && EncodedAtOnce && !pixels.isDetached())
        pixels = PixelView(pixels);
    if (dotsX)
        pixels.setDotsPerMeterX(dotsX);
    if (dotsY)
        pixels.setDotsPerMeterY(dotsY);
    return pixels;
}

// Encodes one picture into memory; nothing reaches a file or stream until WriteOut. GIF goes to
// EncodeGif, JPEG to EncodeJpeg when JpegEncoderTakes agrees, and the rest to Qt's image writer
// under the format name chosen here.
Status EncodeSingle(const QImage &pixels,
                    const TGUID &clsid,
                    const TEncoderSettings &settings,
                    QByteArray &encoded)
{
    if (clsid == CodecClsidGIF) {
        encoded = EncodeGif({pixels}, {0}, 0);
        return encoded.isEmpty() ? GenericError : Ok;
    }
    const char *format = clsid == CodecClsidBMP ? "bmp"
        : clsid == CodecClsidJPEG               ? "jpeg"
        : clsid == CodecClsidTIFF               ? "tiff"
        : clsid == CodecClsidPNG                ? "png"
        : clsid == CodecClsidIcon               ? "ico"
                                                : nullptr;
    // A class id that SaveImage accepts but that has no name above ends here with
    // UnknownImageFormat.
    if (!format)
        return UnknownImageFormat;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (clsid == CodecClsidJPEG) {
        writer.setQuality(settings.Quality);
    } else if (clsid == CodecClsidTIFF) {
        // LZW unless told otherwise, as the platform's encoder does.
        writer.setCompression(settings.Uncompressed ? 0 : 1);
    }
    QImage toWrite = pixels;
    // JPEG stores no alpha, so the channel is dropped first. The test for EncodeJpeg must follow
    // this step, since it has to judge the picture that will really be written.
    if (clsid == CodecClsidJPEG && toWrite.hasAlphaChannel())
        toWrite = toWrite.convertToFormat(QImage::Format_RGB32);
    if (clsid == CodecClsidJPEG && JpegEncoderTakes(toWrite))
        return EncodeJpeg(toWrite, settings.Quality, encoded) ? Ok : GenericError;
    if (!writer.write(toWrite))
        return GenericError;
    encoded = buffer.data();
    return Ok;
}

// A stream, when given, takes precedence over the file name. The start position is the one noted
// before the first write of a save.
Status WriteOut(const QByteArray &encoded, const QString &filename, QIODevice *stream, qint64 start)
{
    if (stream) {
        if (!stream->isWritable())
            return InvalidParameter;
        // A multi-frame save writes its whole output again for each added frame, so a seekable
        // stream has to return to where the save began. Sequential streams cannot seek and skip
        // this step.
        if (!stream->isSequential() && stream->pos() != start && !stream->seek(start))
            return Win32Error;
        // A short write counts as a failure, not just a negative result.
        return stream->write(encoded) == encoded.size() ? Ok : Win32Error;
    }
    // An older file is replaced only by the whole picture.
    return SaveFileChecked(filename, encoded) ? Ok : Win32Error;
}

// Encodes all frames collected so far and replaces the earlier output, so the file or stream holds
// a complete picture after each successful call. The cost grows with the number of frames, because
// every call encodes them all again.
Status WriteFrames(TMultiFrameSave &saving)
{
    QByteArray encoded;
    // The other branch can take TIFF for granted, because SaveImage creates a multi-frame save for
    // GIF and TIFF alone.
    if (saving.Clsid == CodecClsidGIF)
        encoded = EncodeGif(saving.Frames, std::vector<int32_t>(saving.Frames.size(), 10), 0);
    else
        encoded = EncodeTiffPages(saving.Frames, saving.DpiX, saving.DpiY);
    if (encoded.isEmpty())
        return GenericError;
    return WriteOut(encoded, saving.FileName, saving.Stream, saving.StreamStart);
}

// Common path of both Save methods; one passes a null stream, the other an empty file name. Lock,
// parameters and encoder are checked before any pixels are prepared, so those refusals leave an
// earlier multi-frame save untouched.
Status SaveImage(TGPNativeImage &image,
                 const QString &filename,
                 QIODevice *stream,
                 const TGUID &clsid,
                 const EncoderParameters *parameters)
{
    if (image.Lock)
        return WrongState;
    TEncoderSettings settings;
    const Status read = ReadEncoderParameters(parameters, settings);
    if (read != Ok)
        return read;
    // The icon encoder is accepted here although it has no entry in the table and so is not listed
    // by GetImageEncoders.
    bool known = clsid == CodecClsidIcon;
    for (const TEncoderEntry &entry : EncoderTable())
        known = known || entry.Clsid == clsid;
    if (!known)
        return UnknownImageFormat;
    // The multi-frame flag has an effect for TIFF and GIF alone; with another encoder the picture
    // is saved as a single one.
    const bool multiFrame
        = settings.MultiFrame && (clsid == CodecClsidTIFF || clsid == CodecClsidGIF);
    Status status = Ok;
    // Frames of a multi-frame save are kept in Saving after this call, so they may not be views
    // over the image's pixels. A single picture is encoded before the call returns and may be one.
    QImage pixels = PixelsForSave(image, status, !multiFrame);
    if (status != Ok)
        return status;
    pixels = TransformedForSave(pixels, settings.Transform);
    const qint64 start = stream ? stream->pos() : 0;
    // A new save ends the earlier multi-frame save of this image, even when encoding or writing
    // fails further down.
    image.Saving.reset();
    if (multiFrame) {
        auto saving = std::make_unique<TMultiFrameSave>();
        saving->Clsid = clsid;
        saving->FileName = filename;
        // The stream is kept as a plain pointer and used again by SaveAdd, so the caller must keep
        // it alive until the save is flushed, replaced by another save or dropped with the image.
        saving->Stream = stream;
        saving->StreamStart = start;
        saving->DpiX = image.DpiX;
        saving->DpiY = image.DpiY;
        saving->Frames.push_back(pixels);
        status = WriteFrames(*saving);
        // The save is kept open just when its first frame was written; after a failure SaveAdd
        // answers WrongState.
        if (status == Ok)
            image.Saving = std::move(saving);
        return status;
    }
    QByteArray encoded;
    status = EncodeSingle(pixels, clsid, settings, encoded);
    if (status != Ok)
        return status;
    return WriteOut(encoded, filename, stream, start);
}

// ----- encoder parameter lists -----

const std::array<uint32_t, 2> QualityRange = {0, 100};
// These arrays have static lifetime because the parameter lists handed to callers point straight
// into them.
const std::array<uint32_t, 5> TransformValues = {
    EncoderValueTransformRotate90, EncoderValueTransformRotate180, EncoderValueTransformRotate270,
    EncoderValueTransformFlipHorizontal, EncoderValueTransformFlipVertical};
const std::array<uint32_t, 5> CompressionValues
    = {EncoderValueCompressionLZW, EncoderValueCompressionCCITT3, EncoderValueCompressionRle,
       EncoderValueCompressionCCITT4, EncoderValueCompressionNone};
const std::array<uint32_t, 5> ColorDepthValues = {1, 4, 8, 24, 32};
const std::array<uint32_t, 1> SaveFlagValues = {EncoderValueMultiFrame};

// Builds the list of parameters for one encoder; an empty list means there is nothing to offer,
// which callers report as NotImplemented.
std::vector<EncoderParameter> ParameterListOf(const TGUID &clsid)
{
    // The count comes from the array, so values and count cannot drift apart. The const_cast just
    // fits the pointer type of EncoderParameter: the arrays are constant and must not be written
    // through it.
    auto entry = [](const TGUID &guid, uint32_t type, const auto &values) {
        return EncoderParameter {guid, uint32_t(values.size()), type,
                                 const_cast<uint32_t *>(values.data())};
    };
    // Quality is one value of a range type, made of two numbers, the lower and upper bound. That
    // is why its count is given by hand as 1 and not taken from the array's size of 2.
    if (clsid == CodecClsidJPEG)
        return {entry(EncoderTransformation, EncoderParameterValueTypeLong, TransformValues),
                EncoderParameter {EncoderQuality, 1, EncoderParameterValueTypeLongRange,
                                  const_cast<uint32_t *>(QualityRange.data())}};
    if (clsid == CodecClsidTIFF)
        return {entry(EncoderCompression, EncoderParameterValueTypeLong, CompressionValues),
                entry(EncoderColorDepth, EncoderParameterValueTypeLong, ColorDepthValues),
                entry(EncoderSaveFlag, EncoderParameterValueTypeLong, SaveFlagValues)};
    if (clsid == CodecClsidGIF)
        return {entry(EncoderSaveFlag, EncoderParameterValueTypeLong, SaveFlagValues)};
    return {};
}

// Adds the value bytes to the structures, with 8 bytes for a range and 4 for a plain number. For
// JPEG that is 5 * 4 for the transforms plus 1 * 8 for the quality range, so 28 bytes on top of
// the structures.
uint32_t ParameterListBytes(const std::vector<EncoderParameter> &list)
{
    uint32_t bytes = uint32_t(sizeof(EncoderParameters) + list.size() * sizeof(EncoderParameter));
    for (const EncoderParameter &parameter : list)
        bytes += parameter.NumberOfValues
            * (parameter.Type_ == EncoderParameterValueTypeLongRange ? 8u : 4u);
    return bytes;
}

// ----- palettes -----

uint32_t PaletteFlagsOf(const QList<QRgb> &table)
{
    uint32_t flags = 0;
    // An empty table is not called gray; otherwise a single coloured entry is enough to clear the
    // mark.
    bool gray = !table.isEmpty();
    for (QRgb color : table) {
        if (qAlpha(color) != 255)
            flags |= PaletteFlagsHasAlpha;
        if (qRed(color) != qGreen(color) || qGreen(color) != qBlue(color))
            gray = false;
    }
    if (gray)
        flags |= PaletteFlagsGrayScale;
    const std::vector<ARGB> halftone = DefaultPalette(PixelFormat8bppIndexed);
    // The halftone flag needs the same colours in the same order as the default 8-bit palette.
    // Comparing the sizes first keeps std::equal inside both ranges.
    if (table.size() == qsizetype(halftone.size())
        && std::equal(table.begin(), table.end(), halftone.begin()))
        flags |= PaletteFlagsHalftone;
    return flags;
}

} // namespace

// ----- TGPImage -----

TGPImage::TGPImage() = default;

// Takes ownership of the native image, which may be null; the status then tells callers why.
TGPImage::TGPImage(std::unique_ptr<TGPNativeImage> image, Status status)
    : nativeImage(std::move(image))
{
    lastResult = status;
}

TGPImage::TGPImage(const QString &filename, bool useEmbeddedColorManagement)
{
    Status status = Ok;
    nativeImage = LoadFile(filename, status);
    lastResult = status;
}

TGPImage::TGPImage(QIODevice *stream, bool useEmbeddedColorManagement)
{
    Status status = Ok;
    nativeImage = LoadStream(stream, status);
    lastResult = status;
}

TGPImage::~TGPImage() = default;

std::unique_ptr<TGPImage> TGPImage::FromFile(const QString &filename,
                                             bool useEmbeddedColorManagement)
{
    return std::make_unique<TGPImage>(filename, useEmbeddedColorManagement);
}

std::unique_ptr<TGPImage> TGPImage::FromStream(QIODevice *stream, bool useEmbeddedColorManagement)
{
    return std::make_unique<TGPImage>(stream, useEmbeddedColorManagement);
}

// The last status goes along with the picture, so a copy of a failed image is failed in the same
// way.
std::unique_ptr<TGPImage> TGPImage::Clone()
{
    return std::unique_ptr<TGPImage>(
        new TGPImage(nativeImage ? CloneNative(*nativeImage) : nullptr, lastResult));
}

Status TGPImage::Save(const QString &filename,
                      const TGUID &clsidEncoder,
                      const EncoderParameters *encoderParams)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    return SetStatus(SaveImage(*nativeImage, filename, nullptr, clsidEncoder, encoderParams));
}

Status
TGPImage::Save(QIODevice *stream, const TGUID &clsidEncoder, const EncoderParameters *encoderParams)
{
    if (!nativeImage || !stream)
        return SetStatus(InvalidParameter);
    return SetStatus(SaveImage(*nativeImage, QString(), stream, clsidEncoder, encoderParams));
}

// Adds the currently active frame of this image to the save begun by Save with the multi-frame
// flag. The caller selects the next frame first, then calls this with a next-frame flag, and ends
// with a flush.
Status TGPImage::SaveAdd(const EncoderParameters *encoderParams)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    TEncoderSettings settings;
    const Status read = ReadEncoderParameters(encoderParams, settings);
    if (read != Ok)
        return SetStatus(read);
    if (!nativeImage->Saving)
        return SetStatus(WrongState);
    // Flushing writes nothing, because WriteFrames has already put out the complete picture after
    // the last frame; it just frees the collected frames.
    if (settings.Flush) {
        nativeImage->Saving.reset();
        return Ok;
    }
    if (!settings.NextFrame)
        return SetStatus(InvalidParameter);
    Status status = Ok;
    // The default for EncodedAtOnce is kept on purpose: the frame stays in the list while the
    // image moves on to another one.
    const QImage pixels = PixelsForSave(*nativeImage, status);
    if (status != Ok)
        return SetStatus(status);
    nativeImage->Saving->Frames.push_back(pixels);
    return SetStatus(WriteFrames(*nativeImage->Saving));
}

// Adds the active frame of another image. The open save belongs to this image, and so do its
// encoder, target and resolution; from the new image just the pixels are taken.
Status TGPImage::SaveAdd(TGPImage *newImage, const EncoderParameters *encoderParams)
{
    if (!newImage)
        return SetStatus(InvalidParameter);
    if (!nativeImage || !newImage->nativeImage)
        return SetStatus(InvalidParameter);
    TEncoderSettings settings;
    const Status read = ReadEncoderParameters(encoderParams, settings);
    if (read != Ok)
        return SetStatus(read);
    if (!nativeImage->Saving)
        return SetStatus(WrongState);
    Status status = Ok;
    const QImage pixels = PixelsForSave(*newImage->nativeImage, status);
    if (status != Ok)
        return SetStatus(status);
    nativeImage->Saving->Frames.push_back(pixels);
    return SetStatus(WriteFrames(*nativeImage->Saving));
}

ImageType TGPImage::GetType()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return ImageTypeUnknown;
    }
    return nativeImage->Kind;
}

Status TGPImage::GetPhysicalDimension(TGPSizeF &size)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    const QSizeF physical = PhysicalSize();
    size = TGPSizeF {float(physical.width()), float(physical.height())};
    return Ok;
}

Status TGPImage::GetBounds(TGPRectF &srcRect, Unit_ &srcUnit)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    // A raster starts at 0,0, while a metafile may have an origin elsewhere; Paint subtracts that
    // origin again when it draws from rendered pixels.
    if (IsRaster(nativeImage.get())) {
        srcRect = TGPRectF {0, 0, float(nativeImage->Pixels.width()),
                            float(nativeImage->Pixels.height())};
    } else {
        const TMetafileHeader &header = nativeImage->Header;
        srcRect = TGPRectF {float(header.X), float(header.Y), float(header.Width),
                            float(header.Height)};
    }
    srcUnit = UnitPixel;
    return Ok;
}

Status TGPImage::GetBounds(IRectF &srcRect, Unit_ &srcUnit)
{
    // Cleared first, so that the caller sees an empty rectangle and not an old one when the call
    // fails.
    srcRect.reset();
    TGPRectF bounds;
    const Status status = GetBounds(bounds, srcUnit);
    if (status == Ok)
        srcRect = TRectF::Create(bounds);
    return status;
}

uint32_t TGPImage::GetWidth()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    // A metafile header may hold a negative width; it is reported as 0, since the cast would
    // otherwise turn it into a huge unsigned number.
    return IsRaster(nativeImage.get()) ? uint32_t(nativeImage->Pixels.width())
                                       : uint32_t(std::max(0, nativeImage->Header.Width));
}

uint32_t TGPImage::GetHeight()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return IsRaster(nativeImage.get()) ? uint32_t(nativeImage->Pixels.height())
                                       : uint32_t(std::max(0, nativeImage->Header.Height));
}

float TGPImage::GetHorizontalResolution()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return HorizontalResolution();
}

float TGPImage::GetVerticalResolution()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return VerticalResolution();
}

// Combines the flags found at loading with those that follow from the current format and palette,
// so a palette changed by SetPalette shows up here. An indexed picture counts as having alpha once
// a single palette entry is not opaque.
uint32_t TGPImage::GetFlags()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    uint32_t flags = nativeImage->FileFlags;
    if (nativeImage->Kind == ImageTypeMetafile) {
        flags |= ImageFlagsScalable;
    } else if (IsAlphaPixelFormat(nativeImage->Format)) {
        flags |= ImageFlagsHasAlpha;
    } else if (IsIndexedPixelFormat(nativeImage->Format)
               && (PaletteFlagsOf(nativeImage->Pixels.colorTable()) & PaletteFlagsHasAlpha)) {
        flags |= ImageFlagsHasAlpha;
    }
    return flags;
}

Status TGPImage::GetRawFormat(TGUID &format)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    format = nativeImage->RawFormat;
    return Ok;
}

PixelFormat TGPImage::GetPixelFormat()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return PixelFormatUndefined;
    }
    return nativeImage->Kind == ImageTypeMetafile ? PixelFormat32bppRGB : nativeImage->Format;
}

// The size is a header of 8 bytes and 4 bytes for each colour: 256 colours give 1032. Pictures
// without a palette give 8, so GetPalette succeeds for them with an empty table.
int32_t TGPImage::GetPaletteSize()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    const qsizetype entries
        = IsRaster(nativeImage.get()) && IsIndexedPixelFormat(nativeImage->Format)
        ? nativeImage->Pixels.colorCount()
        : 0;
    return int32_t(8 + 4 * entries);
}

Status TGPImage::GetPalette(ColorPalette *palette, int32_t size)
{
    if (!nativeImage || !palette)
        return SetStatus(InvalidParameter);
    const int32_t needed = GetPaletteSize();
    if (size < needed)
        return SetStatus(InvalidParameter);
    const QList<QRgb> table
        = IsRaster(nativeImage.get()) && IsIndexedPixelFormat(nativeImage->Format)
        ? nativeImage->Pixels.colorTable()
        : QList<QRgb>();
    palette->Flags = PaletteFlagsOf(table);
    palette->Entries.assign(table.begin(), table.end());
    return Ok;
}

Status TGPImage::SetPalette(const ColorPalette *palette)
{
    if (!nativeImage || !palette || palette->Entries.empty())
        return SetStatus(InvalidParameter);
    if (!IsRaster(nativeImage.get()))
        return SetStatus(NotImplemented);
    // Setting a palette on a picture without indexes is accepted and changes nothing.
    if (!IsIndexedPixelFormat(nativeImage->Format))
        return Ok;
    // Entries beyond what an index can reach are cut off: 4 bits allow 16 colours, 8 bits 256.
    const size_t capacity = size_t(1) << GetPixelFormatSize(nativeImage->Format);
    QList<QRgb> table(palette->Entries.begin(),
                      palette->Entries.begin()
                          + qsizetype(std::min(capacity, palette->Entries.size())));
    // Every index in use must still name a colour.
    while (table.size() < nativeImage->Pixels.colorCount())
        table.push_back(0xFF000000u);
    nativeImage->Pixels.setColorTable(table);
    return Ok;
}

std::unique_ptr<TGPImage> TGPImage::GetThumbnailImage(uint32_t thumbWidth,
                                                      uint32_t thumbHeight,
                                                      GetThumbnailImageAbort callback,
                                                      void *callbackData)
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    // The callback is asked once, before the work starts; a true result cancels the thumbnail.
    if (callback && callback(callbackData)) {
        SetStatus(Aborted);
        return nullptr;
    }
    const QImage source = ToQImage();
    if (source.isNull()) {
        SetStatus(nativeImage->PlayStatus != Ok ? nativeImage->PlayStatus : OutOfMemory);
        return nullptr;
    }
    // The sizes are limited while still unsigned; a value above the int range would otherwise turn
    // negative in the cast.
    int width = int(std::min<uint32_t>(thumbWidth, 65535));
    int height = int(std::min<uint32_t>(thumbHeight, 65535));
    if (width == 0 && height == 0) {
        width = 120;
        height = 120;
    } else if (width == 0) {
        // A missing side follows from the picture's proportions: for a 400 x 300 source a height
        // of 60 gives a width of 80, and a width of 100 gives a height of 75. At least 1 pixel is
        // kept for very narrow pictures. With both sides missing the thumbnail is 120 x 120,
        // whatever the proportions.
        width = std::max(1, int(std::nearbyint(double(height) * source.width() / source.height())));
    } else if (height == 0) {
        height = std::max(1, int(std::nearbyint(double(width) * source.height() / source.width())));
    }
    const QImage scaled
        = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto thumbnail = NewRaster(scaled, PixelFormat32bppPARGB, nativeImage->DpiX, nativeImage->DpiY);
    return std::unique_ptr<TGPImage>(new TGPBitmap(std::move(thumbnail), lastResult));
}

uint32_t TGPImage::GetFrameDimensionsCount()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return 1;
}

// Matches GetFrameDimensionsCount, which reports one dimension for any valid image; another count
// is refused, not cut down.
Status TGPImage::GetFrameDimensionsList(TGUID *dimensionIDs, uint32_t count)
{
    if (!nativeImage || !dimensionIDs || count != 1)
        return SetStatus(InvalidParameter);
    dimensionIDs[0] = nativeImage->FrameDimension;
    return Ok;
}

uint32_t TGPImage::GetFrameCount(const TGUID &dimensionID)
{
    if (!nativeImage || dimensionID != nativeImage->FrameDimension) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeImage->FrameCount;
}

uint32_t TGPImage::FramesDecoded() const
{
    return nativeImage ? nativeImage->FramesDecoded : 0;
}

Status TGPImage::SelectActiveFrame(const TGUID &dimensionID, uint32_t frameIndex)
{
    if (!nativeImage || dimensionID != nativeImage->FrameDimension
        || frameIndex >= nativeImage->FrameCount)
        return SetStatus(InvalidParameter);
    if (nativeImage->Lock)
        return SetStatus(WrongState);
    // Metafiles and pictures without kept source data have nothing to decode again, so a valid
    // index is simply accepted.
    if (nativeImage->Kind != ImageTypeBitmap || nativeImage->Source.isEmpty())
        return Ok;
    return SetStatus(DecodeFrame(*nativeImage, frameIndex));
}

Status TGPImage::RotateFlip(RotateFlipType rotateFlipType)
{
    if (!nativeImage || rotateFlipType < RotateNoneFlipNone || rotateFlipType > Rotate270FlipX)
        return SetStatus(InvalidParameter);
    if (!IsRaster(nativeImage.get()))
        return SetStatus(NotImplemented);
    if (nativeImage->Lock)
        return SetStatus(WrongState);
    // The low two bits give the quarter turns and the third bit a horizontal mirror applied after
    // them. The value 5 is one turn of 90 degrees, then the mirror; 6 is a half turn and a mirror,
    // which equals a vertical flip.
    const int quarterTurns = int(rotateFlipType) & 3;
    const bool flipX = (int(rotateFlipType) & 4) != 0;
    QImage pixels = nativeImage->Pixels;
    const QImage::Format format = pixels.format();
    if (quarterTurns != 0)
        pixels = pixels.transformed(QTransform().rotate(90.0 * quarterTurns));
    if (flipX)
        pixels = pixels.mirrored(true, false);
    // Qt may return a rotated picture in another pixel format. It is brought back, so that the
    // stored pixels keep matching the Format that the other methods go by.
    if (pixels.format() != format)
        pixels = ToStorage(pixels, nativeImage->Format);
    // After a quarter turn the old columns are rows, so the two resolutions change places as well;
    // a half turn leaves them alone.
    if (quarterTurns % 2 == 1)
        std::swap(nativeImage->DpiX, nativeImage->DpiY);
    nativeImage->Pixels = pixels;
    nativeImage->ForeignMemory = false;
    return Ok;
}

namespace {

// The pointer leads into the image's property list and is valid until that list is changed. Null
// means the id is absent.
const TImageProperty *FindProperty(const TGPNativeImage &image, PROPID id)
{
    for (const TImageProperty &property : image.Properties)
        if (property.Id == id)
            return &property;
    return nullptr;
}

// Copies the value to a place provided by the caller, which must have room for all its bytes, and
// points the item at it.
void FillPropertyItem(const TImageProperty &property, PropertyItem &item, uint8_t *valueBytes)
{
    item.id = property.Id;
    item.length = uint32_t(property.Value.size());
    item.type = property.Type;
    item.value = valueBytes;
    std::memcpy(valueBytes, property.Value.constData(), size_t(property.Value.size()));
}

} // namespace

uint32_t TGPImage::GetPropertyCount()
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return uint32_t(nativeImage->Properties.size());
}

Status TGPImage::GetPropertyIdList(uint32_t numOfProperty, PROPID *list)
{
    // The count must match exactly, so callers ask GetPropertyCount first.
    if (!nativeImage || !list || numOfProperty != nativeImage->Properties.size())
        return SetStatus(InvalidParameter);
    for (size_t index = 0; index < nativeImage->Properties.size(); ++index)
        list[index] = nativeImage->Properties[index].Id;
    return Ok;
}

uint32_t TGPImage::GetPropertyItemSize(PROPID propId)
{
    if (!nativeImage) {
        SetStatus(InvalidParameter);
        return 0;
    }
    const TImageProperty *property = FindProperty(*nativeImage, propId);
    if (!property) {
        SetStatus(PropertyNotFound);
        return 0;
    }
    return uint32_t(sizeof(PropertyItem) + size_t(property->Value.size()));
}

Status TGPImage::GetPropertyItem(PROPID propId, uint32_t propSize, PropertyItem *buffer)
{
    if (!nativeImage || !buffer)
        return SetStatus(InvalidParameter);
    const TImageProperty *property = FindProperty(*nativeImage, propId);
    if (!property)
        return SetStatus(PropertyNotFound);
    if (propSize < sizeof(PropertyItem) + size_t(property->Value.size()))
        return SetStatus(InvalidParameter);
    // The value is placed directly behind the item in the same buffer, which is why the required
    // size is the structure plus the value. The item's pointer leads into that buffer, so it is
    // valid just as long as the buffer stays where it is.
    FillPropertyItem(*property, *buffer, reinterpret_cast<uint8_t *>(buffer + 1));
    return Ok;
}

Status TGPImage::GetPropertySize(uint32_t &totalBufferSize, uint32_t &numProperties)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    numProperties = uint32_t(nativeImage->Properties.size());
    size_t total = numProperties * sizeof(PropertyItem);
    for (const TImageProperty &property : nativeImage->Properties)
        total += size_t(property.Value.size());
    totalBufferSize = uint32_t(total);
    return Ok;
}

Status TGPImage::GetAllPropertyItems(uint32_t totalBufferSize,
                                     uint32_t numProperties,
                                     PropertyItem *allItems)
{
    if (!nativeImage || !allItems)
        return SetStatus(InvalidParameter);
    uint32_t expectedSize = 0;
    uint32_t expectedCount = 0;
    GetPropertySize(expectedSize, expectedCount);
    if (numProperties != expectedCount || totalBufferSize < expectedSize)
        return SetStatus(InvalidParameter);
    // All items come first and the values follow them without gaps. With two properties of 4 and
    // 10 bytes the values start behind the second item, at offsets 0 and 4, and the total is two
    // items plus 14 bytes.
    uint8_t *values = reinterpret_cast<uint8_t *>(allItems + numProperties);
    for (size_t index = 0; index < nativeImage->Properties.size(); ++index) {
        FillPropertyItem(nativeImage->Properties[index], allItems[index], values);
        values += nativeImage->Properties[index].Value.size();
    }
    return Ok;
}

Status TGPImage::RemovePropertyItem(PROPID propId)
{
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    auto &properties = nativeImage->Properties;
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [propId](const TImageProperty &p) { return p.Id == propId; });
    if (found == properties.end())
        return SetStatus(PropertyNotFound);
    properties.erase(found);
    return Ok;
}

Status TGPImage::SetPropertyItem(const PropertyItem &item)
{
    if (!nativeImage || (item.length > 0 && !item.value))
        return SetStatus(InvalidParameter);
    if (!IsRaster(nativeImage.get()))
        return SetStatus(PropertyNotSupported);
    // QByteArray copies the bytes, so the caller may free its value after the call. A length of 0
    // with a null value is allowed and stores an empty value.
    TImageProperty property {
        item.id, item.type,
        QByteArray(static_cast<const char *>(item.value), qsizetype(item.length))};
    // An id occurs once per image when set here: an existing property is replaced in its place,
    // with its type, and just a new id is added at the end.
    for (TImageProperty &existing : nativeImage->Properties) {
        if (existing.Id == item.id) {
            existing = property;
            return Ok;
        }
    }
    nativeImage->Properties.push_back(property);
    return Ok;
}

uint32_t TGPImage::GetEncoderParameterListSize(const TGUID &clsidEncoder)
{
    const std::vector<EncoderParameter> list = ParameterListOf(clsidEncoder);
    if (list.empty()) {
        SetStatus(NotImplemented);
        return 0;
    }
    return ParameterListBytes(list);
}

Status TGPImage::GetEncoderParameterList(const TGUID &clsidEncoder,
                                         uint32_t size,
                                         EncoderParameters *buffer)
{
    if (!buffer)
        return SetStatus(InvalidParameter);
    const std::vector<EncoderParameter> list = ParameterListOf(clsidEncoder);
    if (list.empty())
        return SetStatus(NotImplemented);
    if (size < ParameterListBytes(list))
        return SetStatus(InvalidParameter);
    buffer->Count = uint32_t(list.size());
    // The copied entries still point to the shared constant value arrays, so the caller must
    // neither free nor change what they point to.
    buffer->Parameter = list;
    return Ok;
}

Status TGPImage::Paint(QPainter &painter,
                       const QRectF &destination,
                       const QRectF &sourcePixels,
                       const TGPImageAttributes *attributes,
                       InterpolationMode mode) const
{
    if (!nativeImage)
        return InvalidParameter;
    // During a lock the current contents may still be in the lock's buffer, and they reach the
    // picture at UnlockBits, so drawing is refused until then.
    if (nativeImage->Lock)
        return WrongState;
    if (destination.width() == 0 || destination.height() == 0 || sourcePixels.width() == 0
        || sourcePixels.height() == 0)
        return Ok;

    // A negative size on one side means a mirrored picture; negative on both sides cancels out.
    // The signs must be read before normalized() removes them.
    const bool flipX = (destination.width() < 0) != (sourcePixels.width() < 0);
    const bool flipY = (destination.height() < 0) != (sourcePixels.height() < 0);
    const QRectF target = destination.normalized();
    const QRectF source = sourcePixels.normalized();
    painter.save();
    if (flipX || flipY) {
        const QPointF centre = target.center();
        // Mirrors about the centre of the target, so the picture stays in its place: for a target
        // from 10 to 30 the centre is 20, and the left edge 10 maps to 30.
        painter.translate(centre);
        painter.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        painter.translate(-centre);
    }
    const bool smooth = mode != InterpolationModeNearestNeighbor;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);

    Status status = Ok;
    const bool adjusts = attributes && attributes->Adjusts(ColorAdjustTypeBitmap);
    // A metafile without colour changes is played straight into the painter, without a detour
    // through pixels. Colour adjustment works on pixels, so with it the metafile is rendered
    // first.
    if (nativeImage->Kind == ImageTypeMetafile && !adjusts) {
        status = PlayMetafile(*nativeImage, painter, target, source);
    } else {
        QImage pixels;
        QRectF part = source;
        if (nativeImage->Kind == ImageTypeMetafile) {
            // The rendering may have another size than the header states, and scale reports the
            // ratio. The source is therefore moved to the header's origin first and scaled after:
            // with an origin of 100 and a scale of 0.5, a source x of 150 becomes 25.
            double scale = 1.0;
            pixels = RenderMetafile(*nativeImage, status, &scale);
            part.translate(-nativeImage->Header.X, -nativeImage->Header.Y);
            part = QRectF(part.x() * scale, part.y() * scale, part.width() * scale,
                          part.height() * scale);
        } else if (!adjusts && nativeImage->Format == PixelFormat24bppRGB
                   && nativeImage->Pixels.format() == QImage::Format_RGB32) {
            // 24-bit pixels are kept opaque (their alpha byte is always set), which is all Qt
            // asks of RGB32 to draw it as it is: no premultiplied copy of a photo per drawing.
            pixels = nativeImage->Pixels;
        } else {
            pixels = DrawablePixels(*nativeImage);
        }
        if (status == Ok && !pixels.isNull()) {
            if (adjusts) {
                // Adjust only the part that is drawn, with a pixel of margin for the filter.
                const QRect needed
                    = part.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(pixels.rect());
                if (needed == pixels.rect()) {
                    // The whole picture is drawn: handing it over lets the pass work in place
                    // when these pixels are a converted copy of our own.
                    pixels = attributes->Apply(std::move(pixels), ColorAdjustTypeBitmap);
                } else if (!needed.isEmpty()) {
                    pixels = attributes->Apply(pixels.copy(needed), ColorAdjustTypeBitmap);
                    // The cut-out starts at its own 0,0, so the source part has to move by the
                    // same offset: with a cut at x 9, a part at 10.5 moves to 1.5.
                    part.translate(-needed.x(), -needed.y());
                }
            }
            painter.drawImage(target, pixels, part);
        }
    }
    // Reached after failures as well, so the mirror and the render hint set above never leak into
    // the caller's painter.
    painter.restore();
    return status;
}

// A failed rendering shows just as the returned picture, because the status is dropped here;
// GetThumbnailImage looks at PlayStatus to find the reason.
QImage TGPImage::ToQImage() const
{
    if (!nativeImage)
        return {};
    if (nativeImage->Kind == ImageTypeMetafile) {
        Status status = Ok;
        return RenderMetafile(*nativeImage, status);
    }
    return DrawablePixels(*nativeImage);
}

// The device belongs to this image, so a painter on it must end before the image goes away. Null
// means that the picture cannot be drawn on in its present state.
QPaintDevice *TGPImage::PaintTarget()
{
    if (!nativeImage)
        return nullptr;
    if (nativeImage->Kind == ImageTypeMetafile) {
        TMetafileRecording *recording = nativeImage->Recording.get();
        // A recording takes one painting session. Once the output holds data and no painter is
        // active on the generator, that session is over and no further painter gets the device.
        if (!recording || recording->Written
            || (!recording->Output->data().isEmpty() && !recording->Generator->paintingActive()))
            return nullptr;
        return recording->Generator.get();
    }
    // QPainter cannot draw on QImage's 8-bit indexed format, so indexed pictures offer no device;
    // a locked picture has to be unlocked first.
    if (nativeImage->Lock || IsIndexedPixelFormat(nativeImage->Format)
        || nativeImage->Format == PixelFormat16bppGrayScale || nativeImage->Pixels.isNull())
        return nullptr;
    return &nativeImage->Pixels;
}

QSizeF TGPImage::PhysicalSize() const
{
    if (!nativeImage)
        return {};
    if (nativeImage->Kind == ImageTypeMetafile) {
        const TMetafileHeader &header = nativeImage->Header;
        // A metafile size is given in hundredths of a millimetre, 2540 to the inch, with 96 dpi
        // assumed when the header has no resolution: a width of 192 at 96 dpi gives 5080. Raster
        // pictures below report plain pixels instead.
        const double dpiX = header.DpiX > 0 ? header.DpiX : 96.0;
        const double dpiY = header.DpiY > 0 ? header.DpiY : 96.0;
        return QSizeF(header.Width * 2540.0 / dpiX, header.Height * 2540.0 / dpiY);
    }
    return QSizeF(nativeImage->Pixels.width(), nativeImage->Pixels.height());
}

float TGPImage::HorizontalResolution() const
{
    return nativeImage ? nativeImage->DpiX : 0.0f;
}

float TGPImage::VerticalResolution() const
{
    return nativeImage ? nativeImage->DpiY : 0.0f;
}

// ----- TGPBitmap -----

TGPBitmap::TGPBitmap(std::unique_ptr<TGPNativeImage> image, Status status)
    : TGPImage(std::move(image), status)
{
}

TGPBitmap::TGPBitmap(const QString &filename, bool useEmbeddedColorManagement)
{
    Status status = Ok;
    // AsRaster comes after loading and shares its status, so either a loading or a playing error
    // ends up in lastResult.
    nativeImage = AsRaster(LoadFile(filename, status), status);
    lastResult = status;
}

TGPBitmap::TGPBitmap(QIODevice *stream, bool useEmbeddedColorManagement)
{
    Status status = Ok;
    nativeImage = AsRaster(LoadStream(stream, status), status);
    lastResult = status;
}

TGPBitmap::TGPBitmap(
    int32_t width, int32_t height, int32_t stride, PixelFormat format, uint8_t *scan0)
{
    if (width <= 0 || height <= 0 || !IsKnownPixelFormat(format)) {
        lastResult = InvalidParameter;
        return;
    }
    // Bits are rounded up to whole bytes: 10 pixels of 1 bit need 2 bytes, 3 pixels of 24 bits
    // need 9. The 64-bit arithmetic keeps a large width from overflowing before the limit is
    // tested.
    const int64_t rowBytes = (int64_t(width) * GetPixelFormatSize(format) + 7) / 8;
    if (rowBytes * height > MaxImageBytes) {
        lastResult = OutOfMemory;
        return;
    }
    if (!scan0) {
        // Without memory from the caller there are no rows for a stride to describe, so just 0 is
        // accepted.
        if (stride != 0) {
            lastResult = InvalidParameter;
            return;
        }
        QImage pixels = ZeroedPixels(width, height, format);
        if (pixels.isNull()) {
            lastResult = OutOfMemory;
            return;
        }
        nativeImage = NewRaster(std::move(pixels), format, 96, 96);
        lastResult = Ok;
        return;
    }
    // A stride must be a multiple of 4 and cover a full row; for the 9 bytes of 3 pixels at 24
    // bits it is at least 12. The magnitude is compared because a negative stride is allowed.
    if (stride % 4 != 0 || std::abs(int64_t(stride)) < rowBytes) {
        lastResult = InvalidParameter;
        return;
    }
    bool shared = false;
    QImage pixels = ImageOverMemory(width, height, stride, format, scan0, shared);
    if (pixels.isNull()) {
        lastResult = OutOfMemory;
        return;
    }
    nativeImage = NewRaster(std::move(pixels), format, 96, 96);
    // Remembers whether the picture still uses the caller's memory, which must then outlive it.
    // CloneNative relies on this mark to decide on a deep copy.
    nativeImage->ForeignMemory = shared;
    lastResult = Ok;
}

TGPBitmap::TGPBitmap(int32_t width, int32_t height, PixelFormat format)
    : TGPBitmap(width, height, 0, format, nullptr)
{
}

TGPBitmap::TGPBitmap(int32_t width, int32_t height, TGPGraphics *target)
    : TGPBitmap(width, height, 0, PixelFormat32bppPARGB, nullptr)
{
    if (!target) {
        // The delegated constructor has already made a picture by now, so it is dropped again to
        // leave the object without an image.
        nativeImage.reset();
        lastResult = InvalidParameter;
        return;
    }
    if (nativeImage) {
        const float dpiX = target->GetDpiX();
        const float dpiY = target->GetDpiY();
        // The target's resolution is taken as a pair or not at all; otherwise the 96 dpi set by
        // the delegated constructor remain.
        if (dpiX > 0 && dpiY > 0) {
            nativeImage->DpiX = dpiX;
            nativeImage->DpiY = dpiY;
        }
    }
}

TGPBitmap::TGPBitmap(const QImage &bitmap)
{
    if (bitmap.isNull()) {
        lastResult = InvalidParameter;
        return;
    }
    // A platform bitmap of 32 bits comes in without its alpha channel, as the platform's
    // conversion from a bitmap handle does.
    PixelFormat format;
    switch (bitmap.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        format = PixelFormat1bppIndexed;
        break;
    case QImage::Format_Indexed8:
        // Qt has one 8-bit indexed format, so the colour count decides: up to 16 colours become 4
        // bits per pixel, more become 8.
        format = bitmap.colorCount() <= 16 ? PixelFormat4bppIndexed : PixelFormat8bppIndexed;
        break;
    case QImage::Format_RGB16:
        format = PixelFormat16bppRGB565;
        break;
    case QImage::Format_RGB555:
        format = PixelFormat16bppRGB555;
        break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        format = PixelFormat24bppRGB;
        break;
    default:
        format = PixelFormat32bppRGB;
        break;
    }
    const QImage storage = ToStorage(bitmap, format);
    if (storage.isNull()) {
        lastResult = OutOfMemory;
        return;
    }
    nativeImage
        = NewRaster(storage, format, DpiOf(bitmap.dotsPerMeterX()), DpiOf(bitmap.dotsPerMeterY()));
    lastResult = Ok;
}

TGPBitmap::TGPBitmap(const QIcon &hicon)
{
    QSize largest;
    // The largest size by area wins, computed in 64 bits. An icon that lists no sizes leaves
    // largest empty and ends in InvalidParameter.
    for (const QSize &size : hicon.availableSizes())
        if (int64_t(size.width()) * size.height() > int64_t(largest.width()) * largest.height())
            largest = size;
    const QImage pixels = largest.isEmpty()
        ? QImage()
        : hicon.pixmap(largest).toImage().convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull()) {
        lastResult = InvalidParameter;
        return;
    }
    nativeImage = NewRaster(pixels, PixelFormat32bppARGB, 96, 96);
    lastResult = Ok;
}

TGPBitmap::TGPBitmap(TGPBitmap *bitmap)
    : TGPBitmap(bitmap, bitmap ? bitmap->GetPixelFormat() : PixelFormatUndefined)
{
}

TGPBitmap::TGPBitmap(TGPBitmap *bitmap, PixelFormat format)
{
    if (!bitmap) {
        lastResult = InvalidParameter;
        return;
    }
    const int32_t width = int32_t(bitmap->GetWidth());
    const int32_t height = int32_t(bitmap->GetHeight());
    std::unique_ptr<TGPBitmap> copy = bitmap->Clone(0, 0, width, height, format);
    if (copy)
        nativeImage = std::move(copy->nativeImage);
    lastResult = Ok;
}

TGPBitmap::TGPBitmap(const void *gdiBitmapInfo, const void *gdiBitmapData)
{
    // Set in advance, so that each early return below for unusable data already carries the right
    // status.
    lastResult = InvalidParameter;
    if (!gdiBitmapInfo || !gdiBitmapData)
        return;
    const auto *info = static_cast<const uint8_t *>(gdiBitmapInfo);
    const uint32_t headerSize = qFromLittleEndian<uint32_t>(info);
    const int32_t width = qFromLittleEndian<int32_t>(info + 4);
    const int32_t height = qFromLittleEndian<int32_t>(info + 8);
    const uint16_t bitCount = qFromLittleEndian<uint16_t>(info + 14);
    const uint32_t compression = qFromLittleEndian<uint32_t>(info + 16);
    const uint32_t colorsUsed = qFromLittleEndian<uint32_t>(info + 32);
    // The smallest 32-bit height is refused because its absolute value does not fit the type, and
    // std::abs is applied to it below.
    if (headerSize < 40 || width <= 0 || height == 0 || height == INT32_MIN)
        return;
    PixelFormat format;
    switch (bitCount) {
    case 1:
        format = PixelFormat1bppIndexed;
        break;
    case 4:
        format = PixelFormat4bppIndexed;
        break;
    case 8:
        format = PixelFormat8bppIndexed;
        break;
    case 16:
        // The second mask behind the header tells the two 16-bit layouts apart: 0x07E0 covers six
        // bits for green, as in RGB565. Anything else, and data without masks, is read as RGB555.
        format = compression == 3 && qFromLittleEndian<uint32_t>(info + headerSize + 4) == 0x07E0
            ? PixelFormat16bppRGB565
            : PixelFormat16bppRGB555;
        break;
    case 24:
        format = PixelFormat24bppRGB;
        break;
    case 32:
        format = PixelFormat32bppRGB;
        break;
    default:
        return;
    }
    // Plain data passes for all depths; compression 3 passes just for 16 and 32 bits. Other
    // compressed data is refused, since the rows below are read as plain pixels.
    if (compression != 0 && !(compression == 3 && (bitCount == 16 || bitCount == 32)))
        return;
    const int32_t rows = std::abs(height);
    const int32_t stride = StrideOf(width, format);
    if (int64_t(stride) * rows > MaxImageBytes) {
        lastResult = OutOfMemory;
        return;
    }
    // Rows run bottom-up unless the height is negative.
    auto *data = const_cast<uint8_t *>(static_cast<const uint8_t *>(gdiBitmapData));
    // The picture is filled from its top row down, so bottom-up data is read from its last row
    // with a negative step. With 3 rows and a stride of 12, reading starts at offset 24 and goes
    // on with 12 and 0.
    uint8_t *firstRow = height > 0 ? data + int64_t(stride) * (rows - 1) : data;
    const int32_t rowStep = height > 0 ? -stride : stride;
    QImage pixels(width, rows, StorageFormatOf(format));
    if (pixels.isNull()) {
        lastResult = OutOfMemory;
        return;
    }
    if (IsIndexedPixelFormat(format)) {
        const uint32_t capacity = 1u << bitCount;
        // A count of 0 stands for a full palette, 16 entries at 4 bits. A larger count than the
        // depth allows is cut, so the table never exceeds what an index can reach.
        const uint32_t count = colorsUsed == 0 ? capacity : std::min(colorsUsed, capacity);
        QList<QRgb> table;
        const uint8_t *quad = info + headerSize;
        // Each palette entry is four bytes in the order blue, green, red and one unused; qRgb
        // makes the colours opaque.
        for (uint32_t index = 0; index < count; ++index, quad += 4)
            table.push_back(qRgb(quad[2], quad[1], quad[0]));
        pixels.setColorTable(table);
    }
    WritePixels(pixels, QRect(0, 0, width, rows), format, firstRow, rowStep);
    nativeImage = NewRaster(pixels, format, 96, 96);
    const int32_t xPerMeter = qFromLittleEndian<int32_t>(info + 24);
    const int32_t yPerMeter = qFromLittleEndian<int32_t>(info + 28);
    if (xPerMeter > 0 && yPerMeter > 0) {
        nativeImage->DpiX = DpiOf(xPerMeter);
        nativeImage->DpiY = DpiOf(yPerMeter);
    }
    lastResult = Ok;
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromFile(const QString &filename,
                                               bool useEmbeddedColorManagement)
{
    return std::make_unique<TGPBitmap>(filename, useEmbeddedColorManagement);
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromStream(QIODevice *stream, bool useEmbeddedColorManagement)
{
    return std::make_unique<TGPBitmap>(stream, useEmbeddedColorManagement);
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromBITMAPINFO(const void *gdiBitmapInfo,
                                                     const void *gdiBitmapData)
{
    return std::make_unique<TGPBitmap>(gdiBitmapInfo, gdiBitmapData);
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromHBITMAP(const QImage &hbm)
{
    return std::make_unique<TGPBitmap>(hbm);
}

// Unlike the constructors, this returns null for a null picture or a failed conversion and not an
// object with an error status.
std::unique_ptr<TGPBitmap> TGPBitmap::FromPixels(const QImage &pixels)
{
    if (pixels.isNull())
        return nullptr;
    // Both storage formats are what the pixel formats keep anyway: a picture in one of them is
    // shared, not copied.
    const bool alpha = pixels.hasAlphaChannel();
    QImage storage = pixels.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (storage.isNull())
        return nullptr;
    return std::unique_ptr<TGPBitmap>(new TGPBitmap(
        NewRaster(std::move(storage), alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB, 96, 96),
        Ok));
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromHICON(const QIcon &hicon)
{
    return std::make_unique<TGPBitmap>(hicon);
}

std::unique_ptr<TGPImage> TGPBitmap::Clone()
{
    return std::unique_ptr<TGPImage>(
        new TGPBitmap(nativeImage ? CloneNative(*nativeImage) : nullptr, lastResult));
}

namespace {

// Shared work of the Clone overloads; clone is set on success alone.
Status CloneArea(TGPNativeImage *image,
                 const QRect &area,
                 PixelFormat format,
                 std::unique_ptr<TGPNativeImage> &clone)
{
    if (!image || !IsRaster(image))
        return InvalidParameter;
    // Replaced before the validity test, so that a caller who does not care gets the picture's own
    // format.
    if (format == PixelFormatDontCare)
        format = image->Format;
    if (!IsKnownPixelFormat(format) || area.width() <= 0 || area.height() <= 0)
        return InvalidParameter;
    // An area reaching outside the picture is reported as the platform does.
    if (!image->Pixels.rect().contains(area))
        return OutOfMemory;
    if (image->Lock)
        return WrongState;
    QImage part = image->Pixels.copy(area);
    if (part.isNull())
        return OutOfMemory;
    // The conversion is skipped just when both the pixel format and the storage format already
    // fit, so a plain cut-out costs one copy.
    if (format != image->Format || StorageFormatOf(format) != part.format())
        part = ToStorage(part, format);
    clone = NewRaster(part, format, image->DpiX, image->DpiY);
    // The cut-out keeps the original's file format and properties along with its resolution, but
    // none of its source data, so it has no further frames to select.
    clone->RawFormat = image->RawFormat;
    clone->Properties = image->Properties;
    return Ok;
}

} // namespace

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const TGPRect &rect, PixelFormat format)
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

std::unique_ptr<TGPBitmap>
TGPBitmap::Clone(int32_t x, int32_t y, int32_t width, int32_t height, PixelFormat format)
{
    std::unique_ptr<TGPNativeImage> clone;
    lastResult = CloneArea(nativeImage.get(), QRect(x, y, width, height), format, clone);
    if (lastResult != Ok)
        return nullptr;
    return std::unique_ptr<TGPBitmap>(new TGPBitmap(std::move(clone), Ok));
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const TGPRectF &rect, PixelFormat format)
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

std::unique_ptr<TGPBitmap>
TGPBitmap::Clone(float x, float y, float width, float height, PixelFormat format)
{
    std::unique_ptr<TGPNativeImage> clone;
    // Position and size are rounded separately, with halves going to the even number in the
    // default rounding mode: 2.5 becomes 2 and 3.5 becomes 4. The rounded area has to lie inside
    // the picture, or CloneArea refuses it.
    const QRect area(int(std::nearbyint(x)), int(std::nearbyint(y)), int(std::nearbyint(width)),
                     int(std::nearbyint(height)));
    SetStatus(CloneArea(nativeImage.get(), area, format, clone));
    if (lastResult != Ok || !clone)
        return nullptr;
    return std::unique_ptr<TGPBitmap>(new TGPBitmap(std::move(clone), Ok));
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const IRectF &rect, PixelFormat format)
{
    if (!rect) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    return Clone(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), format);
}

// Gives the caller an area of the picture as raw rows in the requested layout. The rows are a
// buffer apart from the picture; changes reach the picture at UnlockBits and just when the write
// flag was given. A picture can have one lock at a time.
Status TGPBitmap::LockBits(const TGPRect &rect,
                           uint32_t flags,
                           PixelFormat format,
                           BitmapData &lockedBitmapData)
{
    if (!IsRaster(nativeImage.get()))
        return SetStatus(InvalidParameter);
    const TGPRect area = rect;
    const QRect region(area.X, area.Y, area.Width, area.Height);
    if (area.Width <= 0 || area.Height <= 0 || !nativeImage->Pixels.rect().contains(region)
        || !IsKnownPixelFormat(format) || (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0)
        return SetStatus(InvalidParameter);
    if (nativeImage->Lock)
        return SetStatus(WrongState);
    // Indexed layouts only come from pictures with a palette.
    if (IsIndexedPixelFormat(format) && !IsIndexedPixelFormat(nativeImage->Format))
        return SetStatus(InvalidParameter);

    TImageLock lock;
    lock.Rect = area;
    lock.Flags = flags;
    lock.Format = format;
    // The caller's own buffer is used as it is. It must stay valid until UnlockBits, which reads
    // the rows from it again; its stride may be negative, so the magnitude is compared with the
    // row size.
    if (flags & ImageLockModeUserInputBuf) {
        const int64_t rowBytes = (int64_t(area.Width) * GetPixelFormatSize(format) + 7) / 8;
        if (!lockedBitmapData.Scan0 || std::abs(int64_t(lockedBitmapData.Stride)) < rowBytes)
            return SetStatus(InvalidParameter);
        lock.Scan0 = static_cast<uint8_t *>(lockedBitmapData.Scan0);
        lock.Stride = lockedBitmapData.Stride;
    } else {
        lock.Stride = StrideOf(area.Width, format);
        const size_t bytes = size_t(lock.Stride) * size_t(area.Height);
        lock.Buffer = TPixelBuffer(bytes);
        lock.Scan0 = lock.Buffer.Data();
        if (!lock.Scan0)
            return SetStatus(OutOfMemory);
        // Reading a 32-bit layout fills every byte of the rows; any other lock starts cleared.
        const bool filled = (flags & ImageLockModeRead)
            && (format == PixelFormat32bppRGB || format == PixelFormat32bppARGB
                || format == PixelFormat32bppPARGB);
        // Unlocking with the write flag stores the whole area. After a write-only lock, pixels the
        // caller did not touch therefore become zero and do not keep their old value.
        if (!filled)
            std::memset(lock.Scan0, 0, bytes);
    }
    if (flags & ImageLockModeRead)
        ReadPixels(nativeImage->Pixels, region, format, lock.Scan0, lock.Stride);
    lockedBitmapData.Width = uint32_t(area.Width);
    lockedBitmapData.Height = uint32_t(area.Height);
    lockedBitmapData.Stride = lock.Stride;
    lockedBitmapData.PixelFormat_ = format;
    lockedBitmapData.Scan0 = lock.Scan0;
    lockedBitmapData.Reserved = reinterpret_cast<uintptr_t>(nativeImage.get());
    // The lock is stored last, after all checks and the allocation, so a failed call leaves the
    // picture unlocked.
    nativeImage->Lock = std::move(lock);
    return Ok;
}

Status TGPBitmap::UnlockBits(BitmapData &lockedBitmapData)
{
    if (!IsRaster(nativeImage.get()))
        return SetStatus(InvalidParameter);
    if (!nativeImage->Lock)
        return SetStatus(WrongState);
    // Area, layout and address come from the stored lock and not from the argument, so changes the
    // caller made to that structure have no effect.
    TImageLock &lock = *nativeImage->Lock;
    if (lock.Flags & ImageLockModeWrite) {
        WritePixels(nativeImage->Pixels,
                    QRect(lock.Rect.X, lock.Rect.Y, lock.Rect.Width, lock.Rect.Height), lock.Format,
                    lock.Scan0, lock.Stride);
    }
    // Destroys the lock together with its buffer, so this has to follow the write-back, and the
    // caller must not use the address any longer.
    nativeImage->Lock.reset();
    return Ok;
}

Status TGPBitmap::GetPixel(int32_t x, int32_t y, ARGB &color)
{
    if (!IsRaster(nativeImage.get()) || !nativeImage->Pixels.valid(x, y))
        return SetStatus(InvalidParameter);
    if (nativeImage->Lock)
        return SetStatus(WrongState);
    color = Unpremultiplied(nativeImage->Pixels, x, y);
    // Formats without alpha report an opaque colour, whatever the unused byte holds. Indexed
    // pictures keep the alpha of their palette entry.
    if (!IsAlphaPixelFormat(nativeImage->Format) && !IsIndexedPixelFormat(nativeImage->Format))
        color |= 0xFF000000u;
    return Ok;
}

Status TGPBitmap::SetPixel(int32_t x, int32_t y, ARGB color)
{
    // A colour cannot be stored directly in an indexed picture, as its pixels are positions in the
    // palette.
    if (!IsRaster(nativeImage.get()) || !nativeImage->Pixels.valid(x, y)
        || IsIndexedPixelFormat(nativeImage->Format))
        return SetStatus(InvalidParameter);
    if (nativeImage->Lock)
        return SetStatus(WrongState);
    QImage &pixels = nativeImage->Pixels;
    switch (nativeImage->Format) {
    case PixelFormat32bppARGB:
        pixels.setPixel(x, y, color);
        break;
    case PixelFormat32bppPARGB:
        // QImage::setPixel stores the value unchanged in this format, so the colour must be
        // multiplied by its alpha first; GetPixel reverses it, with small rounding losses at low
        // alpha.
        pixels.setPixel(x, y, qPremultiply(color));
        break;
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
        pixels.setPixel(x, y, color | 0xFF000000u);
        break;
    case PixelFormat16bppARGB1555: {
        // The colour takes the way of a whole picture through ToStorage, as a picture of one
        // pixel, so a single pixel is reduced to 16 bits by the same rules.
        QImage one(1, 1, QImage::Format_ARGB32);
        one.setPixel(0, 0, color);
        pixels.setPixel(x, y, ToStorage(one, PixelFormat16bppARGB1555).pixel(0, 0));
        break;
    }
    default:
        pixels.setPixelColor(x, y, QColor::fromRgba(color));
        break;
    }
    return Ok;
}

Status TGPBitmap::SetResolution(float xdpi, float ydpi)
{
    // Written as a negated comparison so that NaN is refused too. Just the stored resolution
    // changes, not the pixels.
    if (!IsRaster(nativeImage.get()) || !(xdpi > 0) || !(ydpi > 0))
        return SetStatus(InvalidParameter);
    nativeImage->DpiX = xdpi;
    nativeImage->DpiY = ydpi;
    return Ok;
}

Status TGPBitmap::GetHBITMAP(ARGB colorBackground, QImage &hbmReturn)
{
    if (!IsRaster(nativeImage.get()))
        return SetStatus(InvalidParameter);
    QImage result(nativeImage->Pixels.size(), QImage::Format_RGB32);
    if (result.isNull())
        return SetStatus(OutOfMemory);
    // The background is made opaque and filled in first; the picture is then drawn over it, so
    // transparent places show the background and the result has no alpha.
    result.fill(QColor::fromRgb(colorBackground | 0xFF000000u));
    QPainter painter(&result);
    painter.drawImage(0, 0, DrawablePixels(*nativeImage));
    painter.end();
    hbmReturn = result;
    return Ok;
}

Status TGPBitmap::GetHICON(QIcon &hicon)
{
    if (!IsRaster(nativeImage.get()))
        return SetStatus(InvalidParameter);
    hicon = QIcon(QPixmap::fromImage(DrawablePixels(*nativeImage)));
    return Ok;
}

// ----- TGPCachedBitmap -----

TGPCachedBitmap::TGPCachedBitmap(TGPBitmap *bitmap, TGPGraphics *graphics)
{
    if (!bitmap || !graphics || !IsRaster(bitmap->nativeImage.get())) {
        lastResult = InvalidParameter;
        return;
    }
    if (bitmap->nativeImage->Lock) {
        lastResult = WrongState;
        return;
    }
    // A copy of its own in the painter's fastest format, untouched by later changes of the bitmap.
    QImage prepared = DrawablePixels(*bitmap->nativeImage);
    prepared.detach();
    nativeCachedBitmap = std::make_unique<QImage>(prepared.copy());
    lastResult = Ok;
}

TGPCachedBitmap::~TGPCachedBitmap() = default;

const QImage &TGPCachedBitmap::CachedImage() const
{
    // Gives the method something to refer to when the object holds no picture; being static, it
    // outlives the call.
    static const QImage none;
    return nativeCachedBitmap ? *nativeCachedBitmap : none;
}

Status TGPCachedBitmap::Paint(QPainter &painter, int32_t x, int32_t y) const
{
    if (!nativeCachedBitmap)
        return InvalidParameter;
    painter.drawImage(QPoint(x, y), *nativeCachedBitmap);
    return Ok;
}

// ----- encoder list -----

Status GetImageEncodersSize(uint32_t &numEncoders, uint32_t &size)
{
    numEncoders = uint32_t(EncoderTable().size());
    size = uint32_t(numEncoders * sizeof(ImageCodecInfo));
    return Ok;
}

// Fills an array whose count and size must equal what GetImageEncodersSize reported. The elements
// must already be constructed objects, because their string and vector members are assigned to, so
// plain uninitialised memory will not do.
Status GetImageEncoders(uint32_t numEncoders, uint32_t size, ImageCodecInfo *encoders)
{
    uint32_t expectedCount = 0;
    uint32_t expectedSize = 0;
    GetImageEncodersSize(expectedCount, expectedSize);
    if (!encoders || numEncoders != expectedCount || size != expectedSize)
        return GenericError;
    for (size_t index = 0; index < EncoderTable().size(); ++index) {
        const TEncoderEntry &entry = EncoderTable()[index];
        ImageCodecInfo &info = encoders[index];
        info.Clsid = entry.Clsid;
        info.FormatID = entry.Format;
        info.CodecName = QString::fromLatin1(entry.Name);
        info.DllName.clear();
        info.FormatDescription = QString::fromLatin1(entry.Description);
        info.FilenameExtension = QString::fromLatin1(entry.Extensions);
        info.MimeType = QString::fromLatin1(entry.Mime);
        info.Flags = ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap
            | ImageCodecFlagsBuiltin;
        info.Version = 1;
        info.SigCount = uint32_t(entry.Signatures.size());
        // One length stands for all signatures of the codec. GIF has a count of 2 and a size of 6,
        // so its pattern holds 12 bytes and the second signature starts at offset 6.
        info.SigSize = uint32_t(entry.Signatures.front().size());
        info.SigPattern.clear();
        info.SigMask.clear();
        for (const std::vector<uint8_t> &signature : entry.Signatures) {
            info.SigPattern.insert(info.SigPattern.end(), signature.begin(), signature.end());
            // A mask byte of 0xFF for each pattern byte means that every bit of the signature has
            // to match.
            info.SigMask.insert(info.SigMask.end(), signature.size(), 0xFF);
        }
    }
    return Ok;
}

} // namespace opv

// Metafiles: the header read from the bytes, EMF played through an SVG conversion, WMF through
// our own player, and recording into SVG.
#include "gdiplus/MyGDIPOBJ_ImageNative.h"
#include "gdiplus/MyGDIPOBJ_ImageWmf.h"
#include "platform/LaufzeitBibliothek.h"

#include <QBuffer>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace opv {

namespace {

// The numbers below are compared with what Le32 and Le16 read from the file, so each is written
// with the first byte of the file in its lowest place: the bytes 20 45 4D 46 give 0x464D4520.
constexpr uint32_t EmrHeader = 1;
constexpr uint32_t EmrEof = 14;
constexpr uint32_t EmrComment = 70;
constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr uint32_t EmfPlusSignature = 0x2B464D45; // "EMF+"
constexpr uint32_t WmfPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t EmfPlusHeaderType = 0x4001;

// Looks at the first record only: its type at 0 and the signature at 40. The demand for 88 bytes
// comes first, so the fixed header fields are there for callers. Whether the records behind it
// hold together is left to EmfRecordsValid.
bool LooksLikeEmf(const QByteArray &bytes)
{
    return bytes.size() >= 88 && Le32(bytes, 0) == EmrHeader && Le32(bytes, 40) == EmfSignature;
}

// The offset is 0 for a plain WMF and 22 behind a placeable header. The 9 is the header's own
// length in 16-bit words, that is the 18 bytes asked for here.
bool LooksLikeWmfHeader(const QByteArray &bytes, qsizetype offset)
{
    const uint16_t type = Le16(bytes, offset);
    return bytes.size() >= offset + 18 && (type == 1 || type == 2) && Le16(bytes, offset + 2) == 9;
}

// Every record of an EMF lies inside the bytes and the last one is the end record.
bool EmfRecordsValid(const QByteArray &bytes)
{
    qsizetype offset = 0;
    int records = 0;
    while (offset + 8 <= bytes.size()) {
        const uint32_t type = Le32(bytes, offset);
        const uint32_t size = Le32(bytes, offset + 4);
        // A size below 8 could not hold the type and size fields, and a size of 0 would keep the
        // loop on the same record for good. The size is compared with the bytes left, not added to
        // the offset: at offset 88 of 100 bytes a record of 12 passes and one of 16 fails.
        if (size < 8 || size % 4 != 0 || qsizetype(size) > bytes.size() - offset)
            return false;
        // The first record has to be a header of at least 88 bytes. EmfHeaderValid and ParseEmf
        // read the fixed fields on the strength of this and do not test for them again.
        if (records == 0 && (type != EmrHeader || size < 88))
            return false;
        ++records;
        // The end record settles the answer; bytes behind it are neither looked at nor refused.
        if (type == EmrEof)
            return true;
        offset += qsizetype(size);
    }
    // Reached when fewer than 8 bytes are left and no end record was met, which also covers empty
    // input and a file cut off between two records.
    return false;
}

// The header record: its fixed fields end at 88, the pixel format's fields (size, offset, OpenGL
// flag) at 100 where the record is that long and no description begins before. A pixel format
// descriptor has 40 bytes. The end record holds the palette the header counts, behind its type,
// size, count and offset, and before its closing size.
constexpr uint64_t EmfHeaderFixedSize = 88;
constexpr uint64_t EmfHeaderPixelFormatEnd = 100;
constexpr uint64_t PixelFormatDescriptorSize = 40;
constexpr uint64_t EmfEofPaletteStart = 16;

// The offset of the end record in bytes whose records EmfRecordsValid accepted.
qsizetype EmfEndRecord(const QByteArray &bytes)
{
    qsizetype offset = 0;
    // This walk tests no bounds. It stops only because an end record is known to exist, so it must
    // not be called before EmfRecordsValid has returned true.
    while (Le32(bytes, offset) != EmrEof)
        offset += qsizetype(Le32(bytes, offset + 4));
    return offset;
}

// The parts the header names lie where it says, in the record that holds them: the description
// and the pixel format in the header record after its fixed fields, the palette in the end
// record. The EMF player (libemf2svg) follows the description further than the format does: it
// reads the text up to its first NUL, then as many characters as the description has from behind
// that NUL; that read must stay in the bytes it is given. Other offsets of the header it does not
// follow. Every sum is taken in 64 bits, so that no size wraps.
bool EmfHeaderValid(const QByteArray &bytes)
{
    // The header record starts at byte 0, so an offset counted from the start of the record is
    // also an index into the bytes.
    const uint64_t size = Le32(bytes, 4);
    // The offset is tested against the size before it is subtracted, as the unsigned difference
    // would wrap otherwise. With a size of 108, an offset of 100 takes a length of 8 but not one
    // of 10.
    const auto inHeader = [size](uint64_t offset, uint64_t length, uint64_t from) {
        return offset >= from && offset <= size && length <= size - offset;
    };
    const uint32_t characters = Le32(bytes, 60);
    const uint32_t description = Le32(bytes, 64);
    // An offset of 0 means there is no description; the character count is then not looked at.
    if (description != 0) {
        // An offset to a description of no characters leaves the player reading to any NUL.
        if (characters == 0 || !inHeader(description, 2 * uint64_t(characters), EmfHeaderFixedSize))
            return false;
        // The search for the NUL runs to the end of all the bytes, not of the header, since the
        // player does not stop at the header either. With the text at 108, 6 characters and the
        // first NUL at 112, 112 + 2 + 12 = 126 bytes are needed. Where no NUL is found, the search
        // ends with less than 2 bytes left and the test below fails.
        qsizetype nul = qsizetype(description);
        while (nul + 2 <= bytes.size() && Le16(bytes, nul) != 0)
            nul += 2;
        if (uint64_t(nul) + 2 + 2 * uint64_t(characters) > uint64_t(bytes.size()))
            return false;
    }
    // A description that begins between 88 and 99 lies where the pixel format fields would be, so
    // its text must not be read as a size and an offset.
    if (size >= EmfHeaderPixelFormatEnd
        && (description == 0 || description >= EmfHeaderPixelFormatEnd)) {
        const uint32_t pixelFormatSize = Le32(bytes, 88);
        // A pixel format size of 0 means there is none, and its offset is ignored.
        if (pixelFormatSize != 0
            && (pixelFormatSize < PixelFormatDescriptorSize
                || !inHeader(Le32(bytes, 92), pixelFormatSize, EmfHeaderPixelFormatEnd)))
            return false;
    }
    // The count comes from the header, the place from the end record. The tests are ordered so
    // that no subtraction wraps: first room for the closing size, then the palette's start, then
    // its length. An end record of 28 bytes with the palette at 16 has 28 - 4 - 16 = 8 bytes for
    // it, enough for 2 entries of 4 bytes but not for 3.
    if (const uint32_t entries = Le32(bytes, 68); entries != 0) {
        const qsizetype end = EmfEndRecord(bytes);
        const uint64_t endSize = Le32(bytes, end + 4);
        const uint64_t palette = Le32(bytes, end + 12);
        if (endSize < EmfEofPaletteStart + 4 || palette < EmfEofPaletteStart
            || palette > endSize - 4 || 4 * uint64_t(entries) > endSize - 4 - palette)
            return false;
    }
    return true;
}

// Rounds to two decimals: 96.0119 becomes 96.01.
float Round2(double value)
{
    return float(std::nearbyint(value * 100.0) / 100.0);
}

// Builds the header in a local and assigns it at the end, so on failure the caller's header stays
// as it was. The three tests keep their order because each reads fields that the one before has
// shown to be present.
Status ParseEmf(const QByteArray &bytes, TMetafileHeader &header)
{
    if (!LooksLikeEmf(bytes) || !EmfRecordsValid(bytes) || !EmfHeaderValid(bytes))
        return InvalidParameter;
    TMetafileHeader result;
    // The record may be longer than the structure, as when a description follows, or shorter; only
    // the part both have is copied. Fields beyond a short record keep the values the structure
    // started with.
    const uint32_t headerSize = std::min<uint32_t>(Le32(bytes, 4), sizeof(ENHMETAHEADER3));
    std::memcpy(&result.Header.EmfHeader, bytes.constData(), headerSize);
    const ENHMETAHEADER3 &emf = result.Header.EmfHeader;
    result.Type_ = MetafileTypeEmf;
    result.Size = emf.nBytes;
    result.Version = emf.nVersion;
    // Pixels of the reference device over its width in inches: 1920 pixels on 508 mm give 1920 *
    // 25.4 / 508 = 96 dpi. A width in millimetres of zero or less cannot be divided by and gives
    // 96.
    const double dpiX = emf.szlMillimeters.Width > 0
        ? emf.szlDevice.Width * 25.4 / emf.szlMillimeters.Width
        : 96.0;
    const double dpiY = emf.szlMillimeters.Height > 0
        ? emf.szlDevice.Height * 25.4 / emf.szlMillimeters.Height
        : 96.0;
    // Only the reported resolution is rounded; the bounds below are computed with the full value.
    result.DpiX = Round2(dpiX);
    result.DpiY = Round2(dpiY);
    // The frame is in hundredths of a millimetre; the bounds are given in pixels. A header whose
    // bounds do not fit the picture's 32-bit fields is damaged.
    const double left = std::nearbyint(emf.rclFrame.Left * dpiX / 2540.0);
    const double top = std::nearbyint(emf.rclFrame.Top * dpiY / 2540.0);
    // The difference is taken in double, as edges near both ends of the 32-bit range would
    // overflow an integer. An inch is 2540 hundredths of a millimetre, so a frame 2540 wide at 96
    // dpi is 96 pixels wide.
    const double width
        = std::nearbyint((double(emf.rclFrame.Right) - emf.rclFrame.Left) * dpiX / 2540.0);
    const double height
        = std::nearbyint((double(emf.rclFrame.Bottom) - emf.rclFrame.Top) * dpiY / 2540.0);
    // The test is written as a negation so that a NaN, which fails every comparison, is refused
    // too. It has to stand before the casts, because casting a double outside the range of int32_t
    // is undefined.
    for (const double value : {left, top, width, height}) {
        if (!(value >= std::numeric_limits<int32_t>::min()
              && value <= std::numeric_limits<int32_t>::max()))
            return InvalidParameter;
    }
    result.X = int32_t(left);
    result.Y = int32_t(top);
    result.Width = int32_t(width);
    result.Height = int32_t(height);

    // An EMF+ picture starts with a comment record holding the EMF+ header.
    const qsizetype second = qsizetype(Le32(bytes, 4));
    // The header's size is where the second record starts. In a comment record the type, size and
    // data length take 12 bytes, then comes the signature, and the first EMF+ record begins at 16.
    if (Le32(bytes, second) == EmrComment && Le32(bytes, second + 12) == EmfPlusSignature
        && Le16(bytes, second + 16) == EmfPlusHeaderType) {
        const qsizetype plus = second + 16;
        // The lowest flag bit says that the file also holds a complete set of plain EMF records.
        // This decides whether the picture can be drawn: RendererOf refuses an EMF+ only picture
        // but converts a dual one.
        const bool dual = (Le16(bytes, plus + 2) & 1) != 0;
        result.Type_ = dual ? MetafileTypeEmfPlusDual : MetafileTypeEmfPlusOnly;
        // Replaces the version taken from the EMF header; for EMF+ pictures the reported version
        // is that of the EMF+ header.
        result.Version = Le32(bytes, plus + 12);
        result.EmfPlusFlags = Le32(bytes, plus + 16);
        result.LogicalDpiX = int32_t(Le32(bytes, plus + 20));
        result.LogicalDpiY = int32_t(Le32(bytes, plus + 24));
        result.EmfPlusHeaderSize = int32_t(Le32(bytes, plus + 4));
    }
    header = result;
    return Ok;
}

// The window extent and origin a plain WMF sets, as its bounds.
void ScanWmfWindow(const QByteArray &bytes, qsizetype offset, TMetafileHeader &header)
{
    // Skips the 18 bytes of the header to reach the first record.
    offset += 18;
    while (offset + 6 <= bytes.size()) {
        const uint32_t words = Le32(bytes, offset);
        const uint16_t function = Le16(bytes, offset + 4);
        // Sizes are counted in 16-bit words. Three words are the least a record can have, 4 bytes
        // of size and 2 of function, and this also makes sure that the loop moves on. Function 0
        // ends the file. A damaged record ends the scan without an error, and what was found up to
        // there is kept.
        if (words < 3 || qsizetype(words) * 2 > bytes.size() - offset || function == 0)
            break;
        // The scan does not stop at the first hit, so a later origin or extent replaces an earlier
        // one. The cast to int16_t keeps the sign: 0xFFF6 is an origin of -10.
        if (function == 0x020B) { // window origin: y, x
            header.Y = int16_t(Le16(bytes, offset + 6));
            header.X = int16_t(Le16(bytes, offset + 8));
        } else if (function == 0x020C) { // window extent: height, width
            // A negative extent mirrors an axis; for the bounds only its length counts.
            header.Height = std::abs(int16_t(Le16(bytes, offset + 6)));
            header.Width = std::abs(int16_t(Le16(bytes, offset + 8)));
        }
        offset += qsizetype(words) * 2;
    }
}

Status
ParseWmf(const QByteArray &bytes, const WmfPlaceableFileHeader *given, TMetafileHeader &header)
{
    TMetafileHeader result;
    WmfPlaceableFileHeader placeable;
    qsizetype offset = 0;
    bool hasPlaceable = false;
    // A placeable header in the bytes wins over the one the caller gives. The given one is used
    // only where the bytes do not start with the key, and the WMF header is then expected at
    // offset 0.
    if (Le32(bytes, 0) == WmfPlaceableKey && bytes.size() >= 22) {
        std::memcpy(&placeable, bytes.constData(), sizeof(placeable));
        offset = 22;
        hasPlaceable = true;
    } else if (given) {
        placeable = *given;
        hasPlaceable = true;
    }
    if (!LooksLikeWmfHeader(bytes, offset))
        return InvalidParameter;
    std::memcpy(&result.Header.WmfHeader, bytes.constData() + offset, sizeof(METAHEADER));
    // The header counts the file's size in 16-bit words; the result is in bytes.
    result.Size = result.Header.WmfHeader.mtSize * 2;
    result.Version = result.Header.WmfHeader.mtVersion;
    if (hasPlaceable) {
        result.Type_ = MetafileTypeWmfPlaceable;
        // The bounds are in the file's own units, and the units per inch serve as the resolution,
        // so that bounds divided by dpi are inches: 2880 units at 1440 are 2 inches. Where the
        // header gives no positive value, 1440 is taken.
        const int inch = placeable.Inch > 0 ? placeable.Inch : 1440;
        result.DpiX = float(inch);
        result.DpiY = float(inch);
        // The corners may be given in either order: left 500 and right 100 make X 100 and a width
        // of 400.
        result.X = std::min(placeable.BoundingBox.Left, placeable.BoundingBox.Right);
        result.Y = std::min(placeable.BoundingBox.Top, placeable.BoundingBox.Bottom);
        result.Width = std::abs(placeable.BoundingBox.Right - placeable.BoundingBox.Left);
        result.Height = std::abs(placeable.BoundingBox.Bottom - placeable.BoundingBox.Top);
    } else {
        result.Type_ = MetafileTypeWmf;
        // A plain WMF names no resolution, so its window units are counted as pixels at 96 dpi.
        // Without window records the bounds keep their initial values.
        result.DpiX = 96;
        result.DpiY = 96;
        ScanWmfWindow(bytes, offset, result);
    }
    header = result;
    return Ok;
}

// Svg is filled only where Ok is true. Inside this struct the name Ok is the member, not the
// status value used elsewhere.
struct TSvgConversion
{
    QByteArray Svg;
    bool Ok = false;
};

// The EMF converter is loaded with the first EMF played, not with the program: most runs play
// none. It is asked for by its run-time name only; where it is missing no EMF plays.
decltype(&::emf2svg) EmfConverter()
{
    // A local static is set up once, even with several threads calling. A failed load is
    // remembered as well: the null pointer stays and the library is not looked for again in this
    // run.
    static const auto converter = []() -> decltype(&::emf2svg) {
        TLaufzeitBibliothek library("libemf2svg.so.1");
        decltype(&::emf2svg) convert = nullptr;
        library.Hole(convert, "emf2svg");
        return library.Vollstaendig() ? convert : nullptr;
    }();
    return converter;
}

TSvgConversion EmfToSvg(const QByteArray &bytes)
{
    TSvgConversion result;
    const auto convert = EmfConverter();
    // The player trusts the records' sizes and the header's offsets: only bytes whose every
    // record and header part lies inside them go to it.
    if (!convert || !LooksLikeEmf(bytes) || !EmfRecordsValid(bytes) || !EmfHeaderValid(bytes))
        return result;
    generatorOptions options {};
    // The options hold only a pointer to these characters, so the array has to live until the
    // conversion has returned.
    QByteArray nameSpace("svg");
    options.nameSpace = nameSpace.data();
    options.verbose = false;
    options.emfplus = false;
    options.svgDelimiter = true;
    // The converter takes a writable buffer. Calling the non-const data() on this second
    // QByteArray makes it detach, so whatever the converter writes cannot reach the caller's
    // bytes.
    QByteArray input = bytes;
    char *output = nullptr;
    size_t outputLength = 0;
    const int converted
        = convert(input.data(), size_t(input.size()), &output, &outputLength, &options);
    if (converted != 0 && output) {
        // Copies the text by its reported length. The buffer was allocated by the converter and is
        // released with free() below on success and on failure alike; a null pointer is allowed
        // there.
        result.Svg = QByteArray(output, qsizetype(outputLength));
        result.Ok = true;
    }
    std::free(output);
    return result;
}

// Serves as the divisor in value * dpi / units, which turns a frame into pixels: 72 points at 96
// dpi give 72 * 96 / 72 = 96. For pixels the dpi cancels itself out. Unknown units count as
// hundredths of a millimetre.
double FrameUnitsPerInch(MetafileFrameUnit unit, double dpi)
{
    switch (unit) {
    case MetafileFrameUnitPixel:
        return dpi;
    case MetafileFrameUnitPoint:
        return 72.0;
    case MetafileFrameUnitInch:
        return 1.0;
    case MetafileFrameUnitDocument:
        return 300.0;
    case MetafileFrameUnitMillimeter:
        return 25.4;
    case MetafileFrameUnitGdi:
    default:
        return 2540.0;
    }
}

} // namespace

// Judges by the start of the bytes only, and the placeable key alone is enough. A true here does
// not promise a usable picture: four bytes holding just the key pass, but ParseMetafileHeader
// refuses them.
bool IsMetafileBytes(const QByteArray &bytes)
{
    return LooksLikeEmf(bytes) || Le32(bytes, 0) == WmfPlaceableKey || LooksLikeWmfHeader(bytes, 0);
}

// EMF is tried first, so a placeable header given along with EMF bytes is ignored. Everything else
// is taken for WMF, and ParseWmf refuses what does not have its header.
Status ParseMetafileHeader(const QByteArray &bytes,
                           const WmfPlaceableFileHeader *placeable,
                           TMetafileHeader &header)
{
    if (LooksLikeEmf(bytes))
        return ParseEmf(bytes, header);
    return ParseWmf(bytes, placeable, header);
}

// Constructor and destructor stand here because destroying the owned buffer and generator needs
// the full Qt types included above.
TMetafileRecording::TMetafileRecording() = default;
TMetafileRecording::~TMetafileRecording() = default;

namespace {

// A recording is finished once its painter has ended: the SVG then becomes the picture.
void SettleRecording(TGPNativeImage &image)
{
    TMetafileRecording *recording = image.Recording.get();
    // Does nothing for pictures that are not recordings, for those already settled and while a
    // painter is still at work. It can therefore be called before every use of the bytes, and the
    // first call after the painter has ended does the work.
    if (!recording || recording->Written || recording->Generator->paintingActive())
        return;
    // Nothing has been painted yet. Written stays false, so a later call can still settle the
    // recording, and until then RendererOf answers WrongState.
    if (recording->Output->data().isEmpty())
        return;
    image.MetafileBytes = recording->Output->data();
    image.Header.Size = uint32_t(image.MetafileBytes.size());
    image.Renderer.reset();
    image.RendererTried = false;
    // Set before the file and the stream are written, so each gets the picture at most once. If
    // the file cannot be opened, the picture in memory is still complete.
    recording->Written = true;
    if (!recording->FileName.isEmpty()) {
        QFile file(recording->FileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(image.MetafileBytes);
    }
    if (recording->Stream && recording->Stream->isWritable()) {
        // Goes back to the position the stream had when it was attached, even if it has been moved
        // since.
        recording->Stream->seek(recording->StreamStart);
        recording->Stream->write(image.MetafileBytes);
    }
}

// Returns the picture's renderer, built on first use and owned by the image. Failure is remembered
// too: RendererTried keeps a damaged picture from being converted at every drawing, and PlayStatus
// tells the caller why the result is null.
QSvgRenderer *RendererOf(TGPNativeImage &image)
{
    SettleRecording(image);
    if (image.RendererTried)
        return image.Renderer.get();
    image.RendererTried = true;
    image.PlayStatus = Ok;
    QByteArray svg;
    if (image.Recording) {
        // This failure passes once the painter ends, so unlike the others it is not remembered:
        // RendererTried is taken back and the next call tries again.
        if (!image.Recording->Written) {
            image.RendererTried = false;
            image.PlayStatus = WrongState;
            return nullptr;
        }
        // The bytes of a settled recording are SVG already and need no conversion.
        svg = image.MetafileBytes;
    } else if (image.Header.IsEmfPlusOnly()) {
        // No player for this: report it rather than draw something else.
        image.PlayStatus = NotImplemented;
        return nullptr;
    } else {
        const TSvgConversion conversion = EmfToSvg(image.MetafileBytes);
        if (!conversion.Ok) {
            image.PlayStatus = GenericError;
            return nullptr;
        }
        svg = conversion.Svg;
    }
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid()) {
        image.PlayStatus = GenericError;
        return nullptr;
    }
    image.Renderer = renderer;
    return renderer.get();
}

// Where the converted picture lies in the coordinates of the metafile's bounds.
QRectF PictureRect(const TGPNativeImage &image, const QSvgRenderer &renderer)
{
    const QRectF box = renderer.viewBoxF();
    if (image.Recording)
        return QRectF(image.Header.X, image.Header.Y, image.Header.Width, image.Header.Height);
    // The place comes from the EMF's bounds and the size from the SVG. These bounds can differ
    // from the header's X, Y, Width and Height, which ParseEmf takes from the frame, so the
    // picture may lie inside them with a margin.
    const ENHMETAHEADER3 &emf = image.Header.Header.EmfHeader;
    return QRectF(emf.rclBounds.Left, emf.rclBounds.Top, box.width(), box.height());
}

} // namespace

// Draws the part of the metafile given by sourcePixels, in the coordinates of the header's bounds,
// into the destination. The whole picture is rendered into a rectangle scaled to fit that part,
// and the clip cuts off the rest.
Status PlayMetafile(TGPNativeImage &image,
                    QPainter &painter,
                    const QRectF &destination,
                    const QRectF &sourcePixels)
{
    // A recording never goes to the WMF player, since its bytes are SVG.
    if (image.Header.IsWmf() && !image.Recording)
        return PlayWmf(image.MetafileBytes, image.Header, painter, destination, sourcePixels);
    QSvgRenderer *renderer = RendererOf(image);
    if (!renderer)
        return image.PlayStatus;
    // Keeps the scale below from dividing by zero. An empty source draws nothing and counts as
    // success.
    if (sourcePixels.width() == 0 || sourcePixels.height() == 0)
        return Ok;
    const QRectF picture = PictureRect(image, *renderer);
    if (picture.isEmpty())
        return Ok;
    const double scaleX = destination.width() / sourcePixels.width();
    const double scaleY = destination.height() / sourcePixels.height();
    // A source of 200 x 100 at the origin drawn into 400 x 200 at the origin gives a scale of 2; a
    // picture at (10, 10) of 100 x 50 then lands at (20, 20) with 200 x 100.
    const QRectF target(destination.x() + (picture.x() - sourcePixels.x()) * scaleX,
                        destination.y() + (picture.y() - sourcePixels.y()) * scaleY,
                        picture.width() * scaleX, picture.height() * scaleY);
    painter.save();
    // The destination may have a negative width or height to mirror the picture, and a clip needs
    // the normalised rectangle. Intersecting keeps the clip the caller has set, and restore()
    // brings it back afterwards.
    painter.setClipRect(destination.normalized(), Qt::IntersectClip);
    renderer->render(&painter, target);
    painter.restore();
    return Ok;
}

// Draws the whole metafile into a new image. The scale tells how far the image was reduced against
// the header's bounds, 1.0 being full size. On failure the image is null and the status gives the
// reason.
QImage RenderMetafile(TGPNativeImage &image, Status &status, double *scale)
{
    status = Ok;
    if (scale)
        *scale = 1.0;
    // Finds out whether the picture can be played before any memory is taken for the pixels.
    if (!image.Header.IsWmf() && !RendererOf(image)) {
        status = image.PlayStatus;
        return {};
    }
    const double width = std::max(1, image.Header.Width);
    const double height = std::max(1, image.Header.Height);
    // The size comes from the file: a picture claiming more than a large poster is drawn
    // smaller instead of reserving memory for it.
    constexpr double maxSide = 8192;
    constexpr double maxPixels = 32.0 * 1024 * 1024;
    // The strictest limit wins and nothing is enlarged. 20000 x 1000 is held by its side: 8192 /
    // 20000 = 0.4096 gives 8192 x 409. 8192 x 8192 is held by its area: the root of 0.5 gives 5792
    // x 5792.
    const double factor = std::min(
        {1.0, maxSide / width, maxSide / height, std::sqrt(maxPixels / (width * height))});
    // Rounding down keeps the result within the limits; the minimum of 1 saves a very thin picture
    // from losing a side altogether.
    const int pixelWidth = std::max(1, int(std::floor(width * factor)));
    const int pixelHeight = std::max(1, int(std::floor(height * factor)));
    QImage pixels(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) {
        status = OutOfMemory;
        return {};
    }
    // A new QImage has undefined contents, and the metafile need not cover all of it.
    pixels.fill(Qt::transparent);
    // The resolution comes from the file too: one that no picture can hold is left at Qt's.
    const auto dotsPerMeter = [factor](double dpi) {
        // The resolution shrinks with the pixels, so the printed size stays the same: 96 dpi is
        // 3780 dots per metre at full size and 1890 at half.
        const double value = std::nearbyint(dpi * factor / 0.0254);
        return std::isfinite(value) && value >= 1 && value <= 1e9 ? int(value) : 0;
    };
    if (const int x = dotsPerMeter(image.Header.DpiX); x > 0)
        pixels.setDotsPerMeterX(x);
    if (const int y = dotsPerMeter(image.Header.DpiY); y > 0)
        pixels.setDotsPerMeterY(y);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    // The source is computed back from the rounded pixel size, not taken from the header, so that
    // both axes scale by exactly the factor. In the example of 20000 x 1000 the height is 409 /
    // 0.4096, about 998.5 units.
    status = PlayMetafile(
        image, painter, QRectF(0, 0, pixelWidth, pixelHeight),
        QRectF(image.Header.X, image.Header.Y, pixelWidth / factor, pixelHeight / factor));
    // The painter must let go of the image before it is returned.
    painter.end();
    if (scale)
        *scale = factor;
    return status == Ok ? pixels : QImage();
}

// ----- TGPMetafile -----

namespace {

// Returns null with the status set when the header is refused. The bytes are kept whole, with a
// placeable header they contain; one given by the caller lives on only in the parsed Header.
std::unique_ptr<TGPNativeImage>
MetafileFromBytes(const QByteArray &bytes, const WmfPlaceableFileHeader *placeable, Status &status)
{
    auto image = std::make_unique<TGPNativeImage>();
    image->Kind = ImageTypeMetafile;
    status = ParseMetafileHeader(bytes, placeable, image->Header);
    if (status != Ok)
        return nullptr;
    image->MetafileBytes = bytes;
    image->RawFormat = image->Header.IsWmf() ? ImageFormatWMF : ImageFormatEMF;
    image->DpiX = image->Header.DpiX;
    image->DpiY = image->Header.DpiY;
    image->FileFlags = ImageFlagsReadOnly | ImageFlagsHasRealDPI | ImageFlagsColorSpaceRGB;
    return image;
}

bool ReadFileBytes(const QString &filename, QByteArray &bytes, Status &status)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) {
        // Opening fails for a missing file as well as for one that may not be read; exists() tells
        // the two apart.
        status = file.exists() ? AccessDenied : FileNotFound;
        return false;
    }
    // Tested before reading, so that an oversized file never gets into memory.
    if (file.size() > MaxImageBytes) {
        status = OutOfMemory;
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Prepares an image whose drawing goes into an SVG generator. The reference device is only asked
// for its resolution and size and is not kept. The SVG becomes the picture later, when
// SettleRecording finds the painter ended.
std::unique_ptr<TGPNativeImage> StartRecording(QPaintDevice *referenceHdc,
                                               const QRectF *frameRect,
                                               MetafileFrameUnit frameUnit,
                                               EmfType type,
                                               const QString &description,
                                               Status &status)
{
    status = Ok;
    if (type != EmfTypeEmfOnly && type != EmfTypeEmfPlusOnly && type != EmfTypeEmfPlusDual) {
        status = InvalidParameter;
        return nullptr;
    }
    if (frameUnit < MetafileFrameUnitPixel || frameUnit > MetafileFrameUnitGdi) {
        status = InvalidParameter;
        return nullptr;
    }
    const double dpiX
        = referenceHdc && referenceHdc->logicalDpiX() > 0 ? referenceHdc->logicalDpiX() : 96.0;
    const double dpiY
        = referenceHdc && referenceHdc->logicalDpiY() > 0 ? referenceHdc->logicalDpiY() : 96.0;
    QRectF frame;
    // A frame without a positive width and height counts as not given. The device's size is used
    // instead, or 1024 x 768 where there is no device with a size.
    if (frameRect && !frameRect->isEmpty()) {
        const double unitsX = FrameUnitsPerInch(frameUnit, dpiX);
        const double unitsY = FrameUnitsPerInch(frameUnit, dpiY);
        // Converts the frame to pixels: 25.4 mm at 96 dpi become 25.4 * 96 / 25.4 = 96.
        frame = QRectF(frameRect->x() * dpiX / unitsX, frameRect->y() * dpiY / unitsY,
                       frameRect->width() * dpiX / unitsX, frameRect->height() * dpiY / unitsY);
    } else if (referenceHdc && referenceHdc->width() > 0 && referenceHdc->height() > 0) {
        frame = QRectF(0, 0, referenceHdc->width(), referenceHdc->height());
    } else {
        frame = QRectF(0, 0, 1024, 768);
    }
    auto image = std::make_unique<TGPNativeImage>();
    image->Kind = ImageTypeMetafile;
    image->RawFormat = ImageFormatEMF;
    image->DpiX = float(dpiX);
    image->DpiY = float(dpiY);
    // The cast relies on both enumerations using the same numbers for the three kinds checked
    // above.
    image->Header.Type_ = MetafileType(type);
    image->Header.DpiX = float(dpiX);
    image->Header.DpiY = float(dpiY);
    image->Header.X = int32_t(std::floor(frame.x()));
    image->Header.Y = int32_t(std::floor(frame.y()));
    // Rounding up keeps a frame narrower than a pixel from getting a width of 0: 0.3 becomes 1.
    image->Header.Width = int32_t(std::ceil(frame.width()));
    image->Header.Height = int32_t(std::ceil(frame.height()));
    image->Header.LogicalDpiX = int32_t(dpiX);
    image->Header.LogicalDpiY = int32_t(dpiY);
    // Unlike a metafile read from bytes, a recording is not marked read-only.
    image->FileFlags = ImageFlagsColorSpaceRGB;

    auto recording = std::make_unique<TMetafileRecording>();
    recording->Output = std::make_unique<QBuffer>();
    recording->Output->open(QIODevice::WriteOnly);
    recording->Generator = std::make_unique<QSvgGenerator>();
    // The generator keeps only a pointer to the buffer. Both are owned by the recording, so the
    // buffer stays at its address when the recording is moved into the image.
    recording->Generator->setOutputDevice(recording->Output.get());
    recording->Generator->setResolution(int(dpiX));
    recording->Generator->setSize(QSize(image->Header.Width, image->Header.Height));
    // The view box has the same size as the picture, so one unit of the painter is one pixel, and
    // it starts at the frame's origin, which need not be 0. PictureRect relies on this rectangle
    // being the header's bounds.
    recording->Generator->setViewBox(
        QRectF(image->Header.X, image->Header.Y, image->Header.Width, image->Header.Height));
    recording->Generator->setDescription(description);
    image->Recording = std::move(recording);
    return image;
}

QRectF ToQRectF(const TGPRect &rect)
{
    return QRectF(rect.X, rect.Y, rect.Width, rect.Height);
}

QRectF ToQRectF(const IRectF &rect)
{
    // No rectangle becomes an empty one, which StartRecording treats as a frame that was not
    // given.
    if (!rect)
        return {};
    const TGPRectF normalised = rect->GetGPRectF();
    return ToQRectF(normalised);
}

} // namespace

TGPMetafile::TGPMetafile()
    : TGPImage()
{
}

TGPMetafile::TGPMetafile(std::unique_ptr<TGPNativeImage> image, Status status)
    : TGPImage(std::move(image), status)
{
}

TGPMetafile::TGPMetafile(const HMETAFILE &hWmf,
                         const WmfPlaceableFileHeader &wmfPlaceableFileHeader,
                         bool deleteWmf)
{
    Status status = Ok;
    nativeImage = MetafileFromBytes(hWmf.Bytes, &wmfPlaceableFileHeader, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(const HENHMETAFILE &hEmf, bool deleteEmf)
{
    Status status = Ok;
    // The test up front keeps WMF bytes out, which MetafileFromBytes would accept. Whatever goes
    // wrong, the result is InvalidParameter.
    nativeImage
        = LooksLikeEmf(hEmf.Bytes) ? MetafileFromBytes(hEmf.Bytes, nullptr, status) : nullptr;
    lastResult = nativeImage ? Ok : InvalidParameter;
}

TGPMetafile::TGPMetafile(const QString &filename)
{
    QByteArray bytes;
    Status status = Ok;
    // If reading fails, the status of the read is kept and the metafile stays without an image.
    if (ReadFileBytes(filename, bytes, status))
        nativeImage = MetafileFromBytes(bytes, nullptr, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(const QString &filename,
                         const WmfPlaceableFileHeader &wmfPlaceableFileHeader)
{
    QByteArray bytes;
    Status status = Ok;
    if (ReadFileBytes(filename, bytes, status))
        nativeImage = MetafileFromBytes(bytes, &wmfPlaceableFileHeader, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(QIODevice *stream)
{
    Status status = Ok;
    QByteArray bytes;
    if (ReadStreamBytes(stream, bytes, status))
        nativeImage = MetafileFromBytes(bytes, nullptr, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(QPaintDevice *referenceHdc, EmfType type_, const QString &description)
{
    Status status = Ok;
    // Without a frame the unit has no effect; the size comes from the reference device or the
    // default.
    nativeImage
        = StartRecording(referenceHdc, nullptr, MetafileFrameUnitGdi, type_, description, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(QPaintDevice *referenceHdc,
                         const TGPRectF &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
{
    Status status = Ok;
    const QRectF frame = ToQRectF(frameRect);
    nativeImage = StartRecording(referenceHdc, &frame, frameUnit, type_, description, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(QPaintDevice *referenceHdc,
                         const TGPRect &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
{
    Status status = Ok;
    const QRectF frame = ToQRectF(frameRect);
    nativeImage = StartRecording(referenceHdc, &frame, frameUnit, type_, description, status);
    lastResult = status;
}

TGPMetafile::TGPMetafile(QPaintDevice *referenceHdc,
                         const IRectF &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
{
    Status status = Ok;
    const QRectF frame = ToQRectF(frameRect);
    nativeImage = StartRecording(referenceHdc, &frame, frameUnit, type_, description, status);
    lastResult = status;
}

namespace {

// Only notes the name. The file is opened when the recording is settled, so a path that cannot be
// written does not show in the constructor. The image is null if StartRecording refused its
// arguments.
void AttachFile(TGPNativeImage *image, const QString &fileName)
{
    if (image && image->Recording)
        image->Recording->FileName = fileName;
}

// Points a recording at the stream it is written into; without a stream there is nothing to
// record, and the metafile is left without an image.
Status AttachStream(std::unique_ptr<TGPNativeImage> &image, QIODevice *stream)
{
    if (!stream) {
        image.reset();
        return InvalidParameter;
    }
    // A null image here means that StartRecording has already failed. Ok is returned all the same,
    // so that the constructors leave the earlier status in lastResult.
    if (image && image->Recording) {
        image->Recording->Stream = stream;
        image->Recording->StreamStart = stream->pos();
    }
    return Ok;
}

} // namespace

TGPMetafile::TGPMetafile(const QString &fileName,
                         QPaintDevice *referenceHdc,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, type_, description)
{
    // The delegated constructor has finished by now, so nativeImage is either the new recording or
    // null.
    AttachFile(nativeImage.get(), fileName);
}

TGPMetafile::TGPMetafile(const QString &fileName,
                         QPaintDevice *referenceHdc,
                         const TGPRectF &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, frameRect, frameUnit, type_, description)
{
    AttachFile(nativeImage.get(), fileName);
}

TGPMetafile::TGPMetafile(const QString &fileName,
                         QPaintDevice *referenceHdc,
                         const TGPRect &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, frameRect, frameUnit, type_, description)
{
    AttachFile(nativeImage.get(), fileName);
}

TGPMetafile::TGPMetafile(const QString &fileName,
                         QPaintDevice *referenceHdc,
                         const IRectF &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, frameRect, frameUnit, type_, description)
{
    AttachFile(nativeImage.get(), fileName);
}

TGPMetafile::TGPMetafile(QIODevice *stream,
                         QPaintDevice *referenceHdc,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, type_, description)
{
    // lastResult is touched only on failure, as success here must not hide an error from the
    // delegated constructor.
    if (AttachStream(nativeImage, stream) != Ok)
        lastResult = InvalidParameter;
}

TGPMetafile::TGPMetafile(QIODevice *stream,
                         QPaintDevice *referenceHdc,
                         const TGPRectF &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, frameRect, frameUnit, type_, description)
{
    if (AttachStream(nativeImage, stream) != Ok)
        lastResult = InvalidParameter;
}

TGPMetafile::TGPMetafile(QIODevice *stream,
                         QPaintDevice *referenceHdc,
                         const TGPRect &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, frameRect, frameUnit, type_, description)
{
    if (AttachStream(nativeImage, stream) != Ok)
        lastResult = InvalidParameter;
}

TGPMetafile::TGPMetafile(QIODevice *stream,
                         QPaintDevice *referenceHdc,
                         const IRectF &frameRect,
                         MetafileFrameUnit frameUnit,
                         EmfType type_,
                         const QString &description)
    : TGPMetafile(referenceHdc, frameRect, frameUnit, type_, description)
{
    if (AttachStream(nativeImage, stream) != Ok)
        lastResult = InvalidParameter;
}

// The last chance to put a recording into its file or stream. The painter has to be ended before
// the metafile is destroyed: with an active one SettleRecording returns at once and nothing is
// written.
TGPMetafile::~TGPMetafile()
{
    if (nativeImage)
        SettleRecording(*nativeImage);
}

Status TGPMetafile::GetMetafileHeader(const HMETAFILE &hWmf,
                                      const WmfPlaceableFileHeader &wmfPlaceableFileHeader,
                                      TMetafileHeader &header)
{
    // EMF bytes are refused here, although ParseMetafileHeader would read them, because the caller
    // has asked for a WMF.
    if (LooksLikeEmf(hWmf.Bytes))
        return InvalidParameter;
    return ParseWmf(hWmf.Bytes, &wmfPlaceableFileHeader, header);
}

Status TGPMetafile::GetMetafileHeader(const HENHMETAFILE &hEmf, TMetafileHeader &header)
{
    return ParseEmf(hEmf.Bytes, header);
}

Status TGPMetafile::GetMetafileHeader(const QString &filename, TMetafileHeader &header)
{
    QByteArray bytes;
    Status status = Ok;
    // On a failed read the header is left unchanged and the status of the read is returned.
    if (!ReadFileBytes(filename, bytes, status))
        return status;
    return ParseMetafileHeader(bytes, nullptr, header);
}

Status TGPMetafile::GetMetafileHeader(QIODevice *stream, TMetafileHeader &header)
{
    QByteArray bytes;
    Status status = Ok;
    if (!ReadStreamBytes(stream, bytes, status))
        return status;
    return ParseMetafileHeader(bytes, nullptr, header);
}

Status TGPMetafile::GetMetafileHeader(TMetafileHeader &header)
{
    if (!nativeImage || nativeImage->Kind != ImageTypeMetafile)
        return SetStatus(InvalidParameter);
    // Settling first brings the header's size up to date for a recording whose painter has ended.
    SettleRecording(*nativeImage);
    header = nativeImage->Header;
    return Ok;
}

HENHMETAFILE TGPMetafile::GetHENHMETAFILE()
{
    // A recording is refused here as well: its bytes are SVG, or still empty, and never look like
    // an EMF.
    if (!nativeImage || nativeImage->Kind != ImageTypeMetafile
        || !LooksLikeEmf(nativeImage->MetafileBytes)) {
        SetStatus(InvalidParameter);
        return {};
    }
    return HENHMETAFILE {nativeImage->MetafileBytes};
}

Status TGPMetafile::PlayRecord(EmfPlusRecordType recordType,
                               uint32_t flags,
                               uint32_t dataSize,
                               const uint8_t *data)
{
    // Single records cannot be played: the player converts whole pictures.
    if (!nativeImage)
        return SetStatus(InvalidParameter);
    return SetStatus(NotImplemented);
}

Status TGPMetafile::SetDownLevelRasterizationLimit(uint32_t metafileRasterizationLimitDpi)
{
    if (!nativeImage || nativeImage->Kind != ImageTypeMetafile)
        return SetStatus(InvalidParameter);
    // The limit can be set only on a metafile made for recording, not on one read from bytes.
    if (!nativeImage->Recording)
        return SetStatus(WrongState);
    // 0 means the reference device's resolution; other values below 10 dpi make no sense.
    if (metafileRasterizationLimitDpi != 0 && metafileRasterizationLimitDpi < 10)
        return SetStatus(InvalidParameter);
    nativeImage->RasterizationLimitDpi = metafileRasterizationLimitDpi;
    return Ok;
}

uint32_t TGPMetafile::GetDownLevelRasterizationLimit()
{
    if (!nativeImage || nativeImage->Kind != ImageTypeMetafile) {
        SetStatus(InvalidParameter);
        // 0 is also a valid limit, so only the status tells a failure from a stored 0.
        return 0;
    }
    return nativeImage->RasterizationLimitDpi;
}

uint32_t TGPMetafile::EmfToWmfBits(
    const HENHMETAFILE &hemf, uint32_t cbData16, uint8_t *pData16, int32_t iMapMode, int32_t eFlags)
{
    return 0;
}

// Visits the records in file order, the end record included, and stops with Aborted as soon as the
// visitor returns false. Being const, it reports errors by its return value only and leaves
// lastResult alone.
Status TGPMetafile::EnumerateRecords(
    const std::function<bool(int32_t recordType, uint32_t dataSize, const uint8_t *data)> &visit)
    const
{
    if (!nativeImage || nativeImage->Kind != ImageTypeMetafile || !visit)
        return InvalidParameter;
    const QByteArray &bytes = nativeImage->MetafileBytes;
    // WMF pictures and recordings end here, since their bytes are not EMF. The loop below relies
    // on this check for its bounds.
    if (!LooksLikeEmf(bytes) || !EmfRecordsValid(bytes))
        return NotImplemented;
    qsizetype offset = 0;
    while (offset + 8 <= bytes.size()) {
        const uint32_t type = Le32(bytes, offset);
        const uint32_t size = Le32(bytes, offset + 4);
        // The visitor gets the data behind the type and size fields; an end record of 20 bytes
        // arrives with 12. The size is at least 8 after the check above, so the subtraction cannot
        // wrap. The pointer leads into the image's own bytes and is good only as long as these
        // stay unchanged.
        if (!visit(int32_t(type), size - 8,
                   reinterpret_cast<const uint8_t *>(bytes.constData() + offset + 8)))
            return Aborted;
        if (type == EmrEof)
            break;
        offset += qsizetype(size);
    }
    return Ok;
}

QByteArray TGPMetafile::MetafileBytes() const
{
    if (!nativeImage)
        return {};
    // Settles even in a const method, as the image behind the pointer is not const. While a
    // painter is still active there is nothing to settle, and the bytes of a recording are still
    // empty.
    SettleRecording(*nativeImage);
    return nativeImage->MetafileBytes;
}

// The clone takes over lastResult, so a metafile that failed to load gives one without an image
// and with the same error.
std::unique_ptr<TGPImage> TGPMetafile::Clone()
{
    return std::unique_ptr<TGPImage>(
        new TGPMetafile(nativeImage ? CloneNative(*nativeImage) : nullptr, lastResult));
}

Status TGPMetafile::Paint(QPainter &painter,
                          const QRectF &destination,
                          const QRectF &sourcePixels,
                          const TGPImageAttributes *attributes,
                          InterpolationMode mode) const
{
    return TGPImage::Paint(painter, destination, sourcePixels, attributes, mode);
}

QPaintDevice *TGPMetafile::PaintTarget()
{
    return TGPImage::PaintTarget();
}

} // namespace opv

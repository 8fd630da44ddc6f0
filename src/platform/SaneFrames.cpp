#include "platform/SaneFrames.h"

#include <array>
#include <cstring>

namespace opv {

namespace {

// Neither side of a scanned picture may exceed this; it keeps every line of the picture's
// storage far inside what a picture can address.
constexpr int32_t MaxScanSide = 65535;

int32_t ChannelsOf(int32_t format)
{
    return format == sffRGB ? 3 : 1;
}

// The bytes one line needs at least: the samples of all pixels, packed.
int64_t NeededBytesPerLine(const TScanFrameParams &params)
{
    const int64_t bits = int64_t(params.PixelsPerLine) * ChannelsOf(params.Format) * params.Depth;
    return (bits + 7) / 8;
}

QString Refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return reason;
}

// The sample of channel `channel` of pixel `x` in one line, scaled to 0 .. 255 (depth 1 and 8)
// or 0 .. 65535 (depth 16).
inline uint32_t
Sample(const uchar *line, int32_t x, int32_t channel, int32_t channels, int32_t depth)
{
    const int64_t index = int64_t(x) * channels + channel;
    switch (depth) {
    case 1:
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 8:
        return line[index];
    default: {
        // Samples of 16 bits come in the byte order of the machine.
        uint16_t value;
        std::memcpy(&value, line + index * 2, 2);
        return value;
    }
    }
}

} // namespace

QString CheckScanFrame(const TScanFrameParams &Params, int64_t MaxBytes)
{
    if (Params.Format < sffGray || Params.Format > sffBlue)
        return QStringLiteral("Der Scanner liefert ein unbekanntes Bildformat (%1).")
            .arg(Params.Format);
    if (Params.Depth != 1 && Params.Depth != 8 && Params.Depth != 16)
        return QStringLiteral("Der Scanner liefert eine nicht unterstützte Farbtiefe (%1 Bit).")
            .arg(Params.Depth);
    if (Params.PixelsPerLine < 1 || Params.PixelsPerLine > MaxScanSide || Params.Lines < -1
        || Params.Lines == 0 || Params.Lines > MaxScanSide)
        return QStringLiteral("Der Scanner liefert ein Bild ungültiger Größe (%1 x %2 Pixel).")
            .arg(Params.PixelsPerLine)
            .arg(Params.Lines);
    if (Params.BytesPerLine < NeededBytesPerLine(Params))
        return QStringLiteral("Der Scanner liefert zu kurze Bildzeilen (%1 Bytes).")
            .arg(Params.BytesPerLine);
    const int64_t lines = Params.Lines > 0 ? Params.Lines : 1;
    if (int64_t(Params.BytesPerLine) * lines > MaxBytes
        || int64_t(Params.PixelsPerLine) * lines > MaxScanPixels)
        return QStringLiteral("Das gescannte Bild ist zu groß für den Arbeitsspeicher.");
    return {};
}

QImage AssembleScanFrames(const std::vector<TScanFrame> &Frames, QString *Error, int64_t MaxBytes)
{
    if (Error)
        Error->clear();
    if (Frames.empty()) {
        Refuse(Error, QStringLiteral("Der Scanner lieferte kein Bild."));
        return {};
    }
    // The lines a frame holds: the announced number, or for an unknown height the whole lines
    // that arrived.
    std::vector<int32_t> frameLines;
    for (const TScanFrame &frame : Frames) {
        const QString problem = CheckScanFrame(frame.Params, MaxBytes);
        if (!problem.isEmpty()) {
            Refuse(Error, problem);
            return {};
        }
        const int64_t whole = frame.Data.size() / frame.Params.BytesPerLine;
        if (frame.Params.Lines > 0 && whole < frame.Params.Lines) {
            Refuse(Error, QStringLiteral("Der Scanner lieferte ein unvollständiges Bild."));
            return {};
        }
        const int64_t lines = frame.Params.Lines > 0 ? frame.Params.Lines : whole;
        if (lines < 1 || lines > MaxScanSide || lines * frame.Params.PixelsPerLine > MaxScanPixels
            || lines * frame.Params.BytesPerLine > MaxBytes) {
            Refuse(Error,
                   lines < 1 ? QStringLiteral("Der Scanner lieferte kein Bild.")
                             : QStringLiteral("Das gescannte Bild ist zu groß für den "
                                              "Arbeitsspeicher."));
            return {};
        }
        frameLines.push_back(int32_t(lines));
    }

    const TScanFrameParams &first = Frames.front().Params;
    const int32_t width = first.PixelsPerLine;
    const int32_t height = frameLines.front();
    const int32_t depth = first.Depth;

    if (Frames.size() == 1 && (first.Format == sffGray || first.Format == sffRGB)) {
        const TScanFrame &frame = Frames.front();
        const auto *data = reinterpret_cast<const uchar *>(frame.Data.constData());
        const int64_t stride = first.BytesPerLine;
        if (first.Format == sffGray) {
            const QImage::Format format = depth == 1 ? QImage::Format_Mono
                : depth == 8                         ? QImage::Format_Grayscale8
                                                     : QImage::Format_Grayscale16;
            QImage image(width, height, format);
            if (image.isNull()) {
                Refuse(Error,
                       QStringLiteral("Das gescannte Bild ist zu groß für den "
                                      "Arbeitsspeicher."));
                return {};
            }
            if (depth == 1)
                // A set bit is black: the scanner's two-colour pictures are ink on paper.
                image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            const size_t rowBytes = size_t(NeededBytesPerLine(first));
            for (int32_t y = 0; y < height; ++y)
                std::memcpy(image.scanLine(y), data + stride * y, rowBytes);
            return image;
        }
        if (depth == 8) {
            QImage image(width, height, QImage::Format_RGB888);
            if (image.isNull()) {
                Refuse(Error,
                       QStringLiteral("Das gescannte Bild ist zu groß für den "
                                      "Arbeitsspeicher."));
                return {};
            }
            for (int32_t y = 0; y < height; ++y)
                std::memcpy(image.scanLine(y), data + stride * y, size_t(width) * 3);
            return image;
        }
        const bool wide = depth == 16;
        QImage image(width, height, wide ? QImage::Format_RGBX64 : QImage::Format_RGB888);
        if (image.isNull()) {
            Refuse(Error,
                   QStringLiteral("Das gescannte Bild ist zu groß für den "
                                  "Arbeitsspeicher."));
            return {};
        }
        for (int32_t y = 0; y < height; ++y) {
            const uchar *line = data + stride * y;
            uchar *out = image.scanLine(y);
            for (int32_t x = 0; x < width; ++x) {
                if (wide) {
                    auto *pixel = reinterpret_cast<quint16 *>(out) + int64_t(x) * 4;
                    for (int32_t c = 0; c < 3; ++c)
                        pixel[c] = quint16(Sample(line, x, c, 3, depth));
                    pixel[3] = 0xFFFF;
                } else {
                    for (int32_t c = 0; c < 3; ++c)
                        out[int64_t(x) * 3 + c] = uchar(Sample(line, x, c, 3, depth));
                }
            }
        }
        return image;
    }

    // A scanner of three passes sends the red, the green and the blue frame, in any order.
    if (Frames.size() != 3) {
        Refuse(Error, QStringLiteral("Der Scanner lieferte eine ungültige Folge von Teilbildern."));
        return {};
    }
    std::array<const TScanFrame *, 3> channel {};
    for (size_t i = 0; i < Frames.size(); ++i) {
        const TScanFrameParams &params = Frames[i].Params;
        const int32_t c = params.Format - sffRed;
        if (c < 0 || c > 2 || channel[size_t(c)] || params.PixelsPerLine != width
            || frameLines[i] != height || params.Depth != depth) {
            Refuse(Error,
                   QStringLiteral("Der Scanner lieferte eine ungültige Folge von Teilbildern."));
            return {};
        }
        channel[size_t(c)] = &Frames[i];
    }
    const bool wide = depth == 16;
    QImage image(width, height, wide ? QImage::Format_RGBX64 : QImage::Format_RGB888);
    if (image.isNull()) {
        Refuse(Error, QStringLiteral("Das gescannte Bild ist zu groß für den Arbeitsspeicher."));
        return {};
    }
    for (int32_t y = 0; y < height; ++y) {
        uchar *out = image.scanLine(y);
        for (int32_t c = 0; c < 3; ++c) {
            const TScanFrame &frame = *channel[size_t(c)];
            const auto *line = reinterpret_cast<const uchar *>(frame.Data.constData())
                + int64_t(frame.Params.BytesPerLine) * y;
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t value = Sample(line, x, 0, 1, depth);
                if (wide)
                    reinterpret_cast<quint16 *>(out)[int64_t(x) * 4 + c] = quint16(value);
                else
                    out[int64_t(x) * 3 + c] = uchar(value);
            }
        }
        if (wide)
            for (int32_t x = 0; x < width; ++x)
                reinterpret_cast<quint16 *>(out)[int64_t(x) * 4 + 3] = 0xFFFF;
    }
    return image;
}

} // namespace opv

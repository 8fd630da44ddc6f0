#include "gdiplus/GPJpegEncoder.h"

#include <QColorSpace>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace opv {

namespace {

// libjpeg ends a failed call by calling error_exit, which must not return: it jumps back to the
// compression's start. No C++ object lives between the two.
struct TJpegErrors
{
    jpeg_error_mgr Manager;
    std::jmp_buf Back;
};

[[noreturn]] void JpegFailed(j_common_ptr Info)
{
    std::longjmp(reinterpret_cast<TJpegErrors *>(Info->err)->Back, 1);
}

// Warnings are of no use to the caller.
void JpegQuiet(j_common_ptr) { }

// The file collects in memory grown by malloc, since growing a QByteArray could throw through
// libjpeg's C frames.
struct TJpegTarget
{
    jpeg_destination_mgr Manager;
    JOCTET *Data;
    size_t Size;
};

constexpr size_t JpegFirstBlock = size_t(1) << 16;

TJpegTarget &TargetOf(j_compress_ptr Info)
{
    return *reinterpret_cast<TJpegTarget *>(Info->dest);
}

void JpegTargetStart(j_compress_ptr Info)
{
    TJpegTarget &target = TargetOf(Info);
    target.Data = static_cast<JOCTET *>(std::malloc(JpegFirstBlock));
    if (!target.Data)
        (*Info->err->error_exit)(reinterpret_cast<j_common_ptr>(Info));
    target.Size = JpegFirstBlock;
    target.Manager.next_output_byte = target.Data;
    target.Manager.free_in_buffer = target.Size;
}

boolean JpegTargetFull(j_compress_ptr Info)
{
    TJpegTarget &target = TargetOf(Info);
    const size_t used = target.Size;
    auto *grown = static_cast<JOCTET *>(std::realloc(target.Data, used * 2));
    if (!grown)
        (*Info->err->error_exit)(reinterpret_cast<j_common_ptr>(Info));
    target.Data = grown;
    target.Size = used * 2;
    target.Manager.next_output_byte = grown + used;
    target.Manager.free_in_buffer = target.Size - used;
    return TRUE;
}

void JpegTargetEnd(j_compress_ptr Info)
{
    TJpegTarget &target = TargetOf(Info);
    target.Size -= target.Manager.free_in_buffer;
}

// The unit in which the resolution is nearer to whole numbers, as other writers of JFIF files
// choose it: dots per inch (1) or per centimetre (2), the differences counted in inches.
void SetDensity(jpeg_compress_struct &Info, int DotsX, int DotsY)
{
    const auto offWhole = [](double Value) {
        return std::abs(Value - std::nearbyint(Value));
    };
    const double perInchX = DotsX * 2.54 / 100.;
    const double perInchY = DotsY * 2.54 / 100.;
    const double offInch = offWhole(perInchX) + offWhole(perInchY);
    const double offCm = (offWhole(DotsX / 100.) + offWhole(DotsY / 100.)) * 2.54;
    if (offInch < offCm) {
        Info.density_unit = 1;
        Info.X_density = UINT16(qRound(perInchX));
        Info.Y_density = UINT16(qRound(perInchY));
    } else {
        Info.density_unit = 2;
        Info.X_density = UINT16((DotsX + 50) / 100);
        Info.Y_density = UINT16((DotsY + 50) / 100);
    }
}

bool Compress(jpeg_compress_struct &Info,
              TJpegErrors &Errors,
              TJpegTarget &Target,
              const QImage &Pixels,
              int Quality)
{
    if (setjmp(Errors.Back))
        return false;
    jpeg_create_compress(&Info);
    Target.Manager.init_destination = JpegTargetStart;
    Target.Manager.empty_output_buffer = JpegTargetFull;
    Target.Manager.term_destination = JpegTargetEnd;
    Info.dest = &Target.Manager;
    Info.image_width = JDIMENSION(Pixels.width());
    Info.image_height = JDIMENSION(Pixels.height());
    // The rows as they lie in memory: a 32-bit pixel 0xffRRGGBB.
    Info.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    Info.in_color_space = JCS_EXT_BGRX;
#else
    Info.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&Info);
    SetDensity(Info, Pixels.dotsPerMeterX(), Pixels.dotsPerMeterY());
    jpeg_set_quality(&Info, std::clamp(Quality, 0, 100), TRUE);
    jpeg_start_compress(&Info, TRUE);
    constexpr JDIMENSION Batch = 16;
    std::array<JSAMPROW, Batch> rows;
    while (Info.next_scanline < Info.image_height) {
        const JDIMENSION count = std::min(Batch, Info.image_height - Info.next_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            // libjpeg only reads the rows.
            rows[i] = const_cast<JSAMPROW>(Pixels.constScanLine(int(Info.next_scanline + i)));
        jpeg_write_scanlines(&Info, rows.data(), count);
    }
    jpeg_finish_compress(&Info);
    return true;
}

} // namespace

bool JpegEncoderTakes(const QImage &Pixels)
{
    return !Pixels.isNull() && Pixels.format() == QImage::Format_RGB32
        && Pixels.textKeys().isEmpty() && !Pixels.colorSpace().isValid();
}

bool EncodeJpeg(const QImage &Pixels, int Quality, QByteArray &Encoded)
{
    if (!JpegEncoderTakes(Pixels))
        return false;
    jpeg_compress_struct info {};
    TJpegErrors errors {};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JpegFailed;
    errors.Manager.output_message = JpegQuiet;
    TJpegTarget target {};
    const bool done = Compress(info, errors, target, Pixels, Quality);
    jpeg_destroy_compress(&info);
    const std::unique_ptr<JOCTET, void (*)(void *)> file(target.Data, std::free);
    if (done)
        Encoded = QByteArray(reinterpret_cast<const char *>(file.get()), qsizetype(target.Size));
    return done;
}

} // namespace opv

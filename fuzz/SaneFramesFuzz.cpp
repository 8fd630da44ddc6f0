// Frames as a scanner announces and sends them, put together into a picture under a small cap:
// the assembly refuses with a reason or gives a picture of the announced width, never more.
#include "FuzzSupport.h"

#include "platform/SaneFrames.h"

#include <QtEndian>

#include <vector>

using namespace opv;

namespace {

// Each frame: format, depth, last-frame flag and a spare byte, then pixels per line, bytes per
// line, lines (signed) and the length of its data, each 16 bits little-endian; then the data.
constexpr qsizetype FrameHeaderBytes = 12;
constexpr int64_t CapBytes = int64_t(1) << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<TScanFrame> frames;
    size_t at = 0;
    while (frames.size() < 4 && size - at >= size_t(FrameHeaderBytes)) {
        const uint8_t *header = data + at;
        TScanFrame frame;
        frame.Params.Format = header[0];
        frame.Params.Depth = header[1];
        frame.Params.LastFrame = header[2] != 0;
        frame.Params.PixelsPerLine = qFromLittleEndian<uint16_t>(header + 4);
        frame.Params.BytesPerLine = qFromLittleEndian<uint16_t>(header + 6);
        frame.Params.Lines = qFromLittleEndian<int16_t>(header + 8);
        const size_t length = std::min<size_t>(qFromLittleEndian<uint16_t>(header + 10),
                                               size - at - FrameHeaderBytes);
        frame.Data = fuzz::Bytes(header + FrameHeaderBytes, length);
        at += size_t(FrameHeaderBytes) + length;
        frames.push_back(std::move(frame));
    }
    QString error;
    const QImage picture = AssembleScanFrames(frames, &error, CapBytes);
    OPV_FUZZ_CHECK(picture.isNull() != error.isEmpty());
    if (!picture.isNull()) {
        OPV_FUZZ_CHECK(picture.width() == frames.front().Params.PixelsPerLine);
        OPV_FUZZ_CHECK(int64_t(picture.height()) * frames.front().Params.BytesPerLine <= CapBytes);
        OPV_FUZZ_CHECK(CheckScanFrame(frames.front().Params, CapBytes).isEmpty());
    }
    return 0;
}

#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace opv {

// The kinds of frame a scanner sends, numbered as the scanner library numbers them.
enum TScanFrameFormat : int32_t { sffGray = 0, sffRGB = 1, sffRed = 2, sffGreen = 3, sffBlue = 4 };

// The parameters a scanner announces for one frame (the scanner library's SANE_Parameters).
// Lines is -1 when the height is known only at the end (hand scanners).
struct TScanFrameParams
{
    int32_t Format = sffGray;
    bool LastFrame = true;
    int32_t BytesPerLine = 0;
    int32_t PixelsPerLine = 0;
    int32_t Lines = 0;
    int32_t Depth = 8;
};

// One frame as it came from the scanner.
struct TScanFrame
{
    TScanFrameParams Params;
    QByteArray Data;
};

// The most bytes one scanned frame may take, and the most pixels a scanned picture may have.
constexpr int64_t MaxScanFrameBytes = int64_t(1) << 30;
constexpr int64_t MaxScanPixels = int64_t(256) << 20;

// Why a frame with these parameters cannot be taken (a German text), or an empty text when it
// can. Checked before anything is allocated; MaxBytes bounds the frame's data.
QString CheckScanFrame(const TScanFrameParams &Params, int64_t MaxBytes = MaxScanFrameBytes);

// Puts the frames of one scan together into a picture: one grey or colour frame, or a red, a
// green and a blue frame of the same size. Grey pictures of depth 1 become two-colour pictures
// (a set bit is black), of depth 8 and 16 grey pictures, colour pictures 24-bit or 64-bit.
// A null picture and a German reason in *Error when the frames do not make a picture.
QImage AssembleScanFrames(const std::vector<TScanFrame> &Frames,
                          QString *Error = nullptr,
                          int64_t MaxBytes = MaxScanFrameBytes);

} // namespace opv

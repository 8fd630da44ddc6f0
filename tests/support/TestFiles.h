#pragma once
// Files and bytes the tests make and compare.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace opv::test {

// Writes the bytes, making the folders on the way; a failure fails the test.
void WriteFile(const QString &path, const QByteArray &bytes);

// The file's bytes, or "<missing>" when it cannot be read, so a missing file never equals an
// empty one.
QByteArray ReadFile(const QString &path);

// The text as a UTF-16 little-endian file with its byte order mark.
QByteArray Utf16File(const QString &text);

// Bytes that do not pack: a linear congruential generator's high bytes from the seed.
QByteArray Noise(int size, uint32_t seed);

// A PNG of its header alone: the signature, a chunk "IHDR" for a picture of width x height
// pixels of the given bit depth and colour type, a comment chunk of commentBytes bytes when
// asked, an empty data chunk and the end chunk, each with its checksum. Readers give its size;
// there is no pixel to decode. Without a comment its bytes could fill few pixels; with one of
// a thousandth of the pixels' bytes they could fill them all.
QByteArray
PngHeaderOnly(int width, int height, int bitDepth = 8, int colourType = 2, int commentBytes = 0);

// A GIF of a canvas of width x height pixels and the given number of frames, each one red pixel
// (frame i at x = i) after a delay of a tenth of a second: 19 + 23 bytes a frame + 1. A large
// canvas in so few bytes is what a damaged or hostile file declares.
QByteArray GifDotsOnCanvas(uint16_t width, uint16_t height, int frames);

// A BMP file: the file header, an information header of 40 bytes for width x height pixels of
// the given depth and compression (0 plain, 1 runs of 8 bits), a grey palette for depths up to 8,
// then the pixel bytes as given. With fewer pixel bytes than the header declares it is what a
// damaged or hostile file holds: 60 bytes for (5065993, 42, 24, 0, six bytes 0xFF) are the first
// such header the fuzzing of the picture readers found.
QByteArray BmpFile(int32_t width,
                   int32_t height,
                   uint16_t bitsPerPixel,
                   uint32_t compression,
                   const QByteArray &pixels);

// A complete JPEG of width x height pixels in smooth colours.
QByteArray SmallJpeg(int width, int height);

// A file below tests/fixtures, by its path relative to that folder.
QString FixturePath(const QString &relative);

// Inflates a zlib stream with Python's zlib, a decoder independent of ours; a text saying what
// went wrong when Python is missing or refuses the stream.
QByteArray PythonInflate(const QByteArray &packed);

} // namespace opv::test

#pragma once
// JPEG files of 32-bit pictures, written by libjpeg straight from the picture's rows. Qt's writer
// copies every row into a buffer of 24-bit pixels one pixel at a time first, which on a page at
// 600 dpi took a fifth of the whole export; the file is the same byte for byte.
#include <QByteArray>
#include <QImage>

namespace opv {

// Whether EncodeJpeg takes the picture: RGB32 without text fields and without a colour space,
// whose files carry nothing but the pixels and the resolution.
bool JpegEncoderTakes(const QImage &Pixels);

// The picture as a baseline JFIF file at that quality (0 to 100), the resolution in dots per inch
// or per centimetre, whichever holds it the more exactly; false when the encoder does not take
// the picture or libjpeg fails.
bool EncodeJpeg(const QImage &Pixels, int Quality, QByteArray &Encoded);

} // namespace opv

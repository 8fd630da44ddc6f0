#pragma once
// Helpers of the picture tests: typed values spelled out byte by byte (so that expected records
// are built independently of the writer), small pictures of known colours, and painting into a
// bitmap at one pixel per sheet unit.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include "graphics/GdiPStuff_Graphics.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace opv::test {

inline QByteArray VStr(const char *text)
{
    const QByteArray bytes(text);
    return QByteArray(1, char(6)) + char(bytes.size()) + bytes;
}
inline QByteArray VInt(int32_t value)
{
    QByteArray out;
    if (value >= -128 && value <= 127) {
        out += char(2);
        out += char(int8_t(value));
    } else if (value >= -32768 && value <= 32767) {
        out += char(3);
        out += char(value & 0xFF);
        out += char((value >> 8) & 0xFF);
    } else {
        out += char(4);
        for (int i = 0; i < 4; ++i)
            out += char((uint32_t(value) >> (8 * i)) & 0xFF);
    }
    return out;
}
// A 64-bit typed value only where the value needs it, as the writer does.
inline QByteArray VInt64(int64_t value)
{
    if (value >= INT32_MIN && value <= INT32_MAX)
        return VInt(int32_t(value));
    QByteArray out(1, char(19));
    for (int i = 0; i < 8; ++i)
        out += char((uint64_t(value) >> (8 * i)) & 0xFF);
    return out;
}
inline QByteArray VBool(bool value)
{
    return QByteArray(1, char(value ? 9 : 8));
}
// An 80-bit extended float of a value that is a whole number or a binary fraction.
inline QByteArray VFloat(double value)
{
    QByteArray out(1, char(5));
    if (value == 0)
        return out + QByteArray(10, '\0');
    const bool negativ = value < 0;
    double m = negativ ? -value : value;
    int exponent = 0;
    while (m >= 2) {
        m /= 2;
        ++exponent;
    }
    while (m < 1) {
        m *= 2;
        --exponent;
    }
    const uint64_t mantisse = uint64_t(std::ldexp(m, 63));
    for (int i = 0; i < 8; ++i)
        out += char((mantisse >> (8 * i)) & 0xFF);
    const uint16_t se = uint16_t((exponent + 16383) | (negativ ? 0x8000 : 0));
    out += char(se & 0xFF);
    out += char(se >> 8);
    return out;
}
inline QByteArray Cat(std::initializer_list<QByteArray> parts)
{
    QByteArray out;
    for (const QByteArray &part : parts)
        out += part;
    return out;
}

// A W x H picture drawn by the caller, as PNG bytes.
inline QByteArray PngOf(int w, int h, const std::function<void(QPainter &)> &draw)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        draw(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Left half red, right half blue.
inline QByteArray RedBluePng(int w, int h)
{
    return PngOf(w, h, [w, h](QPainter &p) {
        p.fillRect(0, 0, w / 2, h, Qt::red);
        p.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    });
}

inline bool Near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A white W x H bitmap painted at one pixel per sheet unit.
inline QImage Painted(int w, int h, const std::function<void(TMyGraphics &)> &paint)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        paint(graphics);
        graphics.Flush();
    }
    return image;
}

} // namespace opv::test

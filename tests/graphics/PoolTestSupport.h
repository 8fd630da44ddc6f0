#pragma once
// What the tests of the picture pools (textures, structures) share: tiles written as files, a
// pool's document block as bytes and back, and a small image filled through a graphics.
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace opv::test {

inline QByteArray EncodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Makes the folders on the way.
inline void WriteFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

template<class TPool> QByteArray PoolBlock(TPool &pool)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        pool.Write(writer);
    }
    return stream.Bytes();
}

template<class TPool> void ReadBlock(TPool &pool, const QByteArray &block)
{
    TMemoryStream stream(block);
    TReader reader(stream, LayoutStreamBufferSize);
    pool.Read(reader);
}

// A square of the given side in a colour no tile uses, painted in pixel units.
inline QImage Filled(int side, const std::function<void(TGPGraphics &)> &paint)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(qRgb(10, 20, 30));
    QPainter painter(&image);
    {
        TGPGraphics graphics(&painter);
        graphics.SetPageUnit(UnitPixel);
        paint(graphics);
    }
    painter.end();
    return image;
}

// A fresh folder for each test; FFolder ends with a slash.
class PoolFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFolder = FDir.path() + QLatin1Char('/');
    }

    QTemporaryDir FDir;
    QString FFolder;
};

} // namespace opv::test

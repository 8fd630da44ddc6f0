#pragma once
// What the fill tests share: a stand-in for the picture settings of the page fields (whose real
// stream form belongs to the picture code), the pools and a small drawing surface.
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"
#include "shapes/FillTypes.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace opv::test {

// Picture settings reduced to a path and a colour, stored as a string and an Int64; painted as
// the colour, with a white band across the middle when stripes are asked for.
class TStandInPicture : public TFillPicture
{
public:
    void _Read(TReader &Reader, int32_t Version, bool) override
    {
        const QString path = Reader.ReadString();
        const ARGB colour = ARGB(uint64_t(Reader.ReadInt64()));
        FPfad = path;
        FColour = colour;
        LastVersion = Version;
    }
    void _Write(TWriter &Writer, bool) const override
    {
        Writer.WriteString(FPfad);
        Writer.WriteInteger(int64_t(FColour));
    }
    void Assign(const TFillPicture &Source) override
    {
        const auto &other = dynamic_cast<const TStandInPicture &>(Source);
        FPfad = other.FPfad;
        FColour = other.FColour;
    }
    void LoadFromFile(const QString &Filename) override
    {
        FPfad = Filename;
        FColour = 0xFF20A040u;
    }
    void Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, bool, bool ZeigeStreifen) override
    {
        TGPSolidBrush brush(FColour);
        Graphics->FillRectangle(&brush, OutRect);
        if (ZeigeStreifen) {
            TGPSolidBrush white(0xFFFFFFFFu);
            Graphics->FillRectangle(&white,
                                    TGPRectF {OutRect.X, OutRect.Y + OutRect.Height / 3,
                                              OutRect.Width, OutRect.Height / 3});
        }
    }
    QString Pfad() const override { return FPfad; }
    void SetPfad(const QString &Value) override { FPfad = Value; }

    QString FPfad;
    ARGB FColour = 0xFF808080u;
    int32_t LastVersion = -1;
};

// Sets the stand-in as the picture maker for one scope.
class TStandInPictureScope
{
public:
    TStandInPictureScope()
    {
        SetFillPictureMaker([](bool) { return std::make_unique<TStandInPicture>(); });
    }
    ~TStandInPictureScope() { SetFillPictureMaker({}); }
};

// The program-wide texture and structure pools for one scope, holding a texture "Leinen" (red and
// white squares of 4 pixels) and a structure (half-transparent black, every second column).
class TPoolsScope
{
public:
    TPoolsScope()
    {
        CreateGPTextures();
        CreateStrukturen();
        const QString folder = TemporaryRoot() + QStringLiteral("/pools/");
        QDir().mkpath(folder);
        QImage tile(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFFFFFFFu : 0xFFFF0000u);
        tile.save(folder + QStringLiteral("Leinen.png"));
        QImage lines(4, 4, QImage::Format_ARGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                lines.setPixel(x, y, x % 2 ? 0x80000000u : 0x00000000u);
        lines.save(folder + QStringLiteral("Rillen.png"));
        Texture = GPTextures()->AddItem(folder + QStringLiteral("Leinen.png"));
        Structure = Strukturen()->AddItem(folder + QStringLiteral("Rillen.png"));
    }
    ~TPoolsScope()
    {
        FreeStrukturen();
        FreeGPTextures();
    }

    TGPTexture *Texture = nullptr;
    TStruktur *Structure = nullptr;
};

// An image in pixel mode, white, with a drawing surface on it.
class TPixelSurface
{
public:
    TPixelSurface(int width, int height)
        : FImage(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        FImage.fill(0xFFFFFFFFu);
        FPainter = std::make_unique<QPainter>(&FImage);
        FGraphics = std::make_unique<TMyGraphics>(FPainter.get(), false, true);
    }
    ~TPixelSurface()
    {
        FGraphics.reset();
        FPainter->end();
    }
    TMyGraphics &Graphics() { return *FGraphics; }
    QRgb Pixel(int x, int y)
    {
        FGraphics->Flush();
        return FImage.pixel(x, y);
    }
    const QImage &Image()
    {
        FGraphics->Flush();
        return FImage;
    }

private:
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TMyGraphics> FGraphics;
};

} // namespace opv::test

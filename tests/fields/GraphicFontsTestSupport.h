#pragma once
// Graphic fonts made of plain pictures of known sizes, for the font and graphic text tests.
#include "fields/GraphicFonts.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <memory>

namespace opv::test {

// A PNG of Width x Height pixels of one colour.
inline QByteArray PlainPng(int Width, int Height, QColor Colour = Qt::red)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A character of a plain picture with its baseline and bearings in percent.
inline std::unique_ptr<TGFCharInfo> PlainChar(int Width,
                                              int Height,
                                              float BaseLine = 0,
                                              float LOffset = 0,
                                              float ROffset = 0,
                                              QColor Colour = Qt::red)
{
    auto info = std::make_unique<TGFCharInfo>(PlainPng(Width, Height, Colour));
    info->FBaseLine = BaseLine;
    info->FLOffset = LOffset;
    info->FROffset = ROffset;
    return info;
}

// A font whose slots of the given characters hold a copy of the character, metrics computed.
inline std::unique_ptr<TGraphicFont> PlainFont(const QString &Chars, const TGFCharInfo &Char)
{
    auto font = std::make_unique<TGraphicFont>();
    font->SetFilename(QStringLiteral("Testschrift"));
    for (int32_t slot = 0; slot < GraphicFontSlots; ++slot)
        if (Chars.contains(GraphicFontSlotChar(slot)))
            font->SetCharInfo(slot, std::make_unique<TGFCharInfo>(Char));
    font->UpdateFontMetrics();
    return font;
}

} // namespace opv::test

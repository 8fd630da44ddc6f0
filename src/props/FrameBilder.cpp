/*
 * Paints the 22-pixel dash cap and line position pictures in code and hands out the image lists
 * that buttons draw from. CapBild and PosBild each paint one picture on a transparent square,
 * TFrameBilder gathers them in one list, and LinienBilder returns that list. The shadow and font
 * button pictures are not painted here but come from the data module's lists.
 */
#include "props/FrameBilder.h"

#include "controls/ImageLists.h"
#include "controls/MyImageList.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace opv {

namespace {

constexpr int32_t BildSize = 22;

QImage EmptyBild()
{
    QImage image(BildSize, BildSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Two thick dashes whose ends show the cap.
QImage CapBild(TLinienBild Cap)
{
    QImage image = EmptyBild();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    const qreal top = 7;
    const qreal height = 8;
    // The caps reach past the 7-pixel dash yet stay inside the picture: the triangle form spans 0
    // to 10 and 11 to 21, the round form 1 to 10 and 12 to 21.
    for (const qreal left : {2.0, 13.0}) {
        const qreal width = 7;
        QPainterPath path;
        switch (Cap) {
        case lbCapTriangle:
            path.moveTo(left, top);
            path.lineTo(left + width - 2, top);
            path.lineTo(left + width + 1, top + height / 2);
            path.lineTo(left + width - 2, top + height);
            path.lineTo(left, top + height);
            path.lineTo(left - 2, top + height / 2);
            path.closeSubpath();
            break;
        case lbCapRound:
            path.addRoundedRect(QRectF(left - 1, top, width + 2, height), height / 2, height / 2);
            break;
        default:
            path.addRect(QRectF(left, top, width, height));
            break;
        }
        painter.drawPath(path);
    }
    return image;
}

// The field's edge (thin black) with the thick line on it, inside it or outside it; the field
// lies at the right.
QImage PosBild(TLinienBild Pos)
{
    QImage image = EmptyBild();
    QPainter painter(&image);
    const int32_t edge = 11;
    painter.fillRect(QRect(edge, 2, BildSize - 2 - edge, BildSize - 4), QColor(200, 220, 255));
    const int32_t lineWidth = 6;
    // With the edge at 11 and a width of 6 the line covers columns 11 to 16 inside, 5 to 10
    // outside and 8 to 13 centred.
    const int32_t left = Pos == lbPosInner ? edge
        : Pos == lbPosOuter                ? edge - lineWidth
                                           : edge - lineWidth / 2;
    painter.fillRect(QRect(left, 2, lineWidth, BildSize - 4), QColor(0, 0, 160, 200));
    // Painted last, so the thick line cannot cover the edge.
    painter.fillRect(QRect(edge, 0, 1, BildSize), Qt::black);
    return image;
}

// Both sets, painted once on first use, after the application object exists.
struct TFrameBilder
{
    TFrameBilder()
    {
        // The order of adding gives the list index, so both loops must follow the order of
        // TLinienBild.
        for (const TLinienBild cap : {lbCapNormal, lbCapTriangle, lbCapRound})
            Linien.AddImage(CapBild(cap));
        for (const TLinienBild pos : {lbPosCenter, lbPosInner, lbPosOuter})
            Linien.AddImage(PosBild(pos));
    }

    TMyImageList Linien {BildSize, BildSize};
};

TFrameBilder &FrameBilder()
{
    static TFrameBilder bilder;
    return bilder;
}

} // namespace

TMyImageList &SchattenBilder()
{
    return DMImageLists().ILSchatten22;
}

TMyImageList &LinienBilder()
{
    return FrameBilder().Linien;
}

TMyImageList &SchriftKnopfBilder()
{
    return DMImageLists().ILMenue22;
}

} // namespace opv

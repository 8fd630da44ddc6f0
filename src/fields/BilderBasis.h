#pragma once
// The drawing routine the picture views of the picture dialogs share.
#include "gdiplus/MyGDIPAPI.h"

#include <QSize>
#include <QString>

class QPainter;

namespace opv {

class TGPBitmap;
class TGPImageAttributes;

// What PaintBoxPicture drew: box pixels per picture pixel, and where the picture lies in the box.
struct TPaintBoxErgebnis
{
    double Scale = 1.0;
    TGPRect Rect {};
};

// Draws Bitmap into a paint box of the size Box through an off-screen 32-bit picture of that
// size: the largest rectangle of the picture's aspect, centred, lies on a large checkerboard so
// that transparent parts show, and the picture is drawn over it, through Attributes when given
// (a colour key). Without a picture the box shows "Kein Bild verfügbar!" in red, with Grund (why
// there is none) below when given, and the scale is 1. Background is the colour of the
// box outside the picture.
TPaintBoxErgebnis PaintBoxPicture(QPainter &Painter,
                                  const QSize &Box,
                                  TGPBitmap *Bitmap,
                                  ARGB Background,
                                  const TGPImageAttributes *Attributes = nullptr,
                                  const QString &Grund = QString());

// The text a picture view shows without a picture.
inline constexpr const char *KeinBildText = "Kein Bild verfügbar!";

} // namespace opv

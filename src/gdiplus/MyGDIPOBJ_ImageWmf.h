#pragma once
// Our own player for Windows metafiles (the 16-bit format clip art comes in), drawing onto a
// painter the way the EMF conversion does.
#include "gdiplus/MyGDIPAPI.h"

#include <QByteArray>

class QPainter;
class QRectF;

namespace opv {

// Plays the records of a Windows metafile (after its placeable header, if it has one) so that
// sourcePixels, given in the coordinates of the header's bounds, fills destination. Every record
// is checked against the bytes: a damaged one ends the playback, keeping what was drawn before.
Status PlayWmf(const QByteArray &bytes,
               const TMetafileHeader &header,
               QPainter &painter,
               const QRectF &destination,
               const QRectF &sourcePixels);

} // namespace opv

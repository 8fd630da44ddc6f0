#pragma once
#include "controls/MyImageList.h"

#include <QImage>
#include <QString>

namespace opv {

// The standard glyphs of the button kinds at 22 and 32 pixels (image i belongs to the kind with
// ordinal i + 1) and two small 16-pixel glyphs. One instance for the whole program.
class TDMStdImages
{
public:
    TDMStdImages();

    TMyImageList StdImages22 {22, 22};
    TMyImageList StdImages32 {32, 32};
    TMyImageList StdImages16 {16, 16};
};

// The program-wide glyph sets, made on first use (after the application object exists).
TDMStdImages &DMStdImages();
// The 18-pixel sets of the first 44 kinds (bkOK ... bkArrowEnd), enabled and in the disabled look.
TMyImageList &DefButtonsEnabled();
TMyImageList &DefButtonsDisabled();
inline constexpr int32_t DefButtonsCount = 44;

// The cached button bitmap of that resource name (any letter case); the cache keeps ownership.
// An unknown name raises an Exception, as a missing resource does.
const QImage &GetButtonGlyph(const QString &ResName);

} // namespace opv

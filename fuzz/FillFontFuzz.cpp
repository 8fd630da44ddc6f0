// Fills and fonts as layouts store them, read in every file version, then painted into a small
// surface; what was read must write out in a form that reads back to the same bytes.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternFills.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QPainter>

#include <functional>

using namespace opv;

namespace {

void Paint(TFillInfo &fill)
{
    QImage image(24, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, false, true);
        fuzz::Refusable([&] { fill.Fill(&graphics, TGPRectF {1, 1, 22, 14}, true); });
    }
    painter.end();
}

// Reads a fill in the current form; an accepted fill writes, reads back and writes the same.
void CurrentFill(const QByteArray &bytes)
{
    TFillInfo fill(false, frtReadFirst);
    if (!fuzz::ReadAll(bytes, [&](TReader &reader) { fill.Read(reader); }))
        return;
    const QByteArray written = fuzz::Written([&](TWriter &writer) { fill.Write(writer); });
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    TFillInfo again(false, frtReadFirst);
    OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { again.Read(reader); }));
    OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &writer) { again.Write(writer); }) == written);
    Paint(fill);
}

void OlderFill(const QByteArray &bytes, int32_t version)
{
    TFillInfo fill(false, frtReadLast);
    const bool accepted = fuzz::ReadAll(bytes, [&](TReader &reader) {
        if (version < 3)
            fill.ReadV2(reader);
        else if (version % 2)
            fill.ReadOhneBild(reader);
        else
            fill.ReadV12(reader);
    });
    if (accepted)
        Paint(fill);
}

void Font(const QByteArray &bytes, bool asFont)
{
    TFontInfo font;
    if (!fuzz::ReadAll(bytes, [&](TReader &reader) {
            if (asFont)
                font.ReadAsFont(reader);
            else
                font.Read(reader);
        }))
        return;
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    fuzz::CheckRoundTrip(font);
}

void Pattern(const QByteArray &bytes)
{
    TPatternFill pattern;
    if (!fuzz::ReadAll(bytes, [&](TReader &reader) { pattern.Read(reader); }))
        return;
    TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    fuzz::CheckRoundTrip(pattern);
}

} // namespace

void fuzz::PrepareTarget()
{
    // Empty pools: names of textures and structures are looked up, and unknown ones refused.
    CreateGPTextures();
    CreateStrukturen();
}

// The first byte: the reader (low three bits) and the file version the stream claims (the rest,
// 1 to 32).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const int32_t version = 1 + (choice.Which >> 3);
    TLeseVersionScope scope(version, version);
    switch (choice.Which & 7) {
    case 0:
    case 1:
        CurrentFill(choice.Rest);
        break;
    case 2:
        OlderFill(choice.Rest, version);
        break;
    case 3:
    case 4:
        Font(choice.Rest, (choice.Which & 7) == 4);
        break;
    default:
        Pattern(choice.Rest);
    }
    return 0;
}

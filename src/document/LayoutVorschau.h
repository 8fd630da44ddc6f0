#pragma once
// The preview header at the head of every layout file: a fifth-scale picture of the first page,
// so that file dialogs can show a layout without reading it.
#include "document/LayoutBasis.h"

namespace opv {

class TReader;
class TWriter;

// Draws the page through Paint into a fifth-scale picture (16 bits per pixel) and writes Boolean
// true and the picture as PNG in one binary value. VorschauRendern is on while Paint runs.
void WriteLayoutVorschau(TWriter &Writer,
                         const TFeldPaintRoutine &Paint,
                         const TLayoutBasis &Owner);
// Reads the Boolean and passes over the picture behind it; a picture longer than the bytes left
// is a read error before anything is skipped.
void SkipLayoutVorschau(TReader &Reader);

} // namespace opv

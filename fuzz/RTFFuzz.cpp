// Rich text from documents and the clipboard: read by the renderer's reader, drawn by DrawRTF at
// an angle chosen by the first byte, and loaded into the rich edit's document and written back.
#include "FuzzSupport.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "text/MyRichEdit.h"
#include "text/RTFStuff.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

using namespace opv;

void fuzz::PrepareTarget() { }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, false);
        graphics.SetPageScale(0.1f);
        DrawRTF(&graphics, choice.Rest, TGPRectF {10, 10, 500, 300}, choice.Which % 3,
                float(choice.Which) * 15.0f);
    }
    QTextDocument document;
    RTFToRichEditDocument(ParseRTF(choice.Rest), document);
    RichEditDocumentToRTF(document);
    return 0;
}

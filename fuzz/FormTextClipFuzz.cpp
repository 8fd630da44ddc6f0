// The formatted text's clipboard range as other programs put it on the clipboard: a range the
// reader refuses changes nothing of the text it was to go into; an accepted one goes in whole and
// leaves every paragraph ending in exactly one paragraph end.
#include "FuzzSupport.h"

#include "base/TypedStream.h"
#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Select.h"

using namespace opv;

void fuzz::PrepareTarget() { }

namespace {

bool EveryParagraphEndsOnce(const TMyFormText &Text)
{
    for (int32_t p = 0; p < Text.ParaCount(); ++p) {
        const TMyFormTextParagraph *para = Text.GetPara(p);
        if (para->PartsCount() == 0)
            return false;
        for (int32_t i = 0; i < para->PartsCount(); ++i) {
            if ((para->GetPart(i)->Terminator() == mfttParaEnd) != (i + 1 == para->PartsCount()))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    TMyFormText text(QStringLiteral("Liberation Sans"), 10, false, false);
    text.SetText(QStringLiteral("Erster Absatz\rZweiter Absatz mit Text"), btjustLeft);
    text.FormatText(400, 300);
    TMyFormCaretPos caret(&text);
    // The first byte picks the place the range goes to.
    caret.SetParaIdx(choice.Which & 1);
    caret.SetCharCount(choice.Which >> 1);
    caret.UpdateCurrentPos();
    text.SelRange()->SetStartPos(caret);
    const QByteArray before = fuzz::Written([&](TWriter &writer) { text.Write(writer); });
    if (!text.SelRange()->PasteRangeStream(choice.Rest)) {
        OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &writer) { text.Write(writer); }) == before);
        return 0;
    }
    OPV_FUZZ_CHECK(EveryParagraphEndsOnce(text));
    OPV_FUZZ_CHECK(caret.CallUndo());
    OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &writer) { text.Write(writer); }) == before);
    return 0;
}

#pragma once
// The caret and selection cases start alike: a text in Liberation Sans 10 pt laid out 60 mm wide,
// its caret, and the caret placed at a character with the selection starting there.
#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace opv::formtexttest {

struct FormTextFixture : ::testing::Test
{
    void Make(const QString &Text)
    {
        SetFormTextScreenDpi(96);
        text = std::make_unique<TMyFormText>(QStringLiteral("Liberation Sans"), 10, false, false);
        text->SetText(Text, btjustLeft);
        if (text->ParaCount() == 0)
            text->Paragraphs().Add(new TMyFormTextParagraph(text.get(), nullptr, true));
        text->FormatText(600, 400);
        caret = std::make_unique<TMyFormCaretPos>(text.get());
    }
    void PlaceAt(int32_t Para, int32_t Chars)
    {
        caret->SetParaIdx(Para);
        caret->SetCharCount(Chars);
        caret->UpdateCurrentPos();
        text->SelRange()->SetStartPos(*caret);
    }
    std::unique_ptr<TMyFormText> text;
    std::unique_ptr<TMyFormCaretPos> caret;
};

} // namespace opv::formtexttest

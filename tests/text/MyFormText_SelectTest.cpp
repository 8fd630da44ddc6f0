/*
 * Exercises the selected range of a form text: copying, cutting, pasting, deleting, changing
 * attributes and the area that is highlighted. Select marks a range from one paragraph and
 * character position up to another, and the operation under test is then called on Range(). Copied
 * text travels as plain text and in a binary format of its own, which ReadFormTextClipRange parses
 * and PasteRangeStream inserts. The last test damages such streams systematically and checks that
 * a paste either succeeds as a whole or leaves the text as it was.
 */
#include "text/MyFormText_Select.h"

#include "FormTextTestSupport.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

struct SelectFixture : formtexttest::FormTextFixture
{
    TMyFormEditRange &Range() { return *text->SelRange(); }
    // The end position is exclusive. Select sets no start itself, so it relies on PlaceAt having
    // begun the range at the first position; the caret then moves on, has its position updated and
    // is handed over as the end.
    void Select(int32_t FromPara, int32_t From, int32_t ToPara, int32_t To)
    {
        PlaceAt(FromPara, From);
        caret->SetParaIdx(ToPara);
        caret->SetCharCount(To);
        caret->UpdateCurrentPos();
        Range().SetEndPos(*caret);
    }
};

TEST_F(SelectFixture, CopyWithinOnePartPutsExactlyTheSelectionInBothForms)
{
    Make(QStringLiteral("Hallo Welt"));
    // Positions 1 to 4 of "Hallo" are "all", so the cut further down leaves "Ho".
    Select(0, 1, 0, 4);
    Range().CopyToClipboard();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("all"));
    TMyFormTextClipRange read;
    ASSERT_TRUE(ReadFormTextClipRange(data->data(FormTextMimeType()), text.get(), read));
    // The selection lies inside a single part, so the stream holds one part cut down to the
    // selected letters, not the whole word.
    EXPECT_FALSE(read.OverParts);
    ASSERT_EQ(read.Parts.size(), 1u);
    EXPECT_EQ(read.Parts[0]->TextString(), QStringLiteral("all"));
    Range().CutToClipboard();
    EXPECT_EQ(text->AsString(), QStringLiteral("Ho Welt\r\n"));
}

TEST_F(SelectFixture, DeletingOverThreeParagraphsLeavesHeadAndTail)
{
    Make(QStringLiteral("erster Absatz\rzweiter\rdritter Absatz"));
    // The head "ers" of the first paragraph and the tail "er Absatz" of the third remain and are
    // joined as "erser Absatz", with the caret at the seam, position 3.
    Select(0, 3, 2, 5);
    EXPECT_EQ(Range().GetSelText(), QStringLiteral("ter Absatz\r\nzweiter\r\ndritt"));
    Range().DeleteRange();
    EXPECT_EQ(text->ParaCount(), 1);
    EXPECT_EQ(text->AsString(), QStringLiteral("erser Absatz\r\n"));
    EXPECT_EQ(caret->CharCount(), 3);
    // One undo brings back the three paragraphs, so the deletion counts as a single step.
    ASSERT_TRUE(caret->CallUndo());
    EXPECT_EQ(text->ParaCount(), 3);
}

TEST_F(SelectFixture, BoldWithoutSelectionTakesTheWordAtTheCaret)
{
    Make(QStringLiteral("eins zwei drei"));
    // Position 6 is inside "zwei", which covers 5 to 9.
    PlaceAt(0, 6);
    Range().SetFontBold(bsTrue);
    const TMyFormTextParagraph *para = text->GetPara(0);
    QStringList bold;
    for (int32_t i = 0; i < para->PartsCount(); ++i) {
        if (para->GetPart(i)->AktBold())
            bold << para->GetPart(i)->TextString();
    }
    // The list must hold one entry without the neighbouring spaces, so the bold neither spills
    // over nor falls into several parts.
    EXPECT_EQ(bold, QStringList {QStringLiteral("zwei")});
    EXPECT_EQ(text->AsString(), QStringLiteral("eins zwei drei\r\n"));
}

TEST_F(SelectFixture, MixedSelectionShowsIndefiniteBoldAndKeepsIt)
{
    Make(QStringLiteral("eins zwei"));
    Select(0, 0, 0, 4);
    Range().SetFontBold(bsTrue);
    Select(0, 0, 0, 9);
    // The range now covers the bold "eins" and the plain "zwei", which have no common value.
    EXPECT_EQ(Range().TextAttributes().Bold(), bsIndefinite);
    const QString before = text->AsString();
    // Writing the indefinite value back must act as "leave as is"; taken as off, it would strip
    // the bold from "eins".
    Range().TextAttributes().SetBold(bsIndefinite);
    EXPECT_TRUE(text->GetPara(0)->GetPart(0)->AktBold());
    EXPECT_EQ(text->AsString(), before);
}

TEST_F(SelectFixture, DefaultSizeThroughTheAggregateIsStoredAsInherited)
{
    Make(QStringLiteral("eins zwei"));
    Select(0, 0, 0, 4);
    // Gives the part a size of its own first, so that the next call has something to undo.
    Range().SetFontSize(14);
    Range().TextAttributes().SetFontSize(10);
    // Infinity stands for an inherited size: setting 10 through the aggregate does not store the
    // number 10 in the part.
    EXPECT_TRUE(std::isinf(text->GetPara(0)->GetPart(0)->FontSize()));
}

TEST_F(SelectFixture, PastedLineBreakSplitsTheParagraph)
{
    Make(QStringLiteral("vorher nachher"));
    PlaceAt(0, 7);
    auto *data = new QMimeData;
    data->setText(QStringLiteral("eins\r\nzwei "));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    Range().PasteFromClipboard();
    // "eins" joins the text before the caret and "zwei " the text behind it, which leaves the
    // caret at position 5 of the new paragraph.
    EXPECT_EQ(text->AsString(), QStringLiteral("vorher eins\r\nzwei nachher\r\n"));
    EXPECT_EQ(caret->ParaIdx(), 1);
    EXPECT_EQ(caret->CharCount(), 5);
}

TEST_F(SelectFixture, OwnFormatOverParagraphsRoundTrips)
{
    Make(QStringLiteral("erster Absatz\rzweiter\rdritter Absatz"));
    Select(0, 7, 2, 7);
    Range().CopyToClipboard();
    // Position 14 is the end of "dritter Absatz", so the copied "Absatz" is attached directly to
    // it and the two other pieces follow as paragraphs of their own.
    PlaceAt(2, 14);
    Range().PasteFromClipboard();
    EXPECT_EQ(text->AsString(),
              QStringLiteral("erster Absatz\r\nzweiter\r\ndritter AbsatzAbsatz\r\n"
                             "zweiter\r\ndritter\r\n"));
    // Every paragraph ends with exactly one paragraph end.
    for (int32_t p = 0; p < text->ParaCount(); ++p) {
        const TMyFormTextParagraph *para = text->GetPara(p);
        for (int32_t i = 0; i < para->PartsCount(); ++i)
            EXPECT_EQ(para->GetPart(i)->Terminator() == mfttParaEnd, i + 1 == para->PartsCount());
    }
}

TEST_F(SelectFixture, AStreamCutShortChangesNothing)
{
    Make(QStringLiteral("erster Absatz\rzweiter\rdritter Absatz"));
    Select(0, 7, 2, 7);
    const QByteArray whole = Range().RangeStream();
    ASSERT_GT(whole.size(), 20);
    PlaceAt(1, 3);
    const QString before = text->AsString();
    const int32_t undoCount = caret->UndoStack().Count();
    // Tries a nearly empty stream, one broken off in the middle and one that lacks just its last
    // byte.
    for (const qsizetype cut : {qsizetype(1), whole.size() / 2, whole.size() - 1}) {
        EXPECT_FALSE(Range().PasteRangeStream(whole.left(cut))) << cut;
        EXPECT_EQ(text->AsString(), before) << cut;
    }
    // A refused paste must not leave a snapshot either, or the next undo would appear to do
    // nothing.
    EXPECT_EQ(caret->UndoStack().Count(), undoCount);
    // The intact stream goes in at the same place, which shows that the refusals came from the
    // cuts and not from the position.
    EXPECT_TRUE(Range().PasteRangeStream(whole));
    EXPECT_NE(text->AsString(), before);
}

TEST_F(SelectFixture, AStreamWithAParagraphEndInsideAParagraphIsRefused)
{
    Make(QStringLiteral("ab"));
    TMemoryStream stream;
    {
        TWriter writer(stream, 1024);
        writer.WriteBoolean(true);
        text->GetPara(0)->GetPart(0)->Write(writer); // ends in a paragraph end
        writer.WriteBoolean(false);
        writer.WriteBoolean(false);
    }
    TMyFormTextClipRange read;
    QString error;
    // The stream is complete and its part is valid in itself; what must be refused is the
    // paragraph end in a place where the paragraph goes on. The reader also has to give a reason.
    EXPECT_FALSE(ReadFormTextClipRange(stream.data(), text.get(), read, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SelectFixture, PastedTextIsCappedAtOneHundredThousandCharacters)
{
    Make(QString());
    auto *data = new QMimeData;
    // The text has no line breaks, so what is inserted stays in paragraph 0 and its length can be
    // compared with the cap directly.
    data->setText(QString(MaxInsertedChars + 500, QLatin1Char('x')));
    QGuiApplication::clipboard()->setMimeData(data);
    PlaceAt(0, 0);
    Range().PasteFromClipboard();
    EXPECT_EQ(text->GetPara(0)->CharCount(), MaxInsertedChars);
}

TEST_F(SelectFixture, AttributeOnASelectionEndingAtAPartEndStaysInside)
{
    Make(QStringLiteral("eins zwei drei"));
    // Italic on 5 to 14 sets "zwei drei" apart from "eins", so the next selection, 0 to 4, ends
    // right beside a differently formatted neighbour.
    Select(0, 5, 0, 14);
    Range().SetFontItalic(bsTrue);
    Select(0, 0, 0, 4);
    Range().SetUnderline(mftuDouble);
    const TMyFormTextParagraph *para = text->GetPara(0);
    for (int32_t i = 0; i < para->PartsCount(); ++i) {
        const TMyFormTextPart *part = para->GetPart(i);
        // Compares both ways: the part "eins" must have the double underline, and a part with any
        // other text must not.
        EXPECT_EQ(part->Underline() == mftuDouble, part->TextString() == QStringLiteral("eins"))
            << part->TextString().toStdString();
    }
}

TEST_F(SelectFixture, TheHighlightOfTwoLinesIsOneArea)
{
    Make(QStringLiteral("Eins zwei drei vier fünf sechs sieben acht neun"));
    text->FormatText(200, 400);
    // In the narrow layout this range begins in the first line, behind two characters, and ends in
    // a later one. The point at the left edge of the first line must therefore stay outside the
    // area.
    Select(0, 2, 0, 20);
    TGPRegion &area = Range().MarkedArea();
    // The first line to the right edge, the next from the left edge.
    EXPECT_TRUE(area.IsVisible(195.0f, 3.0f));
    EXPECT_FALSE(area.IsVisible(0.5f, 3.0f));
    const float secondLine = text->GetPara(0)->Lines().GetLine(1)->LineRect().Y + 2;
    EXPECT_TRUE(area.IsVisible(0.5f, secondLine));
}

// Every cut and every changed byte of the three kinds of range: refused without a trace, or
// pasted whole with each paragraph ending once, and undone to the text before.
TEST(FormTextClipRangeReader, DamagedRangesGoInWholeOrNotAtAll)
{
    // This test runs without the fixture and so sets the resolution itself.
    SetFormTextScreenDpi(96);
    TMyFormText source(QStringLiteral("Liberation Sans"), 10, false, false);
    source.SetText(QStringLiteral("Erster Absatz mit Wort\rZweiter Absatz\rDritter"), btjustLeft);
    source.FormatText(800, 400);
    TMyFormCaretPos sourceCaret(&source);
    // Selects the given range in the source text and returns it in the binary format. Start and
    // end are both taken from the one caret, so it has to be updated before each is set.
    auto range = [&](int32_t fromPara, int32_t from, int32_t toPara, int32_t to) {
        sourceCaret.SetParaIdx(fromPara);
        sourceCaret.SetCharCount(from);
        sourceCaret.UpdateCurrentPos();
        source.SelRange()->SetStartPos(sourceCaret);
        sourceCaret.SetParaIdx(toPara);
        sourceCaret.SetCharCount(to);
        sourceCaret.UpdateCurrentPos();
        source.SelRange()->SetEndPos(sourceCaret);
        return source.SelRange()->RangeStream();
    };
    // The first range lies inside the word "Erster", the second runs over several words to the end
    // of the first paragraph at 22, and the third reaches across the three paragraphs.
    const QList<QByteArray> streams = {range(0, 1, 0, 5), range(0, 7, 0, 22), range(0, 7, 2, 4)};
    // Compares texts by their serialised form, which can reveal differences in formatting that
    // AsString would not show.
    auto written = [](const TMyFormText &text) {
        TMemoryStream stream;
        {
            TWriter writer(stream, 1024);
            text.Write(writer);
        }
        return stream.data();
    };
    int accepted = 0;
    int refused = 0;
    for (const QByteArray &whole : streams) {
        QList<QByteArray> inputs;
        // Starts with the empty stream and stops one byte short of the whole.
        for (qsizetype cut = 0; cut < whole.size(); ++cut)
            inputs << whole.left(cut);
        // Puts four values in turn at each position. Where the byte already has that value, the
        // input is the intact stream.
        for (qsizetype at = 0; at < whole.size(); ++at)
            for (const char value : {char(0), char(8), char(9), char(0x7F)}) {
                QByteArray changed = whole;
                changed[at] = value;
                inputs << changed;
            }
        for (const QByteArray &input : inputs) {
            // Each input meets a fresh text with the caret before "zwei", so an earlier paste
            // cannot influence a later one.
            TMyFormText text(QStringLiteral("Liberation Sans"), 10, false, false);
            text.SetText(QStringLiteral("eins zwei\rdrei"), btjustLeft);
            text.FormatText(600, 400);
            TMyFormCaretPos caret(&text);
            caret.SetCharCount(5);
            caret.UpdateCurrentPos();
            text.SelRange()->SetStartPos(caret);
            const QByteArray before = written(text);
            if (!text.SelRange()->PasteRangeStream(input)) {
                ++refused;
                ASSERT_EQ(written(text), before);
                continue;
            }
            ++accepted;
            for (int32_t p = 0; p < text.ParaCount(); ++p) {
                const TMyFormTextParagraph *para = text.GetPara(p);
                ASSERT_GT(para->PartsCount(), 0);
                for (int32_t i = 0; i < para->PartsCount(); ++i)
                    ASSERT_EQ(para->GetPart(i)->Terminator() == mfttParaEnd,
                              i + 1 == para->PartsCount());
            }
            // A paste that went in must be one undo step, however many paragraphs it brought.
            ASSERT_TRUE(caret.CallUndo());
            ASSERT_EQ(written(text), before);
        }
    }
    // Both outcomes have to occur: a reader that refused everything would otherwise pass the
    // checks in the loop.
    EXPECT_GT(accepted, 3);
    EXPECT_GT(refused, 100);
}

} // namespace
} // namespace opv

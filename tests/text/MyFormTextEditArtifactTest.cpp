/*
 * Draws a text with many looks in the control and saves the picture, then writes three clipboard
 * streams to files and reads each back. The attributes go through the control's one selection: the
 * caret is moved to both ends in turn, the range takes them, and the attribute is set on the
 * range. Offsets are looked up in the paragraph's current text, because insertions move what
 * follows. The streams come from a second text without a control, with a caret of its own. Without
 * an artifacts folder the test is skipped.
 */
#include "text/MyFormTextEdit.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// Puts the selection of the control's text from one place to another (characters in their
// paragraphs).
void SelectIn(TMyFormTextEdit &Edit, int32_t FromPara, int32_t From, int32_t ToPara, int32_t To)
{
    // One caret serves both ends, so the range has to take the start before the caret moves on.
    // Paragraph and character are both set before UpdateCurrentPos, so that it never works on half
    // a position.
    TMyFormCaretPos &caret = *Edit.CaretPos();
    TMyFormEditRange &range = *Edit.FormText()->SelRange();
    caret.SetParaIdx(FromPara);
    caret.SetCharCount(From);
    caret.UpdateCurrentPos();
    range.SetStartPos(caret);
    caret.SetParaIdx(ToPara);
    caret.SetCharCount(To);
    caret.UpdateCurrentPos();
    range.SetEndPos(caret);
}

void PlaceIn(TMyFormTextEdit &Edit, int32_t Para, int32_t Chars)
{
    // Equal ends make an empty selection, which leaves the caret as a plain insertion point.
    SelectIn(Edit, Para, Chars, Para, Chars);
}

// The offset of the first match, with case respected, or -1 if the word is missing.
int32_t Where(TMyFormTextEdit &Edit, int32_t Para, const QString &Word)
{
    return int32_t(Edit.FormText()->GetPara(Para)->AsString().indexOf(Word));
}

// The word's characters get an attribute through the selection.
template<class Apply>
void Mark(TMyFormTextEdit &Edit, int32_t Para, const QString &Word, Apply apply)
{
    // The word's length gives the end of the selection. A missing word ends only this helper; the
    // failure is recorded and the test goes on.
    const int32_t at = Where(Edit, Para, Word);
    ASSERT_GE(at, 0) << Word.toStdString();
    SelectIn(Edit, Para, at, Para, at + int32_t(Word.size()));
    apply(*Edit.FormText()->SelRange());
}

// The editor at 96 dpi with every look it has: bold, small caps, the seven underline kinds, a
// variable and a function, the soft hyphen mark, the marks of spaces, line breaks and paragraph
// ends, white text with its silver outline, and a selection over two lines in one frame.
TEST(MyFormTextEditArtifact, EditorAndClipboardStreams)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    SetFormTextScreenDpi(96);
    TMyFormText master(QStringLiteral("Liberation Sans"), 12, false, false);
    // Each carriage return starts a new paragraph, giving 0 to 3. The double spaces after Variable
    // and Funktion are the places for the two insertions.
    master.SetText(
        QStringLiteral("Fett und Kapitälchen, Variable  und Funktion  sowie Sil\u00A6ben\r"
                       "einfach doppelt fett punktiert fettpunktiert gestrichelt "
                       "fettgestrichelt\r"
                       "Zeilenumbruch und weiße Schrift\r"
                       "Eine Auswahl über zwei Zeilen wird als ein einziger Umriss "
                       "gerahmt, auch wenn die Zeilen verschieden lang sind."),
        btjustLeft);
    QWidget window;
    window.resize(600, 420);
    // Declared after its parent window, so it is destroyed first and the window does not try to
    // delete an object on the stack.
    TMyFormTextEdit edit(&window);
    edit.setObjectName(QStringLiteral("FormTextEdit"));
    edit.setGeometry(0, 0, 600, 420);
    window.show();
    edit.SetFormText(&master);
    // The whole box in view: the bitmap at 150 % fits the client.
    const QRect client = edit.ClientRect();
    // Turns client pixels back into tenths, height first: a client 408 pixels high gives 400 / 1.5
    // / 96 * 254 = 705.6, cut to 705. The 8 and 24 pixels taken off leave room around the bitmap.
    edit.SetEditSize(int32_t((client.height() - 8) / 1.5 / 96 * 254),
                     int32_t((client.width() - 24) / 1.5 / 96 * 254));

    Mark(edit, 0, QStringLiteral("Fett"), [](TMyFormEditRange &r) { r.SetFontBold(bsTrue); });
    Mark(edit, 0, QStringLiteral("Kapitälchen"),
         [](TMyFormEditRange &r) { r.SetSmallcaps(bsTrue); });
    // The function first: a placeholder before it would count one character.
    PlaceIn(edit, 0, Where(edit, 0, QStringLiteral("Funktion")) + 9);
    edit.InsertFunction(QStringLiteral("{Datum}"));
    // Eight letters and one space: the variable goes between the two spaces, so it keeps one on
    // each side.
    PlaceIn(edit, 0, Where(edit, 0, QStringLiteral("Variable")) + 9);
    edit.InsertVariable(QStringLiteral("Name"));
    const std::pair<const char *, TMyFormTextUnderline> kinds[]
        = {{"einfach", mftuSingle},
           {"doppelt", mftuDouble},
           {"fett ", mftuBoldLine},
           {"punktiert", mftuDotted},
           {"fettpunktiert", mftuBoldDotted},
           {"gestrichelt", mftuDashed},
           {"fettgestrichelt", mftuBoldDashed}};
    for (const auto &[word, kind] : kinds) {
        const QString text = QString::fromUtf8(word).trimmed();
        // The word boundaries keep fett from matching inside fettpunktiert and punktiert from
        // matching its end. Here fett is found at 16 and fettpunktiert at 31.
        const int32_t at = int32_t(edit.FormText()->GetPara(1)->AsString().indexOf(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(text))));
        ASSERT_GE(at, 0) << word;
        SelectIn(edit, 1, at, 1, at + int32_t(text.size()));
        edit.FormText()->SelRange()->SetUnderline(kind);
    }
    Mark(edit, 2, QStringLiteral("weiße Schrift"),
         [](TMyFormEditRange &r) { r.SetFontColor(0xFFFFFFFFu); });
    // A manual line break inside the paragraph.
    PlaceIn(edit, 2, Where(edit, 2, QStringLiteral("umbruch")));
    edit.CaretPos()->ProcessChar(QChar(13), true);
    edit.FormText()->FormatText();
    const TMyFormTextParagraph *last = edit.FormText()->GetPara(3);
    // The frame over two lines can only be shown if the last paragraph really wrapped.
    ASSERT_GE(last->Lines().Count(), 2);
    // Made last because each earlier step used the same selection, and only the final one is in
    // the picture.
    SelectIn(edit, 3, Where(edit, 3, QStringLiteral("zwei")), 3,
             Where(edit, 3, QStringLiteral("verschieden")));
    edit.Update();
    // Lets pending paint and layout events run before the control is grabbed.
    QApplication::processEvents();
    const QImage shot = edit.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(folder + QStringLiteral("/formtext"));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/formtext/editor.png")));

    // The three clipboard streams, each read back whole by the checked reader.
    TMyFormText sample(QStringLiteral("Liberation Sans"), 10, false, false);
    sample.SetText(QStringLiteral("Erster Absatz mit fettem Wort\rZweiter Absatz\rDritter"),
                   btjustLeft);
    sample.FormatText(800, 400);
    TMyFormCaretPos caret(&sample);
    // Does for the text without a control what SelectIn does for the control.
    auto select = [&](int32_t fromPara, int32_t from, int32_t toPara, int32_t to) {
        caret.SetParaIdx(fromPara);
        caret.SetCharCount(from);
        caret.UpdateCurrentPos();
        sample.SelRange()->SetStartPos(caret);
        caret.SetParaIdx(toPara);
        caret.SetCharCount(to);
        caret.UpdateCurrentPos();
        sample.SelRange()->SetEndPos(caret);
    };
    // Characters 18 to 24 are the word fettem. Making it bold gives the first paragraph several
    // parts, which the second stream needs.
    select(0, 18, 0, 24);
    sample.SelRange()->SetFontBold(bsTrue);
    struct Clip
    {
        const char *Name;
        int32_t FromPara, From, ToPara, To;
        bool OverParts, OverParas;
    };
    // The first range, rste, stays inside one part. The second, from Absatz to Wo, crosses the
    // bold word. The third runs from mit in the first paragraph to Drit in the last.
    const Clip clips[] = {{"clip-part.bin", 0, 1, 0, 5, false, false},
                          {"clip-parts.bin", 0, 7, 0, 27, true, false},
                          {"clip-paras.bin", 0, 14, 2, 4, true, true}};
    for (const Clip &clip : clips) {
        select(clip.FromPara, clip.From, clip.ToPara, clip.To);
        const QByteArray bytes = sample.SelRange()->RangeStream();
        test::WriteFile(folder + QStringLiteral("/formtext/") + QString::fromLatin1(clip.Name),
                        bytes);
        // A fresh object for each stream, so no flag is left over from the one before.
        TMyFormTextClipRange read;
        ASSERT_TRUE(ReadFormTextClipRange(bytes, &sample, read)) << clip.Name;
        EXPECT_EQ(read.OverParts, clip.OverParts) << clip.Name;
        EXPECT_EQ(read.OverParas, clip.OverParas) << clip.Name;
    }
}

} // namespace
} // namespace opv

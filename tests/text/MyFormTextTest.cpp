/*
 * Checks form text from four sides: the shared font cache, the model of paragraphs and parts, the
 * binary stream, and the line layout with its region outlines. Expected widths and kernings are
 * worked out from a metrics fixture instead of from the code under test. Stream tests turn a text
 * into bytes and back, and compare bytes to tell whether anything changed. Layout tests call
 * FormatText first and then look at the pieces (sub parts) that it cut from each part. Lengths are
 * in tenths of a millimetre and font sizes in points, so 72 points are 254 units.
 */
#include "text/MyFormText.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "text/GdiPUtils.h"

#include <gtest/gtest.h>

#include "support/StreamBytes.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <map>
#include <vector>

namespace opv {
namespace {

using test::Written;

// Allowed difference in layout units, a thousandth of a millimetre. It absorbs float rounding
// between the widths summed here and those summed by the layout.
constexpr float Tolerance = 0.01f;
const QString FormTextFamily = QStringLiteral("Liberation Sans");

// Advances and pairs of the font file as the script beside the fixtures read them.
struct TFileMetrics
{
    // Font design units per em, the divisor in Scale. It comes from the fixture's E record and has
    // to be read before any width is asked for.
    int UnitsPerEm = 0;
    std::map<char16_t, int> Advances;
    // Keyed by left and right character in that order, in font design units. A negative value
    // moves the right character closer to the left one.
    std::map<std::pair<char16_t, char16_t>, int> Pairs;

    // The fixture is parsed once, on first use, and the tests then share the same read-only
    // object.
    static const TFileMetrics &Liberation()
    {
        static const TFileMetrics metrics = [] {
            TFileMetrics m;
            QFile file(test::FixturePath(QStringLiteral("formtext/liberation-sans-metrics.tsv")));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QStringList f = in.readLine().split(u'\t');
                // The first field names the record: E carries the em size, A a character code and
                // its advance, K two character codes and their kerning. Codes are decimal numbers,
                // so a tab or a quote as a character cannot upset the split.
                if (f[0] == u"E")
                    m.UnitsPerEm = f[1].toInt();
                else if (f[0] == u"A")
                    m.Advances[char16_t(f[1].toInt())] = f[2].toInt();
                else if (f[0] == u"K")
                    m.Pairs[{char16_t(f[1].toInt()), char16_t(f[2].toInt())}] = f[3].toInt();
            }
            return m;
        }();
        return metrics;
    }
    // Turns font design units into layout units. At 10 points the em is 10 * 254 / 72 = 35.28
    // units; with an em of 2000 design units, an advance of 1000 would become 17.64.
    float Scale(float Points) const { return float(Points * 254.0 / 72.0 / UnitsPerEm); }
    // at() throws for a character without an A record, so text used with these metrics must stay
    // within the characters of the fixture.
    float Advance(char16_t c, float Points) const { return Advances.at(c) * Scale(Points); }
    float Kern(char16_t a, char16_t b, float Points) const
    {
        // A pair without a record means no kerning, so a miss gives 0 and is not an error, unlike
        // a missing advance.
        const auto at = Pairs.find({a, b});
        return at == Pairs.end() ? 0 : at->second * Scale(Points);
    }
};

// The stored bytes stand for the whole persistent state. Tests compare them before and after an
// action, which also catches changed attributes that AsString does not show.
QByteArray Stored(const TMyFormText &Text)
{
    return Written([&](TWriter &writer) { Text.Write(writer); });
}

// Reads into an existing text, so a caller can see what happens to the old content when the read
// fails. Error may be left out when only the result matters.
bool ReadInto(TMyFormText &Text, const QByteArray &Bytes, QString *Error = nullptr)
{
    TMemoryStream stream(Bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    return Text.Read(reader, Error);
}

// A text with every kind of part and changed attributes everywhere.
std::unique_ptr<TMyFormText> RichSample()
{
    // The callback has to be in place before SetText, because SetText asks it whether the words in
    // braces are functions. Here "Datum" is accepted, which gives the sample a function part.
    auto text = std::make_unique<TMyFormText>(FormTextFamily, 10, false, false);
    text->SetOnFuncTextOK([](TMyFormText *, const QString &f, bool &ok) { ok = f == u"Datum"; });
    text->SetText(QStringLiteral("Tag für »Tag« {Datum} Ende\r\nZweite Zeile"), btjustFull);
    TMyFormTextParagraph *first = text->GetPara(0);
    first->SetMarginTop(12.5f);
    first->SetIndentLeft(30);
    first->SetLineDistance(mftldProportional);
    first->SetProportional(1.25f);
    first->SetBackColor(0xFFEEDDCCu);
    TMyFormTextPart *part = first->GetPart(0);
    part->SetBold(bsTrue);
    part->SetUnderline(mftuDouble);
    part->SetFontColor(0xFF336699u);
    part->SetUnderColor(0xFFFF0000u);
    part->SetSmallCaps(true);
    // The variable goes between the first plain part and the function, so the sample holds plain,
    // variable and function parts. The test never deletes it: once inserted, it is left to the
    // paragraph's part list.
    auto *var = new TMyFormTextVariable(first, *part, QStringLiteral("Name"));
    first->Parts().Insert(1, var);
    // A font name and size of its own in the second paragraph puts explicit values into the
    // stream, next to the inherited ones of the other parts.
    text->GetPara(1)->GetPart(0)->SetFontName(QStringLiteral("DejaVu Sans"));
    text->GetPara(1)->GetPart(0)->SetFontSize(14);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Fonts

TEST(FormTextFonts, OneFontPerNameSizeAndStyle)
{
    TMyFormTextFonts &fonts = FormTextFonts();
    // Pointers are compared, not attributes: equal requests must give the same object. The family
    // name is matched without regard to case, while another size or style flag gives another font.
    TMyFormTextFont *a = fonts.GetFont(QStringLiteral("liberation sans"), 10, false, true);
    EXPECT_EQ(a, fonts.GetFont(QStringLiteral("LIBERATION SANS"), 10, false, true));
    EXPECT_NE(a, fonts.GetFont(FormTextFamily, 10, true, true));
    EXPECT_NE(a, fonts.GetFont(FormTextFamily, 10.5f, false, true));
    // Sizes that are no positive number cannot break the order: they get the default size.
    TMyFormTextFont *bad = fonts.GetFont(FormTextFamily, std::nanf(""), false, false);
    // NaN compares false with every number, so as part of a sort key it would break the ordering
    // that lookups depend on. NaN, -3 and the default size therefore have to end at one and the
    // same font.
    EXPECT_EQ(bad, fonts.GetFont(FormTextFamily, -3, false, false));
    EXPECT_EQ(bad, fonts.GetFont(FormTextFamily, TGPFontInfo().Size(), false, false));
}

TEST(FormTextFonts, MetricsAndGlyphsFromTheFontFile)
{
    const TFileMetrics &m = TFileMetrics::Liberation();
    TMyFormTextFont *font = FormTextFonts().GetFont(FormTextFamily, 10, false, false);
    EXPECT_NEAR(font->SpaceWidth(), m.Advance(u' ', 10), Tolerance);
    EXPECT_NEAR(font->HyphenWidth(), m.Advance(u'-', 10), Tolerance);
    // A previous character of 0 means there is none, so the plain advance comes back. With T in
    // front, the next check expects the pair's kerning to be included in the width.
    EXPECT_NEAR(font->GlyphWidth(0, u'a'), m.Advance(u'a', 10), Tolerance);
    EXPECT_NEAR(font->GlyphWidth(u'T', u'a'), m.Advance(u'a', 10) + m.Kern(u'T', u'a', 10),
                Tolerance);
    // Makes sure the fixture really delivered kerning. Kern answers 0 for an unknown pair, so
    // without pairs the other comparisons would say nothing about it.
    EXPECT_LT(m.Kern(u'A', u'V', 10), 0);
    EXPECT_NEAR(font->LineHeight(), font->Ascent() + font->Descent() + font->ExtLeading(),
                Tolerance);
    EXPECT_NEAR(font->UnderlinePos(), font->Descent() / 2, Tolerance);
    // A space places no glyph and still answers its advance.
    std::vector<TPlacedGlyph> glyphs;
    // A start other than 0 shows that the position is left alone and not merely reset.
    float pos = 5;
    EXPECT_NEAR(font->AddGlyph(u'T', u' ', pos, glyphs), m.Advance(u' ', 10), Tolerance);
    EXPECT_TRUE(glyphs.empty());
    EXPECT_EQ(pos, 5);
    // A glyph with outline is moved by the pair's kerning first.
    pos = 0;
    font->AddGlyph(u'T', u'a', pos, glyphs);
    // The position takes up the kerning but not the advance. AddGlyph returns the advance, so a
    // caller has to add it before placing the next glyph.
    EXPECT_NEAR(pos, m.Kern(u'T', u'a', 10), Tolerance);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].X, pos);
    // The small capitals' font: x-height plus leading, in points.
    TMyFormTextFont *small = FormTextFonts().GetSmallFont(font);
    // The factor 72 / 254 turns layout units back into points: if x-height and leading add up to
    // 25.4 units, the small font has 7.2 points.
    EXPECT_NEAR(small->FontSize(), (font->XHeight() + font->Leading()) * 72 / 254, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Model

TEST(FormTextModel, PlainTextSetAndReadBackIsTheSame)
{
    TMyFormText text(FormTextFamily, 10, false, false);
    // With every function refused, braces have to survive as ordinary text, whether nested,
    // unclosed or well formed.
    text.SetOnFuncTextOK([](TMyFormText *, const QString &, bool &ok) { ok = false; });
    const QStringList cases = {
        QStringLiteral("»Zitat« und «Gegenzitat»"),
        QStringLiteral("Trenn¦stelle und Tab\tdanach"),
        QStringLiteral("Zeile eins\r\nZeile zwei\r\n\r\nnach Leerzeile"),
        QStringLiteral("Klammern {offen und {doppelt} und zu}"),
        QStringLiteral("nur {offen"),
        QStringLiteral("Leerzeichen am Ende "),
        QStringLiteral("  zwei  Leerzeichen  "),
    };
    for (const QString &plain : cases) {
        text.SetText(plain, btjustLeft);
        // AsString ends every paragraph with a line end, the last one too, although the input had
        // none there. That is why the expected text is the input plus one line end.
        EXPECT_EQ(text.AsString(), plain + QStringLiteral("\r\n")) << plain.toStdString();
        // The string alone cannot prove this: a variable called Gegenzitat would also read back as
        // «Gegenzitat». So the kind of each part is checked as well.
        for (int32_t p = 0; p < text.ParaCount(); ++p)
            for (int32_t i = 0; i < text.GetPara(p)->PartsCount(); ++i)
                EXPECT_EQ(text.GetPara(p)->GetPart(i)->Kind(), TMyFormTextPart::pkPlain);
    }
}

TEST(FormTextModel, BracesMarkFunctionsTheHostAccepts)
{
    TMyFormText text(FormTextFamily, 10, false, false);
    // An empty string leaves no paragraph at all, whereas a newly constructed text has one with
    // one part. IsEmpty still answers false here, so it cannot stand in for a check of ParaCount
    // before GetPara(0).
    text.SetText(QString(), btjustLeft);
    EXPECT_EQ(text.ParaCount(), 0);
    EXPECT_FALSE(text.IsEmpty());

    text.SetOnFuncTextOK([](TMyFormText *, const QString &f, bool &ok) { ok = f == u"Datum"; });
    text.SetText(QStringLiteral("Heute {Datum} ist"), btjustCenter);
    ASSERT_EQ(text.ParaCount(), 1);
    TMyFormTextParagraph *para = text.GetPara(0);
    EXPECT_EQ(para->Justification(), btjustCenter);
    // The brace expression splits the text into "Heute", the function and " ist". The space before
    // the brace becomes the terminator of the first part, while the space behind it stays as the
    // first character of the last part.
    ASSERT_EQ(para->PartsCount(), 3);
    EXPECT_EQ(para->GetPart(0)->GetTextString(), QStringLiteral("Heute"));
    EXPECT_EQ(para->GetPart(0)->Terminator(), mfttSpace);
    ASSERT_EQ(para->GetPart(1)->Kind(), TMyFormTextPart::pkFunction);
    EXPECT_EQ(static_cast<TMyFormTextFunction *>(para->GetPart(1))->FuncText(), u"Datum");
    // A function counts as one character however long its name is, so positions in the text do not
    // depend on the name.
    EXPECT_EQ(para->GetPart(1)->GetTextLength(), 1);
    EXPECT_EQ(para->GetPart(2)->GetTextString(), QStringLiteral(" ist"));
    EXPECT_EQ(para->GetPart(2)->Terminator(), mfttParaEnd);

    text.SetText(QStringLiteral("Heute {Morgen} ist"), btjustLeft);
    // A refused function does not split the text: the braces stay inside the single plain part.
    ASSERT_EQ(text.GetPara(0)->PartsCount(), 1);
    EXPECT_EQ(text.AsString(), QStringLiteral("Heute {Morgen} ist\r\n"));
}

TEST(FormTextModel, CountsAndInheritance)
{
    TMyFormText text(FormTextFamily, 10, false, false);
    TMyFormTextParagraph *para = text.GetPara(0);
    TMyFormTextPart *part = para->GetPart(0);
    // A space terminator counts as a character and a paragraph end does not. "ab" is therefore 3
    // long with the space and 2 once the terminator is changed.
    part->SetText(QStringLiteral("ab"), mfttSpace);
    EXPECT_EQ(part->GetTextLength(), 3);
    part->SetTerminator(mfttParaEnd);
    EXPECT_EQ(part->GetTextLength(), 2);
    auto *var = new TMyFormTextVariable(para, *part, QStringLiteral("Name"));
    para->Parts().Insert(0, var);
    EXPECT_EQ(var->GetTextLength(), 1);
    EXPECT_EQ(text.AsString(), QStringLiteral("«Name»ab\r\n"));

    // Infinity is the stored mark for an inherited size. Setting the size the text already has, or
    // one that is not a number, falls back to that mark; only the different size 12 is kept as a
    // value of the part.
    part->SetFontSize(10);
    EXPECT_TRUE(std::isinf(part->FontSize()));
    part->SetFontSize(std::nanf(""));
    EXPECT_TRUE(std::isinf(part->FontSize()));
    part->SetFontSize(12);
    EXPECT_EQ(part->AktFontSize(), 12);
    // The same rule for bold: the text itself is not bold, so bsFalse adds nothing and is kept as
    // bsIndefinite, meaning inherited.
    part->SetBold(bsFalse);
    EXPECT_EQ(part->Bold(), bsIndefinite);

    part->SetText(QStringLiteral("wort"), mfttSpace);
    // Positions start at 1 and the terminator counts as the fifth character of "wort ". Deleting
    // from 3 removes "r", "t" and the space; the 9 reaches past the end and is cut to what is
    // there.
    part->DeleteChars(3, 9);
    EXPECT_EQ(part->GetTextString(), QStringLiteral("wo"));
    EXPECT_EQ(part->Terminator(), mfttNone);
}

// Splitting keeps every paragraph ending in exactly one plain paragraph end, placeholders too.
TEST(FormTextModel, SplitParagraphsKeepTheirEnds)
{
    // The comparison works in both directions: the last part must carry the paragraph end and no
    // earlier part may. The last part must also be plain, since a variable or function cannot
    // close a paragraph.
    auto check = [](const TMyFormText &text) {
        for (int32_t p = 0; p < text.ParaCount(); ++p) {
            const TMyFormTextParagraph *para = text.GetPara(p);
            ASSERT_GT(para->PartsCount(), 0);
            for (int32_t i = 0; i < para->PartsCount(); ++i)
                EXPECT_EQ(para->GetPart(i)->Terminator() == mfttParaEnd,
                          i == para->PartsCount() - 1);
            EXPECT_EQ(para->Parts().Last()->Kind(), TMyFormTextPart::pkPlain);
        }
    };
    TMyFormText text(FormTextFamily, 10, false, false);
    text.SetText(QStringLiteral("Hallo Welt"), btjustLeft);
    // The split position names a part, a piece of it and a character. Pieces come from the layout,
    // so the text is laid out before it is split.
    text.FormatText(1000, 100);
    TMyFormTextParagraph *first = text.GetPara(0);
    // This constructor also changes its source: it takes everything from part 0, piece 1,
    // character 0 onwards, here "Welt", out of the first paragraph. The space after "Hallo" gives
    // way to the paragraph end. The new paragraph still has to be added to the text by the caller.
    text.Paragraphs().Add(new TMyFormTextParagraph(*first, 0, 1, 0));
    EXPECT_EQ(text.AsString(), QStringLiteral("Hallo\r\nWelt\r\n"));
    check(text);

    // Splits once in front of the placeholder and once behind it. In both cases the first
    // paragraph has no plain text left to carry its end: at 0 it becomes an empty paragraph, at 1
    // it holds the variable followed by the end.
    for (const int32_t charIdx : {0, 1}) {
        text.SetText(QStringLiteral("x"), btjustLeft);
        TMyFormTextParagraph *para = text.GetPara(0);
        para->Parts().Insert(0,
                             new TMyFormTextVariable(para, *para->GetPart(0), QStringLiteral("V")));
        text.FormatText(1000, 100);
        text.Paragraphs().Add(new TMyFormTextParagraph(*para, 0, 0, charIdx));
        EXPECT_EQ(text.AsString(),
                  charIdx == 0 ? QStringLiteral("\r\n«V»x\r\n") : QStringLiteral("«V»\r\nx\r\n"));
        check(text);
    }
}

// ---------------------------------------------------------------------------------------------
// Stream

TEST(FormTextStream, RoundTripsByteExact)
{
    const auto text = RichSample();
    const QByteArray bytes = Stored(*text);
    TMyFormText again(FormTextFamily, 10, false, false);
    ASSERT_TRUE(ReadInto(again, bytes));
    // Equal bytes cover margins, colours and the other attributes; the string comparison below
    // covers only the text.
    EXPECT_EQ(Stored(again), bytes);
    EXPECT_EQ(again.AsString(), text->AsString());
    // FormTextReadVersion is shared by all readers and holds the version of the last stream read,
    // so it has to be checked before the next read.
    EXPECT_EQ(FormTextReadVersion, 2);
}

// Version 1 gave the part kind as a Bool: true a variable.
TEST(FormTextStream, VersionOneReadsVariablesThroughTheBoolKind)
{
    // Writes the old format by hand. The order is fixed: version, then for each paragraph a true,
    // its head and its parts, where each part is again announced by a true. A false ends the parts
    // and another false ends the paragraphs.
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(1);
        w.WriteBoolean(true);
        w.WriteInteger(int32_t(btjustRight));
        for (int i = 0; i < 5; ++i)
            w.WriteFloat(0);
        w.WriteInteger(int32_t(mftldEinzeilig));
        w.WriteFloat(1);
        w.WriteFloat(0);
        w.WriteFloat(0);
        w.WriteInteger(int64_t(0));
        auto part = [&](bool variable, const QString &text, TMFTTerminator term) {
            w.WriteBoolean(true);
            // This Boolean is the one difference from the part layout of version 2, which has an
            // integer kind in the same place. Reading it as an integer would put every later field
            // out of step.
            w.WriteBoolean(variable);
            w.WriteString(text);
            w.WriteInteger(int32_t(term));
            w.WriteString(QString());
            // Infinity stands for the inherited font size, just as in the model.
            w.WriteFloat(std::numeric_limits<double>::infinity());
            w.WriteInteger(int32_t(bsIndefinite));
            w.WriteInteger(int32_t(bsTrue));
            w.WriteInteger(int64_t(0));
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(int32_t(mftuSingle));
            w.WriteBoolean(false);
            // Colours are written as 64-bit integers: 0xFF00FF00 is 4278255360, which is more than
            // a signed 32-bit value can hold.
            w.WriteInteger(int64_t(0xFF00FF00u));
            w.WriteInteger(int64_t(0));
            if (variable)
                w.WriteString(QStringLiteral("Vorname"));
        };
        // The text of a variable is a single placeholder character; its name follows at the end of
        // the record, and only for variables.
        part(true, QStringLiteral("¤"), mfttVarBreak);
        part(false, QStringLiteral(" fertig"), mfttParaEnd);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
    });
    TMyFormText text(FormTextFamily, 10, false, false);
    ASSERT_TRUE(ReadInto(text, bytes));
    EXPECT_EQ(FormTextReadVersion, 1);
    ASSERT_EQ(text.ParaCount(), 1);
    TMyFormTextParagraph *para = text.GetPara(0);
    EXPECT_EQ(para->Justification(), btjustRight);
    ASSERT_EQ(para->PartsCount(), 2);
    ASSERT_EQ(para->GetPart(0)->Kind(), TMyFormTextPart::pkVariable);
    EXPECT_EQ(static_cast<TMyFormTextVariable *>(para->GetPart(0))->VarName(), u"Vorname");
    EXPECT_EQ(para->GetPart(1)->Italic(), bsTrue);
    EXPECT_EQ(para->GetPart(1)->UnderColor(), 0xFF00FF00u);
    EXPECT_EQ(text.AsString(), QStringLiteral("«Vorname» fertig\r\n"));
}

// A stream that fails anywhere, or breaks the paragraph rules, leaves the text as it was.
TEST(FormTextStream, DamagedStreamsChangeNothing)
{
    const QByteArray good = Stored(*RichSample());
    struct TCase
    {
        const char *Name;
        std::function<void(TWriter &)> Write;
    };
    // Writes the marker and head of a paragraph with harmless values. Justification and line
    // distance are left open so that a case can damage exactly one of them.
    auto paraHead = [](TWriter &w, int32_t just, int32_t distance) {
        w.WriteBoolean(true);
        w.WriteInteger(just);
        for (int i = 0; i < 5; ++i)
            w.WriteFloat(0);
        w.WriteInteger(distance);
        w.WriteFloat(1);
        w.WriteFloat(0);
        w.WriteFloat(0);
        w.WriteInteger(int64_t(0));
    };
    auto part = [](TWriter &w, int32_t kind, int32_t term, int32_t underline) {
        w.WriteBoolean(true);
        w.WriteInteger(kind);
        w.WriteString(QStringLiteral("x"));
        w.WriteInteger(term);
        w.WriteString(QString());
        w.WriteFloat(10);
        w.WriteInteger(2);
        w.WriteInteger(2);
        w.WriteInteger(int64_t(0));
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(underline);
        w.WriteBoolean(false);
        w.WriteInteger(int64_t(0));
        w.WriteInteger(int64_t(0));
        // Variables and functions, kinds 1 and 2, carry one more string after the shared
        // attributes. An unknown kind gets none.
        if (kind == 1 || kind == 2)
            w.WriteString(QStringLiteral("v"));
    };
    // Builds a stream with one paragraph, in which each part is given as kind, terminator and
    // underline. The inner lambda copies its captures because it runs long after the arguments of
    // this call are gone.
    auto one = [&](int32_t just, int32_t distance, std::vector<std::array<int32_t, 3>> parts) {
        return [=](TWriter &w) {
            w.WriteInteger(2);
            paraHead(w, just, distance);
            for (const auto &p : parts)
                part(w, p[0], p[1], p[2]);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
        };
    };
    // Each case breaks one rule and keeps the rest valid, so a refusal can be traced to that rule.
    // A valid paragraph for comparison is justification 0, distance 1 and a single part {0,
    // mfttParaEnd, 1}.
    const std::vector<TCase> cases = {
        {"newer version",
         [](TWriter &w) {
             w.WriteInteger(3);
         }},
        {"no paragraph",
         [](TWriter &w) {
             w.WriteInteger(2);
             w.WriteBoolean(false);
         }},
        {"kind 3", one(0, 1, {{3, mfttParaEnd, 1}})},
        {"terminator 10", one(0, 1, {{0, 10, 1}})},
        {"underline 9", one(0, 1, {{0, mfttParaEnd, 9}})},
        {"justification 5", one(5, 1, {{0, mfttParaEnd, 1}})},
        {"line distance 7", one(0, 7, {{0, mfttParaEnd, 1}})},
        {"no paragraph end", one(0, 1, {{0, mfttNone, 1}})},
        {"two paragraph ends", one(0, 1, {{0, mfttParaEnd, 1}, {0, mfttParaEnd, 1}})},
        {"end on a variable", one(0, 1, {{1, mfttParaEnd, 1}})},
        {"no parts", one(0, 1, {})},
        {"cut short",
         [&](TWriter &w) {
             w.Write(good.constData(), good.size() - 7);
         }},
    };
    for (const TCase &c : cases) {
        // A fresh sample for each case keeps a text altered by one case from hiding or causing a
        // failure in the next.
        const auto text = RichSample();
        const QString before = text->AsString();
        const QByteArray stored = Stored(*text);
        QString error;
        EXPECT_FALSE(ReadInto(*text, Written(c.Write), &error)) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
        EXPECT_EQ(text->AsString(), before) << c.Name;
        EXPECT_EQ(Stored(*text), stored) << c.Name;
    }
}

// Every byte of a stored text changed, and every cut: the reader either refuses and leaves the
// text alone, or what it accepted stores again byte for byte.
TEST(FormTextStream, MutatedStreamsAreWhollyReadOrNotAtAll)
{
    const QByteArray good = Stored(*RichSample());
    for (qsizetype at = 0; at < good.size(); ++at) {
        // The three masks flip the lowest bit, one high bit and all bits, which gives small steps,
        // large jumps and inverted bytes for flags, counts and numbers alike.
        for (const int change : {1, 0x40, 0xFF}) {
            QByteArray bytes = good;
            bytes[at] = char(uint8_t(bytes[at]) ^ change);
            for (const bool cut : {false, true}) {
                // A cut takes the first bytes of the undamaged stream, starting with none at all,
                // so the mask plays no part in it.
                const QByteArray input = cut ? good.left(at) : bytes;
                const auto text = RichSample();
                const QByteArray before = Stored(*text);
                if (ReadInto(*text, input)) {
                    // The accepted text is compared with its own second round trip, not with the
                    // input. The reader may normalise a value, such as a font size that is not
                    // positive, so the stored bytes can rightly differ from the damaged ones.
                    const QByteArray again = Stored(*text);
                    TMyFormText copy(FormTextFamily, 10, false, false);
                    ASSERT_TRUE(ReadInto(copy, again));
                    EXPECT_EQ(Stored(copy), again);
                    // Accepting a stream also means that it can be laid out: whatever values got
                    // through must still give a finite height.
                    text->FormatText(200, 100);
                    EXPECT_TRUE(std::isfinite(text->TextHeight()));
                } else {
                    EXPECT_EQ(Stored(*text), before) << at;
                }
            }
        }
    }
}

// Damaged numbers in a stream are kept as read but laid out as held values.
TEST(FormTextStream, NonFiniteAndNegativeValuesLayOutFinite)
{
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // These three distances take a number from the paragraph: the factor, the minimum height or
    // the leading. So a bad number reaches the line height itself and not just the margins and
    // indents.
    for (const TMyFormTextLineDistance distance :
         {mftldProportional, mftldMindestens, mftldDurchschuss}) {
        for (const float bad : {nan, inf, -inf, -50.0f}) {
            TMyFormText text(FormTextFamily, 10, false, false);
            text.SetText(QStringLiteral("Ein Absatz mit einigen Wörtern\r\nund noch einer"),
                         btjustFull);
            for (int32_t p = 0; p < text.ParaCount(); ++p) {
                TMyFormTextParagraph *para = text.GetPara(p);
                para->SetLineDistance(distance);
                para->SetMarginTop(bad);
                para->SetMarginBottom(bad);
                para->SetIndentLeft(bad);
                para->SetIndentRight(bad);
                para->SetProportional(bad);
                para->SetMinLineHeight(bad);
                para->SetLeading(bad);
            }
            // The reader takes a size that is no positive number as inherited.
            const QByteArray bytes = Stored(text);
            TMyFormText again(FormTextFamily, 10, false, false);
            ASSERT_TRUE(ReadInto(again, bytes));
            // Byte equality shows that the bad numbers are kept in the model and the stream.
            // Limiting them is left to the layout, which must not write the limited values back.
            EXPECT_EQ(Stored(again), bytes);
            again.FormatText(300, 200);
            EXPECT_TRUE(std::isfinite(again.TextHeight()));
            EXPECT_GE(again.TextHeight(), 0);
            for (int32_t p = 0; p < again.ParaCount(); ++p) {
                const TMyFormTextParagraph *para = again.GetPara(p);
                EXPECT_TRUE(std::isfinite(para->ParaHeight()));
                EXPECT_GE(para->ParaHeight(), 0);
                // Every piece is checked because positions build on each other: one NaN in an
                // indent or a line height would spread into everything placed after it.
                for (int32_t i = 0; i < para->PartsCount(); ++i)
                    for (int32_t s = 0; s < para->GetPart(i)->SubPartsCount(); ++s) {
                        const TGPRectF r = para->GetPart(i)->GetSubPart(s)->TextRect();
                        EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y)
                                    && std::isfinite(r.Width) && std::isfinite(r.Height));
                    }
            }
        }
    }
    // The stream is written by hand because SetFontSize already turns such a size into the
    // inherited one, so a stored text could not contain it. After reading, the size has to be
    // infinity again, and the size in effect the text's own 10.
    for (const double size : {double(std::nanf("")), 0.0, -12.0}) {
        const QByteArray bytes = Written([&](TWriter &w) {
            w.WriteInteger(2);
            w.WriteBoolean(true);
            w.WriteInteger(0);
            for (int i = 0; i < 5; ++i)
                w.WriteFloat(0);
            w.WriteInteger(1);
            w.WriteFloat(1);
            w.WriteFloat(0);
            w.WriteFloat(0);
            w.WriteInteger(int64_t(0));
            w.WriteBoolean(true);
            w.WriteInteger(0);
            w.WriteString(QStringLiteral("x"));
            w.WriteInteger(int32_t(mfttParaEnd));
            w.WriteString(QString());
            w.WriteFloat(size);
            w.WriteInteger(2);
            w.WriteInteger(2);
            w.WriteInteger(int64_t(0));
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(1);
            w.WriteBoolean(false);
            w.WriteInteger(int64_t(0));
            w.WriteInteger(int64_t(0));
            w.WriteBoolean(false);
            w.WriteBoolean(false);
        });
        TMyFormText text(FormTextFamily, 10, false, false);
        ASSERT_TRUE(ReadInto(text, bytes));
        EXPECT_TRUE(std::isinf(text.GetPara(0)->GetPart(0)->FontSize()));
        EXPECT_EQ(text.GetPara(0)->GetPart(0)->AktFontSize(), 10);
    }
}

// ---------------------------------------------------------------------------------------------
// Preparation and layout

struct TPieceAt
{
    int32_t Line;
    float X;
};

// Breaks and character positions against the font file's own advances and pairs: a greedy
// filler over words that breaks before a word whose next character would pass the width.
TEST(FormTextLayout, BreaksAndPositionsFollowTheFontFile)
{
    const TFileMetrics &m = TFileMetrics::Liberation();
    const QString words = QStringLiteral(
        "Tante Vera wartet AVAL Tag Tag auf Wasser Yoga Taxe WAVE Tatort Volk AVAYA Lava Tee");
    for (const float width : {600.0f, 350.0f, 120.0f}) {
        TMyFormText text(FormTextFamily, 10, false, false);
        text.SetText(words, btjustLeft);
        text.FormatText(width, 1000);
        const TMyFormTextParagraph *para = text.GetPara(0);
        const TMyFormTextPart *part = para->GetPart(0);
        const QStringList list = words.split(u' ');
        // The layout cuts a plain part into one piece per word. The space belongs to its word as
        // terminator and is not a piece of its own.
        ASSERT_EQ(part->SubPartsCount(), list.size());
        float x = 0;
        int32_t line = 0;
        for (qsizetype w = 0; w < list.size(); ++w) {
            const QString &word = list[w];
            std::vector<float> positions;
            float rel = 0;
            // Kerning applies within a word only: the first character has no predecessor, so its
            // offset is 0.
            char16_t last = 0;
            for (const QChar ch : word) {
                const float kern = last ? m.Kern(last, ch.unicode(), 10) : 0;
                const float advance = m.Advance(ch.unicode(), 10);
                // The whole word moves down once one of its characters would pass the width, as
                // rel is kept. With a width of 120, x = 100, rel = 15 and an advance of 10, 125 is
                // too much: the word starts again at 0 and this character lands at 15. The
                // condition x > 0 keeps a word that already starts the line in place, even if it
                // is wider than the line.
                if (x > 0 && x + rel + kern + advance > width) {
                    x = 0;
                    ++line;
                }
                // A character's offset already includes its kerning, while the advance counts only
                // for the next one.
                positions.push_back(rel + kern);
                rel += kern + advance;
                last = ch.unicode();
            }
            const TMyFormTextSubPart *piece = part->GetSubPart(int32_t(w));
            SCOPED_TRACE(word.toStdString() + " at " + std::to_string(width));
            EXPECT_EQ(para->Lines().GetLineOfSubPart(piece), line);
            EXPECT_NEAR(piece->TextRect().X, x, Tolerance);
            EXPECT_NEAR(piece->Width(), rel, Tolerance);
            ASSERT_EQ(piece->CharCount(), word.size());
            for (size_t i = 0; i < positions.size(); ++i)
                EXPECT_NEAR(piece->CharPos()[i], positions[i], Tolerance);
            // The space is added without a check against the width, so a space alone never causes
            // a break. It is also missing from the piece's width and character count.
            x += rel + m.Advance(u' ', 10);
        }
    }
}

TEST(FormTextLayout, KerningAcrossPartsOnlyWithinAWordOfOneFont)
{
    const TFileMetrics &m = TFileMetrics::Liberation();
    struct TCase
    {
        const char *Name;
        std::function<void(TMyFormTextPart &)> Change;
        bool Kerned;
    };
    // Colour and underline leave the word in one run of the same font, so the pair is still kerned
    // across the part border. Another background, size or case ends the run, and the second part
    // starts without kerning.
    const std::vector<TCase> cases = {
        {"same attributes but colour", [](TMyFormTextPart &p) { p.SetFontColor(0xFFFF0000u); },
         true},
        {"underlined", [](TMyFormTextPart &p) { p.SetUnderline(mftuSingle); }, true},
        {"background", [](TMyFormTextPart &p) { p.SetBackColor(0xFFFFFF00u); }, false},
        {"bigger", [](TMyFormTextPart &p) { p.SetFontSize(12); }, false},
        {"upper case", [](TMyFormTextPart &p) { p.SetUppercase(true); }, false},
    };
    for (const TCase &c : cases) {
        TMyFormText text(FormTextFamily, 10, false, false);
        TMyFormTextParagraph *para = text.GetPara(0);
        para->GetPart(0)->SetText(QStringLiteral("a"), mfttParaEnd);
        // Ends without a terminator, so T and a form one word although they are two parts.
        // Inserted at 0, it moves the part with the paragraph end to index 1, which is the part
        // that gets changed and measured.
        auto *first = new TMyFormTextPart(para, mfttNone);
        first->SetText(QStringLiteral("T"), mfttNone);
        para->Parts().Insert(0, first);
        c.Change(*para->GetPart(1));
        text.FormatText(600, 100);
        const float kerning = para->GetPart(1)->GetSubPart(0)->Kerning();
        EXPECT_NEAR(kerning, c.Kerned ? m.Kern(u'T', u'a', 10) : 0, Tolerance) << c.Name;
    }
}

TEST(FormTextLayout, SharpSAndSoftHyphens)
{
    const TFileMetrics &m = TFileMetrics::Liberation();
    TMyFormText text(FormTextFamily, 10, false, false);
    text.SetText(QStringLiteral("Maß"), btjustLeft);
    TMyFormTextPart *part = text.GetPara(0)->GetPart(0);
    part->SetUppercase(true);
    text.FormatText(600, 100);
    const TMyFormTextSubPart *piece = part->GetSubPart(0);
    // The sharp s stays one character even where the font has no capital form and two S are drawn
    // for it. Character indexes therefore still match the text, and only the width of the third
    // entry doubles.
    ASSERT_EQ(piece->CharCount(), 3);
    const float sharp
        = part->HasGlyph(QChar(0x1E9E)) ? m.Advance(0x1E9E, 10) : 2 * m.Advance(u'S', 10);
    EXPECT_NEAR(piece->CharWidths()[2], sharp, Tolerance);

    // Soft hyphens: a glyph while editing, nothing in print unless the line breaks there.
    text.SetText(QStringLiteral("Donau¦dampf¦schiff"), btjustLeft);
    // This form of FormatText lays out for editing, where the soft hyphen is a visible character:
    // "Donau" counts 6. The form below that takes a box and two false flags lays out for print,
    // where it counts 5.
    text.FormatText(2000, 100);
    // SetText has built new parts, so the pointer taken earlier must not be used any more.
    part = text.GetPara(0)->GetPart(0);
    ASSERT_EQ(part->SubPartsCount(), 3);
    EXPECT_EQ(part->GetSubPart(0)->Terminator(), mfttSoftHyphen);
    EXPECT_EQ(part->GetSubPart(0)->CharCount(), 6);
    TGPRectF box {0, 0, 2000, 100};
    text.FormatText(box, false, false);
    EXPECT_EQ(part->GetSubPart(0)->CharCount(), 5);
    const float donau = part->GetSubPart(0)->Width() + part->GetSubPart(1)->Width();
    // Narrow enough that "Donau" and "dampf" fit but not with "schiff": broken with a hyphen.
    box = TGPRectF {0, 0, donau + m.Advance(u'-', 10) + 5, 100};
    text.FormatText(box, false, false);
    // The layout changes the terminator of the piece at which the line breaks from mfttSoftHyphen
    // to mfttHyphenBreak and gives it a hyphen: five letters of "dampf" and the hyphen make 6
    // characters.
    EXPECT_EQ(part->GetSubPart(1)->Terminator(), mfttHyphenBreak);
    EXPECT_EQ(part->GetSubPart(1)->CharCount(), 6);
    EXPECT_NEAR(part->GetSubPart(1)->CharWidths().back(), m.Advance(u'-', 10), Tolerance);
    EXPECT_EQ(text.GetPara(0)->Lines().Count(), 2);
}

TEST(FormTextLayout, FullJustificationAndRaggedLines)
{
    TMyFormText text(FormTextFamily, 10, false, false);
    text.SetText(QStringLiteral("Tante Vera wartet auf den Bus und liest dabei die Zeitung von "
                                "gestern\r\nkurz"),
                 btjustFull);
    text.FormatText(350, 1000);
    const TMyFormTextParagraph *para = text.GetPara(0);
    // Justification can only show on a line that is not the last, so the paragraph has to break at
    // least once.
    ASSERT_GE(para->Lines().Count(), 2);
    for (int32_t l = 0; l < para->Lines().Count(); ++l) {
        const TMyFormTextLine *line = para->Lines().GetLine(l);
        const TMyFormTextSubPart *last = line->SubParts().back();
        // The width of a piece leaves out its trailing space, so this is the right edge of the
        // visible text, the edge that has to meet the margin.
        const float right = last->TextRect().X + last->Width();
        if (l + 1 < para->Lines().Count()) {
            EXPECT_NEAR(right, 350, 0.05) << l;
        } else {
            EXPECT_LT(right, 340) << "last line stays ragged";
        }
    }
    const TMyFormTextSubPart *shortOne = text.GetPara(1)->GetPart(0)->GetSubPart(0);
    EXPECT_NEAR(shortOne->TextRect().X, 0, Tolerance);

    // Pieces meeting inside a word (soft hyphens, attribute changes) are not pulled apart.
    text.SetText(QStringLiteral("Ein Donau¦dampf¦schiff¦fahrt und eine sehr lange Reise"),
                 btjustFull);
    TMyFormTextPart *part = text.GetPara(0)->GetPart(0);
    TGPRectF box {0, 0, 400, 1000};
    text.FormatText(box, false, false);
    ASSERT_GE(text.GetPara(0)->Lines().Count(), 2);
    // Only pieces that still end in a soft hyphen are compared. Where the line broke, the
    // terminator is mfttHyphenBreak, and the next piece rightly starts on another line.
    for (int32_t s = 0; s + 1 < part->SubPartsCount(); ++s) {
        const TMyFormTextSubPart *a = part->GetSubPart(s);
        const TMyFormTextSubPart *b = part->GetSubPart(s + 1);
        if (a->Terminator() == mfttSoftHyphen) {
            EXPECT_NEAR(b->TextRect().X, a->TextRect().X + a->Width(), Tolerance) << s;
        }
    }
}

TEST(FormTextLayout, SixLineDistances)
{
    TMyFormText text(FormTextFamily, 10, false, false);
    TMyFormTextParagraph *para = text.GetPara(0);
    para->SetProportional(1.2f);
    para->SetMinLineHeight(30);
    para->SetLeading(4);
    // Font line height and the leading contained in it. The minimum of 30 lies below the height on
    // purpose, so that mftldMindestens has to return the font's own 40.
    const float h = 40, lead = 8;
    // The first three are 1, 1.5 and 2 times 40, and the proportional one is 1.2 * 40 = 48.
    // mftldDurchschuss replaces the font's leading with the paragraph's: 40 - 8 + 4 = 36.
    const std::vector<std::pair<TMyFormTextLineDistance, float>> cases = {
        {mftldEinzeilig, 40},    {mftldAnderthalb, 60}, {mftldZweizeilig, 80},
        {mftldProportional, 48}, {mftldMindestens, 40}, {mftldDurchschuss, 36},
    };
    for (const auto &[distance, expected] : cases) {
        para->SetLineDistance(distance);
        EXPECT_NEAR(para->CurrentLineHeight(h, lead), expected, 1e-4) << LineDistanceName(distance);
    }
    para->SetLineDistance(mftldMindestens);
    // Now the minimum is the larger value and wins over 40. Below, a leading of 0 is taken as a
    // real value and leaves 40 - 8 = 32.
    para->SetMinLineHeight(55);
    EXPECT_NEAR(para->CurrentLineHeight(h, lead), 55, 1e-4);
    para->SetLineDistance(mftldDurchschuss);
    para->SetLeading(0);
    EXPECT_NEAR(para->CurrentLineHeight(h, lead), 32, 1e-4);
}

TEST(FormTextLayout, HitTests)
{
    TMyFormText text(FormTextFamily, 10, false, false);
    text.SetText(QStringLiteral("Tante Vera wartet auf den Bus und liest"), btjustLeft);
    text.FormatText(250, 1000);
    const TMyFormTextParagraph *para = text.GetPara(0);
    ASSERT_GE(para->Lines().Count(), 2);
    const TMyFormTextLine *first = para->Lines().GetLine(0);
    // GetClickedPos answers through these references. The -1 is no valid index, so a value left
    // unset would fail the checks.
    int32_t partIdx = -1, subIdx = -1, charIdx = -1, caret = 0;
    // Right of the first line: the end of its last piece.
    para->GetClickedPos(249, first->LineRect().Y + 5, partIdx, subIdx, charIdx, caret);
    EXPECT_EQ(subIdx, first->SubParts().back()->GetSubPartIdx());
    // A character index equal to CharCount means the position behind the last character, not a
    // character itself.
    EXPECT_EQ(charIdx, first->SubParts().back()->CharCount());
    // Below everything: the end of the paragraph.
    para->GetClickedPos(10, 5000, partIdx, subIdx, charIdx, caret);
    EXPECT_EQ(partIdx, para->PartsCount() - 1);
    const TMyFormTextPart *last = para->GetPart(partIdx);
    EXPECT_EQ(subIdx, last->SubPartsCount() - 1);
    EXPECT_EQ(charIdx, last->GetSubPart(subIdx)->CharCount());
    // In the middle of the third character of the first word.
    const TMyFormTextSubPart *word = first->SubParts().front();
    para->GetClickedPos(word->TextRect().X + word->CharPos()[2] + word->CharWidths()[2] / 2,
                        first->LineRect().Y + 5, partIdx, subIdx, charIdx, caret);
    // Indexes start at 0, so 2 is the "n" of "Tante". A click on its exact middle still belongs to
    // that character and not to the next position.
    EXPECT_EQ(subIdx, 0);
    EXPECT_EQ(charIdx, 2);
}

// ---------------------------------------------------------------------------------------------
// Region outlines

TEST(FormTextRegionOutline, StackedRectanglesGiveOneClosedOutline)
{
    TLines lines;
    lines.AddRects({TGPRectF {0, 0, 30, 10}, TGPRectF {0, 10, 20, 10}});
    // The shared border is gone; the left side stays in its two pieces.
    EXPECT_EQ(lines.Count(), 7);
    // The count of 7 comes about so: two rectangles have 8 edges. The lower one's top, 0 to 20,
    // covers part of the upper one's bottom, 0 to 30; both lose that stretch, the lower top
    // vanishes and 20 to 30 remains.
    TGPGraphicsPath path(FillModeWinding);
    lines.GetPath(100, 100, path);
    // GetPath takes the edges out of the list as it chains them, so an edge left over would mean
    // an outline that did not close.
    EXPECT_EQ(lines.Count(), 0) << "every edge joins the one chain";
    TGPRectF bounds;
    path.GetBounds(bounds);
    // The path is scaled by the 100s given to GetPath: 30 units wide and 20 high become 0.3 and
    // 0.2.
    EXPECT_NEAR(bounds.Width, 0.3, 1e-5);
    EXPECT_NEAR(bounds.Height, 0.2, 1e-5);
}

// A selection ending on the next line where it began: the rectangles only touch at a point.
TEST(FormTextRegionOutline, EdgesTouchingAtAPointStay)
{
    // The upper rectangle spans 20 to 50 and the lower one 0 to 20, so their borders share just
    // the corner at 20. Nothing overlaps and all 8 edges stay.
    TLines lines;
    lines.AddRects({TGPRectF {20, 0, 30, 10}, TGPRectF {0, 10, 20, 10}});
    EXPECT_EQ(lines.Count(), 8);
    TLines wider;
    // Here the borders overlap from 10 to 30. What remains is 0 to 10 of the lower top and 30 to
    // 50 of the upper bottom, on opposite sides of the removed stretch, and it must still chain
    // completely.
    wider.AddRects({TGPRectF {10, 0, 40, 10}, TGPRectF {0, 10, 30, 10}});
    EXPECT_GT(wider.Count(), 0);
    TGPGraphicsPath path(FillModeWinding);
    wider.GetPath(100, 100, path);
    EXPECT_EQ(wider.Count(), 0);
}

} // namespace
} // namespace opv

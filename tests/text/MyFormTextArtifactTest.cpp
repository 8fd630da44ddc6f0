// Pictures and listings of the formatted text for a person to look at (make artifacts): the
// layout of a kerned text at two widths, left and full, as a table; a sample printed at 300 dpi
// with its values filled in; and that sample's stream.
#include "text/MyFormText.h"

#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <gtest/gtest.h>

#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace opv {
namespace {

// The family is used for the layout texts, for the family field of the listing and for the printed
// sample.
const QString FormTextArtFamily = QStringLiteral("Liberation Sans");
// Full of pairs such as Te, Ve, AV and VA, where kerning changes the distances visibly.
const QString KernedText = QStringLiteral(
    "Tante Vera wartet am Tag der AVUS-Rennen auf Tatjana; VAT-Nummern, Wasser und Tee "
    "nimmt sie mit.");

// Two decimals with a point in any locale, so 12.5 becomes 12.50 and listings from different
// machines can be compared.
QString FormTextTenths(float Value)
{
    return QString::number(double(Value), 'f', 2);
}

// The characters of a piece as the part's text holds them.
QString PieceText(const TMyFormTextPart &Part, int32_t SubPartIdx)
{
    // A part that is not plain has no characters of its own to cut from, so each of its pieces
    // shows the whole displayed text. For a plain part CurrentIndex counts from 1: index 7 with 4
    // characters reads mid(6, 4). An index below 1 gives an empty text.
    const TMyFormTextSubPart *piece = Part.GetSubPart(SubPartIdx);
    if (Part.Kind() != TMyFormTextPart::pkPlain)
        return Part.AsString();
    const int32_t from = Part.CurrentIndex(SubPartIdx, 0);
    return from < 1 ? QString() : Part.GetTextString().mid(from - 1, piece->CharCount());
}

// Writes tab-separated lines: one F line for each combination of width and justification with the
// input, then a P line for each piece with paragraph, line, x, width, terminator and characters.
QString LayoutListing()
{
    QString out;
    for (const float width : {600.0f, 350.0f}) {
        for (const TBTJustification just : {btjustLeft, btjustFull}) {
            // The size 10 is repeated as fixed text in the F line below, so the two have to change
            // together.
            TMyFormText text(FormTextArtFamily, 10, false, false);
            text.SetText(KernedText, just);
            // Lines and piece rectangles depend on this width, so the layout has to run before
            // they are read.
            text.FormatText(width, 1000);
            // The five texts go in with a single arg call, so a percent sign with a digit inside
            // one of them would not be taken for a marker. The first listing is named
            // kerned-600-left.
            out += QStringLiteral("F\t%1\t%2\t10\t%3\t%4\t%5\n")
                       .arg(QStringLiteral("kerned-%1-%2")
                                .arg(int(width))
                                .arg(just == btjustLeft ? u"left" : u"full"),
                            FormTextArtFamily, FormTextTenths(width),
                            QString::fromLatin1(JustificationName(just)), KernedText);
            for (int32_t p = 0; p < text.ParaCount(); ++p) {
                const TMyFormTextParagraph *para = text.GetPara(p);
                for (int32_t i = 0; i < para->PartsCount(); ++i) {
                    const TMyFormTextPart *part = para->GetPart(i);
                    for (int32_t s = 0; s < part->SubPartsCount(); ++s) {
                        const TMyFormTextSubPart *piece = part->GetSubPart(s);
                        // The two numbers fill %1 and %2 first, and the last arg call then fills
                        // %3 to %6 together, so the piece's own characters are never searched for
                        // markers.
                        out += QStringLiteral("P\t%1\t%2\t%3\t%4\t%5\t%6\n")
                                   .arg(p)
                                   .arg(para->Lines().GetLineOfSubPart(piece))
                                   .arg(FormTextTenths(piece->TextRect().X),
                                        FormTextTenths(piece->TextRect().Width),
                                        QString::fromLatin1(TerminatorName(piece->Terminator())),
                                        PieceText(*part, s));
                    }
                }
            }
        }
    }
    return out;
}

// The part is made without a terminator and gets its real one together with the text. The pointer
// is returned so that the caller can go on setting its looks.
TMyFormTextPart *
AppendSamplePart(TMyFormTextParagraph *Para, const QString &Text, TMFTTerminator Term)
{
    auto *part = new TMyFormTextPart(Para, mfttNone);
    part->SetText(Text, Term);
    Para->Parts().Add(part);
    return part;
}

// A letter with a variable, a function, bold, small capitals, upper case, the underline kinds
// and a long word whose soft hyphens break it.
std::unique_ptr<TMyFormText> PrintSample()
{
    auto text = std::make_unique<TMyFormText>(FormTextArtFamily, 11, false, false);
    // Only Vorname has a value. A question mark in the print therefore shows that another name was
    // asked for.
    text->SetOnVarRequest([](TMyFormText *, const QString &name, QString &value) {
        value = name == u"Vorname" ? QStringLiteral("Anna") : QStringLiteral("?");
    });
    text->SetOnFuncRequest([](TMyFormText *, const QString &, QString &value) {
        value = QStringLiteral("24. Dezember 2026");
    });
    // The name is compared without the braces that surround it in the text.
    text->SetOnFuncTextOK([](TMyFormText *, const QString &f, bool &ok) { ok = f == u"Datum"; });
    // The line ends make four paragraphs, which the code below addresses as 0 to 3.
    text->SetText(QStringLiteral("Einladung\r\n"
                                 "Liebe , am {Datum} feiern wir im Donau¦dampf¦schiff¦fahrts¦"
                                 "gesell¦schafts¦kapitäns¦kajüten¦saal.\r\n"
                                 "Unterstrichen:\r\n"
                                 "Rechts bündig mit Hintergrund"),
                  btjustLeft);
    TMyFormTextParagraph *title = text->GetPara(0);
    title->SetJustification(btjustCenter);
    title->SetMarginBottom(20);
    TMyFormTextPart *head = title->GetPart(0);
    head->SetBold(bsTrue);
    head->SetFontSize(20);
    head->SetSmallCaps(true);
    head->SetFontColor(0xFF1F4E79u);

    TMyFormTextParagraph *body = text->GetPara(1);
    body->SetJustification(btjustFull);
    body->SetLineDistance(mftldAnderthalb);
    // Part 0 is cut back to the greeting, and the variable and the words after it are put in as
    // parts 1 and 2. Inserted in this order, the paragraph reads Liebe, the variable, then the
    // comma and am, with the function further on.
    TMyFormTextPart *first = body->GetPart(0);
    first->SetText(QStringLiteral("Liebe"), mfttSpace);
    auto *var = new TMyFormTextVariable(body, *first, QStringLiteral("Vorname"));
    var->SetBold(bsTrue);
    body->Parts().Insert(1, var);
    auto *comma = new TMyFormTextPart(body, mfttSpace);
    comma->SetText(QStringLiteral(", am"), mfttSpace);
    body->Parts().Insert(2, comma);

    TMyFormTextParagraph *lines = text->GetPara(2);
    lines->SetMarginTop(10);
    // This part ended the paragraph until now. Since more parts follow, it ends with a space, and
    // the last part added below takes over the paragraph end.
    lines->GetPart(0)->SetTerminator(mfttSpace);
    // The kinds and the names belong together by position, and the loop runs over exactly seven,
    // so a new kind needs an entry in both and a new bound.
    const TMyFormTextUnderline kinds[] = {mftuSingle,     mftuDouble, mftuBoldLine,  mftuDotted,
                                          mftuBoldDotted, mftuDashed, mftuBoldDashed};
    const char *names[] = {"einfach",     "doppelt",         "fett", "gepunktet", "fett gepunktet",
                           "gestrichelt", "fett gestrichelt"};
    for (size_t k = 0; k < 7; ++k) {
        TMyFormTextPart *part = AppendSamplePart(lines, QString::fromUtf8(names[k]), mfttSpace);
        part->SetUnderline(kinds[k]);
        // Only the double underline gets a colour of its own, which shows it apart from the text
        // colour.
        if (k == 1)
            part->SetUnderColor(0xFFC00000u);
    }
    // The ß is the hard case for upper case, since Unicode's full mapping turns it into two
    // letters.
    TMyFormTextPart *upper = AppendSamplePart(lines, QStringLiteral("Straße"), mfttParaEnd);
    upper->SetUppercase(true);

    TMyFormTextParagraph *right = text->GetPara(3);
    right->SetJustification(btjustRight);
    right->SetBackColor(0xFFFFF2CCu);
    right->SetMarginTop(10);
    right->GetPart(0)->SetItalic(bsTrue);
    return text;
}

TEST(FormTextArtifact, LayoutPrintAndStream)
{
    const QString root = test::ArtifactsFolder();
    // An ordinary test run names no folder and writes nothing.
    if (root.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    const QString folder = root + QStringLiteral("/formtext");
    ASSERT_TRUE(QDir().mkpath(folder));

    QFile layout(folder + QStringLiteral("/layout.txt"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
    layout.write(LayoutListing().toUtf8());
    layout.close();

    const auto sample = PrintSample();
    QFile stream(folder + QStringLiteral("/sample.mft"));
    ASSERT_TRUE(stream.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stream.write(test::Written([&](TWriter &writer) { sample->Write(writer); }));
    stream.close();

    // 100 x 90 mm at 300 dpi, the text in a box of 80 mm with 10 mm margins.
    constexpr double Dpi = 300;
    // 100 mm give 1181 pixels and 90 mm give 1062, both cut to whole numbers.
    QImage image(int(100 / 25.4 * Dpi), int(90 / 25.4 * Dpi), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(Dpi / 0.0254));
    image.setDotsPerMeterY(int(Dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved. The graphics object uses the
        // painter and is declared after it, so it goes first.
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        // One unit becomes a tenth of a millimetre, 300 / 254 = 1.18 pixels, so the box starts 118
        // pixels from the left and top.
        graphics.ScaleTransform(float(Dpi / 254), float(Dpi / 254));
        SetSharedPenColor(TColor(0xE0E0E0), DashStyleDash, 1);
        const TGPRectF box {100, 100, 800, 700};
        // The dashed frame shows the person looking whether the text keeps to its box.
        graphics.DrawRectangle(SharedPen(), box);
        sample->DrawText(graphics, box, StringAlignmentNear, true);
    }
    ASSERT_TRUE(image.save(folder + QStringLiteral("/print.png")));

    // The soft hyphen where the long word broke is printed as "-".
    const TMyFormTextPart *word = sample->GetPara(1)->GetPart(sample->GetPara(1)->PartsCount() - 1);
    bool brokenWithHyphen = false;
    // The long word is in the paragraph's last part. Its pieces are looked at after DrawText, the
    // only call here that gives the sample the box width of 800.
    for (int32_t s = 0; s < word->SubPartsCount(); ++s)
        brokenWithHyphen |= word->GetSubPart(s)->Terminator() == mfttHyphenBreak;
    EXPECT_TRUE(brokenWithHyphen);
}

} // namespace
} // namespace opv

/*
 * Draws a ruler and its editor off a real window and saves the picture as ruler.png for viewing by
 * eye; the only thing asserted is that the file was written. The paragraphs get their indents and
 * stops first, the ruler is then attached and placed by the editor's measured text area, and both
 * are grabbed into one sheet. Without an artifacts folder the test is skipped.
 */
#include "support/TestEnvironment.h"
#include "text/MyRichEdit.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Twips of whole and half centimetres.
constexpr int RulerArtifactCm(double cm)
{
    // Adding 0.5 before the cut rounds to the nearest twip, for lengths that are not negative: 1
    // cm is 566.93 and gives 567, 1.5 cm is 850.39 and gives 850.
    return int(cm * 1440.0 / 2.54 + 0.5);
}

void RulerArtifactParagraph(QTextBlock block, int startTwips, int leftTwips)
{
    QTextBlockFormat format;
    // The first line is stored relative to the following ones: a start of 567 with a left indent
    // of 1134 gives -567, a hanging indent.
    SetRichEditIndent(format, repFirstTwips, startTwips - leftTwips);
    SetRichEditIndent(format, repLeftTwips, leftTwips);
    SetRichEditIndent(format, repRightTwips, RulerArtifactCm(1));
    SetRichEditTabWords(format,
                        {RichEditTabWord(RulerArtifactCm(3), tjLeft, tfNone),
                         RichEditTabWord(RulerArtifactCm(5), tjCenter, tfDotted),
                         RichEditTabWord(RulerArtifactCm(7), tjRight, tfNone),
                         RichEditTabWord(RulerArtifactCm(9), tjDecimal, tfNone)});
    QTextCursor(block).mergeBlockFormat(format);
}

// The ruler over its editor at 96 dpi: first line 1 cm, following lines 2 cm, right 1 cm, a stop
// of each alignment, and a selection over two paragraphs whose following lines differ, so the
// hanging handle is grey; below, the ruler three times enlarged.
TEST(RichParaFormatArtifact, RulerOverItsEditor)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QWidget host;
    host.resize(620, 200);
    host.setAutoFillBackground(true);
    auto *ruler = new TRichParaFormat(&host);
    ruler->setObjectName(QStringLiteral("RichParaFormat"));
    ruler->FScreenLogPixels = 96;
    auto *edit = new TMyRichEdit(&host);
    edit->setObjectName(QStringLiteral("REText"));
    edit->setGeometry(10, 40, 600, 150);
    // Has to come before the formatting, since it replaces the whole content; the "\n" makes the
    // two blocks found as first and last below.
    edit->setPlainText(QStringLiteral(
        "Erster Absatz\tlinks\tMitte\trechts\t12,50 und danach so viel Text, dass die "
        "folgenden Zeilen beim linken Einzug von 2 cm beginnen.\n"
        "Zweiter Absatz\tlinks\tMitte\trechts\t7,25 mit folgenden Zeilen bei 1,5 cm, damit die "
        "Auswahl beider Absätze zwei Einzüge hat."));
    RulerArtifactParagraph(edit->document()->firstBlock(), RulerArtifactCm(1), RulerArtifactCm(2));
    RulerArtifactParagraph(edit->document()->lastBlock(), RulerArtifactCm(1), RulerArtifactCm(1.5));
    host.show();
    QApplication::processEvents();
    // The scale's zero over the text's left edge.
    const int textLeft = edit->x() + edit->frameWidth() + int(edit->document()->documentMargin());
    ruler->SetAssociate(edit);
    // Six pixels more on either side of the text area leave room for the handles at both ends of
    // the scale.
    ruler->setGeometry(textLeft - 6, 8, edit->TextAreaWidth() + 12, 30);
    edit->selectAll();
    QApplication::processEvents();

    const QImage window = host.grab().toImage();
    const QImage strip = ruler->grab().toImage();
    const QImage large
        = strip.scaled(strip.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Margins of 10 pixels: left and right make 20, and above, between and below the pictures make
    // 30.
    QImage sheet(std::max(window.width(), large.width()) + 20,
                 window.height() + large.height() + 30, QImage::Format_RGB32);
    sheet.fill(0xFFFFFFFFu);
    QPainter painter(&sheet);
    painter.drawImage(10, 10, window);
    painter.drawImage(10, window.height() + 20, large);
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("ruler.png"))));
}

} // namespace
} // namespace opv

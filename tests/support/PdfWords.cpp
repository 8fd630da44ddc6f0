/*
 * Runs poppler's command line tools on a PDF and turns their output into text, word boxes, font
 * entries or a picture. Each call goes through one helper that finds and runs the tool; results
 * too large or unsuited for the output stream pass through a temporary folder that lives as long
 * as the call.
 */
#include "support/PdfWords.h"

#include "support/PrivateCups.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv::test {

namespace {

// A missing or failing tool is recorded as a test failure without stopping the case, so callers
// carry on with whatever output there is.
QString PopplerOutput(const char *tool, const QStringList &arguments)
{
    const QString program = FindTool(tool);
    EXPECT_FALSE(program.isEmpty()) << tool << " (poppler-utils) is missing";
    QString output;
    EXPECT_TRUE(RunTool(program, arguments, output)) << output.toStdString();
    return output;
}

} // namespace

QString PdfText(const QString &pdf)
{
    return PopplerOutput("pdftotext", {pdf, QStringLiteral("-")}).simplified();
}

std::vector<PdfWord> PdfWords(const QString &pdf, double unitsPerPoint)
{
    QTemporaryDir folder;
    const QString html = folder.filePath(QStringLiteral("words.html"));
    PopplerOutput("pdftotext", {QStringLiteral("-bbox"), pdf, html});
    QFile file(html);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << html.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    // Captures the four box edges and then the word, in the attribute order xMin, yMin, xMax,
    // yMax; a line of another shape is passed over.
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // Both corners are scaled alike: an xMin of 10 with unitsPerPoint 2 gives a left edge of
        // 20.
        words.push_back(
            {m.captured(5), QRectF(topLeft * unitsPerPoint, bottomRight * unitsPerPoint)});
    }
    return words;
}

std::vector<PdfFont> PdfFonts(const QString &pdf)
{
    const QStringList lines = PopplerOutput("pdffonts", {pdf}).split(QLatin1Char('\n'));
    std::vector<PdfFont> fonts;
    // Two heading lines; the columns end with emb, sub, uni, object and generation.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Type names may contain blanks, so emb is counted from the end: "Helvetica Type 1 WinAnsi
        // yes no no 8 0" splits into 9 parts, and index 9 - 5 = 4 is "yes".
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() >= 7)
            fonts.push_back({columns.first(), columns.at(columns.size() - 5) == u"yes"});
    }
    return fonts;
}

QImage PdfPicture(const QString &pdf, int dpi, const QSize &size)
{
    QTemporaryDir folder;
    const QString base = folder.filePath(QStringLiteral("page"));
    // The size is a crop in pixels at the given dpi and does not scale the page. With -singlefile
    // no page number is added to the name, which is why base plus .png finds the picture.
    PopplerOutput("pdftoppm",
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"),
                   QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"),
                   QStringLiteral("-W"), QString::number(size.width()), QStringLiteral("-H"),
                   QString::number(size.height()), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

} // namespace opv::test

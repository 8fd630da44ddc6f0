#pragma once
// What poppler's tools read from a PDF file: its text, the words with their boxes and the fonts.
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace opv::test {

struct PdfWord
{
    QString Text;
    QRectF Box; // from the page's top left corner, in points x unitsPerPoint
};

struct PdfFont
{
    QString Name;
    bool Embedded = false;
};

// The text of every page with lines and words each separated by one blank (pdftotext).
QString PdfText(const QString &pdf);
// The words of every page in reading order with their boxes (pdftotext -bbox).
std::vector<PdfWord> PdfWords(const QString &pdf, double unitsPerPoint = 1.0);
// The fonts the file uses (pdffonts).
std::vector<PdfFont> PdfFonts(const QString &pdf);
// The top left corner of the first page as poppler paints it at dpi (pdftoppm).
QImage PdfPicture(const QString &pdf, int dpi, const QSize &size);

} // namespace opv::test

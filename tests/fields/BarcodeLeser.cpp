#include "BarcodeLeser.h"

#include <QByteArray>

#include <zbar.h>
#include <zint.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace opv::test {

std::vector<TGelesenerCode> LeseStrichcodes(const QImage &Bild)
{
    std::vector<TGelesenerCode> Codes;
    if (Bild.isNull())
        return Codes;
    const QImage Grau = Bild.convertToFormat(QImage::Format_Grayscale8);
    const int Breite = Grau.width();
    const int Hoehe = Grau.height();
    // zbar wants the rows without padding and keeps the pointer until the image is destroyed.
    QByteArray Pixel(static_cast<qsizetype>(Breite) * Hoehe, '\0');
    for (int y = 0; y < Hoehe; ++y)
        std::memcpy(Pixel.data() + static_cast<qsizetype>(y) * Breite, Grau.constScanLine(y),
                    static_cast<size_t>(Breite));

    std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t *)> Scanner(
        zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    // Short interleaved codes ("12" as one pair) are valid symbols of the program.
    zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_I25, zbar::ZBAR_CFG_MIN_LEN, 2);
    zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_CODE39, zbar::ZBAR_CFG_MIN_LEN,
                                        1);

    std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t *)> Image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(Image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(Image.get(), static_cast<unsigned>(Breite),
                              static_cast<unsigned>(Hoehe));
    zbar::zbar_image_set_data(Image.get(), Pixel.constData(),
                              static_cast<unsigned long>(Pixel.size()), nullptr);
    if (zbar::zbar_scan_image(Scanner.get(), Image.get()) <= 0)
        return Codes;
    for (const zbar::zbar_symbol_t *Symbol = zbar::zbar_image_first_symbol(Image.get());
         Symbol != nullptr; Symbol = zbar::zbar_symbol_next(Symbol)) {
        TGelesenerCode Code;
        Code.Typ
            = QString::fromLatin1(zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(Symbol)));
        Code.Daten
            = QString::fromUtf8(zbar::zbar_symbol_get_data(Symbol),
                                static_cast<qsizetype>(zbar::zbar_symbol_get_data_length(Symbol)));
        Codes.push_back(Code);
    }
    return Codes;
}

QString Code39VollAscii(const QString &Roh)
{
    QString Text;
    for (qsizetype i = 0; i < Roh.size(); ++i) {
        const char16_t Umschalter = Roh[i].unicode();
        const char16_t Zeichen = i + 1 < Roh.size() ? Roh[i + 1].unicode() : 0;
        const bool Buchstabe = Zeichen >= u'A' && Zeichen <= u'Z';
        const int Stelle = Zeichen - u'A';
        int Ergebnis = -1;
        if (Buchstabe) {
            switch (Umschalter) {
            case u'$':
                Ergebnis = 1 + Stelle;
                break;
            case u'+':
                Ergebnis = u'a' + Stelle;
                break;
            case u'/':
                if (Stelle <= u'O' - u'A')
                    Ergebnis = u'!' + Stelle;
                else if (Zeichen == u'Z')
                    Ergebnis = u':';
                break;
            case u'%': {
                static const char16_t Prozent[] = u"\x1B\x1C\x1D\x1E\x1F;<=>?[\\]^_{|}~\x7F"
                                                  u"\0@`\x7F\x7F\x7F";
                Ergebnis = Prozent[Stelle];
                break;
            }
            default:
                break;
            }
        }
        if (Ergebnis >= 0) {
            Text += QChar(static_cast<char16_t>(Ergebnis));
            ++i;
        } else {
            Text += Roh[i];
        }
    }
    return Text;
}

QString ModulFolge2of5Zint(const QString &Digits)
{
    // Industrial 2 of 5: all information in the bars, every space one module; zint's
    // "standard" name stands for the matrix form.
    return ModulFolgeZint(BARCODE_C25IND, Digits);
}

QString ModulFolgeZint(int Symbologie, const QString &Text)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> Symbol(ZBarcode_Create(),
                                                                 ZBarcode_Delete);
    if (!Symbol)
        return {};
    Symbol->symbology = Symbologie;
    const QByteArray Daten = Text.toLatin1();
    if (ZBarcode_Encode(Symbol.get(), reinterpret_cast<const unsigned char *>(Daten.constData()),
                        static_cast<int>(Daten.size()))
        >= ZINT_ERROR)
        return {};
    QString Folge;
    Folge.reserve(Symbol->width);
    for (int x = 0; x < Symbol->width; ++x) {
        const bool Dunkel = (Symbol->encoded_data[0][x / 8] >> (x % 8)) & 1;
        Folge += Dunkel ? QLatin1Char('1') : QLatin1Char('0');
    }
    return Folge;
}

QString ModulFolgeAusZeile(const QImage &Bild, int Zeile, double ModulBreite)
{
    if (Bild.isNull() || Zeile < 0 || Zeile >= Bild.height() || ModulBreite <= 0)
        return {};
    const QImage Grau = Bild.convertToFormat(QImage::Format_Grayscale8);
    const uchar *Pixel = Grau.constScanLine(Zeile);
    int Erste = -1;
    int Letzte = -1;
    for (int x = 0; x < Grau.width(); ++x)
        if (Pixel[x] < 128) {
            if (Erste < 0)
                Erste = x;
            Letzte = x;
        }
    QString Folge;
    if (Erste < 0)
        return Folge;
    int x = Erste;
    while (x <= Letzte) {
        const bool Dunkel = Pixel[x] < 128;
        int Ende = x;
        while (Ende <= Letzte && (Pixel[Ende] < 128) == Dunkel)
            ++Ende;
        const auto Module = static_cast<int>(std::lround((Ende - x) / ModulBreite));
        Folge += QString(Module, Dunkel ? QLatin1Char('1') : QLatin1Char('0'));
        x = Ende;
    }
    return Folge;
}

} // namespace opv::test

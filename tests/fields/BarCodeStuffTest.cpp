#include "fields/BarCodeStuff.h"

#include "BarcodeLeser.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/PdfWords.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace opv {
namespace {

using test::LeseStrichcodes;
using test::ModulFolgeAusZeile;
using test::ModulFolgeZint;
using test::TGelesenerCode;

// A drawer as the barcode field calls it.
using TZeichner = std::function<void(TMyGraphics *,
                                     TGPBrush &,
                                     TGPBrush &,
                                     TGPRectF &,
                                     const QString &,
                                     const TGPRectF &,
                                     const TFontInfo &)>;

TZeichner EAN13()
{
    return DrawEAN13;
}
TZeichner EAN8()
{
    return DrawEAN8;
}
TZeichner ZweiAus5(bool Interleaved)
{
    return [Interleaved](TMyGraphics *G, TGPBrush &B, TGPBrush &S, TGPRectF &O, const QString &C,
                         const TGPRectF &I, const TFontInfo &F) {
        Draw2of5(G, B, S, O, Interleaved, C, I, F);
    };
}
TZeichner Code39(bool Extended)
{
    return [Extended](TMyGraphics *G, TGPBrush &B, TGPBrush &S, TGPRectF &O, const QString &C,
                      const TGPRectF &I, const TFontInfo &F) {
        DrawCode39(G, B, S, O, Extended, C, I, F);
    };
}
TZeichner Code128(bool SetC)
{
    return [SetC](TMyGraphics *G, TGPBrush &B, TGPBrush &S, TGPRectF &O, const QString &C,
                  const TGPRectF &I, const TFontInfo &F) {
        DrawCode128(G, B, S, O, SetC, C, I, F);
    };
}

// Sheet units of white round the drawer's rectangle, room for the quiet zones readers need and
// for the error picture, which grows by 10 units.
constexpr double Rand = 60;

struct TGezeichnet
{
    QImage Bild;
    TGPRectF OutRect;
    double PxProEinheit = 1;

    // The picture's column and row of a point in sheet units.
    int Px(double X) const { return static_cast<int>(std::floor((X + Rand) * PxProEinheit)); }
};

// The drawer into a white picture of Breite x Hoehe sheet units (tenths of a millimetre) with
// PxProEinheit pixels per unit, its rectangle starting at the sheet's origin, without smoothing
// as the barcode field draws its bars.
TGezeichnet Zeichne(const TZeichner &Zeichner,
                    const QString &Code,
                    double Breite,
                    double Hoehe,
                    double PxProEinheit,
                    const TFontInfo &Font = TFontInfo())
{
    TGezeichnet Ergebnis;
    Ergebnis.PxProEinheit = PxProEinheit;
    Ergebnis.Bild = QImage(static_cast<int>(std::ceil((Breite + 2 * Rand) * PxProEinheit)),
                           static_cast<int>(std::ceil((Hoehe + 2 * Rand) * PxProEinheit)),
                           QImage::Format_RGB32);
    Ergebnis.Bild.fill(Qt::white);
    const int ProMeter = static_cast<int>(std::lround(PxProEinheit * 10000));
    Ergebnis.Bild.setDotsPerMeterX(ProMeter);
    Ergebnis.Bild.setDotsPerMeterY(ProMeter);
    QPainter Painter(&Ergebnis.Bild);
    {
        TMyGraphics G(&Painter, false, false);
        G.SetFaktor(0.1f);
        G.SetPageScale(0.1f);
        G.TranslateTransform(static_cast<float>(Rand), static_cast<float>(Rand));
        G.SetSmoothingMode(SmoothingModeNone);
        TGPSolidBrush Hintergrund(0xFFFFFFFFu);
        TGPSolidBrush Balken(0xFF000000u);
        const TGPRectF InRect {0, 0, static_cast<float>(Breite), static_cast<float>(Hoehe)};
        Zeichner(&G, Hintergrund, Balken, Ergebnis.OutRect, Code, InRect, Font);
    }
    Painter.end();
    return Ergebnis;
}

bool Dunkel(const QImage &Bild, int x, int y)
{
    return qGray(Bild.pixel(x, y)) < 128;
}

bool Rot(const QImage &Bild, int x, int y)
{
    const QRgb p = Bild.pixel(x, y);
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// The first and the last dark column of a row, or -1.
std::pair<int, int> DunkleSpannweite(const QImage &Bild, int y)
{
    int Erste = -1;
    int Letzte = -1;
    for (int x = 0; x < Bild.width(); ++x)
        if (Dunkel(Bild, x, y)) {
            if (Erste < 0)
                Erste = x;
            Letzte = x;
        }
    return {Erste, Letzte};
}

// The number of dark rows of a column below row Ab, counted down from the first dark row.
int BalkenLaenge(const QImage &Bild, int x, int Ab = 0)
{
    int y = Ab;
    while (y < Bild.height() && !Dunkel(Bild, x, y))
        ++y;
    const int Oben = y;
    while (y < Bild.height() && Dunkel(Bild, x, y))
        ++y;
    return y - Oben;
}

// ----- read back by zbar --------------------------------------------------------------------

struct TLeseFall
{
    const char *Name;
    TZeichner Zeichner;
    QString Code;
    double Breite;
    double PxProEinheit;
    TGelesenerCode Erwartet;
};

void PrintTo(const TLeseFall &Fall, std::ostream *Aus)
{
    *Aus << Fall.Name;
}

class BarcodeReadBack : public ::testing::TestWithParam<TLeseFall>
{
};

TEST_P(BarcodeReadBack, ZbarReadsTheData)
{
    const TLeseFall &Fall = GetParam();
    const TGezeichnet Z = Zeichne(Fall.Zeichner, Fall.Code, Fall.Breite, 300, Fall.PxProEinheit);
    const std::vector<TGelesenerCode> Gelesen = LeseStrichcodes(Z.Bild);
    ASSERT_EQ(Gelesen.size(), 1u) << Fall.Name;
    EXPECT_EQ(Gelesen[0].Typ, Fall.Erwartet.Typ) << Fall.Name;
    EXPECT_EQ(Gelesen[0].Daten, Fall.Erwartet.Daten) << Fall.Name;
}

// Nominal sizes and uneven module widths in device pixels; the expected data are the standards'
// (check digits worked out by hand: Code 39 "OPV 2027" sums to 129 = 3 x 43, so "0").
INSTANTIATE_TEST_SUITE_P(
    Symbologies,
    BarcodeReadBack,
    ::testing::Values(
        TLeseFall {"ean13", EAN13(), "400638133393?", 372.9, 2, {"EAN-13", "4006381333931"}},
        TLeseFall {"ean13 narrow", EAN13(), "4006381333931", 300, 1.7, {"EAN-13", "4006381333931"}},
        TLeseFall {"ean13 wide", EAN13(), "5901234123457", 745, 1, {"EAN-13", "5901234123457"}},
        TLeseFall {"ean8", EAN8(), "9638507?", 267.3, 2, {"EAN-8", "96385074"}},
        TLeseFall {"ean8 narrow", EAN8(), "55123457", 220, 1.9, {"EAN-8", "55123457"}},
        TLeseFall {"2of5 interleaved odd", ZweiAus5(true), "12345", 400, 1.3, {"I2/5", "012345"}},
        TLeseFall {"2of5 interleaved", ZweiAus5(true), "90817263", 500, 1, {"I2/5", "90817263"}},
        TLeseFall {"code39 check", Code39(false), "opv 2027?", 900, 1.1, {"CODE-39", "OPV 20270"}},
        TLeseFall {"code39 signs", Code39(false), "A-1.$/+%", 900, 1, {"CODE-39", "A-1.$/+%"}},
        TLeseFall {
            "code128b", Code128(false), "Orvak's Plenvo", 900, 1.3, {"CODE-128", "Orvak's Plenvo"}},
        TLeseFall {
            "code128b signs", Code128(false), " !~{|}`_^", 700, 1.1, {"CODE-128", " !~{|}`_^"}},
        TLeseFall {"code128c", Code128(true), "20270501", 500, 1.2, {"CODE-128", "20270501"}},
        TLeseFall {"code128c odd", Code128(true), "12345", 400, 1.5, {"CODE-128", "012345"}}),
    [](const ::testing::TestParamInfo<TLeseFall> &Info) {
        QString Name = QString::fromLatin1(Info.param.Name);
        Name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return Name.toStdString();
    });

// zbar gives the full-ASCII symbol's characters as they stand: the standard's pairs ("+"
// small letters, "/" punctuation), which read back to the text.
TEST(BarCodeStuff, FullAsciiCode39ReadsAsItsPairs)
{
    const TGezeichnet Z = Zeichne(Code39(true), QStringLiteral("Plenvo-2027!"), 1500, 300, 1);
    const std::vector<TGelesenerCode> Gelesen = LeseStrichcodes(Z.Bild);
    ASSERT_EQ(Gelesen.size(), 1u);
    EXPECT_EQ(Gelesen[0].Typ, QStringLiteral("CODE-39"));
    EXPECT_EQ(Gelesen[0].Daten, QStringLiteral("P+L+E+N+V+O/M2027/A"));
    EXPECT_EQ(test::Code39VollAscii(Gelesen[0].Daten), QStringLiteral("Plenvo-2027!"));
}

TEST(BarCodeStuff, FullAsciiCode39CarriesEveryPrintableCharacter)
{
    QString Alle;
    for (char16_t c = u' '; c <= u'~'; ++c)
        Alle += QChar(c);
    // 155 values of 16 modules less the last gap, two units each.
    const TGezeichnet Z = Zeichne(Code39(true), Alle, 2 * (16 * 155 - 1), 200, 1);
    const std::vector<TGelesenerCode> Gelesen = LeseStrichcodes(Z.Bild);
    ASSERT_EQ(Gelesen.size(), 1u);
    EXPECT_EQ(test::Code39VollAscii(Gelesen[0].Daten).toStdString(), Alle.toStdString());
}

// ----- module rows against zint -------------------------------------------------------------

QString AllePaare()
{
    QString Paare;
    for (int i = 0; i < 100; ++i)
        Paare += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return Paare;
}

QString AlleDruckbaren()
{
    QString Zeichen;
    for (char16_t c = u' '; c <= u'~'; ++c)
        Zeichen += QChar(c);
    return Zeichen;
}

struct TZintFall
{
    const char *Name;
    TZeichner Zeichner;
    QString Code;
    int Symbologie;
    QString ZintDaten;
    int Module; // of zint's symbol (Code 39 with wide elements of two modules)
    double Breite; // of the drawer's rectangle
    double PxProEinheit;
    double ModulPx;
};

void PrintTo(const TZintFall &Fall, std::ostream *Aus)
{
    *Aus << Fall.Name;
}

class BarcodeModules : public ::testing::TestWithParam<TZintFall>
{
};

// Whole pixels per module, so that each element's width reads exactly; the row is taken half
// way down, where every bar of every symbology reaches and no digit is written.
TEST_P(BarcodeModules, EqualZintsModuleRow)
{
    const TZintFall &Fall = GetParam();
    const QString Zint = ModulFolgeZint(Fall.Symbologie, Fall.ZintDaten);
    ASSERT_EQ(Zint.size(), Fall.Module) << Fall.Name;
    const TGezeichnet Z = Zeichne(Fall.Zeichner, Fall.Code, Fall.Breite, 100, Fall.PxProEinheit);
    QString Gezeichnet = ModulFolgeAusZeile(Z.Bild, Z.Px(50), Fall.ModulPx);
    // zint draws Code 39 with wide elements of two modules where the program has three.
    if (Fall.Symbologie == BARCODE_CODE39)
        Gezeichnet.replace(QStringLiteral("111"), QStringLiteral("11"))
            .replace(QStringLiteral("000"), QStringLiteral("00"));
    EXPECT_EQ(Gezeichnet.toStdString(), Zint.toStdString()) << Fall.Name;
}

// Two units per module at a pixel per unit, except EAN at its nominal 3.3 units per module.
INSTANTIATE_TEST_SUITE_P(
    Tables,
    BarcodeModules,
    ::testing::Values(TZintFall {"standard 2 of 5", ZweiAus5(false), "12345", BARCODE_C25IND,
                                 "12345", 89, 178, 1, 2},
                      TZintFall {"standard 2 of 5 all digits", ZweiAus5(false), "0123456789",
                                 BARCODE_C25IND, "0123456789", 159, 318, 1, 2},
                      TZintFall {"interleaved all digits", ZweiAus5(true), "01234567899876543210",
                                 BARCODE_C25INTER, "01234567899876543210", 189, 378, 1, 2},
                      TZintFall {"interleaved odd", ZweiAus5(true), "12345", BARCODE_C25INTER,
                                 "12345", 63, 126, 1, 2},
                      TZintFall {"code39 all characters", Code39(false),
                                 "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", BARCODE_CODE39,
                                 "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 584, 1438, 1, 2},
                      TZintFall {"code128b first half", Code128(false), AlleDruckbaren().left(48),
                                 BARCODE_CODE128B, AlleDruckbaren().left(48), 563, 1166, 1, 2},
                      TZintFall {"code128b second half", Code128(false), AlleDruckbaren().mid(48),
                                 BARCODE_CODE128B, AlleDruckbaren().mid(48), 552, 1144, 1, 2},
                      TZintFall {"code128b check 100", Code128(false), "!Q", BARCODE_CODE128B, "!Q",
                                 57, 154, 1, 2},
                      TZintFall {"code128b check 101", Code128(false), "\"Q", BARCODE_CODE128B,
                                 "\"Q", 57, 154, 1, 2},
                      TZintFall {"code128b check 102", Code128(false), "#Q", BARCODE_CODE128B, "#Q",
                                 57, 154, 1, 2},
                      TZintFall {"code128c first half", Code128(true), AllePaare().left(100),
                                 BARCODE_CODE128, AllePaare().left(100), 585, 1210, 1, 2},
                      TZintFall {"code128c second half", Code128(true), AllePaare().mid(100),
                                 BARCODE_CODE128, AllePaare().mid(100), 585, 1210, 1, 2},
                      TZintFall {"ean13 all parities", EAN13(), "501234567890?", BARCODE_EANX,
                                 "501234567890", 95, 372.9, 10, 33},
                      TZintFall {"ean13 leading 7", EAN13(), "7612345678900", BARCODE_EANX,
                                 "761234567890", 95, 372.9, 10, 33},
                      TZintFall {"ean8", EAN8(), "9638507?", BARCODE_EANX, "9638507", 67, 267.3, 10,
                                 33}),
    [](const ::testing::TestParamInfo<TZintFall> &Info) {
        QString Name = QString::fromLatin1(Info.param.Name);
        Name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return Name.toStdString();
    });

// ----- encoders ----------------------------------------------------------------------------

TEST(BarCodeStuff, EANCheckDigitsOfKnownNumbers)
{
    // The check digit's own place is ignored; 8 and 12 to 14 places only.
    EXPECT_EQ(EANCheckDigit(QStringLiteral("400638133393?")), 1);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("5901234123450")), 7);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("9638507?")), 4);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("036000291450")), 2);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("04006381333930")), 1);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("4006381333900")), 0);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("40063813339")), std::nullopt);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("400638133393311")), std::nullopt);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("963850")), std::nullopt);
    EXPECT_EQ(EANCheckDigit(QStringLiteral("4006381a33931")), std::nullopt);
}

struct TEANFall
{
    QString Code;
    bool Gelingt;
    std::vector<int32_t> Werte;
};

TEST(BarCodeStuff, EANCodesTakeAQuestionMarkOrTheRightCheckDigit)
{
    const std::vector<TEANFall> Faelle {
        {"400638133393?", true, {4, 0, 0, 6, 3, 8, 1, 3, 3, 3, 9, 3, 1}},
        {"4006381333931", true, {4, 0, 0, 6, 3, 8, 1, 3, 3, 3, 9, 3, 1}},
        {"9638507?", true, {9, 6, 3, 8, 5, 0, 7, 4}},
        {"4006381333932", false, {}},
        {"400638133393", false, {}},
        {"40063813339?1", false, {}},
        {"400638133393X", false, {}},
        {"96385074?", false, {}},
    };
    for (const TEANFall &Fall : Faelle) {
        std::vector<int32_t> Werte {99};
        int32_t Pruefziffer = -1;
        EXPECT_EQ(ParseEANDigits(Fall.Code, Werte, Pruefziffer), Fall.Gelingt)
            << qPrintable(Fall.Code);
        if (Fall.Gelingt) {
            EXPECT_EQ(Werte, Fall.Werte) << qPrintable(Fall.Code);
        }
    }
}

TEST(BarCodeStuff, TwoOfFiveDigits)
{
    std::vector<int32_t> Werte;
    QChar Fehler;
    // Five digits interleaved are three pairs with a leading zero.
    ASSERT_TRUE(Parse2of5(QStringLiteral("12345"), Werte, true, Fehler));
    EXPECT_EQ(Werte, (std::vector<int32_t> {0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(Parse2of5(QStringLiteral("12345"), Werte, false, Fehler));
    EXPECT_EQ(Werte, (std::vector<int32_t> {1, 2, 3, 4, 5}));
    EXPECT_FALSE(Parse2of5(QStringLiteral("12 45"), Werte, false, Fehler));
    EXPECT_EQ(Fehler, QLatin1Char(' '));
    EXPECT_FALSE(Parse2of5(QStringLiteral("1234x"), Werte, true, Fehler));
    EXPECT_EQ(Fehler, QLatin1Char('x'));
}

struct TWerteFall
{
    const char *Name;
    std::function<bool(const QString &, std::vector<int32_t> &, QChar &)> Kodierer;
    QString Code;
    std::vector<int32_t> Werte; // empty: fails
    QChar Fehler;
};

std::function<bool(const QString &, std::vector<int32_t> &, QChar &)> Normal39()
{
    return [](const QString &Code, std::vector<int32_t> &Werte, QChar &Fehler) {
        bool MitPruefung = false;
        QChar Pruefzeichen;
        return Code39Values(Code, Werte, MitPruefung, Pruefzeichen, Fehler);
    };
}

// Whole symbols from start to stop; check values worked out by hand from the standards' rules.
TEST(BarCodeStuff, SymbolValues)
{
    const std::vector<TWerteFall> Faelle {
        // O P V space 2 0 2 7 sum to 129 = 3 x 43: check "0" before the stop.
        {"39 small letters and check",
         Normal39(),
         "opv 2027?",
         {43, 24, 25, 31, 38, 2, 0, 2, 7, 0, 43},
         {}},
        {"39 check X", Normal39(), "abc?", {43, 10, 11, 12, 33, 43}, {}},
        {"39 no check", Normal39(), "A-1", {43, 10, 36, 1, 43}, {}},
        {"39 only check", Normal39(), "?", {43, 0, 43}, {}},
        {"39 star", Normal39(), "A*B", {}, QLatin1Char('*')},
        {"39 umlaut", Normal39(), "\u00e4", {}, QChar(0xE4)},
        {"39 full ascii", Code39ExtValues, "a!", {43, 41, 10, 40, 10, 43}, {}},
        {"39 full ascii signs",
         Code39ExtValues,
         ";@[`{~:",
         {43, 42, 15, 42, 31, 42, 20, 42, 32, 42, 25, 42, 28, 40, 35, 43},
         {}},
        {"39 full ascii space digits", Code39ExtValues, " 9Z", {43, 38, 9, 35, 43}, {}},
        {"39 full ascii tab", Code39ExtValues, "a\tb", {}, QLatin1Char('\t')},
        // 105 + 12 x 1 + 34 x 2 = 185, 185 mod 103 = 82.
        {"128 C four digits", Code128CValues, "1234", {105, 12, 34, 82, 106}, {}},
        // 105 + 1 + 23 x 2 + 45 x 3 = 287, mod 103 = 81.
        {"128 C odd", Code128CValues, "12345", {105, 1, 23, 45, 81, 106}, {}},
        {"128 C empty", Code128CValues, "", {105, 2, 106}, {}},
        {"128 C letter", Code128CValues, "12a4", {}, QLatin1Char('a')},
        // 104 + 33 + 66 x 2 = 269, mod 103 = 63.
        {"128 B", Code128BValues, "Ab", {104, 33, 66, 63, 106}, {}},
        {"128 B tilde", Code128BValues, "~", {104, 94, 95, 106}, {}},
        {"128 B umlaut", Code128BValues, "Gr\u00fc\u00dfe", {}, QChar(0xFC)},
    };
    for (const TWerteFall &Fall : Faelle) {
        std::vector<int32_t> Werte;
        QChar Fehler;
        EXPECT_EQ(Fall.Kodierer(Fall.Code, Werte, Fehler), !Fall.Werte.empty()) << Fall.Name;
        if (Fall.Werte.empty()) {
            EXPECT_EQ(Fehler, Fall.Fehler) << Fall.Name;
        } else {
            EXPECT_EQ(Werte, Fall.Werte) << Fall.Name;
        }
    }
}

TEST(BarCodeStuff, Code39CheckCharacter)
{
    std::vector<int32_t> Werte;
    bool MitPruefung = false;
    QChar Pruefzeichen;
    QChar Fehler;
    ASSERT_TRUE(Code39Values(QStringLiteral("abc?"), Werte, MitPruefung, Pruefzeichen, Fehler));
    EXPECT_TRUE(MitPruefung);
    EXPECT_EQ(Pruefzeichen, QLatin1Char('X'));
    ASSERT_TRUE(Code39Values(QStringLiteral("abc"), Werte, MitPruefung, Pruefzeichen, Fehler));
    EXPECT_FALSE(MitPruefung);
}

// ----- the error picture and its messages ---------------------------------------------------

struct TMeldungsFall
{
    const char *Name;
    TZeichner Zeichner;
    QString Code;
    double Breite;
    QString Text;
};

// The texts as a reader of the printed page finds them (pdftotext, blanks simplified).
TEST(BarCodeStuff, ErrorPicturesCarryTheirMessages)
{
    const std::vector<TMeldungsFall> Faelle {
        {"ean13 wrong check digit", EAN13(), "4006381333932", 372.9,
         "Falscher Code: \"4006381333932\""},
        {"ean13 twelve characters", EAN13(), "400638133393", 372.9,
         "Falscher Code: \"400638133393\""},
        {"ean13 eight digits", EAN13(), "9638507?", 372.9, "Falscher Code: \"9638507?\""},
        {"ean13 too narrow", EAN13(), "400638133393?", 298, "Feld zu klein Mind. Breite: 29,8 mm"},
        {"ean13 too wide", EAN13(), "400638133393?", 746, "Feld zu groß Max. Breite: 74,6 mm"},
        {"ean13 too narrow before code", EAN13(), "x", 200, "Feld zu klein Mind. Breite: 29,8 mm"},
        {"ean8 too narrow", EAN8(), "9638507?", 213, "Feld zu klein Mind. Breite: 21,4 mm"},
        {"ean8 too wide", EAN8(), "9638507?", 535, "Feld zu groß Max. Breite: 53,5 mm"},
        {"ean8 wrong", EAN8(), "96385075", 267.3, "Falscher Code: \"96385075\""},
        {"2of5 space", ZweiAus5(false), "12 45", 400,
         "Leerzeichen sind bei GS1-128 nicht erlaubt! \"12 45\""},
        {"2of5 letter", ZweiAus5(true), "12A45", 400, "Falsches Zeichen (A) in: \"12A45\""},
        {"code39 star", Code39(false), "a*b", 400, "Falsches Zeichen (*) in: \"a*b\""},
        {"code39 full ascii euro", Code39(true), "5 \u20ac", 400,
         "Falsches Zeichen (\u20ac) in: \"5 \u20ac\""},
        {"code128 b umlaut", Code128(false), "Gr\u00fc\u00dfe", 400,
         "Falsches Zeichen (\u00fc) in: \"Gr\u00fc\u00dfe\""},
        {"code128 c space", Code128(true), "12 34", 400,
         "Leerzeichen sind bei GS1-128 nicht erlaubt! \"12 34\""},
    };
    QTemporaryDir Ordner;
    ASSERT_TRUE(Ordner.isValid());
    TFontInfo Font;
    for (const TMeldungsFall &Fall : Faelle) {
        const QString Pdf
            = Ordner.filePath(QString::fromLatin1(Fall.Name) + QStringLiteral(".pdf"));
        {
            QPdfWriter Writer(Pdf);
            Writer.setResolution(254);
            Writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0)));
            QPainter Painter(&Writer);
            {
                TMyGraphics G(&Painter, false, false);
                G.SetFaktor(0.1f);
                G.SetPageScale(0.1f);
                G.TranslateTransform(100, 100);
                TGPSolidBrush Hintergrund(0xFFFFFFFFu);
                TGPSolidBrush Balken(0xFF000000u);
                TGPRectF Out;
                Fall.Zeichner(&G, Hintergrund, Balken, Out, Fall.Code,
                              TGPRectF {0, 0, static_cast<float>(Fall.Breite), 400}, Font);
            }
            Painter.end();
        }
        EXPECT_EQ(test::PdfText(Pdf), Fall.Text) << Fall.Name;
    }
}

// The number of the width limit follows the process locale.
TEST(BarCodeStuff, WidthLimitInTheLocalesNumberFormat)
{
    const QLocale Vorher;
    QLocale::setDefault(QLocale::c());
    QTemporaryDir Ordner;
    const QString Pdf = Ordner.filePath(QStringLiteral("c.pdf"));
    {
        QPdfWriter Writer(Pdf);
        Writer.setResolution(254);
        QPainter Painter(&Writer);
        TMyGraphics G(&Painter, false, false);
        G.SetFaktor(0.1f);
        G.SetPageScale(0.1f);
        G.TranslateTransform(100, 100);
        TGPSolidBrush Hintergrund(0xFFFFFFFFu);
        TGPSolidBrush Balken(0xFF000000u);
        TGPRectF Out;
        DrawEAN8(&G, Hintergrund, Balken, Out, QStringLiteral("9638507?"),
                 TGPRectF {0, 0, 100, 400}, TFontInfo());
    }
    QLocale::setDefault(Vorher);
    EXPECT_EQ(test::PdfText(Pdf), QStringLiteral("Feld zu klein Mind. Breite: 21.4 mm"));
}

// A red frame 10 units outside the rectangle with both diagonals, no bar, the message on white.
TEST(BarCodeStuff, ErrorPictureIsARedCrossedFrame)
{
    const TGezeichnet Z = Zeichne(ZweiAus5(false), QStringLiteral("12 45"), 400, 300, 1);
    const QImage &B = Z.Bild;
    const int Links = Z.Px(-10);
    const int Rechts = Z.Px(410);
    const int Oben = Z.Px(-10);
    const int Unten = Z.Px(310);
    for (const int y : {Z.Px(50), Z.Px(250)}) {
        EXPECT_TRUE(Rot(B, Links, y)) << y;
        EXPECT_TRUE(Rot(B, Rechts, y)) << y;
        EXPECT_FALSE(Rot(B, Z.Px(-20), y)) << y;
        EXPECT_FALSE(Rot(B, Z.Px(420), y)) << y;
    }
    for (const int x : {Z.Px(50), Z.Px(350)}) {
        EXPECT_TRUE(Rot(B, x, Oben)) << x;
        EXPECT_TRUE(Rot(B, x, Unten)) << x;
    }
    // Both diagonals near their ends.
    for (const double t : {0.1, 0.9}) {
        const double x = -10 + t * 420;
        EXPECT_TRUE(Rot(B, Z.Px(x), Z.Px(-10 + t * 320))) << t;
        EXPECT_TRUE(Rot(B, Z.Px(x), Z.Px(310 - t * 320))) << t;
    }
    // The message's box covers the centre of the cross with white and red text only.
    int Weiss = 0;
    for (int y = B.height() / 2 - 10; y <= B.height() / 2 + 10; ++y)
        for (int x = B.width() / 2 - 10; x <= B.width() / 2 + 10; ++x) {
            const QRgb p = B.pixel(x, y);
            EXPECT_GT(qRed(p), 150) << x << "," << y;
            Weiss += qGray(p) > 240;
        }
    EXPECT_GT(Weiss, 100);
}

// ----- geometry ------------------------------------------------------------------------------

struct TEANGeometrie
{
    double Breite;
    double Hoehe;
    double QuietLinks;
    double QuietRechts;
    double SymbolHoehe;
};

void PrintTo(const TEANGeometrie &F, std::ostream *Aus)
{
    *Aus << F.Breite << " x " << F.Hoehe;
}

class EAN13Geometry : public ::testing::TestWithParam<TEANGeometrie>
{
};

// The symbol between its quiet zones, vertically centred, its guard bars 5 modules longer than
// the digit bars; two pixels per unit.
TEST_P(EAN13Geometry, QuietZonesHeightAndGuards)
{
    const TEANGeometrie &F = GetParam();
    const TGezeichnet Z = Zeichne(EAN13(), QStringLiteral("4006381333931"), F.Breite, F.Hoehe, 2);
    const double Modul = (F.Breite - F.QuietLinks - F.QuietRechts) / 95;
    const double Oben = (F.Hoehe - F.SymbolHoehe) / 2;
    const auto [Erste, Letzte] = DunkleSpannweite(Z.Bild, Z.Px(Oben + 2));
    EXPECT_NEAR(Erste, Z.Px(F.QuietLinks), 1);
    EXPECT_NEAR(Letzte + 1, Z.Px(F.Breite - F.QuietRechts), 1);
    // Nothing above the symbol.
    EXPECT_EQ(DunkleSpannweite(Z.Bild, Z.Px(Oben - 1)).first, -1);
    // The first guard bar, and the first digit's bar: "0" in set A is space 3, bar 2, ...
    const int Waechter = Z.Px(F.QuietLinks + 0.5 * Modul);
    const int Ziffernbalken = Z.Px(F.QuietLinks + 7 * Modul);
    EXPECT_NEAR(BalkenLaenge(Z.Bild, Waechter), (F.SymbolHoehe - 5 * Modul) * 2, 1.5);
    EXPECT_NEAR(BalkenLaenge(Z.Bild, Ziffernbalken), (F.SymbolHoehe - 10 * Modul) * 2, 1.5);
    EXPECT_NEAR(DunkleSpannweite(Z.Bild, Z.Px(Oben + 1)).first, Erste, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Widths,
    EAN13Geometry,
    ::testing::Values(
        // Below the nominal width the quiet zones keep their nominal 36.3 and 23.1 units.
        TEANGeometrie {300, 400, 36.3, 23.1, 259.1 * 300 / 372.9},
        TEANGeometrie {372.9, 400, 36.3, 23.1, 259.1},
        TEANGeometrie {600, 600, 36.3 * 600 / 372.9, 23.1 * 600 / 372.9, 259.1 * 600 / 372.9},
        // A low rectangle cuts the height.
        TEANGeometrie {372.9, 200, 36.3, 23.1, 200}));

// Each digit written under its 7-module cell from the bars' bottom, the first one left of the
// symbol; EAN-8 writes nothing outside.
TEST(BarCodeStuff, EANDigitsUnderTheirCells)
{
    struct TFall
    {
        TZeichner Zeichner;
        QString Code;
        double Breite;
        double QuietLinks;
        int Module;
        double SymbolHoehe;
        std::vector<int> Zellen; // first module of each digit cell
    };
    const std::vector<TFall> Faelle {
        {EAN13(),
         "4006381333931",
         372.9,
         36.3,
         95,
         259.1,
         {3, 10, 17, 24, 31, 38, 50, 57, 64, 71, 78, 85}},
        {EAN8(), "96385074", 267.3, 23.1, 67, 213.1, {3, 10, 17, 24, 36, 43, 50, 57}},
    };
    TFontInfo Font;
    Font.SetSize(8);
    for (const TFall &Fall : Faelle) {
        const TGezeichnet Z
            = Zeichne(Fall.Zeichner, Fall.Code, Fall.Breite, Fall.SymbolHoehe, 2, Font);
        const double Modul = 3.3;
        const double Unten = Fall.SymbolHoehe - 10 * Modul; // bottom of the digit bars
        // Ink of the written digits lies between the digit bars' bottom and the symbol's bottom
        // plus a little; measured per column.
        const auto TintenSpalten = [&](double Von, double Bis) {
            std::vector<int> Spalten;
            for (int x = Z.Px(Von); x < Z.Px(Bis); ++x)
                for (int y = Z.Px(Unten + 1); y < Z.Px(Fall.SymbolHoehe + 15); ++y)
                    if (Dunkel(Z.Bild, x, y)) {
                        Spalten.push_back(x);
                        break;
                    }
            return Spalten;
        };
        for (const int Zelle : Fall.Zellen) {
            const double Links = Fall.QuietLinks + Zelle * Modul;
            // Only the cell's own digit: between the digit bars there are no bars below Unten.
            const std::vector<int> Spalten = TintenSpalten(Links, Links + 7 * Modul);
            ASSERT_FALSE(Spalten.empty()) << Zelle;
            const double Mitte = (Spalten.front() + Spalten.back() + 1) / 2.0;
            EXPECT_NEAR(Mitte, Z.Px(Links + 3.5 * Modul), Modul * 2 * 0.75) << Zelle;
        }
        const std::vector<int> Vorne = TintenSpalten(-Rand + 1, Fall.QuietLinks);
        EXPECT_EQ(!Vorne.empty(), Fall.Module == 95) << qPrintable(Fall.Code);
        EXPECT_TRUE(TintenSpalten(Fall.QuietLinks + Fall.Module * Modul + 1, Fall.Breite + Rand - 1)
                        .empty());
    }
}

// 2 of 5 and Code 39 fill the rectangle; Code 128 keeps 10 modules empty on each side and
// returns the narrowed rectangle.
TEST(BarCodeStuff, SymbolsSpanTheirRectangle)
{
    struct TFall
    {
        const char *Name;
        TZeichner Zeichner;
        QString Code;
        double Breite;
        double Ruhe; // units kept empty on each side
    };
    const std::vector<TFall> Faelle {
        {"2of5", ZweiAus5(false), "12345", 178, 0},
        {"2of5 interleaved", ZweiAus5(true), "1234", 90, 0},
        {"code39", Code39(false), "AB", 126, 0},
        {"code39 full ascii", Code39(true), "a", 126, 0},
        // Start, 14 characters, check: 16 values, 11 x 16 + 33 = 209 modules of 2 units.
        {"code128", Code128(false), "Orvak's Plenvo", 418, 20},
        {"code128 c", Code128(true), "1234", 2 * (11 * 4 + 33), 20},
    };
    for (const TFall &Fall : Faelle) {
        const TGezeichnet Z = Zeichne(Fall.Zeichner, Fall.Code, Fall.Breite, 100, 1);
        EXPECT_FLOAT_EQ(Z.OutRect.X, static_cast<float>(Fall.Ruhe)) << Fall.Name;
        EXPECT_FLOAT_EQ(Z.OutRect.Width, static_cast<float>(Fall.Breite - 2 * Fall.Ruhe))
            << Fall.Name;
        EXPECT_FLOAT_EQ(Z.OutRect.Y, 0) << Fall.Name;
        EXPECT_FLOAT_EQ(Z.OutRect.Height, 100) << Fall.Name;
        for (const double y : {0.5, 50.0, 99.5}) {
            const auto [Erste, Letzte] = DunkleSpannweite(Z.Bild, Z.Px(y));
            EXPECT_EQ(Erste, Z.Px(Fall.Ruhe)) << Fall.Name;
            EXPECT_EQ(Letzte + 1, Z.Px(Fall.Breite - Fall.Ruhe)) << Fall.Name;
        }
        EXPECT_EQ(DunkleSpannweite(Z.Bild, Z.Px(-0.5)).first, -1) << Fall.Name;
        EXPECT_EQ(DunkleSpannweite(Z.Bild, Z.Px(100.5)).first, -1) << Fall.Name;
    }
}

// A rectangle narrower than nothing (margins wider than the field) or of no number width draws
// no bar anywhere.
TEST(BarCodeStuff, DegenerateWidthsDrawNoBars)
{
    const std::vector<std::pair<const char *, TZeichner>> Zeichner {
        {"2of5", ZweiAus5(false)},
        {"2of5 interleaved", ZweiAus5(true)},
        {"code39", Code39(false)},
        {"code128", Code128(false)}};
    for (const auto &[Name, Zeichner] : Zeichner)
        for (const double Breite : {-100.0, 0.0, std::nan(""), HUGE_VAL}) {
            QImage Bild(200, 200, QImage::Format_RGB32);
            Bild.fill(Qt::white);
            Bild.setDotsPerMeterX(10000);
            Bild.setDotsPerMeterY(10000);
            QPainter Painter(&Bild);
            {
                TMyGraphics G(&Painter, false, false);
                G.SetFaktor(0.1f);
                G.SetPageScale(0.1f);
                G.SetSmoothingMode(SmoothingModeNone);
                TGPSolidBrush Hintergrund(0xFFFFFFFFu);
                TGPSolidBrush Balken(0xFF000000u);
                TGPRectF Out;
                Zeichner(&G, Hintergrund, Balken, Out, QStringLiteral("1234"),
                         TGPRectF {150, 50, static_cast<float>(Breite), 100}, TFontInfo());
            }
            Painter.end();
            bool Leer = true;
            for (int y = 0; y < Bild.height() && Leer; ++y)
                Leer = DunkleSpannweite(Bild, y).first < 0;
            EXPECT_TRUE(Leer) << Name << " " << Breite;
        }
}

} // namespace
} // namespace opv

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
using TZeichner = std::function<void(TMyGraphics *, TGPBrush &, TGPBrush &, TGPRectF &,
                                     const QString &, const TGPRectF &, const TFontInfo &)>;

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

[[maybe_unused]] bool Rot(const QImage &Bild, int x, int y)
{
    const QRgb p = Bild.pixel(x, y);
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// The first and the last dark column of a row, or -1.
[[maybe_unused]] std::pair<int, int> DunkleSpannweite(const QImage &Bild, int y)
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
[[maybe_unused]] int BalkenLaenge(const QImage &Bild, int x, int Ab = 0)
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
        TLeseFall {"code128b", Code128(false), "Orvak's Plenvo", 900, 1.3,
                   {"CODE-128", "Orvak's Plenvo"}},
        TLeseFall {"code128b signs", Code128(false), " !~{|}`_^", 700, 1.1,
                   {"CODE-128", " !~{|}`_^"}},
        TLeseFall {"code128c", Code128(true), "20270501", 500, 1.2, {"CODE-128", "20270501"}},
        TLeseFall {"code128c odd", Code128(true), "12345", 400, 1.5, {"CODE-128", "012345"}}),
    [](const ::testing::TestParamInfo<TLeseFall> &Info) {
        QString Name = QString::fromLatin1(Info.param.Name);
        Name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return Name.toStdString();
    });

// zbar gives the full-ASCII symbol's characters as they stand; the pairs are the standard's
// ("+" small letters, "/" punctuation).
TEST(BarCodeStuff, FullAsciiCode39ReadsAsItsPairs)
{
    const TGezeichnet Z = Zeichne(Code39(true), QStringLiteral("Plenvo-2027!"), 1500, 300, 1);
    const std::vector<TGelesenerCode> Gelesen = LeseStrichcodes(Z.Bild);
    ASSERT_EQ(Gelesen.size(), 1u);
    EXPECT_EQ(Gelesen[0].Typ, QStringLiteral("CODE-39"));
    EXPECT_EQ(Gelesen[0].Daten, QStringLiteral("P+L+E+N+V+O/M2027/A"));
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
    ::testing::Values(
        TZintFall {"standard 2 of 5", ZweiAus5(false), "12345", BARCODE_C25IND, "12345", 89, 178,
                   1, 2},
        TZintFall {"standard 2 of 5 all digits", ZweiAus5(false), "0123456789", BARCODE_C25IND,
                   "0123456789", 159, 318, 1, 2},
        TZintFall {"interleaved all digits", ZweiAus5(true), "01234567899876543210",
                   BARCODE_C25INTER, "01234567899876543210", 189, 378, 1, 2},
        TZintFall {"interleaved odd", ZweiAus5(true), "12345", BARCODE_C25INTER, "12345", 63, 126,
                   1, 2},
        TZintFall {"code39 all characters", Code39(false),
                   "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", BARCODE_CODE39,
                   "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 584, 1438, 1, 2},
        TZintFall {"code128b first half", Code128(false), AlleDruckbaren().left(48),
                   BARCODE_CODE128B, AlleDruckbaren().left(48), 563, 1166, 1, 2},
        TZintFall {"code128b second half", Code128(false), AlleDruckbaren().mid(48),
                   BARCODE_CODE128B, AlleDruckbaren().mid(48), 552, 1144, 1, 2},
        TZintFall {"code128b check 100", Code128(false), "!Q", BARCODE_CODE128B, "!Q", 57, 154,
                   1, 2},
        TZintFall {"code128b check 101", Code128(false), "\"Q", BARCODE_CODE128B, "\"Q", 57, 154,
                   1, 2},
        TZintFall {"code128b check 102", Code128(false), "#Q", BARCODE_CODE128B, "#Q", 57, 154,
                   1, 2},
        TZintFall {"code128c first half", Code128(true), AllePaare().left(100), BARCODE_CODE128,
                   AllePaare().left(100), 585, 1210, 1, 2},
        TZintFall {"code128c second half", Code128(true), AllePaare().mid(100), BARCODE_CODE128,
                   AllePaare().mid(100), 585, 1210, 1, 2},
        TZintFall {"ean13 all parities", EAN13(), "501234567890?", BARCODE_EANX, "501234567890",
                   95, 372.9, 10, 33},
        TZintFall {"ean13 leading 7", EAN13(), "7612345678900", BARCODE_EANX, "761234567890", 95,
                   372.9, 10, 33},
        TZintFall {"ean8", EAN8(), "9638507?", BARCODE_EANX, "9638507", 67, 267.3, 10, 33}),
    [](const ::testing::TestParamInfo<TZintFall> &Info) {
        QString Name = QString::fromLatin1(Info.param.Name);
        Name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return Name.toStdString();
    });

} // namespace
} // namespace opv

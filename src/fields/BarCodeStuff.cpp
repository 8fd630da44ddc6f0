#include "fields/BarCodeStuff.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"

#include <QChar>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace opv {

namespace {

// Signed element widths in modules, positive for a bar and negative for a space.
using TEANZiffer = std::array<int8_t, 4>;

// Set A (odd parity, "L"), from a space.
constexpr std::array<TEANZiffer, 10> EANSatzA {{
    {-3, 2, -1, 1},
    {-2, 2, -2, 1},
    {-2, 1, -2, 2},
    {-1, 4, -1, 1},
    {-1, 1, -3, 2},
    {-1, 2, -3, 1},
    {-1, 1, -1, 4},
    {-1, 3, -1, 2},
    {-1, 2, -1, 3},
    {-3, 1, -1, 2},
}};

// Set B (even parity, "G"), from a space.
constexpr std::array<TEANZiffer, 10> EANSatzB {{
    {-1, 1, -2, 3},
    {-1, 2, -2, 2},
    {-2, 2, -1, 2},
    {-1, 1, -4, 1},
    {-2, 3, -1, 1},
    {-1, 3, -2, 1},
    {-4, 1, -1, 1},
    {-2, 1, -3, 1},
    {-3, 1, -2, 1},
    {-2, 1, -1, 3},
}};

// Set C ("R"), from a bar.
constexpr std::array<TEANZiffer, 10> EANSatzC {{
    {3, -2, 1, -1},
    {2, -2, 2, -1},
    {2, -1, 2, -2},
    {1, -4, 1, -1},
    {1, -1, 3, -2},
    {1, -2, 3, -1},
    {1, -1, 1, -4},
    {1, -3, 1, -2},
    {1, -2, 1, -3},
    {3, -1, 1, -2},
}};

// For each leading digit, the sets of the six left digits of EAN-13: false A, true B.
constexpr std::array<std::array<bool, 6>, 10> EAN13Paritaet {{
    {false, false, false, false, false, false},
    {false, false, true, false, true, true},
    {false, false, true, true, false, true},
    {false, false, true, true, true, false},
    {false, true, false, false, true, true},
    {false, true, true, false, false, true},
    {false, true, true, true, false, false},
    {false, true, false, true, false, true},
    {false, true, false, true, true, false},
    {false, true, true, false, true, false},
}};

// 2 of 5: five element widths per digit, two of them wide.
constexpr std::array<std::array<uint8_t, 5>, 10> Muster2of5 {{
    {1, 1, 3, 3, 1},
    {3, 1, 1, 1, 3},
    {1, 3, 1, 1, 3},
    {3, 3, 1, 1, 1},
    {1, 1, 3, 1, 3},
    {3, 1, 3, 1, 1},
    {1, 3, 3, 1, 1},
    {1, 1, 1, 3, 3},
    {3, 1, 1, 3, 1},
    {1, 3, 1, 3, 1},
}};

// Code 39: nine element widths from a bar, three of them wide; values 0-42 and the start and
// stop character as 43.
constexpr std::array<std::array<uint8_t, 9>, 44> Muster39 {{
    {1, 1, 1, 3, 3, 1, 3, 1, 1}, // 0
    {3, 1, 1, 3, 1, 1, 1, 1, 3}, // 1
    {1, 1, 3, 3, 1, 1, 1, 1, 3}, // 2
    {3, 1, 3, 3, 1, 1, 1, 1, 1}, // 3
    {1, 1, 1, 3, 3, 1, 1, 1, 3}, // 4
    {3, 1, 1, 3, 3, 1, 1, 1, 1}, // 5
    {1, 1, 3, 3, 3, 1, 1, 1, 1}, // 6
    {1, 1, 1, 3, 1, 1, 3, 1, 3}, // 7
    {3, 1, 1, 3, 1, 1, 3, 1, 1}, // 8
    {1, 1, 3, 3, 1, 1, 3, 1, 1}, // 9
    {3, 1, 1, 1, 1, 3, 1, 1, 3}, // A
    {1, 1, 3, 1, 1, 3, 1, 1, 3}, // B
    {3, 1, 3, 1, 1, 3, 1, 1, 1}, // C
    {1, 1, 1, 1, 3, 3, 1, 1, 3}, // D
    {3, 1, 1, 1, 3, 3, 1, 1, 1}, // E
    {1, 1, 3, 1, 3, 3, 1, 1, 1}, // F
    {1, 1, 1, 1, 1, 3, 3, 1, 3}, // G
    {3, 1, 1, 1, 1, 3, 3, 1, 1}, // H
    {1, 1, 3, 1, 1, 3, 3, 1, 1}, // I
    {1, 1, 1, 1, 3, 3, 3, 1, 1}, // J
    {3, 1, 1, 1, 1, 1, 1, 3, 3}, // K
    {1, 1, 3, 1, 1, 1, 1, 3, 3}, // L
    {3, 1, 3, 1, 1, 1, 1, 3, 1}, // M
    {1, 1, 1, 1, 3, 1, 1, 3, 3}, // N
    {3, 1, 1, 1, 3, 1, 1, 3, 1}, // O
    {1, 1, 3, 1, 3, 1, 1, 3, 1}, // P
    {1, 1, 1, 1, 1, 1, 3, 3, 3}, // Q
    {3, 1, 1, 1, 1, 1, 3, 3, 1}, // R
    {1, 1, 3, 1, 1, 1, 3, 3, 1}, // S
    {1, 1, 1, 1, 3, 1, 3, 3, 1}, // T
    {3, 3, 1, 1, 1, 1, 1, 1, 3}, // U
    {1, 3, 3, 1, 1, 1, 1, 1, 3}, // V
    {3, 3, 3, 1, 1, 1, 1, 1, 1}, // W
    {1, 3, 1, 1, 3, 1, 1, 1, 3}, // X
    {3, 3, 1, 1, 3, 1, 1, 1, 1}, // Y
    {1, 3, 3, 1, 3, 1, 1, 1, 1}, // Z
    {1, 3, 1, 1, 1, 1, 3, 1, 3}, // -
    {3, 3, 1, 1, 1, 1, 3, 1, 1}, // .
    {1, 3, 3, 1, 1, 1, 3, 1, 1}, // space
    {1, 3, 1, 3, 1, 3, 1, 1, 1}, // $
    {1, 3, 1, 3, 1, 1, 1, 3, 1}, // /
    {1, 3, 1, 1, 1, 3, 1, 3, 1}, // +
    {1, 1, 1, 3, 1, 3, 1, 3, 1}, // %
    {1, 3, 1, 1, 3, 1, 3, 1, 1}, // *
}};

constexpr int32_t Code39StartStop = 43;
constexpr char16_t Code39Alphabet[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Code 128: six element widths from a bar; values 0-102, the starts A, B, C (103-105) and the
// stop (106) without its final 2-module bar.
constexpr std::array<std::array<uint8_t, 6>, 107> Muster128 {{
    {2, 1, 2, 2, 2, 2}, {2, 2, 2, 1, 2, 2}, {2, 2, 2, 2, 2, 1}, {1, 2, 1, 2, 2, 3},
    {1, 2, 1, 3, 2, 2}, {1, 3, 1, 2, 2, 2}, {1, 2, 2, 2, 1, 3}, {1, 2, 2, 3, 1, 2},
    {1, 3, 2, 2, 1, 2}, {2, 2, 1, 2, 1, 3}, {2, 2, 1, 3, 1, 2}, {2, 3, 1, 2, 1, 2},
    {1, 1, 2, 2, 3, 2}, {1, 2, 2, 1, 3, 2}, {1, 2, 2, 2, 3, 1}, {1, 1, 3, 2, 2, 2},
    {1, 2, 3, 1, 2, 2}, {1, 2, 3, 2, 2, 1}, {2, 2, 3, 2, 1, 1}, {2, 2, 1, 1, 3, 2},
    {2, 2, 1, 2, 3, 1}, {2, 1, 3, 2, 1, 2}, {2, 2, 3, 1, 1, 2}, {3, 1, 2, 1, 3, 1},
    {3, 1, 1, 2, 2, 2}, {3, 2, 1, 1, 2, 2}, {3, 2, 1, 2, 2, 1}, {3, 1, 2, 2, 1, 2},
    {3, 2, 2, 1, 1, 2}, {3, 2, 2, 2, 1, 1}, {2, 1, 2, 1, 2, 3}, {2, 1, 2, 3, 2, 1},
    {2, 3, 2, 1, 2, 1}, {1, 1, 1, 3, 2, 3}, {1, 3, 1, 1, 2, 3}, {1, 3, 1, 3, 2, 1},
    {1, 1, 2, 3, 1, 3}, {1, 3, 2, 1, 1, 3}, {1, 3, 2, 3, 1, 1}, {2, 1, 1, 3, 1, 3},
    {2, 3, 1, 1, 1, 3}, {2, 3, 1, 3, 1, 1}, {1, 1, 2, 1, 3, 3}, {1, 1, 2, 3, 3, 1},
    {1, 3, 2, 1, 3, 1}, {1, 1, 3, 1, 2, 3}, {1, 1, 3, 3, 2, 1}, {1, 3, 3, 1, 2, 1},
    {3, 1, 3, 1, 2, 1}, {2, 1, 1, 3, 3, 1}, {2, 3, 1, 1, 3, 1}, {2, 1, 3, 1, 1, 3},
    {2, 1, 3, 3, 1, 1}, {2, 1, 3, 1, 3, 1}, {3, 1, 1, 1, 2, 3}, {3, 1, 1, 3, 2, 1},
    {3, 3, 1, 1, 2, 1}, {3, 1, 2, 1, 1, 3}, {3, 1, 2, 3, 1, 1}, {3, 3, 2, 1, 1, 1},
    {3, 1, 4, 1, 1, 1}, {2, 2, 1, 4, 1, 1}, {4, 3, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 4},
    {1, 1, 1, 4, 2, 2}, {1, 2, 1, 1, 2, 4}, {1, 2, 1, 4, 2, 1}, {1, 4, 1, 1, 2, 2},
    {1, 4, 1, 2, 2, 1}, {1, 1, 2, 2, 1, 4}, {1, 1, 2, 4, 1, 2}, {1, 2, 2, 1, 1, 4},
    {1, 2, 2, 4, 1, 1}, {1, 4, 2, 1, 1, 2}, {1, 4, 2, 2, 1, 1}, {2, 4, 1, 2, 1, 1},
    {2, 2, 1, 1, 1, 4}, {4, 1, 3, 1, 1, 1}, {2, 4, 1, 1, 1, 2}, {1, 3, 4, 1, 1, 1},
    {1, 1, 1, 2, 4, 2}, {1, 2, 1, 1, 4, 2}, {1, 2, 1, 2, 4, 1}, {1, 1, 4, 2, 1, 2},
    {1, 2, 4, 1, 1, 2}, {1, 2, 4, 2, 1, 1}, {4, 1, 1, 2, 1, 2}, {4, 2, 1, 1, 1, 2},
    {4, 2, 1, 2, 1, 1}, {2, 1, 2, 1, 4, 1}, {2, 1, 4, 1, 2, 1}, {4, 1, 2, 1, 2, 1},
    {1, 1, 1, 1, 4, 3}, {1, 1, 1, 3, 4, 1}, {1, 3, 1, 1, 4, 1}, {1, 1, 4, 1, 1, 3},
    {1, 1, 4, 3, 1, 1}, {4, 1, 1, 1, 1, 3}, {4, 1, 1, 3, 1, 1}, {1, 1, 3, 1, 4, 1},
    {1, 1, 4, 1, 3, 1}, {3, 1, 1, 1, 4, 1}, {4, 1, 1, 1, 3, 1}, {2, 1, 1, 4, 1, 2},
    {2, 1, 1, 2, 1, 4}, {2, 1, 1, 2, 3, 2}, {2, 3, 3, 1, 1, 1},
}};

// Every table row has the module count of its symbology, so that a lost or mistyped row
// cannot pass unnoticed.
template<typename Zeilen> constexpr bool AlleZeilenSumme(const Zeilen &Tabelle, int Summe)
{
    for (const auto &Zeile : Tabelle) {
        int Module = 0;
        for (const auto Breite : Zeile)
            Module += Breite < 0 ? -Breite : Breite;
        if (Module != Summe)
            return false;
    }
    return true;
}
static_assert(AlleZeilenSumme(EANSatzA, 7) && AlleZeilenSumme(EANSatzB, 7)
              && AlleZeilenSumme(EANSatzC, 7));
static_assert(AlleZeilenSumme(Muster2of5, 9));
static_assert(AlleZeilenSumme(Muster39, 15));
static_assert(AlleZeilenSumme(Muster128, 11));

constexpr int32_t Code128StartB = 104;
constexpr int32_t Code128StartC = 105;
constexpr int32_t Code128Stop = 106;

bool IstZiffer(QChar Zeichen)
{
    return Zeichen >= QLatin1Char('0') && Zeichen <= QLatin1Char('9');
}

int32_t Code39Wert(QChar Zeichen)
{
    for (int32_t Wert = 0; Wert < 43; ++Wert)
        if (Code39Alphabet[Wert] == Zeichen.unicode())
            return Wert;
    return -1;
}

// A line feed followed by a carriage return separates the lines of every message.
const QString Zeilenwechsel = QStringLiteral("\n\r");

QString InAnfuehrung(const QString &Code)
{
    return QLatin1Char('"') + Code + QLatin1Char('"');
}

// One decimal in the number format of the process locale ("29,8" in German).
QString EinNachkomma(double Wert)
{
    QLocale Locale;
    Locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return Locale.toString(Wert, 'f', 1);
}

bool BreiteBrauchbar(double Breite)
{
    return std::isfinite(Breite) && Breite > 0;
}

void DrawWrongChar(TMyGraphics *Graphics,
                   const TFontInfo &Font,
                   const TGPRectF &Rect,
                   QChar Fehler,
                   const QString &Code)
{
    QString Meldung;
    if (Fehler == QLatin1Char(' '))
        Meldung = QStringLiteral("Leerzeichen sind bei") + Zeilenwechsel
            + QStringLiteral("GS1-128 nicht erlaubt!") + Zeilenwechsel + InAnfuehrung(Code);
    else
        Meldung = QStringLiteral("Falsches Zeichen (") + Fehler + QStringLiteral(") in:")
            + Zeilenwechsel + InAnfuehrung(Code);
    DrawBarcodeError(Graphics, Font, Rect, Meldung);
}

// Bars at whole module positions from a left edge, so that neighbouring elements meet without
// a seam or an overlap whatever the module width.
class TBalken
{
public:
    TBalken(TMyGraphics *Graphics, TGPBrush &Brush, double Links, double Modul, double Oben)
        : FGraphics(Graphics)
        , FBrush(Brush)
        , FLinks(Links)
        , FModul(Modul)
        , FOben(Oben)
    {
    }

    int32_t Position() const { return FPosition; }
    double X(int32_t Position) const { return FLinks + Position * FModul; }

    // Appends a bar (or a space with Balken false) of Module modules and Hoehe units.
    void Element(int32_t Module, bool Balken, double Hoehe)
    {
        if (Balken) {
            const double Links = X(FPosition);
            const double Rechts = X(FPosition + Module);
            FGraphics->FillRectangle(&FBrush, static_cast<float>(Links), static_cast<float>(FOben),
                                     static_cast<float>(Rechts - Links), static_cast<float>(Hoehe));
        }
        FPosition += Module;
    }

    // Elements alternating from a bar.
    template<size_t N> void Folge(const std::array<uint8_t, N> &Breiten, double Hoehe)
    {
        bool Balken = true;
        for (const uint8_t Breite : Breiten) {
            Element(Breite, Balken, Hoehe);
            Balken = !Balken;
        }
    }

    void EANZiffer(const TEANZiffer &Breiten, double Hoehe)
    {
        for (const int8_t Breite : Breiten)
            Element(std::abs(Breite), Breite > 0, Hoehe);
    }

private:
    TMyGraphics *FGraphics;
    TGPBrush &FBrush;
    double FLinks;
    double FModul;
    double FOben;
    int32_t FPosition = 0;
};

// The sizes of one EAN symbology, in sheet units.
struct TEANMasse
{
    int32_t Stellen;
    double MinBreite;
    double MaxBreite;
    double Nennbreite;
    double QuietLinks;
    double QuietRechts;
    double Nennhoehe;
    int32_t Module;
};

constexpr TEANMasse EAN13Masse {13, 298.3, 745.8, 372.9, 36.3, 23.1, 259.1, 95};
constexpr TEANMasse EAN8Masse {8, 213.8, 534.6, 267.3, 23.1, 23.1, 213.1, 67};

// An EAN symbol, or the error picture when the width or the code keeps it from being drawn.
void DrawEAN(TMyGraphics *Graphics,
             TGPBrush &Bars,
             TGPRectF &OutRect,
             const QString &Code,
             const TGPRectF &InRect,
             const TFontInfo &Font,
             const TEANMasse &Masse)
{
    OutRect = InRect;
    const double W = InRect.Width;
    // The limits are 80% and 200% of the nominal symbol; a width that is no number is too small.
    if (!(W >= Masse.MinBreite)) {
        DrawBarcodeError(
            Graphics, Font, InRect,
            QStringLiteral("Feld zu klein") + Zeilenwechsel
                + QStringLiteral("Mind. Breite: %1 mm").arg(EinNachkomma(Masse.MinBreite / 10)));
        return;
    }
    if (W > Masse.MaxBreite) {
        DrawBarcodeError(
            Graphics, Font, InRect,
            QStringLiteral("Feld zu groß") + Zeilenwechsel
                + QStringLiteral("Max. Breite: %1 mm").arg(EinNachkomma(Masse.MaxBreite / 10)));
        return;
    }
    std::vector<int32_t> Ziffern;
    int32_t Pruefziffer = 0;
    if (Code.size() != Masse.Stellen || !ParseEANDigits(Code, Ziffern, Pruefziffer)) {
        DrawBarcodeError(Graphics, Font, InRect,
                         QStringLiteral("Falscher Code:") + Zeilenwechsel + InAnfuehrung(Code));
        return;
    }

    const double s = W / Masse.Nennbreite;
    const double Ql = std::max(Masse.QuietLinks * s, Masse.QuietLinks);
    const double Qr = std::max(Masse.QuietRechts * s, Masse.QuietRechts);
    const double x = InRect.X + Ql;
    const double U = W - Ql - Qr;
    const double h = std::min(static_cast<double>(InRect.Height), Masse.Nennhoehe * s);
    const double y = InRect.Y + (InRect.Height - h) / 2;
    const double m = U / Masse.Module;
    const double Waechterhoehe = h - 5 * m;
    const double Zifferhoehe = h - 10 * m;
    const double Ziffernoben = y + Zifferhoehe;

    const std::unique_ptr<TGPFont> GPFont(BarcodeSchrift(Font));
    TGPSolidBrush Schrift(Font.Color());
    const std::unique_ptr<TGPStringFormat> Format(TypographicFormat()->Clone());
    Format->SetLineAlignment(StringAlignmentNear);
    const auto Schreibe = [&](int32_t Ziffer, double X, StringAlignment Ausrichtung) {
        Format->SetAlignment(Ausrichtung);
        Graphics->DrawString(QString(QChar(u'0' + Ziffer)), 1, GPFont.get(),
                             TGPPointF {static_cast<float>(X), static_cast<float>(Ziffernoben)},
                             Format.get(), &Schrift);
    };

    TBalken Balken(Graphics, Bars, x, m, y);
    const auto Waechter = [&] {
        Balken.Element(1, true, Waechterhoehe);
        Balken.Element(1, false, Waechterhoehe);
        Balken.Element(1, true, Waechterhoehe);
    };
    const auto Mitte = [&] {
        Balken.Element(1, false, Waechterhoehe);
        Waechter();
        Balken.Element(1, false, Waechterhoehe);
    };
    // The digit centred under its 7-module cell, its top at the bottom of the digit bars.
    const auto Ziffer = [&](int32_t Wert, const TEANZiffer &Muster) {
        const int32_t Zelle = Balken.Position();
        Balken.EANZiffer(Muster, Zifferhoehe);
        Schreibe(Wert, (Balken.X(Zelle) + Balken.X(Zelle + 7)) / 2, StringAlignmentCenter);
    };

    Waechter();
    if (Masse.Stellen == 13) {
        Schreibe(Ziffern[0], x - Ql, StringAlignmentNear);
        const auto &Paritaet = EAN13Paritaet[Ziffern[0]];
        for (int i = 1; i <= 6; ++i)
            Ziffer(Ziffern[i], Paritaet[i - 1] ? EANSatzB[Ziffern[i]] : EANSatzA[Ziffern[i]]);
        Mitte();
        for (int i = 7; i <= 12; ++i)
            Ziffer(Ziffern[i], EANSatzC[Ziffern[i]]);
    } else {
        for (int i = 0; i < 4; ++i)
            Ziffer(Ziffern[i], EANSatzA[Ziffern[i]]);
        Mitte();
        for (int i = 4; i < 8; ++i)
            Ziffer(Ziffern[i], EANSatzC[Ziffern[i]]);
    }
    Waechter();
}

} // namespace

// ----- encoders -----------------------------------------------------------------------------

std::optional<int32_t> EANCheckDigit(const QString &Digits)
{
    const qsizetype n = Digits.size();
    if (n != 8 && (n < 12 || n > 14))
        return std::nullopt;
    int32_t Summe = 0;
    int32_t Gewicht = 3;
    for (qsizetype i = n - 2; i >= 0; --i) {
        if (!IstZiffer(Digits[i]))
            return std::nullopt;
        Summe += Gewicht * (Digits[i].unicode() - u'0');
        Gewicht = 4 - Gewicht;
    }
    return (10 - Summe % 10) % 10;
}

bool ParseEANDigits(const QString &Code, std::vector<int32_t> &Values, int32_t &CheckDigit)
{
    Values.clear();
    CheckDigit = 0;
    if (Code.size() != 13 && Code.size() != 8)
        return false;
    const std::optional<int32_t> Pruefziffer = EANCheckDigit(Code);
    if (!Pruefziffer)
        return false;
    CheckDigit = *Pruefziffer;
    const QChar Letztes = Code.back();
    if (Letztes != QLatin1Char('?')
        && (!IstZiffer(Letztes) || Letztes.unicode() - u'0' != CheckDigit))
        return false;
    for (qsizetype i = 0; i + 1 < Code.size(); ++i)
        Values.push_back(Code[i].unicode() - u'0');
    Values.push_back(CheckDigit);
    return true;
}

bool Parse2of5(const QString &Code, std::vector<int32_t> &Values, bool Interleaved, QChar &Fehler)
{
    Values.clear();
    for (const QChar Zeichen : Code)
        if (!IstZiffer(Zeichen)) {
            Fehler = Zeichen;
            return false;
        }
    if (Interleaved && Code.size() % 2 != 0)
        Values.push_back(0);
    for (const QChar Zeichen : Code)
        Values.push_back(Zeichen.unicode() - u'0');
    return true;
}

int32_t Code39CheckValue(const std::vector<int32_t> &Values)
{
    int64_t Summe = 0;
    for (const int32_t Wert : Values)
        Summe += Wert;
    return static_cast<int32_t>(Summe % 43);
}

bool Code39Values(const QString &Code,
                  std::vector<int32_t> &Values,
                  bool &WithCheck,
                  QChar &CheckChar,
                  QChar &Fehler)
{
    Values.clear();
    WithCheck = Code.endsWith(QLatin1Char('?'));
    CheckChar = QChar();
    const QString Zeichen = WithCheck ? Code.chopped(1) : Code;
    std::vector<int32_t> Daten;
    for (QChar c : Zeichen) {
        // Only the 26 small letters; any other character keeps its form for the message.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - u'a' + u'A');
        const int32_t Wert = Code39Wert(c);
        if (Wert < 0) {
            Fehler = c;
            return false;
        }
        Daten.push_back(Wert);
    }
    Values.push_back(Code39StartStop);
    Values.insert(Values.end(), Daten.begin(), Daten.end());
    if (WithCheck) {
        const int32_t Pruefwert = Code39CheckValue(Daten);
        CheckChar = QChar(Code39Alphabet[Pruefwert]);
        Values.push_back(Pruefwert);
    }
    Values.push_back(Code39StartStop);
    return true;
}

bool Code39ExtValues(const QString &Code, std::vector<int32_t> &Values, QChar &Fehler)
{
    Values.clear();
    Values.push_back(Code39StartStop);
    const auto Paar = [&Values](char16_t Umschalter, char16_t Zeichen) {
        Values.push_back(Code39Wert(QChar(Umschalter)));
        Values.push_back(Code39Wert(QChar(Zeichen)));
    };
    for (const QChar Zeichen : Code) {
        const char16_t c = Zeichen.unicode();
        if (c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            Values.push_back(Code39Wert(Zeichen));
        else if (c >= u'a' && c <= u'z')
            Paar(u'+', static_cast<char16_t>(c - u'a' + u'A'));
        else if ((c >= u'!' && c <= u'/') || c == u':')
            Paar(u'/', static_cast<char16_t>(c + 32));
        else if (c >= u';' && c <= u'?')
            Paar(u'%', static_cast<char16_t>(c - u';' + u'F'));
        else if (c == u'@')
            Paar(u'%', u'V');
        else if (c >= u'[' && c <= u'_')
            Paar(u'%', static_cast<char16_t>(c - u'[' + u'K'));
        else if (c == u'`')
            Paar(u'%', u'W');
        else if (c >= u'{' && c <= u'~')
            Paar(u'%', static_cast<char16_t>(c - u'{' + u'P'));
        else {
            Values.clear();
            Fehler = Zeichen;
            return false;
        }
    }
    Values.push_back(Code39StartStop);
    return true;
}

int32_t Code128CheckValue(const std::vector<int32_t> &Values)
{
    if (Values.empty())
        return 0;
    int64_t Summe = Values[0];
    for (size_t i = 1; i < Values.size(); ++i)
        Summe += static_cast<int64_t>(i) * Values[i];
    return static_cast<int32_t>(Summe % 103);
}

bool Code128BValues(const QString &Code, std::vector<int32_t> &Values, QChar &Fehler)
{
    Values.assign(1, Code128StartB);
    for (const QChar Zeichen : Code) {
        if (Zeichen < QLatin1Char(' ') || Zeichen > QLatin1Char('~')) {
            Values.clear();
            Fehler = Zeichen;
            return false;
        }
        Values.push_back(Zeichen.unicode() - 32);
    }
    Values.push_back(Code128CheckValue(Values));
    Values.push_back(Code128Stop);
    return true;
}

bool Code128CValues(const QString &Code, std::vector<int32_t> &Values, QChar &Fehler)
{
    Values.clear();
    for (const QChar Zeichen : Code)
        if (!IstZiffer(Zeichen)) {
            Fehler = Zeichen;
            return false;
        }
    const QString Ziffern = Code.size() % 2 != 0 ? QLatin1Char('0') + Code : Code;
    Values.push_back(Code128StartC);
    for (qsizetype i = 0; i < Ziffern.size(); i += 2)
        Values.push_back(10 * (Ziffern[i].unicode() - u'0') + (Ziffern[i + 1].unicode() - u'0'));
    Values.push_back(Code128CheckValue(Values));
    Values.push_back(Code128Stop);
    return true;
}

// ----- drawers ------------------------------------------------------------------------------

void DrawEAN13(TMyGraphics *Graphics,
               TGPBrush &,
               TGPBrush &Bars,
               TGPRectF &OutRect,
               const QString &Code,
               const TGPRectF &InRect,
               const TFontInfo &Font)
{
    DrawEAN(Graphics, Bars, OutRect, Code, InRect, Font, EAN13Masse);
}

void DrawEAN8(TMyGraphics *Graphics,
              TGPBrush &,
              TGPBrush &Bars,
              TGPRectF &OutRect,
              const QString &Code,
              const TGPRectF &InRect,
              const TFontInfo &Font)
{
    DrawEAN(Graphics, Bars, OutRect, Code, InRect, Font, EAN8Masse);
}

void Draw2of5(TMyGraphics *Graphics,
              TGPBrush &,
              TGPBrush &Bars,
              TGPRectF &OutRect,
              bool Interleaved,
              const QString &Code,
              const TGPRectF &InRect,
              const TFontInfo &Font)
{
    OutRect = InRect;
    std::vector<int32_t> Ziffern;
    QChar Fehler;
    if (!Parse2of5(Code, Ziffern, Interleaved, Fehler)) {
        DrawWrongChar(Graphics, Font, InRect, Fehler, Code);
        return;
    }
    const auto n = static_cast<double>(Ziffern.size());
    const double m = InRect.Width / (Interleaved ? 9 * n + 9 : 14 * n + 19);
    if (!BreiteBrauchbar(m))
        return;
    const double h = InRect.Height;
    TBalken Balken(Graphics, Bars, InRect.X, m, InRect.Y);
    if (Interleaved) {
        Balken.Folge(std::array<uint8_t, 4> {1, 1, 1, 1}, h);
        for (size_t i = 0; i + 1 < Ziffern.size(); i += 2)
            for (int e = 0; e < 5; ++e) {
                Balken.Element(Muster2of5[Ziffern[i]][e], true, h);
                Balken.Element(Muster2of5[Ziffern[i + 1]][e], false, h);
            }
        Balken.Folge(std::array<uint8_t, 3> {3, 1, 1}, h);
    } else {
        Balken.Folge(std::array<uint8_t, 6> {3, 1, 3, 1, 1, 1}, h);
        for (const int32_t Ziffer : Ziffern)
            for (const uint8_t Breite : Muster2of5[Ziffer]) {
                Balken.Element(Breite, true, h);
                Balken.Element(1, false, h);
            }
        Balken.Folge(std::array<uint8_t, 5> {3, 1, 1, 1, 3}, h);
    }
}

void DrawCode39(TMyGraphics *Graphics,
                TGPBrush &,
                TGPBrush &Bars,
                TGPRectF &OutRect,
                bool Extended,
                const QString &Code,
                const TGPRectF &InRect,
                const TFontInfo &Font)
{
    OutRect = InRect;
    std::vector<int32_t> Werte;
    QChar Fehler;
    bool MitPruefzeichen = false;
    QChar Pruefzeichen;
    const bool Gelungen = Extended
        ? Code39ExtValues(Code, Werte, Fehler)
        : Code39Values(Code, Werte, MitPruefzeichen, Pruefzeichen, Fehler);
    if (!Gelungen) {
        DrawWrongChar(Graphics, Font, InRect, Fehler, Code);
        return;
    }
    const auto k = static_cast<double>(Werte.size());
    const double m = InRect.Width / (16 * k - 1);
    if (!BreiteBrauchbar(m))
        return;
    TBalken Balken(Graphics, Bars, InRect.X, m, InRect.Y);
    for (size_t i = 0; i < Werte.size(); ++i) {
        Balken.Folge(Muster39[Werte[i]], InRect.Height);
        if (i + 1 < Werte.size())
            Balken.Element(1, false, InRect.Height);
    }
}

void DrawCode128(TMyGraphics *Graphics,
                 TGPBrush &,
                 TGPBrush &Bars,
                 TGPRectF &OutRect,
                 bool SetC,
                 const QString &Code,
                 const TGPRectF &InRect,
                 const TFontInfo &Font)
{
    OutRect = InRect;
    std::vector<int32_t> Werte;
    QChar Fehler;
    if (!(SetC ? Code128CValues(Code, Werte, Fehler) : Code128BValues(Code, Werte, Fehler))) {
        DrawWrongChar(Graphics, Font, InRect, Fehler, Code);
        return;
    }
    // k counts from the start to the check value; the stop is the last value.
    const auto k = static_cast<double>(Werte.size() - 1);
    const double m = InRect.Width / (11 * k + 33);
    if (!BreiteBrauchbar(m))
        return;
    OutRect.X = static_cast<float>(InRect.X + 10 * m);
    OutRect.Width = static_cast<float>(InRect.Width - 20 * m);
    TBalken Balken(Graphics, Bars, InRect.X + 10 * m, m, InRect.Y);
    for (const int32_t Wert : Werte)
        Balken.Folge(Muster128[Wert], InRect.Height);
    Balken.Element(2, true, InRect.Height);
}

std::unique_ptr<TGPFont> BarcodeSchrift(const TFontInfo &Font)
{
    return std::make_unique<TGPFont>(Font.Name(), Font.SizeMM(), Font.GPStyle(), UnitWorld);
}

void DrawBarcodeError(TMyGraphics *Graphics,
                      const TFontInfo &Font,
                      const TGPRectF &Rect,
                      const QString &Message)
{
    const TGPRectF R {Rect.X - 10, Rect.Y - 10, Rect.Width + 20, Rect.Height + 20};
    const TGPPen Rot(0xFFFF0000u, 10);
    Graphics->DrawRectangle(&Rot, R);
    Graphics->DrawLine(&Rot, R.X, R.Y, R.X + R.Width, R.Y + R.Height);
    Graphics->DrawLine(&Rot, R.X, R.Y + R.Height, R.X + R.Width, R.Y);
    const std::unique_ptr<TGPFont> GPFont(BarcodeSchrift(Font));
    Graphics->DrawString(Message, GPFont.get(), 0xFFFF0000u, 0xFFFFFFFFu, R, StringAlignmentCenter,
                         StringAlignmentCenter);
}

} // namespace opv

#pragma once
// Where the pages of a booklet of 2027 land on its sheets, by booklet type: the title, the twelve
// months and the special page.
#include "DruckTestSupport.h"
#include "document/LayoutKalenderFormate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace opv::test {

// The word a booklet page names itself by: 0 the title, 13 the special page, else its month of
// 2027.
inline QString HeftName(int32_t Seite)
{
    static const char *const namen[]
        = {"Titel", "Januar", "Februar",   "März",    "April",    "Mai",      "Juni",
           "Juli",  "August", "September", "Oktober", "November", "Dezember", "Sonder"};
    return QString::fromUtf8(namen[Seite]);
}

// A side of a sheet as the folding rule wants it: the upper half of page A above the lower half of
// page B, or for two sheets per page the one half of page A alone.
struct THeftSeite
{
    int32_t A;
    int32_t B;
};

// The imposition of the booklet types for one sheet per page: key, front, back.
struct THeftBogen
{
    int32_t Schluessel;
    THeftSeite Vorne;
    THeftSeite Hinten;
};

inline const std::array<std::array<THeftBogen, 7>, 3> HeftTabelle {{
    {{{0, {0, 0}, {13, 12}},
      {12, {12, 13}, {1, 11}},
      {11, {11, 1}, {2, 10}},
      {10, {10, 2}, {3, 9}},
      {9, {9, 3}, {4, 8}},
      {8, {8, 4}, {5, 7}},
      {7, {7, 5}, {6, 6}}}},
    {{{0, {0, 0}, {1, 12}},
      {12, {12, 1}, {2, 11}},
      {11, {11, 2}, {3, 10}},
      {10, {10, 3}, {4, 9}},
      {9, {9, 4}, {5, 8}},
      {8, {8, 5}, {6, 7}},
      {7, {7, 6}, {13, 13}}}},
    {{{0, {0, 0}, {1, 13}},
      {13, {13, 1}, {2, 12}},
      {12, {12, 2}, {3, 11}},
      {11, {11, 3}, {4, 10}},
      {10, {10, 4}, {5, 9}},
      {9, {9, 5}, {6, 8}},
      {8, {8, 6}, {7, 7}}}},
}};

// Booklet order of the pages by type: the two-sheet layout puts each page's lower half on the
// front of its sheet and the next page's upper half on the back.
inline std::vector<int32_t> HeftOrdnung(THeftKalType Typ)
{
    switch (Typ) {
    case hktAnfang:
        return {0, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    case hktMitte:
        return {0, 1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12};
    case hktEnde:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    }
    return {};
}

// A half page as a sheet side shows it: the part of the side it fills (fractions of the sheet),
// the words it names itself by, and whether it stands upright or turned by 180 degrees.
struct THeftHaelfte
{
    double X0, Y0, X1, Y1;
    QString Name;
    QString Wort;
    bool Aufrecht;
};

// A side of the layout of one sheet per page: the upper half of A above, the lower half of B
// below; the title's upper half turned within its half; the whole side turned when asked.
inline std::vector<THeftHaelfte> BogenSeitenHaelften(THeftSeite S, bool Gedreht)
{
    const bool aOben = !Gedreht;
    const bool aAufrecht = Gedreht == (S.A == 0);
    return {
        {0, aOben ? 0 : 0.5, 1, aOben ? 0.5 : 1, HeftName(S.A), QStringLiteral("oben"), aAufrecht},
        {0, aOben ? 0.5 : 0, 1, aOben ? 1 : 0.5, HeftName(S.B), QStringLiteral("unten"), !Gedreht}};
}

// A sheet of the two-sheet layout shows one half page over the whole sheet.
inline THeftHaelfte BlattHaelfte(int32_t HeftSeite, bool Oben, bool Aufrecht)
{
    return {0,
            0,
            1,
            1,
            HeftName(HeftSeite),
            Oben ? QStringLiteral("oben") : QStringLiteral("unten"),
            Aufrecht};
}

// Checks the words whose centres lie in the half: exactly its two words, and their order: upright
// the name comes first from the left, turned by 180 degrees last.
inline void
PruefeHaelfte(const TPdfSeite &Seite, const THeftHaelfte &Haelfte, const std::string &Wo)
{
    std::vector<const TPdfWort *> woerter;
    for (const TPdfWort &wort : Seite.Woerter)
        if (wort.MitteX() >= Haelfte.X0 * Seite.Breite && wort.MitteX() < Haelfte.X1 * Seite.Breite
            && wort.MitteY() >= Haelfte.Y0 * Seite.Hoehe
            && wort.MitteY() < Haelfte.Y1 * Seite.Hoehe)
            woerter.push_back(&wort);
    QStringList texte;
    for (const TPdfWort *wort : woerter)
        texte.append(wort->Text);
    texte.sort();
    QStringList erwartet {Haelfte.Name, Haelfte.Wort};
    erwartet.sort();
    ASSERT_EQ(texte.join(QLatin1Char(' ')).toStdString(),
              erwartet.join(QLatin1Char(' ')).toStdString())
        << Wo;
    const TPdfWort *name = nullptr;
    const TPdfWort *halb = nullptr;
    for (const TPdfWort *wort : woerter)
        (wort->Text == Haelfte.Wort ? halb : name) = wort;
    EXPECT_EQ(name->MitteX() < halb->MitteX(), Haelfte.Aufrecht) << Wo;
}

// Booklets of A4 portrait pages. Every page names itself twice: "<name> oben" in its upper half,
// "<name> unten" in its lower half, by the field the test writes texts with. On an A4 sheet each
// side carries two half pages, on an A5 landscape sheet every half page is a sheet.
class HeftDruckBasis : public DruckTest
{
protected:
    using TBeschrifte = std::function<void(
        TKalenderSeite *Seite, float X, float Y, const QString &, int Bereich)>;

    TLayoutKalender &Heft(THeftKalType Typ, bool ZweiBlaetter, const TBeschrifte &Beschrifte)
    {
        TLayoutKalender &layout = Layout(kfDIN_A4_Hochformat, kaHeftKalender);
        layout.Zeitraum().FHeftKalType = Typ;
        layout.Zeitraum().FVerwSonderseite = true;
        layout.SetSelBlattFormat(ZweiBlaetter ? ssDIN_A5 : ssDIN_A4);
        EXPECT_EQ(layout.BlaetterProSeite(), ZweiBlaetter ? 2.0f : 1.0f);
        const auto halbe = [&](TKalenderSeite *seite, const QString &name) {
            Beschrifte(seite, 300, 400, name + QStringLiteral(" oben"), 0);
            Beschrifte(seite, 300, 2000, name + QStringLiteral(" unten"), 1);
        };
        halbe(layout.GetKalenderSeite(0), QStringLiteral("{M}"));
        halbe(layout.Titelseite(), QStringLiteral("Titel"));
        halbe(layout.Sonderseite(), QStringLiteral("Sonder"));
        return layout;
    }

    std::unique_ptr<TPrinter> HeftDrucker(bool ZweiBlaetter, bool KannDuplex = true)
    {
        return ZweiBlaetter ? Drucker(ssDIN_A5, poLandscape, KannDuplex)
                            : Drucker(ssDIN_A4, poPortrait, KannDuplex);
    }
};

} // namespace opv::test

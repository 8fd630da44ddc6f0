/*
 * Decides which page design a month or page uses, and builds the matching pages and tabs. Each
 * template combines a layout type with a number of designs; the page index it computes refers to
 * the pages that CreateSeiten put into the sheet, in the same order as the tabs. For ltLayoutJS
 * and ltLayoutFR that number is unknown until CreateSeiten passes the months on, so this has to
 * happen before tabs or indexes are asked for. The templates live in one shared list, and a number
 * set there holds for all its users.
 */
#include "document/LayoutVorlagen.h"

#include "document/LayoutBasis.h"
#include "document/LayoutSeite.h"

namespace opv {

namespace {

// Indexed directly by TLayoutType, so the order must follow the enum values, and a missing entry
// would leave a null pointer.
const char *const VorlagenBezeichnungen[LayoutTypeCount] = {
    "Alle Monate gleich",
    "Ungerade und gerade Monate anders",
    "1. und 2. Halbjahr anders",
    "1 4 7 10 || 2 5 8 11 || 3 6 9 12",
    "1 5 9 || 2 6 10 || 3 7 11 || 4 8 12",
    "Quartale anders",
    "1 7 || 2 8 || 3 9 || 4 10 || 5 11 || 6 12",
    "jeder Monat anders",
    "jede Seite anders",
    "jede Seite anders, feste Reihenfolge",
};

QString VorlagenSeitenName(int32_t Nummer)
{
    return QStringLiteral("Layout %1").arg(Nummer);
}

} // namespace

TLayoutVorlage::TLayoutVorlage(TLayoutType LayoutType, const QStringList &Tabs, int32_t Layouts)
    : FLayoutType(LayoutType)
    , FBezeichnung(QString::fromUtf8(VorlagenBezeichnungen[LayoutType]))
    , FLayouts(Layouts)
    , FTabs(Tabs)
{
}

// Only these two types take their number of designs from the months; the others keep the one given
// at construction.
void TLayoutVorlage::SetzeLayouts(int32_t Monate)
{
    if (FLayoutType == ltLayoutJS || FLayoutType == ltLayoutFR)
        FLayouts = Monate;
}

void TLayoutVorlage::SeiteAnhaengen(const TSeitenAufteilung *Dokument,
                                    TLayoutBasis *Layout,
                                    TPreview *Preview,
                                    const QString &Name,
                                    TLayoutBlatt *Blatt)
{
    // The constructor takes the image of area 2 first: 39 belongs to area 2 and 37 to area 1. The
    // current page count serves as index, so the first page gets 0 and each further one the next
    // number.
    Blatt->AddSeite(std::make_unique<TKalenderSeite>(Dokument, Layout, Preview, Name, 39, 37,
                                                     Blatt->AnzSeiten(), Blatt));
}

void TLayoutVorlage::CreateSeiten(const TSeitenAufteilung *Dokument,
                                  TLayoutBasis *Layout,
                                  TPreview *Preview,
                                  int32_t Monate,
                                  TLayoutBlatt *Blatt)
{
    // Must precede the loop, which runs up to FLayouts; for ltLayoutJS and ltLayoutFR that is 0
    // before the first call.
    SetzeLayouts(Monate);
    Blatt->ClearSeiten();
    if (FLayoutType == ltLayout1) {
        SeiteAnhaengen(Dokument, Layout, Preview, QStringLiteral("Kalenderseite"), Blatt);
        return;
    }
    for (int32_t i = 1; i <= FLayouts; ++i)
        SeiteAnhaengen(Dokument, Layout, Preview, VorlagenSeitenName(i), Blatt);
}

// Adapts a sheet that may already hold pages instead of rebuilding it. With equal counts, as in a
// change from ltLayout2 to ltLayoutH, pages and names stay as they are.
void TLayoutVorlage::CreateSeiten(const TSeitenAufteilung *Dokument,
                                  TLayoutBasis *Layout,
                                  TPreview *Preview,
                                  int32_t Monate,
                                  TLayer *Unbenutzt,
                                  TLayoutBlatt *Blatt)
{
    SetzeLayouts(Monate);
    const int32_t n = FLayoutType == ltLayout1 ? 1 : FLayouts;
    const int32_t a = Blatt->AnzSeiten();
    if (a == 0) {
        CreateSeiten(Dokument, Layout, Preview, Monate, Blatt);
    } else if (n < a) {
        Blatt->ClearSeiten(n, Unbenutzt);
        // The remaining page may still be called "Layout 1" from a type with several designs, so
        // it takes the name used for the single one.
        if (FLayoutType == ltLayout1 && Blatt->AnzSeiten() > 0)
            Blatt->GetSeite(0)->FName = QStringLiteral("Kalenderseite");
    } else if (a < n) {
        // The reverse case: a page made for the single design is called "Kalenderseite" and has to
        // join the numbering. Existing pages are kept; going from 2 to 4 adds just "Layout 3" and
        // "Layout 4".
        Blatt->GetSeite(0)->FName = VorlagenSeitenName(1);
        for (int32_t i = a + 1; i <= n; ++i)
            SeiteAnhaengen(Dokument, Layout, Preview, VorlagenSeitenName(i), Blatt);
    }
}

// Pairs each caption with a number: from 0 up it is the index of a design, while -2, -3 and -4
// stand for title, special and back page, which are not among the designs.
TSeitenTabs TLayoutVorlage::CreateTabs(TKalenderArt Art, bool Sonderseite, bool Titelseite) const
{
    TSeitenTabs Tabs;
    if (FLayoutType == ltLayout1) {
        Tabs.push_back({QStringLiteral("Kalenderseite(n)"), 0});
    } else if (Art == kaBuchKalender) {
        // Tested before the remaining types, so a book calendar gets these two tabs whatever its
        // FLayouts. Their indexes 0 and 1 agree with GetSeitenIdx(bool) for ltLayout2.
        Tabs.push_back({QStringLiteral("Ungerade Seiten (Vorderseite / rechts)"), 0});
        Tabs.push_back({QString::fromUtf8("Gerade Seiten (Rückseite / links)"), 1});
    } else if (FLayoutType == ltLayoutJS || FLayoutType == ltLayoutFR) {
        for (int32_t i = 0; i < FLayouts; ++i)
            Tabs.push_back({QStringLiteral("Seite %1").arg(i + 1), i});
    } else {
        // Bounded by both counts, so a caption list shorter than FLayouts is not read past its
        // end.
        for (int32_t i = 0; i < FLayouts && i < FTabs.size(); ++i)
            Tabs.push_back({FTabs[i], i});
    }
    // This kind gets all three extra tabs and ignores both flags; the other kinds follow the flags
    // and have no back page tab.
    if (Art == kaHeftKalender) {
        Tabs.push_back({QStringLiteral("Titelseite"), -2});
        Tabs.push_back({QString::fromUtf8("Rückseite"), -4});
        Tabs.push_back({QStringLiteral("Sonderseite"), -3});
    } else {
        if (Titelseite)
            Tabs.push_back({QStringLiteral("Titelseite"), -2});
        if (Sonderseite)
            Tabs.push_back({QStringLiteral("Sonderseite"), -3});
    }
    return Tabs;
}

// Only ltLayout2 tells even pages from odd ones; every other type uses its first design here.
int32_t TLayoutVorlage::GetSeitenIdx(bool GeradeSeite) const
{
    return FLayoutType == ltLayout2 && GeradeSeite ? 1 : 0;
}

// Monat counts from 1, hence the subtraction before dividing. For month 5, ltLayout3 gives 4 % 3 =
// 1, the design of months 2, 5, 8 and 11, while ltLayoutQ gives 4 / 3 = 1, the second quarter.
// Jahre matters only for ltLayoutJS and ltLayoutFR.
int32_t TLayoutVorlage::GetSeitenIdx(int32_t Monat, int32_t Jahre) const
{
    switch (FLayoutType) {
    case ltLayout1:
        return 0;
    case ltLayout2:
        return Monat % 2 == 1 ? 0 : 1;
    case ltLayoutH:
        return Monat <= 6 ? 0 : 1;
    case ltLayout3:
        return (Monat - 1) % 3;
    case ltLayout4:
        return (Monat - 1) % 4;
    case ltLayoutQ:
        return (Monat - 1) / 3;
    case ltLayout6:
        return (Monat - 1) % 6;
    case ltLayout12:
        return Monat - 1;
    case ltLayoutJS:
    case ltLayoutFR: {
        // Before CreateSeiten has set the number it is 0, and the remainder below would divide by
        // zero.
        if (FLayouts <= 0)
            return 0;
        // Continues the count over the years: with 18 designs, month 3 and Jahre 1 give 15 and so
        // index 14, while month 8 gives 20 and wraps to index 1. Adding FLayouts before the second
        // remainder keeps the index from going negative, since in C++ a remainder takes the sign
        // of the dividend.
        const int32_t k = Jahre > 0 ? Monat + 12 * Jahre : Monat;
        // Subtracting the count once runs past the pages when the period is shorter than the
        // months counted; wrapping gives the same design wherever that stayed in range.
        return ((k - 1) % FLayouts + FLayouts) % FLayouts;
    }
    }
    return 0;
}

TLayoutVorlagen::TLayoutVorlagen()
{
    const auto Neu = [this](TLayoutType Typ, const QStringList &Tabs, int32_t Layouts) {
        FVorlagen.push_back(std::make_unique<TLayoutVorlage>(Typ, Tabs, Layouts));
    };
    // Has to stay first, as GetVorlage falls back on the front entry. The order of these calls is
    // also the order in which FillStrings lists the templates.
    Neu(ltLayout1, {}, 1);
    // The first caption has lost two blanks long ago and is shown so.
    Neu(ltLayout2,
        {QStringLiteral("Januar / März /Mai / Juli /September / November"),
         QStringLiteral("Februar / April / Juni / August / Oktober / Dezember")},
        2);
    Neu(ltLayoutH, {QStringLiteral("Januar - Juni"), QStringLiteral("Juli - Dezember")}, 2);
    Neu(ltLayout3,
        {QStringLiteral("Januar / April / Juli / Oktober"),
         QStringLiteral("Februar / Mai / August / November"),
         QStringLiteral("März / Juni / September / Dezember")},
        3);
    Neu(ltLayout4,
        {QStringLiteral("Januar / Mai / September"), QStringLiteral("Februar / Juni / Oktober"),
         QStringLiteral("März / Juli / November"), QStringLiteral("April / August / Dezember")},
        4);
    Neu(ltLayoutQ,
        {QStringLiteral("Januar - März"), QStringLiteral("April - Juni"),
         QStringLiteral("Juli - September"), QStringLiteral("Oktober - Dezember")},
        4);
    Neu(ltLayout6,
        {QStringLiteral("Januar / Juli"), QStringLiteral("Februar / August"),
         QStringLiteral("März / September"), QStringLiteral("April / Oktober"),
         QStringLiteral("Mai / November"), QStringLiteral("Juni / Dezember")},
        6);
    Neu(ltLayout12,
        {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
         QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"),
         QStringLiteral("Juli"), QStringLiteral("August"), QStringLiteral("September"),
         QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")},
        12);
    // No captions and no designs yet: SetzeLayouts supplies the number, and CreateTabs makes
    // captions such as "Seite 1" from it.
    Neu(ltLayoutJS, {}, 0);
    Neu(ltLayoutFR, {}, 0);
}

TLayoutVorlage *TLayoutVorlagen::GetVorlage(int32_t LayoutType) const
{
    // An unknown number yields the first template, so the result is not null and callers need no
    // check for it.
    for (const auto &Vorlage : FVorlagen)
        if (Vorlage->LayoutType() == LayoutType)
            return Vorlage.get();
    return FVorlagen.front().get();
}

// The pointers returned still belong to this object and must not be deleted. If the calendar is
// not based on months, just two types are offered, with captions that speak of pages.
std::vector<std::pair<QString, TLayoutVorlage *>>
TLayoutVorlagen::FillStrings(bool MonatsBasiert) const
{
    std::vector<std::pair<QString, TLayoutVorlage *>> Liste;
    if (MonatsBasiert) {
        for (const auto &Vorlage : FVorlagen)
            Liste.emplace_back(Vorlage->Bezeichnung(), Vorlage.get());
        return Liste;
    }
    Liste.emplace_back(QStringLiteral("Alle Seiten gleich"), GetVorlage(ltLayout1));
    Liste.emplace_back(QStringLiteral("Ungerade und gerade Seiten anders"), GetVorlage(ltLayout2));
    return Liste;
}

TLayoutVorlagen &LayoutVorlagen()
{
    // Built on the first call and kept until the program ends, so template pointers handed out
    // stay valid.
    static TLayoutVorlagen Vorlagen;
    return Vorlagen;
}

} // namespace opv

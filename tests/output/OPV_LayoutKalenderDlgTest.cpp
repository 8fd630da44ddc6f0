/*
 * Drives the calendar layout dialog through its controls and checks what it shows and what it
 * writes into the layout. A test prepares a layout and passes Zeige a callback, which finds
 * controls by object name with Kind and operates them with Waehle, WaehleDaten and Gib while the
 * dialog is open. Zeige returns whether the layout was written: a callback that clicks neither
 * button is expected to end in acceptance if BtnOK is enabled, while a click on BtnCancel
 * discards. Lengths are millimetres in the inputs and tenths of a millimetre in the layout.
 * Answers to messages have to be registered before the acceptance that raises them.
 */
#include "output/OPV_LayoutKalenderDlg.h"

#include "LayoutDlgTestSupport.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"
#include "document/FelderBasis.h"
#include "document/LayoutSeite.h"
#include "support/StreamBytes.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QStackedWidget>

#include <chrono>
#include <cstdio>
#include <vector>

namespace opv {
namespace {

using test::Gib;
using test::Kind;
using test::Text;
using test::Waehle;
using test::WaehleDaten;

// A week calendar field as far as the collection tells kinds apart.
class TWochenFeldAttrappe : public TFeldFlaeche
{
public:
    explicit TWochenFeldAttrappe(TLayoutBereich *Bereich)
        : TFeldFlaeche(Bereich, 0, 0, nullptr)
    {
        // An inherited member cannot stand in the initializer list, so the type is set here, after
        // the base constructor has run.
        FFeldType = ftWochenKal;
    }
};

// Clicks the button of the shown message whose caption is given.
void KlickeMeldung(TExtDlgWindow &Fenster, const QString &Caption)
{
    // Looks through the window's buttons at any depth and compares the visible caption, so the
    // texts in the tests must match exactly. It returns right after the click, so no button is
    // touched once the message may have closed.
    for (TImgButton *Knopf : Fenster.findChildren<TImgButton *>())
        if (Knopf->text() == Caption) {
            Knopf->click();
            return;
        }
    // Marks the test as failed but does not stop it; the message is then left without an answer
    // from here.
    ADD_FAILURE() << "no button " << Caption.toStdString();
}

class LayoutKalenderDlgTest : public test::LayoutDlgTest
{
};

TEST_F(LayoutKalenderDlgTest, ANewLayoutHasNoFormatAndCannotBeTakenOverUntilOneIsChosen)
{
    // The layout already has a format. It is the true passed to Zeige that makes it a new one, for
    // which the dialog shows "unbekannt" and leaves the size empty.
    TLayoutKalender &L = Layout(kfDIN_A4_Querformat);
    // Both flags start with the opposite of the expected value, so the test fails if the callback
    // never runs.
    bool VorAuswahl = true;
    bool NachAuswahl = false;
    const bool Geschrieben = Zeige(L, true, [&](TDlgLayoutKalender &D) {
        EXPECT_EQ(Kind<QComboBox>(D, "CBFormat")->currentText(), QStringLiteral("unbekannt"));
        EXPECT_TRUE(Kind<TFloatInput>(D, "FIBreite")->Text().isEmpty());
        EXPECT_TRUE(Text(D, "TxtSeitenProBlatt").isEmpty());
        EXPECT_EQ(Kind<QLabel>(D, "TxtSeitenProBlatt")->toolTip(),
                  QStringLiteral("Es muss ein Kalenderformat ausgewählt werden!"));
        VorAuswahl = Kind<TImgButton>(D, "BtnOK")->isEnabled();
        Waehle(D, "CBFormat", QStringLiteral("DIN A5 Hochformat"));
        NachAuswahl = Kind<TImgButton>(D, "BtnOK")->isEnabled();
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIBreite")->Value(), 148.0);
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIHoehe")->Value(), 210.0);
    });
    EXPECT_FALSE(VorAuswahl);
    EXPECT_TRUE(NachAuswahl);
    ASSERT_TRUE(Geschrieben);
    EXPECT_EQ(L.KalenderFormat(), kfDIN_A5_Hochformat);
    // 148.0 mm in the input becomes 1480 in the layout.
    EXPECT_FLOAT_EQ(L.FBreite, 1480.0f);
    EXPECT_FLOAT_EQ(L.FHoehe, 2100.0f);
    EXPECT_TRUE(LayoutGeaendert());
}

TEST_F(LayoutKalenderDlgTest, AWeekCalendarFieldLeavesOnlyWeekPeriodsAndNoBooklet)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    // A month is set although the week field does not allow it, so the dialog has to move the
    // selection to "Eine Woche" on its own.
    L.Zeitraum().FSeitenZeitraum = sz1Monat;
    // The field has to be in the collection before the dialog opens, for the kinds and periods are
    // checked without any further input.
    FFelder.Add(std::make_unique<TWochenFeldAttrappe>(L.GetKalenderSeite(0)->Bereich1()));
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        EXPECT_FALSE(Kind<QRadioButton>(D, "RBHeftKalender")->isEnabled());
        EXPECT_TRUE(Kind<QRadioButton>(D, "RBBuchKalender")->isEnabled());
        auto *Zeitraeume = Kind<QComboBox>(D, "CBZeitraum");
        QStringList Texte;
        for (int i = 0; i < Zeitraeume->count(); ++i)
            Texte << Zeitraeume->itemText(i);
        EXPECT_EQ(Texte.first(), QStringLiteral("Eine Woche"));
        EXPECT_FALSE(Texte.contains(QStringLiteral("Ein Monat")));
        EXPECT_FALSE(Texte.contains(QStringLiteral("Halbe Woche")));
        EXPECT_EQ(Zeitraeume->currentText(), QStringLiteral("Eine Woche"));
        EXPECT_FALSE(Kind<TIntInput>(D, "NIWochen")->isHidden());
        EXPECT_TRUE(Kind<TIntInput>(D, "NIMonate")->isHidden());
        // The article follows the unit: "mit der" goes with Woche, which is feminine in German.
        EXPECT_EQ(Kind<QRadioButton>(D, "RBMitDem")->text(), QStringLiteral("mit der"));
        // A book calendar also offers the half week.
        Kind<QRadioButton>(D, "RBBuchKalender")->click();
        EXPECT_EQ(Zeitraeume->itemText(0), QStringLiteral("Halbe Woche"));
    });
}

TEST_F(LayoutKalenderDlgTest, PaperInEffectAndPagesPerSheet)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Querformat);
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        EXPECT_EQ(Kind<QComboBox>(D, "CBPapier")->currentText(),
                  QStringLiteral("automatisch (wie Kalenderformat)"));
        EXPECT_EQ(Text(D, "TxtAktPapier"), SheetSizeCaption(ssDIN_A4));
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("1"));
        // Two A5 portrait pages of 148 mm side by side need 296 mm and fit the 297 mm of A4
        // landscape, hence 2 pages per sheet.
        Waehle(D, "CBFormat", QStringLiteral("DIN A5 Hochformat"));
        WaehleDaten(D, "CBPapier", ssDIN_A4);
        EXPECT_EQ(Text(D, "TxtAktPapier"), SheetSizeCaption(ssDIN_A4));
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("2"));
        EXPECT_TRUE(Kind<QWidget>(D, "PnlSchnittmarken")->isEnabled());
        // One page over two and four sheets.
        Waehle(D, "CBFormat", QStringLiteral("DIN A3 Querformat"));
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("½"));
        Waehle(D, "CBFormat", QStringLiteral("DIN A2 Hochformat"));
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("¼"));
        EXPECT_TRUE(Kind<TImgButton>(D, "BtnOK")->isEnabled());
        // Crop marks were offered with two pages on a sheet; they are disabled once a page is
        // spread over several sheets, although the layout can still be accepted.
        EXPECT_FALSE(Kind<QWidget>(D, "PnlSchnittmarken")->isEnabled());
        // A4 stays selected as the paper. A3 takes two such sheets and A2 four; A1 would take
        // eight, and the dialog shows a question mark instead of a fraction.
        Waehle(D, "CBFormat", QStringLiteral("DIN A1 Hochformat"));
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("?"));
        EXPECT_EQ(Kind<QLabel>(D, "TxtSeitenProBlatt")->toolTip(),
                  QStringLiteral("Das ausgew. Papierformat ist zu klein\nfür das Kalenderformat!"));
        EXPECT_FALSE(Kind<TImgButton>(D, "BtnOK")->isEnabled());
        D.BtnCancel->click();
    });
}

TEST_F(LayoutKalenderDlgTest, ABookletOnTooSmallPaperShowsARedQuestionMark)
{
    TLayoutKalender &L = Layout(kfDIN_A3_Hochformat, kaHeftKalender);
    const bool Geschrieben = Zeige(L, false, [&](TDlgLayoutKalender &D) {
        WaehleDaten(D, "CBPapier", ssDIN_A4);
        // The label is fetched once and read again after each click, so the checks below see the
        // same label being updated.
        auto *Seiten = Kind<QLabel>(D, "TxtSeitenProBlatt");
        EXPECT_EQ(Seiten->text(), QStringLiteral("?"));
        EXPECT_TRUE(Seiten->styleSheet().contains(QStringLiteral("#ff0000")));
        EXPECT_EQ(Seiten->toolTip(),
                  QStringLiteral("Das ausgew. Papierformat ist zu klein\n"
                                 "für die gewählte Kalenderart!"));
        EXPECT_FALSE(Kind<TImgButton>(D, "BtnOK")->isEnabled());
        EXPECT_FALSE(Kind<QWidget>(D, "PnlSchnittmarken")->isEnabled());
        // The same paper carries half a flip calendar page.
        Kind<QRadioButton>(D, "RBKlappKalender")->click();
        EXPECT_EQ(Seiten->text(), QStringLiteral("½"));
        EXPECT_TRUE(Kind<TImgButton>(D, "BtnOK")->isEnabled());
        // Back to the booklet: the result has to follow the kind each time and must not keep the
        // value of the flip calendar.
        Kind<QRadioButton>(D, "RBHeftKalender")->click();
        EXPECT_EQ(Seiten->text(), QStringLiteral("?"));
    });
    // Nothing was cancelled here. The layout stays unwritten because the callback leaves the
    // dialog with BtnOK disabled.
    EXPECT_FALSE(Geschrieben);
}

TEST_F(LayoutKalenderDlgTest, APaperTheLayoutNeedsButThePrinterLacksCannotBeFound)
{
    TLayoutKalender &L = Layout(kfDIN_A2_Hochformat);
    // Limits the paper list to what the printer offers, which does not include the A2 this layout
    // needs.
    L.FAvailSheetSizes = true;
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        auto *Papier = Kind<QComboBox>(D, "CBPapier");
        EXPECT_EQ(Papier->count(), 4); // automatic, A5, A4, A3
        EXPECT_EQ(Text(D, "TxtAktPapier"), QStringLiteral("Kann nicht ermittelt werden!"));
        EXPECT_FALSE(Kind<TImgButton>(D, "BtnOK")->isEnabled());
        // With the limit lifted the automatic choice finds A2, and the layout can be accepted
        // without picking a paper by hand.
        Kind<QCheckBox>(D, "CBNurUnterstuetzte")->setChecked(false);
        EXPECT_EQ(Papier->count(), SheetSizeCount);
        EXPECT_EQ(Text(D, "TxtAktPapier"), SheetSizeCaption(ssDIN_A2));
        EXPECT_TRUE(Kind<TImgButton>(D, "BtnOK")->isEnabled());
        D.BtnCancel->click();
    });
}

// Pages per sheet as the ISO 216 sizes give them (seiten_pro_blatt.py beside the fixture).
TEST_F(LayoutKalenderDlgTest, PagesPerSheetFollowTheIso216Sizes)
{
    QFile Datei(test::FixturePath(QStringLiteral("output/seiten_pro_blatt.csv")));
    ASSERT_TRUE(Datei.open(QIODevice::ReadOnly | QIODevice::Text));
    struct TFall
    {
        // The columns in file order. Klapp is the expected text for flip calendars, Heft the one
        // for booklets and book calendars alike.
        QString Format, Papier, Klapp, Heft;
    };
    std::vector<TFall> Faelle;
    for (const QString &Zeile : QString::fromUtf8(Datei.readAll()).split(QLatin1Char('\n'))) {
        const QStringList Teile = Zeile.split(QLatin1Char(';'));
        // Lines without exactly four parts are passed over, such as the empty piece after a final
        // line break. The count below catches a row lost this way.
        if (Teile.size() == 4)
            Faelle.push_back({Teile[0], Teile[1], Teile[2], Teile[3]});
    }
    // 16 formats on 6 papers each.
    ASSERT_EQ(Faelle.size(), 16u * 6u);
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    int Geprueft = 0;
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        for (const TFall &Fall : Faelle) {
            const int Nummer = Fall.Papier.mid(1).toInt();
            // Relies on the sheet sizes from ssDIN_A5 upwards being consecutive: for A3 the number
            // is 3 and the result ssDIN_A5 + 2, for A5 it is ssDIN_A5 itself.
            const TSheetSize Blatt = TSheetSize(ssDIN_A5 + (5 - Nummer));
            for (const char *Art : {"RBKlappKalender", "RBHeftKalender", "RBBuchKalender"}) {
                const bool Flip = QLatin1String(Art) == QLatin1String("RBKlappKalender");
                // A dash marks a format that is offered neither as a booklet nor as a book, so
                // just the flip calendar is tried.
                if (!Flip && Fall.Heft == QStringLiteral("-"))
                    continue;
                // The order matters. A format can disable some kinds, and a click on a disabled
                // button does nothing, so the kind is chosen under A4 portrait first and the
                // format under test follows.
                Waehle(D, "CBFormat", QStringLiteral("DIN A4 Hochformat"));
                Kind<QRadioButton>(D, Art)->click();
                Waehle(D, "CBFormat", Fall.Format);
                WaehleDaten(D, "CBPapier", Blatt);
                const QString Erwartet = Flip ? Fall.Klapp : Fall.Heft;
                EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), Erwartet)
                    << Art << " " << Fall.Format.toStdString() << " on "
                    << Fall.Papier.toStdString();
                // A question mark and a disabled BtnOK have to come together, for every row and
                // kind tried.
                EXPECT_EQ(Kind<TImgButton>(D, "BtnOK")->isEnabled(),
                          Erwartet != QStringLiteral("?"));
                ++Geprueft;
            }
        }
        D.BtnCancel->click();
    });
    // 12 formats are tried with three kinds and 4 with the flip calendar alone, on 6 papers each:
    // 216 + 24 = 240. Without this check, skipped rows would go unnoticed.
    EXPECT_EQ(Geprueft, 12 * 6 * 3 + 4 * 6);
}

// The period text against the standard library's calendar.
QString ChronoDatum(std::chrono::sys_days Tag)
{
    const std::chrono::year_month_day Datum(Tag);
    // Ten characters and the terminator for a four-digit year, so 16 are enough.
    char Text[16];
    std::snprintf(Text, sizeof Text, "%02u.%02u.%04d", unsigned(Datum.day()),
                  unsigned(Datum.month()), int(Datum.year()));
    return QString::fromLatin1(Text);
}

// Computes the expected text independently of the dialog. Start is a month or an ISO week, with 0
// for the beginning of the year, and Anzahl counts months or weeks. Both dates are inclusive.
QString ChronoZeitraum(bool Monate, int Jahr, int Start, int Anzahl)
{
    using namespace std::chrono;
    sys_days Anfang;
    sys_days Ende;
    if (Monate) {
        const year_month_day Erster {year(Jahr), month(unsigned(Start == 0 ? 1 : Start)), day(1)};
        Anfang = sys_days(Erster);
        // The first day exists in every month, so adding months cannot give an invalid date; one
        // day back is the end of the period. February 2024 with one month gives 1 March less a
        // day, 29.02.2024.
        Ende = sys_days(Erster + months(Anzahl)) - days(1);
    } else {
        if (Start == 0) {
            const sys_days Neujahr {year(Jahr) / January / 1};
            // The beginning of the year means the week that contains 1 January, started on its
            // Monday. iso_encoding runs from 1 for Monday to 7 for Sunday: 1 January 2021 is a
            // Friday, 5, so four days back lead to 28.12.2020.
            Anfang = Neujahr - days(weekday(Neujahr).iso_encoding() - 1);
        } else {
            // ISO week 1 is the week with 4 January in it. In 2021 that day is a Monday, so week 1
            // starts on 04.01.2021, a week later than the beginning of the year above.
            const sys_days Vierter {year(Jahr) / January / 4};
            Anfang = Vierter - days(weekday(Vierter).iso_encoding() - 1) + weeks(Start - 1);
        }
        // Ends on a Sunday: one week adds 6 days, not 7.
        Ende = Anfang + days(7 * Anzahl - 1);
    }
    return ChronoDatum(Anfang) + QStringLiteral(" - ") + ChronoDatum(Ende);
}

TEST_F(LayoutKalenderDlgTest, PeriodTextsAgreeWithTheStandardCalendar)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    int Faelle = 0;
    bool Geaendert = false;
    Zeige(
        L, false,
        [&](TDlgLayoutKalender &D) {
            // Months come first and weeks last, and the years rise to 2030. The checks after the
            // dialog depend on this order, as they expect the last values entered.
            for (const bool Monate : {true, false}) {
                WaehleDaten(D, "CBZeitraum", Monate ? sz1Monat : sz1Woche);
                for (int Jahr = 2020; Jahr <= 2030; ++Jahr) {
                    Gib(D, "NIJahr", Jahr);
                    // Varies the start with the year and stays within 1 to 12 or 1 to 52: 2020
                    // gives month 5 and week 45, 2028 gives week 1.
                    const int Start = Monate ? Jahr % 12 + 1 : Jahr % 52 + 1;
                    for (const int Anfang : {0, Start}) {
                        Kind<QRadioButton>(D, Anfang == 0 ? "RBJahresanfang" : "RBMitDem")
                            ->setChecked(true);
                        if (Anfang != 0 && Monate)
                            Kind<QComboBox>(D, "CBStartMonat")->setCurrentIndex(Anfang - 1);
                        else if (Anfang != 0)
                            Gib(D, "NIStartWoche", Anfang);
                        // Fixed counts around whole years plus one that changes with the year; for
                        // 2020 these are 5 months and 23 weeks. The remainder keeps them within 24
                        // and 54.
                        const std::vector<int> Anzahlen = Monate
                            ? std::vector<int> {1, 12, 24, Jahr % 24 + 1}
                            : std::vector<int> {1, 52, 53, 54, Jahr % 54 + 1};
                        for (const int Anzahl : Anzahlen) {
                            Gib(D, Monate ? "NIMonate" : "NIWochen", Anzahl);
                            EXPECT_EQ(Text(D, "TxtZeitraum"),
                                      ChronoZeitraum(Monate, Jahr, Anfang, Anzahl))
                                << (Monate ? "Monate " : "Wochen ") << Jahr << " " << Anfang << " "
                                << Anzahl;
                            ++Faelle;
                        }
                    }
                }
            }
        },
        &Geaendert);
    // 11 years with two starts each, times 4 counts for months and 5 for weeks: 88 + 110 = 198.
    EXPECT_EQ(Faelle, 11 * 2 * 4 + 11 * 2 * 5);
    EXPECT_TRUE(Geaendert);
    EXPECT_EQ(L.Zeitraum().FSeitenZeitraum, sz1Woche);
    EXPECT_EQ(L.Zeitraum().FAnfangJahr, 2030);
}

TEST_F(LayoutKalenderDlgTest, AnUntouchedPeriodIsNotReportedAsChanged)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    // Starts as true, so the dialog has to report the unchanged period actively.
    bool Geaendert = true;
    ASSERT_TRUE(Zeige(L, false, {}, &Geaendert));
    EXPECT_FALSE(Geaendert);
}

TEST_F(LayoutKalenderDlgTest, AVariantWithFewerPagesAsksWhatBecomesOfTheirObjects)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    // Both the selected and the active layout are set to the twelve-page variant, so that the
    // dialog starts from a consistent state.
    L.FSelLayout = LayoutVorlagen().GetVorlage(ltLayout12);
    L.ChangeAktLayout(L.FSelLayout, false);
    // The message below depends on this: going from 12 pages to 4 removes 8.
    ASSERT_EQ(L.GetBlatt(0)->AnzSeiten(), 12);

    // "Aktion abbrechen" keeps the dialog open.
    bool Offen = false;
    QString Meldung;
    const bool Abgebrochen = Zeige(L, false, [&](TDlgLayoutKalender &D) {
        Waehle(D, "CBVariante", QStringLiteral("Quartale anders"));
        // Registered before the click on BtnOK, since the message comes up during that click.
        test::Answer(D.DlgWeinigerSeiten, [&](TExtDlgWindow &Fenster) {
            Meldung = Fenster.ShownText;
            KlickeMeldung(Fenster, QStringLiteral("Aktion abbrechen"));
        });
        D.BtnOK->click();
        // Read before BtnCancel is clicked. An accepted QDialog has the result 1; 0 shows that the
        // click on BtnOK did not accept it.
        Offen = D.result() == 0;
        D.BtnCancel->click();
    });
    EXPECT_FALSE(Abgebrochen);
    EXPECT_TRUE(Offen);
    EXPECT_TRUE(Meldung.contains(QStringLiteral("um 8 Seiten verringert")))
        << Meldung.toStdString();
    // The variant chosen in the dialog must not have reached the layout.
    EXPECT_EQ(L.GetBlatt(0)->AnzSeiten(), 12);

    // "Löschen" takes the variant over and deletes what lay on the vanished pages.
    const bool Geloescht = Zeige(L, false, [&](TDlgLayoutKalender &D) {
        Waehle(D, "CBVariante", QStringLiteral("Quartale anders"));
        test::Answer(D.DlgWeinigerSeiten, [](TExtDlgWindow &Fenster) {
            KlickeMeldung(Fenster, QStringLiteral("Löschen"));
        });
        D.BtnOK->click();
        // The answer is kept in the dialog, where the caller can read it after the acceptance.
        EXPECT_TRUE(D.DelUnused());
    });
    EXPECT_TRUE(Geloescht);
    EXPECT_EQ(L.AktLayout()->LayoutType(), ltLayoutQ);
    EXPECT_EQ(L.FSelLayout->LayoutType(), ltLayoutQ);
    EXPECT_EQ(L.GetBlatt(0)->AnzSeiten(), 4);
}

TEST_F(LayoutKalenderDlgTest, VariantsFollowKindAndPeriod)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        // The same list is read after every change, as its entries and its enabled state depend on
        // both the kind and the period.
        auto *Varianten = Kind<QComboBox>(D, "CBVariante");
        WaehleDaten(D, "CBZeitraum", sz1Monat);
        EXPECT_TRUE(Varianten->isEnabled());
        EXPECT_EQ(Varianten->itemText(0), QStringLiteral("Alle Monate gleich"));
        WaehleDaten(D, "CBZeitraum", sz1Jahr);
        EXPECT_FALSE(Varianten->isEnabled());
        EXPECT_EQ(Varianten->currentText(), QStringLiteral("Alle Seiten gleich"));
        WaehleDaten(D, "CBZeitraum", sz2Wochen);
        EXPECT_FALSE(Varianten->isEnabled());
        // The period is still two weeks. Switching to a book calendar alone enables the variants,
        // because there the two sides of a leaf can differ.
        Kind<QRadioButton>(D, "RBBuchKalender")->click();
        EXPECT_TRUE(Varianten->isEnabled());
        EXPECT_EQ(Varianten->count(), 2);
        EXPECT_EQ(Varianten->itemText(1), QStringLiteral("Ungerade und gerade Seiten anders"));
        Kind<QRadioButton>(D, "RBUebersicht")->click();
        EXPECT_FALSE(Varianten->isEnabled());
        Kind<QRadioButton>(D, "RBHeftKalender")->click();
        EXPECT_TRUE(Varianten->isEnabled());
        // A booklet has its own page for the period, so the stacked widget has to switch along
        // with the kind.
        EXPECT_EQ(Kind<QStackedWidget>(D, "PCZeitraum")->currentWidget()->objectName(),
                  QStringLiteral("TSHeftZeitraum"));
        D.BtnCancel->click();
    });
}

TEST_F(LayoutKalenderDlgTest, AreaPercentagesAlwaysAddUpToAHundred)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    // 0.3 of the 297 mm of A4 portrait is 89.1 mm, the text expected below.
    L.SetProzHoehe1(0.3f);
    const bool Geschrieben = Zeige(L, false, [&](TDlgLayoutKalender &D) {
        EXPECT_EQ(Kind<TIntInput>(D, "NIBereich1")->Value(), 30);
        EXPECT_EQ(Kind<TIntInput>(D, "NIBereich2")->Value(), 70);
        EXPECT_EQ(Text(D, "TxtBereich1"), QStringLiteral("89,1 mm"));
        // Tries both directions: entering the first area moves the second, and entering the second
        // moves the first. With 17 in the second area the first has to show 83.
        for (const int Wert : {0, 17, 64, 100}) {
            Gib(D, "NIBereich1", Wert);
            EXPECT_EQ(Kind<TIntInput>(D, "NIBereich1")->Value()
                          + Kind<TIntInput>(D, "NIBereich2")->Value(),
                      100);
            Gib(D, "NIBereich2", Wert);
            EXPECT_EQ(Kind<TIntInput>(D, "NIBereich1")->Value(), 100 - Wert);
        }
        Kind<QPushButton>(D, "BtnSeitenMitte")->click();
        EXPECT_EQ(Kind<TIntInput>(D, "NIBereich1")->Value(), 50);
        EXPECT_EQ(Kind<TIntInput>(D, "NIBereich2")->Value(), 50);
        // Bleeds on: the base is the height less top and bottom bleeds, 297 - 2·5 mm, or
        // 297 mm when they were added to the page.
        Kind<TOrvCheckPanel>(D, "CPAnschnitte")->SetChecked(true);
        // Half of the full 297 mm, since the bleeds count as added to the page at this point.
        EXPECT_EQ(Text(D, "TxtBereich1"), QStringLiteral("148,5 mm"));
        Kind<QCheckBox>(D, "CBAddAnschnitte")->setChecked(false);
        // (297 - 10) / 2 = 143.5.
        EXPECT_EQ(Text(D, "TxtBereich1"), QStringLiteral("143,5 mm"));
        Gib(D, "FIAnschnOben", 10);
        // The top bleed is now 10 mm and the bottom one still 5: (297 - 15) / 2 = 141.
        EXPECT_EQ(Text(D, "TxtBereich1"), QStringLiteral("141,0 mm"));
        // Book calendars split the width.
        Kind<QRadioButton>(D, "RBBuchKalender")->click();
        EXPECT_EQ(Text(D, "LblBereich1"), QStringLiteral("Breite Bereich 1:"));
        // Entered while the area splits the width; after the change back to the flip calendar the
        // same 40 percent apply to the height and are written as 0.4.
        Gib(D, "NIBereich1", 40);
        Kind<QRadioButton>(D, "RBKlappKalender")->click();
    });
    ASSERT_TRUE(Geschrieben);
    EXPECT_FLOAT_EQ(L.ProzHoehe1(), 0.4f);
}

TEST_F(LayoutKalenderDlgTest, AddingBleedsEnlargesTheFormatsSize)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Querformat);
    L.FAnschnitte = true;
    L.FAddAnschnitte = true;
    // 3 mm on every side, in tenths of a millimetre.
    L.FAnschnLinks = L.FAnschnRechts = L.FAnschnOben = L.FAnschnUnten = 30;
    const bool Geschrieben = Zeige(L, false, [&](TDlgLayoutKalender &D) {
        auto *Hinzu = Kind<QCheckBox>(D, "CBAddAnschnitte");
        EXPECT_FALSE(Hinzu->isHidden());
        Waehle(D, "CBFormat", QStringLiteral("DIN A4 Hochformat"));
        // 210 + 3 + 3 = 216, and the height is 297 + 3 + 3 = 303.
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIBreite")->Value(), 216.0);
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIHoehe")->Value(), 303.0);
        // The enlarged page goes onto the next paper that holds it.
        EXPECT_EQ(Text(D, "TxtAktPapier"), SheetSizeCaption(ssDIN_SRA4));
        Gib(D, "FIAnschnLinks", 5);
        // Just the left bleed grew, so the width is 210 + 5 + 3 = 218. The size follows the bleed
        // at once, without choosing the format again.
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIBreite")->Value(), 218.0);
        // A5 offers no adding.
        Waehle(D, "CBFormat", QStringLiteral("DIN A5 Hochformat"));
        EXPECT_TRUE(Hinzu->isHidden());
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIBreite")->Value(), 148.0);
        // Back to A4 the enlargement has to return with the bleeds entered before, as the widths
        // written below show.
        Waehle(D, "CBFormat", QStringLiteral("DIN A4 Hochformat"));
    });
    ASSERT_TRUE(Geschrieben);
    EXPECT_FLOAT_EQ(L.FBreite, 2180.0f);
    EXPECT_FLOAT_EQ(L.FHoehe, 3030.0f);
    EXPECT_FLOAT_EQ(L.FAnschnLinks, 50.0f);
}

TEST_F(LayoutKalenderDlgTest, AFontSizeWithATenthStaysAsEntered)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    L.FontInfo().SetName(QStringLiteral("Liberation Sans"));
    // A size with a fraction, so that rounding to whole points on the way through the dialog would
    // show.
    L.FontInfo().SetSize(10.5f);
    ASSERT_TRUE(Zeige(L, false, {}));
    EXPECT_FLOAT_EQ(L.FontInfo().Size(), 10.5f);

    ASSERT_TRUE(Zeige(L, false, [](TDlgLayoutKalender &D) { Gib(D, "FIFontSize", 12.5); }));
    EXPECT_FLOAT_EQ(L.FontInfo().Size(), 12.5f);
    // Editing the size must leave the name alone.
    EXPECT_EQ(L.FontInfo().Name(), QStringLiteral("Liberation Sans"));
}

TEST_F(LayoutKalenderDlgTest, DiscardingWritesNothingAndBeforeWriteRunsOnlyOnAcceptance)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    // Serializes the layout anew at each call, so a comparison covers everything _Write stores and
    // not just single fields.
    const auto Bytes = [&L] {
        return test::Written([&L](TWriter &W) { L._Write(W); });
    };
    const QByteArray Vorher = Bytes();
    int Aufrufe = 0;
    const bool Geschrieben = Zeige(
        L, false,
        [](TDlgLayoutKalender &D) {
            Waehle(D, "CBFormat", QStringLiteral("DIN A5 Querformat"));
            Kind<QRadioButton>(D, "RBUebersicht")->click();
            Gib(D, "NIJahr", 2031);
            Gib(D, "FIFontSize", 20);
            D.BtnCancel->click();
        },
        nullptr, [&Aufrufe] { ++Aufrufe; });
    // Four controls of different kinds were changed before the cancel; the count of calls and the
    // bytes show that none of it got through.
    EXPECT_FALSE(Geschrieben);
    EXPECT_EQ(Aufrufe, 0);
    EXPECT_EQ(Bytes(), Vorher);
    EXPECT_FALSE(LayoutGeaendert());

    // A new layout's defaults reach the layout only when taken over.
    Zeige(L, true, [](TDlgLayoutKalender &D) { D.BtnCancel->click(); });
    EXPECT_EQ(Bytes(), Vorher);

    TKalenderFormat FormatBeimAufruf = kfUnbekannt;
    ASSERT_TRUE(Zeige(
        L, false,
        [](TDlgLayoutKalender &D) { Waehle(D, "CBFormat", QStringLiteral("DIN A5 Querformat")); },
        nullptr,
        [&] {
            // Called between acceptance and writing: the layout still has A4 portrait at this
            // moment and A5 landscape when Zeige returns.
            ++Aufrufe;
            FormatBeimAufruf = L.KalenderFormat();
        }));
    EXPECT_EQ(Aufrufe, 1);
    EXPECT_EQ(FormatBeimAufruf, kfDIN_A4_Hochformat);
    EXPECT_EQ(L.KalenderFormat(), kfDIN_A5_Querformat);
}

TEST_F(LayoutKalenderDlgTest, ABookletIsOfferedEvenAreasWhenAcceptedAndOnlyDinFormats)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    // Uneven areas, so that accepting the booklet raises the question about them.
    L.SetProzHoehe1(0.7f);
    const bool Geschrieben = Zeige(L, false, [](TDlgLayoutKalender &D) {
        Kind<QRadioButton>(D, "RBHeftKalender")->click();
        auto *Formate = Kind<QComboBox>(D, "CBFormat");
        EXPECT_EQ(Formate->count(), 13);
        // findText returns -1 for an entry that is not in the list; the desk calendar format is
        // gone once the booklet is chosen.
        EXPECT_EQ(Formate->findText(QStringLiteral("Tischkalender (297 × 70 mm)")), -1);
        EXPECT_EQ(Kind<QStackedWidget>(D, "PCSeiten")->currentWidget()->objectName(),
                  QStringLiteral("TSHeftSeiten"));
        Kind<QRadioButton>(D, "RBHeftMitte")->setChecked(true);
        // Index 8 is September, read back below as month 9.
        Kind<QComboBox>(D, "CBHeftMonat")->setCurrentIndex(8);
        Gib(D, "NIHeftJahr", 2028);
        // Registered in the callback but needed after it, when the dialog is accepted. The chosen
        // button sets the areas to one half each.
        test::Answer(D.DlgHeftMitte,
                     [](TExtDlgWindow &Fenster) { test::ClickButton(Fenster, "Btn1"); });
    });
    ASSERT_TRUE(Geschrieben);
    EXPECT_EQ(L.Zeitraum().FKalenderArt, kaHeftKalender);
    EXPECT_EQ(L.Zeitraum().FHeftKalType, hktMitte);
    EXPECT_FLOAT_EQ(L.ProzHoehe1(), 0.5f);
    EXPECT_EQ(L.Zeitraum().StartMonat(), 9);
    EXPECT_EQ(L.Zeitraum().FAnfangJahr, 2028);
    EXPECT_EQ(L.Zeitraum().FZeitraumMonate, 12);
}

TEST_F(LayoutKalenderDlgTest, KindsFollowTheFormat)
{
    TLayoutKalender &L = Layout(kfTischkalender1);
    Zeige(L, false, [](TDlgLayoutKalender &D) {
        EXPECT_FALSE(Kind<QRadioButton>(D, "RBHeftKalender")->isEnabled());
        EXPECT_FALSE(Kind<QRadioButton>(D, "RBBuchKalender")->isEnabled());
        EXPECT_FALSE(Kind<TFloatInput>(D, "FIBreite")->isEnabled());
        // This entry unlocks the size inputs, so it has to come before the two values are entered.
        Waehle(D, "CBFormat", QStringLiteral("Kalenderformat wie angegeben"));
        EXPECT_TRUE(Kind<QRadioButton>(D, "RBHeftKalender")->isEnabled());
        EXPECT_TRUE(Kind<TFloatInput>(D, "FIBreite")->isEnabled());
        Gib(D, "FIBreite", 200);
        Gib(D, "FIHoehe", 100);
        // 200 by 100 mm fits on A5 landscape, 210 by 148 mm.
        EXPECT_EQ(Text(D, "TxtAktPapier"), SheetSizeCaption(ssDIN_A5));
        // isVisibleTo asks whether the panel would be visible if the dialog were, so the answer
        // does not depend on the dialog being on screen.
        EXPECT_TRUE(Kind<QWidget>(D, "PnlSonderLage")->isVisibleTo(&D));
        Kind<QRadioButton>(D, "RBBuchKalender")->click();
        EXPECT_FALSE(Kind<QWidget>(D, "PnlSonderLage")->isVisibleTo(&D));
    });
    EXPECT_EQ(L.KalenderFormat(), kfSonder);
    EXPECT_FLOAT_EQ(L.FBreite, 2000.0f);
    EXPECT_FLOAT_EQ(L.FHoehe, 1000.0f);
    EXPECT_EQ(L.Zeitraum().FKalenderArt, kaBuchKalender);
}

TEST_F(LayoutKalenderDlgTest, StoredValuesBeyondTheInputsStayUnlessEdited)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    L.FAnschnitte = true;
    // 40 mm, beyond the 30 mm the input can show. The other values below exceed their inputs as
    // well: week 53 against 52, 30 months against 24, size 100 against 72.
    L.FAnschnLinks = 400;
    L.FAnschnOben = 400;
    L.FontInfo().SetSize(100.0f);
    // The input takes whole percent; writing it back unedited would turn 0.333 into 0.33.
    L.SetProzHoehe1(0.333f);
    // A reference into the layout, so the checks after each dialog read the values just written.
    TKalenderZeitraum &Z = L.Zeitraum();
    Z.FSeitenZeitraum = sz1Woche;
    Z.FJahresanfang = false;
    Z.FAnfangWoche = 53;
    Z.FAnfangJahr = 2026;
    Z.FZeitraumMonate = 30;
    ASSERT_TRUE(Zeige(L, false, [](TDlgLayoutKalender &D) {
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIAnschnLinks")->Value(), 30.0);
        EXPECT_EQ(Kind<TIntInput>(D, "NIStartWoche")->Value(), 52);
        EXPECT_EQ(Kind<TIntInput>(D, "NIMonate")->Value(), 24);
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIFontSize")->Value(), 72.0);
        // Another font name keeps the size.
        Waehle(D, "CBFontName", QStringLiteral("Liberation Serif"));
        // Starts with the same 400 as the left bleed but is edited, so 120 is written here while
        // the left one keeps its 400.
        Gib(D, "FIAnschnOben", 12);
    }));
    EXPECT_FLOAT_EQ(L.FAnschnLinks, 400.0f);
    EXPECT_FLOAT_EQ(L.FAnschnOben, 120.0f);
    EXPECT_EQ(Z.FAnfangWoche, 53);
    EXPECT_EQ(Z.FZeitraumMonate, 30);
    EXPECT_FLOAT_EQ(L.FontInfo().Size(), 100.0f);
    EXPECT_FLOAT_EQ(L.ProzHoehe1(), 0.333f);

    // The counterpart: once the same inputs are edited, the new values replace the stored ones
    // that were out of range.
    ASSERT_TRUE(Zeige(L, false, [](TDlgLayoutKalender &D) {
        Gib(D, "NIStartWoche", 10);
        Gib(D, "NIMonate", 6);
        Gib(D, "FIFontSize", 30);
        Gib(D, "NIBereich1", 60);
    }));
    EXPECT_EQ(Z.FAnfangWoche, 10);
    EXPECT_EQ(Z.FZeitraumMonate, 6);
    EXPECT_FLOAT_EQ(L.FontInfo().Size(), 30.0f);
    EXPECT_FLOAT_EQ(L.ProzHoehe1(), 0.6f);
}

} // namespace
} // namespace opv

#include "output/OPV_DruckenDlg.h"

#include "DruckTestSupport.h"
#include "base/Rounding.h"
#include "controls/ColorDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"
#include "controls/KnopfBreiten.h"
#include "controls/OrvControls.h"
#include "output/PrinterInfo.h"
#include "output/SelectPrinterDlg.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace opv {
namespace {

// The page keys are the day numbers of the first days, counted from 30 December 1899.
int64_t TagNummer(int Jahr, int Monat, int Tag)
{
    return QDate(1899, 12, 30).daysTo(QDate(Jahr, Monat, Tag));
}

std::vector<int64_t> ListenSchluessel(const TDlgDrucken &Dialog)
{
    std::vector<int64_t> schluessel;
    for (int i = 0; i < Dialog.LVSeiten->count(); ++i)
        schluessel.push_back(Dialog.LVSeiten->item(i)->data(Qt::UserRole).toLongLong());
    return schluessel;
}

void Markiere(TDlgDrucken &Dialog, const std::vector<int64_t> &Schluessel)
{
    for (int i = 0; i < Dialog.LVSeiten->count(); ++i) {
        QListWidgetItem *item = Dialog.LVSeiten->item(i);
        const int64_t wert = item->data(Qt::UserRole).toLongLong();
        const bool an = std::find(Schluessel.begin(), Schluessel.end(), wert) != Schluessel.end();
        item->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
}

class DruckenDlgTest : public test::DruckTest
{
protected:
    void TearDown() override
    {
        TDlgDrucken::ShowModalHook = {};
        FDialog.reset();
        test::DruckTest::TearDown();
    }

    TDlgDrucken &Dialog(TPrinter &Drucker)
    {
        FDialog = std::make_unique<TDlgDrucken>(Drucker);
        return *FDialog;
    }

    // Shows the dialog for the layout; the hook sets the controls, then "Drucken" is pressed
    // unless the hook pressed another button.
    bool Zeige(TLayoutKalender &Layout, std::function<void(TDlgDrucken &)> Setze = {})
    {
        TDlgDrucken::ShowModalHook = [Setze](TDlgDrucken &dialog) {
            dialog.setResult(0);
            if (Setze)
                Setze(dialog);
            if (dialog.result() == 0 && dialog.BtnDrucken->isEnabled())
                dialog.BtnDrucken->click();
            return dialog.result();
        };
        return FDialog->Execute(Layout);
    }

    // A flip calendar of 2027 with its title page and, when asked, a special page at the end.
    TLayoutKalender &Klapp(bool MitSonderseite = false)
    {
        TLayoutKalender &layout = Layout(kfDIN_A4_Querformat);
        layout.Zeitraum().FVerwSonderseite = MitSonderseite;
        return layout;
    }

    std::unique_ptr<TDlgDrucken> FDialog;
};

// The page list carries title 0, special page 13 and the months by the day number of their first
// day; the whole flip calendar counts one sheet per page with its title and special page.
TEST_F(DruckenDlgTest, MonthPagesAreKeyedByTheirFirstDay)
{
    TLayoutKalender &layout = Klapp(true);
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    ASSERT_TRUE(Zeige(layout));
    std::vector<int64_t> erwartet {0};
    for (int monat = 1; monat <= 12; ++monat)
        erwartet.push_back(TagNummer(2027, monat, 1));
    erwartet.push_back(13);
    EXPECT_EQ(ListenSchluessel(dialog), erwartet);
    EXPECT_EQ(erwartet[1], 46388);
    EXPECT_EQ(dialog.AnzBlaetter(), 14);
    EXPECT_EQ(dialog.TxtBlaetter->text(), QStringLiteral("14"));
    EXPECT_EQ(dialog.TxtDrucker->text(), TPdfPrintBackend::Name());
    EXPECT_EQ(dialog.TxtSeitengroesse->text(), QStringLiteral("DIN A4 (Querformat)"));
    EXPECT_EQ(dialog.TxtDruZeitraum->text(), QStringLiteral("Januar 2027 - Dezember 2027"));
    EXPECT_TRUE(dialog.DruckeTitelseite());
    EXPECT_TRUE(dialog.DruckeSonderseite(13));
    EXPECT_TRUE(dialog.DruckeSeite(TagNummer(2027, 5, 1)));
    // The print period is the layout's own.
    EXPECT_EQ(layout.Zeitraum().FDruStartMonat, 1);
    EXPECT_EQ(layout.Zeitraum().FDruEndeMonat, 12);
    EXPECT_EQ(layout.Zeitraum().FDruEndeJahr, 2027);
}

// Week pages are keyed by their Mondays, booklet sheets by their numbers 0 to 13.
TEST_F(DruckenDlgTest, WeekAndBookletKeys)
{
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    {
        TLayoutKalender &layout = Layout(kfDIN_A4_Querformat);
        TKalenderZeitraum &zeitraum = layout.Zeitraum();
        zeitraum.FSeitenZeitraum = sz1Woche;
        zeitraum.FJahresanfang = false;
        zeitraum.FAnfangWoche = 1;
        zeitraum.FZeitraumWochen = 3;
        zeitraum.UpdateKalenderEnde();
        ASSERT_TRUE(Zeige(layout));
        // ISO week 1 of 2027 begins on Monday 4 January.
        EXPECT_EQ(ListenSchluessel(dialog),
                  (std::vector<int64_t> {0, TagNummer(2027, 1, 4), TagNummer(2027, 1, 11),
                                         TagNummer(2027, 1, 18)}));
        // Weeks have no other start month.
        EXPECT_FALSE(dialog.RBAndererStart->isEnabled());
    }
    // On an A5 sheet every half page is a sheet of its own: all fourteen keys; on A4 the seven
    // sheets each carry two half pages and are keyed by one of their numbers.
    for (const TSheetSize blatt : {ssDIN_A5, ssDIN_A4}) {
        TLayoutKalender &layout = Layout(kfDIN_A4_Hochformat, kaHeftKalender);
        layout.SetSelBlattFormat(blatt);
        ASSERT_TRUE(Zeige(layout));
        std::vector<int64_t> schluessel = ListenSchluessel(dialog);
        std::sort(schluessel.begin(), schluessel.end());
        EXPECT_EQ(std::unique(schluessel.begin(), schluessel.end()), schluessel.end());
        EXPECT_EQ(schluessel.size(), blatt == ssDIN_A5 ? 14u : 7u);
        EXPECT_EQ(schluessel.front(), 0);
        EXPECT_LE(schluessel.back(), 13);
    }
}

struct BlattFall
{
    const char *Name;
    TKalenderFormat Format;
    TKalenderArt Art;
    int32_t Monate;
    bool Titel;
    bool Sonder;
    int32_t Blaetter;
};

class DruckenDlgBlaetter : public DruckenDlgTest, public ::testing::WithParamInterface<BlattFall>
{
};

// The number of sheets of the whole calendar by kind and the title and special page boxes.
TEST_P(DruckenDlgBlaetter, CountsTheSheetsOfTheWholeCalendar)
{
    const BlattFall &fall = GetParam();
    TLayoutKalender &layout = Layout(fall.Format, fall.Art, fall.Monate);
    layout.Zeitraum().FVerwSonderseite = true;
    layout.SetSelBlattFormat(ssDIN_A4);
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    // Counting needs no printing: the dialog is left by cancel.
    EXPECT_FALSE(Zeige(layout, [&fall](TDlgDrucken &d) {
        d.CBTitelseite->setChecked(fall.Titel);
        d.CBSonderseite->setChecked(fall.Sonder);
        d.BtnAbbrechen->click();
    }));
    EXPECT_EQ(dialog.AnzBlaetter(), fall.Blaetter) << fall.Name;
    EXPECT_EQ(dialog.TxtBlaetter->text(), QString::number(fall.Blaetter)) << fall.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    DruckenDlgBlaetter,
    ::testing::Values(
        BlattFall {"flip with both", kfDIN_A4_Querformat, kaKlappKalender, 12, true, true, 14},
        BlattFall {"flip months only", kfDIN_A4_Querformat, kaKlappKalender, 12, false, false, 12},
        // 24 sheets: d = 12, one more for the title page, twice 13.
        BlattFall {"book with title", kfDIN_A4_Querformat, kaBuchKalender, 24, true, false, 26},
        BlattFall {"book without", kfDIN_A4_Querformat, kaBuchKalender, 24, false, false, 24},
        // Two A5 pages on an A4 sheet: half a sheet each, the title half a sheet more.
        BlattFall {"two up with title", kfDIN_A5_Querformat, kaKlappKalender, 12, true, false, 7},
        // An A3 page over two A4 sheets.
        BlattFall {"page over two sheets", kfDIN_A3_Querformat, kaKlappKalender, 12, true, false,
                   26}));

// Whole calendars: an overview never prints its title or special page, a booklet always does.
TEST_F(DruckenDlgTest, OverviewsNeverAndBookletsAlwaysPrintTitleAndSpecialPage)
{
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    TLayoutKalender &uebersicht = Layout(kfDIN_A4_Querformat, kaUebersicht);
    uebersicht.Zeitraum().FVerwSonderseite = true;
    ASSERT_TRUE(Zeige(uebersicht));
    EXPECT_FALSE(dialog.DruckeTitelseite());
    EXPECT_FALSE(dialog.DruckeSonderseite(13));
    EXPECT_TRUE(dialog.Werte().DruckeSeite(TagNummer(2027, 2, 1)));

    TLayoutKalender &heft = Layout(kfDIN_A4_Hochformat, kaHeftKalender);
    heft.SetSelBlattFormat(ssDIN_A4);
    ASSERT_TRUE(Zeige(heft, [](TDlgDrucken &d) {
        // Booklets offer no title and special page boxes.
        EXPECT_FALSE(d.PnlTitelSonder->isEnabled());
        d.CBTitelseite->setChecked(false);
    }));
    EXPECT_TRUE(dialog.DruckeTitelseite());
    EXPECT_TRUE(dialog.DruckeSonderseite(13));
}

// A selection counts its checked pages and prints only those; the title and special page follow
// the checks, not the boxes. The selection is kept for the same layout and dropped for another.
TEST_F(DruckenDlgTest, TheSelectionIsCountedKeptAndDroppedForAnotherLayout)
{
    TLayoutKalender &layout = Klapp(true);
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    const std::vector<int64_t> auswahl {0, TagNummer(2027, 3, 1), TagNummer(2027, 11, 1)};
    ASSERT_TRUE(Zeige(layout, [&](TDlgDrucken &d) {
        d.RBMarkiert->setChecked(true);
        EXPECT_TRUE(d.LVSeiten->isEnabled());
        EXPECT_FALSE(d.PnlTitelSonder->isEnabled());
        Markiere(d, auswahl);
        EXPECT_EQ(d.TxtBlaetter->text(), QStringLiteral("3"));
    }));
    EXPECT_EQ(dialog.AnzBlaetter(), 3);
    EXPECT_TRUE(dialog.DruckeTitelseite());
    EXPECT_FALSE(dialog.DruckeSonderseite(13));
    EXPECT_TRUE(dialog.DruckeSeite(TagNummer(2027, 3, 1)));
    EXPECT_FALSE(dialog.DruckeSeite(TagNummer(2027, 4, 1)));
    EXPECT_EQ(dialog.Werte().FSelected, auswahl);

    // Shown again for the same layout: the checks are still there.
    ASSERT_TRUE(Zeige(layout, [&](TDlgDrucken &d) {
        EXPECT_TRUE(d.RBMarkiert->isChecked());
        EXPECT_EQ(d.AnzBlaetter(), 3);
    }));
    EXPECT_EQ(dialog.Werte().FSelected, auswahl);

    // Nothing checked: nothing to print.
    Zeige(layout, [&](TDlgDrucken &d) {
        Markiere(d, {});
        EXPECT_EQ(d.AnzBlaetter(), 0);
        EXPECT_FALSE(d.BtnDrucken->isEnabled());
        d.BtnAbbrechen->click();
    });

    // Another layout starts without a selection.
    TLayoutKalender anderes(nullptr, kfDIN_A4_Querformat, FDrucker);
    anderes.Zeitraum().FAnfangJahr = 2027;
    anderes.Zeitraum().UpdateKalenderEnde();
    ASSERT_TRUE(Zeige(anderes, [](TDlgDrucken &d) {
        d.RBMarkiert->setChecked(true);
        EXPECT_EQ(d.AnzBlaetter(), 0);
        d.RBKomplett->setChecked(true);
    }));
    EXPECT_TRUE(dialog.Werte().FSelected.empty());
}

// Another start month moves the period, the page list and the layout's print period.
TEST_F(DruckenDlgTest, AnotherStartMonthMovesThePrintPeriod)
{
    TLayoutKalender &layout = Klapp();
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    ASSERT_TRUE(Zeige(layout, [](TDlgDrucken &d) {
        EXPECT_TRUE(d.PnlAndererStart->isVisibleTo(&d));
        EXPECT_EQ(d.CBMonat->count(), 12);
        EXPECT_EQ(d.CBMonat->itemText(2), QStringLiteral("März"));
        d.RBAndererStart->setChecked(true);
        d.CBMonat->setCurrentIndex(2);
        d.EdJahr->setValue(2028);
        EXPECT_EQ(d.TxtDruZeitraum->text(), QStringLiteral("März 2028 - Februar 2029"));
    }));
    const std::vector<int64_t> schluessel = ListenSchluessel(dialog);
    ASSERT_EQ(schluessel.size(), 13u);
    EXPECT_EQ(schluessel[1], TagNummer(2028, 3, 1));
    EXPECT_EQ(schluessel[12], TagNummer(2029, 2, 1));
    const TKalenderZeitraum &zeitraum = layout.Zeitraum();
    EXPECT_EQ(zeitraum.FDruStartMonat, 3);
    EXPECT_EQ(zeitraum.FDruStartJahr, 2028);
    EXPECT_EQ(zeitraum.FDruEndeMonat, 2);
    EXPECT_EQ(zeitraum.FDruEndeJahr, 2029);
    // The layout's own period again.
    ASSERT_TRUE(Zeige(layout, [](TDlgDrucken &d) { d.RBWieLayout->setChecked(true); }));
    EXPECT_EQ(zeitraum.FDruStartJahr, 2027);
    EXPECT_EQ(zeitraum.FDruEndeMonat, 12);
}

// The text of the label that stands on the same line right of the given control, as the user
// reads the dialog; empty when there is none.
QString TextDaneben(QWidget &Dialog, const QWidget &Links)
{
    const QRect links(Links.mapTo(&Dialog, QPoint(0, 0)), Links.size());
    const QLabel *naechstes = nullptr;
    int abstand = 0;
    for (const QLabel *label : Dialog.findChildren<QLabel *>()) {
        if (label == &Links || !label->isVisibleTo(&Dialog))
            continue;
        const QRect rect(label->mapTo(&Dialog, QPoint(0, 0)), label->size());
        const int mitte = rect.center().y();
        if (rect.left() < links.right() || mitte < links.top() || mitte > links.bottom())
            continue;
        if (!naechstes || rect.left() - links.right() < abstand) {
            naechstes = label;
            abstand = rect.left() - links.right();
        }
    }
    return naechstes ? naechstes->text() : QString();
}

// After "Anderer Startmonat: Januar 2028", "Druckzeitraum:" reads the period that will be
// printed, and "Wie bei Layout angegeben:" still the layout's own.
TEST_F(DruckenDlgTest, EachPeriodStandsBesideItsLabel)
{
    TLayoutKalender &layout = Klapp();
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    Dialog(*drucker);
    ASSERT_TRUE(Zeige(layout, [](TDlgDrucken &d) {
        d.show();
        QApplication::processEvents();
        d.RBAndererStart->setChecked(true);
        d.CBMonat->setCurrentIndex(0);
        d.EdJahr->setValue(2028);
        QApplication::processEvents();
        QLabel *druckzeitraum = nullptr;
        for (QLabel *label : d.findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Druckzeitraum:"))
                druckzeitraum = label;
        ASSERT_NE(druckzeitraum, nullptr);
        EXPECT_EQ(TextDaneben(d, *druckzeitraum), QStringLiteral("Januar 2028 - Dezember 2028"));
        EXPECT_EQ(TextDaneben(d, *d.RBWieLayout), QStringLiteral("Januar 2027 - Dezember 2027"));
        d.hide();
    }));
    EXPECT_EQ(layout.Zeitraum().FDruStartJahr, 2028);
    EXPECT_EQ(layout.Zeitraum().FDruEndeMonat, 12);
}

struct FormatFall
{
    TSheetSize Drucker;
    bool Erlaubt;
};

class DruckenDlgFormat : public DruckenDlgTest, public ::testing::WithParamInterface<FormatFall>
{
};

// An A4 layout is refused on an A1 sheet with MsgFormatError and the dialog stays open; on A2 and
// A4 it prints.
TEST_P(DruckenDlgFormat, RefusesSheetsTooFarFromTheLayout)
{
    const FormatFall &fall = GetParam();
    TLayoutKalender &layout = Klapp();
    auto drucker = Drucker(fall.Drucker, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    QString gezeigt;
    test::Answer(dialog.MsgFormatError, [&gezeigt](TExtDlgWindow &window) {
        gezeigt = window.ShownText;
        window.done(mrOk);
    });
    bool offen = false;
    const bool ergebnis = Zeige(layout, [&offen](TDlgDrucken &d) {
        d.BtnDrucken->click();
        offen = d.result() == 0;
        if (offen)
            d.BtnAbbrechen->click();
    });
    EXPECT_EQ(ergebnis, fall.Erlaubt);
    EXPECT_EQ(offen, !fall.Erlaubt);
    if (!fall.Erlaubt) {
        EXPECT_EQ(dialog.MsgFormatError.Title, QStringLiteral("Hinweis ..."));
        EXPECT_EQ(gezeigt.trimmed().toStdString(),
                  "Der Druck eines DIN A4 Kalender-Formates auf\n"
                  "ein DIN A1 Blattformat ist nicht möglich!\n\n"
                  "Ändern Sie ggf. das Kalender- oder das Blattformat.");
    } else {
        EXPECT_TRUE(gezeigt.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets,
                         DruckenDlgFormat,
                         ::testing::Values(FormatFall {ssDIN_A1, false},
                                           FormatFall {ssDIN_A2, true},
                                           FormatFall {ssDIN_A4, true}));

// A page over two sheets asks first; only "yes" prints.
TEST_F(DruckenDlgTest, APageOverTwoSheetsAsksBeforePrinting)
{
    TLayoutKalender &layout = Layout(kfDIN_A3_Querformat);
    layout.SetSelBlattFormat(ssDIN_A4);
    ASSERT_EQ(layout.SeitenProBlatt(), 0.5f);
    auto drucker = Drucker(ssDIN_A4, poPortrait);
    TDlgDrucken &dialog = Dialog(*drucker);
    for (const TModalResult antwort : {mrNo, mrYes}) {
        QString gezeigt;
        test::Answer(dialog.DlgMehrereBlaetter, [&gezeigt, antwort](TExtDlgWindow &window) {
            gezeigt = window.ShownText;
            test::ClickButton(window, antwort == mrYes ? "Btn1" : "Btn2");
        });
        const bool ergebnis = Zeige(layout, [](TDlgDrucken &d) {
            d.BtnDrucken->click();
            if (d.result() == 0)
                d.BtnAbbrechen->click();
        });
        EXPECT_EQ(ergebnis, antwort == mrYes);
        EXPECT_EQ(gezeigt.trimmed().toStdString(),
                  "Eine Kalenderseite wird auf\n2 Blättern ausgegeben!\n\n"
                  "Soll trotzdem gedruckt werden?");
    }
    EXPECT_EQ(dialog.DlgMehrereBlaetter.Title, QStringLiteral("Warnung!"));
}

// Without duplex on the printer, fronts and backs are chosen by their boxes; both cleared disable
// "Drucken". With duplex, the boxes do not count.
TEST_F(DruckenDlgTest, FrontsAndBacksWithoutDuplex)
{
    TLayoutKalender &layout = Layout(kfDIN_A4_Querformat, kaBuchKalender, 24);
    layout.SetSelBlattFormat(ssDIN_A4);
    auto ohneDuplex = Drucker(ssDIN_A4, poLandscape, false);
    TDlgDrucken &dialog = Dialog(*ohneDuplex);
    ASSERT_TRUE(Zeige(layout, [](TDlgDrucken &d) {
        EXPECT_TRUE(d.GBBeidseitig->isEnabled());
        EXPECT_FALSE(d.CBDuplex->isEnabled());
        EXPECT_TRUE(d.PnlSeiten->isEnabled());
        // Book calendars keep their order.
        EXPECT_FALSE(d.GBReihenfolge->isEnabled());
        d.CBTitelseite->setChecked(false);
        d.CBRueckseiten->setChecked(false);
        EXPECT_EQ(d.AnzBlaetter(), 12);
        d.CBVorderseiten->setChecked(false);
        EXPECT_EQ(d.AnzBlaetter(), 0);
        EXPECT_FALSE(d.BtnDrucken->isEnabled());
        d.CBRueckseiten->setChecked(true);
        EXPECT_TRUE(d.BtnDrucken->isEnabled());
    }));
    EXPECT_FALSE(dialog.DuplexDruck());
    EXPECT_FALSE(dialog.Vorderseiten());
    EXPECT_TRUE(dialog.Rueckseiten());
    EXPECT_EQ(dialog.Werte().FAnzBlaetter, 12);

    auto mitDuplex = Drucker(ssDIN_A4, poLandscape, true);
    TDlgDrucken &duplex = Dialog(*mitDuplex);
    ASSERT_TRUE(Zeige(layout, [](TDlgDrucken &d) {
        EXPECT_TRUE(d.CBDuplex->isEnabled());
        EXPECT_FALSE(d.PnlSeiten->isEnabled());
        d.CBVorderseiten->setChecked(false);
        d.CBRueckseiten->setChecked(false);
        EXPECT_TRUE(d.BtnDrucken->isEnabled());
    }));
    EXPECT_TRUE(duplex.DuplexDruck());
    EXPECT_TRUE(duplex.Werte().FDuplexDruck);
}

// The order, the jobs and the printer settings reach the answers; accepted settings mark the
// printer changed and give the layout the printer's sheet.
TEST_F(DruckenDlgTest, AnswersAndPrinterSettings)
{
    TLayoutKalender &layout = Klapp();
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &dialog = Dialog(*drucker);
    TPrinter *druckerRoh = drucker.get();
    dialog.PrinterSetup = [druckerRoh] {
        druckerRoh->SetSheetSize(ssDIN_A3);
        return true;
    };
    ASSERT_TRUE(Zeige(layout, [](TDlgDrucken &d) {
        d.RBUmgekehrt->setChecked(true);
        d.RBEinzeln->setChecked(true);
        d.BtnEinstellungen->click();
        EXPECT_TRUE(d.BtnDrucken->isEnabled()) << d.AnzBlaetter();
        EXPECT_TRUE(d.TxtSeitengroesse->text().startsWith(QStringLiteral("DIN A3 (")))
            << d.TxtSeitengroesse->text().toStdString();
    }));
    EXPECT_TRUE(dialog.Umgekehrt());
    EXPECT_TRUE(dialog.DruckeEinzeln());
    EXPECT_TRUE(dialog.DruChanged());
    EXPECT_EQ(layout.FSelBlattFormat, ssDIN_A3);
    // The next showing starts unchanged.
    ASSERT_TRUE(Zeige(layout));
    EXPECT_FALSE(dialog.DruChanged());
    EXPECT_TRUE(dialog.Umgekehrt());

    // Cancel answers false and still takes the controls.
    EXPECT_FALSE(Zeige(layout, [](TDlgDrucken &d) {
        d.RBNormal->setChecked(true);
        d.BtnAbbrechen->click();
    }));
    EXPECT_FALSE(dialog.Umgekehrt());
}

// A printer without a DIN sheet cannot print and says so.
TEST_F(DruckenDlgTest, AnUnknownSheetIsNamedAndRefused)
{
    TLayoutKalender &layout = Klapp();
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    drucker->ChangePaperSize(1000, 1000);
    ASSERT_EQ(drucker->SheetSize(), ssUnknown);
    TDlgDrucken &dialog = Dialog(*drucker);
    test::Answer(dialog.MsgFormatError, [](TExtDlgWindow &window) { window.done(mrOk); });
    EXPECT_FALSE(Zeige(layout, [](TDlgDrucken &d) {
        EXPECT_EQ(d.TxtSeitengroesse->text(),
                  QStringLiteral("Unbekanntes Format oder kein DIN-Format"));
        d.BtnDrucken->click();
        if (d.result() == 0)
            d.BtnAbbrechen->click();
    }));
}

// ----- button captions at the screen's resolution -----

// The buttons of a shown window that cut their captions, headed by the window's name.
QStringList Abgeschnitten(QWidget &Fenster, const QString &Name)
{
    const QList<QPushButton *> knoepfe = Fenster.findChildren<QPushButton *>();
    if (std::none_of(knoepfe.begin(), knoepfe.end(),
                     [&Fenster](QPushButton *knopf) { return knopf->isVisibleTo(&Fenster); }))
        return {Name + QStringLiteral(" - zeigt keinen Knopf")};
    QStringList befunde;
    for (const QString &befund : test::ZuSchmaleKnoepfe(Fenster))
        befunde.append(Name + QStringLiteral(" - ") + befund);
    return befunde;
}

// A message dialog with a set of buttons, shown, looked at and closed.
QStringList MeldungsKnoepfe(TBtnSystemSet Knoepfe, const QStringList &Eigene, int32_t Hilfe)
{
    TExtDialog dialog;
    dialog.DialogType = mtConfirmation;
    dialog.Info = {QStringLiteral("Möchten Sie die Änderungen speichern?")};
    dialog.SetBtnSystem(Knoepfe);
    for (const QString &caption : Eigene)
        dialog.AddButton(caption, true, -1, -1);
    dialog.HelpContext = Hilfe;
    QStringList befunde;
    test::Answer(dialog, [&befunde](TExtDlgWindow &window) {
        befunde = Abgeschnitten(window, window.windowTitle());
        window.done(mrCancel);
    });
    dialog.Execute();
    return befunde;
}

// Every dialog the program builds, with the buttons each can show; the screen's resolution is
// the one the test's process was started with (QT_FONT_DPI, Qt's own scaling off, so that the
// fonts grow as on a classic high-resolution desktop).
TEST_F(DruckenDlgTest, DISABLED_EveryDialogShowsItsButtonCaptionsWhole)
{
    const int32_t dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    ASSERT_GT(dpi, 0);
    ASSERT_EQ(RoundInt(QGuiApplication::primaryScreen()->logicalDotsPerInch()), dpi);
    QStringList befunde;

    TLayoutKalender &layout = Klapp(true);
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDlgDrucken &drucken = Dialog(*drucker);
    TDlgDrucken::ShowModalHook = [&befunde](TDlgDrucken &d) {
        d.show();
        QApplication::processEvents();
        befunde += Abgeschnitten(d, d.windowTitle());
        d.hide();
        return 0;
    };
    drucken.Execute(layout);
    const std::pair<TExtDialog *, std::vector<TFormatArg>> meldungen[] = {
        {&drucken.MsgFormatError, {QStringLiteral("DIN A4"), QStringLiteral("DIN A1")}},
        {&drucken.MsgRangeError, {QStringLiteral("1900"), QStringLiteral("2999")}},
        {&drucken.DlgMehrereBlaetter, {int64_t(2)}},
    };
    for (const auto &[meldung, werte] : meldungen) {
        test::Answer(*meldung, [&befunde](TExtDlgWindow &window) {
            befunde += Abgeschnitten(window, window.windowTitle());
            window.done(mrCancel);
        });
        meldung->ExecuteParams(werte);
    }

    TDlgSelectPrinter auswahl(*drucker);
    TDlgSelectPrinter::ShowModalHook = [&befunde](TDlgSelectPrinter &d) {
        d.show();
        QApplication::processEvents();
        befunde += Abgeschnitten(d, d.windowTitle());
        d.hide();
        return 1;
    };
    auswahl.Execute();
    auswahl.Execute(QStringLiteral("Verschwunden"));
    TDlgSelectPrinter::ShowModalHook = {};

    TDlgPrinterInfo info(*drucker);
    info.show();
    QApplication::processEvents();
    befunde += Abgeschnitten(info, info.windowTitle());
    info.hide();

    // The message dialogs: every system button, own captions and help.
    befunde += MeldungsKnoepfe(TBtnSystemSet {mbYes, mbNo, mbCancel}, {}, 0);
    befunde += MeldungsKnoepfe(TBtnSystemSet {mbOK, mbAbort, mbRetry, mbIgnore, mbAll}, {}, 12);
    befunde
        += MeldungsKnoepfe(TBtnSystemSet {mbOK},
                           {QStringLiteral("Hilfe-Thema anzeigen"),
                            QStringLiteral("Neue Grafik-Schrift ..."), QStringLiteral("&Weiter")},
                           0);

    // The input box, both as OK and Cancel and as Yes and No.
    for (const bool jaNein : {false, true}) {
        QTimer::singleShot(0, [&befunde] {
            QWidget *form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            befunde += Abgeschnitten(*form, form->windowTitle());
            qobject_cast<QDialog *>(form)->reject();
        });
        QString wert = QStringLiteral("Ebene 1");
        ExtInputQuery(QStringLiteral("Neue Ebene"), QStringLiteral("Name der Ebene:"), wert, jaNein,
                      0, 0);
    }

    // The colour dialog with its help button.
    const auto hilfe = DlgColorsHelpContexts;
    DlgColorsHelpContexts = {12, 206, 17};
    TDlgColors::OnShowHook = [&befunde](TDlgColors *dialog) {
        QTimer::singleShot(0, dialog, [dialog, &befunde] {
            befunde += Abgeschnitten(*dialog, dialog->windowTitle());
            dialog->reject();
        });
    };
    TColor farbe = 0x000000FF;
    TDlgColors::Execute(farbe, false);
    TDlgColors::OnShowHook = nullptr;
    DlgColorsHelpContexts = hilfe;

    EXPECT_TRUE(befunde.isEmpty()) << befunde.join(QLatin1Char('\n')).toStdString();
}

// The captions of "Kalender drucken ..." read "Einstellunge" and "Abbreche" when the glyph took
// the room the layout gave the caption; checked at the usual and at one and a half times the
// usual resolution, each in a process of its own.
TEST(DialogButtons, FitTheirCaptionsAt96And144DotsPerInch)
{
    for (const char *dpi : {"96", "144"}) {
        SCOPED_TRACE(dpi);
        QString output;
        EXPECT_TRUE(test::RunTestInChild(
            QStringLiteral("DruckenDlgTest.DISABLED_EveryDialogShowsItsButtonCaptionsWhole"),
            {{QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0")},
             {QStringLiteral("QT_FONT_DPI"), QString::fromLatin1(dpi)}},
            output))
            << output.toStdString();
    }
}

} // namespace
} // namespace opv

/*
 * Drives the calendar layout dialog through its controls and records what it then shows, as two
 * pictures and two text tables. Each test builds a layout, hands Zeige a callback that sets
 * controls and reads labels while the dialog exists, and keeps the picture or the rows in locals
 * that outlive it. The checks on these results run first. Only then is the artifacts folder asked
 * for, so a run without one still tests the dialog and merely skips the writing.
 */
#include "output/OPV_LayoutKalenderDlg.h"

#include "LayoutDlgTestSupport.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTextStream>

namespace opv {
namespace {

using test::Gib;
using test::Kind;
using test::Text;
using test::Waehle;
using test::WaehleDaten;

class LayoutDialogArtifact : public test::LayoutDlgTest
{
protected:
    // The folder, or empty (and the test skipped) when none is set.
    QString Ordner()
    {
        // The tests check for an empty result and skip themselves, because GTEST_SKIP leaves only
        // the function it stands in.
        const QString Folder = test::ArtifactsFolder();
        return Folder;
    }

    QImage Aufnahme(TDlgLayoutKalender &D)
    {
        // The window has to be shown and its pending events handled before the grab, so that the
        // picture has the final layout and the values just set.
        D.show();
        D.activateWindow();
        QApplication::processEvents();
        return D.grab().toImage();
    }

    // Replaces an existing file and ends the last line with a newline too. UTF-8 keeps the umlauts
    // of the captions. False when the file cannot be opened.
    static bool Schreibe(const QString &Datei, const QStringList &Zeilen)
    {
        QFile F(Datei);
        if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        F.write((Zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return true;
    }
};

// Object names of the buttons for the calendar kind; their order is the order of the rows within a
// format.
const char *const ArtKnoepfe[]
    = {"RBKlappKalender", "RBHeftKalender", "RBUebersicht", "RBBuchKalender"};

TEST_F(LayoutDialogArtifact, A4LandscapeOnAutomaticPaper)
{
    // Starts from another format, so that choosing A4 landscape below is a real change the dialog
    // must react to.
    TLayoutKalender &L = Layout(kfDIN_A5_Hochformat);
    L.FontInfo().SetName(QStringLiteral("Liberation Sans"));
    QImage Bild;
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        Waehle(D, "CBFormat", QStringLiteral("DIN A4 Querformat"));
        EXPECT_EQ(Kind<QComboBox>(D, "CBPapier")->currentIndex(), 0);
        EXPECT_EQ(Text(D, "TxtAktPapier"), SheetSizeCaption(ssDIN_A4));
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("1"));
        Bild = Aufnahme(D);
        D.BtnCancel->click();
    });
    // A null picture means the callback never got as far as the grab.
    ASSERT_FALSE(Bild.isNull());
    if (Ordner().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(Bild.save(Ordner() + QStringLiteral("/layout-dialog.png")));
}

TEST_F(LayoutDialogArtifact, A3BookletOnA4PaperIsTooSmall)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    L.FontInfo().SetName(QStringLiteral("Liberation Sans"));
    QImage Bild;
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        // The kind comes before the format, because the formats on offer can depend on it.
        Kind<QRadioButton>(D, "RBHeftKalender")->click();
        Waehle(D, "CBFormat", QStringLiteral("DIN A3 Hochformat"));
        WaehleDaten(D, "CBPapier", ssDIN_A4);
        EXPECT_EQ(Text(D, "TxtSeitenProBlatt"), QStringLiteral("?"));
        EXPECT_FALSE(D.BtnOK->isEnabled());
        Bild = Aufnahme(D);
        // The question mark is drawn in red.
        auto *Seiten = Kind<QLabel>(D, "TxtSeitenProBlatt");
        // The label's rectangle in dialog coordinates is used directly as pixel positions in the
        // picture, which needs a device pixel ratio of 1.
        const QRect Feld(Seiten->mapTo(&D, QPoint(0, 0)), Seiten->size());
        bool Rot = false;
        for (int y = Feld.top(); y <= Feld.bottom() && !Rot; ++y)
            for (int x = Feld.left(); x <= Feld.right() && !Rot; ++x) {
                // One clearly red pixel is enough: black text fails on the red part, a white or
                // grey ground on green and blue.
                const QColor Farbe = Bild.pixelColor(x, y);
                Rot = Farbe.red() > 180 && Farbe.green() < 90 && Farbe.blue() < 90;
            }
        EXPECT_TRUE(Rot);
        D.BtnCancel->click();
    });
    ASSERT_FALSE(Bild.isNull());
    if (Ordner().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(Bild.save(Ordner() + QStringLiteral("/layout-dialog-too-small.png")));
}

TEST_F(LayoutDialogArtifact, PaperAndPagesOfEveryFormatKindAndPaper)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    QStringList Zeilen {QStringLiteral("# format | kind | paper chosen | paper shown | pages "
                                       "per sheet | \"&Übernehmen\" enabled (no bleeds; the "
                                       "user's format at 200 × 200 mm)")};
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        // Bleeds are off, as the header row says, and the paper box must list SheetSizeCount
        // entries for each combination, or the row count at the end fails.
        Kind<TOrvCheckPanel>(D, "CPAnschnitte")->SetChecked(false);
        Kind<QCheckBox>(D, "CBNurUnterstuetzte")->setChecked(false);
        auto *Formate = Kind<QComboBox>(D, "CBFormat");
        auto *Papiere = Kind<QComboBox>(D, "CBPapier");
        for (int f = 0; f < KalenderFormatCount; ++f) {
            const QString Format = KalenderFormatName(TKalenderFormat(f));
            for (const char *Art : ArtKnoepfe) {
                // Back to a format that each kind must offer, so that the previous round's format
                // cannot affect the switch of kind.
                Waehle(D, "CBFormat", QStringLiteral("DIN A4 Hochformat"));
                auto *Knopf = Kind<QRadioButton>(D, Art);
                Knopf->click();
                // Asked before Waehle, which would report a missing entry as a failure. A format
                // the kind does not offer just gives no rows.
                if (Formate->findText(Format) < 0)
                    continue;
                Waehle(D, "CBFormat", Format);
                // Choosing the format can in turn disable the kind; such a pair is left out as
                // well.
                if (!Knopf->isEnabled())
                    continue;
                if (f == kfSonder) {
                    Gib(D, "FIBreite", 200);
                    Gib(D, "FIHoehe", 200);
                }
                for (int p = 0; p < Papiere->count(); ++p) {
                    Papiere->setCurrentIndex(p);
                    Zeilen << QStringList {Format,
                                           Knopf->text(),
                                           Papiere->itemText(p),
                                           Text(D, "TxtAktPapier"),
                                           Text(D, "TxtSeitenProBlatt"),
                                           D.BtnOK->isEnabled() ? QStringLiteral("1")
                                                                : QStringLiteral("0")}
                                  .join(QStringLiteral(" | "));
                }
                // Back to the first entry, so that the last paper is not carried into the next
                // combination.
                Papiere->setCurrentIndex(0);
            }
        }
        D.BtnCancel->click();
    });
    // Formats of flip and overview calendars: 18; of booklets and book calendars: 13.
    EXPECT_EQ(Zeilen.size(), 1 + (18 * 2 + 13 * 2) * SheetSizeCount);
    if (Ordner().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(Schreibe(Ordner() + QStringLiteral("/layout-dialog-paper.txt"), Zeilen));
}

TEST_F(LayoutDialogArtifact, PeriodsOfTheYears2020To2030)
{
    TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
    QStringList Zeilen {QStringLiteral("# Monate/Wochen | start | year | count | period text")};
    Zeige(L, false, [&](TDlgLayoutKalender &D) {
        for (const bool Monate : {true, false}) {
            WaehleDaten(D, "CBZeitraum", Monate ? sz1Monat : sz1Woche);
            const QString Art = Monate ? QStringLiteral("Monate") : QStringLiteral("Wochen");
            for (int Jahr = 2020; Jahr <= 2030; ++Jahr) {
                Gib(D, "NIJahr", Jahr);
                // 0 stands for the start of the year, other values for a month or week number.
                const std::vector<int> Starts = Monate
                    ? std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                    : std::vector<int> {0, 1, 27, 52};
                for (const int Start : Starts) {
                    Kind<QRadioButton>(D, Start == 0 ? "RBJahresanfang" : "RBMitDem")
                        ->setChecked(true);
                    QString StartText = QStringLiteral("Jahresanfang");
                    if (Start != 0 && Monate) {
                        auto *Monat = Kind<QComboBox>(D, "CBStartMonat");
                        // The box counts from zero: start 3 selects index 2.
                        Monat->setCurrentIndex(Start - 1);
                        StartText = Monat->currentText();
                    } else if (Start != 0) {
                        Gib(D, "NIStartWoche", Start);
                        StartText = QStringLiteral("%1. Woche").arg(Start);
                    }
                    // Both 52 and 53 weeks are tried, since an ISO year can have either: 2020 and
                    // 2026 have 53, 2021 has 52.
                    for (const int Anzahl :
                         Monate ? std::vector<int> {1, 12, 24} : std::vector<int> {1, 52, 53}) {
                        Gib(D, Monate ? "NIMonate" : "NIWochen", Anzahl);
                        Zeilen << QStringList {Art, StartText, QString::number(Jahr),
                                               QString::number(Anzahl), Text(D, "TxtZeitraum")}
                                      .join(QStringLiteral(" | "));
                    }
                }
            }
        }
        D.BtnCancel->click();
    });
    // The header, 429 month rows (11 years, 13 starts, 3 lengths) and 132 week rows (11, 4, 3):
    // 562 in all.
    EXPECT_EQ(Zeilen.size(), 1 + 11 * 13 * 3 + 11 * 4 * 3);
    // 1 January 2021 is a Friday, so the week holding it begins on Monday 28 December 2020. The
    // start of the year thus differs from week 1, which begins on 4 January.
    EXPECT_TRUE(Zeilen.contains(
        QStringLiteral("Wochen | Jahresanfang | 2021 | 1 | 28.12.2020 - 03.01.2021")));
    if (Ordner().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(Schreibe(Ordner() + QStringLiteral("/layout-dialog-periods.txt"), Zeilen));
}

} // namespace
} // namespace opv

// The week calendar dialog's visible tabs for every kind and every combination of the flags that
// decide them, the shifted-week texts, and a picture of the dialog's first tab.
#include "WochenKalTestSupport.h"

#include "controls/MyTabCtrls.h"
#include "dialogs/fields/OPV_Frame_ObjWochenKal.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Fixture for the two tests that open the dialog. The week offset test calls a free function only,
// so it is a plain TEST.
class WochenKalArtifactTest : public test::WochenKalFixture
{
protected:
    void TearDown() override
    {
        // Puts an empty entry in place of the week calendar's dialog, before the base teardown, so
        // that an entry made during a test does not carry over to the next one.
        SetFeldDialogFuer(int32_t(ftWochenKal), {});
        test::WochenKalFixture::TearDown();
    }
};

// Returns false when no artifacts folder is set, the file can't be opened or fewer bytes than
// given were written. Truncating drops what an earlier, longer file held.
bool Schreibe(const QString &Name, const QByteArray &Inhalt)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return false;
    QFile datei(folder + u'/' + Name);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return datei.write(Inhalt) == Inhalt.size();
}

TEST_F(WochenKalArtifactTest, WeekDialogTabsArtifact)
{
    TFeldWochenKal *feld = Woche(wktWocheHorz);
    QString text;
    Schaue(feld, 0, [&](TDlgFeldWochenKal &D) {
        // The order of the flags is the order of the digits in each output row, and the expected
        // rows below rely on it: "001000110" means FZweiSpalten, FDatLSpalte2 and FDatRSpalte1.
        bool *flags[] = {&feld->FNurDatumsfeld,  &feld->FDatLinksRechts, &feld->FZweiSpalten,
                         &feld->FZeigeDatOZeile, &feld->FZeigeDatUZeile, &feld->FDatLSpalte1,
                         &feld->FDatLSpalte2,    &feld->FDatRSpalte1,    &feld->FDatRSpalte2};
        // Nine flags give 2^9 = 512 combinations for each of the kinds 0 to 3.
        for (int32_t typ = wktWocheHorz; typ <= wktHWocheVert; ++typ)
            for (int32_t bits = 0; bits < 512; ++bits) {
                feld->FKalenderType = TWoKalType(typ);
                QString kennung;
                // The highest bit goes to the first flag, so the digits read as bits in binary: 32
                // becomes "000100000", which sets only flags[3], FZeigeDatOZeile.
                for (int32_t i = 0; i < 9; ++i) {
                    *flags[i] = (bits >> (8 - i)) & 1;
                    kennung += *flags[i] ? u'1' : u'0';
                }
                // The flags and the kind are written straight into the field, past the dialog's
                // controls, so the tabs have to be updated by hand before they are read.
                D.UpdateTabSheets();
                QStringList tabs;
                // Hidden tabs still count and keep their index, so each one is asked for.
                for (int i = 0; i < D.PageControl1->count(); ++i)
                    if (!D.TabHidden(i))
                        tabs << D.PageControl1->tabText(i);
                text += QStringLiteral("%1 %2: ").arg(typ).arg(kennung)
                    + tabs.join(QStringLiteral(" | ")) + u'\n';
            }
    });
    // The tabs that follow the date and holiday tabs. The closing line break makes a match reach
    // the end of its row, so an extra tab at the end fails the test.
    const QString fest = QStringLiteral(
        " | Uhrzeiten | Linien in Tagesfeld | Termine | Gitterlinien / Abstände | Schrift | "
        "Rahmen + Füllung | Feldschatten | Lage + Größe des Feldes | Einrastpunkt\n");
    // Rows: only the upper one shown.
    EXPECT_TRUE(text.contains(QStringLiteral("0 000100000: Angezeigte Informationen | Datumszeile "
                                             "(oben) | Ferien / Urlaub (oben)")
                              + fest));
    // Date field only: one date and one holiday tab, the date field's lines, no times.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "1 100000000: Angezeigte Informationen | Datumsfeld | Ferien / Urlaub | Linien in "
        "Datumsfeld | Termine | Gitterlinien / Abstände | Schrift | Rahmen + Füllung | "
        "Feldschatten | Lage + Größe des Feldes | Einrastpunkt\n")));
    // Two week columns, outer and inner, the left column only in week column 2.
    EXPECT_TRUE(text.contains(QStringLiteral("1 001000110: Angezeigte Informationen | "
                                             "Datumsspalte (außen) | Datumsspalte (innen) | "
                                             "Ferien / Urlaub (außen) | Ferien / Urlaub (innen)")
                              + fest));
    // One column: only the first week column's flags count.
    EXPECT_TRUE(text.contains(QStringLiteral("3 000000101: Angezeigte Informationen | Uhrzeiten")));
    // One row per combination: 4 * 512 = 2048.
    EXPECT_EQ(text.count(u'\n'), 4 * 512);
    // The checks come first, so they also count on a run without an artifacts folder.
    if (!Schreibe(QStringLiteral("week-dialog-tabs.txt"), text.toUtf8()))
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
}

TEST(WochenKalOffsetArtifact, WeekOffsetTextsArtifact)
{
    QString text;
    for (int32_t jahr : {2026, 2027, 2028})
        for (int32_t woche : {1, 52, 53})
            for (int32_t offset : {-53, -1, 0, 1, 106})
                text += QStringLiteral("%1 %2 %3: %4\n")
                            .arg(woche)
                            .arg(jahr)
                            .arg(offset)
                            .arg(WoKalWochenText(woche, jahr, offset));
    // 2028 has 52 weeks: its week 53 is week 1 of 2029, which begins on 1 January.
    EXPECT_TRUE(text.contains(QStringLiteral("53 2028 0: 01.01.2029 - 07.01.2029\n")));
    // Week 52 begins on 25.12.2028, and one week later is the same Monday that week 53 gives
    // above.
    EXPECT_TRUE(text.contains(QStringLiteral("52 2028 1: 01.01.2029 - 07.01.2029\n")));
    // 3 years * 3 weeks * 5 offsets = 45 rows.
    EXPECT_EQ(text.count(u'\n'), 45);
    if (!Schreibe(QStringLiteral("week-offset-texts.txt"), text.toUtf8()))
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
}

TEST_F(WochenKalArtifactTest, WeekDialogFirstTabArtifact)
{
    // The field is set up before the dialog opens, with two week columns and a right date column
    // in the second.
    TFeldWochenKal *feld = Woche(wktWocheVert);
    feld->FNurDatumsfeld = false;
    feld->FZweiSpalten = true;
    feld->FDatRSpalte2 = true;
    QImage bild;
    Schaue(feld, 0, [&](TDlgFeldWochenKal &D) {
        // A fixed week keeps the picture independent of the day the test runs.
        D.FraObjWochenKal->SetSeitenWoche(1, 2027);
        // Handles pending layout and paint events before the picture is taken, which has to happen
        // while the dialog is open.
        QApplication::processEvents();
        bild = D.grab().toImage();
    });
    // Stands before the folder check, so an empty picture fails the test even where nothing is
    // saved.
    ASSERT_FALSE(bild.isNull());
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    EXPECT_TRUE(bild.save(folder + QStringLiteral("/field-dialogs-week.png")));
}

} // namespace
} // namespace opv

// "&Feier- und Sondertage ..." of the main window with the program's holiday dialog: a day the
// user adds is in the per-day lookup the calendar cells paint from as soon as the dialog closes.
#include "app/OPV_Main.h"

#include "FensterHeim.h"
#include "StadtfestEintragen.h"

#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDialoge.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_FeiertageDlg.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "editing/BefehlsEinstiege.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class FeiertageDlgApp : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }

    // Saves the whole option set first, since the test changes it. The program's data dialogs are
    // registered once the window has started.
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        RegisterDatenDialoge();
    }

    // Takes the dialog hook out and destroys the window before the command entry points are
    // cleared and the test's own put back. The changed flag and the options are global too and are
    // reset for the next test.
    void TearDown() override
    {
        SetDatenDialogHook({});
        FFenster.reset();
        LoescheEinstiege();
        test::SetzeTestEinstiege();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
};

TEST_F(FeiertageDlgApp, ADayAddedIsShownAtOnce)
{
    // The option and the layout's first holiday set name the same state, so a day entered for it
    // is one the layout shows.
    Optionen().FeierStaat = st_DE;
    // The layout shows the holidays of Germany.
    FFenster->Kalender().Feiertage().GetInfo(0).FAnzStaat = st_DE;
    QAction *befehl = FFenster->findChild<QAction *>(QStringLiteral("AcVerwFeiertage"));
    ASSERT_NE(befehl, nullptr);
    ASSERT_TRUE(befehl->isEnabled());
    const int32_t jahr = CurrentDate().Year;
    // Fills the lookup for the shown year before the dialog opens. The check below then proves
    // that the day is not there yet, so the later hit comes from the dialog.
    AktualisiereFeiertage(uint16_t(jahr), true);
    EXPECT_FALSE(FeiertagText(3, 7, QStringLiteral("|")).contains(QStringLiteral("Stadtfest")));
    // Has to come before trigger(), which runs the command's slots before it returns. The checks
    // after it read the lookup as the command left it, with no refresh by the test.
    test::TrageStadtfestEin();
    befehl->trigger();
    EXPECT_EQ(FTHFeiertage().AktJahr(), jahr);
    EXPECT_TRUE(FeiertagText(3, 7, QStringLiteral("|")).contains(QStringLiteral("Stadtfest")))
        << FeiertagText(3, 7, QStringLiteral("|")).toStdString();
}

} // namespace
} // namespace opv

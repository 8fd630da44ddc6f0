/*
 * Drives the welcome window through a hook that stands in for its modal loop: the hook works the
 * controls of the live window and hands back its result code. A test passes the remembered choice
 * by reference, then looks at what Execute returned and at what it left in that variable. The hook
 * is static and outlives a test, so the fixture clears it afterwards.
 */
#include "dialogs/editor/OPV_Willkommen.h"

#include "EditorDlgTestSupport.h"
#include "controls/ImgButtons.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>

namespace opv {
namespace {

using test::Kind;

class WillkommenTest : public ::testing::Test
{
protected:
    void TearDown() override { TFrmWillkommen::ShowModalHook = {}; }
    // Shows the window with the last file and the remembered choice; Setze works it.
    bool
    Zeige(const QString &Letzte, int32_t &Wahl, const std::function<void(TFrmWillkommen &)> &Setze)
    {
        TFrmWillkommen::ShowModalHook = [Setze](TFrmWillkommen &Fenster) {
            // A dialog starts with result 0, the code for rejected, so -1 keeps a window that
            // Setze left unanswered apart from one that was cancelled.
            Fenster.setResult(-1);
            Setze(Fenster);
            return Fenster.result();
        };
        return TFrmWillkommen::Execute(Letzte, Wahl, nullptr);
    }
};

// The remembered choice, whether there is a last file, the button preselected and what
// "&Starten" then hands back (-1: nothing to start with but a template).
struct TVorwahlFall
{
    int32_t Gemerkt;
    bool MitDatei;
    const char *Vorgewaehlt;
    int32_t Ergebnis;
};

TEST_F(WillkommenTest, TheRememberedChoiceIsPreselectedAndStartedWith)
{
    const TVorwahlFall faelle[] = {
        {psLetzteDatei, true, "RBLastLayout", psLetzteDatei},
        {psDateiWaehlen, true, "RBOldLayout", psDateiWaehlen},
        {psNeuesLayout, false, "RBNewLayout", psNeuesLayout},
        {psVorlage, true, nullptr, psVorlage},
        // Without a last file the remembered choice 0 preselects nothing that could start.
        {psLetzteDatei, false, nullptr, psVorlage},
    };
    for (const TVorwahlFall &fall : faelle) {
        // Packs both inputs into one number for the failure message: a choice of 2 with a last
        // file shows as 21, without one as 20.
        SCOPED_TRACE(fall.Gemerkt * 10 + fall.MitDatei);
        // Execute writes its answer through the reference, so the row's own value is copied first.
        int32_t wahl = fall.Gemerkt;
        const QString datei
            = fall.MitDatei ? QStringLiteral("/home/anna/Layouts/Jahr.pvl") : QString();
        ASSERT_TRUE(Zeige(datei, wahl, [&](TFrmWillkommen &F) {
            EXPECT_EQ(F.RBLastLayout->isEnabled(), fall.MitDatei);
            // Where Vorgewaehlt is null the right side is false for each name, so the row demands
            // that none of the four buttons is checked.
            for (const char *name : {"RBNewLayout", "RBLastLayout", "RBOldLayout", "RBNeuVorlage"})
                EXPECT_EQ(Kind<QRadioButton>(F, name)->isChecked(),
                          fall.Vorgewaehlt && qstrcmp(name, fall.Vorgewaehlt) == 0)
                    << name;
            F.BtnStarten->click();
        }));
        EXPECT_EQ(wahl, fall.Ergebnis);
    }
}

TEST_F(WillkommenTest, AClickOnAChoiceStartsWithItAtOnce)
{
    const std::pair<const char *, int32_t> faelle[] = {{"RBNewLayout", psNeuesLayout},
                                                       {"RBLastLayout", psLetzteDatei},
                                                       {"RBOldLayout", psDateiWaehlen},
                                                       {"RBNeuVorlage", psVorlage}};
    for (const auto &[name, ergebnis] : faelle) {
        SCOPED_TRACE(name);
        // The start value differs from the result of the other three rows, so those pass only if
        // the click really changed the variable.
        int32_t wahl = psNeuesLayout;
        // The init capture copies the structured binding, which a C++17 lambda may not capture by
        // reference portably.
        ASSERT_TRUE(Zeige(QStringLiteral("/tmp/a.pvl"), wahl, [knopf = name](TFrmWillkommen &F) {
            Kind<QRadioButton>(F, knopf)->click();
        }));
        EXPECT_EQ(wahl, ergebnis);
    }
}

TEST_F(WillkommenTest, EscapeAndBeendenEndTheProgramAndKeepTheChoice)
{
    for (const bool escape : {true, false}) {
        int32_t wahl = psDateiWaehlen;
        EXPECT_FALSE(Zeige({}, wahl, [escape](TFrmWillkommen &F) {
            if (escape)
                QTest::keyClick(&F, Qt::Key_Escape);
            else
                F.BtnBeenden->click();
        }));
        EXPECT_EQ(wahl, psDateiWaehlen);
    }
}

TEST_F(WillkommenTest, ALongLastFileIsShortenedInsideItsPath)
{
    // Two filler folders of 30 and 40 characters bring the path to 108, and they sit in the
    // middle, where the shortening has to happen.
    const QString lang = QStringLiteral("/home/anna/") + QString(30, QLatin1Char('x'))
        + QStringLiteral("/") + QString(40, QLatin1Char('y'))
        + QStringLiteral("/Familienkalender 2027.pvl");
    int32_t wahl = psLetzteDatei;
    Zeige(lang, wahl, [](TFrmWillkommen &F) {
        const QString text = F.RBLastLayout->text();
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei\n\"/home/...")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("/Familienkalender 2027.pvl\" starten?")));
        // Field 1 between the quotation marks is the path alone, so the wording around it doesn't
        // count towards the 400 pixels.
        const QString name = text.section(QLatin1Char('"'), 1, 1);
        EXPECT_LE(F.RBLastLayout->fontMetrics().horizontalAdvance(name), 400);
        F.BtnBeenden->click();
    });
    // A short one stays whole.
    const QFontMetrics metrik(QFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(KuerzePfad(QStringLiteral("/a/b.pvl"), metrik, 400), QStringLiteral("/a/b.pvl"));
}

} // namespace
} // namespace opv

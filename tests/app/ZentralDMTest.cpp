#include "app/ZentralDM.h"

#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace opv {
namespace {

// Records what the key handling asked of the edit helper, as letters: P and S with the step,
// "m" and "s" for the ends of a move and a resize run, "n" for the main window's update.
struct TZentralDMProtokoll
{
    bool Aktiv = true;
    bool Auswahl = true;
    std::string Text;

    TZentralDMZiel Ziel()
    {
        TZentralDMZiel ziel;
        ziel.IstAktiv = [this] {
            return Aktiv;
        };
        ziel.HatAuswahl = [this] {
            return Auswahl;
        };
        ziel.ChangePos = [this](int dx, int dy) {
            Text += "P" + std::to_string(dx) + "," + std::to_string(dy) + " ";
        };
        ziel.ChangeSize = [this](int dx, int dy) {
            Text += "S" + std::to_string(dx) + "," + std::to_string(dy) + " ";
        };
        ziel.NachTaste = [this] {
            Text += "n ";
        };
        ziel.MoveUndoEnde = [this] {
            Text += "m ";
        };
        ziel.SizeUndoEnde = [this] {
            Text += "s ";
        };
        return ziel;
    }
};

TEST(ZentralDM, ArrowKeysWithShiftResizeAndWithCtrlMove)
{
    struct TTaste
    {
        bool Unten;
        int Key;
        Qt::KeyboardModifiers Mod;
        bool Genommen;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers beide = Qt::ShiftModifier | Qt::ControlModifier;
    struct TFall
    {
        const char *Name;
        std::vector<TTaste> Tasten;
        std::string Protokoll;
    };
    const TFall faelle[] = {
        {"shift resizes",
         {{true, Qt::Key_Left, shift, true},
          {true, Qt::Key_Right, shift, true},
          {true, Qt::Key_Up, shift, true},
          {true, Qt::Key_Down, shift, true},
          {false, Qt::Key_Down, shift, true},
          {false, Qt::Key_Shift, {}, false}},
         "S-1,0 n S1,0 n S0,-1 n S0,1 n s "},
        {"three ctrl moves end in one run",
         {{true, Qt::Key_Down, ctrl, true},
          {false, Qt::Key_Down, ctrl, true},
          {true, Qt::Key_Down, ctrl, true},
          {true, Qt::Key_Down, ctrl, true},
          {false, Qt::Key_Control, {}, false},
          {false, Qt::Key_Control, {}, false}},
         "P0,1 n P0,1 n P0,1 n m "},
        {"shift wins over ctrl", {{true, Qt::Key_Left, beide, true}}, "S-1,0 n "},
        {"plain arrows and other keys pass",
         {{true, Qt::Key_Left, {}, false},
          {false, Qt::Key_Left, {}, false},
          {true, Qt::Key_A, ctrl, false},
          {false, Qt::Key_Shift, {}, false}},
         ""},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        TZentralDMProtokoll protokoll;
        TDMZentral dm;
        dm.Ziel = protokoll.Ziel();
        for (const TTaste &taste : fall.Tasten) {
            const bool genommen
                = taste.Unten ? dm.KeyDown(taste.Key, taste.Mod) : dm.KeyUp(taste.Key, taste.Mod);
            EXPECT_EQ(genommen, taste.Genommen) << taste.Key;
        }
        EXPECT_EQ(protokoll.Text, fall.Protokoll);
    }
}

TEST(ZentralDM, KeysReachTheFormsWithoutSelectionOrWhenAnotherFormIsActive)
{
    for (const bool aktiv : {false, true}) {
        TZentralDMProtokoll protokoll;
        protokoll.Aktiv = aktiv;
        protokoll.Auswahl = !aktiv;
        TDMZentral dm;
        dm.Ziel = protokoll.Ziel();
        EXPECT_FALSE(dm.KeyDown(Qt::Key_Left, Qt::ShiftModifier));
        EXPECT_FALSE(dm.KeyDown(Qt::Key_Down, Qt::ControlModifier));
        EXPECT_FALSE(dm.KeyUp(Qt::Key_Down, Qt::ControlModifier));
        EXPECT_EQ(protokoll.Text, "");
    }
}

// Installed on the application, the module takes the keys before the focused control.
TEST(ZentralDM, TheApplicationFilterTakesTheKeysBeforeTheControl)
{
    TZentralDMProtokoll protokoll;
    TDMZentral dm;
    dm.Ziel = protokoll.Ziel();
    qApp->installEventFilter(&dm);
    QLineEdit edit;
    edit.setText(QStringLiteral("abc"));
    edit.setCursorPosition(3);
    QKeyEvent shiftLinks(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &shiftLinks);
    EXPECT_EQ(edit.selectedText(), QString());
    EXPECT_EQ(protokoll.Text, "S-1,0 n ");
    protokoll.Auswahl = false;
    QKeyEvent nochmal(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &nochmal);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("c"));
    qApp->removeEventFilter(&dm);
}

TEST(ZentralDM, TheStepStartsAtTenTenthsOfAMillimetre)
{
    EXPECT_EQ(MoveSizeStep(), 10.0f);
    SetMoveSizeStep(0.1f);
    EXPECT_EQ(MoveSizeStep(), 0.1f);
    SetMoveSizeStep(10.0f);
}

// The question before templates are loaded from the server, as the user meets it: its title,
// text with the server's name, buttons "Weiter" and "Abbrechen", help topic and check box.
// "Weiter" answers 1 and brings the box's state back; Escape and "Abbrechen" answer no.
TEST(ZentralDM, TheTemplateQuestionAsksBeforeLoadingFromTheServer)
{
    TExtDialog &frage = DlgVorlagenInternet();
    const std::function<void(int32_t)> alteHilfe = TImgButton::ShowHelpContext;
    std::vector<int32_t> hilfe;
    TImgButton::ShowHelpContext = [&hilfe](int32_t Kontext) {
        hilfe.push_back(Kontext);
    };
    struct Fall
    {
        const char *Name;
        const char *Knopf; // a button's object name, or "Escape"
        bool Ankreuzen;
        bool Weiter;
    };
    const Fall faelle[] = {{"Weiter with the box", "Btn1", true, true},
                           {"Weiter", "Btn1", false, true},
                           {"Abbrechen", "Btn2", false, false},
                           {"Escape", "Escape", true, false}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        frage.CheckBoxChecked = false;
        hilfe.clear();
        QString titel;
        QString text;
        QStringList knoepfe;
        QString kastenText;
        test::Answer(frage, [&](TExtDlgWindow &Fenster) {
            titel = Fenster.windowTitle();
            text = Fenster.ShownText;
            for (int i = 1;; ++i) {
                auto *knopf = Fenster.findChild<TImgButton *>(QStringLiteral("Btn%1").arg(i));
                if (!knopf)
                    break;
                knoepfe.append(QString(knopf->text()).remove(QLatin1Char('&')));
            }
            // The help button shows its topic and leaves the question open.
            test::ClickButton(Fenster, "Btn3");
            ASSERT_TRUE(Fenster.isVisible());
            auto *kasten = Fenster.findChild<QCheckBox *>(QStringLiteral("CheckBox"));
            ASSERT_NE(kasten, nullptr);
            kastenText = kasten->text();
            kasten->setChecked(fall.Ankreuzen);
            if (QLatin1String(fall.Knopf) == QLatin1String("Escape"))
                QTest::keyClick(&Fenster, Qt::Key_Escape);
            else
                test::ClickButton(Fenster, fall.Knopf);
        });
        const int32_t antwort = frage.ExecuteParams({QStringLiteral("www.orvak.example")});
        EXPECT_EQ(antwort == 1, fall.Weiter) << antwort;
        if (fall.Weiter) {
            EXPECT_EQ(frage.CheckBoxChecked, fall.Ankreuzen);
        }
        EXPECT_EQ(titel, QStringLiteral("Vorlage auswählen ..."));
        EXPECT_EQ(knoepfe,
                  (QStringList {QStringLiteral("Weiter"), QStringLiteral("Abbrechen"),
                                QStringLiteral("Hilfe")}));
        EXPECT_EQ(hilfe, std::vector<int32_t> {5000});
        EXPECT_EQ(kastenText,
                  QStringLiteral("Dieses Meldungsfenster in Zukunft nicht mehr anzeigen."));
        EXPECT_EQ(text.toStdString(),
                  "Die Vorlagen befinden sich auf unserem Server \"www.orvak.example\".\n"
                  "Damit diese geladen und von Ihnen ausgewählt werden können, \n"
                  "muss eine Verbindung zum Internet aufgebaut werden.\n"
                  "\n"
                  "Wenn Sie dies nicht möchten, dann klicken Sie auf \"Abbrechen\".\n"
                  "Dann können Sie allerdings keine Vorlagen verwenden.\n"
                  "\n"
                  "Dieses Meldungsfenster erscheint nur jeweils nach einem\n"
                  "Neustart dieses Programms und beim ersten Mal, wenn Sie\n"
                  "eine Vorlage auswählen möchten.\n");
    }
    TImgButton::ShowHelpContext = alteHilfe;
}

} // namespace
} // namespace opv

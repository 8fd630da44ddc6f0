/*
 * Tests the larger text frame, which offers the special directions, two alignment models on
 * separate tabs, line separators and circle settings. Each test fills a TTextInfo, hands it over
 * with SetInfos, works the controls and then compares the structure, the controls and the log of
 * raised events. Which directions can be chosen depends on three inputs: the set given to
 * SetInfos, the text given to TextChanged and the shape's set given to FormChanged. The helpers
 * TypeInto and Choose stand in for a user's typing and picking.
 */
#include "props/Frame_TextInfos.h"

#include "SonderzeichenAnswers.h"

#include "controls/MyComboBox.h"
#include "controls/MyHintWindow.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Passed to SetInfos, this set names the directions to offer, and those missing from it are
// hidden. FormChanged takes the same type in the opposite sense, as the directions to disable.
const TTextRichtungen AllSpecial {trKreisfoermig, trGeschwungen, trFormFuellung, trDeformiert};

// A frame on its own window, counting what it raises.
struct InfosFrame
{
    InfosFrame()
    {
        Frame.OnChange = [this](QObject *) {
            Events += QStringLiteral("Change;");
        };
        Frame.OnChangeInput = [this](QObject *) {
            Events += QStringLiteral("Input;");
        };
        Frame.OnTextAusrChanged = [this](QObject *) {
            Events += QStringLiteral("Ausr;");
        };
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }

    template<class W> W *Find(const char *Name)
    {
        W *Widget = Frame.findChild<W *>(QString::fromLatin1(Name));
        EXPECT_NE(Widget, nullptr) << Name;
        return Widget;
    }

    // Must outlive Frame, which works on this object after SetInfos, so it is declared first.
    TTextInfo Info;
    TFraTextInfos Frame;
    QString Events;
};

// Selecting everything first makes the typed text replace the old value, and Return completes the
// edit, so the value is stored when this returns.
void TypeInto(TCustomInput &Input, const QString &Text)
{
    Input.Edit()->setFocus(Qt::TabFocusReason);
    Input.Edit()->selectAll();
    QTest::keyClicks(Input.Edit(), Text);
    QTest::keyClick(Input.Edit(), Qt::Key_Return);
}

void Choose(TDataComboBox &Box, int Index)
{
    Box.setCurrentIndex(Index);
    // setCurrentIndex alone does not emit activated, the signal Qt reserves for a choice by the
    // user, so it is sent by hand.
    emit Box.activated(Index);
}

struct AngleCase
{
    float Stored;
    double Shown;
};

class TextAngleShown : public ::testing::TestWithParam<AngleCase>
{
};

} // namespace

TEST_P(TextAngleShown, StaysWithinTheInputsRange)
{
    InfosFrame F;
    F.Info.FTextRichtung = trGedreht;
    F.Info.FAngle = GetParam().Stored;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    EXPECT_DOUBLE_EQ(F.Find<TFloatInput>("FIGedreht")->Value(), GetParam().Shown);
}

// The input holds -90 to 90. 300 is shown as 300 - 360 = -60; 200 would be -160 and is held at
// -90; 120 is held at 90.
INSTANTIATE_TEST_SUITE_P(Angles,
                         TextAngleShown,
                         ::testing::Values(AngleCase {300, -60},
                                           AngleCase {200, -90},
                                           AngleCase {45, 45},
                                           AngleCase {120, 90},
                                           AngleCase {0, 0}));

TEST(FraTextInfos, NegativeAngleIsStoredAsFullTurnLess)
{
    InfosFrame F;
    F.Info.FTextRichtung = trGedreht;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Angle = F.Find<TFloatInput>("FIGedreht");
    // Fatal, because a disabled input would take no keys and the checks after it would only
    // mislead.
    ASSERT_TRUE(Angle->isEnabled());
    TypeInto(*Angle, QStringLiteral("-30"));
    EXPECT_FLOAT_EQ(F.Info.FAngle, 330);
    EXPECT_TRUE(F.Events.contains(QStringLiteral("Input;")));
    // Typing raises Input events along the way, how many is left open, but the completed edit must
    // come last as a Change.
    EXPECT_TRUE(F.Events.endsWith(QStringLiteral("Change;")));
}

TEST(FraTextInfos, AngleInputOnlyForTurnedText)
{
    InfosFrame F;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    EXPECT_FALSE(F.Find<QWidget>("PnGedreht")->isEnabled());
    F.Find<QRadioButton>("RBRichtGedreht")->click();
    EXPECT_TRUE(F.Find<QWidget>("PnGedreht")->isEnabled());
    EXPECT_EQ(F.Info.FTextRichtung, trGedreht);
    EXPECT_EQ(F.Events, QStringLiteral("Change;"));
}

TEST(FraTextInfos, FormFillingSwitchesToTheNewerAlignmentAndHidesTheOlder)
{
    InfosFrame F;
    F.Info.FNeueAusricht = false;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Tabs = F.Find<QTabWidget>("PCAusrichtung");
    // Tab 1 holds the older alignment model and tab 0 the newer; FNeueAusricht decides which one
    // is open after loading.
    EXPECT_EQ(Tabs->currentIndex(), 1);
    // Form filling works only with the newer model, so this one click has to set the direction,
    // switch FNeueAusricht on, change the tab and hide the old one.
    F.Find<QRadioButton>("RBRichtFormFuellung")->click();
    EXPECT_EQ(F.Info.FTextRichtung, trFormFuellung);
    EXPECT_TRUE(F.Info.FNeueAusricht);
    EXPECT_EQ(Tabs->currentIndex(), 0);
    EXPECT_FALSE(Tabs->isTabVisible(1));
    EXPECT_EQ(F.Find<QStackedWidget>("PCRichtung")->currentWidget()->objectName(),
              QStringLiteral("TSZeilentrenner"));
    EXPECT_FALSE(F.Find<TDataComboBox>("CBNVertAusrichtung")->isEnabled());
    EXPECT_EQ(F.Events, QStringLiteral("Change;")); // the tab switch is part of the one change
    // Leaving form filling brings the older tab back, so hiding it is not permanent.
    F.Find<QRadioButton>("RBRichtNormal")->click();
    EXPECT_TRUE(Tabs->isTabVisible(1));
}

TEST(FraTextInfos, BothVerticalListsShowTheSameValue)
{
    InfosFrame F;
    F.Info.FAlignmentV = StringAlignmentFar;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Neu = F.Find<TDataComboBox>("CBNVertAusrichtung");
    auto *Alt = F.Find<TDataComboBox>("CBAVertAusrichtung");
    EXPECT_EQ(Alt->currentText(), QStringLiteral("Unten"));
    // Both lists edit the single field FAlignmentV, in the order Oben, Mitte, Unten. A choice in
    // one must move the other along without raising events for it, which is why the log ends with
    // just two pairs.
    Choose(*Neu, 0);
    EXPECT_EQ(Neu->currentText(), QStringLiteral("Oben"));
    EXPECT_EQ(Alt->currentText(), QStringLiteral("Oben"));
    EXPECT_EQ(F.Info.FAlignmentV, StringAlignmentNear);
    Choose(*Alt, 1);
    EXPECT_EQ(Neu->currentText(), QStringLiteral("Mitte"));
    EXPECT_EQ(F.Info.FAlignmentV, StringAlignmentCenter);
    EXPECT_EQ(F.Events, QStringLiteral("Ausr;Change;Ausr;Change;"));
}

TEST(FraTextInfos, HorizontalListsSetTheirOwnModel)
{
    InfosFrame F;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    // Unlike the vertical lists, the horizontal ones write separate fields: the newer sets
    // FJustification, the older FAlignmentH. Choosing in the older one must leave btjustHard in
    // place.
    Choose(*F.Find<TDataComboBox>("CBNHorzAusrichtung"), 4);
    EXPECT_EQ(F.Info.FJustification, btjustHard);
    Choose(*F.Find<TDataComboBox>("CBAHorzAusrichtung"), 2);
    EXPECT_EQ(F.Info.FAlignmentH, StringAlignmentFar);
    EXPECT_EQ(F.Info.FJustification, btjustHard);
}

TEST(FraTextInfos, TypedBlankShowsTheMarkAndStoresABlank)
{
    InfosFrame F;
    F.Info.FTextRichtung = trFormFuellung;
    F.Info.FLFExChars = QStringLiteral(" \u00B7 ");
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Edit = F.Find<QLineEdit>("EdtLFChars");
    // A blank would be invisible in the edit, so each is shown as the mark U+02FD while the stored
    // text keeps real blanks. The dot between them is shown as it is.
    EXPECT_EQ(Edit->text(), QStringLiteral("\u02FD\u00B7\u02FD"));
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("a b"));
    EXPECT_EQ(Edit->text(), QStringLiteral("a\u02FDb"));
    // Stored while typing, with no Return needed, and with the mark turned back into a blank.
    EXPECT_EQ(F.Info.FLFExChars, QStringLiteral("a b"));
}

TEST(FraTextInfos, MultiLineTextDisablesVerticalAndCurvedText)
{
    InfosFrame F;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Senkrecht = F.Find<QRadioButton>("RBRichtSenkrecht");
    auto *Geschwungen = F.Find<QRadioButton>("RBRichtGeschwungen");
    F.Frame.TextChanged(QStringLiteral("eine Zeile"));
    EXPECT_TRUE(Senkrecht->isEnabled());
    // The line break, not the length, is what counts. Turned text is still allowed with several
    // lines.
    F.Frame.TextChanged(QStringLiteral("zwei\r\nZeilen"));
    EXPECT_FALSE(Senkrecht->isEnabled());
    EXPECT_FALSE(Geschwungen->isEnabled());
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtGedreht")->isEnabled());
}

TEST(FraTextInfos, HoveringADisabledDirectionShowsTheLightRedHint)
{
    InfosFrame F;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    F.Frame.TextChanged(QStringLiteral("zwei\r\nZeilen"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F.Frame));
    auto *Senkrecht = F.Find<QRadioButton>("RBRichtSenkrecht");
    auto *Normal = F.Find<QRadioButton>("RBRichtNormal");
    QWidget *Asked = nullptr;
    // The handler gets the frame's own text by reference and may alter it. Adding one "!" to a
    // text that already ends in "!" explains the two in the expected hint.
    F.Frame.OnGetDisabledText = [&Asked](QObject *, QWidget *Control, QString &Text) {
        Asked = Control;
        Text += QStringLiteral("!");
    };
    QTest::mouseMove(Senkrecht, Senkrecht->rect().center());
    EXPECT_EQ(Asked, Senkrecht);
    EXPECT_EQ(MyHintWindow().HintControl(), Senkrecht);
    EXPECT_EQ(MyHintWindow().HintText(),
              QStringLiteral("Option ist nur bei\neinzeiligem Text verfügbar!!"));
    // Shown, the hint is light red: red FF, green and blue A6.
    const auto WasForeground = TMyHintWindow::IsForegroundTask;
    TMyHintWindow::IsForegroundTask = [] {
        return true;
    };
    // Calls the timer's action directly, so the test need not wait out the hint delay.
    MyHintWindow().TimerExpired();
    TMyHintWindow::IsForegroundTask = WasForeground;
    ASSERT_TRUE(MyHintWindow().isVisible());
    const QImage Shown = MyHintWindow().grab().toImage();
    EXPECT_EQ(QColor(Shown.pixel(Shown.width() - 4, Shown.height() / 2)), QColor(0xFF, 0xA6, 0xA6));
    QTest::mouseMove(Normal, Normal->rect().center());
    EXPECT_EQ(MyHintWindow().HintControl(), nullptr);
    EXPECT_FALSE(MyHintWindow().isVisible());
}

TEST(FraTextInfos, CircleAndCurveOnlyWhereAllowed)
{
    InfosFrame F;
    // An empty set offers none of the special directions. isHidden() is used because it reports
    // the explicit hiding of the button itself, whether or not its parents are shown.
    F.Frame.SetInfos(&F.Info, TTextRichtungen {});
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtKreisfoermig")->isHidden());
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtGeschwungen")->isHidden());
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtFormFuellung")->isHidden());
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtDeformieren")->isHidden());
    F.Frame.SetInfos(&F.Info, AllSpecial);
    EXPECT_FALSE(F.Find<QRadioButton>("RBRichtKreisfoermig")->isHidden());
    // A shape that rules out circular text only disables the button; it stays in place, unlike a
    // direction that was never offered.
    F.Frame.FormChanged(TTextRichtungen {trKreisfoermig});
    EXPECT_FALSE(F.Find<QRadioButton>("RBRichtKreisfoermig")->isEnabled());
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtFormFuellung")->isEnabled());
}

TEST(FraTextInfos, RepeatedTextOffersTheSeparatorsInTheNewerModel)
{
    InfosFrame F;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Pages = F.Find<QStackedWidget>("PCRichtung");
    EXPECT_EQ(Pages->currentWidget()->objectName(), QStringLiteral("TSLeer"));
    F.Find<QCheckBox>("CBTextFill")->click();
    EXPECT_TRUE(F.Info.FTextFill);
    // Repeating the text brings up the separators even for normal direction.
    EXPECT_EQ(Pages->currentWidget()->objectName(), QStringLiteral("TSZeilentrenner"));
    F.Find<QRadioButton>("RBRichtSenkrecht")->click();
    // The page depends on the direction as well: FTextFill is still set, but vertical text shows
    // the empty page and circular text its own.
    EXPECT_EQ(Pages->currentWidget()->objectName(), QStringLiteral("TSLeer"));
    F.Find<QRadioButton>("RBRichtKreisfoermig")->click();
    EXPECT_EQ(Pages->currentWidget()->objectName(), QStringLiteral("TSKreis"));
}

TEST(FraTextInfos, LoadingRaisesNothing)
{
    InfosFrame F;
    for (TTextRichtung Richtung :
         {trNormal, trGedreht, trKreisfoermig, trGeschwungen, trFormFuellung, trDeformiert}) {
        F.Info.FTextRichtung = Richtung;
        // The three flags flip on every round, so each load really changes the controls. An event
        // caused by setting them in code would then appear in the log.
        F.Info.FNeueAusricht = !F.Info.FNeueAusricht;
        F.Info.FWordBreak = !F.Info.FWordBreak;
        F.Info.FTextFill = !F.Info.FTextFill;
        F.Frame.SetInfos(&F.Info, AllSpecial);
    }
    EXPECT_EQ(F.Events, QString());
    EXPECT_LE(F.Frame.width(), 400);
}

TEST(FraTextInfos, ChosenSeparatorCharacterReplacesTheSelection)
{
    InfosFrame F;
    F.Info.FTextRichtung = trFormFuellung;
    F.Info.FLFExChars = QStringLiteral("ab");
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Edit = F.Find<QLineEdit>("EdtLFChars");
    // Selects one character from position 1, the "b", which the chosen character has to replace.
    Edit->setSelection(1, 1);
    // Set up before the click below, because that click opens the dialog and returns only after it
    // has been answered.
    test::WhenShown([](TDlgSonderzeichen &Dlg) {
        // Without symbols and without a font change.
        EXPECT_FALSE(Dlg.CBFontname->isEnabled());
        EXPECT_FALSE(Dlg.GBFontClasses->isEnabled());
        test::ChooseChar(Dlg, ' ');
        Dlg.BtnInsert->click();
    });
    F.Find<QPushButton>("BtnSonderzeichen")->click();
    // The blank chosen in the dialog goes the same way as a typed one: a mark in the edit, a real
    // blank in the structure.
    EXPECT_EQ(Edit->text(), QStringLiteral("a\u02FD"));
    EXPECT_EQ(F.Info.FLFExChars, QStringLiteral("a "));
}

TEST(FraTextInfos, LineHeightIsAFractionAndTheFullCircleHasItsAngles)
{
    InfosFrame F;
    F.Info.FZeilenhoehe = 1.25f;
    F.Info.FTextRichtung = trKreisfoermig;
    F.Info.FKreisTextArt = ktaHalbOben;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Hoehe = F.Find<TFloatInput>("FIZeilenhoehe");
    // The structure holds a factor and the input a percentage: 1.25 is shown as 125, and a typed
    // 150 is stored as 1.5.
    EXPECT_DOUBLE_EQ(Hoehe->Value(), 125);
    TypeInto(*Hoehe, QStringLiteral("150"));
    EXPECT_FLOAT_EQ(F.Info.FZeilenhoehe, 1.5f);
    // The panel applies to the full circle only, so it is disabled while the half circle
    // ktaHalbOben is loaded.
    EXPECT_FALSE(F.Find<QWidget>("PnVollkreis")->isEnabled());
    F.Find<QRadioButton>("RBVollkreis")->click();
    EXPECT_EQ(F.Info.FKreisTextArt, ktaVollkreis);
    EXPECT_TRUE(F.Find<QWidget>("PnVollkreis")->isEnabled());
    F.Find<QRadioButton>("RBGegenUhrzeigersinn")->click();
    EXPECT_TRUE(F.Info.FUmgekehrt);
}

TEST(FraTextInfos, CurvedTextNeedsBothASingleLineAndAShapeThatAllowsIt)
{
    InfosFrame F;
    F.Frame.SetInfos(&F.Info, AllSpecial);
    auto *Geschwungen = F.Find<QRadioButton>("RBRichtGeschwungen");
    F.Frame.TextChanged(QStringLiteral("zwei\r\nZeilen"));
    // Lifts the shape's objection while the text still has two lines, so the button must stay
    // disabled.
    F.Frame.FormChanged(TTextRichtungen {});
    EXPECT_FALSE(Geschwungen->isEnabled());
    F.Frame.FormChanged(TTextRichtungen {trGeschwungen});
    // Now the text is fine but the shape rules curves out. The two reasons have to be remembered
    // separately, or this call would enable the button.
    F.Frame.TextChanged(QStringLiteral("eine Zeile"));
    EXPECT_FALSE(Geschwungen->isEnabled());
    F.Frame.FormChanged(TTextRichtungen {});
    // Enabled only once neither reason is left, whichever was removed last.
    EXPECT_TRUE(Geschwungen->isEnabled());
}

/*
 * Tests the text formatting frame by binding it to a TTextInfo, working its controls and reading
 * the result from the structure, the controls and a log of events. Each test builds its own
 * FormatFrame, whose handlers append a word per event, so that the order of events can be checked
 * as well as their number. A parameterised test covers loading a direction; the others cover
 * alignment, line breaks, the angle and the hint for disabled choices.
 */
#include "props/Frame_TextFormatierung.h"

#include "controls/MyComboBox.h"
#include "controls/MyHintWindow.h"
#include "controls/NumInput.h"

#include <QApplication>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

struct FormatFrame
{
    FormatFrame()
    {
        Frame.OnChangeFormat = [this](QObject *) {
            Events += QStringLiteral("Format;");
        };
        Frame.OnChangeInput = [this](QObject *) {
            Events += QStringLiteral("Input;");
        };
        Frame.OnTextAusrChanged = [this](QObject *) {
            Events += QStringLiteral("Ausr;");
        };
        Frame.show();
        // The keyboard test needs the focus, which requires the frame to be the active window.
        QApplication::setActiveWindow(&Frame);
    }

    template<class W> W *Find(const char *Name)
    {
        W *Widget = Frame.findChild<W *>(QString::fromLatin1(Name));
        EXPECT_NE(Widget, nullptr) << Name;
        return Widget;
    }

    // Returns a list rather than one name, so that no checked button and several checked buttons
    // both show up in a comparison.
    QStringList Checked()
    {
        QStringList Names;
        for (QRadioButton *Button : Find<QWidget>("GBTextRichtung")->findChildren<QRadioButton *>())
            if (Button->isChecked())
                Names << Button->objectName();
        return Names;
    }

    // Stands before Frame so that it is destroyed after the frame bound to it.
    TTextInfo Info;
    TFraTextFormatierung Frame;
    QString Events;
};

struct DirectionCase
{
    TTextRichtung Richtung;
    const char *Checked; // empty: none
    const char *Page;
};

class TextFormatierungDirection : public ::testing::TestWithParam<DirectionCase>
{
};

} // namespace

TEST_P(TextFormatierungDirection, LoadsTheSevenDirectionsOnly)
{
    FormatFrame F;
    F.Info.FTextRichtung = GetParam().Richtung;
    F.Frame.SetInfos(&F.Info);
    const QString Expected = QString::fromLatin1(GetParam().Checked);
    // An empty name means that no radio button may be checked; trFormFuellung and trDeformiert
    // have none in this frame.
    EXPECT_EQ(F.Checked(), Expected.isEmpty() ? QStringList() : QStringList {Expected});
    EXPECT_EQ(F.Find<QStackedWidget>("PCRichtung")->currentWidget()->objectName(),
              QString::fromLatin1(GetParam().Page));
    // The circle button stays hidden even in the case that loads trKreisfoermig and finds it
    // checked.
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtKreisfoermig")->isHidden());
    EXPECT_EQ(F.Events, QString()); // loading raises nothing
}

INSTANTIATE_TEST_SUITE_P(
    Directions,
    TextFormatierungDirection,
    ::testing::Values(DirectionCase {trNormal, "RBRichtNormal", "TSLeer"},
                      DirectionCase {trGeschwungen, "RBRichtGeschwungen", "TSGeschwungen"},
                      DirectionCase {trKreisfoermig, "RBRichtKreisfoermig", "TSKreis"},
                      DirectionCase {trFormFuellung, "", "TSLeer"},
                      DirectionCase {trDeformiert, "", "TSLeer"}));

TEST(FraTextFormatierung, AlignmentAnnouncesItselfBeforeTheFormatChange)
{
    FormatFrame F;
    F.Frame.SetInfos(&F.Info);
    auto *Vert = F.Find<TDataComboBox>("CBVertAusrichtung");
    Vert->setCurrentIndex(2);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // sends the signal itself.
    emit Vert->activated(2);
    EXPECT_EQ(F.Info.FAlignmentV, StringAlignmentFar);
    // A listener for the alignment is told before the general format change, and exactly once.
    EXPECT_EQ(F.Events, QStringLiteral("Ausr;Format;"));
    F.Find<QRadioButton>("RBRichtGeschwungen")->click();
    EXPECT_EQ(F.Info.FTextRichtung, trGeschwungen);
    EXPECT_FALSE(Vert->isEnabled());
}

TEST(FraTextFormatierung, LineBreakDisablesVerticalAndCurvedText)
{
    FormatFrame F;
    F.Frame.SetInfos(&F.Info);
    F.Frame.UpdateTextRichtungen(QStringLiteral("a\r\nb"));
    EXPECT_FALSE(F.Find<QRadioButton>("RBRichtSenkrecht")->isEnabled());
    EXPECT_FALSE(F.Find<QRadioButton>("RBRichtGeschwungen")->isEnabled());
    F.Frame.UpdateTextRichtungen(QStringLiteral("ab"));
    EXPECT_TRUE(F.Find<QRadioButton>("RBRichtSenkrecht")->isEnabled());
}

TEST(FraTextFormatierung, NegativeAngleIsStoredAsFullTurnLess)
{
    FormatFrame F;
    F.Info.FTextRichtung = trGedreht;
    F.Info.FAngle = 300;
    F.Frame.SetInfos(&F.Info);
    auto *Angle = F.Find<TFloatInput>("FIGedreht");
    // Angles are stored from 0 to 360 but shown with a sign: 300 - 360 = -60.
    EXPECT_DOUBLE_EQ(Angle->Value(), -60);
    Angle->Edit()->setFocus(Qt::TabFocusReason);
    Angle->Edit()->selectAll();
    QTest::keyClicks(Angle->Edit(), QStringLiteral("-30"));
    QTest::keyClick(Angle->Edit(), Qt::Key_Return);
    // The way back adds the full turn: -30 + 360 = 330.
    EXPECT_FLOAT_EQ(F.Info.FAngle, 330);
    EXPECT_TRUE(F.Events.endsWith(QStringLiteral("Format;")));
    EXPECT_LE(F.Frame.width(), 400);
}

TEST(FraTextFormatierung, HoveringADisabledDirectionAsksForTheHint)
{
    FormatFrame F;
    F.Frame.SetInfos(&F.Info);
    F.Frame.UpdateTextRichtungen(QStringLiteral("a\r\nb"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F.Frame));
    auto *Geschwungen = F.Find<QRadioButton>("RBRichtGeschwungen");
    // Qt does not pass mouse events to the handlers of a disabled widget, so this checks that the
    // frame notices the pointer over it all the same.
    QTest::mouseMove(Geschwungen, Geschwungen->rect().center());
    EXPECT_EQ(MyHintWindow().HintControl(), Geschwungen);
    EXPECT_EQ(MyHintWindow().HintText(),
              QStringLiteral("Option ist nur bei\neinzeiligem Text verfügbar!"));
    auto *Normal = F.Find<QRadioButton>("RBRichtNormal");
    QTest::mouseMove(Normal, Normal->rect().center());
    // Moving on to an enabled direction must withdraw the hint request.
    EXPECT_EQ(MyHintWindow().HintControl(), nullptr);
}

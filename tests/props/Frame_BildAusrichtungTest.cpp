/*
 * Checks that the picture alignment frame shows a TFeldBild's two alignments and its CBAlignPic
 * flag without notifying, and writes each click straight back to the field. Every test binds or
 * builds a frame of its own, then reads the buttons through findChild or the frame's members and
 * compares them with the field's getters. Stored alignments outside the known three and the object
 * names of the controls are covered as well.
 */
#include "props/Frame_BildAusrichtung.h"

#include "FrameTestSupport.h"

#include "controls/OrvPanel.h"
#include "fields/FeldBild.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(FraBildAusrichtung, LoadsSilentlyAndEachButtonWritesItsAlignment)
{
    TFeldBild feld(nullptr, nullptr, 0, 0);
    feld.SetHAlign(raFar);
    feld.SetVAlign(raNear);
    feld.SetAlignPic(false);
    TFraBildAusrichtung frame;
    test::TFrameEventCount changes;
    // The handler is in place before SetInfos, so a notification raised by loading would make the
    // count differ from 0 below.
    frame.OnChanged = changes.Handler();
    frame.SetInfos(&feld);
    auto rb = [&frame](const char *Name) {
        return frame.findChild<QRadioButton *>(QLatin1String(Name));
    };
    EXPECT_TRUE(rb("RBHRechts")->isChecked());
    EXPECT_TRUE(rb("RBVOben")->isChecked());
    auto *alignPic = frame.findChild<QCheckBox *>(QStringLiteral("CBAlignPic"));
    EXPECT_FALSE(alignPic->isChecked());
    EXPECT_EQ(changes.Count, 0);

    // Within each direction the first click leaves the button loaded as checked (RBHRechts,
    // RBVOben) and the last returns to it, so every click really changes the choice and must
    // notify exactly once.
    const struct
    {
        const char *Button;
        bool Horizontal;
        TRectAlign Align;
    } faelle[] = {{"RBHLinks", true, raNear},        {"RBHZentriert", true, raCenter},
                  {"RBHRechts", true, raFar},        {"RBVUnten", false, raFar},
                  {"RBVZentriert", false, raCenter}, {"RBVOben", false, raNear}};
    int erwartet = 0;
    for (const auto &fall : faelle) {
        rb(fall.Button)->click();
        EXPECT_EQ(fall.Horizontal ? feld.HAlign() : feld.VAlign(), fall.Align) << fall.Button;
        EXPECT_EQ(changes.Count, ++erwartet);
    }
    alignPic->click();
    EXPECT_TRUE(feld.AlignPic());
    EXPECT_EQ(changes.Count, ++erwartet);
}

// A damaged alignment shows as the one the picture is painted with, the nearest of the three;
// merely showing it changes nothing the field writes back.
TEST(FraBildAusrichtung, AnAlignmentOutsideTheThreeShowsTheNearest)
{
    TFeldBild feld(nullptr, nullptr, 0, 0);
    feld.SetHAlign(TRectAlign(7));
    feld.SetVAlign(TRectAlign(-2));
    TFraBildAusrichtung frame;
    frame.SetInfos(&feld);
    EXPECT_TRUE(frame.RBHRechts->isChecked());
    EXPECT_TRUE(frame.RBVOben->isChecked());
    EXPECT_EQ(feld.HAlign(), raFar);
    EXPECT_EQ(feld.VAlign(), raNear);
}

TEST(FraBildAusrichtung, EveryControlCarriesItsName)
{
    TFraBildAusrichtung frame;
    EXPECT_EQ(frame.objectName(), QStringLiteral("FraBildAusrichtung"));
    const std::pair<const char *, QObject *> controls[] = {
        {"GBHorizontal", frame.GBHorizontal}, {"RBHLinks", frame.RBHLinks},
        {"RBHZentriert", frame.RBHZentriert}, {"RBHRechts", frame.RBHRechts},
        {"GBVertikal", frame.GBVertikal},     {"RBVOben", frame.RBVOben},
        {"RBVZentriert", frame.RBVZentriert}, {"RBVUnten", frame.RBVUnten},
        {"CBAlignPic", frame.CBAlignPic},
    };
    for (const auto &[name, control] : controls) {
        // The null check has to stop the test first: findChild returns null for an unknown name,
        // so a null member would otherwise compare equal to it.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
}

} // namespace
} // namespace opv

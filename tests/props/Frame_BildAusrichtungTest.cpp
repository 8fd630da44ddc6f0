#include "props/Frame_BildAusrichtung.h"

#include "FrameTestSupport.h"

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

    const struct
    {
        const char *Button;
        bool Horizontal;
        TRectAlign Align;
    } faelle[] = {{"RBHLinks", true, raNear},     {"RBHZentriert", true, raCenter},
                  {"RBHRechts", true, raFar},     {"RBVUnten", false, raFar},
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

TEST(FraBildAusrichtung, AnAlignmentOutsideTheThreeShowsTheCentre)
{
    TFeldBild feld(nullptr, nullptr, 0, 0);
    feld.SetHAlign(TRectAlign(7));
    TFraBildAusrichtung frame;
    frame.SetInfos(&feld);
    EXPECT_TRUE(frame.RBHZentriert->isChecked());
    EXPECT_EQ(int(feld.HAlign()), 7);
}

} // namespace
} // namespace opv

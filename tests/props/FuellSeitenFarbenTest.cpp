// The threads page of the fill editor.
#include "FuellSeitenSupport.h"

#include "FrameTestSupport.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"

#include "controls/ColorStuff.h"
#include "controls/MyTabCtrls.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace opv;
using namespace opv::test;

namespace {

struct FaedenTest : FuellSeitenFixture
{
};

TEST_F(FaedenTest, TheColourListKeepsOneColour)
{
    TPatternThreads faeden;
    ASSERT_EQ(faeden.FarbenAnzahl(), 1);
    Open(faeden);
    auto *loeschen = Child<TImgSpeedBtn>("BtnThreadsColorDelete");
    // The single colour cannot be deleted; the button becomes available with the second one and is
    // blocked again when that is gone.
    EXPECT_FALSE(loeschen->isEnabled());
    {
        // The colour is asked without opacity and stored opaque.
        const TFrameColorAnswer antwort(0xFF3366CCu);
        // The answer has to exist when the click asks for a colour, and the block ends it straight
        // afterwards.
        Child<TImgSpeedBtn>("BtnThreadsColorAppend")->Click();
    }
    EXPECT_TRUE(loeschen->isEnabled());
    // The appended colour is selected, so the delete below removes it and not the first one.
    EXPECT_EQ(Child<TDrawGrid>("DGThreadsColors")->Col(), 1);
    {
        const auto &stored = Stored<TPatternThreads>();
        ASSERT_EQ(stored.FarbenAnzahl(), 2);
        // Forcing the alpha bits on compares red, green and blue alone; the next check looks at
        // the alpha by itself.
        EXPECT_EQ(stored.GetFarbe(1) | 0xFF000000u, 0xFF3366CCu);
        EXPECT_EQ(stored.GetFarbe(1) >> 24, 0xFFu);
    }
    loeschen->Click();
    EXPECT_FALSE(loeschen->isEnabled());
    EXPECT_EQ(Stored<TPatternThreads>().FarbenAnzahl(), 1);
}

TEST_F(FaedenTest, SpreadingNeedsThickDeviatingStraightThreads)
{
    TPatternThreads faeden;
    // Spreading needs straight threads, a thickness above 1 and a deviation other than 0. Here
    // only the thickness is missing: 3 enables the box, and deviation 0 disables it again.
    faeden.FBezier = false;
    faeden.FDicke = 1;
    faeden.FAbweichung = 10;
    Open(faeden);
    auto *spreizung = Child<QCheckBox>("CBThreadsZufall");
    EXPECT_FALSE(spreizung->isEnabled());
    Type("IIThreadsDicke", QStringLiteral("3"));
    EXPECT_TRUE(spreizung->isEnabled());
    Type("IIThreadsAbweichung", QStringLiteral("0"));
    EXPECT_FALSE(spreizung->isEnabled());
    Type("IIThreadsAnzahl", QStringLiteral("500"));
    // Only the panel of the chosen thread form is enabled, so the straight one goes off as the
    // bent one comes on.
    Child<QRadioButton>("RBThreadsGebogen")->click();
    EXPECT_FALSE(Child<TOrvPanel>("PnThreadsGerade")->Enabled());
    EXPECT_TRUE(Child<TOrvPanel>("PnThreadsGebogen")->Enabled());
    const auto &stored = Stored<TPatternThreads>();
    EXPECT_EQ(stored.FDicke, 3);
    EXPECT_EQ(stored.FAbweichung, 0);
    EXPECT_EQ(stored.FAnzahl, 500);
    EXPECT_TRUE(stored.FBezier);
}

struct KonfettiTest : FuellSeitenFixture
{
};

TEST_F(KonfettiTest, TheColourModeEnablesItsPanel)
{
    // The three flags say which colour panel is expected to be enabled after the click on Radio.
    struct Fall
    {
        const char *Radio;
        TPatternKonfettiFarben Modus;
        bool Einfarbig, Mehrfarbig, Zufaellig;
    };
    const Fall faelle[] = {
        {"RBKonfEinfarbig", pkfEinfarbig, true, false, false},
        {"RBKonfMehrfarbig", pkfAuswahl, false, true, false},
        {"RBKonfZufaellig", pkfZufaellig, false, false, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Radio);
        // Each case starts from another mode, so the click is a change.
        TPatternKonfetti konfetti;
        konfetti.FFarben = f.Modus == pkfEinfarbig ? pkfAuswahl : pkfEinfarbig;
        Open(konfetti);
        Child<QRadioButton>(f.Radio)->click();
        EXPECT_EQ(Child<TOrvPanel>("PnKonfEinfarbig")->Enabled(), f.Einfarbig);
        EXPECT_EQ(Child<TOrvPanel>("PnKonfMehrfarbig")->Enabled(), f.Mehrfarbig);
        EXPECT_EQ(Child<TOrvPanel>("PnKonfZufaellig")->Enabled(), f.Zufaellig);
        // With a single colour there is nothing to deal out anew, so this button is off in that
        // mode only.
        EXPECT_EQ(Child<TImgSpeedBtn>("BtnKonfFarben")->isEnabled(), !f.Einfarbig);
        // Deleting is offered only on the multi-colour panel.
        EXPECT_EQ(Child<TImgSpeedBtn>("BtnKonfFarbeDelete")->isEnabled(), f.Mehrfarbig);
        const auto &stored = Stored<TPatternKonfetti>();
        EXPECT_EQ(stored.FFarben, f.Modus);
        if (f.Modus == pkfEinfarbig) {
            // Changing the mode has to recolour the existing pieces too. ASSERT stops at the first
            // wrong piece instead of reporting each of them.
            for (int32_t i = 0; i < stored.BlaettchenMenge(); ++i)
                ASSERT_EQ(stored.Blatt(i).FColor, stored.FFarbeFest) << i;
        }
        // The next turn opens the dialog with a new pattern, so this one is unloaded before it
        // goes out of scope.
        dialog->Unload();
    }
}

TEST_F(KonfettiTest, TheSizesBoundEachOther)
{
    TPatternKonfetti konfetti;
    // Stored in tenths of a millimetre and shown in millimetres: 10 appears as 1.0 and 60 as 6.0.
    konfetti.SetMinGroesse(10);
    konfetti.SetMaxGroesse(60);
    Open(konfetti);
    EXPECT_DOUBLE_EQ(Shown("FIKonfMinGroesse"), 1.0);
    EXPECT_DOUBLE_EQ(Shown("FIKonfMaxGroesse"), 6.0);
    auto *groessen = Child<TImgSpeedBtn>("BtnKonfGroessen");
    EXPECT_TRUE(groessen->isEnabled());
    Type("FIKonfMinGroesse", QStringLiteral("3"));
    // The smallest size becomes the lower limit of the largest, so the range cannot be turned
    // round.
    EXPECT_DOUBLE_EQ(Child<TFloatInput>("FIKonfMaxGroesse")->Min(), 3.0);
    // Both equal: nothing left to vary.
    Type("FIKonfMaxGroesse", QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(Shown("FIKonfMaxGroesse"), 3.0);
    EXPECT_FALSE(groessen->isEnabled());
    const auto &stored = Stored<TPatternKonfetti>();
    // 3 mm is 30 tenths. The loop below shows that the existing pieces were resized as well, and
    // not just the limits stored.
    EXPECT_FLOAT_EQ(stored.MinGroesse(), 30);
    EXPECT_FLOAT_EQ(stored.MaxGroesse(), 30);
    for (int32_t i = 0; i < stored.BlaettchenMenge(); ++i)
        ASSERT_FLOAT_EQ(stored.Blatt(i).Size(), 30) << i;
}

TEST_F(KonfettiTest, ADroppedColourMovesToItsColumn)
{
    TPatternKonfetti konfetti;
    konfetti.FFarben = pkfAuswahl;
    const std::vector<ARGB> vorher = konfetti.FarbenListe();
    // The expected order below uses the indices 0 to 3, so the default list must have exactly four
    // colours.
    ASSERT_EQ(vorher.size(), 4u);
    Open(konfetti);
    auto *grid = Child<TDrawGrid>("DGKonfFarben");
    // A drag from column 2 over column 1 to column 0. The events go to the viewport, since the
    // cell rectangles are used as its coordinates.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 0).center());
    QTest::mouseMove(grid->viewport(), grid->CellRect(1, 0).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 0).center());
    EXPECT_EQ(grid->Col(), 0);
    // The selection follows the dragged colour, so the colour box shows the one that came from
    // column 2.
    EXPECT_EQ(Child<TOrvColorBox>("CBKonfMFFarbe")->GPColor(), vorher[2]);
    // The colour is taken out and put in again, not swapped: 0, 1, 2, 3 becomes 2, 0, 1, 3, where
    // a swap would give 2, 1, 0, 3.
    const std::vector<ARGB> erwartet {vorher[2], vorher[0], vorher[1], vorher[3]};
    const auto &stored = Stored<TPatternKonfetti>();
    EXPECT_EQ(stored.FarbenListe(), erwartet);
    // Recoloured from the new list.
    for (int32_t i = 0; i < stored.BlaettchenMenge(); ++i)
        ASSERT_NE(std::find(erwartet.begin(), erwartet.end(), stored.Blatt(i).FColor),
                  erwartet.end());
}

TEST_F(KonfettiTest, InsertingAppendingAndDeletingColours)
{
    TPatternKonfetti konfetti;
    konfetti.FFarben = pkfAuswahl;
    const std::vector<ARGB> vorher = konfetti.FarbenListe();
    Open(konfetti);
    auto *grid = Child<TDrawGrid>("DGKonfFarben");
    // Inserting puts the new colour at the selected column and moves the old one right, so column
    // 1 becomes column 2.
    grid->SetCol(1);
    {
        const TFrameColorAnswer antwort(0x80112233u);
        Child<TImgSpeedBtn>("BtnMULColorInsert")->Click();
    }
    EXPECT_EQ(grid->Col(), 1);
    {
        const TFrameColorAnswer antwort(0xFF445566u);
        Child<TImgSpeedBtn>("BtnMULColorAppend")->Click();
    }
    // The insertion made five colours, so the appended one is at index 5. It goes to the end
    // although column 1 was selected, and takes the selection with it.
    EXPECT_EQ(grid->Col(), 5);
    // The inserted colour keeps its alpha of 0x80; confetti colours may be translucent, unlike
    // those of the threads.
    std::vector<ARGB> erwartet {vorher[0], 0x80112233u, vorher[1],
                                vorher[2], vorher[3],   0xFF445566u};
    EXPECT_EQ(Stored<TPatternKonfetti>().FarbenListe(), erwartet);
    grid->SetCol(0);
    Child<TImgSpeedBtn>("BtnKonfFarbeDelete")->Click();
    erwartet.erase(erwartet.begin());
    EXPECT_EQ(Stored<TPatternKonfetti>().FarbenListe(), erwartet);
    // With column 0 deleted, the inserted colour moves into its place and the colour box shows it.
    EXPECT_EQ(Child<TOrvColorBox>("CBKonfMFFarbe")->GPColor(), 0x80112233u);
}

TEST_F(KonfettiTest, AnEmptyListTakesItsFirstColour)
{
    TPatternKonfetti konfetti;
    konfetti.FFarben = pkfAuswahl;
    // Empties the list, so there is no selected colour for the insertion to go before.
    konfetti.FarbenAnzahl(0);
    Open(konfetti);
    auto *loeschen = Child<TImgSpeedBtn>("BtnKonfFarbeDelete");
    EXPECT_FALSE(loeschen->isEnabled());
    {
        const TFrameColorAnswer antwort(0xFF102030u);
        Child<TImgSpeedBtn>("BtnMULColorInsert")->Click();
    }
    EXPECT_EQ(Child<TDrawGrid>("DGKonfFarben")->Col(), 0);
    // One colour is still too few for deleting, so this button cannot empty the list again.
    EXPECT_FALSE(loeschen->isEnabled());
    const auto &stored = Stored<TPatternKonfetti>();
    EXPECT_EQ(stored.FarbenListe(), std::vector<ARGB> {0xFF102030u});
    for (int32_t i = 0; i < stored.BlaettchenMenge(); ++i)
        ASSERT_EQ(stored.Blatt(i).FColor, 0xFF102030u) << i;
}

struct QuadrateTest : FuellSeitenFixture
{
};

TEST_F(QuadrateTest, ACentredGridHasNoDistanceFromItsEdge)
{
    // Index is the entry chosen in Box and also the stored alignment value; Frei says whether the
    // distance may then be edited.
    struct Fall
    {
        const char *Box, *Label, *Input;
        int Index;
        bool Frei;
    };
    const Fall faelle[] = {
        {"CBQuadHAusrichtung", "LbQuadHAbstand", "FIQuadHAbstand", 1, false},
        {"CBQuadHAusrichtung", "LbQuadHAbstand", "FIQuadHAbstand", 2, true},
        {"CBQuadVAusrichtung", "LbQuadVAbstand", "FIQuadVAbstand", 1, false},
        {"CBQuadVAusrichtung", "LbQuadVAbstand", "FIQuadVAbstand", 0, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Box << " " << f.Index);
        TPatternQuadrate quadrate;
        // The two directions start at different alignments, neither of them centred, so the cases
        // with index 1 are a real change to the centre.
        quadrate.FHAlign = raNear;
        quadrate.FVAlign = raFar;
        Open(quadrate);
        auto *box = Child<QComboBox>(f.Box);
        box->setCurrentIndex(f.Index);
        // Setting the index from code does not emit activated, which Qt sends only for a choice by
        // the user, so the signal is raised by hand.
        emit box->activated(f.Index);
        EXPECT_EQ(Child<QLabel>(f.Label)->isEnabled(), f.Frei);
        EXPECT_EQ(Child<TFloatInput>(f.Input)->isEnabled(), f.Frei);
        const auto &stored = Stored<TPatternQuadrate>();
        // The character at index 6 of the box's name tells the direction: "CBQuadH..." has an H
        // there, "CBQuadV..." a V.
        EXPECT_EQ(f.Box[6] == 'H' ? stored.FHAlign : stored.FVAlign, TRectAlign(f.Index));
        dialog->Unload();
    }
}

TEST_F(QuadrateTest, SizesInMillimetresStoredInTenths)
{
    TPatternQuadrate quadrate;
    // Lengths are tenths of a millimetre: 45 shows as 4.5, and 7,5 typed below comes back as 75.
    // The number of columns is a plain count and is not converted.
    quadrate.FGroesse = 45;
    quadrate.FHAbstand = 125;
    Open(quadrate);
    EXPECT_DOUBLE_EQ(Shown("FIQuadGroesse"), 4.5);
    EXPECT_DOUBLE_EQ(Shown("FIQuadHAbstand"), 12.5);
    Type("FIQuadGroesse", QStringLiteral("7,5"));
    Type("FIQuadZwischen", QStringLiteral("0"));
    Type("IIQuadSpalten", QStringLiteral("3"));
    const auto &stored = Stored<TPatternQuadrate>();
    EXPECT_FLOAT_EQ(stored.FGroesse, 75);
    EXPECT_FLOAT_EQ(stored.FZwischenraum, 0);
    EXPECT_EQ(stored.Spalten(), 3);
}

TEST_F(QuadrateTest, TheBlendPageStoresPerSquareOrOverTheField)
{
    TPatternQuadrate quadrate;
    ASSERT_EQ(quadrate.Farben(), pqfEinfarbig);
    Open(quadrate);
    auto *seiten = Child<TMyPageControl>("PCQuadFarben");
    EXPECT_EQ(seiten->currentIndex(), 0);
    // Changing the page is enough to store the colour mode. Page 3 stands for both blend modes,
    // and the check box below decides between them; while it is clear, the blend runs over the
    // whole field.
    seiten->setCurrentIndex(3);
    EXPECT_EQ(Stored<TPatternQuadrate>().Farben(), pqfVerlaufF);
    Click("CBQuadJeQuadrat");
    EXPECT_EQ(Stored<TPatternQuadrate>().Farben(), pqfVerlaufQ);
    auto *blend = Child<TColorBlend>("CBQuadFarbVerlauf");
    // The control takes red in the lowest byte, while the pattern stores ARGB. So 0x000000FF with
    // alpha 0x80 has to arrive as 0x80FF0000.
    blend->SetColor2(0x000000FF);
    blend->SetAlpha2(0x80);
    EXPECT_EQ(Stored<TPatternQuadrate>().Farbe2(), 0x80FF0000u);
    seiten->setCurrentIndex(1);
    EXPECT_EQ(Stored<TPatternQuadrate>().Farben(), pqfAuswahl);
}

TEST_F(QuadrateTest, TheLoaderShowsTheBlendMode)
{
    // Both blend modes open the same page, so only the check box shows which one was loaded.
    for (const TPatternQuadrateFarben modus : {pqfVerlaufQ, pqfVerlaufF}) {
        TPatternQuadrate quadrate;
        quadrate.SetFarben(modus);
        // Random turning is switched on so that the button for turning anew is expected to be
        // enabled.
        quadrate.SetDrehZufall(true);
        Open(quadrate);
        EXPECT_EQ(Child<TMyPageControl>("PCQuadFarben")->currentIndex(), 3);
        EXPECT_EQ(Child<QCheckBox>("CBQuadJeQuadrat")->isChecked(), modus == pqfVerlaufQ);
        EXPECT_TRUE(Child<TImgSpeedBtn>("BtnQuadDrehen")->isEnabled());
        // Loading stores nothing.
        EXPECT_EQ(Stored<TPatternQuadrate>().Farben(), modus);
        dialog->Unload();
    }
}

} // namespace

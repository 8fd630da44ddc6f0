// The colour run editor: the run it previews, the limits of 2 to 8 colours on its buttons, the
// colour dialog opened by adding and inserting, and the copy that only "Übernehmen" writes back.
#include "props/FarbenMusterDlg.h"

#include "FrameTestSupport.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QCheckBox>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace farbenmuster_test {
namespace {

// Exercises the colour run at three levels: the free functions that compute the run and its cell
// width, a dialog built directly and driven through its buttons, and the Execute path that works
// on the caller's variables. Ausfuehren serves the last level: it installs the static show hook,
// lets a callback change the dialog, clicks a named button and returns what Execute returned.
// Wherever a click opens a colour dialog, a TFrameColorAnswer has to exist before the click, and
// its scope ends right after it.
constexpr TColor Rot = 0x0000FF;
constexpr TColor Gelb = 0x00FFFF;
constexpr TColor Gruen = 0x00FF00;
// Red sits in the lowest byte and blue in the third, so 0xFF0000 is blue here, not red as in the
// RRGGBB notation.
constexpr TColor Blau = 0xFF0000;

struct LaufFall
{
    TColors Farben;
    bool Oszilliert;
    TColors Lauf;
};

TEST(FarbenLauf, OscillatingRunsSwingBackOverTheirInnerColours)
{
    // Swinging back appends the inner colours in reverse, so n colours give 2n - 2 entries: four
    // become six. Two colours have no inner ones and stay two, and an empty run stays empty.
    for (const LaufFall &fall :
         {LaufFall {{Rot, Gelb, Gruen}, true, {Rot, Gelb, Gruen, Gelb}},
          LaufFall {{Rot, Gelb, Gruen}, false, {Rot, Gelb, Gruen}},
          LaufFall {{Rot, Gelb}, true, {Rot, Gelb}},
          LaufFall {{Rot, Gelb, Gruen, Blau}, true, {Rot, Gelb, Gruen, Blau, Gruen, Gelb}},
          LaufFall {{}, true, {}}}) {
        SCOPED_TRACE(fall.Farben.size());
        EXPECT_EQ(FarbenLauf(fall.Farben, fall.Oszilliert), fall.Lauf);
    }
}

TEST(FarbenLauf, CellsNarrowFromFortyUntilTheRunFits)
{
    // The run has to fit twice: 14 colours in 392 pixels give 392 / 28 = 14, and 8 in 300 give 300
    // / 16 = 18 rounded down. Four would get 49 and are held at 40, a thousand would get 0 and are
    // held at 1, and an empty run gets the full 40.
    EXPECT_EQ(FarbenZellBreite(4, 392), 40);
    EXPECT_EQ(FarbenZellBreite(14, 392), 14);
    EXPECT_EQ(FarbenZellBreite(8, 300), 18);
    EXPECT_EQ(FarbenZellBreite(1000, 10), 1);
    EXPECT_EQ(FarbenZellBreite(0, 10), 40);
}

// Compares channel by channel and accepts a difference of up to 23 in each, so a drawn pixel need
// not match the colour exactly.
bool Nahe(QRgb Pixel, TColor Farbe)
{
    const int r = int(Farbe & 0xFF), g = int((Farbe >> 8) & 0xFF), b = int((Farbe >> 16) & 0xFF);
    return std::abs(qRed(Pixel) - r) < 24 && std::abs(qGreen(Pixel) - g) < 24
        && std::abs(qBlue(Pixel) - b) < 24;
}

TEST(FarbenMusterDlg, PreviewShowsRedYellowGreenYellowWhenOscillating)
{
    TDlgFarbenMuster dialog({Rot, Gelb, Gruen}, 30, true);
    const QImage bild = dialog.PBVorschau->grab().toImage();
    // Four colours as eight cells of 40 pixels, centred in the 392 pixels inside the margins.
    const int breite = dialog.PBVorschau->width() - 10;
    // With 392 usable pixels the cells start at 5 + (392 - 320) / 2 = 41.
    const int links = 5 + (breite - 8 * 40) / 2;
    const int y = bild.height() / 2;
    const TColors erwartet {Rot, Gelb, Gruen, Gelb, Rot, Gelb, Gruen, Gelb};
    for (int zelle = 0; zelle < 8; ++zelle) {
        SCOPED_TRACE(zelle);
        // The sample lies one pixel inside the left edge of its cell. Neighbouring cells differ in
        // colour, so a run that starts too far right fails here.
        EXPECT_TRUE(Nahe(bild.pixel(links + zelle * 40 + 1, y), erwartet[zelle]));
    }
    EXPECT_EQ(bild.pixel(links - 3, y), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(links + 8 * 40 + 3, y), qRgb(255, 255, 255));

    // Two colours preview once each way.
    TDlgFarbenMuster zwei({Rot, Gelb}, 30, true);
    const QImage bild2 = zwei.PBVorschau->grab().toImage();
    // Two colours twice make four cells, starting at 5 + (392 - 160) / 2 = 121. The width and the
    // row come from the first dialog, so both previews must have the same size.
    const int links2 = 5 + (breite - 4 * 40) / 2;
    EXPECT_TRUE(Nahe(bild2.pixel(links2 + 1, y), Rot));
    EXPECT_TRUE(Nahe(bild2.pixel(links2 + 41, y), Gelb));
    EXPECT_TRUE(Nahe(bild2.pixel(links2 + 81, y), Rot));
}

struct GrenzFall
{
    int Anzahl;
    bool Hinzu;
    bool Einfuegen;
    bool Entfernen;
    bool Farbe;
};

// Runs from files may hold any number of colours: the buttons follow the limits, and with no
// colour there is nothing for the colour box to edit.
TEST(FarbenMusterDlg, ButtonsFollowTheLimitsWhateverTheFileHeld)
{
    // Adding and inserting end at 8 colours, removing needs at least 3 so that 2 remain, and
    // inserting also needs an existing column to insert before.
    for (const GrenzFall &fall :
         {GrenzFall {0, true, false, false, false}, GrenzFall {1, true, true, false, true},
          GrenzFall {2, true, true, false, true}, GrenzFall {3, true, true, true, true},
          GrenzFall {7, true, true, true, true}, GrenzFall {8, false, false, true, true},
          GrenzFall {11, false, false, true, true}}) {
        SCOPED_TRACE(fall.Anzahl);
        // Parentheses make Anzahl copies of Blau; braces would ask for a list of the two values.
        TDlgFarbenMuster dialog(TColors(fall.Anzahl, Blau), 30, false);
        EXPECT_EQ(dialog.BtnHinzufuegen->isEnabled(), fall.Hinzu);
        EXPECT_EQ(dialog.BtnEinfuegen->isEnabled(), fall.Einfuegen);
        EXPECT_EQ(dialog.BtnEntfernen->isEnabled(), fall.Entfernen);
        EXPECT_EQ(dialog.CBFarbe->Enabled(), fall.Farbe);
        EXPECT_EQ(dialog.Selected(), fall.Anzahl == 0 ? -1 : 0);
        EXPECT_EQ(dialog.DGFarben->ColCount(), fall.Anzahl);
        // Clicks beyond the limits change nothing.
        dialog.BtnEntfernen->click();
        // Where removing is allowed the click really takes a colour away, so the size is compared
        // only for the disabled button.
        if (!fall.Entfernen) {
            EXPECT_EQ(dialog.Colors().size(), fall.Anzahl);
        }
    }
}

TEST(FarbenMusterDlg, AddInsertAndRemoveAskForColoursWhereTheyShould)
{
    TDlgFarbenMuster dialog({Rot, Gelb}, 30, false);
    {
        test::TFrameColorAnswer antwort(ColorToGPColor(Gruen));
        dialog.BtnHinzufuegen->click();
    }
    EXPECT_EQ(dialog.Colors(), (TColors {Rot, Gelb, Gruen}));
    // An added colour goes to the end and becomes the selected column.
    EXPECT_EQ(dialog.Selected(), 2);
    EXPECT_EQ(dialog.CBFarbe->InnerColor(), Gruen);

    dialog.SelectColumn(1);
    {
        test::TFrameColorAnswer antwort(ColorToGPColor(Blau));
        dialog.BtnEinfuegen->click();
    }
    // The new colour lands at the selected index 1 and pushes Gelb to the right; the selection
    // stays on the new colour.
    EXPECT_EQ(dialog.Colors(), (TColors {Rot, Blau, Gelb, Gruen}));
    EXPECT_EQ(dialog.Selected(), 1);

    dialog.BtnEntfernen->click();
    EXPECT_EQ(dialog.Colors(), (TColors {Rot, Gelb, Gruen}));
    // Index 1 stays selected after the removal and now holds Gelb, so the colour box has to follow
    // the column's new content.
    EXPECT_EQ(dialog.CBFarbe->InnerColor(), Gelb);
    dialog.SelectColumn(2);
    dialog.BtnEntfernen->click();
    EXPECT_EQ(dialog.Colors(), (TColors {Rot, Gelb}));
    // Removing the last column leaves no column 2, so the selection steps back to 1.
    EXPECT_EQ(dialog.Selected(), 1);
    EXPECT_FALSE(dialog.BtnEntfernen->isEnabled());

    // A colour chosen in the box goes into the selected column; dragging moves a colour.
    {
        test::TFrameColorAnswer antwort(ColorToGPColor(Blau));
        dialog.CBFarbe->BtnClick();
    }
    EXPECT_EQ(dialog.Colors(), (TColors {Rot, Blau}));
    dialog.MoveColumn(1, 0);
    EXPECT_EQ(dialog.Colors(), (TColors {Blau, Rot}));
    // The selection travels with the dragged colour from column 1 to column 0.
    EXPECT_EQ(dialog.Selected(), 0);
}

bool Ausfuehren(TColors &Farben,
                int32_t &Breite,
                bool &Oszilliert,
                const std::function<void(TDlgFarbenMuster &)> &Drive,
                const char *Button)
{
    TDlgFarbenMuster::OnShowHook = [&Drive, Button](TDlgFarbenMuster *Dialog) {
        // The zero timer delays Drive until the event loop runs. Holding Drive by reference works
        // because Execute returns before Ausfuehren does.
        QTimer::singleShot(0, Dialog, [Dialog, &Drive, Button] {
            Drive(*Dialog);
            Dialog->findChild<TImgButton *>(QString::fromLatin1(Button))->click();
        });
        // Rejects a dialog that is still open after 20 seconds, so a button that does not close it
        // fails the test instead of hanging it. With the dialog as context, the timer ends with
        // it.
        QTimer::singleShot(20000, Dialog, [Dialog] { Dialog->reject(); });
    };
    const bool ergebnis = TDlgFarbenMuster::Execute(Farben, Breite, Oszilliert);
    // The hook is static and refers to this call's Drive, so it must not outlive the call.
    TDlgFarbenMuster::OnShowHook = nullptr;
    return ergebnis;
}

TEST(FarbenMusterDlg, OnlyUebernehmenWritesColoursLengthAndOscillationBack)
{
    // Removes the selected first colour and types a new length. EditExit stands for leaving the
    // input, and the length 2,5 comes back as 25 because the variable counts tenths.
    const auto aendern = [](TDlgFarbenMuster &Dialog) {
        Dialog.BtnEntfernen->click();
        Dialog.FIAbstand->Edit()->setFocus();
        Dialog.FIAbstand->Edit()->setText(QStringLiteral("2,5"));
        Dialog.FIAbstand->EditExit();
        Dialog.CBOszillierend->setChecked(true);
    };
    TColors farben {Rot, Gelb, Gruen};
    int32_t breite = 30;
    bool oszilliert = false;
    // Discarding runs first on the same variables, so the second run also starts from the
    // untouched values.
    EXPECT_FALSE(Ausfuehren(farben, breite, oszilliert, aendern, "BtnVerwerfen"));
    EXPECT_EQ(farben, (TColors {Rot, Gelb, Gruen}));
    EXPECT_EQ(breite, 30);
    EXPECT_FALSE(oszilliert);

    ASSERT_TRUE(Ausfuehren(farben, breite, oszilliert, aendern, "BtnUebernehmen"));
    EXPECT_EQ(farben, (TColors {Gelb, Gruen}));
    EXPECT_EQ(breite, 25);
    EXPECT_TRUE(oszilliert);
}

// A length beyond the input's range is shown held and stays unless the user edits it.
TEST(FarbenMusterDlg, LoadingWritesNothing)
{
    TColors farben {Rot};
    int32_t breite = 0;
    bool oszilliert = true;
    // The callback only reads. The input shows 1.0 for a stored 0, and writing that back would
    // give 10, so the 0 expected below proves that an unedited length is left alone. The single
    // colour, below the minimum of 2, survives too.
    ASSERT_TRUE(Ausfuehren(
        farben, breite, oszilliert,
        [](TDlgFarbenMuster &Dialog) { EXPECT_DOUBLE_EQ(Dialog.FIAbstand->Value(), 1.0); },
        "BtnUebernehmen"));
    EXPECT_EQ(farben, TColors {Rot});
    EXPECT_EQ(breite, 0);
    EXPECT_TRUE(oszilliert);
}

} // namespace
} // namespace farbenmuster_test
} // namespace opv

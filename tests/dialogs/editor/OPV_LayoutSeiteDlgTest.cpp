/*
 * Runs the page layout dialog on a page of a real calendar and the info box on its own, with hooks
 * in place of the modal loops. In the layout dialog the two area percentages add up to 100, and
 * the labels beside them show the matching millimetres. Accepting writes the split and the font
 * choice to the page, makes an undo entry and marks the layout as changed; cancelling leaves the
 * page alone. The kind of calendar decides whether the areas split by height or by width, which
 * shows in the labels and in the picture on the middle button.
 */
#include "dialogs/editor/OPV_LayoutSeiteDlg.h"
#include "dialogs/editor/OPV_Infobox.h"

#include "EditorDlgTestSupport.h"
#include "base/ProgIdentity.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "editing/UndoRedoStuff.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Schrift.h"
#include "shapes/Fuellungen.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace opv {
namespace {

using test::Gib;
using test::Kind;

// Holds the calendar that owns the pages under test; the references the tests take from
// GetKalenderSeite are used while it exists.
class LayoutSeiteDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUndoRedo(&FUndo); }
    void TearDown() override
    {
        TDlgLayoutSeite::ShowModalHook = {};
        SetUndoRedo(nullptr);
        // Accepting a dialog sets this flag outside the fixture, so it is put back for the next
        // test.
        SetLayoutGeaendert(false);
    }
    // AlleSeiten is passed on by reference and carries the dialog's answer back to the test.
    bool Zeige(TKalenderSeite &Seite,
               bool HatFuellung,
               bool &AlleSeiten,
               const std::function<void(TDlgLayoutSeite &)> &Setze)
    {
        TDlgLayoutSeite::ShowModalHook = [Setze](TDlgLayoutSeite &D) {
            // Zero marks the dialog as still open; if Setze leaves it so, BtnOK is clicked.
            D.setResult(0);
            Setze(D);
            if (D.result() == 0)
                D.BtnOK->click();
            return D.result();
        };
        return TDlgLayoutSeite::Execute(Seite, HatFuellung, AlleSeiten);
    }

    TUndoRedo FUndo;
    TLayoutKalender FKalender {nullptr, kfDIN_A4_Hochformat};
};

TEST_F(LayoutSeiteDlgTest, ThePercentagesFollowEachOtherAndShowTheirMillimetres)
{
    TKalenderSeite &seite = *FKalender.GetKalenderSeite(0);
    // The height is in tenths of a millimetre, cut to a whole number for the label check below.
    const int32_t hoehe = int32_t(seite.DruckHoehe());
    bool alle = false;
    // A percentage entered in one field and what both show then.
    const std::tuple<const char *, int, int, int> faelle[]
        = {{"IIProzHoehe1", 30, 30, 70}, {"IIProzHoehe2", 25, 75, 25}, {"IIProzHoehe1", 0, 0, 100}};
    ASSERT_TRUE(Zeige(seite, true, alle, [&](TDlgLayoutSeite &D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("Layout der Seite: ") + seite.FName);
        EXPECT_EQ(D.LbBereich1->text(), QStringLiteral("Höhe Bereich 1:"));
        EXPECT_EQ(Kind<QRadioButton>(D, "RBFontParent")->text(), QStringLiteral("wie Kalender"));
        EXPECT_EQ(Kind<QPushButton>(D, "BtnBereich")->text(),
                  QStringLiteral("Übernehme Kalender-Schrift"));
        // The split's inputs work while "Bereichgrößen wie angegeben:" is ticked.
        D.CPBereiche->SetChecked(true);
        EXPECT_TRUE(D.BtnSeitenMitte->isEnabled());
        // All cases run in the same dialog. The field not entered takes the rest to 100: 25 in the
        // second field puts 75 in the first, and 0 in the first puts 100 in the second.
        for (const auto &[feld, wert, erster, zweiter] : faelle) {
            Gib(D, feld, wert);
            EXPECT_EQ(D.IIProzHoehe1->Value(), erster) << feld << wert;
            EXPECT_EQ(D.IIProzHoehe2->Value(), zweiter) << feld << wert;
            // Percent times tenths divided by 1000 gives whole millimetres, rounded down: 30
            // percent of a height of 2970 would be 89100 / 1000 = 89 mm.
            EXPECT_EQ(D.LbMM1->text(), QStringLiteral("%1 mm").arg(erster * hoehe / 1000));
            EXPECT_EQ(D.LbMM2->text(), QStringLiteral("%1 mm").arg(zweiter * hoehe / 1000));
        }
        D.BtnSeitenMitte->click();
        EXPECT_EQ(D.IIProzHoehe1->Value(), 50);
        EXPECT_EQ(D.IIProzHoehe2->Value(), 50);
        // The middle button has just set 50 and 50, so 30 is entered again to have a value worth
        // checking on the page: it is stored as the fraction 0.3.
        Gib(D, "IIProzHoehe1", 30);
        D.CBAlleSeiten->setChecked(true);
        Kind<QRadioButton>(D, "RBFontDefined")->click();
    }));
    EXPECT_TRUE(alle);
    EXPECT_TRUE(seite.ProzSeite());
    EXPECT_FLOAT_EQ(seite.ProzHoehe1(), 0.3f);
    EXPECT_FALSE(seite.FUseParentFont);
    // Split, font and the box for all pages were changed, and accepting still makes one entry.
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(LayoutGeaendert());
}

TEST_F(LayoutSeiteDlgTest, DiscardingLeavesThePageAndABookCalendarSplitsByWidth)
{
    // Set before the dialog opens, because the labels depend on the kind of calendar.
    FKalender.Zeitraum().FKalenderArt = kaBuchKalender;
    TKalenderSeite &seite = *FKalender.GetKalenderSeite(0);
    const float vorher = seite.ProzHoehe1();
    // Starts as true so that the check after the dialog can tell that cancelling sets it to false,
    // although the box was ticked inside.
    bool alle = true;
    EXPECT_FALSE(Zeige(seite, false, alle, [](TDlgLayoutSeite &D) {
        EXPECT_EQ(D.LbBereich1->text(), QStringLiteral("Breite Bereich 1:"));
        EXPECT_EQ(D.LbBereich2->text(), QStringLiteral("Breite Bereich 2:"));
        // The page was passed with HatFuellung false, so the fill panel must not be usable.
        EXPECT_FALSE(D.FraFuellung->CPFuellung->Enabled());
        Gib(D, "IIProzHoehe1", 10);
        D.CBAlleSeiten->setChecked(true);
        D.BtnCancel->click();
    }));
    EXPECT_FALSE(alle);
    EXPECT_FLOAT_EQ(seite.ProzHoehe1(), vorher);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

// The middle button shows the split of the areas: across for the calendars of pages one above
// the other, along for book calendars.
TEST_F(LayoutSeiteDlgTest, TheMiddleButtonShowsHowTheAreasSplit)
{
    // Pairs each kind of calendar with the picture index expected in ILMenue22; the book calendar
    // alone has a different one.
    const std::pair<TKalenderArt, int32_t> faelle[]
        = {{kaKlappKalender, 334}, {kaBuchKalender, 335}, {kaHeftKalender, 334}};
    for (const auto &[art, index] : faelle) {
        const int32_t bild = index; // a copy: the dialog's check captures it
        SCOPED_TRACE(bild);
        FKalender.Zeitraum().FKalenderArt = art;
        TKalenderSeite &seite = *FKalender.GetKalenderSeite(0);
        bool alle = false;
        Zeige(seite, true, alle, [bild](TDlgLayoutSeite &D) {
            TImgButton &knopf = *D.BtnSeitenMitte;
            EXPECT_EQ(knopf.EnabledImages(), &DMImageLists().ILMenue22);
            EXPECT_EQ(knopf.EnabledIndex(), bild);
            EXPECT_EQ(knopf.GetImageWidth(), 22);
            // The picture shows on the button.
            const QImage gezeigt = knopf.grab().toImage();
            const QImage motiv = DMImageLists().ILMenue22.Image(bild);
            // Makes sure that the list has a picture at this index. A failure leaves the lambda
            // before the cancel, and Zeige then clicks BtnOK.
            ASSERT_FALSE(motiv.isNull());
            // Counts clearly coloured pixels of the drawn button. Grey, black and white have a
            // saturation of 0 and do not count, so a plain caption or frame cannot pass for the
            // picture.
            int64_t farbig = 0;
            for (int y = 0; y < gezeigt.height(); ++y)
                for (int x = 0; x < gezeigt.width(); ++x) {
                    const QColor c = gezeigt.pixelColor(x, y);
                    farbig += c.saturation() > 80 ? 1 : 0;
                }
            EXPECT_GT(farbig, 10);
            // The caption keeps its widest line whole beside the picture.
            const QFontMetrics metrics(knopf.font());
            // Measured with the button's own font, so the check holds whatever font the platform
            // supplies.
            const int zeile
                = std::max(metrics.horizontalAdvance(QStringLiteral("Bereichsgrenze")),
                           metrics.horizontalAdvance(QStringLiteral("auf Seitenmitte")));
            // The picture takes 22 pixels of the width; the rest has to hold the longer of the two
            // caption lines.
            EXPECT_GE(knopf.width(), 22 + zeile) << knopf.width();
            D.BtnCancel->click();
        });
    }
}

// The checks sit inside the hook and would be skipped silently if it were never called, which is
// why gezeigt is tested at the end.
TEST(InfoboxTest, ShowsTheProgramsNameAndVersion)
{
    bool gezeigt = false;
    TFrmInfobox::ShowModalHook = [&](TFrmInfobox &F) {
        gezeigt = true;
        EXPECT_EQ(F.windowTitle(), QStringLiteral("Orvak's Plenvo 5.07"));
        EXPECT_EQ(F.LbVersion->text(), QStringLiteral("Version 5.07"));
        EXPECT_FALSE(F.Image1->pixmap().isNull());
    };
    TFrmInfobox::Execute();
    // No fixture clears the hook here, and it refers to a local variable of this test, so it must
    // not outlast it.
    TFrmInfobox::ShowModalHook = {};
    EXPECT_TRUE(gezeigt);
}

} // namespace
} // namespace opv

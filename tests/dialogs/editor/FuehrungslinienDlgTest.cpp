/*
 * Runs the guide line dialog without a user: a hook in place of the modal loop works its buttons
 * and fields, and the test then looks at what Execute returned and at the lines the dialog was
 * given. The dialog edits FLinien directly, so settings can be read there while it is still open,
 * and discarding has to put the old state back. Editing one line is a mode of its own inside the
 * dialog, left by BtnLineYes or BtnLineNo before the dialog itself can be left. Positions are
 * stored in tenths of a millimetre, while the fields take millimetres.
 */
#include "dialogs/editor/FuehrungslinienDlg.h"

#include "EditorDlgTestSupport.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "document/Hilfslinien.h"
#include "editing/UndoRedoStuff.h"
#include "support/MeldungsWaechter.h"
#include "support/StreamBytes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

namespace opv {
namespace {

using test::Gib;
using test::Kind;

// Holds the undo list and the guide lines for one test. Both outlive the dialog run, so a test can
// compare them after Execute has returned.
class FuehrungslinienDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Undo entries made by the dialog land in FUndo, where the tests count them. TearDown
        // takes the pointer away again before FUndo is destroyed with the fixture.
        SetUndoRedo(&FUndo);
        FLinien.UpdatePosition({0, 0, 2100, 2970});
    }
    void TearDown() override
    {
        // The hook is static and would otherwise still be set when the next test runs.
        TDlgFuehrungslinien::ShowModalHook = {};
        SetUndoRedo(nullptr);
    }
    QByteArray Bytes() const
    {
        // The lines in their written form, so that one comparison covers all that Write puts out
        // instead of single fields.
        return test::Written([this](TWriter &W) { FLinien.Write(W); });
    }
    // Setze works the dialog; it ends with "Übernehmen" unless Setze ended it.
    bool Zeige(const std::function<void(TDlgFuehrungslinien &)> &Setze)
    {
        // Setze is captured by value, so the hook holds its own copy of it.
        TDlgFuehrungslinien::ShowModalHook = [Setze](TDlgFuehrungslinien &Dialog) {
            // Zero stands for "not ended yet". Setting it first lets the check after Setze tell
            // whether a button has already closed the dialog.
            Dialog.setResult(0);
            Setze(Dialog);
            // With nothing changed the button is disabled; the result then stays 0 and is returned
            // as it is.
            if (Dialog.result() == 0 && Dialog.BtnUebernehmen->isEnabled())
                Dialog.BtnUebernehmen->click();
            return Dialog.result();
        };
        // The last two numbers are the same page size that SetUp gives the lines.
        return TDlgFuehrungslinien::Execute(FLinien, 3, 2100, 2970);
    }
    static QStringList Liste(TDlgFuehrungslinien &D)
    {
        QStringList namen;
        for (int i = 0; i < D.LBLinien->count(); ++i)
            namen.append(D.LBLinien->item(i)->text());
        return namen;
    }

    TUndoRedo FUndo;
    TFuehrungslinien FLinien;
};

TEST_F(FuehrungslinienDlgTest,
       ANewLineOnAnEmptyPageRunsThroughTheMiddleAndDiscardingItLeavesTheList)
{
    EXPECT_FALSE(Zeige([](TDlgFuehrungslinien &D) {
        EXPECT_FALSE(D.GBLinie->isEnabled());
        EXPECT_FALSE(D.BtnUebernehmen->isEnabled());
        EXPECT_FALSE(D.BtnLinieBearb->isEnabled());
        D.BtnLinieNeu->click();
        // A failing ASSERT leaves just this lambda; Zeige then carries on with its own check of
        // the result.
        ASSERT_NE(D.AktLinie(), nullptr);
        EXPECT_TRUE(D.AktLinie()->IstHorizontal());
        // Half of the page height: 2970 / 2 = 1485 tenths, shown as 148,50 mm.
        EXPECT_FLOAT_EQ(D.AktLinie()->DrehPosY(), 1485.0f);
        EXPECT_EQ(Kind<QLabel>(D, "TxtBezeichnung")->text(),
                  QStringLiteral("horizontal bei 148,50 mm"));
        // Line editing: the rest is locked, the angle buttons follow the line.
        EXPECT_TRUE(D.LinieBearbeiten());
        EXPECT_FALSE(D.GBAllgemein->isEnabled());
        EXPECT_FALSE(D.LBLinien->isEnabled());
        EXPECT_FALSE(D.BtnVerwerfen->isEnabled());
        EXPECT_FALSE(D.BtnLineYes->isEnabled());
        EXPECT_FALSE(D.BtnHorizontal->isEnabled());
        EXPECT_TRUE(D.BtnVertikal->isEnabled());
        // The dialog cannot be closed now.
        EXPECT_FALSE(D.DarfSchliessen(mrNo));
        // A refused close leaves the result at 0, so the dialog still counts as open for the steps
        // below.
        D.close();
        EXPECT_EQ(D.result(), 0);
        // Dropping a line that was just created removes it altogether, since there is no earlier
        // state to go back to. It also ends line editing, which makes BtnVerwerfen usable again.
        D.BtnLineNo->click();
        EXPECT_TRUE(Liste(D).isEmpty());
        EXPECT_EQ(D.AktLinie(), nullptr);
        D.BtnVerwerfen->click();
    }));
    EXPECT_EQ(FLinien.Count(), 0);
}

// A shown line's kind and where "Neue Linie" puts the copy.
struct TNeuFall
{
    float Drehung;
    float NeuX;
    float NeuY;
};

TEST_F(FuehrungslinienDlgTest, ANewLineBesideAShownOneIsMovedByOneMillimetreByItsKind)
{
    // One millimetre is 10 tenths. A horizontal line moves in y (600 to 610), a vertical one in x
    // (500 to 510), and a slanting one at 30 degrees in both.
    const TNeuFall faelle[] = {{0, 500, 610}, {90, 510, 600}, {30, 510, 610}};
    for (const TNeuFall &fall : faelle) {
        SCOPED_TRACE(fall.Drehung);
        FLinien.Clear();
        FLinien.UpdatePosition({0, 0, 2100, 2970});
        // The activated line is the one the dialog shows at the start, and so the one the new line
        // is placed beside.
        FLinien.ActivateLine(FLinien.NeueLinie(fall.Drehung, 500, 600)->ID());
        ASSERT_TRUE(Zeige([&](TDlgFuehrungslinien &D) {
            D.BtnLinieNeu->click();
            EXPECT_FLOAT_EQ(D.AktLinie()->DrehPosX(), fall.NeuX);
            EXPECT_FLOAT_EQ(D.AktLinie()->DrehPosY(), fall.NeuY);
            EXPECT_FLOAT_EQ(D.AktLinie()->Drehung(), fall.Drehung);
            // Entering a value enables BtnLineYes even in the first case, where the rotation is 0
            // already.
            Gib(D, "FIDrehung", 0);
            EXPECT_TRUE(D.BtnLineYes->isEnabled());
            D.BtnLineYes->click();
            EXPECT_EQ(Liste(D).size(), 2);
            EXPECT_TRUE(Kind<QCheckBox>(D, "CBSichtbar")->isChecked());
        }));
        EXPECT_EQ(FLinien.Count(), 2);
        EXPECT_TRUE(FLinien.FSichtbar);
    }
    // FUndo is not cleared between the cases, so three accepted dialogs add up to three entries.
    EXPECT_EQ(FUndo.UndoCount(), 3);
}

TEST_F(FuehrungslinienDlgTest, EditsOfALineActAtOnceAndItsDiscardBringsItBack)
{
    TFuehrungslinie *linie = FLinien.NeueLinie(0, 300, 400);
    FLinien.ActivateLine(linie->ID());
    ASSERT_FALSE(Zeige([](TDlgFuehrungslinien &D) {
        D.BtnLinieBearb->click();
        // 55.5 mm become 555 tenths in the line at once, before any confirmation.
        Gib(D, "FIDrehPosY", 55.5);
        EXPECT_FLOAT_EQ(D.AktLinie()->DrehPosY(), 555.0f);
        D.BtnVertikal->click();
        EXPECT_TRUE(D.AktLinie()->IstVertikal());
        EXPECT_FALSE(D.BtnVertikal->isEnabled());
        EXPECT_TRUE(D.BtnHorizontal->isEnabled());
        // A vertical line runs over the whole page height, from 0 to 2970 tenths, whatever
        // position was entered before.
        EXPECT_EQ(Kind<QLabel>(D, "TxtStartY")->text(), QStringLiteral("0,00"));
        EXPECT_EQ(Kind<QLabel>(D, "TxtEndeY")->text(), QStringLiteral("297,00"));
        // Both edits, the position and the change to vertical, are taken back together, and the
        // dialog then counts as unchanged.
        D.BtnLineNo->click();
        EXPECT_TRUE(D.AktLinie()->IstHorizontal());
        EXPECT_FLOAT_EQ(D.AktLinie()->DrehPosY(), 400.0f);
        EXPECT_FALSE(D.Changed());
        D.BtnVerwerfen->click();
    }));
    EXPECT_FLOAT_EQ(FLinien.GetLinie(0)->DrehPosY(), 400.0f);
}

TEST_F(FuehrungslinienDlgTest, DiscardingTheDialogAfterChangesAsksAndRestoresEverything)
{
    FLinien.NeueLinie(0, 300, 400);
    FLinien.NeueLinie(90, 700, 0);
    const QByteArray vorher = Bytes();
    // Answers the message boxes in the order they appear and collects their texts: the question
    // about deleting takes the first entry of Knoepfe, the two discards take the second and third.
    test::TMeldungsWaechter meldungen;
    // "Verwerfen?" answered no keeps the dialog open, then yes.
    meldungen.Knoepfe = {QStringLiteral("Btn1"), QStringLiteral("Btn2"), QStringLiteral("Btn1")};
    EXPECT_FALSE(Zeige([](TDlgFuehrungslinien &D) {
        D.CBFarbe->SetGPColor(0xFF00FF00u);
        // The colour is set from code, so the handler is called by hand to tell the dialog, as Gib
        // does for numbers.
        D.CBFarbe->OnChanged(D.CBFarbe);
        Kind<QCheckBox>(D, "CBEinfangen")->setChecked(false);
        Kind<QCheckBox>(D, "CBSichtbar")->setChecked(true);
        D.LBLinien->setCurrentRow(0);
        D.BtnLinieLoeschen->click(); // answered yes
        EXPECT_EQ(D.LBLinien->count(), 1);
        EXPECT_TRUE(D.BtnUebernehmen->isEnabled());
        D.BtnVerwerfen->click(); // answered no
        EXPECT_EQ(D.result(), 0);
        D.BtnVerwerfen->click(); // answered yes
        EXPECT_EQ(D.result(), mrNo);
    }));
    EXPECT_EQ(meldungen.Texte.size(), 3);
    // Covers the colour, both switches and the deleted line in one go.
    EXPECT_EQ(Bytes(), vorher);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

// Which general setting and what the page's lines hold after it, while the dialog is still open.
TEST_F(FuehrungslinienDlgTest, GeneralSettingsReachTheLinesAtOnceTheCaptureDistanceOnEveryChange)
{
    ASSERT_TRUE(Zeige([this](TDlgFuehrungslinien &D) {
        Gib(D, "FIFangDelta", 3.5);
        EXPECT_FLOAT_EQ(FLinien.FFangDelta, 35.0f);
        EXPECT_TRUE(D.BtnUebernehmen->isEnabled());
        // A step by the spin part is a value change too.
        auto *fang = Kind<TFloatInput>(D, "FIFangDelta");
        // 3.5 mm plus 1 gives 4.5 mm, stored as 45 tenths.
        fang->SetValue(fang->Value() + 1);
        fang->OnChangeValue(fang);
        EXPECT_FLOAT_EQ(FLinien.FFangDelta, 45.0f);
        Kind<QCheckBox>(D, "CBObjRastPunkt")->setChecked(true);
        EXPECT_TRUE(FLinien.FObjRastPunkt);
        D.CBBerFarbe->SetGPColor(0x80102030u);
        D.CBBerFarbe->OnChanged(D.CBBerFarbe);
        EXPECT_EQ(FLinien.FBerFarbe, 0x80102030u);
    }));
    EXPECT_FLOAT_EQ(FLinien.FFangDelta, 45.0f);
    // Several settings were changed, yet accepting the dialog makes a single undo entry.
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

} // namespace
} // namespace opv

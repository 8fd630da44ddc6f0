// The stripe, Vichy and tartan pages of the fill editor with their row frames.
#include "FuellSeitenSupport.h"

#include "../controls/ExtDlgAnswers.h"
#include "FrameTestSupport.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "props/FuellungStreifenFra.h"

#include <QComboBox>
#include <QTabBar>
#include <QTimer>

#include <memory>

using namespace opv;
using namespace opv::test;

namespace {

// Each entry of a list has a row frame named by a prefix and its index. Row fetches one by that
// name, Rows counts those still in use, and Settle finishes pending deletions. After deleting a
// row, a test calls Settle before it looks at the rows again.
struct StreifenTest : FuellSeitenFixture
{
    // Reports a missing row by name and then returns null, since ASSERT cannot be used in a
    // function that returns a value. Many callers use the result at once, so the row has to exist.
    template<class T> T *Row(const QString &Name)
    {
        auto *row = dialog->findChild<T *>(Name);
        EXPECT_NE(row, nullptr) << Name.toStdString();
        return row;
    }
    // The rows of a list that are still in it (a removed row goes after the click).
    int Rows(const QString &Prefix)
    {
        int n = 0;
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            // A digit must follow the prefix: FraFuellungStreifen2 counts, a name with other text
            // after the prefix does not. toInt() gives 0 for such text, so the digit test is what
            // decides. The comparison with the bare prefix has to come before at(0), which needs a
            // character to read. isHidden() leaves out rows taken off the list but not yet
            // destroyed.
            if (w->objectName().startsWith(Prefix) && w->objectName() != Prefix && !w->isHidden()
                && w->objectName().mid(Prefix.size()).toInt() >= 0
                && w->objectName().mid(Prefix.size()).at(0).isDigit())
                ++n;
        }
        return n;
    }
    void Settle()
    {
        QApplication::processEvents();
        // processEvents() does not deliver the events posted by deleteLater(), so they are sent
        // here explicitly; otherwise deleted frames would still be found by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Size is in tenths of a millimetre. The unique_ptr lets AddStripe take the stripe over directly.
std::unique_ptr<TPatternStripe> Stripe(float Size)
{
    auto s = std::make_unique<TPatternStripe>();
    s->FSize = Size;
    return s;
}

std::unique_ptr<TPatternStripes> DreiStreifen()
{
    auto m = std::make_unique<TPatternStripes>();
    // A new pattern may bring stripes of its own; they go first, so that the three sizes below are
    // the whole list.
    while (m->Count() > 0)
        m->DeleteStripe(0);
    // Different sizes make each stripe recognisable in its row, as 1, 2 and 3 mm.
    for (float size : {10.0f, 20.0f, 30.0f})
        m->AddStripe(Stripe(size));
    return m;
}

// While it lives, the colour dialog is cancelled.
struct TColorCancel
{
    TColorCancel()
    {
        // The zero timer puts reject() off until the event loop runs again, after the dialog has
        // finished showing. With Dialog as its context, the call is dropped if the dialog is
        // destroyed first.
        TDlgColors::OnShowHook = [](TDlgColors *Dialog) {
            QTimer::singleShot(0, Dialog, [Dialog] { Dialog->reject(); });
        };
    }
    // The hook is static and would otherwise cancel the colour dialogs of later tests. It is set
    // to null and not to an earlier hook, so two of these objects must not be nested.
    ~TColorCancel() { TDlgColors::OnShowHook = nullptr; }
};

TEST_F(StreifenTest, DeletingTheMiddleStripeRemovesTheLastRow)
{
    const auto m = DreiStreifen();
    Open(*m);
    const QString prefix = QStringLiteral("FraFuellungStreifen");
    EXPECT_EQ(Rows(prefix), 3);
    Row<TFraFuellungStreifen>(prefix + QStringLiteral("1"))->BtnDelete->Click();
    // Without this, findChild below could still return the removed frame, which is destroyed only
    // after the click.
    Settle();
    EXPECT_EQ(Rows(prefix), 2);
    // The row that was last is the one removed; the others show the first and third stripe.
    EXPECT_EQ(dialog->findChild<TFraFuellungStreifen *>(prefix + QStringLiteral("2")), nullptr);
    EXPECT_NEAR(Row<TFraFuellungStreifen>(prefix + QStringLiteral("0"))->FILineSize->Value(), 1.0,
                1e-6);
    // Row 1 showed 2.0 before and now shows 3.0: frames keep their names and are given the
    // remaining stripes. An index therefore means a place in the list and not a particular stripe.
    EXPECT_NEAR(Row<TFraFuellungStreifen>(prefix + QStringLiteral("1"))->FILineSize->Value(), 3.0,
                1e-6);
    const auto &stored = Stored<TPatternStripes>();
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Stripes(0)->FSize, 10);
    EXPECT_EQ(stored.Stripes(1)->FSize, 30);
}

TEST_F(StreifenTest, RowButtonsFollowThePlaceInTheList)
{
    const auto m = DreiStreifen();
    Open(*m);
    const QString prefix = QStringLiteral("FraFuellungStreifen");
    // Looks the frame up on each call, because deleting a stripe destroys a frame and a pointer
    // kept from before would dangle.
    auto row = [&](int I) {
        return Row<TFraFuellungStreifen>(prefix + QString::number(I));
    };
    // The stripes change places, not the frames: 10, 20, 30 becomes 20, 10, 30, so rows 0 and 1
    // show 2.0 and 1.0.
    row(0)->BtnMoveDown->Click();
    EXPECT_NEAR(row(0)->FILineSize->Value(), 2.0, 1e-6);
    EXPECT_NEAR(row(1)->FILineSize->Value(), 1.0, 1e-6);
    struct TFall
    {
        int Index;
        bool Hoch;
        bool Runter;
    };
    // The first row can only go down, the last only up, the middle one both ways. While there are
    // three stripes, each of them can be deleted.
    for (const TFall &f : {TFall {0, false, true}, TFall {1, true, true}, TFall {2, true, false}}) {
        EXPECT_EQ(!row(f.Index)->BtnMoveUp->isHidden(), f.Hoch) << f.Index;
        EXPECT_EQ(row(f.Index)->CanMoveDown(), f.Runter) << f.Index;
        EXPECT_TRUE(row(f.Index)->BtnDelete->isEnabled());
    }
    EXPECT_EQ(Stored<TPatternStripes>().Stripes(0)->FSize, 20);
    // Down to one stripe, it cannot be deleted.
    row(2)->BtnDelete->Click();
    Settle();
    // Row 2 is gone by now, so row 1 is the last one. Deleting it leaves row 0 alone, with nowhere
    // to move.
    row(1)->BtnDelete->Click();
    Settle();
    EXPECT_FALSE(row(0)->BtnDelete->isEnabled());
    EXPECT_TRUE(row(0)->BtnMoveUp->isHidden());
    EXPECT_FALSE(row(0)->CanMoveDown());
}

TEST_F(StreifenTest, ListsReadEmptyGetTheKindsDefaultsWhenAppending)
{
    // Stripes without any stripe.
    TPatternStripes leer;
    while (leer.Count() > 0)
        leer.DeleteStripe(0);
    Open(leer);
    Child<TImgSpeedBtn>("BtnStripesAppend")->Click();
    Settle();
    {
        const auto &stored = Stored<TPatternStripes>();
        ASSERT_EQ(stored.Count(), 1);
        // Measured against a newly made stripe and not a fixed number, so the test follows a
        // changed default.
        EXPECT_EQ(stored.Stripes(0)->FSize, TPatternStripe().FSize);
    }
    dialog->Unload();

    // Vichy without horizontal stripes: the new one has the default width and the chosen colour.
    TPatternVichy vichy;
    // Only the horizontal list is emptied; the vertical stripes stay as they are.
    while (vichy.CountH() > 0)
        vichy.DeleteStripeH(0);
    Open(vichy);
    {
        // The answer has to exist before the click, because the click asks for the colour. The
        // braces end it straight afterwards.
        const TFrameColorAnswer antwort(0xFF123456u);
        Child<TImgSpeedBtn>("BtnVichyHAdd")->Click();
    }
    // An untouched pattern still has its default stripes and supplies the width to expect.
    const TPatternVichy vorgabe;
    {
        const auto &stored = Stored<TPatternVichy>();
        ASSERT_EQ(stored.CountH(), 1);
        EXPECT_EQ(stored.StripesH(0)->FColor, 0xFF123456u);
        EXPECT_EQ(stored.StripesH(0)->FSize, vorgabe.StripesH(0)->FSize);
    }
    dialog->Unload();

    // A tartan without bands: "Band hinzufügen" proposes the first default band's colour.
    TPatternTartan tartan;
    while (tartan.Count() > 0)
        tartan.DeleteBand(0);
    Open(tartan);
    const TPatternTartan tartanVorgabe;
    {
        const TFrameColorAnswer antwort(0xFF00AA00u);
        auto *pc = Child<TMyPageControl>("PCTartanBands");
        // The only page, already shown: a click on its tab.
        ASSERT_EQ(pc->count(), 1);
        // Selecting a page that is already current reports no change, so the mouse has to hit the
        // tab itself. Its rectangle is asked for, as the position depends on the text and style.
        QTest::mouseClick(pc->tabBar(), Qt::LeftButton, {}, pc->tabBar()->tabRect(0).center());
    }
    {
        const auto &stored = Stored<TPatternTartan>();
        ASSERT_EQ(stored.Count(), 1);
        EXPECT_EQ(stored.Bands(0)->FColor, 0xFF00AA00u);
        EXPECT_EQ(stored.Bands(0)->FSize, tartanVorgabe.Bands(0)->FSize);
    }
    // That band's stripes all deleted, adding one gives a new band's first stripe.
    auto *band = Row<TFraFuellungTartanBand>(QStringLiteral("FraTartanBand0"));
    // The list shrinks with each deletion, so it is fetched anew each time and the front row is
    // taken. Settle comes before the next look, so that the deleted row is really gone. The band's
    // own frame stays, and the pointer to it holds throughout.
    while (!band->StripeRows().empty()) {
        band->StripeRows().front()->BtnDelete->Click();
        Settle();
    }
    // A band may be left without stripes, unlike the list of a stripes pattern, where the last one
    // cannot be deleted.
    EXPECT_EQ(Stored<TPatternTartan>().Bands(0)->Count(), 0);
    {
        const TFrameColorAnswer antwort(0xFFFFFFFFu);
        band->BtnStripeAdd->Click();
    }
    const auto &stored = Stored<TPatternTartan>();
    ASSERT_EQ(stored.Bands(0)->Count(), 1);
    // The position comes from the first stripe of a newly made band, the colour from the answer
    // given.
    EXPECT_EQ(stored.Bands(0)->Stripes(0)->FRelPos, TPatternTartanBand(0).Stripes(0)->FRelPos);
    EXPECT_EQ(stored.Bands(0)->Stripes(0)->FColor, 0xFFFFFFFFu);
}

TEST_F(StreifenTest, ClothValuesAreConvertedBothWays)
{
    struct TFall
    {
        TPatternType Kind;
        const char *Input;
        const char *Text;
        std::function<double(const TPatternBasic &)> Gespeichert;
        double Erwartet;
        double Angezeigt;
    };
    // Each of these three helpers takes a generic lambda and returns a reader for the base type.
    // The cast fixes the class p refers to, and double() lets float and integer members share the
    // table.
    auto vichy = [](auto F) {
        return [F](const TPatternBasic &P) {
            return double(F(dynamic_cast<const TPatternVichy &>(P)));
        };
    };
    auto tartan = [](auto F) {
        return [F](const TPatternBasic &P) {
            return double(F(dynamic_cast<const TPatternTartan &>(P)));
        };
    };
    auto streifen = [](auto F) {
        return [F](const TPatternBasic &P) {
            return double(F(dynamic_cast<const TPatternStripes &>(P)));
        };
    };
    // Lengths become tenths, angles stay as typed. The input takes a decimal comma: 2,5 is stored
    // as 25 and shown as 2.5. The 0 for the gap checks that zero is kept as a real value.
    const TFall faelle[] = {
        {ptStripes, "FIStripesSameSize", "2", streifen([](auto &p) { return p.FStripeSize; }), 20,
         2},
        {ptStripes, "FIStripesSameGap", "0", streifen([](auto &p) { return p.FStripeGap; }), 0, 0},
        {ptStripes, "FIStripesAngle", "-30", streifen([](auto &p) { return p.FAngle; }), -30, -30},
        {ptVichy, "FIVichySameSizeH", "2,5", vichy([](auto &p) { return p.FStripeSizeH; }), 25,
         2.5},
        {ptVichy, "FIVichySameGapV", "7", vichy([](auto &p) { return p.FStripeGapV; }), 70, 7},
        {ptVichy, "FIVichyDrehung", "-45", vichy([](auto &p) { return p.FAngle; }), -45, -45},
        {ptTartan, "FITartanAngle", "30", tartan([](auto &p) { return p.FAngle; }), 30, 30},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Input);
        // The same widths and gaps switched on, so that their inputs take typing.
        TPatternPtr muster;
        if (f.Kind == ptStripes) {
            auto *m = new TPatternStripes;
            m->FSameSizes = m->FSameGaps = true;
            muster.reset(m);
        } else if (f.Kind == ptVichy) {
            auto *m = new TPatternVichy;
            // Just the two switches the table needs: its rows type a size for the horizontal
            // stripes and a gap for the vertical ones.
            m->FSameSizesH = m->FSameGapsV = true;
            muster.reset(m);
        } else {
            muster.reset(new TPatternTartan);
        }
        Open(*muster);
        Type(f.Input, QString::fromLatin1(f.Text));
        dialog->WriteBack(fill);
        EXPECT_NEAR(f.Gespeichert(*fill.Pattern()), f.Erwartet, 1e-4);
        // Unloading and loading the same fill makes the input show what was stored and not what
        // was typed.
        dialog->Unload();
        dialog->Load(fill, nullptr);
        QApplication::processEvents();
        EXPECT_NEAR(Shown(f.Input), f.Angezeigt, 1e-4);
        dialog->Unload();
    }
    // The tartan's angle stays below a right angle.
    EXPECT_EQ(Child<TFloatInput>("FITartanAngle")->Max(), 89);
    EXPECT_EQ(Child<TFloatInput>("FITartanAngle")->Min(), 0);
}

TEST_F(StreifenTest, RowFramesConvertTheirEntries)
{
    TPatternTartan tartan;
    Open(tartan);
    auto *band = Row<TFraFuellungTartanBand>(QStringLiteral("FraTartanBand0"));
    auto *stripe = band->StripeRows().front();
    // Both frames have an input called FIBreite, so inputs are passed in directly and not looked
    // up by name. Selecting everything makes the text replace the old value, and moving the focus
    // to another control ends the entry.
    auto typeInto = [&](TFloatInput *Input, const QString &Text) {
        Input->Edit()->setFocus(Qt::TabFocusReason);
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
        dialog->BtnHelp->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    // Widths become tenths, 0,1 mm as 1 and 120 mm as 1200. Position and overlap are percentages
    // stored as fractions, 75 as 0.75 and 40 as 0.4.
    typeInto(stripe->FIBreite, QStringLiteral("0,1"));
    typeInto(stripe->FIRelPos, QStringLiteral("75"));
    typeInto(band->FIBreite, QStringLiteral("120"));
    typeInto(band->FIUeberlappung, QStringLiteral("40"));
    const auto &stored = Stored<TPatternTartan>();
    EXPECT_NEAR(stored.Bands(0)->FOverlap, 0.4f, 1e-6);
    EXPECT_NEAR(stored.Bands(0)->FSize, 1200, 1e-3);
    EXPECT_NEAR(stored.Bands(0)->Stripes(0)->FSize, 1, 1e-4);
    EXPECT_NEAR(stored.Bands(0)->Stripes(0)->FRelPos, 0.75f, 1e-6);
}

// Needs no dialog: the frame is built alone and fed through SetStripe, which takes the stripe, its
// index and the number of stripes.
TEST(FuellungStoffStreifen, ReloadingTheSameStripeKeepsItsValuesAndMovesTheButtons)
{
    TFraFuellungStoffStreifen frame;
    TPatternWebStripe stripe(0xFF0000FFu);
    stripe.FSize = 30;
    // Index 0 of 1 is first and last at once, so it can move neither way, and the only stripe
    // cannot be deleted.
    frame.SetStripe(&stripe, 0, 1);
    EXPECT_FALSE(frame.BtnMoveUp->isEnabled());
    EXPECT_FALSE(frame.CanMoveDown());
    EXPECT_FALSE(frame.BtnDelete->isEnabled());
    // Changed behind the frame's back. Given the same stripe again, the frame refreshes index and
    // buttons but keeps showing 3.0, not 7.0, so SetStripe does not serve to reload a stripe that
    // was altered elsewhere.
    stripe.FSize = 70;
    frame.SetStripe(&stripe, 1, 3);
    EXPECT_NEAR(frame.FIBreite->Value(), 3.0, 1e-6);
    EXPECT_EQ(frame.Index(), 1);
    EXPECT_TRUE(frame.BtnMoveUp->isEnabled());
    EXPECT_TRUE(frame.CanMoveDown());
    EXPECT_TRUE(frame.BtnDelete->isEnabled());
    // Another entry is shown.
    TPatternWebStripe other(0xFF00FF00u);
    // A different stripe makes the frame read width and colour anew. Index 2 of 3 is the last
    // place, so there is no way down.
    frame.SetStripe(&other, 2, 3);
    EXPECT_NEAR(frame.FIBreite->Value(), other.FSize / 10.0, 1e-6);
    EXPECT_EQ(frame.CBFarbe->GPColor(), 0xFF00FF00u);
    EXPECT_FALSE(frame.CanMoveDown());
}

TEST_F(StreifenTest, BandsAreDeletedAfterTheClickAndAddingCanBeCancelled)
{
    TPatternTartan tartan;
    tartan.AddBand(std::make_unique<TPatternTartanBand>(0xFFFF0000u));
    Open(tartan);
    auto *pc = Child<TMyPageControl>("PCTartanBands");
    // Three bands and the page for adding one. A new tartan brings two bands; the third was added
    // above.
    ASSERT_EQ(pc->count(), 4);
    pc->setCurrentIndex(2);

    // "Band hinzufügen" cancelled returns to the band shown before.
    {
        // Has to be in place before the page is chosen, because choosing it opens the colour
        // dialog within that call.
        const TColorCancel abbrechen;
        pc->setCurrentWidget(Child<QWidget>("TSTartanBandNew"));
    }
    EXPECT_EQ(pc->currentIndex(), 2);
    EXPECT_EQ(Stored<TPatternTartan>().Count(), 3);

    auto *band = Row<TFraFuellungTartanBand>(QStringLiteral("FraTartanBand2"));
    // findChild searches only below the object it is called on, so the question is sought from
    // four parents above the frame first and then from the dialog. The chain relies on the frame
    // being nested at least that deep.
    auto *frage = band->parent()->parent()->parent()->parent()->findChild<TExtDialog *>(
        QStringLiteral("DlgDeleteTartanBand"));
    if (!frage)
        frage = dialog->findChild<TExtDialog *>(QStringLiteral("DlgDeleteTartanBand"));
    ASSERT_NE(frage, nullptr);
    // No keeps the band.
    Answer(*frage, [](TExtDlgWindow &W) { ClickButton(W, "Btn2"); });
    band->BtnDelete->Click();
    Settle();
    EXPECT_EQ(Stored<TPatternTartan>().Count(), 3);

    // Yes: the band goes once the click is done; the band before it is shown.
    Answer(*frage, [](TExtDlgWindow &W) { ClickButton(W, "Btn1"); });
    band->BtnDelete->Click();
    // Still three right after the Yes: the button clicked sits in the frame that is to go, and the
    // frame must outlive its own click. The removal waits until Settle runs the pending events.
    EXPECT_EQ(Stored<TPatternTartan>().Count(), 3);
    Settle();
    const auto &stored = Stored<TPatternTartan>();
    ASSERT_EQ(stored.Count(), 2);
    // Two bands and the page for adding make three. The tabs count from one, so index 1 carries
    // the name Band 2.
    EXPECT_EQ(pc->count(), 3);
    EXPECT_EQ(pc->currentIndex(), 1);
    EXPECT_EQ(pc->tabText(1), QStringLiteral("Band 2"));
    // With two bands left, each can still go; with one left it cannot.
    EXPECT_TRUE(
        Row<TFraFuellungTartanBand>(QStringLiteral("FraTartanBand1"))->BtnDelete->isEnabled());
}

TEST_F(StreifenTest, TheVichyKindShowsItsStripePages)
{
    TPatternVichy vichy;
    Open(vichy);
    auto *art = Child<QComboBox>("CBVichyMuster");
    auto *pc = Child<TMyPageControl>("PCVichyStripes");
    // The entry is found by the enum value kept as its data, so neither the order nor the wording
    // of the list matters.
    ChooseFrameEntry(*art, art->findData(int(pvmVertStreifen)));
    EXPECT_FALSE(pc->isTabVisible(0));
    EXPECT_TRUE(pc->isTabVisible(1));
    // With page 0 hidden, page 1 has to come to the front. When both are visible again further
    // down, the page on show stays and does not jump back.
    EXPECT_EQ(pc->currentIndex(), 1);
    EXPECT_EQ(Stored<TPatternVichy>().FVichyMuster, pvmVertStreifen);
    ChooseFrameEntry(*art, art->findData(int(pvmKaros)));
    EXPECT_TRUE(pc->isTabVisible(0));
    EXPECT_TRUE(pc->isTabVisible(1));
    EXPECT_EQ(pc->currentIndex(), 1);
    // A hatch button stores its style as it goes down; an angle button sets the input.
    QTest::mouseClick(Child<TImgSpeedBtn>("BtnVichyUpward"), Qt::LeftButton);
    Child<TImgSpeedBtn>("BtnVichyDrehungM45")->Click();
    EXPECT_NEAR(Shown("FIVichyDrehung"), -45, 1e-6);
    const auto &stored = Stored<TPatternVichy>();
    EXPECT_EQ(stored.FHatchStyle, 21);
    EXPECT_EQ(stored.FAngle, -45);
}

} // namespace

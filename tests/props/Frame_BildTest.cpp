/*
 * Drives the picture properties frame as a user would, by typing, clicking and choosing list
 * entries, and compares the bound TBildInfo with what the controls show. Typed numbers reach the
 * picture at every key, while the OnChanged notification is held back and delivered once, after a
 * pause, on rebinding, on hiding or through CommitPending. The fixture therefore records both how
 * often the frame notified and which picture was bound at that moment. Other tests cover which
 * controls are enabled for a vignette form, stored values outside the input ranges, and the
 * picture dialog.
 */
#include "props/Frame_Bild.h"

#include "FrameTestSupport.h"

#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/MyComboBox.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "graphics/GPBlendFills.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Holds two pictures and one frame; the tests bind the pictures themselves, because some need
// stored values in place before SetInfos reads them.
class FraBildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the picture bound during the call, not after it, so a test can tell whether a
        // delayed change was delivered before or after the frame moved on to another picture.
        Frame.OnChanged = [this](QObject *) {
            ++Changes;
            BoundAtChange.push_back(Frame.BildInfo());
        };
        // The frame must be shown in an active window, or setFocus on its inputs would not give
        // them the keyboard focus.
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }
    // Unbinds while the counter and the list still exist. Members are destroyed in reverse order,
    // so the frame outlives both, and its handler writes to them.
    void TearDown() override { Frame.SetInfos(nullptr, false); }

    template<class T> T *Child(const char *Name)
    {
        auto *child = Frame.findChild<T *>(QLatin1String(Name));
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    // Types Text into the input as the user does, replacing what it shows.
    void Type(const char *Input, const QString &Text)
    {
        QLineEdit *edit = Child<TIntInput>(Input)->Edit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Text);
    }
    // Each list entry carries its form number as the item's object pointer, so the form is found
    // by casting the number to a pointer, not by position or text. A form the list lacks gives
    // index -1.
    int ChooseForm(TBlendFillType Art)
    {
        auto *box = Child<TDataComboBox>("CBVerlauf");
        const int index = box->Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(Art)));
        test::ChooseFrameEntry(*box, index);
        return index;
    }

    // Both pictures are declared before the frame and so are destroyed after it.
    TBildInfo Bild;
    TBildInfo Anderes;
    TFraBild Frame;
    int Changes = 0;
    std::vector<TBild *> BoundAtChange;
};

TEST_F(FraBildTest, TypedOpacityIsWrittenAtEveryKeyAndRebuiltAfterThePause)
{
    Frame.SetInfos(&Bild, true);
    Type("IIDeckung", QStringLiteral("5"));
    EXPECT_EQ(Bild.Deckung(), 5);
    EXPECT_TRUE(Frame.Pending());
    // Sent directly and not through Type, which would select the 5 and replace it. Here the 0 is
    // appended, giving 50.
    QTest::keyClicks(Child<TIntInput>("IIDeckung")->Edit(), QStringLiteral("0"));
    EXPECT_EQ(Bild.Deckung(), 50);
    EXPECT_EQ(Changes, 0);
    // Runs the event loop until the delayed notification arrives, for at most five seconds. The
    // count must then be 1: both keys share a single notification.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Changes > 0; }, 5000));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Frame.Pending());
}

TEST_F(FraBildTest, AChangeTypedForOnePictureIsDeliveredBeforeAnotherIsBound)
{
    const uint8_t vorher = Anderes.Transparenz();
    Frame.SetInfos(&Bild, true);
    Type("IITransparenz", QStringLiteral("7"));
    ASSERT_TRUE(Frame.Pending());
    // Binding the second picture has to flush the first one's change beforehand; otherwise the
    // listener would be told about a change while the wrong picture is bound.
    Frame.SetInfos(&Anderes, true);
    ASSERT_EQ(Changes, 1);
    EXPECT_EQ(BoundAtChange.front(), &Bild);
    EXPECT_EQ(Bild.Transparenz(), 7);
    EXPECT_EQ(Anderes.Transparenz(), vorher);
    EXPECT_FALSE(Frame.Pending());

    // Hiding the frame (the panel shows another group, the dialog closes) delivers it too.
    Type("IITransparenz", QStringLiteral("9"));
    Frame.hide();
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(BoundAtChange.back(), &Anderes);
    EXPECT_EQ(Anderes.Transparenz(), 9);
    // Lets queued events run, so a second delivery of the same change would show in the count.
    QTest::qWait(0);
    EXPECT_EQ(Changes, 2);
}

TEST_F(FraBildTest, TheWidthGroupFollowsTheVignetteForm)
{
    // The vignette has to be on, since the width group is disabled without it whatever the form.
    Bild.FVignette = true;
    Frame.SetInfos(&Bild, true);
    auto *gruppe = Child<TOrvGroupBox>("GBVerlaufsbreite");
    // The expected states switch back and forth, so a group that merely kept its earlier state
    // would fail at some step.
    const struct
    {
        TBlendFillType Art;
        bool Breite;
    } faelle[] = {{bfCircular, true}, {bfConic, false},  {bfVert, false}, {bfSquareM, true},
                  {bfOval, true},     {bfDiagTL, false}, {bfRectBR, true}};
    for (const auto &fall : faelle) {
        ChooseForm(fall.Art);
        EXPECT_EQ(Bild.FVerlauf, fall.Art);
        EXPECT_EQ(gruppe->Enabled(), fall.Breite) << fall.Art;
    }
    // Equal widths enable their panel only.
    ChooseForm(bfCircular);
    Child<QRadioButton>("RBAndereBreiten")->click();
    EXPECT_TRUE(Bild.FVerlAnders);
    EXPECT_FALSE(Child<TOrvPanel>("PnGleich")->Enabled());
    EXPECT_TRUE(Child<TOrvPanel>("PnAnders")->Enabled());
}

// The colour box needs two conditions at once: the vignette ticked and the mode set to vmFarbe.
// The test removes first one, then the other.
TEST_F(FraBildTest, UntickingTheVignetteDisablesTheFadeColourEvenForColour)
{
    Bild.FVignette = true;
    Bild.FVignetteModus = vmFarbe;
    Frame.SetInfos(&Bild, true);
    auto *farbe = Child<TOrvColorBox>("CBVignetteFarbe");
    EXPECT_TRUE(farbe->Enabled());
    EXPECT_TRUE(Child<QRadioButton>("RBFarbe")->isChecked());
    Child<TOrvCheckPanel>("CPVignette")->CheckBox()->click();
    EXPECT_FALSE(Bild.FVignette);
    EXPECT_FALSE(farbe->Enabled());
    EXPECT_FALSE(Child<TOrvGroupBox>("GBVerlaufsbreite")->Enabled());
    EXPECT_EQ(Changes, 1);
    // Ticked again with white as the fade, the colour stays off.
    Child<TOrvCheckPanel>("CPVignette")->CheckBox()->click();
    Child<QRadioButton>("RBWeiss")->click();
    EXPECT_EQ(Bild.FVignetteModus, vmWeiss);
    EXPECT_FALSE(farbe->Enabled());
}

TEST_F(FraBildTest, StoredValuesBeyondTheInputsAreShownHeldAndKeptUntilEdited)
{
    // Transparency is stored in percent and the widths as fractions: 150 is shown as 100, 2.5 (250
    // %) as 100 and -0.3 (-30 %) as 0. The picture keeps the stored numbers.
    Bild.FProzTransparenz = 150;
    Bild.FVerlGleich = 2.5f;
    Bild.FVerlHorz = -0.3f;
    Frame.SetInfos(&Bild, true);
    EXPECT_EQ(Child<TIntInput>("IITransparenz")->Value(), 100);
    EXPECT_EQ(Child<TIntInput>("IIVerlGleich")->Value(), 100);
    EXPECT_EQ(Child<TIntInput>("IIVerlHorz")->Value(), 0);
    // Entering and leaving every input without typing changes nothing.
    for (const char *name : {"IITransparenz", "IIDeckung", "IIVerlGleich", "IIVerlHorz"}) {
        auto *input = Child<TIntInput>(name);
        input->Edit()->setFocus();
        // Stands for leaving the input. The input must not write the held number it shows, or the
        // stored 150 would silently become 100.
        input->EditExit();
    }
    // Would deliver any change still waiting, so the zero count below also rules out one that was
    // merely delayed.
    Frame.CommitPending();
    EXPECT_EQ(Bild.FProzTransparenz, 150);
    EXPECT_FLOAT_EQ(Bild.FVerlGleich, 2.5f);
    EXPECT_FLOAT_EQ(Bild.FVerlHorz, -0.3f);
    EXPECT_EQ(Changes, 0);
    // An edit writes.
    Type("IITransparenz", QStringLiteral("40"));
    Frame.CommitPending();
    EXPECT_EQ(Bild.FProzTransparenz, 40);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraBildTest, TheVignetteFormListOffersTwentyNineKindsWithTheirNames)
{
    auto *box = Child<TDataComboBox>("CBVerlauf");
    ASSERT_EQ(box->Items().Count(), 29);
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(box->ItemHeight(), 70);
    // Form numbers in list order, which is not numeric order: entry 0 is form 2, entry 1 is form
    // 25. The same number indexes BlendFillNames, so entry 9 is form 30 and shows that name.
    const int erwartet[] = {2,  25, 3,  4,  26, 5,  27, 28, 29, 30, 6,  7,  8,  9, 10,
                            11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (int i = 0; i < 29; ++i) {
        EXPECT_EQ(box->GetValues(i), erwartet[i]) << i;
        EXPECT_EQ(box->Items().Get(i), BlendFillNames[size_t(erwartet[i])]) << i;
    }
    EXPECT_EQ(box->Items().Get(9), QStringLiteral(" diag. \\ nach innen"));
    // The null pointer is form number 0. Neither 0 nor 1 is offered, so looking them up must find
    // nothing.
    EXPECT_EQ(box->Items().IndexOfObject(nullptr), -1);
    EXPECT_EQ(box->Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(1))), -1);
}

TEST_F(FraBildTest, LoadingShowsThePictureAndRaisesNothing)
{
    Bild.FVignette = true;
    Bild.SetTransparenz(30);
    Bild.SetDeckung(60);
    Bild.FVerlauf = bfRounded;
    Bild.FVignetteModus = vmHintergrund;
    Bild.FVerlAnders = false;
    Bild.FVerlGleich = 0.125f;
    Frame.SetInfos(&Bild, true);
    EXPECT_EQ(Child<TIntInput>("IITransparenz")->Value(), 30);
    EXPECT_EQ(Child<TIntInput>("IIDeckung")->Value(), 60);
    EXPECT_EQ(Child<TDataComboBox>("CBVerlauf")->Value(), bfRounded);
    EXPECT_TRUE(Child<QRadioButton>("RBHintergrund")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>("RBGleicheBreite")->isChecked());
    // 12.5 % rounds half to even.
    EXPECT_EQ(Child<TIntInput>("IIVerlGleich")->Value(), 12);
    EXPECT_TRUE(Child<TOrvPanel>("PnGleich")->Enabled());
    // The vignette is on, but its mode is vmHintergrund, so there is no colour to choose.
    EXPECT_FALSE(Child<TOrvColorBox>("CBVignetteFarbe")->Enabled());
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Frame.Pending());
}

TEST_F(FraBildTest, PictureInfosOpensTheDialogAndNotifiesWhateverItAnswers)
{
    Frame.SetInfos(&Bild, true);
    std::vector<std::pair<TBild *, bool>> aufrufe;
    // Answers as if cancelled. The frame is expected to notify all the same, unlike an editor that
    // reports acceptance only.
    Frame.SetBildDlgExecute([&aufrufe](TBild &B, bool IstFeld) {
        aufrufe.emplace_back(&B, IstFeld);
        return false;
    });
    Child<QPushButton>("BtnBildInfos")->click();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].first, &Bild);
    // The flag matches the second argument given to SetInfos above.
    EXPECT_TRUE(aufrufe[0].second);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraBildTest, ATypedValueBeyondTheRangeIsRefusedWithTheRangeMessage)
{
    Bild.SetDeckung(20);
    Frame.SetInfos(&Bild, true);
    auto *meldung = Frame.findChild<TExtDialog *>(QStringLiteral("MsgRangeError"));
    ASSERT_NE(meldung, nullptr);
    QString titel;
    QString text;
    // The answer is arranged before anything is typed, because the message appears while EditExit
    // is running. It notes title and text, then closes the window.
    test::Answer(*meldung, [&](TExtDlgWindow &w) {
        titel = w.windowTitle();
        text = w.ShownText;
        w.done(mrOk);
    });
    Type("IIDeckung", QStringLiteral("150"));
    // The keys arrive one by one: 1 is written, then 15, while 150 lies beyond the range and is
    // not. The picture keeps 15, the last value in range, and does not go back to the initial 20.
    EXPECT_EQ(Bild.Deckung(), 15);
    Child<TIntInput>("IIDeckung")->EditExit();
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("Der eingegebene Wert muss"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 0 und 100 liegen!"))) << text.toStdString();
    EXPECT_EQ(Bild.Deckung(), 15);
}

TEST_F(FraBildTest, AStoredFormTheListDoesNotOfferSelectsNone)
{
    Bild.FVignette = true;
    // The first two are named forms that the list leaves out, and 77 stands for an arbitrary
    // unknown number. Each must survive loading unchanged, although no entry can show it.
    for (int32_t art : {int32_t(bfColor1), int32_t(bfColor2), 77}) {
        Bild.FVerlauf = art;
        Frame.SetInfos(&Bild, true);
        EXPECT_EQ(Child<TDataComboBox>("CBVerlauf")->ItemIndex(), -1) << art;
        EXPECT_FALSE(Child<TOrvGroupBox>("GBVerlaufsbreite")->Enabled()) << art;
        EXPECT_EQ(Bild.FVerlauf, art);
    }
    EXPECT_EQ(Changes, 0);
}

} // namespace
} // namespace opv

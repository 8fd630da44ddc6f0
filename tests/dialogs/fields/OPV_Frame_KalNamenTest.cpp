// The day number, weekday, calendar week and month name frames: one common part, the members'
// own format settings.
#include "dialogs/fields/OPV_Frame_KalNamen.h"

#include "../../props/FrameTestSupport.h"
#include "FeldFrameTestSupport.h"

#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/FontStuff.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace opv {
namespace {

// One row per frame under test. The accessors take the field as an argument instead of binding to
// the fixture's, so a test can also reach the settings of a second field.
struct TNamenFall
{
    // Serves both as the middle part of the control names and as the suffix of the test name, so
    // it must match the object names in the frame.
    const char *Name;
    // Returns a new frame that the caller owns; SetUp puts it straight into a unique_ptr.
    std::function<TFraKalNamen *()> Make;
    std::function<TTextInfo &(TFeldKalender &)> Text;
    std::function<TFontInfo &(TFeldKalender &)> Font;
};

const TNamenFall &Fall(int I)
{
    static const TNamenFall faelle[] = {
        {"TagDa", [] { return new TFraKalTagesdatum; },
         [](TFeldKalender &F) -> TTextInfo & { return F.TagDaTextInfo(); },
         [](TFeldKalender &F) -> TFontInfo & {
             return F.TagDaFontInfo();
         }},
        {"WoTag", [] { return new TFraKalWochentage; },
         [](TFeldKalender &F) -> TTextInfo & { return F.WoTagTextInfo(); },
         [](TFeldKalender &F) -> TFontInfo & {
             return F.WoTagFontInfo();
         }},
        {"KW", [] { return new TFraKalKalenderWochen; },
         [](TFeldKalender &F) -> TTextInfo & { return F.KWTextInfo(); },
         [](TFeldKalender &F) -> TFontInfo & {
             return F.KWFontInfo();
         }},
        {"Monat", [] { return new TFraKalMonatsnamen; },
         [](TFeldKalender &F) -> TTextInfo & { return F.MonatTextInfo(); },
         [](TFeldKalender &F) -> TFontInfo & {
             return F.MonatFontInfo();
         }},
    };
    return faelle[I];
}

// The parameter is a row index into the table. The frame is visible from SetUp on, so SetInfos
// loads the controls at once unless a test hides the frame first.
class FraKalNamenTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        Frame.reset(Fall(GetParam()).Make());
        Frame->OnChanged = Geaendert.Handler();
        Frame->resize(560, 600);
        Frame->show();
        // Qt gives keyboard focus only to widgets in the active window, which matters for tests
        // that type into an input.
        QApplication::setActiveWindow(Frame.get());
    }
    TTextInfo &Text() { return Fall(GetParam()).Text(Feld); }
    TFontInfo &Font() { return Fall(GetParam()).Font(Feld); }
    template<class T> T *Ctl(const char *Muster) const
    {
        // The row's name replaces %1, so "RB%1NachOben" becomes "RBTagDaNachOben" for row 0. A
        // missing control is only recorded as a failure, because ASSERT cannot be used in a
        // function that returns a value; the caller gets null and has to check it.
        const QString name = QString::fromLatin1(Muster).arg(QLatin1String(Fall(GetParam()).Name));
        auto *w = Frame->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    std::unique_ptr<TFraKalNamen> Frame;
    test::TFrameEventCount Geaendert;
};

// "Von unten nach oben" sets the direction, and a field with it checks that button.
TEST_P(FraKalNamenTest, DirectionUpwardsIsWrittenAndLoaded)
{
    // Starting from trNormal makes the click a real change, which must be reported once.
    Text().FTextRichtung = trNormal;
    Frame->SetInfos(&Feld);
    auto *oben = Ctl<TMyRadioButton>("RB%1NachOben");
    ASSERT_NE(oben, nullptr);
    EXPECT_EQ(oben->text(), QStringLiteral("Von unten nach oben"));
    oben->click();
    EXPECT_EQ(Text().FTextRichtung, trNachOben);
    EXPECT_EQ(Geaendert.Count, 1);

    // Loading another field has to replace the display without being taken for an edit, so the
    // count stays at 1 to the end.
    TFeldKalender zweites {nullptr, 0, 0, nullptr};
    Fall(GetParam()).Text(zweites).FTextRichtung = trNachOben;
    Frame->SetInfos(&zweites);
    EXPECT_TRUE(oben->isChecked());
    // None of the three buttons stands for trGedreht, so all of them must end up unchecked instead
    // of keeping the previous choice.
    Fall(GetParam()).Text(zweites).FTextRichtung = trGedreht;
    Frame->SetInfos(&zweites);
    EXPECT_FALSE(Frame->RBNormal->isChecked() || Frame->RBNachUnten->isChecked()
                 || oben->isChecked());
    EXPECT_EQ(Geaendert.Count, 1);
}

// The horizontal alignment goes through the text object: into the justification for the newer
// model, into the alignment for the older one; loading shows the alignment the text is drawn with.
TEST_P(FraKalNamenTest, HorizontalAlignmentFollowsTheTextModel)
{
    // The two settings start out different, so the entry shown tells which one was read: "Links"
    // can only come from the justification, not from the centred alignment.
    Text().FNeueAusricht = true;
    Text().FJustification = btjustLeft;
    Text().FAlignmentH = StringAlignmentCenter;
    Frame->SetInfos(&Feld);
    EXPECT_EQ(Frame->CoBHorzAusr->currentText(), QStringLiteral("Links"));
    // Entry 2 must reach the justification alone; the centred alignment is the proof that the
    // older setting was left untouched.
    test::ChooseFrameEntry(*Frame->CoBHorzAusr, 2);
    EXPECT_EQ(Text().FJustification, btjustRight);
    EXPECT_EQ(Text().FAlignmentH, StringAlignmentCenter);
    Frame->SetInfos(&Feld);
    EXPECT_EQ(Frame->CoBHorzAusr->currentText(), QStringLiteral("Rechts"));

    // With the flag off the same box writes the alignment instead, entry 0 giving
    // StringAlignmentNear. The three choices make up the count of 3, and the reloads in between
    // add nothing.
    Text().FNeueAusricht = false;
    Frame->SetInfos(&Feld);
    test::ChooseFrameEntry(*Frame->CoBHorzAusr, 0);
    EXPECT_EQ(Text().FAlignmentH, StringAlignmentNear);
    test::ChooseFrameEntry(*Frame->CoBVertAusr, 2);
    EXPECT_EQ(Text().FAlignmentV, StringAlignmentFar);
    EXPECT_EQ(Geaendert.Count, 3);
}

// Unticking "Größe:" disables the size and leaves it in the font; loading a size beyond the
// range writes nothing.
TEST_P(FraKalNamenTest, SizeTickSwitchesTheInputOnly)
{
    // The input stops at 72, so a stored size of 100 is displayed as 72.0 while the font keeps
    // 100. It must still be 100 after unticking, which shows that the clamped display was never
    // written back.
    Font().SetUseSize(true);
    Font().SetSize(100.0f);
    Frame->SetInfos(&Feld);
    EXPECT_DOUBLE_EQ(Frame->FISGroesse->Value(), 72.0);
    EXPECT_TRUE(Frame->FISGroesse->isEnabled());
    Frame->CBSGroesse->click();
    EXPECT_FALSE(Font().UseSize());
    EXPECT_FALSE(Frame->FISGroesse->isEnabled());
    EXPECT_FLOAT_EQ(Font().Size(), 100.0f);
    Frame->CBSGroesse->click();
    // The text uses a decimal comma, and 12,5 arrives in the font as 12.5. Two clicks and this
    // entry give the three events.
    test::Tippe(Frame->FISGroesse, QStringLiteral("12,5"));
    EXPECT_FLOAT_EQ(Font().Size(), 12.5f);
    EXPECT_EQ(Geaendert.Count, 3);
}

// A font name change keeps the chosen style, even where the new family's list shows the first.
TEST_P(FraKalNamenTest, FontNameChangeKeepsTheBoldBit)
{
    // Looks for the first installed family with bold and the first without; both must offer the
    // regular style. In GDI+ style numbers 0 is regular and 1 is bold. The reference picks the
    // slot to fill, and the loop ends as soon as both are found.
    QString mitFett;
    QString ohneFett;
    const TStrings &namen = FontNameList();
    for (int32_t i = 0; i < namen.Count() && (mitFett.isEmpty() || ohneFett.isEmpty()); ++i) {
        TGPFontFamily family(namen.Strings(i));
        QString &ziel = family.IsStyleAvailable(1) ? mitFett : ohneFett;
        if (ziel.isEmpty() && family.IsStyleAvailable(0))
            ziel = namen.Strings(i);
    }
    // The result depends on the fonts of the machine, so the test is skipped where no such pair
    // exists.
    if (mitFett.isEmpty() || ohneFett.isEmpty())
        GTEST_SKIP() << "needs a family with bold and one without";
    Font().SetUseName(true);
    Font().SetUseStyle(true);
    Font().SetName(mitFett);
    TFontStyles fett;
    fett.Set(fsBold, true);
    Font().SetStyle(fett);
    Frame->SetInfos(&Feld);
    EXPECT_EQ(Frame->CoBSStyle->currentText(), QStringLiteral("Fett"));
    // The new family has no bold, so the style box falls back to its first entry while the font
    // still holds the bold bit. That fallback must not be written to the font or reported, which
    // leaves the name change as the only event.
    test::ChooseFrameEntry(*Frame->CoBSArt, Frame->CoBSArt->Items().IndexOf(ohneFett));
    EXPECT_EQ(Font().Name(), ohneFett);
    EXPECT_TRUE(Font().Style().Contains(fsBold));
    EXPECT_EQ(Frame->CoBSStyle->currentIndex(), 0);
    EXPECT_EQ(Geaendert.Count, 1);
}

// A hidden frame shows the new field's values the moment it is shown.
TEST_P(FraKalNamenTest, HiddenFrameLoadsWhenShown)
{
    // Hiding before SetInfos postpones the load: the button stays unchecked until show, and the
    // late load reports nothing either.
    Frame->hide();
    Text().FTextRichtung = trNachUnten;
    Frame->SetInfos(&Feld);
    EXPECT_TRUE(Frame->MustUpdate());
    EXPECT_FALSE(Frame->RBNachUnten->isChecked());
    Frame->show();
    EXPECT_FALSE(Frame->MustUpdate());
    EXPECT_TRUE(Frame->RBNachUnten->isChecked());
    EXPECT_EQ(Geaendert.Count, 0);
}

// The row names become the test suffixes, for example "KW" for index 2. GoogleTest requires them
// to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Namen, FraKalNamenTest, ::testing::Range(0, 4), [](const auto &Info) {
    return std::string(Fall(Info.param).Name);
});

// Only the month-name format enables the name length and the capitals box, on loading too.
TEST(FraKalMonatsnamenTest, NameSettingsOnlyForTheMonthNameFormat)
{
    // Starts with a numeric format so that the first load has to disable the name settings.
    // Choosing entry 0 enables them, and entry 5, mfRoem, disables them again.
    TFeldKalender feld {nullptr, 0, 0, nullptr};
    feld.FMonatFormat = mfZahl0;
    TFraKalMonatsnamen frame;
    test::TFrameEventCount geaendert;
    frame.OnChanged = geaendert.Handler();
    frame.show();
    frame.SetInfos(&feld);
    EXPECT_FALSE(frame.PnMonatName->Enabled());
    EXPECT_FALSE(frame.CBMonatGrossBst->isEnabled());
    test::ChooseFrameEntry(*frame.CoBMonatFormat, 0);
    EXPECT_EQ(feld.FMonatFormat, mfName);
    EXPECT_TRUE(frame.PnMonatName->Enabled());
    test::ChooseFrameEntry(*frame.CoBMonatName, 2);
    EXPECT_EQ(feld.FMonatName, mnKurz2);
    test::ChooseFrameEntry(*frame.CoBMonatFormat, 5);
    EXPECT_EQ(feld.FMonatFormat, mfRoem);
    EXPECT_FALSE(frame.CoBMonatName->isEnabled());
    // Written straight into the field, so the controls follow only after the next SetInfos. That
    // load adds no event: the count of 3 comes from the three choices in the boxes.
    feld.FMonatFormat = mfName;
    frame.SetInfos(&feld);
    EXPECT_TRUE(frame.CoBMonatName->isEnabled());
    EXPECT_EQ(geaendert.Count, 3);
}

// The weekday frame's Saturday and Sunday overrides: the four fixed style names, each override
// enabled by its own box.
TEST(FraKalWochentageTest, SaturdayAndSundayOverrides)
{
    // One override starts off and the other on, so a box that enabled the wrong control would show
    // up at once.
    TFeldKalender feld {nullptr, 0, 0, nullptr};
    feld.FWoTagSaStyleUse = false;
    feld.FWoTagSoColorUse = true;
    TFraKalWochentage frame;
    frame.show();
    frame.SetInfos(&feld);
    ASSERT_EQ(frame.CoBWoTagSStyleSa->count(), 4);
    EXPECT_EQ(frame.CoBWoTagSStyleSa->itemText(0), QStringLiteral("Standard"));
    EXPECT_EQ(frame.CoBWoTagSStyleSa->itemText(3), QStringLiteral("Fett Kursiv"));
    EXPECT_FALSE(frame.CoBWoTagSStyleSa->isEnabled());
    EXPECT_TRUE(frame.CoBWoTagSFarbeSo->Enabled());
    frame.CBWoTagSStyleSa->click();
    EXPECT_TRUE(feld.FWoTagSaStyleUse);
    EXPECT_TRUE(frame.CoBWoTagSStyleSa->isEnabled());
    // Entry 3, "Fett Kursiv", has to set both bits in Saturday's style; Sunday's style is checked
    // to make sure the two are not mixed up.
    test::ChooseFrameEntry(*frame.CoBWoTagSStyleSa, 3);
    EXPECT_TRUE(feld.FWoTagSaStyle.Contains(fsBold));
    EXPECT_TRUE(feld.FWoTagSaStyle.Contains(fsItalic));
    EXPECT_FALSE(feld.FWoTagSoStyle.Contains(fsBold));
    test::ChooseFrameEntry(*frame.CoBWoTagFormat, 0);
    EXPECT_EQ(feld.FWoTagName, tnKomplett);
    frame.CBWoTagGrossBst->click();
    EXPECT_TRUE(feld.FWoTagGrossBst);
}

} // namespace
} // namespace opv

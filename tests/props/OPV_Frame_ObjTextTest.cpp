/*
 * Drives the property frame of a calendar text field through its real widgets and checks what
 * reaches the field, the display and the listeners. The fixture pins the date to March 2025,
 * because the month rows, the months sent to the hook and the year in the examples are worked out
 * from it. A typical test fills a TFeldText, loads it with Laden, acts on widgets found by name,
 * then reads the field, the change counter or the reported months. Dialog steps have to be set up
 * before the click that opens the dialog, since that click returns only after it closes.
 */
#include "props/OPV_Frame_ObjText.h"

#include "FontTestFamilies.h"
#include "FrameTestSupport.h"

#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/PromptEditing.h"
#include "document/DocumentTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "props/OPV_MonatsTextDlg.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace opv {
namespace {

QByteArray TextFeldBytes(const TFeldText &Feld)
{
    return test::Written([&](TWriter &w) { Feld._Write(w); });
}

class FraObjTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CurrentDate() hands out a reference to shared state. This copy lets TearDown undo the
        // date set here as well as the months that some tests write later.
        FAltesDatum = CurrentDate();
        CurrentDate().Year = 2025;
        CurrentDate().Month = 3;
        // The page has to exist before Area() is called, because the fields are built on its first
        // area.
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
        Feld = std::make_unique<TFeldText>(Area(), nullptr, 0, 0);
        Anderes = std::make_unique<TFeldText>(Area(), nullptr, 0, 0);
        SetObjTextAktMonatHook([this](int32_t Monat) { Gezeigt.push_back(Monat); });
        // The field is read from the frame at the moment of the announcement. That tells a test
        // whether late typing was reported for the field it belongs to or for the one loaded next.
        Frame.OnTextChanged = [this](QObject *) {
            ++Changes;
            FelderBeiAenderung.push_back(Frame.Feld());
        };
        Frame.show();
        // Keyboard focus needs an active window, and the typing tests depend on setFocus taking
        // effect.
        QApplication::setActiveWindow(&Frame);
    }
    void TearDown() override
    {
        // Unloading comes first, while hook, layout and test date are still in place, because
        // letting go of a field can announce text typed into it. The hook captures this, so it
        // must be gone before the fixture is.
        Frame.SetInfos(nullptr, nullptr, nullptr, nullptr);
        SetObjTextAktMonatHook(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltesDatum;
    }
    TLayoutBereich *Area() const { return Layout.GetSeite(0, 0)->FindBereich(0); }
    // Null stands for Feld here, so this cannot unload the frame; that takes a direct SetInfos
    // call with null.
    void Laden(TFeldText *F = nullptr)
    {
        Frame.SetInfos(F ? F : Feld.get(), nullptr, nullptr, nullptr);
    }
    // Searches all levels below the frame, so a control is found on whichever page it sits. EXPECT
    // is used because ASSERT does not compile in a function that returns a value; the caller still
    // receives the null pointer.
    template<class T> T *Find(const char *Name)
    {
        T *found = Frame.findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }
    bool RowBold(int Zeile)
    {
        return Frame.LblMonat[size_t(Zeile)]->font().bold()
            && Frame.LblMonText[size_t(Zeile)]->font().bold();
    }

    TCurrentDate FAltesDatum;
    // Declared before the fields and the frame and therefore destroyed after them: the fields are
    // built on an area that belongs to this layout.
    test::TTestLayout Layout;
    std::unique_ptr<TFeldText> Feld;
    std::unique_ptr<TFeldText> Anderes;
    TFraObjText Frame;
    int Changes = 0;
    std::vector<TFeldText *> FelderBeiAenderung;
    std::vector<int32_t> Gezeigt;
};

// The row is (month - 1 + offset) modulo 12, brought into 0 to 11 when negative. Month 3 with
// offset 40 gives 42 and row 6; with -30 it gives -28, and adding 36 leads to row 8. The last case
// nears the 32-bit limit: 4 - 2147483647 is -2147483643, which lands on row 9.
TEST_F(FraObjTextTest, TheSelectedMonthRowFollowsTheCurrentMonthAndTheOffset)
{
    struct Fall
    {
        int32_t AktMonat;
        int32_t Offset;
        int32_t Zeile;
    };
    // Offsets of any size, as files may hold them, still land on a row.
    const Fall faelle[] = {{3, 0, 2},   {3, 2, 4},   {2, -3, 10},  {3, 40, 6},
                           {3, -30, 8}, {1, -12, 0}, {12, 23, 10}, {5, -2147483647, 9}};
    for (const Fall &fall : faelle) {
        CurrentDate().Month = fall.AktMonat;
        Feld->FMonOffset = fall.Offset;
        Laden();
        EXPECT_EQ(Frame.ShowIndex(), fall.Zeile) << fall.AktMonat << " " << fall.Offset;
        for (int zeile = 0; zeile < 12; ++zeile)
            EXPECT_EQ(RowBold(zeile), zeile == fall.Zeile) << fall.Offset << " row " << zeile;
    }
    EXPECT_EQ(Frame.LblMonat[4]->text(), QStringLiteral("Mai:"));
    EXPECT_EQ(Changes, 0);
}

// A row names the month printed, while the hook gets the month of the page, which is the row minus
// the offset. January minus 2 is November; 14 and -10 each differ from 2 by a whole year and lead
// to the same page.
TEST_F(FraObjTextTest, ClickingARowShowsThePageThatPrintsIt)
{
    for (int32_t offset : {2, 14, -10}) {
        Feld->FMonOffset = offset;
        Feld->FTextType = ttMon;
        Laden();
        ASSERT_EQ(Frame.PCText->currentIndex(), 2);
        Gezeigt.clear();
        const int vorher = Changes;
        QTest::mouseClick(Find<QWidget>("PnMonRow01"), Qt::LeftButton, {}, QPoint(30, 10));
        ASSERT_EQ(Gezeigt.size(), 1u) << offset;
        EXPECT_EQ(Gezeigt.back(), 11) << "November for offset " << offset;
        EXPECT_EQ(Frame.ShowIndex(), 0);
        EXPECT_TRUE(RowBold(0));
        EXPECT_EQ(Changes, vorher + 1);
    }
    // Leaving the page brings the main window back to the month it had at loading.
    Gezeigt.clear();
    Frame.PCText->setCurrentIndex(0);
    EXPECT_EQ(Gezeigt, std::vector<int32_t> {3});
    EXPECT_EQ(Feld->FTextType, ttFix);
}

TEST_F(FraObjTextTest, StoredValuesBeyondTheInputsAreShownAtTheBoundAndKeptUnlessEdited)
{
    Feld->FMonOffset = 40;
    Feld->FKWoOffset = -99;
    Feld->FFeierAnzahl = 0;
    Feld->FLNAnzahl = 77;
    Feld->FLNFuellBreite = 25.0f;
    // Through a file, as such values arrive.
    const TLeseVersionScope scope {ProgLayoutVersion, ProgDateiVersion};
    const QByteArray bytes = TextFeldBytes(*Feld);
    TFeldText gelesen(Area(), nullptr, 0, 0);
    test::ReadFrom(bytes, [&](TReader &r) {
        // _Read expects the leading integer of the written data to be consumed already.
        r.ReadInteger();
        gelesen._Read(r);
    });
    ASSERT_EQ(gelesen.FMonOffset, 40);
    Laden(&gelesen);
    EXPECT_EQ(Find<TIntInput>("IIMonOffset")->Value(), 23);
    EXPECT_EQ(Find<TIntInput>("IIWoOffset")->Value(), -53);
    EXPECT_EQ(Find<TIntInput>("IIFeierAnzahl")->Value(), 1);
    EXPECT_EQ(Find<TIntInput>("IILNAnzahl")->Value(), 12);
    // The row follows the stored 40 and not the 23 on display: 2 + 40 is 42, row 6, whereas 2 + 23
    // would be 25, row 1.
    EXPECT_EQ(Frame.ShowIndex(), 6);
    // Loading, paging and clicking rows and another control write none of them back.
    Frame.PCText->setCurrentIndex(2);
    QTest::mouseClick(Find<QWidget>("PnMonRow12"), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(Frame.ShowIndex(), 11);
    Frame.PCText->setCurrentIndex(1);
    // Clicked twice, so that the field is written to but ends with its old value and the bytes can
    // still be compared.
    Find<QCheckBox>("CBJahrRoem")->click();
    Find<QCheckBox>("CBJahrRoem")->click();
    // Turning the pages changes the field's kind of text. It is put back so that the comparison
    // speaks for the other values alone.
    gelesen.FTextType = Feld->FTextType;
    EXPECT_EQ(TextFeldBytes(gelesen), bytes);
    // An edit writes the input's value.
    Find<TIntInput>("IIMonOffset")->SetValue(5);
    Find<TIntInput>("IIMonOffset")->OnChangeValue(nullptr);
    EXPECT_EQ(gelesen.FMonOffset, 5);
    // gelesen is a local and is destroyed before TearDown runs, so the frame has to let go of it
    // here.
    Frame.SetInfos(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(FraObjTextTest, TheLastTickedBoxOfAGroupCannotBeCleared)
{
    Feld->FVarText = vtFeiertag;
    Feld->FTextType = ttVar;
    Feld->FFeierTage = true;
    Feld->FSonderTage = false;
    Feld->FFestTage = false;
    Feld->FSZSymbol = true;
    Feld->FSZBezeichnung = false;
    Feld->FFerienMark = true;
    Feld->FFerienZeit = true;
    Laden();
    const std::vector<std::vector<const char *>> gruppen
        = {{"CBFeierTage", "CBSonderTage", "CBFestTage"},
           {"CBFerienMark", "CBFerienZeit"},
           {"CBSZSymbol", "CBSZBezeichnung"},
           {"CBTermWTermine", "CBTermETermine"},
           {"CBLNFeierTage", "CBLNSonderTage"}};
    // The ticks are counted from the boxes as loaded, because the last two groups keep the field's
    // defaults. A box is locked when it is the only one ticked: CBFeierTage starts locked, while
    // CBFerienMark and CBFerienZeit, both ticked, stay free.
    for (const auto &gruppe : gruppen) {
        int an = 0;
        for (const char *name : gruppe)
            an += Find<QCheckBox>(name)->isChecked() ? 1 : 0;
        for (const char *name : gruppe) {
            QCheckBox *box = Find<QCheckBox>(name);
            EXPECT_EQ(box->isEnabled(), !(an == 1 && box->isChecked())) << name;
        }
    }
    // A second box ticked frees the first; clearing it again locks the first once more.
    QCheckBox *feier = Find<QCheckBox>("CBFeierTage");
    QCheckBox *sonder = Find<QCheckBox>("CBSonderTage");
    sonder->click();
    EXPECT_TRUE(Feld->FSonderTage);
    EXPECT_TRUE(feier->isEnabled());
    EXPECT_TRUE(sonder->isEnabled());
    feier->click();
    EXPECT_FALSE(Feld->FFeierTage);
    EXPECT_FALSE(sonder->isEnabled());
    // The box is disabled by now, so the mouse click must change neither box nor field, and the
    // total stays at the two changes made above.
    QTest::mouseClick(sonder, Qt::LeftButton);
    EXPECT_TRUE(sonder->isChecked());
    EXPECT_TRUE(Feld->FSonderTage);
    EXPECT_EQ(Changes, 2);
}

// Display and storage differ: the edit shows a soft hyphen where the field keeps a space. Three
// typed keys give three changes, so the clear() before them counts for none.
TEST_F(FraObjTextTest, TheHolidaySeparatorShowsSpacesAsSoftHyphens)
{
    Feld->FFeierTrenner = QStringLiteral(" ");
    Feld->FVarText = vtFeiertag;
    Feld->FTextType = ttVar;
    Laden();
    QLineEdit *trenner = Find<QLineEdit>("EdtFeierTrenner");
    EXPECT_EQ(trenner->text(), QString(QChar(0x00AD)));
    EXPECT_EQ(trenner->maxLength(), 5);
    trenner->clear();
    trenner->setFocus();
    QTest::keyClicks(trenner, QStringLiteral("a b"));
    EXPECT_EQ(trenner->text(), QStringLiteral("a\u00ADb"));
    EXPECT_EQ(Feld->FFeierTrenner, QStringLiteral("a b"));
    // The separator announces every key at once.
    EXPECT_EQ(Changes, 3);
    EXPECT_FALSE(Frame.TimerText->isActive());
}

// One list entry covers three kinds, and two boxes choose among them: year alone is vtJahr, both
// are vtMonatJahr, month alone is vtMonat. The only ticked box is locked, so that a kind is left
// to store.
TEST_F(FraObjTextTest, MonthAndYearDecideTheKindOfTheFirstEntry)
{
    Feld->FVarText = vtJahr;
    Feld->FTextType = ttVar;
    Laden();
    EXPECT_EQ(Frame.CBVarInhalt->ItemIndex(), 0);
    QCheckBox *monat = Find<QCheckBox>("CBMonat");
    QCheckBox *jahr = Find<QCheckBox>("CBJahr");
    EXPECT_FALSE(monat->isChecked());
    EXPECT_FALSE(jahr->isEnabled());
    EXPECT_FALSE(Find<QWidget>("PnMonat")->isEnabled());
    // Another entry, then back to "Monat / Jahr" with only the year ticked.
    test::ChooseEntry(*Frame.CBVarInhalt, QStringLiteral("Sternzeichen"));
    EXPECT_EQ(Feld->FVarText, vtSZeichen);
    EXPECT_EQ(Frame.PCVarTextInhalt->currentIndex(), vtSZeichen - 2);
    test::ChooseEntry(*Frame.CBVarInhalt, QStringLiteral("Monat / Jahr"));
    EXPECT_EQ(Feld->FVarText, vtJahr);
    monat->click();
    EXPECT_EQ(Feld->FVarText, vtMonatJahr);
    EXPECT_TRUE(jahr->isEnabled());
    EXPECT_TRUE(Find<QWidget>("PnMonat")->isEnabled());
    jahr->click();
    EXPECT_EQ(Feld->FVarText, vtMonat);
    EXPECT_FALSE(monat->isEnabled());
}

// The frame has one colour scheme box and one month offset panel and hands them from page to page.
// The pointer fetched at the start stays valid, since a move changes the parent and not the
// object. Pages inside PCVarTextInhalt are indexed by the kind minus 2.
TEST_F(FraObjTextTest, TheColourSchemeBoxMovesWithThePage)
{
    QCheckBox *farbschema = Find<QCheckBox>("CBFarbschema");
    Feld->FTextType = ttMon;
    Laden();
    EXPECT_EQ(farbschema->parentWidget(), Frame.TSMonText);
    EXPECT_EQ(farbschema->y(), 310);
    EXPECT_EQ(Frame.PnMonOffset->parentWidget(), Frame.TSMonText);
    Frame.PCText->setCurrentIndex(1);
    EXPECT_EQ(Frame.PnMonOffset->parentWidget(), Frame.TSVarText);
    test::ChooseEntry(*Frame.CBVarInhalt, QStringLiteral("Text mit Platzhaltern"));
    EXPECT_EQ(farbschema->parentWidget(), Frame.PCVarTextInhalt->widget(vtVariable - 2));
    EXPECT_EQ(farbschema->y(), 170);
    test::ChooseEntry(*Frame.CBVarInhalt, QStringLiteral("Termine"));
    EXPECT_EQ(farbschema->parentWidget(), Frame.PCVarTextInhalt->widget(0));
    EXPECT_EQ(Frame.GBAusgabeformat->parentWidget(), Frame.PCVarTextInhalt->widget(vtTermine - 2));
}

TEST_F(FraObjTextTest, APlaceholderGoesToTheCaret)
{
    Feld->FTextType = ttVar;
    Feld->FVarText = vtVariable;
    Feld->FVarTextText = QStringLiteral("ab");
    Laden();
    QComboBox *liste = Find<QComboBox>("CBVarEinfuegen");
    ASSERT_EQ(liste->count(), 23);
    // The examples are those of the shown month: March 2025.
    EXPECT_EQ(liste->itemText(10), QStringLiteral("Jahreszahl (\"2025\")"));
    EXPECT_EQ(liste->itemText(15), QStringLiteral("Arbeitstage, Samstag ist arbeitsfrei"));
    TPromptMemo *memo = Find<TPromptMemo>("MmVarText");
    // textCursor() returns a copy, so moving it has no effect until it is set back. Position 1
    // lies between a and b.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
    test::ChooseFrameEntry(*liste, 4);
    EXPECT_EQ(Feld->FVarTextText, QStringLiteral("a{m}b"));
    EXPECT_EQ(liste->currentIndex(), -1);
}

// Typed text enters the field at once, while its announcement waits for TimerText. Loading another
// field must bring the announcement forward while the old field is still in place, or the change
// would be credited to the wrong one.
TEST_F(FraObjTextTest, TypedTextIsAnnouncedForItsFieldBeforeAnotherIsLoaded)
{
    Laden();
    TPromptMemo *memo = Find<TPromptMemo>("MmFixText");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("xy"));
    EXPECT_EQ(Feld->Text(), QStringLiteral("xy"));
    EXPECT_EQ(Changes, 0);
    Laden(Anderes.get());
    ASSERT_EQ(Changes, 1);
    EXPECT_EQ(FelderBeiAenderung.back(), Feld.get());
    EXPECT_FALSE(Frame.TimerText->isActive());
    EXPECT_EQ(Anderes->Text(), QString());
    // Hiding the frame announces too; the week text is typed as the memos are.
    Frame.PCText->setCurrentIndex(1);
    QLineEdit *woche = Find<QLineEdit>("EdtKWoText");
    woche->setFocus();
    QTest::keyClicks(woche, QStringLiteral("!"));
    EXPECT_EQ(Anderes->FKWoText, QStringLiteral(". Woche!"));
    const int vorher = Changes;
    Frame.hide();
    EXPECT_EQ(Changes, vorher + 1);
    EXPECT_EQ(FelderBeiAenderung.back(), Anderes.get());
}

// A family with a bold face only: an installed bold face registered under a family name of its
// own (the name patched in place, same length, so that no offset of the file moves).
QString NurFettFamilie()
{
    // The static runs the lambda once, so the font is registered a single time, and a failure is
    // remembered as an empty name that makes the test skip.
    static const QString familie = [] {
        QFile datei(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"));
        if (!datei.open(QIODevice::ReadOnly))
            return QString();
        QByteArray daten = datei.readAll();
        const QString alt = QStringLiteral("Liberation Sans");
        const QString neu = QStringLiteral("Liberation Fatt");
        daten.replace(alt.toLatin1(), neu.toLatin1());
        QByteArray alt16;
        QByteArray neu16;
        for (int i = 0; i < alt.size(); ++i) {
            // Font name tables also hold names as UTF-16 with the high byte first, so L is 00 4C.
            // Both spellings have to be replaced for the new family name to hold throughout.
            alt16.append('\0').append(char(alt[i].unicode()));
            neu16.append('\0').append(char(neu[i].unicode()));
        }
        daten.replace(alt16, neu16);
        if (QFontDatabase::addApplicationFontFromData(daten) < 0)
            return QString();
        return neu;
    }();
    return familie;
}

TEST_F(FraObjTextTest, NormalKeepsBoldOnAFontWithoutARegularFace)
{
    const QString familie = NurFettFamilie();
    if (familie.isEmpty())
        GTEST_SKIP() << "no bold face to register";
    TFontInfo font;
    font.SetName(familie);
    ASSERT_TRUE(font.HasBold());
    ASSERT_FALSE(font.HasRegular());
    font.SetBold(true);
    font.SetItalic(true);
    font.SetUnderline(true);
    font.SetStrikeOut(true);
    Feld->SetUseParentFont(false);
    Feld->SetTextFont(font);
    Laden();
    // Without a regular face there is nothing to switch to when bold is turned off, so the button
    // is disabled. For the same reason the click on Normal below clears three styles but leaves
    // bold.
    EXPECT_FALSE(Find<QToolButton>("BtnFSFett")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("BtnFSUnterstrichen2")->isChecked());
    Find<QToolButton>("BtnFSNormal")->click();
    EXPECT_FALSE(Feld->TextFont().Italic());
    EXPECT_FALSE(Feld->TextFont().Underline());
    EXPECT_FALSE(Feld->TextFont().StrikeOut());
    EXPECT_TRUE(Feld->TextFont().Bold());
    EXPECT_EQ(Feld->TextFont().Name(), familie);
    EXPECT_EQ(Changes, 1);
    // Both sets of style buttons show the field's font.
    EXPECT_FALSE(Find<QToolButton>("BtnFSUnterstrichen2")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("BtnFSFett2")->isChecked());
    // A font with a regular face loses its bold.
    Feld->SetTextFont(TFontInfo());
    Laden();
    Find<QToolButton>("BtnFSFett")->click();
    EXPECT_TRUE(Feld->TextFont().Bold());
    Find<QToolButton>("BtnFSNormal2")->click();
    EXPECT_FALSE(Feld->TextFont().Bold());
}

TEST_F(FraObjTextTest, DeletingAMonthsTextAsksWithItsNameAndKeepsTheRowSelected)
{
    auto text = NewMonatsText();
    text->mtText = QStringLiteral("Wonnemonat");
    Feld->SetMonatsText(4, std::move(text));
    Feld->FTextType = ttMon;
    Laden();
    EXPECT_EQ(Frame.LblMonText[4]->text(), QStringLiteral("Wonnemonat"));
    EXPECT_TRUE(Frame.BtnMonDel[4]->isEnabled());
    EXPECT_FALSE(Frame.BtnMonDel[5]->isEnabled());
    // "No" first: nothing goes, the row is selected.
    QString frage;
    // Set up before the click, because the click returns only after the dialog has been answered.
    // The question is copied out so that it can be checked afterwards.
    test::Answer(*Frame.DlgLoeschen, [&frage](TExtDlgWindow &Window) {
        frage = Window.ShownText;
        test::ClickButton(Window, "Btn2");
    });
    Frame.BtnMonDel[4]->click();
    EXPECT_TRUE(frage.contains(QStringLiteral("für den Monat Mai wirklich entfernt werden?")))
        << frage.toStdString();
    EXPECT_EQ(Frame.DlgLoeschen->Title, QStringLiteral("Bestätigung?"));
    ASSERT_NE(Feld->GetMonatsText(4), nullptr);
    // Loading selected row 2 for March; the delete button moves the selection to its own row even
    // when the answer is no.
    EXPECT_EQ(Frame.ShowIndex(), 4);
    test::Answer(*Frame.DlgLoeschen,
                 [](TExtDlgWindow &Window) { test::ClickButton(Window, "Btn1"); });
    Frame.BtnMonDel[4]->click();
    EXPECT_EQ(Feld->GetMonatsText(4), nullptr);
    EXPECT_EQ(Frame.LblMonText[4]->text(), QString());
    EXPECT_FALSE(Frame.BtnMonDel[4]->isEnabled());
    EXPECT_EQ(Frame.ShowIndex(), 4);
    EXPECT_TRUE(RowBold(4));
}

TEST_F(FraObjTextTest, MovingAndExchangingMonthTexts)
{
    for (int m : {0, 1, 2}) {
        auto text = NewMonatsText();
        text->mtText = MonatName(m + 1);
        Feld->SetMonatsText(m, std::move(text));
    }
    Feld->FTextType = ttMon;
    CurrentDate().Month = 1;
    Laden();
    ASSERT_EQ(Frame.ShowIndex(), 0);
    // The popup offers every month but the selected one.
    emit Frame.PMMonate->aboutToShow();
    // The aboutToShow signal is raised by hand, which brings the entries up to date without
    // opening a popup.
    EXPECT_FALSE(Frame.FPMMoveSubs[0]->isEnabled());
    EXPECT_TRUE(Frame.FPMMoveSubs[2]->isEnabled());
    EXPECT_EQ(Frame.FPMMoveSubs[0]->text(), QStringLiteral("01: Januar"));
    EXPECT_EQ(Frame.FPMExchSubs[11]->objectName(), QStringLiteral("PMTauschen12"));
    EXPECT_FALSE(Frame.PMKopieren->isVisible());
    // Moving takes January out of row 0 and puts it in at row 2, so February and March each go up
    // one row.
    Frame.FPMMoveSubs[2]->trigger();
    EXPECT_EQ(Frame.LblMonText[0]->text(), QStringLiteral("Februar"));
    EXPECT_EQ(Frame.LblMonText[1]->text(), QStringLiteral("März"));
    EXPECT_EQ(Frame.LblMonText[2]->text(), QStringLiteral("Januar"));
    // The selection is still on row 0, which now holds February. Exchanging it with the empty row
    // 5 leaves row 0 empty.
    Frame.FPMExchSubs[5]->trigger();
    EXPECT_EQ(Frame.LblMonText[0]->text(), QString());
    EXPECT_EQ(Frame.LblMonText[5]->text(), QStringLiteral("Februar"));
    EXPECT_EQ(Changes, 2);
}

// Runs Step inside the monthly dialog's modal run, then makes sure the run ends.
void ImMonatsTextDialog(std::function<void(TDlgMonatsText &)> Step)
{
    // The timer fires inside the dialog's own event loop, so this has to be queued before the
    // click that opens the dialog. Step is captured by value because this function has returned by
    // then. A dialog left open would block the test for good, hence the reject.
    QTimer::singleShot(0, qApp, [Step] {
        TDlgMonatsText &dialog = TDlgMonatsText::Instance();
        ASSERT_TRUE(dialog.isVisible());
        Step(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.reject();
        }
    });
}

TEST_F(FraObjTextTest, EditingAMonthRunsTheDialogWhileTheFrameIsHidden)
{
    Feld->FTextType = ttMon;
    Laden();
    bool verborgen = false;
    ImMonatsTextDialog([&](TDlgMonatsText &Dialog) {
        verborgen = !Frame.isVisible();
        EXPECT_EQ(Dialog.Monat(), 7);
        EXPECT_EQ(Dialog.PageControl->tabText(0), QStringLiteral("Text für August"));
        Dialog.BtnOK->click();
    });
    Frame.BtnMonEdit[7]->click();
    EXPECT_TRUE(verborgen);
    EXPECT_TRUE(Frame.isVisible());
    // Accepted with an empty text: a record that shows nothing.
    ASSERT_NE(Feld->GetMonatsText(7), nullptr);
    EXPECT_EQ(Feld->GetMonatsText(7)->mtText, QString());
    EXPECT_EQ(Frame.LblMonText[7]->text(), QString());
    EXPECT_TRUE(Frame.BtnMonDel[7]->isEnabled());
    EXPECT_EQ(Frame.ShowIndex(), 7);
    EXPECT_GE(Changes, 2);
}

} // namespace
} // namespace opv

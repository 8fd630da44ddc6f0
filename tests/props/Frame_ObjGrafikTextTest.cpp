/*
 * Drives the properties frame of a graphic-text field, first on its own and then docked in the
 * properties panel. The fixture adds two fonts to the shared pool, points the font folder at a
 * temporary directory and answers the file chooser from a queue. A test puts a field on the page,
 * binds it with SetInfos, works the child controls and compares the field with the number of
 * events raised. Typed text reaches the field with each key, but its announcement waits for
 * Timer1, CommitPending or the next SetInfos, and several tests turn on that difference.
 */
#include "props/Frame_ObjGrafikText.h"

#include "../fields/GraphicFontsTestSupport.h"
#include "FrameTestSupport.h"
#include "editing/EditTestSupport.h"

#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/PromptEditing.h"
#include "fields/FeldGrafikText.h"
#include "fields/GraphicsFontsDlg.h"
#include "fields/GraphicsFontsFrame.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_TextFormatierung.h"
#include "props/OPV_Eigenschaften.h"
#include "support/TestEnvironment.h"
#include "text/TextInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Two graphic fonts of their own in a folder of their own, and graphic-text fields on the page.
class FraObjGrafikTextTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        ASSERT_TRUE(Ordner.isValid());
        SetGraphicFontsFolder(Ordner.path());
        RegisterFeldGrafikText();
        Alpha = Schrift(QStringLiteral("GtAlpha"), Qt::red);
        Beta = Schrift(QStringLiteral("GtBeta"), Qt::blue);
        // The chooser is static and shared by the whole program, so the previous one has to be
        // kept before the next line replaces it.
        Gespeichert = TDlgGraphicFonts::ChooseFontFile;
        // Hands out the queued paths from front to back. With an empty queue it returns an empty
        // string, so a test that expects no file needs no preparation.
        TDlgGraphicFonts::ChooseFontFile = [this](QWidget *, const QString &) {
            return Antworten.isEmpty() ? QString() : Antworten.takeFirst();
        };
    }
    // Undoes SetUp in reverse. The chooser goes back first because its replacement captures this
    // fixture and must not be called once the fixture is gone.
    void TearDown() override
    {
        TDlgGraphicFonts::ChooseFontFile = Gespeichert;
        SetGraphicFontsFolder(QString());
        test::EditFixture::TearDown();
    }

    // Makes a font for the six letters of "ABCabc" from one plain glyph, then gives the entry at
    // index 0 a coloured glyph. The pool receives the font, so the pointer returned here is for
    // comparing and looking up and must not be deleted.
    TGraphicFont *Schrift(const QString &Name, QColor Farbe)
    {
        auto font = test::PlainFont(QStringLiteral("ABCabc"), *test::PlainChar(20, 30, 10));
        font->SetCharInfo(0, test::PlainChar(20, 30, 10, 0, 0, Farbe));
        font->SetFilename(Name);
        // Taken before the move, because the unique_ptr is null afterwards.
        TGraphicFont *raw = font.get();
        GraphicsFontsPool().AddNewFont(std::move(font));
        return raw;
    }
    // Puts a field with font Alpha on the active layer. FontSize is ten times the number shown in
    // the frame (125 appears as 12.5), while LineSpace is shown unscaled. The field list takes
    // ownership, and the layer is given the plain pointer.
    TFeldGrafikText *GrafikText(const QString &Text, float FontSize = 125, float LineSpace = 10)
    {
        auto feld = std::make_unique<TFeldGrafikText>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(400);
        feld->SetHeight(300);
        feld->SetText(Text);
        feld->SetGraphicFont(Alpha);
        feld->SetFontSize(FontSize);
        feld->SetLineSpace(LineSpace);
        feld->EndChanging();
        auto *raw = static_cast<TFeldGrafikText *>(felder.Add(std::move(feld)));
        AktiverLayer()->AddFeld(raw);
        return raw;
    }
    // Writes straight into the field's text description and raises no event of the frame. A frame
    // that is already bound has to be told separately, as the panel test does through
    // OnTextAusrChanged.
    static void Ausrichten(TFeldGrafikText &Feld, TBTJustification Ausrichtung)
    {
        Feld.TextInfo().FNeueAusricht = true;
        Feld.TextInfo().FJustification = Ausrichtung;
    }
    // Finds the list row by the font object attached to it rather than by name, so the tests don't
    // depend on the order of the list.
    int Eintrag(const TGraphicFont *Font) const
    {
        return Frame.CBSchrift->Items().IndexOfObject(Font);
    }
    // Selecting everything first makes the keys replace the shown value instead of adding to it.
    // The tests call CommitPending afterwards before they look at the field.
    void Tippe(TFloatInput *Input, const QString &Text)
    {
        Input->Edit()->setFocus();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
    }

    QTemporaryDir Ordner;
    TGraphicFont *Alpha = nullptr;
    TGraphicFont *Beta = nullptr;
    // Paths for the file chooser, used up from the front.
    QStringList Antworten;
    std::function<QString(QWidget *, const QString &)> Gespeichert;
    TFraObjGrafikText Frame;
    TFraTextFormatierung Formatierung;
    test::TFrameEventCount Aenderungen;
};

TEST_F(FraObjGrafikTextTest, LoadingShowsTheFieldAndWritesNothing)
{
    TFeldGrafikText *feld = GrafikText(QStringLiteral("Zwei\r\nZeilen"), 125, 35);
    Ausrichten(*feld, btjustRight);
    Frame.OnGrafikTextChanged = Aenderungen.Handler();
    Frame.SetInfos(feld, &Formatierung);
    // The field stores "\r\n" and the memo shows "\n". The check of the field's text further down
    // makes sure that this conversion isn't written back by loading.
    EXPECT_EQ(Frame.MmText->toPlainText(), QStringLiteral("Zwei\nZeilen"));
    // 125 / 10 = 12.5.
    EXPECT_DOUBLE_EQ(Frame.FIFontSize->Value(), 12.5);
    EXPECT_DOUBLE_EQ(Frame.FILineSpace->Value(), 35);
    EXPECT_EQ(Frame.CBSchrift->ItemIndex(), Eintrag(Alpha));
    EXPECT_EQ(Frame.MmText->Alignment(), Qt::AlignRight);
    EXPECT_EQ(Frame.MmText->Prompt(), QStringLiteral("Geben Sie hier den Text ein."));
    // Two lines: no vertical and no curved text.
    EXPECT_FALSE(Formatierung.RBRichtSenkrecht->isEnabled());
    EXPECT_FALSE(Formatierung.RBRichtGeschwungen->isEnabled());
    EXPECT_FALSE(Frame.Timer1->isActive());
    EXPECT_EQ(Aenderungen.Count, 0);
    EXPECT_EQ(feld->Text(), QStringLiteral("Zwei\r\nZeilen"));
    EXPECT_FLOAT_EQ(feld->FontSize(), 125);

    // A height below the input's range is shown held to it and stays in the field until edited.
    TFeldGrafikText *klein = GrafikText(QStringLiteral("x"), 20, 10);
    Frame.SetInfos(klein, &Formatierung);
    // 20 / 10 would be 2, but the input goes no lower than 5.
    EXPECT_DOUBLE_EQ(Frame.FIFontSize->Value(), 5);
    // Nothing was edited, so nothing may be written. Taking over the shown 5 would turn the stored
    // 20 into 50.
    Frame.CommitPending();
    EXPECT_FLOAT_EQ(klein->FontSize(), 20);
    // The frame now shows a one-line text, so the vertical direction, disabled for the two lines
    // before, is offered again.
    EXPECT_TRUE(Formatierung.RBRichtSenkrecht->isEnabled());
    EXPECT_EQ(Aenderungen.Count, 0);
}

TEST_F(FraObjGrafikTextTest, TypingFollowsEveryKeyAndAnnouncesOnceAfterThePause)
{
    TFeldGrafikText *feld = GrafikText(QString());
    Frame.OnGrafikTextChanged = Aenderungen.Handler();
    Frame.SetInfos(feld, &Formatierung);
    Frame.MmText->setFocus();
    QTest::keyClick(Frame.MmText, Qt::Key_W);
    EXPECT_EQ(feld->Text(), QStringLiteral("w"));
    QTest::keyClicks(Frame.MmText, QStringLiteral("ort"));
    EXPECT_EQ(feld->Text(), QStringLiteral("wort"));
    // Four keys have already changed the field four times, yet none of them has been announced.
    EXPECT_EQ(Aenderungen.Count, 0);
    EXPECT_EQ(Frame.Timer1->interval(), 500);
    ASSERT_TRUE(Frame.Timer1->isActive());
    // The 5000 ms are only an upper limit for a slow machine; the wait ends with the first
    // announcement.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Aenderungen.Count > 0; }, 5000));
    EXPECT_EQ(Aenderungen.Count, 1);
    // The timer must stop after firing, or the same text would be announced again every 500 ms.
    EXPECT_FALSE(Frame.Timer1->isActive());
    // A second line is told to the formatting frame with the announcement.
    QTest::keyClick(Frame.MmText, Qt::Key_Return);
    QTest::keyClick(Frame.MmText, Qt::Key_X);
    // The Return key gives one line break in the memo, which the field stores as "\r\n".
    EXPECT_EQ(feld->Text(), QStringLiteral("wort\r\nx"));
    // Still enabled although the text has two lines by now: the formatting frame hears of it with
    // the announcement, not with the key.
    EXPECT_TRUE(Formatierung.RBRichtSenkrecht->isEnabled());
    // Announces the waiting text without the pause, which takes the count from 1 to 2.
    Frame.CommitPending();
    EXPECT_EQ(Aenderungen.Count, 2);
    EXPECT_FALSE(Formatierung.RBRichtSenkrecht->isEnabled());
}

// Text typed for one field is announced for that field before the frame shows another: the
// announcement is not lost and does not go to the field shown next.
TEST_F(FraObjGrafikTextTest, PendingTextIsAnnouncedBeforeRebinding)
{
    TFeldGrafikText *erstes = GrafikText(QStringLiteral("Eins"));
    TFeldGrafikText *zweites = GrafikText(QStringLiteral("Zwei"));
    std::vector<TFeldGrafikText *> gemeldet;
    // Records the field that is bound at the moment of the event. If the frame switched fields
    // before announcing, the second field would be recorded here.
    Frame.OnGrafikTextChanged = [&](QObject *) {
        gemeldet.push_back(Frame.Feld());
    };
    Frame.SetInfos(erstes, &Formatierung);
    Frame.MmText->setFocus();
    // With the caret at the end the key appends, so "Eins" becomes "Einss".
    Frame.MmText->moveCursor(QTextCursor::End);
    QTest::keyClick(Frame.MmText, Qt::Key_S);
    ASSERT_TRUE(Frame.Timer1->isActive());
    Frame.SetInfos(zweites, &Formatierung);
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0], erstes);
    EXPECT_EQ(erstes->Text(), QStringLiteral("Einss"));
    EXPECT_EQ(zweites->Text(), QStringLiteral("Zwei"));
    EXPECT_FALSE(Frame.Timer1->isActive());
    // Longer than the 500 ms interval, so a timer left running would have added a second entry by
    // the next check.
    QTest::qWait(700);
    EXPECT_EQ(gemeldet.size(), 1u);
}

TEST_F(FraObjGrafikTextTest, HeightSpacingAndFontAreWrittenWithOneEventEach)
{
    TFeldGrafikText *feld = GrafikText(QStringLiteral("abc"));
    Frame.OnGrafikTextChanged = Aenderungen.Handler();
    test::TFrameEventCount eingaben;
    Frame.OnInputChanged = eingaben.Handler();
    Frame.SetInfos(feld, &Formatierung);
    Frame.show();
    // Keyboard focus needs an active window, and the inputs are left and entered by focus.
    QApplication::setActiveWindow(&Frame);

    // The input takes a decimal comma: "17,5" is 17.5 and is stored as 175.
    Tippe(Frame.FIFontSize, QStringLiteral("17,5"));
    // OnInputChanged already comes while typing; OnGrafikTextChanged is counted once the value is
    // committed.
    EXPECT_GT(eingaben.Count, 0);
    Frame.CommitPending();
    EXPECT_FLOAT_EQ(feld->FontSize(), 175);
    EXPECT_EQ(Aenderungen.Count, 1);

    Tippe(Frame.FILineSpace, QStringLiteral("40"));
    Frame.CommitPending();
    EXPECT_FLOAT_EQ(feld->LineSpace(), 40);
    EXPECT_EQ(Aenderungen.Count, 2);

    // A choice from the list is written and announced at once, without CommitPending.
    test::ChooseFrameEntry(*Frame.CBSchrift, Eintrag(Beta));
    EXPECT_EQ(feld->GraphicFont(), Beta);
    EXPECT_EQ(Aenderungen.Count, 3);
}

TEST_F(FraObjGrafikTextTest, ANewFontCancelledLeavesPoolAndListAlone)
{
    TFeldGrafikText *feld = GrafikText(QStringLiteral("abc"));
    Frame.OnGrafikTextChanged = Aenderungen.Handler();
    Frame.SetInfos(feld, &Formatierung);
    const int imPool = GraphicsFontsPool().Count();
    const int inListe = Frame.CBSchrift->count();
    // Has to be queued before the click. The click opens a modal dialog and returns only when it
    // is closed, so the callback runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TDlgGraphicFonts *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->BtnVerwerfen->click();
    });
    Frame.BtnSchriftNew->Click();
    EXPECT_EQ(GraphicsFontsPool().Count(), imPool);
    EXPECT_EQ(Frame.CBSchrift->count(), inListe);
    EXPECT_EQ(feld->GraphicFont(), Alpha);
    EXPECT_EQ(Aenderungen.Count, 0);
}

TEST_F(FraObjGrafikTextTest, ANewFontSavedJoinsPoolAndListAndIsChosen)
{
    TFeldGrafikText *feld = GrafikText(QStringLiteral("abc"));
    Frame.OnGrafikTextChanged = Aenderungen.Handler();
    Frame.SetInfos(feld, &Formatierung);
    const int imPool = GraphicsFontsPool().Count();
    const QString bild = QDir(Ordner.path()).filePath(QStringLiteral("g.png"));
    {
        QFile datei(bild);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(test::PlainPng(40, 60, Qt::darkGreen));
    }
    // The chooser's answer when the dialog saves. The font is later found in the pool under the
    // file's base name, "GtGamma".
    Antworten = {QDir(Ordner.path()).filePath(QStringLiteral("GtGamma.oif"))};
    // Capturing by reference works because Click returns only after the dialog has closed, while
    // the locals are still alive.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TDlgGraphicFonts *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Frame(0)->LoadImage(bild));
        dialog->BtnUebernehmen->click();
    });
    Frame.BtnSchriftNew->Click();
    TGraphicFont *gamma = GraphicsFontsPool().FindFont(QStringLiteral("GtGamma"));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(GraphicsFontsPool().Count(), imPool + 1);
    // Compared with the pool's size rather than the list's earlier length, so the list must hold
    // one entry for each font in the pool.
    EXPECT_EQ(Frame.CBSchrift->count(), imPool + 1);
    EXPECT_EQ(Frame.CBSchrift->ItemIndex(), Eintrag(gamma));
    EXPECT_EQ(feld->GraphicFont(), gamma);
    EXPECT_EQ(Aenderungen.Count, 1);
}

// The panel shows the frame for a graphic-text field, records its change as
// "(Grafiktext geändert)" and takes typed text over before it shows another field.
class GrafikTextPanelTest : public FraObjGrafikTextTest
{
protected:
    // The dock comes first because both the panel and the model's groups are built inside it. The
    // model is made known through SetFieldProps before it creates the groups.
    void SetUp() override
    {
        FraObjGrafikTextTest::SetUp();
        FDock = std::make_unique<QWidget>();
        FDock->resize(TFraEigenschaften::StreifenBreite, 2000);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
    }
    // Empties the selection while its fields still exist, then drops the model before the dock in
    // which it built its groups.
    void TearDown() override
    {
        helper.ClearSelBuffer();
        FModell.reset();
        FDock.reset();
        FraObjGrafikTextTest::TearDown();
    }

    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

TEST_F(GrafikTextPanelTest, TypedTextIsRecordedForItsFieldBeforeAnotherShows)
{
    TFeldGrafikText *erstes = GrafikText(QStringLiteral("Eins\r\nZwei"));
    Ausrichten(*erstes, btjustLeft);
    erstes->TextInfo().FTextRichtung = trGedreht;
    TFeldGrafikText *zweites = GrafikText(QStringLiteral("Drei"));
    FPanel->Expand();
    Waehle({erstes});
    FModell->ShowProps(erstes);
    TFraObjGrafikText *frame = FModell->FFraObjGrafikText;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName(), QStringLiteral("FraObjGrafikText"));
    EXPECT_EQ(frame->Feld(), erstes);
    EXPECT_EQ(frame->MmText->Alignment(), Qt::AlignLeft);
    EXPECT_FALSE(FModell->FFraTextFormatierung->RBRichtSenkrecht->isEnabled());
    // The formatting frame shows the field's own text description.
    EXPECT_TRUE(FModell->FFraTextFormatierung->RBRichtGedreht->isChecked());

    frame->MmText->setFocus();
    frame->MmText->moveCursor(QTextCursor::End);
    QTest::keyClicks(frame->MmText, QStringLiteral("!"));
    EXPECT_EQ(erstes->Text(), QStringLiteral("Eins\r\nZwei!"));
    // Selecting the other field comes first, as in the program's use; the pending "!" must still
    // be recorded for the field it was typed into.
    Waehle({zweites});
    FModell->ShowProps(zweites);
    // One entry for the typed text, and none for merely showing another field.
    EXPECT_EQ(undo.UndoCount(), 1);
    // Only the ending is compared, because the part before it isn't what this test is about.
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Grafiktext geändert)")))
        << undo.GetUndoText().toStdString();
    EXPECT_EQ(frame->Feld(), zweites);
    EXPECT_EQ(zweites->Text(), QStringLiteral("Drei"));
    EXPECT_TRUE(FModell->FFraTextFormatierung->RBRichtSenkrecht->isEnabled());

    // The memo follows the alignment chosen in the formatting frame.
    Ausrichten(*zweites, btjustRight);
    // Ausrichten raised no event, so the handler is called by hand in place of a click in the
    // formatting frame.
    FModell->FFraTextFormatierung->OnTextAusrChanged(FModell->FFraTextFormatierung);
    EXPECT_EQ(frame->MmText->Alignment(), Qt::AlignRight);
}

// The dancing characters of a graphic text count the field's own characters.
TEST_F(GrafikTextPanelTest, CharacterCountIsTheGraphicTextsOwn)
{
    TFeldGrafikText *feld = GrafikText(QString());
    FPanel->Expand();
    Waehle({feld});
    FModell->ShowProps(feld);
    // The expected numbers are not string lengths: "a b" has three characters and counts as 4,
    // while "ab\r\ncd e" has eight with its line break and counts as 5.
    const std::pair<const char *, int32_t> faelle[] = {{"a b", 4}, {"abcdef", 6}, {"ab\r\ncd e", 5}};
    for (const auto &[text, anzahl] : faelle) {
        feld->SetText(QString::fromUtf8(text));
        // The text was set on the field directly, so the model must ask the field anew for each
        // count.
        EXPECT_EQ(FModell->GetCharCount(), anzahl) << text;
    }
}

TEST_F(FraObjGrafikTextTest, ArtifactTheFrameWithAField)
{
    TFeldGrafikText *feld = GrafikText(QStringLiteral("Abc\r\nabc"), 125, 20);
    Frame.SetInfos(feld, &Formatierung);
    const QImage bild = Frame.grab().toImage();
    EXPECT_EQ(bild.size(), Frame.size());
    const QString ordner = test::ArtifactsFolder();
    // The picture has been rendered and its size checked by now, so a run without an artifacts
    // folder leaves out only the saving.
    if (ordner.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("graphic-text-frame.png"))));
}

} // namespace
} // namespace opv

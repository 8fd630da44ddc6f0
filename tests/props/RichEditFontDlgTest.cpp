/*
 * Exercises TDlgRichEditFont against a rich edit whose selected text is formatted uniformly or
 * differently from word to word. The path is mostly the same: merge formats into the document,
 * select it, let Prepare load the dialog from Edit.SelAttributes(), work the widgets, let
 * TakeResult write back, then read single characters. What the dialog shows as empty or grey
 * stands for a property that differs, and accepting must leave it as each character has it.
 * Because Prepare and TakeResult both go through the selection, it has to be in place before
 * either runs.
 */
#include "props/RichEditFontDlg.h"

#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "support/TestEnvironment.h"
#include "text/MyRichEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Deliberately unsorted, so that a sorted list in the dialog proves that the dialog did the
// sorting. Sorted, DejaVu Sans comes first, Liberation Serif is row 4 and Nimbus Roman row 5.
const QStringList Faces {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono"),
                         QStringLiteral("DejaVu Serif"), QStringLiteral("Nimbus Roman")};

// An editor holding "AAAA BBBB" with both words selected; each word gets its own format.
class RichEditFontDlgTest : public ::testing::Test
{
protected:
    // Gives the whole text one face and one size, so that a test which merges a single property
    // into one word makes just that property mixed.
    void SetUp() override
    {
        Edit.setPlainText(QStringLiteral("AAAA BBBB"));
        QTextCharFormat alle;
        alle.setFontFamilies({QStringLiteral("Liberation Serif")});
        alle.setFontPointSize(12);
        Formatiere(0, 9, alle);
        SelectAll();
    }
    // Cursor positions lie between characters, so Bis is exclusive: (0, 4) is the first word, (5,
    // 9) the second and (0, 9) the whole text. Merging sets only the properties that Format
    // carries and keeps the others. The cursor is a separate one, so the editor's own selection is
    // not set here; tests call SelectAll afterwards.
    void Formatiere(int Von, int Bis, const QTextCharFormat &Format)
    {
        QTextCursor cursor(Edit.document());
        cursor.setPosition(Von);
        cursor.setPosition(Bis, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(Format);
    }
    // Selecting on a cursor of the document does not touch the editor until setTextCursor hands it
    // over.
    void SelectAll()
    {
        QTextCursor cursor(Edit.document());
        cursor.select(QTextCursor::Document);
        Edit.setTextCursor(cursor);
    }
    // The format of the character at Index.
    QTextCharFormat Zeichen(int Index)
    {
        QTextCursor cursor(Edit.document());
        // charFormat() describes the character before the position, hence the + 1: index 0 is read
        // from position 1, and index 8, the last character, from position 9.
        cursor.setPosition(Index + 1);
        return cursor.charFormat();
    }
    void Prepare() { Dialog.Prepare(Edit.SelAttributes(), QString(), Faces); }
    QImage Vorschau()
    {
        // grab() renders the widget even when the dialog was never shown, so the preview can be
        // measured without a window on screen.
        return Dialog.PBVorschau->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TMyRichEdit Edit;
    TDlgRichEditFont Dialog;
};

// The rows (top and bottom, inclusive) holding dark pixels inside the preview's frame.
std::pair<int, int> DunkleZeilen(const QImage &Bild)
{
    // -1 in both means that no dark row was found. With dark pixels in rows 10 to 24 the result is
    // {10, 24}, and the tests use the difference, 14, as the height of the lettering.
    int oben = -1;
    int unten = -1;
    for (int y = 2; y < Bild.height() - 2; ++y)
        for (int x = 2; x < Bild.width() - 2; ++x)
            if (qGray(Bild.pixel(x, y)) < 100) {
                // Only the first hit sets the top, while each later dark row moves the bottom
                // down. One dark pixel settles a row, so the inner loop stops there.
                if (oben < 0)
                    oben = y;
                unten = y;
                break;
            }
    return {oben, unten};
}

TEST_F(RichEditFontDlgTest, MixedFacesOpenEmptyAndAcceptingKeepsEachFace)
{
    // Only the face differs between the words, which the dialog must show as no face at all. An
    // empty face still allows accepting, because it means that the faces stay.
    QTextCharFormat zweite;
    zweite.setFontFamilies({QStringLiteral("DejaVu Sans")});
    Formatiere(5, 9, zweite);
    SelectAll();
    Prepare();
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Schrift / Zeichen"));
    EXPECT_TRUE(Dialog.EdtArt->text().isEmpty());
    EXPECT_EQ(Dialog.LBArt->currentItem(), nullptr);
    EXPECT_TRUE(Dialog.BtnUebernehmen->isEnabled());
    // The faces are listed sorted, without regard to case.
    ASSERT_EQ(Dialog.LBArt->count(), Faces.size());
    EXPECT_EQ(Dialog.LBArt->item(0)->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Dialog.LBArt->item(5)->text(), QStringLiteral("Nimbus Roman"));

    // Nothing was chosen since Prepare, so writing back must not spread the face of one word to
    // the other.
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_EQ(Zeichen(1).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Zeichen(6).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans"));
}

// An effect that differs within the selection is grey and stays as each character has it, while
// a style chosen in the dialog reaches every character.
TEST_F(RichEditFontDlgTest, GreyEffectsAreLeftAloneOnAcceptance)
{
    // The first word is underlined and the second raised, so two effects are mixed. The dotted box
    // is expected grey as well, though no character is dotted: both boxes depend on the one
    // underline style, which differs. The subscript box, in contrast, is expected unchecked while
    // superscript is grey.
    QTextCharFormat unterstrichen;
    unterstrichen.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    Formatiere(0, 4, unterstrichen);
    QTextCharFormat hoch;
    hoch.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    Formatiere(5, 9, hoch);
    SelectAll();
    Prepare();
    EXPECT_EQ(Dialog.CBUnderline->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Dialog.CBDotted->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Dialog.CBSuperScript->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Dialog.CBSubScript->checkState(), Qt::Unchecked);
    EXPECT_EQ(Dialog.CBStrikeOut->checkState(), Qt::Unchecked);

    // The click goes near the left edge, where the box itself is drawn. The centre of a wide check
    // box can lie beyond its label, where a click has no effect.
    QTest::mouseClick(Dialog.CBStrikeOut, Qt::LeftButton, {}, QPoint(6, 10));
    ASSERT_EQ(Dialog.CBStrikeOut->checkState(), Qt::Checked);
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_TRUE(Dialog.NewStyles().Contains(rfsStrikeOut));
    // Indexes 0 and 3 are the ends of the first word, 5 and 8 those of the second, so a change
    // that reaches only part of a word is noticed too.
    for (int i : {0, 3})
        EXPECT_EQ(Zeichen(i).underlineStyle(), QTextCharFormat::SingleUnderline) << i;
    for (int i : {5, 8}) {
        EXPECT_EQ(Zeichen(i).underlineStyle(), QTextCharFormat::NoUnderline) << i;
        EXPECT_EQ(Zeichen(i).verticalAlignment(), QTextCharFormat::AlignSuperScript) << i;
    }
    // The first word must not pick up the superscript of the second.
    EXPECT_EQ(Zeichen(1).verticalAlignment(), QTextCharFormat::AlignNormal);
    for (int i : {0, 8})
        EXPECT_TRUE(Zeichen(i).fontStrikeOut()) << i;
}

TEST_F(RichEditFontDlgTest, TypingScrollsToABeginningAndSelectsAWholeName)
{
    // Enough names after the one looked for that the list can scroll it to its top.
    QStringList faces = Faces;
    // Yields "Pseudo 01" to "Pseudo 12", which all sort after Nimbus Roman and bring the list to
    // 18 entries.
    for (int i = 1; i <= 12; ++i)
        faces << QStringLiteral("Pseudo %1").arg(i, 2, 10, QLatin1Char('0'));
    Dialog.Prepare(Edit.SelAttributes(), QString(), faces);
    Dialog.show();
    // The list needs its real geometry, because the test asks below which item lies at a point of
    // the viewport.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    ASSERT_NE(Dialog.LBArt->currentItem(), nullptr);
    EXPECT_EQ(Dialog.LBArt->currentItem()->text(), QStringLiteral("Liberation Serif"));
    // Starts from the first row, so that the position checked after typing can only come from the
    // typing.
    Dialog.LBArt->scrollToTop();

    Dialog.EdtArt->clear();
    // Four letters in lower case match the beginning of "Nimbus Roman" without being a whole name.
    QTest::keyClicks(Dialog.EdtArt, QStringLiteral("nimb"));
    QListWidgetItem *oben = Dialog.LBArt->itemAt(QPoint(4, 4));
    ASSERT_NE(oben, nullptr);
    EXPECT_EQ(oben->text(), QStringLiteral("Nimbus Roman"));
    // Only scrolled: the entry chosen before stays chosen.
    EXPECT_EQ(Dialog.LBArt->currentItem()->text(), QStringLiteral("Liberation Serif"));
    // Taking over now writes the face the preview shows, not the beginning typed.
    {
        // A second editor takes this result, so that Edit keeps its face for the check after the
        // full name is typed. Its text is one character, which position 1 reads.
        TMyRichEdit kopie;
        kopie.setPlainText(QStringLiteral("x"));
        QTextCursor alles(kopie.document());
        alles.select(QTextCursor::Document);
        kopie.setTextCursor(alles);
        Dialog.TakeResult(kopie.SelAttributes());
        QTextCursor probe(kopie.document());
        probe.setPosition(1);
        EXPECT_EQ(probe.charFormat().fontFamilies().toStringList().value(0),
                  QStringLiteral("Liberation Serif"));
    }

    // Continues the text already there to "nimbus roman". That is a whole name apart from its
    // case, so the entry becomes the current one, and the result carries the spelling of the list.
    QTest::keyClicks(Dialog.EdtArt, QStringLiteral("us roman"));
    ASSERT_NE(Dialog.LBArt->currentItem(), nullptr);
    EXPECT_EQ(Dialog.LBArt->currentItem()->text(), QStringLiteral("Nimbus Roman"));
    EXPECT_TRUE(Dialog.BtnUebernehmen->isEnabled());
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_EQ(Zeichen(2).fontFamilies().toStringList().value(0), QStringLiteral("Nimbus Roman"));

    // A key in the list chooses as a click does.
    Dialog.LBArt->setFocus();
    // From Nimbus Roman in row 5, one step up is Liberation Serif in row 4.
    QTest::keyClick(Dialog.LBArt, Qt::Key_Up);
    EXPECT_EQ(Dialog.EdtArt->text(), QStringLiteral("Liberation Serif"));
    // The style field mirrors the list's current entry, or is empty when there is none. Which
    // styles a face has depends on the installed fonts, so the test compares the two instead of
    // naming a style.
    EXPECT_EQ(Dialog.EdtSchnitt->text(), Dialog.LBSchnitt->currentItem()
                                             ? Dialog.LBSchnitt->currentItem()->text()
                                             : QString());
}

TEST_F(RichEditFontDlgTest, AFaceNotInstalledDisablesTakingOver)
{
    Prepare();
    Dialog.EdtArt->clear();
    // No listed face has this name, so nothing may stay current that could be written in its
    // place, and accepting is barred.
    QTest::keyClicks(Dialog.EdtArt, QStringLiteral("Gibtsnicht"));
    EXPECT_EQ(Dialog.LBArt->currentItem(), nullptr);
    EXPECT_FALSE(Dialog.BtnUebernehmen->isEnabled());
    Dialog.EdtArt->clear();
    // clear() emits textChanged but not textEdited. Typing a space and deleting it leaves the
    // field empty through real key input, and an empty face must allow accepting again.
    QTest::keyClick(Dialog.EdtArt, Qt::Key_Space);
    QTest::keyClick(Dialog.EdtArt, Qt::Key_Backspace);
    EXPECT_TRUE(Dialog.BtnUebernehmen->isEnabled());
}

TEST_F(RichEditFontDlgTest, EffectPairsExcludeEachOther)
{
    Prepare();
    // One click and the box that has to give way to it.
    struct Fall
    {
        QCheckBox *Geklickt;
        QCheckBox *Gegenueber;
    };
    // The four cases run on the same dialog, so the last one of each pair decides what TakeResult
    // writes: subscript from the second case and dotted from the fourth.
    for (const Fall &fall : {Fall {Dialog.CBSuperScript, Dialog.CBSubScript},
                             Fall {Dialog.CBSubScript, Dialog.CBSuperScript},
                             Fall {Dialog.CBUnderline, Dialog.CBDotted},
                             Fall {Dialog.CBDotted, Dialog.CBUnderline}}) {
        SCOPED_TRACE(fall.Geklickt->objectName().toStdString());
        // Starting with the opposite box checked and the clicked one clear means that a single
        // click has to change both.
        fall.Gegenueber->setCheckState(Qt::Checked);
        fall.Geklickt->setCheckState(Qt::Unchecked);
        QTest::mouseClick(fall.Geklickt, Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_EQ(fall.Geklickt->checkState(), Qt::Checked);
        EXPECT_EQ(fall.Gegenueber->checkState(), Qt::Unchecked);
    }
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_TRUE(Dialog.NewStyles().Contains(rfsDotted));
    EXPECT_FALSE(Dialog.NewStyles().Contains(rfsUnderline));
    EXPECT_TRUE(Dialog.NewStyles().Contains(rfsSubScript));
    EXPECT_FALSE(Dialog.NewStyles().Contains(rfsSuperScript));
    EXPECT_EQ(Zeichen(3).underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_EQ(Zeichen(3).verticalAlignment(), QTextCharFormat::AlignSubScript);
}

// Mixed sizes leave the size empty; the preview then uses 10 points and accepting keeps the
// sizes. A size chosen from the list is written.
TEST_F(RichEditFontDlgTest, AnEmptySizePreviewsTenPointsAndKeepsTheSizes)
{
    // The words now have 12 and 20 points, so there is no common size to show.
    QTextCharFormat gross;
    gross.setFontPointSize(20);
    Formatiere(5, 9, gross);
    SelectAll();
    Dialog.Prepare(Edit.SelAttributes(), QStringLiteral("Hg"), Faces);
    EXPECT_TRUE(Dialog.IIGrad->Text().isEmpty());
    EXPECT_EQ(Dialog.LBGrad->currentItem(), nullptr);
    Dialog.resize(Dialog.size());
    // Measured while the size is empty, as the reference for the 10 points chosen next.
    const auto leer = DunkleZeilen(Vorschau());

    Dialog.LBGrad->setCurrentRow(3);
    QTest::mouseClick(Dialog.LBGrad->viewport(), Qt::LeftButton, {},
                      Dialog.LBGrad->visualItemRect(Dialog.LBGrad->item(3)).center());
    EXPECT_EQ(Dialog.IIGrad->Text(), QStringLiteral("10"));
    // The first layout of a face may place its glyphs one pixel apart from later ones.
    const auto zehn = DunkleZeilen(Vorschau());
    EXPECT_NEAR(zehn.first, leer.first, 1);
    EXPECT_NEAR(zehn.second, leer.second, 1);
    // The text is set by code and the test then calls the change handler itself, which must bring
    // the list and the preview into line with it.
    Dialog.IIGrad->SetText(QStringLiteral("36"));
    Dialog.IIGrad->OnChangeText(Dialog.IIGrad);
    ASSERT_NE(Dialog.LBGrad->currentItem(), nullptr);
    EXPECT_EQ(Dialog.LBGrad->currentItem()->text(), QStringLiteral("36"));
    const auto gross36 = DunkleZeilen(Vorschau());
    // 36 points are 3.6 times 10 points. Asking for more than twice the height leaves room for
    // rounding and for the smoothed edges that fall under the darkness limit.
    EXPECT_GT(gross36.second - gross36.first, (leer.second - leer.first) * 2);

    // Emptying the field after sizes were chosen must lead back to keeping the sizes: 12 and 20
    // remain, not the 36 shown before.
    Dialog.IIGrad->SetText(QString());
    Dialog.IIGrad->OnChangeText(Dialog.IIGrad);
    EXPECT_EQ(Dialog.LBGrad->currentItem(), nullptr);
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_EQ(Zeichen(1).fontPointSize(), 12);
    EXPECT_EQ(Zeichen(6).fontPointSize(), 20);

    // The test makes no call to OnChangeText of its own this time; TakeResult must still bring 14
    // to both words.
    Dialog.IIGrad->SetText(QStringLiteral("14"));
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_EQ(Zeichen(1).fontPointSize(), 14);
    EXPECT_EQ(Zeichen(6).fontPointSize(), 14);
}

// A size beyond the input's range is shown held to it and kept unless the user edits it.
TEST_F(RichEditFontDlgTest, ASizeBeyondTheRangeIsShownHeldAndKept)
{
    QTextCharFormat riesig;
    riesig.setFontPointSize(100);
    Formatiere(0, 9, riesig);
    SelectAll();
    Prepare();
    // 72 is only what the field displays. Were it written on acceptance, merely opening and
    // accepting the dialog would shrink the text from 100 to 72 points.
    EXPECT_EQ(Dialog.IIGrad->Value(), 72);
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_EQ(Zeichen(3).fontPointSize(), 100);
    // A size entered within the range does replace the 100.
    Dialog.IIGrad->SetText(QStringLiteral("48"));
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_EQ(Zeichen(3).fontPointSize(), 48);
}

// The style list holds the face's styles by value (italic 1 + bold 2); bold italic text selects
// the style of value 3, and choosing a style writes bold and italic from its value.
TEST_F(RichEditFontDlgTest, StylesAreValuedByItalicAndBold)
{
    QTextCharFormat fettKursiv;
    fettKursiv.setFontWeight(QFont::Bold);
    fettKursiv.setFontItalic(true);
    fettKursiv.setFontFamilies({QStringLiteral("DejaVu Sans")});
    Formatiere(0, 9, fettKursiv);
    SelectAll();
    Prepare();
    // Each of the values 0 to 3 needs an entry, so the test relies on DejaVu Sans being installed
    // with its regular, italic, bold and bold italic styles.
    ASSERT_GE(Dialog.LBSchnitt->count(), 4);
    // Starting at -1 lets a first value of 0 pass. Equal neighbours are allowed, since several
    // styles of a face can share a value: 0, 0, 1, 2, 3 passes, while 0, 2, 1 fails at index 2.
    int vorher = -1;
    for (int i = 0; i < Dialog.LBSchnitt->count(); ++i) {
        const int wert = Dialog.LBSchnitt->item(i)->data(Qt::UserRole).toInt();
        EXPECT_GE(wert, vorher) << i;
        vorher = wert;
    }
    ASSERT_NE(Dialog.LBSchnitt->currentItem(), nullptr);
    EXPECT_EQ(Dialog.LBSchnitt->currentItem()->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(Dialog.EdtSchnitt->text(), Dialog.LBSchnitt->currentItem()->text());

    // The regular style (value 0) comes first.
    QTest::mouseClick(Dialog.LBSchnitt->viewport(), Qt::LeftButton, {},
                      Dialog.LBSchnitt->visualItemRect(Dialog.LBSchnitt->item(0)).center());
    EXPECT_EQ(Dialog.EdtSchnitt->text(), Dialog.LBSchnitt->item(0)->text());
    Dialog.TakeResult(Edit.SelAttributes());
    EXPECT_FALSE(Dialog.NewStyles().Contains(rfsBold));
    EXPECT_FALSE(Dialog.NewStyles().Contains(rfsItalic));
    // Tests for less than bold instead of the normal weight, because a style of value 0 may also
    // be a lighter one.
    EXPECT_LT(Zeichen(6).fontWeight(), QFont::Bold);
    EXPECT_FALSE(Zeichen(6).fontItalic());
}

// Bold in one word only: the styles are those of Arial, none chosen, and accepting keeps the
// words' weights.
TEST_F(RichEditFontDlgTest, MixedBoldLeavesTheStyleEmpty)
{
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    Formatiere(0, 4, fett);
    SelectAll();
    Prepare();
    EXPECT_TRUE(Dialog.EdtSchnitt->text().isEmpty());
    EXPECT_EQ(Dialog.LBSchnitt->currentItem(), nullptr);
    Dialog.TakeResult(Edit.SelAttributes());
    // The style was left empty, so the first word stays bold and the second stays below bold.
    EXPECT_GE(Zeichen(1).fontWeight(), QFont::Bold);
    EXPECT_LT(Zeichen(6).fontWeight(), QFont::Bold);
}

TEST_F(RichEditFontDlgTest, ExecuteTakesOverOnlyWithUebernehmen)
{
    // The rejecting run has to come first: after the accepting one the text is at 24 points, and
    // 12 could no longer be expected.
    for (const bool uebernehmen : {false, true}) {
        SCOPED_TRACE(uebernehmen);
        // Execute blocks in its own event loop, so the answer is queued beforehand and runs once
        // that loop turns. The captured references stay valid because Execute returns before the
        // loop variable goes.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TDlgRichEditFont *>(QApplication::activeModalWidget());
            ASSERT_EQ(dialog, &Dialog);
            dialog->IIGrad->SetText(QStringLiteral("24"));
            (uebernehmen ? dialog->BtnUebernehmen : dialog->BtnVerwerfen)->click();
        });
        EXPECT_EQ(Dialog.Execute(Edit.SelAttributes(), QString(), Faces), uebernehmen);
        EXPECT_EQ(Zeichen(4).fontPointSize(), uebernehmen ? 24 : 12);
    }
}

// Renders the dialog for a bold 14 point word and keeps the picture when a folder for artifacts is
// set. The size check stands before the skip, so it runs in either case.
TEST(RichEditFontDlgArtifact, TheDialogWithItsPreview)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("Schrift"));
    QTextCursor cursor(edit.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Liberation Serif")});
    format.setFontPointSize(14);
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
    edit.setTextCursor(cursor);
    TDlgRichEditFont dialog;
    QStringList faces = Faces;
    faces << QStringLiteral("Standard Symbols PS") << QStringLiteral("URW Gothic")
          << QStringLiteral("Z003");
    dialog.Prepare(edit.SelAttributes(), QString(), faces);
    const QImage bild = dialog.grab().toImage();
    // A grab measures the widget's size times the device pixel ratio, so equality holds at a ratio
    // of 1.
    EXPECT_EQ(bild.size(), dialog.size());
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("rich-text-font-dialog.png"))));
}

} // namespace
} // namespace opv

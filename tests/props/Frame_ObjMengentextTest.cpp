/*
 * Exercises the properties frame of a quantity-text field, whose text is edited as RTF. The
 * fixture makes a one-page layout, a field on it and the frame, and notes for each report which
 * field was bound. The tests type, press the format buttons, answer dialogs and paste, then
 * compare the field's stored RTF with the editor. Typing and formatting are written at once and
 * reported after a pause by Timer1, whereas the alignment list and an inserted special character
 * are reported immediately. A derived fixture adds files on disk for pasting HTML that refers to
 * them.
 */
#include "props/Frame_ObjMengentext.h"

#include "FrameTestSupport.h"
#include "SonderzeichenAnswers.h"

#include "controls/MyComboBox.h"
#include "controls/OrvScrollBox.h"
#include "document/DocumentTestSupport.h"
#include "fields/FeldMengenText.h"
#include "props/RichEditFontDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

// "fett" in bold, then " normal", in Arial 10.
const char *const FettNormal = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                               "{\\colortbl ;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}"
                               "\\pard\\f0\\fs20\\b fett\\b0  normal\\par}";

class FraObjMengentextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
        Feld = MakeFeld();
        Frame = std::make_unique<TFraObjMengentext>();
        // Notes the field bound at the time of the report, so a test can tell whether a late
        // report still belongs to the old field.
        Frame->OnTextChanged = [this](QObject *) {
            ++Changes;
            Reported.push_back(Frame->Feld());
        };
    }
    // The frame goes first because it is bound to one of the fields, and the fields go before the
    // layout they were made on is withdrawn.
    void TearDown() override
    {
        Frame.reset();
        Zweites.reset();
        Feld.reset();
        SetFeldLayout(nullptr);
    }
    // Uses the first area of the first page, so SetUp must have added the page before this is
    // called.
    std::unique_ptr<TFeldMengenText> MakeFeld()
    {
        auto feld = std::make_unique<TFeldMengenText>(Layout.GetSeite(0, 0)->FindBereich(0),
                                                      nullptr, 0, 0);
        feld->SetWidth(800);
        feld->SetHeight(400);
        return feld;
    }
    // Selects through the text cursor, leaving the keyboard focus where it is.
    void SelectAll()
    {
        QTextCursor cursor = Frame->REText->textCursor();
        cursor.select(QTextCursor::Document);
        Frame->REText->setTextCursor(cursor);
    }
    // Counts in characters of the plain text, not of the RTF. A Length of 0 just places the caret.
    void Select(int Start, int Length)
    {
        Frame->REText->SetSelStart(Start);
        Frame->REText->SetSelLength(Length);
    }

    test::TTestLayout Layout;
    std::unique_ptr<TFeldMengenText> Feld;
    // Filled only by the test that rebinds the frame; elsewhere it stays null and resetting it
    // does nothing.
    std::unique_ptr<TFeldMengenText> Zweites;
    std::unique_ptr<TFraObjMengentext> Frame;
    int Changes = 0;
    std::vector<TFeldMengenText *> Reported;
};

TEST_F(FraObjMengentextTest, TheAlignmentListOffersTopCentreBottom)
{
    TDataComboBox *box = Frame->CBAlignmentV;
    ASSERT_EQ(box->Items().Count(), 3);
    const std::pair<const char *, StringAlignment> eintraege[] = {{"Oben", StringAlignmentNear},
                                                                  {"Mitte", StringAlignmentCenter},
                                                                  {"Unten", StringAlignmentFar}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(box->Items().Get(i), QString::fromUtf8(eintraege[i].first));
        // Each row carries the alignment's enum value, and that is what the field gets, not the
        // row number.
        EXPECT_EQ(box->GetValues(i), int32_t(eintraege[i].second));
    }
    EXPECT_EQ(Frame->LbAlignmentV->text(), QStringLiteral("Vertikale Textausrichtung:"));
}

TEST_F(FraObjMengentextTest, LoadingShowsTheFieldAndWritesNothing)
{
    Feld->SetMengenText(FettNormal);
    Feld->SetAlignmentV(StringAlignmentFar);
    Frame->show();
    Frame->SetInfos(Feld.get());
    // Lets queued work run first, so that a delayed write or report would show in the checks
    // below.
    QApplication::processEvents();
    EXPECT_EQ(Frame->REText->toPlainText(), QStringLiteral("fett normal"));
    EXPECT_EQ(Frame->CBAlignmentV->Value(), int32_t(StringAlignmentFar));
    // Compared byte for byte. If the editor wrote its own RTF back on loading, the text would look
    // the same but this would fail.
    EXPECT_EQ(Feld->MengenText(), QByteArray(FettNormal));
    EXPECT_FALSE(Frame->Timer1->isActive());
    EXPECT_EQ(Changes, 0);
}

TEST_F(FraObjMengentextTest, TypingWritesAtOnceAndReportsAfterAPause)
{
    Frame->show();
    Frame->SetInfos(Feld.get());
    Frame->REText->moveCursor(QTextCursor::End);
    QTest::keyClicks(Frame->REText, QStringLiteral("Hallo"));
    // The field is up to date while the report is still waiting for the timer.
    EXPECT_TRUE(QString::fromLatin1(Feld->MengenText()).contains(QStringLiteral("Hallo")));
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Frame->Timer1->isActive());
    EXPECT_EQ(Frame->Timer1->interval(), 500);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Changes == 1; }, 5000));
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraObjMengentextTest, AChangeNotYetReportedIsReportedForItsFieldBeforeRebinding)
{
    Zweites = MakeFeld();
    Frame->show();
    Frame->SetInfos(Feld.get());
    QTest::keyClicks(Frame->REText, QStringLiteral("x"));
    ASSERT_TRUE(Frame->Timer1->isActive());
    Frame->SetInfos(Zweites.get());
    ASSERT_EQ(Changes, 1);
    // The report must come before the frame takes the new field, otherwise the second field would
    // be noted here.
    EXPECT_EQ(Reported.front(), Feld.get());
    EXPECT_FALSE(Frame->Timer1->isActive());
    // Shorter than the 500 ms interval, so it only serves events already queued. That nothing
    // comes later follows from the stopped timer above.
    QTest::qWait(50);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(QString::fromLatin1(Zweites->MengenText()).contains(QLatin1Char('x')));
}

TEST_F(FraObjMengentextTest, TheSizeBoxTakesDigitsOnlyAndAnEmptiedBoxIsEightPoints)
{
    Feld->SetMengenText(FettNormal);
    Frame->show();
    Frame->SetInfos(Feld.get());
    SelectAll();
    QLineEdit *edit = Frame->CBSchriftgrad->lineEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    edit->setFocus();
    edit->selectAll();
    // The letter is refused and the digits stay, so "7a2" leaves "72".
    QTest::keyClicks(edit, QStringLiteral("7a2"));
    EXPECT_EQ(edit->text(), QStringLiteral("72"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Selects the whole text again, so that the attributes read below are those of all characters.
    SelectAll();
    EXPECT_EQ(Frame->REText->SelAttributes().Size(), 72);
    // A size counts as consistent only if the whole selection has it; Size() alone would not show
    // that.
    EXPECT_TRUE(Frame->REText->SelAttributes().ConsistentAttributes().Contains(isSize));

    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit->text().isEmpty());
    // Return on the emptied box applies 8 points and writes the 8 back into it.
    QTest::keyClick(edit, Qt::Key_Return);
    SelectAll();
    EXPECT_EQ(Frame->REText->SelAttributes().Size(), 8);
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
}

TEST_F(FraObjMengentextTest, LeavingTheSizeBoxUntouchedChangesNothing)
{
    Feld->SetMengenText(FettNormal);
    Frame->show();
    Frame->activateWindow();
    Frame->SetInfos(Feld.get());
    SelectAll();
    Frame->CBSchriftgrad->lineEdit()->setFocus();
    // Delivers the change of focus before the next one, so that the box really is entered and then
    // left.
    QApplication::processEvents();
    Frame->REText->setFocus();
    QApplication::processEvents();
    // Applying the shown 10 on leaving would let the editor rewrite the RTF, even though the size
    // is the same.
    EXPECT_EQ(Feld->MengenText(), QByteArray(FettNormal));
    EXPECT_FALSE(Frame->Timer1->isActive());
}

TEST_F(FraObjMengentextTest, TheBackgroundTurnsDarkUnderLightText)
{
    // "hell" in white, then "dunkel" in black.
    Feld->SetMengenText("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                        "{\\colortbl ;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}"
                        "\\pard\\f0\\fs20\\cf1 hell\\cf2 dunkel\\par}");
    Frame->show();
    Frame->SetInfos(Feld.get());
    // The plain text is "helldunkel", as the spaces after the colour commands belong to the RTF.
    // Characters 0 to 3 are white, and the six from 4 on are black.
    Select(0, 4);
    EXPECT_EQ(Frame->REText->palette().color(QPalette::Base), QColor(85, 85, 85));
    Select(4, 6);
    EXPECT_EQ(Frame->REText->palette().color(QPalette::Base), QColor(Qt::white));
    // A pixel of the editor's page, beside the text.
    const QImage bild = Frame->REText->viewport()->grab().toImage();
    EXPECT_EQ(QColor(bild.pixel(bild.width() - 4, bild.height() - 4)), QColor(Qt::white));
}

TEST_F(FraObjMengentextTest, TheStyleButtonsAreDownOnlyForAStyleOverTheWholeSelection)
{
    Feld->SetMengenText(FettNormal);
    Frame->show();
    Frame->SetInfos(Feld.get());
    // Just the bold word "fett".
    Select(0, 4);
    EXPECT_TRUE(Frame->BtnFett->isChecked());
    SelectAll();
    // The selection now includes " normal", so bold no longer holds for all of it and the button
    // is released.
    EXPECT_FALSE(Frame->BtnFett->isChecked());
    EXPECT_EQ(Changes, 0);
    // Pressing it makes the whole selection bold; the field gets the text from the editor.
    QTest::mouseClick(Frame->BtnFett, Qt::LeftButton);
    SelectAll();
    EXPECT_TRUE(Frame->REText->SelAttributes().Style().Contains(rfsBold));
    EXPECT_TRUE(Frame->BtnFett->isChecked());
    // The button writes to the field at once, as typing does; only the report waits for the timer.
    EXPECT_EQ(Feld->MengenText(), Frame->REText->FormatedText());
    EXPECT_TRUE(Frame->Timer1->isActive());
}

TEST_F(FraObjMengentextTest, TheParagraphButtonsShowTheCommonAlignmentOnly)
{
    Feld->SetMengenText("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                        "\\pard\\qc\\f0\\fs20 eins\\par\\pard\\qr zwei\\par}");
    Frame->show();
    Frame->SetInfos(Feld.get());
    // Two characters inside the first paragraph are enough, since alignment belongs to the
    // paragraph as a whole.
    Select(0, 2);
    EXPECT_TRUE(Frame->BtnZentriert->isChecked());
    EXPECT_FALSE(Frame->BtnLinks->isChecked());
    SelectAll();
    // One paragraph is centred and the other is set right. There is no common alignment, so none
    // of the four buttons may be down.
    for (QToolButton *button :
         {Frame->BtnLinks, Frame->BtnZentriert, Frame->BtnRechts, Frame->BtnBlocksatz})
        EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
    QTest::mouseClick(Frame->BtnBlocksatz, Qt::LeftButton);
    SelectAll();
    EXPECT_EQ(Frame->REText->Paragraph().Alignment(), paaJustify);
    EXPECT_TRUE(Frame->BtnBlocksatz->isChecked());
    EXPECT_FALSE(Frame->BtnRechts->isChecked());
    QTest::mouseClick(Frame->BtnAufzaehlung, Qt::LeftButton);
    SelectAll();
    EXPECT_EQ(Frame->REText->Paragraph().Numbering(), nusBullet);
    // The same button takes the bullets away again.
    QTest::mouseClick(Frame->BtnAufzaehlung, Qt::LeftButton);
    SelectAll();
    EXPECT_EQ(Frame->REText->Paragraph().Numbering(), nusNone);
}

TEST_F(FraObjMengentextTest, TheAlignmentListWritesAndReportsAtOnce)
{
    Frame->show();
    Frame->SetInfos(Feld.get());
    // Row 1 is "Mitte". The choice is reported at once, without the pause that follows typing.
    test::ChooseFrameEntry(*Frame->CBAlignmentV, 1);
    EXPECT_EQ(Feld->AlignmentV(), StringAlignmentCenter);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraObjMengentextTest, TheFontColourComesFromTheColourDialog)
{
    Feld->SetMengenText(FettNormal);
    Frame->show();
    Frame->SetInfos(Feld.get());
    Select(0, 4);
    {
        // Answers the colour dialog for as long as it lives, so the block keeps this answer to one
        // click. The dialog's colour carries an alpha byte that the text attribute doesn't have:
        // 0xFFFF0000 is read back as 0xFF0000.
        test::TFrameColorAnswer antwort(0xFFFF0000);
        QTest::mouseClick(Frame->BtnSchriftfarbe, Qt::LeftButton);
    }
    Select(0, 4);
    EXPECT_EQ(Frame->REText->SelAttributes().Color(), 0xFF0000u);
    {
        test::TFrameColorAnswer antwort(0xFF00FF00);
        QTest::mouseClick(Frame->BtnHervorheben, Qt::LeftButton);
    }
    Select(0, 4);
    EXPECT_EQ(Frame->REText->SelAttributes().BkColor(), 0x00FF00u);
    EXPECT_EQ(Feld->MengenText(), Frame->REText->FormatedText());
}

TEST_F(FraObjMengentextTest, SchriftZeichenOpensTheRichTextFontDialog)
{
    Feld->SetMengenText(FettNormal);
    Frame->show();
    Frame->SetInfos(Feld.get());
    Select(0, 4);
    QString titel;
    // Queued before the click, which doesn't return while the dialog is open. The title is taken
    // only if the dialog is visible, so a dialog that never opened leaves it empty.
    QTimer::singleShot(0, qApp, [&titel] {
        TDlgRichEditFont &dialog = DlgRichEditFont();
        titel = dialog.isVisible() ? dialog.windowTitle() : QString();
        dialog.reject();
    });
    QTest::mouseClick(Frame->BtnSchrift, Qt::LeftButton);
    EXPECT_EQ(titel, QStringLiteral("Schrift / Zeichen"));
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Feld->MengenText(), QByteArray(FettNormal));
}

TEST_F(FraObjMengentextTest, AnInsertedSpecialCharacterIsWrittenAndReportedAtOnce)
{
    Feld->SetMengenText(FettNormal);
    Frame->show();
    Frame->SetInfos(Feld.get());
    Frame->REText->moveCursor(QTextCursor::End);
    // Arranged before the click, because the dialog is already closed again when mouseClick
    // returns.
    test::WhenShown([](TDlgSonderzeichen &Dlg) {
        test::ChooseChar(Dlg, 0xA9);
        Dlg.BtnInsert->click();
    });
    QTest::mouseClick(Frame->BtnSonderzeichen, Qt::LeftButton);
    EXPECT_TRUE(Frame->REText->toPlainText().endsWith(QChar(0xA9)));
    EXPECT_EQ(Changes, 1);
    // The character was reported directly, so no second report may be waiting.
    EXPECT_FALSE(Frame->Timer1->isActive());
    EXPECT_EQ(Feld->MengenText(), Frame->REText->FormatedText());

    // Closing the dialog without a character changes and reports nothing.
    test::WhenShown([](TDlgSonderzeichen &Dlg) { Dlg.BtnClose->click(); });
    // The symbol button opens the same dialog. The count stays at the 1 from the insertion above.
    QTest::mouseClick(Frame->BtnSymbol, Qt::LeftButton);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Frame->Timer1->isActive());
}

// A stored text with protected words: keys and the special characters leave them as stored, and
// nothing is written or reported for a refused edit.
TEST_F(FraObjMengentextTest, ProtectedWordsStayAsStored)
{
    const QByteArray geschuetzt = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 frei "
                                  "\\protect FEST\\protect0  frei\\par}";
    Feld->SetMengenText(geschuetzt);
    Frame->show();
    Frame->SetInfos(Feld.get());
    // The plain text is "frei FEST frei", with FEST at 5 to 8. The caret at 7 stands inside the
    // word, so both typing and Backspace would touch protected characters.
    Select(7, 0);
    QTest::keyClicks(Frame->REText, QStringLiteral("xy"));
    QTest::keyClick(Frame->REText, Qt::Key_Backspace);
    // Covers the free space at 4 and the protected "FE". A selection that is only partly protected
    // must be refused as a whole, so the space stays too.
    Select(4, 3);
    QTest::keyClick(Frame->REText, Qt::Key_Delete);
    test::WhenShown([](TDlgSonderzeichen &Dlg) {
        test::ChooseChar(Dlg, 0xA9);
        Dlg.BtnInsert->click();
    });
    QTest::mouseClick(Frame->BtnSonderzeichen, Qt::LeftButton);
    EXPECT_EQ(Frame->REText->toPlainText(), QStringLiteral("frei FEST frei"));
    EXPECT_EQ(Feld->MengenText(), geschuetzt);
    EXPECT_FALSE(Frame->Timer1->isActive());
    EXPECT_EQ(Changes, 0);

    // Free text is edited as ever, and the field keeps the protection.
    Select(2, 0);
    QTest::keyClick(Frame->REText, Qt::Key_A);
    EXPECT_EQ(Frame->REText->toPlainText(), QStringLiteral("fraei FEST frei"));
    EXPECT_TRUE(Feld->MengenText().contains("\\protect FEST\\protect0"))
        << Feld->MengenText().constData();
}

TEST_F(FraObjMengentextTest, TheMessageAfterASizeChangeWrapsToTheInnerWidth)
{
    Frame->show();
    Frame->SetInfos(Feld.get());
    const int vorher = Frame->REText->viewport()->width();
    Feld->SetWidth(1200);
    // The message is posted, so the new width takes effect only when the events below are
    // processed.
    PostMengenTextUmbruch(Frame.get());
    QApplication::processEvents();
    // The inner width in millimetres, at the editor's pixels per inch.
    const double mm = double(Feld->InnerWidth()) / 10;
    const int erwartet = int(std::ceil(mm * Frame->REText->FScreenLogPixels / 25.4));
    EXPECT_NEAR(Frame->REText->viewport()->width(), erwartet, 2);
    EXPECT_GT(Frame->REText->viewport()->width(), vorher);
    // The scrolled content must be at least as wide as the editor, or its right end could not be
    // reached.
    EXPECT_GE(Frame->SBEditor->Content()->width(), Frame->REText->width());
    EXPECT_EQ(Changes, 0);
}

TEST_F(FraObjMengentextTest, TheCaretIsScrolledIntoViewOneAndAHalfInchesFromTheLeft)
{
    // Wide enough, together with the long word, to need horizontal scrolling, which the check of
    // the scroll bar's maximum confirms.
    Feld->SetWidth(3000);
    Feld->SetMengenText("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 "
                        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                        "\\par}");
    Frame->show();
    Frame->SetInfos(Feld.get());
    QApplication::processEvents();
    QScrollBar *horz = Frame->SBEditor->horizontalScrollBar();
    ASSERT_GT(horz->maximum(), 0);
    EXPECT_EQ(horz->value(), 0);
    Frame->REText->moveCursor(QTextCursor::End);
    const int zoll = Frame->REText->logicalDpiX();
    // cursorRect is relative to the viewport; mapping it to the editor itself adds the offset
    // between the two.
    const QPoint caret
        = Frame->REText->viewport()->mapTo(Frame->REText, Frame->REText->cursorRect().topLeft());
    // At 96 pixels per inch the distance is 144, so a caret at 600 asks for 456. The bar can't go
    // beyond its maximum, hence the smaller of the two.
    const int erwartet = std::min(caret.x() - zoll * 3 / 2, horz->maximum());
    // With 0 expected, a frame that never scrolled would pass as well.
    ASSERT_GT(erwartet, 0);
    EXPECT_EQ(horz->value(), erwartet);
    EXPECT_EQ(Frame->RichParaFormat1->Offset() > 0, true);
}

// Pasted HTML names a style sheet that colours the text red and a picture, both as files.
class FraObjMengentextPasteTest : public FraObjMengentextTest
{
protected:
    void SetUp() override
    {
        FraObjMengentextTest::SetUp();
        ASSERT_TRUE(Ordner.isValid());
        QFile css(Ordner.filePath(QStringLiteral("rot.css")));
        ASSERT_TRUE(css.open(QIODevice::WriteOnly));
        css.write("b { color: #ff0000; }");
        // Closed here so that the style sheet is complete on disk before a document might read it.
        css.close();
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        ASSERT_TRUE(bild.save(Ordner.filePath(QStringLiteral("bild.png"))));
        Html
            = QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">"
                             "</head><body><p><b>fett</b> <img src=\"%2\"> rest</p></body></html>")
                  .arg(QUrl::fromLocalFile(Ordner.filePath(QStringLiteral("rot.css"))).toString(),
                       QUrl::fromLocalFile(Ordner.filePath(QStringLiteral("bild.png"))).toString());
    }
    // Goes through each fragment of each block and stops at the first one that has an image
    // format.
    static bool HatBild(const QTextDocument &Dokument)
    {
        for (QTextBlock block = Dokument.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return true;
        return false;
    }

    QTemporaryDir Ordner;
    QString Html;
};

TEST_F(FraObjMengentextPasteTest, TheHtmlNamesFilesAPlainDocumentWouldLoad)
{
    // What the test pastes is harmful: a plain document reads both files.
    QTextDocument plain;
    plain.setHtml(Html);
    QTextCursor cursor(&plain);
    // At position 1 the cursor reports the format of the character before it, the "f" of the bold
    // word that the style sheet colours.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(HatBild(plain));
    // The picture's data being there shows that the file was read, not just that an image was
    // entered in the text. Without this proof the next test could pass on HTML that loads nothing
    // anyway.
    EXPECT_FALSE(plain
                     .resource(QTextDocument::ImageResource,
                               QUrl::fromLocalFile(Ordner.filePath(QStringLiteral("bild.png"))))
                     .isNull());
}

TEST_F(FraObjMengentextPasteTest, PastedHtmlKeepsItsFormatsAndLoadsNothingItNames)
{
    Frame->show();
    Frame->SetInfos(Feld.get());
    auto mime = std::make_unique<QMimeData>();
    mime->setHtml(Html);
    mime->setText(QStringLiteral("fett rest"));
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(mime.release());
    Frame->REText->paste();
    const QString text = Frame->REText->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("fett"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("rest"))) << text.toStdString();
    // An image stands in the plain text as this character, so it would give away a picture that
    // was taken in.
    EXPECT_FALSE(text.contains(QChar(QChar::ObjectReplacementCharacter)));
    EXPECT_FALSE(HatBild(*Frame->REText->document()));
    const int fett = int(text.indexOf(QStringLiteral("fett")));
    Select(fett, 4);
    // Bold comes from the markup itself and must survive the paste.
    EXPECT_TRUE(Frame->REText->SelAttributes().Style().Contains(rfsBold));
    // Red could only have come from the style sheet file, so any other colour shows that the file
    // wasn't applied.
    EXPECT_NE(Frame->REText->SelAttributes().Color(), 0xFF0000u);
    EXPECT_EQ(Feld->MengenText(), Frame->REText->FormatedText());
}

TEST_F(FraObjMengentextPasteTest, PastedPlainTextIsTakenAsItIs)
{
    Frame->show();
    Frame->SetInfos(Feld.get());
    auto mime = std::make_unique<QMimeData>();
    // Only text is offered, with no HTML format beside it, so the tags have to appear literally
    // and not be interpreted.
    mime->setText(QStringLiteral("<b>kein Html</b>"));
    QApplication::clipboard()->setMimeData(mime.release());
    Frame->REText->paste();
    EXPECT_TRUE(Frame->REText->toPlainText().contains(QStringLiteral("<b>kein Html</b>")));
}

} // namespace
} // namespace opv

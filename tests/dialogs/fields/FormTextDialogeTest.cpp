// The shape and graphic text field dialogs, the graphic fonts manager and the two tool windows of
// the text editing modes, each driven through its controls.
#include "dialogs/fields/FormTextDialoge.h"
#include "dialogs/fields/EditTextPathFrm.h"
#include "dialogs/fields/EditTextRectFrm.h"
#include "dialogs/fields/OPV_FeldGrafikTextDlg.h"
#include "dialogs/fields/OPV_FeldShapeDlg.h"
#include "dialogs/fields/OPV_GraphicsFontVerwDlg.h"

#include "../../fields/GraphicFontsTestSupport.h"
#include "editing/EditTestSupport.h"

#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/Preview.h"
#include "controls/PromptEditing.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldShape.h"
#include "fields/GraphicsFontsDlg.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"
#include "props/Frame_ObjGrafikText.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TanzendeZeichen.h"
#include "props/Frame_Text.h"
#include "props/Frame_TextFormatierung.h"
#include "props/Frame_TextInfos.h"
#include "shapes/GdiPExtDraw.h"
#include "text/TextInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

// The dialogs from Instance(), the options and the fonts pool are shared by all tests of the
// program. What a test changes there stays for the next one, so the fixture puts the option and
// the fonts folder back by hand.
class FormTextDialogeTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        ASSERT_TRUE(FOrdner.isValid());
        SetGraphicFontsFolder(FOrdner.path());
        RegisterFeldShape();
        RegisterFeldGrafikText();
        RegisterFormTextDialoge();
        // Remembered before it is switched on, so the tests run with the same setting whatever was
        // in force and TearDown can restore it.
        FAutoUpdate = Optionen().DlgAutoUpdate;
        Optionen().DlgAutoUpdate = true;
        // FSchrift keeps the bare address because the pool becomes the owner a few lines below.
        // The tests use it to assign the font and to recognise it in the manager.
        FSchrift
            = test::PlainFont(QStringLiteral("ABCabc"), *test::PlainChar(20, 30, 10)).release();
        FSchrift->SetFilename(QStringLiteral("DlgSchrift"));
        GraphicsFontsPool().AddNewFont(std::unique_ptr<TGraphicFont>(FSchrift));
    }
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = FAutoUpdate;
        SetGraphicFontsFolder(QString());
        test::EditFixture::TearDown();
    }

    // Lays a 400 by 300 field on the active layer and marks it as already existing. The field
    // moves into felder, so the returned pointer is only borrowed.
    template<class T> T *Feld()
    {
        auto feld = std::make_unique<T>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(400);
        feld->SetHeight(300);
        feld->EndChanging();
        feld->FIstNeu = false;
        T *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }
    // The texts given here keep to blanks and the letters the test font was made with, ABCabc.
    TFeldGrafikText *GrafikText(const QString &Text)
    {
        auto *feld = Feld<TFeldGrafikText>();
        feld->SetGraphicFont(FSchrift);
        feld->SetText(Text);
        return feld;
    }

    // Opens a dialog; Answer acts once it shows, and a dialog left open is closed.
    template<class D>
    bool Oeffne(D &Dlg, TFeldBasis *Feld, TPreview *Preview, const std::function<void(D &)> &Answer)
    {
        // Execute does not return before the dialog closes, so Answer is queued first and runs
        // inside the dialog's event loop. Binding the timer to the dialog drops the call if the
        // dialog is destroyed.
        QTimer::singleShot(0, &Dlg, [&Dlg, Answer] {
            Answer(Dlg);
            // An ASSERT inside Answer leaves only the lambda, not the test, and would leave the
            // dialog open with Execute waiting for good. After two seconds it is closed as
            // refused, and the failure can be reported.
            if (Dlg.isVisible())
                QTimer::singleShot(2000, &Dlg, [&Dlg] {
                    // Asked again because the dialog may have been closed during the two seconds.
                    if (Dlg.isVisible())
                        Dlg.done(DlgResultNo);
                });
        });
        return Dlg.Execute(Feld, Preview, 0);
    }

    static QStringList Tabs(const TDlgFeldBasis &Dlg)
    {
        QStringList captions;
        for (const TFeldDlgTab &tab : Dlg.AlleTabs())
            captions << tab.Caption;
        return captions;
    }

    // Deletes its folder when the fixture is destroyed, after TearDown has let go of the path.
    QTemporaryDir FOrdner;
    TGraphicFont *FSchrift = nullptr;
    bool FAutoUpdate = false;
};

TEST_F(FormTextDialogeTest, BothDialogsJoinTheFieldDialogsWithTheirTabs)
{
    struct TFall
    {
        TFeldBasis *Feld;
        TDlgFeldBasis *Dlg;
        QString Caption;
        QStringList Tabs;
    };
    const TFall faelle[] = {
        {Feld<TFeldShape>(),
         &TDlgFeldShape::Instance(),
         QStringLiteral("Eigenschaften des Shapes:"),
         {QStringLiteral("Äußere Form"), QStringLiteral("Text + Schrift"),
          QStringLiteral("Textformatierung"), QStringLiteral("Schrifteffekte"),
          QStringLiteral("Rahmen + Füllung"), QStringLiteral("Formschatten"),
          QStringLiteral("Lage + Größe des Shapes"), QStringLiteral("Einrastpunkt")}},
        {GrafikText(QStringLiteral("AB")),
         &TDlgFeldGrafikText::Instance(),
         QStringLiteral("Eigenschaften des Grafiktextes:"),
         {QStringLiteral("Eigenschaften des Grafiktextes"), QStringLiteral("Textformatierung"),
          QStringLiteral("Tanzende Zeichen"), QStringLiteral("Rahmen + Füllung"),
          QStringLiteral("Objektschatten"), QStringLiteral("Lage + Größe des Objektes"),
          QStringLiteral("Einrastpunkt")}},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Caption.toStdString());
        EXPECT_EQ(fall.Dlg->StdCaption(), fall.Caption);
        EXPECT_EQ(Tabs(*fall.Dlg), fall.Tabs);
        EXPECT_TRUE(HatFeldDialog(fall.Feld));
        QMenu menu;
        menu.addAction(QStringLiteral("Eigenschaften"));
        FillFeldDialogMenu(fall.Feld, &menu);
        // Includes the action put in by hand above: the shape's eight tabs make nine actions, the
        // graphic text's seven make eight.
        EXPECT_EQ(menu.actions().size(), fall.Tabs.size() + 1);
        // The door opens the dialog of the field's kind.
        bool offen = false;
        // FeldDialogExecute chooses the dialog by itself, while the timer looks at the one named
        // in the row, so offen turns true only if both are the same.
        QTimer::singleShot(0, fall.Dlg, [&] {
            offen = fall.Dlg->isVisible();
            fall.Dlg->done(DlgResultNo);
        });
        // False because the timer ends the dialog with DlgResultNo, which doesn't count as a
        // change.
        EXPECT_FALSE(FeldDialogExecute(fall.Feld, nullptr, 0));
        EXPECT_TRUE(offen);
    }
}

TEST_F(FormTextDialogeTest, CharacterCountsForTheLetteringFrames)
{
    // Neither count falls below 4 in these rows, so the empty text and "ab" both give 4. Blanks
    // between letters are left out as well: "a b c d e" has nine characters and gives 5.
    const std::tuple<const char *, int32_t, int32_t> faelle[] = {
        // text, shape count (no blanks or control characters), graphic text count (trimmed)
        {"ab", 4, 4},     {" ab ", 4, 4},         {"a b c d e", 5, 5},
        {"abcdef", 6, 6}, {"a\tb\nc\rd e", 5, 5}, {"", 4, 4},
    };
    for (const auto &[text, shape, grafik] : faelle) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ShapeTextCharCount(QString::fromUtf8(text)), shape);
        EXPECT_EQ(GrafikTextCharCount(QString::fromUtf8(text)), grafik);
    }
    // The dialogs ask their own text: the shape's field, the graphic text's memo.
    TPreview preview;
    auto *shape = Feld<TFeldShape>();
    shape->SetText(QStringLiteral("a b c d e"));
    int32_t anzahl = 0;
    // The dialog type is spelled out because a lambda is no std::function yet and the compiler
    // could not deduce D from it.
    Oeffne<TDlgFeldShape>(TDlgFeldShape::Instance(), shape, &preview, [&](TDlgFeldShape &D) {
        // Calls the callback the dialog has put into its frame, so this checks the wiring and not
        // only the counting function.
        anzahl = D.FraSchriftEffekte->OnGetCharCount(nullptr);
        D.done(DlgResultNo);
    });
    EXPECT_EQ(anzahl, 5);
    Oeffne<TDlgFeldGrafikText>(TDlgFeldGrafikText::Instance(), GrafikText(QStringLiteral(" ab ")),
                               &preview, [&](TDlgFeldGrafikText &D) {
                                   anzahl = D.FraTanzendeZeichen->OnGetCharCount(nullptr);
                                   D.done(DlgResultNo);
                               });
    // Two letters raised to the least count of 4. The variable still held 5 from the shape dialog,
    // so a callback that never ran would show.
    EXPECT_EQ(anzahl, 4);
}

TEST_F(FormTextDialogeTest, ShapeDialogOffersNoFreeTextDirectionsAndRecordsOneEntry)
{
    TPreview preview;
    auto *feld = Feld<TFeldShape>();
    feld->SetText(QStringLiteral("Form"));
    // Starts with the wrong answer, so the check below fails if the lambda never ran.
    bool angeboten = true;
    const bool ok
        = Oeffne<TDlgFeldShape>(TDlgFeldShape::Instance(), feld, &preview, [&](TDlgFeldShape &D) {
              // isHidden tells whether the button itself was hidden. isVisible would also be false
              // for a button that is offered but lies on a tab not in front.
              angeboten = !D.FraTextInfos->RBRichtKreisfoermig->isHidden()
                  || !D.FraTextInfos->RBRichtGeschwungen->isHidden()
                  || !D.FraTextInfos->RBRichtFormFuellung->isHidden();
              ASSERT_FALSE(D.FraDlgButtons->BtnUebernehmen->isEnabled());
              // The text goes straight into the field, so the frame notices nothing; the change is
              // then reported by hand, and that is what enables the button.
              feld->SetText(QStringLiteral("Neu"));
              D.FraText->OnChange(D.FraText);
              ASSERT_TRUE(D.FraDlgButtons->BtnUebernehmen->isEnabled());
              D.FraDlgButtons->BtnUebernehmen->Click();
          });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(angeboten);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")));

    // Cancelling puts the snapshot back.
    Oeffne<TDlgFeldShape>(TDlgFeldShape::Instance(), feld, &preview, [&](TDlgFeldShape &D) {
        feld->SetText(QStringLiteral("Weg"));
        D.FraText->OnChange(D.FraText);
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    // "Neu" comes from the first opening, not "Form" from the start: the snapshot is taken anew
    // each time the dialog opens. The unchanged count below shows that cancelling records nothing.
    EXPECT_EQ(feld->Text(), QStringLiteral("Neu"));
    EXPECT_EQ(undo.UndoCount(), 1);
}

TEST_F(FormTextDialogeTest, GraphicTextAlignmentRealignsTheMemoWithoutEnablingTheBar)
{
    TPreview preview;
    auto *feld = GrafikText(QStringLiteral("AB"));
    feld->TextInfo().FNeueAusricht = true;
    feld->TextInfo().FJustification = btjustLeft;
    // True is the value that must not come out, so a lambda that never ran is noticed.
    bool bar = true;
    Qt::Alignment memo {};
    Oeffne<TDlgFeldGrafikText>(TDlgFeldGrafikText::Instance(), feld, &preview,
                               [&](TDlgFeldGrafikText &D) {
                                   // Changes the alignment in the field and then reports it as the
                                   // formatting frame would. The memo has to follow, but this
                                   // report alone must not enable BtnUebernehmen.
                                   feld->TextInfo().FJustification = btjustRight;
                                   D.FraTextFormatierung->OnTextAusrChanged(D.FraTextFormatierung);
                                   // Both values are read before the next click ends the dialog.
                                   bar = D.FraDlgButtons->BtnUebernehmen->isEnabled();
                                   memo = D.FraObjGrafikText->MmText->Alignment();
                                   D.FraDlgButtons->BtnVerwerfen->Click();
                               });
    EXPECT_FALSE(bar);
    EXPECT_TRUE(memo.testFlag(Qt::AlignRight));
}

TEST_F(FormTextDialogeTest, FontsManagerSelectsAddsAndEditsThroughTheEditor)
{
    // An instance of its own, not the shared one, so that no selection from another test is in it.
    // As Execute isn't called, the list has to be filled by hand.
    TDlgGraphicsFontVerw dlg;
    dlg.FillList();
    // The pool is the program's: other tests may have left fonts in it.
    const int anzahl = dlg.LBSchriften->count();
    const int eigene = GraphicsFontsPool().Count();
    ASSERT_EQ(anzahl, eigene);
    EXPECT_FALSE(dlg.BtnAendern->isEnabled());
    EXPECT_TRUE(dlg.BtnLoeschen->isHidden());
    EXPECT_EQ(dlg.GraphicFont(), nullptr);
    // Without a selection the character view is plain silver.
    dlg.PBSchrift->resize(100, 60);
    // The middle of the 100 by 60 view.
    EXPECT_EQ(dlg.PBSchrift->grab().toImage().pixelColor(50, 30), QColor(0xC0, 0xC0, 0xC0));

    for (int i = 0; i < anzahl; ++i)
        if (dlg.LBSchriften->item(i)->text() == QStringLiteral("DlgSchrift"))
            dlg.LBSchriften->setCurrentRow(i);
    EXPECT_EQ(dlg.GraphicFont(), FSchrift);
    EXPECT_TRUE(dlg.BtnAendern->isEnabled());
    // Filling anew (as at every opening) drops the selection.
    dlg.FillList();
    EXPECT_FALSE(dlg.BtnAendern->isEnabled());

    // EditFont is static, so the replacement below would stay in force for later tests; it is put
    // back at the end.
    const auto alt = TDlgGraphicsFontVerw::EditFont;
    QStringList aufrufe;
    bool speichern = false;
    // Stands in for the font editor: it notes the name the font arrives with, gives it a new one
    // if it is to save, and answers with speichern.
    TDlgGraphicsFontVerw::EditFont = [&](TGraphicFont &Font, QWidget *) {
        aufrufe << Font.Filename();
        if (speichern)
            Font.SetFilename(QStringLiteral("Neue"));
        return speichern;
    };
    // The editor refuses this time, so the new font must not reach the list.
    QTest::mouseClick(dlg.BtnNeu, Qt::LeftButton);
    EXPECT_EQ(dlg.LBSchriften->count(), anzahl);
    // Now the editor accepts: the font joins the list and the pool under its new name and becomes
    // the selection.
    speichern = true;
    QTest::mouseClick(dlg.BtnNeu, Qt::LeftButton);
    ASSERT_EQ(dlg.LBSchriften->count(), anzahl + 1);
    ASSERT_NE(dlg.GraphicFont(), nullptr);
    EXPECT_EQ(dlg.GraphicFont()->Filename(), QStringLiteral("Neue"));
    EXPECT_TRUE(dlg.BtnAendern->isEnabled());
    EXPECT_EQ(GraphicsFontsPool().FindFont(QStringLiteral("Neue")), dlg.GraphicFont());
    QTest::mouseClick(dlg.BtnAendern, Qt::LeftButton);
    // The name is noted before it is set, so the second call still shows the font as it came from
    // BtnNeu. The third call is BtnAendern with the selected font.
    EXPECT_EQ(aufrufe, QStringList({QString(), QString(), QStringLiteral("Neue")}));
    TDlgGraphicsFontVerw::EditFont = alt;
}

TEST_F(FormTextDialogeTest, ShiftWinsOverCtrlAndReleasingLiftsTheButton)
{
    TFrmEditTextPath editor;
    TTextInfo info;
    info.FTextRichtung = trGeschwungen;
    info.FTextPfadTyp = tptKurve;
    info.FCurvePts = {{0, 0.5f}, {0.3f, 0.2f}, {0.6f, 0.8f}, {1, 0.5f}};
    TPreview preview;
    editor.ShowForm(&info, &preview);
    int gemeldet = 0;
    editor.OnModeChanged = [&](QObject *) {
        ++gemeldet;
    };
    EXPECT_EQ(editor.CBTextPfadTyp->currentText(),
              QStringLiteral("Eine Kurve mit 4 Verlaufspunkten"));
    EXPECT_TRUE(editor.PnAnkerpunkte->isEnabled());

    // Both keys count as held here, and adding wins over deleting.
    QTest::keyPress(&editor, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(editor.AddMode());
    EXPECT_FALSE(editor.DelMode());
    QTest::keyRelease(&editor, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_FALSE(editor.AddMode());
    // With Ctrl alone the same key press now means deleting.
    QTest::keyPress(&editor, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(editor.DelMode());
    // Pressing the add button releases the delete button.
    editor.BtnPointAdd->click();
    EXPECT_TRUE(editor.AddMode());
    EXPECT_FALSE(editor.DelMode());
    // The button was pressed by mouse this time, yet releasing Shift lifts it all the same.
    QTest::keyRelease(&editor, Qt::Key_Shift, {});
    EXPECT_FALSE(editor.AddMode());
    // The mode switches five times: add on, add off, delete on, delete to add, add off. The looser
    // bound leaves open how often one switch is reported.
    EXPECT_GE(gemeldet, 4);
    // Pressed while info and preview still exist: they are declared after editor and are therefore
    // destroyed before it.
    editor.BtnVerwerfen->click();
}

TEST_F(FormTextDialogeTest, VerwerfenRestoresThePathExactlyAfterSeveralEdits)
{
    auto *feld = GrafikText(QStringLiteral("ABC"));
    TTextInfo &info = feld->TextInfo();
    info.FTextRichtung = trGeschwungen;
    info.FTextPfadTyp = tptKurve;
    info.FCurvePts = {{0, 0.5f}, {0.33f, 0.25f}, {0.66f, 0.75f}, {1, 0.5f}};
    info.FRotateChars = true;
    // A full copy from before the editor opens, to compare with at the end.
    const TTextInfo vorher(info);
    TPreview preview;
    TFrmEditTextPath editor;
    bool versteckt = false;
    editor.OnHide = [&](QObject *) {
        versteckt = true;
    };
    editor.ShowForm(&info, &preview);
    // The field's text rectangle is the one it edits in.
    feld->FTextRect = TGPRectF {-200, -150, 400, 300};
    // The shift the field applies to a point. Subtracting it in blatt cancels it, so a fraction
    // lands where it should in the text rectangle: 0.33 and 0.25 give -68 and -75 before the
    // shift.
    const TGPPointF mitte = feld->PointToFieldCoords({0, 0});
    auto blatt = [&](float X, float Y) {
        return TGPPointF {-200 + X * 400 - mitte.X, -150 + Y * 300 - mitte.Y};
    };
    // Hovering over a point picks it, and the moves after it then drag that point. Two drags in a
    // row show that BtnVerwerfen goes back to the start and not just by one step.
    feld->EditTextPathMouseMove(blatt(0.33f, 0.25f), false, false, 1);
    feld->EditTextPathPointMove(blatt(0.4f, 0.1f));
    feld->EditTextPathPointMove(blatt(0.45f, 0.05f));
    feld->EditTextPathMouseMove(blatt(1, 0.5f), false, false, 1);
    feld->EditTextPathPointMove(blatt(1, 0.9f));
    editor.CBRotateChars->setChecked(false);
    editor.CBTextPfadTyp->setCurrentIndex(2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit editor.CBTextPfadTyp->activated(2);
    // Makes sure the edits arrived; otherwise the comparisons after BtnVerwerfen would pass
    // without proving anything.
    ASSERT_NE(info.FCurvePts[1].X, vorher.FCurvePts[1].X);
    ASSERT_NE(info.FTextPfadTyp, tptKurve);
    EXPECT_FALSE(editor.PnAnkerpunkte->isEnabled());

    editor.BtnVerwerfen->click();
    EXPECT_TRUE(versteckt);
    EXPECT_EQ(info.FTextPfadTyp, vorher.FTextPfadTyp);
    EXPECT_EQ(info.FRotateChars, vorher.FRotateChars);
    ASSERT_EQ(info.FCurvePts.size(), vorher.FCurvePts.size());
    for (size_t i = 0; i < info.FCurvePts.size(); ++i) {
        // Compared exactly, without a tolerance: the old values have to come back as they were,
        // not be worked out by reversing the drags.
        EXPECT_EQ(info.FCurvePts[i].X, vorher.FCurvePts[i].X);
        EXPECT_EQ(info.FCurvePts[i].Y, vorher.FCurvePts[i].Y);
    }
}

TEST_F(FormTextDialogeTest, VerwerfenRestoresTextRectAndStandardExactly)
{
    TGPExtPolygons polygone;
    const TGPRectF vorher = polygone.TextRect();
    // Kept apart from the rectangle, because the flag has to come back along with the four
    // numbers.
    const bool standard = polygone.StandardTR();
    TPreview preview;
    TFrmEditTextRect editor;
    editor.ShowForm(&polygone, &preview);
    const TGPRectF inner {0, 0, 1000, 1000};
    polygone.EditTextRectLineMove(0, 0, inner);
    for (QPushButton *knopf : {editor.BtnMoveLeft, editor.BtnCenter, editor.BtnHCenter,
                               editor.BtnFeldRand, editor.BtnVCenter})
        knopf->click();
    // Set past the editor's buttons; this too clears the standard flag, and BtnVerwerfen must
    // still return to the state at opening.
    polygone.SetTextRect(TGPRectF {0.123f, 0.2f, 0.3f, 0.4f});
    EXPECT_FALSE(polygone.StandardTR());
    editor.BtnVerwerfen->click();
    EXPECT_EQ(polygone.TextRect().X, vorher.X);
    EXPECT_EQ(polygone.TextRect().Y, vorher.Y);
    EXPECT_EQ(polygone.TextRect().Width, vorher.Width);
    EXPECT_EQ(polygone.TextRect().Height, vorher.Height);
    EXPECT_EQ(polygone.StandardTR(), standard);

    // "Standard-Rechteck" sets the flag every other button clears.
    editor.ShowForm(&polygone, &preview);
    // Clears the flag first, so that BtnStandard has something to set.
    editor.BtnFeldRand->click();
    EXPECT_FALSE(polygone.StandardTR());
    editor.BtnStandard->click();
    EXPECT_TRUE(polygone.StandardTR());
    editor.BtnUebernehmen->click();
    EXPECT_TRUE(polygone.StandardTR());
}

TEST_F(FormTextDialogeTest, CopyLineUsesPointsAndCommasInAnyLocale)
{
    // A default constructed QLocale takes on the current default, which makes this the value to
    // restore.
    const QLocale alt;
    // German writes a decimal comma, so formatting by locale would give 0,100 and mix it up with
    // the commas between the numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TFrmEditTextRect::CopyLine(TGPRectF {0.1f, 0.25f, 0.8f, 0.5f}),
              QStringLiteral("FInnerRect := MakeRectF(0.100,0.250,0.800,0.500);"));
    // Rounded to three decimals, not cut off: 0.0004 becomes 0.000 and 0.9996 becomes 1.000.
    EXPECT_EQ(TFrmEditTextRect::CopyLine(TGPRectF {0.0004f, 0.9996f, 1, 0}),
              QStringLiteral("FInnerRect := MakeRectF(0.000,1.000,1.000,0.000);"));
    QLocale::setDefault(alt);

    // The name and the copy button belong to the developer mode.
    TGPExtPolygons polygone;
    polygone.SetTextRect(TGPRectF {0.2f, 0.3f, 0.4f, 0.5f});
    TFrmEditTextRect editor;
    // The mode is static, so it is set here without relying on what was left, and the window is
    // shown afresh after each switch.
    TFrmEditTextRect::SetEntwicklerModus(false);
    editor.ShowForm(&polygone, nullptr);
    EXPECT_TRUE(editor.BtnCopy->isHidden());
    editor.hide();
    TFrmEditTextRect::SetEntwicklerModus(true);
    editor.ShowForm(&polygone, nullptr);
    EXPECT_FALSE(editor.BtnCopy->isHidden());
    EXPECT_FALSE(editor.LbShapeName->isHidden());
    editor.BtnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("FInnerRect := MakeRectF(0.200,0.300,0.400,0.500);"));
    // Switched off again, since the mode would otherwise carry over into later tests.
    TFrmEditTextRect::SetEntwicklerModus(false);
    editor.hide();
}

} // namespace
} // namespace opv

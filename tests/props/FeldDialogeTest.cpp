// The field dialogs: the button bar's rules, the snapshot taken back on "Verwerfen", the undo
// entry of "Übernehmen", "Zuweisen" moving the snapshot, hidden tabs, the tab menu and the
// frames' typed text delivered before a dialog closes.
#include "props/FeldDialoge.h"

#include "editing/EditTestSupport.h"

#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/PromptEditing.h"
#include "document/FeldSchatten.h"
#include "fields/FeldBild.h"
#include "fields/FeldForm.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldLinie.h"
#include "fields/FeldObjekt.h"
#include "fields/SeitenFelder.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "props/Frame_DlgButtons.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjGrafik.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Text.h"
#include "props/Frame_TextInfos.h"
#include "props/OPV_FeldBildDlg.h"
#include "props/OPV_FeldFlaecheDlg.h"
#include "props/OPV_FeldFormDlg.h"
#include "props/OPV_FeldGrafikDlg.h"
#include "props/OPV_FeldLinieDlg.h"
#include "props/OPV_FeldObjektDlg.h"
#include "props/OPV_FeldTextDlg.h"
#include "props/OPV_Frame_ObjText.h"
#include "support/StreamBytes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

QByteArray Bytes(const TFeldBasis &Feld)
{
    return test::Written([&](TWriter &Writer) { Feld._Write(Writer); });
}

void Druecke(TImgSpeedBtn *Btn)
{
    ASSERT_TRUE(Btn->isEnabled()) << Btn->objectName().toStdString();
    Btn->Click();
}

void WaehleSchatten(QWidget &Dlg, int Art)
{
    auto *box = Dlg.findChild<TDataComboBox *>(QStringLiteral("CBSchattenArt"));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(Art);
    emit box->activated(Art);
}

void Tippe(QWidget &Dlg, const char *Input, const QString &Text)
{
    auto *input = Dlg.findChild<TFloatInput *>(QString::fromLatin1(Input));
    ASSERT_NE(input, nullptr) << Input;
    QLineEdit *edit = input->Edit();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, Text);
}

class FeldDialogeTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldText();
        // No file is chosen for a graphic field opened without a graphic.
        TFraObjGrafik::OnOpenFileHook = [](const QString &, const QString &) { return QString(); };
        FAutoUpdate = Optionen().DlgAutoUpdate;
        Optionen().DlgAutoUpdate = true;
    }
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = FAutoUpdate;
        TFraObjGrafik::OnOpenFileHook = nullptr;
        test::EditFixture::TearDown();
    }

    template<class T> T *Neu(std::unique_ptr<T> Feld)
    {
        Feld->SetWidth(400);
        Feld->SetHeight(300);
        Feld->EndChanging();
        Feld->FIstNeu = false;
        T *roh = Feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(Feld)));
        return roh;
    }
    TFeldForm *Form(TLayoutBereich *Bereich)
    {
        return Neu(std::make_unique<TFeldForm>(Bereich, nullptr, 200, 200));
    }

    // Opens the dialog through Run; Answer acts in it once it shows. A dialog left open by a
    // failing answer is closed, so the test does not hang.
    bool Oeffne(TDlgFeldBasis &Dlg,
                const std::function<bool()> &Run,
                const std::function<void(TDlgFeldBasis &)> &Answer)
    {
        QTimer::singleShot(0, &Dlg, [&Dlg, Answer] {
            Answer(Dlg);
            if (Dlg.isVisible())
                QTimer::singleShot(3000, &Dlg, [&Dlg] {
                    if (Dlg.isVisible())
                        Dlg.done(DlgResultNo);
                });
        });
        return Run();
    }

    bool FAutoUpdate = false;
};

// The bar: assign, reset and take over follow the state; preview only without the automatic
// update; discard and help always.
TEST(FraDlgButtons, EnabledStatesFollowTheAutomaticUpdate)
{
    const bool alt = Optionen().DlgAutoUpdate;
    TFraDlgButtons bar;
    for (bool auto_ : {true, false})
        for (bool an : {true, false}) {
            Optionen().DlgAutoUpdate = auto_;
            bar.SetEnabled(an);
            EXPECT_EQ(bar.BtnZuweisen->isEnabled(), an);
            EXPECT_EQ(bar.BtnReset->isEnabled(), an);
            EXPECT_EQ(bar.BtnUebernehmen->isEnabled(), an);
            EXPECT_EQ(bar.BtnVorschau->isEnabled(), an && !auto_);
            EXPECT_TRUE(bar.BtnVerwerfen->isEnabled());
            EXPECT_TRUE(bar.BtnHilfe->isEnabled());
        }
    Optionen().DlgAutoUpdate = alt;
    EXPECT_EQ(bar.size(), QSize(116, 273));
}

TEST(FeldDlgStartTab, HiddenOrOutOfRangeOpensTheFirstTab)
{
    const std::vector<bool> versteckt {false, false, true, false};
    EXPECT_EQ(FeldDlgStartTab(1, 3, versteckt), 1);
    EXPECT_EQ(FeldDlgStartTab(-1, 3, versteckt), 3);
    EXPECT_EQ(FeldDlgStartTab(2, 0, versteckt), 0);
    EXPECT_EQ(FeldDlgStartTab(-1, 2, versteckt), 0);
    EXPECT_EQ(FeldDlgStartTab(7, 0, versteckt), 0);
    EXPECT_EQ(FeldDlgStartTab(-1, -5, versteckt), 0);
}

// Opening for an existing field, changing it and taking it over records one entry "geändert";
// undoing it brings back the field as it was before opening.
TEST_F(FeldDialogeTest, UebernehmenRecordsOneChangedEntryThatUndoes)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    const QByteArray vorher = Bytes(*feld);
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    const bool ok = Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabSchatten); },
        [](TDlgFeldBasis &D) {
            WaehleSchatten(D, saGluehen);
            Druecke(D.FraDlgButtons->BtnUebernehmen);
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(feld->Schatten().FSchattenArt, saGluehen);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")))
        << undo.GetUndoText().toStdString();
    EXPECT_TRUE(LayoutGeaendert());
    TFeldBasis *zurueck = undo.GetUndoFieldChanged();
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(Bytes(*zurueck), vorher);
}

// A new field taken over is recorded as new and is no longer new.
TEST_F(FeldDialogeTest, ANewFieldIsRecordedAsNewAndCanBeTakenOverAtOnce)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    feld->FIstNeu = true;
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    bool frei = false;
    EXPECT_TRUE(Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, -1); },
        [&](TDlgFeldBasis &D) {
            frei = D.FraDlgButtons->BtnUebernehmen->isEnabled();
            Druecke(D.FraDlgButtons->BtnUebernehmen);
        }));
    EXPECT_TRUE(frei);
    EXPECT_FALSE(feld->FIstNeu);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" neu")))
        << undo.GetUndoText().toStdString();
}

// "Verwerfen" leaves every kind's field byte for byte as it was, whatever was changed.
TEST_F(FeldDialogeTest, VerwerfenLeavesTheFieldBytesOfEveryKindUnchanged)
{
    struct TFall
    {
        const char *Name;
        TFeldBasis *Feld;
        TDlgFeldBasis *Dlg;
        std::function<bool()> Run;
    };
    TLayoutBereich *bereich = Bereich(1, 1);
    TFeldForm *form = Form(bereich);
    auto *flaeche = Neu(std::make_unique<TFeldFlaeche>(bereich, 100, 100, nullptr));
    auto *grafik = Neu(std::make_unique<TFeldGrafik>(bereich, nullptr, 100, 100));
    auto *objekt = Neu(std::make_unique<TFeldObjekt>(bereich, nullptr, 100, 100));
    auto *text = Neu(std::make_unique<TFeldText>(bereich, nullptr, 100, 100));
    auto *bild = Neu(std::make_unique<TFeldBild>(bereich, nullptr, 100, 100));
    auto *linie = Neu(std::make_unique<TFeldLinie>(bereich, nullptr, 100, 100));
    TDlgFeldObjekt objektDlg;
    const std::vector<TFall> faelle {
        {"Form", form, &TDlgFeldForm::Instance(),
         [&] { return TDlgFeldForm::Instance().Execute(form, nullptr, TDlgFeldForm::TabSchatten); }},
        {"Flaeche", flaeche, &TDlgFeldFlaeche::Instance(),
         [&] { return TDlgFeldFlaeche::Instance().Execute(flaeche, nullptr, 1); }},
        {"Grafik", grafik, &TDlgFeldGrafik::Instance(),
         [&] { return TDlgFeldGrafik::Instance().Execute(grafik, nullptr, 2); }},
        {"Objekt", objekt, &objektDlg, [&] { return objektDlg.Execute(objekt, nullptr, 2); }},
        {"Text", text, &TDlgFeldText::Instance(),
         [&] { return TDlgFeldText::Instance().Execute(text, nullptr, TDlgFeldText::TabSchatten); }},
        {"Bild", bild, &TDlgFeldBild::Instance(),
         [&] { return TDlgFeldBild::Instance().Execute(bild, nullptr, 2); }},
        {"Linie", linie, &TDlgFeldLinie::Instance(),
         [&] { return TDlgFeldLinie::Instance().Execute(linie, nullptr, 2); }},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const QByteArray vorher = Bytes(*fall.Feld);
        bool geaendert = false;
        const bool ok = Oeffne(*fall.Dlg, fall.Run, [&](TDlgFeldBasis &D) {
            if (D.findChild<TDataComboBox *>(QStringLiteral("CBSchattenArt")))
                WaehleSchatten(D, saVerlauf);
            D.findChild<TFraEinrastpunkt *>()->RBRechts->click();
            geaendert = Bytes(*fall.Feld) != vorher;
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
        EXPECT_TRUE(geaendert);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Bytes(*fall.Feld), vorher);
    }
    EXPECT_EQ(undo.UndoCount(), 0);
}

// The dialogs outlive their fields: once closed, the text settings frame holds nothing of the
// field, which may be deleted before the dialog shows the next one.
TEST_F(FeldDialogeTest, AClosedDialogHoldsNothingOfItsFieldsText)
{
    TLayoutBereich *bereich = Bereich(1, 1);
    TFeldForm *form = Form(bereich);
    auto *text = Neu(std::make_unique<TFeldText>(bereich, nullptr, 100, 100));
    const auto schliesse = [](TDlgFeldBasis &D) {
        Druecke(D.FraDlgButtons->BtnVerwerfen);
    };
    TDlgFeldForm &formDlg = TDlgFeldForm::Instance();
    Oeffne(
        formDlg, [&] { return formDlg.Execute(form, nullptr, -1); }, schliesse);
    EXPECT_EQ(formDlg.FraTextInfos->Info(), nullptr);
    TDlgFeldText &textDlg = TDlgFeldText::Instance();
    Oeffne(
        textDlg, [&] { return textDlg.Execute(text, nullptr, -1); }, schliesse);
    EXPECT_EQ(textDlg.FraTextInfos->Info(), nullptr);
}

// "Zuweisen" moves the snapshot: a later "Verwerfen" returns to the assigned state, records
// nothing and drops only the second change.
TEST_F(FeldDialogeTest, ZuweisenThenVerwerfenKeepsTheAssignedState)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    bool barNachZuweisen = true;
    EXPECT_FALSE(Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabSchatten); },
        [&](TDlgFeldBasis &D) {
            WaehleSchatten(D, saSchatten);
            Druecke(D.FraDlgButtons->BtnZuweisen);
            barNachZuweisen = D.FraDlgButtons->BtnZuweisen->isEnabled();
            WaehleSchatten(D, saVerlauf);
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        }));
    EXPECT_FALSE(barNachZuweisen);
    EXPECT_EQ(feld->Schatten().FSchattenArt, saSchatten);
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_TRUE(LayoutGeaendert());
}

// "Zurücksetzen" takes the field back to the snapshot and shows it in the frames.
TEST_F(FeldDialogeTest, ZuruecksetzenReloadsTheSnapshot)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    int gezeigt = -1;
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabSchatten); },
        [&](TDlgFeldBasis &D) {
            WaehleSchatten(D, saSchatten);
            Druecke(D.FraDlgButtons->BtnReset);
            gezeigt = D.findChild<TDataComboBox *>(QStringLiteral("CBSchattenArt"))->ItemIndex();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    EXPECT_EQ(gezeigt, int(saKeine));
    EXPECT_EQ(feld->Schatten().FSchattenArt, saKeine);
}

// With the automatic update the page follows at once and "Vorschau" stays off; without it the
// field's cached picture stays until "Vorschau".
TEST_F(FeldDialogeTest, AutomaticUpdateDecidesWhenThePageFollows)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    for (bool automatisch : {true, false}) {
        SCOPED_TRACE(automatisch);
        Optionen().DlgAutoUpdate = automatisch;
        bool vorschau = !automatisch;
        bool bildNachAenderung = false;
        bool bildNachVorschau = true;
        Oeffne(
            dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabSchatten); },
            [&](TDlgFeldBasis &D) {
                feld->SetShowBitmap(std::make_unique<TGPBitmap>(4, 4));
                WaehleSchatten(D, saSchatten);
                bildNachAenderung = feld->ShowBitmap() != nullptr;
                vorschau = D.FraDlgButtons->BtnVorschau->isEnabled();
                if (vorschau) {
                    D.FraDlgButtons->BtnVorschau->Click();
                    bildNachVorschau = feld->ShowBitmap() != nullptr;
                }
                Druecke(D.FraDlgButtons->BtnVerwerfen);
            });
        EXPECT_EQ(vorschau, !automatisch);
        EXPECT_EQ(bildNachAenderung, !automatisch);
        if (!automatisch) {
            EXPECT_FALSE(bildNachVorschau);
        }
    }
}

// A form field outside an area has no position tab; asking for it opens the first tab.
TEST_F(FeldDialogeTest, PositionTabHiddenWithoutAreaAndTheFirstTabOpensInstead)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    feld->SetBereich(nullptr);
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    bool versteckt = false;
    int tab = -1;
    bool imMenu = true;
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabLage); },
        [&](TDlgFeldBasis &D) {
            versteckt = !D.PageControl1->isTabVisible(TDlgFeldForm::TabLage);
            tab = D.PageControl1->currentIndex();
            for (QAction *a : D.PMTabSheets->actions())
                if (a->data().toInt() == TDlgFeldForm::TabLage)
                    imMenu = a->isVisible();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    EXPECT_TRUE(versteckt);
    EXPECT_EQ(tab, 0);
    EXPECT_FALSE(imMenu);
}

// The tab opened last is the one -1 opens again.
TEST_F(FeldDialogeTest, TheRememberedTabOpensForMinusOne)
{
    auto *feld = Neu(std::make_unique<TFeldFlaeche>(Bereich(1, 1), 100, 100, nullptr));
    TDlgFeldFlaeche &dlg = TDlgFeldFlaeche::Instance();
    Oeffne(dlg, [&] { return dlg.Execute(feld, nullptr, 3); },
           [](TDlgFeldBasis &D) { Druecke(D.FraDlgButtons->BtnVerwerfen); });
    int tab = -1;
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, -1); },
        [&](TDlgFeldBasis &D) {
            tab = D.PageControl1->currentIndex();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    EXPECT_EQ(tab, 3);
}

// A width typed and "Zuweisen" pressed at once: the typed value counts.
TEST_F(FeldDialogeTest, ZuweisenTakesTheValueStillBeingTyped)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    float breite = 0;
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabLage); },
        [&](TDlgFeldBasis &D) {
            Tippe(D, "FIWidth", QStringLiteral("55"));
            D.FraDlgButtons->BtnZuweisen->Click();
            breite = feld->Width();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    EXPECT_FLOAT_EQ(breite, 550.0f);
    EXPECT_FLOAT_EQ(feld->Width(), 550.0f);
    EXPECT_EQ(undo.UndoCount(), 0);
}

// A wrong value left in an input keeps the dialog open on "Übernehmen", not on "Verwerfen".
TEST_F(FeldDialogeTest, AWrongValueKeepsTheDialogOpenOnlyForUebernehmen)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    const QByteArray vorher = Bytes(*feld);
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    auto *fehler = dlg.findChild<TFraLageGroesse *>(QStringLiteral("FraLageGroesse"))->MsgRangeError;
    int meldungen = 0;
    bool offen = false;
    const bool ok = Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabLage); },
        [&](TDlgFeldBasis &D) {
            Tippe(D, "FIWidth", QStringLiteral("0"));
            // The message comes once the input is asked; it is answered when it shows.
            auto *wache = new QTimer(&D);
            QObject::connect(wache, &QTimer::timeout, &D, [&meldungen, fehler, wache] {
                if (TExtDlgWindow *w = fehler->Window(); w && w->isVisible()) {
                    ++meldungen;
                    w->done(mrOk);
                    wache->stop();
                }
            });
            wache->start(10);
            D.FraDlgButtons->BtnUebernehmen->Click();
            offen = D.isVisible();
            QTimer::singleShot(300, &D, [&D] { D.FraDlgButtons->BtnVerwerfen->Click(); });
        });
    EXPECT_TRUE(offen);
    EXPECT_FALSE(ok);
    EXPECT_GE(meldungen, 1);
    EXPECT_EQ(Bytes(*feld), vorher);
}

// Text typed into the form's text and taken over at once, before the pause after typing ended,
// belongs to this opening: it is in the field and in the one undo entry.
TEST_F(FeldDialogeTest, TypedTextIsDeliveredBeforeTheDialogCloses)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    const bool ok = Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabForm); },
        [](TDlgFeldBasis &D) {
            WaehleSchatten(D, saSchatten);
            D.PageControl1->setCurrentIndex(TDlgFeldForm::TabForm);
            auto *form = static_cast<TDlgFeldForm &>(D).FraText;
            form->MmText->setFocus();
            QTest::keyClicks(form->MmText, QStringLiteral("Hallo"));
            Druecke(D.FraDlgButtons->BtnUebernehmen);
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(feld->Text(), QStringLiteral("Hallo"));
    // Nothing arrives later; the one entry brings back the field without the text.
    QTest::qWait(700);
    ASSERT_EQ(undo.UndoCount(), 1);
    auto *zurueck = dynamic_cast<TFeldForm *>(undo.GetUndoFieldChanged());
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->Text(), QString());
}

// The calendar text dialog: text typed into the fixed text and taken over at once is in the field
// and the one entry; the month shown while it was open goes back to the one before.
TEST_F(FeldDialogeTest, TextDialogDeliversTypedTextAndRestoresTheMonth)
{
    auto *feld = Neu(std::make_unique<TFeldText>(Bereich(1, 1), nullptr, 100, 100));
    const QString vorher = feld->Text();
    TDlgFeldText &dlg = TDlgFeldText::Instance();
    const int32_t monat = CurrentDate().Month;
    const bool ok = Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldText::TabSchatten); },
        [&](TDlgFeldBasis &D) {
            WaehleSchatten(D, saSchatten);
            D.PageControl1->setCurrentIndex(TDlgFeldText::TabText);
            auto &text = static_cast<TDlgFeldText &>(D);
            text.FraObjText->PCText->setCurrentWidget(text.FraObjText->TSFixText);
            text.FraObjText->MmFixText->setFocus();
            QTest::keyClicks(text.FraObjText->MmFixText, QStringLiteral("Sommer"));
            CurrentDate().Month = monat % 12 + 1;
            Druecke(D.FraDlgButtons->BtnUebernehmen);
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(CurrentDate().Month, monat);
    EXPECT_NE(feld->Text(), vorher);
    EXPECT_TRUE(feld->Text().contains(QStringLiteral("Sommer"))) << feld->Text().toStdString();
    QTest::qWait(700);
    EXPECT_EQ(undo.UndoCount(), 1);
}

// Text typed and assigned at once is assigned: a later "Verwerfen" keeps it.
TEST_F(FeldDialogeTest, ZuweisenAssignsTextStillWaitingForItsPause)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabSchatten); },
        [](TDlgFeldBasis &D) {
            WaehleSchatten(D, saSchatten);
            D.PageControl1->setCurrentIndex(TDlgFeldForm::TabForm);
            auto *form = static_cast<TDlgFeldForm &>(D).FraText;
            form->MmText->setFocus();
            QTest::keyClicks(form->MmText, QStringLiteral("Zugewiesen"));
            Druecke(D.FraDlgButtons->BtnZuweisen);
            QTest::qWait(700);
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    EXPECT_EQ(feld->Text(), QStringLiteral("Zugewiesen"));
    EXPECT_EQ(feld->Schatten().FSchattenArt, saSchatten);
    EXPECT_EQ(undo.UndoCount(), 0);
}

// A new picture field first gets its picture chosen, then the dialog shows.
TEST_F(FeldDialogeTest, NewPictureFieldOpensThePictureChooserFirst)
{
    auto *bild = Neu(std::make_unique<TFeldBild>(Bereich(1, 1), nullptr, 100, 100));
    bild->FIstNeu = true;
    int gewaehlt = 0;
    TDlgFeldBild::BildWahl = [&](TBild &, bool IstFeld) {
        EXPECT_TRUE(IstFeld);
        ++gewaehlt;
        return true;
    };
    TDlgFeldBild &dlg = TDlgFeldBild::Instance();
    bool kastenSichtbar = true;
    int chooserVorDialog = -1;
    Oeffne(
        dlg, [&] { return dlg.Execute(bild, nullptr, -1); },
        [&](TDlgFeldBasis &D) {
            chooserVorDialog = gewaehlt;
            kastenSichtbar = static_cast<TDlgFeldBild &>(D).CBAlleBilder->isVisible();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    TDlgFeldBild::BildWahl = nullptr;
    EXPECT_EQ(chooserVorDialog, 1);
    EXPECT_FALSE(kastenSichtbar);
}

// The object dialog is made for each opening and known only while it is open; without an area its
// shadow and position tabs are hidden.
TEST_F(FeldDialogeTest, ObjectDialogLivesForOneOpening)
{
    auto *objekt = Neu(std::make_unique<TFeldObjekt>(Bereich(1, 1), nullptr, 100, 100));
    objekt->SetBereich(nullptr);
    TDlgFeldObjekt *offen = nullptr;
    bool schattenVersteckt = false;
    QTimer::singleShot(0, [&] {
        offen = TDlgFeldObjekt::Offen();
        ASSERT_NE(offen, nullptr);
        schattenVersteckt = !offen->PageControl1->isTabVisible(TDlgFeldObjekt::TabSchatten)
            && !offen->PageControl1->isTabVisible(TDlgFeldObjekt::TabLage);
        offen->FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(FeldDialogExecute(objekt, nullptr, -1));
    EXPECT_NE(offen, nullptr);
    EXPECT_TRUE(schattenVersteckt);
    EXPECT_EQ(TDlgFeldObjekt::Offen(), nullptr);
}

// A new field not taken over is deleted by the caller: the kept dialog's frames let go of it.
TEST_F(FeldDialogeTest, FramesLetGoOfTheFieldWhenTheDialogCloses)
{
    auto *grafik = Neu(std::make_unique<TFeldGrafik>(Bereich(1, 1), nullptr, 100, 100));
    grafik->FIstNeu = true;
    TDlgFeldGrafik &dlg = TDlgFeldGrafik::Instance();
    TFeldBasis *waehrend = nullptr;
    EXPECT_FALSE(Oeffne(
        dlg, [&] { return dlg.Execute(grafik, nullptr, -1); },
        [&](TDlgFeldBasis &D) {
            waehrend = static_cast<TDlgFeldGrafik &>(D).FraObjGrafik->Feld();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        }));
    EXPECT_EQ(waehrend, grafik);
    EXPECT_EQ(dlg.FraObjGrafik->Feld(), nullptr);
    EXPECT_EQ(dlg.OrgFeld(), nullptr);
}

// A right click on a tab offers every visible tab; choosing one shows it.
TEST_F(FeldDialogeTest, TabPopupSelectsTheChosenTab)
{
    auto *feld = Neu(std::make_unique<TFeldFlaeche>(Bereich(1, 1), 100, 100, nullptr));
    TDlgFeldFlaeche &dlg = TDlgFeldFlaeche::Instance();
    bool offen = false;
    int tab = -1;
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, 0); },
        [&](TDlgFeldBasis &D) {
            QTabBar *bar = D.PageControl1->tabBar();
            const QPoint punkt = bar->tabRect(1).center();
            QContextMenuEvent klick(QContextMenuEvent::Mouse, punkt, bar->mapToGlobal(punkt));
            QApplication::sendEvent(bar, &klick);
            offen = D.PMTabSheets->isVisible();
            D.PMTabSheets->actions().at(2)->trigger();
            D.PMTabSheets->close();
            tab = D.PageControl1->currentIndex();
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    EXPECT_TRUE(offen);
    EXPECT_EQ(tab, 2);
}

// Text typed and discarded at once never reaches the field, not even after the pause.
TEST_F(FeldDialogeTest, TypedTextDiscardedAtOnceNeverArrivesLater)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    const QByteArray vorher = Bytes(*feld);
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    Oeffne(
        dlg, [&] { return dlg.Execute(feld, nullptr, TDlgFeldForm::TabForm); },
        [](TDlgFeldBasis &D) {
            auto *form = static_cast<TDlgFeldForm &>(D).FraText;
            form->MmText->setFocus();
            QTest::keyClicks(form->MmText, QStringLiteral("Weg"));
            Druecke(D.FraDlgButtons->BtnVerwerfen);
        });
    QTest::qWait(700);
    EXPECT_EQ(Bytes(*feld), vorher);
    EXPECT_EQ(undo.UndoCount(), 0);
}

// The menu filler keeps the first item and adds one per tab with the tab index.
TEST_F(FeldDialogeTest, MenuFillerAddsOneItemPerTab)
{
    TFeldForm *feld = Form(Bereich(1, 1));
    QMenu menu;
    menu.addAction(QStringLiteral("Eigenschaften ..."));
    for (int runde = 0; runde < 2; ++runde)
        FillFeldDialogMenu(feld, &menu);
    const QList<QAction *> eintraege = menu.actions();
    ASSERT_EQ(eintraege.size(), 9);
    EXPECT_EQ(eintraege[0]->text(), QStringLiteral("Eigenschaften ..."));
    EXPECT_EQ(eintraege[1]->text(), QStringLiteral("Eigenschaften der Form"));
    EXPECT_EQ(eintraege[7]->text(), QStringLiteral("Lage + Größe der Form"));
    EXPECT_EQ(eintraege[7]->data().toInt(), 6);
    EXPECT_EQ(eintraege[7]->property("ImageIndex").toInt(), 267);
    EXPECT_TRUE(HatFeldDialog(feld));
    EXPECT_FALSE(HatFeldDialog(nullptr));
}

// The graphic dialog from another dialog hides three buttons and its parent, records nothing
// and gives the parent its place back.
TEST_F(FeldDialogeTest, GraphicFromAnotherDialogHidesItsParentAndRecordsNothing)
{
    auto *grafik = Neu(std::make_unique<TFeldGrafik>(Bereich(1, 1), nullptr, 100, 100));
    QDialog eltern;
    eltern.show();
    TDlgFeldGrafik &dlg = TDlgFeldGrafik::Instance();
    bool elternSichtbar = true;
    bool zuweisenSichtbar = true;
    const bool ok = Oeffne(
        dlg, [&] { return dlg.Execute(grafik, nullptr, &eltern); },
        [&](TDlgFeldBasis &D) {
            elternSichtbar = eltern.isVisible();
            zuweisenSichtbar = D.FraDlgButtons->BtnZuweisen->isVisible();
            D.PageControl1->setCurrentIndex(TDlgFeldGrafik::TabSchatten);
            WaehleSchatten(D, saSchatten);
            D.FraDlgButtons->BtnUebernehmen->Click();
        });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(elternSichtbar);
    EXPECT_FALSE(zuweisenSichtbar);
    EXPECT_TRUE(eltern.isVisible());
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_EQ(grafik->Schatten().FSchattenArt, saSchatten);
}

} // namespace
} // namespace opv

// The calendar grid field's dialog: its tabs by display kind, the day cell list of the year
// overviews, the planner rows' content kind, the fallback to the first tab, assigning, resetting
// and taking over with one undo entry, the remembered tab and position, and its place among the
// field dialogs.
#include "dialogs/fields/OPV_FeldKalenderDlg.h"

#include "FeldFrameTestSupport.h"
#include "FeldKalenderDlgTestSupport.h"
#include "editing/EditTestSupport.h"
#include "support/StreamBytes.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Optionen.h"
#include "calendar/OPV_Notizen.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "controls/Preview.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalGitter.h"
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"
#include "dialogs/fields/OPV_Frame_ObjKalender.h"
#include "document/KalZellTeile.h"
#include "document/OPV_KalPlanerStuff.h"
#include "fields/SeitenFelder.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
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

QStringList SichtbareTabs(const TDlgFeldKalender &Dlg)
{
    QStringList tabs;
    for (int i = 0; i < Dlg.PageControl1->count(); ++i)
        if (!Dlg.TabHidden(i))
            tabs << Dlg.PageControl1->tabText(i);
    return tabs;
}

QStringList WaehlbareInhalte(const TDlgFeldKalender &Dlg)
{
    QStringList texte;
    const QListWidget *liste = Dlg.FraKalFeldInhalt->CLBInhalte;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->flags() & Qt::ItemIsEnabled)
            texte << liste->item(i)->text();
    return texte;
}

void WaehleArt(TDataComboBox *Box, int32_t Wert)
{
    Box->SetValue(Wert);
    emit Box->activated(Box->currentIndex());
}

class FeldKalenderDlgTest : public test::FeldKalenderDlgFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldKalender();
        RegisterFeldKalenderDlg();
        FAutoUpdate = Optionen().DlgAutoUpdate;
        Optionen().DlgAutoUpdate = true;
    }
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = FAutoUpdate;
        SetKalenderFeldDialog({});
        test::EditFixture::TearDown();
    }

    // Opens the dialog on Tab; Answer acts once it shows and should close it. A dialog a failing
    // answer leaves open is closed, so the test does not hang.
    bool
    Oeffne(TFeldBasis *Feld, int32_t Tab, const std::function<void(TDlgFeldKalender &)> &Answer)
    {
        TDlgFeldKalender &dlg = TDlgFeldKalender::Instance();
        QTimer::singleShot(0, &dlg, [&dlg, Answer] {
            Answer(dlg);
            if (dlg.isVisible())
                QTimer::singleShot(3000, &dlg, [&dlg] {
                    if (dlg.isVisible())
                        dlg.done(DlgResultNo);
                });
        });
        return dlg.Execute(Feld, &FPreview, Tab);
    }
    // Opens and closes with "Verwerfen" at once, after Check looked at the open dialog.
    bool Schaue(TFeldBasis *Feld, int32_t Tab, const std::function<void(TDlgFeldKalender &)> &Check)
    {
        return Oeffne(Feld, Tab, [&Check](TDlgFeldKalender &D) {
            Check(D);
            D.FraDlgButtons->BtnVerwerfen->Click();
        });
    }

    TPreview FPreview;
    bool FAutoUpdate = false;
};

// The year overview design shows exactly its ten tabs and offers only three day cell contents.
TEST_F(FeldKalenderDlgTest, DesignShowsTenTabsAndThreeContents)
{
    TFeldKalender *feld = Kalender(ktDesign);
    QStringList tabs, inhalte;
    Schaue(feld, -1, [&](TDlgFeldKalender &D) {
        tabs = SichtbareTabs(D);
        inhalte = WaehlbareInhalte(D);
    });
    EXPECT_EQ(tabs,
              QStringList({"Eigenschaften des Kalenderfeldes", "Tagesfeld", "Monatsnamen",
                           "Wochentage", "Leere Zellen", "Schrift", "Rahmen + Füllung",
                           "Feldschatten", "Lage + Größe des Feldes", "Einrastpunk"}));
    EXPECT_EQ(inhalte, QStringList({"Komplettes Feld", "Tagesdatum", "Zyklische Termine"}));

    // A month block offers every content again.
    TFeldKalender *monat = Kalender(ktMonatBlock1);
    Schaue(monat, -1, [&](TDlgFeldKalender &D) { inhalte = WaehlbareInhalte(D); });
    EXPECT_EQ(inhalte.size(), TagInhaltAnzahl);
}

// The family planner and the school holiday overview: their tabs, the rows tab's caption and the
// planner content kind the opening sets.
TEST_F(FeldKalenderDlgTest, PlannerKindsSetTheirRowsTabAndContent)
{
    TFeldKalender *familie = Kalender(ktFamPlaner);
    QStringList tabs;
    bool abstaende = true;
    Schaue(familie, -1, [&](TDlgFeldKalender &D) {
        tabs = SichtbareTabs(D);
        abstaende = D.FraKalGitter->PnAbstaende->Enabled();
    });
    EXPECT_TRUE(tabs.contains(QStringLiteral("Familienplaner: Spalten")));
    for (const char *ohne : {"Leere Zellen", "Zeilenköpfe", "Spaltenköpfe", "Kalenderwochen"})
        EXPECT_FALSE(tabs.contains(QString::fromUtf8(ohne))) << ohne;
    EXPECT_FALSE(abstaende);

    TFeldKalender *ferien = Kalender(ktSchulferien);
    ferien->KalPlaInfos().FKalPlanerInh = kpiLeer;
    Schaue(ferien, -1, [&](TDlgFeldKalender &D) {
        tabs = SichtbareTabs(D);
        EXPECT_EQ(ferien->KalPlaInfos().FKalPlanerInh, kpiSchulfereien);
    });
    EXPECT_TRUE(tabs.contains(QStringLiteral("Ferienübersicht: Zeilen")));
    EXPECT_FALSE(tabs.contains(QStringLiteral("Monatsnamen")));
    EXPECT_FALSE(tabs.contains(QStringLiteral("Wochentage")));
    EXPECT_FALSE(tabs.contains(QStringLiteral("Familienplaner: Spalten")));
    // Taken over, the content kind stays.
    Oeffne(ferien, -1, [](TDlgFeldKalender &D) {
        D.FraDlgButtons->SetEnabled(true);
        D.FraDlgButtons->BtnUebernehmen->Click();
    });
    EXPECT_EQ(ferien->KalPlaInfos().FKalPlanerInh, kpiSchulfereien);
}

// A kind change that hides the active tab falls back to tab 0; one that keeps it stays there.
TEST_F(FeldKalenderDlgTest, KindChangeAwayFromActiveTabFallsBackToTabZero)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    Schaue(feld, kdtKalWoche, [&](TDlgFeldKalender &D) {
        ASSERT_EQ(D.PageControl1->currentIndex(), kdtKalWoche);
        D.PageControl1->setCurrentIndex(kdtKalWoche);
        WaehleArt(D.FraObjKalender->CBDarstArt, ktMonatSpalte1);
        EXPECT_EQ(feld->FKalenderType, ktMonatSpalte1);
        EXPECT_EQ(D.PageControl1->currentIndex(), kdtKalenderInfos);
        EXPECT_TRUE(D.TabHidden(kdtKalWoche));
        EXPECT_TRUE(D.TabHidden(kdtZeilenkoepfe));
        // Only the active tab's aspect frame is shown.
        D.PageControl1->setCurrentIndex(kdtWoTag);
        WaehleArt(D.FraObjKalender->CBDarstArt, ktMonatSpalte2);
        EXPECT_EQ(D.PageControl1->currentIndex(), kdtWoTag);
        for (int32_t tab = kdtFamPlaSpalte; tab <= kdtSpaltenKoepfe; ++tab) {
            if (QWidget *frame = D.AspektFrame(tab)) {
                EXPECT_EQ(frame->isVisible(), tab == kdtWoTag) << tab;
            }
        }
        EXPECT_TRUE(D.FraDlgButtons->BtnUebernehmen->isEnabled());
    });
    // Discarded: the kind is back.
    EXPECT_EQ(feld->FKalenderType, ktMonatBlock1);
}

// A tab hidden for the field and a tab index beyond the tabs both open tab 0; a negative index
// opens the tab of the last closing, at the place of the last closing.
TEST_F(FeldKalenderDlgTest, StartTabAndRememberedTabAndPosition)
{
    TFeldKalender *design = Kalender(ktDesign);
    TFeldKalender *monat = Kalender(ktMonatBlock1);
    int32_t tab = -1;
    Schaue(design, kdtKalWoche, [&](TDlgFeldKalender &D) { tab = D.PageControl1->currentIndex(); });
    EXPECT_EQ(tab, kdtKalenderInfos);
    Schaue(monat, 99, [&](TDlgFeldKalender &D) { tab = D.PageControl1->currentIndex(); });
    EXPECT_EQ(tab, kdtKalenderInfos);

    QPoint ort;
    Schaue(monat, kdtWoTag, [&](TDlgFeldKalender &D) {
        D.move(37, 23);
        ort = D.pos();
    });
    QPoint wieder;
    Schaue(monat, -1, [&](TDlgFeldKalender &D) {
        tab = D.PageControl1->currentIndex();
        wieder = D.pos();
    });
    EXPECT_EQ(tab, kdtWoTag);
    EXPECT_EQ(wieder, ort);
}

// "Zuweisen" makes the assigned values the ones "Verwerfen" goes back to; a new field assigned and
// then taken over with further changes is recorded once, as "neu", so that one undo step takes it
// away again.
TEST_F(FeldKalenderDlgTest, AssignThenDiscardKeepsAndNewFieldRecordsNew)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    bool anfangs = true;
    const bool ok = Oeffne(feld, 0, [&](TDlgFeldKalender &D) {
        anfangs = D.FraDlgButtons->BtnZuweisen->isEnabled();
        WaehleArt(D.FraObjKalender->CBDarstArt, ktMonatBlock2);
        ASSERT_TRUE(D.FraDlgButtons->BtnZuweisen->isEnabled());
        D.FraDlgButtons->BtnZuweisen->Click();
        EXPECT_FALSE(D.FraDlgButtons->BtnZuweisen->isEnabled());
        WaehleArt(D.FraObjKalender->CBDarstArt, ktMonatZeile1);
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(anfangs);
    EXPECT_EQ(feld->FKalenderType, ktMonatBlock2);
    EXPECT_EQ(undo.UndoCount(), 0);

    TFeldKalender *neu = Kalender(ktMonatBlock1, true);
    const bool uebernommen = Oeffne(neu, 0, [&](TDlgFeldKalender &D) {
        anfangs = D.FraDlgButtons->BtnZuweisen->isEnabled();
        D.FraDlgButtons->BtnZuweisen->Click();
        WaehleArt(D.FraObjKalender->CBDarstArt, ktMonatSpalte1);
        D.FraDlgButtons->BtnUebernehmen->Click();
    });
    EXPECT_TRUE(anfangs);
    EXPECT_TRUE(uebernommen);
    EXPECT_FALSE(neu->FIstNeu);
    EXPECT_EQ(neu->FKalenderType, ktMonatSpalte1);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" neu")));
    EXPECT_EQ(undo.GetUndoAction(), uaFieldNew);
}

// A new field taken over at once records "neu".
TEST_F(FeldKalenderDlgTest, NewFieldTakenOverRecordsNew)
{
    TFeldKalender *neu = Kalender(ktMonatBlock1, true);
    EXPECT_TRUE(
        Oeffne(neu, 0, [](TDlgFeldKalender &D) { D.FraDlgButtons->BtnUebernehmen->Click(); }));
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" neu")));
    EXPECT_FALSE(neu->FIstNeu);
}

// "Zurücksetzen" after "Standard-Einstellungen" brings back the values of the opening, and after
// "Zuweisen" those assigned.
TEST_F(FeldKalenderDlgTest, ResetAfterStandardRestoresSnapshot)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    feld->FHorzEinheiten = 3;
    feld->FWoTagGrossBst = true;
    const QByteArray vorher = Bytes(*feld);
    QByteArray nachStandard, nachReset, zugewiesen, nachReset2;
    Oeffne(feld, 0, [&](TDlgFeldKalender &D) {
        D.FraObjKalender->BtnStandard->click();
        nachStandard = Bytes(*feld);
        D.FraDlgButtons->BtnReset->Click();
        nachReset = Bytes(*feld);
        EXPECT_FALSE(D.FraDlgButtons->BtnReset->isEnabled());
        WaehleArt(D.FraObjKalender->CBDarstArt, ktMonatBlock2);
        D.FraDlgButtons->BtnZuweisen->Click();
        zugewiesen = Bytes(*feld);
        D.FraObjKalender->BtnStandard->click();
        D.FraDlgButtons->BtnReset->Click();
        nachReset2 = Bytes(*feld);
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_NE(nachStandard, vorher);
    EXPECT_EQ(nachReset, vorher);
    EXPECT_EQ(nachReset2, zugewiesen);
}

// Millimetres typed are stored in tenths; "Übernehmen" records one entry whose undo gives the
// field's stream as before the opening, byte for byte.
TEST_F(FeldKalenderDlgTest, TypedMillimetresAndUndoByteForByte)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    feld->SpKopfInfo().Groesse = kgFest;
    const QByteArray vorher = Bytes(*feld);
    const bool ok = Oeffne(feld, kdtSpaltenKoepfe, [&](TDlgFeldKalender &D) {
        QApplication::setActiveWindow(&D);
        test::Tippe(D.FraKalSpaltenKoepfe->FIFest, QStringLiteral("12,5"));
        D.FraDlgButtons->BtnUebernehmen->Click();
    });
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(feld->SpKopfInfo().Fest, 125.0f);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")));
    ASSERT_EQ(undo.GetUndoFieldChanged(), feld);
    EXPECT_EQ(Bytes(*feld), vorher);
}

// The planner step takes the rows frame's row only when it is one of the field's own rows: a
// row of the field shown before gives way to the field's first row.
TEST_F(FeldKalenderDlgTest, PlannerStepTakesOnlyTheFieldsOwnRow)
{
    TFeldKalender *vorher = Kalender(ktEinsatzplan);
    TFeldKalender *feld = Kalender(ktEinsatzplan);
    vorher->KalPlaInfos().SetCount(3);
    feld->KalPlaInfos().SetCount(3);
    TKalPlaZeile *fremd = &vorher->KalPlaInfos().Zeile(0);
    EXPECT_EQ(KalPlanerZeileFuer(*feld, fremd), &feld->KalPlaInfos().Zeile(0));
    EXPECT_EQ(KalPlanerZeileFuer(*feld, nullptr), &feld->KalPlaInfos().Zeile(0));
    EXPECT_EQ(KalPlanerZeileFuer(*feld, &feld->KalPlaInfos().Zeile(1)),
              &feld->KalPlaInfos().Zeile(1));

    // In the dialog: the rows tab shows row 2 of one field, then another field of another planner
    // kind opens; its content follows its own first row.
    Schaue(vorher, kdtKalPlaZeile, [](TDlgFeldKalender &D) {
        if (D.FraKalPlaZeile->IIKPZeile->Max() >= 2)
            test::Tippe(D.FraKalPlaZeile->IIKPZeile, 2);
    });
    feld->FKalenderType = ktResBelegung;
    feld->KalPlaInfos().Zeile(0).FHatInhalt = true;
    bool haken = false;
    QString caption;
    Schaue(feld, kdtKalPlaZeile, [&](TDlgFeldKalender &D) {
        haken = D.FraKalPlaZeile->CBKPHatInhalt->isChecked();
        caption = D.PageControl1->tabText(kdtKalPlaZeile);
    });
    EXPECT_TRUE(haken);
    EXPECT_EQ(caption, QStringLiteral("Ressourcenplan: Zeilen"));
}

// "Notizen" and "Bilder" list the field's own entries; a note deleted there comes back with
// "Verwerfen".
TEST_F(FeldKalenderDlgTest, NotesTabListsTheFieldsNotes)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    auto *notiz = new TNotizInfo;
    notiz->FDatum = DateToDateTime(TClock::Today().addDays(3));
    notiz->FText = QStringLiteral("Zahnarzt");
    feld->Notizen().AddNotiz(notiz);
    const QByteArray vorher = Bytes(*feld);
    int eintraege = 0;
    Oeffne(feld, kdtNotizen, [&](TDlgFeldKalender &D) {
        eintraege = D.FraKalTagNotizen->LBEintraege->count();
        EXPECT_EQ(D.FraKalTagNotizen->Feld(), feld);
        D.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_EQ(eintraege, 1);
    EXPECT_EQ(Bytes(*feld), vorher);
    // Closed, the frames let go of the field.
    EXPECT_EQ(TDlgFeldKalender::Instance().FraKalTagNotizen->Feld(), nullptr);
}

// Changing the unit grid in "Tagesfeld" reaches the other three grids.
TEST_F(FeldKalenderDlgTest, UnitGridChangeReachesTheOtherFrames)
{
    TFeldKalender *feld = Kalender(ktMonatBlock1);
    Schaue(feld, kdtTagesfeld, [&](TDlgFeldKalender &D) {
        feld->FHorzEinheiten = 5;
        D.EinheitenChanged(D.FraKalFeldInhalt);
        EXPECT_TRUE(D.FraDlgButtons->BtnUebernehmen->isEnabled());
    });
}

// "Hilfe" shows the active tab's topic, on tab 0 the one of the main frame's sheet.
TEST_F(FeldKalenderDlgTest, HelpShowsTheActiveTopic)
{
    const auto alt = TImgButton::ShowHelpContext;
    std::vector<int32_t> gezeigt;
    TImgButton::ShowHelpContext = [&gezeigt](int32_t Kontext) {
        gezeigt.push_back(Kontext);
    };
    TFeldKalender *feld = Kalender(ktFamPlaner);
    int32_t haupt = 0;
    Schaue(feld, 0, [&](TDlgFeldKalender &D) {
        haupt = D.FraObjKalender->HelpContext();
        D.FraDlgButtons->BtnHilfe->Click();
        D.PageControl1->setCurrentIndex(kdtFamPlaSpalte);
        D.FraDlgButtons->BtnHilfe->Click();
    });
    TImgButton::ShowHelpContext = alt;
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_NE(haupt, 0);
    EXPECT_EQ(gezeigt[0], haupt);
    EXPECT_EQ(gezeigt[1], 2102);
}

// The field dialogs open this dialog for calendar grid fields and fill their menu with the
// kind's tabs, whichever field the dialog showed last, each carrying its tab index; the rows tab
// gets its help context there.
TEST_F(FeldKalenderDlgTest, FieldDialogsOpenItAndFillTheMenu)
{
    // The last opening was for a field of another kind; the menu still lists this kind's tabs.
    Schaue(Kalender(ktDesign), 0, [](TDlgFeldKalender &) {});
    TFeldKalender *feld = Kalender(ktEinsatzplan);
    EXPECT_TRUE(HatFeldDialog(feld));
    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    FillFeldDialogMenu(feld, &menu);
    QStringList texte;
    for (QAction *a : menu.actions())
        texte << a->text();
    ASSERT_GE(texte.size(), 3);
    EXPECT_EQ(texte[0], QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    EXPECT_TRUE(texte.contains(QStringLiteral("Zeit-/Einsatzplan: Zeilen")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Familienplaner: Spalten")));
    for (const char *tab : {"Ferien / Urlaube", "Notizen", "Tagesdatum", "Gitterlinien / Abstände"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(tab))) << tab;
    EXPECT_EQ(texte.size(), 1 + 19) << texte.join(u'|').toStdString();
    for (QAction *a : menu.actions()) {
        if (a->text() == QStringLiteral("Zeit-/Einsatzplan: Zeilen")) {
            EXPECT_EQ(a->data().toInt(), kdtKalPlaZeile);
        }
    }
    EXPECT_EQ(TDlgFeldKalender::Instance()
                  .PageControl1->widget(kdtKalPlaZeile)
                  ->property("HelpContext")
                  .toInt(),
              2105);

    // Opened through the field dialogs on the chosen tab.
    int32_t tab = -1;
    TDlgFeldKalender &dlg = TDlgFeldKalender::Instance();
    QTimer::singleShot(0, &dlg, [&dlg, &tab] {
        tab = dlg.PageControl1->currentIndex();
        dlg.FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(FeldDialogExecute(feld, &FPreview, kdtKalPlaZeile));
    EXPECT_EQ(tab, kdtKalPlaZeile);

    SetKalenderFeldDialog({});
    EXPECT_FALSE(HatFeldDialog(feld));
}

// Every tab the kind shows stands whole in the tab rows inside the window, none over another,
// and a click on it opens it with its page uncut below the rows; the same after a kind change
// that shows other tabs.
TEST_F(FeldKalenderDlgTest, EveryTabStandsWholeInTheRowsAndOpensByClick)
{
    const auto pruefe = [](TDlgFeldKalender &D, const char *Art) {
        auto *seiten = D.findChild<TMyPageControl *>(QStringLiteral("PageControl1"));
        ASSERT_NE(seiten, nullptr);
        auto *reihe = seiten->findChild<TOrvTabBar *>(QStringLiteral("TabRow"));
        ASSERT_NE(reihe, nullptr);
        const QRect fenster = D.rect();
        std::vector<std::pair<int, QRect>> gesehen;
        for (int i = 0; i < seiten->count(); ++i) {
            if (!seiten->isTabVisible(i))
                continue;
            const QRect tab = reihe->TabRect(i);
            const QString text = reihe->tabText(i);
            EXPECT_TRUE(reihe->rect().contains(tab))
                << Art << ": " << text.toStdString() << " lies outside the tab rows";
            EXPECT_TRUE(fenster.contains(QRect(reihe->mapTo(&D, tab.topLeft()), tab.size())))
                << Art << ": " << text.toStdString() << " lies outside the window";
            EXPECT_GE(tab.width(), reihe->fontMetrics().horizontalAdvance(text))
                << Art << ": " << text.toStdString() << " is cut";
            for (const auto &[j, anderer] : gesehen)
                EXPECT_FALSE(tab.intersects(anderer))
                    << Art << ": " << text.toStdString() << " lies over "
                    << reihe->tabText(j).toStdString();
            gesehen.emplace_back(i, tab);
        }
        // A click brings the tab's row next to the pages, so each place is asked anew.
        for (const auto &eintrag : gesehen) {
            const int i = eintrag.first;
            QTest::mouseClick(reihe, Qt::LeftButton, {}, reihe->TabRect(i).center());
            EXPECT_EQ(seiten->currentIndex(), i)
                << Art << ": a click on " << reihe->tabText(i).toStdString();
            EXPECT_EQ(reihe->TabRect(i).bottom(), reihe->height() - 1)
                << Art << ": " << reihe->tabText(i).toStdString() << " not next to its page";
            const QWidget *seite = seiten->currentWidget();
            EXPECT_GE(seite->width(), seite->minimumWidth()) << reihe->tabText(i).toStdString();
            EXPECT_GE(seite->height(), seite->minimumHeight()) << reihe->tabText(i).toStdString();
            EXPECT_TRUE(fenster.contains(QRect(seite->mapTo(&D, QPoint(0, 0)), seite->size())));
        }
    };
    Schaue(Kalender(ktMonatBlock1), 0, [&](TDlgFeldKalender &D) {
        pruefe(D, "month block");
        D.PageControl1->setCurrentIndex(kdtKalenderInfos);
        WaehleArt(D.FraObjKalender->CBDarstArt, ktEinsatzplan);
        QApplication::processEvents();
        pruefe(D, "person schedule");
    });
    Schaue(Kalender(ktFamPlaner), 0, [&](TDlgFeldKalender &D) { pruefe(D, "family planner"); });
}

// While the dialog is open the 5 x 5 design paints its empty fields' letters.
TEST_F(FeldKalenderDlgTest, DesignLettersOnlyWhileOpen)
{
    TFeldKalender *feld = Kalender(ktDesign);
    bool offen = false;
    Schaue(feld, 0, [&](TDlgFeldKalender &) { offen = feld->DK5x5EmptyNames(); });
    EXPECT_TRUE(offen);
    EXPECT_FALSE(feld->DK5x5EmptyNames());
}

} // namespace
} // namespace opv

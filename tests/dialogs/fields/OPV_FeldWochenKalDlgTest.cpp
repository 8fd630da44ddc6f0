// The week calendar's frames, dialog and panel groups: the shifted-week text, the week columns
// hidden by the layout, the standard values shown, the date lines' index limits, the date frames
// bound before the kind step, the tabs by kind, the undo entries and the coupled unit grids.
#include "WochenKalTestSupport.h"

#include "calendar/TagRaster.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/KalenderFrames.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_ObjWochenKal.h"
#include "dialogs/fields/OPV_Frame_WoKalGitter.h"
#include "dialogs/fields/OPV_Frame_WoKalLinien.h"
#include "dialogs/fields/OPV_Frame_WoKalTermine.h"
#include "dialogs/fields/OPV_Frame_WoKalUhrzeiten.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/OPV_Eigenschaften.h"

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace opv {
namespace {

void WaehleWoKalArt(TDataComboBox *Box, int32_t Wert)
{
    Box->SetValue(Wert);
    emit Box->activated(Box->currentIndex());
}

QStringList SichtbareWoKalTabs(const TDlgFeldWochenKal &Dlg)
{
    QStringList tabs;
    for (int i = 0; i < Dlg.PageControl1->count(); ++i)
        if (!Dlg.TabHidden(i))
            tabs << Dlg.PageControl1->tabText(i);
    return tabs;
}

class WochenKalTest : public test::WochenKalFixture
{
protected:
    void TearDown() override
    {
        SetFeldDialogFuer(int32_t(ftWochenKal), {});
        test::WochenKalFixture::TearDown();
    }
};

// Monday of the ISO week plus whole weeks; a week the year lacks is week 1 of the next year.
TEST(WoKalWochenText, MondayOfTheIsoWeekMovedByWholeWeeks)
{
    struct TFall
    {
        int32_t Woche, Jahr, Offset;
        const char *Text;
    };
    const TFall faelle[] = {
        {1, 2026, 0, "29.12.2025 - 04.01.2026"},
        {53, 2026, 0, "28.12.2026 - 03.01.2027"},
        // 2027 has 52 weeks: its week 53 is week 1 of 2028.
        {53, 2027, 0, "03.01.2028 - 09.01.2028"},
        {52, 2026, -1, "14.12.2026 - 20.12.2026"},
        {1, 2026, -53, "23.12.2024 - 29.12.2024"},
        // 742 days = 365 + 365 + 12.
        {1, 2026, 106, "10.01.2028 - 16.01.2028"},
    };
    for (const TFall &f : faelle)
        EXPECT_EQ(WoKalWochenText(f.Woche, f.Jahr, f.Offset), QString::fromLatin1(f.Text))
            << f.Woche << " " << f.Jahr << " " << f.Offset;
}

// Kind 1 with two week columns shows "Wochenspalten:"; kind 3 hides it and the date columns take
// its place; back to kind 1 it returns. Each change is one kind report.
TEST_F(WochenKalTest, KindOneToThreeHidesWeekColumnsAndBack)
{
    TFeldWochenKal *feld = Woche(wktWocheVert);
    feld->FZweiSpalten = true;
    feld->FNurDatumsfeld = false;
    TFraObjWochenKal frame;
    frame.resize(620, 900);
    frame.show();
    int32_t arten = 0;
    frame.OnKalTypeChanged = [&arten](QObject *) {
        ++arten;
    };
    frame.SetInfos(feld);
    EXPECT_EQ(arten, 1);
    auto *wochenspalten = frame.findChild<QGroupBox *>(QStringLiteral("GBWoSpalten"));
    auto *links = frame.findChild<QGroupBox *>(QStringLiteral("GBWVDatLSpalte"));
    auto *art = frame.findChild<TDataComboBox *>(QStringLiteral("CBDarstArt"));
    auto *spalte2 = frame.findChild<QCheckBox *>(QStringLiteral("CBWVDatLWoSpa2"));
    ASSERT_TRUE(wochenspalten && links && art && spalte2);
    const auto lage = [&] {
        frame.layout()->activate();
        frame.TSVert->layout()->activate();
        return links->mapTo(&frame, QPoint()).y();
    };
    EXPECT_TRUE(wochenspalten->isVisible());
    EXPECT_TRUE(spalte2->isVisible());
    const int mitSpalten = lage();

    WaehleWoKalArt(art, wktHWocheVert);
    EXPECT_EQ(feld->FKalenderType, wktHWocheVert);
    EXPECT_EQ(arten, 2);
    EXPECT_FALSE(wochenspalten->isVisible());
    EXPECT_FALSE(spalte2->isVisible());
    EXPECT_EQ(frame.findChild<QCheckBox *>(QStringLiteral("CBWVDatLWoSpa1"))->text(),
              QStringLiteral("anzeigen:"));
    EXPECT_LT(lage(), mitSpalten);

    WaehleWoKalArt(art, wktWocheVert);
    EXPECT_EQ(arten, 3);
    EXPECT_TRUE(wochenspalten->isVisible());
    EXPECT_TRUE(spalte2->isVisible());
    EXPECT_EQ(lage(), mitSpalten);
}

// "Standard-Einstellungen" gives the field its kind's values and the controls show them.
TEST_F(WochenKalTest, StandardReloadsTheControls)
{
    TFeldWochenKal *feld = Woche(wktWocheHorz);
    TFeldWochenKal standard(nullptr, nullptr, 0, 0);
    standard.FKalenderType = wktWocheHorz;
    standard.StandardWerte();
    feld->FZeigeDatOZeile = !standard.FZeigeDatOZeile;
    feld->FZeigeDatUZeile = !standard.FZeigeDatUZeile;
    TFraObjWochenKal frame;
    frame.show();
    frame.SetInfos(feld);
    auto *oben = frame.findChild<TOrvCheckPanel *>(QStringLiteral("CPDFObenAnzeigen"));
    auto *unten = frame.findChild<TOrvCheckPanel *>(QStringLiteral("CPDFUntenAnzeigen"));
    ASSERT_TRUE(oben && unten);
    EXPECT_EQ(oben->Checked(), feld->FZeigeDatOZeile);
    int32_t meldungen = 0;
    int32_t tabs = 0;
    frame.OnInfosChanged = [&meldungen](QObject *) {
        ++meldungen;
    };
    frame.OnUpdateTabs = [&tabs](QObject *) {
        ++tabs;
    };
    QTest::mouseClick(frame.findChild<QPushButton *>(QStringLiteral("BtnStandard")),
                      Qt::LeftButton);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(feld->FZeigeDatOZeile, standard.FZeigeDatOZeile);
    EXPECT_EQ(oben->Checked(), standard.FZeigeDatOZeile);
    EXPECT_EQ(unten->Checked(), standard.FZeigeDatUZeile);
}

// A picked date-field line keeps "Von:" at most 34 and "bis:" within start + 1 ... 35, also for
// a line that ends at 35.
TEST_F(WochenKalTest, DateLinesHoldStartAndEnd)
{
    TFeldWochenKal *feld = Woche(wktWocheVert);
    feld->FNurDatumsfeld = true;
    feld->FDatLSpalte.AktGroesse = 300;
    feld->FDatLInhalte.FHorzEinheiten = 5;
    feld->FDatLInhalte.FVertEinheiten = 5;
    feld->FGitterLinien.Anzeigen = true;
    TTagGitterLinie &linie = feld->FGitterLinien.VLinie(1);
    linie.StartIdx = 3;
    linie.EndeIdx = 35;
    TFraWoKalLinienDatum frame;
    frame.show();
    frame.SetInfos(feld);
    frame.PaintBild();
    ASSERT_FALSE(frame.ZellRect().isEmpty());
    feld->FGitterLinien.CalcDreiecke();
    frame.WaehleLinie(linie.Dreieck1.center());
    ASSERT_EQ(frame.GitterLine(), &linie);
    auto *von = frame.findChild<TIntInput *>(QStringLiteral("IIDatGLStartIdx"));
    auto *bis = frame.findChild<TIntInput *>(QStringLiteral("IIDatGLEndeIdx"));
    ASSERT_TRUE(von && bis);
    EXPECT_EQ(von->Value(), 3);
    EXPECT_EQ(bis->Value(), 35);
    EXPECT_EQ(von->Max(), 34);
    EXPECT_EQ(bis->Min(), 4);
    EXPECT_EQ(bis->Max(), 35);
    // Beside every handle: no line, both inputs empty.
    frame.WaehleLinie(QPoint(1, 1));
    EXPECT_EQ(frame.GitterLine(), nullptr);
    EXPECT_TRUE(von->Text().isEmpty());
    EXPECT_TRUE(bis->Text().isEmpty());
}

// The detail frames: a hidden frame shows the field bound last when it is shown; a tick stores
// its value and enables what it governs; "Unten" is the far alignment; the arrows follow the
// turned text also right after loading; a date cell without width leaves the preview blank.
TEST_F(WochenKalTest, DetailFramesStoreAndEnable)
{
    TFeldWochenKal *erstes = Woche(wktWocheHorz);
    TFeldWochenKal *zweites = Woche(wktWocheHorz);
    erstes->VGitter().Anzeigen = true;
    zweites->VGitter().Anzeigen = false;
    zweites->FTermGTDrehen = false;

    TFraWoKalGitter gitter;
    gitter.SetInfos(erstes);
    gitter.SetInfos(zweites);
    EXPECT_TRUE(gitter.MustUpdate());
    gitter.show();
    auto *vert = gitter.findChild<QCheckBox *>(QStringLiteral("CBVertGitter"));
    ASSERT_NE(vert, nullptr);
    EXPECT_FALSE(vert->isChecked());
    EXPECT_FALSE(gitter.PnVertGitter->Enabled());
    QTest::mouseClick(vert, Qt::LeftButton);
    EXPECT_TRUE(zweites->VGitter().Anzeigen);
    EXPECT_TRUE(gitter.PnVertGitter->Enabled());
    EXPECT_TRUE(gitter.FIVertDicke->isEnabled());

    TFraWoKalTermine termine;
    termine.show();
    termine.SetInfos(zweites);
    auto *pfeile = termine.findChild<QCheckBox *>(QStringLiteral("CBTermGTPfeile"));
    auto *drehen = termine.findChild<QCheckBox *>(QStringLiteral("CBTermGTDrehen"));
    ASSERT_TRUE(pfeile && drehen);
    EXPECT_FALSE(pfeile->isEnabled());
    QTest::mouseClick(drehen, Qt::LeftButton);
    EXPECT_TRUE(zweites->FTermGTDrehen);
    EXPECT_TRUE(pfeile->isEnabled());

    TFraWoKalUhrzeiten uhrzeiten;
    uhrzeiten.show();
    uhrzeiten.SetInfos(zweites);
    auto *vertikal = uhrzeiten.findChild<TDataComboBox *>(QStringLiteral("CBUhrzeitVAusr"));
    ASSERT_NE(vertikal, nullptr);
    WaehleWoKalArt(vertikal, 2);
    EXPECT_EQ(vertikal->currentText(), QStringLiteral("Unten"));
    EXPECT_EQ(zweites->FTagUZVertAusr, StringAlignmentFar);

    TFraWoKalLinienDatum linien;
    linien.show();
    zweites->FKalenderType = wktWocheVert;
    zweites->FDatLSpalte.AktGroesse = 0;
    linien.SetInfos(zweites);
    linien.PaintBild();
    EXPECT_TRUE(linien.ZellRect().isEmpty());
    const QImage &bild = linien.Bild();
    EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() / 2), QColor(Qt::white).rgb());
}

// The kind step of an opening reaches date frames bound to the field being opened, also after
// another field was shown before; a kind change turns the date rows into date columns.
TEST_F(WochenKalTest, DateFramesAreBoundBeforeTheKindStep)
{
    RegisterFeldWochenKalDlg();
    TFeldWochenKal *erstes = Woche(wktWocheHorz);
    TFeldWochenKal *zweites = Woche(wktWocheVert);
    zweites->FNurDatumsfeld = false;
    zweites->FZweiSpalten = false;
    zweites->FDatRSpalte1 = true;
    Schaue(erstes, 0, [](TDlgFeldWochenKal &) {});
    TDlgFeldWochenKal &dlg = TDlgFeldWochenKal::Instance();
    std::vector<const TFeldWochenKal *> gebunden;
    const TNotifyEvent alt = dlg.FraObjWochenKal->OnKalTypeChanged;
    dlg.FraObjWochenKal->OnKalTypeChanged = [&](QObject *Sender) {
        gebunden.push_back(dlg.FraDatumsZeileO->FeldWochenKal());
        alt(Sender);
    };
    Schaue(zweites, 0, [&](TDlgFeldWochenKal &D) {
        EXPECT_EQ(SichtbareWoKalTabs(D).mid(0, 5),
                  (QStringList {QStringLiteral("Angezeigte Informationen"),
                                QStringLiteral("Datumsspalte (links)"),
                                QStringLiteral("Datumsspalte (rechts)"),
                                QStringLiteral("Ferien / Urlaub (links)"),
                                QStringLiteral("Ferien / Urlaub (rechts)")}));
        // Back to the days side by side: the rows again, only the upper one shown.
        WaehleWoKalArt(D.FraObjWochenKal->CBDarstArt, wktWocheHorz);
        EXPECT_EQ(
            SichtbareWoKalTabs(D).mid(0, 4),
            (QStringList {QStringLiteral("Angezeigte Informationen"),
                          QStringLiteral("Datumszeile (oben)"),
                          QStringLiteral("Ferien / Urlaub (oben)"), QStringLiteral("Uhrzeiten")}));
    });
    dlg.FraObjWochenKal->OnKalTypeChanged = alt;
    ASSERT_FALSE(gebunden.empty());
    EXPECT_EQ(gebunden.front(), zweites);
    // Discarded: the kind is back.
    EXPECT_EQ(zweites->FKalenderType, wktWocheVert);
}

// A hidden start tab opens the first tab.
TEST_F(WochenKalTest, HiddenStartTabOpensTheFirst)
{
    RegisterFeldWochenKalDlg();
    TFeldWochenKal *feld = Woche(wktWocheVert);
    feld->FNurDatumsfeld = false;
    Schaue(feld, wdtDatGitter, [](TDlgFeldWochenKal &D) {
        EXPECT_TRUE(D.TabHidden(wdtDatGitter));
        EXPECT_EQ(D.PageControl1->currentIndex(), wdtKalenderInfos);
    });
}

// Taken over: a new field records "neu", an existing one "geändert"; the field dialogs open it.
TEST_F(WochenKalTest, TakenOverRecordsOneUndoEntry)
{
    RegisterFeldWochenKalDlg();
    TFeldWochenKal *neu = Woche(wktWocheHorz, true);
    ASSERT_TRUE(HatFeldDialog(neu));
    QTimer::singleShot(0, &TDlgFeldWochenKal::Instance(), [] {
        TDlgFeldWochenKal::Instance().FraDlgButtons->BtnUebernehmen->Click();
    });
    EXPECT_TRUE(FeldDialogExecute(neu, &FPreview, -1));
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("neu")));

    TFeldWochenKal *alt = Woche(wktWocheHorz);
    EXPECT_TRUE(Oeffne(alt, 0, [](TDlgFeldWochenKal &D) {
        auto *offset = D.FraObjWochenKal->IIOffset;
        offset->Edit()->setFocus();
        offset->Edit()->selectAll();
        QTest::keyClicks(offset->Edit(), QStringLiteral("3"));
        D.FraDlgButtons->BtnUebernehmen->Click();
    }));
    EXPECT_EQ(alt->FWochenOffset, 3);
    ASSERT_EQ(undo.UndoCount(), 2);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("geändert")));
}

// The lowest edge of what a page shows: its visible controls, in the page's coordinates.
int InhaltUnten(const QWidget &Seite)
{
    int unten = 0;
    for (const QWidget *w : Seite.findChildren<QWidget *>())
        if (w->isVisibleTo(&Seite) && w->findChildren<QWidget *>().isEmpty())
            unten = std::max(unten, w->mapTo(&Seite, QPoint(0, w->height())).y());
    return unten;
}

// Every visible tab shown in turn: no control lies below its page, and the pages are no taller
// than the fullest of them needs (or the button bar beside them), allowing for the margins of the
// dialog, its frames and their groups.
void ErwarteHoeheNachInhalt(TDlgFeldWochenKal &D, const std::string &Fall)
{
    const int aktiv = D.PageControl1->currentIndex();
    int inhalt = 0;
    for (int i = 0; i < D.PageControl1->count(); ++i) {
        if (D.TabHidden(i))
            continue;
        D.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget *seite = D.PageControl1->widget(i);
        const int unten = InhaltUnten(*seite);
        EXPECT_LE(unten, seite->height())
            << Fall << ", " << D.PageControl1->tabText(i).toStdString();
        inhalt = std::max(inhalt, unten);
    }
    D.PageControl1->setCurrentIndex(aktiv);
    const int seiten = D.PageControl1->currentWidget()->height();
    EXPECT_LE(seiten, std::max(inhalt + 48, D.FraDlgButtons->height()))
        << Fall << ": " << D.height();
}

// The dialog is as tall as its fullest tab needs for the field's kind: for the days side by side
// far less than for two week columns one below the other; a kind chosen in the open dialog
// makes it grow and shrink again.
TEST_F(WochenKalTest, TheDialogIsAsTallAsTheKindsTabsNeed)
{
    RegisterFeldWochenKalDlg();
    struct TFall
    {
        TWoKalType Typ;
        bool ZweiSpalten;
        const char *Name;
    };
    const TFall faelle[] = {{wktWocheHorz, false, "Tage nebeneinander"},
                            {wktHWocheHorz, false, "halbe Woche nebeneinander"},
                            {wktWocheVert, false, "Tage untereinander"},
                            {wktWocheVert, true, "zwei Wochenspalten"},
                            {wktHWocheVert, false, "halbe Woche untereinander"}};
    for (const TFall &f : faelle) {
        TFeldWochenKal *feld = Woche(f.Typ);
        feld->FZweiSpalten = f.ZweiSpalten;
        feld->FNurDatumsfeld = !f.ZweiSpalten;
        Schaue(feld, 0, [&](TDlgFeldWochenKal &D) { ErwarteHoeheNachInhalt(D, f.Name); });
    }

    TFeldWochenKal *feld = Woche(wktWocheHorz);
    feld->FZweiSpalten = true;
    feld->FNurDatumsfeld = false;
    Schaue(feld, 0, [&](TDlgFeldWochenKal &D) {
        const int nebeneinander = D.height();
        WaehleWoKalArt(D.FraObjWochenKal->CBDarstArt, wktWocheVert);
        QApplication::processEvents();
        EXPECT_GT(D.height(), nebeneinander);
        ErwarteHoeheNachInhalt(D, "umgestellt auf zwei Wochenspalten");
        WaehleWoKalArt(D.FraObjWochenKal->CBDarstArt, wktWocheHorz);
        QApplication::processEvents();
        EXPECT_EQ(D.height(), nebeneinander);
    });
}

// The docked panel: the week groups, an edit's undo entry, and a unit change in the upper date
// row that reloads only the upper holidays frame.
class WochenKalPanelTest : public test::WochenKalFixture
{
protected:
    void SetUp() override
    {
        test::WochenKalFixture::SetUp();
        RegisterKalenderFrames();
        FDock = std::make_unique<QWidget>();
        FDock->resize(TFraEigenschaften::StreifenBreite, 2000);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
        FDock->show();
        QApplication::setActiveWindow(FDock.get());
        FPanel->Expand();
    }
    void TearDown() override
    {
        helper.ClearSelBuffer();
        FModell.reset();
        FDock.reset();
        UnregisterKalenderFrames();
        test::WochenKalFixture::TearDown();
    }
    TFieldPropGroup *Gruppe(const char *Name) const
    {
        return FModell->FPropGrp_WochenKal.Find(QLatin1String(Name));
    }
    QWidget *Frame(const char *Name) const
    {
        TFieldPropGroup *gruppe = Gruppe(Name);
        return gruppe ? gruppe->Group()->PropFrame() : nullptr;
    }

    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

TEST_F(WochenKalPanelTest, UpperUnitChangeReloadsOnlyUpperHolidays)
{
    TFeldWochenKal *feld = Woche(wktWocheHorz);
    feld->FZeigeDatUZeile = true;
    std::vector<QString> geladen;
    for (auto &[name, frame] : FModell->FKalFrames)
        if (frame.UpdateEinheiten)
            frame.UpdateEinheiten = [&geladen, name = name, alt = frame.UpdateEinheiten] {
                geladen.push_back(name);
                alt();
            };
    for (const char *name : {"FraDatumsZeileO", "FraFerienOben", "FraFerienUnten"})
        Gruppe(name)->SetOpen(true);
    FModell->ShowProps(feld);
    ASSERT_TRUE(dynamic_cast<TFraKalFeldInhalt *>(Frame("FraDatumsZeileO")));
    EXPECT_EQ(Gruppe("FraDatumsZeileO")->Caption(), QStringLiteral("Datumszeile (oben)"));

    auto *spalten = Frame("FraDatumsZeileO")->findChild<TIntInput *>(QStringLiteral("IISpalten"));
    ASSERT_NE(spalten, nullptr);
    spalten->Edit()->setFocus();
    spalten->Edit()->selectAll();
    QTest::keyClicks(spalten->Edit(), QStringLiteral("4"));
    EXPECT_EQ(feld->FDatOInhalte.FHorzEinheiten, 4);
    EXPECT_EQ(geladen, std::vector<QString> {QStringLiteral("FraFerienOben")});
    auto *ferien = Frame("FraFerienOben")->findChild<TIntInput *>(QStringLiteral("IISpalten"));
    ASSERT_NE(ferien, nullptr);
    EXPECT_EQ(ferien->Value(), 4);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(
        undo.GetUndoText().endsWith(QStringLiteral("(Datums-/Tagesfeld-Einheiten geändert)")));

    // A main frame edit: one entry; the kind change renames the groups.
    auto *art = Frame("FraObjWochenKal")->findChild<TDataComboBox *>(QStringLiteral("CBDarstArt"));
    ASSERT_NE(art, nullptr);
    feld->FNurDatumsfeld = false;
    feld->FZweiSpalten = true;
    feld->FDatLinksRechts = false;
    feld->FDatRSpalte1 = true;
    WaehleWoKalArt(art, wktWocheVert);
    ASSERT_EQ(undo.UndoCount(), 2);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
    EXPECT_EQ(Gruppe("FraDatumsZeileO")->Caption(), QStringLiteral("Datumsspalte (außen)"));
    EXPECT_EQ(Gruppe("FraDatumsZeileU")->Caption(), QStringLiteral("Datumsspalte (innen)"));
    // The date frames edit the columns now.
    EXPECT_EQ(dynamic_cast<TFraKalFeldInhalt *>(Frame("FraDatumsZeileO"))->FeldWochenKal(), feld);
    auto *gitter = dynamic_cast<TFraWoKalGitter *>(Frame("FraWoKalGitter"));
    ASSERT_NE(gitter, nullptr);
    EXPECT_TRUE(gitter->PnZeAbstand->Enabled());
    EXPECT_FALSE(gitter->PnSpAbstand->Enabled());
}

} // namespace
} // namespace opv

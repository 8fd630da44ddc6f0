/*
 * Exercises the frame in which the user picks what a day field shows and how each kind of content
 * looks, by working its widgets and comparing the field object behind them. InitFrame sets the
 * frame up for one kind of field, SetInfos loads a field, and the current list row decides which
 * kind the pages edit; edits go straight into the field. A week calendar keeps separate settings
 * for its upper and lower row, so there SetInfos also gets the row. A row's position is not the
 * value of its kind, and TagInhaltPosition and WKInhaltPosition translate between them. Changes of
 * content and of grid units are counted apart.
 */
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"

#include "../../controls/ExtDlgAnswers.h"
#include "../../props/FrameTestSupport.h"
#include "../../props/SonderzeichenAnswers.h"
#include "FeldFrameTestSupport.h"

#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/MyComboBox.h"
#include "controls/NumUpDown.h"
#include "document/KalZellTeile.h"
#include "graphics/FontStuff.h"
#include "props/Frame_Fuellung3.h"
#include "text/FontInfo.h"

#include <QCheckBox>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The separator edit shows blanks as soft hyphens, so the expected texts have to be built with
// this character.
constexpr QChar WeichesTrennzeichen(0x00AD);

// Fixture for the calendar field. The week calendar tests use plain TEST with a frame of their
// own, since they call InitFrame with a different type. Feld is declared before Frame and so
// outlives the frame that writes into it.
class FraKalFeldInhaltTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.InitFrame(kfttTagesfeld, nullptr);
        Frame.OnChanged = Geaendert.Handler();
        Frame.OnEinhChanged = Einheiten.Handler();
        Frame.resize(760, 560);
        Frame.show();
        // Qt gives keyboard focus only to widgets of the active window, and some tests below set
        // focus on inputs.
        QApplication::setActiveWindow(&Frame);
    }
    // Goes through the position table, because the enum value of a kind is not its list row.
    // Selecting another row makes the frame read that kind from the field again.
    void Waehle(TTagInhalt Inhalt) { Frame.CLBInhalte->setCurrentRow(TagInhaltPosition(Inhalt)); }
    // Asks the tab bar rather than the page, since a page that is not in front is invisible even
    // when its tab is offered.
    bool TabSichtbar(QWidget *Seite) const
    {
        return Frame.PCFeldInhalt->isTabVisible(Frame.PCFeldInhalt->indexOf(Seite));
    }
    // Returns a reference into the field, so tests both prepare and check settings through it. The
    // frame isn't told of such a direct write; it picks it up at the next SetInfos or when another
    // row is selected.
    TTagInhaltInfo &Info(TTagInhalt Inhalt) { return Feld.TagInhaltInfos().Items(Inhalt); }

    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    TFraKalFeldInhalt Frame;
    test::TFrameEventCount Geaendert;
    test::TFrameEventCount Einheiten;
};

// Positions, the kinds their ticks set and the captions, as the user reads the two lists.
struct TListenZeile
{
    // A plain int, so that one table type can hold the values of both enums, TTagInhalt and
    // TWKInhalt.
    int Kind;
    const char *Caption;
};
// The array index is the list row and Kind the value expected behind it, so row 13 has to be
// tiKalWoche. Each kind must appear exactly once: PruefeListe takes the table's length both as the
// number of rows and as the range of kind values.
const TListenZeile KalenderListe[] = {
    {tiKomplett, "Komplettes Feld"},
    {tiDatum, "Tagesdatum"},
    {tiWoTag, "Wochentage"},
    {tiFeiertag, "Feiertage"},
    {tiFeierBild, "Bild zu Feiertag"},
    {tiSondertag, "Sondertage"},
    {tiSonderBild, "Bild zu Sondertag"},
    {tiFesttag, "Persönliche Festtage"},
    {tiFesttagBild, "Bild zu pers. Festtag"},
    {tiNamenstag, "Namenstage"},
    {tiWTermin, "Wiederkehr. Termine"},
    {tiZTermin, "Zyklische Termine"},
    {tiETermin, "Einzelne Termine"},
    {tiKalWoche, "Kalenderwoche"},
    {tiJahresTag, "Tag des Jahres"},
    {tiNotiz, "Notiz"},
    {tiBild, "Bild"},
    {tiMPhasen, "Mondphasen"},
    {tiMPhasenZeit, "Mondphasen mit Uhrzeit"},
    {tiMAufUnter, "Mond: Auf-/Untergänge"},
    {tiSAufUnter, "Sonne: Auf-/Untergänge"},
    {tiSZeichen, "Sternzeichen"},
};
// The same scheme for a row of the week calendar, with 19 entries. The last three are fills for
// single days, which the calendar field's list doesn't have.
const TListenZeile WochenListe[] = {
    {wkiKomplett, "Komplettes Feld"},
    {wkiDatum, "Tagesdatum"},
    {wkiWoTag, "Wochentage"},
    {wkiKalWoche, "Kalenderwoche"},
    {wkiMonat, "Monat"},
    {wkiJahresTag, "Tag des Jahres"},
    {wkiFeiertag, "Feiertage"},
    {wkiSondertag, "Sondertage"},
    {wkiFesttag, "Persönliche Festtage"},
    {wkiNamenstag, "Namenstage"},
    {wkiTermine, "Termine"},
    {wkiZTermine, "Zyklische Termine"},
    {wkiMPhasen, "Mondphasen"},
    {wkiMPhasenZeit, "Mondphasen mit Uhrzeit"},
    {wkiMAufUnter, "Mond: Auf-/Untergänge"},
    {wkiSAufUnter, "Sonne: Auf-/Untergänge"},
    {wkiFuellungSa, "Füllung am Samstag"},
    {wkiFuellungSo, "Füllung am Sonntag"},
    {wkiFuellungFe, "Füllung an Feiertagen"},
};

// Ticks each item of a loaded frame and finds the one kind whose shown flag changed.
template<class TInfos, class TKind, size_t N>
void PruefeListe(TFraKalFeldInhalt &Frame,
                 TInfos &Infos,
                 const std::function<void()> &Laden,
                 const TListenZeile (&Erwartet)[N])
{
    // A shorter list would make item() return null further down, so the helper stops here; ASSERT
    // leaves only this function, not the calling test.
    ASSERT_EQ(Frame.CLBInhalte->count(), int(N));
    // All flags are cleared before Laden runs, so the ticks start out empty and a flag found later
    // comes from the tick just set.
    for (size_t i = 0; i < N; ++i)
        Infos.Items(TKind(i)).Anzeigen = false;
    Laden();
    for (size_t pos = 0; pos < N; ++pos) {
        QListWidgetItem *item = Frame.CLBInhalte->item(int(pos));
        EXPECT_EQ(item->text(), QString::fromUtf8(Erwartet[pos].Caption)) << pos;
        item->setCheckState(Qt::Checked);
        // Stays -1 if the tick reached no kind at all, which then fails against the expected value
        // with the row number in the message.
        int gesetzt = -1;
        for (size_t k = 0; k < N; ++k)
            if (Infos.Items(TKind(k)).Anzeigen)
                gesetzt = int(k);
        EXPECT_EQ(gesetzt, Erwartet[pos].Kind) << pos;
        // Ticking a row also selects it, so the pages show the kind the user has just switched on.
        EXPECT_EQ(Frame.CLBInhalte->currentRow(), int(pos));
        // Clears the flag again, so that the scan for the next row finds a single one.
        item->setCheckState(Qt::Unchecked);
    }
}

TEST_F(FraKalFeldInhaltTest, TicksReachTheKindsThroughTheOrderTable)
{
    // TKind appears in no parameter and can't be deduced, so the template arguments are spelled
    // out; the table's length is still deduced.
    PruefeListe<TTagInhaltInfos, TTagInhalt>(
        Frame, Feld.TagInhaltInfos(), [this] { Frame.SetInfos(&Feld); }, KalenderListe);
}

TEST(FraKalFeldInhaltWoche, TicksReachTheWeekKindsThroughTheOrderTable)
{
    TFeldWochenKal feld(nullptr, nullptr, 0, 0);
    TFraKalFeldInhalt frame;
    frame.InitFrame(kfttDatumUnten, nullptr);
    frame.show();
    // Remembers the upper row's flags before the lower row is loaded and ticked, so that a write
    // into the wrong row shows up afterwards.
    std::array<bool, WKInhaltAnzahl> oben {};
    for (int k = 0; k < WKInhaltAnzahl; ++k)
        oben[size_t(k)] = feld.FDatOInhalte.InhaltInfos().Items(TWKInhalt(k)).Anzeigen;
    PruefeListe<TWKInhaltInfos, TWKInhalt>(
        frame, feld.FDatUInhalte.InhaltInfos(), [&] { frame.SetInfos(&feld, &feld.FDatUInhalte); },
        WochenListe);
    // The upper row is not touched, and the week form has no picture alignment.
    for (int k = 0; k < WKInhaltAnzahl; ++k)
        EXPECT_EQ(feld.FDatOInhalte.InhaltInfos().Items(TWKInhalt(k)).Anzeigen, oben[size_t(k)]);
    EXPECT_FALSE(frame.PCFeldInhalt->isTabVisible(frame.PCFeldInhalt->indexOf(frame.TSBildAusr)));
}

// The entry needs both conditions at once, a vertical kind and the date-only setting. The first
// two cases fail on the kind, the last one on the setting, and only the two in between offer it.
TEST(FraKalFeldInhaltWoche, TermineIsOfferedOnlyForVerticalKindsShowingDatesOnly)
{
    TFeldWochenKal feld(nullptr, nullptr, 0, 0);
    TFraKalFeldInhalt frame;
    frame.InitFrame(kfttDatumOben, nullptr);
    frame.show();
    // The item is fetched once and used across several loads, so SetInfos has to change the flags
    // of existing items and must not rebuild the list.
    QListWidgetItem *termine = frame.CLBInhalte->item(WKInhaltPosition(wkiTermine));
    struct Fall
    {
        TWoKalType Typ;
        bool NurDatum;
        bool Angeboten;
    };
    for (const Fall &f : {Fall {wktWocheHorz, true, false}, Fall {wktHWocheHorz, true, false},
                          Fall {wktWocheVert, true, true}, Fall {wktHWocheVert, true, true},
                          Fall {wktWocheVert, false, false}}) {
        // Both values are set before SetInfos, which works out from them whether the entry is
        // enabled.
        feld.FKalenderType = f.Typ;
        feld.FNurDatumsfeld = f.NurDatum;
        frame.SetInfos(&feld, &feld.FDatOInhalte);
        EXPECT_EQ(bool(termine->flags() & Qt::ItemIsEnabled), f.Angeboten) << f.Typ;
    }
    // The dialog calls it after a kind change without loading again.
    feld.FKalenderType = wktWocheHorz;
    frame.WoKalTypeChanged();
    EXPECT_FALSE(termine->flags() & Qt::ItemIsEnabled);
}

TEST(FraKalFeldInhaltWoche, TheRowsFormatPagesWriteIntoTheRow)
{
    TFeldWochenKal feld(nullptr, nullptr, 0, 0);
    TZellInhalte &zeile = feld.FDatUInhalte;
    // Ticks every kind, because the settings of an unticked kind are disabled and could not be
    // worked.
    for (int k = 0; k < WKInhaltAnzahl; ++k)
        zeile.InhaltInfos().Items(TWKInhalt(k)).Anzeigen = true;
    // Starts with the month as a number, so the panel for month names is disabled at first and the
    // later choice of mfName has something to enable.
    zeile.FMonatFormat = mfZahl;
    zeile.FKWAnzWoTag = 6;
    TFraKalFeldInhalt frame;
    frame.InitFrame(kfttDatumUnten, nullptr);
    test::TFrameEventCount geaendert;
    frame.OnChanged = geaendert.Handler();
    frame.show();
    frame.SetInfos(&feld, &zeile);
    // No row has been chosen yet; the load itself brings up the page for the date.
    EXPECT_EQ(frame.PCTextInfos->currentWidget(), frame.TSTagesdatum);
    test::ChooseFrameEntry(*frame.CoBTagDaFormat, 2);
    EXPECT_EQ(zeile.FTagDaFormat, tfZahlR);
    frame.CLBInhalte->setCurrentRow(WKInhaltPosition(wkiMonat));
    EXPECT_EQ(frame.PCTextInfos->currentWidget(), frame.TSMonat);
    EXPECT_FALSE(frame.PnMonatName->isEnabled());
    test::ChooseFrameEntry(*frame.CoBMonatFormat, 0);
    EXPECT_EQ(zeile.FMonatFormat, mfName);
    EXPECT_TRUE(frame.PnMonatName->isEnabled());
    frame.CLBInhalte->setCurrentRow(WKInhaltPosition(wkiKalWoche));
    // The stored weekday is the index in the list: 6 shows Sonntag, and choosing index 2 stores 2.
    EXPECT_EQ(frame.LUDKWAnzWoTag->Text(), QStringLiteral("Sonntag"));
    frame.LUDKWAnzWoTag->SetItemIndex(2);
    EXPECT_EQ(zeile.FKWAnzWoTag, 2);
    frame.CLBInhalte->setCurrentRow(WKInhaltPosition(wkiJahresTag));
    frame.CBTageBisJahresEnde->click();
    // Compared with the box's state after the click, as the test sets no starting value for this
    // option.
    EXPECT_EQ(zeile.FTageBisJahresEnde, frame.CBTageBisJahresEnde->isChecked());
    // The four edits are date format, month format, weekday and the year-end box. Loading and
    // changing rows add nothing.
    EXPECT_EQ(geaendert.Count, 4);
    // Fill kinds show fills and frame lines only; each enables its own day's fill.
    zeile.InhaltInfos().Items(wkiFuellungSo).Anzeigen = false;
    // The flag was cleared directly in the row, so the frame has to load again to see it. The
    // Sunday fill, index 2, is editable all the same, although its kind is unticked.
    frame.SetInfos(&feld, &zeile);
    frame.CLBInhalte->setCurrentRow(WKInhaltPosition(wkiFuellungSo));
    const QTabWidget &pc = *frame.PCFeldInhalt;
    EXPECT_FALSE(pc.isTabVisible(pc.indexOf(frame.TSTagSchrift)));
    EXPECT_FALSE(pc.isTabVisible(pc.indexOf(frame.TSTagText)));
    EXPECT_TRUE(pc.isTabVisible(pc.indexOf(frame.TSFuellung)));
    EXPECT_TRUE(frame.FraFuellung[2]->isEnabled());
    EXPECT_FALSE(frame.FraFuellung[1]->isEnabled());
    EXPECT_FALSE(frame.FraFuellung[0]->isEnabled());
    // Cyclic appointments lose all four format pages, whereas plain appointments keep the frame
    // lines but get no fill.
    frame.CLBInhalte->setCurrentRow(WKInhaltPosition(wkiZTermine));
    for (QWidget *seite :
         {frame.TSTagSchrift, frame.TSTagText, frame.TSTagRahmen, frame.TSFuellung})
        EXPECT_FALSE(pc.isTabVisible(pc.indexOf(seite)));
    frame.CLBInhalte->setCurrentRow(WKInhaltPosition(wkiTermine));
    EXPECT_TRUE(pc.isTabVisible(pc.indexOf(frame.TSTagRahmen)));
    EXPECT_FALSE(pc.isTabVisible(pc.indexOf(frame.TSFuellung)));
    // Still four: neither the second load nor the row changes since then were reported.
    EXPECT_EQ(geaendert.Count, 4);
}

TEST_F(FraKalFeldInhaltTest, SeparatorsLoadAndStoreAsTheEditShowsThem)
{
    struct Fall
    {
        QString Gespeichert;
        bool Zeilentrenner;
        QString Gezeigt;
    };
    // Only "\n\r" counts as the line separator and selects its radio button. The reverse order
    // "\r\n" is taken as ordinary characters and shown unchanged, and in " / " both blanks appear
    // as soft hyphens.
    const Fall faelle[] = {
        {QStringLiteral("\n\r"), true, QString()},
        {QStringLiteral("\r\n"), false, QStringLiteral("\r\n")},
        {QStringLiteral(" / "), false, QString(WeichesTrennzeichen) + u'/' + WeichesTrennzeichen},
    };
    for (const Fall &f : faelle) {
        Feld.InfoTrenner().FeiertageTrenner = f.Gespeichert;
        Frame.SetInfos(&Feld);
        Waehle(tiFeiertag);
        EXPECT_FALSE(Frame.PnTrenner->isHidden());
        EXPECT_EQ(Frame.RBZeilenTrenner->isChecked(), f.Zeilentrenner);
        EXPECT_EQ(Frame.EdtTrenner->text(), f.Gezeigt);
        EXPECT_EQ(Frame.PnZeichenTrenner->isEnabled(), !f.Zeilentrenner);
        // Showing blanks in another form must not leak back: after loading, the field still holds
        // exactly the string it was given.
        EXPECT_EQ(Feld.InfoTrenner().FeiertageTrenner, f.Gespeichert);
    }
    EXPECT_EQ(Geaendert.Count, 0);
    EXPECT_EQ(Frame.LbTrenner->text(),
              QStringLiteral("Mehrere Feiertage am\ngleichen Tag trennen durch:"));

    // Typed spaces show as soft hyphens and are stored as spaces.
    Frame.EdtTrenner->clear();
    // Emptying the edit from code is not counted as input, so the three reports expected below
    // come from the three typed keys.
    Frame.EdtTrenner->setFocus();
    QTest::keyClicks(Frame.EdtTrenner, QStringLiteral(" - "));
    EXPECT_EQ(Frame.EdtTrenner->text(), QString(WeichesTrennzeichen) + u'-' + WeichesTrennzeichen);
    EXPECT_EQ(Feld.InfoTrenner().FeiertageTrenner, QStringLiteral(" - "));
    // One report per key.
    EXPECT_EQ(Geaendert.Count, 3);
    Frame.RBZeilenTrenner->click();
    // Choosing the line separator stores the same order of characters that the first case above
    // recognises on loading.
    EXPECT_EQ(Feld.InfoTrenner().FeiertageTrenner, QStringLiteral("\n\r"));
    EXPECT_FALSE(Frame.PnZeichenTrenner->isEnabled());
    // Festtage write their own string; the holidays' stays.
    Info(tiFesttag).Anzeigen = true;
    // The tick was set directly in the field just before; changing to this row makes the frame
    // read it, which the separator controls need to be enabled.
    Waehle(tiFesttag);
    Frame.RBZeichenTrenner->click();
    Frame.EdtTrenner->setText(QString());
    QTest::keyClicks(Frame.EdtTrenner, QStringLiteral(";"));
    EXPECT_EQ(Feld.InfoTrenner().FesttageTrenner, QStringLiteral(";"));
    EXPECT_EQ(Feld.InfoTrenner().FeiertageTrenner, QStringLiteral("\n\r"));
}

// Start 1 and length 1 select the middle character of "a b", the blank. The inserted character
// takes its place, and the letters on both sides stay.
TEST_F(FraKalFeldInhaltTest, ASpecialCharacterReplacesTheSelectionOfTheSeparator)
{
    Info(tiSondertag).Anzeigen = true;
    Feld.InfoTrenner().SondertageTrenner = QStringLiteral("a b");
    Frame.SetInfos(&Feld);
    Waehle(tiSondertag);
    Frame.EdtTrenner->setSelection(1, 1);
    // The answer has to be lined up before the click, because the dialog is worked while the click
    // is still running.
    test::WhenShown([](TDlgSonderzeichen &Dlg) {
        test::ChooseChar(Dlg, 0xE4);
        Dlg.BtnInsert->click();
    });
    Frame.BtnSonderzeichen->click();
    EXPECT_EQ(Feld.InfoTrenner().SondertageTrenner, QStringLiteral("a\u00E4b"));
    EXPECT_EQ(Geaendert.Count, 1);
    // Closing the dialog without inserting leaves both the string and the change count as they
    // were.
    test::WhenShown([](TDlgSonderzeichen &Dlg) { Dlg.reject(); });
    Frame.BtnSonderzeichen->click();
    EXPECT_EQ(Feld.InfoTrenner().SondertageTrenner, QStringLiteral("a\u00E4b"));
    EXPECT_EQ(Geaendert.Count, 1);
}

TEST_F(FraKalFeldInhaltTest, AppointmentsShowTheirTickAndNoSeparator)
{
    Frame.SetInfos(&Feld);
    Waehle(tiWTermin);
    // isHidden reports the widget's own state, so these checks hold even when the page carrying it
    // is not in front; isVisible would also depend on its parents.
    EXPECT_TRUE(Frame.PnTrenner->isHidden());
    EXPECT_FALSE(Frame.CBKeinTerminText->isHidden());
    Waehle(tiNotiz);
    EXPECT_TRUE(Frame.PnTrenner->isHidden());
    EXPECT_TRUE(Frame.CBKeinTerminText->isHidden());
    Waehle(tiSZeichen);
    EXPECT_EQ(Frame.PCTextInfos->currentWidget(), Frame.TSSternzeichen);
    EXPECT_TRUE(Frame.GBTextausrichtung->isHidden());
    Waehle(tiKalWoche);
    EXPECT_EQ(Frame.PCTextInfos->currentWidget(), Frame.TSKalWocheMK);
    EXPECT_FALSE(Frame.GBTextausrichtung->isHidden());
}

TEST_F(FraKalFeldInhaltTest, AlignmentListsCarryTheirValues)
{
    Info(tiDatum).Anzeigen = true;
    Info(tiDatum).AlignmentV = StringAlignmentCenter;
    Info(tiDatum).AlignmentH = StringAlignmentNear;
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.CoBAlignV->currentText(), QStringLiteral("Mitte"));
    EXPECT_EQ(Frame.CoBAlignH->currentText(), QStringLiteral("Links"));
    // The entry is looked up by its caption, so the test depends on what "Unten" stores,
    // StringAlignmentFar, and not on its place in the list.
    test::ChooseFrameEntry(*Frame.CoBAlignV,
                           Frame.CoBAlignV->Items().IndexOf(QStringLiteral("Unten")));
    EXPECT_EQ(Info(tiDatum).AlignmentV, StringAlignmentFar);
    EXPECT_EQ(Geaendert.Count, 1);
}

TEST_F(FraKalFeldInhaltTest, TabsFollowTheKind)
{
    Frame.SetInfos(&Feld);
    // Starts on the font page, which a picture doesn't have, so selecting tiBild must also move
    // the user to a page that is still offered, here the placement.
    Frame.PCFeldInhalt->setCurrentWidget(Frame.TSTagSchrift);
    Waehle(tiBild);
    EXPECT_EQ(Frame.PCFeldInhalt->currentWidget(), Frame.TSLage);
    EXPECT_FALSE(TabSichtbar(Frame.TSTagSchrift));
    EXPECT_FALSE(TabSichtbar(Frame.TSTagText));
    EXPECT_TRUE(TabSichtbar(Frame.TSBildAusr));
    EXPECT_TRUE(TabSichtbar(Frame.TSFuellung));
    EXPECT_TRUE(TabSichtbar(Frame.TSTagRahmen));
    Waehle(tiZTermin);
    for (QWidget *seite : {Frame.TSTagSchrift, Frame.TSTagText, Frame.TSTagRahmen, Frame.TSFuellung,
                           Frame.TSBildAusr})
        EXPECT_FALSE(TabSichtbar(seite)) << seite->objectName().toStdString();
    EXPECT_TRUE(TabSichtbar(Frame.TSLage));
    // Going back to a text kind brings back the pages hidden for the two kinds before it, while
    // the picture alignment disappears.
    Waehle(tiWoTag);
    EXPECT_FALSE(TabSichtbar(Frame.TSBildAusr));
    EXPECT_TRUE(TabSichtbar(Frame.TSTagSchrift));
    EXPECT_TRUE(TabSichtbar(Frame.TSTagText));
}

TEST_F(FraKalFeldInhaltTest, AnUntickedKindIsSelectableButItsSettingsAreOff)
{
    Info(tiFeiertag).Anzeigen = false;
    Info(tiDatum).Anzeigen = true;
    Frame.SetInfos(&Feld);
    // Loading selects row 1, the date, and not row 0 with the complete field.
    EXPECT_EQ(Frame.CLBInhalte->currentRow(), 1);
    EXPECT_TRUE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_TRUE(Frame.GBTag[1]->isEnabled()); // Saturdays for the day number
    Waehle(tiFeiertag);
    EXPECT_EQ(Frame.CLBInhalte->currentRow(), TagInhaltPosition(tiFeiertag));
    EXPECT_FALSE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_FALSE(Frame.TSTagSchrift->isEnabled());
    EXPECT_FALSE(Frame.PnRahmen->isEnabled());
    EXPECT_FALSE(Frame.PnTrenner->isEnabled());
    // Ticking the current row enables its settings in place, with no second load.
    Frame.CLBInhalte->item(TagInhaltPosition(tiFeiertag))->setCheckState(Qt::Checked);
    EXPECT_TRUE(Info(tiFeiertag).Anzeigen);
    EXPECT_TRUE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_TRUE(Frame.TSTagSchrift->isEnabled());
    EXPECT_FALSE(Frame.GBTag[1]->isEnabled()); // holidays have no Saturday colours
    EXPECT_EQ(Geaendert.Count, 1);
    // The complete field carries no text of its own.
    Info(tiKomplett).Anzeigen = true;
    // Selecting the row is enough for the frame to see the tick that was set directly in the
    // field.
    Waehle(tiKomplett);
    EXPECT_FALSE(Frame.TSTagSchrift->isEnabled());
    EXPECT_TRUE(Frame.PnRahmen->isEnabled());
    EXPECT_TRUE(Frame.FraFuellung[1]->isEnabled());
}

TEST_F(FraKalFeldInhaltTest, AMissingFontShowsTheFieldsFontAndKeepsTheName)
{
    const TStrings &namen = FontNameList();
    ASSERT_GT(namen.Count(), 0);
    TFontInfo font(Feld.DefinedFontInfo());
    // The field gets the last font of the list, while the entry chosen at the end is the first.
    // With more than one font, showing the field's font can't be confused with falling back to
    // entry 0.
    font.SetName(namen.Strings(namen.Count() - 1));
    Feld.SetTextFontInfo(font);
    Feld.SetUseParentFont(false);
    Info(tiDatum).Anzeigen = true;
    Info(tiDatum).SArtEigen = true;
    Info(tiDatum).SArt = QStringLiteral("Keine Solche Schrift");
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.CoBTagSchriftArt->currentText(), namen.Strings(namen.Count() - 1));
    // The substitute is only displayed; the stored name changes when the user picks a font, not on
    // loading.
    EXPECT_EQ(Info(tiDatum).SArt, QStringLiteral("Keine Solche Schrift"));
    test::ChooseFrameEntry(*Frame.CoBTagSchriftArt, 0);
    EXPECT_EQ(Info(tiDatum).SArt, namen.Strings(0));
}

// Stored values beyond the inputs are shown held; leaving the inputs writes nothing back.
TEST_F(FraKalFeldInhaltTest, LoadingAndLeavingInputsWritesNothing)
{
    // Gives every kind values its inputs can't show, such as size 200 where the input ends at 72,
    // or thickness 0 where it starts at 0.1. Any silent correction on the way would therefore be
    // visible in the field.
    for (TTagInhalt k : TagInhaltReihenfolge) {
        Info(k).Anzeigen = true;
        Info(k).SGroesse = 200;
        Info(k).LinieLinks.Dicke = 0;
        Info(k).LinieOben.Dicke = 37;
    }
    Feld.FNTDieErsten = 500;
    Feld.FHorzEinheiten = 0;
    Feld.FVertEinheiten = 90;
    Frame.SetInfos(&Feld);
    // Walks through all rows and runs the leaving step of every input under the frame, including
    // those on pages not in front. An input that stored its held value on leaving would change the
    // field here.
    for (int pos = 0; pos < Frame.CLBInhalte->count(); ++pos) {
        Frame.CLBInhalte->setCurrentRow(pos);
        for (TCustomInput *input : Frame.findChildren<TCustomInput *>()) {
            input->Edit()->setFocus();
            input->EditExit();
        }
    }
    EXPECT_EQ(Frame.FITagSchriftGroesse->Value(), 72);
    // Thickness is kept in tenths of the displayed unit, so a stored 0 is held at the smallest
    // input value, 0.1.
    EXPECT_EQ(Frame.FILinie[0]->Value(), 0.1);
    for (TTagInhalt k : TagInhaltReihenfolge) {
        EXPECT_EQ(Info(k).SGroesse, 200);
        EXPECT_EQ(Info(k).LinieLinks.Dicke, 0);
        EXPECT_EQ(Info(k).LinieOben.Dicke, 37);
    }
    EXPECT_EQ(Feld.FNTDieErsten, 500);
    EXPECT_EQ(Feld.FHorzEinheiten, 0);
    EXPECT_EQ(Feld.FVertEinheiten, 90);
    EXPECT_EQ(Geaendert.Count, 0);
    EXPECT_EQ(Einheiten.Count, 0);
}

TEST_F(FraKalFeldInhaltTest, AFrameLineOfHalfAMillimetreIsStoredAsFiveAndDrawnFivePixelsWide)
{
    Info(tiDatum).Anzeigen = true;
    Frame.SetInfos(&Feld);
    Frame.PCFeldInhalt->setCurrentWidget(Frame.TSTagRahmen);
    // Index 0 is the left line; the control names checked in the last test give 2 for the right
    // and 3 for the bottom line.
    Frame.CBLinie[0]->click();
    EXPECT_TRUE(Info(tiDatum).LinieLinks.Zeigen);
    {
        test::TFrameColorAnswer rot(0xFFFF0000);
        Frame.CBoxLinie[0]->BtnClick();
    }
    EXPECT_EQ(Info(tiDatum).LinieLinks.Farbe, 0xFFFF0000u);
    // Typed with a decimal comma; 0.5 millimetres are stored as 5.
    test::Tippe(Frame.FILinie[0], QStringLiteral("0,5"));
    EXPECT_FLOAT_EQ(Info(tiDatum).LinieLinks.Dicke, 5);
    const QImage bild = Frame.PnRahmenVorschau->grab().toImage();
    // The left line runs along x = 15 of the 200 x 120 preview; count its red pixels across.
    int rot = 0;
    // Row 60 is half the preview's height, well away from the top and bottom lines, so only the
    // left line can add red pixels among the first 40 columns.
    for (int x = 0; x < 40; ++x)
        rot += QColor(bild.pixel(x, 60)) == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(rot, 5);
    // One report each for the tick, the colour and the thickness.
    EXPECT_EQ(Geaendert.Count, 3);
}

TEST_F(FraKalFeldInhaltTest, ChangedUnitsAreWrittenAndReportedApart)
{
    Info(tiDatum).Anzeigen = true;
    Feld.FHorzEinheiten = 3;
    Frame.SetInfos(&Feld);
    // Typing a column count writes the field and reaches only the units counter, so a listener can
    // treat it apart from changes of content.
    test::Tippe(Frame.FraKalFeldLage->IISpalten, 5);
    EXPECT_EQ(Feld.FHorzEinheiten, 5);
    EXPECT_EQ(Einheiten.Count, 1);
    EXPECT_EQ(Geaendert.Count, 0);
    // Another frame changed them: the grid follows without events.
    Feld.FHorzEinheiten = 9;
    Frame.UpdateEinheiten();
    EXPECT_EQ(Frame.FraKalFeldLage->IISpalten->Value(), 9);
    EXPECT_EQ(Einheiten.Count, 1);
}

TEST_F(FraKalFeldInhaltTest, APlacementDraggedFromColumnFiveToTwoStoresTwoToFive)
{
    // The complete field is ticked as well, so the later check shows that it refuses the mouse by
    // its kind and not because it is switched off.
    Info(tiDatum).Anzeigen = true;
    Info(tiKomplett).Anzeigen = true;
    Feld.FHorzEinheiten = 7;
    Feld.FVertEinheiten = 7;
    Frame.SetInfos(&Feld);
    QWidget *gitter = Frame.FraKalFeldLage->PBGitter;
    // Grabbing forces a paint first, and the grid's geometry is read only after it. Without valid
    // geometry the points below would mean nothing, hence the assertion.
    gitter->grab();
    const TKalGitterLage lage = Frame.FraKalFeldLage->GitterLage();
    ASSERT_TRUE(lage.Gueltig);
    // Gives the middle of a unit, counted from 0. With Links 10 and a unit width of 20, column 5
    // lies at 10 + 100 + 10 = 120.
    auto punkt = [&lage](int Spalte, int Zeile) {
        return QPoint(lage.Links + Spalte * lage.EinhBreite + lage.EinhBreite / 2,
                      lage.Oben + Zeile * lage.EinhHoehe + lage.EinhHoehe / 2);
    };
    test::Maus(gitter, QEvent::MouseButtonPress, punkt(5, 1), Qt::LeftButton);
    test::Maus(gitter, QEvent::MouseMove, punkt(2, 3), Qt::LeftButton);
    test::Maus(gitter, QEvent::MouseButtonRelease, punkt(2, 3), Qt::LeftButton);
    // The corners are sorted for each axis on its own: the columns were dragged backwards, 5 to 2,
    // the rows forwards, 1 to 3. Both corners belong to the placement, which makes it 4 columns by
    // 3 rows.
    EXPECT_EQ(Info(tiDatum).Zelle, QRect(QPoint(2, 1), QPoint(5, 3)));
    EXPECT_EQ(Geaendert.Count, 1);
    // The complete field cannot be placed with the mouse.
    Waehle(tiKomplett);
    const QRect komplett = Info(tiKomplett).Zelle;
    test::Maus(gitter, QEvent::MouseButtonPress, punkt(0, 0), Qt::LeftButton);
    test::Maus(gitter, QEvent::MouseButtonRelease, punkt(0, 0), Qt::LeftButton);
    EXPECT_EQ(Info(tiKomplett).Zelle, komplett);
    EXPECT_EQ(Geaendert.Count, 1);
}

TEST_F(FraKalFeldInhaltTest, DirectionPicturesAndZodiacAreWritten)
{
    // Ticks every kind, since the controls of an unticked one are disabled and clicks on them
    // would do nothing.
    for (TTagInhalt k : TagInhaltReihenfolge)
        Info(k).Anzeigen = true;
    Info(tiDatum).Angle = 90;
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(Frame.RBUntenNachOben->isChecked());
    // The direction is stored as an angle: 90 reads from bottom to top and 270 from top to bottom.
    Frame.RBObenNachUnten->click();
    EXPECT_EQ(Info(tiDatum).Angle, 270);
    Waehle(tiBild);
    // The two clicks set separate axes, so choosing the top afterwards must keep the horizontal
    // alignment at the right.
    Frame.RBBildRechts->click();
    Frame.RBBildOben->click();
    EXPECT_EQ(Info(tiBild).BildHAlign(), raFar);
    EXPECT_EQ(Info(tiBild).BildVAlign(), raNear);
    Waehle(tiSZeichen);
    Info(tiSZeichen).Sternzeichen = TSZAnzeige();
    Waehle(tiSZeichen);
    EXPECT_TRUE(Frame.GBSternzeichen->isEnabled());
    Frame.CBSZBisDatum->click();
    EXPECT_TRUE(Info(tiSZeichen).Sternzeichen.Contains(szaoBisDatum));
    Frame.CBSZBisDatum->click();
    EXPECT_FALSE(Info(tiSZeichen).Sternzeichen.Contains(szaoBisDatum));
    // Five clicks, five reports: one for the direction, two for the picture and two for the zodiac
    // box.
    EXPECT_EQ(Geaendert.Count, 5);
}

TEST_F(FraKalFeldInhaltTest, NameDayOrderIsOfferedForAllNamesOnly)
{
    Info(tiNamenstag).Anzeigen = true;
    // Starts with female names only, for which the order control is disabled, so the change to all
    // names has to enable it.
    Feld.FNTArten = ntaWeibliche;
    Feld.FNTAlphabetisch = true;
    Frame.SetInfos(&Feld);
    Waehle(tiNamenstag);
    EXPECT_EQ(Frame.PCTextInfos->currentWidget(), Frame.TSNamenstage);
    EXPECT_EQ(Frame.CoBNTSortierung->currentIndex(), 1);
    EXPECT_FALSE(Frame.CoBNTReihenfolge->isEnabled());
    // Entry 0 stands for all names and enables the order control at once, without a new load.
    test::ChooseFrameEntry(*Frame.CoBNTArten, 0);
    EXPECT_EQ(Feld.FNTArten, ntaAlle);
    EXPECT_TRUE(Frame.CoBNTReihenfolge->isEnabled());
    test::ChooseFrameEntry(*Frame.CoBNTReihenfolge, 2);
    EXPECT_EQ(Feld.FNTReihenfolge, ntrMdannW);
}

TEST_F(FraKalFeldInhaltTest, ASizeBeyondTheRangeIsRefusedWithTheRangeMessage)
{
    Info(tiDatum).Anzeigen = true;
    Info(tiDatum).SGroesseEigen = true;
    Info(tiDatum).SGroesse = 12;
    Frame.SetInfos(&Feld);
    Frame.PCFeldInhalt->setCurrentWidget(Frame.TSTagSchrift);
    auto *meldung = Frame.findChild<TExtDialog *>(QStringLiteral("MsgRangeError"));
    ASSERT_NE(meldung, nullptr);
    QString text;
    // Set up before typing, because the message appears in answer to the input. It keeps the shown
    // text for the check below and closes the message with OK.
    test::Answer(*meldung, [&](TExtDlgWindow &w) {
        text = w.ShownText;
        w.done(mrOk);
    });
    test::Tippe(Frame.FITagSchriftGroesse, 80);
    QApplication::processEvents();
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 4,0 und 72,0 liegen!")))
        << text.toStdString();
    // A typed 80 is refused and 12 stays; it is not cut to 72, unlike a stored value that is too
    // large, which is shown held at 72.
    EXPECT_EQ(Info(tiDatum).SGroesse, 12);
}

TEST_F(FraKalFeldInhaltTest, TheControlsAreFoundByTheirNames)
{
    // Also pins down the order of the control arrays: for days, index 0 is No, 1 is Sa and 3 is
    // Fe.
    const std::pair<const char *, QObject *> controls[] = {
        {"CLBInhalte", Frame.CLBInhalte},
        {"PCFeldInhalt", Frame.PCFeldInhalt},
        {"TSLage", Frame.TSLage},
        {"TSTagSchrift", Frame.TSTagSchrift},
        {"TSTagText", Frame.TSTagText},
        {"TSTagRahmen", Frame.TSTagRahmen},
        {"TSFuellung", Frame.TSFuellung},
        {"TSBildAusr", Frame.TSBildAusr},
        {"FraKalFeldLage", Frame.FraKalFeldLage},
        {"CoBTagSchriftArt", Frame.CoBTagSchriftArt},
        {"FITagSchriftGroesse", Frame.FITagSchriftGroesse},
        {"CBFarbeSa", Frame.CBFarbe[1]},
        {"CoBStyleFe", Frame.CoBStyle[3]},
        {"PCTextInfos", Frame.PCTextInfos},
        {"PnTrenner", Frame.PnTrenner},
        {"EdtTrenner", Frame.EdtTrenner},
        {"RBZeilenTrenner", Frame.RBZeilenTrenner},
        {"CoBAlignH", Frame.CoBAlignH},
        {"CoBAlignV", Frame.CoBAlignV},
        {"CBLinieUnten", Frame.CBLinie[3]},
        {"FILinieRechts", Frame.FILinie[2]},
        {"PnRahmenVorschau", Frame.PnRahmenVorschau},
        {"FraFuellungNo", Frame.FraFuellung[0]},
        {"FraFuellungFe", Frame.FraFuellung[3]},
        {"RBBildUnten", Frame.RBBildUnten},
    };
    // findChild searches all levels below the frame, and comparing pointers makes sure that the
    // name leads to this very control and not to another of the same name.
    for (const auto &[name, control] : controls)
        EXPECT_EQ(Frame.findChild<QObject *>(QLatin1String(name)), control) << name;
}

} // namespace
} // namespace opv

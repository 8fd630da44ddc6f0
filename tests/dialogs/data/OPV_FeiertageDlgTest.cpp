#include "dialogs/data/OPV_FeiertageDlg.h"

#include "FeiertagDlgTestSupport.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/ComboCheckBox.h"
#include "controls/ImageLists.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDialoge.h"
#include "editing/BefehlsEinstiege.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::EigenerTag;
using test::Eingebaut;

class FeiertageDlgTest : public ::testing::Test
{
protected:
    QStringList Zeilen() const
    {
        QStringList zeilen;
        for (int i = 0; i < Dialog.LBListe->count(); ++i)
            zeilen << Dialog.ZeilenText(i);
        return zeilen;
    }
    void Waehle(const TFeiertagInfo *Info)
    {
        Dialog.LBListe->SetData(const_cast<TFeiertagInfo *>(Info));
        ASSERT_EQ(Dialog.AktInfo(), Info);
    }
    // "Neu" with the text, based on Basis (nullptr: none chosen), then "Übernehmen".
    void NeuBasiertAuf(const QString &Text, TFeiertagInfo *Basis, int Tage = 0)
    {
        Dialog.BtnNeu->click();
        Dialog.EdtFTText->setText(Text);
        Dialog.RBBasiertAuf->click();
        if (Basis)
            Dialog.CBBasiertAuf->SetData(Basis);
        Dialog.IITage->SetValue(Tage);
        Dialog.BtnFTOK->click();
    }

    test::TFeiertagUmgebung Umgebung {2026};
    test::TMeldungen Meldungen;
    TDlgFeiertage Dialog;
};

// Germany opens as the default country: the holidays by date, each line "dd.mm.yy: name" with the
// list's year; "Standard:" checked with "Keine Angabe"; the general special days on their tab
// with the country bar off.
TEST_F(FeiertageDlgTest, OpensOnTheDefaultCountryWithDatedLines)
{
    Dialog.Starte();
    EXPECT_EQ(Dialog.Staat(), st_DE);
    EXPECT_TRUE(Dialog.CBStandard->isChecked());
    EXPECT_TRUE(Dialog.CBDefOrgEinh->isEnabled());
    EXPECT_EQ(Dialog.CBDefOrgEinh->currentText(), QStringLiteral("Keine Angabe"));
    const QStringList zeilen = Zeilen();
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(zeilen.first().startsWith(QStringLiteral("01.01.26: ")))
        << zeilen.first().toStdString();
    const TFeiertagInfo *ostern = Eingebaut(st_DE, ftOstersonntag);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("05.04.26: ") + ostern->FName));
    EXPECT_FALSE(Dialog.BtnAendern->isEnabled());
    EXPECT_FALSE(Dialog.PnFeiertag->Enabled());

    Dialog.TCFeiertage->SetTabIndex(1);
    EXPECT_FALSE(Dialog.PnStaaten->Enabled());
    for (int i = 0; i < Dialog.LBListe->count(); ++i)
        EXPECT_EQ(static_cast<TFeiertagInfo *>(Dialog.LBListe->ItemData(i))->FStaat, st_XY);
    Dialog.TCFeiertage->SetTabIndex(2);
    EXPECT_TRUE(Dialog.PnStaaten->Enabled());
}

// Built-in days cannot be deleted and are the only ones that may be computed; a user's day can.
TEST_F(FeiertageDlgTest, BuiltInDaysStayAndAloneAreComputed)
{
    TFeiertagInfo *eigen = EigenerTag(QStringLiteral("Stadtfest"), 3, 7);
    Dialog.Starte();
    struct Fall
    {
        TFeiertagInfo *Info;
        bool Loeschbar;
    };
    for (const Fall &fall : {Fall {Eingebaut(st_DE, ftOstersonntag), false}, Fall {eigen, true}}) {
        Waehle(fall.Info);
        EXPECT_TRUE(Dialog.BtnAendern->isEnabled());
        EXPECT_EQ(Dialog.BtnLoeschen->isEnabled(), fall.Loeschbar);
        Dialog.BtnAendern->click();
        EXPECT_EQ(Dialog.RBBerechnet->isEnabled(), !fall.Loeschbar);
        EXPECT_FALSE(Dialog.close()); // refused while editing
        Dialog.BtnFTCancel->click();
        EXPECT_FALSE(Dialog.EditMode());
    }
}

// The base-day chain: a chain ending in a fixed or computed day is accepted; one that leads back
// to the edited day, or runs round a circle of other days, is refused with the days it passed;
// no base day at all is refused too. A refusal keeps the edit.
TEST_F(FeiertageDlgTest, TheBaseDayChainIsChecked)
{
    TFeiertagInfo *fest = EigenerTag(QStringLiteral("Fest"), 1, 5);
    TFeiertagInfo *a = EigenerTag(QStringLiteral("Tag A"), 2, 5);
    TFeiertagInfo *b = EigenerTag(QStringLiteral("Tag B"), 3, 5);
    // A and B base on each other: a circle the edited day is not part of.
    a->FArt = b->FArt = ftaBasiertAuf;
    a->FBasiertAuf = b;
    b->FBasiertAuf = a;
    TFeiertagInfo *c = EigenerTag(QStringLiteral("Tag C"), 4, 5);
    TFeiertagInfo *d = EigenerTag(QStringLiteral("Tag D"), 5, 5);
    d->FArt = ftaBasiertAuf;
    d->FBasiertAuf = c; // editing C to base on D closes a circle through C
    Dialog.Starte();

    struct Fall
    {
        const char *Was;
        TFeiertagInfo *Bearbeitet; // nullptr: a new day
        TFeiertagInfo *Basis;
        const char *Meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {"chain to a fixed day", nullptr, fest, ""},
        {"chain to a computed day", nullptr, Eingebaut(st_DE, ftOstersonntag), ""},
        {"circle through the edited day", c, d,
         "hängt (indirekt) vom aktuellen Feiertag ab!\n\nDer Bezug erfolgt über folgende "
         "Tage:\nTag D"},
        {"circle of other days", nullptr, a, "Der Bezug erfolgt über folgende Tage:\nTag A\nTag B"},
        {"no base day", nullptr, nullptr, "kein Tag ausgewählt"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Was);
        Meldungen.Texte.clear();
        const int32_t vorher = Feiertage().Count();
        if (fall.Bearbeitet) {
            Waehle(fall.Bearbeitet);
            Dialog.BtnAendern->click();
            Dialog.RBBasiertAuf->click();
            Dialog.CBBasiertAuf->SetData(fall.Basis);
            Dialog.BtnFTOK->click();
        } else {
            NeuBasiertAuf(QStringLiteral("Neuer Tag"), fall.Basis, 1);
        }
        if (QByteArray(fall.Meldung).isEmpty()) {
            EXPECT_TRUE(Meldungen.Texte.isEmpty());
            EXPECT_FALSE(Dialog.EditMode());
            EXPECT_EQ(Feiertage().Count(), vorher + 1);
            continue;
        }
        ASSERT_EQ(Meldungen.Texte.size(), 1);
        EXPECT_TRUE(Meldungen.Texte[0].contains(QString::fromUtf8(fall.Meldung)))
            << Meldungen.Texte[0].toStdString();
        EXPECT_TRUE(Dialog.EditMode());
        EXPECT_EQ(Feiertage().Count(), vorher);
        Dialog.BtnFTCancel->click();
    }
    EXPECT_EQ(c->FArt, ftaFestesDatum); // the refused change was not stored
}

// "Übernehmen" computes the dates of the year the list shows (2030), not of today (2026): two
// days after Easter Sunday lie on 23 April 2030; it is added, selected and shown.
TEST_F(FeiertageDlgTest, AcceptingComputesTheListsYear)
{
    CurrentDate().Year = 2030;
    Dialog.Starte();
    NeuBasiertAuf(QStringLiteral("Oster¬dienstag"), Eingebaut(st_DE, ftOstersonntag), 2);
    ASSERT_FALSE(Dialog.EditMode());
    TFeiertagInfo *neu = Dialog.AktInfo();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->FName, QStringLiteral("Osterdienstag"));
    EXPECT_EQ(neu->Text(), QStringLiteral("Oster¬dienstag"));
    EXPECT_EQ(Dialog.ZeilenText(Dialog.LBListe->currentRow()),
              QStringLiteral("23.04.30: Osterdienstag"));
    EXPECT_TRUE(Dialog.Geaendert());
    Dialog.Beende();
    EXPECT_TRUE(QFile::exists(Umgebung.Daten.Ordner.Path(TFeiertage::FeiertagDateiName)));
}

// Deleting: a day still used as a base (whatever rule the user set since) is kept and the users
// are named; a free day goes together with its holiday picture.
TEST_F(FeiertageDlgTest, DeletingRespectsBasesAndDropsPictures)
{
    TFeiertagInfo *basis = EigenerTag(QStringLiteral("Basis"), 1, 6);
    TFeiertagInfo *nutzer = EigenerTag(QStringLiteral("Nutzer"), 2, 6);
    nutzer->FBasiertAuf = basis; // kept from an earlier rule, now a fixed date
    TFeiertagInfo *frei = EigenerTag(QStringLiteral("Frei"), 3, 6);
    auto *bild = new TFeierBild(frei);
    FeierBilder().Add(bild);
    Dialog.Starte();

    Waehle(basis);
    Dialog.BtnLoeschen->click();
    ASSERT_EQ(Meldungen.Texte.size(), 1);
    EXPECT_TRUE(Meldungen.Texte[0].contains(
        QStringLiteral("Auf diesen Feiertag basiert folgender Tag:\nNutzer")));
    EXPECT_NE(Feiertage().GetInfo(basis->FIntID), nullptr);

    Meldungen.Knoepfe = {QStringLiteral("Btn2")}; // No
    Waehle(frei);
    Dialog.BtnLoeschen->click();
    EXPECT_EQ(FeierBilder().Count(), 1);
    Meldungen.Knoepfe = {QStringLiteral("Btn1")}; // Yes
    Dialog.BtnLoeschen->click();
    EXPECT_EQ(FeierBilder().Count(), 0);
    EXPECT_EQ(Dialog.AktInfo(), nullptr);
    EXPECT_TRUE(Dialog.Geaendert());
    EXPECT_FALSE(Zeilen().join(QLatin1Char('|')).contains(QStringLiteral("Frei")));
}

// Deleting a day takes it out of the per-day lookup at once: a calendar cell repainted while the
// dialog is still open asks the lookup and finds nothing of the day.
TEST_F(FeiertageDlgTest, ADeletedDayLeavesTheDayLookupAtOnce)
{
    TLayoutFeiertage layout;
    layout.SetDefault();
    layout.GetInfo(0).FAnzStaat = st_DE;
    SetAktLayoutFeiertage(&layout);
    struct Zurueck
    {
        ~Zurueck()
        {
            SetAktLayoutFeiertage(nullptr);
            FTHFeiertage().Clear();
        }
    } zurueck;
    TFeiertagInfo *eigen = EigenerTag(QStringLiteral("Stadtfest"), 3, 7);
    eigen->FHervorheben = true;
    AktualisiereFeiertage(2026, true);
    ASSERT_EQ(FeiertagAm(3, 7), eigen);
    ASSERT_TRUE(IstHervorgehoben(3, 7, 2026));
    Dialog.Starte();
    Waehle(eigen);
    Meldungen.Knoepfe = {QStringLiteral("Btn1")}; // Yes
    test::Kind<QPushButton>(Dialog, "BtnLoeschen")->click();
    ASSERT_EQ(Dialog.AktInfo(), nullptr);
    // As a cell asks while it paints: the year first, then the day.
    AktualisiereFeiertage(2026, false);
    EXPECT_EQ(FeiertagAm(3, 7), nullptr);
    EXPECT_FALSE(IstHervorgehoben(3, 7, 2026));
    EXPECT_EQ(FeiertagText(3, 7, QStringLiteral(" / ")), QString());
    // The other days are found again.
    EXPECT_EQ(FeiertagAm(3, 10), Eingebaut(st_DE, ftDeutscheEinheit));
}

// The three tabs show the pictures 311, 386 and 387 of the 22-pixel menu list: each picture's
// opaque pixels stand unchanged somewhere on its tab.
TEST_F(FeiertageDlgTest, TheTabsShowTheirPictures)
{
    Dialog.Starte();
    Dialog.show();
    QApplication::processEvents();
    auto *tabs = test::Kind<TOrvTabControl>(Dialog, "TCFeiertage");
    TOrvTabBar *zeile = tabs->TabRow();
    ASSERT_EQ(zeile->Images(), &DMImageLists().ILMenue22);
    const QImage bild = zeile->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int bilder[] = {311, 386, 387};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        const QImage motiv
            = DMImageLists().ILMenue22.Image(bilder[tab]).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(motiv.isNull());
        const auto liegtBei = [&](int x0, int y0) {
            int deckend = 0;
            for (int y = 0; y < motiv.height(); ++y)
                for (int x = 0; x < motiv.width(); ++x) {
                    const QRgb p = motiv.pixel(x, y);
                    if (qAlpha(p) != 255)
                        continue;
                    ++deckend;
                    if (bild.pixel(x0 + x, y0 + y) != p)
                        return false;
                }
            return deckend > 20;
        };
        const QRect rechteck = zeile->tabRect(tab);
        bool gefunden = false;
        for (int y = rechteck.top(); y + motiv.height() <= rechteck.bottom() + 1 && !gefunden; ++y)
            for (int x = rechteck.left(); x + motiv.width() <= rechteck.right() + 1 && !gefunden;
                 ++x)
                gefunden = liegtBei(x, y);
        EXPECT_TRUE(gefunden);
    }
}

// While a print package is open the list can be browsed only.
TEST_F(FeiertageDlgTest, APrintPackageIsBrowsedOnly)
{
    TFeiertagInfo *eigen = EigenerTag(QStringLiteral("Stadtfest"), 3, 7);
    SetDruckdateiGeladen(true);
    Dialog.Starte();
    Waehle(eigen);
    for (QPushButton *knopf : {Dialog.BtnNeu, Dialog.BtnAendern, Dialog.BtnLoeschen})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    emit Dialog.LBListe->itemDoubleClicked(Dialog.LBListe->currentItem());
    EXPECT_FALSE(Dialog.EditMode());
    Dialog.Beende();
    EXPECT_FALSE(QFile::exists(Umgebung.Daten.Ordner.Path(TFeiertage::FeiertagDateiName)));
}

// "Standard:" takes the shown country and unit when the dialog closes, without writing the file.
TEST_F(FeiertageDlgTest, StandardSetsCountryAndUnit)
{
    struct Fall
    {
        TStaat Staat;
        int32_t Einheit; // -1: the country has none
        TOrgEinheit Erwartet;
    };
    for (const Fall &fall : {Fall {st_AT, AT_SB, AT_SB}, Fall {st_FR, -1, OE_XY}}) {
        TDlgFeiertage dialog;
        dialog.Starte();
        test::Waehle(*dialog.CBStaaten, fall.Staat);
        EXPECT_FALSE(dialog.CBStandard->isChecked());
        EXPECT_EQ(dialog.CBDefOrgEinh->isEnabled(), fall.Einheit >= 0);
        if (fall.Einheit >= 0)
            test::Waehle(*dialog.CBDefOrgEinh, fall.Einheit);
        dialog.CBStandard->click();
        dialog.Beende();
        EXPECT_EQ(Optionen().FeierStaat, fall.Staat);
        EXPECT_EQ(Optionen().FeierOEinh, fall.Erwartet);
    }
    EXPECT_FALSE(QFile::exists(Umgebung.Daten.Ordner.Path(TFeiertage::FeiertagDateiName)));
}

// "Nur in:" only on the holidays of Germany, Austria and Switzerland; with no unit checked the
// combo names all of them.
TEST_F(FeiertageDlgTest, UnitsOnlyWhereTheCountryHasThem)
{
    Dialog.Starte();
    struct Fall
    {
        TStaat Staat;
        int Tab;
        bool NurIn;
        const char *Text;
    };
    const Fall faelle[] = {
        {st_DE, 0, true, "allen Bundesländern"},  {st_AT, 0, true, "allen Bundesländern"},
        {st_CH, 0, true, "allen Kantonen"},       {st_FR, 0, false, ""},
        {st_DE, 2, false, "allen Bundesländern"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(int(fall.Staat));
        Dialog.TCFeiertage->SetTabIndex(fall.Tab);
        test::Waehle(*Dialog.CBStaaten, fall.Staat);
        Dialog.BtnNeu->click();
        EXPECT_EQ(Dialog.CBNurIn->isEnabled(), fall.NurIn);
        EXPECT_EQ(Dialog.CCBOrgEinheiten->DisplayText(), QString::fromUtf8(fall.Text));
        Dialog.BtnFTCancel->click();
    }
}

// February allows no 29th; "Verwerfen" after "Neu" leaves the collection as it was.
TEST_F(FeiertageDlgTest, FebruaryHasTwentyEightDaysAndDiscardingAddsNothing)
{
    Dialog.Starte();
    const int32_t vorher = Feiertage().Count();
    Dialog.BtnNeu->click();
    EXPECT_TRUE(Dialog.RBDatumFest->isChecked());
    EXPECT_TRUE(Dialog.PnFestDatum->Enabled());
    test::Tippe(*Dialog.IIFTMonat, 2);
    EXPECT_EQ(Dialog.IIFTTag->Max(), 28);
    test::Tippe(*Dialog.IINDMonat, 4);
    EXPECT_EQ(Dialog.IINDTag->Max(), 30);
    Dialog.BtnFTCancel->click();
    EXPECT_EQ(Feiertage().Count(), vorher);
    EXPECT_FALSE(Dialog.Geaendert());
}

} // namespace
} // namespace opv

namespace opv {
namespace {

// The main window's commands find the holiday, period and festival dialogs by class name.
TEST(FeiertagDialoge, AreRegisteredUnderTheirClassNames)
{
    LoescheEinstiege();
    RegisterDatenDialoge();
    for (const char *name : {"TDlgFeiertage", "TDlgFeiertageVerw", "TDlgFeiertagBilder",
                             "TDlgFerien", "TDlgUrlaub", "TDlgFesttage"})
        EXPECT_TRUE(HatEinstieg(QString::fromLatin1(name))) << name;
    LoescheEinstiege();
}

} // namespace
} // namespace opv

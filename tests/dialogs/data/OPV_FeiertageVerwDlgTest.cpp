/*
 * Tests the dialog that chooses which countries' holidays a calendar layout shows, and the dialog
 * that gives holidays their pictures. The tests put data into a layout or into the program-wide
 * collections, work the dialog's controls as a user would, and then check controls, layout and
 * collections. Most call Starte and work on the dialog object directly. The test that goes through
 * Execute must register its steps with BeiDialog beforehand, because Execute returns only after
 * those steps have closed the dialog.
 */
#include "dialogs/data/OPV_FeiertageVerwDlg.h"
#include "dialogs/data/OPV_FeiertagBilderDlg.h"

#include "FeiertagDlgTestSupport.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "support/TestFiles.h"
#include "support/WmfWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::EigenerTag;
using test::Eingebaut;

class FeiertageVerwDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Selection 0 is Germany in all tests here. The others stay as SetDefault leaves them, and
        // the tests count on that: selection 3 is used as the empty one.
        Layout.SetDefault();
        Layout.GetInfo(0).FAnzStaat = st_DE;
    }
    // Compares the object address stored in each item's Qt::UserRole, not the text, because the
    // text gains a country suffix such as "[DE]" once several countries are selected.
    bool Gelistet(const QListWidget &Liste, const TFeiertagInfo *Info) const
    {
        for (int i = 0; i < Liste.count(); ++i)
            if (reinterpret_cast<TFeiertagInfo *>(
                    Liste.item(i)->data(Qt::UserRole).value<quintptr>())
                == Info)
                return true;
        return false;
    }
    // Returns null for an unlisted holiday, and the callers use the result at once, so the holiday
    // must be in the list. Look the item up again after any step that changes the selection
    // instead of keeping the pointer, as the list contents change with it.
    QListWidgetItem *Eintrag(const QListWidget &Liste, const TFeiertagInfo *Info) const
    {
        for (int i = 0; i < Liste.count(); ++i)
            if (reinterpret_cast<TFeiertagInfo *>(
                    Liste.item(i)->data(Qt::UserRole).value<quintptr>())
                == Info)
                return Liste.item(i);
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the layout and outlives it.
    test::TFeiertagUmgebung Umgebung {2026};
    test::TMeldungen Meldungen;
    TLayoutFeiertage Layout;
};

// "Hilfe" opens the help topic of the page shown: 2532 for "Auswahl", 2531 for "Anzeige".
TEST_F(FeiertageVerwDlgTest, HelpShowsThePagesTopic)
{
    // The help hook is static and shared by all buttons, so the old one is kept and put back at
    // the end; the replacement refers to the local vector and must not outlive it.
    const auto alt = TImgButton::ShowHelpContext;
    std::vector<int32_t> gezeigt;
    TImgButton::ShowHelpContext = [&gezeigt](int32_t Kontext) {
        gezeigt.push_back(Kontext);
    };
    {
        TDlgFeiertageVerw dialog(Layout);
        dialog.Starte();
        auto *hilfe = test::Kind<QPushButton>(dialog, "BtnHilfe");
        hilfe->click();
        test::Kind<TMyPageControl>(dialog, "PageControl")->setCurrentIndex(1);
        hilfe->click();
    }
    TImgButton::ShowHelpContext = alt;
    EXPECT_EQ(gezeigt, (std::vector<int32_t> {2532, 2531}));
}

// A second selection of the country already chosen shows no unit options; "Nationale Bezeichnung"
// is off for Germany and for an empty selection and is stored false then, even when left ticked.
TEST_F(FeiertageVerwDlgTest, SelectionsShowWhatTheirCountryAllows)
{
    // Selection 1 repeats Germany and already carries a unit setting, so hidden unit options
    // cannot be explained by missing data. Selection 0 starts with FNatName set, which storing has
    // to clear.
    Layout.GetInfo(1).FAnzStaat = st_DE;
    Layout.GetInfo(1).FNurOrgEinh = true;
    Layout.GetInfo(1).FAnzOrgEinh = DE_BY;
    Layout.GetInfo(2).FAnzStaat = st_AT;
    Layout.GetInfo(0).FNatName = true;
    TDlgFeiertageVerw dialog(Layout);
    dialog.Starte();
    struct Fall
    {
        int Auswahl;
        bool AndereOE;
        bool NatName;
        bool Einheiten;
    };
    // The rows are Germany, Germany again, Austria and an empty selection. The repeated Germany
    // keeps its unit group enabled and loses only the option for other units; the empty one has
    // neither.
    for (const Fall &fall : {Fall {0, true, false, true}, Fall {1, false, false, true},
                             Fall {2, true, true, true}, Fall {3, false, false, false}}) {
        SCOPED_TRACE(fall.Auswahl);
        const auto &a = dialog.Auswahl[size_t(fall.Auswahl)];
        // isHidden reads the control's own flag, whereas isVisible would also depend on whether
        // the parents are on screen.
        EXPECT_EQ(!a.CBAndereOE->isHidden(), fall.AndereOE);
        EXPECT_EQ(a.CBNatName->isEnabled(), fall.NatName);
        EXPECT_EQ(a.GBOrgEinh->Enabled(), fall.Einheiten);
    }
    EXPECT_TRUE(dialog.Auswahl[1].CBAnzAndere->isHidden());
    // Narrowing the first selection to Bavaria shows "Übrige Feiertage".
    dialog.Auswahl[0].CBNurOrgEinh->click();
    EXPECT_FALSE(dialog.Auswahl[0].CBAnzAndere->isHidden());
    EXPECT_TRUE(dialog.Auswahl[0].CBAnzOrgEinh->isEnabled());
    EXPECT_FALSE(dialog.Auswahl[0].CBAndereOE->isEnabled());
    // Writes the controls back into Layout without closing the dialog, so the stored flags can be
    // checked directly.
    dialog.Uebernimm();
    EXPECT_FALSE(Layout.GetInfo(0).FNatName);
    EXPECT_TRUE(Layout.GetInfo(0).FNurOrgEinh);
    EXPECT_FALSE(Layout.GetInfo(1).FAnzAndere);
}

// Narrowing to one unit hides the regional holidays of other units; the general special days are
// always listed; "Verwerfen" keeps every use flag, "Übernehmen" takes the check marks.
TEST_F(FeiertageVerwDlgTest, TheListsFollowTheSelectionAndOnlyAcceptingStores)
{
    // Epiphany is the regional probe, as it does not apply in DE_NW, and Easter Sunday is the one
    // that stays listed whichever unit is chosen.
    TFeiertagInfo *dreiKoenige = Eingebaut(st_DE, ftDreiKoenige); // BW, BY, ST
    TFeiertagInfo *ostern = Eingebaut(st_DE, ftOstersonntag);
    TFeiertagInfo *allgemein = nullptr;
    for (int32_t i = 0; i < Feiertage().Count() && !allgemein; ++i)
        if (Feiertage().GetNamen(i)->FStaat == st_XY)
            allgemein = Feiertage().GetNamen(i);
    ASSERT_NE(allgemein, nullptr);
    // Without this starting value the later checks of the use flag would prove nothing.
    ASSERT_TRUE(ostern->FVerwenden);
    Layout.GetInfo(0).FNurOrgEinh = true;
    Layout.GetInfo(0).FAnzOrgEinh = DE_NW;
    Layout.GetInfo(1).FAnzStaat = st_FR;
    {
        // The steps run while Execute has the dialog open, so they are registered first. The cast
        // relies on the opened dialog being this type.
        test::BeiDialog([&](QDialog *d) {
            auto *dialog = static_cast<TDlgFeiertageVerw *>(d);
            EXPECT_FALSE(Gelistet(*dialog->CLBFeiertage, dreiKoenige));
            EXPECT_TRUE(Gelistet(*dialog->CLBFeiertage, ostern));
            EXPECT_TRUE(Gelistet(*dialog->CLBSondertage, allgemein));
            // Several countries: each entry names its country.
            EXPECT_TRUE(
                Eintrag(*dialog->CLBFeiertage, ostern)->text().endsWith(QStringLiteral("[DE]")));
            // Unticked before the list changes: the mark must survive the switch back to the whole
            // country, although FVerwenden itself is still true at that point.
            Eintrag(*dialog->CLBFeiertage, ostern)->setCheckState(Qt::Unchecked);
            dialog->Auswahl[0].CBNurOrgEinh->click(); // the whole country again
            EXPECT_TRUE(Gelistet(*dialog->CLBFeiertage, dreiKoenige));
            EXPECT_EQ(Eintrag(*dialog->CLBFeiertage, ostern)->checkState(), Qt::Unchecked);
            dialog->BtnCancel->click();
        });
        // Cancelling drops both edits, the unticked Easter and the widened selection, so the flag
        // and FNurOrgEinh read as before.
        EXPECT_FALSE(TDlgFeiertageVerw::Execute(Layout));
        EXPECT_TRUE(ostern->FVerwenden);
        EXPECT_TRUE(Layout.GetInfo(0).FNurOrgEinh);
    }
    test::BeiDialog([&](QDialog *d) {
        auto *dialog = static_cast<TDlgFeiertageVerw *>(d);
        // The second run starts from the unchanged data, so Easter has to be unticked again.
        // Emptying the second selection is stored as st_XY.
        Eintrag(*dialog->CLBFeiertage, ostern)->setCheckState(Qt::Unchecked);
        test::Waehle(*dialog->Auswahl[1].CBAnzStaat, 0); // the second selection goes
        dialog->BtnOK->click();
    });
    EXPECT_TRUE(TDlgFeiertageVerw::Execute(Layout));
    EXPECT_FALSE(ostern->FVerwenden);
    EXPECT_EQ(Layout.GetInfo(1).FAnzStaat, st_XY);
}

// ---- Holiday pictures ----

QByteArray Wmf()
{
    // The brush is created before it is selected by its index 0. The ellipse keeps 5 units clear
    // of each edge of the 100 by 50 window.
    test::TWmfWriter wmf;
    wmf.Placeable(0, 0, 100, 50, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 50)
        .Brush(0, test::WmfRgb(200, 30, 30))
        .Select(0)
        .Ellipse(5, 5, 95, 45);
    return wmf.Bytes();
}

// Real PNG data that a test stores under a .wmf name, so that a refusal has to come from the
// content and not from the file extension.
QByteArray Png()
{
    QImage bild(20, 10, QImage::Format_ARGB32);
    bild.fill(Qt::red);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// Adds a replaced file chooser to the base fixture. The replacement reads Datei when it is called,
// so a test sets the path just before the click that opens the chooser.
class FeiertagBilderDlgTest : public FeiertageVerwDlgTest
{
protected:
    void SetUp() override
    {
        FeiertageVerwDlgTest::SetUp();
        SetDokumentStaat(st_DE);
        SetDateiWahl([this](QWidget *, const TDateiAuswahl &) { return Datei; });
    }
    QString Datei;
};

// A symbol keeps the file's metafile bytes; a file holding no metafile (or a damaged one), or one
// over 16 MB, loads nothing, says so, and leaves "Übernehmen" off.
TEST_F(FeiertagBilderDlgTest, SymbolsKeepTheFilesMetafileBytes)
{
    const QByteArray wmf = Wmf();
    Umgebung.Daten.Ordner.Put(QStringLiteral("stern.wmf"), wmf);
    Umgebung.Daten.Ordner.Put(QStringLiteral("bild.wmf"), Png());
    {
        // Begins with a valid metafile and is then stretched to one byte over the limit, so size
        // is the only ground for refusing it. The block closes the file before the dialog reads
        // it.
        QFile gross(Umgebung.Daten.Ordner.Path(QStringLiteral("gross.wmf")));
        ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
        gross.write(wmf);
        ASSERT_TRUE(gross.resize(TDlgFeiertagBilder::SymbolGrenze + 1));
    }
    // The EMF fuzzing found: its header points the description beyond its bytes.
    QFile gefunden(test::FixturePath(QStringLiteral("fuzz/picture-emf-description.bin")));
    ASSERT_TRUE(gefunden.open(QIODevice::ReadOnly));
    Umgebung.Daten.Ordner.Put(QStringLiteral("beschreibung.emf"), gefunden.readAll());
    TDlgFeiertagBilder dialog;
    dialog.Starte();
    dialog.BtnNeu->click();
    // With a day chosen, the missing picture is what keeps BtnOK off; it comes on below as soon as
    // a file loads.
    dialog.CBFeiertag->SetData(Eingebaut(st_DE, ftOstersonntag));
    struct Fall
    {
        const char *Datei;
        const char *Meldung;
    };
    for (const Fall &fall :
         {Fall {"bild.wmf", "enthält keine Metadatei"}, Fall {"gross.wmf", "größer als 16 MB"},
          Fall {"beschreibung.emf", "enthält keine Metadatei"}}) {
        SCOPED_TRACE(fall.Datei);
        // Cleared for each case so that exactly one message is counted per refused file.
        Meldungen.Texte.clear();
        Datei = Umgebung.Daten.Ordner.Path(QString::fromLatin1(fall.Datei));
        dialog.RBSymbol->click(); // opens the file dialog while nothing is loaded
        ASSERT_EQ(Meldungen.Texte.size(), 1);
        EXPECT_TRUE(Meldungen.Texte[0].contains(QString::fromUtf8(fall.Meldung)));
        EXPECT_FALSE(dialog.HatBild());
        EXPECT_FALSE(dialog.BtnOK->isEnabled());
    }
    // A good file after three refusals: failed attempts must not stop a later one from loading.
    Datei = Umgebung.Daten.Ordner.Path(QStringLiteral("stern.wmf"));
    dialog.BtnFileOpen->OnClick(nullptr);
    EXPECT_TRUE(dialog.HatBild());
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    dialog.BtnOK->click();
    ASSERT_EQ(FeierBilder().Count(), 1);
    const TFeierBild *bild = FeierBilder().Items(0);
    EXPECT_TRUE(bild->FSymbol);
    // Compared byte for byte with the file, so a symbol may not be converted on the way in, even
    // though the accessor speaks of EMF and the file is a WMF.
    EXPECT_EQ(bild->EMFImage(), wmf);
    EXPECT_NE(bild->Image(), nullptr);
    EXPECT_TRUE(dialog.Geaendert());
}

// A new picture offers only the days without one; an existing one offers its own day too.
// Switching tabs and back shows the entry last shown there.
TEST_F(FeiertagBilderDlgTest, TheDayComboAndTheTabsRememberTheirEntries)
{
    TFeiertagInfo *ostern = Eingebaut(st_DE, ftOstersonntag);
    // The collection keeps this very pointer, which is why AktInfo can be compared with it below.
    auto *bild = new TFeierBild(ostern);
    bild->FSymbol = true;
    bild->SetEMFImage(Wmf());
    FeierBilder().Add(bild);
    TDlgFeiertagBilder dialog;
    dialog.Starte();
    ASSERT_EQ(dialog.LBListe->count(), 1);
    dialog.LBListe->setCurrentRow(0);
    EXPECT_EQ(dialog.AktInfo(), bild);
    EXPECT_GE(dialog.CBFeiertag->Items().IndexOfObject(ostern), 0);
    EXPECT_TRUE(dialog.RBSymbol->isChecked());
    // The second tab holds special days and has no entry yet, so nothing is current there until
    // the switch back.
    dialog.TCBilder->SetTabIndex(1);
    EXPECT_EQ(dialog.AktInfo(), nullptr);
    EXPECT_EQ(dialog.LbArt->text(), QStringLiteral("Sondertag:"));
    dialog.TCBilder->SetTabIndex(0);
    EXPECT_EQ(dialog.AktInfo(), bild);
    dialog.BtnNeu->click();
    // A negative index means the day is not offered: Easter already has a picture. Cancelling the
    // new entry then returns to the one selected before.
    EXPECT_LT(dialog.CBFeiertag->Items().IndexOfObject(ostern), 0);
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    dialog.BtnCancel->click();
    EXPECT_EQ(dialog.AktInfo(), bild);
}

// With a print package loaded, entries can still be selected and viewed, but adding, changing and
// deleting are off. An entry is selected first, so the buttons are not merely off for lack of a
// selection.
TEST_F(FeiertagBilderDlgTest, APrintPackageIsBrowsedOnly)
{
    auto *bild = new TFeierBild(Eingebaut(st_DE, ftOstersonntag));
    bild->SetEMFImage(Wmf());
    FeierBilder().Add(bild);
    SetDruckdateiGeladen(true);
    TDlgFeiertagBilder dialog;
    dialog.Starte();
    dialog.LBListe->setCurrentRow(0);
    EXPECT_EQ(dialog.AktInfo(), bild);
    for (QPushButton *knopf : {dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
}

} // namespace
} // namespace opv

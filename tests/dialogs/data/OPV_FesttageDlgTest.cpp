/*
 * Drives the festival dialog through its own widgets and checks both the widget states and the
 * program-wide list behind Festtage(). A helper puts ready-made festivals into that list, and the
 * fixture supplies the environment and records the messages shown. Three tests call Starte on a
 * local dialog and select or enter data before pressing buttons. The fourth runs the dialog
 * through Execute, then reads the list back from its file.
 */
#include "dialogs/data/OPV_FesttageDlg.h"

#include "FeiertagDlgTestSupport.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "pictures/BildInfo.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Returns the same pointer that went into the list, so tests can compare entries by identity. Text
// is read as UTF-8 because names such as "Jubiläum" hold umlauts.
TFesttagInfo *Festtag(TTerminGruppe *Gruppe, const char *Text, int Tag, int Monat, bool MitBild)
{
    auto *info = new TFesttagInfo(Gruppe);
    info->SetText(QString::fromUtf8(Text));
    info->FAktTag = uint16_t(Tag);
    info->FAktMonat = uint16_t(Monat);
    if (MitBild) {
        info->BildInfo = std::make_unique<TBildInfo>(true);
        QImage bild(40, 30, QImage::Format_ARGB32);
        bild.fill(0xFF3070C0u);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(info->BildInfo->LoadBitmap(bild));
        info->FVerwBild = true;
    }
    Festtage().AddInfo(info);
    return info;
}

class FesttageDlgTest : public ::testing::Test
{
protected:
    test::TFeiertagUmgebung Umgebung {2026};
    test::TMeldungen Meldungen;
};

// "Einmalig" and "X. Mal" exclude each other and need "Jahr:"; February has 28 days.
TEST_F(FesttageDlgTest, YearOptionsExcludeEachOther)
{
    TDlgFesttage dialog;
    dialog.Starte(StandardGruppe());
    dialog.BtnNeu->click();
    EXPECT_FALSE(dialog.PnJahr->Enabled());
    dialog.CBVerwJahr->click();
    struct Fall
    {
        TMyCheckBox *Klick;
        bool Einmalig, XMal; // enabled afterwards
    };
    // The clicks build on each other: the first ticks "Einmalig" and locks "X. Mal", the second
    // unticks it and frees both, the third ticks "X. Mal". That last state is what FXMal is
    // checked for below.
    for (const Fall &fall :
         {Fall {dialog.CBEinmalig, true, false}, Fall {dialog.CBEinmalig, true, true},
          Fall {dialog.CBXMal, false, true}}) {
        fall.Klick->click();
        EXPECT_EQ(dialog.CBEinmalig->isEnabled(), fall.Einmalig);
        EXPECT_EQ(dialog.CBXMal->isEnabled(), fall.XMal);
    }
    test::Tippe(*dialog.IIMonat, 2);
    EXPECT_EQ(dialog.IITag->Max(), 28);
    dialog.EdtText->setText(QStringLiteral("Oma¬s Geburtstag"));
    dialog.IITag->SetValue(14);
    dialog.IIJahr->SetValue(1980);
    dialog.BtnOK->click();
    ASSERT_EQ(Festtage().Count(), 1);
    const TFesttagInfo *neu = Festtage().GetNamen(0);
    // The "¬" typed into the text is absent from FName but still present in what GetText returns.
    EXPECT_EQ(neu->FName, QStringLiteral("Omas Geburtstag"));
    EXPECT_TRUE(neu->FXMal);
    // The number is the year asked for minus the year entered: 2020 - 1980 = 40.
    EXPECT_EQ(neu->GetText(2020), QStringLiteral("40. Oma¬s Geburtstag"));
}

// A pasted festival belongs to the group shown when pasting and has a picture of its own.
TEST_F(FesttageDlgTest, PastingCopiesThePictureIntoTheShownGroup)
{
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Verein"));
    TFesttagInfo *quelle = Festtag(StandardGruppe(), "Jubiläum", 5, 9, true);
    TDlgFesttage dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->SetData(quelle);
    dialog.BtnCopy->OnClick(nullptr);
    // The group changes between copying and pasting, so a copy that kept its source's group would
    // fail below.
    test::WaehleData(*dialog.CBGruppen, andere);
    dialog.BtnPaste->OnClick(nullptr);
    dialog.BtnOK->click();
    TFesttagInfo *kopie = dialog.AktInfo();
    ASSERT_NE(kopie, nullptr);
    ASSERT_NE(kopie, quelle);
    EXPECT_EQ(kopie->FGruppe, andere);
    ASSERT_NE(kopie->BildInfo, nullptr);
    EXPECT_NE(kopie->BildInfo.get(), quelle->BildInfo.get());
    EXPECT_EQ(kopie->Tag(), 5);
}

// Deleting the picture of a festival already stored acts at once, is not undone by "Verwerfen",
// and counts as a change: the file is written.
TEST_F(FesttageDlgTest, APictureDeletedOnAStoredFestivalIsWritten)
{
    TFesttagInfo *info = Festtag(StandardGruppe(), "Hochzeitstag", 12, 5, true);
    // The steps are handed over before Execute is called and end by closing the dialog, so that
    // Execute can return.
    test::BeiDialog([&](QDialog *d) {
        auto *dialog = static_cast<TDlgFesttage *>(d);
        dialog->LBListe->SetData(info);
        dialog->BtnAendern->click();
        ASSERT_TRUE(dialog->BtnBildDel->isEnabled());
        EXPECT_FALSE(dialog->BtnBildNew->isEnabled());
        dialog->BtnBildDel->OnClick(nullptr); // answered Yes
        EXPECT_TRUE(dialog->BtnBildNew->isEnabled());
        dialog->BtnCancel->click();
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgFesttage::Execute(StandardGruppe()));
    EXPECT_EQ(info->BildInfo, nullptr);
    EXPECT_EQ(Meldungen.Titel, QStringList {QStringLiteral("Bild entfernen?")});
    ASSERT_TRUE(QFile::exists(Umgebung.Daten.Ordner.Path(QStringLiteral("Festtage.pvd3"))));
    // Emptying the list first makes the checks below depend on the file alone; the entry is
    // fetched anew instead of through info.
    Festtage().Clear();
    ASSERT_TRUE(Festtage().Read());
    ASSERT_EQ(Festtage().Count(), 1);
    EXPECT_EQ(Festtage().GetNamen(0)->BildInfo, nullptr);
}

// With a print package loaded a festival can still be selected, but the buttons for changing,
// importing and copying are off.
TEST_F(FesttageDlgTest, APrintPackageIsBrowsedOnly)
{
    TFesttagInfo *info = Festtag(StandardGruppe(), "Hochzeitstag", 12, 5, true);
    SetDruckdateiGeladen(true);
    TDlgFesttage dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->SetData(info);
    EXPECT_EQ(dialog.AktInfo(), info);
    for (QPushButton *knopf : {dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen,
                               dialog.BtnImport, dialog.BtnGruppenVerw})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_FALSE(dialog.BtnCopy->isEnabled());
}

} // namespace
} // namespace opv

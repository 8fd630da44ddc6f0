// The zodiac dialogs driven by object name: the symbols step with its wrap, the grid of the
// classic symbol font drawn through its stand-ins, editing a sign, the settings file kept a bare
// name in the data folder, and a print package.
#include "dialogs/data/OPV_SternzeichenDlg.h"
#include "dialogs/data/OPV_SZeichenSymbsDlg.h"

#include "DatenDlgTestSupport.h"
#include "base/Optionen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "controls/MyComboBox.h"
#include "graphics/WingdingsZeichen.h"
#include "props/RahmenZeichenDlg.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

class SternzeichenDlgTest : public ::testing::Test
{
protected:
    SternzeichenDlgTest()
        : FDatei(Optionen().SZeichenDatei)
    {
        StandardSternzeichen();
        Optionen().SZeichenDatei = QStringLiteral("Standard");
    }
    ~SternzeichenDlgTest() override
    {
        StandardSternzeichen();
        Optionen().SZeichenDatei = FDatei;
    }
    // Picks the cell of the code in the grid.
    static void Waehle(TDlgSZeichenSymbs &Dialog, char16_t Code)
    {
        const auto &zeichen = Dialog.Zeichen();
        const auto stelle = std::find(zeichen.begin(), zeichen.end(), Code);
        ASSERT_NE(stelle, zeichen.end()) << int(Code);
        const int index = int(stelle - zeichen.begin());
        Dialog.KlickZelle(index / 10, index % 10);
    }

    test::TDatenDlgUmgebung Umgebung;
    test::TMeldungen Meldungen;
    QString FDatei;
};

// The sign picked gets the character, the following signs the following codes, wrapping from
// sign 12 to sign 1.
TEST_F(SternzeichenDlgTest, SymbolsStepWrapsFromTheLastSignToTheFirst)
{
    const struct
    {
        int Zeichen;
        char16_t Code;
        const char *Symbole;
    } faelle[] = {
        {4, '^', "ghi^_`abcdef"},
        {1, 'a', "abcdefghijkl"},
        {12, 'a', "bcdefghijkla"},
        {7, '^', "defghi^_`abc"},
    };
    for (const auto &fall : faelle) {
        TDlgSZeichenSymbs dialog(QStringLiteral("Wingdings"), QStringLiteral("ghi^_`abcdef"), 4);
        EXPECT_EQ(dialog.ZeichenIndex(), int('^'));
        dialog.CBSternzeichen->SetItemIndex(fall.Zeichen - 1);
        Waehle(dialog, fall.Code);
        EXPECT_EQ(dialog.Symbole(), QString::fromLatin1(fall.Symbole)) << fall.Zeichen;
        EXPECT_EQ(dialog.Start(), fall.Zeichen);
    }
}

// The classic symbol font is not installed: its grid holds the codes that have a stand-in, the
// zodiac signs among them, each drawn through it; the grid of an installed face is the face's
// own characters.
TEST_F(SternzeichenDlgTest, GridOfTheMissingClassicFontShowsItsStandIns)
{
    TDlgSZeichenSymbs dialog(QStringLiteral("Wingdings"), QStringLiteral("ghi^_`abcdef"), 4);
    const std::vector<char16_t> &codes = dialog.Zeichen();
    EXPECT_TRUE(FontZeichen(QStringLiteral("Wingdings")).empty());
    EXPECT_GT(codes.size(), 100u);
    for (char16_t code = 94; code <= 105; ++code)
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << int(code);
    QFont font(WingdingsErsatzSchrift());
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont ersatz = QRawFont::fromFont(font);
    for (const char16_t code : codes) {
        const QString text = SymbolGlyphe(QStringLiteral("Wingdings"), code).Text;
        EXPECT_TRUE(ersatz.supportsCharacter(text.toUcs4().value(0))) << int(code);
    }
    EXPECT_EQ(dialog.SGZeichen->columnCount(), 10);
    EXPECT_EQ(dialog.SGZeichen->rowCount(), int((codes.size() + 9) / 10));
    const int index = int(std::find(codes.begin(), codes.end(), u'^') - codes.begin());
    EXPECT_EQ(dialog.SGZeichen->currentRow() * 10 + dialog.SGZeichen->currentColumn(), index);
    EXPECT_EQ(dialog.PnPreview->text(),
              SymbolText(QStringLiteral("Wingdings"), QStringLiteral("ghi^_`abcdef")).Text);
    // An installed face offers its own one-byte codes, whatever else it maps.
    std::vector<char16_t> einByte = FontZeichen(QStringLiteral("DejaVu Sans"));
    std::erase_if(einByte, [](char16_t code) {
        return code < 33 || code > 255;
    });
    EXPECT_EQ(SymbolZeichen(QStringLiteral("DejaVu Sans")), einByte);
}

// Only "&Übernehmen" writes the values back.
TEST_F(SternzeichenDlgTest, SymbolsDialogWritesBackOnlyWhenTaken)
{
    for (const bool nehmen : {false, true}) {
        QString font = QStringLiteral("Wingdings");
        QString symbole = QStringLiteral("ghi^_`abcdef");
        int32_t start = 4;
        test::BeiDialog([nehmen](QDialog *D) {
            auto *dialog = static_cast<TDlgSZeichenSymbs *>(D);
            dialog->CBSternzeichen->SetItemIndex(0);
            Waehle(*dialog, 'a');
            (nehmen ? dialog->BtnOK : dialog->BtnCancel)->click();
        });
        EXPECT_EQ(TDlgSZeichenSymbs::Execute(font, symbole, start), nehmen);
        EXPECT_EQ(symbole,
                  nehmen ? QStringLiteral("abcdefghijkl") : QStringLiteral("ghi^_`abcdef"));
        EXPECT_EQ(start, nehmen ? 1 : 4);
    }
}

// A sign's label, colour, pattern and visibility change at once; an empty label is refused; the
// settings file is written when the form closes after a change.
TEST_F(SternzeichenDlgTest, EditingASignWritesTheSettingsOnClosing)
{
    test::BeiDialog([this](QDialog *D) {
        auto *dialog = static_cast<TDlgSternzeichen *>(D);
        EXPECT_EQ(dialog->TxtSZDatei->text(), QStringLiteral("Standard"));
        EXPECT_EQ(dialog->TxtFontname->text(), QStringLiteral("Wingdings"));
        dialog->LBListe->setCurrentRow(3);
        EXPECT_TRUE(dialog->TxtSternzeichen->text().startsWith(Sternzeichen(4)->szName
                                                               + QStringLiteral(" (")));
        EXPECT_EQ(dialog->TxtSymbol->text(), SternzeichenSymbol(*Sternzeichen(4)).text);
        dialog->BtnAendern->click();
        EXPECT_FALSE(dialog->BtnSchliessen->isEnabled());
        dialog->EdtBezeichnung->setText(QStringLiteral("  "));
        dialog->BtnOK->click();
        EXPECT_TRUE(dialog->EditMode());
        dialog->EdtBezeichnung->setText(QStringLiteral(" Neuer Name "));
        dialog->CBAnzeigen->setChecked(false);
        dialog->BtnOK->click();
        EXPECT_FALSE(dialog->EditMode());
        EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Standard.dpvsz"))));
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgSternzeichen::Execute());
    EXPECT_EQ(Sternzeichen(4)->szBezeichnung, QStringLiteral("Neuer Name"));
    EXPECT_FALSE(Sternzeichen(4)->szAnzeigen);
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral("Das Feld \"Bezeichnung\" darf nicht leer sein!")});
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Standard.dpvsz"))));
    StandardSternzeichen();
    ASSERT_TRUE(LadeSternzeichen());
    EXPECT_EQ(Sternzeichen(4)->szBezeichnung, QStringLiteral("Neuer Name"));
}

// A file saved or chosen in another folder is written and looked for under its name in the
// data folder; one that is not there keeps the previous file with a message.
TEST_F(SternzeichenDlgTest, SettingsFileStaysABareNameInTheDataFolder)
{
    QTemporaryDir anderswo;
    const QString fremd = anderswo.filePath(QStringLiteral("Meine.dpvsz"));
    TDlgSternzeichen dialog;
    dialog.Starte();
    SetDateiWahl([&](QWidget *, const TDateiAuswahl &) { return fremd; });
    dialog.BtnSpeichernUnter->click();
    EXPECT_EQ(dialog.TxtSZDatei->text(), QStringLiteral("Meine"));
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Meine.dpvsz"))));
    EXPECT_FALSE(QFile::exists(fremd));

    SetDateiWahl([&](QWidget *, const TDateiAuswahl &) {
        return anderswo.filePath(QStringLiteral("Fehlt.dpvsz"));
    });
    dialog.BtnAndereDatei->click();
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral("Bei Lesen der Datei \"Fehlt\" ist ein Fehler "
                                          "aufgetreten!\n\nEs wird weiter die ursprünglich\n"
                                          "ausgewählte Datei (\"Meine\") verwendet.")});
    EXPECT_EQ(Optionen().SZeichenDatei, QStringLiteral("Meine"));
    const QString gespeichert = Sternzeichen(1)->szBezeichnung;
    Sternzeichen(1)->szBezeichnung = QStringLiteral("Geändert");
    SetDateiWahl([&](QWidget *, const TDateiAuswahl &) { return fremd; });
    dialog.BtnAndereDatei->click();
    EXPECT_EQ(Sternzeichen(1)->szBezeichnung, gespeichert);
    EXPECT_EQ(Meldungen.Texte.size(), 1);
}

// While a print package is open no sign, file or symbol font can be changed; saving under
// another name still can.
TEST_F(SternzeichenDlgTest, PrintPackageOnlyShowsButSaves)
{
    SetDruckdateiGeladen(true);
    TDlgSternzeichen dialog;
    dialog.Starte();
    dialog.LBListe->setCurrentRow(0);
    EXPECT_FALSE(dialog.BtnAendern->isEnabled());
    EXPECT_FALSE(dialog.BtnAndereDatei->isEnabled());
    EXPECT_FALSE(dialog.BtnZeichensatz->isEnabled());
    EXPECT_TRUE(dialog.BtnSpeichernUnter->isEnabled());
    dialog.BtnAendern->click();
    EXPECT_FALSE(dialog.EditMode());
}

} // namespace
} // namespace opv

// Every dialog carries its controls and messages under the names the forms give them, so that
// tests and tools find them by name.
#include "DatenDlgTestSupport.h"
#include "dialogs/data/OPV_PersonenDlg.h"
#include "dialogs/data/OPV_TerminEinzelDlg.h"
#include "dialogs/data/OPV_TerminGruppenDlg.h"
#include "dialogs/data/OPV_TermineEinzelneDlg.h"
#include "dialogs/data/OPV_TermineWiederDlg.h"
#include "dialogs/data/OPV_TermineZyklischDlg.h"
#include "dialogs/data/OPV_TextExportDlg.h"
#include "dialogs/data/OPV_TextImportDlg.h"
#include "dialogs/data/OPV_WTermineAusnahmenDlg.h"
#include "dialogs/data/OPV_ZTermineAusnahmenDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Looks up the parts of the data dialogs by object name, driven by a table. A row pairs a function
// that builds one dialog with the names expected inside it; the test builds the dialogs one after
// another and searches each for the names of its row. The dialogs are neither started nor shown,
// so the names must be in place as soon as the constructor returns.
struct TNamensFall
{
    // Goes into the failure message and nowhere else. It is not compared with the class that Mache
    // builds, so a wrong text here would mislabel a failure without causing one.
    const char *Dialog;
    // A function instead of a finished widget, so that building waits for the row's turn in the
    // loop, when the test surroundings already stand. The unique_ptr of the dialog's own class
    // converts to one of QWidget, whose virtual destructor lets it be deleted through the base.
    std::function<std::unique_ptr<QWidget>()> Mache;
    // The names a row demands, not a full inventory: a child that is not listed goes unnoticed.
    // The pointers refer to string literals, which live as long as the program.
    std::vector<const char *> Namen;
};

TEST(DatenDialogeNamen, ControlsAndMessagesCarryTheirNames)
{
    // Must stand before the first dialog is built, because its constructor empties the shared
    // collections. As the first local it is destroyed last, so its final emptying finds no dialog
    // of the test still alive.
    test::TDatenDlgUmgebung umgebung;
    // A lookup stays within one dialog, so rows may share names: CBFarbe and HSBMuster occur for
    // persons, appointment kinds and resources, and each of these dialogs needs its own. Upper and
    // lower case count, so CoBGanztaegig and CobEndeOffen must keep their different spelling.
    const std::vector<TNamensFall> faelle = {
        {"TDlgTermineEinzelne",
         [] { return std::make_unique<TDlgTermineEinzelne>(); },
         {"PnGruppe",        "CBGruppen",          "BtnGruppenVerw",  "LBListe",
          "BtnNeu",          "BtnAendern",         "BtnLoeschen",     "BtnCopy",
          "BtnPaste",        "BtnImportV2",        "PnETermin",       "EdtETText",
          "DTPETBeginnDate", "DTPETBeginnTime",    "BtnETBeginnDate", "DTPETEndeDate",
          "DTPETEndeTime",   "BtnETEndeDate",      "CBETGanztaegig",  "CBETEndeOffen",
          "CBETAnzeigen",    "CBETMarkieren",      "CBETFarbe",       "HSBETMuster",
          "BtnAlteLoeschen", "BtnImport",          "BtnExport",       "BtnHilfe",
          "BtnSchliessen",   "MsgNameLeer",        "MsgZeitFehler",   "DlgInVergangenheit",
          "DlgLoeschen",     "DlgTermineLoeschen", "MsgLeseFehler"}},
        {"TDlgTerminEinzel",
         [] { return std::make_unique<TDlgTerminEinzel>(); },
         {"EdtETText", "DTPETBeginnDate", "DTPETEndeTime", "CBETMarkieren", "HSBETMuster",
          "MsgNameLeer", "MsgZeitFehler", "DlgInVergangenheit"}},
        {"TDlgTermineWieder",
         [] { return std::make_unique<TDlgTermineWieder>(); },
         {"PnWTermine",      "EdtWTText",      "CBWTAnzeigen",  "CBWTMarkieren", "CBWTFarbe",
          "HSBWTMuster",     "CBWTArt",        "Notebook2",     "JedenWoTag",    "AlleX",
          "JedenXTag",       "JedenXWoTag",    "DerXTag",       "IIJedenWoTag",  "CBJedenWoTag",
          "DTPJedenWoTag",   "IIAlleX",        "LbWTAlle",      "DTPWTAbDatum",  "IIWTJedenX",
          "IIWTJedenXWoTag", "CBWTWXTag",      "IIWTDerXTag",   "CBWTWYTag",     "IIWTTag",
          "IIWTMonat",       "CBWTGanztaegig", "DTPWTBeginn",   "DTPWTEnde",     "CBWTEndeOffen",
          "CPZeitraum",      "DTPAbDatum",     "DTPBisDatum",   "BtnAusnahmen",  "BtnWTOK",
          "BtnWTCancel",     "DlgBisMorgen",   "MsgZeitFehler", "MsgLeseFehler", "MsgRangeError"}},
        {"TDlgTermineZyklisch",
         [] { return std::make_unique<TDlgTermineZyklisch>(); },
         {"PnZTermine",     "EdtZTText",      "CBZTArt",          "IIAlleX",       "LbZTAlle",
          "DTPZTAbDatum",   "IIZTJedenX",     "IIZTJedenXWoTag",  "CBZTWXTag",     "IIZTDerXTag",
          "CBZTWYTag",      "IIZTTag",        "IIZTMonat",        "CPAltZeitraum", "DTPAltAbDatum",
          "DTPAltBisDatum", "IIAltIntervall", "LbZTAltIntervall", "CPAusgFT",      "IIAusgVorFT",
          "IIAusgAnFT",     "IIAusgNachFT",   "CBAusgFTArbFrei",  "CBAusgFTSa",    "CBAusgFTSo",
          "BtnAusnahmen",   "BtnZTOK",        "BtnZTCancel"}},
        {"TDlgWTermineAusnahmen",
         [] { return std::make_unique<TDlgWTermineAusnahmen>(); },
         {"CBAusgVorFT", "CBAusgAnFT", "CBAusgNachFT", "GBWochentage", "CBMontag", "CBSonntag",
          "CBAusgFerien", "CLBAusgTermine", "BtnOK", "BtnCancel"}},
        {"TDlgZTermineAusnahmen",
         [] { return std::make_unique<TDlgZTermineAusnahmen>(); },
         {"GBWochentage", "CBMontag", "IIMontag", "LbMontag", "CLBAusgTermine", "GBAusgewaehlt",
          "DTPAltTermin", "BtnAltTermin", "BtnOK", "BtnCancel"}},
        {"TDlgPersonen",
         [] { return std::make_unique<TDlgPersonen>(); },
         {"PnPerson", "EdtNachname", "EdtVorname", "EdtAnzeige", "EdtKuerzel", "CBFarbe",
          "HSBMuster", "BtnOK", "BtnCancel", "MsgNameLeer", "MsgInVerwendung", "DlgLoeschen"}},
        {"TDlgTerminArten",
         [] { return std::make_unique<TDlgTerminArten>(); },
         {"EdtName", "CBFarbe", "HSBMuster"}},
        {"TDlgRessourcen",
         [] { return std::make_unique<TDlgRessourcen>(); },
         {"EdtName", "EdtKuerzel", "CBFarbe", "HSBMuster"}},
        {"TDlgTerminGruppen",
         [] { return std::make_unique<TDlgTerminGruppen>(); },
         {"LVGruppen", "BtnNeu", "BtnAendern", "BtnEntfernen", "BtnOK", "BtnCancel", "BtnHilfe",
          "MsgDoppelterName", "DlgLoeschen", "DlgVerwerfen"}},
        {"TFrmTextExport",
         [] { return std::make_unique<TFrmTextExport>(); },
         {"FraTerminFilter", "LbAusgewTermine",  "RBAlleTermine",   "RBNurTermine",
          "PnNurTermine",    "CBKeineAlten",     "CBNurAbDemDatum", "DTPAbDemDatum",
          "BtnAbDemDatum",   "CBNurBisZumDatum", "DTPBisZumDatum",  "BtnBisZumDatum",
          "CBNurDauerAb",    "PnDauerAb",        "IIDauerAbT",      "IIDauerAbS",
          "IIDauerAbM",      "CBNurDauerBis",    "PnDauerBis",      "IIDauerBisT",
          "IIDauerBisS",     "IIDauerBisM",      "CBNurGanztaegig", "CBNichtGanztaegig",
          "LBTermine",       "CBText2",          "EdtTrenner",      "RBBeginn2",
          "RBBeginn1",       "CBEnde",           "RBEnde2",         "RBEnde1",
          "CBGanztaegig",    "CoBGanztaegig",    "CBEndeOffen",     "CobEndeOffen",
          "CBFeldnamen"}},
        {"TFrmTextImport",
         [] { return std::make_unique<TFrmTextImport>(); },
         {"NBSchritte",        "DateiArt",        "FesteLaenge",     "Trennzeichen",
          "FeldNamen",         "Quellen",         "Filter",          "MmDatei",
          "RBMitTrennzeichen", "RBFesteBreite",   "CBNamesFirst",    "PBFesteBreite",
          "SGVorschau",        "RBTab",           "RBSemikolon",     "RBKomma",
          "RBLeerzeichen",     "RBTrennAnderes",  "EdtTrennAnderes", "RBAnfuehrung",
          "RBHochkomma",       "RBBegrAnderes",   "EdtBegrAnderes",  "RBNichts",
          "SGFeldNamen",       "EdtFeldName",     "CBText1",         "CBText2",
          "EdtTrenner",        "RBBeginn2",       "CBBeginnAm",      "CBBeginnUm",
          "RBBeginn1",         "CBBeginn",        "RBEnde2",         "CBEndeAm",
          "CBEndeUm",          "RBEnde1",         "CBEnde",          "CBGanztaegig",
          "CBEndeOffen",       "FraTerminFilter", "BtnAbbrechen",    "BtnZurueck",
          "BtnWeiter",         "BtnHilfe"}},
    };
    // A missing name is recorded and the loop goes on, so one run reports the gaps of the whole
    // table.
    for (const TNamensFall &fall : faelle) {
        // Freed at the end of the pass, before the next row builds its dialog.
        const std::unique_ptr<QWidget> dialog = fall.Mache();
        // findChild searches all levels below the dialog, so a button deep inside a panel counts
        // like a direct child. Asking for QObject lets parts that are not widgets match too. A
        // miss gives nullptr and a text such as "TDlgPersonen: EdtKuerzel".
        for (const char *name : fall.Namen)
            EXPECT_NE(dialog->findChild<QObject *>(QString::fromLatin1(name)), nullptr)
                << fall.Dialog << ": " << name;
    }
}

} // namespace
} // namespace opv

/*
 * Works the colour scheme dialog through hooks that stand in for the modal loop and for the choice
 * of a file. The dialog edits FSchema itself, so a switch or colour shows there at once, and
 * leaving without accepting has to restore the old scheme. Header switches enable the matching
 * cells in the columns of all twelve months, and those columns stay tied to the month colours of
 * the scheme. Import and export go through real files in a temporary folder.
 */
#include "dialogs/editor/OPV_FarbschemaDlg.h"

#include "EditorDlgTestSupport.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/OPV_Frame_FS_ColorInfo.h"
#include "document/ColorScheme.h"
#include "support/MeldungsWaechter.h"
#include "support/StreamBytes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>

namespace opv {
namespace {

using test::Kind;

// Unlike a dialog built for one call, this one is handed out by DlgFarbschema() and lives on after
// Execute, so the fixture has to free it.
class FarbschemaDlgTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TDlgFarbschema::ShowModalHook = {};
        TDlgFarbschema::DateiHook = {};
        // Frees the dialog while FSchema, which it worked on, still exists; the next test starts
        // with a new one.
        FreeDlgFarbschema();
    }
    QByteArray Bytes() const
    {
        // The whole scheme as written bytes, for telling whether a discarded dialog has left any
        // trace.
        return test::Written([this](TWriter &W) { FSchema.Write(W); });
    }
    bool Zeige(const std::function<void(TDlgFarbschema &)> &Setze)
    {
        // Nothing is clicked here after Setze, so a test has to accept, discard or close the
        // dialog itself.
        TDlgFarbschema::ShowModalHook = [Setze](TDlgFarbschema &D) {
            Setze(D);
            return D.result();
        };
        return DlgFarbschema().Execute(FSchema);
    }

    TColorScheme FSchema;
};

TEST_F(FarbschemaDlgTest, WithoutTheSchemeEverythingIsDisabledAndSwitchingItOnEnablesByTheSwitches)
{
    // The scheme is off while its single switches differ: the fill of fzKomplett is off, the fill
    // of fzKopf and the Sunday text are on. Switching the scheme on must bring out exactly these
    // states.
    FSchema.SetUseScheme(false);
    FSchema.FUseKomplFill = false;
    FSchema.FUseKopfZFill = true;
    FSchema.SetUseTagesText(ftSonntag, true);
    Zeige([](TDlgFarbschema &D) {
        EXPECT_FALSE(D.BtnUebernehmen->isEnabled());
        EXPECT_FALSE(D.PnHeader->isEnabled());
        // isEnabledTo looks at the button and its parents below the dialog, so the state of the
        // dialog itself does not enter into the answer.
        EXPECT_FALSE(D.BtnDefault->isEnabledTo(&D));
        EXPECT_FALSE(D.BtnMonate[5]->isEnabledTo(&D));
        // Months count from 1, the cells of a column from 0.
        for (int monat = 1; monat <= 12; ++monat)
            for (int zeile = 0; zeile < FSZeilen; ++zeile) {
                EXPECT_FALSE(D.MonFrame(monat)->Zelle(zeile)->FuellungEnabled());
                EXPECT_FALSE(D.MonFrame(monat)->Zelle(zeile)->TextColorEnabled());
            }
        // The click turns the scheme on; from here the cells follow their own switches instead of
        // being disabled altogether.
        D.CBUseSchema->click();
        EXPECT_TRUE(D.Changed());
        EXPECT_TRUE(D.BtnUebernehmen->isEnabled());
        EXPECT_TRUE(D.BtnDefault->isEnabledTo(&D));
        for (int monat = 1; monat <= 12; ++monat) {
            EXPECT_FALSE(D.MonFrame(monat)->Zelle(fzKomplett)->FuellungEnabled());
            EXPECT_TRUE(D.MonFrame(monat)->Zelle(fzKopf)->FuellungEnabled());
            EXPECT_TRUE(D.MonFrame(monat)->Zelle(fzTagSo)->TextColorEnabled());
        }
        D.BtnUebernehmen->click();
    });
    EXPECT_TRUE(FSchema.UseScheme());
}

// A header switch, the scheme's flag behind it and the cells it governs in every month.
struct TSchalterFall
{
    // Object name of the check box, by which Kind finds it in the dialog.
    const char *Name;
    int Zeile;
    // True when the switch governs the fill of the cells, false when it governs their text colour.
    bool Fill;
    // Reads the flag from the scheme, so that the check does not rely on the dialog's own display.
    std::function<bool(const TColorScheme &)> Flag;
};

TEST_F(FarbschemaDlgTest, AHeaderSwitchGovernsItsPartInAllTwelveMonthsAndNothingElse)
{
    FSchema.SetUseScheme(true);
    const TSchalterFall faelle[] = {
        {"CBKopfFill", fzKopf, true,
         [](const TColorScheme &S) {
             return S.FUseKopfZFill;
         }},
        {"CBKomplText", fzKomplett, false,
         [](const TColorScheme &S) {
             return S.FUseKomplText;
         }},
        {"CBTagSaFill", fzTagSa, true,
         [](const TColorScheme &S) {
             return S.GetUseTagesFill(ftSamstag);
         }},
        {"CBTagFeText", fzTagFe, false,
         [](const TColorScheme &S) {
             return S.GetUseTagesText(ftFeiertag);
         }},
        {"CBMonatText", fzMonat, false,
         [](const TColorScheme &S) {
             return S.FUseMonatsNText;
         }},
    };
    ASSERT_TRUE(Zeige([&](TDlgFarbschema &D) {
        for (const TSchalterFall &fall : faelle) {
            SCOPED_TRACE(fall.Name);
            auto *schalter = Kind<QCheckBox>(D, fall.Name);
            // Two clicks test both states whatever the switch started with, and leave it as it was
            // for the next case.
            for (int runde = 0; runde < 2; ++runde) {
                // The fill of the fzLeere cell belongs to none of the switches tested here. Its
                // state is noted before the click and must be the same after it.
                const bool andere = D.MonFrame(3)->Zelle(fzLeere)->FuellungEnabled();
                schalter->click();
                const bool an = schalter->isChecked();
                // Read from FSchema while the dialog is open: the click has to reach the scheme
                // without waiting for BtnUebernehmen.
                EXPECT_EQ(fall.Flag(FSchema), an);
                for (int monat = 1; monat <= 12; ++monat) {
                    TFraFS_ColorInfo *zelle = D.MonFrame(monat)->Zelle(fall.Zeile);
                    EXPECT_EQ(fall.Fill ? zelle->FuellungEnabled() : zelle->TextColorEnabled(), an);
                }
                EXPECT_EQ(D.MonFrame(3)->Zelle(fzLeere)->FuellungEnabled(), andere);
            }
        }
        D.BtnUebernehmen->click();
    }));
}

TEST_F(FarbschemaDlgTest, StandardValuesOfJuneResetJuneOnlyAndTheColumnsStayBound)
{
    FSchema.SetUseScheme(true);
    // Two different colours make the months distinguishable: June's has to vanish, January's has
    // to survive.
    FSchema.MonthColors(6).KopfZellen().SetTextColor(0xFF123456u);
    FSchema.MonthColors(1).KopfZellen().SetTextColor(0xFF654321u);
    ASSERT_TRUE(Zeige([this](TDlgFarbschema &D) {
        EXPECT_EQ(D.MonFrame(6)->FraKopfZellen->CBTextColor->GPColor(), 0xFF123456u);
        Kind<TImgButton>(D, "BtnJuni")->click();
        // The standard colour itself is not spelled out; it is enough that the set one is gone and
        // that the column shows what the scheme now holds.
        EXPECT_NE(FSchema.MonthColors(6).KopfZellen().TextColor(), 0xFF123456u);
        EXPECT_EQ(D.MonFrame(6)->FraKopfZellen->CBTextColor->GPColor(),
                  FSchema.MonthColors(6).KopfZellen().TextColor());
        EXPECT_EQ(FSchema.MonthColors(1).KopfZellen().TextColor(), 0xFF654321u);
        // Compares addresses, not colours. A column tied to a copy would show the right colours
        // but send later edits to the wrong place.
        EXPECT_EQ(D.MonFrame(1)->MonthColors(), &FSchema.MonthColors(1));
        EXPECT_EQ(D.MonFrame(1)->FraKopfZellen->ColorInfo(), &FSchema.MonthColors(1).KopfZellen());
        // A colour set in January's column reaches January.
        D.MonFrame(1)->FraMonatsname->CBTextColor->SetGPColor(0xFF00AA00u);
        D.MonFrame(1)->FraMonatsname->CBTextColor->OnChanged(
            D.MonFrame(1)->FraMonatsname->CBTextColor);
        EXPECT_EQ(FSchema.MonthColors(1).MonatsName().TextColor(), 0xFF00AA00u);
        D.BtnUebernehmen->click();
    }));
    EXPECT_EQ(FSchema.MonthColors(1).MonatsName().TextColor(), 0xFF00AA00u);
}

TEST_F(FarbschemaDlgTest, ClosingAfterChangesAsksAndNoKeepsTheDialogOpen)
{
    const QByteArray vorher = Bytes();
    test::TMeldungsWaechter meldungen;
    // The first close is answered with no, the second with yes.
    meldungen.Knoepfe = {QStringLiteral("Btn2"), QStringLiteral("Btn1")};
    EXPECT_FALSE(Zeige([](TDlgFarbschema &D) {
        D.CBUseSchema->click();
        // sendEvent delivers at once, so the answer can be read from the event afterwards. A close
        // event starts out accepted; the refusal therefore has to come from the dialog. The second
        // attempt uses a fresh event.
        QCloseEvent nein;
        QApplication::sendEvent(&D, &nein);
        EXPECT_FALSE(nein.isAccepted());
        QCloseEvent ja;
        QApplication::sendEvent(&D, &ja);
        EXPECT_TRUE(ja.isAccepted());
    }));
    EXPECT_EQ(meldungen.Texte.size(), 2);
    // The click on CBUseSchema had changed the scheme, so equal bytes mean that closing put it
    // back.
    EXPECT_EQ(Bytes(), vorher);
}

TEST_F(FarbschemaDlgTest, CancellingAfterAnImportRestoresTheSchemeAndAFailedImportSaysWhy)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("rot.pvpv"));
    {
        // A scheme of its own provides the file, so FSchema knows nothing of the red until the
        // import.
        TColorScheme rot;
        rot.SetUseScheme(true);
        rot.MonthColors(2).KopfZellen().SetTextColor(0xFFFF0000u);
        rot.DoExport(datei);
    }
    const QString kaputt = ordner.filePath(QStringLiteral("kaputt.pvpv"));
    {
        // The block ends the life of the file object, which closes the file and writes its
        // contents out before the import reads it.
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Farbschema");
    }
    const QByteArray vorher = Bytes();
    test::TMeldungsWaechter meldungen;
    QStringList dateien = {kaputt, datei};
    // Gives out one name per call, the broken file first. takeFirst needs a name left in the list,
    // so there must be no more calls than names.
    TDlgFarbschema::DateiHook = [&](bool) {
        return dateien.takeFirst();
    };
    EXPECT_FALSE(Zeige([this](TDlgFarbschema &D) {
        D.BtnImport->click();
        // A failed import does not count as a change, so the second one starts from the untouched
        // scheme.
        EXPECT_FALSE(D.Changed());
        D.BtnImport->click();
        EXPECT_TRUE(D.Changed());
        EXPECT_EQ(FSchema.MonthColors(2).KopfZellen().TextColor(), 0xFFFF0000u);
        EXPECT_TRUE(D.CBUseSchema->isChecked());
        EXPECT_EQ(D.MonFrame(2)->FraKopfZellen->CBTextColor->GPColor(), 0xFFFF0000u);
        D.BtnVerwerfen->click(); // "Verwerfen?" answered yes
    }));
    // The failed import, the successful one and the question on discarding make three messages.
    // ASSERT stops here if there are fewer, before the texts are picked by index.
    ASSERT_EQ(meldungen.Texte.size(), 3);
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("trat folgender Fehler auf:")));
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("kaputt.pvpv")));
    EXPECT_TRUE(meldungen.Texte[1].contains(QStringLiteral("ordnungsgemäß importiert")));
    EXPECT_EQ(Bytes(), vorher);
}

TEST_F(FarbschemaDlgTest, ExportWritesTheSchemeWithTheEditsSoFar)
{
    QTemporaryDir ordner;
    // The name has no ending on purpose: the export adds .pvpv, and the file is read back under
    // that name below.
    const QString datei = ordner.filePath(QStringLiteral("export"));
    TDlgFarbschema::DateiHook = [&](bool Speichern) {
        EXPECT_TRUE(Speichern);
        return datei;
    };
    test::TMeldungsWaechter meldungen;
    Zeige([](TDlgFarbschema &D) {
        // Changed in the open dialog and exported before accepting, so the file has to contain an
        // edit that is still pending.
        D.MonFrame(4)->FraKomplett->CBTextColor->SetGPColor(0xFF0000FFu);
        D.MonFrame(4)->FraKomplett->CBTextColor->OnChanged(D.MonFrame(4)->FraKomplett->CBTextColor);
        D.BtnExport->click();
        D.BtnUebernehmen->click();
    });
    // Read back into a new scheme, so the blue can come from nowhere but the file.
    TColorScheme gelesen;
    QString fehler;
    ASSERT_TRUE(gelesen.DoImport(datei + QStringLiteral(".pvpv"), fehler)) << fehler.toStdString();
    EXPECT_EQ(gelesen.MonthColors(4).Komplett().TextColor(), 0xFF0000FFu);
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("ist erfolgt.")));
}

} // namespace
} // namespace opv

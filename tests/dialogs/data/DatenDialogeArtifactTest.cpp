// Pictures of the data dialogs as a user meets them, filled with a few entries (make artifacts).
#include "DatenDlgTestSupport.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"
#include "dialogs/data/OPV_PersonenDlg.h"
#include "dialogs/data/OPV_TerminGruppenDlg.h"
#include "dialogs/data/OPV_TermineEinzelneDlg.h"
#include "dialogs/data/OPV_TermineWiederDlg.h"
#include "dialogs/data/OPV_TermineZyklischDlg.h"
#include "dialogs/data/OPV_TextExportDlg.h"
#include "dialogs/data/OPV_TextImportDlg.h"
#include "dialogs/data/OPV_ZTermineAusnahmenDlg.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

class DatenDialogeArtifactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ordner = test::ArtifactsFolder();
        if (Ordner.isEmpty())
            GTEST_SKIP() << "pictures only with OPV_ARTIFACTS_DIR";
        Ordner += QStringLiteral("/data-dialogs");
        QDir().mkpath(Ordner);
        test::NeuerTermin(StandardGruppe(), QStringLiteral("Zahnarzt"), Am(2026, 6, 2, 9),
                          Am(2026, 6, 2, 9, 45));
        test::NeuerTermin(StandardGruppe(), QStringLiteral("Sommerfest im Garten"), Am(2026, 6, 20),
                          Am(2026, 6, 21), true);
        test::NeuerTermin(StandardGruppe(), QStringLiteral("Elternabend \"Klasse 3b\""),
                          Am(2026, 6, 24, 19, 30), Am(2026, 6, 24, 21));
        test::NeuerTermin(StandardGruppe(), QStringLiteral("Flug nach Málaga"),
                          Am(2026, 7, 3, 6, 10), Am(2026, 7, 3, 9, 5));
    }
    // Shows the window at its size, lets it lay out and saves its picture.
    void Speichere(QWidget &Fenster, const char *Name, QSize Groesse = {})
    {
        if (Groesse.isValid())
            Fenster.resize(Groesse);
        Fenster.show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QImage bild = Fenster.grab().toImage();
        EXPECT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(QDir(Ordner).filePath(QString::fromLatin1(Name))));
    }

    test::TDatenDlgUmgebung Umgebung; // now: Monday 15 June 2026
    QString Ordner;
};

TEST_F(DatenDialogeArtifactTest, SingleAppointments)
{
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(2);
    Speichere(dialog, "termine-einzelne.png");
}

TEST_F(DatenDialogeArtifactTest, RecurringAppointments)
{
    auto *chor = new TWTerminInfo(StandardGruppe());
    chor->FText = QStringLiteral("Chorprobe");
    chor->FArt = wtaJedenWoTag;
    chor->FXValue = 2;
    chor->FWTag = 3;
    chor->FStartDatum = Am(2026, 1, 7);
    chor->FBeginn = 19.5 / 24;
    chor->FEnde = 21.0 / 24;
    chor->FMarkieren = true;
    WTermine().AddInfo(chor);
    auto *miete = new TWTerminInfo(StandardGruppe());
    miete->FText = QStringLiteral("Miete überweisen");
    miete->FArt = wtaJedenXTag;
    miete->FXValue = 1;
    miete->FGanztaegig = true;
    WTermine().AddInfo(miete);
    TDlgTermineWieder dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(0);
    Speichere(dialog, "termine-wieder.png");
}

TEST_F(DatenDialogeArtifactTest, CyclicAppointments)
{
    auto *tonne = new TZTerminInfo(StandardGruppe());
    tonne->FText = QStringLiteral("Gelbe Tonne");
    tonne->FArt = ztaAlleXWochen;
    tonne->FXValue = 2;
    tonne->FStartDatum = Am(2026, 1, 5);
    tonne->FAltZeitraum = true;
    ZTermine().AddInfo(tonne);
    TDlgTermineZyklisch dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(0);
    Speichere(dialog, "termine-zyklisch.png");
}

TEST_F(DatenDialogeArtifactTest, CyclicExceptions)
{
    TZTerminInfo tonne(StandardGruppe());
    tonne.FText = QStringLiteral("Biotonne");
    tonne.FArt = ztaAlleXTage;
    tonne.FXValue = 7;
    tonne.FStartDatum = Am(2026, 1, 5);
    tonne.FAusgFT = false;
    tonne.SetAusgWoTag(5, true);
    tonne.SetAusgWoTage(5, 2);
    for (const auto &[tag, ersatz] : {std::pair {Am(2026, 1, 12), Am(2026, 1, 13)},
                                      std::pair {Am(2026, 1, 26), Am(2026, 1, 24)}}) {
        auto *verschoben = new TAusgZTTag(tag);
        verschoben->SetAltTag(ersatz);
        tonne.FAusgTage.Add(verschoben);
    }
    TDlgZTermineAusnahmen dialog;
    dialog.Lade(tonne);
    dialog.CLBAusgTermine->setCurrentRow(1);
    Speichere(dialog, "ztermine-ausnahmen.png");
}

TEST_F(DatenDialogeArtifactTest, TextImportPages)
{
    TFrmTextImport wizard;
    wizard.Lade(StandardGruppe(),
                QStringLiteral("Betreff           Datum       Zeit   Ganztägig\r\n"
                               "Zahnarzt          01.03.2027  10:00  Aus\r\n"
                               "Elternabend       04.03.2027  19:30  Aus\r\n"
                               "Sommerfest        20.06.2027  00:00  Ein\r\n"
                               "Straßenbahnfahrt  22.06.2027  07:45  Aus\r\n"));
    wizard.BtnWeiter->click();
    ASSERT_EQ(wizard.PBFesteBreite->Umbrueche().size(), 3u);
    Speichere(wizard, "textimport-breite.png", {760, 520});

    TFrmTextImport filter;
    filter.Lade(StandardGruppe(),
                QStringLiteral("Text;Beginn;Ende;Ganztägig\r\n"
                               "Zahnarzt;01.07.2026 10:00;01.07.2026 11:00;Nein\r\n"
                               "Sommerfest;20.06.2026;21.06.2026;Ja\r\n"
                               "Frühstück mit Oma;02.06.2026 09:00;02.06.2026 10:30;Nein\r\n"
                               "Konzert;12.07.2026 20:00;12.07.2026 22:30;Nein\r\n"));
    for (int seite = 0; seite < 4; ++seite)
        filter.BtnWeiter->click();
    filter.FraTerminFilter->RBNurTermine->click();
    Speichere(filter, "textimport-filter.png", {760, 660});
}

TEST_F(DatenDialogeArtifactTest, TextExport)
{
    TFrmTextExport form;
    form.Lade(StandardGruppe());
    form.FraTerminFilter->LBTermine->item(0)->setCheckState(Qt::Unchecked);
    form.CBEndeOffen->click();
    Speichere(form, "textexport.png", {920, 600});
}

TEST_F(DatenDialogeArtifactTest, GroupsAndPersons)
{
    TTerminGruppe *familie = TerminGruppen().AddGruppe(QStringLiteral("Familie"));
    TerminGruppen().AddGruppe(QStringLiteral("Verein"));
    TerminGruppen().AddGruppe(QStringLiteral("Büro"));
    TDlgTerminGruppen gruppen;
    gruppen.Lade(familie, nullptr);
    gruppen.BtnNeu->click();
    Speichere(gruppen, "termingruppen.png");

    for (const auto &[nach, vor, anzeige, farbe] :
         {std::tuple {"Müller", "Hans", "Papa", 0xFF3366CCu},
          std::tuple {"Müller", "Erika", "Mama", 0xFFCC3366u},
          std::tuple {"", "Lena", "", 0xFF33AA55u},
          std::tuple {"Schmidt", "Oskar", "Opa", 0xFFAA8833u}}) {
        auto *person = new TPersonInfo(familie);
        person->FNachname = QString::fromUtf8(nach);
        person->FVorname = QString::fromUtf8(vor);
        person->FAnzeige = QString::fromUtf8(anzeige);
        person->FFarbe = farbe;
        Personen().AddPerson(person);
    }
    TDlgPersonen personen;
    personen.Starte(familie);
    personen.LBListe->setCurrentRow(1);
    Speichere(personen, "personen.png");
}

} // namespace
} // namespace opv

#include "dialogs/data/OPV_TerminGruppenDlg.h"

#include "DatenDlgTestSupport.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/Felder.h"
#include "document/LayoutKalender.h"
#include "document/OPV_FamPlanerStuff.h"
#include "graphics/OrvPrinters.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

class TGruppenTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

class TerminGruppenDlgTest : public ::testing::Test
{
protected:
    TTerminGruppe *Gruppe(const char *Name)
    {
        return TerminGruppen().AddGruppe(QString::fromUtf8(Name));
    }
    QStringList GruppenNamen() const
    {
        QStringList namen;
        for (int32_t i = 0; i < TerminGruppen().Count(); ++i)
            namen << TerminGruppen().Items(i)->FName;
        return namen;
    }
    void Benenne(const char *Alt, const char *Neu)
    {
        QListWidgetItem *item = Dialog.Eintrag(QString::fromUtf8(Alt));
        ASSERT_NE(item, nullptr) << Alt;
        item->setText(QString::fromUtf8(Neu));
    }

    test::TDatenDlgUmgebung Umgebung;
    test::TMeldungen Meldungen;
    TDlgTerminGruppen Dialog;
};

// New groups are "Neue Gruppe" and then "Neue Gruppe (2)", "(3)", ..., names compared without
// regard to case; the standard group is not listed.
TEST_F(TerminGruppenDlgTest, NamesOfNewGroups)
{
    Gruppe("neue gruppe (2)");
    Dialog.Lade(StandardGruppe(), nullptr);
    EXPECT_EQ(Dialog.Namen(), QStringList {QStringLiteral("neue gruppe (2)")});
    Dialog.BtnNeu->click();
    Dialog.BtnNeu->click();
    Dialog.BtnNeu->click();
    EXPECT_EQ(Dialog.Namen(),
              (QStringList {QStringLiteral("Neue Gruppe"), QStringLiteral("neue gruppe (2)"),
                            QStringLiteral("Neue Gruppe (3)"), QStringLiteral("Neue Gruppe (4)")}));
    EXPECT_TRUE(Dialog.Geaendert());
    EXPECT_EQ(Dialog.LVGruppen->currentItem()->text(), QStringLiteral("Neue Gruppe (4)"));
}

// A name another group has (in any case) is refused with its message and the old name comes
// back; an empty name keeps the old one silently; others are taken over with "Übernehmen".
TEST_F(TerminGruppenDlgTest, RenamingRefusesDuplicatesAndEmptyNames)
{
    TTerminGruppe *familie = Gruppe("Familie");
    Gruppe("Verein");
    Dialog.Lade(familie, nullptr);
    Benenne("Verein", "FAMILIE");
    EXPECT_EQ(Meldungen.Texte,
              QStringList {
                  QStringLiteral("Eine Gruppe mit der Bezeichnung \"FAMILIE\"\ngibt es bereits!\n\n"
                                 "Die Gruppen-Bezeichnungen müssen eindeutig sein.")});
    EXPECT_EQ(Meldungen.Titel, QStringList {QStringLiteral("Doppelte Bezeichnung")});
    Benenne("Verein", "   ");
    EXPECT_EQ(Dialog.Namen(), (QStringList {QStringLiteral("Familie"), QStringLiteral("Verein")}));
    EXPECT_FALSE(Dialog.Geaendert());
    Benenne("Verein", " Sportverein ");
    Dialog.BtnNeu->click();
    Dialog.BtnOK->click();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GruppenNamen(),
              (QStringList {QStringLiteral("Familie"), QStringLiteral("Sportverein"),
                            QStringLiteral("Neue Gruppe")}));
    // The new group is the one selected, and the groups' file is written.
    EXPECT_EQ(Dialog.Ergebnis(), TerminGruppen().Items(2));
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("TGruppen.pvd3"))));
    TStrings liste;
    TerminGruppen().FillStrings(liste, false);
    EXPECT_EQ(liste.Strings(3), QStringLiteral("Sportverein")); // in the name order
}

// Removing a group asks with the number of its uses; "Verwerfen" after confirming leaves every
// collection and file as it was.
TEST_F(TerminGruppenDlgTest, DiscardingARemovalChangesNothing)
{
    TTerminGruppe *verein = Gruppe("Verein");
    test::NeuerTermin(verein, QStringLiteral("Training"), Am(2026, 7, 1, 18), Am(2026, 7, 1, 19));
    auto *person = new TPersonInfo(verein);
    person->FNachname = QStringLiteral("Trainer");
    Personen().AddPerson(person);
    Dialog.Lade(verein, nullptr);
    Dialog.BtnEntfernen->click();
    ASSERT_EQ(Meldungen.Texte.size(), 1);
    EXPECT_EQ(Meldungen.Texte[0],
              QStringLiteral("Hinweis: Diese Gruppe wird noch 2 mal bei\n"
                             "Terminen, Urlaube, Festtagen etc. verwendet.\n\n"
                             "Wird diese Gruppe entfernt, so werden alle Verweise\n"
                             "darauf auf die Gruppe \"(Standard)\" geändert!\n\n"
                             "Soll die Gruppe \"Verein\" wirklich entfernt werden?"));
    EXPECT_EQ(Meldungen.Titel[0], QStringLiteral("Gruppe entfernen?"));
    EXPECT_TRUE(Dialog.Namen().isEmpty());
    Dialog.BtnCancel->click();
    EXPECT_EQ(Meldungen.Texte.last(), QStringLiteral("Sollen alle Änderungen verworfen werden?"));
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(GruppenNamen(), QStringList {QStringLiteral("Verein")});
    EXPECT_EQ(ETermine().GetInfo(0)->FGruppe, verein);
    EXPECT_EQ(person->FGruppe, verein);
    EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("ETermine.pvd3"))));
    EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("TGruppen.pvd3"))));
}

// Taking a removal over moves everything of the group to the standard group: the collections'
// items (bookings too), the open layout's group, the program's current group and the planner
// columns of the open document's calendar fields; the files of the changed collections are
// written.
TEST_F(TerminGruppenDlgTest, ARemovedGroupsUsersMoveToTheStandardGroup)
{
    TTerminGruppe *verein = Gruppe("Verein");
    TTerminGruppe *bleibt = Gruppe("Bleibt");
    test::NeuerTermin(verein, QStringLiteral("Training"), Am(2026, 7, 1, 18), Am(2026, 7, 1, 19));
    auto *wieder = new TWTerminInfo(verein);
    WTermine().AddInfo(wieder);
    auto *zyklisch = new TZTerminInfo(verein);
    ZTermine().AddInfo(zyklisch);
    auto *art = new TTerminArt(verein);
    TerminArten().AddInfo(art);
    auto *ressource = new TRessource(verein);
    Ressourcen().AddInfo(ressource);
    auto *belegung = new TResBelegung(verein);
    ResBelegungen().AddInfo(belegung);
    auto *plan = new TPersZeitplan(bleibt);
    PersZeitplaene().AddInfo(plan);
    SetAktTerminGruppe(verein);
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TGruppenTestDrucker>());
    kalender.FTerminGruppe = verein;
    TFelder felder(nullptr);
    SetAktFelder(&felder);
    auto feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
    feld->FamPlaInfos().SetCount(2);
    feld->FamPlaInfos().Spalte(0).FGruppe = verein;
    feld->FamPlaInfos().Spalte(1).FGruppe = bleibt;
    TFeldKalender *planer = static_cast<TFeldKalender *>(felder.Add(std::move(feld)));

    EXPECT_EQ(GruppenVerwendungen(verein), 6);
    Dialog.Lade(verein, &kalender);
    Dialog.BtnEntfernen->click();
    Dialog.BtnOK->click();
    SetAktFelder(nullptr);
    EXPECT_EQ(GruppenNamen(), QStringList {QStringLiteral("Bleibt")});
    EXPECT_EQ(Dialog.Ergebnis(), bleibt); // selected after the removal
    for (TTerminGruppe *g :
         {ETermine().GetInfo(0)->FGruppe, wieder->FGruppe, zyklisch->FGruppe, art->FGruppe,
          ressource->FGruppe, belegung->FGruppe, kalender.FTerminGruppe, AktTerminGruppe(),
          planer->FamPlaInfos().Spalte(0).FGruppe})
        EXPECT_EQ(g, StandardGruppe());
    EXPECT_EQ(planer->FamPlaInfos().Spalte(1).FGruppe, bleibt);
    EXPECT_EQ(plan->FGruppe, bleibt);
    for (const char *datei : {"ETermine.pvd3", "WTermine.pvd3", "ZTermine.pvd3", "TArten.pvd3",
                              "Ressourcen.pvd3", "ResBelegung.pvd3", "TGruppen.pvd3"})
        EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QString::fromLatin1(datei)))) << datei;
    for (const char *datei : {"PersZeitplan.pvd3", "Personen.pvd3"})
        EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QString::fromLatin1(datei)))) << datei;
}

// With a print package loaded the groups can be looked at and the dialog left only by
// "Verwerfen".
TEST_F(TerminGruppenDlgTest, APrintPackageAllowsOnlyBrowsing)
{
    TTerminGruppe *familie = Gruppe("Familie");
    SetDruckdateiGeladen(true);
    Dialog.Lade(familie, nullptr);
    EXPECT_FALSE(Dialog.BtnNeu->isEnabled());
    EXPECT_FALSE(Dialog.BtnOK->isEnabled());
    EXPECT_FALSE(Dialog.BtnAendern->isEnabled());
    EXPECT_FALSE(Dialog.BtnEntfernen->isEnabled());
    EXPECT_TRUE(Dialog.BtnCancel->isEnabled());
}

// Execute answers the chosen group with "Übernehmen" and the given one otherwise.
TEST_F(TerminGruppenDlgTest, ExecuteAnswersTheChosenGroup)
{
    TTerminGruppe *a = Gruppe("A");
    TTerminGruppe *b = Gruppe("B");
    test::BeiDialog([&](QDialog *dialog) {
        auto *d = qobject_cast<TDlgTerminGruppen *>(dialog);
        ASSERT_NE(d, nullptr);
        d->LVGruppen->setCurrentItem(d->Eintrag(QStringLiteral("B")));
        d->BtnOK->click();
    });
    EXPECT_EQ(TDlgTerminGruppen::Execute(a), b);
    test::BeiDialog([&](QDialog *dialog) {
        auto *d = qobject_cast<TDlgTerminGruppen *>(dialog);
        d->LVGruppen->setCurrentItem(d->Eintrag(QStringLiteral("B")));
        d->BtnCancel->click();
    });
    EXPECT_EQ(TDlgTerminGruppen::Execute(a), a);
}

} // namespace
} // namespace opv

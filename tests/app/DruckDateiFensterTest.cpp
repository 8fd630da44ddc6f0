// "Druckdatei laden ..." in the main window: a package takes the open layout's place under its own
// name, brings its place and data, and a refused one leaves the layout; the next new layout gives
// the user's own data and place back.
#include "FensterHeim.h"

#include "app/LayoutDatei.h"
#include "base/Optionen.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_Feiertage.h"
#include "dialogs/data/OPV_OrtslagenDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"

#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace opv {
namespace {

class DruckDateiFensterTest : public test::TFensterTest
{
protected:
    void Antworte(QString Name)
    {
        FFenster->DateiDialog = [this, Name](const TDateiDialogFrage &Frage) {
            FFragen.append(Frage);
            return Name;
        };
    }

    QList<TDateiDialogFrage> FFragen;
    test::TMeldungsWaechter FMeldungen;
};

TEST_F(DruckDateiFensterTest, APackageTakesTheLayoutsPlaceUntilTheNextNewLayout)
{
    Antworte(Vorlage());
    FFenster->Action("ACDateiVorlagen")->trigger();
    const int32_t felder = FFenster->Felder().Count();
    ASSERT_GT(felder, 0);
    const int32_t feiertage = Feiertage().Count();
    ASSERT_GT(feiertage, 0);
    const QString paket = FOrdner.filePath(QStringLiteral("wand.pvp"));
    Antworte(paket);
    FFenster->Action("AcDateiAufbereiten")->trigger();
    ASSERT_TRUE(QFile::exists(paket));
    const QString ort = Optionen().Ort;

    // The user's own place, stored in the options, differs from the package's.
    Optionen().Ort = QStringLiteral("Eigenort");
    SpeichereOrtslage();
    FFenster->Action("AcDateiNeu")->trigger();
    ASSERT_EQ(FFenster->Felder().Count(), 0);
    SetLayoutGeaendert(false);

    const QString keine = FOrdner.filePath(QStringLiteral("keine.pvp"));
    {
        QFile datei(keine);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("keine Druckdatei");
    }
    Antworte(keine);
    FMeldungen.Texte.clear();
    FFenster->Action("AcDateiDruckdatei")->trigger();
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte[0].contains(QStringLiteral("Die Datei ist keine Druckdatei!")));
    EXPECT_TRUE(FMeldungen.Texte[0].contains(QStringLiteral("keine.pvp")));
    EXPECT_EQ(FFenster->Felder().Count(), 0);
    EXPECT_FALSE(DatenAusDruckdatei());

    Antworte(paket);
    FFenster->Action("AcDateiDruckdatei")->trigger();
    EXPECT_EQ(FFragen.last().Titel, QStringLiteral("Druck-Datei laden ..."));
    EXPECT_EQ(FFenster->Felder().Count(), felder);
    // The package brings the holidays its layout was made with.
    EXPECT_EQ(Feiertage().Count(), feiertage);
    EXPECT_EQ(FFenster->Datei().LayoutName, QStringLiteral("wand"));
    // Saving asks for a name: no file of the user's is written over by the package.
    EXPECT_TRUE(FFenster->Datei().FullPath.isEmpty());
    EXPECT_EQ(Optionen().Ort, ort);
    EXPECT_TRUE(DatenAusDruckdatei());
    EXPECT_TRUE(DruckdateiGeladen());
    // The package's place stays out of the user's options.
    SpeichereOrtslage();

    FFenster->Action("AcDateiNeu")->trigger();
    EXPECT_FALSE(DatenAusDruckdatei());
    EXPECT_FALSE(DruckdateiGeladen());
    EXPECT_EQ(Optionen().Ort, QStringLiteral("Eigenort"));
}

// The wall template's package as the program writes it, with the data it was made with, in
// build/artifacts/export/package/: "Druckdatei laden ..." opens it.
TEST_F(DruckDateiFensterTest, PackageArtifact)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    const QString ordner = QDir(artefakte).filePath(QStringLiteral("export/package"));
    QDir().mkpath(ordner);
    const QString paket = ordner + QStringLiteral("/wandkalender-2027.pvp");
    Antworte(Vorlage());
    FFenster->Action("ACDateiVorlagen")->trigger();
    Antworte(paket);
    FFenster->Action("AcDateiAufbereiten")->trigger();
    EXPECT_TRUE(QFile::exists(paket));
}

} // namespace
} // namespace opv

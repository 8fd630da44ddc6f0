// "Druckdatei laden ..." in the main window: a package takes the open layout's place under its own
// name, brings its place and data, and a refused one leaves the layout; the next new layout gives
// the user's own data and place back.
#include "FensterHeim.h"

#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calfields/OPV_FeldText.h"
#include "dialogs/data/OPV_OrtslagenDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "fields/FeldForm.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldShape.h"
#include "graphics/OrvPrinters.h"
#include "graphics/PrintFonts.h"
#include "output/OPV_DruckenDlg.h"
#include "text/FontInfo.h"

#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <map>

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

    // A new layout whose fields draw with a font each: a form, a shape, a quantity text whose
    // rich text takes two fonts, and a calendar text of zodiac signs with their symbols in a
    // symbol font of the zodiac settings. Answers the fonts the pages use.
    QStringList SchriftenLayout()
    {
        FFenster->Action("AcDateiNeu")->trigger();
        SetLayoutGeaendert(false);
        FZeichenSchrift = SZSchriftart();
        FZeichenSymbole = SZSymbole();
        SZSchriftart() = QStringLiteral("DejaVu Sans");
        SZSymbole().clear();
        for (char32_t zeichen = 0x2648; zeichen <= 0x2653; ++zeichen)
            SZSymbole() += QString::fromUcs4(&zeichen, 1);
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        TPreview *preview = FFenster->Felder().Preview();
        const auto setze = [&](std::unique_ptr<TFeldBasis> Feld) {
            Feld->SetWidth(1200);
            Feld->SetHeight(300);
            Feld->FIstNeu = false;
            Feld->EndChanging();
            TFeldBasis *feld = FFenster->Felder().Add(std::move(Feld));
            FFenster->AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
        };
        const auto schrift = [](TFeldTextBasis &Feld, const char *Name, const char *Text) {
            TFontInfo font;
            font.SetName(QString::fromLatin1(Name));
            font.SetSize(24);
            Feld.SetUseParentFont(false);
            Feld.SetTextFont(font);
            Feld.SetText(QString::fromLatin1(Text));
        };
        auto form = std::make_unique<TFeldForm>(bereich, preview, 100, 100);
        schrift(*form, "DejaVu Serif", "Form");
        setze(std::move(form));
        auto shape = std::make_unique<TFeldShape>(bereich, preview, 100, 450);
        schrift(*shape, "Liberation Serif", "Shape");
        setze(std::move(shape));
        auto menge = std::make_unique<TFeldMengenText>(bereich, preview, 100, 800);
        menge->SetMengenText(
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Liberation Mono;}"
            "{\\f1\\fnil DejaVu Sans Mono;}}\\pard\\f0\\fs28 Menge \\f1 und mehr\\par}");
        setze(std::move(menge));
        auto zeichen = std::make_unique<TFeldText>(bereich, preview, 100, 1150);
        zeichen->FTextType = ttVar;
        zeichen->FVarText = vtSZeichen;
        zeichen->FSZSymbol = true;
        schrift(*zeichen, "Liberation Sans", "");
        setze(std::move(zeichen));
        return {QStringLiteral("DejaVu Sans"),     QStringLiteral("DejaVu Sans Mono"),
                QStringLiteral("DejaVu Serif"),    QStringLiteral("Liberation Mono"),
                QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif")};
    }
    void TearDown() override
    {
        if (!FZeichenSchrift.isNull()) {
            SZSchriftart() = FZeichenSchrift;
            SZSymbole() = FZeichenSymbole;
        }
        test::TFensterTest::TearDown();
    }
    // The font block of a package: face name and the size of the file it carries.
    static std::map<QString, int64_t> PaketSchriften(const QString &Datei)
    {
        std::map<QString, int64_t> schriften;
        QFile paket(Datei);
        if (!paket.open(QIODevice::ReadOnly))
            return schriften;
        TReader reader(paket, 1024);
        reader.ReadString();
        for (int i = 0; i < 3; ++i)
            reader.ReadInteger();
        while (reader.ReadBoolean()) {
            const QString face = reader.ReadString();
            reader.ReadString();
            const int64_t groesse = reader.ReadInt64();
            reader.ReadBytes(groesse);
            schriften[face] = groesse;
        }
        return schriften;
    }

    QList<TDateiDialogFrage> FFragen;
    test::TMeldungsWaechter FMeldungen;
    QString FZeichenSchrift;
    QString FZeichenSymbole;
};

// "Druck aufbereiten ..." embeds the file of every font the pages draw with: the text fonts of
// forms and shapes, the fonts inside a quantity text and the font of the zodiac symbols.
TEST_F(DruckDateiFensterTest, ThePackageHoldsEveryFontOfThePages)
{
    const QStringList schriften = SchriftenLayout();
    for (const QString &face : schriften)
        ASSERT_FALSE(FontFileOfFace(face).isEmpty()) << face.toStdString() << " not installed";
    const QString paket = FOrdner.filePath(QStringLiteral("schriften.pvp"));
    Antworte(paket);
    FFenster->Action("AcDateiAufbereiten")->trigger();
    ASSERT_TRUE(QFile::exists(paket));
    const std::map<QString, int64_t> eingebettet = PaketSchriften(paket);
    for (const QString &face : schriften) {
        const auto it = eingebettet.find(face);
        ASSERT_NE(it, eingebettet.end()) << face.toStdString();
        EXPECT_EQ(it->second, QFileInfo(FontFileOfFace(face)).size()) << face.toStdString();
    }
}

// "Schriften exportieren" needs a printer: the window runs in a child that sees a queue of our
// own print system.
TEST(DruckDateiFensterCups, TheFontExportHoldsEveryFontOfThePages)
{
    test::PrivateCups cups;
    QString fehler;
    ASSERT_TRUE(cups.Start(fehler)) << fehler.toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Schriften"), true, fehler)) << fehler.toStdString();
    QString ausgabe;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("DruckDateiFensterCupsChild.DISABLED_SchriftenExportieren"),
        {{QStringLiteral("CUPS_SERVER"), cups.Socket}}, ausgabe))
        << ausgabe.toStdString();
}

class DruckDateiFensterCupsChild : public DruckDateiFensterTest
{
protected:
    void TearDown() override
    {
        DruckDateiFensterTest::TearDown();
        // The printer and its dialog go before the application does.
        FreeDlgDrucken();
        FreeSharedPrinter();
    }
};

// The half of the test above that runs in the child.
TEST_F(DruckDateiFensterCupsChild, DISABLED_SchriftenExportieren)
{
    ASSERT_NE(DruckerOderNichts(), nullptr);
    const QStringList schriften = SchriftenLayout();
    for (const QString &face : schriften)
        ASSERT_FALSE(FontFileOfFace(face).isEmpty()) << face.toStdString() << " not installed";
    const QString ordner = ExportOrdner(FFenster->Datei().LayoutName);
    QDir(ordner).removeRecursively();
    QAction *exportieren = FFenster->Action("AcDateiSchriften");
    ASSERT_TRUE(exportieren->isEnabled());
    exportieren->trigger();
    const QStringList kopiert = QDir(ordner).entryList(QDir::Files);
    for (const QString &face : schriften)
        EXPECT_TRUE(kopiert.contains(QFileInfo(FontFileOfFace(face)).fileName()))
            << face.toStdString() << " missing in " << kopiert.join(QLatin1Char(' ')).toStdString();
}

// print-package-fonts.txt: the fonts the package of a layout with a shape text, a quantity text
// and zodiac symbols carries, each with its file and size.
TEST_F(DruckDateiFensterTest, PrintPackageFontsArtifact)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    const QStringList schriften = SchriftenLayout();
    const QString paket = FOrdner.filePath(QStringLiteral("schriften.pvp"));
    Antworte(paket);
    FFenster->Action("AcDateiAufbereiten")->trigger();
    const std::map<QString, int64_t> eingebettet = PaketSchriften(paket);
    QFile datei(QDir(artefakte).filePath(QStringLiteral("print-package-fonts.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream aus(&datei);
    aus << "Layout: form (DejaVu Serif), shape (Liberation Serif), quantity text (Liberation Mono, "
           "DejaVu Sans Mono), zodiac text (Liberation Sans) with symbols in DejaVu Sans\n";
    aus << "Fonts the pages use: " << schriften.join(QStringLiteral(", ")) << "\n\n";
    aus << "Fonts the package holds:\n";
    for (const auto &[face, groesse] : eingebettet)
        aus << "  " << face << " | " << QFileInfo(FontFileOfFace(face)).fileName() << " | "
            << groesse << " bytes\n";
    EXPECT_EQ(eingebettet.size(), size_t(schriften.size()));
}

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

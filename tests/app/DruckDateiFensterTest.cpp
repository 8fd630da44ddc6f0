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
#include "controls/AppInterface.h"
#include "dialogs/data/OPV_OrtslagenDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "fields/FeldForm.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldShape.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "graphics/PrintFonts.h"
#include "output/OPV_DruckenDlg.h"
#include "text/FontInfo.h"

#include "support/FontMachines.h"
#include "support/ImagePixels.h"
#include "support/PrivateCups.h"
#include "support/SeitenBild.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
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
        const auto setze = [this](std::unique_ptr<TFeldBasis> Feld) {
            Setze(std::move(Feld));
        };
        const auto schrift = [](TFeldTextBasis &Feld, const char *Name, const char *Text) {
            Schrift(Feld, QString::fromLatin1(Name), QString::fromLatin1(Text));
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
    // Places the field on the current page, sized and taken as placed.
    void Setze(std::unique_ptr<TFeldBasis> Feld)
    {
        Feld->SetWidth(1200);
        Feld->SetHeight(300);
        Feld->FIstNeu = false;
        Feld->EndChanging();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(Feld));
        FFenster->AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
    }
    static void Schrift(TFeldTextBasis &Feld, const QString &Name, const QString &Text)
    {
        TFontInfo font;
        font.SetName(Name);
        font.SetSize(24);
        Feld.SetUseParentFont(false);
        Feld.SetTextFont(font);
        Feld.SetText(Text);
    }
    // A new layout with a form in each face of the installed fonts that travel in three outline
    // formats (TravelFaces); the zodiac symbols take the first of them, so that they add none.
    void ReiseLayout()
    {
        FFenster->Action("AcDateiNeu")->trigger();
        SetLayoutGeaendert(false);
        FZeichenSchrift = SZSchriftart();
        FZeichenSymbole = SZSymbole();
        SZSchriftart() = QString::fromLatin1(test::TravelFaces()[0].Family);
        float y = 100;
        for (const test::TTravelFace &face : test::TravelFaces()) {
            auto form = std::make_unique<TFeldForm>(FFenster->AktKalenderSeite()->Bereich1(),
                                                    FFenster->Felder().Preview(), 100, y);
            Schrift(*form, QString::fromLatin1(face.Family),
                    QStringLiteral("Zierlich 2027 ") + QString::fromLatin1(face.Family));
            Setze(std::move(form));
            y += 350;
        }
    }
    // The current page's fields as the page view draws them at 100 %.
    QImage SeitenBild()
    {
        return test::SeitenBild(FFenster->Kalender(), *FFenster->AktKalenderSeite());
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
    // The status line says how many went where; every face went, so no message came.
    EXPECT_EQ(StatusText().toStdString(),
              QStringLiteral("%1 Schriftdateien wurden gespeichert in: %2")
                  .arg(kopiert.size())
                  .arg(QDir::toNativeSeparators(ordner))
                  .toStdString());
    EXPECT_TRUE(FMeldungen.Texte.isEmpty()) << FMeldungen.Texte.join(u'\n').toStdString();

    // A face this machine has no file of is named; the others go all the same.
    auto fremd = std::make_unique<TFeldForm>(FFenster->AktKalenderSeite()->Bereich1(),
                                             FFenster->Felder().Preview(), 100, 1500);
    Schrift(*fremd, QStringLiteral("Frutiger LT 55 Roman"), QStringLiteral("Fremd"));
    Setze(std::move(fremd));
    QDir(ordner).removeRecursively();
    exportieren->trigger();
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), kopiert);
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_EQ(FMeldungen.Texte[0].toStdString(),
              "Die folgenden Schriften wurden nicht exportiert:\n"
              "\"Frutiger LT 55 Roman\": keine Schriftdatei gefunden\n");
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("%1 Schriftdateien").arg(kopiert.size())));

    // The package goes without it too, and says so.
    FMeldungen.Texte.clear();
    const QString paket = FOrdner.filePath(QStringLiteral("fremd.pvp"));
    Antworte(paket);
    FFenster->Action("AcDateiAufbereiten")->trigger();
    ASSERT_TRUE(QFile::exists(paket));
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte[0].startsWith(
        QStringLiteral("Die folgenden Schriften sind nicht in der Druckdatei:\n"
                       "\"Frutiger LT 55 Roman\": keine Schriftdatei gefunden\n")))
        << FMeldungen.Texte[0].toStdString();
    EXPECT_EQ(PaketSchriften(paket).size(), size_t(schriften.size()));
}

// The folder the two machines of the case below share.
const char *const ReiseOrdnerVariable = "OPV_TEST_FONT_TRAVEL";

// fonts-export.txt: a layout in a TrueType, an OpenType CFF and a Type 1 face of the installed
// fonts (Liberation Sans, URW Gothic, Z003 on a machine that has Z003 as its Type 1 file alone),
// exported with "Schriften exportieren" and packed into a print package, which a machine with
// DejaVu alone reads back: each file arrives as the face's own, and the page reads back in the
// same lettering (fonts-export.png). The files are written when artifacts are asked for; the
// checks run always.
TEST(DruckDateiFensterCups, FontsExportArtifact)
{
    for (const test::TTravelFace &face : test::TravelFaces())
        ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(face.File)))
            << face.File << " is missing: scripts/install-deps.sh installs it";
    test::PrivateCups cups;
    QString fehler;
    ASSERT_TRUE(cups.Start(fehler)) << fehler.toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Schriften"), true, fehler)) << fehler.toStdString();
    QTemporaryDir reise;
    const QString variable = QString::fromLatin1(ReiseOrdnerVariable);
    QString ausgabe;
    ASSERT_TRUE(test::RunTestInChild(
        QStringLiteral("DruckDateiFensterCupsChild.DISABLED_SchriftenReisenAus"),
        {{QStringLiteral("CUPS_SERVER"), cups.Socket},
         {QStringLiteral("FONTCONFIG_FILE"),
          test::WriteSourceFontMachine(reise.filePath(QStringLiteral("quelle")))},
         {variable, reise.path()}},
        ausgabe))
        << ausgabe.toStdString();
    ASSERT_TRUE(
        test::RunTestInChild(QStringLiteral("DruckDateiFensterTest.DISABLED_SchriftenKommenAn"),
                             {{QStringLiteral("FONTCONFIG_FILE"),
                               test::WriteBareFontMachine(reise.filePath(QStringLiteral("ziel")))},
                              {variable, reise.path()}},
                             ausgabe))
        << ausgabe.toStdString();

    QString bericht;
    QTextStream aus(&bericht);
    aus << "Layout: three forms in Liberation Sans, URW Gothic and Z003, made on a machine with "
           "Liberation, DejaVu and the URW base fonts, Z003 as its Type 1 file alone\n\n";
    aus << "\"Schriften exportieren\" into the layout's export folder:\n";
    const QDir export_(reise.filePath(QStringLiteral("export")));
    const QStringList erwartet = test::TravelFaceFileNames();
    EXPECT_EQ(export_.entryList(QDir::Files, QDir::Name), erwartet);
    for (const QString &name : export_.entryList(QDir::Files, QDir::Name)) {
        const QByteArray bytes = test::ReadFile(export_.filePath(name));
        aus << "  " << name << " | " << test::FontFormatOf(bytes) << " | " << bytes.size()
            << " bytes\n";
    }
    aus << "  status line: " << test::ReadFile(reise.filePath(QStringLiteral("status.txt")))
        << "\n\n";

    aus << "\"Druck aufbereiten ...\" into schriften.pvp, its font block:\n";
    QFile paket(reise.filePath(QStringLiteral("schriften.pvp")));
    ASSERT_TRUE(paket.open(QIODevice::ReadOnly));
    TReader reader(paket, 1024);
    reader.ReadString();
    for (int i = 0; i < 3; ++i)
        reader.ReadInteger();
    const std::vector<test::TFontBlockEntry> block = test::ReadFontBlock(reader);
    EXPECT_EQ(block.size(), size_t(erwartet.size()));
    for (const test::TFontBlockEntry &eintrag : block) {
        aus << "  " << eintrag.Face << " | " << eintrag.FileName << " | "
            << test::FontFormatOf(eintrag.Bytes) << " | " << eintrag.Bytes.size() << " bytes\n";
        // Each file the face's own, as exported.
        EXPECT_EQ(eintrag.Bytes, test::ReadFile(export_.filePath(eintrag.FileName)))
            << eintrag.FileName.toStdString();
    }
    for (const test::TTravelFace &face : test::TravelFaces())
        EXPECT_EQ(
            test::ReadFile(export_.filePath(QFileInfo(QString::fromLatin1(face.File)).fileName())),
            test::ReadFile(QString::fromLatin1(face.File)))
            << face.File;
    aus << "\n\"Druckdatei laden ...\" on a machine with DejaVu alone:\n"
        << test::ReadFile(reise.filePath(QStringLiteral("angekommen.txt")));

    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        return;
    QFile datei(QDir(artefakte).filePath(QStringLiteral("fonts-export.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    datei.write(bericht.toUtf8());
    // The page as the machine without the fonts shows it from the package.
    const QString bild = QDir(artefakte).filePath(QStringLiteral("fonts-export.png"));
    QFile::remove(bild);
    EXPECT_TRUE(QFile::copy(reise.filePath(QStringLiteral("angekommen.png")), bild));
}

// The machine the fonts come from: the export and the package of the layout, with what the
// status line said and the page as it looks there.
TEST_F(DruckDateiFensterCupsChild, DISABLED_SchriftenReisenAus)
{
    const QString reise = qEnvironmentVariable(ReiseOrdnerVariable);
    ASSERT_FALSE(reise.isEmpty());
    ASSERT_NE(DruckerOderNichts(), nullptr);
    ReiseLayout();
    const QString ordner = ExportOrdner(FFenster->Datei().LayoutName);
    QDir(ordner).removeRecursively();
    QAction *exportieren = FFenster->Action("AcDateiSchriften");
    ASSERT_TRUE(exportieren->isEnabled());
    exportieren->trigger();
    EXPECT_EQ(StatusText().toStdString(),
              ("4 Schriftdateien wurden gespeichert in: " + QDir::toNativeSeparators(ordner))
                  .toStdString());
    EXPECT_TRUE(FMeldungen.Texte.isEmpty()) << FMeldungen.Texte.join(u'\n').toStdString();
    test::WriteFile(reise + QStringLiteral("/status.txt"), StatusText().toUtf8());
    QDir().mkpath(reise + QStringLiteral("/export"));
    for (const QString &name : QDir(ordner).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(ordner + name, reise + QStringLiteral("/export/") + name));
    Antworte(reise + QStringLiteral("/schriften.pvp"));
    FFenster->Action("AcDateiAufbereiten")->trigger();
    EXPECT_TRUE(FMeldungen.Texte.isEmpty()) << FMeldungen.Texte.join(u'\n').toStdString();
    ASSERT_TRUE(SeitenBild().save(reise + QStringLiteral("/seite.png")));
}

// The machine they go to: before the package none of the families is there; read back, each is,
// from the program's own font folder, and the page is the very picture it was at home.
TEST_F(DruckDateiFensterTest, DISABLED_SchriftenKommenAn)
{
    const QString reise = qEnvironmentVariable(ReiseOrdnerVariable);
    ASSERT_FALSE(reise.isEmpty());
    for (const test::TTravelFace &face : test::TravelFaces())
        ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromLatin1(face.Family))) << face.Family;
    Antworte(reise + QStringLiteral("/schriften.pvp"));
    FMeldungen.Texte.clear();
    FFenster->Action("AcDateiDruckdatei")->trigger();
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    QString bericht;
    QTextStream aus(&bericht);
    aus << "  message: " << FMeldungen.Texte[0].trimmed().replace(u'\n', QStringLiteral(" / "))
        << "\n";
    aus << "  in the program's font folder:\n";
    const QDir schriften(ProgramFontsFolder());
    for (const QString &name : schriften.entryList(QDir::Files, QDir::Name)) {
        const QByteArray bytes = test::ReadFile(schriften.filePath(name));
        aus << "    " << name << " | " << test::FontFormatOf(bytes) << " | " << bytes.size()
            << " bytes\n";
    }
    aus << "  faces read back:\n";
    for (const test::TTravelFace &face : test::TravelFaces()) {
        const QString family = QString::fromLatin1(face.Family);
        const QString datei = FontFileOfFace(QString::fromLatin1(face.Face));
        EXPECT_TRUE(FMeldungen.Texte[0].contains(QString::fromLatin1(face.Face))) << face.Face;
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << face.Family;
        EXPECT_TRUE(TGPFontFamily(family).IsAvailable()) << face.Family;
        EXPECT_EQ(QFileInfo(datei).path() + u'/', ProgramFontsFolder()) << face.Face;
        aus << "    " << face.Face << " (family " << family << "): drawn from "
            << QFileInfo(datei).fileName() << "\n";
    }
    QImage daheim;
    ASSERT_TRUE(daheim.load(reise + QStringLiteral("/seite.png")));
    const QImage hier = SeitenBild();
    EXPECT_FALSE(test::InkBounds(hier).isEmpty());
    const bool gleich = hier == daheim.convertToFormat(hier.format());
    EXPECT_TRUE(gleich);
    aus << "  the page's texts drawn here and at home: "
        << (gleich ? "the same pixels" : "different pixels") << " (fonts-export.png)\n";
    ASSERT_TRUE(hier.save(reise + QStringLiteral("/angekommen.png")));
    test::WriteFile(reise + QStringLiteral("/angekommen.txt"), bericht.toUtf8());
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
    // Every face of the template travels or is a standard font: nothing to report.
    EXPECT_TRUE(FMeldungen.Texte.isEmpty()) << FMeldungen.Texte.join(u'\n').toStdString();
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

class DruckDateiFensterVoll : public DruckDateiFensterTest,
                              public ::testing::WithParamInterface<test::TVollArt>
{
};

// "Druckdatei laden ..." on the first part of a package, where the whole package cannot be made
// (the disk is full): an older package of that name stays whole, the message says why, and the
// open layout stays.
TEST_P(DruckDateiFensterVoll, JoiningPartsOnAFullDiskKeepsTheOlderPackageAndTheLayout)
{
    Antworte(Vorlage());
    FFenster->Action("ACDateiVorlagen")->trigger();
    const int32_t felder = FFenster->Felder().Count();
    ASSERT_GT(felder, 0);
    const QString paket = FOrdner.filePath(QStringLiteral("wand.pvp"));
    Antworte(paket);
    FFenster->Action("AcDateiAufbereiten")->trigger();
    const QByteArray bytes = test::ReadFile(paket);
    ASSERT_GT(bytes.size(), 2);
    SetLayoutGeaendert(false);

    test::TVollerOrdner ordner(GetParam(), 4096);
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    test::WriteFile(ordner.Pfad(QStringLiteral("x.pvp01")), bytes.left(bytes.size() / 2));
    test::WriteFile(ordner.Pfad(QStringLiteral("x.pvp02")), bytes.mid(bytes.size() / 2));
    Antworte(ordner.Pfad(QStringLiteral("x.pvp01")));
    FMeldungen.Texte.clear();
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("x.pvp"), "ältere Druckdatei", [this] {
              FFenster->Action("AcDateiDruckdatei")->trigger();
              return FMeldungen.Texte.isEmpty();
          });
    EXPECT_TRUE(versuch.Gemeldet);
    ASSERT_EQ(FMeldungen.Texte.size(), 1) << FMeldungen.Texte.join(u'|').toStdString();
    const QString grund = GetParam() == test::TVollArt::Tmpfs
        ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")
        : QStringLiteral("Die Datei wird größer, als sie werden darf.");
    EXPECT_TRUE(FMeldungen.Texte[0].contains(ordner.Pfad(QStringLiteral("x.pvp"))
                                             + QStringLiteral(" kann nicht geschrieben "
                                                              "werden.\nGrund: ")
                                             + grund))
        << FMeldungen.Texte[0].toStdString();
    EXPECT_EQ(FFenster->Felder().Count(), felder);
    EXPECT_FALSE(DatenAusDruckdatei());
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         DruckDateiFensterVoll,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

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

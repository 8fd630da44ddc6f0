// The import against files of other programs: the records and fields the import cuts from each
// fixture equal the rows that Python's csv module reads from it (read_rows.py beside the
// fixtures), and the wizard, driven as a user would, imports them and exports them again.
#include "DatenDlgTestSupport.h"
#include "calendar/OPV_TermineEinzel.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"
#include "dialogs/data/OPV_TextExportDlg.h"
#include "dialogs/data/OPV_TextImport.h"
#include "dialogs/data/OPV_TextImportDlg.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace opv {
namespace {

const QString FixtureOrdner = QStringLiteral(OPV_TEXTIMPORT_FIXTURES);

QList<QStringList> Zeilen(const QString &Name)
{
    QFile datei(FixtureOrdner + QLatin1Char('/') + Name + QStringLiteral(".rows"));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << Name.toStdString();
    QList<QStringList> zeilen;
    for (const QByteArray &zeile : datei.readAll().split('\n')) {
        if (zeile.isEmpty())
            continue;
        QStringList felder;
        for (const QJsonValue &wert : QJsonDocument::fromJson(zeile).array())
            felder << wert.toString();
        zeilen << felder;
    }
    return zeilen;
}

struct TFixture
{
    const char *Name;
    TI_FileKind Art;
    char Separator;
    char Qualifier;
    bool NamesFirst;
    // The appointments the wizard imports with its guesses and preselections.
    int Termine;
};

const TFixture Fixtures[] = {
    {"post-kalender", fk_Var, ',', '"', true, 4},
    {"semikolon", fk_Var, ';', '"', true, 4},
    {"feste-breite", fk_Fix, 0, 0, true, 4},
    {"ohne-kopf", fk_Var, ';', 0, false, 0},
    {"utf16-bom", fk_Var, '\t', 0, true, 3},
    {"utf8-ohne-bom", fk_Var, '\t', 0, true, 3},
    {"windows-1252", fk_Var, ',', 0, true, 3},
    {"gemischte-zeilenenden", fk_Var, '\t', 0, true, 4},
    // Without the qualifier, which the names line gives no hint of, the quoted text with a
    // semicolon splits and its line is skipped.
    {"anfuehrung-im-feld", fk_Var, ';', '"', true, 4},
};

TTextImportFormat FormatVon(const TFixture &Fixture, const QStringList &Zeilen)
{
    TTextImportFormat format;
    format.FileKind = Fixture.Art;
    format.Separator = Fixture.Separator ? QChar(Fixture.Separator) : QChar();
    format.Qualifier = Fixture.Qualifier ? QChar(Fixture.Qualifier) : QChar();
    format.NamesFirst = Fixture.NamesFirst;
    if (Fixture.Art == fk_Fix)
        format.Breaks = TextImportUmbrueche(Zeilen, Fixture.NamesFirst);
    return format;
}

// Each file's kind and separator are guessed, and its records cut into the rows the csv module
// reads, encodings, quoted breaks and doubled quotes included.
TEST(TextImportFixtures, RecordsEqualTheRowsOfPythonsCsvModule)
{
    for (const TFixture &fixture : Fixtures) {
        const QString name = QString::fromLatin1(fixture.Name);
        SCOPED_TRACE(fixture.Name);
        QString text;
        QString fehler;
        ASSERT_TRUE(TextImportLesen(
            FixtureOrdner + QLatin1Char('/') + name + QStringLiteral(".csv"), text, fehler));
        const QStringList zeilen = TextImportZeilen(text);
        const TTextImportArt art = TextImportArtRaten(zeilen);
        ASSERT_TRUE(art.Erkannt);
        EXPECT_EQ(art.FileKind, fixture.Art);
        if (fixture.Art == fk_Var) {
            EXPECT_EQ(art.Separator, QChar(fixture.Separator));
        }
        const TTextImportFormat format = FormatVon(fixture, zeilen);
        QList<QStringList> gelesen;
        for (const QString &record : TextImportRecords(text, format))
            if (!record.isEmpty())
                gelesen << TextImportRecordFelder(record, format);
        EXPECT_EQ(gelesen, Zeilen(name));
    }
}

// The names without a names line, as the sources offer them.
TEST(TextImportFixtures, WithoutNamesTheFieldsAreNumbered)
{
    QString text;
    QString fehler;
    ASSERT_TRUE(TextImportLesen(FixtureOrdner + QStringLiteral("/ohne-kopf.csv"), text, fehler));
    TTextImportFormat format;
    format.Separator = QLatin1Char(';');
    format.NamesFirst = false;
    EXPECT_EQ(
        TextImportFeldNamen(TextImportRecords(text, format), format),
        (QStringList {QStringLiteral("Feld-1"), QStringLiteral("Feld-2"), QStringLiteral("Feld-3"),
                      QStringLiteral("Feld-4"), QStringLiteral("Feld-5")}));
}

// Runs the wizard as a user takes its suggestions: the guessed kind and separator, the double
// quote when the first line begins with one, the names line, the preselected sources and every
// appointment. Answers the number imported.
int32_t Importiere(const QString &Text, TFrmTextImport &Wizard)
{
    Wizard.Lade(StandardGruppe(), Text);
    if (!Wizard.BtnWeiter->isEnabled())
        return 0;
    if (Text.startsWith(QLatin1Char('"')))
        Wizard.RBAnfuehrung->click();
    Wizard.CBNamesFirst->setChecked(true);
    Wizard.BtnWeiter->click(); // page 1 or 2
    if (Wizard.Seite() == 2 && Text.startsWith(QLatin1Char('"')))
        Wizard.RBAnfuehrung->click();
    Wizard.BtnWeiter->click(); // page 3
    Wizard.BtnWeiter->click(); // page 4
    if (Wizard.Seite() != 4 || !Wizard.BtnWeiter->isEnabled())
        return 0;
    Wizard.BtnWeiter->click(); // page 5: every appointment checked
    Wizard.FraTerminFilter->RBAlleTermine->click();
    if (!Wizard.BtnWeiter->isEnabled())
        return 0;
    Wizard.BtnWeiter->click();
    return Wizard.Importiere();
}

QString ArtefaktOrdner()
{
    const QString basis = test::ArtifactsFolder();
    const QString ordner
        = (basis.isEmpty() ? test::TemporaryRoot() : basis) + QStringLiteral("/text-import");
    QDir().mkpath(ordner);
    return ordner;
}

TEST(TextImportFixtures, TextImportArtifactWizardOnEveryFixtureAndExport)
{
    test::TDatenDlgUmgebung umgebung;
    test::TMeldungen meldungen;
    QStringList dateien;
    for (const QString &ordner : {FixtureOrdner, qEnvironmentVariable("OPV_TEXTIMPORT_DIR")}) {
        if (ordner.isEmpty())
            continue;
        for (const QFileInfo &info :
             QDir(ordner).entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
            dateien << info.absoluteFilePath();
    }
    ASSERT_GE(dateien.size(), std::size(Fixtures));
    const QString ziel = ArtefaktOrdner();
    for (const QString &datei : dateien) {
        const QString name = QFileInfo(datei).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        test::LeereSammlungen();
        QString text;
        QString fehler;
        if (!TextImportLesen(datei, text, fehler)) {
            ADD_FAILURE() << fehler.toStdString();
            continue;
        }
        TFrmTextImport wizard;
        const int32_t importiert = Importiere(text, wizard);
        for (const TFixture &fixture : Fixtures)
            if (name == QLatin1String(fixture.Name)) {
                EXPECT_EQ(importiert, fixture.Termine);
            }
        EXPECT_EQ(ETermine().Count(), importiert);
        EXPECT_EQ(ETermineImport().Count(), 0);
        TFrmTextExport export_;
        export_.Lade(StandardGruppe());
        export_.FraTerminFilter->RBAlleTermine->click();
        export_.CBEndeOffen->click();
        ASSERT_TRUE(export_.Exportiere(ziel + QLatin1Char('/') + name + QStringLiteral(".txt")));
    }
    EXPECT_TRUE(meldungen.Texte.isEmpty()) << meldungen.Texte.join(QLatin1Char('|')).toStdString();
}

// Quotation marks inside unquoted texts: with the double quote as qualifier every line stays a
// record, read as Python's csv module reads it; the picture is the records as read, one line
// each, every field in brackets.
TEST(TextImportFixtures, TextImportQuoteArtifactRecordsBesideAStrayQualifier)
{
    QString text;
    QString fehler;
    ASSERT_TRUE(
        TextImportLesen(FixtureOrdner + QStringLiteral("/anfuehrung-im-feld.csv"), text, fehler));
    TTextImportFormat format;
    format.Separator = QLatin1Char(';');
    format.Qualifier = QLatin1Char('"');
    QList<QStringList> gelesen;
    QString bild;
    for (const QString &record : TextImportRecords(text, format)) {
        const QStringList felder = TextImportRecordFelder(record, format);
        gelesen << felder;
        bild += QLatin1Char('[') + felder.join(QStringLiteral("] [")) + QStringLiteral("]\n");
    }
    EXPECT_EQ(gelesen, Zeilen(QStringLiteral("anfuehrung-im-feld")));
    // Beside the other pictures at the top, not among the fixtures' outputs.
    const QString basis = test::ArtifactsFolder();
    QFile datei((basis.isEmpty() ? test::TemporaryRoot() : basis)
                + QStringLiteral("/text-import-quote.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(bild.toUtf8());
}

// The mail program's file gives its appointments with the values the rows hold.
TEST(TextImportFixtures, TheMailProgramsAppointments)
{
    test::TDatenDlgUmgebung umgebung;
    QString text;
    QString fehler;
    ASSERT_TRUE(
        TextImportLesen(FixtureOrdner + QStringLiteral("/post-kalender.csv"), text, fehler));
    TFrmTextImport wizard;
    ASSERT_EQ(Importiere(text, wizard), 4);
    QStringList texte;
    for (int32_t i = 0; i < ETermine().Count(); ++i)
        texte << ETermine().GetInfo(i)->FText;
    EXPECT_EQ(texte,
              (QStringList {QStringLiteral("Zahnarzt"), QStringLiteral("Elternabend \"Klasse 3b\""),
                            QStringLiteral("Urlaub an der Ostsee"),
                            QStringLiteral("Übergabe \"Projekt Süd\"")}));
    const TETerminInfo *urlaub = ETermine().GetInfo(2);
    EXPECT_TRUE(urlaub->FGanztaegig);
    EXPECT_DOUBLE_EQ(urlaub->FBeginn, test::Am(2027, 3, 29));
    EXPECT_DOUBLE_EQ(urlaub->FEnde, test::Am(2027, 4, 10));
    const TETerminInfo *zahnarzt = ETermine().GetInfo(0);
    EXPECT_FALSE(zahnarzt->FGanztaegig);
    EXPECT_NEAR(zahnarzt->FBeginn, test::Am(2027, 3, 1, 10), 1e-9);
    EXPECT_NEAR(zahnarzt->FEnde, test::Am(2027, 3, 1, 11, 30), 1e-9);
}

} // namespace
} // namespace opv

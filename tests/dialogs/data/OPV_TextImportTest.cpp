#include "dialogs/data/OPV_TextImport.h"

#include "DatenDlgTestSupport.h"
#include "calendar/OPV_TermineEinzel.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

QStringList L(std::initializer_list<const char *> Texte)
{
    QStringList liste;
    for (const char *text : Texte)
        liste << QString::fromUtf8(text);
    return liste;
}

// Lines end at CR LF, LF or CR alike; a break at the very end adds no line, an empty line in
// the middle stays.
TEST(TextImportZeilen, EndAtEveryKindOfBreakAndNotAfterTheLast)
{
    struct Fall
    {
        const char *Text;
        QStringList Zeilen;
    };
    const Fall faelle[] = {
        {"", {}},
        {"a", L({"a"})},
        {"a\r\n", L({"a"})},
        {"a\nb\rc\r\nd", L({"a", "b", "c", "d"})},
        {"a\r\n\r\nb\n", L({"a", "", "b"})},
        {"a\n\n", L({"a", ""})},
        {"\r\r\n", L({"", ""})},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(TextImportZeilen(QString::fromUtf8(fall.Text)), fall.Zeilen) << fall.Text;
}

// With a qualifier a break inside a quoted field belongs to the record, as it stands.
TEST(TextImportDatensaetze, ABreakInsideQuotesContinuesTheRecord)
{
    const QString text = QStringLiteral("\"A\";\"eins\r\nzwei\"\r\n\"B\";\"x\"\"y\"\n\"C\";\"\"\r");
    EXPECT_EQ(TextImportDatensaetze(text, QLatin1Char(';'), QLatin1Char('"')),
              L({"\"A\";\"eins\r\nzwei\"", "\"B\";\"x\"\"y\"", "\"C\";\"\""}));
    // Without one the records are the lines.
    EXPECT_EQ(TextImportDatensaetze(text, QLatin1Char(';'), QChar()).size(), 4);
}

// A line break chosen as the separator still ends the records outside quotes: they stay the
// lines, each one field (found by fuzzing: a CR separator made a CR-only file one record).
TEST(TextImportDatensaetze, ABreakAsSeparatorStillEndsTheRecords)
{
    const QString text = QStringLiteral("a;b\rc\r\nd\n\"e\rf\"\r");
    for (const QChar trenner : {QChar(u'\r'), QChar(u'\n')}) {
        EXPECT_EQ(TextImportDatensaetze(text, trenner, QChar()), TextImportZeilen(text));
        EXPECT_EQ(TextImportDatensaetze(text, trenner, QLatin1Char('"')),
                  L({"a;b", "c", "d", "\"e\rf\""}));
        TTextImportFormat format;
        format.Separator = trenner;
        for (const QString &record : TextImportRecords(text, format))
            EXPECT_EQ(TextImportRecordFelder(record, format), QStringList {record});
    }
}

// A qualifier inside a field that does not begin with one is a character of the text: it opens
// nothing, and the lines after it stay records of their own.
TEST(TextImportDatensaetze, AQualifierInsideAFieldOpensNothing)
{
    const QString text = QStringLiteral("Monitor 24\" kaufen;01.07.2027\r\n"
                                        "Kabel 3\" und 5\";02.07.2027\r\n"
                                        "\"Treffen;\r\nVerein\";03.07.2027\r\n"
                                        "Ende;04.07.2027\r\n");
    EXPECT_EQ(TextImportDatensaetze(text, QLatin1Char(';'), QLatin1Char('"')),
              L({"Monitor 24\" kaufen;01.07.2027", "Kabel 3\" und 5\";02.07.2027",
                 "\"Treffen;\r\nVerein\";03.07.2027", "Ende;04.07.2027"}));
}

TEST(TextImportFelder, QualifiersSeparatorsAndDoubledQualifiers)
{
    struct Fall
    {
        const char *Record;
        char Separator;
        char Qualifier;
        QStringList Felder;
    };
    const Fall faelle[] = {
        {"a;b;;c", ';', 0, L({"a", "b", "", "c"})},
        {"a;b;", ';', 0, L({"a", "b", ""})},
        {"", ';', 0, L({""})},
        {"\"a;b\";c", ';', '"', L({"a;b", "c"})},
        {"\"a;b\";c", ';', 0, L({"\"a", "b\"", "c"})},
        {"\"Er sagte \"\"Hallo\"\"\",x", ',', '"', L({"Er sagte \"Hallo\"", "x"})},
        {"\"\",\"\"\"\"", ',', '"', L({"", "\""})},
        {"'a,b',c", ',', '\'', L({"a,b", "c"})},
        {"a\tb c", '\t', 0, L({"a", "b c"})},
        {"a b", 0, 0, L({"a b"})},
        // A qualifier opens a quoted part only where a field begins; elsewhere it is text.
        {"Monitor 24\" kaufen;x", ';', '"', L({"Monitor 24\" kaufen", "x"})},
        {"Zug nach \"K\xc3\xb6ln\" buchen;x;\"a;b\"", ';', '"',
         L({"Zug nach \"K\xc3\xb6ln\" buchen", "x", "a;b"})},
        {"40\";\"b\"", ';', '"', L({"40\"", "b"})},
        {" \"a;b\"", ';', '"', L({" \"a", "b\""})},
        // After a quoted part the field goes on as plain text.
        {"\"ab\"c\"d;e", ';', '"', L({"abc\"d", "e"})},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(TextImportFelder(QString::fromUtf8(fall.Record),
                                   fall.Separator ? QChar(fall.Separator) : QChar(),
                                   fall.Qualifier ? QChar(fall.Qualifier) : QChar()),
                  fall.Felder)
            << fall.Record;
}

// Each break is the last column of its field; a short line gives empty fields; the last field
// ends after 255 characters.
TEST(TextImportFesteFelder, FieldsRunToTheirBreaks)
{
    EXPECT_EQ(TextImportFesteFelder(QStringLiteral("abc  defg hi"), {5, 10}),
              L({"abc  ", "defg ", "hi"}));
    EXPECT_EQ(TextImportFesteFelder(QStringLiteral("abc"), {5, 10}), L({"abc", "", ""}));
    EXPECT_EQ(TextImportFesteFelder(QStringLiteral("abcdefg"), {5, 10}), L({"abcde", "fg", ""}));
    const QString lang(400, QLatin1Char('x'));
    EXPECT_EQ(TextImportFesteFelder(lang, {5}).last().size(), 255);
}

TEST(TextImportArtRaten, FixedWidthBeforeSeparators)
{
    struct Fall
    {
        QStringList Zeilen;
        bool Erkannt;
        TI_FileKind Art;
        char Separator;
    };
    const Fall faelle[] = {
        // A longer first line (the names) is left out of the fixed-width test.
        {L({"Name        Datum", "Abc   01.03.2027", "Xy    02.03.2027"}), true, fk_Fix, 0},
        {L({"a;b;c", "1;2;3", "4;5"}), true, fk_Var, ';'},
        {L({"a\tb,c", "1\t2", "x"}), true, fk_Var, '\t'},
        {L({"a,b c", "1,2 3,4", "y"}), true, fk_Var, ' '},
        {L({"\"a\",\"b\"", "\"1\",\"2\"", "\"3\",\"4\"y"}), true, fk_Var, ','},
        {L({"abc", "de"}), false, fk_Var, 0},
        {L({"a;b"}), false, fk_Var, 0},
        {{}, false, fk_Var, 0},
    };
    for (const Fall &fall : faelle) {
        const TTextImportArt art = TextImportArtRaten(fall.Zeilen);
        EXPECT_EQ(art.Erkannt, fall.Erkannt) << fall.Zeilen.join(QLatin1Char('|')).toStdString();
        if (!fall.Erkannt)
            continue;
        EXPECT_EQ(art.FileKind, fall.Art);
        if (fall.Art == fk_Var) {
            EXPECT_EQ(art.Separator, QChar(fall.Separator));
        }
    }
}

TEST(TextImportUmbrueche, BreaksBeforeColumnsAfterBlankOnes)
{
    const QStringList zeilen
        = L({"Betreff   Beginn", "Arzt      01.03.2027  10:00", "Friseur   02.03.2027  9:05"});
    int32_t laenge = 0;
    // "Arzt" and "Friseur" end before column 11; the date starts there, the time in 23.
    EXPECT_EQ(TextImportUmbrueche(zeilen, true, &laenge), (std::vector<int32_t> {10, 22}));
    EXPECT_EQ(laenge, 27);
    // Only the names line: nothing to scan.
    EXPECT_TRUE(TextImportUmbrueche(zeilen.mid(0, 1), true).empty());
    EXPECT_TRUE(TextImportUmbrueche({}, false).empty());
}

TEST(TextImportDatumUhrzeit, GermanFormatsAsTheyAreWritten)
{
    const test::TJetzt jetzt; // 2026
    struct Fall
    {
        const char *Text;
        bool Lesbar;
        TDateTime Wert;
    };
    const Fall faelle[] = {
        {"1.3.2027", true, Am(2027, 3, 1)},
        {"01.03.2027", true, Am(2027, 3, 1)},
        {"01.03.27", true, Am(2027, 3, 1)},
        {"1.3.", true, Am(2026, 3, 1)},
        {"29.02.2028", true, Am(2028, 2, 29)},
        {"31.02.2031", false, 0},
        {"29.02.2027", false, 0},
        {"1.13.2027", false, 0},
        {"0.1.2027", false, 0},
        {"31.12.1899", false, 0},
        {"01.01.1900", true, Am(1900, 1, 1)},
        {"01.03.2027 10:00:00", true, Am(2027, 3, 1, 10)},
        {"01.03.2027  9:05", true, Am(2027, 3, 1, 9, 5)},
        {"1.3.2027 19:0:00", true, Am(2027, 3, 1, 19)},
        {"01.03.2027 24:00", false, 0},
        {"01.03.2027 10:60", false, 0},
        {"2027-03-01", false, 0},
        {"Montag", false, 0},
        {"", false, 0},
    };
    for (const Fall &fall : faelle) {
        TDateTime wert = -1;
        EXPECT_EQ(TextImportDatumUhrzeit(QString::fromUtf8(fall.Text), wert), fall.Lesbar)
            << fall.Text;
        if (fall.Lesbar) {
            EXPECT_NEAR(wert, fall.Wert, 1e-9) << fall.Text;
        }
    }
    TDateTime zeit = 0;
    EXPECT_TRUE(TextImportUhrzeit(QStringLiteral("9:05"), zeit));
    EXPECT_NEAR(zeit, (9 * 60 + 5) / 1440.0, 1e-12);
    EXPECT_TRUE(TextImportUhrzeit(QStringLiteral("19:0:00"), zeit));
    EXPECT_NEAR(zeit, 19 / 24.0, 1e-12);
    EXPECT_FALSE(TextImportUhrzeit(QStringLiteral("9"), zeit));
    EXPECT_FALSE(TextImportDatum(QStringLiteral("01.03.2027 10:00"), zeit));
}

TEST(TextImportWahr, TrueWordsInAnyAsciiCase)
{
    for (const char *wort : {"ja", "JA", "Ein", "eIN", "wahr", "1", "True", "OK", "on", "On"})
        EXPECT_TRUE(TextImportWahr(QString::fromUtf8(wort))) << wort;
    for (const char *wort : {"yes", "nein", "Aus", "0", "", "on ", "okay", "o\u212A"})
        EXPECT_FALSE(TextImportWahr(QString::fromUtf8(wort))) << wort;
}

// The names of a mail program's calendar export and those of the own export are preselected;
// "Beginn" and "Ende" choose the combined field.
TEST(TextImportVorwahl, MailProgramAndOwnExportNames)
{
    const TTextImportQuellen post = TextImportVorwahl(
        L({"Betreff", "Beginnt am", "Beginnt um", "Endet am", "Endet um", "Ganztägiges Ereignis"}));
    EXPECT_EQ(post.Text1, 0);
    EXPECT_EQ(post.BeginnAm, 1);
    EXPECT_EQ(post.BeginnUm, 2);
    EXPECT_EQ(post.EndeAm, 3);
    EXPECT_EQ(post.EndeUm, 4);
    EXPECT_EQ(post.Ganztaegig, 5);
    EXPECT_EQ(post.Beginn, -1);
    EXPECT_TRUE(post.Vollstaendig());

    const TTextImportQuellen eigen
        = TextImportVorwahl(L({"Text1", "Text2", "Beginn", "Ende", "Ganztägig", "Ende offen"}));
    EXPECT_EQ(eigen.Text1, 0);
    EXPECT_EQ(eigen.Text2, 1);
    EXPECT_EQ(eigen.Beginn, 2);
    EXPECT_EQ(eigen.BeginnAm, -1);
    EXPECT_EQ(eigen.Ende, 3);
    EXPECT_EQ(eigen.Ganztaegig, 4);
    EXPECT_EQ(eigen.EndeOffen, 5);

    // Unicode case folding: "GANZTÄGIG" is "Ganztägig".
    EXPECT_EQ(TextImportVorwahl(L({"text", "GANZTÄGIG"})).Ganztaegig, 1);
    // Names that kept their quotation marks match nothing.
    EXPECT_FALSE(
        TextImportVorwahl(L({"\"Betreff\"", "\"Beginnt am\"", "\"Endet am\""})).Vollstaendig());
}

TEST(TextImportTermin, ValuesFlagsAndTheRulesOfValidity)
{
    const TTextImportQuellen q
        = TextImportVorwahl(L({"Text1", "Text2", "Beginnt am", "Beginnt um", "Endet am", "Endet um",
                               "Ganztägig", "Ende offen"}));
    struct Fall
    {
        QStringList Felder;
        bool Gueltig;
        const char *Text;
    };
    const Fall faelle[] = {
        {L({" Arzt\t", "", "01.03.2027", "10:00", "01.03.2027", "11:30", "Aus", ""}), true, "Arzt"},
        {L({"Arzt", "Praxis", "01.03.2027", "10:00", "01.03.2027", "11:30", "", ""}), true,
         "Arzt / Praxis"},
        // The second text is joined even to an empty first one; no text at all, an unreadable
        // date and a missing end are refused.
        {L({"", "Praxis", "01.03.2027", "10:00", "01.03.2027", "11:30", "", ""}), true,
         " / Praxis"},
        {L({" ", "", "01.03.2027", "10:00", "01.03.2027", "11:30", "", ""}), false, ""},
        {L({"Arzt", "", "31.02.2027", "10:00", "01.03.2027", "11:30", "", ""}), false, "Arzt"},
        {L({"Arzt", "", "01.03.2027", "10:00"}), false, "Arzt"},
        // An unreadable time is midnight.
        {L({"Arzt", "", "01.03.2027", "zehn", "01.03.2027", "11:30", "", ""}), true, "Arzt"},
        // Ending before it begins: refused when timed, taken by dates when all-day or open.
        {L({"Arzt", "", "01.03.2027", "10:00", "01.03.2027", "09:00", "", ""}), false, "Arzt"},
        {L({"Arzt", "", "01.03.2027", "10:00", "01.03.2027", "09:00", "ja", ""}), true, "Arzt"},
        {L({"Arzt", "", "01.03.2027", "10:00", "01.03.2027", "09:00", "", "1"}), true, "Arzt"},
        {L({"Arzt", "", "02.03.2027", "10:00", "01.03.2027", "11:00", "ja", ""}), false, "Arzt"},
    };
    for (const Fall &fall : faelle) {
        const TTextImportTermin t = TextImportTermin(fall.Felder, q);
        EXPECT_EQ(t.Gueltig, fall.Gueltig) << fall.Felder.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.Text, QString::fromUtf8(fall.Text));
    }
    const TTextImportTermin t = TextImportTermin(
        L({"Arzt", "", "01.03.2027", "10:00", "01.03.2027", "11:30", "Ein", "on"}), q);
    EXPECT_NEAR(t.Beginn, Am(2027, 3, 1, 10), 1e-9);
    EXPECT_NEAR(t.Ende, Am(2027, 3, 1, 11, 30), 1e-9);
    EXPECT_TRUE(t.Ganztaegig);
    EXPECT_TRUE(t.EndeOffen);
}

// Parsing stages what the collection lacks, skips bad lines silently and keeps equal lines of
// the file apart.
TEST(TextImportParsen, StagesNewAppointmentsOnly)
{
    test::TDatenDlgUmgebung umgebung;
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Zahnarzt"), Am(2027, 3, 1, 10),
                      Am(2027, 3, 1, 11));
    TTextImportFormat format;
    format.Separator = QLatin1Char(';');
    const QString text = QStringLiteral("Text;Beginn;Ende\r\n"
                                        "ZAHNARZT;01.03.2027 10:00;01.03.2027 11:00\r\n"
                                        "Friseur;02.03.2027 09:00;02.03.2027 10:00\r\n"
                                        "Friseur;02.03.2027 09:00;02.03.2027 10:00\r\n"
                                        "Kaputt;32.03.2027;02.03.2027\r\n");
    const QStringList records = TextImportRecords(text, format);
    const TTextImportQuellen q = TextImportVorwahl(TextImportFeldNamen(records, format));
    EXPECT_EQ(TextImportParsen(records, format, q, StandardGruppe()), 2);
    ASSERT_EQ(ETermineImport().Count(), 2);
    EXPECT_EQ(ETermineImport().GetInfo(0)->FText, QStringLiteral("Friseur"));
    EXPECT_TRUE(ETermineImport().GetInfo(0)->FSelected);
    // A second parse starts afresh.
    EXPECT_EQ(TextImportParsen(records.mid(0, 3), format, q, StandardGruppe()), 1);
    EXPECT_EQ(ETermineImport().Count(), 1);
}

TEST(TextImportDekodieren, ByteOrderMarksUtf8AndWindows1252)
{
    const QString text = QStringLiteral("Übung € ё");
    const QString westlich = QStringLiteral("Übung €");
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
        utf16be += char(c.unicode() >> 8);
        utf16be += char(c.unicode() & 0xFF);
    }
    EXPECT_EQ(TextImportDekodieren(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
    EXPECT_EQ(TextImportDekodieren(text.toUtf8()), text);
    EXPECT_EQ(TextImportDekodieren(utf16le), text);
    EXPECT_EQ(TextImportDekodieren(utf16be), text);
    // "Ü" is DC and "€" 80 in Windows-1252: not UTF-8.
    EXPECT_EQ(TextImportDekodieren(QByteArray("\xDC"
                                              "bung \x80")),
              westlich);
    EXPECT_EQ(TextImportDekodieren(QByteArray("plain")), QStringLiteral("plain"));
    // A half of a surrogate pair alone is no character.
    EXPECT_EQ(TextImportDekodieren(QByteArray("\xFF\xFE"
                                              "a\0\x00\xD8"
                                              "b\0",
                                              8)),
              QStringLiteral("a\uFFFDb"));
}

TEST(TextImportLesen, UnreadableTooLargeAndEmptyFilesAreToldInGerman)
{
    QTemporaryDir ordner;
    QString text;
    QString fehler;
    EXPECT_FALSE(TextImportLesen(ordner.filePath(QStringLiteral("fehlt.txt")), text, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kann nicht gelesen werden")));
    const QString gross = ordner.filePath(QStringLiteral("gross.txt"));
    {
        QFile datei(gross);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_TRUE(datei.resize(TextImportMaxBytes + 1));
    }
    fehler.clear();
    EXPECT_FALSE(TextImportLesen(gross, text, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("größer als 32 MB")));
    {
        QFile datei(gross);
        ASSERT_TRUE(datei.resize(TextImportMaxBytes));
    }
    EXPECT_TRUE(TextImportLesen(gross, text, fehler));
    EXPECT_EQ(text.size(), TextImportMaxBytes);
    // A file of blanks and breaks alone holds nothing to import.
    const QString leer = ordner.filePath(QStringLiteral("leer.txt"));
    {
        QFile datei(leer);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("\xEF\xBB\xBF \r\n\t\r\n");
    }
    EXPECT_FALSE(TextImportLesen(leer, text, fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Datei ist leer."));
}

} // namespace
} // namespace opv

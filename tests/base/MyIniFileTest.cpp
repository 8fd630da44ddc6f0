#include "base/MyIniFile.h"

#include "base/Exceptions.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFile;
using test::Utf16File;
using test::WriteFile;

struct RoundTripCase
{
    QString section;
    QString key;
    QString value;
};

class IniRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
protected:
    QTemporaryDir folder;
};

TEST_P(IniRoundTripTest, ValueComesBackFromTheFile)
{
    const QString fileName = folder.path() + QStringLiteral("/a.ini");
    {
        TMemIniFile ini(fileName);
        ini.WriteString(QStringLiteral("Vorher"), QStringLiteral("k"), QStringLiteral("v"));
        ini.WriteString(GetParam().section, GetParam().key, GetParam().value);
        ini.WriteString(QStringLiteral("Nachher"), QStringLiteral("k"), QStringLiteral("v"));
        ini.UpdateFile();
    }
    const TMemIniFile reread(fileName);
    EXPECT_EQ(reread.ReadString(GetParam().section, GetParam().key, QStringLiteral("<fehlt>")),
              GetParam().value);
    EXPECT_EQ(reread.ReadString(QStringLiteral("Nachher"), QStringLiteral("k"), QString()),
              QStringLiteral("v"));
    EXPECT_EQ(reread.FileContent(), ReadFile(fileName));
}

INSTANTIATE_TEST_SUITE_P(
    Values,
    IniRoundTripTest,
    ::testing::Values(
        RoundTripCase {QStringLiteral("Status"), QStringLiteral("History"),
                       QStringLiteral("a=b=c|")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("Mein Schlüssel"),
                       QStringLiteral("zwei  Wörter")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("  vorn")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("hinten ")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("\"zitiert\"")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("\"")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QString()},
        RoundTripCase {QStringLiteral("Lage"), QStringLiteral("Länge"), QStringLiteral("€ 5")},
        RoundTripCase {QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Pfad"),
                       QStringLiteral("/home/a b/Sicherungen/")},
        // Outside Windows-1252: the file becomes UTF-8 and nothing is lost.
        RoundTripCase {QStringLiteral("Lage"), QStringLiteral("Ort"), QStringLiteral("Łódź")},
        // In the ANSI code page these are DF 93, which is also a valid UTF-8 sequence.
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("Fuß“")},
        RoundTripCase {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("Ã¤ Â»")}));

struct EncodingCase
{
    QByteArray bytes;
    QString value;
};

class IniEncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(IniEncodingTest, ReadsAnsiUnlessTheFileCarriesAByteOrderMark)
{
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/e.ini");
    WriteFile(fileName, GetParam().bytes);
    const TMemIniFile ini(fileName);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("<fehlt>")),
              GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    IniEncodingTest,
    ::testing::Values(
        EncodingCase {QByteArray("[S]\r\nk=Fu\xDF\x93\r\n"), QStringLiteral("Fuß“")},
        EncodingCase {QByteArray("[S]\r\nk=L\xE4nge \x80\r\n"), QStringLiteral("Länge €")},
        EncodingCase {QByteArray("\xEF\xBB\xBF[S]\r\nk=\xC5\x81\xC3\xB3"
                                 "d\xC5\xBA\r\n"),
                      QStringLiteral("Łódź")},
        EncodingCase {Utf16File(QStringLiteral("[S]\r\nk=Łódź\r\n")), QStringLiteral("Łódź")},
        EncodingCase {QByteArray("\xFE\xFF\0[\0S\0]\0\n\0k\0=\x01\x41", 16), QStringLiteral("Ł")}));

TEST(IniLineEndsTest, EveryLineEndAndBlankOrCommentLineIsHonoured)
{
    // CR LF, LF and CR alone end lines; a CR before CR LF leaves an empty line; the last line
    // needs no end; blanks around keys, values and section names go, quotes keep them.
    const QByteArray bytes("[A]\r\na=1\nb=2\rc=3\r\r\nd = \" 4 \"\r\n; e=5\r\n"
                           "  [ B ]  \n\n=leer\nohne\nf=6");
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/enden.ini");
    WriteFile(fileName, bytes);
    const TMemIniFile ini(fileName);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("A")),
              (QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("c"), QString()),
              QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("d"), QString()),
              QStringLiteral(" 4 "));
    EXPECT_EQ(ini.ReadSections(), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
    // A line starting with "=" has an empty key; a line without "=" carries nothing.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("B")),
              (QStringList {QString(), QStringLiteral("f")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("f"), QString()),
              QStringLiteral("6"));
}

TEST(IniNamesTest, NamesMatchWithoutCaseBeyondAscii)
{
    // Keys and sections are found whatever their case, also where a letter outside ASCII folds
    // to one inside it (the Kelvin sign to "k").
    TMemIniFile ini(QString {});
    ini.WriteString(QStringLiteral("Größe"), QStringLiteral("Äpfel"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("Sektion"), QStringLiteral("kelvin"), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("GRÖSSE"), QStringLiteral("äpfel"), QString()),
              QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("GRÖßE"), QStringLiteral("ÄPFEL"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SEKTION"), QStringLiteral("\u212Aelvin"), QString()),
              QStringLiteral("2"));
    ini.WriteString(QStringLiteral("sektion"), QStringLiteral("\u212AELVIN"), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Sektion")), QStringList {QStringLiteral("kelvin")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sektion"), QStringLiteral("KELVIN"), QString()),
              QStringLiteral("3"));
}

TEST(IniManyKeysTest, KeysAreFoundWithoutCaseAndKeepTheirOrder)
{
    // Far more keys than a settings file holds: every lookup must still give the right entry.
    constexpr int keyCount = 40000;
    QByteArray bytes("[Viele]\r\n");
    for (int i = 0; i < keyCount; ++i)
        bytes += "Schluessel" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "\r\n";
    bytes += "SCHLUESSEL5=doppelt\r\n[Danach]\r\nk=v\r\n";
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/viele.ini");
    WriteFile(fileName, bytes);

    TMemIniFile ini(fileName);
    const QStringList keys = ini.ReadSection(QStringLiteral("viele"));
    ASSERT_EQ(keys.size(), keyCount);
    EXPECT_EQ(keys.front(), QStringLiteral("Schluessel0"));
    EXPECT_EQ(keys.back(), QStringLiteral("Schluessel39999"));
    // The first of equal keys counts.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("VIELE"), QStringLiteral("schluessel5"), -1), 35);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Viele"), QStringLiteral("Schluessel39999"), -1),
              279993);

    ini.DeleteKey(QStringLiteral("viele"), QStringLiteral("SCHLUESSEL0"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Viele"), QStringLiteral("Schluessel0")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Viele"), QStringLiteral("Schluessel1"), -1), 7);
    ini.WriteInteger(QStringLiteral("Viele"), QStringLiteral("Schluessel2"), -2);
    ini.WriteInteger(QStringLiteral("Viele"), QStringLiteral("Neu"), 1);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Viele")).size(), keyCount);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Viele")).at(1), QStringLiteral("Schluessel2"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Viele"), QStringLiteral("Schluessel2"), 0), -2);

    ini.EraseSection(QStringLiteral("VIELE"));
    EXPECT_EQ(ini.ReadSections(), QStringList {QStringLiteral("Danach")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("danach"), QStringLiteral("K"), QString()),
              QStringLiteral("v"));
    ini.WriteString(QStringLiteral("Viele"), QStringLiteral("k"), QStringLiteral("w"));
    EXPECT_EQ(ini.ReadSections(),
              (QStringList {QStringLiteral("Danach"), QStringLiteral("Viele")}));
}

TEST(IniManyKeysTest, KeysAndSectionsWrittenOneByOneAreFoundAfterTheIndexesGrow)
{
    // The indexes grow from a few slots, taking the hashes of the names they hold again.
    TMemIniFile ini {QString()};
    constexpr int keyCount = 5000;
    for (int i = 0; i < keyCount; ++i)
        ini.WriteInteger(QStringLiteral("Neu"), QStringLiteral("Wert") + QString::number(i), i);
    for (int i = 0; i < 100; ++i)
        ini.WriteInteger(QStringLiteral("Abschnitt") + QString::number(i), QStringLiteral("k"), i);
    for (int i = 0; i < keyCount; i += 7)
        EXPECT_EQ(
            ini.ReadInteger(QStringLiteral("NEU"), QStringLiteral("wert") + QString::number(i), -1),
            i);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("abschnitt") + QString::number(i),
                                  QStringLiteral("K"), -1),
                  i);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Neu"), QStringLiteral("Wert5000")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Neu")).at(4999), QStringLiteral("Wert4999"));
}

TEST(IniFormatTest, WritesSectionsKeysAndBlankLinesWithCrLfInTheAnsiCodePage)
{
    TMemIniFile ini {QString()};
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("RootPath"), QStringLiteral("/d/"));
    ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Bundesland"), 9);
    ini.WriteString(QStringLiteral("Lage"), QStringLiteral("Länge"), QStringLiteral(" x"));
    ini.WriteString(QStringLiteral("main"), QStringLiteral("NEWFUNC"), QStringLiteral("1"));
    EXPECT_EQ(ini.FileContent(),
              QByteArray("[Main]\r\nRootPath=/d/\r\nNEWFUNC=1\r\n\r\n"
                         "[Status]\r\nBundesland=9\r\n\r\n"
                         "[Lage]\r\nL\xE4nge=\" x\"\r\n\r\n"));
}

// A file that already says what would be written is left untouched; any change is written, one of
// the same length too.
TEST(IniUpdateTest, OnlyAChangedContentIsWritten)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("opv.opt"));
    const QDateTime frueher = QDateTime::currentDateTime().addDays(-3);
    const auto setzeZeit = [&] {
        QFile datei(name);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(frueher, QFileDevice::FileModificationTime));
    };
    const auto unberuehrt = [&] {
        return QFileInfo(name).lastModified().toSecsSinceEpoch() == frueher.toSecsSinceEpoch();
    };
    TMemIniFile ini {name};
    ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Bundesland"), 9);
    ini.UpdateFile();
    setzeZeit();
    ini.UpdateFile();
    EXPECT_TRUE(unberuehrt());
    ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Bundesland"), 8);
    ini.UpdateFile();
    EXPECT_FALSE(unberuehrt());
    EXPECT_EQ(ReadFile(name), QByteArray("[Status]\r\nBundesland=8\r\n\r\n"));
    setzeZeit();
    ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Bundesland"), 16);
    ini.UpdateFile();
    EXPECT_FALSE(unberuehrt());
    EXPECT_EQ(ReadFile(name), ini.FileContent());
}

TEST(IniFormatTest, ReadsLooseTextAndIgnoresWhatIsNoValue)
{
    TMemIniFile ini {QString()};
    ini.SetStrings({QStringLiteral("lost=1"), QStringLiteral("  [ Status ]  "),
                    QStringLiteral(" key  =  a = b  "), QStringLiteral("; comment=1"),
                    QStringLiteral("no equals sign"), QStringLiteral("KEY=second"),
                    QStringLiteral("[status]"), QStringLiteral("other=2")});
    EXPECT_EQ(ini.ReadSections(), QStringList {QStringLiteral("Status")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("STATUS"), QStringLiteral("Key"), QString()),
              QStringLiteral("a = b"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Status")),
              (QStringList {QStringLiteral("key"), QStringLiteral("other")}));
}

TEST(IniFormatTest, LineBreaksInValuesCannotStartNewLines)
{
    TMemIniFile ini {QString()};
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\r\n[Main]\nx=1"));
    TMemIniFile reread {QString()};
    reread.SetStrings(ini.GetStrings());
    EXPECT_EQ(reread.ReadSections(), QStringList {QStringLiteral("S")});
    EXPECT_EQ(reread.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()),
              QStringLiteral("a [Main] x=1"));
}

// The same text in each form a file may take: 7-bit bytes, ANSI bytes, UTF-8 and UTF-16 after
// their marks. Every form must give the same sections, keys and values.
struct IniFormCase
{
    const char *name;
    QByteArray (*bytes)(const QString &text);
};

class IniFormTest : public ::testing::TestWithParam<IniFormCase>
{
};

TEST_P(IniFormTest, EveryFormOfTheTextReadsAlike)
{
    // Equal keys within one batch of lines and far apart, a section continued after another, a
    // name matched through the Kelvin sign, and a line ending without a line break.
    QString text = QStringLiteral("[A]\r\nk=1\r\nK=2\r\n[B]\r\nb = x \r\n[a]\r\nc=3\r\n");
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("n%1=%2\r\n").arg(i).arg(i * 2);
    text += QStringLiteral("N3=doppelt\r\nk=3\r\n[b]\r\nende=\"  \"");
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/formen.ini");
    WriteFile(fileName, GetParam().bytes(text));

    const TMemIniFile ini(fileName);
    EXPECT_EQ(ini.ReadSections(), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
    QStringList keysOfA {QStringLiteral("k"), QStringLiteral("c")};
    for (int i = 0; i < 20; ++i)
        keysOfA += QStringLiteral("n%1").arg(i);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("a")), keysOfA);
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("B")),
              (QStringList {QStringLiteral("b=x"), QStringLiteral("ende=  ")}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("\u212A"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("N3"), -1), 6);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("n19"), -1), 38);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("n20")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("n")));
}

INSTANTIATE_TEST_SUITE_P(
    Forms,
    IniFormTest,
    ::testing::Values(IniFormCase {"SevenBit",
                                   [](const QString &text) {
                                       return text.toLatin1();
                                   }},
                      // One letter outside ASCII in a comment makes the bytes ANSI text.
                      IniFormCase {"Ansi",
                                   [](const QString &text) {
                                       return QByteArray("; Gr\xFC\xDF\x65\r\n") + text.toLatin1();
                                   }},
                      IniFormCase {"Utf8",
                                   [](const QString &text) {
                                       return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
                                   }},
                      IniFormCase {"Utf16",
                                   [](const QString &text) {
                                       return Utf16File(text);
                                   }}),
    [](const ::testing::TestParamInfo<IniFormCase> &info) { return std::string(info.param.name); });

TEST(IniEditTest, ChangesAfterLoadingAreWrittenExactly)
{
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/aendern.ini");
    WriteFile(fileName,
              QByteArray("[Main]\r\nRootPath=/d/\r\nAlt=1\r\n\r\n[Weg]\r\nx=1\r\n\r\n"
                         "[Status]\r\nBundesland=9\r\nLeer=\r\n"));
    TMemIniFile ini(fileName);
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("rootpath"), QStringLiteral(" /e/"));
    ini.DeleteKey(QStringLiteral("main"), QStringLiteral("ALT"));
    ini.EraseSection(QStringLiteral("weg"));
    ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Neu"), 4);
    ini.WriteString(QStringLiteral("Lage"), QStringLiteral("Länge"), QStringLiteral("5"));
    EXPECT_EQ(ini.FileContent(),
              QByteArray("[Main]\r\nRootPath=\" /e/\"\r\n\r\n"
                         "[Status]\r\nBundesland=9\r\nLeer=\r\nNeu=4\r\n\r\n"
                         "[Lage]\r\nL\xE4nge=5\r\n\r\n"));
}

TEST(IniEditTest, DeletedAndChangedTextsLeaveOtherEntriesAsTheyWere)
{
    // Texts of deleted keys and erased sections make room for later ones; the others keep theirs.
    TMemIniFile ini {QString()};
    ini.SetStrings({QStringLiteral("[S]"), QStringLiteral("geladen=g")});
    for (int round = 0; round < 3; ++round) {
        ini.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2"));
        ini.WriteString(QStringLiteral("T"), QStringLiteral("t"), QStringLiteral("3"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("geladen"), QStringLiteral("G"));
        ini.DeleteKey(QStringLiteral("S"), QStringLiteral("a"));
        ini.EraseSection(QStringLiteral("T"));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("c%1").arg(round),
                        QStringLiteral("w%1").arg(round));
    }
    EXPECT_EQ(ini.GetStrings(),
              (QStringList {QStringLiteral("[S]"), QStringLiteral("geladen=G"),
                            QStringLiteral("b=2"), QStringLiteral("c0=w0"), QStringLiteral("c1=w1"),
                            QStringLiteral("c2=w2"), QString()}));
}

TEST(IniEditTest, AGivenLineStaysOneLineWhateverItHolds)
{
    TMemIniFile ini {QString()};
    ini.SetStrings({QStringLiteral("[S]"), QStringLiteral("k = a\nb=c "), QStringLiteral("b=d")});
    EXPECT_EQ(ini.ReadSection(QStringLiteral("S")),
              (QStringList {QStringLiteral("k"), QStringLiteral("b")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()),
              QStringLiteral("a\nb=c"));
}

TEST(IniManyKeysTest, SeveralLargeSectionsKeepEveryKey)
{
    // The first large section is sized for the whole file; the ones after it grow as they go.
    constexpr int keysPerSection = 3000;
    QByteArray bytes;
    for (const char *section : {"Erste", "Zweite", "Dritte"}) {
        bytes += QByteArray("[") + section + "]\n";
        for (int i = 0; i < keysPerSection; ++i)
            bytes += section + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    }
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/drei.ini");
    WriteFile(fileName, bytes);
    const TMemIniFile ini(fileName);
    for (const QString &section :
         {QStringLiteral("Erste"), QStringLiteral("Zweite"), QStringLiteral("Dritte")}) {
        EXPECT_EQ(ini.ReadSection(section).size(), keysPerSection) << section.toStdString();
        for (int i = 0; i < keysPerSection; i += 499)
            EXPECT_EQ(ini.ReadInteger(section, section.toUpper() + QString::number(i), -1), i);
    }
    // Written back with CR LF and an empty line after each section.
    EXPECT_EQ(ini.FileContent(),
              bytes.replace("\n", "\r\n").replace("\r\n[", "\r\n\r\n[") + "\r\n");
}

struct IntegerCase
{
    QString text;
    int32_t expected;
};

class IniIntegerTest : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IniIntegerTest, ReadsDecimalAndHexadecimalElseDefault)
{
    TMemIniFile ini {QString()};
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), GetParam().text);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), -99), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts,
                         IniIntegerTest,
                         ::testing::Values(IntegerCase {QStringLiteral("42"), 42},
                                           IntegerCase {QStringLiteral("-7"), -7},
                                           IntegerCase {QStringLiteral("$1F"), 31},
                                           IntegerCase {QStringLiteral("0x10"), 16},
                                           IntegerCase {QStringLiteral("$FFFFFFFF"), -1},
                                           IntegerCase {QStringLiteral("2147483648"), -99},
                                           IntegerCase {QStringLiteral("zwölf"), -99},
                                           IntegerCase {QString(), -99}));

TEST(IniValuesTest, BooleansFloatsAndBlocks)
{
    TMemIniFile ini {QString()};
    ini.WriteString(QStringLiteral("S"), QStringLiteral("zwei"), QStringLiteral("2"));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("zwei"), false));
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("b"), false);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("b"), QString()),
              QStringLiteral("0"));

    // The tests run in the German locale.
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("f"), 10.0);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("f"), QString()),
              QStringLiteral("10"));
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("f"), 12345.5);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("f"), QString()),
              QStringLiteral("12345,5"));
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("f"), 0), 12345.5);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("punkt"), QStringLiteral("1.000"));
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("punkt"), 3.5), 3.5);

    TMyMemIniFile my {QString()};
    const uint8_t block[3] = {0x00, 0xAB, 0xFF};
    my.WriteData(QStringLiteral("S"), QStringLiteral("d"), block, 3);
    EXPECT_EQ(my.ReadString(QStringLiteral("S"), QStringLiteral("d"), QString()),
              QStringLiteral("00ABFF"));
    EXPECT_EQ(my.GetDataSize(QStringLiteral("S"), QStringLiteral("d")), 3);
    uint8_t four[4] = {1, 2, 3, 4};
    EXPECT_FALSE(my.ReadData(QStringLiteral("S"), QStringLiteral("d"), four, 4));
    EXPECT_EQ(four[0], 1);
    uint8_t three[3] = {};
    EXPECT_TRUE(my.ReadData(QStringLiteral("S"), QStringLiteral("d"), three, 3));
    EXPECT_EQ(three[1], 0xAB);
}

TEST(IniValuesTest, IntegerListsKeepTheirValuesAndRefuseAWrongCount)
{
    TMyMemIniFile ini {QString()};
    ini.WriteListAsIntegers(QStringLiteral("S"), QStringLiteral("l"), {1, -2, 70000});
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("l"), QString()),
              QStringLiteral("0300000001000000FEFFFFFF70110100"));
    QList<int32_t> list {9};
    ini.ReadListAsIntegers(QStringLiteral("S"), QStringLiteral("l"), list);
    EXPECT_EQ(list, (QList<int32_t> {1, -2, 70000}));
    // A count far above the block's size allocates nothing and gives an empty list.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("l"), QStringLiteral("FFFFFF7F01000000"));
    ini.ReadListAsIntegers(QStringLiteral("S"), QStringLiteral("l"), list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(WideStringFileTest, ReadsTheExportedTextAsIni)
{
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/x.reg");
    WriteFile(fileName, Utf16File(QStringLiteral("[A]\r\nx=1\r\n")));
    const auto ini = TMyMemIniFile::CreateFromWideStringFile(fileName);
    EXPECT_EQ(ini->ReadSections(), QStringList {QStringLiteral("A")});
    EXPECT_EQ(ini->ReadSectionValues(QStringLiteral("A")), QStringList {QStringLiteral("x=1")});
    EXPECT_EQ(ini->FileName(), fileName);
}

TEST(WideStringFileTest, RefusesAFileWithoutByteOrderMark)
{
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/x.reg");
    WriteFile(fileName, QByteArray("[A]\r\nx=1\r\n"));
    EXPECT_THROW(TMyMemIniFile::CreateFromWideStringFile(fileName), EReadError);
    EXPECT_THROW(TMyMemIniFile::CreateFromWideStringFile(folder.path() + QStringLiteral("/fehlt")),
                 EReadError);
}

TEST(FormStateTest, WithoutStoredKeysTheFormIsCentredAndKeepsItsSize)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Hauptfenster"));
    form.resize(300, 200);
    TMyMemIniFile ini {QString()};
    ini.ReadFormState(form);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.pos(),
              QPoint(desktop.left() + (desktop.width() - 300) / 2,
                     desktop.top() + (desktop.height() - 200) / 2));
}

TEST(FormStateTest, StoredMinimizedFormComesBackNormal)
{
    TMyMemIniFile ini {QString()};
    const QString section = QStringLiteral("Hauptfenster");
    ini.WriteInteger(section, QStringLiteral("WinState"), 1);
    ini.WriteInteger(section, QStringLiteral("WinLeft"), 10);
    ini.WriteInteger(section, QStringLiteral("WinTop"), 20);
    ini.WriteInteger(section, QStringLiteral("WinHeight"), 150);
    ini.WriteInteger(section, QStringLiteral("WinWidth"), 250);
    QWidget form;
    form.setObjectName(section);
    ini.ReadFormState(form);
    EXPECT_EQ(form.geometry(), QRect(10, 20, 250, 150));
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);

    TMyMemIniFile copy {QString()};
    copy.WriteFormState(form);
    EXPECT_EQ(copy.ReadSectionValues(section),
              (QStringList {QStringLiteral("WinState=0"), QStringLiteral("WinLeft=10"),
                            QStringLiteral("WinTop=20"), QStringLiteral("WinHeight=150"),
                            QStringLiteral("WinWidth=250")}));
}

TEST(FormStateTest, AFormIsNeverLargerThanTheScreenNorStoredOutsideEveryScreen)
{
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize zuGross = desktop.size() + QSize(300, 200);
    QWidget neu;
    neu.setObjectName(QStringLiteral("Neu"));
    neu.resize(zuGross);
    TMyMemIniFile ini {QString()};
    ini.ReadFormState(neu);
    EXPECT_EQ(neu.geometry(), desktop);

    const QString section = QStringLiteral("Fern");
    ini.WriteInteger(section, QStringLiteral("WinLeft"), desktop.right() + 4000);
    ini.WriteInteger(section, QStringLiteral("WinTop"), desktop.bottom() + 3000);
    ini.WriteInteger(section, QStringLiteral("WinWidth"), zuGross.width());
    ini.WriteInteger(section, QStringLiteral("WinHeight"), 150);
    QWidget fern;
    fern.setObjectName(section);
    ini.ReadFormState(fern);
    EXPECT_EQ(fern.geometry(),
              QRect(desktop.left(), desktop.bottom() + 1 - 150, desktop.width(), 150));
}

TEST(ControlStateTest, ControlsAreStoredUnderTheirWindowAndName)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Dialog"));
    auto *box = new QCheckBox(&form);
    box->setObjectName(QStringLiteral("cbAnzeigen"));
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("cbArt"));
    combo->addItems({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    auto *pages = new QTabWidget(&form);
    pages->setObjectName(QStringLiteral("pcSeiten"));
    pages->addTab(new QWidget, QStringLiteral("a"));
    pages->addTab(new QWidget, QStringLiteral("b"));

    TMyMemIniFile ini {QString()};
    box->setChecked(true);
    combo->setCurrentIndex(1);
    ini.WriteCheckBox(*box);
    ini.WriteComboBox(*combo);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dialog"), QStringLiteral("cbAnzeigen"), QString()),
              QStringLiteral("1"));
    box->setChecked(false);
    combo->setCurrentIndex(0);
    ini.ReadCheckBox(*box, false);
    ini.ReadComboBox(*combo, QString());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(combo->currentIndex(), 1);

    ini.WriteInteger(QStringLiteral("Dialog"), QStringLiteral("pcSeiten"), 5);
    ini.ReadPageControl(*pages, 1);
    EXPECT_EQ(pages->currentIndex(), 1);
}

QTreeWidget *ListWithColumns(QWidget &form, int columns)
{
    auto *list = new QTreeWidget(&form);
    list->setObjectName(QStringLiteral("lvTermine"));
    list->setColumnCount(columns);
    return list;
}

struct ListViewCase
{
    int32_t sortColumnWritten;
    bool inverseWritten;
    int blockBytes;
    int32_t sortColumnRead;
    bool inverseRead;
};

class ListViewStateTest : public ::testing::TestWithParam<ListViewCase>
{
};

TEST_P(ListViewStateTest, WidthsHiddenColumnsAndSortingComeBack)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Dialog"));
    QTreeWidget *list = ListWithColumns(form, 3);
    list->header()->setStretchLastSection(false);
    list->header()->resizeSection(0, 120);
    list->header()->resizeSection(1, 45);
    list->header()->setSectionHidden(2, true);

    TMyMemIniFile ini {QString()};
    ini.WriteListView(*list, GetParam().sortColumnWritten, GetParam().inverseWritten);
    EXPECT_EQ(ini.GetDataSize(QStringLiteral("Dialog"), QStringLiteral("lvTermine")),
              GetParam().blockBytes);

    QWidget other;
    other.setObjectName(QStringLiteral("Dialog"));
    QTreeWidget *copy = ListWithColumns(other, 3);
    copy->header()->setStretchLastSection(false);
    int32_t sortColumn = 99;
    bool inverse = !GetParam().inverseRead;
    ini.ReadListView(*copy, sortColumn, inverse);
    EXPECT_EQ(copy->header()->sectionSize(0), 120);
    EXPECT_EQ(copy->header()->sectionSize(1), 45);
    EXPECT_FALSE(copy->header()->isSectionHidden(1));
    EXPECT_TRUE(copy->header()->isSectionHidden(2));
    EXPECT_EQ(sortColumn, GetParam().sortColumnRead);
    EXPECT_EQ(inverse, GetParam().inverseRead);
}

INSTANTIATE_TEST_SUITE_P(SortParts,
                         ListViewStateTest,
                         ::testing::Values(ListViewCase {-1, true, 16, -1, false},
                                           ListViewCase {1, true, 24, 1, true},
                                           ListViewCase {0, false, 24, 0, false},
                                           // Beyond the view's columns: the first column.
                                           ListViewCase {7, true, 24, 0, true}));

TEST(ListViewStateTest, ADamagedBlockChangesNothingAndAShortViewTakesWhatFits)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Dialog"));
    QTreeWidget *list = ListWithColumns(form, 2);
    list->header()->setStretchLastSection(false);
    list->header()->resizeSection(0, 77);
    TMyMemIniFile ini {QString()};
    int32_t sortColumn = 5;
    bool inverse = true;
    // A count of three with two widths, with half a sort part, and far beyond the block.
    for (const char *hex : {"030000006400000064000000", "0300000064000000640000001E00000000000000",
                            "FFFFFF7F64000000"}) {
        ini.WriteString(QStringLiteral("Dialog"), QStringLiteral("lvTermine"),
                        QString::fromLatin1(hex));
        ini.ReadListView(*list, sortColumn, inverse);
        EXPECT_EQ(list->header()->sectionSize(0), 77) << hex;
        EXPECT_EQ(sortColumn, 5) << hex;
        EXPECT_TRUE(inverse) << hex;
    }
    // Three stored columns (100, 50, 30) into a view of two, with sort column 2 of the block.
    ini.WriteString(QStringLiteral("Dialog"), QStringLiteral("lvTermine"),
                    QStringLiteral("0300000064000000320000001E0000000200000000000000"));
    ini.ReadListView(*list, sortColumn, inverse);
    EXPECT_EQ(list->header()->sectionSize(0), 100);
    EXPECT_EQ(list->header()->sectionSize(1), 50);
    EXPECT_EQ(sortColumn, 0);
    EXPECT_FALSE(inverse);
}

struct SplitterCase
{
    Qt::Orientation orientation;
    int32_t storedPercent;
    int firstSize;
};

class SplitterStateTest : public ::testing::TestWithParam<SplitterCase>
{
};

TEST_P(SplitterStateTest, FirstWidgetTakesItsShareOfTheSplitter)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Dialog"));
    auto *splitter = new QSplitter(GetParam().orientation, &form);
    splitter->setObjectName(QStringLiteral("Teiler"));
    splitter->addWidget(new QWidget);
    splitter->addWidget(new QWidget);
    splitter->setGeometry(0, 0, 400, 400);
    form.resize(400, 400);
    form.show();

    TMyMemIniFile ini {QString()};
    ini.WriteInteger(QStringLiteral("Dialog"), QStringLiteral("Teiler"), GetParam().storedPercent);
    ini.ReadSplitter(*splitter, 50);
    EXPECT_EQ(splitter->sizes().constFirst(), GetParam().firstSize);

    TMyMemIniFile copy {QString()};
    copy.WriteSplitter(*splitter);
    EXPECT_EQ(copy.ReadInteger(QStringLiteral("Dialog"), QStringLiteral("Teiler"), -1),
              GetParam().storedPercent);
}

INSTANTIATE_TEST_SUITE_P(Shares,
                         SplitterStateTest,
                         ::testing::Values(SplitterCase {Qt::Vertical, 30, 120},
                                           SplitterCase {Qt::Horizontal, 30, 120},
                                           SplitterCase {Qt::Horizontal, 75, 300},
                                           SplitterCase {Qt::Vertical, 1, 4}));

TEST(SplitterStateTest, WithoutWidgetsNothingHappens)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Dialog"));
    QSplitter splitter(&form);
    splitter.setObjectName(QStringLiteral("Teiler"));
    splitter.resize(200, 200);
    TMyMemIniFile ini {QString()};
    ini.ReadSplitter(splitter, 40);
    ini.WriteSplitter(splitter);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Dialog"), QStringLiteral("Teiler")));
}

TEST(GroupStateTest, RadioGroupAndCategoryPanelComeBack)
{
    QWidget form;
    form.setObjectName(QStringLiteral("Dialog"));
    auto *group = new QGroupBox(&form);
    group->setObjectName(QStringLiteral("rgArt"));
    auto *layout = new QVBoxLayout(group);
    QList<QRadioButton *> buttons;
    for (const char *caption : {"Tag", "Woche", "Monat"}) {
        buttons += new QRadioButton(QString::fromLatin1(caption), group);
        layout->addWidget(buttons.back());
    }
    auto *panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("cpFarben"));

    TMyMemIniFile ini {QString()};
    buttons[2]->setChecked(true);
    panel->setProperty("collapsed", true);
    ini.WriteRadioGroup(*group);
    ini.WriteCategoryPanel(*panel);
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Dialog")),
              (QStringList {QStringLiteral("rgArt=2"), QStringLiteral("cpFarben=1")}));

    buttons[0]->setChecked(true);
    panel->setProperty("collapsed", false);
    EXPECT_EQ(ini.ReadRadioGroup(*group, 0), 2);
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_TRUE(ini.ReadCategoryPanel(*panel, false));
    EXPECT_TRUE(panel->property("collapsed").toBool());

    // None checked is stored as -1 and comes back; an index beyond the buttons gives the default.
    ini.WriteInteger(QStringLiteral("Dialog"), QStringLiteral("rgArt"), -1);
    EXPECT_EQ(ini.ReadRadioGroup(*group, 1), -1);
    EXPECT_FALSE(buttons[0]->isChecked() || buttons[1]->isChecked() || buttons[2]->isChecked());
    ini.WriteRadioGroup(*group);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Dialog"), QStringLiteral("rgArt"), 0), -1);
    ini.WriteInteger(QStringLiteral("Dialog"), QStringLiteral("rgArt"), 3);
    EXPECT_EQ(ini.ReadRadioGroup(*group, 1), 1);
    EXPECT_TRUE(buttons[1]->isChecked());
}

} // namespace
} // namespace opv

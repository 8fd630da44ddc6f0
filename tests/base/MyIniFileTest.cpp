#include "base/MyIniFile.h"

#include "base/Exceptions.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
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
        RoundTripCase {QStringLiteral("Lage"), QStringLiteral("Ort"), QStringLiteral("Łódź")}));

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

} // namespace
} // namespace opv

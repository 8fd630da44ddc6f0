#include "graphics/PrintFonts.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

QByteArray WriteBlock()
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        SchreibeSchriften(writer);
    }
    return stream.Bytes();
}

int32_t ReadBlock(const QByteArray &bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    return LeseSchriften(reader);
}

class PrintFontsTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        SetFontFileLookup({});
        ClearUsedFonts();
        UnloadProgramFonts();
        QDir(ProgramFontsFolder()).removeRecursively();
    }
    // Faces known only to the test, with files in its own folder.
    void UseOwnFonts(const QMap<QString, QString> &faceFiles)
    {
        SetFontFileLookup([this, faceFiles](const QString &face) {
            return faceFiles.contains(face) ? Dir.filePath(faceFiles.value(face)) : QString();
        });
    }

    QTemporaryDir Dir;
};

TEST_F(PrintFontsTest, NoUsedFontGivesTheClosingFalseAlone)
{
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
}

TEST_F(PrintFontsTest, InstalledFontsTravelAndComeBackByteIdentical)
{
    AddUsedFont(QFont(QStringLiteral("DejaVu Sans")));
    TGPFontInfo info(QStringLiteral("Liberation Serif"), 12.0f, 0xFF000000);
    info.SetBold(true);
    AddUsedFontInfo(info);
    AddUsedFont(QFont(QStringLiteral("dejavu sans")));
    ASSERT_EQ(UsedFonts(), QStringList({"DejaVu Sans", "Liberation Serif Bold"}));
    const QString dejaVu = FontFileOfFace(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(QFileInfo(dejaVu).fileName(), QStringLiteral("DejaVuSans.ttf"));

    const QByteArray first = WriteBlock();
    EXPECT_EQ(uint8_t(first.front()), vaTrue);
    EXPECT_EQ(uint8_t(first.back()), vaFalse);
    EXPECT_TRUE(first.contains(ReadFile(dejaVu)));

    EXPECT_EQ(ReadBlock(first), 2);
    EXPECT_EQ(ReadFile(ProgramFontsFolder() + "DejaVuSans.ttf"), ReadFile(dejaVu));
    EXPECT_EQ(UsedFonts(), QStringList({"DejaVu Sans", "Liberation Serif Bold"}));
    EXPECT_EQ(WriteBlock(), first);

    // Every file is there now: reading again saves nothing.
    EXPECT_EQ(ReadBlock(first), 0);
    EXPECT_TRUE(UsedFonts().isEmpty());
}

TEST_F(PrintFontsTest, StandardFontInAnotherCaseIsNotEmbedded)
{
    WriteFile(Dir.filePath("arial.ttf"), "arial");
    UseOwnFonts({{"Arial", "arial.ttf"}});
    AddUsedFont(QFont(QStringLiteral("Arial")));
    ASSERT_EQ(UsedFonts(), QStringList {"Arial"});
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
}

// Every copy of the program brings its own symbol font: packages and exports leave it out.
TEST_F(PrintFontsTest, OwnSymbolFontStaysOutOfPackages)
{
    ASSERT_TRUE(RegisterOwnFonts());
    const QString family = QString::fromLatin1(OwnSymbolFontFamily);
    AddUsedFontInfo(TGPFontInfo(family, 12.0f, 0xFF000000));
    ASSERT_EQ(UsedFonts(), QStringList {family});
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
    EXPECT_EQ(KopiereSchriften(Dir.path()), 0);
}

TEST_F(PrintFontsTest, ExistingFileIsNeverOverwritten)
{
    WriteFile(Dir.filePath("MyFont.ttf"), "package bytes");
    UseOwnFonts({{"My Face", "MyFont.ttf"}});
    AddUsedFont(QFont(QStringLiteral("My Face")));
    const QByteArray block = WriteBlock();

    QDir().mkpath(ProgramFontsFolder());
    WriteFile(ProgramFontsFolder() + "myfont.TTF", "kept");
    EXPECT_EQ(ReadBlock(block), 0);
    EXPECT_EQ(ReadFile(ProgramFontsFolder() + "myfont.TTF"), "kept");
    EXPECT_FALSE(QFileInfo::exists(ProgramFontsFolder() + "MyFont.ttf"));
    EXPECT_TRUE(UsedFonts().isEmpty());

    QFile::remove(ProgramFontsFolder() + "myfont.TTF");
    EXPECT_EQ(ReadBlock(block), 1);
    EXPECT_EQ(ReadFile(ProgramFontsFolder() + "MyFont.ttf"), "package bytes");
    EXPECT_EQ(UsedFonts(), QStringList {"My Face"});
}

TEST_F(PrintFontsTest, ExportReplacesFilesInTheTargetFolder)
{
    WriteFile(Dir.filePath("MyFont.ttf"), "font");
    UseOwnFonts({{"My Face", "MyFont.ttf"}});
    AddUsedFont(QFont(QStringLiteral("My Face")));
    AddUsedFont(QFont(QStringLiteral("Not Installed")));
    QTemporaryDir target;
    WriteFile(target.filePath("MyFont.ttf"), "old");
    int32_t maximum = 0;
    int32_t steps = 0;
    SetFontBlockProgress(
        {[&maximum](int32_t value) { maximum = value; }, [&steps]() { ++steps; }, {}});
    EXPECT_EQ(KopiereSchriften(target.path()), 1);
    SetFontBlockProgress({});
    EXPECT_EQ(ReadFile(target.filePath("MyFont.ttf")), "font");
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(steps, 2);
}

TEST_F(PrintFontsTest, EntryWithoutBytesIsSkipped)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        writer.WriteBoolean(true);
        writer.WriteString(QStringLiteral("Empty"));
        writer.WriteString(QStringLiteral("empty.ttf"));
        writer.WriteInteger(int32_t(0));
        writer.WriteBoolean(false);
    }
    EXPECT_EQ(ReadBlock(stream.Bytes()), 0);
    EXPECT_FALSE(QFileInfo::exists(ProgramFontsFolder() + "empty.ttf"));
}

class UnsafeFontNameTest : public PrintFontsTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(UnsafeFontNameTest, IsRefusedBeforeAnythingIsWritten)
{
    const QString name = QString::fromUtf8(GetParam());
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        writer.WriteBoolean(true);
        writer.WriteString(QStringLiteral("Evil"));
        writer.WriteString(name);
        writer.WriteInteger(int32_t(3));
        writer.Write("abc", 3);
        writer.WriteBoolean(false);
    }
    EXPECT_FALSE(IsSafeFontFileName(name));
    EXPECT_THROW(ReadBlock(stream.Bytes()), EReadError);
    EXPECT_FALSE(QFileInfo::exists(LocalDataFolder() + "x.ttf"));
    EXPECT_FALSE(QFileInfo::exists("/abs.ttf"));
    EXPECT_TRUE(QDir(ProgramFontsFolder()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Names,
    UnsafeFontNameTest,
    ::testing::Values("../x.ttf", "/abs.ttf", "a/b.ttf", "..\\x.ttf", "..", "", "x\n.ttf"));

TEST(FontFileNameTest, PlainNamesAreSafe)
{
    EXPECT_TRUE(IsSafeFontFileName(QStringLiteral("Frutiger LT 55.TTF")));
    EXPECT_TRUE(IsSafeFontFileName(QStringLiteral("ärger.ttf")));
}

} // namespace
} // namespace opv

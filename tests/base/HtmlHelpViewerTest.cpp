#include "base/HtmlHelpViewer.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "platform/Shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

std::vector<QUrl> &Opened()
{
    static std::vector<QUrl> opened;
    return opened;
}

bool RecordHelpOpen(const QUrl &address)
{
    Opened().push_back(address);
    return true;
}

bool RefuseOpen(const QUrl &address)
{
    return false;
}

// The program seemingly runs from a folder of the test's own, with or without its help file.
class HtmlHelpViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgPaths(Dir.filePath(QStringLiteral("opv")));
        Opened().clear();
        SetShellOpenHandler(RecordHelpOpen);
        UnloadHtmlHelpLibrary();
    }
    void TearDown() override
    {
        SetShellOpenHandler(nullptr);
        UnloadHtmlHelpLibrary();
        InitProgPaths();
    }
    void CreateHelpFile()
    {
        QFile file(HelpFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString HelpFile() const { return Dir.filePath(QStringLiteral("opv.chm")); }

    QTemporaryDir Dir;
};

TEST_F(HtmlHelpViewerTest, MissingHelpFileGivesTheMessageAndOpensNothing)
{
    EXPECT_FALSE(LoadHtmlHelpLibrary());
    try {
        ShowTableOfContents();
        FAIL() << "no message";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden. Die Hilfe kann "
                                 "nicht angezeigt werden.")
                      .arg(HelpFile()));
    }
    EXPECT_THROW(DisplayHelpByContext(130), Exception);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(HtmlHelpViewerTest, EveryRequestOpensTheHelpFileBesideTheProgram)
{
    CreateHelpFile();
    EXPECT_TRUE(LoadHtmlHelpLibrary());
    DisplayTopic(QStringLiteral("start"));
    DisplayHelpByContext(0);
    ShowHelp(QStringLiteral("Farben"));
    ShowTableOfContents();
    // Only a help file goes to the desktop; anything else stands for the program's.
    DisplayHelpByContext(92, Dir.filePath(QStringLiteral("tool.desktop")));
    ASSERT_EQ(Opened().size(), 5u);
    for (const QUrl &address : Opened())
        EXPECT_EQ(address, QUrl::fromLocalFile(HelpFile()));
}

TEST_F(HtmlHelpViewerTest, NoViewerForTheHelpFileIsReported)
{
    CreateHelpFile();
    SetShellOpenHandler(RefuseOpen);
    EXPECT_THROW(ShowTableOfContents(), Exception);
}

TEST_F(HtmlHelpViewerTest, FoundOnceStaysFound)
{
    CreateHelpFile();
    EXPECT_TRUE(LoadHtmlHelpLibrary());
    QFile::remove(HelpFile());
    EXPECT_TRUE(LoadHtmlHelpLibrary());
}

TEST(HelpTopicAddressTest, AppendsHtmUnlessPresent)
{
    EXPECT_EQ(HelpTopicAddress(QStringLiteral(" x.chm "), QStringLiteral(" start ")),
              QStringLiteral("x.chm::/start.htm"));
    EXPECT_EQ(HelpTopicAddress(QStringLiteral("x.chm"), QStringLiteral("a/b.htm")),
              QStringLiteral("x.chm::/a/b.htm"));
}

TEST(HelpSelectorTest, ContentsGoToTheLastEntryOfTheViewer)
{
    EXPECT_EQ(SelectTableOfContents({"WinHelp", "HhwCtrl", "Other", "HhwCtrl", "x"}), 3);
    EXPECT_EQ(SelectTableOfContents({"WinHelp", "Other"}), 0);
    EXPECT_EQ(SelectKeyword({"a", "b"}), 0);
    EXPECT_EQ(HelpStrings(QStringLiteral("Farben")), QStringList {"HhwCtrl: Farben"});
}

} // namespace
} // namespace opv

#include "base/HtmlHelpViewer.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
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

bool RefuseOpen(const QUrl & /*address*/)
{
    return false;
}

void WriteFile(const QString &name)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The program seemingly runs from a folder of the test's own, with or without its help.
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
    void CreateHelpFile() { WriteFile(HelpFile()); }
    // The unpacked pages, and a page beside the folder that no request may reach.
    void CreateHelpFolder()
    {
        for (const char *page : {"index.htm", "start.htm", "a/b.htm", "kontext/0.htm",
                                 "kontext/130.htm", "stichwort.htm"})
            WriteFile(Page(QString::fromLatin1(page)));
        WriteFile(Dir.filePath(QStringLiteral("geheim.htm")));
        ASSERT_TRUE(QFile::link(Dir.filePath(QStringLiteral("geheim.htm")),
                                Page(QStringLiteral("link.htm"))));
    }
    QString HelpFile() const { return Dir.filePath(QStringLiteral("opv.chm")); }
    QString Page(const QString &page) const
    {
        return Dir.filePath(QStringLiteral("opv-hilfe/")) + page;
    }
    // What a browser receives: the address as text, read back.
    static QUrl Sent(const QUrl &address)
    {
        return QUrl(address.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    }

    QTemporaryDir Dir;
};

TEST_F(HtmlHelpViewerTest, MissingHelpGivesTheMessageAndOpensNothing)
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

// Viewers of the packed file take no topic: every request opens it at its start.
TEST_F(HtmlHelpViewerTest, WithOnlyTheHelpFileEveryRequestOpensIt)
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

TEST_F(HtmlHelpViewerTest, EachRequestOpensItsPageOfTheHelpFolder)
{
    CreateHelpFile();
    CreateHelpFolder();
    EXPECT_EQ(HelpFolderName(), Dir.filePath(QStringLiteral("opv-hilfe/")));
    EXPECT_TRUE(LoadHtmlHelpLibrary());
    const struct
    {
        std::function<void()> Request;
        const char *Page;
        const char *Fragment;
    } cases[] = {
        {[] { DisplayTopic(QStringLiteral("start")); }, "start.htm", ""},
        {[] { DisplayTopic(QStringLiteral(" a/b.htm ")); }, "a/b.htm", ""},
        {[] { DisplayHelpByContext(130); }, "kontext/130.htm", ""},
        {[] { DisplayHelpByContext(0); }, "kontext/0.htm", ""},
        {[] { ShowHelp(QStringLiteral("Farben")); }, "stichwort.htm", "Farben"},
        {[] { ShowTableOfContents(); }, "index.htm", ""},
        // What the folder does not hold opens the contents.
        {[] { DisplayTopic(QStringLiteral("fehlt")); }, "index.htm", ""},
        {[] { DisplayHelpByContext(-7); }, "index.htm", ""},
    };
    for (const auto &request : cases) {
        Opened().clear();
        request.Request();
        ASSERT_EQ(Opened().size(), 1u) << request.Page;
        const QUrl sent = Sent(Opened().front());
        EXPECT_EQ(sent.toLocalFile(), Page(QString::fromLatin1(request.Page)));
        EXPECT_EQ(sent.fragment(), QString::fromLatin1(request.Fragment)) << request.Page;
    }
}

TEST_F(HtmlHelpViewerTest, NoTopicReachesOutsideTheHelpFolder)
{
    CreateHelpFolder();
    for (const char *topic :
         {"../geheim", "kontext/../../geheim", "/../geheim", "a//b", "a\\..\\..\\geheim", "sta\nrt",
          "%2e%2e/geheim", "link", "./start", ""}) {
        Opened().clear();
        DisplayTopic(QString::fromLatin1(topic));
        ASSERT_EQ(Opened().size(), 1u) << topic;
        const QUrl sent = Sent(Opened().front());
        EXPECT_EQ(sent.toLocalFile(), Page(QStringLiteral("index.htm"))) << topic;
        EXPECT_FALSE(sent.hasFragment()) << topic;
    }
}

TEST_F(HtmlHelpViewerTest, AKeywordOnlyNamesTheAnchor)
{
    CreateHelpFolder();
    for (const QString &keyword :
         {QStringLiteral("../geheim"), QStringLiteral("a#b?c=d&e"),
          QStringLiteral("Farben und Linien"), QStringLiteral("Füllung 100%"),
          QStringLiteral("%2e%2e/x"), QStringLiteral("x\ny")}) {
        Opened().clear();
        ShowHelp(keyword);
        ASSERT_EQ(Opened().size(), 1u);
        const QString encoded = Opened().front().toString(QUrl::FullyEncoded);
        EXPECT_EQ(encoded.count(QLatin1Char('#')), 1) << encoded.toStdString();
        EXPECT_FALSE(encoded.contains(QLatin1Char(' ')) || encoded.contains(QLatin1Char('\n')))
            << encoded.toStdString();
        const QUrl sent = Sent(Opened().front());
        EXPECT_EQ(sent.toLocalFile(), Page(QStringLiteral("stichwort.htm")))
            << keyword.toStdString();
        EXPECT_EQ(sent.fragment(QUrl::FullyDecoded), keyword);
    }
}

TEST_F(HtmlHelpViewerTest, AnotherHelpFileOpensItsOwnFolder)
{
    CreateHelpFolder();
    const QString other = Dir.filePath(QStringLiteral("extra.CHM"));
    WriteFile(Dir.filePath(QStringLiteral("extra-hilfe/index.htm")));
    WriteFile(Dir.filePath(QStringLiteral("extra-hilfe/kontext/5.htm")));
    DisplayHelpByContext(5, other);
    DisplayHelpByContext(130, Dir.filePath(QStringLiteral("tool.desktop")));
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[0].toLocalFile(), Dir.filePath(QStringLiteral("extra-hilfe/kontext/5.htm")));
    EXPECT_EQ(Opened()[1].toLocalFile(), Page(QStringLiteral("kontext/130.htm")));
}

TEST_F(HtmlHelpViewerTest, NoViewerIsReported)
{
    CreateHelpFile();
    SetShellOpenHandler(RefuseOpen);
    EXPECT_THROW(ShowTableOfContents(), Exception);
    CreateHelpFolder();
    EXPECT_THROW(ShowHelp(QStringLiteral("Farben")), Exception);
}

TEST_F(HtmlHelpViewerTest, FoundOnceStaysFound)
{
    CreateHelpFile();
    EXPECT_TRUE(LoadHtmlHelpLibrary());
    QFile::remove(HelpFile());
    EXPECT_TRUE(LoadHtmlHelpLibrary());
    UnloadHtmlHelpLibrary();
    EXPECT_FALSE(LoadHtmlHelpLibrary());
    // The pages alone are help enough.
    CreateHelpFolder();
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

#include "base/HtmlHelpViewer.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QUrl>

namespace opv {

namespace {

bool &HelpFound()
{
    static bool found = false;
    return found;
}

const QLatin1String ContentsPage("index.htm");
const QLatin1String KeywordPage("stichwort.htm");
const QLatin1String HelpFileSuffix(".chm");

// Only a help file is handed to the desktop: a name ending in anything else could make it start
// a program.
QString HelpFileFor(const QString &fileName)
{
    if (!fileName.isEmpty() && fileName.endsWith(HelpFileSuffix, Qt::CaseInsensitive))
        return fileName;
    return HelpFileName();
}

QString WithHtm(const QString &text)
{
    return text.endsWith(QLatin1String(".htm")) ? text : text + QLatin1String(".htm");
}

// A relative path of plain names: nothing in it can climb out of the folder or be read by the
// desktop as anything but a file name.
bool UsablePagePath(const QString &page)
{
    if (page.isEmpty())
        return false;
    for (const QChar c : page) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\'))
            return false;
    }
    const QStringList parts = page.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

// Links inside the folder are followed only as far as they stay inside it.
bool FileInsideFolder(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return info.isFile() && !canonicalFolder.isEmpty()
        && info.canonicalFilePath().startsWith(canonicalFolder + QLatin1Char('/'));
}

void OpenHelp(const QString &fileName, const QString &page, const QString &fragment = {})
{
    const QString helpFile = HelpFileFor(fileName);
    const QString folder = HelpFolderName(helpFile);
    if (QFileInfo(folder + ContentsPage).isFile()) {
        const QUrl address = HelpPageAddress(folder, page, fragment);
        if (!ShellOpen(address))
            throw Exception(QStringLiteral("Die Hilfeseite \"%1\" kann nicht angezeigt werden. Es "
                                           "ist kein Programm zum Anzeigen von HTML-Seiten "
                                           "eingerichtet.")
                                .arg(address.toLocalFile()));
        return;
    }
    if (!QFileInfo(helpFile).isFile())
        throw Exception(HelpMissingMessage(helpFile));
    if (!ShellOpen(QUrl::fromLocalFile(helpFile)))
        throw Exception(QStringLiteral("Die Hilfedatei \"%1\" kann nicht angezeigt werden. Es ist "
                                       "kein Programm zum Anzeigen von HTML-Hilfedateien (*.chm) "
                                       "eingerichtet.")
                            .arg(helpFile));
}

} // namespace

bool LoadHtmlHelpLibrary()
{
    if (!HelpFound())
        HelpFound() = QFileInfo(HelpFolderName() + ContentsPage).isFile()
            || QFileInfo(HelpFileName()).isFile();
    return HelpFound();
}

void UnloadHtmlHelpLibrary()
{
    HelpFound() = false;
}

QString HelpMissingMessage(const QString &helpFile)
{
    return QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden. Die Hilfe kann nicht "
                          "angezeigt werden.")
        .arg(helpFile);
}

QString HelpTopicAddress(const QString &helpFile, const QString &topic)
{
    return WithHtm(helpFile.trimmed() + QStringLiteral("::/") + topic.trimmed());
}

QString HelpFolderName(const QString &helpFile)
{
    QString name = helpFile.isEmpty() ? HelpFileName() : helpFile;
    if (name.endsWith(HelpFileSuffix, Qt::CaseInsensitive))
        name.chop(HelpFileSuffix.size());
    return name + QLatin1String("-hilfe/");
}

QUrl HelpPageAddress(const QString &helpFolder, const QString &page, const QString &fragment)
{
    QString folder = helpFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!UsablePagePath(page) || !FileInsideFolder(folder + page, folder))
        return QUrl::fromLocalFile(folder + ContentsPage);
    QUrl address = QUrl::fromLocalFile(folder + page);
    if (!fragment.isEmpty())
        address.setFragment(fragment, QUrl::DecodedMode);
    return address;
}

void DisplayTopic(const QString &topic)
{
    OpenHelp({}, WithHtm(topic.trimmed()));
}

void DisplayHelpByContext(int32_t context, const QString &fileName)
{
    OpenHelp(fileName, QStringLiteral("kontext/%1.htm").arg(context));
}

void ShowHelp(const QString &keyword)
{
    OpenHelp({}, KeywordPage, keyword);
}

void ShowTableOfContents()
{
    OpenHelp({}, ContentsPage);
}

QStringList HelpStrings(const QString &keyword)
{
    return {QString::fromLatin1(HelpViewerName) + QStringLiteral(": ") + keyword};
}

int32_t SelectKeyword(const QStringList & /*viewers*/)
{
    return 0;
}

int32_t SelectTableOfContents(const QStringList &viewers)
{
    const qsizetype index = viewers.lastIndexOf(QString::fromLatin1(HelpViewerName));
    return index < 0 ? 0 : static_cast<int32_t>(index);
}

} // namespace opv

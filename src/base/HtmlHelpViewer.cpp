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

// Only a help file is handed to the desktop: a name ending in anything else could make it start
// a program.
QString HelpFileFor(const QString &fileName)
{
    if (!fileName.isEmpty() && fileName.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        return fileName;
    return HelpFileName();
}

void OpenHelpFile(const QString &fileName)
{
    const QString helpFile = HelpFileFor(fileName);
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
        HelpFound() = QFileInfo(HelpFileName()).isFile();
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
    QString address = helpFile.trimmed() + QStringLiteral("::/") + topic.trimmed();
    if (!address.endsWith(QLatin1String(".htm")))
        address += QLatin1String(".htm");
    return address;
}

void DisplayTopic(const QString &topic)
{
    OpenHelpFile({});
}

void DisplayHelpByContext(int32_t context, const QString &fileName)
{
    OpenHelpFile(fileName);
}

void ShowHelp(const QString &keyword)
{
    OpenHelpFile({});
}

void ShowTableOfContents()
{
    OpenHelpFile({});
}

QStringList HelpStrings(const QString &keyword)
{
    return {QString::fromLatin1(HelpViewerName) + QStringLiteral(": ") + keyword};
}

int32_t SelectKeyword(const QStringList &viewers)
{
    return 0;
}

int32_t SelectTableOfContents(const QStringList &viewers)
{
    const qsizetype index = viewers.lastIndexOf(QString::fromLatin1(HelpViewerName));
    return index < 0 ? 0 : static_cast<int32_t>(index);
}

} // namespace opv

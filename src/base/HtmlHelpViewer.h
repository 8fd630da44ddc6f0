#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

namespace opv {

// The program's help is the HTML help file beside the program (HelpFileName), shown by whatever
// viewer the desktop opens such files with. The viewer cannot be told a topic, a context or a
// keyword from outside, so every request opens the file at its start page. A request that cannot
// be served raises an Exception with the message for the user.

// The name under which the help viewer answers the program's help requests.
inline const char *const HelpViewerName = "HhwCtrl";

// Whether help can be shown: true once the help file has been found, and from then on at once.
// No library is loaded for it.
bool LoadHtmlHelpLibrary();
// Forgets that the help file was found.
void UnloadHtmlHelpLibrary();

// "Die Hilfedatei ... wurde nicht gefunden." with the file's name.
QString HelpMissingMessage(const QString &helpFile);
// The help file and the topic, each trimmed, joined by "::/"; ".htm" is appended unless the whole
// already ends in it.
QString HelpTopicAddress(const QString &helpFile, const QString &topic);

void DisplayTopic(const QString &topic);
// A help file other than one of the program's ".chm" files is not opened: the help file beside
// the program is. An empty name stands for it, too.
void DisplayHelpByContext(int32_t context, const QString &fileName = {});
void ShowHelp(const QString &keyword);
void ShowTableOfContents();

// The viewer's answers to the help system: its one help string for a keyword, and the choice
// among several viewers (the first for a keyword; for the contents the last entry that is the
// viewer's, 0 when none is).
QStringList HelpStrings(const QString &keyword);
int32_t SelectKeyword(const QStringList &viewers);
int32_t SelectTableOfContents(const QStringList &viewers);

} // namespace opv

#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>

namespace opv {

// The program's help is the HTML help beside the program (HelpFileName). On this platform it comes
// as the help file's pages unpacked into a folder (HelpFolderName), which any browser shows at a
// page and an anchor; topics, contexts and keywords open their own page there. When only the packed
// ".chm" file is there, its viewers take no topic, so every request opens it at its start. A
// request that cannot be served raises an Exception with the message for the user.
//
// Inside the help folder:
//   index.htm          the table of contents, and the page shown for anything not found
//   <topic>.htm        a topic ("start" is start.htm; sub-folders separated by "/")
//   kontext/<n>.htm    the help context n of a dialog or control
//   stichwort.htm      the keyword index, opened at the anchor named by the keyword

// The name under which the help viewer answers the program's help requests.
inline const char *const HelpViewerName = "HhwCtrl";

// Whether help can be shown: true once the help folder's contents page or the help file has been
// found, and from then on at once. No library is loaded for it.
bool LoadHtmlHelpLibrary();
// Forgets that the help was found.
void UnloadHtmlHelpLibrary();

// "Die Hilfedatei ... wurde nicht gefunden." with the file's name.
QString HelpMissingMessage(const QString &helpFile);
// The help file and the topic, each trimmed, joined by "::/"; ".htm" is appended unless the whole
// already ends in it.
QString HelpTopicAddress(const QString &helpFile, const QString &topic);
// The folder of the unpacked pages of a ".chm" help file: its name without ".chm" and with
// "-hilfe/" (the program's own help when helpFile is empty).
QString HelpFolderName(const QString &helpFile = {});
// The address of a page of the help folder, with the fragment (taken as it is, encoded where
// needed). A page path that is unusable (empty, "." or ".." parts, a back slash, control
// characters) or names no file inside the folder gives the contents page without fragment, so
// nothing a request carries can open anything outside the folder.
QUrl HelpPageAddress(const QString &helpFolder, const QString &page, const QString &fragment = {});

void DisplayTopic(const QString &topic);
// A help file other than one of the program's ".chm" files is not opened: the help beside the
// program is. An empty name stands for it, too.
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

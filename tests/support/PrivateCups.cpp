/*
 * Runs a scheduler as a child process in a temporary folder and drives it through the command line
 * tools, all of them started by RunTool. Start writes the configuration, launches the daemon and
 * polls it until it answers; it has to succeed before queues are added, because it sets Socket and
 * makes the folder for the PPDs. AddQueue ties a queue to a file in the same folder, and
 * WaitForOutput polls until that file is ready. Failures come back as false with a German text in
 * error, often with the tool's output or the end of the daemon's log.
 */
#include "support/PrivateCups.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <utility>
#include <vector>

namespace opv::test {

namespace {

// The generic PDF driver offers its papers upright only. A PDF printer that writes landscape
// sheets also offers A4 turned, under the name PPDs give it; the queue gets the driver's PPD with
// that paper added.
bool WriteLandscapePpd(const QString &target, QString &error)
{
    QFile source(QString::fromLatin1(GenericPdfPpd));
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 nicht lesbar").arg(GenericPdfPpd);
        return false;
    }
    // The turned paper swaps A4's 595 x 842 points to 842 x 595. Its printable area keeps 18
    // points free on the left and right (842 - 824) and 36 at the top and bottom (595 - 559).
    const QByteArray text = source.readAll();
    // Each line of A4 gets its turned twin right after it.
    const std::vector<std::pair<QByteArray, QByteArray>> twins
        = {{"*PageSize A4/A4:", "*PageSize A4Rotated/A4 Rotated: \"@PJL SET PAPER=A4<0A>\""},
           {"*PageRegion A4/A4:", "*PageRegion A4Rotated/A4 Rotated: \"@PJL SET PAPER=A4<0A>\""},
           {"*ImageableArea A4/A4:", "*ImageableArea A4Rotated/A4 Rotated: \"18 36 824 559\""},
           {"*PaperDimension A4/A4:", "*PaperDimension A4Rotated/A4 Rotated: \"842 595\""}};
    QByteArray result;
    int found = 0;
    // Splitting drops the line ends, so each is put back. A text that ends in a line break gives
    // one empty last piece and so gains an empty line.
    for (const QByteArray &line : text.split('\n')) {
        result += line + '\n';
        for (const auto &[start, twin] : twins)
            if (line.startsWith(start)) {
                result += twin + '\n';
                ++found;
            }
    }
    QFile ppd(target);
    // Each of the four keys must occur exactly once. The count is tested before the file is
    // opened, so a PPD without all the twins is never written.
    if (found != static_cast<int>(twins.size()) || !ppd.open(QIODevice::WriteOnly)
        || ppd.write(result) != result.size()) {
        error = QStringLiteral("PPD mit A4 quer nicht erstellt (%1 von %2 Zeilen)")
                    .arg(found)
                    .arg(twins.size());
        return false;
    }
    return true;
}

} // namespace

// Runs a tool to its end; false with a readable reason when it cannot start, hangs or fails.
bool RunTool(const QString &program, const QStringList &arguments, QString &output, int timeoutMs)
{
    QProcess process;
    // Error output is merged in, so after a failed exit code the caller finds the tool's own
    // complaint in output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The tools' messages are read, so they must not come translated.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        output = QStringLiteral("%1 startet nicht").arg(program);
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        // The second wait collects the killed process before the QProcess object goes. Whatever
        // the tool had printed is given up for the message about the hang.
        process.kill();
        process.waitForFinished(2000);
        output = QStringLiteral("%1 %2 hängt").arg(program, arguments.join(QLatin1Char(' ')));
        return false;
    }
    output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// With a list of folders given, findExecutable searches these instead of PATH. So the
// administration tools in the sbin folders are found even if the user's PATH leaves those out.
QString FindTool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

bool PrivateCups::Start(QString &error)
{
    // The first tool not found ends the start with its name in error, before any configuration is
    // written.
    for (const char *tool : {"cupsd", "lpadmin", "lpstat", "pdfinfo", "pdftotext", "pdftoppm"})
        if (FindTool(tool).isEmpty()) {
            error = QStringLiteral("%1 fehlt (scripts/install-deps.sh)").arg(tool);
            return false;
        }
    if (!QFile::exists(QString::fromLatin1(GenericPdfPpd))) {
        error = QStringLiteral("%1 fehlt").arg(GenericPdfPpd);
        return false;
    }
    if (!FFolder.isValid()) {
        error = QStringLiteral("kein temporärer Ordner");
        return false;
    }
    // QTemporaryDir creates its folder for the owner alone, so the rights are widened to 755 here.
    const QString root = FFolder.path();
    // The scheduler's filters run as an unprivileged user and must reach the spool.
    QFile::setPermissions(root,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The names must match the paths in cups-files.conf below; ppd is the exception, it takes the
    // files AddQueue writes.
    for (const char *sub : {"spool", "cache", "state", "log", "ppd"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The spool gets 777, since TempDir below points to it as well and the filters have to create
    // files there.
    QFile::setPermissions(root + QStringLiteral("/spool"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                              | QFile::WriteOther | QFile::ExeOther);
    // The tools get this path after -h in place of a host name. A Unix socket path has room for
    // about 100 characters, so the folder's template is kept short: the whole path is 30 long.
    Socket = root + QStringLiteral("/cups.sock");

    QFile conf(root + QStringLiteral("/cupsd.conf"));
    conf.open(QIODevice::WriteOnly);
    // The socket is the one Listen entry, so no network port is opened. The locations and the
    // policy ask for no login, which lets lpadmin work without a password prompt.
    conf.write(QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                              "DefaultAuthType None\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                              "  </Limit>\n</Policy>\n")
                   .arg(Socket)
                   .toUtf8());
    // Closing flushes the text to disk; the daemon is another process and would otherwise read an
    // incomplete file.
    conf.close();
    QFile files(root + QStringLiteral("/cups-files.conf"));
    files.open(QIODevice::WriteOnly);
    files.write(QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\n"
                               "TempDir %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                               "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                               "PageLog %1/log/page_log\n")
                    .arg(root)
                    .toUtf8());
    files.close();

    // A daemon that stops while starting up is started again, up to three times.
    QString output;
    bool running = false;
    // The text of a failed attempt stays in error even if a later one succeeds, so only the return
    // value tells the result.
    for (int attempt = 0; attempt < 3 && !running; ++attempt) {
        FDaemon.setProcessChannelMode(QProcess::MergedChannels);
        // With -f the scheduler stays in the foreground. Otherwise it would detach, and FDaemon's
        // state would say nothing about it.
        FDaemon.start(FindTool("cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(),
                       QStringLiteral("-s"), files.fileName()});
        if (!FDaemon.waitForStarted(5000)) {
            error = QStringLiteral("cupsd startet nicht");
            continue;
        }
        QElapsedTimer timer;
        timer.start();
        // The loop ends by itself once lpstat reports "is running"; the answer "is not running"
        // does not contain that text. A started process may not listen yet, hence the polling.
        while (
            !(running = RunTool(FindTool("lpstat"),
                                {QStringLiteral("-h"), Socket, QStringLiteral("-r")}, output, 5000)
                  && output.contains(QStringLiteral("is running")))) {
            // A daemon that has exited ends the attempt at once, one that stays silent after 20
            // seconds.
            if (FDaemon.state() == QProcess::NotRunning || timer.elapsed() > 20000) {
                error = QStringLiteral("cupsd antwortet nicht: %1 %2")
                            .arg(QString::fromUtf8(FDaemon.readAll()), ErrorLog());
                // The old process must be gone before the next round, because QProcess refuses to
                // start while one is running.
                FDaemon.kill();
                FDaemon.waitForFinished(2000);
                break;
            }
            QThread::msleep(200);
        }
    }
    if (!running)
        return false;
    return true;
}

// Start must have succeeded. The queue's name also becomes a file name, so it must not contain a
// slash.
bool PrivateCups::AddQueue(const QString &queue, bool makeDefault, QString &error)
{
    const QString ppd = FFolder.path() + QStringLiteral("/ppd/") + queue + QStringLiteral(".ppd");
    if (!WriteLandscapePpd(ppd, error))
        return false;
    QString output;
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before it
    // would ask for encryption. The default is set by a second call, so the queue already exists
    // if that one fails.
    if (!RunTool(FindTool("lpadmin"),
                 {QStringLiteral("-h"), Socket, QStringLiteral("-p"), queue, QStringLiteral("-E"),
                  QStringLiteral("-v"), QStringLiteral("file://") + OutputPdf(queue),
                  QStringLiteral("-P"), ppd},
                 output)
        || (makeDefault
            && !RunTool(FindTool("lpadmin"),
                        {QStringLiteral("-h"), Socket, QStringLiteral("-d"), queue}, output))) {
        error = QStringLiteral("lpadmin: %1").arg(output);
        return false;
    }
    return true;
}

// Only the scheduler's entry goes; the PPD and any printed PDF stay in the temporary folder.
bool PrivateCups::RemoveQueue(const QString &queue, QString &error)
{
    QString output;
    if (!RunTool(FindTool("lpadmin"), {QStringLiteral("-h"), Socket, QStringLiteral("-x"), queue},
                 output)) {
        error = QStringLiteral("lpadmin: %1").arg(output);
        return false;
    }
    return true;
}

QString PrivateCups::OutputPdf(const QString &queue) const
{
    return FFolder.path() + QLatin1Char('/') + queue + QStringLiteral(".pdf");
}

bool PrivateCups::WaitForOutput(const QString &queue, QString &error)
{
    QElapsedTimer timer;
    timer.start();
    QString output;
    // An empty job list alone proves little, as it is also empty before the first job arrives. So
    // the file must have content too, and pdfinfo must be able to read it.
    while (timer.elapsed() < 30000) {
        if (RunTool(FindTool("lpstat"), {QStringLiteral("-h"), Socket, QStringLiteral("-o"), queue},
                    output, 5000)
            && output.trimmed().isEmpty() && QFile(OutputPdf(queue)).size() > 0
            && RunTool(FindTool("pdfinfo"), {OutputPdf(queue)}, output, 5000))
            return true;
        QThread::msleep(250);
    }
    // Both texts go into one arg call, so a percent sign in the first is not taken for a marker.
    error = QStringLiteral("kein fertiger Druck nach 30 s: %1 %2").arg(output, ErrorLog());
    return false;
}

// Gives the last 2000 bytes, enough for an error message, or nothing while the log does not exist.
QString PrivateCups::ErrorLog() const
{
    QFile log(FFolder.path() + QStringLiteral("/log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000)) : QString();
}

// May be called repeatedly and after a failed Start. The destructor runs it before FFolder is
// destroyed, so the daemon has ended when its folder is removed.
void PrivateCups::Stop()
{
    if (FDaemon.state() == QProcess::NotRunning)
        return;
    FDaemon.terminate();
    if (!FDaemon.waitForFinished(5000)) {
        FDaemon.kill();
        FDaemon.waitForFinished(2000);
    }
}

} // namespace opv::test

#pragma once
// A CUPS daemon of the tests' own and the tools around it: printing tests reach real queues
// without touching the machine's print system.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace opv::test {

// The generic PDF driver's PPD that every private queue is made from.
inline const char *const GenericPdfPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// Runs a tool to its end; false with a readable reason when it cannot start, hangs or fails.
bool RunTool(const QString &program,
             const QStringList &arguments,
             QString &output,
             int timeoutMs = 15000);

// A tool of the system by name; empty when it is not installed.
QString FindTool(const char *name);

// A CUPS daemon in a temporary folder, reachable only through its local socket, whose queues
// write PDF files (A4 also turned, as PDF printers offer it).
class PrivateCups
{
public:
    PrivateCups() = default;
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;
    ~PrivateCups() { Stop(); }

    bool Start(QString &error);
    bool AddQueue(const QString &queue, bool makeDefault, QString &error);
    bool RemoveQueue(const QString &queue, QString &error);
    // The file a queue's jobs end up in.
    QString OutputPdf(const QString &queue) const;
    // True once the queue is idle and its PDF is complete.
    bool WaitForOutput(const QString &queue, QString &error);
    QString ErrorLog() const;
    void Stop();

    QString Socket;

private:
    QTemporaryDir FFolder {QStringLiteral("/tmp/opv-cups-XXXXXX")};
    QProcess FDaemon;
};

} // namespace opv::test

#pragma once
// A private configuration of the scanner library with only its test device, and the steps that
// drive the scan dialog the way a user does.
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QDialog;

namespace opv::test {

// The scanner library reads the folder of its configuration once per process: every test of this
// program shares one folder, whose files each test writes anew.
class TScanDevice
{
public:
    TScanDevice();

    // Writes the configuration: the test device alone, with these options of its own (each a
    // key and the value as the configuration file spells it).
    void Configure(const QList<std::pair<QString, QString>> &options);
    // What the scanner library's command-line program reads from test:0 with this mode and
    // resolution; a null picture when that program is not installed.
    QImage ScanWithCommandLine(const QString &mode, int dpi) const;
    // Runs action once on the scan dialog (or the dialog of that name) as soon as it shows.
    void WhenDialogOpens(std::function<void(QDialog &)> action,
                         const QString &name = QStringLiteral("DlgScanner"));
};

void Click(QDialog &dialog, const char *buttonName);
void ChooseScanSettings(QDialog &dialog, const QString &mode, int dpi);
// Lets the dialog work until its progress bar has moved; false when the scan ended first.
bool WaitForProgress(QDialog &dialog);

} // namespace opv::test

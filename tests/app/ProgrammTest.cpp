// The program as a whole process: how it ends when asked to from outside.
#include "support/VollerOrdner.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>
#include <sys/types.h>

namespace opv {
namespace {

// The program in a home of its own, with no print server to reach: a first start there shows
// the warning about the missing printer and waits for its answer.
class ProgrammEnde : public ::testing::Test
{
protected:
    void Starte()
    {
        ASSERT_TRUE(FHeim.isValid());
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        const QString heim = FHeim.path();
        for (const char *name : {"config", "data", "cache", "runtime"})
            ASSERT_TRUE(QDir(heim).mkpath(QString::fromLatin1(name)));
        QFile::setPermissions(heim + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        umgebung.insert(QStringLiteral("HOME"), heim);
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/config"));
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"), heim + QStringLiteral("/data"));
        umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), heim + QStringLiteral("/cache"));
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), heim + QStringLiteral("/runtime"));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("CUPS_SERVER"), heim + QStringLiteral("/keiner.sock"));
        FProgramm.setProcessEnvironment(umgebung);
        FProgramm.start(QStringLiteral(OPV_PROGRAMM), {});
        ASSERT_TRUE(FProgramm.waitForStarted(10000));
    }

    // The processor time the program has used, in clock ticks.
    qint64 Rechenzeit() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(FProgramm.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // The fields after the name in parentheses; user and system time are the 12th and 13th.
        const QByteArray zeile = stat.readAll();
        const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
        return felder.size() > 12 ? felder[11].toLongLong() + felder[12].toLongLong() : -1;
    }

    // Once started, a first start waits for the answer to its first question, using next to no
    // processor time (a tick or two a second).
    bool WarteAufFrage()
    {
        QElapsedTimer uhr;
        uhr.start();
        qint64 vorher = -1;
        int ruhig = 0;
        while (uhr.elapsed() < 60000 && FProgramm.state() == QProcess::Running) {
            FProgramm.waitForFinished(500);
            const qint64 jetzt = Rechenzeit();
            ruhig = vorher >= 0 && jetzt >= 0 && jetzt - vorher <= 2 ? ruhig + 1 : 0;
            vorher = jetzt;
            if (ruhig >= 3)
                return true;
        }
        return false;
    }

    // Asks the program to end, as a session's end does, and waits for it.
    bool Beende()
    {
        if (::kill(pid_t(FProgramm.processId()), SIGTERM) != 0)
            return false;
        const bool beendet = FProgramm.waitForFinished(15000);
        if (!beendet) {
            FProgramm.kill();
            FProgramm.waitForFinished(5000);
        }
        return beendet;
    }

    // Where the program keeps its options file.
    QString OptionenOrdner() const { return FHeim.path() + QStringLiteral("/data/Orvak"); }

    QStringList Dateien(const QString &Muster) const
    {
        QStringList gefunden;
        QDirIterator it(FHeim.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            if (QDir::match(Muster, it.fileName()))
                gefunden.append(datei);
        }
        return gefunden;
    }

    QTemporaryDir FHeim;
    QProcess FProgramm;
};

TEST_F(ProgrammEnde, ARequestToEndWhileAStartMessageWaitsEndsTheProgramAsClosingDoes)
{
    Starte();
    ASSERT_TRUE(WarteAufFrage()) << FProgramm.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(FProgramm.processId()), SIGTERM), 0);
    const bool beendet = FProgramm.waitForFinished(15000);
    if (!beendet) {
        FProgramm.kill();
        FProgramm.waitForFinished(5000);
    }
    ASSERT_TRUE(beendet) << "Das Programm endet nicht";
    EXPECT_EQ(FProgramm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProgramm.exitCode(), 0);
    // As after closing: no layout was made or half saved.
    EXPECT_TRUE(Dateien(QStringLiteral("*.~pvl")).isEmpty());
}

// The options file cannot be written at the end: a folder with content took its name, which
// stops root as well. The program says so in German and ends as it always does.
TEST_F(ProgrammEnde, OptionsThatCannotBeWrittenAtTheEndAreToldAndTheProgramEndsNormally)
{
    Starte();
    ASSERT_TRUE(WarteAufFrage()) << FProgramm.readAllStandardError().toStdString();
    const QString optionen = OptionenOrdner() + QStringLiteral("/OPV.opt");
    ASSERT_TRUE(QDir().mkpath(optionen + QStringLiteral("/drin")));
    ASSERT_TRUE(Beende()) << "Das Programm endet nicht";
    const QString fehler = QString::fromLocal8Bit(FProgramm.readAllStandardError());
    EXPECT_EQ(FProgramm.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
    EXPECT_EQ(FProgramm.exitCode(), 0);
    EXPECT_TRUE(fehler.contains(
        QStringLiteral("Die Einstellungen des Programms konnten nicht gespeichert werden:\n"
                       "Die Datei „%1“ kann nicht geschrieben werden.\nGrund: ")
            .arg(optionen)))
        << fehler.toStdString();
    EXPECT_TRUE(QFileInfo(optionen).isDir());
}

// The folder of the options file on a full disk: the settings of the last run stay whole, the
// program says why and ends as it always does.
TEST_F(ProgrammEnde, OptionsOnAFullDiskKeepTheLastOnesAndTheProgramEndsNormally)
{
    test::TVollerOrdner ordner(test::TVollArt::Tmpfs, 64, OptionenOrdner());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    Starte();
    ASSERT_TRUE(WarteAufFrage()) << FProgramm.readAllStandardError().toStdString();
    bool beendet = false;
    ordner.SchreibeVoll(QStringLiteral("OPV.opt"), "[Status]\r\nBundesland=3\r\n\r\n",
                        [this, &beendet] {
                            beendet = Beende();
                            return true;
                        });
    ASSERT_TRUE(beendet) << "Das Programm endet nicht";
    const QString fehler = QString::fromLocal8Bit(FProgramm.readAllStandardError());
    EXPECT_EQ(FProgramm.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
    EXPECT_EQ(FProgramm.exitCode(), 0);
    EXPECT_TRUE(fehler.contains(
        QStringLiteral("Die Einstellungen des Programms konnten nicht gespeichert werden:\n"
                       "Die Datei „%1“ kann nicht geschrieben werden.\n"
                       "Grund: Auf dem Datenträger ist kein Platz mehr frei.")
            .arg(ordner.Pfad(QStringLiteral("OPV.opt")))))
        << fehler.toStdString();
}

} // namespace
} // namespace opv

/*
 * Makes writes fail as on a full disk and undoes that again, either with a small mounted tmpfs or
 * with the process's file size limit. The constructor prepares the folder or leaves a reason in
 * FFehlt, which turns Fuellen and LasseFrei into no-ops. FVoll marks the time between Fuellen and
 * Leeren, and the destructor calls Leeren itself. SchreibeVoll runs the full cycle around one
 * writer and checks what is left in the folder.
 */
#include "support/VollerOrdner.h"

#include "base/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace opv::test {

namespace {

const char *const Fueller = ".fueller";

} // namespace

std::ostream &operator<<(std::ostream &out, TVollArt art)
{
    return out << (art == TVollArt::Tmpfs ? "Tmpfs" : "Dateigrenze");
}

TVollerOrdner::TVollerOrdner(TVollArt art, int kilobytes, const QString &ort)
    : FArt(art)
{
    if (ort.isEmpty() && !FTemp.isValid()) {
        FFehlt = QStringLiteral("Kein temporärer Ordner: ") + FTemp.errorString();
        return;
    }
    const QString ordner = ort.isEmpty() ? FTemp.path() : QDir::cleanPath(ort);
    // Noted only when the folder was missing and could be made, so that the destructor does not
    // remove a folder that was there before.
    FOrdnerGemacht = !QDir(ordner).exists() && QDir().mkpath(ordner);
    // The closing slash is relied on elsewhere: Pfad appends names directly, Dateien cuts this
    // prefix off, and the destructor drops the one character for the unmount.
    FOrdner = ordner + QLatin1Char('/');
    if (art != TVollArt::Tmpfs)
        return;
    const QByteArray ziel = QFile::encodeName(ordner);
    const QByteArray optionen = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", ziel.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                optionen.constData())
        != 0) {
        FFehlt = QStringLiteral("Ein kleines tmpfs kann hier nicht eingehängt werden (%1); der "
                                "volle Datenträger wird nur über die Dateigrößengrenze geprüft.")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    FGemountet = true;
}

TVollerOrdner::~TVollerOrdner()
{
    // The order matters: the limit is lifted or the filler removed first, then the mount goes, and
    // only then can the folder beneath it be removed. The detaching unmount also works while a
    // file in it is still open.
    Leeren();
    if (FGemountet)
        ::umount2(QFile::encodeName(FOrdner.chopped(1)).constData(), MNT_DETACH);
    if (FOrdnerGemacht)
        QDir().rmdir(FOrdner);
}

QString TVollerOrdner::Ordner() const
{
    return FOrdner;
}

QString TVollerOrdner::Pfad(const QString &name) const
{
    return FOrdner + name;
}

void TVollerOrdner::Fuellen()
{
    // A second call must not get through: it would save the lowered limit in FGrenze, and Leeren
    // would then restore 0.
    if (FVoll || !FFehlt.isEmpty())
        return;
    FVoll = true;
    if (FArt == TVollArt::Tmpfs) {
        const QByteArray name = QFile::encodeName(Pfad(QString::fromLatin1(Fueller)));
        const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (handle < 0)
            return;
        const std::vector<char> block(512, 'x');
        // Page by page, then byte by byte, until not one byte more fits.
        for (size_t groesse : {block.size(), size_t(1)})
            while (::write(handle, block.data(), groesse) > 0) { }
        ::close(handle);
        return;
    }
    ::getrlimit(RLIMIT_FSIZE, &FGrenze);
    // By default this signal ends the process; ignored, it lets the write return an error instead.
    FSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit keine = FGrenze;
    // Only the soft limit drops. The hard limit stays, so a process without special rights can
    // raise the soft one again.
    keine.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &keine);
}

void TVollerOrdner::LasseFrei(qint64 bytes)
{
    if (FArt != TVollArt::Tmpfs || !FFehlt.isEmpty())
        return;
    Fuellen();
    const qint64 seite = ::sysconf(_SC_PAGESIZE);
    QFile fueller(Pfad(QString::fromLatin1(Fueller)));
    // With pages of 4096 bytes, 5000 becomes (5000 + 4095) / 4096 * 4096 = 8192. The filler
    // shrinks by that much, at most to nothing; a further call without Leeren frees more on top.
    const qint64 frei = (bytes + seite - 1) / seite * seite;
    fueller.resize(std::max<qint64>(0, fueller.size() - frei));
}

void TVollerOrdner::Leeren()
{
    if (!FVoll)
        return;
    FVoll = false;
    if (FArt == TVollArt::Tmpfs) {
        QFile::remove(Pfad(QString::fromLatin1(Fueller)));
        return;
    }
    ::setrlimit(RLIMIT_FSIZE, &FGrenze);
    std::signal(SIGXFSZ, FSignal);
}

QStringList TVollerOrdner::Dateien() const
{
    QStringList dateien;
    QDirIterator it(FOrdner, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next().mid(FOrdner.size());
        if (datei != QLatin1String(Fueller))
            dateien.append(datei);
    }
    // The iterator promises no order, and SchreibeVoll compares two listings as text.
    dateien.sort();
    return dateien;
}

TSchreibVersuch TVollerOrdner::SchreibeVoll(const QString &datei,
                                            const QByteArray &alt,
                                            const std::function<bool()> &schreiber)
{
    // The old file and the listing have to come before Fuellen, as nothing could be written
    // afterwards.
    WriteFile(Pfad(datei), alt);
    const QString vorher = Dateien().join(QStringLiteral(", "));
    Fuellen();
    TSchreibVersuch versuch;
    try {
        versuch.Gemeldet = !schreiber();
    } catch (const Exception &fehler) {
        versuch.Gemeldet = true;
        versuch.Meldung = fehler.Message();
    }
    // Lifted before the checks, so that they run, and report, with writing possible again.
    Leeren();
    EXPECT_EQ(ReadFile(Pfad(datei)), alt)
        << "Die alte Datei ist nicht mehr ganz: " << datei.toStdString();
    EXPECT_EQ(Dateien().join(QStringLiteral(", ")).toStdString(), vorher.toStdString())
        << "Im Ordner blieb etwas zurück";
    return versuch;
}

} // namespace opv::test

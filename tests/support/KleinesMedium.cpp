/*
 * Mounts a tmpfs on construction and undoes it on destruction, with two flags recording which
 * steps succeeded.
 */
#include "support/KleinesMedium.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace opv::test {

TKleinesMedium::TKleinesMedium(const QString &Ordner, int Kilobytes)
    : FOrdner(QDir::cleanPath(Ordner))
{
    // Stays false for a folder that already existed, so the destructor leaves that one in place.
    FOrdnerGemacht = !QDir(FOrdner).exists() && QDir().mkpath(FOrdner);
    const QByteArray optionen = QStringLiteral("size=%1k").arg(Kilobytes).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(FOrdner).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                optionen.constData())
        == 0)
        FDa = true;
    else
        FGrund = QStringLiteral("no tmpfs may be mounted here: ")
            + QString::fromLocal8Bit(std::strerror(errno));
}

TKleinesMedium::~TKleinesMedium()
{
    // Unmounting comes before rmdir, which cannot remove a mount point; MNT_DETACH works even
    // while files are open.
    if (FDa)
        ::umount2(QFile::encodeName(FOrdner).constData(), MNT_DETACH);
    if (FOrdnerGemacht)
        QDir().rmdir(FOrdner);
}

} // namespace opv::test

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace opv::test {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QByteArray Utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Noise(int size, uint32_t seed)
{
    QByteArray result(size, '\0');
    for (char &c : result) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return result;
}

QString FixturePath(const QString &relative)
{
    return QStringLiteral(OPV_FIXTURES_DIR "/") + relative;
}

QByteArray PythonInflate(const QByteArray &packed)
{
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zlib; "
                        "sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))")});
    if (!python.waitForStarted())
        return QByteArray("python3 missing");
    python.write(packed);
    python.closeWriteChannel();
    python.waitForFinished(60000);
    if (python.exitCode() != 0)
        return QByteArray("python3 failed: ") + python.readAllStandardError();
    return python.readAllStandardOutput();
}

} // namespace opv::test

#include "FuzzSupport.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace opv::fuzz {

namespace {
QTemporaryDir *Root = nullptr;
}

void Initialize()
{
    if (Root)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    Root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/opv-fuzz-XXXXXX"));
    // The readers' files and the program's folders stay inside this process's own folder.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "HOME"}) {
        const QString folder = Root->path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, folder.toLocal8Bit());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    static int argc = 1;
    static char name[] = "opv_fuzz";
    static char *argv[] = {name, nullptr};
    // Lives until the process ends: libFuzzer leaves through exit(), after which Qt must not be
    // torn down under objects the readers still hold.
    new QApplication(argc, argv);
    std::atexit([] { delete Root; });
}

QString Folder()
{
    return Root->path();
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("the input file can be written", __FILE__, __LINE__);
    return path;
}

QByteArray Written(const std::function<void(TWriter &)> &write)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        write(writer);
    }
    return stream.Bytes();
}

bool ReadAll(const QByteArray &bytes, const std::function<void(TReader &)> &read)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    try {
        read(reader);
    } catch (const opv::Exception &) {
        return false;
    }
    return true;
}

__attribute__((weak)) void PrepareTarget() { }

void Fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: law broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace opv::fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    opv::fuzz::Initialize();
    opv::fuzz::PrepareTarget();
    return 0;
}

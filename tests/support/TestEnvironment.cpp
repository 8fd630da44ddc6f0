#include "support/TestEnvironment.h"

#include <QDir>

namespace opv::test {

QString ArtifactsFolder()
{
    const QString folder = qEnvironmentVariable("OPV_ARTIFACTS_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

} // namespace opv::test

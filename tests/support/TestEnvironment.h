#pragma once
#include <QString>

namespace opv::test {

// The temporary folder that holds the XDG folders of this test run.
QString TemporaryRoot();

// Where pictures worth looking at go (make artifacts); empty when none were asked for.
QString ArtifactsFolder();

} // namespace opv::test

#include "base/LeseVersion.h"

namespace opv {

namespace {
// Objects made outside any file reading (a new layout, a clipboard copy) read the newest form.
int32_t lesenLayout = ProgLayoutVersion;
int32_t lesenDatei = ProgDateiVersion;
} // namespace

int32_t LeseLayoutVersion()
{
    return lesenLayout;
}

int32_t LeseDateiVersion()
{
    return lesenDatei;
}

void SetLeseVersion(int32_t layoutVersion, int32_t dateiVersion)
{
    lesenLayout = layoutVersion;
    lesenDatei = dateiVersion < 1 ? layoutVersion : dateiVersion;
}

TLeseVersionScope::TLeseVersionScope(int32_t layoutVersion, int32_t dateiVersion)
    : FLayout(lesenLayout)
    , FDatei(lesenDatei)
{
    SetLeseVersion(layoutVersion, dateiVersion);
}

TLeseVersionScope::~TLeseVersionScope()
{
    lesenLayout = FLayout;
    lesenDatei = FDatei;
}

} // namespace opv

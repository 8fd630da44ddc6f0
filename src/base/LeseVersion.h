#pragma once
#include "base/ProgIdentity.h"

#include <cstdint>

namespace opv {

// The versions of the stream being read. File readers set them before any object reads, and every
// versioned reader picks its form by them; below layout version 17 the file version equals the
// layout version. They belong to the main thread, like the reading itself.
inline constexpr int32_t ProgLayoutVersion = MaxLayoutVersion; // the highest, which is written
inline constexpr int32_t ProgDateiVersion = MaxFileVersion;

int32_t LeseLayoutVersion();
int32_t LeseDateiVersion();
// Sets both; a file version below 1 (files before layout version 17 have none) takes the layout
// version.
void SetLeseVersion(int32_t layoutVersion, int32_t dateiVersion = 0);

// Sets the reading versions for one scope and restores the previous ones when it ends, so a nested
// reader (a print package inside a layout, a test) leaves no trace.
class TLeseVersionScope
{
public:
    TLeseVersionScope(int32_t layoutVersion, int32_t dateiVersion = 0);
    ~TLeseVersionScope();
    TLeseVersionScope(const TLeseVersionScope &) = delete;
    TLeseVersionScope &operator=(const TLeseVersionScope &) = delete;

private:
    int32_t FLayout;
    int32_t FDatei;
};

} // namespace opv

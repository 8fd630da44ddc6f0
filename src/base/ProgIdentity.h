#pragma once
#include <QString>

namespace opv {

// The program's identity and version, read everywhere.
inline const char *const ProgShortName = "OPV";
inline const char *const ProgFullName = "Orvak's Plenvo";
inline const char *const ProgFolderName = "OrvPlenvo";
inline constexpr int ProgMajor = 5;
inline constexpr int ProgMinor = 7;

// "5.07": the major number and the minor number with two digits.
QString ProgVersionText();
// The product's full name, a blank and the version: the application's title.
QString ProgTitle();

} // namespace opv

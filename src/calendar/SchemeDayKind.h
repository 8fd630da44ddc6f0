#pragma once

namespace opv {

// The four day kinds by which colour schemes and calendar fields vary their looks.
enum TSchemeDayKind { ftNormal, ftSamstag, ftSonntag, ftFeiertag };

} // namespace opv

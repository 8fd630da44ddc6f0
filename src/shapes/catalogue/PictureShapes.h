#pragma once

namespace opv {

// The pictorial symbols: fan, cactus, clover, drop, fleur-de-lis, glasses, hand, game piece, bolts,
// fir tree, linden leaf and aeroplanes.
void RegisterPictureShapes();

} // namespace opv

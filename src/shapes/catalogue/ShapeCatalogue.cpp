/*
 * Runs the registration function of each shape family in turn, so that a single call fills the
 * whole catalogue. It keeps no state of its own and passes nothing between the families; each one
 * hands over its own kinds.
 */
#include "shapes/catalogue/ShapeCatalogue.h"

#include "shapes/catalogue/AirlinerBraceShapes.h"
#include "shapes/catalogue/BadgeShapes.h"
#include "shapes/catalogue/BandShapes.h"
#include "shapes/catalogue/BasicShapes.h"
#include "shapes/catalogue/BlossomShapes.h"
#include "shapes/catalogue/BubbleShapes.h"
#include "shapes/catalogue/CrossShapes.h"
#include "shapes/catalogue/CrossSickleShapes.h"
#include "shapes/catalogue/DirectionArrowShapes.h"
#include "shapes/catalogue/EggShapes.h"
#include "shapes/catalogue/FlagShapes.h"
#include "shapes/catalogue/FlourishShapes.h"
#include "shapes/catalogue/HeartShapes.h"
#include "shapes/catalogue/LeafShapes.h"
#include "shapes/catalogue/LensFormShapes.h"
#include "shapes/catalogue/MultiOutlineShapes.h"
#include "shapes/catalogue/NotchShapes.h"
#include "shapes/catalogue/OrnamentFormShapes.h"
#include "shapes/catalogue/PictorialShapes1.h"
#include "shapes/catalogue/PictorialShapes3.h"
#include "shapes/catalogue/PictureShapes.h"
#include "shapes/catalogue/PointShapes.h"
#include "shapes/catalogue/PointedStarShapes.h"
#include "shapes/catalogue/RoundedRectShapes.h"
#include "shapes/catalogue/RoundedStarShapes.h"
#include "shapes/catalogue/ShieldFrameShapes.h"
#include "shapes/catalogue/ShieldPlaqueShapes.h"
#include "shapes/catalogue/SignShapes.h"
#include "shapes/catalogue/SnowflakeShapes.h"
#include "shapes/catalogue/SpeechBubbleShapes.h"
#include "shapes/catalogue/StarShapes.h"
#include "shapes/catalogue/SunGalaxyShapes.h"

namespace opv {

// A family takes part only through its explicit call here, so a new one needs both its include
// above and a line in this list. Without the call its header still compiles, but its kinds are not
// registered from here.
void RegisterShapeCatalogue()
{
    RegisterBasicShapes();
    // This call only stores lambdas for its kinds; the outlines themselves are made later, when a
    // builder is run.
    RegisterRoundedRectShapes();
    RegisterFlagShapes();
    RegisterNotchShapes();
    RegisterBandShapes();
    RegisterCrossShapes();
    RegisterStarShapes();
    RegisterPointShapes();
    RegisterHeartShapes();
    RegisterBubbleShapes();
    RegisterLeafShapes();
    RegisterEggShapes();
    RegisterPictureShapes();
    RegisterDirectionArrowShapes();
    RegisterBadgeShapes();
    RegisterLensFormShapes();
    // The numbered stars are split over two calls: 101 to 104 come from this one and 105 to 117
    // from the next, so both are needed for the full range.
    RegisterRoundedStarShapes();
    RegisterPointedStarShapes();
    RegisterBlossomShapes();
    RegisterSpeechBubbleShapes();
    RegisterCrossSickleShapes();
    RegisterShieldPlaqueShapes();
    RegisterShieldFrameShapes();
    RegisterAirlinerBraceShapes();
    RegisterSnowflakeShapes();
    RegisterOrnamentFormShapes();
    RegisterSunGalaxyShapes();
    RegisterMultiOutlineShapes();
    RegisterSignShapes();
    RegisterFlourishShapes();
    RegisterPictorialShapes1();
    RegisterPictorialShapes3();
}

} // namespace opv

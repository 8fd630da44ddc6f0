#include "shapes/catalogue/ShapeCatalogue.h"

#include "shapes/catalogue/BandShapes.h"
#include "shapes/catalogue/BasicShapes.h"
#include "shapes/catalogue/BubbleShapes.h"
#include "shapes/catalogue/BubbleTreeShapes.h"
#include "shapes/catalogue/CrossShapes.h"
#include "shapes/catalogue/CrossWheelShapes.h"
#include "shapes/catalogue/EggShapes.h"
#include "shapes/catalogue/FlagShapes.h"
#include "shapes/catalogue/FlourishShapes.h"
#include "shapes/catalogue/FlowerShapes.h"
#include "shapes/catalogue/HeartShapes.h"
#include "shapes/catalogue/LeafShapes.h"
#include "shapes/catalogue/MultiOutlineShapes.h"
#include "shapes/catalogue/NotchShapes.h"
#include "shapes/catalogue/OrnamentShapes.h"
#include "shapes/catalogue/PictorialShapes1.h"
#include "shapes/catalogue/PictorialShapes2.h"
#include "shapes/catalogue/PictorialShapes3.h"
#include "shapes/catalogue/PointShapes.h"
#include "shapes/catalogue/RoundedRectShapes.h"
#include "shapes/catalogue/SignShapes.h"
#include "shapes/catalogue/StarShapes.h"
#include "shapes/catalogue/WeatherShapes.h"

namespace opv {

void RegisterShapeCatalogue()
{
    RegisterBasicShapes();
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
    RegisterMultiOutlineShapes();
    RegisterSignShapes();
    RegisterFlourishShapes();
    RegisterPictorialShapes1();
    RegisterPictorialShapes3();
    RegisterPictorialShapes2();
    RegisterCrossWheelShapes();
    RegisterFlowerShapes();
    RegisterBubbleTreeShapes();
    RegisterWeatherShapes();
    RegisterOrnamentShapes();
}

} // namespace opv

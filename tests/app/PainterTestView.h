#pragma once
// A page view set up as the main window shows a sheet: no rulers, not centred, sheet units of a
// tenth of a millimetre, shown at the given zoom.
#include "controls/LayoutWindow.h"

namespace opv::test {

inline void PainterTestView(TLayoutWindow &View, double WidthMM, double HeightMM, int32_t Zoom)
{
    View.SetPrinterPage(false);
    View.SetCentered(false);
    View.SetPrintScale(10);
    View.SetViewport(WidthMM, HeightMM, 0, 0);
    View.SetShowRuler(false);
    View.SetUserBorderX(0);
    View.SetUserBorderY(0);
    View.SetTransparent(true);
    View.resize(1200, 900);
    View.show();
    View.SetZoom(Zoom);
}

} // namespace opv::test

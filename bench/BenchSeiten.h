// What the page benchmarks share: a German page's holidays and a screen picture in sheet units.
#pragma once
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"

#include <QImage>

namespace opv::bench {

// The standard holidays of Year, Germany's shown on the page. Auswahl must outlive the run.
inline void DeutscheFeiertage(TLayoutFeiertage &Auswahl, uint16_t Year)
{
    Feiertage().Clear();
    Feiertage().StandardFeiertageAlle();
    BerechneFeiertage(Year, true);
    Auswahl.SetDefault();
    for (int i = 0; i < Auswahl.Count(); ++i)
        Auswahl.GetInfo(i).FAnzStaat = st_XY;
    Auswahl.GetInfo(0).FAnzStaat = st_DE;
    SetAktLayoutFeiertage(&Auswahl);
}

// A picture for Width × Height tenths of a millimetre at PixelsPerUnit, its resolution to match.
inline QImage SeitenBild(float Width, float Height, float PixelsPerUnit)
{
    QImage bild(int(Width * PixelsPerUnit) + 1, int(Height * PixelsPerUnit) + 1,
                QImage::Format_ARGB32_Premultiplied);
    bild.setDotsPerMeterX(int(PixelsPerUnit * 10000));
    bild.setDotsPerMeterY(int(PixelsPerUnit * 10000));
    return bild;
}

} // namespace opv::bench

// What the calendar field tests share: the shown month and first weekday of a test, and the
// German holidays of a page, each put back when the test ends.
#pragma once
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "shapes/Fuellungen.h"

namespace opv::test {

// Shows Month of Year with weeks from Monday until it goes.
class TKalSeiteScope
{
public:
    TKalSeiteScope(int Year, int Month)
        : FAlt(CurrentDate())
        , FAltErster(ErsterWochentag())
    {
        SetErsterWochentag(0);
        CurrentDate().Year = uint16_t(Year);
        CurrentDate().Month = uint16_t(Month);
    }
    ~TKalSeiteScope()
    {
        SetErsterWochentag(FAltErster);
        CurrentDate() = FAlt;
    }
    TKalSeiteScope(const TKalSeiteScope &) = delete;
    TKalSeiteScope &operator=(const TKalSeiteScope &) = delete;

private:
    TCurrentDate FAlt;
    uint8_t FAltErster;
};

// The standard holidays of Year with Germany's shown on the page, each region's fill switched
// on, until it goes.
class TDeutscheFeiertageScope
{
public:
    explicit TDeutscheFeiertageScope(uint16_t Year)
    {
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        BerechneFeiertage(Year, true);
        FAuswahl.SetDefault();
        for (int i = 0; i < FAuswahl.Count(); ++i) {
            FAuswahl.GetInfo(i).FAnzStaat = st_XY;
            FAuswahl.GetInfo(i).FFuelStaat->SetDoFill(true);
        }
        FAuswahl.GetInfo(0).FAnzStaat = st_DE;
        SetAktLayoutFeiertage(&FAuswahl);
        FTHFeiertage().Clear();
    }
    ~TDeutscheFeiertageScope()
    {
        SetAktLayoutFeiertage(nullptr);
        FTHFeiertage().Clear();
    }
    TDeutscheFeiertageScope(const TDeutscheFeiertageScope &) = delete;
    TDeutscheFeiertageScope &operator=(const TDeutscheFeiertageScope &) = delete;

    TLayoutFeiertage &Auswahl() { return FAuswahl; }

private:
    TLayoutFeiertage FAuswahl;
};

} // namespace opv::test

#pragma once
#include "base/DateTime.h"
#include "calendar/OPV_Bundeslaender.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace opv {

class TGPFontInfo;
class TMyGraphics;
class TTerminGruppe;

// Where the appointments' texts go in one painting: the bar each appointment drew on its first
// day. Every painting keeps its own, so that the screen and the zoom thread painting at once
// never put a text at the other's place.
class TTerminTextRects
{
public:
    void Merke(const void *termin, const TGPRectF &rect) { FRects[termin] = rect; }
    // The appointment's bar of this painting; empty when it drew none.
    TGPRectF Rect(const void *termin) const
    {
        const auto it = FRects.find(termin);
        return it == FRects.end() ? TGPRectF {0, 0, 0, 0} : it->second;
    }
    void Clear() { FRects.clear(); }

private:
    std::unordered_map<const void *, TGPRectF> FRects;
};

// An entry of the day list.
struct TTerminEintrag
{
    TDateTime Beginn = 0;
    bool Ganztaegig = false;
    TDateTime Ende = 0;
    bool EndeOffen = false;
    ARGB Farbe = 0; // 0: not to be marked
    int32_t Muster = HatchStyleTotal;
    QString Text;
    // The recurring appointment an entry stands for when each is listed once; in a day's list
    // 1 for single and 0 for recurring appointments; otherwise null.
    const void *Termin = nullptr;
};

// The program-wide day list, in its order.
std::vector<TTerminEintrag> &TerminListe();

// The appointments of a date range; true when the list holds any. Single appointments are taken
// from the asked group only.
bool SammleTermine(const TTerminGruppe *gruppe,
                   bool mitWiederkehrenden,
                   bool mitEinzelnen,
                   bool wiederkehrendeEinmal,
                   TDateTime vonDatum,
                   TDateTime bisDatum);
// The appointments of one day for its time line.
bool SammleTagesTermine(TStaat staat,
                        TOrgEinheit orgEinh,
                        const TTerminGruppe *gruppe,
                        bool mitEinzelnen,
                        bool mitWiederkehrenden,
                        uint16_t tag,
                        uint16_t monat,
                        uint16_t jahr);

// Paints the day list as a time line into rect from the time von to bis (fractions of the day),
// single appointments in fontEinzeln, recurring ones in fontWieder; nothing when bis is not
// after von. Lengths are in the page's drawing units.
void ZeichneTerminLeiste(TMyGraphics &graphics,
                         const TGPRectF &rect,
                         const TGPFontInfo &fontEinzeln,
                         bool pfeile,
                         bool ganztagGedreht,
                         bool dauerMarken,
                         const TGPFontInfo &fontWieder,
                         double bis,
                         double von);

} // namespace opv

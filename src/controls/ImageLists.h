#pragma once
// The data module's image lists: the pictures that menus, tool bars, the layer panel, the object
// overview, the property panel and the dialogs' tabs take by number.
#include "controls/ImageListArt.h"
#include "controls/MyImageList.h"

#include <QHash>
#include <QIcon>
#include <QPair>

#include <cstdint>
#include <utility>
#include <vector>

namespace opv {

enum TBildListe {
    blMenue22,
    blImages16,
    blTabImages22,
    blSchatten22,
    blMenue,
    blNavIconsN,
    blNavIconsD,
    blButtons,
    blKButtons16,
    blMeTxtButtons
};

// Numbers of the 22-pixel menu list that the program gives its commands.
namespace MenueBild {
inline constexpr int32_t MehrereFelder = 82;
inline constexpr int32_t SchriftWahl = 166;
inline constexpr int32_t Knicklinie = 238;
inline constexpr int32_t Blattgrenze = 306;
inline constexpr int32_t Feiertage = 311;
inline constexpr int32_t LayoutBereich1 = 314;
inline constexpr int32_t LayoutBereich2 = 315;
inline constexpr int32_t PosBereich1 = 329;
inline constexpr int32_t PosBereich2 = 330;
inline constexpr int32_t BereichHoehe = 334;
inline constexpr int32_t BereichBreite = 335;
inline constexpr int32_t LayoutBereich1Buch = 338;
inline constexpr int32_t LayoutBereich2Buch = 339;
inline constexpr int32_t PosBereich1Buch = 340;
inline constexpr int32_t PosBereich2Buch = 341;
inline constexpr int32_t Sondertage = 386;
inline constexpr int32_t NationaleSondertage = 387;
inline constexpr int32_t DateiNeu = 400;
inline constexpr int32_t DateiOeffnen = 401;
inline constexpr int32_t DateiSpeichern = 402;
inline constexpr int32_t DateiDrucken = 403;
inline constexpr int32_t Rueckgaengig = 404;
inline constexpr int32_t Wiederherstellen = 405;
inline constexpr int32_t Ausschneiden = 406;
inline constexpr int32_t Kopieren = 407;
inline constexpr int32_t Einfuegen = 408;
inline constexpr int32_t Loeschen = 409;
inline constexpr int32_t AuswahlPfeil = 410;
inline constexpr int32_t Eigenschaften = 411;
inline constexpr int32_t GitterAnzeigen = 412;
inline constexpr int32_t Fuehrungslinien = 413;
} // namespace MenueBild

// Numbers of the 16-pixel list: the selected field of the overview and the layer switches.
namespace Bild16 {
inline constexpr int32_t Ausgewaehlt = 0;
inline constexpr int32_t Druckbar = 142;
inline constexpr int32_t NichtDruckbar = 143;
inline constexpr int32_t Sichtbar = 144;
inline constexpr int32_t Versteckt = 145;
} // namespace Bild16

// Numbers of the 16 by 15 list: the buttons of the message that no graphic font was found.
namespace Menue16Bild {
inline constexpr int32_t Schliessen = 0;
inline constexpr int32_t NeueGrafikSchrift = 1;
} // namespace Menue16Bild

class TImageLists
{
public:
    TImageLists();

    // Commands, menus, tool bars, the property panel's field kind and the dialogs' tabs.
    TMyImageList ILMenue22 {22, 22};
    // Field kinds of the layer panel and the overview, the pages' areas, the layer switches.
    TMyImageList ILImages16 {16, 16};
    // The tabs of the embedded object's dialog.
    TMyImageList ILTabImages22 {22, 22};
    // The four shadow directions.
    TMyImageList ILSchatten22 {22, 22};
    // The buttons of the message that no graphic font was found.
    TMyImageList ILMenue {16, 15};
    // Further lists of the data module, of their sizes; no form of the program takes pictures
    // from them yet, so they hold none.
    TMyImageList IMNavIconsN {10, 10};
    TMyImageList IMNavIconsD {10, 10};
    TMyImageList ILButtons {20, 20};
    TMyImageList IKButtons16 {16, 16};
    TMyImageList ILMeTxtButtons {16, 16};

    TMyImageList &Liste(TBildListe Liste);
    // The picture a list shows at Index; Keins where the list has none.
    static TListBild Motiv(TBildListe Liste, int32_t Index);
    // Every index of the list that holds a picture, with what it shows, in ascending order.
    static std::vector<std::pair<int32_t, TListBild>> Belegung(TBildListe Liste);
    // The picture as an icon for menus and tool bars, sharp at single and double scale.
    QIcon Icon(TBildListe Liste, int32_t Index) const;

private:
    mutable QHash<QPair<int32_t, int32_t>, QIcon> FIcons;
};

// The program's one set, made on first use (after the application object exists).
TImageLists &DMImageLists();

// The icon of the 22-pixel menu list at Index (a null icon where it has none).
QIcon MenueIcon(int32_t Index);

} // namespace opv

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

// Numbers of the two 10-pixel navigation lists, the same in both: the date's steps, the corners
// the field dialogs move to.
namespace NavBild {
inline constexpr int32_t Anfang = 0;
inline constexpr int32_t Zurueck = 1;
inline constexpr int32_t Weiter = 2;
inline constexpr int32_t Ende = 3;
inline constexpr int32_t EckeOL = 4;
inline constexpr int32_t EckeOR = 5;
inline constexpr int32_t EckeUL = 6;
inline constexpr int32_t EckeUR = 7;
} // namespace NavBild

// Numbers of the rich text editor's buttons, in the order of its rows.
namespace MeTxtBild {
inline constexpr int32_t Fett = 0;
inline constexpr int32_t Kursiv = 1;
inline constexpr int32_t Unterstrichen = 2;
inline constexpr int32_t Schriftfarbe = 3;
inline constexpr int32_t Hervorheben = 4;
inline constexpr int32_t SchriftZeichen = 5;
inline constexpr int32_t Sonderzeichen = 6;
inline constexpr int32_t Symbol = 7;
inline constexpr int32_t Linksbuendig = 8;
inline constexpr int32_t Zentriert = 9;
inline constexpr int32_t Rechtsbuendig = 10;
inline constexpr int32_t Blocksatz = 11;
inline constexpr int32_t Aufzaehlung = 12;
inline constexpr int32_t Nummerierung = 13;
} // namespace MeTxtBild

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
    // The date's steps and the corners of the field dialogs, enabled and disabled.
    TMyImageList IMNavIconsN {10, 10};
    TMyImageList IMNavIconsD {10, 10};
    // Lists of the data module that no form of the program takes pictures from yet.
    TMyImageList ILButtons {20, 20};
    TMyImageList IKButtons16 {16, 16};
    // The buttons of the rich text editor.
    TMyImageList ILMeTxtButtons {16, 16};

    TMyImageList &Liste(TBildListe Liste);
    // The picture a list shows at Index; Keins where the list has none.
    static TListBild Motiv(TBildListe Liste, int32_t Index);
    // Every index of the list that holds a picture, with what it shows, in ascending order.
    static std::vector<std::pair<int32_t, TListBild>> Belegung(TBildListe Liste);
    // The picture as an icon for menus and tool bars, sharp at single and double scale.
    QIcon Icon(TBildListe Liste, int32_t Index) const;
    // The navigation picture at Index as an icon of its size: the enabled list's picture, and
    // the disabled list's for a disabled button.
    QIcon NavIcon(int32_t Index);

private:
    mutable QHash<QPair<int32_t, int32_t>, QIcon> FIcons;
};

// The program's one set, made on first use (after the application object exists).
TImageLists &DMImageLists();

// The icon of the 22-pixel menu list at Index (a null icon where it has none).
QIcon MenueIcon(int32_t Index);

} // namespace opv

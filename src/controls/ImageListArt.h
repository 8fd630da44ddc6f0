#pragma once
#include <QImage>

#include <cstdint>

namespace opv {

// The pictures of the program's image lists (field kinds, pages and areas, dialog tabs, layer
// switches, shadow directions, commands), painted by code on a grid of 16 units: nothing is
// loaded, so every size and every screen scale is sharp.
enum class TListBild : int32_t {
    Keins,
    Auswahl,
    Bild,
    GefahrSymbol,
    Flaeche,
    Form,
    Grafik,
    GrafikText,
    KalBilder,
    Kalender,
    Linie,
    MengenText,
    Notizen,
    Objekt,
    Rahmen,
    Sammel,
    Shape,
    Strichcode,
    Code2D,
    Tabelle,
    Text,
    Tuerchen,
    WochenKal,
    Gruppe,
    VarText,
    // Pages of the document with one area marked: the calendar, title and special page, area 1
    // or 2, split across (top and bottom) or along (left and right, book calendars).
    KalSeite1,
    KalSeite1Buch,
    KalSeite2,
    KalSeite2Buch,
    TitelSeite1,
    TitelSeite1Buch,
    TitelSeite2,
    TitelSeite2Buch,
    SonderSeite1,
    SonderSeite1Buch,
    SonderSeite2,
    SonderSeite2Buch,
    // Layer switches.
    Druckbar,
    NichtDruckbar,
    Sichtbar,
    Versteckt,
    // Dialog tabs.
    SchriftWahl,
    Schrift,
    SchriftEffekte,
    TextFormat,
    Schatten,
    BildAusrichtung,
    Einrastpunkt,
    LageGroesse,
    RahmenFuellung,
    PlanerSpalten,
    PlanerZeilen,
    Tagesfeld,
    Ferien,
    Einsatztermine,
    Ressourcen,
    TagBilder,
    TagLinien,
    Monatsnamen,
    Kalenderwochen,
    Wochentage,
    Tagesdatum,
    LeereZellen,
    Gitterlinien,
    Zeilenkoepfe,
    Spaltenkoepfe,
    Feiertage,
    Sondertage,
    NationaleSondertage,
    // Page and area commands.
    Blattgrenze,
    Knicklinie,
    LayoutBereich1,
    LayoutBereich2,
    LayoutBereich1Buch,
    LayoutBereich2Buch,
    PosBereich1,
    PosBereich2,
    PosBereich1Buch,
    PosBereich2Buch,
    BereichHoehe,
    BereichBreite,
    // Shadow directions.
    SchattenUL,
    SchattenOR,
    SchattenOL,
    SchattenUR,
    // Commands of the tool bars.
    DateiNeu,
    DateiOeffnen,
    DateiSpeichern,
    DateiDrucken,
    Rueckgaengig,
    Wiederherstellen,
    Ausschneiden,
    Kopieren,
    Einfuegen,
    Loeschen,
    AuswahlPfeil,
    Eigenschaften,
    GitterAnzeigen,
    Fuehrungslinien,
    // The buttons of the message that no graphic font was found.
    Schliessen,
    NeueGrafikSchrift,
    Anzahl
};

// The picture at Size x Size logical pixels, drawn for a screen of that scale (the image has
// Size * Scale pixels and carries the scale as its device pixel ratio).
QImage PaintListBild(TListBild Bild, int32_t Size, double Scale = 1.0);
// The picture fitted into Width x Height logical pixels, centred (for lists that are not square).
QImage PaintListBild(TListBild Bild, int32_t Width, int32_t Height, double Scale);

// What the picture shows, for the contact sheet and the tests.
const char *ListBildName(TListBild Bild);

} // namespace opv

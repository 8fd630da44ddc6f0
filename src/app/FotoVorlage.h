#pragma once
// The photo wall calendar the program ships: a picture for every month over a month grid, the
// pictures drawn by our own code so that the template holds nothing but our own work.
#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace opv {

class TFelder;
class TLayoutKalender;

// The size of the shipped photos, in pixels.
inline constexpr int32_t VorlagenFotoBreite = 3000;
inline constexpr int32_t VorlagenFotoHoehe = 2000;

// The landscape of a month 1..12 (sky, sun, hills in the season's colours, the month's number),
// at the given size; each month differs from the others.
QImage VorlagenFoto(int32_t Monat, int32_t Breite = VorlagenFotoBreite,
                    int32_t Hoehe = VorlagenFotoHoehe);
// The same as JPEG bytes, as a camera would deliver it.
QByteArray VorlagenFotoJpeg(int32_t Monat, int32_t Breite = VorlagenFotoBreite,
                            int32_t Hoehe = VorlagenFotoHoehe);

// An A4 upright photo calendar of 2027: a title page with January's photo, the calendar's name
// and the year; a month page with the month's photo, the month and year and a month grid. The
// document and the collection are emptied first. The photos default to the shipped size.
void BaueFotoKalenderVorlage(TLayoutKalender &Kalender, TFelder &Felder,
                             int32_t FotoBreite = VorlagenFotoBreite,
                             int32_t FotoHoehe = VorlagenFotoHoehe);

} // namespace opv

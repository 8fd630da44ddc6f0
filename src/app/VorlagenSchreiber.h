#pragma once
// The templates the program ships, made from code when the program is built, so that the
// templates folder never holds anything but our own layouts.
#include <QString>

namespace opv {

class TFelder;
class TLayoutKalender;

// An A4 landscape wall calendar of 2027: a title page with the calendar's name and a month page
// with the month and year above a month grid showing holidays and moon phases. The document and
// the collection are emptied first.
void BaueWandkalenderVorlage(TLayoutKalender &Kalender, TFelder &Felder);
// Writes the templates into the folder (made when missing); false with the reason on failure.
bool SchreibeVorlagen(const QString &Ordner, QString &Fehler);

} // namespace opv

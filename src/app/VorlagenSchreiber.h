#pragma once
// The templates the program ships, made from code when the program is built, so that the
// templates folder never holds anything but our own layouts.
#include "document/LayoutKalenderFormate.h"

#include <QString>

namespace opv {

class TFelder;
class TLayoutKalender;

// Empties the document and the collection and starts a template of 2027 in the given format with
// a title page and Germany's holidays, the holiday cells tinted.
void BeginneVorlage(TLayoutKalender &Kalender, TFelder &Felder, TKalenderFormat Format);
// An A4 landscape wall calendar of 2027: a title page with the calendar's name and a month page
// with the month and year above a month grid showing holidays and moon phases. The document and
// the collection are emptied first.
void BaueWandkalenderVorlage(TLayoutKalender &Kalender, TFelder &Felder);
// Writes the templates into the folder (made when missing); false with the reason on failure.
bool SchreibeVorlagen(const QString &Ordner, QString &Fehler);

} // namespace opv

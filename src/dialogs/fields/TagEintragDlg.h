#pragma once
// What the day picture and day note dialogs share when they open: they either edit an existing
// entry of a day or a new one of their own that only reaches the field when accepted.
#include "base/Clock.h"
#include "base/DateTime.h"

#include <cmath>
#include <memory>

namespace opv {

// The entry the dialog edits: Vorhanden where given, else a fresh one kept in Neu, dated on
// Datum's day or, without a date, today.
template<typename Eintrag>
Eintrag *TagEintragZumBearbeiten(std::unique_ptr<Eintrag> &Neu, Eintrag *Vorhanden, TDateTime Datum)
{
    if (Vorhanden) {
        Neu.reset();
        return Vorhanden;
    }
    Neu = std::make_unique<Eintrag>();
    Neu->FDatum = Datum != 0 ? std::floor(Datum) : DateToDateTime(TClock::Today());
    return Neu.get();
}

} // namespace opv

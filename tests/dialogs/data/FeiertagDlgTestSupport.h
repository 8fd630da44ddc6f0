#pragma once
// What the tests of the holiday, period and festival dialogs share: the built-in holidays of
// every country computed for a year, empty periods, festivals and holiday pictures, and the
// options they touch, all restored afterwards.
#include "DatenDlgTestSupport.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Ferien.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"

#include <QListWidget>

namespace opv::test {

inline void LeereFeiertagsdaten()
{
    FeierBilder().Clear();
    while (Schulferien().Count() > 0)
        Schulferien().DeleteInfo(Schulferien().Items(0));
    Urlaube().Clear();
    Festtage().Clear();
}

// The data dialogs' surroundings plus the holidays of Germany (whole country) in the year,
// which is also the program's current year.
class TFeiertagUmgebung
{
public:
    explicit TFeiertagUmgebung(uint16_t Jahr = 2026)
        : FJahr(CurrentDate().Year)
        , FStaat(Optionen().FeierStaat)
        , FEinheit(Optionen().FeierOEinh)
        , FLand(Optionen().Bundesland)
        , FFeiertage(Jahr)
    {
        LeereFeiertagsdaten();
        CurrentDate().Year = Jahr;
        Optionen().FeierStaat = st_DE;
        Optionen().FeierOEinh = OE_XY;
        Optionen().Bundesland = DE_NW;
    }
    ~TFeiertagUmgebung()
    {
        LeereFeiertagsdaten();
        CurrentDate().Year = FJahr;
        Optionen().FeierStaat = FStaat;
        Optionen().FeierOEinh = FEinheit;
        Optionen().Bundesland = FLand;
    }
    TDatenDlgUmgebung Daten;

private:
    int32_t FJahr;
    uint8_t FStaat;
    uint8_t FEinheit;
    uint8_t FLand;
    GermanHolidays FFeiertage;
};

// The built-in day of a country.
inline TFeiertagInfo *Eingebaut(TStaat Staat, TFeiertag Tag)
{
    for (int32_t i = 0; i < Feiertage().Count(); ++i) {
        TFeiertagInfo *info = Feiertage().GetNamen(i);
        if (info->FStaat == Staat && info->FFeiertag == Tag)
            return info;
    }
    ADD_FAILURE() << "no built-in day " << int(Tag);
    return nullptr;
}

// A user's day of Germany on a fixed date, in the collection.
inline TFeiertagInfo *EigenerTag(const QString &Name, int Tag, int Monat, bool Sondertag = false)
{
    auto *info = new TFeiertagInfo(st_DE, Sondertag);
    info->SetText(Name);
    info->FTag = uint16_t(Tag);
    info->FMonat = uint16_t(Monat);
    Feiertage().AddInfo(info);
    Feiertage().BerechneAlleDaten(uint16_t(CurrentDate().Year), true);
    Feiertage().Sort();
    return info;
}

// The row of the list that holds the entry; -1 when none does.
inline int Zeile(const TMyListBox &Liste, const void *Eintrag)
{
    for (int i = 0; i < Liste.count(); ++i)
        if (Liste.ItemData(i) == Eintrag)
            return i;
    return -1;
}

// As the user picks an entry of a combo (by its data value) or steps a number input to a value.
inline void Waehle(TDataComboBox &Box, int32_t Wert)
{
    Box.SetValue(Wert);
    emit Box.activated(Box.currentIndex());
}
inline void WaehleData(TDataComboBox &Box, void *Data)
{
    Box.SetData(Data);
    emit Box.activated(Box.currentIndex());
}
inline void Tippe(TIntInput &Feld, int32_t Wert)
{
    if (Wert > Feld.Min()) {
        Feld.SetValue(Wert - 1);
        Feld.ValueInc();
    } else {
        Feld.SetValue(Wert + 1);
        Feld.ValueDec();
    }
}

inline QStringList Texte(const QListWidget &Liste)
{
    QStringList texte;
    for (int i = 0; i < Liste.count(); ++i)
        texte << Liste.item(i)->text();
    return texte;
}

} // namespace opv::test

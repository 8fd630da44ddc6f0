// The calendar program's panel model.
#include "props/OPV_Eigenschaften.h"

#include "base/TypedStream.h"

namespace opv {

namespace {

TOPVFieldProps *GFieldProps = nullptr;

TPanelListe Liste(std::initializer_list<std::pair<const char *, bool>> Eintraege)
{
    TPanelListe liste;
    for (const auto &[name, offen] : Eintraege)
        liste.emplace_back(QString::fromLatin1(name), offen);
    return liste;
}

// The groups a fresh program stores for the calendar kinds: frame names and open flags as their
// lists are built.
std::array<TPanelListe, 5> StandardKalenderListen()
{
    return {
        Liste({{"FraObjKalBilder", true},
               {"FraRahmenFuellung", false},
               {"FraSchatten", false},
               {"FraLageGroesse", false},
               {"FraEinrastpunkt", false}}),
        Liste({{"FraObjNotizen", true},
               {"FraTextInfos", false},
               {"FraSchriftEffekte", false},
               {"FraSchrift", false},
               {"FraRahmenFuellung", false},
               {"FraSchatten", false},
               {"FraLageGroesse", false},
               {"FraEinrastpunkt", false}}),
        Liste({{"FraObjText", true},
               {"FraTextInfos", false},
               {"FraSchriftEffekte", false},
               {"FraSchrift", false},
               {"FraRahmenFuellung", false},
               {"FraSchatten", false},
               {"FraLageGroesse", false},
               {"FraEinrastpunkt", false}}),
        Liste({{"FraObjKalender", true},      {"FraKalPlaSpalten", false},
               {"FraKalPlaZeile", false},     {"FraKalTagesfeld", false},
               {"FraKalFerien", false},       {"FraKalPersonen", false},
               {"FraKalRessourcen", false},   {"FraKalTagNotizen", false},
               {"FraKalBilder", false},       {"FraKalLinienTag", false},
               {"FraKalMonatsnamen", false},  {"FraKalKalenderWochen", false},
               {"FraKalWochentage", false},   {"FraKalTagesdatum", false},
               {"FraKalLeereZellen", false},  {"FraKalGitter", false},
               {"FraKalZeilenKoepfe", false}, {"FraKalSpaltenKoepfe", false},
               {"FraSchrift", false},         {"FraRahmenFuellung", false},
               {"FraSchatten", false},        {"FraLageGroesse", false},
               {"FraEinrastpunkt", false}}),
        Liste({{"FraObjWochenKal", true},
               {"FraDatumsZeileO", false},
               {"FraDatumsZeileU", false},
               {"FraFerienOben", false},
               {"FraFerienUnten", false},
               {"FraWoKalUhrzeiten", false},
               {"FraWoKalLinienTag", false},
               {"FraWoKalLinienDatum", false},
               {"FraWoKalTermine", false},
               {"FraWoKalGitter", false},
               {"FraSchrift", false},
               {"FraRahmenFuellung", false},
               {"FraSchatten", false},
               {"FraLageGroesse", false},
               {"FraEinrastpunkt", false}}),
    };
}

} // namespace

TOPVFieldProps *FieldProps()
{
    return GFieldProps;
}

void SetFieldProps(TOPVFieldProps *Value)
{
    GFieldProps = Value;
}

TOPVFieldProps::TOPVFieldProps()
    : FKalenderListen(StandardKalenderListen())
{
}

TOPVFieldProps::~TOPVFieldProps()
{
    if (GFieldProps == this)
        GFieldProps = nullptr;
}

void TOPVFieldProps::ShowOtherProps(TFeldBasis *Feld)
{
    // The calendar kinds' frames come with the calendar groups; the title names the field.
    Q_UNUSED(Feld);
}

void TOPVFieldProps::UpdateTextAlignment()
{
    // The calendar text field's memos follow once its frame is there.
    TFieldProps::UpdateTextAlignment();
}

void TOPVFieldProps::Write(TWriter &Writer) const
{
    TFieldProps::Write(Writer);
    for (const TPanelListe &liste : FKalenderListen)
        WritePanelListe(Writer, liste);
}

void TOPVFieldProps::TakeListen(const std::vector<TPanelListe> &Listen)
{
    TFieldProps::TakeListen(Listen);
    for (size_t i = 0; i < FKalenderListen.size() && 11 + i < Listen.size(); ++i)
        FKalenderListen[i] = Listen[11 + i];
}

} // namespace opv

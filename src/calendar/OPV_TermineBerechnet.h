#pragma once
// What the recurring and the cyclic appointments share: an owning sorted pool on the data-file
// frame, whose occurrences are computed for one key at a time and kept until the key changes.
#include "base/ObjPool.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_TerminGruppen.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace opv {

// Everything the computed occurrences depend on besides the appointments themselves.
struct TBerechSchluessel
{
    const TTerminGruppe *Gruppe = nullptr;
    uint16_t VonJahr = 0;
    uint16_t BisJahr = 0;
    TStaat Staat = st_XY;
    TOrgEinheit OrgEinh = OE_XY;
    bool FolgeTag = false;

    friend bool operator==(const TBerechSchluessel &, const TBerechSchluessel &) = default;
};

// Computing occurrences moves the holiday lookup through the years; this puts back the year it
// showed before, when it showed one.
class TFeiertagsJahrWahrer
{
public:
    TFeiertagsJahrWahrer();
    ~TFeiertagsJahrWahrer();
    TFeiertagsJahrWahrer(const TFeiertagsJahrWahrer &) = delete;
    TFeiertagsJahrWahrer &operator=(const TFeiertagsJahrWahrer &) = delete;

private:
    uint16_t FJahr = 0;
};

template<class T> class TBerechneterBestand : public TDatenBestandPool<T>
{
public:
    template<class CompareFn>
    TBerechneterBestand(QString dateiName,
                        QString magic,
                        CompareFn compare,
                        TObjPoolGetString<T> getString)
        : TDatenBestandPool<T>(std::move(dateiName), std::move(magic), 1)
        , FTermine(compare, std::move(getString), true)
    {
        FTermine.SetSorted(true);
    }

    void AddInfo(T *info) { FTermine.Add(info); }
    // Puts an item whose text changed back into its place.
    void Einordnen(T *info)
    {
        if (FTermine.RemoveItem(info) >= 0)
            FTermine.Add(info);
    }
    void DeleteInfo(T *info)
    {
        // The computed occurrences point at the item.
        ResetBerechnung();
        FTermine.DeleteItem(info);
    }
    int32_t Count() const { return FTermine.Count(); }
    T *Items(int32_t index) const { return FTermine.GetItems(index); }
    void CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const
    {
        for (const T *info : FTermine)
            if (info->FGruppe == gruppe)
                ++used;
    }
    // The group's appointments move to the standard group; the file is written when any moved.
    void DeleteGruppe(const TTerminGruppe *gruppe)
    {
        if (GruppeAnStandard(FTermine, gruppe)) {
            ResetBerechnung();
            this->Write();
        }
    }
    void ResetBerechnung()
    {
        FBerechnet = false;
        FAktuell = {};
        LeereBerechnung();
    }

protected:
    // Empties the computed occurrences.
    virtual void LeereBerechnung() = 0;
    // True when the computed occurrences answer key: the same group, country, unit and
    // continuation rule over years that include key's. A lookup inside the document's three
    // years then keeps what the document computed (continuations into the next year included)
    // instead of computing its own years again.
    bool Deckt(const TBerechSchluessel &key) const
    {
        return FBerechnet && key.Gruppe == FAktuell.Gruppe && key.Staat == FAktuell.Staat
            && key.OrgEinh == FAktuell.OrgEinh && key.FolgeTag == FAktuell.FolgeTag
            && FAktuell.VonJahr <= key.VonJahr && key.BisJahr <= FAktuell.BisJahr;
    }
    // True when the occurrences of key are at hand; otherwise they are emptied and the caller
    // computes them for key.
    bool SchonBerechnet(const TBerechSchluessel &key)
    {
        if (Deckt(key))
            return true;
        FAktuell = key;
        FBerechnet = true;
        LeereBerechnung();
        return false;
    }
    const TObjPool<T> &Pool() const override { return FTermine; }
    void UebernimmGelesenes() override
    {
        ResetBerechnung();
        this->UebernimmInPool(FTermine);
    }

    TObjPool<T> FTermine; // owns the appointments

private:
    TBerechSchluessel FAktuell;
    bool FBerechnet = false;
};

} // namespace opv

#pragma once
#include "base/ObjPool.h"
#include "calendar/OPV_DatenDatei.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QListWidget;

namespace opv {

class TReader;
class TStrings;
class TWriter;

// An appointment group: every festival, vacation, appointment, person, kind, resource and booking
// belongs to one, and calendar fields filter their content by it.
class TTerminGruppe
{
public:
    TTerminGruppe(int32_t intID, QString name);
    explicit TTerminGruppe(TReader &reader);

    void Write(TWriter &writer) const;

    int32_t FIntID = 0; // written into every file that refers to the group
    QString FName;
};

// The user's appointment groups with their file "TGruppen.pvd3". The standard group (identifier
// 0) belongs to the collection and is never stored.
class TTerminGruppen : public TDatenBestand
{
public:
    TTerminGruppen();
    ~TTerminGruppen() override;

    // Identifier = highest present + 1, or 1 for an empty collection.
    TTerminGruppe *AddGruppe(const QString &name);
    // Callers first move the group's items to the standard group. The group leaves the
    // collection but lives on with it: field copies kept for undo may still borrow it.
    void DelGruppe(TTerminGruppe *gruppe);
    // Gives the group another name and its place in the name order.
    void Umbenennen(TTerminGruppe *gruppe, const QString &name);
    // The group is one of the collection's (the standard group included).
    bool Enthaelt(const TTerminGruppe *gruppe) const;
    // The standard group for identifiers of 0 or less and for identifiers no group has.
    TTerminGruppe *GetGruppe(int32_t intID) const;
    TTerminGruppe *Standard() const { return FStandard.get(); }
    int32_t Count() const { return FIntIDs.Count(); }
    // In identifier order.
    TTerminGruppe *Items(int32_t index) const { return FIntIDs[index]; }

    // "(Keine)" when asked, "(Standard)", then the groups by name.
    void FillStrings(TStrings &strings, bool keine) const;
    void FillListView(QListWidget &listView) const;

protected:
    void BeginneLesen() override;
    void LeseEintrag(TReader &reader, int32_t version) override;
    void UebernimmGelesenes() override;
    void VerwirfGelesenes() override;
    int32_t AnzahlEintraege() const override;
    void SchreibeEintraege(TWriter &writer) const override;

private:
    TObjPool<TTerminGruppe> FIntIDs; // owns the groups
    TObjPool<TTerminGruppe> FNamen;
    std::unique_ptr<TTerminGruppe> FStandard;
    std::vector<std::unique_ptr<TTerminGruppe>> FGelesen;
    std::vector<std::unique_ptr<TTerminGruppe>> FEntfernt;
};

// The program-wide collection, the group that stands for "no group" in selection lists (not part
// of the collection), and the collection's standard group. Groups are read at start before every
// collection that refers to them; read again (after a restore), each group keeps its object.
TTerminGruppen &TerminGruppen();
TTerminGruppe *KeineGruppe();
TTerminGruppe *StandardGruppe();

// Hands the items of a deleted group to the standard group; true when any moved. The caller
// re-sorts and writes.
template<class T> bool GruppeAnStandard(const TObjPool<T> &items, const TTerminGruppe *gruppe)
{
    bool moved = false;
    for (T *item : items)
        if (item->FGruppe == gruppe && gruppe != StandardGruppe()) {
            item->FGruppe = StandardGruppe();
            moved = true;
        }
    return moved;
}

} // namespace opv

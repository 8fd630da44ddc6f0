#include "calendar/OPV_TerminGruppen.h"

#include "base/SortList.h"
#include "base/TypedStream.h"

#include <QListWidget>

#include <utility>
#include <vector>

namespace opv {

namespace {

int VergleicheGruppenIDs(const TTerminGruppe *a, const TTerminGruppe *b)
{
    return a->FIntID < b->FIntID ? -1 : (a->FIntID > b->FIntID ? 1 : 0);
}

// The stored order: a damaged file may give two groups one identifier, and the sort is not
// stable, so the names break the tie exactly (case and marks included); else such groups swap
// places on every save.
int VergleicheGruppenIDsUndNamen(const TTerminGruppe *a, const TTerminGruppe *b)
{
    const int ids = VergleicheGruppenIDs(a, b);
    return ids != 0 ? ids : QString::compare(a->FName, b->FName, Qt::CaseSensitive);
}

int VergleicheGruppenNamen(const TTerminGruppe *a, const TTerminGruppe *b)
{
    return QString::compare(a->FName, b->FName, Qt::CaseInsensitive);
}

QString GruppenName(const TTerminGruppe *gruppe)
{
    return gruppe->FName;
}

} // namespace

TTerminGruppe::TTerminGruppe(int32_t intID, QString name)
    : FIntID(intID)
    , FName(std::move(name))
{
}

TTerminGruppe::TTerminGruppe(TReader &reader)
{
    FIntID = reader.ReadInteger();
    FName = reader.ReadString();
}

void TTerminGruppe::Write(TWriter &writer) const
{
    writer.WriteInteger(FIntID);
    writer.WriteString(FName);
}

TTerminGruppen::TTerminGruppen()
    : TDatenBestand(QStringLiteral("TGruppen.pvd3"), QStringLiteral("@PVD_GRUPPEN@"), 1)
    , FIntIDs(&VergleicheGruppenIDsUndNamen, &GruppenName, true)
    , FNamen(&VergleicheGruppenNamen, &GruppenName, false)
    , FStandard(std::make_unique<TTerminGruppe>(0, QStringLiteral("(Standard)")))
{
    FIntIDs.SetSorted(true);
    FNamen.SetSorted(true);
}

TTerminGruppen::~TTerminGruppen()
{
    FNamen.RemoveAll();
}

TTerminGruppe *TTerminGruppen::AddGruppe(const QString &name)
{
    const int32_t intID = FIntIDs.Count() == 0 ? 1 : FIntIDs.Last()->FIntID + 1;
    auto gruppe = std::make_unique<TTerminGruppe>(intID, name);
    FIntIDs.Add(gruppe.get());
    FNamen.Add(gruppe.get());
    return gruppe.release();
}

void TTerminGruppen::DelGruppe(TTerminGruppe *gruppe)
{
    if (!gruppe || gruppe == FStandard.get() || FIntIDs.IndexOf(gruppe) < 0)
        return;
    FNamen.RemoveItem(gruppe);
    FIntIDs.RemoveItem(gruppe);
    FEntfernt.emplace_back(gruppe);
}

void TTerminGruppen::Umbenennen(TTerminGruppe *gruppe, const QString &name)
{
    if (!gruppe || gruppe == FStandard.get() || FNamen.RemoveItem(gruppe) < 0)
        return;
    gruppe->FName = name;
    FNamen.Add(gruppe);
}

bool TTerminGruppen::Enthaelt(const TTerminGruppe *gruppe) const
{
    return gruppe && (gruppe == FStandard.get() || FIntIDs.IndexOf(gruppe) >= 0);
}

TTerminGruppe *TTerminGruppen::GetGruppe(int32_t intID) const
{
    if (intID <= 0)
        return FStandard.get();
    // The pool is sorted by identifier and name: search the identifier alone.
    int32_t unten = 0;
    int32_t oben = FIntIDs.Count();
    while (unten < oben) {
        const int32_t mitte = unten + (oben - unten) / 2;
        if (FIntIDs[mitte]->FIntID < intID)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    return unten < FIntIDs.Count() && FIntIDs[unten]->FIntID == intID ? FIntIDs[unten]
                                                                      : FStandard.get();
}

void TTerminGruppen::FillStrings(TStrings &strings, bool keine) const
{
    strings.Clear();
    if (keine)
        strings.AddObject(KeineGruppe()->FName, KeineGruppe());
    strings.AddObject(FStandard->FName, FStandard.get());
    FNamen.FillStrings(strings, nullptr, false);
}

void TTerminGruppen::FillListView(QListWidget &listView) const
{
    listView.setUpdatesEnabled(false);
    FNamen.FillListItems(listView);
    listView.setUpdatesEnabled(true);
}

void TTerminGruppen::BeginneLesen()
{
    FGelesen.clear();
}

void TTerminGruppen::LeseEintrag(TReader &reader, int32_t)
{
    FGelesen.push_back(std::make_unique<TTerminGruppe>(reader));
}

void TTerminGruppen::UebernimmGelesenes()
{
    // A group whose identifier is read again keeps its object and takes the name read, so that
    // whatever borrows it (the open layout, planner columns, the items of every collection)
    // still finds it; a group the file no longer has leaves the collection but lives on with it,
    // as a deleted one does.
    std::vector<TTerminGruppe *> bisher;
    for (TTerminGruppe *gruppe : FIntIDs)
        bisher.push_back(gruppe);
    FNamen.RemoveAll();
    FIntIDs.RemoveAll();
    FIntIDs.SetSorted(false);
    FNamen.SetSorted(false);
    for (auto &gelesen : FGelesen) {
        TTerminGruppe *gruppe = nullptr;
        for (TTerminGruppe *&alt : bisher) {
            if (alt && alt->FIntID == gelesen->FIntID) {
                gruppe = std::exchange(alt, nullptr);
                gruppe->FName = gelesen->FName;
                break;
            }
        }
        if (!gruppe)
            gruppe = gelesen.release();
        FIntIDs.Add(gruppe);
        FNamen.Add(gruppe);
    }
    for (TTerminGruppe *alt : bisher)
        if (alt)
            FEntfernt.emplace_back(alt);
    FGelesen.clear();
    FIntIDs.SetSorted(true);
    FNamen.SetSorted(true);
}

void TTerminGruppen::VerwirfGelesenes()
{
    FGelesen.clear();
}

int32_t TTerminGruppen::AnzahlEintraege() const
{
    return FIntIDs.Count();
}

void TTerminGruppen::SchreibeEintraege(TWriter &writer) const
{
    for (const TTerminGruppe *gruppe : FIntIDs)
        gruppe->Write(writer);
}

TTerminGruppen &TerminGruppen()
{
    static TTerminGruppen gruppen;
    return gruppen;
}

TTerminGruppe *KeineGruppe()
{
    static TTerminGruppe keine(-1, QStringLiteral("(Keine)"));
    return &keine;
}

TTerminGruppe *StandardGruppe()
{
    return TerminGruppen().Standard();
}

} // namespace opv

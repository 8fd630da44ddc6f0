#pragma once
// The collections of identified planner items (persons, appointment kinds, resources): items
// with a stable identifier that other files and the layout refer to, two sorted views, and a
// placeholder that stands for any identifier no item has.
#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/ObjPool.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_TerminGruppen.h"

#include <QListWidget>
#include <QListWidgetItem>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace opv {

// Something that keeps pointers to the items of an identified collection: schedules, bookings,
// a calendar field's person or resource settings. Before the collection frees items (a delete,
// a read that replaces them) each holder notes the identifiers it refers to, and afterwards
// looks them up again, so that no pointer outlives its item; an identifier that went away gives
// the placeholder.
class TVerweisHalter
{
public:
    virtual ~TVerweisHalter() = default;
    virtual void MerkeVerweise() = 0;
    virtual void ErneuereVerweise() = 0;
};

// An identified collection of T on the data-file frame. T provides: a constructor with a group
// (the defaults), the reading constructor, Write, FIntID, FGruppe, static VergleicheNamen (the
// name view's order) and ListenText (the text of FuelleListe).
template<class T> class TKennungBestand : public TDatenBestandPool<T>
{
public:
    TKennungBestand(QString dateiName, QString magic)
        : TDatenBestandPool<T>(std::move(dateiName), std::move(magic), 1)
        , FIntIDs(&VergleicheIDs, &T::ListenText, true)
        , FNamen(&T::VergleicheNamen, &T::ListenText, false)
        , FKey(std::make_unique<T>(StandardGruppe()))
        , FPlatzhalter(std::make_unique<T>(StandardGruppe()))
    {
        FPlatzhalter->FIntID = 0;
        FIntIDs.SetSorted(true);
        FNamen.SetSorted(true);
    }
    ~TKennungBestand() override { FNamen.RemoveAll(); }

    // Identifier = highest present + 1, or 1 for an empty collection; the collection owns info.
    void AddInfo(T *info)
    {
        info->FIntID = FIntIDs.Count() == 0 ? 1 : FIntIDs.Last()->FIntID + 1;
        FIntIDs.Add(info);
        FNamen.Add(info);
    }
    // Frees the item; holders that still referred to it take the placeholder.
    void DelInfo(T *info)
    {
        if (!info || FIntIDs.IndexOf(info) < 0)
            return;
        ErsetzeEintraege([&] {
            FNamen.RemoveItem(info);
            FIntIDs.DeleteItem(info);
        });
    }
    // Puts an item whose names changed back into its place in the name view.
    void Einordnen(T *info)
    {
        if (FNamen.RemoveItem(info) >= 0)
            FNamen.Add(info);
    }
    int32_t Count() const { return FIntIDs.Count(); }
    // In identifier order.
    T *Items(int32_t index) const { return FIntIDs.GetItems(index); }
    // The item of the identifier, or the placeholder: never nothing.
    T *GetInfo(int32_t intID) const
    {
        FKey->FIntID = intID;
        T *info = intID > 0 ? FIntIDs.FindItem(FKey.get()) : nullptr;
        return info ? info : FPlatzhalter.get();
    }
    // Lives as long as the collection; reading resets it in place.
    T *Platzhalter() const { return FPlatzhalter.get(); }

    void CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const
    {
        for (const T *info : FIntIDs)
            if (info->FGruppe == gruppe)
                ++used;
    }
    // The group's items move to the standard group; the file is written when any moved.
    void DeleteGruppe(const TTerminGruppe *gruppe)
    {
        if (GruppeAnStandard(FIntIDs, gruppe))
            this->Write();
    }
    // The group's items in name order with the item as object.
    void FuelleListe(TStrings &strings, const TTerminGruppe *gruppe) const
    {
        strings.Clear();
        for (T *info : FNamen)
            if (info->FGruppe == gruppe)
                strings.AddObject(T::ListenText(info), info);
    }

    void Anmelden(TVerweisHalter *halter) { FHalter.push_back(halter); }
    // Holders sign on once, when they are made. Documents hold thousands of them, and readers
    // make and drop short-lived ones by the hundred: those are at the end, so the search starts
    // there.
    void Abmelden(TVerweisHalter *halter)
    {
        const auto found = std::find(FHalter.rbegin(), FHalter.rend(), halter);
        if (found != FHalter.rend())
            FHalter.erase(std::next(found).base());
    }

protected:
    const TObjPool<T> &Pool() const override { return FIntIDs; }
    void UebernimmGelesenes() override
    {
        ErsetzeEintraege([&] {
            FNamen.RemoveAll();
            this->UebernimmInPool(FIntIDs);
            FNamen.SetSorted(false);
            for (T *info : FIntIDs)
                FNamen.Add(info);
            FNamen.SetSorted(true);
            // In place: every pointer to the placeholder stays valid.
            *FPlatzhalter = T(StandardGruppe());
            FPlatzhalter->FIntID = 0;
        });
    }

private:
    static int VergleicheIDs(const T *a, const T *b)
    {
        return a->FIntID < b->FIntID ? -1 : (a->FIntID > b->FIntID ? 1 : 0);
    }
    template<class F> void ErsetzeEintraege(F &&ersetze)
    {
        for (TVerweisHalter *halter : FHalter)
            halter->MerkeVerweise();
        ersetze();
        for (TVerweisHalter *halter : FHalter)
            halter->ErneuereVerweise();
    }

    TObjPool<T> FIntIDs; // owns the items
    TObjPool<T> FNamen;
    std::unique_ptr<T> FKey;
    std::unique_ptr<T> FPlatzhalter;
    std::vector<TVerweisHalter *> FHalter;
};

// A calendar field's settings for the items of collection B, one TInfo each (its item type
// TInfo::TItem, the item pointer Verweis(), FAnzeigen, FZelle), in the layout: Int count, then
// per entry Int identifier, Bool shown, Int left, top, right, bottom.
template<class TInfo, class B> class TTagAuswahl : public TVerweisHalter
{
public:
    using T = typename TInfo::TItem;

    explicit TTagAuswahl(B &bestand)
        : FBestand(bestand)
    {
        FBestand.Anmelden(this);
    }
    ~TTagAuswahl() override { FBestand.Abmelden(this); }
    TTagAuswahl(const TTagAuswahl &) = delete;
    TTagAuswahl &operator=(const TTagAuswahl &) = delete;

    void Assign(const TTagAuswahl &source)
    {
        FInfos.clear();
        for (const std::unique_ptr<TInfo> &info : source.FInfos)
            FInfos.push_back(std::make_unique<TInfo>(*info));
    }
    int32_t Count() const { return int32_t(FInfos.size()); }
    TInfo *GetItems(int32_t index) const { return FInfos[size_t(index)].get(); }
    // The entry of the item, or nullptr.
    TInfo *GetItem(const T *item) const
    {
        for (const std::unique_ptr<TInfo> &info : FInfos)
            if (info->Verweis() == item)
                return info.get();
        return nullptr;
    }
    // The group's items in name order, each ticked when shown. The line's data is the entry; an
    // item without one gets a provisional entry (not shown), which joins the field's entries only
    // through Uebernimm, once the user changes it: showing the list changes nothing.
    void FillListBox(QListWidget &listBox, const TTerminGruppe *gruppe)
    {
        listBox.clear();
        FVorlaeufig.clear();
        TStrings items;
        FBestand.FuelleListe(items, gruppe);
        for (int32_t i = 0; i < items.Count(); ++i) {
            T *item = static_cast<T *>(items.Objects(i));
            TInfo *info = GetItem(item);
            if (!info) {
                FVorlaeufig.push_back(std::make_unique<TInfo>(item));
                info = FVorlaeufig.back().get();
            }
            auto *line = new QListWidgetItem(T::AnzeigeText(item), &listBox);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(info->FAnzeigen ? Qt::Checked : Qt::Unchecked);
            line->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(info)));
        }
    }

    // A provisional entry of the last FillListBox becomes one of the field's; nothing for any
    // other entry.
    void Uebernimm(const TInfo *info)
    {
        const auto found = std::find_if(FVorlaeufig.begin(), FVorlaeufig.end(),
                                        [info](const auto &v) { return v.get() == info; });
        if (found == FVorlaeufig.end())
            return;
        FInfos.push_back(std::move(*found));
        FVorlaeufig.erase(found);
        Sortiere();
    }

    // Every value is read before the settings are replaced; a missing item gives the
    // placeholder.
    void Read(TReader &reader)
    {
        const int32_t count = reader.ReadInteger();
        const qint64 left = reader.BytesLeft();
        // An entry takes at least 1 + 1 + 4 bytes.
        if (count < 0 || (left >= 0 && qint64(count) * 6 > left))
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        std::vector<std::unique_ptr<TInfo>> read;
        for (int32_t i = 0; i < count; ++i) {
            auto info = std::make_unique<TInfo>(FBestand.GetInfo(reader.ReadInteger()));
            info->FAnzeigen = reader.ReadBoolean();
            info->FZelle.Left = reader.ReadInteger();
            info->FZelle.Top = reader.ReadInteger();
            info->FZelle.Right = reader.ReadInteger();
            info->FZelle.Bottom = reader.ReadInteger();
            read.push_back(std::move(info));
        }
        FInfos = std::move(read);
        Sortiere();
    }
    void Write(TWriter &writer) const
    {
        writer.WriteInteger(Count());
        for (const std::unique_ptr<TInfo> &info : FInfos) {
            writer.WriteInteger(info->Verweis() ? info->Verweis()->FIntID : 0);
            writer.WriteBoolean(info->FAnzeigen);
            writer.WriteInteger(info->FZelle.Left);
            writer.WriteInteger(info->FZelle.Top);
            writer.WriteInteger(info->FZelle.Right);
            writer.WriteInteger(info->FZelle.Bottom);
        }
    }

    void MerkeVerweise() override
    {
        FGemerkt.clear();
        for (const auto *liste : {&FInfos, &FVorlaeufig})
            for (const std::unique_ptr<TInfo> &info : *liste)
                FGemerkt.push_back(info->Verweis() ? info->Verweis()->FIntID : 0);
    }
    void ErneuereVerweise() override
    {
        size_t i = 0;
        for (auto *liste : {&FInfos, &FVorlaeufig})
            for (std::unique_ptr<TInfo> &info : *liste)
                if (i < FGemerkt.size())
                    info->Verweis() = FBestand.GetInfo(FGemerkt[i++]);
        FGemerkt.clear();
    }

private:
    static int32_t Kennung(TInfo &info) { return info.Verweis() ? info.Verweis()->FIntID : 0; }
    // By the item's identifier; equal identifiers keep their order.
    void Sortiere()
    {
        std::stable_sort(FInfos.begin(), FInfos.end(),
                         [](const auto &a, const auto &b) { return Kennung(*a) < Kennung(*b); });
    }

    B &FBestand;
    std::vector<std::unique_ptr<TInfo>> FInfos; // owned, by the item's identifier
    // The entries the list shows for items the field has none for yet; not part of the field.
    std::vector<std::unique_ptr<TInfo>> FVorlaeufig;
    std::vector<int32_t> FGemerkt;
};

} // namespace opv

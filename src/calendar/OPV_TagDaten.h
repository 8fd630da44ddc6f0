#pragma once
// What a calendar field's day notes and day pictures share: one owning pool of T kept by the
// whole day of T::FDatum, copied with the field and written into its layout values as Int count
// followed by the items.
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/ObjPool.h"
#include "base/SortList.h"
#include "base/TypedStream.h"

#include <QString>

#include <cmath>
#include <memory>
#include <vector>

namespace opv {

// T provides FDatum, a copying constructor and Write; ListenText gives the item's list text.
template<class T> class TTagDaten
{
public:
    explicit TTagDaten(TObjPoolGetString<T> listenText)
        : FItems(&VergleicheTage, std::move(listenText), true)
        , FKey(std::make_unique<T>())
    {
        FItems.SetSorted(true);
    }
    TTagDaten(const TTagDaten &) = delete;
    TTagDaten &operator=(const TTagDaten &) = delete;

    int32_t Count() const { return FItems.Count(); }
    T *Items(int32_t index) const { return FItems.GetItems(index); }
    // Replaces every item by a copy of the source's.
    void Assign(const TTagDaten &source)
    {
        if (&source == this)
            return;
        FItems.Clear();
        for (const T *item : source.FItems)
            FItems.Add(new T(*item));
    }
    // Before today.
    bool HatAlteDaten() const
    {
        const double today = DateToDateTime(TClock::Today());
        for (const T *item : FItems)
            if (std::floor(item->FDatum) < today)
                return true;
        return false;
    }
    void FillStrings(TStrings &strings) const { FItems.FillStrings(strings); }
    // After an item's day changed: it leaves the pool and joins it again at its new day, so that
    // the pool stays ordered and lookups by day find it.
    void Einordnen(T *item)
    {
        if (FItems.RemoveItem(item) >= 0)
            FItems.Add(item);
    }
    bool Enthaelt(const T *item) const { return FItems.IndexOf(item) >= 0; }

    void Write(TWriter &writer) const
    {
        writer.WriteInteger(FItems.Count());
        for (const T *item : FItems)
            item->Write(writer);
    }

protected:
    void AddItem(T *item) { FItems.Add(item); }
    void DelItem(T *item) { FItems.DeleteItem(item); }
    void DelOld()
    {
        const double today = DateToDateTime(TClock::Today());
        for (int32_t i = FItems.Count() - 1; i >= 0; --i)
            if (std::floor(FItems.GetItems(i)->FDatum) < today)
                FItems.Delete(i);
    }
    // The item of the whole day, or nullptr.
    T *FindItem(TDateTime datum) const
    {
        FKey->FDatum = datum;
        return FItems.FindItem(FKey.get());
    }
    // Every item is read (by lies) before any replaces the present ones, which are then
    // sorted once; an item takes at least mindestBytes.
    template<class F> void ReadItems(TReader &reader, qint64 mindestBytes, F &&lies)
    {
        const int32_t count = reader.ReadInteger();
        const qint64 left = reader.BytesLeft();
        if (count < 0 || (left >= 0 && qint64(count) * mindestBytes > left))
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        std::vector<std::unique_ptr<T>> read;
        for (int32_t i = 0; i < count; ++i)
            read.push_back(lies());
        FItems.Clear();
        FItems.SetSorted(false);
        for (std::unique_ptr<T> &item : read)
            FItems.Add(item.release());
        FItems.SetSorted(true);
    }

private:
    static int VergleicheTage(const T *a, const T *b)
    {
        const double x = std::floor(a->FDatum);
        const double y = std::floor(b->FDatum);
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    TObjPool<T> FItems; // owns the items
    std::unique_ptr<T> FKey;
};

// A day of the layout: a finite value inside the years 1 to 9999, else a read error.
TDateTime LeseLayoutTag(TReader &reader);

} // namespace opv

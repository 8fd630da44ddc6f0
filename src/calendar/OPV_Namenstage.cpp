/*
 * Keeps the name days in two lists over the same objects, one ordered by month, day and index, the
 * other by month, day and name. Adding, deleting and clearing touch both lists, so they hold the
 * same entries. A query builds a key that sorts ahead of its day's names, lets the list find that
 * position and walks on until the day changes. Loading replaces the contents only after the entire
 * file has been read, and a failed load leaves a flag that the next write passes on.
 */
#include "calendar/OPV_Namenstage.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_DatenDatei.h"

#include <QFile>

#include <memory>
#include <vector>

namespace opv {

namespace {

const char *const DateiName = "Namenstage.pvd4";
// A record takes at least this many bytes: four small integers and booleans and an empty name.
constexpr qint64 KleinsterEintrag = 2 + 2 + 2 + 1 + 2 + 1;

// Month decides first, then day, then index: 5 March comes before 12 March, and both before 1
// April. The day searches rely on this grouping, because they stop at the first entry of another
// day.
int VergleicheIndex(const TNamenstag *a, const TNamenstag *b)
{
    if (a->FMonat != b->FMonat)
        return a->FMonat < b->FMonat ? -1 : 1;
    if (a->FTag != b->FTag)
        return a->FTag < b->FTag ? -1 : 1;
    return a->FIndex < b->FIndex ? -1 : a->FIndex > b->FIndex ? 1 : 0;
}

// Equal names on the same day compare as 0 even if they differ in case or index.
int VergleicheNamen(const TNamenstag *a, const TNamenstag *b)
{
    if (a->FMonat != b->FMonat)
        return a->FMonat < b->FMonat ? -1 : 1;
    if (a->FTag != b->FTag)
        return a->FTag < b->FTag ? -1 : 1;
    return QString::compare(a->FName, b->FName, Qt::CaseInsensitive);
}

QString NamenstagText(const TNamenstag *item)
{
    return item->FName;
}

// Range check before narrowing: 65536 would otherwise turn into 0 and pass as a valid number.
uint16_t Lese16(TReader &reader)
{
    const int32_t value = reader.ReadInteger();
    if (value < 0 || value > 0xFFFF)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return uint16_t(value);
}

} // namespace

TNamenstag::TNamenstag(TReader &reader)
{
    Read(reader);
}

// The fields must be read in the order in which Write puts them out. They go into a temporary
// first, so an exception halfway leaves this object as it was.
void TNamenstag::Read(TReader &reader)
{
    TNamenstag read;
    read.FMonat = Lese16(reader);
    read.FTag = Lese16(reader);
    read.FIndex = reader.ReadInteger();
    read.FWeiblich = reader.ReadBoolean();
    read.FName = reader.ReadString();
    read.FAnzeigen = reader.ReadBoolean();
    *this = read;
}

void TNamenstag::Write(TWriter &writer) const
{
    writer.WriteInteger(FMonat);
    writer.WriteInteger(FTag);
    writer.WriteInteger(FIndex);
    writer.WriteBoolean(FWeiblich);
    writer.WriteString(FName);
    writer.WriteBoolean(FAnzeigen);
}

TNamenstage::TNamenstage()
    : FIndexSort(&VergleicheIndex, &NamenstagText, true)
    , FNamenSort(&VergleicheNamen, &NamenstagText, false)
{
    FIndexSort.SetSorted(true);
    FNamenSort.SetSorted(true);
}

void TNamenstage::Add(TNamenstag *item)
{
    FIndexSort.Add(item);
    FNamenSort.Add(item);
}

// The name list lets go of the item first, while the object still exists; the index list deletes
// it last. Clear keeps the same order.
void TNamenstage::Delete(TNamenstag *item)
{
    FNamenSort.RemoveItem(item);
    FIndexSort.DeleteItem(item);
}

void TNamenstage::Clear()
{
    FNamenSort.RemoveAll();
    FIndexSort.Clear();
}

void TNamenstage::SortIndex()
{
    FIndexSort.Sort();
}

void TNamenstage::SortNamen()
{
    FNamenSort.Sort();
}

void TNamenstage::FillStrings(TStrings &strings, uint16_t aktTag, uint16_t aktMonat) const
{
    strings.Clear();
    TNamenstag key;
    key.FMonat = aktMonat;
    key.FTag = aktTag;
    // With index -1 the key sorts before the day's entries numbered from 0, so the search lands on
    // the first of them.
    key.FIndex = -1;
    int32_t index = 0;
    FIndexSort.Find(&key, index);
    for (; index < FIndexSort.Count(); ++index) {
        TNamenstag *item = FIndexSort.GetItems(index);
        if (item->FMonat != aktMonat || item->FTag != aktTag)
            break;
        strings.AddObject(item->FName, item);
    }
}

// A sex of 0 takes male names, 1 female names and a negative value both. Skipped names don't count
// towards dieErsten, and a limit of 0 or less means no limit. A day without names gives an empty
// string.
QString TNamenstage::Namen(const TObjPool<TNamenstag> &pool,
                           uint16_t tag,
                           uint16_t monat,
                           int sex,
                           int32_t dieErsten) const
{
    TNamenstag key;
    key.FMonat = monat;
    key.FTag = tag;
    // The index matters in the index list; in the name list the key's empty name puts it ahead of
    // the day's entries.
    key.FIndex = -1;
    int32_t index = 0;
    pool.Find(&key, index);
    QStringList names;
    for (; index < pool.Count(); ++index) {
        const TNamenstag *item = pool.GetItems(index);
        // The day's list ends at the first name that is not shown.
        if (item->FMonat != monat || item->FTag != tag || !item->FAnzeigen)
            break;
        if (sex >= 0 && item->FWeiblich != (sex == 1))
            continue;
        names.append(item->FName);
        if (dieErsten > 0 && names.size() >= dieErsten)
            break;
    }
    return names.join(QStringLiteral(", "));
}

QString TNamenstage::GetText(uint16_t aktTag,
                             uint16_t aktMonat,
                             TNTArten arten,
                             TNTReihenfolge reihenfolge,
                             bool alphabetisch,
                             int32_t dieErsten) const
{
    const TObjPool<TNamenstag> &pool = alphabetisch ? FNamenSort : FIndexSort;
    if (arten == ntaMaennlich)
        return Namen(pool, aktTag, aktMonat, 0, dieErsten);
    if (arten == ntaWeibliche)
        return Namen(pool, aktTag, aktMonat, 1, dieErsten);
    if (reihenfolge == ntrWieListe)
        return Namen(pool, aktTag, aktMonat, -1, dieErsten);
    // The second call takes the other sex through 1 - first: for ntrWdannM that is 1, then 0. The
    // limit applies to each call, so a dieErsten of 2 can give up to four names here.
    const int first = reihenfolge == ntrWdannM ? 1 : 0;
    const QString a = Namen(pool, aktTag, aktMonat, first, dieErsten);
    const QString b = Namen(pool, aktTag, aktMonat, 1 - first, dieErsten);
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QStringLiteral(", ") + b;
}

QString TNamenstage::DateiPfad()
{
    return Optionen().RootPath + QLatin1String(DateiName);
}

bool TNamenstage::Read()
{
    const QString path = DateiPfad();
    // The shared file only fills in when the user's own is absent, so existing entries are not
    // overwritten.
    const QString shared = SharedFolder() + QLatin1String(DateiName);
    if (!QFile::exists(path) && QFile::exists(shared))
        QFile::copy(shared, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<std::unique_ptr<TNamenstag>> read;
    try {
        TReader reader(file, DataStreamBufferSize);
        const int32_t count = reader.ReadInteger();
        const qint64 left = reader.BytesLeft();
        // A count the remaining bytes cannot hold is refused before memory is reserved: 3 entries
        // need at least 30 bytes. A negative left skips the size test.
        if (count < 0 || (left >= 0 && qint64(count) * KleinsterEintrag > left))
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        read.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i)
            read.push_back(std::make_unique<TNamenstag>(reader));
    } catch (const Exception &) {
        // Nothing of a damaged file is taken over; the next write keeps a copy of it.
        FBeschaedigt = true;
        return false;
    }
    Clear();
    // Sorting is off while the entries are added and comes back on once both lists are full.
    FIndexSort.SetSorted(false);
    FNamenSort.SetSorted(false);
    for (std::unique_ptr<TNamenstag> &item : read)
        Add(item.release());
    FIndexSort.SetSorted(true);
    FNamenSort.SetSorted(true);
    FBeschaedigt = false;
    return true;
}

void TNamenstage::Write()
{
    FNamenSort.Sort();
    SchreibeDatenDatei(DateiPfad(), QLatin1String(DateiName), FBeschaedigt,
                       [this](TWriter &writer) {
                           writer.WriteInteger(FIndexSort.Count());
                           for (int32_t i = 0; i < FIndexSort.Count(); ++i)
                               FIndexSort.GetItems(i)->Write(writer);
                       });
    // Reached only if writing did not throw; otherwise the flag stays set for the next attempt.
    FBeschaedigt = false;
}

TNamenstage &Namenstage()
{
    static TNamenstage collection;
    return collection;
}

} // namespace opv

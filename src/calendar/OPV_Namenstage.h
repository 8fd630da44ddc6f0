#pragma once
#include "base/ObjPool.h"

#include <QString>

#include <cstdint>

namespace opv {

class TReader;
class TStrings;
class TWriter;

// A first name celebrated on a day of the year.
class TNamenstag
{
public:
    TNamenstag() = default;
    explicit TNamenstag(TReader &reader);
    void Read(TReader &reader);
    void Write(TWriter &writer) const;

    uint16_t FMonat = 0;
    uint16_t FTag = 0;
    int32_t FIndex = 0; // position within the day
    bool FWeiblich = false;
    QString FName;
    bool FAnzeigen = true;
};

enum TNTArten : int32_t { ntaAlle, ntaMaennlich, ntaWeibliche };
enum TNTReihenfolge : int32_t { ntrWieListe, ntrWdannM, ntrMdannW };

// The name days of the year, read from "Namenstage.pvd4" in the data folder.
class TNamenstage
{
public:
    TNamenstage();

    void Add(TNamenstag *item);
    void Delete(TNamenstag *item);
    void Clear();
    int32_t Count() const { return FIndexSort.Count(); }
    TNamenstag *Items(int32_t index) const { return FIndexSort.GetItems(index); }

    void FillStrings(TStrings &strings, uint16_t aktTag, uint16_t aktMonat) const;
    QString GetText(uint16_t aktTag,
                    uint16_t aktMonat,
                    TNTArten arten,
                    TNTReihenfolge reihenfolge,
                    bool alphabetisch,
                    int32_t dieErsten) const;
    void SortIndex();
    void SortNamen();

    // True when the file was read whole; otherwise the collection keeps what it had. A missing
    // file in the data folder is first copied from the shared folder.
    bool Read();
    // Replaces the file atomically; a file found damaged by Read is kept aside first.
    void Write();
    static QString DateiPfad();

private:
    QString Namen(const TObjPool<TNamenstag> &pool,
                  uint16_t tag,
                  uint16_t monat,
                  int sex, // -1 all, 0 male, 1 female
                  int32_t dieErsten) const;

    TObjPool<TNamenstag> FIndexSort; // owns the name days
    TObjPool<TNamenstag> FNamenSort;
    bool FBeschaedigt = false;
};

// The program-wide collection.
TNamenstage &Namenstage();

} // namespace opv

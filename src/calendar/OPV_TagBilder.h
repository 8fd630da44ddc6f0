#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace opv {

class TBildInfo;
class TReader;
class TStrings;
class TWriter;

// A calendar field's picture for one day.
class TTagBildInfo
{
public:
    TTagBildInfo();
    // A record of the layout written under version fileVers.
    TTagBildInfo(TReader &reader, int32_t fileVers);
    explicit TTagBildInfo(const TTagBildInfo &source);
    ~TTagBildInfo();
    TTagBildInfo &operator=(const TTagBildInfo &) = delete;

    // Day, name and picture settings.
    void Assign(const TTagBildInfo &source);
    // Takes the values over only when the whole record was read.
    void Read(TReader &reader, int32_t fileVers);
    void Write(TWriter &writer) const;

    TDateTime FDatum = 0;
    QString FName;
    std::unique_ptr<TBildInfo> BildInfo; // owned
};

// A calendar field's day pictures, one per day, by day. In the layout: Int count, then the
// pictures.
class TTagBilder
{
public:
    TTagBilder();
    ~TTagBilder();
    TTagBilder(const TTagBilder &) = delete;
    TTagBilder &operator=(const TTagBilder &) = delete;

    void AddBild(TTagBildInfo *bild);
    void Assign(const TTagBilder &source);
    void DelBild(TTagBildInfo *bild);
    // Before today.
    void DelOldBilder();
    bool HatAlteDaten() const;
    // The date, and ": " + name when named, with the picture as object.
    void FillStrings(TStrings &strings) const;
    TTagBildInfo *FindBild(TDateTime datum) const;
    // The day's picture settings; without one, those of day zusTag of the month when zusTag is
    // not 0; nullptr when neither has a picture.
    TBildInfo *GetBildInfo(uint16_t tag, uint16_t monat, uint16_t jahr, uint16_t zusTag) const;
    int32_t Count() const { return FItems.Count(); }
    TTagBildInfo *Items(int32_t index) const { return FItems.GetItems(index); }
    // All pictures are read before any replaces the present ones.
    void Read(TReader &reader, int32_t fileVers);
    void Write(TWriter &writer) const;

private:
    TObjPool<TTagBildInfo> FItems; // owns the pictures
    std::unique_ptr<TTagBildInfo> FKey;
};

} // namespace opv

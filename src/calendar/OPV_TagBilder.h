#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "calendar/OPV_TagDaten.h"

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
class TTagBilder : public TTagDaten<TTagBildInfo>
{
public:
    TTagBilder();

    void AddBild(TTagBildInfo *bild) { AddItem(bild); }
    void DelBild(TTagBildInfo *bild) { DelItem(bild); }
    void DelOldBilder() { DelOld(); }
    TTagBildInfo *FindBild(TDateTime datum) const { return FindItem(datum); }
    // The day's picture settings; without one, those of day zusTag of the month when zusTag is
    // not 0; nullptr when neither has a picture.
    TBildInfo *GetBildInfo(uint16_t tag, uint16_t monat, uint16_t jahr, uint16_t zusTag) const;
    void Read(TReader &reader, int32_t fileVers);
};

} // namespace opv

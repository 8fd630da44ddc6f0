/*
 * Keeps the pictures of single days and moves them to and from the layout stream. TTagBilder reads
 * a count, then lets each TTagBildInfo build itself from the reader; the base class swaps the new
 * items in only after the last one was read. Lookups go by whole day and hand out the settings
 * still owned by the picture, so a pointer from GetBildInfo must not outlive it.
 */
#include "calendar/OPV_TagBilder.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "pictures/BildInfo.h"

#include <QDate>

#include <cmath>

namespace opv {

namespace {

QString BildListenText(const TTagBildInfo *bild)
{
    QString text = FormatDate(bild->FDatum);
    if (!bild->FName.isEmpty())
        text += QStringLiteral(": ") + bild->FName;
    return text;
}

} // namespace

// A new picture starts on tomorrow's date.
TTagBildInfo::TTagBildInfo()
    : FDatum(DateToDateTime(TClock::Today().addDays(1)))
    , BildInfo(std::make_unique<TBildInfo>())
{
}

TTagBildInfo::TTagBildInfo(TReader &reader, int32_t fileVers)
    : BildInfo(std::make_unique<TBildInfo>())
{
    Read(reader, fileVers);
}

TTagBildInfo::TTagBildInfo(const TTagBildInfo &source)
    : BildInfo(std::make_unique<TBildInfo>())
{
    Assign(source);
}

TTagBildInfo::~TTagBildInfo() = default;

void TTagBildInfo::Assign(const TTagBildInfo &source)
{
    if (&source == this)
        return;
    FDatum = source.FDatum;
    FName = source.FName;
    BildInfo->Assign(*source.BildInfo);
}

void TTagBildInfo::Read(TReader &reader, int32_t fileVers)
{
    const TDateTime datum = LeseLayoutTag(reader);
    QString name = reader.ReadString();
    // All three parts are read into locals first: if any read throws, the members below still hold
    // their former values.
    auto bild = std::make_unique<TBildInfo>(reader, fileVers, false);
    FDatum = datum;
    FName = std::move(name);
    BildInfo = std::move(bild);
}

void TTagBildInfo::Write(TWriter &writer) const
{
    writer.WriteFloat(FDatum);
    writer.WriteString(FName);
    BildInfo->Write(writer);
}

TTagBilder::TTagBilder()
    : TTagDaten<TTagBildInfo>(&BildListenText)
{
}

TBildInfo *
TTagBilder::GetBildInfo(uint16_t tag, uint16_t monat, uint16_t jahr, uint16_t zusTag) const
{
    // A day the month lacks, such as 31 April, gives an invalid date; the lookup is skipped and
    // zusTag still gets its turn.
    const QDate date(jahr, monat, tag);
    if (const TTagBildInfo *bild = date.isValid() ? FindBild(DateToDateTime(date)) : nullptr)
        return bild->BildInfo.get();
    if (zusTag == 0)
        return nullptr;
    const QDate other(jahr, monat, zusTag);
    const TTagBildInfo *bild = other.isValid() ? FindBild(DateToDateTime(other)) : nullptr;
    return bild ? bild->BildInfo.get() : nullptr;
}

void TTagBilder::Read(TReader &reader, int32_t fileVers)
{
    // A picture takes at least its date (11 bytes) and its name.
    ReadItems(reader, 12, [&] { return std::make_unique<TTagBildInfo>(reader, fileVers); });
}

} // namespace opv

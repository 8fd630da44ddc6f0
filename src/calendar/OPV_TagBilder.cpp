#include "calendar/OPV_TagBilder.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/BildInfo.h"

#include <QDate>

#include <cmath>

namespace opv {

namespace {

int VergleicheBildTage(const TTagBildInfo *a, const TTagBildInfo *b)
{
    const double x = std::floor(a->FDatum);
    const double y = std::floor(b->FDatum);
    return x < y ? -1 : (x > y ? 1 : 0);
}

QString BildListenText(const TTagBildInfo *bild)
{
    QString text = FormatDate(bild->FDatum);
    if (!bild->FName.isEmpty())
        text += QStringLiteral(": ") + bild->FName;
    return text;
}

TDateTime LeseBildDatum(TReader &reader)
{
    const double value = reader.ReadFloat();
    if (!std::isfinite(value) || value < EncodeDate(1, 1, 1)
        || value >= EncodeDate(9999, 12, 31) + 1)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return value;
}

} // namespace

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
    const TDateTime datum = LeseBildDatum(reader);
    QString name = reader.ReadString();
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
    : FItems(&VergleicheBildTage, &BildListenText, true)
    , FKey(std::make_unique<TTagBildInfo>())
{
    FItems.SetSorted(true);
}

TTagBilder::~TTagBilder() = default;

void TTagBilder::AddBild(TTagBildInfo *bild)
{
    FItems.Add(bild);
}

void TTagBilder::Assign(const TTagBilder &source)
{
    if (&source == this)
        return;
    FItems.Clear();
    for (const TTagBildInfo *bild : source.FItems)
        FItems.Add(new TTagBildInfo(*bild));
}

void TTagBilder::DelBild(TTagBildInfo *bild)
{
    FItems.DeleteItem(bild);
}

void TTagBilder::DelOldBilder()
{
    const double today = DateToDateTime(TClock::Today());
    for (int32_t i = FItems.Count() - 1; i >= 0; --i)
        if (std::floor(FItems.GetItems(i)->FDatum) < today)
            FItems.Delete(i);
}

bool TTagBilder::HatAlteDaten() const
{
    const double today = DateToDateTime(TClock::Today());
    for (const TTagBildInfo *bild : FItems)
        if (std::floor(bild->FDatum) < today)
            return true;
    return false;
}

void TTagBilder::FillStrings(TStrings &strings) const
{
    FItems.FillStrings(strings);
}

TTagBildInfo *TTagBilder::FindBild(TDateTime datum) const
{
    FKey->FDatum = datum;
    return FItems.FindItem(FKey.get());
}

TBildInfo *
TTagBilder::GetBildInfo(uint16_t tag, uint16_t monat, uint16_t jahr, uint16_t zusTag) const
{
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
    const int32_t count = reader.ReadInteger();
    const qint64 left = reader.BytesLeft();
    // A picture takes at least its date (11 bytes) and its name.
    if (count < 0 || (left >= 0 && qint64(count) * 12 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    std::vector<std::unique_ptr<TTagBildInfo>> read;
    for (int32_t i = 0; i < count; ++i)
        read.push_back(std::make_unique<TTagBildInfo>(reader, fileVers));
    FItems.Clear();
    FItems.SetSorted(false);
    for (std::unique_ptr<TTagBildInfo> &bild : read)
        FItems.Add(bild.release());
    FItems.SetSorted(true);
}

void TTagBilder::Write(TWriter &writer) const
{
    writer.WriteInteger(FItems.Count());
    for (const TTagBildInfo *bild : FItems)
        bild->Write(writer);
}

} // namespace opv

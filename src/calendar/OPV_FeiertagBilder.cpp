/*
 * Keeps the pictures and symbols a layout ties to holidays and finds the one to show on a calendar
 * day. In memory a picture points at its holiday, in the record it carries the identifier, so the
 * holidays must be loaded before a layout's pictures are read. A day lookup goes from the date to
 * a holiday in Feiertage, using the dates last calculated there, and from its identifier to the
 * picture. Deleting a holiday goes through LoescheFeiertag, which removes what points at it before
 * it is freed.
 */
#include "calendar/OPV_FeiertagBilder.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildInfo.h"

#include <algorithm>
#include <vector>

namespace opv {

namespace {

// A picture without a holiday counts as identifier 0, both in the sort order and in the written
// record.
int32_t FeiertagID(const TFeierBild *bild)
{
    return bild->FFeiertag ? bild->FFeiertag->IntID() : 0;
}

int VergleicheIDs(const TFeierBild *a, const TFeierBild *b)
{
    const int32_t x = FeiertagID(a);
    const int32_t y = FeiertagID(b);
    // Compared instead of subtracted, because the difference of two int32_t values can overflow.
    return x < y ? -1 : x > y ? 1 : 0;
}

QString BildName(const TFeierBild *bild)
{
    return bild->FFeiertag ? bild->FFeiertag->FName : QString();
}

} // namespace

TFeierBild::TFeierBild(TFeiertagInfo *feiertag)
    : FFeiertag(feiertag)
{
}

TFeierBild::TFeierBild(TReader &reader)
{
    FFeiertag = Feiertage().GetInfo(reader.ReadInteger());
    FSymbol = reader.ReadBoolean();
    if (reader.ReadBoolean()) {
        std::unique_ptr<TMemoryStream> stream;
        ReadStreamValue(reader, stream);
        if (!stream)
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        SetEMFImage(stream->Bytes());
        // SetEMFImage clears the flag for empty bytes; the record said that a metafile follows, so
        // the flag is set again and Write produces the same record.
        FHatEMF = true;
    }
    if (reader.ReadBoolean()) {
        // The layout's file version must be set before reading, since it is handed to the picture
        // settings; the last argument is true up to version 20 and false from 21 on.
        const int32_t version = LeseDateiVersion();
        FBildInfo = std::make_unique<TBildInfo>(reader, version, version <= 20);
    }
}

TFeierBild::TFeierBild(const TFeierBild &source)
{
    Assign(source);
}

TFeierBild::~TFeierBild() = default;

void TFeierBild::Assign(const TFeierBild &source)
{
    if (&source == this)
        return;
    FFeiertag = source.FFeiertag;
    FSymbol = source.FSymbol;
    FEMFImage = source.FEMFImage;
    FHatEMF = source.FHatEMF;
    // Each object owns its image, so the source's image is cloned; two owners of one pointer would
    // free it twice.
    FImage = source.FImage ? source.FImage->Clone() : nullptr;
    SetBildInfo(source.FBildInfo.get());
}

// An object already held is overwritten in place, so pointers obtained from BildInfo() stay valid
// unless value is nullptr.
void TFeierBild::SetBildInfo(const TBildInfo *value)
{
    if (!value)
        FBildInfo.reset();
    else if (FBildInfo)
        FBildInfo->Assign(*value);
    else
        FBildInfo = std::make_unique<TBildInfo>(*value);
}

void TFeierBild::SetEMFImage(const QByteArray &bytes)
{
    FEMFImage = bytes;
    FHatEMF = !bytes.isEmpty();
    FImage.reset();
    if (FHatEMF) {
        TMemoryStream stream(bytes);
        FImage = TGPImage::FromStream(&stream);
        // An image that failed to load or has no width is dropped, but the bytes and FHatEMF
        // remain: the metafile is still saved while PaintBild draws nothing.
        if (FImage && (FImage->GetLastStatus() != Ok || FImage->GetWidth() == 0))
            FImage.reset();
    }
}

// The order must match the reading constructor. Each optional part follows a boolean that tells
// the reader whether it is there.
void TFeierBild::Write(TWriter &writer) const
{
    writer.WriteInteger(FeiertagID(this));
    writer.WriteBoolean(FSymbol);
    writer.WriteBoolean(FHatEMF);
    if (FHatEMF)
        WriteStreamValue(writer, TMemoryStream(FEMFImage));
    writer.WriteBoolean(FBildInfo != nullptr);
    if (FBildInfo)
        FBildInfo->Write(writer);
}

void TFeierBild::PaintBild(TMyGraphics &graphics,
                           const TGPRectF &outRect,
                           int hAlign,
                           int vAlign) const
{
    if (!FSymbol) {
        // A normal picture: its settings place it themselves, upright.
        if (FBildInfo)
            FBildInfo->PaintBild(&graphics, outRect, NaechsteAusrichtung(TRectAlign(hAlign)),
                                 NaechsteAusrichtung(TRectAlign(vAlign)), 0);
        return;
    }
    if (!FImage)
        return;
    const float width = float(FImage->GetWidth());
    const float height = float(FImage->GetHeight());
    if (width <= 0 || height <= 0 || outRect.Width <= 0 || outRect.Height <= 0)
        return;
    // The smaller ratio wins, so the symbol fits both ways. A 200 x 100 image in a 50 x 50
    // rectangle gets scale 0.25 and becomes 50 x 25; with vAlign 1 half of the free 25 goes above
    // it.
    const float scale = std::min(outRect.Width / width, outRect.Height / height);
    const float w = width * scale;
    const float h = height * scale;
    const float freeX = outRect.Width - w;
    const float freeY = outRect.Height - h;
    const float x = outRect.X + (hAlign == 1 ? freeX / 2 : hAlign == 2 ? freeX : 0);
    const float y = outRect.Y + (vAlign == 1 ? freeY / 2 : vAlign == 2 ? freeY : 0);
    graphics.DrawImage(FImage.get(), TGPRectF {x, y, w, h});
}

TFeierBilder::TFeierBilder()
    : FIntIDs(&VergleicheIDs, &BildName, true)
{
    FIntIDs.SetSorted(true);
}

void TFeierBilder::Add(TFeierBild *bild)
{
    FIntIDs.Add(bild);
}

void TFeierBilder::Delete(TFeierBild *bild)
{
    FIntIDs.DeleteItem(bild);
}

void TFeierBilder::Clear()
{
    FIntIDs.Clear();
}

void TFeierBilder::Sort()
{
    FIntIDs.Sort();
}

void TFeierBilder::Read(TReader &reader)
{
    Uebernehmen(ReadListe(reader));
}

void TFeierBilder::Uebernehmen(std::vector<std::unique_ptr<TFeierBild>> Bilder)
{
    Clear();
    for (std::unique_ptr<TFeierBild> &bild : Bilder)
        Add(bild.release());
}

std::vector<std::unique_ptr<TFeierBild>> TFeierBilder::ReadListe(TReader &reader)
{
    const int32_t count = reader.ReadInteger();
    // Each record takes at least its identifier and three booleans.
    const qint64 left = reader.BytesLeft();
    // Ten records need at least 50 bytes. The product is formed in 64 bits, so a huge count cannot
    // wrap round and pass.
    if (count < 0 || (left >= 0 && qint64(count) * 5 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    std::vector<std::unique_ptr<TFeierBild>> read;
    for (int32_t i = 0; i < count; ++i) {
        auto bild = std::make_unique<TFeierBild>(reader);
        // The record was read in full even if its holiday is unknown, which puts the reader at the
        // next record; only then is it dropped.
        if (bild->FFeiertag)
            read.push_back(std::move(bild));
    }
    return read;
}

void TFeierBilder::Write(TWriter &writer) const
{
    writer.WriteInteger(FIntIDs.Count());
    for (int32_t i = 0; i < FIntIDs.Count(); ++i)
        FIntIDs.GetItems(i)->Write(writer);
}

TFeierBild *TFeierBilder::GetFeierBild(int32_t intID) const
{
    for (int32_t i = 0; i < FIntIDs.Count(); ++i)
        if (FeiertagID(FIntIDs.GetItems(i)) == intID)
            return FIntIDs.GetItems(i);
    return nullptr;
}

TFeierBild *
TFeierBilder::GetFeierBild(uint16_t tag, uint16_t monat, uint16_t zusTag, bool sondertage) const
{
    const TStaat staat = DokumentStaat();
    auto holidayOn = [&](uint16_t day) {
        return sondertage ? Feiertage().GetSondertag(staat, day, monat)
                          : Feiertage().GetFeiertag(staat, day, monat);
    };
    // zusTag, unless 0, goes before tag. If it has a holiday without a picture the answer is
    // nullptr; tag is tried only when zusTag has no holiday.
    TFeiertagInfo *info = zusTag != 0 ? holidayOn(zusTag) : nullptr;
    if (!info)
        info = holidayOn(tag);
    return info ? GetFeierBild(info->IntID()) : nullptr;
}

void TFeierBilder::FillBildInfos(TStrings &strings, bool sondertage) const
{
    strings.Clear();
    for (int32_t i = 0; i < FIntIDs.Count(); ++i) {
        TFeierBild *bild = FIntIDs.GetItems(i);
        if (bild->FFeiertag && bild->FFeiertag->Sondertag() == sondertage)
            strings.AddObject(bild->FFeiertag->FName, bild);
    }
}

void TFeierBilder::FillFeiertage(TStrings &strings,
                                 TFeiertagInfo *feiertagInfo,
                                 bool sondertage) const
{
    strings.Clear();
    const TStaat staat = DokumentStaat();
    // The collection's name order; the holidays of the document's country or of none.
    for (int32_t i = 0; i < Feiertage().Count(); ++i) {
        TFeiertagInfo *info = Feiertage().GetNamen(i);
        if (info->Sondertag() != sondertage)
            continue;
        if (info->Staat() != staat && info->Staat() != st_XY)
            continue;
        // Offers the holidays that have no picture yet; feiertagInfo stays in the list even if it
        // has one.
        if (info == feiertagInfo || !GetFeierBild(info->IntID()))
            strings.AddObject(info->FName, info);
    }
}

void TFeierBilder::FeiertagGeloescht(const TFeiertagInfo *feiertag)
{
    // Runs backwards, because deleting an entry moves the later ones down by one.
    for (int32_t i = FIntIDs.Count() - 1; i >= 0; --i)
        if (FIntIDs.GetItems(i)->FFeiertag == feiertag)
            FIntIDs.Delete(i);
}

TFeierBilder &FeierBilder()
{
    static TFeierBilder collection;
    return collection;
}

void LoescheFeiertag(TFeiertagInfo *feiertag)
{
    // The pictures go first: their sort order reads the holiday's identifier, which must not
    // happen after DeleteInfo has freed it.
    FeierBilder().FeiertagGeloescht(feiertag);
    // The per-day lookup that calendar cells read points at the holidays it was built from; the
    // next question builds it anew without this one.
    FTHFeiertage().Clear();
    Feiertage().DeleteInfo(feiertag);
}

} // namespace opv

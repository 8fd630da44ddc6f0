#pragma once
#include "base/ObjPool.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TBildInfo;
class TFeiertagInfo;
class TGPImage;
class TMyGraphics;
class TReader;
class TStrings;
class TWriter;

// The picture or symbol a layout shows on the cells of one public holiday or special day.
class TFeierBild
{
public:
    explicit TFeierBild(TFeiertagInfo *feiertag = nullptr);
    // Reads a record of a layout under the layout's file version; the holiday is found by its
    // identifier (none when the collection has no such holiday).
    explicit TFeierBild(TReader &reader);
    TFeierBild(const TFeierBild &source);
    ~TFeierBild();
    TFeierBild &operator=(const TFeierBild &) = delete;

    void Assign(const TFeierBild &source);
    void Write(TWriter &writer) const;

    TBildInfo *BildInfo() const { return FBildInfo.get(); }
    // Copies the settings into the held object or a new one; nullptr frees it.
    void SetBildInfo(const TBildInfo *value);
    const QByteArray &EMFImage() const { return FEMFImage; }
    bool HatEMF() const { return FHatEMF; }
    // Copies the metafile bytes and makes the image anew; an empty array frees both.
    void SetEMFImage(const QByteArray &bytes);
    TGPImage *Image() const { return FImage.get(); }

    // The symbol scaled to the largest size of its proportions inside the rectangle and placed
    // by the alignments (0 left/top, 1 centre, 2 right/bottom); a holiday that shows no symbol
    // has its picture settings paint themselves there by the same alignments, upright. A symbol
    // without its metafile paints nothing.
    void PaintBild(TMyGraphics &graphics, const TGPRectF &outRect, int hAlign, int vAlign) const;

    TFeiertagInfo *FFeiertag = nullptr; // not owned
    bool FSymbol = false;

private:
    std::unique_ptr<TBildInfo> FBildInfo;
    QByteArray FEMFImage;
    bool FHatEMF = false;
    std::unique_ptr<TGPImage> FImage;
};

// The holiday pictures of the open layout, ordered by the holiday's identifier.
class TFeierBilder
{
public:
    TFeierBilder();

    void Add(TFeierBild *bild);
    void Delete(TFeierBild *bild);
    void Clear();
    void Sort();
    int32_t Count() const { return FIntIDs.Count(); }
    TFeierBild *Items(int32_t index) const { return FIntIDs.GetItems(index); }

    // Reads the layout's block whole before replacing the pictures; pictures of holidays the
    // collection does not have are dropped.
    void Read(TReader &reader);
    // The same in two steps: the block read without changing anything, then taken over.
    static std::vector<std::unique_ptr<TFeierBild>> ReadListe(TReader &reader);
    void Uebernehmen(std::vector<std::unique_ptr<TFeierBild>> Bilder);
    void Write(TWriter &writer) const;

    TFeierBild *GetFeierBild(int32_t intID) const;
    TFeierBild *GetFeierBild(uint16_t tag, uint16_t monat, uint16_t zusTag, bool sondertage) const;
    void FillBildInfos(TStrings &strings, bool sondertage) const;
    void FillFeiertage(TStrings &strings, TFeiertagInfo *feiertagInfo, bool sondertage) const;

    // A holiday leaves the collection: its pictures go with it, so that none refers to a holiday
    // that no longer exists (or to a later one that takes over its identifier).
    void FeiertagGeloescht(const TFeiertagInfo *feiertag);

private:
    TObjPool<TFeierBild> FIntIDs; // owns the pictures
};

// The program-wide collection of the open layout.
TFeierBilder &FeierBilder();

// Deletes a holiday from the program-wide collection together with its pictures and empties the
// per-day lookup, which would still point at it; the holiday dialog deletes through here.
void LoescheFeiertag(TFeiertagInfo *feiertag);

} // namespace opv

#pragma once
#include "base/MemoryStream.h"
#include "base/ObjPool.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPBitmap;
class TGPBrush;
class TGPGraphics;
class TGPGraphicsPath;
class TMyGraphics;

// A picture tile held by a pool (textures, structures): known by its identity, the word sum of
// its bytes and their count, and stored in documents with those bytes.
class TGPPoolPicture
{
public:
    virtual ~TGPPoolPicture();
    TGPPoolPicture(const TGPPoolPicture &) = delete;
    TGPPoolPicture &operator=(const TGPPoolPicture &) = delete;

    // Kippen turns the tiles by a quarter, for this fill only.
    void Fill(TGPGraphics *graphics, const TGPRectF &rect, bool Kippen);
    void Fill(TGPGraphics *graphics, const TGPGraphicsPath *path, bool Kippen);
    // The picture itself, for picker entries.
    void Draw(TMyGraphics *graphics, const TGPRectF &rect);

    // The record with the picture bytes, for a used entry.
    void Write(TWriter &writer) const;
    void WriteIdent(TWriter &writer) const;

    bool IsEmpty() const { return FBytes.Size() == 0; }
    uint32_t Size() const { return FSize; }
    const TMemoryStream &Bytes() const { return FBytes; }

    uint32_t Hash = 0;
    QString Name;
    bool Used = false;

protected:
    TGPPoolPicture();

    // The parts of a record or a file that every kind reads alike; a size beyond 32 bits raises
    // EReadError, a file that cannot be opened EInOutError.
    void ReadHash(TReader &reader);
    void ReadPicture(TReader &reader);
    void LoadFile(const QString &fileName);
    // Makes the tiled brush; gives the picture it was made from, or nothing (and no brush) when
    // the bytes hold no picture.
    std::unique_ptr<TGPBitmap> MakeTileBrush();

    // The brush a fill uses; nothing means the fill paints nothing.
    virtual TGPBrush *FillBrush() = 0;
    // What a kind writes between the hash and the size of its record.
    virtual void WriteNames(TWriter &writer) const;

    std::unique_ptr<TGPBrush> FBrush;

private:
    template<class T> friend class TGPPoolPictureLists;
    std::unique_ptr<TGPBitmap> DecodePicture() const;
    void FillWith(TGPGraphics *graphics, bool Kippen, const std::function<void(TGPBrush *)> &fill);

    // The byte count; a search key holds no bytes and is given the size it looks for.
    uint32_t FSize = 0;
    TMemoryStream FBytes;
};

// The hash and size of an identity as documents store them.
struct TPoolPictureIdent
{
    uint32_t Hash = 0;
    uint32_t Size = 0;
};
TPoolPictureIdent ReadPoolPictureIdent(TReader &reader);

int ComparePoolPictureIdentity(const TGPPoolPicture *a, const TGPPoolPicture *b);
int ComparePoolPictureNames(const TGPPoolPicture *a, const TGPPoolPicture *b);
QString PoolPictureKeyText(const TGPPoolPicture *picture);

// The two lists of a picture pool, one by identity that owns the entries and one by name, with
// the entry that failed lookups give. Takes no lock: a pool that is used from several threads
// guards the calls itself.
template<class T> class TGPPoolPictureLists
{
public:
    TGPPoolPictureLists(std::unique_ptr<T> empty, std::unique_ptr<T> searchKey)
        : FEmpty(std::move(empty))
        , FByIdentity(ComparePoolPictureIdentity, PoolPictureKeyText, true)
        , FByName(ComparePoolPictureNames, PoolPictureKeyText, false)
        , FSearchKey(std::move(searchKey))
    {
    }
    ~TGPPoolPictureLists() { FByName.RemoveAll(); }
    TGPPoolPictureLists(const TGPPoolPictureLists &) = delete;
    TGPPoolPictureLists &operator=(const TGPPoolPictureLists &) = delete;

    void Add(T *item)
    {
        FByIdentity.Add(item);
        FByName.Add(item);
    }

    // Frees the entry; the empty entry stays.
    void Delete(T *item)
    {
        if (!item || item == FEmpty.get())
            return;
        FByName.RemoveItem(item);
        FByIdentity.DeleteItem(item);
    }

    void Clear()
    {
        FByName.RemoveAll();
        FByIdentity.Clear();
    }

    T *FindIdentity(uint32_t hash, uint32_t size)
    {
        FSearchKey->Hash = hash;
        FSearchKey->FSize = size;
        int32_t index = -1;
        if (FByIdentity.Find(FSearchKey.get(), index))
            return FByIdentity[index];
        return nullptr;
    }

    T *GetItem(uint32_t hash, uint32_t size)
    {
        T *found = FindIdentity(hash, size);
        return found ? found : FEmpty.get();
    }

    T *FindName(const QString &name)
    {
        FSearchKey->Name = name;
        int32_t index = -1;
        if (FByName.Find(FSearchKey.get(), index))
            return FByName[index];
        return FEmpty.get();
    }

    void ResetUsed()
    {
        for (T *item : FByIdentity)
            item->Used = false;
    }

    // Records until a false; an identity already held keeps its entry.
    void Read(TReader &reader)
    {
        while (reader.ReadBoolean()) {
            auto item = std::make_unique<T>(reader);
            if (!FindIdentity(item->Hash, item->Size()))
                Add(item.release());
        }
    }

    // The used entries in identity order and a closing false.
    void Write(TWriter &writer) const
    {
        for (T *item : FByIdentity) {
            if (item->Used)
                item->Write(writer);
        }
        writer.WriteBoolean(false);
    }

    void FillStrings(TStrings &strings) const { FByName.FillStrings(strings); }
    std::vector<T *> ItemsByName() const
    {
        return std::vector<T *>(FByName.begin(), FByName.end());
    }
    int32_t Count() const { return FByIdentity.Count(); }
    T *Items(int32_t index) const { return FByIdentity[index]; }
    T *Empty() const { return FEmpty.get(); }

private:
    std::unique_ptr<T> FEmpty;
    TObjPool<T> FByIdentity;
    TObjPool<T> FByName;
    std::unique_ptr<T> FSearchKey;
};

} // namespace opv

#pragma once
#include "base/MemoryStream.h"
#include "base/ObjPool.h"
#include "graphics/MyGDIPAPI.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPBrush;
class TGPGraphics;
class TGPGraphicsPath;
class TMyGraphics;
class TReader;
class TWriter;

// A picture tile a fill can lay over its area, known by its identity (the word sum of its bytes
// and their count).
class TStruktur
{
public:
    // Reads a structure record after its leading boolean; raises EReadError when the bytes hold
    // no picture.
    explicit TStruktur(TReader &reader);
    // Raises EInOutError when the file cannot be read or holds no picture.
    explicit TStruktur(const QString &fileName);
    ~TStruktur();
    TStruktur(const TStruktur &) = delete;
    TStruktur &operator=(const TStruktur &) = delete;

    // Kippen turns the tiles by a quarter; the empty structure fills nothing.
    void Fill(TGPGraphics *graphics, const TGPRectF &rect, bool Kippen);
    void Fill(TGPGraphics *graphics, const TGPGraphicsPath *path, bool Kippen);
    void Draw(TMyGraphics *graphics, const TGPRectF &rect);

    void Write(TWriter &writer) const;
    void WriteIdent(TWriter &writer) const;

    bool IsEmpty() const { return FBytes.Size() == 0; }
    uint32_t Size() const { return FSize; }
    const TMemoryStream &Bytes() const { return FBytes; }
    TGPBrush *Brush() const { return FBrush.get(); }

    QString Name;
    uint32_t Hash = 0;
    bool Used = false;

private:
    friend class TStrukturen;
    // The empty structure (a transparent solid brush) and the search key (no brush).
    TStruktur(bool withBrush);
    // Returns false when the bytes hold no picture.
    bool MakeBrush();
    void FillWith(TGPGraphics *graphics, bool Kippen, const std::function<void(TGPBrush *)> &fill);

    TMemoryStream FBytes;
    // The byte count; the search key holds no bytes and is given the size it looks for.
    uint32_t FSize = 0;
    std::unique_ptr<TGPBrush> FBrush;
};

// The pool of structures, read from the structures folder at start and extended by the
// structures that documents carry. Used from the main thread only.
class TStrukturen
{
public:
    TStrukturen();
    ~TStrukturen();
    TStrukturen(const TStrukturen &) = delete;
    TStrukturen &operator=(const TStrukturen &) = delete;

    void AddItem(TStruktur *struktur);
    TStruktur *AddItem(const QString &fileName);
    void Delete(TStruktur *struktur);
    // The structures in name order, for the structure picker's grid.
    std::vector<TStruktur *> ItemsByName() const;
    TStruktur *GetItem(uint32_t hash, uint32_t size);
    TStruktur *GetItem(const TMemoryStream &stream);
    TStruktur *GetItem(const TStruktur *struktur);
    TStruktur *GetItem(TReader &reader);
    // Empties the pool and adds the folder's files of each suffix in turn (sub-folders are not
    // read; the suffix matches without regard to case). Files that hold no picture are left out.
    void Load(const QString &folder, const QStringList &suffixes);
    void ResetUsed();
    void Read(TReader &reader);
    void Write(TWriter &writer) const;

    int32_t Count() const { return FByIdentity.Count(); }
    TStruktur *Items(int32_t index) const { return FByIdentity[index]; }
    TStruktur *Empty() const { return FEmpty.get(); }

private:
    TStruktur *FindIdentity(uint32_t hash, uint32_t size);

    std::unique_ptr<TStruktur> FEmpty;
    TObjPool<TStruktur> FByIdentity;
    TObjPool<TStruktur> FByName;
    std::unique_ptr<TStruktur> FSearchKey;
};

// The program-wide pool and its empty structure, made by the start-up and freed at its end.
void CreateStrukturen();
void FreeStrukturen();
TStrukturen *Strukturen();
TStruktur *EmptyStruktur();

} // namespace opv

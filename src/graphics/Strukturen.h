#pragma once
#include "graphics/GPPoolPicture.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

// A picture tile a fill can lay over its area, found by its identity.
class TStruktur : public TGPPoolPicture
{
public:
    // Reads a structure record after its leading boolean; raises EReadError when the bytes hold
    // no picture.
    explicit TStruktur(TReader &reader);
    // Raises EInOutError when the file cannot be read or holds no picture.
    explicit TStruktur(const QString &fileName);
    ~TStruktur() override;

    TGPBrush *Brush() const { return FBrush.get(); }

protected:
    // The empty structure fills nothing.
    TGPBrush *FillBrush() override { return IsEmpty() ? nullptr : FBrush.get(); }

private:
    friend class TStrukturen;
    // The empty structure (a transparent solid brush) and the search key (no brush).
    TStruktur(bool withBrush);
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

    int32_t Count() const { return FLists.Count(); }
    TStruktur *Items(int32_t index) const { return FLists.Items(index); }
    TStruktur *Empty() const { return FLists.Empty(); }

private:
    TGPPoolPictureLists<TStruktur> FLists;
};

// The program-wide pool and its empty structure, made by the start-up and freed at its end.
void CreateStrukturen();
void FreeStrukturen();
TStrukturen *Strukturen();
TStruktur *EmptyStruktur();

} // namespace opv

/*
 * Keeps one program-wide pool of picture tiles, each looked up by the hash and size of its
 * picture. Tiles enter from image files or from a reader's records, and a tile whose picture
 * yields no brush raises an exception in its constructor. The GetItem overloads all reduce their
 * argument to the hash and size pair. CreateStrukturen has to run before Strukturen() gives a
 * pool; before it and after FreeStrukturen the accessors return null.
 */
#include "graphics/Strukturen.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QDir>
#include <QFileInfo>

namespace opv {

namespace {

constexpr ARGB TransparentWhite = 0x00FFFFFFu;

std::unique_ptr<TStrukturen> TheStrukturPool;

} // namespace

// ---------------------------------------------------------------------------------------------

TStruktur::TStruktur(bool withBrush)
{
    if (withBrush)
        FBrush = std::make_unique<TGPSolidBrush>(TransparentWhite);
}

TStruktur::TStruktur(TReader &reader)
{
    // The record holds the hash ahead of the picture, so these two reads cannot be swapped.
    ReadHash(reader);
    ReadPicture(reader);
    if (!MakeTileBrush())
        throw EReadError(QStringLiteral("Eine Struktur des Dokuments enthält kein lesbares Bild."));
}

TStruktur::TStruktur(const QString &fileName)
{
    LoadFile(fileName);
    // Set before the brush is made because the error text below quotes it.
    Name = QFileInfo(fileName).fileName();
    if (!MakeTileBrush())
        throw EInOutError(
            QStringLiteral("Die Struktur \"%1\" enthält kein lesbares Bild.").arg(Name));
}

TStruktur::~TStruktur() = default;

// ---------------------------------------------------------------------------------------------

TStrukturen::TStrukturen()
    : FLists(std::unique_ptr<TStruktur>(new TStruktur(true)),
             std::unique_ptr<TStruktur>(new TStruktur(false)))
{
}

TStrukturen::~TStrukturen() = default;

void TStrukturen::AddItem(TStruktur *struktur)
{
    FLists.Add(struktur);
}

TStruktur *TStrukturen::AddItem(const QString &fileName)
{
    auto struktur = std::make_unique<TStruktur>(fileName);
    // The local pointer lets go only after the pool has the tile, so an exception while adding
    // still frees it.
    AddItem(struktur.get());
    return struktur.release();
}

void TStrukturen::Delete(TStruktur *struktur)
{
    FLists.Delete(struktur);
}

std::vector<TStruktur *> TStrukturen::ItemsByName() const
{
    return FLists.ItemsByName();
}

TStruktur *TStrukturen::GetItem(uint32_t hash, uint32_t size)
{
    // A zero in either half means no structure: hash 0 with size 500 gives the empty one without a
    // search.
    if (hash == 0 || size == 0)
        return FLists.Empty();
    return FLists.GetItem(hash, size);
}

TStruktur *TStrukturen::GetItem(const TMemoryStream &stream)
{
    return GetItem(StreamWordSum(stream), static_cast<uint32_t>(stream.Size()));
}

TStruktur *TStrukturen::GetItem(const TStruktur *struktur)
{
    if (!struktur)
        return FLists.Empty();
    return GetItem(struktur->Hash, struktur->Size());
}

TStruktur *TStrukturen::GetItem(TReader &reader)
{
    const TPoolPictureIdent ident = ReadPoolPictureIdent(reader);
    return GetItem(ident.Hash, ident.Size);
}

void TStrukturen::Load(const QString &folder, const QStringList &suffixes)
{
    // Clearing precedes the folder check, so an empty folder name also drops the earlier tiles.
    FLists.Clear();
    // An empty folder name would mean the working folder.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &suffix : suffixes) {
        // Suffixes come without a dot: "png" becomes "*.png". IgnoreCase is a sort flag; the
        // pattern ignores case because the filters lack CaseSensitive.
        const QStringList names = dir.entryList(QStringList {QStringLiteral("*.") + suffix},
                                                QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Unsorted | QDir::IgnoreCase);
        for (const QString &name : names) {
            try {
                // The names carry no path and are joined as they are, so folder must end with a
                // separator.
                AddItem(folder + name);
            } catch (const Exception &) {
                // One damaged tile must not keep the program from starting.
            }
        }
    }
}

void TStrukturen::ResetUsed()
{
    FLists.ResetUsed();
}

void TStrukturen::Read(TReader &reader)
{
    FLists.Read(reader);
}

void TStrukturen::Write(TWriter &writer) const
{
    FLists.Write(writer);
}

// ---------------------------------------------------------------------------------------------

void CreateStrukturen()
{
    // A repeated call keeps the existing pool, and with it the tiles already handed out.
    if (!TheStrukturPool)
        TheStrukturPool = std::make_unique<TStrukturen>();
}

void FreeStrukturen()
{
    TheStrukturPool.reset();
}

TStrukturen *Strukturen()
{
    return TheStrukturPool.get();
}

TStruktur *EmptyStruktur()
{
    return TheStrukturPool ? TheStrukturPool->Empty() : nullptr;
}

} // namespace opv

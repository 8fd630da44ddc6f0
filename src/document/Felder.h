#pragma once
// The collection that owns every field of the open document: the factory by stream tag, clones
// and copies by kind, identifiers, the fields block of layout files and raw blocks of bytes.
#include "document/FelderBasis.h"

#include <QIODevice>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace opv {

class TMemoryStream;
class TPreview;
class TReader;
class TWriter;

// What the collection needs of a field class: making it for reading, and its clone and its copy.
struct TFeldKlasse
{
    std::function<std::unique_ptr<TFeldBasis>(TPreview *Preview)> Create;
    std::function<std::unique_ptr<TFeldBasis>(const TFeldBasis &Source)> Clone;
    std::function<std::unique_ptr<TFeldBasis>(const TFeldBasis &Source, float DX, float DY)> Copy;
    // The raw bytes a field of the kind keeps after the typed values of a layout file.
    std::function<void(TFeldBasis &Feld, QIODevice &Stream)> ReadExtended;
};
// The class of a kind whose fields are made from (area, page view, position) and cloned and
// copied by their constructors from a source with the copy kind (and a copy's offset).
template<class TFeld> TFeldKlasse StandardFeldKlasse()
{
    TFeldKlasse klasse;
    klasse.Create = [](TPreview *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeld>(nullptr, Preview, 0, 0);
    };
    klasse.Clone = [](const TFeldBasis &Source) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeld>(static_cast<const TFeld &>(Source), TFeldBasis::ckClone);
    };
    klasse.Copy = [](const TFeldBasis &Source, float DX, float DY) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeld>(static_cast<const TFeld &>(Source), TFeldBasis::ckCopy, DX,
                                       DY);
    };
    return klasse;
}

// Field classes register themselves by kind; a kind without a class is never created.
void RegisterFeldKlasse(TFeldType Typ, TFeldKlasse Klasse);
const TFeldKlasse *FeldKlasse(TFeldType Typ);

// The rest of the raw data of a kind that keeps some (metafiles, objects): writing them after
// the typed values of a layout file, and reading them as one binary value right after the
// field's typed values where a group of an older file holds the field inside.
struct TFeldRohdaten
{
    std::function<void(const TFeldBasis &Feld, QIODevice &Stream)> WriteExtended;
    std::function<void(TFeldBasis &Feld, TReader &Reader)> ReadEmbedded;
};
void RegisterFeldRohdaten(TFeldType Typ, TFeldRohdaten Rohdaten);
const TFeldRohdaten *FeldRohdaten(TFeldType Typ);

class TFelder
{
public:
    explicit TFelder(TPreview *Preview);
    virtual ~TFelder();
    TFelder(const TFelder &) = delete;
    TFelder &operator=(const TFelder &) = delete;

    virtual void ConvertReadFeld(std::unique_ptr<TFeldBasis> &) { }
    // An empty collection of the same kind on the same page view, for a document read beside
    // the open one.
    virtual std::unique_ptr<TFelder> NeueSammlung() const;
    // Reads a whole fields block; on any failure the collection is left empty.
    virtual void _Read(TReader &Reader);
    // Puts a field of a stream without layers onto a layer.
    virtual void AddToLayer(TFeldBasis *Feld);
    std::unique_ptr<TFeldBasis> CloneFeld(const TFeldBasis *Feld) const;
    std::unique_ptr<TFeldBasis>
    CopyFeld(const TFeldBasis *Feld, float OffsetX, float OffsetY) const;
    // Raises "Unbekannter Feldtyp!" for a tag of no field class.
    virtual std::unique_ptr<TFeldBasis> CreateFeld(int32_t FldID) const;

    // A field without identifier gets the next one; returns the field, now owned here.
    TFeldBasis *Add(std::unique_ptr<TFeldBasis> Feld);
    int32_t GetNextID() const;
    TFeldBasis *Find(int32_t ID) const;
    std::unique_ptr<TFeldBasis> FindAndRemove(int32_t ID);
    std::unique_ptr<TFeldBasis> Remove(TFeldBasis *Feld);
    void Delete(TFeldBasis *Feld);
    void ClearList();
    TFeldBasis *CloneAndAddFeld(const TFeldBasis *Feld);
    int32_t Count() const { return int32_t(FObjekte.size()); }
    TFeldBasis *Items(int32_t Index) const { return FObjekte[size_t(Index)].get(); }
    void UpdateGruppen();
    void UpdateUsedResources();
    // Fills the program-wide list of used fonts, which the font export and print packages
    // carry, anew with the fonts of every field.
    virtual void GetUsedFonts() const;

    void _Write(TWriter &Writer) const;
    void _ReadExtended(QIODevice &Stream);
    // The raw data after the typed values: the objects of the object fields, in field order.
    void _WriteExtended(QIODevice &Stream) const;
    TPreview *Preview() const { return FPreview; }

    // The object overview's tree, which the main window hands in; the collection keeps one group
    // node per field kind in it, sorted by the kinds' order.
    void SetInspektor(QStandardItemModel *Model);
    QStandardItemModel *Inspektor() const { return FInspektor; }
    // The group node of a kind, made when missing; none for kinds without a group.
    virtual QStandardItem *GetTypeNode(TFeldType Typ);
    // A group node without children leaves the tree and the cache.
    void RemoveTypeNode(QStandardItem *Node);

protected:
    struct TTypeNodeInfo
    {
        const char *Caption;
        int32_t SortKey;
        int32_t Image;
    };
    QStandardItem *TypeNode(TFeldType Typ, const TTypeNodeInfo &Info);
    // Reads count fields into a list of their own, so nothing half-read reaches the collection.
    std::vector<std::unique_ptr<TFeldBasis>> ReadFelder(TReader &Reader, bool Print);

    TPreview *FPreview;
    std::vector<std::unique_ptr<TFeldBasis>> FObjekte;
    QStandardItemModel *FInspektor = nullptr;
    std::map<TFeldType, QStandardItem *> FTypeNodes;
};

// Set while the collection frees all its fields, so groups leave their members alone.
bool ClearingFields();

// A block of bytes inside the typed value stream as one binary value. Reading checks the size
// against the bytes left; false (the byte consumed) when the next byte is not a binary value.
using TBinaryBlockWriter = std::function<void(TMemoryStream &Stream)>;
using TBinaryBlockReader = std::function<void(TMemoryStream &Stream)>;
void WriteBinaryBlock(TWriter &Writer, const TBinaryBlockWriter &Callback);
bool ReadBinaryBlock(TReader &Reader, const TBinaryBlockReader &Callback);

// The program's one collection, set by the main window at start.
TFelder *AktFelder();
void SetAktFelder(TFelder *Felder);

} // namespace opv

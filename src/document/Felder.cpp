/*
 * Holds the fields in one vector in ascending identifier order, so lookup is a binary search and
 * the last entry yields the next number. Creating, cloning and copying go through a registry of
 * functions per kind, so a kind must be registered before a stream containing it is read. Loading
 * reads the typed values into a separate list, checks them for duplicate identifiers and adds
 * them, then puts fields on a layer or resolves groups; raw data follows in a call of its own. An
 * overview tree, when set, gets group nodes per kind.
 */
#include "document/Felder.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "document/Layers.h"
#include "graphics/PrintFonts.h"

#include <QStandardItemModel>

#include <algorithm>
#include <map>
#include <set>

namespace opv {

namespace {

std::map<TFeldType, TFeldKlasse> &Klassen()
{
    // Built on first use, so registrations work whatever the order of static initialisation. This
    // kind is entered by hand because its constructor takes the position before the page view,
    // unlike the order StandardFeldKlasse uses.
    static std::map<TFeldType, TFeldKlasse> klassen = [] {
        std::map<TFeldType, TFeldKlasse> made;
        made[ftFlaeche]
            = {[](TPreview *preview) {
                   return std::make_unique<TFeldFlaeche>(nullptr, 0.0f, 0.0f, preview);
               },
               [](const TFeldBasis &source) -> std::unique_ptr<TFeldBasis> {
                   return std::make_unique<TFeldFlaeche>(static_cast<const TFeldFlaeche &>(source),
                                                         TFeldBasis::ckClone);
               },
               [](const TFeldBasis &source, float dx, float dy) -> std::unique_ptr<TFeldBasis> {
                   return std::make_unique<TFeldFlaeche>(static_cast<const TFeldFlaeche &>(source),
                                                         TFeldBasis::ckCopy, dx, dy);
               },
               {}};
        return made;
    }();
    return klassen;
}

std::map<TFeldType, TFeldRohdaten> &Rohdaten_()
{
    static std::map<TFeldType, TFeldRohdaten> rohdaten;
    return rohdaten;
}

TFelder *GAktFelder = nullptr;
bool GClearingFields = false;

[[noreturn]] void InvalidValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// Ordering for the binary searches; they are valid only while FObjekte stays ascending by
// identifier.
bool ByID(const std::unique_ptr<TFeldBasis> &Feld, int32_t ID)
{
    return Feld->ID() < ID;
}

} // namespace

void RegisterFeldKlasse(TFeldType Typ, TFeldKlasse Klasse)
{
    // A later registration of the same kind replaces the earlier one, including the built-in
    // entry.
    Klassen()[Typ] = std::move(Klasse);
}

const TFeldKlasse *FeldKlasse(TFeldType Typ)
{
    const auto &klassen = Klassen();
    const auto found = klassen.find(Typ);
    // The pointer stays valid when further kinds are registered, since map entries do not move.
    return found != klassen.end() ? &found->second : nullptr;
}

void RegisterFeldRohdaten(TFeldType Typ, TFeldRohdaten Rohdaten)
{
    Rohdaten_()[Typ] = std::move(Rohdaten);
}

const TFeldRohdaten *FeldRohdaten(TFeldType Typ)
{
    const auto &alle = Rohdaten_();
    const auto found = alle.find(Typ);
    return found != alle.end() ? &found->second : nullptr;
}

bool ClearingFields()
{
    return GClearingFields;
}

TFelder *AktFelder()
{
    return GAktFelder;
}

void SetAktFelder(TFelder *Felder)
{
    GAktFelder = Felder;
}

TFelder::TFelder(TPreview *Preview)
    : FPreview(Preview)
{
}

TFelder::~TFelder()
{
    ClearList();
}

std::unique_ptr<TFeldBasis> TFelder::CreateFeld(int32_t FldID) const
{
    // A tag is the kind's ordinal plus FeldTagBasis. The range is checked before the cast, so a
    // damaged tag never becomes a kind outside the enumeration.
    const int32_t ordinal = FldID - FeldTagBasis;
    const TFeldKlasse *klasse = ordinal > int32_t(ftKeins) && ordinal <= int32_t(ftVarText)
        ? FeldKlasse(TFeldType(ordinal))
        : nullptr;
    if (!klasse || !klasse->Create)
        throw EReadError(QStringLiteral("Unbekannter Feldtyp!"));
    return klasse->Create(FPreview);
}

std::unique_ptr<TFeldBasis> TFelder::CloneFeld(const TFeldBasis *Feld) const
{
    // A null field or an unregistered kind gives null instead of an exception, so callers have to
    // test the result.
    const TFeldKlasse *klasse = Feld ? FeldKlasse(Feld->FeldType()) : nullptr;
    return klasse && klasse->Clone ? klasse->Clone(*Feld) : nullptr;
}

// Every kind is copied, notes fields too: group copies and duplicates would otherwise lose them.
std::unique_ptr<TFeldBasis>
TFelder::CopyFeld(const TFeldBasis *Feld, float OffsetX, float OffsetY) const
{
    const TFeldKlasse *klasse = Feld ? FeldKlasse(Feld->FeldType()) : nullptr;
    return klasse && klasse->Copy ? klasse->Copy(*Feld, OffsetX, OffsetY) : nullptr;
}

TFeldBasis *TFelder::Add(std::unique_ptr<TFeldBasis> Feld)
{
    // The identifier must be settled before the search, as it decides the position. Feld must not
    // be null.
    if (Feld->ID() <= 0)
        Feld->SetID(GetNextID());
    const auto at = std::lower_bound(FObjekte.begin(), FObjekte.end(), Feld->ID(), ByID);
    return FObjekte.insert(at, std::move(Feld))->get();
}

int32_t TFelder::GetNextID() const
{
    // Gaps are not filled: with 1, 4 and 7 the next is 8. Once 7 is removed the next is 5, so
    // numbers can come back.
    return FObjekte.empty() ? 1 : FObjekte.back()->ID() + 1;
}

TFeldBasis *TFelder::Find(int32_t ID) const
{
    const auto at = std::lower_bound(FObjekte.begin(), FObjekte.end(), ID, ByID);
    return at != FObjekte.end() && (*at)->ID() == ID ? at->get() : nullptr;
}

// Hands the field over without touching its overview node or its layer; Remove does take the node
// away.
std::unique_ptr<TFeldBasis> TFelder::FindAndRemove(int32_t ID)
{
    const auto at = std::lower_bound(FObjekte.begin(), FObjekte.end(), ID, ByID);
    if (at == FObjekte.end() || (*at)->ID() != ID)
        return nullptr;
    // Ownership is moved out first, because erasing the entry would otherwise free the field.
    std::unique_ptr<TFeldBasis> taken = std::move(*at);
    FObjekte.erase(at);
    return taken;
}

std::unique_ptr<TFeldBasis> TFelder::Remove(TFeldBasis *Feld)
{
    // Searches by address rather than identifier, so Feld is not dereferenced until it is known to
    // be in the collection.
    const auto at = std::find_if(FObjekte.begin(), FObjekte.end(),
                                 [&](const auto &entry) { return entry.get() == Feld; });
    if (at == FObjekte.end())
        return nullptr;
    RemoveInspektorNode(Feld);
    std::unique_ptr<TFeldBasis> taken = std::move(*at);
    FObjekte.erase(at);
    return taken;
}

void TFelder::Delete(TFeldBasis *Feld)
{
    if (!Feld)
        return;
    // Runs while the field is still in the collection and on its layer.
    Feld->BeforeDelete();
    // A field leaves its layer before it is freed, so no layer keeps pointing at it.
    if (Feld->Layer())
        Feld->Layer()->DelFeld(Feld);
    // The returned owner is dropped here, which frees the field; the caller's pointer is dead
    // afterwards.
    Remove(Feld);
}

std::unique_ptr<TFelder> TFelder::NeueSammlung() const
{
    // The new collection has no overview tree, so reading into it adds no group nodes to the open
    // document's tree.
    return std::make_unique<TFelder>(FPreview);
}

void TFelder::ClearList()
{
    // The destructor resets the flag on every way out. Being declared before the list of freed
    // fields, this object is destroyed after it, so the flag is still set while the field
    // destructors run.
    struct TClearing
    {
        TClearing() { GClearingFields = true; }
        ~TClearing() { GClearingFields = false; }
    } clearing;
    for (const auto &feld : FObjekte)
        RemoveInspektorNode(feld.get());
    std::vector<std::unique_ptr<TFeldBasis>> freed;
    // The collection is already empty while the fields are being freed, so nothing reached from
    // their destructors finds a half-destroyed entry in it.
    freed.swap(FObjekte);
    for (const auto &feld : freed)
        if (feld->Layer())
            feld->Layer()->DelFeld(feld.get());
}

TFeldBasis *TFelder::CloneAndAddFeld(const TFeldBasis *Feld)
{
    std::unique_ptr<TFeldBasis> clone = CloneFeld(Feld);
    return clone ? Add(std::move(clone)) : nullptr;
}

void TFelder::UpdateGruppen()
{
    for (const auto &feld : FObjekte)
        feld->UpdateGruppenFelder();
}

void TFelder::UpdateUsedResources()
{
    for (const auto &feld : FObjekte)
        feld->UpdateUsedResources();
}

void TFelder::GetUsedFonts() const
{
    ClearUsedFonts();
    for (const auto &feld : FObjekte)
        for (const QString &face : feld->GetUsedFonts())
            if (!face.isEmpty())
                AddUsedFace(face);
}

void TFelder::AddToLayer(TFeldBasis *Feld)
{
    // Without an active layer the field stays in the collection but on no layer.
    if (TLayer *layer = AktiverLayer())
        layer->TakeFeld(Feld, true);
}

void TFelder::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(Count());
    for (const auto &feld : FObjekte)
        feld->_Write(Writer);
}

std::vector<std::unique_ptr<TFeldBasis>> TFelder::ReadFelder(TReader &Reader, bool Print)
{
    const int32_t count = Reader.ReadInteger();
    // A field takes far more than ten bytes; a larger count cannot be met by the stream.
    const qint64 left = Reader.BytesLeft();
    // A negative number of bytes left skips the size test. Otherwise 50 fields need at least 500
    // bytes; the product is formed in 64 bits so that a huge count cannot overflow.
    if (count < 0 || (left >= 0 && qint64(count) * 10 > left))
        InvalidValue();
    std::vector<std::unique_ptr<TFeldBasis>> read;
    read.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        // The tag is consumed here, so the field's own reading starts after it.
        std::unique_ptr<TFeldBasis> feld = CreateFeld(Reader.ReadInteger());
        if (Print)
            feld->_ReadPrint(Reader);
        else
            feld->_Read(Reader);
        // The hook gets the owning pointer by reference and may put another field in its place, so
        // it runs before the field joins the list.
        if (!Print && LeseDateiVersion() < 20 && feld->FeldType() == ftText)
            ConvertReadFeld(feld);
        read.push_back(std::move(feld));
    }
    return read;
}

void TFelder::_Read(TReader &Reader)
{
    ClearList();
    std::vector<std::unique_ptr<TFeldBasis>> read = ReadFelder(Reader, false);
    // Layers and groups find fields by identifier: two fields of one identifier are a damaged file.
    std::set<int32_t> ids;
    // Runs before the first Add, so a duplicate leaves the collection empty. Identifiers of 0 or
    // less are passed over because Add replaces them.
    for (const auto &feld : read)
        if (feld->ID() > 0 && !ids.insert(feld->ID()).second)
            InvalidValue();
    // Keeps the stream's order, which the collection loses by sorting; older files fill the layer
    // in that order.
    std::vector<TFeldBasis *> added;
    for (auto &feld : read)
        added.push_back(Add(std::move(feld)));
    if (LeseDateiVersion() < 28) {
        for (TFeldBasis *feld : added)
            AddToLayer(feld);
    } else {
        // Only now, with every field added, can members be found by identifier.
        UpdateGruppen();
    }
}

void TFelder::_ReadExtended(QIODevice &Stream)
{
    const int32_t fv = LeseDateiVersion();
    // Raw data has no tags here, so it is matched to fields by collection order alone. Call this
    // after _Read and before fields are added or removed.
    for (const auto &feld : FObjekte) {
        const TFeldType typ = feld->FeldType();
        if ((typ == ftGrafik && fv < 13) || typ == ftObjekt) {
            const TFeldKlasse *klasse = FeldKlasse(typ);
            if (klasse && klasse->ReadExtended)
                klasse->ReadExtended(*feld, Stream);
        }
    }
}

void TFelder::_WriteExtended(QIODevice &Stream) const
{
    for (const auto &feld : FObjekte) {
        if (feld->FeldType() != ftObjekt)
            continue;
        // Only object fields write here, matching _ReadExtended, which expects graphics data only
        // from versions below 13.
        const TFeldRohdaten *rohdaten = FeldRohdaten(ftObjekt);
        if (rohdaten && rohdaten->WriteExtended)
            rohdaten->WriteExtended(*feld, Stream);
    }
}

void WriteBinaryBlock(TWriter &Writer, const TBinaryBlockWriter &Callback)
{
    // The size precedes the data, so the content is buffered first. A block of 300 bytes takes
    // 305: type, four bytes of size, content.
    TMemoryStream stream;
    Callback(stream);
    const QByteArray bytes = stream.Bytes();
    const uint8_t type = vaBinary;
    Writer.Write(&type, 1);
    const int32_t size = int32_t(bytes.size());
    Writer.Write(&size, 4);
    Writer.Write(bytes.constData(), bytes.size());
}

bool ReadBinaryBlock(TReader &Reader, const TBinaryBlockReader &Callback)
{
    uint8_t type = 0;
    Reader.Read(&type, 1);
    if (type != vaBinary)
        return false;
    int32_t size = 0;
    Reader.Read(&size, 4);
    if (size < 0)
        InvalidValue();
    // The callback sees only this block. It cannot run into the values behind it, and whatever it
    // leaves unread is skipped.
    TMemoryStream stream(Reader.ReadBytes(size));
    stream.seek(0);
    Callback(stream);
    return true;
}

// ----- object overview -----

void TFelder::SetInspektor(QStandardItemModel *Model)
{
    FInspektor = Model;
    // The cached nodes belong to the previous model, so they are forgotten, not deleted.
    FTypeNodes.clear();
}

QStandardItem *TFelder::TypeNode(TFeldType Typ, const TTypeNodeInfo &Info)
{
    if (!FInspektor)
        return nullptr;
    if (const auto at = FTypeNodes.find(Typ); at != FTypeNodes.end())
        return at->second;
    auto *node = new QStandardItem(QString::fromUtf8(Info.Caption));
    node->setData(Info.SortKey, Qt::UserRole);
    // The image index serves as picture and as picture of the selected node.
    node->setData(Info.Image, Qt::UserRole + 1);
    node->setData(Info.Image, Qt::UserRole + 2);
    // After every node of an equal or smaller key.
    QStandardItem *root = FInspektor->invisibleRootItem();
    // With keys 1, 4 and 9 present, a new key 6 stops at the 9 and goes into row 2.
    int row = 0;
    while (row < root->rowCount() && root->child(row)->data(Qt::UserRole).toInt() <= Info.SortKey)
        ++row;
    // From here on the model owns the node; the cache only points at it.
    root->insertRow(row, node);
    FTypeNodes[Typ] = node;
    return node;
}

void TFelder::RemoveTypeNode(QStandardItem *Node)
{
    if (!FInspektor || !Node || Node->rowCount() > 0)
        return;
    // The cache entry goes first, because removing the row deletes the node.
    std::erase_if(FTypeNodes, [Node](const auto &entry) { return entry.second == Node; });
    FInspektor->invisibleRootItem()->removeRow(Node->row());
}

QStandardItem *TFelder::GetTypeNode(TFeldType Typ)
{
    // Each entry gives caption, sort key and image. Kinds sharing a key, such as 6 or 11, stand in
    // the order their nodes were made.
    static const std::map<TFeldType, TTypeNodeInfo> nodes = {
        {ftText, {"Texte", 1, 19}},       {ftGrafikText, {"Grafiktexte", 2, 6}},
        {ftBild, {"Bilder", 4, 1}},       {ftGrafik, {"Grafiken", 5, 5}},
        {ftFlaeche, {"Flächen", 6, 3}},   {ftShape, {"Shapes", 6, 15}},
        {ftDynRahmen, {"Rahmen", 7, 13}}, {ftForm, {"Formen", 8, 4}},
        {ftLinie, {"Linien", 9, 9}},      {ftObjekt, {"Objekte", 10, 12}},
        {ftGruppe, {"Gruppen", 11, 23}},  {ftMengenText, {"Mengentexte", 11, 10}},
    };
    const auto at = nodes.find(Typ);
    return at != nodes.end() ? TypeNode(Typ, at->second) : nullptr;
}

} // namespace opv

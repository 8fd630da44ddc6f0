/*
 * Moves fields between a collection and two byte formats: a print stream that begins with a count,
 * and a clipboard stream in which a flag precedes each field. Both readers first gather the fields
 * in a list that owns them and hand them to Add only after the whole stream has been read.
 * ConvertReadFeld relies on a converter registered once through SetMengenTextKonverter and shared
 * by the collections. The rest answers questions by walking through FObjekte.
 */
#include "document/OPV_Felder.h"

#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "calendar/OPV_Sternzeichen.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "graphics/PrintFonts.h"
#include "pictures/BildSchalter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>

namespace opv {

void TOPVFelder::_WritePrint(TWriter &Writer) const
{
    Writer.WriteInteger(Count());
    for (const auto &feld : FObjekte)
        feld->_WritePrint(Writer);
}

void TOPVFelder::_ReadPrint(TReader &Reader)
{
    std::vector<std::unique_ptr<TFeldBasis>> read = ReadFelder(Reader, true);
    for (auto &feld : read)
        Add(std::move(feld));
    // Groups name their members by identifier; the members stand beside them at the top.
    UpdateGruppen();
}

QByteArray TOPVFelder::ClipboardData(const std::vector<const TFeldBasis *> &Felder)
{
    TMemoryStream stream;
    {
        // The block ends the writer before Bytes() is taken, as a writer given a buffer size may
        // still hold bytes the stream has not seen.
        TWriter writer(stream, ClipboardStreamBufferSize);
        for (const TFeldBasis *feld : Felder) {
            writer.WriteBoolean(true);
            feld->_Write(writer);
        }
        // PasteData reads until it meets this false. Two fields give true, record, true, record,
        // false; an empty list gives a single false, which pastes nothing.
        writer.WriteBoolean(false);
    }
    return stream.Bytes();
}

std::vector<TFeldBasis *> TOPVFelder::ClipboardPaste(TLayoutBereich *Bereich)
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return {};
    // The print field format is asked for first, and the plain field format only when the first
    // yields no bytes.
    QByteArray data = mime->data(ClipboardPrintFieldMimeType());
    if (data.isEmpty())
        data = mime->data(ClipboardFieldMimeType());
    if (data.isEmpty())
        return {};
    return PasteData(data, Bereich);
}

std::vector<TFeldBasis *> TOPVFelder::PasteData(const QByteArray &Data, TLayoutBereich *Bereich)
{
    std::vector<std::unique_ptr<TFeldBasis>> read;
    {
        // Data from any program goes through the same bounded reader as files, as our own.
        const TLeseVersionScope versions(ProgLayoutVersion, ProgDateiVersion);
        // Copied fields carry their pictures whole (CopyFullPictures); put back however the
        // reading ends.
        struct TPasteFullPicturesScope
        {
            TPasteFullPicturesScope() { SetPasteFullPictures(true); }
            ~TPasteFullPicturesScope() { SetPasteFullPictures(false); }
        } volleBilder;
        TMemoryStream stream(Data);
        TReader reader(stream, ClipboardStreamBufferSize);
        while (reader.ReadBoolean()) {
            // The type number at the head of a record is consumed here to choose the class, so
            // _Read starts with what follows it.
            std::unique_ptr<TFeldBasis> feld = CreateFeld(reader.ReadInteger());
            feld->_Read(reader);
            read.push_back(std::move(feld));
        }
    }
    if (read.empty())
        return {};
    TLayer *layer = AktiverLayer();
    std::vector<TFeldBasis *> pasted;
    pasted.reserve(read.size());
    for (auto &feld : read) {
        // Clearing the identifier keeps the copy from claiming that of its original, which may
        // still be in this collection.
        feld->SetID(0);
        feld->SetBereich(Bereich);
        feld->CalcRects();
        // Add takes the ownership; the layer and the answered list only get the plain pointer.
        TFeldBasis *added = Add(std::move(feld));
        if (layer)
            layer->AddFeld(added);
        pasted.push_back(added);
    }
    SetLayoutGeaendert(true);
    return pasted;
}

void TOPVFelder::GetUsedFonts() const
{
    TFelder::GetUsedFonts();
    if (!SZSchriftart().isEmpty())
        AddUsedFace(FullFaceName(SZSchriftart(), false, false));
}

bool TOPVFelder::HatWoKalFelder() const
{
    for (const auto &feld : FObjekte)
        if (feld->FeldType() == ftWochenKal)
            return true;
    return false;
}

bool TOPVFelder::UseOLEObjects() const
{
    for (const auto &feld : FObjekte)
        if (feld->UseOLEObjects())
            return true;
    return false;
}

namespace {
TMengenTextKonverter &MengenTextKonverter()
{
    // Being local to the function, the converter is constructed at the first call, so it can be
    // registered at any point of the program's start.
    static TMengenTextKonverter konverter;
    return konverter;
}
} // namespace

void SetMengenTextKonverter(TMengenTextKonverter Konverter)
{
    MengenTextKonverter() = std::move(Konverter);
}

std::unique_ptr<TFelder> TOPVFelder::NeueSammlung() const
{
    return std::make_unique<TOPVFelder>(Preview());
}

void TOPVFelder::ConvertReadFeld(std::unique_ptr<TFeldBasis> &Feld)
{
    // Calling an empty std::function would throw, so text fields stay as they are until a
    // converter is registered.
    if (!Feld || Feld->FeldType() != ftText || !MengenTextKonverter())
        return;
    std::unique_ptr<TFeldBasis> neu = MengenTextKonverter()(*Feld);
    if (!neu)
        return;
    // The identifier is taken over before the assignment below destroys the old field.
    neu->SetID(Feld->ID());
    Feld = std::move(neu);
}

QStandardItem *TOPVFelder::GetTypeNode(TFeldType Typ)
{
    static const std::map<TFeldType, TTypeNodeInfo> nodes = {
        {ftKalender, {"Kalenderfelder", 1, 8}},  {ftWochenKal, {"Wochenkalenderfelder", 2, 22}},
        {ftKalBilder, {"Kalenderbilder", 3, 7}}, {ftStrichCode, {"Strichcodes", 11, 16}},
        {ftNotizen, {"Notizen", 12, 11}},
    };
    const auto at = nodes.find(Typ);
    return at != nodes.end() ? TypeNode(Typ, at->second) : TFelder::GetTypeNode(Typ);
}

} // namespace opv

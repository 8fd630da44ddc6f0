/*
 * Keeps a Windows metafile as raw bytes in FGrafik and decodes them afresh at each direct drawing
 * or when the show bitmap is filled. The bytes arrive from the document stream, from a file or
 * from the clipboard, and replacing them drops the cached show bitmap. In documents before version
 * 17 the metafile may stand outside the field's record, so _Read has to run first and
 * FGrafikGelesen tells the later _ReadGrafik calls whether there is still something to take. The
 * functions at the end hook these readers into the field registry and load dropped files.
 */
#include "fields/FeldGrafik.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildSchalter.h"
#include "pictures/ExtClipbrd.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

namespace opv {

namespace {

[[noreturn]] void GrafikUngueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// Metafiles larger than this come from no drawing program; a damaged file must not make the
// reader allocate gigabytes.
constexpr qint64 MaxMetafileBytes = qint64(512) * 1024 * 1024;

// Lets GDI+ parse the bytes and goes by the resulting status. LoadMetafile asks this before it
// replaces the graphic, so a file of another kind cannot displace a good one.
bool IstMetafile(const QByteArray &Bytes)
{
    // QBuffer wants a pointer to a non-const array. The copy shares its data with Bytes, so
    // nothing large is duplicated.
    QByteArray kopie = Bytes;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    TGPMetafile meta(&puffer);
    return meta.GetLastStatus() == Ok;
}

// "C:\Bilder" becomes "C:/Bilder/". An empty path stays empty, because an added slash would turn
// it into the root folder.
QString MitSchraegstrich(QString Pfad)
{
    Pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!Pfad.isEmpty() && !Pfad.endsWith(QLatin1Char('/')))
        Pfad += QLatin1Char('/');
    return Pfad;
}

} // namespace

QString GrafikOrdner()
{
    return UserDataFolder() + QStringLiteral("Grafik/");
}

qint64 MetafileLaenge(const QByteArray &Kopf)
{
    // 18 bytes are a complete plain WMF head, so the reads below stay inside the array. The longer
    // EMF and placeable heads are checked again where they are recognised.
    if (Kopf.size() < 18)
        return -1;
    const auto le32 = [&](qsizetype Pos) {
        return qFromLittleEndian<uint32_t>(Kopf.constData() + Pos);
    };
    // EMF: record type 1 with " EMF" at 40 and the file's length at 48.
    if (le32(0) == 1 && Kopf.size() >= 52 && le32(40) == 0x464D4520)
        return qint64(le32(48));
    qsizetype start = 0;
    // A placeable WMF puts 22 bytes before the ordinary head, so 40 bytes are needed in all.
    if (le32(0) == 0x9AC6CDD7) {
        start = 22;
        if (Kopf.size() < start + 18)
            return -1;
    }
    const uint16_t typ = qFromLittleEndian<uint16_t>(Kopf.constData() + start);
    const uint16_t kopfWorte = qFromLittleEndian<uint16_t>(Kopf.constData() + start + 2);
    if ((typ != 1 && typ != 2) || kopfWorte != 9)
        return -1;
    // The WMF head counts its size in 16-bit words and leaves out the placeable part: 500 words
    // give 1000 bytes, or 1022 with a placeable head. Widening before doubling keeps large counts
    // from overflowing 32 bits.
    return start + qint64(le32(start + 6)) * 2;
}

TFeldGrafik::TFeldGrafik(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftGrafik, Bereich, PosX, PosY, Preview)
{
}

// The result of loading is not passed on. After a failure the field has no graphic but still lists
// the file's name and path.
TFeldGrafik::TFeldGrafik(
    TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY, const QString &Filename)
    : TFeldGrafik(Bereich, Preview, PosX, PosY)
{
    FIstNeu = false;
    LoadFromFile(Filename);
}

TFeldGrafik::TFeldGrafik(const TFeldGrafik &Source)
    : TFeldGrafik(nullptr, nullptr, 0, 0)
{
    CopyAreaValues(Source);
    CopyGrafikValues(Source);
}

TFeldGrafik::TFeldGrafik(const TFeldGrafik &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
{
    CopyGrafikValues(Source);
}

TFeldGrafik::~TFeldGrafik() = default;

// FGrafikGelesen is left out on purpose of meaning: it describes this field's own last reading,
// not the graphic itself.
void TFeldGrafik::CopyGrafikValues(const TFeldGrafik &Source)
{
    FGrafik = Source.FGrafik;
    FIntern = Source.FIntern;
    FStretch = Source.FStretch;
    FPfad = Source.FPfad;
    FDatei = Source.FDatei;
    FAbstand = Source.FAbstand;
}

void TFeldGrafik::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    // A source of another field kind hands over its base values alone; the graphic here then
    // stays.
    if (const auto *grafik = dynamic_cast<const TFeldGrafik *>(&Source))
        CopyGrafikValues(*grafik);
}

// ----- streams -----

void TFeldGrafik::_Write(TWriter &Writer) const
{
    // _Read does not take this tag. Whoever reads the record consumes it first to learn which kind
    // of field to create.
    Writer.WriteInteger(FeldTag(ftGrafik));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteBoolean(FStretch);
    Writer.WriteString(FDatei);
    Writer.WriteString(FPfad);
    Writer.WriteFloat(FAbstand);
    // The count has to precede the bytes, since _Read takes it to know how much to fetch. FIntern
    // is not written, as the bytes are now part of every record.
    Writer.WriteInteger(int32_t(FGrafik.size()));
    Writer.Write(FGrafik.constData(), FGrafik.size());
}

void TFeldGrafik::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    const int32_t fv = LeseDateiVersion();
    // Up to version 16 the record says whether the metafile is stored inside. Later records have
    // no such flag, and reading one here would shift all values after it.
    FIntern = fv <= 16 ? Reader.ReadBoolean() : true;
    FStretch = Reader.ReadBoolean();
    FDatei = Reader.ReadString();
    FPfad = Reader.ReadString();
    FAbstand = fv < 13 ? float(Reader.ReadInteger()) : ReadFeldLaenge(Reader);
    // Both are reset before the branches below: an old graphic must not survive a failed load, and
    // _ReadGrafik returns at once while the flag is set.
    FGrafik.clear();
    FGrafikGelesen = false;
    if (fv >= 17) {
        const int32_t anzahl = Reader.ReadInteger();
        if (anzahl < 0)
            GrafikUngueltig();
        FGrafik = Reader.ReadBytes(anzahl);
        FGrafikGelesen = true;
    } else if (!FIntern) {
        // A missing file leaves the graphic empty but still counts as taken, so a later
        // _ReadGrafik does not try again.
        LoadMetafile();
        FGrafikGelesen = true;
    } else if (Reader.NextValue() == vaBinary) {
        // The metafile of older files right after the record: groups and monthly pictures keep
        // it there, and so may fields on a page; a page field's next value is a tag otherwise.
        _ReadGrafik(Reader);
    }
    FreeShowBitmap();
}

void TFeldGrafik::_ReadPrint(TReader &Reader)
{
    // From version 17 on print records have the same layout as ordinary ones. The older layout
    // below differs from _Read: the binary block is required whatever FIntern says.
    if (LeseDateiVersion() >= 17) {
        _Read(Reader);
        return;
    }
    TFeldFlaeche::_ReadPrint(Reader);
    FIntern = Reader.ReadBoolean();
    FStretch = Reader.ReadBoolean();
    FDatei = Reader.ReadString();
    FPfad = Reader.ReadString();
    FAbstand = ReadFeldLaenge(Reader);
    FGrafik.clear();
    if (!ReadBinaryBlock(Reader, [this](TMemoryStream &Stream) { FGrafik = Stream.Bytes(); }))
        GrafikUngueltig();
    FreeShowBitmap();
}

// Expects the stream to stand on the first byte of the metafile and leaves it just behind the last
// one, so that the next field's data can follow.
void TFeldGrafik::_ReadGrafik(QIODevice &Stream)
{
    if (FGrafikGelesen)
        return;
    if (!FIntern) {
        LoadMetafile();
        FGrafikGelesen = true;
        return;
    }
    // The metafile's own head tells its length; it is checked against the bytes left.
    const QByteArray kopf = Stream.peek(64);
    // peek does not move the position, so the read below gets the head again. 64 bytes cover the
    // 52 needed for EMF and the 40 for a placeable WMF.
    const qint64 laenge = MetafileLaenge(kopf);
    // Testing the length before reading keeps a damaged head from causing a huge allocation. A
    // sequential device cannot tell how much is left; there the size check after the read catches
    // a short stream.
    if (laenge <= 0 || laenge > MaxMetafileBytes
        || (!Stream.isSequential() && laenge > Stream.size() - Stream.pos()))
        GrafikUngueltig();
    const QByteArray bytes = Stream.read(laenge);
    if (bytes.size() != laenge)
        GrafikUngueltig();
    ReadGrafikBytes(bytes);
}

// Here the binary block carries its own length, so the metafile head need not be examined.
void TFeldGrafik::_ReadGrafik(TReader &Reader)
{
    if (FGrafikGelesen)
        return;
    if (!FIntern) {
        LoadMetafile();
        FGrafikGelesen = true;
        return;
    }
    QByteArray bytes;
    if (!ReadBinaryBlock(Reader, [&bytes](TMemoryStream &Stream) { bytes = Stream.Bytes(); }))
        GrafikUngueltig();
    ReadGrafikBytes(bytes);
}

void TFeldGrafik::ReadGrafikBytes(const QByteArray &Bytes)
{
    FGrafik = Bytes;
    FGrafikGelesen = true;
    FreeShowBitmap();
}

// ----- values and files -----

void TFeldGrafik::SetGrafik(const QByteArray &Value)
{
    FGrafik = Value;
    FreeShowBitmap();
}

void TFeldGrafik::SetStretch(bool Value)
{
    if (FStretch == Value)
        return;
    FStretch = Value;
    FreeShowBitmap();
}

QString TFeldGrafik::FullName() const
{
    const QString ordner = FPfad.isEmpty() ? GrafikOrdner() : MitSchraegstrich(FPfad);
    QString datei = FDatei;
    datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ordner + datei;
}

// A relative name is resolved against the current directory. cleanPath strips the trailing slash
// from both folders, so the comparison does not depend on it.
void TFeldGrafik::SetDateiName(const QString &FileName)
{
    const QFileInfo info(FileName);
    FDatei = info.fileName();
    FPfad = MitSchraegstrich(info.absolutePath());
    // Files of the standard folder keep no path, so they are found again after it moves.
    if (QDir::cleanPath(FPfad).compare(QDir::cleanPath(GrafikOrdner()), Qt::CaseInsensitive) == 0)
        FPfad.clear();
}

// The name is stored before loading, because LoadMetafile finds the file through FullName. On
// failure the earlier bytes remain under the new name.
bool TFeldGrafik::LoadFromFile(const QString &FileName)
{
    SetDateiName(FileName);
    return LoadMetafile();
}

bool TFeldGrafik::LoadMetafile()
{
    // A file a document names is read only when it is a regular file of believable size.
    const QFileInfo info(FullName());
    // Folders and missing files fail here, and the size is tested before readAll would allocate
    // that much.
    if (!info.isFile() || info.size() > MaxMetafileBytes)
        return false;
    QFile datei(info.filePath());
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = datei.readAll();
    if (bytes.isEmpty() || !IstMetafile(bytes))
        return false;
    SetGrafik(bytes);
    return true;
}

// Metafile data goes before copied files. It has no file behind it, so a fixed text takes the
// place of the name and the path is cleared.
bool TFeldGrafik::LoadFromClipboard()
{
    TExtClipboard &clipboard = ExtClipboard();
    const QByteArray bytes = clipboard.Metafile();
    if (!bytes.isEmpty()) {
        FDatei = GrafikAusZwischenablage;
        FPfad.clear();
        FIntern = true;
        SetGrafik(bytes);
        return true;
    }
    QStringList dateien;
    if (clipboard.GetMetaFiles(dateien))
        return LoadFromFile(dateien.first());
    return false;
}

// The file name and the bytes stay; FullName then points into the standard folder.
void TFeldGrafik::RemoveImagePathInfos()
{
    TFeldFlaeche::RemoveImagePathInfos();
    FPfad.clear();
}

// ----- painting -----

void TFeldGrafik::FreeMoveBitmap()
{
    TFeldFlaeche::FreeMoveBitmap();
    if (FSizeChanged)
        FreeShowBitmap();
}

// Draws directly for output, or while the field is selected without a show bitmap; otherwise the
// cached bitmap is painted, which spares decoding the metafile each time.
void TFeldGrafik::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv()) {
        PaintGrafik(Graphics, FRelRect, FAngle);
    } else {
        PaintShowBitmap(Graphics);
    }
    Graphics->Restore(state);
}

void TFeldGrafik::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    DrawGrafik(Graphics, FRelRect, FAngle);
}

void TFeldGrafik::PaintGrafik(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)
{
    PaintFlaeche(Graphics, OutRect, Angle);
    DrawGrafik(Graphics, OutRect, Angle);
}

void TFeldGrafik::DrawGrafik(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)
{
    if (FGrafik.isEmpty())
        return;
    TGPRectF o = OutRect;
    AdjustInnerRect(o);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(o.Width > 0) || !(o.Height > 0))
        return;
    const TGPGraphicsStateKeeper keeper(*Graphics);
    // GDI+ turns clockwise for positive angles, so the field's angle counts counterclockwise.
    if (Angle != 0)
        Graphics->RotateTransform(-Angle);
    // soOwned hands the new stream over, so it is not deleted here.
    std::unique_ptr<TGPMetafile> meta = StreamToGPMetafile(new TMemoryStream(FGrafik), soOwned);
    if (!meta || meta->GetLastStatus() != Ok) {
        // Bytes nothing here can play: a crossed box says so rather than an empty field.
        TGPPen pen(0xFF808080, std::min(o.Width, o.Height) / 100);
        Graphics->DrawRectangle(&pen, o);
        Graphics->DrawLine(&pen, o.X, o.Y, o.X + o.Width, o.Y + o.Height);
        Graphics->DrawLine(&pen, o.X + o.Width, o.Y, o.X, o.Y + o.Height);
        return;
    }
    if (FStretch)
        Graphics->DrawImage(meta.get(), o);
    else
        Graphics->DrawScaledImage(meta.get(), o);
}

// ----- registration -----

void RegisterFeldGrafik()
{
    TFeldKlasse klasse = StandardFeldKlasse<TFeldGrafik>();
    // The cast relies on the registry calling this just for fields registered under ftGrafik.
    klasse.ReadExtended = [](TFeldBasis &Feld, QIODevice &Stream) {
        static_cast<TFeldGrafik &>(Feld)._ReadGrafik(Stream);
    };
    RegisterFeldKlasse(ftGrafik, std::move(klasse));
    TFeldRohdaten rohdaten;
    rohdaten.ReadEmbedded = [](TFeldBasis &Feld, TReader &Reader) {
        // From version 17 on the bytes are inside the record, so there is no block to take here.
        if (LeseDateiVersion() <= 16)
            static_cast<TFeldGrafik &>(Feld)._ReadGrafik(Reader);
    };
    RegisterFeldRohdaten(ftGrafik, std::move(rohdaten));
}

// Tries the files in order and stops at the first that loads. The image is ignored, because a
// bitmap is no metafile.
bool LadeFeldGrafik(TFeldBasis &Feld, const QStringList &Dateien, const QImage &)
{
    auto *grafik = dynamic_cast<TFeldGrafik *>(&Feld);
    if (!grafik)
        return false;
    for (const QString &datei : Dateien)
        if (grafik->LoadFromFile(datei)) {
            grafik->FIstNeu = false;
            return true;
        }
    return false;
}

} // namespace opv

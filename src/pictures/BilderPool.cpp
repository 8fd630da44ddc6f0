#include "pictures/BilderPool.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildSchalter.h"

#include <QBuffer>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <utility>

namespace opv {

namespace {

std::atomic<int32_t> GSchwelle {1024 * 1014};
std::optional<int32_t> GSchwelleFest;
std::mutex GSchwelleMutex;
std::atomic<bool (*)()> GClearingAbfrage {nullptr};

// The private folder of the temporary masters: no other program's cleaner or user shares it.
QTemporaryDir &TempOrdner()
{
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/OPV-XXXXXX"));
    return ordner;
}

std::mutex GOrdnerMutex;
QString GOrdner;

// "~OPV-" + time stamp + a counter, so that masters made within one millisecond differ.
QString NewFilename()
{
    static std::atomic<uint64_t> zaehler {0};
    const QString stempel
        = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmsszzz"));
    QString ordner;
    {
        const std::lock_guard sperre(GOrdnerMutex);
        ordner = GOrdner;
    }
    if (ordner.isEmpty()) {
        // Without its private folder a master stays in memory rather than lying elsewhere.
        if (!TempOrdner().isValid())
            return {};
        ordner = TempOrdner().path();
    }
    return ordner + QStringLiteral("/~OPV-%1-%2.tmp").arg(stempel).arg(++zaehler);
}

bool IstJpeg(const QByteArray &Bytes)
{
    return Bytes.size() >= 3 && uint8_t(Bytes[0]) == 0xFF && uint8_t(Bytes[1]) == 0xD8
        && uint8_t(Bytes[2]) == 0xFF;
}

std::unique_ptr<TGPBitmap> DecodeVoll(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return nullptr;
    QByteArray kopie = Bytes;
    QBuffer puffer(&kopie);
    if (!puffer.open(QIODevice::ReadOnly))
        return nullptr;
    auto bitmap = std::make_unique<TGPBitmap>(&puffer);
    if (bitmap->GetLastStatus() != Ok || !bitmap->HasImage())
        return nullptr;
    return bitmap;
}

// A bitmap over the picture's pixels: 32-bit ARGB when it has alpha, else 24-bit.
std::unique_ptr<TGPBitmap> BitmapAus(const QImage &Bild)
{
    return TGPBitmap::FromPixels(Bild);
}

// The size libjpeg decodes a JPEG of Voll pixels at to give at least Ziel: it scales by M/8
// (M from 1 to 8) while it decodes, at a fraction of the full decode's cost. Qt's reader picks
// the same M for this size and then has nothing left to scale, where any other size costs a
// second, smoothing pass over the picture.
QSize JpegDctGroesse(const QSize &Voll, const QSize &Ziel)
{
    for (int m = 1; m < 8; ++m) {
        const QSize groesse((Voll.width() * m + 7) / 8, (Voll.height() * m + 7) / 8);
        if (groesse.width() >= Ziel.width() && groesse.height() >= Ziel.height()) {
            // Where the division is not exact, Qt takes the next M for the rounded-up size:
            // asked for the rounded-down one it keeps M and scales by the last pixel only.
            if ((Voll.width() * m) % 8 == 0 && (Voll.height() * m) % 8 == 0)
                return groesse;
            return {std::max(1, Voll.width() * m / 8), std::max(1, Voll.height() * m / 8)};
        }
    }
    return Voll;
}

// The pixels of the master taken last, until its first copy is built: only one, so that taking
// many photos does not hold them all decoded.
std::mutex GUebergabeMutex;
const TMemBild *GUebergabeBild = nullptr;
QImage GUebergabe;

void UebergebeDecodiert(const TMemBild *Bild, const QImage &Pixel)
{
    const std::lock_guard sperre(GUebergabeMutex);
    GUebergabeBild = Bild;
    GUebergabe = Pixel;
}

QImage NimmDecodiert(const TMemBild *Bild)
{
    const std::lock_guard sperre(GUebergabeMutex);
    if (GUebergabeBild != Bild)
        return {};
    GUebergabeBild = nullptr;
    return std::exchange(GUebergabe, QImage());
}

// The hourglass while an adjusted copy is built, restored however the build ends; only on the
// user-interface thread (the zoom thread builds copies too).
class TSanduhr
{
public:
    TSanduhr()
        : FAktiv(qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                 && QThread::currentThread() == QCoreApplication::instance()->thread())
    {
        if (FAktiv)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TSanduhr()
    {
        if (FAktiv)
            QGuiApplication::restoreOverrideCursor();
    }
    TSanduhr(const TSanduhr &) = delete;
    TSanduhr &operator=(const TSanduhr &) = delete;

private:
    bool FAktiv;
};

int32_t Halte(int32_t Wert, int32_t Min, int32_t Max)
{
    return std::clamp(Wert, Min, Max);
}

} // namespace

// ----- TMemBild -----

TMemBild::TMemBild()
    : FFilename(NewFilename())
{
}

TMemBild::TMemBild(TGPBitmap *Bitmap)
    : TMemBild()
{
    TMemoryStream stream;
    if (Bitmap && SavePngToStream(Bitmap, &stream) == Ok)
        SetBytes(stream.Bytes());
    FHashCode = IdentitaetVon(FOrgImage);
    FRefCount = 1;
    CheckSwap();
}

TMemBild::TMemBild(TReader &Reader)
    : TMemBild()
{
    Read(Reader);
}

TMemBild::TMemBild(const QByteArray &Bytes)
    : TMemBild()
{
    SetBytes(Bytes);
    FHashCode = IdentitaetVon(Bytes);
    FRefCount = 1;
    CheckSwap();
}

TMemBild::TMemBild(const TMemBild &Source)
    : TMemBild()
{
    const QByteArray bytes = Source.Bytes();
    FOrgImage = bytes;
    FSize = Source.FSize;
    FHashCode = Source.FHashCode;
    if (Source.SwappedOut())
        SwapOut();
}

std::unique_ptr<TMemBild> TMemBild::FromFile(const QString &Filename)
{
    const QFileInfo info(Filename);
    if (!info.isFile())
        return nullptr;
    QFile datei(Filename);
    if (!datei.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = datei.readAll();
    if (bytes.size() != datei.size())
        return nullptr;
    return std::make_unique<TMemBild>(bytes);
}

TMemBild::~TMemBild()
{
    NimmDecodiert(this);
    if (FFile) {
        FFile->close();
        FFile.reset();
    }
    if (!FFilename.isEmpty())
        QFile::remove(FFilename);
}

int64_t TMemBild::IdentitaetVon(const QByteArray &Bytes)
{
    // 64-bit FNV-1a over every byte, so that different pictures of equal size differ.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char byte : Bytes) {
        hash ^= uint8_t(byte);
        hash *= 0x100000001B3ull;
    }
    return int64_t(hash);
}

void TMemBild::SetBytes(const QByteArray &Bytes)
{
    FOrgImage = Bytes;
    FSize = Bytes.size();
    FLaenge = 0;
    FPixelSize = QSize();
    FDecodierFehler.reset();
}

std::unique_ptr<TGPBitmap> TMemBild::Merke(std::unique_ptr<TGPBitmap> Bitmap) const
{
    if (Bitmap)
        return Bitmap;
    const std::lock_guard sperre(FMutex);
    if (!FDecodierFehler) {
        // Bytes that pass every look at their header and structure and still do not decode are
        // damaged inside.
        const TBildFehler fehler = PruefeBildDaten(Bytes());
        FDecodierFehler = fehler.Ok() ? TBildFehler::Von(TBildFehlerArt::Beschaedigt) : fehler;
    }
    return nullptr;
}

TBildFehler TMemBild::DecodierFehler() const
{
    const std::lock_guard sperre(FMutex);
    return FDecodierFehler.value_or(TBildFehler());
}

bool TMemBild::OpenTempFile()
{
    if (FFile && FFile->isOpen())
        return true;
    if (FFilename.isEmpty())
        return false;
    FFile = std::make_unique<QFile>(FFilename);
    // Held open from now on: the bytes stay reachable through it even when a cleaner of the
    // temporary folder takes the name.
    if (!FFile->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        FFile.reset();
        return false;
    }
    return true;
}

bool TMemBild::SwapOut()
{
    const std::lock_guard sperre(FMutex);
    if (FOrgImage.isEmpty())
        return true;
    if (!OpenTempFile())
        return false;
    if (!FFile->seek(0) || !FFile->resize(0)
        || FFile->write(FOrgImage) != FOrgImage.size() || !FFile->flush())
        return false;
    FLaenge = FOrgImage.size();
    FOrgImage = QByteArray();
    return true;
}

bool TMemBild::SwapIn()
{
    const std::lock_guard sperre(FMutex);
    if (!SwappedOut())
        return true;
    const QByteArray bytes = Bytes();
    if (bytes.isEmpty())
        return false;
    FOrgImage = bytes;
    FLaenge = 0;
    return true;
}

QByteArray TMemBild::Bytes() const
{
    const std::lock_guard sperre(FMutex);
    if (!SwappedOut())
        return FOrgImage;
    if (!FFile || !FFile->seek(0))
        return {};
    QByteArray bytes = FFile->read(FLaenge);
    if (bytes.size() != FLaenge)
        return {};
    return bytes;
}

void TMemBild::CheckSwap()
{
    if (FOrgImage.size() > TMemBilder::Schwelle())
        SwapOut();
}

int32_t TMemBild::AddRef(TMemBild *Bild)
{
    if (!Bild)
        return -1;
    if (Bild->FRefCount == 0 && Bild->SwappedOut())
        Bild->SwapIn(); // else decoding reads the file
    return ++Bild->FRefCount;
}

int32_t TMemBild::Release(TMemBild *Bild)
{
    if (!Bild || Bild->FRefCount <= 0)
        return -1;
    if (Bild->FRefCount == 1 && !Bild->FOrgImage.isEmpty() && !TMemBilder::ClearingFieldsAktiv()
        && !Bild->FFilename.isEmpty()) {
        // A failed write keeps the bytes in memory; the reference is gone all the same, so that
        // the master is not written into documents for a holder that no longer exists.
        Bild->SwapOut();
    }
    return --Bild->FRefCount;
}

std::unique_ptr<TGPBitmap> TMemBild::CreateBitmap() const
{
    const QImage uebergeben = NimmDecodiert(this);
    if (!uebergeben.isNull())
        if (auto bitmap = BitmapAus(uebergeben))
            return bitmap;
    return Merke(DecodeVoll(Bytes()));
}

QSize TMemBild::PixelSize() const
{
    {
        const std::lock_guard sperre(FMutex);
        if (FPixelSize.isValid())
            return FPixelSize;
    }
    QByteArray bytes = Bytes();
    QBuffer puffer(&bytes);
    if (!puffer.open(QIODevice::ReadOnly))
        return {};
    // A JPEG, the usual photo, is read by its reader at once: every master of a layout is asked
    // while it opens, and the other readers would each look at the bytes first.
    QImageReader reader(&puffer, IstJpeg(bytes) ? QByteArray("jpeg") : QByteArray());
    reader.setAutoTransform(false);
    const QSize groesse = reader.size();
    const std::lock_guard sperre(FMutex);
    FPixelSize = groesse;
    return groesse;
}

std::unique_ptr<TGPBitmap> TMemBild::CreateBitmap(const QSize &Groesse) const
{
    if (Groesse.isEmpty())
        return CreateBitmap();
    const QImage uebergeben = NimmDecodiert(this);
    if (!uebergeben.isNull()) {
        const QSize voll = uebergeben.size();
        const QSize ziel = voll.scaled(Groesse, Qt::KeepAspectRatioByExpanding).boundedTo(voll);
        if (auto bitmap = BitmapAus(ziel == voll ? uebergeben
                                                 : uebergeben.scaled(ziel, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation)))
            return bitmap;
    }
    QByteArray bytes = Bytes();
    if (IstJpeg(bytes)) {
        // JPEG decodes at a fraction of its size directly, which is what makes large photos fast.
        QBuffer puffer(&bytes);
        if (puffer.open(QIODevice::ReadOnly)) {
            QImageReader reader(&puffer, "jpeg");
            reader.setAutoTransform(false);
            const QSize voll = reader.size();
            // A header that declares more than the bytes fill goes on to the full decoding, which
            // refuses it and remembers why.
            if (voll.isValid()
                && (Groesse.width() < voll.width() || Groesse.height() < voll.height())
                && !PictureFill(bytes, "jpeg", voll).BeyondItsBytes()) {
                const QSize ziel
                    = voll.scaled(Groesse, Qt::KeepAspectRatioByExpanding).boundedTo(voll);
                const QSize dct = JpegDctGroesse(voll, ziel);
                if (dct != voll) {
                    reader.setScaledSize(dct);
                    if (auto bitmap = BitmapAus(reader.read()))
                        return bitmap;
                }
            }
        }
    }
    auto voll = Merke(DecodeVoll(bytes));
    if (!voll)
        return nullptr;
    const QSize vollGroesse(int(voll->GetWidth()), int(voll->GetHeight()));
    if (Groesse.width() >= vollGroesse.width() && Groesse.height() >= vollGroesse.height())
        return voll;
    const QSize ziel = vollGroesse.scaled(Groesse, Qt::KeepAspectRatioByExpanding).boundedTo(vollGroesse);
    if (ziel == vollGroesse)
        return voll;
    QImage bild = voll->ToQImage();
    voll.reset();
    return BitmapAus(bild.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TMemBild::WriteID(TWriter &Writer, const TMemBild *Bild)
{
    Writer.WriteBoolean(Bild != nullptr);
    if (!Bild)
        return;
    Writer.WriteInteger(Bild->FSize);
    Writer.WriteInteger(Bild->FHashCode);
}

void TMemBild::Read(TReader &Reader)
{
    const int64_t groesse = Reader.ReadInt64();
    const int64_t hash = Reader.ReadInt64();
    const int64_t laenge = Reader.ReadInt64();
    if (laenge < 0 || laenge > INT32_MAX)
        throw EReadError(QString::fromUtf8(ErrorTexts::StreamRead));
    // ReadBytes checks the length against the bytes left before it reserves anything.
    const QByteArray bytes = Reader.ReadBytes(laenge);
    {
        const std::lock_guard sperre(FMutex);
        FOrgImage = bytes;
        FLaenge = 0;
        FPixelSize = QSize();
        FDecodierFehler.reset();
        FSize = groesse;
        FHashCode = hash;
    }
    CheckSwap();
}

void TMemBild::Write(TWriter &Writer)
{
    if (FRefCount <= 0)
        return;
    const QByteArray bytes = Bytes();
    if (bytes.isEmpty() && SwappedOut())
        throw EWriteError(
            QStringLiteral("Ein Bild kann nicht aus seiner temporären Datei gelesen werden."));
    Writer.WriteBoolean(true);
    Writer.WriteInteger(FSize);
    Writer.WriteInteger(FHashCode);
    Writer.WriteInteger(int64_t(bytes.size()));
    Writer.Write(bytes.constData(), bytes.size());
}

int CompareMemBild(const TMemBild &A, const TMemBild &B)
{
    if (A.Size() != B.Size())
        return A.Size() < B.Size() ? -1 : 1;
    if (A.HashCode() != B.HashCode())
        return A.HashCode() < B.HashCode() ? -1 : 1;
    return 0;
}

// ----- TMemBilder -----

TMemBilder::TMemBilder()
{
    BerechneSchwelle();
}

TMemBilder::~TMemBilder() = default;

TMemBild *TMemBilder::Find(const TListe &Liste, int64_t Size, int64_t HashCode)
{
    const auto it = std::lower_bound(
        Liste.begin(), Liste.end(), std::pair(Size, HashCode), [](const auto &Bild, const auto &Key) {
            return std::pair(Bild->Size(), Bild->HashCode()) < Key;
        });
    if (it != Liste.end() && (*it)->Size() == Size && (*it)->HashCode() == HashCode)
        return it->get();
    return nullptr;
}

void TMemBilder::Insert(TListe &Liste, std::unique_ptr<TMemBild> Bild)
{
    const auto it = std::lower_bound(Liste.begin(), Liste.end(), Bild, [](const auto &A, const auto &B) {
        return CompareMemBild(*A, *B) < 0;
    });
    Liste.insert(it, std::move(Bild));
}

TMemBild *TMemBilder::Pool(std::unique_ptr<TMemBild> Bild)
{
    TMemBild *ergebnis = Bild.get();
    Insert(FBilder, std::move(Bild));
    return ergebnis;
}

TMemBild *TMemBilder::FindBild(int64_t Size, int64_t HashCode) const
{
    return Find(FBilder, Size, HashCode);
}

TMemBild *TMemBilder::FindBild(const QByteArray &Bytes) const
{
    return FindBild(Bytes.size(), TMemBild::IdentitaetVon(Bytes));
}

TMemBild *TMemBilder::AddBild(const QByteArray &Bytes)
{
    if (TMemBild *bild = FindBild(Bytes)) {
        TMemBild::AddRef(bild);
        return bild;
    }
    return Pool(std::make_unique<TMemBild>(Bytes));
}

TMemBild *TMemBilder::AddBild(TMemoryStream *Stream)
{
    return Stream ? AddBild(Stream->Bytes()) : nullptr;
}

TMemBild *TMemBilder::AddBild(const QString &Filename, TBildFehler *Fehler)
{
    const auto fehlschlag = [Fehler](TBildFehler Grund) -> TMemBild * {
        if (Fehler)
            *Fehler = Grund;
        return nullptr;
    };
    // Before anything is read in: a picture too large, a file of another kind or one cut short
    // (a JPEG would decode with grey rows in place of the missing ones).
    if (const TBildFehler pruefung = PruefeBildDatei(Filename); !pruefung.Ok())
        return fehlschlag(pruefung);
    if (QFileInfo(Filename).suffix().toLower() == QLatin1String("bmp")) {
        QFile datei(Filename);
        if (!datei.open(QIODevice::ReadOnly))
            return fehlschlag(TBildFehler::Von(TBildFehlerArt::NichtLesbar));
        const QByteArray bytes = datei.readAll();
        if (bytes.isEmpty() || bytes.size() != datei.size())
            return fehlschlag(TBildFehler::Von(TBildFehlerArt::NichtLesbar));
        return AddBild(bytes);
    }
    EnsureImageAllocationLimit();
    QImageReader reader(Filename);
    // Phone photos lie sideways in their pixels and name their orientation in EXIF or TIFF.
    reader.setAutoTransform(true);
    const QImage bild = reader.read();
    if (bild.isNull())
        return fehlschlag(TBildFehler::Von(TBildFehlerArt::Beschaedigt));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // Quality 85 gives zlib level 1: a photo compresses little better at higher levels, but
    // takes several times as long.
    if (!bild.save(&puffer, "PNG", 85)) {
        // Only memory runs short here: the picture is too large for the machine at hand.
        return fehlschlag({TBildFehlerArt::ZuGross, bild.size(), ImageByteLimit() / 4, 0});
    }
    TMemBild *master = AddBild(bytes);
    // The picture is shown next: its first view copy starts from these pixels rather than
    // decoding the PNG again.
    if (master)
        UebergebeDecodiert(master, bild);
    return master;
}

TMemBild *TMemBilder::AddBild(TGPBitmap *Bitmap)
{
    if (!Bitmap)
        return nullptr;
    TMemoryStream stream;
    if (SavePngToStream(Bitmap, &stream) != Ok)
        return nullptr;
    return AddBild(stream.Bytes());
}

TMemBild *TMemBilder::AddBild(TReader &Reader)
{
    if (!Reader.ReadBoolean())
        return nullptr;
    auto neu = std::make_unique<TMemBild>(Reader);
    if (TMemBild *bild = FindBild(neu->Size(), neu->HashCode())) {
        TMemBild::AddRef(bild);
        return bild;
    }
    TMemBild *bild = Pool(std::move(neu));
    TMemBild::AddRef(bild);
    return bild;
}

TMemBild *TMemBilder::GetBild(TReader &Reader)
{
    if (!Reader.ReadBoolean())
        return nullptr;
    const int64_t groesse = Reader.ReadInt64();
    const int64_t hash = Reader.ReadInt64();
    TMemBild *bild = FindBild(groesse, hash);
    // A master of the layout being read stays staged until the layout was read whole: the pool
    // takes it over then, and it goes with the rest of a layout that could not be read.
    if (!bild)
        bild = Find(FStaging, groesse, hash);
    if (!bild)
        return nullptr;
    TMemBild::AddRef(bild);
    return bild;
}

void TMemBilder::Clear()
{
    std::erase_if(FBilder, [](const auto &Bild) { return Bild->RefCount() <= 0; });
    BerechneSchwelle();
}

void TMemBilder::Read(TReader &Reader, const std::function<void()> &NachBild)
{
    Verwerfen();
    FStagingAktiv = true;
    try {
        while (Reader.ReadBoolean()) {
            auto bild = std::make_unique<TMemBild>(Reader);
            if (!Find(FStaging, bild->Size(), bild->HashCode()))
                Insert(FStaging, std::move(bild));
            if (NachBild)
                NachBild();
        }
    } catch (...) {
        Verwerfen();
        throw;
    }
}

void TMemBilder::Write(TWriter &Writer, const std::function<void()> &NachBild)
{
    // Unreferenced masters write nothing but count as a step all the same.
    for (const auto &bild : FBilder) {
        bild->Write(Writer);
        if (NachBild)
            NachBild();
    }
    Writer.WriteBoolean(false);
}

void TMemBilder::Uebernehmen()
{
    // Masters no field took stay, unreferenced, as they would have stayed in the pool.
    for (auto &bild : FStaging)
        if (bild->RefCount() > 0 || !FindBild(bild->Size(), bild->HashCode()))
            Insert(FBilder, std::move(bild));
    FStaging.clear();
    FStagingAktiv = false;
}

void TMemBilder::Verwerfen()
{
    FStaging.clear();
    FStagingAktiv = false;
}

int64_t TMemBilder::VerfuegbarMiB()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &zeile : info.readAll().split('\n')) {
            if (zeile.startsWith("MemAvailable:")) {
                const QList<QByteArray> teile = zeile.simplified().split(' ');
                if (teile.size() >= 2)
                    return teile[1].toLongLong() / 1024;
            }
        }
    }
    return 1024;
}

void TMemBilder::BerechneSchwelle()
{
    const std::lock_guard sperre(GSchwelleMutex);
    if (GSchwelleFest) {
        GSchwelle = *GSchwelleFest;
        return;
    }
    GSchwelle = SchwelleFuer(VerfuegbarMiB());
}

int32_t TMemBilder::SchwelleFuer(int64_t VerfuegbarMiB)
{
    const int64_t wert = std::max<int64_t>(VerfuegbarMiB * 1024 / 250, 1024) * 1014;
    // Machines of more than about 500 GB would overflow 32 bits.
    return int32_t(std::min<int64_t>(wert, INT32_MAX));
}

void TMemBilder::SetTempOrdner(const QString &Ordner)
{
    const std::lock_guard sperre(GOrdnerMutex);
    GOrdner = Ordner;
}

int32_t TMemBilder::Schwelle()
{
    return GSchwelle;
}

void TMemBilder::SetSchwelleFest(std::optional<int32_t> Wert)
{
    {
        const std::lock_guard sperre(GSchwelleMutex);
        GSchwelleFest = Wert;
    }
    BerechneSchwelle();
}

void TMemBilder::SetClearingFieldsAbfrage(bool (*Abfrage)())
{
    GClearingAbfrage = Abfrage;
}

bool TMemBilder::ClearingFieldsAktiv()
{
    const auto abfrage = GClearingAbfrage.load();
    return abfrage && abfrage();
}

TMemBilder &MemBilder()
{
    static TMemBilder pool;
    return pool;
}

// ----- TImageInfo -----

TImageInfo::~TImageInfo() = default;

void TImageInfo::AssignImageInfo(const TImageInfo &Source)
{
    FGraustufen = Source.FGraustufen;
    FAnteilRot = Source.FAnteilRot;
    FAnteilGruen = Source.FAnteilGruen;
    FAnteilBlau = Source.FAnteilBlau;
    FKontrast = Source.FKontrast;
    FHelligkeit = Source.FHelligkeit;
    FSaettigung = Source.FSaettigung;
    FDeckungsgrad = Source.FDeckungsgrad;
    FBildEffekt = Source.FBildEffekt;
    FEffektStaerke = Source.FEffektStaerke;
    FPicFull = Source.FPicFull;
    std::copy(std::begin(Source.FPicPart), std::end(Source.FPicPart), std::begin(FPicPart));
    FTransparent = Source.FTransparent;
    FTransAuto = Source.FTransAuto;
    FTransColor = Source.FTransColor;
    FTransSchwelle = Source.FTransSchwelle;
}

bool TImageInfo::FastPath() const
{
    return FPicFull && !FGraustufen && !FTransparent && FAnteilRot == 0 && FAnteilGruen == 0
        && FAnteilBlau == 0 && FHelligkeit == 0 && FSaettigung == 256 && FDeckungsgrad > 254;
}

int CompareImageInfo(const TImageInfo &A, const TImageInfo &B)
{
    const auto vergleiche = [](auto X, auto Y) { return X < Y ? -1 : (Y < X ? 1 : 0); };
    if (A.FMemBild != B.FMemBild)
        return std::less<const TMemBild *>()(A.FMemBild, B.FMemBild) ? -1 : 1;
    if (int r = vergleiche(A.FPicFull, B.FPicFull))
        return r;
    if (int r = vergleiche(A.FBildEffekt, B.FBildEffekt))
        return r;
    if (int r = vergleiche(A.FTransparent, B.FTransparent))
        return r;
    if (A.FTransparent) {
        if (int r = vergleiche(A.FTransAuto, B.FTransAuto))
            return r;
        if (int r = vergleiche(A.FTransColor, B.FTransColor))
            return r;
        if (int r = vergleiche(A.FTransSchwelle, B.FTransSchwelle))
            return r;
    }
    const int32_t werteA[] = {A.FGraustufen, A.FAnteilRot, A.FAnteilGruen, A.FAnteilBlau,
                              A.FKontrast, A.FHelligkeit, A.FSaettigung, A.FDeckungsgrad,
                              A.FEffektStaerke};
    const int32_t werteB[] = {B.FGraustufen, B.FAnteilRot, B.FAnteilGruen, B.FAnteilBlau,
                              B.FKontrast, B.FHelligkeit, B.FSaettigung, B.FDeckungsgrad,
                              B.FEffektStaerke};
    for (size_t i = 0; i < std::size(werteA); ++i)
        if (int r = vergleiche(werteA[i], werteB[i]))
            return r;
    if (!A.FPicFull)
        for (size_t i = 0; i < 4; ++i)
            if (int r = vergleiche(A.FPicPart[i], B.FPicPart[i]))
                return r;
    return 0;
}

void TransColorRange(ARGB Key, int32_t Schwelle, ARGB &Lower, ARGB &Upper)
{
    if (Schwelle < 1) {
        Lower = Upper = Key | 0xFF000000u;
        return;
    }
    const auto kanal = [Key](int Shift) { return int32_t((Key >> Shift) & 0xFF); };
    ARGB unten = 0xFF000000u;
    ARGB oben = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        unten |= ARGB(std::max(kanal(shift) - Schwelle, 0)) << shift;
        oben |= ARGB(std::min(kanal(shift) + Schwelle, 255)) << shift;
    }
    Lower = unten;
    Upper = oben;
}

void ApplyBildEffektSkaliert(TGPBitmap *Bitmap, TBildEffekt Effekt, int32_t Strength, double Faktor)
{
    if (!Bitmap)
        return;
    if (Faktor >= 1.0) {
        ApplyBildEffekt(Bitmap, Effekt, Strength);
        return;
    }
    const auto v = [Strength](int32_t n) {
        return int32_t(std::max<int64_t>(int64_t(n) * Strength / 100, 0));
    };
    const auto pixel = [Faktor](int32_t n) { return RoundInt(n * Faktor); };
    switch (Effekt) {
    case beSplitBlur:
        BlurBitmap(Bitmap, pixel(v(30)));
        break;
    case beGaussianBlur: {
        // Count + 1 passes of radius 3: shrunk, the passes keep their number at a radius of
        // 3 x Faktor, or, below one pixel, the same spread comes from passes of radius 1.
        const int64_t durchgaenge = int64_t(v(30)) + 1;
        const int32_t radius = pixel(3);
        if (radius >= 1)
            for (int64_t i = 0; i < durchgaenge; ++i)
                BlurBitmap(Bitmap, radius);
        else
            for (int64_t i = 0, n = Round(double(durchgaenge) * 9 * Faktor * Faktor); i < n; ++i)
                BlurBitmap(Bitmap, 1);
        break;
    }
    case beMosaik:
        PixelateBitmap(Bitmap, pixel(v(30)));
        break;
    case beTriangle:
        StripeSmearBitmap(Bitmap, std::max(pixel(v(30) + 1), 1));
        break;
    case beRippleTri:
        ZigzagShiftBitmap(Bitmap, std::max(pixel(v(30) + 1), 1));
        break;
    case beRippleTooth:
        SawtoothShiftBitmap(Bitmap, std::max(pixel(v(30) + 1), 1));
        break;
    case beRippleRandom:
        JitterBitmapRows(Bitmap, pixel(v(511)));
        break;
    default:
        ApplyBildEffekt(Bitmap, Effekt, Strength);
        break;
    }
}

std::unique_ptr<TGPBitmap>
BuildAdjustedBitmap(const TImageInfo &Info, const TMemBild *Bild, bool Argb, const QSize &Groesse)
{
    if (!Bild)
        return nullptr;
    const TSanduhr sanduhr;
    // Stored values are held to the ranges the picture dialog offers.
    const int32_t rot = Halte(Info.FAnteilRot, -255, 255);
    const int32_t gruen = Halte(Info.FAnteilGruen, -255, 255);
    const int32_t blau = Halte(Info.FAnteilBlau, -255, 255);
    const int32_t kontrast = Halte(Info.FKontrast, -256, 256);
    const int32_t helligkeit = Halte(Info.FHelligkeit, -256, 256);
    const int32_t saettigung = Halte(Info.FSaettigung, 0, 512);
    const int32_t deckung = Halte(Info.FDeckungsgrad, 0, 255);
    const int32_t staerke = Halte(Info.FEffektStaerke, 0, 100);
    const int32_t schwelle = Halte(Info.FTransSchwelle, 0, 255);
    const auto effekt = Info.FBildEffekt >= beKein && Info.FBildEffekt <= beSolarize
        ? TBildEffekt(Info.FBildEffekt)
        : beKein;

    QSize voll;
    double faktor = 1.0;
    std::unique_ptr<TGPBitmap> master;
    if (Groesse.isEmpty()) {
        master = Bild->CreateBitmap();
    } else {
        voll = Bild->PixelSize();
        QSize ausgabe = voll;
        if (!Info.FPicFull && voll.isValid())
            ausgabe = QRect(QPoint(Info.FPicPart[0], Info.FPicPart[1]),
                            QPoint(Info.FPicPart[2] - 1, Info.FPicPart[3] - 1))
                          .intersected(QRect(QPoint(0, 0), voll))
                          .size();
        if (voll.isValid() && !ausgabe.isEmpty()) {
            const double f = std::max(double(Groesse.width()) / ausgabe.width(),
                                      double(Groesse.height()) / ausgabe.height());
            if (f < 1.0)
                master = Bild->CreateBitmap(QSize(int(std::ceil(voll.width() * f)),
                                                  int(std::ceil(voll.height() * f))));
        }
        if (!master)
            master = Bild->CreateBitmap();
    }
    if (!master)
        return nullptr;
    const QSize decodiert(int(master->GetWidth()), int(master->GetHeight()));
    if (voll.isValid() && voll.width() > 0)
        faktor = std::min(1.0, double(decodiert.width()) / voll.width());

    const bool argbAusgabe = Argb || Info.FTransparent || deckung < 255;
    std::unique_ptr<TGPBitmap> ausgabe;
    const bool schnell = Info.FPicFull && !Info.FGraustufen && !Info.FTransparent && rot == 0
        && gruen == 0 && blau == 0 && helligkeit == 0 && saettigung == 256 && deckung > 254;
    if (schnell) {
        if (Argb && master->GetPixelFormat() != PixelFormat32bppARGB)
            ausgabe = std::make_unique<TGPBitmap>(master.get(), PixelFormat32bppARGB);
        else
            ausgabe = std::move(master);
    } else {
        TGPColorMatrix matrix;
        matrix.GrayScale(Info.FGraustufen);
        if (!Info.FGraustufen)
            matrix.SetColors(float(rot) / 255, float(gruen) / 255, float(blau) / 255);
        matrix.Brightness(float(helligkeit) / 255);
        matrix.Saturation(float(saettigung) / 255);
        const PixelFormat format = argbAusgabe ? PixelFormat32bppARGB : PixelFormat24bppRGB;
        if (Info.FPicFull) {
            ausgabe = matrix.CreateBitmap(master.get(), format);
        } else {
            // The part in pixels of the decoded master, clipped to the picture.
            const auto s = [faktor](int32_t Wert) { return RoundInt(Wert * faktor); };
            const QRect teil = QRect(QPoint(s(Info.FPicPart[0]), s(Info.FPicPart[1])),
                                     QPoint(s(Info.FPicPart[2]) - 1, s(Info.FPicPart[3]) - 1))
                                   .intersected(QRect(QPoint(0, 0), decodiert));
            if (teil.isEmpty())
                return nullptr;
            ausgabe = matrix.CreateBitmap(
                master.get(), TGPRect {teil.x(), teil.y(), teil.width(), teil.height()}, format);
        }
        master.reset();
    }
    if (!ausgabe || ausgabe->GetLastStatus() != Ok)
        return nullptr;
    if (kontrast != 0)
        ContrastBitmap(ausgabe.get(), kontrast);
    if (effekt != beKein)
        ApplyBildEffektSkaliert(ausgabe.get(), effekt, staerke, faktor);
    if (deckung < 255)
        FadeBitmap(ausgabe.get(), uint8_t(deckung));
    if (Info.FTransparent) {
        ARGB key = Info.FTransColor;
        if (Info.FTransAuto)
            ausgabe->GetPixel(0, int32_t(ausgabe->GetHeight()) - 1, key);
        ARGB unten = 0;
        ARGB oben = 0;
        TransColorRange(key, schwelle, unten, oben);
        ColorRangeToTransparent(ausgabe.get(), unten, oben);
    }
    return ausgabe;
}

// ----- TMemImage -----

TMemImage::TMemImage(const TImageInfo &Image)
{
    AssignImageInfo(Image);
    FMemBild = Image.FMemBild;
}

TMemImage::~TMemImage() = default;

int32_t TMemImage::AddRef(TMemImage *Image)
{
    if (!Image)
        return -1;
    return ++Image->FRefCount;
}

int32_t TMemImage::Release(TMemImage *Image)
{
    if (!Image)
        return -1;
    if (Image->FRefCount <= 0)
        return Image->FRefCount;
    const int32_t zahl = --Image->FRefCount;
    if (zahl == 0)
        MemImages().Remove(Image);
    return zahl;
}

void TMemImage::CreateBitmap()
{
    FOutBitmap.reset();
    FOutBitmap = BuildAdjustedBitmap(*this, FMemBild);
}

TGPBitmap *TMemImage::FetchOutBitmap()
{
    const std::lock_guard sperre(FMutex);
    if (!FOutBitmap)
        CreateBitmap();
    return FOutBitmap.get();
}

std::shared_ptr<TGPBitmap> TMemImage::FetchOutBitmap(const QSize &Gezeigt)
{
    if (AusgabeAktiv())
        return BuildAdjustedBitmap(*this, FMemBild);
    const std::lock_guard sperre(FMutex);
    if (Gezeigt.isEmpty()) {
        if (!FAnsichtVoll) {
            FAnsicht = BuildAdjustedBitmap(*this, FMemBild);
            FAnsichtVoll = true;
            FAnsichtGroesse = QSize();
        }
        return FAnsicht;
    }
    const bool reicht = FAnsicht
        && (FAnsichtVoll
            || (FAnsichtGroesse.width() >= Gezeigt.width()
                && FAnsichtGroesse.height() >= Gezeigt.height()));
    if (!reicht) {
        FAnsicht.reset();
        FAnsicht = BuildAdjustedBitmap(*this, FMemBild, false, Gezeigt);
        FAnsichtGroesse = Gezeigt;
        // A copy that came out at the master's own size serves every larger size too.
        FAnsichtVoll = false;
        if (FAnsicht && FMemBild) {
            const QSize voll = FMemBild->PixelSize();
            FAnsichtVoll = FPicFull && voll.isValid()
                && int(FAnsicht->GetWidth()) >= voll.width();
        }
    }
    return FAnsicht;
}

void TMemImage::ClearBitmap()
{
    const std::lock_guard sperre(FMutex);
    FOutBitmap.reset();
    FAnsicht.reset();
    FAnsichtVoll = false;
    FAnsichtGroesse = QSize();
}

// ----- TMemImages -----

TMemImages::~TMemImages() = default;

TMemImage *TMemImages::GetImage(const TImageInfo &Image)
{
    const auto it = std::lower_bound(FImages.begin(), FImages.end(), &Image,
                                     [](const auto &A, const TImageInfo *B) {
                                         return CompareImageInfo(*A, *B) < 0;
                                     });
    if (it != FImages.end() && CompareImageInfo(**it, Image) == 0) {
        TMemImage::AddRef(it->get());
        return it->get();
    }
    return FImages.insert(it, std::make_unique<TMemImage>(Image))->get();
}

void TMemImages::Remove(TMemImage *Image)
{
    std::erase_if(FImages, [Image](const auto &I) { return I.get() == Image; });
}

TMemImages &MemImages()
{
    // The masters' pool first, so that it outlives the adjusted copies.
    MemBilder();
    static TMemImages pool;
    return pool;
}

} // namespace opv

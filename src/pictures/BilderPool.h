#pragma once
// The process-wide pools of pictures: every master picture (the bytes of a photograph a document
// shows) is held once however many fields show it and written once into a layout, and fields with
// identical adjustments on one master share one adjusted copy. Large and unreferenced masters
// lie in private temporary files until they are wanted again.
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GPBmpStuff.h"
#include "pictures/BildPruefung.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QFile;
class QIODevice;

namespace opv {

class TGPBitmap;
class TMemoryStream;
class TReader;
class TWriter;

// How a picture is fitted into its field; stored as an ordinal.
enum TPicSize { ppOrgSize, ppFullHeight, ppFullWidth, ppMaxSize, ppFullSize };

// TBildEffekt (beKein .. beSolarize) comes with the effects in graphics/GPBmpStuff.h.

// What lies outside the vignette; stored as an ordinal.
enum TVignetteModus { vmWeiss, vmSchwarz, vmFarbe, vmHintergrund };

// One master picture: its bytes (a BMP file's bytes as they were, else PNG or the bytes read from
// a document), byte size, identity value and the number of its holders.
class TMemBild
{
public:
    // Empty bytes, count 0.
    TMemBild();
    // The bitmap encoded as PNG; count 1.
    explicit TMemBild(TGPBitmap *Bitmap);
    // A full record without its leading Boolean (see Read); count 0.
    explicit TMemBild(TReader &Reader);
    // The bytes as they are; count 1. Bytes above the threshold go straight to the temporary file.
    explicit TMemBild(const QByteArray &Bytes);
    // Size, identity value and bytes of another master; count 0.
    explicit TMemBild(const TMemBild &Source);
    // A file's bytes as they are; count 1. nullptr when it is no regular file or cannot be read.
    static std::unique_ptr<TMemBild> FromFile(const QString &Filename);
    TMemBild &operator=(const TMemBild &) = delete;
    ~TMemBild();

    // The identity value of new bytes: different bytes of equal size tell apart.
    static int64_t IdentitaetVon(const QByteArray &Bytes);

    // -1 on no master (this nullptr). Taking the first reference of a swapped-out master brings
    // its bytes back.
    static int32_t AddRef(TMemBild *Bild);
    // -1 on no master. The last reference going swaps the bytes out (unless ClearingFields); when
    // that write fails the count drops all the same and the bytes stay in memory.
    static int32_t Release(TMemBild *Bild);
    int32_t AddRef() { return AddRef(this); }
    int32_t Release() { return Release(this); }

    int32_t RefCount() const { return FRefCount; }
    int64_t Size() const { return FSize; }
    int64_t HashCode() const { return FHashCode; }
    // The bytes while they are in memory; empty while swapped out.
    const QByteArray &OrgImage() const { return FOrgImage; }
    // The bytes wherever they are; empty when a swapped-out master cannot be read back.
    QByteArray Bytes() const;
    bool SwappedOut() const { return FOrgImage.isEmpty() && FLaenge > 0; }
    const QString &Filename() const { return FFilename; }

    // A new decoded bitmap of the whole master at its full size, as stored (no turning); nullptr
    // when the bytes cannot be decoded.
    std::unique_ptr<TGPBitmap> CreateBitmap() const;
    // Decoded at about Groesse (aspect kept, never above the full size): JPEG masters decode
    // scaled. An empty size decodes at full size.
    std::unique_ptr<TGPBitmap> CreateBitmap(const QSize &Groesse) const;
    // The pixel size of the master without decoding it (invalid when unknown).
    QSize PixelSize() const;
    // Why the master cannot be shown, once a decoding of it failed; no fault until then.
    TBildFehler DecodierFehler() const;

    // Reference: Boolean false for none, else true, size, identity value.
    static void WriteID(TWriter &Writer, const TMemBild *Bild);
    // Items after the leading Boolean: size, identity value, length, bytes; then the swap-out check.
    void Read(TReader &Reader);
    // The full record, only while the count is above 0. A swapped-out master that cannot be read
    // back raises EWriteError, so the save fails rather than losing the picture.
    void Write(TWriter &Writer);

    // Swaps out when the size lies above the threshold.
    void CheckSwap();

private:
    friend class TMemBilder;
    void SetBytes(const QByteArray &Bytes);
    // Bitmap as it is; a missing one is remembered with its reason.
    std::unique_ptr<TGPBitmap> Merke(std::unique_ptr<TGPBitmap> Bitmap) const;
    bool SwapOut();
    bool SwapIn();
    bool OpenTempFile();

    int64_t FSize = 0;
    int64_t FHashCode = 0;
    int32_t FRefCount = 0;
    QByteArray FOrgImage;
    // Length of the bytes in the temporary file while swapped out.
    int64_t FLaenge = 0;
    QString FFilename;
    std::unique_ptr<QFile> FFile;
    mutable QSize FPixelSize; // known once asked for
    mutable std::optional<TBildFehler> FDecodierFehler; // known once a decoding failed
    mutable std::recursive_mutex FMutex;
};

// Size first, then identity value.
int CompareMemBild(const TMemBild &A, const TMemBild &B);

// The pool of masters.
class TMemBilder
{
public:
    TMemBilder();
    TMemBilder(const TMemBilder &) = delete;
    TMemBilder &operator=(const TMemBilder &) = delete;
    ~TMemBilder();

    // An equal pooled master gains a reference, else a new one (count 1) joins.
    TMemBild *AddBild(const QByteArray &Bytes);
    TMemBild *AddBild(TMemoryStream *Stream);
    TMemBild *GetBild(TMemoryStream *Stream) { return AddBild(Stream); }
    // ".bmp" byte for byte; any other file decoded, turned upright by its EXIF or TIFF
    // orientation and kept as PNG. nullptr when the file cannot be read or decoded, with the
    // reason in Fehler when given.
    TMemBild *AddBild(const QString &Filename, TBildFehler *Fehler = nullptr);
    TMemBild *AddBild(TGPBitmap *Bitmap);
    // A full record (clipboard): a leading false yields none; an equal pooled master wins.
    TMemBild *AddBild(TReader &Reader);
    // A reference: the pooled master (also one staged by a layout being read) gains a
    // reference; nullptr for false or when none is pooled.
    TMemBild *GetBild(TReader &Reader);
    TMemBild *FindBild(const QByteArray &Bytes) const;
    TMemBild *FindBild(int64_t Size, int64_t HashCode) const;

    // Frees the masters no one holds (their temporary files go); masters still held stay, so that
    // holders outside the document (undo, clipboard) never point at freed masters.
    void Clear();
    int32_t Count() const { return int32_t(FBilder.size()); }
    TMemBild *Items(int32_t Index) const { return FBilder[size_t(Index)].get(); }

    // The layout's pool section. Read fills a staging pool, so that the open document's masters
    // stay untouched until the new document is taken over (Uebernehmen) or dropped (Verwerfen).
    // NachBild follows each master read or written (a long pool shows its progress by it).
    void Read(TReader &Reader, const std::function<void()> &NachBild = {});
    void Write(TWriter &Writer, const std::function<void()> &NachBild = {});
    void Uebernehmen();
    void Verwerfen();
    int32_t StagingCount() const { return int32_t(FStaging.size()); }

    // Bytes above this go to temporary files: Max(A * 1024 div 250, 1024) * 1014 with A the
    // available physical memory in MiB.
    static int32_t Schwelle();
    static void BerechneSchwelle();
    static int32_t SchwelleFuer(int64_t VerfuegbarMiB);
    // Fixes the threshold (tests force a low one); nullopt computes it again.
    static void SetSchwelleFest(std::optional<int32_t> Wert);
    // The available physical memory in MiB.
    static int64_t VerfuegbarMiB();

    // The document's switch that is on while all fields are freed: masters whose last reference
    // goes then are not swapped out (the document hands it in; none means off).
    static void SetClearingFieldsAbfrage(bool (*Abfrage)());
    static bool ClearingFieldsAktiv();

    // The folder of masters created from now on; empty: the process's private temporary folder.
    // Tests name one that cannot be written to.
    static void SetTempOrdner(const QString &Ordner);

private:
    using TListe = std::vector<std::unique_ptr<TMemBild>>;
    static TMemBild *Find(const TListe &Liste, int64_t Size, int64_t HashCode);
    static void Insert(TListe &Liste, std::unique_ptr<TMemBild> Bild);
    TMemBild *Pool(std::unique_ptr<TMemBild> Bild);

    TListe FBilder;
    TListe FStaging;
    bool FStagingAktiv = false;
};

TMemBilder &MemBilder();

// A set of adjustments on a master.
class TImageInfo
{
public:
    TImageInfo() = default;
    TImageInfo(const TImageInfo &) = delete;
    TImageInfo &operator=(const TImageInfo &) = delete;
    virtual ~TImageInfo();

    // Everything but the master.
    void AssignImageInfo(const TImageInfo &Source);
    // The adjusted output at full size, if built.
    virtual TGPBitmap *FetchOutBitmap() { return FOutBitmap.get(); }

    TMemBild *MemBild() const { return FMemBild; }
    void SetMemBild(TMemBild *Value) { FMemBild = Value; }

    // Whether the adjusted copy is the decoded master itself.
    bool FastPath() const;

    TMemBild *FMemBild = nullptr; // not owned
    bool FTransparent = false;
    bool FTransAuto = true;
    ARGB FTransColor = 0xFFFFFFFF;
    int32_t FTransSchwelle = 4;
    bool FGraustufen = false;
    int32_t FAnteilRot = 0;
    int32_t FAnteilGruen = 0;
    int32_t FAnteilBlau = 0;
    int32_t FKontrast = 0;
    int32_t FHelligkeit = 0;
    int32_t FSaettigung = 256;
    int32_t FDeckungsgrad = 255;
    int32_t FBildEffekt = beKein; // ordinal as stored
    int32_t FEffektStaerke = 50;
    bool FPicFull = true;
    int32_t FPicPart[4] = {0, 0, 0, 0}; // left, top, right, bottom in pixels of the master

protected:
    std::unique_ptr<TGPBitmap> FOutBitmap;
};

// Field by field, the first difference decides.
int CompareImageInfo(const TImageInfo &A, const TImageInfo &B);

// The lower and upper colour of the key colour's range (both opaque).
void TransColorRange(ARGB Key, int32_t Schwelle, ARGB &Lower, ARGB &Upper);

// The adjusted copy of a master: the whole master or its part, through grey, colour shares,
// brightness and saturation, then contrast, effect, opacity and transparency. Groesse is the
// pixel size the output is shown at: the master decodes at about that size (never above its
// own) and the effects' pixel arguments scale with it, so that a small copy looks like the full
// one shrunk; an empty size builds at full size. Argb forces 32-bit ARGB output. nullptr
// without a master or when it cannot be decoded.
std::unique_ptr<TGPBitmap> BuildAdjustedBitmap(const TImageInfo &Info,
                                               const TMemBild *Bild,
                                               bool Argb = false,
                                               const QSize &Groesse = QSize());
// The effect with its pixel arguments (radii, block sizes, periods, shifts) scaled by Faktor.
void ApplyBildEffektSkaliert(TGPBitmap *Bitmap, TBildEffekt Effekt, int32_t Strength, double Faktor);

// One shared adjusted copy.
class TMemImage : public TImageInfo
{
public:
    explicit TMemImage(const TImageInfo &Image);
    ~TMemImage() override;

    static int32_t AddRef(TMemImage *Image);
    // At 0 the copy leaves the pool and is freed.
    static int32_t Release(TMemImage *Image);
    int32_t RefCount() const { return FRefCount; }

    // Builds the full-size copy on first use and keeps it.
    TGPBitmap *FetchOutBitmap() override;
    // What painting draws at Gezeigt pixels: while output runs (AusgabeAktiv) a full-size copy
    // that is not kept; else a copy built at about the size shown and kept until a larger one
    // is wanted. The shared pointer keeps a copy alive while another thread paints with it.
    std::shared_ptr<TGPBitmap> FetchOutBitmap(const QSize &Gezeigt);
    // Drops the kept copies: the next fetch builds them again.
    void ClearBitmap();
    void CreateBitmap();

private:
    int32_t FRefCount = 1;
    std::shared_ptr<TGPBitmap> FAnsicht;
    QSize FAnsichtGroesse; // the size FAnsicht was built for
    bool FAnsichtVoll = false; // FAnsicht has the master's own size
    std::recursive_mutex FMutex;
};

// The pool of adjusted copies.
class TMemImages
{
public:
    TMemImages() = default;
    TMemImages(const TMemImages &) = delete;
    TMemImages &operator=(const TMemImages &) = delete;
    ~TMemImages();

    // The pooled copy with Image's master and adjustments gains a reference, else a new one
    // (count 1) joins.
    TMemImage *GetImage(const TImageInfo &Image);
    int32_t Count() const { return int32_t(FImages.size()); }

private:
    friend class TMemImage;
    void Remove(TMemImage *Image);

    std::vector<std::unique_ptr<TMemImage>> FImages;
};

TMemImages &MemImages();

} // namespace opv

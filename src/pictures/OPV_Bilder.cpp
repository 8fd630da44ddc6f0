/*
 * Holds one picture field's settings and gets from them the bitmap that is painted. An instance
 * works in one of two modes: an owning one keeps a private master and builds its adjusted bitmap
 * at once, while a sharing one holds counted references to a pooled master and a pooled adjusted
 * copy that is built when first fetched. Loading ends in TakeMaster, which drops the old picture,
 * takes over the new master and calls CreateOutBitmap. PaintAdjustments turns the stored settings
 * into the key for both modes, and SelectOutBitmap adds the vignette on a separate copy where one
 * is wanted.
 */
#include "pictures/OPV_Bilder.h"

#include "base/MemoryStream.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GPBmpStuff.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildSchalter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include <unistd.h>

namespace opv {

namespace {

// Less than 513 MiB of physical memory, taken once at the first question.
std::atomic<bool> &LowMemorySchalter()
{
    static std::atomic<bool> schalter = [] {
        const long seiten = sysconf(_SC_PHYS_PAGES);
        const long groesse = sysconf(_SC_PAGE_SIZE);
        // With pages of 4096 bytes, 131072 pages are 512 MiB and give true, 131328 pages are 513
        // MiB and give false. sysconf reports failure as -1, which counts as enough memory.
        return seiten > 0 && groesse > 0 && int64_t(seiten) * groesse < int64_t(513) << 20;
    }();
    return schalter;
}

TColor Grauwert(int Level)
{
    // The same level goes into all three colour bytes: 102 (0x66) becomes 0x666666. Level must lie
    // within 0 to 255, or it spills into the next byte.
    return TColor(Level) | (TColor(Level) << 8) | (TColor(Level) << 16);
}

int32_t HalteWert(int32_t Value, int32_t Min, int32_t Max)
{
    return std::clamp(Value, Min, Max);
}

} // namespace

bool LowMemoryMachine()
{
    return LowMemorySchalter();
}

void SetLowMemoryMachine(bool Value)
{
    LowMemorySchalter() = Value;
}

QString BilderOrdner()
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Callers append a file name directly, so the result must end in a slash.
    if (ordner.isEmpty())
        ordner = QDir::homePath();
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

bool IstBilderOrdner(const QString &Ordner)
{
    const QString standard = BilderOrdner();
    const QString a = QFileInfo(Ordner).canonicalFilePath();
    const QString b = QFileInfo(standard).canonicalFilePath();
    // Canonical paths resolve symbolic links, so two routes to one folder compare equal. They are
    // empty for a folder that doesn't exist; then the cleaned text of the paths decides.
    if (!a.isEmpty() && !b.isEmpty())
        return a == b;
    return QDir::cleanPath(Ordner) == QDir::cleanPath(standard);
}

TBildBasis::TBildBasis(bool PicOwner)
    : FPicOwner(PicOwner)
{
}

TBildBasis::~TBildBasis()
{
    DropPicture();
}

void TBildBasis::DropVignette()
{
    // Painting can store or fetch the vignette from another thread, so bitmap and source size
    // change together under the lock. A thread still drawing keeps its copy alive through its own
    // shared pointer.
    const std::lock_guard sperre(FVignetteSperre);
    FBmpVignette.reset();
    FVignetteQuelle = QSize();
}

void TBildBasis::DropPicture()
{
    FMasterGroesse = QSize();
    DropVignette();
    // A private master is freed with FOwnMaster and isn't released through its count. FMemBild
    // only points at it, so it must become null here, or the release below would touch a freed
    // object.
    if (FPicOwner || FOwnMaster) {
        FOwnBitmap.reset();
        FMemBild = nullptr;
        FOwnMaster.reset();
    }
    // The adjusted copy goes before the master, because it holds an unowned pointer to that
    // master.
    if (FMemImage) {
        TMemImage::Release(FMemImage);
        FMemImage = nullptr;
    }
    if (FMemBild) {
        TMemBild::Release(FMemBild);
        FMemBild = nullptr;
    }
}

// Takes over one reference to Master that the caller has already gained, or the ownership of Own.
// Since that reference exists before the old picture is dropped, loading the same master again
// can't let its count fall to 0 in between.
void TBildBasis::TakeMaster(TMemBild *Master, std::unique_ptr<TMemBild> Own)
{
    DropPicture();
    if (FPicOwner) {
        if (!Own && Master) {
            // An owning instance keeps its master outside the pool.
            Own = std::make_unique<TMemBild>(*Master);
            // The private copy replaces the pooled master, so the reference handed in goes back to
            // the pool.
            TMemBild::Release(Master);
        }
        // A master copied from another starts at count 0, and TMemBild::Write needs a count above
        // 0 to write its record.
        if (Own && Own->RefCount() == 0)
            Own->AddRef();
        FOwnMaster = std::move(Own);
        FMemBild = FOwnMaster.get();
    } else {
        FMemBild = Master;
    }
    // The size must be known before the output is made, because PaintAdjustments clips the picture
    // part to it.
    if (FMemBild)
        FMasterGroesse = FMemBild->PixelSize();
    CreateOutBitmap();
}

void TBildBasis::Clear()
{
    FPfad.clear();
    FDatei.clear();
    FPicSize = ppMaxSize;
    DropPicture();
    FStreifen = false;
    FStreifenNr = 0;
    FRahmen = false;
    FRahmenDicke = 10;
    FRahmenFarbe = 0;
    FFuellung = false;
    FFuellFarbe = 0xFFFFFF;
    FPicFull = true;
    FTransparent = false;
    FTransAuto = true;
    FTransColor = 0xFFFFFFFF;
    FTransSchwelle = 4;
    FPicFrame = TGPRectF {0, 0, 0, 0};
    FGraustufen = false;
    FAnteilRot = FAnteilGruen = FAnteilBlau = 0;
    FKontrast = 0;
    FHelligkeit = 0;
    FSaettigung = 256;
    FDeckungsgrad = 255;
    FVignette = false;
    FVignetteModus = vmWeiss;
    FVignetteFarbe = 0xFFFF0000;
    FVignetteFaktor = 5;
    FVerlauf = bfElliptic;
    FVerlGleich = FVerlHorz = FVerlVert = 0.25f;
    FVerlAnders = true;
    // Set through the methods so that the derived greys follow the percents: FColDeckung becomes 0
    // and FColTransparenz 0xFFFFFF.
    SetDeckung(100);
    SetTransparenz(100);
}

void TBildBasis::Assign(const TBildBasis &Source)
{
    if (&Source == this)
        return;
    // Copies the adjustments but not the master, which is dealt with below once all the settings
    // are in place, since taking it over already builds a key from them.
    AssignImageInfo(Source);
    FQuelle = Source.FQuelle;
    FPfad = Source.FPfad;
    FDatei = Source.FDatei;
    FInLayout = Source.FInLayout;
    FPicSize = Source.FPicSize;
    FStreifen = Source.FStreifen;
    FStreifenNr = Source.FStreifenNr;
    FRahmen = Source.FRahmen;
    FRahmenDicke = Source.FRahmenDicke;
    FRahmenFarbe = Source.FRahmenFarbe;
    FFuellung = Source.FFuellung;
    FFuellFarbe = Source.FFuellFarbe;
    FVignette = Source.FVignette;
    FVignetteModus = Source.FVignetteModus;
    FVignetteFarbe = Source.FVignetteFarbe;
    FVignetteFaktor = Source.FVignetteFaktor;
    FVerlauf = Source.FVerlauf;
    FProzDeckung = Source.FProzDeckung;
    FProzTransparenz = Source.FProzTransparenz;
    FColDeckung = Source.FColDeckung;
    FColTransparenz = Source.FColTransparenz;
    FVerlGleich = Source.FVerlGleich;
    FVerlHorz = Source.FVerlHorz;
    FVerlVert = Source.FVerlVert;
    FVerlAnders = Source.FVerlAnders;

    const bool gleicherMaster = !FPicOwner && !Source.FPicOwner && FPicOwner == Source.FPicOwner
        && FMemBild == Source.FMemBild;
    if (gleicherMaster) {
        // Same pooled master: only the adjusted copy may change.
        UpdateImage();
    } else {
        // The old picture must go while FPicOwner still has its old value, as that value tells how
        // the picture is held.
        DropPicture();
        FPicOwner = Source.FPicOwner;
        if (Source.FMemBild) {
            if (FPicOwner)
                TakeMaster(nullptr, std::make_unique<TMemBild>(*Source.FMemBild));
            else if (Source.FPicOwner)
                TakeMaster(MemBilder().AddBild(Source.FMemBild->Bytes()), nullptr);
            else {
                // The reference is gained first because TakeMaster takes one over; without it two
                // fields would share a single count.
                TMemBild::AddRef(Source.FMemBild);
                TakeMaster(Source.FMemBild, nullptr);
            }
        }
    }
    FPicOwner = Source.FPicOwner;
    // The vignette copy is made again at the first paint, equal to the source's.
}

// Copies the fit and the look of the vignette, but not the switch FVignette, the picture or its
// colour adjustments. The kept vignette was drawn with the old values and is therefore dropped.
void TBildBasis::CopyProperties(const TBildBasis &Source)
{
    FPicSize = Source.FPicSize;
    FVignetteModus = Source.FVignetteModus;
    FVignetteFarbe = Source.FVignetteFarbe;
    FVignetteFaktor = Source.FVignetteFaktor;
    FVerlauf = Source.FVerlauf;
    FColDeckung = Source.FColDeckung;
    FColTransparenz = Source.FColTransparenz;
    FProzDeckung = Source.FProzDeckung;
    FProzTransparenz = Source.FProzTransparenz;
    FVerlGleich = Source.FVerlGleich;
    FVerlHorz = Source.FVerlHorz;
    FVerlVert = Source.FVerlVert;
    FVerlAnders = Source.FVerlAnders;
    DropVignette();
}

void TBildBasis::SetDeckung(int32_t Percent)
{
    // 100 percent gives level 0, 0 percent gives 255, and 60 percent gives 40 * 255 / 100 = 102,
    // so 0x666666. The mask keeps the level within one byte for percents outside 0 to 100.
    FProzDeckung = Percent;
    // Any stored percent, however large, must not overflow here.
    FColDeckung = Grauwert(int((100 - int64_t(Percent)) * 255 / 100 & 255));
}

void TBildBasis::SetTransparenz(int32_t Percent)
{
    FProzTransparenz = Percent;
    // Runs the other way from SetDeckung: 100 percent gives 255, and 60 percent gives 153, so
    // 0x999999.
    FColTransparenz = Grauwert(int(int64_t(Percent) * 255 / 100 & 255));
}

QString TBildBasis::FullName() const
{
    // An empty FPfad stands for the standard pictures folder, which is looked up anew at each
    // call. LoadFromFile stores it that way.
    return (FPfad.isEmpty() ? BilderOrdner() : FPfad) + FDatei;
}

bool TBildBasis::SetOrgFile(const QString &Filename)
{
    // A document names the file: only a regular file is opened (no device, pipe or folder).
    const QFileInfo info(Filename);
    // A missing file leaves the present picture as it is, whereas a file that can't be decoded
    // drops it below.
    if (!info.isFile())
        return false;
    TMemBild *master = MemBilder().AddBild(Filename);
    if (!master) {
        DropPicture();
        return false;
    }
    TakeMaster(master, nullptr);
    return true;
}

bool TBildBasis::SetOrgStream(const QByteArray &Bytes)
{
    if (Bytes.isEmpty()) {
        DropPicture();
        return false;
    }
    // The private master is made with count 1, and AddBild likewise returns with a reference
    // gained, so TakeMaster gets a counted master on both paths.
    if (FPicOwner)
        TakeMaster(nullptr, std::make_unique<TMemBild>(Bytes));
    else
        TakeMaster(MemBilder().AddBild(Bytes), nullptr);
    return FMemBild != nullptr;
}

bool TBildBasis::SetOrgBitmap(TGPBitmap *Bitmap)
{
    if (!Bitmap || Bitmap->GetWidth() == 0 || Bitmap->GetHeight() == 0) {
        DropPicture();
        return false;
    }
    if (FPicOwner)
        TakeMaster(nullptr, std::make_unique<TMemBild>(Bitmap));
    else
        TakeMaster(MemBilder().AddBild(Bitmap), nullptr);
    return FMemBild != nullptr;
}

TBildFehler TBildBasis::LoadFromFile(const QString &Filename)
{
    TBildFehler fehler;
    TMemBild *master = MemBilder().AddBild(Filename, &fehler);
    // Returns before a field is changed, so after a failed load the old picture and its file name
    // stay together.
    if (!master)
        return fehler.Ok() ? TBildFehler::Von(TBildFehlerArt::NichtLesbar) : fehler;
    const QFileInfo info(Filename);
    FDatei = info.fileName();
    FPfad = info.absolutePath() + QLatin1Char('/');
    if (IstBilderOrdner(FPfad))
        FPfad.clear();
    TakeMaster(master, nullptr);
    FPicFull = true;
    return {};
}

bool TBildBasis::LoadBitmap(TGPBitmap *Bitmap)
{
    const bool ok = SetOrgBitmap(Bitmap);
    if (!ok)
        FOwnBitmap.reset();
    return ok;
}

bool TBildBasis::LoadBitmap(TMemoryStream *Stream)
{
    return LoadBitmap(Stream ? Stream->Bytes() : QByteArray());
}

bool TBildBasis::LoadBitmap(const QByteArray &Bytes)
{
    const bool ok = SetOrgStream(Bytes);
    if (!ok)
        FOwnBitmap.reset();
    return ok;
}

bool TBildBasis::LoadBitmap(const QImage &Bitmap)
{
    if (Bitmap.isNull())
        return false;
    TGPBitmap bitmap(Bitmap);
    SetOrgBitmap(&bitmap);
    FPfad.clear();
    FDatei = QString::fromUtf8(BildAusZwischenablage);
    FPicFull = true;
    return FMemBild != nullptr;
}

bool TBildBasis::LoadBitmap(bool Reload)
{
    const bool ok = DoLoadBitmap(Reload);
    if (!ok && FPicOwner)
        FOwnBitmap.reset();
    return ok;
}

bool TBildBasis::DoLoadBitmap(bool Reload)
{
    // A reload is answered with true without opening anything; the file is read only for false,
    // with bqDatei as the source and a file name set.
    if (Reload)
        return true;
    if (FQuelle == bqDatei && !FDatei.isEmpty())
        return SetOrgFile(FullName());
    return false;
}

void TBildBasis::UpdateBitmap(TBildQuelle Quelle)
{
    if (Quelle == FQuelle)
        DoLoadBitmap(true);
}

// Fills Result with the values to paint with, forced into their valid ranges, while the stored
// settings keep what the document held. As Result is also the key to the pool, two fields whose
// values differ only beyond a limit share one copy.
void TBildBasis::PaintAdjustments(TImageInfo &Result) const
{
    Result.AssignImageInfo(*this);
    Result.FMemBild = FMemBild;
    using B = TBildBereiche;
    Result.FTransSchwelle = HalteWert(FTransSchwelle, B::SchwelleMin, B::SchwelleMax);
    Result.FAnteilRot = HalteWert(FAnteilRot, B::AnteilMin, B::AnteilMax);
    Result.FAnteilGruen = HalteWert(FAnteilGruen, B::AnteilMin, B::AnteilMax);
    Result.FAnteilBlau = HalteWert(FAnteilBlau, B::AnteilMin, B::AnteilMax);
    Result.FKontrast = HalteWert(FKontrast, B::KontrastMin, B::KontrastMax);
    Result.FHelligkeit = HalteWert(FHelligkeit, B::HelligkeitMin, B::HelligkeitMax);
    Result.FSaettigung = HalteWert(FSaettigung, B::SaettigungMin, B::SaettigungMax);
    Result.FDeckungsgrad = HalteWert(FDeckungsgrad, B::DeckungMin, B::DeckungMax);
    Result.FEffektStaerke = HalteWert(FEffektStaerke, B::StaerkeMin, B::StaerkeMax);
    if (FBildEffekt < beKein || FBildEffekt > beSolarize)
        Result.FBildEffekt = beKein;
    if (!FPicFull) {
        // The part lies inside the picture; a part with nothing left shows the whole picture.
        const QSize groesse = FMasterGroesse;
        // On a master of 800 x 600 the part (-10, 20, 900, 500) becomes (0, 20, 800, 500). While
        // the master's size is unknown, only left and top are limited.
        int32_t l = std::max(FPicPart[0], 0), t = std::max(FPicPart[1], 0);
        int32_t r = FPicPart[2], b = FPicPart[3];
        if (groesse.isValid()) {
            r = std::min(r, groesse.width());
            b = std::min(b, groesse.height());
        }
        // A part such as (700, 0, 650, 100) has its right edge left of its left edge and falls
        // back to the whole picture.
        if (r <= l || b <= t) {
            Result.FPicFull = true;
            l = t = r = b = 0;
        }
        Result.FPicPart[0] = l;
        Result.FPicPart[1] = t;
        Result.FPicPart[2] = r;
        Result.FPicPart[3] = b;
    }
}

// Fetches the copy that fits the present settings and tells whether the output was replaced. An
// owning instance builds its bitmap anew each time and returns true.
bool TBildBasis::UpdateImage()
{
    if (FPicOwner) {
        CreateOutBitmap();
        return true;
    }
    TMemImage *neu = nullptr;
    if (FMemBild) {
        TImageInfo key;
        PaintAdjustments(key);
        // The new copy is fetched before the old one is released. If both are the same, its count
        // goes from 1 to 2 and back to 1, so it is neither freed nor built again.
        neu = MemImages().GetImage(key);
    }
    if (neu == FMemImage) {
        TMemImage::Release(neu);
        return false;
    }
    TMemImage::Release(FMemImage);
    FMemImage = neu;
    DropVignette();
    return true;
}

void TBildBasis::CreateOutBitmap()
{
    DropVignette();
    if (!FPicOwner) {
        if (!FMemImage && FMemBild) {
            TImageInfo key;
            PaintAdjustments(key);
            FMemImage = MemImages().GetImage(key);
        }
        // A shared copy never changes with its master and adjustments, so the one built for
        // other fields stays: rebuilding it would decode a large photo again for nothing.
        return;
    }
    FOwnBitmap.reset();
    if (!FMemBild)
        return;
    TImageInfo key;
    PaintAdjustments(key);
    // An active vignette asks for 32-bit ARGB output, so that the bitmap has an alpha channel.
    FOwnBitmap = BuildAdjustedBitmap(key, FMemBild, FVignette);
    if (FOwnBitmap && FVignette && FTransparent)
        CreateVignette(FOwnBitmap.get());
}

void TBildBasis::FreeImages()
{
    if (FPicOwner)
        return;
    DropVignette();
    // The copy stays in the pool with its references, but its bitmaps go for all fields that share
    // it; the next fetch builds them again.
    if (FMemImage)
        FMemImage->ClearBitmap();
}

void TBildBasis::GetOrgImage(std::unique_ptr<TGPBitmap> &Bitmap) const
{
    Bitmap.reset();
    // Decodes a fresh bitmap from the master without adjustments. The caller owns it, and it is
    // null when the bytes can't be decoded.
    if (FMemBild)
        Bitmap = FMemBild->CreateBitmap();
}

QSize TBildBasis::OutSize() const
{
    if (!FMemBild)
        return {};
    if (FPicOwner)
        return FOwnBitmap ? QSize(int(FOwnBitmap->GetWidth()), int(FOwnBitmap->GetHeight()))
                          : QSize();
    TImageInfo key;
    PaintAdjustments(key);
    // The size comes from the clipped part without decoding: (10, 20, 410, 320) gives 400 x 300.
    if (!key.FPicFull)
        return {key.FPicPart[2] - key.FPicPart[0], key.FPicPart[3] - key.FPicPart[1]};
    QSize groesse = FMasterGroesse;
    // Only a master whose size couldn't be read is decoded at full size to find it out.
    if (!groesse.isValid() && FMemImage) {
        if (TGPBitmap *voll = FMemImage->FetchOutBitmap())
            groesse = QSize(int(voll->GetWidth()), int(voll->GetHeight()));
    }
    return groesse;
}

std::shared_ptr<TGPBitmap> TBildBasis::SelectOutBitmap(bool MitVignette, const QSize &Gezeigt)
{
    if (FPicOwner) {
        // Not owned by the pointer: the settings keep their bitmap.
        return std::shared_ptr<TGPBitmap>(std::shared_ptr<void>(), FOwnBitmap.get());
    }
    if (!FMemBild)
        return nullptr;
    if (!FMemImage)
        CreateOutBitmap();
    if (!FMemImage)
        return nullptr;
    std::shared_ptr<TGPBitmap> bitmap = FMemImage->FetchOutBitmap(Gezeigt);
    if (!bitmap || !MitVignette || !FVignette)
        return bitmap;
    const QSize quelle(int(bitmap->GetWidth()), int(bitmap->GetHeight()));
    {
        const std::lock_guard sperre(FVignetteSperre);
        // The kept vignette fits only a source of the same pixel size; once a larger view makes
        // FetchOutBitmap return a larger copy, it is made again.
        if (FBmpVignette && FVignetteQuelle == quelle)
            return FBmpVignette;
    }
    // The vignette is drawn on a copy, because the fetched bitmap is shared with other fields.
    // This runs outside the lock, so two threads may each make one; the last stored stays, and
    // both results remain valid for their callers.
    auto vignette = std::make_shared<TGPBitmap>(bitmap.get(), PixelFormat32bppARGB);
    CreateVignette(vignette.get());
    // While output runs, the fetched bitmap has full size, so its vignette is handed out but not
    // kept in memory.
    if (!AusgabeAktiv()) {
        const std::lock_guard sperre(FVignetteSperre);
        FBmpVignette = vignette;
        FVignetteQuelle = quelle;
    }
    return vignette;
}

} // namespace opv

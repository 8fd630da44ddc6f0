#pragma once
// The picture settings of every field that shows a photograph: where the picture comes from, how
// it is adjusted (through the pool's shared adjusted copies), how it is fitted into the field's
// rectangle, and the optional frame line, fill and vignette.
#include "pictures/BilderPool.h"

#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

class QImage;

namespace opv {

class TGPBitmap;
class TMemoryStream;
class TMyGraphics;
class TReader;
class TWriter;

// Where a picture comes from; stored as an integer. 1 and 2 are never produced; they and any
// other stored value are kept as they are.
enum TBildQuelle : int32_t { bqDatei = 0, bqSerDru = 3, bqOBG = 4 };

// The label a picture taken from the clipboard carries instead of a file name.
inline constexpr const char *BildAusZwischenablage = "(über Zwischenablage)";

// The user's standard pictures folder, with a trailing "/"; settings store an empty folder for
// pictures in it.
QString BilderOrdner();
// Whether the folder is the standard pictures folder itself: the file system decides, not the
// spelling, since on Linux "Bilder" and "bilder" are two folders.
bool IstBilderOrdner(const QString &Ordner);

// On machines with less than 513 MiB of physical memory (found at the first question) the
// vignette copy is made anew at each paint.
bool LowMemoryMachine();
void SetLowMemoryMachine(bool Value);

// The values a stored record may hold, brought into the ranges the picture dialog offers before
// they are painted with; the stored values themselves stay as they are (see TBildBasis::Paint).
struct TBildBereiche
{
    static constexpr int32_t AnteilMin = -256, AnteilMax = 256;
    static constexpr int32_t KontrastMin = -256, KontrastMax = 256;
    static constexpr int32_t HelligkeitMin = -256, HelligkeitMax = 256;
    static constexpr int32_t SaettigungMin = 0, SaettigungMax = 512;
    static constexpr int32_t DeckungMin = 0, DeckungMax = 255;
    static constexpr int32_t SchwelleMin = 0, SchwelleMax = 255;
    static constexpr int32_t StaerkeMin = 0, StaerkeMax = 100;
    static constexpr int32_t ProzentMin = 0, ProzentMax = 100;
    static constexpr int32_t StreifenMin = 1, StreifenMax = 20;
};

class TBildBasis : public TImageInfo
{
public:
    explicit TBildBasis(bool PicOwner = false);
    TBildBasis(const TBildBasis &) = delete;
    TBildBasis &operator=(const TBildBasis &) = delete;
    ~TBildBasis() override;

    // The hook of LoadBitmap(Reload).
    virtual bool DoLoadBitmap(bool Reload);
    // The record in the form of the file version given; VignettenInfos adds the vignette values.
    virtual void _Read(TReader &Reader, int32_t UnitVers, bool VignettenInfos);
    virtual void _Write(TWriter &Writer, bool VignettenInfos) const;
    virtual void Assign(const TBildBasis &Source);
    virtual void Clear();
    virtual QString GetName() const { return FDatei; }

    // Only the size mode and the vignette values.
    void CopyProperties(const TBildBasis &Source);

    // The picture of a file, named by it; a file that cannot be taken leaves the settings as
    // they were and gives the reason.
    TBildFehler LoadFromFile(const QString &Filename);
    // The master from a decoded bitmap (kept as PNG) or from a stream's bytes; none drops the
    // picture and answers false.
    bool LoadBitmap(TGPBitmap *Bitmap);
    bool LoadBitmap(TMemoryStream *Stream);
    bool LoadBitmap(const QByteArray &Bytes);
    // A picture from the clipboard.
    bool LoadBitmap(const QImage &Bitmap);
    // Reload false: the master is read again from the file the settings name.
    bool LoadBitmap(bool Reload);
    void UpdateBitmap(TBildQuelle Quelle);
    // Selects the shared adjusted copy that matches the current adjustments; true when it changed.
    bool UpdateImage();
    void CreateOutBitmap();
    void FreeImages();
    // A new decoded bitmap of the master (none without one).
    void GetOrgImage(std::unique_ptr<TGPBitmap> &Bitmap) const;
    void ImageChanged() { }

    // The rectangle the picture would take in OutRect, centred, by the stored size mode.
    TGPRectF CalcPicRect(const TGPRectF &OutRect);
    void UpdatePicFrame(TMyGraphics *Graphics,
                        const TGPRectF &OutRect,
                        TRectAlign HAlign,
                        TRectAlign VAlign,
                        bool Preview,
                        bool ZeigeStreifen);
    void Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Preview, bool ZeigeStreifen);
    void Paint(TMyGraphics *Graphics,
               const TGPRectF &OutRect,
               TRectAlign HAlign,
               TRectAlign VAlign,
               float Angle,
               bool Preview,
               bool ZeigeStreifen);

    // The vignette's percents as stored; painting holds them to 0..100.
    void SetDeckung(int32_t Percent);
    void SetTransparenz(int32_t Percent);
    int32_t Deckung() const { return FProzDeckung; }
    int32_t Transparenz() const { return FProzTransparenz; }

    TPicSize PicSize() const { return TPicSize(FPicSize); }
    void SetPicSize(TPicSize Value) { FPicSize = int32_t(Value); }
    const QString &Datei() const { return FDatei; }
    const QString &Pfad() const { return FPfad; }
    // FPfad, or the standard pictures folder when it is empty, then FDatei.
    QString FullName() const;
    const TGPRectF &PicFrame() const { return FPicFrame; }
    const TGPRectF &PicRect() const { return FPicRect; }
    bool PicLandscape() const { return FPicLandscape; }
    bool PicOwner() const { return FPicOwner; }
    TMemImage *MemImage() const { return FMemImage; }
    bool Empty() const { return MemBild() == nullptr; }

    // Stored as read; ordinals outside their enumerations are kept.
    int32_t FPicSize = ppMaxSize;
    bool FStreifen = false;
    int32_t FStreifenNr = 0;
    bool FVignette = false;
    int32_t FVignetteModus = vmWeiss;
    uint32_t FVignetteFarbe = 0xFFFF0000;
    int32_t FVignetteFaktor = 5;
    int32_t FVerlauf = bfElliptic;
    int32_t FProzDeckung = 0;
    int32_t FProzTransparenz = 0;
    TColor FColDeckung = 0;
    TColor FColTransparenz = 0;
    float FVerlGleich = 0.25f;
    float FVerlHorz = 0.25f;
    float FVerlVert = 0.25f;
    bool FVerlAnders = true;
    bool FRahmen = false;
    float FRahmenDicke = 10; // tenths of a millimetre
    TColor FRahmenFarbe = 0;
    bool FFuellung = false;
    TColor FFuellFarbe = 0xFFFFFF;
    int32_t FQuelle = bqDatei;
    QString FPfad;
    QString FDatei;
    bool FInLayout = true;

protected:
    TGPRectF FPicRect {};
    TGPRectF FPicFrame {};
    bool FPicLandscape = false;
    bool FPicOwner = false;

private:
    void DropPicture();
    void DropVignette();
    // Master: one reference already taken for these settings (pooled or their own).
    void TakeMaster(TMemBild *Master, std::unique_ptr<TMemBild> Own);
    void ReadMaster(TReader &Reader, int32_t UnitVers);
    bool SetOrgFile(const QString &Filename);
    bool SetOrgStream(const QByteArray &Bytes);
    bool SetOrgBitmap(TGPBitmap *Bitmap);
    // The adjustments as painted: stored values held to the dialog's ranges.
    void PaintAdjustments(TImageInfo &Result) const;
    // The pixel size of the adjusted output at full size; empty without a master.
    QSize OutSize() const;
    // The bitmap to draw at about Gezeigt pixels for the whole output (empty: full size).
    std::shared_ptr<TGPBitmap> SelectOutBitmap(bool MitVignette, const QSize &Gezeigt);
    void CreateVignette(TGPBitmap *Bitmap) const;
    // The size mode placing uses: the fit in previews, full height for stripes.
    int32_t PlaceMode(bool Preview) const;
    // Where a picture goes: the frame on the sheet, the source in pixels, wider than the field.
    struct TPlatz
    {
        TGPRectF Frame;
        TGPRectF Quelle;
        bool Quer;
    };
    // The place of a picture of W x H pixels.
    TPlatz Place(const TGPRectF &OutRect,
                 int32_t W,
                 int32_t H,
                 TRectAlign HAlign,
                 TRectAlign VAlign,
                 int32_t Mode,
                 bool ZeigeStreifen) const;
    void Setze(const TPlatz &Platz)
    {
        FPicFrame = Platz.Frame;
        FPicRect = Platz.Quelle;
        FPicLandscape = Platz.Quer;
    }

    TMemImage *FMemImage = nullptr; // one reference held
    std::unique_ptr<TMemBild> FOwnMaster;
    std::unique_ptr<TGPBitmap> FOwnBitmap;
    // Shared so that a paint on the zoom thread keeps the copy it draws while another replaces it.
    std::shared_ptr<TGPBitmap> FBmpVignette;
    QSize FVignetteQuelle;
    std::mutex FVignetteSperre;
    // The master's pixel size, taken when the master is taken.
    QSize FMasterGroesse;
};

// Adds nothing: the unit's name for the settings the picture dialog works on.
class TBild : public TBildBasis
{
public:
    using TBildBasis::TBildBasis;
};

} // namespace opv

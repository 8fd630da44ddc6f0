#pragma once
// The online picture gallery: its index of themes and pictures on the maker's server.
#include "fields/Ogf2Stuff.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TMemoryStream;
class TPictureView;
class TReader;

// What the gallery needs of the program's HTTP client. The program hands it in at start; without
// it the gallery counts as unreachable.
struct TGalerieHttp
{
    std::function<bool()> CheckConnection;
    // Fetches the address into the stream (positioned at 0); false on any failure.
    std::function<bool(const QString &Address, TMemoryStream &Stream)> DownloadFile;
    // Fetches the address and inflates it into the stream (positioned at 0); false on failure.
    std::function<bool(const QString &Address, TMemoryStream &Stream)> ReadCompressed;
};
void SetGalerieHttp(TGalerieHttp Http);
const TGalerieHttp &GalerieHttp();

enum TOBGReadError { obgOK, obgReadError, obgWrongID, obgWrongVers };

// The header text the index begins with (eight characters) and the version this program reads.
QByteArray GalerieIndexKennung();
inline constexpr int32_t GalerieIndexVersion = 1;
// An index beyond these counts is no gallery of ours but a hostile or broken file.
inline constexpr int32_t MaxGalerieThemen = 1000;
inline constexpr int32_t MaxGalerieBilderJeThema = 10000;
inline constexpr int32_t MaxGalerieBilder = 100000;
// Picture names carry six digits, so numbers beyond them name no picture.
inline constexpr int32_t MaxGalerieBildNr = 999999;

// A theme's folder on the server must be one plain path segment, so that no address built from
// the index leaves the gallery's folder.
bool IstGalerieOrdner(const QString &Ordner);

class TBilderThema;

// One picture of a theme with its preview and, once loaded, its unpacked picture file.
class TGalerieBildInfo
{
public:
    // Reader null: nothing read.
    TGalerieBildInfo(TBilderThema *Thema, TReader *Reader);
    ~TGalerieBildInfo();

    int32_t BildNr() const { return FBildNr; }
    // "OBG" and the number with six digits.
    QString Name() const;
    // The picture size and the file size in KB (up to 896) or MB.
    QString GetInfos() const;
    // The preview, downloaded on first use; an empty picture when that failed (not retried).
    const QImage &JpgImage();
    QRect JpgImageRect();
    // The preview when it has been fetched (or its fetching failed); null before.
    const QImage *GeladenesJpgImage() const { return FJpgImage.get(); }
    // Downloads and unpacks the picture into Stream.
    TOgfErrorCode LoadBitmap(TMemoryStream &Stream);
    // Downloads the picture once and keeps it; null with the error code when that failed.
    TOgfErrorCode GetOgfStream(TMemoryStream *&Stream);
    TMemoryStream *OgfStream() const { return FOgfStream.get(); }
    void FreeOgfStream();

    TBilderThema *FThema = nullptr; // not owned
    int32_t FBildNr = 0;
    QString FFotograf;
    int32_t FDateigroesse = 0; // KB
    QString FBildgroesse;

private:
    std::unique_ptr<TMemoryStream> FOgfStream;
    std::unique_ptr<QImage> FJpgImage;
    QRect FJpgImageRect;
};

// A theme of the gallery: its name, its server folder and its pictures sorted by number.
class TBilderThema
{
public:
    // Reader null: an empty key object.
    explicit TBilderThema(TReader *Reader);
    ~TBilderThema();

    const QString &Name() const { return FName; }
    // The server folder followed by "/".
    const QString &Dir() const { return FDir; }
    int32_t Count() const { return int32_t(FBilder.size()); }
    TGalerieBildInfo *Bild(int32_t Index) const { return FBilder[size_t(Index)].get(); }
    // Hands the pictures to the view (the view borrows them).
    void FillView(TPictureView &View);
    // The picture whose number is the name from its fourth character on; null when none.
    TGalerieBildInfo *FindBild(const QString &Bildname) const;
    void FreePreviewImages();
    // False when the index named a folder that is not one plain path segment.
    bool Gueltig() const { return FGueltig; }

private:
    QString FName;
    QString FDir;
    bool FGueltig = true;
    std::vector<std::unique_ptr<TGalerieBildInfo>> FBilder;
};

// The gallery's index, loaded from the server when it is made.
class TBilderInfos
{
public:
    TBilderInfos();
    ~TBilderInfos();

    TOBGReadError LastResult() const { return FLastResult; }
    int32_t Count() const { return int32_t(FThemen.size()); }
    TBilderThema *Thema(int32_t Index) const { return FThemen[size_t(Index)].get(); }
    // One line "name (count)" per theme, in the order of Thema(index).
    void FillStrings(QStringList &Strings) const;
    TBilderThema *FindThema(const QString &Name) const;
    void FreePreviewImages();

private:
    void LoadIndex();

    std::vector<std::unique_ptr<TBilderThema>> FThemen;
    TOBGReadError FLastResult = obgOK;
};

// The index of this run: null until it has been loaded successfully.
TBilderInfos *BilderInfos();
// Forgets the index and the dialog made on it, so that the next use loads anew.
void FreeBilderInfos();

// The picture dialog's way into the gallery: asks, connects, loads the index once per run and
// lets the user choose. True with the chosen picture's bytes in BildStream (made when null), its
// theme and name; Thema and BildName going in preselect the picture chosen last.
bool SelectGalleryPicture(std::unique_ptr<TMemoryStream> &BildStream,
                          QString &Thema,
                          QString &BildName);

} // namespace opv

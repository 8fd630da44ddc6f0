#pragma once
// The picture settings that picture-bearing calendar items keep (festivals), in the least form
// those items need: every stored value is held and written back in the current form, and the
// picture's bytes are kept as they are. Painting and adjusting pictures belong to the page
// fields and pictures library.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace opv {

class TReader;
class TWriter;

// A master picture: its bytes, byte size and identity value. Identity values read from files are
// kept; new ones are computed from all bytes.
class TMemBild
{
public:
    TMemBild(int64_t size, int64_t hashCode, QByteArray bytes);
    // A master of new bytes.
    explicit TMemBild(QByteArray bytes);

    int32_t AddRef() { return ++FRefCount; }
    int32_t RefCount() const { return FRefCount; }
    static int64_t IdentitaetVon(const QByteArray &bytes);

    int64_t FSize = 0;
    int64_t FHashCode = 0;
    QByteArray FOrgImage;

private:
    int32_t FRefCount = 1;
};

// The picture and its settings of a picture-bearing item.
class TBildInfo
{
public:
    explicit TBildInfo(bool picOwner = false);
    TBildInfo(const TBildInfo &source);
    // Reads a record written under the given layout or file version.
    TBildInfo(TReader &reader, int32_t fileVers, bool picOwner);
    ~TBildInfo();
    TBildInfo &operator=(const TBildInfo &) = delete;

    void Assign(const TBildInfo &source);
    void Clear();
    // The record in the form of the version given (the file version of the stream).
    void Read(TReader &reader, int32_t unitVers);
    // The record in the current form.
    void Write(TWriter &writer) const;

    bool Empty() const { return !FMemBild; }
    TMemBild *MemBild() const { return FMemBild.get(); }
    // Takes new picture bytes as the master.
    void SetBild(const QByteArray &bytes);
    void SetDeckung(uint8_t percent);
    void SetTransparenz(uint8_t percent);

    // Adjustments of the picture.
    bool FTransparent = false;
    bool FTransAuto = true;
    uint32_t FTransColor = 0xFFFFFFFF;
    int32_t FTransSchwelle = 4;
    bool FGraustufen = false;
    int32_t FAnteilRot = 0;
    int32_t FAnteilGruen = 0;
    int32_t FAnteilBlau = 0;
    int32_t FKontrast = 0;
    int32_t FHelligkeit = 0;
    int32_t FSaettigung = 256;
    int32_t FDeckungsgrad = 255;
    int32_t FBildEffekt = 0; // beKein
    int32_t FEffektStaerke = 50;
    bool FPicFull = true;
    int32_t FPicPart[4] = {0, 0, 0, 0}; // left, top, right, bottom in pixels of the master

    // Placement, frame, fill and vignette. Ordinals are kept as stored.
    int32_t FPicSize = 3; // ppMaxSize
    bool FStreifen = false;
    int32_t FStreifenNr = 0;
    bool FVignette = false;
    int32_t FVignetteModus = 0; // vmWeiss
    uint32_t FVignetteFarbe = 0xFFFF0000;
    int32_t FVignetteFaktor = 5;
    int32_t FVerlauf = 17; // bfElliptic
    uint8_t FProzDeckung = 100;
    uint8_t FProzTransparenz = 100;
    int32_t FColDeckung = 0;
    int32_t FColTransparenz = 0;
    float FVerlGleich = 0.25f;
    float FVerlHorz = 0.25f;
    float FVerlVert = 0.25f;
    bool FVerlAnders = true;
    bool FRahmen = false;
    float FRahmenDicke = 10; // tenths of a millimetre
    int32_t FRahmenFarbe = 0;
    bool FFuellung = false;
    int32_t FFuellFarbe = 0xFFFFFF;
    int32_t FQuelle = 0; // bqDatei
    QString FPfad;
    QString FDatei;
    bool FInLayout = true;
    bool FPicOwner = false;

private:
    void ReadMaster(TReader &reader, int32_t unitVers);

    std::unique_ptr<TMemBild> FMemBild;
};

} // namespace opv

#pragma once
// The settings of the contents of a day cell: where each content sits in the cell's unit grid,
// its font, colours and fills by day kind, and the two collections of the grid field (22 kinds)
// and of the week calendar's date cells (19 kinds).
#include "base/ArrayOf.h"
#include "base/TypedStream.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/SchemeDayKind.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff.h"
#include "shapes/Fuellungen.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace opv {

enum TTagInhalt {
    tiKomplett,
    tiDatum,
    tiWoTag,
    tiFeiertag,
    tiSondertag,
    tiFesttag,
    tiKalWoche,
    tiJahresTag,
    tiMPhasen,
    tiMPhasenZeit,
    tiMAufUnter,
    tiSAufUnter,
    tiWTermin,
    tiETermin,
    tiSZeichen,
    tiNotiz,
    tiBild,
    tiFesttagBild,
    tiZTermin,
    tiFeierBild,
    tiSonderBild,
    tiNamenstag
};
inline constexpr int TagInhaltAnzahl = 22;

enum TWKInhalt {
    wkiKomplett,
    wkiDatum,
    wkiWoTag,
    wkiMonat,
    wkiFeiertag,
    wkiSondertag,
    wkiFesttag,
    wkiKalWoche,
    wkiJahresTag,
    wkiMPhasen,
    wkiMPhasenZeit,
    wkiMAufUnter,
    wkiSAufUnter,
    wkiTermine,
    wkiFuellungSa,
    wkiFuellungSo,
    wkiFuellungFe,
    wkiZTermine,
    wkiNamenstag
};
inline constexpr int WKInhaltAnzahl = 19;

// A text alignment of the calendar fields: string alignment ordinals from file version 22 on,
// below that the older codes (horizontally left, right, centre; vertically top, centre, bottom).
StringAlignment ReadKalenderAlignment(TReader &Reader, bool Horizontal);

class TRahmenLinie
{
public:
    void Assign(const TRahmenLinie &Source) { *this = Source; }
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool Zeigen = false;
    float Dicke = 1.0f;
    ARGB Farbe = 0xFF808080;
};

class TTagFuellung
{
public:
    explicit TTagFuellung(ARGB Color);
    // A fill as Read reads it, with no colour made first only to be replaced.
    explicit TTagFuellung(TReader &Reader);
    // Switched off and empty, to be read into.
    TTagFuellung();
    ~TTagFuellung();
    TTagFuellung(const TTagFuellung &) = delete;
    TTagFuellung &operator=(const TTagFuellung &) = delete;

    void Assign(const TTagFuellung &Source);
    TFillInfo *Fuellung() const { return &FFuellung; }
    bool Verwenden() const;
    void SetVerwenden(bool Value);
    // Layout version 13 and above: the fill record; below: do-fill and a classic colour.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

private:
    // Held in place: a grid field carries nearly a hundred of these, and each one made or read
    // apart would cost the heap twice more.
    mutable TFillInfo FFuellung;
};

class TTagInhaltInfo
{
public:
    TTagInhaltInfo();
    TTagInhaltInfo(const TTagInhaltInfo &) = delete;
    TTagInhaltInfo &operator=(const TTagInhaltInfo &) = delete;

    void Assign(const TTagInhaltInfo &Source);
    // The normal-day fill when it is switched on, else nullptr.
    TFillInfo *GetFuellung() const;
    void SternZchnInclude(int Objekt);
    void SternZchnExclude(int Objekt);
    TRectAlign BildHAlign() const;
    TRectAlign BildVAlign() const;
    void SetBildHAlign(TRectAlign Value);
    void SetBildVAlign(TRectAlign Value);
    // Reads everything before taking any of it, so a damaged stream leaves the record as it was.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    // Exchanges every value with Other; the collections take records read whole this way.
    void Swap(TTagInhaltInfo &Other);

    bool Anzeigen = false;
    QRect Zelle {QPoint(3, 3), QPoint(3, 3)}; // inclusive unit indices
    bool SArtEigen = false;
    QString SArt;
    bool SGroesseEigen = false;
    float SGroesse = 10.0f;
    // Normal day, Saturday, Sunday, holiday, in the order of TSchemeDayKind.
    std::array<bool, 4> SStyleEigen {};
    std::array<TFontStyles, 4> SStyle {};
    std::array<bool, 4> SFarbeEigen {};
    std::array<ARGB, 4> SFarbe {0xFF000000, 0xFF808000, 0xFFFF0000, 0xFFFF0000};
    StringAlignment AlignmentH = StringAlignmentCenter;
    StringAlignment AlignmentV = StringAlignmentCenter;
    float Angle = 0.0f;
    TRahmenLinie LinieLinks, LinieOben, LinieRechts, LinieUnten;
    TSZAnzeige Sternzeichen;
    bool KeinTerminText = false;

    TTagFuellung &FuellungNo() const { return FFuellung[ftNormal]; }
    TTagFuellung &FuellungSa() const { return FFuellung[ftSamstag]; }
    TTagFuellung &FuellungSo() const { return FFuellung[ftSonntag]; }
    TTagFuellung &FuellungFe() const { return FFuellung[ftFeiertag]; }
    TTagFuellung &Fuellung(TSchemeDayKind Kind) const { return FFuellung[Kind]; }

private:
    friend class TTagInhaltInfos;
    friend class TWKInhaltInfos;

    // A record read whole from a stream that holds every value of it; its fills are made from
    // the stream rather than made first and then replaced.
    explicit TTagInhaltInfo(TReader &Reader);
    // A whole set of such records, taken into Infos only once all are read; the set read lies
    // on the stack, its records made in stream order.
    template<size_t N> static void LiesSatz(TReader &Reader, std::array<TTagInhaltInfo, N> &Infos)
    {
        auto gelesen = ArrayOf<N>([&Reader](size_t) { return TTagInhaltInfo(Reader); });
        for (size_t i = 0; i < N; ++i)
            Infos[i].Swap(gelesen[i]);
    }

    // Reads straight into a record made for the purpose (what the stream does not hold gets the
    // values of a new record); the collections read whole sets of such records before taking any.
    void ReadNeu(TReader &Reader);

    // Normal day, Saturday, Sunday, holiday; held in place, as the fills they hold.
    mutable std::array<TTagFuellung, 4> FFuellung;
};

class TTagInhaltInfos
{
public:
    TTagInhaltInfos();
    TTagInhaltInfos(const TTagInhaltInfos &) = delete;
    TTagInhaltInfos &operator=(const TTagInhaltInfos &) = delete;

    void Assign(const TTagInhaltInfos &Source);
    TTagInhaltInfo &Items(TTagInhalt Index) const { return FInfos[Index]; }
    TTagInhaltInfo &operator[](TTagInhalt Index) const { return FInfos[Index]; }

    // NormWoTag counts from Monday = 0.
    static TSchemeDayKind
    GetFillType(int NormWoTag, uint16_t Tag, uint16_t Monat, uint16_t Jahr, bool Feiertage);
    TFillInfo *GetFillInfo(TSchemeDayKind FillType, TTagInhalt Inhalt, bool NurNormal) const;
    TFillInfo *GetFillInfo(int NormWoTag,
                           uint16_t Tag,
                           uint16_t Monat,
                           uint16_t Jahr,
                           TTagInhalt Inhalt,
                           bool NurNormal) const;

    // The records of the kinds the layout version of the stream knows; the others keep the values
    // of a new collection. Nothing changes when the stream fails.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

private:
    // Held in place: records on the heap cost a block each when a set is made and again when it
    // is read, and grid fields are made and read by the hundred.
    mutable std::array<TTagInhaltInfo, TagInhaltAnzahl> FInfos;
};

class TWKInhaltInfos
{
public:
    TWKInhaltInfos();
    TWKInhaltInfos(const TWKInhaltInfos &) = delete;
    TWKInhaltInfos &operator=(const TWKInhaltInfos &) = delete;

    void Assign(const TWKInhaltInfos &Source);
    TTagInhaltInfo &Items(TWKInhalt Index) const { return FInfos[Index]; }
    TTagInhaltInfo &operator[](TWKInhalt Index) const { return FInfos[Index]; }
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

private:
    mutable std::array<TTagInhaltInfo, WKInhaltAnzahl> FInfos;
};

// The captions of the kinds in the dialogs' display order, and the list position of a kind
// (-1 for a value that is no kind).
QStringList TagInhaltListe();
QStringList WKInhaltListe();
int TagInhaltListIndex(int Inhalt);
int WKInhaltListIndex(int Inhalt);
QString TagInhaltCaption(TTagInhalt Inhalt);
QString WKInhaltCaption(TWKInhalt Inhalt);

} // namespace opv

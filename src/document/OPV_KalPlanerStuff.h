#pragma once
// The month planner of the grid field: one column per day and one row per person, resource or
// German state, with the person schedules, resource bookings or school holidays drawn into the
// day cells; months side by side or one below the other as blocks. Lengths in tenths of a
// millimetre.
#include "base/TypedStream.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_KennungBestand.h"
#include "document/OPV_FamPlanerStuff.h"

#include <QString>

#include <memory>
#include <vector>

namespace opv {

class TPersonInfo;
class TRessource;

enum TKalPlanerInh { kpiLeer, kpiPersZeitplan, kpiPersResBeleg, kpiResBelgung, kpiSchulfereien };

// One row of the planner. It keeps pointers to a person and a resource and so follows the two
// collections when they replace their items.
class TKalPlaZeile : public TVerweisHalter
{
public:
    TKalPlaZeile();
    explicit TKalPlaZeile(const TKalPlaZeile &Source);
    explicit TKalPlaZeile(TReader &Reader);
    ~TKalPlaZeile() override;
    TKalPlaZeile &operator=(const TKalPlaZeile &) = delete;

    void Assign(const TKalPlaZeile &Source);
    void UpdateUsedResources();
    // Everything is read before any of it is taken; an unknown person or resource gives the
    // program's empty one.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    void MerkeVerweise() override;
    void ErneuereVerweise() override;

    TFontInfo &ZekFont() const { return FZekFont; }
    TFillInfo &ZekFuellung() const { return FZekFuellung; }
    TFontInfo &ZellFont() const { return FZellFont; }

    QString FZekText;
    bool FFuellen = false;
    ARGB FFuellFarbe = 0;
    bool FHatInhalt = true;
    TPersonInfo *FPersonInfo; // borrowed from the persons
    TRessource *FRessource; // borrowed from the resources
    TOrgEinheit FBundesland; // one of the sixteen German states

private:
    // Reads straight into the row; only a row of its own may be read so.
    void ReadWerte(TReader &Reader);

    // Held in place: a planer's rows are made and read by the dozen.
    mutable TFontInfo FZekFont;
    mutable TFillInfo FZekFuellung;
    mutable TFontInfo FZellFont;
    int32_t FGemerktePerson = 0;
    int32_t FGemerkteRessource = 0;
};

class TKalPlanerInfos : public TPlanerTrennLinien
{
public:
    TKalPlanerInfos();
    ~TKalPlanerInfos();
    TKalPlanerInfos(const TKalPlanerInfos &) = delete;
    TKalPlanerInfos &operator=(const TKalPlanerInfos &) = delete;

    void Assign(const TKalPlanerInfos &Source);
    int Count() const { return FZeilen.Count(); }
    // Deletes rows from the end or appends new ones.
    void SetCount(int Value) { FZeilen.SetCount(Value); }
    TKalPlaZeile &Zeile(int Index) const { return FZeilen.Items(Index); }
    TKalPlaZeile &InsertZeile(int Index) { return FZeilen.Insert(Index); }
    void RemoveZeile(int Index) { FZeilen.Remove(Index); }
    void UpdateUsedResources();
    // Nothing changes when the stream fails; the row count is checked against the bytes left.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    void UpdateSizes(const TGPRectF &OutRect, int AktMonat, int AktJahr);
    float MonBlkWidth(int Monat, int Jahr) const;
    float MonBlkHeight() const;
    // The heading text of a row: its own text, else the name of its content.
    QString ZeilenText(const TKalPlaZeile &Zeile) const;

    // OutRect's top left corner is the block's top left corner in the row heading column.
    void PaintZeKopf(TMyGraphics &Graphics,
                     const TGPRectF &OutRect,
                     const TFontInfo &KalFont,
                     const TFontInfo &MonFont,
                     const QString &MonName,
                     int AktJahr,
                     const TLinienInfo &HGitter,
                     const TLinienInfo &VGitter) const;
    // OutRect is the block of day columns.
    void PaintMonZeile(TMyGraphics &Graphics,
                       const TGPRectF &OutRect,
                       const TFontInfo &KalFont,
                       const TFontInfo &MonFont,
                       const QString &Monat,
                       StringAlignment AlignmentH,
                       StringAlignment AlignmentV,
                       const TLinienInfo &HGitter) const;
    void PaintZellen(TMyGraphics &Graphics,
                     const TGPRectF &OutRect,
                     bool Vertikal,
                     const TFontInfo &KalFont,
                     const TTagInhaltInfos &TagInhaltInfos,
                     int Tage,
                     int Monat,
                     int Jahr) const;
    void PaintGitter(TMyGraphics &Graphics,
                     const TGPRectF &OutRect,
                     const TLinienInfo &HGitter,
                     const TLinienInfo &VGitter,
                     int Tage,
                     bool HorzTrennLinie) const;

    TFillInfo &MonFuellung() const { return *FMonFuellung; }
    TFontInfo &ZeKopfFont() const { return *FZeKopfFont; }
    TFillInfo &ZeKFuellung() const { return *FZeKFuellung; }
    TFillInfo &DaKFuellung() const { return *FDaKFuellung; }
    TZellFuellung &SpaFuellung() const { return *FSpaFuellung; }

    TKalPlanerInh FKalPlanerInh = kpiLeer;
    int32_t FMonate = 1;
    bool FMonateVert = false;
    bool FZeigeMonat = false;
    TSpZeGroesse FMonGroesse = szgGleich;
    float FMonRelativ = 5.0f;
    float FMonFest = 100.0f;
    TSpZeGroesse FDatGroesse = szgGleich;
    float FDatRelativ = 5.0f;
    float FDatFest = 100.0f;
    bool FZeigeKuerzel = false;
    StringAlignment FZeKHorzAusr = StringAlignmentCenter;
    StringAlignment FZeKVertAusr = StringAlignmentCenter;
    TSpZeGroesse FZeKGroesse = szgFest;
    float FZeKRelativ = 5.0f;
    float FZeKFest = 300.0f;
    bool FDaKMonat = false;
    bool FDaKJahr = false;
    StringAlignment FDaKHorzAusr = StringAlignmentCenter;
    StringAlignment FDaKVertAusr = StringAlignmentCenter;
    bool FSpaFuellen = false;

    // Computed by UpdateSizes.
    float FAktZeKWidth = 0.0f;
    float FAktSpaWidth = 0.0f;
    float FAktDatHeight = 0.0f;
    float FAktMonHeight = 0.0f;
    float FAktZeiHeight = 0.0f;

private:
    struct OhneZeilen
    {
    };
    // A planner to read into: its rows come from the stream, so none are made beforehand.
    explicit TKalPlanerInfos(OhneZeilen);
    // Takes over a planner read in full; the stream is read into a planner of its own first, so
    // that a failing stream leaves this one as it was.
    TKalPlanerInfos &operator=(TKalPlanerInfos &&Source) noexcept;

    TPlanerListe<TKalPlaZeile> FZeilen;
    std::unique_ptr<TFillInfo> FMonFuellung;
    std::unique_ptr<TFontInfo> FZeKopfFont;
    std::unique_ptr<TFillInfo> FZeKFuellung;
    std::unique_ptr<TFillInfo> FDaKFuellung;
    std::unique_ptr<TZellFuellung> FSpaFuellung;
};

// The German state a new row takes: the document's, as the options give it to new documents.
TOrgEinheit KalPlanerStandardLand();

} // namespace opv

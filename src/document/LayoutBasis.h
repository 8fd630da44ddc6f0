#pragma once
// The layout tree: the layout with its sheet size and bleeds, its sheet kinds, their pages and the
// areas of each page. Lengths are tenths of a millimetre.
#include "base/Sets.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/OrvPrinters.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TFillInfo;
class TFontInfo;
class TGPGraphicsPath;
class TLayer;
class TLayoutBasis;
class TLayoutBasisSeite;
class TLayoutBereich;
class TLayoutBlatt;
class TMyGraphics;
class TReader;
class TWriter;

enum TAnschnSeite { asLinks, asOben, asRechts, asUnten };
using TAnschnSeiten = TSet<TAnschnSeite>;

// Sheet kinds 0 to 6 and area types 0 to 6; the calendar uses kinds 0 to 2 and types 0 and 1.
using TBlattArt = int32_t;
using TBereichTyp = int32_t;

// A page area name with its area, as the dialogs list them.
struct TBereichEintrag
{
    QString Name;
    TLayoutBereich *Bereich = nullptr;
};
using TBereichListe = std::vector<TBereichEintrag>;

// What the print aids need of the printer, in tenths of a millimetre: its paper, the rectangle it
// prints on it and the unprintable strips along the four edges.
struct TDruckerRaender
{
    TSheetSize Blatt = ssUnknown;
    TRect Druckbereich;
    int32_t OffsetLinks = 0;
    int32_t OffsetOben = 0;
    int32_t OffsetRechts = 0;
    int32_t OffsetUnten = 0;
    int32_t BlattBreite = 0;
    int32_t BlattHoehe = 0;
};
// The program's shared printer as the print aids see it; a machine without printers gives an
// empty description.
TDruckerRaender SharedDruckerRaender();

// The colour of the view-only print aids (wide bleed lines, holes).
inline constexpr ARGB DruckhilfenHellblau = 0xFFE1F2FFu;

// Paints one field; an area calls it turned when its fields are shown upside down.
using TFeldPaintRoutine = std::function<void(TMyGraphics *Graphics)>;

// The stored values of an area, read whole before the area takes them over.
struct TLayoutBereichRecord
{
    float Breite = 0;
    float Hoehe = 0;
    bool Gedreht = false;
    bool Rueckseite = false;
    float RndLinks = 0, RndRechts = 0, RndOben = 0, RndUnten = 0;
    bool UseParentFont = true;
    std::unique_ptr<TFillInfo> Fuellung;
    std::unique_ptr<TFontInfo> FontInfo;
};

// A rectangle of a page with its own margins, fill and font; fields are anchored to one area.
class TLayoutBereich
{
public:
    TLayoutBereich(TBereichTyp Typ,
                   const QString &Name,
                   const QString &IconName,
                   int32_t ImageIdx,
                   TLayoutBasisSeite *Seite);
    virtual ~TLayoutBereich();
    TLayoutBereich(const TLayoutBereich &) = delete;
    TLayoutBereich &operator=(const TLayoutBereich &) = delete;

    virtual float GetBlattBreite() const;
    virtual float GetBlattHoehe() const;
    virtual QIcon GetDlgIcon() const { return AreaIcon(FDlgIconName); }
    virtual int32_t GetImageIdx() const { return FImageIdx; }
    virtual void Changed() { }
    virtual float AktRandOben() const { return FRndOben; }
    virtual float AktRandUnten() const { return FRndUnten; }
    virtual void Assign(const TLayoutBereich &Source) { CopyFrom(Source); }
    virtual std::unique_ptr<TLayoutBereich> Clone() const;
    virtual TGPRectF CorrectFieldPos(const TGPRectF &Rect) const;
    virtual const TFontInfo &GetCurrentFontInfo() const;
    virtual const TFontInfo &GetParentFontInfo() const;
    virtual bool InBereich(const TLayoutBereich *Bereich) const { return Bereich == this; }
    virtual void PaintHintergrund(TMyGraphics *Graphics);
    virtual void UpdateUsedResources();
    // Print aids of the page view, in the area's own coordinates.
    virtual void PaintAnschnitte(TMyGraphics *Graphics) const;
    virtual void PaintMarkierungen(TMyGraphics *Graphics, bool Verschoben, bool Gedreht) const;
    void PaintDruckbereich(TMyGraphics *Graphics) const;

    void CopyFrom(const TLayoutBereich &Source);
    void SetDefaultValues();
    // The size out of width and height, with the given margins; both rectangles at the origin.
    TGPSizeF SetDefault(float RandV, float RandH, float Hoehe, float Breite);
    void SetValues(float OffsetY, float OffsetX, float Hoehe, float Breite);
    void ChangeSize(float Hoehe, float Breite);
    void ChangeSize(bool Gekippt, float Hoehe, float Breite);
    void SetOffsetX(float Value);
    void SetOffsetY(float Value);
    void MoveToOffset();
    void MoveBack();
    TGPPointF UpdateMousePos(float X, float Y) const;
    bool PtIsInBereichRect(const TGPPointF &Point) const;

    TGPRectF GetInnerRect() const;
    TGPRectF GetOrgInnerRect() const;
    TGPRectF GetGitterRect() const;
    TGPRectF GetOuterRect() const;
    int32_t BeschnittL() const;
    int32_t BeschnittO() const;
    int32_t BeschnittR() const;
    int32_t BeschnittU() const;

    void SetFontInfo(const TFontInfo &Font);
    // The area takes the fill over; none is ignored.
    void SetFuellung(std::unique_ptr<TFillInfo> Fill);
    void PaintHintergrund(TMyGraphics *Graphics, const TGPRectF &Rect);
    void PaintHintergrund(TMyGraphics *Graphics, float Left, float Top, float Right, float Bottom);
    void PaintFliped(TMyGraphics *Graphics, const TFeldPaintRoutine &Paint) const;
    void LoadIcon(const QString &Name);
    void RemoveImagePathInfos();

    // The area's record in a layout file (file version 13 on). Reading changes nothing; the
    // record read is taken over by ApplyRecord once everything around it has been read too.
    void _Write(TWriter &Writer) const;
    TLayoutBereichRecord ReadRecord(TReader &Reader) const;
    void ApplyRecord(TLayoutBereichRecord &&Record);

    TLayoutBasisSeite *Seite() const { return FSeite; }
    TLayoutBasis *Layout() const;
    TFillInfo *Fuellung() const { return FFuellung.get(); }
    TFontInfo &FontInfo() const { return *FFontInfo; }

    TBereichTyp FBereichTyp = 0;
    QString FName;
    float FBreite = 0;
    float FHoehe = 0;
    float FOffsetX = 0;
    float FOffsetY = 0;
    TGPRectF FBereichRect;
    TGPRectF FPaintRect;
    bool FRueckseite = false;
    bool FKeineFuellung = false;
    bool FFlipShow = false;
    bool FFlipPrint = false;
    bool FGedreht = false;
    float FRndLinks = 0;
    float FRndRechts = 0;
    float FRndOben = 0;
    float FRndUnten = 0;
    TAnschnSeiten FAnschnSeiten;
    bool FUseParentFont = true;
    int32_t FImageIdx = -1;

protected:
    TLayoutBasisSeite *FSeite;
    std::unique_ptr<TFillInfo> FFuellung;
    std::unique_ptr<TFontInfo> FFontInfo;
    // Read when a dialog first shows it: every page of a document has areas, and reading their
    // pictures would load Qt's picture readers before the first page is shown.
    QString FDlgIconName;

    // The program's area picture of that name, read once and shared; none for an empty name.
    static QIcon AreaIcon(const QString &Name);
};

// A page of a sheet kind: background fill and font, and its areas sorted by type.
class TLayoutBasisSeite
{
public:
    TLayoutBasisSeite(TLayoutBasis *Layout,
                      const QString &Name,
                      int32_t Index,
                      TLayoutBlatt *Blatt);
    virtual ~TLayoutBasisSeite();
    TLayoutBasisSeite(const TLayoutBasisSeite &) = delete;
    TLayoutBasisSeite &operator=(const TLayoutBasisSeite &) = delete;

    virtual float GetBreite() const;
    virtual const TFontInfo &GetCurrentFontInfo() const;
    virtual float GetHoehe() const;
    virtual const TFontInfo &GetParentFontInfo() const;
    virtual int32_t AnzLayer() const { return 0; }
    virtual void Assign(const TLayoutBasisSeite &Source);
    virtual void ChangeSize(float Hoehe, float Breite);
    virtual std::unique_ptr<TLayoutBasisSeite> Clone() const = 0;
    virtual void DelFelder() = 0;
    virtual void EmptyLayer() = 0;
    virtual TBereichListe FillBereiche() const;
    virtual void MoveFelderTo(TLayer *Layer) = 0;
    virtual void PaintHintergrund(TMyGraphics *Graphics);
    void PaintHintergrund(TMyGraphics *Graphics, const TGPRectF &FillRect);
    void PaintHintergrund(TMyGraphics *Graphics, const TLayoutBereich *Bereich);
    virtual void PaintObjekt(TMyGraphics *, const TGPRectF &, const TGPRectF &) { }
    virtual void ReadLayer(TReader &Reader) = 0;
    virtual void WriteLayer(TWriter &Writer) const = 0;

    void SetDefaultValues();
    // The page keeps its areas sorted by type; it owns the area added.
    TLayoutBereich *AddBereich(std::unique_ptr<TLayoutBereich> Bereich);
    void DelBereich(int32_t Index);
    int32_t AnzahlBereiche() const { return int32_t(FBereiche.size()); }
    TLayoutBereich *GetBereiche(int32_t Index) const;
    void SetBereiche(int32_t Index, std::unique_ptr<TLayoutBereich> Bereich);
    // The first area whose paint rectangle holds the point, else the first area.
    TLayoutBereich *GetBereich(float X, float Y) const;
    TLayoutBereich *FindBereich(TBereichTyp Typ) const;
    float DruckBreite() const;
    float DruckHoehe() const;
    TGPRectF RectOhneAnschnitte(const TGPRectF &Rect, TAnschnSeiten Sides, bool Turned) const;
    TGPRectF RectMitAnschnitten(const TGPRectF &Rect, TAnschnSeiten Sides) const;
    void RemoveImagePathInfos();
    void UpdateUsedResources();

    // The page's own part of its record: fill, font, font choice and the records of its areas.
    // Reading is staged: the returned routine takes the values over.
    void WriteSeite(TWriter &Writer) const;
    std::function<void()> ReadSeite(TReader &Reader);

    TLayoutBasis *Layout() const { return FLayout; }
    TLayoutBlatt *Blatt() const { return FBlatt; }
    void SetBlatt(TLayoutBlatt *Value) { FBlatt = Value; }
    TFillInfo *Fuellung() const { return FFuellung.get(); }
    TFontInfo &FontInfo() const { return *FFontInfo; }

    int32_t FIndex = 0;
    QString FName;
    bool FUseParentFont = true;
    TAnschnSeiten FAnschnSeiten;
    TGPRectF FFullRect;
    TGPRectF FFillRect;
    int32_t FSeitenID = 0;
    int32_t FBeschnittL = 0;
    int32_t FBeschnittO = 0;
    int32_t FBeschnittR = 0;
    int32_t FBeschnittU = 0;

protected:
    TLayoutBasis *FLayout;
    TLayoutBlatt *FBlatt;
    std::unique_ptr<TFillInfo> FFuellung;
    std::unique_ptr<TFontInfo> FFontInfo;
    std::vector<std::unique_ptr<TLayoutBereich>> FBereiche;
};

// A sheet kind of the layout with its pages.
class TLayoutBlatt
{
public:
    TLayoutBlatt(TLayoutBasis *Layout, TBlattArt BlattArt);
    virtual ~TLayoutBlatt();
    TLayoutBlatt(const TLayoutBlatt &) = delete;
    TLayoutBlatt &operator=(const TLayoutBlatt &) = delete;

    virtual void Reset();

    TBlattArt BlattArt() const { return FBlattArt; }
    int32_t SortIdx() const { return FSortIdx; }
    const std::vector<std::unique_ptr<TLayoutBasisSeite>> &Seiten() const { return FSeiten; }
    int32_t AnzSeiten() const { return int32_t(FSeiten.size()); }
    TLayoutBasisSeite *GetSeite(int32_t Index) const;

    TLayoutBasisSeite *AddSeite(std::unique_ptr<TLayoutBasisSeite> Seite);
    // Gives the page back to the caller and renumbers the pages behind it; none when not here.
    std::unique_ptr<TLayoutBasisSeite> DelSeite(TLayoutBasisSeite *Seite);
    void ClearSeiten();
    void ClearSeiten(int32_t AbIndex);
    void ClearSeiten(int32_t AbIndex, TLayer *Layer);
    int32_t AnzAlleLayer() const;
    TLayoutBereich *GetBereich(TBereichTyp Typ) const;
    void RemoveImagePathInfos();
    void SetDefaultValues();
    void UpdateUsedResources();

protected:
    TLayoutBasis *FLayout;
    TBlattArt FBlattArt;
    int32_t FSortIdx = 0;
    std::vector<std::unique_ptr<TLayoutBasisSeite>> FSeiten;
};

class TLayoutBasis
{
public:
    TLayoutBasis();
    virtual ~TLayoutBasis();
    TLayoutBasis(const TLayoutBasis &) = delete;
    TLayoutBasis &operator=(const TLayoutBasis &) = delete;

    virtual TGPRectF RectMitAnschnitten(const TGPRectF &Rect, TAnschnSeiten) const { return Rect; }
    virtual std::unique_ptr<TLayoutBlatt> CreateBlattArt(TBlattArt BlattArt);
    virtual void SetSelBlattFormat(TSheetSize Value) { FSelBlattFormat = Value; }
    virtual TBereichListe FillBereiche() const { return {}; }
    virtual TBereichListe FillBereiche(TBlattArt BlattArt) const;
    virtual void Assign(const TLayoutBasis &Source);
    virtual std::unique_ptr<TLayoutBasis> Clone() const = 0;
    // The area of that address; an address naming no area gives area 1 of page 0 of kind 0, so a
    // damaged file cannot leave a field without a place.
    virtual TLayoutBereich *
    GetBereich(TBlattArt BlattArt, int32_t SeitenIndex, TBereichTyp Typ) const;
    TLayoutBereich *GetBereich(TBereichTyp Typ) const { return GetBereich(0, 0, Typ); }
    TLayoutBereich *GetBereich(int32_t SeitenIndex, TBereichTyp Typ) const
    {
        return GetBereich(0, SeitenIndex, Typ);
    }
    // The area of an address of the oldest files, counted over the pages.
    virtual TLayoutBereich *GetBereichAlt(int32_t Index) const = 0;
    virtual bool IsDefault() const { return !(FBreite != 0 && FHoehe != 0); }
    virtual void SetDefault();
    virtual void Reset();
    virtual void UpdateUsedResources();
    virtual TDruckerRaender DruckerRaender() const { return SharedDruckerRaender(); }

    // Print aids: crop marks around a page placed at PageRect on the sheet (the print engine's),
    // and in the page view the trim lines and the unprintable parts of the sheet.
    void PrintSchnittmarken(TMyGraphics *Graphics, const TGPRectF &PageRect, bool Zentriert) const;
    void PaintAnschnitte(TMyGraphics *Graphics) const;
    void PaintDruckbereich(TMyGraphics *Graphics) const;

    TLayoutBlatt *AddBlattArt(TBlattArt BlattArt);
    TLayoutBlatt *GetBlatt(TBlattArt BlattArt) const;
    const std::vector<std::unique_ptr<TLayoutBlatt>> &BlattArten() const { return FBlattArten; }
    void Clear();
    TLayoutBasisSeite *GetSeite(int32_t SeitenIndex) const { return GetSeite(0, SeitenIndex); }
    TLayoutBasisSeite *GetSeite(TBlattArt BlattArt, int32_t SeitenIndex) const;

    float DruckBreite() const;
    float DruckHoehe() const;
    float GetAnschnittLinks() const { return FAnschnitte ? FAnschnLinks : 0; }
    float GetAnschnittRechts() const { return FAnschnitte ? FAnschnRechts : 0; }
    float GetAnschnittOben() const { return FAnschnitte ? FAnschnOben : 0; }
    float GetAnschnittUnten() const { return FAnschnitte ? FAnschnUnten : 0; }
    bool AktAddAnschnitte() const { return FAnschnitte && FAddAnschnitte; }
    TGPRectF GetPageRect() const { return {0, 0, FBreite, FHoehe}; }
    TGPRectF GetPrintRect() const { return {0, 0, DruckBreite(), DruckHoehe()}; }
    TGPRectF GetBlattRect() const;
    TGPRectF SeitenHaelfteOben() const { return {0, 0, FBreite, FHoehe / 2}; }
    TGPRectF SeitenHaelfteUnten() const { return {0, FHoehe / 2, FBreite, FHoehe / 2}; }
    TGPRectF RectOhneAnschnitte(const TGPRectF &Rect, TAnschnSeiten Sides, bool Turned) const;
    int32_t AnzAlleLayer() const;
    void RemoveImagePathInfos();

    TFontInfo &FontInfo() const { return *FFontInfo; }
    void SetFontInfo(const TFontInfo &Font);
    TGPGraphicsPath *Raender() const { return FRaender.get(); }

    float FBreite = 0;
    float FHoehe = 0;
    bool FAnschnitte = false;
    float FAnschnLinks = 50;
    float FAnschnRechts = 50;
    float FAnschnOben = 50;
    float FAnschnUnten = 50;
    bool FAddAnschnitte = true;
    bool FSchnittmarken = true;
    uint32_t FSchnittmFarbe = 0xFFC0C0C0u;
    bool FAvailSheetSizes = true;
    QString FSelDrucker;
    TSheetSize FSelBlattFormat = ssUnknown;
    TSheetSize FAktBlattFormat = ssUnknown;

protected:
    std::unique_ptr<TFontInfo> FFontInfo;
    std::unique_ptr<TGPGraphicsPath> FRaender;
    std::vector<std::unique_ptr<TLayoutBlatt>> FBlattArten;
};

} // namespace opv

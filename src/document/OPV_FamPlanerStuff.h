#pragma once
// The family planner of the grid field: one row per day of one or more months and one column per
// member, each column showing the vacation and school holiday periods of an appointment group.
// Also the size rule and the text and separator drawing that the month planner shares. Lengths in
// tenths of a millimetre.
#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QString>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class QListWidget;

namespace opv {

class TGPExtPen;
class TLinienInfo;
class TMyGraphics;
class TTagInhaltInfos;
class TTerminGruppe;
class TZellFuellung;

enum TFamPlaInfoTyp {
    fpitFerien1,
    fpitFerien2,
    fpitUrlaub1,
    fpitUrlaub2,
    fpitUrlaub3,
    fpitUrlaub4,
    fpitSonst1,
    fpitSonst2,
    fpitSonst3,
    fpitSonst4
};
inline constexpr int FamPlaInfoTypAnzahl = 10;

enum TFamPlaZeigeMonat { fpzmNein, fpzmZeile, fpzmSpalte };

enum TSpZeGroesse { szgGleich, szgRelativ, szgFest };

// The extent a row or column of a set mode takes of Verfuegbar (relative sizes are percentages);
// szgGleich has no extent of its own and gives 0. A size that is negative or not a number takes
// nothing, and none takes more than there is.
float SpZeGroesseWert(TSpZeGroesse Groesse, float Relativ, float Fest, float Verfuegbar);
// The months a planner shows, held to the dialog's 1 to 12 whatever a file says.
int PlanerMonate(int32_t Monate);
// The units across or down a family planner's column, held to the dialog's 1 to 35.
int32_t PlanerEinheiten(int32_t Einheiten);
// Extent shared by Anzahl rows or columns; nothing to share gives 0, never a division by zero.
float PlanerAnteil(float Extent, int64_t Anzahl);
// The days of Monate months from Monat of Jahr on, crossing into the following years; 0 for no
// months or a start that is no date.
int64_t PlanerTage(int Monat, int Jahr, int Monate);
TGPExtPen PlanerGitterStift(const TLinienInfo &Gitter);
// Text in a planner cell: the font of FontInfo, turned by Angle degrees (counter-clockwise on the
// sheet) about the centre of Rect, aligned inside Rect shrunk by RandX and RandY on each side.
void PlanerText(TMyGraphics &Graphics,
                const QString &Text,
                const TFontInfo &FontInfo,
                const TGPRectF &Rect,
                float RandX,
                float RandY,
                StringAlignment AlignmentH,
                StringAlignment AlignmentV,
                float Angle);

// The separators both planners draw with their own width and colour where set: the horizontal
// one between month blocks and the vertical one before the day or member columns; an own width
// takes room.
class TPlanerTrennLinien
{
public:
    void AssignTrennLinien(const TPlanerTrennLinien &Source) { *this = Source; }
    void ReadTrennLinien(TReader &Reader);
    void WriteTrennLinien(TWriter &Writer) const;
    void UpdateTrennSizes();
    // A separator's pen: its own width and colour where set, else the grid line's.
    TGPExtPen HTrennStift(const TLinienInfo &HGitter) const;
    TGPExtPen VTrennStift(const TLinienInfo &VGitter) const;

    bool FHTLVwDicke = false;
    float FHTLDicke = 6.0f;
    bool FHTLVwFarbe = false;
    ARGB FHTLFarbe = 0xFF000000;
    bool FVTLVwDicke = false;
    float FVTLDicke = 6.0f;
    bool FVTLVwFarbe = false;
    ARGB FVTLFarbe = 0xFF000000;
    // Computed: the room the separators take.
    float FAktHTLSize = 0.0f;
    float FAktVTLSize = 0.0f;
};

// The owned columns or rows of a planner.
template<class T> class TPlanerListe
{
public:
    int Count() const { return int(FItems.size()); }
    T &Items(int Index) const { return *FItems[size_t(Index)]; }
    // Deletes items from the end or appends new ones.
    void SetCount(int Value)
    {
        const size_t count = size_t(std::max(0, Value));
        if (FItems.size() > count)
            FItems.resize(count);
        while (FItems.size() < count)
            FItems.push_back(std::make_unique<T>());
    }
    T &Insert(int Index)
    {
        const auto pos = FItems.begin() + std::clamp<ptrdiff_t>(Index, 0, ptrdiff_t(FItems.size()));
        return **FItems.insert(pos, std::make_unique<T>());
    }
    void Remove(int Index)
    {
        if (Index < 0 || size_t(Index) >= FItems.size())
            RaiseListIndexError(Index);
        FItems.erase(FItems.begin() + Index);
    }
    void Assign(const TPlanerListe &Source)
    {
        FItems.clear();
        for (const auto &item : Source.FItems)
            FItems.push_back(std::make_unique<T>(*item));
    }
    // A count, then the items; a count the bytes left cannot hold (each item takes at least
    // MinBytes) is refused before anything is allocated.
    void Read(TReader &Reader, qint64 MinBytes)
    {
        const int32_t count = Reader.ReadInteger();
        const qint64 left = Reader.BytesLeft();
        if (count < 0 || (left >= 0 && qint64(count) * MinBytes > left))
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        std::vector<std::unique_ptr<T>> read;
        for (int32_t i = 0; i < count; ++i)
            read.push_back(std::make_unique<T>(Reader));
        FItems = std::move(read);
    }
    void Write(TWriter &Writer) const
    {
        Writer.WriteInteger(int32_t(FItems.size()));
        for (const auto &item : FItems)
            item->Write(Writer);
    }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

class TFamPlaZellInfo
{
public:
    void Assign(const TFamPlaZellInfo &Source) { *this = Source; }
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool FAnzeigen = false;
    // First column, first row, last column, last row of the column's unit grid, inclusive.
    TRect FZelle {6, 0, 6, 6};
};

class TFamPlaSpalte
{
public:
    TFamPlaSpalte();
    explicit TFamPlaSpalte(const TFamPlaSpalte &Source);
    explicit TFamPlaSpalte(TReader &Reader);
    ~TFamPlaSpalte();
    TFamPlaSpalte &operator=(const TFamPlaSpalte &) = delete;

    void Assign(const TFamPlaSpalte &Source);
    // The rectangle of a unit area inside the cell OutRect; the last column and row are clipped
    // to the unit grid.
    TGPRectF GetInfoRect(const TGPRectF &OutRect, const TRect &Zelle) const;
    void UpdateUsedResources();
    // Everything is read before any of it is taken; a group no longer known gives the standard
    // group.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TFamPlaZellInfo &ZellInfo(TFamPlaInfoTyp Typ) { return FZellInfos[size_t(Typ)]; }
    const TFamPlaZellInfo &ZellInfo(TFamPlaInfoTyp Typ) const { return FZellInfos[size_t(Typ)]; }
    TFontInfo &UebFont() const { return FUebFont; }
    TFillInfo &UebFuellung() const { return FUebFuellung; }
    TFontInfo &ZellFont() const { return FZellFont; }

    QString FUebText;
    bool FVerwGruppe = false;
    TTerminGruppe *FGruppe; // borrowed from the groups
    int32_t FHorzEinheiten = 7;
    int32_t FVertEinheiten = 3;
    // Computed by the size computation.
    float FEinhBreite = 0.0f;
    float FEinhHoehe = 0.0f;

private:
    // Reads straight into the column; only a column of its own may be read so.
    void ReadWerte(TReader &Reader);

    // Held in place: a planer's columns are made and read by the dozen.
    mutable TFontInfo FUebFont;
    mutable TFillInfo FUebFuellung;
    mutable TFontInfo FZellFont;
    std::array<TFamPlaZellInfo, FamPlaInfoTypAnzahl> FZellInfos;
};

class TFamPlanerInfos : public TPlanerTrennLinien
{
public:
    TFamPlanerInfos();
    ~TFamPlanerInfos();
    TFamPlanerInfos(const TFamPlanerInfos &) = delete;
    TFamPlanerInfos &operator=(const TFamPlanerInfos &) = delete;

    void Assign(const TFamPlanerInfos &Source);
    int Count() const { return FSpalten.Count(); }
    // Deletes columns from the end or appends new ones.
    void SetCount(int Value) { FSpalten.SetCount(Value); }
    TFamPlaSpalte &Spalte(int Index) const { return FSpalten.Items(Index); }
    TFamPlaSpalte &InsertSpalte(int Index) { return FSpalten.Insert(Index); }
    void RemoveSpalte(int Index) { FSpalten.Remove(Index); }
    void UpdateUsedResources();
    // Nothing changes when the stream fails; the column count is checked against the bytes left.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    void UpdateSizes(const TGPRectF &OutRect, int AktMonat, int AktJahr);
    void PaintSpKopf(TMyGraphics &Graphics,
                     const TGPRectF &OutRect,
                     const TFontInfo &KalFont,
                     int AktJahr,
                     const TLinienInfo &HGitter,
                     const TLinienInfo &VGitter,
                     float &YPos) const;
    void PaintMonZeile(TMyGraphics &Graphics,
                       const TGPRectF &OutRect,
                       const TFontInfo &KalFont,
                       const TFontInfo &MonFont,
                       const QString &Monat,
                       StringAlignment AlignmentH,
                       StringAlignment AlignmentV,
                       const TLinienInfo &HGitter,
                       float &YPos) const;
    void PaintMonSpalte(TMyGraphics &Graphics,
                        const TGPRectF &MonRect,
                        const TFontInfo &KalFont,
                        const TFontInfo &MonFont,
                        const QString &Monat,
                        StringAlignment AlignmentH,
                        StringAlignment AlignmentV,
                        const TLinienInfo &VGitter) const;
    void PaintZellen(TMyGraphics &Graphics,
                     const TGPRectF &OutRect,
                     const TFontInfo &KalFont,
                     const TTagInhaltInfos &TagInhaltInfos,
                     int Tage,
                     int Monat,
                     int Jahr,
                     float &YPos) const;
    // OutRect is the month block, from its top to the end of its day rows.
    void PaintGitter(TMyGraphics &Graphics,
                     const TGPRectF &OutRect,
                     const TLinienInfo &HGitter,
                     const TLinienInfo &VGitter,
                     int Tage) const;

    TFillInfo &MonFuellung() const { return *FMonFuellung; }
    TZellFuellung &ZeiFuellung() const { return *FZeiFuellung; }
    TFontInfo &SpKopfFont() const { return *FSpKopfFont; }
    TFillInfo &SpKFuellung() const { return *FSpKFuellung; }

    int32_t FMonate = 1;
    TFamPlaZeigeMonat FZeigeMonat = fpzmNein;
    TSpZeGroesse FMonGroesse = szgGleich;
    float FMonRelativ = 10.0f;
    float FMonFest = 50.0f;
    TSpZeGroesse FDatGroesse = szgGleich;
    float FDatRelativ = 10.0f;
    float FDatFest = 300.0f;
    bool FZeiFuellen = false;
    StringAlignment FSpKHorzAusr = StringAlignmentCenter;
    StringAlignment FSpKVertAusr = StringAlignmentCenter;
    TSpZeGroesse FSpKGroesse = szgGleich;
    float FSpKRelativ = 5.0f;
    float FSpKFest = 100.0f;
    bool FZeigeJahr = false;
    StringAlignment FJahrHorzAusr = StringAlignmentCenter;
    StringAlignment FJahrVertAusr = StringAlignmentCenter;

    // Computed by UpdateSizes.
    float FAktDatWidth = 0.0f;
    float FAktMonWidth = 0.0f;
    float FAktSpaWidth = 0.0f;
    float FAktSpKHeight = 0.0f;
    float FAktMonHeight = 0.0f;
    float FAktZeiHeight = 0.0f;

private:
    struct OhneSpalten
    {
    };
    // A planner to read into: its columns come from the stream, so none are made beforehand.
    explicit TFamPlanerInfos(OhneSpalten);
    // Takes over a planner read in full; the stream is read into a planner of its own first, so
    // that a failing stream leaves this one as it was.
    TFamPlanerInfos &operator=(TFamPlanerInfos &&Source) noexcept;

    // Left edge of the member columns.
    float SpaltenX(const TGPRectF &OutRect) const;

    TPlanerListe<TFamPlaSpalte> FSpalten;
    std::unique_ptr<TFillInfo> FMonFuellung;
    std::unique_ptr<TZellFuellung> FZeiFuellung;
    std::unique_ptr<TFontInfo> FSpKopfFont;
    std::unique_ptr<TFillInfo> FSpKFuellung;
};

// The captions of the ten period infos in ordinal order.
QStringList FamPlaInfoTypCaptions();
void FillFamPlaInfoTypListe(QListWidget &ListBox);

} // namespace opv

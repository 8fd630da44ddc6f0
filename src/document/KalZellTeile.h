#pragma once
// The small parts from which the calendar fields build their headings, rows, columns, lines and
// fills: the list of painted day cells, the fill of heading and empty cells by day kind, headings
// with a size rule and separator, the week calendar's rows and columns, grid line settings and
// the texts that separate several names in one cell. Lengths in tenths of a millimetre.
#include "base/TypedStream.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TFillInfo;
class TGPExtPen;
class TMyGraphics;

enum TZellenFuellArt { zfaWieTagesfeld, zfaImmer, zfaWieAngegeben };
// Stored as a number: other values read from a file stay as they are.
enum TKopfGroesse : int32_t { kgGleich, kgRelativ, kgFest };

class TZellInfos
{
public:
    // A day cell as painted: its rectangle in whole units and its date.
    struct TZelle
    {
        int32_t Left, Top, Right, Bottom;
        double Date;
    };

    void Add(const TGPRectF &ZellRect, double Date);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // The cells in the order they were painted.
    const std::vector<TZelle> &Zellen() const { return FItems; }
    // The date of the first cell added that holds the point (left and top edges inside, right and
    // bottom outside), else 0.
    double FindZelle(TGPPointF MousePos) const;

private:
    std::vector<TZelle> FItems;
};

class TZellFuellung
{
public:
    TZellFuellung();
    // A set read whole from a stream; its fills are made from the stream rather than made first
    // and then replaced.
    explicit TZellFuellung(TReader &Reader);
    ~TZellFuellung();
    TZellFuellung(const TZellFuellung &) = delete;
    TZellFuellung &operator=(const TZellFuellung &) = delete;

    void Assign(const TZellFuellung &Source);
    // Exchanges every value with Other; readers take what they read this way.
    void Swap(TZellFuellung &Other);
    // The fill that applies: TagFeldFuellung (may be nullptr) for zfaWieTagesfeld. DayKind is an
    // ordinal of the day kinds (0 normal, 1 Saturday, 2 Sunday, 3 holiday); -1 takes the normal
    // day's fill.
    TFillInfo *FuellungFuer(TFillInfo *TagFeldFuellung, int DayKind = -1) const;
    void Fill(TMyGraphics *Graphics, const TGPRectF &Rect, TFillInfo *TagFeldFuellung) const;
    void Fill(TMyGraphics *Graphics,
              const TGPRectF &Rect,
              TFillInfo *TagFeldFuellung,
              int DayKind) const;
    void UpdateUsedResources();
    // Everything is read before any of it is taken.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TZellenFuellArt FuellArt = zfaWieTagesfeld;
    TFillInfo &Fuellung() const { return FFuellung[0]; }
    TFillInfo &FuellungNo() const { return FFuellung[1]; }
    TFillInfo &FuellungSa() const { return FFuellung[2]; }
    TFillInfo &FuellungSo() const { return FFuellung[3]; }
    TFillInfo &FuellungFe() const { return FFuellung[4]; }

private:
    // Held in place: a grid field carries a dozen such sets, and reading one builds another.
    mutable std::array<TFillInfo, 5> FFuellung;
};

class TTrennlinie
{
public:
    TTrennlinie() = default;
    virtual ~TTrennlinie() = default;
    TTrennlinie(const TTrennlinie &) = default;
    TTrennlinie &operator=(const TTrennlinie &) = default;

    void Assign(const TTrennlinie &Source) { *this = Source; }
    void
    DrawHorzTrennLinie(TMyGraphics *Graphics, TGPExtPen &Pen, float Y, float X2, float X1) const;
    void DrawHorzTrennLinie(
        TMyGraphics *Graphics, const class TLinienInfo &HGitter, float Y, float X2, float X1) const;
    void
    DrawVertTrennLinie(TMyGraphics *Graphics, TGPExtPen &Pen, float X, float Y2, float Y1) const;
    void DrawVertTrennLinie(
        TMyGraphics *Graphics, const class TLinienInfo &VGitter, float X, float Y2, float Y1) const;
    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;

private:
    void DrawTrennLinie(
        TMyGraphics *Graphics, TGPExtPen &Pen, float X1, float Y1, float X2, float Y2) const;
    void DrawTrennLinie(TMyGraphics *Graphics,
                        const class TLinienInfo &Gitter,
                        float X1,
                        float Y1,
                        float X2,
                        float Y2) const;

public:
    bool Anzeigen = true;
    bool VerwDicke = false;
    float Dicke = 6.0f;
    bool VerwFarbe = false;
    ARGB Farbe = 0xFF808080;
};

class TKopfZeile
{
public:
    explicit TKopfZeile(float Fest);
    virtual ~TKopfZeile() = default;
    void Assign(const TKopfZeile &Source);
    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;

    TKopfGroesse Groesse = kgGleich;
    float Relativ = 5.0f;
    float Fest;
    TTrennlinie Trennlinie;
    bool TLKurz = false;
    float AktSize = 0.0f;
};

class TKopfInfo : public TKopfZeile
{
public:
    explicit TKopfInfo(float Fest)
        : TKopfZeile(Fest)
    {
    }
    void Assign(const TKopfInfo &Source);
    void Fill(TMyGraphics *Graphics, const TGPRectF &Rect, TFillInfo *TagFeldFuellung) const;
    void UpdateUsedResources();
    // Layout version 12 and below: whole-number sizes, the separator's shown flag only.
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;

    bool Gitter = true;
    bool Fuellen = false;
    TZellFuellung Fuellung;
};

class TSpaZeiInfo : public TTrennlinie
{
public:
    explicit TSpaZeiInfo(float Fest);
    TSpaZeiInfo(const TSpaZeiInfo &) = delete;
    TSpaZeiInfo &operator=(const TSpaZeiInfo &) = delete;
    void Assign(const TSpaZeiInfo &Source);
    void Fill(TMyGraphics *Graphics, const TGPRectF &Rect, TFillInfo *TagFeldFuellung) const;
    void UpdateUsedResources();
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;

    bool FesteGroesse = true;
    float Fest;
    float Relativ = 5.0f;
    bool Gitter = true;
    bool Fuellen = false;
    TZellFuellung Fuellung;
    float AktGroesse = 0.0f;
};

class TZeilenInfo : public TSpaZeiInfo
{
public:
    using TSpaZeiInfo::TSpaZeiInfo;
    bool FesteHoehe() const { return FesteGroesse; }
    float AktHoehe() const { return AktGroesse; }
    void UpdateAktHoehe(bool Zeige, float Height);
    void UpdateAktHoehe(bool Zeige, int Zeilen, float ZeHoehe);
};

class TSpaltenInfo : public TSpaZeiInfo
{
public:
    using TSpaZeiInfo::TSpaZeiInfo;
    bool FesteBreite() const { return FesteGroesse; }
    float AktBreite() const { return AktGroesse; }
    void UpdateAktBreite(bool Zeige, float Width);
    void UpdateAktBreite(bool Zeige, int Spalten, float SpBreite);
};

class TLinienInfo
{
public:
    explicit TLinienInfo(bool Anzeigen)
        : Anzeigen(Anzeigen)
    {
    }
    TLinienInfo(const TLinienInfo &) = delete;
    TLinienInfo &operator=(const TLinienInfo &) = delete;
    void Assign(const TLinienInfo &Source);
    // Straight lines; the caller sets the pen.
    void DrawHorzLine(TMyGraphics *Graphics, TGPExtPen &Pen, float Y, float Xe, float Xs) const;
    void DrawVertLine(TMyGraphics *Graphics, TGPExtPen &Pen, float Ye, float Ys, float X) const;
    // The hand-drawn flag and line come with layout version 18.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool Anzeigen;
    float Dicke = 1.0f;
    ARGB Farbe = 0xFFC0C0C0;
    bool AlsHandLinie = false;
    THandLine HandLinie {10, 10.0f};
};

class TInfoTrenner
{
public:
    void Assign(const TInfoTrenner &Source) { *this = Source; }
    // The recurring appointments' separator stands before the single ones' in the stream.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    QString FeiertageTrenner = QStringLiteral("\n\r");
    QString SondertageTrenner = QStringLiteral("\n\r");
    QString FesttageTrenner = QStringLiteral("; ");
    QString ETermineTrenner = QStringLiteral("; ");
    QString WTermineTrenner = QStringLiteral("; ");
};

} // namespace opv

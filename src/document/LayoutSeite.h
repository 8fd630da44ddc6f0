#pragma once
// The pages of the calendar document: pages with layers and a snap grid, the calendar page with
// its two areas split by a share, and the pool that numbers all living pages.
#include "document/LayoutBasis.h"

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TFuehrungslinien;
class TGitter;
class TLayers;
class TPreview;

class TLayoutSeite : public TLayoutBasisSeite
{
public:
    TLayoutSeite(TPreview *Preview,
                 const QString &Name,
                 int32_t Index,
                 TLayoutBlatt *Blatt,
                 TLayoutBasis *Layout);
    ~TLayoutSeite() override;

    int32_t AnzLayer() const override;
    std::unique_ptr<TLayoutBasisSeite> Clone() const override;
    void DelFelder() override;
    void EmptyLayer() override;
    void MoveFelderTo(TLayer *Layer) override;
    void ReadLayer(TReader &Reader) override;
    void WriteLayer(TWriter &Writer) const override;
    virtual bool GitterSichtbar() const { return true; }
    void Clear();
    // The page's record: grid and guide lines (file version 28 on), then the base page values.
    // A record that cannot be read whole leaves the page as it was.
    virtual void _Read(TReader &Reader);
    virtual void _Write(TWriter &Writer) const;

    TPreview *Preview() const { return FPreview; }
    TLayers *Layers() const { return FLayers.get(); }
    TGitter *Gitter() const { return FGitter.get(); }
    TFuehrungslinien *FLinien() const { return FFLinien.get(); }

protected:
    // Reads the whole record of this page kind; the routine returned takes it over.
    virtual std::function<void()> ReadStaged(TReader &Reader);
    // The clone's form: page values only, no layers, grid or identifier.
    TLayoutSeite(TLayoutBasis *Layout, const QString &Name, int32_t Index, TLayoutBlatt *Blatt);
    // The grid's visibility comes from the most derived page, so it is made after construction.
    void CreateGitter();

    TPreview *FPreview = nullptr;
    std::unique_ptr<TLayers> FLayers;
    std::unique_ptr<TGitter> FGitter;
    std::unique_ptr<TFuehrungslinien> FFLinien;
    bool FRegistered = false;
};

// What a calendar page asks its document about the split of its areas.
class TSeitenAufteilung
{
public:
    virtual ~TSeitenAufteilung() = default;
    // Book calendars split left and right, all others top and bottom.
    virtual bool BuchKalender() const = 0;
    virtual float ProzHoehe1() const = 0;
};

// An area of a calendar page, with the second icon that book calendars show.
class TKalenderBereich : public TLayoutBereich
{
public:
    TKalenderBereich(TBereichTyp Typ,
                     const QString &Name,
                     const QString &IconNameBuch,
                     const QString &IconName,
                     int32_t ImageIdx,
                     TLayoutBasisSeite *Seite,
                     const TSeitenAufteilung *Aufteilung);
    QIcon GetDlgIcon() const override;
    int32_t GetImageIdx() const override;

private:
    const TSeitenAufteilung *FAufteilung;
    QString FDlgIconNameB;
    int32_t FImageIdxB;
};

class TKalenderSeite : public TLayoutSeite
{
public:
    TKalenderSeite(const TSeitenAufteilung *Dokument,
                   TLayoutBasis *Layout,
                   TPreview *Preview,
                   const QString &Name,
                   int32_t ImageIdx2,
                   int32_t ImageIdx1,
                   int32_t Index,
                   TLayoutBlatt *Blatt);
    ~TKalenderSeite() override;

    bool GitterSichtbar() const override { return false; }
    void Assign(const TLayoutBasisSeite &Source) override;
    void _Write(TWriter &Writer) const override;

    bool ProzSeite() const { return FProzSeite; }
    void SetProzSeite(bool Value);
    float ProzHoehe1() const { return FProzHoehe1; }
    // A share outside 0 to 1 is taken as its nearest end.
    void SetProzHoehe1(float Value);
    float AktProzHoehe1() const;
    TLayoutBereich *Bereich1() const { return GetBereiche(0); }
    TLayoutBereich *Bereich2() const { return GetBereiche(1); }
    void UpdateBereichGroessen();
    // The margin marks of area 1, and of area 2 while it has a share of the page.
    void PaintMarkierungen(TMyGraphics *Graphics) const;
    void OffsetAllRects(float DY, float DX);
    void RestoreAllRects() { OffsetAllRects(0, 0); }

protected:
    std::function<void()> ReadStaged(TReader &Reader) override;

private:
    const TSeitenAufteilung *FDokument;
    bool FProzSeite = false;
    float FProzHoehe1 = 1;
};

// All living pages with layers, numbered so that undo entries find them again.
class TSeitenPool
{
public:
    void AddSeite(TLayoutSeite *Seite);
    void DelSeite(TLayoutSeite *Seite);
    TLayoutSeite *FindSeite(int32_t ID) const;
    int32_t Count() const { return int32_t(FSeiten.size()); }
    TLayoutSeite *GetSeite(int32_t Index) const { return FSeiten[size_t(Index)]; }

private:
    std::vector<TLayoutSeite *> FSeiten; // sorted by identifier
};
TSeitenPool &SeitenPool();

} // namespace opv

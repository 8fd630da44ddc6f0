#pragma once
// The per-day holiday lookup of one year: which public holidays and special days fall on a day
// under the open layout's holiday selection, their texts, fills, abbreviations, legend and
// whether the day is a working day.
#include "base/DateTime.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_KalenderStuff.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TFeiertagInfo;
class TFillInfo;
class TLHFeiertagInfo;
class TLayoutFeiertage;
class TMyGraphics;
class TStrings;
struct TGPRectF;

// One display entry of a day entry: the text, country and fill one selection shows.
class TNatFeiertag
{
public:
    // A general special day that belongs to no country.
    explicit TNatFeiertag(const TFeiertagInfo &feiertagInfo);
    TNatFeiertag(const TLHFeiertagInfo &lhFeiertag, const TFeiertagInfo &feiertagInfo);

    void FillCell(TMyGraphics *graphics, const TGPRectF &outRect) const;
    bool IstRegional() const { return !FOrgEinh.IsEmpty(); }

    QString FNatName;
    TStaat FStaat = st_XY;
    TOrgEinheit FOEFeier = OE_XY; // the selection's unit when the holiday applies there
    TOrgEinheiten FOrgEinh; // the holiday's own units when it is regional
    TFillInfo *FFuellung = nullptr; // borrowed from the selection
    bool FNurOrgEinh = false;
    bool FAndereOE = false;
};

class TNatOEFeiertage;

// One day entry: holidays of one date, kind and built-in day, with a display entry per
// selection that shows them.
class TFTHFeiertag
{
public:
    TFTHFeiertag() = default;
    explicit TFTHFeiertag(const TFeiertagInfo &feiertagInfo);
    ~TFTHFeiertag();

    void AddNatFeiertag(const TFeiertagInfo &feiertagInfo);
    void AddNatFeiertag(const TLHFeiertagInfo &lhFeiertag, const TFeiertagInfo &feiertagInfo);
    int32_t Count() const { return int32_t(FInfos.size()); }
    const TNatFeiertag *Info(int32_t index) const { return FInfos[size_t(index)].get(); }
    void GetFillInfos(std::vector<const TNatFeiertag *> &fillInfos) const;

    QString GetText(bool multiNat, bool multiOE, bool zeigeOrgEinh) const;
    void GetKuerzel(QList<int32_t> &kuerzel, bool multiNat, bool multiOE) const;
    void GetSonstige(TNatOEFeiertage &natOE) const;

    uint16_t FTag = 0;
    uint16_t FMonat = 0;
    bool FSondertag = false;
    TFeiertag FFeiertag = ftAnwender;
    QString FName; // without marks
    bool FIstFrei = false;
    const TFeiertagInfo *FFTInfo = nullptr; // the first holiday that made the entry

private:
    // The units A and B of the first display entry's country over all display entries.
    void EinheitenAB(TOrgEinheiten &a, TOrgEinheiten &b) const;
    // The units of every display entry, gathered per country.
    void EinheitenJeStaat(TNatOEFeiertage &natOE) const;

    std::vector<std::unique_ptr<TNatFeiertag>> FInfos;
};

// Per country: the units of shown selections where the day is a holiday (A) and the units
// where it applies that no shown selection covers (B).
class TNatOEFeiertage
{
public:
    void AddNew(TStaat staat, TOrgEinheit oeFeier, TOrgEinheiten orgEinh);
    void Add(TStaat staat, TOrgEinheit oeFeier, TOrgEinheiten orgEinh);
    void AddSonstige(TStaat staat, TOrgEinheit oeFeier, TOrgEinheiten orgEinh);
    void GetKuerzel(QList<int32_t> &kuerzel) const;
    // The legend of the units of B that are not in A; uses up the country's record.
    QString GetOEText(TStaat staat);
    // The abbreviations that a day entry's text shows; uses up the country's record.
    QString GetOEText(TStaat staat, bool istFrei);
    void GetSonstige(TStrings &sonstige, const TLayoutFeiertage &layoutFeiertage);

    struct TEintrag
    {
        TStaat Staat;
        TOrgEinheiten A;
        TOrgEinheiten B;
    };
    const std::vector<TEintrag> &Items() const { return FItems; }

private:
    TEintrag *Finde(TStaat staat);
    bool Entferne(TStaat staat, TEintrag &eintrag);

    std::vector<TEintrag> FItems; // by country
};

// The lookup of one year.
class TFTHFeiertage
{
public:
    TFTHFeiertage();
    ~TFTHFeiertage();
    TFTHFeiertage(const TFTHFeiertage &) = delete;
    TFTHFeiertage &operator=(const TFTHFeiertage &) = delete;

    void Update(const TLayoutFeiertage &layoutFeiertage, uint16_t jahr, bool immer);
    void Clear();
    uint16_t AktJahr() const { return FJahr; }
    bool MultiNat() const { return FMultiNat; }
    bool MultiOE() const { return FMultiOE; }
    int32_t Count() const { return int32_t(FFeiertage.size()); }
    const TFTHFeiertag *Eintrag(int32_t index) const { return FFeiertage[size_t(index)].get(); }

    const TFeiertagInfo *GetFeiertagInfo(uint16_t tag, uint16_t monat) const;
    const TFeiertagInfo *GetSondertagInfo(uint16_t tag, uint16_t monat) const;
    const TFeiertagInfo *
    GetFeiertagInfo(TStaat staat, TOrgEinheit orgEinheit, uint16_t tag, uint16_t monat) const;
    const TFeiertagInfo *
    GetSondertagInfo(TStaat staat, TOrgEinheit orgEinheit, uint16_t tag, uint16_t monat) const;
    QString GetFeiertagText(uint16_t tag, uint16_t monat, const QString &trenner) const;
    QString GetSondertagText(uint16_t tag, uint16_t monat, const QString &trenner) const;
    bool IstArbeitstag(uint16_t tag, uint16_t monat) const;
    int
    IstFeierOderSondertag(TStaat staat, TOrgEinheit orgEinheit, uint16_t tag, uint16_t monat) const;
    void FillFeiertag(TMyGraphics *graphics,
                      const TGPRectF &inhRect,
                      uint16_t tag,
                      uint16_t monat) const;
    void FillSondertag(TMyGraphics *graphics,
                       const TGPRectF &inhRect,
                       uint16_t tag,
                       uint16_t monat) const;
    void FuelleListe(TStrings &strings,
                     TDateTime vonDatum,
                     TDateTime bisDatum,
                     bool zeigeOrgEinh,
                     bool auchMonat,
                     bool feiertage,
                     bool sondertage,
                     bool vornullen,
                     bool zusammen) const;
    void FuelleKuerzel(QList<int32_t> &kuerzel,
                       TDateTime vonDatum,
                       TDateTime bisDatum,
                       bool feiertage,
                       bool sondertage) const;
    void GetSonstige(TStrings &sonstige,
                     const TLayoutFeiertage &layoutFeiertage,
                     TDateTime vonDatum,
                     TDateTime bisDatum,
                     bool feiertage,
                     bool sondertage) const;

    // Splits the rectangle into equal strips, one per display entry, stacked from the top when
    // it is higher than wide, else side by side, and fills each with its entry's fill.
    static void FillZelle(TMyGraphics *graphics,
                          const TGPRectF &rect,
                          const std::vector<const TNatFeiertag *> &fillInfos);
    TFTHFeiertag *GetEintrag(const TFeiertagInfo &feiertagInfo);
    // Where the entries of the day begin.
    int32_t FindeTag(uint16_t tag, uint16_t monat) const;

private:
    template<class Fn> void FuerTag(uint16_t tag, uint16_t monat, Fn fn) const;
    const TFeiertagInfo *TagInfo(uint16_t tag, uint16_t monat, bool sondertag) const;
    const TFeiertagInfo *TagInfo(
        TStaat staat, TOrgEinheit orgEinheit, uint16_t tag, uint16_t monat, bool sondertag) const;
    QString TagText(uint16_t tag, uint16_t monat, const QString &trenner, bool sondertag) const;
    void FillTag(TMyGraphics *graphics,
                 const TGPRectF &inhRect,
                 uint16_t tag,
                 uint16_t monat,
                 bool sondertag) const;

    std::vector<std::unique_ptr<TFTHFeiertag>> FFeiertage; // by month, day, kind, built-in day
    uint16_t FJahr = 0;
    bool FMultiNat = false;
    bool FMultiOE = false;
};

// The program-wide lookup.
TFTHFeiertage &FTHFeiertage();

void AktualisiereFeiertage(uint16_t jahr, bool immer);
void FuelleFeiertagListe(bool mitFeiertagen,
                         bool mitSondertagen,
                         bool mitFesttagen,
                         TStrings &strings,
                         bool zusammen,
                         bool vornullen,
                         bool auchMonat,
                         bool zeigeOrgEinh,
                         TDateTime bisDatum,
                         TDateTime vonDatum);
int ArbeitstageImMonat(uint16_t monat, uint16_t jahr, bool samstage);
const TFeiertagInfo *FeiertagAm(uint16_t tag, uint16_t monat);
const TFeiertagInfo *SondertagAm(uint16_t tag, uint16_t monat);
const TFeiertagInfo *FeiertagAmDatum(TDateTime datum);
QString FeiertagText(uint16_t tag, uint16_t monat, const QString &trenner);
QString SondertagText(uint16_t tag, uint16_t monat, const QString &trenner);
QString FeiertagTextDatum(const QString &trenner, TDateTime datum);
QString SondertagTextDatum(const QString &trenner, TDateTime datum);
bool IstHervorgehoben(uint16_t tag, uint16_t monat, uint16_t jahr);
bool IstFeiertagInGebiet(TStaat staat, TOrgEinheit orgEinheit, TDateTime datum);
int IstHervorgehobenInGebiet(TStaat staat, TOrgEinheit orgEinheit, TDateTime datum);
// Whether the ISO week of the date has such a holiday; tage = date minus the holiday's day.
bool FeiertagInWoche(TStaat staat,
                     TOrgEinheit orgEinheit,
                     bool auchWerktage,
                     bool mitSamstag,
                     bool mitSonntag,
                     TDateTime datum,
                     int &tage);

} // namespace opv

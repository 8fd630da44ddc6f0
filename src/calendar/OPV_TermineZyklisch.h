#pragma once
#include "base/DateTime.h"
#include "base/ObjPool.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_TermineBerechnet.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace opv {

class TGPGraphics;
class TStrings;
class TTerminGruppe;

enum TZTerminArt {
    ztaJedenWoTag,
    ztaAlleXTage,
    ztaAlleXWochen,
    ztaAlleXMonate,
    ztaJedenXTag,
    ztaJedenXWoTag,
    ztaDerXWoTag
};

// A computed day moved to another day by the user.
class TAusgZTTag
{
public:
    TAusgZTTag() = default;
    explicit TAusgZTTag(TDateTime date);
    explicit TAusgZTTag(TReader &reader);

    void Assign(const TAusgZTTag &source) { *this = source; }
    QString GetListBoxText() const;
    void Read(TReader &reader);
    void Write(TWriter &writer) const;
    TDateTime AltTag() const { return FAltTag; }
    void SetAltTag(TDateTime value);

    TDateTime FDate = 0;
    uint16_t FWoTag = 0; // 0 = Monday
    TDateTime FAltTag = 0;
    uint16_t FAltWoTag = 0;
};

class TAusgZTTage
{
public:
    TAusgZTTage();
    void Add(TAusgZTTag *tag);
    void Assign(const TAusgZTTage &source);
    void Clear() { FTage.Clear(); }
    int32_t Count() const { return FTage.Count(); }
    TAusgZTTag *GetAusnahme(TDateTime date) const;
    TDateTime GetTermin(TDateTime date) const;
    void Read(TReader &reader);
    void Write(TWriter &writer) const;

private:
    TObjPool<TAusgZTTag> FTage; // owns the days
};

// A line of the moved-days editor: the day's text, the day (owned by the line, a copy of the
// stored moved day when there is one) and whether it is moved.
struct TAusgZTZeile
{
    QString text;
    std::unique_ptr<TAusgZTTag> tag;
    bool verschoben = false;
};

class TZTerminInfo;

// A day with the cyclic appointments falling on it, in the order they were added.
class TZTBerechTag
{
public:
    TZTBerechTag(TDateTime datum, TZTerminInfo *termin);
    // One appointment takes the whole rectangle; several share it side by side when it is at
    // least as wide as high, else stacked.
    void FillCellPart(TGPGraphics &graphics, const TGPRectF &inhRect) const;

    TDateTime FDatum = 0;
    std::vector<TZTerminInfo *> FTermine; // not owned
};

class TZTBerechTermine
{
public:
    TZTBerechTermine();
    TZTBerechTag *AddTermin(TDateTime datum, TZTerminInfo *termin);
    void Clear() { FTermine.Clear(); }
    int32_t Count() const { return FTermine.Count(); }
    TZTBerechTag *FindeTermin(TDateTime datum) const;
    TZTBerechTag *GetItem(int32_t index) const { return FTermine.GetItems(index); }

private:
    TObjPool<TZTBerechTag> FTermine; // owns the days, by day
    std::unique_ptr<TZTBerechTag> FKey;
};

// A cyclic appointment: whole-day markers that move around holidays like a refuse collection.
class TZTerminInfo
{
public:
    TZTerminInfo();
    explicit TZTerminInfo(TTerminGruppe *gruppe);
    TZTerminInfo(TTerminGruppe *gruppe, const TZTerminInfo &source);
    explicit TZTerminInfo(TReader &reader);

    void Assign(const TZTerminInfo &source);
    void Write(TWriter &writer) const;
    void BerechneTermine(TStaat staat,
                         TOrgEinheit orgEinh,
                         const TTerminGruppe *gruppe,
                         uint16_t vonJahr,
                         uint16_t bisJahr,
                         bool alleAusnahmen,
                         bool immer,
                         TZTBerechTermine &termine);
    void FillCellPart(TGPGraphics &graphics, const TGPRectF &outRect) const;
    // The computed days of this appointment alone in the present year and the two following,
    // in day order, with the stored moved days ticked.
    void FuelleAusgTermine(TStaat staat, TOrgEinheit orgEinh, std::vector<TAusgZTZeile> &zeilen);
    // The moved days become copies of the ticked lines' days.
    void SetzteAusgTermine(const std::vector<TAusgZTZeile> &zeilen);
    QString GetTerminText() const { return FText; }
    QString TerminArtText() const;
    QString ZeitraumText() const;

    bool GetAusgWoTag(int index) const { return FAusgWoTag[size_t(index)]; }
    void SetAusgWoTag(int index, bool value) { FAusgWoTag[size_t(index)] = value; }
    int32_t GetAusgWoTage(int index) const { return FAusgWoTage[size_t(index)]; }
    void SetAusgWoTage(int index, int32_t value) { FAusgWoTage[size_t(index)] = value; }

    TTerminGruppe *FGruppe = nullptr;
    QString FText;
    bool FAnzeigen = true;
    bool FMarkieren = true;
    ARGB FFarbe = 0;
    int32_t FMuster = 53;
    bool FZeitraum = false;
    TDateTime FAbDatum = 0;
    TDateTime FBisDatum = 0;
    TZTerminArt FArt = ztaAlleXWochen;
    int32_t FXValue = 1;
    uint16_t FWTag = 1;
    uint16_t FTag = 1;
    uint16_t FMonat = 1;
    TDateTime FStartDatum = 0;
    bool FAltZeitraum = false;
    TDateTime FAltAbDatum = 0;
    TDateTime FAltBisDatum = 0;
    int32_t FAltIntervall = 2;
    std::array<bool, 7> FAusgWoTag {};
    std::array<int32_t, 7> FAusgWoTage {};
    bool FAusgFT = true;
    int32_t FAusgVorFT = -1;
    int32_t FAusgAnFT = 1;
    int32_t FAusgNachFT = 1;
    bool FAusgFTSa = false;
    bool FAusgFTSo = false;
    bool FAusgFTArbFrei = true;
    TAusgZTTage FAusgTage;

private:
    void Kandidaten(uint16_t vonJahr, uint16_t bisJahr, std::vector<TDateTime> &tage) const;
};

// The cyclic appointments of every group, file "ZTermine.pvd3".
class TZTermine : public TBerechneterBestand<TZTerminInfo>
{
public:
    TZTermine();
    ~TZTermine() override;

    void FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const;
    // Cached under group, years, country and unit.
    void BerechneTermine(TStaat staat,
                         TOrgEinheit orgEinh,
                         const TTerminGruppe *gruppe,
                         uint16_t vonJahr,
                         uint16_t bisJahr);
    const TZTBerechTermine &BerechTermine() const { return FBerechTermine; }
    void FillCellPart(TGPGraphics &graphics, const TGPRectF &inhRect, TDateTime datum) const;
    // Every day's entry (einzeln) or every appointment once, from vDatum to bDatum.
    bool GetAlleTermine(TDateTime vDatum,
                        TDateTime bDatum,
                        bool einzeln,
                        std::vector<void *> &termine) const;

protected:
    void LeereBerechnung() override { FBerechTermine.Clear(); }

private:
    TZTBerechTermine FBerechTermine;
};

TZTermine &ZTermine();

} // namespace opv

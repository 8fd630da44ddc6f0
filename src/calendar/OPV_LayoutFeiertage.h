#pragma once
// The holiday display settings of a calendar layout: up to four selections of a country, each
// with its fills and an optional regional unit. The calendar document keeps one; the per-day
// holiday lookup reads the open layout's.
#include "calendar/OPV_Bundeslaender.h"

#include <array>
#include <cstdint>
#include <memory>

namespace opv {

class TFillInfo;
class TReader;
class TTerminGruppe;
class TWriter;

// One holiday selection of a layout.
class TLHFeiertagInfo
{
public:
    TLHFeiertagInfo();
    ~TLHFeiertagInfo();
    TLHFeiertagInfo(const TLHFeiertagInfo &) = delete;
    TLHFeiertagInfo &operator=(const TLHFeiertagInfo &) = delete;

    void Read(TReader &reader);
    void Write(TWriter &writer) const;
    void Assign(const TLHFeiertagInfo &source);
    // In use: a country is shown.
    bool InVerwendung() const { return FAnzStaat != st_XY; }
    // The regional unit whose holidays appointments skip: the selection's when it is limited to
    // one, else none (the whole country's).
    TOrgEinheit TerminOrgEinh() const { return FNurOrgEinh ? FAnzOrgEinh : OE_XY; }

    TStaat FAnzStaat = st_XY; // st_XY: the selection is not in use
    bool FNatName = false;
    std::unique_ptr<TFillInfo> FFuelStaat;
    bool FNurOrgEinh = false;
    bool FAndereOE = false;
    TOrgEinheit FAnzOrgEinh = OE_XY;
    bool FAnzAndere = false;
    std::unique_ptr<TFillInfo> FFuelAndere;
};

// The four holiday selections of a layout.
class TLayoutFeiertage
{
public:
    TLayoutFeiertage();
    ~TLayoutFeiertage();
    TLayoutFeiertage(const TLayoutFeiertage &) = delete;
    TLayoutFeiertage &operator=(const TLayoutFeiertage &) = delete;

    static constexpr int32_t Count() { return 4; }
    TLHFeiertagInfo &GetInfo(int32_t index) { return *FInfos.at(size_t(index)); }
    const TLHFeiertagInfo &GetInfo(int32_t index) const { return *FInfos.at(size_t(index)); }

    // Reading leaves the selections as they were when the record is incomplete.
    void Read(TReader &reader);
    void Write(TWriter &writer) const;
    // Copies the values into the selections this object keeps, so borrowers stay valid.
    void Assign(const TLayoutFeiertage &source);

    // A selection other than the first shows another country than the first.
    bool MultiNat() const;
    // More than one selection of Germany, Austria or Switzerland is limited to a unit.
    bool MultiOE() const;
    bool AndereOE() const;
    bool SonstigeOE() const { return MultiOE() || AndereOE(); }
    // The first selection from the options' holiday country and unit, the fills' colours.
    void SetDefault();

private:
    std::array<std::unique_ptr<TLHFeiertagInfo>, 4> FInfos;
};

// What the calendar rules need of the open calendar document, kept program-wide until the
// document model takes them over: the country of the open layout's first holiday selection,
// the open layout's holiday selection and its appointment group.
TStaat DokumentStaat();
void SetDokumentStaat(TStaat staat);
// The open layout's selection; a program-wide default selection when no layout is open.
TLayoutFeiertage &AktLayoutFeiertage();
// Borrowed; nullptr goes back to the default selection.
void SetAktLayoutFeiertage(TLayoutFeiertage *feiertage);
TTerminGruppe *AktTerminGruppe();
void SetAktTerminGruppe(TTerminGruppe *gruppe);

} // namespace opv

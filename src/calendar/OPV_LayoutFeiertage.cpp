/*
 * Loads, saves, copies and queries the four holiday selections of a layout, and keeps the
 * program-wide pointers to the open layout's selections and appointment group. A read builds new
 * values first and swaps them in at the end, whereas Assign keeps the selection objects and
 * overwrites what is in them. Country and unit numbers outside their range fall back to st_XY and
 * OE_XY, which stand for none. Changing the open layout also changes the document country and
 * empties the holiday lookup.
 */
#include "calendar/OPV_LayoutFeiertage.h"

#include "calendar/OPV_FeiertageHelper.h"

#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "calendar/OPV_TerminGruppen.h"
#include "shapes/Fuellungen.h"

namespace opv {

namespace {

// The do-fill flag of the selections' fills goes in front of the fill's values.
constexpr TFillReadType LayoutFuellLesen = frtReadFirst;

std::unique_ptr<TFillInfo> LeereFuellung()
{
    return std::make_unique<TFillInfo>(false, LayoutFuellLesen);
}

// A number that is no country, such as -1, turns the selection off instead of being cast to an
// undefined enumerator.
TStaat LayoutStaatAus(int32_t wert)
{
    return wert >= 0 && wert < int32_t(st_ZZ) ? TStaat(wert) : st_XY;
}

TOrgEinheit LayoutEinheitAus(int32_t wert)
{
    return wert >= 0 && wert < OrgEinheitAnzahl ? TOrgEinheit(wert) : OE_XY;
}

// Only the yes or no of the range lookup matters here; the bounds it fills in are dropped.
bool HatOrgEinheiten(TStaat staat)
{
    int first, last;
    return OrgEinheitenBereich(staat, first, last);
}

} // namespace

TLHFeiertagInfo::TLHFeiertagInfo()
    : FFuelStaat(LeereFuellung())
    , FFuelAndere(LeereFuellung())
{
}

TLHFeiertagInfo::~TLHFeiertagInfo() = default;

void TLHFeiertagInfo::Read(TReader &reader)
{
    // The order of the reads is the record format and must match Write.
    const TStaat staat = LayoutStaatAus(reader.ReadInteger());
    const bool natName = reader.ReadBoolean();
    auto fuelStaat = LeereFuellung();
    fuelStaat->Read(reader);
    const bool nurOrgEinh = reader.ReadBoolean();
    const bool andereOE = reader.ReadBoolean();
    const TOrgEinheit einheit = LayoutEinheitAus(reader.ReadInteger());
    const bool anzAndere = reader.ReadBoolean();
    auto fuelAndere = LeereFuellung();
    fuelAndere->Read(reader);
    // Nothing is read from here on, so an exception from the reader above leaves the old values
    // untouched.
    FAnzStaat = staat;
    FNatName = natName;
    FFuelStaat = std::move(fuelStaat);
    FNurOrgEinh = nurOrgEinh;
    FAndereOE = andereOE;
    FAnzOrgEinh = einheit;
    FAnzAndere = anzAndere;
    FFuelAndere = std::move(fuelAndere);
}

void TLHFeiertagInfo::Write(TWriter &writer) const
{
    writer.WriteInteger(int32_t(FAnzStaat));
    writer.WriteBoolean(FNatName);
    FFuelStaat->Write(writer);
    writer.WriteBoolean(FNurOrgEinh);
    writer.WriteBoolean(FAndereOE);
    writer.WriteInteger(int32_t(FAnzOrgEinh));
    writer.WriteBoolean(FAnzAndere);
    FFuelAndere->Write(writer);
}

void TLHFeiertagInfo::Assign(const TLHFeiertagInfo &source)
{
    if (&source == this)
        return;
    FAnzStaat = source.FAnzStaat;
    FNatName = source.FNatName;
    // Each selection owns its fills, so the copy gets its own. The previous fill object is freed
    // here, and anything that was built from it has to be rebuilt.
    FFuelStaat = std::make_unique<TFillInfo>(*source.FFuelStaat);
    FNurOrgEinh = source.FNurOrgEinh;
    FAndereOE = source.FAndereOE;
    FAnzOrgEinh = source.FAnzOrgEinh;
    FAnzAndere = source.FAnzAndere;
    FFuelAndere = std::make_unique<TFillInfo>(*source.FFuelAndere);
}

// All four selections exist from the start, so the other methods dereference them without a null
// test.
TLayoutFeiertage::TLayoutFeiertage()
{
    for (auto &info : FInfos)
        info = std::make_unique<TLHFeiertagInfo>();
}

TLayoutFeiertage::~TLayoutFeiertage() = default;

void TLayoutFeiertage::Read(TReader &reader)
{
    std::array<std::unique_ptr<TLHFeiertagInfo>, 4> gelesen;
    for (auto &info : gelesen) {
        info = std::make_unique<TLHFeiertagInfo>();
        info->Read(reader);
    }
    // Replaces the selection objects themselves: references taken earlier through GetInfo end
    // here, unlike after Assign.
    FInfos = std::move(gelesen);
}

void TLayoutFeiertage::Write(TWriter &writer) const
{
    for (const auto &info : FInfos)
        info->Write(writer);
}

void TLayoutFeiertage::Assign(const TLayoutFeiertage &source)
{
    for (size_t i = 0; i < FInfos.size(); ++i)
        FInfos[i]->Assign(*source.FInfos[i]);
}

// Unused selections do not count. Germany first and Austria second gives true, and so does an
// unused first selection followed by a used one.
bool TLayoutFeiertage::MultiNat() const
{
    for (size_t i = 1; i < FInfos.size(); ++i)
        if (FInfos[i]->InVerwendung() && FInfos[i]->FAnzStaat != FInfos[0]->FAnzStaat)
            return true;
    return false;
}

bool TLayoutFeiertage::MultiOE() const
{
    // Two selections limited to the same unit count as two.
    int anzahl = 0;
    for (const auto &info : FInfos)
        if (HatOrgEinheiten(info->FAnzStaat) && info->FNurOrgEinh && info->FAnzOrgEinh != OE_XY)
            ++anzahl;
    return anzahl > 1;
}

bool TLayoutFeiertage::AndereOE() const
{
    for (const auto &info : FInfos)
        if (info->InVerwendung() && !info->FNurOrgEinh && info->FAndereOE)
            return true;
    return false;
}

void TLayoutFeiertage::SetDefault()
{
    static constexpr ARGB farben[4] = {0xFFFA8072, 0xFFFFA500, 0xFFDAA520, 0xFFDB7093};
    for (size_t i = 0; i < FInfos.size(); ++i) {
        TLHFeiertagInfo &info = *FInfos[i];
        // Only the first selection follows the options; the other three are switched off but still
        // get their colours.
        if (i == 0) {
            info.FAnzStaat = LayoutStaatAus(Optionen().FeierStaat);
            // A unit of another country than the chosen one would limit the selection to
            // nothing.
            const TOrgEinheit einheit = LayoutEinheitAus(Optionen().FeierOEinh);
            info.FAnzOrgEinh = OrgEinheitenVon(info.FAnzStaat).Contains(einheit) ? einheit : OE_XY;
            info.FNurOrgEinh = info.FAnzOrgEinh != OE_XY;
        } else {
            info.FAnzStaat = st_XY;
            info.FNurOrgEinh = false;
            info.FAnzOrgEinh = OE_XY;
        }
        info.FFuelStaat = std::make_unique<TFillInfo>(farben[i], false, LayoutFuellLesen);
        info.FFuelAndere = std::make_unique<TFillInfo>(int32_t(HatchStyleWideUpwardDiagonal),
                                                       farben[i], ARGB(0), false, LayoutFuellLesen);
    }
}

namespace {
TStaat GDokumentStaat = st_DE;
TLayoutFeiertage *GAktLayoutFeiertage = nullptr;
TTerminGruppe *GAktTerminGruppe = nullptr;

TLayoutFeiertage &StandardLayoutFeiertage()
{
    // Made on first use with all selections unused, as SetDefault is not called for it.
    static TLayoutFeiertage feiertage;
    return feiertage;
}
} // namespace

TStaat DokumentStaat()
{
    return GDokumentStaat;
}

void SetDokumentStaat(TStaat staat)
{
    GDokumentStaat = staat;
}

TLayoutFeiertage &AktLayoutFeiertage()
{
    return GAktLayoutFeiertage ? *GAktLayoutFeiertage : StandardLayoutFeiertage();
}

void SetAktLayoutFeiertage(TLayoutFeiertage *feiertage)
{
    // The pointer is set first, because the next line already goes through AktLayoutFeiertage,
    // which with nullptr yields the default selection. The country is copied, so a later change to
    // the first selection needs another call.
    GAktLayoutFeiertage = feiertage;
    SetDokumentStaat(AktLayoutFeiertage().GetInfo(0).FAnzStaat);
    // The lookup holds the fills of the selection it was built from, which may be gone now.
    FTHFeiertage().Clear();
}

TTerminGruppe *AktTerminGruppe()
{
    // Callers get the standard group when none is set.
    return GAktTerminGruppe ? GAktTerminGruppe : StandardGruppe();
}

void SetAktTerminGruppe(TTerminGruppe *gruppe)
{
    GAktTerminGruppe = gruppe;
}

} // namespace opv

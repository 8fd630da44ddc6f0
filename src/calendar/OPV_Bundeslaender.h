#pragma once
#include "base/Sets.h"

#include <QList>
#include <QString>

#include <cstdint>

class QListWidget;

namespace opv {

class TStrings;

// The countries of the holiday rules; ordinals are stored in files.
enum TStaat : uint8_t {
    st_XY,
    st_BE,
    st_BG,
    st_DK,
    st_DE,
    st_EE,
    st_FI,
    st_FR,
    st_GR,
    st_IE,
    st_IT,
    st_LV,
    st_LT,
    st_LU,
    st_MT,
    st_NL,
    st_AT,
    st_PL,
    st_PT,
    st_RO,
    st_SE,
    st_SK,
    st_SI,
    st_ES,
    st_CZ,
    st_HU,
    st_GB,
    st_CY,
    st_CH,
    st_LI,
    st_NO,
    st_HR,
    st_IS,
    st_ME,
    st_MK,
    st_RS,
    st_TR,
    st_ZZ
};
using TStaaten = TSet<TStaat>;

// German states, Austrian states and Swiss cantons; ordinals are stored in files.
enum TOrgEinheit : uint8_t {
    DE_BW,
    DE_BY,
    DE_BE,
    DE_BB,
    DE_HB,
    DE_HH,
    DE_HE,
    DE_MV,
    DE_NI,
    DE_NW,
    DE_RP,
    DE_SL,
    DE_SN,
    DE_ST,
    DE_SH,
    DE_TH,
    OE_XY,
    AT_BL,
    AT_KN,
    AT_NI,
    AT_OB,
    AT_SB,
    AT_SM,
    AT_TI,
    AT_VA,
    AT_WI,
    CH_AG,
    CH_AI,
    CH_AR,
    CH_BE,
    CH_BL,
    CH_BS,
    CH_FR,
    CH_GE,
    CH_GL,
    CH_GR,
    CH_JU,
    CH_LU,
    CH_NE,
    CH_NW,
    CH_OW,
    CH_SG,
    CH_SH,
    CH_SO,
    CH_SZ,
    CH_TG,
    CH_TI,
    CH_UR,
    CH_VD,
    CH_VS,
    CH_ZG,
    CH_ZH
};
inline constexpr int OrgEinheitAnzahl = CH_ZH + 1;
// A set holds up to 56 members, of which 52 are used.
inline constexpr int OrgEinheitSetGroesse = 56;
using TOrgEinheiten = TSet<TOrgEinheit>;

QString StaatCode(TStaat staat);
QString StaatName(TStaat staat);
QString OrgEinheitKuerzel(TOrgEinheit einheit);
QString OrgEinheitName(TOrgEinheit einheit);

// The countries with holiday data, in ordinal order.
TStaaten StaatenMitFeiertagen();
// The first and last unit of a country; false for countries without units.
bool OrgEinheitenBereich(TStaat staat, int &first, int &last);
// The units of a country, empty for countries without units.
TOrgEinheiten OrgEinheitenVon(TStaat staat);

int32_t StaatOEKey(TStaat staat, TOrgEinheit einheit);

void FuelleBundeslaender(TStrings &strings);
void FuelleOrgEinheiten(TStaat staat, TStrings &strings, const QString &leadingText = QString());
// The same into a list's items (text and the unit ordinal under Qt::UserRole), checkable, without
// a leading entry.
void FuelleOrgEinheitenLV(TStaat staat, QListWidget &items);
void FuelleStaaten(TStrings &strings, int kind);
QString OrgEinheitenKuerzel(TStaat staat, TOrgEinheiten units);
QString OrgEinheitenLegende(TStaat staat, TOrgEinheiten units);
// Keys of country and unit pairs; when the list already holds a unit's key it is not added again.
void StaatOEKeysHinzu(QList<int32_t> &keys, TStaat staat, TOrgEinheiten units);

} // namespace opv

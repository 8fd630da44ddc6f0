// The built-in holiday sets of the eleven countries and the general special days.
#include "calendar/OPV_Feiertage.h"

#include <QDate>

namespace opv {

namespace {

// Flags of a built-in entry.
enum TEintragFlag {
    H = 0, // public holiday
    S = 1, // special day
    Off = 2, // not a working day
    Hl = 4, // highlighted
    Hidden = 8, // not shown
};

class TSatz
{
public:
    TSatz(TFeiertage &feiertage, TStaat staat)
        : FFeiertage(feiertage)
        , FStaat(staat)
    {
    }

    TSatz &operator()(TFeiertag feiertag,
                      int flags,
                      TOrgEinheiten units = {},
                      const char *landName = nullptr)
    {
        FFeiertage.AddInfo(Neu(feiertag, flags, units, landName));
        return *this;
    }
    TSatz &operator()(TFeiertag feiertag, int flags, const char *landName)
    {
        return (*this)(feiertag, flags, {}, landName);
    }
    // A day that has no built-in rule: a fixed date with its own text.
    TSatz &Fest(int day,
                int month,
                const char *text,
                int flags,
                TOrgEinheiten units = {},
                const char *landName = nullptr)
    {
        auto *info = new TFeiertagInfo(FStaat, (flags & S) != 0);
        info->SetText(QString::fromUtf8(text));
        info->FLandName = landName ? QString::fromUtf8(landName) : QString();
        info->FArt = ftaFestesDatum;
        info->FTag = uint16_t(day);
        info->FMonat = uint16_t(month);
        SetFlags(*info, flags, units);
        FFeiertage.AddInfo(info);
        return *this;
    }

    // The first given weekday (1 = Monday) on or after a day of the year.
    TSatz &NachDem(int day,
                   int month,
                   int weekday,
                   const char *text,
                   int flags,
                   TOrgEinheiten units,
                   const char *landName)
    {
        auto *info = new TFeiertagInfo(FStaat, (flags & S) != 0);
        info->SetText(QString::fromUtf8(text));
        info->FLandName = QString::fromUtf8(landName);
        info->FArt = ftaNachDem;
        info->FNDTag = uint16_t(day);
        info->FNDMonat = uint16_t(month);
        info->FWoTag = uint16_t(weekday);
        info->FXWoTag = 1;
        SetFlags(*info, flags, units);
        FFeiertage.AddInfo(info);
        return *this;
    }

private:
    TFeiertagInfo *Neu(TFeiertag feiertag, int flags, TOrgEinheiten units, const char *landName)
    {
        auto *info = new TFeiertagInfo(
            FStaat, (flags & S) != 0, feiertag, landName ? QString::fromUtf8(landName) : QString(),
            (flags & Hidden) == 0, (flags & Hl) != 0, (flags & Off) == 0, units);
        return info;
    }
    static void SetFlags(TFeiertagInfo &info, int flags, TOrgEinheiten units)
    {
        info.FAnzeigen = (flags & Hidden) == 0;
        info.FHervorheben = (flags & Hl) != 0;
        info.FIstWerktag = (flags & Off) == 0;
        info.SetOrgEinheiten(units);
        info.FNurInOrgEinh = !units.IsEmpty();
    }

    TFeiertage &FFeiertage;
    TStaat FStaat;
};

constexpr int HOH = H | Off | Hl;

void Allgemein(TFeiertage &f)
{
    TSatz(f, st_XY)(ftValentinstag, S)(ftWeiberfastnacht, S)(ftRosenmontag, S)(ftFasching, S)(
        ftAschermittwoch, S)(ftKarfreitag, S)(ftWelfrauentag, S)(ftJosephstag, S)(
        ftPalmsonntag, S | Off)(ftEuropatag, S)(ftMaifeiertag, S)(ftMuttertag, S | Off)(
        ftPeterUndPaul, S)(ftMariaeHimmelfahrt, S)(ftErntedankfest, S)(ftMartinstag, S)(
        ftVolkstrauertag, S | Off)(ftTotensonntag, S | Off)(ftAdvent1, S | Off)(ftNikolaus, S)(
        ftMariaeEmpfaengnis, S)(ftAdvent2, S | Off)(ftAdvent3, S | Off)(ftAdvent4, S | Off)(
        ftSilvester, S)(ftSommerzeitBeginn, S)(ftSommerzeitEnde, S)(ftFruehling, S)(ftSommer, S)(
        ftHerbst, S)(ftWinter, S);
}

void Deutschland(TFeiertage &f)
{
    TSatz(f, st_DE)(ftNeujahr, HOH)
        // Saxony-Anhalt has kept Epiphany since 1991.
        (ftDreiKoenige, H, {DE_BW, DE_BY, DE_ST})(ftKarfreitag, HOH)(ftOstersonntag, HOH)(
            ftOstermontag, HOH)(ftMaifeiertag, HOH)(ftChristiHimmelfahrt, HOH)(
            ftPfinstsonntag, HOH)(ftPfinstmontag, HOH)(ftFronleichnam, H,
                                                       {DE_BW, DE_BY, DE_HE, DE_NW, DE_RP, DE_SL})(
            ftMariaeHimmelfahrt, H, {DE_SL})(ftDeutscheEinheit, HOH)
        // Bremen, Hamburg, Lower Saxony and Schleswig-Holstein added Reformation Day in 2018.
        (ftReformationstag, H, {DE_BB, DE_HB, DE_HH, DE_MV, DE_NI, DE_SN, DE_ST, DE_SH, DE_TH})(
            ftAllerheiligen, H, {DE_BW, DE_BY, DE_NW, DE_RP, DE_SL})(ftBussUndBettag, H, {DE_SN})(
            ftHeiligabend, H)(ftWeihnachtstag1, HOH)(ftWeihnachtstag2, HOH);
}

void Oesterreich(TFeiertage &f)
{
    // The days of the states' patron saints close schools but are no public holidays; Good
    // Friday has been none for anyone since 2019; Christmas Eve and New Year's Eve are working
    // days by law.
    TSatz(f, st_AT)(ftNeujahr, HOH)(ftDreiKoenige, HOH)(ftJosephstag, S | Hl | Hidden,
                                                        {AT_KN, AT_SM, AT_TI, AT_VA}, "Jo¬sef")(
        ftKarfreitag, S)(ftOstersonntag, HOH)(ftOstermontag, HOH)(ftAT_Staatsfeiertag, HOH)(
        ftAT_Florian, S, {AT_OB})(ftChristiHimmelfahrt, HOH)(ftPfinstsonntag, HOH)(
        ftPfinstmontag, HOH)(ftFronleichnam, HOH)(ftMariaeHimmelfahrt, HOH)(
        ftAT_Rupert, S, {AT_SB})(ftAT_Volksabstimmung, S, {AT_KN})(ftAT_Nationalfeiertag, HOH)(
        ftAllerheiligen, HOH)(ftMartinstag, S, {AT_BL}, "Mar¬tin")(ftAT_Leopold, S, {AT_NI, AT_WI})(
        ftMariaeEmpfaengnis, HOH)(ftHeiligabend, S)(ftWeihnachtstag1, HOH, "Christ¬tag")(
        ftWeihnachtstag2, HOH, "Ste¬pha¬ni¬tag")(ftSilvester, S)(ftGruendonnerstag, S);
}

void Schweiz(TFeiertage &f)
{
    TSatz(f, st_CH)(ftNeujahr, HOH, "Neu¬jahrs¦¬tag")(
        ftCH_Berchtoldstag, H,
        {CH_BE, CH_FR, CH_GL, CH_JU, CH_LU, CH_NE, CH_OW, CH_SH, CH_SO, CH_TG, CH_VD, CH_ZG,
         CH_ZH})(ftDreiKoenige, H, {CH_SZ, CH_TI, CH_UR})(
        ftJosephstag, H, {CH_NW, CH_SZ, CH_TI, CH_UR, CH_VS},
        "Jo¬sefs¦¬tag")(ftKarfreitag, H, {CH_AG, CH_AI, CH_AR, CH_BE, CH_BL, CH_BS, CH_FR, CH_GE,
                                          CH_GL, CH_GR, CH_JU, CH_LU, CH_NE, CH_NW, CH_OW, CH_SG,
                                          CH_SH, CH_SO, CH_SZ, CH_TG, CH_UR, CH_VD, CH_ZG, CH_ZH})(
        ftOstersonntag,
        HOH)(ftOstermontag, H,
             {CH_AG, CH_AI, CH_AR, CH_BE, CH_BL, CH_BS, CH_FR, CH_GE, CH_GL, CH_GR, CH_JU, CH_LU,
              CH_NE, CH_NW, CH_OW, CH_SG, CH_SH, CH_SZ, CH_TG, CH_TI, CH_UR, CH_VD, CH_ZG, CH_ZH})(
        ftMaifeiertag, H, {CH_BL, CH_BS, CH_JU, CH_NE, CH_SH, CH_TG, CH_TI, CH_ZH})(
        ftChristiHimmelfahrt, HOH, "Auf¬fahrt")(ftPfinstsonntag, HOH)(ftPfinstmontag, HOH)(
        ftFronleichnam, H, {CH_AI, CH_JU, CH_LU, CH_NW, CH_OW, CH_SZ, CH_TI, CH_UR, CH_VS, CH_ZG})(
        ftCH_Bundesfeier,
        HOH)(ftAllerheiligen, H,
             {CH_AI, CH_GL, CH_JU, CH_LU, CH_NW, CH_OW, CH_SG, CH_SZ, CH_TI, CH_UR, CH_VS, CH_ZG})
        // The Catholic cantons keep the Immaculate Conception on 8 December, not the German
        // day of repentance in November.
        (ftMariaeEmpfaengnis, H, {CH_AI, CH_LU, CH_NW, CH_OW, CH_SZ, CH_TI, CH_UR, CH_VS, CH_ZG})(
            ftWeihnachtstag1, HOH, "Weih¬nachts¦¬tag")(
            ftWeihnachtstag2, H,
            {CH_AG, CH_AI, CH_AR, CH_BE, CH_BL, CH_BS, CH_FR, CH_GL, CH_GR, CH_LU,
             CH_NW, CH_OW, CH_SG, CH_SH, CH_SZ, CH_TG, CH_TI, CH_UR, CH_ZG, CH_ZH},
            "Ste¬phans¦¬tag")(ftCH_AlterSilvester, S)(ftCH_StAgatha, S)(
            ftWeiberfastnacht, S, "Schmut¬zi¬ger Don¬ners¬tag")(
            ftRosenmontag, S, "Fas¬nachts¦¬mon¬tag")(ftFasching, S, "Fas¬nachts¦¬diens¬tag")(
            ftCH_AlteFasnacht, S)(ftCH_Verenentag, S)(ftCH_DankBussBet, S);
}

void Liechtenstein(TFeiertage &f)
{
    // Candlemas and St Joseph's Day are kept, but the labour law does not count them among the
    // public holidays: they are working days.
    TSatz(f, st_LI)(ftNeujahr, HOH)(ftDreiKoenige, HOH)(ftOstersonntag, HOH)(ftOstermontag, HOH)(
        ftMaifeiertag, HOH)(ftChristiHimmelfahrt, HOH)(ftPfinstsonntag, HOH)(ftPfinstmontag, HOH)(
        ftFronleichnam, HOH)(ftMariaeHimmelfahrt, HOH, "Staats¦¬fei¬er¬tag")(
        ftLI_MariaeGeburt, HOH)(ftAllerheiligen, HOH)(ftMariaeEmpfaengnis,
                                                      HOH)(ftWeihnachtstag1, HOH, "Weih¬nach¬ten")(
        ftWeihnachtstag2, HOH, "Ste¬phans¦¬tag")(ftLI_Lichtmess, S)(ftJosephstag, S, "Jo¬sefi");
}

void Luxemburg(TFeiertage &f)
{
    TSatz(f, st_LU)(ftNeujahr, HOH, "Neijoerschdag")(ftOstersonntag, HOH, "Ouschtersonndeg")(
        ftOstermontag, HOH, "Ouschterméindeg")(ftMaifeiertag, HOH, "Dag vun der Aarbech")(
        ftChristiHimmelfahrt, HOH)(ftPfinstsonntag, HOH, "Péngschtsonndeg")(
        ftPfinstmontag, HOH, "Péngschtméindeg")(ftLU_NatFeiertag, HOH,
                                                "Lëtzebuerger Nationalfeierdag")(
        ftMariaeHimmelfahrt, HOH, "Léiffrawëschdag")(ftAllerheiligen, HOH, "Allerhellgen")(
        ftWeihnachtstag1, HOH, "Chrëschtdag")(ftWeihnachtstag2, HOH, "Stiefesdag");
}

void Niederlande(TFeiertage &f)
{
    TSatz(f, st_NL)(ftNeujahr, HOH, "Nieuwjaarsdag")(ftOstersonntag, HOH, "Paaszondag")(
        ftOstermontag, HOH, "Paasmaandag")(ftNL_Koenigentag, HOH, "Koningsdag")(
        ftChristiHimmelfahrt, HOH, "Hemelvaartsdag")(ftPfinstsonntag, HOH, "Eerste Pinksterdag")(
        ftPfinstmontag, HOH, "Tweede Pinksterdag")(ftWeihnachtstag1, HOH, "Eerste Kerstdag")(
        ftWeihnachtstag2, HOH, "Tweede Kerstdag")(ftKarfreitag, S, "Goede Vrijdag")(
        ftNL_TotenGedenken, S, "Dodenherdenking")(ftNL_Befreiungstag, S, "Bevrijdingsdag")(
        ftNL_Nikolausabend, S, "Sinterklaasavond")(ftSilvester, S, "Oudejaarsdag")(
        ftAllerheiligen, S, "Allerheiligenbaai")(ftAschermittwoch, S, "Aswoensdag");
}

void Belgien(TFeiertage &f)
{
    TSatz(f, st_BE)(ftNeujahr, HOH, "Jour de l'an")(ftOstersonntag, HOH, "Pâques")(
        ftOstermontag, HOH, "Lundi de pâques")(ftMaifeiertag, HOH, "Fête du travail")(
        ftChristiHimmelfahrt, HOH,
        "Ascension")(ftPfinstsonntag, HOH, "Pentecôte")(ftPfinstmontag, HOH, "Lundi de pentecôte")(
        ftBE_Nationalfeiertag, HOH, "Fête nationale")(ftMariaeHimmelfahrt, HOH, "Assomption")(
        ftAllerheiligen, HOH, "Toussaint")(ftBE_Waffenstillstand, HOH, "Armistice")(
        ftWeihnachtstag1, HOH, "Noël")(ftBE_TagDerFlamen, S, "Jour de la Communauté Flamande")(
        ftBE_TagDerFranzosen, S, "La fête de la communauté française")(
        ftBE_TagDerDeutschen, S, "Jour de la Communauté Germanophone");
}

void Daenemark(TFeiertage &f)
{
    // Good Friday is a public holiday; the Great Prayer Day was abolished from 2024; Shrovetide
    // is a custom, not a holiday.
    TSatz(f, st_DK)(ftNeujahr, HOH, "Nytår")(ftRosenmontag, S, "Fastelavn")(
        ftGruendonnerstag, H | Off, "Skærtorsdag")(ftKarfreitag, HOH, "Langfredag")(
        ftOstersonntag, HOH, "Påskesøndag")(ftOstermontag, HOH, "2. Påskedag")(
        ftDK_BussUndBettag, S, "Store Bededag")(ftChristiHimmelfahrt, HOH, "Kristi Himmelfartsdag")(
        ftPfinstsonntag, HOH, "Pinsedag")(ftPfinstmontag, HOH, "2. Pinsedag")(
        ftWeihnachtstag1, HOH, "1. Juledag")(ftWeihnachtstag2, HOH,
                                             "2. Juledag")(ftDK_Verfassungstag, S, "Grundlovsdag");
}

void Frankreich(TFeiertage &f)
{
    TSatz(f, st_FR)(ftNeujahr, HOH, "Jour de l'An")(ftOstersonntag, HOH, "Pâques")(
        ftOstermontag, HOH, "Lundi de Pâques")(ftMaifeiertag, HOH, "Fête du travail")(
        ftFR_TagDesSieges, HOH, "Fête de la Victoire")(ftChristiHimmelfahrt, HOH, "Ascension")(
        ftPfinstsonntag, HOH, "Pentecôte")(ftPfinstmontag, HOH, "Lundi de Pentecôte")(
        ftFR_Nationalfeiertag, HOH, "Fête Nationale de la France")(
        ftMariaeHimmelfahrt, HOH, "Assomption")(ftAllerheiligen, HOH, "Toussaint")(
        ftFR_Ende1Weltkrieg, HOH, "Armistice 1918")(ftWeihnachtstag1, HOH, "Noël")(
        ftKarfreitag, S, "Vendredi Saint")(ftWeihnachtstag2, S, "Lendemain de Noël");
}

void Polen(TFeiertage &f)
{
    TSatz(f, st_PL)(ftNeujahr, HOH)(ftDreiKoenige, HOH)(ftOstersonntag, HOH)(ftOstermontag, HOH)(
        ftMaifeiertag, HOH)(ftPL_Verfassungstag, HOH)(ftPfinstsonntag, HOH)(ftFronleichnam, HOH)(
        ftMariaeHimmelfahrt, HOH)(ftAllerheiligen, HOH)(ftPL_Unabhaengig, HOH)(
        ftWeihnachtstag1, HOH)(ftWeihnachtstag2, HOH)(ftPL_VerstSoldaten, S)(ftPL_MassakerJatyn, S)(
        ftPL_PosenerAufstand, S)(ftPL_SoliUndFreiheit, S)(ftPL_NationaleBildung,
                                                          S)(ftPL_TagDesPapstes, S);
}

void Tschechien(TFeiertage &f)
{
    TSatz(f, st_CZ)(ftNeujahr, HOH)(ftOstersonntag, HOH)(ftOstermontag, HOH)(ftMaifeiertag, HOH)(
        ftCZ_Kriegsende, HOH)(ftCZ_KyrillUndMethod, HOH)(ftCZ_JanHusTag, HOH)(
        ftCZ_Staatlichkeit, HOH)(ftCZ_Entstehungstag, HOH)(ftCZ_Freiheit, HOH)(ftHeiligabend, HOH)(
        ftWeihnachtstag1, HOH)(ftWeihnachtstag2, HOH)(ftCZ_Holocaust, S)(ftCZ_NatoBeitritt, S)(
        ftCZ_Bildungstag, S)(ftCZ_MaiAuftstand, S)(ftCZ_Familientag, S)(ftCZ_LidiceTag, S)(
        ftCZ_TagDerOpfen, S)(ftCZ_Kriegsveteranen, S);
}

// Days that became law after the sets were first numbered. They come after all others so that
// the identifiers of a fresh collection keep their meaning for older layouts.
void NachtraegeDeutschland(TFeiertage &f)
{
    TSatz(f, st_DE)(ftWelfrauentag, H, {DE_BE, DE_MV}).Fest(20, 9, "Welt¬kin¬der¬tag", H, {DE_TH});
}

void NachtraegeAndere(TFeiertage &f)
{
    // Cantonal days the sets lacked: Geneva's fast on the Thursday after the first Sunday of
    // September and the Vaud fast Monday after the federal day of thanksgiving.
    TSatz(f, st_CH)(ftMariaeHimmelfahrt, H,
                    {CH_AI, CH_JU, CH_LU, CH_NW, CH_OW, CH_SZ, CH_TI, CH_UR, CH_VS, CH_ZG})(
        ftPeterUndPaul, H, {CH_TI}, "San Pietro e Paolo")
        .Fest(1, 3, "Aus¬ru¬fung der Re¬pu¬blik", H, {CH_NE}, "Instauration de la République")
        .Fest(23, 6, "Ju¬ras¬si¬sches Ple¬bis¬zit", H, {CH_JU}, "Commémoration du plébiscite")
        .NachDem(5, 9, 4, "Gen¬fer Bet¬tag", H, {CH_GE}, "Jeûne genevois")
        .NachDem(16, 9, 1, "Bet¬tags¬mon¬tag", H, {CH_VD},
                 "Lundi du Jeûne")(ftSilvester, H, {CH_GE}, "Restauration de la République");
    TSatz(f, st_LU).Fest(9, 5, "Eu¬ro¬pa¬tag", HOH, {}, "Europadag");
    // Poland's Christmas Eve is dated by JahresGeltung below.
    TSatz(f, st_PL)(ftHeiligabend, HOH);
    TSatz(f, st_CZ)(ftKarfreitag, HOH);
    // Glarus keeps the battle of Näfels, Obwalden its patron saint.
    TSatz(f, st_CH)(ftCH_NaefelserFahrt, H, {CH_GL}).Fest(25, 9, "Bru¬der Klaus", H, {CH_OW});
}

// Appenzell Innerrhoden's law of rest days drops St Stephen's Day when it would make three
// rest days in a row: after Christmas on a Friday, or with Christmas on a Monday.
bool DreiRuhetage(int jahr)
{
    const int wochentag = QDate(jahr, 12, 26).dayOfWeek();
    return wochentag == Qt::Saturday || wochentag == Qt::Tuesday;
}

// Built-in days whose law holds only from or until some year, or lapses in some units in some
// years. Kept here rather than in the records, so that the holiday file keeps its form and files
// written before follow the law too.
struct TGeltung
{
    TStaat Staat;
    TFeiertag Feiertag;
    int VonJahr; // 0: ever since
    int BisJahr; // 0: still in force
    TOrgEinheiten Ausgenommen;
    bool (*AusgenommenIm)(int jahr);
};

const TGeltung Geltungen[] = {
    // A day off in Poland from 2025.
    {st_PL, ftHeiligabend, 2025, 0, {}, nullptr},
    {st_CH, ftWeihnachtstag2, 0, 0, {CH_AI}, &DreiRuhetage},
};

} // namespace

TJahresGeltung JahresGeltung(TStaat staat, TFeiertag feiertag, int jahr)
{
    TJahresGeltung geltung;
    for (const TGeltung &g : Geltungen) {
        if (g.Staat != staat || g.Feiertag != feiertag)
            continue;
        if ((g.VonJahr != 0 && jahr < g.VonJahr) || (g.BisJahr != 0 && jahr > g.BisJahr))
            geltung.Gilt = false;
        if (g.AusgenommenIm && g.AusgenommenIm(jahr))
            geltung.Ausgenommen |= g.Ausgenommen;
    }
    return geltung;
}

void StandardFeiertageHinzu(TFeiertage &feiertage, int saetze)
{
    if (saetze & ssAllgemein)
        Allgemein(feiertage);
    if (saetze & ssDeutschland)
        Deutschland(feiertage);
    if (saetze & ssAndere) {
        Oesterreich(feiertage);
        Schweiz(feiertage);
        Liechtenstein(feiertage);
        Luxemburg(feiertage);
        Niederlande(feiertage);
        Belgien(feiertage);
        Daenemark(feiertage);
        Frankreich(feiertage);
        Polen(feiertage);
        Tschechien(feiertage);
    }
    if (saetze & ssNachtraegeDeutschland)
        NachtraegeDeutschland(feiertage);
    if (saetze & ssNachtraegeAndere)
        NachtraegeAndere(feiertage);
}

} // namespace opv

/*
 * Builds a lookup of one year's holidays and special days, as the open layout's selections show
 * them, and answers questions about it. TFTHFeiertage::Update merges the computed days into sorted
 * TFTHFeiertag entries and adds a TNatFeiertag to an entry for each selection that shows the day.
 * Queries find a day by binary search and derive texts, fills, abbreviations and the day-off state
 * from its entries, while TNatOEFeiertage gathers units per country. The free functions share one
 * lookup that holds a single year, so that year must be loaded before a question that gives only
 * day and month.
 */
#include "calendar/OPV_FeiertageHelper.h"

#include "base/SortList.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "gdiplus/MyGDIPAPI.h"
#include "shapes/Fuellungen.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace opv {

namespace {

// Texts are grouped without hyphenation marks and without regard to case.
QString TextSchluessel(const QString &text)
{
    return OhneTrennzeichen(text).toCaseFolded();
}

// The order of day entries: month, day, special-day flag, built-in day, and for two user-defined
// days their names.
int VergleicheTage(const TFTHFeiertag &a, const TFTHFeiertag &b)
{
    // False sorts before true, so a date's public holidays come before its special days. Texts and
    // fills take over this order.
    const auto ka = std::make_tuple(a.FMonat, a.FTag, a.FSondertag, int(a.FFeiertag));
    const auto kb = std::make_tuple(b.FMonat, b.FTag, b.FSondertag, int(b.FFeiertag));
    if (ka != kb)
        return ka < kb ? -1 : 1;
    // User-defined days share the value ftAnwender, so the name has to separate them. Two
    // different names on one date stay two entries; names that differ only in case count as equal.
    if (a.FFeiertag == ftAnwender)
        return QString::compare(a.FName, b.FName, Qt::CaseInsensitive);
    return 0;
}

bool IstArbeitsfreierFeiertag(const TFeiertagInfo &info, bool nurOrgEinh, TOrgEinheit einheit)
{
    // A holiday that counts as a working day (Christmas Eve) stays one; only a regional holiday
    // of the selected unit becomes a day off there. A special day never makes a day off, even
    // where it is kept regionally (the Austrian patron saints' days).
    if (info.FSondertag)
        return false;
    // Example: a regional day flagged as a working day and kept only in unit X is a day off for a
    // selection of X, but not for one of the whole country.
    return !info.FIstWerktag
        || (nurOrgEinh && info.FNurInOrgEinh && !info.FOrgEinheiten.IsEmpty()
            && info.IstFeiertag(einheit));
}

// Where the entries that do not sort before the key begin.
size_t ErsteStelleAb(const std::vector<std::unique_ptr<TFTHFeiertag>> &eintraege,
                     const TFTHFeiertag &key)
{
    // Binary search, so the list must already be sorted by VergleicheTage. The result is the
    // list's size when every entry sorts before the key, so test it before reading an entry.
    const auto it
        = std::lower_bound(eintraege.begin(), eintraege.end(), key,
                           [](const std::unique_ptr<TFTHFeiertag> &eintrag, const TFTHFeiertag &k) {
                               return VergleicheTage(*eintrag, k) < 0;
                           });
    return size_t(it - eintraege.begin());
}

QString DatumText(uint16_t tag, uint16_t monat, bool auchMonat, bool vornullen)
{
    return TagMonatKurzText(tag, monat, auchMonat, vornullen) + QLatin1Char(' ');
}

// The text groups of a day entry: text, then the parts behind it.
struct TTextGruppe
{
    // The spelling that opened the group; later spellings with the same key are not shown.
    QString Text;
    QString Schluessel;
    QStringList Teile;
};

// New groups go to the end, so they keep the order of first appearance. The reference points into
// the vector and may dangle once another group is added; use it up before the next call.
TTextGruppe &GruppeFuer(std::vector<TTextGruppe> &gruppen, const QString &text)
{
    const QString schluessel = TextSchluessel(text);
    for (TTextGruppe &gruppe : gruppen)
        if (gruppe.Schluessel == schluessel)
            return gruppe;
    gruppen.push_back({text, schluessel, {}});
    return gruppen.back();
}

QString GruppenText(const std::vector<TTextGruppe> &gruppen)
{
    // Example: group "Text1" with parts A and B, then "Text2" without parts, give "Text1 (A, B),
    // Text2".
    QStringList texte;
    for (const TTextGruppe &gruppe : gruppen)
        texte << (gruppe.Teile.isEmpty() ? gruppe.Text
                                         : gruppe.Text + QStringLiteral(" (")
                          + gruppe.Teile.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return texte.join(QStringLiteral(", "));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TNatFeiertag

TNatFeiertag::TNatFeiertag(const TFeiertagInfo &feiertagInfo)
    : FNatName(feiertagInfo.FText)
{
}

TNatFeiertag::TNatFeiertag(const TLHFeiertagInfo &lhFeiertag, const TFeiertagInfo &feiertagInfo)
    : FNatName(lhFeiertag.FNatName ? feiertagInfo.GetNatName() : feiertagInfo.FText)
    , FStaat(lhFeiertag.FAnzStaat)
    , FNurOrgEinh(lhFeiertag.FNurOrgEinh)
    , FAndereOE(lhFeiertag.FAndereOE)
{
    // Units where the day lapses this year are not named as keeping it.
    if (feiertagInfo.FNurInOrgEinh)
        FOrgEinh = feiertagInfo.FOrgEinheiten - feiertagInfo.FAusgenommen;
    // A whole-country selection uses FFuelStaat. A unit selection does so too if the day applies
    // in its unit, and only then is FOEFeier set; otherwise the day belongs to other units and
    // gets FFuelAndere. The pointer must not be used once the selection is gone.
    if (!lhFeiertag.FNurOrgEinh) {
        FFuellung = lhFeiertag.FFuelStaat.get();
    } else if (feiertagInfo.IstFeiertag(lhFeiertag.FAnzOrgEinh)) {
        FOEFeier = lhFeiertag.FAnzOrgEinh;
        FFuellung = lhFeiertag.FFuelStaat.get();
    } else {
        FFuellung = lhFeiertag.FFuelAndere.get();
    }
}

void TNatFeiertag::FillCell(TMyGraphics *graphics, const TGPRectF &outRect) const
{
    // A general special day has no fill and leaves the background as it is.
    if (FFuellung)
        FFuellung->Fill(graphics, outRect, false);
}

// ---------------------------------------------------------------------------------------------
// TFTHFeiertag

TFTHFeiertag::TFTHFeiertag(const TFeiertagInfo &feiertagInfo)
    : FTag(feiertagInfo.FAktTag)
    , FMonat(feiertagInfo.FAktMonat)
    , FSondertag(feiertagInfo.FSondertag)
    , FFeiertag(feiertagInfo.FFeiertag)
    , FName(feiertagInfo.FName)
    , FFTInfo(&feiertagInfo)
{
}

TFTHFeiertag::~TFTHFeiertag() = default;

void TFTHFeiertag::AddNatFeiertag(const TFeiertagInfo &feiertagInfo)
{
    // This display entry keeps st_XY as its country, which the text and abbreviation methods take
    // as the sign to name no country.
    FInfos.push_back(std::make_unique<TNatFeiertag>(feiertagInfo));
}

void TFTHFeiertag::AddNatFeiertag(const TLHFeiertagInfo &lhFeiertag,
                                  const TFeiertagInfo &feiertagInfo)
{
    FInfos.push_back(std::make_unique<TNatFeiertag>(lhFeiertag, feiertagInfo));
}

void TFTHFeiertag::GetFillInfos(std::vector<const TNatFeiertag *> &fillInfos) const
{
    // Appends without clearing, so FillTag can collect from several day entries. The pointers stay
    // owned by this entry.
    for (const auto &info : FInfos)
        fillInfos.push_back(info.get());
}

void TFTHFeiertag::EinheitenAB(TOrgEinheiten &a, TOrgEinheiten &b) const
{
    // At least one display entry must exist; GetText and GetKuerzel check that first. Example: a
    // day kept in X, Y and Z and shown by selections of X and Y gives a = {X, Y} and b = {X, Z},
    // because the first display entry's own unit is not taken out of b.
    const TNatFeiertag &erster = *FInfos.front();
    a = TOrgEinheiten();
    TOrgEinheiten andere;
    for (size_t i = 0; i < FInfos.size(); ++i) {
        if (FInfos[i]->FStaat != erster.FStaat)
            continue;
        a.Include(FInfos[i]->FOEFeier);
        if (i > 0)
            andere.Include(FInfos[i]->FOEFeier);
    }
    b = erster.FOrgEinh - andere;
}

QString TFTHFeiertag::GetText(bool multiNat, bool multiOE, bool zeigeOrgEinh) const
{
    if (FInfos.empty())
        return FFTInfo ? FFTInfo->FText : FName;
    const TNatFeiertag &erster = *FInfos.front();

    if (multiNat && !multiOE) {
        // Equal names are joined with their countries listed behind them, each code once per name
        // even if several selections show the same country.
        std::vector<TTextGruppe> gruppen;
        for (const auto &info : FInfos) {
            TTextGruppe &gruppe = GruppeFuer(gruppen, info->FNatName);
            // The group is already open at this point, so a day without a country still
            // contributes its text, just without a code.
            if (info->FStaat == st_XY)
                continue;
            const QString code = StaatCode(info->FStaat);
            if (!gruppe.Teile.contains(code))
                gruppe.Teile << code;
        }
        return GruppenText(gruppen);
    }

    if (multiOE && !multiNat) {
        QString text = erster.FNatName;
        if (!zeigeOrgEinh)
            return text;
        TOrgEinheiten a, b;
        EinheitenAB(a, b);
        // On a day off the brackets name the shown units that keep it, otherwise the units in b. A
        // day that is not regional leaves b empty and gets no brackets.
        QString einheiten;
        if (FIstFrei && !a.IsEmpty() && !b.IsEmpty())
            einheiten = OrgEinheitenKuerzel(erster.FStaat, a);
        else if (!FIstFrei && !b.IsEmpty())
            einheiten = OrgEinheitenKuerzel(erster.FStaat, b);
        if (!einheiten.isEmpty())
            text += QStringLiteral(" (") + einheiten + QLatin1Char(')');
        return text;
    }

    if (multiNat && multiOE) {
        TNatOEFeiertage natOE;
        // Must be complete before the loop, because GetOEText removes a country's record when
        // asked. The first regional display entry of a country gets the whole unit list; later
        // ones get an empty text and are skipped.
        EinheitenJeStaat(natOE);
        std::vector<TTextGruppe> gruppen;
        for (const auto &info : FInfos) {
            TTextGruppe &gruppe = GruppeFuer(gruppen, info->FNatName);
            if (info->FStaat == st_XY)
                continue;
            const bool mitCode = !zeigeOrgEinh || !info->IstRegional();
            const QString teil
                = mitCode ? StaatCode(info->FStaat) : natOE.GetOEText(info->FStaat, FIstFrei);
            if (teil.isEmpty())
                continue;
            if (mitCode && gruppe.Teile.contains(teil))
                continue;
            gruppe.Teile << teil;
        }
        return GruppenText(gruppen);
    }

    QString text = erster.FNatName;
    // Here the units are named only if the day is not a day off, is regional and the selection has
    // FAndereOE set.
    if (zeigeOrgEinh && !FIstFrei && erster.FAndereOE && erster.IstRegional()) {
        const QString einheiten = OrgEinheitenKuerzel(erster.FStaat, erster.FOrgEinh);
        if (!einheiten.isEmpty())
            text += QStringLiteral(" (") + einheiten + QLatin1Char(')');
    }
    return text;
}

void TFTHFeiertag::GetKuerzel(QList<int32_t> &kuerzel, bool multiNat, bool multiOE) const
{
    if (FInfos.empty())
        return;
    const TNatFeiertag &erster = *FInfos.front();
    // The list is carried over all days of a range, so a country that already has its key from an
    // earlier day is not added again.
    auto hinzu = [&kuerzel](int32_t key) {
        if (!kuerzel.contains(key))
            kuerzel.append(key);
    };
    if (multiNat && !multiOE) {
        for (const auto &info : FInfos)
            if (info->FStaat != st_XY)
                hinzu(StaatOEKey(info->FStaat, OE_XY));
    } else if (multiOE && !multiNat) {
        TOrgEinheiten a, b;
        EinheitenAB(a, b);
        // Only a day off yields abbreviations here; with several countries and units the day-off
        // state is not looked at.
        if (FIstFrei && !a.IsEmpty())
            StaatOEKeysHinzu(kuerzel, erster.FStaat, a);
    } else if (multiNat && multiOE) {
        TNatOEFeiertage natOE;
        EinheitenJeStaat(natOE);
        natOE.GetKuerzel(kuerzel);
    } else if (erster.FStaat != st_XY) {
        hinzu(StaatOEKey(erster.FStaat, OE_XY));
    }
}

void TFTHFeiertag::EinheitenJeStaat(TNatOEFeiertage &natOE) const
{
    for (const auto &info : FInfos)
        natOE.Add(info->FStaat, info->FOEFeier, info->FOrgEinh);
}

void TFTHFeiertag::GetSonstige(TNatOEFeiertage &natOE) const
{
    // GetSonstige of the lookup calls this for many day entries with the same collector, so the
    // units add up over a range of days.
    for (const auto &info : FInfos)
        natOE.AddSonstige(info->FStaat, info->FOEFeier, info->FOrgEinh);
}

// ---------------------------------------------------------------------------------------------
// TNatOEFeiertage

TNatOEFeiertage::TEintrag *TNatOEFeiertage::Finde(TStaat staat)
{
    // The pointer leads into FItems and holds only until the next insertion or removal.
    for (TEintrag &eintrag : FItems)
        if (eintrag.Staat == staat)
            return &eintrag;
    return nullptr;
}

bool TNatOEFeiertage::Entferne(TStaat staat, TEintrag &eintrag)
{
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->Staat == staat) {
            // Copied out before the erase, which ends the iterator. Without a record for the
            // country, eintrag stays untouched.
            eintrag = *it;
            FItems.erase(it);
            return true;
        }
    }
    return false;
}

// Does not look for an existing record, so callers rule that out with Finde; a second record for
// the same country would be passed over there. Inserting before the first larger country keeps
// FItems sorted.
void TNatOEFeiertage::AddNew(TStaat staat, TOrgEinheit oeFeier, TOrgEinheiten orgEinh)
{
    const TEintrag eintrag {staat, TOrgEinheiten(oeFeier), orgEinh};
    auto pos = std::find_if(FItems.begin(), FItems.end(),
                            [staat](const TEintrag &e) { return e.Staat > staat; });
    FItems.insert(pos, eintrag);
}

void TNatOEFeiertage::Add(TStaat staat, TOrgEinheit oeFeier, TOrgEinheiten orgEinh)
{
    // The first display entry of a country sets B to all units of the day, its own included; each
    // later one moves its unit from B to A. Example: X, then Y, for a day kept in X, Y and Z leave
    // A = {X, Y} and B = {X, Z}, the same sets as in EinheitenAB.
    if (TEintrag *eintrag = Finde(staat)) {
        eintrag->A.Include(oeFeier);
        eintrag->B.Exclude(oeFeier);
    } else {
        AddNew(staat, oeFeier, orgEinh);
    }
}

void TNatOEFeiertage::AddSonstige(TStaat staat, TOrgEinheit oeFeier, TOrgEinheiten orgEinh)
{
    // A day kept in the selected unit adds no other units to the legend. Example: with X selected,
    // a day kept in X and Y adds nothing to B, while one kept only in Y adds Y.
    if (orgEinh.Contains(oeFeier))
        orgEinh = TOrgEinheiten();
    if (TEintrag *eintrag = Finde(staat)) {
        eintrag->A.Include(oeFeier);
        eintrag->B |= orgEinh;
    } else {
        AddNew(staat, oeFeier, orgEinh);
    }
}

void TNatOEFeiertage::GetKuerzel(QList<int32_t> &kuerzel) const
{
    for (const TEintrag &eintrag : FItems)
        if (!eintrag.A.IsEmpty())
            StaatOEKeysHinzu(kuerzel, eintrag.Staat, eintrag.A);
}

QString TNatOEFeiertage::GetOEText(TStaat staat)
{
    TEintrag eintrag;
    if (!Entferne(staat, eintrag))
        return QString();
    // A and B come from different days and selections, so a unit can be in both. One in A is
    // already covered by a selection and drops out of the legend.
    const TOrgEinheiten rest = eintrag.B - eintrag.A;
    return rest.IsEmpty() ? QString() : OrgEinheitenLegende(staat, rest);
}

QString TNatOEFeiertage::GetOEText(TStaat staat, bool istFrei)
{
    TEintrag eintrag;
    if (!Entferne(staat, eintrag))
        return QString();
    // The same choice as in GetText for several units of one country: A on a day off, else B, and
    // nothing if B is empty.
    if (istFrei) {
        if (eintrag.A.IsEmpty() || eintrag.B.IsEmpty())
            return QString();
        return OrgEinheitenKuerzel(staat, eintrag.A);
    }
    return eintrag.B.IsEmpty() ? QString() : OrgEinheitenKuerzel(staat, eintrag.B);
}

void TNatOEFeiertage::GetSonstige(TStrings &sonstige, const TLayoutFeiertage &layoutFeiertage)
{
    for (int32_t i = 0; i < layoutFeiertage.Count(); ++i) {
        const TLHFeiertagInfo &auswahl = layoutFeiertage.GetInfo(i);
        if (!auswahl.InVerwendung())
            continue;
        // Uses up the country's record, so a legend appears at most once per country. The first
        // selection in use for that country decides through its flags whether the legend is added
        // and whether it carries a fill.
        const QString text = GetOEText(auswahl.FAnzStaat);
        if (text.isEmpty())
            continue;
        if (auswahl.FAnzAndere)
            sonstige.AddObject(text, auswahl.FFuelAndere.get());
        else if (auswahl.FAndereOE)
            sonstige.Add(text);
    }
}

// ---------------------------------------------------------------------------------------------
// TFTHFeiertage

TFTHFeiertage::TFTHFeiertage() = default;

TFTHFeiertage::~TFTHFeiertage() = default;

void TFTHFeiertage::Clear()
{
    FFeiertage.clear();
    // An empty lookup holds no year: the next question builds it again.
    FJahr = 0;
}

int32_t TFTHFeiertage::FindeTag(uint16_t tag, uint16_t monat) const
{
    // The key keeps the defaults: no special day, ftAnwender and an empty name. It finds the day's
    // first entry only if no entry of that day sorts before these values, so ftAnwender must be
    // the lowest value of its enum. For a day without entries the result is where they would be
    // inserted.
    TFTHFeiertag key;
    key.FTag = tag;
    key.FMonat = monat;
    return int32_t(ErsteStelleAb(FFeiertage, key));
}

template<class Fn> void TFTHFeiertage::FuerTag(uint16_t tag, uint16_t monat, Fn fn) const
{
    // Entries of one day are neighbours, so the walk ends at the first other date. The callback
    // cannot stop it, so one that wants only the first match must remember that it has it.
    for (size_t i = size_t(FindeTag(tag, monat)); i < FFeiertage.size(); ++i) {
        const TFTHFeiertag &eintrag = *FFeiertage[i];
        if (eintrag.FTag != tag || eintrag.FMonat != monat)
            break;
        fn(eintrag);
    }
}

// Holidays with equal keys share an entry, whose FFTInfo stays that of the first. The returned
// pointer survives later insertions, since the vector moves only the owning pointers and not the
// entries; Clear ends it.
TFTHFeiertag *TFTHFeiertage::GetEintrag(const TFeiertagInfo &feiertagInfo)
{
    auto neu = std::make_unique<TFTHFeiertag>(feiertagInfo);
    const auto it = FFeiertage.begin() + ptrdiff_t(ErsteStelleAb(FFeiertage, *neu));
    if (it != FFeiertage.end() && VergleicheTage(**it, *neu) == 0)
        return it->get();
    // Added only when the entry is created, so a general day that asks for its entry again does
    // not get a second display entry.
    if (feiertagInfo.FStaat == st_XY)
        neu->AddNatFeiertag(feiertagInfo);
    return FFeiertage.insert(it, std::move(neu))->get();
}

void TFTHFeiertage::Update(const TLayoutFeiertage &layoutFeiertage, uint16_t jahr, bool immer)
{
    // Only the year is compared. Changed selections or holidays go unnoticed until immer is true,
    // and the entries hold pointers to both.
    if (jahr == FJahr && !immer)
        return;
    // Dates first: a year they cannot be computed for raises and keeps the lookup of the last
    // year, instead of leaving an empty lookup that claims the new year.
    TFeiertage &feiertage = Feiertage();
    feiertage.BerechneAlleDaten(jahr, immer);
    Clear();
    FJahr = jahr;
    FMultiNat = layoutFeiertage.MultiNat();
    FMultiOE = layoutFeiertage.MultiOE();
    for (int32_t n = 0; n < feiertage.Count(); ++n) {
        const TFeiertagInfo &info = *feiertage.GetDatum(n);
        if (!info.FAnzeigen || !info.FVerwenden)
            continue;
        // First pass: every selection in use that matches the day's country, and its unit where
        // one is set, adds its own display entry. A day shown by two selections therefore gets
        // two.
        bool eingetragen = false;
        for (int32_t i = 0; i < layoutFeiertage.Count(); ++i) {
            const TLHFeiertagInfo &auswahl = layoutFeiertage.GetInfo(i);
            if (!auswahl.InVerwendung() || auswahl.FAnzStaat != info.FStaat)
                continue;
            if (auswahl.FNurOrgEinh && !info.IstFeiertag(auswahl.FAnzOrgEinh))
                continue;
            TFTHFeiertag *eintrag = GetEintrag(info);
            eintrag->AddNatFeiertag(auswahl, info);
            eingetragen = true;
            // Only the layout's first selection decides about days off here; the others add text
            // and fill. The flag is not taken back during the rebuild, so one such holiday is
            // enough for a shared entry.
            if (i == 0 && IstArbeitsfreierFeiertag(info, auswahl.FNurOrgEinh, auswahl.FAnzOrgEinh))
                eintrag->FIstFrei = true;
        }
        // Second pass, for a day that no selection keeps: unit selections with FAnzAndere show it
        // as a holiday of other units. FIstFrei is not set here. Example: with X selected, a day
        // kept only in Y appears with the fill FFuelAndere.
        if (!eingetragen) {
            for (int32_t i = 0; i < layoutFeiertage.Count(); ++i) {
                const TLHFeiertagInfo &auswahl = layoutFeiertage.GetInfo(i);
                if (!auswahl.InVerwendung() || auswahl.FAnzStaat != info.FStaat)
                    continue;
                if (auswahl.FNurOrgEinh && auswahl.FAnzAndere
                    && !info.IstFeiertag(auswahl.FAnzOrgEinh))
                    GetEintrag(info)->AddNatFeiertag(auswahl, info);
            }
        }
        // A day without a country needs no matching selection, and its working-day flag alone
        // decides whether it is a day off.
        if (info.FStaat == st_XY) {
            TFTHFeiertag *eintrag = GetEintrag(info);
            if (!info.FIstWerktag)
                eintrag->FIstFrei = true;
        }
    }
}

const TFeiertagInfo *TFTHFeiertage::TagInfo(uint16_t tag, uint16_t monat, bool sondertag) const
{
    // The first entry with a text wins unless it is not highlighted and a later one is. Example: A
    // plain, B and C highlighted give B. IstHervorgehoben relies on this to find a highlighted day
    // behind a plain one.
    const TFeiertagInfo *gewaehlt = nullptr;
    FuerTag(tag, monat, [&](const TFTHFeiertag &eintrag) {
        if (eintrag.FSondertag != sondertag || !eintrag.FFTInfo || eintrag.FFTInfo->FText.isEmpty())
            return;
        if (!gewaehlt || (!gewaehlt->FHervorheben && eintrag.FFTInfo->FHervorheben))
            gewaehlt = eintrag.FFTInfo;
    });
    return gewaehlt;
}

const TFeiertagInfo *TFTHFeiertage::TagInfo(
    TStaat staat, TOrgEinheit orgEinheit, uint16_t tag, uint16_t monat, bool sondertag) const
{
    const TFeiertagInfo *gefunden = nullptr;
    FuerTag(tag, monat, [&](const TFTHFeiertag &eintrag) {
        const TFeiertagInfo *info = eintrag.FFTInfo;
        if (gefunden || eintrag.FSondertag != sondertag || !info || info->FStaat != staat)
            return;
        // OE_XY sets no limit, so regional days pass as well. With a given unit, nationwide days
        // and those that apply in it remain.
        if (orgEinheit != OE_XY && info->FNurInOrgEinh && !info->IstFeiertag(orgEinheit))
            return;
        gefunden = info;
    });
    return gefunden;
}

const TFeiertagInfo *TFTHFeiertage::GetFeiertagInfo(uint16_t tag, uint16_t monat) const
{
    return TagInfo(tag, monat, false);
}

const TFeiertagInfo *TFTHFeiertage::GetSondertagInfo(uint16_t tag, uint16_t monat) const
{
    return TagInfo(tag, monat, true);
}

const TFeiertagInfo *TFTHFeiertage::GetFeiertagInfo(TStaat staat,
                                                    TOrgEinheit orgEinheit,
                                                    uint16_t tag,
                                                    uint16_t monat) const
{
    return TagInfo(staat, orgEinheit, tag, monat, false);
}

const TFeiertagInfo *TFTHFeiertage::GetSondertagInfo(TStaat staat,
                                                     TOrgEinheit orgEinheit,
                                                     uint16_t tag,
                                                     uint16_t monat) const
{
    return TagInfo(staat, orgEinheit, tag, monat, true);
}

QString
TFTHFeiertage::TagText(uint16_t tag, uint16_t monat, const QString &trenner, bool sondertag) const
{
    QStringList texte;
    FuerTag(tag, monat, [&](const TFTHFeiertag &eintrag) {
        if (eintrag.FSondertag != sondertag)
            return;
        // Entries without text are left out, so the separator never stands next to an empty text.
        const QString text = eintrag.GetText(FMultiNat, FMultiOE, true);
        if (!text.isEmpty())
            texte << text;
    });
    return texte.join(trenner);
}

QString TFTHFeiertage::GetFeiertagText(uint16_t tag, uint16_t monat, const QString &trenner) const
{
    return TagText(tag, monat, trenner, false);
}

QString TFTHFeiertage::GetSondertagText(uint16_t tag, uint16_t monat, const QString &trenner) const
{
    return TagText(tag, monat, trenner, true);
}

bool TFTHFeiertage::IstArbeitstag(uint16_t tag, uint16_t monat) const
{
    // Both kinds count, and one entry with a day off is enough. Weekends are not considered: a
    // Sunday without entries is a working day here.
    bool frei = false;
    FuerTag(tag, monat, [&](const TFTHFeiertag &eintrag) { frei = frei || eintrag.FIstFrei; });
    return !frei;
}

int TFTHFeiertage::IstFeierOderSondertag(TStaat staat,
                                         TOrgEinheit orgEinheit,
                                         uint16_t tag,
                                         uint16_t monat) const
{
    const TFeiertagInfo *feiertag = GetFeiertagInfo(staat, orgEinheit, tag, monat);
    if (feiertag && feiertag->FHervorheben)
        return 1;
    // Also asked when a holiday exists but is not highlighted. The result is 1 for either kind, so
    // the caller cannot tell them apart.
    const TFeiertagInfo *sondertag = GetSondertagInfo(staat, orgEinheit, tag, monat);
    return sondertag && sondertag->FHervorheben ? 1 : 0;
}

void TFTHFeiertage::FillZelle(TMyGraphics *graphics,
                              const TGPRectF &rect,
                              const std::vector<const TNatFeiertag *> &fillInfos)
{
    const size_t anzahl = fillInfos.size();
    if (anzahl == 0)
        return;
    if (anzahl == 1) {
        fillInfos.front()->FillCell(graphics, rect);
        return;
    }
    // A square is split side by side. Example: three entries in a cell 90 wide and 30 high get
    // strips 30 wide at X, X + 30 and X + 60. Each start is computed from the rectangle, not added
    // up, so rounding errors do not accumulate.
    const bool untereinander = rect.Height > rect.Width;
    const float streifen = (untereinander ? rect.Height : rect.Width) / float(anzahl);
    for (size_t k = 0; k < anzahl; ++k) {
        TGPRectF teil = rect;
        if (untereinander) {
            teil.Y = rect.Y + streifen * float(k);
            teil.Height = streifen;
        } else {
            teil.X = rect.X + streifen * float(k);
            teil.Width = streifen;
        }
        fillInfos[k]->FillCell(graphics, teil);
    }
}

void TFTHFeiertage::FillTag(TMyGraphics *graphics,
                            const TGPRectF &inhRect,
                            uint16_t tag,
                            uint16_t monat,
                            bool sondertag) const
{
    // Gathered over all day entries of the kind so that they share the cell; filling entry by
    // entry would paint one over the other.
    std::vector<const TNatFeiertag *> fillInfos;
    FuerTag(tag, monat, [&](const TFTHFeiertag &eintrag) {
        if (eintrag.FSondertag == sondertag)
            eintrag.GetFillInfos(fillInfos);
    });
    FillZelle(graphics, inhRect, fillInfos);
}

void TFTHFeiertage::FillFeiertag(TMyGraphics *graphics,
                                 const TGPRectF &inhRect,
                                 uint16_t tag,
                                 uint16_t monat) const
{
    FillTag(graphics, inhRect, tag, monat, false);
}

void TFTHFeiertage::FillSondertag(TMyGraphics *graphics,
                                  const TGPRectF &inhRect,
                                  uint16_t tag,
                                  uint16_t monat) const
{
    FillTag(graphics, inhRect, tag, monat, true);
}

void TFTHFeiertage::FuelleListe(TStrings &strings,
                                TDateTime vonDatum,
                                TDateTime bisDatum,
                                bool zeigeOrgEinh,
                                bool auchMonat,
                                bool feiertage,
                                bool sondertage,
                                bool vornullen,
                                bool zusammen) const
{
    // Both ends belong to the range, and a start after the end gives nothing. Entries are found by
    // day and month alone, so the range should lie in the loaded year.
    const QDate bis = DateTimeToDate(bisDatum);
    for (QDate datum = DateTimeToDate(vonDatum); datum <= bis; datum = datum.addDays(1)) {
        const auto tag = uint16_t(datum.day());
        const auto monat = uint16_t(datum.month());
        QStringList texte;
        FuerTag(tag, monat, [&](const TFTHFeiertag &eintrag) {
            if (eintrag.FSondertag ? !sondertage : !feiertage)
                return;
            const QString text = eintrag.GetText(FMultiNat, FMultiOE, zeigeOrgEinh);
            if (!text.isEmpty())
                texte << text;
        });
        if (texte.isEmpty())
            continue;
        const QString datumText = DatumText(tag, monat, auchMonat, vornullen);
        // With zusammen a day gives one line, the date followed by "A / B"; otherwise each text
        // gets its own line and the date is repeated.
        if (zusammen) {
            strings.Add(datumText + texte.join(QStringLiteral(" / ")));
        } else {
            for (const QString &text : texte)
                strings.Add(datumText + text);
        }
    }
}

void TFTHFeiertage::FuelleKuerzel(QList<int32_t> &kuerzel,
                                  TDateTime vonDatum,
                                  TDateTime bisDatum,
                                  bool feiertage,
                                  bool sondertage) const
{
    // Needed because GetKuerzel only appends.
    kuerzel.clear();
    const QDate bis = DateTimeToDate(bisDatum);
    for (QDate datum = DateTimeToDate(vonDatum); datum <= bis; datum = datum.addDays(1))
        FuerTag(uint16_t(datum.day()), uint16_t(datum.month()), [&](const TFTHFeiertag &eintrag) {
            if (eintrag.FSondertag ? sondertage : feiertage)
                eintrag.GetKuerzel(kuerzel, FMultiNat, FMultiOE);
        });
}

void TFTHFeiertage::GetSonstige(TStrings &sonstige,
                                const TLayoutFeiertage &layoutFeiertage,
                                TDateTime vonDatum,
                                TDateTime bisDatum,
                                bool feiertage,
                                bool sondertage) const
{
    // One collector serves the whole range, since a unit left over from one day may be covered on
    // another. The legend can therefore be written only after the loop.
    TNatOEFeiertage natOE;
    const QDate bis = DateTimeToDate(bisDatum);
    for (QDate datum = DateTimeToDate(vonDatum); datum <= bis; datum = datum.addDays(1))
        FuerTag(uint16_t(datum.day()), uint16_t(datum.month()), [&](const TFTHFeiertag &eintrag) {
            if (eintrag.FSondertag ? sondertage : feiertage)
                eintrag.GetSonstige(natOE);
        });
    natOE.GetSonstige(sonstige, layoutFeiertage);
}

// ---------------------------------------------------------------------------------------------
// Program-wide operations

TFTHFeiertage &FTHFeiertage()
{
    // Created on first use. Loading another year replaces the contents for every later question in
    // the program.
    static TFTHFeiertage feiertage;
    return feiertage;
}

void AktualisiereFeiertage(uint16_t jahr, bool immer)
{
    FTHFeiertage().Update(AktLayoutFeiertage(), jahr, immer);
}

namespace {
// The day of a date value, with the lookup brought to its year.
QDate AufJahr(TDateTime datum)
{
    const QDate tag = DateTimeToDate(datum);
    AktualisiereFeiertage(uint16_t(tag.year()), false);
    return tag;
}
} // namespace

// Takes the end date before the start date, while the methods called here take the start first.
// Both have the same type, so a swapped call still compiles.
void FuelleFeiertagListe(bool mitFeiertagen,
                         bool mitSondertagen,
                         bool mitFesttagen,
                         TStrings &strings,
                         bool zusammen,
                         bool vornullen,
                         bool auchMonat,
                         bool zeigeOrgEinh,
                         TDateTime bisDatum,
                         TDateTime vonDatum)
{
    if (mitFeiertagen || mitSondertagen) {
        // Loads the year of the start date, as FuelleListe does not change the year itself.
        AufJahr(vonDatum);
        FTHFeiertage().FuelleListe(strings, vonDatum, bisDatum, zeigeOrgEinh, auchMonat,
                                   mitFeiertagen, mitSondertagen, vornullen, zusammen);
    }
    if (mitFesttagen)
        PTTermine().FuelleListe(strings, vonDatum, bisDatum, auchMonat, vornullen, zusammen);
}

int ArbeitstageImMonat(uint16_t monat, uint16_t jahr, bool samstage)
{
    AktualisiereFeiertage(jahr, false);
    int anzahl = 0;
    const int tage = TageImMonat(monat, jahr);
    for (int tag = 1; tag <= tage; ++tag) {
        // Example: a 30-day month that starts on a Monday has 22 days from Monday to Friday, or 26
        // with samstage. Each day off among these lowers the count by one; a holiday on a skipped
        // day changes nothing.
        const int wochentag = QDate(jahr, monat, tag).dayOfWeek(); // 1 Monday .. 7 Sunday
        if (wochentag == 7 || (wochentag == 6 && !samstage))
            continue;
        if (FTHFeiertage().IstArbeitstag(uint16_t(tag), monat))
            ++anzahl;
    }
    return anzahl;
}

const TFeiertagInfo *FeiertagAm(uint16_t tag, uint16_t monat)
{
    // Zero stands for no date. The year is neither checked nor loaded, so the answer belongs to
    // the year last loaded; FeiertagAmDatum loads it first.
    return tag == 0 || monat == 0 ? nullptr : FTHFeiertage().GetFeiertagInfo(tag, monat);
}

const TFeiertagInfo *SondertagAm(uint16_t tag, uint16_t monat)
{
    return tag == 0 || monat == 0 ? nullptr : FTHFeiertage().GetSondertagInfo(tag, monat);
}

const TFeiertagInfo *FeiertagAmDatum(TDateTime datum)
{
    const QDate d = AufJahr(datum);
    return FeiertagAm(uint16_t(d.day()), uint16_t(d.month()));
}

QString FeiertagText(uint16_t tag, uint16_t monat, const QString &trenner)
{
    return tag == 0 || monat == 0 ? QString() : FTHFeiertage().GetFeiertagText(tag, monat, trenner);
}

QString SondertagText(uint16_t tag, uint16_t monat, const QString &trenner)
{
    return tag == 0 || monat == 0 ? QString()
                                  : FTHFeiertage().GetSondertagText(tag, monat, trenner);
}

QString FeiertagTextDatum(const QString &trenner, TDateTime datum)
{
    // Must come before FeiertagText, which knows only day and month.
    const QDate d = AufJahr(datum);
    return FeiertagText(uint16_t(d.day()), uint16_t(d.month()), trenner);
}

QString SondertagTextDatum(const QString &trenner, TDateTime datum)
{
    const QDate d = AufJahr(datum);
    return SondertagText(uint16_t(d.day()), uint16_t(d.month()), trenner);
}

bool IstHervorgehoben(uint16_t tag, uint16_t monat, uint16_t jahr)
{
    // FeiertagAm and SondertagAm take no year, so it has to be loaded first.
    AktualisiereFeiertage(jahr, false);
    if (const TFeiertagInfo *feiertag = FeiertagAm(tag, monat); feiertag && feiertag->FHervorheben)
        return true;
    if (const TFeiertagInfo *sondertag = SondertagAm(tag, monat);
        sondertag && sondertag->FHervorheben)
        return true;
    // Reached only if neither a holiday nor a special day has decided, and limited to the standard
    // group.
    const TFesttagInfo *festtag = FesttagAm(StandardGruppe(), tag, monat, jahr);
    return festtag && festtag->FHervorheben;
}

bool IstFeiertagInGebiet(TStaat staat, TOrgEinheit orgEinheit, TDateTime datum)
{
    // Answers from the layout's lookup: a day of a country that no selection shows has no entry
    // there and gives false.
    const QDate d = AufJahr(datum);
    return FTHFeiertage().GetFeiertagInfo(staat, orgEinheit, uint16_t(d.day()), uint16_t(d.month()))
        != nullptr;
}

int IstHervorgehobenInGebiet(TStaat staat, TOrgEinheit orgEinheit, TDateTime datum)
{
    const QDate d = AufJahr(datum);
    return FTHFeiertage().IstFeierOderSondertag(staat, orgEinheit, uint16_t(d.day()),
                                                uint16_t(d.month()));
}

bool FeiertagInWoche(TStaat staat,
                     TOrgEinheit orgEinheit,
                     bool auchWerktage,
                     bool mitSamstag,
                     bool mitSonntag,
                     TDateTime datum,
                     int &tage)
{
    const QDate bezug = DateTimeToDate(datum);
    // Example: a Thursday has dayOfWeek 4, so its Monday lies 3 days back.
    const QDate montag = bezug.addDays(1 - bezug.dayOfWeek());
    for (int i = 0; i < 7; ++i) {
        if ((i == 5 && !mitSamstag) || (i == 6 && !mitSonntag))
            continue;
        const QDate tag = montag.addDays(i);
        // Loaded for each day because a week can span the turn of the year, such as Monday 30
        // December to Sunday 5 January. Afterwards the lookup holds the year of the last day
        // examined, which may not be that of datum.
        AktualisiereFeiertage(uint16_t(tag.year()), false);
        const TFeiertagInfo *info = FTHFeiertage().GetFeiertagInfo(
            staat, orgEinheit, uint16_t(tag.day()), uint16_t(tag.month()));
        if (!info)
            continue;
        if (auchWerktage || IstArbeitsfreierFeiertag(*info, orgEinheit != OE_XY, orgEinheit)) {
            // The search runs from Monday, so the earliest match wins even if another is nearer.
            // Example: for a Thursday, a holiday on Tuesday gives 2 and one on Friday gives -1.
            // Without a match tage keeps its old value.
            tage = int(tag.daysTo(bezug));
            return true;
        }
    }
    return false;
}

} // namespace opv

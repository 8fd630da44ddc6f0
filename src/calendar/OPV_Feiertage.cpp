// Holiday items, their records and the collection of all countries' holidays.
#include "calendar/OPV_Feiertage.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/SortList.h"
#include "base/TypedStream.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace opv {

namespace {

// The format version of the holiday records being read; records of older files lack values.
int GFeiertagLeseVersion = TFeiertage::FeiertagVersion;

} // namespace

// Sets the format version for the TFeiertagInfo::Read calls made during its lifetime and restores
// the former one at the end, also when reading raises. The version is one global value, so scopes
// must be nested.
TFeiertagVersionScope::TFeiertagVersionScope(int version)
    : FOld(GFeiertagLeseVersion)
{
    GFeiertagLeseVersion = version;
}

TFeiertagVersionScope::~TFeiertagVersionScope()
{
    GFeiertagLeseVersion = FOld;
}

namespace {

// Marks in FAktTag a day that still has to be derived from its base. It differs from the real days
// 1 to 31 and from 0, which means that the day does not occur in the year.
constexpr uint16_t DatumOffen = 99;

// Never returns, so callers can cast the tested value to its enum right after the check. During
// LeseRumpf the exception is caught and the user gets the frame's general read error in place of
// this text.
[[noreturn]] void UngueltigerWert(const char *what, int32_t value)
{
    throw EReadError(QStringLiteral("Ungültiger Wert %1 für %2 in der Feiertagsdatei")
                         .arg(value)
                         .arg(QString::fromLatin1(what)));
}

} // namespace

// ---- TFTagInfo -----------------------------------------------------------------------------

void TFTagInfo::SetText(const QString &text)
{
    // FText has to be set first: TFeiertagInfo::Read passes FName itself as text, and the next
    // line overwrites it. The two fields stay in step only when the text is changed through here.
    FText = text;
    FName = OhneTrennzeichen(text);
}

// The stored string is the text with its separators. It waits in FName until TFeiertagInfo::Read
// hands it to SetText, when the version and FFeiertag are known.
void TFTagInfo::Read(TReader &reader)
{
    FName = reader.ReadString();
    FAnzeigen = reader.ReadBoolean();
    FHervorheben = reader.ReadBoolean();
}

void TFTagInfo::Write(TWriter &writer) const
{
    // FText is stored because FName can be derived from it, but not the other way round.
    writer.WriteString(FText);
    writer.WriteBoolean(FAnzeigen);
    writer.WriteBoolean(FHervorheben);
}

// ---- TFeiertagInfo -------------------------------------------------------------------------

TOrgEinheiten AlteOrgEinheiten(TFeiertag feiertag)
{
    // Supplies the units for records that store none. Both readers set FNurInOrgEinh when the
    // result is not empty, so the default case makes a day valid in the whole country.
    switch (feiertag) {
    case ftDreiKoenige:
        return {DE_BW, DE_BY};
    case ftFronleichnam:
        return {DE_BW, DE_BY, DE_HE, DE_NW, DE_RP, DE_SL};
    case ftMariaeHimmelfahrt:
        return {DE_SL};
    case ftReformationstag:
        return {DE_BB, DE_MV, DE_SN, DE_ST, DE_TH};
    case ftAllerheiligen:
        return {DE_BW, DE_BY, DE_NW, DE_RP, DE_SL};
    case ftBussUndBettag:
        return {DE_SN};
    default:
        return {};
    }
}

// A day of the user's own: ftAnwender stands for no built-in rule, so it starts with a fixed date.
// A special day starts as a working day, a holiday as a free one.
TFeiertagInfo::TFeiertagInfo(TStaat staat, bool sondertag)
    : FStaat(staat)
    , FFeiertag(ftAnwender)
    , FSondertag(sondertag)
    , FIstWerktag(sondertag)
    , FArt(ftaFestesDatum)
{
    FAnzeigen = true;
}

// A day with a built-in rule, dated by BerechneDaten from feiertag. Passing units makes it
// regional; an empty set means the whole country.
TFeiertagInfo::TFeiertagInfo(TStaat staat,
                             bool sondertag,
                             TFeiertag feiertag,
                             const QString &landName,
                             bool anzeigen,
                             bool hervorheben,
                             bool istWerktag,
                             TOrgEinheiten orgEinheiten)
    : FStaat(staat)
    , FLandName(landName)
    , FFeiertag(feiertag)
    , FSondertag(sondertag)
    , FIstWerktag(istWerktag)
    , FNurInOrgEinh(!orgEinheiten.IsEmpty())
    , FOrgEinheiten(orgEinheiten)
    , FArt(ftaBerechnet)
{
    SetText(FeiertagName(feiertag));
    FAnzeigen = anzeigen;
    FHervorheben = hervorheben;
}

TFeiertagInfo::TFeiertagInfo(bool sondertag,
                             TFeiertag feiertag,
                             bool anzeigen,
                             bool hervorheben,
                             bool istWerktag,
                             TOrgEinheiten orgEinheiten)
    : TFeiertagInfo(
        st_DE, sondertag, feiertag, QString(), anzeigen, hervorheben, istWerktag, orgEinheiten)
{
}

TFeiertagInfo::TFeiertagInfo(TReader &reader)
{
    Read(reader);
}

// A plain member copy: it shares the source's base pointer and identifier. AddInfo assigns a new
// identifier only when it finds 0, so a copy meant as a further day needs its identifier reset
// first.
TFeiertagInfo::TFeiertagInfo(const TFeiertagInfo &source) = default;

std::unique_ptr<TFeiertagInfo>
TFeiertagInfo::CreateOld(TReader &reader, int aktFileVers, bool sondertag)
{
    std::unique_ptr<TFeiertagInfo> info(new TFeiertagInfo());
    info->ReadOld(reader, aktFileVers, sondertag);
    return info;
}

// Leaves FNurInOrgEinh alone; while that is false, IstFeiertag ignores the units set here.
void TFeiertagInfo::SetOrgEinheiten(TOrgEinheiten units)
{
    FOrgEinheiten = units;
}

// Reads a record in the format set by TFeiertagVersionScope. Versions below 4 lack country,
// country name and units, which are filled in from German defaults. An ordinal outside its enum
// raises before it is cast.
void TFeiertagInfo::Read(TReader &reader)
{
    const int version = GFeiertagLeseVersion;
    TFTagInfo::Read(reader);
    if (version >= 4) {
        const int32_t staat = reader.ReadInteger();
        if (staat < st_XY || staat > st_ZZ)
            UngueltigerWert("das Land", staat);
        FStaat = TStaat(staat);
        FLandName = reader.ReadString();
    } else {
        FStaat = st_DE;
        FLandName.clear();
    }
    const int32_t feiertag = reader.ReadInteger();
    if (feiertag < 0 || feiertag >= FeiertagAnzahl)
        UngueltigerWert("den Feiertag", feiertag);
    FFeiertag = TFeiertag(feiertag);
    FSondertag = reader.ReadBoolean();
    // Special days of older records belong to no country, so the st_DE set above is replaced once
    // the flag is known.
    if (version < 4 && FSondertag)
        FStaat = st_XY;
    FIntID = reader.ReadInteger();
    // AddInfo sets FNextID to one above the highest identifier it meets; this limit bounds how far
    // a record can push it.
    if (FIntID > TFeiertage::HoechsteKennung)
        UngueltigerWert("die Kennung", FIntID);
    FIstWerktag = reader.ReadBoolean();
    FOrgEinheiten = {};
    if (version >= 4) {
        FNurInOrgEinh = reader.ReadBoolean();
        // The units are a list in which true announces another ordinal and false ends it: DE_BW
        // and DE_BY come as true, 0, true, 1, false. An ordinal outside 0 to 55 is skipped without
        // failing the record.
        while (reader.ReadBoolean()) {
            const int32_t unit = reader.ReadInteger();
            if (unit >= 0 && unit < OrgEinheitSetGroesse)
                FOrgEinheiten.Include(TOrgEinheit(unit));
        }
    } else {
        FOrgEinheiten = AlteOrgEinheiten(FFeiertag);
        FNurInOrgEinh = !FOrgEinheiten.IsEmpty();
    }
    const int32_t art = reader.ReadInteger();
    if (art < ftaBerechnet || art > ftaFestesDatum)
        UngueltigerWert("die Regel", art);
    FArt = TFTArt(art);
    FBasisID = reader.ReadInteger();
    // Only the identifier is known here, as the base may come later in the file; BasisAufloesen
    // sets the pointer when all days are present.
    FBasiertAuf = nullptr;
    FTage = reader.ReadInteger();
    FXWoTag = uint16_t(reader.ReadInteger());
    FWoTag = uint16_t(reader.ReadInteger());
    FNDMonat = uint16_t(reader.ReadInteger());
    FNDTag = uint16_t(reader.ReadInteger());
    FMonat = uint16_t(reader.ReadInteger());
    FTag = uint16_t(reader.ReadInteger());
    // Comes last because records before version 3 need FFeiertag to obtain the text with its
    // separators. From version 3 on, the string read into FName already has them.
    SetText(version < 3 ? FeiertagTrennText(FFeiertag, FName) : FName);
}

// Reads the older record, whose order differs from Read: the rule comes first and the flags stand
// before the text. Country, working-day flag and units are not stored and get derived; whether it
// is a special day is the caller's knowledge. Identifier, rule kind and base exist only above
// version 2.
void TFeiertagInfo::ReadOld(TReader &reader, int aktFileVers, bool sondertag)
{
    const int32_t feiertag = reader.ReadInteger();
    if (feiertag < 0 || feiertag >= FeiertagAnzahl)
        UngueltigerWert("den Feiertag", feiertag);
    FFeiertag = TFeiertag(feiertag);
    if (aktFileVers > 2) {
        FIntID = reader.ReadInteger();
        if (FIntID > TFeiertage::HoechsteKennung)
            UngueltigerWert("die Kennung", FIntID);
    }
    FAnzeigen = reader.ReadBoolean();
    FHervorheben = reader.ReadBoolean();
    SetText(FeiertagTrennText(FFeiertag, reader.ReadString()));
    if (aktFileVers > 2) {
        const int32_t art = reader.ReadInteger();
        if (art < ftaBerechnet || art > ftaFestesDatum)
            UngueltigerWert("die Regel", art);
        FArt = TFTArt(art);
        FBasisID = reader.ReadInteger();
        FTage = reader.ReadInteger();
        FXWoTag = uint16_t(reader.ReadInteger());
        FWoTag = uint16_t(reader.ReadInteger());
        FNDMonat = uint16_t(reader.ReadInteger());
        FNDTag = uint16_t(reader.ReadInteger());
    } else {
        // Up to version 2 a single boolean chose between computed and fixed date. The fields of
        // the weekday rule get 1, which is a valid weekday, month and day if that rule is chosen
        // later.
        FArt = reader.ReadBoolean() ? ftaBerechnet : ftaFestesDatum;
        FXWoTag = FWoTag = FNDMonat = FNDTag = 1;
    }
    FMonat = uint16_t(reader.ReadInteger());
    FTag = uint16_t(reader.ReadInteger());
    FStaat = st_DE;
    FSondertag = sondertag;
    FOrgEinheiten = AlteOrgEinheiten(FFeiertag);
    FNurInOrgEinh = !FOrgEinheiten.IsEmpty();
    // Old records have no working-day flag. Regional days such as ftFronleichnam fall under
    // default and count as working days for the country; IstFreierTag still answers true for their
    // own states, because FNurInOrgEinh was set above.
    switch (FFeiertag) {
    case ftNeujahr:
    case ftKarfreitag:
    case ftOstersonntag:
    case ftOstermontag:
    case ftMaifeiertag:
    case ftChristiHimmelfahrt:
    case ftPfinstsonntag:
    case ftPfinstmontag:
    case ftDeutscheEinheit:
    case ftWeihnachtstag1:
    case ftWeihnachtstag2:
        FIstWerktag = false;
        break;
    default:
        FIstWerktag = true;
    }
}

// Writes the newest format only, in the order in which Read takes it for version 4 and up. A
// change of order or fields needs a new version number and a branch in Read.
void TFeiertagInfo::Write(TWriter &writer) const
{
    TFTagInfo::Write(writer);
    writer.WriteInteger(int32_t(FStaat));
    writer.WriteString(FLandName);
    writer.WriteInteger(int32_t(FFeiertag));
    writer.WriteBoolean(FSondertag);
    writer.WriteInteger(FIntID);
    writer.WriteBoolean(FIstWerktag);
    writer.WriteBoolean(FNurInOrgEinh);
    for (int unit = 0; unit < OrgEinheitSetGroesse; ++unit) {
        if (FOrgEinheiten.Contains(TOrgEinheit(unit))) {
            writer.WriteBoolean(true);
            writer.WriteInteger(int32_t(unit));
        }
    }
    // Ends the unit list; without it Read would take the rule that follows for another list entry.
    writer.WriteBoolean(false);
    writer.WriteInteger(int32_t(FArt));
    // The identifier comes from the resolved pointer and not from FBasisID. BasisAufloesen must
    // therefore have run before saving, or the link to the base is written as 0.
    writer.WriteInteger(FBasiertAuf ? FBasiertAuf->FIntID : int32_t(0));
    writer.WriteInteger(FTage);
    writer.WriteInteger(int32_t(FXWoTag));
    writer.WriteInteger(int32_t(FWoTag));
    writer.WriteInteger(int32_t(FNDMonat));
    writer.WriteInteger(int32_t(FNDTag));
    writer.WriteInteger(int32_t(FMonat));
    writer.WriteInteger(int32_t(FTag));
}

QString TFeiertagInfo::GetNatName() const
{
    return FLandName.isEmpty() ? FText : FLandName;
}

// The short unit names separated by spaces, or an empty string for a day that is valid in the
// whole country.
QString TFeiertagInfo::GetOrgEinheiten() const
{
    if (!FNurInOrgEinh || FOrgEinheiten.IsEmpty())
        return QString();
    return OrgEinheitenKuerzel(FStaat, FOrgEinheiten)
        .replace(QStringLiteral(", "), QStringLiteral(" "));
}

// Builds "date: name" or "name (date)" and appends the country code, the units or both in
// brackets, as in [code: units]. Days of st_XY show no code. The date is that of the year
// calculated last.
QString TFeiertagInfo::GetBezeichnung(bool nachDatum, bool zeigeStaat) const
{
    const QString date = TagMonatText(FAktTag, FAktMonat);
    QString text = nachDatum ? date + QStringLiteral(": ") + FName
                             : FName + QStringLiteral(" (") + date + QLatin1Char(')');
    const QString units = GetOrgEinheiten();
    if (zeigeStaat && FStaat != st_XY) {
        text += QStringLiteral(" [") + StaatCode(FStaat);
        if (!units.isEmpty())
            text += QStringLiteral(": ") + units;
        text += QLatin1Char(']');
    } else if (!units.isEmpty()) {
        text += QStringLiteral(" [") + units + QLatin1Char(']');
    }
    return text;
}

// FAusgenommen overrides the unit list. BerechneDaten fills it for one year, so the answer holds
// for the year calculated last.
bool TFeiertagInfo::IstFeiertag(TOrgEinheit orgEinheit) const
{
    return (!FNurInOrgEinh || FOrgEinheiten.Contains(orgEinheit))
        && !FAusgenommen.Contains(orgEinheit);
}

// With FIstWerktag set and the units DE_BW and DE_BY, DE_BY gets true by the second condition,
// while DE_BE already fails IstFeiertag. A special day is never free.
bool TFeiertagInfo::IstFreierTag(TOrgEinheit orgEinheit) const
{
    if (FSondertag || !IstFeiertag(orgEinheit))
        return false;
    // Regional days count as working days for the country as a whole.
    return !FIstWerktag || (FNurInOrgEinh && orgEinheit != OE_XY);
}

// Takes the units from the check marks; SetBundeslaender goes the other way. The set is replaced
// as a whole, so a unit without a row in the list is lost. Each row must carry its unit ordinal
// under Qt::UserRole, as FuelleOrgEinheitenLV stores it.
void TFeiertagInfo::GetBundeslaender(const QListWidget &items)
{
    FOrgEinheiten = {};
    for (int i = 0; i < items.count(); ++i) {
        const QListWidgetItem *item = items.item(i);
        const int unit = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && unit >= 0 && unit < OrgEinheitSetGroesse)
            FOrgEinheiten.Include(TOrgEinheit(unit));
    }
}

void TFeiertagInfo::SetBundeslaender(QListWidget &items) const
{
    for (int i = 0; i < items.count(); ++i) {
        QListWidgetItem *item = items.item(i);
        const int unit = item->data(Qt::UserRole).toInt();
        const bool on
            = unit >= 0 && unit < OrgEinheitSetGroesse && FOrgEinheiten.Contains(TOrgEinheit(unit));
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- TFeiertage ----------------------------------------------------------------------------

namespace {

int NamenVergleich(const TFeiertagInfo *a, const TFeiertagInfo *b)
{
    int result = QString::compare(a->FName, b->FName, Qt::CaseInsensitive);
    // Equal names (New Year in many countries) keep a fixed order, so files come out the same.
    if (result == 0)
        result = int(a->FStaat) - int(b->FStaat);
    if (result == 0)
        result = a->FIntID < b->FIntID ? -1 : a->FIntID > b->FIntID ? 1 : 0;
    return result;
}

// Month, day, country and kind come first, in the order GetFirstIndex compares them; the two must
// be changed together. Days that do not occur in the year have 0 for both month and day and stand
// at the front.
int DatumVergleich(const TFeiertagInfo *a, const TFeiertagInfo *b)
{
    if (a->FAktMonat != b->FAktMonat)
        return int(a->FAktMonat) - int(b->FAktMonat);
    if (a->FAktTag != b->FAktTag)
        return int(a->FAktTag) - int(b->FAktTag);
    if (a->FStaat != b->FStaat)
        return int(a->FStaat) - int(b->FStaat);
    if (a->FSondertag != b->FSondertag)
        return int(a->FSondertag) - int(b->FSondertag);
    int result = QString::compare(a->FName, b->FName, Qt::CaseInsensitive);
    if (result == 0)
        result = a->FIntID < b->FIntID ? -1 : a->FIntID > b->FIntID ? 1 : 0;
    return result;
}

// GetInfo searches with an item that has nothing but its identifier set, so no other field may be
// compared here.
int IDVergleich(const TFeiertagInfo *a, const TFeiertagInfo *b)
{
    return a->FIntID < b->FIntID ? -1 : a->FIntID > b->FIntID ? 1 : 0;
}

QString NamenText(const TFeiertagInfo *info)
{
    return info->FName;
}

} // namespace

// Three orders of the same items: by name, by date and by identifier. FNamen is the one that frees
// them; the other two only refer to them.
TFeiertage::TFeiertage()
    : TDatenBestand(FeiertagDateiName, FeiertagMagic, FeiertagVersion)
    , FNamen(NamenVergleich, NamenText, true)
    , FNachDatum(DatumVergleich, NamenText, false)
    , FIntIDs(IDVergleich, NamenText, false)
{
}

TFeiertage::~TFeiertage() = default;

// With FNextID at 10, a day with identifier 0 gets 10, and one that brings 15 moves FNextID to 16.
// The identifier must be final before the day enters FIntIDs, which is ordered by it.
void TFeiertage::AddInfo(TFeiertagInfo *info)
{
    if (info->FIntID == 0)
        info->FIntID = FNextID++;
    else if (info->FIntID >= FNextID)
        FNextID = info->FIntID + 1;
    FNamen.Add(info);
    FNachDatum.Add(info);
    FIntIDs.Add(info);
}

void TFeiertage::DeleteInfo(TFeiertagInfo *info)
{
    // The dialogs refuse to delete a base; should one go anyway, nothing may point at it.
    for (TFeiertagInfo *other : FNamen)
        if (other->FBasiertAuf == info)
            other->FBasiertAuf = nullptr;
    // The referring lists let go first, since FNamen frees the item. Pictures and the per-day
    // lookup are not handled here; LoescheFeiertag does that.
    FNachDatum.RemoveItem(info);
    FIntIDs.RemoveItem(info);
    FNamen.DeleteItem(info);
}

// Frees the days through FNamen after the other lists have dropped them. FNextID is kept, so days
// added later do not reuse identifiers.
void TFeiertage::Clear()
{
    FNachDatum.RemoveAll();
    FIntIDs.RemoveAll();
    FNamen.Clear();
}

TFeiertagInfo *TFeiertage::GetInfo(int32_t intID) const
{
    TFeiertagInfo key(st_XY, false);
    key.FIntID = intID;
    return FIntIDs.FindItem(&key);
}

// FVerwenden is the open layout's choice of days; everything counts as used unless the layout
// lists it as unused.
void TFeiertage::AlleVerwenden()
{
    for (TFeiertagInfo *info : FNamen)
        info->FVerwenden = true;
}

// FVerwTemp holds the check marks while a list is shown, so that refilling it under another filter
// loses none. Call this before the first FuelleListe with a check list, or old marks appear.
void TFeiertage::PrepareFilling()
{
    for (TFeiertagInfo *info : FNamen)
        info->FVerwTemp = info->FVerwenden;
}

// Dates a day by first dating its base, recursively; a day without the marker is already done.
// With three days in the collection and A and B based on each other, the call at depth 4 gives A
// the 1st of its month, B follows from A, and the outer calls find both resolved.
void TFeiertage::TagesDaten(TFeiertagInfo *info, uint16_t jahr, int depth)
{
    if (info->FAktTag != DatumOffen)
        return;
    TFeiertagInfo *base = info->FBasiertAuf;
    // A chain longer than the collection must run in a circle; the day then counts as having
    // no base instead of recursing for ever.
    if (!base || depth > Count()) {
        info->FAktTag = 1;
        // The month stays; a day that never had one takes January.
        if (info->FAktMonat < 1 || info->FAktMonat > 12)
            info->FAktMonat = 1;
        return;
    }
    if (base->FAktTag == DatumOffen)
        TagesDaten(base, jahr, depth + 1);
    if (info->FAktTag != DatumOffen)
        return; // resolved on the way round a circle
    if (base->FAktTag == 0 || base->FAktMonat == 0) {
        // A base without a day this year leaves the day without one too.
        info->FAktTag = 0;
        info->FAktMonat = 0;
        return;
    }
    // A fixed 29 February may serve as base in a year without one: in 2023 it becomes the 28th,
    // and one day later is 1 March. Only day and month are kept, so an offset across the year's
    // end gives a date within the same calendar year.
    const int month = qBound(1, int(base->FAktMonat), 12);
    const int day = qBound(1, int(base->FAktTag), TageImMonat(uint16_t(month), jahr));
    const QDate date = QDate(jahr, month, day).addDays(info->FTage);
    info->FAktTag = uint16_t(date.day());
    info->FAktMonat = uint16_t(date.month());
}

// Dates the days in three passes: built-in rules into a side table, then everything that needs no
// other day, then days that depend on a base. Lookups by date see the new year only after the
// final sort.
void TFeiertage::BerechneDaten(uint16_t jahr)
{
    // The built-in rules are worked out before anything changes, so that a year they cannot
    // date raises with the dates of the last year still whole.
    struct TRegelDatum
    {
        uint16_t Tag = 0;
        uint16_t Monat = 0;
        TOrgEinheiten Ausgenommen;
    };
    // Indexed like GetNamen. Both loops rely on the name order staying the same, which holds
    // because dates are not part of that order.
    std::vector<TRegelDatum> regelDaten(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < Count(); ++i) {
        const TFeiertagInfo *info = GetNamen(i);
        if (info->FArt != ftaBerechnet || info->FFeiertag == ftAnwender)
            continue;
        const TJahresGeltung geltung = JahresGeltung(info->FStaat, info->FFeiertag, jahr);
        TRegelDatum &datum = regelDaten[size_t(i)];
        // A rule that does not apply in this year leaves 0 for day and month, which matches no
        // calendar day.
        if (!geltung.Gilt)
            continue;
        FeiertagDatum(info->FFeiertag, jahr, datum.Tag, datum.Monat);
        datum.Ausgenommen = geltung.Ausgenommen;
    }
    // Set only after the rules have been worked out; if one raises, BerechneAlleDaten does not
    // take the failed year for calculated.
    FAktJahr = jahr;
    for (int32_t i = 0; i < Count(); ++i) {
        TFeiertagInfo *info = GetNamen(i);
        info->FAusgenommen = {};
        switch (info->FArt) {
        case ftaBerechnet:
            // A computed day without a built-in rule keeps the date it had.
            if (info->FFeiertag != ftAnwender) {
                const TRegelDatum &datum = regelDaten[size_t(i)];
                info->FAktTag = datum.Tag;
                info->FAktMonat = datum.Monat;
                info->FAusgenommen = datum.Ausgenommen;
            }
            break;
        case ftaBasiertAuf:
            // All dependent days get the marker before the first one is resolved, since a base can
            // stand anywhere in the name order. The old month stays for the case that no base is
            // found.
            info->FAktTag = DatumOffen;
            break;
        case ftaNachDem: {
            // A start date the year lacks (29 February) starts from the month's last day.
            const int month = qBound(1, int(info->FNDMonat), 12);
            const int day = qBound(1, int(info->FNDTag), TageImMonat(uint16_t(month), jahr));
            QDate date(jahr, month, day);
            // The first wanted weekday on or after the start date, which counts itself. From a
            // Wednesday (3), Friday (5) is 2 days ahead and Monday (1) is 7 - 3 + 1 = 5.
            const int c = IsoWochentag(date), w = info->FWoTag;
            if (c < w)
                date = date.addDays(w - c);
            else if (c > w)
                date = date.addDays(7 - c + w);
            // Adds whole weeks for the second and later occurrences: the third Sunday from 1
            // September 2024, itself a Sunday, is 14 days on, the 15th. Values 0 and 1 both mean
            // the first.
            if (info->FXWoTag >= 2)
                date = date.addDays(7 * qint64(info->FXWoTag - 1));
            info->FAktTag = uint16_t(date.day());
            info->FAktMonat = uint16_t(date.month());
            break;
        }
        case ftaFestesDatum:
            info->FAktTag = info->FTag;
            info->FAktMonat = info->FMonat;
            break;
        }
    }
    for (TFeiertagInfo *info : FNamen)
        if (info->FArt == ftaBasiertAuf)
            TagesDaten(info, jahr, 0);
    // The dates are the sort key of this list and have just changed under it; the other two orders
    // do not depend on them.
    FNachDatum.Sort();
}

// Does nothing when the year is already calculated. After a day is added or its rule is changed,
// immer must be true, or the old dates remain.
void TFeiertage::BerechneAlleDaten(uint16_t jahr, bool immer)
{
    if (jahr == FAktJahr && !immer)
        return;
    BerechneDaten(jahr);
}

// Finds direct dependants only; a day further down the chain is listed for its own base.
void TFeiertage::FindeBasiertAuf(const TFeiertagInfo *info, TStrings &strings) const
{
    strings.Clear();
    // Whatever their own rule: an entry that keeps a base from an earlier rule kind goes back
    // to it when that kind is chosen again.
    for (TFeiertagInfo *other : FNamen)
        if (other->FBasiertAuf == info)
            strings.AddObject(other->FName, other);
}

void TFeiertage::FuelleListe(TStrings &strings, TStaat staat, bool sondertage) const
{
    strings.Clear();
    for (TFeiertagInfo *info : FNachDatum)
        if (info->FStaat == staat && info->FSondertag == sondertage)
            strings.AddObject(info->FName, info);
}

// Offers the other days of a country with their dates; exclude keeps a day out of the list, and
// nullptr excludes none.
void TFeiertage::FuelleListe(TStrings &strings, TStaat staat, const TFeiertagInfo *exclude) const
{
    strings.Clear();
    for (TFeiertagInfo *info : FNachDatum)
        if (info->FStaat == staat && info != exclude)
            strings.AddObject(TagMonatText(info->FAktTag, info->FAktMonat) + QStringLiteral(": ")
                                  + info->FName,
                              info);
}

// Saves the visible check marks to FVerwTemp before rebuilding, so a change of filter or order
// keeps the user's choice.
void TFeiertage::FuelleListe(QListWidget &checkList,
                             TStaaten staaten,
                             TOrgEinheiten oEinh,
                             bool nachDatum,
                             bool sondertage,
                             bool zeigeStaat) const
{
    for (int i = 0; i < checkList.count(); ++i) {
        const QListWidgetItem *item = checkList.item(i);
        auto *info = reinterpret_cast<TFeiertagInfo *>(item->data(Qt::UserRole).value<quintptr>());
        // A day may have been deleted since the list was filled, so the stored pointer is used
        // only if the collection still has it.
        if (info && FIntIDs.IndexOf(info) >= 0)
            info->FVerwTemp = item->checkState() == Qt::Checked;
    }
    // Without the blocker, clearing and refilling would send change signals as if the user had
    // clicked.
    const QSignalBlocker blocker(&checkList);
    checkList.clear();
    for (TFeiertagInfo *info : nachDatum ? FNachDatum : FNamen) {
        if (!staaten.Contains(info->FStaat) || info->FSondertag != sondertage)
            continue;
        // An empty oEinh filters nothing, and days of the whole country pass for any unit. With
        // oEinh holding DE_BY, a day limited to DE_SN is left out.
        if (!oEinh.IsEmpty() && info->FNurInOrgEinh && (info->FOrgEinheiten & oEinh).IsEmpty())
            continue;
        auto *item = new QListWidgetItem(info->GetBezeichnung(nachDatum, zeigeStaat), &checkList);
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(info)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(info->FVerwTemp ? Qt::Checked : Qt::Unchecked);
    }
}

// Gives the position of the first entry not before the given key, or Count() when there is none.
// The result is always true, so the caller has to check that the index is in range and the entry
// matches.
bool TFeiertage::GetFirstIndex(
    TStaat staat, uint16_t tag, uint16_t monat, bool sondertag, int32_t &index) const
{
    index = 0;
    while (index < FNachDatum.Count()) {
        const TFeiertagInfo *info = FNachDatum.GetItems(index);
        const int cmp = info->FAktMonat != monat ? int(info->FAktMonat) - int(monat)
            : info->FAktTag != tag               ? int(info->FAktTag) - int(tag)
            : info->FStaat != staat              ? int(info->FStaat) - int(staat)
                                                 : int(info->FSondertag) - int(sondertag);
        if (cmp >= 0)
            break;
        ++index;
    }
    return true;
}

namespace {

// A shown and used holiday or special day of the country on the day.
bool GiltAmTag(
    const TFeiertagInfo &info, TStaat staat, uint16_t tag, uint16_t monat, bool sondertag)
{
    // Units are not looked at: a regional day counts here for its whole country, and callers
    // narrow it down with IstFeiertag or IstFreierTag.
    return info.FStaat == staat && info.FAktTag == tag && info.FAktMonat == monat
        && info.FSondertag == sondertag && info.FAnzeigen && info.FVerwenden;
}

// When several days fall on one date the pool's order decides; in FNachDatum that is the name,
// then the identifier.
TFeiertagInfo *ErsterAmTag(
    const TObjPool<TFeiertagInfo> &pool, TStaat staat, uint16_t tag, uint16_t monat, bool sondertag)
{
    for (TFeiertagInfo *info : pool)
        if (GiltAmTag(*info, staat, tag, monat, sondertag))
            return info;
    return nullptr;
}

// Joins the days in pool order with trenner between them. nimmName chooses the plain name,
// otherwise the text keeps its separators.
QString TexteAmTag(const TObjPool<TFeiertagInfo> &pool,
                   TStaat staat,
                   uint16_t tag,
                   uint16_t monat,
                   bool sondertag,
                   const QString &trenner,
                   bool nimmName)
{
    QString text;
    for (TFeiertagInfo *info : pool) {
        if (!GiltAmTag(*info, staat, tag, monat, sondertag))
            continue;
        if (!text.isEmpty())
            text += trenner;
        text += nimmName ? info->FName : info->FText;
    }
    return text;
}

} // namespace

// Answers from the dates calculated last; the caller sees to it that BerechneAlleDaten has run for
// the year it means.
TFeiertagInfo *TFeiertage::GetFeiertag(TStaat staat, uint16_t tag, uint16_t monat) const
{
    return ErsterAmTag(FNachDatum, staat, tag, monat, false);
}

TFeiertagInfo *TFeiertage::GetSondertag(TStaat staat, uint16_t tag, uint16_t monat) const
{
    return ErsterAmTag(FNachDatum, staat, tag, monat, true);
}

QString TFeiertage::GetFeiertagText(
    TStaat staat, uint16_t tag, uint16_t monat, const QString &trenner, bool nimmName) const
{
    return TexteAmTag(FNachDatum, staat, tag, monat, false, trenner, nimmName);
}

QString TFeiertage::GetSondertagText(
    TStaat staat, uint16_t tag, uint16_t monat, const QString &trenner, bool nimmName) const
{
    return TexteAmTag(FNachDatum, staat, tag, monat, true, trenner, nimmName);
}

// Calculates the year of datum first if needed. That moves the whole collection to this year, so
// later lookups by day and month refer to it as well.
QString
TFeiertage::GetFeiertagText(TStaat staat, TDateTime datum, const QString &trenner, bool nimmName)
{
    const QDate date = KalenderDatum(datum);
    BerechneAlleDaten(uint16_t(date.year()), false);
    return GetFeiertagText(staat, uint16_t(date.day()), uint16_t(date.month()), trenner, nimmName);
}

QString
TFeiertage::GetSondertagText(TStaat staat, TDateTime datum, const QString &trenner, bool nimmName)
{
    const QDate date = KalenderDatum(datum);
    BerechneAlleDaten(uint16_t(date.year()), false);
    return GetSondertagText(staat, uint16_t(date.day()), uint16_t(date.month()), trenner, nimmName);
}

// Needed after names or dates were edited in place. FIntIDs is left out, as its key depends on
// neither.
void TFeiertage::Sort()
{
    FNamen.Sort();
    FNachDatum.Sort();
}

// Switch sorting off around a large number of additions and on again before the collection is
// searched.
void TFeiertage::SetSorting(bool on)
{
    FNamen.SetSorted(on);
    FNachDatum.SetSorted(on);
    FIntIDs.SetSorted(on);
}

// Call this when all days have been added, because GetInfo finds only what is already in FIntIDs.
// A base that is missing becomes nullptr, and TagesDaten then treats the day as having none.
void TFeiertage::BasisAufloesen()
{
    for (TFeiertagInfo *info : FNamen) {
        // Even a day based on itself keeps its base, so that the file is written back as read;
        // the dates of such circles are computed safely.
        info->FBasiertAuf = info->FBasisID != 0 ? GetInfo(info->FBasisID) : nullptr;
    }
}

void TFeiertage::StandardFeiertageAlle()
{
    StandardFeiertageHinzu(*this,
                           ssAllgemein | ssDeutschland | ssAndere | ssNachtraegeDeutschland
                               | ssNachtraegeAndere);
}

// The list is read to its end before the selection changes, so an exception during reading leaves
// the current one in place.
void TFeiertage::ReadLayout(TReader &reader)
{
    SetLayoutAuswahl(ReadLayoutAuswahl(reader));
}

std::vector<int32_t> TFeiertage::ReadLayoutAuswahl(TReader &reader)
{
    std::vector<int32_t> ungenutzt;
    // Layouts up to version 17 have no such list. Nothing may be read for them, and the empty
    // result makes every day count as used.
    if (LeseLayoutVersion() <= 17)
        return ungenutzt;
    while (reader.ReadBoolean())
        ungenutzt.push_back(reader.ReadInteger());
    return ungenutzt;
}

void TFeiertage::SetLayoutAuswahl(const std::vector<int32_t> &Ungenutzt)
{
    // Starts from all days used, so marks of the previous layout do not carry over. Identifiers
    // that no longer exist are ignored.
    AlleVerwenden();
    for (const int32_t id : Ungenutzt)
        if (TFeiertagInfo *info = GetInfo(id))
            info->FVerwenden = false;
}

// Stores only the unused days, so a holiday added later counts as used in older layouts. If 7 and
// 12 are unused, the list is true, 7, true, 12, false.
void TFeiertage::WriteLayout(TWriter &writer) const
{
    for (TFeiertagInfo *info : FIntIDs) {
        if (!info->FVerwenden) {
            writer.WriteBoolean(true);
            writer.WriteInteger(info->FIntID);
        }
    }
    writer.WriteBoolean(false);
}

TFeiertage &Feiertage()
{
    // Created at the first call and shared by the whole program, including the dates of its
    // current year.
    static TFeiertage collection;
    return collection;
}

void BerechneFeiertage(uint16_t jahr, bool immer)
{
    Feiertage().BerechneAlleDaten(jahr, immer);
}

void BerechneFeiertageDatum(bool immer, TDateTime datum)
{
    BerechneFeiertage(uint16_t(KalenderDatum(datum).year()), immer);
}

} // namespace opv

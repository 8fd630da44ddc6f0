/*
 * Keeps the festivals, reads and writes their data file, converts the older format and works out
 * on which days of given years they fall. TFesttage holds each festival in two pools: FNamen owns
 * it and sorts by name, FNachDatum only points at it and sorts by month and day, so both must
 * change together. TPTTermine caches the occurrences of one group by day, filled by
 * BerechneTermine before FuelleListe can list them. Its entries point at the festivals, so it is
 * reset before festivals are freed.
 */
#include "calendar/OPV_Festtage.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "pictures/BildInfo.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <exception>

namespace opv {

namespace {

// Case is ignored, and the ID settles equal names, so two festivals compare equal only when their
// IDs are equal as well.
int VergleicheFesttagNamen(const TFesttagInfo *a, const TFesttagInfo *b)
{
    if (const int c = QString::compare(a->FName, b->FName, Qt::CaseInsensitive); c != 0)
        return c;
    return a->FIntID < b->FIntID ? -1 : (a->FIntID > b->FIntID ? 1 : 0);
}

// The year plays no part, as the pool serves questions about a day in whatever year. On the same
// day the name decides, which also fixes the festival GetFesttag returns.
int VergleicheFesttagDaten(const TFesttagInfo *a, const TFesttagInfo *b)
{
    if (a->FAktMonat != b->FAktMonat)
        return a->FAktMonat < b->FAktMonat ? -1 : 1;
    if (a->FAktTag != b->FAktTag)
        return a->FAktTag < b->FAktTag ? -1 : 1;
    return VergleicheFesttagNamen(a, b);
}

QString FesttagName(const TFesttagInfo *info)
{
    return info->FName;
}

// A plain cast would round towards zero and put negative values on the wrong day: -1.25 belongs to
// day -2, not -1.
int32_t GanzerTag(TDateTime datum)
{
    return int32_t(std::floor(datum));
}

// Only the whole day counts, so a search finds an occurrence whatever the time in the date asked
// for.
int VergleichePTTermine(const TPTTermin *a, const TPTTermin *b)
{
    const int32_t tagA = GanzerTag(a->FDatum);
    const int32_t tagB = GanzerTag(b->FDatum);
    return tagA < tagB ? -1 : (tagA > tagB ? 1 : 0);
}

// Puts the day number itself into the object slot of a string list. It is no address and must
// never be followed; ObjektDatum turns it back.
void *DatumObjekt(TDateTime datum)
{
    return reinterpret_cast<void *>(intptr_t(GanzerTag(datum)));
}

int32_t ObjektDatum(void *objekt)
{
    return int32_t(reinterpret_cast<intptr_t>(objekt));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TFesttagInfo

TFesttagInfo::TFesttagInfo(TTerminGruppe *terminGruppe)
    : FGruppe(terminGruppe)
    , FJahr(uint16_t(QDate::currentDate().year()))
{
    FAnzeigen = true;
}

// Makes a copy for the given group. The picture is cloned, so each festival owns its own, and the
// ID is not taken over; AddInfo assigns one where it is 0.
TFesttagInfo::TFesttagInfo(TTerminGruppe *terminGruppe, const TFesttagInfo &source)
    : FGruppe(terminGruppe)
    , FVerwJahr(source.FVerwJahr)
    , FJahr(source.FJahr)
    , FEinmalig(source.FEinmalig)
    , FXMal(source.FXMal)
    , FVerwBild(source.FVerwBild)
    , BildInfo(source.BildInfo ? std::make_unique<TBildInfo>(*source.BildInfo) : nullptr)
{
    FName = source.FName;
    FAnzeigen = source.FAnzeigen;
    FHervorheben = source.FHervorheben;
    FAktMonat = source.FAktMonat;
    FAktTag = source.FAktTag;
}

TFesttagInfo::TFesttagInfo(TReader &reader, int32_t formatVersion, int32_t bildVersion)
{
    ReadRecord(reader, formatVersion, bildVersion);
}

TFesttagInfo::~TFesttagInfo() = default;

std::unique_ptr<TFesttagInfo>
TFesttagInfo::CreateOld(TReader &reader, int32_t aktFileVers, TTerminGruppe *gruppe)
{
    auto info = std::make_unique<TFesttagInfo>(gruppe);
    // Values that have no use here must still be read, or all that follow would be taken from the
    // wrong place.
    reader.ReadInteger();
    if (aktFileVers > 2)
        reader.ReadInteger();
    info->FAnzeigen = reader.ReadBoolean();
    info->FHervorheben = reader.ReadBoolean();
    info->FName = reader.ReadString();
    info->FText = info->FName;
    // Later versions hold seven integers where versions up to 2 hold one Boolean.
    if (aktFileVers > 2) {
        for (int i = 0; i < 7; ++i)
            reader.ReadInteger();
    } else {
        reader.ReadBoolean();
    }
    info->FAktMonat = uint16_t(reader.ReadInteger());
    info->FAktTag = uint16_t(reader.ReadInteger());
    return info;
}

void TFesttagInfo::ReadRecord(TReader &reader, int32_t formatVersion, int32_t bildVersion)
{
    TFTagInfo::Read(reader);
    if (formatVersion >= 3)
        SetText(FName);
    else
        FText = FName;
    // The file holds the group's ID, with 0 written for none, and the group list turns it back
    // into a pointer.
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FAktMonat = uint16_t(reader.ReadInteger());
    FAktTag = uint16_t(reader.ReadInteger());
    FVerwJahr = reader.ReadBoolean();
    FJahr = uint16_t(reader.ReadInteger());
    FEinmalig = reader.ReadBoolean();
    FXMal = reader.ReadBoolean();
    FVerwBild = reader.ReadBoolean();
    // The object may already hold a picture from before; the flag that follows tells whether the
    // record has one.
    BildInfo.reset();
    if (reader.ReadBoolean()) {
        BildInfo = std::make_unique<TBildInfo>(reader, bildVersion, true);
    }
}

// Assumes the layout that Write produces. Records from older files come through the constructor
// that is given both versions.
void TFesttagInfo::Read(TReader &reader)
{
    ReadRecord(reader, 3, TFesttage::BildVersion);
}

// ReadRecord reads these values in the same order, so a change here needs a matching one there and
// a new format version for files already written.
void TFesttagInfo::Write(TWriter &writer) const
{
    TFTagInfo::Write(writer);
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteInteger(int32_t(FAktMonat));
    writer.WriteInteger(int32_t(FAktTag));
    writer.WriteBoolean(FVerwJahr);
    writer.WriteInteger(int32_t(FJahr));
    writer.WriteBoolean(FEinmalig);
    writer.WriteBoolean(FXMal);
    writer.WriteBoolean(FVerwBild);
    writer.WriteBoolean(BildInfo != nullptr);
    if (BildInfo)
        BildInfo->Write(writer);
}

// A festival recurs each year unless FVerwJahr and FEinmalig are both set. With both and FJahr
// 2024 it is found in 2024 but not in 2025.
bool TFesttagInfo::Found(const TTerminGruppe *gruppe,
                         uint16_t tag,
                         uint16_t monat,
                         uint16_t jahr) const
{
    return FAnzeigen && FGruppe == gruppe && FAktMonat == monat && FAktTag == tag
        && !(FVerwJahr && FEinmalig && FJahr != jahr);
}

// With FJahr 1990, the year 2024 gives "34. " before the text. In 1990 itself and earlier the text
// stands alone.
QString TFesttagInfo::GetText(uint16_t jahr) const
{
    if (FVerwJahr && FXMal && FJahr < jahr)
        return QString::number(int(jahr) - int(FJahr)) + QStringLiteral(". ") + FText;
    return FText;
}

// ---------------------------------------------------------------------------------------------
// TFesttage

TFesttage::TFesttage()
    : TDatenBestand(QStringLiteral("Festtage.pvd3"), QStringLiteral("@PVD_FESTTAGE@"), 3)
    , FNamen(&VergleicheFesttagNamen, &FesttagName, true)
    , FNachDatum(&VergleicheFesttagDaten, &FesttagName, false)
{
    FNamen.SetSorted(true);
    FNachDatum.SetSorted(true);
}

TFesttage::~TFesttage()
{
    // Drops the bare pointers before FNamen frees the festivals they point at.
    FNachDatum.RemoveAll();
}

// Hands the festival over to FNamen. The ID must be set before the two Adds, because both sort
// orders fall back on it.
void TFesttage::AddInfo(TFesttagInfo *info)
{
    if (info->FIntID == 0)
        info->FIntID = FNextID++;
    FNamen.Add(info);
    FNachDatum.Add(info);
}

void TFesttage::DeleteInfo(TFesttagInfo *info)
{
    if (FNamen.IndexOf(info) < 0)
        return;
    // The computed occurrences point at the festivals; they are computed anew on the next
    // question rather than keep a freed one.
    PTTermine().Reset();
    // The pool that only points lets go first; DeleteItem then frees the festival.
    FNachDatum.RemoveItem(info);
    FNamen.DeleteItem(info);
}

void TFesttage::Clear()
{
    if (FNamen.Count() > 0)
        PTTermine().Reset();
    FNachDatum.RemoveAll();
    FNamen.Clear();
}

// Needed after names or dates have been changed in place, since the pools do not notice that.
void TFesttage::Sort()
{
    FNamen.Sort();
    FNachDatum.Sort();
}

// Adds to the counter without resetting it, so the caller sets the start value and can sum over
// several collections.
void TFesttage::CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const
{
    for (const TFesttagInfo *info : FNamen)
        if (info->FGruppe == gruppe)
            ++used;
}

// The festivals of the group are kept and move to the standard group. The file is written only
// when at least one has moved.
void TFesttage::DeleteGruppe(const TTerminGruppe *gruppe)
{
    bool verschoben = false;
    for (TFesttagInfo *info : FNamen) {
        if (info->FGruppe == gruppe) {
            info->FGruppe = StandardGruppe();
            verschoben = true;
        }
    }
    if (verschoben)
        Write();
}

void TFesttage::FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const
{
    strings.Clear();
    for (TFesttagInfo *info : FNamen)
        if (info->FGruppe == terminGruppe)
            strings.AddObject(info->FName, info);
}

// When several festivals fall on the day, the first by name is returned.
TFesttagInfo *TFesttage::GetFesttag(const TTerminGruppe *terminGruppe,
                                    uint16_t tag,
                                    uint16_t monat,
                                    uint16_t jahr) const
{
    for (TFesttagInfo *info : FNachDatum)
        if (info->Found(terminGruppe, tag, monat, jahr))
            return info;
    return nullptr;
}

// Goes through FNamen, so the texts of a day are joined in the order of the names. The separator
// goes only between texts.
QString TFesttage::GetFesttagName(const TTerminGruppe *terminGruppe,
                                  uint16_t tag,
                                  uint16_t monat,
                                  uint16_t jahr,
                                  const QString &trenner) const
{
    QString text;
    for (const TFesttagInfo *info : FNamen) {
        if (!info->Found(terminGruppe, tag, monat, jahr))
            continue;
        if (!text.isEmpty())
            text += trenner;
        text += info->GetText(jahr);
    }
    return text;
}

// The additional day, in the same month, is asked only when the first has no festival at all. A
// festival without a picture on the first day still ends the search, and only the first festival
// of a day is considered.
TBildInfo *TFesttage::GetBildInfo(const TTerminGruppe *terminGruppe,
                                  uint16_t tag,
                                  uint16_t monat,
                                  uint16_t jahr,
                                  uint16_t zusTag) const
{
    TFesttagInfo *info = GetFesttag(terminGruppe, tag, monat, jahr);
    if (!info && zusTag != 0)
        info = GetFesttag(terminGruppe, zusTag, monat, jahr);
    return info && info->ZeigeBild() ? info->BildInfo.get() : nullptr;
}

// Returns false when the marker does not match and throws on a negative count. Records go to the
// caller's list, not into the pools, so a failure halfway changes no festival.
bool TFesttage::LeseAlt(TReader &reader,
                        TTerminGruppe *gruppe,
                        std::vector<std::unique_ptr<TFesttagInfo>> &gelesen)
{
    if (reader.NextValue() != vaString || reader.ReadString() != QStringLiteral("@DPVFT@"))
        return false;
    const int32_t version = reader.ReadInteger();
    const int32_t anzahl = reader.ReadInteger();
    if (anzahl < 0)
        throw EReadError(QStringLiteral("Ungültige Anzahl"));
    for (int32_t i = 0; i < anzahl; ++i)
        gelesen.push_back(TFesttagInfo::CreateOld(reader, version, gruppe));
    return true;
}

bool TFesttage::Import(const QString &fileName, TTerminGruppe *terminGruppe)
{
    QFile datei(fileName);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    std::vector<std::unique_ptr<TFesttagInfo>> gelesen;
    try {
        TReader reader(datei, DataStreamBufferSize);
        if (!LeseAlt(reader, terminGruppe, gelesen))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    // Everything has been read by now, so an unreadable file leaves the collection as it was.
    // Sorting stays off while the festivals are added and is switched on again once all are in.
    FNamen.SetSorted(false);
    FNachDatum.SetSorted(false);
    for (auto &info : gelesen)
        AddInfo(info.release());
    FNamen.SetSorted(true);
    FNachDatum.SetSorted(true);
    return true;
}

// Looks for the file in the older format and converts it. Having none is no error and returns
// true; one that cannot be read sets the error text and returns false.
bool TFesttage::DateiFehlt()
{
    const QString alt = Optionen().RootPath + AlteDateiName;
    if (!QFile::exists(alt))
        return true;
    Clear();
    PTTermine().Reset();
    if (!Import(alt, StandardGruppe())) {
        SetzeFehler(DatenDateiLesefehlerText(AlteDateiName));
        return false;
    }
    // The festivals are already in memory, so a failed write does not make the conversion fail.
    try {
        Write();
    } catch (const std::exception &) {
        // The old file stays and is converted again at the next start.
    }
    return true;
}

void TFesttage::LeseKopf(TReader &reader, int32_t version)
{
    // Files of version 1 hold no picture version, so 13 is assumed. The entries are read with this
    // value, so the head has to come first.
    FLeseBildVersion = version >= 2 ? reader.ReadInteger() : 13;
}

void TFesttage::SchreibeKopf(TWriter &writer) const
{
    writer.WriteInteger(BildVersion);
}

void TFesttage::BeginneLesen()
{
    FGelesen.clear();
}

void TFesttage::LeseEintrag(TReader &reader, int32_t version)
{
    // New festivals wait in FGelesen while the pools keep the present ones. UebernimmGelesenes
    // then swaps them in, or VerwirfGelesenes frees them.
    FGelesen.push_back(std::make_unique<TFesttagInfo>(reader, version, FLeseBildVersion));
}

void TFesttage::UebernimmGelesenes()
{
    Clear();
    PTTermine().Reset();
    FNamen.SetSorted(false);
    FNachDatum.SetSorted(false);
    for (auto &info : FGelesen)
        AddInfo(info.release());
    // The pointers were released to the pools, so only empty entries are left.
    FGelesen.clear();
    FNamen.SetSorted(true);
    FNachDatum.SetSorted(true);
}

void TFesttage::VerwirfGelesenes()
{
    FGelesen.clear();
}

int32_t TFesttage::AnzahlEintraege() const
{
    // Taken from the pool that SchreibeEintraege goes through, so the count matches the entries
    // written.
    return FNamen.Count();
}

void TFesttage::SchreibeEintraege(TWriter &writer) const
{
    for (const TFesttagInfo *info : FNamen)
        info->Write(writer);
}

// ---------------------------------------------------------------------------------------------
// TPTTermin, TPTTermine

TPTTermin::TPTTermin(TDateTime datum, TFesttagInfo *info)
    : FDatum(datum)
{
    // Without a festival the occurrence is only a date, as TPTTermine needs for its search key.
    if (info)
        FInfos.push_back(info);
}

// Adds the day's festivals to a list whose lines carry their day number as object. Later days
// stand first and the lines of a day stay together; with zusammen the day gets a single line.
void TPTTermin::AddText(
    TStrings &strings, bool auchDatum, bool auchMonat, bool vornullen, bool zusammen) const
{
    const int32_t tag = GanzerTag(FDatum);
    void *objekt = DatumObjekt(FDatum);
    const QDate datum = DateTimeToDate(FDatum);
    const QString datumText
        = TagMonatKurzText(uint16_t(datum.day()), uint16_t(datum.month()), auchMonat, vornullen)
        + QLatin1Char(' ');
    const uint16_t jahr = uint16_t(datum.year());

    // A day already listed is continued after its last line. Otherwise the new line goes before
    // the first earlier day: with lines for days 105, 103 and 100, day 102 gets position 2 and day
    // 99 goes to the end.
    auto einfuegePosition = [&]() {
        const int32_t vorhanden = strings.IndexOfObject(objekt);
        if (vorhanden >= 0) {
            int32_t pos = vorhanden + 1;
            while (pos < strings.Count() && ObjektDatum(strings.Objects(pos)) == tag)
                ++pos;
            return pos;
        }
        for (int32_t i = 0; i < strings.Count(); ++i)
            if (ObjektDatum(strings.Objects(i)) <= tag)
                return i;
        return strings.Count();
    };

    if (zusammen) {
        QString namen;
        for (const TFesttagInfo *info : FInfos) {
            if (!namen.isEmpty())
                namen += QStringLiteral(" / ");
            namen += info->GetText(jahr);
        }
        const int32_t vorhanden = strings.IndexOfObject(objekt);
        // The line already there may start with the date, so only the names are appended.
        if (vorhanden >= 0) {
            strings.SetString(vorhanden,
                              strings.Strings(vorhanden) + QStringLiteral(" / ") + namen);
            return;
        }
        const QString zeile = auchDatum && !namen.isEmpty() ? datumText + namen : namen;
        strings.InsertObject(einfuegePosition(), zeile, objekt);
        return;
    }
    int32_t pos = einfuegePosition();
    // Counting on from one position keeps the festivals in the order of FInfos.
    for (const TFesttagInfo *info : FInfos) {
        const QString name = info->GetText(jahr);
        strings.InsertObject(pos++, auchDatum ? datumText + name : name, objekt);
    }
}

TPTTermine::TPTTermine()
    : FTermine(&VergleichePTTermine, TObjPoolGetString<TPTTermin>(), true)
    , FKey(std::make_unique<TPTTermin>(0.0, nullptr))
{
    FTermine.SetSorted(true);
}

TPTTermine::~TPTTermine() = default;

// Forgets the computed years as well, so the next BerechneTermine starts from nothing. The
// festivals themselves belong to TFesttage.
void TPTTermine::Reset()
{
    FTermine.Clear();
    FBerechnet.clear();
    FGruppe = nullptr;
    FVonJahr = -1;
    FBisJahr = 0;
}

TPTTermin *TPTTermine::FindeTermin(TDateTime datum) const
{
    // The one key object is reused for each search, so its date changes even though the method is
    // const.
    FKey->FDatum = datum;
    return FTermine.FindItem(FKey.get());
}

// Keeps one occurrence per day, as the pool's order cannot tell two of the same day apart.
void TPTTermine::AddTermin(TDateTime datum, TFesttagInfo *info)
{
    if (TPTTermin *termin = FindeTermin(datum))
        termin->AddInfo(info);
    else
        FTermine.Add(new TPTTermin(datum, info));
}

// Computes only what is lacking. After 2024 to 2025, asking for 2025 to 2026 adds just 2026, and
// the occurrences of 2024 stay. Another group discards everything, since an occurrence does not
// say which group it was computed for.
void TPTTermine::BerechneTermine(const TTerminGruppe *fuerGruppe, int32_t vonJahr, int32_t bisJahr)
{
    if (fuerGruppe != FGruppe) {
        FTermine.Clear();
        FBerechnet.clear();
    }
    const TFesttage &festtage = Festtage();
    for (int32_t jahr = vonJahr; jahr <= bisJahr; ++jahr) {
        // Computing a year twice would enter each festival twice on its day.
        if (std::find(FBerechnet.begin(), FBerechnet.end(), jahr) != FBerechnet.end())
            continue;
        FBerechnet.push_back(jahr);
        for (int32_t i = 0; i < festtage.Count(); ++i) {
            TFesttagInfo *info = festtage.GetItem(i);
            if (!info->FAnzeigen || info->FGruppe != fuerGruppe)
                continue;
            // The same rule as in Found: a single festival counts only in its own year.
            if (info->FVerwJahr && info->FEinmalig && info->FJahr != jahr)
                continue;
            // 29 February has no date in common years: the festival is left out there.
            const QDate datum(jahr, info->FAktMonat, info->FAktTag);
            if (!datum.isValid())
                continue;
            AddTermin(DateToDateTime(datum), info);
        }
    }
    FGruppe = fuerGruppe;
    FVonJahr = vonJahr;
    FBisJahr = bisJahr;
}

// Finds only what BerechneTermine has computed before; days without an occurrence are passed over.
// Both ends are included. The days are visited forwards, yet AddText places later ones first.
void TPTTermine::FuelleListe(TStrings &strings,
                             TDateTime vonDatum,
                             TDateTime bisDatum,
                             bool auchMonat,
                             bool vornullen,
                             bool zusammen) const
{
    for (int32_t tag = GanzerTag(vonDatum); tag <= GanzerTag(bisDatum); ++tag)
        if (TPTTermin *termin = FindeTermin(TDateTime(tag)))
            termin->AddText(strings, true, auchMonat, vornullen, zusammen);
}

// ---------------------------------------------------------------------------------------------

TFesttage &Festtage()
{
    static TFesttage festtage;
    return festtage;
}

TPTTermine &PTTermine()
{
    static TPTTermine termine;
    return termine;
}

TFesttagInfo *FesttagAm(const TTerminGruppe *gruppe, uint16_t tag, uint16_t monat, uint16_t jahr)
{
    // A day or month of 0 is unset and has no festival.
    if (tag == 0 || monat == 0)
        return nullptr;
    return Festtage().GetFesttag(gruppe, tag, monat, jahr);
}

QString FesttagText(const TTerminGruppe *gruppe,
                    uint16_t tag,
                    uint16_t monat,
                    uint16_t jahr,
                    const QString &trenner)
{
    if (tag == 0 || monat == 0)
        return QString();
    return Festtage().GetFesttagName(gruppe, tag, monat, jahr, trenner);
}

} // namespace opv

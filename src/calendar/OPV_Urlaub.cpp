/*
 * Holds the vacation periods of the appointment groups, sorted by group and start date, and
 * answers which of them touch a day or a range. Entries read from a data file are gathered first
 * and then replace the collection in one go, which also sorts them. An import path accepts an
 * older file with a simpler record layout. Groups are compared by ID throughout, and deleting a
 * group hands its periods to the default group. Code that changes the group or start of a stored
 * entry has to put it back in order afterwards.
 */
#include "calendar/OPV_Urlaub.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_TerminGruppen.h"

#include <QFile>

#include <array>

namespace opv {

namespace {

const char *const AlteDateiName = "FerienUrlaub.dcl";

// Uses 0 for an entry without a group, in sorting, comparing and writing alike.
int32_t GruppenID(const TUrlaubInfo *info)
{
    return info->FGruppe ? info->FGruppe->FIntID : 0;
}

int VergleicheUrlaube(const TUrlaubInfo *a, const TUrlaubInfo *b)
{
    // The arrays compare from left to right, so the group outweighs the date: 20 December 2024 in
    // group 1 comes before 5 January 2024 in group 2. Changing one of these four values in a
    // stored entry makes its position stale; see Einordnen.
    const auto key = [](const TUrlaubInfo *u) {
        return std::array<int, 4> {GruppenID(u), u->FStartJahr, u->FStartMonat, u->FStartTag};
    };
    const auto x = key(a);
    const auto y = key(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

QString UrlaubName(const TUrlaubInfo *info)
{
    return info->FName;
}

TUKategorie LeseKategorie(TReader &reader)
{
    const int32_t value = reader.ReadInteger();
    // Checked before the cast, so a damaged file cannot produce a category outside the enum.
    if (value < ukFerien1 || value > ukSonst4)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return TUKategorie(value);
}

// Limits one number of an old date, 0 included. The parts are checked separately, so whether day,
// month and year fit together is not decided here.
uint16_t LeseAltTeil(TReader &reader, int32_t maximum)
{
    const int32_t value = reader.ReadInteger();
    if (value < 0 || value > maximum)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return uint16_t(value);
}

// Compares IDs and not pointers; a null group matches the entries whose ID is 0.
bool GleicheGruppe(const TUrlaubInfo *info, const TTerminGruppe *gruppe)
{
    return GruppenID(info) == (gruppe ? gruppe->FIntID : 0);
}

} // namespace

// A null group is replaced by the default group, so an entry made this way starts with whatever
// StandardGruppe returns.
TUrlaubInfo::TUrlaubInfo(TTerminGruppe *gruppe, TUKategorie kategorie)
    : FGruppe(gruppe ? gruppe : StandardGruppe())
    , FKategorie(kategorie)
{
}

// Copies a period into another group or category: those two come from the arguments, the rest
// field by field from the source. A field added to the class has to be added here too.
TUrlaubInfo::TUrlaubInfo(TTerminGruppe *gruppe, TUKategorie kategorie, const TUrlaubInfo &source)
    : TUrlaubInfo(gruppe, kategorie)
{
    FName = source.FName;
    FStartTag = source.FStartTag;
    FStartMonat = source.FStartMonat;
    FStartJahr = source.FStartJahr;
    FEndeTag = source.FEndeTag;
    FEndeMonat = source.FEndeMonat;
    FEndeJahr = source.FEndeJahr;
    FBrutto = source.FBrutto;
    FAnzeigen = source.FAnzeigen;
    FFarbe = source.FFarbe;
    FNameStart = source.FNameStart;
    FNameMonat = source.FNameMonat;
    FNameEnde = source.FNameEnde;
    FMarkStart = source.FMarkStart;
    FMarkEnde = source.FMarkEnde;
}

TUrlaubInfo::TUrlaubInfo(TReader &reader)
{
    Read(reader);
}

std::unique_ptr<TUrlaubInfo> TUrlaubInfo::CreateOld(TReader &reader)
{
    // Has to be read although its value is dropped, as the category follows it in the stream.
    reader.ReadInteger(); // not used
    auto info = std::make_unique<TUrlaubInfo>(StandardGruppe(), LeseKategorie(reader));
    info->FName = reader.ReadString();
    info->FStartTag = LeseAltTeil(reader, 31);
    info->FStartMonat = LeseAltTeil(reader, 12);
    info->FStartJahr = LeseAltTeil(reader, 9999);
    info->FEndeTag = LeseAltTeil(reader, 31);
    info->FEndeMonat = LeseAltTeil(reader, 12);
    info->FEndeJahr = LeseAltTeil(reader, 9999);
    info->FAnzeigen = reader.ReadBoolean();
    // The old format holds a colour without opacity, so the entry is made fully opaque.
    info->FFarbe = AlphaColorToGPColor(255, reader.ReadInteger());
    info->FBrutto = false;
    return info;
}

// The base class part comes first, then the five values of this class, in the order Write uses. An
// exception midway leaves the fields read so far changed, so a failed object should be discarded.
void TUrlaubInfo::Read(TReader &reader)
{
    TFerienUrlaub::Read(reader);
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FKategorie = LeseKategorie(reader);
    FNameStart = reader.ReadBoolean();
    FNameMonat = reader.ReadBoolean();
    FNameEnde = reader.ReadBoolean();
}

void TUrlaubInfo::Write(TWriter &writer) const
{
    TFerienUrlaub::Write(writer);
    writer.WriteInteger(GruppenID(this));
    writer.WriteInteger(int32_t(FKategorie));
    writer.WriteBoolean(FNameStart);
    writer.WriteBoolean(FNameMonat);
    writer.WriteBoolean(FNameEnde);
}

// Gives, for example, the name followed by "[start - end]", with both dates formatted by
// FormatDate.
QString TUrlaubInfo::NameUndZeit() const
{
    return FName + QStringLiteral(" [") + FormatDate(StartDate()) + QStringLiteral(" - ")
        + FormatDate(EndeDate()) + QLatin1Char(']');
}

TUrlaube::TUrlaube()
    : TDatenBestandPool<TUrlaubInfo>(
        QStringLiteral("Urlaube.pvd3"), QStringLiteral("@PVD_URLAUB@"), 1)
    , FInfos(&VergleicheUrlaube, &UrlaubName, true)
{
    FInfos.SetSorted(true);
}

TUrlaube::~TUrlaube() = default;

// The collection takes ownership and puts the entry at its sorted place.
void TUrlaube::AddInfo(TUrlaubInfo *info)
{
    FInfos.Add(info);
}

// Call this after changing the group or start date of a stored entry: it is taken out and inserted
// again under its new key. An entry that is not in the collection is left alone and not added.
void TUrlaube::Einordnen(TUrlaubInfo *info)
{
    if (FInfos.RemoveItem(info) >= 0)
        FInfos.Add(info);
}

void TUrlaube::DeleteInfo(TUrlaubInfo *info)
{
    FInfos.DeleteItem(info);
}

int32_t TUrlaube::CountGruppe(const TTerminGruppe *gruppe) const
{
    int32_t count = 0;
    for (const TUrlaubInfo *info : FInfos)
        if (GleicheGruppe(info, gruppe))
            ++count;
    return count;
}

// Keeps the periods and moves them to the default group. As the group ID leads the sort key, the
// list is sorted again before it is saved; if nothing moved, neither happens.
void TUrlaube::DeleteGruppe(const TTerminGruppe *gruppe)
{
    const bool moved = GruppeAnStandard(FInfos, gruppe);
    if (moved) {
        FInfos.Sort();
        Write();
    }
}

// Refills the list with the names of one group and category, in order of start date. The attached
// pointers stay owned by this collection.
void TUrlaube::FillStrings(TStrings &strings,
                           const TTerminGruppe *gruppe,
                           TUKategorie kategorie) const
{
    strings.Clear();
    for (TUrlaubInfo *info : FInfos)
        if (GleicheGruppe(info, gruppe) && info->FKategorie == kategorie)
            strings.AddObject(info->FName, info);
}

// Appends to liste without clearing it, so the results of several groups can be collected in one
// vector.
void TUrlaube::FuelleListe(const TTerminGruppe *gruppe,
                           TDateTime vonDatum,
                           TDateTime bisDatum,
                           std::vector<TUrlaubInfo *> &liste) const
{
    for (TUrlaubInfo *info : FInfos)
        if (GleicheGruppe(info, gruppe) && info->Trifft(vonDatum, bisDatum))
            liste.push_back(info);
}

bool TUrlaube::IstInUrlaub(const TTerminGruppe *gruppe,
                           TUKategorie kategorie,
                           TDateTime datum) const
{
    for (const TUrlaubInfo *info : FInfos)
        if (GleicheGruppe(info, gruppe) && info->FKategorie == kategorie && info->Enthaelt(datum))
            return true;
    return false;
}

bool TUrlaube::MarkiereZeitraum(const TTerminGruppe *gruppe,
                                TUKategorie kategorie,
                                uint16_t tag,
                                uint16_t monat,
                                uint16_t jahr) const
{
    const QDate date(jahr, monat, tag);
    // A day that does not exist, such as 30 February, gives false, so a caller may go through 31
    // days for every month.
    return date.isValid() && IstInUrlaub(gruppe, kategorie, DateToDateTime(date));
}

void TUrlaube::PaintZeitraum(TGPGraphics &graphics,
                             const TGPRectF &outRect,
                             const TTerminGruppe *gruppe,
                             TUKategorie kategorie,
                             uint16_t tag,
                             uint16_t monat,
                             uint16_t jahr,
                             ARGB andereFarbe) const
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    const TDateTime day = DateToDateTime(date);
    // Does not stop at the first hit: overlapping periods are painted one after the other, the
    // later start last.
    for (const TUrlaubInfo *info : FInfos)
        if (GleicheGruppe(info, gruppe) && info->FKategorie == kategorie && info->Enthaelt(day))
            FuelleZeitraum(graphics, outRect, info->FFarbe, andereFarbe);
}

// Replaces the whole collection and takes over the given entries. Sorting is switched off while
// they are added and done once at the end, rather than finding a place for every entry.
void TUrlaube::Uebernimm(std::vector<std::unique_ptr<TUrlaubInfo>> infos)
{
    FInfos.Clear();
    FInfos.SetSorted(false);
    for (std::unique_ptr<TUrlaubInfo> &info : infos) {
        // Runs before the entry joins the collection, because the readers fill in the separate
        // date parts.
        info->UpdateStartEnde();
        FInfos.Add(info.release());
    }
    FInfos.SetSorted(true);
}

// Takes over the entries gathered in FGelesen and leaves that buffer empty for the next read.
void TUrlaube::UebernimmGelesenes()
{
    Uebernimm(std::move(FGelesen));
    FGelesen.clear();
}

// Tries the older file. True means that there was none or that it was imported, false that it
// exists but could not be read, with the error text set.
bool TUrlaube::DateiFehlt()
{
    QFile file(Optionen().RootPath + QLatin1String(AlteDateiName));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        SetzeFehler(DatenDateiLesefehlerText(QLatin1String(AlteDateiName)));
        return false;
    }
    // Collected locally, so an error in a later record discards the earlier ones and leaves the
    // collection unchanged instead of half imported.
    std::vector<std::unique_ptr<TUrlaubInfo>> infos;
    try {
        TReader reader(file, DataStreamBufferSize);
        const int32_t count = reader.ReadInteger();
        if (count < 0)
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        for (int32_t i = 0; i < count; ++i)
            infos.push_back(TUrlaubInfo::CreateOld(reader));
    } catch (const Exception &) {
        SetzeFehler(DatenDateiLesefehlerText(QLatin1String(AlteDateiName)));
        return false;
    }
    Uebernimm(std::move(infos));
    return true;
}

TUrlaube &Urlaube()
{
    // Created on first use and shared by all callers.
    static TUrlaube collection;
    return collection;
}

} // namespace opv

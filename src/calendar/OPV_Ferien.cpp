/*
 * Keeps the school holidays of the German states in one pool, ordered by state and start date, and
 * answers which of them cover a day or meet a range. Those answers rest on each period's marked
 * range, so UpdateStartEnde has to run after its dates change and before it is asked about. Import
 * brings in a yearly text table in two passes, first checking all fields, then updating or
 * creating periods. Whatever changes the pool ends with JahreNeu, which keeps the sorted list of
 * start years that Import searches.
 */
#include "calendar/OPV_Ferien.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "base/TypedStream.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace opv {

namespace {

// Arrays compare element by element, so the state decides first, then year, month and day: within
// a state 20 December 2024 comes before 2 January 2025. End and kind play no part; two periods of
// a state with the same first day compare equal.
int VergleicheFerien(const TFerienInfo *a, const TFerienInfo *b)
{
    const auto key = [](const TFerienInfo *f) {
        return std::array<int, 4> {f->FBundesland, f->FStartJahr, f->FStartMonat, f->FStartTag};
    };
    const auto x = key(a);
    const auto y = key(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

QString FerienName(const TFerienInfo *info)
{
    return info->FName;
}

constexpr qint64 ImportGrenze = 64 * 1024;

// One field of an import line, checked: a period of the given kind.
struct TImportFeld
{
    TOrgEinheit land;
    TFerienArt art;
    int startJahr;
    uint16_t startTag, startMonat, endeTag, endeMonat, endeJahr;
};

// Text that is no number gives 0, which is neither a day nor a month, so the date check in Import
// turns the file down.
uint16_t ZifferPaar(const QString &field, int position)
{
    bool ok = false;
    const int value = field.mid(position, 2).toInt(&ok);
    return ok && value >= 0 ? uint16_t(value) : 0;
}

} // namespace

QString FerienArtName(TFerienArt art)
{
    // The enum value is the index, so the order must follow TFerienArt. The entry for faAnwender
    // is empty.
    static const char *const names[]
        = {"",          "Winter", "Frühjahr", "Ostern",     "Himmelfahrt",
           "Pfingsten", "Sommer", "Herbst",   "Weihnachten"};
    return art >= faAnwender && art <= faWeihnachten ? QString::fromUtf8(names[art]) : QString();
}

TFerienInfo::TFerienInfo(TOrgEinheit bundesland)
    : FBundesland(bundesland)
{
}

TFerienInfo::TFerienInfo(TReader &reader)
{
    Read(reader);
}

void TFerienInfo::Read(TReader &reader)
{
    TFerienUrlaub::Read(reader);
    const int32_t land = reader.ReadInteger();
    const int32_t art = reader.ReadInteger();
    // Both values are checked before either is cast and stored, so no number outside the enums
    // gets into the object.
    if (land < DE_BW || land > DE_TH || art < faAnwender || art > faWeihnachten)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    FBundesland = TOrgEinheit(land);
    FFerienArt = TFerienArt(art);
}

void TFerienInfo::Write(TWriter &writer) const
{
    TFerienUrlaub::Write(writer);
    writer.WriteInteger(int32_t(FBundesland));
    writer.WriteInteger(int32_t(FFerienArt));
}

// The adjoining free days are judged by the period's own state in Germany, not by the holiday
// country and unit in the options as in the base class.
void TFerienInfo::UpdateStartEnde()
{
    TFerienUrlaub::UpdateStartEnde(st_DE, FBundesland);
}

// A period across New Year shows both years, such as "Weihnachten 2024/2025".
QString TFerienInfo::NameUndJahr() const
{
    if (FStartJahr == FEndeJahr)
        return QStringLiteral("%1 %2").arg(FName).arg(FStartJahr);
    return QStringLiteral("%1 %2/%3").arg(FName).arg(FStartJahr).arg(FEndeJahr);
}

TSchulferien::TSchulferien()
    : TDatenBestandPool<TFerienInfo>(
        QStringLiteral("SFerien.pvd3"), QStringLiteral("@PVD_FERIEN@"), 1)
    , FNachDatum(&VergleicheFerien, &FerienName, true)
{
    FNachDatum.SetSorted(true);
}

TSchulferien::~TSchulferien() = default;

void TSchulferien::AddInfo(TFerienInfo *info)
{
    FNachDatum.Add(info);
    JahreNeu();
}

void TSchulferien::Einordnen(TFerienInfo *info)
{
    // A period that is not in the pool is not added by this call.
    if (FNachDatum.RemoveItem(info) >= 0)
        FNachDatum.Add(info);
    // The start year may have changed with the days.
    JahreNeu();
}

void TSchulferien::DeleteInfo(TFerienInfo *info)
{
    FNachDatum.DeleteItem(info);
    JahreNeu();
}

// The pool is ordered by state first, so years recur: 2024, 2025 for one state and 2024 for the
// next become 2024, 2025. Sorting must come before unique, which drops only neighbouring
// duplicates, and the binary search in Import needs the order too.
void TSchulferien::JahreNeu()
{
    FJahre.clear();
    for (const TFerienInfo *info : FNachDatum)
        FJahre.push_back(info->FStartJahr);
    std::sort(FJahre.begin(), FJahre.end());
    FJahre.erase(std::unique(FJahre.begin(), FJahre.end()), FJahre.end());
}

void TSchulferien::FillStrings(TStrings &strings, TOrgEinheit land) const
{
    strings.Clear();
    for (TFerienInfo *info : FNachDatum)
        if (info->FBundesland == land)
            strings.AddObject(info->FName, info);
}

// Appends to the list without clearing it, so a caller can gather several states. The pointers
// still belong to the pool.
void TSchulferien::FuelleListe(TOrgEinheit land,
                               TDateTime vonDatum,
                               TDateTime bisDatum,
                               std::vector<TFerienInfo *> &liste) const
{
    for (TFerienInfo *info : FNachDatum)
        if (info->FBundesland == land && info->Trifft(vonDatum, bisDatum))
            liste.push_back(info);
}

// The year is the one in which the period starts: Christmas holidays from December 2024 to January
// 2025 are found under 2024.
TFerienInfo *TSchulferien::GetInfo(TOrgEinheit land, int jahr, TFerienArt art) const
{
    for (TFerienInfo *info : FNachDatum)
        if (info->FBundesland == land && info->FStartJahr == jahr && info->FFerienArt == art)
            return info;
    return nullptr;
}

TSFImportError TSchulferien::Import(const QString &fileName, const TDlgImport &dlgImport)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return sfieReadError;
    // Asking for one byte more than the limit tells a file of exactly 64 KB from a longer one.
    const QByteArray bytes = file.read(ImportGrenze + 1);
    if (bytes.size() > ImportGrenze)
        return sfieWrongFile;
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A line break after the last line starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The table has a head line, starting with a four-digit year and a semicolon, and one line for
    // each of the sixteen states.
    if (lines.size() != 17 || lines[0].size() < 5 || lines[0][4] != QLatin1Char(';'))
        return sfieWrongFile;
    bool ok = false;
    const int year = lines[0].left(4).toInt(&ok);
    if (!ok || year < 2000 || year > 2099)
        return sfieWrongFile;

    std::vector<TImportFeld> fields;
    for (int line = 1; line <= 16; ++line) {
        // The lines must follow the order of the enum; the abbreviation at the start of each is
        // checked against it.
        const TOrgEinheit land = TOrgEinheit(DE_BW + line - 1);
        const QString prefix = OrgEinheitKuerzel(land) + QLatin1Char(';');
        if (!lines[line].startsWith(prefix))
            return sfieWrongFile;
        const QStringList parts = lines[line].mid(prefix.size()).split(QLatin1Char(';'));
        if (parts.size() != 9)
            return sfieWrongFile;
        for (int i = 0; i < 9; ++i) {
            const QString &field = parts[i];
            // An empty field means no period of this kind. One already in the pool stays as it is.
            if (field.isEmpty())
                continue;
            // Four pairs of digits, each followed by one separator that is not checked:
            // "23.12-04.01" has its pairs at 0, 3, 6 and 9. Anything after the eleventh character
            // is ignored.
            if (field.size() < 11)
                return sfieWrongFile;
            TImportFeld f;
            f.land = land;
            // The first column holds the Christmas holidays that began the year before, the others
            // run from winter to Christmas: column 8 gives faWinter + 7, which is faWeihnachten.
            f.art = i == 0 ? faWeihnachten : TFerienArt(faWinter + i - 1);
            f.startTag = ZifferPaar(field, 0);
            f.startMonat = ZifferPaar(field, 3);
            f.endeTag = ZifferPaar(field, 6);
            f.endeMonat = ZifferPaar(field, 9);
            // The fields carry no year. With 2025 in the head line, "23.12-04.01" means 2024 to
            // 2025 in the first column and 2025 to 2026 in the last; an end in December stays in
            // the starting year.
            if (i == 0) {
                f.startJahr = year - 1;
                f.endeJahr = uint16_t(f.endeMonat == 12 ? year - 1 : year);
            } else {
                f.startJahr = year;
                f.endeJahr = uint16_t(f.art == faWeihnachten && f.endeMonat < 12 ? year + 1 : year);
            }
            // Every date must exist before anything changes.
            if (!QDate(f.startJahr, f.startMonat, f.startTag).isValid()
                || !QDate(f.endeJahr, f.endeMonat, f.endeTag).isValid())
                return sfieWrongFile;
            fields.push_back(f);
        }
    }
    // Without a callback, a year already present counts as refused.
    if (std::binary_search(FJahre.begin(), FJahre.end(), year) && !(dlgImport && dlgImport(year)))
        return sfieNoImport;

    for (const TImportFeld &f : fields) {
        TFerienInfo *info = GetInfo(f.land, f.startJahr, f.art);
        const bool neu = !info;
        if (neu) {
            info = new TFerienInfo(f.land);
            info->FFerienArt = f.art;
            info->FName = FerienArtName(f.art);
        } else {
            // The start date is part of the sort key, so the period leaves the pool before it
            // changes and is added again afterwards. The object stays the same and keeps its name
            // and colour.
            FNachDatum.RemoveItem(info);
        }
        info->FStartTag = f.startTag;
        info->FStartMonat = f.startMonat;
        info->FStartJahr = uint16_t(f.startJahr);
        info->FEndeTag = f.endeTag;
        info->FEndeMonat = f.endeMonat;
        info->FEndeJahr = f.endeJahr;
        info->UpdateStartEnde();
        FNachDatum.Add(info);
    }
    JahreNeu();
    return sfieNoError;
}

bool TSchulferien::IstInFerien(TDateTime datum) const
{
    return IstInFerien(TOrgEinheit(Optionen().Bundesland), datum);
}

bool TSchulferien::IstInFerien(TOrgEinheit land, TDateTime datum) const
{
    for (const TFerienInfo *info : FNachDatum)
        if (info->FBundesland == land && info->Enthaelt(datum))
            return true;
    return false;
}

bool TSchulferien::MarkiereZeitraum(TOrgEinheit land,
                                    uint16_t tag,
                                    uint16_t monat,
                                    uint16_t jahr) const
{
    const QDate date(jahr, monat, tag);
    // Parts that name no day, such as 30 February, are in no holiday.
    return date.isValid() && IstInFerien(land, DateToDateTime(date));
}

void TSchulferien::PaintZeitraum(TGPGraphics &graphics,
                                 const TGPRectF &outRect,
                                 TOrgEinheit land,
                                 uint16_t tag,
                                 uint16_t monat,
                                 uint16_t jahr,
                                 ARGB andereFarbe) const
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    const TDateTime day = DateToDateTime(date);
    // There is no stop at the first match: where holidays overlap, each fills the cell over the
    // one before.
    for (const TFerienInfo *info : FNachDatum)
        if (info->FBundesland == land && info->Enthaelt(day))
            FuelleZeitraum(graphics, outRect, info->FFarbe, andereFarbe);
}

void TSchulferien::UebernimmGelesenes()
{
    // The marked range needs the state, read after the common values.
    for (std::unique_ptr<TFerienInfo> &info : FGelesen)
        info->UpdateStartEnde();
    UebernimmInPool(FNachDatum);
    JahreNeu();
}

TSchulferien &Schulferien()
{
    static TSchulferien collection;
    return collection;
}

} // namespace opv

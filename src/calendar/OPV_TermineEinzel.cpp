/*
 * Keeps dated appointments in one pool sorted by begin and reads, writes, compares, lists and
 * paints them. Items enter through the reader constructor, through LeseAlt and CreateOld for an
 * older file, or through NeuerETermin, which leaves them in a second pool. Painting a day takes
 * two passes over the same TTerminTextRects: PaintZeitraum draws the bars and notes those of the
 * begin day, then PaintText looks the place up. The duplicate search relies on the sort order, so
 * an item whose begin, all-day flag or text is edited has to go through Einordnen.
 */
#include "calendar/OPV_TermineEinzel.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QDate>
#include <QFile>

#include <cmath>

namespace opv {

namespace {

const char *const AlteDateiE = "Standard.dpvet";
const char *const AlteKennungE = "@DPVET@";
constexpr double EineMinuteE = 1.0 / 1440;

double Datumsteil(TDateTime value)
{
    return std::floor(value);
}

int VergleicheETermine(const TETerminInfo *a, const TETerminInfo *b)
{
    return VergleicheTerminBeginn(a->FBeginn, a->FGanztaegig, a->FText, b->FBeginn, b->FGanztaegig,
                                  b->FText);
}

QString ETerminText(const TETerminInfo *info)
{
    return info->FText;
}

// The older format stores the instant as a float, the current one as a date value, hence the flag.
// The finite test is needed because NaN compares false with both bounds. The upper bound is
// exclusive and one day past 31 December 9999, so 23:59 on that day still passes.
TDateTime LeseZeitpunkt(TReader &reader, bool extended)
{
    const double value = extended ? reader.ReadFloat() : reader.ReadDate();
    if (!std::isfinite(value) || value < EncodeDate(1, 1, 1)
        || value >= EncodeDate(9999, 12, 31) + 1)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return value;
}

TDateTime Endzeitpunkt(const TETerminInfo &info)
{
    return TerminEndzeitpunkt(info.FEnde, info.FGanztaegig);
}

// Two instants less than a millisecond apart.
bool ZeitGleich(TDateTime a, TDateTime b)
{
    return std::fabs(a - b) * MSecsPerDay < 1.0;
}

} // namespace

// Two all-day items on one date are ordered by text alone, even if their begins carry different
// times. A result of 0 means equal in order only, since the end and the group play no part;
// GleicherTermin decides whether two items are the same appointment.
int VergleicheTerminBeginn(TDateTime beginnA,
                           bool ganztaegigA,
                           const QString &textA,
                           TDateTime beginnB,
                           bool ganztaegigB,
                           const QString &textB)
{
    if (Datumsteil(beginnA) != Datumsteil(beginnB))
        return Datumsteil(beginnA) < Datumsteil(beginnB) ? -1 : 1;
    if (ganztaegigA != ganztaegigB)
        return ganztaegigA ? -1 : 1;
    if (!ganztaegigA && Uhrzeit(beginnA) != Uhrzeit(beginnB))
        return Uhrzeit(beginnA) < Uhrzeit(beginnB) ? -1 : 1;
    return QString::localeAwareCompare(textA.toLower(), textB.toLower());
}

TDateTime TerminEndzeitpunkt(TDateTime ende, bool ganztaegig)
{
    return ganztaegig ? Datumsteil(ende) + 1 : ende;
}

TETerminInfo::TETerminInfo(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
{
    FFarbe = ColorToGPColor(RandomColor(128));
    FBeginn = TClock::NowValue();
    FEnde = FBeginn + 60 * EineMinuteE;
}

TETerminInfo::TETerminInfo(TTerminGruppe *gruppe, TDateTime beginn, TDateTime ende)
    : FGruppe(gruppe)
    , FBeginn(beginn)
    , FEnde(ende)
{
    FFarbe = ColorToGPColor(RandomColor(128));
}

TETerminInfo::TETerminInfo(TTerminGruppe *gruppe, const TETerminInfo &source)
    : TETerminInfo(source)
{
    FGruppe = gruppe;
}

// The fields carry no names in the file, so this order must match Write call for call; a field
// added on one side only would shift all that follow. A value that LeseZeitpunkt or LeseTerminZahl
// turns down throws EReadError, so no half-read item comes into being.
TETerminInfo::TETerminInfo(TReader &reader)
{
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FText = reader.ReadString();
    FBeginn = LeseZeitpunkt(reader, false);
    FEnde = LeseZeitpunkt(reader, false);
    FGanztaegig = reader.ReadBoolean();
    FEndeOffen = reader.ReadBoolean();
    FFarbe = LeseFarbe64(reader);
    FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
    FAnzeigen = reader.ReadBoolean();
    FMarkieren = reader.ReadBoolean();
    FSelected = reader.ReadBoolean();
}

// Reads the older layout, whose fields stand in another order and whose colour comes as a TColor
// with a separate alpha of 0 to 255. The record names no group, so the caller supplies it.
std::unique_ptr<TETerminInfo> TETerminInfo::CreateOld(TReader &reader, TTerminGruppe *gruppe)
{
    auto info = std::make_unique<TETerminInfo>(gruppe);
    info->FText = reader.ReadString();
    info->FAnzeigen = reader.ReadBoolean();
    info->FMarkieren = reader.ReadBoolean();
    const TColor colour = reader.ReadInteger();
    const int32_t alpha = LeseTerminZahl(reader, 0, 255);
    info->FFarbe = AlphaColorToGPColor(uint8_t(alpha), colour);
    info->FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
    info->FBeginn = LeseZeitpunkt(reader, true);
    info->FEnde = LeseZeitpunkt(reader, true);
    info->FEndeOffen = reader.ReadBoolean();
    info->FGanztaegig = reader.ReadBoolean();
    info->FSelected = reader.ReadBoolean();
    return info;
}

void TETerminInfo::Write(TWriter &writer) const
{
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteString(FText);
    writer.WriteDate(FBeginn);
    writer.WriteDate(FEnde);
    writer.WriteBoolean(FGanztaegig);
    writer.WriteBoolean(FEndeOffen);
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteInteger(FMuster);
    writer.WriteBoolean(FAnzeigen);
    writer.WriteBoolean(FMarkieren);
    writer.WriteBoolean(FSelected);
}

QString TETerminInfo::GetTerminText() const
{
    if (FGanztaegig)
        return FText;
    return FormatTime(Uhrzeit(FBeginn)) + QStringLiteral(": ") + FText;
}

bool TETerminInfo::GleicherTermin(const TETerminInfo &other) const
{
    // Times read back from a text or another program differ from the stored ones in the last
    // bits of the day fraction; the texts come last, since they are the dearest to compare.
    return FGruppe == other.FGruppe && ZeitGleich(FBeginn, other.FBeginn)
        && ZeitGleich(FEnde, other.FEnde) && FGanztaegig == other.FGanztaegig
        && FEndeOffen == other.FEndeOffen
        && QString::localeAwareCompare(FText.toLower(), other.FText.toLower()) == 0;
}

void TETerminInfo::PaintText(TMyGraphics &graphics,
                             const TGPFontInfo &fontInfo,
                             StringAlignment alignmentH,
                             StringAlignment alignmentV,
                             float angle,
                             TDateTime date,
                             const TTerminGruppe *gruppe,
                             const TTerminTextRects &textRects) const
{
    if (!FAnzeigen || FGruppe != gruppe || Datumsteil(date) != Datumsteil(FBeginn))
        return;
    // FontChangeOrCreate fills a raw pointer that starts as null. The unique_ptr takes it over so
    // that the font is freed even if drawing throws, and without a font nothing is drawn.
    TGPFont *font = nullptr;
    graphics.FontChangeOrCreate(font, const_cast<TGPFontInfo &>(fontInfo));
    const std::unique_ptr<TGPFont> owned(font);
    if (owned)
        graphics.DrawRotateTextRect(owned.get(), fontInfo.Color(), GetTerminText(),
                                    textRects.Rect(this), alignmentH, alignmentV, -angle);
}

void TETerminInfo::PaintZeitraum(TMyGraphics &graphics,
                                 const TGPRectF &inhRect,
                                 bool vertikal,
                                 TDateTime date,
                                 const TTerminGruppe *gruppe,
                                 TTerminTextRects &textRects) const
{
    const double day = Datumsteil(date);
    if (!FAnzeigen || FGruppe != gruppe || day < Datumsteil(FBeginn) || day > Datumsteil(FEnde))
        return;
    const bool endDay = day == Datumsteil(FEnde);
    // The bar is the part of the appointment that falls on this day, in fractions of the day. From
    // 1 May 18:00 to 3 May 06:00 gives 0.75 to 1 on the first day, 0 to 1 on the second and 0 to
    // 0.25 on the third.
    const double b = day > Datumsteil(FBeginn) ? 0 : Uhrzeit(FBeginn);
    double e = 1;
    if (endDay) {
        e = Uhrzeit(FEnde);
        // An open end that does not lie after the bar's start leaves no length to show, so the bar
        // runs to the end of the day: begin and open end both at 18:00 give 0.75 to 1.
        if (FEndeOffen && e <= b)
            e = 1;
    }
    // The arrow stands for an open end, so it appears on the last day only and needs a bar of at
    // least one minute. The 1e-9 takes up rounding, since two times exactly a minute apart can
    // differ by slightly less than 1/1440.
    const bool arrow = FEndeOffen && endDay && e - b >= EineMinuteE - 1e-9;
    const TGPRectF r = ZeichneZeitBalken(graphics, inhRect, vertikal, FGanztaegig, b, e, arrow,
                                         FMarkieren, FMuster, FFarbe, 0x00000000u);
    if (day == Datumsteil(FBeginn))
        textRects.Merke(this, r);
}

TETermine::TETermine()
    : TDatenBestandPool<TETerminInfo>(
        QStringLiteral("ETermine.pvd3"), QStringLiteral("@PVD_ETERMINE@"), 1)
    , FTermine(&VergleicheETermine, &ETerminText, true)
{
    FTermine.SetSorted(true);
}

TETermine::~TETermine() = default;

void TETermine::AddInfo(TETerminInfo *info)
{
    FTermine.Add(info);
}

// The item is taken out and added again because Add finds the place in the sorted pool. For an
// item the pool does not hold RemoveItem answers a negative index, and the item is not taken in.
void TETermine::Einordnen(TETerminInfo *info)
{
    if (FTermine.RemoveItem(info) >= 0)
        FTermine.Add(info);
}

void TETermine::DeleteInfo(TETerminInfo *info)
{
    FTermine.DeleteItem(info);
}

// Takes the item out without deleting it, so the caller owns it from here on. The pointer comes
// back even when the pool did not hold it.
TETerminInfo *TETermine::RemoveInfo(TETerminInfo *info)
{
    FTermine.RemoveItem(info);
    return info;
}

void TETermine::Clear()
{
    FTermine.Clear();
}

void TETermine::CountGruppe(const TTerminGruppe *gruppe, int32_t &used) const
{
    for (const TETerminInfo *info : FTermine)
        if (info->FGruppe == gruppe)
            ++used;
}

void TETermine::DeleteGruppe(const TTerminGruppe *gruppe)
{
    const bool moved = GruppeAnStandard(FTermine, gruppe);
    if (moved)
        Write();
}

void TETermine::FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const
{
    strings.Clear();
    for (TETerminInfo *info : FTermine)
        if (info->FGruppe == terminGruppe)
            strings.AddObject(QStringLiteral("X"), info);
}

bool TETermine::HatAlteTermine(const TTerminGruppe *terminGruppe) const
{
    const TDateTime now = TClock::NowValue();
    for (const TETerminInfo *info : FTermine)
        if (info->FGruppe == terminGruppe && Endzeitpunkt(*info) < now)
            return true;
    return false;
}

// Runs from the last item to the first because a deletion moves the following items down; going
// forward would skip the item after each deleted one.
void TETermine::LoescheAlteTermine(const TTerminGruppe *terminGruppe)
{
    const TDateTime now = TClock::NowValue();
    for (int32_t i = FTermine.Count() - 1; i >= 0; --i) {
        TETerminInfo *info = FTermine.GetItems(i);
        if (info->FGruppe == terminGruppe && Endzeitpunkt(*info) < now)
            FTermine.Delete(i);
    }
}

bool TETermine::TerminExists(const TETerminInfo &info) const
{
    // The pool is ordered by the begin's date first: only the days an equal begin can fall on
    // are looked at, so that an import checks thousands of lines against thousands of items.
    const double ersterTag = Datumsteil(info.FBeginn - 1.0 / MSecsPerDay);
    // A begin of exactly 00:00 on day 45000 makes ersterTag 44999 and letzterTag 45000, since an
    // equal item may be stored a fraction of a millisecond before midnight.
    const double letzterTag = Datumsteil(info.FBeginn + 1.0 / MSecsPerDay);
    int32_t unten = 0;
    int32_t oben = FTermine.Count();
    // Binary search for the first item not before ersterTag: everything below unten lies before
    // it, everything from oben on does not. Without such an item unten ends at Count and the loop
    // below does not run.
    while (unten < oben) {
        const int32_t mitte = unten + (oben - unten) / 2;
        if (Datumsteil(FTermine.GetItems(mitte)->FBeginn) < ersterTag)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    for (int32_t i = unten; i < FTermine.Count(); ++i) {
        const TETerminInfo *other = FTermine.GetItems(i);
        if (Datumsteil(other->FBeginn) > letzterTag)
            break;
        if (other->GleicherTermin(info))
            return true;
    }
    return false;
}

void TETermine::PaintText(TMyGraphics &graphics,
                          const TGPFontInfo &fontInfo,
                          StringAlignment alignmentH,
                          StringAlignment alignmentV,
                          float angle,
                          int tag,
                          int monat,
                          int jahr,
                          const TTerminGruppe *termGruppe,
                          bool keinTerminText,
                          const TTerminTextRects &textRects) const
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    // With keinTerminText only unmarked items keep their text, because they have no painted bar
    // that would show them.
    for (const TETerminInfo *info : FTermine)
        if (!keinTerminText || !info->FMarkieren)
            info->PaintText(graphics, fontInfo, alignmentH, alignmentV, angle, DateToDateTime(date),
                            termGruppe, textRects);
}

void TETermine::PaintZeitraum(TMyGraphics &graphics,
                              const TGPRectF &inhRect,
                              bool vertikal,
                              TDateTime datum,
                              const TTerminGruppe *gruppe,
                              TTerminTextRects &textRects) const
{
    for (const TETerminInfo *info : FTermine)
        info->PaintZeitraum(graphics, inhRect, vertikal, datum, gruppe, textRects);
}

// Records gather in items, outside the pool, so that a damaged file leaves no partial import: an
// error in the tenth record also discards the nine already read. NextValue is asked before
// ReadString, so a file that does not begin with a string is turned down at once.
bool TETermine::LeseAlt(const QString &path,
                        TTerminGruppe *gruppe,
                        std::vector<std::unique_ptr<TETerminInfo>> &items)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        TReader reader(file, DataStreamBufferSize);
        if (reader.NextValue() != vaString || reader.ReadString() != QLatin1String(AlteKennungE))
            return false;
        reader.ReadInteger(); // version, not used
        const int32_t count = reader.ReadInteger();
        if (count < 0)
            throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
        for (int32_t i = 0; i < count; ++i)
            items.push_back(TETerminInfo::CreateOld(reader, gruppe));
    } catch (const Exception &) {
        items.clear();
        return false;
    }
    return true;
}

bool TETermine::Import(const QString &fileName, TTerminGruppe *terminGruppe)
{
    std::vector<std::unique_ptr<TETerminInfo>> items;
    if (!LeseAlt(fileName, terminGruppe, items))
        return false;
    for (std::unique_ptr<TETerminInfo> &item : items)
        FTermine.Add(item.release());
    return true;
}

bool TETermine::DateiFehlt()
{
    return UebernimmAlteDatei(QLatin1String(AlteDateiE), [](const QString &path, auto &items) {
        return LeseAlt(path, StandardGruppe(), items);
    });
}

void TETermine::UebernimmGelesenes()
{
    UebernimmInPool(FTermine);
}

TETermine &ETermine()
{
    static TETermine collection;
    return collection;
}

void TerminTexte(TDateTime beginn,
                 bool ganztaegig,
                 const QString &eintragText,
                 QString &datum,
                 QString &zeit,
                 QString &text)
{
    datum = FormatDate(beginn) + QStringLiteral(": ");
    zeit = ganztaegig ? QStringLiteral("[ganztägig] ")
                      : QLatin1Char('(') + FormatTime(Uhrzeit(beginn)) + QStringLiteral(") ");
    text = eintragText;
}

void ETerminTexte(const TETerminInfo &info, QString &datum, QString &zeit, QString &text)
{
    TerminTexte(info.FBeginn, info.FGanztaegig, info.FText, datum, zeit, text);
}

// An appointment over several days answers for each day it touches, unlike PaintText, which draws
// on the begin day alone. The flag gefunden is only ever set to true here, so the caller starts it
// at false. It is set before texts are held back, so a day of marked items can give an empty
// result with gefunden true.
QString ETermineAmTag(const TTerminGruppe *gruppe,
                      uint16_t tag,
                      uint16_t monat,
                      uint16_t jahr,
                      const QString &trenner,
                      bool keinTerminText,
                      bool &gefunden)
{
    QString result;
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return result;
    const double day = DateToDateTime(date);
    for (int32_t i = 0; i < ETermine().Count(); ++i) {
        const TETerminInfo *info = ETermine().GetInfo(i);
        if (!info->FAnzeigen || info->FGruppe != gruppe || day < Datumsteil(info->FBeginn)
            || day > Datumsteil(info->FEnde))
            continue;
        gefunden = true;
        if (keinTerminText && info->FMarkieren)
            continue;
        if (!result.isEmpty())
            result += trenner;
        result += info->FText;
    }
    return result;
}

// The constructor fixes the file name, so staging carries the same one as the collection; methods
// that write, such as DeleteGruppe, belong on ETermine() only.
TETermine &ETermineImport()
{
    static TETermine staging;
    return staging;
}

// The comparison is made with ETermine() and not with the staging items. For a duplicate the
// unique_ptr frees the new item; otherwise staging takes ownership and the answered pointer is
// only borrowed.
TETerminInfo *NeuerETermin(TTerminGruppe *gruppe,
                           const QString &text,
                           bool ganztaegig,
                           bool endeOffen,
                           TDateTime beginn,
                           TDateTime ende)
{
    auto info = std::make_unique<TETerminInfo>(gruppe, beginn, ende);
    info->FText = text;
    info->FGanztaegig = ganztaegig;
    info->FEndeOffen = endeOffen;
    info->FSelected = true;
    if (ETermine().TerminExists(*info))
        return nullptr;
    TETerminInfo *added = info.release();
    ETermineImport().AddInfo(added);
    return added;
}

} // namespace opv

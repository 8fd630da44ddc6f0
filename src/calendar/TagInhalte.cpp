/*
 * Holds the default look of the contents of calendar day cells and moves it to and from typed
 * streams of several layout versions. Two collections, one for the grid field and one for the week
 * calendar, each keep one record per content kind, indexed by the kind's ordinal, and each record
 * holds four fills, one per day kind. Reading builds a complete new record or set first and then
 * assigns or swaps it in, while writing puts out one fixed layout without a version switch. At
 * paint time the day kind is worked out from weekday and date, and the matching fill is picked.
 * Two constant tables give the kinds their captions and display order.
 */
#include "calendar/TagInhalte.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "shapes/Fuellungen.h"

namespace opv {

namespace {

// One row per content kind: the row index is the kind's ordinal, ListPos its place in the display
// list.
struct TInhaltEintrag
{
    const char *Caption;
    int ListPos;
};

// Rows must stay in the order of TTagInhalt, since they are looked up by ordinal, while ListPos
// sorts the display on its own. For example tiFeierBild has ordinal 19 but ListPos 4, so it is
// listed right after the holidays at 3. The positions must form a permutation of 0 to 21. A
// forgotten row would still compile, with a null caption and position 0.
constexpr TInhaltEintrag TagInhaltTabelle[TagInhaltAnzahl] = {
    {"Komplettes Feld", 0},
    {"Tagesdatum", 1},
    {"Wochentage", 2},
    {"Feiertage", 3},
    {"Sondertage", 5},
    {"Persönliche Festtage", 7},
    {"Kalenderwoche", 13},
    {"Tag des Jahres", 14},
    {"Mondphasen", 17},
    {"Mondphasen mit Uhrzeit", 18},
    {"Mond: Auf-/Untergänge", 19},
    {"Sonne: Auf-/Untergänge", 20},
    {"Wiederkehr. Termine", 10},
    {"Einzelne Termine", 12},
    {"Sternzeichen", 21},
    {"Notiz", 15},
    {"Bild", 16},
    {"Bild zu pers. Festtag", 8},
    {"Zyklische Termine", 11},
    {"Bild zu Feiertag", 4},
    {"Bild zu Sondertag", 6},
    {"Namenstage", 9},
};

// Same scheme as the table above, in the order of TWKInhalt, with positions 0 to 18.
constexpr TInhaltEintrag WKInhaltTabelle[WKInhaltAnzahl] = {
    {"Komplettes Feld", 0},
    {"Tagesdatum", 1},
    {"Wochentage", 2},
    {"Monat", 4},
    {"Feiertage", 6},
    {"Sondertage", 7},
    {"Persönliche Festtage", 8},
    {"Kalenderwoche", 3},
    {"Tag des Jahres", 5},
    {"Mondphasen", 12},
    {"Mondphasen mit Uhrzeit", 13},
    {"Mond: Auf-/Untergänge", 14},
    {"Sonne: Auf-/Untergänge", 15},
    {"Termine", 10},
    {"Füllung am Samstag", 16},
    {"Füllung am Sonntag", 17},
    {"Füllung an Feiertagen", 18},
    {"Zyklische Termine", 11},
    {"Namenstage", 9},
};

// Scans the whole table once per position, so the result comes out sorted by ListPos. A position
// nobody uses would be skipped and shorten the list, which would shift the later entries away from
// what the ListIndex functions report.
template<size_t N> QStringList tagInhaltDisplayList(const TInhaltEintrag (&Tabelle)[N])
{
    QStringList list;
    for (size_t pos = 0; pos < N; ++pos)
        for (const TInhaltEintrag &eintrag : Tabelle)
            if (size_t(eintrag.ListPos) == pos)
                list << QString::fromUtf8(eintrag.Caption);
    return list;
}

[[noreturn]] void tagInhaltBadValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// From layout 13 on a colour is read as 64 bits, because an opaque ARGB value does not fit a
// signed 32-bit integer; the cast then keeps the low 32 bits. Older layouts hold a 32-bit TColor
// that has to be converted.
ARGB tagInhaltReadColor(TReader &Reader)
{
    if (LeseLayoutVersion() < 13)
        return ColorToGPColor(TColor(Reader.ReadInteger()));
    return ARGB(uint64_t(Reader.ReadInt64()));
}

void tagInhaltWriteColor(TWriter &Writer, ARGB Color)
{
    // ARGB is unsigned, so widening keeps the value positive: 0xFFFF0000 goes out as 4294901760,
    // not as a negative number.
    Writer.WriteInteger(int64_t(Color));
}

// Inverse of tagInhaltFromRectAlign; in both directions a value that is neither near nor far
// becomes centre.
TRectAlign tagInhaltToRectAlign(StringAlignment Value)
{
    if (Value == StringAlignmentNear)
        return raNear;
    if (Value == StringAlignmentFar)
        return raFar;
    return raCenter;
}

StringAlignment tagInhaltFromRectAlign(TRectAlign Value)
{
    if (Value == raNear)
        return StringAlignmentNear;
    if (Value == raFar)
        return StringAlignmentFar;
    return StringAlignmentCenter;
}

// The entries follow TSchemeDayKind: blue for normal days, olive for Saturday, red for Sunday and
// holiday, each fully opaque and flagged as the record's own colour.
void tagInhaltSetDatumFarben(TTagInhaltInfo &Info)
{
    Info.SFarbeEigen = {true, true, true, true};
    Info.SFarbe = {0xFF0000FF, 0xFF808000, 0xFFFF0000, 0xFFFF0000};
}

} // namespace

StringAlignment ReadKalenderAlignment(TReader &Reader, bool Horizontal)
{
    const int32_t value = Reader.ReadInteger();
    // The check has to come before the value is used as an index into the three-entry table below
    // or cast to the enum.
    if (value < 0 || value > 2)
        tagInhaltBadValue();
    // This depends on the file version, not on the layout version that the rest of a record goes
    // by.
    if (LeseDateiVersion() >= 22)
        return StringAlignment(value);
    // The older codes: horizontally left, right, centre; vertically top, centre, bottom.
    static constexpr StringAlignment alt[3]
        = {StringAlignmentNear, StringAlignmentFar, StringAlignmentCenter};
    // Only the horizontal codes need translating: an old 1 means right and becomes
    // StringAlignmentFar, while a vertical 1 already equals StringAlignmentCenter.
    return Horizontal ? alt[value] : StringAlignment(value);
}

// TRahmenLinie

void TRahmenLinie::Read(TReader &Reader)
{
    // Filled apart and copied at the end, so a read that throws leaves this line unchanged. The
    // colour is 64 bits wide in each layout version here, so tagInhaltReadColor must not be used.
    TRahmenLinie read;
    read.Zeigen = Reader.ReadBoolean();
    read.Dicke = Reader.ReadSingle();
    read.Farbe = ARGB(uint64_t(Reader.ReadInt64()));
    *this = read;
}

void TRahmenLinie::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Zeigen);
    Writer.WriteFloat(Dicke);
    tagInhaltWriteColor(Writer, Farbe);
}

// TTagFuellung

TTagFuellung::TTagFuellung(ARGB Color)
    : FFuellung(Color, false, frtReadFirst)
{
}

// Delegating first means the object counts as constructed before Read runs, so the fill is
// destroyed properly if the stream throws.
TTagFuellung::TTagFuellung(TReader &Reader)
    : TTagFuellung()
{
    Read(Reader);
}

TTagFuellung::TTagFuellung()
    : FFuellung(false, frtReadFirst)
{
}

TTagFuellung::~TTagFuellung() = default;

void TTagFuellung::Assign(const TTagFuellung &Source)
{
    FFuellung.Copy(&Source.FFuellung);
}

bool TTagFuellung::Verwenden() const
{
    return FFuellung.DoFill();
}

void TTagFuellung::SetVerwenden(bool Value)
{
    FFuellung.SetDoFill(Value);
}

void TTagFuellung::Read(TReader &Reader)
{
    if (LeseLayoutVersion() >= 13) {
        FFuellung.Read(Reader);
        return;
    }
    // The stream holds the flag before the colour, while Reset takes them the other way round.
    // Reading into locals fixes the order, which would be unspecified for two reads inside one
    // argument list.
    const bool doFill = Reader.ReadBoolean();
    const ARGB color = ColorToGPColor(TColor(Reader.ReadInteger()));
    FFuellung.Reset(color, doFill);
}

void TTagFuellung::Write(TWriter &Writer) const
{
    FFuellung.Write(Writer);
}

// TTagInhaltInfo

TTagInhaltInfo::TTagInhaltInfo()
    : FFuellung {TTagFuellung(0xFFDCDCDC), TTagFuellung(0x10808000), TTagFuellung(0x10FF0000),
                 TTagFuellung(0x10FF0000)}
{
}

// The fills start empty: the stream gives each one whole.
TTagInhaltInfo::TTagInhaltInfo(TReader &Reader)
{
    ReadNeu(Reader);
}

// Copies field by field because the fills cannot be copied by assignment. A new field has to be
// added here and in Swap, ReadNeu and Write alike, or it gets lost on one of these paths.
void TTagInhaltInfo::Assign(const TTagInhaltInfo &Source)
{
    if (&Source == this)
        return;
    Anzeigen = Source.Anzeigen;
    Zelle = Source.Zelle;
    SArtEigen = Source.SArtEigen;
    SArt = Source.SArt;
    SGroesseEigen = Source.SGroesseEigen;
    SGroesse = Source.SGroesse;
    SStyleEigen = Source.SStyleEigen;
    SStyle = Source.SStyle;
    SFarbeEigen = Source.SFarbeEigen;
    SFarbe = Source.SFarbe;
    AlignmentH = Source.AlignmentH;
    AlignmentV = Source.AlignmentV;
    Angle = Source.Angle;
    LinieLinks = Source.LinieLinks;
    LinieOben = Source.LinieOben;
    LinieRechts = Source.LinieRechts;
    LinieUnten = Source.LinieUnten;
    for (size_t i = 0; i < FFuellung.size(); ++i)
        FFuellung[i].Assign(Source.FFuellung[i]);
    Sternzeichen = Source.Sternzeichen;
    KeinTerminText = Source.KeinTerminText;
}

void TTagInhaltInfo::Swap(TTagInhaltInfo &Other)
{
    if (&Other == this)
        return;
    std::swap(Anzeigen, Other.Anzeigen);
    std::swap(Zelle, Other.Zelle);
    std::swap(SArtEigen, Other.SArtEigen);
    SArt.swap(Other.SArt);
    std::swap(SGroesseEigen, Other.SGroesseEigen);
    std::swap(SGroesse, Other.SGroesse);
    std::swap(SStyleEigen, Other.SStyleEigen);
    std::swap(SStyle, Other.SStyle);
    std::swap(SFarbeEigen, Other.SFarbeEigen);
    std::swap(SFarbe, Other.SFarbe);
    std::swap(AlignmentH, Other.AlignmentH);
    std::swap(AlignmentV, Other.AlignmentV);
    std::swap(Angle, Other.Angle);
    std::swap(LinieLinks, Other.LinieLinks);
    std::swap(LinieOben, Other.LinieOben);
    std::swap(LinieRechts, Other.LinieRechts);
    std::swap(LinieUnten, Other.LinieUnten);
    // TTagFuellung can be neither copied nor moved, which rules out std::swap, so the fills inside
    // exchange their contents. Pointers handed out by Fuellung() stay valid and then show the
    // values taken over.
    for (size_t i = 0; i < FFuellung.size(); ++i)
        FFuellung[i].Fuellung()->Swap(*Other.FFuellung[i].Fuellung());
    std::swap(Sternzeichen, Other.Sternzeichen);
    std::swap(KeinTerminText, Other.KeinTerminText);
}

// The pointer leads into this record, so the caller must not delete it or keep it longer than the
// record lives.
TFillInfo *TTagInhaltInfo::GetFuellung() const
{
    return FuellungNo().Verwenden() ? FuellungNo().Fuellung() : nullptr;
}

// Numbers outside szaoSymbol to szaoZeitraum are ignored, so the cast to the enum only sees values
// in that range.
void TTagInhaltInfo::SternZchnInclude(int Objekt)
{
    if (Objekt >= szaoSymbol && Objekt <= szaoZeitraum)
        Sternzeichen.Include(TSZAnzObjekt(Objekt));
}

void TTagInhaltInfo::SternZchnExclude(int Objekt)
{
    if (Objekt >= szaoSymbol && Objekt <= szaoZeitraum)
        Sternzeichen.Exclude(TSZAnzObjekt(Objekt));
}

TRectAlign TTagInhaltInfo::BildHAlign() const
{
    return tagInhaltToRectAlign(AlignmentH);
}

TRectAlign TTagInhaltInfo::BildVAlign() const
{
    return tagInhaltToRectAlign(AlignmentV);
}

void TTagInhaltInfo::SetBildHAlign(TRectAlign Value)
{
    AlignmentH = tagInhaltFromRectAlign(Value);
}

void TTagInhaltInfo::SetBildVAlign(TRectAlign Value)
{
    AlignmentV = tagInhaltFromRectAlign(Value);
}

// ReadNeu overwrites its target value by value, so it works on a temporary here, and Assign runs
// only once the whole record has been read.
void TTagInhaltInfo::Read(TReader &Reader)
{
    TTagInhaltInfo read;
    read.ReadNeu(Reader);
    Assign(read);
}

// The order of these reads is the file format and must match Write step by step; the stream has no
// field names to recover by.
void TTagInhaltInfo::ReadNeu(TReader &Reader)
{
    const bool alt = LeseLayoutVersion() < 13;
    TTagInhaltInfo &read = *this;
    read.Anzeigen = Reader.ReadBoolean();
    const int32_t left = Reader.ReadInteger();
    const int32_t top = Reader.ReadInteger();
    const int32_t right = Reader.ReadInteger();
    const int32_t bottom = Reader.ReadInteger();
    // Built from two corner points because right and bottom are inclusive indices: corners 3,3 and
    // 3,3 describe one unit, not an empty area. Write stores right() and bottom(), which return
    // these same corners.
    read.Zelle = QRect(QPoint(left, top), QPoint(right, bottom));
    read.SArtEigen = Reader.ReadBoolean();
    read.SArt = Reader.ReadString();
    read.SGroesseEigen = Reader.ReadBoolean();
    // Layouts below 13 stored the size, and further down the angle, as whole numbers.
    read.SGroesse = alt ? float(Reader.ReadInteger()) : Reader.ReadSingle();
    // The index k runs in the order of TSchemeDayKind, with flag and value of one day kind side by
    // side in the stream.
    for (size_t k = 0; k < 4; ++k) {
        read.SStyleEigen[k] = Reader.ReadBoolean();
        read.SStyle[k] = ReadFontStyle(Reader);
    }
    for (size_t k = 0; k < 4; ++k) {
        read.SFarbeEigen[k] = Reader.ReadBoolean();
        read.SFarbe[k] = tagInhaltReadColor(Reader);
    }
    read.AlignmentH = ReadKalenderAlignment(Reader, true);
    read.AlignmentV = ReadKalenderAlignment(Reader, false);
    read.Angle = alt ? float(Reader.ReadInteger()) : Reader.ReadSingle();
    read.LinieLinks.Read(Reader);
    read.LinieOben.Read(Reader);
    read.LinieRechts.Read(Reader);
    read.LinieUnten.Read(Reader);
    for (auto &fuellung : read.FFuellung)
        fuellung.Read(Reader);
    // Older streams lack these four values. Reading them anyway would consume the start of
    // whatever follows, such as the next record.
    if (LeseLayoutVersion() >= 8) {
        read.Sternzeichen.Set(szaoSymbol, Reader.ReadBoolean());
        read.Sternzeichen.Set(szaoBezeichng, Reader.ReadBoolean());
        read.Sternzeichen.Set(szaoBisDatum, Reader.ReadBoolean());
        read.Sternzeichen.Set(szaoZeitraum, Reader.ReadBoolean());
    } else {
        read.Sternzeichen = TSZAnzeige();
    }
    read.KeinTerminText = LeseLayoutVersion() >= 10 ? Reader.ReadBoolean() : false;
}

// Matches what ReadNeu expects from layout 13 and file version 22 on: sizes and angle as floats,
// colours in 64 bits, alignments as enum ordinals.
void TTagInhaltInfo::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Anzeigen);
    Writer.WriteInteger(int32_t(Zelle.left()));
    Writer.WriteInteger(int32_t(Zelle.top()));
    Writer.WriteInteger(int32_t(Zelle.right()));
    Writer.WriteInteger(int32_t(Zelle.bottom()));
    Writer.WriteBoolean(SArtEigen);
    Writer.WriteString(SArt);
    Writer.WriteBoolean(SGroesseEigen);
    Writer.WriteFloat(SGroesse);
    for (size_t k = 0; k < 4; ++k) {
        Writer.WriteBoolean(SStyleEigen[k]);
        WriteFontStyle(Writer, SStyle[k]);
    }
    for (size_t k = 0; k < 4; ++k) {
        Writer.WriteBoolean(SFarbeEigen[k]);
        tagInhaltWriteColor(Writer, SFarbe[k]);
    }
    Writer.WriteInteger(int32_t(AlignmentH));
    Writer.WriteInteger(int32_t(AlignmentV));
    Writer.WriteFloat(Angle);
    LinieLinks.Write(Writer);
    LinieOben.Write(Writer);
    LinieRechts.Write(Writer);
    LinieUnten.Write(Writer);
    for (const auto &fuellung : FFuellung)
        fuellung.Write(Writer);
    Writer.WriteBoolean(Sternzeichen.Contains(szaoSymbol));
    Writer.WriteBoolean(Sternzeichen.Contains(szaoBezeichng));
    Writer.WriteBoolean(Sternzeichen.Contains(szaoBisDatum));
    Writer.WriteBoolean(Sternzeichen.Contains(szaoZeitraum));
    Writer.WriteBoolean(KeinTerminText);
}

// TTagInhaltInfos

TTagInhaltInfos::TTagInhaltInfos()
{
    tagInhaltSetDatumFarben(Items(tiDatum));
    tagInhaltSetDatumFarben(Items(tiWoTag));
    Items(tiFeiertag).SFarbeEigen[ftNormal] = true;
    Items(tiFeiertag).SFarbe[ftNormal] = 0xFFFFA500;
    Items(tiMPhasen).SArtEigen = true;
    Items(tiMPhasen).SArt = QStringLiteral("Orvak's Symbole");
    Items(tiMPhasen).SFarbeEigen[ftNormal] = true;
    Items(tiMPhasen).SFarbe[ftNormal] = 0xFF000000;
    Items(tiWTermin).SFarbeEigen[ftNormal] = true;
    Items(tiWTermin).SFarbe[ftNormal] = 0xFF000000;
    Items(tiETermin).SFarbeEigen[ftNormal] = false;
    Items(tiETermin).SFarbe[ftNormal] = 0xFF000000;
    // Sets a colour but leaves the fill off, so GetFuellung gives nullptr until someone switches
    // it on; the same goes for the note's fill below.
    Items(tiETermin).FuellungNo().Fuellung()->Reset(0xFFFFE4C4, false);
    Items(tiSZeichen).SFarbeEigen[ftNormal] = true;
    Items(tiSZeichen).SFarbe[ftNormal] = 0xFF000000;
    Items(tiSZeichen).AlignmentH = StringAlignmentNear;
    Items(tiSZeichen).Sternzeichen = TSZAnzeige {szaoSymbol};
    Items(tiNotiz).SFarbeEigen[ftNormal] = true;
    Items(tiNotiz).SFarbe[ftNormal] = 0xFF0000FF;
    Items(tiNotiz).FuellungNo().Fuellung()->Reset(0xFFADD8E6, false);
}

void TTagInhaltInfos::Assign(const TTagInhaltInfos &Source)
{
    for (size_t i = 0; i < FInfos.size(); ++i)
        FInfos[i].Assign(Source.FInfos[i]);
}

// A holiday takes precedence over the weekend: on a highlighted Sunday the result is ftFeiertag
// with Feiertage set and ftSonntag without it. The date is looked up only when Feiertage is set.
TSchemeDayKind TTagInhaltInfos::GetFillType(
    int NormWoTag, uint16_t Tag, uint16_t Monat, uint16_t Jahr, bool Feiertage)
{
    if (Feiertage && IstHervorgehoben(Tag, Monat, Jahr))
        return ftFeiertag;
    if (NormWoTag == 5)
        return ftSamstag;
    if (NormWoTag == 6)
        return ftSonntag;
    return ftNormal;
}

// Starts from the normal fill and replaces it only when the day kind's own fill is switched on.
// The result is nullptr when neither is on, and NurNormal leaves the day kind out altogether.
TFillInfo *
TTagInhaltInfos::GetFillInfo(TSchemeDayKind FillType, TTagInhalt Inhalt, bool NurNormal) const
{
    const TTagInhaltInfo &info = Items(Inhalt);
    TFillInfo *candidate = info.GetFuellung();
    if (NurNormal)
        return candidate;
    // A holiday whose own fill is off falls back to the normal fill, never to the weekend's.
    if (FillType == ftFeiertag && info.FuellungFe().Verwenden())
        return info.FuellungFe().Fuellung();
    if (FillType == ftSamstag && info.FuellungSa().Verwenden())
        return info.FuellungSa().Fuellung();
    if (FillType == ftSonntag && info.FuellungSo().Verwenden())
        return info.FuellungSo().Fuellung();
    return candidate;
}

TFillInfo *TTagInhaltInfos::GetFillInfo(int NormWoTag,
                                        uint16_t Tag,
                                        uint16_t Monat,
                                        uint16_t Jahr,
                                        TTagInhalt Inhalt,
                                        bool NurNormal) const
{
    // The holiday counts only if this content's holiday fill is on. With it off, a holiday on a
    // Saturday is classed as ftSamstag and can get the Saturday fill, unlike a call of the other
    // overload with ftFeiertag.
    const TSchemeDayKind kind
        = GetFillType(NormWoTag, Tag, Monat, Jahr, Items(Inhalt).FuellungFe().Verwenden());
    return GetFillInfo(kind, Inhalt, NurNormal);
}

void TTagInhaltInfos::Read(TReader &Reader)
{
    const int32_t lv = LeseLayoutVersion();
    // Index of the last record in the stream, which carries no count of its own. Layout 12, for
    // example, gives 14, so the kinds up to tiSZeichen are read and tiNotiz onward keep their
    // defaults. A new kind must go at the end of the enum and needs a version step here.
    int letzter = TagInhaltAnzahl - 1;
    if (lv < 6)
        letzter = 11;
    else if (lv < 10)
        letzter = 12;
    else if (lv < 13)
        letzter = 14;
    else if (lv < 14)
        letzter = 17;
    else if (lv < 17)
        letzter = 18;
    else if (lv < 22)
        letzter = 20;
    if (letzter == TagInhaltAnzahl - 1) {
        // The stream holds every record whole: no standard set is made only to be replaced.
        TTagInhaltInfo::LiesSatz(Reader, FInfos);
        return;
    }
    TTagInhaltInfos read;
    // ReadNeu may write directly into these records, as the whole set is temporary and is dropped
    // if the stream throws.
    for (int i = 0; i <= letzter; ++i)
        read.FInfos[size_t(i)].ReadNeu(Reader);
    // Versions 8 and 9 knew the zodiac sign before the contents between.
    if (lv == 8 || lv == 9)
        read.FInfos[tiSZeichen].ReadNeu(Reader);
    // The values read cross over whole; the old ones leave with the temporary set.
    for (size_t i = 0; i < FInfos.size(); ++i)
        FInfos[i].Swap(read.FInfos[i]);
}

// Puts out all 22 records without a count, so the stream must be marked with a layout version of
// at least 22 for Read to expect as many.
void TTagInhaltInfos::Write(TWriter &Writer) const
{
    for (const auto &info : FInfos)
        info.Write(Writer);
}

// TWKInhaltInfos

TWKInhaltInfos::TWKInhaltInfos()
{
    tagInhaltSetDatumFarben(Items(wkiDatum));
    tagInhaltSetDatumFarben(Items(wkiWoTag));
    Items(wkiFeiertag).SFarbeEigen[ftNormal] = true;
    Items(wkiFeiertag).SFarbe[ftNormal] = 0xFFFFA500;
    Items(wkiMPhasen).SArtEigen = true;
    Items(wkiMPhasen).SArt = QStringLiteral("Orvak's Symbole");
    Items(wkiMPhasen).SFarbeEigen[ftNormal] = true;
    Items(wkiMPhasen).SFarbe[ftNormal] = 0xFF000000;
    // Each of these three contents uses the fill slot of its own day kind, not the normal one, so
    // GetFuellung does not return it. The alpha of 0x40, 64 of 255, lets about three quarters of
    // the background show through.
    Items(wkiFuellungSa).FuellungSa().Fuellung()->Reset(0x40808000, true);
    Items(wkiFuellungSo).FuellungSo().Fuellung()->Reset(0x40FF0000, true);
    Items(wkiFuellungFe).FuellungFe().Fuellung()->Reset(0x40FFA500, true);
}

void TWKInhaltInfos::Assign(const TWKInhaltInfos &Source)
{
    for (size_t i = 0; i < FInfos.size(); ++i)
        FInfos[i].Assign(Source.FInfos[i]);
}

void TWKInhaltInfos::Read(TReader &Reader)
{
    const int32_t lv = LeseLayoutVersion();
    // Layouts below 14 end with wkiFuellungFe at 16, those below 22 with wkiZTermine at 17. Kinds
    // beyond that get the values of a new collection, not the ones held before.
    const int letzter = lv < 14 ? 16 : (lv < 22 ? 17 : WKInhaltAnzahl - 1);
    if (letzter == WKInhaltAnzahl - 1) {
        TTagInhaltInfo::LiesSatz(Reader, FInfos);
        return;
    }
    TWKInhaltInfos read;
    for (int i = 0; i <= letzter; ++i)
        read.FInfos[size_t(i)].ReadNeu(Reader);
    for (size_t i = 0; i < FInfos.size(); ++i)
        FInfos[i].Swap(read.FInfos[i]);
}

void TWKInhaltInfos::Write(TWriter &Writer) const
{
    for (const auto &info : FInfos)
        info.Write(Writer);
}

QStringList TagInhaltListe()
{
    return tagInhaltDisplayList(TagInhaltTabelle);
}

QStringList WKInhaltListe()
{
    return tagInhaltDisplayList(WKInhaltTabelle);
}

// Takes a plain int and checks it, so a caller may pass an unverified number.
int TagInhaltListIndex(int Inhalt)
{
    return Inhalt >= 0 && Inhalt < TagInhaltAnzahl ? TagInhaltTabelle[Inhalt].ListPos : -1;
}

int WKInhaltListIndex(int Inhalt)
{
    return Inhalt >= 0 && Inhalt < WKInhaltAnzahl ? WKInhaltTabelle[Inhalt].ListPos : -1;
}

// The table is indexed without a check, so Inhalt must be one of the declared kinds.
QString TagInhaltCaption(TTagInhalt Inhalt)
{
    return QString::fromUtf8(TagInhaltTabelle[Inhalt].Caption);
}

QString WKInhaltCaption(TWKInhalt Inhalt)
{
    return QString::fromUtf8(WKInhaltTabelle[Inhalt].Caption);
}

} // namespace opv

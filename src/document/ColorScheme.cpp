/*
 * Keeps a calendar's colours by month: twelve TMonthColors, each with pairs of fill and text
 * colour for the whole month, the four day kinds, empty cells, head cells and the month name.
 * Queries by month pass InUse and then a switch of their own, and give nothing, nullptr or colour
 * 0 where the scheme does not apply. The switches hold for all twelve months together, the colours
 * for one month each. Read and Write share one fixed order of values, and a scheme that was read
 * replaces the current one only once it is complete.
 */
#include "document/ColorScheme.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "platform/CheckedSaveFile.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"

#include <QFile>

#include <algorithm>

namespace opv {

namespace {

constexpr std::array<ARGB, 12> SchemeDefaultMonthColors
    = {0xFF8FF3FFu, 0xFFA7CAFFu, 0xFFFFB1FCu, 0xFFFFEC83u, 0xFFEFFF99u, 0xFFDBFF8Du,
       0xFF79FF79u, 0xFFFFDF93u, 0xFFFFC389u, 0xFFFFA767u, 0xFFFFB847u, 0xFFBEB3FFu};
constexpr ARGB SchemeDefaultText = 0xFF000000u;
constexpr ARGB SchemeEmptyCellFill = 0xFFFFFFFFu;
// Indexed by TSchemeDayKind and added to each colour channel, so positive numbers lighten and the
// negative one below darkens.
constexpr std::array<int, SchemeDayKindCount> SchemeDayShades = {50, 25, 10, 10};
constexpr int SchemeMonthNameShade = -80;
// DoExport writes these two numbers, and DoImport takes them as the highest it accepts.
constexpr int32_t SchemeExportFormat = 1;
constexpr int32_t SchemeExportLayoutVersion = 23;

// A holiday goes before the weekday, so one that falls on a Sunday gives ftFeiertag. Weekdays
// count from 0, which puts Saturday at 5 and Sunday at 6; other numbers count as normal days.
TSchemeDayKind SchemeDayKindOf(int NormWoTag, bool Feiertag)
{
    if (Feiertag)
        return ftFeiertag;
    if (NormWoTag == 5)
        return ftSamstag;
    if (NormWoTag == 6)
        return ftSonntag;
    return ftNormal;
}

} // namespace

// Shifts red, green and blue by Delta, each held within 0 to 255. 0xFF8FF3FF with 50 gives
// 0xFFC1FFFF: 143 becomes 193, while 243 and 255 stop at 255. The alpha of Color is dropped and
// the result is opaque.
ARGB ShadeColor(ARGB Color, int Delta)
{
    const auto channel = [&](int shift) {
        // The channel is made an int before adding, since in unsigned arithmetic a negative Delta
        // would wrap round instead of being clamped to 0.
        return ARGB(std::clamp(int((Color >> shift) & 0xFF) + Delta, 0, 255)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Monat runs from 1 to 12. For other numbers at() throws std::out_of_range, including 0, whose
// index wraps to a huge value.
ARGB SchemeMonthColor(int Monat)
{
    return SchemeDefaultMonthColors.at(size_t(Monat - 1));
}

// --- TSchemeColorInfo ------------------------------------------------------------------------

TSchemeColorInfo::TSchemeColorInfo(ARGB FillColor, ARGB TextColor)
    : FFillInfo(std::make_unique<TFillInfo>(FillColor, true, frtReadFirst))
    , FTextColor(TextColor)
{
}

// Clones the fill, so that two schemes do not share one and editing a copy leaves its source
// alone.
TSchemeColorInfo::TSchemeColorInfo(const TSchemeColorInfo &Source)
    : FFillInfo(Source.FFillInfo->Clone())
    , FTextColor(Source.FTextColor)
{
}

TSchemeColorInfo::~TSchemeColorInfo() = default;

// Copies into the existing fill object instead of replacing it, so a reference to the fill
// obtained earlier stays valid.
void TSchemeColorInfo::Assign(const TSchemeColorInfo &Source)
{
    FFillInfo->Copy(Source.FFillInfo.get());
    FTextColor = Source.FTextColor;
}

void TSchemeColorInfo::Reset(ARGB FillColor, ARGB TextColor)
{
    FFillInfo->ChangeBGTo(TFillBlending(FillColor));
    FTextColor = TextColor;
}

void TSchemeColorInfo::UpdateUsedResources()
{
    FFillInfo->UpdateUsedStruktur();
}

void TSchemeColorInfo::Read(TReader &Reader)
{
    FFillInfo->Read(Reader);
    // Read as 64 bits because an opaque colour exceeds a signed 32-bit number: 0xFF000000 is
    // 4278190080. The casts keep the low 32 bits, so the same colour stored as -16777216 comes out
    // equal.
    FTextColor = ARGB(uint64_t(Reader.ReadInt64()));
}

void TSchemeColorInfo::Write(TWriter &Writer) const
{
    FFillInfo->Write(Writer);
    Writer.WriteInteger(int64_t(FTextColor));
}

// --- TMonthColors ----------------------------------------------------------------------------

TMonthColors::TMonthColors(ARGB FillColor, ARGB TextColor)
    : FKomplett(FillColor, TextColor)
    , FTagesZellen {TSchemeColorInfo(ShadeColor(FillColor, SchemeDayShades[ftNormal]), TextColor),
                    TSchemeColorInfo(ShadeColor(FillColor, SchemeDayShades[ftSamstag]), TextColor),
                    TSchemeColorInfo(ShadeColor(FillColor, SchemeDayShades[ftSonntag]), TextColor),
                    TSchemeColorInfo(ShadeColor(FillColor, SchemeDayShades[ftFeiertag]), TextColor)}
    , FLeereZellen(SchemeEmptyCellFill, TextColor)
    , FKopfZellen(FillColor, TextColor)
    , FMonatsName(FillColor, ShadeColor(FillColor, SchemeMonthNameShade))
{
}

// Copying member by member is enough, as each TSchemeColorInfo clones its own fill.
TMonthColors::TMonthColors(const TMonthColors &Source) = default;

void TMonthColors::Assign(const TMonthColors &Source)
{
    FKomplett.Assign(Source.FKomplett);
    for (size_t i = 0; i < FTagesZellen.size(); ++i)
        FTagesZellen[i].Assign(Source.FTagesZellen[i]);
    FLeereZellen.Assign(Source.FLeereZellen);
    FKopfZellen.Assign(Source.FKopfZellen);
    FMonatsName.Assign(Source.FMonatsName);
}

// Derives the same shades from FillColor as the constructor does, so a change to one belongs in
// the other as well; otherwise a reset month would differ from a new one.
void TMonthColors::Reset(ARGB FillColor)
{
    FKomplett.Reset(FillColor, SchemeDefaultText);
    for (size_t i = 0; i < FTagesZellen.size(); ++i)
        FTagesZellen[i].Reset(ShadeColor(FillColor, SchemeDayShades[i]), SchemeDefaultText);
    // Empty cells get the same fill in all months, independent of FillColor.
    FLeereZellen.Reset(SchemeEmptyCellFill, SchemeDefaultText);
    FKopfZellen.Reset(FillColor, SchemeDefaultText);
    // The month name is written in a darker tone of its own background: 0xFF8FF3FF less 80 per
    // channel gives 0xFF3FA3AF.
    FMonatsName.Reset(FillColor, ShadeColor(FillColor, SchemeMonthNameShade));
}

// Gives access to the month's own fill, not to a copy, so changes through the reference change the
// scheme. A kind outside the array makes at() throw.
TFillInfo &TMonthColors::FillTagesZelle(TSchemeDayKind DayKind) const
{
    return FTagesZellen.at(DayKind).FillInfo();
}

ARGB TMonthColors::TextTagesZelle(TSchemeDayKind DayKind) const
{
    return FTagesZellen.at(DayKind).TextColor();
}

TSchemeColorInfo &TMonthColors::TagesZellen(TSchemeDayKind DayKind)
{
    return FTagesZellen.at(DayKind);
}

void TMonthColors::UpdateUsedResources()
{
    FKomplett.UpdateUsedResources();
    for (TSchemeColorInfo &info : FTagesZellen)
        info.UpdateUsedResources();
    FLeereZellen.UpdateUsedResources();
    FKopfZellen.UpdateUsedResources();
    FMonatsName.UpdateUsedResources();
}

// The values carry no names or tags, so their order alone gives them meaning; it must match Write
// step by step, with the day cells in the order of TSchemeDayKind.
void TMonthColors::Read(TReader &Reader)
{
    FKomplett.Read(Reader);
    for (TSchemeColorInfo &info : FTagesZellen)
        info.Read(Reader);
    FLeereZellen.Read(Reader);
    FKopfZellen.Read(Reader);
    FMonatsName.Read(Reader);
}

void TMonthColors::Write(TWriter &Writer) const
{
    FKomplett.Write(Writer);
    for (const TSchemeColorInfo &info : FTagesZellen)
        info.Write(Writer);
    FLeereZellen.Write(Writer);
    FKopfZellen.Write(Writer);
    FMonatsName.Write(Writer);
}

// --- TColorScheme ----------------------------------------------------------------------------

TColorScheme::TColorScheme()
{
    for (size_t i = 0; i < FMonthColors.size(); ++i)
        FMonthColors[i]
            = std::make_unique<TMonthColors>(SchemeDefaultMonthColors[i], SchemeDefaultText);
    ResetFlags();
}

// Makes twelve months of its own from the source's, so the two schemes can be changed
// independently.
TColorScheme::TColorScheme(const TColorScheme &Source)
{
    for (size_t i = 0; i < FMonthColors.size(); ++i)
        FMonthColors[i] = std::make_unique<TMonthColors>(*Source.FMonthColors[i]);
    CopyFlags(Source);
}

TColorScheme::~TColorScheme() = default;

void TColorScheme::Assign(const TColorScheme &Source)
{
    // A scheme assigned to itself has nothing to copy, and the fills are spared being copied onto
    // themselves.
    if (&Source == this)
        return;
    for (size_t i = 0; i < FMonthColors.size(); ++i)
        FMonthColors[i]->Assign(*Source.FMonthColors[i]);
    CopyFlags(Source);
}

// A new switch has to be added here as well as in ResetFlags, Read and Write. Read hands its
// result over through Assign, so a switch missing here would be read and then lost.
void TColorScheme::CopyFlags(const TColorScheme &Source)
{
    FUseScheme = Source.FUseScheme;
    FUseKomplFill = Source.FUseKomplFill;
    FUseKomplText = Source.FUseKomplText;
    FUseTagesFill = Source.FUseTagesFill;
    FUseTagesText = Source.FUseTagesText;
    FUseLeereZFill = Source.FUseLeereZFill;
    FUseLeereZText = Source.FUseLeereZText;
    FUseKopfZFill = Source.FUseKopfZFill;
    FUseKopfZText = Source.FUseKopfZText;
    FUseMonatsNFill = Source.FUseMonatsNFill;
    FUseMonatsNText = Source.FUseMonatsNText;
}

// Does not touch FUseScheme, so Reset restores colours and switches without turning the scheme
// itself on or off.
void TColorScheme::ResetFlags()
{
    FUseKomplFill = false;
    FUseKomplText = false;
    FUseTagesFill.fill(true);
    FUseTagesText.fill(true);
    FUseLeereZFill = false;
    FUseLeereZText = false;
    FUseKopfZFill = true;
    FUseKopfZText = true;
    FUseMonatsNFill = false;
    FUseMonatsNText = true;
}

void TColorScheme::Reset()
{
    for (size_t i = 0; i < FMonthColors.size(); ++i)
        FMonthColors[i]->Reset(SchemeDefaultMonthColors[i]);
    ResetFlags();
}

// Resets the colours of one month; the switches stay, as they belong to all months. A number
// outside 1 to 12 is ignored.
void TColorScheme::Reset(int Monat)
{
    if (Monat >= 1 && Monat <= 12)
        FMonthColors[size_t(Monat - 1)]->Reset(SchemeDefaultMonthColors[size_t(Monat - 1)]);
}

// The common gate of the queries below: nullptr when the scheme is off or the month is not 1 to
// 12. Callers can therefore pass a month unchecked.
const TMonthColors *TColorScheme::InUse(int Monat) const
{
    if (!FUseScheme || Monat < 1 || Monat > 12)
        return nullptr;
    return FMonthColors[size_t(Monat - 1)].get();
}

void TColorScheme::FillKomplett(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const
{
    if (const TMonthColors *month = InUse(Monat); month && FUseKomplFill)
        month->FillKomplett().Fill(Graphics, FillRect, false);
}

// The fill returned still belongs to the scheme. The result is nullptr if the scheme is not in use
// or the day's kind has its fill switched off.
TFillInfo *
TColorScheme::FillTagesZelle(int NormWoTag, int Tag, int Jahr, int Monat, TDateTime Datum) const
{
    const TMonthColors *month = InUse(Monat);
    if (!month)
        return nullptr;
    // Days of the neighbouring months in a month's grid never take the holiday colour.
    const bool feiertag = FUseTagesFill[ftFeiertag] && DateTimeToDate(Datum).month() == Monat
        && Tag >= 1 && Tag <= 31 && Jahr >= 1 && Jahr <= 9999
        && IstHervorgehoben(uint16_t(Tag), uint16_t(Monat), uint16_t(Jahr));
    // With the holiday fill switched off, feiertag is false and a holiday takes its weekday's
    // fill, on a Saturday that of ftSamstag. The range tests above come before the casts to
    // uint16_t, which would otherwise cut a larger number down to a seemingly valid one.
    const TSchemeDayKind kind = SchemeDayKindOf(NormWoTag, feiertag);
    return FUseTagesFill[kind] ? &month->FillTagesZelle(kind) : nullptr;
}

void TColorScheme::FillLeereZellen(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const
{
    if (const TMonthColors *month = InUse(Monat); month && FUseLeereZFill)
        month->FillLeereZellen().Fill(Graphics, FillRect, false);
}

void TColorScheme::FillKopfZellen(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const
{
    if (const TMonthColors *month = InUse(Monat); month && FUseKopfZFill)
        month->FillKopfZellen().Fill(Graphics, FillRect, false);
}

void TColorScheme::FillMonatsName(TMyGraphics *Graphics, const TGPRectF &FillRect, int Monat) const
{
    if (const TMonthColors *month = InUse(Monat); month && FUseMonatsNFill)
        month->FillMonatsName().Fill(Graphics, FillRect, false);
}

bool TColorScheme::MustFillLeereZellen(int Monat) const
{
    return InUse(Monat) && FUseLeereZFill;
}

// Returns 0 where the scheme sets no text colour; this differs from opaque black, 0xFF000000. Here
// the caller decides on Feiertag, and a holiday whose text switch is off gives 0 instead of
// falling back to the weekday's colour as the fill does.
ARGB TColorScheme::TextTagesZelle(int Monat, int NormWoTag, bool Feiertag) const
{
    const TMonthColors *month = InUse(Monat);
    const TSchemeDayKind kind = SchemeDayKindOf(NormWoTag, Feiertag);
    return month && FUseTagesText[kind] ? month->TextTagesZelle(kind) : 0;
}

ARGB TColorScheme::TextKopfZellen(int Monat) const
{
    const TMonthColors *month = InUse(Monat);
    return month && FUseKopfZText ? month->TextKopfZellen() : 0;
}

ARGB TColorScheme::TextMonatsName(int Monat) const
{
    const TMonthColors *month = InUse(Monat);
    return month && FUseMonatsNText ? month->TextMonatsName() : 0;
}

// Goes only through the fills that are switched on, for all twelve months, and through none while
// the scheme is off. Text colours have no resources and are not considered.
void TColorScheme::UpdateUsedResources()
{
    if (!FUseScheme)
        return;
    for (const auto &month : FMonthColors) {
        if (FUseKomplFill)
            month->Komplett().UpdateUsedResources();
        for (int kind = 0; kind < SchemeDayKindCount; ++kind)
            if (FUseTagesFill[size_t(kind)])
                month->TagesZellen(TSchemeDayKind(kind)).UpdateUsedResources();
        if (FUseLeereZFill)
            month->LeereZellen().UpdateUsedResources();
        if (FUseKopfZFill)
            month->KopfZellen().UpdateUsedResources();
        if (FUseMonatsNFill)
            month->MonatsName().UpdateUsedResources();
    }
}

void TColorScheme::Read(TReader &Reader)
{
    // Read into a scheme of its own, so that a damaged record leaves this one as it was.
    TColorScheme read;
    read.FUseScheme = Reader.ReadBoolean();
    for (const auto &month : read.FMonthColors)
        month->Read(Reader);
    read.FUseKomplFill = Reader.ReadBoolean();
    read.FUseKomplText = Reader.ReadBoolean();
    // The switches of a day kind lie side by side, fill before text, and the kinds follow in the
    // order of TSchemeDayKind.
    for (size_t kind = 0; kind < read.FUseTagesFill.size(); ++kind) {
        read.FUseTagesFill[kind] = Reader.ReadBoolean();
        read.FUseTagesText[kind] = Reader.ReadBoolean();
    }
    read.FUseLeereZFill = Reader.ReadBoolean();
    read.FUseLeereZText = Reader.ReadBoolean();
    read.FUseKopfZFill = Reader.ReadBoolean();
    read.FUseKopfZText = Reader.ReadBoolean();
    read.FUseMonatsNFill = Reader.ReadBoolean();
    read.FUseMonatsNText = Reader.ReadBoolean();
    Assign(read);
}

// This order is the stored format, so moving, adding or dropping a value makes existing data
// unreadable unless Read tells the versions apart.
void TColorScheme::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(FUseScheme);
    for (const auto &month : FMonthColors)
        month->Write(Writer);
    Writer.WriteBoolean(FUseKomplFill);
    Writer.WriteBoolean(FUseKomplText);
    for (size_t kind = 0; kind < FUseTagesFill.size(); ++kind) {
        Writer.WriteBoolean(FUseTagesFill[kind]);
        Writer.WriteBoolean(FUseTagesText[kind]);
    }
    Writer.WriteBoolean(FUseLeereZFill);
    Writer.WriteBoolean(FUseLeereZText);
    Writer.WriteBoolean(FUseKopfZFill);
    Writer.WriteBoolean(FUseKopfZText);
    Writer.WriteBoolean(FUseMonatsNFill);
    Writer.WriteBoolean(FUseMonatsNText);
}

// Puts the magic string, the format and the layout version before the scheme, in the order
// DoImport expects. A failed save ends in an EInOutError that names the file and the reason.
void TColorScheme::DoExport(const QString &Filename) const
{
    QString grund;
    const bool geschrieben = SaveFileChecked(
        Filename,
        [this](QIODevice &file) {
            TWriter writer(file, LayoutStreamBufferSize);
            writer.WriteString(QString::fromLatin1(ColorSchemeFileMagic));
            writer.WriteInteger(SchemeExportFormat);
            writer.WriteInteger(SchemeExportLayoutVersion);
            Write(writer);
            // Pushes the buffered remainder into the file before the callback returns, so that
            // SaveFileChecked deals with the whole content.
            writer.FlushBuffer();
        },
        &grund);
    if (!geschrieben)
        throw EInOutError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\nGrund: %2")
                              .arg(Filename, grund));
}

// Failure shows in two ways: a file that cannot be opened throws EInOutError, while unsuitable or
// damaged content returns false with the reason in Message. In both cases the scheme stays as it
// was; on success Message is not touched.
bool TColorScheme::DoImport(const QString &Filename, QString &Message)
{
    QFile file(Filename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(Filename));
    try {
        TReader reader(file, LayoutStreamBufferSize);
        if (reader.ReadString() != QLatin1String(ColorSchemeFileMagic)) {
            Message = QStringLiteral("Die Datei enthält kein gespeichertes Farbschema.");
            return false;
        }
        const int32_t format = reader.ReadInteger();
        const int32_t layoutVersion = reader.ReadInteger();
        // Either number being too high is enough to refuse the file. A layout version of 24 is
        // turned away, while 22 passes and is then read under its own rules.
        if (format > SchemeExportFormat || layoutVersion > SchemeExportLayoutVersion) {
            Message = QStringLiteral("Diese Datei wurde von einer neueren Version\rvon Orvak's "
                                     "Plenvo exportiert.");
            return false;
        }
        // The file's version governs only this read; the document being edited keeps its own.
        const TLeseVersionScope version(layoutVersion);
        TColorScheme read;
        read.Read(reader);
        // Takes over everything in the file including FUseScheme, so an import can also switch the
        // scheme on or off.
        Assign(read);
        return true;
    } catch (const Exception &e) {
        // Errors of type Exception from the reader, such as those for a damaged record, become a
        // message here; other types pass on to the caller.
        Message = e.Message();
        return false;
    }
}

} // namespace opv

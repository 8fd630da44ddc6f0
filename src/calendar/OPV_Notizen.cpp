/*
 * Keeps one note per calendar day, with its own font values and cell fill, and paints it into the
 * day's cell. The collection looks a note up by day and hands the drawing to it; a day without a
 * note, or an impossible date, draws nothing. Notes are streamed as a fixed sequence of values, so
 * Read and Write must stay in step. Each note owns its fill, and every constructor creates one,
 * because copying, reading and painting use it without a null test.
 */
#include "calendar/OPV_Notizen.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QDate>

#include <cmath>

namespace opv {

namespace {

// The fills of layout values keep their do-fill flag first.
constexpr TFillReadType NotizFuellLesen = frtReadFirst;

// Cuts the text at the first carriage return, so "Zahnarzt\rKarte mitnehmen" is listed as the
// date, ": " and "Zahnarzt".
QString NotizListenText(const TNotizInfo *notiz)
{
    return FormatDate(notiz->FDatum) + QStringLiteral(": ")
        + notiz->FText.section(QLatin1Char('\r'), 0, 0);
}

} // namespace

// Base for the reading and copying constructors: it supplies the fill object they need but skips
// the random colour and tomorrow's date, which would be overwritten anyway.
TNotizInfo::TNotizInfo(TLeer)
    : FFuellung(std::make_unique<TFillInfo>(false, NotizFuellLesen))
{
}

TNotizInfo::TNotizInfo()
    : FDatum(DateToDateTime(TClock::Today().addDays(1)))
    , FFuellung(std::make_unique<TFillInfo>(
          ARGB(ColorToGPColor(RandomColorInRange(rcrVeryBright, false))), true, NotizFuellLesen))
{
}

// Once the delegated constructor has finished, a throw from Read destroys the half-made note
// properly, fill included.
TNotizInfo::TNotizInfo(TReader &reader)
    : TNotizInfo(TLeer {})
{
    Read(reader);
}

TNotizInfo::TNotizInfo(const TNotizInfo &source)
    : TNotizInfo(TLeer {})
{
    Assign(source);
}

// Defined here because the header only declares TFillInfo, and the unique_ptr needs the complete
// type to delete it.
TNotizInfo::~TNotizInfo() = default;

void TNotizInfo::Assign(const TNotizInfo &source)
{
    if (&source == this)
        return;
    FDatum = source.FDatum;
    FText = source.FText;
    FSArtEigen = source.FSArtEigen;
    FSArt = source.FSArt;
    FSGroesseEigen = source.FSGroesseEigen;
    FSGroesse = source.FSGroesse;
    FSStyleEigen = source.FSStyleEigen;
    FSStyle = source.FSStyle;
    FSFarbeEigen = source.FSFarbeEigen;
    FSFarbe = source.FSFarbe;
    // The new fill is built before the old one is released, so the two notes never share one.
    // Pointers to the old fill are invalid afterwards.
    FFuellung = std::make_unique<TFillInfo>(*source.FFuellung);
}

void TNotizInfo::FillCellPart(TMyGraphics &graphics, const TGPRectF &inhRect) const
{
    TGPRectF rect = inhRect;
    FFuellung->Fill(&graphics, rect, false);
}

void TNotizInfo::PaintText(TMyGraphics &graphics,
                           const TGPFontInfo &fontInfo,
                           const QString &,
                           const TGPRectF &outRect,
                           StringAlignment alignmentH,
                           StringAlignment alignmentV,
                           float angle) const
{
    // Works on a copy of the field's font and replaces just the flagged values: with only
    // FSGroesseEigen set and FSGroesse 14, name, style and colour still come from the field.
    TGPFontInfo font(fontInfo);
    if (FSArtEigen)
        font.SetName(FSArt);
    if (FSGroesseEigen)
        font.SetSize(FSGroesse);
    if (FSStyleEigen)
        font.SetStyle(FSStyle);
    if (FSFarbeEigen)
        font.SetColor(FSFarbe);
    TGPFont *created = nullptr;
    graphics.FontChangeOrCreate(created, font);
    // Takes ownership of a font handed back in created, so it is freed on return; if the pointer
    // stayed null, no text is drawn.
    const std::unique_ptr<TGPFont> owned(created);
    if (owned)
        graphics.DrawRotateTextRect(owned.get(), font.Color(), FText, outRect, alignmentH,
                                    alignmentV, -angle);
}

void TNotizInfo::Read(TReader &reader)
{
    // Everything goes into a temporary first. An exception at any value leaves this note as it
    // was, since Assign is the last step.
    TNotizInfo read {TLeer {}};
    read.FDatum = LeseLayoutTag(reader);
    read.FText = reader.ReadString();
    read.FSArtEigen = reader.ReadBoolean();
    read.FSArt = reader.ReadString();
    read.FSGroesseEigen = reader.ReadBoolean();
    const double size = reader.ReadFloat();
    // NaN and infinity are refused here, before the value is narrowed to float and can reach the
    // font.
    if (!std::isfinite(size))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    read.FSGroesse = float(size);
    read.FSStyleEigen = reader.ReadBoolean();
    read.FSStyle = ReadFontStyle(reader);
    read.FSFarbeEigen = reader.ReadBoolean();
    read.FSFarbe = LeseFarbe64(reader);
    read.FFuellung->Read(reader);
    Assign(read);
}

// Font values are written even when their flags are off, so the record has the same sequence for
// each note and a switched-off choice survives saving.
void TNotizInfo::Write(TWriter &writer) const
{
    writer.WriteFloat(FDatum);
    writer.WriteString(FText);
    writer.WriteBoolean(FSArtEigen);
    writer.WriteString(FSArt);
    writer.WriteBoolean(FSGroesseEigen);
    writer.WriteFloat(FSGroesse);
    writer.WriteBoolean(FSStyleEigen);
    WriteFontStyle(writer, FSStyle);
    writer.WriteBoolean(FSFarbeEigen);
    // Widened to 64 bits so that an opaque colour stays positive: 0xFF0000FF is written as
    // 4278190335.
    writer.WriteInteger(int64_t(FSFarbe));
    FFuellung->Write(writer);
}

TNotizen::TNotizen()
    : TTagDaten<TNotizInfo>(&NotizListenText)
{
}

void TNotizen::FillCellPart(TMyGraphics &graphics, const TGPRectF &inhRect, TDateTime datum) const
{
    if (const TNotizInfo *notiz = FindNotiz(datum))
        notiz->FillCellPart(graphics, inhRect);
}

// An empty result can mean an invalid date such as 31 February, a day without a note, or a note
// without text.
QString TNotizen::GetNotizText(uint16_t tag, uint16_t monat, uint16_t jahr) const
{
    const QDate date(jahr, monat, tag);
    const TNotizInfo *notiz = date.isValid() ? FindNotiz(DateToDateTime(date)) : nullptr;
    return notiz ? notiz->FText : QString();
}

void TNotizen::PaintText(TMyGraphics &graphics,
                         const TGPFontInfo &fontInfo,
                         const QString &outStr,
                         const TGPRectF &outRect,
                         StringAlignment alignmentH,
                         StringAlignment alignmentV,
                         float angle,
                         uint16_t tag,
                         uint16_t monat,
                         uint16_t jahr) const
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    if (const TNotizInfo *notiz = FindNotiz(DateToDateTime(date)))
        notiz->PaintText(graphics, fontInfo, outStr, outRect, alignmentH, alignmentV, angle);
}

void TNotizen::Read(TReader &reader)
{
    // A note takes at least its date (11 bytes) and nine more values.
    ReadItems(reader, 20, [&] { return std::make_unique<TNotizInfo>(reader); });
}

} // namespace opv

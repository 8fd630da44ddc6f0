/*
 * Keeps a rich-text document as bytes in the Windows code page and draws it inside the field's
 * area. Paint fills the area and hands the text to PaintRichText, which insets the rectangle and
 * leaves the turning to DrawRTF; PaintOnBitmap adds the text the same way after the base class has
 * painted. The rectangles passed along are relative to the field's centre. Setters and _Read
 * discard the show picture, because it could hold the former text. RegisterFeldMengenText makes
 * the kind known and supplies the conversion of old text fields.
 */
#include "fields/FeldMengenText.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/OPV_Felder.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/RTFStuff.h"
#include "text/TextInfo.h"

#include <cmath>

namespace opv {

const char *const MengenTextLeer
    = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil "
      "Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}";

TFeldMengenText::TFeldMengenText(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftMengenText, Bereich, PosX, PosY, Preview)
    , FMengenText(MengenTextLeer)
{
    FAbstand = 0;
}

TFeldMengenText::TFeldMengenText(const TFeldFlaeche &Source,
                                 StringAlignment AlignmentV,
                                 const QString &Text)
    : TFeldFlaeche(ftMengenText, Source.Bereich(), Source.PosX(), Source.PosY(), Source.Preview())
    , FMengenText(StringToAnsi(Text))
    , FAlignmentV(AlignmentV)
{
    FAbstand = 0;
    TFeldFlaeche::CopyValues(Source);
    // Set after the copy, so the field stays of this kind whatever kind the base values brought
    // along.
    SetFeldType(ftMengenText);
}

TFeldMengenText::TFeldMengenText(const TFeldMengenText &Source,
                                 TCopyKind Kind,
                                 float OffsetX,
                                 float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
{
    CopyMengenTextValues(Source);
}

TFeldMengenText::~TFeldMengenText() = default;

void TFeldMengenText::CopyMengenTextValues(const TFeldMengenText &Source)
{
    FMengenText = Source.FMengenText;
    FAbstand = Source.FAbstand;
    FAlignmentV = Source.FAlignmentV;
}

// A source of another class gives only its area values; the text and its vertical alignment then
// stay as they are.
void TFeldMengenText::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *mengenText = dynamic_cast<const TFeldMengenText *>(&Source))
        CopyMengenTextValues(*mengenText);
}

QString TFeldMengenText::GetTypeName() const
{
    return QStringLiteral("Mengentextfeld");
}

void TFeldMengenText::SetMengenText(const QByteArray &Value)
{
    FMengenText = Value;
    FreeShowBitmap();
}

void TFeldMengenText::SetAlignmentV(StringAlignment Value)
{
    FAlignmentV = Value;
    FreeShowBitmap();
}

// The distance comes off each side before the base class adjusts the rest: with FAbstand 10 a
// rectangle of 200 by 100 becomes 180 by 80. A large distance can make the size negative, which
// PaintRichText checks.
void TFeldMengenText::AdjustInnerRect(TGPRectF &Rect) const
{
    Rect = TGPRectF {Rect.X + FAbstand, Rect.Y + FAbstand, Rect.Width - 2 * FAbstand,
                     Rect.Height - 2 * FAbstand};
    TFeldFlaeche::AdjustInnerRect(Rect);
}

void TFeldMengenText::_Write(TWriter &Writer) const
{
    // The tag comes first and is not read by _Read, which expects the reader to stand just behind
    // it. The order of the other values must match _Read.
    Writer.WriteInteger(FeldTag(ftMengenText));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteString(AnsiToString(FMengenText));
    Writer.WriteFloat(FAbstand);
    Writer.WriteInteger(int32_t(FAlignmentV));
}

namespace {

// Up to file version 21 the alignment is a text layout: top, centre or bottom, with a flag above.
StringAlignment MengenTextAlteAusrichtung(TReader &Reader)
{
    // The remainder drops the flag above the layout: 129 gives 1, centre, just as a plain 1 does.
    // A remainder other than 0, 1 or 2 is rejected as an invalid value.
    const int32_t layout = Reader.ReadInteger() % 128;
    switch (layout) {
    case 0:
        return StringAlignmentNear;
    case 1:
        return StringAlignmentCenter;
    case 2:
        return StringAlignmentFar;
    default:
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    }
}

} // namespace

void TFeldMengenText::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    // The values go into locals first, so an exception while reading the alignment leaves the
    // field's text, distance and alignment unchanged by the lines below.
    const QByteArray text = StringToAnsi(Reader.ReadString());
    const float abstand = ReadFeldLaenge(Reader);
    const StringAlignment alignment = LeseDateiVersion() >= 22
        ? ReadOrdinal(Reader, StringAlignmentFar)
        : MengenTextAlteAusrichtung(Reader);
    FMengenText = text;
    FAbstand = abstand;
    FAlignmentV = alignment;
    FreeShowBitmap();
}

void TFeldMengenText::PaintRichText(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    TGPRectF inner = Rect;
    AdjustInnerRect(inner);
    // Written as negated comparisons so that NaN fails too; an infinite size needs the separate
    // test.
    if (!(inner.Width > 0) || !(inner.Height > 0) || !std::isfinite(inner.Width)
        || !std::isfinite(inner.Height))
        return;
    DrawRTF(Graphics, FMengenText, inner, int32_t(FAlignmentV), -FAngle);
}

void TFeldMengenText::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else if (FRelRect.Width > 0 && FRelRect.Height > 0) {
        // Always direct: a picture of the text would blur it at any zoom but its own.
        PaintFlaeche(Graphics, FRelRect, FAngle);
        PaintRichText(Graphics, FRelRect);
    }
    Graphics->Restore(state);
}

void TFeldMengenText::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintRichText(Graphics, FRelRect);
}

QStringList TFeldMengenText::GetUsedFonts() const
{
    // The rectangle the painting gives the text, about the field's centre.
    TGPRectF inner {FWinRect.X - FCenter.X, FWinRect.Y - FCenter.Y, FWinRect.Width,
                    FWinRect.Height};
    AdjustInnerRect(inner);
    return RTFFontFaces(FMengenText, inner);
}

void RegisterFeldMengenText()
{
    RegisterFeldKlasse(ftMengenText, StandardFeldKlasse<TFeldMengenText>());
    SetMengenTextKonverter([](const TFeldBasis &Feld) -> std::unique_ptr<TFeldBasis> {
        const auto *text = dynamic_cast<const TFeldText *>(&Feld);
        // Fields of another class and text fields without rich text give null; otherwise the
        // caller owns the new field.
        if (!text || !text->HatMengenText())
            return nullptr;
        return std::make_unique<TFeldMengenText>(*text, text->TextInfo().FAlignmentV,
                                                 text->FMengenText);
    });
}

} // namespace opv

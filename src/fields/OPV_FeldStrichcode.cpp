/*
 * Holds, streams and paints a barcode field. The stored numbers stay as they were read, and the
 * accessors bring them into range whenever they are used. Painting runs from Paint or
 * PaintOnBitmap into PaintStrichcode, which derives the code from the text, lays out margins and
 * caption and lets DrawSymbol choose the routine for the barcode type. CopyStrichcodeValues is
 * shared by copying and reading. The order of values in _Write and _Read has to stay the same.
 */
#include "fields/OPV_FeldStrichcode.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Text.h"
#include "text/FontInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace opv {

TFeldStrichcode::TFeldStrichcode(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, PosX, PosY, Preview)
    , FFontInfo(std::make_unique<TFontInfo>())
{
    SetFeldType(ftStrichCode);
    FCanRotate = true;
    // There is no section when _Read builds its detached field; the font info then keeps its own
    // defaults until it is read.
    if (Bereich)
        FFontInfo->Assign(Bereich->GetCurrentFontInfo());
    CalcRects();
}

TFeldStrichcode::TFeldStrichcode(const TFeldStrichcode &Source,
                                 TCopyKind Kind,
                                 float OffsetX,
                                 float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
    , FFontInfo(std::make_unique<TFontInfo>())
{
    CopyStrichcodeValues(Source);
}

TFeldStrichcode::~TFeldStrichcode() = default;

QString TFeldStrichcode::GetTypeName() const
{
    return QStringLiteral("Strichcode");
}

// A new stored value must be added here as well as to the stream methods: _Read hands its result
// over through this list, so a value left out would be read and then lost.
void TFeldStrichcode::CopyStrichcodeValues(const TFeldStrichcode &Source)
{
    FText = Source.FText;
    FBarcodeType = Source.FBarcodeType;
    FEANNormHoehe = Source.FEANNormHoehe;
    FEANVertLage = Source.FEANVertLage;
    FOhneBlanks = Source.FOhneBlanks;
    FOhneTrenner = Source.FOhneTrenner;
    FHorzAbstand = Source.FHorzAbstand;
    FVertAbstand = Source.FVertAbstand;
    FTextZeigen = Source.FTextZeigen;
    FTextOben = Source.FTextOben;
    FTextAbstand = Source.FTextAbstand;
    FTextHorzAusr = Source.FTextHorzAusr;
    FBarColor = Source.FBarColor;
    FBackColor = Source.FBackColor;
    // The contents are assigned, not the pointer, so each field keeps a font info of its own.
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
}

void TFeldStrichcode::CopyValues(const TFeldBasis &Source)
{
    TFeldBasis::CopyValues(Source);
    // A source of another field kind passes on only the base values.
    if (const auto *strichcode = dynamic_cast<const TFeldStrichcode *>(&Source))
        CopyStrichcodeValues(*strichcode);
}

// ----- stored values -----

TBarcodeType TFeldStrichcode::BarcodeType() const
{
    // Relies on btEAN13 being the lowest and bt128Auto the highest type; a stored number above the
    // range counts as bt128Auto, one below it as btEAN13.
    return TBarcodeType(std::clamp<int32_t>(FBarcodeType, btEAN13, bt128Auto));
}

TTextLayout TFeldStrichcode::EANVertLage() const
{
    return TTextLayout(std::clamp<int32_t>(FEANVertLage, tlTop, tlBottom));
}

TAlignment TFeldStrichcode::TextHorzAusr() const
{
    return TAlignment(std::clamp<int32_t>(FTextHorzAusr, taLeftJustify, taCenter));
}

ARGB TFeldStrichcode::BarColor() const
{
    // The clamp works in 64 bits because an opaque colour does not fit a signed 32-bit number:
    // 0xFF000000 is 4278190080. A negative value becomes 0.
    return ARGB(std::clamp<int64_t>(FBarColor, 0, UINT32_MAX));
}

ARGB TFeldStrichcode::BackColor() const
{
    return ARGB(std::clamp<int64_t>(FBackColor, 0, UINT32_MAX));
}

// ----- fonts -----

const TFontInfo &TFeldStrichcode::ParentFont() const
{
    // A field without a section falls back to its own font, so TextFont has a font to return in
    // either case.
    return FBereich ? FBereich->GetCurrentFontInfo() : *FFontInfo;
}

const TFontInfo &TFeldStrichcode::TextFont() const
{
    return FUseParentFont ? ParentFont() : *FFontInfo;
}

void TFeldStrichcode::SetTextFont(const TFontInfo &Value)
{
    FFontInfo->Assign(Value);
}

// ----- stream -----

namespace {

// A margin or gap of the older layouts, a whole number of sheet units.
float ReadAlteLaenge(TReader &Reader)
{
    const int32_t value = Reader.ReadInteger();
    // Converting to double first matters for the lowest 32-bit value, -2147483648, whose absolute
    // value does not fit an int32_t.
    if (std::abs(double(value)) > MaxFeldLaenge)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return float(value);
}

} // namespace

void TFeldStrichcode::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTag(ftStrichCode));
    TFeldBasis::_Write(Writer);
    Writer.WriteString(FText);
    // The raw number is written rather than the clamped BarcodeType(), so loading and saving
    // leaves an out-of-range value as it was.
    Writer.WriteInteger(FBarcodeType);
    Writer.WriteBoolean(FEANNormHoehe);
    Writer.WriteInteger(FEANVertLage);
    Writer.WriteBoolean(FOhneBlanks);
    Writer.WriteString(FOhneTrenner);
    Writer.WriteFloat(FHorzAbstand);
    Writer.WriteFloat(FVertAbstand);
    Writer.WriteBoolean(FTextZeigen);
    Writer.WriteBoolean(FTextOben);
    Writer.WriteFloat(FTextAbstand);
    Writer.WriteInteger(FTextHorzAusr);
    Writer.WriteInteger(FBarColor);
    Writer.WriteInteger(FBackColor);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
}

void TFeldStrichcode::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    // Everything is read into a detached field first, so that a damaged record changes none of
    // the field's own values.
    TFeldStrichcode read(nullptr, nullptr, 0, 0);
    // Layouts before version 13 keep the same order of values but store lengths as whole numbers,
    // colours as TColor and the font in another form.
    const bool alt = LeseLayoutVersion() < 13;
    read.FText = Reader.ReadString();
    read.FBarcodeType = Reader.ReadInteger();
    read.FEANNormHoehe = Reader.ReadBoolean();
    read.FEANVertLage = Reader.ReadInteger();
    read.FOhneBlanks = Reader.ReadBoolean();
    read.FOhneTrenner = Reader.ReadString();
    read.FHorzAbstand = alt ? ReadAlteLaenge(Reader) : ReadFeldLaenge(Reader);
    read.FVertAbstand = alt ? ReadAlteLaenge(Reader) : ReadFeldLaenge(Reader);
    read.FTextZeigen = Reader.ReadBoolean();
    read.FTextOben = Reader.ReadBoolean();
    read.FTextAbstand = alt ? ReadAlteLaenge(Reader) : ReadFeldLaenge(Reader);
    read.FTextHorzAusr = Reader.ReadInteger();
    if (alt) {
        read.FBarColor = ColorToGPColor(TColor(Reader.ReadInteger()));
        read.FBackColor = ColorToGPColor(TColor(Reader.ReadInteger()));
        read.FFontInfo->ReadAsFont(Reader);
    } else {
        read.FBarColor = Reader.ReadInt64();
        read.FBackColor = Reader.ReadInt64();
        read.FFontInfo->Read(Reader);
    }
    read.FUseParentFont = Reader.ReadBoolean();
    // Reached only when the whole record could be read; an exception further up leaves the values
    // listed there untouched.
    CopyStrichcodeValues(read);
    FreeShowBitmap();
}

// ----- painting -----

QString TFeldStrichcode::Code() const
{
    QString code = FText;
    if (FOhneBlanks)
        code.remove(QLatin1Char(' '));
    // FOhneTrenner is a set of single characters, not a word to search for: with "-." and blanks
    // removed, "40-06.3 81" becomes "4006381". FText itself is not changed.
    if (!FOhneTrenner.isEmpty())
        code.removeIf([this](QChar c) { return FOhneTrenner.contains(c); });
    return code;
}

// The automatic type uses set C only when the code consists of the digits 0 to 9: "1234" answers
// true, "12A4" false. An empty code also answers true, and the number of digits plays no part
// here.
bool TFeldStrichcode::UsesSet128C() const
{
    if (BarcodeType() == bt128C)
        return true;
    if (BarcodeType() != bt128Auto)
        return false;
    const QString code = Code();
    return std::all_of(code.begin(), code.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void TFeldStrichcode::DrawSymbol(TMyGraphics *Graphics,
                                 TGPBrush &Background,
                                 TGPBrush &Bars,
                                 TGPRectF &B,
                                 const QString &Code) const
{
    // Copied before drawing, because B is a reference to the caller's rectangle and may be changed
    // on the way.
    const TGPRectF in = B;
    const TFontInfo &font = TextFont();
    const TBarcodeType typ = BarcodeType();
    switch (typ) {
    case btEAN13:
        DrawEAN13(Graphics, Background, Bars, B, Code, in, font);
        break;
    case btEAN8:
        DrawEAN8(Graphics, Background, Bars, B, Code, in, font);
        break;
    case bt2of5N:
    case bt2of5I:
        Draw2of5(Graphics, Background, Bars, B, typ == bt2of5I, Code, in, font);
        break;
    case btC39N:
    case btC39E:
        DrawCode39(Graphics, Background, Bars, B, typ == btC39E, Code, in, font);
        break;
    case bt128B:
    case bt128C:
    case bt128Auto:
        DrawCode128(Graphics, Background, Bars, B, UsesSet128C(), Code, in, font);
        break;
    }
}

void TFeldStrichcode::PaintStrichcode(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    const TGPGraphicsStateKeeper keeper(*Graphics);
    const QString caption = FText;
    const QString code = Code();
    TGPSolidBrush background(BackColor());
    TGPSolidBrush bars(BarColor());
    const TBarcodeType typ = BarcodeType();
    // Positive angles turn clockwise in GDI+, so FAngle counts anticlockwise. The turn is around
    // the current origin, which the caller must have placed.
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    // Filled before the margins are taken off, so they show the background colour too.
    Graphics->FillRectangle(&background, OutRect);
    const TGPRectF rand {OutRect.X + FHorzAbstand, OutRect.Y + FVertAbstand,
                         OutRect.Width - 2 * FHorzAbstand, OutRect.Height - 2 * FVertAbstand};
    TGPRectF b = rand;

    if (typ == btEAN13 || typ == btEAN8) {
        // The symbol writes its digits itself; the caption settings do not apply.
        if (FEANNormHoehe) {
            // The height follows from the width alone. With 100 available and 60 needed, centring
            // moves the symbol down by 20 and bottom alignment by 40; top alignment leaves it in
            // place.
            b.Height = b.Width * (typ == btEAN13 ? EAN13NormVerhaeltnis : EAN8NormVerhaeltnis);
            if (EANVertLage() == tlCenter)
                b.Y = rand.Y + (rand.Height - b.Height) / 2;
            else if (EANVertLage() == tlBottom)
                b.Y = rand.Y + rand.Height - b.Height;
        }
        const TGPGraphicsStateKeeper symbol(*Graphics);
        Graphics->SetSmoothingMode(SmoothingModeNone);
        DrawSymbol(Graphics, background, bars, b, code);
        return;
    }

    // The caption is the text as entered, so blanks and separators removed from the code still
    // appear in it.
    const bool mitText = FTextZeigen && !caption.isEmpty();
    std::unique_ptr<TGPFont> font;
    float t = 0;
    float textOben = 0;
    if (mitText) {
        font = BarcodeSchrift(TextFont());
        TGPRectF bounds;
        MeasureStringExact(Graphics, caption, font.get(), bounds);
        t = bounds.Height;
        // With b.Y 10, height 100, text height 12 and gap 3, the bars get 85. A caption above
        // stands at 10 with the bars from 25; one below starts at 98 and ends at 110.
        b.Height -= t + FTextAbstand;
        if (FTextOben) {
            textOben = b.Y;
            b.Y += t + FTextAbstand;
        } else {
            textOben = b.Y + b.Height + FTextAbstand;
        }
    }
    {
        // Smoothing is off for the bars only, to keep their edges sharp; the block ends before the
        // caption is drawn, which gets the earlier mode back.
        const TGPGraphicsStateKeeper symbol(*Graphics);
        Graphics->SetSmoothingMode(SmoothingModeNone);
        DrawSymbol(Graphics, background, bars, b, code);
    }
    if (mitText) {
        TGPStringFormat format;
        const TAlignment ausrichtung = TextHorzAusr();
        format.SetAlignment(ausrichtung == taLeftJustify    ? StringAlignmentNear
                            : ausrichtung == taRightJustify ? StringAlignmentFar
                                                            : StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        const TGPSolidBrush textBrush(TextFont().Color());
        // The caption is aligned within b as DrawSymbol left it, while its top was fixed
        // beforehand. The length -1 stands for the whole string.
        Graphics->DrawString(caption, -1, font.get(), TGPRectF {b.X, textOben, b.Width, t},
                             &format, &textBrush);
    }
}

void TFeldStrichcode::Paint(TMyGraphics *Graphics)
{
    // No prologue: a barcode field paints neither draft box nor shadow.
    const GraphicsState state = BeginCenteredPaint(Graphics);
    if (EntwurfZeichnen())
        PaintDraftName(Graphics);
    else
        PaintStrichcode(Graphics, FRelRect);
    Graphics->Restore(state);
}

// Unlike Paint this sets up no centred origin and knows no draft display, so the graphics must
// arrive with its origin in place.
void TFeldStrichcode::PaintOnBitmap(TMyGraphics *Graphics)
{
    PaintStrichcode(Graphics, FRelRect);
}

// Ties the class to ftStrichCode, the same tag that _Write puts in front of each record.
void RegisterFeldStrichcode()
{
    RegisterFeldKlasse(ftStrichCode, StandardFeldKlasse<TFeldStrichcode>());
}

} // namespace opv

// The form field: its values, names, stream in all its forms, painting and registration; the
// geometry of the forms is in FeldForm_Outlines.cpp.
#include "fields/FeldForm.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/SortList.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace opv {

namespace {

// One row of the name table, indexed by the ordinal of TFormType, so a row's place is part of its
// meaning: an entry inserted in the middle would rename every form after it.
struct TFormTypeNamen
{
    const char16_t *Feld;
    // Null for a form the list does not offer; FormTypeStrings has to leave such a form out of its
    // order.
    const char16_t *Liste;
};

// By ordinal: the name a field shows and the caption of the form list.
constexpr std::array<TFormTypeNamen, FormTypeAnzahl> FormTypeNamen {{
    {u"Rechteck", u"Rechteck"},
    {u"Abgr. Rechteck", u"Abgerundestes Rechteck"},
    {u"Achteck", u"Abgefl. Rechteck (Achteck)"},
    {u"Oval", u"Oval"},
    {u"Ellipse", u"Ellipse"},
    {u"Raute", u"Raute"},
    {u"Lieg. Sechseck", u"Sechseck, liegend"},
    {u"Steh. Sechseck", u"Sechseck, stehend"},
    {u"Polygon", u"Polygon"},
    {u"Stern", u"Stern"},
    {u"Stern-Polygon", u"Polygon als Stern"},
    {u"Kreuz (eckig)", u"Kreuz (eckig)"},
    {u"Kreuz (konkav)", u"Kreuz (konkav)"},
    {u"Kreuz (abgerundet)", u"Kreuz (abgerundet)"},
    {u"Parallelogramm", u"Parallelogramm"},
    {u"Trapez", u"Trapez"},
    {u"Erhöhte Tafel", u"Tafel, erhöht"},
    {u"Vertiefte Tafel", u"Tafel, vertieft"},
    {u"Diag. Streifen", u"Diagonaler Streifen"},
    {u"Abger. Stern", u"Abgerunderter Stern"},
    {u"Konkaver Stern", u"Konkaver Stern"},
    {u"3D-Stern", nullptr},
    {u"Weihnachststern", u"Weihnachststern"},
}};

// Shared refusal of the readers below. Being noreturn, it lets them go on after the check as if
// the value were good.
[[noreturn]] void FormInvalidValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// Reads the colour as 64 bits, because an opaque one such as 0xFFFF0000 (4294901760) does not fit
// a signed 32-bit number. Anything negative or wider than 32 bits is refused rather than cut down.
ARGB ReadFormFarbe(TReader &Reader)
{
    const int64_t value = Reader.ReadInt64();
    if (value < 0 || value > int64_t(0xFFFFFFFFu))
        FormInvalidValue();
    return ARGB(value);
}

// A factor of the outer radius; a damaged file may hold anything.
float ReadFormFaktor(TReader &Reader)
{
    const double value = Reader.ReadFloat();
    // The test for finite is needed by itself: a comparison with not-a-number is false, so the
    // limit alone would let it through.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6)
        FormInvalidValue();
    return float(value);
}

// An older length stored as a whole number.
float ReadFormLaengeInt(TReader &Reader, float Divisor = 1)
{
    const int32_t value = Reader.ReadInteger();
    // Widened before abs, since the smallest 32-bit number has no positive counterpart in 32 bits.
    // The limit applies to the stored number, before the division.
    if (std::abs(int64_t(value)) > int64_t(MaxFeldLaenge))
        FormInvalidValue();
    return float(value) / Divisor;
}

TGPPointF RectMitte(const TGPRectF &Rect)
{
    return {Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2};
}

} // namespace

// An ordinal outside the table gives an empty string instead of reading past its end.
QString FormTypeName(TFormType Typ)
{
    const int32_t index = int32_t(Typ);
    if (index < 0 || index >= FormTypeAnzahl)
        return QString();
    return QString::fromUtf16(FormTypeNamen[size_t(index)].Feld);
}

// Fills the list in an order of its own, not by ordinal, and hangs the ordinal on each entry as
// its object. A chosen row must be turned back into a form through that object: row 11, counted
// from 0, is ftSternAbger, whose ordinal is 19.
void FormTypeStrings(TStrings &Strings)
{
    Strings.Clear();
    static constexpr std::array<TFormType, 22> Reihenfolge {
        ftRechteck,    ftRoundRect,  ftAchteck,   ftOval,        ftEllipse,   ftRaute,
        ftSechseckH,   ftSechseckV,  ftPolygon,   ftStern,       ftSternPoly, ftSternAbger,
        ftSternKonkav, ftSternWeihn, ftKreuz1,    ftKreuz2,      ftKreuz3,    ftParallel,
        ftTrapez,      ftErhTafel,   ftVertTafel, ftDiagStreifen};
    for (TFormType typ : Reihenfolge)
        Strings.AddObject(QString::fromUtf16(FormTypeNamen[size_t(typ)].Liste),
                          reinterpret_cast<void *>(static_cast<intptr_t>(typ)));
}

// Sorts an angle in degrees into the nearest quarter turn, 0 to 3, for the range -180 to 360. Both
// ways of writing a turn meet in one answer: 270 and -90 give 3, 180 and -180 give 2. The limits
// belong to one side only: 45 is still 0, and 135 is still 1.
int32_t AngleQuadrant(int32_t Angle)
{
    if (Angle > 45 && Angle <= 135)
        return 1;
    if ((Angle > 135 && Angle < 226) || (Angle >= -180 && Angle < -135))
        return 2;
    if ((Angle > 225 && Angle < 316) || (Angle >= -135 && Angle < -45))
        return 3;
    return 0;
}

// ----- making and copying -----

TFeldForm::TFeldForm(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldTextBasis(ftForm, Bereich, PosX, PosY, Preview)
    , FOuterPath(std::make_unique<TGPGraphicsPath>())
    , FFormPath(std::make_unique<TGPGraphicsPath>())
    , FInnerPath(std::make_unique<TGPGraphicsPath>())
    , FFocusPath(std::make_unique<TGPGraphicsPath>())
{
    FGleichseitig = false;
    // A new form starts with both outline and fill switched on, in opaque colours, so it is
    // visible before anything has been set.
    FDoOuterFill = true;
    TLineInfo &outline = OuterFill();
    outline.FLineWidth = 3;
    outline.FillLine().Copy(TFillLine(bfColor1, 0xFFFF0000u, 0xFFFFFF00u, true));
    InnerFill().Reset(bfVert, 0xFF00FF00u, 0xFF008000u, true);
}

TFeldForm::TFeldForm(const TFeldForm &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldTextBasis(Source, Kind, OffsetX, OffsetY)
    , FOuterPath(std::make_unique<TGPGraphicsPath>())
    , FFormPath(std::make_unique<TGPGraphicsPath>())
    , FInnerPath(std::make_unique<TGPGraphicsPath>())
    , FFocusPath(std::make_unique<TGPGraphicsPath>())
{
    // Only values are taken over. The four paths start empty and the painting builds them from
    // these values, so copy and source share no geometry.
    CopyFormValues(Source);
}

TFeldForm::~TFeldForm()
{
    // A picture of the field may still be painting on the zoom thread.
    const std::lock_guard<std::mutex> lock(FLock);
    // Freed here, while the guard still holds the lock; the members' own destructors run only
    // after it has let go.
    FTextChars.reset();
}

// Copies the form's own values by hand, for the copy constructor and CopyValues alike. A new
// stored member has to be added here as well as in _Write and _Read, or copies will silently lose
// it. Paths and laid-out letters are left out because they are derived.
void TFeldForm::CopyFormValues(const TFeldForm &Source)
{
    FFormType = Source.FFormType;
    // Stored with the form's values, though every field has it.
    FGleichseitig = Source.FGleichseitig;
    FRundungGleich = Source.FRundungGleich;
    FRundungG = Source.FRundungG;
    FRundungH = Source.FRundungH;
    FRundungV = Source.FRundungV;
    FEcken = Source.FEcken;
    FDrehung = Source.FDrehung;
    FSchaerfe = Source.FSchaerfe;
    FAbrundung = Source.FAbrundung;
    FRelativ = Source.FRelativ;
    FRelValue = Source.FRelValue;
    FRahmenBreite = Source.FRahmenBreite;
    FRahmenAuto = Source.FRahmenAuto;
    FRahmenHell = Source.FRahmenHell;
    FRahmenDunkel = Source.FRahmenDunkel;
    FDStrPosition = Source.FDStrPosition;
    FDStrHoehe = Source.FDStrHoehe;
    FDStrWinkel = Source.FDStrWinkel;
    FEckeOL = Source.FEckeOL;
    FEckeOR = Source.FEckeOR;
    FEckeUL = Source.FEckeUL;
    FEckeUR = Source.FEckeUR;
    FTafelLinien = Source.FTafelLinien;
    FTLDicke = Source.FTLDicke;
    FTLColor = Source.FTLColor;
    FTLDashStyle = Source.FTLDashStyle;
}

// The source may be a field of another kind; the cast then gives null and only the values of the
// base are taken.
void TFeldForm::CopyValues(const TFeldBasis &Source)
{
    TFeldTextBasis::CopyValues(Source);
    if (const auto *form = dynamic_cast<const TFeldForm *>(&Source))
        CopyFormValues(*form);
}

// Names the field by its present form, so the answer changes with FFormType.
QString TFeldForm::GetTypeName() const
{
    return FormTypeName(FFormType);
}

// Drops the laid-out letters. The layout methods do nothing while FTextChars is set, so a change
// to text, font or geometry shows only after this call.
void TFeldForm::ResetTextChars()
{
    FTextChars.reset();
    TFeldTextBasis::ResetTextChars();
}

// The number of corners the geometry may work with. It is limited here and not on reading, so
// FEcken keeps what the file held and _Write gives it back: a stored 2 counts as 5 for ftStern and
// as 3 for a polygon, yet stays 2 in the file.
int32_t TFeldForm::HeldEcken() const
{
    switch (FFormType) {
    case ftStern:
        // Below five points the star's edges no longer cross.
        return std::clamp(FEcken, 5, 99);
    case ftStern3D:
        return std::clamp(FEcken, 3, 8);
    default:
        return std::clamp(FEcken, 3, 99);
    }
}

// Limited on use like the corners; the stored value stays as it was read.
int32_t TFeldForm::HeldSchaerfe() const
{
    return std::clamp(FSchaerfe, 0, 99);
}

// Kept below 1: 1.5 becomes 0.99, and -0.2 becomes 0.
float TFeldForm::HeldAbrundung() const
{
    // Not a number holds to none.
    return FAbrundung > 0 ? std::min(FAbrundung, 0.99f) : 0.0f;
}

// Counts as 0 when the outline is switched off, though its line width stays stored for switching
// it on again.
float TFeldForm::OutlineWidth() const
{
    return FDoOuterFill ? OuterFill().FLineWidth : 0;
}

// ----- stream -----

void TFeldForm::_Write(TWriter &Writer) const
{
    // The tag comes before everything else; _Read starts behind it, with the values of the base.
    Writer.WriteInteger(FeldTag(ftForm));
    TFeldTextBasis::_Write(Writer);
    Writer.WriteInteger(int32_t(FFormType));
    Writer.WriteBoolean(FGleichseitig);
    Writer.WriteInteger(FRundungG);
    Writer.WriteInteger(FEcken);
    Writer.WriteInteger(FDrehung);
    Writer.WriteInteger(FSchaerfe);
    Writer.WriteBoolean(FRelativ);
    Writer.WriteInteger(FRelValue);
    Writer.WriteFloat(FRahmenBreite);
    Writer.WriteBoolean(FRahmenAuto);
    Writer.WriteInteger(FRahmenHell);
    Writer.WriteInteger(FRahmenDunkel);
    // Written for this form only. _Read decides by the form type it has already read, so the type
    // must stay ahead of these three values.
    if (FFormType == ftDiagStreifen) {
        Writer.WriteInteger(int32_t(FDStrPosition));
        Writer.WriteInteger(FDStrHoehe);
        Writer.WriteInteger(FDStrWinkel);
    }
    Writer.WriteBoolean(FTafelLinien);
    Writer.WriteFloat(FTLDicke);
    // Widened to 64 bits so that an opaque colour is written as a positive number; as a signed
    // 32-bit number 0xFFFF0000 would be -65536, which ReadFormFarbe refuses.
    Writer.WriteInteger(int64_t(FTLColor));
    Writer.WriteInteger(int32_t(FTLDashStyle));
    Writer.WriteBoolean(FRundungGleich);
    Writer.WriteInteger(FRundungH);
    Writer.WriteInteger(FRundungV);
    // The order of the corners is part of the format: _Read and ReadV13 fetch them in the same
    // one.
    for (bool ecke : {FEckeOL, FEckeOR, FEckeUL, FEckeUR})
        Writer.WriteBoolean(ecke);
    Writer.WriteFloat(FAbrundung);
}

// Chooses the layout by the file's version: from 23 the mirror of _Write, 13 to 22 ReadV13, 3 to
// 12 ReadV3, below that ReadV2. The values carry no names, so each branch must read exactly what
// its version wrote; one value too many or too few shifts all that follow.
void TFeldForm::_Read(TReader &Reader)
{
    const int32_t fv = LeseDateiVersion();
    if (fv >= 23) {
        TFeldTextBasis::_Read(Reader);
        ReadFormValues(Reader, true);
        FTafelLinien = Reader.ReadBoolean();
        FTLDicke = ReadFeldLaenge(Reader);
        FTLColor = ReadFormFarbe(Reader);
        FTLDashStyle = ReadOrdinal(Reader, DashStyleCustom);
        FRundungGleich = Reader.ReadBoolean();
        FRundungH = Reader.ReadInteger();
        FRundungV = Reader.ReadInteger();
        for (bool *ecke : {&FEckeOL, &FEckeOR, &FEckeUL, &FEckeUR})
            *ecke = Reader.ReadBoolean();
        // Files of versions 23 to 28 hold no such value and get 0.2; reading one there would take
        // a number belonging to what comes next.
        FAbrundung = fv > 28 ? ReadFormFaktor(Reader) : 0.2f;
    } else if (fv >= 13) {
        ReadV13(Reader);
    } else if (fv >= 3) {
        ReadV3(Reader);
    } else {
        ReadV2(Reader);
    }
    // Needed after each of the branches: letters laid out for the former text and font would
    // otherwise be kept.
    ResetTextChars();
}

// The block of values common to all versions from 3 on. BreiteAlsFloat tells the frame width's
// form: a whole number up to version 12, a float length after that.
void TFeldForm::ReadFormValues(TReader &Reader, bool BreiteAlsFloat)
{
    FFormType = ReadOrdinal(Reader, ftSternWeihn);
    FGleichseitig = Reader.ReadBoolean();
    FRundungG = Reader.ReadInteger();
    FEcken = Reader.ReadInteger();
    FDrehung = Reader.ReadInteger();
    FSchaerfe = Reader.ReadInteger();
    FRelativ = Reader.ReadBoolean();
    FRelValue = Reader.ReadInteger();
    FRahmenBreite = BreiteAlsFloat ? ReadFeldLaenge(Reader) : ReadFormLaengeInt(Reader);
    FRahmenAuto = Reader.ReadBoolean();
    FRahmenHell = Reader.ReadInteger();
    FRahmenDunkel = Reader.ReadInteger();
    if (FFormType == ftDiagStreifen)
        ReadStripeValues(Reader);
}

void TFeldForm::ReadStripeValues(TReader &Reader)
{
    FDStrPosition = ReadOrdinal(Reader, fdspUntenRechts);
    FDStrHoehe = Reader.ReadInteger();
    FDStrWinkel = Reader.ReadInteger();
}

// Versions 13 to 22: here the form's values come before font, text and fills, whereas the newer
// layout starts with everything the base reads.
void TFeldForm::ReadV13(TReader &Reader)
{
    ReadIdAndBasis(Reader);
    ReadFormValues(Reader, true);
    FFontInfo->Read(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    SetText(Reader.ReadString());
    FAbstand = ReadFeldLaenge(Reader);
    FTextInfo->Read(Reader);
    FTafelLinien = Reader.ReadBoolean();
    FTLDicke = ReadFeldLaenge(Reader);
    FTLColor = ReadFormFarbe(Reader);
    FTLDashStyle = ReadOrdinal(Reader, DashStyleCustom);
    FDoOuterFill = Reader.ReadBoolean();
    OuterFill().Read(Reader);
    const bool doFill = Reader.ReadBoolean();
    InnerFill().Read(Reader);
    // Set after the fill has been read, so that the flag stored in front of it has the last word.
    InnerFill().SetDoFill(doFill);
    // Versions 13 to 15 end before these values; the field then keeps the ones it has.
    if (LeseDateiVersion() > 15) {
        FRundungGleich = Reader.ReadBoolean();
        FRundungH = Reader.ReadInteger();
        FRundungV = Reader.ReadInteger();
        for (bool *ecke : {&FEckeOL, &FEckeOR, &FEckeUL, &FEckeUR})
            *ecke = Reader.ReadBoolean();
    }
}

// The panel line as stored up to version 12: a whole number for the thickness, and a colour that
// has to pass through ColorToGPColor instead of being read as ARGB.
void TFeldForm::ReadPanelLineV12(TReader &Reader)
{
    FTafelLinien = Reader.ReadBoolean();
    FTLDicke = ReadFormLaengeInt(Reader);
    FTLColor = ColorToGPColor(Reader.ReadInteger());
}

// Versions 3 to 12. These hold no outline of their own, so it is derived from the panel line at
// the end, once form type, line and dash style are known.
void TFeldForm::ReadV3(TReader &Reader)
{
    ReadIdAndBasis(Reader);
    ReadFormValues(Reader, false);
    FFontInfo->ReadAsFont(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    SetText(Reader.ReadString());
    FAbstand = ReadFormLaengeInt(Reader);
    FTextInfo->Read(Reader);
    ReadPanelLineV12(Reader);
    // The dash style is in the file from version 10 on; before that the field's present style
    // stays and is handed to the outline.
    if (LeseDateiVersion() > 9)
        FTLDashStyle = ReadOrdinal(Reader, DashStyleCustom);
    InnerFill().ReadV12(Reader);
    // No separate flag is stored here, so whether the form is filled follows from the kind of
    // background just read.
    InnerFill().SetDoFill(InnerFill().FillBG()->FillType() != ftNone);
    OutlineFromPanelLine(true);
}

// Versions below 3. Of the frame, stripe and lettering values nothing is stored, so those members
// keep what they had.
void TFeldForm::ReadV2(TReader &Reader)
{
    ReadIdAndBasis(Reader);
    FFormType = ReadOrdinal(Reader, ftSternWeihn);
    FGleichseitig = Reader.ReadBoolean();
    FRundungG = Reader.ReadInteger();
    FEcken = Reader.ReadInteger();
    FDrehung = Reader.ReadInteger();
    FSchaerfe = Reader.ReadInteger();
    FFontInfo->ReadAsFont(Reader);
    FUseParentFont = Reader.ReadBoolean();
    SetText(Reader.ReadString());
    // Stored in tenths in these versions: 25 in the file becomes 2.5.
    FAbstand = ReadFormLaengeInt(Reader, 10);
    FTextInfo->FWordBreak = Reader.ReadBoolean();
    FTextInfo->SetAngle(Reader.ReadInteger());
    ReadPanelLineV12(Reader);
    const bool doFill = Reader.ReadBoolean();
    InnerFill().ReadV2(Reader);
    InnerFill().SetDoFill(doFill);
    // False because this version stores no dash style; the outline keeps its own.
    OutlineFromPanelLine(false);
}

// Turns the single line of the old versions into the outline used now. Needs FFormType and the
// panel line values to be read already.
void TFeldForm::OutlineFromPanelLine(bool WithDashStyle)
{
    // The panels draw the panel line themselves.
    if (FFormType == ftErhTafel || FFormType == ftVertTafel)
        return;
    FDoOuterFill = FTafelLinien;
    TLineInfo &outline = OuterFill();
    outline.FLineWidth = FTLDicke;
    TFillLine &line = outline.FillLine();
    // Changed on a copy and set back whole, so that only the first colour is replaced and the
    // other blend settings survive.
    TBlendInfo blend = line.FillBlending()->BlendInfo();
    blend.Color1 = FTLColor;
    line.FillBlending()->SetBlendInfo(blend);
    line.SetFillType(ftBlending);
    // The line's fill is always on here; whether the outline shows is left to FDoOuterFill, taken
    // from the old flag above.
    line.SetDoFill(true);
    if (WithDashStyle)
        outline.FDashStyle = DashStyleToExtDashStyle(FTLDashStyle);
}

// ----- painting -----

void TFeldForm::PaintShadow(TMyGraphics *Graphics)
{
    if (FSchatten->FSchattenArt == saKeine)
        return;
    // The shadow comes before the form, so the paths of the last paint may be missing or stale.
    const std::lock_guard<std::mutex> lock(FLock);
    const TGPRectF &r = FRelRect;
    if (!(r.Width > 0) || !(r.Height > 0))
        return;
    // Leaves its result in FOuterPath, built on the line's rectangle when there is an outline and
    // on the field's own otherwise.
    BuildFocusOutline(r, FDoOuterFill ? OuterFill().GetLineRect(r) : r);
    FSchatten->Paint(*Graphics, *FOuterPath, FAngle);
}

// Chooses between three ways: the name alone in draft mode, the form drawn directly, or the
// buffered bitmap. Drawn directly are a selected field that shows no bitmap, any field during
// output, and one with text; the bitmap thus serves fields without text.
void TFeldForm::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen())
        PaintDraftName(Graphics);
    else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv() || !FText.isEmpty())
        PaintForm(Graphics, FRelRect);
    else
        PaintShowBitmap(Graphics);
    Graphics->Restore(state);
}

void TFeldForm::PaintOnBitmap(TMyGraphics *Graphics)
{
    PaintForm(Graphics, FRelRect);
}

// Fills the form whose paths BuildOutline has just left in FFormPath and FInnerPath; the caller
// holds FLock. With Panel set, neither path is used for clipping. The clips only intersect, so a
// clip the caller has set keeps its effect.
void TFeldForm::FillForm(TMyGraphics *Graphics,
                         const TGPRectF &R,
                         const TGPRectF &FillRect,
                         bool Panel)
{
    if (FSchriftInfo->FTextFuellung != tfMaske) {
        const TGPGraphicsStateKeeper keeper(*Graphics);
        if (!Panel)
            Graphics->SetClip(FFormPath.get(), CombineModeIntersect);
        InnerFill().Fill(Graphics, FillRect, false);
        return;
    }
    // Mask lettering: the fill leaves the letters out.
    FPaintRect = R;
    // The letters must exist before the fill, as they are cut out of it. PaintForm's later call
    // finds them present and does not lay them out again.
    LayoutText(Graphics);
    {
        const TGPGraphicsStateKeeper keeper(*Graphics);
        if (!Panel && FTextInfo->FTextRichtung != trFormFuellung)
            Graphics->SetClip(FInnerPath.get(), CombineModeIntersect);
        if (FTextChars && FTextPath->GetPointCount() > 0) {
            // The laid-out text lies in the field's unturned frame.
            Graphics->RotateTransform(FAngle);
            // The region is cut while the frame is turned back. The clip then stays in place on
            // the surface when the next line restores the turn for the fill.
            const TGPRegion letters(FTextPath.get());
            Graphics->ExcludeClip(&letters);
            Graphics->RotateTransform(-FAngle);
        }
        if (!Panel)
            Graphics->SetClip(FFormPath.get(), CombineModeIntersect);
        InnerFill().Fill(Graphics, FillRect, false);
    }
    if (Panel || !(FAbstand > 0))
        return;
    // The ring between form and text area, which the letters never reach.
    const TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(FFormPath.get(), CombineModeIntersect);
    const TGPRegion inner(FInnerPath.get());
    Graphics->ExcludeClip(&inner);
    // The same rectangle as in the first fill, so that a gradient runs on from one part into the
    // other.
    InnerFill().Fill(Graphics, FillRect, false);
}

// Draws fill, outline and text in this order, each over the last. FLock is held throughout and is
// a plain std::mutex, so neither a caller nor anything called from here may take it again.
void TFeldForm::PaintForm(TMyGraphics *Graphics, const TGPRectF &R)
{
    const std::lock_guard<std::mutex> lock(FLock);
    FPaintRect = R;
    // With an outline 3 wide and a distance of 5 the text keeps 8 from the edge. Set before any
    // path is built.
    FTextAbstand = OutlineWidth() + FAbstand;
    // A field without extent has no form to draw, and its geometry would divide by zero.
    if (!(R.Width > 0) || !(R.Height > 0) || !std::isfinite(R.Width) || !std::isfinite(R.Height)) {
        // Emptied so that the paths of a former size do not remain for the focus outline.
        ClearFormPaths();
        return;
    }
    const TGPGraphicsStateKeeper keeper(*Graphics);
    // GDI+ turns clockwise for positive angles, so the sign makes a positive FAngle turn the field
    // counter-clockwise.
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    // Start values for each paint, so that no turn from an earlier one carries over into the text.
    FTxtRotate = 0;
    FTxtRotCenter = RectMitte(R);
    switch (FFormType) {
    case ftErhTafel:
    case ftVertTafel:
        ClearFormPaths();
        PaintPanel(Graphics, R);
        break;
    case ftStern3D:
        // Never offered; an old file may hold it. Its text keeps the star's area.
        BuildOutline(R, R);
        break;
    default: {
        if (InnerFill().DoFill()) {
            const TGPRectF fillRect = FDoOuterFill ? OuterFill().GetFillRect(R) : R;
            // Built for the fill first and once more for the line below, because the two use
            // different rectangles.
            BuildOutline(R, fillRect);
            FillForm(Graphics, R, fillRect, false);
        }
        if (FDoOuterFill) {
            BuildOutline(R, OuterFill().GetLineRect(R));
            OuterFill().DrawPath(Graphics, FFormPath.get());
        } else {
            // Needed even when nothing is filled or outlined: the text takes its area and its clip
            // from these paths.
            BuildOutline(R, R);
        }
        break;
    }
    }
    LayoutText(Graphics);
    if (!FTextChars)
        return;
    // Clipped while the frame is still turned, as the path belongs to the turned form; only then
    // is the turn taken back for the text, which has the angle in its own layout.
    Graphics->SetClip(FInnerPath.get(), CombineModeIntersect);
    if (FAngle != 0)
        Graphics->RotateTransform(FAngle);
    FSchriftInfo->PaintTextChars(*Graphics, *FTextChars, *FTextPath, FTextBounds, R, FTextRect,
                                 TextFont(), *FTextInfo, FAngle, FTxtRotate, FTxtRotCenter, 0);
}

// Sets the text area and lays out the letters if there are none yet. For the stripe FTextRect is
// used as it stands; for the other forms it becomes the bounding box of FInnerPath, so the paths
// must be built first.
void TFeldForm::LayoutText(TMyGraphics *Graphics)
{
    if (FFormType == ftDiagStreifen) {
        CreateTextCharsRotated(Graphics);
        return;
    }
    TGPRectF bounds;
    FInnerPath->GetBounds(bounds);
    FTextRect = bounds;
    CreateTextCharsForm(Graphics);
}

// Lays the text out either within FFormPath itself, for text that fills the form, or within the
// rectangle FTextRect. Blank text, or an area without extent, leaves FTextChars null, and
// PaintForm then stops before the text.
void TFeldForm::CreateTextCharsForm(TMyGraphics *Graphics)
{
    if (FTextChars || FText.trimmed().isEmpty())
        return;
    // Emptied before each layout, so that no outlines of earlier letters stay behind.
    FTextPath->Reset();
    if (FTextInfo->FTextRichtung == trFormFuellung && FFormPath->GetPointCount() > 0)
        FTextChars
            = FSchriftInfo->CreateTextChars(*Graphics, FText, FTextRect, *FFormPath, TextFont(),
                                            *FTextInfo, FAngle, *FTextPath, FTextBounds);
    else if (FTextRect.Width > 0 && FTextRect.Height > 0)
        FTextChars = FSchriftInfo->CreateTextChars(
            *Graphics, FText, FTextRect, TextFont(), *FTextInfo, FAngle, *FTextPath,
            RectMitte(FPaintRect), FTxtRotCenter, FTextBounds);
    FHasTextChars = bool(FTextChars);
}

// Like CreateTextCharsForm, but passes on FTxtRotate, the text's own turn, besides the field's
// angle.
void TFeldForm::CreateTextCharsRotated(TMyGraphics *Graphics)
{
    if (FTextChars || FText.trimmed().isEmpty() || !(FTextRect.Width > 0)
        || !(FTextRect.Height > 0))
        return;
    // A copy, because vertical text of one line is split for the layout only; FText keeps what was
    // entered.
    QString text = FText;
    if (FTextInfo->FTextRichtung == trSenkrecht && FTextInfo->OnlyOneLine(text))
        text = SplitToLines(text);
    FTextPath->Reset();
    FTextChars = FSchriftInfo->CreateTextChars(*Graphics, text, FTextRect, TextFont(), *FTextInfo,
                                               FAngle, FTxtRotate, *FTextPath,
                                               RectMitte(FPaintRect), FTxtRotCenter, FTextBounds);
    FHasTextChars = bool(FTextChars);
}

// Draws the form's outline in view coordinates. While scaling it is built anew from FWinRect at
// every call; otherwise FFocusPath is reused, or filled from the outline left by the last build.
void TFeldForm::DrawFocusRect(bool Scaling)
{
    if (!SelectedOrGroup())
        return;
    TFeldBasis::DrawFocusRect(Scaling);
    const std::lock_guard<std::mutex> lock(FLock);
    if (Scaling) {
        const TGPRectF r {-FWinRect.Width / 2, -FWinRect.Height / 2, FWinRect.Width,
                          FWinRect.Height};
        if (!(r.Width > 0) || !(r.Height > 0))
            return;
        BuildFocusOutline(r, FDoOuterFill ? OuterFill().GetFillRect(r) : r);
        FFocusPath->Reset();
        FFocusPath->AddPath(FOuterPath.get(), false);
    } else if (FFocusPath->GetPointCount() == 0) {
        FFocusPath->AddPath(FOuterPath.get(), false);
    }
    if (FFocusPath->GetPointCount() == 0)
        return;
    // Moved and turned as a clone: FFocusPath is kept for later calls, and transforming it
    // directly would add up from one call to the next.
    const std::unique_ptr<TGPGraphicsPath> path = FFocusPath->Clone();
    // The view shows the area with its bleed.
    const float beschnittL = FBereich ? float(FBereich->BeschnittL()) : 0;
    const float beschnittO = FBereich ? float(FBereich->BeschnittO()) : 0;
    TGPMatrix matrix;
    // The path lies around the origin, so it goes to the field's middle: X 100, width 60 and a
    // bleed of 3 give 133. With GDI+'s usual prepending the turn added next acts on the points
    // first, about that middle.
    matrix.Translate(FWinRect.X + FWinRect.Width / 2 + beschnittL,
                     FWinRect.Y + FWinRect.Height / 2 + beschnittO);
    matrix.Rotate(-FAngle);
    path->Transform(&matrix);
    DrawXorPath(*path);
}

// Ties the kind ftForm, the one _Write puts into its tag, to this class.
void RegisterFeldForm()
{
    RegisterFeldKlasse(ftForm, StandardFeldKlasse<TFeldForm>());
}

} // namespace opv

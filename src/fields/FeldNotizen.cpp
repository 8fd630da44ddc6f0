/*
 * Paints and stores a notes field: an optional heading above or beside an area ruled with lines.
 * Aufteilung divides the inner rectangle, LinienLagen computes the line heights, and
 * PaintNotizenInhalt draws separator, heading and lines from them; Paint and PaintOnBitmap both
 * end there. Stored numbers are kept as read and held in range only while painting, by replacing
 * non-finite values and clamping line distance and count. The laid-out heading characters are
 * cached between paints and checked only against their rectangle, so a change to text, font or
 * text settings needs ResetTextChars.
 */
#include "fields/FeldNotizen.h"

#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// NaN has to go before std::clamp, which would pass it through: in LinienLagen a NaN distance
// would keep the loop's end test false forever.
float Endlich(float Wert)
{
    return std::isfinite(Wert) ? Wert : 0.0f;
}

TGPPointF Mitte(const TGPRectF &R)
{
    return TGPPointF {R.X + R.Width / 2, R.Y + R.Height / 2};
}

} // namespace

// The callback captures this, so a TSchriftInfo belongs to one field and paints with that field's
// area; the constructors create their own instead of sharing the source's.
TFeldNotizen::TFeldNotizen(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftNotizen, Bereich, PosX, PosY, Preview)
    , FText(QStringLiteral("Notizen:"))
    , FFontInfo(std::make_unique<TFontInfo>())
    , FSchriftInfo(std::make_unique<TSchriftInfo>(
          [this](TMyGraphics *G, const TGPRectF &R, float A) { PaintFlaeche(G, R, A); }))
    , FTextInfo(std::make_unique<TTextInfo>())
    , FTextPath(std::make_unique<TGPGraphicsPath>())
{
    FCanRotate = false;
    // A new notes field has no inner fill and a solid black outline of width 3.
    InnerFill().SetDoFill(false);
    FDoOuterFill = true;
    OuterFill().FLineWidth = 3;
    OuterFill().FDashStyle = edsSolid;
    OuterFill().FillLine().SetDoFill(true);
    OuterFill().FillLine().SetFillType(ftBlending);
    OuterFill().FillLine().FillBlending()->SetSolidColor(0xFF000000);
    if (Bereich)
        FFontInfo->Assign(Bereich->GetCurrentFontInfo());
}

TFeldNotizen::TFeldNotizen(const TFeldNotizen &Source)
    : TFeldNotizen(nullptr, nullptr, 0, 0)
{
    CopyAreaValues(Source);
    CopyNotizenValues(Source);
}

TFeldNotizen::TFeldNotizen(const TFeldNotizen &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FSchriftInfo(std::make_unique<TSchriftInfo>(
          [this](TMyGraphics *G, const TGPRectF &R, float A) { PaintFlaeche(G, R, A); }))
    , FTextInfo(std::make_unique<TTextInfo>())
    , FTextPath(std::make_unique<TGPGraphicsPath>())
{
    FCanRotate = false;
    CopyNotizenValues(Source);
}

TFeldNotizen::~TFeldNotizen() = default;

// Assign writes into the existing objects, so the constructors must have created them before. The
// cached characters are not taken over; ResetTextChars drops them and the next paint lays the
// heading out again.
void TFeldNotizen::CopyNotizenValues(const TFeldNotizen &Source)
{
    FZeigeUeberschrift = Source.FZeigeUeberschrift;
    FUeberSchriftLage = Source.FUeberSchriftLage;
    FText = Source.FText;
    FFesteGroesse = Source.FFesteGroesse;
    FFest = Source.FFest;
    FRelativ = Source.FRelativ;
    FUebHorzAbstand = Source.FUebHorzAbstand;
    FUebVertAbstand = Source.FUebVertAbstand;
    FAbstand = Source.FAbstand;
    FTLAnzeigen = Source.FTLAnzeigen;
    FTLDicke = Source.FTLDicke;
    FTLFarbe = Source.FTLFarbe;
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
    FSchriftInfo->Assign(*Source.FSchriftInfo);
    FTextInfo->Assign(*Source.FTextInfo);
    FLinienAnzeigen = Source.FLinienAnzeigen;
    FFesterAbstand = Source.FFesterAbstand;
    FLinienFest = Source.FLinienFest;
    FLinienAnzahl = Source.FLinienAnzahl;
    FLinienDicke = Source.FLinienDicke;
    FLinienFarbe = Source.FLinienFarbe;
    FAbstLinks = Source.FAbstLinks;
    FAbstOben = Source.FAbstOben;
    FAbstRechts = Source.FAbstRechts;
    FAbstUnten = Source.FAbstUnten;
    ResetTextChars();
}

void TFeldNotizen::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *notizen = dynamic_cast<const TFeldNotizen *>(&Source))
        CopyNotizenValues(*notizen);
}

// ----- streams -----

void TFeldNotizen::_Write(TWriter &Writer) const
{
    // _Read follows the same order but starts behind this tag, so a value added here needs its
    // counterpart at the same place there.
    Writer.WriteInteger(FeldTag(ftNotizen));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteBoolean(FZeigeUeberschrift);
    Writer.WriteInteger(int32_t(FUeberSchriftLage));
    Writer.WriteBoolean(FFesteGroesse);
    Writer.WriteFloat(FFest);
    Writer.WriteFloat(FRelativ);
    Writer.WriteFloat(FUebHorzAbstand);
    Writer.WriteFloat(FUebVertAbstand);
    Writer.WriteFloat(FAbstand);
    Writer.WriteBoolean(FTLAnzeigen);
    Writer.WriteFloat(FTLDicke);
    // Colours go out as 64-bit integers because an opaque one exceeds the signed 32-bit range:
    // 0xFF808080 is 4286611584.
    Writer.WriteInteger(int64_t(FTLFarbe));
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    FSchriftInfo->Write(Writer);
    Writer.WriteString(FText);
    FTextInfo->Write(Writer);
    Writer.WriteBoolean(FLinienAnzeigen);
    Writer.WriteBoolean(FFesterAbstand);
    Writer.WriteFloat(FLinienFest);
    Writer.WriteInteger(FLinienAnzahl);
    Writer.WriteFloat(FLinienDicke);
    Writer.WriteInteger(int64_t(FLinienFarbe));
    Writer.WriteFloat(FAbstLinks);
    Writer.WriteFloat(FAbstOben);
    Writer.WriteFloat(FAbstRechts);
    Writer.WriteFloat(FAbstUnten);
}

void TFeldNotizen::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FZeigeUeberschrift = Reader.ReadBoolean();
    FUeberSchriftLage = ReadOrdinal(Reader, ulRechts);
    FFesteGroesse = Reader.ReadBoolean();
    FFest = Reader.ReadSingle();
    FRelativ = Reader.ReadSingle();
    FUebHorzAbstand = Reader.ReadSingle();
    FUebVertAbstand = Reader.ReadSingle();
    FAbstand = Reader.ReadSingle();
    FTLAnzeigen = Reader.ReadBoolean();
    FTLDicke = Reader.ReadSingle();
    FTLFarbe = uint32_t(Reader.ReadInt64());
    FFontInfo->Read(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    FText = Reader.ReadString();
    FTextInfo->Read(Reader);
    FLinienAnzeigen = Reader.ReadBoolean();
    FFesterAbstand = Reader.ReadBoolean();
    FLinienFest = Reader.ReadSingle();
    FLinienAnzahl = Reader.ReadInteger();
    FLinienDicke = Reader.ReadSingle();
    FLinienFarbe = uint32_t(Reader.ReadInt64());
    FAbstLinks = Reader.ReadSingle();
    FAbstOben = Reader.ReadSingle();
    FAbstRechts = Reader.ReadSingle();
    FAbstUnten = Reader.ReadSingle();
    ResetTextChars();
}

// ----- values -----

const TFontInfo &TFeldNotizen::ParentFontInfo() const
{
    return FBereich ? FBereich->GetCurrentFontInfo() : *FFontInfo;
}

// The cache test in PaintUeberschrift compares only the rectangle, so code that changes the public
// FText, the font in use, FSchriftInfo or FTextInfo has to call this. The show picture goes with
// the characters because it holds the painted heading.
void TFeldNotizen::ResetTextChars()
{
    FTextChars.reset();
    FTextRechteck = TGPRectF();
    FreeShowBitmap();
}

void TFeldNotizen::UpdateUsedResources()
{
    TFeldFlaeche::UpdateUsedResources();
    FSchriftInfo->UpdateUsedResources();
}

// ----- painting -----

void TFeldNotizen::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else {
        PaintFlaeche(Graphics, FRelRect, FAngle);
        // PaintFlaeche gets the angle as an argument, so the graphics is turned only after it;
        // otherwise the area would be turned twice. The keeper ends with this block, undoing the
        // turn before the outer state is restored.
        const TGPGraphicsStateKeeper keeper(*Graphics);
        if (FAngle != 0)
            Graphics->RotateTransform(-FAngle);
        PaintNotizenInhalt(Graphics, FRelRect);
    }
    Graphics->Restore(state);
}

void TFeldNotizen::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    const TGPGraphicsStateKeeper keeper(*Graphics);
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    PaintNotizenInhalt(Graphics, FRelRect);
}

void TFeldNotizen::PaintNotizen(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    PaintFlaeche(Graphics, OutRect, FAngle);
    PaintNotizenInhalt(Graphics, OutRect);
}

TNotizenAufteilung TFeldNotizen::Aufteilung(const TGPRectF &OutRect) const
{
    TNotizenAufteilung a;
    TGPRectF innen = OutRect;
    AdjustInnerRect(innen);
    a.Innen = innen;
    a.Linien = innen;
    if (!FZeigeUeberschrift)
        return a;
    const float x = innen.X, y = innen.Y, w = innen.Width, h = innen.Height;
    const float d = Endlich(FAbstand);
    // A relative size refers to the height for a heading on top and to the width for one at the
    // side: with FRelativ 0.1 and an inner area of 400 by 300 that is 30 or 40.
    const float s
        = Endlich(FFesteGroesse ? FFest : FRelativ * (FUeberSchriftLage == ulOben ? h : w));
    a.MitUeberschrift = true;
    // Heading and ruled area share the space, with d between them. For an inner area starting at y
    // -150 and 300 high, s 50 and d 10, a heading on top spans -150 to -100 and the ruled area -90
    // to 150. If s and d take more than there is, the remaining size becomes negative; for a
    // height, LinienLagen then returns no lines.
    switch (FUeberSchriftLage) {
    case ulOben:
        a.Ueberschrift = {x, y, w, s};
        a.Linien = {x, y + s + d, w, h - s - d};
        break;
    case ulLinks:
        a.Ueberschrift = {x, y, s, h};
        a.Linien = {x + s + d, y, w - s - d, h};
        break;
    case ulRechts:
        a.Ueberschrift = {x + w - s, y, s, h};
        a.Linien = {x, y, w - s - d, h};
        break;
    }
    return a;
}

std::vector<float> TFeldNotizen::LinienLagen(const TGPRectF &Linien) const
{
    std::vector<float> lagen;
    const float t = Linien.Y + Endlich(FAbstOben);
    const float e = Linien.Height - Endlich(FAbstOben) - Endlich(FAbstUnten);
    if (!(e > 0))
        return lagen;
    if (FFesterAbstand) {
        // Held to the dialog's range: a stored 0 or a tiny distance would rule without end.
        const float abstand
            = std::clamp(Endlich(FLinienFest), NotizenMinAbstand, NotizenMaxAbstand);
        // The last line keeps at least half a distance to the lower end. With t 0, e 200 and a
        // distance of 40 the limit is 180, giving 40, 80, 120 and 160. Each height is multiplied
        // from k instead of summed, so rounding errors do not pile up.
        for (int k = 1;; ++k) {
            const float lage = t + float(k) * abstand;
            if (lage > t + e - abstand / 2)
                break;
            lagen.push_back(lage);
        }
    } else {
        // The count divides the height into one more gap than there are lines, so the gaps above
        // the first and below the last equal those between: 10 lines in a height of 330 stand at
        // 30, 60 and so on to 300.
        const int32_t anzahl = std::clamp(FLinienAnzahl, NotizenMinAnzahl, NotizenMaxAnzahl);
        for (int32_t k = 1; k <= anzahl; ++k)
            lagen.push_back(t + float(k) * e / float(anzahl + 1));
    }
    return lagen;
}

void TFeldNotizen::PaintNotizenInhalt(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const TNotizenAufteilung a = Aufteilung(OutRect);
    if (!(a.Innen.Width > 0) || !(a.Innen.Height > 0))
        return;
    if (a.MitUeberschrift) {
        const TGPRectF &u = a.Ueberschrift;
        // The separating line runs along the heading's edge that faces the ruled area, not through
        // the middle of the gap: for a heading on top from -150 to -100 it lies at -100.
        if (FTLAnzeigen && Endlich(FTLDicke) > 0) {
            TGPPen pen(FTLFarbe, FTLDicke);
            switch (FUeberSchriftLage) {
            case ulOben:
                Graphics->DrawLine(&pen, u.X, u.Y + u.Height, u.X + u.Width, u.Y + u.Height);
                break;
            case ulLinks:
                Graphics->DrawLine(&pen, u.X + u.Width, u.Y, u.X + u.Width, u.Y + u.Height);
                break;
            case ulRechts:
                Graphics->DrawLine(&pen, u.X, u.Y, u.X, u.Y + u.Height);
                break;
            }
        }
        PaintUeberschrift(Graphics, a);
    }
    if (!FLinienAnzeigen || !(Endlich(FLinienDicke) > 0))
        return;
    const float l = a.Linien.X + Endlich(FAbstLinks);
    // l already holds the left margin, so taking it off again makes r end at the area's right edge
    // less the right margin: X -200, width 400 and margins 20 and 30 give l -180 and r 170.
    const float r = l + a.Linien.Width - Endlich(FAbstLinks) - Endlich(FAbstRechts);
    TGPPen pen(FLinienFarbe, FLinienDicke);
    for (float lage : LinienLagen(a.Linien))
        Graphics->DrawLine(&pen, l, lage, r, lage);
}

// Lays the heading out on first use, keeps the characters, their path and bounds in members, and
// paints from them until the rectangle changes or ResetTextChars runs.
void TFeldNotizen::PaintUeberschrift(TMyGraphics *Graphics, const TNotizenAufteilung &A)
{
    const float hx = Endlich(FUebHorzAbstand);
    const float vy = Endlich(FUebVertAbstand);
    const TGPRectF txt {A.Ueberschrift.X + hx, A.Ueberschrift.Y + vy, A.Ueberschrift.Width - 2 * hx,
                        A.Ueberschrift.Height - 2 * vy};
    if (!(txt.Width > 0) || !(txt.Height > 0))
        return;
    QString text = FText;
    if (FTextInfo->Senkrecht() && !FTextInfo->FMultiLines)
        text = SplitToLines(text);
    if (text.trimmed().isEmpty())
        return;
    const TFontInfo &font = FUseParentFont ? ParentFontInfo() : *FFontInfo;
    // The characters belong to the place they were laid out in, so even a move without resizing
    // forces a new layout.
    if (FTextChars
        && (FTextRechteck.X != txt.X || FTextRechteck.Y != txt.Y || FTextRechteck.Width != txt.Width
            || FTextRechteck.Height != txt.Height))
        FTextChars.reset();
    if (!FTextChars) {
        FTextPath->Reset();
        FTextChars
            = FSchriftInfo->CreateTextChars(*Graphics, text, txt, font, *FTextInfo, 0, *FTextPath,
                                            Mitte(A.Innen), Mitte(txt), FTextBounds);
        FTextRechteck = txt;
    }
    // When the layout gives no characters the pointer stays null, so nothing is painted and the
    // next paint tries again.
    if (FTextChars)
        FSchriftInfo->PaintTextChars(*Graphics, *FTextChars, *FTextPath, FTextBounds, A.Innen, txt,
                                     font, *FTextInfo, 0, 0, Mitte(txt), 0);
}

void RegisterFeldNotizen()
{
    TFeldKlasse klasse = StandardFeldKlasse<TFeldNotizen>();
    RegisterFeldKlasse(ftNotizen, std::move(klasse));
}

} // namespace opv

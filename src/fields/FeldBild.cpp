#include "fields/FeldBild.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildInfo.h"
#include "pictures/BildPruefung.h"
#include "pictures/BildSchalter.h"

#include <QFileInfo>

#include <cmath>

namespace opv {

namespace {

// The draft view's box text, as the other kinds draw their names.
constexpr ARGB BildEntwurfTextFarbe = 0xFF0000FFu;
constexpr float BildEntwurfSchrift = 12;

bool HatAusdehnung(const TGPRectF &R)
{
    return R.Width > 0 && R.Height > 0 && std::isfinite(R.Width) && std::isfinite(R.Height);
}

} // namespace

bool BildGroesseKoppelt(int32_t PicSize, bool Quer, bool Breite)
{
    if (Breite)
        return PicSize == ppFullHeight || (PicSize == ppMaxSize && Quer)
            || (PicSize == ppFullSize && !Quer);
    return PicSize == ppFullWidth || (PicSize == ppMaxSize && !Quer)
        || (PicSize == ppFullSize && Quer);
}

bool BildPixelGroesse(TBildInfo &Bild, float &Breite, float &Hoehe)
{
    // The best fit into a square has the picture's proportions whatever the field's mode is.
    const int32_t modus = Bild.FPicSize;
    Bild.FPicSize = ppMaxSize;
    const TGPRectF r = Bild.CalcPicRect(TGPRectF {0, 0, 10000, 10000});
    Bild.FPicSize = modus;
    Breite = r.Width;
    Hoehe = r.Height;
    return HatAusdehnung(r);
}

TFeldBild::TFeldBild(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, PosX, PosY, Preview)
    , FBildInfo(std::make_unique<TBildInfo>(false))
{
    SetFeldType(ftBild);
    FCanRotate = true;
}

TFeldBild::TFeldBild(const TFeldBild &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
    , FBildInfo(std::make_unique<TBildInfo>(false))
{
    CopyBildValues(Source);
}

TFeldBild::~TFeldBild() = default;

std::unique_ptr<TFeldBild> TFeldBild::AusDatei(
    const QString &Dateiname, TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
{
    auto feld = std::make_unique<TFeldBild>(Bereich, Preview, PosX, PosY);
    if (!feld->LoadFromFile(Dateiname))
        return nullptr;
    feld->FIstNeu = false;
    return feld;
}

std::unique_ptr<TFeldBild> TFeldBild::AusBitmap(
    const QImage &Bitmap, TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
{
    auto feld = std::make_unique<TFeldBild>(Bereich, Preview, PosX, PosY);
    if (Bitmap.isNull() || !feld->FBildInfo->LoadBitmap(Bitmap))
        return nullptr;
    feld->FIstNeu = false;
    return feld;
}

void TFeldBild::CopyBildValues(const TFeldBild &Source)
{
    FBildInfo->Assign(*Source.FBildInfo);
    FHAlign = Source.FHAlign;
    FVAlign = Source.FVAlign;
    FAlignPic = Source.FAlignPic;
    FPicRect = Source.FPicRect;
}

void TFeldBild::CopyProperties(const TFeldBild &Source)
{
    FBildInfo->CopyProperties(*Source.FBildInfo);
    FHAlign = Source.FHAlign;
    FVAlign = Source.FVAlign;
    FAlignPic = Source.FAlignPic;
    FreeShowBitmap();
}

bool TFeldBild::LoadFromFile(const QString &Dateiname, TBildFehler *Fehler)
{
    // Only regular files: a document or a drop must not make the program read a device or a pipe.
    const QFileInfo info(Dateiname);
    TBildFehler fehler = TBildFehler::Von(TBildFehlerArt::NichtLesbar);
    if (info.isFile())
        fehler = FBildInfo->LoadFromFile(Dateiname);
    if (Fehler)
        *Fehler = fehler;
    if (!fehler.Ok())
        return false;
    FreeShowBitmap();
    return !FBildInfo->Empty();
}

void TFeldBild::CopyValues(const TFeldBasis &Source)
{
    TFeldBasis::CopyValues(Source);
    if (const auto *bild = dynamic_cast<const TFeldBild *>(&Source))
        CopyBildValues(*bild);
}

QString TFeldBild::GetTypeName() const
{
    return QStringLiteral("Bild");
}

QString TFeldBild::GetText(int32_t, int32_t) const
{
    return FBildInfo->GetName();
}

bool TFeldBild::HasImage() const
{
    return !FBildInfo->Empty();
}

// ----- picture rectangle -----

void TFeldBild::PaintBild(TMyGraphics *G, const TGPRectF &R, float Angle)
{
    FBildInfo->PaintBild(G, R, HAlign(), VAlign(), Angle);
}

void TFeldBild::UpdatePicFrame(TMyGraphics *G, const TGPRectF &OutRect)
{
    FBildInfo->UpdatePicFrame(G, OutRect, HAlign(), VAlign(), false, false);
}

void TFeldBild::UpdatePicRect(const TGPRectF &OrgRect)
{
    // A rectangle without extent holds no picture (and has no proportions to fit it by).
    if (!HatAusdehnung(OrgRect)) {
        FPicRect = TGPRectF {};
        return;
    }
    const TGPRectF groesse = FBildInfo->CalcPicRect(OrgRect);
    AlignGPRectF(OrgRect, groesse, HAlign(), VAlign(), FPicRect);
}

bool TFeldBild::AlignsToPicture() const
{
    return FAlignPic && HatAusdehnung(FPicRect);
}

float TFeldBild::GetAlignLeft() const
{
    return AlignsToPicture() ? FPicRect.X : TFeldBasis::GetAlignLeft();
}

float TFeldBild::GetAlignTop() const
{
    return AlignsToPicture() ? FPicRect.Y : TFeldBasis::GetAlignTop();
}

float TFeldBild::GetAlignRight() const
{
    return AlignsToPicture() ? FPicRect.X + FPicRect.Width : TFeldBasis::GetAlignRight();
}

float TFeldBild::GetAlignBottom() const
{
    return AlignsToPicture() ? FPicRect.Y + FPicRect.Height : TFeldBasis::GetAlignBottom();
}

float TFeldBild::GetAlignWidth() const
{
    return AlignsToPicture() ? FPicRect.Width : TFeldBasis::GetAlignWidth();
}

float TFeldBild::GetAlignHeight() const
{
    return AlignsToPicture() ? FPicRect.Height : TFeldBasis::GetAlignHeight();
}

float TFeldBild::GetAlignCenterH() const
{
    return AlignsToPicture() ? FPicRect.X + FPicRect.Width / 2 : TFeldBasis::GetAlignCenterH();
}

float TFeldBild::GetAlignCenterV() const
{
    return AlignsToPicture() ? FPicRect.Y + FPicRect.Height / 2 : TFeldBasis::GetAlignCenterV();
}

// Every setter works on the picture only with a picture rectangle that has an extent: without
// one the picture's offsets and proportions are undefined and the field's own edges count.

void TFeldBild::SetAlignLeft(float Value)
{
    if (!AlignsToPicture()) {
        TFeldBasis::SetAlignLeft(Value);
        return;
    }
    SetAbsPosX(Value - (FPicRect.X - FWinRect.X));
    UpdatePicRect();
}

void TFeldBild::SetAlignTop(float Value)
{
    if (!AlignsToPicture()) {
        TFeldBasis::SetAlignTop(Value);
        return;
    }
    SetAbsPosY(Value - (FPicRect.Y - FWinRect.Y));
    UpdatePicRect();
}

void TFeldBild::SetAlignRight(float Value)
{
    if (!AlignsToPicture()) {
        TFeldBasis::SetAlignRight(Value);
        return;
    }
    const float abstand = (FPicRect.X + FPicRect.Width) - TFeldBasis::GetAlignRight();
    TFeldBasis::SetAlignRight(Value - abstand);
    UpdatePicRect();
}

void TFeldBild::SetAlignBottom(float Value)
{
    if (!AlignsToPicture()) {
        TFeldBasis::SetAlignBottom(Value);
        return;
    }
    const float abstand = (FPicRect.Y + FPicRect.Height) - TFeldBasis::GetAlignBottom();
    TFeldBasis::SetAlignBottom(Value - abstand);
    UpdatePicRect();
}

void TFeldBild::SetAlignCenterH(float Value)
{
    if (!AlignsToPicture()) {
        TFeldBasis::SetAlignCenterH(Value);
        return;
    }
    const float abstand = (FPicRect.X + FPicRect.Width / 2) - TFeldBasis::GetAlignCenterH();
    TFeldBasis::SetAlignCenterH(Value - abstand);
    UpdatePicRect();
}

void TFeldBild::SetAlignCenterV(float Value)
{
    if (!AlignsToPicture()) {
        TFeldBasis::SetAlignCenterV(Value);
        return;
    }
    const float abstand = (FPicRect.Y + FPicRect.Height / 2) - TFeldBasis::GetAlignCenterV();
    TFeldBasis::SetAlignCenterV(Value - abstand);
    UpdatePicRect();
}

void TFeldBild::SetAlignWidth(float Value)
{
    float bw = 0, bh = 0;
    if (!AlignsToPicture() || !BildPixelGroesse(*FBildInfo, bw, bh)) {
        TFeldBasis::SetAlignWidth(Value);
        return;
    }
    SetWidth(Value);
    if (BildGroesseKoppelt(FBildInfo->FPicSize, bw > bh, true))
        SetHeight(Value * bh / bw);
    UpdatePicRect();
}

void TFeldBild::SetAlignHeight(float Value)
{
    float bw = 0, bh = 0;
    if (!AlignsToPicture() || !BildPixelGroesse(*FBildInfo, bw, bh)) {
        TFeldBasis::SetAlignHeight(Value);
        return;
    }
    SetHeight(Value);
    if (BildGroesseKoppelt(FBildInfo->FPicSize, bw > bh, false))
        SetWidth(Value * bw / bh);
    UpdatePicRect();
}

// ----- moving and sizing -----

void TFeldBild::ChangeWinRect(float X, float Y, float W, float H)
{
    TFeldBasis::ChangeWinRect(X, Y, W, H);
    UpdatePicRect(FWinRect);
}

void TFeldBild::ChangePos(bool CanFlip, float DeltaX, float DeltaY)
{
    TFeldBasis::ChangePos(CanFlip, DeltaX, DeltaY);
    UpdatePicRect(FWinRect);
}

void TFeldBild::ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY)
{
    TFeldBasis::ChangeSize(SizeType, CanFlip, DeltaX, DeltaY);
    UpdatePicRect(FWinRect);
}

void TFeldBild::FreeMoveBitmap()
{
    TFeldBasis::FreeMoveBitmap();
    if (FSizeChanged)
        FreeShowBitmap();
}

void TFeldBild::AlignNachMove(void (TFeldBild::*Setter)(float), float Wert)
{
    if (!FAlignPic)
        return;
    CalcRects();
    UpdatePicRect();
    (this->*Setter)(Wert);
}

void TFeldBild::MoveLeft(bool Shift)
{
    TFeldBasis::MoveLeft(Shift);
    if (Shift)
        FHAlign = raNear;
    AlignNachMove(&TFeldBild::SetAlignLeft, FWinRect.X);
}

void TFeldBild::MoveHCenter(bool Shift)
{
    TFeldBasis::MoveHCenter(Shift);
    if (Shift)
        FHAlign = raCenter;
    AlignNachMove(&TFeldBild::SetAlignCenterH, FWinRect.X + FWinRect.Width / 2);
}

void TFeldBild::MoveRight(bool Shift)
{
    TFeldBasis::MoveRight(Shift);
    if (Shift)
        FHAlign = raFar;
    AlignNachMove(&TFeldBild::SetAlignRight, FWinRect.X + FWinRect.Width);
}

void TFeldBild::MoveTop(bool Shift)
{
    TFeldBasis::MoveTop(Shift);
    if (Shift)
        FVAlign = raNear;
    AlignNachMove(&TFeldBild::SetAlignTop, FWinRect.Y);
}

void TFeldBild::MoveVCenter(bool Shift)
{
    TFeldBasis::MoveVCenter(Shift);
    if (Shift)
        FVAlign = raCenter;
    AlignNachMove(&TFeldBild::SetAlignCenterV, FWinRect.Y + FWinRect.Height / 2);
}

void TFeldBild::MoveBottom(bool Shift)
{
    TFeldBasis::MoveBottom(Shift);
    if (Shift)
        FVAlign = raFar;
    AlignNachMove(&TFeldBild::SetAlignBottom, FWinRect.Y + FWinRect.Height);
}

// ----- painting -----

void TFeldBild::PaintShadow(TMyGraphics *Graphics)
{
    UpdatePicFrame(Graphics, FRelRect);
    if (FSchatten->FSchattenArt == saKeine)
        return;
    const TGPRectF &frame = FBildInfo->PicFrame();
    if (!HatAusdehnung(frame))
        return;
    TGPGraphicsPath path;
    path.AddRectangle(frame);
    FSchatten->Paint(*Graphics, path, FAngle);
}

void TFeldBild::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        const TGPFont font(QStringLiteral("Arial"), BildEntwurfSchrift, FontStyleRegular,
                           UnitWorld);
        const TGPSolidBrush brush(BildEntwurfTextFarbe);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        Graphics->DrawString(QStringLiteral("<Bild: ") + FBildInfo->GetName() + QStringLiteral(">"),
                             -1, &font, FRelRect, &format, &brush);
    } else if (HatAusdehnung(FRelRect)) {
        // A selected field changes under the mouse, so a picture of it would soon be stale; print
        // and export take the picture at the page's own resolution.
        if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv())
            PaintBild(Graphics, FRelRect, FAngle);
        else
            PaintShowBitmap(Graphics);
    }
    Graphics->Restore(state);
    UpdatePicRect();
}

void TFeldBild::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    if (HatAusdehnung(FRelRect))
        PaintBild(Graphics, FRelRect, FAngle);
}

void TFeldBild::DrawFocusRect(bool Scaling)
{
    if (!SelectedOrGroup())
        return;
    TFeldBasis::DrawFocusRect(Scaling);
    if (!HatAusdehnung(FPicRect))
        return;
    // The picture's corners turned with the field about its centre.
    const double cx = FCenter.X, cy = FCenter.Y;
    const TGPPointF ecken[4] = {{FPicRect.X, FPicRect.Y},
                                {FPicRect.X + FPicRect.Width, FPicRect.Y},
                                {FPicRect.X + FPicRect.Width, FPicRect.Y + FPicRect.Height},
                                {FPicRect.X, FPicRect.Y + FPicRect.Height}};
    TGPPointF gedreht[4];
    for (int i = 0; i < 4; ++i) {
        const double dx = ecken[i].X - cx, dy = ecken[i].Y - cy;
        gedreht[i] = FRotated
            ? TGPPointF {float(cx + FCos * dx - FSin * dy), float(cy + FSin * dx + FCos * dy)}
            : ecken[i];
    }
    TGPGraphicsPath path;
    path.AddPolygon(gedreht, 4);
    path.CloseFigure();
    DrawXorPath(path);
}

void TFeldBild::FreeImages(TLayoutBasisSeite *AktSeite)
{
    if (Seite() != AktSeite)
        FBildInfo->FreeImages();
}

void TFeldBild::RemoveImagePathInfos()
{
    TFeldBasis::RemoveImagePathInfos();
    FBildInfo->FPfad.clear();
}

// ----- stream -----

void TFeldBild::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTag(ftBild));
    TFeldBasis::_Write(Writer);
    FBildInfo->Write(Writer);
    Writer.WriteInteger(int32_t(FHAlign));
    Writer.WriteInteger(int32_t(FVAlign));
    Writer.WriteBoolean(FAlignPic);
}

void TFeldBild::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    const int32_t fv = LeseDateiVersion();
    // Read into a fresh record, so that a damaged one leaves the field's picture as it was.
    auto bild = std::make_unique<TBildInfo>(false);
    bild->Read(Reader, fv);
    TRectAlign h = raCenter, v = raCenter;
    bool alignPic = false;
    if (fv >= 13) {
        h = TRectAlign(Reader.ReadInteger());
        v = TRectAlign(Reader.ReadInteger());
        if (fv >= 22)
            alignPic = Reader.ReadBoolean();
    }
    FBildInfo = std::move(bild);
    FHAlign = h;
    FVAlign = v;
    FAlignPic = alignPic;
    FreeShowBitmap();
}

// ----- registration and loading -----

void RegisterFeldBild()
{
    RegisterFeldKlasse(ftBild, StandardFeldKlasse<TFeldBild>());
}

bool LadeFeldBild(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap)
{
    auto *bild = dynamic_cast<TFeldBild *>(&Feld);
    if (!bild)
        return false;
    bool ok = false;
    if (!Dateien.isEmpty()) {
        TBildFehler fehler;
        ok = bild->LoadFromFile(Dateien.front(), &fehler);
        if (!fehler.Ok())
            ZeigeBildFehler(nullptr, {{Dateien.front(), fehler}},
                            bild->HasImage() ? QStringLiteral("Das bisherige Bild bleibt erhalten.")
                                             : QString());
    } else if (!Bitmap.isNull())
        ok = bild->Bild().LoadBitmap(Bitmap);
    if (ok) {
        bild->FIstNeu = false;
        bild->FreeShowBitmap();
    }
    return ok;
}

} // namespace opv

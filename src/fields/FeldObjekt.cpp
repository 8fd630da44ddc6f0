/*
 * Stores an embedded OLE object and paints its stored presentation, a DIB or a metafile, as a
 * picture. _Read takes only a flag saying whether object data follows; a _ReadObject overload then
 * fetches the data from the raw stream or from a binary block and clears the flag. DrawObjekt
 * renders the presentation at the device's pixel size and keeps the bitmap in FObjImage. That
 * cache is checked only for its size, so a change to the object or to FStretch has to drop it, as
 * ObjektChanged does.
 */
#include "fields/FeldObjekt.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "pictures/BildSchalter.h"

#include <QIODevice>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

[[noreturn]] void ObjektUngueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// A DIB as the BMP file a decoder takes: the file head in front, its offset to the pixels after
// the info head and the colour table.
QImage DibZuBild(const QByteArray &Dib)
{
    if (Dib.size() < 16)
        return {};
    const uint32_t kopf = qFromLittleEndian<uint32_t>(Dib.constData());
    // kopf is the size the info head states for itself. From 40 on it must lie within the data, so
    // the reads up to offset 35 below stay inside; for a shorter head the test for 16 bytes covers
    // the read at offset 10.
    if (kopf < 12 || kopf > uint32_t(Dib.size()))
        return {};
    uint32_t tabelle = 0;
    if (kopf >= 40) {
        const uint16_t bits = qFromLittleEndian<uint16_t>(Dib.constData() + 14);
        const uint32_t kompression = qFromLittleEndian<uint32_t>(Dib.constData() + 16);
        const uint32_t benutzt = qFromLittleEndian<uint32_t>(Dib.constData() + 32);
        // With 8 bits or fewer a table of 4-byte entries follows, of full size if the head counts
        // none: 8 bits give 1024 bytes, so the pixels start at 14 + 40 + 1024 = 1078. Bit fields
        // behind a 40-byte head add three 4-byte colour masks instead; longer heads hold the masks
        // themselves.
        if (bits <= 8)
            tabelle = 4 * (benutzt ? std::min<uint32_t>(benutzt, 256) : (1u << bits));
        else if (kompression == 3 && kopf == 40)
            tabelle = 12;
    } else {
        const uint16_t bits = qFromLittleEndian<uint16_t>(Dib.constData() + 10);
        // The 12-byte head goes with 3-byte entries and has no count of used colours.
        if (bits <= 8)
            tabelle = 3 * (1u << bits);
    }
    QByteArray datei(14, '\0');
    datei[0] = 'B';
    datei[1] = 'M';
    qToLittleEndian<uint32_t>(uint32_t(14 + Dib.size()), datei.data() + 2);
    qToLittleEndian<uint32_t>(14 + kopf + tabelle, datei.data() + 10);
    datei.append(Dib);
    return FillableImageFromData(datei, "BMP");
}

// The presentation drawn into a transparent picture of the given pixels, in the drawing
// rectangle; none when it cannot be drawn.
std::unique_ptr<TGPBitmap>
PraesentationsBild(const TOlePraesentation &P, int W, int H, const TGPRectF &Ziel)
{
    std::unique_ptr<TGPImage> quelle;
    if (P.Art == TOlePraesentation::paDib) {
        const QImage dib = DibZuBild(P.Daten);
        if (dib.isNull())
            return nullptr;
        quelle = std::make_unique<TGPBitmap>(dib);
    } else {
        // soOwned hands the stream over, so it is not freed here.
        quelle = StreamToGPMetafile(new TMemoryStream(P.Daten), soOwned);
    }
    if (!quelle || quelle->GetLastStatus() != Ok)
        return nullptr;
    auto bild = std::make_unique<TGPBitmap>(W, H, PixelFormat32bppPARGB);
    if (bild->GetLastStatus() != Ok)
        return nullptr;
    {
        // The block ends the graphics object before the bitmap is handed out. What lies outside
        // the target rectangle stays transparent from Clear(0).
        TMyGraphics g(bild.get());
        g.Clear(0);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        // Whole pixels keep the picture's edges from blending with the transparent ground.
        const TGPRectF ziel {std::nearbyint(Ziel.X), std::nearbyint(Ziel.Y),
                             std::nearbyint(Ziel.Width), std::nearbyint(Ziel.Height)};
        g.DrawImage(quelle.get(), ziel);
    }
    return bild;
}

} // namespace

TFeldObjekt::TFeldObjekt(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftObjekt, Bereich, PosX, PosY, Preview)
{
}

TFeldObjekt::TFeldObjekt(const TFeldObjekt &Source)
    : TFeldObjekt(nullptr, nullptr, 0, 0)
{
    CopyAreaValues(Source);
    CopyObjektValues(Source);
}

TFeldObjekt::TFeldObjekt(const TFeldObjekt &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
{
    CopyObjektValues(Source);
}

TFeldObjekt::~TFeldObjekt() = default;

void TFeldObjekt::CopyObjektValues(const TFeldObjekt &Source)
{
    FStretch = Source.FStretch;
    FAbstand = Source.FAbstand;
    FObjekt = Source.FObjekt;
    FObjImage.reset();
}

void TFeldObjekt::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *objekt = dynamic_cast<const TFeldObjekt *>(&Source))
        CopyObjektValues(*objekt);
}

// ----- streams -----

void TFeldObjekt::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTag(ftObjekt));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteBoolean(FStretch);
    Writer.WriteFloat(FAbstand);
    // Only the flag goes into the record; the object itself follows through _WriteObject, which
    // writes nothing in just the case where the flag is false.
    Writer.WriteBoolean(HasObject());
}

void TFeldObjekt::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FStretch = Reader.ReadBoolean();
    FAbstand = LeseDateiVersion() < 13 ? float(Reader.ReadInteger()) : ReadFeldLaenge(Reader);
    FLoadObject = Reader.ReadBoolean();
    FObjekt.Clear();
    ObjektChanged();
}

void TFeldObjekt::_ReadObject(QIODevice &Stream)
{
    if (!FLoadObject)
        return;
    TOleObjekt objekt;
    // Read into a local first: if Read throws, FObjekt and the flag stay as they were.
    objekt.Read(Stream);
    FObjekt = objekt;
    // Taken once: a member of an older group read its object with its record already.
    FLoadObject = false;
    ObjektChanged();
}

void TFeldObjekt::_WriteObject(QIODevice &Stream) const
{
    if (HasObject())
        FObjekt.Write(Stream);
}

void TFeldObjekt::_ReadObject(TReader &Reader)
{
    if (!FLoadObject)
        return;
    const bool gelesen = ReadBinaryBlock(Reader, [this](TMemoryStream &Stream) {
        TOleObjekt objekt;
        if (!objekt.SetDaten(Stream.Bytes()))
            ObjektUngueltig();
        FObjekt = objekt;
    });
    // The flag promised an object, so a missing block is as invalid as one that SetDaten rejects.
    if (!gelesen)
        ObjektUngueltig();
    FLoadObject = false;
    ObjektChanged();
}

void TFeldObjekt::_WriteObject(TWriter &Writer) const
{
    if (!HasObject())
        return;
    WriteBinaryBlock(Writer, [this](TMemoryStream &Stream) { FObjekt.Write(Stream); });
}

// ----- values -----

void TFeldObjekt::SetStretch(bool Value)
{
    if (FStretch == Value)
        return;
    FStretch = Value;
    ObjektChanged();
}

void TFeldObjekt::SetObjekt(const TOleObjekt &Value)
{
    FObjekt = Value;
    ObjektChanged();
}

void TFeldObjekt::ObjektChanged()
{
    FObjImage.reset();
    FreeShowBitmap();
}

// ----- painting -----

void TFeldObjekt::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    // Direct painting serves active output and a selected field that has no show picture; outside
    // draft mode the other cases go through the show picture, to which PaintOnBitmap adds the
    // object.
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv()) {
        PaintObjekt(Graphics, FRelRect, FAngle);
    } else {
        // The show picture holds the area and the object's picture at the view's scale.
        PaintShowBitmap(Graphics);
    }
    Graphics->Restore(state);
}

void TFeldObjekt::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    DrawObjekt(Graphics, FRelRect, FAngle);
}

void TFeldObjekt::PaintObjekt(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)
{
    PaintFlaeche(Graphics, OutRect, Angle);
    DrawObjekt(Graphics, OutRect, Angle);
}

void TFeldObjekt::DrawObjekt(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)
{
    TGPRectF o = OutRect;
    AdjustInnerRect(o);
    if (!(o.Width > 0) || !(o.Height > 0))
        return;
    const TGPGraphicsStateKeeper keeper(*Graphics);
    const TOlePraesentation &p = FObjekt.Praesentation();
    if (p.Art == TOlePraesentation::paKeine) {
        if (Angle != 0)
            Graphics->RotateTransform(-Angle);
        // The message's letters take half the height but at most 40: a height of 60 gives 30, one
        // of 200 gives 40.
        const float groesse = std::min(40.0f, o.Height / 2);
        const TGPFont font(QStringLiteral("Arial"), groesse, FontStyleRegular, UnitWorld);
        const TGPSolidBrush brush(0xFFFF0000);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        Graphics->DrawString(KeinObjektText, -1, &font, o, &format, &brush);
        return;
    }
    // The pixels the rectangle covers on the device: the picture is made at that size.
    TGPPointF pts[3] = {{0, 0}, {o.Width, 0}, {0, o.Height}};
    Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, pts, 3);
    // Lengths between the transformed corners hold for a turned view as well as a scaled one: 200
    // by 100 at scale 1.5 gives 300 by 150 pixels.
    const double w = std::nearbyint(std::hypot(pts[1].X - pts[0].X, pts[1].Y - pts[0].Y));
    const double h = std::nearbyint(std::hypot(pts[2].X - pts[0].X, pts[2].Y - pts[0].Y));
    // The product is taken in double, so large sizes are compared before the conversion to int;
    // NaN fails the negated test.
    if (!(w >= 1 && h >= 1) || w * h > double(MaxShowBitmapPixels))
        return;
    const int bw = int(w);
    const int bh = int(h);
    if (!FObjImage || int(FObjImage->GetWidth()) != bw || int(FObjImage->GetHeight()) != bh) {
        FObjImage.reset();
        TGPRectF ziel {0, 0, float(bw), float(bh)};
        // Unless stretched, the extent stored with the presentation goes through FitGPRectF to
        // find the part of the bitmap to draw in, and the rest stays transparent. Without a usable
        // extent the picture fills the whole bitmap.
        if (!FStretch && p.Ausdehnung.width() > 0 && p.Ausdehnung.height() > 0) {
            const TGPRectF quelle {0, 0, float(p.Ausdehnung.width()), float(p.Ausdehnung.height())};
            TGPRectF passend;
            FitGPRectF(quelle, ziel, passend);
            ziel = passend;
        }
        FObjImage = PraesentationsBild(p, bw, bh, ziel);
        if (!FObjImage)
            return;
    }
    // The bitmap holds the unturned picture and the turn is applied only when drawing it, so a
    // change of angle alone does not require a new one.
    if (Angle != 0)
        Graphics->RotateTransform(-Angle);
    Graphics->DrawImage(FObjImage.get(), o, 0, 0, float(bw), float(bh), UnitPixel);
}

void RegisterFeldObjekt()
{
    TFeldKlasse klasse = StandardFeldKlasse<TFeldObjekt>();
    // The static casts here and below rely on the registration under ftObjekt, the kind the
    // constructor gives to fields of this class.
    klasse.ReadExtended = [](TFeldBasis &Feld, QIODevice &Stream) {
        static_cast<TFeldObjekt &>(Feld)._ReadObject(Stream);
    };
    RegisterFeldKlasse(ftObjekt, std::move(klasse));
    TFeldRohdaten rohdaten;
    rohdaten.WriteExtended = [](const TFeldBasis &Feld, QIODevice &Stream) {
        static_cast<const TFeldObjekt &>(Feld)._WriteObject(Stream);
    };
    rohdaten.ReadEmbedded = [](TFeldBasis &Feld, TReader &Reader) {
        static_cast<TFeldObjekt &>(Feld)._ReadObject(Reader);
    };
    RegisterFeldRohdaten(ftObjekt, std::move(rohdaten));
}

} // namespace opv

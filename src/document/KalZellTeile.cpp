/*
 * Turns the settings of cells, headings, rows, columns and lines into drawing calls, and writes
 * them to a typed stream and reads them back. Reading fills a temporary first and takes it over by
 * Swap, Assign or assignment once the last value is in, so an exception part-way leaves the object
 * as it was. The order of values in a Write must match its Read, and the layout version of the
 * file being read decides which values are expected. Sizes in use are computed from the stored
 * size rules and are not part of the stream.
 */
#include "document/KalZellTeile.h"

#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"

#include <cmath>
#include <utility>

namespace opv {

namespace {

// The stream holds colours as signed 64-bit numbers and only the low 32 bits count: 4278190080 and
// -16777216 both give 0xFF000000.
ARGB kalZellReadColor(TReader &Reader)
{
    return ARGB(uint64_t(Reader.ReadInt64()));
}

} // namespace

// TZellInfos

void TZellInfos::Add(const TGPRectF &ZellRect, double Date)
{
    // Ties follow the current rounding mode, by default to the even number: 2.5 becomes 2 and 3.5
    // becomes 4.
    const auto rund = [](float v) {
        return int32_t(std::nearbyint(v));
    };
    // The far edges are summed before rounding, so neighbouring cells share an edge without gap or
    // overlap. A cell at 10.4 with width 10.2 spans 10 to 21, and the next one, starting at 20.6,
    // begins at 21 too.
    FItems.push_back({rund(ZellRect.X), rund(ZellRect.Y), rund(ZellRect.X + ZellRect.Width),
                      rund(ZellRect.Y + ZellRect.Height), Date});
}

double TZellInfos::FindZelle(TGPPointF MousePos) const
{
    for (const TZelle &z : FItems)
        if (MousePos.X >= float(z.Left) && MousePos.X < float(z.Right) && MousePos.Y >= float(z.Top)
            && MousePos.Y < float(z.Bottom))
            return z.Date;
    // 0 stands for a miss, so callers have to treat it as no date.
    return 0;
}

// TZellFuellung

TZellFuellung::TZellFuellung()
    : FFuellung {TFillInfo(ARGB(0xFFC0C0C0), true, frtNone),
                 TFillInfo(ARGB(0xFFC0C0C0), true, frtReadFirst),
                 TFillInfo(ARGB(0xFFF0E68C), true, frtReadFirst),
                 TFillInfo(ARGB(0xFFFFDAB9), true, frtReadFirst),
                 TFillInfo(ARGB(0xFFFFDAB9), true, frtReadFirst)}
{
}

// The stream gives every fill whole but the first one's do-fill flag, which stays on.
TZellFuellung::TZellFuellung(TReader &Reader)
    : FFuellung {TFillInfo(true, frtNone), TFillInfo(true, frtReadFirst),
                 TFillInfo(true, frtReadFirst), TFillInfo(true, frtReadFirst),
                 TFillInfo(true, frtReadFirst)}
{
    FuellArt = ReadOrdinal(Reader, zfaWieAngegeben);
    // The array order is the stream order: the general fill, then normal day, Saturday, Sunday and
    // holiday, as Write puts them.
    for (auto &fill : FFuellung)
        fill.Read(Reader);
}

TZellFuellung::~TZellFuellung() = default;

void TZellFuellung::Assign(const TZellFuellung &Source)
{
    FuellArt = Source.FuellArt;
    // Copied fill by fill because copying the whole set is deleted; both sides keep their own fill
    // objects.
    for (size_t i = 0; i < FFuellung.size(); ++i)
        FFuellung[i].Copy(&Source.FFuellung[i]);
}

// Lets a reader build a complete set aside and hand it over in one go; the old values end up in
// Other and go away with it.
void TZellFuellung::Swap(TZellFuellung &Other)
{
    std::swap(FuellArt, Other.FuellArt);
    for (size_t i = 0; i < FFuellung.size(); ++i)
        FFuellung[i].Swap(Other.FFuellung[i]);
}

// The result points at the caller's fill or into this set, so it must not outlive either. The
// array is mutable, which is why a const method can give out a changeable fill.
TFillInfo *TZellFuellung::FuellungFuer(TFillInfo *TagFeldFuellung, int DayKind) const
{
    switch (FuellArt) {
    case zfaWieTagesfeld:
        return TagFeldFuellung;
    case zfaImmer:
        return &Fuellung();
    case zfaWieAngegeben:
        break;
    }
    // A special day uses its own fill only while that fill is switched on. With DayKind 1 and the
    // Saturday fill switched off, no test matches and the normal day's fill is returned, just as
    // for 0 or -1.
    if (DayKind == 3 && FuellungFe().DoFill())
        return &FuellungFe();
    if (DayKind == 1 && FuellungSa().DoFill())
        return &FuellungSa();
    if (DayKind == 2 && FuellungSo().DoFill())
        return &FuellungSo();
    return &FuellungNo();
}

void TZellFuellung::Fill(TMyGraphics *Graphics,
                         const TGPRectF &Rect,
                         TFillInfo *TagFeldFuellung) const
{
    Fill(Graphics, Rect, TagFeldFuellung, -1);
}

void TZellFuellung::Fill(TMyGraphics *Graphics,
                         const TGPRectF &Rect,
                         TFillInfo *TagFeldFuellung,
                         int DayKind) const
{
    // The pointer is null only when the cell follows the day field and the caller passed no fill;
    // nothing is painted then.
    if (TFillInfo *fill = FuellungFuer(TagFeldFuellung, DayKind))
        fill->Fill(Graphics, Rect, false);
}

// Reports just the fills the current mode can pick. Index 0 is skipped for zfaWieAngegeben because
// FuellungFuer returns it for zfaImmer alone, and for zfaWieTagesfeld nothing is reported because
// the fill belongs to the caller.
void TZellFuellung::UpdateUsedResources()
{
    if (FuellArt == zfaImmer)
        Fuellung().UpdateUsedStruktur();
    else if (FuellArt == zfaWieAngegeben)
        for (size_t i = 1; i < FFuellung.size(); ++i)
            FFuellung[i].UpdateUsedStruktur();
}

void TZellFuellung::Read(TReader &Reader)
{
    TZellFuellung read(Reader);
    Swap(read);
}

void TZellFuellung::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FuellArt));
    for (const auto &fill : FFuellung)
        fill.Write(Writer);
}

// TTrennlinie

void TTrennlinie::DrawTrennLinie(
    TMyGraphics *Graphics, TGPExtPen &Pen, float X1, float Y1, float X2, float Y2) const
{
    // Width and colour replace the pen's own only where switched on, and the changes stay in the
    // caller's pen afterwards. This overload does not look at Anzeigen, so a caller passing its
    // own pen has to test that first.
    if (VerwDicke)
        Pen.SetWidth(Dicke);
    if (VerwFarbe)
        Pen.SetColor(Farbe);
    Graphics->DrawLine(&Pen, X1, Y1, X2, Y2);
}

void TTrennlinie::DrawTrennLinie(
    TMyGraphics *Graphics, const TLinienInfo &Gitter, float X1, float Y1, float X2, float Y2) const
{
    if (!Anzeigen)
        return;
    // A fresh pen starts with the grid's look, so overrides do not carry over to other lines. With
    // a grid width of 1, VerwDicke on and Dicke 6, the line is 6 wide but keeps the grid's colour
    // unless VerwFarbe is on.
    TGPExtPen pen(Gitter.Farbe, Gitter.Dicke);
    DrawTrennLinie(Graphics, pen, X1, Y1, X2, Y2);
}

// The end coordinate comes before the start in the parameters; the call below puts them back in
// drawing order. The vertical variants do the same with Y2 and Y1.
void TTrennlinie::DrawHorzTrennLinie(
    TMyGraphics *Graphics, TGPExtPen &Pen, float Y, float X2, float X1) const
{
    DrawTrennLinie(Graphics, Pen, X1, Y, X2, Y);
}

void TTrennlinie::DrawHorzTrennLinie(
    TMyGraphics *Graphics, const TLinienInfo &HGitter, float Y, float X2, float X1) const
{
    DrawTrennLinie(Graphics, HGitter, X1, Y, X2, Y);
}

void TTrennlinie::DrawVertTrennLinie(
    TMyGraphics *Graphics, TGPExtPen &Pen, float X, float Y2, float Y1) const
{
    DrawTrennLinie(Graphics, Pen, X, Y1, X, Y2);
}

void TTrennlinie::DrawVertTrennLinie(
    TMyGraphics *Graphics, const TLinienInfo &VGitter, float X, float Y2, float Y1) const
{
    DrawTrennLinie(Graphics, VGitter, X, Y1, X, Y2);
}

void TTrennlinie::Read(TReader &Reader)
{
    TTrennlinie read;
    read.Anzeigen = Reader.ReadBoolean();
    read.VerwDicke = Reader.ReadBoolean();
    read.Dicke = Reader.ReadSingle();
    read.VerwFarbe = Reader.ReadBoolean();
    read.Farbe = kalZellReadColor(Reader);
    *this = read;
}

// Width and colour are written even while their switches are off, so a value survives being
// switched off and on again.
void TTrennlinie::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Anzeigen);
    Writer.WriteBoolean(VerwDicke);
    Writer.WriteFloat(Dicke);
    Writer.WriteBoolean(VerwFarbe);
    Writer.WriteInteger(int64_t(Farbe));
}

// TKopfZeile

TKopfZeile::TKopfZeile(float Fest)
    : Fest(Fest)
{
    // Heading separators start opaque black instead of the grey of a plain separator.
    Trennlinie.Farbe = 0xFF000000;
}

// AktSize is left out, so the target keeps its own computed size, also after Read, which ends
// here.
void TKopfZeile::Assign(const TKopfZeile &Source)
{
    Groesse = Source.Groesse;
    Relativ = Source.Relativ;
    Fest = Source.Fest;
    Trennlinie = Source.Trennlinie;
    TLKurz = Source.TLKurz;
}

void TKopfZeile::Read(TReader &Reader)
{
    TKopfZeile read(Fest);
    read.Groesse = ReadOrdinal(Reader, kgFest);
    read.Relativ = Reader.ReadSingle();
    read.Fest = Reader.ReadSingle();
    read.Trennlinie.Read(Reader);
    read.TLKurz = Reader.ReadBoolean();
    Assign(read);
}

void TKopfZeile::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(Groesse));
    Writer.WriteFloat(Relativ);
    Writer.WriteFloat(Fest);
    Trennlinie.Write(Writer);
    Writer.WriteBoolean(TLKurz);
}

// TKopfInfo

void TKopfInfo::Assign(const TKopfInfo &Source)
{
    TKopfZeile::Assign(Source);
    Gitter = Source.Gitter;
    Fuellen = Source.Fuellen;
    Fuellung.Assign(Source.Fuellung);
}

// Fuellen is not consulted here; a caller that wants to respect the switch tests it before
// calling.
void TKopfInfo::Fill(TMyGraphics *Graphics, const TGPRectF &Rect, TFillInfo *TagFeldFuellung) const
{
    Fuellung.Fill(Graphics, Rect, TagFeldFuellung);
}

void TKopfInfo::UpdateUsedResources()
{
    if (Fuellen)
        Fuellung.UpdateUsedResources();
}

void TKopfInfo::Read(TReader &Reader)
{
    TKopfZeile kopf(Fest);
    // The old form has the grid flag before the separator and stores sizes as whole numbers, so 50
    // is read as 50.0. The separator's width and colour are missing there and keep the defaults of
    // a new heading.
    if (LeseLayoutVersion() <= 12) {
        kopf.Groesse = ReadOrdinal(Reader, kgFest);
        kopf.Relativ = float(Reader.ReadInteger());
        kopf.Fest = float(Reader.ReadInteger());
        const bool gitter = Reader.ReadBoolean();
        kopf.Trennlinie.Anzeigen = Reader.ReadBoolean();
        kopf.TLKurz = Reader.ReadBoolean();
        // These forms stored no fill: the heading gets a new one's.
        TZellFuellung neu;
        TKopfZeile::Assign(kopf);
        Gitter = gitter;
        Fuellen = false;
        Fuellung.Swap(neu);
        return;
    }
    kopf.TKopfZeile::Read(Reader);
    const bool gitter = Reader.ReadBoolean();
    const bool fuellen = Reader.ReadBoolean();
    TZellFuellung fuellung(Reader);
    // The last read is done, so from here on the members can be replaced without ending up half
    // old and half new.
    TKopfZeile::Assign(kopf);
    Gitter = gitter;
    Fuellen = fuellen;
    Fuellung.Swap(fuellung);
}

void TKopfInfo::Write(TWriter &Writer) const
{
    TKopfZeile::Write(Writer);
    Writer.WriteBoolean(Gitter);
    Writer.WriteBoolean(Fuellen);
    Fuellung.Write(Writer);
}

// TSpaZeiInfo

TSpaZeiInfo::TSpaZeiInfo(float Fest)
    : Fest(Fest)
{
    Farbe = 0xFF000000;
}

void TSpaZeiInfo::Assign(const TSpaZeiInfo &Source)
{
    // Covers only the separator part of the object; the rest is copied by hand below because whole
    // assignment is deleted for this class.
    TTrennlinie::Assign(Source);
    FesteGroesse = Source.FesteGroesse;
    Fest = Source.Fest;
    Relativ = Source.Relativ;
    Gitter = Source.Gitter;
    Fuellen = Source.Fuellen;
    Fuellung.Assign(Source.Fuellung);
    AktGroesse = Source.AktGroesse;
}

void TSpaZeiInfo::Fill(TMyGraphics *Graphics,
                       const TGPRectF &Rect,
                       TFillInfo *TagFeldFuellung) const
{
    Fuellung.Fill(Graphics, Rect, TagFeldFuellung);
}

void TSpaZeiInfo::UpdateUsedResources()
{
    if (Fuellen)
        Fuellung.UpdateUsedResources();
}

void TSpaZeiInfo::Read(TReader &Reader)
{
    TSpaZeiInfo read(Fest);
    read.TTrennlinie::Read(Reader);
    read.FesteGroesse = Reader.ReadBoolean();
    read.Fest = Reader.ReadSingle();
    read.Relativ = Reader.ReadSingle();
    read.Gitter = Reader.ReadBoolean();
    read.Fuellen = Reader.ReadBoolean();
    read.Fuellung.Read(Reader);
    // Assign copies AktGroesse as well, so the current size is put into the temporary first;
    // without this a read would reset it to 0.
    read.AktGroesse = AktGroesse;
    Assign(read);
}

void TSpaZeiInfo::Write(TWriter &Writer) const
{
    TTrennlinie::Write(Writer);
    Writer.WriteBoolean(FesteGroesse);
    Writer.WriteFloat(Fest);
    Writer.WriteFloat(Relativ);
    Writer.WriteBoolean(Gitter);
    Writer.WriteBoolean(Fuellen);
    Fuellung.Write(Writer);
}

// A shown row gets its fixed height or a percentage of Height: Relativ 5 of a Height of 200 gives
// 10. A hidden row gets 0 and so takes no room.
void TZeilenInfo::UpdateAktHoehe(bool Zeige, float Height)
{
    AktGroesse = !Zeige ? 0.0f : (FesteGroesse ? Fest : Height * Relativ / 100);
}

// Here the content sets the height and the stored size rule is ignored: 3 lines of 4.5 give 13.5.
void TZeilenInfo::UpdateAktHoehe(bool Zeige, int Zeilen, float ZeHoehe)
{
    AktGroesse = Zeige ? float(Zeilen) * ZeHoehe : 0.0f;
}

// Same rule as for row heights, taken from the width: Relativ 5 of 300 gives 15.
void TSpaltenInfo::UpdateAktBreite(bool Zeige, float Width)
{
    AktGroesse = !Zeige ? 0.0f : (FesteGroesse ? Fest : Width * Relativ / 100);
}

void TSpaltenInfo::UpdateAktBreite(bool Zeige, int Spalten, float SpBreite)
{
    AktGroesse = Zeige ? float(Spalten) * SpBreite : 0.0f;
}

// TLinienInfo

void TLinienInfo::Assign(const TLinienInfo &Source)
{
    Anzeigen = Source.Anzeigen;
    Dicke = Source.Dicke;
    Farbe = Source.Farbe;
    AlsHandLinie = Source.AlsHandLinie;
    HandLinie.Assign(Source.HandLinie);
}

// Takes the end before the start and tests neither Anzeigen nor AlsHandLinie; both are up to the
// caller.
void TLinienInfo::DrawHorzLine(
    TMyGraphics *Graphics, TGPExtPen &Pen, float Y, float Xe, float Xs) const
{
    Graphics->DrawLine(&Pen, Xs, Y, Xe, Y);
}

void TLinienInfo::DrawVertLine(
    TMyGraphics *Graphics, TGPExtPen &Pen, float Ye, float Ys, float X) const
{
    Graphics->DrawLine(&Pen, X, Ys, X, Ye);
}

void TLinienInfo::Read(TReader &Reader)
{
    TLinienInfo read(false);
    read.Anzeigen = Reader.ReadBoolean();
    read.Dicke = Reader.ReadSingle();
    read.Farbe = kalZellReadColor(Reader);
    // Older files leave the hand-drawn flag off and the line at its defaults, and Assign then
    // replaces whatever this object held before.
    if (LeseLayoutVersion() >= 18) {
        read.AlsHandLinie = Reader.ReadBoolean();
        read.HandLinie.Read(Reader);
    }
    Assign(read);
}

void TLinienInfo::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Anzeigen);
    Writer.WriteFloat(Dicke);
    Writer.WriteInteger(int64_t(Farbe));
    Writer.WriteBoolean(AlsHandLinie);
    HandLinie.Write(Writer);
}

// TInfoTrenner

void TInfoTrenner::Read(TReader &Reader)
{
    TInfoTrenner read;
    read.FeiertageTrenner = Reader.ReadString();
    read.SondertageTrenner = Reader.ReadString();
    read.FesttageTrenner = Reader.ReadString();
    // Separators missing from an older file get the default text, not the object's former one.
    // Version 8, for example, has four strings, and ETermineTrenner becomes "; ".
    if (LeseLayoutVersion() >= 6)
        read.WTermineTrenner = Reader.ReadString();
    if (LeseLayoutVersion() >= 10)
        read.ETermineTrenner = Reader.ReadString();
    *this = read;
}

void TInfoTrenner::Write(TWriter &Writer) const
{
    Writer.WriteString(FeiertageTrenner);
    Writer.WriteString(SondertageTrenner);
    Writer.WriteString(FesttageTrenner);
    Writer.WriteString(WTermineTrenner);
    Writer.WriteString(ETermineTrenner);
}

} // namespace opv

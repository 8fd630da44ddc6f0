#include "fields/FeldRahmen.h"

#include "base/MemoryStream.h"
#include "base/Rounding.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "graphics/WingdingsZeichen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

TGPImage *TRSMetaInfo::Image() const
{
    if (!FImageVersucht) {
        FImageVersucht = true;
        if (!FEMF.isEmpty()) {
            std::unique_ptr<TGPMetafile> meta
                = StreamToGPMetafile(new TMemoryStream(FEMF), soOwned);
            if (meta && meta->GetLastStatus() == Ok)
                FImage = std::move(meta);
        }
    }
    return FImage.get();
}

void TRSMetaInfo::SetEMF(const QByteArray &EMF)
{
    FEMF = EMF;
    FImage.reset();
    FImageVersucht = false;
}

namespace {

// The kinds that run round the frame clockwise rather than from both ends of a side.
bool ImUhrzeigersinn(int32_t VarGroesse)
{
    return VarGroesse == rsvWKleiner || VarGroesse == rsvWGroesser || VarGroesse == rsvKleiner
        || VarGroesse == rsvGroesser;
}

bool MitGroessenFolge(int32_t VarGroesse)
{
    return VarGroesse >= rsvIKleiner && VarGroesse <= rsvGroesser;
}

// Whether the sides of rows (Zeile) or of columns start at the smallest size.
bool BeginntKlein(int32_t VarGroesse, bool Zeile)
{
    switch (VarGroesse) {
    case rsvIGroesser:
    case rsvWGroesser:
        return true;
    case rsvKleiner:
        return !Zeile;
    case rsvGroesser:
        return Zeile;
    default:
        return false;
    }
}

// The number of steps over a side of Anzahl symbols.
double SchrittZahl(int32_t VarGroesse, int32_t Anzahl)
{
    return VarGroesse == rsvIKleiner || VarGroesse == rsvIGroesser ? Anzahl / 2.0 : Anzahl;
}

// The step of the Index-th cell from the side's start: the end-to-middle kinds count from the
// nearer end.
int32_t SymbolSchritt(int32_t VarGroesse, int32_t Anzahl, int32_t Index)
{
    if (!MitGroessenFolge(VarGroesse))
        return 0;
    if (ImUhrzeigersinn(VarGroesse))
        return Index;
    return std::min(Index, Anzahl - 1 - Index);
}

// How many symbols of a cell length fit along a side with the gap between them. A divisor
// below 1 (an empty outline or cell with no gap) fits none rather than dividing by zero.
int32_t SymbolAnzahl(float Strecke, float Zelle, int32_t Abstand)
{
    if (!std::isfinite(Strecke) || !std::isfinite(Zelle))
        return 0;
    const double teiler = std::nearbyint(double(Zelle)) + double(Abstand);
    if (teiler < 1)
        return 0;
    const double zaehler = std::nearbyint(double(Abstand) + double(Strecke));
    if (zaehler < teiler)
        return 0;
    const double anzahl = std::floor(zaehler / std::floor(teiler));
    return int32_t(std::min(anzahl, double(std::numeric_limits<int32_t>::max())));
}

// R shrunk or grown about its centre to the given extent; the negative extent of a side where
// no symbol fits becomes none.
TGPRectF Zentriert(const TGPRectF &R, float Breite, float Hoehe)
{
    Breite = std::max(Breite, 0.0f);
    Hoehe = std::max(Hoehe, 0.0f);
    return {R.X + (R.Width - Breite) / 2, R.Y + (R.Height - Hoehe) / 2, Breite, Hoehe};
}

// R grown by Dx left and right and by Dy at top and bottom (shrunk for negative values).
TGPRectF Gewachsen(const TGPRectF &R, float Dx, float Dy)
{
    return {R.X - Dx, R.Y - Dy, R.Width + 2 * Dx, R.Height + 2 * Dy};
}

// The gap that spreads Anzahl cells over the length, or the smallest gap where it is fixed.
float SymbolLuecke(bool FixAbstand, int32_t Anzahl, float Laenge, float Zelle, int32_t Abstand)
{
    if (FixAbstand || Anzahl <= 1)
        return float(Abstand);
    return (Laenge - Anzahl * Zelle) / float(Anzahl - 1);
}

// One placed cell of a row or column: where it lies and its step in the size progression.
struct TSymbolZelle
{
    TGPRectF Zelle;
    int32_t Schritt = 0;
};

// The cells of a row from left to right, or from right to left for the clockwise kinds' bottom
// row (a single symbol then sits at the row's right end).
std::vector<TSymbolZelle> ZeilenZellen(const TGPRectF &R,
                                       float Y,
                                       float W,
                                       float H,
                                       float Luecke,
                                       int32_t Anzahl,
                                       int32_t VarGroesse,
                                       bool VonRechts)
{
    std::vector<TSymbolZelle> zellen;
    zellen.reserve(size_t(std::max(Anzahl, 0)));
    for (int32_t i = 0; i < Anzahl; ++i) {
        const float versatz = i * (W + Luecke);
        const float x = VonRechts ? R.X + R.Width - W - versatz : R.X + versatz;
        zellen.push_back({{x, Y, W, H}, SymbolSchritt(VarGroesse, Anzahl, i)});
    }
    return zellen;
}

// The cells of a column without its first and last (the rows hold the corners), from the top,
// or upwards from the bottom for the clockwise kinds' left column.
std::vector<TSymbolZelle> SpaltenZellen(const TGPRectF &C,
                                        float X,
                                        float W,
                                        float H,
                                        float Luecke,
                                        int32_t Anzahl,
                                        int32_t VarGroesse,
                                        bool VonUnten)
{
    std::vector<TSymbolZelle> zellen;
    for (int32_t i = 1; i < Anzahl - 1; ++i) {
        const float versatz = i * (H + Luecke);
        const float y = VonUnten ? C.Y + C.Height - H - versatz : C.Y + versatz;
        zellen.push_back({{X, y, W, H}, SymbolSchritt(VarGroesse, Anzahl, i)});
    }
    return zellen;
}

void ZeichneSymbol(TMyGraphics *Graphics,
                   const TGPGraphicsPath &Umriss,
                   const TGPRectF &Grenzen,
                   const TGPBrush &Pinsel,
                   const TGPRectF &Zelle,
                   float Faktor,
                   float Drehung)
{
    const float mitteX = (Grenzen.X + Grenzen.Width / 2) * Faktor;
    const float mitteY = (Grenzen.Y + Grenzen.Height / 2) * Faktor;
    TGPMatrix matrix;
    matrix.Scale(Faktor, Faktor, MatrixOrderAppend);
    matrix.Translate(-mitteX, -mitteY, MatrixOrderAppend);
    if (Drehung != 0)
        matrix.Rotate(Drehung, MatrixOrderAppend);
    matrix.Translate(Zelle.X + Zelle.Width / 2, Zelle.Y + Zelle.Height / 2, MatrixOrderAppend);
    TGPGraphicsPath symbol(&Umriss);
    symbol.Transform(&matrix);
    Graphics->FillPath(&Pinsel, &symbol);
}

// A metafile picture stretched into its cell, mirrored top to bottom or left to right.
void ZeichneGrafik(
    TMyGraphics *Graphics, TGPImage *Bild, const TGPRectF &Zelle, bool SpiegelnV, bool SpiegelnH)
{
    if (!Bild || !(Zelle.Width > 0) || !(Zelle.Height > 0))
        return;
    const float l = Zelle.X;
    const float t = Zelle.Y;
    const float r = Zelle.X + Zelle.Width;
    const float b = Zelle.Y + Zelle.Height;
    const TGPPointF ecken[3] = {{SpiegelnH ? r : l, SpiegelnV ? b : t},
                                {SpiegelnH ? l : r, SpiegelnV ? b : t},
                                {SpiegelnH ? r : l, SpiegelnV ? t : b}};
    Graphics->DrawImage(Bild, ecken, 3);
}

// Rounded into 32 bits: sizes read from a file may lie far outside the panel's ranges.
int32_t RundeBegrenzt(double Wert)
{
    if (std::isnan(Wert))
        return 0;
    return RoundInt(std::clamp(Wert, double(std::numeric_limits<int32_t>::min()),
                               double(std::numeric_limits<int32_t>::max())));
}

// How far a metafile cell shrinks on each side at each step of a side of Anzahl cells.
struct TZellEinzug
{
    double Schritte = 0;
    int32_t HalbschrittX = 0;
    int32_t HalbschrittY = 0;
    bool Klein = false;

    TGPRectF Zelle(const TGPRectF &Voll, int32_t Schritt) const
    {
        float x = float(Schritt) * float(HalbschrittX);
        float y = float(Schritt) * float(HalbschrittY);
        if (Klein) {
            x = float(RundeBegrenzt(Schritte * HalbschrittX)) - x;
            y = float(RundeBegrenzt(Schritte * HalbschrittY)) - y;
        }
        return Gewachsen(Voll, -x, -y);
    }
};

TZellEinzug
ZellEinzug(int32_t VarGroesse, int32_t MinGroesse, int32_t Anzahl, bool Zeile, float W, float H)
{
    TZellEinzug einzug;
    if (!MitGroessenFolge(VarGroesse) || Anzahl < 1)
        return einzug;
    einzug.Schritte = SchrittZahl(VarGroesse, Anzahl);
    einzug.Klein = BeginntKlein(VarGroesse, Zeile);
    const double kleinW = double(W) * MinGroesse / 100.0;
    const double kleinH = double(H) * MinGroesse / 100.0;
    einzug.HalbschrittX = RundeBegrenzt((W - kleinW) / einzug.Schritte / 2);
    einzug.HalbschrittY = RundeBegrenzt((H - kleinH) / einzug.Schritte / 2);
    return einzug;
}

} // namespace

std::vector<float>
SymbolGroessen(int32_t VarGroesse, int32_t MinGroesse, int32_t Anzahl, bool Zeile)
{
    std::vector<float> groessen(size_t(std::max(Anzahl, 0)), 1.0f);
    if (!MitGroessenFolge(VarGroesse) || Anzahl < 1)
        return groessen;
    const double f0 = MinGroesse / 100.0;
    const double schritt = (1 - f0) / SchrittZahl(VarGroesse, Anzahl);
    const bool klein = BeginntKlein(VarGroesse, Zeile);
    for (int32_t i = 0; i < Anzahl; ++i) {
        const int32_t k = SymbolSchritt(VarGroesse, Anzahl, i);
        groessen[size_t(i)] = float(klein ? f0 + k * schritt : 1 - k * schritt);
    }
    return groessen;
}

void TFeldRahmen::PaintSymbolRahmen(TMyGraphics *Graphics, const TGPRectF &R)
{
    if (!FFuellInnen)
        PaintInnen(Graphics, R);
    // Metafile pictures chosen but none loaded: the character frame shows.
    if (FRSymbolArt != rsaTTFont && FRSMetaInfoH)
        PaintSymbolGrafik(Graphics, R);
    else
        PaintSymbolZeichen(Graphics, R);
    if (FFuellInnen)
        PaintInnen(Graphics, FInnerRect);
}

void TFeldRahmen::PaintSymbolZeichen(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    TGPGraphicsPath umriss;
    // Symbol fonts missing here draw their characters from a font that has them.
    const TSymbolGlyphe glyphe = SymbolGlyphe(FRSFontChar->rsfName, FRSFontChar->rsfChar);
    if (!glyphe.Text.isEmpty()) {
        const TGPFontFamily familie(glyphe.Family);
        umriss.AddString(glyphe.Text, -1, &familie, FontStyleRegular,
                         float(PtToMM10(FRSFontChar->rsfSize)), TGPPointF {0, 0},
                         TGPStringFormat::GenericTypographic());
    }
    TGPRectF grenzen;
    umriss.GetBounds(grenzen);
    const float w = grenzen.Width;
    const float h = grenzen.Height;
    const bool drehen = FRSSpiegeln;
    // Turned symbols stand on their side in the columns: a cell as high as the symbol is wide.
    const float u = drehen ? w : h;
    const float c = drehen ? h : w;
    const float drehUeberstand = drehen ? w - h : 0;
    const int32_t g0 = FRSMinAbstand;

    TGPRectF R = Rect;
    const int32_t nH = SymbolAnzahl(R.Width, w, g0);
    const int32_t nV = SymbolAnzahl(R.Height, u, g0);
    if (FRSFixAbstand) {
        R = Gewachsen(R, 0, drehUeberstand);
        R = Zentriert(R, float(nH) * w + float(nH - 1) * g0, float(nV) * u + float(nV - 1) * g0);
        R = Gewachsen(R, 0, -drehUeberstand);
    }

    const bool uhrzeigersinn = ImUhrzeigersinn(FRSVarGroesse);
    const TGPSolidBrush pinsel(ColorToGPColor(FRSFontChar->rsfColor));
    const auto zeichne = [&](const std::vector<TSymbolZelle> &Zellen,
                             const std::vector<float> &Groessen, float Drehung) {
        for (const TSymbolZelle &zelle : Zellen)
            ZeichneSymbol(Graphics, umriss, grenzen, pinsel, zelle.Zelle,
                          Groessen[size_t(zelle.Schritt)], Drehung);
    };

    if (nH > 0) {
        const float luecke = SymbolLuecke(FRSFixAbstand, nH, R.Width, w, g0);
        const std::vector<float> groessen = SymbolGroessen(FRSVarGroesse, FRSMinGroesse, nH, true);
        zeichne(ZeilenZellen(R, R.Y, w, h, luecke, nH, FRSVarGroesse, false), groessen, 0);
        zeichne(ZeilenZellen(R, R.Y + R.Height - h, w, h, luecke, nH, FRSVarGroesse, uhrzeigersinn),
                groessen, drehen ? 180 : 0);
    }
    if (nV > 0) {
        const TGPRectF C = Gewachsen(R, 0, drehUeberstand);
        const float luecke = SymbolLuecke(FRSFixAbstand, nV, C.Height, u, g0);
        const std::vector<float> groessen = SymbolGroessen(FRSVarGroesse, FRSMinGroesse, nV, false);
        zeichne(SpaltenZellen(C, C.X + C.Width - c, c, u, luecke, nV, FRSVarGroesse, false),
                groessen, drehen ? 90 : 0);
        zeichne(SpaltenZellen(C, C.X, c, u, luecke, nV, FRSVarGroesse, uhrzeigersinn), groessen,
                drehen ? 270 : 0);
    }

    FInnerRect = Gewachsen(Gewachsen(R, -(g0 + w), -(g0 + h)), drehUeberstand, 0);
}

void TFeldRahmen::PaintSymbolGrafik(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    if (!FRSMetaInfoH)
        return;
    const TRSMetaInfo &bildH = *FRSMetaInfoH;
    const TRSMetaInfo &bildV = FRSMetaInfoV ? *FRSMetaInfoV : bildH;
    const float Hw = float(bildH.Width());
    const float Hh = float(bildH.Height());
    const float Vw = float(bildV.Width());
    const float Vh = float(bildV.Height());
    const int32_t g0 = FRSMinAbstand;

    TGPRectF R = Rect;
    const int32_t nH = SymbolAnzahl(R.Width, Hw, g0);
    const int32_t nV = SymbolAnzahl(R.Height, Vh, g0);
    if (FRSFixAbstand)
        R = Zentriert(R, float(nH) * Hw + float(nH - 1) * g0, float(nV) * Vh + float(nV - 1) * g0);

    const bool uhrzeigersinn = ImUhrzeigersinn(FRSVarGroesse);
    const auto zeichne = [&](const std::vector<TSymbolZelle> &Zellen, const TZellEinzug &Einzug,
                             TGPImage *Bild, bool SpiegelnV, bool SpiegelnH) {
        for (const TSymbolZelle &zelle : Zellen)
            ZeichneGrafik(Graphics, Bild, Einzug.Zelle(zelle.Zelle, zelle.Schritt), SpiegelnV,
                          SpiegelnH);
    };

    if (nH > 0) {
        const float luecke = SymbolLuecke(FRSFixAbstand, nH, R.Width, Hw, g0);
        const TZellEinzug einzug = ZellEinzug(FRSVarGroesse, FRSMinGroesse, nH, true, Hw, Hh);
        TGPImage *bild = bildH.Image();
        zeichne(ZeilenZellen(R, R.Y, Hw, Hh, luecke, nH, FRSVarGroesse, false), einzug, bild, false,
                false);
        zeichne(
            ZeilenZellen(R, R.Y + R.Height - Hh, Hw, Hh, luecke, nH, FRSVarGroesse, uhrzeigersinn),
            einzug, bild, FRSSpiegeln, false);
    }
    if (nV > 0) {
        const float luecke = SymbolLuecke(FRSFixAbstand, nV, R.Height, Vh, g0);
        const TZellEinzug einzug = ZellEinzug(FRSVarGroesse, FRSMinGroesse, nV, false, Vw, Vh);
        TGPImage *bild = bildV.Image();
        zeichne(SpaltenZellen(R, R.X + R.Width - Vw, Vw, Vh, luecke, nV, FRSVarGroesse, false),
                einzug, bild, false, FRSSpiegeln);
        zeichne(SpaltenZellen(R, R.X, Vw, Vh, luecke, nV, FRSVarGroesse, uhrzeigersinn), einzug,
                bild, false, false);
    }

    FInnerRect = Gewachsen(R, -Vw, -(g0 + Hh));
}

} // namespace opv

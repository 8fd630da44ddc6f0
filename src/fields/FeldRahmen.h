#pragma once
// The frame field: a decorative frame along the border of its rectangle, in one of five kinds
// (nested lines with shaped corners, a bevelled band, rows of symbols, wave lines, ornaments),
// with an inner fill and a picture inside or under it.
#include "base/Basics.h"
#include "document/FelderBasis.h"
#include "gdiplus/MyGDIPAPI.h"
#include "text/FontInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

class QPainter;
class QRect;

namespace opv {

class TBild;
class TFillInfo;
class TGPGraphicsPath;
class TGPImage;
class TGPBrush;
class TMyGraphics;
class TOrvCanvas;
class TReader;
class TWriter;

enum TRahmenType { rtLinien, rtBild, rtSymbol, rtMuster, rtSchmuck };
enum TRLinienType {
    rltEckig,
    rltSchraeg,
    rltRund,
    rltKonkavEcke1,
    rltKonkavRund1,
    rltKonkavRund2,
    rltKonkavEcke2,
    rltKonkavRund3,
    rltKonkavEcke3,
    rltKonkavRund4,
    rltKonkavKreis90,
    rltKonvexQuadrat,
    rltKonvexKreis1,
    rltKonvexKreis2,
    rltKonvexKreis90,
    rltKonkavRund5,
    rltKonkavRund6
};
enum TRMusterType { rmType1, rmType2, rmType3, rmType4 };
enum TRSteigType {
    rstTypeA,
    rstTypeB,
    rstTypeC,
    rstTypeD,
    rstTypeE,
    rstTypeF,
    rstTypeG,
    rstTypeH,
    rstTypeI,
    rstTypeJ,
    rstTypeK
};
enum TRBRahmenType { brtFlach, brtErhoben, brtVertieft };
enum TRSymbolArt { rsaTTFont, rsaEMFImage };
enum TRSVarGroesse {
    rsvGleich,
    rsvIKleiner,
    rsvIGroesser,
    rsvWKleiner,
    rsvWGroesser,
    rsvKleiner,
    rsvGroesser
};

// Enumerations are kept as the stored integers, so that a value this version does not know
// round-trips unchanged; painters treat unknown values as their documented fallback.

// One line of a line frame, outermost first. Lengths in tenths of a millimetre.
struct TRLinienInfo
{
    TColor rliFarbe = 0;
    uint8_t rliAlpha = 0;
    int32_t rliDicke = 0;
    int32_t rliAbstand = 0;
    int32_t rliTyp = rltEckig; // TRLinienType
    int32_t rliDelta = 0;

    bool operator==(const TRLinienInfo &) const = default;
};
using TRLinienInfos = std::vector<TRLinienInfo>;

// One wave line of a pattern frame, outermost first.
struct TRMusterInfo
{
    int32_t rmiType = rmType1; // TRMusterType
    TColor rmiFarbe = 0;
    int32_t rmiDicke = 0;
    int32_t rmiAbstand = 0;
    bool rmiDynamisch = false;
    int32_t rmiHoeheO = 0;
    int32_t rmiHoeheU = 0;
    int32_t rmiLaenge = 0;
    int32_t rmiAbschnittA = 0;
    int32_t rmiAbschnittB = 0;
    int32_t rmiAbschnittC = 0;
    int32_t rmiAbschnittD = 0;
    int32_t rmiAbschnittE = 0;
    int32_t rmiAbschnittF = 0;
    int32_t rmiAbschnittG = 0;
    int32_t rmiAbschnittH = 0;
    int32_t rmiAbschnittI = 0;
    int32_t rmiSteigungB = rstTypeA; // TRSteigType
    int32_t rmiSteigungD = rstTypeA;
    int32_t rmiSteigungF = rstTypeA;
    int32_t rmiSteigungH = rstTypeA;
    bool rmiColored = false;
    bool rmiOszilated = false;
    TColors rmiColors;
    int32_t rmiColorWidth = 0;

    // Qt compares two empty lists of different storage through memcmp with a null pointer, so
    // the colours are compared element by element.
    bool operator==(const TRMusterInfo &Other) const
    {
        const auto werte = [](const TRMusterInfo &I) {
            return std::tie(I.rmiType, I.rmiFarbe, I.rmiDicke, I.rmiAbstand, I.rmiDynamisch,
                            I.rmiHoeheO, I.rmiHoeheU, I.rmiLaenge, I.rmiAbschnittA,
                            I.rmiAbschnittB, I.rmiAbschnittC, I.rmiAbschnittD, I.rmiAbschnittE,
                            I.rmiAbschnittF, I.rmiAbschnittG, I.rmiAbschnittH, I.rmiAbschnittI,
                            I.rmiSteigungB, I.rmiSteigungD, I.rmiSteigungF, I.rmiSteigungH,
                            I.rmiColored, I.rmiOszilated, I.rmiColorWidth);
        };
        return werte(*this) == werte(Other)
            && std::equal(rmiColors.cbegin(), rmiColors.cend(), Other.rmiColors.cbegin(),
                          Other.rmiColors.cend());
    }
};
using TRMusterInfos = std::vector<TRMusterInfo>;

// The character of a symbol frame.
struct TRSFontChar
{
    QString rsfName;
    int32_t rsfSize = 0;
    TColor rsfColor = 0;
    char16_t rsfChar = 0;

    bool operator==(const TRSFontChar &) const = default;
};
using PRSFontChar = TRSFontChar *;

// One metafile picture of a symbol frame with the size of one symbol cell; the bytes are kept
// exactly as read, the picture is played from them when first drawn.
class TRSMetaInfo
{
public:
    TRSMetaInfo(const QByteArray &EMF, int32_t Width, int32_t Height);
    // After the caller has read the leading Boolean true.
    explicit TRSMetaInfo(TReader &Reader);
    TRSMetaInfo(const TRSMetaInfo &Source);
    TRSMetaInfo &operator=(const TRSMetaInfo &) = delete;
    ~TRSMetaInfo();

    const QByteArray &EMF() const { return FEMF; }
    int32_t Height() const { return FHeight; }
    int32_t Width() const { return FWidth; }
    // The property panel resizes the cell and replaces the picture in place.
    void SetWidth(int32_t Value) { FWidth = Value; }
    void SetHeight(int32_t Value) { FHeight = Value; }
    void SetEMF(const QByteArray &EMF);
    // The played picture; none when the bytes hold no picture the players know.
    TGPImage *Image() const;
    void Write(TWriter &Writer) const;

private:
    QByteArray FEMF;
    int32_t FHeight = 0;
    int32_t FWidth = 0;
    mutable std::unique_ptr<TGPImage> FImage;
    mutable bool FImageVersucht = false;
};

class TFeldRahmen : public TFeldBasis
{
public:
    TFeldRahmen(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // The clone (identifier kept) and the copy (identifier 0, moved) of the factory.
    TFeldRahmen(const TFeldRahmen &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldRahmen() override;

    QString GetTypeName() const override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    bool HasFilling() const override;
    void NewFilling(const QString &Filename) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void UpdateUsedResources() override;
    // Reports the symbol font as used by the document, whatever the kind.
    QStringList GetUsedFonts() const override;

    void CopyRahmenValues(const TFeldRahmen &Source);

    // The frame into the outer rectangle (relative to the field's centre).
    void PaintRahmen(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // The rectangle the frame is drawn on inside the outer rectangle: less the field's distance,
    // fitted round the picture when asked to.
    TGPRectF RahmenRect(const TGPRectF &OutRect);
    // The inner fill, then the picture when shown.
    void PaintInnen(TMyGraphics *Graphics, const TGPRectF &Rect);

    // --- the kind painters, one source file each ---
    void PaintLinienRahmen(TMyGraphics *Graphics, const TGPRectF &R);
    void PaintBilderRahmen(TMyGraphics *Graphics, const TGPRectF &R);
    void PaintSymbolRahmen(TMyGraphics *Graphics, const TGPRectF &R);
    void PaintSymbolZeichen(TMyGraphics *Graphics, const TGPRectF &R);
    void PaintSymbolGrafik(TMyGraphics *Graphics, const TGPRectF &R);
    void PaintMusterRahmen(TMyGraphics *Graphics, const TGPRectF &R);

    // --- values ---
    int32_t RahmenType() const { return FRahmenType; }
    void SetRahmenType(int32_t Value) { FRahmenType = Value; }
    const TGPRectF &InnerRect() const { return FInnerRect; }
    bool FuellungInnen() const { return FFuellInnen; }
    void SetFuellungInnen(bool Value) { FFuellInnen = Value; }
    TFillInfo &InnerFill() const { return *FInnerFill; }
    TBild &Bild() const { return *FBild; }
    bool ZeigeBild() const { return FZeigeBild; }
    void SetZeigeBild(bool Value) { FZeigeBild = Value; }
    bool RahmenAnBild() const { return FRahmenAnBild; }
    void SetRahmenAnBild(bool Value) { FRahmenAnBild = Value; }
    int32_t HBildAusr() const { return FHBildAusr; }
    void SetHBildAusr(int32_t Value) { FHBildAusr = Value; }
    int32_t VBildAusr() const { return FVBildAusr; }
    void SetVBildAusr(int32_t Value) { FVBildAusr = Value; }
    TRLinienInfos &LinienInfos() { return FRLinienInfos; }
    const TRLinienInfos &LinienInfos() const { return FRLinienInfos; }
    TRMusterInfos &MusterInfos() { return FRMusterInfos; }
    const TRMusterInfos &MusterInfos() const { return FRMusterInfos; }
    int32_t BilderRahmenType() const { return FRBRahmenType; }
    void SetBilderRahmenType(int32_t Value) { FRBRahmenType = Value; }
    int32_t BilderRahmenBreite() const { return FRahmenBreite; }
    void SetBilderRahmenBreite(int32_t Value) { FRahmenBreite = Value; }
    int32_t BilderRahmenFuellung() const { return FRFuellung; }
    void SetBilderRahmenFuellung(int32_t Value) { FRFuellung = Value; }
    TColor BilderRahmenFarbe() const { return FRFarbe; }
    void SetBilderRahmenFarbe(TColor Value) { FRFarbe = Value; }
    const QString &BilderRahmenName() const { return FRMusterName; }
    // Takes the texture of that name from the texture pool; a name the pool does not hold is
    // cleared and leaves no picture.
    void SetBilderRahmenName(const QString &Value);
    TGPImage *BilderRahmenImage() const { return FRMusterImage; }
    int32_t SymbolArt() const { return FRSymbolArt; }
    void SetSymbolArt(int32_t Value) { FRSymbolArt = Value; }
    TRSFontChar &SFontChar() const { return *FRSFontChar; }
    TRSMetaInfo *SMetaInfoH() const { return FRSMetaInfoH.get(); }
    TRSMetaInfo *SMetaInfoV() const { return FRSMetaInfoV.get(); }
    bool SSpiegeln() const { return FRSSpiegeln; }
    void SetSSpiegeln(bool Value) { FRSSpiegeln = Value; }
    int32_t SMinAbstand() const { return FRSMinAbstand; }
    void SetSMinAbstand(int32_t Value) { FRSMinAbstand = Value; }
    bool SFixAbstand() const { return FRSFixAbstand; }
    void SetSFixAbstand(bool Value) { FRSFixAbstand = Value; }
    int32_t SVarGroesse() const { return FRSVarGroesse; }
    void SetSVarGroesse(int32_t Value) { FRSVarGroesse = Value; }
    int32_t SMinGroesse() const { return FRSMinGroesse; }
    void SetSMinGroesse(int32_t Value) { FRSMinGroesse = Value; }

    // The property panel adds, inserts and removes lines: grows or shrinks by Delta zeroed
    // records, never below none.
    void ChangeLinienInfosSize(int32_t Delta);
    void ChangeMusterInfosSize(int32_t Delta);
    // Only while the field holds no such picture.
    void CreateMetaInfoH(const QByteArray &EMF, int32_t Width, int32_t Height);
    void CreateMetaInfoV(const QByteArray &EMF, int32_t Width, int32_t Height);
    // The horizontal picture serves all sides then.
    void FreeMetaInfoV();

private:
    void ReadRahmen(TReader &Reader);
    void ReadRahmenAlt(TReader &Reader);
    void ReadSymbolTeil(TReader &Reader);

    int32_t FRahmenType = rtLinien; // TRahmenType
    TGPRectF FInnerRect;
    bool FFuellInnen = false;
    std::unique_ptr<TFillInfo> FInnerFill;
    std::unique_ptr<TBild> FBild;
    bool FZeigeBild = false;
    bool FRahmenAnBild = false;
    int32_t FHBildAusr = halCenter; // THAlignment
    int32_t FVBildAusr = valCenter; // TVAlignment
    TRLinienInfos FRLinienInfos;
    TRMusterInfos FRMusterInfos;
    int32_t FRBRahmenType = brtErhoben; // TRBRahmenType
    int32_t FRahmenBreite = 50;
    int32_t FRFuellung = fueVerlauf; // TFuellung
    TColor FRFarbe = 0xC0C0C0;
    QString FRMusterName;
    TGPImage *FRMusterImage = nullptr; // belongs to the texture pool
    int32_t FRSymbolArt = rsaTTFont;   // TRSymbolArt
    std::unique_ptr<TRSFontChar> FRSFontChar;
    std::unique_ptr<TRSMetaInfo> FRSMetaInfoH;
    std::unique_ptr<TRSMetaInfo> FRSMetaInfoV;
    bool FRSSpiegeln = true;
    int32_t FRSMinAbstand = 5;
    bool FRSFixAbstand = false;
    int32_t FRSVarGroesse = rsvGleich; // TRSVarGroesse
    int32_t FRSMinGroesse = 50;
};

// --- line frames ---
// The outline of one line on Rect with corner size S (resets the path).
void BuildLinienPath(TGPGraphicsPath &Path, const TGPRectF &Rect, int32_t Typ, float S);
// The clip outline of the inner fill for a line of width W.
void BuildInnenPath(TGPGraphicsPath &Path, const TGPRectF &Rect, int32_t Typ, float S, float W);
// The corner accents of rltKonkavEcke3 (square) and rltKonkavRund4 (Round).
void PaintEckAkzente(
    TMyGraphics *Graphics, const TGPRectF &Rect, TGPBrush &Brush, bool Round, float S);
// The corner icon of a kind into a square of a canvas (the property panel's corner list).
void DrawEcke(QPainter &Canvas, const QRect &Square, int32_t Typ);
// The icons one by one; each draws with the canvas's pen, filled parts in the pen's colour.
void DrawEckeEckig(QPainter &Canvas, const QRect &Square);
void DrawEckeSchraeg(QPainter &Canvas, const QRect &Square);
void DrawEckeRund(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavEcke1(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavRund1(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavRund2(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavEcke2(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavRund3(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavEcke3(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavRund4(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavKreis90(QPainter &Canvas, const QRect &Square);
void DrawEckeKonvexQuadrat(QPainter &Canvas, const QRect &Square);
void DrawEckeKonvexKreis1(QPainter &Canvas, const QRect &Square);
void DrawEckeKonvexKreis2(QPainter &Canvas, const QRect &Square);
void DrawEckeKonvexKreis90(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavRund5(QPainter &Canvas, const QRect &Square);
void DrawEckeKonkavRund6(QPainter &Canvas, const QRect &Square);

// --- symbol frames ---
// The size factors (1 full size) of a row (Zeile) or column of Anzahl symbols in the order the
// side is filled: rows from the left, columns from the top; the clockwise kinds' bottom row from
// the right and left column from the bottom.
std::vector<float>
SymbolGroessen(int32_t VarGroesse, int32_t MinGroesse, int32_t Anzahl, bool Zeile);

// --- pattern frames ---
// Appends the wave of one side to a path whose last point is the side's start.
void AddMusterSeiteH(TGPGraphicsPath &Path,
                     const TGPRectF &Q,
                     bool Mirrored,
                     float W,
                     float L,
                     float Hu,
                     float Ho,
                     const TRMusterInfo &Info);
void AddMusterSeiteV(TGPGraphicsPath &Path,
                     const TGPRectF &Q,
                     bool Mirrored,
                     float W,
                     float L,
                     float Hu,
                     float Ho,
                     const TRMusterInfo &Info);
// One wave line as a straight band into a rectangle (logical units) of a canvas.
void PaintMusterVorschau(TOrvCanvas &Canvas, const QRect &Rect, const TRMusterInfo &Info);

// Makes the kind known to the field collection.
void RegisterFeldRahmen();

} // namespace opv

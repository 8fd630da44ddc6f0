/*
 * Holds the settings of one piece of lettering and turns a string into painted letters in two
 * stages. A CreateTextChars overload lays the string out, fills the caller's TextPath and
 * TextBounds and returns the characters; PaintTextChars then takes those three results for
 * painting. PaintText runs both stages in one call for plain string-format text. Both stages read
 * the same settings: FTextRotFuellung decides when TextBounds is measured and later how the fill
 * is turned, so changing it between the two calls leaves bounds that fit another kind of fill.
 */
#pragma once
// The lettering effects of a text-bearing field: the effect behind or around the letters, their
// fill and outline, a background behind the text and dancing letters; with their stored forms.
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPEffects.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TFillInfo;
class TFontInfo;
class TGPGraphicsPath;
class TGPTextCharPaths;
class TMyGraphics;
class TTextInfo;
class TReader;
class TWriter;

// The letters are clipped out for every effect but teOhne, so an effect shows only around them.
// teRelief and teGravur are one drawing with its two colours swapped.
enum TTextEffekt { teOhne, teSchatten, teRelief, teGravur, teExtruiert, teGluehen };
// tfMaske and tfHintergrund also keep the letters free of the text background, while tfOhne lets
// that background run on behind unfilled letters. Only tfMaske calls the paint event.
enum TTextFuellung { tfMaske, tfHintergrund, tfOhne, tfSchriftFarbe, tfFuellung, tfMehrfarbig };
// Names the angle a tfFuellung fill follows: none, the field's, the field's plus the text's, or
// that sum with each character's own turn on top. It also decides when StraightChars measures
// TextBounds, so a new value needs a place in both.
enum TTextRotFuellung { trfKeine, trfFeld, trfText, trfZeichen };
enum TTextOutline { toNormal, toOutline, toDblOutline, toGlowing, toMultiColor };
enum TTextHintergrund { thOhne, thGluehen, thOversized, thPolygon };

// Paints the owning field's own area; the letters cut out of it when they are a mask.
using TDoPaintFlaeche
    = std::function<void(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)>;

class TSchriftInfo
{
public:
    explicit TSchriftInfo(TDoPaintFlaeche DoPaintFlaeche = {});
    // TFillInfo is only forward-declared here, so the destructor has to be defined where that type
    // is complete; an inline one could not delete FFuellung.
    ~TSchriftInfo();
    TSchriftInfo(const TSchriftInfo &) = delete;
    TSchriftInfo &operator=(const TSchriftInfo &) = delete;

    // Every setting, the lists as copies; the paint event stays this object's own.
    void Assign(const TSchriftInfo &SchriftInfo);
    // Chooses the form by the reading file version. A failing read leaves every setting as it was.
    void Read(TReader &Reader);
    void ReadV22(TReader &Reader);
    void Write(TWriter &Writer) const;

    // Indexes outside a list raise EListError; the count operations fill new entries with 0.
    void MFFFarbeAdd(ARGB Color);
    void MFFFarbeInsert(ARGB Color, int32_t Index);
    void MFFFarbeDelete(int32_t Index);
    void MFFFarbeMove(int32_t FromIndex, int32_t ToIndex);
    void MFFFarbenAnzahl(int32_t Anzahl);
    void MULFarbeAdd(ARGB Color);
    void MULFarbeInsert(ARGB Color, int32_t Index);
    void MULFarbeDelete(int32_t Index);
    void MULFarbeMove(int32_t FromIndex, int32_t ToIndex);
    void MULFarbenAnzahl(int32_t Anzahl);
    void CharRotatesAdd(float Value);
    void CharRotatesInsert(float Value, int32_t Index);
    void CharRotatesDelete(int32_t Index);
    void CharRotatesMove(int32_t FromIndex, int32_t ToIndex);
    void CharRotatesAnzahl(int32_t Anzahl);
    void CharOffsetsAdd(const TGPPointF &Value);
    void CharOffsetsInsert(const TGPPointF &Value, int32_t Index);
    void CharOffsetsDelete(int32_t Index);
    void CharOffsetsMove(int32_t FromIndex, int32_t ToIndex);
    void CharOffsetsAnzahl(int32_t Anzahl);

    void UpdateUsedResources();

    // The characters of Text laid out by TextInfo's direction; TextPath receives the whole text
    // turned by the field angle (degrees) about FldCenter and the text's own turn about
    // RotCenter. The caller owns the result.
    std::unique_ptr<TGPTextCharPaths> CreateTextChars(TMyGraphics &Graphics,
                                                      const QString &Text,
                                                      const TGPRectF &TxtRect,
                                                      const TFontInfo &FontInfo,
                                                      TTextInfo &TextInfo,
                                                      float FldAngle,
                                                      TGPGraphicsPath &TextPath,
                                                      const TGPPointF &FldCenter,
                                                      const TGPPointF &RotCenter,
                                                      TGPRectF &TextBounds) const;
    // Straight or vertical text turned by TxtRotate.
    std::unique_ptr<TGPTextCharPaths> CreateTextChars(TMyGraphics &Graphics,
                                                      const QString &Text,
                                                      const TGPRectF &TxtRect,
                                                      const TFontInfo &FontInfo,
                                                      TTextInfo &TextInfo,
                                                      float FldAngle,
                                                      float TxtRotate,
                                                      TGPGraphicsPath &TextPath,
                                                      const TGPPointF &FldCenter,
                                                      const TGPPointF &RotCenter,
                                                      TGPRectF &TextBounds) const;
    // Text filling the closed outline FormPath.
    std::unique_ptr<TGPTextCharPaths> CreateTextChars(TMyGraphics &Graphics,
                                                      const QString &Text,
                                                      const TGPRectF &OutRect,
                                                      const TGPGraphicsPath &FormPath,
                                                      const TFontInfo &FontInfo,
                                                      TTextInfo &TextInfo,
                                                      float FldAngle,
                                                      TGPGraphicsPath &TextPath,
                                                      TGPRectF &TextBounds) const;
    // Background, effect, fill and outline of prepared characters; a TextColor of 0 is the
    // font's colour.
    void PaintTextChars(TMyGraphics &Graphics,
                        TGPTextCharPaths &CharPaths,
                        const TGPGraphicsPath &TextPath,
                        const TGPRectF &TextBounds,
                        const TGPRectF &FldRect,
                        const TGPRectF &TxtRect,
                        const TFontInfo &FontInfo,
                        const TTextInfo &TextInfo,
                        float FldAngle,
                        float TxtRotate,
                        const TGPPointF &TxtRotCenter,
                        ARGB TextColor) const;
    // Lays the string out with the string format and paints it at once, clipped to TxtRect instead
    // of FldRect. TxtRotate and TxtRotCenter have no effect here; the text turns by TextInfo's own
    // angle about the centre of TxtRect.
    void PaintText(TMyGraphics &Graphics,
                   const QString &Text,
                   const TGPRectF &FldRect,
                   const TGPRectF &TxtRect,
                   const TFontInfo &FontInfo,
                   TTextInfo &TextInfo,
                   float FldAngle,
                   float TxtRotate,
                   const TGPPointF &TxtRotCenter,
                   ARGB TextColor) const;

    // Ownership stays with this object, so callers must not delete the result. PaintSteps allows
    // for null and then leaves the letters unfilled.
    TFillInfo *Fuellung() const { return FFuellung.get(); }
    const TDoPaintFlaeche &DoPaintFlaeche() const { return FDoPaintFlaeche; }

    TTextEffekt FTextEffekt = teOhne;
    TTextFuellung FTextFuellung = tfSchriftFarbe;
    TTextOutline FTextOutline = toNormal;
    TTextHintergrund FTextHG = thOhne;
    TGPBkgrShapeForm FTextHGForm = sfRoundLabel;
    bool FTextHGKomplett = false;
    TTextRotFuellung FTextRotFuellung = trfText;
    TGPShadowDirection FEffektRichtung = sdBottomRight;
    // Colours are ARGB with alpha in the top byte: 0x80 is 128 of 255, so this black covers about
    // half, while a leading 0xFF is opaque.
    ARGB FFarbeSchatten = 0x80000000u;
    ARGB FFarbeHell = 0x80FFFFFFu;
    ARGB FFarbeDunkel = 0x80000000u;
    ARGB FFarbeExtrude = 0xFF000000u;
    ARGB FFarbeGluehen = 0xFFC0C0C0u;
    // The effect widths go to the drawing calls as they are, unlike the FRelSize factors, which
    // are multiplied by the font size. A larger font therefore keeps the same shadow width.
    float FBreiteSchatten = 2;
    float FBreiteRelief = 2;
    float FBreiteExtrude = 4;
    float FBreiteGluehen = 10;
    bool FWeicherEffekt = false;
    TGPColors FMehrfarben;
    bool FMFFuellOsz = false;
    TRandomColorRange FMFFFarbenBereich = rcrDark;
    bool FMFFGrauErlaubt = false;
    ARGB FFarbeUL1 = 0xFFFFFF00u;
    ARGB FFarbeUL2 = 0xFFFF0000u;
    ARGB FFarbeGL1 = 0xFF00FA9Au;
    ARGB FFarbeGL2 = 0xFFFFFF00u;
    // An empty list is allowed: toMultiColor then draws no outline.
    TGPColors FMehrfarbenUL;
    bool FMFUmrissOsz = false;
    TRandomColorRange FMULFarbenBereich = rcrBright;
    bool FMULGrauErlaubt = false;
    bool FULRounded = false;
    float FBreiteUL1 = 1;
    float FBreiteUL2 = 2;
    float FBreiteGL1 = 1;
    float FBreiteGL2 = 3;
    // Either switch makes StraightChars give up the plain glyphs, so such letters are filled as
    // outlines even where Graphics could keep text.
    bool FCharRotate = false;
    float FCharMaxRotate = 10;
    std::vector<float> FCharRotates;
    bool FCharOffset = false;
    float FCharMaxOffsetX = 9.9f;
    float FCharMaxOffsetY = 9.9f;
    TPointFDynArray FCharOffsets;
    ARGB FFarbeHGGluehen = 0xFFC0C0C0u;
    ARGB FFarbeHGOversized = 0xFFFF0000u;
    ARGB FFarbeHGPolygon = 0xFFC0C0C0u;
    // These are factors of FontInfo.Size(): at size 12 the default 0.5 gives 6 for the glow, and
    // 0.25 gives 3 for the oversized outline.
    float FRelSizeHGGluehen = 0.5f;
    float FRelSizeHGOversized = 0.25f;
    float FRelSizeHGPolygonX = 0.5f;
    float FRelSizeHGPolygonY = 0.5f;
    float FSmoothHGPolygon = 0.7f;
    // At most one of these four is used per painting, chosen by FTextHGForm; sfRoundLabel takes
    // none of them and passes a rounding of 0.
    float FHGPolyRoundSize = 0.25f;
    float FHGPolyLevelSize = 0.25f;
    float FHGPolyHexaSize = 0.5f;
    float FHGPolyBulgeSize = 0.2f;

private:
    void ReadValues(TReader &Reader);
    // Angles are in degrees, positive counter-clockwise on the sheet, each with its own centre.
    // They have to match the turns already in TextPath, because the painting applies them again to
    // unturned character shapes.
    struct TPaintAngles
    {
        float Fld = 0; // the field's turn about the field's centre
        float Txt = 0; // the text's own turn about TxtRotCenter
        TGPPointF FldCenter {0, 0};
        TGPPointF TxtCenter {0, 0};
    };
    // Both public painters end here, after setting the clip and the angles. The steps run from
    // back to front and share that clip, though the mask and background steps reset it for
    // themselves.
    void PaintSteps(TMyGraphics &Graphics,
                    TGPTextCharPaths &CharPaths,
                    const TGPGraphicsPath &TextPath,
                    const TGPRectF &TextBounds,
                    const TGPRectF &FldRect,
                    const TGPRectF &TxtRect,
                    const TFontInfo &FontInfo,
                    const TPaintAngles &Angles,
                    ARGB TextColor) const;
    // Shared by the two straight-text overloads, which differ in where TextAngle comes from and in
    // whether the figures are merged afterwards.
    std::unique_ptr<TGPTextCharPaths> StraightChars(TMyGraphics &Graphics,
                                                    const QString &Text,
                                                    const TGPRectF &TxtRect,
                                                    const TFontInfo &FontInfo,
                                                    TTextInfo &TextInfo,
                                                    float TextAngle,
                                                    float FldAngle,
                                                    TGPGraphicsPath &TextPath,
                                                    const TGPPointF &FldCenter,
                                                    const TGPPointF &RotCenter,
                                                    TGPRectF &TextBounds) const;

    std::unique_ptr<TFillInfo> FFuellung;
    TDoPaintFlaeche FDoPaintFlaeche;
};

} // namespace opv

#pragma once
// The form field: a geometric form (rectangles, ellipses, polygons, stars, crosses, panels, a
// diagonal stripe) with an outline, an inner fill and a text laid out inside the form.
#include "document/FelderBasis.h"

#include <QString>

#include <memory>
#include <mutex>

namespace opv {

class TGPGraphicsPath;
class TGPTextCharPaths;
class TStrings;

enum TFormType {
    ftRechteck,
    ftRoundRect,
    ftAchteck,
    ftOval,
    ftEllipse,
    ftRaute,
    ftSechseckH,
    ftSechseckV,
    ftPolygon,
    ftStern,
    ftSternPoly,
    ftKreuz1,
    ftKreuz2,
    ftKreuz3,
    ftParallel,
    ftTrapez,
    ftErhTafel,
    ftVertTafel,
    ftDiagStreifen,
    ftSternAbger,
    ftSternKonkav,
    ftStern3D,
    ftSternWeihn
};
inline constexpr int32_t FormTypeAnzahl = int32_t(ftSternWeihn) + 1;

// The corner that the diagonal stripe cuts.
enum TFormDStrPos { fdspObenLinks, fdspObenRechts, fdspUntenLinks, fdspUntenRechts };

// The name a form field of the type shows; empty outside the types.
QString FormTypeName(TFormType Typ);
// The form list: the captions with the type as object, the stars after the star polygon and the
// crosses last; the 3D star is never offered.
void FormTypeStrings(TStrings &Strings);
// The quadrant (0 to 3) a rotation in degrees stands for with parallelograms and trapeziums.
int32_t AngleQuadrant(int32_t Angle);

class TFeldForm : public TFeldTextBasis
{
public:
    TFeldForm(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    TFeldForm(const TFeldForm &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldForm() override;

    QString GetTypeName() const override;
    void PaintShadow(TMyGraphics *Graphics) override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    void DrawFocusRect(bool Scaling) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void ResetTextChars() override;

    // Paints the form with outline, fill and text into R, a rectangle about the origin.
    void PaintForm(TMyGraphics *Graphics, const TGPRectF &R);
    // The three paths of the form for the field rectangle R and the working rectangle W (the
    // fill rectangle, the outline's line rectangle or R itself); the panels paint instead.
    void BuildOutline(const TGPRectF &R, const TGPRectF &W);
    // The paths alone, also of the panels and the 3D star, for the focus mark.
    void BuildFocusOutline(const TGPRectF &R, const TGPRectF &W);
    // The number of corners or points painted: the stored count held to the range the type
    // allows, since a damaged or foreign file may hold any number.
    int32_t HeldEcken() const;
    // The sharpness (0 to 99) and the rounding factor of the rounded star (0 to 0.99) painted,
    // held to the ranges of their inputs: beyond them the points and curves of a star reach far
    // outside the field and cross each other everywhere.
    int32_t HeldSchaerfe() const;
    float HeldAbrundung() const;

    // The outline for shadow and focus mark, the form itself, the area of the text; they hold
    // the geometry of the last paint.
    const TGPGraphicsPath &OuterPath() const { return *FOuterPath; }
    const TGPGraphicsPath &FormPath() const { return *FFormPath; }
    const TGPGraphicsPath &InnerPath() const { return *FInnerPath; }
    float TxtRotate() const { return FTxtRotate; }

    TFormType FFormType = ftRechteck;
    bool FRundungGleich = true;
    int32_t FRundungG = 100;
    int32_t FRundungH = 200;
    int32_t FRundungV = 100;
    int32_t FEcken = 5;
    int32_t FDrehung = 0;
    int32_t FSchaerfe = 50;
    float FAbrundung = 0.2f;
    bool FRelativ = true;
    int32_t FRelValue = 25;
    float FRahmenBreite = 50;
    bool FRahmenAuto = true;
    TColor FRahmenHell = 0xC0C0C0;
    TColor FRahmenDunkel = 0x808080;
    TFormDStrPos FDStrPosition = fdspUntenRechts;
    int32_t FDStrHoehe = 33;
    int32_t FDStrWinkel = 45;
    bool FEckeOL = true;
    bool FEckeOR = true;
    bool FEckeUL = true;
    bool FEckeUR = true;
    bool FTafelLinien = false;
    float FTLDicke = 5;
    ARGB FTLColor = 0xFFFF0000u;
    DashStyle FTLDashStyle = DashStyleSolid;

private:
    void CopyFormValues(const TFeldForm &Source);
    void ReadV13(TReader &Reader);
    void ReadV3(TReader &Reader);
    void ReadV2(TReader &Reader);
    void ReadFormValues(TReader &Reader, bool BreiteAlsFloat);
    void ReadStripeValues(TReader &Reader);
    void ReadPanelLineV12(TReader &Reader);
    // Files before the outline had one: the panel line stands for it.
    void OutlineFromPanelLine(bool WithDashStyle);

    void ClearFormPaths();
    // Form, outer and inner path of the types with an outline builder; the stars' and the
    // stripe's paths differ from the plain offsets.
    void BuildFormPath(const TGPRectF &R, const TGPRectF &W);
    void BuildStripe(const TGPRectF &W);
    void BuildPanelPaths(const TGPRectF &R, const TGPRectF &W, float TextInset);
    void PaintPanel(TMyGraphics *Graphics, const TGPRectF &R);
    // Fills Rect clipped to the form path, around the laid-out text with mask lettering.
    void FillForm(TMyGraphics *Graphics, const TGPRectF &R, const TGPRectF &FillRect, bool Panel);
    void LayoutText(TMyGraphics *Graphics);
    void CreateTextCharsForm(TMyGraphics *Graphics);
    void CreateTextCharsRotated(TMyGraphics *Graphics);
    float OutlineWidth() const;

    std::unique_ptr<TGPGraphicsPath> FOuterPath;
    std::unique_ptr<TGPGraphicsPath> FFormPath;
    std::unique_ptr<TGPGraphicsPath> FInnerPath;
    // The outline of the last focus mark about the field's centre: removing the mark must draw
    // the very path that drew it, whatever the paints rebuilt meanwhile.
    std::unique_ptr<TGPGraphicsPath> FFocusPath;
    float FTxtRotate = 0;
    TGPPointF FTxtRotCenter {0, 0};
    TGPRectF FPaintRect;
    std::unique_ptr<TGPTextCharPaths> FTextChars;
    TGPRectF FTextBounds;
    // Held while the form paints or its paths are rebuilt: the zoom thread paints pictures of
    // fields while the view thread draws their focus marks.
    std::mutex FLock;
};

// Makes the kind known to the field collection.
void RegisterFeldForm();

} // namespace opv

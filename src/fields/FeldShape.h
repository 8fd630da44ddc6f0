#pragma once
// The shape field: one of the predefined vector shapes, or a freely edited outline, filled and
// outlined in the field, with the field's text inside the shape: in the shape's own text
// rectangle, filling its form, or warped into it.
#include "document/FelderBasis.h"
#include "shapes/GdiPExtDraw.h"

#include <memory>

namespace opv {

class TFillInfo;
class TGPGraphicsPath;
class TGPTextCharPaths;
class TLineInfo;
class TMyGraphics;
class TReader;
class TWriter;

class TFeldShape : public TFeldTextBasis
{
public:
    TFeldShape(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    TFeldShape(const TFeldShape &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldShape() override;

    void PaintShadow(TMyGraphics *Graphics) override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    bool CanEditTextRect() const override;
    void CopyValues(const TFeldBasis &Source) override;
    void DrawEditTextRect(TMyGraphics *Graphics, bool ShowText, float Scale) override;
    void DrawFocusRect(bool Scaling) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void RemoveImagePathInfos() override;
    void ResetPaths() override;
    void ResetTextChars() override;
    void UpdateUsedResources() override;
    bool PaintsArea() const override { return false; }

    // The text-rectangle editor's mouse handling; MousePos in sheet units. The move answers the
    // cursor to show.
    bool EditTextRectMouseDown(const TGPPointF &MousePos);
    int32_t EditTextRectMouseMove(const TGPPointF &MousePos);
    void EditTextRectLineMove(const TGPPointF &MousePos);

    // The shape and its text into Rect, the field rectangle relative to the field's centre; a
    // field without extent paints nothing.
    void PaintShape(TMyGraphics *Graphics, const TGPRectF &Rect);
    // Fill and outline along the paths PaintShape made; the lettering calls it back to paint
    // the area through letters that are a mask.
    void PaintShapeArea(TMyGraphics *Graphics, const TGPRectF &Rect, float Angle);

    TGPExtShapeForm OuterForm() const { return TGPExtShapeForm(FOFPolygons->ClipForm()); }
    void SetOuterForm(TGPExtShapeForm Value);
    TGPExtPolygons &OFPolygons() const { return *FOFPolygons; }
    TGPExtShapeForm InnerForm() const { return TGPExtShapeForm(FIFPolygons->ClipForm()); }
    void SetInnerForm(TGPExtShapeForm Value);
    TGPExtPolygons &IFPolygons() const { return *FIFPolygons; }
    TLineInfo &IFOuterFill() const { return *FIFOuterFill; }
    TFillInfo &IFInnerFill() const { return *FIFInnerFill; }

    bool FUseInnerForm = false;
    bool FIFDoOuterFill = true;

private:
    void AssignShapeValues(const TFeldShape &Source);
    void HookLettering();

    std::unique_ptr<TGPExtPolygons> FOFPolygons;
    std::unique_ptr<TGPExtPolygons> FIFPolygons;
    std::unique_ptr<TLineInfo> FIFOuterFill;
    std::unique_ptr<TFillInfo> FIFInnerFill;
    std::unique_ptr<TGPGraphicsPath> FOuterPath;
    std::unique_ptr<TGPGraphicsPath> FFormPath;
    std::unique_ptr<TGPGraphicsPath> FInnerPath;
    TGPRectF FInnerRect;
    std::unique_ptr<TGPTextCharPaths> FTextChars;
    TGPRectF FTextBounds;
};

// Makes the kind known to the field collection.
void RegisterFeldShape();

} // namespace opv

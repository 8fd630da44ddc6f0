#pragma once
// The embedded object field: an object of another program kept in its container form inside the
// document and shown by the picture the object stored of itself.

#include "document/FelderBasis.h"
#include "fields/OleSpeicher.h"

#include <memory>

class QIODevice;

namespace opv {

class TGPBitmap;
class TMyGraphics;
class TReader;
class TWriter;

// Shown in red where an object field holds no object that can be drawn.
inline const QString KeinObjektText = QStringLiteral("Kein Objekt verfügbar!");

class TFeldObjekt : public TFeldFlaeche
{
public:
    // An empty object field.
    TFeldObjekt(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // A detached copy: no area, no view.
    explicit TFeldObjekt(const TFeldObjekt &Source);
    // The clone and the copy of the factory.
    TFeldObjekt(const TFeldObjekt &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldObjekt() override;

    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    bool UseOLEObjects() const override { return true; }
    bool HasImage() const override { return HasObject(); }

    // The object outside the typed values: in the raw stream after all of them (fields on the
    // page), or as one binary value right after the field's own (groups, monthly pictures).
    // Reading takes an object only when the record said one follows.
    void _ReadObject(QIODevice &Stream);
    void _WriteObject(QIODevice &Stream) const;
    void _ReadObject(TReader &Reader);
    void _WriteObject(TWriter &Writer) const;

    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    // Whether the record read said an object follows.
    bool LoadObject() const { return FLoadObject; }
    bool HasObject() const { return !FObjekt.Empty(); }
    const TOleObjekt &Objekt() const { return FObjekt; }
    void SetObjekt(const TOleObjekt &Value);
    // Drops the cached picture, so that the next paint draws the object anew.
    void ObjektChanged();

    // The area fill, then the object's picture into the rectangle (relative to the field centre)
    // turned by Angle degrees.
    void PaintObjekt(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle);
    // The cached picture, for checking its size (none before the first paint).
    TGPBitmap *ObjImage() const { return FObjImage.get(); }

private:
    void CopyObjektValues(const TFeldObjekt &Source);
    void DrawObjekt(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle);

    TOleObjekt FObjekt;
    bool FStretch = false;
    bool FLoadObject = false;
    std::unique_ptr<TGPBitmap> FObjImage;
};

// Makes the kind known to the field collection.
void RegisterFeldObjekt();

} // namespace opv

#pragma once
// The abstract field on a page: kind, identifier, area and layer, position and size with the
// anchoring inside the area, rotation, shadow, fixed flag and snapping; the virtual operations
// through which document, editor, painter and files deal with any field; and the part of every
// field's stream record that all fields share.
#include "base/Basics.h"
#include "base/Sets.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/Regions.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QPainter;
class QTransform;

namespace opv {

class TFeldSchatten;
class TGPBitmap;
class TStrings;
class TGPGraphicsPath;
class TLayer;
class TTextInfo;

class TLayoutBasis;
class TLayoutBasisSeite;
class TLayoutBereich;
class TMyGraphics;
class TPreview;
class TReader;
class TWriter;

enum TFeldType {
    ftKeins,
    ftGruppe,
    ftText,
    ftSammel,
    ftBild,
    ftFlaeche,
    ftForm,
    ftLinie,
    ftGrafik,
    ftObjekt,
    ftDynRahmen,
    ftKalender,
    ftKalBilder,
    ftTuerchen,
    ftTabelle,
    ftStrichCode,
    ftWochenKal,
    ftNotizen,
    ftMengenText,
    ftShape,
    ftGrafikText,
    ftCLP_GHS,
    ft2DBarcode,
    ftVarText
};
using TFeldTypes = TSet<TFeldType>;

// A field announces itself in a stream by this plus its kind's ordinal.
inline constexpr int32_t FeldTagBasis = 0xFEFF;
inline constexpr int32_t FeldTag(TFeldType Typ)
{
    return FeldTagBasis + int32_t(Typ);
}

enum TSizeType { stLeft, stTop, stRight, stBottom };
using TSizeTypeSet = TSet<TSizeType>;
enum TSnapHPos { shpLeft, shpCenter, shpRight };
enum TSnapVPos { svpTop, svpCenter, svpBottom };
enum TRelXPos { rxpAbsolut, rxpRahmenLinks, rxpRahmenMitte, rxpRahmenRechts };
enum TRelYpos { rypAbsolut, rypRahmenOben, rypRahmenMitte, rypRahmenUnten };

// The anchorings by name for the choice lists, each entry's object the anchoring's value, in
// the order the lists show them.
const TStrings &RelXPosNamen();
const TStrings &RelYPosNamen();

// A field's anchored position turned into a sheet position and back, on the rectangles given:
// R the area's rectangle (absolute anchoring), I its inner rectangle (the edge and middle
// anchorings); Width and Height are the field's size. Absolute and edge anchorings count from
// the left or top, the middle from the field's middle to the inner rectangle's middle, the right
// and bottom from the field's right or bottom edge to the inner rectangle's.
float RelXPosToAbsPosX(
    TRelXPos RelXPos, const TGPRectF &R, const TGPRectF &I, float Width, float PosX);
float RelYPosToAbsPosY(
    TRelYpos RelYPos, const TGPRectF &R, const TGPRectF &I, float Height, float PosY);
float AbsPosXToRelXPos(
    TRelXPos RelXPos, const TGPRectF &R, const TGPRectF &I, float Width, float X);
float AbsPosYToRelYPos(
    TRelYpos RelYPos, const TGPRectF &R, const TGPRectF &I, float Height, float Y);

enum TMarkPos {
    mpNone,
    mpTopLeft,
    mpTopMiddle,
    mpTopRight,
    mpMiddleRight,
    mpBottomRight,
    mpBottomMiddle,
    mpBottomLeft,
    mpMiddleLeft
};
enum TTouchPos {
    tpNone,
    tpTopLeft,
    tpTopCenter,
    tpTopRight,
    tpMiddleLeft,
    tpMiddleCenter,
    tpMiddleRight,
    tpBottomLeft,
    tpBottomCenter,
    tpBottomRight
};

// The display name of a kind and its pictures in the 16 and 22 pixel lists of field kinds.
struct TFeldTypInfo
{
    QString Name;
    int32_t Img16;
    int32_t Img22;
};
const TFeldTypInfo &FeldTypInfo(TFeldType Typ);
bool CanBeFilled(TFeldType Typ);

// The text-path editor's mouse rules on a field's text settings and text rectangle (field
// coordinates), shared by every field whose text runs along an editable path: the cursor for a
// point (the control point under it kept in AktCtrlPoint), a press that adds or deletes a point
// (true when the path changed), and dragging the point held.
int32_t TextPfadMausBewegung(TTextInfo &Info,
                             const TGPRectF &TextRect,
                             const TGPPointF &P,
                             bool AddPoint,
                             bool DelPoint,
                             float Scale,
                             int32_t &AktCtrlPoint);
bool TextPfadMausDruck(TTextInfo &Info,
                       const TGPRectF &TextRect,
                       const TGPPointF &P,
                       bool AddPoint,
                       bool DelPoint,
                       int32_t AktCtrlPoint);
bool TextPfadPunktZiehen(TTextInfo &Info,
                         const TGPRectF &TextRect,
                         const TGPPointF &P,
                         int32_t AktCtrlPoint);

// The extent of a believable position, size or distance on a sheet, in tenths of a millimetre;
// anything beyond it comes from a damaged file.
inline constexpr double MaxFeldLaenge = 1.0e6;

// A length or distance of a field record; anything not finite or beyond MaxFeldLaenge raises the
// read error of an invalid value.
float ReadFeldLaenge(TReader &Reader);

// Device pixels per sheet unit of a drawing surface, along each axis.
void GraphicsScale(TMyGraphics *Graphics, float &ScaleX, float &ScaleY);

// The largest show or move picture a field keeps, in pixels (64 MB); an A0 field at a high zoom
// would take hundreds of megabytes, so above this it paints directly.
inline constexpr int64_t MaxShowBitmapPixels = 16'000'000;

// The lines along which fields align while one is moved: start and end of each of four lines.
struct TAlignLines
{
    float LeftS, LeftE, TopS, TopE, RightS, RightE, BottomS, BottomE;
};

class TFeldBasis
{
public:
    // The bare form, used only as a search key.
    TFeldBasis();
    // A new field at an absolute sheet position in the area.
    TFeldBasis(TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview);
    virtual ~TFeldBasis();
    TFeldBasis(const TFeldBasis &) = delete;
    TFeldBasis &operator=(const TFeldBasis &) = delete;

    // --- virtual operations with their base behaviour ---
    virtual float GetAlignBottom() const;
    virtual float GetAlignCenterH() const;
    virtual float GetAlignCenterV() const;
    virtual float GetAlignHeight() const;
    virtual float GetAlignLeft() const;
    virtual float GetAlignRight() const;
    virtual float GetAlignTop() const;
    virtual float GetAlignWidth() const;
    virtual QString GetTypeName() const;
    virtual bool HasImage() const { return false; }
    virtual void PaintShadow(TMyGraphics *) { }
    virtual void AdjustInnerRect(TGPRectF &Rect) const;
    virtual void SetAlignBottom(float Value);
    virtual void SetAlignCenterH(float Value);
    virtual void SetAlignCenterV(float Value);
    virtual void SetAlignHeight(float Value);
    virtual void SetAlignLeft(float Value);
    virtual void SetAlignRight(float Value);
    virtual void SetAlignTop(float Value);
    virtual void SetAlignWidth(float Value);
    virtual void SetBereich(TLayoutBereich *Value);
    virtual void SetHeight(float Value);
    virtual void SetLayer(TLayer *Value) { FLayer = Value; }
    virtual void SetPosX(float Value);
    virtual void SetPosY(float Value);
    virtual void SetWidth(float Value);
    virtual void _Read(TReader &Reader) { ReadIdAndBasis(Reader); }
    virtual void _ReadPrint(TReader &Reader) { _Read(Reader); }
    virtual void _Write(TWriter &Writer) const;
    virtual void _WritePrint(TWriter &Writer) const { _Write(Writer); }
    virtual int32_t AnzFelder(bool /*SubFelder*/) const { return 1; }
    virtual void BeforeDelete() { }
    virtual bool CanEditTextPath() const { return false; }
    virtual bool CanEditTextRect() const { return false; }
    // The text path or text rectangle being edited, over the greyed page; MouseUp: no button is
    // held, Scale: the view's scale. Kinds with such text draw their handles here.
    virtual void DrawEditTextPath(TMyGraphics * /*Graphics*/, bool /*MouseUp*/, float /*Scale*/) { }
    virtual void DrawEditTextRect(TMyGraphics * /*Graphics*/, bool /*MouseUp*/, float /*Scale*/) { }
    // The text-path editor's mouse: MousePos in sheet units, AddPoint and DelPoint the editor's
    // buttons, Scale the view's scale. The move answers the cursor number (0 the default), the
    // press whether the path changed.
    virtual int32_t EditTextPathMouseMove(const TGPPointF & /*MousePos*/,
                                          bool /*AddPoint*/,
                                          bool /*DelPoint*/,
                                          float /*Scale*/)
    {
        return 0;
    }
    virtual bool
    EditTextPathMouseDown(const TGPPointF & /*MousePos*/, bool /*AddPoint*/, bool /*DelPoint*/)
    {
        return false;
    }
    virtual void EditTextPathPointMove(const TGPPointF & /*MousePos*/) { }
    virtual void CopyValues(const TFeldBasis &Source);
    virtual void FreeMoveBitmap();
    virtual void FreeShowBitmap();
    virtual QString GetText(int32_t /*AufnNr*/, int32_t /*Edit*/) const { return QString(); }
    virtual void ChangePos(bool CanFlip, float DeltaX, float DeltaY);
    virtual void ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY);
    virtual void ChangeWinRect(float X, float Y, float W, float H);
    virtual void EndChanging() { EndChanging(false); }
    virtual void EndChanging(bool DoOffset);
    virtual void FreeImages(TLayoutBasisSeite * /*AktSeite*/) { }
    virtual void GetAlignLines(
        float AktLeft, float AktTop, float AktRight, float AktBottom, TAlignLines &Lines) const;
    virtual bool HasFilling() const { return false; }
    virtual void NewFilling(const QString & /*Filename*/) { }
    virtual bool IsSpecial() const { return false; }
    virtual void MoveLeft(bool Shift);
    virtual void MoveHCenter(bool Shift);
    virtual void MoveRight(bool Shift);
    virtual void MoveTop(bool Shift);
    virtual void MoveVCenter(bool Shift);
    virtual void MoveBottom(bool Shift);
    virtual void Paint(TMyGraphics *) { }
    virtual void PaintOnBitmap(TMyGraphics *) { }
    virtual void RemoveImagePathInfos() { }
    virtual void ResetPaths() { }
    virtual void ResetTextChars() { }
    virtual void SizeHAuto();
    virtual void SizeVAuto();
    virtual void SizePageHeight(float Height);
    virtual void SizePageWidth(float Width);
    virtual QString StatusText() const;
    virtual void UpdateGruppenFelder() { }
    virtual void UpdateUsedResources() { }
    virtual bool UseDatenquelle() const { return false; }
    virtual bool UseOLEObjects() const { return false; }
    // The full face names (FullFaceName: family and style) of the fonts the field draws with,
    // which a print package must carry.
    virtual QStringList GetUsedFonts() const { return {}; }
    // Refreshes the field's entry in the object overview; the main window hands the routine in.
    virtual void UpdateInspektorNode();
    // The outline of a selected field on the view, drawn and removed alike (the view keeps it as
    // an overlay). Scaling: the field's own outlines are built anew for its current rectangle.
    virtual void DrawFocusRect(bool Scaling);
    // The outline of a field being moved, selected or not.
    virtual void DrawMovingRect();

    // --- streams ---
    // The whole shared part of a record, for classes that read an older form of their own data.
    void ReadIdAndBasis(TReader &Reader);

    // --- identity and names ---
    TFeldType FeldType() const { return FFeldType; }
    int32_t ID() const { return FID; }
    void SetID(int32_t Value) { FID = Value; }
    QString GetFeldName() const;
    int32_t TypImg16Idx() const { return FTypImg16Idx; }
    int32_t TypImg22Idx() const { return FTypImg22Idx; }

    // --- geometry ---
    TLayoutBereich *Bereich() const { return FBereich; }
    TLayoutBasisSeite *Seite() const;
    TLayer *Layer() const { return FLayer; }
    TFeldBasis *Gruppe() const { return FGruppe; }
    void SetGruppe(TFeldBasis *Value) { FGruppe = Value; }
    float PosX() const { return FPosX; }
    float PosY() const { return FPosY; }
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    float AbsPosX() const;
    float AbsPosY() const;
    void SetAbsPosX(float Value);
    void SetAbsPosY(float Value);
    TRelXPos RelXPos() const { return FRelXPos; }
    TRelYpos RelYPos() const { return FRelYPos; }
    void SetRelXPos(TRelXPos Value);
    void SetRelYPos(TRelYpos Value);
    double Rotate() const { return FRotate; }
    void SetRotate(double Value);
    bool Rotated() const { return FRotated; }
    // The user's angle in degrees, -180 to 180.
    float FldAngle() const;
    void SetFldAngle(float Value);
    const TGPRectF &WinRect() const { return FWinRect; }
    const TGPRectF &OrgRect() const { return FOrgRect; }
    const TGPRectF &RotBounds() const { return FRotBounds; }
    const std::array<TGPPoint, 4> &RotRect() const { return FRotRect; }
    const TRegion *RotRegion() const { return FRotRegion ? &*FRotRegion : nullptr; }
    const TGPRectF &RelRect() const { return FRelRect; }
    TGPPointF Center() const { return FCenter; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    TFeldSchatten &Schatten() const { return *FSchatten; }
    TGPBitmap *ShowBitmap() const { return FShowBitmap.get(); }
    void SetShowBitmap(std::unique_ptr<TGPBitmap> Value);
    TGPBitmap *MoveBitmap() const { return FMoveBitmap.get(); }
    TPreview *Preview() const { return FPreview; }

    void CalcRects();
    void CalcRelRect();

    // --- painting: every field paints about its centre ---
    // Moves the origin to the centre of the field; the caller restores the state returned.
    GraphicsState BeginCenteredPaint(TMyGraphics *Graphics);
    // Clears the marks and paints the draft box or the shadow under the content.
    void PaintPrologue(TMyGraphics *Graphics);
    // The field's name centred on its draft box, drawn instead of the content in draft view.
    void PaintDraftName(TMyGraphics *Graphics) const;
    // A picture of the field at the given device pixels per sheet unit (a field without a
    // picture inside at one pixel a unit at least); none when it would be larger than
    // MaxShowBitmapPixels or cannot be made, and the field then paints directly.
    std::unique_ptr<TGPBitmap> CreateBitmap(float ScaleX, float ScaleY);
    std::unique_ptr<TGPBitmap> CreateBitmap(TMyGraphics *Graphics);
    void MakeShowBitmap(TMyGraphics *Graphics);
    // Draws the cached picture, made first when missing; a field too large for one paints itself.
    void PaintShowBitmap(TMyGraphics *Graphics);
    virtual void CreateMoveBitmap(TMyGraphics *Graphics, bool LineMoving);
    virtual void PaintMoveBitmap(TMyGraphics *Graphics, float Zoom);
    bool SelectedOrGroup() const;

    // --- marks and hit tests (sheet units) ---
    // Places the size or rotate marks for a view of Scale sheet units per device pixel.
    void PlaceMarks(double Scale);
    // Places the marks for the field's view and draws them there (an overlay until the view
    // paints anew or the same marks are drawn again); Drehen turns them with an area shown
    // upside down.
    void PaintMarks(bool Drehen);
    // Draws the placed marks; SheetToDevice maps sheet units to the painter's pixels.
    void DrawMarks(QPainter &Painter, const QTransform &SheetToDevice) const;
    // Which grip of the field a point hits, by the marks placed last.
    THitArea HitArea(float X, float Y) const;
    // Highlights the size mark under the mouse of a turned field on the view.
    void MouseOverHitArea(THitArea Area);
    // The turned outline of a selected turned field.
    void DrawRotFocusRect();
    // An outline path in sheet units, moved by the area's trims already, drawn and removed alike.
    void DrawXorPath(const TGPGraphicsPath &Path);
    // The view and the object overview follow the selection the editor has set: the node is
    // selected too when Only, the layer's panel updates, the view repaints the field.
    void Select(bool Only);
    void Deselect();
    // Asks the view to paint the field anew.
    void Invalidate();
    bool IsInRect(const TGPRectF &SelRect) const;
    QRect GetWinRect() const;
    // A sheet point in the field's own, unturned coordinates relative to its centre.
    TGPPointF PointToFieldCoords(const TGPPointF &Point) const;
    // Whether a sheet position lies on the field (its turned outline when turned); with an area
    // given, only fields of that area are hit.
    bool IsHit(float X, float Y, const TLayoutBereich *Area = nullptr) const;
    float GetSnapPosX() const;
    float GetSnapPosY() const;
    TTouchPos SnapPos() const;
    void StartMoving();
    void StartSizing(THitArea HitArea);
    // Which of the field's points a guide line's capture band holds, tested from the reference
    // point of the move in the order that suits the kind of line.
    TTouchPos LineIsTouched(const TRegion &LineRgn, TLineType LineType) const;

    bool FAutoWidth = false;
    bool FAutoHeight = false;
    std::array<QRect, 9> FMarks;
    bool FIstNeu = false;
    void *FInspektorNode = nullptr;
    bool FFixiert = false;
    bool FGleichseitig = false;
    float FAbstand = 0;
    bool FRotFilling = true;
    bool FCanRotate = false;
    bool FShowRotMarks = false;
    bool FSizeChanged = false;
    bool FChanging = false;
    TMarkPos FOverMarkPos = mpNone;
    TGPRectF FBmpRect;
    TSnapHPos FSnapHPos = shpLeft;
    TSnapVPos FSnapVPos = svpTop;
    bool FSnapMove = true;
    float FMovePosX = 0;
    float FMovePosY = 0;
    float FAngle = 0;
    float FOldAngle = 0;

    enum TCopyKind { ckClone, ckCopy };

protected:
    // The clone (identifier kept) and the copy (identifier 0, moved by the offsets) of a field.
    TFeldBasis(const TFeldBasis &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);

    void AssignBasis(const TFeldBasis &Source);
    void SetFeldType(TFeldType Typ);
    float RelXPosToAbsPosX(const TGPRectF &R, float Width) const;
    float RelYPosToAbsPosY(const TGPRectF &R, float Height) const;
    float AbsPosXToRelXPos(const TGPRectF &R, float X, float Width) const;
    float AbsPosYToRelYPos(const TGPRectF &R, float Y, float Height) const;
    void CalcCenter();
    void CalcCorners();
    void RotateCorners();
    void UpdateRotation();
    TGPRectF GetBounds() const;
    float GetWidth() const;
    float GetHeight() const;

    int32_t FID = 0;
    int32_t FTypImg16Idx = -1;
    int32_t FTypImg22Idx = -1;
    TLayer *FLayer = nullptr;
    TFeldBasis *FGruppe = nullptr;
    float FPosX = 0;
    float FPosY = 0;
    float FWidth = 0;
    float FHeight = 0;
    TLayoutBereich *FBereich = nullptr;
    TFeldType FFeldType = ftKeins;
    TRelXPos FRelXPos = rxpAbsolut;
    TRelYpos FRelYPos = rypAbsolut;
    std::unique_ptr<TFeldSchatten> FSchatten;
    TPreview *FPreview = nullptr;
    TGPRectF FOrgRect;
    TGPRectF FWinRect;
    std::array<TGPPoint, 4> FRotRect {};
    TGPRectF FRotBounds;
    std::optional<TRegion> FRotRegion;
    double FRotate = 0;
    bool FRotated = false;
    double FSin = 0;
    double FCos = 1;
    TGPPointF FCenter;
    TGPRectF FRelRect;
    bool FSelected = false;
    std::unique_ptr<TGPBitmap> FShowBitmap;
    std::unique_ptr<TGPBitmap> FMoveBitmap;

private:
    // The marks as the view shows them, turned or not, normal or highlighted.
    void ToggleMarkPicture(int32_t Mark, bool Highlighted) const;
    void DrawMark(
        QPainter &Painter, const QRectF &Rect, int32_t Mark, bool Highlighted, double Turn) const;
    void DrawOutline();
    bool ViewTurning(TRect &RotRect) const;

    bool FMarksTurned = false;
    // The moving picture at the pixels of the surface it was drawn on last, for drawing it
    // pixel for pixel while the mouse moves.
    QImage FMovePixels;
    bool PaintMovePixels(TMyGraphics *Graphics);

    void ReadBasis(TReader &Reader);
    void ReadBasisV12(TReader &Reader);
    void ReadRegionAddress(TReader &Reader, bool WithBlattArt);
};

// The document whose areas field records name; the main window sets it when it builds the document.
TLayoutBasis *FeldLayout();
void SetFeldLayout(TLayoutBasis *Layout);
// The active layer of the page shown, which new fields join; the layer code hands it in.
using TActiveLayerSource = TLayer *(*)();
void SetActiveLayerSource(TActiveLayerSource Source);
// The name of the active layer of the page shown, for status texts; the layer code hands it in.
using TActiveLayerName = QString (*)();
void SetActiveLayerNameSource(TActiveLayerName Source);
// The refresh of a field's entry in the object overview, handed in by the main window.
using TInspektorNodeUpdate = void (*)(TFeldBasis *Feld);
void SetInspektorNodeUpdate(TInspektorNodeUpdate Update);
// The selection of a field's entry in the object overview and the picture both its image indices
// show, handed in by the main window.
enum class TNodeSelection { Keep, Select, Unselect };
using TInspektorNodeSelect = void (*)(TFeldBasis *Feld, TNodeSelection Selection, int32_t ImageIdx);
void SetInspektorNodeSelect(TInspektorNodeSelect Select);

} // namespace opv

namespace opv {

class TFillInfo;
class TFontInfo;
class TGPGraphicsPath;
class TLineInfo;
class TSchriftInfo;
class TTextInfo;

// A field with an area: an outline and an inner fill. A plain filled rectangle of its own kind and
// the base of every field that paints an area.
class TFeldFlaeche : public TFeldBasis
{
public:
    TFeldFlaeche(TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview);
    ~TFeldFlaeche() override;

    void CopyValues(const TFeldBasis &Source) override;
    void PaintShadow(TMyGraphics *Graphics) override;
    void AdjustInnerRect(TGPRectF &Rect) const override;
    bool HasFilling() const override;
    void NewFilling(const QString &Filename) override;
    void RemoveImagePathInfos() override;
    void UpdateUsedResources() override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    virtual bool PaintsArea() const { return true; }

    // OutRect is relative to the field centre; Angle is the field's turn in degrees.
    void PaintFlaeche(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle);
    TGPRectF GetInnerRect() const;
    float InnerWidth() const { return GetInnerRect().Width; }
    float InnerHeight() const { return GetInnerRect().Height; }

    bool FDoOuterFill = false;
    TLineInfo &OuterFill() const { return *FOuterFill; }
    TFillInfo &InnerFill() const { return *FInnerFill; }

    // The clone and the copy of the factory.
    TFeldFlaeche(const TFeldFlaeche &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);

protected:
    // Derived kinds start without a painted fill.
    TFeldFlaeche(TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview);
    void CopyAreaValues(const TFeldFlaeche &Source);

private:
    std::unique_ptr<TLineInfo> FOuterFill;
    std::unique_ptr<TFillInfo> FInnerFill;
};

// An area field with a text: its own font or its area's, lettering effects, a text layout with an
// editable text path. The base of the form, shape and text fields.
class TFeldTextBasis : public TFeldFlaeche
{
public:
    TFeldTextBasis(
        TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview);
    TFeldTextBasis(const TFeldTextBasis &Source,
                   TCopyKind Kind,
                   float OffsetX = 0,
                   float OffsetY = 0);
    ~TFeldTextBasis() override;

    void CopyValues(const TFeldBasis &Source) override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    // The text font: the area's current one while the field uses it, else its own.
    QStringList GetUsedFonts() const override;
    void ResetTextChars() override;
    void UpdateUsedResources() override;
    bool CanEditTextPath() const override;
    // The text along its path with the path's frame and handles.
    void DrawEditTextPath(TMyGraphics *Graphics, bool MouseUp, float Scale) override;
    void DrawFocusRect(bool Scaling) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    // Paints the text into the field; the text kinds bring their lettering.
    virtual void PaintFieldText(TMyGraphics * /*Graphics*/,
                                const TGPRectF & /*OutRect*/,
                                const TGPRectF & /*InnerRect*/)
    {
    }

    const QString &Text() const { return FText; }
    void SetText(const QString &Value);
    void SetHorzAlignment(StringAlignment Alignment);
    // The area's current font while the field uses it, else the field's own.
    const TFontInfo &TextFont() const;
    void SetTextFont(const TFontInfo &Value);
    TFontInfo &DefinedFontInfo() const { return *FFontInfo; }
    TSchriftInfo &SchriftInfo() const { return *FSchriftInfo; }
    TTextInfo &TextInfo() const { return *FTextInfo; }
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool Value);
    // Whether a laid-out text is cached; ResetTextChars drops it with the show picture.
    bool HasTextChars() const { return FHasTextChars; }

    // The text-path editor's mouse handling; MousePos in sheet units. The result of the move is
    // the editor's cursor number.
    int32_t EditTextPathMouseMove(const TGPPointF &MousePos,
                                  bool AddPoint,
                                  bool DelPoint,
                                  float Scale) override;
    bool EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint) override;
    void EditTextPathPointMove(const TGPPointF &MousePos) override;
    int32_t AktCtrlPoint() const { return FAktCtrlPoint; }

    TGPRectF FTextRect;
    bool FDrawText = true;
    float FTextAbstand = 0;

protected:
    void CopyTextValues(const TFeldTextBasis &Source);

    int32_t FAktCtrlPoint = -2;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
    std::unique_ptr<TSchriftInfo> FSchriftInfo;
    QString FText;
    std::unique_ptr<TTextInfo> FTextInfo;
    std::unique_ptr<TGPGraphicsPath> FTextPath;
    bool FHasTextChars = false;
};

} // namespace opv

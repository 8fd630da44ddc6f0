#pragma once
#include "base/Basics.h"
#include "base/Sets.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QCursor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The shape model: outline parts, closed outlines built of them, the predefined shape kinds with
// their builders, the shape container with its stream, the text warp into a shape and the
// thumbnails of the shape pickers.
class QMenu;
class QPainter;

namespace opv {

class TGPEditBox;
class TGPGraphics;
class TGPGraphicsPath;
class TGPPen;
class TGPBrush;
class TMyGraphics;
class TReader;
class TWriter;
class TGPExtPolygon;
class TGPExtPolygons;

using TIntegerDynArray = std::vector<int32_t>;

enum TGPPolyPartType : uint8_t { pptLine, pptBezier3, pptBezier4, pptCurve };
using TGPPolyPartTypes = TSet<TGPPolyPartType>;

// The shape kinds; their ordinals are what files store and what the picker order lists.
// clang-format off
enum TGPExtShapeForm : int32_t {
    esfUserForm, esfRectangle, esfRoundRect, esfRoundRect1, esfRoundRect2, esfInvRoundRect,
    esfRectHKoncav, esfRectVKoncav, esfRectKoncav, esfRectHKonvex, esfRectVKonvex, esfRectKonvex,
    esfRaute, esfSechseckH, esfSechseckV, esfAchteckR, esfAchteckU, esfZehneck, esfZwoelfeck,
    esfEllipse,
    esfOvalH, esfOvalV, esfFahne1, esfFahne2, esfFahne3, esfFahne4, esfForm1, esfForm2,
    esfTrapezO, esfTrapezU, esfTrapezR, esfTrapezL, esfParalleloR, esfParalleloL, esfParalleloO,
    esfParalleloU, esfVerjuengendRO, esfVerjuengendLO, esfVerjuengendRU, esfVerjuengendLU,
    esfDoppelpfeilO, esfDoppelpfeilR, esfDoppelpfeilU, esfDoppelpfeilL, esfZickZack1,
    esfZickZack2, esfZickZack3, esfZickZack4, esfZickZack5, esfZickZack6, esfZickZack7,
    esfZickZack8, esfForm3, esfForm4, esfForm5, esfForm6, esfForm7, esfForm8, esfForm9,
    esfForm10,
    esfHaus1O, esfHaus1R, esfHaus1U, esfHaus1L, esfHaus2O, esfHaus2R, esfHaus2U, esfHaus2L,
    esfTrog1O, esfTrog1R, esfTrog1U, esfTrog1L, esfTrog2O, esfTrog2R, esfTrog2U, esfTrog2L,
    esfGekruemmt1, esfGekruemmt2, esfGekruemmt3, esfGekruemmt4,
    esfZylinderO, esfZylinderU, esfZylinderR, esfZylinderL, esfWelle1, esfWelle2, esfWelle3,
    esfWelle4, esfHalbkreisO, esfHalbkreisR, esfHalbkreisU, esfHalbkreisL, esfRectRundO,
    esfRectRundR, esfRectRundU, esfRectRundL, esfRectBogenO, esfRectBogenR, esfRectBogenU,
    esfRectBogenL,
    esfRectInvRundO, esfRectInvRundR, esfRectInvRundU, esfRectInvRundL, esfRectInvBogenO,
    esfRectInvBogenR, esfRectInvBogenU, esfRectInvBogenL, esfKreuz, esfKreuzKonvex,
    esfKreuzRund, esfEisernesKreuz, esfMalteserKreuz, esfStern03, esfStern04, esfStern05,
    esfStern06, esfStern07, esfStern08, esfStern10,
    esfStern12, esfStern20, esfStern30, esfStern40, esfStern50, esfStern60, esfSternSymbol1,
    esfSternSymbol2R, esfSternSymbol2L, esfZahnrad8, esfZahnrad10, esfZahnrad12, esfZahnrad15,
    esfZahnrad20, esfZahnrad25, esfZahnrad30, esfSaegeblatt10, esfSaegeblatt15,
    esfSaegeblatt20, esfSaegeblatt25,
    esfSaegeblatt30, esfSaegeblatt35, esfSaegeblatt40, esfSpitzeO, esfSpitzeR, esfSpitzeU,
    esfSpitzeL, esfDreieckO, esfDreieckR, esfDreieckU, esfDreieckL, esfEckeOL, esfEckeOR,
    esfEckeUL, esfEckeUR, esfPfeilO, esfPfeilR, esfPfeilU, esfPfeilL, esfKarteKreuz1,
    esfKartePik1, esfKarteHerz1, esfKarteKaro1, esfSmiley1, esfAusrufeZchn1, esfAusrufeZchn2,
    esfHerz01, esfHerz02L, esfHerz02R, esfSymbol01, esfBlume01, esfPfeil01O, esfPfeil01R,
    esfPfeil01U, esfPfeil01L, esfSymbol02, esfTropfen, esfEisTueteO, esfEisTueteR,
    esfEisTueteU,
    esfEisTueteL, esfSehnen5EckO, esfSehnen5EckR, esfSehnen5EckU, esfSehnen5EckL,
    esfSprechBlase01, esfSprechBlase02, esfSprechBlase03, esfSprechBlase04, esfSprechBlase05,
    esfSprechBlase06, esfSchild01, esfSchild02, esfAhornblatt, esfBaum01, esfBaum02,
    esfRadioAktiv, esfEichel, esfSchmetterlingV, esfSchmetterlingH,
    esfKarteKreuz2, esfKartePik2, esfKarteHerz2, esfKarteKaro2, esfEi1Oben, esfEi1Rechts,
    esfEi1Unten, esfEi1Links, esfEi2Oben, esfEi2Rechts, esfEi2Unten, esfEi2Links, esfEi3Oben,
    esfEi3Rechts, esfEi3Unten, esfEi3Links, esfMondAb, esfMondZu, esfFaecher, esfKaktus,
    esfKleeblatt, esfTropfen2, esfLilie, esfWeinglas, esfHand, esfSpielfigur, esfBlitzR,
    esfBlitzL, esfCoktailglas, esfTannenbaum, esfLindenblatt, esfFlugzeug1R, esfFlugzeug1L,
    esfSchneeflocke1, esfSchneeflocke2, esfSchneeflocke3, esfKreuz2, esfPfeil02O, esfPfeil02OR,
    esfPfeil02R,
    esfPfeil02UR, esfPfeil02U, esfPfeil02UL, esfPfeil02L, esfPfeil02OL, esfPfeil03O,
    esfPfeil03OR, esfPfeil03R, esfPfeil03UR, esfPfeil03U, esfPfeil03UL, esfPfeil03L,
    esfPfeil03OL, esfCancel, esfOK, esfKreuzX, esfDiamant1, esfKissen, esfBlitz2L, esfBlitz2R,
    esfRahmen01, esfWolke, esfAbzeichen01, esfAbzeichen02, esfAbzeichen03, esfAbzeichen04,
    esfAbzeichen05, esfAbzeichen06, esfAbzeichen07, esfBanner01, esfBanner02, esfBanner03,
    esfSchild03, esfSchild04, esfSchild05, esfSchild06, esfSchild07, esfSchild08, esfSchild09,
    esfSchild10,
    esfSchild11, esfSchild12, esfSchild13, esfSchild14, esfSchild15, esfSchild16, esfSchild17,
    esfSchild18, esfSchild19, esfSchild20, esfSchild21, esfSchild22, esfSchild23, esfSchild24,
    esfSchild25, esfSchild26, esfSchild27, esfSchild28, esfSchild29, esfSchild30,
    esfSchild31, esfSchild32, esfSchild33, esfSchild34, esfFlugzeug2R, esfFlugzeug2L, esfKaro,
    esfGeschwKlammerL, esfGeschwKlammerR, esfRunderPfeilO, esfRunderPfeilR, esfRunderPfeilU,
    esfRunderPfeilL, esfGedellterPfeilO, esfGedellterPfeilR, esfGedellterPfeilU,
    esfGedellterPfeilL, esfHerz, esfStern101, esfStern102,
    esfStern103, esfStern104, esfStern105, esfStern106, esfStern107, esfStern108, esfStern109,
    esfStern110, esfStern111, esfStern112, esfStern113, esfStern114, esfStern115, esfStern116,
    esfStern117, esfBlume02, esfBlume03, esfBlume04, esfBlume05, esfGlobus,
    esfMaennlich, esfWeiblich, esfSchloss, esfGlocke, esfBirne, esfSignalhorn, esfWagenrad,
    esfSaturn, esfApfel, esfAuge, esfHufeisen, esfSanduhr, esfKirschen, esfAngelhaken, esfAnker,
    esfBombe, esfPiratensymbol, esfSonne1, esfSonne2, esfKeltischesKreuz,
    esfSteuerrad, esfSkandSymbol, esfSchnoerkel01, esfSchnoerkel02, esfSchnoerkel03,
    esfSchnoerkel04, esfSchnoerkel05, esfSchnoerkel06, esfSchnoerkel07, esfSchnoerkel08,
    esfSchnoerkel09, esfSchnoerkel10, esfSchnoerkel11, esfSchnoerkel12, esfSchnoerkel13,
    esfSchnoerkel14, esfSchnoerkel15, esfSchnoerkel16, esfFragezeichen, esfWolkeSchnee,
    esfWolkeRegen, esfWolkeBlitz, esfSprechBlase07, esfSprechBlase08, esfSprechBlase09,
    esfSprechBlase10, esfSprechBlase11, esfSprechBlase12, esfSprechBlase13, esfSprechBlase14,
    esfSprechBlase15, esfSprechBlase16, esfKreuz03, esfKreuz04, esfKreuz05, esfKreuz06,
    esfKreuz07, esfKreuz08, esfKreuz09, esfKreuz10,
    esfSichelLinks, esfSichelRechts, esfSichelOben, esfSichelUnten, esfGluehbirne, esfForm11,
    esfForm12, esfForm13, esfForm14, esfForm15, esfForm16, esfForm17, esfSiebenRauten,
    esfTropfenStern, esfBlume06, esfBlume07, esfBlume08, esfBlume09, esfBlume10, esfBlume11,
    esfBlume12, esfBlume13, esfBlaetter01, esfKerze01, esfSchild35, esfForm18, esfForm19,
    esfForm20, esfForm21, esfForm22, esfForm23, esfForm24, esfForm25, esfSonne3, esfSonne4,
    esfSonne5, esfGalaxie01, esfGalaxie02, esfSchneeflocke4, esfMaxForm
};
// clang-format on
static_assert(esfSchneeflocke4 == 438 && esfMaxForm == 439);
static_assert(esfStern05 == 115 && esfZahnrad8 == 129 && esfSaegeblatt10 == 136);

enum TGPExtDeformKind : int32_t { edkNone, edkHorz, edkVert, edkBoth };
enum TGPExtSelMode { esmSelNone, esmSelAll, esmSelOne, esmSelEdit };
enum TGPExtAlterValues {
    eavNone,
    eavSymetric,
    eavLeftRight,
    eavTopBottom,
    eavTL_BR,
    eavTR_BL,
    eavSides,
    eavCorners
};
enum TGPExtFrameHit { efhNone, efhLeft, efhTop, efhRight, efnBottom };

// A kind from 1 to 438: one that has a builder place, a thumbnail and a picker entry.
inline bool IsPredefinedShapeForm(int32_t kind)
{
    return kind > esfUserForm && kind < esfMaxForm;
}
// The kinds made of several outlines.
bool IsMultiOutlineForm(int32_t kind);

// ---- Outline parts ------------------------------------------------------------------------

// One piece of an outline: the common points, the part's own path and the operations the
// outline applies to all its parts.
class TGPPolyBasisPart
{
public:
    virtual ~TGPPolyBasisPart();
    TGPPolyBasisPart(const TGPPolyBasisPart &) = delete;
    TGPPolyBasisPart &operator=(const TGPPolyBasisPart &) = delete;

    TGPPolyPartType PartType() const { return FType; }
    TGPExtPolygon *Parent() const { return FParent; }
    TGPPointF Ps() const { return FPs; }
    TGPPointF Pe() const { return FPe; }
    void SetPs(const TGPPointF &value);
    void SetPe(const TGPPointF &value);
    const TGPGraphicsPath *Path() const { return FPath.get(); }

    virtual void MakeRelative(float X, float Y, float Width, float Height);
    virtual void RotateBy(float Cx, float Cy, double Sin, double Cos);
    virtual void UpdatePath() = 0;
    void AddPath(TGPGraphicsPath *Path, int32_t Width, int32_t Height) const;
    void AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const;
    virtual void DrawMoveCtrlPoint(TGPGraphics *Graphics,
                                   int32_t CtrlPtIdx,
                                   const TGPPointF &NewPos,
                                   float Scale);
    virtual void DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) = 0;
    virtual void DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) = 0;
    virtual void DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected);
    virtual void GetProgText(QStringList &Text, const QString &Parent) const = 0;
    virtual int32_t HitCtrlPtIndex(float X, float Y) const;
    virtual int32_t HitCurvePartIndex(float X, float Y) const;
    virtual void
    MoveAndSize(float OffsetX, float OffsetY, float MoveX, float MoveY, float ScaleX, float ScaleY);
    virtual void MoveCtrlPointTo(int32_t CtrlPtIdx, const TGPPointF &NewPos);
    virtual void MoveSPointTo(const TGPPointF &NewPos);
    virtual void MoveEPointTo(const TGPPointF &NewPos);
    virtual void Rotate(float Angle, float Cx, float Cy);
    virtual void SpiegelnHorz(const TGPRectF &Bounds);
    virtual void SpiegelnVert(const TGPRectF &Bounds);
    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;

    void ChangePE(float RelFromCenter);
    void ChangePS(float RelFromCenter);
    void ChangePsAndPe(const TGPPointF &NewPs, const TGPPointF &NewPe);
    bool IsHit(float X, float Y) const;
    bool PsIsHit(float X, float Y) const;
    bool PeIsHit(float X, float Y) const;
    bool PsOrPeIsHit(float X, float Y) const;
    void Copy(const TGPPolyBasisPart &Source);

    // Every point of the part in stream order (Ps, Pe, then support or curve points).
    virtual std::vector<TGPPointF> AllPoints() const;
    // A new part of the same class and points, owned by Parent.
    virtual std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const = 0;

protected:
    TGPPolyBasisPart(TGPPolyPartType PartType, TGPExtPolygon *Parent);
    // Applies Map to every point of the part; the path is not rebuilt.
    virtual void MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map);
    // Adds the part's primitive with every point mapped, joined to the path's open figure.
    virtual void AddMapped(TGPGraphicsPath *Path,
                           const std::function<TGPPointF(const TGPPointF &)> &Map) const = 0;

    TGPPolyPartType FType;
    TGPExtPolygon *FParent;
    TGPPointF FPs;
    TGPPointF FPe;
    std::unique_ptr<TGPGraphicsPath> FPath;
};

// A straight line from Ps to Pe.
class TGPPolyLinePart : public TGPPolyBasisPart
{
public:
    TGPPolyLinePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent);
    explicit TGPPolyLinePart(const TGPPolyBasisPart &From);
    TGPPolyLinePart(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyLinePart(const TGPPolyLinePart &Source, TGPExtPolygon *Parent);

    void UpdatePath() override;
    void DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected) override;
    void GetProgText(QStringList &Text, const QString &Parent) const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void AddMapped(TGPGraphicsPath *Path,
                   const std::function<TGPPointF(const TGPPointF &)> &Map) const override;
};

// A cubic Bezier whose two control points both lie at the support point SP.
class TGPPolyBezier3Part : public TGPPolyBasisPart
{
public:
    TGPPolyBezier3Part(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent);
    TGPPolyBezier3Part(const TGPPointF &P1,
                       const TGPPointF &SP,
                       const TGPPointF &P2,
                       TGPExtPolygon *Parent);
    explicit TGPPolyBezier3Part(const TGPPolyBasisPart &From);
    TGPPolyBezier3Part(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyBezier3Part(const TGPPolyBezier3Part &Source, TGPExtPolygon *Parent);

    TGPPointF SP() const { return FSP; }
    void SetSP(const TGPPointF &value);
    void ChangeSP(float RelFromCenter);

    void UpdatePath() override;
    void DrawMoveCtrlPoint(TGPGraphics *Graphics,
                           int32_t CtrlPtIdx,
                           const TGPPointF &NewPos,
                           float Scale) override;
    void DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected) override;
    void GetProgText(QStringList &Text, const QString &Parent) const override;
    int32_t HitCtrlPtIndex(float X, float Y) const override;
    void MoveCtrlPointTo(int32_t CtrlPtIdx, const TGPPointF &NewPos) override;
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    std::vector<TGPPointF> AllPoints() const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map) override;
    void AddMapped(TGPGraphicsPath *Path,
                   const std::function<TGPPointF(const TGPPointF &)> &Map) const override;

private:
    TGPPointF FSP;
};

// A cubic Bezier with the two control points SP1 and SP2.
class TGPPolyBezier4Part : public TGPPolyBasisPart
{
public:
    TGPPolyBezier4Part(const TGPPointF &P1,
                       const TGPPointF &S1,
                       const TGPPointF &S2,
                       const TGPPointF &P2,
                       TGPExtPolygon *Parent);
    explicit TGPPolyBezier4Part(const TGPPolyBasisPart &From);
    TGPPolyBezier4Part(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyBezier4Part(const TGPPolyBezier4Part &Source, TGPExtPolygon *Parent);

    TGPPointF SP1() const { return FSP1; }
    TGPPointF SP2() const { return FSP2; }
    void SetSP1(const TGPPointF &value);
    void SetSP2(const TGPPointF &value);

    void UpdatePath() override;
    void DrawMoveCtrlPoint(TGPGraphics *Graphics,
                           int32_t CtrlPtIdx,
                           const TGPPointF &NewPos,
                           float Scale) override;
    void DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected) override;
    void GetProgText(QStringList &Text, const QString &Parent) const override;
    int32_t HitCtrlPtIndex(float X, float Y) const override;
    void MoveCtrlPointTo(int32_t CtrlPtIdx, const TGPPointF &NewPos) override;
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    std::vector<TGPPointF> AllPoints() const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map) override;
    void AddMapped(TGPGraphicsPath *Path,
                   const std::function<TGPPointF(const TGPPointF &)> &Map) const override;

private:
    TGPPointF FSP1;
    TGPPointF FSP2;
};

// A cardinal spline (tension 0.5) through at least two points; the first is Ps, the last Pe.
class TGPPolyCurvePart : public TGPPolyBasisPart
{
public:
    TGPPolyCurvePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent);
    TGPPolyCurvePart(const TPointFDynArray &Points, TGPExtPolygon *Parent);
    // The points of a copy of FromPath flattened with flatness 2.
    TGPPolyCurvePart(const TGPGraphicsPath &FromPath, TGPExtPolygon *Parent);
    explicit TGPPolyCurvePart(const TGPPolyBasisPart &From);
    TGPPolyCurvePart(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyCurvePart(const TGPPolyCurvePart &Source, TGPExtPolygon *Parent);

    const TPointFDynArray &CtrlPoints() const { return FPoints; }
    void AddPoint(float X, float Y, int32_t Index);
    void DelPoint(int32_t Index);

    void UpdatePath() override;
    void DrawMoveCtrlPoint(TGPGraphics *Graphics,
                           int32_t CtrlPtIdx,
                           const TGPPointF &NewPos,
                           float Scale) override;
    void DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos) override;
    void DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected) override;
    void GetProgText(QStringList &Text, const QString &Parent) const override;
    int32_t HitCtrlPtIndex(float X, float Y) const override;
    int32_t HitCurvePartIndex(float X, float Y) const override;
    void MoveCtrlPointTo(int32_t CtrlPtIdx, const TGPPointF &NewPos) override;
    void MoveSPointTo(const TGPPointF &NewPos) override;
    void MoveEPointTo(const TGPPointF &NewPos) override;
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    std::vector<TGPPointF> AllPoints() const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map) override;
    void AddMapped(TGPGraphicsPath *Path,
                   const std::function<TGPPointF(const TGPPointF &)> &Map) const override;

private:
    void DrawCurveWith(TGPGraphics *Graphics, const TPointFDynArray &Points) const;

    TPointFDynArray FPoints;
};

// Reads one part after its leading type; an unknown type is a read error.
std::unique_ptr<TGPPolyBasisPart>
ReadPolyPart(TReader &Reader, int32_t PartType, TGPExtPolygon *Parent);
// A part of NewType made from From by the conversion rules.
std::unique_ptr<TGPPolyBasisPart> ConvertPolyPart(const TGPPolyBasisPart &From,
                                                  TGPPolyPartType NewType);

// The four pens of the point editor, made at the shape unit's start.
TGPPen *EditHitPen();
TGPPen *EditWhitePen();
TGPPen *EditRedPen();
TGPPen *EditDashPen();
void FreeEditorPens();

// ---- Point routines of the builders --------------------------------------------------------

TGPPointF GpPt(double X, double Y);
TGPPointF MidPoint(const TGPPointF &P1, const TGPPointF &P2);
TGPPointF PartMidPoint(const TGPPolyBasisPart &Part);
TGPPointF InterpolatePoint(float X1, float Y1, float X2, float Y2, float Rel);
TGPPointF ArcPoint(float X, float Y, float RX, float RY, float Angle);

// ---- Handles of the point editor -----------------------------------------------------------

// What a drag of a handle does to the points: x' = origin + (x - origin) x ScaleX + MoveX.
struct TMoveOrSize
{
    float MoveX = 0, MoveY = 0;
    float ScaleX = 1, ScaleY = 1;
};
// The nine handle squares around Bounds (0 centre, 1 .. 3 top, 4 .. 6 bottom, 7 left, 8 right).
void PlaceAnchorSquares(const TGPRectF &Bounds, float Scale, std::array<TGPRectF, 9> &Anchors);
// The first handle square containing (X, Y), edges included; 255 none.
uint8_t AnchorAt(const std::array<TGPRectF, 9> &Anchors, float X, float Y);
// The point of Bounds a handle grabs (the centre for 0 and unknown handles).
TGPPointF AnchorReference(const TGPRectF &Bounds, uint8_t Anchor);
// The move and scale of a drag of Anchor to (X, Y) that began at Click with the grab offset
// Corr. A direction without extent keeps scale 1: there is nothing to stretch.
TMoveOrSize CalcAnchorDrag(const TGPRectF &Bounds,
                           uint8_t Anchor,
                           float X,
                           float Y,
                           const TGPPointF &Click,
                           const TGPPointF &Corr);

// ---- Single outline ------------------------------------------------------------------------

// One closed outline of a shape: its parts, its path and bounds, the inner rectangle for text,
// the adjustable values and the side lists that text is warped between.
class TGPExtPolygon
{
public:
    explicit TGPExtPolygon(TGPExtPolygons *Parent);
    TGPExtPolygon(TGPExtPolygons *Parent, float Value1, float Value2, float Value3, float Value4);
    TGPExtPolygon(TGPExtPolygons *Parent, const TGPRectF &RelRect);
    TGPExtPolygon(TGPExtPolygons *Parent,
                  int32_t ClipForm,
                  float Value1,
                  float Value2,
                  float Value3,
                  float Value4);
    TGPExtPolygon(TGPExtPolygons *Parent, TReader &Reader);
    TGPExtPolygon(TGPExtPolygons *Parent, const TGPExtPolygon &Source);
    ~TGPExtPolygon();
    TGPExtPolygon(const TGPExtPolygon &) = delete;
    TGPExtPolygon &operator=(const TGPExtPolygon &) = delete;

    TGPExtPolygons *Parent() const { return FParent; }
    float Scale() const;

    // Parts
    int32_t PartCount() const { return int32_t(FParts.size()); }
    TGPPolyBasisPart *Part(int32_t Index) const;
    // Appends a part the builder made; returns its index.
    int32_t Add(std::unique_ptr<TGPPolyBasisPart> Part);
    void ClearParts();

    // Path and geometry
    const TGPGraphicsPath *Path() const { return FPath.get(); }
    TGPRectF Bounds() const { return FBounds; }
    const std::array<TGPRectF, 9> &Anchors() const { return FAnchors; }
    void RebuildPath(float Scale);
    void PlaceAnchors(float Scale);
    void CloseFigure();
    const TGPGraphicsPath *GetPath(const TGPRectF &OutRect);
    void AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetScaledPath(int32_t Width, int32_t Height) const;
    void DrawToBitmap(TGPGraphicsPath *FillPath, int32_t OutWidth, int32_t OutHeight) const;
    static void MovePathTo(TGPGraphicsPath *Path, const TGPRectF &TargetRect);
    TGPRectF InnerRect() const { return FInnerRect; }
    TGPRectF GetInnerRect(const TGPRectF &OutRect) const;
    void Draw(TGPGraphics *Graphics, const TGPPen *Pen) const;
    void SetClip(TGPGraphics *Graphics) const;
    void GetProgText(QStringList &Text, const QString &Parent) const;

    // Whether part Index begins where the part before it (for part 0 the last one) ends. After a
    // break it begins elsewhere, and the rebuilt path bridges the two ends with a straight segment.
    bool JoinsPrevious(int32_t Index) const;

    // Editing of the part list. A point index names the start of part i (0 .. PartCount() - 1),
    // which is also the end of the part before it where the two meet; PartCount() + i names the
    // end of part i where the next part begins elsewhere. Moving or deleting a point at a break
    // leaves the other side of the break where it is.
    void AddPoint(int32_t PartIdx, const TGPPointF &P, float Scale);
    void AddLine(const TGPPointF &Ps, const TGPPointF &Pe);
    void AddLines(const TGPPointF *Points, int32_t PointCount, bool Close);
    void AddBeziers(const TGPPointF *Points, int32_t PointCount);
    void AddCurvePoint(float X, float Y, int32_t PartIdx, int32_t Index);
    bool DelCurvePoint(float X, float Y, int32_t PartIdx);
    void ChangePartTo(int32_t PartIdx, TGPPolyPartType NewType, float Scale);
    void DeletePart(int32_t PartIdx);
    void DelPoint(int32_t PointIdx, float Scale);
    void SplitPart(int32_t PartIdx, float PosX, float PosY);
    void MovePointTo(int32_t PointIdx, int32_t X, int32_t Y, float Scale);
    void MoveCtrlPointTo(int32_t PartIdx, int32_t PointIdx, int32_t X, int32_t Y, float Scale);

    // Transformations
    void Rotate(float Angle);
    void Rotate(float Angle, const TGPRectF &Bounds);
    void Rotate(float Angle, float Cx, float Cy);
    void SpiegelnHorz();
    void SpiegelnHorz(const TGPRectF &Bounds);
    void SpiegelnVert();
    void SpiegelnVert(const TGPRectF &Bounds);
    void MoveTo(float X, float Y);

    // Queries
    int32_t HitPartIndex(float X, float Y) const;
    int32_t HitPointIndex(float X, float Y);
    int32_t HitCtrlPtIndex(float X, float Y, int32_t PartIdx);
    int32_t HitCurvePartIndex(float X, float Y, int32_t PartIdx) const;
    bool HitStartOrEnd(float X, float Y, int32_t PartIdx) const;
    bool PartTypeIs(int32_t PartIdx, TGPPolyPartType PartType) const;
    bool PartTypeIs(int32_t PartIdx, TGPPolyPartTypes PartTypes) const;
    bool HatDellung() const;

    // Values
    float Value1() const { return FValue1; }
    float Value2() const { return FValue2; }
    float Value3() const { return FValue3; }
    float Value4() const { return FValue4; }
    void SetValue1(float Value);
    void SetValue2(float Value);
    void SetValue3(float Value);
    void SetValue4(float Value);
    void SetAlterValues(float Value);
    void SetAlterValues(float Value1, float Value2, float Value3, float Value4);
    // Recomputes an adjustable kind from its values (the routine registered for the kind).
    void AdjustToValues();

    // Builder toolkit
    float Dellung() const { return FDellung; }
    void SetDellung(float Value) { FDellung = Value; }
    TGPExtDeformKind DeformKind() const { return FDeformKind; }
    void SetDeformKind(TGPExtDeformKind Kind) { FDeformKind = Kind; }
    void AddRegularPolygon(int32_t Count, float StartAngle);
    void AddStar(int32_t Count, float StartAngle);
    void AddGearWheel(int32_t Count, float StartAngle);
    void AddSawBlade(int32_t Count, float StartAngle);
    void SetTLParts(const TIntegerDynArray &Indexes) { FTLParts = Indexes; }
    void SetRLParts(const TIntegerDynArray &Indexes) { FRLParts = Indexes; }
    void SetBLParts(const TIntegerDynArray &Indexes) { FBLParts = Indexes; }
    void SetLLParts(const TIntegerDynArray &Indexes) { FLLParts = Indexes; }
    const TIntegerDynArray &TLParts() const { return FTLParts; }
    const TIntegerDynArray &RLParts() const { return FRLParts; }
    const TIntegerDynArray &BLParts() const { return FBLParts; }
    const TIntegerDynArray &LLParts() const { return FLLParts; }
    void SetInnerRect(const TGPPointF &TopLeft, const TGPPointF &BottomRight);
    void SetInnerRectByParts(int32_t Index1, int32_t Index2);
    void SetInnerRectDirect(const TGPRectF &Rect) { FInnerRect = Rect; }
    void CalcInnerRect();

    // Deformation
    bool DeformPath(const TGPRectF &OutRect,
                    const TGPGraphicsPath *SourcePath,
                    TGPGraphicsPath *OutPath) const;
    std::unique_ptr<TGPGraphicsPath> GetTLPath(const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetRLPath(const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetBLPath(const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetLLPath(const TGPRectF &OutRect) const;
    void GetTopPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const;
    void GetRightPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const;
    void GetBottomPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const;
    void GetLeftPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const;
    void GetInnerPath(TGPGraphicsPath *InnerPath, const TGPRectF &OutRect, float Space) const;
    void GetOuterPath(TGPGraphicsPath *OuterPath, const TGPRectF &OutRect, float Space) const;

    // Copy and stream
    void Copy(const TGPExtPolygon &Source);
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    // ---- Point editor: handles, move and size with a preview, free rotation ----
    // The handle (0 .. 8) whose square contains the point, edges included; 255 none.
    uint8_t HitAnchor(float X, float Y) const;
    void StartMoveOrSize(uint8_t Anchor, float X, float Y);
    TMoveOrSize CalcMoveOrSize(uint8_t Anchor, float X, float Y);
    void MoveOrSize(uint8_t Anchor, float X, float Y);
    void EndMoveOrSize(uint8_t Anchor, float X, float Y);
    void Move(float DeltaX, float DeltaY);
    void EndMove(float DeltaX, float DeltaY);
    // Whether a move or size is in progress (its preview snapshot exists).
    bool Moving() const { return FPathData != nullptr; }
    // The preview: the path's points as they will lie when the drag ends.
    const TGPGraphicsPath *PreviewPath() const { return FPathData.get(); }
    // The preview of a move and size about (OffsetX, OffsetY) and its end; the shape's own
    // handles use them with its bounds.
    void StartPreview();
    void PreviewMoveAndSize(float OffsetX, float OffsetY, const TMoveOrSize &M);
    void ApplyMoveAndSize(float OffsetX, float OffsetY, const TMoveOrSize &M);
    void Drehen();
    void RotateStart(float MouseX, float MouseY);
    void RotateMove(float MouseX, float MouseY);
    void RotateEnd(float MouseX, float MouseY);
    void DrawPoints(TGPGraphics *Graphics, int32_t SelPart, float Scale);
    void DrawAnchors(TGPGraphics *Graphics, float Scale);
    void DrawMovedPoint(TGPGraphics *Graphics, int32_t PointIdx, float X, float Y, float Scale);
    void DrawMovedCtrlPoint(
        TGPGraphics *Graphics, int32_t PartIdx, int32_t PointIdx, float X, float Y, float Scale);
    void DrawMoveOrSize(TGPGraphics *Graphics, float Scale);
    void DrawRotated(TGPGraphics *Graphics);

    // Editor state kept for the point editor.
    TGPExtSelMode FSelMode = esmSelNone;
    float FClickX = 0, FClickY = 0;
    float FCorrX = 0, FCorrY = 0;
    bool FRotated = false;
    float FRotStart = 0, FRotAngle = 0;

private:
    void Init(TGPExtPolygons *Parent);
    void RepaintWork() const;
    void TellEdited();
    std::unique_ptr<TGPGraphicsPath> SidePath(const TIntegerDynArray &Parts,
                                              const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> ClosedPathIn(const TGPRectF &OutRect) const;
    // Corner k of the gear wheel and saw blade generators.
    void AddToothed(int32_t Count, float StartAngle, bool SawBlade);

    TGPExtPolygons *FParent = nullptr;
    std::vector<std::unique_ptr<TGPPolyBasisPart>> FParts;
    std::unique_ptr<TGPGraphicsPath> FPath;
    TGPRectF FBounds;
    TGPRectF FInnerRect;
    std::array<TGPRectF, 9> FAnchors {};
    float FValue1 = 0, FValue2 = 0, FValue3 = 0, FValue4 = 0;
    float FDellung = 0;
    TGPExtDeformKind FDeformKind = edkNone;
    TIntegerDynArray FTLParts, FRLParts, FBLParts, FLLParts;
    std::unique_ptr<TGPGraphicsPath> FPathData;
};

// ---- Builders by kind ---------------------------------------------------------------------

// Fills an empty outline with the parts of a kind (single-outline kinds).
using TOutlineBuilder = std::function<void(TGPExtPolygon &Outline)>;
// Appends the outlines of a kind to a shape (multi-outline kinds).
using TShapeBuilder = std::function<void(TGPExtPolygons &Shape)>;
// Recomputes an outline of an adjustable kind from its values.
using TAdjustRoutine = std::function<void(TGPExtPolygon &Outline)>;

// The catalogue hands its builders in at start, before the first shape is made. A kind outside
// 1 .. 438 is ignored.
void RegisterOutlineBuilder(int32_t Kind, TOutlineBuilder Builder);
void RegisterShapeBuilder(int32_t Kind, TShapeBuilder Builder);
void RegisterAdjustRoutine(int32_t Kind, TAdjustRoutine Routine);
// The registered routine of a kind; an empty one when there is none.
const TOutlineBuilder &OutlineBuilder(int32_t Kind);
const TShapeBuilder &ShapeBuilder(int32_t Kind);
const TAdjustRoutine &AdjustRoutine(int32_t Kind);
// The rectangle: the builder of kind 1 and of every kind without a builder of its own.
void BuildRectangle(TGPExtPolygon &Outline);

// ---- Deformation helpers -------------------------------------------------------------------

// The points of a copy of Path flattened with flatness 0.05.
void PathToPoints(const TGPGraphicsPath *Path, TPointFDynArray &Points);
// Points one unit apart from (X1, Y1) towards (X2, Y2), added as one run of lines.
void AddDenseLine(TGPGraphicsPath *Path, float X1, float Y1, float X2, float Y2);
void AddDensePolyline(TGPGraphicsPath *Path, const TGPPointF *Points, int32_t Count, bool Closed);
void DensifyPath(const TGPGraphicsPath *SourcePath, TGPGraphicsPath *Work);
// The warps return false (and give an unwarped copy) when a side run has no extent.
bool WarpHorz(const TGPRectF &R,
              const TGPGraphicsPath *Source,
              TGPGraphicsPath *Dest,
              const TPointFDynArray &Top,
              const TPointFDynArray &Bottom);
bool WarpVert(const TGPRectF &R,
              const TGPGraphicsPath *Source,
              TGPGraphicsPath *Dest,
              const TPointFDynArray &Left,
              const TPointFDynArray &Right);
// Appends the inner or outer edge of Path widened by a pen of width Space.
void AppendOffsetEdge(const TGPGraphicsPath *Path,
                      TGPGraphicsPath *Target,
                      float Space,
                      bool Inner);

// ---- Shape container -----------------------------------------------------------------------

using TClipFormChanged = std::function<void(TGPExtPolygons *Sender, int32_t ClipForm)>;

// A shape: a kind, one or more outlines in the unit square, adjustable values and the text
// rectangle; stored with the full geometry of every outline.
class TGPExtPolygons
{
public:
    TGPExtPolygons();
    explicit TGPExtPolygons(int32_t ClipForm);
    TGPExtPolygons(TReader &Reader, int32_t Version);
    explicit TGPExtPolygons(const TGPExtPolygons &Source);
    ~TGPExtPolygons();
    TGPExtPolygons &operator=(const TGPExtPolygons &) = delete;

    int32_t ClipForm() const { return FClipForm; }
    void SetClipForm(int32_t Value);
    float AltValue() const { return FAltValue; }
    float AltValue1() const { return FAltValue1; }
    float AltValue2() const { return FAltValue2; }
    float AltValue3() const { return FAltValue3; }
    float AltValue4() const { return FAltValue4; }
    void SetAltValue(float Value);
    void SetAltValue1(float Value);
    void SetAltValue2(float Value);
    void SetAltValue3(float Value);
    void SetAltValue4(float Value);
    bool Symetrisch() const { return FSymetrisch; }
    void SetSymetrisch(bool Value);
    bool TextAllowed() const { return FTextAllowed; }
    void SetTextAllowed(bool Value) { FTextAllowed = Value; }
    TGPRectF TextRect() const { return FTextRect; }
    void SetTextRect(const TGPRectF &Value) { FTextRect = Value; }
    bool StandardTR() const { return FStandardTR; }
    void SetStandardTR(bool Value) { FStandardTR = Value; }
    TGPExtPolygon *Current() const { return FCurrent; }
    float Scale() const { return FScale; }
    bool ClipBkGrd() const { return FClipBkGrd; }
    void SetClipBkGrd(bool Value) { FClipBkGrd = Value; }
    bool NewObject() const { return FNewObject; }
    void SetNewObject(bool Value) { FNewObject = Value; }
    uint8_t HitAnchor() const { return FHitAnchor; }

    int32_t Count() const { return int32_t(FPolygons.size()); }
    TGPExtPolygon *Polygon(int32_t Index) const;
    // Appends an outline a multi-outline builder made and makes it current.
    TGPExtPolygon *AppendOutline(std::unique_ptr<TGPExtPolygon> Outline);

    void Add(int32_t ClipForm);
    void Add(const TGPRectF &RelRect);
    void Clear();
    void MakeUserForm();
    TGPExtAlterValues GetAlterValues() const;
    void ZoomChanged(float Scale);
    // Makes Outline (an outline of this shape, or none) the one value changes apply to.
    void SetCurrent(TGPExtPolygon *Outline);

    void GetPath(TGPGraphicsPath *Path, const TGPRectF &TargetRect) const;
    void AddToPath(TGPGraphicsPath *Path, const TGPRectF &TargetRect) const;
    void Draw(TGPGraphics *Graphics, const TGPPen *Pen) const;
    void Draw(TGPGraphics *Graphics, const TGPPen *Pen, const TGPRectF &OutRect) const;
    void Fill(TGPGraphics *Graphics, const TGPBrush *Brush, const TGPRectF &OutRect) const;
    void Clipping(TGPGraphics *Graphics) const;
    // A 24-bit picture of the shape filled with the shared brush's colour on white.
    std::unique_ptr<QImage> CreateBitmap(int32_t BmpWidth, int32_t BmpHeight) const;
    void GetProgText(QStringList &Text) const;

    TGPRectF GetInnerRect() const;
    TGPRectF GetInnerRect(const TGPRectF &InnerRect) const;
    TGPRectF GetTextRect(const TGPRectF &InnerRect) const;
    void TextRectStandard();
    void TextRectOuter();
    void TextRectCenter();
    void TextRectCenterH();
    void TextRectCenterV();
    void TextRectToLeft();
    void TextRectToRight();
    void TextRectToTop();
    void TextRectToBottom();
    void DrawEditTextRect(TMyGraphics *Graphics, const TGPRectF &InnerRect);
    bool EditTextRectMouseDown(float MouseX, float MouseY);
    // The cursor over the text rectangle's edges: -14 (horizontal split), -15 (vertical split)
    // or 0 (default).
    int32_t EditTextRectMouseMove(float MouseX, float MouseY) const;
    void EditTextRectLineMove(float MouseX, float MouseY, const TGPRectF &InnerRect);
    TGPExtFrameHit FrameHit() const { return FFrameHit; }
    TGPRectF FrameRect() const { return FFrameRect; }
    void SetFrameRect(const TGPRectF &Rect) { FFrameRect = Rect; }

    bool CanDeform() const;
    bool DeformPath(const TGPRectF &OutRect,
                    const TGPGraphicsPath *SourcePath,
                    TGPGraphicsPath *OutPath) const;
    void GetInnerPath(const TGPGraphicsPath *Path,
                      TGPGraphicsPath *InnerPath,
                      const TGPRectF &OutRect,
                      float Space) const;
    void GetOuterPath(const TGPGraphicsPath *Path,
                      TGPGraphicsPath *OuterPath,
                      const TGPRectF &OutRect,
                      float Space) const;

    void Copy(const TGPExtPolygons &Source);
    // Reads everything first and takes it over only when all of it was read.
    void Read(TReader &Reader, int32_t Version);
    void Write(TWriter &Writer) const;

    // ---- Point editor: input, selection, cursors, menus, clipboard ----
    TGPExtSelMode SelMode() const { return FSelMode; }
    int32_t PartIdx() const { return FPartIdx; }
    int32_t PtIdx() const { return FPtIdx; }
    int32_t CtrlPtIdx() const { return FCtrlPtIdx; }
    TGPEditBox *EditBox() const { return FEditBox; }
    TPoint MousePos() const { return TPoint {FMouseX, FMouseY}; }
    void
    MouseDown(TGPEditBox *EditBox, Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void MouseMove(TGPEditBox *EditBox, TShiftState Shift, int32_t X, int32_t Y);
    void
    MouseUp(TGPEditBox *EditBox, Qt::MouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void PaintWork(TGPGraphics *Graphics, float Scale);
    void UpdateCursor(TGPEditBox *EditBox, TShiftState Shift, int32_t X, int32_t Y);
    bool UpdatePointCursor(bool ShiftDown, bool CtrlDown, int32_t X, int32_t Y);
    // Key is 16 for Shift and 17 for Ctrl; other keys do nothing.
    void KeybordEvent(uint32_t Key, bool KeyUp);
    void SetEditMode(TGPExtSelMode Mode, int32_t PartIdx);
    bool HitPolygon(int32_t X, int32_t Y);

    // Forwarded to the current outline (nothing, -1 or false without one).
    void AddPoint(const TGPPointF &P);
    void DelPoint(int32_t PointIdx);
    void MovePointTo(int32_t PointIdx, int32_t X, int32_t Y);
    void MoveCtrlPointTo(int32_t PartIdx, int32_t PointIdx, int32_t X, int32_t Y);
    int32_t HitCtrlPtIndex(float X, float Y);
    int32_t HitCurvePartIndex(float X, float Y) const;
    int32_t HitPartIndex(float X, float Y) const;
    int32_t HitPointIndex(float X, float Y);
    void ChangeCurrentPartTo(TGPPolyPartType NewType);
    void ChangeCurrentPartTo(TGPPolyPartType NewType, float Scale);
    bool CurrentPartTypeIs(TGPPolyPartType PartType) const;
    bool CurrentPartTypeIs(TGPPolyPartTypes PartTypes) const;
    // Every outline about its own bounds.
    void Rotate(float Angle);
    void SpiegelnHorz();
    void SpiegelnVert();

    void EditCopy();
    void EditPaste();
    void EditCut();
    void EditDelete();
    void AddCurveCtrlPoint(TGPEditBox *EditBox);
    void DelCurveCtrlPoint(TGPEditBox *EditBox);
    void SplitCurrentPart();
    void DeleteCurrentPart();
    // Maps all outlines so that the box of their parts' end points becomes the unit square.
    void BlowUp();
    // Appends an outline for every closed figure of SourcePath, which is first moved into the
    // unit square.
    void AddFromPath(TGPGraphicsPath *SourcePath);

    // The shape's own handles over the bounds of all outlines.
    TGPRectF EditBounds() const;
    const std::array<TGPRectF, 9> &PlaceAnchors();
    uint8_t HitAnchor(float X, float Y);
    void StartMoveOrSize(uint8_t Anchor, float X, float Y);
    TMoveOrSize CalcMoveOrSize(uint8_t Anchor, float X, float Y) const;
    void MoveOrSize(uint8_t Anchor, float X, float Y);
    void EndMoveOrSize(uint8_t Anchor, float X, float Y);
    bool Moving() const;
    void StartRotation();
    void RotateStart(float MouseX, float MouseY);
    void RotateMove(float MouseX, float MouseY);
    void RotateEnd(float MouseX, float MouseY);
    void DrawAnchors(TGPGraphics *Graphics);
    void DrawMoveOrSize(TGPGraphics *Graphics);
    void DrawRotated(TGPGraphics *Graphics);
    // Points the shared menus at this shape and shows the part menu's items that apply.
    void BindEditMenus();
    void PartMenuPopup();
    float RotAngle() const { return FRotAngle; }

    TClipFormChanged OnClipFormChanged;

private:
    bool HandleDragged() const;
    void RepaintWork() const;
    void RepaintEdited() const;
    void SetCursorNumber(int32_t Number) const;

    void TakeFirstInnerRect();
    void ApplyValues();
    void SetSeparateValue(float &Stored, float Value, void (TGPExtPolygon::*Apply)(float));

    int32_t FClipForm = esfUserForm;
    float FAltValue = 20;
    float FAltValue1 = 20, FAltValue2 = 20, FAltValue3 = 20, FAltValue4 = 20;
    bool FSymetrisch = true;
    std::vector<std::unique_ptr<TGPExtPolygon>> FPolygons;
    bool FTextAllowed = false;
    TGPRectF FTextRect {0, 0, 1, 1};
    bool FStandardTR = true;
    TGPExtPolygon *FCurrent = nullptr;
    bool FClipBkGrd = false;
    float FScale = 1.0f;
    uint8_t FHitAnchor = 255;
    bool FNewObject = false;
    TGPRectF FFrameRect;
    TGPExtFrameHit FFrameHit = efhNone;
    // The point editor's state.
    TGPExtSelMode FSelMode = esmSelNone;
    int32_t FPartIdx = -1;
    int32_t FPtIdx = -1;
    int32_t FCtrlPtIdx = -1;
    int32_t FMouseX = 0, FMouseY = 0;
    int32_t FNewX = -1, FNewY = -1;
    TGPEditBox *FEditBox = nullptr;
    float FClickX = 0, FClickY = 0;
    float FCorrX = 0, FCorrY = 0;
    TGPRectF FMoveBounds;
    bool FRotated = false;
    float FRotStart = 0, FRotAngle = 0;
    std::array<TGPRectF, 9> FAnchors {};
};

// ---- Thumbnails and picker order -----------------------------------------------------------

using TDrawBmpFillProc = std::function<void(const TIntegerDynArray &Values)>;

// The display order of the shape pickers: every kind from 0 to 438 once.
const std::array<int32_t, 439> &ShapePickerOrder();

// The 64 x 64 thumbnails of the predefined kinds, rendered once at start.
class TGPPolygonBitmaps
{
public:
    TGPPolygonBitmaps();
    ~TGPPolygonBitmaps();

    void CreateBitmaps();
    void FreeBitmaps();
    // The thumbnail of a kind 1 .. 438; none for any other value.
    const QImage *Bitmap(int32_t ClipForm) const;
    void DrawClipForm(QPainter *Canvas, const QRect &OutRect, int32_t ClipForm) const;
    void FillClipForms(const TDrawBmpFillProc &FillProc) const;
    static QString ClipFormName(int32_t ClipForm);
    const TGPExtPolygon *UserClipForm() const { return FUserClipForm; }
    void SetUserClipForm(const TGPExtPolygon *Value) { FUserClipForm = Value; }

private:
    // Made on first use.
    mutable std::vector<std::unique_ptr<QImage>> FBitmaps;
    int32_t FBmpWidth = 64;
    int32_t FBmpHeight = 64;
    const TGPExtPolygon *FUserClipForm = nullptr;
};

// The thumbnail colour: opaque light sea green.
inline constexpr ARGB ThumbnailColor = 0xFF20B2AA;

// The shape unit's start: the editor pens, the cursors 2200 .. 2210 and the thumbnails. The
// catalogue registers its builders before. Shut-down frees what the start made.
void ShapeUnitStartUp();
void ShapeUnitShutDown();
TGPPolygonBitmaps *PolygonBitmaps();
// The point editor's cursors 2200 .. 2210 (the arrow for other numbers).
QCursor EditorCursor(int32_t number);
bool EditorCursorRegistered(int32_t number);

// ---- The point editor's shared state ----

// The shape whose edit box last had a mouse move: the target of the edit box's Shift and Ctrl.
TGPExtPolygons *EditingShape();
// The whole shape or the outline in free-rotation mode; at most one is set.
TGPExtPolygons *RotatingShape();
TGPExtPolygon *RotatingOutline();
// Sets the free-rotation target (none, the shape or the outline).
void SetRotatingTarget(TGPExtPolygons *Shape, TGPExtPolygon *Outline);
// Called as a shape or outline goes: no editor reference may outlive it.
void ForgetEditorShape(const TGPExtPolygons *Shape);
void ForgetEditorOutline(const TGPExtPolygon *Outline);
// The editor's clipboard: a copy of one outline (without owner) or of a whole shape.
const TGPExtPolygon *OutlineClip();
const TGPExtPolygons *ShapeClip();
void StoreOutlineClip(const TGPExtPolygon &Outline);
void StoreShapeClip(const TGPExtPolygons &Shape);
void ClearEditClips();
// The two popup menus all shapes share; made on first use when the start did not make them.
void CreateEditMenus();
void FreeEditMenus();
QMenu *PartMenu();
QMenu *OutlineMenu();
// Lets Shape take Box's mouse, key, zoom and work-layer paint events.
void ConnectEditBox(TGPEditBox *Box, TGPExtPolygons *Shape);

} // namespace opv

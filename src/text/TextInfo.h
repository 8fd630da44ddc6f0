#pragma once
// How the text of a text-bearing field runs: direction, the old and the new alignment model, block
// text options and the curve a curved text follows, with its stored form and the editing of its
// curve points.
#include "base/Sets.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace opv {

class TGPGraphics;
class TGPGraphicsPath;
class TGPPen;
class TReader;
class TWriter;

enum TTextRichtung {
    trNormal,
    trNachUnten,
    trNachOben,
    trGedreht,
    trSenkrecht,
    trKreisfoermig,
    trGeschwungen,
    trFormFuellung,
    trDeformiert
};
using TTextRichtungen = TSet<TTextRichtung>;

enum TKreisTextArt { ktaVollkreis, ktaHalbOben, ktaHalbUnten };

// The ordinals are stored; the path editor lists the kinds in the order of TextPfadTypen().
enum TTextPfadTyp {
    tptEllipseObenO,
    tptEllipseUntenO,
    tptKreisObenO,
    tptKreisUntenO,
    tptKurve,
    tptBezier3,
    tptBezier4,
    tptBezier5,
    tptBezier7,
    tptEllipseObenU,
    tptEllipseUntenU,
    tptKreisObenU,
    tptKreisUntenU
};

// The justification of block text. Full justification stretches or squeezes lines that end at a
// break; hard justification fills every line to the full width, breaking anywhere.
enum TBTJustification { btjustLeft, btjustCenter, btjustRight, btjustFull, btjustHard };

// The captions of the curve kinds in the path editor's order, each with its kind as object value
// ("%d" in the curve's caption takes the number of its points).
struct TTextPfadTypCaption
{
    QString Caption;
    TTextPfadTyp Typ;
};
const std::vector<TTextPfadTypCaption> &TextPfadTypen();
// The pens of the path editor: the path itself and the lines to the support points.
TGPPen *PfadPen();
TGPPen *StuetzPen();

class TTextInfo
{
public:
    TTextInfo();
    TTextInfo(const TTextInfo &Source);
    ~TTextInfo();
    TTextInfo &operator=(const TTextInfo &) = delete;

    // Every value but the string format; the point lists are copied.
    void Assign(const TTextInfo &Source);
    // The form is chosen by the reading file version; a failing read leaves every value as it was.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TGPStringFormat *StringFormat();
    bool Senkrecht() const { return FTextRichtung == trSenkrecht; }
    bool Kreisfoermig() const { return FTextRichtung == trKreisfoermig; }

    StringAlignment AktAlignmentH() const;
    StringAlignment GetHorzAlignment() const { return AktAlignmentH(); }
    TAlignment AktHorzAlignment() const;
    TBTJustification AktJustification() const;
    void SetHorzAlignment(StringAlignment Alignment);
    float AktAngle() const;
    // Value in tenths of a degree.
    void SetAngle(int32_t Value);
    bool OnlyOneLine(const QString &Text) const;
    QString UseLFExChars() const;
    bool CanEditTextPath() const;
    bool CanEditTextRect() const { return FTextRichtung != trFormFuellung; }

    // The curve of FTextPfadTyp in TxtRect; the caller owns it.
    std::unique_ptr<TGPGraphicsPath> CreatePath(const TGPRectF &TxtRect, float Offset) const;
    void DrawPath(TGPGraphics *Graphics, const TGPRectF &TxtRect, float Size) const;
    // The index of the handle under the mouse; -1 the last point, -2 none.
    int32_t FindCtrlPoint(const TGPPointF &MousePos, const TGPRectF &TxtRect, float Size) const;
    bool CurveIsHit(const TGPPointF &MousePos, const TGPRectF &TxtRect) const;
    // Inserts a curve point where the mouse hits the curve; its index, or -1.
    int32_t PointAdd(const TGPPointF &MousePos, const TGPRectF &TxtRect);
    void PointDel(int32_t PointIdx);
    void PointMove(const TGPPointF &MousePos, const TGPRectF &TxtRect, int32_t PointIdx);

    // The points of the curve kind being edited (empty for the arc kinds).
    const TPointFDynArray *EditPoints() const;

    TTextRichtung FTextRichtung = trNormal;
    StringAlignment FAlignmentV = StringAlignmentCenter;
    bool FNeueAusricht = true;
    TBTJustification FJustification = btjustCenter;
    float FZeilenhoehe = 1;
    bool FAddDescent = false;
    bool FVarCharWidth = false;
    bool FTextFill = false;
    bool FLFExchange = true;
    QString FLFExChars = QStringLiteral(" \u00B7 ");
    StringAlignment FAlignmentH = StringAlignmentCenter;
    bool FWordBreak = false;
    bool FMultiLines = false;
    float FAngle = 45;
    TKreisTextArt FKreisTextArt = ktaHalbOben;
    float FVonWinkel = 225;
    float FBisWinkel = 45;
    bool FUmgekehrt = false;
    TTextPfadTyp FTextPfadTyp = tptEllipseObenO;
    TPointFDynArray FCurvePts;
    TPointFDynArray FBezier3Pts;
    TPointFDynArray FBezier4Pts;
    TPointFDynArray FBezier5Pts;
    TPointFDynArray FBezier7Pts;
    bool FRotateChars = true;

private:
    TPointFDynArray *EditPointsVar();
    void ReadValues(TReader &Reader);

    std::unique_ptr<TGPStringFormat> FStringFormat;
};

} // namespace opv

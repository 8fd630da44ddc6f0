#pragma once
// The snap grid of a page: a visible grid that moving fields are captured to and an invisible
// raster positions are rounded to; and the guide lines of a page, straight lines at any angle that
// fields are captured to. Lengths are tenths of a millimetre.
#include "base/Basics.h"
#include "document/FelderBasis.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/Regions.h"
#include "text/FontInfo.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace opv {

class TGPBitmap;
class TGPPen;
class TLayoutBereich;
class TLayoutWindow;
class TMyGraphics;
class TReader;
class TStrings;
class TWriter;

// The remainder of v by d to a hundredth of a sheet unit, with the sign of v.
float GitterRest(float V, float D);
// The same remainder counted from the line below v, so 0 <= result < d also left of the origin:
// positions left of or above a grid's origin find their lines as those right of it do.
float GitterRestAb(float V, float D);

class TGitter
{
public:
    explicit TGitter(bool Sichtbar);
    ~TGitter();
    TGitter(const TGitter &) = delete;
    TGitter &operator=(const TGitter &) = delete;

    void Clear();
    // Every stored value; not the visibility Clear restores.
    void Assign(const TGitter &Source);
    // A visible grid with the values of this one.
    std::unique_ptr<TGitter> Clone() const;
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    // Moves a point onto the grid: captured to a line within the capture distance, else onto the
    // raster when snapping is on; a hidden grid leaves it alone.
    void KorrigierePos(float &X, float &Y) const;

    // Shown, with every distance at least a hundredth and every value finite: a grid of values
    // no dialog offers (damaged files, tiny distances) neither draws, captures nor snaps.
    bool Wirksam() const;
    bool WerteGueltig() const;

    // The grid over the visible part of the sheet of a page view; Visible in sheet units, Zoom
    // in percent.
    void DrawGitter(TMyGraphics *Graphics, TLayoutWindow *Preview) const;
    void DrawGitter(TMyGraphics *Graphics, const TGPRectF &Visible, int32_t Zoom) const;
    // The grid lines through the field's snap position, in the touch pen.
    void DrawTouched(TMyGraphics *Graphics, TLayoutWindow *Preview, const TFeldBasis *Feld) const;
    void DrawTouched(TMyGraphics *Graphics,
                     const TGPRectF &Visible,
                     int32_t Zoom,
                     const TFeldBasis *Feld) const;

    // Corrects the movement of a field being moved (dx, dy in sheet units) and advances its free
    // position; true when a corrected value is not zero.
    bool FeldEinfangen(TFeldBasis *Feld, float &DX, float &DY) const;
    // The same while the named edges of an unturned field are sized.
    bool FeldEinfangen(TFeldBasis *Feld, TSizeTypeSet SizeType, float &DX, float &DY) const;
    bool FeldEinfangenHorz(TFeldBasis *Feld, float &DX) const;
    bool FeldEinfangenVert(TFeldBasis *Feld, float &DY) const;

    // Signed distances to the next raster line, for steps by arrow keys.
    float GetNextLeftRaster(const TFeldBasis *Feld, bool UseSnapPos) const;
    float GetNextRightRaster(const TFeldBasis *Feld, bool UseSnapPos) const;
    float GetNextTopRaster(const TFeldBasis *Feld, bool UseSnapPos) const;
    float GetNextBottomRaster(const TFeldBasis *Feld, bool UseSnapPos) const;

    // The status text with the note how to get round capture and snapping.
    void ZeigeStatus(const QString &Text) const;
    static QString StatusMitHinweis(const QString &Text, bool Einfangen, bool Einrasten);
    // The editing feedback draws the snap cross.
    bool ZeigeSnapPos() const;

    TGPPen *GitterPen() const { return FGitterPen.get(); }
    TGPPen *TouchPen() const { return FTouchPen.get(); }

    float FGitterX = 50;
    float FGitterY = 50;
    float FGVersatzX = 0;
    float FGVersatzY = 0;
    bool FSichtbar;
    bool FEinfangen = false;
    float FFangDeltaX = 20;
    float FFangDeltaY = 20;
    float FRasterX = 50;
    float FRasterY = 50;
    float FRVersatzX = 0;
    float FRVersatzY = 0;
    bool FEinrasten = false;
    bool FNeuSichtbar;

private:
    // One axis of a movement or size change; Referenz is the edge or snap point that lands.
    struct TAchse;
    TAchse AchseX() const;
    // The step to the next raster line across (Senkrecht: up or down), forwards or back.
    float NextRaster(const TFeldBasis *Feld, bool UseSnapPos, bool Senkrecht, bool Vor) const;
    TAchse AchseY() const;
    bool Einfangen(
        const TAchse &Achse, float Ursprung, float Referenz, float &MovePos, float &Delta) const;
    void DrawLinien(TMyGraphics *Graphics,
                    const TGPRectF &Visible,
                    int32_t Zoom,
                    TGPPen *Pen,
                    const std::optional<float> &NurX,
                    const std::optional<float> &NurY) const;

    std::unique_ptr<TGPPen> FGitterPen;
    std::unique_ptr<TGPPen> FTouchPen;
};

// The grid of the page the page view shows; the main window sets it.
TGitter *AktGitter();
void SetAktGitter(TGitter *Gitter);

class TFuehrungslinie;
class TFuehrungslinien;

// The guide lines of the page the page view shows; the main window sets them with the grid.
TFuehrungslinien *AktFuehrungslinien();
void SetAktFuehrungslinien(TFuehrungslinien *Linien);

// What guide lines ask of the main window: undo entries, the painter's guide-line mode, repaints
// and the changed mark of the document, and the cursor of the page view. The main window sets
// them once; an empty hook does nothing (the cursor then only goes to the list's page view).
struct TFuehrungslinienHooks
{
    std::function<void(const QString &Aktion, int32_t SeitenNr, const TFuehrungslinie &Linie)>
        AddUndoGuidelineChanged;
    std::function<void(int32_t SeitenNr, const TFuehrungslinie &Linie)> AddUndoGuidelineNew;
    std::function<void(int32_t SeitenNr, const TFuehrungslinie &Linie)> AddUndoGuidelineDeleted;
    std::function<void()> StartLineMoving;
    std::function<void()> EndLineMoving;
    std::function<void()> Repaint;
    std::function<void()> LayoutChanged;
    std::function<void(int32_t CursorNr)> SetCursor;
    // The number of the page view's cursor, where another tool may have set it.
    std::function<int32_t()> CursorNr;
};
const TFuehrungslinienHooks &FuehrungslinienHooks();
void SetFuehrungslinienHooks(TFuehrungslinienHooks Hooks);

// The numbers of the editing cursors guide lines show.
inline constexpr int32_t crFLDrehen = 206;
inline constexpr int32_t crFLDiagonal = 207;
inline constexpr int32_t crFLVertikal = 208;
inline constexpr int32_t crFLHorizontal = 209;
// The cursor of the move-all tool: a dragged line then keeps its distance to the mouse.
inline constexpr int32_t crFLVerschieben = 100;
inline constexpr int32_t crFLDefault = 0;

// One guide line through its rotation point, placed between the edges of its page.
class TFuehrungslinie
{
public:
    TFuehrungslinie(TFuehrungslinien *Owner, float Drehung, float DrehPosX, float DrehPosY);
    // A copy of every value but the regions, for another list.
    TFuehrungslinie(TFuehrungslinien *Owner, const TFuehrungslinie &Source);
    std::unique_ptr<TFuehrungslinie> Clone() const;
    void Assign(const TFuehrungslinie &Source);

    int32_t ID() const { return FID; }
    float DrehPosX() const { return FDrehPosX; }
    float DrehPosY() const { return FDrehPosY; }
    void SetDrehPos(float X, float Y);
    void SetDrehPosX(float X) { SetDrehPos(X, FDrehPosY); }
    void SetDrehPosY(float Y) { SetDrehPos(FDrehPosX, Y); }
    float Drehung() const { return FDrehung; }
    // Any finite angle is kept in -45 to 135 degrees; one that is not a number becomes 0.
    void SetDrehung(float Value);
    double Tangenz() const { return FTangenz; }
    TLineType LineType() const { return FLineType; }
    bool IstHorizontal() const { return FDrehung == 0; }
    bool IstVertikal() const { return FDrehung == 90; }
    QString GetName() const;
    QString GetBezeichnung() const;
    // The name with the keys that act on the line, in the status bar.
    void ShowHint() const;
    TGPPointF Start() const { return {FStartX, FStartY}; }
    TGPPointF Ende() const { return {FEndeX, FEndeY}; }
    // The line crosses the page rectangle it was placed in; one beside it is neither drawn,
    // hit nor capturing.
    bool AufSeite() const { return FAufSeite; }

    // Cuts the line at the edges of the page rectangle.
    void UpdatePosition(const TGPRectF &OutRect);
    bool IsHitLinie(float X, float Y);
    bool IsHitPunkt(float X, float Y);
    // The cursor over the line: turning with shift, else by kind; false away from it.
    bool Touched(TShiftState Shift, float X, float Y);
    void MoveLine(float DX, float DY);
    void DrawLine(TMyGraphics *Graphics, bool Aktiv) const;
    void DrawTouchedLine(TMyGraphics *Graphics) const;

    // The band in which fields are captured, Delta either side of the line.
    void CreateRgnCatch(const TGPRectF &OutRect, float Delta);
    void ClearRgnCatch() { FRgnCatch.reset(); }
    const std::optional<TRegion> &RgnCatch() const { return FRgnCatch; }
    // Whether the moving field (by its snap position or its nine points) lies in the band; the
    // movement is then corrected so that the touched point lands on the line.
    bool FeldEinfangen(
        TFeldBasis *Feld, bool CheckSnapPos, float &DX, float &DY, TTouchPos &TouchPos) const;
    void UpdateMovingPos(TFeldBasis *Feld, float AktX, float AktY, float &DX, float &DY) const;
    // A field held by a diagonal line slides along it; the touch point follows.
    void MoveOnLine(float &TouchX, float &TouchY, float &DX, float &DY) const;
    // The line's x at height Y and its y at X.
    float XAt(float Y) const;
    float YAt(float X) const;

    bool FSichtbar = true;
    bool FEinfangen = true;

private:
    friend class TFuehrungslinien;
    void ClearRegions();
    bool FaengtEin() const;

    TFuehrungslinien *FOwner;
    int32_t FID;
    float FDrehPosX = 0;
    float FDrehPosY = 0;
    float FDrehung = 0;
    double FTangenz = 0;
    TLineType FLineType = ltHorizontal;
    float FStartX = 0, FStartY = 0, FEndeX = 0, FEndeY = 0;
    bool FAufSeite = true;
    // Unit offsets of the hit band's corners: start on one side, start on the other, end on
    // the first side, end on the other.
    std::array<TGPPointF, 4> FDelta {};
    std::optional<TRegion> FRgnCatch;
    std::optional<TRegion> FRgnLinie;
    std::optional<TRegion> FRgnPunkt;
};

// The guide lines of a page with their colours and capture settings.
class TFuehrungslinien
{
public:
    explicit TFuehrungslinien(TLayoutWindow *Preview = nullptr);
    TFuehrungslinien(const TFuehrungslinien &Source);
    TFuehrungslinien &operator=(const TFuehrungslinien &) = delete;
    ~TFuehrungslinien();
    std::unique_ptr<TFuehrungslinien> Clone() const;

    void Clear();
    void Assign(const TFuehrungslinien &Source);
    // Read whole or not at all.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TLayoutWindow *Preview() const { return FPreview; }
    void SetPreview(TLayoutWindow *Preview) { FPreview = Preview; }
    void SetFarbe(ARGB Value);
    void SetAktFarbe(ARGB Value);
    void SetBerFarbe(ARGB Value);
    void SetSichtbar(bool Value);

    // The line joins with the next free number when NeueID is set, else with its own.
    TFuehrungslinie *AddLinie(std::unique_ptr<TFuehrungslinie> Linie, bool NeueID = true);
    // Adds the line, makes it the active one and shows its hint.
    TFuehrungslinie *AddActiveLine(std::unique_ptr<TFuehrungslinie> Linie);
    TFuehrungslinie *NeueLinie(float Drehung, float X, float Y);
    void DelLinie(int32_t ID);
    void DelLinie(const TFuehrungslinie *Linie);
    TFuehrungslinie *FindLine(int32_t ID) const;
    bool HatLinien() const { return !FLinien.empty(); }
    int32_t Count() const { return int32_t(FLinien.size()); }
    TFuehrungslinie *GetLinie(int32_t Index) const { return FLinien[size_t(Index)].get(); }
    int32_t NextID() const;
    TFuehrungslinie *AktLinie() const { return FAktLinie; }
    void ActivateLine(int32_t ID);
    void ClearAktLinie();
    // Each line's name with the line as its object, in list order.
    void FillStrings(TStrings &Strings) const;

    // A line through the point (corrected by the current area), made active, placed and
    // recorded for undo.
    TFuehrungslinie *CreateNewLine(int32_t SeitenNr, float Drehung, float X, float Y);
    bool DeleteAktLinie(int32_t SeitenNr);

    // Keeps the page rectangle, places every line in it and makes their capture bands.
    void UpdatePosition(const TGPRectF &OutRect);
    const TGPRectF &OutRect() const { return FOutRect; }
    void UpdateZoom(int32_t Zoom);
    // The first visible line under the point becomes the active one.
    bool IsHitLinie(float X, float Y);
    // Cursor and dragging of the active line on a mouse move; true while the line is dragged or
    // the mouse is over it.
    bool Touched(int32_t SeitenNr, TShiftState Shift, float X, float Y);
    bool EndMoving();
    void EndLineMoving() { }
    bool ShiftKeyDown();
    bool ShiftKeyUp();
    bool LineMoving() const { return FLineMoving; }
    bool PointMoving() const { return FPointMoving; }
    bool Rotating() const { return FRotating; }
    const QString &Aktion() const { return FAktion; }

    // Capture of moving fields, from the start of a move or size change to its end.
    void StartObjMoving();
    void EndObjMoving();
    bool FeldEinfangen(TFeldBasis *Feld, float &DX, float &DY, bool ShiftKey);
    TTouchPos TouchPos() const { return FTouchPos; }
    TFuehrungslinie *TouchedDLine() const { return FTouchedDLine; }
    TFuehrungslinie *TouchedHLine() const { return FTouchedHLine; }
    TFuehrungslinie *TouchedVLine() const { return FTouchedVLine; }
    TGPPointF TouchPunkt() const { return {FTouchPosX, FTouchPosY}; }

    // Draws the lines; with an area, clipped to it with its bleeds and, with DoOffset, shifted
    // back by its offset.
    void DrawLines(TMyGraphics *Graphics, const TLayoutBereich *Bereich, bool DoOffset) const;
    // The lines that capture the moving field, in the touched-line colour.
    void DrawTouched(TMyGraphics *Graphics) const;
    // The picture of the active line's rotation point.
    TGPBitmap *GetDrehPunkt();
    int32_t AktZoom() const { return FAktZoom; }
    // The page view's cursor number, as the hooks report it or as the list set it last.
    int32_t Cursor() const;
    TGPPen *WhitePen() const { return FWhitePen.get(); }
    TGPPen *LinePen() const { return FLinePen.get(); }
    TGPPen *ALinePen() const { return FALinePen.get(); }
    TGPPen *TLinePen() const { return FTLinePen.get(); }

    bool FSichtbar = false;
    ARGB FFarbe = 0xFF0000FFu;
    ARGB FAktFarbe = 0xFFFF0000u;
    ARGB FBerFarbe = 0xFFFFA500u;
    float FFangDelta = 20;
    bool FEinfangen = true;
    bool FObjRastPunkt = false;

private:
    friend class TFuehrungslinie;
    void MakePens();
    void SetCursorNr(int32_t CursorNr);
    void Repaint() const;
    TGPPointF Korrigiert(float X, float Y) const;
    bool DragStep(float X, float Y);

    std::vector<std::unique_ptr<TFuehrungslinie>> FLinien; // sorted by number
    std::unique_ptr<TGPPen> FWhitePen;
    std::unique_ptr<TGPPen> FLinePen;
    std::unique_ptr<TGPPen> FALinePen;
    std::unique_ptr<TGPPen> FTLinePen;
    std::unique_ptr<TGPBitmap> FDrehPunkt;
    TLayoutWindow *FPreview = nullptr;
    TGPRectF FOutRect;
    int32_t FAktZoom = 0;
    int32_t FCursor = crFLDefault;
    TFuehrungslinie *FAktLinie = nullptr;
    bool FLineMoving = false;
    bool FPointMoving = false;
    bool FRotating = false;
    bool FIsTouched = false;
    TTouchPos FTouchPos = tpNone;
    TFuehrungslinie *FTouchedDLine = nullptr;
    TFuehrungslinie *FTouchedHLine = nullptr;
    TFuehrungslinie *FTouchedVLine = nullptr;
    float FTouchPosX = 0;
    float FTouchPosY = 0;
    float FLastPosX = 0;
    float FLastPosY = 0;
    float FDeltaX = 0;
    float FDeltaY = 0;
    QString FAktion;
};

} // namespace opv

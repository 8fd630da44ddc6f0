/*
 * Builds and maintains the tree of layout, sheet kinds, pages and areas, and answers geometry,
 * font and background questions on it. Owners hold their children in vectors of unique pointers,
 * while children point back with raw pointers, so a parent must outlive what hangs below it. Size
 * and bleed questions climb from area through page to layout, and a font is looked up the same way
 * until a level uses its own. Resets and resource updates run downwards through the levels.
 * Reading is staged: values are first collected in records, then taken over in a separate step.
 */
#include "document/LayoutBasis.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QHash>

#include <algorithm>

namespace opv {

namespace {

constexpr ARGB OpaqueBlue = 0xFF0000FFu;
constexpr ARGB OpaqueCyan = 0xFF00FFFFu;

void SetArial10(TFontInfo &Font)
{
    Font.SetName(QStringLiteral("Arial"));
    Font.SetColor(0xFF000000u);
    Font.SetSize(10);
    Font.SetStyle(TFontStyles());
}

// All four edges count as inside, so a point on the border shared by two areas lies in both, and
// the order of the search decides which one is found.
bool Contains(const TGPRectF &R, const TGPPointF &P)
{
    return P.X >= R.X && P.X <= R.X + R.Width && P.Y >= R.Y && P.Y <= R.Y + R.Height;
}

// Sorted pools insert before the entries of an equal key.
template<typename T, typename Key>
T *InsertSorted(std::vector<std::unique_ptr<T>> &Pool, std::unique_ptr<T> Item, Key KeyOf)
{
    // The key is read while Item still owns its object; the pointer is moved away in the insert
    // below. Item must therefore not be null.
    const auto key = KeyOf(*Item);
    // The first entry whose key is not smaller marks the place. With keys 0, 1, 1, 2 a new 1 goes
    // to index 1, ahead of the older ones, so a search from the front meets the newest first.
    auto at = std::find_if(Pool.begin(), Pool.end(),
                           [&](const std::unique_ptr<T> &entry) { return KeyOf(*entry) >= key; });
    // The pool stores pointers, so the address returned stays valid when later inserts move the
    // entries about.
    return Pool.insert(at, std::move(Item))->get();
}

// A machine without printers still makes layouts; they then name no printer.
QString CurrentPrinterName()
{
    try {
        return SharedPrinter().PrinterName();
    } catch (const Exception &) {
        return QString();
    }
}

} // namespace

// ----- TLayoutBereich -----

TLayoutBereich::TLayoutBereich(TBereichTyp Typ,
                               const QString &Name,
                               const QString &IconName,
                               int32_t ImageIdx,
                               TLayoutBasisSeite *Seite)
    : FBereichTyp(Typ)
    , FName(Name)
    , FImageIdx(ImageIdx)
    , FSeite(Seite)
    , FFuellung(std::make_unique<TFillInfo>(false, frtReadFirst))
    , FFontInfo(std::make_unique<TFontInfo>())
{
    if (!IconName.isEmpty())
        LoadIcon(IconName);
    // Safe to rely on in a constructor because the method is not virtual: margins, fill and font
    // are set before anyone sees the area.
    SetDefaultValues();
}

TLayoutBereich::~TLayoutBereich() = default;

TLayoutBasis *TLayoutBereich::Layout() const
{
    return FSeite ? FSeite->Layout() : nullptr;
}

float TLayoutBereich::GetBlattBreite() const
{
    return Layout() ? Layout()->FBreite : 0;
}

float TLayoutBereich::GetBlattHoehe() const
{
    return Layout() ? Layout()->DruckHoehe() : 0;
}

// The copy refers to the same page but is not entered in its list; the caller owns it. CopyFrom
// carries neither size nor offsets nor rectangles, so these start at zero in the copy.
std::unique_ptr<TLayoutBereich> TLayoutBereich::Clone() const
{
    auto clone = std::make_unique<TLayoutBereich>(FBereichTyp, FName, QString(), FImageIdx, FSeite);
    clone->CopyFrom(*this);
    return clone;
}

// Fill and font are copied into the objects this area already has, so pointers handed out by
// Fuellung() stay valid. SetFuellung and ApplyRecord, by contrast, replace the object.
void TLayoutBereich::CopyFrom(const TLayoutBereich &Source)
{
    if (&Source == this)
        return;
    FKeineFuellung = Source.FKeineFuellung;
    FRndLinks = Source.FRndLinks;
    FRndRechts = Source.FRndRechts;
    FRndOben = Source.FRndOben;
    FRndUnten = Source.FRndUnten;
    FAnschnSeiten = Source.FAnschnSeiten;
    FFuellung->Copy(Source.FFuellung.get());
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
}

// Writes no tags or lengths of its own, so the order here is the format: ReadRecord must take the
// same values in the same sequence. Offsets, bleed sides and FKeineFuellung are not stored.
void TLayoutBereich::_Write(TWriter &Writer) const
{
    Writer.WriteFloat(FBreite);
    Writer.WriteFloat(FHoehe);
    // Two values no version uses any more.
    Writer.WriteFloat(0);
    // Both zeros hold their places in the record; leaving one out would shift everything
    // ReadRecord reads after it.
    Writer.WriteFloat(0);
    Writer.WriteBoolean(FGedreht);
    Writer.WriteBoolean(FRueckseite);
    for (const float rand : {FRndLinks, FRndRechts, FRndOben, FRndUnten})
        Writer.WriteFloat(rand);
    Writer.WriteBoolean(FUseParentFont);
    FFuellung->Write(Writer);
    FFontInfo->Write(Writer);
}

TLayoutBereichRecord TLayoutBereich::ReadRecord(TReader &Reader) const
{
    TLayoutBereichRecord r;
    r.Breite = ReadFeldLaenge(Reader);
    r.Hoehe = ReadFeldLaenge(Reader);
    // Read and dropped, to bring the stream to the two flags that follow.
    Reader.ReadFloat();
    Reader.ReadFloat();
    r.Gedreht = Reader.ReadBoolean();
    r.Rueckseite = Reader.ReadBoolean();
    r.RndLinks = ReadFeldLaenge(Reader);
    r.RndRechts = ReadFeldLaenge(Reader);
    r.RndOben = ReadFeldLaenge(Reader);
    r.RndUnten = ReadFeldLaenge(Reader);
    r.UseParentFont = Reader.ReadBoolean();
    // Fill and font are read into copies of the present ones. If reading throws halfway, the area
    // still has its old values.
    r.Fuellung = std::make_unique<TFillInfo>(*FFuellung);
    r.Fuellung->Read(Reader);
    r.FontInfo = std::make_unique<TFontInfo>(*FFontInfo);
    r.FontInfo->Read(Reader);
    return r;
}

// Takes the values over without touching FBereichRect and FPaintRect; they follow the new size
// once SetValues, ChangeSize or an offset setter has run.
void TLayoutBereich::ApplyRecord(TLayoutBereichRecord &&Record)
{
    FBreite = Record.Breite;
    FHoehe = Record.Hoehe;
    FGedreht = Record.Gedreht;
    FRueckseite = Record.Rueckseite;
    FRndLinks = Record.RndLinks;
    FRndRechts = Record.RndRechts;
    FRndOben = Record.RndOben;
    FRndUnten = Record.RndUnten;
    FUseParentFont = Record.UseParentFont;
    // A record without a fill or font leaves the present one in place, which keeps both pointers
    // non-null for the methods that use them unchecked.
    if (Record.Fuellung)
        FFuellung = std::move(Record.Fuellung);
    if (Record.FontInfo)
        FFontInfo = std::move(Record.FontInfo);
}

void TLayoutBereich::SetDefaultValues()
{
    FFuellung->Reset(bfHorz, OpaqueBlue, OpaqueCyan, false);
    SetArial10(*FFontInfo);
    FUseParentFont = true;
    // 100 tenths of a millimetre, that is 10 mm on each side.
    FRndLinks = FRndRechts = FRndOben = FRndUnten = 100;
}

TGPSizeF TLayoutBereich::SetDefault(float RandV, float RandH, float Hoehe, float Breite)
{
    // Must come first, since it sets the margins too and would otherwise overwrite the ones passed
    // in.
    SetDefaultValues();
    FBreite = Breite;
    FHoehe = Hoehe;
    FRndLinks = FRndRechts = RandH;
    FRndOben = FRndUnten = RandV;
    FBereichRect = FPaintRect = {0, 0, Breite, Hoehe};
    return {Breite, Hoehe};
}

// Mind the argument order: Y before X and height before width, while the rectangles are filled as
// X, Y, width, height. All four are floats, so the compiler does not notice a swap.
void TLayoutBereich::SetValues(float OffsetY, float OffsetX, float Hoehe, float Breite)
{
    FBreite = Breite;
    FHoehe = Hoehe;
    FOffsetX = OffsetX;
    FOffsetY = OffsetY;
    FBereichRect = FPaintRect = {OffsetX, OffsetY, Breite, Hoehe};
}

// Puts both rectangles at the origin but keeps FOffsetX and FOffsetY; a later offset setter brings
// the stored offsets back into the rectangles.
void TLayoutBereich::ChangeSize(float Hoehe, float Breite)
{
    FBreite = Breite;
    FHoehe = Hoehe;
    FBereichRect = FPaintRect = {0, 0, Breite, Hoehe};
}

void TLayoutBereich::ChangeSize(bool Gekippt, float Hoehe, float Breite)
{
    // The sides trade places before the size is set: height 2970 and width 2100 become height 2100
    // and width 2970. The arguments are copies, so the caller's values stay.
    if (Gekippt)
        std::swap(Hoehe, Breite);
    ChangeSize(Hoehe, Breite);
}

void TLayoutBereich::SetOffsetX(float Value)
{
    FOffsetX = Value;
    // Rebuilt from the stored offsets and size, which also undoes an earlier MoveToOffset.
    FBereichRect = FPaintRect = {FOffsetX, FOffsetY, FBreite, FHoehe};
}

void TLayoutBereich::SetOffsetY(float Value)
{
    FOffsetY = Value;
    FBereichRect = FPaintRect = {FOffsetX, FOffsetY, FBreite, FHoehe};
}

// Starts from FBereichRect, so calling it twice does not add the offset twice. With a rectangle at
// the origin, as ChangeSize leaves it, an offset of 300 gives X 300; after SetValues the rectangle
// holds the offset already and X becomes 600.
void TLayoutBereich::MoveToOffset()
{
    FPaintRect = {FBereichRect.X + FOffsetX, FBereichRect.Y + FOffsetY, FBereichRect.Width,
                  FBereichRect.Height};
}

void TLayoutBereich::MoveBack()
{
    FPaintRect = FBereichRect;
}

TGPPointF TLayoutBereich::UpdateMousePos(float X, float Y) const
{
    return {X + FOffsetX, Y + FOffsetY};
}

bool TLayoutBereich::PtIsInBereichRect(const TGPPointF &Point) const
{
    return Contains(FPaintRect, Point);
}

// The bleeds come off first, then the margins, with top and bottom asked from virtual methods so
// that a derived area can vary them. Without bleeds, 1000 by 800 at the origin with margins of 100
// gives {100, 100, 800, 600}. Nothing is clamped: margins wider than the area yield a negative
// size.
TGPRectF TLayoutBereich::GetInnerRect() const
{
    TGPRectF r = FSeite ? FSeite->RectOhneAnschnitte(FPaintRect, FAnschnSeiten, false) : FPaintRect;
    const float oben = AktRandOben();
    return {r.X + FRndLinks, r.Y + oben, r.Width - FRndLinks - FRndRechts,
            r.Height - oben - AktRandUnten()};
}

// Uses the unmoved rectangle and the stored margins, so neither MoveToOffset nor an overridden
// AktRandOben or AktRandUnten changes the result.
TGPRectF TLayoutBereich::GetOrgInnerRect() const
{
    TGPRectF r
        = FSeite ? FSeite->RectOhneAnschnitte(FBereichRect, FAnschnSeiten, false) : FBereichRect;
    return {r.X + FRndLinks, r.Y + FRndOben, r.Width - FRndLinks - FRndRechts,
            r.Height - FRndOben - FRndUnten};
}

// Takes off bleeds but no margins. FFlipShow is passed on because in an area shown turned the
// bleeds lie on the opposite edges.
TGPRectF TLayoutBereich::GetGitterRect() const
{
    return FSeite ? FSeite->RectOhneAnschnitte(FPaintRect, FAnschnSeiten, FFlipShow) : FPaintRect;
}

// The base layout returns the rectangle unchanged, so it grows only where a derived layout
// overrides RectMitAnschnitten.
TGPRectF TLayoutBereich::GetOuterRect() const
{
    return FSeite ? FSeite->RectMitAnschnitten(FPaintRect, FAnschnSeiten) : FPaintRect;
}

// Pulls a field back at the left and top only: with the outer rectangle at 0, X of -20 becomes 0.
// The size is kept, and a field reaching past the right or bottom edge stays there.
TGPRectF TLayoutBereich::CorrectFieldPos(const TGPRectF &Rect) const
{
    const TGPRectF outer = GetOuterRect();
    TGPRectF r = Rect;
    r.X = std::max(r.X, outer.X);
    r.Y = std::max(r.Y, outer.Y);
    return r;
}

// The trim belongs to the page; an area reports it only for a side listed in its FAnschnSeiten,
// and 0 for inner sides or without a page.
int32_t TLayoutBereich::BeschnittL() const
{
    return FSeite && FAnschnSeiten.Contains(asLinks) ? FSeite->FBeschnittL : 0;
}

int32_t TLayoutBereich::BeschnittO() const
{
    return FSeite && FAnschnSeiten.Contains(asOben) ? FSeite->FBeschnittO : 0;
}

int32_t TLayoutBereich::BeschnittR() const
{
    return FSeite && FAnschnSeiten.Contains(asRechts) ? FSeite->FBeschnittR : 0;
}

int32_t TLayoutBereich::BeschnittU() const
{
    return FSeite && FAnschnSeiten.Contains(asUnten) ? FSeite->FBeschnittU : 0;
}

// The first level that does not use its parent's font decides: area, then page, then layout. The
// result is a reference to that level's live font, not a copy, so it changes with later edits.
const TFontInfo &TLayoutBereich::GetCurrentFontInfo() const
{
    return FUseParentFont ? GetParentFontInfo() : *FFontInfo;
}

const TFontInfo &TLayoutBereich::GetParentFontInfo() const
{
    return FSeite ? FSeite->GetCurrentFontInfo() : *FFontInfo;
}

void TLayoutBereich::SetFontInfo(const TFontInfo &Font)
{
    FFontInfo->Assign(Font);
    // Without this the new font would be stored but GetCurrentFontInfo would go on returning the
    // page's.
    FUseParentFont = false;
}

void TLayoutBereich::SetFuellung(std::unique_ptr<TFillInfo> Fill)
{
    // A null argument must not reach the member, because painting and writing use the fill without
    // a check.
    if (Fill)
        FFuellung = std::move(Fill);
}

void TLayoutBereich::PaintHintergrund(TMyGraphics *Graphics)
{
    FFuellung->Fill(Graphics, FPaintRect, false);
}

void TLayoutBereich::PaintHintergrund(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    if (!FKeineFuellung)
        FFuellung->Fill(Graphics, Rect, false);
}

void TLayoutBereich::PaintHintergrund(
    TMyGraphics *Graphics, float Left, float Top, float Right, float Bottom)
{
    if (!FFuellung->DoFill())
        return;
    // The four amounts widen the rectangle outwards. From X 100 and width 500, Left 30 and Right
    // 20 give X 70 and width 550.
    FFuellung->Fill(Graphics,
                    {FPaintRect.X - Left, FPaintRect.Y - Top, FPaintRect.Width + Left + Right,
                     FPaintRect.Height + Top + Bottom},
                    false);
}

void TLayoutBereich::PaintFliped(TMyGraphics *Graphics, const TFeldPaintRoutine &Paint) const
{
    if (AktBereich() || !FFlipShow) {
        Paint(Graphics);
        return;
    }
    // A half turn about the centre of the area: in an area of 100 by 50, the point (10, 5) lands
    // on (90, 45).
    Graphics->TranslateTransform(FBreite, FHoehe);
    Graphics->ScaleTransform(-1, -1);
    Paint(Graphics);
    // The two steps are undone in reverse order. This restores the old transform only if Paint
    // leaves the transform as it found it.
    Graphics->ScaleTransform(-1, -1);
    Graphics->TranslateTransform(-FBreite, -FHoehe);
}

void TLayoutBereich::LoadIcon(const QString &Name)
{
    // Only the name is kept; the picture is fetched by GetDlgIcon through AreaIcon.
    FDlgIconName = Name;
}

QIcon TLayoutBereich::AreaIcon(const QString &Name)
{
    if (Name.isEmpty())
        return QIcon();
    // Our own pictures, drawn anew and kept in the resources under the design's names. Every page
    // built while a document is read has them: the icons are shared, so each is read once.
    static QHash<QString, QIcon> geladen;
    // The shared table has no lock, so calls must come from one thread. A name is entered on its
    // first request and the same icon is handed out from then on.
    auto found = geladen.constFind(Name);
    if (found == geladen.cend())
        found = geladen.insert(Name,
                               QIcon(QStringLiteral(":/icons/") + Name + QStringLiteral(".png")));
    return *found;
}

void TLayoutBereich::RemoveImagePathInfos()
{
    FFuellung->RemoveImagePathInfos();
}

void TLayoutBereich::UpdateUsedResources()
{
    FFuellung->UpdateUsedStruktur();
}

// ----- TLayoutBasisSeite -----

TLayoutBasisSeite::TLayoutBasisSeite(TLayoutBasis *Layout,
                                     const QString &Name,
                                     int32_t Index,
                                     TLayoutBlatt *Blatt)
    : FIndex(Index)
    , FName(Name)
    , FLayout(Layout)
    , FBlatt(Blatt)
    , FFuellung(std::make_unique<TFillInfo>(false, frtReadFirst))
    , FFontInfo(std::make_unique<TFontInfo>())
{
}

TLayoutBasisSeite::~TLayoutBasisSeite() = default;

// The full width including bleeds; DruckBreite gives the width without them. A page without a
// layout reports 0.
float TLayoutBasisSeite::GetBreite() const
{
    return FLayout ? FLayout->FBreite : 0;
}

float TLayoutBasisSeite::GetHoehe() const
{
    return FLayout ? FLayout->FHoehe : 0;
}

const TFontInfo &TLayoutBasisSeite::GetCurrentFontInfo() const
{
    return FUseParentFont ? GetParentFontInfo() : *FFontInfo;
}

const TFontInfo &TLayoutBasisSeite::GetParentFontInfo() const
{
    return FLayout ? FLayout->FontInfo() : *FFontInfo;
}

// Takes over background, font and rectangles. Name, index and areas stay as they are, so a Clone
// in a derived page has to deal with the areas itself.
void TLayoutBasisSeite::Assign(const TLayoutBasisSeite &Source)
{
    if (&Source == this)
        return;
    FFuellung->Copy(Source.FFuellung.get());
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
    FFullRect = Source.FFullRect;
    FFillRect = Source.FFillRect;
}

// No count of areas is written, so the page reading this back must already have the same number of
// areas in the same order. Here the font flag follows the font, whereas in an area's record it
// precedes the fill.
void TLayoutBasisSeite::WriteSeite(TWriter &Writer) const
{
    FFuellung->Write(Writer);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    for (const auto &bereich : FBereiche)
        bereich->_Write(Writer);
}

std::function<void()> TLayoutBasisSeite::ReadSeite(TReader &Reader)
{
    // std::function needs a callable that can be copied, which a captured unique_ptr would
    // prevent; the shared_ptr around it lets the routine be copied while still handing the object
    // over.
    auto fill
        = std::make_shared<std::unique_ptr<TFillInfo>>(std::make_unique<TFillInfo>(*FFuellung));
    (*fill)->Read(Reader);
    auto font
        = std::make_shared<std::unique_ptr<TFontInfo>>(std::make_unique<TFontInfo>(*FFontInfo));
    (*font)->Read(Reader);
    const bool useParentFont = Reader.ReadBoolean();
    auto records = std::make_shared<std::vector<TLayoutBereichRecord>>();
    for (const auto &bereich : FBereiche)
        records->push_back(bereich->ReadRecord(Reader));
    // Run the routine at most once, and while the page still exists: it holds a plain pointer to
    // the page and moves the values out, so a second run would leave fill and font null.
    return [self = this, fill, font, useParentFont, records] {
        self->FFuellung = std::move(*fill);
        self->FFontInfo = std::move(*font);
        self->FUseParentFont = useParentFont;
        // Both counts are checked, since areas may be added or removed between reading and taking
        // over.
        for (size_t i = 0; i < records->size() && i < self->FBereiche.size(); ++i)
            self->FBereiche[i]->ApplyRecord(std::move((*records)[i]));
    };
}

void TLayoutBasisSeite::ChangeSize(float Hoehe, float Breite)
{
    FFillRect = {0, 0, Breite, Hoehe};
}

// The entries point to areas the page owns and go stale when an area is deleted or replaced.
TBereichListe TLayoutBasisSeite::FillBereiche() const
{
    TBereichListe list;
    for (const auto &bereich : FBereiche)
        list.push_back({bereich->FName, bereich.get()});
    return list;
}

void TLayoutBasisSeite::PaintHintergrund(TMyGraphics *Graphics)
{
    if (Entwurfsansicht())
        return;
    FFuellung->Fill(Graphics, FFillRect, false);
    // The areas come after the page fill, so theirs lie on top; among themselves they are painted
    // in type order.
    for (const auto &bereich : FBereiche)
        bereich->PaintHintergrund(Graphics);
}

void TLayoutBasisSeite::PaintHintergrund(TMyGraphics *Graphics, const TGPRectF &FillRect)
{
    FFuellung->Fill(Graphics, FillRect, false);
}

void TLayoutBasisSeite::PaintHintergrund(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    if (!FFuellung->DoFill() || Entwurfsansicht() || !Bereich)
        return;
    const TGPGraphicsStateKeeper keeper(*Graphics);
    // Moves the page so that the area's corner falls on the origin: with FOffsetX 1050, page
    // position 1050 is painted at 0. The clip below is set after this and so is given in page
    // coordinates.
    Graphics->TranslateTransform(-Bereich->FOffsetX, -Bereich->FOffsetY);
    Graphics->IntersectClip(
        TGPRectF {Bereich->FOffsetX, Bereich->FOffsetY, Bereich->FBreite, Bereich->FHoehe});
    // The whole page rectangle is filled and the clip cuts out the area's part, so a gradient runs
    // on across neighbouring areas instead of starting afresh in each.
    FFuellung->Fill(Graphics, FFillRect, false);
}

void TLayoutBasisSeite::SetDefaultValues()
{
    FFuellung->Reset(bfVertM, OpaqueBlue, OpaqueCyan, false);
    FUseParentFont = true;
    SetArial10(*FFontInfo);
    // The areas lose their own fills, fonts and margins too, not just the page.
    for (const auto &bereich : FBereiche)
        bereich->SetDefaultValues();
}

// Does not set the area's page pointer, which is fixed in the constructor: create the area with
// this page, or its size and font lookups go elsewhere.
TLayoutBereich *TLayoutBasisSeite::AddBereich(std::unique_ptr<TLayoutBereich> Bereich)
{
    return InsertSorted(FBereiche, std::move(Bereich),
                        [](const TLayoutBereich &b) { return b.FBereichTyp; });
}

void TLayoutBasisSeite::DelBereich(int32_t Index)
{
    if (Index >= 0 && Index < AnzahlBereiche())
        FBereiche.erase(FBereiche.begin() + Index);
}

TLayoutBereich *TLayoutBasisSeite::GetBereiche(int32_t Index) const
{
    return Index >= 0 && Index < AnzahlBereiche() ? FBereiche[size_t(Index)].get() : nullptr;
}

// Frees the area replaced and does not sort again. The new one should have the same type, or the
// order AddBereich relies on is broken.
void TLayoutBasisSeite::SetBereiche(int32_t Index, std::unique_ptr<TLayoutBereich> Bereich)
{
    if (Index >= 0 && Index < AnzahlBereiche() && Bereich)
        FBereiche[size_t(Index)] = std::move(Bereich);
}

TLayoutBereich *TLayoutBasisSeite::GetBereich(float X, float Y) const
{
    for (const auto &bereich : FBereiche)
        if (bereich->PtIsInBereichRect({X, Y}))
            return bereich.get();
    // Points outside the areas still get one; the result is null only for a page without areas.
    return GetBereiche(0);
}

TLayoutBereich *TLayoutBasisSeite::FindBereich(TBereichTyp Typ) const
{
    for (const auto &bereich : FBereiche)
        if (bereich->FBereichTyp == Typ)
            return bereich.get();
    return nullptr;
}

float TLayoutBasisSeite::DruckBreite() const
{
    return FLayout ? FLayout->DruckBreite() : 0;
}

float TLayoutBasisSeite::DruckHoehe() const
{
    return FLayout ? FLayout->DruckHoehe() : 0;
}

TGPRectF
TLayoutBasisSeite::RectOhneAnschnitte(const TGPRectF &Rect, TAnschnSeiten Sides, bool Turned) const
{
    return FLayout ? FLayout->RectOhneAnschnitte(Rect, Sides, Turned) : Rect;
}

TGPRectF TLayoutBasisSeite::RectMitAnschnitten(const TGPRectF &Rect, TAnschnSeiten Sides) const
{
    return FLayout ? FLayout->RectMitAnschnitten(Rect, Sides) : Rect;
}

void TLayoutBasisSeite::RemoveImagePathInfos()
{
    FFuellung->RemoveImagePathInfos();
    for (const auto &bereich : FBereiche)
        bereich->RemoveImagePathInfos();
}

void TLayoutBasisSeite::UpdateUsedResources()
{
    FFuellung->UpdateUsedStruktur();
    for (const auto &bereich : FBereiche)
        bereich->UpdateUsedResources();
}

// ----- TLayoutBlatt -----

TLayoutBlatt::TLayoutBlatt(TLayoutBasis *Layout, TBlattArt BlattArt)
    : FLayout(Layout)
    , FBlattArt(BlattArt)
{
}

TLayoutBlatt::~TLayoutBlatt() = default;

void TLayoutBlatt::Reset()
{
    SetDefaultValues();
}

TLayoutBasisSeite *TLayoutBlatt::GetSeite(int32_t Index) const
{
    return Index >= 0 && Index < AnzSeiten() ? FSeiten[size_t(Index)].get() : nullptr;
}

// Sets the sheet kind but not FIndex, so the page must arrive with the index of its place at the
// end.
TLayoutBasisSeite *TLayoutBlatt::AddSeite(std::unique_ptr<TLayoutBasisSeite> Seite)
{
    Seite->SetBlatt(this);
    FSeiten.push_back(std::move(Seite));
    return FSeiten.back().get();
}

std::unique_ptr<TLayoutBasisSeite> TLayoutBlatt::DelSeite(TLayoutBasisSeite *Seite)
{
    auto at = std::find_if(FSeiten.begin(), FSeiten.end(),
                           [&](const auto &entry) { return entry.get() == Seite; });
    if (at == FSeiten.end())
        return nullptr;
    // Ownership is taken out before the emptied slot is erased, otherwise the page would be
    // destroyed with it.
    std::unique_ptr<TLayoutBasisSeite> taken = std::move(*at);
    at = FSeiten.erase(at);
    // erase returned the first page behind the gap. After removing page 1 of 0 to 3, the old pages
    // 2 and 3 become 1 and 2, which keeps FIndex equal to the position.
    for (; at != FSeiten.end(); ++at)
        --(*at)->FIndex;
    return taken;
}

void TLayoutBlatt::ClearSeiten()
{
    ClearSeiten(0);
}

void TLayoutBlatt::ClearSeiten(int32_t AbIndex)
{
    ClearSeiten(AbIndex, nullptr);
}

void TLayoutBlatt::ClearSeiten(int32_t AbIndex, TLayer *Layer)
{
    // Out-of-range starts are harmless: -1 clears from the first page, and 5 with three pages
    // removes nothing.
    const size_t from = size_t(std::clamp(AbIndex, 0, AnzSeiten()));
    for (size_t i = from; i < FSeiten.size(); ++i) {
        // Fields to be kept have to move to Layer before DelFelder, which would leave nothing to
        // rescue.
        if (Layer)
            FSeiten[i]->MoveFelderTo(Layer);
        FSeiten[i]->DelFelder();
    }
    // Free from the back, so a page never outlives the pages behind it in the list.
    while (FSeiten.size() > from)
        FSeiten.pop_back();
}

int32_t TLayoutBlatt::AnzAlleLayer() const
{
    int32_t count = 0;
    for (const auto &seite : FSeiten)
        count += seite->AnzLayer();
    return count;
}

// Looks at the first page alone; areas of later pages are not found.
TLayoutBereich *TLayoutBlatt::GetBereich(TBereichTyp Typ) const
{
    const TLayoutBasisSeite *seite = GetSeite(0);
    return seite ? seite->FindBereich(Typ) : nullptr;
}

void TLayoutBlatt::RemoveImagePathInfos()
{
    for (const auto &seite : FSeiten)
        seite->RemoveImagePathInfos();
}

void TLayoutBlatt::SetDefaultValues()
{
    for (const auto &seite : FSeiten)
        seite->SetDefaultValues();
}

void TLayoutBlatt::UpdateUsedResources()
{
    for (const auto &seite : FSeiten)
        seite->UpdateUsedResources();
}

// ----- TLayoutBasis -----

TLayoutBasis::TLayoutBasis()
    : FFontInfo(std::make_unique<TFontInfo>())
    , FRaender(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    // Called from a constructor, so TLayoutBasis's own version runs even if a derived class
    // overrides SetDefault; the derived constructor must set its own defaults.
    SetDefault();
}

TLayoutBasis::~TLayoutBasis() = default;

// AddBlattArt creates sheet kinds through this method, so a derived layout can supply its own
// class by overriding it.
std::unique_ptr<TLayoutBlatt> TLayoutBasis::CreateBlattArt(TBlattArt BlattArt)
{
    return std::make_unique<TLayoutBlatt>(this, BlattArt);
}

// Sheet size, FAktBlattFormat and the sheet kinds are left alone. The bleeds are preset to 50, or
// 5 mm, but stay without effect while FAnschnitte is false.
void TLayoutBasis::SetDefault()
{
    FFontInfo->SetDefault();
    FAnschnitte = false;
    FAnschnLinks = FAnschnRechts = FAnschnOben = FAnschnUnten = 50;
    FAddAnschnitte = true;
    FSchnittmarken = true;
    FSchnittmFarbe = 0xFFC0C0C0u;
    FAvailSheetSizes = true;
    FSelDrucker = CurrentPrinterName();
    FSelBlattFormat = ssUnknown;
}

// Keeps the tree and resets its contents, while Clear destroys the sheet kinds with their pages
// and areas and leaves pointers to them dangling.
void TLayoutBasis::Reset()
{
    for (const auto &blatt : FBlattArten)
        blatt->Reset();
}

void TLayoutBasis::Clear()
{
    FBlattArten.clear();
}

// Copies the layout's own settings, not its sheet kinds; a derived class that needs the pages has
// to copy them.
void TLayoutBasis::Assign(const TLayoutBasis &Source)
{
    if (&Source == this)
        return;
    FBreite = Source.FBreite;
    FHoehe = Source.FHoehe;
    FAnschnitte = Source.FAnschnitte;
    FAnschnLinks = Source.FAnschnLinks;
    FAnschnRechts = Source.FAnschnRechts;
    FAnschnOben = Source.FAnschnOben;
    FAnschnUnten = Source.FAnschnUnten;
    FAddAnschnitte = Source.FAddAnschnitte;
    FSchnittmarken = Source.FSchnittmarken;
    FSchnittmFarbe = Source.FSchnittmFarbe;
    FAvailSheetSizes = Source.FAvailSheetSizes;
    FSelDrucker = Source.FSelDrucker;
    FSelBlattFormat = Source.FSelBlattFormat;
    FAktBlattFormat = Source.FAktBlattFormat;
    FFontInfo->Assign(*Source.FFontInfo);
    // A new path object replaces the old one, so a pointer obtained from Raender() earlier must
    // not be used any more.
    FRaender = std::make_unique<TGPGraphicsPath>(Source.FRaender.get());
}

void TLayoutBasis::SetFontInfo(const TFontInfo &Font)
{
    FFontInfo->Assign(Font);
}

TLayoutBlatt *TLayoutBasis::AddBlattArt(TBlattArt BlattArt)
{
    // Sorted by SortIdx, not by BlattArt. Kinds with the same index stand newest first, so look a
    // kind up with GetBlatt rather than by position.
    return InsertSorted(FBlattArten, CreateBlattArt(BlattArt),
                        [](const TLayoutBlatt &b) { return b.SortIdx(); });
}

TLayoutBlatt *TLayoutBasis::GetBlatt(TBlattArt BlattArt) const
{
    for (const auto &blatt : FBlattArten)
        if (blatt->BlattArt() == BlattArt)
            return blatt.get();
    return nullptr;
}

TLayoutBasisSeite *TLayoutBasis::GetSeite(TBlattArt BlattArt, int32_t SeitenIndex) const
{
    const TLayoutBlatt *blatt = GetBlatt(BlattArt);
    return blatt ? blatt->GetSeite(SeitenIndex) : nullptr;
}

TLayoutBereich *
TLayoutBasis::GetBereich(TBlattArt BlattArt, int32_t SeitenIndex, TBereichTyp Typ) const
{
    if (const TLayoutBasisSeite *seite = GetSeite(BlattArt, SeitenIndex))
        if (TLayoutBereich *bereich = seite->FindBereich(Typ))
            return bereich;
    // Even this fallback can be null, when kind 0 has no page or its first page no areas.
    const TLayoutBasisSeite *first = GetSeite(0, 0);
    return first ? first->GetBereiche(0) : nullptr;
}

TBereichListe TLayoutBasis::FillBereiche(TBlattArt BlattArt) const
{
    const TLayoutBasisSeite *seite = GetSeite(BlattArt, 0);
    return seite ? seite->FillBereiche() : TBereichListe();
}

// With bleeds on, a width of 2200 and 50 at either side leave 2100; with bleeds off the stored
// bleed values are ignored.
float TLayoutBasis::DruckBreite() const
{
    return FAnschnitte ? FBreite - FAnschnLinks - FAnschnRechts : FBreite;
}

float TLayoutBasis::DruckHoehe() const
{
    return FAnschnitte ? FHoehe - FAnschnOben - FAnschnUnten : FHoehe;
}

TGPRectF TLayoutBasis::GetBlattRect() const
{
    if (!FAnschnitte)
        return GetPageRect();
    // Positioned within the full page, so it starts at the bleeds, for instance at {50, 50};
    // GetPrintRect has the same size but starts at 0.
    return {FAnschnLinks, FAnschnOben, DruckBreite(), DruckHoehe()};
}

TGPRectF
TLayoutBasis::RectOhneAnschnitte(const TGPRectF &Rect, TAnschnSeiten Sides, bool Turned) const
{
    if (!FAnschnitte)
        return Rect;
    // Works on edges instead of position and size, so that moving the left or top edge leaves the
    // opposite one where it is.
    float left = Rect.X;
    float top = Rect.Y;
    float right = Rect.X + Rect.Width;
    float bottom = Rect.Y + Rect.Height;
    // A turned area shows its sides swapped, so each bleed comes off the opposite edge.
    const TAnschnSeite leftSide = Turned ? asRechts : asLinks;
    // Take a width of 1000 at X 0, a left bleed of 50 and Sides holding just asLinks. Upright, the
    // left edge moves to 50; turned, the right edge moves to 950. The width is 950 either way.
    const TAnschnSeite rightSide = Turned ? asLinks : asRechts;
    const TAnschnSeite topSide = Turned ? asUnten : asOben;
    const TAnschnSeite bottomSide = Turned ? asOben : asUnten;
    if (Sides.Contains(leftSide))
        left += Turned ? FAnschnRechts : FAnschnLinks;
    if (Sides.Contains(rightSide))
        right -= Turned ? FAnschnLinks : FAnschnRechts;
    if (Sides.Contains(topSide))
        top += Turned ? FAnschnUnten : FAnschnOben;
    if (Sides.Contains(bottomSide))
        bottom -= Turned ? FAnschnOben : FAnschnUnten;
    return {left, top, right - left, bottom - top};
}

int32_t TLayoutBasis::AnzAlleLayer() const
{
    int32_t count = 0;
    for (const auto &blatt : FBlattArten)
        count += blatt->AnzAlleLayer();
    return count;
}

void TLayoutBasis::RemoveImagePathInfos()
{
    for (const auto &blatt : FBlattArten)
        blatt->RemoveImagePathInfos();
}

void TLayoutBasis::UpdateUsedResources()
{
    for (const auto &blatt : FBlattArten)
        blatt->UpdateUsedResources();
}

} // namespace opv

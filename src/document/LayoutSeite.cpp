/*
 * Gives layout pages their layers, snap grid and guide lines, and splits calendar pages into two
 * areas. A full page enters the shared pool on construction and leaves it on destruction; a clone
 * has no pool entry and none of these three parts, so most methods test the pointers first.
 * Records are read in two stages: ReadStaged parses everything into temporaries, and the routine
 * it returns changes the page. The calendar page derives its area sizes from page size, share and
 * calendar kind, and recomputes them after each change made through its own methods.
 */
#include "document/LayoutSeite.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/ZoomThread.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <algorithm>
#include <cmath>

namespace opv {

// ----- TLayoutSeite -----

TLayoutSeite::TLayoutSeite(TPreview *Preview,
                           const QString &Name,
                           int32_t Index,
                           TLayoutBlatt *Blatt,
                           TLayoutBasis *Layout)
    : TLayoutBasisSeite(Layout, Name, Index, Blatt)
    , FPreview(Preview)
{
    // Must come before the layers are made: AddSeite assigns FSeitenID, which the TLayers
    // constructor is given.
    SeitenPool().AddSeite(this);
    FRegistered = true;
    FLayers = std::make_unique<TLayers>(this, Preview, FSeitenID);
    FLayers->ActivateLayer(FLayers->Empty());
    // Virtual calls in a constructor stop at the class under construction, so this grid gets the
    // value of TLayoutSeite::GitterSichtbar, which is true. A derived page with another answer has
    // to call CreateGitter again in its own constructor.
    CreateGitter();
    FFLinien = std::make_unique<TFuehrungslinien>();
}

TLayoutSeite::TLayoutSeite(TLayoutBasis *Layout,
                           const QString &Name,
                           int32_t Index,
                           TLayoutBlatt *Blatt)
    : TLayoutBasisSeite(Layout, Name, Index, Blatt)
{
}

TLayoutSeite::~TLayoutSeite()
{
    // Runs in the destructor body because layers, grid and guide lines are destroyed only after it
    // ends.
    ZoomVergessen(this);
    if (FRegistered)
        SeitenPool().DelSeite(this);
    // The active grid is a plain pointer held elsewhere; it would dangle once FGitter is
    // destroyed.
    if (AktGitter() == FGitter.get())
        SetAktGitter(nullptr);
}

void TLayoutSeite::CreateGitter()
{
    FGitter = std::make_unique<TGitter>(GitterSichtbar());
}

int32_t TLayoutSeite::AnzLayer() const
{
    return FLayers ? FLayers->Count() : 0;
}

std::unique_ptr<TLayoutBasisSeite> TLayoutSeite::Clone() const
{
    // Uses new directly because std::make_unique cannot reach the protected constructor.
    std::unique_ptr<TLayoutSeite> clone(new TLayoutSeite(FLayout, FName, FIndex, FBlatt));
    clone->Assign(*this);
    return clone;
}

void TLayoutSeite::DelFelder()
{
    if (FLayers)
        FLayers->DelFelder();
}

void TLayoutSeite::EmptyLayer()
{
    if (FLayers)
        FLayers->ActivateLayer(FLayers->Empty());
}

void TLayoutSeite::Clear()
{
    EmptyLayer();
    if (FGitter)
        FGitter->Clear();
    if (FFLinien)
        FFLinien->Clear();
}

// The order of grid, guide lines, page values is the file format, and ReadStaged reads in the same
// order. Both leading parts are written even without objects of their own, since a reader of
// version 28 on expects them.
void TLayoutSeite::_Write(TWriter &Writer) const
{
    // A clone has neither; it writes the values a new page would have.
    if (FGitter)
        FGitter->Write(Writer);
    else
        TGitter(GitterSichtbar()).Write(Writer);
    (FFLinien ? *FFLinien : TFuehrungslinien()).Write(Writer);
    WriteSeite(Writer);
}

std::function<void()> TLayoutSeite::ReadStaged(TReader &Reader)
{
    // Shared pointers, because std::function needs a copyable callable and the routine returned
    // below captures them. For files up to version 27 they stay null, and the page keeps the grid
    // and lines it has.
    std::shared_ptr<TGitter> gitter;
    std::shared_ptr<TFuehrungslinien> linien;
    if (LeseDateiVersion() > 27) {
        gitter = std::make_shared<TGitter>(GitterSichtbar());
        gitter->Read(Reader);
        linien = std::make_shared<TFuehrungslinien>();
        linien->Read(Reader);
    }
    std::function<void()> seite = ReadSeite(Reader);
    // The routine holds a bare this, so it has to run while the page is alive.
    return [this, gitter, linien, seite] {
        if (gitter && FGitter)
            FGitter->Assign(*gitter);
        if (linien && FFLinien) {
            // Fetched before Assign, so that the lines read are laid out over this page's own
            // rectangle and not one that came with the copy.
            const TGPRectF outRect = FFLinien->OutRect();
            FFLinien->Assign(*linien);
            FFLinien->UpdatePosition(outRect);
        }
        seite();
    };
}

void TLayoutSeite::_Read(TReader &Reader)
{
    // ReadStaged is virtual, so a calendar page reads its extra values here too. If reading
    // throws, the second call is not reached and the page stays unchanged.
    ReadStaged(Reader)();
}

void TLayoutSeite::MoveFelderTo(TLayer *Layer)
{
    if (FLayers && Layer)
        FLayers->MoveFelderTo(Layer);
}

void TLayoutSeite::ReadLayer(TReader &Reader)
{
    if (FLayers)
        FLayers->ReadWithActive(Reader);
}

void TLayoutSeite::WriteLayer(TWriter &Writer) const
{
    if (FLayers)
        FLayers->WriteWithActive(Writer);
}

// ----- TKalenderBereich -----

TKalenderBereich::TKalenderBereich(TBereichTyp Typ,
                                   const QString &Name,
                                   const QString &IconNameBuch,
                                   const QString &IconName,
                                   int32_t ImageIdx,
                                   TLayoutBasisSeite *Seite,
                                   const TSeitenAufteilung *Aufteilung)
    : TLayoutBereich(Typ, Name, IconName, ImageIdx, Seite)
    , FAufteilung(Aufteilung)
    , FDlgIconNameB(IconNameBuch)
    , FImageIdxB(ImageIdx + 1)
{
}

QIcon TKalenderBereich::GetDlgIcon() const
{
    return AreaIcon(FAufteilung && FAufteilung->BuchKalender() ? FDlgIconNameB : FDlgIconName);
}

// The book image is the one directly after the normal image: area 1 made with 37 shows 38 in a
// book calendar, area 2 made with 39 shows 40. Without a FAufteilung the normal image is used.
int32_t TKalenderBereich::GetImageIdx() const
{
    return FAufteilung && FAufteilung->BuchKalender() ? FImageIdxB : FImageIdx;
}

// ----- TKalenderSeite -----

TKalenderSeite::TKalenderSeite(const TSeitenAufteilung *Dokument,
                               TLayoutBasis *Layout,
                               TPreview *Preview,
                               const QString &Name,
                               int32_t ImageIdx2,
                               int32_t ImageIdx1,
                               int32_t Index,
                               TLayoutBlatt *Blatt)
    : TLayoutSeite(Preview, Name, Index, Blatt, Layout)
    , FDokument(Dokument)
{
    // Replaces the grid made by the base constructor: from here on GitterSichtbar resolves to this
    // class and gives false.
    CreateGitter();
    AddBereich(std::make_unique<TKalenderBereich>(
        0, QStringLiteral("Bereich 1"), QStringLiteral("ICO_BEARBBEREICH_1B"),
        QStringLiteral("ICO_BEARBBEREICH_1N"), ImageIdx1, this, Dokument));
    AddBereich(std::make_unique<TKalenderBereich>(
        1, QStringLiteral("Bereich 2"), QStringLiteral("ICO_BEARBBEREICH_2B"),
        QStringLiteral("ICO_BEARBBEREICH_2N"), ImageIdx2, this, Dokument));
    SetDefaultValues();
    // Has to follow both AddBereich calls, as it returns without effect while either area is
    // absent.
    UpdateBereichGroessen();
}

TKalenderSeite::~TKalenderSeite()
{
    // Done here while FLayers still exists; the base class destroys it later, and the active
    // pointer would then dangle.
    if (AktLayers() == FLayers.get())
        SetAktLayers(nullptr);
}

void TKalenderSeite::Assign(const TLayoutBasisSeite &Source)
{
    TLayoutBasisSeite::Assign(Source);
    // Only a calendar page can supply a split; with another kind of source this page keeps its
    // own. The areas are recomputed either way, since the page size may have changed.
    if (const auto *seite = dynamic_cast<const TKalenderSeite *>(&Source)) {
        FProzSeite = seite->FProzSeite;
        FProzHoehe1 = seite->FProzHoehe1;
    }
    UpdateBereichGroessen();
}

void TKalenderSeite::_Write(TWriter &Writer) const
{
    TLayoutSeite::_Write(Writer);
    Writer.WriteBoolean(FProzSeite);
    Writer.WriteFloat(FProzHoehe1);
}

std::function<void()> TKalenderSeite::ReadStaged(TReader &Reader)
{
    std::function<void()> seite = TLayoutSeite::ReadStaged(Reader);
    const bool prozSeite = Reader.ReadBoolean();
    const double prozHoehe1 = Reader.ReadFloat();
    // Refused while still reading, before anything is applied. std::clamp would let a NaN through,
    // and it would spread into all area sizes.
    if (!std::isfinite(prozHoehe1))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return [this, seite, prozSeite, prozHoehe1] {
        // The base values go first, because the area sizes below are computed from the page's
        // width and height.
        seite();
        FProzSeite = prozSeite;
        // A share outside 0 to 1 is taken as its nearest end.
        FProzHoehe1 = float(std::clamp(prozHoehe1, 0.0, 1.0));
        UpdateBereichGroessen();
    };
}

void TKalenderSeite::SetProzSeite(bool Value)
{
    if (Value == FProzSeite)
        return;
    FProzSeite = Value;
    UpdateBereichGroessen();
}

void TKalenderSeite::SetProzHoehe1(float Value)
{
    // NaN and both infinities become 1, giving area 1 the whole page. Limiting before the
    // comparison means that 1.5 on a page already at 1 counts as no change.
    Value = std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 1.0f;
    if (Value == FProzHoehe1)
        return;
    FProzHoehe1 = Value;
    UpdateBereichGroessen();
}

float TKalenderSeite::AktProzHoehe1() const
{
    // The page's own share counts if FProzSeite is set or there is no document; otherwise the
    // document decides. Its value is limited here, as it does not pass through SetProzHoehe1.
    const float share = FProzSeite || !FDokument ? FProzHoehe1 : FDokument->ProzHoehe1();
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f;
}

// The areas store finished sizes, so this must be called again when the document's share or
// calendar kind changes.
void TKalenderSeite::UpdateBereichGroessen()
{
    TLayoutBereich *b1 = Bereich1();
    TLayoutBereich *b2 = Bereich2();
    if (!b1 || !b2)
        return;
    const float w = GetBreite();
    const float h = GetHoehe();
    const float p = AktProzHoehe1();
    // SetValues takes top, left, height, width. With w 200, h 100 and share 0.25, a book calendar
    // gets area 1 50 wide and area 2 from left 50, 150 wide; otherwise area 1 is 25 high and area
    // 2 starts at top 25, 75 high. Area 2 takes the remainder, so the two fill the page together.
    if (FDokument && FDokument->BuchKalender()) {
        b1->SetValues(0, 0, h, p * w);
        b2->SetValues(0, p * w, h, w - p * w);
    } else {
        b1->SetValues(0, 0, p * h, w);
        b2->SetValues(p * h, 0, h - p * h, w);
    }
    if (FFLinien)
        FFLinien->UpdatePosition({0, 0, w, h});
}

void TKalenderSeite::PaintMarkierungen(TMyGraphics *Graphics) const
{
    if (const TLayoutBereich *b1 = Bereich1())
        b1->PaintMarkierungen(Graphics, false, b1->FFlipShow);
    const TLayoutBereich *b2 = Bereich2();
    if (b2 && AktProzHoehe1() < 1)
        b2->PaintMarkierungen(Graphics, false, b2->FFlipShow);
}

void TKalenderSeite::OffsetAllRects(float DY, float DX)
{
    // Set from the page size and not shifted from the old values, so repeated calls do not add up
    // and offsets of 0 restore the start. The rectangle wants left before top, the reverse of the
    // parameter order.
    FFullRect = {DX, DY, GetBreite(), GetHoehe()};
    if (FLayout && FLayout->FAnschnitte)
        FFillRect
            = {DX + FLayout->FAnschnLinks, DY + FLayout->FAnschnOben, DruckBreite(), DruckHoehe()};
    else
        FFillRect = FFullRect;
}

// ----- TSeitenPool -----

TSeitenPool &SeitenPool()
{
    static TSeitenPool pool;
    return pool;
}

void TSeitenPool::AddSeite(TLayoutSeite *Seite)
{
    // One more than the last number keeps the list ascending without sorting: with pages 1 and 3
    // alive the next gets 4.
    Seite->FSeitenID = FSeiten.empty() ? 1 : FSeiten.back()->FSeitenID + 1;
    FSeiten.push_back(Seite);
}

void TSeitenPool::DelSeite(TLayoutSeite *Seite)
{
    // Erasing keeps the order of the rest, which the binary search in FindSeite relies on.
    std::erase(FSeiten, Seite);
}

TLayoutSeite *TSeitenPool::FindSeite(int32_t ID) const
{
    // Finds the first page whose number is not below ID, so equality still has to be checked: with
    // pages 1, 3 and 4, a search for 2 stops at 3 and yields null.
    const auto at
        = std::lower_bound(FSeiten.begin(), FSeiten.end(), ID,
                           [](const TLayoutSeite *s, int32_t id) { return s->FSeitenID < id; });
    return at != FSeiten.end() && (*at)->FSeitenID == ID ? *at : nullptr;
}

} // namespace opv

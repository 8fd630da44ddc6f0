/*
 * Joins several fields into one that is moved, scaled, painted and deleted as a unit. The group
 * keeps plain pointers in FFelder, while the collection from AktFelder() owns the members, and
 * each member points back through its Gruppe. Changes to the group's rectangle are passed on to
 * the members as a shift or a scaling. Loading takes two steps for newer files: _Read gathers
 * member identifiers, and UpdateGruppenFelder turns them into pointers once the fields exist.
 * Older files carry the members inside the group, and these are read at once.
 */
#include "document/FeldGruppe.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace opv {

namespace {

// Groups of old files hold their members inside; a damaged file could nest them without end.
constexpr int GruppeMaxTiefe = 16;
// One counter for all groups being read, changed only through TGruppeTiefe; it has no locking, so
// groups must be read on one thread at a time.
int GruppeLeseTiefe = 0;

// The least bytes one embedded member takes: its tag and the identifier of its shared part.
constexpr qint64 GruppeMinMemberBytes = 4;

[[noreturn]] void GruppeInvalidValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// Counts the nesting of groups being read inside groups.
struct TGruppeTiefe
{
    TGruppeTiefe()
    {
        // A constructor that throws gets no destructor call, so the step is taken back by hand.
        // The 17th level raises the counter to 17, sets it back to 16 and throws.
        if (++GruppeLeseTiefe > GruppeMaxTiefe) {
            --GruppeLeseTiefe;
            GruppeInvalidValue();
        }
    }
    ~TGruppeTiefe() { --GruppeLeseTiefe; }
    // A copy would count down a second time for a single count up.
    TGruppeTiefe(const TGruppeTiefe &) = delete;
};

float GruppeRound(double Value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return float(std::nearbyint(Value));
}

} // namespace

TFeldGruppe::TFeldGruppe(TPreview *Preview)
    : TFeldBasis(nullptr, 0, 0, Preview)
{
    SetFeldType(ftGruppe);
}

TFeldGruppe::TFeldGruppe(const TFeldGruppe &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
{
    // Only ckCopy duplicates the members; with another kind the new group starts without any.
    if (Kind != ckCopy)
        return;
    TFelder *felder = AktFelder();
    if (!felder)
        return;
    for (const TFeldBasis *member : Source.FFelder) {
        std::unique_ptr<TFeldBasis> copy = felder->CopyFeld(member, OffsetX, OffsetY);
        if (!copy)
            continue;
        // The copy gets its group before the collection takes ownership; Add then returns the
        // plain pointer that the group keeps.
        copy->SetGruppe(this);
        FFelder.push_back(felder->Add(std::move(copy)));
    }
}

// Deletes no members; that is the work of BeforeDelete, which has to run while the collection
// still exists.
TFeldGruppe::~TFeldGruppe() = default;

void TFeldGruppe::AddFeld(TFeldBasis *Feld)
{
    // Null, the group itself and fields already listed are ignored. The field's own Gruppe pointer
    // is not set here, so the caller has to do that.
    if (Feld && Feld != this && std::find(FFelder.begin(), FFelder.end(), Feld) == FFelder.end())
        FFelder.push_back(Feld);
}

void TFeldGruppe::ClearFelder()
{
    // Only forgets the members: they are neither deleted nor told that they have left the group.
    FFelder.clear();
    FMemberIDs.clear();
}

QString TFeldGruppe::GetTypeName() const
{
    return QStringLiteral("Gruppe (%1 Objekte)").arg(Count());
}

QString TFeldGruppe::GetText(int32_t, int32_t) const
{
    return GetTypeName();
}

int32_t TFeldGruppe::AnzFelder(bool SubFelder) const
{
    if (!SubFelder)
        return Count();
    // With SubFelder a nested group counts through its members and not as a field itself. Two
    // plain fields beside a group of three give 5 if each plain field counts as 1; without
    // SubFelder the answer is 3.
    int32_t anzahl = 0;
    for (const TFeldBasis *member : FFelder)
        anzahl += member->AnzFelder(true);
    return anzahl;
}

void TFeldGruppe::BeforeDelete()
{
    std::vector<TFeldBasis *> members;
    // The list is emptied before any member is deleted, so nothing that runs during the deletions
    // finds a half-deleted member through this group. While ClearingFields() holds, the members
    // are only let go and not deleted here.
    members.swap(FFelder);
    if (ClearingFields())
        return;
    if (TFelder *felder = AktFelder())
        for (TFeldBasis *member : members)
            felder->Delete(member);
}

void TFeldGruppe::SetBereich(TLayoutBereich *Value)
{
    if (Value == FBereich)
        return;
    for (TFeldBasis *member : FFelder)
        member->SetBereich(Value);
    TFeldBasis::SetBereich(Value);
}

void TFeldGruppe::SetLayer(TLayer *Value)
{
    if (Value == FLayer)
        return;
    // Members carry the group's layer although Gruppiere takes them off the layer's own list. An
    // unchanged layer returns early and is not passed on again.
    FLayer = Value;
    for (TFeldBasis *member : FFelder)
        member->SetLayer(Value);
}

void TFeldGruppe::SetPosX(float Value)
{
    if (Value == FPosX)
        return;
    // Members keep their distance to the group: when it goes from 100 to 130, a member at 120 goes
    // to 150.
    const float delta = Value - FPosX;
    for (TFeldBasis *member : FFelder)
        member->SetPosX(member->PosX() + delta);
    TFeldBasis::SetPosX(Value);
}

void TFeldGruppe::SetPosY(float Value)
{
    if (Value == FPosY)
        return;
    const float delta = Value - FPosY;
    for (TFeldBasis *member : FFelder)
        member->SetPosY(member->PosY() + delta);
    TFeldBasis::SetPosY(Value);
}

void TFeldGruppe::SetWidth(float Value)
{
    if (Value == FWidth)
        return;
    // Members scale about the group's left edge. With the group at 100 and its width going from
    // 200 to 100, a member at 150 of width 40 lands at 100 + 100 * 50 / 200 = 125 with width 20. A
    // group without width has no ratio to scale by, so its members stay unchanged. The base setter
    // comes last because the loop still needs the old FWidth.
    if (FWidth > 0)
        for (TFeldBasis *member : FFelder) {
            member->SetPosX(FPosX + Value * (member->PosX() - FPosX) / FWidth);
            member->SetWidth(member->Width() * Value / FWidth);
        }
    TFeldBasis::SetWidth(Value);
}

void TFeldGruppe::SetHeight(float Value)
{
    if (Value == FHeight)
        return;
    // The same scaling about the top edge; FHeight must keep its old value until the last member
    // is done.
    if (FHeight > 0)
        for (TFeldBasis *member : FFelder) {
            member->SetPosY(FPosY + Value * (member->PosY() - FPosY) / FHeight);
            member->SetHeight(member->Height() * Value / FHeight);
        }
    TFeldBasis::SetHeight(Value);
}

void TFeldGruppe::ChangePos(bool CanFlip, float DeltaX, float DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    TFeldBasis::ChangePos(CanFlip, DeltaX, DeltaY);
    for (TFeldBasis *member : FFelder)
        member->ChangePos(CanFlip, DeltaX, DeltaY);
}

void TFeldGruppe::ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    // Later steps of a running change leave these values alone, so EndChanging can scale from the
    // rectangle the group had at the start and not from the previous step.
    if (!FChanging) {
        FOldPosX = FPosX;
        FOldPosY = FPosY;
        FOldWidth = FWidth;
        FOldHeight = FHeight;
    }
    // The window rectangle is taken before and after the base call, and the members are mapped
    // from the one to the other. If the width grows from 100 to 150 at X 10, a member at 30 of
    // width 20 moves to 10 + 150 * 20 / 100 = 40 and becomes 30 wide. An axis without an old
    // extent keeps the member's values.
    const TGPRectF alt = FWinRect;
    TFeldBasis::ChangeSize(SizeType, CanFlip, DeltaX, DeltaY);
    const TGPRectF neu = FWinRect;
    for (TFeldBasis *member : FFelder) {
        const TGPRectF r = member->WinRect();
        float x = r.X, w = r.Width, y = r.Y, h = r.Height;
        if (alt.Width > 0) {
            x = neu.X + neu.Width * (r.X - alt.X) / alt.Width;
            w = r.Width * neu.Width / alt.Width;
        }
        if (alt.Height > 0) {
            y = neu.Y + neu.Height * (r.Y - alt.Y) / alt.Height;
            h = r.Height * neu.Height / alt.Height;
        }
        member->ChangeWinRect(x, y, w, h);
    }
}

void TFeldGruppe::EndChanging(bool DoOffset)
{
    // The base call comes first because the loops below need the group's final position and size.
    // They start from the members' layout values and the saved rectangle, so rounding in the
    // window steps does not add up.
    TFeldBasis::EndChanging(DoOffset);
    if (FOldWidth > 0 && FOldWidth != FWidth)
        for (TFeldBasis *member : FFelder) {
            // Size and distance to the group's edge are rounded, then the edge is added. For a
            // group at 100 growing from 200 to 250, a member at 121 of width 33 gets width 41
            // (from 41.25) and position 126 (26.25 rounded, plus 100).
            const double w = double(member->Width()) / FOldWidth * FWidth;
            const double x = (double(member->PosX()) - FOldPosX) / FOldWidth * FWidth;
            member->SetWidth(GruppeRound(w));
            member->SetPosX(GruppeRound(x) + FPosX);
        }
    if (FOldHeight > 0 && FOldHeight != FHeight)
        for (TFeldBasis *member : FFelder) {
            const double h = double(member->Height()) / FOldHeight * FHeight;
            const double y = (double(member->PosY()) - FOldPosY) / FOldHeight * FHeight;
            member->SetHeight(GruppeRound(h));
            member->SetPosY(GruppeRound(y) + FPosY);
        }
    // Zero marks that no resize is pending, so a further EndChanging without a new ChangeSize does
    // not scale the members again.
    FOldWidth = 0;
    FOldHeight = 0;
}

void TFeldGruppe::DrawFocusRect(bool Scaling)
{
    TFeldBasis::DrawFocusRect(Scaling);
    for (TFeldBasis *member : FFelder)
        member->DrawFocusRect(Scaling);
}

void TFeldGruppe::MitgliederNachziehen(bool Horizontal, const std::function<void()> &Move)
{
    // Measures how far Move shifts the group on one axis and gives each member the same shift:
    // from 50 to 0 means -50 for all. Move must change the group alone, since members it moved
    // itself would be shifted twice.
    const float vorher = Horizontal ? AbsPosX() : AbsPosY();
    Move();
    const float delta = (Horizontal ? AbsPosX() : AbsPosY()) - vorher;
    if (delta == 0)
        return;
    for (TFeldBasis *member : FFelder) {
        if (Horizontal)
            member->SetPosX(member->PosX() + delta);
        else
            member->SetPosY(member->PosY() + delta);
    }
}

void TFeldGruppe::MoveLeft(bool Shift)
{
    // The qualified call is needed: a plain MoveLeft would end up in this override again without
    // end. The same holds for the five methods that follow.
    MitgliederNachziehen(true, [&] { TFeldBasis::MoveLeft(Shift); });
}

void TFeldGruppe::MoveHCenter(bool Shift)
{
    MitgliederNachziehen(true, [&] { TFeldBasis::MoveHCenter(Shift); });
}

void TFeldGruppe::MoveRight(bool Shift)
{
    MitgliederNachziehen(true, [&] { TFeldBasis::MoveRight(Shift); });
}

void TFeldGruppe::MoveTop(bool Shift)
{
    MitgliederNachziehen(false, [&] { TFeldBasis::MoveTop(Shift); });
}

void TFeldGruppe::MoveVCenter(bool Shift)
{
    MitgliederNachziehen(false, [&] { TFeldBasis::MoveVCenter(Shift); });
}

void TFeldGruppe::MoveBottom(bool Shift)
{
    MitgliederNachziehen(false, [&] { TFeldBasis::MoveBottom(Shift); });
}

void TFeldGruppe::CreateMoveBitmap(TMyGraphics *Graphics, bool LineMoving)
{
    // The group adds no picture of its own; its members create, paint and free theirs, and nested
    // groups pass the call further down.
    for (TFeldBasis *member : FFelder)
        member->CreateMoveBitmap(Graphics, LineMoving);
}

void TFeldGruppe::PaintMoveBitmap(TMyGraphics *Graphics, float Zoom)
{
    for (TFeldBasis *member : FFelder)
        member->PaintMoveBitmap(Graphics, Zoom);
}

void TFeldGruppe::GetAlignLines(
    float AktLeft, float AktTop, float AktRight, float AktBottom, TAlignLines &Lines) const
{
    // Only the members offer lines to align with; the group's own rectangle adds none.
    for (const TFeldBasis *member : FFelder)
        member->GetAlignLines(AktLeft, AktTop, AktRight, AktBottom, Lines);
}

QStringList TFeldGruppe::GetUsedFonts() const
{
    // Names come in the order of first use, each one once, however many members share the font.
    QStringList fonts;
    for (const TFeldBasis *member : FFelder)
        for (const QString &name : member->GetUsedFonts())
            if (!fonts.contains(name))
                fonts.append(name);
    return fonts;
}

void TFeldGruppe::FreeMoveBitmap()
{
    for (TFeldBasis *member : FFelder)
        member->FreeMoveBitmap();
}

void TFeldGruppe::FreeShowBitmap()
{
    for (TFeldBasis *member : FFelder)
        member->FreeShowBitmap();
}

void TFeldGruppe::ResetPaths()
{
    for (TFeldBasis *member : FFelder)
        member->ResetPaths();
}

void TFeldGruppe::ResetTextChars()
{
    for (TFeldBasis *member : FFelder)
        member->ResetTextChars();
}

bool TFeldGruppe::IsSpecial() const
{
    // One member is enough for the whole group, at any nesting depth; an empty group answers
    // false. The two queries below work alike.
    return std::any_of(FFelder.begin(), FFelder.end(), [](auto *f) { return f->IsSpecial(); });
}

bool TFeldGruppe::UseDatenquelle() const
{
    return std::any_of(FFelder.begin(), FFelder.end(), [](auto *f) { return f->UseDatenquelle(); });
}

bool TFeldGruppe::UseOLEObjects() const
{
    return std::any_of(FFelder.begin(), FFelder.end(), [](auto *f) { return f->UseOLEObjects(); });
}

void TFeldGruppe::Paint(TMyGraphics *Graphics)
{
    // List order is paint order, so later members cover earlier ones. The group's own rectangles
    // are worked out again after its members have painted.
    for (TFeldBasis *member : FFelder)
        member->Paint(Graphics);
    CalcRects();
}

bool TFeldGruppe::IstVorfahr(const TFeldBasis *Feld) const
{
    // Starts at the parent, so the group itself does not count and callers test for it separately.
    // The walk ends only if the chain has no loop, which UpdateGruppenFelder ensures by refusing
    // ancestors as members.
    for (const TFeldBasis *g = FGruppe; g; g = g->Gruppe())
        if (g == Feld)
            return true;
    return false;
}

void TFeldGruppe::UpdateGruppenFelder()
{
    TFelder *felder = AktFelder();
    std::vector<int32_t> ids;
    // The identifiers are taken out first, so a second call finds none and changes nothing.
    // Without a collection they are dropped.
    ids.swap(FMemberIDs);
    if (!felder)
        return;
    // A damaged file may name the group itself, one of its groups, another group's member or a
    // field that lies on a layer: such a field would be painted and freed twice, so it is dropped.
    for (const int32_t id : ids) {
        TFeldBasis *feld = felder->Find(id);
        // If groups A and B name each other and A is handled first, B becomes a member of A; when
        // B's turn comes, A is its ancestor and is skipped.
        if (!feld || feld == this || IstVorfahr(feld) || feld->Layer())
            continue;
        if (feld->Gruppe() && feld->Gruppe() != this)
            continue;
        // An identifier listed twice yields one member.
        if (std::find(FFelder.begin(), FFelder.end(), feld) != FFelder.end())
            continue;
        feld->SetGruppe(this);
        FFelder.push_back(feld);
    }
}

void TFeldGruppe::_Write(TWriter &Writer) const
{
    // The tag comes first because the reading side needs it to create the right class before it
    // calls _Read, which no longer sees it.
    Writer.WriteInteger(FeldTag(ftGruppe));
    TFeldBasis::_Write(Writer);
    // Members are stored by identifier only, each after a true, with a false as the end mark:
    // members 7 and 9 give true 7 true 9 false.
    for (const TFeldBasis *member : FFelder) {
        Writer.WriteBoolean(true);
        Writer.WriteInteger(member->ID());
    }
    Writer.WriteBoolean(false);
}

void TFeldGruppe::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    ClearFelder();
    // From version 28 on only identifiers follow. They are kept for UpdateGruppenFelder, since the
    // fields they name may not have been read yet. If the list breaks off, the exception leaves
    // FMemberIDs empty.
    if (LeseDateiVersion() >= 28) {
        std::vector<int32_t> ids;
        while (Reader.ReadBoolean())
            ids.push_back(Reader.ReadInteger());
        FMemberIDs = std::move(ids);
        return;
    }
    ReadEingebettet(Reader);
}

void TFeldGruppe::ReadEingebettet(TReader &Reader)
{
    TFelder *felder = AktFelder();
    if (!felder)
        GruppeInvalidValue();
    // Lives until the method returns, so a group inside this one is read with the count already
    // raised.
    const TGruppeTiefe tiefe;
    const int32_t anzahl = ReadMemberCount(Reader);
    // Every member is read before any joins the collection, so a damaged group leaves nothing.
    std::vector<std::unique_ptr<TFeldBasis>> read;
    for (int32_t i = 0; i < anzahl; ++i) {
        std::unique_ptr<TFeldBasis> feld = felder->CreateFeld(Reader.ReadInteger());
        feld->_Read(Reader);
        // Metafiles and objects of members follow their typed values at once.
        if (const TFeldRohdaten *rohdaten = FeldRohdaten(feld->FeldType());
            rohdaten && rohdaten->ReadEmbedded)
            rohdaten->ReadEmbedded(*feld, Reader);
        // Conversion has to come before the move below, which leaves feld empty.
        if (LeseDateiVersion() < 20 && feld->FeldType() == ftText)
            felder->ConvertReadFeld(feld);
        read.push_back(std::move(feld));
    }
    for (auto &feld : read) {
        feld->SetGruppe(this);
        FFelder.push_back(felder->Add(std::move(feld)));
    }
}

int32_t TFeldGruppe::ReadMemberCount(TReader &Reader)
{
    const int32_t anzahl = Reader.ReadInteger();
    // A negative BytesLeft sets no upper limit, and only the sign of the count is tested.
    // Otherwise the count has to fit the rest of the stream: 40 bytes left allow at most 10
    // members.
    const qint64 left = Reader.BytesLeft();
    if (anzahl < 0 || (left >= 0 && anzahl > left / GruppeMinMemberBytes))
        GruppeInvalidValue();
    return anzahl;
}

void TFeldGruppe::_WritePrint(TWriter &Writer) const
{
    // The layout form comes first, then the count and a full copy of each member. A nested group
    // is written with _Write too, so its copy holds only the identifiers of its members.
    _Write(Writer);
    Writer.WriteInteger(Count());
    for (const TFeldBasis *member : FFelder)
        member->_Write(Writer);
}

void TFeldGruppe::_ReadPrint(TReader &Reader)
{
    const TGruppeTiefe tiefe;
    _Read(Reader);
    // Old print streams hold the members inside only; they stay as read.
    if (LeseDateiVersion() < 28)
        return;
    TFelder *felder = AktFelder();
    if (!felder)
        GruppeInvalidValue();
    const int32_t anzahl = ReadMemberCount(Reader);
    std::vector<int32_t> ids = FMemberIDs;
    for (int32_t i = 0; i < anzahl; ++i) {
        // The copy serves to move the stream past the member and to learn its identifier; it is
        // freed at the end of each pass and never joins the collection.
        const std::unique_ptr<TFeldBasis> kopie = felder->CreateFeld(Reader.ReadInteger());
        // The copies are written in their layout form, so they are read in it.
        kopie->_Read(Reader);
        // Identifiers of 0 or below are passed over, and those already listed by _Read are not
        // added again.
        if (kopie->ID() > 0 && std::find(ids.begin(), ids.end(), kopie->ID()) == ids.end())
            ids.push_back(kopie->ID());
    }
    FMemberIDs = std::move(ids);
}

TFeldGruppe *TFeldGruppe::Gruppiere(const std::vector<TFeldBasis *> &Felder)
{
    TFelder *felder = AktFelder();
    // The first field decides the layer and the area. Without it, its layer or a collection there
    // is no group and the answer is nullptr.
    if (Felder.empty() || !Felder.front() || !Felder.front()->Layer() || !felder)
        return nullptr;
    TFeldBasis *erstes = Felder.front();
    TLayer *layer = erstes->Layer();
    TLayoutBereich *bereich = erstes->Bereich();
    auto gruppe = std::make_unique<TFeldGruppe>(erstes->Preview());
    gruppe->SetBereich(bereich);
    gruppe->FIstNeu = false;
    auto *neu = static_cast<TFeldGruppe *>(felder->Add(std::move(gruppe)));
    // The group joins the layer while erstes is still in its list, because the loop below takes
    // erstes off.
    layer->AddFeld(neu, erstes);

    // Absolute positions less this origin give positions within the area: with the area at 200, a
    // field at 250 is stored as 50. Without an area the origin is 0, 0.
    const TGPPointF ursprung
        = bereich ? TGPPointF {bereich->FPaintRect.X, bereich->FPaintRect.Y} : TGPPointF {};
    float links = erstes->AbsPosX();
    float oben = erstes->AbsPosY();
    float rechts = links + erstes->Width();
    float unten = oben + erstes->Height();
    // A copy, because DelFeld changes the layer's list during the loop. Going by the layer's order
    // and not by that of the selection keeps the members stacked as before; selected fields of
    // another layer or area are left out.
    const std::vector<TFeldBasis *> reihenfolge(layer->Felder().begin(), layer->Felder().end());
    for (TFeldBasis *feld : reihenfolge) {
        if (feld == neu || feld->Bereich() != bereich
            || std::find(Felder.begin(), Felder.end(), feld) == Felder.end())
            continue;
        // Position is read before the placement switches to absolute and is then written back, so
        // the field stays where it was.
        const float x = feld->AbsPosX();
        const float y = feld->AbsPosY();
        links = std::min(links, x);
        oben = std::min(oben, y);
        rechts = std::max(rechts, x + feld->Width());
        unten = std::max(unten, y + feld->Height());
        neu->FFelder.push_back(feld);
        feld->SetRelXPos(rxpAbsolut);
        feld->SetRelYPos(rypAbsolut);
        feld->FAutoWidth = false;
        feld->FAutoHeight = false;
        feld->SetPosX(x - ursprung.X);
        feld->SetPosY(y - ursprung.Y);
        RemoveInspektorNode(feld);
        layer->DelFeld(feld);
        // Set after DelFeld, so the member still refers to the layer whatever DelFeld does to that
        // pointer.
        feld->SetLayer(layer);
        feld->SetGruppe(neu);
    }
    // The group's own setters would move the members again: set its rectangle directly.
    neu->FPosX = links - ursprung.X;
    neu->FPosY = oben - ursprung.Y;
    neu->FWidth = rechts - links;
    neu->FHeight = unten - oben;
    // The direct assignments bypass the setters, so the rectangles derived from them have to be
    // worked out here.
    neu->CalcRects();
    neu->FChanging = false;
    return neu;
}

TFeldBasis *TFeldGruppe::MoveObjects()
{
    TLayer *ziel = AktLayers() && AktLayers()->AktLayer() ? AktLayers()->AktLayer() : Layer();
    // Members take the group's place one after another: for a group at index 3, two members go to
    // 3 and 4. If the group is not found on its layer, each insert gets -1.
    int32_t index = Layer() ? Layer()->IndexOfFeld(this) : -1;
    TFeldBasis *erstes = FFelder.empty() ? nullptr : FFelder.front();
    for (TFeldBasis *feld : FFelder) {
        feld->SetGruppe(nullptr);
        feld->SetSelected(true);
        if (ziel)
            ziel->InsertFeld(feld, index < 0 ? -1 : index++);
    }
    // With the list empty, deleting the group later no longer deletes its former members through
    // BeforeDelete. The group itself is not removed here.
    FFelder.clear();
    return erstes;
}

void RegisterFeldGruppe()
{
    // Has to run before CreateFeld can build a group from its tag. The casts below rely on these
    // functions being called only for fields of type ftGruppe.
    RegisterFeldKlasse(
        ftGruppe,
        {[](TPreview *Preview) { return std::make_unique<TFeldGruppe>(Preview); },
         [](const TFeldBasis &Source) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldGruppe>(static_cast<const TFeldGruppe &>(Source),
                                                  TFeldBasis::ckClone);
         },
         [](const TFeldBasis &Source, float DX, float DY) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TFeldGruppe>(static_cast<const TFeldGruppe &>(Source),
                                                  TFeldBasis::ckCopy, DX, DY);
         },
         {}});
}

} // namespace opv

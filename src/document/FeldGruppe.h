#pragma once
// The group field: binds fields of one area into a unit that is moved, sized, painted and deleted
// as one. The members stay in the field collection, which owns them.
#include "document/FelderBasis.h"

#include <functional>
#include <vector>

namespace opv {

class TFeldGruppe : public TFeldBasis
{
public:
    explicit TFeldGruppe(TPreview *Preview);
    // A clone has no members: undo snapshots keep the members themselves.
    TFeldGruppe(const TFeldGruppe &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldGruppe() override;

    // Groups the listed fields of the first one's area on its layer: the group takes the first
    // member's place there, the members leave the layer and keep their absolute places. Listed
    // fields of other areas or layers stay as they are. None for an empty list.
    static TFeldGruppe *Gruppiere(const std::vector<TFeldBasis *> &Felder);
    // Ungrouping: the members, selected and in their order, take the group's place in the active
    // layer; the group is left empty for the editor to delete. Answers the first member.
    TFeldBasis *MoveObjects();

    void AddFeld(TFeldBasis *Feld);
    void ClearFelder();
    TFeldBasis *GetFeld(int32_t Index) const { return FFelder.at(size_t(Index)); }
    int32_t Count() const { return int32_t(FFelder.size()); }
    // The identifiers read from a stream and not resolved yet.
    const std::vector<int32_t> &MemberIDs() const { return FMemberIDs; }

    QString GetTypeName() const override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    int32_t AnzFelder(bool SubFelder) const override;
    void BeforeDelete() override;
    void SetBereich(TLayoutBereich *Value) override;
    void SetLayer(TLayer *Value) override;
    void SetPosX(float Value) override;
    void SetPosY(float Value) override;
    void SetWidth(float Value) override;
    void SetHeight(float Value) override;
    void ChangePos(bool CanFlip, float DeltaX, float DeltaY) override;
    void ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY) override;
    void EndChanging(bool DoOffset) override;
    using TFeldBasis::EndChanging;
    // The members follow the group to its new place in the area.
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    // The group keeps no pictures of its own: its members make and draw theirs, and their edges
    // are the ones others align to.
    void CreateMoveBitmap(TMyGraphics *Graphics, bool LineMoving) override;
    void PaintMoveBitmap(TMyGraphics *Graphics, float Zoom) override;
    void GetAlignLines(float AktLeft,
                       float AktTop,
                       float AktRight,
                       float AktBottom,
                       TAlignLines &Lines) const override;
    QStringList GetUsedFonts() const override;
    void FreeMoveBitmap() override;
    void DrawFocusRect(bool Scaling) override;
    void FreeShowBitmap() override;
    void ResetPaths() override;
    void ResetTextChars() override;
    bool IsSpecial() const override;
    bool UseDatenquelle() const override;
    bool UseOLEObjects() const override;
    void Paint(TMyGraphics *Graphics) override;
    void UpdateGruppenFelder() override;

    void _Write(TWriter &Writer) const override;
    void _Read(TReader &Reader) override;
    // The print stream carries every member twice: at the top of the collection and inside the
    // group. The group keeps the identifiers only and frees the inner copies; the collection
    // resolves them once all its fields are read.
    void _WritePrint(TWriter &Writer) const override;
    void _ReadPrint(TReader &Reader) override;

    float FOldPosX = 0;
    float FOldPosY = 0;
    float FOldWidth = 0;
    float FOldHeight = 0;

private:
    void ReadEingebettet(TReader &Reader);
    static int32_t ReadMemberCount(TReader &Reader);
    bool IstVorfahr(const TFeldBasis *Feld) const;
    // Runs one of the base's alignment moves; the members shift by what it moved the group
    // across or down.
    void MitgliederNachziehen(bool Horizontal, const std::function<void()> &Move);

    std::vector<TFeldBasis *> FFelder;
    std::vector<int32_t> FMemberIDs;
};

// Makes groups known to the field collection's factory.
void RegisterFeldGruppe();

} // namespace opv
